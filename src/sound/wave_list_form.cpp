/*
 * Lets the user edit the descriptions of the correct and incorrect feedback voices, and play,
 * record or delete the waves behind them. The boxes are filled from the settings file when the
 * window is first activated, and OK writes them back together with the choice between default and
 * user files. A series is driven by Timer1 and two shared values: a tick plays the wave at the
 * shared index once the player's done notification has set the ready flag. Starting a series,
 * opening a recorder and deleting files each stop a running series first. Positions are worked out
 * again whenever the window changes size.
 */
#include "sound/wave_list_form.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <cmath>

#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/file_errors.h"
#include "core/message_form.h"
#include "core/messages.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "sound/record_wave_form.h"
#include "sound/sound_player.h"

namespace tallamor {

namespace {

// The limit of characters a description box accepts.
constexpr int kMaxDescription = 100;
constexpr int kRowsPerColumn = 20;
// Row positions are in twips and start again in each column: box 0 is at 360, box 1 at 600, and
// box 20 heads the second column at 360 again.
constexpr double kFirstRowTop = 360;
constexpr double kRowPitch = 240;

const QString kDoubleQuoteRefused = QStringLiteral("\" Double quote character not allowed.");

// Takes its own copy, since remove() changes the string in place.
QString without_quotes(QString text) { return text.remove(QLatin1Char('"')); }

// Whole twips, as the layout rules take their values.
int whole(double value) { return static_cast<int>(std::lround(value)); }

QFont button_font() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(8.25);
  font.setBold(true);
  return font;
}

// The four buttons of each of the three rows, left to right.
constexpr int kButtonRows[3][4] = {
    {Wave_list_form::kCorrectRecorder, Wave_list_form::kPlayCorrect, Wave_list_form::kIncorrectRecorder,
     Wave_list_form::kPlayIncorrect},
    {Wave_list_form::kDeleteCorrect, Wave_list_form::kDefaultDescriptions, Wave_list_form::kDeleteIncorrect,
     Wave_list_form::kStopPlayback},
    {Wave_list_form::kRemove, Wave_list_form::kHelp, Wave_list_form::kCancel, Wave_list_form::kOk}};

}  // namespace

