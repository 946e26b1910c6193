/* Formatted output to the standard error stream, for the scanners that
 * report a broken invariant before they stop. */
#ifndef QUILLMERE_STDIO_H
#define QUILLMERE_STDIO_H
#include "_quillmere_libc.h"

QUILLMERE_LIBC_BEGIN
typedef struct __sFILE FILE;
extern FILE *__stderrp;
#define stderr __stderrp
int fprintf(FILE *__restrict stream, const char *__restrict format, ...) __attribute__((__format__(__printf__, 2, 3)));
QUILLMERE_LIBC_END

#endif
