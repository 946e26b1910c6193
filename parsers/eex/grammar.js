// Embedded-code templates: text interleaved with directives whose code is
// cut into hidden tokens, with the words that open and close blocks, and
// two kinds of comments.

module.exports = grammar({
  name: 'eex',

  extras: _ => [/[\t\n\r ]/],

  rules: {
    fragment: $ => repeat($._node),

    _node: $ => choice($.directive, $.comment, $.text),

    directive: $ => seq(
      choice('<%', '<%=', '<%%', '<%%='),
      optional(choice($.expression, $.partial_expression)),
      '%>',
    ),

    partial_expression: $ => choice(
      seq(/[\t\n\r ]*end[)\]}]*/, repeat($._code)),
      seq(
        repeat($._code),
        choice('do', '->'),
        optional(seq('#', repeat($._code))),
      ),
    ),

    expression: $ => repeat1($._code),

    comment: $ => choice($._hash_comment, $._bang_comment),

    _hash_comment: $ => seq('<%#', repeat($._code), '%>'),

    _bang_comment: _ => seq('<%!--', repeat(/[^-]+|-/), '--%>'),

    text: _ => /[^<]+|</,

    _code: _ => /[\t\n\r ]*(%|[^%\t\n\r ]+)/,
  },
});
