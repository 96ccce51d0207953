/*
 * Picks a window class by the session's kind, runs that window modally and gives back the session
 * it held.
 */
#include "activities/activity_windows.h"

#include <QGuiApplication>
#include <QScreen>

#include "activities/join_form.h"
#include "activities/scramble.h"
#include "activities/spell_word_form.h"
#include "activities/word_search.h"

namespace tallamor {

namespace {
template <typename Window>
std::optional<ActivitySession> run_window(ActivitySession session, QWidget* main_window) {
  // The session moves into the window for the length of the play. The window is a local object, so
  // its session has to be fetched before this function returns.
  Window window(std::move(session), main_window);
  // Must come before the next call, which returns only once the window has closed.
  connect_end_of_play(window);
  show_maximised_and_run(window);
  return window.session();
}
}  // namespace

std::optional<ActivitySession> run_activity_window(ActivitySession session, QWidget* main_window) {
  switch (session.kind) {
    // These three kinds share one window class; the session's kind still tells them apart.
    case ActivityKind::Words:
    case ActivityKind::SentenceComplete:
    case ActivityKind::SentenceCorrect:
      return run_window<spell_word_form>(std::move(session), main_window);
    case ActivityKind::JoinLetters: return run_window<join_form>(std::move(session), main_window);
    case ActivityKind::WordSearch: return run_window<word_search>(std::move(session), main_window);
    case ActivityKind::WordScramble: return run_window<scramble>(std::move(session), main_window);
    default:
      return std::nullopt;
  }
}

void show_maximised_and_run(QDialog& window) {
  // The window opens maximised; the geometry of the free screen area is set
  // beforehand too, so that the first layout already sees the final size.
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) window.setGeometry(screen->availableGeometry());
  // Adding the flag with | keeps any other window state already set.
  window.setWindowState(window.windowState() | Qt::WindowMaximized);
  window.exec();
}

}  // namespace tallamor
