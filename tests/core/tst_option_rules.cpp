// The option rules as a table: a starting state, one command, the state and
// the refusal that follow.
#include <QtTest>
#include <functional>

#include "core/app_settings.h"
#include "core/option_rules.h"

using namespace tallamor;

namespace {

using Command = std::function<QString(AppSettings&)>;

// One row of a table that drives the option rules. The test builds a state from base() and start,
// makes the expected state by applying expect to that same state, then runs command on a copy and
// compares whole AppSettings values, so a change to a setting the row does not mention is caught
// too. A command answers with its refusal, and an empty text means it was carried out. The tests
// after the table cover what single rows cannot: several commands in a row, the captions and the
// marks.
struct Case {
  const char* name;
  std::function<void(AppSettings&)> start;
  Command command;
  std::function<void(AppSettings&)> expect;  // changes the command makes
  QString refusal;
};

// Rules such as toggle_match_case cannot refuse. This wraps them so that they return an empty
// refusal and fit the Command type beside those that can.
template <typename F>
Command plain(F f) {
  return [f](AppSettings& s) {
    f(s);
    return QString();
  };
}

// The mode is captured by value because the command is kept in the table long after this call has
// returned.
Command present(PresentationMode mode) {
  return [mode](AppSettings& s) { return choose_presentation(s, mode); };
}

// Chosen so that a row needs few changes: sound and sound board are both on, so Voice Only is
// allowed; Word View is the one mode set; and a delay of 3 can go up or down without meeting a
// limit.
AppSettings base() {
  AppSettings s;
  s.word_view = kOn;
  s.flash_delay = 3;
  s.sound = kOn;
  s.sound_board = kOn;
  return s;
}

// Built at the first call and kept, so references to its rows stay valid between tests. Some rows
// guard single values. A stored 1 counts as on and must toggle to kOff, where flipping its bits
// would give -2. A delay of 32767 must stay, as one more does not fit 16 bits. The row with all
// four modes on shows that choosing one clears the other three.
const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"flash word", [](AppSettings&) {}, present(PresentationMode::FlashWord),
       [](AppSettings& s) { s.word_view = kOff, s.flash_word = kOn; }, {}},
      {"word preview from all four on", [](AppSettings& s) { s.flash_word = s.voice_only = s.word_preview = kOn; },
       present(PresentationMode::WordPreview),
       [](AppSettings& s) { s.flash_word = s.voice_only = s.word_view = kOff, s.word_preview = kOn; }, {}},
      {"voice only with sound and board", [](AppSettings&) {}, present(PresentationMode::VoiceOnly),
       [](AppSettings& s) { s.word_view = kOff, s.voice_only = kOn; }, {}},
      {"voice only without sound board", [](AppSettings& s) { s.sound_board = kOff; },
       present(PresentationMode::VoiceOnly), [](AppSettings&) {}, kSoundTurnedOff},
      {"voice only without sound", [](AppSettings& s) { s.sound = kOff; }, present(PresentationMode::VoiceOnly),
       [](AppSettings&) {}, kSoundTurnedOff},
      {"sound off", [](AppSettings&) {}, [](AppSettings& s) { return toggle_sound(s); },
       [](AppSettings& s) { s.sound = kOff; }, {}},
      {"sound on", [](AppSettings& s) { s.sound = kOff; }, [](AppSettings& s) { return toggle_sound(s); },
       [](AppSettings& s) { s.sound = kOn; }, {}},
      {"sound from a stored 1 goes off", [](AppSettings& s) { s.sound = 1; },
       [](AppSettings& s) { return toggle_sound(s); }, [](AppSettings& s) { s.sound = kOff; }, {}},
      {"sound refused under voice only", [](AppSettings& s) { s.word_view = kOff, s.voice_only = kOn; },
       [](AppSettings& s) { return toggle_sound(s); }, [](AppSettings&) {}, kUncheckVoiceOnly},
      {"match case on", [](AppSettings&) {}, plain(toggle_match_case), [](AppSettings& s) { s.match_case = kOn; }, {}},
      {"match case off", [](AppSettings& s) { s.match_case = kOn; }, plain(toggle_match_case),
       [](AppSettings& s) { s.match_case = kOff; }, {}},
      {"sign-in on", [](AppSettings&) {}, plain(toggle_sign_in), [](AppSettings& s) { s.sign_in_enabled = kOn; }, {}},
      {"sign-in off", [](AppSettings& s) { s.sign_in_enabled = kOn; }, plain(toggle_sign_in),
       [](AppSettings& s) { s.sign_in_enabled = kOff; }, {}},
      {"sign-in sound on", [](AppSettings&) {}, plain(toggle_sign_in_sound),
       [](AppSettings& s) { s.sign_in_sound = kOn; }, {}},
      {"dinosaur", [](AppSettings&) {}, plain([](AppSettings& s) { choose_graphics(s, 1); }),
       [](AppSettings& s) { s.graphics_theme = 1; }, {}},
      {"back to default", [](AppSettings& s) { s.graphics_theme = 2; },
       plain([](AppSettings& s) { choose_graphics(s, 0); }), [](AppSettings& s) { s.graphics_theme = 0; }, {}},
      {"both cases", [](AppSettings&) {}, plain([](AppSettings& s) { choose_alphabet(s, 2); }),
       [](AppSettings& s) { s.alphabet_case = 2; }, {}},
      {"adult mode", [](AppSettings&) {}, plain([](AppSettings& s) { choose_adult_mode(s, true); }),
       [](AppSettings& s) { s.adult_mode = kOn; }, {}},
      {"youth mode", [](AppSettings& s) { s.adult_mode = kOn; },
       plain([](AppSettings& s) { choose_adult_mode(s, false); }), [](AppSettings& s) { s.adult_mode = kOff; }, {}},
      {"wave usage with sound board", [](AppSettings&) {}, [](AppSettings& s) { return check_wave_usage(s); },
       [](AppSettings&) {}, {}},
      {"wave usage without sound board", [](AppSettings& s) { s.sound_board = kOff; },
       [](AppSettings& s) { return check_wave_usage(s); }, [](AppSettings&) {}, kSoundBoardNotChecked},
      {"delay up", [](AppSettings&) {}, plain(raise_flash_delay), [](AppSettings& s) { s.flash_delay = 4; }, {}},
      {"delay down", [](AppSettings&) {}, plain(lower_flash_delay), [](AppSettings& s) { s.flash_delay = 2; }, {}},
      {"delay down stops at 1", [](AppSettings& s) { s.flash_delay = 1; }, plain(lower_flash_delay),
       [](AppSettings&) {}, {}},
      {"delay up stops at the 16-bit limit", [](AppSettings& s) { s.flash_delay = 32767; }, plain(raise_flash_delay),
       [](AppSettings&) {}, {}},
  };
  return table;
}

}  // namespace

