// The rules of the C++ grammar: C with the preprocessor, GNU and Microsoft
// extensions, then the C++ constructs (modules, concepts, coroutines,
// reflection and splicing). The C++ grammar is built from them as they
// stand; the grammars of its dialects take them over and change what
// differs.
//
// The rules are laid out in the order of the C core first (preprocessor,
// declarations, declarators, statements, expressions, literals) followed by
// the C++ constructs; rule order decides the symbol numbering.

const { commaSep, commaSep1 } = require('../helpers.js');

const PREC = {
  PAREN_DECLARATOR: -10,
  ASSIGNMENT: -2,
  CONDITIONAL: -1,
  DEFAULT: 0,
  LOGICAL_OR: 1,
  LOGICAL_AND: 2,
  INCLUSIVE_OR: 3,
  EXCLUSIVE_OR: 4,
  BITWISE_AND: 5,
  EQUAL: 6,
  RELATIONAL: 7,
  THREE_WAY: 8,
  OFFSETOF: 9,
  SHIFT: 10,
  ADD: 11,
  MULTIPLY: 12,
  CAST: 13,
  SIZEOF: 14,
  UNARY: 15,
  CALL: 16,
  FIELD: 17,
  SUBSCRIPT: 18,
  NEW: 19,
  LAMBDA: 20,
};

// Binary operators shared by preprocessor conditions and expressions, with
// their precedence levels.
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

const ASSIGNMENT_OPERATORS = [
  '=', '*=', '/=', '%=', '+=', '-=', '<<=', '>>=', '&=', '^=', '|=',
  'and_eq', 'or_eq', 'xor_eq',
];

const FOLD_OPERATORS = [
  '+', '-', '*', '/', '%', '^', '&', '|', '=', '<', '>', '<<', '>>',
  '+=', '-=', '*=', '/=', '%=', '^=', '&=', '|=', '>>=', '<<=',
  '==', '!=', '<=', '>=', '&&', '||', ',', '.*', '->*',
  'or', 'and', 'bitor', 'xor', 'bitand', 'not_eq',
];

const PRIMITIVE_TYPES = [
  'bool', 'char', 'int', 'float', 'double', 'void',
  'size_t', 'ssize_t', 'ptrdiff_t', 'intptr_t', 'uintptr_t', 'charptr_t',
  'nullptr_t', 'max_align_t',
  ...[8, 16, 32, 64].map(n => `int${n}_t`),
  ...[8, 16, 32, 64].map(n => `uint${n}_t`),
  ...[8, 16, 32, 64].map(n => `char${n}_t`),
];

const SIZE_WORDS = ['signed', 'unsigned', 'long', 'short'];

// Grammar-level settings of the C++ grammar.
const options = {
  word: $ => $.identifier,

  extras: $ => [/\s|\\\r?\n/, $.comment],

  externals: $ => [
    $.raw_string_delimiter,
    $.raw_string_content,
  ],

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
    $._assignment_left_expression,
    $._non_case_statement,
  ],

  conflicts: $ => [
    // Names read as expressions, types or declarators.
    [$._declarator, $.expression, $.type_specifier],
    [$.expression, $.type_specifier],
    [$._declarator, $.type_specifier],
    [$._declarator, $.expression],
    [$.expression, $.template_type, $.template_function],
    [$.template_type, $.template_function],
    [$.type_specifier, $.expression, $.template_type, $.template_function],
    [$.qualified_identifier, $.qualified_type_name],
    [$.template_type, $.template_function, $.qualified_identifier],
    [$.template_type, $.qualified_type_name],
    [$.template_type, $.template_function, $.qualified_identifier, $.qualified_type_name],
    [$.field_expression, $.template_type, $.template_method],
    [$.field_expression, $.template_method],
    [$.template_type, $.template_method, $.qualified_field_name],
    [$.splice_type_specifier, $.splice_expression],
    // Specifiers, modifiers and attributes.
    [$._declaration_specifiers, $._constructor_specifiers],
    [$._declaration_modifiers, $.attributed_statement, $.using_declaration],
    [$._declaration_modifiers, $.using_declaration],
    [$._declaration_modifiers, $.attributed_statement],
    [$.attributed_statement],
    [$.sized_type_specifier],
    [$.type_specifier, $.sized_type_specifier],
    [$._function_declarator_seq],
    [$.lambda_declarator],
    // Items that are both top-level or block items and statements.
    [$._top_level_item, $._top_level_statement],
    [$._block_item, $.statement],
    // Loop headers.
    [$.expression_statement, $._for_statement_body],
    [$._for_statement_body, $.init_statement],
    // Brackets, braces and parentheses with several readings.
    [$.parameter_list, $.argument_list],
    [$.compound_statement, $.initializer_list],
    [$.comma_expression, $.initializer_list],
    [$.expression, $._lambda_capture_identifier],
    [$.expression, $._lambda_capture],
    [$.expression, $.identifier_pack_expansion],
    [$.structured_binding_declarator, $._lambda_capture_identifier],
    [$.expression, $.structured_binding_declarator],
    [$.expression, $.structured_binding_declarator, $._lambda_capture_identifier],
    // Folds: a unary right fold against a binary one.
    [$._fold_operator, $._binary_fold_operator],
    // A word that may end one construct or begin a longer one.
    [$.type_qualifier, $.extension_expression],
    [$.noexcept],
    [$.type_specifier, $.placeholder_type_specifier],
    [$.storage_class_specifier, $.template_instantiation],
  ],

};

