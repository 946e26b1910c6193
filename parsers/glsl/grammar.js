// GLSL: the C grammar core (preprocessor, declarations, declarators,
// statements, expressions) with the GLSL qualifier words, layout
// qualifiers, interface blocks, subroutines, extension lines and the
// ray-tracing storage classes.
//
// The rules that GLSL shares unchanged with the C core of the C++ grammar
// are taken from the C++ rule module, those it shares with the Objective-C,
// Arduino or ISPC grammar from theirs; the others are written here. GLSL's
// vector, matrix and sampler type names are ordinary identifiers.

const cpp = require('../cpp/rules');
const objc = require('../objc/rules');
const arduino = require('../arduino/rules');
const ispc = require('../ispc/rules');
const { PREC, SIZE_WORDS, preprocIf, commaSep1 } = cpp;
const c = cpp.rules;

// Qualifier words of declarations and members; parameters take a subset.
const DECLARATION_QUALIFIERS = [
  'subroutine', 'invariant', 'precise',
  'in', 'out', 'inout',
  'uniform', 'shared', 'attribute', 'varying', 'buffer',
  'coherent', 'readonly', 'writeonly',
  'precision', 'highp', 'mediump', 'lowp',
  'centroid', 'sample', 'patch',
  'smooth', 'flat', 'noperspective',
];

const PARAMETER_QUALIFIERS = [
  'precise',
  'in', 'out', 'inout',
  'uniform', 'shared', 'attribute', 'varying', 'buffer',
  'coherent', 'readonly', 'writeonly',
  'centroid', 'sample', 'patch',
  'smooth', 'flat', 'noperspective',
];

const EXTENSION_STORAGE_CLASSES = [
  'rayPayloadEXT', 'rayPayloadInEXT', 'hitAttributeEXT',
  'callableDataEXT', 'callableDataInEXT', 'shaderRecordEXT',
  'rayPayloadNV', 'rayPayloadInNV', 'hitAttributeNV',
  'callableDataNV', 'callableDataInNV', 'shaderRecordNV',
];

// The qualifier run in front of a declaration or member: a lone leading
// "subroutine", or any run of qualifier words and layouts.
function qualifierRun($) {
  return choice(
    'subroutine',
    repeat1(choice(
      ...DECLARATION_QUALIFIERS,
      $.extension_storage_class,
      $.layout_specification,
    )),
  );
}

