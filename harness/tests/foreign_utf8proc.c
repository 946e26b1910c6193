/*
 * A host's own copy of the utf8proc functions the scanners use, with wrong
 * answers on purpose. quillmere-harness-foreign-utf8proc is the harness
 * linked with this file and with its symbols in the dynamic symbol table,
 * as a host that carries another utf8proc would be. A grammar library must
 * call its own copy: its corpus then gives the same trees in this host, and
 * none of these functions is ever called. A call that reaches them fails
 * the run at exit, even where the wrong answer changed no tree.
 */
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>
#include <utf8proc.h>

static unsigned long calls;

static void count_call(void) { __atomic_add_fetch(&calls, 1, __ATOMIC_RELAXED); }

/* Every code point is an unassigned one: no letters, digits or controls. */
utf8proc_category_t utf8proc_category(utf8proc_int32_t c) {
  (void)c;
  count_call();
  return UTF8PROC_CATEGORY_CN;
}

/* The same, and without case mappings. */
const utf8proc_property_t *utf8proc_get_property(utf8proc_int32_t c) {
  static const utf8proc_property_t unassigned = {
      .category = UTF8PROC_CATEGORY_CN,
      .decomp_seqindex = UINT16_MAX,
      .casefold_seqindex = UINT16_MAX,
      .uppercase_seqindex = UINT16_MAX,
      .lowercase_seqindex = UINT16_MAX,
      .titlecase_seqindex = UINT16_MAX,
  };
  (void)c;
  count_call();
  return &unassigned;
}

/* The case mappings swapped. */
utf8proc_int32_t utf8proc_toupper(utf8proc_int32_t c) {
  count_call();
  return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

utf8proc_int32_t utf8proc_tolower(utf8proc_int32_t c) {
  count_call();
  return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

__attribute__((destructor)) static void fail_if_called(void) {
  unsigned long n = __atomic_load_n(&calls, __ATOMIC_RELAXED);
  if (n == 0) return;
  fprintf(stderr, "%lu calls reached the host's utf8proc instead of the library's own\n", n);
  fflush(NULL);
  _exit(1);
}
