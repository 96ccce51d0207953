#pragma once
// Helpers of the results tests: tallies written compactly, a script that
// steps through the program's own modal windows, and the music listener.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "records/activity_tally.h"
#include "records/records_music.h"
#include "test_support.h"

class QTimer;
class QWidget;

namespace tallamor::test {

// A tally from words marked "+" (right at the first try) or "-" (misspelled),
// each followed by "*" when hinted before the first attempt:
// "apple+ bear-* cat+*".
ActivityTally tally_of(const QString& title, const QString& marked_words);


// Puts a listener in place of the music service for its lifetime.
class MusicListener {
 public:
  MusicListener();
  ~MusicListener();
  const QStringList& played() const { return played_; }

 private:
  QStringList played_;
  MusicCall previous_;
};

// The text of a PDF file, by pdftotext, with runs of white space made one blank.
QString pdf_text(const QString& path);

// A small SVG picture, for the pictures of the program folder.
QByteArray tiny_svg(const QString& colour);

}  // namespace tallamor::test
