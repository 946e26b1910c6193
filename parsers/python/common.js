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

// One or more `rule`, separated by `separator`.
function sep1(rule, separator) {
  return seq(rule, repeat(seq(separator, rule)));
}

function commaSep1(rule) {
  return sep1(rule, ',');
}

module.exports = {PREC, sep1, commaSep1};
