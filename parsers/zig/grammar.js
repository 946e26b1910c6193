/**
 * Zig grammar. Everything is lexed by the generated lexers; keywords are
 * recognised on the word token `_identifier`.
 */

const { commaSep1 } = require('../helpers.js');

const PREC = {
  prefix: -1,
  assign: 1,
  or: 2,
  and: 3,
  comparative: 4,
  bitwise: 5,
  shift: 6,
  additive: 7,
  multiplicative: 8,
  unary: 9,
  range: 10,
  error_union: 11,
  postfix: 12,
};

const ASSIGNMENT_OPERATORS = [
  '*=', '*%=', '*|=', '/=', '%=', '+=', '+%=', '+|=', '-=', '-%=', '-|=',
  '<<=', '<<|=', '>>=', '&=', '^=', '|=',
];

const BINARY_OPERATORS = [
  ['|', PREC.bitwise],
  ['*', PREC.multiplicative],
  ['-', PREC.additive],
  ['-%', PREC.additive],
  ['&', PREC.bitwise],
  ['or', PREC.or],
  ['and', PREC.and],
  ['==', PREC.comparative],
  ['!=', PREC.comparative],
  ['>', PREC.comparative],
  ['>=', PREC.comparative],
  ['<=', PREC.comparative],
  ['<', PREC.comparative],
  ['^', PREC.bitwise],
  ['orelse', PREC.bitwise],
  ['<<', PREC.shift],
  ['>>', PREC.shift],
  ['<<|', PREC.shift],
  ['+', PREC.additive],
  ['++', PREC.additive],
  ['+%', PREC.additive],
  ['+|', PREC.additive],
  ['-|', PREC.additive],
  ['/', PREC.multiplicative],
  ['%', PREC.multiplicative],
  ['**', PREC.multiplicative],
  ['*%', PREC.multiplicative],
  ['*|', PREC.multiplicative],
  ['||', PREC.multiplicative],
];

const BUILTIN_TYPES = [
  'bool', 'f16', 'f32', 'f64', 'f128', 'void', 'type', 'anyerror',
  'anyopaque', 'anytype', 'noreturn', 'isize', 'usize', 'comptime_int',
  'comptime_float', 'c_short', 'c_ushort', 'c_int', 'c_uint', 'c_long',
  'c_ulong', 'c_longlong', 'c_ulonglong', 'c_longdouble',
];

function commaSepTrailing(rule) {
  return optional(seq(commaSep1(rule), optional(',')));
}