module.exports = grammar({
  name: 'glsl',

  word: $ => $.identifier,

  extras: $ => [/\s|\\\r?\n/, $.comment],

  supertypes: $ => [
    $.expression,
    $.statement,
    $.type_specifier,
    $._declarator,
    $._field_declarator,
    $._type_declarator,
    $._abstract_declarator,
  ],

  inline: $ => [
    $._non_case_statement,
    $._assignment_left_expression,
    $._expression_not_binary,
  ],

  conflicts: $ => [
    [$.type_specifier, $._declarator],
    [$.type_specifier, $._declarator, $.macro_type_specifier],
    [$.type_specifier, $.expression],
    [$.type_specifier, $.expression, $.macro_type_specifier],
    [$.type_specifier, $.macro_type_specifier],
    [$.type_specifier, $.sized_type_specifier],
    [$.sized_type_specifier],
    [$.attributed_statement],
    [$._declaration_modifiers, $.attributed_statement],
    [$.enum_specifier],
    [$.function_declarator, $._function_declaration_declarator],
    [$._block_item, $.statement],
    [$._top_level_item, $._top_level_statement],
    [$.type_specifier, $._top_level_expression_statement],
    [$.type_qualifier, $.extension_expression],
    // "subroutine", "invariant" and "precise" both lead a form of their
    // own and begin a qualifier run.
    [$.function_definition, $.declaration],
    [$.declaration],
    [$.field_declaration],
  ],

  rules: {
    translation_unit: c.translation_unit,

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
      $.preproc_extension,
    ),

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
      $.preproc_extension,
    ),

    // Preprocessor

    preproc_include: c.preproc_include,
    preproc_def: c.preproc_def,
    preproc_function_def: c.preproc_function_def,
    preproc_params: c.preproc_params,
    preproc_call: c.preproc_call,

    // An extension line is recognised by its shape: any directive, a name,
    // a colon and a behaviour word.
    preproc_extension: $ => seq(
      field('directive', $.preproc_directive),
      field('extension', $.identifier),
      token.immediate(/[ \t]*:[ \t]*/),
      field('behavior', $.extension_behavior),
      token.immediate(/\r?\n/),
    ),

    extension_behavior: _ => choice('require', 'enable', 'warn', 'disable'),

    ...preprocIf('', $ => $._block_item),
    ...preprocIf('_in_field_declaration_list', $ => $._field_declaration_list_item),
    ...preprocIf('_in_enumerator_list', $ => seq($.enumerator, ',')),
    ...preprocIf('_in_enumerator_list_no_comma', $ => $.enumerator, -1),

    preproc_arg: c.preproc_arg,
    preproc_directive: c.preproc_directive,

    _preproc_expression: c._preproc_expression,
    preproc_parenthesized_expression: c.preproc_parenthesized_expression,
    preproc_defined: c.preproc_defined,
    preproc_unary_expression: c.preproc_unary_expression,
    preproc_call_expression: c.preproc_call_expression,
    preproc_argument_list: c.preproc_argument_list,
    preproc_binary_expression: c.preproc_binary_expression,

    // Declarations

    function_definition: $ => seq(
      optional(seq(
        'subroutine',
        optional(seq(
          '(',
          optional($.identifier),
          repeat(seq(',', $.identifier)),
          ')',
        )),
      )),
      optional($.ms_call_modifier),
      $._declaration_specifiers,
      optional($.ms_call_modifier),
      field('declarator', $._declarator),
      field('body', $.compound_statement),
    ),

    declaration: $ => choice(
      seq(
        optional(qualifierRun($)),
        choice(
          // An interface block.
          seq(
            $.identifier,
            $.field_declaration_list,
            optional(choice($.identifier, $.array_declarator)),
          ),
          seq(
            $._declaration_specifiers,
            commaSep1(field('declarator', choice(
              seq(
                optional($.ms_call_modifier),
                $._declaration_declarator,
                optional($.gnu_asm_expression),
              ),
              $.init_declarator,
            ))),
          ),
        ),
        ';',
      ),
      seq(choice('invariant', 'precise'), $.identifier, ';'),
    ),

    layout_specification: $ => seq('layout', $.layout_qualifiers),

    layout_qualifiers: $ => seq('(', commaSep1($.qualifier), ')'),

    qualifier: $ => choice(
      $.identifier,
      'shared',
      seq($.identifier, '=', $.expression),
    ),

    extension_storage_class: _ => choice(...EXTENSION_STORAGE_CLASSES),

    type_definition: c.type_definition,
    _type_definition_type: c._type_definition_type,
    _type_definition_declarators: c._type_definition_declarators,

    _declaration_modifiers: $ => choice(
      $.storage_class_specifier,
      $.type_qualifier,
      $.attribute_specifier,
      $.attribute_declaration,
      $.ms_declspec_modifier,
    ),

    _declaration_specifiers: c._declaration_specifiers,

    linkage_specification: c.linkage_specification,

    attribute_specifier: c.attribute_specifier,

    attribute: arduino.rules.attribute,

    attribute_declaration: arduino.rules.attribute_declaration,

    ms_declspec_modifier: c.ms_declspec_modifier,
    ms_based_modifier: c.ms_based_modifier,
    ms_call_modifier: c.ms_call_modifier,
    ms_restrict_modifier: c.ms_restrict_modifier,
    ms_unsigned_ptr_modifier: c.ms_unsigned_ptr_modifier,
    ms_signed_ptr_modifier: c.ms_signed_ptr_modifier,
    ms_unaligned_ptr_modifier: c.ms_unaligned_ptr_modifier,
    ms_pointer_modifier: c.ms_pointer_modifier,

    declaration_list: c.declaration_list,

    // Declarators

    _declarator: $ => choice(
      $.attributed_declarator,
      $.pointer_declarator,
      $.function_declarator,
      $.array_declarator,
      $.parenthesized_declarator,
      $.identifier,
    ),

    _declaration_declarator: ispc.rules._declaration_declarator,

    _field_declarator: $ => choice(
      alias($.attributed_field_declarator, $.attributed_declarator),
      alias($.pointer_field_declarator, $.pointer_declarator),
      alias($.function_field_declarator, $.function_declarator),
      alias($.array_field_declarator, $.array_declarator),
      alias($.parenthesized_field_declarator, $.parenthesized_declarator),
      alias($.identifier, $.field_identifier),
    ),

    _type_declarator: $ => choice(
      alias($.attributed_type_declarator, $.attributed_declarator),
      alias($.pointer_type_declarator, $.pointer_declarator),
      alias($.function_type_declarator, $.function_declarator),
      alias($.array_type_declarator, $.array_declarator),
      alias($.parenthesized_type_declarator, $.parenthesized_declarator),
      alias($.identifier, $.type_identifier),
      alias(choice(...SIZE_WORDS), $.primitive_type),
      $.primitive_type,
    ),

    _abstract_declarator: $ => choice(
      $.abstract_pointer_declarator,
      $.abstract_function_declarator,
      $.abstract_array_declarator,
      $.abstract_parenthesized_declarator,
    ),

    parenthesized_declarator: c.parenthesized_declarator,
    parenthesized_field_declarator: c.parenthesized_field_declarator,
    parenthesized_type_declarator: c.parenthesized_type_declarator,
    abstract_parenthesized_declarator: c.abstract_parenthesized_declarator,

    attributed_declarator: c.attributed_declarator,
    attributed_field_declarator: c.attributed_field_declarator,
    attributed_type_declarator: c.attributed_type_declarator,

    pointer_declarator: c.pointer_declarator,
    pointer_field_declarator: c.pointer_field_declarator,
    pointer_type_declarator: c.pointer_type_declarator,
    abstract_pointer_declarator: c.abstract_pointer_declarator,

    // After the parameter list the items are taken greedily: attribute
    // specifiers, and, outside a declaration's own declarators, bare
    // macro names and macro calls.
    function_declarator: $ => prec.right(1, seq(
      field('declarator', $._declarator),
      field('parameters', $.parameter_list),
      optional($.gnu_asm_expression),
      repeat(choice(
        $.attribute_specifier,
        $.identifier,
        alias($.preproc_call_expression, $.call_expression),
      )),
    )),

    _function_declaration_declarator: $ => prec.right(1, seq(
      field('declarator', $._declarator),
      field('parameters', $.parameter_list),
      optional($.gnu_asm_expression),
      repeat($.attribute_specifier),
    )),

    function_field_declarator: $ => prec(1, seq(
      field('declarator', $._field_declarator),
      field('parameters', $.parameter_list),
    )),

    function_type_declarator: $ => prec(1, seq(
      field('declarator', $._type_declarator),
      field('parameters', $.parameter_list),
    )),

    abstract_function_declarator: $ => prec(1, seq(
      field('declarator', optional($._abstract_declarator)),
      field('parameters', $.parameter_list),
    )),

    array_declarator: c.array_declarator,
    array_field_declarator: c.array_field_declarator,
    array_type_declarator: c.array_type_declarator,
    abstract_array_declarator: c.abstract_array_declarator,

    init_declarator: ispc.rules.init_declarator,

    compound_statement: c.compound_statement,

    storage_class_specifier: _ => choice(
      'extern',
      'static',
      'auto',
      'register',
      'inline',
      '__inline',
      '__inline__',
      '__forceinline',
      'thread_local',
      '__thread',
    ),

    type_qualifier: $ => choice(
      'const',
      'constexpr',
      'volatile',
      'restrict',
      '__restrict__',
      '__extension__',
      '_Atomic',
      '_Noreturn',
      'noreturn',
      '_Nonnull',
      $.alignas_qualifier,
    ),

    alignas_qualifier: c.alignas_qualifier,

    type_specifier: $ => choice(
      $.struct_specifier,
      $.union_specifier,
      $.enum_specifier,
      $.macro_type_specifier,
      $.sized_type_specifier,
      $.primitive_type,
      alias($.identifier, $.type_identifier),
    ),

    sized_type_specifier: $ => {
      const base = field('type', optional(choice(
        prec.dynamic(-1, alias($.identifier, $.type_identifier)),
        $.primitive_type,
      )));
      return choice(
        seq(repeat(choice(...SIZE_WORDS)), base, repeat1(choice(...SIZE_WORDS))),
        seq(
          repeat1(choice(...SIZE_WORDS)),
          repeat($.type_qualifier),
          base,
          repeat(choice(...SIZE_WORDS)),
        ),
      );
    },

    primitive_type: c.primitive_type,

    enum_specifier: $ => seq(
      'enum',
      choice(
        seq(
          field('name', alias($.identifier, $.type_identifier)),
          optional(seq(':', field('underlying_type', $.primitive_type))),
          field('body', optional($.enumerator_list)),
        ),
        field('body', $.enumerator_list),
      ),
      optional($.attribute_specifier),
    ),

    enumerator_list: c.enumerator_list,

    struct_specifier: objc.rules.struct_specifier,

    union_specifier: ispc.rules.union_specifier,

    field_declaration_list: c.field_declaration_list,

    _field_declaration_list_item: ispc.rules._field_declaration_list_item,

    field_declaration: $ => seq(
      optional(choice('invariant', 'precise', qualifierRun($))),
      $._declaration_specifiers,
      optional($._field_declaration_declarator),
      optional($.attribute_specifier),
      ';',
    ),

    _field_declaration_declarator: ispc.rules._field_declaration_declarator,

    bitfield_clause: c.bitfield_clause,

    enumerator: c.enumerator,

    variadic_parameter: ispc.rules.variadic_parameter,

    parameter_list: objc.rules.parameter_list,

    parameter_declaration: $ => seq(
      repeat(choice(...PARAMETER_QUALIFIERS, $.layout_specification)),
      $._declaration_specifiers,
      optional(field('declarator', choice($._declarator, $._abstract_declarator))),
      repeat($.attribute_specifier),
    ),

    // Statements

    attributed_statement: c.attributed_statement,

    statement: cpp.rules.statement,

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
    ),

    _top_level_statement: objc.rules._top_level_statement,

    labeled_statement: c.labeled_statement,

    // At the top level `a * b;` can only be a declaration.
    _top_level_expression_statement: ispc.rules._top_level_expression_statement,

    expression_statement: c.expression_statement,

    if_statement: objc.rules.if_statement,

    else_clause: c.else_clause,

    switch_statement: objc.rules.switch_statement,

    case_statement: c.case_statement,

    while_statement: objc.rules.while_statement,

    do_statement: c.do_statement,
    for_statement: c.for_statement,

    _for_statement_body: objc.rules._for_statement_body,

    return_statement: objc.rules.return_statement,

    break_statement: c.break_statement,
    continue_statement: c.continue_statement,
    goto_statement: c.goto_statement,
    seh_try_statement: c.seh_try_statement,
    seh_except_clause: c.seh_except_clause,
    seh_finally_clause: c.seh_finally_clause,
    seh_leave_statement: c.seh_leave_statement,

    // Expressions

    expression: cpp.rules.expression,

    _expression_not_binary: $ => choice(
      $.conditional_expression,
      $.assignment_expression,
      $.unary_expression,
      $.update_expression,
      $.cast_expression,
      $.pointer_expression,
      $.sizeof_expression,
      $.alignof_expression,
      $.offsetof_expression,
      $.generic_expression,
      $.subscript_expression,
      $.call_expression,
      $.field_expression,
      $.compound_literal_expression,
      $.identifier,
      $.number_literal,
      $._string,
      $.true,
      $.false,
      $.null,
      $.char_literal,
      $.parenthesized_expression,
      $.gnu_asm_expression,
      $.extension_expression,
    ),

    _string: objc.rules._string,

    comma_expression: c.comma_expression,
    conditional_expression: c.conditional_expression,

    _assignment_left_expression: objc.rules._assignment_left_expression,

    assignment_expression: objc.rules.assignment_expression,

    pointer_expression: c.pointer_expression,

    unary_expression: ispc.rules.unary_expression,

    binary_expression: ispc.rules.binary_expression,

    update_expression: c.update_expression,
    cast_expression: c.cast_expression,
    type_descriptor: c.type_descriptor,

    sizeof_expression: $ => prec(PREC.SIZEOF, choice(
      seq('sizeof', field('value', $.expression)),
      seq('sizeof', '(', field('type', $.type_descriptor), ')'),
    )),

    alignof_expression: c.alignof_expression,
    offsetof_expression: c.offsetof_expression,
    generic_expression: c.generic_expression,

    subscript_expression: ispc.rules.subscript_expression,

    call_expression: ispc.rules.call_expression,

    gnu_asm_expression: ispc.rules.gnu_asm_expression,

    gnu_asm_qualifier: c.gnu_asm_qualifier,
    gnu_asm_output_operand_list: c.gnu_asm_output_operand_list,
    gnu_asm_output_operand: c.gnu_asm_output_operand,
    gnu_asm_input_operand_list: c.gnu_asm_input_operand_list,
    gnu_asm_input_operand: c.gnu_asm_input_operand,

    gnu_asm_clobber_list: objc.rules.gnu_asm_clobber_list,

    gnu_asm_goto_list: c.gnu_asm_goto_list,

    extension_expression: c.extension_expression,

    argument_list: ispc.rules.argument_list,

    field_expression: ispc.rules.field_expression,

    compound_literal_expression: objc.rules.compound_literal_expression,

    parenthesized_expression: objc.rules.parenthesized_expression,

    initializer_list: c.initializer_list,
    initializer_pair: c.initializer_pair,
    subscript_designator: c.subscript_designator,
    subscript_range_designator: c.subscript_range_designator,
    field_designator: c.field_designator,

    number_literal: _ => {
      const hex = /[0-9a-fA-F]/;
      const decimal = /[0-9]/;
      const hexDigits = seq(repeat1(hex), repeat(seq('\'', repeat1(hex))));
      const decimalDigits = seq(repeat1(decimal), repeat(seq('\'', repeat1(decimal))));
      return token(seq(
        optional(/[-+]/),
        optional(choice(/0[xX]/, /0[bB]/)),
        choice(
          seq(
            choice(
              decimalDigits,
              seq(/0[bB]/, decimalDigits),
              seq(/0[xX]/, hexDigits),
            ),
            optional(seq('.', optional(hexDigits))),
          ),
          seq('.', decimalDigits),
        ),
        optional(seq(
          /[eEpP]/,
          optional(seq(optional(/[-+]/), hexDigits)),
        )),
        /[uUlLwWfFbBdD]*/,
      ));
    },

    char_literal: c.char_literal,

    concatenated_string: ispc.rules.concatenated_string,

    string_literal: c.string_literal,
    escape_sequence: c.escape_sequence,
    system_lib_string: c.system_lib_string,
    true: c.true,
    false: c.false,
    null: c.null,
    identifier: c.identifier,

    _empty_declaration: c._empty_declaration,

    macro_type_specifier: objc.rules.macro_type_specifier,

    comment: c.comment,
  },
});
