#pragma once
// The main window's menu bar: File, Edit, Activity, Options and Help. Its
// check marks always mirror the settings; the option rules themselves live in
// option_rules.h. Every menu and entry carries its entry name as object name
// (mainmnu_select, mainmnu_options_sound, ...).
#include <QObject>
#include <QString>

#include "core/activity_kind.h"

class QAction;
class QMenu;
class QMenuBar;

namespace tallamor {

class spell_form;
class FlashDelayPanel;

// The list file the list editor loads when it opens; set by the Edit entries.
QString& editor_start_path();

class MainMenu : public QObject {
  Q_OBJECT
 public:
  MainMenu(spell_form* window, FlashDelayPanel* flash_panel);

  // The check marks and the Flash Word caption from the settings.
  void set_marks();
  // A menu entry or submenu by its entry name; null when there is none.
  QAction* entry(const QString& name) const;
  QMenuBar* bar() const;

  // The commands of the menu, one per entry.
  void printer_setup();
  void show_hall_of_fame_for(ActivityKind kind);
  void reset_hall_of_fame_tables();
  void open_list_editor(bool current_list);
  void choose_wave_file_usage();
  void toggle_sound();

 private:
  QMenu* add_menu(QMenu* parent, const QString& name, const QString& caption);
  QAction* add_entry(QMenu* menu, const QString& name, const QString& caption, bool checkable = false);
  void build();

  spell_form* window_;
  FlashDelayPanel* flash_panel_;
};

}  // namespace tallamor
