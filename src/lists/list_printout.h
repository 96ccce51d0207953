#pragma once
// The printout of a spelling list, shared by the list editor's Print and the
// main window's Print Spelling List: a heading, then for each row in use (the
// rows the activities practise) an empty line, its word and, when it has one,
// its sentence, in Arial 12 at a left
// margin of 4 % of the page width. A line that would not fit starts a new
// page, and so does the next row once a row has ended below 90 % of the
// printable height; every page starts with the heading.
#include <QList>
#include <QString>

#include "lists/spelling_list.h"

class QPagedPaintDevice;
class QWidget;

namespace tallamor {

// The rows that print, in list order: those the activities practise, rows 0
// to row_limit whose word is not blank. Empty rows between them are skipped.
QList<int> printed_rows(const SpellingList& list, int row_limit);

// The heading of a printout for a window caption: the program's name in
// capitals, the rest (the list's path) as it is.
QString printout_heading(const QString& caption);

// Draws the printout of the printed_rows on the device. False when the
// device could not be painted on or refused a new page.
bool paint_list_printout(QPagedPaintDevice& device, const QString& heading, const SpellingList& list,
                         int row_limit);

// Prints on the program's printer (or the PDF file the user names where the
// system has no printer; cancelling that dialog is silent), with the
// "Printing..." notice; any failure shows "Unable to print to current
// printer!". The rows are those up to the program's row_limit.
void print_list(QWidget* parent, const QString& heading, const SpellingList& list);

// File > Print Spelling List: asks first, then prints the current list under
// the main window's caption.
void print_spelling_list(QWidget* main_window);

}  // namespace tallamor
