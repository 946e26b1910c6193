// Squirrel scripts. Verbatim strings (@"...") come from the external
// scanner. A table literal is not an expression: it stands only where the
// rules name it.

const PREC = {
  ASSIGN: 1,
  TERNARY: 2,
  LOGICAL_OR: 3,
  LOGICAL_AND: 4,
  BIT_OR: 5,
  BIT_XOR: 6,
  BIT_AND: 7,
  EQUALITY: 8,
  COMPARE: 9,
  SHIFT: 10,
  ADD: 11,
  MULTIPLY: 12,
  POSTFIX: 13,
  UNARY: 14,
  CALL: 15,
};

const BINARY_OPERATORS = [
  [PREC.ADD, ['+', '-']],
  [PREC.MULTIPLY, ['*', '/', '%']],
  [PREC.LOGICAL_OR, ['||']],
  [PREC.LOGICAL_AND, ['&&']],
  [PREC.BIT_OR, ['|']],
  [PREC.BIT_XOR, ['^']],
  [PREC.BIT_AND, ['&']],
  [PREC.EQUALITY, ['==', '!=']],
  [PREC.COMPARE, ['<=>', '>', '>=', '<=', '<']],
  [PREC.SHIFT, ['<<', '>>', '>>>']],
  [PREC.LOGICAL_AND, ['in']],
  [PREC.COMPARE, ['instanceof']],
];

// One statement; an expression may stand with or without ";", and ";"
// alone is an empty statement.
const statement = $ => choice(
  $.block,
  $.if_statement,
  $.while_statement,
  $.do_while_statement,
  $.switch_statement,
  $.for_statement,
  $.foreach_statement,
  $.break,
  $.continue,
  $.return,
  $.yield,
  $.local_declaration,
  $.function_declaration,
  $.class_declaration,
  $.try_statement,
  $.throw_statement,
  $.const_declaration,
  $.enum_declaration,
  $.var_statement,
  $.expression,
  seq(optional($.expression), ';'),
);

// One or more line feeds, where a statement may end at the line end.
const newline = () => alias(/\n+/, '\n');

const attribute = $ => seq(
  field('left', $.identifier),
  field('operator', '='),
  field('right', $.const_value),
);

