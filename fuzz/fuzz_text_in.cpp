// The list editor's Text In reader: at most 32 words, none empty, none with
// blanks around it, a tab, a double quote or a character a list file cannot
// store in it; refused words and dropped lines name lines of the file; reading
// the words back joined by commas (as UTF-8) gives the same words.
#include "fuzz_check.h"
#include "lists/list_editor_rules.h"

using namespace tallamor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::bytes_of(data, size);
  const TextInResult read = read_text_in(bytes);
  FUZZ_CHECK(read.words.size() <= 32);
  for (const QString& word : read.words) {
    FUZZ_CHECK(!word.isEmpty());
    FUZZ_CHECK(word == word.trimmed());
    FUZZ_CHECK(!word.contains(QLatin1Char('\t')));
    FUZZ_CHECK(!first_unstorable(word));
  }
  const int lines = static_cast<int>(bytes.count('\n') + bytes.count('\r')) + 1;
  for (const TextInResult::Refusal& refusal : read.refused) FUZZ_CHECK(refusal.line >= 1 && refusal.line <= lines);
  FUZZ_CHECK((read.first_dropped_line == 0) == (read.last_dropped_line == 0));
  FUZZ_CHECK(read.first_dropped_line == 0 || read.words.size() == 32);
  FUZZ_CHECK(read.first_dropped_line <= read.last_dropped_line && read.last_dropped_line <= lines);
  bool plain = true;
  for (const QString& word : read.words)
    if (word.contains(QLatin1Char(',')) || word.contains(QLatin1Char('\n')) || word.contains(QLatin1Char('\r')))
      plain = false;
  if (plain) FUZZ_CHECK(read_text_in(read.words.join(QLatin1Char(',')).toUtf8()).words == read.words);
  return 0;
}
