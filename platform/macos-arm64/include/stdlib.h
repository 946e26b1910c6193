/*
 * Declares heap allocation and process exit with C linkage, so that C and C++ callers link to the
 * same symbols.
 */
#ifndef QUILLMERE_STDLIB_H
#define QUILLMERE_STDLIB_H
#include "_quillmere_libc.h"

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1

QUILLMERE_LIBC_BEGIN
void *malloc(size_t size);
void *calloc(size_t count, size_t size);
/* The old pointer stays valid if this returns null. */
void *realloc(void *block, size_t size);
void free(void *block);
void abort(void) __attribute__((__noreturn__, __cold__));
void exit(int status) __attribute__((__noreturn__));
QUILLMERE_LIBC_END

#endif
