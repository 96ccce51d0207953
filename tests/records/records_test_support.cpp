/*
 * Builds input for the results tests and catches their output: tallies from marked words, music
 * through a swapped callable, the text of a printout through an external program, and small
 * pictures as bytes.
 */
#include "records_test_support.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include "records/records_music.h"

namespace tallamor::test {

ActivityTally tally_of(const QString& title, const QString& marked_words) {
  ActivityTally tally;
  tally.activity_title = title;
  const QStringList items = marked_words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  tally.word_count = static_cast<int>(items.size());
  for (int i = 0; i < tally.word_count; ++i) {
    QString item = items[i];
    const bool hinted = item.endsWith(QLatin1Char('*'));
    if (hinted) item.chop(1);
    const bool correct = item.endsWith(QLatin1Char('+'));
    // The last sign goes whether it is "+" or "-": "bear-*" first loses its star, then the minus,
    // and becomes "bear", hinted and not right.
    item.chop(1);
    tally.words[i] = item;
    tally.word_correct.push_back(correct);
    tally.word_hinted.push_back(hinted);
  }
  return tally;
}

// The old callable is saved before the body replaces it, so nested listeners must end in the
// reverse order of their creation.
MusicListener::MusicListener() : previous_(records_music()) {
  records_music() = [this](const QString& path) { played_ << path; };
}

MusicListener::~MusicListener() { records_music() = previous_; }

QString pdf_text(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!process.waitForFinished(20000)) return QString();
  return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

QByteArray tiny_svg(const QString& colour) {
  return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"40\" viewBox=\"0 0 60 40\">"
                        "<rect width=\"60\" height=\"40\" fill=\"%1\"/></svg>")
      .arg(colour)
      .toUtf8();
}

}  // namespace tallamor::test
