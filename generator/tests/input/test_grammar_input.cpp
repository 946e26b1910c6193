// Grammar input: the DSL prelude, loading grammar files, the JSON reader,
// conversion to the input grammar (with unused-rule removal), the two
// validations and symbol interning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_test_util.h"
#include "input/grammar_json.h"
#include "pipeline.h"
#include "input/input_internal.h"
#include "prepare/prepare_internal.h"

namespace qm {
namespace {

using front_test::CaptureFd;
using front_test::CaptureWarnings;
using front_test::error_of;
using front_test::json_from_js;
using front_test::TempDir;

// QM_TEST_DATA_DIR is a macro that must expand to a string. The slash is added here, so `name` is
// relative to that directory, as in "front_calc/grammar.js".
std::string data_path(const std::string& name) { return std::string(QM_TEST_DATA_DIR) + "/" + name; }

// Same JSON value (key order included).
std::string canonical(const std::string& text) { return json::pretty(json::parse(text)); }

// Follows `path` key by key from the root and prints the value it ends at. An empty path prints
// the whole document. The result is text, so it can be compared with canonical() or with a short
// literal such as "{}".
std::string member(const std::string& json_text, const std::vector<std::string>& path) {
  json::Value v = json::parse(json_text);
  const json::Value* cur = &v;
  for (const auto& key : path) {
    cur = cur->get(key);
    // An absent key becomes a marker naming the first key that was not found. Tests can then
    // assert absence by plain comparison, and a wrong path shows up in the failure message instead
    // of dereferencing null.
    if (!cur) return "<missing " + key + ">";
  }
  return json::pretty(*cur);
}

// `extra` is pasted between the name and the rules without separators, so it has to end with its
// own comma and newline. `rules` is raw JavaScript for the body of the rules object.
std::string grammar_js(const std::string& rules, const std::string& extra = "") {
  return "module.exports = grammar({\n  name: 'test',\n" + extra + "  rules: {\n" + rules +
         "\n  },\n});\n";
}

// ------------------------------------------------------------------ DSL

TEST(FrontDsl, CalcGrammarJson) {
  std::string text = load_grammar_json(data_path("front_calc/grammar.js"));
  // The count starts at 1 because the text does not end in a newline: 176 newline characters make
  // 177 lines.
  size_t lines = 1;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 177u);
  EXPECT_NE(text.back(), '\n');
  // The opening is compared byte for byte, which pins the two-space indentation and the position
  // of "$schema". The member() checks below reparse the text and so would not notice a change of
  // layout.
  const std::string head =
            "{\n"
            "  \"$schema\": \"https://tree-sitter.github.io/tree-sitter/assets/schemas/grammar.schema.json\",\n"
            "  \"name\": \"calc\",\n"
            "  \"word\": \"identifier\",\n"
            "  \"rules\": {\n"
            "    \"program\": {\n"
            "      \"type\": \"REPEAT\",\n"
            "      \"content\": {\n"
            "        \"type\": \"SEQ\",\n"
            "        \"members\": [";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(member(text, {"rules", "number"}),
            canonical(R"({"type":"TOKEN","content":{"type":"PREC","value":1,"content":{"type":"PATTERN","value":"\\d+"}}})"));
  EXPECT_EQ(member(text, {"rules", "identifier"}),
            canonical(R"({"type":"PATTERN","value":"[a-z_]+","flags":"i"})"));
  EXPECT_EQ(member(text, {"extras"}),
            canonical(R"([{"type":"PATTERN","value":"\\s"},{"type":"SYMBOL","name":"comment"}])"));
  EXPECT_EQ(member(text, {"precedences"}),
            canonical(R"([[{"type":"STRING","value":"mul"},{"type":"STRING","value":"add"}]])"));
  // Supertypes are written as bare rule names, while the comment rule in the extras above is a
  // SYMBOL object. A consumer cannot read both lists the same way.
  EXPECT_EQ(member(text, {"supertypes"}), canonical(R"(["_expression"])"));
  // An empty `reserved` is an object and an empty `conflicts` is an array, and both are still
  // written. `inherits`, in contrast, is left out when the grammar has no base.
  EXPECT_EQ(member(text, {"reserved"}), "{}");
  EXPECT_EQ(member(text, {"conflicts"}), "[]");
  EXPECT_EQ(member(text, {"inherits"}), "<missing inherits>");
  // Top-level key order.
  json::Value root = json::parse(text);
  std::vector<std::string> keys;
  for (const auto& kv : root.object) keys.push_back(kv.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"$schema", "name", "word", "rules", "extras",
                                            "conflicts", "precedences", "externals", "inline",
                                            "supertypes", "reserved"}));
}

// Pairs DSL expressions with the exact JSON node each must produce. They share one grammar, so the
// DSL runs once, and one expression that throws makes the whole load fail.
TEST(FrontDsl, RuleFunctionsEmitJson) {
  struct Case {
    const char* dsl;
    const char* json;
  };
  // Some rows depend on JavaScript behaviour. RegExp lists its flags alphabetically, so /a/uig
  // gives "giu", and it escapes the slash of 'a/b' in its source. Array.map calls repeat('p', 0,
  // ['p', 'q']), which has to succeed although repeat('a', 'b') is an error in the next test.
  // `$.nowhere` is not a rule, yet it is accepted as an alias name.
  const Case cases[] = {
      {"prec.left('x')", R"({"type":"PREC_LEFT","value":0,"content":{"type":"STRING","value":"x"}})"},
      {"prec.right(2, 'x')", R"({"type":"PREC_RIGHT","value":2,"content":{"type":"STRING","value":"x"}})"},
      {"prec.dynamic(-1, 'x')", R"({"type":"PREC_DYNAMIC","value":-1,"content":{"type":"STRING","value":"x"}})"},
      {"optional('x')", R"({"type":"CHOICE","members":[{"type":"STRING","value":"x"},{"type":"BLANK"}]})"},
      {"/a+/", R"({"type":"PATTERN","value":"a+"})"},
      {"/a/uig", R"({"type":"PATTERN","value":"a","flags":"giu"})"},
      {"new RegExp('a/b')", R"({"type":"PATTERN","value":"a\\/b"})"},
      {"new RustRegex('\\\\p{L}')", R"({"type":"PATTERN","value":"\\p{L}"})"},
      {"alias($.a, $.nowhere)", R"({"type":"ALIAS","content":{"type":"SYMBOL","name":"a"},"named":true,"value":"nowhere"})"},
      {"alias('x', 'y')", R"({"type":"ALIAS","content":{"type":"STRING","value":"x"},"named":false,"value":"y"})"},
      {"seq(...['p', 'q'].map(repeat))", R"({"type":"SEQ","members":[{"type":"REPEAT","content":{"type":"STRING","value":"p"}},{"type":"REPEAT","content":{"type":"STRING","value":"q"}}]})"},
      {"seq()", R"({"type":"SEQ","members":[]})"},
      {"field('f', token.immediate('x'))", R"({"type":"FIELD","name":"f","content":{"type":"IMMEDIATE_TOKEN","content":{"type":"STRING","value":"x"}}})"},
      {"reserved('kw', $.a)", R"({"type":"RESERVED","content":{"type":"SYMBOL","name":"a"},"context_name":"kw"})"},
      {"({type: 'BLANK', extra: 1})", R"({"type":"BLANK","extra":1})"},
  };
  // One grammar holds every case, as rules r0, r1, ...
  std::string rules = "    a: $ => 'a',\n";
  // Rule `a` is defined ahead of this loop because several cases refer to `$.a`. The names r0, r1
  // and so on carry the case index, which the checking loop below uses to find its result.
  for (size_t i = 0; i < std::size(cases); i++)
    rules += "    r" + std::to_string(i) + ": $ => " + cases[i].dsl + ",\n";
  std::string text = json_from_js(grammar_js(rules));
  for (size_t i = 0; i < std::size(cases); i++) {
    SCOPED_TRACE(cases[i].dsl);
    EXPECT_EQ(member(text, {"rules", "r" + std::to_string(i)}), canonical(cases[i].json));
  }
}

