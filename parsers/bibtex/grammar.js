// BibTeX: entries, @string and @preamble commands and @comment markers, with
// the free text between them kept as junk.

// Characters that may start a name, and those that may continue one.
const NAME_START = '!$&*+\\-./:;<>-z|~';
const NAME_CHAR = NAME_START + '0-9';

module.exports = grammar({
  name: 'bibtex',

  extras: $ => [/[\t-\r ]/],

  rules: {
    document: $ => repeat(choice($.junk, $._command_or_entry)),

    junk: $ => /[^@\t-\r \x00][^@\x00]*/,

    comment: $ => /@comment/i,

    _command_or_entry: $ => choice($.comment, $.string, $.preamble, $.entry),

    string_type: $ => /@string/i,

    string: $ => seq(
      field('ty', $.string_type),
      choice(
        seq('{', field('name', $.identifier), '=', field('value', $.value), '}'),
        seq('(', field('name', $.identifier), '=', field('value', $.value), ')'),
      ),
    ),

    preamble_type: $ => /@preamble/i,

    preamble: $ => seq(
      field('ty', $.preamble_type),
      choice(
        seq('{', field('value', $.value), '}'),
        seq('(', field('value', $.value), ')'),
      ),
    ),

    entry_type: $ => new RegExp('@[' + NAME_START + '][' + NAME_CHAR + ']*'),

    entry: $ => seq(
      field('ty', $.entry_type),
      choice(
        seq(
          '{',
          field('key', $.key_brace),
          repeat(seq(',', field('field', $.field))),
          optional(','),
          '}',
        ),
        seq(
          '(',
          field('key', $.key_paren),
          repeat(seq(',', field('field', $.field))),
          optional(','),
          ')',
        ),
      ),
    ),

    key_brace: $ => token.immediate(/[^\t-\r ,}\x00]*/),

    key_paren: $ => token.immediate(/[^\t-\r ,\x00]*/),

    field: $ => seq(field('name', $.identifier), '=', field('value', $.value)),

    identifier: $ => new RegExp('[' + NAME_START + '][' + NAME_CHAR + ']*'),

    value: $ => seq($.token, repeat(seq('#', $.token))),

    token: $ => choice(
      $.identifier,
      $.number,
      seq('{', repeat($._brace_balanced), '}'),
      seq('"', repeat($._quote_balanced), '"'),
    ),

    number: $ => /[0-9]+/,

    brace_word: $ => /[^\t-\r \\{}\x00]+/,

    _brace_balanced: $ => choice(
      prec.right(repeat1(choice($.brace_word, $.command))),
      seq('{', repeat($._brace_balanced), '}'),
    ),

    quote_word: $ => /[^\t-\r "\\{}\x00]+/,

    _quote_balanced: $ => choice(
      prec.right(repeat1(choice($.quote_word, $.command))),
      seq('{', repeat($._brace_balanced), '}'),
    ),

    command_name: $ => /\\([@A-Za-z]+\*?|[^\n\r\x00])?/,

    command: $ => prec.right(seq(
      field('name', $.command_name),
      optional(seq('{', repeat($._quote_balanced), '}')),
    )),
  },
});
