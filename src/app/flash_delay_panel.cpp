/*
 * Builds a small framed panel that shows the flash delay and lets two arrow buttons change it. The
 * delay itself lives in the shared app_settings(); the panel keeps no copy and reads the setting
 * again whenever it writes the label. A click changes the setting first, then changed() refreshes
 * the label and emits delay_changed() for listeners.
 */
#include "app/flash_delay_panel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/app_settings.h"
#include "core/option_rules.h"
#include "core/twips.h"
#include "core/widget_style.h"

namespace tallamor {

FlashDelayPanel::FlashDelayPanel(QWidget* parent)
    : QFrame(parent),
      Command1(new QPushButton(QStringLiteral("&OK"), this)),
      Label2(new QLabel(this)),
      spin_up_(new QToolButton(this)),
      spin_down_(new QToolButton(this)) {
  setObjectName(QStringLiteral("flash_word_panel"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  set_background(this, QColor(192, 192, 192));

  Label2->setObjectName(QStringLiteral("Label2"));
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(12);
  font.setBold(true);
  Label2->setFont(font);
  set_text_colour(Label2, QColor(0, 0, 255));
  Label2->setAlignment(Qt::AlignCenter);

  // The spin button: an up and a down arrow stacked.
  spin_up_->setObjectName(QStringLiteral("Spin1_up"));
  spin_up_->setArrowType(Qt::UpArrow);
  spin_down_->setObjectName(QStringLiteral("Spin1_down"));
  spin_down_->setArrowType(Qt::DownArrow);
  // The setting must change before changed() runs, because changed() reads the new delay back from
  // it.
  connect(spin_up_, &QToolButton::clicked, this, [this] {
    raise_flash_delay(app_settings());
    changed();
  });
  connect(spin_down_, &QToolButton::clicked, this, [this] {
    lower_flash_delay(app_settings());
    changed();
  });

  Command1->setObjectName(QStringLiteral("Command1"));
  connect(Command1, &QPushButton::clicked, this, &QWidget::hide);

  // Sizes are in twips, 1440 to the inch. The arrows touch: the upper one ends at 120 + 330 = 450,
  // where the lower one begins.
  auto px = [this](double twips) { return to_pixels(twips, this); };
  resize(px(3600), px(1440));
  Label2->setGeometry(px(120), px(180), px(2520), px(480));
  spin_up_->setGeometry(px(2880), px(120), px(480), px(330));
  spin_down_->setGeometry(px(2880), px(450), px(480), px(330));
  Command1->setGeometry(px(1080), px(840), px(1440), px(420));
  // Without this, the panel would appear together with its parent window.
  hide();
}

void FlashDelayPanel::show_panel() {
  Label2->setText(flash_delay_text(app_settings().flash_delay));
  show();
  // Lifts the panel above sibling widgets that could otherwise cover it.
  raise();
}

void FlashDelayPanel::changed() {
  Label2->setText(flash_delay_text(app_settings().flash_delay));
  // Paints the new text at once instead of waiting for the event loop.
  Label2->repaint();
  emit delay_changed();
}

}  // namespace tallamor
