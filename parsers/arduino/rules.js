// The rules of the Arduino grammar's C++ layer that other grammars of the
// C family repeat to the letter: block items, attributes, type specifiers,
// qualified names and a few declarations and expressions. The grammars take
// them from here in their own rule order.

const cpp = require('../cpp/rules');

const rules = {
  _block_item: $ => choice(
    $.function_definition,
    $.linkage_specification,
    $.declaration,
    $.statement,
    $.attributed_statement,
    $.type_definition,
    $._empty_declaration,
    $.preproc_if,
    $.preproc_ifdef,
    $.preproc_include,
    $.preproc_def,
    $.preproc_function_def,
    $.preproc_call,
    $.namespace_definition,
    $.concept_definition,
    $.namespace_alias_definition,
    $.using_declaration,
    $.alias_declaration,
    $.static_assert_declaration,
    $.template_declaration,
    $.template_instantiation,
    alias($.special_member_definition, $.function_definition),
    alias($.operator_cast_definition, $.function_definition),
    alias($.cast_operator_declaration, $.declaration),
  ),

  attribute: $ => seq(
    optional(seq(field('prefix', $.identifier), '::')),
    field('name', $.identifier),
    optional($.argument_list),
  ),

  attribute_declaration: $ => seq(
    '[[',
    cpp.commaSep1($.attribute),
    ']]',
  ),

  type_specifier: $ => choice(
    $.struct_specifier,
    $.union_specifier,
    $.enum_specifier,
    $.class_specifier,
    $.sized_type_specifier,
    $.primitive_type,
    $.template_type,
    $.dependent_type,
    $.placeholder_type_specifier,
    $.decltype,
    prec.right(choice(
      alias($.qualified_type_name, $.qualified_identifier),
      alias($.identifier, $.type_identifier),
    )),
  ),

  _field_declaration_list_item: $ => choice(
    $.field_declaration,
    $.preproc_def,
    $.preproc_function_def,
    $.preproc_call,
    alias($.preproc_if_in_field_declaration_list, $.preproc_if),
    alias($.preproc_ifdef_in_field_declaration_list, $.preproc_ifdef),
    $.template_declaration,
    alias($.member_function_definition, $.function_definition),
    alias($.special_member_definition, $.function_definition),
    alias($.operator_cast_definition, $.function_definition),
    alias($.special_member_declaration, $.declaration),
    alias($.cast_operator_declaration, $.declaration),
    $.friend_declaration,
    seq($.access_specifier, ':'),
    $.alias_declaration,
    $.using_declaration,
    $.type_definition,
    $.static_assert_declaration,
    ';',
  ),

  parameter_list: $ => seq(
    '(',
    cpp.commaSep(choice(
      $.parameter_declaration,
      $.optional_parameter_declaration,
      $.variadic_parameter_declaration,
      '...',
    )),
    ')',
  ),

  _top_level_statement: $ => choice(
    $.case_statement,
    $.attributed_statement,
    $.labeled_statement,
    $.compound_statement,
    alias($._file_scope_expression_statement, $.expression_statement),
    $.if_statement,
    $.switch_statement,
    $.do_statement,
    $.while_statement,
    $.for_statement,
    $.return_statement,
    $.break_statement,
    $.continue_statement,
    $.goto_statement,
    $.co_return_statement,
    $.co_yield_statement,
    $.for_range_loop,
    $.try_statement,
    $.throw_statement,
  ),

  field_expression: $ => seq(
    prec(cpp.PREC.FIELD, seq(
      field('argument', $.expression),
      field('operator', choice('.', '.*', '->')),
    )),
    field('field', choice(
      prec.dynamic(1, alias($.identifier, $.field_identifier)),
      $.destructor_name,
      $.template_method,
      alias($.dependent_field_name, $.dependent_name),
      alias($.qualified_field_name, $.qualified_identifier),
    )),
  ),

  compound_literal_expression: $ => choice(
    seq(
      '(',
      field('type', $.type_descriptor),
      ')',
      field('value', $.initializer_list),
    ),
    seq(
      field('type', choice($._class_name, $.primitive_type)),
      field('value', $.initializer_list),
    ),
  ),

  _class_name: $ => prec.right(choice(
    alias($.identifier, $.type_identifier),
    $.template_type,
    alias($.qualified_type_name, $.qualified_identifier),
  )),

  template_instantiation: $ => seq(
    'template',
    optional($._declaration_specifiers),
    field('declarator', $._declarator),
    ';',
  ),

  namespace_alias_definition: $ => seq(
    'namespace',
    field('name', alias($.identifier, $.namespace_identifier)),
    '=',
    choice(
      alias($.identifier, $.namespace_identifier),
      $.nested_namespace_specifier,
    ),
    ';',
  ),

  _scope_resolution: $ => prec(1, seq(
    optional(field('scope', choice(
      alias($.identifier, $.namespace_identifier),
      $.template_type,
      $.decltype,
      alias($.dependent_type_name, $.dependent_name),
    ))),
    '::',
  )),

  qualified_field_name: $ => seq(
    $._scope_resolution,
    field('name', choice(
      alias($.dependent_field_name, $.dependent_name),
      alias($.qualified_field_name, $.qualified_identifier),
      $.template_method,
      prec.dynamic(1, alias($.identifier, $.field_identifier)),
    )),
  ),

  qualified_identifier: $ => seq(
    $._scope_resolution,
    field('name', choice(
      $.dependent_name,
      $.qualified_identifier,
      $.template_function,
      seq(optional('template'), $.identifier),
      $.operator_name,
      $.destructor_name,
      $.pointer_type_declarator,
    )),
  ),

  qualified_type_name: $ => seq(
    $._scope_resolution,
    field('name', choice(
      alias($.dependent_type_name, $.dependent_name),
      alias($.qualified_type_name, $.qualified_identifier),
      $.template_type,
      alias($.identifier, $.type_identifier),
    )),
  ),
};

module.exports = { rules };
