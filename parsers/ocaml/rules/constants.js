// Constants: numbers, characters, strings and quoted strings, and the
// "#"-prefixed booleans and unit.

const { NUMBER, SIGN, STRING_SPACE, STRING_ATTRIBUTE_OPENER } = require('./common');

module.exports = {
  _constant: $ => choice(
    $.number,
    $.character,
    $.string,
    $.quoted_string,
    alias($.hash_boolean, $.boolean),
    alias($.hash_unit, $.unit),
  ),

  _signed_constant: $ => choice($._constant, $.signed_number),

  number: $ => NUMBER,

  signed_number: $ => seq(SIGN, NUMBER),

  character: $ => seq(choice("'", "#'"), $.character_content, token.immediate("'")),

  character_content: $ => choice(
    token.immediate(/\r*\n/),
    token.immediate(/[^\\'\n\r\x00]/),
    $.escape_sequence,
    $._null,
  ),

  string: $ => seq('"', optional($.string_content), '"'),

  string_content: $ => repeat1(choice(
    STRING_SPACE,
    STRING_ATTRIBUTE_OPENER,
    token.immediate(/%|@|[^\x00\s"%@\\][^\x00"%@\\]*/),
    $.escape_sequence,
    alias(/\\u\{[0-9A-Fa-f]+\}/, $.escape_sequence),
    alias(/\\\r*\n[\t ]*/, $.escape_sequence),
    $.conversion_specification,
    $.pretty_printing_indication,
    $._null,
  )),

  conversion_specification: $ => token.immediate(seq(
    '%',
    optional(/[ #+\-0]/),
    optional(/\*|[1-9][0-9]*/),
    optional(/\.(\*|[0-9]*)/),
    /[!%,@BCEFGHNSXabcdefghiostux]|[Lln][Xdioux]?/,
  )),

  pretty_printing_indication: $ => token.immediate(/@([ ,.;?\[\]{}]|\\n|<[0-9]+>)/),

  quoted_string: $ => seq('{', $._quoted_string, '}'),

  _quoted_string: $ => seq(
    $._left_quoted_string_delimiter,
    optional($.quoted_string_content),
    $._right_quoted_string_delimiter,
  ),

  quoted_string_content: $ => repeat1(choice(
    token.immediate(/%|@|\||[^\x00\s%@|][^\x00%@|]*/),
    STRING_SPACE,
    STRING_ATTRIBUTE_OPENER,
    $.conversion_specification,
    $.pretty_printing_indication,
    $._null,
  )),

  escape_sequence: $ => choice(
    /\\[\\"'ntbr ]/,
    /\\[0-9][0-9][0-9]/,
    /\\x[0-9A-Fa-f][0-9A-Fa-f]/,
    /\\o[0-3][0-7][0-7]/,
  ),

  hash_boolean: $ => choice('#true', '#false'),

  hash_unit: $ => seq('#(', ')'),

  // The "$1" of ocamlyacc actions.
  ocamlyacc_value: $ => /\$[0-9]+/,
};
