#pragma once
// The list editor's File commands without a window: which file the grid
// belongs to, whether the grid has changed since it was loaded, made new or
// saved, loading, saving (a Save of the file the editor was opened on also
// updates the program's current list), Text In, and the questions and
// headings that depend on the file. Nothing is shown here: a failure comes
// back as its message, for the window to show.
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "lists/list_editor_rules.h"
#include "lists/spelling_list.h"

namespace tallamor {

class ListFileCommands {
 public:
  // Where the editor's files are.
  struct Places {
    // The list file loaded when the editor opens; empty for a new list.
    QString start_path;
    // The program's current list file (it may be empty).
    QString current_list_path;
    // The program folder; empty for the working folder.
    QString program_folder;
  };

  // `current_list`: the program's current list, which a Save of the start
  // file updates. `changed`: whether the grid has changed, kept here.
  ListFileCommands(Places places, SpellingList& current_list, bool& changed);

  // The grid's file, kNewFileName while it belongs to none.
  const QString& path() const { return path_; }
  bool is_new() const { return path_ == kNewFileName; }
  // The editor's caption, naming the file.
  QString caption() const;

  bool changed() const { return changed_; }
  void mark_changed() { changed_ = true; }
  // The question before the editor closes: whether to save a changed list;
  // empty when nothing has changed.
  QString closing_question() const;
  // The question before Open replaces a list that came from a file; empty
  // for a new list.
  QString open_question() const;

  // New: the grid belongs to no file and has not changed.
  void make_new();

  struct Loaded {
    std::optional<SpellingList> rows;  // none when the file could not be read
    QString error;
  };
  // The rows of the list file at `path`, which becomes the grid's file, the
  // grid not changed. When it cannot be read, the message and nothing else:
  // the file and whether the grid changed stay as they were.
  Loaded load(const QString& path);

  // Save: writes the rows to the grid's file, which must not be new. When
  // that is the file the editor was opened on (by any spelling of its path),
  // the current list takes the rows written, each entry trimmed. Written or
  // not, the grid counts as unchanged afterwards. Returns the failure
  // message; empty when the file was written.
  QString save(const SpellingList& rows);
  // Save As: as Save, to `path`, which becomes the grid's file when written;
  // the current list is never touched.
  QString save_as(const QString& path, const SpellingList& rows);

  struct TextIn {
    QStringList words;  // into the first rows of a new grid
    QString error;      // the read failure, no words
    QString notice;     // what was left out, when something was
  };
  // Text In of a plain word list at `path`, into a grid made new. The grid
  // counts as unchanged.
  TextIn text_in(const QString& path);

  // The heading of the grid's printout.
  QString printout_heading() const;
  // The folder the file dialogs start in: the grid file's, else the current
  // list's, when it exists; else the program folder.
  QString dialog_folder() const;
  // The recordings (names in capitals) that other lists name: the sample
  // lists and the lists in the grid file's folder and the current list's.
  QSet<QString> recordings_of_other_lists() const;

 private:
  QString write(const QString& path, const SpellingList& rows);

  Places places_;
  SpellingList& current_list_;
  bool& changed_;
  QString path_;
};

}  // namespace tallamor
