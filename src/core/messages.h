#pragma once
// Message boxes in the program's conventions: failures with the critical-stop
// icon and OK, refused options with the exclamation icon, questions with the
// question icon and Yes / No. The default title is "Tallamor ".
#include <QString>

class QWidget;

namespace tallamor {

struct ReadResult;

void show_error(const QString& text, const QString& title = QStringLiteral("Tallamor "));
void show_refusal(const QString& text, const QString& title = QStringLiteral("Tallamor "));
void show_information(const QString& text, const QString& title = QStringLiteral("Tallamor "));
// True for Yes. With no_by_default, No is the preselected button.
bool ask_question(const QString& text, bool no_by_default = false,
                  const QString& title = QStringLiteral("Tallamor "));
// A Yes / No question under the exclamation icon (the second question before
// something is destroyed). True for Yes.
bool ask_warning_question(const QString& text, const QString& title = QStringLiteral("Tallamor "));
// A message with an OK button and no icon.
void show_plain_message(const QString& text, const QString& title = QStringLiteral("Tallamor "));

// A note that does not stop what the user is doing: an information message
// with an OK button that is neither modal nor made the active window (the
// keyboard stays where it was), standing at the top right corner of the
// window it is shown over and closed with it. `name` is its object name.
void show_passing_note(const QString& text, const QString& name,
                       const QString& title = QStringLiteral("Tallamor "));

// A file failure message: the fixed text (which ends in two blanks), the
// error number, and, when a file is named, a paragraph break and its path.
QString file_error_text(const QString& fixed, int number);
QString file_error_text(const QString& fixed, int number, const QString& path);
// A read failure message: file_error_text with the failure's number, then,
// when the failure has plain words (ReadResult::reason), paragraph_break and
// those words.
QString read_error_text(const QString& fixed, const ReadResult& failure);
QString read_error_text(const QString& fixed, const ReadResult& failure, const QString& path);

// The text as a message box shows it: a run of more than kUnbrokenRun
// characters without a blank (a long path or word) gets invisible break
// points (zero-width spaces) after each path separator and at least every
// kUnbrokenRun characters, so that the box wraps it instead of cutting it
// off at the edge of the screen. Other text is returned as it is.
inline constexpr int kUnbrokenRun = 40;
QString breakable_text(const QString& text);

// The window that message boxes are shown over: the active modal window, else
// the active window, else none.
QWidget* message_parent();

}  // namespace tallamor
