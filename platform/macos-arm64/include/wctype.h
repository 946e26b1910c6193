/* The C library's wide character classes, as libSystem's functions. */
#ifndef QUILLMERE_WCTYPE_H
#define QUILLMERE_WCTYPE_H
#include "_quillmere_libc.h"

#define WEOF ((wint_t)-1)

QUILLMERE_LIBC_BEGIN
int iswspace(wint_t c);
int iswdigit(wint_t c);
int iswupper(wint_t c);
int iswpunct(wint_t c);
int iswblank(wint_t c);
/* The V scanner's letter test: the narrow class is undefined above 255 on
 * Linux, so it asks the wide one. */
int iswalpha(wint_t c);
QUILLMERE_LIBC_END

#endif
