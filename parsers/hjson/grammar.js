// Hjson: JSON for humans. Members are separated by commas or line breaks,
// strings may use either quote or span lines between triple quotes, numbers
// come in four bases, and comments use #, // or /* */.

const SEPARATOR = /\n+,?|,/;

module.exports = grammar({
  name: 'hjson',

  extras: $ => [
    /\s/,
    $.comment,
  ],

  supertypes: $ => [
    $._value,
  ],

  rules: {
    document: $ => optional($._value),

    _value: $ => choice(
      $.object,
      $.array,
      $.string,
      $.number,
      $.true,
      $.false,
      $.null,
    ),

    object: $ => seq(
      '{',
      optional(seq($.pair, repeat(seq(SEPARATOR, optional($.pair))))),
      '}',
    ),

    pair: $ => seq(
      field('key', choice($.string, $.number)),
      ':',
      field('value', $._value),
    ),

    array: $ => seq(
      '[',
      optional(seq($._value, repeat(seq(SEPARATOR, optional($._value))))),
      ']',
    ),

    // Just the two characters; the digits after `\u` are ordinary content.
    escape_sequence: _ => token.immediate(/\\[\x{22}\/\\bnrtu]/),

    number: _ => /[+-]?(0|[1-9][0-9]*)(\.[0-9]*)?([eE][+-]?[0-9]+)?|\.[0-9]+([eE][+-]?[0-9]+)?|0[xX][0-9A-Fa-f]+|0[bB][01]+|0[oO][0-7]+/,

    true: _ => 'true',

    false: _ => 'false',

    null: _ => 'null',

    comment: _ => token(choice(
      /#[^\n]*/,
      /\/\/[^\n]*/,
      /\/\*([^*]|\*+[^*\/])*\*+\//,
    )),

    string: $ => choice(
      $.quoted_string,
      $.multiline_string,
    ),

    quoted_string: $ => choice(
      seq('"', optional($._quoted_string_content), '"'),
      seq('\'', optional($._quoted_string_content), '\''),
    ),

    // The content outranks the comment token: `#` or `//` between quotes is text.
    _quoted_string_content: $ => repeat1(choice(
      token.immediate(prec(1, /[^\n\x{22}'\\]+/)),
      $.escape_sequence,
    )),

    multiline_string: $ => seq(
      '\'\'\'',
      repeat(token(prec(1, /[^\n\x{22}'\\]+/))),
      '\'\'\'',
    ),
  },
});
