/* <stdlib.h> for the C++ library's headers: the C library's declarations
 * and the types and functions that <cstdlib> names. */
#include_next <stdlib.h>
#ifndef QUILLMERE_CXX_STDLIB_H
#define QUILLMERE_CXX_STDLIB_H
typedef struct { int quot, rem; } div_t;
typedef struct { long quot, rem; } ldiv_t;
typedef struct { long long quot, rem; } lldiv_t;
QUILLMERE_LIBC_BEGIN
int abs(int n);
long labs(long n);
long long llabs(long long n);
div_t div(int n, int d);
ldiv_t ldiv(long n, long d);
lldiv_t lldiv(long long n, long long d);
int posix_memalign(void **p, size_t alignment, size_t size);
QUILLMERE_LIBC_END
#endif
