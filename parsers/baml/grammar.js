// BAML: classes, enums, interfaces and their implementations, functions with
// prompts, clients, generators, retry policies, template strings, tests, and
// the statements, expressions and patterns of function and test bodies.
//
// Keywords are contextual: the word token is `identifier` and a keyword is
// only taken where the parse state has a use for it. Many readings are left
// open for the GLR runtime (configuration against code in test bodies, type
// arguments against comparisons, lambda parameters against parenthesised
// expressions); dynamic precedences pick among the readings that complete.

const PREC = {
  assign: 1,
  return: 2,
  catch: 3,
  coalesce: 4,
  or: 5,
  and: 6,
  bitor: 7,
  bitxor: 8,
  bitand: 9,
  equality: 10,
  comparison: 11,
  shift: 12,
  additive: 13,
  multiplicative: 14,
  prefix: 15,
  postfix: 16,
};

const TYPE_PREC = {
  union: 1,
  function: 2,
  postfix: 3,
};

const COMPANION_WORDS = ['spec', 'stream', 'render_prompt', 'build_request', 'parse'];

function sep1(separator, rule) {
  return seq(rule, repeat(seq(separator, rule)));
}

function commaList(rule) {
  return optional(seq(sep1(',', rule), optional(',')));
}

function optionalSeparator() {
  return optional(choice(',', ';'));
}

