#pragma once
// The recorders' own device: records from the default audio input into a
// named wave file (16-bit mono PCM), and plays, closes and notifies like the
// wave player.
#include <QString>

#include "sound/wave_device.h"

class QIODevice;

namespace tallamor {

class AudioStream;

class RecorderDevice : public WaveDevice {
  Q_OBJECT
 public:
  explicit RecorderDevice(QObject* parent = nullptr);
  ~RecorderDevice() override;

  // Closes what is open and opens the file name for recording and playing.
  // The file need not exist; when it does, play() plays it until something
  // is recorded. False only for an empty name.
  bool open(const QString& path);
  // Starts recording from the start, discarding an earlier recording that
  // was not saved. Does nothing when no file is open; with no input device
  // it records nothing and reports nothing.
  void record();
  // Ends a recording (it then becomes what play() plays) or cuts off a play.
  void stop();
  // Writes the recording made since the file was opened to the file, through
  // a temporary file renamed into place. Nothing to save does nothing.
  // Returns 0 or the classic file error number.
  int save();
  void play(bool wait);
  void close();
  DeviceMode mode() const;
  // The sound recorded since the file was opened (empty when none).
  const PcmSound& recording() const { return recording_; }

 private:
  void take_input();
  void end_recording();

  bool file_open_ = false;
  bool recorded_ = false;
  AudioStream* source_ = nullptr;
  QIODevice* input_ = nullptr;
  PcmSound recording_;
};

}  // namespace tallamor
