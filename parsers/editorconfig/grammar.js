// EditorConfig files: a preamble of lines, then sections opened by a header
// whose glob may hold wildcards, character choices, brace expansions and
// numeric ranges. Line breaks are tokens; spaces and tabs are skipped
// between tokens, but inside a glob a blank belongs to the token after it.
// The external scanner reads the first bound of a numeric range.

module.exports = grammar({
  name: 'editorconfig',

  extras: _ => [/[\t ]/],

  externals: $ => [
    $.integer,
  ],

  rules: {
    editorconfig: $ => seq(
      optional($.preamble),
      repeat($.section),
    ),

    preamble: $ => repeat1($._line),

    section: $ => seq(
      $.header,
      repeat($._line),
    ),

    // A line break directly after a comment, a header or a pair ends it
    // rather than standing as an empty line of its own.
    comment: _ => prec.right(seq(
      /[#;][^\n]*/,
      optional(/\r?\n/),
    )),

    _line: $ => choice(
      $.comment,
      $.pair,
      /\r?\n/,
    ),

    header: $ => prec.right(seq(
      '[',
      $.glob,
      ']',
      optional(/\r?\n/),
    )),

    pair: $ => prec.right(seq(
      field('key', $.property),
      '=',
      /[\t ]*/,
      optional(field('value', $.string)),
      optional(/\r?\n/),
    )),

    // The rest of the line without its trailing blanks.
    string: _ => /[^\t-\r ]+([\t\v\f ]+[^\t-\r ]+)*/,

    // A key may hold blanks between its words; trailing blanks are not part
    // of it.
    property: _ => /[^\t-\r #;=\[][^\t-\r =]*([\t\v\f ]+[^\t-\r =]+)*/,

    // Two globs never stand side by side: a glob takes every item it can.
    glob: $ => prec.right(repeat1(choice(
      $.brace_expansion,
      $.integer_range,
      $.character_choice,
      '/',
      // One literal character with the blanks before it, or blanks before
      // a special character. A comma is literal too: inside braces the
      // separator token wins over it.
      /[\t ]*([^\t\n\r *\/?\[\\\]{}]|\\)|[\t ]+/,
      $.wildcard,
      $.character_escape,
    ))),

    wildcard: _ => /\*\*?|\?/,

    character_escape: _ => /\\[*,?\[\\\]{}]/,

    brace_expansion: $ => seq(
      '{',
      repeat(choice($.glob, ',')),
      '}',
    ),

    // The first bound comes from the scanner, which checks for the ".."
    // after it; the second must follow ".." directly.
    integer_range: $ => seq(
      '{',
      field('start', $.integer),
      '..',
      field('end', alias(token.immediate(/-?[0-9]+/), $.integer)),
      '}',
    ),

    character_range: $ => seq(
      field('start', $.character),
      '-',
      field('end', alias(token.immediate(/[^\n\r\]]/), $.character)),
    ),

    character_choice: $ => seq(
      '[',
      optional('!'),
      repeat1(choice(
        $.character_range,
        $.character,
        alias(/\\[-\\\]]/, $.character_escape),
      )),
      ']',
    ),

    character: _ => /[\t ]*([^\t\n\r \\\]]|\\)|[\t ]+/,
  },
});
