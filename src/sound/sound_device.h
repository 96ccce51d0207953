#pragma once
// What the sound devices share: their modes and the waiting play.
#include <QtGlobal>
#include <functional>

class QObject;

namespace tallamor {

// The mode of a sound device. The numbers are the classic multimedia device
// mode values, so not-open reads 524.
enum class DeviceMode { NotOpen = 524, Stopped = 525, Playing = 526, Recording = 527 };

// True while a play with wait is running. The waiting loop lets windows
// repaint but delivers neither user input nor timer events, so the timers of
// the activity windows do not advance meanwhile; code run by other events
// can ask this to behave the same way.
bool sound_wait_in_progress();

// Runs the waiting loop of a play with wait: until still_playing() turns
// false or limit_ms has passed, handles pending events other than input and
// timers and calls poll() every few milliseconds.
void wait_for_sound(const std::function<bool()>& still_playing, const std::function<void()>& poll,
                    qint64 limit_ms);

// Runs `action` on `receiver` from the event loop, unless `*generation` has
// changed by then: a device counts its plays and closes in it, so a later play
// or close voids a notification still pending.
void post_if_current(QObject* receiver, const quint64* generation, std::function<void()> action);

}  // namespace tallamor
