/* mbstate_t as macOS arm64 defines it, for the C++ library's <iosfwd>. */
#ifndef QUILLMERE_MBSTATE_T_H
#define QUILLMERE_MBSTATE_T_H
typedef union { char __mbstate8[128]; long long _mbstateL; } __mbstate_t;
typedef __mbstate_t mbstate_t;
#endif