class OptionRulesTest : public QObject {
  Q_OBJECT
 private slots:
  void commands_data();
  void commands();
  void voice_only_then_word_view_frees_sound();
  void captions_data();
  void captions();
  void marks_mirror_settings();
};

void OptionRulesTest::commands_data() {
  QTest::addColumn<int>("index");
  // Only the row's number goes through the column, as Case is not declared as a meta type; the
  // name labels the row in the test's output.
  for (int i = 0; i < static_cast<int>(cases().size()); ++i) QTest::newRow(cases()[i].name) << i;
}

void OptionRulesTest::commands() {
  QFETCH(int, index);
  const Case& c = cases()[index];
  AppSettings start = base();
  c.start(start);
  // Copied after start has run, so expect has to name only what the command itself changes.
  AppSettings expected = start;
  c.expect(expected);
  // The command gets its own copy, which leaves start untouched for the check on refusals.
  AppSettings s = start;
  QCOMPARE(c.command(s), c.refusal);
  QVERIFY(s == expected);
  // A refusal leaves every setting as it was.
  if (!c.refusal.isEmpty()) QVERIFY(s == start);
}

// Voice Only and sound hold each other. Voice Only needs sound, so sound cannot be turned off
// while that mode is chosen; going back to Word View releases it. Once sound is off, the block
// works the other way and Voice Only is the one refused.
void OptionRulesTest::voice_only_then_word_view_frees_sound() {
  AppSettings s = base();
  QVERIFY(choose_presentation(s, PresentationMode::VoiceOnly).isEmpty());
  QCOMPARE(toggle_sound(s), kUncheckVoiceOnly);
  QCOMPARE(s.sound, kOn);
  QVERIFY(choose_presentation(s, PresentationMode::WordView).isEmpty());
  QVERIFY(toggle_sound(s).isEmpty());
  QCOMPARE(s.sound, kOff);
  // Now Voice Only is refused, and the presentation mode stays Word View.
  QCOMPARE(choose_presentation(s, PresentationMode::VoiceOnly), kSoundTurnedOff);
  QCOMPARE(s.word_view, kOn);
  QCOMPARE(s.voice_only, kOff);
}

void OptionRulesTest::captions_data() {
  QTest::addColumn<int>("delay");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("label");
  QTest::newRow("1") << 1 << "&Flash Word -  1" << "1 Second(s)";
  // The caption has two blanks before the number and the label has none. The ampersand marks the
  // shortcut letter and is part of the expected text.
  QTest::newRow("4") << 4 << "&Flash Word -  4" << "4 Second(s)";
  QTest::newRow("12") << 12 << "&Flash Word -  12" << "12 Second(s)";
}

void OptionRulesTest::captions() {
  QFETCH(int, delay);
  QFETCH(QString, caption);
  QFETCH(QString, label);
  QCOMPARE(flash_word_caption(delay), caption);
  QCOMPARE(flash_delay_text(delay), label);
}

// Starts from a fresh AppSettings and sets only a few values, so the marks expected to be off are
// tested as well.
void OptionRulesTest::marks_mirror_settings() {
  AppSettings s;
  s.word_preview = kOn;
  s.graphics_theme = 2;
  s.alphabet_case = 1;
  s.sound_board = kOn;
  s.sign_in_sound = kOn;
  OptionMarks m = option_marks(s);
  QVERIFY(m.word_preview && !m.flash_word && !m.word_view && !m.voice_only);
  // The theme number picks one mark out of three: 2 sets the last and leaves the other two off.
  // The alphabet case works the same way.
  QVERIFY(!m.graphics[0] && !m.graphics[1] && m.graphics[2]);
  QVERIFY(!m.alphabet[0] && m.alphabet[1] && !m.alphabet[2]);
  QVERIFY(m.sound_board && !m.sound && m.sign_in_sound && !m.sign_in && !m.match_case);
  // Youth mode has no setting of its own: its mark is the opposite of Adult Mode, so one of the
  // two is on and the other off.
  QVERIFY(m.youth_mode && !m.adult_mode);
  s.adult_mode = 1;  // any non-zero value is Adult Mode
  m = option_marks(s);
  QVERIFY(m.adult_mode && !m.youth_mode);
}

QTEST_MAIN(OptionRulesTest)
#include "tst_option_rules.moc"
