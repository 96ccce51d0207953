#pragma once
// The program's commands on the current list, with their messages: loading a
// list file as the current list, File > Open Spelling List behind its
// password gate, and the readiness check before an activity starts. The
// rules they apply live in src/lists, which returns what to show.
#include <QString>

#include "core/activity_kind.h"

class QWidget;

namespace tallamor {

struct WordSet;

// Loads a list file into the current list and sets the caption of
// `caption_window`. On failure shows the message and leaves the current
// list, list_path and the caption as they were; so does a path that cannot
// be current (list_path_problem). Returns true on success.
bool load_spelling_list(const QString& path, QWidget* caption_window);

// File > Open Spelling List: the password gate when Open Spelling Lists is
// protected, the file dialog, then the load. list_path follows a successful
// load only.
void open_spelling_list(QWidget* main_window);

// Whether `words` can serve an activity of `kind`: when they cannot, shows
// the refusal (with the normal pointer) and returns false; when they can,
// splits their sentences at the blank-word marker and returns true.
bool check_list_ready(ActivityKind kind, WordSet& words);

}  // namespace tallamor
