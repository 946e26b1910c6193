// Expressions (first half: up to calls, parameters and patterns) and
// patterns.

const { PREC, sep1, commaSep1Trailing } = require('./common');

const statementEnd = $ => choice(';', $._automatic_semicolon);

// The arms of "switch" and "catch".
const matches = $ => repeat(seq($.switch_match, optional(statementEnd($))));

module.exports = {
  expression_statement: $ => $.expression,

  expression: $ => choice(
    $.primary_expression,
    $._jsx_element,
    $.jsx_fragment,
    $.unary_expression,
    $.binary_expression,
    $.coercion_expression,
    $.ternary_expression,
    $.for_expression,
    $.while_expression,
    $.mutation_expression,
    $.await_expression,
    $.block,
    $.assert_expression,
  ),

  primary_expression: $ => choice(
    $.parenthesized_expression,
    $.value_identifier_path,
    $.value_identifier,
    $.number,
    $.string,
    $.template_string,
    $.character,
    $.true,
    $.false,
    $.regex,
    $.unit,
    $.function,
    $.record,
    $.object,
    $.tuple,
    $.array,
    $.list,
    $.dict,
    $.variant,
    $.polyvar,
    $.if_expression,
    $.switch_expression,
    $.try_expression,
    $.call_expression,
    $.pipe_expression,
    $.subscript_expression,
    $.member_expression,
    $.module_pack,
    $.extension_expression,
    $.tagged_template_expression,
    $.lazy_expression,
    // Also an expression of its own; read as a primary expression.
    prec(1, $._jsx_element),
  ),

  parenthesized_expression: $ => seq('(', $.expression, optional($.type_annotation), ')'),

  value_identifier_path: $ => seq($.module_primary_expression, '.', $.value_identifier),

  // The body extends as far to the right as it can.
  function: $ => choice(
    prec.left(PREC.function_bare_parameter, seq(
      optional('async'),
      field('parameter', $.value_identifier),
      '=>',
      field('body', $.expression),
    )),
    prec.left(PREC.function, seq(
      optional('async'),
      $._definition_signature,
      '=>',
      field('body', $.expression),
    )),
  ),

  record: $ => choice(
    seq(
      '{',
      $._record_element,
      ',',
      $._record_element,
      repeat(seq(',', $._record_element)),
      optional(','),
      '}',
    ),
    seq('{', $._record_single_field, '}'),
    seq('{', $._record_single_pun_field, '}'),
  ),

  _record_element: $ => choice(
    $.record_field,
    alias($._record_pun_field, $.record_field),
    $.spread_element,
  ),

  record_field: $ => seq($._record_field_name, ':', optional('?'), $.expression),

  _record_pun_field: $ => seq(optional('?'), $._record_field_name),

  _record_single_field: $ => seq($.record_field, optional(',')),

  _record_single_pun_field: $ => seq('?', $._record_field_name, optional(',')),

  _record_field_name: $ => choice(
    alias($.value_identifier, $.property_identifier),
    alias($.value_identifier_path, $.property_identifier),
  ),

  object: $ => choice(
    seq('{', choice('.', '..'), '}'),
    seq('{', optional(choice('.', '..')), commaSep1Trailing($._object_field), '}'),
  ),

  _object_field: $ => alias($._object_expression_field, $.field),

  _object_expression_field: $ => seq(
    alias($.string, $.property_identifier),
    ':',
    $.expression,
  ),

  tuple: $ => seq(
    '(',
    $.expression,
    ',',
    $.expression,
    repeat(seq(',', $.expression)),
    optional(','),
    ')',
  ),

  array: $ => seq('[', optional(commaSep1Trailing(choice($.expression, $.spread_element))), ']'),

  list: $ => seq(
    $._list_constructor,
    '{',
    optional(commaSep1Trailing($._list_element)),
    '}',
  ),

  _list_element: $ => choice($.expression, $.spread_element),

  dict: $ => seq(
    alias($._dict_constructor, 'dict'),
    '{',
    optional(commaSep1Trailing($.dict_entry)),
    '}',
  ),

  dict_entry: $ => seq($.string, ':', $.expression),

  if_expression: $ => seq(
    'if',
    $.expression,
    $.block,
    repeat($.else_if_clause),
    optional($.else_clause),
  ),

  else_if_clause: $ => seq('else', 'if', $.expression, $.block),

  else_clause: $ => seq('else', $.block),

  switch_expression: $ => seq('switch', $.expression, '{', matches($), '}'),

  switch_match: $ => prec.dynamic(-1, seq(
    '|',
    field('pattern', choice($._pattern, $.variant_spread_pattern)),
    optional($.guard),
    '=>',
    field('body', $.sequence_expression),
  )),

  guard: $ => seq(choice('if', 'when'), $.expression),

  polyvar_type_pattern: $ => seq('#', '...', $._type_identifier),

  variant_type_pattern: $ => seq('...', $._type_identifier),

  variant_spread_pattern: $ => seq($.variant_type_pattern, optional($.as_aliasing)),

  try_expression: $ => seq('try', $.expression, 'catch', '{', matches($), '}'),

  as_aliasing: $ => prec.right(seq('as', $._pattern, optional($.type_annotation))),

  as_aliasing_type: $ => seq($._type, 'as', $.type_identifier),

  _non_function_as_aliasing_type: $ => prec(1, seq(
    $._non_function_inline_type,
    'as',
    $.type_identifier,
  )),

  assert_expression: $ => prec(PREC.unary, seq('assert', $.expression)),

  call_expression: $ => prec(PREC.call, seq(
    field('function', choice($.primary_expression, $.block)),
    field('arguments', $.arguments),
  )),

  pipe_expression: $ => prec.left(PREC.pipe, seq(
    choice($.primary_expression, $.block),
    choice('->', '|>'),
    choice($.primary_expression, $.block),
  )),

  module_pack: $ => seq('module', '(', choice($._module_structure, $.type_identifier_path), ')'),

  arguments: $ => seq(
    '(',
    optional($.uncurry),
    optional(commaSep1Trailing($._call_argument)),
    optional($.partial_application_spread),
    ')',
  ),

  _call_argument: $ => choice(
    seq($.expression, optional($.type_annotation)),
    $.labeled_argument,
  ),

  partial_application_spread: $ => '...',

  labeled_argument: $ => seq(
    '~',
    field('label', $.value_identifier),
    optional(choice(
      '?',
      $.type_annotation,
      seq('=', optional('?'), field('value', $.expression), optional(field('type', $.type_annotation))),
    )),
  ),

  _definition_signature: $ => seq(
    field('parameters', $.formal_parameters),
    optional(field('return_type', alias($._return_type_annotation, $.type_annotation))),
  ),

  _return_type_annotation: $ => seq(':', $._non_function_inline_type),

  formal_parameters: $ => seq(
    '(',
    optional(choice(commaSep1Trailing($.parameter), $.uncurry)),
    ')',
  ),

  parameter: $ => seq(
    optional($.uncurry),
    choice(
      seq($._pattern, optional($.type_annotation)),
      $.labeled_parameter,
      $.unit,
      $.abstract_type,
    ),
  ),

  labeled_parameter: $ => seq(
    '~',
    $.value_identifier,
    optional($.as_aliasing),
    optional(choice(
      seq($.type_annotation, optional(field('default_value', $._labeled_parameter_default_value))),
      seq(field('default_value', $._labeled_parameter_default_value), optional($.type_annotation)),
    )),
  ),

  abstract_type: $ => seq('type', repeat1($.type_identifier)),

  _labeled_parameter_default_value: $ => seq('=', choice('?', $.expression)),

  // Patterns

  // An alias applies to the whole pattern before it.
  _pattern: $ => prec.dynamic(-1, prec.left(seq(
    choice(
      seq(optional('?'), choice($.value_identifier, $.parenthesized_pattern)),
      $._literal_pattern,
      $._destructuring_pattern,
      $.polyvar_type_pattern,
      $.unit,
      $.module_pack,
      $.lazy_pattern,
      $.or_pattern,
      $.range_pattern,
      $.exception_pattern,
      $.extension_expression,
    ),
    optional($.as_aliasing),
  ))),

  parenthesized_pattern: $ => seq('(', $._pattern, optional($.type_annotation), ')'),

  range_pattern: $ => seq($._literal_pattern, '..', $._literal_pattern),

  or_pattern: $ => prec.left(seq($._pattern, '|', $._pattern)),

  exception_pattern: $ => seq('exception', $._pattern),

  _destructuring_pattern: $ => choice(
    $.variant_pattern,
    $.polyvar_pattern,
    $.record_pattern,
    $.tuple_pattern,
    $.array_pattern,
    $.list_pattern,
    $.dict_pattern,
  ),

  _literal_pattern: $ => choice(
    $.string,
    $.template_string,
    $.character,
    $.number,
    $.true,
    $.false,
    $.regex,
  ),

  variant_pattern: $ => seq(
    optional('?'),
    choice($.variant_identifier, $.nested_variant_identifier),
    optional(alias($._variant_pattern_parameters, $.formal_parameters)),
  ),

  _variant_pattern_parameters: $ => seq(
    '(',
    optional(commaSep1Trailing($._variant_pattern_parameter)),
    ')',
  ),

  _variant_pattern_parameter: $ => seq($._pattern, optional($.type_annotation)),

  polyvar_pattern: $ => seq(
    $.polyvar_identifier,
    optional(alias($._variant_pattern_parameters, $.formal_parameters)),
  ),

  record_pattern: $ => seq(
    '{',
    sep1(',', seq(
      optional('?'),
      choice($.value_identifier, $.value_identifier_path),
      optional(seq(':', $._pattern)),
    )),
    optional(','),
    '}',
  ),

  tuple_item_pattern: $ => seq($._pattern, optional($.type_annotation)),

  tuple_pattern: $ => seq(
    '(',
    $.tuple_item_pattern,
    ',',
    $.tuple_item_pattern,
    repeat(seq(',', $.tuple_item_pattern)),
    optional(','),
    ')',
  ),

  array_pattern: $ => seq('[', optional(commaSep1Trailing($._collection_element_pattern)), ']'),

  list_pattern: $ => seq(
    $._list_constructor,
    '{',
    optional(commaSep1Trailing($._collection_element_pattern)),
    '}',
  ),

  dict_pattern: $ => seq(
    alias($._dict_constructor, 'dict'),
    '{',
    optional(commaSep1Trailing($.dict_pattern_entry)),
    '}',
  ),

  dict_pattern_entry: $ => seq($.string, ':', $._pattern),

  _collection_element_pattern: $ => seq(
    choice($._pattern, $.spread_pattern),
    optional($.type_annotation),
    optional($.as_aliasing),
  ),

  spread_pattern: $ => seq('...', choice($.value_identifier, $.list_pattern, $.array_pattern)),

  lazy_pattern: $ => prec.left(seq('lazy', $._pattern)),
};
