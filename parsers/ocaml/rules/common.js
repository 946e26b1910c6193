// Precedences and token pieces shared by the rule modules of the OCaml
// grammar.

// Expressions, from the tightest binding to the loosest.
const PREC = {
  prefix: 40,
  dot: 39,
  hash: 38,
  app: 37,
  neg: 36,
  pow: 35,
  mult: 34,
  add: 33,
  cons: 32,
  concat: 31,
  rel: 30,
  and: 29,
  or: 28,
  prod: 27,
  assign: 26,
  if: 25,
  seq: 24,
  match: -1,

  // Patterns.
  pat_constructor: 23,
  pat_cons: 22,
  pat_tuple: 21,
  pat_or: 20,
  pat_as: 19,

  // Types. A tuple type has no static precedence of its own and the arrow
  // groups to the right at level 0, so that "l:t * u" stays ambiguous between
  // a labeled tuple and a labeled argument of tuple type; "as" takes a whole
  // function type, and a polymorphic type extends over "as".
  type_app: 1,
  type_tuple: 0,
  type_arrow: 0,
  type_as: -1,
  type_polymorphic: -2,

  // Kinds.
  kind_product: 2,
  kind_bound: 1,

  // Module paths before constructors; module application, then "with",
  // then the arrow of functor types (level 0, so that a mode after a functor
  // type's domain stays ambiguous with the mode after a module type).
  module_path: 1,
  module_app: 2,
  module_with: 1,
  module_arrow: 0,

  // Class expressions.
  class_app: 8,
  class_arrow: 7,
};

// The colon that directly follows a label name after "~" or "?".
const LABEL_COLON = token.immediate(':');

// A bracket class of the given characters, for building patterns.
const charClass = chars => '[' + chars.split('').map(c => ('\\-^]['.includes(c) ? '\\' + c : c)).join('') + ']';

// Operator characters, and those with "#".
const OPCHARS = '!$%&*+-./:<=>?@^|~';
const OPCHAR = charClass(OPCHARS);
const HASHCHAR = charClass('#' + OPCHARS);
// Operator characters without the given ones, and with the extra ones.
const opcharWithout = (chars, extra = '') =>
  charClass(extra + OPCHARS.split('').filter(c => !chars.includes(c)).join(''));

// Number literals: decimal, hexadecimal, octal and binary, with an optional
// "#" (unboxed) and a suffix letter.
const NUMBER = new RegExp(
  '#?(' +
    '[0-9][0-9_]*(\\.[0-9_]*)?([eE][+\\-]?[0-9][0-9_]*)?[g-zG-Z]?' +
    '|0[xX][0-9A-Fa-f][0-9A-Fa-f_]*(\\.[0-9A-Fa-f_]*)?([pP][+\\-]?[0-9][0-9_]*)?[g-zG-Z]?' +
    '|0[oO][0-7][0-7_]*[g-zG-Z]?' +
    '|0[bB][01][01_]*[g-zG-Z]?' +
    ')',
);

// The sign of a signed number; also the plus and minus operators.
const SIGN = /[+-]/;

// "+." and "-.".
const FLOAT_SIGN = /[+-]\./;

// White space and the "[@" that would otherwise open an attribute inside
// strings and quoted strings.
const STRING_SPACE = token.immediate(/\s/);
const STRING_ATTRIBUTE_OPENER = token.immediate(prec(1, /\[@/));

function sep1(separator, rule) {
  return seq(rule, repeat(seq(separator, rule)));
}

module.exports = {
  PREC,
  LABEL_COLON,
  charClass,
  OPCHARS,
  OPCHAR,
  HASHCHAR,
  opcharWithout,
  NUMBER,
  SIGN,
  FLOAT_SIGN,
  STRING_SPACE,
  STRING_ATTRIBUTE_OPENER,
  sep1,
};
