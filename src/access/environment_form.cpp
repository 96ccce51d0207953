/*
 * Builds the options window in code, fills its four check boxes from the program's settings and
 * writes them back when the window is closed. The constructor reads app_settings() once, and
 * done() is the one place here that changes it, so clicking a box has no effect on the settings
 * while the window is open. If no options password is set, the constructor also starts a timer
 * whose ticks run blink(), which shows the warning for as long as a box that depends on a password
 * is checked.
 */
#include "access/environment_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "access/options_password.h"
#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "core/window_frame.h"

namespace tallamor {

namespace {

// Any non-zero flag shows as checked, but box_value() gives back only 0 or 1. The parent frame
// owns the box and deletes it.
QCheckBox* protection_box(const QString& name, const QString& caption, Flag value, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setFont(arial(10.5, true));
  set_text_colour(box, QColor(EnvironmentColours::option));
  box->setChecked(value != 0);
  return box;
}

// The password-option flags hold 1 for a checked box.
Flag box_value(const QCheckBox* box) { return box->isChecked() ? Flag(1) : Flag(0); }

}  // namespace

environment_form::environment_form(QWidget* parent)
    : QDialog(parent, fixed_dialog_flags(true)), Timer1(new QTimer(this)) {
  setObjectName(QStringLiteral("environment_form"));
  keep_on_screen(this);
  setWindowTitle(QStringLiteral("Password / Allow Options"));
  setModal(true);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  set_background(this, QColor(EnvironmentColours::background));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(9.75);
  font.setBold(true);
  setFont(font);

  // Every position and size below is given in twips, 1440 to the inch, and converted for this
  // window.
  auto px = [this](double twips) { return to_pixels(twips, this); };
  const AppSettings& s = app_settings();

  auto* SSFrame1 = new QGroupBox(QStringLiteral("Password These Options"), this);
  SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
  SSFrame1->setGeometry(px(240), px(240), px(4800), px(1800));
  le_Check = protection_box(QStringLiteral("le_Check"), QStringLiteral("List Editor Usage"), s.protect_list_editor,
                            SSFrame1);
  os_Check = protection_box(QStringLiteral("os_Check"), QStringLiteral("Open Spelling Lists"), s.protect_open_list,
                            SSFrame1);
  wf_Check = protection_box(QStringLiteral("wf_Check"), QStringLiteral("Wave File Usage"), s.protect_wave_usage,
                            SSFrame1);
  // Positions are relative to the frame, not the window. Each row is 420 high and starts where the
  // last one ends (360, 780, 1200), so the third ends at 1620 within the frame's 1800.
  le_Check->setGeometry(px(240), px(360), px(4320), px(420));
  os_Check->setGeometry(px(240), px(780), px(4320), px(420));
  wf_Check->setGeometry(px(240), px(1200), px(4320), px(420));

  auto* Label1 = new QLabel(QStringLiteral("Password options work only if a password is set."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(arial(7.5, false));
  Label1->setGeometry(px(240), px(2080), px(4800), px(300));

  auto* SSFrame2 = new QGroupBox(QStringLiteral("Allow These Options"), this);
  SSFrame2->setObjectName(QStringLiteral("SSFrame2"));
  SSFrame2->setGeometry(px(240), px(2520), px(4800), px(960));
  hf_Check = protection_box(QStringLiteral("hf_Check"), QStringLiteral("Full Name Hall of Fame Entries"),
                            s.full_name_hall_of_fame, SSFrame2);
  hf_Check->setGeometry(px(240), px(360), px(4320), px(420));

  auto* Label2 = new QLabel(QStringLiteral("Password not applicable to allowed options."), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(arial(7.5, false));
  Label2->setGeometry(px(240), px(3520), px(4800), px(300));

  // Left without text here; only blink() fills it.
  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setFont(arial(10.5, true));
  set_text_colour(Label3, QColor(EnvironmentColours::note));
  Label3->setGeometry(px(240), px(4080), px(2900), px(420));

  Command1 = new QPushButton(QStringLiteral("&OK"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setFont(arial(10.5, true));
  Command1->setGeometry(px(3600), px(3960), px(1440), px(540));
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

  // The width is the 4800 of the frames plus a margin of 240 on each side; the button ends at 3960
  // + 540 = 4500, which leaves 240 below it.
  setFixedSize(px(5280), px(4740));
  const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
  // The screen's own origin is added because a second screen need not start at 0: with left 1920,
  // width 1920 and a window 352 wide, x is 1920 + 784 = 2704.
  move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);

  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(750);
  connect(Timer1, &QTimer::timeout, this, &environment_form::blink);
  // The warning blinks only while no password is set.
  if (!options_password_set()) Timer1->start();
}

bool environment_form::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) show_normal_pointer();
  return QDialog::event(e);
}

// hf_Check is not asked, since that option does not depend on a password. The first tick shows the
// text, because blink_on_ starts false; unchecking the three boxes empties the label at the next
// tick.
void environment_form::blink() {
  if (le_Check->isChecked() || os_Check->isChecked() || wf_Check->isChecked()) {
    blink_on_ = !blink_on_;
    Label3->setText(blink_on_ ? QStringLiteral("Password Not Set!") : QString());
  } else {
    Label3->clear();
  }
}

// QDialog's accept() and reject() both end here, so Escape keeps the boxes' values too.
void environment_form::done(int result) {
  // OK and the close box both keep what the boxes show.
  AppSettings& s = app_settings();
  s.protect_list_editor = box_value(le_Check);
  s.full_name_hall_of_fame = box_value(hf_Check);
  s.protect_open_list = box_value(os_Check);
  s.protect_wave_usage = box_value(wf_Check);
  // Closing a dialog normally just hides it, and a running timer would go on calling blink() until
  // the object is deleted.
  Timer1->stop();
  QDialog::done(result);
}

}  // namespace tallamor
