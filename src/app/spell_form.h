#pragma once
// The main window: start-up, the six activity pictures and their labels,
// and the launch of activities.
#include <QColor>
#include <QMainWindow>
#include <array>
#include <optional>

#include "activities/activity_session.h"
#include "core/activity_kind.h"
#include "core/first_show.h"
#include "app/main_window_layout.h"

class QLabel;
class QPushButton;

namespace tallamor {

// The colours of the activity captions on the main window's white, readable
// there (contrast at least 4.5:1). The caption under the pointer stays green
// in the nearest shade that can be read on white: bright green gave 1.4:1.
struct MainWindowColours {
  static constexpr QRgb pictures_background = qRgb(255, 255, 255);
  static constexpr QRgb caption = qRgb(0, 0, 255);
  static constexpr QRgb pointed_caption = qRgb(0, 138, 0);
};

class PictureBox;
class FlashDelayPanel;
class MainMenu;

class spell_form : public QMainWindow {
  Q_OBJECT
 public:
  explicit spell_form(QWidget* parent = nullptr);
  ~spell_form() override;

  // Readiness checks of the kind, then its window, modally.
  void launch_activity(ActivityKind kind);
  // The session of the last activity window shown, as it was handed back.
  const std::optional<ActivitySession>& last_play() const { return last_play_; }
  // The six activity pictures of theme `ofset` (0 Default, 1 Dinosaur,
  // 2 Nature's Creatures).
  void load_pictures(int ofset);
  // Pictures visible in Youth Mode, hidden in Adult Mode.
  void show_activity_pictures();
  // Highlights label `index` (0..5); -1 clears every highlight.
  void set_highlight(int index);
  // row_limit from the width of the screen the window stands on.
  void get_list_editor_length();

  bool first_showing_done() const { return !first_showing_; }
  QLabel* activity_label(int index) const { return Label1[index]; }
  PictureBox* activity_picture(int index) const { return Image_graphic[index]; }
  QPushButton* stop_sound_button() const { return kill_sound_but; }
  MainMenu* main_menu() const { return menu_; }
  FlashDelayPanel* flash_panel() const { return flash_word_panel; }

  // How long the splash stays up at the least, in milliseconds.
  static constexpr int kSplashMilliseconds = 1400;

 signals:
  // The start-up sequence has finished and the window is laid out.
  void started();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::optional<ActivitySession> last_play_;
  void first_showing();
  void lay_out();
  // Where pictures, captions and the stop-sound button stand for `theme`
  // in the drawing area as it is now; leaves the captions' font at the
  // layout's size.
  MainWindowLayout layout_for(int theme);
  void load_picture_files(int ofset);
  int index_of(QObject* object) const;

  // The flags come first and every member is initialised where it is
  // declared: the children made in the constructor's initialiser list send
  // events to event() before the constructor body runs.
  FirstShow first_show_{this, [this] { first_showing(); }};
  // True from load until the first showing has laid the window out.
  bool first_showing_ = true;
  bool hover_ = false;
  QWidget* Picture1 = nullptr;
  std::array<QLabel*, 6> Label1{};
  std::array<PictureBox*, 7> Image_graphic{};
  QPushButton* kill_sound_but = nullptr;
  FlashDelayPanel* flash_word_panel = nullptr;
  MainMenu* menu_ = nullptr;
};

// Names of the 21 sample recordings copied into the Wave Files folder at
// every start.
extern const char* const kSampleRecordings[21];

}  // namespace tallamor
