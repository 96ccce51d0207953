#pragma once
// What the two recorder windows share: the word, sentence and status lines,
// the six command buttons (Record, Stop, Exit, Play, Next, Previous), the
// window's own recorder device and the record / stop / play / move commands.
// The word recorder and the feedback recorder differ only in where their
// rows, prompts and file names come from.
#include <QColor>
#include <QDialog>
#include <QString>
#include <array>

#include "sound/recorder_device.h"

class QLabel;
class QPushButton;

namespace tallamor {

// The row being recorded, shared by both recorders (the list editor sets it
// to 0 before it opens the word recorder; the feedback recorder sets it to 0
// itself).
int& recorder_row();

// The message of a recording that cannot be written; the number and, after
// a blank line, the file name follow.
inline const QString kCannotSaveFile = QStringLiteral("Cannot Save File - Write Error  ");

// The colours of the recorder windows, every line readable on the grey
// (contrast at least 4.5:1). The status line stays red in the nearest shade
// that can be read there: bright red gave 2.2:1.
struct RecorderColours {
  static constexpr QRgb background = qRgb(192, 192, 192);
  static constexpr QRgb word = qRgb(0, 0, 255);
  static constexpr QRgb sentence = qRgb(0, 0, 0);
  static constexpr QRgb status = qRgb(162, 0, 0);
};

class RecorderWindow : public QDialog {
  Q_OBJECT
 public:
  // Indices of the command buttons.
  enum Button { kRecord = 0, kStop = 1, kExit = 2, kPlay = 3, kNext = 4, kPrevious = 5 };

  ~RecorderWindow() override;

  QLabel* word_label() const { return word_label_; }
  QLabel* sentence_label() const { return sentence_label_; }
  QLabel* status_label() const { return status_label_; }
  QPushButton* button(int index) const { return but_[static_cast<size_t>(index)]; }
  RecorderDevice& device() { return *MMControl1; }

  bool recording_started() const { return recording_started_; }
  bool recording_saved() const { return recording_saved_; }
  bool recorder_busy_playing() const { return recorder_busy_playing_; }

  // The commands of the buttons.
  void start_record();
  void end_record();
  void play_record_file();
  void next_file();
  void previous_file();
  // Closes the window's device when it has a file open.
  void close_wav_mmcontrol();

  // Every way of closing (Exit, the close box, Escape) ends here.
  void done(int result) override;

 protected:
  bool event(QEvent* event) override;
  RecorderWindow(const QString& object_name, const QString& caption, double height_twips, double lower_row_top,
                 QWidget* parent);

  // The load steps shared by both windows; ends with show_row().
  void load();

  // The entry that may name a prepared wave file explicitly.
  virtual QString explicit_entry() const = 0;
  // The explicit-path question up to its ": " (the entry follows).
  virtual QString explicit_path_question() const = 0;
  // Removes the explicit path from the entry (after the adult agreed).
  virtual void drop_explicit_path() = 0;
  // The bare name of the row's recording in the Wave Files folder; empty
  // when the row has nothing to record under.
  virtual QString recording_name() const = 0;
  // Next may move on from the current row.
  virtual bool can_move_next() const = 0;
  // Shows the current row in the word and sentence lines.
  virtual void show_row() = 0;
  // Whether Record may replace the existing file of the row's recording
  // (asked before recording starts, unless this visit to the row already
  // saved a recording there).
  virtual bool may_record_over(const QString& file) { return !file.isEmpty(); }
  // A recording of the row was saved (called once, at Stop).
  virtual void recording_was_saved() {}
  // The saved recording is to be named in the row (on leaving the row).
  virtual void keep_saved_recording() {}

 private:
  void clicked(int index);
  void move_to_row(int row);
  void set_status(const QString& text);
  void enable_moves(bool enabled);

  QLabel* word_label_;
  QLabel* sentence_label_;
  QLabel* status_label_;
  std::array<QPushButton*, 6> but_{};
  RecorderDevice* MMControl1;
  bool recording_started_ = false;
  bool recording_saved_ = false;
  bool recorder_busy_playing_ = false;
};

}  // namespace tallamor
