#pragma once
// Plays sound on the default audio output (an AudioStream), and tells when
// its last sample has been played.
//
// The sound is handed to the audio server well ahead of the moment it plays
// (up to two seconds ahead), on an output configured for a short latency, so
// it starts at once and cannot starve. It has ended when the output reports
// all of it played: an output that begins to sound late (a device resuming
// from suspend, a busy server) ends as late, so that nothing that follows
// the sound is played over it.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>

#include "sound/pcm_sound.h"

class QIODevice;

namespace tallamor {

class AudioStream;

class PcmPlayback : public QObject {
  Q_OBJECT
 public:
  explicit PcmPlayback(QObject* parent = nullptr);
  ~PcmPlayback() override;

  // Starts playing the sound, cutting off the one before. With more_coming
  // the sound is only its beginning: append() adds the rest and end_input()
  // marks its end. False, with nothing playing, when there is no output
  // device or the output refuses the format.
  bool start(const PcmSound& sound, bool more_coming = false);
  void append(const std::int16_t* samples, size_t count);
  void end_input();
  // Cuts the sound off; no finished signal follows.
  void stop();
  bool playing() const { return sink_ != nullptr; }
  // Feeds the output and checks for the end. Runs on a timer of its own while
  // the event loop runs, and is called directly by a waiting play.
  void poll();
  // Length of what has been given so far, in milliseconds.
  qint64 length_ms() const;
  // Milliseconds since the sound started (0 when nothing plays).
  qint64 elapsed_ms() const { return sink_ != nullptr ? started_.elapsed() : 0; }

 signals:
  // The last sample has been played, or the output failed while playing.
  void finished();

 private:
  void finish();
  // Lets the output play out what it holds (until the server reports the
  // sound played, within a bound), then stops and deletes it.
  static void retire(AudioStream* sink, qint64 handed_over_us);
  qint64 sound_us_handed_over() const;

  AudioStream* sink_ = nullptr;
  QIODevice* output_ = nullptr;
  QByteArray data_;
  qsizetype written_ = 0;
  qsizetype sound_bytes_ = 0;  // the sound itself, without the silent tail
  qint64 bytes_per_second_ = 0;
  bool input_complete_ = true;
  QElapsedTimer started_;
  QTimer feed_timer_;
};

}  // namespace tallamor