const rules = {
  translation_unit: $ => repeat($._top_level_item),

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
    $.consteval_block_declaration,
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

  _block_item: $ => choice(
    $.function_definition,
    $.linkage_specification,
    $.declaration,
    $.statement,
    $.attributed_statement,
    $.type_definition,
    $._empty_declaration,
    alias($.preproc_if_in_block, $.preproc_if),
    alias($.preproc_ifdef_in_block, $.preproc_ifdef),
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
    $.consteval_block_declaration,
    $.template_declaration,
    $.template_instantiation,
    $.export_declaration,
    $.import_declaration,
    alias($.special_member_definition, $.function_definition),
    alias($.operator_cast_definition, $.function_definition),
    alias($.cast_operator_declaration, $.declaration),
  ),

  // Preprocessor

  preproc_include: $ => seq(
    preprocessor('include'),
    field('path', choice(
      $.string_literal,
      $.system_lib_string,
      $.identifier,
      alias($.preproc_call_expression, $.call_expression),
    )),
    token.immediate(/\r?\n/),
  ),

  preproc_def: $ => seq(
    preprocessor('define'),
    field('name', $.identifier),
    field('value', optional($.preproc_arg)),
    token.immediate(/\r?\n/),
  ),

  preproc_function_def: $ => seq(
    preprocessor('define'),
    field('name', $.identifier),
    field('parameters', $.preproc_params),
    field('value', optional($.preproc_arg)),
    token.immediate(/\r?\n/),
  ),

  preproc_params: $ => seq(
    token.immediate('('),
    optional(seq(
      choice($.identifier, '...'),
      repeat(seq(',', choice($.identifier, '...'))),
    )),
    ')',
  ),

  preproc_call: $ => seq(
    field('directive', $.preproc_directive),
    field('argument', optional($.preproc_arg)),
    token.immediate(/\r?\n/),
  ),

  ...preprocIf('', $ => $._top_level_item),
  ...preprocIf('_in_field_declaration_list', $ => $._field_declaration_list_item),
  // An empty conditional in an enumerator list belongs to the comma family.
  ...preprocIf('_in_enumerator_list', $ => seq($.enumerator, ','), 1),
  ...preprocIf('_in_enumerator_list_no_comma', $ => $.enumerator),

  preproc_arg: _ => token(prec(-1, /\S([^/\n]|\/[^*]|\\\r?\n)*/)),
  preproc_directive: _ => /#[ \t]*[a-zA-Z0-9]\w*/,

  _preproc_expression: $ => choice(
    $.identifier,
    alias($.preproc_call_expression, $.call_expression),
    $.number_literal,
    $.char_literal,
    $.preproc_defined,
    alias($.preproc_unary_expression, $.unary_expression),
    alias($.preproc_binary_expression, $.binary_expression),
    alias($.preproc_parenthesized_expression, $.parenthesized_expression),
  ),

  preproc_parenthesized_expression: $ => seq(
    '(',
    $._preproc_expression,
    ')',
  ),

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

  preproc_argument_list: $ => seq(
    '(',
    commaSep($._preproc_expression),
    ')',
  ),

  preproc_binary_expression: $ => {
    return choice(...BINARY_OPERATORS.map(([operator, precedence]) => {
      return prec.left(precedence, seq(
        field('left', $._preproc_expression),
        field('operator', operator),
        field('right', $._preproc_expression),
      ));
    }));
  },

  // Declarations

  function_definition: $ => seq(
    optional($.ms_call_modifier),
    $._declaration_specifiers,
    optional($.ms_call_modifier),
    field('declarator', $._declarator),
    field('body', choice($.compound_statement, $.try_statement)),
  ),

  declaration: $ => seq(
    $._declaration_specifiers,
    commaSep1(field('declarator', choice(
      seq(
        optional($.ms_call_modifier),
        $._declarator,
        optional($.gnu_asm_expression),
      ),
      $.init_declarator,
    ))),
    ';',
  ),

  type_definition: $ => seq(
    optional('__extension__'),
    'typedef',
    $._type_definition_type,
    $._type_definition_declarators,
    repeat($.attribute_specifier),
    ';',
  ),

  _type_definition_type: $ => seq(
    repeat($.type_qualifier),
    field('type', $.type_specifier),
    repeat($.type_qualifier),
  ),

  _type_definition_declarators: $ => commaSep1(field('declarator', $._type_declarator)),

  _declaration_modifiers: $ => choice(
    $.storage_class_specifier,
    $.type_qualifier,
    $.attribute_specifier,
    $.attribute_declaration,
    $.ms_declspec_modifier,
    'virtual',
  ),

  _declaration_specifiers: $ => prec.right(seq(
    repeat($._declaration_modifiers),
    field('type', $.type_specifier),
    repeat($._declaration_modifiers),
  )),

  linkage_specification: $ => seq(
    'extern',
    field('value', $.string_literal),
    field('body', choice(
      $.function_definition,
      $.declaration,
      $.declaration_list,
    )),
  ),

  attribute_specifier: $ => seq(
    choice('__attribute__', '__attribute'),
    '(',
    $.argument_list,
    ')',
  ),

  attribute: $ => seq(
    optional(seq('using', field('namespace', $.identifier), ':')),
    optional(seq(field('prefix', $.identifier), '::')),
    field('name', $.identifier),
    optional($.argument_list),
  ),

  attribute_declaration: $ => seq(
    '[[',
    choice(
      commaSep1($.attribute),
      commaSep1($.annotation),
    ),
    ']]',
  ),

  ms_declspec_modifier: $ => seq(
    '__declspec',
    '(',
    $.identifier,
    ')',
  ),

  ms_based_modifier: $ => seq(
    '__based',
    $.argument_list,
  ),

  ms_call_modifier: _ => choice(
    '__cdecl',
    '__clrcall',
    '__stdcall',
    '__fastcall',
    '__thiscall',
    '__vectorcall',
  ),

  ms_restrict_modifier: _ => '__restrict',
  ms_unsigned_ptr_modifier: _ => '__uptr',
  ms_signed_ptr_modifier: _ => '__sptr',

  ms_unaligned_ptr_modifier: _ => choice('_unaligned', '__unaligned'),

  ms_pointer_modifier: $ => choice(
    $.ms_unaligned_ptr_modifier,
    $.ms_restrict_modifier,
    $.ms_unsigned_ptr_modifier,
    $.ms_signed_ptr_modifier,
  ),

  declaration_list: $ => prec(1, seq(
    '{',
    repeat($._block_item),
    '}',
  )),

  // Declarators

  _declarator: $ => choice(
    $.attributed_declarator,
    $.pointer_declarator,
    $.function_declarator,
    $.array_declarator,
    $.parenthesized_declarator,
    $.identifier,
    $.reference_declarator,
    $.qualified_identifier,
    $.template_function,
    $.operator_name,
    $.destructor_name,
    $.structured_binding_declarator,
  ),

  _field_declarator: $ => choice(
    alias($.attributed_field_declarator, $.attributed_declarator),
    alias($.pointer_field_declarator, $.pointer_declarator),
    alias($.function_field_declarator, $.function_declarator),
    alias($.array_field_declarator, $.array_declarator),
    alias($.parenthesized_field_declarator, $.parenthesized_declarator),
    alias($.identifier, $.field_identifier),
    alias($.reference_field_declarator, $.reference_declarator),
    $.template_method,
    $.operator_name,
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
    alias($.reference_type_declarator, $.reference_declarator),
  ),

  _abstract_declarator: $ => choice(
    $.abstract_pointer_declarator,
    $.abstract_function_declarator,
    $.abstract_array_declarator,
    $.abstract_parenthesized_declarator,
    $.abstract_reference_declarator,
  ),

  parenthesized_declarator: $ => prec.dynamic(PREC.PAREN_DECLARATOR, seq(
    '(',
    optional($.ms_call_modifier),
    $._declarator,
    ')',
  )),
  parenthesized_field_declarator: $ => prec.dynamic(PREC.PAREN_DECLARATOR, seq(
    '(',
    optional($.ms_call_modifier),
    $._field_declarator,
    ')',
  )),
  parenthesized_type_declarator: $ => prec.dynamic(PREC.PAREN_DECLARATOR, seq(
    '(',
    optional($.ms_call_modifier),
    $._type_declarator,
    ')',
  )),
  abstract_parenthesized_declarator: $ => prec(1, seq(
    '(',
    optional($.ms_call_modifier),
    $._abstract_declarator,
    ')',
  )),

  attributed_declarator: $ => prec.right(seq(
    $._declarator,
    repeat1($.attribute_declaration),
  )),
  attributed_field_declarator: $ => prec.right(seq(
    $._field_declarator,
    repeat1($.attribute_declaration),
  )),
  attributed_type_declarator: $ => prec.right(seq(
    $._type_declarator,
    repeat1($.attribute_declaration),
  )),

  pointer_declarator: $ => prec.dynamic(1, prec.right(seq(
    optional($.ms_based_modifier),
    '*',
    repeat($.ms_pointer_modifier),
    repeat($.type_qualifier),
    field('declarator', $._declarator),
  ))),
  pointer_field_declarator: $ => prec.dynamic(1, prec.right(seq(
    optional($.ms_based_modifier),
    '*',
    repeat($.ms_pointer_modifier),
    repeat($.type_qualifier),
    field('declarator', $._field_declarator),
  ))),
  pointer_type_declarator: $ => prec.dynamic(1, prec.right(seq(
    optional($.ms_based_modifier),
    '*',
    repeat($.ms_pointer_modifier),
    repeat($.type_qualifier),
    field('declarator', $._type_declarator),
  ))),
  abstract_pointer_declarator: $ => prec.dynamic(1, prec.right(seq(
    '*',
    repeat($.ms_pointer_modifier),
    repeat($.type_qualifier),
    field('declarator', optional($._abstract_declarator)),
  ))),

  function_declarator: $ => prec.dynamic(1, seq(
    field('declarator', $._declarator),
    $._function_declarator_seq,
  )),
  function_field_declarator: $ => prec.dynamic(1, seq(
    field('declarator', $._field_declarator),
    $._function_declarator_seq,
  )),
  function_type_declarator: $ => prec.right(seq(
    field('declarator', $._type_declarator),
    field('parameters', $.parameter_list),
  )),
  abstract_function_declarator: $ => seq(
    field('declarator', optional($._abstract_declarator)),
    $._function_declarator_seq,
  ),

  array_declarator: $ => prec(1, seq(
    field('declarator', $._declarator),
    '[',
    repeat(choice($.type_qualifier, 'static')),
    field('size', optional(choice($.expression, '*'))),
    ']',
  )),
  array_field_declarator: $ => prec(1, seq(
    field('declarator', $._field_declarator),
    '[',
    repeat(choice($.type_qualifier, 'static')),
    field('size', optional(choice($.expression, '*'))),
    ']',
  )),
  array_type_declarator: $ => prec(1, seq(
    field('declarator', $._type_declarator),
    '[',
    repeat(choice($.type_qualifier, 'static')),
    field('size', optional(choice($.expression, '*'))),
    ']',
  )),
  abstract_array_declarator: $ => prec(1, seq(
    field('declarator', optional($._abstract_declarator)),
    '[',
    repeat(choice($.type_qualifier, 'static')),
    field('size', optional(choice($.expression, '*'))),
    ']',
  )),

  init_declarator: $ => choice(
    seq(
      field('declarator', $._declarator),
      '=',
      field('value', choice($.initializer_list, $.expression)),
    ),
    seq(
      field('declarator', $._declarator),
      field('value', choice($.initializer_list, $.argument_list)),
    ),
  ),

  compound_statement: $ => seq(
    '{',
    repeat($._block_item),
    '}',
  ),

  storage_class_specifier: _ => choice(
    'extern',
    'static',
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
    'mutable',
    'constinit',
    'consteval',
    $.alignas_qualifier,
  ),

  alignas_qualifier: $ => seq(
    choice('alignas', '_Alignas'),
    '(',
    choice($.expression, $.type_descriptor),
    ')',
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
    $.splice_type_specifier,
  ),

  sized_type_specifier: $ => choice(
    seq(
      repeat1(choice(...SIZE_WORDS)),
      repeat($.type_qualifier),
      field('type', optional(choice(
        prec.dynamic(-1, alias($.identifier, $.type_identifier)),
        $.primitive_type,
      ))),
      repeat(choice(...SIZE_WORDS)),
    ),
    seq(
      field('type', choice(
        prec.dynamic(-1, alias($.identifier, $.type_identifier)),
        $.primitive_type,
      )),
      repeat1(choice(...SIZE_WORDS)),
    ),
  ),

  primitive_type: _ => token(choice(...PRIMITIVE_TYPES)),

  enum_specifier: $ => prec.right(seq(
    'enum',
    optional(choice('class', 'struct')),
    choice(
      seq(
        field('name', $._class_name),
        optional($._enum_base_clause),
        optional(field('body', $.enumerator_list)),
      ),
      field('body', $.enumerator_list),
    ),
    optional($.attribute_specifier),
  )),

  enumerator_list: $ => seq(
    '{',
    repeat(choice(
      seq(choice($.enumerator, $.preproc_call), ','),
      alias($.preproc_if_in_enumerator_list, $.preproc_if),
      alias($.preproc_ifdef_in_enumerator_list, $.preproc_ifdef),
    )),
    optional(choice(
      $.enumerator,
      $.preproc_call,
      alias($.preproc_if_in_enumerator_list_no_comma, $.preproc_if),
      alias($.preproc_ifdef_in_enumerator_list_no_comma, $.preproc_ifdef),
    )),
    '}',
  ),

  struct_specifier: $ => seq(
    'struct',
    $._class_declaration,
  ),

  union_specifier: $ => seq(
    'union',
    $._class_declaration,
  ),

  field_declaration_list: $ => seq(
    '{',
    repeat($._field_declaration_list_item),
    '}',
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
    $.consteval_block_declaration,
    ';',
  ),

  field_declaration: $ => seq(
    $._declaration_specifiers,
    commaSep(seq(
      field('declarator', $._field_declarator),
      optional(choice(
        $.bitfield_clause,
        field('default_value', $.initializer_list),
        seq('=', field('default_value', choice($.expression, $.initializer_list))),
      )),
    )),
    optional($.attribute_specifier),
    ';',
  ),

  bitfield_clause: $ => seq(':', $.expression),

  enumerator: $ => seq(
    field('name', $.identifier),
    optional(seq('=', field('value', $.expression))),
  ),

  parameter_list: $ => seq(
    '(',
    commaSep(choice(
      $.parameter_declaration,
      $.optional_parameter_declaration,
      $.variadic_parameter_declaration,
      $.explicit_object_parameter_declaration,
      '...',
    )),
    ')',
  ),

  parameter_declaration: $ => seq(
    $._declaration_specifiers,
    optional(field('declarator', choice(
      $._declarator,
      $._abstract_declarator,
    ))),
    repeat($.attribute_specifier),
  ),

  // Statements

  attributed_statement: $ => seq(
    repeat1($.attribute_declaration),
    $.statement,
  ),

  statement: $ => choice(
    $.case_statement,
    $._non_case_statement,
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
    $.expansion_statement,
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
    $.expansion_statement,
  ),

  labeled_statement: $ => seq(
    field('label', alias($.identifier, $.statement_identifier)),
    ':',
    choice($.declaration, $.statement),
  ),

  _file_scope_expression_statement: $ => seq(
    optional($._expression_not_binary),
    ';',
  ),

  expression_statement: $ => seq(
    optional(choice(
      $.expression,
      $.comma_expression,
    )),
    ';',
  ),

  if_statement: $ => prec.right(seq(
    'if',
    optional('constexpr'),
    field('condition', $.condition_clause),
    field('consequence', $.statement),
    optional(field('alternative', $.else_clause)),
  )),

  else_clause: $ => seq('else', $.statement),

  switch_statement: $ => seq(
    'switch',
    field('condition', $.condition_clause),
    field('body', $.compound_statement),
  ),

  case_statement: $ => prec.right(seq(
    choice(
      seq('case', field('value', $.expression)),
      'default',
    ),
    ':',
    repeat(choice(
      $._non_case_statement,
      $.declaration,
      $.type_definition,
    )),
  )),

  while_statement: $ => seq(
    'while',
    field('condition', $.condition_clause),
    field('body', $.statement),
  ),

  do_statement: $ => seq(
    'do',
    field('body', $.statement),
    'while',
    field('condition', $.parenthesized_expression),
    ';',
  ),

  for_statement: $ => seq(
    'for',
    '(',
    $._for_statement_body,
    ')',
    field('body', $.statement),
  ),

  _for_statement_body: $ => prec.dynamic(1, seq(
    choice(
      field('initializer', $.declaration),
      seq(field('initializer', optional(choice($.expression, $.comma_expression))), ';'),
    ),
    field('condition', optional(choice($.expression, $.comma_expression))),
    ';',
    field('update', optional(choice($.expression, $.comma_expression))),
  )),

  return_statement: $ => seq(
    'return',
    optional(choice($.expression, $.comma_expression, $.initializer_list)),
    ';',
  ),

  break_statement: _ => seq('break', ';'),

  continue_statement: _ => seq('continue', ';'),

  goto_statement: $ => seq(
    'goto',
    field('label', alias($.identifier, $.statement_identifier)),
    ';',
  ),

  seh_try_statement: $ => seq(
    '__try',
    field('body', $.compound_statement),
    choice($.seh_except_clause, $.seh_finally_clause),
  ),

  seh_except_clause: $ => seq(
    '__except',
    field('filter', $.parenthesized_expression),
    field('body', $.compound_statement),
  ),

  seh_finally_clause: $ => seq(
    '__finally',
    field('body', $.compound_statement),
  ),

  seh_leave_statement: _ => seq('__leave', ';'),

  // Expressions

  expression: $ => choice(
    $._expression_not_binary,
    $.binary_expression,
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
    $.concatenated_string,
    $.char_literal,
    $.parenthesized_expression,
    $.gnu_asm_expression,
    $.extension_expression,
    $.co_await_expression,
    $.requires_expression,
    $.requires_clause,
    $.template_function,
    $.qualified_identifier,
    $.new_expression,
    $.delete_expression,
    $.lambda_expression,
    $.parameter_pack_expansion,
    $.this,
    $.user_defined_literal,
    $.fold_expression,
    $.reflect_expression,
    $.splice_expression,
  ),

  _string: $ => prec.left(choice(
    $.string_literal,
    $.raw_string_literal,
  )),

  comma_expression: $ => seq(
    field('left', $.expression),
    ',',
    field('right', choice($.expression, $.comma_expression)),
  ),

  conditional_expression: $ => prec.right(PREC.CONDITIONAL, seq(
    field('condition', $.expression),
    '?',
    optional(field('consequence', choice($.expression, $.comma_expression))),
    ':',
    field('alternative', $.expression),
  )),

  _assignment_left_expression: $ => choice(
    $.identifier,
    $.call_expression,
    $.field_expression,
    $.pointer_expression,
    $.subscript_expression,
    $.parenthesized_expression,
    $.qualified_identifier,
    $.user_defined_literal,
  ),

  assignment_expression: $ => prec.right(PREC.ASSIGNMENT, seq(
    field('left', $._assignment_left_expression),
    field('operator', choice(...ASSIGNMENT_OPERATORS)),
    field('right', choice($.expression, $.initializer_list)),
  )),

  pointer_expression: $ => prec.left(PREC.CAST, seq(
    field('operator', choice('*', '&')),
    field('argument', $.expression),
  )),

  unary_expression: $ => prec.left(PREC.UNARY, seq(
    field('operator', choice('!', '~', '-', '+', 'not', 'compl')),
    field('argument', $.expression),
  )),

  binary_expression: $ => {
    const table = [
      ...BINARY_OPERATORS,
      ['<=>', PREC.THREE_WAY],
      ['or', PREC.LOGICAL_OR],
      ['and', PREC.LOGICAL_AND],
      ['bitor', PREC.INCLUSIVE_OR],
      ['xor', PREC.EXCLUSIVE_OR],
      ['bitand', PREC.BITWISE_AND],
      ['not_eq', PREC.EQUAL],
    ];

    return choice(...table.map(([operator, precedence]) => {
      return prec.left(precedence, seq(
        field('left', $.expression),
        field('operator', operator),
        field('right', $.expression),
      ));
    }));
  },

  update_expression: $ => {
    const argument = field('argument', $.expression);
    const operator = field('operator', choice('--', '++'));
    return prec.right(PREC.UNARY, choice(
      seq(operator, argument),
      seq(argument, operator),
    ));
  },

  cast_expression: $ => prec(PREC.CAST, seq(
    '(',
    field('type', $.type_descriptor),
    ')',
    field('value', $.expression),
  )),

  type_descriptor: $ => prec.right(seq(
    repeat($.type_qualifier),
    field('type', $.type_specifier),
    repeat($.type_qualifier),
    field('declarator', optional($._abstract_declarator)),
  )),

  sizeof_expression: $ => prec.right(PREC.SIZEOF, choice(
    seq('sizeof', field('value', $.expression)),
    seq('sizeof', '(', field('type', $.type_descriptor), ')'),
    seq('sizeof', '...', '(', field('value', $.identifier), ')'),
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
    field('indices', $.subscript_argument_list),
  )),

  call_expression: $ => prec.dynamic(1, prec(PREC.CALL, seq(
    field('function', choice(
      $.expression,
      $.primitive_type,
      $.splice_type_specifier,
      seq('typename', $.splice_type_specifier),
    )),
    field('arguments', $.argument_list),
  ))),

  gnu_asm_expression: $ => prec(PREC.CALL, seq(
    choice('asm', '__asm__', '__asm'),
    repeat($.gnu_asm_qualifier),
    '(',
    field('assembly_code', choice($._string, $.concatenated_string)),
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

  gnu_asm_qualifier: _ => choice(
    'volatile',
    '__volatile__',
    'inline',
    'goto',
  ),

  gnu_asm_output_operand_list: $ => seq(
    ':',
    commaSep(field('operand', $.gnu_asm_output_operand)),
  ),

  gnu_asm_output_operand: $ => asmOperand($),

  gnu_asm_input_operand_list: $ => seq(
    ':',
    commaSep(field('operand', $.gnu_asm_input_operand)),
  ),

  gnu_asm_input_operand: $ => asmOperand($),

  gnu_asm_clobber_list: $ => seq(
    ':',
    commaSep(field('register', choice($._string, $.concatenated_string))),
  ),

  gnu_asm_goto_list: $ => seq(
    ':',
    commaSep(field('label', $.identifier)),
  ),

  // No static precedence: at the start of a declaration or statement
  // `__extension__` may be a type qualifier or begin an expression, and both
  // readings are kept until the following tokens decide.
  extension_expression: $ => seq(
    '__extension__',
    $.expression,
  ),

  argument_list: $ => seq(
    '(',
    commaSep(choice($.expression, $.initializer_list, $.compound_statement)),
    ')',
  ),

  field_expression: $ => seq(
    prec(PREC.FIELD, seq(
      field('argument', $.expression),
      field('operator', choice('.', '.*', '->')),
    )),
    field('field', choice(
      prec.dynamic(1, alias($.identifier, $.field_identifier)),
      $.destructor_name,
      $.template_method,
      alias($.dependent_field_name, $.dependent_name),
      alias($.qualified_field_name, $.qualified_identifier),
      $.operator_name,
      $.splice_expression,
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
      field('type', choice(
        $._class_name,
        $.primitive_type,
        seq('typename', $.splice_type_specifier),
      )),
      field('value', $.initializer_list),
    ),
  ),

  parenthesized_expression: $ => seq(
    '(',
    choice(
      $.expression,
      $.comma_expression,
      $.compound_statement,
      alias($._parenthesized_assignment, $.assignment_expression),
    ),
    ')',
  ),

  initializer_list: $ => seq(
    '{',
    commaSep(choice(
      $.initializer_pair,
      $.expression,
      $.initializer_list,
    )),
    optional(','),
    '}',
  ),

  initializer_pair: $ => choice(
    seq(
      field('designator', repeat1(choice(
        $.subscript_designator,
        $.field_designator,
        $.subscript_range_designator,
      ))),
      '=',
      field('value', choice($.expression, $.initializer_list)),
    ),
    prec.left(seq(
      field('designator', alias($.identifier, $.field_identifier)),
      ':',
      field('value', choice($.expression, $.initializer_list)),
    )),
  ),

  subscript_designator: $ => seq('[', $.expression, ']'),

  subscript_range_designator: $ => seq(
    '[',
    field('start', $.expression),
    '...',
    field('end', $.expression),
    ']',
  ),

  field_designator: $ => seq('.', alias($.identifier, $.field_identifier)),

  number_literal: _ => {
    const sep = '\'';
    const run = d => seq(d, repeat(seq(optional(sep), d)));
    const dec = run(/[0-9]/);
    const hex = run(/[0-9a-fA-F]/);
    const bin = run(/[01]/);
    const intSuffix = choice(
      seq(/[uU]/, optional(choice(/[lL]/, 'll', 'LL', /[zZ]/))),
      seq(choice(/[lL]/, 'll', 'LL', /[zZ]/), optional(/[uU]/)),
    );
    const floatSuffix = choice(
      seq(/[fF]/, optional(choice('16', '32', '64', '128'))),
      /[lL]/,
      'bf16',
      'BF16',
    );
    const exponent = seq(/[eE]/, optional(/[-+]/), dec);
    const binaryExponent = seq(/[pP]/, optional(/[-+]/), dec);
    return token(seq(
      optional(/[-+]/),
      choice(
        seq(/[1-9]/, repeat(seq(optional(sep), /[0-9]/)), optional(intSuffix)),
        seq('0', repeat(seq(optional(sep), /[0-7]/)), optional(intSuffix)),
        seq(/0[bB]/, bin, optional(intSuffix)),
        seq(/0[xX]/, hex, optional(intSuffix)),
        seq(
          choice(
            seq(dec, '.', optional(dec), optional(exponent)),
            seq('.', dec, optional(exponent)),
            seq(dec, exponent),
          ),
          optional(floatSuffix),
        ),
        seq(
          /0[xX]/,
          choice(
            seq(hex, optional(seq('.', optional(hex)))),
            seq('.', hex),
          ),
          binaryExponent,
          optional(floatSuffix),
        ),
      ),
    ));
  },

  char_literal: $ => seq(
    choice('L\'', 'u\'', 'U\'', 'u8\'', '\''),
    repeat1(choice(
      $.escape_sequence,
      alias(token.immediate(/[^\n']/), $.character),
    )),
    '\'',
  ),

  concatenated_string: $ => prec.right(seq(
    choice($.identifier, $.string_literal, $.raw_string_literal),
    choice($.string_literal, $.raw_string_literal),
    repeat(choice($.string_literal, $.raw_string_literal, $.identifier)),
  )),

  string_literal: $ => seq(
    choice('L"', 'u"', 'U"', 'u8"', '"'),
    repeat(choice(
      alias(token.immediate(prec(1, /[^\\"\n]+/)), $.string_content),
      $.escape_sequence,
    )),
    '"',
  ),

  escape_sequence: _ => token(prec(1, seq(
    '\\',
    choice(
      /[^xuU]/,
      /\d{2,3}/,
      /x[0-9a-fA-F]{1,4}/,
      /u[0-9a-fA-F]{4}/,
      /U[0-9a-fA-F]{8}/,
    ),
  ))),

  system_lib_string: _ => token(seq(
    '<',
    repeat(choice(/[^>\n]/, '\\>')),
    '>',
  )),

  true: _ => token(choice('TRUE', 'true')),
  false: _ => token(choice('FALSE', 'false')),
  null: _ => choice('NULL', 'nullptr'),

  identifier: _ =>
    /(\p{XID_Start}|\$|_|\\u[0-9A-Fa-f]{4}|\\U[0-9A-Fa-f]{8})(\p{XID_Continue}|\$|\\u[0-9A-Fa-f]{4}|\\U[0-9A-Fa-f]{8})*/,

  comment: _ => token(choice(
    seq('//', /(\\+(.|\r?\n)|[^\\\n])*/),
    seq(
      '/*',
      /[^*]*\*+([^/*][^*]*\*+)*/,
      '/',
    ),
  )),

  _empty_declaration: $ => seq(
    $.type_specifier,
    ';',
  ),

  ...preprocIf('_in_block', $ => $._block_item),

  // C++ types

  auto: _ => 'auto',

  placeholder_type_specifier: $ => seq(
    field('constraint', optional(choice(
      alias($.identifier, $.type_identifier),
      $.template_type,
      alias($.qualified_type_name, $.qualified_identifier),
    ))),
    choice($.auto, alias($.decltype_auto_specifier, $.decltype)),
  ),

  decltype_auto_specifier: $ => seq(
    'decltype',
    '(',
    $.auto,
    ')',
  ),

  decltype: $ => seq(
    'decltype',
    '(',
    $.expression,
    ')',
  ),

  annotation: $ => seq('=', $.expression),

  // Classes

  class_specifier: $ => seq(
    'class',
    $._class_declaration,
  ),

  _class_declaration: $ => seq(
    repeat(choice($.attribute_specifier, $.alignas_qualifier)),
    optional($.ms_declspec_modifier),
    repeat($.attribute_declaration),
    $._class_declaration_item,
  ),

  _class_declaration_item: $ => prec.right(seq(
    choice(
      field('name', $._class_name),
      seq(
        optional(field('name', $._class_name)),
        optional($.virtual_specifier),
        optional($.base_class_clause),
        field('body', $.field_declaration_list),
      ),
    ),
    optional($.attribute_specifier),
  )),

  _class_name: $ => prec.right(choice(
    alias($.identifier, $.type_identifier),
    $.template_type,
    alias($.qualified_type_name, $.qualified_identifier),
    $.splice_type_specifier,
  )),

  virtual_specifier: _ => choice(
    'final',
    'override',
  ),

  explicit_function_specifier: $ => choice(
    'explicit',
    prec(PREC.CALL, seq(
      'explicit',
      '(',
      $.expression,
      ')',
    )),
  ),

  base_class_clause: $ => seq(
    ':',
    commaSep1(seq(
      repeat($.attribute_declaration),
      optional(choice(
        seq('virtual', optional($.access_specifier)),
        seq($.access_specifier, optional('virtual')),
      )),
      $._class_name,
      optional('...'),
    )),
  ),

  _enum_base_clause: $ => prec.left(seq(
    ':',
    field('base', choice(
      alias($.qualified_type_name, $.qualified_identifier),
      alias($.identifier, $.type_identifier),
      $.primitive_type,
      $.sized_type_specifier,
    )),
  )),

  dependent_type: $ => prec.dynamic(-1, prec.right(seq(
    'typename',
    $.type_specifier,
  ))),

  // Modules

  module_name: $ => seq(
    $.identifier,
    repeat(seq('.', $.identifier)),
  ),

  module_partition: $ => seq(
    ':',
    $.module_name,
  ),

  module_declaration: $ => seq(
    optional('export'),
    'module',
    field('name', $.module_name),
    optional(field('partition', $.module_partition)),
    optional($.attribute_declaration),
    ';',
  ),

  export_declaration: $ => seq(
    'export',
    choice($._block_item, $.declaration_list),
  ),

  import_declaration: $ => seq(
    'import',
    choice(
      field('name', $.module_name),
      field('partition', $.module_partition),
      field('header', choice($.string_literal, $.system_lib_string)),
    ),
    optional($.attribute_declaration),
    ';',
  ),

  global_module_fragment_declaration: _ => seq('module', ';'),

  private_module_fragment_declaration: _ => seq('module', ':', 'private', ';'),

  // Templates

  template_declaration: $ => seq(
    'template',
    field('parameters', $.template_parameter_list),
    optional($.requires_clause),
    choice(
      $._empty_declaration,
      $.alias_declaration,
      $.declaration,
      $.template_declaration,
      $.function_definition,
      $.concept_definition,
      $.friend_declaration,
      alias($.special_member_declaration, $.declaration),
      alias($.special_member_definition, $.function_definition),
      alias($.operator_cast_definition, $.function_definition),
      alias($.cast_operator_declaration, $.declaration),
    ),
  ),

  template_instantiation: $ => seq(
    optional('extern'),
    'template',
    optional($._declaration_specifiers),
    field('declarator', $._declarator),
    ';',
  ),

  template_parameter_list: $ => seq(
    '<',
    commaSep(choice(
      $.parameter_declaration,
      $.optional_parameter_declaration,
      $.type_parameter_declaration,
      $.variadic_parameter_declaration,
      $.variadic_type_parameter_declaration,
      $.optional_type_parameter_declaration,
      $.template_template_parameter_declaration,
    )),
    alias(token(prec(1, '>')), '>'),
  ),

  type_parameter_declaration: $ => prec(1, seq(
    choice('typename', 'class'),
    optional(alias($.identifier, $.type_identifier)),
  )),

  variadic_type_parameter_declaration: $ => prec(1, seq(
    choice('typename', 'class'),
    '...',
    optional(alias($.identifier, $.type_identifier)),
  )),

  optional_type_parameter_declaration: $ => seq(
    choice('typename', 'class'),
    optional(field('name', alias($.identifier, $.type_identifier))),
    '=',
    field('default_type', $.type_specifier),
  ),

  template_template_parameter_declaration: $ => seq(
    'template',
    field('parameters', $.template_parameter_list),
    choice(
      $.type_parameter_declaration,
      $.variadic_type_parameter_declaration,
      $.optional_type_parameter_declaration,
    ),
  ),

  explicit_object_parameter_declaration: $ => seq(
    $.this,
    $.parameter_declaration,
  ),

  optional_parameter_declaration: $ => seq(
    $._declaration_specifiers,
    field('declarator', optional(choice($._declarator, $.abstract_reference_declarator))),
    '=',
    field('default_value', $.expression),
  ),

  variadic_parameter_declaration: $ => seq(
    $._declaration_specifiers,
    field('declarator', choice(
      $.variadic_declarator,
      alias($.variadic_reference_declarator, $.reference_declarator),
    )),
  ),

  variadic_declarator: $ => seq(
    '...',
    optional($.identifier),
  ),

  variadic_reference_declarator: $ => seq(
    choice('&&', '&'),
    $.variadic_declarator,
  ),

  operator_cast: $ => prec.right(1, seq(
    'operator',
    $._declaration_specifiers,
    field('declarator', $._abstract_declarator),
  )),

  field_initializer_list: $ => seq(
    ':',
    commaSep1($.field_initializer),
  ),

  field_initializer: $ => prec(1, seq(
    choice(
      alias($.identifier, $.field_identifier),
      $.template_method,
      alias($.qualified_field_name, $.qualified_identifier),
    ),
    choice($.initializer_list, $.argument_list),
    optional('...'),
  )),

  member_function_definition: $ => seq(
    $._declaration_specifiers,
    field('declarator', $._field_declarator),
    choice(
      field('body', choice($.compound_statement, $.try_statement)),
      $.default_method_clause,
      $.delete_method_clause,
      $.pure_virtual_clause,
    ),
  ),

  _constructor_specifiers: $ => choice(
    $._declaration_modifiers,
    $.explicit_function_specifier,
  ),

  operator_cast_definition: $ => seq(
    repeat($._constructor_specifiers),
    field('declarator', choice(
      $.operator_cast,
      alias($.qualified_operator_cast_name, $.qualified_identifier),
    )),
    field('body', choice($.compound_statement, $.try_statement)),
  ),

  cast_operator_declaration: $ => seq(
    repeat($._constructor_specifiers),
    field('declarator', choice(
      $.operator_cast,
      alias($.qualified_operator_cast_name, $.qualified_identifier),
    )),
    optional(seq('=', field('default_value', $.expression))),
    ';',
  ),

  constructor_try_statement: $ => seq(
    'try',
    optional($.field_initializer_list),
    field('body', $.compound_statement),
    repeat1($.catch_clause),
  ),

  special_member_definition: $ => seq(
    repeat($._constructor_specifiers),
    field('declarator', $.function_declarator),
    choice(
      seq(
        optional($.field_initializer_list),
        field('body', $.compound_statement),
      ),
      alias($.constructor_try_statement, $.try_statement),
      $.default_method_clause,
      $.delete_method_clause,
      $.pure_virtual_clause,
    ),
  ),

  special_member_declaration: $ => seq(
    repeat($._constructor_specifiers),
    field('declarator', $.function_declarator),
    ';',
  ),

  default_method_clause: _ => seq('=', 'default', ';'),
  delete_method_clause: _ => seq('=', 'delete', ';'),
  pure_virtual_clause: _ => seq('=', /0/, ';'),

  friend_declaration: $ => seq(
    optional('constexpr'),
    'friend',
    choice(
      $.declaration,
      $.function_definition,
      seq(
        optional(choice('class', 'struct', 'union')),
        $._class_name,
        ';',
      ),
    ),
  ),

  access_specifier: _ => choice(
    'public',
    'private',
    'protected',
  ),

  reference_declarator: $ => prec.dynamic(1, prec.right(seq(choice('&', '&&'), $._declarator))),
  reference_field_declarator: $ => prec.dynamic(1, prec.right(seq(choice('&', '&&'), $._field_declarator))),
  reference_type_declarator: $ => prec.dynamic(1, prec.right(seq(choice('&', '&&'), $._type_declarator))),
  abstract_reference_declarator: $ => prec.right(seq(choice('&', '&&'), optional($._abstract_declarator))),

  structured_binding_declarator: $ => prec.dynamic(-1, seq(
    '[',
    commaSep1($.identifier),
    ']',
  )),

  ref_qualifier: _ => choice('&', '&&'),

  _function_declarator_seq: $ => seq(
    field('parameters', $.parameter_list),
    optional($._function_attributes_start),
    optional($.ref_qualifier),
    optional($._function_exception_specification),
    optional($._function_attributes_end),
    optional($.trailing_return_type),
    optional($._function_postfix),
  ),

  _function_attributes_start: $ => prec(1, choice(
    seq(repeat1($.attribute_specifier), repeat($.type_qualifier)),
    repeat1($.type_qualifier),
  )),

  _function_exception_specification: $ => choice(
    $.noexcept,
    $.throw_specifier,
  ),

  _function_attributes_end: $ => prec.right(seq(
    optional($.gnu_asm_expression),
    choice(
      seq(repeat1($.attribute_specifier), repeat($.attribute_declaration)),
      repeat1($.attribute_declaration),
    ),
  )),

  _function_postfix: $ => prec.right(choice(
    repeat1($.virtual_specifier),
    $.requires_clause,
  )),

  trailing_return_type: $ => seq('->', $.type_descriptor),

  noexcept: $ => seq(
    'noexcept',
    optional(seq('(', optional($.expression), ')')),
  ),

  throw_specifier: $ => seq(
    'throw',
    seq('(', commaSep($.type_descriptor), ')'),
  ),

  template_type: $ => seq(
    field('name', alias($.identifier, $.type_identifier)),
    field('arguments', $.template_argument_list),
  ),

  template_method: $ => seq(
    field('name', choice(alias($.identifier, $.field_identifier), $.operator_name)),
    field('arguments', $.template_argument_list),
  ),

  template_function: $ => seq(
    field('name', $.identifier),
    field('arguments', $.template_argument_list),
  ),

  template_argument_list: $ => seq(
    '<',
    commaSep(choice(
      prec.dynamic(3, $.type_descriptor),
      prec.dynamic(2, alias($.type_pack_expansion, $.parameter_pack_expansion)),
      prec.dynamic(1, $.expression),
    )),
    alias(token(prec(1, '>')), '>'),
  ),

  // Namespaces and file-level declarations

  namespace_definition: $ => seq(
    optional('inline'),
    'namespace',
    optional($.attribute_declaration),
    field('name', optional(choice(
      alias($.identifier, $.namespace_identifier),
      $.nested_namespace_specifier,
    ))),
    field('body', $.declaration_list),
  ),

  namespace_alias_definition: $ => seq(
    'namespace',
    field('name', alias($.identifier, $.namespace_identifier)),
    '=',
    choice(
      alias($.identifier, $.namespace_identifier),
      $.nested_namespace_specifier,
      $.splice_specifier,
    ),
    ';',
  ),

  _namespace_specifier: $ => seq(
    optional('inline'),
    alias($.identifier, $.namespace_identifier),
  ),

  nested_namespace_specifier: $ => prec(1, seq(
    optional($._namespace_specifier),
    '::',
    choice($.nested_namespace_specifier, $._namespace_specifier),
  )),

  using_declaration: $ => seq(
    repeat($.attribute_declaration),
    'using',
    optional(choice('namespace', 'enum')),
    choice(
      $.identifier,
      $.qualified_identifier,
      $.splice_type_specifier,
    ),
    ';',
  ),

  alias_declaration: $ => seq(
    'using',
    field('name', alias($.identifier, $.type_identifier)),
    repeat($.attribute_declaration),
    '=',
    field('type', $.type_descriptor),
    ';',
  ),

  static_assert_declaration: $ => seq(
    'static_assert',
    '(',
    field('condition', $.expression),
    optional(seq(
      ',',
      field('message', choice($._string, $.concatenated_string)),
    )),
    ')',
    ';',
  ),

  consteval_block_declaration: $ => seq(
    'consteval',
    field('body', $.compound_statement),
  ),

  concept_definition: $ => seq(
    'concept',
    field('name', $.identifier),
    '=',
    $.expression,
    ';',
  ),

  // C++ statements

  for_range_loop: $ => seq(
    'for',
    '(',
    $._for_range_loop_body,
    ')',
    field('body', $.statement),
  ),

  _for_range_loop_body: $ => seq(
    field('initializer', optional($.init_statement)),
    $._declaration_specifiers,
    field('declarator', $._declarator),
    ':',
    field('right', choice($.expression, $.initializer_list)),
  ),

  init_statement: $ => choice(
    $.alias_declaration,
    $.type_definition,
    $.declaration,
    $.expression_statement,
  ),

  condition_clause: $ => seq(
    '(',
    field('initializer', optional($.init_statement)),
    field('value', choice(
      $.expression,
      $.comma_expression,
      alias($.condition_variable_declaration, $.declaration),
    )),
    ')',
  ),

  condition_variable_declaration: $ => seq(
    $._declaration_specifiers,
    field('declarator', $._declarator),
    choice(
      seq('=', field('value', $.expression)),
      field('value', $.initializer_list),
    ),
  ),

  co_return_statement: $ => seq(
    'co_return',
    optional($.expression),
    ';',
  ),

  co_yield_statement: $ => seq(
    'co_yield',
    $.expression,
    ';',
  ),

  throw_statement: $ => seq(
    'throw',
    optional($.expression),
    ';',
  ),

  try_statement: $ => seq(
    'try',
    field('body', $.compound_statement),
    repeat1($.catch_clause),
  ),

  catch_clause: $ => seq(
    'catch',
    field('parameters', $.parameter_list),
    field('body', $.compound_statement),
  ),

  raw_string_literal: $ => seq(
    choice('R"', 'LR"', 'uR"', 'UR"', 'u8R"'),
    choice(
      seq(
        field('delimiter', $.raw_string_delimiter),
        '(',
        $.raw_string_content,
        ')',
        $.raw_string_delimiter,
      ),
      seq(
        '(',
        $.raw_string_content,
        ')',
      ),
    ),
    '"',
  ),

  subscript_argument_list: $ => seq(
    '[',
    commaSep(choice($.expression, $.initializer_list)),
    ']',
  ),

  co_await_expression: $ => prec.left(PREC.UNARY, seq(
    field('operator', 'co_await'),
    field('argument', $.expression),
  )),

  new_expression: $ => prec.right(PREC.NEW, seq(
    optional('::'),
    'new',
    field('placement', optional($.argument_list)),
    field('type', $.type_specifier),
    field('declarator', optional($.new_declarator)),
    field('arguments', optional(choice(
      $.argument_list,
      $.initializer_list,
    ))),
  )),

  new_declarator: $ => prec.right(seq(
    '[',
    field('length', $.expression),
    ']',
    optional($.new_declarator),
  )),

  delete_expression: $ => seq(
    optional('::'),
    'delete',
    optional(seq('[', ']')),
    $.expression,
  ),

  // Constraints

  type_requirement: $ => seq('typename', $._class_name),

  compound_requirement: $ => seq(
    '{', $.expression, '}',
    optional('noexcept'),
    optional($.trailing_return_type),
    ';',
  ),

  _requirement: $ => choice(
    alias($.expression_statement, $.simple_requirement),
    $.type_requirement,
    $.compound_requirement,
  ),

  requirement_seq: $ => seq('{', repeat($._requirement), '}'),

  // A chain of conjunctions nests to the right: `A && B && C` holds
  // `B && C` as its right side.
  constraint_conjunction: $ => prec.right(PREC.LOGICAL_AND, seq(
    field('left', $._requirement_clause_constraint),
    field('operator', choice('&&', 'and')),
    field('right', $._requirement_clause_constraint),
  )),

  constraint_disjunction: $ => prec.left(PREC.LOGICAL_OR, seq(
    field('left', $._requirement_clause_constraint),
    field('operator', choice('||', 'or')),
    field('right', $._requirement_clause_constraint),
  )),

  _requirement_clause_constraint: $ => choice(
    $.true,
    $.false,
    $._class_name,
    $.fold_expression,
    $.lambda_expression,
    $.requires_expression,
    seq('(', $.expression, ')'),
    $.constraint_conjunction,
    $.constraint_disjunction,
  ),

  requires_clause: $ => seq(
    'requires',
    field('constraint', $._requirement_clause_constraint),
  ),

  requires_parameter_list: $ => seq(
    '(',
    commaSep(choice(
      $.parameter_declaration,
      $.optional_parameter_declaration,
      $.variadic_parameter_declaration,
    )),
    ')',
  ),

  requires_expression: $ => seq(
    'requires',
    field('parameters', optional(alias($.requires_parameter_list, $.parameter_list))),
    field('requirements', $.requirement_seq),
  ),

  // Lambdas

  lambda_specifier: _ => choice(
    'static',
    'constexpr',
    'consteval',
    'mutable',
  ),

  lambda_declarator: $ => choice(
    seq(
      repeat($.attribute_declaration),
      field('parameters', $.parameter_list),
      repeat($.lambda_specifier),
      optional($._function_exception_specification),
      repeat($.attribute_declaration),
      optional($.trailing_return_type),
      optional($.requires_clause),
    ),
    choice(
      seq(
        repeat1($.attribute_declaration),
        repeat($.lambda_specifier),
        optional($._function_exception_specification),
        repeat($.attribute_declaration),
        optional($.trailing_return_type),
      ),
      seq(
        repeat1($.lambda_specifier),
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

  lambda_expression: $ => seq(
    field('captures', $.lambda_capture_specifier),
    optional(seq(
      field('template_parameters', $.template_parameter_list),
      optional(field('constraint', $.requires_clause)),
    )),
    optional(field('declarator', $.lambda_declarator)),
    field('body', $.compound_statement),
  ),

  lambda_capture_specifier: $ => prec(PREC.LAMBDA, seq(
    '[',
    optional(choice(
      $.lambda_default_capture,
      seq(
        optional(seq($.lambda_default_capture, ',')),
        commaSep1(choice(
          $._lambda_capture_identifier,
          $.lambda_capture_initializer,
          $._lambda_capture,
          alias($.identifier_pack_expansion, $.parameter_pack_expansion),
        )),
      ),
    )),
    ']',
  )),

  lambda_default_capture: _ => choice('=', '&'),

  _lambda_capture_identifier: $ => choice(
    $.identifier,
    $.qualified_identifier,
    seq('&', choice(
      $.identifier,
      $.qualified_identifier,
      alias($.identifier_pack_expansion, $.parameter_pack_expansion),
    )),
  ),

  lambda_capture_initializer: $ => seq(
    optional('&'),
    optional('...'),
    field('left', $.identifier),
    '=',
    field('right', $.expression),
  ),

  _lambda_capture: $ => choice(
    $.this,
    seq('*', $.this),
  ),

  // Folds and packs

  fold_expression: $ => seq(
    '(',
    choice(
      $._unary_right_fold,
      $._unary_left_fold,
      $._binary_fold,
    ),
    ')',
  ),

  _fold_operator: _ => choice(...FOLD_OPERATORS),
  _binary_fold_operator: _ => choice(...FOLD_OPERATORS.map(operator => seq(field('operator', operator), '...', operator))),

  _unary_left_fold: $ => seq(
    field('left', '...'),
    field('operator', $._fold_operator),
    field('right', $.expression),
  ),
  _unary_right_fold: $ => seq(
    field('left', $.expression),
    field('operator', $._fold_operator),
    field('right', '...'),
  ),
  _binary_fold: $ => seq(
    field('left', $.expression),
    $._binary_fold_operator,
    field('right', $.expression),
  ),

  parameter_pack_expansion: $ => prec(-1, seq(
    field('pattern', $.expression),
    '...',
  )),

  type_pack_expansion: $ => seq(
    field('pattern', $.type_descriptor),
    '...',
  ),

  identifier_pack_expansion: $ => seq(
    field('pattern', $.identifier),
    '...',
  ),

  // Names

  destructor_name: $ => prec(1, seq('~', $.identifier)),

  dependent_name: $ => seq('template', $.template_function),
  dependent_field_name: $ => seq('template', $.template_method),
  dependent_type_name: $ => seq('template', $.template_type),

  _scope_resolution: $ => prec(1, seq(
    optional(field('scope', choice(
      alias($.identifier, $.namespace_identifier),
      $.template_type,
      $.decltype,
      alias($.dependent_type_name, $.dependent_name),
      $.splice_type_specifier,
      $.splice_expression,
    ))),
    '::',
  )),

  qualified_field_name: $ => seq(
    $._scope_resolution,
    field('name', choice(
      alias($.dependent_field_name, $.dependent_name),
      alias($.qualified_field_name, $.qualified_identifier),
      $.template_method,
      prec.dynamic(2, alias($.identifier, $.field_identifier)),
    )),
  ),

  qualified_identifier: $ => seq(
    $._scope_resolution,
    field('name', choice(
      $.dependent_name,
      $.qualified_identifier,
      $.template_function,
      prec.dynamic(1, seq(optional('template'), $.identifier)),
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
      prec.dynamic(1, alias($.identifier, $.type_identifier)),
    )),
  ),

  qualified_operator_cast_name: $ => seq(
    $._scope_resolution,
    field('name', choice(
      alias($.qualified_operator_cast_name, $.qualified_identifier),
      $.operator_cast,
    )),
  ),

  _parenthesized_assignment: $ => prec.right(PREC.ASSIGNMENT, seq(
    field('left', $.expression),
    field('operator', choice(...ASSIGNMENT_OPERATORS)),
    field('right', choice($.expression, $.initializer_list)),
  )),

  // Reflection and splicing

  reflect_expression: $ => prec.right(seq(
    '^^',
    choice('::', $.expression, $.type_descriptor),
  )),

  splice_specifier: $ => seq('[:', $.expression, ':]'),

  _splice_specialization_specifier: $ => prec(1, seq(
    $.splice_specifier,
    $.template_argument_list,
  )),

  splice_type_specifier: $ => choice(
    $.splice_specifier,
    $._splice_specialization_specifier,
  ),

  splice_expression: $ => choice(
    $.splice_specifier,
    seq('template', $._splice_specialization_specifier),
  ),

  expansion_statement: $ => seq(
    'template',
    'for',
    '(',
    $._for_range_loop_body,
    ')',
    field('body', $.statement),
  ),

  operator_name: $ => prec(1, seq(
    'operator',
    choice(
      'co_await',
      '+', '-', '*', '/', '%',
      '^', '&', '|', '~',
      '!', '=', '<', '>',
      '+=', '-=', '*=', '/=', '%=', '^=', '&=', '|=',
      '<<', '>>', '>>=', '<<=',
      '==', '!=', '<=', '>=',
      '<=>',
      '&&', '||',
      '++', '--',
      ',',
      '->*',
      '->',
      '()', '[]',
      'xor', 'bitand', 'bitor', 'compl',
      'not', 'xor_eq', 'and', 'or', 'not_eq', 'and_eq', 'or_eq',
      seq(choice('new', 'delete'), optional('[]')),
      seq('""', $.identifier),
    ),
  )),

  this: _ => 'this',

  user_defined_literal: $ => seq(
    choice(
      $.number_literal,
      $.char_literal,
      $._string,
      $.concatenated_string,
    ),
    $.literal_suffix,
  ),

  literal_suffix: _ => token.immediate(/[a-zA-Z_]\w*/),
};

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

function preprocessor(command) {
  return alias(new RegExp('#[ \t]*' + command), '#' + command);
}

function preprocIf(suffix, content, precedence = 0) {
  function alternativeBlock($) {
    return choice(
      suffix ? alias($['preproc_else' + suffix], $.preproc_else) : $.preproc_else,
      suffix ? alias($['preproc_elif' + suffix], $.preproc_elif) : $.preproc_elif,
      suffix ? alias($['preproc_elifdef' + suffix], $.preproc_elifdef) : $.preproc_elifdef,
    );
  }

  return {
    ['preproc_if' + suffix]: $ => prec(precedence, seq(
      preprocessor('if'),
      field('condition', $._preproc_expression),
      '\n',
      repeat(content($)),
      field('alternative', optional(alternativeBlock($))),
      preprocessor('endif'),
    )),

    ['preproc_ifdef' + suffix]: $ => prec(precedence, seq(
      choice(preprocessor('ifdef'), preprocessor('ifndef')),
      field('name', $.identifier),
      repeat(content($)),
      field('alternative', optional(alternativeBlock($))),
      preprocessor('endif'),
    )),

    ['preproc_else' + suffix]: $ => prec(precedence, seq(
      preprocessor('else'),
      repeat(content($)),
    )),

    ['preproc_elif' + suffix]: $ => prec(precedence, seq(
      preprocessor('elif'),
      field('condition', $._preproc_expression),
      '\n',
      repeat(content($)),
      field('alternative', optional(alternativeBlock($))),
    )),

    ['preproc_elifdef' + suffix]: $ => prec(precedence, seq(
      choice(preprocessor('elifdef'), preprocessor('elifndef')),
      field('name', $.identifier),
      repeat(content($)),
      field('alternative', optional(alternativeBlock($))),
    )),
  };
}

// What the module gives the grammars built on it:
// - `options`: the grammar-level settings of the C++ grammar (word, extras,
//   externals, supertypes, inline, conflicts), each a function of `$`.
// - `rules`: the rule functions keyed by rule name, in rule order. A dialect
//   either inherits them through `grammar(cpp, {...})` (the C++ grammar
//   from grammar.js) or picks single rules, `rules.<name>`, for a grammar of
//   its own.
// - `PREC` and the operator, type-word and size-word tables the rules use.
// - Helpers: `commaSep`, `commaSep1`, `preprocessor(word)` (a directive
//   token), `preprocIf(suffix, item, precedence)` (the five conditional
//   rules of one context form, named with the suffix), `asmOperand($)` and
//   `choiceWithout(rule, ...names)` (a choice rule less some alternatives).
// A rule that is a choice, without the alternatives that name the given
// rules: the same rule for a dialect that lacks those constructs.
// The dialect need not define the rules it leaves out.
const choiceWithout = (rule, ...names) => ($) => {
  const left = new Proxy($, {
    get: (target, name) => (names.includes(name) ? { type: 'SYMBOL', name } : target[name]),
  });
  const body = rule(left);
  return choice(...body.members.filter((m) => !(m.type === 'SYMBOL' && names.includes(m.name))));
};

module.exports = {
  PREC,
  BINARY_OPERATORS,
  ASSIGNMENT_OPERATORS,
  FOLD_OPERATORS,
  PRIMITIVE_TYPES,
  SIZE_WORDS,
  options,
  rules,
  asmOperand,
  preprocessor,
  preprocIf,
  commaSep,
  commaSep1,
  choiceWithout,
};
