#include "activities/scramble.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "activities/widget_geometry.h"
#include "activities/flight_area.h"
#include "activities/hint_form.h"
#include "activities/tile_colours.h"
#include "core/app_settings.h"
#include "core/colour_contrast.h"
#include "core/palette16.h"
#include "core/random.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "lists/word_set.h"
#include "records/activity_end.h"
#include "records/activity_tally.h"
#include "sound/sound_player.h"

namespace tallamor {

namespace {

const QColor kWindowColour(0, 0, 192);
// The window has tiles for at least this many characters from the start;
// a longer word gets more.
constexpr int kFirstTiles = 25;
constexpr int kSpeedMinimum = 10;
constexpr int kSpeedMaximum = 5000;
constexpr int kSpeedSmallChange = 25;
constexpr int kSpeedLargeChange = 500;
// The longest time one frame of flight makes up, in milliseconds: after a
// longer wait (the window blocked) the tiles go on from where they were.
constexpr double kCatchUpWindow = 100;

// The text colour gives way to the nearest readable one where it would be
// hard to read on the background.
void set_back_and_text(QWidget* widget, const QColor& back, const QColor& text) {
  set_background(widget, back);
  set_text_colour(widget, readable_text_colour(text, back));
}

QFont window_font() { return arial(12, true); }

}  // namespace

scramble::scramble(ActivitySession session, QWidget* main_window)
    : ActivityFrame(std::move(session), QStringLiteral("- Word Scramble  "), main_window),
      flight(new FlightArea(this)),
      word_assembly(new QLabel(this)),
      Word_viewer(new QLabel(this)),
      HScroll1(new QScrollBar(Qt::Horizontal, this)),
      movment_timer(new QTimer(this)) {
  setObjectName(QStringLiteral("scramble"));
  set_window_colour(kWindowColour);
  set_text_colour(this, palette16(15));

  // The tiles fly beneath every other control of the window.
  flight->lower();
  flight->set_background(kWindowColour);
  flight->set_layer([this](QPainter& p) { draw_layer(p); });
  flight->ensure_tiles(kFirstTiles);
  connect(flight, &FlightArea::tile_pressed, this, [this](int i, Qt::MouseButton) { tile_click(i); });

  help_label->setText(QStringLiteral(" Click Moving Letters To Spell Word "));
  set_back_and_text(help_label, kWindowColour, palette16(15));
  set_back_and_text(progress_label, palette16(15), palette16(13));

  word_assembly->setObjectName(QStringLiteral("word_assembly"));
  word_assembly->setFont(arial(24, true));
  word_assembly->setFrameShape(QFrame::Box);
  word_assembly->setTextFormat(Qt::PlainText);
  set_back_and_text(word_assembly, palette16(14), palette16(12));
  word_assembly->hide();

  Word_viewer->setObjectName(QStringLiteral("Word_viewer"));
  Word_viewer->setFont(arial(24, true));
  Word_viewer->setFrameShape(QFrame::Box);
  Word_viewer->setTextFormat(Qt::PlainText);
  Word_viewer->setAlignment(Qt::AlignCenter);
  set_back_and_text(Word_viewer, kWindowColour, palette16(12));
  Word_viewer->hide();
  connect(delay_timer, &QTimer::timeout, Word_viewer, &QWidget::hide);

  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  HScroll1->setRange(kSpeedMinimum, kSpeedMaximum);
  HScroll1->setSingleStep(kSpeedSmallChange);
  HScroll1->setPageStep(kSpeedLargeChange);
  HScroll1->setValue(std::clamp<int>(settings().scramble_speed, kSpeedMinimum, kSpeedMaximum));
  HScroll1->setFocusPolicy(Qt::StrongFocus);
  HScroll1->setCursor(Qt::ArrowCursor);
  HScroll1->installEventFilter(this);
  HScroll1->hide();

  movment_timer->setObjectName(QStringLiteral("movment_timer"));
  movment_timer->setTimerType(Qt::PreciseTimer);
  move_interval_ = HScroll1->value();
  connect(movment_timer, &QTimer::timeout, this, &scramble::movement_tick);
  connect(HScroll1, &QScrollBar::valueChanged, this, &scramble::speed_changed);

  add_button(QStringLiteral("&Hint"), QStringLiteral("hint.svg"));
  connect(but[1], &QToolButton::clicked, this, &scramble::hint_clicked);
  add_button(QStringLiteral("&Scramble"), QStringLiteral("arrow.svg"));
  connect(but[2], &QToolButton::clicked, this, &scramble::scatter_tiles);
  add_button(QStringLiteral("&Word"), QStringLiteral("ear.svg"));
  connect(but[3], &QToolButton::clicked, this, [this] { replay_word(); });
}

void scramble::first_activation() {
  begin_tally_of_words();
  lay_out_activity();
  if (finished()) return;
  start_help_blinking();
  setCursor(Qt::SizeAllCursor);
}

void scramble::lay_out_activity() {
  place_controls();
  scatter_tiles();
  load_digit_pictures();
  reset_activity_clock();
  progress_label->show();
  for (QToolButton* b : but) b->show();
  HScroll1->show();
  HScroll1->setFocus(Qt::OtherFocusReason);
  clock_frame->show();
  show_next_word();
}

void scramble::place_controls() {
  const double w = W();
  const double h = H();
  const double sw = SW();
  const double sh = SH();

  step_ = {0.0868 * sw, 0.0723 * sh};
  limits_ = {0, 0, sw, 0.506 * sh};
  flight->setGeometry(rect());
  flight->set_tile_font(arial(to_twips(rounded(sw), this) * 0.005, true));
  const double tile_width = sw / 10;

  line_y_ = h * 0.7;
  const double viewer_top = h * 0.72;
  const double assembly_top = h * 0.82;
  Word_viewer->adjustSize();
  Word_viewer->move(rounded((sw - Word_viewer->width()) / 2), rounded(viewer_top));
  word_assembly->move(word_assembly->x(), rounded(assembly_top));

  const double progress_height = sh * 0.06;
  const double progress_width = sw * 0.3;
  place(progress_label, (w - progress_width) / 2, 0, progress_width, progress_height);
  set_font_points(progress_label, to_twips(rounded(w), this) * 0.0013889);

  const double button_width = w * 0.11;
  const double button_height = h * 0.13;
  place_button(0, w * 0.02, h * 0.75, button_width, button_height);
  place_button(1, w - (w * 0.02 + button_width), h * 0.75, button_width, button_height);
  const double corner_width = w * 0.13;
  place_button(2, 0, 0, corner_width, button_height);
  place_button(3, w - (w * 0.01 + corner_width), 0, corner_width, button_height);

  speed_top_ = h * 0.65;
  place(HScroll1, (sw - 2 * tile_width) / 2, speed_top_, 2 * tile_width, sh * 0.04);
  fast_x_ = sw * 0.33;
  slow_x_ = sw * 0.63;

  const double viewer_height = Word_viewer->sizeHint().height();
  place_faces(sw / 2, viewer_top + (viewer_height - face_size().height()) / 2);

  help_label->adjustSize();
  const double below_viewer = viewer_top + viewer_height;
  help_label->move(rounded((sw - help_label->width()) / 2),
                   rounded(below_viewer + ((assembly_top - below_viewer) / 2 - help_label->height() / 2.0)));
  clock_frame->move(0, rounded(sh * 0.64));
  flight->layer_changed();
}

void scramble::draw_layer(QPainter& p) const {
  p.setPen(QPen(palette16(10), 4));
  p.drawLine(QPointF(0, line_y_), QPointF(flight->width(), line_y_));
  const QFont font = window_font();
  p.setFont(font);
  p.setPen(palette16(15));
  const double baseline = speed_top_ + QFontMetricsF(font).ascent();
  p.drawText(QPointF(fast_x_, baseline), QStringLiteral("Fast"));
  p.drawText(QPointF(slow_x_, baseline), QStringLiteral("Slow"));
}

void scramble::show_next_word() {
  const WordSet& set = words();
  if (next_word_ >= kListRows || next_word_ >= set.word_count || set.entries[next_word_].word.isEmpty()) {
    movment_timer->stop();
    finish_activity(HallOfFameChoice(ActivityKind::WordScramble));
    return;
  }
  const int w = next_word_;
  const QString& text = set.entries[w].word;
  Word_viewer->setText(text);
  Word_viewer->adjustSize();
  word_assembly->hide();
  word_assembly->clear();
  first_try_ = true;

  for (int i = 0; i < word_.length(); ++i) flight->set_tile_shown(i, false);
  word_ = ScrambleWord(text);
  const int length = word_.length();
  const int before = flight->tile_count();
  flight->ensure_tiles(length);
  // Tiles made for a long word start at places of their own.
  for (int i = before; i < flight->tile_count(); ++i) {
    TilePlace place = flight->tile_place(i);
    scatter_tile(place, tile_limits(limits_, flight->tile_rect(i).width()), random());
    flight->set_tile_place(i, place);
  }
  for (int i = 0; i < flight->tile_count(); ++i) flight->set_tile_colours(i, pick_tile_colours(false, random()));
  for (int i = 0; i < length; ++i) {
    flight->set_tile_text(i, word_.letters()[i]);
    TilePlace place = flight->tile_place(i);
    place.direction = random_direction(random());
    // Where the tile stood may be out of reach for its new letter and
    // direction: it starts inside the area.
    flight->set_tile_place(i, keep_inside(place, tile_limits(limits_, flight->tile_rect(i).width())));
  }
  for (int i = 0; i < length; ++i) flight->set_tile_shown(i, true);

  // The assembly line stands where the whole word will be centred and grows
  // to the right as letters are taken.
  const QFontMetricsF assembly(word_assembly->font());
  const double full_width = assembly.horizontalAdvance(text) + 2 * word_assembly->frameWidth() + 2;
  word_assembly->move(rounded((SW() - full_width) / 2), word_assembly->y());

  if (settings().sound_board != 0) play_word_if_sound(set.entries[w].word, set.entries[w].pronounce, false);

  ++next_word_;
  set_progress(next_word_, set.word_count);
  Word_viewer->move(rounded((SW() - Word_viewer->width()) / 2), Word_viewer->y());
  Word_viewer->setVisible(settings().voice_only == 0);
  if (settings().flash_word != 0) delay_timer->start();
  start_movement();
}

void scramble::scatter_tiles() {
  for (int i = 0; i < flight->tile_count(); ++i) {
    flight->set_tile_colours(i, pick_tile_colours(false, random()));
    TilePlace place = flight->tile_place(i);
    scatter_tile(place, tile_limits(limits_, flight->tile_rect(i).width()), random());
    flight->set_tile_place(i, place);
  }
}

void scramble::move_tiles() {
  flight->move_tiles(word_.length(), step_, limits_);
  steps_flown_ += 1;
}

int scramble::glide_interval() const {
  // A tick a frame; at slow speeds, where a frame would move the tiles less
  // than a pixel, a tick a pixel (along the axis with the longer step).
  const double frame = std::ceil(flight->frame_time());
  const double longer_step = std::max(step_.x, step_.y);
  const double per_pixel = longer_step >= 1 ? move_interval_ / longer_step : 0;
  return static_cast<int>(std::max(frame, std::floor(per_pixel)));
}

void scramble::start_movement() {
  movement_clock_.start();
  last_move_ns_ = 0;
  movment_timer->start(glide_interval());
}

void scramble::movement_tick() {
  // The tiles fly the part of a step that the time since the last tick is of
  // the bar's interval: the bar keeps its distance a second, and the tiles
  // glide in small moves instead of jumping a whole step at a time. A tick
  // that comes late (a busy machine) flies the longer distance it owes.
  const qint64 now = movement_clock_.nsecsElapsed();
  const double ms = std::min(static_cast<double>(now - last_move_ns_) / 1e6, kCatchUpWindow);
  last_move_ns_ = now;
  const double part = ms / std::max(1, move_interval_);
  flight->move_tiles(word_.length(), {step_.x * part, step_.y * part}, limits_);
  steps_flown_ += part;
}

void scramble::tile_click(int i) {
  if (finished() || current_word() < 0) return;
  const ScrambleWord::Click result = word_.click(i);
  if (result == ScrambleWord::Click::Ignored) return;
  const AppSettings& settings = ActivityFrame::settings();
  if (result == ScrambleWord::Click::Wrong) {
    react_to_incorrect();
    first_try_ = false;
    emit wrong_try(current_word());
    return;
  }
  flight->take_tile(i);
  word_assembly->setText(word_.assembled());
  word_assembly->adjustSize();
  word_assembly->show();
  if (settings.word_preview != 0 || settings.flash_word != 0) Word_viewer->hide();
  if (result == ScrambleWord::Click::Completed) {
    movment_timer->stop();
    // The whole word is on the screen before the voice holds the window.
    repaint();
    react_to_correct();
    emit word_completed(current_word(), first_try_);
    show_next_word();
    return;
  }
  if (settings.sound != 0 && settings.sound_board != 0) system_beep();
}

void scramble::hint_clicked() {
  const int w = current_word();
  if (w < 0 || finished()) return;
  {
    hint_form hint(words().entries[w].word, this);
    hint.exec();
  }
  emit hint_taken(w, first_try_);
}

void scramble::speed_changed(int value) {
  const bool moving = movment_timer->isActive();
  movment_timer->stop();
  move_interval_ = value;
  if (moving || (word_.length() > 0 && !word_.complete() && !finished())) start_movement();
}

bool scramble::eventFilter(QObject* watched, QEvent* e) {
  if (watched == HScroll1 && e->type() == QEvent::KeyPress) {
    // The keys move the value the way the handle goes on the screen: Fast
    // (small values) at the left, Slow at the right, whatever the bar's own
    // scrolling conventions.
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (static_cast<QKeyEvent*>(e)->key()) {
      case Qt::Key_Left:
      case Qt::Key_Down:
        action = QAbstractSlider::SliderSingleStepSub;
        break;
      case Qt::Key_Right:
      case Qt::Key_Up:
        action = QAbstractSlider::SliderSingleStepAdd;
        break;
      case Qt::Key_PageDown:
        action = QAbstractSlider::SliderPageStepSub;
        break;
      case Qt::Key_PageUp:
        action = QAbstractSlider::SliderPageStepAdd;
        break;
      case Qt::Key_Home:
        action = QAbstractSlider::SliderToMinimum;
        break;
      case Qt::Key_End:
        action = QAbstractSlider::SliderToMaximum;
        break;
      default:
        break;
    }
    if (action != QAbstractSlider::SliderNoAction) {
      HScroll1->triggerAction(action);
      return true;
    }
  }
  return ActivityFrame::eventFilter(watched, e);
}

void scramble::done(int result) {
  // The speed is kept however the window closes.
  settings().scramble_speed = static_cast<std::int16_t>(HScroll1->value());
  movment_timer->stop();
  ActivityFrame::done(result);
}

}  // namespace tallamor
