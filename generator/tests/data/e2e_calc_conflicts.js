module.exports = grammar({
  name: 'calc',
  extras: $ => [/\s/, $.comment],
  conflicts: $ => [[$.expression]],
  rules: {
    expression: $ => choice(
      $.number,
      seq('(', $.expression, ')'),
      seq($.expression, '+', $.expression),
      seq($.expression, '*', $.expression),
    ),
    number: $ => /\d+/,
    comment: $ => token(seq('#', /.*/)),
  },
});
