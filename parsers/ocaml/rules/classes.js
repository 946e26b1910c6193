// Class types, class expressions and class fields.

const { PREC, sep1 } = require('./common');

module.exports = {
  _class_typed: $ => seq(':', field('class_type', $._class_type)),

  _simple_class_type: $ => choice(
    $.class_body_type,
    $.class_type_path,
    $.extension,
    $.instantiated_class_type,
    $.let_open_class_type,
    $.quoted_extension,
  ),

  _class_type: $ => choice($._simple_class_type, $.class_function_type),

  instantiated_class_type: $ => seq('[', sep1(',', $._type), ']', $.class_type_path),

  class_body_type: $ => seq(
    'object',
    optional(seq('(', field('self_type', $._type), ')')),
    repeat(choice($._class_field_specification, $.floating_attribute)),
    'end',
  ),

  _class_field_specification: $ => choice(
    $.inheritance_specification,
    $.instance_variable_specification,
    $.method_specification,
    $.type_parameter_constraint,
    $.item_extension,
    $.quoted_item_extension,
  ),

  inheritance_specification: $ => seq(
    'inherit',
    field('class_type', $._simple_class_type),
    repeat($.item_attribute),
  ),

  instance_variable_specification: $ => seq(
    'val',
    repeat(choice('mutable', 'virtual')),
    $._instance_variable_name,
    $._typed,
    repeat($.item_attribute),
  ),

  method_specification: $ => seq(
    'method',
    repeat(choice('private', 'virtual')),
    alias($._lowercase_identifier, $.method_name),
    $._polymorphic_typed,
    repeat($.item_attribute),
  ),

  type_parameter_constraint: $ => seq(
    'constraint',
    field('type', $._type),
    '=',
    field('constraint', $._type),
    repeat($.item_attribute),
  ),

  let_open_class_type: $ => prec.right(PREC.class_arrow, seq(
    'let',
    $.open_module,
    'in',
    field('body', $._simple_class_type),
  )),

  class_function_type: $ => prec.right(PREC.class_arrow, seq(
    field('domain', $._argument_type),
    '->',
    field('codomain', $._class_type),
  )),

  _simple_class_expression: $ => choice(
    $.class_path,
    $.extension,
    $.instantiated_class,
    $.object_expression,
    $.parenthesized_class_expression,
    $.quoted_extension,
    $.typed_class_expression,
  ),

  _class_expression: $ => choice(
    $._simple_class_expression,
    $.class_application,
    $.class_function,
    $.let_class_expression,
    $.let_open_class_expression,
  ),

  instantiated_class: $ => seq('[', sep1(',', $._type), ']', $.class_path),

  typed_class_expression: $ => seq(
    '(',
    field('class', $._class_expression),
    $._class_typed,
    ')',
  ),

  class_function: $ => prec.right(PREC.class_arrow, seq(
    'fun',
    repeat1(choice($.parameter, alias($._parenthesized_abstract_type, $.abstract_type))),
    '->',
    field('body', $._class_expression),
  )),

  class_application: $ => prec.right(PREC.class_app, seq(
    field('class', $._simple_class_expression),
    repeat1(choice(field('argument', $._simple_expression), field('argument', $.labeled_argument))),
  )),

  let_class_expression: $ => prec.right(PREC.class_arrow, seq(
    $.value_definition,
    'in',
    field('body', $._class_expression),
  )),

  let_open_class_expression: $ => prec.right(PREC.class_arrow, seq(
    'let',
    $.open_module,
    'in',
    field('body', $._class_expression),
  )),

  parenthesized_class_expression: $ => seq('(', $._class_expression, ')'),

  _class_field: $ => choice(
    $.inheritance_definition,
    $.instance_variable_definition,
    $.method_definition,
    $.class_initializer,
    $.type_parameter_constraint,
    $.item_extension,
    $.quoted_item_extension,
  ),

  inheritance_definition: $ => seq(
    'inherit',
    optional('!'),
    field('class', $._class_expression),
    optional(seq(
      'as',
      choice(field('alias', $._simple_value_pattern), field('alias', $.parenthesized_operator)),
    )),
    repeat($.item_attribute),
  ),

  instance_variable_definition: $ => seq(
    'val',
    optional('!'),
    repeat(choice('mutable', 'virtual')),
    $._instance_variable_name,
    optional($._type_constrained),
    optional(seq('=', field('body', $._sequence_expression))),
    repeat($.item_attribute),
  ),

  method_definition: $ => seq(
    'method',
    optional('!'),
    repeat(choice('private', 'virtual')),
    alias($._lowercase_identifier, $.method_name),
    repeat(choice($.parameter, alias($._parenthesized_abstract_type, $.abstract_type))),
    optional($._polymorphic_typed),
    optional($._coerced),
    optional(seq('=', field('body', $._sequence_expression))),
    repeat($.item_attribute),
  ),

  class_initializer: $ => seq(
    'initializer',
    field('initializer', $._sequence_expression),
    repeat($.item_attribute),
  ),
};
