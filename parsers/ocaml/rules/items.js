// The top of a file, structure and signature items, and the definitions
// they hold: values, types, exceptions, modules, kinds, classes.

const { LABEL_COLON, sep1 } = require('./common');

// A parameter's "= default" part.
const defaultValue = $ => seq('=', field('default', $._sequence_expression));

module.exports = {
  compilation_unit: $ => seq(optional($.shebang), optional($._structure)),

  shebang: $ => /#![^\x00\n]*/,

  _structure: $ => choice(
    seq(
      repeat(';;'),
      choice($._structure_item, $.expression_item, $.toplevel_directive),
      repeat(choice(
        seq(repeat(';;'), $._structure_item),
        seq(repeat(';;'), $.toplevel_directive),
        seq(repeat1(';;'), $.expression_item),
      )),
      repeat(';;'),
    ),
    repeat1(';;'),
  ),

  expression_item: $ => seq($._sequence_expression, repeat($.item_attribute)),

  _signature: $ => choice(
    seq($._at_at_modality, repeat(seq(repeat(';;'), $._signature_item)), repeat(';;')),
    seq(repeat1(seq(repeat(';;'), $._signature_item)), repeat(';;')),
    repeat1(';;'),
  ),

  toplevel_directive: $ => seq(
    $.directive,
    optional(choice($.boolean, $.module_path, $.number, $.quoted_string, $.string, $.value_path)),
  ),

  directive: $ => seq(/#/, choice($._lowercase_identifier, $._uppercase_identifier)),

  _local_structure_item: $ => choice(
    $.class_definition,
    $.class_type_definition,
    $.exception_definition,
    $.external,
    $.floating_attribute,
    $.item_extension,
    $.module_definition,
    $.module_type_definition,
    $.open_module,
    $.quoted_item_extension,
    $.type_definition,
  ),

  _structure_item: $ => choice(
    $._local_structure_item,
    $.include_module,
    $.kind_definition,
    $.value_definition,
    $.value_specification,
  ),

  _signature_item: $ => choice(
    $.class_definition,
    $.class_type_definition,
    $.exception_definition,
    $.external,
    $.floating_attribute,
    $.include_module_type,
    $.item_extension,
    $.kind_definition,
    $.module_definition,
    $.module_type_definition,
    $.open_module_signature,
    $.quoted_item_extension,
    $.type_definition,
    $.value_specification,
  ),

  // Values

  value_definition: $ => seq(
    choice(
      seq('let', optional($._attribute), optional('mutable'), optional('rec')),
      $.let_operator,
    ),
    $.let_binding,
    repeat(seq(choice('and', $.let_and_operator), $.let_binding)),
  ),

  let_binding: $ => seq(
    choice(
      field('pattern', $._binding_pattern_no_exn),
      seq('(', $._value_name, $._at_mode, ')'),
    ),
    optional(seq(
      repeat(choice($.parameter, alias($._parenthesized_abstract_type, $.abstract_type))),
      optional($._polymorphic_typed),
      optional($._coerced),
      optional($._at_mode),
      '=',
      field('body', $._sequence_expression),
    )),
    repeat($.item_attribute),
  ),

  parameter: $ => choice(
    field('pattern', $._simple_pattern),
    seq(choice('~', '?'), field('pattern', $._simple_value_pattern)),
    seq(
      choice('~', '?'),
      '(',
      repeat('local_'),
      field('pattern', $._simple_value_pattern),
      optional($._polymorphic_typed),
      optional($._at_mode),
      optional(defaultValue($)),
      ')',
    ),
    seq(
      choice('~', '?'),
      alias($._lowercase_identifier, $.label_name),
      LABEL_COLON,
      field('pattern', $._simple_pattern),
    ),
    seq(
      choice('~', '?'),
      alias($._lowercase_identifier, $.label_name),
      LABEL_COLON,
      '(',
      choice(
        seq(
          repeat1('local_'),
          field('pattern', $._pattern),
          optional($._polymorphic_typed),
          optional($._at_mode),
          optional(defaultValue($)),
        ),
        seq(
          field('pattern', $._pattern),
          choice(
            defaultValue($),
            seq($._at_mode, optional(defaultValue($))),
            seq($._strictly_polymorphic_typed, optional($._at_mode), optional(defaultValue($))),
            seq($._typed, choice(defaultValue($), seq($._at_mode, optional(defaultValue($))))),
          ),
        ),
      ),
      ')',
    ),
    seq(
      '(',
      choice(
        seq(
          repeat1('local_'),
          field('pattern', $._pattern),
          optional($._polymorphic_typed),
          optional($._at_mode),
          optional(defaultValue($)),
        ),
        seq(
          field('pattern', $._pattern),
          choice(
            $._at_mode,
            seq($._strictly_polymorphic_typed, optional($._at_mode)),
            seq($._typed, $._at_mode),
          ),
        ),
      ),
      ')',
    ),
  ),

  external: $ => seq(
    'external',
    optional($._attribute),
    $._value_name,
    $._polymorphic_typed,
    optional($._at_at_modality),
    '=',
    repeat1(choice($.string, $.quoted_string)),
    repeat($.item_attribute),
  ),

  // Types

  type_definition: $ => seq(
    'type',
    optional($._attribute),
    optional('nonrec'),
    sep1('and', $.type_binding),
  ),

  type_binding: $ => choice(
    seq(
      optional($._type_params),
      field('name', $.type_constructor),
      optional($._kind_annotation),
      optional(choice(
        seq(
          choice('=', ':='),
          optional(seq(field('synonym', $._type), '=')),
          optional('private'),
          choice(
            field('body', '..'),
            field('body', $.record_declaration),
            field('body', $.variant_declaration),
          ),
        ),
        seq(choice('=', ':='), optional('private'), field('body', $._type)),
        seq('=', field('body', $.external_declaration)),
      )),
      repeat($.type_constraint),
      repeat($.item_attribute),
    ),
    seq(
      optional($._type_params),
      field('name', $.type_constructor_path),
      '+=',
      optional('private'),
      field('body', $.variant_declaration),
      repeat($.item_attribute),
    ),
  ),

  _type_params: $ => choice(
    $._type_param,
    seq(
      '(',
      sep1(',', seq($._type_param, optional($._kind_annotation))),
      ')',
    ),
  ),

  _type_param: $ => seq(
    repeat(choice('+', '-', '!')),
    choice($.type_variable, alias('_', $.type_variable)),
  ),

  variant_declaration: $ => choice(
    seq(optional('|'), sep1('|', $.constructor_declaration)),
    '|',
  ),

  constructor_declaration: $ => seq(
    $._constructor_name,
    optional(choice(
      seq('of', $._constructor_argument),
      seq(
        ':',
        optional(seq(repeat1($._maybe_kind_annotated_type_variable), '.')),
        optional(seq($._constructor_argument, '->')),
        $._simple_type,
      ),
      seq('=', choice($.constructor_path, $._extra_constructor)),
    )),
  ),

  _constructor_argument: $ => choice(
    sep1('*', seq(optional('global_'), $._simple_type, optional($._at_at_modality))),
    $.record_declaration,
  ),

  record_declaration: $ => seq(
    choice('{', '#{'),
    sep1(';', $.field_declaration),
    optional(';'),
    '}',
  ),

  field_declaration: $ => seq(
    optional(choice('mutable', 'global_')),
    alias($._lowercase_identifier, $.field_name),
    $._polymorphic_typed,
    optional($._at_at_modality),
  ),

  external_declaration: $ => seq('external', choice($.string, $.quoted_string)),

  type_constraint: $ => seq(
    'constraint',
    field('type', $._type),
    '=',
    field('constraint', $._type),
  ),

  exception_definition: $ => seq(
    'exception',
    optional($._attribute),
    $.constructor_declaration,
    repeat($.item_attribute),
  ),

  // Modules

  module_definition: $ => seq(
    'module',
    optional($._attribute),
    optional('rec'),
    sep1('and', $.module_binding),
  ),

  module_binding: $ => seq(
    choice(
      $._module_name,
      seq('(', $._module_name, choice($._at_mode, $._at_at_modality), ')'),
    ),
    repeat($.module_parameter),
    choice(
      seq(':=', field('body', $.extended_module_path)),
      seq(
        optional($._module_typed),
        optional($._at_mode),
        '=',
        field('body', $._module_expression),
      ),
      seq($._module_typed, optional($._at_mode)),
    ),
    optional($._at_at_modality),
    repeat($.item_attribute),
  ),

  module_parameter: $ => choice(
    seq('(', ')'),
    seq('(', $._module_name, $._module_typed, optional($._at_mode), ')'),
  ),

  module_type_definition: $ => seq(
    'module',
    'type',
    optional($._attribute),
    choice(
      alias($._lowercase_identifier, $.module_type_name),
      alias($._uppercase_identifier, $.module_type_name),
    ),
    optional(seq(choice('=', ':='), field('body', $._module_type))),
    repeat($.item_attribute),
  ),

  kind_definition: $ => seq(
    'kind_',
    optional($._attribute),
    alias($._lowercase_identifier, $.kind_name),
    optional(seq('=', field('body', $._kind))),
    repeat($.item_attribute),
  ),

  open_module: $ => seq(
    'open',
    optional('!'),
    optional($._attribute),
    field('module', $._module_expression),
    repeat($.item_attribute),
  ),

  open_module_signature: $ => seq(
    'open',
    optional('!'),
    optional($._attribute),
    field('module', $.extended_module_path),
    repeat($.item_attribute),
  ),

  include_module: $ => seq(
    $._include_or_include_functor,
    optional($._attribute),
    field('module', $._module_expression),
    optional($._at_at_modality),
    repeat($.item_attribute),
  ),

  include_module_type: $ => seq(
    $._include_or_include_functor,
    optional($._attribute),
    field('module_type', $._module_type),
    repeat($.item_attribute),
    optional($._at_at_modality),
  ),

  _include_or_include_functor: $ => seq('include', optional('functor')),

  // Classes

  class_definition: $ => seq(
    'class',
    optional($._attribute),
    sep1('and', $.class_binding),
  ),

  class_binding: $ => seq(
    optional('virtual'),
    optional(seq('[', sep1(',', $._type_param), ']')),
    alias($._lowercase_identifier, $.class_name),
    repeat(choice($.parameter, alias($._parenthesized_abstract_type, $.abstract_type))),
    optional($._class_typed),
    optional(seq('=', field('body', $._class_expression))),
    repeat($.item_attribute),
  ),

  class_type_definition: $ => seq(
    'class',
    'type',
    optional($._attribute),
    sep1('and', $.class_type_binding),
  ),

  class_type_binding: $ => seq(
    optional('virtual'),
    optional(seq('[', sep1(',', $._type_param), ']')),
    alias($._lowercase_identifier, $.class_type_name),
    '=',
    field('body', $._simple_class_type),
    repeat($.item_attribute),
  ),

  value_specification: $ => seq(
    'val',
    optional($._attribute),
    $._value_name,
    $._polymorphic_typed,
    optional($._at_at_modality),
    repeat($.item_attribute),
  ),
};
