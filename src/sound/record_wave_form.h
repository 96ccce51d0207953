#pragma once
// The feedback recorder: records the correct or incorrect feedback voices of
// the Wave Files window, entry by entry, prompted by their descriptions.
#include <array>

#include "sound/feedback_sounds.h"
#include "sound/recorder_window.h"

class QLineEdit;

namespace tallamor {

class Record_wave_form : public RecorderWindow {
  Q_OBJECT
 public:
  // `descriptions` are the Wave Files window's description boxes of the
  // kind: the correct ones (`correct` true) or the incorrect ones.
  Record_wave_form(const std::array<QLineEdit*, kFeedbackVoices>& descriptions, bool correct,
                   QWidget* parent = nullptr);

  // The recording of entry i: KERECTi.WAV or WRNGi.WAV.
  static QString recording_name_of(bool correct, int index);

 protected:
  QString explicit_entry() const override;
  QString explicit_path_question() const override;
  void drop_explicit_path() override;
  QString recording_name() const override;
  bool can_move_next() const override;
  void show_row() override;

 private:
  QString description() const;
  void show_number();

  std::array<QLineEdit*, kFeedbackVoices> descriptions_;
  bool correct_;
};

}  // namespace tallamor
