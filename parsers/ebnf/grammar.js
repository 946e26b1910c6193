// Extended Backus-Naur Form: rules of a name, "=", a definition and ";".

const PREC = {
  alternation: 1,
  concatenation: 2,
  exception: 3,
  repetition: 4,
};

module.exports = grammar({
  name: 'ebnf',

  extras: $ => [
    /[\t\n\r ]/,
    $.comment,
  ],

  rules: {
    syntax: $ => repeat1($.syntax_rule),

    syntax_rule: $ => seq(
      field('name', $.identifier),
      '=',
      optional(field('definition', $._expression)),
      ';',
    ),

    _expression: $ => choice(
      $._atom,
      $.binary_expression,
    ),

    _atom: $ => choice(
      $.identifier,
      $.terminal,
      $.special_sequence,
      $.group,
    ),

    binary_expression: $ => choice(
      prec.left(PREC.alternation, seq(
        field('left', $._expression),
        field('operator', '|'),
        field('right', $._expression),
      )),
      prec.left(PREC.concatenation, seq(
        field('left', $._expression),
        field('operator', ','),
        field('right', $._expression),
      )),
      // The excepted operand may be left out: "x - ;".
      prec.left(PREC.exception, seq(
        field('left', $._expression),
        field('operator', '-'),
        optional(field('right', $._expression)),
      )),
      prec.left(PREC.repetition, seq(
        field('left', $.integer),
        field('operator', '*'),
        field('right', $._expression),
      )),
    ),

    group: $ => choice(
      seq('[', optional($._expression), ']'),
      seq('{', optional($._expression), '}'),
      seq('(', optional($._expression), ')'),
    ),

    terminal: _ => /"[^"]*"|'[^']*'/,

    identifier: _ => /[a-zA-Z][a-zA-Z0-9_]*/,

    integer: _ => /[0-9]+/,

    special_sequence: _ => /\?[^?]*\?/,

    // Comments do not nest: the first "*)" closes.
    comment: _ => token(seq('(*', /[^*]*\*+([^)*][^*]*\*+)*/, ')')),
  },
});
