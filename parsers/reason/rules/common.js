// Precedences and helpers shared by the rule modules of the Reason grammar.

// From the tightest binding to the loosest.
const PREC = {
  call: 15,
  member: 15,
  unary: 14,
  mult: 13,
  pow: 12,
  add: 11,
  rel: 10,
  and: 9,
  or: 8,
  coercion: 7,
  ternary: 6,
  // Function bodies and the right side of a mutation extend over every
  // binary operator, ":>" and "?". Below the default level, so that a name
  // before "=>" ends a switch guard rather than starting a function.
  extended: -1,
};

function sep1(separator, rule) {
  return seq(rule, repeat(seq(separator, rule)));
}

// `X ( "," X )* ","?`
function commaSep1Trailing(rule) {
  return seq(sep1(',', rule), optional(','));
}

// The upper-case names of variants and modules.
const UPPER_IDENTIFIER = /[A-Z][a-zA-Z0-9_]*/;

// The name after "[@", "@@" and "%".
const DECORATOR_NAME = /[a-zA-Z0-9_.]+/;

// The white space of the main lexer.
const SPACE = '\\t-\\r \\u00A0\\u200B\\u2060\\uFEFF';

module.exports = { PREC, sep1, commaSep1Trailing, UPPER_IDENTIFIER, DECORATOR_NAME, SPACE };
