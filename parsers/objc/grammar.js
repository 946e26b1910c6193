// Objective-C: the C language with its GNU, Microsoft and Clang extensions,
// plus the Objective-C class, protocol, property, method, message, block and
// literal syntax and the SDK macros that headers use as keywords.
//
// Rule order decides symbol numbering: the C core comes first (preprocessor,
// declarations, declarators, statements, expressions, literals), then the
// Objective-C constructs. The C rules that are the C++ grammar's to the letter
// come from its rules module, those that other C grammars share from rules.js
// beside this file.

const { commaSep, commaSep1 } = require('../helpers.js');
const cpp = require('../cpp/rules');
const objc = require('./rules');

const { PREC, ASSIGNMENT_OPERATORS } = objc;

const BINARY_OPERATORS = [
  ['+', PREC.ADD],
  ['-', PREC.ADD],
  ['*', PREC.MULTIPLY],
  ['/', PREC.MULTIPLY],
  ['%', PREC.MULTIPLY],
  ['||', PREC.LOGICAL_OR],
  ['&&', PREC.LOGICAL_AND],
  ['|', PREC.INCLUSIVE_OR],
  ['^', PREC.EXCLUSIVE_OR],
  ['&', PREC.BITWISE_AND],
  ['==', PREC.EQUAL],
  ['!=', PREC.EQUAL],
  ['>', PREC.RELATIONAL],
  ['>=', PREC.RELATIONAL],
  ['<=', PREC.RELATIONAL],
  ['<', PREC.RELATIONAL],
  ['<<', PREC.SHIFT],
  ['>>', PREC.SHIFT],
];

const BARE_AVAILABILITY_MACROS = [
  'NS_AUTOMATED_REFCOUNT_UNAVAILABLE',
  'NS_ROOT_CLASS',
  'NS_UNAVAILABLE',
  'NS_REQUIRES_NIL_TERMINATION',
  'CF_RETURNS_RETAINED',
  'CF_RETURNS_NOT_RETAINED',
  'DEPRECATED_ATTRIBUTE',
  'UI_APPEARANCE_SELECTOR',
  'UNAVAILABLE_ATTRIBUTE',
];

const CALLED_AVAILABILITY_MACROS = [
  'CF_FORMAT_FUNCTION',
  'NS_AVAILABLE',
  '__IOS_AVAILABLE',
  'NS_AVAILABLE_IOS',
  'API_AVAILABLE',
  'API_UNAVAILABLE',
  'API_DEPRECATED',
  'NS_ENUM_AVAILABLE_IOS',
  'NS_DEPRECATED_IOS',
  'NS_ENUM_DEPRECATED_IOS',
  'NS_FORMAT_FUNCTION',
  'DEPRECATED_MSG_ATTRIBUTE',
  '__deprecated_msg',
  '__deprecated_enum_msg',
  'NS_SWIFT_NAME',
  'NS_SWIFT_UNAVAILABLE',
  'NS_EXTENSION_UNAVAILABLE_IOS',
  'NS_CLASS_AVAILABLE_IOS',
  'NS_CLASS_DEPRECATED_IOS',
  '__OSX_AVAILABLE_STARTING',
];

