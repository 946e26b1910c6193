// CPON, the ChainPack Object Notation: one value per document, any value
// optionally preceded by a meta map of attributes.

// Elements of a container, with optional (and repeatable) commas between
// them and after the last one, but never before the first.
function commaSep(element) {
  return optional(seq(
    element,
    repeat(seq(repeat(','), element)),
    repeat(','),
  ));
}

module.exports = grammar({
  name: 'cpon',

  extras: $ => [
    /\s/,
    $.comment,
  ],

  rules: {
    document: $ => $._value,

    _value: $ => seq(
      optional($.meta_map),
      choice(
        $.map,
        $.imap,
        $.array,
        $.string,
        $.number,
        $.float,
        $.datetime,
        $.boolean,
        $.null,
        $.hex_blob,
        $.esc_blob,
      ),
    ),

    meta_map: $ => seq('<', commaSep($.meta_pair), '>'),

    meta_pair: $ => seq(
      field('key', choice($.number, $.float, $.string)),
      ':',
      field('value', $._value),
    ),

    map: $ => seq('{', commaSep($.pair), '}'),

    pair: $ => seq(
      field('key', $.string),
      ':',
      field('value', $._value),
    ),

    imap: $ => seq('i', '{', commaSep($.ipair), '}'),

    ipair: $ => seq(
      field('key', choice($.number, $.float)),
      ':',
      field('value', $._value),
    ),

    array: $ => seq('[', commaSep($._value), ']'),

    string: $ => seq(
      '"',
      repeat(choice($.string_content, $._escape_sequence)),
      '"',
    ),

    // Below the closing quote, so that white space just before it is no
    // content of its own, but above the comment, so that slashes between
    // quotes are text.
    string_content: _ => token.immediate(prec(-1, /[^"\\]+/)),

    // A backslash before a character that starts no known escape.
    _escape_sequence: $ => choice(
      token.immediate(/\\[^"'?\\abfnrtuvx]/),
      $.escape_sequence,
    ),

    escape_sequence: _ => token.immediate(
      /\\(["'?\\abfnrtv]|[0-7]{2,3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|u\{[0-9A-Fa-f]+\})/,
    ),

    number: _ => token(choice(
      /[+-]?[0-9]+/,
      /[0-9]+u/,
      /0[xX][0-9A-Fa-f]+u?/,
    )),

    float: _ => token(choice(
      /[+-]?[0-9]*\.[0-9]+([eE][+-]?[0-9]+)?/,
      /[+-]?[0-9]+[eE][+-]?[0-9]+/,
    )),

    datetime: _ => seq(
      'd',
      '"',
      /[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])T([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9](\.[0-9]{3})?(Z|[+-](0[1-9]|1[0-2])([0-5][0-9])?)?/,
      '"',
    ),

    boolean: _ => choice('true', 'false'),

    null: _ => 'null',

    hex_blob: _ => seq(
      'x',
      '"',
      token.immediate(/([0-9A-Fa-f]{2})*/),
      '"',
    ),

    esc_blob: $ => seq(
      'b',
      '"',
      repeat(choice($.string_content, $._escape_sequence)),
      '"',
    ),

    comment: _ => token(prec(-2, choice(
      /\/\/[^\n]*/,
      /\/\*([^*]|\*+[^*\/])*\*+\//,
    ))),
  },
});
