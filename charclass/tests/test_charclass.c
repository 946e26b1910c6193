/* Table-driven check of the character-class header. Compiled as C; the C++
 * build of the same header is checked by cxx_check.cc. */
#include <stdio.h>

#include "quillmere_charclass.h"

/* One signature fits the predicates and the case mappings alike, which lets a single table hold
   them all. */
typedef int32_t (*fn_t)(int32_t);

/* `name` is the part after quillmere_ and appears only in failure messages. `expected` is compared
   for equality, so a predicate has to return exactly 1 for yes, not just any nonzero value. */
struct row {
  const char *name;
  fn_t fn;
  int32_t input;
  int32_t expected;
};

/* Each macro ties the printed name to the function it calls, so the two cannot drift apart within
   a row: SPACE(0x20, 1) becomes {"iswspace", quillmere_iswspace, 0x20, 1}. */
#define SPACE(c, r) {"iswspace", quillmere_iswspace, c, r}
#define ALPHA(c, r) {"iswalpha", quillmere_iswalpha, c, r}
#define ALNUM(c, r) {"iswalnum", quillmere_iswalnum, c, r}
#define LOWER(c, r) {"iswlower", quillmere_iswlower, c, r}
#define CNTRL(c, r) {"iswcntrl", quillmere_iswcntrl, c, r}
#define BLANK(c, r) {"iswblank", quillmere_iswblank, c, r}
#define UPPER(c, r) {"towupper", quillmere_towupper, c, r}
#define TOLOW(c, r) {"towlower", quillmere_towlower, c, r}

/* Many inputs sit on either side of a boundary, such as 0x200A (last of a white-space run) and
   0x200B (just past it). The values -1 and 0x110000 lie just outside the Unicode range, where
   predicates answer 0 and mappings hand back their input. */
static const struct row rows[] = {
  /* The whole White_Space list, and look-alikes that are not in it. */
  SPACE(0x09, 1), SPACE(0x0A, 1), SPACE(0x0B, 1), SPACE(0x0C, 1), SPACE(0x0D, 1),
  SPACE(0x20, 1), SPACE(0x85, 1), SPACE(0xA0, 1), SPACE(0x1680, 1),
  SPACE(0x2000, 1), SPACE(0x2007, 1), SPACE(0x200A, 1), SPACE(0x2028, 1),
  SPACE(0x2029, 1), SPACE(0x202F, 1), SPACE(0x205F, 1), SPACE(0x3000, 1),
  SPACE(0x08, 0), SPACE(0x0E, 0), SPACE(0x1C, 0), SPACE(0x1F, 0), SPACE(0x21, 0),
  SPACE(0x180E, 0), SPACE(0x200B, 0), SPACE(0x200C, 0), SPACE(0x200D, 0),
  SPACE(0x2060, 0), SPACE(0xFEFF, 0), SPACE(0, 0), SPACE(-1, 0),
  SPACE(INT32_MIN, 0), SPACE(0x110020, 0),

  /* Letters: categories 1..5 only. */
  ALPHA(0x41, 1), ALPHA(0x61, 1), ALPHA(0xAA, 1), ALPHA(0x01C5, 1), ALPHA(0x02B0, 1),
  ALPHA(0x5F, 0), ALPHA(0x30, 0), ALPHA(0x0301, 0), ALPHA(0x0378, 0), ALPHA(0xD800, 0),
  ALPHA(-1, 0), ALPHA(0x110000, 0), ALPHA(0x7FFFFFFF, 0), ALPHA(INT32_MIN, 0),

  /* Letters and numbers: 1..5 and 9..11; marks are neither. */
  ALNUM(0x30, 1), ALNUM(0x2160, 1), ALNUM(0xB2, 1), ALNUM(0xAA, 1), ALNUM(0x01C5, 1),
  ALNUM(0x0301, 0), ALNUM(0x0903, 0), ALNUM(0x20DD, 0), ALNUM(0x5F, 0), ALNUM(0x0378, 0),
  ALNUM(0xD800, 0), ALNUM(-1, 0), ALNUM(0x110000, 0),

  LOWER(0x61, 1), LOWER(0xDF, 1), LOWER(0x03B1, 1), LOWER(0xAA, 0), LOWER(0x01C5, 0),
  LOWER(0x41, 0), LOWER(0xD800, 0), LOWER(-1, 0),

  CNTRL(0x00, 1), CNTRL(0x09, 1), CNTRL(0x7F, 1), CNTRL(0x85, 1), CNTRL(0xAD, 0),
  CNTRL(0x2028, 0), CNTRL(0xD800, 0), CNTRL(-1, 0), CNTRL(0x110000, 0),

  BLANK(0x09, 1), BLANK(0x20, 1), BLANK(0xA0, 1), BLANK(0x1680, 1), BLANK(0x2000, 1),
  BLANK(0x202F, 1), BLANK(0x3000, 1), BLANK(0x0A, 0), BLANK(0x0D, 0), BLANK(0x0B, 0),
  BLANK(0x0C, 0), BLANK(0x200B, 0), BLANK(0x2028, 0), BLANK(0xD800, 0), BLANK(-1, 0),

  UPPER(0x61, 0x41), UPPER(0x41, 0x41), UPPER(0x03B1, 0x0391), UPPER(0x31, 0x31),
  UPPER(0xD800, 0xD800), UPPER(-1, -1), UPPER(0x110000, 0x110000), UPPER(INT32_MIN, INT32_MIN),
  TOLOW(0x41, 0x61), TOLOW(0x61, 0x61), TOLOW(0x0391, 0x03B1), TOLOW(0x01C5, 0x01C6),
  TOLOW(-1, -1), TOLOW(0x110000, 0x110000),
};

int main(void) {
  int failures = 0;
  for (size_t i = 0; i < sizeof rows / sizeof rows[0]; i++) {
    int32_t got = rows[i].fn(rows[i].input);
    if (got != rows[i].expected) {
      /* The casts give %lX a long-sized argument whatever type int32_t is. A negative value is
         sign-extended, so -1 prints as a run of F digits. */
      fprintf(stderr, "quillmere_%s(0x%lX): expected 0x%lX, got 0x%lX\n", rows[i].name,
              (long)rows[i].input, (long)rows[i].expected, (long)got);
      /* The loop goes on after a mismatch, so one run reports every failing row. */
      failures++;
    }
  }
  printf("%zu cases, %d failures\n", sizeof rows / sizeof rows[0], failures);
  /* The status is reduced to 0 or 1 because a raw count could be truncated by the system: 256
     failures would look like success in an eight-bit exit status. */
  return failures != 0;
}
