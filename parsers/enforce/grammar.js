// Enforce Script: a C-like, class-based scripting language with generic
// classes, modifiers, attributes in brackets and line-oriented preprocessor
// directives that may stand between any two tokens.

// Binding levels, loosest first.
const PREC = {
  logical_or: 1,
  logical_and: 2,
  bitwise_or: 3,
  bitwise_xor: 4,
  bitwise_and: 5,
  equality: 6,
  relational: 7,
  shift: 8,
  additive: 9,
  multiplicative: 10,
  prefix: 11,
  postfix: 12,
};

const BINARY_OPERATORS = [
  ['&&', PREC.logical_and],
  ['||', PREC.logical_or],
  ['>>', PREC.shift],
  ['<<', PREC.shift],
  ['&', PREC.bitwise_and],
  ['^', PREC.bitwise_xor],
  ['|', PREC.bitwise_or],
  ['+', PREC.additive],
  ['-', PREC.additive],
  ['*', PREC.multiplicative],
  ['/', PREC.multiplicative],
  ['%', PREC.multiplicative],
  ['<', PREC.relational],
  ['<=', PREC.relational],
  ['==', PREC.equality],
  ['!=', PREC.equality],
  ['>=', PREC.relational],
  ['>', PREC.relational],
];

const commaSep1 = rule => seq(rule, repeat(seq(',', rule)));

// The white space that must separate a directive word from its argument.
const DIRECTIVE_SPACE = /[\t-\r ]+/;

