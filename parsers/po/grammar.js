// gettext PO translation catalogues: a flat list of messages and comment
// lines. A message holds its optional context, its source string, an
// optional plural source, its translation (one string list or indexed
// plural entries) and an optional plural translation.

module.exports = grammar({
  name: 'po',

  extras: _ => [/[\t-\r ]/],

  rules: {
    source_file: $ => repeat(choice($.message, $.comment)),

    message: $ => seq(
      optional($.msgctxt),
      $.msgid,
      optional($.msgid_plural),
      optional($.msgstr),
      optional($.msgstr_plural),
    ),

    msgctxt: $ => seq('msgctxt', $.string),

    msgid: $ => seq('msgid', optional(index($)), repeat1($.string)),

    msgid_plural: $ => seq('msgid_plural', optional(index($)), repeat1($.string)),

    msgstr: $ => choice(
      seq('msgstr', repeat1($.string)),
      repeat1(seq('msgstr', index($), repeat1($.string))),
    ),

    msgstr_plural: $ => seq('msgstr_plural', optional(index($)), $.string),

    comment: $ => choice(
      seq('#', $.text),
      $.translator_comment,
      $.extracted_comment,
      $.reference,
      $.flag,
      $.previous_untranslated_string,
    ),

    translator_comment: $ => seq('#.', optional($.text)),

    extracted_comment: $ => seq(
      '#|',
      optional(choice('msgid', 'msgid_plural')),
      $.string,
    ),

    reference: $ => seq('#:', optional($.text)),

    flag: $ => seq('#,', optional($.text)),

    previous_untranslated_string: $ => seq(
      choice('#~', '#~|'),
      optional(choice(
        'msgctxt',
        'msgid',
        'msgid_plural',
        seq('msgstr', optional(index($))),
      )),
      $.string,
    ),

    number: _ => /[0-9]+(,+[0-9]+)*(\.[0-9]*)?/,

    // Nothing is skipped inside a string: its blanks and line feeds are
    // content.
    string: $ => seq(
      '"',
      repeat(choice($.string_fragment, $._escape_sequence)),
      '"',
    ),

    string_fragment: _ => /[^"\\]+/,

    _escape_sequence: $ => choice(
      token.immediate(/\\[^xu"'?\\abfnrtv]/),
      $.escape_sequence,
    ),

    escape_sequence: _ => token.immediate(seq('\\', choice(
      /["'?\\abfnrtv]/,
      /[0-7]{2,3}/,
      /x[0-9a-fA-F]{2}/,
      /u[0-9a-fA-F]{4}/,
      /u\{[0-9a-fA-F]+\}/,
    ))),

    // The rest of a comment line, with its leading blanks; it may be empty.
    text: _ => /[^\n]*/,
  },
});

function index($) {
  return seq('[', $.number, ']');
}
