/*
 * Shows message boxes and puts together the texts of file errors. The modal functions share
 * show_box, which makes long words breakable, fixes the text as plain and waits for an answer;
 * show_passing_note prepares a box of its own in the same way but returns at once. The error text
 * functions only join strings, which a caller then hands to one of the boxes.
 */
#include "core/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "core/app_settings.h"
#include "core/file_errors.h"

namespace tallamor {

// An open modal dialog comes first, so that a new box belongs to it and not to a window it blocks.
// The result is null when no window is active, and the box then has no parent.
QWidget* message_parent() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}

namespace {
// The zero-width space: invisible, but a line may wrap at it.
constexpr QChar kBreakPoint(0x200B);

bool is_separator(QChar ch) { return ch == QLatin1Char('/') || ch == QLatin1Char('\\'); }

// Expects a run without white space. One within the limit comes back unchanged; in a longer one,
// "/home/x" would be split as "/", "home/" and "x".
QString breakable_run(QStringView run) {
  if (run.size() <= kUnbrokenRun) return run.toString();
  QString marked;
  qsizetype since_break = 0;
  for (qsizetype i = 0; i < run.size(); ++i) {
    // Tested before the next character is added, so a mark never ends the run.
    if (since_break == kUnbrokenRun) {
      marked += kBreakPoint;
      since_break = 0;
    }
    marked += run[i];
    ++since_break;
    if (is_separator(run[i]) && i + 1 < run.size()) {
      marked += kBreakPoint;
      since_break = 0;
    }
  }
  return marked;
}
}  // namespace

QString breakable_text(const QString& text) {
  QString out;
  out.reserve(text.size());
  qsizetype start = 0;
  // Goes one step past the end to flush the last run: in "a b", index 1 emits "a" and the blank,
  // and index 3 emits "b".
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !text[i].isSpace()) continue;
    out += breakable_run(QStringView(text).mid(start, i - start));
    if (i < text.size()) out += text[i];
    start = i + 1;
  }
  return out;
}

namespace {
int show_box(QMessageBox::Icon icon, const QString& text, const QString& title,
             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preset) {
  QMessageBox box(icon, title, breakable_text(text), buttons, message_parent());
  // Messages name words and paths from files: never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(preset);
  box.setWindowModality(Qt::ApplicationModal);
  return box.exec();
}
}  // namespace

void show_error(const QString& text, const QString& title) {
  show_box(QMessageBox::Critical, text, title, QMessageBox::Ok, QMessageBox::Ok);
}

void show_refusal(const QString& text, const QString& title) {
  show_box(QMessageBox::Warning, text, title, QMessageBox::Ok, QMessageBox::Ok);
}

void show_information(const QString& text, const QString& title) {
  show_box(QMessageBox::Information, text, title, QMessageBox::Ok, QMessageBox::Ok);
}

// Any result other than Yes, such as the box being dismissed, counts as no.
bool ask_question(const QString& text, bool no_by_default, const QString& title) {
  return show_box(QMessageBox::Question, text, title, QMessageBox::Yes | QMessageBox::No,
                  no_by_default ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
}

bool ask_warning_question(const QString& text, const QString& title) {
  return show_box(QMessageBox::Warning, text, title, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

void show_plain_message(const QString& text, const QString& title) {
  show_box(QMessageBox::NoIcon, text, title, QMessageBox::Ok, QMessageBox::Ok);
}

void show_passing_note(const QString& text, const QString& name, const QString& title) {
  // Without a widget application, no window can be made, so the note is dropped.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  QWidget* over = message_parent();
  // Made on the heap because it outlives this call; WA_DeleteOnClose frees it.
  auto* box = new QMessageBox(QMessageBox::Information, title, breakable_text(text), QMessageBox::Ok, over);
  box->setObjectName(name);
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::NonModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  box->adjustSize();
  if (over != nullptr) {
    const QRect area = over->geometry();
    // Top right corner of the parent, 8 pixels in: with a right edge at 899 and a box 300 wide, x
    // is 591.
    box->move(area.right() - box->frameGeometry().width() - 8, area.top() + 8);
  }
  box->show();
}

// No blank is put between the two, so the fixed text must bring its own.
QString file_error_text(const QString& fixed, int number) { return fixed + QString::number(number); }

QString file_error_text(const QString& fixed, int number, const QString& path) {
  return fixed + QString::number(number) + run_time().paragraph_break + path;
}

namespace {
// An empty reason adds no paragraph break either, so the message does not end in blank lines.
QString with_reason(const QString& message, const ReadResult& failure) {
  return failure.reason.isEmpty() ? message : message + run_time().paragraph_break + failure.reason;
}
}  // namespace

QString read_error_text(const QString& fixed, const ReadResult& failure) {
  return with_reason(file_error_text(fixed, failure.error), failure);
}

QString read_error_text(const QString& fixed, const ReadResult& failure, const QString& path) {
  return with_reason(file_error_text(fixed, failure.error, path), failure);
}

}  // namespace tallamor
