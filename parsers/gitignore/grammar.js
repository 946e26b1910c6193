// Git ignore files: one glob pattern a line, optionally negated by a
// leading "!", with "/" separators, the wildcards ?, * and **, bracket
// expressions and backslash escapes, and comment lines opened by "#".
//
// Nothing is skipped: blanks inside a pattern are pattern characters, and a
// run of two or more spaces at the end of a line is dropped as trailing
// space. Every line, the last one included, ends with a line break.

const CHARACTER_CLASSES = [
  'alnum', 'alpha', 'blank', 'cntrl', 'digit', 'graph',
  'lower', 'print', 'punct', 'space', 'upper', 'xdigit',
];

module.exports = grammar({
  name: 'gitignore',

  extras: _ => [],

  rules: {
    document: $ => repeat(choice($._line, $._newline)),

    _line: $ => choice(
      seq(choice($.pattern, $.comment), optional($._trailing_spaces), $._newline),
      seq($._trailing_spaces, $._newline),
    ),

    comment: _ => /#[^\n]*/,

    // The separator that opens the pattern and those between segments make
    // it relative; a separator at the end restricts it to directories.
    pattern: $ => seq(
      optional($.negation),
      optional(field('relative_flag', $._directory_separator)),
      $._pattern,
      repeat(seq(field('relative_flag', $._directory_separator), $._pattern)),
      optional(field('directory_flag', $._directory_separator)),
    ),

    negation: _ => '!',

    _directory_separator: $ => choice(
      $.directory_separator,
      $.directory_separator_escaped,
    ),

    directory_separator: _ => '/',

    directory_separator_escaped: _ => '\\/',

    _pattern: $ => repeat1(choice(
      $.pattern_char,
      $.pattern_char_escaped,
      $._wildcard,
      $.bracket_expr,
    )),

    // A single space is a pattern character; two or more make the longer
    // trailing-space token, which ends the pattern.
    pattern_char: _ => /[^\n*?\/\[\\]/,

    pattern_char_escaped: _ => seq('\\', /[^\n\/]/),

    _wildcard: $ => choice(
      $.wildcard_char_single,
      $.wildcard_chars,
      $.wildcard_chars_allow_slash,
    ),

    wildcard_char_single: _ => '?',

    wildcard_chars: _ => '*',

    wildcard_chars_allow_slash: _ => '**',

    bracket_expr: $ => seq(
      '[',
      optional(choice(
        alias($.negation, $.bracket_negation),
        alias('^', $.bracket_negation),
      )),
      choice(
        seq($._bracket_pattern_closing_bracket, repeat($._bracket_pattern)),
        repeat1($._bracket_pattern),
      ),
      ']',
    ),

    _bracket_pattern: $ => choice(
      $._bracket_char,
      $.bracket_range,
      $.bracket_char_class,
    ),

    // A "]" written first is an ordinary character, and may begin a range.
    _bracket_pattern_closing_bracket: $ => choice(
      $._bracket_char_closing_bracket,
      alias($.bracket_range_closing_bracket, $.bracket_range),
    ),

    _bracket_char_closing_bracket: $ => alias(']', $.bracket_char),

    bracket_range_closing_bracket: $ => seq(
      $._bracket_char_closing_bracket,
      '-',
      $._bracket_char,
    ),

    _bracket_char: $ => choice($.bracket_char, $.bracket_char_escaped),

    bracket_char: _ => /[^\n\/\\\]]/,

    bracket_char_escaped: _ => seq('\\', /[^\n\/]/),

    bracket_range: $ => seq($._bracket_char, '-', $._bracket_char),

    bracket_char_class: _ => choice(...CHARACTER_CLASSES.map(name =>
      seq('[:', field('name', name), ':]'),
    )),

    _trailing_spaces: _ => / +/,

    _newline: _ => /\r?\n/,
  },
});
