#include "activities/activity_windows.h"

#include <QGuiApplication>
#include <QScreen>

#include "activities/join_form.h"
#include "activities/spell_word_form.h"

namespace tallamor {

bool run_activity_window(ActivityKind kind, QWidget* main_window) {
  switch (kind) {
    case ActivityKind::Words:
    case ActivityKind::SentenceComplete:
    case ActivityKind::SentenceCorrect: {
      spell_word_form window(kind, main_window);
      show_maximised_and_run(window);
      return true;
    }
    case ActivityKind::JoinLetters: {
      join_form window(main_window);
      show_maximised_and_run(window);
      return true;
    }
    default:
      // Word Scramble and Word Search have windows of their own.
      return false;
  }
}

void show_maximised_and_run(QDialog& window) {
  // The window opens maximised; the geometry of the free screen area is set
  // beforehand too, so that the first layout already sees the final size.
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) window.setGeometry(screen->availableGeometry());
  window.setWindowState(window.windowState() | Qt::WindowMaximized);
  window.exec();
}

}  // namespace tallamor
