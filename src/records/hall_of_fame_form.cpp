/*
 * Builds the Hall of Fame window, runs the steps that bring a new score into it, and resets its
 * tables. The constructor makes the widgets hidden and without places; lay_out(), handed to
 * first_show_ as its callback, positions and shows them, and later resizes run it again. A press
 * on a flag comes in through eventFilter() and goes on to choose_flag(). hall_of_fame_check()
 * finds the rank, asks for the name, inserts the entry and then opens the window, which reads its
 * plates from the shared hall_of_fame() tables.
 */
#include "records/hall_of_fame_form.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/messages.h"
#include "core/picture_box.h"
#include "core/twips.h"
#include "records/activity_tally.h"
#include "records/hall_of_fame_rules.h"
#include "records/hf_input.h"
#include "records/records_music.h"
#include "core/widget_style.h"
#include "core/window_frame.h"

namespace tallamor {

namespace {

int round_px(double v) { return static_cast<int>(std::lround(v)); }

// A picture of the program folder; a missing file leaves the box empty.
bool load_picture(PictureBox* box, const QString& name) {
  // The file is looked for first, so that a missing one clears the box and does not leave an
  // earlier picture standing. The callers here ignore the result and carry on with an empty box.
  const QString path = program_folder_file(name);
  if (!QFileInfo::exists(path)) {
    box->clear_picture();
    return false;
  }
  return box->set_picture(path);
}

}  // namespace

// Everything made here stays hidden, because nothing has a position until lay_out() has the
// window's size. The widgets are children of the window, which deletes them.
hall_of_fame_form::hall_of_fame_form(ActivityKind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      kind_(kind),
      Image1(new PictureBox(this)),
      flag_pointer(new PictureBox(this)),
      main_flag(new PictureBox(this)),
      country(new QLabel(QStringLiteral("Click A Flag"), this)),
      Command1(new QPushButton(QStringLiteral("&OK"), this)) {
  setObjectName(QStringLiteral("hall_of_fame"));
  keep_maximised(this);
  setWindowTitle(QStringLiteral("Hall Of Fame"));
  set_background(this, QColor(HallOfFameColours::background));
  setWindowState(Qt::WindowMaximized);

  const HallOfFameRanks& table = hall_of_fame().of(kind);
  for (int i = 0; i < kHallOfFameRanks; ++i) {
    plate[i] = new PictureBox(this);
    plate[i]->setObjectName(QStringLiteral("plate_%1").arg(i));
    plate[i]->set_stretch(true);
    load_picture(plate[i], QStringLiteral("plate.svg"));
    plate[i]->hide();
    // The label is a child of the window and not of its plate, so lay_out() has to place, show and
    // raise it separately.
    Label1[i] = new QLabel(plate_text(table[i]), this);
    Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    Label1[i]->setFont(arial(8, true));
    Label1[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1[i]->setAttribute(Qt::WA_TranslucentBackground);
    set_text_colour(Label1[i], QColor(0, 0, 6));
    Label1[i]->hide();
  }

  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->hide();
  for (int k = 0; k < kFlagCount; ++k) {
    Image2[k] = new PictureBox(this);
    Image2[k]->setObjectName(QStringLiteral("Image2_%1").arg(k));
    load_picture(Image2[k], flag_picture_name(k));
    Image2[k]->setCursor(Qt::PointingHandCursor);
    // The window watches the flags through its event filter; eventFilter() tells them apart by
    // comparing pointers with Image2.
    Image2[k]->installEventFilter(this);
    Image2[k]->hide();
  }
  flag_pointer->setObjectName(QStringLiteral("flag_pointer"));
  load_picture(flag_pointer, QStringLiteral("flag_pointer.svg"));
  // The pointer lies over a flag; clicks go through to the flag below.
  flag_pointer->setAttribute(Qt::WA_TransparentForMouseEvents);
  flag_pointer->hide();
  main_flag->setObjectName(QStringLiteral("main_flag"));
  main_flag->hide();

  country->setObjectName(QStringLiteral("country"));
  country->setFont(arial(12, true));
  country->setAlignment(Qt::AlignCenter);
  country->setAttribute(Qt::WA_TranslucentBackground);
  set_text_colour(country, QColor(HallOfFameColours::country));
  country->hide();

  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);
  Command1->hide();
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

// The title brings its own trailing blank: "Words " and "Hall Of Fame" give "Words Hall Of Fame".
QString hall_of_fame_form::heading() const { return hall_of_fame_title(kind_) + QStringLiteral("Hall Of Fame"); }

bool hall_of_fame_form::event(QEvent* e) {
  return first_show_.event(e, [&] { return QDialog::event(e); });
}

void hall_of_fame_form::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // Sizes that arrive before the first layout are ignored; lay_out() reads the current width and
  // height when it runs.
  if (laid_out_) lay_out();
}

void hall_of_fame_form::lay_out() {
  // A missing trophy leaves its place empty.
  load_picture(Image1, QStringLiteral("trophy1.jpg"));
  const double W = width();
  const double H = height();

  // The plates: ranks 1-5 down the left half, 6-10 down the right half.
  const int plate_w = round_px(W * 0.3);
  const int plate_h = round_px(H * 0.075);
  // Each column is centred in its half. At a width of 1600 a plate is 480 wide, so the left column
  // starts at (800 - 480) / 2 = 160 and the right one at 960.
  const int a = round_px((W / 2 - plate_w) / 2);
  const int b = round_px(a + W / 2);
  const int c = round_px(H * 0.12);
  const HallOfFameRanks& table = hall_of_fame().of(kind_);
  for (int i = 0; i < kHallOfFameRanks; ++i) {
    const int left = i <= 4 ? a : b;
    // Five steps of a sixth of the height below c leave the bottom free for the flags. At a height
    // of 1000, c is 120 and the fifth plate starts at 707; being 75 high, it ends at 782, just
    // above the flags at 790.
    const int top = round_px((H - c) / 6.0 * (i % 5) + c);
    plate[i]->setGeometry(left, top, plate_w, plate_h);
    Label1[i]->setText(plate_text(table[i]));
    Label1[i]->setGeometry(left, top + round_px(0.075 * plate_h), plate_w, plate_h - round_px(0.075 * plate_h));
  }

  // The flags, two rows of twelve along the bottom.
  const int flag_w = std::max(1, round_px(W / 16));
  const int flag_h = std::max(1, round_px(flag_w * 2.0 / 3.0));
  // Twelve flags leave thirteen gaps, counting both edges. At a width of 1600 a flag is 100 wide
  // and a gap is 400 / 13, rounded to 31. The two rows touch, as only the columns have gaps.
  const int g = round_px((W - 12.0 * flag_w) / 13.0);
  const int row_top = round_px(H * 0.79);
  for (int k = 0; k < kFlagCount; ++k) {
    const int m = k % 12;
    Image2[k]->setGeometry(g * (m + 1) + m * flag_w, row_top + (k / 12) * flag_h, flag_w, flag_h);
  }
  // After a resize the pointer has to follow its flag. The index of the chosen flag is not stored,
  // so the flag is recognised by having the same picture path as the large one.
  if (flag_pointer->isVisible()) {
    for (PictureBox* f : Image2)
      if (f->picture_path() == main_flag->picture_path()) flag_pointer->setGeometry(f->geometry());
  }

  // The trophy in the middle, the chosen flag under it, then the country and OK.
  int trophy_h = round_px(H * 0.2);
  int trophy_w = round_px(W * 0.15);
  const QSize natural = Image1->picture_size();
  // Fits the trophy into its space without distorting it; the test also keeps a missing picture
  // from causing a division by zero. At 1600 by 1000 the limits are 288 wide and 200 high: a
  // picture of 800 by 200 becomes 288 wide and then 72 high, one of 300 by 400 becomes 150 by 200.
  if (!natural.isEmpty()) {
    trophy_w = std::min(round_px(W * 0.18), round_px(trophy_h * double(natural.width()) / natural.height()));
    trophy_h = std::min(trophy_h, round_px(trophy_w * double(natural.height()) / natural.width()));
  }
  const int trophy_top = round_px(H * 0.25);
  Image1->setGeometry(round_px((W - trophy_w) / 2), trophy_top, trophy_w, trophy_h);
  main_flag->setGeometry(round_px((W - flag_w) / 2), trophy_top + trophy_h + flag_h, flag_w, flag_h);
  const int country_w = round_px(W * 0.2);
  const int country_h = to_pixels(480, this);
  country->setGeometry(round_px((W - country_w) / 2), round_px(H * 0.6), country_w, country_h);
  const int ok_w = to_pixels(1215, this);
  Command1->setGeometry(round_px((W - ok_w) / 2), round_px(H * 0.7), ok_w, to_pixels(495, this));

  for (int i = 0; i < kHallOfFameRanks; ++i) {
    plate[i]->show();
    Label1[i]->show();
    Label1[i]->raise();
  }
  for (PictureBox* f : Image2) f->show();
  // The pointer is raised but not shown: it stays hidden until choose_flag() has put it on a flag.
  flag_pointer->raise();
  Command1->show();
  Image1->show();
  main_flag->show();
  country->show();
  // From here on paintEvent() draws the plate borders and resizeEvent() lays out again; before
  // this the plates have no geometry worth using.
  laid_out_ = true;
  update();
  show_normal_pointer();
}

void hall_of_fame_form::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  QPainter painter(this);
  const QFont font = arial(30, true, true);
  painter.setFont(font);
  const QFontMetricsF metrics(font, this);
  const double ascent = metrics.ascent();
  // A first letter that leans out to the left of where its text starts (as
  // a slanted W may) moves right just far enough to be drawn whole.
  const double left = std::max(0.0, -metrics.boundingRect(heading()).left());
  // The heading with its shadow a little down and right.
  painter.setPen(QColor(HallOfFameColours::heading_shadow));
  painter.drawText(QPointF(left + width() * 0.0025, height() * 0.0025 + ascent), heading());
  painter.setPen(QColor(HallOfFameColours::heading));
  painter.drawText(QPointF(left, ascent), heading());
  if (!laid_out_) return;
  // The plates are bordered.
  painter.setPen(Qt::black);
  // Child widgets paint over their parent, so the border must lie outside the plate. drawRect()
  // with a one pixel pen covers one pixel more than the rectangle's width and height, so moving
  // just the top left corner out by one frames all four sides.
  for (PictureBox* p : plate) painter.drawRect(p->geometry().adjusted(-1, -1, 0, 0));
}

bool hall_of_fame_form::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    for (int k = 0; k < kFlagCount; ++k) {
      if (watched == Image2[k]) {
        // Returning true ends the press here, so the picture box does not get it. Presses of other
        // buttons go on as usual.
        choose_flag(k);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, e);
}

// Shows the choice before the tune is started: repaint() draws at once, where update() would wait
// for the event loop. The same index k picks the flag's place, picture, country and tune, so these
// must stay in the same order. An index out of range changes nothing.
void hall_of_fame_form::choose_flag(int k) {
  if (k < 0 || k >= kFlagCount) return;
  show_busy_pointer();
  flag_pointer->hide();
  flag_pointer->setGeometry(Image2[k]->geometry());
  flag_pointer->show();
  flag_pointer->raise();
  flag_pointer->repaint();
  load_picture(main_flag, flag_picture_name(k));
  main_flag->repaint();
  country->setText(flag_country(k));
  country->repaint();
  play_flag_tune(k);
  show_normal_pointer();
}

void show_hall_of_fame(ActivityKind kind, QWidget* parent) {
  activity_tally().activity_kind = kind;
  // The busy pointer stays until lay_out() ends it, once the window has its contents. The call
  // after exec() restores the normal pointer on the way out as well.
  show_busy_pointer();
  hall_of_fame_form window(kind, parent);
  window.exec();
  show_normal_pointer();
}

// The order matters: a score without a rank returns before any sound or question, and the entry
// must be in the table before show_hall_of_fame(), because the plates are filled from it. The rank
// found at the start is used after the name dialog, so the table must not change in between.
bool hall_of_fame_check(int score, ActivityKind table, const HallOfFamePlayer& player, QWidget* parent) {
  const int rank = hall_of_fame_rank(hall_of_fame().of(table), score);
  if (rank < 0) return false;
  show_busy_pointer();
  play_fanfare();
  show_normal_pointer();
  const QString name = ask_hall_of_fame_name(player.full_name, player.offered_name, parent);
  show_busy_pointer();
  insert_hall_of_fame_entry(hall_of_fame().of(table), rank, name, score, player.word_count);
  show_hall_of_fame(table, parent);
  return true;
}

namespace {
bool ask_reset(QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, QStringLiteral("Reset Hall of Fame"), text, QMessageBox::Yes | QMessageBox::No,
                  message_parent());
  // Enter answers Yes. Escape or closing the box counts as No, the one button with a rejecting
  // role, so the reset then stops.
  box.setDefaultButton(QMessageBox::Yes);
  box.setWindowModality(Qt::ApplicationModal);
  return box.exec() == QMessageBox::Yes;
}
}  // namespace

// Both questions must be answered with Yes; a No to the first skips the second and leaves the
// tables untouched.
bool reset_hall_of_fame() {
  const QString eliminate = QStringLiteral("Eliminate ALL Hall of Fame records?");
  if (!ask_reset(QMessageBox::Critical, QStringLiteral("Reset Hall of Fame?") + run_time().paragraph_break + eliminate))
    return false;
  if (!ask_reset(QMessageBox::Question, QStringLiteral("Do you really want to ") + eliminate)) return false;
  clear_hall_of_fame(hall_of_fame());
  return true;
}

}  // namespace tallamor
