// The CFML scanner body is kept in common/, where the library's other
// sources find it.
#include "cfml/common/scanner.h"
