/**
 * Hare grammar. Everything is lexed by the generated lexers; keywords are
 * recognised on the word token `identifier`.
 */

const { commaSep1 } = require('../helpers.js');

const PREC = {
  statement: 0,
  assign: 1,
  postfix_check: 2,
  logical_xor: 3,
  logical_or: 4,
  logical_and: 5,
  bitwise_or: 6,
  bitwise_xor: 7,
  bitwise_and: 8,
  equality: 9,
  comparison: 10,
  shift: 11,
  additive: 12,
  multiplicative: 13,
  cast: 14,
  unary: 15,
  call: 16,
};

const BINARY_OPERATORS = [
  ['|', PREC.bitwise_or],
  ['+', PREC.additive],
  ['-', PREC.additive],
  ['*', PREC.multiplicative],
  ['&', PREC.bitwise_and],
  ['/', PREC.multiplicative],
  ['%', PREC.multiplicative],
  ['||', PREC.logical_or],
  ['&&', PREC.logical_and],
  ['^^', PREC.logical_xor],
  ['^', PREC.bitwise_xor],
  ['==', PREC.equality],
  ['!=', PREC.equality],
  ['>', PREC.comparison],
  ['>=', PREC.comparison],
  ['<=', PREC.comparison],
  ['<', PREC.comparison],
  ['<<', PREC.shift],
  ['>>', PREC.shift],
];

