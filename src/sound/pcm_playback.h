#pragma once
// Plays one PcmSound on the default audio output through QAudioSink, and
// tells when its last sample has been played.
//
// The whole sound is handed to the audio server at once, on an output
// configured for a short latency, so it starts at once and cannot starve.
// Its end is taken from the clock: the moment the sound was handed over plus
// its length and the output latency. (The server's own progress reports run
// ahead or behind on some outputs, and its end-of-stream state arrives late.)
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "sound/pcm_sound.h"

class QAudioSink;
class QIODevice;

namespace tallamor {

class PcmPlayback : public QObject {
  Q_OBJECT
 public:
  explicit PcmPlayback(QObject* parent = nullptr);
  ~PcmPlayback() override;

  // Starts playing the sound, cutting off the one before. False, with nothing
  // playing, when there is no output device or the output refuses the sound.
  bool start(const PcmSound& sound);
  // Cuts the sound off; no finished signal follows.
  void stop();
  bool playing() const { return sink_ != nullptr; }
  // Feeds the output and checks for the end. Runs on a timer of its own while
  // the event loop runs, and is called directly by a waiting play.
  void poll();
  // Length of the sound being played, in milliseconds.
  qint64 length_ms() const { return end_us_ / 1000; }

 signals:
  // The last sample has been played, or the output failed while playing.
  void finished();

 private:
  void finish();
  // Lets the output play out what it holds, then stops and deletes it.
  void retire(QAudioSink* sink);

  QAudioSink* sink_ = nullptr;
  QIODevice* output_ = nullptr;
  QByteArray data_;
  qsizetype written_ = 0;
  qint64 end_us_ = 0;  // length of the sound itself, without the tail
  QElapsedTimer started_;
  QTimer feed_timer_;
};

}  // namespace tallamor
