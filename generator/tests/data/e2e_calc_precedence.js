module.exports = grammar({
  name: 'calc',
  extras: $ => [/\s/, $.comment],
  rules: {
    expression: $ => choice(
      $.number,
      seq('(', $.expression, ')'),
      prec.left(1, seq($.expression, '+', $.expression)),
      prec.left(2, seq($.expression, '*', $.expression)),
    ),
    number: $ => /\d+/,
    comment: $ => token(seq('#', /.*/)),
  },
});