// Mistakes inside rules are reported in two places: the DSL's explanation goes to stderr, and the
// exception carries just the exit status of the process. Each case therefore needs a load of its
// own, with both outputs checked.
TEST(FrontDsl, ErrorsReachStderrAndFailTheLoad) {
  struct Case {
    const char* source;
    const char* message;
  };
  // Messages are searched for as substrings, because the process may print more around them, such
  // as a stack trace. Where an entry ends in a newline, the message has to end there too.
  const Case cases[] = {
      {"r: $ => repeat('a', 'b'),",
       "The `repeat` function only takes one rule argument.\nYou passed in multiple rules. Did you mean to call `seq`?\n"},
      {"r: $ => prec.left(1, 'a', 'b'),",
       "The `prec.left` function only takes one rule argument and an optional precedence argument.\n"
       "You passed in multiple rules. Did you mean to call `seq`?\n"},
      {"r: $ => token('a', 'b'),",
       "The `token` function only takes one literal argument.\nYou passed in multiple literals."},
      {"r: $ => prec(null, 'a'),", "Missing precedence value"},
      {"r: $ => seq('a', $.missing),", "Undefined symbol 'missing'"},
      {"r: $ => seq('a', 5),", "Invalid rule: 5"},
      {"r: $ => alias('a', 5),", "Invalid alias value 5"},
      {"r: $ => reserved({}, 'a'),", "Invalid reserved word set name: [object Object]"},
      {"r: 'a',", "Grammar rules must all be functions. 'r' rule is not."},
      {"r: $ => undefined,", "Rule 'r' returned undefined."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    std::string error;
    std::string err_text;
    {
      // The redirection must be in place before the load, since the child process inherits
      // descriptor 2 when it starts. Without it the message would go to the terminal and err_text
      // would stay empty.
      CaptureFd capture(2);
      error = error_of([&] { json_from_js(grammar_js(std::string("    ") + c.source)); });
      // finish() restores stderr before it reads the file back, so the expectations run with
      // normal output. The destructor then has nothing left to do.
      err_text = capture.finish();
    }
    EXPECT_EQ(error, "Failed to load grammar.js -- `node` process exited with status 1");
    EXPECT_NE(err_text.find(c.message), std::string::npos) << err_text;
  }
}

// These cases give complete module sources instead of using grammar_js(), which writes a string
// name and a rules object by itself and so could not express a numeric name or a missing
// parenthesis.
TEST(FrontDsl, GrammarLevelErrors) {
  struct Case {
    const char* source;
    const char* message;
  };
  // The last source lacks its closing parenthesis, so the JavaScript engine rejects it before
  // grammar() can run. It ends with the same exit status as a validation error, and the stderr
  // text is what tells them apart.
  const Case cases[] = {
      {"module.exports = grammar({name: 5, rules: {a: $ => 'a'}});",
       "Grammar's 'name' property must be a string."},
      {"module.exports = grammar({name: '1x', rules: {a: $ => 'a'}});",
       "Grammar's 'name' property must not start with a digit and cannot contain non-word characters."},
      {"module.exports = grammar({name: 'x', rules: {}});", "Grammar must have at least one rule."},
      {"module.exports = grammar({name: 'x', extras: [], rules: {a: $ => 'a'}});",
       "Grammar's 'extras' property must be a function."},
      {"module.exports = grammar({name: 'x', extras: $ => 'a', rules: {a: $ => 'a'}});",
       "Grammar's 'extras' function must return an array."},
      {"module.exports = grammar({name: 'x', word: $ => 'a', rules: {a: $ => 'a'}});",
       "Grammar's 'word' property must be a named rule."},
      {"module.exports = grammar({name: 'x', word: $ => $.zz, rules: {a: $ => 'a'}});",
       "Grammar's 'word' property must be a valid rule name."},
      {"module.exports = grammar({name: 'x', supertypes: $ => [$.zz], rules: {a: $ => 'a'}});",
       "Supertype rule `zz` is not defined."},
      {"module.exports = grammar({name: 'x', conflicts: $ => [$.a], rules: {a: $ => 'a'}});",
       "Grammar's conflicts must be an array of arrays of rules."},
      {"module.exports = grammar({name: 'x', precedences: [], rules: {a: $ => 'a'}});",
       "Grammar's 'precedences' property must be a function\n"},
      {"module.exports = grammar({name: 'x', externals: $ => $.a, rules: {a: $ => 'a'}});",
       "Grammar's 'externals' property must return an array of rules."},
      {"module.exports = grammar({name: 'x', reserved: {g: $ => 'a'}, rules: {a: $ => 'a'}});",
       "Grammar's reserved word set functions must all return arrays of rules. 'g' does not."},
      {"module.exports = grammar({name: 'x', rules: {a: $ => 'a'}}", "SyntaxError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    std::string error, err_text;
    {
      CaptureFd capture(2);
      // The source is passed as it stands, without wrapping. error_of() turns the GenerateError
      // into text, so a load that wrongly succeeds gives "" and fails the comparison below.
      error = error_of([&] { json_from_js(c.source); });
      err_text = capture.finish();
    }
    EXPECT_EQ(error, "Failed to load grammar.js -- `node` process exited with status 1");
    EXPECT_NE(err_text.find(c.message), std::string::npos) << err_text;
  }
}

TEST(FrontDsl, KeyOrderInlineFilterAndConsoleOutput) {
  std::string out, err, text;
  {
    // Both streams are captured at once, into separate files, to prove which text goes where. The
    // JSON itself comes back as the return value and must not appear in either capture.
    CaptureFd capture(1);
    CaptureFd capture_err(2);
    text = json_from_js(
        "console.log('hello from the grammar');\n" +
        grammar_js("    zeta: $ => seq($.b, $.c, '10'),\n    b: $ => 'b',\n    10: $ => 'ten',\n"
                   "    c: $ => 'c',\n    2: $ => 'two',",
                   "  inline: $ => [$.b, $.zz, $.b, $.c, $.yy],\n"));
    out = capture.finish();
    err = capture_err.finish();
  }
  json::Value root = json::parse(text);
  std::vector<std::string> rule_names;
  for (const auto& kv : root.get("rules")->object) rule_names.push_back(kv.first);
  // JavaScript lists integer-like keys first, in ascending order, and then the others in order of
  // insertion. The source order zeta, b, 10, c, 2 therefore becomes 2, 10, zeta, b, c. The first
  // rule is the start rule, so this order has meaning.
  EXPECT_EQ(rule_names, (std::vector<std::string>{"2", "10", "zeta", "b", "c"}));
  // From b, zz, b, c, yy the undefined names and the repeated b are dropped. The order of first
  // appearance is kept.
  EXPECT_EQ(member(text, {"inline"}), canonical(R"(["b","c"])"));
  // The grammar's own output on stdout, the DSL's warnings on stderr.
  EXPECT_EQ(out, "hello from the grammar\n");
  // There is one warning per dropped entry, in list order. The second undefined name, yy, is
  // reported as a duplicate called 'ReferenceError', so its own name does not appear in the text.
  EXPECT_EQ(err,
            "Warning: inline rule 'zz' is not defined.\n"
            "Warning: duplicate inline rule 'b'\n"
            "Warning: duplicate inline rule 'ReferenceError'\n");
}

// The derived grammar requires './base.js', which is resolved relative to its own file. Both files
// therefore go into one directory, which has to outlive the load. json_from_js() would not do, as
// it writes a single file.
TEST(FrontDsl, InheritanceKeepsPositionsAndAppends) {
  TempDir dir;
  dir.write("base.js",
            "module.exports = grammar({\n  name: 'base',\n"
            "  extras: $ => [$.a],\n"
            "  reserved: { global: $ => ['if'], second: $ => ['x'] },\n"
            "  rules: { a: $ => 'a', b: $ => 'b', c: $ => 'c' },\n});\n");
  std::string path = dir.write(
      "grammar.js",
      "const base = require('./base.js');\n"
      "module.exports = grammar(base, {\n  name: 'derived',\n"
      "  reserved: { third: $ => ['t'], second: ($, previous) => [...previous, 'y'] },\n"
      "  rules: { d: $ => 'd', b: ($, previous) => seq(previous, 'bb') },\n});\n");
  std::string text = load_grammar_json(path);
  json::Value root = json::parse(text);
  std::vector<std::string> names;
  for (const auto& kv : root.get("rules")->object) names.push_back(kv.first);
  // Overriding b leaves it in the base's second place, and the new rule d goes to the end,
  // although the derived grammar lists d first. The start rule is therefore still the base's `a`.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
  // The override receives the base rule as `previous`, so the base's 'b' becomes the first member
  // of the new sequence.
  EXPECT_EQ(member(text, {"rules", "b"}),
            canonical(R"({"type":"SEQ","members":[{"type":"STRING","value":"b"},{"type":"STRING","value":"bb"}]})"));
  std::vector<std::string> sets;
  for (const auto& kv : root.get("reserved")->object) sets.push_back(kv.first);
  // Reserved sets follow the same principle: `second` keeps its place after `global`, and `third`
  // is appended although the derived grammar names it first.
  EXPECT_EQ(sets, (std::vector<std::string>{"global", "second", "third"}));
  EXPECT_EQ(member(text, {"reserved", "second"}),
            canonical(R"([{"type":"STRING","value":"x"},{"type":"STRING","value":"y"}])"));
  EXPECT_EQ(member(text, {"inherits"}), "\"base\"");
  // The derived grammar gives no extras, so the base's list is carried over unchanged.
  EXPECT_EQ(member(text, {"extras"}), canonical(R"([{"type":"SYMBOL","name":"a"}])"));
}

TEST(FrontDsl, EsModuleGrammarWithImportedHelper) {
  TempDir dir;
  // This package.json makes Node treat the .js files beside it as ES modules. Without it, `import`
  // and `export` depend on how the runtime classifies such files by default.
  dir.write("package.json", "{\"type\": \"module\"}");
  dir.write("helpers.js", "export const commaSep = (r) => seq(r, repeat(seq(',', r)));\n");
  std::string path = dir.write("grammar.js",
                               "import { commaSep } from './helpers.js';\n"
                               "export default grammar({ name: 'esm', rules: { list: $ => commaSep('a') } });\n");
  std::string text = load_grammar_json(path);
  EXPECT_EQ(member(text, {"name"}), "\"esm\"");
  // commaSep('a') expands to seq('a', repeat(seq(',', 'a'))), so a SEQ node shows that the
  // imported helper really ran.
  EXPECT_EQ(member(text, {"rules", "list", "type"}), "\"SEQ\"");
}

// -------------------------------------------------------------- loading

TEST(FrontLoad, FileKindsAndLoaderErrors) {
  TempDir dir;
  std::string raw = "{\"name\": \"x\", // not stripped\n\"rules\": {}}";
  // A .json file is returned byte for byte. The text holds a `//` comment and is not valid JSON,
  // which proves that loading does not parse it; errors of that kind surface later, in
  // parse_grammar().
  EXPECT_EQ(load_grammar_json(dir.write("other.json", raw)), raw);
  // This message quotes the full path, while the "Failed to load" messages below give just the
  // file name.
  EXPECT_EQ(error_of([&] { load_grammar_json(dir.write("grammar.mjs", "")); }),
            "Unknown grammar file extension: \"" + dir.path() + "/grammar.mjs\"");
  // The temporary directory's name has no dot, so it stands for a path without an extension.
  EXPECT_EQ(error_of([&] { load_grammar_json(dir.path()); }),
            "Path to a grammar file with `.js` or `.json` extension is required");
  EXPECT_EQ(error_of([&] { load_grammar_json(dir.path() + "/missing.json"); }),
            "Failed to load missing.json -- No such file or directory (os error 2)");
  // The byte 0xff cannot occur in UTF-8. The backslash after it in the literal also ends the hex
  // escape, which would otherwise take in following hex digits.
  EXPECT_EQ(error_of([&] { load_grammar_json(dir.write("bytes.json", "{\"name\": \"\xff\"}")); }),
            "Failed to load bytes.json -- stream did not contain valid UTF-8");

  std::string js = dir.write("grammar.js", grammar_js("    a: $ => 'a',"));
  const char* previous = std::getenv("QM_JS_RUNTIME");
  // The value is copied before setenv() runs, because the pointer from getenv() may no longer be
  // valid afterwards. Below, `previous` is just tested for null, to tell a variable that was unset
  // from one that was empty.
  std::string saved = previous ? previous : "";
  setenv("QM_JS_RUNTIME", "/nonexistent/node", 1);
  std::string error = error_of([&] { load_grammar_json(js); });
  // The environment belongs to the whole process, so the old state has to come back before other
  // tests load JavaScript grammars. A variable that was unset is removed again, not set to "".
  if (previous) {
    setenv("QM_JS_RUNTIME", saved.c_str(), 1);
  } else {
    unsetenv("QM_JS_RUNTIME");
  }
  EXPECT_EQ(error, "Failed to run `/nonexistent/node` -- No such file or directory (os error 2)");

  // A grammar that prints only a newline-terminated line leaves no JSON.
  std::string broken = dir.write("broken.js", "process.stdout.write('{\\n'); process.exit(0);");
  {
    // The line the grammar prints is passed on to stdout, and the capture keeps it out of the test
    // log. Its text is not checked.
    CaptureFd capture(1);
    error = error_of([&] { load_grammar_json(broken); });
  }
  // rfind() with position 0 can match just at the start, so this is a prefix test. The JSON
  // parser's own message follows the prefix and is left open.
  EXPECT_EQ(error.rfind("Failed to load broken.js -- Failed to serialize grammar JSON -- ", 0), 0u)
      << error;
}

TEST(FrontJson, ReaderKeepsOrderAndPrettyPrints) {
  // The key "b" occurs twice. The later value replaces the array but stays in the first position,
  // ahead of "a", and duplicate_key remembers the name so that a caller can reject the input.
  json::Value v = json::parse(R"( {"b": [1, -2, 1.5e+3, true, null], "a": {}, "c": [], "b": "x\u00e9\n\"\u0001"} )");
  // On output, é is plain UTF-8 although the input used an escape, while the newline, the quote
  // and the control character are escaped again. Empty containers stay on one line.
  EXPECT_EQ(json::pretty(v),
            "{\n  \"b\": \"x\xc3\xa9\\n\\\"\\u0001\",\n  \"a\": {},\n  \"c\": []\n}");
  EXPECT_EQ(v.duplicate_key, std::optional<std::string>("b"));
  // The number keeps its exponent form and loses just the plus sign: 2.5e+3 becomes 2.5e3, not
  // 2500.
  EXPECT_EQ(json::pretty(json::parse("[1, 2.5e+3, {\"k\": [true]}]")),
            "[\n  1,\n  2.5e3,\n  {\n    \"k\": [\n      true\n    ]\n  }\n]");
  // In order: an unclosed object, a trailing comma, a missing colon, an unclosed string, a cut-off
  // literal, text after the value, and a high surrogate without its partner.
  for (const char* bad : {"{", "[1,]", "{\"a\" 1}", "\"abc", "tru", "[1] 2", "\"\\ud800\""}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(json::parse(bad), json::ParseError);
  }
  try {
    json::parse("{\n  \"a\": ]");
    // Without this, an input that parses without error would skip the catch block and the test
    // would pass having checked nothing.
    FAIL();
  } catch (const json::ParseError& e) {
    // Positions count from 1. In the second line, `  "a": ]`, the two spaces, the quoted key, the
    // colon and the space fill columns 1 to 7, so the bracket stands in column 8.
    EXPECT_NE(std::string(e.what()).find("at line 2 column 8"), std::string::npos) << e.what();
  }
}

// ------------------------------------------------------ JSON -> grammar

std::string rules_json(const std::string& rules, const std::string& extra = "") {
  // As in grammar_js(), `extra` is pasted before the rules and must end with its own comma.
  // `rules` holds the members of the object without the outer braces.
  return R"({"name": "t", )" + extra + R"("rules": {)" + rules + "}}";
}

TEST(FrontParse, CalcVariables) {
  InputGrammar g = parse_grammar(load_grammar_json(data_path("front_calc/grammar.js")));
  std::vector<std::string> names;
  for (const auto& v : g.variables) {
    names.push_back(v.name);
    // `_expression` is Named here as well. The kind is decided later, by intern_symbols(), which
    // turns this variable Hidden.
    EXPECT_EQ(v.kind, VariableType::Named);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"program", "_expression", "binary", "identifier",
                                             "number", "comment"}));
  // A REPEAT node becomes a one-or-more Repeat in a choice with Blank, so zero repetitions are
  // expressed by the blank alternative.
  EXPECT_EQ(format_rule(g.variables[0].rule),
            "Choice[Repeat(Seq[NamedSymbol(_expression), String(\";\")]), Blank]");
  EXPECT_EQ(format_rule(g.variables[4].rule), "M{prec Integer(1), is_token}(Pattern(\"\\d+\", \"\"))");
  EXPECT_EQ(g.word_token, std::optional<std::string>("identifier"));
  EXPECT_EQ(g.supertype_symbols, std::vector<std::string>{"_expression"});
  ASSERT_EQ(g.precedence_orderings.size(), 1u);
  // The first member of an entry tells whether it is a symbol. `false` marks a plain precedence
  // name, which can be used in prec() calls.
  EXPECT_EQ(g.precedence_orderings[0],
            (std::vector<PrecedenceEntry>{{false, "mul"}, {false, "add"}}));
  EXPECT_NO_THROW(validate_precedences(g));
  EXPECT_NO_THROW(validate_indirect_recursion(g));
}

