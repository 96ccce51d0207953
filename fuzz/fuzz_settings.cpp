// The settings file reader. Whatever it reads must write out and read back
// to the same values: once written, a file is stable under read and write
// (a text item that could not be stored as read, say with a double quote,
// changes at the first write and never again, and shifts nothing after it).
#include "core/app_settings.h"
#include "core/settings_file.h"
#include "fuzz_check.h"

using namespace tallamor;

namespace {
struct Settings {
  AppSettings settings;
  PasswordCodes codes{};
  HallOfFameTable hall_of_fame;
  int read(const QByteArray& bytes) {
    const int error = read_settings(bytes, {&settings, &codes, &hall_of_fame});
    repair_ranges(settings);
    return error;
  }
  QByteArray write() const { return write_settings(settings, codes, hall_of_fame); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Settings first;
  first.read(fuzz::bytes_of(data, size));
  // 62 lines at the least: a text item may hold line breaks of its own.
  const QByteArray once = first.write();
  FUZZ_CHECK(once.count("\r\n") >= 62);

  // Read back, it writes out the same bytes: a save of what a save wrote
  // changes nothing.
  Settings second;
  FUZZ_CHECK(second.read(once) == 0);
  FUZZ_CHECK(second.write() == once);
  return 0;
}
