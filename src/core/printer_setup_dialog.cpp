/*
 * Builds the Printer Setup dialog from the present state of a printer held by reference, and
 * writes the choices back only in accept(), so the printer must outlive the dialog. The printer
 * list drives the rest: a new entry runs printer_changed, which switches the file controls and
 * refills the paper sizes. The PDF file is one more entry in that list, recognised by its text.
 */
#include "core/printer_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/printer_setup.h"
#include "core/window_frame.h"

namespace tallamor {

namespace {

// Paper sizes offered for a PDF file (a printer offers its own).
const QPageSize::PageSizeId kPdfSizes[] = {QPageSize::A4,     QPageSize::Letter, QPageSize::Legal,
                                           QPageSize::A5,     QPageSize::A3,     QPageSize::B5,
                                           QPageSize::Executive};

}  // namespace

QString printer_setup_dialog::pdf_entry() { return QStringLiteral("PDF File"); }

printer_setup_dialog::printer_setup_dialog(QPrinter& printer, QWidget* parent)
    : QDialog(parent, fixed_dialog_flags(true)),
      printer_(printer),
      printer_name(new QComboBox(this)),
      pdf_file(new QLineEdit(this)),
      browse_button(new QPushButton(QStringLiteral("&Browse..."), this)),
      paper_size(new QComboBox(this)),
      portrait(new QRadioButton(QStringLiteral("P&ortrait"), this)),
      landscape(new QRadioButton(QStringLiteral("&Landscape"), this)),
      ok(nullptr),
      cancel(nullptr) {
  setObjectName(QStringLiteral("printer_setup_dialog"));
  keep_on_screen(this);
  setWindowTitle(QStringLiteral("Printer Setup"));

  printer_name->setObjectName(QStringLiteral("printer_name"));
  const QStringList printers = QPrinterInfo::availablePrinterNames();
  printer_name->addItems(printers);
  // Added after the system printers, so the list has an entry even when there are none.
  printer_name->addItem(pdf_entry());
  pdf_file->setObjectName(QStringLiteral("pdf_file"));
  pdf_file->setPlaceholderText(QStringLiteral("asked for at each printout"));
  pdf_file->setText(printer.outputFileName());
  browse_button->setObjectName(QStringLiteral("browse_button"));
  paper_size->setObjectName(QStringLiteral("paper_size"));
  portrait->setObjectName(QStringLiteral("portrait"));
  landscape->setObjectName(QStringLiteral("landscape"));

  // The printer in use: a PDF file when one was chosen (or there is no
  // printer), else the printer chosen before, else the system's default.
  QString current = pdf_entry();
  // The PDF entry stays selected unless no file is named, PDF was not chosen and the system has a
  // printer.
  if (printer.outputFileName().isEmpty() && !pdf_output_chosen() && !printers.isEmpty()) {
    current = printer.printerName();
    // The printer chosen before may be gone, and the system may name no default; the first printer
    // in the list is the last resort, so findText below finds a match.
    if (!printers.contains(current)) current = QPrinterInfo::defaultPrinterName();
    if (!printers.contains(current)) current = printers.constFirst();
  }
  printer_name->setCurrentIndex(printer_name->findText(current));

  auto* printer_group = new QGroupBox(QStringLiteral("Printer"), this);
  auto* printer_form = new QFormLayout(printer_group);
  auto* name_label = new QLabel(QStringLiteral("&Name:"), printer_group);
  name_label->setBuddy(printer_name);
  printer_form->addRow(name_label, printer_name);
  auto* file_row = new QHBoxLayout;
  file_row->addWidget(pdf_file, 1);
  file_row->addWidget(browse_button);
  auto* file_label = new QLabel(QStringLiteral("&File:"), printer_group);
  file_label->setBuddy(pdf_file);
  printer_form->addRow(file_label, file_row);

  auto* paper_group = new QGroupBox(QStringLiteral("Paper"), this);
  auto* paper_form = new QFormLayout(paper_group);
  auto* size_label = new QLabel(QStringLiteral("&Size:"), paper_group);
  size_label->setBuddy(paper_size);
  paper_form->addRow(size_label, paper_size);
  auto* orientation_row = new QHBoxLayout;
  orientation_row->addWidget(portrait);
  orientation_row->addWidget(landscape);
  orientation_row->addStretch(1);
  paper_form->addRow(QStringLiteral("Orientation:"), orientation_row);
  if (printer.pageLayout().orientation() == QPageLayout::Landscape) {
    landscape->setChecked(true);
  } else {
    portrait->setChecked(true);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // The button box creates and owns these two buttons; until here both pointers are null.
  ok = buttons->button(QDialogButtonBox::Ok);
  cancel = buttons->button(QDialogButtonBox::Cancel);
  ok->setText(QStringLiteral("OK"));
  cancel->setText(QStringLiteral("Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &printer_setup_dialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &printer_setup_dialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(printer_group);
  layout->addWidget(paper_group);
  layout->addWidget(buttons);
  // Ties the dialog to the size its layout asks for, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Connected only after the list is filled and its entry selected, since both steps change the
  // index. The direct call below then sets up the file controls and paper sizes once.
  connect(printer_name, &QComboBox::currentIndexChanged, this, &printer_setup_dialog::printer_changed);
  connect(browse_button, &QPushButton::clicked, this, &printer_setup_dialog::browse);
  printer_changed();
  const int current_size = paper_size->findData(static_cast<int>(printer.pageLayout().pageSize().id()));
  // When the list lacks the printer's size, the index is -1 and the entry that fill_paper_sizes
  // selected stays.
  if (current_size >= 0) paper_size->setCurrentIndex(current_size);
}

bool printer_setup_dialog::pdf_chosen() const { return printer_name->currentText() == pdf_entry(); }

void printer_setup_dialog::printer_changed() {
  const bool pdf = pdf_chosen();
  // Text in the file box is only greyed out for a system printer, so it is still there when the
  // user goes back to the PDF entry.
  pdf_file->setEnabled(pdf);
  browse_button->setEnabled(pdf);
  fill_paper_sizes();
}

void printer_setup_dialog::fill_paper_sizes() {
  // Read before clear() drops the selection, so that a chosen size can survive a change of
  // printer. With A5 selected, a printer that offers A5 keeps it; otherwise the size set in
  // printer_ is tried, then the first entry.
  const QVariant before = paper_size->currentData();
  paper_size->clear();
  QList<QPageSize> sizes;
  if (!pdf_chosen()) sizes = QPrinterInfo::printerInfo(printer_name->currentText()).supportedPageSizes();
  // True for the PDF entry, which asks no printer, and also for a printer that reports no sizes;
  // both get the fixed list.
  if (sizes.isEmpty()) {
    for (QPageSize::PageSizeId id : kPdfSizes) sizes.append(QPageSize(id));
  }
  // The id travels as item data, because accept() and the searches go by id and not by the name
  // shown.
  for (const QPageSize& size : sizes) paper_size->addItem(size.name(), static_cast<int>(size.id()));
  int index = before.isValid() ? paper_size->findData(before) : -1;
  if (index < 0) index = paper_size->findData(static_cast<int>(printer_.pageLayout().pageSize().id()));
  // Turns the -1 of a failed search into 0, the first entry.
  paper_size->setCurrentIndex(std::max(0, index));
}

void printer_setup_dialog::browse() {
  const QString file = ask_pdf_file(this);
  // A cancelled save dialog returns an empty string, and the name already in the box is kept.
  if (!file.isEmpty()) pdf_file->setText(file);
}

void printer_setup_dialog::accept() {
  if (pdf_chosen()) {
    // Without a file name the printouts ask for one, each in its turn.
    printer_.setOutputFormat(QPrinter::PdfFormat);
    // Trimming makes a name of blanks count as empty, which means asking at each printout.
    printer_.setOutputFileName(pdf_file->text().trimmed());
    // Needed besides the file name: with that left empty, prepare_printout would otherwise take a
    // system printer where one exists.
    set_pdf_output_chosen(true);
  } else {
    // A file name left in the printer would make prepare_printout write to that file in spite of
    // the printer chosen here.
    printer_.setOutputFileName(QString());
    printer_.setOutputFormat(QPrinter::NativeFormat);
    printer_.setPrinterName(printer_name->currentText());
    set_pdf_output_chosen(false);
  }
  const QVariant size = paper_size->currentData();
  // Page size and orientation follow the output format and printer name, so they are applied to
  // the output just chosen.
  if (size.isValid()) printer_.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(size.toInt())));
  printer_.setPageOrientation(landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
  // Closes the dialog as accepted once the printer holds all the choices.
  QDialog::accept();
}

}  // namespace tallamor