// Metadata merging: conversion runs inside out, so the outer wrapper wins.
TEST(FrontParse, RuleConversionAndMetadataMerging) {
  struct Case {
    const char* json;
    const char* rule;
  };
  // Merging puts all settings of adjacent wrappers into one M node. PREC 5 around PREC_LEFT 0
  // gives 5 and keeps Left, while PREC_LEFT 0 around PREC 5 gives 0, so an outer zero also
  // overrides. An inner node already marked is_token is not merged into, so PREC around TOKEN
  // stays two levels, while TOKEN around PREC becomes one. Reserved separates levels as well.
  const Case cases[] = {
      {R"({"type":"PREC","value":1,"content":{"type":"PREC","value":2,"content":{"type":"SYMBOL","name":"x"}}})",
       "M{prec Integer(1)}(NamedSymbol(x))"},
      {R"({"type":"PREC","value":5,"content":{"type":"PREC_LEFT","value":0,"content":{"type":"SYMBOL","name":"x"}}})",
       "M{prec Integer(5), Left}(NamedSymbol(x))"},
      {R"({"type":"PREC_LEFT","value":0,"content":{"type":"PREC","value":5,"content":{"type":"SYMBOL","name":"x"}}})",
       "M{prec Integer(0), Left}(NamedSymbol(x))"},
      {R"({"type":"PREC_LEFT","value":1,"content":{"type":"PREC_RIGHT","value":2,"content":{"type":"SYMBOL","name":"x"}}})",
       "M{prec Integer(1), Left}(NamedSymbol(x))"},
      {R"({"type":"PREC_DYNAMIC","value":3,"content":{"type":"PREC","value":2,"content":{"type":"SYMBOL","name":"x"}}})",
       "M{prec Integer(2), dyn 3}(NamedSymbol(x))"},
      {R"({"type":"TOKEN","content":{"type":"PREC","value":1,"content":{"type":"PATTERN","value":"\\d+"}}})",
       "M{prec Integer(1), is_token}(Pattern(\"\\d+\", \"\"))"},
      {R"({"type":"PREC","value":1,"content":{"type":"TOKEN","content":{"type":"PATTERN","value":"\\d+"}}})",
       "M{prec Integer(1)}(M{is_token}(Pattern(\"\\d+\", \"\")))"},
      {R"({"type":"IMMEDIATE_TOKEN","content":{"type":"PREC","value":1,"content":{"type":"STRING","value":"x"}}})",
       "M{prec Integer(1), is_token, is_main_token}(String(\"x\"))"},
      {R"({"type":"IMMEDIATE_TOKEN","content":{"type":"TOKEN","content":{"type":"STRING","value":"x"}}})",
       "M{is_token, is_main_token}(M{is_token}(String(\"x\")))"},
      {R"({"type":"TOKEN","content":{"type":"FIELD","name":"f","content":{"type":"STRING","value":"x"}}})",
       "M{is_token, field \"f\"}(String(\"x\"))"},
      {R"({"type":"FIELD","name":"f","content":{"type":"TOKEN","content":{"type":"STRING","value":"x"}}})",
       "M{field \"f\"}(M{is_token}(String(\"x\")))"},
      {R"({"type":"ALIAS","value":"b","named":false,"content":{"type":"ALIAS","value":"a","named":false,"content":{"type":"SYMBOL","name":"x"}}})",
       "M{alias \"b\"}(NamedSymbol(x))"},
      {R"({"type":"FIELD","name":"f","content":{"type":"ALIAS","value":"z","named":true,"content":{"type":"SYMBOL","name":"y"}}})",
       "M{alias \"z\" named, field \"f\"}(NamedSymbol(y))"},
      {R"({"type":"RESERVED","context_name":"s","content":{"type":"PREC","value":1,"content":{"type":"SYMBOL","name":"x"}}})",
       "Reserved{s}(M{prec Integer(1)}(NamedSymbol(x)))"},
      {R"({"type":"PREC","value":1,"content":{"type":"RESERVED","context_name":"s","content":{"type":"SYMBOL","name":"x"}}})",
       "M{prec Integer(1)}(Reserved{s}(NamedSymbol(x)))"},
      {R"({"type":"PREC","value":"p","content":{"type":"SYMBOL","name":"x"}})",
       "M{prec Name(\"p\")}(NamedSymbol(x))"},
      // REPEAT adds a blank alternative, and choices flatten and deduplicate.
      {R"({"type":"CHOICE","members":[{"type":"REPEAT","content":{"type":"SYMBOL","name":"x"}},{"type":"STRING","value":"a"}]})",
       "Choice[Repeat(NamedSymbol(x)), Blank, String(\"a\")]"},
      {R"({"type":"CHOICE","members":[{"type":"STRING","value":"a"},{"type":"CHOICE","members":[{"type":"STRING","value":"b"},{"type":"STRING","value":"a"}]},{"type":"BLANK"}]})",
       "Choice[String(\"a\"), String(\"b\"), Blank]"},
      {R"({"type":"CHOICE","members":[{"type":"FIELD","name":"f","content":{"type":"CHOICE","members":[{"type":"STRING","value":"a"}]}},{"type":"STRING","value":"a"}]})",
       "Choice[M{field \"f\"}(Choice[String(\"a\")]), String(\"a\")]"},
      {R"({"type":"REPEAT1","content":{"type":"SEQ","members":[]}})", "Repeat(Seq[])"},
      {R"({"type":"IMMEDIATE_TOKEN","content":{"type":"SYMBOL","name":"x"}})",
       "M{is_token, is_main_token}(NamedSymbol(x))"},
      {R"({"type":"PATTERN","value":"a","flags":null})", "Pattern(\"a\", \"\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The single rule `r` is the start rule, so unused-rule removal keeps it. Many cases name a
    // symbol `x` that has no rule; that is accepted here because names are resolved just in
    // intern_symbols().
    InputGrammar g = parse_grammar(rules_json(std::string(R"("r": )") + c.json));
    ASSERT_EQ(g.variables.size(), 1u);
    EXPECT_EQ(format_rule(g.variables[0].rule), c.rule);
  }
}

TEST(FrontParse, PatternFlagsAreFiltered) {
  // The capture has to exist before parse_grammar() runs, because warnings go to whatever sink is
  // set at that moment. Its destructor puts the previous sink back.
  CaptureWarnings capture;
  InputGrammar g = parse_grammar(rules_json(R"("r": {"type":"PATTERN","value":"a","flags":"giuyv"})"));
  EXPECT_EQ(format_rule(g.variables[0].rule), "Pattern(\"a\", \"i\")");
  // Of "giuyv", i is kept, g and y are dropped with a warning, and u and v are dropped silently.
  EXPECT_EQ(capture.warnings,
            (std::vector<std::string>{"Warning: unsupported flag g", "Warning: unsupported flag y"}));
}

TEST(FrontParse, Errors) {
  struct Case {
    // Owning strings are needed here, unlike in the other tables: rules_json() returns
    // temporaries, and a const char* into them would dangle once the initializer is done.
    std::string json;
    std::string message;
  };
  // The token check reaches through the SEQ to the symbol inside it. PREC takes an integer or a
  // name, so its message mentions both, while PREC_DYNAMIC takes an integer alone. In the last
  // case the input is nine characters long, hence column 9.
  const Case cases[] = {
      {rules_json(R"("r": {"type":"TOKEN","content":{"type":"SEQ","members":[{"type":"SYMBOL","name":"x"}]}})"),
       "Grammar Error: Unexpected rule `x` in `token()` call"},
      {rules_json(R"("r": {"type":"STRING","value":"a"})", R"("extras": [{"type":"STRING","value":""}], )"),
       "Rules in the `extras` array must not contain empty strings"},
      {rules_json(R"("r": {"type":"STRING","value":"a"})", R"("precedences": [[{"type":"BLANK"}]], )"),
       "Invalid rule in precedences array. Only strings and symbols are allowed"},
      {rules_json(R"("r": {"type":"STRING","value":"a"})", R"("reserved": {"g": {"type":"BLANK"}}, )"),
       "Reserved word sets must be arrays"},
      {rules_json(R"("r": {"type":"NOPE"})"),
       "unknown variant `NOPE`, expected one of `ALIAS`, `BLANK`, `STRING`, `PATTERN`, `SYMBOL`, "
       "`CHOICE`, `FIELD`, `SEQ`, `REPEAT`, `REPEAT1`, `PREC_DYNAMIC`, `PREC_LEFT`, `PREC_RIGHT`, "
       "`PREC`, `TOKEN`, `IMMEDIATE_TOKEN`, `RESERVED`"},
      {rules_json(R"("r": {"type":"REPEAT"})"), "missing field `content`"},
      {rules_json(R"("r": {"type":"PREC","value":1.5,"content":{"type":"BLANK"}})"),
       "invalid precedence value: floating point `1.5`, expected a 32-bit integer or a string"},
      {rules_json(R"("r": {"type":"PREC_DYNAMIC","value":"x","content":{"type":"BLANK"}})"),
       "invalid type: string \"x\", expected a 32-bit integer"},
      {R"({"rules": {}})", "missing field `name`"},
      {R"({"name": "a", "name": "b", "rules": {}})", "duplicate field `name`"},
      {R"({"name": "a", "rules": []})", "invalid type: sequence, expected a map"},
      {"{\"name\": ", "EOF while parsing a value at line 1 column 9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(error_of([&] { parse_grammar(c.json); }), c.message);
  }

  // The name becomes part of C identifiers and a string literal as it is.
  for (const std::string name : {"x\\\"; int evil; /*", "../../etc/x y", "", "a\\u0000b", "1x",
                                 "a-b", "\\u00e9"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(error_of([&] { parse_grammar("{\"name\": \"" + name + "\", \"rules\": {}}"); }),
              "Grammar's 'name' property must not start with a digit and cannot contain non-word "
              "characters.");
  }
  // The rules object is empty in these inputs and the result is still no error. An empty rules map
  // is thus accepted at this level, although the DSL refuses it.
  for (const std::string name : {"_", "x1", "Ab_c"})
    EXPECT_EQ(error_of([&] { parse_grammar("{\"name\": \"" + name + "\", \"rules\": {}}"); }), "")
        << name;
}

TEST(FrontParse, UnusedRulesAreRemoved) {
  // Each rule is named after the one place that refers to it. A rule stays if it is first, is the
  // word, or is reached from a kept rule, from the extras or from inside a compound external. A
  // mention in conflicts, precedences, inline or supertypes does not keep it.
  std::string text = R"({
    "name": "t",
    "word": "kw",
    "extras": [{"type":"SYMBOL","name":"from_extra"}],
    "externals": [{"type":"SYMBOL","name":"bare_external"},
                  {"type":"SEQ","members":[{"type":"SYMBOL","name":"in_external_seq"}]}],
    "conflicts": [["start", "chained"], ["start", "used"]],
    "precedences": [[{"type":"SYMBOL","name":"chained"}, {"type":"STRING","value":"p"}],
                    [{"type":"STRING","value":"q"}, {"type":"SYMBOL","name":"used"}]],
    "inline": ["dropped", "used", "dropped"],
    "supertypes": ["dropped", "used"],
    "rules": {
      "start": {"type":"SYMBOL","name":"used"},
      "dropped": {"type":"SYMBOL","name":"chained"},
      "chained": {"type":"STRING","value":"c"},
      "used": {"type":"STRING","value":"u"},
      "from_extra": {"type":"SYMBOL","name":"helper"},
      "helper": {"type":"STRING","value":"h"},
      "bare_external": {"type":"STRING","value":"b"},
      "in_external_seq": {"type":"STRING","value":"e"},
      "kw": {"type":"SYMBOL","name":"only_from_word"},
      "only_from_word": {"type":"STRING","value":"w"}
    }
  })";
  InputGrammar g = parse_grammar(text);
  std::vector<std::string> names;
  for (const auto& v : g.variables) names.push_back(v.name);
  // `chained` is referred to just by `dropped`, so it goes as well: removal follows the chain.
  // `bare_external` is removed because a plain symbol in the externals does not count as a use,
  // while one nested in a SEQ does.
  EXPECT_EQ(names, (std::vector<std::string>{"start", "used", "from_extra", "helper",
                                             "in_external_seq", "kw"}));
  // A conflict that names a removed rule disappears as a whole; it is not shortened to ["start"].
  EXPECT_EQ(g.expected_conflicts, (std::vector<std::vector<std::string>>{{"start", "used"}}));
  // The ordering that names `chained` is gone together with its string entry "p". The one left is
  // the second, recognised by "q".
  ASSERT_EQ(g.precedence_orderings.size(), 1u);
  EXPECT_EQ(g.precedence_orderings[0][0].name, "q");
  EXPECT_EQ(g.variables_to_inline, std::vector<std::string>{"used"});
  EXPECT_EQ(g.supertype_symbols, std::vector<std::string>{"used"});
  EXPECT_EQ(g.extra_symbols.size(), 1u);
  // Removing the rule `bare_external` does not touch the externals list, so both entries remain
  // and the name can still resolve to an external token.
  EXPECT_EQ(g.external_tokens.size(), 2u);
  // The word rule survives, but what only it refers to does not.
  EXPECT_EQ(error_of([&] { intern_symbols(g); }), "Undefined symbol `only_from_word`");
}

TEST(FrontParse, NamedExtraMatchingEmptyWarns) {
  // Both extras are named rules, but a* can match nothing and a+ cannot, so a single warning is
  // expected. It is a warning and not an error: parse_grammar() returns normally.
  CaptureWarnings capture;
  parse_grammar(rules_json(R"("r": {"type":"STRING","value":"a"}, "ws": {"type":"PATTERN","value":"a*"},
                              "ok": {"type":"PATTERN","value":"a+"})",
                           R"("extras": [{"type":"SYMBOL","name":"ws"}, {"type":"SYMBOL","name":"ok"}], )"));
  EXPECT_EQ(capture.warnings,
            std::vector<std::string>{"Warning: Named extra rule `ws` matches the empty string. "
                                     "Inline this to avoid infinite loops while parsing."});
}

