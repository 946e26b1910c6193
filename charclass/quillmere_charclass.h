/*
 * Character tests and case mappings for external scanners.
 *
 * Each function stands in for the C library's wide-character function whose
 * name ends its own (quillmere_iswspace for iswspace, ...), but its answer
 * depends only on the code point: never on the locale or on the width of
 * wchar_t. White space is Unicode's White_Space list; everything else comes
 * from utf8proc's general categories and simple case mappings.
 *
 * All functions have internal linkage, so every scanner that includes this
 * header carries its own copy and no library exports them.
 */
#ifndef QUILLMERE_CHARCLASS_H_
#define QUILLMERE_CHARCLASS_H_

#include <stdint.h>
#include <utf8proc.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One unsigned comparison rejects both negative values and values above
 * U+10FFFF. */
static inline int quillmere_in_unicode_range(int32_t c) {
  return (uint32_t)c <= 0x10FFFFu;
}

static inline int32_t quillmere_iswspace(int32_t c) {
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  if (c < 0x85) return 0;
  switch (c) {
    case 0x0085: case 0x00A0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F:
    case 0x3000:
      return 1;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

static inline int32_t quillmere_iswalpha(int32_t c) {
  if (!quillmere_in_unicode_range(c)) return 0;
  utf8proc_category_t cat = utf8proc_category(c);
  return cat >= UTF8PROC_CATEGORY_LU && cat <= UTF8PROC_CATEGORY_LO;
}

static inline int32_t quillmere_iswalnum(int32_t c) {
  if (!quillmere_in_unicode_range(c)) return 0;
  utf8proc_category_t cat = utf8proc_category(c);
  return (cat >= UTF8PROC_CATEGORY_LU && cat <= UTF8PROC_CATEGORY_LO) ||
         (cat >= UTF8PROC_CATEGORY_ND && cat <= UTF8PROC_CATEGORY_NO);
}

static inline int32_t quillmere_iswlower(int32_t c) {
  if (!quillmere_in_unicode_range(c)) return 0;
  return utf8proc_category(c) == UTF8PROC_CATEGORY_LL;
}

static inline int32_t quillmere_iswcntrl(int32_t c) {
  if (!quillmere_in_unicode_range(c)) return 0;
  return utf8proc_category(c) == UTF8PROC_CATEGORY_CC;
}

static inline int32_t quillmere_iswblank(int32_t c) {
  if (c == 0x09) return 1;
  if (!quillmere_in_unicode_range(c)) return 0;
  return utf8proc_category(c) == UTF8PROC_CATEGORY_ZS;
}

static inline int32_t quillmere_towupper(int32_t c) {
  return quillmere_in_unicode_range(c) ? utf8proc_toupper(c) : c;
}

static inline int32_t quillmere_towlower(int32_t c) {
  return quillmere_in_unicode_range(c) ? utf8proc_tolower(c) : c;
}

#ifdef __cplusplus
}
#endif

#endif /* QUILLMERE_CHARCLASS_H_ */
