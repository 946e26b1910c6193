// Module types and module expressions.

const { PREC, sep1 } = require('./common');

module.exports = {
  _module_typed: $ => seq(':', field('module_type', $._module_type)),

  _module_type: $ => choice(
    $.extension,
    $.functor_type,
    $.module_type_constraint,
    $.module_type_of,
    $.module_type_path,
    $.parenthesized_module_type,
    $.quoted_extension,
    $.signature,
  ),

  signature: $ => seq('sig', optional($._signature), 'end'),

  // "with" binds tighter than the arrow of a functor type (the module type
  // before it carries the higher level), and constraints joined by "and"
  // continue the list (the rest of the rule groups to the right at level 0,
  // so every further "and" is shifted).
  module_type_constraint: $ => prec.right(seq(
    prec.right(PREC.module_with, seq(field('module_type', $._module_type), 'with')),
    choice(
      sep1('and', choice(
        $.constrain_type,
        $.constrain_module,
        $.constrain_module_type,
        $.constrain_kind,
      )),
      $.extended_module_path,
    ),
  )),

  constrain_type: $ => seq(
    'type',
    optional($._type_params),
    $.type_constructor_path,
    choice('=', ':='),
    optional('private'),
    field('equation', $._type),
    repeat($.type_constraint),
  ),

  constrain_module: $ => seq(
    'module',
    $.module_path,
    choice('=', ':='),
    field('constraint', $.extended_module_path),
  ),

  // The constraint ends before an arrow: "with" binds tighter than "->".
  constrain_module_type: $ => prec.left(PREC.module_with, seq(
    'module',
    'type',
    $.module_type_path,
    choice('=', ':='),
    field('constraint', $._module_type),
  )),

  constrain_kind: $ => seq(
    'kind_',
    $.kind_path,
    choice('=', ':='),
    field('constraint', $._kind),
  ),

  module_type_of: $ => seq('module', 'type', 'of', field('module', $._module_expression)),

  functor_type: $ => prec.dynamic(1, prec.right(PREC.module_arrow, seq(
    choice(
      seq(optional('functor'), repeat1($.module_parameter)),
      seq(field('domain', $._module_type), optional($._at_mode)),
    ),
    '->',
    field('codomain', $._module_type),
    optional($._at_mode),
  ))),

  parenthesized_module_type: $ => seq('(', $._module_type, ')'),

  _simple_module_expression: $ => choice(
    $.extension,
    $.packed_module,
    $.parenthesized_module_expression,
    $.quoted_extension,
    $.typed_module_expression,
  ),

  _module_expression: $ => choice(
    $._simple_module_expression,
    $.functor,
    $.module_application,
    $.module_path,
    $.structure,
  ),

  structure: $ => seq('struct', optional($._structure), 'end'),

  functor: $ => prec.right(PREC.module_arrow, seq(
    'functor',
    repeat1($.module_parameter),
    '->',
    field('body', $._module_expression),
  )),

  module_application: $ => prec.left(PREC.module_app, seq(
    field('functor', $._module_expression),
    choice(seq('(', ')'), field('argument', $._simple_module_expression)),
  )),

  typed_module_expression: $ => seq(
    '(',
    field('module', $._module_expression),
    choice(seq($._module_typed, optional($._at_mode)), $._at_mode),
    ')',
  ),

  packed_module: $ => seq(
    '(',
    'val',
    field('value', $._expression),
    optional($._module_typed),
    optional(seq(':>', field('coercion', $._module_type))),
    ')',
  ),

  parenthesized_module_expression: $ => seq('(', $._module_expression, ')'),
};
