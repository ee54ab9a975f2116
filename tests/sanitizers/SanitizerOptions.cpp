// The sanitizers' defaults for every executable of the sanitizer build: the tests, the app
// they start and the tools. The runtimes read these before main; options given in the
// environment (LSAN_OPTIONS and the like) come after them.

extern "C" {

// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the sanitizer runtime looks for
const char* __lsan_default_options() { return "suppressions=" STACKYARD_LSAN_SUPPRESSIONS; }

// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the sanitizer runtime looks for
const char* __ubsan_default_options() { return "print_stacktrace=1"; }
}
