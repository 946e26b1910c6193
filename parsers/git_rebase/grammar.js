// Git interactive rebase todo lists: one operation a line, a command word
// followed by what its shape takes (an option, one or two labels, a
// message), with comment lines among them.
//
// No command words are listed: any word of letters and hyphens is a
// command. Only "exec" and its short form "x" are told apart, because they
// take the whole rest of the line as their message; they are shown as
// `command` too.

module.exports = grammar({
  name: 'git_rebase',

  // Blanks other than line ends; line feeds and carriage returns separate
  // operations and are tokens of their own.
  extras: $ => [$.comment, /[\t\v\f ]/],

  rules: {
    // A run of line ends (blank lines, CR LF pairs) is one token.
    source: $ => seq(
      repeat(/[\n\r?]+/),
      optional(seq(
        $.operation,
        repeat(seq(repeat1(/[\n\r?]+/), $.operation)),
        repeat(/[\n\r?]+/),
      )),
    ),

    operation: $ => choice(
      $._nullary_operation,
      $._label_operation,
      $._merge_operation,
      $._fixup_operation,
      $._exec_operation,
    ),

    _nullary_operation: $ => $.command,

    _label_operation: $ => seq($.command, $.label, optional($.message)),

    _merge_operation: $ => seq(
      $.command,
      $.option,
      $.label,
      $.label,
      optional($.message),
    ),

    _fixup_operation: $ => seq(
      $.command,
      $.option,
      $.label,
      optional($.message),
    ),

    _exec_operation: $ => seq(
      alias(choice('exec', 'x'), $.command),
      $.message,
    ),

    option: _ => choice('-c', '-C'),

    // "exec" and "x" win over this pattern when the word is exactly one of
    // them, being fixed texts.
    command: _ => /[-A-Za-z]+/,

    label: _ => /[^\x00\t\n\v\f\r ]+/,

    // Below labels and line ends: after a command, an option and a label the
    // next word is always a second label, never the start of a message, and
    // a "?" where a message could begin is a line end.
    message: _ => token(prec(-1, /[^\x00\t\n\v\f\r ][^\x00\n\r]*/)),

    // Level with the message, which is declared first and so takes a "#"
    // after a label; below the label, which takes a "#" after a command.
    // Only at the start of a line is "#" or ";" a comment.
    comment: _ => token(prec(-1, /[#;][^\x00\n\r]*/)),
  },
});
