/*
 * Lets tests drive modal windows, confine the process and measure what a window draws. The modal
 * helpers poll from a timer, because a modal window's nested event loop still delivers timeouts
 * while the test's own call is blocked. The fixtures change state of the whole process (current
 * directory, resource limits, effective user) in their constructors and put it back in their
 * destructors, so scope decides how long a change lasts. The remaining functions build test data
 * or return what they found as strings or colours, leaving the verdict to the test.
 */
#include "test_support.h"

#include "core/colour_contrast.h"
#include "core/picture_box.h"
#include "app/spell_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <vector>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

namespace tallamor::test {

ModalAnswerer::ModalAnswerer(QStringList answers) : answers_(std::move(answers)), timer_(new QTimer) {
  timer_->setInterval(20);
  QObject::connect(timer_, &QTimer::timeout, [this] { poll(); });
  timer_->start();
}

// The timer's callback holds a bare `this`; deleting the timer drops the connection, so poll()
// cannot run on a destroyed object.
ModalAnswerer::~ModalAnswerer() { delete timer_; }

void ModalAnswerer::poll() {
  QWidget* modal = QApplication::activeModalWidget();
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (!box || !box->isVisible()) return;
  // Without the invisible break points that long paths get for wrapping.
  texts_ << QString(box->text()).remove(QChar(0x200B));
  titles_ << box->windowTitle();
  // Each box uses up one answer, even when no button carries that text; the default button is then
  // pressed.
  const QString answer = answers_.isEmpty() ? QString() : answers_.takeFirst();
  QAbstractButton* button = box->defaultButton();
  if (!answer.isEmpty()) {
    // Mnemonic marks are ignored on both sides, so the answer "Yes" finds a button labelled
    // "&Yes".
    for (QAbstractButton* b : box->buttons())
      if (b->text() == answer || QString(b->text()).remove(QLatin1Char('&')) == QString(answer).remove(QLatin1Char('&')))
        button = b;
  }
  // A box without a default button still has to be closed, or the test would stay blocked in it;
  // its first button serves.
  if (!button && !box->buttons().isEmpty()) button = box->buttons().constFirst();
  if (button) button->click();
}

ModalSteps::ModalSteps() : timer_(new QTimer) {
  timer_->setInterval(20);
  QObject::connect(timer_, &QTimer::timeout, [this] { poll(); });
  timer_->start();
}

ModalSteps::~ModalSteps() { delete timer_; }

ModalSteps& ModalSteps::add(const QString& object_name, Action action) {
  steps_.emplace_back(object_name, std::move(action));
  return *this;
}

void ModalSteps::poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || busy_ || !modal->isVisible()) return;
  if (modal != last_) {
    last_ = modal;
    seen_ << modal->objectName();
  }
  // Only the front step is compared, so steps run strictly in the order added; a window with
  // another name leaves the step waiting.
  if (steps_.empty() || modal->objectName() != steps_.front().first) return;
  // The step leaves the queue before it runs, so that polls made while its action has a further
  // modal window open see the next step at the front.
  auto step = std::move(steps_.front());
  steps_.erase(steps_.begin());
  // Keeps later polls from scheduling another step before this one has started.
  busy_ = true;
  // The action runs from an event of its own, so that polling goes on while
  // it opens further modal windows.
  QTimer::singleShot(0, modal, [this, modal, step] {
    // Cleared before the action, not after it: the action may sit in a nested event loop, where
    // polling has to go on. A false result puts the step back at the front for the next poll.
    busy_ = false;
    if (!step.second(modal)) steps_.insert(steps_.begin(), step);
  });
}

ProgramFolderFixture::ProgramFolderFixture() : previous_(QDir::currentPath()) {
  QDir::setCurrent(dir_.path());
}

// Leaves the folder before the members are destroyed, since dir_ removes the directory in its own
// destructor.
ProgramFolderFixture::~ProgramFolderFixture() { QDir::setCurrent(previous_); }

QString ProgramFolderFixture::file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