// Creates the widgets hidden; form_setup() places and shows them once the real window size is
// known. SSFrame1 has to exist before the two options, which are its children and so exclude each
// other. The option is chosen last because its handler reaches every button and box.
Wave_list_form::Wave_list_form(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mark_label_(new QLabel(QStringLiteral(" *  Used for Adult mode "), this)),
      Label1(new QLabel(QStringLiteral(" Correct Wave File Descriptions "), this)),
      Label2(new QLabel(QStringLiteral(" Incorrect Wave File Descriptions "), this)),
      SSFrame1(new QGroupBox(QStringLiteral("Wave Files Usage"), this)),
      SSOption1(new QRadioButton(QStringLiteral("Default Wave Files"), SSFrame1)),
      SSOption2(new QRadioButton(QStringLiteral("User Defined Wave Files"), SSFrame1)),
      Timer1(new QTimer(this)) {
  setObjectName(QStringLiteral("Wave_list_form"));
  setModal(true);
  setWindowTitle(QStringLiteral("Wave Files"));
  set_background(this, QColor(WaveListColours::background));
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());

  // Object names count from 0 and the visible numbers from 1, so kerect_0 stands beside "1.".
  for (int i = 0; i < kFeedbackVoices; ++i) {
    for (bool correct : {true, false}) {
      auto* box = new QLineEdit(this);
      box->setObjectName((correct ? QStringLiteral("kerect_%1") : QStringLiteral("WRNG_%1")).arg(i));
      box->setMaxLength(kMaxDescription);
      box->setFont(arial(8));
      box->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; padding: 0px; }")
                             .arg(QColor(WaveListColours::description_background).name(),
                                  QColor(WaveListColours::description).name()));
      // The filter sees a key before the box does, so a typed quote is refused before it becomes
      // text.
      box->installEventFilter(this);
      // Pasted or dropped text loses its double quotes: they cannot be stored.
      connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        if (!text.contains(QLatin1Char('"'))) return;
        // setText() puts the cursor at the end, so its place is worked out first. With the cursor
        // at 4 in a"b"c two quotes lie before it, and it returns to 2, after the b. setText() does
        // not emit textEdited, so this handler does not call itself.
        const int cursor = box->cursorPosition();
        const int removed_before = static_cast<int>(text.left(cursor).count(QLatin1Char('"')));
        box->setText(without_quotes(text));
        box->setCursorPosition(cursor - removed_before);
      });
      box->hide();
      auto* number = new QLabel(QString::number(i + 1) + QLatin1Char('.'), this);
      number->setObjectName((correct ? QStringLiteral("correct_number_label_%1")
                                     : QStringLiteral("incorrect_number_label_%1"))
                                .arg(i));
      number->adjustSize();
      number->hide();
      (correct ? kerect_ : WRNG_)[static_cast<size_t>(i)] = box;
      (correct ? correct_number_label_ : incorrect_number_label_)[static_cast<size_t>(i)] = number;
    }
  }
  QFont mark_font(QStringLiteral("MS Sans Serif"));
  mark_font.setPointSizeF(13.5);
  mark_font.setBold(true);
  // The marks belong to correct boxes 31 to 33 and incorrect boxes 28 to 30, counted from 0;
  // form_setup() uses the same numbers.
  for (int k = 0; k < 3; ++k) {
    for (bool correct : {true, false}) {
      auto* mark = new QLabel(QStringLiteral(" * "), this);
      mark->setObjectName(
          (correct ? QStringLiteral("kerect_mark_%1") : QStringLiteral("wrng_mark_%1")).arg(correct ? 31 + k : 28 + k));
      mark->setFont(mark_font);
      set_text_colour(mark, QColor(WaveListColours::mark));
      mark->adjustSize();
      mark->hide();
      (correct ? kerect_mark_ : wrng_mark_)[static_cast<size_t>(k)] = mark;
    }
  }

  mark_label_->setObjectName(QStringLiteral("mark_label"));
  mark_label_->setFont(arial(13.5, true));
  set_text_colour(mark_label_, QColor(WaveListColours::mark));
  mark_label_->setFrameStyle(QFrame::Box | QFrame::Plain);
  mark_label_->adjustSize();
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2->setObjectName(QStringLiteral("Label2"));
  Label1->setFont(arial(13.5, true));
  Label2->setFont(arial(13.5, true));
  set_text_colour(Label1, QColor(WaveListColours::correct_heading));
  set_text_colour(Label2, QColor(WaveListColours::incorrect_heading));
  Label1->adjustSize();
  Label2->adjustSize();

  SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
  SSOption1->setObjectName(QStringLiteral("SSOption1"));
  SSOption2->setObjectName(QStringLiteral("SSOption2"));
  auto* options = new QHBoxLayout(SSFrame1);
  options->addWidget(SSOption1);
  options->addWidget(SSOption2);
  SSFrame1->adjustSize();
  // One connection covers both options: choosing either one flips SSOption1.
  connect(SSOption1, &QRadioButton::toggled, this, [this] { option_chosen(); });

  // The order is that of the button indices: caption i goes to but(i), and i is the number
  // clicked() switches on. A new button must keep the two in step.
  const char* captions[12] = {"&OK",
                              "C&ancel",
                              "&Correct Recorder",
                              "&Incorrect Recorder",
                              "&Play Correct Files",
                              "Pla&y Incorrect Files",
                              "&Help",
                              "&Stop Playback",
                              "&D&elete Correct",
                              "&Default Descriptons",
                              "Dele&te Incorrect",
                              "&Remove"};
  for (int i = 0; i < 12; ++i) {
    auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
    b->setObjectName(QStringLiteral("but_%1").arg(i));
    b->setFont(button_font());
    // Enter never presses a button of this window.
    b->setAutoDefault(false);
    b->hide();
    connect(b, &QPushButton::clicked, this, [this, i] { clicked(i); });
    but_[static_cast<size_t>(i)] = b;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, mark_label_, SSFrame1}) w->hide();

  Timer1->setObjectName(QStringLiteral("Timer1"));
  // The interval bounds the pause in a series: the next wave starts at the first tick after the
  // end of the one before, roughly 200 ms later at most.
  Timer1->setInterval(200);
  connect(Timer1, &QTimer::timeout, this, [this] { timer_tick(); });

  // Maximised over the screen the window opens on.
  const QScreen* screen = parent != nullptr && parent->screen() != nullptr ? parent->screen()
                                                                           : QGuiApplication::primaryScreen();
  // The geometry comes before the maximised state so that the window is maximised on this screen.
  if (screen != nullptr) setGeometry(screen->availableGeometry());
  setWindowState(Qt::WindowMaximized);

  // Selecting the option runs its handler.
  (app_settings().default_feedback != 0 ? SSOption1 : SSOption2)->setChecked(true);
  // Still needed when SSOption2 is chosen: SSOption1 was unchecked before and stays so, hence its
  // toggled signal does not fire.
  option_chosen();
}

