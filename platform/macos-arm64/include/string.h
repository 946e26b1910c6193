/*
 * Declares the byte and string primitives with C linkage; the mem functions take explicit lengths,
 * while strlen, strcmp and strchr rely on a terminating zero.
 */
#ifndef QUILLMERE_STRING_H
#define QUILLMERE_STRING_H
#include "_quillmere_libc.h"

QUILLMERE_LIBC_BEGIN
void *memcpy(void *__restrict to, const void *__restrict from, size_t n);
/* Unlike memcpy, allows the two ranges to overlap. */
void *memmove(void *to, const void *from, size_t n);
void *memset(void *to, int byte, size_t n);
int memcmp(const void *a, const void *b, size_t n);
void *memchr(const void *s, int byte, size_t n);
size_t strlen(const char *s);
int strcmp(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
/* Writes no terminator when from has n or more characters. */
char *strncpy(char *__restrict to, const char *__restrict from, size_t n);
char *strchr(const char *s, int c);
QUILLMERE_LIBC_END

#endif
