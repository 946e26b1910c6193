// Precedences and helpers shared by the rule modules of the ReScript
// grammar.

// From the tightest binding to the loosest.
const PREC = {
  call: 17,
  pipe: 16,
  unary: 15,
  mult: 14,
  add: 13,
  shift: 12,
  rel: 11,
  bit_and: 10,
  bit_xor: 9,
  bit_or: 8,
  and: 7,
  or: 6,
  coercion: 5,
  ternary: 4,
  mutation: 3,
  function: 2,
  // A function whose parameter is a bare name, and a coercion with a
  // source type: below the reductions they compete with, so that the
  // "=>" after a guard and the ":" after a default value end those.
  function_bare_parameter: -1,
  coercion_source_type: -2,
};

function sep1(separator, rule) {
  return seq(rule, repeat(seq(separator, rule)));
}

// `X ( "," X )* ","?`
function commaSep1Trailing(rule) {
  return seq(sep1(',', rule), optional(','));
}

// The upper-case names of variants and modules.
const UPPER_IDENTIFIER = /[A-Z][a-zA-Z0-9_']*/;

module.exports = { PREC, sep1, commaSep1Trailing, UPPER_IDENTIFIER };
