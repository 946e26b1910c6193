/* The types the C library headers here share, with the macOS arm64 ABI:
 * 64-bit long and size_t, a 32-bit int wchar_t and wint_t. These headers
 * declare only what the grammar libraries may call (the C runtime functions
 * of libSystem that libSystem.B.tbd lists). */
#ifndef QUILLMERE_LIBC_H
#define QUILLMERE_LIBC_H

#if !defined(__APPLE__) || !defined(__aarch64__) || __SIZEOF_LONG__ != 8 || __SIZEOF_WCHAR_T__ != 4
#error "these headers describe macOS on 64-bit Arm only"
#endif

#ifdef __cplusplus
#define QUILLMERE_LIBC_BEGIN extern "C" {
#define QUILLMERE_LIBC_END }
#else
#define QUILLMERE_LIBC_BEGIN
#define QUILLMERE_LIBC_END
#endif

#ifndef NULL
#ifdef __cplusplus
#define NULL __null
#else
#define NULL ((void *)0)
#endif
#endif

typedef __SIZE_TYPE__ size_t;
typedef int wint_t;
#ifndef __cplusplus
typedef __WCHAR_TYPE__ wchar_t;
#endif

#endif
