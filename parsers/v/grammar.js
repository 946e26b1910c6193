/**
 * V grammar.
 *
 * Statements end at an explicit token where one follows, otherwise at the
 * `_automatic_separator` that the external scanner (src/scanner.c) finds at a
 * line break. The scanner also cuts string literals into their openings,
 * content, interpolations and closing quotes, and reads comments, which nest.
 */

const { commaSep1 } = require('../helpers.js');

const PREC = {
  as_cast: 1,
  or: 2,
  and: 3,
  is: 4,
  comparative: 5,
  additive: 6,
  multiplicative: 7,
  unary: 8,
  primary: 9,
};

const UNARY_OPERATORS = ['+', '-', '!', '~', '^', '*', '&', '<-'];

const BINARY_OPERATORS = [
  [PREC.or, ['||']],
  [PREC.and, ['&&']],
  [PREC.comparative, ['==', '!=', '<', '<=', '>', '>=', 'in', '!in']],
  [PREC.additive, ['+', '-', '|', '^']],
  [PREC.multiplicative, ['*', '/', '%', '<<', '>>', '>>>', '&', '&^']],
];

const ASSIGNMENT_OPERATORS = [
  '=', '+=', '-=', '*=', '/=', '%=', '<<=', '>>=', '>>>=', '&=', '&^=', '|=', '^=',
];

const BUILTIN_TYPES = [
  'chan', 'thread', 'array', 'string', 'char', 'voidptr', 'byteptr',
  'charptr', 'i8', 'i16', 'i32', 'int', 'i64', 'byte', 'u8', 'u16', 'u32',
  'u64', 'f32', 'f64', 'bool', 'rune', 'map', 'mapnode', 'size_t', 'usize',
  'isize', 'float_literal', 'int_literal', 'IError',
];

// Words that an identifier may spell after "@", so that a keyword can be used
// as a name.
const ESCAPED_WORDS = [
  'IError', '__global', 'array', 'as', 'asm', 'assert', 'bool', 'byte',
  'byteptr', 'chan', 'char', 'charptr', 'const', 'defer', 'else', 'enum',
  'f32', 'f64', 'float_literal', 'fn', 'for', 'go', 'i16', 'i32', 'i64', 'i8',
  'if', 'import', 'in', 'int', 'int_literal', 'interface', 'is', 'isize',
  'lock', 'map', 'mapnode', 'match', 'mut', 'none', 'pub', 'return', 'rlock',
  'rune', 'select', 'size_t', 'string', 'struct', 'thread', 'type', 'u16',
  'u32', 'u64', 'u8', 'union', 'unsafe', 'usize', 'voidptr',
];

const LOWER_START = /[a-z_µα-ω]/;
const WORD_REST = /[0-9A-Za-z_µΑ-Ωα-ω]*/;

const DECIMAL_DIGITS = /[0-9](_?[0-9])*/;
const EXPONENT = /[eE][+-]?[0-9](_?[0-9])*/;

// A line break where a rule asks for one.
function terminator() {
  return choice('\n', '\r', '\r\n');
}

