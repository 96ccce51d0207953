/*
 * Draws the progress lines as a chart of scores from 0 to 100 percent over a range of dates.
 * clear() leaves a title without a period, set_period() gives the dates that make the rest appear,
 * and add_line() adds the lines; each of them asks for a repaint. paintEvent() hands over to
 * draw(), which takes the title and legend off the area first and gives the remainder to the plot.
 * ChartScale then turns dates and percentages into positions, for the grid and the points alike.
 */
#include "records/progress_chart.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/busy_pointer.h"

namespace tallamor {

// Makes sure that from_ lies before to_, which date_ticks() needs to have at least two ticks. A
// missing start becomes today, and a missing or earlier end becomes the start. A single day gets a
// day on either side: 10 May becomes 9 to 11 May.
ChartScale::ChartScale(QDate from, QDate to, const QRectF& plot) : from_(from), to_(to), plot_(plot) {
  if (!from_.isValid()) from_ = QDate::currentDate();
  if (!to_.isValid() || to_ < from_) to_ = from_;
  if (from_ == to_) {
    from_ = from_.addDays(-1);
    to_ = to_.addDays(1);
  }
}

// Every day has a slot of equal width and its point sits in the middle of it, so no point lies on
// the plot's edge. In 9 to 11 May, 10 May is at (1 + 0.5) / 3, half way across.
double ChartScale::x_of(QDate date) const {
  const double days = static_cast<double>(from_.daysTo(to_) + 1);
  return plot_.left() + (static_cast<double>(from_.daysTo(date)) + 0.5) / days * plot_.width();
}

// Painter coordinates grow downwards, so the score is taken off the bottom: with the bottom at 300
// and a height of 200, 75 percent is at 150.
double ChartScale::y_of(double percent) const { return plot_.bottom() - percent / 100.0 * plot_.height(); }

std::vector<QDate> ChartScale::date_ticks() const {
  const qint64 days = from_.daysTo(to_);
  // One tick a day up to seven, then seven spread evenly and rounded to whole days. A span of 30
  // days gives a tick every 5 days; one of 10 days gives days 0, 2, 3, 5, 7, 8 and 10. The step is
  // never under a day, so no date comes twice.
  const int count = static_cast<int>(std::clamp<qint64>(days + 1, 2, 7));
  std::vector<QDate> ticks;
  for (int i = 0; i < count; ++i)
    ticks.push_back(from_.addDays(static_cast<qint64>(std::llround(static_cast<double>(i) * days / (count - 1)))));
  return ticks;
}

namespace {

// Sizes in the chart's own units (pixels on screen; scaled with the painter
// for paper).
constexpr double kTitleFont = 16;
constexpr double kLabelFont = 11;
constexpr double kGap = 6;
constexpr double kSwatch = 12;

QFont chart_font(double pixels, bool bold = false) {
  QFont font(QStringLiteral("Arial"));
  // A size in pixels is in the painter's own units, so text grows with the rest when the painter
  // is scaled; a size in points would depend on the device's resolution.
  font.setPixelSize(static_cast<int>(pixels));
  font.setBold(bold);
  return font;
}

QString tick_text(QDate date) { return QLocale().toString(date, QStringLiteral("dd MMM yyyy")); }

}  // namespace

progress_chart::progress_chart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("progress_chart"));
  setMinimumSize(560, 300);
  // draw() fills the whole area with white, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void progress_chart::clear(const QString& title) {
  title_ = title;
  // An invalid start date is the mark for "no period": draw() then stops after the title and
  // points_drawn() gives 0.
  from_ = QDate();
  to_ = QDate();
  lines_.clear();
  update();
}

void progress_chart::set_period(QDate from, QDate to) {
  from_ = from.isValid() ? from : QDate::currentDate();
  to_ = to.isValid() ? to : from_;
  update();
}

void progress_chart::set_point_period(ChartPeriod period) {
  point_period_ = period;
  update();
}

std::size_t progress_chart::points_drawn() const {
  if (!from_.isValid()) return 0;
  std::size_t points = 0;
  for (const ChartLine& line : lines_) points += line.points.size();
  return points;
}

void progress_chart::add_line(ChartLine line) {
  lines_.push_back(std::move(line));
  update();
}

// The inner block ends the painter before the pointer is changed. The flag is cleared on the first
// paint, so later repaints leave the pointer alone.
void progress_chart::paintEvent(QPaintEvent*) {
  {
    QPainter painter(this);
    draw(painter, rect());
  }
  if (busy_until_painted_) {
    busy_until_painted_ = false;
    show_normal_pointer();
  }
}

