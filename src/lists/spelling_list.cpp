#include "lists/spelling_list.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

#include "access/password_gate.h"
#include "core/app_settings.h"
#include "core/file_errors.h"
#include "core/item_file.h"
#include "core/messages.h"

namespace tallamor {

SpellingList& current_list() {
  static SpellingList instance;
  return instance;
}

int read_spelling_list(const QByteArray& bytes, SpellingList& out) {
  SpellingList list;
  ItemReader reader(bytes);
  for (int row = 0; row < kListRows; ++row) {
    ListEntry entry;
    QString* columns[] = {&entry.word, &entry.misspell_1, &entry.misspell_2, &entry.sentence, &entry.pronounce};
    for (QString* column : columns) {
      const auto item = reader.text();
      if (!item) {
        // A 25-row file (rows 0 to 24) is a whole list.
        if (row == 25) {
          out = list;
          return 0;
        }
        return kInputPastEnd;
      }
      *column = *item;
    }
    list.rows[row] = entry;
  }
  out = list;
  return 0;
}

QByteArray write_spelling_list(const SpellingList& list) {
  ItemWriter w;
  for (const ListEntry& e : list.rows) {
    for (const QString* column : {&e.word, &e.misspell_1, &e.misspell_2, &e.sentence, &e.pronounce})
      w.trimmed_text(*column);
    w.end_line();
  }
  return w.bytes();
}

int load_spelling_list_file(const QString& path, SpellingList& out, ReadResult* failure) {
  ReadResult file = read_file(path, kListFileBound);
  if (file.error == 0) file.error = read_spelling_list(file.bytes, out);
  file.bytes.clear();
  if (failure) *failure = file;
  return file.error;
}

int save_spelling_list_file(const QString& path, const SpellingList& list) {
  return write_whole_file(path, write_spelling_list(list));
}

QString caption_for_list(const QString& path) {
  return path.isEmpty() ? kTitle : kTitle + QStringLiteral(" -  ") + path;
}

bool list_path_can_be_current(const QString& path) {
  if (!path.contains(QLatin1Char('"'))) return true;
  show_error(QStringLiteral("This list cannot be opened: its name or folder contains a double quote (\"), which "
                            "Tallamor cannot remember. Rename the file or folder without it and open the list "
                            "again.") +
             run_time().paragraph_break + path);
  return false;
}

bool load_spelling_list(const QString& path, QWidget* caption_window) {
  if (!list_path_can_be_current(path)) return false;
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
  if (app_settings().protect_open_list != 0 && !check_password(main_window)) return;
  QFileDialog dialog(main_window, kTitle);
  dialog.setNameFilter(QStringLiteral("Spell (*.spl)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.selectFile(QStringLiteral("*.spl"));
  const QString start = QFileInfo(app_settings().list_path).absolutePath();
  if (!app_settings().list_path.isEmpty() && QFileInfo::exists(start)) dialog.setDirectory(start);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
  if (load_spelling_list(path, main_window)) app_settings().list_path = path;
}

}  // namespace tallamor
