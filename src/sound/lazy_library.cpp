/*
 * Loads a shared library at the first open and remembers the outcome, so a failed load is not
 * retried.
 */
#include "sound/lazy_library.h"

#include <dlfcn.h>

namespace tallamor {

bool LazyLibrary::open() {
  if (!tried_) {
    tried_ = true;
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
  }
  return handle_ != nullptr;
}

void* LazyLibrary::symbol(const char* name) const { return handle_ != nullptr ? dlsym(handle_, name) : nullptr; }

}  // namespace tallamor
