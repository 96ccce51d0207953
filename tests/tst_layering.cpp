// The folders of src/ form floors: each includes only from itself and the
// folders that the table in src/README.md names on its line. The table is read
// from there, so the description and the check cannot drift apart.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "test_support.h"

namespace {

using Layers = QMap<QString, QSet<QString>>;

// Lines of the form "    folder: below below ..." (indented four spaces).
Layers read_layers(const QString& readme_text) {
  Layers layers;
  static const QRegularExpression line(QStringLiteral("^    ([a-z_]+):((?: [a-z_]+)*)\\s*$"),
                                       QRegularExpression::MultilineOption);
  for (auto it = line.globalMatch(readme_text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QStringList below = m.captured(2).split(u' ', Qt::SkipEmptyParts);
    layers.insert(m.captured(1), QSet<QString>(below.begin(), below.end()));
  }
  return layers;
}

// Every include of a src/ header that runs against the table, as
// "file:line: includes folder/header"; `examined` counts the includes read.
QStringList crossings(const QString& src, const Layers& layers, int& examined) {
  QStringList found;
  static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([a-z_]+)/[^\"]+\""),
                                          QRegularExpression::MultilineOption);
  for (const QString& folder : layers.keys()) {
    QDirIterator files(src + u'/' + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) {
        found << path + QStringLiteral(": cannot be read");
        continue;
      }
      const QString text = QString::fromUtf8(file.readAll());
      for (auto it = include.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString target = m.captured(1);
        ++examined;
        if (target == folder || layers.value(folder).contains(target)) continue;
        if (!layers.contains(target)) continue;  // a library's own folder, not one of ours
        const int line = text.left(m.capturedStart()).count(u'\n') + 1;
        found << QStringLiteral("%1:%2: includes %3").arg(QDir(src).relativeFilePath(path)).arg(line).arg(m.captured(0).trimmed());
      }
    }
  }
  return found;
}

}  // namespace

class LayeringTest : public QObject {
  Q_OBJECT
 private slots:
  void every_folder_has_a_place();
  void no_include_runs_against_the_table();
};

void LayeringTest::every_folder_has_a_place() {
  const QString src = tallamor::test::source_dir() + QStringLiteral("/src");
  QFile readme(src + QStringLiteral("/README.md"));
  QVERIFY(readme.open(QIODevice::ReadOnly));
  const Layers layers = read_layers(QString::fromUtf8(readme.readAll()));
  const QStringList folders = QDir(src).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  QVERIFY(!folders.isEmpty());
  for (const QString& folder : folders) QVERIFY2(layers.contains(folder), qPrintable(folder + " is not in the table"));
  // The ground floor uses nobody, and each folder uses only folders that exist.
  QVERIFY(layers.value(QStringLiteral("core")).isEmpty());
  for (auto it = layers.cbegin(); it != layers.cend(); ++it)
    for (const QString& below : it.value()) QVERIFY2(folders.contains(below), qPrintable(it.key() + " names " + below));
}

void LayeringTest::no_include_runs_against_the_table() {
  const QString src = tallamor::test::source_dir() + QStringLiteral("/src");
  QFile readme(src + QStringLiteral("/README.md"));
  QVERIFY(readme.open(QIODevice::ReadOnly));
  const Layers layers = read_layers(QString::fromUtf8(readme.readAll()));
  QVERIFY(!layers.isEmpty());
  int examined = 0;
  const QStringList found = crossings(src, layers, examined);
  QVERIFY2(examined > 100, qPrintable(QString::number(examined) + " includes read"));
  QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("\n") + found.join(u'\n')));
}

QTEST_GUILESS_MAIN(LayeringTest)
#include "tst_layering.moc"
