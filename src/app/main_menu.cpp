/*
 * Builds the main window's menu bar and ties its entries to the program's commands. Menus and
 * entries are known by object name, which is how set_marks() finds them again through entry(). The
 * option handlers change the shared settings and then call set_marks(), which works out the check
 * marks afresh from those settings, so the settings and not the menu hold the truth. Commands that
 * open a form run it modally, some of them behind the password gate.
 */
#include "app/main_menu.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include "access/environment_form.h"
#include "access/password_form.h"
#include "access/password_gate.h"
#include "app/about_box.h"
#include "core/app_settings.h"
#include "core/extra_options.h"
#include "core/busy_pointer.h"
#include "app/flash_delay_panel.h"
#include "core/help_window.h"
#include "app/list_commands.h"
#include "core/messages.h"
#include "core/option_rules.h"
#include "core/printer_setup.h"
#include "core/printer_setup_dialog.h"
#include "app/spell_form.h"
#include "lists/edit_form.h"
#include "lists/list_printout.h"
#include "lists/spell_list.h"
#include "lists/spelling_list.h"
#include "lists/word_set.h"
#include "records/activity_tally.h"
#include "records/hall_of_fame_form.h"
#include "records/progress_form.h"
#include "sound/sound_player.h"
#include "sound/wave_list_form.h"

namespace tallamor {

// Returns a reference to one string that lasts for the whole run, so callers can both read and
// replace the path. open_list_editor() sets it before it builds the editor.
QString& editor_start_path() {
  static QString path;
  return path;
}

// The window becomes the QObject parent and so deletes this object along with itself. It must not
// be null, since bar() goes through it as soon as build() runs.
MainMenu::MainMenu(spell_form* window, FlashDelayPanel* flash_panel)
    : QObject(window), window_(window), flash_panel_(flash_panel) {
  build();
  // Has to follow build(): it looks the entries up by name and gives the Flash Word entry its
  // caption, which build() leaves empty.
  set_marks();
  // The Flash Word caption contains the delay, so it is rewritten whenever the panel changes that
  // delay.
  connect(flash_panel_, &FlashDelayPanel::delay_changed, this, &MainMenu::set_marks);
}

QMenuBar* MainMenu::bar() const { return window_->menuBar(); }

// Looks first for an action of this name at any depth below the bar, then for a menu, whose own
// action stands for it in the parent menu. Each loop returns on its first match, so names need to
// be unique. Gives null when nothing matches.
QAction* MainMenu::entry(const QString& name) const {
  for (QAction* action : bar()->findChildren<QAction*>(name)) return action;
  for (QMenu* menu : bar()->findChildren<QMenu*>(name)) return menu->menuAction();
  return nullptr;
}

// A null parent puts the menu on the bar itself; otherwise it becomes a submenu. The object name
// is what entry() searches for.
QMenu* MainMenu::add_menu(QMenu* parent, const QString& name, const QString& caption) {
  QMenu* menu = parent ? parent->addMenu(caption) : bar()->addMenu(caption);
  menu->setObjectName(name);
  // Separators at the ends and side by side stay visible, as listed.
  menu->setSeparatorsCollapsible(false);
  return menu;
}

// The entry does nothing until a handler is connected; build() does that by passing the returned
// action to its `on` helper. The name must match the one used in set_marks() if the entry carries
// a mark.
QAction* MainMenu::add_entry(QMenu* menu, const QString& name, const QString& caption, bool checkable) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  action->setCheckable(checkable);
  return action;
}

