#pragma once
// The wave player: opens a wave file by name, plays it with or without
// waiting for its end, closes, and tells when a play has finished.
#include <QObject>
#include <QString>
#include <optional>

#include "sound/pcm_playback.h"
#include "sound/pcm_sound.h"
#include "sound/sound_device.h"

namespace tallamor {

class WaveDevice : public QObject {
  Q_OBJECT
 public:
  explicit WaveDevice(QObject* parent = nullptr);
  ~WaveDevice() override;

  // Closes what is open, then opens the file. A file that cannot be read or
  // decoded leaves the device not open, and false is returned.
  bool open(const QString& path);
  // Closes what is open, then opens a sound held in memory (a spoken word)
  // under the name given; it then plays, notifies and closes like a file.
  // An empty sound leaves the device not open, and false is returned.
  bool open_sound(PcmSound sound, const QString& name);
  // Plays the open file from its start. With wait the call returns when the
  // sound has ended (at the latest its length plus two seconds later). When
  // nothing can be played (no file open, no output device) it returns at once
  // and the done notification follows all the same.
  void play(bool wait);
  // Stops and closes; no done notification follows for the play cut off.
  void close();
  DeviceMode mode() const;
  const QString& file_name() const { return file_name_; }
  // Length of the open file in milliseconds (0 when none is open).
  qint64 length_ms() const;

 signals:
  // A play has ended: its last sample has been played, or it could not start.
  void done();

 protected:
  // Makes the sound the one that play() plays.
  void set_sound(PcmSound sound) { sound_ = std::move(sound); }
  // Cuts off the sound playing, if any; no done notification follows.
  void stop_playing();

 private:
  void notify_done_later();

  QString file_name_;
  std::optional<PcmSound> sound_;
  PcmPlayback playback_;
  quint64 generation_ = 0;
};

}  // namespace tallamor