module.exports = grammar({
  name: 'zig',

  word: $ => $._identifier,

  extras: $ => [/[\t-\r ]/, $.comment],

  supertypes: $ => [
    $.expression,
    $.primary_type_expression,
    $.statement,
    $.type_expression,
  ],

  conflicts: $ => [
    [$.type_expression, $.struct_initializer],
    [$._function_prototype, $.expression],
    [$.expression, $.if_type_expression],
    [$.container_field, $.type_expression],
    [$.for_expression],
    [$.while_expression],
  ],

  rules: {
    source_file: $ => optional($._container_members),

    _container_members: $ => choice(
      $.container_field,
      seq(
        repeat1(choice(
          $.test_declaration,
          $.comptime_declaration,
          $.variable_declaration,
          $.function_declaration,
          $.using_namespace_declaration,
          seq($.container_field, ','),
        )),
        optional($.container_field),
      ),
    ),

    test_declaration: $ => seq(
      optional('pub'),
      'test',
      optional(choice($.string, $.identifier)),
      $.block,
    ),

    comptime_declaration: $ => prec(1, seq(
      optional('pub'),
      'comptime',
      $.block,
    )),

    container_field: $ => seq(
      optional('comptime'),
      choice(
        prec.dynamic(1, field('name', choice(
          $.primary_type_expression,
          $.comptime_type_expression,
          $.if_type_expression,
        ))),
        prec.dynamic(1, seq(
          field('name', choice(
            'undefined',
            'null',
            'true',
            'false',
            alias($.builtin_type, $.identifier),
            $.identifier,
          )),
          ':',
          field('type', choice(
            $.primary_type_expression,
            $.comptime_type_expression,
            $.if_type_expression,
          )),
        )),
      ),
      optional($.byte_alignment),
      optional(seq('=', $.expression)),
    ),

    variable_declaration: $ => seq(
      optional('pub'),
      optional(choice('export', seq('extern', optional($.string)))),
      optional('threadlocal'),
      $._variable_declaration_header,
      optional(seq('=', $.expression)),
      ';',
    ),

    _variable_declaration_header: $ => prec(1, seq(
      choice('const', 'var'),
      $.identifier,
      optional(seq(':', field('type', choice(
        $.type_expression,
        $.comptime_type_expression,
        $.if_type_expression,
      )))),
      optional($.byte_alignment),
      optional($.address_space),
      optional($.link_section),
    )),

    _block_variable_declaration: $ => seq(
      choice(
        seq($.expression, choice(...ASSIGNMENT_OPERATORS)),
        seq(
          commaSep1(choice($._variable_declaration_header, prec(PREC.or, $.expression))),
          '=',
        ),
      ),
      prec(PREC.or, seq($.expression, ';')),
    ),

    function_declaration: $ => prec(1, seq(
      optional('pub'),
      optional(choice('inline', 'noinline', 'export', seq('extern', optional($.string)))),
      $._function_prototype,
      choice(';', field('body', $.block)),
    )),

    _function_prototype: $ => prec.right(seq(
      'fn',
      optional(field('name', $.identifier)),
      $.parameters,
      optional($.byte_alignment),
      optional($.address_space),
      optional($.link_section),
      optional($.calling_convention),
      field('type', choice(
        $.type_expression,
        $.comptime_type_expression,
        $.if_type_expression,
      )),
    )),

    parameters: $ => seq(
      '(',
      commaSepTrailing($.parameter),
      ')',
    ),

    parameter: $ => choice(
      seq(
        optional(choice('noalias', 'comptime')),
        optional(seq(
          field('name', choice(alias($.builtin_type, $.identifier), $.identifier)),
          ':',
        )),
        field('type', choice(
          $.type_expression,
          $.comptime_type_expression,
          $.if_type_expression,
        )),
      ),
      '...',
    ),

    using_namespace_declaration: $ => seq(
      optional('pub'),
      'usingnamespace',
      $.expression,
      ';',
    ),

    block: $ => seq('{', repeat($.statement), '}'),

    struct_declaration: $ => seq(
      optional(choice('packed', 'extern')),
      'struct',
      optional(seq('(', $.expression, ')')),
      '{',
      optional($._container_members),
      '}',
    ),

    opaque_declaration: $ => seq(
      optional(choice('packed', 'extern')),
      'opaque',
      '{',
      optional($._container_members),
      '}',
    ),

    enum_declaration: $ => seq(
      optional(choice('packed', 'extern')),
      'enum',
      optional(seq('(', $.expression, ')')),
      '{',
      optional($._container_members),
      '}',
    ),

    union_declaration: $ => seq(
      optional(choice('packed', 'extern')),
      'union',
      optional(seq(
        '(',
        choice(
          $.expression,
          seq('enum', optional(seq('(', $.expression, ')'))),
        ),
        ')',
      )),
      '{',
      optional($._container_members),
      '}',
    ),

    error_set_declaration: $ => seq(
      'error',
      '{',
      commaSepTrailing($.identifier),
      '}',
    ),

    statement: $ => choice(
      alias($._block_variable_declaration, $.variable_declaration),
      $.comptime_statement,
      $.nosuspend_statement,
      $.suspend_statement,
      $.defer_statement,
      $.errdefer_statement,
      $.labeled_statement,
      $.expression_statement,
      $.if_statement,
      prec(1, $.switch_expression),
    ),

    comptime_statement: $ => seq(
      'comptime',
      choice(
        alias($._block_variable_declaration, $.variable_declaration),
        $._block_expr_statement,
      ),
    ),

    nosuspend_statement: $ => seq('nosuspend', $._block_expr_statement),

    suspend_statement: $ => seq('suspend', $._block_expr_statement),

    defer_statement: $ => seq('defer', $._block_expr_statement),

    errdefer_statement: $ => seq('errdefer', optional($.payload), $._block_expr_statement),

    _block_expr_statement: $ => choice(
      prec(1, seq(optional($.block_label), $.block)),
      $.expression_statement,
    ),

    block_expression: $ => prec(1, seq(optional($.block_label), $.block)),

    labeled_statement: $ => prec(1, seq(
      optional($.block_label),
      choice($.block, $.for_statement, $.while_statement),
    )),

    expression_statement: $ => seq($.expression, ';'),

    if_statement: $ => seq($._if_prefix, $._conditional_body),

    else_clause: $ => seq(
      'else',
      optional($.payload),
      field('alternative', $.statement),
    ),

    for_statement: $ => seq(optional('inline'), $._for_prefix, $._conditional_body),

    while_statement: $ => seq(optional('inline'), $._while_prefix, $._conditional_body),

    _if_prefix: $ => seq(
      'if',
      '(',
      field('condition', $.expression),
      ')',
      optional($.payload),
    ),

    _for_prefix: $ => seq(
      'for',
      '(',
      optional(seq(
        $.expression,
        optional(seq(
          optional(seq('..', $.expression)),
          repeat1(seq(',', $.expression)),
        )),
        optional(','),
      )),
      ')',
      $.payload,
    ),

    _while_prefix: $ => seq(
      'while',
      '(',
      field('condition', $.expression),
      ')',
      optional($.payload),
      optional(seq(':', '(', $.expression, ')')),
    ),

    _conditional_body: $ => choice(
      prec(1, seq(field('body', $.block_expression), optional($.else_clause))),
      seq(field('body', $.expression), choice(';', $.else_clause)),
    ),

    payload: $ => seq(
      '|',
      optional('*'),
      $.identifier,
      repeat(seq(',', optional('*'), $.identifier)),
      optional(','),
      '|',
    ),

    byte_alignment: $ => seq('align', '(', $.expression, ')'),

    address_space: $ => seq('addrspace', '(', $.expression, ')'),

    link_section: $ => seq('linksection', '(', $.expression, ')'),

    calling_convention: $ => seq('callconv', '(', $.expression, ')'),

    expression: $ => choice(
      $.block,
      $.asm_expression,
      $.if_expression,
      $.for_expression,
      $.while_expression,
      $.assignment_expression,
      $.unary_expression,
      $.binary_expression,
      $.comptime_expression,
      $.async_expression,
      $.await_expression,
      $.nosuspend_expression,
      $.continue_expression,
      $.resume_expression,
      $.return_expression,
      $.break_expression,
      $.try_expression,
      $.catch_expression,
      $.type_expression,
    ),

    asm_expression: $ => seq(
      'asm',
      optional('volatile'),
      '(',
      $.expression,
      optional($.asm_output),
      ')',
    ),

    asm_output: $ => seq(
      ':',
      commaSepTrailing($.asm_output_item),
      optional($.asm_input),
    ),

    asm_output_item: $ => seq(
      '[',
      $.identifier,
      ']',
      choice($.string, $.multiline_string),
      '(',
      choice($.identifier, seq('->', $.type_expression)),
      ')',
    ),

    asm_input: $ => seq(
      ':',
      commaSepTrailing($.asm_input_item),
      optional($.asm_clobbers),
    ),

    asm_input_item: $ => seq(
      '[',
      $.identifier,
      ']',
      choice($.string, $.multiline_string),
      '(',
      $.expression,
      ')',
    ),

    asm_clobbers: $ => seq(
      ':',
      commaSepTrailing(choice($.string, $.multiline_string)),
    ),

    if_expression: $ => prec.right(seq(
      $._if_prefix,
      $.expression,
      optional(seq('else', optional($.payload), $.expression)),
    )),

    for_expression: $ => prec.right(seq(
      optional($.block_label),
      optional('inline'),
      $._for_prefix,
      optional(seq($.expression, 'else')),
      $.expression,
    )),

    while_expression: $ => prec.right(seq(
      optional($.block_label),
      optional('inline'),
      $._while_prefix,
      optional(seq($.expression, 'else', optional($.payload))),
      $.expression,
    )),

    assignment_expression: $ => prec.right(PREC.assign, seq(
      field('left', $.expression),
      field('operator', choice(...ASSIGNMENT_OPERATORS, '=')),
      field('right', $.expression),
    )),

    unary_expression: $ => prec(PREC.unary, seq(
      field('operator', choice('!', '~', '-', '-%', '&')),
      field('argument', $.expression),
    )),

    binary_expression: $ => choice(...BINARY_OPERATORS.map(([operator, precedence]) =>
      prec.left(precedence, seq(
        field('left', $.expression),
        field('operator', operator),
        field('right', $.expression),
      )),
    )),

    comptime_expression: $ => prec.right(PREC.prefix, seq('comptime', $.expression)),

    async_expression: $ => prec.right(PREC.prefix, seq('async', $.expression)),

    await_expression: $ => prec.right(PREC.prefix, seq('await', $.expression)),

    nosuspend_expression: $ => prec.right(PREC.prefix, seq('nosuspend', $.expression)),

    continue_expression: $ => prec.right(PREC.prefix, seq(
      'continue',
      optional($.break_label),
      optional($.expression),
    )),

    resume_expression: $ => prec.right(PREC.prefix, seq('resume', $.expression)),

    return_expression: $ => prec.right(PREC.prefix, seq('return', optional($.expression))),

    break_expression: $ => prec.right(PREC.prefix, seq(
      'break',
      optional($.break_label),
      optional($.expression),
    )),

    try_expression: $ => prec.left(PREC.comparative, seq('try', $.expression)),

    catch_expression: $ => prec.right(PREC.bitwise, seq(
      $.expression,
      'catch',
      optional($.payload),
      $.expression,
    )),

    switch_expression: $ => seq(
      optional($.block_label),
      'switch',
      '(',
      $.expression,
      ')',
      '{',
      commaSepTrailing($.switch_case),
      '}',
    ),

    switch_case: $ => seq(
      $._switch_case_exp,
      '=>',
      optional($.payload),
      $.expression,
    ),

    _switch_case_exp: $ => seq(
      optional('inline'),
      choice(
        seq(
          commaSep1(seq($.expression, optional(seq('...', $.expression)))),
          optional(','),
        ),
        'else',
      ),
    ),

    type_expression: $ => choice(
      $.error_set_declaration,
      $.primary_type_expression,
      $.anonymous_struct_initializer,
      $.struct_initializer,
      $.labeled_type_expression,
      $.parenthesized_expression,
    ),

    primary_type_expression: $ => choice(
      'anyframe',
      'unreachable',
      'undefined',
      'null',
      $.integer,
      $.float,
      alias($._function_prototype, $.function_signature),
      $.struct_declaration,
      $.opaque_declaration,
      $.enum_declaration,
      $.union_declaration,
      $.switch_expression,
      $.nullable_type,
      $.anyframe_type,
      $.slice_type,
      $.pointer_type,
      $.array_type,
      $.error_union_type,
      $.field_expression,
      $.index_expression,
      $.dereference_expression,
      $.null_coercion_expression,
      $.range_expression,
      $.call_expression,
      $.builtin_function,
      $.string,
      $.multiline_string,
      $.character,
      $.boolean,
      $.builtin_type,
      $.error_type,
      $.identifier,
    ),

    // Binds tighter than "!": ?A!B is an error union of ?A.
    nullable_type: $ => prec.right(PREC.postfix, seq(
      '?',
      choice($.type_expression, $.comptime_type_expression, $.if_type_expression),
    )),

    anyframe_type: $ => prec.right(PREC.unary, seq('anyframe', '->', $.type_expression)),

    slice_type: $ => prec.right(PREC.unary, seq(
      '[',
      optional(seq(':', field('sentinel', $.expression))),
      ']',
      repeat(choice('allowzero', $.byte_alignment, $.address_space, 'const', 'volatile')),
      $.type_expression,
    )),

    pointer_type: $ => prec.right(PREC.unary, seq(
      choice(
        '*',
        seq('[', '*', optional(choice('c', seq(':', $.expression))), ']'),
      ),
      repeat(choice(
        'allowzero',
        $.address_space,
        'const',
        'volatile',
        seq('align', '(', $.expression, optional(seq(':', $.expression, ':', $.expression)), ')'),
      )),
      $.type_expression,
    )),

    array_type: $ => prec.right(PREC.unary, seq(
      '[',
      $.expression,
      optional(seq(':', $.expression)),
      ']',
      $.type_expression,
    )),

    error_union_type: $ => prec.right(PREC.error_union, seq(
      optional(field('error', $.type_expression)),
      '!',
      field('ok', $.type_expression),
    )),

    field_expression: $ => prec(PREC.postfix, seq(
      optional(field('object', $.expression)),
      '.',
      field('member', $.identifier),
    )),

    index_expression: $ => prec(PREC.postfix, seq(
      field('object', $.expression),
      '[',
      field('index', $.expression),
      optional(seq(':', field('sentinel', $.expression))),
      ']',
    )),

    dereference_expression: $ => prec(PREC.postfix, seq($.expression, '.*')),

    null_coercion_expression: $ => prec(PREC.postfix, seq($.expression, '.?')),

    range_expression: $ => prec.right(PREC.range, seq(
      field('left', $.expression),
      '..',
      optional(field('right', $.expression)),
    )),

    call_expression: $ => prec(PREC.postfix, seq(
      field('function', $.expression),
      field('arguments', $.arguments),
    )),

    anonymous_struct_initializer: $ => seq('.', $.initializer_list),

    struct_initializer: $ => seq($.primary_type_expression, $.initializer_list),

    initializer_list: $ => seq(
      '{',
      optional(seq(
        choice(
          commaSep1($.expression),
          commaSep1($.field_initializer),
        ),
        optional(','),
      )),
      '}',
    ),

    field_initializer: $ => seq('.', $.identifier, '=', $.expression),

    labeled_type_expression: $ => seq($.block_label, $.block),

    comptime_type_expression: $ => prec.right(PREC.unary, seq('comptime', $.type_expression)),

    if_type_expression: $ => prec.right(seq(
      $._if_prefix,
      $.type_expression,
      optional(seq('else', optional($.payload), $.type_expression)),
    )),

    parenthesized_expression: $ => seq('(', $.expression, ')'),

    block_label: $ => prec(-1, seq(choice(alias($.builtin_type, $.identifier), $.identifier), ':')),

    break_label: $ => seq(':', $.identifier),

    arguments: $ => seq(
      '(',
      commaSepTrailing($.expression),
      ')',
    ),

    builtin_function: $ => seq($.builtin_identifier, $.arguments),

    string: $ => seq(
      '"',
      repeat(choice($.string_content, $.escape_sequence)),
      '"',
    ),

    multiline_string: _ => prec.right(repeat1(/\\\\[^\n]*/)),

    character: $ => seq(
      '\'',
      choice($.escape_sequence, $.character_content),
      '\'',
    ),

    boolean: _ => choice('true', 'false'),

    builtin_type: _ => choice(...BUILTIN_TYPES, /[iu][1-9][0-9]*/),

    error_type: $ => seq('error', '.', $.identifier),

    identifier: $ => choice($._identifier, seq('@', $.string)),

    string_content: _ => token.immediate(prec(1, /[^"\\\n]+/)),

    escape_sequence: _ => /\\([^0-9Uux]|[0-9]{1,3}|x[0-9A-Fa-f]{2}|u\{[0-9A-Fa-f]{1,6}\})/,

    character_content: _ => /[\t\v\f\r ]*[^'\\\n]/,

    integer: _ => token(choice(
      /[0-9](_?[0-9])*/,
      /0b[01](_?[01])*/,
      /0o[0-7](_?[0-7])*/,
      /0x[0-9A-Fa-f](_?[0-9A-Fa-f])*/,
    )),

    float: _ => token(choice(
      /[0-9](_?[0-9])*\.[0-9](_?[0-9])*([eE][+-]?[0-9](_?[0-9])*)?/,
      /[0-9](_?[0-9])*[eE][+-]?[0-9](_?[0-9])*/,
      /0x[0-9A-Fa-f](_?[0-9A-Fa-f])*\.[0-9A-Fa-f](_?[0-9A-Fa-f])*([pP][+-]?[0-9](_?[0-9])*)?/,
      /0x[0-9A-Fa-f](_?[0-9A-Fa-f])*[pP][+-]?[0-9](_?[0-9])*/,
    )),

    builtin_identifier: _ => /@[A-Za-z_][0-9A-Za-z_]*/,

    _identifier: _ => /[A-Za-z_][0-9A-Za-z_]*/,

    comment: _ => /\/\/[^\n]*/,
  },
});
