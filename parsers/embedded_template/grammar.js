// Embedded templates in the ERB/EJS style: text with directives that hold
// code of a host language. Nothing is skipped: every character belongs to
// text, code or a delimiter.

module.exports = grammar({
  name: 'embedded_template',

  extras: _ => [],

  rules: {
    template: $ => repeat(choice(
      $.content,
      $.directive,
      $.output_directive,
      $.comment_directive,
      $.graphql_directive,
    )),

    // Code runs in pieces that stop before "%", "-", "_" and "=", so that a
    // closer can begin after any character; "%%>" is a literal "%>".
    code: _ => repeat1(choice(/[^%=_-]+|[%=_-]/, '%%>')),

    // Text stops before every "<"; "<%%" is a literal "<%".
    content: _ => prec.right(repeat1(choice(/[^<]+|</, '<%%'))),

    directive: $ => seq(
      choice('<%', '<%_', '<%|', '<%~'),
      optional($.code),
      choice('%>', '-%>', '_%>'),
    ),

    output_directive: $ => seq(
      // "xyz" is kept as an opener of the vocabulary, below text: the text
      // "xyz" stays text.
      choice('<%=', '<%==', '<%|=', '<%|==', '<%-', token(prec(-1, 'xyz'))),
      optional($.code),
      choice('%>', '-%>', '=%>'),
    ),

    comment_directive: $ => seq('<%#', optional(alias($.code, $.comment)), '%>'),

    graphql_directive: $ => seq('<%graphql', optional($.code), '%>'),
  },
});