void MainMenu::build() {
  spell_form* w = window_;
  // Handlers hang on triggered, which setChecked() does not emit, so set_marks() can change marks
  // without running any command. With `this` as the context object, the connections end when this
  // object is destroyed.
  auto on = [this](QAction* action, auto&& handler) {
    connect(action, &QAction::triggered, this, std::forward<decltype(handler)>(handler));
  };
  // Every menu of the bar begins and ends with a separator line.
  auto open_menu = [this](const QString& name, const QString& caption) {
    // Only the opening separator is added here; each section below adds its closing one after its
    // last entry.
    QMenu* menu = add_menu(nullptr, name, caption);
    menu->addSeparator();
    return menu;
  };

  // File
  QMenu* file = open_menu(QStringLiteral("mainmnu_exit"), QStringLiteral("&File"));
  on(add_entry(file, QStringLiteral("mainmnu_select"), QStringLiteral("&Open Spelling List")),
     [w] { open_spelling_list(w); });
  on(add_entry(file, QStringLiteral("mainmnu_view"), QStringLiteral("&Review Spelling List")), [w] {
    show_busy_pointer();
    shuffle_words();
    // The tally takes its word count from the current set before the list window opens with the
    // same count.
    activity_tally().word_count = word_set().word_count;
    show_spell_list(word_set().word_count, w);
  });
  on(add_entry(file, QStringLiteral("mainmnu_progress"), QStringLiteral("Pro&gress...")), [w] {
    // The form lives on the stack: exec() returns only once it is closed, and it is then
    // destroyed.
    progress_form window(w);
    window.exec();
  });
  file->addSeparator();
  on(add_entry(file, QStringLiteral("mainmnu_print"), QStringLiteral("&Print Spelling List")),
     [w] { print_spelling_list(w); });
  on(add_entry(file, QStringLiteral("mainmnu_option_printer_setup"), QStringLiteral("&Printer Setup")),
     [this] { printer_setup(); });
  file->addSeparator();
  // Closes the window rather than quitting outright, so the window's own close handling still
  // runs.
  on(add_entry(file, QStringLiteral("mainmnu_exitt"), QStringLiteral("&Exit")), [w] { w->close(); });
  file->addSeparator();

  // Edit
  QMenu* edit = open_menu(QStringLiteral("mainmnu_editor"), QStringLiteral("&Edit"));
  // The flag picks the editor's starting path: the current list's file for true, an empty path for
  // false.
  on(add_entry(edit, QStringLiteral("mainmnu_current"), QStringLiteral("&Current Spelling List")),
     [this] { open_list_editor(true); });
  on(add_entry(edit, QStringLiteral("mainmnu_new"), QStringLiteral("&New Spelling List")),
     [this] { open_list_editor(false); });
  edit->addSeparator();

  // Activity
  auto launch = [w](ActivityKind kind) { return [w, kind] { w->launch_activity(kind); }; };
  QMenu* activity = open_menu(QStringLiteral("mainmnu_activity"), QStringLiteral("&Activity"));
  on(add_entry(activity, QStringLiteral("mainmnu_activity_join"), QStringLiteral("&Join Letters")),
     launch(ActivityKind::JoinLetters));
  QMenu* sentence = add_menu(activity, QStringLiteral("mainmnu_activity_sentence"), QStringLiteral("&Sentence"));
  on(add_entry(sentence, QStringLiteral("mainmnu_activity_sentence_comp"), QStringLiteral("Co&mplete")),
     launch(ActivityKind::SentenceComplete));
  on(add_entry(sentence, QStringLiteral("mainmnu_activity_sentence_correct"), QStringLiteral("Co&rrect")),
     launch(ActivityKind::SentenceCorrect));
  on(add_entry(activity, QStringLiteral("mainmnu_activity_words"), QStringLiteral("&Words")),
     launch(ActivityKind::Words));
  on(add_entry(activity, QStringLiteral("mainmnu_activity_letters"), QStringLiteral("Word S&cramble")),
     launch(ActivityKind::WordScramble));
  on(add_entry(activity, QStringLiteral("mainmnu_activity_wordsearch"), QStringLiteral("Word S&earch")),
     launch(ActivityKind::WordSearch));
  activity->addSeparator();

  // Options
  auto refuse_or_mark = [this](const QString& refusal) {
    if (!refusal.isEmpty()) show_refusal(refusal);
    set_marks();
  };
  // Makes one handler per mode. The helper is captured by copy for the same lifetime reason as in
  // `launch`.
  auto presentation = [this, refuse_or_mark](PresentationMode mode) {
    return [refuse_or_mark, mode] { refuse_or_mark(choose_presentation(app_settings(), mode)); };
  };
  QMenu* options = open_menu(QStringLiteral("mainmnu_options"), QStringLiteral("&Options"));
  // The caption is empty here because set_marks() writes it, with the current delay in it.
  on(add_entry(options, QStringLiteral("mainmnu_options_flashword"), QString(), true),
     presentation(PresentationMode::FlashWord));
  on(add_entry(options, QStringLiteral("mainmnu_options_word"), QStringLiteral("Word &Preview"), true),
     presentation(PresentationMode::WordPreview));
  on(add_entry(options, QStringLiteral("mainmnu_options_wordsee"), QStringLiteral("&Word View"), true),
     presentation(PresentationMode::WordView));
  on(add_entry(options, QStringLiteral("mainmnu_options_voice"), QStringLiteral("&Voice Only"), true),
     presentation(PresentationMode::VoiceOnly));
  options->addSeparator();
  on(add_entry(options, QStringLiteral("mainmnu_options_flashdelay"), QStringLiteral("Flash &Delay")),
     [this] { flash_panel_->show_panel(); });
  options->addSeparator();
  options->addSeparator();

  QMenu* graphics = add_menu(options, QStringLiteral("mainmnu_options_graphics"), QStringLiteral("Activity &Graphics"));
  const char* const themes[3] = {"&Default", "Din&osaur", "&Nature's Creatures"};
  // The index serves as the name's suffix, the stored choice and the picture set to load.
  // "&Nature's Creatures", for example, is 2: its entry is named
  // mainmnu_options_graphics_option_2, and choosing it passes 2 to choose_graphics() and
  // load_pictures(). Reordering the captions would change what saved settings mean.
  for (int i = 0; i < 3; ++i)
    on(add_entry(graphics, QStringLiteral("mainmnu_options_graphics_option_%1").arg(i), QString::fromUtf8(themes[i]),
                 true),
       [this, w, i] {
         choose_graphics(app_settings(), i);
         set_marks();
         // The setting and marks are updated first, then the window loads the pictures for the
         // same index.
         w->load_pictures(i);
       });
  options->addSeparator();

  QMenu* alpha = add_menu(options, QStringLiteral("mainmnu_options_alpha"), QStringLiteral("&Alphabet Display"));
  const char* const cases[3] = {"&Upper Case", "&Lower Case", "&Both"};
  // Works as the graphics loop does, with 0 for upper case, 1 for lower case and 2 for both;
  // set_marks() uses the same suffixes.
  for (int i = 0; i < 3; ++i)
    on(add_entry(alpha, QStringLiteral("mainmnu_options_alpha_case_%1").arg(i), QString::fromUtf8(cases[i]), true),
       [this, i] {
         choose_alphabet(app_settings(), i);
         set_marks();
       });
  options->addSeparator();
  // The data log has no command: its entry and separator stay hidden, and
  // data_log_disabled comes from the settings file only.
  QAction* log_separator = options->addSeparator();
  log_separator->setObjectName(QStringLiteral("mainmnu_options_log_separator"));
  log_separator->setVisible(false);
  QAction* log = add_entry(options, QStringLiteral("mainmnu_options_log"), QStringLiteral("&Data Log"));
  log->setEnabled(false);
  log->setVisible(false);

  // The handler ignores the checked state that Qt offers with the signal. It changes the setting,
  // and set_marks() then brings the entry into line.
  on(add_entry(options, QStringLiteral("mainmnu_options_sign_in"), QStringLiteral("Enable Sign-&In"), true), [this] {
    toggle_sign_in(app_settings());
    set_marks();
  });
  on(add_entry(options, QStringLiteral("mainmnu_options_sign_in_sound"), QStringLiteral("Enable Sign-In &Sound"), true),
     [this] {
       toggle_sign_in_sound(app_settings());
       set_marks();
     });
  options->addSeparator();

  QMenu* fame = add_menu(options, QStringLiteral("mainmnu_options_hall_of_fame"), QStringLiteral("&Hall of Fame"));
  QMenu* fame_show = add_menu(fame, QStringLiteral("mainmnu_options_hall_of_fame_show"),
                              QStringLiteral("&Show Hall of Fame"));
  // The kind comes from the argument, not from the digit that ends each entry's name. Those digits
  // do not follow the menu order: Join Letters comes first but ends in 5, while Words ends in 0.
  auto show_fame = [this](ActivityKind kind) { return [this, kind] { show_hall_of_fame_for(kind); }; };
  on(add_entry(fame_show, QStringLiteral("mainmnu_options_hall_of_fame_show5"), QStringLiteral("&Join Letters")),
     show_fame(ActivityKind::JoinLetters));
  QMenu* fame_sentence = add_menu(fame_show, QStringLiteral("mainmnu_options_hall_of_fame_sentence"),
                                  QStringLiteral("&Sentence"));
  on(add_entry(fame_sentence, QStringLiteral("mainmnu_options_hall_of_fame_show1"),
               QStringLiteral("Sentence Co&mplete")),
     show_fame(ActivityKind::SentenceComplete));
  on(add_entry(fame_sentence, QStringLiteral("mainmnu_options_hall_of_fame_show3"), QStringLiteral("Sentence Co&rrect")),
     show_fame(ActivityKind::SentenceCorrect));
  on(add_entry(fame_show, QStringLiteral("mainmnu_options_hall_of_fame_show0"), QStringLiteral("&Words")),
     show_fame(ActivityKind::Words));
  on(add_entry(fame_show, QStringLiteral("mainmnu_options_hall_of_fame_show2"), QStringLiteral("Word S&cramble")),
     show_fame(ActivityKind::WordScramble));
  on(add_entry(fame_show, QStringLiteral("mainmnu_options_hall_of_fame_show4"), QStringLiteral("Word S&earch")),
     show_fame(ActivityKind::WordSearch));
  on(add_entry(fame, QStringLiteral("mainmnu_options_hall_of_fame_reset"), QStringLiteral("&Reset Hall of Fame")),
     [this] { reset_hall_of_fame_tables(); });
  options->addSeparator();

  on(add_entry(options, QStringLiteral("mainmnu_options_match_case"), QStringLiteral("&Match Case"), true), [this] {
    toggle_match_case(app_settings());
    set_marks();
  });
  options->addSeparator();

  QMenu* password = add_menu(options, QStringLiteral("mainmnu_options_password"),
                             QStringLiteral("Password / Allow &Options"));
  on(add_entry(password, QStringLiteral("mainmnu_options_environ"), QStringLiteral("&Options To Password / Allow")),
     [w] {
       // This gate is unconditional, unlike those of the list editor and wave file usage, which
       // depend on a protect setting. A refusal returns before the busy pointer is shown.
       if (!check_password(w)) return;
       show_busy_pointer();
       environment_form form(w);
       form.exec();
     });
  on(add_entry(password, QStringLiteral("mainmnu_editor_password"), QStringLiteral("&Set Password")), [w] {
    show_busy_pointer();
    // The gate result is shared, so it is cleared first; a true left by an earlier check must not
    // carry over into this form.
    gate_result() = false;
    password_form form(w);
    form.exec();
  });
  options->addSeparator();

  on(add_entry(options, QStringLiteral("mainmnu_options_sound"), QStringLiteral("&Sound"), true),
     [this] { toggle_sound(); });
  // Sound Board cannot be chosen: only the settings file sets it.
  QAction* board = add_entry(options, QStringLiteral("mainmnu_options_sound_board"), QStringLiteral("Sound &Board"), true);
  board->setVisible(false);
  // Closes both the wave and the music player. The handler leaves the sound setting alone, so this
  // is not the same as switching Sound off.
  on(add_entry(options, QStringLiteral("mainmnu_options_stop_current_sound"), QStringLiteral("Stop &Current Sound")),
     [] {
       close_wave_player();
       close_music_player();
     });
  on(add_entry(options, QStringLiteral("mainmnu_options_wave"), QStringLiteral("Wa&ve File Usage")),
     [this] { choose_wave_file_usage(); });
  on(add_entry(options, QStringLiteral("mainmnu_options_speak_words"), QStringLiteral("Speak Words Without &Recordings"),
               true),
     [this] {
       // This option is kept in extra_options(), apart from the other settings, which is why
       // set_marks() passes both objects to option_marks().
       toggle_speak_words(extra_options());
       set_marks();
     });
  options->addSeparator();
  // One factory serves both entries: true for Adult, false for Youth. The window refreshes its
  // activity pictures last, once the mode has been stored.
  auto mode = [this, w](bool adult) {
    return [this, w, adult] {
      choose_adult_mode(app_settings(), adult);
      set_marks();
      w->show_activity_pictures();
    };
  };
  on(add_entry(options, QStringLiteral("mainmnu_options_mode_adult"), QStringLiteral("Ad&ult Mode"), true), mode(true));
  on(add_entry(options, QStringLiteral("mainmnu_options_mode_child"), QStringLiteral("&Youth Mode"), true),
     mode(false));
  options->addSeparator();

  // Help
  QMenu* help = open_menu(QStringLiteral("mainmnu_help"), QStringLiteral("&Help"));
  on(add_entry(help, QStringLiteral("mainmnu_help_doc"), QStringLiteral("&Contents")), [w] { show_help(w); });
  help->addSeparator();
  on(add_entry(help, QStringLiteral("mainmnu_help_about"), QStringLiteral("&About")), [w] { show_about_box(w); });
  // TALLAMOR_WEB_SITE must be a macro that expands to a plain string literal, because
  // QStringLiteral works on literals at compile time and cannot take a variable.
  on(add_entry(help, QStringLiteral("mainmnu_help_web"), QStringLiteral("&Visit Web Site")),
     [] { QDesktopServices::openUrl(QUrl(QStringLiteral(TALLAMOR_WEB_SITE))); });
  help->addSeparator();
}

