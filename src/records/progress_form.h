#pragma once
// "Tallamor  -  Progress": a child's results over time, read from the data
// log. The adult picks a name (most recent first) and one activity or all;
// a line chart shows the average score per day, week or month, per activity,
// and the words that child misspelled most often are listed below it. Print puts the
// same picture on paper, as vector graphics, under a heading with the
// child's name, the period and the date.
#include <QDialog>
#include <optional>

#include "records/progress_log.h"

class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QTableWidget;

namespace tallamor {

class progress_chart;

// How the blank name (nobody signed in) is offered.
inline const QString kNobodySignedIn = QStringLiteral("(nobody signed in)");

// The most often misspelled words listed in the window.
inline constexpr int kShownMisspelledWords = 500;

class progress_form : public QDialog {
  Q_OBJECT
 public:
  // Reads the data log of the program folder.
  explicit progress_form(QWidget* parent = nullptr);
  ~progress_form() override;

  const ProgressLog& log() const { return log_; }
  progress_chart* chart() const { return chart_; }
  QComboBox* name_box() const { return name_box_; }
  QComboBox* activity_box() const { return activity_box_; }
  QTableWidget* words_table() const { return words_table_; }
  QLabel* status_label() const { return status_label_; }
  QPushButton* print_button() const { return print_button_; }

  // The child chosen (the logged name; empty for nobody signed in) and the
  // activity (none: all).
  QString chosen_name() const;
  std::optional<ActivityKind> chosen_activity() const;

 private:
  void show_progress();
  void print_progress();
  void draw_page(QPainter& painter, const QRect& page);

  ProgressLog log_;
  int read_error_ = 0;
  QDate first_;  // the period shown
  QDate last_;
  QComboBox* name_box_;
  QComboBox* activity_box_;
  progress_chart* chart_;
  QTableWidget* words_table_;
  QLabel* status_label_;
  QPushButton* print_button_;
  QPushButton* close_button_;
};

}  // namespace tallamor
