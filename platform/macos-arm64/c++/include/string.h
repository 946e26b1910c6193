/* <string.h> for the C++ library's headers: the C library's declarations,
 * which stand as they are (the C++ library adds no overloads of its own
 * for the const forms). */
#define __CORRECT_ISO_CPP_STRING_H_PROTO
#include_next <string.h>