// ----------------------------------------------------------- validations

InputGrammar grammar_with_precedences(std::vector<std::vector<PrecedenceEntry>> lists,
                                      Rule rule = Rule::string("x")) {
  // Builds the smallest grammar that validate_precedences() can work on, without going through
  // JSON. The default rule uses no named precedence, so a test that passes just lists exercises
  // the ordering check alone. The variable name "start" appears in the expected messages.
  InputGrammar g;
  g.name = "t";
  g.variables.push_back(Variable{"start", VariableType::Named, std::move(rule)});
  g.precedence_orderings = std::move(lists);
  return g;
}

TEST(FrontValidate, Precedences) {
  // `sa` has the same text as `a` but is a symbol entry, so the two are different. Messages print
  // it as $.a and print names in quotes.
  PrecedenceEntry a{false, "a"}, b{false, "b"}, c{false, "c"}, sa{true, "a"};
  // The first list puts a before b, and the second puts b before a with c in between, so entries
  // that are not neighbours are compared too. The message names the pair in sorted order,
  // whichever list showed the conflict.
  EXPECT_EQ(error_of([&] { validate_precedences(grammar_with_precedences({{a, b}, {b, c, a}})); }),
            "Conflicting orderings for precedences 'a' and 'b'");
  EXPECT_EQ(error_of([&] { validate_precedences(grammar_with_precedences({{sa, c}, {c, sa}})); }),
            "Conflicting orderings for precedences 'c' and $.a");
  // Only the running minimum is paired with later entries: c-before-b is
  // never recorded, so this contradiction goes unnoticed.
  EXPECT_EQ(error_of([&] { validate_precedences(grammar_with_precedences({{c, a, b}, {b, c}})); }), "");

  // The unknown name sits inside a sequence, which shows that the check descends into the rule.
  // The list {a, sa} holds no contradiction, so the ordering check passes and this second one is
  // reached.
  Rule undeclared = Rule::seq({Rule::string("y"), Rule::prec(Precedence::named("zz"), Rule::string("x"))});
  EXPECT_EQ(error_of([&] { validate_precedences(grammar_with_precedences({{a, sa}}, undeclared)); }),
            "Undeclared precedence 'zz' in rule 'start'");
  // A symbol entry declares nothing.
  EXPECT_EQ(error_of([&] {
              validate_precedences(grammar_with_precedences(
                  {{sa}}, Rule::prec(Precedence::named("a"), Rule::string("x"))));
            }),
            "Undeclared precedence 'a' in rule 'start'");
  // Not checked under reserved().
  Rule in_reserved = Rule::reserved(Rule::prec(Precedence::named("zz"), Rule::string("x")), "g");
  EXPECT_EQ(error_of([&] { validate_precedences(grammar_with_precedences({}, in_reserved)); }), "");
}