module.exports = grammar({
  name: 'hare',

  word: $ => $.identifier,

  extras: $ => [/[\t-\r ]/, $.comment],

  supertypes: $ => [
    $.declaration,
    $.type,
    $.statement,
    $.expression,
    $.literal,
  ],

  conflicts: $ => [
    [$.builtin_type, $.void],
  ],

  rules: {
    module: $ => seq(optional($.imports), optional($.declarations)),

    imports: $ => repeat1($.use_statement),

    use_statement: $ => seq(
      'use',
      choice(
        seq(optional(seq($.identifier, '=')), $.identifier),
        $.scoped_type_identifier,
        seq(
          choice($.identifier, $.scoped_type_identifier),
          '::',
          choice(
            seq('{', commaSep1($.identifier), optional(','), '}'),
            '*',
          ),
        ),
      ),
      ';',
    ),

    declarations: $ => repeat1(seq(optional('export'), $.declaration, ';')),

    declaration: $ => choice(
      $.global_declaration,
      $.constant_declaration,
      $.type_declaration,
      $.function_declaration,
    ),

    global_declaration: $ => seq(
      choice('const', 'let'),
      commaSep1($.global_binding),
    ),

    global_binding: $ => seq(
      optional($.declaration_attribute),
      optional('@threadlocal'),
      $.identifier,
      choice(
        seq(':', $.type, optional(seq('=', $.expression))),
        seq('=', $.expression),
      ),
    ),

    declaration_attribute: $ => seq('@symbol', '(', $.string, ')'),

    constant_declaration: $ => seq(
      'def',
      commaSep1(seq($.identifier, ':', $.type, '=', $.expression)),
    ),

    type_declaration: $ => seq(
      'type',
      commaSep1(seq($.identifier, '=', $.type)),
      optional(','),
    ),

    function_declaration: $ => seq(
      repeat($.function_attribute),
      'fn',
      field('name', $.identifier),
      '(',
      optional(commaSep1($.parameter)),
      optional(','),
      ')',
      optional(field('returns', $.type)),
      optional(seq('=', field('body', $.expression))),
    ),

    function_attribute: $ => choice(
      $.declaration_attribute,
      '@fini',
      '@init',
      '@test',
      '@noreturn',
    ),

    parameter: $ => seq(
      choice($.identifier, '_'),
      ':',
      $.type,
      optional('...'),
    ),

    type: $ => choice(
      $.identifier,
      $.builtin_type,
      $.pointer_type,
      $.const_type,
      $.error_type,
      $.array_type,
      $.enum_type,
      $.slice_type,
      $.struct_type,
      $.tuple_type,
      $.union_type,
      $.tagged_union_type,
      $.function_type,
      $.unwrapped_type,
      $.scoped_type_identifier,
    ),

    builtin_type: _ => choice(
      'i8', 'i16', 'i32', 'i64', 'u8', 'u16', 'u32', 'u64', 'int', 'uint',
      'size', 'uintptr', 'char', 'f32', 'f64', 'rune', 'str', 'bool', 'void',
    ),

    pointer_type: $ => prec.right(seq(optional('nullable'), '*', $.type)),

    const_type: $ => prec.right(seq('const', $.type)),

    error_type: $ => prec.right(seq('!', $.type)),

    array_type: $ => prec.right(seq('[', ']', $.type)),

    slice_type: $ => prec.right(seq(
      '[',
      field('size', choice($.expression, '_', '*')),
      ']',
      $.type,
    )),

    enum_type: $ => seq(
      'enum',
      optional($.builtin_type),
      '{',
      commaSep1($.enum_field),
      optional(','),
      '}',
    ),

    struct_type: $ => seq(
      'struct',
      optional('@packed'),
      '{',
      commaSep1($.field),
      optional(','),
      '}',
    ),

    tuple_type: $ => seq(
      '(',
      optional(commaSep1($.type)),
      ')',
    ),

    union_type: $ => seq(
      'union',
      '{',
      commaSep1($.field),
      optional(','),
      '}',
    ),

    tagged_union_type: $ => seq(
      '(',
      $.type,
      repeat1(seq('|', $.type)),
      ')',
    ),

    function_type: $ => prec.right(seq(
      optional($.function_attribute),
      'fn',
      '(',
      optional(commaSep1($.parameter)),
      optional(','),
      ')',
      optional(field('returns', $.type)),
    )),

    unwrapped_type: $ => prec.right(seq('...', $.type)),

    enum_field: $ => seq($.identifier, optional(seq('=', $.expression))),

    field: $ => seq(
      optional($.offset_specifier),
      choice(
        seq($.identifier, optional(seq(':', $.type))),
        $.struct_type,
        $.union_type,
        $.scoped_type_identifier,
      ),
    ),

    offset_specifier: $ => seq('@offset', '(', $.expression, ')'),

    statement: $ => choice(
      $.expression_statement,
      $.break_statement,
      $.defer_statement,
      $.yield_statement,
      $.static_operation,
      $.let_declaration,
      $.const_declaration,
    ),

    expression_statement: $ => seq($.expression, ';'),

    block: $ => seq(optional($.label), '{', repeat($.statement), '}'),

    if_statement: $ => prec.right(seq(
      'if',
      '(',
      field('condition', $.expression),
      ')',
      field('consequence', $.expression),
      optional($.else_statement),
    )),

    else_statement: $ => prec.right(seq('else', field('alternative', $.expression))),

    for_statement: $ => prec.right(seq(
      'for',
      '(',
      optional(seq($.let_expression, ';')),
      field('condition', $.expression),
      optional(seq(';', field('afterthought', $.expression))),
      ')',
      field('body', $.expression),
    )),

    label: $ => seq(':', field('label', $.identifier)),

    break_statement: $ => seq('break', optional($.label), ';'),

    defer_statement: $ => seq('defer', $.statement),

    return_statement: $ => prec.right(seq('return', optional($.expression))),

    yield_statement: $ => seq(
      'yield',
      optional(seq(optional(seq($.label, ',')), $.expression)),
      ';',
    ),

    static_operation: $ => seq('static', $.expression, ';'),

    let_declaration: $ => seq(
      optional('static'),
      'let',
      commaSep1(seq(
        choice($.identifier, $.tuple_literal),
        optional(seq(':', $.type)),
        optional(seq('=', $.expression)),
      )),
      ';',
    ),

    const_declaration: $ => seq(
      optional('static'),
      'const',
      commaSep1(seq(
        choice($.identifier, $.tuple_literal),
        optional(seq(':', $.type)),
        '=',
        $.expression,
      )),
      ';',
    ),

    expression: $ => choice(
      $.identifier,
      $.block,
      $.if_statement,
      $.for_statement,
      $.return_statement,
      $.assignment_expression,
      $.update_expression,
      $.unary_expression,
      $.binary_expression,
      $.error_assertion_expression,
      $.cast_expression,
      $.size_expression,
      $.call_expression,
      $.index_expression,
      $.range_expression,
      $.member_expression,
      $.try_expression,
      $.parenthesis_expression,
      $.switch_expression,
      $.match_expression,
      $.literal,
      $.scoped_type_identifier,
    ),

    assignment_expression: $ => prec.right(PREC.assign, seq($.expression, '=', $.expression)),

    update_expression: $ => prec.right(PREC.assign, seq(
      $.expression,
      choice('+=', '-=', '*=', '/=', '%=', '<<=', '>>=', '|=', '&=', '^=', '||=', '&&=', '^^='),
      $.expression,
    )),

    unary_expression: $ => prec(PREC.unary, seq(
      choice(
        field('operator', choice('!', '+', '-', '~', '*')),
        field('address', '&'),
      ),
      field('argument', $.expression),
    )),

    binary_expression: $ => choice(...BINARY_OPERATORS.map(([operator, precedence]) =>
      prec.left(precedence, seq(
        field('left', $.expression),
        field('operator', operator),
        field('right', $.expression),
      )),
    )),

    error_assertion_expression: $ => prec(PREC.postfix_check, seq($.expression, '!')),

    cast_expression: $ => prec.left(PREC.cast, choice(
      field('as_cast', seq($.expression, 'as', $.type)),
      field('is_cast', seq($.expression, 'is', $.type)),
      field('type_cast', seq($.expression, ':', $.type)),
    )),

    size_expression: $ => seq('size', '(', $.type, ')'),

    call_expression: $ => prec(PREC.call, seq(
      field('callee', $.expression),
      '(',
      optional(commaSep1(choice($.expression, $.variadic_argument))),
      optional(','),
      ')',
    )),

    variadic_argument: $ => seq($.expression, '...'),

    index_expression: $ => prec(PREC.call, seq($.expression, '[', $.expression, ']')),

    range_expression: $ => prec(PREC.call, seq(
      $.expression,
      '[',
      optional($.expression),
      '..',
      optional($.expression),
      ']',
    )),

    member_expression: $ => prec(PREC.call, seq(
      $.expression,
      '.',
      choice($.identifier, $.number),
    )),

    try_expression: $ => prec(PREC.postfix_check, seq($.expression, '?')),

    parenthesis_expression: $ => prec(-1, seq('(', $.expression, ')')),

    let_expression: $ => seq(
      'let',
      commaSep1(seq(
        $.identifier,
        optional(seq(':', $.type)),
        optional(seq('=', $.expression)),
      )),
    ),

    switch_expression: $ => seq('switch', $.expression, '{', repeat($.case), '}'),

    match_expression: $ => seq('match', $.expression, '{', repeat($.case), '}'),

    case: $ => seq(
      'case',
      optional(choice(
        $.builtin_type,
        $.array_type,
        $.let_expression,
        commaSep1($.expression),
      )),
      '=>',
      repeat1($.statement),
    ),

    literal: $ => choice(
      $.null,
      $.array_literal,
      $.struct_literal,
      $.tuple_literal,
      $.number,
      $.float,
      $.string,
      $.raw_string,
      $.concatenated_string,
      $.rune,
      $.boolean,
      $.void,
    ),

    array_literal: $ => prec(-1, seq(
      '[',
      optional(commaSep1(seq($.expression, optional('...')))),
      optional(','),
      ']',
    )),

    struct_literal: $ => choice(
      prec(-1, seq(
        choice($.identifier, $.scoped_type_identifier),
        '{',
        choice(
          seq(
            commaSep1($.field_assignment),
            optional(seq(',', optional('...'))),
          ),
          '...',
        ),
        '}',
      )),
      seq(
        'struct',
        '{',
        commaSep1($.field_assignment),
        optional(','),
        '}',
      ),
    ),

    field_assignment: $ => choice(
      seq($.identifier, optional(seq(':', $.type)), '=', $.expression),
      $.struct_literal,
    ),

    tuple_literal: $ => seq('(', commaSep1($.expression), optional(','), ')'),

    number: $ => seq(
      choice(
        /0|[1-9][0-9]*|0x[0-9A-Fa-f]+|0o[0-7]+|0b[01]+/,
        /(0|[1-9][0-9]*)[eE][+-]?[0-9]+/,
      ),
      optional($.integer_suffix),
    ),

    integer_suffix: _ => choice('i', 'u', 'z', 'i8', 'i16', 'i32', 'i64', 'u8', 'u16', 'u32', 'u64'),

    float: _ => choice(
      /[0-9]+\.[0-9]+([eE][+-]?[0-9]+)?(f32|f64)?/,
      /[0-9]+([eE][+-]?[0-9]+)?f(32|64)/,
    ),

    string: $ => seq(
      '"',
      repeat(choice($.string_content, $._escape_sequence)),
      '"',
    ),

    _escape_sequence: $ => choice(
      token.immediate(/\\[^xu]/),
      $.escape_sequence,
    ),

    concatenated_string: $ => seq($.string, repeat1($.string)),

    raw_string: $ => seq('`', $.raw_string_content, '`'),

    rune: $ => seq('\'', choice(token.immediate(/[^']/), $._escape_sequence), '\''),

    boolean: _ => choice('true', 'false'),

    void: _ => 'void',

    scoped_type_identifier: $ => seq(
      field('path', choice($.identifier, $.scoped_type_identifier)),
      '::',
      field('name', $.identifier),
    ),

    identifier: _ => /[A-Za-z_][A-Za-z0-9_]*/,

    string_content: _ => token.immediate(/[^"\\]+/),

    raw_string_content: _ => token.immediate(/[^`]*/),

    escape_sequence: _ => token.immediate(prec(1, /\\(["'?\\abfnrtv]|[0-7]{2,3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|u\{[0-9A-Fa-f]+\}|U[0-9A-Fa-f]{8})/)),

    null: _ => 'null',

    comment: _ => /\/\/(\\(.|\r?\n)|[^\\\n])*/,
  },
});
