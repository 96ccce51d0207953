/*
 * Shows one word in a modal window laid out once, in the constructor, from the size of the screen.
 * Every way of closing it by the OK button, an Enter key or a left click ends in accept(). Clicks
 * take two paths: mouseReleaseEvent() handles those on the bare background, and eventFilter()
 * those on the word or the first picture.
 */
#include "activities/hint_form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <cmath>

#include "activities/widget_geometry.h"
#include "activities/activity_frame.h"
#include "core/app_settings.h"
#include "core/picture_box.h"
#include "core/twips.h"

namespace tallamor {

namespace {
}  // namespace

hint_form::hint_form(const QString& word, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      Label1(new QLabel(this)),
      but(new QToolButton(this)),
      Picture1(new QWidget(this)),
      Image1(new PictureBox(Picture1)),
      Image2(new PictureBox(Picture1)) {
  setObjectName(QStringLiteral("hint_form"));
  setModal(true);
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());
  setWindowTitle(kTitle + QStringLiteral(" -  Hint"));

  Label1->setObjectName(QStringLiteral("Label1"));
  QFont font(QStringLiteral("Arial"), 36);
  font.setBold(true);
  Label1->setFont(font);
  Label1->setAlignment(Qt::AlignCenter);
  // The word comes from the list file: shown as it is, never as markup.
  Label1->setTextFormat(Qt::PlainText);
  Label1->setText(word);
  // The label spans the whole window's width, and mouseReleaseEvent() ignores points over a child.
  // Without this filter a click on the word would not close the window.
  Label1->installEventFilter(this);

  but->setObjectName(QStringLiteral("but"));
  but->setText(QStringLiteral("&OK"));
  but->setIcon(QIcon(program_picture(QStringLiteral("arrow.svg"))));
  but->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  connect(but, &QToolButton::clicked, this, &QDialog::accept);

  Picture1->setObjectName(QStringLiteral("Picture1"));
  Image1->setObjectName(QStringLiteral("Image1"));
  Image2->setObjectName(QStringLiteral("Image2"));
  Image1->set_picture(program_picture(QStringLiteral("hint.svg")));
  // The second picture reuses the path the first one ended up with, and is left unset when that
  // path is empty.
  if (!Image1->picture_path().isEmpty()) Image2->set_picture(Image1->picture_path());
  Image1->installEventFilter(this);

  // Geometry from the screen: the whole width, the middle half of the height.
  const QScreen* screen = parent != nullptr && parent->screen() != nullptr ? parent->screen()
                                                                            : QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
  const double width = area.width();
  const double height = area.height() * 0.5;
  // On a 1920 by 1080 screen the window is 1920 by 540 pixels, 270 below the screen's top. The
  // word then starts at 216 and the button at 335, both measured inside the window.
  setGeometry(area.x(), area.y() + rounded(area.height() * 0.25), rounded(width), rounded(height));
  Label1->setGeometry(0, rounded(height * 0.4), rounded(width), Label1->sizeHint().height());

  const double button_width = width * 0.11;
  const double button_height = height * 0.3;
  but->setGeometry(rounded((width - button_width) / 2), rounded(height * 0.62), rounded(button_width),
                   rounded(button_height));
  QFont button_font = but->font();
  button_font.setPointSizeF(std::max(8.0, to_twips(area.width(), this) * 0.0012346));
  but->setFont(button_font);
  const int icon = rounded(std::min(button_width, button_height) * 0.45);
  but->setIconSize(QSize(icon, icon));

  // The two hint pictures side by side, centred above the word.
  const int picture = rounded(height * 0.25);
  // The strip is three pictures wide and the middle third stays empty. With a window height of 540
  // each picture is 135 pixels, the strip 405, and the second picture starts at 270.
  Picture1->setGeometry(rounded((width - 3 * picture) / 2), rounded(height * 0.08), 3 * picture, picture);
  Image1->setGeometry(0, 0, picture, picture);
  Image2->setGeometry(2 * picture, 0, picture, picture);
}

void hint_form::mouseReleaseEvent(QMouseEvent* event) {
  // A click on the window's background closes it.
  if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr) accept();
}

void hint_form::keyPressEvent(QKeyEvent* event) {
  // A child typing answers ends with Enter: either Enter key closes the window.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    accept();
    return;
  }
  // Other keys keep the dialog's usual handling, so Escape still rejects.
  QDialog::keyPressEvent(event);
}

bool hint_form::eventFilter(QObject* watched, QEvent* event) {
  // Returning true consumes the release, so it does not travel on to the window's own mouse
  // handler. Other buttons and other children fall through to the base class.
  if ((watched == Label1 || watched == Image1) && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tallamor
