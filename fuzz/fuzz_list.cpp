// The spelling list reader: a list it accepts writes out and reads back to
// rows that write out the same file again, and the file always has 32 lines.
#include "fuzz_check.h"
#include "lists/spelling_list.h"

using namespace tallamor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SpellingList list;
  if (read_spelling_list(fuzz::bytes_of(data, size), list) != 0) return 0;
  const QByteArray once = write_spelling_list(list);
  FUZZ_CHECK(once.count("\r\n") >= kListRows);  // a text may hold line breaks
  // Read back, it writes out the same bytes: a save of what a save wrote
  // changes nothing.
  SpellingList second;
  FUZZ_CHECK(read_spelling_list(once, second) == 0);
  FUZZ_CHECK(write_spelling_list(second) == once);
  return 0;
}
