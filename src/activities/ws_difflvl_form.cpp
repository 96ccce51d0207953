/*
 * Builds a modal window of six radio buttons that write straight into the caller's level variable,
 * so the choice stands however the window is closed. OK switches to the busy pointer as it
 * accepts, and the event handler restores the normal one when this window is next activated. The
 * constructor does all the layout and ends by centring the finished window.
 */
#include "activities/ws_difflvl_form.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/palette16.h"
#include "core/widget_style.h"

namespace tallamor {

namespace {
const std::array<const char*, 6> kLevelCaptions = {"1. Easiest", "2. Easy",   "3. Medium",
                                                   "4. Hard",    "5. Harder", "6. Hardest"};
}  // namespace

// The click handlers keep a reference to search_level, so the caller's variable must outlive the
// dialog.
ws_difflvl_form::ws_difflvl_form(std::int16_t& search_level, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Command3D2(new QPushButton(QStringLiteral("&OK"), this)) {
  setObjectName(QStringLiteral("ws_difflvl_form"));
  setModal(true);
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());
  setWindowTitle(QStringLiteral("Word Search Difficulty Level"));
  set_background(this, palette16(7));
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(9.75);
  font.setBold(true);
  setFont(font);

  auto* frame = new QGroupBox(QStringLiteral("Select Difficulty"), this);
  frame->setObjectName(QStringLiteral("Frame3D1"));
  auto* options = new QVBoxLayout(frame);
  const int level = search_level;
  for (int i = 0; i < 6; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(kLevelCaptions[static_cast<std::size_t>(i)]), frame);
    option->setObjectName(QStringLiteral("Option3D1_%1").arg(i));
    // Levels count from 1 and buttons from 0: level 3 checks button 2, "3. Medium". A level
    // outside 1..6 checks none. Checking from code emits no clicked signal, so opening the dialog
    // never changes the level.
    option->setChecked(i == level - 1);
    // A click sets the level at once; there is no cancel.
    connect(option, &QRadioButton::clicked, this, [i, &search_level] { search_level = static_cast<std::int16_t>(i + 1); });
    options->addWidget(option);
    Option3D1[static_cast<std::size_t>(i)] = option;
  }
  Command3D2->setObjectName(QStringLiteral("Command3D2"));
  Command3D2->setDefault(true);
  connect(Command3D2, &QPushButton::clicked, this, [this] {
    show_busy_pointer();
    accept();
  });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(Command3D2, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Centred on the screen.
  adjustSize();
  // The size must be settled before this point, because the centring below reads width() and
  // height().
  const QScreen* screen = parent != nullptr && parent->screen() != nullptr ? parent->screen()
                                                                            : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->geometry();
    // The screen's own origin is added, so a second screen starting at x = 1920 gets the window
    // too.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

bool ws_difflvl_form::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) show_normal_pointer();
  return QDialog::event(e);
}

}  // namespace tallamor
