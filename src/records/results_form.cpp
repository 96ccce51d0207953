/*
 * Shows a finished card in a maximised dialog and lets the player print it or leave. Until
 * first_display sets card_shown_, painting and resizing do nothing of their own; from then on the
 * card is laid out into texts_, which paintEvent draws. Buttons and text are scaled from the 9600
 * by 7200 card to the window, so a resize repeats both steps. report_printed_ ties the two buttons
 * together: once set, Print asks before another copy and Exit no longer asks.
 */
#include "records/results_form.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QToolButton>

#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/messages.h"
#include "core/printer_setup.h"
#include "core/prompt.h"
#include "core/twips.h"
#include "records/records_music.h"

namespace tallamor {

namespace {

QToolButton* make_card_button(const QString& caption, const QString& picture, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  // A missing picture leaves the button with its caption only.
  const QString path = program_folder_file(picture);
  if (QFileInfo::exists(path)) button->setIcon(QIcon(path));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  button->setFont(font);
  button->setFocusPolicy(Qt::StrongFocus);
  // Stays hidden until first_display has placed it, since its position depends on the window's
  // size.
  button->hide();
  return button;
}

}  // namespace

results_form::results_form(ReportCard card, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Command3D1(make_card_button(QStringLiteral("&Print"), QStringLiteral("print.svg"), this)),
      Command3D2(make_card_button(QStringLiteral("&Exit"), QStringLiteral("exit2.svg"), this)),
      card_(std::move(card)) {
  setObjectName(QStringLiteral("results_form"));
  Command3D1->setObjectName(QStringLiteral("Command3D1"));
  Command3D2->setObjectName(QStringLiteral("Command3D2"));
  setWindowTitle(kTitle + QStringLiteral(" -  Report Card "));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  setAutoFillBackground(true);
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setItalic(true);
  // This font is also the one lay_out_card hands to the writer to start from.
  setFont(font);
  setWindowState(Qt::WindowMaximized);

  connect(Command3D1, &QToolButton::clicked, this, &results_form::print_card);
  connect(Command3D2, &QToolButton::clicked, this, &results_form::exit_card);

  play_card_music();
  report_printed_ = false;
}

bool results_form::event(QEvent* e) {
  return first_show_.event(e, [&] { return QDialog::event(e); });
}

void results_form::first_display() {
  // Set first, because card_texts, resizeEvent and paintEvent all hold back while it is false.
  card_shown_ = true;
  place_buttons();
  Command3D1->show();
  Command3D2->show();
  lay_out_card();
  update();
  show_normal_pointer();
}

// In a window of 1920 by 1080 the scales are 0.2 and 0.15, so the buttons are 243 by 150 pixels at
// x 1320 and 1632, with icons of 82. The lower bound of 1 keeps the sizes positive in a tiny
// window.
void results_form::place_buttons() {
  const double sx = width() / kCardWidth;
  const double sy = height() / kCardHeight;
  auto px = [](double v) { return static_cast<int>(std::lround(v)); };
  const int w = std::max(1, px(1215 * sx));
  const int h = std::max(1, px(1000 * sy));
  Command3D1->setGeometry(px(6600 * sx), px(120 * sy), w, h);
  Command3D2->setGeometry(px(8160 * sx), px(120 * sy), w, h);
  const int side = std::max(1, std::min(w, h) * 11 / 20);
  Command3D1->setIconSize(QSize(side, side));
  Command3D2->setIconSize(QSize(side, side));
}

void results_form::lay_out_card() {
  const double sx = width() / kCardWidth;
  const double sy = height() / kCardHeight;
  CardWriter writer(this, sx, sy, font());
  // The title's size follows the outer frame width, while the scales above come from the inner
  // size.
  write_screen_card(writer, card_, to_twips(frameGeometry().width(), this));
  texts_ = writer.texts();
  laid_out_for_ = size();
}

// Lays the card out again when the window's size differs from that of the last layout. Before the
// first display the list is empty.
const std::vector<CardText>& results_form::card_texts() {
  if (card_shown_ && laid_out_for_ != size()) lay_out_card();
  return texts_;
}

void results_form::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (!card_shown_) return;
  place_buttons();
  lay_out_card();
}

void results_form::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  if (!card_shown_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  paint_card_texts(painter, card_texts(), width() / kCardWidth, height() / kCardHeight);
}

void results_form::keyPressEvent(QKeyEvent* e) {
  // Escape is the Exit button, question and all; the close box leaves at once.
  if (e->key() == Qt::Key_Escape) {
    exit_card();
    // Returning here keeps QDialog from handling Escape itself, which would close the window
    // without the question.
    return;
  }
  QDialog::keyPressEvent(e);
}

void results_form::print_card() {
  if (report_printed_ &&
      !ask_question(QStringLiteral("You have already printed a report card. Do you want to print another?")))
    return;
  // Stopping here or at the question above leaves report_printed_ as it was.
  if (!prepare_printout(this, QStringLiteral("Report Card.pdf"))) return;
  show_busy_pointer();
  show_prompt(QStringLiteral("Printing..."), true, false, true, 0, 0, this);
  // Set before the outcome is known, so a failed attempt counts too: the next Print asks first and
  // Exit does not.
  report_printed_ = true;
  const bool printed = print_report_card(current_printer(), card_);
  // Runs after success and failure alike, and before the error message.
  finish_printout();
  show_normal_pointer();
  if (!printed) show_error(QStringLiteral("Unable to print to current printer!"));
}

void results_form::exit_card() {
  if (!report_printed_ && !ask_question(QStringLiteral("Do you want to exit before printing a report card?"), true))
    return;
  // Ends the exec() in show_report_card.
  accept();
}

void show_report_card(const ReportCard& card, QWidget* parent) {
  results_form window(card, parent);
  // Blocks until the window closes, so the form can live on the stack.
  window.exec();
}

}  // namespace tallamor
