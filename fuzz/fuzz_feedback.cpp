// The feedback description files (tm_wave.def, tm_wave.set): the reader, the
// table of voices filled from them, and a stable write and read back.
#include "core/app_settings.h"
#include "fuzz_check.h"
#include "sound/feedback_sounds.h"

using namespace tallamor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::bytes_of(data, size);
  if (run_time().ProgramFolder.isEmpty()) {
    run_time().ProgramFolder = QStringLiteral("/nonexistent-program-folder");
    run_time().WaveFilesFolder = run_time().ProgramFolder + QStringLiteral("/Wave Files");
  }
  FeedbackSounds table;
  const int error = fill_feedback_sounds(table, false, &bytes);
  FUZZ_CHECK(error == 0 || error == 62);
  for (int i = 0; i < kFeedbackVoices; ++i) FUZZ_CHECK(!table.correct_waves[i].isEmpty() || error != 0);

  FeedbackDescriptions first;
  const int read = read_feedback_descriptions(bytes, first);
  FUZZ_CHECK(read >= 0 && read <= kFeedbackVoices);
  const QByteArray once = write_feedback_descriptions(first);
  FUZZ_CHECK(once.count("\r\n") >= kFeedbackVoices);  // a text may hold line breaks
  // Read back, it writes out the same bytes: a save of what a save wrote
  // changes nothing.
  FeedbackDescriptions second;
  FUZZ_CHECK(read_feedback_descriptions(once, second) == kFeedbackVoices);
  FUZZ_CHECK(write_feedback_descriptions(second) == once);
  return 0;
}
