/*
 * Builds the name window hidden and at a fixed size, lays it out once when it is first shown or
 * activated, and keeps it open until a name is accepted. The constructor sets up the controls,
 * places the window on the screen and starts the greeting sound; event() then calls lay_out, which
 * positions and shows the controls. Enter in the name box and a click on OK both lead to
 * ok_clicked, which stores the trimmed name in signed_in_name before it ends the modal run.
 */
#include "access/sign_in.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "access/signed_in_name.h"
#include "core/app_settings.h"
#include "core/program_folders.h"
#include "core/busy_pointer.h"
#include "core/picture_box.h"
#include "core/twips.h"
#include "sound/sound_player.h"
#include "core/widget_style.h"
#include "core/window_frame.h"

namespace tallamor {

namespace {

QString program_file(const QString& name) { return delivered_file(name); }

// The name box hands Enter to the window as OK and keeps it from going further.
class NameBox : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      emit returnPressed();
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
};

// The pictures are small squares in the two top corners.
constexpr double kPictureSize = 1440;

}  // namespace

sign_in::sign_in(QWidget* parent)
    : QDialog(parent, fixed_dialog_flags(false)),
      Label1(new QLabel(QStringLiteral("Name Please!"), this)),
      Text1(new NameBox(this)),
      Command3D1(new QPushButton(QStringLiteral("&OK"), this)),
      Image1(new PictureBox(this)),
      Image2(new PictureBox(this)) {
  setObjectName(QStringLiteral("sign_in"));
  keep_on_screen(this);
  setModal(true);
  setWindowTitle(kTitle + QStringLiteral(" -  Sign-In"));
  set_background(this, QColor(SignInColours::background));

  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(arial(24, true, true));
  set_text_colour(Label1, QColor(SignInColours::heading));
  Label1->adjustSize();

  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setFont(arial(24, true));
  Text1->setAlignment(Qt::AlignCenter);
  // The limit counts blanks too, and ok_clicked trims them later, so a name accepted here has at
  // most 25 characters.
  Text1->setMaxLength(25);
  Text1->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; }")
                           .arg(QColor(SignInColours::name).name(), QColor(SignInColours::background).name()));
  connect(Text1, &QLineEdit::returnPressed, this, &sign_in::ok_clicked);

  Command3D1->setObjectName(QStringLiteral("Command3D1"));
  // A push button inside a dialog is auto-default unless told otherwise; switched off, it does not
  // become the default button that QDialog presses on Enter.
  Command3D1->setAutoDefault(false);
  Command3D1->setIcon(QIcon(program_file(QStringLiteral("exit2.svg"))));
  Command3D1->setIconSize(QSize(to_pixels(480, this), to_pixels(480, this)));
  connect(Command3D1, &QPushButton::clicked, this, &sign_in::ok_clicked);

  // The two corner pictures greet the child from either side.
  Image1->setObjectName(QStringLiteral("Image1"));
  Image2->setObjectName(QStringLiteral("Image2"));
  // Bordered images: each picture inside a one-pixel box.
  for (PictureBox* image : {Image1, Image2}) {
    auto* border = new QFrame(this);
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->resize(to_pixels(kPictureSize, this), to_pixels(kPictureSize, this));
    // The picture moves into its border first, because the rectangle set next is measured from the
    // border's corner and leaves the frame line uncovered.
    image->setParent(border);
    image->setGeometry(border->contentsRect());
    border->hide();
  }
  Image1->set_picture(program_file(QStringLiteral("signin1.svg")));
  Image2->set_picture(program_file(QStringLiteral("signin2.svg")));

  for (QWidget* w : std::initializer_list<QWidget*>{Label1, Text1, Command3D1, Image1, Image2}) w->hide();

  // Centred across the screen, its top at 15 % of the screen height.
  setFixedSize(to_pixels(kScaleWidth, this), to_pixels(kScaleHeight, this));
  // The parent's screen is preferred, then the primary one, then an assumed 800 x 600. A height of
  // 768 puts the top at 115.2, cut to 115 pixels below the screen's own top.
  const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
  move(area.left() + (area.width() - width()) / 2,
       area.top() + static_cast<int>(std::floor(area.height() * 0.15)));

  const AppSettings& s = app_settings();
  if (s.sign_in_sound != 0 && s.sound_board != 0 && s.adult_mode == 0)
    play_wave_if_sound(program_file(QStringLiteral("signin.wav")), false);
}

bool sign_in::event(QEvent* e) {
  const bool result = QDialog::event(e);
  // The base class handles the event first. Activation may come many times, but lay_out returns at
  // once after its first run.
  if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && !laid_out_)) lay_out();
  return result;
}

void sign_in::lay_out() {
  if (laid_out_) return;
  laid_out_ = true;
  auto px = [this](double twips) { return to_pixels(twips, this); };
  const int inside = width();
  QWidget* left = Image1->parentWidget();
  QWidget* right = Image2->parentWidget();
  left->move(px(240), px(240));
  // At 15 twips to the pixel the window is 640 pixels wide, the margin 16 and the box 96, so the
  // right box starts at 640 - 16 - 96 = 528.
  right->move(inside - px(240) - right->width(), px(240));
  Label1->move((inside - Label1->width()) / 2, px(240));
  Text1->resize(px(6000), Text1->sizeHint().height());
  Text1->move((inside - Text1->width()) / 2, px(1800));
  Command3D1->resize(px(1800), px(900));
  Command3D1->move((inside - Command3D1->width()) / 2, px(4200));
  // Borders and pictures were hidden separately, so both need showing: a picture hidden by itself
  // does not appear with its border.
  for (QWidget* w : std::initializer_list<QWidget*>{left, right, Image1, Image2, Text1, Command3D1, Label1}) w->show();
  Text1->setFocus();
  show_normal_pointer();
}

void sign_in::ok_clicked() {
  const QString name = Text1->text().trimmed();
  // A name of blanks alone is empty after trimming and leaves the window open.
  if (name.isEmpty()) {
    QApplication::beep();
    Text1->setFocus();
    return;
  }
  signed_in_name() = name;
  accept();
}

void run_sign_in(QWidget* main_window) {
  if (app_settings().sign_in_enabled == 0) return;
  sign_in window(main_window);
  window.exec();
}

}  // namespace tallamor
