// Renders the final tables as parser.c for language ABI 13, 14 or 15.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "model/utf8.h"
#include "render.h"
#include "render_internal.h"
#include "model/stage_threads.h"
#include "node_types/node_types.h"
#include "pattern/pattern.h"
#include "pattern/unicode_data.h"

namespace qm {
namespace render_detail {
namespace {

std::string hex(uint32_t value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*x", digits, value);
  return buf;
}

const char* replacement_word(uint32_t c) {
  static const char* const kControl[32] = {
      "NULL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",
      "VTAB", "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
      "SYN",  "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
  if (c < 32) return kControl[c];
  switch (c) {
    case '~': return "TILDE";
    case '`': return "BQUOTE";
    case '!': return "BANG";
    case '@': return "AT";
    case '#': return "POUND";
    case '$': return "DOLLAR";
    case '%': return "PERCENT";
    case '^': return "CARET";
    case '&': return "AMP";
    case '*': return "STAR";
    case '(': return "LPAREN";
    case ')': return "RPAREN";
    case '-': return "DASH";
    case '+': return "PLUS";
    case '=': return "EQ";
    case '{': return "LBRACE";
    case '}': return "RBRACE";
    case '[': return "LBRACK";
    case ']': return "RBRACK";
    case '\\': return "BSLASH";
    case '|': return "PIPE";
    case ':': return "COLON";
    case ';': return "SEMI";
    case '"': return "DQUOTE";
    case '\'': return "SQUOTE";
    case '<': return "LT";
    case '>': return "GT";
    case ',': return "COMMA";
    case '.': return "DOT";
    case '?': return "QMARK";
    case '/': return "SLASH";
    case 0x7F: return "DEL";
    case 0xFEFF: return "BOM";
    default: return nullptr;
  }
}

}  // namespace

std::string sanitize_identifier(const std::string& name) {
  std::string out;
  for (uint32_t c : utf8::decode_lenient(name)) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      if (name.size() == 1) out += "SPACE";
    } else if (c >= 0x80 && c <= 0xFFFF && c != 0xFEFF) {
      out += "u" + hex(c, 4);
    } else if (c >= 0x10000) {
      out += "U" + hex(c, 8);
    } else if (const char* word = replacement_word(c)) {
      if (!out.empty() && out.back() != '_') out += '_';
      out += word;
    }
  }
  return out;
}

std::string escape_string(const std::string& text) {
  std::string out;
  // A hex escape takes in every hex digit that follows it, an octal one up
  // to three octal digits: such a digit after one goes into a new literal.
  enum class Open { None, Hex, Octal } open = Open::None;
  auto put = [&](const std::string& piece, Open opens) {
    const char c = piece[0];
    if ((open == Open::Hex && std::isxdigit(static_cast<unsigned char>(c))) ||
        (open == Open::Octal && c >= '0' && c <= '7'))
      out += "\"\"";
    out += piece;
    open = opens;
  };
  for (uint32_t c : utf8::decode_lenient(text)) {
    switch (c) {
      case '"': put("\\\"", Open::None); break;
      case '?': put("\\?", Open::None); break;
      case '\\': put("\\\\", Open::None); break;
      case 0x07: put("\\a", Open::None); break;
      case 0x08: put("\\b", Open::None); break;
      case 0x0B: put("\\v", Open::None); break;
      case 0x0C: put("\\f", Open::None); break;
      case '\n': put("\\n", Open::None); break;
      case '\r': put("\\r", Open::None); break;
      case '\t': put("\\t", Open::None); break;
      case 0: put("\\0", Open::Octal); break;
      default:
        if (c < 0x20) {
          put("\\x" + hex(c, 2), Open::Hex);
        } else if (c >= 0x7F && c < 0xA0) {
          // No universal character name may stand for these: their UTF-8
          // bytes instead.
          std::string bytes = c < 0x80 ? "\\x7f" : "\\xc2\\x" + hex(c, 2);
          put(bytes, Open::Hex);
        } else if (c >= 0xA0 && c <= 0xFFFF) {
          put("\\u" + hex(c, 4), Open::None);
        } else if (c >= 0x10000) {
          put("\\U" + hex(c, 8), Open::None);
        } else {
          put(std::string(1, static_cast<char>(c)), Open::None);
        }
    }
  }
  return out;
}

}  // namespace render_detail

namespace {

using render_detail::escape_string;
using render_detail::sanitize_identifier;

// Hash of an action list consistent with ParseTableEntry equality.
struct EntryHash {
  size_t operator()(const ParseTableEntry& e) const {
    size_t h = e.reusable ? 1 : 0;
    for (const ParseAction& a : e.actions) {
      hash_combine(h, static_cast<size_t>(a.kind));
      switch (a.kind) {
        case ParseAction::Kind::Shift:
          hash_combine(h, a.state);
          hash_combine(h, a.is_repetition);
          break;
        case ParseAction::Kind::Reduce:
          hash_combine(h, SymbolHash()(a.symbol()));
          hash_combine(h, a.child_count);
          hash_combine(h, static_cast<uint32_t>(a.dynamic_precedence));
          hash_combine(h, a.production_id);
          break;
        default: break;
      }
    }
    return h;
  }
};

class Renderer {
 public:
  Renderer(const RenderInput& input, render_detail::LexerSection lexer)
      : in_(input), tables_(*input.tables), table_(input.tables->parse_table),
        syntax_(*input.syntax), lexical_(*input.lexical), aliases_(*input.default_aliases),
        lexer_(std::move(lexer)) {}

