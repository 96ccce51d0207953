/*
 * Builds a splash window that sizes itself once, in its constructor, around a picture or the space
 * reserved for one. The constructor tries to load the picture into Image1 and centres it;
 * paintEvent later asks Image1 whether it holds one and otherwise draws a title.
 */
#include "app/titlepage.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "core/picture_box.h"
#include "core/widget_style.h"

namespace tallamor {

titlepage::titlepage(const QString& picture_path, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Image1(new PictureBox(this)) {
  setObjectName(QStringLiteral("titlepage"));
  // Closing only hides the window; the object lives until its owner or parent deletes it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  set_background(this, QColor(0, 0, 255));

  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect avail = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  // The picture takes about half the screen width, keeping its proportions.
  QSize picture(avail.width() / 2, avail.width() * 3 / 10);
  if (Image1->set_picture(picture_path)) {
    const QSize natural = Image1->picture_size();
    if (!natural.isEmpty()) picture = natural.scaled(picture, Qt::KeepAspectRatio);
  }
  // Adds the margin: on a 1024 wide screen without a picture, 512 x 307 makes a window of 573 x
  // 368.
  resize(static_cast<int>(picture.width() * 1.12), static_cast<int>(picture.height() * 1.2));
  // Only a third of the spare height goes above, so the window sits higher than the middle.
  move(avail.x() + (avail.width() - width()) / 2, avail.y() + (avail.height() - height()) / 3);
  Image1->setGeometry((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture.width(),
                      picture.height());
}

void titlepage::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (Image1->has_picture()) return;
  QPainter painter(this);
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setItalic(true);
  font.setPixelSize(height() / 4);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Tallamor"));
}

}  // namespace tallamor
