#pragma once
// Helpers of the activity window tests: a program folder with the pictures
// and voices, a word set from a small list, an activity window opened the way
// the main window opens it, and a script for the modal windows that come up.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "activities/activity_session.h"
#include "core/activity_kind.h"
#include "lists/spelling_list.h"
#include "test_support.h"

class QTimer;
class QWidget;

namespace tallamor {
class ActivityFrame;
class spell_word_form;
}

namespace tallamor::test {

// A fresh program folder holding the delivered pictures (and, on request,
// the feedback voices and the word recordings), made the program's folder,
// with quiet settings: Sound and Sound Board off, Word View, Youth Mode.
class ActivityFolder : public ProgramFolderFixture {
 public:
  explicit ActivityFolder(bool with_voices = false);
};

// Fills every Hall of Fame table with scores no play can beat.
void fill_hall_of_fame();
// Sound and Sound Board on, and "Speak Words Without Recordings" as given
// (the other extra options as they start).
void use_sound(bool speak_words_without_recordings);

// A list entry whose recording is the word in capitals plus ".WAV".
ListEntry entry(const QString& word, const QString& sentence = QStringLiteral("The * is here."),
                const QString& misspell_1 = QString(), const QString& misspell_2 = QString());
// Builds the tests' word set (play_words) from the rows given, shuffled by
// the seeded program generator, with sentence heads and tails filled.
void use_words(const std::vector<ListEntry>& rows, unsigned seed = 1);
// The word set the activity windows of these tests practise.
WordSet& play_words();
// A play of `kind` on play_words, as the main window builds it: the
// program's settings and generator, the signed-in name.
ActivitySession play_session(ActivityKind kind);

// Shows an activity window maximised, not modally, the way the main window
// shows it, its finished play going to the end-of-activity step; returns once
// it has laid itself out and started (or has given up and closed again).
void show_activity_window(ActivityFrame& window);

// A ModalSteps action for the report card: presses Exit once the card has
// been shown (and has written its log line); false until then.
bool leave_report_card(QWidget* card);

// Adds to `steps` the windows of a whole play after the activity's own, in
// their order: the hint window (OK), then at the end the Hall of Fame name
// entry (`name` typed, OK), the Hall of Fame (OK) and the report card (Exit,
// once shown).
ModalSteps& answer_hint_and_end(ModalSteps& steps, const QString& name);

// An activity window for a play_session of `kind` (Words and the sentence
// activities share spell_word_form), over `main_window`, not yet shown.
template <typename Window>
std::unique_ptr<Window> make_activity_window(ActivityKind kind, QWidget* main_window) {
  return std::make_unique<Window>(play_session(kind), main_window);
}
// The same for a window of one kind (Window::kKind).
template <typename Window>
std::unique_ptr<Window> make_activity_window(QWidget* main_window) {
  return make_activity_window<Window>(Window::kKind, main_window);
}

// Any activity window, made by make_activity_window with the arguments given
// (its main window is usually nullptr) and shown by show_activity_window.
template <typename Window, typename... Args>
std::unique_ptr<Window> open_activity_window(Args&&... args) {
  auto window = make_activity_window<Window>(std::forward<Args>(args)...);
  show_activity_window(*window);
  return window;
}

// A Words or sentence window over no main window, shown maximised; returns
// once its first word is shown.
std::unique_ptr<spell_word_form> open_activity(ActivityKind kind);

// The window of any activity over no main window, shown maximised.
std::unique_ptr<ActivityFrame> open_activity_of_kind(ActivityKind kind);

// Types into the answer box and presses Check.
void answer(spell_word_form& window, const QString& text);
// The word the window asks for now.
QString current_word(const spell_word_form& window);


}  // namespace tallamor::test
