#pragma once
// Timing bounds of the tests in the sanitizer build.
#include <QtGlobal>

// Told apart by the compiler's own macros, so that this always follows the
// flags the test was compiled with (GCC defines __SANITIZE_ADDRESS__ for
// -fsanitize=address; clang answers __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define TALLAMOR_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALLAMOR_TEST_SANITIZED 1
#endif
#endif

namespace tallamor::test {

// Under AddressSanitizer and the undefined-behaviour sanitizer the program's
// own work runs about twice as slowly: every allocation records its stack,
// freed memory is poisoned and held back, loaded libraries are relocated
// against the sanitizer runtime. A timing bound is written as the length of
// what a test waits for (a sound, a delay) plus an allowance for that work;
// the sanitizer build multiplies the allowance by this factor. The normal
// build keeps its bounds as they are.
#ifdef TALLAMOR_TEST_SANITIZED
inline constexpr int kSanitizerSlowdown = 2;
#else
inline constexpr int kSanitizerSlowdown = 1;
#endif

// An allowance of `normal_ms` for the program's own work, as this build
// needs it.
constexpr qint64 work_allowance_ms(qint64 normal_ms) { return normal_ms * kSanitizerSlowdown; }

}  // namespace tallamor::test
