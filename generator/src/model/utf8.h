// UTF-8: the one decoder every stage uses, and the encoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::utf8 {

enum class Status : uint8_t {
  Ok,
  BadLead,          // the byte begins no sequence
  Truncated,        // the sequence runs past the end of the text
  BadContinuation,  // byte `bad_at` of the sequence is no continuation byte
  BadValue,         // well formed, but overlong, a surrogate or above U+10FFFF
};

struct Step {
  uint32_t code_point = 0;  // the value (Ok, BadValue), else the byte at the start
  size_t length = 1;        // bytes taken (Ok, BadValue), else 1
  Status status = Status::Ok;
  size_t bad_at = 0;        // BadContinuation: offset of the bad byte in the sequence
};

// Decodes the sequence that begins at text[i] (i < text.size()). A lead byte
// 0xC0-0xDF begins two bytes, 0xE0-0xEF three and 0xF0-0xF7 four; the value
// is checked last.
Step decode(std::string_view text, size_t i);

// Every character of `text`; a byte that begins no complete sequence stands
// for itself (an overlong form or a surrogate decodes to its value). For
// text that is not known to be UTF-8.
uint32_t decode_lenient(std::string_view text, size_t& i);
std::vector<uint32_t> decode_lenient(std::string_view text);

// The UTF-8 bytes of the scalar value `c`.
std::string encode(uint32_t c);

}  // namespace qm::utf8
