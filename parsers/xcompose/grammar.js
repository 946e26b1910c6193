// X compose tables, line by line: empty lines, comments, includes and compose
// sequences (key events in angle brackets, a colon and the result).
//
// Nothing is skipped between tokens: white space is a token of its own that
// the rules place wherever the format allows it.

module.exports = grammar({
  name: 'xcompose',

  extras: _ => [],

  // After a string result, white space may lead to a keysym or merely end
  // the result before a comment or the line end.
  conflicts: $ => [
    [$.result],
  ],

  rules: {
    compose: $ => repeat(seq(
      optional($._space),
      optional(choice($.include, $.sequence, $.comment)),
      /\n/,
    )),

    _space: _ => /[\t ]+/,

    include: $ => seq(
      'include',
      $._space,
      '"',
      choice('%L', seq(choice('%H', '%S'), $.text)),
      '"',
      optional($._space),
    ),

    sequence: $ => seq(
      repeat1(seq($.event, $._space)),
      ':',
      $._space,
      $.result,
      optional($._space),
      optional($.comment),
    ),

    event: $ => seq(
      optional(seq('!', $._space)),
      optional(choice(
        seq('None', $._space),
        repeat1(seq(optional(seq('~', $._space)), $.modifier, $._space)),
      )),
      '<',
      $.keysym,
      '>',
    ),

    modifier: _ => token(choice('Alt', 'Caps', 'Ctrl', 'Lock', 'Meta', 'Shift')),

    keysym: _ => /[0-9A-Za-z_]+/,

    result: $ => choice(
      $.string,
      $.keysym,
      seq($.string, $._space, $.keysym),
    ),

    string: $ => seq('"', choice($.text, $.octal, $.hex), '"'),

    // One character at a time. A backslash takes a following quote or
    // backslash with it, so that neither ends the string early: "\\" is one
    // escaped backslash, not a backslash and an escaped quote.
    text: _ => repeat1(/[^\x00"\\]|\\"|\\\\|\\/),

    octal: _ => /\\[0-9]{1,3}/,

    hex: _ => /\\0?x[0-9A-Fa-f]{2,4}/,

    comment: _ => /#[^\x00\n]*/,
  },
});
