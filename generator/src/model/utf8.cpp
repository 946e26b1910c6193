/*
 * Turns UTF-8 text into code points and back. The strict decode classifies one sequence and leaves
 * it to the caller to advance; decode_lenient builds on it and moves the index itself, and the
 * overload for a whole text repeats that until the end. No state is kept between calls.
 */
#include "model/utf8.h"

namespace qm::utf8 {

Step decode(std::string_view text, size_t i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  Step step;
  step.code_point = c;
  if (c < 0x80) return step;
  size_t len;
  uint32_t cp;
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
  } else {
    step.status = Status::BadLead;
    return step;
  }
  if (i + len > text.size()) {
    step.status = Status::Truncated;
    return step;
  }
  for (size_t k = 1; k < len; k++) {
    const unsigned char d = static_cast<unsigned char>(text[i + k]);
    if ((d & 0xC0) != 0x80) {
      step.status = Status::BadContinuation;
      step.bad_at = k;
      return step;
    }
    // Each continuation byte adds six bits: E2 82 AC starts with 0x2, becomes 0x82 and ends as
    // 0x20AC.
    cp = (cp << 6) | (d & 0x3F);
  }
  step.code_point = cp;
  step.length = len;
  static const uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  // Indexed by length: C0 80 yields 0, below the two-byte minimum 0x80, so it is BadValue although
  // length is already 2.
  if (cp < kMinimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    step.status = Status::BadValue;
  return step;
}

uint32_t decode_lenient(std::string_view text, size_t& i) {
  const Step step = decode(text, i);
  if (step.status == Status::Ok || step.status == Status::BadValue) {
    i += step.length;
    return step.code_point;
  }
  // Stepping a single byte after a failure guarantees progress and lets decoding resume at the
  // very next byte.
  i++;
  return step.code_point;
}

std::vector<uint32_t> decode_lenient(std::string_view text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) out.push_back(decode_lenient(text, i));
  return out;
}

std::string encode(uint32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

}  // namespace qm::utf8
