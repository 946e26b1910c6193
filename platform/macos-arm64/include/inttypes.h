/* The fixed-width integer types (the compiler's stdint.h); no format
 * macros or conversion functions, which no library uses. */
#ifndef QUILLMERE_INTTYPES_H
#define QUILLMERE_INTTYPES_H
#include <stdint.h>
#endif
