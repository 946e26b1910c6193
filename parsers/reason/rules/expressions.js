// Expressions: literals of records and collections, functions, control
// flow, calls and pipes, and the parameters of functions.

const { PREC, sep1, commaSep1Trailing } = require('./common');

// The rules that ReScript writes the same way, taken from it.
const rescript = require('../../rescript/rules/expressions');

// An element of a record: a field, a spread or a punned field.
const recordItem = $ => choice($._record_element, alias($._record_pun_field, $.record_field));

// An alternative of a switch arm's pattern.
const switchAlternative = $ => choice(
  $._switch_value_pattern,
  $._parenthesized_switch_pattern,
  $._switch_range_pattern,
  $.exception,
);

module.exports = {
  expression_statement: rescript.expression_statement,

  expression: $ => choice(
    $.primary_expression,
    $.block,
    $._jsx_element,
    $.unary_expression,
    $.binary_expression,
    $.coercion_expression,
    $.ternary_expression,
    $.mutation_expression,
    $.await_expression,
    $.assert_expression,
    $.for_expression,
    $.while_expression,
  ),

  primary_expression: $ => choice(
    $.parenthesized_expression,
    $.value_identifier,
    $.value_identifier_path,
    $.number,
    $.string,
    $.template_string,
    $.character,
    $.true,
    $.false,
    $.unit,
    $.function,
    $.record,
    $.object,
    $.tuple,
    $.array,
    $.list,
    $.variant,
    $.polyvar,
    $.if_expression,
    $.switch_expression,
    $.try_expression,
    $.call_expression,
    $.pipe_expression,
    $.subscript_expression,
    $.member_expression,
    $.module_pack_expression,
    $.extension_expression,
  ),

  parenthesized_expression: $ => seq(
    '(',
    repeat($.decorator),
    $.expression,
    optional($.type_annotation),
    ')',
  ),

  value_identifier_path: $ => seq(repeat1(seq($.module_identifier, '.')), $.value_identifier),

  function: $ => prec.right(PREC.extended, seq(
    optional('async'),
    choice($._definition_signature, field('parameter', $.value_identifier)),
    '=>',
    repeat($.decorator),
    field('body', $.expression),
  )),

  record: $ => choice(
    seq('{', choice($._record_single_field, $._record_single_pun_field), '}'),
    seq(
      '{',
      recordItem($),
      ',',
      recordItem($),
      repeat(seq(',', recordItem($))),
      optional(','),
      '}',
    ),
  ),

  _record_element: $ => choice($.record_field, $.spread_element),

  record_field: rescript.record_field,

  _record_pun_field: rescript._record_pun_field,

  _record_single_field: rescript._record_single_field,

  _record_single_pun_field: rescript._record_single_pun_field,

  _record_field_name: rescript._record_field_name,

  object: $ => choice(
    seq('{', choice('.', '..'), optional(commaSep1Trailing($._object_field)), '}'),
    seq('{', commaSep1Trailing($._object_field), '}'),
  ),

  _object_field: $ => alias($._object_value_field, $.field),

  _object_value_field: $ => seq(alias($.string, $.property_identifier), ':', $.expression),

  tuple: rescript.tuple,

  array: $ => seq('[|', optional(commaSep1Trailing($.expression)), '|]'),

  list: $ => seq(
    '[',
    optional(commaSep1Trailing(choice($._list_element, $.spread_element))),
    ']',
  ),

  _list_element: $ => $.expression,

  if_expression: rescript.if_expression,

  else_if_clause: rescript.else_if_clause,

  else_clause: rescript.else_clause,

  switch_expression: $ => seq('switch', $.expression, '{', repeat($.switch_match), '}'),

  switch_match: $ => prec.dynamic(-1, seq(
    '|',
    $._switch_pattern,
    '=>',
    $._one_or_more_statements,
  )),

  _switch_pattern: $ => sep1('|', switchAlternative($)),

  _parenthesized_switch_pattern: $ => seq('(', $._switch_pattern, ')'),

  _switch_value_pattern: $ => seq($._pattern, optional($.switch_pattern_condition)),

  _switch_range_pattern: $ => seq($._literal_pattern, '..', $._literal_pattern),

  exception: $ => seq('exception', $._switch_value_pattern),

  switch_pattern_condition: $ => seq(choice('if', 'when'), $.expression),

  polyvar_type_pattern: $ => seq('`', '...', $._type_identifier),

  try_expression: $ => seq(
    'try',
    choice($.block, $.primary_expression),
    'catch',
    '{',
    repeat($.switch_match),
    '}',
  ),

  // A type annotation after the alias belongs to the alias.
  as_aliasing: rescript.as_aliasing,

  assert_expression: $ => prec(PREC.unary, seq('assert', $.expression)),

  call_expression: $ => prec(PREC.call, seq(
    field('function', $.primary_expression),
    field('arguments', alias($.call_arguments, $.arguments)),
  )),

  pipe_expression: $ => prec.left(PREC.call, seq(
    $.primary_expression,
    choice('->', '|>'),
    choice(
      $.value_identifier,
      $.value_identifier_path,
      $.variant_identifier,
      $.nested_variant_identifier,
      $.polyvar_identifier,
      $.parenthesized_expression,
      $.block,
    ),
  )),

  module_pack_expression: $ => seq(
    'module',
    '(',
    choice($.block, $.module_expression),
    optional(seq(':', $.module_expression)),
    ')',
  ),

  call_arguments: $ => seq(
    '(',
    optional($.uncurry),
    optional(commaSep1Trailing(choice($._call_argument, $.labeled_argument))),
    ')',
  ),

  _call_argument: $ => seq(repeat($.decorator), $.expression, optional($.type_annotation)),

  labeled_argument: $ => choice(
    seq('~', field('label', $.value_identifier), optional('?')),
    seq(
      '~',
      field('label', $.value_identifier),
      '=',
      optional('?'),
      field('value', $.expression),
      optional(field('type', $.type_annotation)),
    ),
  ),

  _definition_signature: rescript._definition_signature,

  _return_type_annotation: $ => seq(':', choice(
    $.unit_type,
    $._non_function_inline_type,
    $.module_pack_type,
    $.tuple_type,
    $.polyvar_type,
    $.object_type,
    $.generic_type,
  )),

  formal_parameters: $ => seq('(', optional(commaSep1Trailing($.parameter)), ')'),

  parameter: $ => seq(
    optional($.uncurry),
    choice($._pattern, $.labeled_parameter, $.type_parameter, $.unit),
  ),

  labeled_parameter: $ => seq(
    '~',
    $.value_identifier,
    optional($.as_aliasing),
    optional($.type_annotation),
    optional(field('default_value', $._labeled_parameter_default_value)),
  ),

  type_parameter: $ => seq('type', repeat1($.type_identifier)),

  _labeled_parameter_default_value: rescript._labeled_parameter_default_value,
};
