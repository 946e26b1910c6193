// Type annotations and type expressions.

const { PREC, sep1 } = require('./common');

// The parameters of a constructed or class type written in parentheses.
const typeArguments = $ => seq(
  '(',
  sep1(',', choice(
    $._type,
    alias($._anonymous_kind_annotated_type_variable, $.kind_annotated_type_variable),
  )),
  ')',
);

module.exports = {
  _typed: $ => seq(':', field('type', $._type)),

  _simple_typed: $ => seq(':', field('type', $._simple_type)),

  _strictly_polymorphic_typed: $ => seq(
    ':',
    field('type', alias($._polymorphic_type, $.polymorphic_type)),
  ),

  _polymorphic_typed: $ => choice($._strictly_polymorphic_typed, $._typed),

  _coerced: $ => seq(':>', field('coercion', $._type)),

  _type_constrained: $ => choice(seq($._typed, optional($._coerced)), $._coerced),

  _polymorphic_type: $ => prec(PREC.type_polymorphic, choice(
    seq(repeat1($._maybe_kind_annotated_type_variable), '.', field('type', $._type)),
    seq(alias($._abstract_type, $.abstract_type), '.', field('type', $._type)),
  )),

  _parenthesized_polymorphic_type: $ => seq('(', $._polymorphic_type, ')'),

  _abstract_type: $ => choice(
    seq('type', repeat1($._new_type)),
    seq('type', $._new_type, $._kind_annotation),
  ),

  _new_type: $ => choice(
    $.type_constructor,
    seq('(', $.type_constructor, $._kind_annotation, ')'),
  ),

  _parenthesized_abstract_type: $ => seq('(', $._abstract_type, ')'),

  _delimited_type: $ => choice(
    $.kind_annotated_type_variable,
    $.package_type,
    $.parenthesized_type,
    $.polymorphic_variant_type,
    $.tuple_type,
  ),

  _simple_type: $ => choice(
    $._delimited_type,
    $.any_type,
    $.constructed_type,
    $.extension,
    $.hash_type,
    $.local_open_type,
    $.object_type,
    $.quoted_extension,
    $.type_constructor_path,
    $.type_variable,
  ),

  _type: $ => choice(
    $._simple_type,
    $.function_type,
    alias($._proper_tuple_type, $.tuple_type),
    alias($._labeled_tuple_type, $.tuple_type),
    $.aliased_type,
  ),

  function_type: $ => prec.dynamic(1, prec.right(PREC.type_arrow, seq(
    choice(field('domain', $._argument_type), field('domain', $.local_type)),
    optional($._at_mode),
    '->',
    choice(field('codomain', $._type), field('codomain', $.local_type)),
    optional($._at_mode),
  ))),

  _argument_type: $ => choice(
    $._simple_type,
    alias($._proper_tuple_type, $.tuple_type),
    $.labeled_argument_type,
    alias($._parenthesized_polymorphic_type, $.polymorphic_type),
  ),

  local_type: $ => seq(
    repeat1('local_'),
    choice(
      $._simple_type,
      alias($._proper_tuple_type, $.tuple_type),
      alias($._labeled_tuple_type, $.tuple_type),
      alias($._parenthesized_polymorphic_type, $.polymorphic_type),
    ),
  ),

  labeled_argument_type: $ => seq(
    optional('?'),
    alias($._lowercase_identifier, $.label_name),
    ':',
    choice(field('type', $._argument_type), field('type', $.local_type)),
  ),

  _proper_tuple_type: $ => prec.dynamic(1, seq($._simple_type, '*', $._tuple_type_rhs)),

  _labeled_tuple_type: $ => seq($.labeled_tuple_element_type, '*', $._tuple_type_rhs),

  labeled_tuple_element_type: $ => seq(
    alias($._lowercase_identifier, $.label_name),
    ':',
    field('type', $._simple_type),
  ),

  _tuple_type_rhs: $ => prec.right(PREC.type_tuple, seq(
    choice($._simple_type, $.labeled_tuple_element_type),
    optional(seq('*', $._tuple_type_rhs)),
  )),

  tuple_type: $ => seq('#(', choice($._proper_tuple_type, $._labeled_tuple_type), ')'),

  constructed_type: $ => prec.left(PREC.type_app, choice(
    seq($._simple_type, $.type_constructor_path),
    seq(typeArguments($), $.type_constructor_path),
  )),

  aliased_type: $ => prec.left(PREC.type_as, seq(
    field('type', $._type),
    'as',
    field('alias', $._maybe_kind_annotated_type_variable),
  )),

  local_open_type: $ => seq($.extended_module_path, '.', field('type', $._delimited_type)),

  polymorphic_variant_type: $ => choice(
    seq('[', $.tag_specification, ']'),
    seq('[', optional($._tag_spec), '|', sep1('|', $._tag_spec), ']'),
    seq('[>', optional('|'), optional(sep1('|', $._tag_spec)), ']'),
    seq('[<', optional('|'), sep1('|', $._tag_spec), optional(seq('>', repeat1($.tag))), ']'),
  ),

  _tag_spec: $ => choice($._type, $.tag_specification),

  tag_specification: $ => seq(
    $.tag,
    optional(seq('of', optional('&'), sep1('&', $._type))),
  ),

  package_type: $ => seq(
    '(',
    'module',
    optional($._attribute),
    optional(seq(field('module', alias($._uppercase_identifier, $.module_name)), ':')),
    field('module_type', $._module_type),
    ')',
  ),

  object_type: $ => choice(
    seq('<', optional('..'), '>'),
    seq(
      '<',
      sep1(';', choice($._simple_type, $.method_type)),
      optional(seq(';', optional('..'))),
      '>',
    ),
  ),

  method_type: $ => seq(alias($._lowercase_identifier, $.method_name), $._polymorphic_typed),

  hash_type: $ => prec.left(PREC.type_app, choice(
    seq(optional($._simple_type), '#', $.class_type_path),
    seq(typeArguments($), '#', $.class_type_path),
  )),

  any_type: $ => '_',

  parenthesized_type: $ => seq('(', $._type, ')'),

  type_variable: $ => seq(/'/, choice($._lowercase_identifier, $._uppercase_identifier)),

  _anonymous_kind_annotated_type_variable: $ => choice(
    seq($.type_variable, $._kind_annotation),
    seq(alias('_', $.type_variable), $._kind_annotation),
    seq('type', $._kind_annotation),
  ),

  kind_annotated_type_variable: $ => seq('(', $._anonymous_kind_annotated_type_variable, ')'),

  _maybe_kind_annotated_type_variable: $ => choice(
    $.type_variable,
    alias('_', $.type_variable),
    $.kind_annotated_type_variable,
  ),
};
