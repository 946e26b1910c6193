// KDL documents, version 2 syntax, also accepting the version 1 keywords
// and r-prefixed raw strings. Nothing is skipped between tokens: white
// space and line breaks are part of the grammar. Block comments, raw strings
// and the end of input come from the external scanner.

// Characters that may appear in a bare identifier.
const ID_EXCLUDED = '\\x00-\\x20"()\\/;=\\[\\\\\\]{}\\x7F\\x85\\xA0\\u1680\\u2000-\\u200A\\u200E\\u200F\\u2028-\\u202F\\u205F\\u2066-\\u2069\\u3000\\uFEFF';
const ID_CHAR = `[^${ID_EXCLUDED}]`;

// Characters that may appear in a quoted string as they are.
const STRING_CHAR = '[^\\x00-\\x08\\x0E-\\x1F"\\\\\\x7F\\u200E\\u200F\\u202A-\\u202E\\u2066-\\u2069\\uFEFF]';

const HEX = '[0-9A-Fa-f]';
// Four hex digits that do not name a surrogate.
const HEX4_NON_SURROGATE = `([0-9A-Ca-cE-Fe-f]${HEX}{3}|[Dd][0-7]${HEX}{2})`;
// One to six hex digits naming a Unicode scalar value, leading zeros allowed.
const SCALAR = `(${HEX}{1,3}|0{0,2}${HEX4_NON_SURROGATE}|0?[1-9A-Fa-f]${HEX}{4}|10${HEX}{4})`;

// The "#" words stand alone: an identifier character after them does not
// turn them into a bare identifier.
const hashWord = word => token(prec(1, word));

