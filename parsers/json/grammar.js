// JSON, with two relaxations: line and block comments wherever white space
// may stand, and any number of values side by side at the top level.

module.exports = grammar({
  name: 'json',

  extras: $ => [
    /\s/,
    $.comment,
  ],

  supertypes: $ => [
    $._value,
  ],

  rules: {
    document: $ => repeat($._value),

    _value: $ => choice(
      $.object,
      $.array,
      $.number,
      $.string,
      $.true,
      $.false,
      $.null,
    ),

    object: $ => seq(
      '{',
      optional(seq($.pair, repeat(seq(',', $.pair)))),
      '}',
    ),

    pair: $ => seq(
      field('key', $.string),
      ':',
      field('value', $._value),
    ),

    array: $ => seq(
      '[',
      optional(seq($._value, repeat(seq(',', $._value)))),
      ']',
    ),

    string: $ => seq(
      '"',
      optional($._string_content),
      '"',
    ),

    _string_content: $ => repeat1(choice(
      $.string_content,
      $.escape_sequence,
    )),

    // Outranks the comment token, so that `//` and `/*` between quotes are
    // plain text.
    string_content: _ => token.immediate(prec(1, /[^\x{22}\\\n]+/)),

    // Only the two characters: the hex digits of `\u` are ordinary content.
    escape_sequence: _ => token.immediate(/\\[\x{22}\/\\bfnrtu]/),

    number: _ => /-?(0|[1-9][0-9]*)(\.[0-9]*)?([eE][+-]?[0-9]+)?/,

    true: _ => 'true',

    false: _ => 'false',

    null: _ => 'null',

    comment: _ => token(choice(
      /\/\/[^\n]*/,
      /\/\*([^*]|\*+[^*\/])*\*+\//,
    )),
  },
});
