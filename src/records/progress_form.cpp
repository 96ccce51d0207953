/*
 * Reads the data log once, when the dialog is built, then redraws the chart, word table and status
 * line each time the name or activity changes. The two boxes carry the selection as item data: a
 * position in log_.names(), and an activity number or -1 for all. show_progress turns that
 * selection into chart lines and leaves the period in first_ and last_, which draw_page later
 * prints. The printout scales the chart as the widget currently holds it, but asks the log again
 * for words, because a page holds a different number than the table.
 */
#include "records/progress_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/busy_pointer.h"
#include "core/file_errors.h"
#include "core/messages.h"
#include "core/printer_setup.h"
#include "core/widget_style.h"
#include "records/data_log.h"
#include "records/data_log_reader.h"
#include "records/progress_chart.h"

namespace tallamor {

namespace {

// One colour per activity, the same on screen and on paper.
QColor activity_colour(ActivityKind kind) {
  // Indexed by the numeric value of the kind, so the order must follow the enum, and a kind
  // numbered 6 or above would read past the array.
  static const QColor colours[6] = {QColor(0, 90, 200),  QColor(220, 110, 0), QColor(0, 150, 70),
                                    QColor(170, 0, 140), QColor(120, 90, 40), QColor(200, 0, 40)};
  return colours[static_cast<int>(kind)];
}

QString date_text(const QDate& date) { return QLocale().toString(date, QLocale::ShortFormat); }

}  // namespace

progress_form::progress_form(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      name_box_(new QComboBox(this)),
      activity_box_(new QComboBox(this)),
      chart_(new progress_chart(this)),
      words_table_(new QTableWidget(0, 2, this)),
      status_label_(new QLabel(this)),
      print_button_(new QPushButton(QStringLiteral("&Print"), this)),
      close_button_(new QPushButton(QStringLiteral("&Close"), this)) {
  setObjectName(QStringLiteral("progress_form"));
  setWindowTitle(QStringLiteral("Tallamor  -  Progress"));
  setModal(true);

  // The busy pointer stays up until the chart has painted (show_progress).
  show_busy_pointer();
  // The error code is kept rather than reported here; show_progress words it in the status line.
  // The log is not read again while the dialog is open, so plays logged meanwhile do not appear.
  read_error_ = read_data_log_file(data_log_path(), log_);

  auto* name_label = new QLabel(QStringLiteral("&Name:"), this);
  name_label->setBuddy(name_box_);
  auto* activity_label = new QLabel(QStringLiteral("&Activity:"), this);
  activity_label->setBuddy(activity_box_);
  // The item data is the child number that log_.chart and log_.misspelled expect. As the names
  // come most recent first, the box starts on the child who played last.
  for (int child = 0; child < log_.names().size(); ++child) {
    const QString& name = log_.names()[child];
    name_box_->addItem(name.isEmpty() ? kNobodySignedIn : name, child);
  }
  // Activity numbers start at 0, so -1 cannot clash with one; chosen_activity turns a negative
  // number into "no filter".
  activity_box_->addItem(QStringLiteral("All Activities"), -1);
  for (int i = 0; i < 6; ++i) activity_box_->addItem(activity_display_name(static_cast<ActivityKind>(i)), i);

  words_table_->setHorizontalHeaderLabels({QStringLiteral("Misspelled word"), QStringLiteral("Times")});
  words_table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  words_table_->verticalHeader()->setVisible(false);
  words_table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  words_table_->setMaximumHeight(180);

  // The status can contain a file path or error text; plain text keeps characters such as < from
  // being taken as markup.
  status_label_->setTextFormat(Qt::PlainText);
  status_label_->setWordWrap(true);

  auto* choice = new QHBoxLayout;
  choice->addWidget(name_label);
  choice->addWidget(name_box_, 2);
  choice->addSpacing(16);
  choice->addWidget(activity_label);
  choice->addWidget(activity_box_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(status_label_, 1);
  buttons->addWidget(print_button_);
  buttons->addWidget(close_button_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  // The chart is the only row with a stretch factor, so height gained by enlarging the window goes
  // to it and not to the table, which is capped.
  layout->addWidget(chart_, 1);
  layout->addWidget(words_table_);
  layout->addLayout(buttons);
  resize(820, 640);

  // Connected only after both boxes are filled: adding the first item already changes the current
  // index and would run show_progress on a half-built dialog. The call at the end then fills the
  // window once.
  connect(name_box_, &QComboBox::currentIndexChanged, this, [this] { show_progress(); });
  connect(activity_box_, &QComboBox::currentIndexChanged, this, [this] { show_progress(); });
  connect(print_button_, &QPushButton::clicked, this, [this] { print_progress(); });
  connect(close_button_, &QPushButton::clicked, this, &QDialog::accept);
  show_progress();
}

// A window closed before its chart painted leaves no busy pointer behind.
progress_form::~progress_form() { show_normal_pointer(); }

// An empty box yields 0 as its number, and value() returns an empty string for a position outside
// the list, so this also works with no names loaded.
QString progress_form::chosen_name() const { return log_.names().value(name_box_->currentData().toInt()); }

std::optional<ActivityKind> progress_form::chosen_activity() const {
  const int i = activity_box_->currentData().toInt();
  if (i < 0) return std::nullopt;
  return static_cast<ActivityKind>(i);
}

void progress_form::show_progress() {
  show_busy_pointer();
  words_table_->setRowCount(0);

  // Without plays there is no child to look up, so the controls are disabled and the function
  // returns before first_ and last_ are set. The status tells four cases apart: only unreadable
  // lines, an empty log, a missing log and any other read error.
  if (log_.plays() == 0) {
    const QString where = QDir::toNativeSeparators(data_log_path());
    if (read_error_ == 0 && log_.unreadable_lines() > 0)
      status_label_->setText(
          QStringLiteral("%1 lines of the data log could not be read.").arg(log_.unreadable_lines()));
    else
      status_label_->setText(read_error_ == file_error::kNotFound || read_error_ == 0
                                 ? QStringLiteral("No activity has been logged yet: the data log %1 %2.")
                                       .arg(where, read_error_ == 0 ? QStringLiteral("is empty")
                                                                    : QStringLiteral("does not exist"))
                                 : file_error_text(QStringLiteral("Data Log Read Error  "), read_error_, where));
    name_box_->setEnabled(false);
    activity_box_->setEnabled(false);
    print_button_->setEnabled(false);
    chart_->clear(QStringLiteral("No results yet"));
    chart_->keep_busy_pointer_until_painted();
    // repaint() draws at once instead of waiting for the event loop. During construction the chart
    // is still hidden, so it is left to paint when the dialog opens.
    if (chart_->isVisible()) chart_->repaint();
    return;
  }

  const QString name = chosen_name();
  const int child = name_box_->currentData().toInt();
  const std::optional<ActivityKind> activity = chosen_activity();
  const ProgressChartData progress = log_.chart(child, activity);
  first_ = progress.first;
  last_ = progress.last;

  // clear() has to come first, since it removes the previous selection's lines and period; the
  // calls after it build the new picture.
  chart_->clear(QStringLiteral("Progress of %1").arg(name.isEmpty() ? kNobodySignedIn : name));
  chart_->set_period(first_, last_);
  chart_->set_point_period(progress.period);
  for (const auto& [kind, points] : progress.lines) {
    chart_->add_line({kind == ActivityKind::WordSearch ? QStringLiteral("Word Search (words found)")
                                                       : activity_display_name(kind),
                      activity_colour(kind), points});
  }

  const MisspelledWords words = log_.misspelled(child, activity, kShownMisspelledWords);
  words_table_->setRowCount(static_cast<int>(words.words.size()));
  for (int row = 0; row < static_cast<int>(words.words.size()); ++row) {
    auto* word = new QTableWidgetItem(words.words[row].first);
    auto* count = new QTableWidgetItem(QString::number(words.words[row].second));
    count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    words_table_->setItem(row, 0, word);
    words_table_->setItem(row, 1, count);
  }

  QString status =
      QStringLiteral("%1 plays from %2 to %3.").arg(progress.plays).arg(date_text(first_), date_text(last_));
  // distinct is counted before the limit is applied. With 620 different words and a limit of 500,
  // the text says that 500 of 620 are listed.
  if (words.distinct > static_cast<int>(words.words.size()))
    status += QStringLiteral(" The %1 most often misspelled of %2 words are listed.")
                  .arg(words.words.size())
                  .arg(words.distinct);
  if (words.uncounted > 0)
    status += QStringLiteral(" %1 misspellings of further words were not counted.").arg(words.uncounted);
  if (log_.unreadable_lines() > 0)
    status += QStringLiteral(" %1 line(s) of the data log could not be read and were skipped.")
                  .arg(log_.unreadable_lines());
  status_label_->setText(status);
  print_button_->setEnabled(true);
  chart_->keep_busy_pointer_until_painted();
  if (chart_->isVisible()) chart_->repaint();
}

// y is the running top edge: each block draws at y and then moves it down by its own height, so
// blocks must stay in page order. Font heights are read after setFont, from the painter's own
// device, and so are in printer pixels.
void progress_form::draw_page(QPainter& painter, const QRect& page) {
  const QString name = chosen_name().isEmpty() ? kNobodySignedIn : chosen_name();
  const std::optional<ActivityKind> activity = chosen_activity();
  const QDate first = first_;
  const QDate last = last_;
  const double unit = page.width() / 100.0;

  int y = page.top();
  QFont heading = arial(18, true);
  painter.setFont(heading);
  const int heading_height = painter.fontMetrics().height();
  painter.drawText(QRect(page.left(), y, page.width(), heading_height), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Progress of %1").arg(name));
  y += heading_height;
  painter.setFont(arial(11));
  const int line = painter.fontMetrics().height();
  painter.drawText(QRect(page.left(), y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1, %2 to %3")
                       .arg(activity ? activity_display_name(*activity) : QStringLiteral("All Activities"),
                            date_text(first), date_text(last)));
  // Drawn into the same rectangle as the text before it, right-aligned, so both share one line and
  // y moves on only afterwards.
  painter.drawText(QRect(page.left(), y, page.width(), line), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Printed %1").arg(date_text(QDate::currentDate())));
  y += line * 2;

  // The chart as the window shows it, scaled to the page: drawn through the
  // painter, so it stays vector graphics.
  const int chart_height = static_cast<int>(page.height() * 0.55);
  const QSizeF shown = chart_->size();
  // The smaller ratio makes the chart fit both ways without distortion. A chart of 800 x 400 in a
  // space of 4000 x 3000 gives 5 and 7.5, so it is drawn at 5, as 4000 x 2000.
  const double scale = std::min(page.width() / shown.width(), chart_height / shown.height());
  // The translation precedes the scaling so that its offsets count in page pixels. restore() is
  // needed before the word list, which would otherwise be moved and enlarged too.
  painter.save();
  painter.translate(page.left() + (page.width() - shown.width() * scale) / 2, y);
  painter.scale(scale, scale);
  chart_->draw(painter, QRectF(QPointF(0, 0), shown));
  painter.restore();
  y += chart_height + line;

  painter.setFont(arial(12, true));
  painter.drawText(QRect(page.left(), y, page.width(), line * 2), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Words most often misspelled"));
  y += line * 2;
  painter.setFont(arial(11));
  // Two columns of words with their counts, as many as the page holds.
  const int rows = std::max(1, (page.bottom() - y) / line);
  const std::vector<std::pair<QString, int>> words =
      log_.misspelled(name_box_->currentData().toInt(), activity, rows * 2).words;
  if (words.empty()) {
    painter.drawText(QRect(page.left(), y, page.width(), line), Qt::AlignLeft, QStringLiteral("(none)"));
    return;
  }
  // Two columns of 45 hundredths with a gap of 10 fill the width: on a page 2000 wide, each is 900
  // and the second starts at 1100.
  const int column_width = static_cast<int>(45 * unit);
  for (int i = 0; i < static_cast<int>(words.size()) && i < rows * 2; ++i) {
    // The first column is filled before the second. With 12 rows, i = 14 lands in column 1, row 2.
    const int x = page.left() + (i / rows) * (column_width + static_cast<int>(10 * unit));
    const int top = y + (i % rows) * line;
    painter.drawText(QRect(x, top, column_width, line), Qt::AlignLeft | Qt::AlignVCenter, words[i].first);
    painter.drawText(QRect(x, top, column_width, line), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(words[i].second));
  }
}

void progress_form::print_progress() {
  // On false nothing has been started yet, so neither finish_printout nor the pointer needs
  // undoing.
  if (!prepare_printout(this, QStringLiteral("Progress.pdf"))) return;
  show_busy_pointer();
  QPrinter& printer = current_printer();
  QPainter painter;
  bool printed = painter.begin(&printer);
  if (printed) {
    // Unless full-page mode is on, the painter's origin is already the corner of the printable
    // area, so only the size of this rectangle is used.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    draw_page(painter, QRect(0, 0, page.width(), page.height()));
    // The result of end() replaces that of begin(), so a job that fails on closing is reported as
    // well.
    printed = painter.end();
  }
  // Runs whether or not painting began. The normal pointer returns before the error message, which
  // would otherwise show under the busy one.
  finish_printout();
  show_normal_pointer();
  if (!printed) show_error(QStringLiteral("Unable to print to current printer!"));
}

}  // namespace tallamor
