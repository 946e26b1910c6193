/* Default run-time options of a sanitized test program (see Sanitize.cmake).
 * The sanitizer runtimes look these functions up at start-up; the environment
 * (ASAN_OPTIONS, UBSAN_OPTIONS, LSAN_OPTIONS) is applied on top of them. */

const char *__asan_default_options(void);
const char *__ubsan_default_options(void);
const char *__lsan_default_options(void);

const char *__asan_default_options(void) {
  return "detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:"
         "check_initialization_order=1:strict_init_order=1:print_summary=1";
}

const char *__ubsan_default_options(void) {
  return "halt_on_error=1:print_stacktrace=1:print_summary=1";
}

const char *__lsan_default_options(void) {
  return "print_suppressions=0";
}
