/*
 * Lays a spelling list out on a paged device and runs the print job around it. print_list prepares
 * the printer, paints through paint_list_printout, and reports a failure only after the job is
 * finished and the pointer restored. ListPage holds the vertical position and breaks pages as
 * lines are added. A false from it means the device refused a page, and it stops the remaining
 * drawing.
 */
#include "lists/list_printout.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <cmath>

#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/messages.h"
#include "core/printer_setup.h"
#include "core/prompt.h"
#include "core/widget_style.h"

namespace tallamor {

namespace {

class ListPage {
 public:
  ListPage(QPagedPaintDevice& device, QPainter& painter, const QString& heading)
      : device_(device), painter_(painter), heading_(heading) {
    // The printable area in device pixels. On one of 1000 by 1000, the margin is 40 and bottom_ is
    // 900.
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    height_ = page.height();
    margin_ = std::floor(0.04 * page.width());
    bottom_ = std::floor(0.9 * page.height());
    // The font is bound to the device, so its metrics are in the same pixels as the page sizes.
    painter_.setFont(QFont(arial(12), &device));
    const QFontMetricsF metrics(painter_.font(), &device);
    line_ = metrics.lineSpacing();
    ascent_ = metrics.ascent();
  }

  bool below_bottom() const { return y_ > bottom_; }

  bool heading() { return line(heading_); }

  bool new_page() {
    if (!device_.newPage()) return false;
    // Reset before the heading is drawn: line() calls new_page() only when y_ is above 0, so the
    // heading cannot start yet another page.
    y_ = 0;
    return heading();
  }

  bool line(const QString& text = QString()) {
    if (y_ > 0 && y_ + line_ > height_ && !new_page()) return false;
    if (!text.isEmpty()) painter_.drawText(QPointF(margin_, y_ + ascent_), text);
    y_ += line_;
    return true;
  }

 private:
  QPagedPaintDevice& device_;
  QPainter& painter_;
  QString heading_;
  double height_ = 0;
  double margin_ = 0;
  double bottom_ = 0;
  double line_ = 0;
  double ascent_ = 0;
  double y_ = 0;
};

}  // namespace

QList<int> printed_rows(const SpellingList& list, int row_limit) {
  QList<int> rows;
  // row_limit is itself included: a limit of 3 looks at rows 0 to 3.
  for (int row = 0; row <= row_limit && row < kListRows; ++row)
    if (!list.rows[row].word.trimmed().isEmpty()) rows.append(row);
  return rows;
}

QString printout_heading(const QString& caption) {
  const QString name = kTitle.trimmed();
  // A caption that does not begin with the program's name is returned unchanged.
  if (!caption.startsWith(name)) return caption;
  return name.toUpper() + caption.mid(name.size());
}

bool paint_list_printout(QPagedPaintDevice& device, const QString& heading, const SpellingList& list,
                         int row_limit) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  ListPage page(device, painter, heading);
  bool ok = page.heading();
  const QList<int> rows = printed_rows(list, row_limit);
  for (qsizetype i = 0; ok && i < rows.size(); ++i) {
    const ListEntry& entry = list.rows[rows[i]];
    // A page ends after the row that passed 90 % of it, unless none follows.
    if (page.below_bottom()) ok = page.new_page();
    ok = ok && page.line() && page.line(entry.word);
    if (ok && !entry.sentence.isEmpty()) ok = page.line(entry.sentence);
  }
  // end() comes first so that the painter is closed even when a page has failed.
  return painter.end() && ok;
}

void print_list(QWidget* parent, const QString& heading, const SpellingList& list) {
  if (!prepare_printout(parent, QStringLiteral("Spelling List.pdf"))) return;
  show_busy_pointer();
  show_prompt(QStringLiteral("Printing..."), true, false, true, 0, 0, parent);
  QPrinter& printer = current_printer();
  const bool painted = paint_list_printout(printer, heading, list, run_time().row_limit);
  const bool printed =
      painted && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
  finish_printout();
  show_normal_pointer();
  if (!printed) show_error(QStringLiteral("Unable to print to current printer!"));
}

void print_spelling_list(QWidget* main_window) {
  if (!ask_question(QStringLiteral("Print Current Spelling List?"))) return;
  print_list(main_window, printout_heading(main_window ? main_window->windowTitle() : kTitle), current_list());
}

}  // namespace tallamor
