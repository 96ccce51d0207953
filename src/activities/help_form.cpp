/*
 * Builds a modal window whose three buttons stay hidden until it is first shown or activated, when
 * form_setup() sizes them from the screen. Each button's click ends the dialog: the first through
 * hint(), the second after the activity has replayed its word, the third by rejecting. The
 * activity must outlive the window, which keeps a plain pointer to it.
 */
#include "activities/help_form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <cmath>

#include "activities/widget_geometry.h"
#include "activities/activity_frame.h"
#include "activities/hint_form.h"
#include "core/twips.h"
#include "lists/word_set.h"
#include "records/activity_tally.h"

namespace tallamor {

namespace {

QRect screen_area(const QWidget* widget) {
  const QScreen* screen = widget != nullptr && widget->screen() != nullptr ? widget->screen()
                                                                            : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

help_form::help_form(ActivityFrame* activity, bool first_try)
    : QDialog(activity, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint),
      activity_(activity),
      first_try_(first_try) {
  setObjectName(QStringLiteral("help_form"));
  setModal(true);
  setWindowTitle(QStringLiteral("Help"));
  setWindowIcon(QIcon(program_picture(QStringLiteral("question.svg"))));

  const char* const captions[3] = {"&Hint", "&Word", "&Cancel"};
  const char* const pictures[3] = {"hint.svg", "ear.svg", "exit2.svg"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("but_%1").arg(i));
    b->setText(QString::fromLatin1(captions[i]));
    b->setIcon(QIcon(program_picture(QString::fromLatin1(pictures[i]))));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->hide();
    but[i] = b;
  }
  connect(but[0], &QToolButton::clicked, this, &help_form::hint);
  connect(but[1], &QToolButton::clicked, this, [this] {
    activity_->replay_word();
    accept();
  });
  connect(but[2], &QToolButton::clicked, this, &QDialog::reject);

  // On a 1920 by 1080 screen the window is 1083 by 248 pixels and starts at 418, 416 from the
  // screen's corner.
  const QRect area = screen_area(activity);
  const int width = rounded(area.width() * 0.5641);
  const int height = rounded(area.height() * 0.23);
  setGeometry(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2, width, height);
}

// The base class handles the event first. Every activation lays the buttons out again, while a
// show event does so only if no layout has been made yet.
bool help_form::event(QEvent* e) {
  const bool result = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && !laid_out_)) form_setup();
  return result;
}

void help_form::form_setup() {
  const QRect area = screen_area(this);
  const double w = width();
  const double h = height();
  const double points = std::max(8.0, to_twips(area.width(), this) * 0.0012346);
  for (int i = 0; i < 3; ++i) {
    QToolButton* b = but[i];
    QFont font = b->font();
    font.setPointSizeF(points);
    b->setFont(font);
    // Button sizes follow the screen but their places follow the window: at 1920 pixels the
    // buttons are 211 wide and start about 325 apart, which leaves gaps of about 114.
    const double bw = area.width() * 0.11;
    const double bh = area.height() * 0.13;
    b->setGeometry(rounded(w * 0.09 + i * w * 0.3), rounded(h * 0.14), rounded(bw), rounded(bh));
    const int icon = rounded(std::min(bw, bh) * 0.45);
    b->setIconSize(QSize(icon, icon));
    b->show();
  }
  laid_out_ = true;
}

void help_form::hint() {
  const int w = activity_->current_word();
  {
    // The inner block destroys the hint window before the hint is reported. Without a current word
    // (w below 0) the window opens empty and nothing is reported.
    hint_form window(w >= 0 ? activity_->words().entries[w].word : QString(), this);
    window.exec();
  }
  if (first_try_ && w >= 0) emit activity_->hint_taken(w, true);
  accept();
}

}  // namespace tallamor
