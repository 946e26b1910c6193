// The generate entry point: grammar file -> parser.c, written atomically.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "generate_internal.h"
#include "input/grammar_json.h"
#include "pipeline.h"

namespace qm {
namespace fs = std::filesystem;

namespace {

// Leading `major.minor.patch` of a version string (anything after the patch
// number, such as a pre-release tag, is ignored).
std::optional<SemanticVersion> parse_version(const std::string& text) {
  // Each number must fit in a byte, because the result stores it as uint8_t. "1.2.3-beta" gives 1,
  // 2, 3; "1.2" gives nullopt, as the text ends where the second dot is due.
  unsigned parts[3];
  size_t pos = 0;
  for (int i = 0; i < 3; i++) {
    if (i > 0) {
      if (pos >= text.size() || text[pos] != '.') return std::nullopt;
      pos++;
    }
    size_t start = pos;
    unsigned long value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      value = value * 10 + unsigned(text[pos] - '0');
      // Testing after each digit also bounds the sum: value is at most 255 before a step, so it
      // can reach no more than 2559 and cannot overflow, however long the digit run.
      if (value > 255) return std::nullopt;
      pos++;
    }
    // At least one digit is needed, so "1..3" fails at its second number.
    if (pos == start) return std::nullopt;
    parts[i] = static_cast<unsigned>(value);
  }
  return SemanticVersion{static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]),
                         static_cast<uint8_t>(parts[2])};
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw GenerateError("cannot read " + path.string() + ": " + std::strerror(errno));
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// parser.c numbers parse states, lex states, symbols and production ids in
// 16 bits; a grammar that needs more must fail rather than wrap around.
void check_table_limits(const Tables& tables) {
  // A count of exactly 65535 passes; 65536 is the first to throw.
  auto check = [](size_t count, const char* what) {
    if (count > UINT16_MAX)
      throw GenerateError("The grammar needs " + std::to_string(count) + " " + what +
                          ", more than the " + std::to_string(UINT16_MAX) +
                          " that a parser can number");
  };
  check(tables.parse_table.states.size(), "parse states");
  check(tables.parse_table.symbols.size(), "symbols");
  check(tables.parse_table.production_infos.size(), "production ids");
  check(tables.main_lex_table.states.size(), "lex states");
  check(tables.keyword_lex_table.states.size(), "keyword lex states");
}

}  // namespace

std::optional<SemanticVersion> find_grammar_version(const std::string& grammar_path) {
  std::error_code ec;
  // Made absolute so that the climb can reach the root; a bare "grammar.js" has an empty parent
  // path.
  fs::path dir = fs::absolute(fs::path(grammar_path), ec).parent_path();
  for (;;) {
    const fs::path candidate = dir / "tree-sitter.json";
    // With the error_code overload, a missing or unreachable file counts as not found and the
    // search goes on upwards.
    if (fs::is_regular_file(candidate, ec)) {
      json::Value root;
      try {
        root = json::parse(read_file(candidate));
      } catch (const json::ParseError& e) {
        throw GenerateError("invalid " + candidate.string() + ": " + e.what());
      }
      const json::Value* metadata = root.get("metadata");
      const json::Value* version = metadata ? metadata->get("version") : nullptr;
      // The nearest file settles the answer: without a version in it, the parents are not
      // searched.
      if (!version) return std::nullopt;
      if (!version->is_string())
        throw GenerateError("invalid " + candidate.string() + ": metadata.version is not a string");
      auto parsed = parse_version(version->text);
      if (!parsed)
        throw GenerateError("invalid " + candidate.string() + ": metadata.version \"" +
                            version->text + "\" is not a version of the form major.minor.patch");
      return parsed;
    }
    // The root directory is its own parent, which ends the loop.
    if (!dir.has_parent_path() || dir.parent_path() == dir) return std::nullopt;
    dir = dir.parent_path();
  }
}

std::string generate_parser_source(const GenerateOptions& options,
                                   std::optional<SemanticVersion> version) {
  if (options.abi_version < 13 || options.abi_version > 15)
    throw GenerateError("ABI version " + std::to_string(options.abi_version) +
                        " is not supported (supported: 13, 14, 15)");
  // Each stage takes the results of earlier ones: the variable info feeds the node-type check, the
  // supertype map and the tables, so it has to be computed before them.
  const InputGrammar input = parse_grammar(load_grammar_json(options.grammar_path));
  const PreparedGrammar prepared = prepare_grammar(input);
  const auto& syntax = prepared.syntax;
  const auto& lexical = prepared.lexical;
  const auto& aliases = prepared.simple_aliases;
  const std::vector<VariableInfo> info = get_variable_info(syntax, lexical, aliases);
  check_node_types(syntax, lexical, aliases, info);
  const SupertypeSymbolMap supertypes = get_supertype_symbol_map(syntax, aliases, info);
  const Tables tables = build_tables(syntax, lexical, aliases, info, prepared.inlines);
  check_table_limits(tables);

  RenderInput render;
  render.name = input.name;
  // The render input borrows these locals by pointer, so they must stay alive until render_c_code
  // has returned.
  render.tables = &tables;
  render.syntax = &syntax;
  render.lexical = &lexical;
  render.default_aliases = &aliases;
  render.supertype_symbol_map = &supertypes;
  render.abi_version = options.abi_version;
  render.semantic_version = version;
  std::string source = render_c_code(render);
  for (const std::string& name : options.exported_tables) {
    // This text has to match the renderer's declaration character for character; a change of
    // spacing there makes the search fail and the export throw.
    const std::string table = "static const TSCharacterRange " + name + "[] = {";
    const std::size_t at = source.find(table);
    if (at == std::string::npos)
      throw GenerateError("no character-set table " + name + " to export");
    // Visible where the library exports more than its entry; the Windows
    // build exports the entry alone.
    source.replace(at, table.size(),
                   "#if !defined(_WIN32)\n__attribute__((visibility(\"default\")))\n#endif\n"
                   "const TSCharacterRange " + name + "[] = {");
  }
  return source;
}

void write_file_atomically(const std::string& dir, const std::string& name,
                           const std::string& contents) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw GenerateError("cannot create directory " + dir + ": " + ec.message());
  const fs::path target = fs::path(dir) / name;
  // The temporary file sits beside the target so that the rename stays within one file system,
  // where it replaces the target in one step. The process id keeps concurrent runs from writing to
  // the same temporary file.
  const fs::path temp = fs::path(dir) / ("." + name + ".tmp." + std::to_string(::getpid()));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw GenerateError("cannot write " + temp.string() + ": " + std::strerror(errno));
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.close();  // a failed close (a full disk, say) also sets the failbit
    if (!out) {
      fs::remove(temp, ec);
      throw GenerateError("cannot write " + temp.string());
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    // A separate code, because remove would overwrite ec before its message is used.
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw GenerateError("cannot write " + target.string() + ": " + ec.message());
  }
}

void generate_parser(const GenerateOptions& options) {
  // Only ABI 15 records carry the grammar's version.
  std::optional<SemanticVersion> version = options.semantic_version;
  // A version given in the options wins, and the search runs only from ABI 15 on, so a malformed
  // tree-sitter.json cannot fail a run for ABI 13 or 14.
  if (!version && options.abi_version >= 15) version = find_grammar_version(options.grammar_path);
  // The whole text exists before anything is written, so a grammar that fails leaves an existing
  // parser.c as it was.
  const std::string source = generate_parser_source(options, version);
  write_file_atomically(options.output_dir, "parser.c", source);
}

}  // namespace qm
