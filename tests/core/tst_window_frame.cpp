// The frames the window manager gives the windows that have no minimise and
// no maximise box, read back from the window manager itself (xprop): a dialog
// whose size is fixed, so the manager offers neither resizing nor maximising;
// a window the manager minimises comes back at once; the Hall of Fame stays
// maximised.
#include <QDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <memory>

#include "access/environment_form.h"
#include "access/password_form.h"
#include "access/sign_in.h"
#include "app/about_box.h"
#include "core/app_settings.h"
#include "core/message_form.h"
#include "core/printer_setup.h"
#include "core/printer_setup_dialog.h"
#include "core/prompt.h"
#include "core/window_frame.h"
#include "records/hall_of_fame_form.h"
#include "records/hall_of_fame_rules.h"
#include "records/hf_input.h"
#include "test_support.h"

using namespace tallamor;

using WindowMaker = std::function<QWidget*()>;
Q_DECLARE_METATYPE(WindowMaker)

namespace {

// One property of a window as the X server holds it, by xprop.
QString x_property(const QWidget* window, const char* name) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()), QString::fromLatin1(name)});
  if (!xprop.waitForFinished(10000)) return {};
  return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
}

// The atoms of an atom-list property ("NAME(ATOM) = A, B, C").
QStringList atoms(const QString& property) {
  const qsizetype eq = property.indexOf(QLatin1Char('='));
  if (eq < 0) return {};
  QStringList list = property.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (QString& atom : list) atom = atom.trimmed();
  return list;
}

// What the window manager allows the user to do with the window, once it has
// taken the window in.
QStringList allowed_actions(const QWidget* window) {
  QStringList actions;
  // The callers check what came; a window manager that never answers gives
  // the list as it last stood.
  (void)QTest::qWaitFor(
      [&] {
        actions = atoms(x_property(window, "_NET_WM_ALLOWED_ACTIONS"));
        return actions.contains(QLatin1String("_NET_WM_ACTION_CLOSE"));
      },
      5000);
  return actions;
}

bool iconified_by_the_manager(const QWidget* window) {
  return x_property(window, "WM_STATE").contains(QLatin1String("Iconic"));
}

// Asks the window manager to minimise the window, as its minimise box does.
void minimise_through_the_manager(const QWidget* window) {
  QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(window->winId())});
}

}  // namespace

class WindowFrameTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void fixed_dialogs_data();
  void fixed_dialogs();
  void hall_of_fame_stays_maximised();

 private:
  std::unique_ptr<test::ProgramFolderFixture> folder_;
};

void WindowFrameTest::init() {
  folder_ = std::make_unique<test::ProgramFolderFixture>();
  run_time().ProgramFolder = folder_->path();
  app_settings() = test::first_start_settings();
}

void WindowFrameTest::cleanup() { folder_.reset(); }

void WindowFrameTest::fixed_dialogs_data() {
  QTest::addColumn<WindowMaker>("make");
  QTest::newRow("message panel") << WindowMaker([] { return new message_form(NoteKind::ListEditorNotes); });
  QTest::newRow("about box") << WindowMaker([] { return new helpAbout; });
  QTest::newRow("printing notice") << WindowMaker([] { return new prompt; });
  QTest::newRow("Hall of Fame name entry") << WindowMaker([] { return new hf_input(false, QString()); });
  QTest::newRow("password") << WindowMaker([] { return new password_form; });
  QTest::newRow("allowed options") << WindowMaker([] { return new environment_form; });
  QTest::newRow("sign-in") << WindowMaker([] { return new sign_in; });
  QTest::newRow("printer setup") << WindowMaker([] { return new printer_setup_dialog(current_printer(), nullptr); });
}

void WindowFrameTest::fixed_dialogs() {
  QFETCH(WindowMaker, make);
  std::unique_ptr<QWidget> window(make());
  QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));

  QVERIFY(atoms(x_property(window.get(), "_NET_WM_WINDOW_TYPE")).contains(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG")));
  const QSize size = window->size();
  QCOMPARE(window->minimumSize(), size);
  QCOMPARE(window->maximumSize(), size);
  const QStringList actions = allowed_actions(window.get());
  QVERIFY2(actions.contains(QLatin1String("_NET_WM_ACTION_MOVE")), qPrintable(actions.join(' ')));
  QVERIFY2(!actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_HORZ")), qPrintable(actions.join(' ')));
  QVERIFY2(!actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_VERT")), qPrintable(actions.join(' ')));
  QVERIFY2(!actions.contains(QLatin1String("_NET_WM_ACTION_RESIZE")), qPrintable(actions.join(' ')));

  // Minimised by the window manager, the window comes straight back.
  minimise_through_the_manager(window.get());
  QTRY_VERIFY(!window->isMinimized() && window->isVisible() && !iconified_by_the_manager(window.get()));
  QCOMPARE(window->size(), size);
}

void WindowFrameTest::hall_of_fame_stays_maximised() {
  hall_of_fame() = HallOfFameTable{};
  hall_of_fame_form window(ActivityKind::Words);
  QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto maximised_by_the_manager = [&] {
    const QStringList state = atoms(x_property(&window, "_NET_WM_STATE"));
    return state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ")) &&
           state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT"));
  };
  QTRY_VERIFY(window.isMaximized() && maximised_by_the_manager());
  QVERIFY(atoms(x_property(&window, "_NET_WM_WINDOW_TYPE")).contains(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG")));
  // Taken out of the maximised state, or minimised, it comes back maximised.
  window.showNormal();
  QTRY_VERIFY(window.isMaximized() && maximised_by_the_manager());
  minimise_through_the_manager(&window);
  QTRY_VERIFY(window.isMaximized() && !iconified_by_the_manager(&window) && maximised_by_the_manager());
}

QTEST_MAIN(WindowFrameTest)
#include "tst_window_frame.moc"