module.exports = grammar({
  name: 'baml',

  word: $ => $.identifier,

  extras: $ => [/\s/, $.comment, $.block_comment],

  supertypes: $ => [
    $._type,
    $._statement,
    $._expression,
    $._pattern,
  ],

  conflicts: $ => [
    [$._for_in_header, $.template_for_open],
    [$.parameter, $.function_type_parameter],
    [$.config_array, $.array_expression],
    [$.config_block, $._statement],
    [$.config_block, $.block],
    [$.config_value_path, $._expression],
    [$._config_value, $._expression],
    [$.parameter, $.type_path, $._expression],
    [$.function_type_parameters, $.lambda_parameters],
    [$._is_pattern, $.is_union_pattern],
    [$.call_expression, $.specialized_expression, $.binary_expression],
    [$._upcast_identifier, $.upcast_expression],
    [$.type_path, $._expression],
    [$.type_path, $._expression, $.constructor_expression],
    [$.named_type_argument, $._expression],
    [$.literal_type, $._expression],
    [$._expression, $.named_argument],
    [$.config_block, $.constructor_body],
    [$.binding_pattern, $.destructure_pattern],
    [$.call_expression, $.specialized_expression],
    [$._expression, $.spawn_expression],
    [$.call_expression, $.specialized_expression, $.binary_expression, $.await_expression],
    [$._const_identifier, $.if_expression],
    [$.while_statement, $._const_identifier],
    [$._const_identifier, $.binding_pattern, $.destructure_pattern],
    [$._const_identifier, $.array_pattern],
    [$.call_expression, $.specialized_expression, $.binary_expression, $.unary_expression],
    [$.parameter, $._expression],
    [$.function_type_parameter, $.parenthesized_type, $.type_pattern],
    [$.function_type_parameter, $.tuple_type, $.type_pattern],
    [$._expression, $.constructor_expression],
    [$.config_entry, $._expression, $.constructor_expression],
    [$.config_entry, $._expression],
    [$.let_declaration, $._const_identifier],
    [$.function_type_parameter, $.parenthesized_type],
    [$.function_type_parameter, $.tuple_type],],

  rules: {
    source_file: $ => repeat($._declaration),

    _declaration: $ => choice(
      $.class_declaration,
      $.enum_declaration,
      $.interface_declaration,
      $.implements_for_declaration,
      $.function_declaration,
      $.client_declaration,
      $.client_value_declaration,
      $.generator_declaration,
      $.retry_policy_declaration,
      $.template_string_declaration,
      $.test_declaration,
      $.testset_declaration,
      $.type_alias_declaration,
      $.empty_statement,
      $.let_declaration,
    ),

    // Classes, enums, interfaces and implementations

    class_declaration: $ => seq(
      'class',
      field('name', $.identifier),
      optional(field('type_parameters', $.generic_parameters)),
      field('body', $.class_body),
    ),

    class_body: $ => seq('{', repeat($._class_member), '}'),

    _class_member: $ => choice(
      $.field_declaration,
      $.implements_block,
      $.function_declaration,
      $.block_attribute,
      $.empty_statement,
    ),

    field_declaration: $ => prec.right(seq(
      field('name', $.identifier),
      optional(':'),
      field('type', $._type),
      repeat($.attribute),
      optionalSeparator(),
    )),

    enum_declaration: $ => seq(
      'enum',
      field('name', $.identifier),
      field('body', $.enum_body),
    ),

    enum_body: $ => seq(
      '{',
      repeat(choice($.enum_variant, $.block_attribute, $.empty_statement)),
      '}',
    ),

    enum_variant: $ => prec.right(seq(
      field('name', $.identifier),
      repeat($.attribute),
      optionalSeparator(),
    )),

    interface_declaration: $ => seq(
      'interface',
      field('name', $.identifier),
      optional(field('type_parameters', $.generic_parameters)),
      optional($.requires_clause),
      field('body', $.interface_body),
    ),

    requires_clause: $ => seq('requires', sep1(',', $._type), optional(',')),

    interface_body: $ => seq(
      '{',
      repeat(choice(
        $.field_declaration,
        $.associated_type_declaration,
        $.function_declaration,
        $.block_attribute,
        $.empty_statement,
      )),
      '}',
    ),

    associated_type_declaration: $ => prec.right(seq(
      'type',
      field('name', $.identifier),
      optional(seq('extends', field('bound', $._type))),
      optional(seq('=', field('value', $._type))),
      optionalSeparator(),
    )),

    implements_block: $ => seq(
      choice('implements', 'implement'),
      field('interface', $._type),
      field('body', $.implements_body),
    ),

    implements_for_declaration: $ => seq(
      choice('implements', 'implement'),
      optional(field('type_parameters', $.generic_parameters)),
      field('interface', $._type),
      'for',
      field('target', $._type),
      field('body', $.implements_body),
    ),

    implements_body: $ => seq(
      '{',
      repeat(choice(
        $.associated_type_declaration,
        $.field_link,
        $.function_declaration,
        $.empty_statement,
      )),
      '}',
    ),

    field_link: $ => prec.right(seq(
      field('interface_field', $.identifier),
      'as',
      field('class_field', $.identifier),
      optionalSeparator(),
    )),

    // Functions

    function_declaration: $ => prec.right(seq(
      'function',
      field('name', $.identifier),
      optional(field('type_parameters', $.generic_parameters)),
      field('parameters', $.parameter_list),
      optional(seq('->', field('return_type', $._type))),
      optional($.throws_clause),
      optional(field('body', $.function_body)),
    )),

    parameter_list: $ => seq('(', commaList($.parameter), ')'),

    parameter: $ => seq(
      field('name', $.identifier),
      optional(seq(':', field('type', $._type))),
      optional(seq('=', field('default', $._expression))),
    ),

    throws_clause: $ => seq('throws', field('error', $._type)),

    function_body: $ => seq(
      '{',
      repeat(choice($.client_field, $.prompt_field, $._statement)),
      '}',
    ),

    client_field: $ => prec.right(seq(
      'client',
      optional(':'),
      field('value', choice($.string, $.config_value_path)),
      optional(','),
    )),

    prompt_field: $ => prec.right(seq(
      alias('prompt', $.property_identifier),
      optional(':'),
      field('value', choice($.raw_string, $.backtick_string)),
      optional(','),
    )),

    // Clients, generators, retry policies and configuration

    client_declaration: $ => seq(
      'client',
      optional($.client_type),
      field('name', $.identifier),
      field('body', $.config_block),
    ),

    client_type: $ => seq('<', field('kind', $.identifier), '>'),

    client_value_declaration: $ => prec.right(seq(
      'client',
      field('name', $.identifier),
      '=',
      field('value', $._expression),
      optional(';'),
    )),

    generator_declaration: $ => seq(
      'generator',
      field('name', $.identifier),
      field('body', $.config_block),
    ),

    retry_policy_declaration: $ => seq(
      'retry_policy',
      field('name', $.identifier),
      field('body', $.config_block),
    ),

    config_block: $ => seq('{', repeat(choice($.config_entry, $.empty_statement)), '}'),

    config_entry: $ => prec.dynamic(2, prec.right(seq(
      field('key', choice(
        $.identifier,
        $.string,
        alias('retry_policy', $.identifier),
      )),
      optional(':'),
      field('value', $._config_value),
      optionalSeparator(),
    ))),

    _config_value: $ => choice(
      $.number,
      $.null,
      $.string,
      $.boolean,
      $.raw_string,
      $.config_block,
      $.config_array,
      $.config_value_path,
    ),

    config_array: $ => seq('[', repeat(seq($._config_value, optional(','))), ']'),

    config_value_path: $ => prec.right(seq(
      $.identifier,
      repeat(choice(
        seq('.', $.identifier),
        seq('/', alias(token.immediate(/[A-Za-z0-9_.-]+/), $.identifier)),
      )),
    )),

    // Template strings and tests

    template_string_declaration: $ => seq(
      'template_string',
      field('name', $.identifier),
      optional(field('parameters', $.parameter_list)),
      field('body', $.raw_string),
    ),

    test_declaration: $ => seq(
      'test',
      optional(field('name', $._test_name)),
      field('body', $.test_body),
    ),

    _test_name: $ => choice(
      $.identifier,
      $.string,
      alias($.test_name_concatenation, $.binary_expression),
    ),

    test_name_concatenation: $ => seq(
      field('left', choice($.identifier, $.string)),
      field('operator', '+'),
      field('right', $._expression),
    ),

    test_body: $ => seq(
      '{',
      repeat(choice($.config_entry, $.type_builder_block, $._statement)),
      '}',
    ),

    testset_declaration: $ => seq(
      'testset',
      optional(field('name', $._test_name)),
      field('body', $.test_body),
    ),

    type_builder_block: $ => seq(
      'type_builder',
      '{',
      repeat(choice(
        $.class_declaration,
        $.enum_declaration,
        $.dynamic_type_declaration,
        $.type_alias_declaration,
      )),
      '}',
    ),

    dynamic_type_declaration: $ => seq(
      'dynamic',
      choice($.class_declaration, $.enum_declaration),
    ),

    type_alias_declaration: $ => prec.right(seq(
      'type',
      field('name', $.identifier),
      optional(field('type_parameters', $.generic_parameters)),
      '=',
      field('value', $._type),
      optional(';'),
    )),

    // Generics and attributes

    generic_parameters: $ => seq('<', sep1(',', $.generic_parameter), optional(','), '>'),

    generic_parameter: $ => seq(
      field('name', $.identifier),
      optional(seq('extends', field('bound', seq($._type, repeat(seq('&', $._type)))))),
    ),

    attribute: $ => prec.right(seq(
      '@',
      field('name', $.attribute_name),
      optional(field('arguments', $.attribute_arguments)),
    )),

    block_attribute: $ => prec.right(seq(
      '@@',
      field('name', $.attribute_name),
      optional(field('arguments', $.attribute_arguments)),
    )),

    attribute_name: $ => prec.right(seq(
      choice($.identifier, alias('dynamic', $.identifier)),
      repeat(seq('.', $.identifier)),
    )),

    attribute_arguments: $ => seq('(', commaList($._expression), ')'),

    // Types

    _type: $ => choice(
      $.union_type,
      $.optional_type,
      $.array_type,
      $.type_path,
      $.function_type,
      $.parenthesized_type,
      $.tuple_type,
      $.literal_type,
    ),

    union_type: $ => prec.left(TYPE_PREC.union, seq(
      field('left', $._type),
      '|',
      field('right', $._type),
    )),

    optional_type: $ => prec(TYPE_PREC.postfix, seq(field('type', $._type), '?')),

    array_type: $ => prec(TYPE_PREC.postfix, seq(field('type', $._type), '[', ']')),

    type_path: $ => prec.right(seq(
      $.identifier,
      repeat(seq('.', $.identifier)),
      optional(field('type_arguments', $.type_arguments)),
    )),

    type_arguments: $ => seq(
      '<',
      sep1(',', choice($._type, $.named_type_argument)),
      optional(','),
      '>',
    ),

    named_type_argument: $ => seq(
      field('name', $.identifier),
      '=',
      field('type', $._type),
    ),

    function_type: $ => prec.right(TYPE_PREC.function, seq(
      field('parameters', $.function_type_parameters),
      '->',
      field('return_type', $._type),
      optional($.throws_clause),
    )),

    function_type_parameters: $ => seq('(', commaList($.function_type_parameter), ')'),

    function_type_parameter: $ => choice(
      field('type', $._type),
      seq(field('name', $.identifier), ':', field('type', $._type)),
    ),

    parenthesized_type: $ => seq('(', $._type, ')'),

    tuple_type: $ => seq(
      '(',
      $._type,
      ',',
      optional(seq(sep1(',', $._type), optional(','))),
      ')',
    ),

    literal_type: $ => choice($.number, $.string, $.boolean, $.null),

    // Statements

    _statement: $ => choice(
      $.function_declaration,
      $.test_declaration,
      $.testset_declaration,
      $.empty_statement,
      $.expression_statement,
      $.let_declaration,
      $.let_type_declaration,
      $.while_statement,
      $.for_statement,
      $.defer_statement,
    ),

    empty_statement: _ => ';',

    expression_statement: $ => prec.right(seq($._expression, optional(';'))),

    let_declaration: $ => prec.dynamic(1, prec.right(seq(
      optional('watch'),
      choice('let', 'const'),
      field('pattern', $._pattern),
      optional(seq('=', field('value', $._expression))),
      optional(field('else', $.else_clause)),
      optional(';'),
    ))),

    let_type_declaration: $ => prec.right(seq(
      'let',
      'type',
      field('name', $.identifier),
      optional(seq('extends', field('bound', seq($._type, repeat(seq('&', $._type)))))),
      '=',
      field('value', $._expression),
      optional(field('else', $.else_clause)),
      optional(';'),
    )),

    else_clause: $ => seq('else', field('body', $.block)),

    while_statement: $ => prec.right(seq(
      'while',
      choice(
        field('condition', $._expression),
        seq(
          choice('let', 'const'),
          field('pattern', $._pattern),
          '=',
          field('value', $._expression),
        ),
      ),
      field('body', $.block),
      optional(';'),
    )),

    for_statement: $ => prec.right(seq(
      'for',
      choice($._for_in_header, seq('(', $._for_header, ')')),
      field('body', $.block),
      optional(';'),
    )),

    _for_header: $ => choice($._for_in_header, $._for_c_header),

    _for_in_header: $ => seq(
      choice('let', 'const'),
      field('pattern', $._pattern),
      'in',
      field('iterable', $._expression),
    ),

    _for_c_header: $ => seq(
      field('initializer', $.let_declaration),
      field('condition', $._expression),
      ';',
      field('update', $._expression),
    ),

    defer_statement: $ => prec.right(seq('defer', field('body', $.block), optional(';'))),

    // Expressions

    _expression: $ => choice(
      $.identifier,
      alias($._const_identifier, $.identifier),
      $.member_expression,
      $.tuple_field_expression,
      $.upcast_expression,
      $.companion_expression,
      $.index_expression,
      $.call_expression,
      $.specialized_expression,
      $.optional_call_expression,
      $.constructor_expression,
      $.parenthesized_expression,
      $.tuple_expression,
      $.array_expression,
      $.map_expression,
      $.lambda_expression,
      $.block,
      $.if_expression,
      $.match_expression,
      $.catch_expression,
      $.is_expression,
      $.binary_expression,
      $.coalesce_expression,
      $.unary_expression,
      $.assignment_expression,
      $.await_expression,
      $.spawn_expression,
      $.throw_expression,
      $.return_expression,
      $.break_expression,
      $.continue_expression,
      $.number,
      $.string,
      $.byte_string,
      $.raw_quoted_string,
      $.null,
      $.boolean,
      $.raw_string,
      $.backtick_string,
    ),

    _const_identifier: _ => prec.dynamic(-1, 'const'),

    member_expression: $ => prec(PREC.postfix, seq(
      field('object', $._expression),
      field('operator', choice('.', '?.')),
      field('property', alias(choice($.identifier, $._upcast_identifier), $.property_identifier)),
    )),

    _upcast_identifier: _ => prec.dynamic(-1, prec(PREC.postfix, 'upcast')),

    tuple_field_expression: $ => prec(PREC.postfix, seq(
      field('object', $._expression),
      field('operator', choice('.', '?.')),
      field('field', $.tuple_index),
    )),

    upcast_expression: $ => prec(PREC.postfix, seq(
      field('object', $._expression),
      '.',
      'upcast',
      '<',
      field('type', $._type),
      '>',
      '(',
      ')',
    )),

    companion_expression: $ => prec(PREC.postfix, seq(
      field('function', $._expression),
      token.immediate(/[ \t]*@/),
      field('companion', choice(...COMPANION_WORDS.map(w => alias(w, $.property_identifier)))),
    )),

    index_expression: $ => prec(PREC.postfix, seq(
      field('object', $._expression),
      optional(field('operator', '?.')),
      '[',
      field('index', $._expression),
      ']',
    )),

    call_expression: $ => prec(PREC.postfix, seq(
      field('function', $._expression),
      optional(field('type_arguments', $.type_arguments)),
      field('arguments', $.arguments),
    )),

    specialized_expression: $ => prec.dynamic(-1, prec(PREC.postfix, seq(
      field('function', $._expression),
      field('type_arguments', $.type_arguments),
    ))),

    optional_call_expression: $ => prec(PREC.postfix, seq(
      field('function', $._expression),
      '?.',
      field('arguments', $.arguments),
    )),

    arguments: $ => seq('(', commaList(choice($._expression, $.named_argument)), ')'),

    named_argument: $ => seq(
      field('name', $.identifier),
      '=',
      field('value', $._expression),
    ),

    constructor_expression: $ => prec.dynamic(1, seq(
      field('type', choice($.identifier, $.member_expression)),
      optional(field('type_arguments', $.type_arguments)),
      field('body', $.constructor_body),
    )),

    constructor_body: $ => seq(
      '{',
      commaList(choice($.constructor_field, $.spread_element)),
      '}',
    ),

    constructor_field: $ => seq(
      field('name', alias($.identifier, $.property_identifier)),
      ':',
      field('value', $._expression),
    ),

    spread_element: $ => seq('...', $._expression),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    tuple_expression: $ => seq(
      '(',
      $._expression,
      ',',
      optional(seq(sep1(',', $._expression), optional(','))),
      ')',
    ),

    array_expression: $ => seq(
      '[',
      commaList(choice($._expression, $.spread_element)),
      ']',
    ),

    map_expression: $ => seq(
      '{',
      sep1(',', choice($.map_entry, $.spread_element)),
      optional(','),
      '}',
    ),

    map_entry: $ => seq(
      field('key', $.string),
      ':',
      field('value', $._expression),
    ),

    lambda_expression: $ => seq(
      field('parameters', $.lambda_parameters),
      '->',
      optional(field('return_type', $._type)),
      optional($.throws_clause),
      field('body', $.block),
    ),

    lambda_parameters: $ => seq('(', commaList($.parameter), ')'),

    block: $ => seq('{', repeat($._statement), '}'),

    if_expression: $ => prec.right(seq(
      'if',
      choice(
        field('condition', $._expression),
        seq(
          choice('let', 'const'),
          field('pattern', $._pattern),
          '=',
          field('value', $._expression),
        ),
      ),
      field('consequence', $.block),
      optional(seq('else', field('alternative', choice($.block, $.if_expression)))),
    )),

    match_expression: $ => seq(
      'match',
      field('value', choice($._expression, $.match_ascription)),
      field('body', $.match_body),
    ),

    match_ascription: $ => seq('(', $._expression, ':', field('type', $._type), ')'),

    match_body: $ => seq('{', repeat($.match_arm), '}'),

    match_arm: $ => prec.right(seq(
      field('pattern', $._pattern),
      optional(field('guard', $.match_guard)),
      '=>',
      field('value', $._expression),
      optionalSeparator(),
    )),

    match_guard: $ => seq('if', $._expression),

    catch_expression: $ => prec.left(PREC.catch, seq($._expression, $.catch_clause)),

    catch_clause: $ => seq(
      choice('catch', 'catch_all'),
      optional(seq(
        '(',
        field('binding', $.identifier),
        optional(seq(',', field('stack_trace', $.identifier))),
        ')',
      )),
      '{',
      repeat($.match_arm),
      '}',
    ),

    is_expression: $ => prec.left(PREC.comparison, seq(
      field('value', $._expression),
      'is',
      field('pattern', $._is_pattern),
    )),

    _is_pattern: $ => choice(
      $._is_pattern_atom,
      alias($.is_union_pattern, $.union_pattern),
    ),

    is_union_pattern: $ => prec.dynamic(1, prec.right(seq(
      $._is_pattern_atom,
      repeat1(seq('|', $._is_pattern_atom)),
    ))),

    _is_pattern_atom: $ => choice(
      $.binding_pattern,
      $.wildcard_pattern,
      $.array_pattern,
      $.paren_pattern,
      $.tuple_pattern,
      $.type_pattern,
    ),

    binary_expression: $ => {
      const table = [
        [PREC.or, '||'],
        [PREC.and, '&&'],
        [PREC.bitor, '|'],
        [PREC.bitxor, '^'],
        [PREC.bitand, '&'],
        [PREC.equality, choice('==', '!=')],
        [PREC.comparison, choice('<', '>', '<=', '>=', 'instanceof')],
        [PREC.shift, choice('<<', '>>')],
        [PREC.additive, choice('+', '-')],
        [PREC.multiplicative, choice('*', '/', '%')],
      ];
      return choice(...table.map(([precedence, operator]) => prec.left(precedence, seq(
        field('left', $._expression),
        field('operator', operator),
        field('right', $._expression),
      ))));
    },

    coalesce_expression: $ => prec.left(PREC.coalesce, seq(
      field('left', $._expression),
      '??',
      field('right', $._expression),
    )),

    unary_expression: $ => prec(PREC.prefix, seq(
      field('operator', choice('+', '-', '!', '~')),
      field('operand', $._expression),
    )),

    assignment_expression: $ => prec.right(PREC.assign, seq(
      field('left', $._expression),
      field('operator', choice('=', '+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=', '<<=', '>>=')),
      field('right', $._expression),
    )),

    await_expression: $ => prec(PREC.prefix, seq('await', field('value', $._expression))),

    spawn_expression: $ => {
      const modifiers = optional(seq(
        'with',
        field('modifier', $._expression),
        repeat(seq(',', field('modifier', $._expression))),
        optional(','),
      ));
      return choice(
        seq('spawn', modifiers, field('body', $.block)),
        prec.dynamic(-1, seq('spawn', field('name', $._expression), modifiers, field('body', $.block))),
      );
    },

    throw_expression: $ => prec.right(PREC.return, seq('throw', field('value', $._expression))),

    return_expression: $ => prec.right(PREC.return, seq(
      'return',
      optional(field('value', $._expression)),
    )),

    break_expression: _ => prec.right('break'),

    continue_expression: _ => prec.right('continue'),

    // Patterns

    _pattern: $ => choice($._pattern_union, $.chain_pattern),

    chain_pattern: $ => seq($._pattern_union, repeat1(seq(':', $._pattern_union))),

    _pattern_union: $ => choice($._pattern_atom, $.union_pattern),

    union_pattern: $ => prec.dynamic(1, seq(
      $._pattern_atom,
      repeat1(seq('|', $._pattern_atom)),
    )),

    _pattern_atom: $ => choice(
      alias($._const_type_pattern, $.type_pattern),
      $.binding_pattern,
      $.wildcard_pattern,
      $.destructure_pattern,
      $.array_pattern,
      $.paren_pattern,
      $.tuple_pattern,
      $.type_pattern,
    ),

    _const_type_pattern: $ => alias($._const_type_path, $.type_path),

    _const_type_path: $ => alias($._const_identifier, $.identifier),

    binding_pattern: $ => seq(choice('let', 'const'), field('name', choice($.identifier, '_'))),

    wildcard_pattern: _ => '_',

    destructure_pattern: $ => seq(
      optional(choice('let', 'const')),
      field('type', seq($.identifier, repeat(seq('.', $.identifier)))),
      '{',
      commaList($.field_pattern),
      '}',
    ),

    field_pattern: $ => seq(
      field('name', alias($.identifier, $.property_identifier)),
      optional(seq(':', field('pattern', $._pattern))),
    ),

    array_pattern: $ => seq(
      optional(choice('let', 'const')),
      '[',
      commaList(choice($._pattern, $.rest_pattern)),
      ']',
    ),

    rest_pattern: $ => prec.right(seq('..', optional($._pattern))),

    paren_pattern: $ => prec.dynamic(-1, seq('(', $._pattern, ')')),

    tuple_pattern: $ => seq(
      '(',
      $._pattern,
      ',',
      optional(seq(sep1(',', $._pattern), optional(','))),
      ')',
    ),

    type_pattern: $ => $._type,

    number: _ => /[0-9]+(n|\.[0-9]+([eE][+-]?[0-9]+)?|[eE][+-]?[0-9]+)?/,

    tuple_index: _ => /[0-9]+/,

    // Literals and strings

    boolean: _ => choice('true', 'false'),

    null: _ => 'null',

    string: _ => /"([^"\\]|\\[^\n])*"/,

    byte_string: _ => /b"([^"\\]|\\[^\n])*"/,

    raw_quoted_string: _ => /r"([^"\\]|\\[^\n])*"/,

    raw_string: $ => choice(...[1, 2, 3, 4, 5, 6, 7, 8].map(n => {
      const hashes = '#'.repeat(n);
      return seq(`${hashes}"`, optional($.raw_string_content), `"${hashes}`);
    })),

    // Content outranks the comment tokens: "//" and "/*" inside a string are text.
    raw_string_content: $ => repeat1(choice(token(prec(1, /[^"]+/)), $.quote)),

    quote: _ => '"',

    backtick_string: $ => {
      // As in raw strings, the text outranks the comment tokens.
      const text = [
        alias(token(prec(1, /[^$\\`]+/)), $.string_content),
        alias('$', $.string_content),
      ];
      return choice(
        seq('`', repeat(choice(...text, $.escape_sequence, $.interpolation)), '`'),
        seq(
          '``',
          repeat(choice(alias('`', $.string_content), ...text, $.escape_sequence, $.interpolation)),
          '``',
        ),
        seq(
          '```',
          repeat(choice(
            alias('`', $.string_content),
            alias('``', $.string_content),
            ...text,
            $.escape_sequence,
            $.interpolation,
          )),
          '```',
        ),
      );
    },

    escape_sequence: _ => /\\[^\n]/,

    interpolation: $ => choice(
      seq('${', repeat1($._statement), '}'),
      seq('${', choice(
        $.template_if_open,
        $.template_else_if,
        $.template_for_open,
        alias('endif', $.template_endif),
        alias('endfor', $.template_endfor),
      ), '}'),
      seq('${', alias('else', $.template_else), '}'),
    ),

    template_for_open: $ => seq(
      'for',
      '(',
      choice('let', 'const'),
      field('pattern', $._pattern),
      'in',
      field('iterable', $._expression),
      ')',
    ),

    template_if_open: $ => seq('if', field('condition', $.parenthesized_expression)),

    template_else_if: $ => seq('else', 'if', field('condition', $.parenthesized_expression)),

    comment: _ => token(seq('//', /.*/)),

    block_comment: _ => token(seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/')),

    identifier: _ => /[A-Za-z_]([A-Za-z0-9_-]|\$[A-Za-z_])*|\$[A-Za-z_][A-Za-z0-9_]*/,
  },
});