module.exports = grammar({
  name: 'kdl',

  extras: $ => [
    $.multi_line_comment,
  ],

  externals: $ => [
    $._eof,
    $.multi_line_comment,
    $._raw_string_start,
    $.string_fragment,
    $._raw_string_end,
  ],

  word: $ => $._normal_bare_identifier,

  conflicts: $ => [
    // A bare identifier or a string followed by white space may still be
    // the key of a property.
    [$.identifier, $.value],
    // "/-" and a space at the top: a version marker or a commented-out node.
    [$.version, $._ws],
  ],

  rules: {
    document: $ => seq(
      optional($._bom),
      optional(field('version', $.version)),
      repeat($._linespace),
      repeat(seq($.node, repeat($._linespace))),
    ),

    version: $ => seq(
      '/-',
      repeat($._unicode_space),
      'kdl-version',
      repeat1($._unicode_space),
      field('version', choice('1', '2')),
      repeat($._unicode_space),
      $._newline,
    ),

    node: $ => seq(
      $._base_node,
      $._node_terminator,
    ),

    // The last node of a children block needs no terminator.
    _final_node: $ => seq(
      alias($._base_node, $.node),
      '}',
    ),

    _base_node: $ => seq(
      optional($.node_comment),
      optional(seq(
        field('type', $.type),
        repeat($._node_space),
      )),
      field('name', $.identifier),
      repeat($.node_field),
      repeat(seq(
        repeat($._node_space),
        field('children', $.node_children_comment),
      )),
      optional(seq(
        repeat($._node_space),
        field('children', $.node_children),
        repeat(seq(
          repeat($._node_space),
          field('children', $.node_children_comment),
        )),
      )),
      repeat($._node_space),
    ),

    node_field: $ => choice(
      seq(repeat1($._node_space), $._node_field),
      seq(repeat($._node_space), $.node_field_comment),
    ),

    node_comment: $ => seq(
      '/-',
      repeat($._linespace),
    ),

    node_field_comment: $ => seq(
      '/-',
      repeat($._linespace),
      $._node_field,
    ),

    _node_field: $ => choice(
      field('argument', $.value),
      field('property', $.prop),
    ),

    node_children_comment: $ => seq(
      '/-',
      repeat($._linespace),
      $.node_children,
    ),

    node_children: $ => seq(
      '{',
      repeat(choice($._linespace, $.node)),
      choice('}', $._final_node),
    ),

    _node_space: $ => choice(
      $._ws,
      $._escline,
    ),

    _node_terminator: $ => choice(
      ';',
      $._newline,
      $.single_line_comment,
      $._eof,
    ),

    identifier: $ => choice(
      $._bare_identifier,
      $.string,
    ),

    _bare_identifier: $ => choice(
      $._normal_bare_identifier,
      $._signed_bare_identifier,
    ),

    // Neither a digit nor a sign may start it; "#" and "." may.
    _normal_bare_identifier: _ => new RegExp(`[^${ID_EXCLUDED}0-9+\\-]${ID_CHAR}*`),

    // A lone sign, or a sign and a non-digit.
    _signed_bare_identifier: _ => new RegExp(`[+\\-]([^${ID_EXCLUDED}0-9]${ID_CHAR}*)?`),

    keyword: $ => choice(
      'null',
      hashWord('#null'),
      $.boolean,
    ),

    prop: $ => seq(
      field('key', $.identifier),
      repeat($._node_space),
      '=',
      repeat($._node_space),
      field('value', $.value),
    ),

    value: $ => seq(
      optional(seq(
        field('type', $.type),
        repeat($._node_space),
      )),
      field('value', choice(
        alias($._bare_identifier, $.string),
        $.keyword,
        $.number,
        $.string,
      )),
    ),

    type: $ => seq(
      '(',
      repeat($._node_space),
      field('name', $.identifier),
      repeat($._node_space),
      ')',
    ),

    string: $ => choice(
      $._raw_string,
      $.multi_line_string,
      $._escaped_string,
    ),

    _raw_string: $ => seq(
      $._raw_string_start,
      optional($.string_fragment),
      $._raw_string_end,
    ),

    multi_line_string: $ => seq(
      $._multiline_open,
      repeat(choice(
        alias($._multiline_string_fragment, $.string_fragment),
        $.escape,
        $.escaped_whitespace,
      )),
      '"""',
    ),

    _multiline_open: _ => /"{3}(\r\n|[\n\x0B\x0C\r\x85\u2028\u2029])/,

    // One or two quotes may stand inside the content, never three.
    _multiline_string_fragment: _ => new RegExp(`("?"?${STRING_CHAR})+`),

    _escaped_string: $ => seq(
      '"',
      repeat(choice(
        alias(new RegExp(`${STRING_CHAR}+`), $.string_fragment),
        $.escape,
        $.escaped_whitespace,
      )),
      '"',
    ),

    escape: _ => token(choice(
      /\\["\/\\bfnrst]/,
      new RegExp(`\\\\u\\{${SCALAR}\\}`),
    )),

    escaped_whitespace: _ => /\\[\t-\r \x85\xA0\u1680\u2000-\u200A\u2028\u2029\u202F\u205F\u3000]+/,

    number: $ => choice(
      $._decimal,
      $._hex,
      $._octal,
      $._binary,
      $.keyword_number,
    ),

    _decimal: $ => seq(
      $._integer,
      optional(seq('.', $.decimal)),
      optional($.exponent),
    ),

    _integer: _ => /[+-]?[0-9][0-9_]*/,

    decimal: _ => /[0-9][0-9_]*/,

    exponent: _ => /[eE][+-]?[0-9][0-9_]*/,

    _hex: _ => /[+-]?0x[0-9A-Fa-f][0-9A-Fa-f_]*/,

    _octal: _ => /[+-]?0o[0-7][0-7_]*/,

    _binary: _ => /[+-]?0b[01][01_]*/,

    keyword_number: _ => choice(
      hashWord('#inf'),
      hashWord('#-inf'),
      hashWord('#nan'),
    ),

    boolean: _ => choice(
      'true',
      'false',
      hashWord('#true'),
      hashWord('#false'),
    ),

    // A line continuation.
    _escline: $ => seq(
      '\\',
      repeat($._ws),
      choice($._newline, $.single_line_comment, $._eof),
    ),

    _linespace: $ => choice(
      $._newline,
      $._ws,
      $._escline,
      $.single_line_comment,
    ),

    _newline: _ => choice(
      /\r\n/,
      /\r/,
      /\n/,
      /\x85/,
      /\x0B/,
      /\x0C/,
      /\u2028/,
      /\u2029/,
    ),

    _ws: $ => choice(
      $._unicode_space,
      $.multi_line_comment,
    ),

    _bom: _ => /\uFEFF/,

    _unicode_space: _ => /[\t \xA0\u1680\u2000-\u200A\u202F\u205F\u3000]/,

    // Includes the line break that ends it. The text is read one character
    // at a time.
    single_line_comment: $ => seq(
      '//',
      repeat(/[^\n\x0B\x0C\r\x85\u2028\u2029]/),
      choice($._newline, $._eof),
    ),
  },
});
