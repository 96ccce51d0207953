#pragma once
// The program's one printer. Printer Setup configures it; the report card,
// list printing and the Word Search grid print on it. Where the system has no
// printer at all, a printout goes to a PDF file that the user names.
#include <QString>

class QPrinter;
class QWidget;

namespace tallamor {

QPrinter& current_printer();

// Whether the system offers any printer.
bool system_has_printer();

// Whether Printer Setup chose a PDF file rather than a system printer (the
// file itself may be left to be asked for at each printout).
bool pdf_output_chosen();
void set_pdf_output_chosen(bool chosen);

// Asks for the PDF file to print to ("Print to PDF File", a save dialog
// starting in the program folder, with `suggested_name` filled in when one
// is given). Returns the file chosen, or an empty string when cancelled.
QString ask_pdf_file(QWidget* parent, const QString& suggested_name = {});

// Gets current_printer() ready for one printout. A printer that already has
// an output file name (chosen in Printer Setup, or set beforehand) prints to
// that PDF file; without any system printer, or when Printer Setup chose a
// PDF file without naming it, a save dialog asks for the PDF file, and
// cancelling it returns false; otherwise the printer chosen in
// Printer Setup (or the system's default) is used.
bool prepare_printout(QWidget* parent, const QString& suggested_name);
// Clears the file that prepare_printout asked for, so that the next printout
// asks again; a file chosen beforehand is kept.
void finish_printout();

}  // namespace tallamor
