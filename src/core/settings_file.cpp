/*
 * Turns the settings, password codes and Hall of Fame into a flat run of items and back. Reading
 * and writing go through the same table of fields for the options and the same rank and activity
 * loops for the records, so the two directions keep one order. Items carry no names: position
 * alone says what a value is. Reading stops at the first item that is not there and keeps what was
 * stored up to then.
 */
#include "core/settings_file.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "core/item_file.h"

namespace tallamor {

namespace {

// Brings a number from the file into the range of the field's type instead of letting it wrap: for
// a 16-bit field 40000 becomes 32767 and -40000 becomes -32768.
template <typename T>
T clamp_to(qint64 v) {
  return static_cast<T>(std::clamp<qint64>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// One field of line 2: how to read it and how to write it.
struct Field {
  // Returns false when there is no item to read, leaving the setting as it was.
  std::function<bool(ItemReader&, AppSettings&)> read;
  std::function<void(ItemWriter&, const AppSettings&)> write;
};

// T is deduced from the member, so the clamping range follows the field's declared type and needs
// no change here if that type changes.
template <typename T>
Field number_field(T AppSettings::*member) {
  return {[member](ItemReader& r, AppSettings& s) {
            const auto v = r.number();
            if (!v) return false;
            s.*member = clamp_to<T>(*v);
            return true;
          },
          [member](ItemWriter& w, const AppSettings& s) { w.number(s.*member); }};
}

// The text counterpart of number_field(): the item is stored as read, with no limit on its length
// here.
Field text_field(QString AppSettings::*member) {
  return {[member](ItemReader& r, AppSettings& s) {
            const auto v = r.text();
            if (!v) return false;
            s.*member = *v;
            return true;
          },
          [member](ItemWriter& w, const AppSettings& s) { w.text(s.*member); }};
}

// Line 2 of the file, in order.
const std::vector<Field>& line_two() {
  // The order of entries is the file format. Adding, removing or moving one shifts the meaning of
  // the items after it in files already written. The reserved fields are carried through like the
  // others, which keeps their places filled. The table is built on the first call and then reused.
  static const std::vector<Field> fields = {
      number_field(&AppSettings::word_preview),
      number_field(&AppSettings::word_view),
      number_field(&AppSettings::flash_word),
      number_field(&AppSettings::voice_only),
      number_field(&AppSettings::flash_delay),
      number_field(&AppSettings::sound),
      number_field(&AppSettings::sound_board),
      number_field(&AppSettings::scramble_speed),
      number_field(&AppSettings::search_level),
      number_field(&AppSettings::adult_mode),
      number_field(&AppSettings::editor_notes),
      text_field(&AppSettings::reserved_1),
      number_field(&AppSettings::match_case),
      number_field(&AppSettings::graphics_theme),
      number_field(&AppSettings::protect_list_editor),
      number_field(&AppSettings::full_name_hall_of_fame),
      number_field(&AppSettings::protect_open_list),
      number_field(&AppSettings::reserved_2),
      number_field(&AppSettings::default_feedback),
      number_field(&AppSettings::protect_wave_usage),
      number_field(&AppSettings::alphabet_case),
      number_field(&AppSettings::reserved_3),
      text_field(&AppSettings::reserved_4),
      number_field(&AppSettings::data_log_disabled),
      number_field(&AppSettings::sign_in_enabled),
      number_field(&AppSettings::sign_in_sound),
  };
  return fields;
}

}  // namespace

// All three pointers in the record must be set; they are used without a check. Items are taken one
// after another, and nothing here looks at where lines end.
int read_settings(const QByteArray& bytes, const SettingsRecord& into) {
  ItemReader reader(bytes);
  const auto path = reader.text();
  if (!path) return kInputPastEnd;
  into.settings->list_path = *path;
  for (const Field& field : line_two())
    if (!field.read(reader, *into.settings)) return kInputPastEnd;
  for (auto& code : *into.codes) {
    const auto v = reader.number();
    if (!v) return kInputPastEnd;
    code = clamp_to<std::int16_t>(*v);
  }
  for (int rank = 0; rank < kHallOfFameRanks; ++rank) {
    for (ActivityKind kind : kHallOfFameFileOrder) {
      HallOfFameEntry& entry = into.hall_of_fame->of(kind)[rank];
      const auto name = reader.text();
      if (!name) return kInputPastEnd;
      // Stored before the score is read, so a file ending between the two leaves the new name
      // beside the old score.
      entry.player_name = *name;
      const auto score = reader.number();
      if (!score) return kInputPastEnd;
      entry.score = clamp_to<std::int16_t>(*score);
      const auto label = reader.text();
      if (!label) return kInputPastEnd;
      entry.words_label = *label;
    }
  }
  return 0;
}

QByteArray write_settings(const AppSettings& settings, const PasswordCodes& codes,
                          const HallOfFameTable& hall_of_fame) {
  ItemWriter w;
  w.text(settings.list_path);
  w.end_line();
  // The same table as in read_settings(), so a new option needs only one entry there.
  for (const Field& field : line_two()) field.write(w, settings);
  w.end_line();
  for (auto code : codes) w.number(code);
  bool first = true;
  for (int rank = 0; rank < kHallOfFameRanks; ++rank) {
    for (ActivityKind kind : kHallOfFameFileOrder) {
      // The first record shares line 3 with the password codes.
      if (!first) w.end_line();
      first = false;
      const HallOfFameEntry& e = hall_of_fame.of(kind)[rank];
      w.text(e.player_name);
      w.number(e.score);
      w.text(e.words_label);
    }
  }
  // The loop ends a line only ahead of a record, so the last one is closed here.
  w.end_line();
  return w.bytes();
}

}  // namespace tallamor
