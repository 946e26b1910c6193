// Yuck: s-expression widget files with embedded expressions in braces and
// string interpolations. The external scanner reads the literal text of
// strings; everything else is the main lexer's.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  ternary: 1,
  or: 2,
  and: 3,
  equality: 4,
  comparison: 5,
  additive: 6,
  multiplicative: 7,
  unary: 8,
  postfix: 9,
};

// One string form: the quote, runs of literal text and escapes shown as one
// string_fragment each, and interpolations.
const quoted = ($, quote, fragment) => seq(
  quote,
  repeat(choice(
    alias(prec.right(repeat1(choice(fragment, $._escape_sequence))), $.string_fragment),
    $.string_interpolation,
  )),
  quote,
);

module.exports = grammar({
  name: 'yuck',

  extras: $ => [/\s/, $.comment],

  externals: $ => [
    $._unescaped_single_quote_string_fragment,
    $._unescaped_double_quote_string_fragment,
    $._unescaped_backtick_string_fragment,
  ],

  supertypes: $ => [$.ast_block, $.literal],

  word: $ => $.symbol,

  rules: {
    source_file: $ => repeat($.ast_block),

    ast_block: $ => choice(
      $.loop_widget,
      $.list,
      $.array,
      $.literal,
      $.string,
      $.expr,
      $.symbol,
      $.keyword,
    ),

    loop_widget: $ => seq(
      '(',
      'for',
      $.symbol,
      'in',
      choice($.string, $.expr, $.symbol),
      $.ast_block,
      ')',
    ),

    list: $ => seq('(', repeat($.ast_block), ')'),

    array: $ => seq('[', repeat($.ast_block), ']'),

    literal: $ => choice($.number, $.boolean),

    number: $ => choice($.integer, $.float),

    boolean: _ => choice('true', 'false'),

    // Starts with a letter, "_" or an operator character and runs to white
    // space or a bracket.
    symbol: _ => /[!*+\-.\/<>?A-Za-z_][^\x00\t-\r ()\[\]{}]*/,

    keyword: _ => /:[^\x00\t-\r )\]}]+/,

    integer: _ => /[0-9]+/,

    float: _ => /[0-9]+\.[0-9]+/,

    string: $ => choice(
      quoted($, '\'', $._unescaped_single_quote_string_fragment),
      quoted($, '"', $._unescaped_double_quote_string_fragment),
      quoted($, '`', $._unescaped_backtick_string_fragment),
    ),

    // An escape follows the text before it directly.
    _escape_sequence: $ => choice(
      token.immediate(/\\[^\x00"'?\\abfnrtuvx]/),
      $.escape_sequence,
    ),

    escape_sequence: _ => token.immediate(
      /\\(["'?\\abfnrtv]|[0-7]{2,3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|u\{[0-9A-Fa-f]+\})/,
    ),

    string_interpolation: $ => seq('${', $.simplexpr, '}'),

    expr: $ => seq('{', $.simplexpr, '}'),

    simplexpr: $ => choice(
      $.literal,
      $.string,
      $.json_array,
      $.json_object,
      $.json_access,
      $.json_safe_access,
      $.json_dot_access,
      $.json_safe_dot_access,
      $.function_call,
      $.binary_expression,
      $.unary_expression,
      $.ternary_expression,
      $.parenthesized_expression,
      $.ident,
    ),

    ident: _ => /[A-Za-z_][A-Za-z0-9_\-]*/,

    json_array: $ => seq('[', optional(commaSep1($.simplexpr)), ']'),

    json_object: $ => seq(
      '{',
      optional(commaSep1(seq($.simplexpr, ':', $.simplexpr))),
      '}',
    ),

    json_access: $ => prec.left(PREC.postfix, seq(
      $.simplexpr, '[', $.simplexpr, ']',
    )),

    json_safe_access: $ => prec.left(PREC.postfix, seq(
      $.simplexpr, '?.', '[', $.simplexpr, ']',
    )),

    json_dot_access: $ => prec.left(PREC.postfix, seq(
      $.simplexpr, '.', alias($.ident, $.index),
    )),

    json_safe_dot_access: $ => prec.left(PREC.postfix, seq(
      $.simplexpr, '?.', alias($.ident, $.index),
    )),

    function_call: $ => seq(
      field('name', $.ident),
      '(',
      optional(commaSep1($.simplexpr)),
      ')',
    ),

    binary_expression: $ => choice(
      ...[
        [PREC.multiplicative, choice('*', '/', '%')],
        [PREC.additive, choice('+', '-')],
        [PREC.comparison, choice('<', '<=', '>', '>=')],
        [PREC.equality, choice('==', '!=', '=~')],
        [PREC.and, choice('&&', '?:')],
        [PREC.or, '||'],
      ].map(([precedence, operator]) => prec.left(precedence, seq(
        field('left', $.simplexpr),
        field('operator', operator),
        field('right', $.simplexpr),
      ))),
    ),

    unary_expression: $ => prec(PREC.unary, seq(
      field('operator', choice('+', '-', '!')),
      field('argument', $.simplexpr),
    )),

    ternary_expression: $ => prec.right(PREC.ternary, seq(
      field('condition', $.simplexpr),
      '?',
      field('consequence', $.simplexpr),
      ':',
      field('alternative', $.simplexpr),
    )),

    parenthesized_expression: $ => seq('(', $.simplexpr, ')'),

    comment: _ => /;[^\n\x00]*/,
  },
});
