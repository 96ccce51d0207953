/*
 * Runs the dialog that records, plays and steps through a list of voices, one row at a time. The
 * window owns the buttons, the status text and the device, while virtual methods of the derived
 * window supply the file name, the entry and the prompt for the current row. Record opens the
 * row's file name on the device, Stop saves to it, and Play reopens it from disk.
 * recording_started_ and recording_saved_ describe the current row only and are cleared on each
 * move. A derived constructor sets the row and then calls load().
 */
#include "sound/recorder_window.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "core/program_folders.h"
#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/file_errors.h"
#include "core/messages.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "sound/sound_player.h"

namespace tallamor {

namespace {

// One row for the whole process, not one per window: it keeps its value after a window closes,
// until the next one sets it.
int recorder_row_value = 0;

const QString kEnterCommand = QStringLiteral(" Enter Command ");
const QString kRecording = QStringLiteral(" Recording ");
const QString kPlayingRecording = QStringLiteral(" Playing Recording ");

// Geometry in twips.
constexpr double kWidth = 4575;
constexpr double kMargin = 240;
constexpr double kButtonWidth = 1215;
constexpr double kButtonHeight = 975;
constexpr double kUpperRowTop = 2520;
// The last column ends at 3120 + 1215 = 4335, which leaves the 240 margin within the width of
// 4575.
constexpr double kColumns[3] = {240, 1680, 3120};

QLabel* make_label(QWidget* parent, const QString& name, const QFont& font, const QColor& colour) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFont(font);
  set_text_colour(label, colour);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setAlignment(Qt::AlignCenter);
  // An entry that looks like markup is shown as typed.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

}  // namespace

int& recorder_row() { return recorder_row_value; }

// The two measures let derived windows differ in height. With 4875 and 3600 the lower buttons
// start 105 twips below the upper ones, which end at 2520 + 975 = 3495, and leave 300 twips
// beneath them. load() is not called here, because show_row() could not yet reach the derived
// class.
RecorderWindow::RecorderWindow(const QString& object_name, const QString& caption, double height_twips,
                               double lower_row_top, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      word_label_(make_label(this, QStringLiteral("word_label"), arial(14.25, true), QColor(RecorderColours::word))),
      sentence_label_(make_label(this, QStringLiteral("sentence_label"), QFont(QStringLiteral("MS Sans Serif"), 10),
                                 QColor(RecorderColours::sentence))),
      status_label_(make_label(this, QStringLiteral("status_label"), arial(14.25, true, true),
                                            QColor(RecorderColours::status))),
      MMControl1(new RecorderDevice(this)) {
  setObjectName(object_name);
  setModal(true);
  setWindowTitle(caption);
  set_background(this, QColor(RecorderColours::background));
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());
  auto px = [this](double twips) { return to_pixels(twips, this); };
  setFixedSize(px(kWidth), px(height_twips));

  const double inner = kWidth - 2 * kMargin;
  word_label_->setGeometry(px(kMargin), px(240), px(inner), px(720));
  sentence_label_->setGeometry(px(kMargin), px(1080), px(inner), px(720));
  status_label_->setGeometry(px(kMargin), px(1920), px(inner), px(480));

  struct Place {
    const char* caption;
    int column;
    bool lower;
    const char* picture;
  };
  // By index: Record, Stop, Exit, Play, Next, Previous.
  const Place places[6] = {{"&Record", 0, false, nullptr}, {"&Stop", 1, false, "exit.svg"},
                           {"&Exit", 2, true, "exit2.svg"}, {"&Play", 2, false, "ear.svg"},
                           {"&Next", 1, true, nullptr},     {"Pre&vious", 0, true, nullptr}};
  // The position in the table is the button's identity: it gives the object name (but_0 to but_5),
  // the slot in but_ and the argument of clicked(), so the table's order must match the kRecord to
  // kPrevious values.
  for (int i = 0; i < 6; ++i) {
    const Place& place = places[i];
    auto* b = new QPushButton(QString::fromLatin1(place.caption), this);
    b->setObjectName(QStringLiteral("but_%1").arg(i));
    // Keeps the Enter key from pressing whichever button has the focus, as a dialog's push buttons
    // otherwise would.
    b->setAutoDefault(false);
    b->setGeometry(px(kColumns[place.column]), px(place.lower ? lower_row_top : kUpperRowTop), px(kButtonWidth),
                   px(kButtonHeight));
    // Record carries the window's own icon, so the icon must be set before this loop. A picture
    // that is not on disk leaves the button with its caption alone.
    if (i == kRecord)
      b->setIcon(windowIcon());
    else if (place.picture != nullptr && QFileInfo::exists(delivered_file(QString::fromLatin1(place.picture))))
      b->setIcon(QIcon(delivered_file(QString::fromLatin1(place.picture))));
    b->setIconSize(QSize(px(480), px(480)));
    connect(b, &QPushButton::clicked, this, [this, i] { clicked(i); });
    but_[static_cast<size_t>(i)] = b;
  }

  connect(MMControl1, &WaveDevice::done, this, [this] {
    // A notification that arrives when no play was begun here must not overwrite the status text.
    if (!recorder_busy_playing_) return;
    set_status(kEnterCommand);
    recorder_busy_playing_ = false;
  });
}

RecorderWindow::~RecorderWindow() = default;

void RecorderWindow::load() {
  close_wave_player();
  create_wave_directory();
  recording_started_ = recording_saved_ = recorder_busy_playing_ = false;
  const QScreen* screen = parentWidget() != nullptr && parentWidget()->screen() != nullptr
                              ? parentWidget()->screen()
                              : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->geometry();
    // Centres on the parent's screen; the left and top offsets matter on a second monitor. A
    // window 300 pixels wide on a 1920 pixel screen starts 810 from its left edge.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  set_status(kEnterCommand);
  show_row();
}

bool RecorderWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) show_normal_pointer();
  return QDialog::event(e);
}

