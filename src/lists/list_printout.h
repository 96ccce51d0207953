#pragma once
// The printout of a spelling list, shared by the list editor's Print and the
// main window's Print Spelling List: a heading, then for each row an empty
// line, its word and, when it has one, its sentence, in Arial 12 at a left
// margin of 4 % of the page width. A line that would not fit starts a new
// page, and so does the next row once a row has ended below 90 % of the
// printable height; every page starts with the heading.
#include <QString>

#include "lists/spelling_list.h"

class QPagedPaintDevice;
class QWidget;

namespace tallamor {

// Draws the printout on the device. With stop_at_empty_word the rows end
// before the first row whose word is empty; otherwise all 32 rows print.
// False when the device could not be painted on or refused a new page.
bool paint_list_printout(QPagedPaintDevice& device, const QString& heading, const SpellingList& list,
                         bool stop_at_empty_word);

// Prints on the program's printer (or the PDF file the user names where the
// system has no printer; cancelling that dialog is silent), with the
// "Printing..." notice; any failure shows "Unable to print to current
// printer!".
void print_list(QWidget* parent, const QString& heading, const SpellingList& list, bool stop_at_empty_word);

// File > Print Spelling List: asks first, then prints the current list under
// the main window's caption in capitals, up to its first empty word.
void print_spelling_list(QWidget* main_window);

}  // namespace tallamor
