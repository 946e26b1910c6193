// Wolfram Language.
//
// Every operator form exists twice: a nested form for the inside of
// parentheses and brackets, where line feeds may stand between tokens, and a
// top-level form (named ..._top) for the outside of all brackets, where a
// line feed ends the expression.

// Table U: the unary forms on an atom, a symbol or another unary form.
// Postfix forms bind tighter than prefix forms.
const PREC_UNARY_PREFIX = 39;
const PREC_UNARY_POSTFIX = 40;
// The head of an application or a part is read before anything else.
const PREC_APPLY = 41;

const LEFT = 'left';
const RIGHT = 'right';
const NONE = 'none';
const CHAIN = 'chain';

// An operator is either a named terminal (`terminal`, with its pattern) or a
// visible rule over an anonymous terminal (`text`).
const T = (pattern) => ({ terminal: pattern });
const R = (text) => ({ text });

const UNARY = [
  ['increment', 'postfix', R('++')],
  ['decrement', 'postfix', R('--')],
  ['pre_increment', 'prefix', R('++')],
  ['pre_decrement', 'prefix', R('--')],
  ['positive', 'prefix', R('+')],
  ['negative', 'prefix', R('-')],
  ['negative_positive', 'prefix', R('±')],
  ['del', 'prefix', T(/∇/)],
];

