#pragma once
// Helpers of the results tests: tallies written compactly, a script that
// steps through the program's own modal windows, and the music listener.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "records/activity_tally.h"
#include "records/records_music.h"

class QTimer;
class QWidget;

namespace tallamor::test {

// A tally from words marked "+" (right at the first try) or "-" (misspelled),
// each followed by "*" when hinted before the first attempt:
// "apple+ bear-* cat+*".
ActivityTally tally_of(const QString& title, const QString& marked_words);

// Steps through modal windows as they come up: each step waits until the
// active modal window has the object name given, then runs its action, which
// returns false to be asked again at the next poll (say, before the window is
// laid out). Message boxes are left to ModalAnswerer.
class ModalScript {
 public:
  using Action = std::function<bool(QWidget*)>;
  ModalScript();
  ~ModalScript();
  ModalScript& on(const QString& object_name, Action action);
  int remaining() const { return static_cast<int>(steps_.size()); }
  // Object names of every modal window seen, in order, once each.
  const QStringList& seen() const { return seen_; }

 private:
  void poll();
  std::vector<std::pair<QString, Action>> steps_;
  QStringList seen_;
  QWidget* last_ = nullptr;
  QTimer* timer_;
};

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
