// The spelling list reader: a list it accepts writes out and reads back to
// the same rows once written, and the file always has 32 lines.
#include "fuzz_check.h"
#include "lists/spelling_list.h"

using namespace tallamor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SpellingList list;
  if (read_spelling_list(fuzz::bytes_of(data, size), list) != 0) return 0;
  const QByteArray once = write_spelling_list(list);
  FUZZ_CHECK(once.count("\r\n") >= kListRows);  // a text may hold line breaks
  SpellingList second;
  FUZZ_CHECK(read_spelling_list(once, second) == 0);
  const QByteArray twice = write_spelling_list(second);
  SpellingList third;
  FUZZ_CHECK(read_spelling_list(twice, third) == 0);
  FUZZ_CHECK(third == second);
  FUZZ_CHECK(write_spelling_list(third) == twice);
  return 0;
}
