// NetLinx: programs of sections, definitions, events, declarations and
// statements side by side, with case-insensitive keywords, device and
// channel forms, and statements that may end at a line break (the external
// scanner's automatic semicolon).

const KEYWORDS = require('./keywords.js');

// Binding levels, loosest first.
const PREC = {
  COMMA: -2,
  ASSIGNMENT: -1,
  DEVICE: 0,
  LOGICAL_OR: 1,
  LOGICAL_AND: 2,
  INCLUSIVE_OR: 3,
  EXCLUSIVE_OR: 4,
  BITWISE_AND: 5,
  EQUAL: 6,
  RELATIONAL: 7,
  SHIFT: 8,
  ADD: 9,
  MULTIPLY: 10,
  UNARY: 11,
  POSTFIX: 12,
};

const BINARY_OPERATORS = [
  ['+', PREC.ADD],
  ['-', PREC.ADD],
  ['*', PREC.MULTIPLY],
  ['/', PREC.MULTIPLY],
  ['%', PREC.MULTIPLY],
  ['||', PREC.LOGICAL_OR],
  ['or', PREC.LOGICAL_OR],
  ['&&', PREC.LOGICAL_AND],
  ['and', PREC.LOGICAL_AND],
  ['|', PREC.INCLUSIVE_OR],
  ['bor', PREC.INCLUSIVE_OR],
  ['^', PREC.EXCLUSIVE_OR],
  ['bxor', PREC.EXCLUSIVE_OR],
  ['xor', PREC.EXCLUSIVE_OR],
  ['&', PREC.BITWISE_AND],
  ['band', PREC.BITWISE_AND],
  ['==', PREC.EQUAL],
  ['!=', PREC.EQUAL],
  ['<>', PREC.EQUAL],
  ['>', PREC.RELATIONAL],
  ['>=', PREC.RELATIONAL],
  ['<=', PREC.RELATIONAL],
  ['<', PREC.RELATIONAL],
  ['<<', PREC.SHIFT],
  ['>>', PREC.SHIFT],
  ['lshift', PREC.SHIFT],
  ['rshift', PREC.SHIFT],
];

// The word a keyword token matches: its name without the "_keyword" or
// "_keyword_token1" ending and, for the channel operations, without the
// "devchan_" prefix.
function keywordWord(name, index) {
  const symbol = index + 2;
  let word = name;
  if (symbol <= 91) {
    word = word.replace(/_keyword(_token1)?$/, '');
    if (symbol >= 82 && symbol <= 85) word = word.replace(/^devchan_/, '');
  }
  return word;
}

// Keywords by symbol range.
const range = (first, last) => KEYWORDS.slice(first - 2, last - 1);
const COMPILER_VARIABLES = range(102, 107);
const SYSTEM_CONSTANTS = range(108, 299);
const SYSTEM_TYPES = range(300, 317);
const SYSTEM_VARIABLES = range(318, 340);
const SYSTEM_FUNCTIONS = range(341, 533);

// The keyword rules, in symbol order. "on" and "off" are shared by the
// channel handler words and the channel operations, so they stay rules of
// their own around one token each.
function keywordRules() {
  const rules = {};
  KEYWORDS.forEach((name, index) => {
    const pattern = new RegExp(keywordWord(name, index), 'i');
    if (name === 'on_keyword_token1') {
      rules.on_keyword = _ => /on/i;
    } else if (name === 'off_keyword_token1') {
      rules.off_keyword = _ => /off/i;
    } else {
      rules[name] = _ => pattern;
    }
  });
  return rules;
}

// A statement end: a written ";" or the scanner's automatic semicolon.
const SEMI = $ => $._semicolon;

// The triple of conditional-block rules for one context. The general
// context keeps the plain names; the others are shown under them.
function conditionalBlock(suffix, body, dynamic) {
  const name = base => base + suffix;
  const shown = ($, base) => (suffix ? alias($[name(base)], $[base]) : $[base]);
  return {
    [name('preproc_if_defined')]: $ => prec.dynamic(dynamic, seq(
      $.preproc_if_defined_keyword,
      field('name', $.identifier),
      optional(alias(/\n+/, '\n')),
      body($),
      field('alternative', optional(shown($, 'preproc_else'))),
      $.preproc_end_if_keyword,
    )),
    [name('preproc_if_not_defined')]: $ => prec.dynamic(dynamic, seq(
      $.preproc_if_not_defined_keyword,
      field('name', $.identifier),
      optional(alias(/\n+/, '\n')),
      body($),
      field('alternative', optional(shown($, 'preproc_else'))),
      $.preproc_end_if_keyword,
    )),
    [name('preproc_else')]: $ => prec.dynamic(dynamic, seq(
      $.preproc_else_keyword,
      body($),
    )),
  };
}

