// Circom circuit sources: pragmas, includes, templates, functions and the
// main component. There is no word token: keywords are plain tokens, so a
// keyword's text is an identifier wherever the keyword cannot stand.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  ternary: 1,
  assign: 2,
  or: 3,
  and: 4,
  compare: 5,
  add: 6,
  multiply: 7,
  power: 8,
  unary: 9,
  postfix: 10,
};

const ASSIGNMENT_OPERATORS = [
  '=', '<==', '<--', '==>', '-->', '&=', '+=', '-=', '*=', '**=', '/=', '\\=',
  '%=', '|=', '^=', '>>=', '<<=', '===',
];

const BINARY_OPERATORS = [
  ['&&', PREC.and],
  ['&', PREC.and],
  ['||', PREC.or],
  ['|', PREC.or],
  ['>>', PREC.multiply],
  ['<<', PREC.multiply],
  ['^', PREC.or],
  ['+', PREC.add],
  ['-', PREC.add],
  ['*', PREC.multiply],
  ['/', PREC.multiply],
  ['\\', PREC.multiply],
  ['%', PREC.multiply],
  ['**', PREC.power],
  ['<', PREC.compare],
  ['<=', PREC.compare],
  ['==', PREC.compare],
  ['!=', PREC.compare],
  ['>=', PREC.compare],
  ['>', PREC.compare],
];

