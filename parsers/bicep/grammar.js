// Bicep: parameters, variables, resources, modules, outputs, user-defined
// types and functions, imports, test blocks and assertions. The external
// scanner reads the wildcard key of an object property and the content of
// multi-line strings.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  assignment: 1,
  postfix: 2,
  ternary: 3,
  coalesce: 4,
  or: 5,
  and: 6,
  bitor: 7,
  equality: 8,
  relational: 9,
  additive: 10,
  multiplicative: 11,
  unary: 12,
  call: 13,
};

// Words that stand as names where a name is expected.
const KEYWORD_NAMES = [
  'module', 'import', 'provider', 'metadata', 'output', 'param', 'resource',
  'existing', 'type', 'var', 'array', 'bool', 'int', 'object', 'secureObject',
  'secureString', 'string',
];

module.exports = grammar({
  name: 'bicep',

  extras: $ => [
    $.comment,
    $.diagnostic_comment,
    /[\t-\r ]/,
  ],

  externals: $ => [
    $._external_asterisk,
    $._multiline_string_content,
  ],

  supertypes: $ => [
    $.statement,
    $.declaration,
    $.expression,
    $.primary_expression,
  ],

  word: $ => $.identifier,

  conflicts: $ => [
    [$.primary_expression, $._lhs_expression, $._type_not_union],
    [$.type, $._type_not_union, $.union_type],
    [$._type_not_union, $.primary_expression],
    [$.arguments, $.parenthesized_expression],
    [$.primary_expression, $.parameterized_type],
    [$.type, $.union_type],
  ],

  rules: {
    infrastructure: $ => repeat($.statement),

    statement: $ => choice(
      $.declaration,
      $.import_statement,
      $.import_with_statement,
      $.import_functionality,
      $.using_statement,
      $.target_scope_assignment,
      $.decorators,
    ),

    declaration: $ => choice(
      $.module_declaration,
      $.metadata_declaration,
      $.output_declaration,
      $.parameter_declaration,
      $.resource_declaration,
      $.type_declaration,
      $.variable_declaration,
      $.user_defined_function,
      $.test_block,
      $.assert_statement,
    ),

    module_declaration: $ => seq(
      'module',
      $.identifier,
      $.string,
      '=',
      choice($.object, $.if_statement, $.for_statement),
    ),

    import_statement: $ => seq(
      choice('import', 'provider'),
      $.string,
      optional(seq('as', $.identifier)),
    ),

    import_with_statement: $ => seq(
      choice('import', 'provider'),
      $.string,
      'with',
      $.expression,
      optional(seq('as', $.identifier)),
    ),

    import_functionality: $ => seq(
      'import',
      choice(
        seq(
          '{',
          commaSep1(seq($.identifier, optional(seq('as', $.identifier)))),
          '}',
        ),
        seq('*', 'as', $.identifier),
      ),
      'from',
      $.string,
    ),

    using_statement: $ => seq('using', $.string),

    target_scope_assignment: $ => seq('targetScope', '=', $.string),

    metadata_declaration: $ => seq('metadata', $.identifier, '=', $.expression),

    output_declaration: $ => seq('output', $.identifier, $.type, '=', $.expression),

    parameter_declaration: $ => seq(
      'param',
      $.identifier,
      $.type,
      optional(seq('=', $.expression)),
    ),

    resource_declaration: $ => seq(
      'resource',
      $.identifier,
      $.string,
      optional('existing'),
      '=',
      choice($.object, $.if_statement, $.for_statement),
    ),

    type_declaration: $ => seq(
      'type',
      $.identifier,
      '=',
      choice($.expression, $.array_type, $.nullable_type, $.union_type, $.parameterized_type),
    ),

    variable_declaration: $ => prec(PREC.postfix, seq(
      'var',
      $.identifier,
      '=',
      $.expression,
      optional('!'),
    )),

    user_defined_function: $ => seq(
      'func',
      field('name', $.identifier),
      $.parameters,
      field('returns', $.type),
      '=>',
      $.expression,
    ),

    test_block: $ => seq('test', $.identifier, $.string, '=', $.object),

    assert_statement: $ => seq('assert', field('name', $.identifier), '=', $.expression),

    parameters: $ => seq('(', optional(commaSep1($.parameter)), ')'),

    parameter: $ => seq($.identifier, $.type),

    expression: $ => choice(
      $.primary_expression,
      $.lambda_expression,
      $.assignment_expression,
      $.ternary_expression,
      $.binary_expression,
      $.unary_expression,
    ),

    primary_expression: $ => choice(
      $.identifier,
      alias(choice(...KEYWORD_NAMES), $.identifier),
      $._literal,
      $.string,
      $.call_expression,
      $.parenthesized_expression,
      $.array,
      $.object,
      $.for_statement,
      $.member_expression,
      $.subscript_expression,
      $.resource_expression,
    ),

    call_expression: $ => prec.right(PREC.call, seq(
      field('function', $.expression),
      field('arguments', $.arguments),
      optional(alias('!', $.nullable_return_type)),
    )),

    lambda_expression: $ => prec.right(PREC.ternary, seq(
      $.expression,
      '=>',
      $.expression,
    )),

    arguments: $ => seq('(', optional(commaSep1($.expression)), ')'),

    parenthesized_expression: $ => seq('(', optional(commaSep1($.expression)), ')'),

    decorator: $ => prec(1, seq('@', $.call_expression)),

    decorators: $ => prec.right(repeat1($.decorator)),

    array: $ => seq(
      '[',
      optional(seq(
        optional($.decorators),
        $.expression,
        repeat(seq(optional(','), optional($.decorators), $.expression)),
        optional(','),
      )),
      ']',
    ),

    object: $ => seq(
      '{',
      optional(seq(
        optional($.decorators),
        $.object_property,
        repeat(seq(optional(','), optional($.decorators), $.object_property)),
        optional(','),
      )),
      '}',
    ),

    object_property: $ => choice(
      seq(
        choice(
          $.identifier,
          alias(choice(...KEYWORD_NAMES), $.identifier),
          $.compatible_identifier,
          $.string,
          alias($._external_asterisk, '*'),
        ),
        ':',
        choice(
          $.expression,
          $.primitive_type,
          $.array_type,
          $.nullable_type,
          $.union_type,
          $.parameterized_type,
        ),
      ),
      $.resource_declaration,
    ),

    if_statement: $ => seq('if', $.parenthesized_expression, $.object),

    _lhs_expression: $ => prec(-1, choice(
      $.identifier,
      $.member_expression,
      $.subscript_expression,
      $.resource_expression,
    )),

    assignment_expression: $ => prec.right(PREC.assignment, seq(
      field('left', choice($._lhs_expression, $.parenthesized_expression)),
      '=',
      field('right', $.expression),
    )),

    for_statement: $ => seq(
      '[',
      'for',
      optional(choice(field('initializer', $.identifier), $.for_loop_parameters)),
      'in',
      $.expression,
      ':',
      field('body', choice($.expression, $.if_statement)),
      ']',
    ),

    for_loop_parameters: $ => seq(
      '(',
      alias($.identifier, $.loop_variable),
      ',',
      alias($.identifier, $.loop_enumerator),
      ')',
    ),

    member_expression: $ => prec.left(PREC.postfix, seq(
      field('object', choice($.expression, $.parameterized_type)),
      optional('!'),
      choice('.', '.?'),
      field('property', alias($.identifier, $.property_identifier)),
    )),

    subscript_expression: $ => prec.left(PREC.postfix, seq(
      field('object', $.expression),
      '[',
      optional('?'),
      field('index', $.expression),
      ']',
    )),

    resource_expression: $ => prec.left(PREC.postfix, seq(
      field('object', $.expression),
      '::',
      field('resource', $.identifier),
    )),

    ternary_expression: $ => prec.right(PREC.ternary, seq(
      field('condition', $.expression),
      '?',
      field('consequence', $.expression),
      ':',
      field('alternative', $.expression),
    )),

    binary_expression: $ => choice(
      ...[
        [PREC.multiplicative, choice('*', '/', '%')],
        [PREC.additive, choice('+', '-')],
        [PREC.relational, choice('>', '>=', '<', '<=')],
        [PREC.equality, choice('==', '!=', '=~', '!~')],
        [PREC.bitor, '|'],
        [PREC.and, '&&'],
        [PREC.or, '||'],
        [PREC.coalesce, '??'],
      ].map(([precedence, operator]) => prec.left(precedence, seq(
        field('left', $.expression),
        field('operator', operator),
        field('right', $.expression),
      ))),
    ),

    unary_expression: $ => prec(PREC.unary, seq(
      field('operator', choice('!', '-')),
      field('argument', $.expression),
    )),

    _literal: $ => choice($.number, $.null, $.boolean),

    boolean: _ => choice('true', 'false'),

    string: $ => choice($._string_literal, $._multiline_string_literal),

    _string_literal: $ => seq(
      '\'',
      repeat(choice(
        alias(token.immediate(/[^'\\$]+/), $.string_content),
        alias('$', $.string_content),
        alias(token(prec(1, '#')), $.string_content),
        $._escape_sequence,
        $.interpolation,
      )),
      '\'',
    ),

    _multiline_string_literal: $ => seq(
      '\'\'\'',
      alias(repeat1($._multiline_string_content), $.string_content),
      '\'\'\'',
    ),

    _escape_sequence: $ => choice(
      $.escape_sequence,
      token.immediate(/\\[^abfnrtvxu'"\\?]/),
    ),

    interpolation: $ => seq('${', $.expression, '}'),

    compatible_identifier: $ => seq(
      choice($.identifier, alias(choice(...KEYWORD_NAMES), $.identifier)),
      '?',
    ),

    type: $ => choice(
      $._type_not_union,
      $.nullable_type,
      $.negated_type,
      $.union_type,
    ),

    _type_not_union: $ => choice(
      $.identifier,
      $._literal,
      $.string,
      $.object,
      $.member_expression,
      $.primitive_type,
      $.array_type,
      // The same nullable type as a type or a union member of its own.
      prec(-2, $.nullable_type),
      $.parenthesized_type,
      $.parameterized_type,
    ),

    primitive_type: _ => prec(1, choice(
      'array', 'bool', 'int', 'object', 'secureObject', 'secureString', 'string',
    )),

    array_type: $ => seq($.type, '[', ']'),

    nullable_type: $ => seq(
      choice($.expression, $.primitive_type, $.array_type, $.parenthesized_type),
      choice('!', '?'),
    ),

    negated_type: $ => prec.right(seq('!', $.type)),

    union_type: $ => prec.right(seq(
      optional(choice($._type_not_union, $.expression, $.nullable_type, $.negated_type)),
      '|',
      unionMember($),
      repeat(prec.right(-1, seq('|', unionMember($)))),
    )),

    parenthesized_type: $ => seq('(', $.type, ')'),

    parameterized_type: $ => seq(
      optional(seq($.identifier, '.')),
      prec(PREC.call, seq('resource', $.type_arguments)),
    ),

    type_arguments: $ => seq('<', commaSep1($.string), '>'),

    identifier: _ => /[a-zA-Z_*][a-zA-Z0-9_]*/,

    number: _ => /-?[0-9]+/,

    null: _ => 'null',

    escape_sequence: _ => token.immediate(seq('\\', choice(
      /['"?\\abfnrtv]/,
      /[0-7]{2,3}/,
      /x[0-9a-fA-F]{2}/,
      /u[0-9a-fA-F]{4}/,
      /u\{[0-9a-fA-F]+\}/,
    ))),

    comment: _ => token(choice(
      seq('//', /(\\(.|\r?\n)|[^\\\n])*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),

    diagnostic_comment: _ => /#[^\n]*/,
  },
});

function unionMember($) {
  return choice($._type_not_union, $.expression, $.nullable_type, $.negated_type);
}
