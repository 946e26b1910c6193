// One parser reused for input after input, as an editor reuses one: each
// parse must give the tree that a parser of its own gives the input, so no
// state of one parse reaches the next. Only runtime functions that older
// runtimes have as well are used: the runtime host of another runtime
// (runtime_host.cpp) shares this code with the corpus command.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct TSParser;

namespace qm {

// The tree of `text` as an S-expression; false when the parser gave none.
// *has_error tells whether the tree holds an error.
bool parse_to_string(TSParser* parser, const std::string& text, std::string* tree, bool* has_error);

struct ReusedInput {
  std::string name;        // for messages: the test's name and place
  const std::string* text;
  std::string fresh_tree;  // from a parser that parsed nothing before
  bool fresh_error = false;
};

struct ReusedReport {
  std::size_t parses = 0;
  std::size_t mismatches = 0;
  std::vector<std::string> messages;  // the first few mismatches, with a diff
};

// Parses with `parser` every input in order, then in reverse order, then
// each error input (fresh_error) followed by every input: an input that
// ends in the middle of a construct is the one most likely to leave state
// behind. Every tree is compared with the fresh one. `before_parse(input,
// previous)` is called before each parse (previous: the index parsed just
// before, or SIZE_MAX).
ReusedReport check_reused_parser(TSParser* parser, const std::vector<ReusedInput>& inputs,
                                 const std::function<void(std::size_t, std::size_t)>& before_parse = {});

}  // namespace qm
