// The main window's layout rules as a table: drawing-area size and theme in,
// rectangles out that lie inside the area, never overlap, and hold their
// captions' whole text at a readable size.
#include <QLabel>
#include <QtTest>

#include "app/main_window_layout.h"
#include "core/twips.h"

using namespace tallamor;

namespace {

const char* const kCaptions[6] = {" Words ", " Sentence _ ", " Scramble ", " Sentence ? ", " Search ", " Join "};

// Captions measured as the main window measures them: labels in the
// captions' font, sized to their text.
class CaptionLabels {
 public:
  CaptionLabels() {
    for (int i = 0; i < 6; ++i) {
      labels_[i] = std::make_unique<QLabel>(QString::fromLatin1(kCaptions[i]));
      QFont font(QStringLiteral("Arial"));
      font.setBold(true);
      font.setItalic(true);
      labels_[i]->setFont(font);
    }
  }
  CaptionMeasure measure() {
    return [this](int index, double points) {
      QFont font = labels_[index]->font();
      font.setPointSizeF(points);
      labels_[index]->setFont(font);
      return labels_[index]->sizeHint();
    };
  }

 private:
  std::array<std::unique_ptr<QLabel>, 6> labels_;
};

QString name_of(int kind, bool picture) {
  return picture ? QStringLiteral("picture %1").arg(kind) : QStringLiteral("caption %1").arg(kind);
}

}  // namespace

class MainWindowLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void rectangles_fit_and_never_overlap_data();
  void rectangles_fit_and_never_overlap();
  void restored_size_data();
  void restored_size();
};

void MainWindowLayoutTest::rectangles_fit_and_never_overlap_data() {
  QTest::addColumn<QSize>("area");
  QTest::addColumn<int>("theme");
  // Drawing areas of maximised windows (the screen less a title bar and a
  // menu bar), the window's smallest area, and shapes far from 4:3.
  const struct {
    const char* name;
    QSize area;
  } areas[] = {
      {"minimum", kMinimumDrawingArea},  {"640x480", {640, 420}},     {"800x600", {800, 540}},
      {"1024x768", {1024, 708}},         {"1280x1024", {1280, 964}},  {"1366x768", {1366, 708}},
      {"1920x1080", {1920, 1020}},       {"2560x1440", {2560, 1380}}, {"3840x2160", {3840, 2100}},
      {"tall 900x1500", {900, 1500}},    {"wide 2400x600", {2400, 600}},
  };
  for (const auto& a : areas)
    for (int theme = 0; theme < 3; ++theme)
      QTest::addRow("%s theme %d", a.name, theme) << a.area << theme;
}

void MainWindowLayoutTest::rectangles_fit_and_never_overlap() {
  QFETCH(QSize, area);
  QFETCH(int, theme);
  CaptionLabels labels;
  const QSize button(96, 30);
  const MainWindowLayout layout = main_window_layout(area, theme, 15.0, labels.measure(), button);

  // Every element shown: the six pictures (and the second Scramble picture
  // in the Default theme), the six captions and the button.
  std::vector<std::pair<QString, QRect>> shown;
  for (int i = 0; i < 7; ++i)
    if (i < 6 || theme == 0) shown.emplace_back(name_of(i, true), layout.pictures[i]);
  for (int i = 0; i < 6; ++i) shown.emplace_back(name_of(i, false), layout.captions[i]);
  shown.emplace_back(QStringLiteral("stop button"), layout.stop_button);

  const QRect whole(QPoint(0, 0), area);
  for (const auto& [name, rect] : shown) QVERIFY2(whole.contains(rect), qPrintable(name));
  for (size_t a = 0; a < shown.size(); ++a)
    for (size_t b = a + 1; b < shown.size(); ++b)
      QVERIFY2(!shown[a].second.intersects(shown[b].second), qPrintable(shown[a].first + " / " + shown[b].first));
  QCOMPARE(layout.stop_button.size(), button);
  QVERIFY(std::abs(layout.stop_button.center().x() - area.width() / 2) <= 1);

  // Each caption holds its whole text, ink and advance, at the layout's
  // size, and that size is one a child reads easily; it never exceeds the
  // starting size of 0.0025 of the width in twips.
  QVERIFY2(layout.caption_points >= 16.0, qPrintable(QString::number(layout.caption_points)));
  QVERIFY(layout.caption_points <= 0.0025 * area.width() * 15.0 + 1e-9);
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setItalic(true);
  font.setPointSizeF(layout.caption_points);
  const QFontMetrics metrics(font);
  for (int i = 0; i < 6; ++i) {
    const QString text = QString::fromLatin1(kCaptions[i]);
    const QRect caption = layout.captions[i];
    QVERIFY2(caption.width() >= metrics.horizontalAdvance(text), qPrintable(name_of(i, false)));
    QVERIFY2(caption.width() >= metrics.boundingRect(text).width(), qPrintable(name_of(i, false)));
    QVERIFY2(caption.height() >= metrics.height(), qPrintable(name_of(i, false)));
  }

  // The pictures are large enough to click and to see.
  for (int i = 0; i < 7; ++i) {
    if (i == 6 && theme != 0) continue;
    const QRect picture = layout.pictures[i];
    QVERIFY2(picture.width() >= area.width() / 10 && picture.height() >= area.height() / 8,
             qPrintable(name_of(i, true) + QStringLiteral(" %1x%2").arg(picture.width()).arg(picture.height())));
  }

  // Each caption stands in its picture's third of the width, next to it:
  // Join's above its picture, every other one below.
  auto third = [&area](const QRect& r) { return r.center().x() * 3 / area.width(); };
  for (int i = 0; i < 6; ++i) {
    const QRect picture = layout.pictures[i];
    const QRect caption = layout.captions[i];
    QCOMPARE(third(caption), third(picture));
    if (i == 5)
      QVERIFY(caption.bottom() < picture.top());
    else
      QVERIFY(caption.top() > picture.bottom());
  }
}

void MainWindowLayoutTest::restored_size_data() {
  QTest::addColumn<QSize>("available");
  QTest::addColumn<QSize>("minimum");
  QTest::addColumn<QSize>("restored");
  QTest::newRow("large screen") << QSize(1920, 1040) << QSize(600, 430) << QSize(1440, 780);
  QTest::newRow("1024x768") << QSize(1024, 740) << QSize(600, 430) << QSize(768, 555);
  QTest::newRow("three quarters below the minimum") << QSize(760, 560) << QSize(600, 430) << QSize(600, 430);
  QTest::newRow("screen below the minimum") << QSize(580, 400) << QSize(600, 430) << QSize(580, 400);
}

void MainWindowLayoutTest::restored_size() {
  QFETCH(QSize, available);
  QFETCH(QSize, minimum);
  QFETCH(QSize, restored);
  QCOMPARE(restored_window_size(available, minimum), restored);
}

QTEST_MAIN(MainWindowLayoutTest)
#include "tst_main_window_layout.moc"