module.exports = grammar({
  name: 'squirrel',

  extras: $ => [
    /\s/,
    $.comment,
  ],

  externals: $ => [
    $.verbatim_string,
  ],

  word: $ => $.identifier,

  supertypes: $ => [
    $.expression,
    $.primary_expression,
  ],

  conflicts: $ => [
    [$.local_declaration],
  ],

  rules: {
    script: $ => optional($._statements),

    _statements: $ => repeat1(statement($)),

    block: $ => seq('{', repeat(statement($)), '}'),

    if_statement: $ => prec.right(seq(
      'if',
      field('condition', $.parenthesized_expression),
      field('consequence', statement($)),
      optional($.else_statement),
    )),

    else_statement: $ => prec.right(seq('else', field('alternative', statement($)))),

    while_statement: $ => prec.right(seq(
      'while',
      '(',
      $.expression,
      ')',
      optional(statement($)),
    )),

    do_while_statement: $ => seq(
      'do',
      statement($),
      'while',
      '(',
      $.expression,
      ')',
    ),

    switch_statement: $ => seq(
      'switch',
      '(',
      $.expression,
      ')',
      '{',
      repeat($.case_statement),
      optional($.default_statement),
      '}',
    ),

    case_statement: $ => seq(
      'case',
      field('case', $.expression),
      ':',
      repeat(statement($)),
    ),

    default_statement: $ => seq('default', ':', repeat(statement($))),

    for_statement: $ => prec.right(seq(
      'for',
      '(',
      optional(field('initial', choice($.local_declaration, $.expression))),
      ';',
      optional(field('condition', $.expression)),
      ';',
      optional(field('increment', $.expression)),
      ')',
      statement($),
    )),

    foreach_statement: $ => prec.right(seq(
      'foreach',
      '(',
      optional(seq(field('index', $.identifier), ',')),
      field('value', $.identifier),
      'in',
      field('collection', $.expression),
      ')',
      statement($),
    )),

    break: _ => seq('break', ';'),

    continue: _ => seq('continue', ';'),

    return: $ => prec.right(seq(
      'return',
      optional(choice($.expression, $.table)),
      optional(';'),
    )),

    yield: $ => seq('yield', optional($.expression), choice(';', newline())),

    resume_expression: $ => prec.right(seq('resume', $.expression)),

    local_declaration: $ => seq('local', $._initz, optional(';')),

    _initz: $ => prec.right(seq(
      $.identifier,
      optional(choice(
        seq(',', $._initz),
        seq(
          choice('=', '<-'),
          choice($.expression, $.table),
          optional(seq(',', $._initz)),
        ),
      )),
    )),

    function_declaration: $ => prec.right(seq(
      'function',
      $.identifier,
      repeat(seq('::', $.identifier)),
      '(',
      optional($.parameters),
      ')',
      statement($),
    )),

    parameters: $ => seq($.parameter, repeat(seq(',', $.parameter))),

    parameter: $ => choice(
      seq($.identifier, optional(seq('=', $.const_value))),
      '...',
    ),

    class_declaration: $ => seq(
      'class',
      $.identifier,
      repeat(seq('.', $.identifier)),
      optional(seq('extends', $.identifier)),
      optional($.attribute_declaration),
      '{',
      repeat($.member_declaration),
      '}',
    ),

    member_declaration: $ => seq(
      optional($.attribute_declaration),
      choice(
        seq($.identifier, '=', choice($.expression, $.table), optional(';')),
        seq('static', $.identifier, '=', choice($.expression, $.table), optional(';')),
        seq('[', $.expression, ']', '=', $.expression, optional(';')),
        $.function_declaration,
        seq('constructor', '(', optional($.parameters), ')', statement($)),
      ),
    ),

    try_statement: $ => seq('try', statement($), $.catch_statement),

    catch_statement: $ => prec.right(seq('catch', '(', $.identifier, ')', statement($))),

    throw_statement: $ => prec.right(seq('throw', $.expression, optional(';'))),

    const_declaration: $ => seq(
      'const',
      $.identifier,
      '=',
      $.const_value,
      choice(';', newline()),
    ),

    const_value: $ => choice(
      $.identifier,
      $.integer,
      $.float,
      $.string,
      $.verbatim_string,
      $.char,
      $.bool,
      $.null,
      $.table,
      $.array,
      $.call_expression,
      $.global_variable,
    ),

    enum_declaration: $ => prec.right(seq(
      'enum',
      $.identifier,
      optional($.attribute_declaration),
      '{',
      $.identifier,
      optional(seq('=', $.const_value)),
      repeat(seq(',', $.identifier, optional(seq('=', $.const_value)))),
      '}',
      optional(';'),
    )),

    attribute_declaration: $ => seq(
      '</',
      attribute($),
      repeat(seq(',', attribute($))),
      '/>',
    ),

    expression: $ => choice(
      $.primary_expression,
      $.assignment_expression,
      $.update_expression,
      $.resume_expression,
      $.delete_expression,
      $.clone_expression,
      $.array,
    ),

    primary_expression: $ => choice(
      $.identifier,
      $.integer,
      $.float,
      $.string,
      $.verbatim_string,
      $.char,
      $.bool,
      $.null,
      $.global_variable,
      $.parenthesized_expression,
      $.unary_expression,
      $.binary_expression,
      $.ternary_expression,
      $.deref_expression,
      $.index_expression,
      $.call_expression,
      $.anonymous_function,
      $.lambda_expression,
    ),

    unary_expression: $ => choice(
      prec.left(PREC.UNARY, seq(
        field('operator', choice('-', '~', '!', 'typeof', '++', '--')),
        field('operand', choice($.expression, $.table)),
        optional(';'),
      )),
      prec.left(PREC.POSTFIX, seq(
        field('operand', $.expression),
        field('operator', choice('++', '--')),
        optional(';'),
      )),
    ),

    binary_expression: $ => choice(...BINARY_OPERATORS.flatMap(([precedence, operators]) =>
      operators.map(operator => prec.left(precedence, seq(
        field('left', $.expression),
        field('operator', operator),
        field('right', $.expression),
        optional(';'),
      ))))),

    ternary_expression: $ => prec.right(PREC.TERNARY, seq(
      field('condition', $.expression),
      '?',
      field('consequence', choice($.expression, $.table)),
      ':',
      field('alternative', choice($.expression, $.table)),
    )),

    assignment_expression: $ => prec.right(PREC.ASSIGN, seq(
      field('left', $.expression),
      field('operator', '='),
      field('right', choice($.expression, $.table)),
    )),

    update_expression: $ => prec.right(PREC.ASSIGN, seq(
      field('left', $.expression),
      field('operator', choice('<-', '+=', '-=', '*=', '/=', '%=')),
      field('right', choice($.expression, $.table)),
    )),

    table: $ => prec.right(seq(
      '{',
      optional($.table_slots),
      '}',
      optional(seq('.', $.expression)),
    )),

    table_slots: $ => seq(
      $.table_slot,
      repeat(seq(optional(','), $.table_slot)),
      optional(','),
    ),

    table_slot: $ => choice(
      $.function_declaration,
      seq(
        choice(
          prec(1, seq($.identifier, '=')),
          seq($.expression, ':'),
          prec(1, seq('[', $.expression, ']', '=')),
        ),
        choice($.expression, $.table),
      ),
    ),

    delete_expression: $ => seq('delete', $.expression, choice(';', newline())),

    var_statement: $ => seq('var', $.identifier, '=', $.expression),

    deref_expression: $ => prec(PREC.CALL, seq($.expression, '.', $.identifier)),

    index_expression: $ => prec(PREC.CALL, seq(
      field('object', $.expression),
      '[',
      field('index', $.expression),
      ']',
    )),

    call_expression: $ => prec(PREC.CALL, seq(
      choice(field('function', $.expression), 'rawcall'),
      '(',
      optional($.call_args),
      ')',
    )),

    call_args: $ => seq(
      choice($.expression, $.table),
      repeat(seq(',', choice($.expression, $.table))),
    ),

    anonymous_function: $ => prec.right(seq('function', '(', optional($.parameters), ')', statement($))),

    lambda_expression: $ => prec.right(seq('@', '(', optional($.parameters), ')', $.expression)),

    parenthesized_expression: $ => seq('(', $.expression, ')'),

    clone_expression: $ => prec.right(seq('clone', $.expression)),

    array: $ => seq(
      '[',
      optional(seq($.expression, repeat(seq(',', $.expression)))),
      optional(','),
      ']',
    ),

    global_variable: $ => seq('::', $.identifier),

    string: $ => seq('"', repeat($._escape_sequence), '"'),

    // A backslash before a character that starts no escape, or before one
    // octal digit alone, is text of its own.
    _escape_sequence: $ => choice(
      $.string_content,
      $.escape_sequence,
      /\\([0-7]|[^'?\\abfnrtv0-7xu"])/,
    ),

    char: $ => choice(
      seq('\'', choice(/[\t\n\v\f\r ]*[^'\\]/, $.escape_sequence), '\''),
      '\'#\'',
    ),

    bool: _ => choice('true', 'false'),

    identifier: _ => /[A-Za-z_][0-9A-Za-z_]*/,

    integer: _ => /0[0-7]*|-?[1-9][0-9]*|0[xX][0-9A-Fa-f]+|'''\.+'''/,

    float: _ => /-?[0-9]+\.[0-9]+|[0-9]+\.[eE][+-]?[0-9]+/,

    string_content: _ => token(prec(1, /[^"\\]+/)),

    escape_sequence: _ => /\\([^ux0-7]|[0-7]{1,3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|u\{[0-9A-Fa-f]+\})/,

    null: _ => 'null',

    comment: _ => token(choice(
      /#[^\n]*/,
      /\/\/([^\\\n]|\\\r?\n|\\[^\r\n]|\\\r)*/,
      /\/\*([^*]|\*+[^*/])*\*+\//,
    )),
  },
});