TEST(FrontValidate, IndirectRecursion) {
  auto sym = [](const char* n) { return Rule::named_symbol(n); };
  InputGrammar g;
  // Two loops lead back to `a`. The one through `b` passes a choice, a field and a precedence,
  // none of which consumes input, so it counts. The one through `c` passes a sequence, which ends
  // the search even though it has a single member.
  g.variables = {
      {"start", VariableType::Named, Rule::seq({sym("a"), Rule::string(";")})},
      {"a", VariableType::Named, Rule::choice({sym("a"), sym("c"), Rule::field("f", sym("b"))})},
      {"b", VariableType::Named, Rule::choice({Rule::string("x"), Rule::prec(Precedence::integer(1), sym("a"))})},
      {"c", VariableType::Named, Rule::seq({sym("a")})},
  };
  EXPECT_EQ(error_of([&] { validate_indirect_recursion(g); }),
            "Grammar contains an indirectly recursive rule: a -> b -> a");
  // Sequences and repetitions break the chain; self-reference is allowed.
  g.variables[2].rule = Rule::choice({Rule::seq({sym("a")}), Rule::repeat(sym("a")), sym("b")});
  EXPECT_EQ(error_of([&] { validate_indirect_recursion(g); }), "");
}

// -------------------------------------------------------------- interning

