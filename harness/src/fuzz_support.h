// What the two fuzzers (fuzz-scanner, fuzz-incremental) share: the corpus
// inputs they start from, the pieces of text they build inputs of, and how
// they print bytes in a report; and the one-character reads of the tests
// that count them (hostile-input, valid-input).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// The inputs of every test in DIR/test/corpus/*.txt, files in name order;
// none when DIR is empty or has no corpus.
std::vector<std::string> corpus_inputs(const std::string& dir);

// Pieces of text that scanners and lexers care about, beyond a corpus's own
// bytes: line ends, quotes, brackets, comment marks, prefixes, UTF-8 of
// every length and broken UTF-8.
const std::vector<std::string>& fuzz_pieces();

// Bytes as hex digits, at most `limit` bytes of them.
std::string hex(const std::string& bytes, std::size_t limit = 400);

// Bytes as a C string literal ("a\n\x00"), at most `limit` bytes of them.
std::string quoted(const std::string& bytes, std::size_t limit = 400);

// The text at `byte` as a read callback hands it over one character at a
// time: the bytes of the UTF-8 character there (fewer at the end of the
// text), none past the end; so each call counts one character looked at.
const char* one_character_at(const std::string& text, uint32_t byte, uint32_t* bytes_read);

}  // namespace qm
