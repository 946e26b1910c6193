// OpenSCAD: items (declarations, assignments, statements) at the top level
// and inside braces; module calls chain with the statement they apply to.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  ternary: 1,
  or: 2,
  and: 3,
  equality: 4,
  comparison: 5,
  additive: 6,
  sign: 7,
  multiplicative: 8,
  exponent: 9,
  not: 10,
  postfix: 11,
};

module.exports = grammar({
  name: 'openscad',

  word: $ => $.identifier,

  extras: $ => [/[\t\n\r ]/, $.comment],

  supertypes: $ => [$.expression, $.literal, $.number],

  rules: {
    source_file: $ => repeat(choice($._item, $.use_statement)),

    _item: $ => choice(
      seq($.assignment, ';'),
      $.module_declaration,
      $.function_declaration,
      $._statement,
    ),

    module_declaration: $ => seq(
      'module',
      field('name', $.identifier),
      field('parameters', $.parameters_declaration),
      field('body', $._statement),
    ),

    parameters_declaration: $ => seq(
      '(',
      optional(commaSep1($._parameter_declaration)),
      optional(','),
      ')',
    ),

    _parameter_declaration: $ => choice(
      alias($._variable_name, $.parameter),
      $.assignment,
    ),

    function_declaration: $ => seq(
      'function',
      field('name', $.identifier),
      field('parameters', $.parameters_declaration),
      '=',
      $.expression,
    ),

    _statement: $ => choice(
      ';',
      $.include_statement,
      $.union_block,
      $.for_block,
      $.intersection_for_block,
      $.let_block,
      $.assign_block,
      $.if_block,
      $.modifier_chain,
      $.transform_chain,
      $.assert_statement,
    ),

    include_statement: $ => seq('include', $.include_path),

    use_statement: $ => seq('use', $.include_path),

    include_path: _ => /<[^>]*>/,

    assignment: $ => seq(
      field('left', $._variable_name),
      '=',
      field('right', $.expression),
    ),

    union_block: $ => seq('{', repeat($._item), '}'),

    for_block: $ => seq('for', $.parenthesized_assignments, field('body', $._statement)),

    intersection_for_block: $ => seq(
      'intersection_for',
      $.parenthesized_assignments,
      field('body', $._statement),
    ),

    let_block: $ => seq('let', $.parenthesized_assignments, field('body', $._statement)),

    assign_block: $ => seq('assign', $.parenthesized_assignments, field('body', $._statement)),

    // An "else" joins the innermost open "if".
    if_block: $ => prec.right(seq(
      'if',
      field('condition', $.parenthesized_expression),
      field('consequence', $._statement),
      optional(field('alternative', seq('else', $._statement))),
    )),

    modifier_chain: $ => seq($.modifier, $._statement),

    modifier: _ => choice('*', '!', '#', '%'),

    transform_chain: $ => seq($.module_call, $._statement),

    module_call: $ => seq(
      field('name', $.identifier),
      field('arguments', $.arguments),
    ),

    arguments: $ => seq(
      '(',
      optional(seq(commaSep1(choice($.assignment, $.expression)), optional(','))),
      ')',
    ),

    parenthesized_assignments: $ => seq('(', optional(commaSep1($.assignment)), ')'),

    parenthesized_expression: $ => seq('(', $.expression, ')'),

    condition_update_clause: $ => seq(
      '(',
      optional(field('initializer', commaSep1($.assignment))),
      ';',
      field('condition', $.expression),
      ';',
      optional(field('update', commaSep1($.assignment))),
      ')',
    ),

    expression: $ => choice(
      $._variable_name,
      $.parenthesized_expression,
      $.let_expression,
      $.literal,
      $.function_call,
      $.index_expression,
      $.dot_index_expression,
      $.unary_expression,
      $.binary_expression,
      $.ternary_expression,
      $.assert_expression,
    ),

    let_expression: $ => seq('let', $.parenthesized_assignments, field('body', $.expression)),

    literal: $ => choice(
      $.string,
      $.undef,
      $.function,
      $.range,
      $.list,
      $.number,
      $.boolean,
    ),

    function: $ => seq(
      'function',
      field('parameters', $.parameters_declaration),
      field('body', $.expression),
    ),

    range: $ => seq(
      '[',
      field('start', $.expression),
      ':',
      optional(seq(field('increment', $.expression), ':')),
      field('end', $.expression),
      ']',
    ),

    list: $ => seq(
      '[',
      optional(seq(commaSep1($._list_cell), optional(','))),
      ']',
    ),

    _list_cell: $ => choice($.expression, $.each, $.list_comprehension),

    _comprehension_cell: $ => choice(
      $.expression,
      $.each,
      $.list_comprehension,
      seq('(', choice($.each, $.list_comprehension), ')'),
    ),

    each: $ => seq('each', choice($.expression, $.list_comprehension)),

    list_comprehension: $ => choice($.for_clause, $.if_clause),

    for_clause: $ => seq(
      'for',
      choice($.parenthesized_assignments, $.condition_update_clause),
      $._comprehension_cell,
    ),

    if_clause: $ => prec.right(seq(
      'if',
      field('condition', $.parenthesized_expression),
      field('consequence', $._comprehension_cell),
      optional(seq('else', field('alternative', $._comprehension_cell))),
    )),

    function_call: $ => prec(PREC.postfix, seq(
      field('function', $.expression),
      field('arguments', $.arguments),
    )),

    index_expression: $ => prec(PREC.postfix, seq(
      field('value', $.expression),
      '[',
      field('index', $.expression),
      ']',
    )),

    dot_index_expression: $ => prec(PREC.postfix, seq(
      field('value', $.expression),
      '.',
      field('index', $.identifier),
    )),

    unary_expression: $ => choice(
      prec(PREC.not, seq('!', $.expression)),
      prec(PREC.sign, seq(choice('-', '+'), $.expression)),
    ),

    binary_expression: $ => {
      const table = [
        ['||', PREC.or],
        ['&&', PREC.and],
        ['==', PREC.equality],
        ['!=', PREC.equality],
        ['<', PREC.comparison],
        ['>', PREC.comparison],
        ['<=', PREC.comparison],
        ['>=', PREC.comparison],
        ['+', PREC.additive],
        ['-', PREC.additive],
        ['*', PREC.multiplicative],
        ['/', PREC.multiplicative],
        ['%', PREC.multiplicative],
        ['^', PREC.exponent],
      ];
      return choice(...table.map(([operator, precedence]) => prec.left(precedence, seq(
        field('left', $.expression),
        operator,
        field('right', $.expression),
      ))));
    },

    ternary_expression: $ => prec.right(PREC.ternary, seq(
      field('condition', $.expression),
      '?',
      field('consequence', $.expression),
      ':',
      field('alternative', $.expression),
    )),

    _assert_clause: $ => seq(
      'assert',
      '(',
      optional(seq(
        field('condition', $.expression),
        optional(seq(
          ',',
          field('message', $.expression),
          optional(seq(',', field('trailing_args', commaSep1($.expression)))),
        )),
      )),
      ')',
    ),

    assert_statement: $ => seq($._assert_clause, $._statement),

    assert_expression: $ => seq($._assert_clause, $.expression),

    special_variable: $ => seq('$', $.identifier),

    _variable_name: $ => choice($.identifier, $.special_variable),

    identifier: _ => /[a-zA-Z_][a-zA-Z0-9_]*/,

    // A backslash escapes the character after it, so in "\\" the second
    // quotation mark closes the string.
    string: _ => /"([^"\\]|\\(.|\n))*"/,

    number: $ => choice($.decimal, $.float),

    decimal: _ => /-?[0-9]+/,

    float: _ => /-?([0-9]*\.[0-9]+(e-?[0-9]+)?|[0-9]+e-?[0-9]+)/,

    boolean: _ => choice('true', 'false'),

    undef: _ => 'undef',

    comment: _ => token(choice(
      /\/\/([^\n\\]|\\(.|\n)|\\\r\n)*/,
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),
  },
});