TEST(FrontIntern, CalcGrammar) {
  InternedGrammar g = intern_symbols(parse_grammar(load_grammar_json(data_path("front_calc/grammar.js"))));
  struct Row {
    const char* name;
    VariableType kind;
    const char* rule;
  };
  // Row order is the variable index, so NT(1) in a rule means `_expression`, NT(3) `identifier`,
  // and so on. EXT(0) is an index into the external tokens, which are numbered separately.
  const Row rows[] = {
      {"program", VariableType::Named, "Choice[Repeat(Seq[NT(1), String(\";\")]), Blank]"},
      {"_expression", VariableType::Hidden, "Choice[NT(3), NT(4), NT(2), EXT(0)]"},
      {"binary", VariableType::Named,
       "Choice[M{prec Name(\"add\"), Left}(Seq[M{field \"left\"}(NT(1)), String(\"+\"), M{field \"right\"}(NT(1))]), "
       "M{prec Name(\"mul\"), Left}(Seq[M{field \"left\"}(NT(1)), String(\"*\"), M{field \"right\"}(NT(1))])]"},
      {"identifier", VariableType::Named, "Pattern(\"[a-z_]+\", \"i\")"},
      {"number", VariableType::Named, "M{prec Integer(1), is_token}(Pattern(\"\\d+\", \"\"))"},
      {"comment", VariableType::Named, "M{is_token}(Seq[String(\"#\"), Pattern(\".*\", \"\")])"},
  };
  // This has to be an ASSERT: with fewer variables than rows, the loop below would index past the
  // end of g.variables.
  ASSERT_EQ(g.variables.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); i++) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(g.variables[i].name, rows[i].name);
    EXPECT_EQ(g.variables[i].kind, rows[i].kind);
    EXPECT_EQ(format_rule(g.variables[i].rule), rows[i].rule);
  }
  ASSERT_EQ(g.external_tokens.size(), 1u);
  EXPECT_EQ(g.external_tokens[0].name, "heredoc");
  EXPECT_EQ(g.external_tokens[0].kind, VariableType::Named);
  // `heredoc` has no rule of its own, so its external entry refers to itself as EXT(0). An
  // external that shares its name with a rule refers to the rule instead, as the next test shows.
  EXPECT_EQ(format_rule(g.external_tokens[0].rule), "EXT(0)");
  ASSERT_EQ(g.extra_symbols.size(), 2u);
  EXPECT_EQ(format_rule(g.extra_symbols[0]), "Pattern(\"\\s\", \"\")");
  EXPECT_EQ(format_rule(g.extra_symbols[1]), "NT(5)");
  EXPECT_EQ(g.supertype_symbols, std::vector<Symbol>{Symbol::non_terminal(1)});
  EXPECT_EQ(g.word_token, std::optional<Symbol>(Symbol::non_terminal(3)));
  EXPECT_TRUE(g.expected_conflicts.empty());
  EXPECT_TRUE(g.variables_to_inline.empty());
  EXPECT_TRUE(g.reserved_word_sets.empty());
}

