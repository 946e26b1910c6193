// scfg files: every line is a comment or a directive (a name, optional
// parameters and an optional block of further lines in braces). Words are
// bare atoms or quoted; double quotes take backslash escapes.

module.exports = grammar({
  name: 'scfg',

  extras: _ => [/\s/],

  rules: {
    config: $ => repeat($._line),

    _line: $ => choice($.comment, $.directive),

    comment: $ => seq('#', repeat(/[^\x00-\x1F\x7F]/), $._newline),

    _newline: _ => /\n/,

    directive: $ => seq(
      $.directive_name,
      optional($.directive_params),
      optional($.block),
      $._newline,
    ),

    directive_name: $ => $.word,

    directive_params: $ => repeat1($.word),

    block: $ => seq('{', $._newline, repeat1($._line), '}'),

    word: $ => choice($.dquote_word, $.squote_word, $._atom),

    dquote_word: $ => seq(
      '"',
      repeat(choice(/[^\x00-\x1F"\\\x7F]/, $.esc_pair)),
      '"',
    ),

    // Single quotes have no escapes.
    squote_word: _ => seq('\'', repeat(/[^\x00-\x1F'\x7F]/), '\''),

    esc_pair: _ => seq('\\', /[^\x00-\x1F\x7F]/),

    // A backslash takes the character after it into the atom, a space or a
    // quote included.
    _atom: _ => /([^\x00-\x20"'\\{}\x7F]|\\[^\x00-\x1F\x7F])+/,
  },
});
