// The options every instrumented program of the build starts its sanitizer runtimes with, so
// that a test or a program run by hand behaves as under scripts/test. ASAN_OPTIONS and
// UBSAN_OPTIONS in the environment still override them key by key.
//
// intercept_tls_get_addr=0: up to GCC 13 the runtime can take a dynamic thread-local block
// for one laid out as glibc before 2.25 did; its leak check then scans a bogus range at exit
// and crashes after a sound run. Any process that loads GStreamer's or Qt's plugins makes
// such blocks. Leaks are still checked.

extern "C" const char* __asan_default_options();
extern "C" const char* __ubsan_default_options();

extern "C" const char* __asan_default_options() {
  return "detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
