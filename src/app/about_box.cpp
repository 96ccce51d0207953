/*
 * Builds a fixed-size modal window from absolute positions, with no layout: each measure is given
 * in twips and converted to pixels for this widget. Small helpers make the bold fonts and the
 * centred labels, and the constructor places icons, text, rule and button from top to bottom. The
 * line break and the system name come from run_time(), so start-up must have filled those in
 * before the box is built.
 */
#include "app/about_box.h"

#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "core/app_settings.h"
#include "core/program_folders.h"
#include "core/picture_box.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "core/window_frame.h"

namespace tallamor {

QString rights_line() {
  // The text ends with a line break so that maker_line(), appended straight after it, starts on
  // its own line.
  return QStringLiteral("Copyright (C) the Tallamor developers. All rights reserved.") + run_time().line_break;
}

QString maker_line() { return QStringLiteral("Made by the Tallamor project for young spellers."); }

namespace {

QFont font_of(const QString& family, double points, bool italic) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(true);
  font.setItalic(italic);
  return font;
}

// Text is aligned to the top and wrapped, so a long line grows downwards inside the height the
// caller sets. The parent owns the label.
QLabel* centred_label(const QString& name, const QString& text, const QFont& font, const QColor& colour,
                      QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setFont(font);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setWordWrap(true);
  set_text_colour(label, colour);
  return label;
}

}  // namespace

helpAbout::helpAbout(QWidget* parent)
    : QDialog(parent, fixed_dialog_flags(false)) {
  setObjectName(QStringLiteral("helpAbout"));
  keep_on_screen(this);
  setModal(true);
  setWindowTitle(QStringLiteral("About ") + kTitle);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  set_background(this, Qt::white);

  // Captures this because the conversion depends on the widget.
  auto px = [this](double twips) { return to_pixels(twips, this); };
  const int W = px(6600);
  const int H = px(5400);
  setFixedSize(W, H);

  // The program icon in the four corners.
  const QString icon = delivered_file(QStringLiteral("tallamor.svg"));
  const int icon_size = px(720);
  // Left and top corners sit 120 twips in; right and bottom ones also subtract the icon's size,
  // since each point is the icon's top left. Across 6600 twips the right-hand icons start at 6600
  // - 120 - 720 = 5760.
  const QPoint corners[4] = {{px(120), px(120)},
                             {W - px(120) - icon_size, px(120)},
                             {px(120), H - px(120) - icon_size},
                             {W - px(120) - icon_size, H - px(120) - icon_size}};
  for (int i = 0; i < 4; ++i) {
    // A bordered image: the picture inside a one-pixel box.
    auto* border = new QFrame(this);
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->setGeometry(QRect(corners[i], QSize(icon_size, icon_size)));
    auto* note_icon = new PictureBox(border);
    note_icon->setObjectName(QStringLiteral("note_icon_%1").arg(i));
    note_icon->set_picture(icon);
    // The picture is a child of the frame, so its rectangle is relative to it. contentsRect()
    // leaves out the border line, which is why the frame's style and geometry are set first.
    note_icon->setGeometry(border->contentsRect());
  }

  const QColor dark_red(128, 0, 0);
  const int text_left = px(960);
  // The same margin on both sides gives 6600 - 2 * 960 = 4680 twips. The icons end at 840, so text
  // stays 120 twips clear of them.
  const int text_width = W - 2 * text_left;
  auto* Label2 = centred_label(QStringLiteral("Label2"), QStringLiteral("Tallamor"),
                               font_of(QStringLiteral("Arial"), 30, true), dark_red, this);
  Label2->setGeometry(text_left, px(240), text_width, px(840));
  const QString& line_break = run_time().line_break;
  Label1 = centred_label(QStringLiteral("Label1"),
                         kTitle + QStringLiteral("2.0 ") + line_break + rights_line() + maker_line(),
                         font_of(QStringLiteral("MS Sans Serif"), 12, false), dark_red, this);
  Label1->setGeometry(text_left, px(1200), text_width, px(1560));
  auto* Label4 = centred_label(QStringLiteral("Label4"), QStringLiteral("32 Bit"),
                               font_of(QStringLiteral("Arial"), 11.25, true), dark_red, this);
  Label4->setGeometry(text_left, px(2880), text_width, px(360));
  auto* Line1 = new QFrame(this);
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Plain);
  Line1->setLineWidth(3);
  Line1->setGeometry(px(240), px(3300), W - px(480), px(60));
  Lbl_Info = centred_label(QStringLiteral("Lbl_Info"), QStringLiteral("Windows ?"),
                           font_of(QStringLiteral("Arial"), 11.25, true), Qt::black, this);
  Lbl_Info->setGeometry(text_left, px(3480), text_width, px(420));
  Command1 = new QPushButton(QStringLiteral("&OK"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  // Centred across the width, from 2640 to 3960 twips. The button reaches down to 4680, below the
  // lower icons' top at 4560, but lies between them.
  Command1->setGeometry((W - px(1320)) / 2, px(4200), px(1320), px(480));
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

  const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  // With no screen at all, an 800 x 600 area is assumed: a box 440 x 360 pixels would then go to
  // (180, 120).
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
  move(area.left() + (area.width() - W) / 2, area.top() + (area.height() - H) / 2);

  // Replaces the "Windows ?" placeholder given when the label was made.
  Lbl_Info->setText(run_time().windows_name);
}

// exec() runs its own event loop, so the caller waits here until the box closes; the box and its
// child widgets are then destroyed on return.
void show_about_box(QWidget* parent) {
  helpAbout box(parent);
  box.exec();
}

}  // namespace tallamor
