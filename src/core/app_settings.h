#pragma once
// Every option and persisted state value of the program, the Hall of Fame
// tables and the run-time values that every window shares.
#include <QString>
#include <array>
#include <cstdint>

#include "core/activity_kind.h"

namespace tallamor {

// Flags are 16-bit: 0 off, anything else on. The program stores -1 for on,
// except the four password-option flags, which hold 1.
using Flag = std::int16_t;
inline constexpr Flag kOn = -1;
inline constexpr Flag kOff = 0;

struct AppSettings {
  QString list_path;
  Flag word_preview = 0;
  Flag word_view = 0;
  Flag flash_word = 0;
  Flag voice_only = 0;
  std::int16_t flash_delay = 0;
  Flag sound = 0;
  Flag sound_board = 0;
  std::int16_t scramble_speed = 0;
  std::int16_t search_level = 0;
  Flag adult_mode = 0;
  Flag editor_notes = 0;
  QString reserved_1;
  Flag match_case = 0;
  std::int16_t graphics_theme = 0;
  Flag protect_list_editor = 0;
  Flag full_name_hall_of_fame = 0;
  Flag protect_open_list = 0;
  std::int16_t reserved_2 = 0;
  Flag default_feedback = 0;
  Flag protect_wave_usage = 0;
  std::int16_t alphabet_case = 0;
  std::int32_t reserved_3 = 0;
  QString reserved_4;
  Flag data_log_disabled = 0;
  Flag sign_in_enabled = 0;
  Flag sign_in_sound = 0;

  bool operator==(const AppSettings&) const = default;
};

// Values a freshly loaded file may hold that the windows cannot take are
// replaced by these.
inline constexpr std::int16_t kDefaultFlashDelay = 3;
inline constexpr std::int16_t kDefaultScrambleSpeed = 50;
inline constexpr std::int16_t kDefaultSearchLevel = 1;
// Brings flash_delay (at least 1), scramble_speed (10..5000), search_level
// (1..6), graphics_theme and alphabet_case (0..2) into their ranges.
void repair_ranges(AppSettings& settings);

struct HallOfFameEntry {
  QString player_name;
  std::int16_t score = 0;
  QString words_label;  // e.g. "12 Words"

  bool empty() const { return player_name.isEmpty() && score == 0 && words_label.isEmpty(); }
  bool operator==(const HallOfFameEntry&) const = default;
};

inline constexpr int kHallOfFameRanks = 10;
using HallOfFameRanks = std::array<HallOfFameEntry, kHallOfFameRanks>;

struct HallOfFameTable {
  // Indexed by ActivityKind; entry 0 is rank 1.
  std::array<HallOfFameRanks, kActivityKinds> tables;

  HallOfFameRanks& of(ActivityKind kind) { return tables[static_cast<int>(kind)]; }
  const HallOfFameRanks& of(ActivityKind kind) const { return tables[static_cast<int>(kind)]; }
  bool operator==(const HallOfFameTable&) const = default;
};

inline constexpr int kPasswordLength = 12;
using PasswordCodes = std::array<std::int16_t, kPasswordLength>;

// Values set at start-up and never stored.
struct RunTimeValues {
  QString ProgramFolder;    // current directory at start-up
  QString WaveFilesFolder;  // ProgramFolder + "/Wave Files"
  QString line_break = QStringLiteral("\r\n");
  QString paragraph_break = QStringLiteral("\r\n\r\n");
  QString windows_name;
  int row_limit = 31;  // highest list row in use: 25 on a 640 x 480 screen
};

// The single program-wide instances.
AppSettings& app_settings();
HallOfFameTable& hall_of_fame();
PasswordCodes& password_codes();
RunTimeValues& run_time();

// The default title of message boxes and windows (with its trailing blank).
inline const QString kTitle = QStringLiteral("Tallamor ");

// "Windows " plus the version name of the system version major.minor.
QString windows_name_for(int major, int minor);

}  // namespace tallamor
