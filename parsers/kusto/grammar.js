// Kusto Query Language: let statements and tabular expressions with their
// pipelines, and the scalar expressions the operators take. Keywords are
// lower case only.

module.exports = grammar({
  name: 'kusto',

  extras: $ => [
    /[\t\n\r ]/,
    $.comment,
  ],

  rules: {
    // A trailing `;` only after a single statement.
    source_file: $ => choice(
      seq($._statement, repeat1(seq($._delimiter, $._statement))),
      seq($._statement, optional($._delimiter)),
    ),

    _statement: $ => choice($._tabular_or_sub_tabular, $.let_statement),

    let_statement: $ => seq($.let_keyword, $.identifier, '=', $._tabular_or_expression),

    _tabular_or_expression: $ => choice($._expression, $._tabular_or_sub_tabular),

    // The text runs to the end of the line, further slashes included;
    // nothing is skipped before it.
    comment: _ => seq('//', token.immediate(prec(1, /[^\n]*/))),

    let_keyword: _ => 'let',

    _tabular_or_sub_tabular: $ => choice(
      $.tabular_expression,
      seq('(', $.tabular_expression, ')', repeat($.operation)),
    ),

    tabular_expression: $ => seq(
      choice($.source, $.function_call, $.range_operation),
      repeat($.operation),
    ),

    source: $ => $.identifier,

    operation: $ => seq($.pipe, $._operation_details),

    range_operation: $ => seq(
      $.range_operator,
      $.identifier,
      $.range_operator,
      $._tabular_or_expression,
      $.to_operator,
      $._tabular_or_expression,
      $.range_operator,
      choice($.number, $.timespan),
    ),

    range_operator: _ => choice('range', 'from', 'step'),

    _operation_details: $ => choice(
      seq(
        $.operator,
        choice(
          seq($._expressions, optional(seq($.sub_operator, $._expressions))),
          seq($.sub_operator, $._expressions),
        ),
      ),
      $._join_operation,
      $._mv_apply_operation,
    ),

    _join_operation: $ => seq(
      $.join_operator,
      optional(seq($.join_operator, '=', $.join_types)),
      choice(seq('(', $.tabular_expression, ')'), $.source),
      $.sub_operator,
      $._expressions,
    ),

    join_types: _ => choice(
      'innerunique',
      'inner',
      'leftouter',
      'leftsemi',
      'leftanti',
      'rightouter',
      'fullouter',
      'anti',
      'leftantisemi',
      'rightanti',
      'rightantisemi',
    ),

    _mv_apply_operation: $ => seq(
      $.mv_apply_operator,
      $._expressions,
      optional(seq($.to_operator, $._type_cast)),
      $.sub_operator,
      $._apply_sub_operation,
    ),

    _type_cast: $ => seq($.type_cast_function, '(', $.type, ')'),

    type_cast_function: _ => 'typeof',

    pipe: _ => '|',

    _delimiter: _ => /;/,

    _apply_sub_operation: $ => seq('(', $._operation_details, repeat($.operation), ')'),

    mv_apply_operator: _ => choice('mv-apply'),

    // `order by` is one token, with exactly one space.
    operator: _ => choice(
      'order by',
      'project',
      'project-away',
      'distinct',
      'union',
      'where',
      'summarize',
      'extend',
      'evaluate',
      'mv-expand',
      'bag_unpack',
      'sort',
    ),

    sub_operator: _ => choice('by', 'on'),

    to_operator: _ => 'to',

    join_operator: _ => choice('join', 'kind'),

    _expressions: $ => seq($._expression_type, repeat(seq(',', $._expression_type))),

    // One expression in parentheses is a sub-expression, a list of them a
    // dynamic list.
    _expression_type: $ => choice(prec(-1, $._non_assignment), $.assignment),

    assignment: $ => seq($.identifier, '=', $._non_assignment),

    _non_assignment: $ => $._binary_compound_expression,

    _expression: $ => $._expression_options,

    _binary_compound_expression: $ => choice($._binary_or_expression, $.compound_expression),

    _binary_or_expression: $ => choice($._expression, $.binary_expression),

    // `and` and `or` bind equally: one flat chain.
    compound_expression: $ => seq(
      $._binary_or_expression,
      repeat1(seq($.compound_keywords, $._binary_or_expression)),
    ),

    _expression_options: $ => choice(
      $._sub_expression,
      $.array,
      $.bool,
      $.datatable,
      $.dynamic_list,
      $.func,
      // A let value that could also be a table is an expression.
      prec(1, $.function_call),
      prec(1, $.identifier),
      $.null,
      $.number,
      $.object,
      $.property_identifier,
      $.property_index,
      $.sort_by,
      $.string,
      $.timespan,
      $.to_scalar_call,
      $.unary_expression,
    ),

    _sub_expression: $ => seq('(', $._non_assignment, ')'),

    // One operator between two operands; the result is no operand itself.
    binary_expression: $ => seq($._expression, choice($._binary_comparison, $.between_call)),

    _binary_comparison: $ => seq(
      choice(
        '*',
        '+',
        '-',
        '/',
        '==',
        '<',
        '>',
        '<=',
        '>=',
        '!=',
        $.binary_operator,
        seq('!', $.binary_operator),
      ),
      $._expression,
    ),

    binary_operator: _ => choice('in', 'has', 'contains', 'startswith'),

    compound_keywords: _ => choice('and', 'or'),

    unary_expression: $ => prec.left(1, seq('not', $._expression)),

    typed_parameter: $ => seq($.identifier, ':', $.type),

    sort_by: $ => prec.left(1, seq($._expression, $.sort_keyword)),

    sort_keyword: _ => choice('desc', 'asc'),

    type: _ => choice(
      'string',
      'int',
      'bool',
      'dynamic',
      'array',
      'guid',
      'datetime',
      'long',
      'real',
      'timespan',
      'decimal',
    ),

    number: _ => /-?[0-9]+/,

    bool: _ => choice('true', 'false'),

    null: _ => 'null',

    string: $ => choice($._double_quote_string, $._single_quote_string),

    // No escapes: the first quote of the same kind ends the string.
    _double_quote_string: _ => /"[^"]*"/,

    _single_quote_string: _ => /'[^']*'/,

    timespan: $ => seq($.number, choice('d', 'h', 'm', 's', 'ms', 'us', 'ns')),

    identifier: _ => /\$?[A-Za-z_][A-Za-z0-9_]*/,

    property_identifier: $ => prec.left(1, seq($._expression, '.', $.identifier)),

    property_index: $ => prec.left(1, seq($._expression, '[', $._expression, ']')),

    dynamic_list: $ => seq('(', $._expressions, ')'),

    array: $ => seq('[', $._expressions, ']'),

    object: $ => seq('{', $.key_value_pair, repeat(seq(',', $.key_value_pair)), '}'),

    func: $ => seq(
      $._function_params,
      '{',
      optional(choice($._expressions, $._tabular_or_sub_tabular)),
      '}',
    ),

    _function_params: $ => seq('(', $.typed_parameter, repeat(seq(',', $.typed_parameter)), ')'),

    function_call: $ => seq($.identifier, '(', optional($.function_arguments), ')'),

    function_arguments: $ => $._expressions,

    to_scalar_call: $ => seq($.to_scalar_function, '(', $._tabular_or_sub_tabular, ')'),

    to_scalar_function: _ => 'toscalar',

    between_call: $ => seq($.between_function, '(', $._expression, '..', $._expression, ')'),

    between_function: _ => 'between',

    datatable: $ => seq($.datatable_function, $._function_params, $.array),

    datatable_function: _ => 'datatable',

    key_value_pair: $ => seq($._expression, ':', $._expression),
  },
});
