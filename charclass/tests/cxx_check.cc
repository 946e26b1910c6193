// Compiles the header as C++ (the C++ scanners include it); built, not run.
#include "quillmere_charclass.h"

int quillmere_charclass_cxx_check(int32_t c) {
  return quillmere_iswspace(c) + quillmere_iswalpha(c) + quillmere_iswalnum(c) +
         quillmere_iswlower(c) + quillmere_iswcntrl(c) + quillmere_iswblank(c) +
         quillmere_towupper(c) + quillmere_towlower(c);
}