// The two conditional blocks of a context, shown under the plain names.
function conditionals($, suffix) {
  return [
    alias($['preproc_if_defined' + suffix], $.preproc_if_defined),
    alias($['preproc_if_not_defined' + suffix], $.preproc_if_not_defined),
  ];
}

// The rules of one event kind that has a plain brace block as its body.
function eventDeclaratorList(kind) {
  return $ => seq(
    $[kind + '_event_declarator'],
    repeat(choice(
      $.preproc_include,
      $.preproc_define,
      ...conditionals($, `_in_${kind}_event_declarator`),
      $[kind + '_event_declarator'],
    )),
  );
}

module.exports = grammar({
  name: 'netlinx',

  word: $ => $.identifier,

  extras: $ => [/\s/, $.comment],

  externals: $ => [$._automatic_semicolon],

  supertypes: $ => [
    $.type_specifier,
    $._declarator,
    $._field_declarator,
    $._abstract_declarator,
    $.statement,
    $.expression,
  ],

  inline: $ => [$._semicolon],

  conflicts: $ => [
    [$.preproc_else_in_channel_event_block],
    [$.preproc_else_in_button_event_block],
    [$.preproc_else_in_data_event_block],
    [$.preproc_else_in_release_event_declarator],
    [$.preproc_else_in_push_event_declarator],
    [$.preproc_else_in_custom_event_declarator],
    [$.preproc_else_in_channel_event_declarator],
    [$.preproc_if_defined_in_channel_event_block],
    [$.preproc_else_in_level_event_declarator],
    [$.preproc_else_in_button_event_declarator],
    [$.preproc_if_defined_in_button_event_block],
    [$.preproc_else_in_timeline_event_declarator],
    [$.preproc_else_in_data_event_declarator],
    [$.preproc_if_defined_in_data_event_block],
    [$.preproc_if_defined_in_release_event_declarator],
    [$.preproc_if_defined_in_push_event_declarator],
    [$.preproc_if_defined_in_custom_event_declarator],
    [$.preproc_if_defined_in_channel_event_declarator],
    [$.preproc_if_defined_in_level_event_declarator],
    [$.preproc_if_defined_in_button_event_declarator],
    [$.preproc_if_defined_in_timeline_event_declarator],
    [$.preproc_if_defined_in_data_event_declarator],
    [$.module_name],
    [$.declaration, $._declarator],
    [$.device_literal],
    [$.declaration, $._declaration_modifiers],
    [$.string_expression],
    [$.type_specifier, $.expression],
    [$.preproc_if_defined_in_initializer_list, $.preproc_if_defined_in_initializer_list_no_comma],
    [$.preproc_if_not_defined_in_initializer_list, $.preproc_if_not_defined_in_initializer_list_no_comma],
    [$.preproc_else_in_initializer_list, $.preproc_else_in_initializer_list_no_comma],
  ],

  rules: {
    source_file: $ => repeat($._top_level_item),

    _top_level_item: $ => choice(
      $.program_name,
      $.module_name,
      $.preproc_include,
      $.preproc_define,
      $.preproc_warn,
      $.preproc_disable_warning,
      $.preproc_if_defined,
      $.preproc_if_not_defined,
      $.section,
      $.define_function,
      $.define_call,
      $.define_module,
      $.event_definition,
      $.declaration,
      $.type_definition,
      $._top_level_statement,
    ),

    _block_item: $ => choice(
      $.preproc_include,
      $.preproc_define,
      $.preproc_warn,
      $.preproc_disable_warning,
      $.preproc_if_defined,
      $.preproc_if_not_defined,
      $.define_function,
      $.define_call,
      $.define_module,
      $.declaration,
      $.type_definition,
      $.statement,
    ),

    ...keywordRules(),

    devchan_on_keyword: _ => /on/i,
    devchan_off_keyword: _ => /off/i,

    // Program header and directives

    program_name: $ => seq($.program_name_keyword, '=', $.string_literal),

    module_name: $ => seq(
      $.module_name_keyword,
      '=',
      $.string_literal,
      field('parameters', optional($.parameter_list)),
    ),

    preproc_include_keyword: _ => token(choice(/#include/i, /include/i)),

    preproc_include: $ => seq(
      $.preproc_include_keyword,
      field('path', $.string_literal),
      SEMI($),
    ),

    preproc_define_keyword: _ => /#define/i,

    preproc_define: $ => seq(
      $.preproc_define_keyword,
      field('name', $.identifier),
      field('value', optional($.preproc_arg)),
      SEMI($),
    ),

    preproc_warn_keyword: _ => /#warn/i,

    preproc_warn: $ => seq(
      $.preproc_warn_keyword,
      field('message', $.string_literal),
      SEMI($),
    ),

    preproc_disable_warning_keyword: _ => /#disable_warning/i,

    preproc_disable_warning: $ => seq(
      $.preproc_disable_warning_keyword,
      field('code', $.number_literal),
      SEMI($),
    ),

    preproc_if_defined_keyword: _ => /#if_defined/i,

    ...conditionalBlock('', $ => repeat($._top_level_item), 20),

    preproc_end_if_keyword: _ => /#end_if/i,
    preproc_if_not_defined_keyword: _ => /#if_not_defined/i,
    preproc_else_keyword: _ => /#else/i,

    ...conditionalBlock('_in_field_declaration_list',
      $ => repeat($._field_declaration_list_item), 20),
    ...conditionalBlock('_in_initializer_list', $ => repeat(choice(
      seq(optional(','), choice($.expression, $.initializer_list), optional(',')),
      ',',
    )), 20),
    ...conditionalBlock('_in_initializer_list_no_comma',
      $ => repeat(choice($.expression, $.initializer_list)), -1),
    ...conditionalBlock('_in_button_event_declarator',
      $ => repeat(repeat1($.button_event_declarator)), 20),
    ...conditionalBlock('_in_button_event_block',
      $ => repeat(repeat1($._button_event_block_item)), 20),
    ...conditionalBlock('_in_data_event_declarator',
      $ => repeat(repeat1($.data_event_declarator)), 20),
    ...conditionalBlock('_in_data_event_block',
      $ => repeat(repeat1($._data_event_block_item)), 20),
    ...conditionalBlock('_in_channel_event_declarator',
      $ => repeat(repeat1($.channel_event_declarator)), 20),
    ...conditionalBlock('_in_channel_event_block',
      $ => repeat(repeat1($._channel_event_block_item)), 20),
    ...conditionalBlock('_in_timeline_event_declarator',
      $ => repeat(repeat1($.timeline_event_declarator)), 20),
    ...conditionalBlock('_in_level_event_declarator',
      $ => repeat(repeat1($.level_event_declarator)), 20),
    ...conditionalBlock('_in_custom_event_declarator',
      $ => repeat(repeat1($.custom_event_declarator)), 20),
    ...conditionalBlock('_in_push_event_declarator',
      $ => repeat(repeat1($.push_event_declarator)), 20),
    ...conditionalBlock('_in_release_event_declarator',
      $ => repeat(repeat1($.release_event_declarator)), 20),

    preproc_arg: _ => token(prec(-1, /[^\s]([^/\n]|\/[^*]|\\\r?\n)*/)),

    // Sections

    section: $ => choice(
      $.define_device_section,
      $.define_combine_section,
      $.define_connect_level_section,
      $.define_constant_section,
      $.define_type_section,
      $.define_mutually_exclusive_section,
      $.define_latching_section,
      $.define_toggling_section,
      $.define_variable_section,
      $.define_system_variable_section,
      $.define_event_section,
      $.define_start_section,
      $.define_program_section,
    ),

    define_device_section: $ => $.define_device_keyword,
    define_combine_section: $ => $.define_combine_keyword,
    define_connect_level_section: $ => $.define_connect_level_keyword,
    define_constant_section: $ => $.define_constant_keyword,
    define_type_section: $ => $.define_type_keyword,
    define_mutually_exclusive_section: $ => $.define_mutually_exclusive_keyword,
    define_latching_section: $ => $.define_latching_keyword,
    define_toggling_section: $ => $.define_toggling_keyword,
    define_variable_section: $ => $.define_variable_keyword,
    define_system_variable_section: $ => $.define_system_variable_keyword,
    define_event_section: $ => $.define_event_keyword,
    define_start_section: $ => $.define_start_keyword,
    define_program_section: $ => $.define_program_keyword,

    // Definitions

    define_function: $ => choice(
      seq($.define_function_keyword, $.function_definition),
      seq($.define_library_function_keyword, $.function_declaration),
    ),

    define_call: $ => seq($.define_call_keyword, $.call_definition),

    define_module: $ => seq($.define_module_keyword, $.module_definition),

    module_definition: $ => seq(
      field('module_name', $.string_literal),
      field('instance_name', $.identifier),
      field('parameters', $.argument_list),
      SEMI($),
    ),

    // Events

    event_definition: $ => choice(
      $.data_event_definition,
      $.timeline_event_definition,
      $.button_event_definition,
      $.level_event_definition,
      $.channel_event_definition,
      $.custom_event_definition,
      $.push_event_definition,
      $.release_event_definition,
    ),

    data_event_definition: $ => seq(
      $._data_event_declarator_list,
      field('body', $.data_event_block),
    ),
    _data_event_declarator_list: eventDeclaratorList('data'),
    data_event_declarator: $ => seq(
      $.data_event_keyword,
      field('device', $.data_event_device_reference),
    ),
    data_event_device_reference: $ => seq('[', $.expression, ']'),
    data_event_block: $ => seq('{', repeat($._data_event_block_item), '}'),
    _data_event_block_item: $ => choice(
      $.preproc_include,
      $.preproc_define,
      $.preproc_warn,
      $.preproc_disable_warning,
      ...conditionals($, '_in_data_event_block'),
      $.data_event_handler,
    ),
    data_event_handler: $ => seq(
      field('type', $.data_event_type),
      ':',
      field('body', $.compound_statement),
    ),
    data_event_type: $ => choice(
      $.online_keyword,
      $.offline_keyword,
      $.onerror_keyword,
      $.string_keyword,
      $.command_keyword,
      $.standby_keyword,
      $.awake_keyword,
    ),

    timeline_event_definition: $ => seq(
      $._timeline_event_declarator_list,
      field('body', $.compound_statement),
    ),
    _timeline_event_declarator_list: eventDeclaratorList('timeline'),
    timeline_event_declarator: $ => seq(
      $.timeline_event_keyword,
      field('id', $.timeline_event_id_reference),
    ),
    timeline_event_id_reference: $ => seq('[', $.expression, ']'),

    button_event_definition: $ => seq(
      $._button_event_declarator_list,
      field('body', $.button_event_block),
    ),
    _button_event_declarator_list: eventDeclaratorList('button'),
    button_event_declarator: $ => seq(
      $.button_event_keyword,
      field('devchan', $.button_event_devchan_reference),
    ),
    button_event_devchan_reference: $ => choice(
      seq('[', $.expression, ']'),
      $.devchan_expression,
    ),
    button_event_block: $ => seq('{', repeat($._button_event_block_item), '}'),
    _button_event_block_item: $ => choice(
      $.preproc_include,
      $.preproc_define,
      $.preproc_warn,
      $.preproc_disable_warning,
      ...conditionals($, '_in_button_event_block'),
      $.button_event_handler,
    ),
    button_event_handler: $ => seq(
      field('type', $.button_event_type),
      ':',
      field('body', $.compound_statement),
    ),
    button_event_type: $ => choice(
      $.push_keyword,
      $.release_keyword,
      seq(
        $.hold_keyword,
        '[',
        field('time', $.expression),
        optional(seq(',', $.button_event_hold_repeat)),
        ']',
      ),
    ),
    button_event_hold_repeat: $ => $.repeat_keyword,

    level_event_definition: $ => seq(
      $._level_event_declarator_list,
      field('body', $.compound_statement),
    ),
    _level_event_declarator_list: eventDeclaratorList('level'),
    level_event_declarator: $ => seq(
      $.level_event_keyword,
      field('devlev', $.level_event_devlev_reference),
    ),
    level_event_devlev_reference: $ => choice(
      seq('[', $.expression, ']'),
      $.devlev_expression,
    ),

    channel_event_definition: $ => seq(
      $._channel_event_declarator_list,
      field('body', $.channel_event_block),
    ),
    _channel_event_declarator_list: eventDeclaratorList('channel'),
    channel_event_declarator: $ => seq(
      $.channel_event_keyword,
      field('devchan', $.channel_event_devchan_reference),
    ),
    channel_event_devchan_reference: $ => choice(
      seq('[', $.expression, ']'),
      $.devchan_expression,
    ),
    channel_event_block: $ => seq('{', repeat($._channel_event_block_item), '}'),
    _channel_event_block_item: $ => choice(
      $.preproc_include,
      $.preproc_define,
      $.preproc_warn,
      $.preproc_disable_warning,
      ...conditionals($, '_in_channel_event_block'),
      $.channel_event_handler,
    ),
    channel_event_handler: $ => seq(
      field('type', $.channel_event_type),
      ':',
      field('body', $.compound_statement),
    ),
    channel_event_type: $ => choice($.on_keyword, $.off_keyword),

    custom_event_definition: $ => seq(
      $._custom_event_declarator_list,
      field('body', $.compound_statement),
    ),
    _custom_event_declarator_list: eventDeclaratorList('custom'),
    custom_event_declarator: $ => seq(
      $.custom_event_keyword,
      field('reference', $.custom_event_reference),
    ),
    custom_event_reference: $ => choice(
      seq(
        '[',
        field('device', $.expression),
        ',',
        field('id', $.expression),
        ',',
        field('type', $.expression),
        ']',
      ),
      seq(
        '[',
        field('devchan', $.expression),
        ',',
        field('eventid', $.expression),
        ']',
      ),
    ),

    push_event_definition: $ => seq(
      $._push_event_declarator_list,
      field('body', $.compound_statement),
    ),
    _push_event_declarator_list: eventDeclaratorList('push'),
    push_event_declarator: $ => seq(
      $.push_keyword,
      field('devchan', $.push_event_devchan_reference),
    ),
    push_event_devchan_reference: $ => choice(
      seq('[', $.expression, ']'),
      $.devchan_expression,
    ),

    release_event_definition: $ => seq(
      $._release_event_declarator_list,
      field('body', $.compound_statement),
    ),
    _release_event_declarator_list: eventDeclaratorList('release'),
    release_event_declarator: $ => seq(
      $.release_keyword,
      field('devchan', $.release_event_devchan_reference),
    ),
    release_event_devchan_reference: $ => choice(
      seq('[', $.expression, ']'),
      $.devchan_expression,
    ),

    // Declarators and declarations

    array_declarator: $ => seq(
      field('declarator', $._declarator),
      '[',
      field('size', optional($.expression)),
      ']',
    ),
    array_field_declarator: $ => seq(
      field('declarator', $._field_declarator),
      '[',
      field('size', optional($.expression)),
      ']',
    ),
    abstract_array_declarator: $ => seq(
      field('declarator', optional($._abstract_declarator)),
      '[',
      field('size', optional($.expression)),
      ']',
    ),

    init_declarator: $ => seq(
      field('declarator', $._declarator),
      '=',
      choice(
        field('value', $.expression),
        field('value', $.initializer_list),
      ),
    ),

    compound_statement: $ => seq('{', repeat($._block_item), '}'),

    storage_class_specifier: $ => choice($.local_var_keyword, $.stack_var_keyword),

    type_qualifier: $ => choice(
      $.constant_keyword,
      $.volatile_keyword,
      $.non_volatile_keyword,
      $.persistent_keyword,
    ),

    type_specifier: $ => choice(
      $.intrinsic_type,
      $.system_type,
      alias($.identifier, $.type_identifier),
    ),

    struct_specifier: $ => seq(
      choice($.struct_keyword, $.structure_keyword),
      field('name', alias($.identifier, $.type_identifier)),
      field('body', $.field_declaration_list),
    ),

    field_declaration_list: $ => seq('{', repeat1($._field_declaration_list_item), '}'),

    _field_declaration_list_item: $ => choice(
      $.preproc_define,
      $.preproc_warn,
      $.preproc_disable_warning,
      ...conditionals($, '_in_field_declaration_list'),
      $.field_declaration,
    ),

    field_declaration: $ => seq(
      $._declaration_specifiers,
      optional($._field_declaration_declarator),
      SEMI($),
    ),

    _field_declaration_declarator: $ => seq(
      field('declarator', $._field_declarator),
      repeat(seq(',', field('declarator', $._field_declarator))),
    ),

    intrinsic_type: $ => choice($.primitive_type, $.structured_type),

    primitive_type: $ => choice(
      $.char_keyword,
      $.widechar_keyword,
      $.integer_keyword,
      $.sinteger_keyword,
      $.long_keyword,
      $.slong_keyword,
      $.float_keyword,
      $.double_keyword,
      $.variant_keyword,
      $.variantarray_keyword,
    ),

    structured_type: $ => choice($.dev_keyword, $.devlev_keyword, $.devchan_keyword),

    array_return_type: $ => seq(
      $.type_specifier,
      '[',
      field('size', optional($.expression)),
      ']',
    ),

    function_definition: $ => seq(
      optional(choice(
        field('return_type', $.type_specifier),
        field('return_type', $.array_return_type),
      )),
      field('name', $.identifier),
      field('parameters', $.parameter_list),
      repeat(field('local_declarations', $.declaration)),
      field('body', $.compound_statement),
    ),

    function_declaration: $ => seq(
      optional(choice(
        field('return_type', $.type_specifier),
        field('return_type', $.array_return_type),
      )),
      field('name', $.identifier),
      field('parameters', $.parameter_list),
      optional(seq('=', $.expression)),
      SEMI($),
    ),

    call_definition: $ => seq(
      field('name', $.string_literal),
      field('parameters', optional($.parameter_list)),
      repeat(field('local_declarations', $.declaration)),
      field('body', $.compound_statement),
    ),

    declaration: $ => seq(
      choice(
        $.storage_class_specifier,
        $.type_qualifier,
        $._declaration_specifiers,
      ),
      optional(field('type', alias($.identifier, $.type_identifier))),
      field('declarator', $._declaration_declarator),
      repeat(seq(',', field('declarator', $._declaration_declarator))),
      SEMI($),
    ),

    type_definition: $ => seq($.struct_specifier, SEMI($)),

    _declaration_modifiers: $ => choice($.storage_class_specifier, $.type_qualifier),

    _declaration_specifiers: $ => seq(
      repeat($._declaration_modifiers),
      field('type', $.type_specifier),
      repeat($._declaration_modifiers),
    ),

    _declarator: $ => choice(
      $.identifier,
      $.array_declarator,
      $.function_declarator,
      $.parenthesized_declarator,
    ),

    _declaration_declarator: $ => choice(
      $.identifier,
      $.array_declarator,
      $.parenthesized_declarator,
      $.init_declarator,
      alias($.declaration_function_declarator, $.function_declarator),
    ),

    _field_declarator: $ => choice(
      alias($.identifier, $.field_identifier),
      alias($.array_field_declarator, $.array_declarator),
      alias($.parenthesized_field_declarator, $.parenthesized_declarator),
      alias($.function_field_declarator, $.function_declarator),
    ),

    _abstract_declarator: $ => $.abstract_array_declarator,

    function_declarator: $ => seq(
      field('declarator', $._declarator),
      field('parameters', $.parameter_list),
    ),
    declaration_function_declarator: $ => seq(
      field('declarator', $._declarator),
      field('parameters', $.parameter_list),
    ),

    parenthesized_declarator: $ => prec.dynamic(-10, seq('(', $._declarator, ')')),
    parenthesized_field_declarator: $ => prec.dynamic(-10, seq(
      '(',
      optional($._field_declarator),
      ')',
    )),
    function_field_declarator: $ => seq(
      field('declarator', $._field_declarator),
      field('parameters', $.parameter_list),
    ),

    parameter_list: $ => choice(
      seq(
        '(',
        optional(seq(
          $.parameter_declaration,
          repeat(seq(',', $.parameter_declaration)),
        )),
        ')',
      ),
      seq('(', $.compound_statement, ')'),
    ),

    parameter_declaration: $ => seq(
      $._declaration_specifiers,
      optional(choice(
        field('declarator', $._declarator),
        field('declarator', $._abstract_declarator),
      )),
    ),

    // Statements

    statement: $ => choice(
      $.compound_statement,
      $.expression_statement,
      $.if_statement,
      $.switch_statement,
      $.case_statement,
      $.while_statement,
      $.for_statement,
      $.select_statement,
      $.active_statement,
      $.return_statement,
      $.break_statement,
      $.continue_statement,
      $.devchan_operation_statement,
      $.send_string_statement,
      $.send_command_statement,
      $.send_level_statement,
      $.create_buffer_statement,
      $.create_multi_buffer_statement,
      $.clear_buffer_statement,
      $.wait_statement,
      $.wait_until_statement,
      $.cancel_all_wait_statement,
      $.cancel_all_wait_until_statement,
      $.cancel_wait_statement,
      $.cancel_wait_until_statement,
      $.call_statement,
      $.system_call_statement,
    ),

    _top_level_statement: $ => choice(
      $.compound_statement,
      $.expression_statement,
      $.if_statement,
      $.switch_statement,
      $.case_statement,
      $.while_statement,
      $.for_statement,
      $.select_statement,
      $.active_statement,
      $.return_statement,
      $.break_statement,
      $.continue_statement,
      $.devchan_operation_statement,
      $.send_string_statement,
      $.send_command_statement,
      $.send_level_statement,
      $.create_buffer_statement,
      $.create_multi_buffer_statement,
      $.clear_buffer_statement,
      $.wait_statement,
      $.wait_until_statement,
      $.cancel_all_wait_statement,
      $.cancel_all_wait_until_statement,
      $.cancel_wait_statement,
      $.cancel_wait_until_statement,
      $.call_statement,
      $.system_call_statement,
    ),

    expression_statement: $ => seq(
      choice($.expression, $.comma_expression),
      SEMI($),
    ),

    if_statement: $ => prec.right(seq(
      $.if_keyword,
      field('condition', $.parenthesized_expression),
      field('consequence', $.statement),
      optional(field('alternative', $.else_clause)),
    )),

    else_clause: $ => seq($.else_keyword, $.statement),

    switch_statement: $ => seq(
      $.switch_keyword,
      field('condition', $.parenthesized_expression),
      field('body', $.compound_statement),
    ),

    case_statement: $ => prec.right(seq(
      choice(
        seq($.case_keyword, field('value', $.expression)),
        $.default_keyword,
      ),
      ':',
      repeat(choice(
        $.declaration,
        $.compound_statement,
        $.expression_statement,
        $.if_statement,
        $.switch_statement,
        $.while_statement,
        $.for_statement,
        $.select_statement,
        $.active_statement,
        $.return_statement,
        $.break_statement,
        $.continue_statement,
        $.devchan_operation_statement,
        $.send_string_statement,
        $.send_command_statement,
        $.send_level_statement,
        $.create_buffer_statement,
        $.create_multi_buffer_statement,
        $.clear_buffer_statement,
        $.wait_statement,
        $.wait_until_statement,
        $.cancel_all_wait_statement,
        $.cancel_all_wait_until_statement,
        $.cancel_wait_statement,
        $.cancel_wait_until_statement,
        $.call_statement,
        $.system_call_statement,
      )),
    )),

    while_statement: $ => seq(
      choice($.while_keyword, $.long_while_keyword),
      field('condition', $.parenthesized_expression),
      field('body', $.statement),
    ),

    for_statement: $ => seq(
      $.for_keyword,
      '(',
      $._for_statement_body,
      ')',
      field('body', $.statement),
    ),

    _for_statement_body: $ => seq(
      optional(choice(
        field('initializer', $.expression),
        field('initializer', $.comma_expression),
      )),
      ';',
      optional(choice(
        field('condition', $.expression),
        field('condition', $.comma_expression),
      )),
      ';',
      optional(choice(
        field('update', $.expression),
        field('update', $.comma_expression),
      )),
    ),

    _semicolon: $ => choice(';', $._automatic_semicolon),

    select_statement: $ => seq(
      $.select_keyword,
      field('body', $.compound_statement),
    ),

    active_statement: $ => seq(
      $.active_keyword,
      field('condition', $.parenthesized_expression),
      ':',
      field('body', $.statement),
    ),

    return_statement: $ => seq(
      $.return_keyword,
      optional(choice($.expression, $.comma_expression, $.initializer_list)),
      SEMI($),
    ),

    break_statement: $ => seq($.break_keyword, SEMI($)),

    continue_statement: $ => seq($.continue_keyword, SEMI($)),

    devchan_operation_statement: $ => seq(
      field('operation', $.devchan_operation),
      choice(
        field('target', $.devchan_expression),
        field('target', $.devchan_range_expression),
      ),
      SEMI($),
    ),

    devchan_operation: $ => choice(
      $.devchan_to_keyword,
      $.devchan_min_to_keyword,
      $.devchan_total_off_keyword,
      $.devchan_pulse_keyword,
      $.devchan_on_keyword,
      $.devchan_off_keyword,
    ),

    send_string_statement: $ => seq(
      $.send_string_keyword,
      field('device', $.expression),
      ',',
      field('value', $.expression),
      SEMI($),
    ),

    send_command_statement: $ => seq(
      $.send_command_keyword,
      field('device', $.expression),
      ',',
      field('value', $.expression),
      SEMI($),
    ),

    send_level_statement: $ => seq(
      $.send_level_keyword,
      field('device', $.expression),
      ',',
      field('level', $.expression),
      ',',
      field('value', $.expression),
      SEMI($),
    ),

    create_buffer_statement: $ => seq($.create_buffer_keyword, $.comma_expression, SEMI($)),

    create_multi_buffer_statement: $ => seq(
      $.create_multi_buffer_keyword,
      $.comma_expression,
      SEMI($),
    ),

    clear_buffer_statement: $ => seq($.clear_buffer_keyword, $.expression, SEMI($)),

    wait_statement: $ => prec.right(seq(
      $.wait_keyword,
      field('time', $.expression),
      optional(field('name', $.string_literal)),
      optional(SEMI($)),
    )),

    wait_until_statement: $ => prec.right(seq(
      $.wait_until_keyword,
      field('condition', $.expression),
      optional(field('name', $.string_literal)),
      optional(SEMI($)),
    )),

    cancel_all_wait_statement: $ => seq($.cancel_all_wait_keyword, SEMI($)),

    cancel_all_wait_until_statement: $ => seq($.cancel_all_wait_until_keyword, SEMI($)),

    cancel_wait_statement: $ => seq(
      $.cancel_wait_keyword,
      field('name', $.string_literal),
      SEMI($),
    ),

    cancel_wait_until_statement: $ => seq(
      $.cancel_wait_until_keyword,
      field('name', $.string_literal),
      SEMI($),
    ),

    call_statement: $ => seq(
      $.call_keyword,
      field('call', $.string_literal),
      optional(field('arguments', $.argument_list)),
      SEMI($),
    ),

    system_call_statement: $ => seq(
      $.system_call_keyword,
      field('call', $.string_literal),
      optional(field('arguments', $.argument_list)),
      SEMI($),
    ),

    // Expressions

    expression: $ => choice(
      $.identifier,
      $.number_literal,
      $.string_literal,
      $.string_expression,
      $.compiler_variable,
      $.system_constant,
      $.system_variable,
      $.subscript_expression,
      $.call_expression,
      $.field_expression,
      $.parenthesized_expression,
      $.assignment_expression,
      $.unary_expression,
      $.binary_expression,
      $.update_expression,
      $.devchan_expression,
      $.devchan_range_expression,
      $.device_literal,
    ),

    compiler_variable: $ => choice(...COMPILER_VARIABLES.map(name => $[name])),
    system_variable: $ => choice(...SYSTEM_VARIABLES.map(name => $[name])),
    system_constant: $ => choice(...SYSTEM_CONSTANTS.map(name => $[name])),
    system_function: $ => choice(...SYSTEM_FUNCTIONS.map(name => $[name])),
    system_type: $ => choice(...SYSTEM_TYPES.map(name => $[name])),

    assignment_expression: $ => prec.right(PREC.ASSIGNMENT, seq(
      choice(
        field('left', $.identifier),
        field('left', $.subscript_expression),
        field('left', $.call_expression),
        field('left', $.field_expression),
        field('left', $.parenthesized_expression),
        field('left', $.devchan_expression),
        field('left', alias($.system_variable, $.identifier)),
      ),
      field('operator', '='),
      choice(
        field('right', $.expression),
        field('right', $.initializer_list),
      ),
    )),

    unary_expression: $ => prec.left(PREC.UNARY, seq(
      field('operator', choice($.not, $.bnot, '!', '~', '-', '+')),
      field('argument', $.expression),
    )),

    binary_expression: $ => choice(...BINARY_OPERATORS.map(([operator, precedence]) =>
      prec.left(precedence, seq(
        field('left', $.expression),
        field('operator', /^[a-z]+$/.test(operator) ? $[operator] : operator),
        field('right', $.expression),
      )),
    )),

    update_expression: $ => choice(
      prec.right(PREC.UNARY, seq(
        field('operator', choice('--', '++')),
        field('argument', $.expression),
      )),
      prec.left(PREC.POSTFIX, seq(
        field('argument', $.expression),
        field('operator', choice('--', '++')),
      )),
    ),

    subscript_expression: $ => prec.left(PREC.POSTFIX, seq(
      field('argument', $.expression),
      repeat1(seq('[', field('index', optional($.expression)), ']')),
    )),

    call_expression: $ => prec(PREC.POSTFIX, seq(
      choice(
        field('function', $.expression),
        field('function', $.system_function),
      ),
      field('arguments', $.argument_list),
    )),

    comma_expression: $ => prec.right(PREC.COMMA, seq(
      field('left', $.expression),
      ',',
      choice(
        field('right', $.expression),
        field('right', $.comma_expression),
      ),
    )),

    argument_list: $ => seq(
      '(',
      optional(seq(
        choice($.expression, $.compound_statement),
        repeat(seq(',', choice($.expression, $.compound_statement))),
      )),
      ')',
    ),

    field_expression: $ => prec.left(PREC.POSTFIX, seq(
      field('argument', $.expression),
      field('operator', '.'),
      field('field', alias($.identifier, $.field_identifier)),
    )),

    range_operator: _ => '..',

    parenthesized_expression: $ => seq(
      '(',
      choice($.expression, $.comma_expression, $.compound_statement),
      ')',
    ),

    devlev_expression: $ => prec.dynamic(28, seq(
      '[',
      field('device', $.expression),
      ',',
      field('level', $.expression),
      ']',
    )),

    devchan_expression: $ => prec.dynamic(28, seq(
      '[',
      field('device', $.expression),
      ',',
      field('channel', $.expression),
      ']',
    )),

    devchan_range_expression: $ => prec.dynamic(16, seq(
      field('start', $.devchan_expression),
      $.range_operator,
      field('end', $.devchan_expression),
    )),

    string_expression: $ => seq(
      '"',
      optional(seq($.expression, repeat(seq(',', $.expression)))),
      '"',
    ),

    initializer_list: $ => seq(
      '{',
      repeat(choice(
        seq(choice($.expression, $.initializer_list), optional(',')),
        ...conditionals($, '_in_initializer_list'),
        ...conditionals($, '_in_initializer_list_no_comma'),
      )),
      '}',
    ),

    device_literal: $ => prec.dynamic(46, prec(PREC.DEVICE, seq(
      field('device', $.expression),
      ':',
      field('port', $.expression),
      ':',
      field('system', $.expression),
    ))),

    string_literal: $ => seq(
      '\'',
      repeat(choice($.string_content, $.escape_sequence)),
      '\'',
    ),

    string_content: _ => token.immediate(prec(1, /[^'\n]+/)),

    escape_sequence: _ => '\'\'',

    number_literal: _ => token(choice(
      seq(
        optional(/[+-]/),
        choice(seq(/\d+/, optional(seq('.', /\d*/))), seq('.', /\d+/)),
        optional(seq(/[eE]/, optional(/[+-]/), /\d+/)),
      ),
      seq('$', /[0-9a-fA-F]+/),
    )),

    comment: _ => token(choice(
      seq('//', /(\\+(.|\r?\n)|[^\\\n])*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
      seq('(*', /[^*]*\*+([^)/*][^*]*\*+)*/, /[)\/]/),
    )),

    identifier: _ => /[a-zA-Z_][a-zA-Z0-9_]*/,
  },
});