// Table F, in the order of the vocabulary, with each family's level and
// associativity. Operators given as pairs are the two parts of a bracketing
// or tag form.
const FAMILIES = [
  ['subscript', 'infix', 33, RIGHT, R('\\_')],
  ['subscript_power', 'bracketing', 33, LEFT, [R('\\_'), R('\\%')]],
  ['compound_expression', 'chain', 37, CHAIN, T(/;/)],
  ['set', 'infix', 1, RIGHT, R('=')],
  ['set_delayed', 'infix', 1, RIGHT, R(':=')],
  ['up_set', 'infix', 1, RIGHT, T(/\^=/)],
  ['up_set_delayed', 'infix', 1, RIGHT, T(/\^:=/)],
  ['unset', 'postfix', 2, NONE, R('=.')],
  ['tag_set', 'tag', 1, RIGHT, [R('/:'), R('=')]],
  ['tag_set_delayed', 'tag', 1, RIGHT, [R('/:'), R(':=')]],
  ['tag_unset', 'tag_unset', 38, NONE, [R('/:'), R('=.')]],
  ['pattern_test', 'infix', 32, LEFT, T(/\?/)],
  ['equal_ascii', 'chain', 5, CHAIN, T(/==/)],
  ['unequal_ascii', 'chain', 5, CHAIN, T(/!=/)],
  ['greater_ascii', 'chain', 5, CHAIN, T(/>/)],
  ['greater_equal_ascii', 'chain', 5, CHAIN, T(/>=/)],
  ['less_ascii', 'chain', 5, CHAIN, T(/</)],
  ['less_equal_ascii', 'chain', 5, CHAIN, T(/<=/)],
  ['rule_ascii', 'infix', 3, RIGHT, T(/->/)],
  ['rule_delayed_ascii', 'infix', 3, RIGHT, T(/:>/)],
  ['message_name', 'chain', 36, CHAIN, T(/::/)],
  ['apply_at', 'infix', 29, RIGHT, T(/@/)],
  ['tilde', 'bracketing', 28, LEFT, [R('~'), R('~')]],
  ['composition', 'chain', 31, CHAIN, T(/@\*/)],
  ['right_composition', 'chain', 30, CHAIN, T(/\/\*/)],
  ['get', 'get', 0, NONE, T(/<</)],
  ['overscript', 'infix', 34, RIGHT, R('\\&')],
  ['underscript', 'infix', 34, RIGHT, R('\\+')],
  ['underoverscript', 'bracketing', 35, LEFT, [R('\\+'), R('\\%')]],
  ['overunderscript', 'bracketing', 34, LEFT, [R('\\&'), R('\\%')]],
  ['function_anonymous', 'postfix', 2, NONE, T(/&/)],
  ['function_arrow', 'infix', 1, RIGHT, T(/\|->/)],
  ['small_circle', 'chain', 21, CHAIN, T(/∘/)],
  ['circle_dot', 'chain', 20, CHAIN, T(/⊙/)],
  ['non_commutative_multiply', 'chain', 19, CHAIN, T(/\*\*/)],
  ['dot', 'chain', 18, CHAIN, T(/\./)],
  ['backslash', 'chain', 16, CHAIN, T(/\\/)],
  ['diamond', 'chain', 15, CHAIN, T(/⋄/)],
  ['wedge', 'chain', 14, CHAIN, T(/⋀/)],
  ['vee', 'chain', 14, CHAIN, T(/⋁/)],
  ['circle_times', 'chain', 13, CHAIN, T(/⊗/)],
  ['center_dot', 'chain', 12, CHAIN, T(/·/)],
  ['times_ast', 'chain', 11, CHAIN, T(/\*/)],
  ['times_cross', 'chain', 11, CHAIN, T(/×/)],
  ['star', 'chain', 10, CHAIN, T(/⋆/)],
  ['vertical_tilde', 'chain', 9, CHAIN, T(/≀/)],
  ['coproduct', 'chain', 8, CHAIN, T(/∐/)],
  ['circle_plus', 'chain', 7, CHAIN, T(/⊕/)],
  ['circle_minus', 'infix', 7, LEFT, T(/⊖/)],
  ['plus', 'chain', 6, CHAIN, R('+')],
  ['minus', 'chain', 6, CHAIN, R('-')],
  ['plus_minus', 'infix', 6, LEFT, R('±')],
  ['per', 'infix', 17, LEFT, T(/\//)],
  ['divide', 'infix', 17, LEFT, T(/÷/)],
  ['divide_box', 'infix', 17, LEFT, T(/\\\//)],
  ['map', 'infix', 27, RIGHT, T(/\/@/)],
  ['map_all', 'infix', 27, RIGHT, T(/\/\/@/)],
  ['factorial', 'postfix', 26, NONE, T(/!/)],
  ['factorial2', 'postfix', 26, NONE, T(/!!/)],
  ['derivative', 'postfix', 26, NONE, { repeat: '\'' }],
  ['sqrt', 'postfix', 22, NONE, R('\\@')],
  ['any_root', 'prefix_bracketing', 22, NONE, [R('\\@'), R('\\%')]],
  ['power', 'infix', 23, RIGHT, T(/\^/)],
  ['power_subscript', 'bracketing', 24, LEFT, [T(/\\\^/), R('\\%')]],
  ['apply_atat', 'infix', 27, RIGHT, T(/@@/)],
  ['apply_atatat', 'infix', 27, RIGHT, T(/@@@/)],
  ['alternatives', 'chain', 4, CHAIN, T(/\|/)],
  ['string_join', 'chain', 25, CHAIN, T(/<>/)],
];

// A run of line feeds, the only line-feed token.
const NL = (_) => /\n+/;

const withPrec = (level, assoc, rule) => {
  if (assoc === LEFT || assoc === CHAIN) return prec.left(level, rule);
  if (assoc === RIGHT) return prec.right(level, rule);
  return prec(level, rule);
};

// The operator names of a family: one name, or the left and right parts.
const operatorNames = (name, op) => {
  if (Array.isArray(op)) return [`${name}_operator_left`, `${name}_operator_right`];
  return [`${name}_operator`];
};

// Rules of a family's operators (the terminal ones become named tokens).
const operatorRules = (name, op) => {
  const rules = {};
  const names = operatorNames(name, op);
  const ops = Array.isArray(op) ? op : [op];
  ops.forEach((o, i) => {
    if (o.terminal) rules[names[i]] = _ => o.terminal;
    else if (o.text) rules[names[i]] = _ => o.text;
    else if (o.repeat) rules[names[i]] = _ => repeat1(o.repeat);
  });
  return rules;
};

const familyBody = ($, name, shape, level, top) => {
  const O = top ? $._expr_top : choice($._expr, $._expr1);
  const op = (suffix) => $[`${name}_operator${suffix}`];
  const symbolOperand = top ? $._expr1_symbol_top : $._expr1_symbol;
  switch (shape) {
    case 'infix':
      return seq(O, op(''), O);
    case 'chain':
      // A run of one operator is one node: the run itself carries no
      // precedence, so continuing it wins over closing it, while each
      // operand binds at the family's level.
      return prec.left(level, seq(
        O,
        prec.right(0, repeat1(prec.left(level, seq(op(''), O)))),
      ));
    case 'postfix':
      return seq(O, op(''));
    case 'bracketing':
      return seq(O, op('_left'), O, op('_right'), O);
    case 'prefix_bracketing':
      return seq(op('_left'), O, op('_right'), O);
    case 'tag':
      return seq(symbolOperand, op('_left'), O, op('_right'), O);
    case 'tag_unset':
      return seq(symbolOperand, op('_left'), O, op('_right'));
    case 'get':
      return seq(op(''), $.string);
    default:
      throw new Error(shape);
  }
};

const unaryBody = ($, name, shape, top) => {
  const operand = top ? $._expr1_unary_top : $._expr1_unary;
  const op = $[`${name}_operator`];
  return shape === 'prefix'
    ? prec(PREC_UNARY_PREFIX, seq(op, operand))
    : prec(PREC_UNARY_POSTFIX, seq(operand, op));
};

const familyRules = () => {
  const rules = {};
  for (const [name, shape, op] of UNARY) {
    rules[name] = $ => unaryBody($, name, shape, false);
    rules[`${name}_top`] = $ => unaryBody($, name, shape, true);
    Object.assign(rules, operatorRules(name, op));
  }
  for (const [name, shape, level, assoc, op] of FAMILIES) {
    const wrap = shape === 'chain' ? (rule) => rule : (rule) => withPrec(level, assoc, rule);
    rules[name] = $ => wrap(familyBody($, name, shape, level, false));
    rules[`${name}_top`] = $ => wrap(familyBody($, name, shape, level, true));
    Object.assign(rules, operatorRules(name, op));
  }
  return rules;
};

const ATOM = ($) => [
  $.blank,
  $.blank_sequence,
  $.blank_null_sequence,
  $.number,
  $.string,
  $._parenthesized_expr,
  $._expr_finished,
  $.list,
  $.apply,
  $.association,
  $.part,
];

const UNARY_SPECIAL = ['increment', 'decrement', 'pre_increment', 'pre_decrement', 'del'];

const bracketed = ($, begin, end) => seq(
  begin,
  optional(choice($._expr_repeat, repeat1(NL($)))),
  end,
);

module.exports = grammar({
  name: 'wolfram',

  externals: $ => [$.comment],

  extras: $ => [/[ \t]/, $.comment],

  conflicts: $ => [
    [$.sqrt, $.any_root],
    [$.sqrt_top, $.any_root_top],
    [$._expr1_symbol, $._expr1_unary, $._expr1_unary_special, $._expr1],
    [$._expr],
    [$._expr_finished, $._expr1_unary],
    [$._expr_finished, $._expr1_unary_special_top],
    [$.derivative_operator],
    [$._expr_finished, $._expr1_unary_special],
    [$._expr_finished, $._expr1_unary, $._expr1_unary_special],
    [$._expr1_unary, $._expr_op],
    [$._expr1_unary_special, $._expr_op],
    [$._expr1_unary, $._expr1_unary_special, $._expr_op],
    [$._expr1_unary_special, $._expr1],
    [$._expr1_unary, $._expr1_unary_special],
    [$._expr1_unary, $._expr1_unary_special, $._expr1],
    [$._expr1],
    [$._expr1_unary],
    [$._expr1_unary_special],
    [$._expr1_symbol],
    [$.set_operator, $.tag_set_operator_right],
    [$.set_delayed_operator, $.tag_set_delayed_operator_right],
    [$.unset_operator, $.tag_unset_operator_right],
    [$.tag_set_operator_left, $.tag_set_delayed_operator_left, $.tag_unset_operator_left],
    [$.tilde_operator_left, $.tilde_operator_right],
    [$.subscript_operator, $.subscript_power_operator_left],
    [$.overscript_operator, $.overunderscript_operator_left],
    [$.underscript_operator, $.underoverscript_operator_left],
  ],

  rules: {
    source_file: $ => seq(
      repeat(NL($)),
      optional(seq(
        repeat(seq($._expr_top, repeat1(NL($)))),
        $._expr_top,
        repeat(NL($)),
      )),
    ),

    _parenthesized_expr: $ => seq(
      $.parenthesis_begin,
      choice($._expr, $._expr1),
      $.parenthesis_end,
    ),

    parenthesis_begin: _ => /\(/,
    parenthesis_end: _ => /\)/,

    _expr_finished: $ => $._symbol,

    _expr_top: $ => prec.left(seq(
      choice(
        $._expr1_top,
        $._expr_op_top,
        ...FAMILIES.map(([name]) => $[`${name}_top`]),
      ),
      repeat($._expr1_unary_special_top),
    )),

    _expr: $ => seq($._expr1_unary_special, repeat1($._expr1_unary_special)),

    _expr1_symbol_top: $ => $._symbol,

    _expr1_symbol: $ => seq(repeat(NL($)), $._symbol),

    _expr1_unary_top: $ => prec(1, choice(
      ...ATOM($),
      $._symbol,
      ...UNARY.map(([name]) => $[`${name}_top`]),
    )),

    _expr1_unary: $ => seq(
      repeat(NL($)),
      choice(...ATOM($), $._symbol, ...UNARY.map(([name]) => $[name])),
      repeat(NL($)),
    ),

    _expr1_unary_special_top: $ => choice(
      ...ATOM($),
      $._symbol,
      ...UNARY_SPECIAL.map((name) => $[`${name}_top`]),
    ),

    _expr1_unary_special: $ => seq(
      repeat(NL($)),
      choice(...ATOM($), $._symbol, ...UNARY_SPECIAL.map((name) => $[name])),
      repeat(NL($)),
    ),

    _expr1_top: $ => choice(...ATOM($)),

    _expr1: $ => seq(
      repeat(NL($)),
      choice(...ATOM($), $._expr_op, ...FAMILIES.map(([name]) => $[name])),
      repeat(NL($)),
    ),

    _expr_repeat: $ => seq(
      choice($._expr, $._expr1),
      repeat(seq(',', choice($._expr, $._expr1))),
    ),

    ...familyRules(),

    _expr_op_top: $ => choice(...UNARY.map(([name]) => $[`${name}_top`])),

    _expr_op: $ => choice(...UNARY.map(([name]) => $[name])),

    list: $ => bracketed($, $.list_bracket_begin, $.list_bracket_end),
    list_bracket_begin: _ => /\{/,
    list_bracket_end: _ => /\}/,

    apply: $ => prec(PREC_APPLY, seq(
      choice(...ATOM($), $._symbol),
      $.apply_bracket_begin,
      optional(choice($._expr_repeat, repeat1(NL($)))),
      $.apply_bracket_end,
    )),
    apply_bracket_begin: _ => /\[/,
    apply_bracket_end: _ => ']',

    association: $ => bracketed($, $.association_bracket_begin, $.association_bracket_end),
    association_bracket_begin: _ => /<\|/,
    association_bracket_end: _ => /\|>/,

    part: $ => prec(PREC_APPLY, seq(
      choice(...ATOM($), $._symbol),
      $.part_bracket_begin,
      optional(choice($._expr_repeat, repeat1(NL($)))),
      $.part_bracket_end,
    )),
    part_bracket_begin: _ => /\[\[/,
    part_bracket_end: _ => /\]\]/,

    blank: _ => /_([A-Za-z][0-9A-Za-z]*)?/,
    blank_sequence: _ => /__([A-Za-z][0-9A-Za-z]*)?/,
    blank_null_sequence: _ => /___([A-Za-z][0-9A-Za-z]*)?/,

    _symbol: $ => choice($.user_symbol, $.builtin_symbol),

    user_symbol: $ => $._lower_identifier,

    builtin_symbol: $ => $._upper_identifier,

    string: $ => seq(
      $.string_begin,
      repeat(choice(/[^"\\\n]|[ \t]+[^"\\\n]?/, $.string_char_escape, $.string_char_name_escape)),
      $.string_end,
    ),

    string_char_escape: _ => choice('\\"', '\\\\', '\\n', '\\r', '\\t', '\\v'),

    string_char_name_escape: $ => seq('\\[', $.string_char_name, ']'),

    string_char_name: $ => $._upper_identifier,

    string_begin: _ => '"',

    string_end: _ => '"',

    number: _ => {
      const decimal = '([0-9]+(\\.[0-9]*)?|\\.[0-9]+)';
      const based = '([2-9]|1[0-9]|2[0-9]|3[0-5])\\^\\^([0-9A-Za-z_]+(\\.[0-9A-Za-z_]*)?|\\.[0-9A-Za-z_]+)';
      const precision = `(\`(\`?[+-]?${decimal})?)`;
      const exponent = '(\\*\\^[+-]?[0-9]+)';
      return new RegExp(`(${decimal}|${based})${precision}?${exponent}?`);
    },

    _lower_identifier: _ => /[a-z][0-9A-Za-z]*/,

    _upper_identifier: _ => /[$A-Z][0-9A-Za-z]*/,
  },
});
