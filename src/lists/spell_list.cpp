/*
 * Shows the current list in two columns of 16 boxes and speaks its words in turn. The constructor
 * only builds the widgets; first_activation places them, fills in the words, fixes the series and
 * starts the timer when sound is on. Each tick waits for playback_ready(), lights the next word,
 * plays it and advances playback_index(). That index counts positions in series_, not list rows,
 * and the word last lit is the one before it. Play and Stop use this to turn the lit word back to
 * yellow.
 */
#include "lists/spell_list.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/file_errors.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "sound/pcm_sound.h"
#include "sound/sound_player.h"

namespace tallamor {

namespace {
const QColor kBackground(ReviewColours::background);
const QColor kYellow(ReviewColours::word);
const QColor kLightGreen(ReviewColours::playing_word);
// The pattern box's size and the Exit button's place before the layout.
constexpr double kBoxWidth = 5000;
constexpr double kBoxHeight = 400;
constexpr double kButtonTop = 120;
constexpr double kButtonWidth = 1800;
constexpr double kButtonHeight = 500;
}  // namespace

// Rows without a word are passed over and do not count towards word_count. With words in rows 0, 2
// and 5, a limit of 31 and a word_count of 2, the result is 0 and 2.
std::vector<int> review_series_rows(const SpellingList& list, int row_limit, int word_count) {
  std::vector<int> rows;
  for (int r = 0; r <= row_limit && r < kListRows && static_cast<int>(rows.size()) < word_count; ++r)
    if (!list.rows[r].word.isEmpty()) rows.push_back(r);
  return rows;
}

spell_list::spell_list(int word_count, QWidget* parent)
    : QDialog(parent),
      Label1(new QLabel(QStringLiteral(" Spelling List Words Review "), this)),
      Command1(new QPushButton(QStringLiteral("&Exit"), this)),
      Command2(new QPushButton(QStringLiteral("&Play Wave Audio"), this)),
      kill_sound_but(new QPushButton(QStringLiteral("Stop Sound"), this)),
      Text1(new QLineEdit(this)),
      Timer1(new QTimer(this)),
      word_count_(word_count) {
  setObjectName(QStringLiteral("spell_list"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  setWindowTitle(kTitle + QStringLiteral(" - ") + QStringLiteral("Review Spelling List ") + QStringLiteral(" - ") +
                 app_settings().list_path);
  set_background(this, kBackground);
  set_text_colour(this, kYellow);
  setFont(arial(18, true));

  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  Label1->setFont(arial(20.25, true, true));
  set_text_colour(Label1, QColor(ReviewColours::heading));
  Label1->adjustSize();
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2->setObjectName(QStringLiteral("Command2"));
  kill_sound_but->setObjectName(QStringLiteral("kill_sound_but"));
  for (QPushButton* b : {Command1, Command2, kill_sound_but}) {
    b->setFont(arial(10, true));
    b->setAutoDefault(false);
    b->resize(to_pixels(kButtonWidth, this), to_pixels(kButtonHeight, this));
  }
  Command1->move(to_pixels(kButtonTop, this), to_pixels(kButtonTop, this));
  // Stays disabled until first_activation finds that sound is on.
  Command2->setEnabled(false);
  kill_sound_but->hide();
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setFrame(false);
  Text1->setReadOnly(true);
  Text1->resize(4, 4);
  Text1->setPalette(palette());
  {
    QPalette pal = Text1->palette();
    pal.setColor(QPalette::Base, kBackground);
    pal.setColor(QPalette::Text, kYellow);
    Text1->setPalette(pal);
  }
  const QSize box(to_pixels(kBoxWidth, this), to_pixels(kBoxHeight, this));
  for (int i = 0; i < kListRows; ++i) {
    auto* w = new QLineEdit(this);
    w->setObjectName(QStringLiteral("word_%1").arg(i));
    w->setFrame(false);
    w->setReadOnly(true);
    w->setFont(arial(18, true));
    // The boxes never take the focus, so key presses are not caught by them and can reach the
    // window.
    w->setFocusPolicy(Qt::NoFocus);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, kBackground);
    pal.setColor(QPalette::Text, kYellow);
    w->setPalette(pal);
    w->resize(box);
    w->hide();
    word_[i] = w;
  }
  Timer1->setInterval(200);
  connect(Timer1, &QTimer::timeout, this, &spell_list::tick);
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Command2, &QPushButton::clicked, this, &spell_list::play_again);
  connect(kill_sound_but, &QPushButton::clicked, this, &spell_list::kill_sound);
  // Full size from the start, before the window system maximises it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size());
  setWindowState(Qt::WindowMaximized);
}

bool spell_list::event(QEvent* e) {
  return first_show_.event(e, [&] { return QDialog::event(e); });
}

void spell_list::first_activation() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const double screen_width = to_twips(screen ? screen->geometry().width() : width(), this);
  const double box_width = to_twips(word_[0]->width(), this);
  // The width left by two boxes is split into three equal gaps, in twips. A screen of 28800 with
  // boxes of 5000 gives 18800 / 3, rounded to 6267; the right column then starts at 2 * 6267 +
  // 5000 = 17534.
  const double g = std::nearbyint((screen_width - 2 * box_width) / 3);
  // The first row sits below the buttons: with a button at 120 and 500 high, 120 + 650 = 770
  // twips.
  const double t = std::nearbyint(to_twips(Command1->y(), this) + 1.3 * to_twips(Command1->height(), this));

