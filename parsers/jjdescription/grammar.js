// Change descriptions: a subject line (free text or type(scope)!: text),
// body lines, "JJ:" comment lines, generated comment lines and an ignore
// marker after which everything is ignored. Nothing is skipped: every
// character belongs to a token. The external scanner reads the start of
// generated comment lines and whole free-text subject lines.

const NEWLINE = /\r?\n/;
const LINE_TEXT = /[^\n\r]+/;

module.exports = grammar({
  name: 'jjdescription',

  extras: _ => [],

  externals: $ => [
    $._change_id,
    $._diff_summary,
    $._subject,
    $._error_sentinel,
  ],

  rules: {
    source: $ => seq(
      repeat(choice($.comment, $.generated_comment, NEWLINE)),
      optional(seq(
        $.subject,
        repeat(choice(NEWLINE, $.comment, $.body_line, $.generated_comment)),
      )),
      optional($.ignore_rest),
    ),

    // A line break right after a line ends it rather than standing as an
    // empty line of its own.
    comment: $ => prec.right(seq(
      'JJ:',
      optional(alias(LINE_TEXT, $.comment_content)),
      optional(NEWLINE),
    )),

    subject: $ => prec.right(seq(
      choice($._subject, seq($.prefix, optional(LINE_TEXT))),
      optional(NEWLINE),
    )),

    prefix: $ => seq(
      /[ \t\v\f]*/,
      $.type,
      optional(seq('(', $.scope, ')')),
      optional('!'),
      alias(/:|\uFF1A/, ':'),
    ),

    type: _ => /[A-Za-z0-9_]+/,

    scope: _ => /[^\n\r)]+/,

    // A line that does not begin with "JJ:".
    body_line: _ => prec.right(seq(
      /[^J\n\r][^\n]*|J([^J\n\r][^\n]*)?|JJ([^:\n\r][^\n]*)?/,
      optional(NEWLINE),
    )),

    ignore_rest: $ => seq(
      'JJ: ignore-rest',
      optional(seq(NEWLINE, optional($.rest))),
    ),

    rest: _ => /[\s\S]+/,

    generated_comment: $ => choice(
      seq($._change_id, $.change_id, NEWLINE),
      seq(
        $._diff_summary,
        choice('A', 'M', 'D', 'C', 'R'),
        / /,
        $.filepath,
        NEWLINE,
      ),
    ),

    change_id: _ => /[k-z]+/,

    filepath: _ => LINE_TEXT,
  },
});
