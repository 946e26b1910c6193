/* Declarations that the C++ library's <cmath> names; nothing here is
 * imported unless a scanner calls it, and the dylib check holds every
 * library to the stubs' lists. */
#ifndef QUILLMERE_MATH_H
#define QUILLMERE_MATH_H
#include "_quillmere_libc.h"

/* Arm64 evaluates float and double expressions in their own precision, so each evaluation type is
   simply the type itself. */
typedef float float_t;
typedef double double_t;
/* Builtins make these infinities compile-time constants, so using them needs no library symbol. */
#define HUGE_VAL __builtin_huge_val()
#define HUGE_VALF __builtin_huge_valf()
#define HUGE_VALL __builtin_huge_vall()
#define INFINITY __builtin_inff()
#define NAN __builtin_nanf("")
/* Callers compare fpclassify's result with these numbers, so macros and results must come from the
   same set. */
#define FP_NAN 1
#define FP_INFINITE 2
#define FP_ZERO 3
#define FP_NORMAL 4
#define FP_SUBNORMAL 5
/* The builtin takes its class values by position: NaN, infinite, normal, subnormal, zero. That is
   not the numeric order above, so sorting the arguments would mislabel results. As it stands, 0.0
   gives 3 and 1.0 gives 4. */
#define fpclassify(x) __builtin_fpclassify(FP_NAN, FP_INFINITE, FP_NORMAL, FP_SUBNORMAL, FP_ZERO, x)
/* This reads the sign bit itself, so -0.0 gives a nonzero result although -0.0 < 0 is false. */
#define signbit(x) __builtin_signbit(x)
#define isfinite(x) __builtin_isfinite(x)
#define isinf(x) __builtin_isinf(x)
#define isnan(x) __builtin_isnan(x)
#define isnormal(x) __builtin_isnormal(x)
/* Unlike the plain operators, these comparisons raise no invalid-operation flag for a quiet NaN.
   With a NaN operand they give 0, except isunordered, which gives 1; so islessgreater differs from
   x != y there. */
#define isgreater(x, y) __builtin_isgreater(x, y)
#define isgreaterequal(x, y) __builtin_isgreaterequal(x, y)
#define isless(x, y) __builtin_isless(x, y)
#define islessequal(x, y) __builtin_islessequal(x, y)
#define islessgreater(x, y) __builtin_islessgreater(x, y)
#define isunordered(x, y) __builtin_isunordered(x, y)

/* C linkage keeps the names unmangled in C++. It also rules out overloading, hence a separate
   suffixed name for each precision. */
QUILLMERE_LIBC_BEGIN
/* double */
double acos(double x);
double asin(double x);
double atan(double x);
double cos(double x);
double sin(double x);
double tan(double x);
double cosh(double x);
double sinh(double x);
double tanh(double x);
double exp(double x);
double log(double x);
double log10(double x);
double sqrt(double x);
double ceil(double x);
double fabs(double x);
double floor(double x);
double acosh(double x);
double asinh(double x);
double atanh(double x);
double cbrt(double x);
double erf(double x);
double erfc(double x);
double exp2(double x);
/* Keeps the digits that exp(x) - 1 loses near zero: for x = 1e-20 the subtraction gives 0, this
   about 1e-20. */
double expm1(double x);
double lgamma(double x);
double log1p(double x);
double log2(double x);
double logb(double x);
double nearbyint(double x);
double rint(double x);
/* Halves go away from zero whatever the rounding mode: round(2.5) is 3, while rint(2.5) is 2 in
   the default mode. */
double round(double x);
double tgamma(double x);
double trunc(double x);
/* The first argument is the ordinate despite its name: atan2(1, 0) is pi/2 and atan2(0, 1) is 0. */
double atan2(double x, double y);
double pow(double x, double y);
/* The quotient is truncated, so the result keeps the sign of x: fmod(5, 3) is 2. The remainder
   function rounds the quotient to nearest and gives -1. */
double fmod(double x, double y);
double copysign(double x, double y);
double fdim(double x, double y);
/* A single NaN operand is ignored and the other one returned, which a plain x > y ? x : y does not
   ensure. */
double fmax(double x, double y);
double fmin(double x, double y);
double hypot(double x, double y);
double nextafter(double x, double y);
double remainder(double x, double y);
/* Splits x into a fraction of magnitude in [0.5, 1) and a power of two: 8.0 returns 0.5 and stores
   4. ldexp(0.5, 4) puts it back together. */
