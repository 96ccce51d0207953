/*
 * Asks for the options password, or changes it, in one window whose single entry box serves every
 * step. entry_stage_ says what the next Enter means: 0 checks the current password, 1 takes a new
 * one, 2 takes its repetition. The constructor picks the first stage, and enter_pressed() moves on
 * or closes the window. gate_result() is shared with the code that opens the form and must be set
 * before Enter is pressed at stage 0: true means that a right password is all that is wanted,
 * false that a new one is to follow. A wrong password or the Cancel button leaves it false.
 */
#include "access/password_form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "access/options_password.h"
#include "access/password_gate.h"
#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/messages.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "core/window_frame.h"

namespace tallamor {

namespace {

// kPrompt colours the opening question at either starting stage; the other two belong to the steps
// that follow it.
const QColor kPrompt(PasswordColours::prompt);
const QColor kNewPrompt(PasswordColours::new_prompt);
const QColor kRepeatPrompt(PasswordColours::repeat_prompt);

}  // namespace

password_form::password_form(QWidget* parent)
    : QDialog(parent, fixed_dialog_flags(false)),
      Text1(new QLineEdit(this)),
      Command1(new QPushButton(QStringLiteral("&Cancel"), this)),
      Label1(new QLabel(this)),
      Label2(new QLabel(this)),
      Label3(new QLabel(this)) {
  setObjectName(QStringLiteral("password_form"));
  keep_on_screen(this);
  setWindowTitle(QStringLiteral("Password Protection"));
  setModal(true);
  set_background(this, QColor(PasswordColours::background));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(8.25);
  font.setBold(true);
  setFont(font);

  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setFont(courier_new(12, true));
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  // The limit holds for pasted text as well, and cuts the new password and its repetition alike.
  Text1->setMaxLength(kPasswordMaxLength);
  connect(Text1, &QLineEdit::returnPressed, this, &password_form::enter_pressed);

  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setFont(arial(12, true));
  // Enter belongs to the entry box, never to the button.
  Command1->setAutoDefault(false);
  // A push button in a dialog is auto-default unless told otherwise, and Enter in the entry box
  // would then also press Cancel.
  Command1->setDefault(false);
  connect(Command1, &QPushButton::clicked, this, &password_form::cancel);

  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(arial(12, true));
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setWordWrap(true);
  // This note on removing the password stays hidden when the form starts at stage 1, where no
  // password is set; it appears once the current password has been accepted for a change.
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setAlignment(Qt::AlignCenter);
  set_text_colour(Label3, QColor(PasswordColours::note));
  Label3->hide();

  // Width 90 % of the screen; everything else in twips of this design.
  const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
  // The fraction is dropped: a screen 1366 wide gives 1229.4, so 1229.
  const int width = static_cast<int>(0.9 * area.width());
  const int height = to_pixels(3600, this);
  setFixedSize(width, height);
  Label1->setGeometry(to_pixels(240, this), to_pixels(240, this), width - to_pixels(480, this), to_pixels(420, this));
  const int entry_width = to_pixels(3000, this);
  // The entry box, button and two labels are stacked without overlap: they end at 1260, 1920, 2400
  // and 3360 twips of the 3600.
  Text1->setGeometry((width - entry_width) / 2, to_pixels(840, this), entry_width, to_pixels(420, this));
  const int button_width = to_pixels(1500, this);
  Command1->setGeometry((width - button_width) / 2, to_pixels(1440, this), button_width, to_pixels(480, this));
  Label3->setGeometry(0, to_pixels(2100, this), width, to_pixels(300, this));
  Label2->setGeometry(0, to_pixels(2520, this), width, to_pixels(840, this));
  move(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2);

  Text1->clear();
  Label3->setText(QStringLiteral("Enter blank/empty password to remove password protection."));
  Label2->setText(QStringLiteral(
      "If you forget your password and are denied access, the easiest solution is to re-install Tallamor into a "
      "different Destination Folder. ie. C:\\Program Files (x86)\\Tallamor New"));
  if (options_password_set()) {
    entry_stage_ = 0;
    set_prompt(QStringLiteral("Please Enter Password (Hit enter when done)"), kPrompt);
  } else {
    // There is nothing to check, so gate_result() is not looked at on this path.
    entry_stage_ = 1;
    set_prompt(QStringLiteral("Please Enter New Password (Hit enter when done)"), kPrompt);
  }
}

void password_form::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Text1->setFocus();
}

bool password_form::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) show_normal_pointer();
  return QDialog::event(e);
}

void password_form::set_prompt(const QString& text, const QColor& colour) {
  Label1->setText(text);
  set_text_colour(Label1, colour);
}

// Works from any stage. A new password waiting for its repetition has not been stored, so the
// previous one stays in force.
void password_form::cancel() {
  gate_result() = false;
  done(QDialog::Rejected);
}

void password_form::enter_pressed() {
  // Upper-casing here lets stage 2 compare the two entries directly: "Abc" and then "aBC" are both
  // "ABC".
  const QString entry = normalised_password(Text1->text());
  const QString& paragraph = run_time().paragraph_break;
  switch (entry_stage_) {
    case 0:
      if (!options_password_matches(entry)) {
        show_error(QStringLiteral("INVALID PASSWORD!"));
        // There is one try for each opening of the window: a wrong entry closes it.
        gate_result() = false;
        done(QDialog::Rejected);
      } else if (gate_result()) {
        // gate_result() is still true here, which tells the caller that the password was right.
        done(QDialog::Accepted);
      } else {
        // Set Password: the current password is right, a new one follows.
        set_prompt(QStringLiteral("Please New Enter Password (Hit enter when done)"), kNewPrompt);
        Label3->show();
        // The same box takes the next entry, so the current password must not be left in it.
        Text1->clear();
        entry_stage_ = 1;
      }
      break;
    case 1:
      // An empty entry means removal only at this stage; at stage 0 it is checked like any other
      // and fails.
      if (entry.isEmpty()) {
        show_refusal(QStringLiteral("Password Removed") + paragraph + QStringLiteral("No Password In Effect!"));
        remove_options_password();
        done(QDialog::Accepted);
      } else {
        set_prompt(QStringLiteral("Please Re-Enter Password For Verification  (Hit enter when done)"), kRepeatPrompt);
        Label3->hide();
        // Held only in this form until it has been repeated; options_password() still gives the
        // old codes.
        new_password_ = entry;
        Text1->clear();
        entry_stage_ = 2;
      }
      break;
    default:
      if (entry == new_password_) {
        // Derives the digest with a fresh salt, which takes a noticeable moment, so the message
        // appears once the new password is in force.
        set_options_password(entry);
        show_refusal(QStringLiteral("Password Verified") + paragraph + QStringLiteral("New Password Enabled!"));
      } else {
        show_error(QStringLiteral("Password Not Verified") + paragraph +
                   QStringLiteral("Previous Password Settings Still In Effect!"));
      }
      // Reached after a failed repetition too, so Accepted does not tell the caller that the
      // password has changed.
      done(QDialog::Accepted);
      break;
  }
}

}  // namespace tallamor