TEST(FrontIntern, LookupKindsAndWarnings) {
  CaptureWarnings capture;
  // `shared` is both a rule and an external, `_ext` is listed twice as an external, and `nowhere`
  // is neither, so each path of the name lookup is taken once.
  InputGrammar in = parse_grammar(R"({
    "name": "t",
    "externals": [{"type":"SYMBOL","name":"shared"}, {"type":"STRING","value":";"},
                  {"type":"SYMBOL","name":"_ext"}, {"type":"SYMBOL","name":"_ext"}],
    "extras": [{"type":"CHOICE","members":[{"type":"STRING","value":" "}]}],
    "supertypes": ["visible", "_ext"],
    "inline": ["nowhere", "visible", "visible"],
    "rules": {
      "start": {"type":"SEQ","members":[{"type":"SYMBOL","name":"shared"}, {"type":"SYMBOL","name":"_ext"},
                                        {"type":"SYMBOL","name":"visible"}]},
      "shared": {"type":"CHOICE","members":[{"type":"STRING","value":"a"}, {"type":"STRING","value":"a"}]},
      "visible": {"type":"STRING","value":"v"}
    }
  })");
  InternedGrammar g = intern_symbols(in);
  // Rules are searched before externals, so `shared` becomes NT(1) and not EXT(0). `_ext` has no
  // rule and becomes EXT(2), its first position in the list.
  EXPECT_EQ(format_rule(g.variables[0].rule), "Seq[NT(1), EXT(2), NT(2)]");
  EXPECT_EQ(g.variables[2].kind, VariableType::Hidden);  // a supertype
  ASSERT_EQ(g.external_tokens.size(), 4u);
  EXPECT_EQ(format_rule(g.external_tokens[0].rule), "NT(1)");
  // A literal external has no name to take over, so it is stored with an empty name and the kind
  // Anonymous.
  EXPECT_EQ(g.external_tokens[1].name, "");
  EXPECT_EQ(g.external_tokens[1].kind, VariableType::Anonymous);
  EXPECT_EQ(format_rule(g.external_tokens[1].rule), "String(\";\")");
  EXPECT_EQ(g.external_tokens[2].kind, VariableType::Hidden);
  // The second `_ext` entry keeps its own slot 3, but its rule points to slot 2, because lookup
  // stops at the first match.
  EXPECT_EQ(format_rule(g.external_tokens[3].rule), "EXT(2)");
  EXPECT_EQ(g.supertype_symbols, (std::vector<Symbol>{Symbol::non_terminal(2), Symbol::external(2)}));
  // The unknown name `nowhere` is dropped without an error, unlike unknown names in supertypes or
  // conflicts. The repeated `visible` is kept twice.
  EXPECT_EQ(g.variables_to_inline, (std::vector<Symbol>{Symbol::non_terminal(2), Symbol::non_terminal(2)}));
  // The choice in `shared` has two members in the source, but they are equal and collapse into
  // one, which triggers the warning. The second warning comes from the extras entry, which has no
  // rule name, hence the two spaces after "rule".
  EXPECT_EQ(capture.warnings,
            (std::vector<std::string>{
                "Warning: rule shared contains a `seq` or `choice` rule with a single element. This is unnecessary.",
                "Warning: rule  contains a `seq` or `choice` rule with a single element. This is unnecessary."}));
}