  std::string render() {
    if (in_.abi_version < 13 || in_.abi_version > 15)
      throw GenerateError("ABI version " + std::to_string(in_.abi_version) +
                          " is not supported (supported: 13, 14, 15)");
    prepare();
    add_header();
    add_stats();
    add_symbol_enum();
    add_symbol_names();
    add_symbol_map();
    add_symbol_metadata();
    if (!field_names_.empty()) add_fields();
    add_alias_sequences();
    add_non_terminal_alias_map();
    if (in_.abi_version >= 14) add_primary_state_ids();
    render_supertype_tables(out_, supertype_rows_);
    const std::function<std::string(Symbol)> id_of = [this](Symbol s) { return symbol_id(s); };
    if (lexer_) {
      lexer_(out_, id_of);
    } else {
      render_character_sets(out_, tables_, id_of, lexical_);
      render_lex_function(out_, "ts_lex", tables_.main_lex_table, tables_, id_of, lexical_);
      if (tables_.word_token)
        render_lex_function(out_, "ts_lex_keywords", tables_.keyword_lex_table, tables_, id_of,
                            lexical_);
    }
    add_lex_modes();
    if (in_.abi_version >= 15 && reserved_word_sets_.size() > 1) add_reserved_words();
    add_parse_table();
    add_parse_actions();
    if (!syntax_.external_tokens.empty()) add_external_scanner_tables();
    add_language_function();
    return std::move(out_);
  }

 private:
  // ---------------------------------------------------------- preparation

  void prepare() {
    // State ids and symbols are 16-bit numbers in the tables and the runtime.
    if (table_.states.size() > size_t(UINT16_MAX) + 1)
      throw GenerateError("The parse table has " + std::to_string(table_.states.size()) +
                          " states, more than 16-bit state ids can number");
    const auto& symbols = table_.symbols;
    for (size_t i = 0; i < symbols.size(); i++) {
      symbol_pos_[symbols[i]] = i;
      std::vector<int64_t>* ranks = nullptr;
      if (symbols[i].is_terminal()) ranks = &terminal_ranks_;
      else if (symbols[i].is_external()) ranks = &external_ranks_;
      else if (symbols[i].is_non_terminal()) ranks = &nonterminal_ranks_;
      if (!ranks) continue;
      if (ranks->size() <= symbols[i].index) ranks->resize(symbols[i].index + 1, INT64_MAX);
      (*ranks)[symbols[i].index] = static_cast<int64_t>(i);
    }

    // C identifiers, unique in list order.
    std::set<std::string> used;
    for (Symbol s : symbols) {
      if (s.is_eof() || s.kind == SymbolType::EndOfNonTerminalExtra) {
        symbol_ids_[s] = "ts_builtin_sym_end";
        continue;
      }
      const std::string base = base_identifier(s);
      std::string id = base;
      for (unsigned k = 2; used.count(id); k++) id = base + std::to_string(k);
      used.insert(id);
      symbol_ids_[s] = id;
    }

    // Public symbol map.
    for (Symbol s : symbols) {
      Symbol m = s;
      if (const Alias* a = default_alias(s)) {
        const VariableType kind = a->is_named ? VariableType::Named : VariableType::Anonymous;
        for (Symbol o : symbols) {
          const Alias* oa = default_alias(o);
          if (oa) {
            if (*oa == *a && o < m) m = o;
          } else if (name_of(o) == a->value && kind_of(o) == kind) {
            m = o;
            break;
          }
        }
      } else if (s.is_terminal()) {
        const std::string& name = name_of(s);
        const VariableType kind = kind_of(s);
        for (Symbol o : symbols) {
          if (name_of(o) == name && kind_of(o) == kind) {
            auto it = symbol_map_.find(o);
            m = (it != symbol_map_.end() && it->second == s) ? s : o;
            break;
          }
        }
      }
      symbol_map_[s] = m;
    }

    // Field names.
    std::set<std::string> names;
    for (const auto& info : table_.production_infos)
      for (const auto& [name, locations] : info.field_map) names.insert(name);
    field_names_.assign(names.begin(), names.end());
    for (const std::string& name : field_names_)
      if (!is_plain_identifier(name))
        throw GenerateError("Field name " + pattern::debug_quote(name) +
                            " must not start with a digit and cannot contain non-word characters.");

    // Alias identifiers; aliases that match no symbol become symbols of their own.
    // Two values that sanitize alike (`a b` and `ab`) take a suffix.
    std::set<Alias> unique;
    std::set<std::string> alias_used;
    for (const auto& info : table_.production_infos) {
      for (const auto& slot : info.alias_sequence) {
        if (!slot || alias_ids_.count(*slot)) continue;
        const auto matches = symbols_for_alias(*slot);
        if (!matches.empty()) {
          alias_ids_[*slot] = symbol_ids_[symbol_map_[matches[0]]];
        } else {
          unique.insert(*slot);
          const std::string base = (slot->is_named ? "alias_sym_" : "anon_alias_sym_") +
                                   sanitize_identifier(slot->value);
          std::string id = base;
          for (unsigned k = 2; alias_used.count(id); k++) id = base + std::to_string(k);
          alias_used.insert(id);
          alias_ids_[*slot] = std::move(id);
        }
      }
    }
    unique_aliases_.assign(unique.begin(), unique.end());

    // External-token identifiers. Names that sanitize alike (`é` and
    // `u00e9`) take a suffix, as symbols do.
    std::set<std::string> external_used;
    for (const auto& ext : syntax_.external_tokens) {
      std::string name = ext.name;
      if (ext.corresponding_internal_token && ext.corresponding_internal_token->is_terminal())
        name = name_of(*ext.corresponding_internal_token);
      const std::string base = "ts_external_token_" + sanitize_identifier(name);
      std::string id = base;
      for (unsigned k = 2; external_used.count(id); k++) id = base + std::to_string(k);
      external_used.insert(id);
      external_ids_.push_back(std::move(id));
    }

    // Reserved-word sets.
    reserved_word_sets_.push_back(TokenSet());
    for (const auto& state : table_.states) {
      size_t id = 0;
      while (id < reserved_word_sets_.size() && reserved_word_sets_[id] != state.reserved_words) id++;
      if (id == reserved_word_sets_.size()) reserved_word_sets_.push_back(state.reserved_words);
      state_reserved_ids_.push_back(id);
    }
    for (const auto& set : reserved_word_sets_)
      max_reserved_word_set_size_ = std::max(max_reserved_word_set_size_, set.size());

    // Supertypes, keyed and ordered by identifier.
    if (in_.abi_version >= 15 && in_.supertype_symbol_map) {
      SupertypeNaming naming;
      naming.symbol_id = [this](Symbol s) -> std::optional<std::string> {
        if (!symbol_pos_.count(s)) return std::nullopt;
        return symbol_ids_.at(s);
      };
      naming.alias_id = [this](const Alias& a) -> std::optional<std::string> {
        auto it = alias_ids_.find(a);
        if (it == alias_ids_.end()) return std::nullopt;
        return it->second;
      };
      naming.symbols_for_alias = [this](const Alias& a) { return symbols_for_alias(a); };
      supertype_rows_ = supertype_rows(*in_.supertype_symbol_map, naming);
    }

    // Large states.
    const size_t threshold = std::min<size_t>(64, symbols.size() / 2);
    large_state_count_ = 0;
    for (size_t i = 0; i < table_.states.size(); i++) {
      const auto& s = table_.states[i];
      if (i <= 1 || s.terminal_entries.size() + s.nonterminal_entries.size() > threshold)
        large_state_count_++;
      else
        break;
    }

    for (Symbol s : symbols) {
      if (s.is_eof() || s.is_terminal() ||
          (s.is_external() && !external_internal_token(s.index)))
        token_count_++;
    }

    // Action list 0 is the empty, non-reusable list.
    action_list_index(ParseTableEntry{{}, false});
  }

