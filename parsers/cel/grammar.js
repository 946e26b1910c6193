// Common Expression Language: one expression per source text, with names,
// selection, indexing, calls, message, map and list literals, the conditional
// operator and the logical, relational and arithmetic operators.

const PREC = {
  conditional: 1,
  or: 2,
  and: 3,
  relation: 4,
  additive: 5,
  multiplicative: 6,
  unary: 7,
  postfix: 8,
};

// Quoted forms of string and bytes literals, each in its escaped and raw
// spelling.  A backslash in the escaped forms takes any character but a line
// feed; the triple forms may span lines and close on the first run of three
// quotes, taking up to two further quotes into the token.
const DOUBLE = /\x22([^\x22\\\n\r]|\\[^\n])*\x22/;
const DOUBLE_RAW = /\x22[^\x22\n\r]*\x22/;
const SINGLE = /'([^'\\\n\r]|\\[^\n])*'/;
const SINGLE_RAW = /'[^'\n\r]*'/;
const TRIPLE_DOUBLE = /\x22\x22\x22([^\x22\\]|\\[^\n]|\x22[^\x22]|\x22\x22[^\x22])*\x22\x22\x22(\x22\x22?)?/;
const TRIPLE_DOUBLE_RAW = /\x22\x22\x22([^\x22]|\x22[^\x22]|\x22\x22[^\x22])*\x22\x22\x22(\x22\x22?)?/;
const TRIPLE_SINGLE = /'''([^'\\]|\\[^\n]|'[^']|''[^'])*'''(''?)?/;
const TRIPLE_SINGLE_RAW = /'''([^']|'[^']|''[^'])*'''(''?)?/;

const RAW_PREFIX = /[rR]/;
const BYTES_PREFIX = /[bB]/;
const RAW_BYTES_PREFIX = /[rR][bB]|[bB][rR]/;

const string = (escaped, raw) => token(choice(escaped, seq(RAW_PREFIX, raw)));
const bytes = (escaped, raw) => token(choice(
  seq(BYTES_PREFIX, escaped),
  seq(RAW_BYTES_PREFIX, raw),
));

