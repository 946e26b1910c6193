// JSON5: one value per document; member names may be bare identifiers,
// strings take either quote, numbers take the extended forms, trailing
// commas are allowed and comments may stand between any two tokens.

module.exports = grammar({
  name: 'json5',

  extras: $ => [
    /\s/,
    $.comment,
  ],

  rules: {
    file: $ => $._value,

    comment: _ => token(choice(
      /\/\/[^\n]*/,
      /\/\*([^*]|\*+[^*\/])*\*+\//,
    )),

    object: $ => seq(
      '{',
      optional(seq(
        $.member,
        repeat(seq(',', $.member)),
        optional(','),
      )),
      '}',
    ),

    member: $ => seq(
      field('name', choice($.identifier, $.string)),
      ':',
      field('value', $._value),
    ),

    identifier: _ => /[$_\p{L}][$_0-9\p{L}]*/,

    array: $ => seq(
      '[',
      optional(seq(
        $._value,
        repeat(seq(',', $._value)),
        optional(','),
      )),
      ']',
    ),

    _value: $ => choice(
      $.object,
      $.array,
      $.string,
      $.number,
      $.null,
      $.true,
      $.false,
    ),

    string: _ => token(choice(
      /\x{22}([^\x{22}\\]|\\([\x{22}'\/\\bfnrtv\n]|\r\n|u[0-9A-Fa-f]{4}|x[0-9A-Fa-f]{2}))*\x{22}/,
      /'([^'\\]|\\([\x{22}'\/\\bfnrtv\n]|\r\n|u[0-9A-Fa-f]{4}|x[0-9A-Fa-f]{2}))*'/,
    )),

    number: _ => /[+-]?(((0|[1-9][0-9]*)(\.[0-9]*)?|\.[0-9]*)([eE][+-]?[0-9]+)?|0[xX][0-9A-Fa-f]+|Infinity|NaN)/,

    null: _ => 'null',

    true: _ => 'true',

    false: _ => 'false',
  },
});
