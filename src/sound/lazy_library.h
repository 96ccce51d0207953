#pragma once
// A shared library opened on first use instead of at program start. The
// synthesisers (music and speech) pull in dozens of libraries of their own;
// opening them only when music or speech is first needed keeps that cost out
// of the program's start-up.
//
// A user of a library lists the functions it calls and declares their table,
// typed from the library's own header, with TALLAMOR_LAZY_FUNCTION_TABLE:
//
//   #define FOO_FUNCTIONS(X) X(foo_open) X(foo_close)
//   TALLAMOR_LAZY_FUNCTION_TABLE(Foo, foo, "libfoo.so.1", FOO_FUNCTIONS)
//
// declares struct Foo (a member per function) and const Foo* foo(), which
// opens the library on its first call and returns the table, or null when the
// library cannot be opened or lacks one of the functions.
#define TALLAMOR_LAZY_DECLARE_FUNCTION(name) decltype(&::name) name = nullptr;
#define TALLAMOR_LAZY_BIND_FUNCTION(name) complete = library.bind(table.name, #name) && complete;
#define TALLAMOR_LAZY_FUNCTION_TABLE(Table, accessor, soname, FUNCTIONS)  \
  struct Table {                                                          \
    FUNCTIONS(TALLAMOR_LAZY_DECLARE_FUNCTION)                             \
  };                                                                      \
  const Table* accessor() {                                               \
    static const Table* const functions = []() -> const Table* {          \
      static ::tallamor::LazyLibrary library(soname);                     \
      static Table table;                                                 \
      if (!library.open()) return nullptr;                                \
      bool complete = true;                                               \
      FUNCTIONS(TALLAMOR_LAZY_BIND_FUNCTION)                              \
      return complete ? &table : nullptr;                                 \
    }();                                                                  \
    return functions;                                                     \
  }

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
