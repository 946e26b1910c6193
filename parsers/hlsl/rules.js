// The rules of the HLSL grammar: the C++ rules without reflection,
// splicing, expansion statements, consteval blocks, annotations, explicit
// object parameters and lambda specifiers, with HLSL's parameter-direction
// and qualifier words, semantics, bracketed attributes, constant buffers
// and the discard statement. The Slang grammar builds on these rules.
// The changed C++ rules that the Arduino grammar has to the letter come
// from its rules module.

const cpp = require('../cpp/rules');
const arduino = require('../arduino/rules');
const { commaSep1, preprocIf } = cpp;
const c = cpp.rules;

const QUALIFIER_WORDS = [
  'precise', 'shared', 'groupshared', 'uniform', 'row_major', 'column_major',
  'globallycoherent', 'centroid', 'noperspective', 'nointerpolation',
  'sample', 'linear', 'snorm', 'unorm', 'point', 'line', 'triangleadj',
  'lineadj', 'triangle',
];

// The C++ settings without the conflicts of the constructs HLSL lacks.
const REMOVED = ['splice_type_specifier', 'splice_expression'];
// Conflicts that only the removed constructs made necessary.
const UNNEEDED = [
  'field_expression template_method',
  'template_type template_function qualified_identifier qualified_type_name',
  'type_specifier expression template_type template_function',
  'storage_class_specifier template_instantiation',
];
const options = {
  ...cpp.options,
  conflicts: $ => {
    const names = new Proxy({}, { get: (_, name) => ({ name }) });
    return cpp.options.conflicts(names)
      .filter(set => !set.some(symbol => REMOVED.includes(symbol.name)))
      .filter(set => !UNNEEDED.includes(set.map(symbol => symbol.name).join(' ')))
      .map(set => set.map(symbol => $[symbol.name]))
      .concat([
        // A semantic after a function declarator in a declaration: the
        // declarator's own or the declaration's.
        [$.function_declarator],
      ]);
  },
};

