#pragma once
// The report card: the words spelled right at the first try and those
// misspelled, the score (or the Word Search counts) and the child's name,
// with Print and Exit, for the card it is given.
#include <QDialog>
#include <vector>

#include "core/first_show.h"
#include "records/card_writer.h"
#include "records/report_card.h"

class QToolButton;

namespace tallamor {

class results_form : public QDialog {
  Q_OBJECT
 public:
  explicit results_form(ReportCard card, QWidget* parent = nullptr);

  // True from the moment a printout has been started.
  bool report_printed() const { return report_printed_; }
  bool card_shown() const { return card_shown_; }
  const ReportCard& card() const { return card_; }
  // What the card shows, in its own coordinates (0..9600 by 0..7200).
  const std::vector<CardText>& card_texts();

  QToolButton* print_button() const { return Command3D1; }
  QToolButton* exit_button() const { return Command3D2; }

  // Print: asks first when a card has been printed already.
  void print_card();
  // Exit: asks first when no card has been printed.
  void exit_card();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void first_display();
  void place_buttons();
  void lay_out_card();

  // The flags come first and every member is initialised where it is
  // declared: the buttons made in the constructor's initialiser list send
  // events to event() at once.
  FirstShow first_show_{this, [this] { first_display(); }};
  bool report_printed_ = false;
  bool card_shown_ = false;
  QToolButton* Command3D1 = nullptr;
  QToolButton* Command3D2 = nullptr;
  ReportCard card_;
  std::vector<CardText> texts_;
  QSize laid_out_for_;
};

// Shows `card` modally over `parent`.
void show_report_card(const ReportCard& card, QWidget* parent);

}  // namespace tallamor
