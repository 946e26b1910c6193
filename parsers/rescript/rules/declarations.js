// Statements, modules, external and exception declarations, types and let
// bindings.

const { sep1, commaSep1Trailing } = require('./common');

const statementEnd = $ => choice(';', $._automatic_semicolon);

module.exports = {
  source_file: $ => repeat($._statement),

  _statement: $ => seq($.statement, statementEnd($)),

  line_comment: $ => /\/\/[^\n]*/,

  _one_or_more_statements: $ => seq(
    repeat($._statement),
    $.statement,
    optional(statementEnd($)),
  ),

  sequence_expression: $ => seq(repeat($._statement), $.statement),

  statement: $ => choice(
    $.open_statement,
    $.include_statement,
    $.declaration,
    $.expression_statement,
  ),

  block: $ => seq('{', optional($._one_or_more_statements), '}'),

  open_statement: $ => seq('open', optional('!'), $.module_expression),

  include_statement: $ => seq(
    'include',
    choice(
      seq('(', $._module_structure, ')'),
      $.block,
      $.functor,
      $.extension_expression,
      $.module_expression,
    ),
  ),

  declaration: $ => choice(
    $.module_declaration,
    $.external_declaration,
    $.exception_declaration,
    $.type_declaration,
    $.let_declaration,
  ),

  module_binding: $ => seq(
    field('name', choice($.module_identifier, $.type_identifier)),
    optional(seq(':', field('signature', choice($.block, $.functor, $.module_expression)))),
    optional(seq(
      '=',
      optional('await'),
      field('definition', choice($.block, $.functor, $.extension_expression, $.module_expression)),
    )),
  ),

  module_declaration: $ => seq(
    'module',
    optional('rec'),
    optional('type'),
    sep1('and', $.module_binding),
  ),

  _module_structure: $ => seq(
    choice($.block, $.functor, $.extension_expression, $.module_expression),
    optional($.module_type_annotation),
  ),

  // "unpack(" always unpacks a module.
  module_unpack: $ => prec(1, seq(
    'unpack',
    '(',
    choice(
      seq(
        choice(
          $.value_identifier,
          $.value_identifier_path,
          $.member_expression,
          $.call_expression,
          $.module_pack,
        ),
        optional($.module_type_annotation),
      ),
      $.extension_expression,
    ),
    ')',
  )),

  functor: $ => seq(
    field('parameters', choice(
      $.functor_parameters,
      alias($.module_primary_expression, $.functor_parameter),
    )),
    optional(field('return_module_type', $.module_type_annotation)),
    '=>',
    field('body', choice($.block, $.functor, $.extension_expression, $.module_expression)),
  ),

  functor_parameters: $ => seq('(', optional(commaSep1Trailing($.functor_parameter)), ')'),

  functor_parameter: $ => choice(
    seq($.module_identifier, optional($.module_type_annotation)),
    seq('_', $.module_type_annotation),
    $.unit,
  ),

  module_type_annotation: $ => seq(':', choice($.block, $.functor, $.module_expression)),

  external_declaration: $ => seq(
    'external',
    $.value_identifier,
    $.type_annotation,
    '=',
    $.string,
  ),

  exception_declaration: $ => seq(
    'exception',
    $.variant_identifier,
    optional($.variant_parameters),
    optional($.type_annotation),
    optional(seq('=', choice($.variant_identifier, $.nested_variant_identifier))),
  ),

  // Types

  type_declaration: $ => seq(
    optional('export'),
    'type',
    optional('rec'),
    sep1('and', $.type_binding),
  ),

  // A type after the first "=" may be the manifest of a re-exported type
  // (type t = M.t = A | B) or the body itself; both readings are kept.
  type_binding: $ => seq(
    field('name', choice($.type_identifier, $.type_identifier_path)),
    optional($.type_parameters),
    optional(choice(
      seq('=', optional('private'), $.extensible_type),
      // A type after "=" with no second "=" may be read as the manifest
      // alone or as the body: the body wins, whichever reading the parser
      // happens to complete first.
      prec.dynamic(-1, seq('=', $._non_function_inline_type)),
      seq(
        optional(seq('=', $._non_function_inline_type)),
        seq(choice('=', '+='), optional('private'), field('body', $._type)),
      ),
    )),
    repeat($.type_constraint),
  ),

  extensible_type: $ => '..',

  type_parameters: $ => seq(
    '<',
    optional(choice('+', '-')),
    $.type_identifier,
    repeat(seq(',', optional(choice('+', '-')), $.type_identifier)),
    optional(','),
    '>',
  ),

  type_annotation: $ => seq(':', $._inline_type),

  _type: $ => choice($._inline_type, $.variant_type, $.record_type, $.as_aliasing_type),

  _inline_type: $ => choice($._non_function_inline_type, $.function_type),

  _non_function_inline_type: $ => choice(
    $._type_identifier,
    $.generic_type,
    $.tuple_type,
    $.polyvar_type,
    $.object_type,
    $.record_type,
    $.unit,
    $.unit_type,
    $.module_pack,
    $.extension_expression,
    $.polymorphic_type,
    alias($._non_function_as_aliasing_type, $.as_aliasing_type),
  ),

  polymorphic_type: $ => seq(
    choice(repeat1($.type_identifier), $.abstract_type),
    '.',
    $._inline_type,
  ),

  type_constraint: $ => seq('constraint', $._type, '=', $._type),

  tuple_type: $ => prec.dynamic(-1, seq('(', commaSep1Trailing($._type), ')')),

  // Inside a polymorphic variant type a bar ends the variant type.
  variant_type: $ => prec.left(seq(
    optional('|'),
    sep1('|', choice($.variant_declaration, $.variant_type_spread)),
  )),

  // A ":" after a variant name in a coercion ends the coercion (inside a
  // ternary) rather than beginning an annotation.
  variant_declaration: $ => prec.left(seq(
    $.variant_identifier,
    optional($.variant_parameters),
    optional(choice(
      $.type_annotation,
      seq('=', choice($.variant_identifier, $.nested_variant_identifier)),
    )),
  )),

  variant_type_spread: $ => seq('...', $._type_identifier),

  variant_parameters: $ => seq('(', commaSep1Trailing($._type), ')'),

  polyvar_type: $ => seq(
    choice('[', '[>', '[<'),
    optional('|'),
    sep1('|', $.polyvar_declaration),
    ']',
  ),

  polyvar_declaration: $ => choice(
    seq($.polyvar_identifier, optional($.polyvar_parameters), repeat(seq('&', $._type))),
    $._inline_type,
  ),

  polyvar_parameters: $ => seq('(', commaSep1Trailing($._type), ')'),

  record_type: $ => seq('{', optional(commaSep1Trailing($._record_type_member)), '}'),

  // Where a record type and a record or block expression may both follow
  // (the source type of a coercion in a ternary branch), the expression is
  // read.
  record_type_field: $ => prec(-1, seq(
    optional('mutable'),
    alias($.value_identifier, $.property_identifier),
    optional('?'),
    $.type_annotation,
  )),

  type_spread: $ => seq('...', choice($.type_identifier, $.type_identifier_path, $.generic_type)),

  _record_type_member: $ => choice($.record_type_field, $.type_spread),

  object_type: $ => choice(
    seq('{', choice('.', '..'), '}'),
    seq('{', optional(choice('.', '..')), commaSep1Trailing($._object_type_member), '}'),
  ),

  _object_type_member: $ => choice($.field, $.type_spread),

  field: $ => seq(alias($.string, $.property_identifier), ':', $._type),

  generic_type: $ => prec(1, seq($._type_identifier, $.type_arguments)),

  type_arguments: $ => seq('<', commaSep1Trailing($._type), '>'),

  function_type: $ => prec.right(seq($.function_type_parameters, '=>', $._type)),

  function_type_parameters: $ => choice(
    $._function_type_parameter_list,
    $._non_function_inline_type,
  ),

  _function_type_parameter_list: $ => seq(
    '(',
    optional(commaSep1Trailing(alias($._function_type_parameter, $.parameter))),
    ')',
  ),

  _function_type_parameter: $ => choice(
    seq(optional($.uncurry), choice($._type, $.labeled_parameter)),
    seq($.uncurry, $.uncurry, $._type),
  ),

  // Bindings

  let_declaration: $ => seq(
    choice('let', 'export'),
    optional('rec'),
    sep1('and', $.let_binding),
  ),

  let_binding: $ => seq(
    field('pattern', $._pattern),
    choice(
      $.type_annotation,
      seq(optional($.type_annotation), '=', field('body', $.expression)),
    ),
  ),
};
