// Starlark: the Python grammar without classes, imports, exceptions,
// yield, await, generator expressions and identity comparisons, with the
// family of assertion statements of its test files. Adjacent string
// literals join only in case patterns.

const python = require('../python/grammar');
const older = require('../python/older_forms');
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
    function_definition: older.function_definition,
    list_splat: older.list_splat,
    dictionary_splat: older.dictionary_splat,
    type_parameter: older.type_parameter,
    argument_list: older.argument_list,
    _as_pattern: older._as_pattern,
    keyword_pattern: older.keyword_pattern,
    list_splat_pattern: older.list_splat_pattern,
    dictionary_splat_pattern: older.dictionary_splat_pattern,
    typed_parameter: older.typed_parameter,
    generic_type: older.generic_type,
    list_comprehension: older.list_comprehension,
    dictionary_comprehension: older.dictionary_comprehension,
    set_comprehension: older.set_comprehension,
    format_specifier: older.format_specifier,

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

    decorated_definition: $ => seq(
      repeat1($.decorator),
      field('definition', $.function_definition),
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

    identifier: _ => IDENTIFIER_UNICODE_15_1,

    keyword_identifier: $ => prec(-3, alias(
      choice('print', 'exec', 'async', 'match', 'await', 'struct', 'type'),
      $.identifier,
    )),
  },
});