module.exports = grammar({
  name: 'circom',

  extras: $ => [
    /\s/,
    $.comment,
  ],

  rules: {
    source_file: $ => repeat($._source_unit),

    _source_unit: $ => choice($._directive, $._definition),

    _directive: $ => choice($.pragma_directive, $.include_directive),

    pragma_directive: $ => seq(
      'pragma',
      choice($.circom_custom_templates_token, $.circom_pragma_token),
      $._semicolon,
    ),

    circom_custom_templates_token: $ => seq('custom_templates'),

    circom_pragma_token: $ => seq($._circom, field('version', $.circom_version)),

    _circom: $ => 'circom',

    // The token may begin with spaces: after "circom" a space is not skipped
    // but starts the version.
    circom_version: $ => / *'?\.? ?[0-9*]+(\. ?[0-9*]+ ?(\.[0-9*]+)?)?'?/,

    include_directive: $ => seq('include', field('source', $.string), $._semicolon),

    string: $ => choice(
      seq(
        '"',
        repeat(choice($._string_immediate_elt_inside_double_quote, $._escape_sequence)),
        '"',
      ),
      seq(
        '\'',
        repeat(choice($._string_immediate_elt_inside_quote, $._escape_sequence)),
        '\'',
      ),
    ),

    _escape_sequence: $ => token.immediate(seq(
      '\\',
      choice(
        /[0-7]{1,3}/,
        /x[0-9a-fA-F]{2}/,
        /u[0-9a-fA-F]{4}/,
        /\r/,
        /[^\x00\n\rxu0-7]/,
      ),
    )),

    // A line continuation, or a run of plain characters (comment markers
    // included: inside a string they are content).
    _string_immediate_elt_inside_double_quote: $ => token.immediate(choice(
      /\\\r?\n/,
      /[^\x00\n"\\]+/,
    )),

    _string_immediate_elt_inside_quote: $ => token.immediate(choice(
      /\\\r?\n/,
      /[^\x00\n'\\]+/,
    )),

    _definition: $ => choice(
      $.template_definition,
      $.function_definition,
      $.main_component_definition,
    ),

    template_definition: $ => seq(
      'template',
      optional(field('type', $.template_type)),
      field('name', $.identifier),
      $.parameter_list,
      field('body', $.template_body),
    ),

    template_type: $ => choice($.custom, $.parallel),

    template_body: $ => seq('{', repeat($._statement), '}'),

    function_definition: $ => seq(
      'function',
      field('name', $.identifier),
      $.parameter_list,
      field('body', $.function_body),
    ),

    function_body: $ => seq('{', repeat($._statement), '}'),

    parameter_list: $ => seq('(', optional(commaSep1($.parameter)), ')'),

    parameter: $ => field('name', $.identifier),

    main_component_definition: $ => seq(
      'component',
      'main',
      optional($.main_component_public_signals),
      '=',
      field('value', $.call_expression),
      $._semicolon,
    ),

    main_component_public_signals: $ => seq(
      '{', 'public', '[', commaSep1($.parameter), ']', '}',
    ),

    _statement: $ => choice(
      $.block_statement,
      $.expression_statement,
      $.if_statement,
      $.for_statement,
      $.while_statement,
      $.return_statement,
      $.signal_declaration_statement,
      $.variable_declaration_statement,
      $.component_declaration_statement,
    ),

    block_statement: $ => seq('{', repeat($._statement), '}'),

    expression_statement: $ => seq($._expression, $._semicolon),

    // An "else" belongs to the nearest "if".
    if_statement: $ => prec.right(seq(
      'if', '(', $._expression, ')', $._statement,
      optional(seq('else', $._statement)),
    )),

    for_statement: $ => seq(
      'for',
      '(',
      choice($.variable_declaration_statement, $.expression_statement, $._semicolon),
      choice($.expression_statement, $._semicolon),
      optional($._expression),
      ')',
      $._statement,
    ),

    while_statement: $ => seq('while', '(', $._expression, ')', $._statement),

    return_statement: $ => seq('return', $._expression, $._semicolon),

    signal_declaration_statement: $ => seq(
      'signal',
      optional($.signal_visibility),
      optional($.signal_tags),
      commaSep1($._signal_declaration),
      $._semicolon,
    ),

    _signal_declaration: $ => seq(
      field('name', $.identifier),
      optional(field('type', $.array_type)),
      optional(seq(choice('<==', '<--'), field('value', $._expression))),
    ),

    signal_visibility: $ => choice('input', 'output'),

    signal_tags: $ => seq('{', commaSep1($.identifier), '}'),

    variable_declaration_statement: $ => seq(
      'var',
      commaSep1($._variable_declaration),
      $._semicolon,
    ),

    _variable_declaration: $ => seq(
      field('name', $.identifier),
      optional(field('type', $.array_type)),
      optional(seq('=', field('value', $._expression))),
    ),

    component_declaration_statement: $ => seq(
      'component',
      commaSep1($._component_declaration),
      $._semicolon,
    ),

    _component_declaration: $ => seq(
      field('name', $.identifier),
      optional(field('type', $.array_type)),
      optional(seq('=', field('value', $.call_expression))),
    ),

    array_type: $ => repeat1(seq('[', $._expression, ']')),

    _expression: $ => choice(
      $.identifier,
      $.int_literal,
      $.member_expression,
      $.array_access_expression,
      $.array_expression,
      $.tuple_expression,
      $.assignment_expression,
      $.increment_expression,
      $.decrement_expression,
      $.call_expression,
      $.parenthesized_expression,
      $.ternary_expression,
      $.unary_expression,
      $.binary_expression,
    ),

    array_expression: $ => seq('[', commaSep1($._expression), ']'),

    tuple_expression: $ => seq(
      '(', $._expression, repeat1(seq(',', $._expression)), ')',
    ),

    assignment_expression: $ => prec.right(PREC.assign, seq(
      $._expression,
      choice(...ASSIGNMENT_OPERATORS),
      $._expression,
    )),

    increment_expression: $ => prec(PREC.postfix, seq(
      choice($.identifier, $.member_expression, $.array_access_expression),
      '++',
    )),

    decrement_expression: $ => prec(PREC.postfix, seq(
      choice($.identifier, $.member_expression, $.array_access_expression),
      '--',
    )),

    call_expression: $ => prec(PREC.postfix, seq(
      optional($.parallel),
      $.identifier,
      '(',
      optional($.argument_list),
      ')',
      optional($.anonymous_inputs),
    )),

    anonymous_inputs: $ => seq('(', optional($.argument_list), ')'),

    argument_list: $ => commaSep1(field('argument', $._expression)),

    member_expression: $ => prec.left(PREC.postfix, seq(
      field('object', $._expression),
      '.',
      field('property', alias($.identifier, $.property_identifier)),
    )),

    array_access_expression: $ => prec.left(PREC.postfix, seq(
      field('base', $._expression),
      '[',
      optional(field('index', $._expression)),
      ']',
    )),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    ternary_expression: $ => prec.left(PREC.ternary, seq(
      $._expression, '?', $._expression, ':', $._expression,
    )),

    unary_expression: $ => prec(PREC.unary, seq(
      field('operator', choice('!', '~', '-', '+')),
      field('argument', $._expression),
    )),

    binary_expression: $ => choice(...BINARY_OPERATORS.map(([operator, level]) =>
      prec.left(level, seq(
        field('left', $._expression),
        field('operator', operator),
        field('right', $._expression),
      )),
    )),

    _semicolon: $ => ';',

    identifier: $ => /[$_]*[A-Za-z][A-Za-z0-9_$]*/,

    int_literal: $ => /[0-9]+/,

    custom: $ => 'custom',

    parallel: $ => 'parallel',

    comment: $ => token(choice(
      /\/\/[^\n\r\x00]*/,
      /\/\*([^*\x00]|\*+[^*\/\x00])*\*+\//,
    )),
  },
});
