/**
 * Smalltalk grammar: the source of one method, its message pattern, pragmas
 * and temporaries, and the statements of its body with blocks, cascades and
 * array literals. Everything is lexed by the generated lexer; there is no
 * keyword lexer, so the pseudo-variables are tokens of their own.
 */

// A cascade stays below the plain repetition of its parts, so that every
// further ";" extends the same cascade; assignments, returns and the operand
// of a cascaded binary message reach over a following cascade.
const PREC = {
  assignment: -3,
  cascaded_binary: -2,
  cascade: -1,
  keyword: 3,
  binary: 4,
  unary: 5,
};

const NAME = /[A-Za-z_][A-Za-z0-9_]*/;

module.exports = grammar({
  name: 'smalltalk',

  extras: ($) => [$.comment, /[\t\n\f\r ]/],

  supertypes: ($) => [$.selector, $.primary, $.expression],

  conflicts: ($) => [
    [$.temporaries, $.primary],
    [$.temporaries],
  ],

  rules: {
    method: ($) =>
      seq(
        $.selector,
        repeat(choice($.temporaries, $.pragma)),
        optional($.statement),
        repeat(seq('.', optional($.statement))),
      ),

    temporaries: ($) => prec.dynamic(10, seq('|', repeat($.identifier), '|')),

    selector: ($) => choice($.unary_selector, $.binary_selector, $.keyword_selector),

    unary_selector: ($) => alias($.identifier, $.unary_identifier),

    binary_selector: ($) => seq($.binary_operator, $.identifier),

    keyword_selector: ($) => repeat1(seq($.keyword, $.identifier)),

    unary_message: ($) =>
      prec.left(
        PREC.unary,
        seq(field('receiver', $.expression), alias($.identifier, $.unary_identifier)),
      ),

    binary_message: ($) =>
      prec.left(
        PREC.binary,
        seq(field('receiver', $.expression), $.binary_operator, $.expression),
      ),

    keyword_message: ($) =>
      prec.left(
        PREC.keyword,
        seq(
          field('receiver', $.expression),
          repeat1(prec.left(PREC.keyword, seq($.keyword, $.expression))),
        ),
      ),

    assignment: ($) =>
      prec.right(PREC.assignment, seq($.identifier, ':=', $.expression)),

    cascade: ($) =>
      prec.left(
        PREC.cascade,
        seq(field('receiver', $.expression), repeat1(seq(';', $._cascaded_send))),
      ),

    _cascaded_send: ($) =>
      choice($.cascaded_unary_message, $.cascaded_binary_message, $.cascaded_keyword_message),

    cascaded_unary_message: ($) => alias($.identifier, $.unary_identifier),

    // The operand extends to the end of the statement.
    cascaded_binary_message: ($) =>
      prec.right(PREC.cascaded_binary, seq($.binary_operator, $.expression)),

    cascaded_keyword_message: ($) =>
      prec.left(PREC.keyword, repeat1(prec.left(PREC.keyword, seq($.keyword, $.expression)))),

    keyword: (_) => /[A-Za-z_][A-Za-z0-9_]*:/,

    number: (_) => /-?[0-9]+([.r][0-9]+)?/,

    string: (_) => /'([^']|'')*'/,

    symbol: (_) =>
      token(seq('#', choice(/[A-Za-z0-9_:]+/, /[!%&*+,\-\/<=>?@\\|~]+/, /'[^']*'/))),

    character: (_) => /\$[^\x00]/,

    identifier: (_) => NAME,

    binary_operator: (_) => /[!%&*+,\-\/<=>?@\\|~]+/,

    statement: ($) => choice($.expression, $.return),

    return: ($) => prec.right(PREC.assignment, seq('^', $.expression)),

    dynamic_array: ($) =>
      seq(
        '{',
        optional(seq($.expression, repeat(seq('.', $.expression)))),
        optional('.'),
        '}',
      ),

    byte_array: ($) => seq('#[', repeat($.number), ']'),

    literal_array: ($) => seq('#(', repeat($._literal_array_element), ')'),

    _literal_array_element: ($) =>
      choice(
        $.number,
        $.string,
        $.symbol,
        $.character,
        $.true,
        $.false,
        $.nil,
        $.literal_array,
        alias(
          choice(
            $.identifier,
            $.binary_operator,
            '^',
            ':=',
            /[0-9A-Za-z_:]*[A-Za-z_:][0-9A-Za-z_:]*/,
            token(prec(1, '.')),
          ),
          $.symbol,
        ),
        alias($._nested_literal_array, $.literal_array),
      ),

    _nested_literal_array: ($) => seq('(', repeat($._literal_array_element), ')'),

    parenthesized_expression: ($) => seq('(', $.expression, ')'),

    block_argument: (_) => /: *[A-Za-z_][A-Za-z0-9_]*/,

    block: ($) =>
      seq(
        '[',
        optional(seq(repeat($.block_argument), '|')),
        optional($.temporaries),
        optional(seq($.statement, repeat(seq('.', $.statement)))),
        optional('.'),
        ']',
      ),

    true: (_) => 'true',
    false: (_) => 'false',
    thisContext: (_) => 'thisContext',
    self: (_) => 'self',
    super: (_) => 'super',
    nil: (_) => 'nil',

    primary: ($) =>
      choice(
        $.identifier,
        $.self,
        $.super,
        $.thisContext,
        $.true,
        $.false,
        $.nil,
        $.number,
        $.string,
        $.symbol,
        $.character,
        $.literal_array,
        $.byte_array,
        $.dynamic_array,
        $.parenthesized_expression,
        $.block,
      ),

    expression: ($) =>
      choice(
        $.primary,
        $.unary_message,
        $.binary_message,
        $.keyword_message,
        $.cascade,
        $.assignment,
      ),

    pragma: ($) =>
      seq('<', choice($.pragma_unary_selector, $.pragma_keyword_selector), '>'),

    pragma_unary_selector: ($) => alias($.identifier, $.unary_identifier),

    pragma_keyword_selector: ($) => repeat1(seq($.keyword, $.primary)),

    comment: (_) => /"[^"]*"/,
  },
});