Wave_list_form::~Wave_list_form() = default;

// With the default files chosen, OK is the one button left enabled, so that the choice can be
// confirmed. The boxes are greyed but keep their text.
void Wave_list_form::option_chosen() {
  const bool user = SSOption2->isChecked();
  but(kOk)->setEnabled(true);
  for (int i = 1; i < 12; ++i) but(i)->setEnabled(user);
  for (int i = 0; i < kFeedbackVoices; ++i) {
    kerect(i)->setEnabled(user);
    WRNG(i)->setEnabled(user);
  }
}

bool Wave_list_form::event(QEvent* e) {
  const bool result = first_show_.event(e, [&] { return QDialog::event(e); });
  // Ends the busy pointer that run_wave_list_form() sets before the window is built.
  if (e->type() == QEvent::WindowActivate) show_normal_pointer();
  return result;
}

// The layout comes first, so an error message from the reading appears over a finished window.
void Wave_list_form::first_activation() {
  form_setup();
  get_wave_settings_text(false);
}

void Wave_list_form::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // The layout follows the window's size once it has been set up.
  if (first_show_.started()) form_setup();
}

// Splits the width into four quarters, two columns of correct boxes and then two of incorrect
// ones. A box takes 15% of the width and is centred in its quarter, with its number 3% to the
// left. For a width of 16000 twips b is 2400, c 4000, d 800 and e 480, so the columns start at
// 800, 4800, 8800 and 12800.
void Wave_list_form::form_setup() {
  auto px = [this](double twips) { return to_pixels(twips, this); };
  const double W = to_twips(frameGeometry().width(), this);
  const int b = whole(W * 0.15);
  const int c = whole(W / 4);
  const int d = whole((W / 4 - b) / 2);
  const int e = whole(W * 0.03);

  Label1->move((width() / 2 - Label1->width()) / 2, 0);
  Label2->move(width() / 2 + (width() / 2 - Label2->width()) / 2, 0);
  if (run_time().row_limit == 31)
    arrange_buttons();
  else
    design_places();

  for (int i = 0; i < kFeedbackVoices; ++i) {
    // Relies on two columns being enough: boxes from 20 on all go to the second column of their
    // kind.
    const double top = kFirstRowTop + kRowPitch * (i < kRowsPerColumn ? i : i - kRowsPerColumn);
    const int correct_left = i < kRowsPerColumn ? d : c + d;
    const int incorrect_left = i < kRowsPerColumn ? d + 2 * c : d + 3 * c;
    for (bool correct : {true, false}) {
      QLineEdit* box = correct ? kerect(i) : WRNG(i);
      QLabel* number = correct ? correct_number_label(i) : incorrect_number_label(i);
      box->setFont(arial(8));
      box->setGeometry(px(correct ? correct_left : incorrect_left), px(top), px(b), px(kRowPitch));
      number->move(box->x() - px(e), box->y() + (box->height() - number->height()) / 2);
    }
  }
  // Runs after the boxes are placed, because each mark copies the height of its box. The marked
  // boxes are all in second columns, so b + c + d is the right edge of the correct one: 7200 in
  // the example above.
  for (int k = 0; k < 3; ++k) {
    QLabel* correct_mark = kerect_mark_[static_cast<size_t>(k)];
    QLabel* incorrect_mark = wrng_mark_[static_cast<size_t>(k)];
    correct_mark->move(px(b + c + d), kerect(31 + k)->y());
    incorrect_mark->move(px(b + d + 3 * c), WRNG(28 + k)->y());
    correct_mark->show();
    incorrect_mark->show();
  }
  // Shown only now, so no widget appears at an unset position.
  for (int i = 0; i < kFeedbackVoices; ++i) {
    for (QWidget* w : std::initializer_list<QWidget*>{kerect(i), WRNG(i), correct_number_label(i),
                                                      incorrect_number_label(i)})
      w->show();
  }
  for (QPushButton* button : but_) button->show();
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, mark_label_, SSFrame1}) w->show();
}