void ProgramFolderFixture::write(const QString& name, const QByteArray& bytes) const {
  QFile f(file(name));
  // Creates the parent folders first, so a name may contain subfolders, as in "lists/a.spl".
  QDir().mkpath(QFileInfo(f.fileName()).absolutePath());
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// A file that cannot be opened and an empty file both give an empty array.
QByteArray ProgramFolderFixture::read(const QString& name) const {
  QFile f(file(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

AppSettings first_start_settings() {
  AppSettings s;
  s.word_view = kOn;
  s.flash_delay = 3;
  s.scramble_speed = 50;
  s.search_level = 1;
  s.default_feedback = kOn;
  return s;
}

QByteArray list_file_of_rows(int rows) {
  QByteArray out;
  // One arg() call fills all four %1 places: row 3 becomes "w3", "m3a", "m3b", "A * here." and
  // "w3.wav".
  for (int i = 0; i < rows; ++i)
    out += QStringLiteral("\"w%1\"          \"m%1a\"        \"m%1b\"        \"A * here.\"   \"w%1.wav\"\r\n")
               .arg(i)
               .toLatin1();
  return out;
}

QString program_dir() { return qEnvironmentVariable("TALLAMOR_PROGRAM_DIR"); }
QString source_dir() { return qEnvironmentVariable("TALLAMOR_SOURCE_DIR"); }

FileSizeLimit::FileSizeLimit(long long bytes) {
  // The default action of SIGXFSZ ends the process; with the signal ignored, the write returns an
  // error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  saved_current_ = limit.rlim_cur;
  // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft one
  // again without special rights.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(saved_current_);
  setrlimit(RLIMIT_FSIZE, &limit);
}

BlockingFifo::BlockingFifo(const QString& path, int patience_ms) : path_(path) {
  // mkfifo fails when the path already exists; then no watchdog starts and the destructor leaves
  // that file alone.
  made_ = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
  if (!made_) return;
  watchdog_ = std::thread([this, patience_ms] {
    const QByteArray name = QFile::encodeName(path_);
    for (int waited = 0; !stop_; waited += 100) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      // The sleep comes before this test, so with a patience of 3000 the first attempt follows 31
      // sleeps, about 3.1 seconds in.
      if (waited < patience_ms) continue;
      // Succeeds only while a reader has the FIFO open (or waits in its open).
      const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      // A non-blocking open for writing fails while nobody reads, so the loop simply tries again
      // after the next sleep.
      if (fd < 0) continue;
      struct stat st {};
      // An ordinary file now at this path would open without any reader, so only a real FIFO
      // counts as a release.
      if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) released_ = true;
      ::close(fd);
    }
  });
}

// The thread uses the members, so it is stopped and joined before they go; the join waits for
// about one 100 ms sleep at most.
BlockingFifo::~BlockingFifo() {
  stop_ = true;
  if (watchdog_.joinable()) watchdog_.join();
  if (made_) QFile::remove(path_);
}

OrdinaryUser::OrdinaryUser() {
  // Already an ordinary user: the condition holds with nothing switched, so the destructor has
  // nothing to undo.
  if (::geteuid() != 0) {
    active_ = true;
    return;
  }
  // "nobody" on Debian and most systems.
  constexpr uid_t kNobody = 65534;
  // The group changes first, because once the effective user is no longer root the process may not
  // change it. If the user switch then fails, the group is taken back, or the process aborts
  // rather than run on with mixed rights.
  if (::setegid(kNobody) != 0) return;
  switched_ = ::seteuid(kNobody) == 0;
  if (!switched_ && ::setegid(0) != 0) std::abort();
  active_ = switched_;
}

OrdinaryUser::~OrdinaryUser() {
  if (!switched_) return;
  // Reverse order of the constructor: root's user identity must be back before the group can be
  // set to 0.
  if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
}

namespace {
// The private writable memory mapped now (VmData of /proc/self/status), in
// bytes; -1 when it cannot be read.
long long mapped_data_bytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("VmData:")) continue;
    bool ok = false;
    // "VmData:" is seven characters long; from "VmData:    1234 kB" this takes 1234 and returns
    // 1234 * 1024 = 1263616 bytes.
    const long long kib = line.mid(7).trimmed().split(' ').value(0).toLongLong(&ok);
    return ok ? kib * 1024 : -1;
  }
  return -1;
}
}  // namespace

MemoryHeadroom::MemoryHeadroom(long long headroom) {
  const long long mapped = mapped_data_bytes();
  rlimit limit{};
  if (mapped < 0 || getrlimit(RLIMIT_DATA, &limit) != 0) return;
  saved_current_ = limit.rlim_cur;
  const auto wanted = static_cast<rlim_t>(mapped + headroom);
  // A soft limit above the hard one would be refused; the object stays inactive and the destructor
  // changes nothing.
  if (limit.rlim_max != RLIM_INFINITY && wanted > limit.rlim_max) return;
  limit.rlim_cur = wanted;
  active_ = setrlimit(RLIMIT_DATA, &limit) == 0;
}

MemoryHeadroom::~MemoryHeadroom() {
  if (!active_) return;
  rlimit limit{};
  getrlimit(RLIMIT_DATA, &limit);
  limit.rlim_cur = static_cast<rlim_t>(saved_current_);
  setrlimit(RLIMIT_DATA, &limit);
}

