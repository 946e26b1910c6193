/* The types that the C++ library's <ctime> names. */
#ifndef QUILLMERE_TIME_H
#define QUILLMERE_TIME_H
#include "_quillmere_libc.h"
typedef unsigned long clock_t;
typedef long time_t;
struct tm { int tm_sec, tm_min, tm_hour, tm_mday, tm_mon, tm_year, tm_wday, tm_yday, tm_isdst; long tm_gmtoff; char *tm_zone; };
struct timespec { time_t tv_sec; long tv_nsec; };
#define CLOCKS_PER_SEC 1000000
#endif