  std::optional<Symbol> external_internal_token(uint32_t index) const {
    if (index >= syntax_.external_tokens.size()) return std::nullopt;
    return syntax_.external_tokens[index].corresponding_internal_token;
  }

  const Alias* default_alias(Symbol s) const {
    auto it = aliases_.find(s);
    return it == aliases_.end() ? nullptr : &it->second;
  }

  const std::string& name_of(Symbol s) const {
    static const std::string kEnd = "end", kNone;
    switch (s.kind) {
      case SymbolType::Terminal:
        return s.index < lexical_.variables.size() ? lexical_.variables[s.index].name : kNone;
      case SymbolType::External:
        return s.index < syntax_.external_tokens.size() ? syntax_.external_tokens[s.index].name
                                                        : kNone;
      case SymbolType::NonTerminal:
        return s.index < syntax_.variables.size() ? syntax_.variables[s.index].name : kNone;
      default: return kEnd;
    }
  }

  VariableType kind_of(Symbol s) const {
    switch (s.kind) {
      case SymbolType::Terminal:
        return s.index < lexical_.variables.size() ? lexical_.variables[s.index].kind
                                                   : VariableType::Hidden;
      case SymbolType::External:
        return s.index < syntax_.external_tokens.size() ? syntax_.external_tokens[s.index].kind
                                                        : VariableType::Hidden;
      case SymbolType::NonTerminal:
        return s.index < syntax_.variables.size() ? syntax_.variables[s.index].kind
                                                  : VariableType::Hidden;
      default: return VariableType::Hidden;
    }
  }

  std::string base_identifier(Symbol s) const {
    const std::string name = sanitize_identifier(name_of(s));
    switch (kind_of(s)) {
      case VariableType::Auxiliary: return "aux_sym_" + name;
      case VariableType::Anonymous: return "anon_sym_" + name;
      default: return "sym_" + name;
    }
  }

  // The identifier of any symbol; one outside the symbol list (which the
  // tables never name) gets its base identifier.
  std::string symbol_id(Symbol s) const {
    if (s.is_eof() || s.kind == SymbolType::EndOfNonTerminalExtra) return "ts_builtin_sym_end";
    auto it = symbol_ids_.find(s);
    return it != symbol_ids_.end() ? it->second : base_identifier(s);
  }

  std::vector<Symbol> symbols_for_alias(const Alias& alias) const {
    std::vector<Symbol> out;
    const VariableType kind = alias.is_named ? VariableType::Named : VariableType::Anonymous;
    for (Symbol s : table_.symbols) {
      if (const Alias* a = default_alias(s)) {
        if (*a == alias) out.push_back(s);
      } else if (name_of(s) == alias.value && kind_of(s) == kind) {
        out.push_back(s);
      }
    }
    return out;
  }

  std::string alias_id(const Alias& a) const {
    auto it = alias_ids_.find(a);
    return it == alias_ids_.end() ? std::string() : it->second;
  }

  // The index of an action list in ts_parse_actions, appending it on first
  // use. The lists are found by content through an open-addressing table of
  // positions in action_lists_.
  size_t action_list_index(const ParseTableEntry& entry) {
    return action_list_index(entry, EntryHash()(entry));
  }
  size_t action_list_index(const ParseTableEntry& entry, size_t hash) {
    if (2 * (action_lists_.size() + 1) > action_slots_.size()) grow_action_slots();
    const size_t mask = action_slots_.size() - 1;
    size_t slot = mix(hash) & mask;
    for (; action_slots_[slot] != 0; slot = (slot + 1) & mask) {
      const uint32_t k = action_slots_[slot] - 1;
      if (action_hashes_[k] == hash && action_lists_[k].second == entry)
        return action_lists_[k].first;
    }
    action_slots_[slot] = static_cast<uint32_t>(action_lists_.size() + 1);
    action_hashes_.push_back(hash);
    // Tables refer to an action list by a 16-bit index.
    if (next_action_index_ > UINT16_MAX)
      throw GenerateError("The parse tables need more than " + std::to_string(UINT16_MAX + 1) +
                          " parse action entries, more than the 16-bit tables can index");
    action_lists_.push_back({next_action_index_, entry});
    const size_t index = next_action_index_;
    next_action_index_ += 1 + entry.actions.size();
    return index;
  }
  static size_t mix(size_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 33);
  }
  void grow_action_slots() {
    action_slots_.assign(std::max<size_t>(1024, 2 * action_slots_.size()), 0);
    const size_t mask = action_slots_.size() - 1;
    for (size_t k = 0; k < action_lists_.size(); k++) {
      size_t slot = mix(action_hashes_[k]) & mask;
      while (action_slots_[slot] != 0) slot = (slot + 1) & mask;
      action_slots_[slot] = static_cast<uint32_t>(k + 1);
    }
  }

