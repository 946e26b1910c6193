// ISPC: C with the preprocessor and the GNU and Microsoft extensions, plus
// ISPC's rate and storage qualifiers, sized and half-precision types, short
// vectors, references, operator overloads, a small template layer, the
// coherent and parallel control statements, task launches, new and delete,
// and calls of LLVM intrinsics.
//
// The preprocessor rules, the condition expressions and the helpers are
// those of the C core of the C++ rules. The C rules that the Objective-C or
// Arduino grammar has to the letter come from its rules module, those that
// only the GLSL grammar shares from rules.js beside this file; everything
// else is written here.
// The C rules come first, in the order of the C core; the ISPC rules follow.

const cpp = require('../cpp/rules');
const objc = require('../objc/rules');
const arduino = require('../arduino/rules');
const ispc = require('./rules');

const { PREC, PRIMITIVE_TYPES, SIZE_WORDS, commaSep, commaSep1, preprocIf } = cpp;

const ASSIGNMENT_OPERATORS = ['=', '*=', '/=', '%=', '+=', '-=', '<<=', '>>=', '&=', '^=', '|='];

// The closing bracket of template parameter and argument lists.
const closingAngle = () => alias(token(prec(1, '>')), '>');

module.exports = grammar({
  name: 'ispc',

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
    $._expression_not_binary,
    $._non_case_statement,
  ],

  conflicts: $ => [
    [$.type_specifier, $.expression],
    [$.type_specifier, $.expression, $.macro_type_specifier],
    [$.type_specifier, $._declarator],
    [$.type_specifier, $._declarator, $.macro_type_specifier],
    [$.type_specifier, $._top_level_expression_statement],
    [$.type_specifier, $.macro_type_specifier],
    [$.sized_type_specifier],
    [$.expression, $.template_function],
    [$._declaration_modifiers, $.ms_call_modifier],
    [$._declaration_modifiers, $.attributed_statement],
    [$.parameter_list, $._old_style_parameter_list],
    [$.type_specifier, $._old_style_parameter_list],
    [$.function_declarator, $._function_declaration_declarator],
    [$._top_level_item, $._top_level_statement],
    [$._block_item, $.statement],
    [$.attributed_statement],
  ],

  rules: {
    translation_unit: cpp.rules.translation_unit,

    _top_level_item: $ => choice(
      $.function_definition,
      alias($._old_style_function_definition, $.function_definition),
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
      $.template_declaration,
      $.template_instantiation,
    ),

    _block_item: $ => choice(
      $.function_definition,
      alias($._old_style_function_definition, $.function_definition),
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
      $.template_declaration,
      $.template_instantiation,
    ),

    // Preprocessor

    preproc_include: cpp.rules.preproc_include,
    preproc_def: cpp.rules.preproc_def,
    preproc_function_def: cpp.rules.preproc_function_def,
    preproc_params: cpp.rules.preproc_params,
    preproc_call: cpp.rules.preproc_call,

    ...preprocIf('', $ => $._block_item),
    ...preprocIf('_in_field_declaration_list', $ => $._field_declaration_list_item),
    // An empty conditional in an enumerator list belongs to the comma family.
    ...preprocIf('_in_enumerator_list', $ => seq($.enumerator, ','), 1),
    ...preprocIf('_in_enumerator_list_no_comma', $ => $.enumerator),

    preproc_arg: cpp.rules.preproc_arg,
    preproc_directive: cpp.rules.preproc_directive,

    _preproc_expression: cpp.rules._preproc_expression,
    preproc_parenthesized_expression: cpp.rules.preproc_parenthesized_expression,
    preproc_defined: cpp.rules.preproc_defined,
    preproc_unary_expression: cpp.rules.preproc_unary_expression,
    preproc_call_expression: cpp.rules.preproc_call_expression,
    preproc_argument_list: cpp.rules.preproc_argument_list,
    preproc_binary_expression: cpp.rules.preproc_binary_expression,

    // Declarations

    function_definition: $ => seq(
      optional($.ms_call_modifier),
      $._declaration_specifiers,
      optional($.ms_call_modifier),
      field('declarator', $._declarator),
      field('body', $.compound_statement),
    ),

    // A definition whose parameter names are declared between the
    // declarator and the body.
    _old_style_function_definition: $ => seq(
      optional($.ms_call_modifier),
      $._declaration_specifiers,
      field('declarator', alias($._old_style_function_declarator, $.function_declarator)),
      repeat1($.declaration),
      field('body', $.compound_statement),
    ),

    declaration: $ => seq(
      $._declaration_specifiers,
      commaSep1(field('declarator', choice(
        seq(
          optional($.ms_call_modifier),
          $._declaration_declarator,
          optional($.gnu_asm_expression),
        ),
        $.init_declarator,
      ))),
      ';',
    ),

    type_definition: $ => seq(
      'typedef',
      repeat($.type_qualifier),
      field('type', $.type_specifier),
      repeat($.type_qualifier),
      commaSep1(field('declarator', $._type_declarator)),
      ';',
    ),

    _declaration_modifiers: $ => choice(
      $.storage_class_specifier,
      $.type_qualifier,
      $.attribute_specifier,
      $.attribute_declaration,
      $.ms_declspec_modifier,
      '__vectorcall',
      '__regcall',
    ),

    _declaration_specifiers: cpp.rules._declaration_specifiers,

    linkage_specification: cpp.rules.linkage_specification,

    attribute_specifier: cpp.rules.attribute_specifier,

    attribute: arduino.rules.attribute,

    attribute_declaration: arduino.rules.attribute_declaration,

    ms_declspec_modifier: $ => seq(
      '__declspec',
      '(',
      commaSep1($.identifier),
      ')',
    ),

    ms_based_modifier: cpp.rules.ms_based_modifier,

    ms_call_modifier: cpp.rules.ms_call_modifier,
    ms_restrict_modifier: cpp.rules.ms_restrict_modifier,
    ms_unsigned_ptr_modifier: cpp.rules.ms_unsigned_ptr_modifier,
    ms_signed_ptr_modifier: cpp.rules.ms_signed_ptr_modifier,
    ms_unaligned_ptr_modifier: cpp.rules.ms_unaligned_ptr_modifier,
    ms_pointer_modifier: cpp.rules.ms_pointer_modifier,

    declaration_list: objc.rules.declaration_list,

    // Declarators

    _declarator: $ => choice(
      $.attributed_declarator,
      $.pointer_declarator,
      $.function_declarator,
      $.array_declarator,
      $.parenthesized_declarator,
      $.identifier,
      $.overload_declarator,
      $.reference_declarator,
      $.template_function,
    ),

    _declaration_declarator: ispc.rules._declaration_declarator,

    _field_declarator: $ => choice(
      alias($.attributed_field_declarator, $.attributed_declarator),
      alias($.pointer_field_declarator, $.pointer_declarator),
      alias($.function_field_declarator, $.function_declarator),
      alias($.array_field_declarator, $.array_declarator),
      alias($.parenthesized_field_declarator, $.parenthesized_declarator),
      alias($.identifier, $.field_identifier),
      alias($.reference_field_declarator, $.reference_declarator),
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
      $.short_vector,
    ),

    _abstract_declarator: cpp.rules._abstract_declarator,

    parenthesized_declarator: cpp.rules.parenthesized_declarator,
    parenthesized_field_declarator: cpp.rules.parenthesized_field_declarator,
    parenthesized_type_declarator: cpp.rules.parenthesized_type_declarator,
    abstract_parenthesized_declarator: cpp.rules.abstract_parenthesized_declarator,

    attributed_declarator: cpp.rules.attributed_declarator,
    attributed_field_declarator: cpp.rules.attributed_field_declarator,
    attributed_type_declarator: cpp.rules.attributed_type_declarator,

    pointer_declarator: cpp.rules.pointer_declarator,
    pointer_field_declarator: cpp.rules.pointer_field_declarator,
    pointer_type_declarator: cpp.rules.pointer_type_declarator,
    abstract_pointer_declarator: cpp.rules.abstract_pointer_declarator,

    // Identifiers and macro calls after the parameters are annotation
    // macros, admitted only where a body follows.
    function_declarator: $ => prec.right(seq(
      field('declarator', $._declarator),
      field('parameters', $.parameter_list),
      optional($.gnu_asm_expression),
      repeat(choice(
        $.attribute_specifier,
        $.identifier,
        alias($.preproc_call_expression, $.call_expression),
      )),
    )),
    _function_declaration_declarator: $ => prec.right(seq(
      field('declarator', $._declarator),
      field('parameters', $.parameter_list),
      optional($.gnu_asm_expression),
      repeat($.attribute_specifier),
    )),
    function_field_declarator: $ => seq(
      field('declarator', $._field_declarator),
      field('parameters', $.parameter_list),
    ),
    function_type_declarator: $ => seq(
      field('declarator', $._type_declarator),
      field('parameters', $.parameter_list),
    ),
    abstract_function_declarator: $ => seq(
      field('declarator', optional($._abstract_declarator)),
      field('parameters', $.parameter_list),
    ),
    _old_style_function_declarator: objc.rules._old_style_function_declarator,

    array_declarator: cpp.rules.array_declarator,
    array_field_declarator: cpp.rules.array_field_declarator,
    array_type_declarator: cpp.rules.array_type_declarator,
    abstract_array_declarator: cpp.rules.abstract_array_declarator,

    init_declarator: ispc.rules.init_declarator,

    compound_statement: cpp.rules.compound_statement,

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
      field('ispc', 'export'),
      field('ispc', 'noinline'),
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
      // Before a declaration or a "new" a run of rate words is read as
      // type qualifiers.
      field('ispc', prec(1, $._ispc_qualifier)),
    ),

    alignas_qualifier: cpp.rules.alignas_qualifier,

    type_specifier: $ => choice(
      $.struct_specifier,
      $.union_specifier,
      $.enum_specifier,
      $.macro_type_specifier,
      $.sized_type_specifier,
      $.primitive_type,
      $.short_vector,
      alias($.identifier, $.type_identifier),
    ),

    // The size and sign words precede the type; a rate word may stand
    // between them.
    sized_type_specifier: $ => seq(
      repeat1(choice(...SIZE_WORDS)),
      optional(field('ispc', choice('varying', 'uniform'))),
      field('type', optional(choice(
        prec.dynamic(-1, alias($.identifier, $.type_identifier)),
        $.primitive_type,
        $.short_vector,
      ))),
    ),

    primitive_type: _ => choice(
      token(choice(...PRIMITIVE_TYPES)),
      'int8', 'int16', 'int32', 'int64',
      'uint8', 'uint16', 'uint32', 'uint64',
      'float16',
      'ptrdiff_t',
    ),

    enum_specifier: $ => prec.right(seq(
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
    )),

    enumerator_list: cpp.rules.enumerator_list,

    struct_specifier: objc.rules.struct_specifier,

    union_specifier: ispc.rules.union_specifier,

    field_declaration_list: cpp.rules.field_declaration_list,

    _field_declaration_list_item: ispc.rules._field_declaration_list_item,

    field_declaration: $ => seq(
      $._declaration_specifiers,
      optional($._field_declaration_declarator),
      optional($.attribute_specifier),
      ';',
    ),

    _field_declaration_declarator: ispc.rules._field_declaration_declarator,

    bitfield_clause: cpp.rules.bitfield_clause,

    enumerator: cpp.rules.enumerator,

    variadic_parameter: ispc.rules.variadic_parameter,

    // A braced block as the whole list comes from macros that expand to
    // declarations.
    parameter_list: objc.rules.parameter_list,

    _old_style_parameter_list: objc.rules._old_style_parameter_list,

    parameter_declaration: $ => seq(
      $._declaration_specifiers,
      optional(field('declarator', choice(
        $._declarator,
        $._abstract_declarator,
        $.init_declarator,
      ))),
    ),

    // Statements

    attributed_statement: cpp.rules.attributed_statement,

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
      $.foreach_statement,
      $.foreach_instance_statement,
      $.unmasked_statement,
    ),

    _top_level_statement: $ => choice(
      $.case_statement,
      $.attributed_statement,
      $.labeled_statement,
      $.compound_statement,
      alias($._top_level_expression_statement, $.expression_statement),
      $.if_statement,
      $.switch_statement,
      $.do_statement,
      $.while_statement,
      $.for_statement,
      $.return_statement,
      $.break_statement,
      $.continue_statement,
      $.goto_statement,
      $.foreach_statement,
      $.foreach_instance_statement,
      $.unmasked_statement,
    ),

    labeled_statement: cpp.rules.labeled_statement,

    _top_level_expression_statement: ispc.rules._top_level_expression_statement,

    expression_statement: cpp.rules.expression_statement,

    if_statement: $ => prec.right(seq(
      choice('if', 'cif'),
      field('condition', $.parenthesized_expression),
      field('consequence', $.statement),
      optional(field('alternative', $.else_clause)),
    )),

    else_clause: cpp.rules.else_clause,

    switch_statement: objc.rules.switch_statement,

    case_statement: cpp.rules.case_statement,

    while_statement: $ => seq(
      choice('while', 'cwhile'),
      field('condition', $.parenthesized_expression),
      field('body', $.statement),
    ),

    do_statement: $ => seq(
      choice('do', 'cdo'),
      field('body', $.statement),
      'while',
      field('condition', $.parenthesized_expression),
      ';',
    ),

    for_statement: $ => seq(
      choice('for', 'cfor'),
      '(',
      choice(
        field('initializer', $.declaration),
        seq(field('initializer', optional(choice($.expression, $.comma_expression))), ';'),
      ),
      field('condition', optional(choice($.expression, $.comma_expression))),
      ';',
      field('update', optional(choice($.expression, $.comma_expression))),
      ')',
      field('body', $.statement),
    ),

    return_statement: objc.rules.return_statement,

    break_statement: cpp.rules.break_statement,
    continue_statement: cpp.rules.continue_statement,
    goto_statement: cpp.rules.goto_statement,
    seh_try_statement: cpp.rules.seh_try_statement,
    seh_except_clause: cpp.rules.seh_except_clause,
    seh_finally_clause: cpp.rules.seh_finally_clause,
    seh_leave_statement: cpp.rules.seh_leave_statement,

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
      $.sync_expression,
      $.new_expression,
      $.delete_expression,
      $.launch_expression,
      $.template_function,
      $.llvm_expression,
    ),

    _string: objc.rules._string,

    comma_expression: cpp.rules.comma_expression,

    conditional_expression: cpp.rules.conditional_expression,

    assignment_expression: $ => prec.right(PREC.ASSIGNMENT, seq(
      field('left', choice(
        $.identifier,
        $.call_expression,
        $.field_expression,
        $.pointer_expression,
        $.subscript_expression,
        $.parenthesized_expression,
      )),
      field('operator', choice(...ASSIGNMENT_OPERATORS)),
      field('right', $.expression),
    )),

    pointer_expression: cpp.rules.pointer_expression,

    unary_expression: ispc.rules.unary_expression,

    binary_expression: ispc.rules.binary_expression,

    update_expression: cpp.rules.update_expression,

    cast_expression: cpp.rules.cast_expression,

    type_descriptor: cpp.rules.type_descriptor,

    sizeof_expression: $ => prec.right(PREC.CAST, choice(
      seq('sizeof', field('value', $.expression)),
      seq('sizeof', '(', field('type', $.type_descriptor), ')'),
    )),

    alignof_expression: cpp.rules.alignof_expression,
    offsetof_expression: cpp.rules.offsetof_expression,
    generic_expression: cpp.rules.generic_expression,

    subscript_expression: ispc.rules.subscript_expression,

    call_expression: ispc.rules.call_expression,

    gnu_asm_expression: ispc.rules.gnu_asm_expression,

    gnu_asm_qualifier: cpp.rules.gnu_asm_qualifier,
    gnu_asm_output_operand_list: cpp.rules.gnu_asm_output_operand_list,
    gnu_asm_output_operand: cpp.rules.gnu_asm_output_operand,
    gnu_asm_input_operand_list: cpp.rules.gnu_asm_input_operand_list,
    gnu_asm_input_operand: cpp.rules.gnu_asm_input_operand,

    gnu_asm_clobber_list: objc.rules.gnu_asm_clobber_list,

    gnu_asm_goto_list: cpp.rules.gnu_asm_goto_list,

    // The operand takes every binary operator and stops before "?" and
    // ","; at the start of a statement a following name makes the word a
    // type qualifier.
    extension_expression: $ => prec.left(PREC.CONDITIONAL, seq(
      '__extension__',
      $.expression,
    )),

    argument_list: ispc.rules.argument_list,

    field_expression: ispc.rules.field_expression,

    compound_literal_expression: objc.rules.compound_literal_expression,

    parenthesized_expression: objc.rules.parenthesized_expression,

    initializer_list: cpp.rules.initializer_list,

    initializer_pair: cpp.rules.initializer_pair,
    subscript_designator: cpp.rules.subscript_designator,
    subscript_range_designator: cpp.rules.subscript_range_designator,
    field_designator: cpp.rules.field_designator,

    // No digit separators; a scale letter and suffix letters may follow.
    number_literal: _ => {
      const hex = /[0-9a-fA-F]/;
      return token(seq(
        optional(/[-+]/),
        optional(choice('0x', '0X', '0b')),
        choice(
          seq(
            choice(
              repeat1(/[0-9]/),
              seq('0b', repeat1(/[01]/)),
              seq(/0[xX]/, repeat1(hex)),
            ),
            optional(seq('.', repeat(hex))),
          ),
          seq('.', repeat1(/[0-9]/)),
        ),
        optional(seq(/[eEpPdD]/, optional(seq(optional(/[-+]/), repeat1(hex))))),
        optional(/[kMG]/),
        repeat(choice(/[uUlLdD]/, seq(/[fF]/, optional('16')))),
      ));
    },

    char_literal: cpp.rules.char_literal,

    concatenated_string: ispc.rules.concatenated_string,

    string_literal: cpp.rules.string_literal,
    escape_sequence: cpp.rules.escape_sequence,
    system_lib_string: cpp.rules.system_lib_string,
    true: cpp.rules.true,
    false: cpp.rules.false,
    null: cpp.rules.null,
    identifier: cpp.rules.identifier,

    _empty_declaration: cpp.rules._empty_declaration,

    // A macro that yields a type.
    macro_type_specifier: objc.rules.macro_type_specifier,

    comment: cpp.rules.comment,

    // ISPC

    _ispc_qualifier: $ => choice(
      'uniform',
      'varying',
      'task',
      'unmasked',
      $.soa_qualifier,
    ),

    soa_qualifier: $ => seq('soa', '<', $.number_literal, '>'),

    // The element type of a short vector is a built-in type; the vector
    // closes with the comparison bracket.
    short_vector: $ => prec(1, seq(
      $.primitive_type,
      '<',
      choice($.number_literal, $.identifier),
      '>',
    )),

    foreach_statement: $ => seq(
      choice('foreach', 'foreach_tiled'),
      '(',
      commaSep1($._foreach_range),
      ')',
      field('body', $.statement),
    ),

    _foreach_range: $ => seq(
      field('range_start', $.expression),
      field('range_operator', '...'),
      field('range_end', $.expression),
    ),

    foreach_instance_statement: $ => seq(
      choice('foreach_active', 'foreach_unique'),
      '(',
      field('initializer', $.expression),
      optional(seq(
        field('in_operator', 'in'),
        field('condition', $.expression),
      )),
      ')',
      field('body', $.statement),
    ),

    unmasked_statement: $ => seq(
      'unmasked',
      field('body', $.compound_statement),
    ),

    new_expression: $ => prec.right(PREC.NEW, seq(
      repeat(field('ispc', $._ispc_qualifier)),
      'new',
      optional(field('placement', $.argument_list)),
      repeat(field('ispc', $._ispc_qualifier)),
      field('type', $.type_specifier),
      optional(field('declarator', $.new_declarator)),
      optional(field('arguments', choice($.argument_list, $.initializer_list))),
    )),

    new_declarator: cpp.rules.new_declarator,

    delete_expression: $ => seq(
      'delete',
      optional(seq('[', ']')),
      $.expression,
    ),

    // One bracket with one or more counts, or several brackets with one
    // count each.
    launch_expression: $ => prec.left(PREC.LOGICAL_OR, seq(
      'launch',
      optional(field('launch_config', choice(
        seq('[', commaSep1($.expression), ']'),
        repeat1(seq('[', $.expression, ']')),
      ))),
      $.expression,
    )),

    sync_expression: _ => 'sync',

    overload_declarator: $ => seq(
      field('name', 'operator'),
      field('operator', choice('+', '-', '*', '/', '%', '<<', '>>')),
      field('parameters', $.parameter_list),
      repeat($.attribute_specifier),
    ),

    // A lone "&" is a reference declarator without a name, not an abstract
    // one.
    reference_declarator: $ => prec.dynamic(1, prec.right(1, seq(
      '&',
      optional(field('declarator', $._declarator)),
    ))),
    reference_field_declarator: $ => prec.dynamic(1, prec.right(1, seq(
      '&',
      optional(field('declarator', $._field_declarator)),
    ))),
    abstract_reference_declarator: $ => prec.dynamic(1, prec.right(seq(
      '&',
      optional(field('declarator', $._abstract_declarator)),
    ))),

    template_declaration: $ => seq(
      'template',
      field('parameters', $.template_parameter_list),
      choice(
        $._empty_declaration,
        $.declaration,
        $.function_definition,
        $.template_declaration,
      ),
    ),

    template_instantiation: arduino.rules.template_instantiation,

    template_parameter_list: $ => seq(
      '<',
      commaSep(choice($.parameter_declaration, $.type_parameter_declaration)),
      closingAngle(),
    ),

    type_parameter_declaration: cpp.rules.type_parameter_declaration,

    template_function: cpp.rules.template_function,

    template_argument_list: $ => seq(
      '<',
      commaSep(choice(
        prec.dynamic(3, $.type_descriptor),
        prec.dynamic(1, $.expression),
      )),
      closingAngle(),
    ),

    llvm_expression: $ => seq(
      field('function', $.llvm_identifier),
      field('arguments', $.argument_list),
    ),

    llvm_identifier: _ => /[@%][a-zA-Z$._-][a-zA-Z0-9$._-]*/,
  },
});