double frexp(double x, int *e);
double ldexp(double x, int e);
/* Both parts carry the sign of x: -2.75 returns -0.75 and stores -2.0. */
double modf(double x, double *i);
int ilogb(double x);
long lrint(double x);
long lround(double x);
long long llrint(double x);
long long llround(double x);
double nan(const char *tag);
double nexttoward(double x, long double y);
/* Only the sign and at least the low three bits of the quotient reach q, so it cannot serve as the
   full quotient. */
double remquo(double x, double y, int *q);
double scalbln(double x, long e);
double scalbn(double x, int e);
/* Rounds once, after the addition, so the result can differ from x * y + z computed in two steps. */
double fma(double x, double y, double z);
/* float */
float acosf(float x);
float asinf(float x);
float atanf(float x);
float cosf(float x);
float sinf(float x);
float tanf(float x);
float coshf(float x);
float sinhf(float x);
float tanhf(float x);
float expf(float x);
float logf(float x);
float log10f(float x);
float sqrtf(float x);
float ceilf(float x);
float fabsf(float x);
float floorf(float x);
float acoshf(float x);
float asinhf(float x);
float atanhf(float x);
float cbrtf(float x);
float erff(float x);
float erfcf(float x);
float exp2f(float x);
float expm1f(float x);
float lgammaf(float x);
float log1pf(float x);
float log2f(float x);
float logbf(float x);
float nearbyintf(float x);
float rintf(float x);
float roundf(float x);
float tgammaf(float x);
float truncf(float x);
float atan2f(float x, float y);
float powf(float x, float y);
float fmodf(float x, float y);
float copysignf(float x, float y);
float fdimf(float x, float y);
float fmaxf(float x, float y);
float fminf(float x, float y);
float hypotf(float x, float y);
float nextafterf(float x, float y);
float remainderf(float x, float y);
float frexpf(float x, int *e);
float ldexpf(float x, int e);
float modff(float x, float *i);
int ilogbf(float x);
long lrintf(float x);
long lroundf(float x);
long long llrintf(float x);
long long llroundf(float x);
float nanf(const char *tag);
/* The target stays long double so that it is not rounded first: from 1.0f towards 1.0 + 1e-10 this
   steps up one float, while nextafterf would see two equal values and stay. */
float nexttowardf(float x, long double y);
float remquof(float x, float y, int *q);
float scalblnf(float x, long e);
float scalbnf(float x, int e);
float fmaf(float x, float y, float z);
/* long double */
long double acosl(long double x);
/* On this platform long double has the same 64-bit format as double, so these add no precision;
   C++ still treats it as a distinct type. */
long double asinl(long double x);
long double atanl(long double x);
long double cosl(long double x);
long double sinl(long double x);
long double tanl(long double x);
long double coshl(long double x);
long double sinhl(long double x);
long double tanhl(long double x);
long double expl(long double x);
long double logl(long double x);
long double log10l(long double x);
long double sqrtl(long double x);
long double ceill(long double x);
long double fabsl(long double x);
long double floorl(long double x);
long double acoshl(long double x);
long double asinhl(long double x);
long double atanhl(long double x);
long double cbrtl(long double x);
long double erfl(long double x);
long double erfcl(long double x);
long double exp2l(long double x);
long double expm1l(long double x);
long double lgammal(long double x);
long double log1pl(long double x);
long double log2l(long double x);
long double logbl(long double x);
long double nearbyintl(long double x);
long double rintl(long double x);
long double roundl(long double x);
long double tgammal(long double x);
long double truncl(long double x);
long double atan2l(long double x, long double y);
long double powl(long double x, long double y);
long double fmodl(long double x, long double y);
long double copysignl(long double x, long double y);
long double fdiml(long double x, long double y);
long double fmaxl(long double x, long double y);
long double fminl(long double x, long double y);
long double hypotl(long double x, long double y);
long double nextafterl(long double x, long double y);
long double remainderl(long double x, long double y);
long double frexpl(long double x, int *e);
long double ldexpl(long double x, int e);
/* The pointer must match the suffix: the whole part is stored as a long double here, as a float in
   modff. */
long double modfl(long double x, long double *i);
int ilogbl(long double x);
long lrintl(long double x);
long lroundl(long double x);
long long llrintl(long double x);
long long llroundl(long double x);
long double nanl(const char *tag);
long double nexttowardl(long double x, long double y);
long double remquol(long double x, long double y, int *q);
long double scalblnl(long double x, long e);
long double scalbnl(long double x, int e);
long double fmal(long double x, long double y, long double z);
QUILLMERE_LIBC_END

#endif
