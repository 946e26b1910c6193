// Elsa: definitions of lambda terms followed by named reduction chains.

module.exports = grammar({
  name: 'elsa',

  extras: $ => [
    /[\t\n\r ]/,
    $.comment,
  ],

  rules: {
    source_file: $ => seq(
      repeat($.definition),
      repeat($.reduction),
    ),

    definition: $ => seq(
      'let',
      alias($.identifier, $.function),
      '=',
      $.term,
    ),

    reduction: $ => seq(
      'eval',
      alias($.identifier, $.method),
      ':',
      $.term,
      repeat(seq($.step, $.term)),
    ),

    // The body runs as far right as it can: lowest precedence.
    abstraction: $ => prec.right(seq(
      '\\',
      field('parameters', repeat1(alias($.identifier, $.parameter))),
      '->',
      field('body', $.term),
    )),

    application: $ => prec.left(1, seq(
      field('abstraction', $.term),
      field('argument', $.term),
    )),

    term: $ => choice(
      $.identifier,
      $.abstraction,
      $.application,
      seq('(', $.term, ')'),
    ),

    step: _ => choice('=a>', '=b>', '=d>', '=*>', '=~>'),

    identifier: _ => /[A-Za-z_][A-Za-z0-9_]*/,

    // A backslash continues the comment onto the next line.
    comment: _ => token(seq(
      '--',
      repeat(choice(
        /[^\n\\\x00]/,
        /\\[^\x00]/,
        /\\\r\n/,
      )),
    )),
  },
});
