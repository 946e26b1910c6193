// Reading a grammar: running grammar.js through the DSL, and converting the
// grammar JSON into the input grammar (unused rules removed).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "grammar_json.h"
#include "pattern/pattern.h"
#include "input/input_internal.h"
#include "model/utf8.h"
#include "model/warnings.h"

// POSIX leaves it to the program to declare this variable; load_grammar_js copies the child's
// environment from it.
extern char** environ;


namespace qm {

// ------------------------------------------------------ loading a file

namespace {

std::string io_error(int err) {
  return std::string(std::strerror(err)) + " (os error " + std::to_string(err) + ")";
}

// Appends to `out` rather than replacing it, and may leave part of the file there on failure. A
// failed open reports its errno; a failed read is reported as EIO.
bool read_file(const std::string& path, std::string& out, int& err) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    err = errno;
    return false;
  }
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  // The stream's error flag has to be read before fclose, which ends the stream's life.
  bool ok = !std::ferror(f);
  err = ok ? 0 : EIO;
  std::fclose(f);
  return ok;
}

// Decodes one sequence at a time and stops at the first bad one. `detail` is written only on
// failure, with the byte index at which the bad sequence starts.
bool valid_utf8(const std::string& s, std::string& detail) {
  for (size_t i = 0; i < s.size();) {
    const utf8::Step step = utf8::decode(s, i);
    switch (step.status) {
      case utf8::Status::Ok:
        // The loop header has no increment; this step is what moves on to the next sequence.
        i += step.length;
        continue;
      case utf8::Status::Truncated:
        detail = "incomplete utf-8 byte sequence from index " + std::to_string(i);
        return false;
      case utf8::Status::BadContinuation:
        detail = "invalid utf-8 sequence of " + std::to_string(step.bad_at) +
                 " bytes from index " + std::to_string(i);
        return false;
      case utf8::Status::BadLead:
      case utf8::Status::BadValue:
        detail = "invalid utf-8 sequence of 1 bytes from index " + std::to_string(i);
        return false;
    }
  }
  return true;
}

// Looks only at the last path component, so the dot in "a.b/c" does not count. A name that merely
// starts with a dot has no extension: "grammar.js" gives "js", ".js" gives an empty string.
std::string extension_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return "";
  return base.substr(dot + 1);
}

// The file name that messages about reading `path` start with.
std::string failed_to_load(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return "Failed to load " + (slash == std::string::npos ? path : path.substr(slash + 1)) + " -- ";
}

std::string js_runtime() {
  const char* configured = std::getenv("QM_JS_RUNTIME");
  // A variable that is set but empty counts as unset.
  return configured && *configured ? configured : "node";
}

// The program is piped in, so each known runtime gets the arguments that make it run standard
// input. The choice goes by the last path component, so "/usr/bin/bun" is treated as "bun". An
// unknown runtime gets no arguments and must read its program from standard input by default.
std::vector<std::string> runtime_arguments(const std::string& runtime) {
  size_t slash = runtime.find_last_of('/');
  std::string name = slash == std::string::npos ? runtime : runtime.substr(slash + 1);
  if (name == "node") return {"--input-type=module", "-"};
  if (name == "bun") return {"-"};
  if (name == "deno") return {"run", "--allow-all", "-"};
  return {};
}

// The DSL prelude's directory: QUILLMERE_DSL_DIR when set, else `dsl/` beside
// the running program (the build puts a copy there).
std::string dsl_dir() {
  if (const char* configured = std::getenv("QUILLMERE_DSL_DIR"); configured && *configured)
    return configured;
  char exe[PATH_MAX];
  // readlink adds no terminating null, so the string is built from the returned length. Where
  // /proc gives no answer, the fallback is "dsl" relative to the current directory.
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "dsl";
  std::string dir(exe, static_cast<size_t>(n));
  const size_t slash = dir.rfind('/');
  return (slash == std::string::npos ? std::string(".") : dir.substr(0, slash)) + "/dsl";
}

}  // namespace