// Sets the marks from the settings alone, so it can be called at any time and as often as needed.
// The entries are in no QActionGroup, so Qt does not clear a neighbour's mark: clicking Lower Case
// (1) while Upper Case (0) is marked leaves both marked until this method runs. A handler that
// changes a marked option must therefore call it.
void MainMenu::set_marks() {
  const OptionMarks m = option_marks(app_settings(), extra_options());
  auto mark = [this](const QString& name, bool checked) {
    // entry() gives null for a name that is not in the menu; such a mark is skipped.
    if (QAction* action = entry(name)) action->setChecked(checked);
  };
  mark(QStringLiteral("mainmnu_options_flashword"), m.flash_word);
  mark(QStringLiteral("mainmnu_options_word"), m.word_preview);
  mark(QStringLiteral("mainmnu_options_wordsee"), m.word_view);
  mark(QStringLiteral("mainmnu_options_voice"), m.voice_only);
  for (int i = 0; i < 3; ++i) {
    // The suffixes 0 to 2 must match the names given in the two loops of build().
    mark(QStringLiteral("mainmnu_options_graphics_option_%1").arg(i), m.graphics[i]);
    mark(QStringLiteral("mainmnu_options_alpha_case_%1").arg(i), m.alphabet[i]);
  }
  mark(QStringLiteral("mainmnu_options_sign_in"), m.sign_in);
  mark(QStringLiteral("mainmnu_options_sign_in_sound"), m.sign_in_sound);
  mark(QStringLiteral("mainmnu_options_match_case"), m.match_case);
  mark(QStringLiteral("mainmnu_options_sound"), m.sound);
  // The entry is hidden, but its mark still follows the setting.
  mark(QStringLiteral("mainmnu_options_sound_board"), m.sound_board);
  mark(QStringLiteral("mainmnu_options_mode_adult"), m.adult_mode);
  mark(QStringLiteral("mainmnu_options_mode_child"), m.youth_mode);
  mark(QStringLiteral("mainmnu_options_speak_words"), m.speak_words);
  // The caption shows the delay, so it is rebuilt on each call along with the marks.
  if (QAction* flash = entry(QStringLiteral("mainmnu_options_flashword")))
    flash->setText(flash_word_caption(app_settings().flash_delay));
}

