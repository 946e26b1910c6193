#include <gtest/gtest.h>

#include <string>

#include "model/utf8.h"

using qm::utf8::Status;

TEST(Utf8, DecodeClassifiesEachSequence) {
  struct Case {
    std::string text;
    Status status;
    uint32_t code_point;
    size_t length;
    size_t bad_at;
  };
  const Case cases[] = {
      {"a", Status::Ok, 'a', 1, 0},
      {"\xc3\xa9", Status::Ok, 0xE9, 2, 0},
      {"\xf4\x8f\xbf\xbf", Status::Ok, 0x10FFFF, 4, 0},
      {"\x80", Status::BadLead, 0x80, 1, 0},
      {"\xf8\x80\x80\x80", Status::BadLead, 0xF8, 1, 0},
      // Too short for its lead byte, even where a present byte is also bad.
      {"\xe2\x82", Status::Truncated, 0xE2, 1, 0},
      {"\xe2x", Status::Truncated, 0xE2, 1, 0},
      {"\xe2\x82x", Status::BadContinuation, 0xE2, 1, 2},
      // Well formed but not a scalar value: the value is kept.
      {"\xc0\xaf", Status::BadValue, 0x2F, 2, 0},
      {"\xed\xa0\x80", Status::BadValue, 0xD800, 3, 0},
      {"\xf4\x90\x80\x80", Status::BadValue, 0x110000, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const qm::utf8::Step step = qm::utf8::decode(c.text, 0);
    EXPECT_EQ(step.status, c.status);
    EXPECT_EQ(step.code_point, c.code_point);
    EXPECT_EQ(step.length, c.length);
    if (c.status == Status::BadContinuation) EXPECT_EQ(step.bad_at, c.bad_at);
  }
}

TEST(Utf8, RoundTripAndLenientDecoding) {
  for (uint32_t c : {0x41u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    const std::string bytes = qm::utf8::encode(c);
    EXPECT_EQ(qm::utf8::decode_lenient(bytes), std::vector<uint32_t>{c}) << c;
  }
  EXPECT_EQ(qm::utf8::encode(0xE9), "\xc3\xa9");
  // Bytes that do not form a sequence stand for themselves; a surrogate
  // decodes to its value.
  EXPECT_EQ(qm::utf8::decode_lenient("a\xff\xc3"), (std::vector<uint32_t>{'a', 0xFF, 0xC3}));
  EXPECT_EQ(qm::utf8::decode_lenient("\xed\xa0\x80"), std::vector<uint32_t>{0xD800});
}