  Label1->move((width() - Label1->width()) / 2, Label1->y());
  word_[0]->resize(word_[0]->width(), to_pixels(400, this));
  Command1->move(to_pixels(120, this), to_pixels(120, this));
  kill_sound_but->move(width() - to_pixels(120, this) - kill_sound_but->width(), to_pixels(120, this));
  Command2->move(kill_sound_but->x() - static_cast<int>(std::lround(1.2 * Command2->width())), to_pixels(120, this));

  const SpellingList& list = current_list();
  int top = 0;
  for (int i = 0; i < kListRows; ++i) {
    QLineEdit* box = word_[i];
    box->resize(word_[0]->size());
    box->setText(list.rows[i].word);
    // Rows 0 and 16 start a column at the top; every other box goes directly under the one before
    // it, so the boxes must be placed in order.
    top = (i == 0 || i == 16) ? to_pixels(t, this) : word_[i - 1]->y() + word_[i - 1]->height();
    const double left = i < 16 ? g : 2 * g + box_width;
    box->move(to_pixels(left, this), top);
    box->setCursorPosition(0);
    box->show();
  }

  // The rows to speak are chosen once here, while tick reads each word from the current list when
  // its turn comes.
  series_ = review_series_rows(list, run_time().row_limit, word_count_);
  playback_index() = 0;
  playback_ready() = true;
  show_normal_pointer();
  const AppSettings& s = app_settings();
  // With either setting at 0 the words are still shown, but Play stays disabled, Stop stays hidden
  // and the timer is not started.
  if (s.sound != 0 && s.sound_board != 0) {
    Command2->setEnabled(true);
    kill_sound_but->show();
    // Only a list with words speaks, starting when its first word's
    // recording is there.
    if (!series_.empty() && file_exists(wave_path(list.rows[series_.front()].pronounce), kSoundFileBound)) Timer1->start();
  }
}

void spell_list::set_box_colour(int row, const QColor& colour) {
  QLineEdit* box = word_[row];
  QPalette pal = box->palette();
  pal.setColor(QPalette::Text, colour);
  box->setPalette(pal);
  // Painted at once rather than at the next event, because tick may go straight on to a play that
  // holds the program.
  box->repaint();
}

void spell_list::reset_highlights() {
  for (int i = 0; i < kListRows; ++i) set_box_colour(i, kYellow);
}

void spell_list::tick() {
  if (!playback_ready()) return;
  // Lowered before playing, so that ticks during the word return at the top.
  playback_ready() = false;
  const int n = static_cast<int>(series_.size());
  const int i = playback_index();
  if (i < 0 || i >= n) {
    Timer1->stop();
    reset_highlights();
    return;
  }
  // Only the previous word is turned back. For rows 0, 2 and 5, the tick with index 1 makes row 0
  // yellow and row 2 green.
  if (i > 0) set_box_colour(series_[i - 1], kYellow);
  const int row = series_[i];
  set_box_colour(row, kLightGreen);
  const ListEntry& entry = current_list().rows[row];
  if (i + 1 == n) {
    // The last word is played to its end, with Exit and Play disabled meanwhile. The focus is
    // moved to Text1 first, since a button loses it when disabled, and goes to Exit afterwards.
    Text1->setFocus();
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    play_word_if_sound(entry.word, entry.pronounce, true);
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    Command1->setFocus();
  } else {
    play_word_if_sound(entry.word, entry.pronounce, false);
  }
  playback_index() = i + 1;
  // After the last word the index equals n: with three words, 2 becomes 3, and the series ends
  // here without a further tick.
  if (playback_index() == n) {
    Timer1->stop();
    reset_highlights();
  }
}

void spell_list::play_again() {
  if (series_.empty()) return;
  close_wave_player();
  close_music_player();
  // Read before the index is reset, as it is what tells which word is still lit.
  const int i = playback_index();
  if (i > 0 && i <= static_cast<int>(series_.size())) set_box_colour(series_[i - 1], kYellow);
  playback_index() = 0;
  // Set by hand because the sound just closed may have left it false; the first tick then speaks
  // without waiting.
  playback_ready() = true;
  Timer1->start();
}

// The index is left where it is, but nothing resumes from it: Play starts again from the first
// word.
void spell_list::kill_sound() {
  Timer1->stop();
  close_wave_player();
  close_music_player();
  const int i = playback_index();
  if (i > 0 && i <= static_cast<int>(series_.size())) set_box_colour(series_[i - 1], kYellow);
}

void spell_list::keyPressEvent(QKeyEvent* e) {
  e->accept();
  // Shift, Ctrl and Alt on their own begin a combination and close nothing.
  switch (e->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
      return;
    default:
      break;
  }
  // An access key presses its button, when the button can be pressed.
  if (e->modifiers() & Qt::AltModifier) {
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(e->key())));
    for (QPushButton* b : {Command1, Command2, kill_sound_but}) {
      // Alt+E matches "&Exit" and Alt+P matches "&Play Wave Audio"; "Stop Sound" has no access
      // key. A match on a disabled or hidden button is swallowed, so it does not close the window.
      if (QKeySequence::mnemonic(b->text()) != pressed) continue;
      if (b->isVisible() && b->isEnabled()) b->click();
      return;
    }
  }
  // Any other key that reaches the window itself closes it.
  accept();
}

// Accepting and rejecting both end here, so the series timer stops whichever way the dialog
// closes.
void spell_list::done(int result) {
  Timer1->stop();
  QDialog::done(result);
}

void show_spell_list(int word_count, QWidget* parent) {
  // exec() returns only once the window is closed, so it can live on the stack.
  spell_list window(word_count, parent);
  window.exec();
}

}  // namespace tallamor
