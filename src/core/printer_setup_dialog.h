#pragma once
// Printer Setup: chooses the printer that every printout of the program uses
// (or a PDF file, the only choice where the system has no printer) and its
// page settings, paper size and orientation. OK keeps the choice, Cancel
// leaves the printer as it was; nothing is printed here.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace tallamor {

class printer_setup_dialog : public QDialog {
  Q_OBJECT
 public:
  printer_setup_dialog(QPrinter& printer, QWidget* parent);

  // The entry of the printer list that stands for a PDF file.
  static QString pdf_entry();

  QComboBox* printer_choice() const { return printer_name; }
  QLineEdit* file_box() const { return pdf_file; }
  QComboBox* paper_choice() const { return paper_size; }
  QRadioButton* portrait_button() const { return portrait; }
  QRadioButton* landscape_button() const { return landscape; }
  QPushButton* ok_button() const { return ok; }
  QPushButton* cancel_button() const { return cancel; }

  void accept() override;

 private:
  bool pdf_chosen() const;
  void printer_changed();
  void fill_paper_sizes();
  void browse();

  QPrinter& printer_;
  QComboBox* printer_name;
  QLineEdit* pdf_file;
  QPushButton* browse_button;
  QComboBox* paper_size;
  QRadioButton* portrait;
  QRadioButton* landscape;
  QPushButton* ok;
  QPushButton* cancel;
};

}  // namespace tallamor