void RecorderWindow::clicked(int index) {
  switch (index) {
    case kRecord: start_record(); break;
    case kStop: end_record(); break;
    case kExit: close(); break;
    case kPlay: play_record_file(); break;
    case kNext: next_file(); break;
    case kPrevious: previous_file(); break;
    default: break;
  }
}

void RecorderWindow::set_status(const QString& text) { status_label_->setText(text); }

// Play, Next and Previous are blocked during a recording, so the row cannot change under it;
// Record, Stop and Exit stay usable.
void RecorderWindow::enable_moves(bool enabled) {
  for (int i : {kPlay, kNext, kPrevious}) button(i)->setEnabled(enabled);
}

void RecorderWindow::close_wav_mmcontrol() {
  if (MMControl1->mode() != DeviceMode::NotOpen) MMControl1->close();
}

// Every refusal comes before the flags, buttons and device are touched, so a declined question
// leaves the window as it was.
void RecorderWindow::start_record() {
  // The recording's name comes from the row; a name that could reach outside
  // the Wave Files folder, or no name at all, records nothing.
  const QString name = recording_name();
  const QString file = name.isEmpty() ? QString() : safe_wave_file_for_writing(name);
  if (file.isEmpty()) {
    show_error(file_error_text(kCannotSaveFile, file_error::kBadFileName, name));
    return;
  }
  // Asks only about a file this row has not yet saved: once recording_saved_ is set, another take
  // replaces the user's own recording without a question.
  if (!recording_saved_ && QFileInfo(file).isFile() && !may_record_over(file)) return;
  const QString entry = explicit_entry();
  // While the entry holds a path, play_record_file() plays that path and not the recording, so the
  // path has to go before recording starts.
  if (is_explicit_wave_path(entry)) {
    const QString question = explicit_path_question() + entry + run_time().paragraph_break +
                             QStringLiteral("Do you want to remove this path?");
    if (!ask_question(question, false, kTitle)) return;
    drop_explicit_path();
  }
  recording_started_ = true;
  enable_moves(false);
  close_wav_mmcontrol();
  // The earlier recording stays until the new one is saved over it.
  set_status(kRecording);
  MMControl1->open(file);
  MMControl1->record();
}

void RecorderWindow::end_record() {
  set_status(kEnterCommand);
  MMControl1->stop();
  const int error = MMControl1->save();
  // Stop also serves to cut off a play. Since play_record_file() reopened the device, recording()
  // then has rate 0, and the file on disk is not mistaken for a new recording even though
  // recording_started_ is still set.
  if (recording_started_) {
    const QString file = MMControl1->file_name();
    if (error != 0) {
      show_error(file_error_text(kCannotSaveFile, error, file));
    } else if (MMControl1->recording().sample_rate > 0 && QFileInfo(file).isFile()) {
      // Saved only when the device wrote a recording and the file is there.
      recording_saved_ = true;
      recording_was_saved();
    }
  }
  enable_moves(true);
}

// Reopening the device drops the recording held in memory, so what is heard is the file as saved.
void RecorderWindow::play_record_file() {
  set_status(kPlayingRecording);
  // Set before play(), so the done handler accepts the notification however soon it comes.
  recorder_busy_playing_ = true;
  close_wav_mmcontrol();
  const QString entry = explicit_entry();
  QString file;
  if (is_explicit_wave_path(entry)) {
    file = entry;
  } else {
    const QString name = recording_name();
    if (!name.isEmpty()) file = safe_wave_file_for_writing(name);
  }
  // Nothing to play still ends with the done notification.
  MMControl1->open(find_file_case_blind(file));
  MMControl1->play(false);
}

void RecorderWindow::next_file() {
  set_status(kEnterCommand);
  // Must come before the row changes, while recorder_row() still points at the row that was
  // recorded. On the last row the index stays put, but the row is redrawn and its flags are
  // cleared all the same.
  if (recording_saved_) keep_saved_recording();
  if (can_move_next()) ++recorder_row();
  move_to_row(recorder_row());
}

void RecorderWindow::previous_file() {
  set_status(kEnterCommand);
  if (recording_saved_) keep_saved_recording();
  // Row 0 stays at 0, as the row is used as an array index.
  if (recorder_row() > 0) --recorder_row();
  move_to_row(recorder_row());
}

void RecorderWindow::move_to_row(int) {
  show_row();
  recording_started_ = false;
  // With this cleared, recording over a file that exists in the new row asks again.
  recording_saved_ = false;
}

// Exit, the title bar's close button and Escape all end here. A saved recording is kept first, and
// clearing the flag prevents keeping it twice; a recording still running is discarded when the
// device closes.
void RecorderWindow::done(int result) {
  if (recording_saved_) keep_saved_recording();
  recording_saved_ = false;
  close_wav_mmcontrol();
  QDialog::done(result);
}

}  // namespace tallamor
