// Mojo: the Python statement and expression language in an early shape,
// with "fn" as a second keyword of function definitions and struct
// definitions. String delimiters show as a double quote whatever the
// source wrote; line continuations are skipped like white space.
//
// The rules come from the Python grammar, with slots for the two rules
// Mojo numbers among them.

const python = require('../python/grammar');
const older = require('../python/older_forms');
const {PREC, commaSep1, withRuleSlots, IDENTIFIER_UNICODE_14_0} = require('../python/common');

const base = withRuleSlots(python, {
  class_definition: ['struct_definition'],
  _f_expression: ['_escape_interpolation'],
});

module.exports = grammar(base, {
  name: 'mojo',

  extras: $ => [
    $.comment,
    /[\t\n\f\r \uFEFF\u2060\u200B]|\\\r?\n/,
  ],

  externals: $ => [
    $._newline,
    $._indent,
    $._dedent,
    $._string_start,
    $._string_content,
    $._string_end,
    $.comment,
    ']',
    ')',
    '}',
  ],

  conflicts: $ => [
    [$.primary_expression, $.pattern],
    [$.primary_expression, $.list_splat_pattern],
    [$.tuple, $.tuple_pattern],
    [$.list, $.list_pattern],
    [$.with_item, $._collection_elements],
    [$.named_expression, $.as_pattern],
    [$.print_statement, $.primary_expression],
  ],

  supertypes: $ => [
    $.parameter,
    $.pattern,
    $.expression,
    $.primary_expression,
  ],

  inline: $ => [
    $._simple_statement,
    $._compound_statement,
    $._suite,
    $._expressions,
    $._left_hand_side,
    $.keyword_identifier,
  ],

  rules: {
    import_statement: older.import_statement,

    import_from_statement: older.import_from_statement,

    _simple_statement: $ => choice(
      $.future_import_statement,
      $.import_statement,
      $.import_from_statement,
      $.print_statement,
      $.assert_statement,
      $.expression_statement,
      $.return_statement,
      $.delete_statement,
      $.raise_statement,
      $.pass_statement,
      $.break_statement,
      $.continue_statement,
      $.global_statement,
      $.nonlocal_statement,
      $.exec_statement,
    ),

    expression_statement: older.expression_statement,

    _compound_statement: $ => choice(
      $.if_statement,
      $.for_statement,
      $.while_statement,
      $.try_statement,
      $.with_statement,
      $.function_definition,
      $.class_definition,
      $.struct_definition,
      $.decorated_definition,
      $.match_statement,
    ),

    // The case clauses follow the colon directly, without a block.
    match_statement: $ => seq(
      'match',
      commaSep1(field('subject', $.expression)),
      optional(','),
      ':',
      repeat(field('alternative', $.case_clause)),
    ),

    case_clause: $ => seq(
      'case',
      commaSep1(field('pattern', alias(choice($.expression, $.list_splat_pattern), $.case_pattern))),
      optional(','),
      optional(field('guard', $.if_clause)),
      ':',
      field('consequence', $._suite),
    ),

    except_clause: older.except_clause,

    function_definition: $ => seq(
      optional('async'),
      choice('def', 'fn'),
      field('name', $.identifier),
      field('parameters', $.parameters),
      optional(seq('->', field('return_type', $.type))),
      ':',
      field('body', $._suite),
    ),

    list_splat: older.list_splat,
    dictionary_splat: older.dictionary_splat,

    exec_statement: $ => seq(
      'exec',
      field('code', $.string),
      optional(seq('in', commaSep1($.expression))),
    ),

    class_definition: $ => seq(
      'class',
      field('name', $.identifier),
      optional(field('superclasses', $.argument_list)),
      ':',
      field('body', $._suite),
    ),

    struct_definition: $ => seq(
      'struct',
      field('name', $.identifier),
      ':',
      field('body', $._suite),
    ),

    argument_list: older.argument_list,

    default_parameter: $ => seq(
      field('name', $.identifier),
      '=',
      field('value', $.expression),
    ),

    list_splat_pattern: older.list_splat_pattern,
    dictionary_splat_pattern: older.dictionary_splat_pattern,

    expression: $ => choice(
      $.comparison_operator,
      $.not_operator,
      $.boolean_operator,
      $.await,
      $.lambda,
      $.primary_expression,
      $.conditional_expression,
      $.named_expression,
      $.as_pattern,
    ),

    primary_expression: $ => choice(
      $.binary_operator,
      $.identifier,
      $.keyword_identifier,
      $.string,
      $.concatenated_string,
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
      $.generator_expression,
    ),

    comparison_operator: older.comparison_operator,

    _right_hand_side: $ => choice(
      $.expression,
      $.expression_list,
      $.assignment,
      $.augmented_assignment,
      $.yield,
    ),

    typed_parameter: older.typed_parameter,

    type: $ => $.expression,

    list_comprehension: older.list_comprehension,
    dictionary_comprehension: older.dictionary_comprehension,
    set_comprehension: older.set_comprehension,
    generator_expression: older.generator_expression,

    string: $ => seq(
      field('prefix', alias($._string_start, '"')),
      repeat(choice(
        field('interpolation', $.interpolation),
        field('string_content', $.string_content),
      )),
      field('suffix', alias($._string_end, '"')),
    ),

    string_content: $ => prec.right(repeat1(choice(
      $._escape_interpolation,
      $.escape_sequence,
      $._not_escape_sequence,
      $._string_content,
    ))),

    interpolation: $ => seq(
      token.immediate('{'),
      field('expression', $._f_expression),
      optional('='),
      optional(field('type_conversion', $.type_conversion)),
      optional(field('format_specifier', $.format_specifier)),
      '}',
    ),

    _f_expression: $ => choice(
      $.expression,
      $.expression_list,
      $.yield,
    ),

    _escape_interpolation: _ => token.immediate(choice('{{', '}}')),

    _not_escape_sequence: older._not_escape_sequence,

    escape_sequence: _ => token.immediate(prec(1, seq(
      '\\',
      choice(
        /u[a-fA-F\d]{4}/,
        /U[a-fA-F\d]{8}/,
        /x[a-fA-F\d]{2}/,
        /\d{3}/,
        /\r?\n/,
        /['"abfrntv\\]/,
      ),
    ))),

    format_specifier: $ => seq(
      ':',
      repeat(choice(
        /[^{}\n]+/,
        alias($.interpolation, $.format_expression),
      )),
    ),

    float: _ => {
      const digits = repeat1(/[0-9]+_?/);
      const exponent = seq(/[eE][\+-]?/, digits);

      return token(seq(
        choice(
          seq(digits, '.', optional(digits), optional(exponent)),
          seq(optional(digits), '.', digits, optional(exponent)),
          seq(digits, exponent),
        ),
        optional(choice(/[Ll]/, /[jJ]/)),
      ));
    },

    identifier: _ => IDENTIFIER_UNICODE_14_0,

    keyword_identifier: $ => prec(-3, alias(
      choice('print', 'exec', 'async', 'await', 'match'),
      $.identifier,
    )),

    await: $ => prec(PREC.unary, seq(
      'await',
      $.expression,
    )),
  },
});
