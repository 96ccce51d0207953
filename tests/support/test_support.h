#pragma once
// Helpers shared by the tests.
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/app_settings.h"

class QTimer;
class QWidget;
class QTimer;

namespace tallamor {
class spell_form;
}

namespace tallamor::test {

// Answers modal message boxes as they appear, while it lives: each answer
// names the text of the button to press ("OK", "Yes", "No"...) or is empty for
// the default button; boxes past the last answer get their default button.
// Records the title and text of every box it answered.
class ModalAnswerer {
 public:
  explicit ModalAnswerer(QStringList answers = {});
  ~ModalAnswerer();
  const QStringList& texts() const { return texts_; }
  const QStringList& titles() const { return titles_; }
  int answered() const { return static_cast<int>(texts_.size()); }

 private:
  void poll();
  QStringList answers_;
  QStringList texts_;
  QStringList titles_;
  QTimer* timer_;
};

// Runs actions on modal windows as they come up: each step waits until the
// active modal window has the object name given, then runs its action from a
// fresh event (so that the action may open further modal windows while the
// steps go on). An action that returns false is asked again at the next poll
// (say, before its window is laid out). Message boxes are ModalAnswerer's.
class ModalSteps {
 public:
  using Action = std::function<bool(QWidget*)>;
  ModalSteps();
  ~ModalSteps();
  template <typename F>
  ModalSteps& on(const QString& object_name, F action) {
    if constexpr (std::is_void_v<std::invoke_result_t<F, QWidget*>>)
      return add(object_name, [action](QWidget* w) {
        action(w);
        return true;
      });
    else
      return add(object_name, Action(std::move(action)));
  }
  int remaining() const { return static_cast<int>(steps_.size()); }
  // Object names of every modal window seen, in order, once each.
  const QStringList& seen() const { return seen_; }

 private:
  ModalSteps& add(const QString& object_name, Action action);
  void poll();
  std::vector<std::pair<QString, Action>> steps_;
  QStringList seen_;
  QWidget* last_ = nullptr;
  bool busy_ = false;
  QTimer* timer_;
};

// A fresh program folder: a temporary directory made the current directory,
// restored on destruction.
class ProgramFolderFixture {
 public:
  ProgramFolderFixture();
  ~ProgramFolderFixture();
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const;
  void write(const QString& name, const QByteArray& bytes) const;
  QByteArray read(const QString& name) const;

 private:
  QTemporaryDir dir_;
  QString previous_;
};

// Settings as a first start has them: Word View, Flash Delay 3, Word
// Scramble speed 50, level 1, Youth Mode, the default feedback voices; sound
// off and no list.
AppSettings first_start_settings();

// A list file of `rows` lines, row i holding "w<i>", "m<i>a", "m<i>b",
// "A * here." and "w<i>.wav".
QByteArray list_file_of_rows(int rows);

// The pages of a PDF file as pdftotext reads them (one text per page, runs
// of white space made one blank); empty when the file cannot be read.
QStringList pdf_pages(const QString& path);

// The visible labels and text boxes of `window` whose text cannot be read on
// what lies behind it (contrast under 4.5:1), as "name: ratio". A label that
// fills no background of its own stands on its parent's colour.
QStringList unreadable_texts(const QWidget& window);

// What is drawn on `area` of `widget` (in the widget's coordinates; all of it
// when empty), read back by pixels from its window: the colour seen most (the
// background) and, of all the other pixels, the one that stands out most from
// it (the core of the text's strokes).
struct DrawnColours {
  QColor background;
  QColor text;
};
DrawnColours drawn_colours(const QWidget& widget, QRect area = {});

// Limits the size of files this process writes while it lives: a write
// past the limit fails like one on a full disk, for every user.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long long bytes);
  ~FileSizeLimit();

 private:
  unsigned long long saved_current_ = 0;
};

// A FIFO that nobody writes to: an ordinary open for reading waits for a
// writer for ever. So that a reader that blocks on it fails a test instead
// of hanging it, a watchdog lets a blocked reader go once `patience_ms` have
// passed: it opens the FIFO for writing and closes it at once (every 100 ms,
// while the FIFO is there), and the reader sees an empty file. released()
// tells whether a reader had blocked.
class BlockingFifo {
 public:
  explicit BlockingFifo(const QString& path, int patience_ms = 3000);
  ~BlockingFifo();
  bool made() const { return made_; }
  bool released() const { return released_; }

 private:
  QString path_;
  bool made_ = false;
  std::atomic<bool> released_{false};
  std::atomic<bool> stop_{false};
  std::thread watchdog_;
};

// While it lives, the process has the rights of an ordinary user: a test run
// by the superuser, who may read any file, takes the identity of "nobody"
// (its real identity stays, so the destructor can take it back).
class OrdinaryUser {
 public:
  OrdinaryUser();
  ~OrdinaryUser();
  bool active() const { return active_; }

 private:
  bool switched_ = false;
  bool active_ = false;
};

// Limits the private writable memory this process may map while it lives
// to what it has mapped now plus `headroom` bytes: an allocation past that
// fails like one on a machine short of memory (operator new and Qt throw
// std::bad_alloc; under AddressSanitizer the allocator reports it and stops
// the test). Works the same in the sanitizer build, whose own large
// reservations are already counted in what is mapped.
class MemoryHeadroom {
 public:
  explicit MemoryHeadroom(long long headroom);
  ~MemoryHeadroom();
  bool active() const { return active_; }

 private:
  unsigned long long saved_current_ = 0;
  bool active_ = false;
};

// Constructs a T in memory first filled with a byte that is no valid value of
// a bool (nor a sensible pointer), so that a member read before its
// initialiser ran shows up: the undefined-behaviour sanitizer stops at the
// load of a bool that is neither 0 nor 1.
template <typename T>
struct DirtyDeleter {
  void operator()(T* object) const {
    object->~T();
    ::operator delete(static_cast<void*>(object));
  }
};
template <typename T, typename... Args>
std::unique_ptr<T, DirtyDeleter<T>> make_in_dirty_memory(Args&&... args) {
  void* raw = ::operator new(sizeof(T));
  std::memset(raw, 0xBE, sizeof(T));
  try {
    return std::unique_ptr<T, DirtyDeleter<T>>(new (raw) T(std::forward<Args>(args)...));
  } catch (...) {
    ::operator delete(raw);
    throw;
  }
}

// What is wrong with the main window's layout as it stands: a picture,
// caption or the stop-sound button shown that overlaps another or lies
// partly outside the drawing area, or a caption narrower or lower than its
// text; empty when nothing is. Rectangles are the real widgets' geometry
// mapped to the window.
QStringList main_window_layout_faults(const spell_form& window);

// The folder of the built program (its data files) and of the sources.
QString program_dir();
QString source_dir();

}  // namespace tallamor::test
