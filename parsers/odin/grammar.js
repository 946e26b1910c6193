// Odin. Statements end at line breaks: the external scanner gives the
// implicit newline (not before `else`, `where` or a brace on the next line),
// backslash continuations, the comma that ends a line, float literals and
// nested block comments.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  IN: -2,
  FOR_IN: -1,
  OR_BREAK: 2,
  TERNARY: 3,
  LOGICAL_OR: 4,
  LOGICAL_AND: 5,
  COMPARE: 6,
  EQUALITY: 7,
  BIT_OR: 8,
  BIT_XOR: 9,
  BIT_AND: 10,
  BIT_AND_NOT: 11,
  SHIFT: 12,
  ADD: 13,
  MULTIPLY: 14,
  UNARY: 15,
  MEMBER: 16,
};

const BINARY_OPERATORS = [
  [PREC.BIT_OR, ['|']],
  [PREC.ADD, ['+', '-']],
  [PREC.BIT_XOR, ['~']],
  [PREC.BIT_AND, ['&']],
  [PREC.LOGICAL_OR, ['||', 'or_else']],
  [PREC.LOGICAL_AND, ['&&']],
  [PREC.COMPARE, ['>', '>=', '<=', '<']],
  [PREC.EQUALITY, ['==', '!=', '~=']],
  [PREC.BIT_AND_NOT, ['&~']],
  [PREC.SHIFT, ['<<', '>>']],
  [PREC.MULTIPLY, ['*', '/', '%', '%%']],
];

const UPDATE_OPERATORS = [
  '+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=', '<<=', '>>=', '||=', '&&=', '&~=',
];

const commaSepTrailing = rule => seq(rule, repeat(seq(',', rule)), optional(','));

// Statements in a block or a switch case, separated by newlines or ";".
const statementList = $ => seq(
  optional($.tag),
  $.statement,
  repeat(seq($._separator, optional(seq(optional($.tag), $.statement)))),
);

// The body of a branch: a block, or "do" and one statement.
const branchBody = $ => choice(
  field('consequence', $.block),
  seq('do', field('consequence', $.statement)),
);

const constValue = $ => choice(
  $.expression,
  $.pointer_type,
  $.array_type,
  $.bit_set_type,
  seq(alias('#type', $.tag), $.type),
);

const enumValues = $ => seq(
  $.identifier,
  optional(seq('=', $.expression)),
  repeat(seq(',', $.identifier, optional(seq('=', $.expression)))),
  optional(','),
);

const bitFieldMember = $ => seq($.identifier, ':', $.type, '|', $.expression);

const callArgument = $ => seq(
  field('argument', choice($.procedure, $.expression, $.pointer_type, $.array_type, $.struct_type)),
  optional(seq('=', $.expression)),
);

const forPost = $ => field('post', choice(
  $.update_statement,
  alias($._simple_assignment_statement, $.assignment_statement),
));

const polymorphicNames = $ => seq(
  optional('$'),
  $.identifier,
  repeat(seq(',', optional('$'), $.identifier)),
);

