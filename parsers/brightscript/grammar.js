// BrightScript: functions and subs, statements, conditional compilation and
// expressions. Keywords match their words in any letter case.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  incdec: 1,
  logical: 2,
  comparison: 3,
  additive: 4,
  multiplicative: 5,
  not: 6,
  call: 7,
};

module.exports = grammar({
  name: 'brightscript',

  extras: $ => [/\s/, $.comment],

  conflicts: $ => [[$.variable_declarator, $._prefix_exp]],

  rules: {
    source_file: $ => seq(repeat($._definition), optional('\u0000')),

    _definition: $ => $._statement,

    library_statement: $ => seq(/library/i, field('path', $.string)),

    function_start: _ => /function/i,

    function_statement: $ => seq(
      $.function_start,
      /\s*/,
      field('name', $.identifier),
      field('parameters', $.parameter_list),
      optional(field('return_type', $.return_type)),
      optional(field('body', $.block)),
      $.end_statement,
    ),

    sub_start: _ => /sub/i,

    annonymous_function: $ => seq(
      $.function_start,
      field('parameters', $.parameter_list),
      optional(field('body', $.block)),
      $.end_statement,
    ),

    sub_statement: $ => seq(
      $.sub_start,
      /\s*/,
      field('name', $.identifier),
      field('parameters', $.parameter_list),
      optional(field('body', $.block)),
      $.end_statement,
    ),

    annonymous_sub: $ => seq(
      $.sub_start,
      field('parameters', $.parameter_list),
      optional(field('body', $.block)),
      $.end_statement,
    ),

    _statement: $ => choice(
      $.sub_statement,
      $.library_statement,
      $._single_line_statement,
      $.try_statement,
      $.if_statement,
      $.while_statement,
      $.conditional_compl,
      $.constant,
      $.for_statement,
      $.function_statement,
    ),

    _single_line_statement: $ => choice(
      prec(1, $.function_call),
      $.exit_for_statement,
      $.increment_decrement_statement,
      $.assignment_statement,
      $.continue_while_statement,
      $.return_statement,
      $.throw_statement,
      $.exit_while_statement,
      $.print_statement,
      $.continue_for_statement,
    ),

    _expression: $ => choice(
      $.prefix_exp,
      $.annonymous_sub,
      $.unary_expression,
      $.literal,
      $.annonymous_function,
      $.binary_expression,
    ),

    conditional_compl: $ => seq(
      alias('#if', $.if_start),
      $._expression,
      $._new_line,
      repeat($._statement),
      optional($.conditional_compl_else_if_clause),
      optional($.conditional_compl_else_clause),
      $.end_statement,
    ),

    conditional_compl_else_if_clause: $ => seq(
      alias('#else if', $.else_if),
      $._expression,
      $._new_line,
      repeat($._statement),
    ),

    conditional_compl_else_clause: $ => seq(
      alias('#else', $.else),
      $._new_line,
      repeat($._statement),
    ),

    if_statement: $ => choice($.single_line_if, $.multi_line_if),

    if_start: _ => /if/i,

    then: _ => /then/i,

    else: _ => /else/i,

    single_line_if: $ => seq(
      $.if_start,
      $._expression,
      optional($.then),
      $._single_line_statement,
      optional(seq($.else, $._single_line_statement)),
      choice('\n', '\r\n', '\r'),
    ),

    else_if: _ => /else if/i,

    multi_line_if: $ => seq($.if_start, $._expression, optional($.then), $.if_block),

    if_block: $ => seq(
      $._new_line,
      repeat($._statement),
      repeat($.else_if_clause),
      optional($.else_clause),
      $.end_statement,
    ),

    else_if_clause: $ => seq(
      $.else_if,
      field('condition', $._expression),
      optional($.then),
      optional(field('consequence', repeat1($._statement))),
    ),

    else_clause: $ => seq($.else, optional(field('consequence', repeat1($._statement)))),

    for_statement: $ => seq(
      alias(/for/i, $.for_start),
      choice(
        seq(
          field('initializer', $.assignment_statement),
          $.for_to,
          field('condition', $._expression),
          optional(seq($.for_step, field('increment', $._expression))),
        ),
        seq(
          $.for_each,
          field('variable', $._expression),
          $.for_in,
          field('collection', $._expression),
        ),
      ),
      optional(field('body', $.block)),
      $.end_statement,
    ),

    for_to: _ => /to/i,

    for_step: _ => /step/i,

    for_each: _ => /each/i,

    for_in: _ => /in/i,

    while_statement: $ => seq(
      alias(/while/i, $.while_start),
      field('condition', $._expression),
      optional(field('body', $.block)),
      $.end_statement,
    ),

    try_start: _ => /try/i,

    try_catch: _ => /catch/i,

    try_statement: $ => seq(
      $.try_start,
      optional(field('body', $.block)),
      optional(field('handler', $.catch_clause)),
      $.end_statement,
    ),

    catch_clause: $ => seq(
      $.try_catch,
      field('exception', $.identifier),
      optional(field('body', $.block)),
    ),

    exit_while_statement: _ => seq(/exit/i, /while/i),

    continue_while_statement: _ => seq(/continue/i, /while/i),

    exit_for_statement: _ => seq(/exit/i, /for/i),

    continue_for_statement: _ => seq(/continue/i, /for/i),

    return: _ => /return/i,

    return_statement: $ => prec.right(seq($.return, optional(field('value', $._expression)))),

    assignment_statement: $ => seq(
      field('left', $.variable_declarator),
      field('operator', choice('=', '+=', '-=', '*=', '/=', '\\=', '<<=', '>>=')),
      field('right', $._expression),
    ),

    print: _ => /print/i,

    print_statement: $ => seq(
      choice($.print, alias('?', $.print)),
      field('arguments', seq($._expression, repeat(seq(choice(',', ';'), $._expression)))),
    ),

    throw: _ => /throw/i,

    throw_statement: $ => prec.right(seq($.throw, optional(field('value', $._expression)))),

    increment_decrement_statement: $ => choice(
      $.postfix_increment_expression,
      $.postfix_decrement_expression,
      $.prefix_increment_expression,
      $.prefix_decrement_expression,
    ),

    prefix_increment_expression: $ => prec.right(PREC.incdec, seq('++', field('argument', $._expression))),

    prefix_decrement_expression: $ => prec.right(PREC.incdec, seq('--', field('argument', $._expression))),

    postfix_increment_expression: $ => prec.left(PREC.incdec, seq(field('argument', $._expression), '++')),

    postfix_decrement_expression: $ => prec.left(PREC.incdec, seq(field('argument', $._expression), '--')),

    block: $ => repeat1($._statement),

    parameter_list: $ => seq('(', optional(commaSep1($.parameter)), ')'),

    parameter: $ => seq(
      field('name', $.identifier),
      optional(seq('=', $._expression)),
      optional($.type_specifier),
    ),

    return_type: $ => $.type_specifier,

    type_specifier: $ => seq(
      $.as,
      field('type', choice(
        /boolean/i, /integer/i, /float/i, /double/i, /string/i, /object/i, /dynamic/i, /void/i,
      )),
    ),

    _prefix_exp: $ => choice(
      seq($.left_paren, $._expression, $.right_paren),
      $.function_call,
      $._var,
    ),

    left_paren: _ => '(',

    right_paren: _ => ')',

    prefix_exp: $ => $._prefix_exp,

    function_call: $ => prec(PREC.call, seq(
      field('function', $.prefix_exp),
      field('arguments', $.parenthesized_expression),
    )),

    variable_declarator: $ => $._var,

    _var: $ => choice(
      prec(PREC.call, seq($.prefix_exp, choice('[', '?['), $._expression, ']')),
      prec(PREC.call, seq($.prefix_exp, choice('.', '?.'), $.identifier)),
      $.identifier,
    ),

    binary_expression: $ => choice(
      $.comparison_expression,
      $.arithmetic_expression,
      $.logical_expression,
    ),

    logical_expression: $ => prec.left(PREC.logical, seq(
      field('left', $._expression),
      field('operator', choice($.or, $.and)),
      field('right', $._expression),
    )),

    comparison_expression: $ => prec.left(PREC.comparison, seq(
      field('left', $._expression),
      field('operator', choice('<>', '<', '<=', '=', '>', '>=')),
      field('right', $._expression),
    )),

    arithmetic_expression: $ => choice($.additive_expression, $.multiplicative_expression),

    additive_expression: $ => prec.left(PREC.additive, seq(
      field('left', $._expression),
      field('operator', choice('+', '-')),
      field('right', $._expression),
    )),

    multiplicative_expression: $ => prec.left(PREC.multiplicative, seq(
      field('left', $._expression),
      field('operator', choice('*', '/', '\\', $.mod)),
      field('right', $._expression),
    )),

    unary_expression: $ => $.logical_not_expression,

    logical_not_expression: $ => prec(PREC.not, seq(
      field('operator', $.not),
      field('argument', $._expression),
    )),

    parenthesized_expression: $ => seq('(', optional(commaSep1($._expression)), ')'),

    comment: _ => seq('\'', /[^\n]*/),

    constant: $ => seq('#const', $.assignment_statement),

    literal: $ => choice($.invalid, $.boolean, $.assoc_array, $.number, $.array, $.string),

    boolean: _ => choice(/true/i, /false/i),

    number: _ => /-?[0-9]+(\.[0-9]+)?/,

    string: $ => seq('"', repeat(choice($.string_contents, $.escaped_quote)), '"'),

    string_contents: _ => /[^"]+/,

    escaped_quote: _ => '""',

    invalid: _ => /invalid/i,

    array: $ => seq('[', optional(commaSep1($._expression)), ']'),

    assoc_array: $ => seq(
      '{',
      optional(seq($.assoc_array_element, repeat(seq(optional(','), $.assoc_array_element)))),
      '}',
    ),

    assoc_array_element: $ => seq(
      field('key', choice($.identifier, $.string)),
      ':',
      field('value', $._expression),
    ),

    not: _ => /not/i,

    and: _ => /and/i,

    or: _ => /or/i,

    mod: _ => /mod/i,

    as: _ => /as/i,

    end_sub: _ => /end\s+sub/i,

    end_function: _ => /end\s+function/i,

    end_if: _ => /end\s+if/i,

    end_for: _ => choice(/end\s+for/i, /next/i),

    end_while: _ => /end\s+while/i,

    end_try: _ => /end\s+try/i,

    conditional_compl_end_if: _ => /#[eE][nN][dD]\s+[iI][fF]/,

    _new_line: _ => /\r*\n/,

    end_statement: $ => choice(
      $.end_function,
      $.conditional_compl_end_if,
      $.end_sub,
      $.end_try,
      $.end_if,
      $.end_for,
      $.end_while,
    ),

    m: _ => /m/i,

    regular_identifier: _ => /[a-zA-Z_][a-zA-Z0-9_]*/,

    identifier: $ => choice($.m, $.regular_identifier),
  },
});
