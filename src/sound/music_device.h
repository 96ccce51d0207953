#pragma once
// The music player: plays MIDI files through FluidSynth with the General MIDI
// soundfont, on an audio driver of its own.
#include <QObject>
#include <QString>
#include <QTimer>

#include "sound/sound_device.h"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;
typedef struct _fluid_audio_driver_t fluid_audio_driver_t;

namespace tallamor {

class MusicDevice : public QObject {
  Q_OBJECT
 public:
  explicit MusicDevice(QObject* parent = nullptr);
  ~MusicDevice() override;

  // Closes what is open, then opens the MIDI file; false, leaving the device
  // not open, when it is not a readable MIDI file.
  bool open(const QString& path);
  // Plays the open file from its start, never waiting. When it cannot play
  // (no soundfont, no audio output) the done notification follows at once.
  void play();
  // Stops and closes; no done notification follows for the play cut off.
  void close();
  DeviceMode mode() const;
  const QString& file_name() const { return file_name_; }

  // The soundfont used: the small General MIDI font that Debian delivers.
  static QString soundfont_path();

 signals:
  // The music has ended or could not start.
  void done();

 private:
  bool ensure_synth();
  void stop_output();
  void check_end();

  QString file_name_;
  bool open_ = false;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
  fluid_audio_driver_t* driver_ = nullptr;
  bool synth_failed_ = false;
  QTimer end_timer_;
  quint64 generation_ = 0;
};

}  // namespace tallamor