module.exports = grammar({
  name: 'odin',

  extras: $ => [
    /\s/,
    $.comment,
    $.block_comment,
    $._backslash,
  ],

  externals: $ => [
    $._newline,
    $._backslash,
    $._line_ending_comma,
    $.float,
    $.block_comment,
    '{',
    '"',
  ],

  word: $ => $.identifier,

  supertypes: $ => [
    $.declaration,
    $.statement,
    $.expression,
    $.literal,
  ],

  conflicts: $ => [
    [$.matrix_type, $.matrix],
    [$.switch_case, $.expression],
    [$.map_type, $.map],
    [$.assignment_statement, $.struct_field],
    [$.assignment_statement, $._procedure_type],
    [$.array_type, $.struct],
    [$.type, $.struct],
    [$.assignment_statement, $.expression],
    [$.tagged_block, $.statement],
    [$.return_statement, $.expression],
    [$.if_statement, $.expression],
    [$.statement, $.expression],
    [$.const_declaration, $.assignment_statement, $.update_statement, $.var_declaration, $.struct_field],
    [$.block, $.struct],
    [$.const_declaration, $.expression, $.array_type],
    [$.const_declaration, $.expression],
    [$.array_type],
    [$._expression_no_tag, $.array_type],
    [$.type, $.named_type],
    [$._expression_no_tag, $.array_type, $.struct],
    [$.block, $.expression],
    [$.expression, $.array_type],
    [$._expression_no_tag, $.field_identifier],
    [$._expression_no_tag, $.struct],
  ],

  rules: {
    source_file: $ => seq(
      repeat(seq($.declaration, $._separator)),
      optional($.declaration),
    ),

    declaration: $ => choice(
      $.build_tag,
      $.package_declaration,
      $.import_declaration,
      $.procedure_declaration,
      $.overloaded_procedure_declaration,
      $.struct_declaration,
      $.enum_declaration,
      $.union_declaration,
      $.bit_field_declaration,
      $.variable_declaration,
      $.const_declaration,
      $.const_type_declaration,
      $.foreign_block,
      $.when_statement,
      $.var_declaration,
      $._expression_no_tag,
    ),

    block: $ => seq('{', optional(statementList($)), '}'),

    tagged_block: $ => seq($.tag, $.block),

    build_tag: _ => seq('#+', /[^\n]+/),

    package_declaration: $ => seq('package', $.identifier),

    import_declaration: $ => seq(
      optional($.attributes),
      optional('foreign'),
      'import',
      optional(field('alias', $.identifier)),
      choice(
        $.string,
        seq('{', commaSepTrailing(choice($.identifier, $.string)), '}'),
      ),
    ),

    procedure_declaration: $ => seq(
      optional($.attributes),
      $.expression,
      '::',
      optional($.tag),
      $.procedure,
    ),

    procedure: $ => prec.right(seq(
      'proc',
      optional($.calling_convention),
      $.parameters,
      optional(choice(
        seq(
          '->',
          optional($.tag),
          choice($.type, $.named_type),
          optional(choice(
            seq($.tag, optional($.where_clause), optional($.tag)),
            seq($.where_clause, optional($.tag)),
          )),
        ),
        $.tag,
        seq($.where_clause, optional($.tag)),
      )),
      optional(choice($.uninitialized, $.block)),
    )),

    where_clause: $ => prec.right(seq('where', commaSep1($.expression))),

    calling_convention: _ => choice(
      '"odin"',
      '"contextless"',
      '"stdcall"',
      '"std"',
      '"cdecl"',
      '"c"',
      '"fastcall"',
      '"fast"',
      '"none"',
      '"system"',
    ),

    overloaded_procedure_declaration: $ => seq(
      optional($.attributes),
      $.expression,
      '::',
      'proc',
      '{',
      optional(commaSepTrailing($.expression)),
      '}',
    ),

    struct_declaration: $ => seq(
      optional($.attributes),
      $.expression,
      '::',
      'struct',
      optional($.polymorphic_parameters),
      repeat(seq($.tag, optional(choice($.identifier, $.number)))),
      optional($.where_clause),
      '{',
      optional(commaSepTrailing($.field)),
      '}',
    ),

    enum_declaration: $ => seq(
      optional($.attributes),
      optional('using'),
      $.expression,
      '::',
      'enum',
      optional($.type),
      '{',
      optional(enumValues($)),
      '}',
    ),

    union_declaration: $ => seq(
      optional($.attributes),
      $.expression,
      '::',
      'union',
      optional($.polymorphic_parameters),
      optional($.tag),
      '{',
      optional(commaSepTrailing($.type)),
      '}',
    ),

    bit_field_declaration: $ => seq(
      optional($.attributes),
      $.expression,
      '::',
      'bit_field',
      $.type,
      '{',
      optional(commaSepTrailing(bitFieldMember($))),
      '}',
    ),

    variable_declaration: $ => seq(
      optional($.attributes),
      commaSep1($.expression),
      ':=',
      commaSep1(choice($.procedure, $.expression)),
      optional(','),
    ),

    const_declaration: $ => seq(
      optional($.attributes),
      commaSep1($.expression),
      '::',
      optional($.tag),
      commaSep1(constValue($)),
    ),

    const_type_declaration: $ => prec(1, seq(
      optional($.attributes),
      $.expression,
      ':',
      $.type,
      ':',
      $.expression,
    )),

    foreign_block: $ => seq(
      optional($.attributes),
      'foreign',
      optional($.identifier),
      $.block,
    ),

    attributes: $ => repeat1($.attribute),

    attribute: $ => seq(
      '@',
      choice(
        $.identifier,
        seq(
          '(',
          commaSep1(seq($.identifier, optional(seq('=', $.expression)))),
          ')',
        ),
      ),
    ),

    parameters: $ => seq(
      '(',
      optional(commaSepTrailing(choice($.parameter, $.default_parameter))),
      ')',
    ),

    parameter: $ => prec.right(seq(
      commaSep1($._param_header),
      optional($._param_type),
    )),

    _param_header: $ => seq(
      optional($.tag),
      optional('using'),
      optional('$'),
      choice(
        $.identifier,
        $.pointer_type,
        $.variadic_type,
        $.array_type,
        $.field_type,
        $._procedure_type,
      ),
    ),

    _param_type: $ => seq(
      ':',
      optional($.tag),
      $.type,
      optional($.identifier),
      optional(seq('=', $.expression)),
    ),

    default_parameter: $ => seq(
      optional($.tag),
      optional('using'),
      $.identifier,
      ':=',
      $.expression,
    ),

    polymorphic_parameters: $ => seq(
      '(',
      polymorphicNames($),
      ':',
      $.type,
      repeat(seq(',', polymorphicNames($), ':', $.type)),
      ')',
    ),

    field: $ => seq(
      optional($.tag),
      optional('using'),
      $.identifier,
      repeat(seq(',', optional($.tag), optional('using'), $.identifier)),
      ':',
      optional($.tag),
      $.type,
      optional($.string),
    ),

    statement: $ => choice(
      $.block,
      $.tagged_block,
      $.import_declaration,
      $.procedure_declaration,
      $.overloaded_procedure_declaration,
      $.struct_declaration,
      $.enum_declaration,
      $.union_declaration,
      $.bit_field_declaration,
      $.const_declaration,
      $.foreign_block,
      $.assignment_statement,
      $.update_statement,
      $.if_statement,
      $.when_statement,
      $.for_statement,
      $.switch_statement,
      $.defer_statement,
      $.break_statement,
      $.continue_statement,
      $.var_declaration,
      $.return_statement,
      $.label_statement,
      $.using_statement,
      $._expression_no_tag,
      $.fallthrough_statement,
    ),

    assignment_statement: $ => seq(
      optional(seq($.attributes, optional($.tag))),
      commaSep1($.expression),
      choice('=', ':='),
      optional($.tag),
      commaSep1(choice($.procedure, $.expression)),
    ),

    _simple_assignment_statement: $ => seq(
      optional($.attributes),
      commaSep1($.expression),
      choice('=', ':='),
      commaSep1($.expression),
    ),

    update_statement: $ => seq(
      commaSep1($.expression),
      choice(...UPDATE_OPERATORS),
      commaSep1($.expression),
    ),

    var_declaration: $ => seq(
      optional($.attributes),
      commaSep1($.expression),
      ':',
      optional($.tag),
      $.type,
      optional(seq(choice('=', ':'), commaSep1($.expression))),
    ),

    if_statement: $ => prec.right(seq(
      'if',
      optional(seq(
        optional(field('initializer', choice(
          $.assignment_statement,
          $.update_statement,
          $.var_declaration,
        ))),
        ';',
      )),
      optional($.tag),
      field('condition', $.expression),
      branchBody($),
      repeat($.else_if_clause),
      optional($.else_clause),
    )),

    else_if_clause: $ => seq(
      'else',
      'if',
      optional(seq(optional(field('initializer', $.assignment_statement)), ';')),
      field('condition', $.expression),
      branchBody($),
    ),

    else_clause: $ => seq('else', branchBody($)),

    when_statement: $ => prec.right(seq(
      'when',
      $.expression,
      choice($.block, seq('do', $.statement)),
      repeat($.else_when_clause),
      optional($.else_clause),
    )),

    else_when_clause: $ => seq('else', 'when', $.expression, $.block),

    for_statement: $ => seq(
      'for',
      optional(choice(
        seq(
          field('initializer', choice($.assignment_statement, $.update_statement, $.var_declaration)),
          ';',
          optional(field('condition', $.expression)),
          optional(seq(';', optional(forPost($)))),
        ),
        $._for_in_expression,
        seq(field('condition', $.expression), optional(seq(';', optional(forPost($))))),
        seq(
          ';',
          optional(choice(
            seq(optional(seq(optional(field('condition', $.expression)), ';')), forPost($)),
            field('condition', $.expression),
            seq(optional(field('condition', $.expression)), ';'),
          )),
        ),
      )),
      choice(
        field('consequence', $.block),
        seq(field('consequence', 'do'), field('consequence', $.statement)),
      ),
    ),

    // In a loop header the "in" of the iteration wins over the operator.
    _for_in_expression: $ => prec(PREC.FOR_IN, seq(
      optional(commaSep1($.expression)),
      'in',
      $.expression,
    )),

    switch_statement: $ => seq(
      'switch',
      optional(seq(
        optional('in'),
        choice(
          seq(
            field('condition', $.assignment_statement),
            field('condition', $._separator),
            optional(field('condition', $.expression)),
          ),
          field('condition', $.expression),
        ),
      )),
      '{',
      repeat($.switch_case),
      '}',
    ),

    switch_case: $ => seq(
      'case',
      optional(commaSep1(field('condition', choice($.expression, $.pointer_type, $.array_type)))),
      ':',
      optional(seq(
        optional($.tag),
        $.statement,
        repeat(choice($._separator, seq($._separator, optional($.tag), $.statement))),
      )),
    ),

    defer_statement: $ => seq('defer', $.statement),

    break_statement: $ => seq('break', optional($.identifier)),

    continue_statement: $ => seq('continue', optional($.identifier)),

    return_statement: $ => seq(
      'return',
      optional($.tag),
      optional(seq(
        choice($.expression, $._procedure_type),
        repeat(seq(
          choice(alias($._line_ending_comma, ','), ','),
          choice($.expression, $._procedure_type),
        )),
        optional(','),
      )),
    ),

    label_statement: $ => seq(
      $.expression,
      ':',
      choice($.block, $.if_statement, $.for_statement, $.switch_statement),
    ),

    using_statement: $ => seq('using', $.expression),

    expression: $ => choice($.tag, $._expression_no_tag),

    _expression_no_tag: $ => choice(
      $.identifier,
      $.unary_expression,
      $.binary_expression,
      $.ternary_expression,
      $.call_expression,
      $.selector_call_expression,
      $.member_expression,
      $.index_expression,
      $.slice_expression,
      $.range_expression,
      $.cast_expression,
      $.in_expression,
      $.variadic_expression,
      $.parenthesized_expression,
      $.or_return_expression,
      $.or_continue_expression,
      $.or_break_expression,
      $.address,
      $.map_type,
      $.matrix_type,
      $.distinct_type,
      $.literal,
      '?',
    ),

    unary_expression: $ => prec(PREC.UNARY, seq(
      field('operator', choice('+', '-', '~', '!', '&')),
      field('argument', $.expression),
    )),

    binary_expression: $ => choice(...BINARY_OPERATORS.flatMap(([precedence, operators]) =>
      operators.map(operator => prec.left(precedence, seq(
        field('left', $.expression),
        field('operator', operator),
        field('right', $.expression),
      ))))),

    ternary_expression: $ => prec.right(PREC.TERNARY, seq(
      field('condition', choice($._expression_no_tag, $.struct)),
      choice(
        seq('?', field('consequence', $.expression), ':'),
        seq(choice('if', 'when'), field('consequence', $.expression), 'else'),
      ),
      field('alternative', $.expression),
    )),

    call_expression: $ => prec(PREC.MEMBER, seq(
      choice(
        seq(field('function', $.tag), optional(field('function', $.identifier))),
        field('function', $._expression_no_tag),
      ),
      '(',
      optional(commaSepTrailing(callArgument($))),
      ')',
    )),

    selector_call_expression: $ => prec.left(PREC.MEMBER, seq(
      field('function', $.expression),
      '->',
      $.call_expression,
    )),

    member_expression: $ => prec.left(PREC.MEMBER, seq(
      optional($.expression),
      '.',
      $.expression,
    )),

    index_expression: $ => prec(PREC.MEMBER, seq(
      $.expression,
      '[',
      $.expression,
      optional(seq(',', $.expression)),
      ']',
    )),

    slice_expression: $ => prec(PREC.MEMBER, seq(
      $.expression,
      '[',
      field('start', optional($.expression)),
      ':',
      field('end', optional($.expression)),
      ']',
    )),

    range_expression: $ => prec.left(PREC.MEMBER, seq(
      $.expression,
      choice('..=', '..<'),
      $.expression,
    )),

    cast_expression: $ => choice(
      prec.right(PREC.UNARY, seq(
        '(',
        choice($.pointer_type, $.array_type, $._procedure_type),
        ')',
        optional($.expression),
      )),
      prec(PREC.UNARY, seq(choice('cast', 'transmute'), '(', $.type, ')', $.expression)),
      prec(PREC.UNARY, seq('auto_cast', $.expression)),
    ),

    in_expression: $ => prec.right(PREC.IN, seq(
      $.expression,
      choice('in', 'not_in'),
      $.expression,
    )),

    variadic_expression: $ => prec(PREC.UNARY, seq('..', $.expression)),

    parenthesized_expression: $ => seq('(', $.expression, ')'),

    or_return_expression: $ => prec(PREC.MEMBER, seq($.expression, 'or_return')),

    or_continue_expression: $ => prec.right(PREC.MEMBER, seq(
      $.expression,
      'or_continue',
      optional(field('label', $.identifier)),
    )),

    or_break_expression: $ => prec.right(PREC.OR_BREAK, seq(
      $.expression,
      'or_break',
      optional($.expression),
    )),

    address: $ => prec(PREC.MEMBER, seq($.expression, '^')),

    type: $ => choice(
      $.identifier,
      '...',
      $.pointer_type,
      $.variadic_type,
      $.array_type,
      $.map_type,
      $.union_type,
      $.bit_set_type,
      $.matrix_type,
      $.field_type,
      $.tuple_type,
      $.struct_type,
      $.enum_type,
      $.bit_field_type,
      $.constant_type,
      $.specialized_type,
      $._procedure_type,
      $.distinct_type,
      $.empty_type,
      $.polymorphic_type,
      $.conditional_type,
    ),

    _procedure_type: $ => alias($.procedure, $.procedure_type),

    pointer_type: $ => seq('^', $.type),

    variadic_type: $ => seq('..', $.type),

    array_type: $ => seq(
      optional($.tag),
      '[',
      optional(seq(optional('$'), choice('^', 'dynamic', $.expression, '?'))),
      ']',
      optional($.type),
    ),

    map_type: $ => seq('map', '[', $.type, ']', $.type),

    union_type: $ => seq('union', '{', commaSepTrailing($.type), '}'),

    bit_set_type: $ => seq(
      'bit_set',
      '[',
      choice($.expression, $.constant_type),
      optional(seq(';', $.type)),
      ']',
    ),

    matrix_type: $ => seq(
      'matrix',
      '[',
      choice($.expression, $.constant_type),
      ',',
      choice($.expression, $.constant_type),
      ']',
      $.type,
    ),

    field_type: $ => seq($.identifier, repeat1(seq(token.immediate('.'), $.identifier))),

    tuple_type: $ => seq(
      '(',
      optional(commaSepTrailing(choice($.type, $.named_type, $.default_type))),
      ')',
    ),

    struct_type: $ => prec.right(seq(
      'struct',
      optional($.polymorphic_parameters),
      repeat(seq($.tag, optional($.number))),
      repeat1(seq('{', optional($._struct_members), '}')),
    )),

    _struct_members: $ => commaSepTrailing($.struct_member),

    struct_member: $ => seq(
      optional('using'),
      $.identifier,
      repeat(seq(',', optional('using'), $.identifier)),
      ':',
      optional($.tag),
      $.type,
      optional($.string),
    ),

    enum_type: $ => seq(
      'enum',
      optional(field('underlying_type', $.type)),
      '{',
      enumValues($),
      '}',
    ),

    bit_field_type: $ => seq(
      'bit_field',
      $.type,
      '{',
      commaSepTrailing(bitFieldMember($)),
      '}',
    ),

    named_type: $ => prec.right(seq(
      commaSep1($.identifier),
      ':',
      $.type,
      optional(seq('=', $.literal)),
    )),

    default_type: $ => seq($.identifier, ':=', $.expression),

    constant_type: $ => seq('$', $.type),

    specialized_type: $ => prec.right(1, seq($.type, '/', $.type)),

    distinct_type: $ => seq('distinct', optional($.tag), $.type),

    empty_type: _ => '!',

    polymorphic_type: $ => prec(1, seq(
      $.type,
      '(',
      commaSep1(choice($.type, $.literal)),
      ')',
    )),

    conditional_type: $ => seq('(', $.type, 'when', $.expression, 'else', $.type, ')'),

    literal: $ => choice(
      $.number,
      $.nil,
      $.uninitialized,
      $.float,
      $.struct,
      $.map,
      $.bit_set,
      $.matrix,
      $.string,
      $.character,
      $.boolean,
    ),

    struct: $ => seq(
      optional(choice(
        seq(
          choice($.identifier, $.field_identifier),
          optional(seq('(', optional(commaSep1($.identifier)), ')')),
        ),
        seq('[', optional(choice('^', 'dynamic', $.expression, '?')), ']', $.type),
      )),
      '{',
      optional(commaSepTrailing($.struct_field)),
      '}',
    ),

    struct_field: $ => seq(
      $.expression,
      optional(seq('=', choice($.expression, $._procedure_type))),
    ),

    map: $ => seq(
      'map',
      '[',
      $.type,
      ']',
      $.type,
      '{',
      optional(commaSepTrailing(seq($.expression, '=', $.expression))),
      '}',
    ),

    bit_set: $ => seq(
      'bit_set',
      '[',
      $.expression,
      optional(seq(';', field('underlying_type', $.type))),
      ']',
      '{',
      optional(commaSep1($.expression)),
      '}',
    ),

    matrix: $ => seq(
      'matrix',
      '[',
      $.expression,
      ',',
      $.expression,
      ']',
      $.type,
      '{',
      optional(commaSepTrailing($.expression)),
      '}',
    ),

    string: $ => $._string_literal,

    _string_literal: $ => choice(
      seq('"', repeat(choice($.string_content, $.escape_sequence)), '"'),
      $._raw_string_literal,
    ),

    _raw_string_literal: $ => seq(
      '`',
      repeat(alias(token.immediate(prec(1, /[^`]+/)), $.string_content)),
      '`',
    ),

    character: $ => seq('\'', choice(/[^'\\]/, $.escape_sequence), '\''),

    boolean: _ => choice('true', 'false'),

    field_identifier: $ => seq($.identifier, repeat1(seq('.', $.identifier))),

    _separator: $ => choice($._newline, ';'),

    identifier: _ => /[_\p{XID_Start}]\p{XID_Continue}*/,

    tag: _ => /#[A-Za-z_][0-9A-Za-z_]*(\([0-9A-Za-z_]*\))?/,

    fallthrough_statement: _ => 'fallthrough',

    number: _ => /-?(0b[01][01_]*|0o[0-7]+|0[xh][0-9A-Fa-f_]+|[0-9][0-9_]*)[ijk]?/,

    string_content: _ => token.immediate(prec(1, /[^"\\]+/)),

    escape_sequence: _ => token.immediate(
      /\\([^ux]|[0-7]{1,3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|u\{[0-9A-Fa-f]+\}|U[0-9A-Fa-f]{8})/,
    ),

    nil: _ => 'nil',

    uninitialized: _ => '---',

    comment: _ => /\/\/[^\n\r]*/,
  },
});
