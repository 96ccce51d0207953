#pragma once
// Outputs straight to the PulseAudio server, on a connection of the audio
// module's own, served by a mainloop thread of its own.
//
// The output reports as played only what the server has taken from the
// stream less what the device still holds, as the server last told it; it
// never extrapolates. An output that begins to sound late (a device resuming
// from suspend, a busy server) therefore reports its sound played when it
// has been heard, not when the clock says it should have been.
#include <QObject>

#include "sound/audio_stream.h"

namespace tallamor {

// Null when there is no server, it refuses the format, or the stream cannot
// start. Each call with the connection lost connects anew, so a server that
// is back is used at once.
AudioStream* open_pulse_output(const AudioStreamRequest& request, QObject* parent);

}  // namespace tallamor
