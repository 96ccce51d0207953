// A window's first layout through FirstShow, on real top-level windows under
// the test display's window manager: run once at the first activation; on a
// window that is never activated, the wait after its showing, and only while
// it is still visible; once only when the layout itself lets events through;
// nothing when the window is gone before the wait is over.
#include <QElapsedTimer>
#include <QWidget>
#include <QtTest>
#include <chrono>
#include <functional>
#include <memory>

#include "core/first_show.h"

using namespace tallamor;
using namespace std::chrono_literals;

namespace {

// What the layouts of one window did.
struct Runs {
  int count = 0;
  bool active = false;   // the window was active when the layout ran
  qint64 after_ms = -1;  // when it ran, in ms after `shown` was started
  QElapsedTimer shown;
};

// A top-level window laid out through FirstShow. `activatable` false makes
// a window that the window manager never activates.
class Probe : public QWidget {
 public:
  Probe(Runs& runs, std::chrono::milliseconds wait, bool activatable)
      : QWidget(nullptr, activatable ? Qt::WindowFlags(Qt::Window)
                                     : Qt::Window | Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint |
                                           Qt::FramelessWindowHint),
        first_show_(this, [this] { lay_out(); }, wait),
        runs_(runs) {
    if (!activatable) setAttribute(Qt::WA_ShowWithoutActivating);
    setGeometry(100, 100, 240, 120);
  }

  bool started() const { return first_show_.started(); }
  // What the layout does besides counting itself.
  std::function<void()> during;

 protected:
  bool event(QEvent* e) override {
    return first_show_.event(e, [&] { return QWidget::event(e); });
  }

 private:
  void lay_out() {
    ++runs_.count;
    runs_.active = isActiveWindow();
    runs_.after_ms = runs_.shown.elapsed();
    if (during) during();
  }

  FirstShow first_show_;
  Runs& runs_;
};

}  // namespace

class FirstShowTest : public QObject {
  Q_OBJECT
 private slots:
  void runs_once_at_the_first_activation();
  void runs_after_the_wait_without_activation();
  void waits_for_a_visible_window();
  void a_layout_that_lets_events_through_runs_once();
  void a_window_gone_before_the_wait_is_not_laid_out();
};

void FirstShowTest::runs_once_at_the_first_activation() {
  Runs runs;
  // The wait is long: only the activation can start this layout in time.
  Probe window(runs, 3000ms, true);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QCOMPARE(runs.count, 1);
  QVERIFY(runs.active);

  // Another window takes the focus and gives it back; the window is hidden
  // and shown again; the waits of both showings pass.
  Runs other_runs;
  Probe other(other_runs, 3000ms, true);
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  window.hide();
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QTest::qWait(3200);
  QCOMPARE(runs.count, 1);
  QCOMPARE(other_runs.count, 1);
}

void FirstShowTest::runs_after_the_wait_without_activation() {
  Runs runs;
  Probe window(runs, 200ms, false);
  runs.shown.start();
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_COMPARE(runs.count, 1);
  QVERIFY(!runs.active);
  QVERIFY2(runs.after_ms >= 200, qPrintable(QString::number(runs.after_ms)));
  QTest::qWait(300);
  QCOMPARE(runs.count, 1);
}

void FirstShowTest::waits_for_a_visible_window() {
  Runs runs;
  Probe window(runs, 100ms, false);
  window.show();
  window.hide();
  QTest::qWait(300);
  QCOMPARE(runs.count, 0);
  QVERIFY(!window.started());

  // Shown again, the window is laid out the wait after this showing.
  runs.shown.start();
  window.show();
  QTRY_COMPARE(runs.count, 1);
  QVERIFY2(runs.after_ms >= 100, qPrintable(QString::number(runs.after_ms)));
  QVERIFY(window.started());
}

void FirstShowTest::a_layout_that_lets_events_through_runs_once() {
  // The layout hides and shows the window, has it activated and runs the
  // event loop (as a splash or a modal window would) past the wait of the
  // first showing and of its own; the window is laid out once all the same.
  Runs runs;
  Probe window(runs, 50ms, true);
  bool active_meanwhile = false;
  window.during = [&] {
    if (runs.count > 1) return;
    window.hide();
    window.show();
    window.activateWindow();
    active_meanwhile = QTest::qWaitForWindowActive(&window);
    QTest::qWait(300);
  };
  runs.shown.start();
  window.show();
  window.activateWindow();
  QTRY_VERIFY(window.started());
  QTRY_VERIFY(active_meanwhile);
  QTest::qWait(300);
  QCOMPARE(runs.count, 1);
}

void FirstShowTest::a_window_gone_before_the_wait_is_not_laid_out() {
  Runs runs;
  auto window = std::make_unique<Probe>(runs, 200ms, false);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  window.reset();
  QTest::qWait(400);
  QCOMPARE(runs.count, 0);

  // Ended by a deferred delete, which passes through the window's own
  // event handler.
  auto* later = new Probe(runs, 200ms, false);
  later->show();
  QVERIFY(QTest::qWaitForWindowExposed(later));
  QPointer<Probe> watch(later);
  later->deleteLater();
  QTRY_VERIFY(watch.isNull());
  QTest::qWait(400);
  QCOMPARE(runs.count, 0);
}

QTEST_MAIN(FirstShowTest)
#include "tst_first_show.moc"
