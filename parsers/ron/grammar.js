// RON: a single value, built from literals, enum variants, arrays, maps,
// tuples and structs in their unit, tuple and named forms.

// Identifiers follow the Unicode 14.0 tables: these are the XID_Start and
// XID_Continue characters that later versions added, taken out of the
// property classes again.
const XID_START_AFTER_14 = [
  '\\x{1C89}-\\x{1C8A}\\x{A7CB}-\\x{A7CD}\\x{A7DA}-\\x{A7DC}',
  '\\x{105C0}-\\x{105F3}\\x{10D4A}-\\x{10D65}\\x{10D6F}-\\x{10D85}',
  '\\x{10EC2}-\\x{10EC4}\\x{1123F}-\\x{11240}\\x{11380}-\\x{11389}',
  '\\x{1138B}\\x{1138E}\\x{11390}-\\x{113B5}\\x{113B7}\\x{113D1}',
  '\\x{113D3}\\x{11BC0}-\\x{11BE0}\\x{11F02}\\x{11F04}-\\x{11F10}',
  '\\x{11F12}-\\x{11F33}\\x{1342F}\\x{13441}-\\x{13446}',
  '\\x{13460}-\\x{143FA}\\x{16100}-\\x{1611D}\\x{16D40}-\\x{16D6C}',
  '\\x{18CFF}\\x{1B132}\\x{1B155}\\x{1DF25}-\\x{1DF2A}',
  '\\x{1E030}-\\x{1E06D}\\x{1E4D0}-\\x{1E4EB}\\x{1E5D0}-\\x{1E5ED}',
  '\\x{1E5F0}\\x{2B739}\\x{2EBF0}-\\x{2EE5D}\\x{31350}-\\x{323AF}',
].join('');
const XID_CONTINUE_AFTER_14 = [
  '\\x{897}\\x{CF3}\\x{ECE}\\x{1C89}-\\x{1C8A}\\x{200C}-\\x{200D}',
  '\\x{30FB}\\x{A7CB}-\\x{A7CD}\\x{A7DA}-\\x{A7DC}\\x{FF65}',
  '\\x{105C0}-\\x{105F3}\\x{10D40}-\\x{10D65}\\x{10D69}-\\x{10D6D}',
  '\\x{10D6F}-\\x{10D85}\\x{10EC2}-\\x{10EC4}\\x{10EFC}-\\x{10EFF}',
  '\\x{1123F}-\\x{11241}\\x{11380}-\\x{11389}\\x{1138B}\\x{1138E}',
  '\\x{11390}-\\x{113B5}\\x{113B7}-\\x{113C0}\\x{113C2}\\x{113C5}',
  '\\x{113C7}-\\x{113CA}\\x{113CC}-\\x{113D3}\\x{113E1}-\\x{113E2}',
  '\\x{116D0}-\\x{116E3}\\x{11BC0}-\\x{11BE0}\\x{11BF0}-\\x{11BF9}',
  '\\x{11F00}-\\x{11F10}\\x{11F12}-\\x{11F3A}\\x{11F3E}-\\x{11F42}',
  '\\x{11F50}-\\x{11F5A}\\x{1342F}\\x{13440}-\\x{13455}',
  '\\x{13460}-\\x{143FA}\\x{16100}-\\x{16139}\\x{16D40}-\\x{16D6C}',
  '\\x{16D70}-\\x{16D79}\\x{18CFF}\\x{1B132}\\x{1B155}',
  '\\x{1CCF0}-\\x{1CCF9}\\x{1DF25}-\\x{1DF2A}\\x{1E030}-\\x{1E06D}',
  '\\x{1E08F}\\x{1E4D0}-\\x{1E4F9}\\x{1E5D0}-\\x{1E5FA}\\x{2B739}',
  '\\x{2EBF0}-\\x{2EE5D}\\x{31350}-\\x{323AF}',
].join('');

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

    identifier: _ => new RustRegex(
      `(r#)?[\\p{XID_Start}_--[${XID_START_AFTER_14}]][\\p{XID_Continue}--[${XID_CONTINUE_AFTER_14}]]*`,
    ),

    line_comment: _ => /\/\/[^\n]*/,
  },
});