void MainMenu::toggle_sound() {
  // The namespace is spelled out because this method has the same name and would hide the free
  // function.
  const QString refusal = tallamor::toggle_sound(app_settings());
  if (!refusal.isEmpty()) show_refusal(refusal);
  // Runs after a refusal too, to undo the mark Qt flipped on the click.
  set_marks();
  // The stop button is shown only while sound is on. The setting is read again after the toggle,
  // so a refused change leaves the button in step with it.
  window_->stop_sound_button()->setVisible(app_settings().sound != 0);
}

// The parameter hides the function current_list() within this method; here it only says whether to
// edit the current list's file or start with an empty path.
void MainMenu::open_list_editor(bool current_list) {
  editor_start_path() = current_list ? app_settings().list_path : QString();
  // The password is asked for only when protect_list_editor is nonzero; a refusal ends the command
  // before the busy pointer or the form appears.
  if (app_settings().protect_list_editor != 0 && !check_password(window_)) return;
  show_busy_pointer();
  edit_form editor(editor_start_path(), window_);
  editor.exec();
}

// Two checks stand before the form: first the password, if wave usage is protected, then
// check_wave_usage(), whose non-empty answer is shown as the reason for stopping.
void MainMenu::choose_wave_file_usage() {
  if (app_settings().protect_wave_usage != 0 && !check_password(window_)) return;
  const QString refusal = check_wave_usage(app_settings());
  if (!refusal.isEmpty()) {
    show_refusal(refusal);
    return;
  }
  run_wave_list_form(window_);
}

void MainMenu::printer_setup() {
  // The dialog works on the program's one printer, so the printer and the
  // settings chosen (or a PDF file where the system has no printer) serve
  // every printout of the run. Cancelling leaves the printer as it was.
  printer_setup_dialog dialog(current_printer(), window_);
  // The result is not needed, since the dialog was given the shared printer to work on.
  dialog.exec();
}

// The six Show Hall of Fame entries end up here, each with its own kind; the main window is passed
// along with it.
void MainMenu::show_hall_of_fame_for(ActivityKind kind) { show_hall_of_fame(kind, window_); }

void MainMenu::reset_hall_of_fame_tables() { reset_hall_of_fame(); }

}  // namespace tallamor
