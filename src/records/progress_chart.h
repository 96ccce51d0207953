#pragma once
// The Progress window's line chart: a title, scores (0 to 100 %) against
// dates, one line with its points per activity, and a legend below. It draws
// itself with QPainter, on screen and onto paper alike (as vector graphics),
// every line as one path and a mark per point; the points it is given are
// already averaged per day, week or month, so there are few of them.
//
// The scale (where dates and scores go, and which dates the axis names) is a
// plain class, ChartScale, that needs no window.
#include <QColor>
#include <QDate>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

#include "records/progress_log.h"

class QPainter;

namespace tallamor {

struct ChartLine {
  QString name;
  QColor colour;
  std::vector<ProgressPoint> points;  // in the order they are joined
};

// Dates from the start of `from` to the end of `to` across a plot's width,
// scores 0 to 100 up its height. A single day is widened by a day on each
// side, so that its points do not sit on the edges.
class ChartScale {
 public:
  ChartScale(QDate from, QDate to, const QRectF& plot);
  QDate from() const { return from_; }
  QDate to() const { return to_; }
  // A play on `date` is placed at noon of that day.
  double x_of(QDate date) const;
  double y_of(double percent) const;
  // The dates the axis names: evenly spread from `from` to `to`, one a day
  // at most, two to seven of them.
  std::vector<QDate> date_ticks() const;

 private:
  QDate from_;
  QDate to_;
  QRectF plot_;
};

class progress_chart : public QWidget {
  Q_OBJECT
 public:
  explicit progress_chart(QWidget* parent = nullptr);

  // Empties the chart and gives it a title (and nothing else: "No results yet").
  void clear(const QString& title);
  // The dates the chart spans (an invalid one: today). Until it is set, the
  // chart shows its title only.
  void set_period(QDate from, QDate to);
  // What one point stands for, named under the date axis.
  void set_point_period(ChartPeriod period);
  void add_line(ChartLine line);

  const QString& title() const { return title_; }
  const std::vector<ChartLine>& lines() const { return lines_; }
  ChartPeriod point_period() const { return point_period_; }
  // The points marked when the chart is drawn.
  std::size_t points_drawn() const;
  // Keeps the busy pointer up until the chart has painted next.
  void keep_busy_pointer_until_painted() { busy_until_painted_ = true; }
  // Draws the whole chart into `area` (the window's paint and the printout).
  void draw(QPainter& painter, const QRectF& area) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  QDate from_;
  QDate to_;
  std::vector<ChartLine> lines_;
  ChartPeriod point_period_ = ChartPeriod::Day;
  bool busy_until_painted_ = false;
};

}  // namespace tallamor