QStringList pdf_pages(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  // A missing pdftotext, a run of over 20 seconds and a non-zero exit code all give an empty list.
  if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
  // "a\fb\f" splits into "a", "b" and an empty piece. Only that one piece is dropped, so a blank
  // last page of the document still counts.
  QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
  // pdftotext ends the last page with a form feed too.
  if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty()) pages.removeLast();
  for (QString& page : pages) page = page.simplified();
  return pages;
}

QStringList main_window_layout_faults(const spell_form& window) {
  std::vector<std::pair<QString, QRect>> shown;
  auto add = [&](const QString& name, const QWidget* w) {
    // Hidden widgets are left out; the others are mapped to window coordinates, so that widgets
    // with different parents can be compared.
    if (w->isVisible()) shown.emplace_back(name, QRect(w->mapTo(&window, QPoint(0, 0)), w->size()));
  };
  for (int i = 0; i < 7; ++i) add(QStringLiteral("picture %1").arg(i), window.activity_picture(i));
  for (int i = 0; i < 6; ++i) add(window.activity_label(i)->text().trimmed(), window.activity_label(i));
  add(QStringLiteral("Stop Sound"), window.stop_sound_button());

  QStringList faults;
  const QWidget* area = window.centralWidget();
  // Cut to the window's own rectangle, since the central widget may reach beyond what the window
  // shows.
  const QRect inside = QRect(area->mapTo(&window, QPoint(0, 0)), area->size()) & window.rect();
  auto text = [](const QRect& r) { return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
  for (size_t a = 0; a < shown.size(); ++a) {
    if (!inside.contains(shown[a].second)) faults << shown[a].first + " clipped " + text(shown[a].second);
    // Starting at a + 1 reports each overlapping pair once. Rectangles that merely touch do not
    // intersect: one at x 0 with width 10 ends at pixel 9.
    for (size_t b = a + 1; b < shown.size(); ++b)
      if (shown[a].second.intersects(shown[b].second))
        faults << shown[a].first + " " + text(shown[a].second) + " overlaps " + shown[b].first + " " +
                      text(shown[b].second);
  }
  for (int i = 0; i < 6; ++i) {
    const QLabel* label = window.activity_label(i);
    const QFontMetrics metrics(label->font());
    const QRect ink = metrics.boundingRect(label->text());
    // Takes the larger of advance and ink width, because slanted or overhanging glyphs can draw
    // beyond their advance.
    if (label->contentsRect().width() < std::max(metrics.horizontalAdvance(label->text()), ink.width()) ||
        label->contentsRect().height() < metrics.height())
      faults << label->text().trimmed() + " cut: label " + text(label->geometry()) + ", text " +
                    QString::number(metrics.horizontalAdvance(label->text())) + "x" + QString::number(metrics.height());
  }
  return faults;
}


QStringList unreadable_texts(const QWidget& window) {
  QStringList found;
  const auto behind = [](const QWidget* w, QPalette::ColorRole role) {
    while (w->parentWidget() != nullptr && !w->autoFillBackground()) w = w->parentWidget();
    // The walk may end at the top-level widget without finding a filled background; its Window
    // colour is then used whatever the role.
    return w->palette().color(w->autoFillBackground() ? role : QPalette::Window);
  };
  auto check = [&found](const QWidget* w, const QColor& text, const QColor& back) {
    const double ratio = contrast_ratio(text, back);
    if (ratio < kReadableContrast)
      found << QStringLiteral("%1: %2").arg(w->objectName()).arg(ratio, 0, 'f', 2);
  };
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    // Visibility is asked relative to `window`, so the check also works on a window that has not
    // been shown.
    if (!label->isVisibleTo(&window) || label->text().trimmed().isEmpty()) continue;
    check(label, label->palette().color(QPalette::WindowText), behind(label, QPalette::Window));
  }
  for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
    if (!box->isVisibleTo(&window)) continue;
    check(box, box->palette().color(QPalette::Text), box->palette().color(QPalette::Base));
  }
  return found;
}

DrawnColours drawn_colours(const QWidget& widget, QRect area) {
  if (area.isEmpty()) area = widget.rect();
  QWidget* window = widget.window();
  // Grabs from the window, not the widget, so that a background painted by a parent is in the
  // picture.
  const QImage image = window->grab(area.translated(widget.mapTo(window, QPoint(0, 0))))
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, int> seen;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++seen[image.pixel(x, y)];
  DrawnColours drawn;
  int most = 0;
  for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      drawn.background = QColor(it.key());
    }
  }
  // Starting from the background means that an area of a single colour returns that colour for
  // both fields.
  drawn.text = drawn.background;
  for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
    if (contrast_ratio(QColor(it.key()), drawn.background) > contrast_ratio(drawn.text, drawn.background))
      drawn.text = QColor(it.key());
  }
  return drawn;
}

}  // namespace tallamor::test
