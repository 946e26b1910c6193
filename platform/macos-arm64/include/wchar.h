/*
 * Declares a wide-character search bounded by a count, not a terminator.
 */
#ifndef QUILLMERE_WCHAR_H
#define QUILLMERE_WCHAR_H
#include "_quillmere_libc.h"

#define WEOF ((wint_t)-1)

QUILLMERE_LIBC_BEGIN
wchar_t *wmemchr(const wchar_t *s, wchar_t c, size_t n);
QUILLMERE_LIBC_END

#endif
