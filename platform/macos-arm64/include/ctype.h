/* The C library's narrow character classes, as libSystem's functions (the
 * system's own header makes them inline look-ups in its rune tables). */
#ifndef QUILLMERE_CTYPE_H
#define QUILLMERE_CTYPE_H
#include "_quillmere_libc.h"

QUILLMERE_LIBC_BEGIN
int isalpha(int c);
int isalnum(int c);
int isdigit(int c);
int isupper(int c);
int isxdigit(int c);
int isspace(int c);
int tolower(int c);
QUILLMERE_LIBC_END

#endif