module.exports = grammar({
  name: 'cel',

  extras: $ => [
    /\s/,
    $.comment,
  ],

  word: $ => $.identifier,

  rules: {
    expr: $ => $._expression,

    _expression: $ => choice(
      $.identifier,
      $.reserved_keyword,
      $.int_literal,
      $.uint_literal,
      $.float_literal,
      $.string_literal,
      $.bytes_literal,
      $.null,
      $.true,
      $.false,
      $.parenthesized_expression,
      $.list_expression,
      $.map_expression,
      $.struct_expression,
      $.index_expression,
      $.select_expression,
      $.call_expression,
      $.absolute_expression,
      $.member_call_expression,
      $.unary_expression,
      $.binary_expression,
      $.conditional_expression,
    ),

    _expressions: $ => seq(
      $._expression,
      repeat(seq(',', $._expression)),
      optional(','),
    ),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    struct_expression: $ => prec(PREC.postfix, seq(
      field('type', $._expression),
      '{',
      optional(field('fields', $.struct_fields)),
      '}',
    )),

    struct_fields: $ => seq(
      $.field_initializer,
      repeat(seq(',', $.field_initializer)),
      optional(','),
    ),

    field_initializer: $ => seq(
      field('key', choice($.identifier, $.reserved_keyword)),
      ':',
      field('value', $._expression),
    ),

    map_expression: $ => seq(
      '{',
      optional(seq(
        $.map_entry,
        repeat(seq(',', $.map_entry)),
        optional(','),
      )),
      '}',
    ),

    map_entry: $ => seq(
      field('key', $._expression),
      ':',
      field('value', $._expression),
    ),

    list_expression: $ => seq('[', optional($._expressions), ']'),

    index_expression: $ => prec(PREC.postfix, seq(
      field('operand', $._expression),
      '[',
      field('index', $._expression),
      ']',
    )),

    select_expression: $ => prec(PREC.postfix, seq(
      field('operand', $._expression),
      '.',
      field('member', choice($.identifier, $.reserved_keyword)),
    )),

    call_expression: $ => prec(PREC.postfix, seq(
      field('function', $.identifier),
      field('arguments', $.arguments),
    )),

    absolute_expression: $ => prec(PREC.postfix, seq(
      '.',
      field('name', $.identifier),
      optional(field('arguments', $.arguments)),
    )),

    member_call_expression: $ => prec(PREC.postfix, seq(
      field('operand', $._expression),
      '.',
      field('function', choice($.identifier, $.reserved_keyword)),
      field('arguments', $.arguments),
    )),

    arguments: $ => seq('(', optional($._expressions), ')'),

    conditional_expression: $ => prec.right(PREC.conditional, seq(
      field('condition', $._expression),
      '?',
      field('consequence', $._expression),
      ':',
      field('alternative', $._expression),
    )),

    unary_expression: $ => prec.right(PREC.unary, seq(
      field('operator', choice('-', '!')),
      field('operand', $._expression),
    )),

    binary_expression: $ => choice(...[
      [PREC.multiplicative, choice('*', '/', '%')],
      [PREC.additive, choice('+', '-')],
      [PREC.relation, choice('==', '!=', '<', '<=', '>', '>=', 'in')],
      [PREC.and, '&&'],
      [PREC.or, '||'],
    ].map(([level, operator]) => prec.left(level, seq(
      field('left', $._expression),
      field('operator', operator),
      field('right', $._expression),
    )))),

    // Words the language reserves; each stands as an expression of its own
    // and may name a member, a method or a message field.
    reserved_keyword: _ => choice(
      'in', 'as', 'break', 'const', 'continue', 'else', 'for', 'function',
      'if', 'import', 'let', 'loop', 'package', 'namespace', 'return', 'var',
      'void', 'while',
    ),

    int_literal: $ => choice($.hex_literal, $.decimal_literal),

    string_literal: $ => choice(
      $.double_quote_string_literal,
      $.single_quoted_string_literal,
      $.triple_double_quote_string_literal,
      $.triple_single_quoted_string_literal,
    ),

    bytes_literal: $ => choice(
      $.bytes_double_quote_literal,
      $.bytes_single_quoted_literal,
      $.bytes_triple_double_quote_literal,
      $.bytes_triple_single_quoted_literal,
    ),

    hex_literal: _ => /0[xX][0-9a-fA-F]+/,

    decimal_literal: _ => /0|[1-9][0-9]*/,

    uint_literal: _ => /(0[xX][0-9a-fA-F]+|0|[1-9][0-9]*)[uU]/,

    float_literal: _ => /[0-9]*\.[0-9]+([eE][+-]?[0-9]+)?|[0-9]+[eE][+-]?[0-9]+/,

    double_quote_string_literal: _ => string(DOUBLE, DOUBLE_RAW),
    single_quoted_string_literal: _ => string(SINGLE, SINGLE_RAW),
    triple_double_quote_string_literal: _ => string(TRIPLE_DOUBLE, TRIPLE_DOUBLE_RAW),
    triple_single_quoted_string_literal: _ => string(TRIPLE_SINGLE, TRIPLE_SINGLE_RAW),

    bytes_double_quote_literal: _ => bytes(DOUBLE, DOUBLE_RAW),
    bytes_single_quoted_literal: _ => bytes(SINGLE, SINGLE_RAW),
    bytes_triple_double_quote_literal: _ => bytes(TRIPLE_DOUBLE, TRIPLE_DOUBLE_RAW),
    bytes_triple_single_quoted_literal: _ => bytes(TRIPLE_SINGLE, TRIPLE_SINGLE_RAW),

    null: _ => 'null',
    true: _ => 'true',
    false: _ => 'false',

    comment: _ => token(/\/\/[^\n]*/),

    identifier: _ => /[_\p{XID_Start}]\p{XID_Continue}*/,
  },
});
