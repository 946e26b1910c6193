// Arduino: C++ with the PROGMEM qualifier, the type names `byte` and `word`
// and binary literals written B followed by up to eight binary digits.
//
// The C++ layer is the one the CUDA grammar builds on, without the CUDA
// words, launch bounds and kernel launches, and without the newer C++
// constructs: modules, reflection and splices, annotations, attribute
// namespaces, consteval blocks, expansion statements, explicit object
// parameters and lambda declarators. Conditionals at file scope and in
// blocks share one form, whose branches hold block items.
//
// Built on the CUDA grammar by inheritance: the rules changed here keep
// their places in its rule order; rules no longer reachable drop out.
// The changed rules that other C grammars repeat to the letter live in
// rules.js beside this file.

const cuda = require('../cuda/grammar');
const cpp = require('../cpp/rules');
const arduino = require('./rules');

const { preprocIf } = cpp;

const UNUSED_CONFLICTS = [
  '_declaration_modifiers attributed_statement using_declaration',
  '_declaration_modifiers using_declaration',
  'field_expression template_method',
  'storage_class_specifier template_instantiation',
  'template_type template_function qualified_identifier qualified_type_name',
  'type_specifier expression template_type template_function',
  'type_specifier placeholder_type_specifier',
];

module.exports = grammar(cuda, {
  name: 'arduino',

  // The conflicts of attributes before "using", member access to operator
  // names, "extern template", splices and narrow placeholder constraints
  // cannot arise here. A built-in type before "(" keeps both readings
  // there as here.
  conflicts: ($, previous) => [
    ...previous.filter(set => !UNUSED_CONFLICTS.includes(set.map(s => s.name).join(' '))),
  ],

  rules: {
    // The plain rule: C++ gives its trailing-size-word form the call's
    // precedence to match its own built-in type, which this grammar's call
    // rule does without.
    sized_type_specifier: cpp.rules.sized_type_specifier,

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
      alias($.special_member_definition, $.function_definition),
      alias($.operator_cast_definition, $.function_definition),
      alias($.cast_operator_declaration, $.declaration),
    ),

    _block_item: arduino.rules._block_item,

    // One form of the conditionals for file scope and blocks.
    ...preprocIf('', $ => $._block_item),

    declaration: $ => seq(
      $._declaration_specifiers,
      cpp.commaSep1(field('declarator', choice(
        seq($._declarator, optional($.gnu_asm_expression)),
        $.init_declarator,
      ))),
      ';',
    ),

    _declaration_modifiers: cpp.rules._declaration_modifiers,

    attribute: arduino.rules.attribute,

    attribute_declaration: arduino.rules.attribute_declaration,

    type_qualifier: $ => choice(
      cpp.rules.type_qualifier($),
      'PROGMEM',
    ),

    type_specifier: arduino.rules.type_specifier,

    primitive_type: (_, original) => choice(original, 'byte', 'word'),

    _field_declaration_list_item: arduino.rules._field_declaration_list_item,

    parameter_list: arduino.rules.parameter_list,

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
    ),

    _top_level_statement: arduino.rules._top_level_statement,

    expression: cpp.rules.expression,

    _expression_not_binary: cpp.choiceWithout(cpp.rules._expression_not_binary, 'reflect_expression', 'splice_expression'),

    // A built-in type before "(" may begin a functional cast or a
    // declarator in parentheses: both readings go on.
    call_expression: $ => choice(
      prec(cpp.PREC.CALL, seq(
        field('function', $.expression),
        field('arguments', $.argument_list),
      )),
      seq(
        field('function', $.primitive_type),
        field('arguments', $.argument_list),
      ),
    ),

    field_expression: arduino.rules.field_expression,

    compound_literal_expression: arduino.rules.compound_literal_expression,

    // B followed by up to eight binary digits; a longer word is an
    // identifier.
    number_literal: (_, original) => choice(original, /B[01]{1,8}/),

    // Any type may constrain a placeholder.
    placeholder_type_specifier: $ => seq(
      field('constraint', optional($.type_specifier)),
      choice($.auto, alias($.decltype_auto_specifier, $.decltype)),
    ),

    _class_name: arduino.rules._class_name,

    template_instantiation: arduino.rules.template_instantiation,

    namespace_alias_definition: arduino.rules.namespace_alias_definition,

    using_declaration: $ => seq(
      'using',
      optional(choice('namespace', 'enum')),
      choice($.identifier, $.qualified_identifier),
      ';',
    ),

    // The declarator of a lambda is an abstract function declarator.
    lambda_expression: $ => seq(
      field('captures', $.lambda_capture_specifier),
      optional(seq(
        field('template_parameters', $.template_parameter_list),
        optional(field('constraint', $.requires_clause)),
      )),
      optional(field('declarator', $.abstract_function_declarator)),
      field('body', $.compound_statement),
    ),

    _scope_resolution: arduino.rules._scope_resolution,

    qualified_field_name: arduino.rules.qualified_field_name,

    qualified_identifier: arduino.rules.qualified_identifier,

    qualified_type_name: arduino.rules.qualified_type_name,
  },
});
