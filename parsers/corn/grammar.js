// Corn: an optional block of input declarations followed by one object.
// Pairs and array elements stand side by side with no separators.

module.exports = grammar({
  name: 'corn',

  extras: $ => [
    /\s/,
    $.comment,
  ],

  rules: {
    source_file: $ => seq(
      optional($.assign_block),
      $.object,
    ),

    assign_block: $ => seq(
      'let',
      '{',
      repeat($.assignment),
      '}',
      'in',
    ),

    assignment: $ => seq(
      $.input,
      '=',
      $.value,
    ),

    input: _ => token(prec(1, /\$[A-z][0-9A-z]+/)),

    value: $ => choice(
      $.object,
      $.array,
      $.string,
      $.float,
      $.integer,
      $.boolean,
      $.null,
      $.input,
    ),

    object: $ => seq(
      '{',
      repeat($._object_value),
      '}',
    ),

    _object_value: $ => choice(
      $.pair,
      $.spread,
    ),

    array: $ => seq(
      '[',
      repeat($._array_value),
      ']',
    ),

    _array_value: $ => choice(
      $.value,
      $.spread,
    ),

    pair: $ => seq(
      $.path,
      '=',
      $.value,
    ),

    path: $ => seq(
      $.path_seg,
      repeat(seq('.', $.path_seg)),
    ),

    path_seg: $ => choice(
      repeat1(/[^\s.=]/),
      seq('\'', repeat1(/[^\s.=]/), '\''),
    ),

    string: $ => seq(
      '"',
      repeat(choice($.char, $.input)),
      '"',
    ),

    char: _ => token(prec(1, /[^"\n\r]/)),

    float: $ => seq(
      optional('-'),
      /[0-9]+/,
      '.',
      /[0-9]+/,
      optional($._exponent),
    ),

    _exponent: $ => seq(
      'e',
      choice('+', '-'),
      /[0-9]+/,
    ),

    integer: $ => choice(
      $._decimal_integer,
      $._hex_integer,
    ),

    _decimal_integer: $ => seq(
      optional('-'),
      /[0-9]+/,
      repeat(/_?[0-9]+/),
    ),

    _hex_integer: $ => seq(
      '0x',
      /[0-9A-Fa-f]+/,
    ),

    boolean: _ => choice('true', 'false'),

    null: _ => 'null',

    spread: $ => seq(
      '..',
      $.input,
    ),

    comment: _ => /\/\/[^\n]*/,
  },
});
