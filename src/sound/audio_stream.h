#pragma once
// Streams to the default audio output and from the default audio input.
//
// The streams themselves live in the audio module (libtallamor_audio.so, Qt
// Multimedia and the audio server's client libraries), which the program
// opens when it first needs sound, not at start: those libraries are a good
// part of what a start would otherwise load before the first window shows.
// A program linked with the module (the tests) uses it directly.
#include <QString>
#include <QtGlobal>
#include <QStringList>

class QIODevice;
class QObject;

namespace tallamor {

// One open stream. It is owned by object(), a QObject: deleting that object
// deletes the stream.
//
// Deleting a stream handles pending events (the audio engine's own doing),
// so the program never deletes one in the middle of its work or of its
// owner's destruction: open_audio_stream makes the stream a child of the
// application, not of its user, and end_audio_stream stops it and leaves its
// deletion to the event loop.
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Where samples are written (output) or read (input, with readyRead).
  virtual QIODevice* io() const = 0;
  // The device could not be used, or failed while in use.
  virtual bool failed() const = 0;
  virtual int bytes_per_frame() const = 0;
  virtual int sample_rate() const = 0;
  // Microseconds of sound the device has played (output) or taken (input)
  // since the stream started, as the audio server reports it.
  virtual qint64 processed_us() const = 0;
  // Stops the stream; what an output holds is dropped.
  virtual void stop() = 0;
  virtual QObject* object() = 0;
};

struct AudioStreamRequest {
  bool input = false;
  // 0 for input: the device's preferred rate (or 22050 when it has none).
  int sample_rate = 0;
  int channels = 1;
  // The output's buffer; 0 leaves it to the device.
  int buffer_bytes = 0;
};

// 16-bit samples, started. Null when there is no such device, it refuses the
// format, it cannot start, or the audio module cannot be opened.
using OpenAudioStreamFunction = AudioStream* (*)(const AudioStreamRequest& request, QObject* parent);
inline constexpr char kOpenAudioStreamSymbol[] = "tallamor_open_audio_stream";
inline constexpr char kAudioModuleFileName[] = "libtallamor_audio.so";

// An output that cannot be opened, where the one before could (or none was
// opened yet), has the user told once, from the event loop, that sound is
// unavailable; an output that opens makes sound available again. Nothing
// keeps sound from being tried: every play opens a new output.
AudioStream* open_audio_stream(const AudioStreamRequest& request);
// False from an output that could not be opened until one that could.
bool sound_output_available();
// Stops the stream at once (an output drops what it holds) and has the event
// loop delete it.
void end_audio_stream(AudioStream* stream);
// The module's opening function: the one linked in, else the one of the first
// module found in the folders. Null when there is none.
OpenAudioStreamFunction find_audio_module(const QStringList& folders);
// The folders the program looks in: its own, then where an installation
// keeps the module.
QStringList audio_module_folders();

}  // namespace tallamor
