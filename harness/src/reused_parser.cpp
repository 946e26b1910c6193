/*
 * Runs one parser over a planned sequence of inputs and compares each tree, as text, with the one
 * a fresh parser gave. The caller owns the parser and must have set its language, or every parse
 * yields no tree and counts as a mismatch. Comparing strings means no tree outlives its own parse.
 */
#include "reused_parser.h"

#include <cstdint>
#include <cstdlib>

#include <tree_sitter/api.h>

#include "sexp.h"

namespace qm {

bool parse_to_string(TSParser* parser, const std::string& text, std::string* tree, bool* has_error) {
  TSTree* parsed = ts_parser_parse_string(parser, nullptr, text.data(), static_cast<uint32_t>(text.size()));
  if (!parsed) return false;
  TSNode root = ts_tree_root_node(parsed);
  char* s = ts_node_string(root);
  *tree = s ? s : "";
  // The runtime allocates this string for the caller to free. The root node refers into the tree,
  // so its error flag is read before the tree is deleted.
  std::free(s);
  *has_error = ts_node_has_error(root);
  ts_tree_delete(parsed);
  return true;
}

ReusedReport check_reused_parser(TSParser* parser, const std::vector<ReusedInput>& inputs,
                                 const std::function<void(std::size_t, std::size_t)>& before_parse) {
  const std::size_t none = SIZE_MAX;
  // With inputs A and B where only B has an error, the order is A B, B A, then B A B B: eight
  // parses.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < inputs.size(); i++) order.push_back(i);
  for (std::size_t i = inputs.size(); i-- > 0;) order.push_back(i);
  for (std::size_t e = 0; e < inputs.size(); e++) {
    if (!inputs[e].fresh_error) continue;
    for (std::size_t i = 0; i < inputs.size(); i++) {
      order.push_back(e);
      order.push_back(i);
    }
  }

  ReusedReport report;
  std::size_t previous = none;
  for (std::size_t i : order) {
    if (before_parse) before_parse(i, previous);
    std::string tree;
    bool has_error = false;
    bool parsed = parse_to_string(parser, *inputs[i].text, &tree, &has_error);
    report.parses++;
    if (!parsed || tree != inputs[i].fresh_tree) {
      report.mismatches++;
      // Later mismatches are still counted, just not described.
      if (report.messages.size() < 5) {
        std::string message = inputs[i].name + " after " +
                              (previous == none ? std::string("nothing") : inputs[previous].name);
        if (parsed) {
          message += ": - fresh parser, + reused parser:\n" + diff_sexp(inputs[i].fresh_tree, tree);
        } else {
          message += ": the reused parser gave no tree\n";
        }
        report.messages.push_back(message);
      }
    }
    previous = i;
  }
  return report;
}

}  // namespace qm
