// RON: a single value, built from literals, enum variants, arrays, maps,
// tuples and structs in their unit, tuple and named forms.

module.exports = grammar({
  name: 'ron',

  extras: $ => [
    /\s/,
    $.line_comment,
    $.block_comment,
  ],

  // The order is fixed by the shared literal scanner.
  externals: $ => [
    $._string_content,
    $.raw_string,
    $.float,
    $.block_comment,
  ],

  rules: {
    source_file: $ => $._value,

    _value: $ => choice(
      $._literal,
      $.enum_variant,
      $.array,
      $.map,
      $.struct,
      $.tuple,
    ),

    enum_variant: $ => $.identifier,

    array: $ => seq(
      '[',
      optional(seq($._value, repeat(seq(',', $._value)))),
      optional(','),
      ']',
    ),

    map: $ => seq(
      '{',
      optional(seq($.map_entry, repeat(seq(',', $.map_entry)))),
      optional(','),
      '}',
    ),

    struct: $ => choice(
      $.unit_struct,
      $._tuple_struct,
      $._named_struct,
    ),

    // "()" is one token where a value starts; after a name the two
    // parentheses are separate and make an empty named struct.
    unit_struct: _ => seq('()'),

    struct_name: $ => $.identifier,

    _tuple_struct: $ => seq(
      $.struct_name,
      $.tuple,
    ),

    _named_struct: $ => seq(
      optional($.struct_name),
      field('body', $._struct_body),
    ),

    _struct_body: $ => seq(
      '(',
      optional(seq($.struct_entry, repeat(seq(',', $.struct_entry)))),
      optional(','),
      ')',
    ),

    tuple: $ => seq(
      '(',
      $._value,
      repeat(seq(',', $._value)),
      optional(','),
      ')',
    ),

    map_entry: $ => seq(
      $._value,
      ':',
      $._value,
    ),

    struct_entry: $ => seq(
      $.identifier,
      ':',
      $._value,
    ),

    _literal: $ => choice(
      $.string,
      $.char,
      $.integer,
      $.float,
      $.negative,
      $.boolean,
    ),

    integer: _ => /[0-9][0-9_]*|0b[01_]+|0o[0-7_]+|0x[0-9A-Fa-f_]+/,

    negative: $ => seq(
      '-',
      choice($.integer, $.float),
    ),

    // The opening quote may carry the byte prefix; the closing one follows
    // the content directly.
    string: $ => seq(
      alias(/b?\x{22}/, '"'),
      repeat(choice($._string_content, $._escape_sequence)),
      token.immediate('"'),
    ),

    char: $ => seq(
      optional('b'),
      '\'',
      optional(choice(/[^'\\]/, $._escape_sequence)),
      '\'',
    ),

    // Any other backslash pair is accepted too, as a hidden token.
    _escape_sequence: $ => choice(
      token.immediate(/\\[^\x{22}'?\\abfnrtvux]/),
      $.escape_sequence,
    ),

    escape_sequence: _ => token.immediate(
      /\\([\x{22}'?\\abfnrtv]|[0-7]{2,3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|u\{[0-9A-Fa-f]+\})/,
    ),

    boolean: _ => choice('true', 'false'),

    identifier: _ => /(r#)?[\p{XID_Start}_]\p{XID_Continue}*/,

    line_comment: _ => /\/\/[^\n]*/,
  },
});
