/*
 * Loads, opens and checks spelling lists, showing a message when a step fails. The open command
 * passes the password gate and a file dialog, then hands the chosen path to load_spelling_list(),
 * which replaces the shared current_list() only after the file has been read without error.
 */
#include "app/list_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

#include "access/password_gate.h"
#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/file_errors.h"
#include "core/messages.h"
#include "lists/spelling_list.h"
#include "lists/word_set.h"

namespace tallamor {

bool load_spelling_list(const QString& path, QWidget* caption_window) {
  if (const auto problem = list_path_problem(path)) {
    show_error(*problem);
    return false;
  }
  // Reading into a separate list keeps current_list() untouched when the read fails.
  SpellingList loaded;
  ReadResult failure;
  if (load_spelling_list_file(path, loaded, &failure) != 0) {
    show_error(read_error_text(QStringLiteral("Incompatible File Format / Read Error  "), failure, path));
    return false;
  }
  current_list() = loaded;
  if (caption_window) caption_window->setWindowTitle(caption_for_list(path));
  return true;
}

void open_spelling_list(QWidget* main_window) {
  // The password is asked for only when protect_open_list is nonzero.
  if (app_settings().protect_open_list != 0 && !check_password(main_window)) return;
  QFileDialog dialog(main_window, kTitle);
  dialog.setNameFilter(QStringLiteral("Spell (*.spl)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.selectFile(QStringLiteral("*.spl"));
  const QString start = QFileInfo(app_settings().list_path).absolutePath();
  // Starts in the last list's folder if it still exists; otherwise the dialog keeps its default
  // folder.
  if (!app_settings().list_path.isEmpty() && QFileInfo::exists(start)) dialog.setDirectory(start);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
  if (load_spelling_list(path, main_window)) app_settings().list_path = path;
}

bool check_list_ready(ActivityKind kind, WordSet& set) {
  if (const auto refusal = activity_list_problem(set, kind)) {
    // A caller may have set the busy pointer, so it is reset before the message appears.
    show_normal_pointer();
    show_error(*refusal);
    return false;
  }
  // Reached only for an accepted set; a refusal returns before the sentences are split.
  fill_sentence_halves(set);
  return true;
}

}  // namespace tallamor
