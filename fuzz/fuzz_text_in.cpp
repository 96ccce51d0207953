// The list editor's Text In reader: at most 32 words, none empty, none with
// blanks around it or a double quote in it; reading the words back joined by
// commas gives the same words.
#include "fuzz_check.h"
#include "app/cp1252.h"
#include "lists/list_editor_rules.h"

using namespace tallamor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QStringList words = read_text_in_words(fuzz::bytes_of(data, size));
  FUZZ_CHECK(words.size() <= 32);
  for (const QString& word : words) {
    FUZZ_CHECK(!word.isEmpty());
    FUZZ_CHECK(word == word.trimmed());
    FUZZ_CHECK(!word.contains(QLatin1Char('"')));
  }
  bool plain = true;
  for (const QString& word : words)
    if (word.contains(QLatin1Char(',')) || word.contains(QLatin1Char('\n')) || word.contains(QLatin1Char('\r')))
      plain = false;
  if (plain) FUZZ_CHECK(read_text_in_words(encode_cp1252(words.join(QLatin1Char(',')))) == words);
  return 0;
}