// Works in pixels and in shares of the window. A button takes 19% of the width within a quarter of
// 25%, which leaves 3% on each side: at 1280 pixels q is 320, the width 243 and x0 38, so the
// columns start at 38, 358, 678 and 998. The rows are 6% apart for buttons about 5% high, so a
// taller button would need wider row steps.
void Wave_list_form::arrange_buttons() {
  const int W = frameGeometry().width();
  const int H = frameGeometry().height();
  const int SH = height();
  const int button_height = whole(H * 0.05);
  const int button_width = whole(W * 0.19);
  const int q = W / 4;
  const int x0 = (q - button_width) / 2;
  const double row_tops[3] = {SH * 0.61, SH * 0.67, SH * 0.73};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) {
      but(kButtonRows[row][column])
          ->setGeometry(x0 + column * q, whole(row_tops[row]), button_width, button_height);
    }
  }
  SSFrame1->move((width() / 2 - SSFrame1->width()) / 2, whole(SH * 0.81));
  mark_label_->move(width() / 2 + (width() / 2 - mark_label_->width()) / 2, whole(SH * 0.84));
}

void Wave_list_form::design_places() {
  // Three rows of buttons under the boxes, the option frame and the legend
  // beside them on the right.
  auto px = [this](double twips) { return to_pixels(twips, this); };
  // Twips. The pitch exceeds the width by 60, the gap between buttons; a fifth column would start
  // at 120 + 4 * 1560 = 6360, where the frame and the legend stand.
  constexpr double kLeft = 120, kPitch = 1560, kWidth = 1500, kHeight = 375;
  constexpr double kTops[3] = {5280, 5700, 6120};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column)
      but(kButtonRows[row][column])->setGeometry(px(kLeft + column * kPitch), px(kTops[row]), px(kWidth), px(kHeight));
  }
  SSFrame1->move(px(kLeft + 4 * kPitch), px(5220));
  mark_label_->move(px(kLeft + 4 * kPitch), px(6180));
}