  // ------------------------------------------------------------- output

  void line(const std::string& text) {
    out_ += text;
    out_ += '\n';
  }
  void line(int level, const std::string& text) {
    out_.append(static_cast<size_t>(2 * level), ' ');
    line(text);
  }
  void blank() { out_ += '\n'; }

  // Direct appends for the large tables, which are built cell by cell.
  static void append(std::string& out, size_t value) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(buf, end);
  }
  void append_symbol_id(std::string& out, Symbol s) const {
    if (s.is_eof() || s.kind == SymbolType::EndOfNonTerminalExtra) {
      out += "ts_builtin_sym_end";
      return;
    }
    const auto& ids = dense_symbol_ids_[static_cast<size_t>(s.kind)];
    if (s.index < ids.size() && ids[s.index]) {
      out += *ids[s.index];
    } else {
      out += base_identifier(s);
    }
  }
  // symbol_ids_ indexed by kind and index, for the cell-by-cell loops.
  void index_symbol_ids() {
    for (const auto& [sym, id] : symbol_ids_) {
      auto& ids = dense_symbol_ids_[static_cast<size_t>(sym.kind)];
      if (ids.size() <= sym.index) ids.resize(sym.index + 1, nullptr);
      ids[sym.index] = &id;
    }
  }

  void add_header() {
    line(std::string("/* Automatically @generated by tree-sitter v") +
         render_detail::kGeneratorVersion + " */");
    blank();
    line("#include \"tree_sitter/parser.h\"");
    blank();
    line("#if defined(__GNUC__) || defined(__clang__)");
    line("#pragma GCC diagnostic ignored \"-Wmissing-field-initializers\"");
    line("#endif");
    blank();
    if (tables_.main_lex_table.states.size() > 300) {
      line("#ifdef _MSC_VER");
      line("#pragma optimize(\"\", off)");
      line("#elif defined(__clang__)");
      line("#pragma clang optimize off");
      line("#elif defined(__GNUC__)");
      line("#pragma GCC optimize (\"O0\")");
      line("#endif");
      blank();
    }
  }

  void define(const char* name, size_t value) {
    line(std::string("#define ") + name + " " + std::to_string(value));
  }

  void add_stats() {
    define("LANGUAGE_VERSION", in_.abi_version);
    define("STATE_COUNT", table_.states.size());
    define("LARGE_STATE_COUNT", large_state_count_);
    define("SYMBOL_COUNT", table_.symbols.size());
    define("ALIAS_COUNT", unique_aliases_.size());
    define("TOKEN_COUNT", token_count_);
    define("EXTERNAL_TOKEN_COUNT", syntax_.external_tokens.size());
    define("FIELD_COUNT", field_names_.size());
    define("MAX_ALIAS_SEQUENCE_LENGTH", table_.max_aliased_production_length);
    define("MAX_RESERVED_WORD_SET_SIZE", max_reserved_word_set_size_);
    define("PRODUCTION_ID_COUNT", table_.production_infos.size());
    define("SUPERTYPE_COUNT", supertype_rows_.size());
    blank();
  }

  void add_symbol_enum() {
    line("enum ts_symbol_identifiers {");
    size_t n = 1;
    for (Symbol s : table_.symbols) {
      if (s.is_eof()) continue;
      line(1, symbol_ids_[s] + " = " + std::to_string(n++) + ",");
    }
    for (const auto& a : unique_aliases_) line(1, alias_id(a) + " = " + std::to_string(n++) + ",");
    line("};");
    blank();
  }

  void add_symbol_names() {
    line("static const char * const ts_symbol_names[] = {");
    for (Symbol s : table_.symbols) {
      const Alias* a = default_alias(s);
      const std::string name = a ? a->value : name_of(s);
      line(1, "[" + symbol_ids_[s] + "] = \"" + escape_string(name) + "\",");
    }
    for (const auto& a : unique_aliases_)
      line(1, "[" + alias_id(a) + "] = \"" + escape_string(a.value) + "\",");
    line("};");
    blank();
  }

  void add_symbol_map() {
    line("static const TSSymbol ts_symbol_map[] = {");
    for (Symbol s : table_.symbols)
      line(1, "[" + symbol_ids_[s] + "] = " + symbol_ids_[symbol_map_[s]] + ",");
    for (const auto& a : unique_aliases_) line(1, "[" + alias_id(a) + "] = " + alias_id(a) + ",");
    line("};");
    blank();
  }

  void add_symbol_metadata() {
    static const auto flag = [](bool b) { return b ? "true" : "false"; };
    line("static const TSSymbolMetadata ts_symbol_metadata[] = {");
    for (Symbol s : table_.symbols) {
      line(1, "[" + symbol_ids_[s] + "] = {");
      bool visible = false, named = false, supertype = false;
      if (const Alias* a = default_alias(s)) {
        visible = true;
        named = a->is_named;
      } else {
        switch (kind_of(s)) {
          case VariableType::Named: visible = true; named = true; break;
          case VariableType::Anonymous: visible = true; named = false; break;
          case VariableType::Hidden:
            visible = false;
            named = true;
            supertype = std::find(syntax_.supertype_symbols.begin(), syntax_.supertype_symbols.end(),
                                  s) != syntax_.supertype_symbols.end();
            break;
          case VariableType::Auxiliary: visible = false; named = false; break;
        }
      }
      line(2, std::string(".visible = ") + flag(visible) + ",");
      line(2, std::string(".named = ") + flag(named) + ",");
      if (supertype) line(2, ".supertype = true,");
      line(1, "},");
    }
    for (const auto& a : unique_aliases_) {
      line(1, "[" + alias_id(a) + "] = {");
      line(2, ".visible = true,");
      line(2, std::string(".named = ") + flag(a.is_named) + ",");
      line(1, "},");
    }
    line("};");
    blank();
  }

  void add_fields() {
    line("enum ts_field_identifiers {");
    for (size_t i = 0; i < field_names_.size(); i++)
      line(1, "field_" + field_names_[i] + " = " + std::to_string(i + 1) + ",");
    line("};");
    blank();

    line("static const char * const ts_field_names[] = {");
    line(1, "[0] = NULL,");
    for (const auto& name : field_names_) line(1, "[field_" + name + "] = \"" + name + "\",");
    line("};");
    blank();

    using Row = std::vector<std::pair<std::string, FieldLocation>>;
    std::vector<std::pair<size_t, Row>> rows{{0, {}}};
    size_t next = 0;
    std::vector<std::pair<size_t, std::pair<size_t, size_t>>> slices;  // id -> (index, length)
    for (size_t id = 0; id < table_.production_infos.size(); id++) {
      const auto& info = table_.production_infos[id];
      if (info.field_map.empty()) continue;
      Row row;
      for (const auto& [name, locations] : info.field_map)
        for (const auto& loc : locations) row.push_back({name, loc});
      size_t index = next;
      bool found = false;
      for (const auto& [i, r] : rows) {
        if (r == row) {
          index = i;
          found = true;
          break;
        }
      }
      if (!found) {
        next += row.size();
        rows.push_back({index, row});
      }
      slices.push_back({id, {index, row.size()}});
    }

    line("static const TSMapSlice ts_field_map_slices[PRODUCTION_ID_COUNT] = {");
    for (const auto& [id, slice] : slices) {
      if (slice.second == 0) continue;
      line(1, "[" + std::to_string(id) + "] = {.index = " + std::to_string(slice.first) +
                  ", .length = " + std::to_string(slice.second) + "},");
    }
    line("};");
    blank();

    line("static const TSFieldMapEntry ts_field_map_entries[] = {");
    for (size_t r = 1; r < rows.size(); r++) {
      line(1, "[" + std::to_string(rows[r].first) + "] =");
      for (const auto& [name, loc] : rows[r].second)
        line(2, "{field_" + name + ", " + std::to_string(loc.index) +
                    (loc.inherited ? ", .inherited = true}," : "},"));
    }
    line("};");
    blank();
  }

  void add_alias_sequences() {
    line("static const TSSymbol ts_alias_sequences[PRODUCTION_ID_COUNT][MAX_ALIAS_SEQUENCE_LENGTH] = {");
    for (size_t id = 0; id < table_.production_infos.size(); id++) {
      const auto& seq = table_.production_infos[id].alias_sequence;
      if (seq.empty()) {
        if (id == 0) line(1, "[0] = {0},");
        continue;
      }
      line(1, "[" + std::to_string(id) + "] = {");
      for (size_t c = 0; c < seq.size(); c++)
        if (seq[c]) line(2, "[" + std::to_string(c) + "] = " + alias_id(*seq[c]) + ",");
      line(1, "},");
    }
    line("};");
    blank();
  }

  void add_non_terminal_alias_map() {
    std::map<Symbol, std::set<std::string>> entries;
    for (const auto& var : syntax_.variables) {
      for (const auto& prod : var.productions) {
        for (const auto& step : prod.steps) {
          if (!step.symbol.is_non_terminal() || !symbol_pos_.count(step.symbol) || !step.alias)
            continue;
          const Alias* dflt = default_alias(step.symbol);
          if (dflt && *dflt == *step.alias) continue;
          const std::string id = alias_id(*step.alias);
          if (id.empty()) continue;
          entries[step.symbol].insert(id);
        }
      }
    }
    line("static const uint16_t ts_non_terminal_alias_map[] = {");
    for (const auto& [sym, ids] : entries) {
      line(1, symbol_ids_[sym] + ", " + std::to_string(1 + ids.size()) + ",");
      line(2, symbol_ids_[symbol_map_[sym]] + ",");
      for (const auto& id : ids) line(2, id + ",");
    }
    line(1, "0,");
    line("};");
    blank();
  }

  void add_primary_state_ids() {
    std::map<uint32_t, size_t> first_of_core;
    line("static const TSStateId ts_primary_state_ids[STATE_COUNT] = {");
    for (size_t i = 0; i < table_.states.size(); i++) {
      auto [it, inserted] = first_of_core.emplace(table_.states[i].core_id, i);
      line(1, "[" + std::to_string(i) + "] = " + std::to_string(it->second) + ",");
    }
    line("};");
    blank();
  }

  static bool has_eonte(const ParseState& s) {
    return s.terminal_entries.contains(Symbol::end_of_nonterminal_extra());
  }

  void add_lex_modes() {
    line(in_.abi_version >= 15 ? "static const TSLexerMode ts_lex_modes[STATE_COUNT] = {"
                               : "static const TSLexMode ts_lex_modes[STATE_COUNT] = {");
    for (size_t i = 0; i < table_.states.size(); i++) {
      const auto& s = table_.states[i];
      std::string text = "[" + std::to_string(i) + "] = {";
      if (has_eonte(s)) {
        text += "(TSStateId)(-1),},";
      } else {
        text += ".lex_state = " + std::to_string(s.lex_state_id);
        if (s.external_lex_state_id > 0)
          text += ", .external_lex_state = " + std::to_string(s.external_lex_state_id);
        if (in_.abi_version >= 15 && state_reserved_ids_[i] > 0)
          text += ", .reserved_word_set_id = " + std::to_string(state_reserved_ids_[i]);
        text += "},";
      }
      line(1, text);
    }
    line("};");
    blank();
  }

  void add_reserved_words() {
    line("static const TSSymbol ts_reserved_words[" + std::to_string(reserved_word_sets_.size()) +
         "][MAX_RESERVED_WORD_SET_SIZE] = {");
    for (size_t id = 1; id < reserved_word_sets_.size(); id++) {
      line(1, "[" + std::to_string(id) + "] = {");
      reserved_word_sets_[id].for_each([&](Symbol s) { line(2, symbol_id(s) + ","); });
      line(1, "},");
    }
    line("};");
    blank();
  }

  // Position in the symbol list; the end of a non-terminal extra ranks
  // first, symbols outside the list last.
  int64_t numeric_rank(Symbol sym) const {
    if (sym.kind == SymbolType::EndOfNonTerminalExtra) return -1;
    const std::vector<int64_t>* ranks = nullptr;
    switch (sym.kind) {
      case SymbolType::End: return 0;
      case SymbolType::Terminal: ranks = &terminal_ranks_; break;
      case SymbolType::External: ranks = &external_ranks_; break;
      default: ranks = &nonterminal_ranks_; break;
    }
    return sym.index < ranks->size() ? (*ranks)[sym.index] : INT64_MAX;
  }

  // Terminal entries by ascending numeric id; the end of a non-terminal
  // extra, which has none, goes first.
  std::vector<const std::pair<Symbol, ParseTableEntry>*> sorted_terminal_entries(
      const ParseState& s) const {
    std::vector<std::pair<int64_t, const std::pair<Symbol, ParseTableEntry>*>> ranked;
    ranked.reserve(s.terminal_entries.size());
    for (const auto& kv : s.terminal_entries) ranked.push_back({numeric_rank(kv.first), &kv});
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const std::pair<Symbol, ParseTableEntry>*> out;
    out.reserve(ranked.size());
    for (const auto& r : ranked) out.push_back(r.second);
    return out;
  }

  void add_parse_table() {
    index_symbol_ids();
    // As for the small states below: the action-list ids are handed out in
    // order, the rest runs on all cores, a block of states at a time.
    line("static const uint16_t ts_parse_table[LARGE_STATE_COUNT][SYMBOL_COUNT] = {");
    constexpr size_t kBlock = 512;
    const ItemCost per_large_state{5000};
    for (size_t first = 0; first < large_state_count_; first += kBlock) {
      const size_t count = std::min(kBlock, large_state_count_ - first);
      std::vector<std::vector<const std::pair<Symbol, ParseTableEntry>*>> entries(count);
      std::vector<std::vector<size_t>> ids(count);
      parallel_for(count, per_large_state, [&](size_t k) {
        entries[k] = sorted_terminal_entries(table_.states[first + k]);
        for (const auto* e : entries[k]) ids[k].push_back(EntryHash()(e->second));
      });
      for (size_t k = 0; k < count; k++)
        for (size_t e = 0; e < entries[k].size(); e++)
          ids[k][e] = action_list_index(entries[k][e]->second, ids[k][e]);
      std::vector<std::string> texts(count);
      parallel_for(count, per_large_state, [&](size_t k) {
        const size_t i = first + k;
        const auto& s = table_.states[i];
        std::string& text = texts[k];
        text += "  [STATE(";
        append(text, i);
        text += ")] = {\n";
        std::vector<std::pair<Symbol, GotoAction>> gotos(s.nonterminal_entries.begin(),
                                                         s.nonterminal_entries.end());
        std::stable_sort(gotos.begin(), gotos.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [sym, go] : gotos) {
          text += "    [";
          append_symbol_id(text, sym);
          text += "] = STATE(";
          append(text, go.is_shift_extra ? i : go.state);
          text += "),\n";
        }
        for (size_t e = 0; e < entries[k].size(); e++) {
          text += "    [";
          append_symbol_id(text, entries[k][e]->first);
          text += "] = ACTIONS(";
          append(text, ids[k][e]);
          text += "),\n";
        }
        text += "  },\n";
      });
      for (const std::string& text : texts) out_ += text;
    }
    line("};");
    blank();

    if (large_state_count_ >= table_.states.size()) return;

    // The action-list ids are handed out in order of first use, so they are
    // looked up state by state; grouping and formatting the states is then
    // independent per state and runs on all cores.
    struct Group {
      size_t value;
      bool is_nonterminal;
      std::vector<Symbol> symbols;
    };
    const size_t first_small = large_state_count_;
    const size_t small_count = table_.states.size() - first_small;
    std::vector<std::vector<const std::pair<Symbol, ParseTableEntry>*>> entries(small_count);
    std::vector<std::vector<size_t>> action_ids(small_count);  // hashes first
    const ItemCost per_state{500};
    parallel_for(small_count, per_state, [&](size_t k) {
      entries[k] = sorted_terminal_entries(table_.states[first_small + k]);
      for (const auto* e : entries[k]) action_ids[k].push_back(EntryHash()(e->second));
    });
    for (size_t k = 0; k < small_count; k++)
      for (size_t e = 0; e < entries[k].size(); e++)
        action_ids[k][e] = action_list_index(entries[k][e]->second, action_ids[k][e]);

    std::vector<std::vector<Group>> groups_of(small_count);
    std::vector<size_t> offsets(small_count);
    parallel_for(small_count, per_state, [&](size_t k) {
      const size_t i = first_small + k;
      std::vector<Group>& groups = groups_of[k];
      auto add = [&](size_t value, bool nt, Symbol sym) {
        for (auto& g : groups) {
          if (g.value == value && g.is_nonterminal == nt) {
            g.symbols.push_back(sym);
            return;
          }
        }
        groups.push_back({value, nt, {sym}});
      };
      for (size_t e = 0; e < entries[k].size(); e++)
        add(action_ids[k][e], false, entries[k][e]->first);
      for (const auto& [sym, go] : table_.states[i].nonterminal_entries)
        add(go.is_shift_extra ? i : go.state, true, sym);
      std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return std::make_tuple(a.symbols.size(), a.is_nonterminal, a.value) <
               std::make_tuple(b.symbols.size(), b.is_nonterminal, b.value);
      });
      size_t length = 1;
      for (auto& g : groups) {
        std::sort(g.symbols.begin(), g.symbols.end());
        length += 2 + g.symbols.size();
      }
      offsets[k] = length;  // turned into the offset below
    });
    for (size_t k = 0, offset = 0; k < small_count; k++) {
      const size_t length = offsets[k];
      offsets[k] = offset;
      offset += length;
    }

    std::vector<std::string> texts(small_count);
    parallel_for(small_count, per_state, [&](size_t k) {
      std::string& text = texts[k];
      text += "  [";
      append(text, offsets[k]);
      text += "] = ";
      append(text, groups_of[k].size());
      text += ",\n";
      for (const Group& g : groups_of[k]) {
        text += g.is_nonterminal ? "    STATE(" : "    ACTIONS(";
        append(text, g.value);
        text += "), ";
        append(text, g.symbols.size());
        text += ",\n";
        for (Symbol sym : g.symbols) {
          text += "      ";
          append_symbol_id(text, sym);
          text += ",\n";
        }
      }
    });
    line("static const uint16_t ts_small_parse_table[] = {");
    for (const std::string& text : texts) out_ += text;
    line("};");
    blank();

    line("static const uint32_t ts_small_parse_table_map[] = {");
    for (size_t i = large_state_count_; i < table_.states.size(); i++)
      line(1, "[SMALL_STATE(" + std::to_string(i) + ")] = " +
                  std::to_string(offsets[i - large_state_count_]) + ",");
    line("};");
    blank();
  }

  void add_parse_actions() {
    line("static const TSParseActionEntry ts_parse_actions[] = {");
    for (const auto& [index, entry] : action_lists_) {
      std::string text = "[" + std::to_string(index) + "] = {.entry = {.count = " +
                         std::to_string(entry.actions.size()) +
                         ", .reusable = " + (entry.reusable ? "true" : "false") + "}},";
      for (const auto& a : entry.actions) {
        switch (a.kind) {
          case ParseAction::Kind::Shift:
            text += std::string(a.is_repetition ? " SHIFT_REPEAT(" : " SHIFT(") +
                    std::to_string(a.state) + "),";
            break;
          case ParseAction::Kind::ShiftExtra: text += " SHIFT_EXTRA(),"; break;
          case ParseAction::Kind::Reduce:
            text += " REDUCE(" + symbol_id(a.symbol()) + ", " + std::to_string(a.child_count) + ", " +
                    std::to_string(a.dynamic_precedence) + ", " + std::to_string(a.production_id) +
                    "),";
            break;
          case ParseAction::Kind::Recover: text += " RECOVER(),"; break;
          case ParseAction::Kind::Accept: text += "  ACCEPT_INPUT(),"; break;
        }
      }
      line(1, text);
    }
    line("};");
    blank();
  }

  const std::string& external_token_id(size_t index) const { return external_ids_[index]; }

  void add_external_scanner_tables() {
    const size_t n = syntax_.external_tokens.size();
    line("enum ts_external_scanner_symbol_identifiers {");
    for (size_t i = 0; i < n; i++) line(1, external_token_id(i) + " = " + std::to_string(i) + ",");
    line("};");
    blank();

    line("static const TSSymbol ts_external_scanner_symbol_map[EXTERNAL_TOKEN_COUNT] = {");
    for (size_t i = 0; i < n; i++) {
      const auto& internal = syntax_.external_tokens[i].corresponding_internal_token;
      const Symbol target = internal ? *internal : Symbol::external(static_cast<uint32_t>(i));
      line(1, "[" + external_token_id(i) + "] = " + symbol_id(target) + ",");
    }
    line("};");
    blank();

    const auto& states = table_.external_lex_states;
    line("static const bool ts_external_scanner_states[" +
         std::to_string(std::max<size_t>(1, states.size())) + "][EXTERNAL_TOKEN_COUNT] = {");
    for (size_t k = 1; k < states.size(); k++) {
      line(1, "[" + std::to_string(k) + "] = {");
      states[k].for_each_external(
          [&](uint32_t i) {
            std::string text = "[";
            text += external_token_id(i);
            text += "] = true,";
            line(2, text);
          });
      line(1, "},");
    }
    line("};");
    blank();
  }

  void add_language_function() {
    const std::string fn = "tree_sitter_" + in_.name;
    const std::string ext = fn + "_external_scanner";
    const bool has_externals = !syntax_.external_tokens.empty();
    const bool abi15 = in_.abi_version >= 15;
    const bool has_small = large_state_count_ < table_.states.size();
    line("#ifdef __cplusplus");
    line("extern \"C\" {");
    line("#endif");
    if (has_externals) {
      line("void *" + ext + "_create(void);");
      line("void " + ext + "_destroy(void *);");
      line("bool " + ext + "_scan(void *, TSLexer *, const bool *);");
      line("unsigned " + ext + "_serialize(void *, char *);");
      line("void " + ext + "_deserialize(void *, const char *, unsigned);");
      blank();
    }
    line("#ifdef TREE_SITTER_HIDE_SYMBOLS");
    line("#define TS_PUBLIC");
    line("#elif defined(_WIN32)");
    line("#define TS_PUBLIC __declspec(dllexport)");
    line("#else");
    line("#define TS_PUBLIC __attribute__((visibility(\"default\")))");
    line("#endif");
    blank();
    line("TS_PUBLIC const TSLanguage *" + fn + "(void) {");
    line(1, "static const TSLanguage language = {");
    line(2, ".abi_version = LANGUAGE_VERSION,");
    line(2, ".symbol_count = SYMBOL_COUNT,");
    line(2, ".alias_count = ALIAS_COUNT,");
    line(2, ".token_count = TOKEN_COUNT,");
    line(2, ".external_token_count = EXTERNAL_TOKEN_COUNT,");
    line(2, ".state_count = STATE_COUNT,");
    line(2, ".large_state_count = LARGE_STATE_COUNT,");
    line(2, ".production_id_count = PRODUCTION_ID_COUNT,");
    if (abi15) line(2, ".supertype_count = SUPERTYPE_COUNT,");
    line(2, ".field_count = FIELD_COUNT,");
    line(2, ".max_alias_sequence_length = MAX_ALIAS_SEQUENCE_LENGTH,");
    line(2, ".parse_table = &ts_parse_table[0][0],");
    if (has_small) {
      line(2, ".small_parse_table = ts_small_parse_table,");
      line(2, ".small_parse_table_map = ts_small_parse_table_map,");
    }
    line(2, ".parse_actions = ts_parse_actions,");
    line(2, ".symbol_names = ts_symbol_names,");
    if (!field_names_.empty()) {
      line(2, ".field_names = ts_field_names,");
      line(2, ".field_map_slices = ts_field_map_slices,");
      line(2, ".field_map_entries = ts_field_map_entries,");
    }
    if (abi15 && !supertype_rows_.empty()) {
      line(2, ".supertype_map_slices = ts_supertype_map_slices,");
      line(2, ".supertype_map_entries = ts_supertype_map_entries,");
      line(2, ".supertype_symbols = ts_supertype_symbols,");
    }
    line(2, ".symbol_metadata = ts_symbol_metadata,");
    line(2, ".public_symbol_map = ts_symbol_map,");
    line(2, ".alias_map = ts_non_terminal_alias_map,");
    line(2, ".alias_sequences = &ts_alias_sequences[0][0],");
    line(2, ".lex_modes = (const void*)ts_lex_modes,");
    line(2, ".lex_fn = ts_lex,");
    if (tables_.word_token) {
      line(2, ".keyword_lex_fn = ts_lex_keywords,");
      line(2, ".keyword_capture_token = " + symbol_id(*tables_.word_token) + ",");
    }
    if (has_externals) {
      line(2, ".external_scanner = {");
      line(3, "&ts_external_scanner_states[0][0],");
      line(3, "ts_external_scanner_symbol_map,");
      line(3, ext + "_create,");
      line(3, ext + "_destroy,");
      line(3, ext + "_scan,");
      line(3, ext + "_serialize,");
      line(3, ext + "_deserialize,");
      line(2, "},");
    }
    if (in_.abi_version >= 14) line(2, ".primary_state_ids = ts_primary_state_ids,");
    if (abi15) {
      line(2, ".name = \"" + in_.name + "\",");
      if (reserved_word_sets_.size() > 1) line(2, ".reserved_words = &ts_reserved_words[0][0],");
      line(2, ".max_reserved_word_set_size = " + std::to_string(max_reserved_word_set_size_) + ",");
      const SemanticVersion v = in_.semantic_version.value_or(SemanticVersion{});
      line(2, ".metadata = {");
      line(3, ".major_version = " + std::to_string(v.major) + ",");
      line(3, ".minor_version = " + std::to_string(v.minor) + ",");
      line(3, ".patch_version = " + std::to_string(v.patch) + ",");
      line(2, "},");
    }
    line(1, "};");
    line(1, "return &language;");
    line("}");
    line("#ifdef __cplusplus");
    line("}");
    line("#endif");
  }

  const RenderInput& in_;
  const Tables& tables_;
  const ParseTable& table_;
  const SyntaxGrammar& syntax_;
  const LexicalGrammar& lexical_;
  const AliasMap& aliases_;
  render_detail::LexerSection lexer_;
  std::string out_;

  std::map<Symbol, size_t> symbol_pos_;
  std::vector<int64_t> terminal_ranks_, external_ranks_, nonterminal_ranks_;
  std::map<Symbol, std::string> symbol_ids_;
  std::vector<const std::string*> dense_symbol_ids_[5];  // by SymbolType, then index
  std::map<Symbol, Symbol> symbol_map_;
  std::vector<std::string> field_names_;
  std::map<Alias, std::string> alias_ids_;
  std::vector<std::string> external_ids_;
  std::vector<Alias> unique_aliases_;
  std::vector<TokenSet> reserved_word_sets_;
  std::vector<size_t> state_reserved_ids_;
  size_t max_reserved_word_set_size_ = 0;
  std::vector<SupertypeRow> supertype_rows_;  // ABI 15 only
  size_t large_state_count_ = 0;
  size_t token_count_ = 0;
  std::vector<std::pair<size_t, ParseTableEntry>> action_lists_;  // (index, list)
  std::vector<size_t> action_hashes_;   // per entry of action_lists_
  std::vector<uint32_t> action_slots_;  // position in action_lists_ + 1; 0 when free
  size_t next_action_index_ = 0;
};

}  // namespace

namespace render_detail {

std::string render_c_code_with_lexer(const RenderInput& input, const LexerSection& lexer) {
  if (!input.tables || !input.syntax || !input.lexical || !input.default_aliases)
    throw GenerateError("internal error: incomplete render input");
  return Renderer(input, lexer).render();
}

}  // namespace render_detail

std::string render_c_code(const RenderInput& input) {
  return render_detail::render_c_code_with_lexer(input, nullptr);
}

}  // namespace qm