module.exports = grammar({
  name: 'objc',

  word: $ => $.identifier,

  extras: $ => [/\s|\\\r?\n/, /\u00A0/, $.comment],

  supertypes: $ => [
    $.expression,
    $.statement,
    $.type_specifier,
    $._declarator,
    $._field_declarator,
    $._type_declarator,
    $._abstract_declarator,
    $.specifier_qualifier,
  ],

  inline: $ => [
    $._expression_not_binary,
    $._assignment_left_expression,
    $._non_case_statement,
    $._interface_member,
    $.keyword_selector,
    $._keyword_identifier,
    $._top_level_keyword_identifier,
  ],

  conflicts: $ => [
    // Items that are both top-level or block items and statements.
    [$._block_item, $.statement],
    [$._top_level_item, $._top_level_statement],
    [$.attributed_statement],
    [$._declaration_modifiers, $.attributed_statement],
    [$.type_specifier, $._top_level_expression_statement],
    // Names read as expressions, types, declarators or macro calls.
    [$._declarator, $.type_specifier],
    [$.expression, $.type_specifier],
    [$.expression, $.generic_specifier],
    [$.expression, $.type_specifier, $.macro_type_specifier],
    [$.type_specifier, $.macro_type_specifier],
    [$._declarator, $.type_specifier, $.macro_type_specifier],
    [$._declarator, $.type_specifier, $.generic_specifier],
    [$._declarator, $.type_specifier, $.sized_type_specifier],
    [$.attribute, $.expression],
    // Runs of specifiers, qualifiers and sign or size words.
    [$.sized_type_specifier],
    [$.type_specifier, $.sized_type_specifier],
    [$._type_definition_type],
    [$.enum_specifier],
    [$.specifier_qualifier, $.array_type_specifier],
    [$.abstract_array_declarator, $.array_type_specifier],
    [$.block_literal, $.type_name],
    [$.method_type, $.type_name],
    // Parameter lists that may be old-style lists of names.
    [$.parameter_list, $._old_style_parameter_list],
    [$.type_specifier, $._old_style_parameter_list],
    // Attributes after a declarator: the declarator's own or the declaration's.
    [$.declaration, $.init_declarator],
    [$.init_declarator, $.c_method_parameter],
    // Method selectors and the trailing modifiers of their parameters.
    [$.method_declaration],
    [$.keyword_declarator, $.method_declaration],
    // A string after "@" is also an at-expression of a string.
    [$.string_literal],
    // "__extension__ a ... b".
    [$.extension_expression, $.range_expression],
    // A bare name in a parameterized argument list: a type name or a parameter.
    [$._declarator, $.type_specifier, $.parameterized_arguments],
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
      $.preproc_undef,
      $.preproc_linemarker,
      $.class_declaration,
      $.class_interface,
      $.class_implementation,
      $.protocol_declaration,
      $.protocol_forward_declaration,
      $.compatibility_alias_declaration,
      $.module_import,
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
      $.preproc_undef,
      $.preproc_linemarker,
      $.class_declaration,
      $.class_interface,
      $.class_implementation,
      $.protocol_declaration,
      $.protocol_forward_declaration,
      $.compatibility_alias_declaration,
      $.module_import,
    ),

    // Preprocessor

    preproc_include: $ => seq(
      field('directive', choice(preprocessor('include'), preprocessor('import'))),
      field('path', choice(
        $.string_literal,
        $.system_lib_string,
        $.identifier,
        alias($.preproc_call_expression, $.call_expression),
      )),
      token.immediate(/\r?\n/),
    ),

    preproc_def: cpp.rules.preproc_def,

    preproc_function_def: cpp.rules.preproc_function_def,

    preproc_params: $ => seq(
      token.immediate('('),
      optional(seq(
        choice($.identifier, '...'),
        repeat(seq(',', choice($.identifier, '...'))),
        optional('...'),
      )),
      ')',
    ),

    preproc_call: cpp.rules.preproc_call,

    // A lone attribute inside a conditional is an item of its own rather than
    // the start of the next declaration.
    ...preprocIf('', $ => choice($._block_item, prec(1, $.attribute_specifier), $.property_implementation), {
      ifAlternatives: ['else', 'elif'],
      ifdefAlternatives: ['else', 'elif', 'elifdef'],
      elifAlternatives: ['else', 'elif'],
    }),
    ...preprocIf('_in_field_declaration_list', $ => $._field_declaration_list_item, {
      ifAlternatives: ['else', 'elif', 'elifdef'],
      ifdefAlternatives: ['else', 'elif', 'elifdef'],
      elifAlternatives: ['else', 'elif', 'elifdef'],
    }),

    preproc_arg: cpp.rules.preproc_arg,
    preproc_directive: cpp.rules.preproc_directive,

    _preproc_expression: $ => choice(
      $.identifier,
      alias($.preproc_call_expression, $.call_expression),
      $.number_literal,
      $.char_literal,
      $.preproc_defined,
      alias($.preproc_unary_expression, $.unary_expression),
      alias($.preproc_binary_expression, $.binary_expression),
      alias($.preproc_parenthesized_expression, $.parenthesized_expression),
      $.system_lib_string,
    ),

    preproc_parenthesized_expression: cpp.rules.preproc_parenthesized_expression,

    preproc_defined: $ => choice(
      prec(PREC.CALL, seq('defined', '(', $.identifier, ')')),
      seq('defined', $.identifier),
    ),

    preproc_unary_expression: $ => prec.left(PREC.UNARY, seq(
      field('operator', choice('!', '~', '-', '+')),
      field('argument', $._preproc_expression),
    )),

    preproc_call_expression: $ => prec(PREC.CALL, seq(
      field('function', $.identifier),
      field('arguments', alias($.preproc_argument_list, $.argument_list)),
    )),

    preproc_argument_list: cpp.rules.preproc_argument_list,

    preproc_binary_expression: $ => choice(...BINARY_OPERATORS.map(([operator, precedence]) =>
      prec.left(precedence, seq(
        field('left', $._preproc_expression),
        field('operator', operator),
        field('right', $._preproc_expression),
      )),
    )),

    // Declarations

    function_definition: $ => seq(
      optional($.ms_call_modifier),
      $._declaration_specifiers,
      field('declarator', $._declarator),
      field('body', $.compound_statement),
    ),

    _old_style_function_definition: $ => seq(
      optional($.ms_call_modifier),
      $._declaration_specifiers,
      field('declarator', alias($._old_style_function_declarator, $.function_declarator)),
      repeat($.declaration),
      field('body', $.compound_statement),
    ),

    declaration: $ => seq(
      $._declaration_specifiers,
      commaSep1(field('declarator', choice(
        seq($._declarator, optional($.gnu_asm_expression)),
        seq($.type_qualifier, $.identifier),
        $.init_declarator,
      ))),
      optional($._declaration_modifiers),
      ';',
    ),

    type_definition: $ => prec(1, seq(
      optional('__extension__'),
      optional($.ms_declspec_modifier),
      'typedef',
      optional($.attribute_specifier),
      optional($.ms_declspec_modifier),
      $._type_definition_type,
      $._type_definition_declarators,
      ';',
    )),

    _type_definition_type: $ => seq(
      repeat($.type_qualifier),
      optional($.attribute_specifier),
      field('type', $.type_specifier),
      optional($.ms_declspec_modifier),
      repeat($.type_qualifier),
    ),

    _type_definition_declarators: $ => seq(
      commaSep1(field('declarator', $._type_declarator)),
      optional($._declaration_modifiers),
    ),

    _declaration_modifiers: $ => choice(
      $.storage_class_specifier,
      $.type_qualifier,
      $.attribute_specifier,
      $.attribute_declaration,
      $.ms_declspec_modifier,
      $.availability_attribute_specifier,
    ),

    _declaration_specifiers: cpp.rules._declaration_specifiers,

    linkage_specification: cpp.rules.linkage_specification,

    attribute_specifier: $ => seq(
      choice('__attribute__', '__attribute'),
      '(',
      choice(
        $.argument_list,
        seq('(', commaSep1(choice('noreturn', 'nothrow')), ')'),
      ),
      ')',
    ),

    attribute: $ => seq(
      optional(seq(field('prefix', $.identifier), '::')),
      field('name', $.identifier),
      optional(seq('(', commaSep($.expression), ')')),
    ),

    attribute_declaration: $ => seq(
      '[',
      '[',
      commaSep1($.attribute),
      ']',
      ']',
    ),

    ms_declspec_modifier: cpp.rules.ms_declspec_modifier,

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
      $.pointer_declarator,
      $.function_declarator,
      $.array_declarator,
      $.parenthesized_declarator,
      $.block_pointer_declarator,
      $.identifier,
    ),

    _field_declarator: $ => choice(
      alias($.attributed_field_declarator, $.attributed_declarator),
      alias($.pointer_field_declarator, $.pointer_declarator),
      alias($.function_field_declarator, $.function_declarator),
      alias($.array_field_declarator, $.array_declarator),
      alias($.parenthesized_field_declarator, $.parenthesized_declarator),
      alias($.block_pointer_field_declarator, $.block_pointer_declarator),
      alias($.identifier, $.field_identifier),
    ),

    _type_declarator: $ => choice(
      alias($.pointer_type_declarator, $.pointer_declarator),
      alias($.function_type_declarator, $.function_declarator),
      alias($.array_type_declarator, $.array_declarator),
      alias($.parenthesized_type_declarator, $.parenthesized_declarator),
      alias($.block_pointer_type_declarator, $.block_pointer_declarator),
      alias($.identifier, $.type_identifier),
      alias(choice(...cpp.SIZE_WORDS), $.primitive_type),
      $.primitive_type,
    ),

    _abstract_declarator: $ => choice(
      $.abstract_pointer_declarator,
      $.abstract_function_declarator,
      $.abstract_array_declarator,
      $.abstract_parenthesized_declarator,
      $.abstract_block_pointer_declarator,
    ),

    parenthesized_declarator: $ => prec.dynamic(PREC.PAREN_DECLARATOR, seq(
      '(',
      repeat($._declaration_modifiers),
      $._declarator,
      ')',
    )),
    parenthesized_field_declarator: $ => prec.dynamic(PREC.PAREN_DECLARATOR, seq(
      '(',
      repeat($._declaration_modifiers),
      $._field_declarator,
      ')',
    )),
    parenthesized_type_declarator: $ => prec.dynamic(PREC.PAREN_DECLARATOR, seq(
      '(',
      repeat($._declaration_modifiers),
      $._type_declarator,
      ')',
    )),
    abstract_parenthesized_declarator: $ => prec(1, seq(
      '(',
      repeat($._declaration_modifiers),
      $._abstract_declarator,
      ')',
    )),

    attributed_field_declarator: cpp.rules.attributed_field_declarator,

    pointer_declarator: $ => prec.dynamic(1, prec.right(seq(
      optional($.ms_based_modifier),
      '*',
      repeat($.ms_pointer_modifier),
      repeat($._declaration_modifiers),
      field('declarator', $._declarator),
    ))),
    pointer_field_declarator: $ => prec.dynamic(1, prec.right(seq(
      optional($.ms_based_modifier),
      '*',
      repeat($.ms_pointer_modifier),
      repeat($._declaration_modifiers),
      field('declarator', $._field_declarator),
    ))),
    pointer_type_declarator: $ => prec.dynamic(1, prec.right(seq(
      optional($.ms_based_modifier),
      '*',
      repeat($.ms_pointer_modifier),
      repeat($._declaration_modifiers),
      field('declarator', $._type_declarator),
    ))),
    abstract_pointer_declarator: $ => prec.dynamic(1, prec.right(seq(
      '*',
      repeat($._declaration_modifiers),
      field('declarator', optional($._abstract_declarator)),
    ))),

    function_declarator: $ => prec.right(1, seq(
      field('declarator', $._declarator),
      field('parameters', $.parameter_list),
      optional($.gnu_asm_expression),
      repeat($.attribute_specifier),
    )),
    function_field_declarator: $ => prec.right(1, seq(
      field('declarator', $._field_declarator),
      field('parameters', $.parameter_list),
      repeat(choice($.type_qualifier, $.attribute_specifier)),
    )),
    function_type_declarator: $ => prec.right(1, seq(
      field('declarator', $._type_declarator),
      field('parameters', $.parameter_list),
      repeat(choice($.type_qualifier, $.attribute_specifier)),
    )),
    abstract_function_declarator: $ => prec.right(1, seq(
      field('declarator', optional($._abstract_declarator)),
      field('parameters', $.parameter_list),
      repeat(choice($.type_qualifier, $.attribute_specifier)),
    )),
    _old_style_function_declarator: objc.rules._old_style_function_declarator,

    array_declarator: $ => prec(1, seq(
      field('declarator', $._declarator),
      '[',
      repeat(choice('static', $.type_qualifier)),
      field('size', optional(choice($.expression, '*'))),
      ']',
    )),
    array_field_declarator: $ => prec(1, seq(
      field('declarator', $._field_declarator),
      '[',
      repeat(choice('static', $.type_qualifier)),
      field('size', optional(choice($.expression, '*'))),
      ']',
    )),
    array_type_declarator: $ => prec(1, seq(
      field('declarator', $._type_declarator),
      '[',
      repeat(choice('static', $.type_qualifier)),
      field('size', optional(choice($.expression, '*'))),
      ']',
    )),
    abstract_array_declarator: $ => prec(1, seq(
      field('declarator', optional($._abstract_declarator)),
      '[',
      repeat(choice('static', $.type_qualifier)),
      field('size', optional(choice($.expression, '*'))),
      ']',
    )),

    init_declarator: $ => seq(
      field('declarator', $._declarator),
      optional($.attribute_specifier),
      '=',
      field('value', choice($.initializer_list, $.expression)),
    ),

    compound_statement: $ => seq(
      optional('@autoreleasepool'),
      '{',
      repeat($._block_item),
      '}',
    ),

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
      'CG_EXTERN',
      'CG_INLINE',
      'FOUNDATION_EXPORT',
      'FOUNDATION_EXTERN',
      'FOUNDATION_STATIC_INLINE',
      'IBOutlet',
      'IBInspectable',
      'IB_DESIGNABLE',
      'NS_INLINE',
      'NS_VALID_UNTIL_END_OF_SCOPE',
      'OBJC_EXPORT',
      'OBJC_ROOT_CLASS',
      'UIKIT_EXTERN',
    ),

    type_qualifier: $ => choice(
      '__extension__',
      'noreturn',
      'const',
      'constexpr',
      'volatile',
      'restrict',
      '__restrict__',
      '_Atomic',
      '_Noreturn',
      '_Nonnull',
      'nullable',
      '_Complex',
      '_Nullable',
      '_Nullable_result',
      '_Null_unspecified',
      '__autoreleasing',
      '__block',
      '__bridge',
      '__bridge_retained',
      '__bridge_transfer',
      '__complex',
      '__const',
      '__imag',
      '__kindof',
      '__nonnull',
      '__nullable',
      '__ptrauth_objc_class_ro',
      '__ptrauth_objc_isa_pointer',
      '__ptrauth_objc_super_pointer',
      '__real',
      '__strong',
      '__unsafe_unretained',
      '__unused',
      '__weak',
      $.alignas_qualifier,
    ),

    alignas_qualifier: cpp.rules.alignas_qualifier,

    type_specifier: $ => choice(
      $.struct_specifier,
      $.union_specifier,
      $.enum_specifier,
      $.macro_type_specifier,
      $.sized_type_specifier,
      $.primitive_type,
      $.typeof_specifier,
      $.generic_specifier,
      $.typedefed_specifier,
      $.array_type_specifier,
      alias($.identifier, $.type_identifier),
    ),

    sized_type_specifier: cpp.rules.sized_type_specifier,

    primitive_type: cpp.rules.primitive_type,

    enum_specifier: $ => seq(
      'enum',
      optional($.attribute_specifier),
      optional($.ms_declspec_modifier),
      choice(
        seq(
          field('name', alias($.identifier, $.type_identifier)),
          optional(seq(':', field('underlying_type', choice(
            alias($.identifier, $.type_identifier),
            $.primitive_type,
          )))),
          field('body', optional($.enumerator_list)),
        ),
        seq(
          optional(seq(':', field('base', alias($.identifier, $.type_identifier)))),
          field('body', $.enumerator_list),
        ),
      ),
      optional($.attribute_specifier),
    ),

    enumerator_list: $ => {
      const item = choice(
        seq($.enumerator, optional($._declaration_modifiers)),
        alias($.preproc_ifdef_in_enumerator, $.preproc_ifdef),
      );
      return seq(
        '{',
        optional(choice(
          seq(item, repeat(seq(optional(','), item)), optional(',')),
          ',',
        )),
        '}',
      );
    },

    struct_specifier: objc.rules.struct_specifier,

    union_specifier: $ => prec.right(seq(
      'union',
      optional($.attribute_specifier),
      optional($.ms_declspec_modifier),
      choice(
        seq(
          field('name', alias($.identifier, $.type_identifier)),
          field('body', optional($.field_declaration_list)),
        ),
        field('body', $.field_declaration_list),
      ),
      optional($.attribute_specifier),
    )),

    field_declaration_list: cpp.rules.field_declaration_list,

    _field_declaration_list_item: $ => choice(
      $.field_declaration,
      $.atdef_field,
      $.preproc_def,
      $.preproc_function_def,
      $.preproc_call,
      alias($.preproc_if_in_field_declaration_list, $.preproc_if),
      alias($.preproc_ifdef_in_field_declaration_list, $.preproc_ifdef),
    ),

    field_declaration: $ => {
      const declarator = field('declarator', choice($._field_declarator, $.enum_specifier));
      return seq(
        $._declaration_specifiers,
        optional(choice(
          seq(
            declarator,
            optional($.bitfield_clause),
            repeat(seq(',', declarator, optional($.bitfield_clause))),
            optional($.bitfield_clause),
          ),
          $.bitfield_clause,
        )),
        optional($.attribute_specifier),
        ';',
      );
    },

    bitfield_clause: cpp.rules.bitfield_clause,

    enumerator: cpp.rules.enumerator,

    // A node of its own: a bare '...' rule would become the token itself.
    variadic_parameter: _ => seq('...'),

    parameter_list: objc.rules.parameter_list,

    _old_style_parameter_list: objc.rules._old_style_parameter_list,

    parameter_declaration: $ => seq(
      $._declaration_specifiers,
      optional(field('declarator', choice(
        seq($._declarator, optional($._declaration_modifiers)),
        $._abstract_declarator,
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
      $.try_statement,
      $.throw_statement,
      $.ms_asm_block,
      $.synchronized_statement,
    ),

    _top_level_statement: objc.rules._top_level_statement,

    labeled_statement: cpp.rules.labeled_statement,

    _top_level_expression_statement: $ => seq(
      optional(choice(
        $._expression_not_binary,
        $._top_level_keyword_identifier,
      )),
      ';',
    ),

    expression_statement: cpp.rules.expression_statement,

    if_statement: objc.rules.if_statement,

    else_clause: cpp.rules.else_clause,

    switch_statement: objc.rules.switch_statement,

    case_statement: cpp.rules.case_statement,

    while_statement: objc.rules.while_statement,

    do_statement: cpp.rules.do_statement,

    for_statement: $ => seq(
      'for',
      '(',
      choice(
        seq($._for_statement_body, ')', field('body', $.statement)),
        seq($._declaration_specifiers, $._declarator, 'in', $.expression, ')', $._non_case_statement),
        seq($.identifier, 'in', $.expression, ')', $._non_case_statement),
      ),
    ),

    _for_statement_body: objc.rules._for_statement_body,

    return_statement: objc.rules.return_statement,

    break_statement: cpp.rules.break_statement,

    continue_statement: cpp.rules.continue_statement,

    goto_statement: cpp.rules.goto_statement,

    // Expressions

    expression: $ => choice(
      $._expression_not_binary,
      $.binary_expression,
      $._keyword_identifier,
    ),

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
      $.selector_expression,
      $.available_expression,
      $.range_expression,
      $.block_literal,
      $.message_expression,
      $.va_arg_expression,
      $.encode_expression,
      $.at_expression,
      $.dictionary_literal,
      $.array_literal,
    ),

    _string: objc.rules._string,

    comma_expression: cpp.rules.comma_expression,

    conditional_expression: cpp.rules.conditional_expression,

    _assignment_left_expression: objc.rules._assignment_left_expression,

    assignment_expression: objc.rules.assignment_expression,

    pointer_expression: $ => prec.left(PREC.CAST, seq(
      field('operator', choice('*', '&')),
      field('argument', $.expression),
    )),

    unary_expression: $ => prec.left(PREC.UNARY, seq(
      field('operator', choice('!', '~', '-', '+')),
      field('argument', $.expression),
    )),

    binary_expression: $ => choice(...BINARY_OPERATORS.map(([operator, precedence]) =>
      prec.left(precedence, seq(
        field('left', $.expression),
        field('operator', operator),
        field('right', $.expression),
      )),
    )),

    update_expression: $ => {
      const argument = field('argument', $.expression);
      const operator = field('operator', choice('--', '++'));
      return prec.right(PREC.UNARY, choice(
        seq(operator, argument),
        seq(argument, operator),
      ));
    },

    cast_expression: $ => prec(PREC.CAST, seq(
      choice(
        seq('(', field('type', choice($.type_descriptor, $.typeof_specifier, $.parameterized_arguments)), ')'),
        '__imag',
        '__real',
      ),
      field('value', $.expression),
    )),

    type_descriptor: cpp.rules.type_descriptor,

    sizeof_expression: $ => prec(PREC.SIZEOF, seq(
      'sizeof',
      choice(
        field('value', $.expression),
        seq('(', field('type', $.type_descriptor), ')'),
      ),
    )),

    alignof_expression: $ => prec(PREC.SIZEOF, seq(
      choice('__alignof__', '__alignof', '_alignof', 'alignof', '_Alignof'),
      seq('(', field('type', $.type_descriptor), ')'),
    )),

    offsetof_expression: $ => prec(PREC.OFFSETOF, seq(
      'offsetof',
      seq(
        '(',
        field('type', $.type_descriptor),
        ',',
        field('member', alias($.identifier, $.field_identifier)),
        ')',
      ),
    )),

    generic_expression: $ => prec(PREC.CALL, seq(
      '_Generic',
      '(',
      $.expression,
      ',',
      commaSep1(seq($.type_descriptor, ':', $.expression)),
      ')',
    )),

    subscript_expression: $ => prec(PREC.SUBSCRIPT, seq(
      field('argument', $.expression),
      '[',
      field('index', $.expression),
      ']',
    )),

    call_expression: $ => prec(PREC.CALL, seq(
      field('function', $.expression),
      field('arguments', $.argument_list),
    )),

    gnu_asm_expression: $ => prec(PREC.CALL, seq(
      choice('asm', '__asm__', '__asm'),
      repeat($.gnu_asm_qualifier),
      '(',
      field('assembly_code', $._string),
      optional(seq(
        field('output_operands', $.gnu_asm_output_operand_list),
        optional(seq(
          field('input_operands', $.gnu_asm_input_operand_list),
          optional(seq(
            field('clobbers', $.gnu_asm_clobber_list),
            optional(field('goto_labels', $.gnu_asm_goto_list)),
          )),
        )),
      )),
      ')',
    )),

    gnu_asm_qualifier: cpp.rules.gnu_asm_qualifier,

    gnu_asm_output_operand_list: cpp.rules.gnu_asm_output_operand_list,

    gnu_asm_output_operand: cpp.rules.gnu_asm_output_operand,

    gnu_asm_input_operand_list: cpp.rules.gnu_asm_input_operand_list,

    gnu_asm_input_operand: cpp.rules.gnu_asm_input_operand,

    gnu_asm_clobber_list: objc.rules.gnu_asm_clobber_list,

    gnu_asm_goto_list: cpp.rules.gnu_asm_goto_list,

    extension_expression: $ => prec(PREC.OFFSETOF, seq(
      '__extension__',
      $.expression,
    )),

    argument_list: $ => {
      const argument = choice(
        seq(optional($.type_qualifier), choice($.expression, $.typeof_specifier)),
        $.compound_statement,
      );
      return seq(
        '(',
        optional(choice(
          commaSep1(argument),
          $.objc_bridge,
          $.availability,
          seq(
            alias($.identifier, $.type_identifier),
            alias(token.immediate('<'), '<'),
            commaSep1($.type_name),
            '>',
          ),
        )),
        ')',
      );
    },

    field_expression: $ => seq(
      prec(PREC.FIELD, seq(
        field('argument', $.expression),
        field('operator', choice('.', '->')),
      )),
      field('field', alias($.identifier, $.field_identifier)),
    ),

    compound_literal_expression: objc.rules.compound_literal_expression,

    parenthesized_expression: objc.rules.parenthesized_expression,

    initializer_list: cpp.rules.initializer_list,

    initializer_pair: $ => choice(
      seq(
        field('designator', repeat1(choice(
          $.subscript_designator,
          $.subscript_range_designator,
          $.field_designator,
        ))),
        '=',
        field('value', choice($.expression, $.initializer_list)),
      ),
      seq(
        field('designator', alias($.identifier, $.field_identifier)),
        ':',
        field('value', choice($.expression, $.initializer_list)),
      ),
    ),

    subscript_designator: cpp.rules.subscript_designator,

    subscript_range_designator: cpp.rules.subscript_range_designator,

    field_designator: cpp.rules.field_designator,

    number_literal: _ => {
      const separator = '\'';
      const hex = /[0-9a-fA-F]/;
      const decimal = /[0-9]/;
      const hexDigits = seq(repeat1(hex), repeat(seq(separator, repeat1(hex))));
      const decimalDigits = seq(repeat1(decimal), repeat(seq(separator, repeat1(decimal))));
      return token(seq(
        optional(/[-\+]/),
        optional(choice('0x', '0b')),
        choice(
          seq(
            choice(
              decimalDigits,
              seq('0b', decimalDigits),
              seq('0x', hexDigits),
            ),
            optional(seq('.', optional(hexDigits))),
          ),
          seq('.', decimalDigits),
        ),
        optional(seq(
          /[eEpP]/,
          optional(seq(
            optional(/[-\+]/),
            hexDigits,
          )),
        )),
        repeat(choice('u', 'l', 'U', 'L', 'f', 'F', 'i')),
      ));
    },

    char_literal: cpp.rules.char_literal,

    concatenated_string: $ => prec.right(seq(
      choice(
        seq($.string_literal, choice($.string_literal, $.identifier)),
        seq($.identifier, $.string_literal),
      ),
      repeat(choice($.string_literal, $.identifier)),
    )),

    string_literal: $ => seq(
      choice(seq('@', '"'), '"', 'L"', 'u"', 'U"', 'u8"'),
      repeat(choice(
        alias(token.immediate(prec(1, /[^\\"\n]+/)), $.string_content),
        $.escape_sequence,
      )),
      '"',
    ),

    escape_sequence: cpp.rules.escape_sequence,

    system_lib_string: cpp.rules.system_lib_string,

    true: cpp.rules.true,
    false: cpp.rules.false,
    null: cpp.rules.null,

    identifier: cpp.rules.identifier,

    comment: cpp.rules.comment,

    _empty_declaration: cpp.rules._empty_declaration,

    macro_type_specifier: objc.rules.macro_type_specifier,

    // Objective-C: attributes, availability and imports

    objc_bridge: $ => seq(
      'objc_bridge_related',
      '(',
      $.expression,
      ',',
      optional(seq($.expression, ':')),
      ',',
      optional($.expression),
      ')',
    ),

    typeof_specifier: $ => seq(
      choice('__typeof__', '__typeof', 'typeof'),
      '(',
      choice($.expression, $.type_descriptor),
      ')',
    ),

    availability: $ => {
      const item = seq($.identifier, optional(seq('=', choice($.expression, $.version))));
      return seq('availability', '(', commaSep1(item), ')');
    },

    version_number: _ => /\d+([\._]\d+)*/,

    version: $ => choice(
      seq(
        $.platform,
        optional(seq('(', commaSep1(choice($.identifier, $.number_literal)), ')')),
      ),
      $.version_number,
    ),

    platform: _ => choice('ios', 'tvos', 'macos', 'macosx', 'watchos'),

    module_import: $ => seq(
      '@import',
      field('path', seq($.identifier, repeat(seq('.', $.identifier)))),
      ';',
    ),

    ...preprocIfSubset('_in_implementation_definition', $ => $.implementation_definition),
    ...preprocIfSubset('_in_interface_declaration', $ => choice(
      $.declaration,
      $.function_definition,
      $.method_declaration,
      $.property_declaration,
      $.type_definition,
      seq($.struct_specifier, ';'),
      $.preproc_def,
      $.preproc_call,
      $.preproc_undef,
      alias($.preproc_if_in_interface_declaration, $.preproc_if),
      $.preproc_ifdef,
    )),

    preproc_ifdef_in_enumerator: $ => seq(
      choice(preprocessor('ifdef'), preprocessor('ifndef')),
      field('name', $.identifier),
      repeat(seq($.enumerator, ',')),
      field('alternative', optional(choice(
        alias($.preproc_else_in_enumerator, $.preproc_else),
        alias($.preproc_elif_in_enumerator, $.preproc_elif),
        $.preproc_elifdef,
      ))),
      preprocessor('endif'),
    ),

    preproc_else_in_enumerator: $ => seq(
      preprocessor('else'),
      repeat(seq($.enumerator, ',')),
    ),

    preproc_elif_in_enumerator: $ => seq(
      preprocessor('elif'),
      field('condition', $._preproc_expression),
      '\n',
      repeat(seq($.enumerator, ',')),
      field('alternative', optional(choice(
        alias($.preproc_else_in_enumerator, $.preproc_else),
        alias($.preproc_elif_in_enumerator, $.preproc_elif),
      ))),
    ),

    preproc_undef: $ => seq(
      preprocessor('undef'),
      field('name', $.identifier),
      token.immediate(/\r?\n/),
    ),

    preproc_linemarker: $ => seq(
      '#',
      $.number_literal,
      field('filename', $.string_literal),
      optional(seq(
        field('row', $.number_literal),
        optional(field('column', $.number_literal)),
      )),
      token.immediate(/\r?\n/),
    ),

    availability_attribute_specifier: $ => {
      const argument = choice(
        seq($.identifier, optional(seq('(', optional($.method_identifier), ')'))),
        $.string_literal,
        $.concatenated_string,
        $.version,
        $.method_identifier,
      );
      return choice(
        ...BARE_AVAILABILITY_MACROS,
        seq(choice(...CALLED_AVAILABILITY_MACROS), '(', commaSep1(argument), ')'),
      );
    },

    // Objective-C: classes and protocols

    protocol_forward_declaration: $ => seq(
      repeat($._declaration_modifiers),
      '@protocol',
      commaSep1($.identifier),
      ';',
    ),

    class_declaration: $ => seq(
      '@',
      'class',
      $.identifier,
      optional($.parameterized_arguments),
      repeat(seq(',', $.identifier, optional($.parameterized_arguments))),
      ';',
    ),

    class_interface: $ => seq(
      $._class_interface_header,
      optional($._type_params),
      optional($._class_interface_inheritance),
      optional($.parameterized_arguments),
      optional($.instance_variables),
      repeat($._interface_member),
      '@end',
    ),

    _class_interface_header: $ => seq(
      repeat($._declaration_modifiers),
      '@interface',
      $.identifier,
      optional(';'),
    ),

    // An argument list right after the class name is the interface's own
    // list unless an inheritance clause follows; one after generic arguments
    // belongs to them.
    _type_params: $ => choice(
      prec.right(seq($.generic_arguments, optional($.parameterized_arguments))),
      prec(-1, $.parameterized_arguments),
    ),

    _class_interface_inheritance: $ => choice(
      prec(1, seq('(', field('category', optional($.identifier)), ')')),
      prec.right(seq(':', field('superclass', $.identifier), optional($.parameterized_arguments))),
    ),

    class_implementation: $ => seq(
      $._class_implementation_header,
      optional($._type_params),
      optional($._class_implementation_inheritance),
      optional($.instance_variables),
      // A repetition of its own, apart from the one inside `#if` blocks.
      repeat(choice($.implementation_definition)),
      '@end',
    ),

    _class_implementation_header: $ => seq(
      repeat($._declaration_modifiers),
      '@implementation',
      $.identifier,
      optional(';'),
    ),

    _class_implementation_inheritance: $ => choice(
      prec(1, seq('(', field('category', $.identifier), ')')),
      seq(':', field('superclass', $.identifier)),
    ),

    protocol_reference_list: $ => seq(
      '<',
      commaSep1($.identifier),
      '>',
    ),

    parameterized_arguments: $ => {
      const parameter = seq(
        optional(choice('__covariant', '__contravariant')),
        alias($.identifier, $.type_identifier),
        optional(seq(':', $.type_name)),
      );
      // A single bare name is a type name. A longer list that begins with a
      // bare name is read both ways, so that a variance word or a bound
      // further on still makes it the parameter form.
      return choice(
        seq('<', commaSep1(prec(1, $.type_name)), '>'),
        prec(-1, seq('<', parameter, '>')),
        seq('<', parameter, repeat1(seq(',', parameter)), '>'),
      );
    },

    generic_arguments: $ => seq(
      '(',
      commaSep1(alias($.identifier, $.type_identifier)),
      ')',
    ),

    instance_variables: $ => seq(
      '{',
      repeat(seq(
        optional(choice($.attribute_specifier, $.attribute_declaration)),
        $.instance_variable,
      )),
      '}',
      optional(';'),
    ),

    instance_variable: $ => choice(
      $.struct_declaration,
      $.atomic_declaration,
      $.visibility_specification,
      $.preproc_if,
      $.preproc_ifdef,
    ),

    visibility_specification: _ => choice(
      '@private',
      '@protected',
      '@package',
      '@public',
    ),

    protocol_declaration: $ => seq(
      repeat($._declaration_modifiers),
      '@protocol',
      $.identifier,
      optional($.protocol_reference_list),
      repeat($._interface_member),
      repeat($.qualified_protocol_interface_declaration),
      '@end',
    ),

    compatibility_alias_declaration: $ => seq(
      '@compatibility_alias',
      field('class', $.identifier),
      field('alias', $.identifier),
    ),

    qualified_protocol_interface_declaration: $ => seq(
      choice('@optional', '@required'),
      repeat($._interface_member),
    ),

    _interface_member: $ => choice(
      $.declaration,
      $.function_definition,
      $.method_declaration,
      $.property_declaration,
      $.type_definition,
      seq($.struct_specifier, ';'),
      $.preproc_def,
      $.preproc_call,
      $.preproc_undef,
      alias($.preproc_if_in_interface_declaration, $.preproc_if),
      $.preproc_ifdef,
    ),

    implementation_definition: $ => choice(
      $.method_definition,
      $.function_definition,
      $.declaration,
      $.type_definition,
      $.property_implementation,
      prec(-1, $.macro_type_specifier),
      seq($.struct_specifier, ';'),
      $.preproc_def,
      $.preproc_function_def,
      $.preproc_call,
      $.preproc_undef,
      alias($.preproc_if_in_implementation_definition, $.preproc_if),
      $.preproc_ifdef,
    ),

    property_implementation: $ => seq(
      choice(
        seq(
          '@synthesize',
          commaSep1(seq($.identifier, optional(seq('=', $.identifier)))),
        ),
        seq(
          '@dynamic',
          optional('(class)'),
          commaSep1($.identifier),
        ),
      ),
      ';',
    ),

    // Objective-C: methods and properties

    method_definition: $ => {
      const selectorPart = seq(
        optional(choice(
          $.identifier,
          seq($.keyword_selector, optional(seq(',', optional('...')))),
        )),
        $.method_parameter,
      );
      const head = choice(
        $.identifier,
        seq($.keyword_selector, optional(seq(',', '...'))),
      );
      return seq(
        choice('-', '+'),
        optional($.method_type),
        optional($.attribute_specifier),
        choice(
          seq(head, optional(seq($.method_parameter, repeat(selectorPart)))),
          seq($.method_parameter, repeat(selectorPart)),
        ),
        optional(seq(',', choice(
          '...',
          commaSep1(alias($.c_method_parameter, $.method_parameter)),
        ))),
        repeat($.declaration),
        repeat($._declaration_modifiers),
        optional(';'),
        $.compound_statement,
        optional(';'),
      );
    },

    method_type: $ => {
      const item = seq(
        optional($.attribute_specifier),
        choice($.type_name, $.parameterized_arguments),
      );
      return seq('(', commaSep1(item), ')');
    },

    keyword_declarator: $ => seq(
      optional($.identifier),
      ';',
      optional($.method_type),
      $.identifier,
    ),

    // Inlined into the method rules.
    keyword_selector: $ => repeat1($.keyword_declarator),

    property_declaration: $ => seq(
      optional($._declaration_modifiers),
      '@property',
      optional($.property_attributes_declaration),
      optional(choice($.attribute_specifier, $.attribute_declaration)),
      choice($.struct_declaration, $.atomic_declaration),
    ),

    property_attributes_declaration: $ => seq(
      '(',
      commaSep($.property_attribute),
      ')',
    ),

    property_attribute: $ => seq(
      $.identifier,
      optional(seq('=', $.identifier, optional(':'))),
    ),

    method_declaration: $ => {
      const selectorPart = choice(
        seq($.identifier, optional($.attribute_specifier), optional($.method_parameter)),
        seq(
          $.keyword_selector,
          optional(seq(',', optional('...'))),
          optional($.attribute_specifier),
          optional($.method_parameter),
        ),
        $.method_parameter,
      );
      return seq(
        choice('-', '+'),
        optional($.method_type),
        optional(choice($.attribute_specifier, $.attribute_declaration)),
        repeat1(selectorPart),
        optional(seq(',', choice(
          '...',
          commaSep1(alias($.c_method_parameter, $.method_parameter)),
        ))),
        repeat($._declaration_modifiers),
        repeat1(';'),
      );
    },

    method_parameter: $ => prec.right(seq(
      ':',
      optional($.method_type),
      optional($._declaration_modifiers),
      choice($.identifier, $._keyword_identifier),
      repeat($._declaration_modifiers),
    )),

    c_method_parameter: $ => prec.left(seq(
      $._declaration_specifiers,
      commaSep1(field('declarator', choice($._declarator, $.init_declarator))),
    )),

    struct_declaration: $ => seq(
      repeat1($.specifier_qualifier),
      commaSep1($.struct_declarator),
      optional($._declaration_modifiers),
      ';',
    ),

    atomic_declaration: $ => prec(1, seq(
      '_Atomic',
      '(',
      $.type_specifier,
      ')',
      alias($.identifier, $.field_identifier),
      ';',
    )),

    specifier_qualifier: $ => choice(
      $.type_specifier,
      $.type_qualifier,
      $.protocol_qualifier,
    ),

    struct_declarator: $ => choice(
      seq($._declarator, optional(seq(':', $.expression))),
      seq(':', $.expression),
    ),

    // Objective-C: statements

    try_statement: $ => seq(
      choice('@try', '__try'),
      $.compound_statement,
      choice(
        seq(repeat1($.catch_clause), optional($.finally_clause)),
        $.finally_clause,
      ),
    ),

    catch_clause: $ => seq(
      choice('@catch', '__catch'),
      optional(seq('(', choice($.type_name, '...'), ')')),
      $.compound_statement,
    ),

    finally_clause: $ => seq(
      choice('@finally', '__finally'),
      $.compound_statement,
    ),

    throw_statement: $ => seq(
      '@throw',
      optional($.expression),
      ';',
    ),

    // Objective-C: expressions

    selector_expression: $ => prec.left(seq(
      '@selector',
      repeat1('('),
      choice($.identifier, /[^)]*/, $.method_identifier),
      repeat1(')'),
    )),

    available_expression: $ => seq(
      choice('@available', '__builtin_available'),
      '(',
      commaSep1(choice(seq($.identifier, optional($.version)), '*')),
      ')',
    ),

    range_expression: $ => prec.left(PREC.OFFSETOF, seq(
      $.expression,
      '...',
      $.expression,
    )),

    block_literal: $ => seq(
      '^',
      optional($.attribute_specifier),
      optional($.type_name),
      optional($.attribute_specifier),
      optional($.parameter_list),
      optional($.attribute_specifier),
      $.compound_statement,
    ),

    message_expression: $ => seq(
      '[',
      field('receiver', choice($.expression, $.generic_specifier)),
      repeat1(seq(
        field('method', $.identifier),
        repeat(seq(':', $.expression, repeat(seq(',', $.expression)))),
      )),
      ']',
    ),

    va_arg_expression: $ => seq(
      'va_arg',
      '(',
      $.expression,
      ',',
      $.type_descriptor,
      ')',
    ),

    ms_asm_block: _ => seq('__asm', '{', /[^}]*/, '}'),

    encode_expression: $ => seq(
      '@encode',
      '(',
      $.type_name,
      ')',
    ),

    synchronized_statement: $ => seq(
      '@synchronized',
      '(',
      commaSep1($.expression),
      ')',
      $.compound_statement,
    ),

    // Objective-C: block pointers and types

    block_pointer_declarator: $ => prec.dynamic(1, prec.right(seq(
      '^',
      repeat($.type_qualifier),
      field('declarator', $._declarator),
    ))),
    block_pointer_field_declarator: $ => prec.dynamic(1, prec.right(seq(
      '^',
      repeat($.type_qualifier),
      field('declarator', $._field_declarator),
    ))),
    block_pointer_type_declarator: $ => prec.dynamic(1, prec.right(seq(
      '^',
      repeat($.type_qualifier),
      field('declarator', $._type_declarator),
    ))),
    abstract_block_pointer_declarator: $ => prec.dynamic(1, prec.right(seq(
      '^',
      repeat($.type_qualifier),
      field('declarator', optional($._abstract_declarator)),
    ))),

    generic_specifier: $ => prec.left(seq(
      alias($.identifier, $.type_identifier),
      repeat1(seq('<', commaSep1($.type_name), '>')),
    )),

    typedefed_specifier: $ => prec.left(seq(
      choice('BOOL', 'IMP', 'SEL', 'Class', 'id'),
      optional($.protocol_reference_list),
    )),

    // Keywords that may also stand where a name is expected; the qualifier
    // or specifier reading wins where both fit. They stand after the
    // Objective-C type names so that "id" is numbered among them.
    _keyword_identifier: $ => prec(-1, alias(choice('const', 'struct', 'in', 'id'), $.identifier)),
    _top_level_keyword_identifier: $ => prec(-1, alias(choice('const', 'in', 'struct'), $.identifier)),

    // Inside a type name, brackets after the specifier belong to the type
    // name's abstract array declarator.
    array_type_specifier: $ => prec(-1, seq(
      $.type_specifier,
      '[',
      optional(seq(repeat($.type_qualifier), $.expression)),
      ']',
    )),

    atdef_field: $ => seq(
      '@defs',
      '(',
      $.identifier,
      ')',
    ),

    protocol_qualifier: _ => choice(
      'in',
      'out',
      'inout',
      'bycopy',
      'byref',
      'oneway',
    ),

    // A "(" or an attribute after the specifiers stays inside the type name,
    // so a block literal's return type keeps a following parameter list as
    // its abstract function declarator.
    type_name: $ => prec.right(seq(
      repeat1(choice($.specifier_qualifier, $.attribute_specifier, $._declarator)),
      optional(choice(
        seq($.protocol_reference_list, optional($._abstract_declarator)),
        $._abstract_declarator,
      )),
    )),

    at_expression: $ => seq('@', $.expression),

    dictionary_literal: $ => seq(
      '@',
      '{',
      optional(seq(commaSep1($.dictionary_pair), optional(','))),
      '}',
    ),

    dictionary_pair: $ => seq($.expression, ':', $.expression),

    array_literal: $ => seq(
      '@',
      '[',
      optional(seq(commaSep1($.expression), optional(','))),
      ']',
    ),

    method_identifier: $ => {
      const colons = repeat1(alias(token.immediate(':'), ':'));
      return seq(
        optional($.identifier),
        colons,
        repeat(seq($.identifier, colons)),
      );
    },
  },
});

// An inline-assembly operand: `[symbol] "constraint" (value)`.
function asmOperand($) {
  return seq(
    optional(seq('[', field('symbol', $.identifier), ']')),
    field('constraint', $.string_literal),
    '(',
    field('value', $.expression),
    ')',
  );
}

// A directive word: the number sign, optional blanks and the word.
function preprocessor(command) {
  return alias(new RegExp('#[ \t]*' + command), '#' + command);
}

// The five conditional-directive rules with the given body; `options` names
// the alternatives that each kind of conditional accepts.
function preprocIf(suffix, content, options) {
  function alternatives($, kinds) {
    return choice(...kinds.map(kind => {
      const name = 'preproc_' + kind;
      return suffix ? alias($[name + suffix], $[name]) : $[name];
    }));
  }

  return {
    ['preproc_if' + suffix]: $ => seq(
      preprocessor('if'),
      field('condition', $._preproc_expression),
      '\n',
      repeat(content($)),
      field('alternative', optional(alternatives($, options.ifAlternatives))),
      preprocessor('endif'),
    ),

    ['preproc_ifdef' + suffix]: $ => seq(
      choice(preprocessor('ifdef'), preprocessor('ifndef')),
      field('name', $.identifier),
      repeat(content($)),
      field('alternative', optional(alternatives($, options.ifdefAlternatives))),
      preprocessor('endif'),
    ),

    ['preproc_else' + suffix]: $ => seq(
      preprocessor('else'),
      repeat(content($)),
    ),

    ['preproc_elif' + suffix]: $ => seq(
      preprocessor('elif'),
      field('condition', $._preproc_expression),
      '\n',
      repeat(content($)),
      field('alternative', optional(alternatives($, options.elifAlternatives))),
    ),

    ['preproc_elifdef' + suffix]: $ => seq(
      choice(preprocessor('elifdef'), preprocessor('elifndef')),
      field('name', $.identifier),
      repeat(content($)),
      field('alternative', optional(alternatives($, options.elifAlternatives))),
    ),
  };
}

// `#if`, `#else` and `#elif` only, for the member lists of classes.
function preprocIfSubset(suffix, content) {
  const all = preprocIf(suffix, content, {
    ifAlternatives: ['else', 'elif'],
    ifdefAlternatives: [],
    elifAlternatives: ['else', 'elif'],
  });
  return {
    ['preproc_if' + suffix]: all['preproc_if' + suffix],
    ['preproc_else' + suffix]: all['preproc_else' + suffix],
    ['preproc_elif' + suffix]: all['preproc_elif' + suffix],
  };
}