module.exports = grammar({
  name: 'enforce',

  word: $ => $.identifier,

  extras: $ => [
    /[\t-\r ]/,
    $.comment_line,
    $.comment_block,
    $.doc_line,
    $.doc_block,
    $.preproc_include,
    $.preproc_define,
    $.preproc_ifdef,
    $.preproc_ifndef,
    $.preproc_else,
    $.preproc_endif,
  ],

  supertypes: $ => [$.statement, $.type, $.type_primitive, $.literal],

  // Readings that the parser follows side by side until one fails.
  conflicts: $ => [
    [$.class_modifier, $.method_modifier],
    [$.method_modifier, $.variable_modifier],
    [$.field_modifier, $.method_modifier],
    [$.decl_method, $.actual_parameters],
    [$._expression, $.type_identifier],
    [$._expression, $.type],
    [$.type_identifier],
    [$.invokation, $.member_access],
    [$.statement, $._expression],
    [$.block, $.array_creation],
    [$.new],
  ],

  rules: {
    compilation_unit: $ => repeat(choice(
      $.typedef,
      $.decl_class,
      $.decl_enum,
      $.decl_method,
      $.decl_variable,
    )),

    preproc_include: $ => seq('#include', DIRECTIVE_SPACE, $.preproc_const),
    preproc_define: $ => seq('#define', DIRECTIVE_SPACE, $.preproc_const),
    preproc_ifdef: $ => seq('#ifdef', DIRECTIVE_SPACE, $.preproc_const),
    preproc_ifndef: $ => seq('#ifndef', DIRECTIVE_SPACE, $.preproc_const),

    preproc_else: _ => '#else',
    preproc_endif: _ => '#endif',

    // A quoted text, or the rest of the line up to a quote or number sign.
    preproc_const: _ => token(choice(/"[^"\n]*"/, /[^"#\n]+/)),

    doc_line: _ => token(seq('//', /[!?]/, /[^\n\x00]*/)),
    doc_block: _ => token(seq('/*', /[*!]/, /([^*\x00]|\*+[^*/\x00])*\*+\//)),
    comment_line: _ => token(seq('//', optional(seq(/[^!?\n\x00]/, /[^\n\x00]*/)))),
    comment_block: _ => token(choice(
      '/**/',
      seq('/*', /[^*!\x00]([^*\x00]|\*+[^*/\x00])*\*+\//),
    )),

    block: $ => seq('{', repeat($.statement), '}'),

    statement: $ => choice(
      $.block,
      $.statement_expression,
      $.empty_statement,
      $.delete,
      $.typedef,
      $.break,
      $.continue,
      $.return,
      $.if,
      $.switch,
      $.while,
      $.for,
      $.foreach,
      $.assignment,
      $.decl_variable,
      $.invokation,
    ),

    statement_expression: $ => seq($._expression, ';'),

    empty_statement: _ => ';',

    delete: $ => seq('delete', $._expression, ';'),

    typedef: $ => seq('typedef', field('type', $.type), field('alias', $.identifier), ';'),

    break: _ => seq('break', ';'),

    continue: _ => seq('continue', ';'),

    return: $ => seq('return', optional($._expression), ';'),

    // An "else" belongs to the nearest open "if".
    if: $ => prec.right(seq(
      'if',
      '(',
      field('condition', $._expression),
      ')',
      field('consequence', $.statement),
      optional(seq('else', field('alternative', $.statement))),
    )),

    switch: $ => seq(
      'switch',
      '(',
      field('subject', $._expression),
      ')',
      field('body', $.switch_body),
    ),

    switch_body: $ => seq(
      '{',
      repeat($.switch_case),
      optional(field('default_case', seq('default', ':', repeat($.statement)))),
      '}',
    ),

    switch_case: $ => seq('case', field('label', $._expression), ':', repeat($.statement)),

    while: $ => seq('while', '(', field('condition', $._expression), ')', field('body', $.statement)),

    for: $ => seq(
      'for',
      '(',
      field('init', $.statement),
      field('condition', $._expression),
      ';',
      optional(field('update', choice(
        $.statement,
        alias($._assignment, $.assignment),
        $._expression,
      ))),
      ')',
      field('body', $.statement),
    ),

    foreach: $ => seq(
      'foreach',
      '(',
      field('key', $.iterator),
      optional(seq(',', field('value', $.iterator))),
      ':',
      field('iterated', $._expression),
      ')',
      field('body', $.statement),
    ),

    iterator: $ => seq(choice('auto', $.type), $.identifier),

    _assignment: $ => seq(
      field('lhs', $._expression),
      field('bop', choice('=', '+=', '-=', '*=', '/=', '&=', '^=', '|=', '<<=', '>>=')),
      field('rhs', $._expression),
    ),

    assignment: $ => seq($._assignment, ';'),

    attribute_list: $ => seq('[', commaSep1($._expression), ']', optional(';')),

    decl_class: $ => seq(
      optional($.attribute_list),
      repeat($.class_modifier),
      'class',
      field('typename', $.identifier),
      optional(field('type_parameters', $.type_parameters)),
      optional(seq(choice(':', 'extends'), field('superclass', $.superclass))),
      field('body', $.class_body),
      optional(';'),
    ),

    class_modifier: _ => choice('modded', 'sealed'),

    type_parameters: $ => seq('<', commaSep1($.type_parameter), '>'),

    type_parameter: $ => seq(field('bound', $.type), field('name', $.identifier)),

    superclass: $ => seq(field('typename', $.identifier), optional(field('types', $.types))),

    types: $ => seq('<', commaSep1($.type), '>'),

    class_body: $ => seq('{', repeat(choice($.decl_field, $.decl_enum, $.decl_method)), '}'),

    decl_field: $ => seq(
      optional($.attribute_list),
      repeat($.field_modifier),
      field('type', $.type),
      commaSep1($._var_declarator),
      ';',
    ),

    _var_declarator: $ => seq(
      field('name', $.identifier),
      optional(seq('[', optional(field('init_size', $._expression)), ']')),
      optional(seq('=', field('init', $._expression))),
    ),

    field_modifier: _ => choice(
      'const', 'static', 'autoptr', 'proto', 'protected', 'private', 'reference', 'owned',
    ),

    decl_enum: $ => seq(
      optional($.attribute_list),
      repeat($.class_modifier),
      'enum',
      field('typename', $.identifier),
      optional(seq(choice(':', 'extends'), field('superenum', $.identifier))),
      field('body', $.enum_body),
      optional(';'),
    ),

    enum_body: $ => seq(
      '{',
      optional(seq(
        $.enum_member,
        repeat(seq(choice(';', ','), $.enum_member)),
        optional(choice(';', ',')),
      )),
      '}',
    ),

    enum_member: $ => seq(
      optional($.attribute_list),
      field('name', $.identifier),
      optional(seq('=', field('value', $._expression))),
    ),

    decl_method: $ => seq(
      optional($.attribute_list),
      repeat($.method_modifier),
      field('return_type', $.type),
      optional('~'),
      field('name', $.identifier),
      '(',
      optional($.formal_parameters),
      ')',
      choice(';', seq(field('body', $.block), optional(';'))),
    ),

    method_modifier: _ => choice(
      'sealed', 'static', 'proto', 'protected', 'private', 'owned', 'override', 'native',
      'external', 'volatile', 'notnull', 'event',
    ),

    formal_parameters: $ => seq(commaSep1($.formal_parameter), optional(',')),

    formal_parameter: $ => seq(
      repeat($.formal_parameter_modifier),
      field('type', $.type),
      field('name', $.identifier),
      repeat(seq('[', optional($._expression), ']')),
      optional(seq(field('default', '='), field('default', $._expression))),
    ),

    formal_parameter_modifier: _ => choice(
      'const', 'autoptr', 'protected', 'private', 'owned', 'notnull', 'out', 'inout',
    ),

    decl_variable: $ => seq(
      repeat($.variable_modifier),
      field('type', choice('auto', $.type)),
      choice(commaSep1($._var_declarator), $._function_declarator),
      ';',
    ),

    _function_declarator: $ => seq(field('name', $.identifier), $.actual_parameters),

    variable_modifier: _ => choice(
      'const', 'static', 'autoptr', 'protected', 'private', 'reference', 'owned',
    ),

    _expression: $ => choice(
      $.identifier,
      $.super,
      $.this,
      $._expression_parenthesized,
      $.expression_binary,
      $.expression_prefix,
      $.expression_suffix,
      $.cast,
      $.new,
      $.array_creation,
      $.invokation,
      $.key_access,
      $.member_access,
      $.type_primitive,
      $.type_identifier,
      $.literal,
    ),

    _expression_parenthesized: $ => seq('(', $._expression, ')'),

    expression_binary: $ => choice(...BINARY_OPERATORS.map(([op, level]) => prec.left(level, seq(
      field('lhs', $._expression),
      field('bop', op),
      field('rhs', $._expression),
    )))),

    expression_prefix: $ => prec(PREC.prefix, seq(
      choice('~', '+', '-', '++', '--', '!'),
      $._expression,
    )),

    expression_suffix: $ => prec(PREC.postfix, seq($._expression, choice('++', '--'))),

    cast: $ => prec(PREC.prefix, seq(
      '(',
      field('type', $.type),
      ')',
      field('value', $._expression),
    )),

    new: $ => seq('new', field('type', $.type), optional($.actual_parameters)),

    array_creation: $ => seq('{', repeat(seq($._expression, optional(','))), '}'),

    invokation: $ => prec(PREC.postfix, seq(
      optional(seq(field('instance', $._expression), '.')),
      field('invoked', $.identifier),
      $.actual_parameters,
    )),

    actual_parameters: $ => seq(
      '(',
      optional(seq(commaSep1($.actual_parameter), optional(','))),
      ')',
    ),

    actual_parameter: $ => seq(optional(seq(field('name', $.identifier), ':')), $._expression),

    key_access: $ => prec(PREC.postfix, seq(
      field('accessed', $._expression),
      '[',
      field('key', $._expression),
      ']',
    )),

    member_access: $ => prec(PREC.postfix, seq(
      field('accessed', $._expression),
      '.',
      field('member', $.identifier),
    )),

    type: $ => choice($.type_primitive, $.type_ref, $.type_array, $.type_identifier),

    type_primitive: $ => choice(
      $.type_void,
      $.type_bool,
      $.type_int,
      $.type_float,
      $.type_string,
      $.type_typename,
      $.type_vector,
      $.type_func,
    ),

    type_void: _ => 'void',
    type_bool: _ => 'bool',
    type_int: _ => 'int',
    type_float: _ => 'float',
    type_string: _ => 'string',
    type_typename: _ => 'typename',
    type_vector: _ => 'vector',
    type_func: _ => 'func',

    // "ref" binds tighter than a following "[" "]".
    type_ref: $ => prec(2, seq('ref', $.type)),

    // After "new" and a type, "[" continues the type.
    type_array: $ => prec(1, seq($.type, '[', ']')),

    type_identifier: $ => seq($.identifier, optional($.types)),

    super: _ => 'super',
    this: _ => 'this',
    literal_null: _ => token(choice('NULL', 'null')),
    literal_bool: _ => token(choice('false', 'true')),
    literal_int: _ => token(choice(/0x[0-9A-Fa-f]+/, /[0-9]+/, /[0-9]+e[+-][0-9]+/)),
    literal_float: _ => /[0-9]+\.[0-9]+(e[+-][0-9]+)?/,

    literal: $ => choice(
      $.literal_null,
      $.literal_bool,
      $.literal_int,
      $.literal_float,
      $.literal_string,
    ),

    literal_string: $ => seq('"', repeat(choice($.escape_sequence, $._string_content)), '"'),

    escape_sequence: _ => token(seq('\\', /["\\nrt]/)),

    _string_content: _ => token(choice(/[^"\\\n\x00]/, /\\[^"\\nrt\x00]/)),

    identifier: _ => /[A-Za-z_][A-Za-z0-9_]*/,
  },
});
