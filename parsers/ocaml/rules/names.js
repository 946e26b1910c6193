// Names and paths, the constructors that the rules treat like constructor
// names, and the identifier tokens.

const { PREC } = require('./common');

module.exports = {
  _value_name: $ => choice(alias($._lowercase_identifier, $.value_name), $.parenthesized_operator),

  parenthesized_operator: $ => choice(
    seq(
      '(',
      choice(
        $._infix_operator,
        $.hash_operator,
        $.let_operator,
        $.let_and_operator,
        $.match_operator,
        $.prefix_operator,
      ),
      ')',
    ),
    seq(
      '(',
      $.indexing_operator,
      choice(
        seq('(', optional(seq(';', '..')), ')'),
        seq('[', optional(seq(';', '..')), ']'),
        seq('{', optional(seq(';', '..')), '}'),
      ),
      optional('<-'),
      ')',
    ),
  ),

  value_path: $ => seq(optional(seq($.module_path, '.')), $._value_name),

  module_path: $ => prec(PREC.module_path, seq(
    optional(seq($.module_path, '.')),
    alias($._uppercase_identifier, $.module_name),
  )),

  extended_module_path: $ => choice(
    alias($._uppercase_identifier, $.module_name),
    seq($.extended_module_path, '.', alias($._uppercase_identifier, $.module_name)),
    seq($.extended_module_path, '(', $.extended_module_path, ')'),
  ),

  module_type_path: $ => seq(
    optional(seq($.extended_module_path, '.')),
    choice(
      alias($._lowercase_identifier, $.module_type_name),
      alias($._uppercase_identifier, $.module_type_name),
    ),
  ),

  field_path: $ => seq(
    optional(seq($.module_path, '.')),
    alias($._lowercase_identifier, $.field_name),
  ),

  constructor_path: $ => seq(
    optional(seq($.module_path, '.')),
    choice(
      alias($._uppercase_identifier, $.constructor_name),
      seq('(', alias('::', $.constructor_name), ')'),
    ),
  ),

  type_constructor_path: $ => seq(
    optional(seq($.extended_module_path, '.')),
    $.type_constructor,
  ),

  class_path: $ => seq(
    optional(seq($.module_path, '.')),
    alias($._lowercase_identifier, $.class_name),
  ),

  class_type_path: $ => seq(
    optional(seq($.extended_module_path, '.')),
    alias($._lowercase_identifier, $.class_type_name),
  ),

  kind_path: $ => seq(
    optional(seq($.extended_module_path, '.')),
    alias($._lowercase_identifier, $.kind_name),
  ),

  type_constructor: $ => seq($._lowercase_identifier, optional(token.immediate('#'))),

  _module_name: $ => choice(
    alias($._uppercase_identifier, $.module_name),
    alias('_', $.module_name),
  ),

  _constructor_name: $ => choice(
    alias($._uppercase_identifier, $.constructor_name),
    seq('(', alias('::', $.constructor_name), ')'),
    $._extra_constructor,
  ),

  tag: $ => seq(/`/, choice($._lowercase_identifier, $._uppercase_identifier)),

  _extra_constructor: $ => choice($.boolean, $.unit, $.empty_list),

  boolean: $ => choice('true', 'false'),

  unit: $ => choice(seq('(', ')'), seq('begin', optional($._attribute), 'end')),

  empty_list: $ => seq('[', ']'),

  _lowercase_identifier: $ => /(\\#)?[_\p{Ll}]['\p{XID_Continue}]*/,

  _uppercase_identifier: $ => /\p{Lu}['\p{XID_Continue}]*/,
};
