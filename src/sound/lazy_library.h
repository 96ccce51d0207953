#pragma once
// A shared library opened on first use instead of at program start. The
// synthesisers (music and speech) pull in dozens of libraries of their own;
// opening them only when music or speech is first needed keeps that cost out
// of the program's start-up.
//
// A user of a library declares a table of the functions it calls, typed from
// the library's own header, and fills it once:
//
//   struct Api { decltype(&::foo_open) foo_open = nullptr; ... };
//   LazyLibrary lib("libfoo.so.1");
//   Api api;
//   bool ok = lib.open() && lib.bind(api.foo_open, "foo_open") && ...;
namespace tallamor {

class LazyLibrary {
 public:
  // soname: the library's file name with its major version ("libfoo.so.1"),
  // found where the system's loader finds libraries.
  explicit LazyLibrary(const char* soname) : soname_(soname) {}
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  // Opens the library (once); false when it cannot be opened. It stays open
  // until the program ends.
  bool open();
  // Looks the function up; false, leaving it null, when the library lacks it.
  template <typename Fn>
  bool bind(Fn*& function, const char* name) {
    function = reinterpret_cast<Fn*>(symbol(name));
    return function != nullptr;
  }

 private:
  void* symbol(const char* name) const;

  const char* soname_;
  void* handle_ = nullptr;
  bool tried_ = false;
};

}  // namespace tallamor
