// Starlark: the Python grammar without classes, imports, exceptions,
// yield, await, generator expressions and identity comparisons, with the
// family of assertion statements of its test files. Adjacent string
// literals join only in case patterns.

const python = require('../python/grammar');
const {PREC, commaSep1, withRuleSlots, IDENTIFIER_UNICODE_15_1} = require('../python/common');

module.exports = grammar(withRuleSlots(python, {type_parameters: ['type_parameter']}), {
  name: 'starlark',

  conflicts: $ => [
    [$.primary_expression, $.pattern],
    [$.primary_expression, $.list_splat_pattern],
    [$.list, $.list_pattern],
    [$.tuple, $.tuple_pattern],
    [$.print_statement, $.primary_expression],
    [$.named_expression, $.as_pattern],
    [$.with_item, $._collection_elements],
  ],

  supertypes: $ => [
    $.expression,
    $.primary_expression,
    $.pattern,
    $.parameter,
  ],

  rules: {
    _simple_statement: $ => choice(
      $.print_statement,
      $.assert_statement,
      $.expression_statement,
      $.return_statement,
      $.delete_statement,
      $.pass_statement,
      $.break_statement,
      $.continue_statement,
      $.exec_statement,
    ),

    // "assert" may name a builtin check ("assert.eq(...)"); the other
    // keywords are checks of their own.
    assert_statement: $ => seq(
      choice(
        seq(
          alias('assert', $.assert_keyword),
          '.',
          alias(choice('eq', 'ne', 'contains', 'fails'), $.assert_builtin),
        ),
        alias(
          choice('assert', 'assert_', 'assert_eq', 'assert_ne', 'assert_contains', 'assert_fails'),
          $.assert_keyword,
        ),
      ),
      commaSep1($.expression),
    ),

    expression_statement: $ => choice(
      $.expression,
      seq(commaSep1($.expression), optional(',')),
      $.assignment,
      $.augmented_assignment,
    ),

    _compound_statement: $ => choice(
      $.if_statement,
      $.for_statement,
      $.while_statement,
      $.with_statement,
      $.function_definition,
      $.decorated_definition,
      $.match_statement,
    ),

    function_definition: $ => seq(
      optional('async'),
      'def',
      field('name', $.identifier),
      optional(field('type_parameters', $.type_parameter)),
      field('parameters', $.parameters),
      optional(seq('->', field('return_type', $.type))),
      ':',
      field('body', $._suite),
    ),

    list_splat: $ => seq('*', $.expression),

    dictionary_splat: $ => seq('**', $.expression),

    type_parameter: $ => seq(
      '[',
      commaSep1($.type),
      optional(','),
      ']',
    ),

    argument_list: $ => seq(
      '(',
      optional(commaSep1(choice(
        $.expression,
        $.list_splat,
        $.dictionary_splat,
        alias($.parenthesized_list_splat, $.parenthesized_expression),
        $.keyword_argument,
      ))),
      optional(','),
      ')',
    ),

    decorated_definition: $ => seq(
      repeat1($.decorator),
      field('definition', $.function_definition),
    ),

    _as_pattern: $ => prec.left(seq(
      $.case_pattern,
      'as',
      $.identifier,
    )),

    keyword_pattern: $ => seq(
      $.identifier,
      '=',
      $._simple_pattern,
    ),

    list_splat_pattern: $ => seq(
      '*',
      choice($.identifier, $.keyword_identifier, $.subscript, $.attribute),
    ),

    dictionary_splat_pattern: $ => seq(
      '**',
      choice($.identifier, $.keyword_identifier, $.subscript, $.attribute),
    ),

    primary_expression: $ => choice(
      $.binary_operator,
      $.identifier,
      $.keyword_identifier,
      $.string,
      $.integer,
      $.float,
      $.true,
      $.false,
      $.none,
      $.ellipsis,
      $.unary_operator,
      $.attribute,
      $.subscript,
      $.call,
      $.list,
      $.list_comprehension,
      $.dictionary,
      $.dictionary_comprehension,
      $.set,
      $.set_comprehension,
      $.tuple,
      $.parenthesized_expression,
      alias($.list_splat_pattern, $.list_splat),
    ),

    comparison_operator: $ => prec.left(PREC.compare, seq(
      $.primary_expression,
      repeat1(seq(
        field('operators', choice(
          '<',
          '<=',
          '==',
          '!=',
          '>=',
          '>',
          '<>',
          'in',
          alias(seq('not', 'in'), 'not in'),
        )),
        $.primary_expression,
      )),
    )),

    _right_hand_side: $ => choice(
      $.expression,
      $.expression_list,
      $.assignment,
      $.augmented_assignment,
      $.pattern_list,
    ),

    call: $ => prec(PREC.call, seq(
      field('function', $.primary_expression),
      field('arguments', $.argument_list),
    )),

    typed_parameter: $ => prec(PREC.typed_parameter, seq(
      choice(
        $.identifier,
        $.list_splat_pattern,
        $.dictionary_splat_pattern,
      ),
      ':',
      field('type', $.type),
    )),

    generic_type: $ => prec(1, seq($.identifier, $.type_parameter)),

    list_comprehension: $ => seq(
      '[',
      field('body', $.expression),
      $._comprehension_clauses,
      ']',
    ),

    dictionary_comprehension: $ => seq(
      '{',
      field('body', $.pair),
      $._comprehension_clauses,
      '}',
    ),

    set_comprehension: $ => seq(
      '{',
      field('body', $.expression),
      $._comprehension_clauses,
      '}',
    ),

    parenthesized_expression: $ => prec(PREC.parenthesized_expression, seq(
      '(',
      $.expression,
      ')',
    )),

    _collection_elements: $ => seq(
      commaSep1(choice(
        $.expression, $.list_splat, $.parenthesized_list_splat,
      )),
      optional(','),
    ),

    _f_expression: $ => choice(
      $.expression,
      $.expression_list,
      $.pattern_list,
    ),

    format_specifier: $ => seq(
      ':',
      repeat(choice(
        token(prec(1, /[^{}\n]+/)),
        alias($.interpolation, $.format_expression),
      )),
    ),

    // The identifier characters of Unicode 15.1.
    identifier: _ => IDENTIFIER_UNICODE_15_1,

    keyword_identifier: $ => prec(-3, alias(
      choice('print', 'exec', 'async', 'match', 'await', 'struct', 'type'),
      $.identifier,
    )),
  },
});
