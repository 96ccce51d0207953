// tallamor_datagen: the build step that writes the program's own data files
// with the program's own writers, and rasterises pictures with Qt SVG.
//
//   tallamor_datagen lists <source.txt> <folder>        sample spelling lists
//   tallamor_datagen feedback <phrases.tsv> <out>       feedback descriptions
//   tallamor_datagen settings <program folder> <list>   first-start settings
//   tallamor_datagen keep <from> <to>                   copy unless <to> exists
//   tallamor_datagen render <in.svg> <out> <width> [<height> [<background>]]
//
// The settings and keep commands never replace a file that is already there:
// it belongs to the user.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>

#include "core/app_settings.h"
#include "core/item_file.h"
#include "core/settings_file.h"
#include "lists/spelling_list.h"

namespace {

using namespace tallamor;

int fail(const QString& message) {
  std::fprintf(stderr, "tallamor_datagen: %s\n", qPrintable(message));
  return 1;
}

bool save(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes);
  return file.commit();
}

QStringList read_lines(const QString& path, bool* ok) {
  QFile file(path);
  *ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
  QStringList lines;
  if (!*ok) return lines;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  while (!in.atEnd()) lines.append(in.readLine());
  return lines;
}

bool is_comment(const QString& line) {
  const QString t = line.trimmed();
  return t.isEmpty() || t.startsWith(QLatin1Char('#'));
}

// The list source: "[File Name]" opens a list; every other line is one row,
// its five columns separated by " | ".
int make_lists(const QString& source, const QString& folder) {
  bool ok = false;
  const QStringList lines = read_lines(source, &ok);
  if (!ok) return fail(QStringLiteral("cannot read ") + source);
  if (!QDir().mkpath(folder)) return fail(QStringLiteral("cannot create ") + folder);
  QString name;
  SpellingList list;
  int row = 0;
  auto flush = [&]() -> bool {
    if (name.isEmpty()) return true;
    return save(QDir(folder).filePath(name + QStringLiteral(".spl")), write_spelling_list(list));
  };
  int number = 0;
  for (const QString& line : lines) {
    ++number;
    if (is_comment(line)) continue;
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
      if (!flush()) return fail(QStringLiteral("cannot write list ") + name);
      name = t.mid(1, t.size() - 2).trimmed();
      list = SpellingList{};
      row = 0;
      continue;
    }
    const QStringList columns = t.split(QStringLiteral(" | "));
    if (name.isEmpty() || columns.size() != 5 || row >= kListRows || t.contains(QLatin1Char('"')))
      return fail(QStringLiteral("%1:%2: a row needs a list heading and five columns").arg(source).arg(number));
    list.rows[row++] = ListEntry{columns[0].trimmed(), columns[1].trimmed(), columns[2].trimmed(),
                                 columns[3].trimmed(), columns[4].trimmed()};
  }
  if (!flush()) return fail(QStringLiteral("cannot write list ") + name);
  return 0;
}

// The phrases: "index<TAB>correct<TAB>incorrect", 39 lines in index order.
int make_feedback(const QString& source, const QString& out_path) {
  bool ok = false;
  const QStringList lines = read_lines(source, &ok);
  if (!ok) return fail(QStringLiteral("cannot read ") + source);
  ItemWriter writer;
  int expected = 0;
  for (const QString& line : lines) {
    if (is_comment(line)) continue;
    const QStringList f = line.split(QLatin1Char('\t'));
    if (f.size() != 3 || f[0].toInt() != expected || f[1].trimmed().size() > 100 || f[2].trimmed().size() > 100 ||
        line.contains(QLatin1Char('"')))
      return fail(QStringLiteral("phrase line %1 is malformed").arg(expected));
    writer.text(f[1].trimmed());
    writer.text(f[2].trimmed());
    writer.end_line();
    ++expected;
  }
  if (expected != 39) return fail(QStringLiteral("39 phrase pairs are needed, found %1").arg(expected));
  if (!save(out_path, writer.bytes())) return fail(QStringLiteral("cannot write ") + out_path);
  return 0;
}

// The settings of a first start, written only into a folder that has none.
int make_settings(const QString& folder, const QString& list_path) {
  const QString path = QDir(folder).filePath(kSettingsFileName);
  if (QFileInfo::exists(path)) return 0;
  AppSettings s;
  // A list inside the folder is named relative to it, so that a copied or
  // installed program folder still finds it.
  const QString absolute = QFileInfo(list_path).absoluteFilePath();
  const QString relative = QDir(folder).relativeFilePath(absolute);
  s.list_path = QDir::toNativeSeparators(relative.startsWith(QLatin1String("..")) ? absolute : relative);
  s.word_view = kOn;
  s.flash_delay = kDefaultFlashDelay;
  s.sound = kOn;
  s.sound_board = kOn;
  s.scramble_speed = kDefaultScrambleSpeed;
  s.search_level = kDefaultSearchLevel;
  s.adult_mode = kOff;
  s.editor_notes = kOn;
  s.graphics_theme = 0;
  s.default_feedback = kOn;
  s.alphabet_case = 0;
  s.data_log_disabled = kOff;
  s.sign_in_enabled = kOff;
  s.sign_in_sound = kOn;
  const PasswordCodes codes{};
  const HallOfFameTable table{};
  if (!save(path, write_settings(s, codes, table))) return fail(QStringLiteral("cannot write ") + path);
  return 0;
}

int keep(const QString& from, const QString& to) {
  if (QFileInfo::exists(to)) return 0;
  if (!QFile::copy(from, to)) return fail(QStringLiteral("cannot copy %1 to %2").arg(from, to));
  return 0;
}

// Draws an SVG into a bitmap of the given size (height from the picture's
// proportions when left out); JPEG has no transparency, so it gets a
// background colour (white unless given).
int render(const QString& in, const QString& out, int width, int height, const QString& background) {
  QSvgRenderer svg(in);
  if (!svg.isValid()) return fail(QStringLiteral("cannot read picture ") + in);
  const QSizeF natural = svg.viewBoxF().size();
  if (height <= 0) height = qRound(width * natural.height() / natural.width());
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  const bool opaque = out.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) || !background.isEmpty();
  image.fill(opaque ? QColor(background.isEmpty() ? QStringLiteral("white") : background) : QColor(Qt::transparent));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  svg.render(&painter, QRectF(0, 0, width, height));
  painter.end();
  if (!image.save(out, nullptr, 92)) return fail(QStringLiteral("cannot write ") + out);
  return 0;
}

}  // namespace

// Only real problems reach the build log.
void quiet_messages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char** argv) {
  qInstallMessageHandler(quiet_messages);
  // Text in pictures needs the font database, which needs an application;
  // no display is used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList a = app.arguments();
  const QString command = a.value(1);
  if (command == QLatin1String("lists") && a.size() == 4) return make_lists(a[2], a[3]);
  if (command == QLatin1String("feedback") && a.size() == 4) return make_feedback(a[2], a[3]);
  if (command == QLatin1String("keep") && a.size() == 4) return keep(a[2], a[3]);
  if (command == QLatin1String("settings") && a.size() == 4) return make_settings(a[2], a[3]);
  if (command == QLatin1String("render") && a.size() >= 5)
    return render(a[2], a[3], a[4].toInt(), a.value(5).toInt(), a.value(6));
  return fail(QStringLiteral("usage: lists | feedback | settings | keep | render (see the source)"));
}