TEST(FrontIntern, Errors) {
  auto make = [](const std::string& extra, const std::string& rules) {
    return R"({"name": "t", )" + extra + R"("rules": {)" + rules + "}}";
  };
  // `start` has to be visible and valid, so that the faulty list put in through `extra` is the one
  // thing that can fail.
  const std::string basic = R"("start": {"type":"STRING","value":"s"}, "other": {"type":"STRING","value":"o"})";
  struct Case {
    std::string json;
    std::string message;
  };
  // A leading underscore makes a rule hidden, which a start rule may not be. Unknown names in
  // supertypes, conflicts and word say where they were found, while those in rules and reserved
  // sets give just the name.
  const Case cases[] = {
      {make("", R"("_start": {"type":"STRING","value":"s"})"), "A grammar's start rule must be visible."},
      {make("", R"("start": {"type":"SYMBOL","name":"nope"})"), "Undefined symbol `nope`"},
      {make(R"("supertypes": ["nope"], )", basic), "Undefined symbol `nope` in grammar's supertypes array"},
      {make(R"("conflicts": [["start", "nope"]], )", basic), "Undefined symbol `nope` in grammar's conflicts array"},
      {make(R"("word": "nope", )", basic), "Undefined symbol `nope` as grammar's word token"},
      {make(R"("reserved": {"g": [{"type":"SYMBOL","name":"nope"}]}, )", basic), "Undefined symbol `nope`"},
      // Unknown names are checked in a fixed order: rules, then supertypes, conflicts, word.
      {make(R"("word": "w", "conflicts": [["c"]], "supertypes": ["s"], )", basic),
       "Undefined symbol `s` in grammar's supertypes array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Parsing and interning run in the same lambda, so an error from either is caught. The full
    // message comparison makes sure it is the expected one.
    EXPECT_EQ(error_of([&] { intern_symbols(parse_grammar(c.json)); }), c.message);
  }
}

}  // namespace
}  // namespace qm
