/*
 * Builds and shows a small fixed-size notice that closes by its OK button or by a timer, whichever
 * comes first; both end in accept(). show_prompt() makes the notice, fills it, places it and then
 * runs it in one of two ways: modal, waiting in exec() and deleting it afterwards, or modeless,
 * leaving it to delete itself on closing. The constructor already starts the timer, so filling and
 * placing come out of the same two seconds. centre_on_screen() sets a flag that event() reads to
 * centre the window again once it has been shown or activated.
 */
#include "core/prompt.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/app_settings.h"
#include "core/program_folders.h"
#include "core/picture_box.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "core/window_frame.h"

namespace tallamor {

namespace {
// The notice's inside, in twips.
constexpr double kWidth = 3600;
// At 96 DPI, 15 twips to the pixel, the inside is 240 by 136 pixels.
constexpr double kHeight = 2040;
constexpr double kPictureSide = 480;
}  // namespace

prompt::prompt(QWidget* parent)
    : QDialog(parent, fixed_dialog_flags(false)),
      Label1(new QLabel(this)),
      Command1(new QPushButton(QStringLiteral("&OK"), this)),
      Image1(new PictureBox(this)),
      Timer1(new QTimer(this)) {
  setObjectName(QStringLiteral("prompt"));
  // The watcher made here is a child of the notice and is destroyed with it.
  keep_on_screen(this);
  setWindowTitle(kTitle);
  set_background(this, QColor(192, 192, 192));
  setFixedSize(to_pixels(kWidth, this), to_pixels(kHeight, this));

  Label1->setObjectName(QStringLiteral("Label1"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(9.75);
  font.setBold(true);
  Label1->setFont(font);
  set_text_colour(Label1, QColor(0, 0, 192));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setGeometry(to_pixels(120, this), to_pixels(180, this), to_pixels(kWidth - 240, this),
                      to_pixels(360, this));

  Image1->setObjectName(QStringLiteral("Image1"));
  const QString picture = delivered_file(QStringLiteral("print.svg"));
  // Without the file the box simply stays empty; the notice works all the same.
  if (QFileInfo::exists(picture)) Image1->set_picture(picture);
  // Centred across the width: (3600 - 480) / 2 = 1560 twips, which is 104 pixels at 96 DPI for a
  // picture 32 pixels wide.
  Image1->setGeometry(to_pixels((kWidth - kPictureSide) / 2, this), to_pixels(660, this),
                      to_pixels(kPictureSide, this), to_pixels(kPictureSide, this));
  // Hidden explicitly, so showing the notice does not bring the picture up with it; show_prompt()
  // decides.
  Image1->hide();

  Command1->setObjectName(QStringLiteral("Command1"));
  // (3600 - 1215) / 2 = 1192.5 twips is 79.5 pixels at 96 DPI, which to_pixels() rounds to 80.
  Command1->setGeometry(to_pixels((kWidth - 1215) / 2, this), to_pixels(1320, this), to_pixels(1215, this),
                        to_pixels(375, this));
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

  // The notice closes itself two seconds after it was made.
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setSingleShot(true);
  // A coarse timer may fire up to 5 % early; the notice stays its full time.
  Timer1->setTimerType(Qt::PreciseTimer);
  Timer1->setInterval(kLifetime);
  connect(Timer1, &QTimer::timeout, this, &QDialog::accept);
  // The timeout needs a running event loop: exec() supplies it for a modal notice, the caller's
  // loop for a modeless one, so a caller busy for longer than the lifetime delays the closing.
  Timer1->start();
}

void prompt::centre_on_screen() {
  // From here on event() centres the notice again; one placed by move() alone keeps its position.
  centred_ = true;
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  const QRect frame = frameGeometry();
  // The screen's own origin is added, so this also holds on a second screen. A 240 by 136 frame on
  // a 1920 by 1080 screen at (0, 0) goes to (840, 472).
  move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

bool prompt::event(QEvent* e) {
  // Decided before the base handler runs: a deferred delete ends in it, and
  // nothing of the notice may be read after that.
  const bool recentre = centred_ && (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate);
  const bool result = QDialog::event(e);
  if (recentre) {
    // Put off to a later pass of the event loop, when the frame's size may have become known. With
    // the notice as context object, the call is dropped if the notice is destroyed first.
    QTimer::singleShot(0, this, [this] {
      const QScreen* screen = this->screen();
      if (screen && frameGeometry().center() != screen->geometry().center()) centre_on_screen();
    });
  }
  return result;
}

void prompt::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // A raised frame: two white lines along the top and left edges, two black
  // lines just inside the bottom and right edges.
  QPainter painter(this);
  const int w = width();
  const int h = height();
  // At 96 DPI these are 1, 3 and 4 pixels: white lines at 0 and 1, black ones at 3 and 4 pixels
  // back from the width and height.
  const int near = to_pixels(15, this);
  const int far1 = to_pixels(45, this);
  const int far2 = to_pixels(60, this);
  painter.setPen(Qt::white);
  for (int at : {0, near}) {
    painter.drawLine(0, at, w - 1, at);
    painter.drawLine(at, 0, at, h - 1);
  }
  painter.setPen(Qt::black);
  for (int inset : {far1, far2}) {
    painter.drawLine(0, h - inset, w - 1, h - inset);
    painter.drawLine(w - inset, 0, w - inset, h - 1);
  }
}

void show_prompt(const QString& caption, bool modal, bool ok_visible, bool picture_visible, int x, int y,
                 QWidget* parent) {
  auto* notice = new prompt(parent);
  notice->label()->setText(caption);
  notice->ok_button()->setVisible(ok_visible);
  notice->picture()->setVisible(picture_visible);
  // Only x chooses: with x at zero or below, y is ignored.
  if (x <= 0) {
    notice->centre_on_screen();
  } else {
    notice->move(to_pixels(x, notice), to_pixels(y, notice));
  }
  if (modal) {
    notice->setWindowModality(Qt::ApplicationModal);
    notice->exec();
    // This path does not set WA_DeleteOnClose, so the notice is still there when exec() returns
    // and is deleted exactly once, here.
    delete notice;
    return;
  }
  // Nobody keeps the pointer after this function, so closing has to free the notice.
  notice->setAttribute(Qt::WA_DeleteOnClose);
  notice->show();
  // Paints at once instead of waiting for the event loop, which the caller may not reach for a
  // while.
  notice->repaint();
}

}  // namespace tallamor
