module.exports = grammar({
  name: 'calc',
  word: $ => $.identifier,
  extras: $ => [/\s/, $.comment],
  externals: $ => [$.heredoc],
  supertypes: $ => [$._expression],
  precedences: $ => [['mul', 'add']],
  rules: {
    program: $ => repeat(seq($._expression, ';')),
    _expression: $ => choice($.identifier, $.number, $.binary, $.heredoc),
    binary: $ => choice(
      prec.left('add', seq(field('left', $._expression), '+', field('right', $._expression))),
      prec.left('mul', seq(field('left', $._expression), '*', field('right', $._expression)))),
    identifier: $ => /[a-z_]+/i,
    number: $ => token(prec(1, /\d+/)),
    comment: $ => token(seq('#', /.*/)),
    unused: $ => 'never',
  },
});
