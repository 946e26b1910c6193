// Protocol Buffers text format. The parts of numbers, type names and
// escapes are tokens of their own, so white space may stand between them.

module.exports = grammar({
  name: 'textproto',

  extras: $ => [
    /[\t\n\r ]/,
    $.comment,
  ],

  rules: {
    message: $ => repeat1($.field),

    field: $ => choice(
      $.message_field,
      $.scalar_field,
    ),

    message_field: $ => seq(
      $.field_name,
      optional(':'),
      choice($.message_value, $.message_list),
      optional(choice(';', ',')),
    ),

    scalar_field: $ => seq(
      $.field_name,
      ':',
      choice($.scalar_value, $.scalar_list),
      optional(choice(';', ',')),
    ),

    open_squiggly: _ => /\{/,
    close_squiggly: _ => /\}/,
    open_square: _ => /\[/,
    close_square: _ => /\]/,
    open_arrow: _ => /</,
    close_arrow: _ => />/,

    message_value: $ => choice(
      seq($.open_squiggly, optional($.message), $.close_squiggly),
      seq($.open_arrow, optional($.message), $.close_arrow),
    ),

    message_list: $ => seq(
      $.open_square,
      optional(seq($.message_value, repeat(seq(',', $.message_value)))),
      $.close_square,
    ),

    field_name: $ => choice(
      $.identifier,
      $.extension_name,
      $.any_name,
    ),

    extension_name: $ => seq($.open_square, $.type_name, $.close_square),

    any_name: $ => seq($.open_square, $.domain, '/', $.type_name, $.close_square),

    type_name: $ => seq($.identifier, repeat(choice('.', $.identifier))),

    domain: $ => seq($.identifier, repeat(choice('.', $.identifier))),

    identifier: _ => /[A-Za-z_][A-Za-z0-9_]*/,

    signed_identifier: $ => seq('-', $.identifier),

    scalar_value: $ => choice(
      $.identifier,
      $.signed_identifier,
      $.number,
      // Adjacent strings are one value.
      seq($.string, repeat($.string)),
    ),

    scalar_list: $ => seq(
      $.open_square,
      $.scalar_value,
      repeat(seq(',', $.scalar_value)),
      $.close_square,
    ),

    string: $ => choice(
      $.single_string,
      $.double_string,
    ),

    single_string: $ => seq(
      '\'',
      repeat(choice($.single_string_contents, $.string_escape)),
      '\'',
    ),

    double_string: $ => seq(
      '"',
      repeat(choice($.double_string_contents, $.string_escape)),
      '"',
    ),

    // The contents outrank the `#` of a comment and the one-digit tokens of
    // an escape: `"#"` is a string, and `\101` is one octal digit and text.
    // They may follow a skipped line feed, so a string can span lines.
    single_string_contents: _ => token(prec(1, /[^'\\\n]+/)),

    double_string_contents: _ => token(prec(1, /[^"\\\n]+/)),

    string_escape: $ => choice(
      '\\a',
      '\\b',
      '\\f',
      '\\n',
      '\\r',
      '\\t',
      '\\v',
      '\\?',
      '\\"',
      '\\\'',
      seq('\\', $.oct, optional($.oct), optional($.oct)),
      seq('\\x', $.hex, optional($.hex)),
      seq('\\u', $.hex, $.hex, $.hex, $.hex),
      seq('\\U000', $.hex, $.hex, $.hex, $.hex, $.hex),
      seq('\\U010', $.hex, $.hex, $.hex, $.hex),
    ),

    oct: _ => /[0-7]/,

    hex: _ => /[0-9A-Fa-f]/,

    number: $ => seq(
      optional('-'),
      choice($.dec_int, $.float, $.hex_int, $.oct_int),
    ),

    dec_int: _ => choice('0', /[1-9][0-9]*/),

    oct_int: _ => /0[0-7]+/,

    hex_int: _ => /0[xX][0-9A-Fa-f]+/,

    float_lit: $ => choice(
      seq($.dec_int, '.', optional(/[0-9]+/), optional($.exp)),
      seq('.', /[0-9]+/, optional($.exp)),
      seq($.dec_int, $.exp),
    ),

    exp: _ => seq(/[eE][+-]?/, /[0-9]+/),

    float: $ => choice(
      $.float_lit,
      seq(choice($.dec_int, $.float_lit), /[fF]/),
    ),

    comment: _ => seq('#', /[^\n]*/),
  },
});
