// Desktop entry files: group headers in brackets, each followed by its
// key=value entries, blank lines and comment lines. Every header, entry and
// comment takes its own line feed, so the file is read line by line.
//
// A key may carry a locale suffix in brackets; the tokens of the suffix and
// of a value are immediate, so no blank is skipped inside them.

// The text of an encoding or a modifier.
const LOCALE_WORD = token.immediate(/[A-Za-z0-9-]+/);

module.exports = grammar({
  name: 'desktop',

  extras: _ => [/[ \t]/],

  rules: {
    desktop_entry: $ => seq(
      repeat(choice(/\n/, $.comment)),
      repeat($.group),
    ),

    // The comment owns its line feed.
    comment: _ => /#[^\n]*\n/,

    group: $ => seq(
      $.header,
      repeat(choice($.entry, /\n/, $.comment)),
    ),

    header: $ => seq('[', $.group_name, ']', /\n/),

    entry: $ => seq(
      field('key', $.identifier),
      optional(field('locale', $.locale)),
      '=',
      // The blanks after the equals sign, so that a value never starts with
      // one.
      token.immediate(/[ \t]*/),
      field('value', choice($.string, $.list, $.true, $.false)),
      /\n/,
    ),

    locale: $ => seq(
      token.immediate('['),
      $.language,
      optional(seq(token.immediate('_'), $.country)),
      optional(seq(token.immediate('.'), $.encoding)),
      optional(seq(token.immediate('@'), $.modifier)),
      token.immediate(']'),
    ),

    language: _ => token.immediate(/[a-z-]+/),

    country: _ => token.immediate(/[A-Za-z]+/),

    encoding: _ => LOCALE_WORD,

    modifier: _ => LOCALE_WORD,

    true: _ => token.immediate('true'),

    false: _ => token.immediate('false'),

    // One character at a time, each with the blanks in front of it, so that
    // escapes and field codes are found wherever they stand.
    string: $ => repeat1(choice(
      token.immediate(/[ \t]*[^\n\r;]/),
      $.escape_sequence,
      $.field_code,
    )),

    escape_sequence: _ => token.immediate(/[ \t]*\\[;\\nrst]/),

    field_code: _ => token.immediate(/[ \t]*%[%DFNUcdfikmnuv]/),

    list: $ => seq(
      $.string,
      choice(
        seq(repeat1(seq(token.immediate(';'), $.string)), optional(token.immediate(';'))),
        token.immediate(';'),
      ),
    ),

    group_name: _ => /[\x20-\x5A\x5C\x5E-\x7E]+/,

    identifier: _ => /[A-Za-z0-9-]+/,
  },
});