module.exports = grammar({
  name: 'v',

  word: $ => $.identifier,

  extras: $ => [$.comment, /[ \t\r\n]/],

  externals: $ => [
    $._automatic_separator,
    $._braced_interpolation_opening,
    $._unbraced_interpolation_opening,
    $._interpolation_closing,
    $._c_string_opening,
    $._raw_string_opening,
    $._string_opening,
    $._string_content,
    $._string_closing,
    $._comment,
  ],

  supertypes: $ => [
    $._expression,
    $._expression_with_blocks,
    $._simple_type,
    $._statement,
    $._simple_statement,
  ],

  conflicts: $ => [
    [$._expression, $.qualified_type],
    [$._expression, $.fixed_array_type],
    [$._expression, $._binded_type],
  ],

  rules: {
    source_file: $ => repeat(seq(
      choice(
        $._statement,
        $.function_declaration,
        $.global_var_declaration,
        $.const_declaration,
        $.type_declaration,
        $.struct_declaration,
        alias($._binded_struct_declaration, $.struct_declaration),
        $.enum_declaration,
        $.interface_declaration,
        $.module_clause,
        $.import_declaration,
      ),
      optional($._automatic_separator),
    )),

    _expression: $ => choice(
      $.identifier,
      $.int_literal,
      $.c_string_literal,
      $.raw_string_literal,
      $.interpreted_string_literal,
      $._reserved_identifier,
      $.binded_identifier,
      $.call_expression,
      $.selector_expression,
      $.index_expression,
      $._single_line_expression,
    ),

    _single_line_expression: $ => choice(
      $.parenthesized_expression,
      $.unary_expression,
      $.binary_expression,
      $.as_type_cast_expression,
      $.type_cast_expression,
      $.special_call_expression,
      $._expression_with_blocks,
      $.type_initializer,
      $.map,
      $.array,
      $.fixed_array,
      $.empty_literal_value,
      $.pseudo_comptime_identifier,
      $.fn_literal,
      $.slice_expression,
      $.is_expression,
      $.type_selector_expression,
      $.none,
      $.true,
      $.false,
      $.float_literal,
      $.rune_literal,
    ),

    _expression_with_blocks: $ => choice(
      $.unsafe_expression,
      $.sql_expression,
      $.comptime_if_expression,
      $.if_expression,
      $.match_expression,
      $.select_expression,
      $.lock_expression,
    ),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    unary_expression: $ => prec(PREC.unary, seq(
      field('operator', choice(...UNARY_OPERATORS)),
      field('operand', $._expression),
    )),

    binary_expression: $ => choice(...BINARY_OPERATORS.map(([precedence, operators]) =>
      prec.left(precedence, seq(
        field('left', $._expression),
        field('operator', operators.length === 1 ? operators[0] : choice(...operators)),
        field('right', $._expression),
      )),
    )),

    as_type_cast_expression: $ => prec(PREC.as_cast, seq(
      $._expression,
      'as',
      $._simple_type,
    )),

    type_cast_expression: $ => seq(
      field('type', $._simple_type),
      '(',
      field('operand', $._expression),
      ')',
    ),

    call_expression: $ => prec.left(PREC.primary, seq(
      field('function', choice(
        $.identifier,
        $.comptime_identifier,
        $.comptime_selector_expression,
        $.binded_identifier,
        $.selector_expression,
      )),
      field('type_parameters', optional($.type_parameters)),
      field('arguments', $.argument_list),
      optional($.option_propagator),
    )),

    special_argument_list: $ => seq(
      '(',
      choice($.option_type, $._simple_type),
      optional(seq(',', $._expression)),
      ')',
    ),

    special_call_expression: $ => prec.left(PREC.primary, seq(
      field('function', choice($.identifier, $.selector_expression)),
      field('arguments', $.special_argument_list),
      optional($.option_propagator),
    )),

    comptime_identifier: $ => seq('$', $.identifier),

    comptime_selector_expression: $ => seq('$', '(', $.selector_expression, ')'),

    option_propagator: $ => choice('?', $.or_block),

    or_block: $ => seq('or', $.block),

    comment: $ => $._comment,

    escape_sequence: $ => token(/\\([0-9]([0-9]{2})?|x([0-9A-Fa-f]{2})?|u([0-9A-Fa-f]{4})?|U([0-9A-Fa-f]{8})?|\r\n|[^\x00\t\r xuU0-9])/),

    none: $ => 'none',

    true: $ => 'true',

    false: $ => 'false',

    spread_operator: $ => seq('...', $._expression),

    type_initializer: $ => prec(-1, seq(
      field('type', choice(
        $.builtin_type,
        $.type_identifier,
        $.type_placeholder,
        $.generic_type,
        $.qualified_type,
        $._binded_type,
        $.fixed_array_type,
        $.array_type,
        $.pointer_type,
        $.map_type,
        $.channel_type,
      )),
      field('body', $.literal_value),
    )),

    literal_value: $ => seq(
      '{',
      optional(choice(
        commaSep1($.element),
        repeat1(seq(
          choice($.spread_operator, $.keyed_element),
          optional(choice(',', terminator())),
        )),
      )),
      '}',
    ),

    element: $ => $._expression,

    keyed_element: $ => seq(
      field('name', $._element_key),
      ':',
      field('value', $._expression),
    ),

    _element_key: $ => prec(-1, choice(
      alias($.identifier, $.field_identifier),
      $.type_identifier,
      $.int_literal,
      $.c_string_literal,
      $.raw_string_literal,
      $.interpreted_string_literal,
      $.call_expression,
      $.selector_expression,
      $.index_expression,
      $.type_selector_expression,
    )),

    map: $ => seq(
      '{',
      repeat1(seq($.keyed_element, optional(choice(',', terminator())))),
      '}',
    ),

    array: $ => seq('[', repeat(seq($._expression, optional(','))), ']'),

    fixed_array: $ => prec(1, seq('[', repeat(seq($._expression, optional(','))), ']', '!')),

    fixed_array_type: $ => seq(
      '[',
      field('size', choice($.identifier, $.int_literal)),
      ']',
      field('element', $._simple_type),
    ),

    array_type: $ => prec(1, seq('[', ']', field('element', $._simple_type))),

    variadic_type: $ => seq('...', $._simple_type),

    pointer_type: $ => prec.left(seq('&', $._simple_type)),

    map_type: $ => seq(
      'map[',
      field('key', $._simple_type),
      ']',
      field('value', choice($.option_type, $.multi_return_type, $._simple_type)),
    ),

    channel_type: $ => prec(1, seq('chan', field('value', $._simple_type))),

    shared_type: $ => seq('shared', $._simple_type),

    thread_type: $ => prec(1, seq('thread', $._simple_type)),

    int_literal: $ => token(choice(
      /0[bB](_?[01])+/,
      /0[oO](_?[0-7])+/,
      /0[xX](_?[0-9A-Fa-f])+/,
      /0(_?[0-7])*/,
      /[1-9](_?[0-9])*/,
    )),

    float_literal: $ => token(choice(
      seq(DECIMAL_DIGITS, '.', DECIMAL_DIGITS, optional(EXPONENT)),
      seq('.', DECIMAL_DIGITS, optional(EXPONENT)),
      seq(DECIMAL_DIGITS, EXPONENT),
      /0[xX]((_?[0-9A-Fa-f])+(\.([0-9A-Fa-f](_?[0-9A-Fa-f])*)?)?|\.[0-9A-Fa-f](_?[0-9A-Fa-f])*)[pP][+-]?[0-9](_?[0-9])*/,
    )),

    rune_literal: $ => token(seq(
      '`',
      choice(
        /[^\x00\\]/,
        /\\([abefnrtv"'`\\]|0|[0-7]{3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8})/,
      ),
      '`',
    )),

    c_string_literal: $ => seq(
      $._c_string_opening,
      repeat(choice(
        $._string_content,
        $.string_interpolation,
        $.escape_sequence,
        token.immediate('$'),
      )),
      $._string_closing,
    ),

    raw_string_literal: $ => seq(
      $._raw_string_opening,
      repeat($._string_content),
      $._string_closing,
    ),

    interpreted_string_literal: $ => seq(
      $._string_opening,
      repeat(choice(
        $._string_content,
        $.string_interpolation,
        $.escape_sequence,
        token.immediate('$'),
      )),
      $._string_closing,
    ),

    string_interpolation: $ => choice(
      seq(
        $._braced_interpolation_opening,
        $._expression,
        optional($.format_specifier),
        $._interpolation_closing,
      ),
      seq(
        $._unbraced_interpolation_opening,
        choice($.identifier, $.selector_expression),
      ),
    ),

    // The conversion letter alone, or a width (with flags and a precision)
    // and an optional letter.
    format_specifier: $ => seq(
      ':',
      choice(
        /[EFGSXcdefgopsx]/,
        seq(
          optional(/[+,\-./]/),
          optional(seq($.int_literal, '.')),
          $.int_literal,
          optional(/[EFGSXcdefgopsx]/),
        ),
      ),
    ),

    _reserved_identifier: $ => prec(-1, choice(
      alias('array', $.identifier),
      alias('string', $.identifier),
      alias('char', $.identifier),
      alias('sql', $.identifier),
    )),

    mutable_identifier: $ => prec(1, seq(
      $._mutable_prefix,
      choice($.identifier, $._reserved_identifier),
    )),

    mutable_expression: $ => seq($._mutable_prefix, $._expression),

    _mutable_access_expression: $ => prec(1, seq(
      $._mutable_prefix,
      choice($.selector_expression, $.index_expression),
    )),

    _mutable_prefix: $ => prec.left(choice('shared', seq('mut', optional('static')))),

    binded_identifier: $ => seq(
      field('language', choice('C', 'JS')),
      token.immediate('.'),
      field('name', choice($.identifier, alias($.field_identifier, $.identifier))),
    ),

    identifier_list: $ => prec(1, commaSep1(choice($.identifier, $._reserved_identifier, $.mutable_identifier))),

    expression_list: $ => commaSep1(choice($._expression, $.mutable_expression)),

    _trailing_expression_list: $ => seq(
      choice($._expression, $.mutable_expression),
      repeat1(seq(',', choice($._expression, $.mutable_expression))),
    ),

    parameter_declaration: $ => seq(
      field('name', choice($.identifier, $._reserved_identifier, $.mutable_identifier)),
      field('type', choice($.variadic_type, $.option_type, $._simple_type)),
    ),

    parameter_list: $ => seq(
      '(',
      optional(commaSep1($.parameter_declaration)),
      ')',
    ),

    empty_literal_value: $ => prec(-1, seq('{', '}')),

    argument_list: $ => seq(
      '(',
      optional(seq(
        choice($._expression, $.spread_operator, $.keyed_element, $.mutable_expression),
        repeat(seq(
          choice(',', $._automatic_separator),
          choice($._expression, $.spread_operator, $.keyed_element, $.mutable_expression),
        )),
        optional($._automatic_separator),
      )),
      ')',
    ),

    _simple_type: $ => choice(
      $.fixed_array_type,
      $.array_type,
      $.pointer_type,
      $.map_type,
      $.channel_type,
      $.shared_type,
      $.thread_type,
      $.builtin_type,
      $._binded_type,
      $.generic_type,
      $.qualified_type,
      $.function_type,
      $.type_placeholder,
      $.type_identifier,
    ),

    option_type: $ => prec.right(seq('?', optional(choice($.multi_return_type, $._simple_type)))),

    multi_return_type: $ => seq('(', commaSep1($._simple_type), ')'),

    type_parameters: $ => seq(
      token.immediate('<'),
      commaSep1($._simple_type),
      token.immediate('>'),
    ),

    builtin_type: $ => choice(...BUILTIN_TYPES),

    _binded_type: $ => alias($.binded_identifier, $.binded_type),

    generic_type: $ => seq(choice($.qualified_type, $.type_identifier), $.type_parameters),

    qualified_type: $ => seq(
      field('module', alias($.identifier, $.module_identifier)),
      '.',
      field('name', $.type_identifier),
    ),

    pseudo_comptime_identifier: $ => seq('@', alias(/[A-Z][0-9A-Z_]+/, $.identifier)),

    module_identifier: $ => token.immediate(/[a-zµα-ω][0-9A-Za-z_µΑ-Ωα-ω]*/),

    field_identifier: $ => /[A-ZΑ-Ω][0-9A-Za-z_µΑ-Ωα-ω]*/,

    type_placeholder: $ => /[A-ZΑ-Ω]/,

    type_identifier: $ => /[A-ZΑ-Ω][0-9A-Za-z_µΑ-Ωα-ω]+/,

    identifier: $ => token(choice(
      seq(LOWER_START, WORD_REST),
      seq('@', choice(...ESCAPED_WORDS)),
    )),

    _statement_list: $ => repeat1(seq($._statement, optional($._automatic_separator))),

    _statement: $ => choice(
      $._simple_statement,
      $.send_statement,
      $.assert_statement,
      $.block,
      $.defer_statement,
      $.asm_statement,
      $.break_statement,
      $.continue_statement,
      $.return_statement,
      $.go_statement,
      $.goto_statement,
      $.labeled_statement,
      $.for_statement,
      $.comptime_for_statement,
      $.hash_statement,
    ),

    _simple_statement: $ => prec.right(choice(
      $._expression,
      $.inc_statement,
      $.dec_statement,
      $.short_var_declaration,
      $.assignment_statement,
    )),

    inc_statement: $ => seq($._expression, '++'),

    dec_statement: $ => seq($._expression, '--'),

    send_statement: $ => seq(
      field('channel', $._expression),
      '<-',
      field('value', $._expression),
    ),

    short_var_declaration: $ => seq(
      field('left', $.expression_list),
      ':=',
      field('right', $.expression_list),
    ),

    assignment_statement: $ => seq(
      field('left', $.expression_list),
      field('operator', choice(...ASSIGNMENT_OPERATORS)),
      field('right', $.expression_list),
    ),

    assert_statement: $ => seq('assert', $._expression),

    block: $ => seq(
      '{',
      optional($._statement_list),
      optional(choice(
        alias($._trailing_expression_list, $.expression_list),
        alias($._trailing_label, $.labeled_statement),
      )),
      '}',
    ),

    _trailing_label: $ => seq(field('label', alias($.identifier, $.label_name)), ':'),

    defer_statement: $ => seq('defer', $.block),

    unsafe_expression: $ => seq('unsafe', $.block),

    overloadable_operator: $ => choice('/', '%', '==', '!=', '<', '<=', '>', '>=', '+', '-', '*'),

    exposed_variables_list: $ => seq('[', $.expression_list, ']'),

    function_declaration: $ => prec.right(1, seq(
      field('attributes', optional($.attribute_list)),
      optional('pub'),
      'fn',
      field('receiver', optional($.parameter_list)),
      field('exposed_variables', optional($.exposed_variables_list)),
      field('name', choice($.identifier, $.binded_identifier, $.overloadable_operator)),
      field('type_parameters', optional($.type_parameters)),
      field('parameters', choice($.parameter_list, $.type_only_parameter_list)),
      field('result', optional(choice($.option_type, $.multi_return_type, $._simple_type))),
      field('body', optional($.block)),
    )),

    function_type: $ => prec.right(seq(
      'fn',
      field('parameters', choice($.parameter_list, $.type_only_parameter_list)),
      field('result', optional(choice($.option_type, $.multi_return_type, $._simple_type))),
    )),

    type_only_parameter_list: $ => seq('(', commaSep1($.type_parameter_declaration), ')'),

    type_parameter_declaration: $ => seq(
      optional('mut'),
      field('type', choice($.variadic_type, $.option_type, $._simple_type)),
    ),

    fn_literal: $ => prec.right(seq(
      'fn',
      field('exposed_variables', optional($.exposed_variables_list)),
      field('parameters', $.parameter_list),
      field('result', optional(choice($.option_type, $.multi_return_type, $._simple_type))),
      field('body', $.block),
      field('arguments', optional($.argument_list)),
    )),

    global_var_declaration: $ => seq(
      '__global',
      choice(
        $._global_var_spec,
        seq('(', repeat(seq($._global_var_spec, terminator())), ')'),
      ),
    ),

    _global_var_spec: $ => choice(
      $.global_var_type_initializer,
      alias($.const_spec, $.global_var_spec),
    ),

    global_var_type_initializer: $ => seq(
      field('name', $.identifier),
      field('type', choice($.option_type, $.multi_return_type, $._simple_type)),
    ),

    const_declaration: $ => seq(
      optional('pub'),
      'const',
      choice(
        $.const_spec,
        seq('(', repeat1(seq($.const_spec, terminator())), ')'),
      ),
    ),

    const_spec: $ => seq(
      field('name', choice($.identifier, alias($.field_identifier, $.identifier))),
      '=',
      field('value', $._expression),
    ),

    asm_statement: $ => seq('asm', $.identifier, $._content_block),

    _content_block: $ => seq('{', token.immediate(/[^\x00{}]+/), '}'),

    sql_expression: $ => seq('sql', optional($.identifier), $._content_block),

    break_statement: $ => prec.right(seq('break', optional(alias($.identifier, $.label_name)))),

    continue_statement: $ => prec.right(seq('continue', optional(alias($.identifier, $.label_name)))),

    return_statement: $ => prec.right(seq('return', optional($.expression_list))),

    type_declaration: $ => seq(
      optional('pub'),
      'type',
      field('name', choice($.builtin_type, $.type_identifier)),
      field('type_parameters', optional($.type_parameters)),
      '=',
      field('types', $.type_list),
    ),

    type_list: $ => seq($._simple_type, repeat(seq('|', $._simple_type))),

    go_statement: $ => seq('go', $._expression),

    goto_statement: $ => seq('goto', alias($.identifier, $.label_name)),

    labeled_statement: $ => seq(
      field('label', alias($.identifier, $.label_name)),
      ':',
      $._statement,
    ),

    for_statement: $ => seq(
      'for',
      optional(choice($._expression, $.for_in_operator, $.cstyle_for_clause)),
      field('body', $.block),
    ),

    comptime_for_statement: $ => seq('$for', $.for_in_operator, field('body', $.block)),

    for_in_operator: $ => seq(
      field('left', choice($._expression, $.identifier_list)),
      'in',
      field('right', choice($._expression, $.range)),
    ),

    range: $ => seq(
      field('start', $._expression),
      choice('..', '...'),
      field('end', $._expression),
    ),

    selector_expression: $ => prec(PREC.primary, seq(
      field('operand', choice($._expression, $.comptime_identifier)),
      '.',
      field('field', choice(
        $.identifier,
        $.comptime_identifier,
        $.comptime_selector_expression,
        $._reserved_identifier,
        $.type_identifier,
        alias($.type_placeholder, $.type_identifier),
      )),
    )),

    index_expression: $ => prec.right(PREC.primary, seq(
      field('operand', $._expression),
      '[',
      field('index', $._expression),
      ']',
      optional($.option_propagator),
    )),

    slice_expression: $ => prec(PREC.primary, seq(
      field('operand', $._expression),
      '[',
      $._range,
      ']',
    )),

    _range: $ => seq(
      field('start', optional($._expression)),
      '..',
      field('end', optional($._expression)),
    ),

    cstyle_for_clause: $ => prec.left(seq(
      field('initializer', optional($._simple_statement)),
      ';',
      field('condition', optional($._expression)),
      ';',
      field('update', optional($._simple_statement)),
    )),

    comptime_if_expression: $ => seq(
      '$if',
      field('condition', $._expression),
      field('condition', optional('?')),
      field('consequence', $.block),
      optional(seq(
        '$else',
        field('alternative', choice($.block, $.comptime_if_expression)),
      )),
    ),

    if_expression: $ => seq(
      'if',
      choice(
        field('condition', $._expression),
        field('initializer', $.short_var_declaration),
      ),
      field('consequence', $.block),
      optional(seq(
        'else',
        field('alternative', choice($.block, $.if_expression)),
      )),
    ),

    is_expression: $ => prec(PREC.is, seq(
      field('left', choice(
        $._expression,
        $.mutable_identifier,
        alias($._mutable_access_expression, $.mutable_expression),
        $.mutable_expression,
        $.type_placeholder,
      )),
      choice('is', '!is'),
      field('right', choice($.option_type, $._simple_type, $.none)),
    )),

    attribute_spec: $ => prec(1, choice(
      seq(
        field('name', choice($.identifier, alias('unsafe', $.identifier))),
        ':',
        field('value', choice(
          $.identifier,
          $.c_string_literal,
          $.raw_string_literal,
          $.interpreted_string_literal,
        )),
      ),
      $.identifier,
      alias('unsafe', $.identifier),
      $.interpreted_string_literal,
      seq('if', $.identifier, optional('?')),
    )),

    attribute_declaration: $ => seq(
      '[',
      seq($.attribute_spec, repeat(seq(';', $.attribute_spec))),
      ']',
    ),

    attribute_list: $ => repeat1(seq($.attribute_declaration, optional(terminator()))),

    struct_declaration: $ => prec.dynamic(-1, seq(
      field('attributes', optional($.attribute_list)),
      optional('pub'),
      choice('struct', 'union'),
      field('name', choice($.builtin_type, $.generic_type, $.type_identifier)),
      $.struct_field_declaration_list,
    )),

    struct_field_declaration_list: $ => seq(
      '{',
      repeat(seq(
        choice($.struct_field_scope, $.struct_field_declaration),
        optional(terminator()),
      )),
      '}',
    ),

    struct_field_scope: $ => seq(
      choice('pub', '__global', seq(optional('pub'), 'mut')),
      token.immediate(':'),
    ),

    struct_field_declaration: $ => prec.right(choice(
      seq(
        field('name', alias($.identifier, $.field_identifier)),
        field('type', choice($.option_type, $._simple_type)),
        field('attributes', optional($.attribute_declaration)),
        optional(seq('=', field('default_value', $._expression))),
        optional(terminator()),
      ),
      seq(
        field('type', choice($.qualified_type, $.type_identifier)),
        field('type', optional(terminator())),
      ),
    )),

    _binded_struct_declaration: $ => prec.dynamic(-1, seq(
      field('attributes', optional($.attribute_list)),
      optional('pub'),
      choice('struct', 'union'),
      field('name', $._binded_type),
      alias($._binded_struct_field_declaration_list, $.struct_field_declaration_list),
    )),

    _binded_struct_field_declaration_list: $ => seq(
      '{',
      repeat(seq(
        choice(
          $.struct_field_scope,
          alias($._binded_struct_field_declaration, $.struct_field_declaration),
        ),
        optional(terminator()),
      )),
      '}',
    ),

    _binded_struct_field_declaration: $ => prec.right(seq(
      field('name', choice(alias($.identifier, $.field_identifier), $.field_identifier)),
      field('type', choice($.option_type, $._simple_type)),
      field('attributes', optional($.attribute_declaration)),
      optional(seq('=', field('default_value', $._expression))),
      optional(terminator()),
    )),

    enum_declaration: $ => seq(
      optional($.attribute_list),
      optional('pub'),
      'enum',
      field('name', $.type_identifier),
      $.enum_member_declaration_list,
    ),

    enum_member_declaration_list: $ => seq(
      '{',
      repeat(seq($.enum_member, optional(terminator()))),
      '}',
    ),

    enum_member: $ => seq(
      field('name', $.identifier),
      optional(seq('=', field('value', $._expression))),
    ),

    type_selector_expression: $ => seq(
      field('type', optional(choice($.type_placeholder, $.type_identifier))),
      '.',
      field('field_name', choice($.identifier, $._reserved_identifier)),
    ),

    interface_declaration: $ => seq(
      field('attributes', optional($.attribute_list)),
      optional('pub'),
      'interface',
      field('name', choice($.generic_type, $.type_identifier)),
      $.interface_spec_list,
    ),

    interface_spec_list: $ => seq(
      '{',
      repeat(seq(
        choice($.struct_field_declaration, $.interface_field_scope, $.interface_spec),
        optional(terminator()),
      )),
      '}',
    ),

    interface_field_scope: $ => seq('mut', token.immediate(':')),

    interface_spec: $ => prec.right(seq(
      field('name', alias($.identifier, $.field_identifier)),
      field('parameters', choice($.parameter_list, $.type_only_parameter_list)),
      field('result', optional(choice($.option_type, $.multi_return_type, $._simple_type))),
    )),

    hash_statement: $ => seq('#', token.immediate(/([^\x00\n]|\\\r?\n)+/), terminator()),

    module_clause: $ => seq(
      field('attributes', optional($.attribute_list)),
      'module',
      ' ',
      $.module_identifier,
    ),

    import_declaration: $ => seq(
      'import',
      ' ',
      field('path', $.import_path),
      optional(seq(
        ' ',
        choice(
          field('symbols', $.import_symbols),
          field('alias', $.import_alias),
        ),
      )),
    ),

    import_path: $ => token.immediate(/[A-Za-z_µΑ-Ωα-ω][0-9A-Za-z_.µΑ-Ωα-ω]*/),

    import_symbols: $ => seq(token.immediate('{'), $.import_symbols_list, '}'),

    import_symbols_list: $ => commaSep1(choice($.identifier, alias($.type_identifier, $.identifier))),

    import_alias: $ => seq('as', ' ', field('name', $.module_identifier)),

    match_expression: $ => seq(
      'match',
      field('condition', choice($._expression, $.mutable_expression)),
      '{',
      repeat($.expression_case),
      optional($.default_case),
      '}',
    ),

    case_list: $ => commaSep1(choice($._expression, $._simple_type, $.range)),

    expression_case: $ => seq(field('value', $.case_list), field('consequence', $.block)),

    default_case: $ => seq('else', field('consequence', $.block)),

    select_expression: $ => seq(
      'select',
      field('selected_variables', optional($.expression_list)),
      '{',
      repeat($.select_branch),
      optional($.select_default_branch),
      '}',
    ),

    select_branch: $ => seq($.short_var_declaration, $.block),

    select_default_branch: $ => seq(
      choice('else', seq(optional('>'), $._expression)),
      $.block,
    ),

    lock_expression: $ => seq(
      choice('lock', 'rlock'),
      field('locked_variables', optional($.expression_list)),
      field('body', $.block),
    ),
  },
});
