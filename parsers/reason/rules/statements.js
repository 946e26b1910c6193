// Statements and their delimiters, modules, external and exception
// declarations, type declarations and types, let bindings.

const { sep1, commaSep1Trailing } = require('./common');

// The rules that ReScript writes the same way, taken from it.
const rescript = require('../../rescript/rules/declarations');

module.exports = {
  source_file: $ => seq(repeat($._statement_delimeter), repeat($._statement)),

  _statement: $ => seq($.statement, repeat1($._statement_delimeter)),

  _statement_delimeter: $ => choice(';', $._newline, alias($._comment_delimiter, $.comment)),

  _one_or_more_statements: $ => seq(
    repeat($._statement),
    $.statement,
    optional($._statement_delimeter),
  ),

  statement: $ => choice(
    $.decorated,
    $.decorator_statement,
    $.open_statement,
    $.include_statement,
    $.declaration,
    $.expression_statement,
  ),

  decorated: $ => seq(repeat1($.decorator), $.declaration),

  decorator_statement: $ => seq('@@', $.decorator_identifier, optional($.decorator_arguments)),

  block: rescript.block,

  open_statement: rescript.open_statement,

  include_statement: $ => choice(
    seq('include', $.module_expression),
    seq('include', '(', $.module_expression, ')'),
  ),

  declaration: $ => choice(
    $.module_declaration,
    $.external_declaration,
    $.exception_declaration,
    $.type_declaration,
    $.let_binding,
  ),

  module_declaration: $ => seq(
    'module',
    optional('rec'),
    optional('type'),
    field('name', choice($.module_identifier, $._type_identifier)),
    optional(seq(':', field('signature', choice($.block, $.module_expression, $.functor)))),
    optional(seq('=', field('definition', $._module_definition))),
  ),

  _module_definition: $ => choice(
    $.module_expression,
    $.block,
    $.functor,
    $.extension_expression,
  ),

  module_unpack: $ => seq('unpack', $.call_arguments),

  functor: $ => seq(
    field('parameters', $.functor_parameters),
    optional(field('return_module_type', $.module_type_annotation)),
    '=>',
    field('body', $._module_definition),
  ),

  functor_parameters: rescript.functor_parameters,

  functor_parameter: $ => seq($.module_identifier, $.module_type_annotation),

  module_type_annotation: $ => seq(':', choice($.block, $.module_expression)),

  external_declaration: rescript.external_declaration,

  exception_declaration: $ => seq(
    'exception',
    $.variant_identifier,
    optional($.variant_parameters),
    optional(seq('=', choice($.variant_identifier, $.nested_variant_identifier))),
  ),

  type_declaration: $ => seq(optional('export'), 'type', optional('rec'), $._type_declaration),

  _type_declaration: $ => seq(
    $.type_identifier,
    optional($.type_parameters),
    optional(seq(
      choice('=', '+='),
      optional('private'),
      $._type,
      repeat(alias($._type_declaration_and, $.type_declaration)),
    )),
  ),

  _type_declaration_and: $ => seq(
    repeat($._newline),
    repeat($.decorator),
    'and',
    $._type_declaration,
  ),

  type_parameters: $ => seq(
    '(',
    optional(choice('+', '-')),
    $.type_identifier,
    repeat(seq(',', optional(choice('+', '-')), $.type_identifier)),
    optional(','),
    ')',
  ),

  type_annotation: $ => seq(
    ':',
    repeat($.decorator),
    choice($._inline_type, $.function_type),
  ),

  _type: $ => choice($._inline_type, $.variant_type, $.record_type, $.function_type),

  _inline_type: $ => choice(
    $.unit_type,
    $._non_function_inline_type,
    $.module_pack_type,
    $.tuple_type,
    $.polyvar_type,
    $.object_type,
    $.generic_type,
  ),

  _non_function_inline_type: $ => $._type_identifier,

  module_pack_type: $ => seq(
    'module',
    '(',
    choice($.module_identifier, $._type_identifier),
    optional(seq(
      'with',
      sep1('and', seq('type', $._type_identifier, '=', $._type_identifier)),
    )),
    ')',
  ),

  tuple_type: rescript.tuple_type,

  // A "|" after a constructor inside a pattern's annotation separates
  // patterns, so the type ends there.
  variant_type: $ => prec.left(seq(optional('|'), sep1('|', $.variant_declaration))),

  variant_declaration: $ => seq(
    repeat($.decorator),
    $.variant_identifier,
    optional($.variant_parameters),
    optional($.type_annotation),
  ),

  variant_parameters: rescript.variant_parameters,

  // An `as` after the closing bracket inside a pattern's annotation aliases
  // the pattern.
  polyvar_type: $ => prec.left(seq(
    choice('[', '[>', '[<'),
    optional('|'),
    sep1('|', $.polyvar_declaration),
    ']',
    optional(seq('as', $.type_identifier)),
  )),

  polyvar_declaration: $ => choice(
    seq(optional($.decorator), $.polyvar_identifier, optional($.polyvar_parameters)),
    $._type_identifier,
  ),

  polyvar_parameters: rescript.polyvar_parameters,

  record_type: $ => seq('{', commaSep1Trailing($.record_type_field), '}'),

  record_type_field: $ => seq(
    repeat($.decorator),
    optional('mutable'),
    alias($.value_identifier, $.property_identifier),
    optional('?'),
    $.type_annotation,
  ),

  object_type: $ => choice(
    seq('{', choice('.', '..'), optional(commaSep1Trailing($._object_type_field)), '}'),
    seq('{', commaSep1Trailing($._object_type_field), '}'),
  ),

  _object_type_field: $ => $.field,

  field: $ => choice(
    seq('...', choice($.type_identifier, $.type_identifier_path)),
    seq(repeat($.decorator), alias($.string, $.property_identifier), ':', $._type),
  ),

  generic_type: $ => seq($._type_identifier, $.type_arguments),

  type_arguments: $ => seq('(', commaSep1Trailing($._type), ')'),

  function_type: $ => seq($.function_type_parameters, '=>', $._type),

  function_type_parameters: $ => choice(
    $._function_type_parameter_list,
    $.unit_type,
    $._non_function_inline_type,
    $.module_pack_type,
    $.tuple_type,
    $.polyvar_type,
    $.object_type,
    $.generic_type,
  ),

  _function_type_parameter_list: rescript._function_type_parameter_list,

  _function_type_parameter: $ => seq(
    optional($.uncurry),
    repeat($.decorator),
    choice($.labeled_parameter, seq(optional($.uncurry), $._type)),
  ),

  let_custom: $ => seq('let.', $.value_identifier),

  let_binding: $ => seq(
    choice('let', 'export', $.let_custom),
    optional('rec'),
    $._let_binding,
  ),

  _let_binding: $ => seq(
    $._binding_pattern,
    optional($.type_annotation),
    optional(seq(
      '=',
      repeat($.decorator),
      $.expression,
      repeat(alias($._let_binding_and, $.let_binding)),
    )),
  ),

  _let_binding_and: $ => seq(
    repeat($._newline),
    repeat($.decorator),
    'and',
    $._let_binding,
  ),

  _binding_pattern: $ => choice(
    $.value_identifier,
    $.unit,
    $.tuple_pattern,
    $.record_pattern,
    $.array_pattern,
    $.list_pattern,
    $.module_unpack_pattern,
  ),
};