const rules = {
  ...c,

  _top_level_item: $ => choice(
    $.function_definition,
    $.linkage_specification,
    $.declaration,
    $._top_level_statement,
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
    $.module_declaration,
    $.export_declaration,
    $.import_declaration,
    $.global_module_fragment_declaration,
    $.private_module_fragment_declaration,
    alias($.special_member_definition, $.function_definition),
    alias($.operator_cast_definition, $.function_definition),
    alias($.cast_operator_declaration, $.declaration),
  ),

  _block_item: arduino.rules._block_item,

  // One form of the conditionals serves the top level and blocks.
  ...preprocIf('', $ => $._block_item),

  function_definition: $ => seq(
    optional($.hlsl_attribute),
    optional($.ms_call_modifier),
    $._declaration_specifiers,
    optional($.ms_call_modifier),
    field('declarator', $._declarator),
    field('body', choice($.compound_statement, $.try_statement)),
  ),

  // After a plain declarator a semantic or register binding may follow.
  declaration: $ => seq(
    $._declaration_specifiers,
    commaSep1(field('declarator', choice(
      seq(
        $._declarator,
        optional(seq(
          alias(':', $.semantics),
          alias($.expression, $.semantics),
        )),
      ),
      $.init_declarator,
    ))),
    ';',
  ),

  _declaration_modifiers: $ => choice(
    $.storage_class_specifier,
    $.type_qualifier,
    $.attribute_specifier,
    $.attribute_declaration,
    $.ms_declspec_modifier,
    'virtual',
    'in',
    'out',
    'inout',
    $.qualifiers,
  ),

  qualifiers: _ => choice(...QUALIFIER_WORDS),

  semantics: $ => seq(':', $.identifier),

  hlsl_attribute: $ => seq('[', $.expression, ']'),

  attribute_declaration: arduino.rules.attribute_declaration,

  type_specifier: arduino.rules.type_specifier,

  function_declarator: $ => prec.dynamic(1, seq(
    field('declarator', $._declarator),
    $._function_declarator_seq,
    optional($.semantics),
  )),

  _field_declaration_list_item: arduino.rules._field_declaration_list_item,

  parameter_list: arduino.rules.parameter_list,

  parameter_declaration: $ => seq(
    $._declaration_specifiers,
    optional(field('declarator', choice(
      $._declarator,
      $._abstract_declarator,
    ))),
    repeat($.attribute_specifier),
    optional($.semantics),
  ),

  _non_case_statement: $ => choice(
    $.attributed_statement,
    $.labeled_statement,
    $.compound_statement,
    $.expression_statement,
    $.if_statement,
    $.switch_statement,
    $.do_statement,
    $.while_statement,
    $.for_statement,
    $.return_statement,
    $.break_statement,
    $.continue_statement,
    $.goto_statement,
    $.seh_try_statement,
    $.seh_leave_statement,
    $.co_return_statement,
    $.co_yield_statement,
    $.for_range_loop,
    $.try_statement,
    $.throw_statement,
    $.discard_statement,
    $.cbuffer_specifier,
  ),

  _top_level_statement: arduino.rules._top_level_statement,

  if_statement: $ => prec.right(seq(
    optional($.hlsl_attribute),
    'if',
    optional('constexpr'),
    field('condition', $.condition_clause),
    field('consequence', $.statement),
    optional(field('alternative', $.else_clause)),
  )),

  for_statement: $ => seq(
    optional($.hlsl_attribute),
    'for',
    '(',
    $._for_statement_body,
    ')',
    field('body', $.statement),
  ),

  _expression_not_binary: cpp.choiceWithout(cpp.rules._expression_not_binary, 'reflect_expression', 'splice_expression'),

  call_expression: $ => prec(cpp.PREC.CALL, seq(
    field('function', choice($.expression, $.primitive_type)),
    field('arguments', $.argument_list),
  )),

  field_expression: arduino.rules.field_expression,

  compound_literal_expression: arduino.rules.compound_literal_expression,

  _class_name: arduino.rules._class_name,

  // A constant buffer: a member list under a class-like head, without the
  // leading modifiers of a structure and without a semicolon of its own.
  cbuffer_specifier: $ => prec.right(seq(
    'cbuffer',
    optional($.attribute_declaration),
    choice(
      field('name', $._class_name),
      seq(
        optional(field('name', $._class_name)),
        optional($.virtual_specifier),
        optional($.base_class_clause),
        field('body', $.field_declaration_list),
      ),
    ),
  )),

  discard_statement: _ => seq('discard', ';'),

  // No "extern" before an explicit instantiation.
  template_instantiation: arduino.rules.template_instantiation,

  namespace_alias_definition: arduino.rules.namespace_alias_definition,

  using_declaration: $ => seq(
    repeat($.attribute_declaration),
    'using',
    optional(choice('namespace', 'enum')),
    choice($.identifier, $.qualified_identifier),
    ';',
  ),

  lambda_declarator: $ => choice(
    seq(
      repeat($.attribute_declaration),
      field('parameters', $.parameter_list),
      optional($.type_qualifier),
      optional($._function_exception_specification),
      repeat($.attribute_declaration),
      optional($.trailing_return_type),
      optional($.requires_clause),
    ),
    choice(
      seq(
        repeat1($.attribute_declaration),
        optional($.type_qualifier),
        optional($._function_exception_specification),
        repeat($.attribute_declaration),
        optional($.trailing_return_type),
      ),
      seq(
        $.type_qualifier,
        optional($._function_exception_specification),
        repeat($.attribute_declaration),
        optional($.trailing_return_type),
      ),
      seq(
        $._function_exception_specification,
        repeat($.attribute_declaration),
        optional($.trailing_return_type),
      ),
      seq(
        repeat1($.attribute_declaration),
        optional($.trailing_return_type),
      ),
      $.trailing_return_type,
    ),
  ),

  qualified_field_name: arduino.rules.qualified_field_name,

  qualified_identifier: arduino.rules.qualified_identifier,

  qualified_type_name: arduino.rules.qualified_type_name,

  _scope_resolution: arduino.rules._scope_resolution,
};

// The rules HLSL does not have.
for (const name of [
  'preproc_if_in_block', 'preproc_ifdef_in_block', 'preproc_else_in_block',
  'preproc_elif_in_block', 'preproc_elifdef_in_block',
  'annotation', 'explicit_object_parameter_declaration', 'lambda_specifier',
  'consteval_block_declaration', 'reflect_expression', 'splice_specifier',
  '_splice_specialization_specifier', 'splice_type_specifier',
  'splice_expression', 'expansion_statement',
]) {
  delete rules[name];
}

module.exports = { ...cpp, options, rules, QUALIFIER_WORDS };
