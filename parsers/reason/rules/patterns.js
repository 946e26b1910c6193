// Patterns.

const { sep1, commaSep1Trailing } = require('./common');

// The rules that ReScript writes the same way, taken from it.
const rescript = require('../../rescript/rules/expressions');

// A destructuring or named pattern, one alternative of an or-pattern.
const patternItem = $ => choice(
  $.value_identifier,
  $.unit,
  $._literal_pattern,
  $._parenthesized_pattern,
  $._destructuring_pattern,
);

// A field of a record pattern.
const recordPatternEntry = $ => seq(
  choice($.value_identifier, $.value_identifier_path),
  optional(seq(':', sep1('|', $._pattern))),
);

module.exports = {
  _pattern: $ => prec.dynamic(-1, seq(
    sep1('|', patternItem($)),
    optional($.type_annotation),
    optional($.as_aliasing),
  )),

  _parenthesized_pattern: $ => seq('(', $._pattern, ')'),

  _destructuring_pattern: $ => choice(
    $.variant_pattern,
    $.polyvar_pattern,
    $.polyvar_type_pattern,
    $.record_pattern,
    $.tuple_pattern,
    $.array_pattern,
    $.list_pattern,
  ),

  _literal_pattern: $ => choice(
    $.number,
    $.true,
    $.false,
    $.string,
    $.template_string,
    $.character,
  ),

  variant_pattern: $ => seq(
    choice($.variant_identifier, $.nested_variant_identifier),
    optional(alias($._variant_pattern_arguments, $.formal_parameters)),
  ),

  _variant_pattern_arguments: $ => seq(
    '(',
    commaSep1Trailing($._variant_pattern_parameter),
    ')',
  ),

  _variant_pattern_parameter: $ => seq(sep1('|', $._pattern), optional($.type_annotation)),

  polyvar_pattern: $ => seq(
    $.polyvar_identifier,
    optional(alias($._variant_pattern_arguments, $.formal_parameters)),
  ),

  record_pattern: $ => seq('{', commaSep1Trailing(recordPatternEntry($)), '}'),

  tuple_pattern: $ => seq(
    '(',
    alias($._pattern, $.tuple_item_pattern),
    ',',
    alias($._pattern, $.tuple_item_pattern),
    repeat(seq(',', alias($._pattern, $.tuple_item_pattern))),
    optional(','),
    ')',
  ),

  array_pattern: $ => seq('[|', optional(commaSep1Trailing($._collection_element_pattern)), '|]'),

  list_pattern: $ => seq('[', optional(commaSep1Trailing($._collection_element_pattern)), ']'),

  _collection_element_pattern: $ => seq(
    choice($._pattern, $.spread_pattern),
    optional($.as_aliasing),
  ),

  spread_pattern: rescript.spread_pattern,

  module_unpack_pattern: $ => seq('module', '(', $.module_identifier, ')'),
};