// Draws on whatever device the painter has, taking the font metrics from that device. Every way
// out restores the painter, so the caller gets its settings back.
void progress_chart::draw(QPainter& painter, const QRectF& area) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(area);
  painter.fillRect(area, Qt::white);

  const QFont title_font = chart_font(kTitleFont, true);
  const QFont label_font = chart_font(kLabelFont);
  const QFontMetricsF title_metrics(title_font, painter.device());
  const QFontMetricsF label_metrics(label_font, painter.device());
  const double line_height = label_metrics.height();

  // Title.
  QRectF inside = area.adjusted(kGap * 2, kGap, -kGap * 2, -kGap);
  painter.setPen(Qt::black);
  painter.setFont(title_font);
  const QRectF title_box(inside.left(), inside.top(), inside.width(), title_metrics.height() + kGap);
  painter.drawText(title_box, Qt::AlignCenter | Qt::TextSingleLine, title_);
  inside.setTop(title_box.bottom() + kGap);
  if (!from_.isValid()) {
    painter.restore();
    return;
  }

  // Legend rows at the bottom: a swatch and the name of each line.
  painter.setFont(label_font);
  // Fills the legend rows from left to right and starts a new one when the next entry does not
  // fit. With 500 to spare and entries of 200, two go in the first row and the third opens
  // another. An entry too wide for any row still gets one, since an empty row takes whatever
  // comes.
  std::vector<std::vector<int>> rows(1);
  std::vector<double> row_widths(1, 0.0);
  auto entry_width = [&](const ChartLine& line) {
    return kSwatch + kGap + label_metrics.horizontalAdvance(line.name) + kGap * 3;
  };
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
    const double width = entry_width(lines_[i]);
    if (!rows.back().empty() && row_widths.back() + width > inside.width()) {
      rows.emplace_back();
      row_widths.push_back(0.0);
    }
    rows.back().push_back(i);
    row_widths.back() += width;
  }
  const double legend_height = lines_.empty() ? 0.0 : static_cast<double>(rows.size()) * line_height + kGap;
  double legend_y = inside.bottom() - legend_height + kGap;
  for (std::size_t r = 0; r < rows.size() && !lines_.empty(); ++r) {
    double x = inside.left() + (inside.width() - row_widths[r]) / 2;
    for (int i : rows[r]) {
      const ChartLine& line = lines_[i];
      painter.fillRect(QRectF(x, legend_y + (line_height - kSwatch) / 2, kSwatch, kSwatch), line.colour);
      painter.setPen(Qt::black);
      painter.drawText(QRectF(x + kSwatch + kGap, legend_y, inside.width(), line_height),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line.name);
      x += entry_width(line);
    }
    legend_y += line_height;
  }

  // The plot, with room for the axes' labels and titles.
  const double score_label_width = label_metrics.horizontalAdvance(QStringLiteral("100%"));
  // Date labels are centred on their ticks, so the last one can reach past the plot by up to half
  // its width. A sample date gives the room to keep free on the right.
  const double first_date_half = label_metrics.horizontalAdvance(tick_text(QDate(2000, 12, 28))) / 2;
  QRectF plot(inside.left() + line_height + kGap + score_label_width + kGap, inside.top() + line_height / 2,
              0, 0);
  plot.setRight(inside.right() - first_date_half);
  // The 2.5 lines are half a line for the lowest score's label, one for the dates and one for the
  // axis title. One gap lies above that title, the other between it and the legend.
  plot.setBottom(inside.bottom() - legend_height - 2.5 * line_height - 2 * kGap);
  // In an area too small for a plot the title and legend remain, and no scale is made from a
  // rectangle without size.
  if (plot.width() < 10 || plot.height() < 10) {
    painter.restore();
    return;
  }
  const ChartScale scale(from_, to_, plot);

  // Grid, axis labels and titles.
  const QPen grid_pen(QColor(215, 215, 215), 1);
  for (int percent = 0; percent <= 100; percent += 20) {
    const double y = scale.y_of(percent);
    painter.setPen(grid_pen);
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(plot.left() - kGap - score_label_width - kGap, y - line_height / 2,
                            score_label_width + kGap, line_height),
                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("%1%").arg(percent));
  }
  for (QDate date : scale.date_ticks()) {
    const double x = scale.x_of(date);
    painter.setPen(grid_pen);
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    painter.setPen(Qt::black);
    const QString text = tick_text(date);
    const double width = label_metrics.horizontalAdvance(text) + kGap;
    // Below the lowest score's label, which reaches half a line under the plot.
    painter.drawText(QRectF(x - width / 2, plot.bottom() + line_height / 2, width, line_height),
                     Qt::AlignCenter | Qt::TextSingleLine, text);
  }
  painter.setPen(QPen(QColor(120, 120, 120), 1));
  painter.drawRect(plot);
  painter.setPen(Qt::black);
  painter.drawText(QRectF(plot.left(), plot.bottom() + 1.5 * line_height + kGap, plot.width(), line_height),
                   Qt::AlignCenter | Qt::TextSingleLine,
                   QStringLiteral("Date (average score per %1)").arg(chart_period_name(point_period_)));
  painter.save();
  // The origin moves to the middle of the left margin and the turn makes the text read upwards, so
  // the width of the text's rectangle is the height of the plot.
  painter.translate(inside.left() + line_height / 2, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-plot.height() / 2, -line_height / 2, plot.height(), line_height),
                   Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("Score"));
  painter.restore();

  // The lines, each point marked.
  painter.setClipRect(plot.adjusted(-kGap, -kGap, kGap, kGap));
  // Later lines lie over earlier ones, and each line's marks over its own path. A line with one
  // point has a path without length, so its mark is all that shows.
  for (const ChartLine& line : lines_) {
    if (line.points.empty()) continue;
    QPainterPath path;
    for (std::size_t i = 0; i < line.points.size(); ++i) {
      const QPointF at(scale.x_of(line.points[i].date), scale.y_of(line.points[i].percent));
      if (i == 0)
        path.moveTo(at);
      else
        path.lineTo(at);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(line.colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(line.colour);
    for (const ProgressPoint& point : line.points)
      painter.drawEllipse(QPointF(scale.x_of(point.date), scale.y_of(point.percent)), 4, 4);
  }
  painter.restore();
}

}  // namespace tallamor