// Pipes the DSL prelude into a JavaScript runtime, names the grammar file in
// TREE_SITTER_GRAMMAR_PATH, and takes the last line of the child's output as the grammar JSON.
// Whatever was printed before that line is passed on to our own standard output. A child that is
// killed or exits with a nonzero status fails the load, whatever it printed.
std::string load_grammar_js(const std::string& path) {
  const std::string runtime = js_runtime();
  const std::string failed = failed_to_load(path);

  char resolved[PATH_MAX];
  // Resolving gives the child an absolute path and also catches a missing file before any process
  // is started.
  if (!realpath(path.c_str(), resolved)) {
    throw GenerateError(failed + "Failed to resolve " + path + " -- " + io_error(errno));
  }

  std::string prelude;
  int err = 0;
  const std::string dsl_path = dsl_dir() + "/dsl.js";
  if (!read_file(dsl_path, prelude, err)) {
    throw GenerateError(failed + "Failed to read the DSL prelude " + dsl_path + " -- " +
                        io_error(err));
  }
  // These globals go in front so that they are set before the prelude's own statements run.
  std::string input =
      "globalThis.TREE_SITTER_CLI_VERSION_MAJOR = 0;\n"
      "globalThis.TREE_SITTER_CLI_VERSION_MINOR = 25;\n"
      "globalThis.TREE_SITTER_CLI_VERSION_PATCH = 10;\n" +
      prelude;

  // in_pipe carries the program to the child's standard input, out_pipe brings its standard output
  // back. In each, index 0 is the read end and index 1 the write end.
  int in_pipe[2], out_pipe[2];
  if (pipe(in_pipe) != 0) throw GenerateError("Failed to run `" + runtime + "` -- " + io_error(errno));
  if (pipe(out_pipe) != 0) {
    // Saved first, since the close calls may change errno.
    int e = errno;
    close(in_pipe[0]);
    close(in_pipe[1]);
    throw GenerateError("Failed to run `" + runtime + "` -- " + io_error(e));
  }
  // Our two ends must not survive into the child. If it inherited the write end of its own input,
  // it would never see end of file there and would wait forever.
  fcntl(in_pipe[1], F_SETFD, FD_CLOEXEC);
  fcntl(out_pipe[0], F_SETFD, FD_CLOEXEC);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The dup2 actions come before the close actions because they need the original descriptors
  // still open.
  posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_addclose(&actions, in_pipe[0]);
  posix_spawn_file_actions_addclose(&actions, out_pipe[1]);

  // The child's environment: ours plus the grammar path.
  std::vector<std::string> env_strings;
  for (char** e = environ; e && *e; e++) {
    // An inherited value is dropped so that the child finds just one entry, ours. The 25
    // characters compared include the equals sign, so a longer name that merely begins the same
    // way is kept.
    if (std::strncmp(*e, "TREE_SITTER_GRAMMAR_PATH=", 25) != 0) env_strings.emplace_back(*e);
  }
  env_strings.push_back(std::string("TREE_SITTER_GRAMMAR_PATH=") + resolved);
  // The pointers are taken only once env_strings is complete, because growing that vector could
  // move the strings. Both vectors must outlive the spawn call; the null pointer marks the end of
  // the list, as it does for argv below.
  std::vector<char*> envp;
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);

  std::vector<std::string> arg_strings{runtime};
  for (auto& a : runtime_arguments(runtime)) arg_strings.push_back(a);
  std::vector<char*> argv;
  for (auto& s : arg_strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawnp searches PATH for a bare name such as "node". It returns the error number itself,
  // so the failure message uses rc and not errno.
  int rc = posix_spawnp(&pid, runtime.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up the child's ends. While it held the write end of out_pipe, the read
  // loop below would never reach end of file.
  close(in_pipe[0]);
  close(out_pipe[1]);
  if (rc != 0) {
    close(in_pipe[1]);
    close(out_pipe[0]);
    throw GenerateError("Failed to run `" + runtime + "` -- " + io_error(rc));
  }

  // The runtime reads all of its input before running it, so writing first
  // and reading afterwards cannot dead-lock. A runtime that exits early makes
  // the write fail with EPIPE, which must not kill us.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  size_t written = 0;
  while (written < input.size()) {
    // A write may take only part of the data, so the loop goes on from the count reached so far.
    ssize_t n = write(in_pipe[1], input.data() + written, input.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Any error but an interruption just ends the writing. What became of the child is judged
      // further down by its exit status and output.
      break;
    }
    written += static_cast<size_t>(n);
  }
  // Closing the pipe is what tells the runtime that its program is complete. The old SIGPIPE
  // handling comes back only after the last write.
  close(in_pipe[1]);
  sigaction(SIGPIPE, &previous, nullptr);

  std::string output;
  char buf[65536];
  for (;;) {
    ssize_t n = read(out_pipe[0], buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Zero bytes means that every write end is closed, normally because the child has exited.
    if (n == 0) break;
    output.append(buf, static_cast<size_t>(n));
  }
  close(out_pipe[0]);

  int status = 0;
  // Waiting comes after the output is drained: a child blocked on a full pipe would never exit. An
  // interrupted wait is retried.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw GenerateError(failed + "Failed to wait for `" + runtime + "`");
  }
  if (WIFSIGNALED(status)) {
    throw GenerateError(failed + "`" + runtime + "` process was killed by signal " +
                        std::to_string(WTERMSIG(status)));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw GenerateError(failed + "`" + runtime + "` process exited with status " +
                        std::to_string(WEXITSTATUS(status)));
  }

  std::string detail;
  // Checked on the whole output, before it is split, so the index in the message counts from the
  // first byte the child printed.
  if (!valid_utf8(output, detail)) {
    throw GenerateError(failed + "Got invalid UTF8 from `" + runtime + "` -- " + detail);
  }

  // For the output "note\n{...}", "note" and a newline are printed and "{...}" is parsed. Without
  // a newline the whole output is the JSON. The JSON must not be followed by a newline, as the
  // text after the last one would then be empty.
  size_t last_newline = output.rfind('\n');
  std::string json_text = output;
  if (last_newline != std::string::npos) {
    std::fwrite(output.data(), 1, last_newline, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    json_text = output.substr(last_newline + 1);
  }

  try {
    // Parsing and printing again rejects malformed output here, where the message can still name
    // the grammar file.
    return json::pretty(json::parse(json_text));
  } catch (const json::ParseError& e) {
    throw GenerateError(failed + "Failed to serialize grammar JSON -- " + e.what());
  }
}

// Picks the route by extension. A .json file is returned unchanged once its bytes prove to be
// UTF-8, and its syntax is left to parse_grammar; a .js file is executed and its result is already
// parsed once. Other extensions throw.
std::string load_grammar_json(const std::string& path) {
  struct stat st {};
  // Tested before the extension, so that a directory named "x.js" gets this message too. A failed
  // stat is let through, and each route below reports the missing file itself.
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    throw GenerateError("Path to a grammar file with `.js` or `.json` extension is required");
  }
  const std::string ext = extension_of(path);
  if (ext == "json") {
    std::string text;
    int err = 0;
    if (!read_file(path, text, err)) throw GenerateError(failed_to_load(path) + io_error(err));
    std::string detail;
    if (!valid_utf8(text, detail)) {
      throw GenerateError(failed_to_load(path) + "stream did not contain valid UTF-8");
    }
    return text;
  }
  if (ext == "js") {
    // A missing file is reported here with the path and the system error, before any runtime is
    // looked up.
    if (stat(path.c_str(), &st) != 0) {
      throw GenerateError(failed_to_load(path) + path + ": " + io_error(errno));
    }
    return load_grammar_js(path);
  }
  throw GenerateError("Unknown grammar file extension: " + pattern::debug_quote(path));
}

// ------------------------------------------------- JSON -> input grammar

namespace {

using json::Value;

[[noreturn]] void fail(const std::string& message) { throw GenerateError(message); }

[[noreturn]] void invalid_type(const Value& v, const char* expected) {
  fail("invalid type: " + json::describe(v) + ", expected " + expected);
}

// The returned reference points into `object`, which must outlive it. A member that is present but
// null is returned as it is; the type tests of the callers deal with it.
const Value& required(const Value& object, const char* key) {
  const Value* v = object.get(key);
  if (!v) fail(std::string("missing field `") + key + "`");
  return *v;
}

const std::string& required_string(const Value& object, const char* key) {
  const Value& v = required(object, key);
  if (!v.is_string()) invalid_type(v, "a string");
  return v.text;
}

// Serves both as the test for known types and as the list in the error message. A type added here
// also needs its fields checked in check_rule_json and a branch in convert_rule.
const char* const kRuleTypes[] = {"ALIAS",  "BLANK",   "STRING",       "PATTERN",    "SYMBOL",
                                  "CHOICE", "FIELD",   "SEQ",          "REPEAT",     "REPEAT1",
                                  "PREC_DYNAMIC", "PREC_LEFT", "PREC_RIGHT", "PREC", "TOKEN",
                                  "IMMEDIATE_TOKEN", "RESERVED"};

const std::string& rule_type(const Value& v) {
  if (!v.is_object()) invalid_type(v, "a rule object");
  const Value& type = required(v, "type");
  if (!type.is_string()) invalid_type(type, "variant identifier");
  for (const char* known : kRuleTypes)
    if (type.text == known) return type.text;
  std::string message = "unknown variant `" + type.text + "`, expected one of ";
  bool first = true;
  for (const char* known : kRuleTypes) {
    if (!first) message += ", ";
    message += std::string("`") + known + "`";
    first = false;
  }
  fail(message);
}

// Both later casts to int32_t, for static and for dynamic precedence, rely on this range having
// been checked.
bool fits_i32(const Value& v) {
  return v.type == Value::Type::Integer && v.integer >= INT32_MIN && v.integer <= INT32_MAX;
}

// Checks the structure of a rule object (what a typed deserialisation would
// reject), without converting it.
void check_rule_json(const Value& v) {
  // Types without content return early; wrapper types check their own fields and fall through to
  // the shared content check at the end. convert_rule reads members without testing for null, so
  // this has to accept a rule before it is converted.
  const std::string& type = rule_type(v);
  if (type == "BLANK") return;
  if (type == "STRING") {
    required_string(v, "value");
    return;
  }
  if (type == "PATTERN") {
    required_string(v, "value");
    const Value* flags = v.get("flags");
    // Null flags count as absent; any other value that is not a string is an error.
    if (flags && !flags->is_null() && !flags->is_string()) invalid_type(*flags, "a string");
    return;
  }
  if (type == "SYMBOL") {
    required_string(v, "name");
    return;
  }
  if (type == "CHOICE" || type == "SEQ") {
    const Value& members = required(v, "members");
    if (!members.is_array()) invalid_type(members, "a sequence");
    for (const auto& m : members.array) check_rule_json(m);
    return;
  }
  if (type == "ALIAS") {
    const Value& named = required(v, "named");
    if (named.type != Value::Type::Bool) invalid_type(named, "a boolean");
    required_string(v, "value");
  } else if (type == "FIELD") {
    required_string(v, "name");
  } else if (type == "RESERVED") {
    required_string(v, "context_name");
  } else if (type == "PREC" || type == "PREC_LEFT" || type == "PREC_RIGHT") {
    // A static precedence may be a number or a name, while a dynamic one below must be a number.
    const Value& value = required(v, "value");
    if (!fits_i32(value) && !value.is_string()) {
      fail("invalid precedence value: " + json::describe(value) +
           ", expected a 32-bit integer or a string");
    }
  } else if (type == "PREC_DYNAMIC") {
    const Value& value = required(v, "value");
    // An integer out of range and a value of another type get different messages.
    if (value.type == Value::Type::Integer) {
      if (!fits_i32(value)) {
        fail("invalid value: integer `" + std::to_string(value.integer) + "`, expected a 32-bit integer");
      }
    } else {
      invalid_type(value, "a 32-bit integer");
    }
  }
  // Reached by the wrapper types, including REPEAT, REPEAT1, TOKEN and IMMEDIATE_TOKEN, which have
  // no other field to check.
  check_rule_json(required(v, "content"));
}

// Only `i` is kept. `u` and `v` are dropped silently, and each other flag is dropped with a
// warning: "giu" warns about `g` and yields "i".
std::string filter_flags(const std::string& flags) {
  std::string out;
  for (char c : flags) {
    if (c == 'i') {
      out += c;
    } else if (c != 'u' && c != 'v') {
      emit_warning(std::string("Warning: unsupported flag ") + c);
    }
  }
  return out;
}

// Anything that is not a string is read as an integer, which holds because check_rule_json admits
// nothing else.
Precedence precedence_value(const Value& v) {
  if (v.is_string()) return Precedence::named(v.text);
  return Precedence::integer(static_cast<int32_t>(v.integer));
}

// Converts a structurally valid rule object. Token mode is switched on only
// inside TOKEN; the content of a node is converted before the node's own
// builder runs, so an outer wrapper overrides an inner one.
Rule convert_rule(const Value& v, bool token_mode) {
  const std::string& type = v.get("type")->text;
  if (type == "BLANK") return Rule::blank();
  if (type == "STRING") return Rule::string(v.get("value")->text);
  if (type == "PATTERN") {
    const Value* flags = v.get("flags");
    std::string f = flags && flags->is_string() ? filter_flags(flags->text) : std::string();
    return Rule::pattern(v.get("value")->text, f);
  }
  if (type == "SYMBOL") {
    const std::string& name = v.get("name")->text;
    // A token is matched by the lexer alone, so its content may not refer to another rule.
    // token_mode is passed down through each nested rule, so the symbol is found at any depth.
    if (token_mode) fail("Grammar Error: Unexpected rule `" + name + "` in `token()` call");
    return Rule::named_symbol(name);
  }
  if (type == "CHOICE" || type == "SEQ") {
    std::vector<Rule> members;
    for (const auto& m : v.get("members")->array) members.push_back(convert_rule(m, token_mode));
    return type == "CHOICE" ? Rule::choice(std::move(members)) : Rule::seq(std::move(members));
  }
  const Value& content_json = *v.get("content");
  // Handled before the shared conversion below, because its content must be converted with token
  // mode on.
  if (type == "TOKEN") return Rule::token(convert_rule(content_json, true));
  Rule content = convert_rule(content_json, token_mode);
  if (type == "ALIAS") {
    return Rule::alias(std::move(content), v.get("value")->text, v.get("named")->boolean);
  }
  if (type == "FIELD") return Rule::field(v.get("name")->text, std::move(content));
  // Rule::repeat stands for one or more, as REPEAT1 shows below, so zero or more becomes a choice
  // between that and blank.
  if (type == "REPEAT") return Rule::choice({Rule::repeat(std::move(content)), Rule::blank()});
  if (type == "REPEAT1") return Rule::repeat(std::move(content));
  if (type == "PREC") return Rule::prec(precedence_value(*v.get("value")), std::move(content));
  if (type == "PREC_LEFT") {
    return Rule::prec_left(precedence_value(*v.get("value")), std::move(content));
  }
  if (type == "PREC_RIGHT") {
    return Rule::prec_right(precedence_value(*v.get("value")), std::move(content));
  }
  if (type == "PREC_DYNAMIC") {
    return Rule::prec_dynamic(static_cast<int32_t>(v.get("value")->integer), std::move(content));
  }
  if (type == "IMMEDIATE_TOKEN") return Rule::immediate_token(std::move(content));
  if (type == "RESERVED") return Rule::reserved(std::move(content), v.get("context_name")->text);
  // A rule that passed check_rule_json does not get here; the call also closes the function's last
  // path without a return.
  fail("unknown variant `" + type + "`");
}

// Checks the entire tree before converting any of it, so conversion can rely on its shape.
Rule parse_rule(const Value& v) {
  check_rule_json(v);
  return convert_rule(v, false);
}

// An absent member gives nullptr, but one that is present with another type throws, null included.
// `is_type` is the Value test to apply, such as &Value::is_array.
const Value* optional_member(const Value& root, const char* key, bool (Value::*is_type)() const,
                             const char* expected) {
  const Value* v = root.get(key);
  if (!v) return nullptr;
  if (!((*v).*is_type)()) invalid_type(*v, expected);
  return v;
}

std::vector<std::string> string_list(const Value& array) {
  std::vector<std::string> out;
  for (const auto& item : array.array) {
    if (!item.is_string()) invalid_type(item, "a string");
    out.push_back(item.text);
  }
  return out;
}

// Whether `rule` refers to `target`. A bare symbol at the top of an external
// (under wrappers only) does not count.
bool refers_to(const Rule& rule, const std::string& target, bool external_top) {
  // `external_top` stays set through metadata and reserved wrappers and is cleared by choice, seq
  // and repeat. An external that is just the symbol `foo` does not refer to `foo`, while a choice
  // of `foo` and `bar` refers to both.
  switch (rule.kind) {
    case Rule::Kind::NamedSymbol: return rule.text == target && !external_top;
    case Rule::Kind::Choice:
    case Rule::Kind::Seq:
      for (const auto& m : rule.members)
        if (refers_to(m, target, false)) return true;
      return false;
    case Rule::Kind::Repeat: return refers_to(rule.content(), target, false);
    case Rule::Kind::Metadata:
    case Rule::Kind::Reserved: return refers_to(rule.content(), target, external_top);
    default: return false;
  }
}

// Follows the same rules as refers_to but gathers each name found; the two must agree on what
// counts as a reference.
void collect_references(const Rule& rule, bool external_top, std::set<std::string>& out) {
  switch (rule.kind) {
    case Rule::Kind::NamedSymbol:
      if (!external_top) out.insert(rule.text);
      return;
    case Rule::Kind::Choice:
    case Rule::Kind::Seq:
      for (const auto& m : rule.members) collect_references(m, false, out);
      return;
    case Rule::Kind::Repeat: collect_references(rule.content(), false, out); return;
    case Rule::Kind::Metadata:
    case Rule::Kind::Reserved: collect_references(rule.content(), external_top, out); return;
    default: return;
  }
}

// Whether a pattern source matches the empty string. Patterns the regex
// engine here cannot read are taken not to.
bool pattern_matches_empty(const std::string& source) {
  try {
    std::regex re(source, std::regex::ECMAScript);
    // regex_match must cover the whole input, so on an empty string "a*" succeeds and "a+" fails.
    // A source that std::regex rejects throws from its constructor and ends in the handler below.
    return std::regex_match(std::string(), re);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

InputGrammar parse_grammar_value(const Value& root) {
  // Works in stages: check the structure, convert, find the used rules, then fill the grammar with
  // what remains. The order also decides which error is reported when a grammar has several.
  if (!root.is_object()) invalid_type(root, "a grammar object");
  if (root.duplicate_key) fail("duplicate field `" + *root.duplicate_key + "`");

  // Structure of the top level first.
  InputGrammar grammar;
  grammar.name = required_string(root, "name");
  // The DSL makes the same check; a grammar.json, or a grammar.js that does
  // not build its object with grammar(), reaches this one.
  if (!is_plain_identifier(grammar.name))
    fail("Grammar's 'name' property must not start with a digit and cannot contain non-word "
         "characters.");
  const Value& rules_json = required(root, "rules");
  if (!rules_json.is_object()) invalid_type(rules_json, "a map");
  const Value* extras_json = optional_member(root, "extras", &Value::is_array, "a sequence");
  const Value* externals_json = optional_member(root, "externals", &Value::is_array, "a sequence");
  const Value* precedences_json =
      optional_member(root, "precedences", &Value::is_array, "a sequence");
  const Value* conflicts_json = optional_member(root, "conflicts", &Value::is_array, "a sequence");
  const Value* inline_json = optional_member(root, "inline", &Value::is_array, "a sequence");
  const Value* supertypes_json =
      optional_member(root, "supertypes", &Value::is_array, "a sequence");
  const Value* reserved_json = optional_member(root, "reserved", &Value::is_object, "a map");
  // Unlike the optional members above, `word` may be null, which means the same as leaving it out.
  if (const Value* word = root.get("word")) {
    if (word->is_string()) {
      grammar.word_token = word->text;
    } else if (!word->is_null()) {
      invalid_type(*word, "a string");
    }
  }
  // These three lists are checked here in full, because the convert_rule calls further down need
  // that. The bodies under `rules` and the reserved words go through parse_rule instead, which
  // does both steps.
  if (extras_json)
    for (const auto& e : extras_json->array) check_rule_json(e);
  if (externals_json)
    for (const auto& e : externals_json->array) check_rule_json(e);
  if (precedences_json) {
    for (const auto& list : precedences_json->array) {
      if (!list.is_array()) invalid_type(list, "a sequence");
      for (const auto& e : list.array) check_rule_json(e);
    }
  }
  // Conflicts, inline names, supertypes and precedences stay in locals for now: the unused-rule
  // pass removes entries before they move into the grammar.
  std::vector<std::vector<std::string>> conflicts;
  if (conflicts_json) {
    for (const auto& group : conflicts_json->array) {
      if (!group.is_array()) invalid_type(group, "a sequence");
      conflicts.push_back(string_list(group));
    }
  }
  std::vector<std::string> inline_names, supertypes;
  if (inline_json) inline_names = string_list(*inline_json);
  if (supertypes_json) supertypes = string_list(*supertypes_json);

  if (extras_json) {
    for (const auto& e : extras_json->array) {
      Rule rule = convert_rule(e, false);
      if (rule.kind == Rule::Kind::String && rule.text.empty()) {
        fail("Rules in the `extras` array must not contain empty strings");
      }
      grammar.extra_symbols.push_back(std::move(rule));
    }
  }
  if (externals_json) {
    for (const auto& e : externals_json->array) grammar.external_tokens.push_back(convert_rule(e, false));
  }
  std::vector<std::vector<PrecedenceEntry>> precedences;
  if (precedences_json) {
    for (const auto& list : precedences_json->array) {
      std::vector<PrecedenceEntry> entries;
      for (const auto& e : list.array) {
        // Any well-formed rule object gets this far, but only two types can be ordered. The flag
        // in the entry is true for a symbol and false for a named precedence, so a string that
        // equals a rule name is not mistaken for that rule.
        const std::string& type = e.get("type")->text;
        if (type == "STRING") {
          entries.push_back({false, e.get("value")->text});
        } else if (type == "SYMBOL") {
          entries.push_back({true, e.get("name")->text});
        } else {
          fail("Invalid rule in precedences array. Only strings and symbols are allowed");
        }
      }
      precedences.push_back(std::move(entries));
    }
  }

  std::vector<std::pair<std::string, Rule>> rules;
  // The order of the object's entries is kept, and it matters: the first rule is a root below.
  for (const auto& [name, body] : rules_json.object) rules.emplace_back(name, parse_rule(body));

  // Unused-rule elimination: roots are the first rule and whatever the
  // extras and (non-bare) externals refer to; used = reachable from them.
  std::map<std::string, const Rule*> body_of;
  // The map points into `rules`, which must not grow or lose its bodies while the map is in use.
  // The bodies are moved out only after the search has finished.
  for (const auto& [name, body] : rules) body_of.emplace(name, &body);
  std::set<std::string> used;
  std::vector<std::string> work;
  auto add_root = [&](const std::string& name) {
    // A name is queued only when it is first inserted, so rules that refer to each other in a
    // cycle do not keep the search running.
    if (used.insert(name).second) work.push_back(name);
  };
  {
    std::set<std::string> roots;
    if (!rules.empty()) roots.insert(rules[0].first);
    for (const auto& e : grammar.extra_symbols) collect_references(e, false, roots);
    // Listing an external as a bare symbol does not by itself keep a rule of that name alive,
    // hence `true` here.
    for (const auto& e : grammar.external_tokens) collect_references(e, true, roots);
    for (const auto& r : roots) add_root(r);
  }
  while (!work.empty()) {
    std::string name = std::move(work.back());
    work.pop_back();
    auto it = body_of.find(name);
    // A name without a body, such as an external token with no rule, leads no further.
    if (it == body_of.end()) continue;
    std::set<std::string> refs;
    // Inside a rule body a bare symbol is a real reference, so `external_top` is false.
    collect_references(*it->second, false, refs);
    for (const auto& r : refs) add_root(r);
  }

  for (auto& rule : rules) {
    // Named references: the lambdas below capture `name`.
    const auto& name = rule.first;
    auto& body = rule.second;
    // The word token is kept even when no root reaches it.
    if (name != grammar.word_token && !used.count(name)) {
      // A conflict group goes as a whole if it names the unused rule: with `a` unused, {a, b} and
      // {b, c} leave only {b, c}. Precedence lists below are treated the same way, while
      // supertypes and inline names lose just the one name.
      std::erase_if(conflicts, [&](const std::vector<std::string>& group) {
        return std::find(group.begin(), group.end(), name) != group.end();
      });
      std::erase(supertypes, name);
      std::erase(inline_names, name);
      std::erase_if(precedences, [&](const std::vector<PrecedenceEntry>& list) {
        return std::find(list.begin(), list.end(), PrecedenceEntry{true, name}) != list.end();
      });
      continue;
    }
    for (const auto& e : grammar.extra_symbols) {
      if (!refers_to(e, name, false)) continue;
      // Looks through one layer of metadata. The reference points into `body`, so this test has to
      // run before the body is moved into the grammar below.
      const Rule& inner = body.kind == Rule::Kind::Metadata ? body.content() : body;
      if ((inner.kind == Rule::Kind::String && inner.text.empty()) ||
          (inner.kind == Rule::Kind::Pattern && pattern_matches_empty(inner.text))) {
        emit_warning("Warning: Named extra rule `" + name +
                     "` matches the empty string. Inline this to avoid infinite loops while "
                     "parsing.");
      }
      // One referring extra is enough; stopping here keeps the warning from being repeated for the
      // same rule.
      break;
    }
    grammar.variables.push_back(Variable{name, VariableType::Named, std::move(body)});
  }

  // Read after the search for used rules, so a rule mentioned only in a reserved word set is not
  // kept on that account.
  if (reserved_json) {
    for (const auto& [set_name, words] : reserved_json->object) {
      if (!words.is_array()) fail("Reserved word sets must be arrays");
      ReservedWordContext<Rule> context{set_name, {}};
      for (const auto& w : words.array) context.reserved_words.push_back(parse_rule(w));
      grammar.reserved_words.push_back(std::move(context));
    }
  }

  // Moved only now, when the loop above has removed the entries of unused rules.
  grammar.expected_conflicts = std::move(conflicts);
  grammar.precedence_orderings = std::move(precedences);
  grammar.variables_to_inline = std::move(inline_names);
  grammar.supertype_symbols = std::move(supertypes);
  return grammar;
}

InputGrammar parse_grammar(const std::string& json_text) {
  Value root;
  try {
    root = json::parse(json_text);
  } catch (const json::ParseError& e) {
    // Turned into a GenerateError so that callers have a single type to catch for malformed text
    // and for an invalid grammar.
    throw GenerateError(e.what());
  }
  return parse_grammar_value(root);
}

}  // namespace qm
