#pragma once
// The music player: plays MIDI files. FluidSynth, with the small General MIDI
// soundfont that Debian delivers, renders the music a little ahead of the
// playing position, and the rendered sound plays on the audio output like a
// wave.
#include <QObject>
#include <QString>
#include <QTimer>

#include "sound/pcm_playback.h"
#include "sound/sound_device.h"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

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

  // The soundfont used (loaded once, when music first plays).
  static QString soundfont_path();

 signals:
  // The music has ended or could not start.
  void done();

 private:
  bool ensure_synth();
  void stop_rendering();
  // Renders up to the given number of milliseconds ahead of the playing
  // position and hands it to the output; ends the input at the music's end.
  void render_ahead(qint64 milliseconds);

  QString file_name_;
  bool open_ = false;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
  bool synth_failed_ = false;
  qint64 rendered_frames_ = 0;
  qint64 release_frames_ = -1;  // frames rendered since the last event, once past it
  PcmPlayback playback_;
  QTimer render_timer_;
  quint64 generation_ = 0;
};

}  // namespace tallamor
