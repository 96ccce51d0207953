/*
 * Gives access to the shared program state and holds two helpers for it. Each accessor builds its
 * object on the first call and returns a reference, so all callers read and change the same
 * instance. The helpers bring loaded settings into range and turn a system version into a name.
 */
#include "core/app_settings.h"

namespace tallamor {

AppSettings& app_settings() {
  static AppSettings instance;
  return instance;
}

HallOfFameTable& hall_of_fame() {
  static HallOfFameTable instance;
  return instance;
}

PasswordCodes& password_codes() {
  static PasswordCodes instance{};
  return instance;
}

RunTimeValues& run_time() {
  static RunTimeValues instance;
  return instance;
}

void repair_ranges(AppSettings& s) {
  if (s.flash_delay < 1) s.flash_delay = kDefaultFlashDelay;
  // A value out of range is replaced, not clamped: 5001 becomes 50, not 5000.
  if (s.scramble_speed < 10 || s.scramble_speed > 5000) s.scramble_speed = kDefaultScrambleSpeed;
  if (s.search_level < 1 || s.search_level > 6) s.search_level = kDefaultSearchLevel;
  if (s.graphics_theme < 0 || s.graphics_theme > 2) s.graphics_theme = 0;
  if (s.alphabet_case < 0 || s.alphabet_case > 2) s.alphabet_case = 0;
}

QString windows_name_for(int major, int minor) {
  // The version is compared as the single-precision number "major.minor",
  // so 4.10 reads as 4.1 and 4.90 as 4.9.
  const float x = QStringLiteral("%1.%2").arg(major).arg(minor).toFloat();
  QString name;
  if (x >= 3.0f && x <= 4.0f)
    name = QStringLiteral("95");
  else if (x >= 4.1f && x <= 4.9f)
    name = QStringLiteral("98");
  else if (x == 5.0f)
    name = QStringLiteral("2000");
  else if (x >= 5.1f && x <= 5.9f)
    name = QStringLiteral("XP");
  else if (x == 6.0f)
    name = QStringLiteral("Vista");
  else if (x >= 6.1f && x <= 7.0f)
    name = QStringLiteral("7");
  // A version outside the ranges above, such as 10.0, leaves the name empty and gives just
  // "Windows " with its blank.
  return QStringLiteral("Windows ") + name;
}

}  // namespace tallamor