// Returning true swallows the key, so Enter moves to the next box and goes no further.
bool Wave_list_form::eventFilter(QObject* watched, QEvent* e) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box == nullptr || e->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, e);
  auto* key = static_cast<QKeyEvent*>(e);
  switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter: move_focus(box, true); return true;
    case Qt::Key_Up: move_focus(box, false); return true;
    default: break;
  }
  // Tests the text the key produces, not its code, so the refusal holds for any keyboard layout.
  // Pasted text does not come this way; the textEdited handler cleans it.
  if (key->text().contains(QLatin1Char('"'))) {
    show_plain_message(kDoubleQuoteRefused, kTitle);
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

// Treats both kinds as one chain: down from the last correct box leads to the first incorrect one,
// and up leads back. At the two outer ends next stays null and the focus does not move.
void Wave_list_form::move_focus(QLineEdit* box, bool down) {
  for (int i = 0; i < kFeedbackVoices; ++i) {
    QLineEdit* next = nullptr;
    if (box == kerect(i)) {
      if (down)
        next = i < kFeedbackVoices - 1 ? kerect(i + 1) : WRNG(0);
      else
        next = i > 0 ? kerect(i - 1) : nullptr;
    } else if (box == WRNG(i)) {
      if (down)
        next = i < kFeedbackVoices - 1 ? WRNG(i + 1) : nullptr;
      else
        next = i > 0 ? WRNG(i - 1) : kerect(kFeedbackVoices - 1);
    } else {
      continue;
    }
    if (next != nullptr) next->setFocus(Qt::OtherFocusReason);
    return;
  }
}

void Wave_list_form::clicked(int index) {
  switch (index) {
    case kOk:
      // The option and the descriptions are stored before load_feedback_sounds() runs, so it works
      // from the new state. A failed save is reported and the window closes all the same.
      app_settings().default_feedback = SSOption1->isChecked() ? kOn : kOff;
      save_wave_settings();
      load_feedback_sounds();
      accept();
      break;
    // Edits in the boxes are dropped, since nothing has been written yet.
    case kCancel: reject(); break;
    case kCorrectRecorder: open_recorder(true); break;
    case kIncorrectRecorder: open_recorder(false); break;
    case kPlayCorrect: start_series(true); break;
    case kPlayIncorrect: start_series(false); break;
    case kHelp:
      show_note(NoteKind::WaveFileUsage, this);
      show_normal_pointer();
      break;
    case kStopPlayback: stop_playback(); break;
    case kDeleteCorrect:
      // Stopped first so that no tick opens a file while the set is being deleted.
      stop_playback();
      delete_files(true);
      break;
    case kDefaultDescriptions:
      // Changes the boxes only. The settings file keeps the old texts until OK, so Cancel brings
      // them back at the next opening.
      if (ask_question(QStringLiteral("Replace current wave file descriptions with default descriptions? Current "
                                      "descriptions will be abandoned."),
                       false, kTitle))
        get_wave_settings_text(true);
      break;
    case kDeleteIncorrect:
      stop_playback();
      delete_files(false);
      break;
    case kRemove:
      // Clears the texts, not the recordings; deleting those is left to delete_files().
      if (ask_question(QStringLiteral("Remove all wave file descriptions?"), false, kTitle)) {
        for (int i = 0; i < kFeedbackVoices; ++i) {
          kerect(i)->clear();
          WRNG(i)->clear();
        }
      }
      break;
    default: break;
  }
}

// The recorder is given the boxes themselves, not copies of their texts. Playback stops first, so
// a series does not sound into a recording.
void Wave_list_form::open_recorder(bool correct) {
  stop_playback();
  feedback_kind_ = correct;
  Record_wave_form recorder(boxes(correct), correct, this);
  recorder.exec();
}

// Stopping first ends a series of either kind, as both share one timer and one index. The ready
// flag is set by hand because no wave has ended yet that could set it for the first tick.
void Wave_list_form::start_series(bool correct) {
  stop_playback();
  playback_index() = 0;
  playback_ready() = true;
  feedback_kind_ = correct;
  Timer1->start();
}

// Ticks that find a wave still sounding return at once. A wave that cannot be played also reports
// done, so an absent recording costs a tick or so and does not halt the series.
void Wave_list_form::timer_tick() {
  if (!playback_ready()) return;
  // Cleared before the play, so that the end of the wave started below is what sets it again.
  playback_ready() = false;
  const int r = playback_index();
  // The index is shared by the whole program, so it is checked before it is used on the boxes.
  if (r < 0 || r >= kFeedbackVoices) {
    Timer1->stop();
    return;
  }
  // Read at the tick, so a description edited during the series counts when its turn comes.
  const QString description = boxes(feedback_kind_)[static_cast<size_t>(r)]->text().trimmed();
  // The timer stops before the last wave starts; that wave still plays to its end.
  if (r == kFeedbackVoices - 1) Timer1->stop();
  play_wave(user_feedback_wave(feedback_kind_, r, description), false);
  playback_index() = r + 1;
}

// The timer goes first so that no further wave can follow the one cut off. Index and flag are left
// as they are; start_series() sets both afresh.
void Wave_list_form::stop_playback() {
  Timer1->stop();
  close_wave_player();
}

// Removes quotes once more, because text put in by setText() passes neither the key filter nor the
// textEdited handler.
FeedbackDescriptions Wave_list_form::descriptions() const {
  FeedbackDescriptions d;
  for (int i = 0; i < kFeedbackVoices; ++i) {
    d.correct[static_cast<size_t>(i)] = without_quotes(kerect(i)->text());
    d.incorrect[static_cast<size_t>(i)] = without_quotes(WRNG(i)->text());
  }
  return d;
}

void Wave_list_form::set_descriptions(const FeedbackDescriptions& d) {
  for (int i = 0; i < kFeedbackVoices; ++i) {
    kerect(i)->setText(d.correct[static_cast<size_t>(i)]);
    WRNG(i)->setText(d.incorrect[static_cast<size_t>(i)]);
  }
}

void Wave_list_form::get_wave_settings_text(bool default_switch) {
  ReadResult file =
      read_file(default_switch ? feedback_defaults_path() : feedback_settings_path(), kFeedbackFileBound);
  if (file.error == 0) {
    // Starts from the texts now shown, so voices the reader does not fill keep theirs. A file with
    // too few entries counts as an error, but what was read is still put in the boxes before the
    // message appears.
    FeedbackDescriptions d = descriptions();
    if (read_feedback_descriptions(file.bytes, d) < kFeedbackVoices) file.error = file_error::kInputPastEnd;
    set_descriptions(d);
  }
  if (file.error != 0) show_error(read_error_text(kWaveSettingsError, file));
}

void Wave_list_form::save_wave_settings() {
  const int error = write_whole_file(feedback_settings_path(), write_feedback_descriptions(descriptions()));
  if (error != 0) show_error(file_error_text(kWaveSettingsError, error));
}

// Both questions must be agreed to before anything is touched. Deletion goes by the fixed
// recording names of the chosen kind, so other files in the folder, and files that a description
// names by another path, stay.
void Wave_list_form::delete_files(bool correct_incorrect) {
  const QString question = QStringLiteral("Delete all ") +
                           (correct_incorrect ? QStringLiteral("Correct") : QStringLiteral("Incorrect")) +
                           QStringLiteral(" wave audio files?");
  if (!ask_question(question, false, kTitle)) return;
  if (!ask_warning_question(QStringLiteral("Do you really want to ") + question, kTitle)) return;
  show_busy_pointer();
  // Lower case on both sides of the comparison lets one folder listing find every spelling.
  QSet<QString> names;
  for (int i = 0; i < kFeedbackVoices; ++i)
    names.insert(Record_wave_form::recording_name_of(correct_incorrect, i).toLower());
  // Every spelling of the names counts: KERECT5.WAV, kerect5.wav, Kerect5.Wav.
  const QDir folder(wave_files_folder());
  for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (names.contains(entry.toLower())) QFile::remove(folder.filePath(entry));
  }
  show_normal_pointer();
}

// Accepting and rejecting both pass through here, so no tick starts another wave once the window
// is closing. The wave already sounding is not cut off.
void Wave_list_form::done(int result) {
  Timer1->stop();
  QDialog::done(result);
}

// Returns only when the window is closed; the window is then destroyed with its boxes and timer.
void run_wave_list_form(QWidget* parent) {
  show_busy_pointer();
  Wave_list_form window(parent);
  window.exec();
}

}  // namespace tallamor
