// Stan probabilistic modelling language.

const { commaSep } = require('../helpers.js');

const PREC = {
  conditional: 1,
  or: 2,
  and: 3,
  equality: 4,
  comparison: 5,
  additive: 6,
  multiplicative: 7,
  left_division: 8,
  elementwise: 9,
  prefix: 10,
  exponent: 11,
  postfix: 12,
};

// Statements, expanded wherever a statement may stand.
const statement = ($) => [
  $.empty_statement,
  $.assignment_statement,
  $.function_statement,
  $.sampling_statement,
  $.log_prob_statement,
  $.target_statement,
  $.jacobian_statement,
  $.break_statement,
  $.continue_statement,
  $.print_statement,
  $.reject_statement,
  $.fatal_error_statement,
  $.return_statement,
  $.if_statement,
  $.while_statement,
  $.for_statement,
  $.block_statement,
  $.profile_statement,
];

const printable = ($) => choice($.string_literal, $._expression);

const sized = (keyword, $) => seq(keyword, '[', $._expression, ']');
const sized2 = (keyword, $) =>
  seq(keyword, '[', $._expression, ',', $._expression, ']');

module.exports = grammar({
  name: 'stan',

  word: $ => $.identifier,

  extras: $ => [/[\t\n\v\f\r ]/, $.comment, $.preproc_include],

  conflicts: $ => [
    [$.array_expression, $.block_statement],
    [$._common_expression, $.lhs],
  ],

  rules: {
    program: $ => seq(
      optional($.functions),
      optional($.data),
      optional($.transformed_data),
      optional($.parameters),
      optional($.transformed_parameters),
      optional($.model),
      optional($.generated_quantities),
    ),

    functions: $ => seq('functions', '{', repeat($.function_definition), '}'),
    data: $ => seq('data', '{', repeat($.top_var_decl_no_assign), '}'),
    transformed_data: $ => seq('transformed data', '{', repeat($._top_vardecl_or_statement), '}'),
    parameters: $ => seq('parameters', '{', repeat($.top_var_decl_no_assign), '}'),
    transformed_parameters: $ => seq('transformed parameters', '{', repeat($._top_vardecl_or_statement), '}'),
    model: $ => seq('model', '{', repeat(choice($.var_decl, ...statement($))), '}'),
    generated_quantities: $ => seq('generated quantities', '{', repeat($._top_vardecl_or_statement), '}'),

    var_decl: $ => seq(
      $._sized_higher_type,
      field('name', $.identifier),
      optional(seq('=', $._expression)),
      repeat(seq(',', field('name', $.identifier), optional(seq('=', $._expression)))),
      ';',
    ),

    top_var_decl: $ => seq(
      $._topvar_higher_type,
      field('name', $.identifier),
      optional(seq('=', $._expression)),
      repeat(seq(',', field('name', $.identifier), optional(seq('=', $._expression)))),
      ';',
    ),

    // The data and parameters blocks take no initial values: the only text
    // accepted after "=" is one no program contains.
    top_var_decl_no_assign: $ => choice(
      $.empty_statement,
      seq(
        $._topvar_higher_type,
        field('name', $.identifier),
        optional(seq('=', '<<<UNREACHABLE TOKEN>>>')),
        repeat(seq(',', field('name', $.identifier), optional(seq('=', '<<<UNREACHABLE TOKEN>>>')))),
        ';',
      ),
    ),

    _top_vardecl_or_statement: $ => choice($.top_var_decl, ...statement($)),

    function_definition: $ => seq(
      $.return_type,
      $.function_declarator,
      field('body', choice(...statement($))),
    ),

    function_declarator: $ => seq(field('name', $.identifier), $.parameter_list),

    parameter_list: $ => prec.dynamic(1, seq('(', commaSep($.parameter_declaration), ')')),

    parameter_declaration: $ => seq(
      optional('data'),
      $.unsized_type,
      field('parameter', $.identifier),
    ),

    return_type: $ => choice('void', $.unsized_type),

    unsized_type: $ => choice(
      $.basic_type,
      $.unsized_tuple_type,
      seq('array', $.unsized_dims, choice($.basic_type, $.unsized_tuple_type)),
    ),

    unsized_tuple_type: $ => seq(
      'tuple', '(', $.unsized_type, repeat1(seq(',', $.unsized_type)), ')',
    ),

    unsized_dims: $ => seq('[', repeat(','), ']'),

    sized_basic_type: $ => prec.dynamic(1, choice(
      'int',
      'real',
      'complex',
      sized('vector', $),
      sized('row_vector', $),
      sized2('matrix', $),
      sized('complex_vector', $),
      sized('complex_row_vector', $),
      sized2('complex_matrix', $),
    )),

    _sized_higher_type: $ => choice($.sized_basic_type, $._sized_array_type, $.sized_tuple_type),

    _sized_array_type: $ => seq($.arr_dims, choice($.sized_basic_type, $.sized_tuple_type)),

    sized_tuple_type: $ => seq(
      'tuple', '(', $._sized_higher_type, repeat1(seq(',', $._sized_higher_type)), ')',
    ),

    basic_type: $ => prec.dynamic(1, choice(
      'int',
      'real',
      'complex',
      'vector',
      'row_vector',
      'matrix',
      'complex_vector',
      'complex_row_vector',
      'complex_matrix',
    )),

    top_var_type: $ => choice(
      $.int_type,
      $.real_type,
      $.complex_type,
      $.vector_type,
      $.ordered_type,
      $.positive_ordered_type,
      $.simplex_type,
      $.unit_vector_type,
      $.sum_to_zero_vector_type,
      $.sum_to_zero_matrix_type,
      $.row_vector_type,
      $.matrix_type,
      $.complex_vector_type,
      $.complex_row_vector_type,
      $.complex_matrix_type,
      $.cholesky_factor_corr_type,
      $.cholesky_factor_cov_type,
      $.corr_matrix_type,
      $.column_stochastic_matrix_type,
      $.row_stochastic_matrix_type,
      $.cov_matrix_type,
    ),

    _topvar_higher_type: $ => choice($.top_var_type, $._topvar_array_type, $.topvar_tuple_type),

    _topvar_array_type: $ => seq($.arr_dims, choice($.top_var_type, $.topvar_tuple_type)),

    topvar_tuple_type: $ => seq(
      'tuple', '(', $._topvar_higher_type, repeat1(seq(',', $._topvar_higher_type)), ')',
    ),

    arr_dims: $ => seq('array', '[', commaSep($._expression), ']'),

    int_type: $ => seq('int', optional($._range_constraint)),
    real_type: $ => seq('real', optional($.type_constraint)),
    complex_type: $ => 'complex',
    vector_type: $ => seq('vector', optional($.type_constraint), '[', $._expression, ']'),
    ordered_type: $ => sized('ordered', $),
    positive_ordered_type: $ => sized('positive_ordered', $),
    simplex_type: $ => sized('simplex', $),
    unit_vector_type: $ => sized('unit_vector', $),
    sum_to_zero_vector_type: $ => sized('sum_to_zero_vector', $),
    sum_to_zero_matrix_type: $ => sized2('sum_to_zero_matrix', $),
    row_vector_type: $ => seq('row_vector', optional($.type_constraint), '[', $._expression, ']'),
    matrix_type: $ => seq('matrix', optional($.type_constraint), '[', $._expression, ',', $._expression, ']'),
    complex_vector_type: $ => sized('complex_vector', $),
    complex_row_vector_type: $ => sized('complex_row_vector', $),
    complex_matrix_type: $ => sized2('complex_matrix', $),
    cholesky_factor_corr_type: $ => sized('cholesky_factor_corr', $),
    cholesky_factor_cov_type: $ => seq(
      'cholesky_factor_cov', '[', $._expression, optional(seq(',', $._expression)), ']',
    ),
    corr_matrix_type: $ => sized('corr_matrix', $),
    column_stochastic_matrix_type: $ => sized2('column_stochastic_matrix', $),
    row_stochastic_matrix_type: $ => sized2('row_stochastic_matrix', $),
    cov_matrix_type: $ => sized('cov_matrix', $),

    type_constraint: $ => choice($._range_constraint, seq('<', $.offset_mult, '>')),

    _range_constraint: $ => choice(
      $.range_lower_upper,
      $.range_upper_lower,
      $.range_lower,
      $.range_upper,
    ),

    range_lower_upper: $ => seq(
      '<', 'lower', '=', $._range_expression, ',', 'upper', '=', $._range_expression, '>',
    ),
    range_upper_lower: $ => seq(
      '<', 'upper', '=', $._range_expression, ',', 'lower', '=', $._range_expression, '>',
    ),
    range_lower: $ => seq('<', 'lower', '=', $._range_expression, '>'),
    range_upper: $ => seq('<', 'upper', '=', $._range_expression, '>'),

    offset_mult: $ => choice(
      seq('offset', '=', $._range_expression, optional(seq(',', 'multiplier', '=', $._range_expression))),
      seq('multiplier', '=', $._range_expression, optional(seq(',', 'offset', '=', $._range_expression))),
    ),

    _expression: $ => choice(
      $._common_expression,
      $.conditional_expression,
      $.infix_op_expression,
      $.prefix_op_expression,
      $.postfix_op_expression,
    ),

    // Bounds, offsets and multipliers: no comparison, logic or conditional, so
    // that the ">" closing a constraint is never an operator.
    _range_expression: $ => choice(
      $._common_expression,
      alias($.range_infix_op_expression, $.infix_op_expression),
      alias($.range_prefix_op_expression, $.prefix_op_expression),
      alias($.range_postfix_op_expression, $.postfix_op_expression),
    ),

    _common_expression: $ => choice(
      $.integer_literal,
      $.real_literal,
      $.imag_literal,
      $.variable_expression,
      $.array_expression,
      $.tuple_expression,
      $.tuple_projection,
      $.vector_expression,
      $.indexed_expression,
      $.function_expression,
      $.distr_expression,
      $.parenthized_expression,
    ),

    variable_expression: $ => $.identifier,

    conditional_expression: $ => prec.right(PREC.conditional, seq(
      $._expression, '?', $._expression, ':', $._expression,
    )),

    array_expression: $ => seq('{', commaSep($._expression), '}'),

    tuple_expression: $ => seq('(', $._expression, repeat1(seq(',', $._expression)), ')'),

    tuple_projection: $ => seq(
      $._common_expression, '.', field('idx', token.immediate(/[0-9]+/)),
    ),

    vector_expression: $ => seq('[', commaSep($._expression), ']'),

    infix_op_expression: $ => choice(
      prec.right(PREC.exponent, seq($._expression, choice('^', '.^'), $._expression)),
      prec.left(PREC.elementwise, seq($._expression, choice('.*', './'), $._expression)),
      prec.left(PREC.left_division, seq($._expression, '\\', $._expression)),
      prec.left(PREC.multiplicative, seq($._expression, choice('*', '%', '/', '%/%'), $._expression)),
      prec.left(PREC.additive, seq($._expression, choice('+', '.+', '-', '.-'), $._expression)),
      prec.left(PREC.comparison, seq($._expression, choice('>=', '<=', '<', '>'), $._expression)),
      prec.left(PREC.equality, seq($._expression, choice('!=', '=='), $._expression)),
      prec.left(PREC.and, seq($._expression, '&&', $._expression)),
      prec.left(PREC.or, seq($._expression, '||', $._expression)),
    ),

    prefix_op_expression: $ => prec(PREC.prefix, seq(choice('!', '-', '+'), $._expression)),

    postfix_op_expression: $ => prec(PREC.postfix, seq($._expression, '\'')),

    indexed_expression: $ => seq(
      $._common_expression,
      '[', optional($.index), repeat(seq(',', optional($.index))), ']',
    ),

    range_infix_op_expression: $ => choice(
      prec.right(PREC.exponent, seq($._range_expression, choice('^', '.^'), $._range_expression)),
      prec.left(PREC.elementwise, seq($._range_expression, choice('.*', './'), $._range_expression)),
      prec.left(PREC.left_division, seq($._range_expression, '\\', $._range_expression)),
      prec.left(PREC.multiplicative, seq($._range_expression, choice('*', '%', '/', '%/%'), $._range_expression)),
      prec.left(PREC.additive, seq($._range_expression, choice('+', '.+', '-', '.-'), $._range_expression)),
    ),

    range_prefix_op_expression: $ => prec(PREC.prefix, seq(choice('!', '-', '+'), $._range_expression)),

    range_postfix_op_expression: $ => prec(PREC.postfix, seq($._range_expression, '\'')),

    function_expression: $ => seq(field('name', $.identifier), $.argument_list),

    argument_list: $ => prec.dynamic(1, seq('(', commaSep($._expression), ')')),

    distr_expression: $ => seq(field('name', $.identifier), $.distr_argument_list),

    distr_argument_list: $ => prec.dynamic(1, seq(
      '(', $._expression, '|', commaSep($._expression), ')',
    )),

    parenthized_expression: $ => seq('(', $._expression, ')'),

    index: $ => choice(
      ':',
      $._expression,
      $.colon_expression,
      $.left_colon_expression,
      $.right_colon_expression,
    ),

    colon_expression: $ => seq($._expression, ':', $._expression),
    left_colon_expression: $ => seq(':', $._expression),
    right_colon_expression: $ => seq($._expression, ':'),

    integer_literal: $ => /[0-9]+(_[0-9]+)*/,

    exp_literal: $ => seq(token.immediate(/[eE][+-]?/), $.integer_literal),

    real_literal: $ => choice(
      seq('.', $.integer_literal, optional($.exp_literal)),
      seq($.integer_literal, token.immediate('.'), optional($.integer_literal), optional($.exp_literal)),
      seq($.integer_literal, $.exp_literal),
    ),

    imag_literal: $ => seq(choice($.integer_literal, $.real_literal), token.immediate('i')),

    empty_statement: $ => ';',

    assignment_statement: $ => seq($.lhs, $.assignment_op, $._expression, ';'),

    lhs: $ => choice($.variable_expression, $.indexed_lhs, $.tuple_pack_lhs, $.tuple_proj_lhs),

    indexed_lhs: $ => seq(
      $.lhs, '[', optional($.index), repeat(seq(',', optional($.index))), ']',
    ),

    tuple_pack_lhs: $ => seq('(', $.lhs, repeat(seq(',', $.lhs)), ')'),

    tuple_proj_lhs: $ => seq($.lhs, '.', field('idx', token.immediate(/[0-9]+/))),

    assignment_op: $ => choice('=', '+=', '-=', '*=', '/=', '.*=', './='),

    function_statement: $ => seq(field('name', $.identifier), $.argument_list, ';'),

    sampling_statement: $ => seq(
      $._expression, '~', field('name', $.identifier),
      '(', commaSep($._expression), ')',
      optional($._truncation),
      ';',
    ),

    _truncation: $ => choice(
      $.lower_upper_truncation,
      $.lower_truncation,
      $.upper_truncation,
      $.empty_truncation,
    ),

    lower_upper_truncation: $ => seq('T', '[', $._expression, ',', $._expression, ']'),
    lower_truncation: $ => seq('T', '[', $._expression, ',', ']'),
    upper_truncation: $ => seq('T', '[', ',', $._expression, ']'),
    empty_truncation: $ => seq('T', '[', ',', ']'),

    log_prob_statement: $ => seq('increment_log_prob', '(', $._expression, ')', ';'),
    target_statement: $ => seq('target', '+=', $._expression, ';'),
    jacobian_statement: $ => seq('jacobian', '+=', $._expression, ';'),
    break_statement: $ => seq('break', ';'),
    continue_statement: $ => seq('continue', ';'),

    print_statement: $ => seq('print', '(', commaSep(printable($)), ')', ';'),

    string_literal: $ => /"[^"]*"/,

    reject_statement: $ => seq('reject', '(', commaSep(printable($)), ')', ';'),
    fatal_error_statement: $ => seq('fatal_error', '(', commaSep(printable($)), ')', ';'),

    return_statement: $ => seq('return', optional($._expression), ';'),

    if_statement: $ => prec.right(seq(
      'if', '(', $._expression, ')',
      choice($.var_decl, ...statement($)),
      optional(seq('else', choice(...statement($)))),
    )),

    while_statement: $ => seq(
      'while', '(', $._expression, ')', choice($.var_decl, ...statement($)),
    ),

    for_statement: $ => seq(
      'for', '(', field('loopvar', $.identifier), 'in',
      $._expression, optional(seq(':', $._expression)), ')',
      choice($.var_decl, ...statement($)),
    ),

    block_statement: $ => seq('{', repeat(choice($.var_decl, ...statement($))), '}'),

    profile_statement: $ => seq(
      'profile', '(', $.string_literal, ')',
      '{', repeat(choice($.var_decl, ...statement($))), '}',
    ),

    preproc_include: $ => seq(
      field('directive', '#include'),
      token.immediate(/["'<]?/),
      field('file', $.preproc_file),
      token.immediate(/["'>]?/),
    ),

    preproc_file: $ => token.immediate(/[^\n]*/),

    comment: $ => token(choice(
      /\/\/[^\n]*/,
      /\/\*[^*]*\*+([^\/*][^*]*\*+)*\//,
    )),

    identifier: $ => /[a-zA-Z][a-zA-Z0-9_]*/,
  },
});
