/* assert() as the macOS C library defines it: a failure calls __assert_rtn,
 * which reports the expression and aborts. No include guard: NDEBUG may
 * change between inclusions. */
#include "_quillmere_libc.h"

#undef assert
#ifdef NDEBUG
#define assert(e) ((void)0)
#else
QUILLMERE_LIBC_BEGIN
void __assert_rtn(const char *function, const char *file, int line, const char *expression)
    __attribute__((__noreturn__, __cold__));
QUILLMERE_LIBC_END
#define assert(e) \
  (__builtin_expect(!(e), 0) ? __assert_rtn(__func__, __FILE__, __LINE__, #e) : (void)0)
#endif

#if !defined(__cplusplus) && __STDC_VERSION__ >= 201112L && !defined(static_assert)
#define static_assert _Static_assert
#endif
