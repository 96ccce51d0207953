#include "sound/audio_stream.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <dlfcn.h>

#include "core/messages.h"

namespace tallamor {

OpenAudioStreamFunction find_audio_module(const QStringList& folders) {
  if (void* linked = dlsym(RTLD_DEFAULT, kOpenAudioStreamSymbol))
    return reinterpret_cast<OpenAudioStreamFunction>(linked);
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(QLatin1String(kAudioModuleFileName));
    if (!QFile::exists(path)) continue;
    // Kept open until the program ends. Local: the module's libraries stay
    // out of the way of the program's own lookups.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      qWarning("The audio module %s cannot be opened: %s", qPrintable(path), dlerror());
      continue;
    }
    if (void* function = dlsym(handle, kOpenAudioStreamSymbol))
      return reinterpret_cast<OpenAudioStreamFunction>(function);
    qWarning("%s is not Tallamor's audio module", qPrintable(path));
  }
  return nullptr;
}

QStringList audio_module_folders() {
  const QString own = QCoreApplication::applicationDirPath();
  return {own, QDir(own).filePath(QStringLiteral(TALLAMOR_RELATIVE_MODULE_DIR))};
}

namespace {

bool output_available = true;

void note_output_opened(bool opened) {
  if (opened || !output_available) {
    output_available = opened;
    return;
  }
  output_available = false;
  // Told once the play that found it out has run its course, and not by a
  // box that would stop a child in the middle of an answer.
  QObject* app = QCoreApplication::instance();
  if (app == nullptr) return;
  QMetaObject::invokeMethod(
      app,
      [] {
        show_passing_note(QStringLiteral("Sound cannot be played just now. The program goes on without it, and "
                                         "uses it again as soon as it is back."),
                          QStringLiteral("sound_unavailable_note"));
      },
      Qt::QueuedConnection);
}

}  // namespace

bool sound_output_available() { return output_available; }

AudioStream* open_audio_stream(const AudioStreamRequest& request) {
  static const OpenAudioStreamFunction open = [] {
    const OpenAudioStreamFunction found = find_audio_module(audio_module_folders());
    if (found == nullptr) qWarning("No audio module was found beside the program: it plays and records no sound.");
    return found;
  }();
  AudioStream* stream = open != nullptr ? open(request, QCoreApplication::instance()) : nullptr;
  if (!request.input) note_output_opened(stream != nullptr);
  return stream;
}

void end_audio_stream(AudioStream* stream) {
  if (stream == nullptr) return;
  stream->stop();
  stream->object()->deleteLater();
}

}  // namespace tallamor
