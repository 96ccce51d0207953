// Windows whose constructors make child widgets before the constructor body
// runs: those children send events (ChildAdded, PolishRequest...) to the
// window's own event() at once, so every member that event() reads must hold
// its value before the first child is made. Each window is built in memory
// filled with garbage; the sanitizer build stops at a read of an
// uninitialised flag.
#include <QApplication>
#include <QtTest>

#include "activities/spell_word_form.h"
#include "core/prompt.h"
#include "core/random.h"
#include "app/spell_form.h"
#include "records/hall_of_fame_form.h"
#include "records/results_form.h"
#include "test_support.h"

using namespace tallamor;
using tallamor::test::make_in_dirty_memory;
using tallamor::test::ModalAnswerer;
using tallamor::test::ProgramFolderFixture;

class WindowConstructionTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    folder_ = std::make_unique<ProgramFolderFixture>();
    run_time().ProgramFolder = folder_->path();
    app_settings() = tallamor::test::first_start_settings();
  }
  void cleanup() { folder_.reset(); }
  void flags_hold_their_values_from_the_first_event_data();
  void flags_hold_their_values_from_the_first_event();

 private:
  std::unique_ptr<ProgramFolderFixture> folder_;
};

void WindowConstructionTest::flags_hold_their_values_from_the_first_event_data() {
  QTest::addColumn<QString>("window");
  for (const char* name : {"spell_form", "spell_word_form", "results_form", "hall_of_fame_form", "prompt"})
    QTest::newRow(name) << QString::fromLatin1(name);
}

void WindowConstructionTest::flags_hold_their_values_from_the_first_event() {
  QFETCH(QString, window);
  ModalAnswerer answers;  // the main window reports the missing settings file
  if (window == QLatin1String("spell_form")) {
    auto w = make_in_dirty_memory<spell_form>();
    QVERIFY(!w->first_showing_done());
  } else if (window == QLatin1String("spell_word_form")) {
    RandomGenerator random;
    auto w = make_in_dirty_memory<spell_word_form>(
        make_activity_session(ActivityKind::Words, WordSet{}, app_settings(), random, QString()), nullptr);
    QVERIFY(!w->started());
    QVERIFY(!w->finished());
    QVERIFY(w->still_open());
    QCOMPARE(w->kind(), ActivityKind::Words);
  } else if (window == QLatin1String("results_form")) {
    auto w = make_in_dirty_memory<results_form>(ReportCard{});
    QVERIFY(!w->card_shown());
    QVERIFY(!w->report_printed());
  } else if (window == QLatin1String("hall_of_fame_form")) {
    auto w = make_in_dirty_memory<hall_of_fame_form>(ActivityKind::JoinLetters);
    QVERIFY(!w->laid_out());
    QCOMPARE(w->kind(), ActivityKind::JoinLetters);
  } else {
    auto w = make_in_dirty_memory<prompt>();
    // Shown and closed again: its events run on initialised members only.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->accept();
    QVERIFY(!w->isVisible());
  }
}

QTEST_MAIN(WindowConstructionTest)
#include "tst_window_construction.moc"
