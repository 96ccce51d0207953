/*
 * Holds the one shared QPrinter and decides for each printout whether it goes to a PDF file or a
 * system printer. prepare_printout comes before printing and finish_printout after it; the
 * asked_file flag links them, so that only a name given in the save dialog is forgotten.
 */
#include "core/printer_setup.h"

#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/app_settings.h"
#include "core/busy_pointer.h"

namespace tallamor {

namespace {
// True while the printer's output file is one that prepare_printout asked for.
bool asked_file = false;
bool pdf_chosen = false;
}  // namespace

bool pdf_output_chosen() { return pdf_chosen; }
void set_pdf_output_chosen(bool chosen) { pdf_chosen = chosen; }

QPrinter& current_printer() {
  // Built at the first call and kept, so settings made in one place hold for later printouts.
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

bool system_has_printer() { return !QPrinterInfo::availablePrinters().isEmpty(); }

QString ask_pdf_file(QWidget* parent, const QString& suggested_name) {
  QFileDialog dialog(parent, QStringLiteral("Print to PDF File"));
  dialog.setObjectName(QStringLiteral("print_to_file_dialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("PDF Files (*.pdf)"));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDirectory(run_time().ProgramFolder.isEmpty() ? QDir::currentPath() : run_time().ProgramFolder);
  if (!suggested_name.isEmpty()) dialog.selectFile(suggested_name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

bool prepare_printout(QWidget* parent, const QString& suggested_name) {
  QPrinter& printer = current_printer();
  // A file name outranks the other choices, even when a system printer exists. A name left over
  // from an earlier printout would therefore be used again without asking.
  if (!printer.outputFileName().isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    return true;
  }
  if (!pdf_chosen && system_has_printer()) {
    printer.setOutputFormat(QPrinter::NativeFormat);
    return true;
  }
  show_normal_pointer();
  const QString file = ask_pdf_file(parent, suggested_name);
  // Cancelling returns before the printer or asked_file is touched, so there is nothing to undo.
  if (file.isEmpty()) return false;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  asked_file = true;
  return true;
}

void finish_printout() {
  if (!asked_file) return;
  asked_file = false;
  current_printer().setOutputFileName(QString());
}

}  // namespace tallamor
