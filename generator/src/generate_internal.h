// Helpers of the generate entry point, shared with the command-line driver.
#pragma once

#include <optional>
#include <string>

#include "pipeline.h"

namespace qm {

// `metadata.version` of the first tree-sitter.json found in the grammar's
// directory or one of its parents; nullopt when there is none (or it has no
// version). Throws GenerateError on an unreadable file or a malformed version.
std::optional<SemanticVersion> find_grammar_version(const std::string& grammar_path);

// Runs the pipeline and returns the text of parser.c.
std::string generate_parser_source(const GenerateOptions& options,
                                   std::optional<SemanticVersion> version);

// Writes `contents` to dir/name through a temporary file in the same
// directory, creating the directory first.
void write_file_atomically(const std::string& dir, const std::string& name,
                           const std::string& contents);

}  // namespace qm
