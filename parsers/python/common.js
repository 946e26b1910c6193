// Helpers and binding levels shared by the Python grammar and the grammars
// of its dialects.

// Binding levels, loosest first. "|" binds loosest of the bitwise
// operators, then "^", then "&".
const PREC = {
  lambda: -2,
  typed_parameter: -1,
  conditional: -1,

  parenthesized_expression: 1,
  parenthesized_list_splat: 1,
  or: 10,
  and: 11,
  not: 12,
  compare: 13,
  bitwise_or: 14,
  xor: 15,
  bitwise_and: 16,
  shift: 17,
  plus: 18,
  times: 19,
  unary: 20,
  power: 21,
  call: 22,
};

// The identifier characters of an older Unicode version than the one the
// generator's tables hold (16.0): XID_Start and XID_Continue without the
// identifier characters that version had not assigned yet (listed below).
const XID_ADDED_IN_16_0 =
  '\\u{897}\\u{1C89}-\\u{1C8A}\\u{A7CB}-\\u{A7CD}\\u{A7DA}-\\u{A7DC}' +
  '\\u{105C0}-\\u{105F3}\\u{10D40}-\\u{10D65}\\u{10D69}-\\u{10D6D}' +
  '\\u{10D6F}-\\u{10D85}\\u{10EC2}-\\u{10EC4}\\u{10EFC}' +
  '\\u{11380}-\\u{11389}\\u{1138B}\\u{1138E}\\u{11390}-\\u{113B5}' +
  '\\u{113B7}-\\u{113C0}\\u{113C2}\\u{113C5}\\u{113C7}-\\u{113CA}' +
  '\\u{113CC}-\\u{113D3}\\u{113E1}-\\u{113E2}\\u{116D0}-\\u{116E3}' +
  '\\u{11BC0}-\\u{11BE0}\\u{11BF0}-\\u{11BF9}\\u{11F5A}' +
  '\\u{13460}-\\u{143FA}\\u{16100}-\\u{16139}\\u{16D40}-\\u{16D6C}' +
  '\\u{16D70}-\\u{16D79}\\u{18CFF}\\u{1CCF0}-\\u{1CCF9}' +
  '\\u{1E5D0}-\\u{1E5FA}';

const XID_ADDED_AFTER_14_0 =
  '\\u{897}\\u{CF3}\\u{ECE}\\u{1C89}-\\u{1C8A}\\u{A7CB}-\\u{A7CD}' +
  '\\u{A7DA}-\\u{A7DC}\\u{105C0}-\\u{105F3}\\u{10D40}-\\u{10D65}' +
  '\\u{10D69}-\\u{10D6D}\\u{10D6F}-\\u{10D85}\\u{10EC2}-\\u{10EC4}' +
  '\\u{10EFC}-\\u{10EFF}\\u{1123F}-\\u{11241}\\u{11380}-\\u{11389}' +
  '\\u{1138B}\\u{1138E}\\u{11390}-\\u{113B5}\\u{113B7}-\\u{113C0}' +
  '\\u{113C2}\\u{113C5}\\u{113C7}-\\u{113CA}\\u{113CC}-\\u{113D3}' +
  '\\u{113E1}-\\u{113E2}\\u{116D0}-\\u{116E3}\\u{11BC0}-\\u{11BE0}' +
  '\\u{11BF0}-\\u{11BF9}\\u{11F00}-\\u{11F10}\\u{11F12}-\\u{11F3A}' +
  '\\u{11F3E}-\\u{11F42}\\u{11F50}-\\u{11F5A}\\u{1342F}' +
  '\\u{13440}-\\u{13455}\\u{13460}-\\u{143FA}\\u{16100}-\\u{16139}' +
  '\\u{16D40}-\\u{16D6C}\\u{16D70}-\\u{16D79}\\u{18CFF}\\u{1B132}' +
  '\\u{1B155}\\u{1CCF0}-\\u{1CCF9}\\u{1DF25}-\\u{1DF2A}' +
  '\\u{1E030}-\\u{1E06D}\\u{1E08F}\\u{1E4D0}-\\u{1E4F9}' +
  '\\u{1E5D0}-\\u{1E5FA}\\u{2B739}\\u{2EBF0}-\\u{2EE5D}' +
  '\\u{31350}-\\u{323AF}';

// Middle dots and joiners that became identifier characters in 15.1.
const XID_CONTINUE_ADDED_IN_15_1 = '\\u{200C}\\u{200D}\\u{30FB}\\u{FF65}';

const IDENTIFIER_UNICODE_15_1 = new RustRegex(
  `[_[\\p{XID_Start}--[${XID_ADDED_IN_16_0}]]][\\p{XID_Continue}--[${XID_ADDED_IN_16_0}]]*`);

const IDENTIFIER_UNICODE_14_0 = new RustRegex(
  `[_[\\p{XID_Start}--[${XID_ADDED_AFTER_14_0}]]]` +
  `[\\p{XID_Continue}--[${XID_ADDED_AFTER_14_0}${XID_CONTINUE_ADDED_IN_15_1}]]*`);

// One or more `rule`, separated by `separator`.
function sep1(rule, separator) {
  return seq(rule, repeat(seq(separator, rule)));
}

function commaSep1(rule) {
  return sep1(rule, ',');
}

// A copy of the grammar `base` (the value of a grammar() call) whose rule
// list holds placeholders for the rules named in `slots`, each right after
// the base rule it is keyed by. A dialect that inherits from the copy
// defines these rules itself; as an overridden rule keeps its place, they
// are numbered there instead of after every base rule.
function withRuleSlots(base, slots) {
  const rules = {};
  for (const [name, rule] of Object.entries(base.grammar.rules)) {
    rules[name] = rule;
    for (const slot of slots[name] || []) rules[slot] = {type: 'BLANK'};
  }
  for (const name of Object.keys(slots)) {
    if (!(name in base.grammar.rules)) throw new Error(`withRuleSlots: no rule ${name}`);
  }
  return {grammar: {...base.grammar, rules}};
}

module.exports = {
  PREC, sep1, commaSep1, withRuleSlots, IDENTIFIER_UNICODE_15_1, IDENTIFIER_UNICODE_14_0,
};
