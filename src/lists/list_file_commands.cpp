/*
 * Ties the editor's rows to a file: it keeps the path and the changed flag, takes rows in and
 * hands rows and messages back. A new grid is known only by path_ being equal to kNewFileName,
 * which the folder searches test before using the path. save and save_as share write, and only
 * save goes on to update the program's current list.
 */
#include "lists/list_file_commands.h"

#include <QDir>
#include <QFileInfo>

#include "core/app_settings.h"
#include "core/file_errors.h"
#include "core/messages.h"
#include "core/program_folders.h"
#include "lists/list_printout.h"

namespace tallamor {

// current_list and changed are held by reference, so both must outlive this object, and a change
// of the flag made elsewhere is seen here at once.
ListFileCommands::ListFileCommands(Places places, SpellingList& current_list, bool& changed)
    : places_(std::move(places)), current_list_(current_list), changed_(changed), path_(kNewFileName) {}

QString ListFileCommands::caption() const {
  return kTitle + QStringLiteral(" -  ") + QStringLiteral("Editor ") + QStringLiteral(" ") + path_;
}

QString ListFileCommands::closing_question() const {
  return changed_ ? QStringLiteral("File has changed. Do you want to save this file?") : QString();
}

QString ListFileCommands::open_question() const {
  if (is_new()) return QString();
  return QStringLiteral("Opening a file will abandon current list?") + run_time().paragraph_break +
         QStringLiteral("Do you want to continue?");
}

void ListFileCommands::make_new() {
  path_ = kNewFileName;
  changed_ = false;
}

ListFileCommands::Loaded ListFileCommands::load(const QString& path) {
  SpellingList loaded;
  ReadResult failure;
  if (load_spelling_list_file(path, loaded, &failure) != 0)
    return {std::nullopt, read_error_text(QStringLiteral("Incompatible File Format / Read Error  "), failure, path)};
  path_ = path;
  changed_ = false;
  return {loaded, QString()};
}

QString ListFileCommands::write(const QString& path, const SpellingList& rows) {
  changed_ = false;
  const int error = save_spelling_list_file(path, rows);
  if (error != 0) return file_error_text(QStringLiteral("Cannot Save File - Write Error  "), error, path);
  // The path moves only after a successful write, so a Save As that fails leaves the grid with its
  // former file.
  path_ = path;
  return QString();
}

QString ListFileCommands::save(const SpellingList& rows) {
  const QString error = write(path_, rows);
  // With an empty start_path this never matches, and the current list stays as it is. The file is
  // written from the rows as given; the trimming below is for the copy.
  if (error.isEmpty() && same_file_path(path_, places_.start_path)) {
    // The editor works on the current list's file: the next activity uses
    // what was saved.
    for (int r = 0; r < kListRows; ++r) {
      const ListEntry& g = rows.rows[r];
      current_list_.rows[r] = {g.word.trimmed(), g.misspell_1.trimmed(), g.misspell_2.trimmed(),
                               g.sentence.trimmed(), g.pronounce.trimmed()};
    }
  }
  return error;
}

QString ListFileCommands::save_as(const QString& path, const SpellingList& rows) { return write(path, rows); }

ListFileCommands::TextIn ListFileCommands::text_in(const QString& path) {
  changed_ = false;
  const ReadResult file = read_file(path, kTextInBound);
  if (file.error != 0) return {{}, read_error_text(QStringLiteral("File Read Error  "), file, path), {}};
  const TextInResult read = read_text_in(file.bytes);
  return {read.words, QString(), text_in_notice(read, path)};
}

QString ListFileCommands::printout_heading() const {
  // The qualifier is needed: inside the class the plain name means this method, which takes no
  // arguments.
  return tallamor::printout_heading(kTitle + QStringLiteral(" -  ") + path_);
}

QString ListFileCommands::dialog_folder() const {
  // The name of a new grid must not get through: as a relative file name it would resolve to the
  // working folder, which normally exists, and the current list's folder would not be tried.
  for (const QString& file : {is_new() ? QString() : path_, places_.current_list_path}) {
    if (file.isEmpty()) continue;
    const QFileInfo info(QDir::fromNativeSeparators(file));
    if (info.absoluteDir().exists()) return info.absolutePath();
  }
  return places_.program_folder.isEmpty() ? QDir::currentPath() : places_.program_folder;
}

QSet<QString> ListFileCommands::recordings_of_other_lists() const {
  // The sample lists, and the lists beside this one and beside the
  // program's current list, may share recordings with this list.
  QStringList folders = sample_lists_folders();
  const QString own = is_new() ? QString() : path_;
  for (const QString& file : {own, places_.current_list_path}) {
    if (file.isEmpty()) continue;
    const QString folder = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(file)).absolutePath());
    if (!folders.contains(folder)) folders.append(folder);
  }
  return recordings_named_by_lists(folders, own);
}

}  // namespace tallamor
