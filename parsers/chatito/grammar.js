// Chatito files: definitions of intents, slots and aliases, each followed
// by a body of sentence lines indented by four spaces, plus imports and
// comment lines.
//
// Layout matters and nothing is skipped: every blank run and line end is a
// token of some rule.

// Names run to "?" or "]", blanks and line feeds included.
const ALIAS_NAME = /[^?\]]+/;
const SLOT_NAME = /[^#?\]]+/;

module.exports = grammar({
  name: 'chatito',

  extras: _ => [],

  supertypes: $ => [
    $.definition,
  ],

  rules: {
    source: $ => repeat(choice(
      $.definition,
      $.import,
      $.comment,
      $._eol,
    )),

    definition: $ => choice(
      $.intent_def,
      $.slot_def,
      $.alias_def,
    ),

    intent_def: $ => seq(
      '%[',
      alias(ALIAS_NAME, $.intent),
      ']',
      header_end($),
      $.intent_body,
    ),

    slot_def: $ => seq(
      '@[',
      alias(SLOT_NAME, $.slot),
      optional($.variation),
      ']',
      header_end($),
      $.slot_body,
    ),

    alias_def: $ => seq(
      '~[',
      alias(ALIAS_NAME, $.alias),
      ']',
      header_end($),
      $.alias_body,
    ),

    import: $ => seq(
      'import',
      $._space,
      alias(/[^\n]+/, $.file),
      optional($._space),
      $._eol,
    ),

    comment: $ => seq(/(#|\/\/)[^\n]*/, $._eol),

    // A comment line after body lines stays in the body.
    intent_body: $ => prec.right(repeat1(choice(
      $.comment,
      seq(
        $._indent,
        optional($.probability),
        repeat1(choice($._space, $.slot_ref, $.alias_ref, $.word)),
        $._eol,
      ),
    ))),

    slot_body: $ => prec.right(repeat1(choice(
      $.comment,
      seq(
        $._indent,
        optional($.probability),
        repeat1(choice($._space, $.alias_ref, $.word)),
        $._eol,
      ),
    ))),

    alias_body: $ => prec.right(repeat1(choice(
      $.comment,
      seq(
        $._indent,
        repeat1(choice($._space, $.slot_ref, $.alias_ref, $.word)),
        $._eol,
      ),
    ))),

    slot_ref: $ => seq(
      '@[',
      alias(SLOT_NAME, $.slot),
      optional($.variation),
      optional('?'),
      ']',
    ),

    alias_ref: $ => seq(
      '~[',
      alias(ALIAS_NAME, $.alias),
      optional('?'),
      ']',
    ),

    // A word takes the whole run of adjacent word characters.
    word: _ => prec.right(repeat1(/[^\t-\r ]/)),

    variation: _ => seq('#', field('id', SLOT_NAME)),

    probability: $ => seq('*[', $.number, optional('%'), ']'),

    number: _ => /(0|[1-9][0-9]*)(\.[0-9]+)?/,

    arguments: $ => seq(
      '(',
      optional($._space),
      $.argument,
      repeat(seq(optional($._space), ',', optional($._space), $.argument)),
      optional($._space),
      ')',
    ),

    argument: $ => seq(
      field('key', $.string),
      optional($._space),
      field('eq', ':'),
      optional($._space),
      field('value', $.string),
    ),

    string: $ => choice(
      quoted('"', /[^\n\r"]/, $.escape),
      quoted('\'', /[^\n\r']/, $.escape),
    ),

    escape: _ => /\\(["'\\bfnrtv]|u[0-9a-fA-F]{4})/,

    _eol: _ => /\r?\n/,

    // A rule of its own around the indentation token.
    _indent: _ => seq('    '),

    _space: _ => / +/,
  },
});

// After the closing "]" of a definition: blanks or arguments, then the line
// end.
function header_end($) {
  return seq(optional($._space), optional($.arguments), $._eol);
}

function quoted(quote, char, escape) {
  return seq(
    field('quote', quote),
    optional(field('content', repeat1(choice(char, escape)))),
    field('quote', quote),
  );
}
