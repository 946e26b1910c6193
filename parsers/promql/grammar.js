// PromQL: one expression of selectors, function calls, binary operators
// and subqueries. The word operators and modifiers match in any case and
// make no node of their own.

const PREC = {
  SUBQUERY: 0,
  ATAN2: 1,
  SET: 2,
  COMPARE: 3,
  ADD: 4,
  MULTIPLY: 5,
  POWER: 6,
};

const caseless = word => new RegExp([...word].map(c => {
  const upper = c.toUpperCase();
  return upper === c ? c : `[${c}${upper}]`;
}).join(''));

module.exports = grammar({
  name: 'promql',

  extras: $ => [
    /[\t\n\x{B}\x{C}\r ]/,
    $.comment,
  ],

  // After a selector, `[` opens either its range or a subquery range; the
  // rest of the brackets decides.
  conflicts: $ => [
    [$.instant_vector_selector, $.range_vector_selector],
  ],

  rules: {
    query: $ => $._query,

    // Parentheses do not nest directly.
    _query: $ => choice(
      $._query_expression,
      seq('(', $._query_expression, ')'),
    ),

    _query_expression: $ => choice(
      $._literal_expression,
      $._selector_expression,
      $._call_expression,
      $._operator_expression,
      $._subquery_expression,
    ),

    _literal_expression: $ => choice($.float_literal, $.string_literal),

    float_literal: _ => token(choice(
      /[+-]?([0-9]+(\.[0-9]+)?|\.[0-9]+)([eE][+-]?[0-9]+)?/,
      /[+-]?0[xX][0-9A-Fa-f]+/,
      /[+-]?([iI][nN][fF]|[nN][aA][nN])/,
    )),

    string_literal: $ => $._quoted_string,

    _selector_expression: $ => choice(
      $.instant_vector_selector,
      $.range_vector_selector,
    ),

    instant_vector_selector: $ => seq(
      choice($._series_matcher, $.label_selectors),
      optional($.modifier),
    ),

    range_vector_selector: $ => seq(
      choice($._series_matcher, $.label_selectors),
      $.range_selection,
      optional($.modifier),
    ),

    range_selection: $ => seq('[', $._duration, ']'),

    modifier: $ => choice(
      $.offset,
      $.at,
      seq($.at, $.offset),
      seq($.offset, $.at),
    ),

    offset: $ => seq('offset', optional('-'), $._duration),

    at: _ => seq('@', choice('start()', 'end()', /[1-9][0-9]*/)),

    _series_matcher: $ => seq($.metric_name, optional($.label_selectors)),

    label_selectors: $ => seq(
      '{',
      optional(seq(
        $.label_matcher,
        repeat(seq(',', $.label_matcher)),
        optional(','),
      )),
      '}',
    ),

    label_matcher: $ => seq(
      $.label_name,
      choice('=', '!=', '=~', '!~'),
      $.label_value,
    ),

    metric_name: $ => $._identifier,

    label_name: $ => $._identifier,

    label_value: $ => $._quoted_string,

    _call_expression: $ => $.function_call,

    function_call: $ => seq(
      $.function_name,
      choice(
        seq($.function_args, optional($.grouping)),
        seq($.grouping, $.function_args),
      ),
    ),

    function_name: $ => $._identifier,

    function_args: $ => seq(
      '(',
      optional(seq($._query, repeat(seq(',', $._query)), optional(','))),
      ')',
    ),

    grouping: $ => seq(
      choice(caseless('by'), caseless('without')),
      '(',
      optional(seq($.label_name, repeat(seq(',', $.label_name)), optional(','))),
      ')',
    ),

    _operator_expression: $ => $.binary_expression,

    binary_expression: $ => {
      const operand = $._query;
      const grouping = optional($.binary_grouping);
      return choice(
        prec.left(PREC.POWER, seq(operand, '^', grouping, operand)),
        prec.left(PREC.MULTIPLY, seq(operand, choice('*', '/', '%'), grouping, operand)),
        prec.left(PREC.ADD, seq(operand, choice('+', '-'), grouping, operand)),
        // bool stands only after a comparison.
        prec.left(PREC.COMPARE, seq(
          operand,
          choice('==', '!=', '>', '>=', '<', '<='),
          optional(caseless('bool')),
          grouping,
          operand,
        )),
        prec.left(PREC.SET, seq(
          operand,
          choice(caseless('and'), caseless('or'), caseless('unless')),
          grouping,
          operand,
        )),
        prec.left(PREC.ATAN2, seq(operand, caseless('atan2'), grouping, operand)),
      );
    },

    // A `(` after group_left or group_right opens its label list.
    binary_grouping: $ => {
      const labels = seq(
        '(',
        optional(seq($.label_name, repeat(seq(',', $.label_name)), optional(','))),
        ')',
      );
      return prec.right(seq(
        choice(caseless('on'), caseless('ignoring')),
        labels,
        optional(seq(
          choice(caseless('group_left'), caseless('group_right')),
          optional(labels),
        )),
      ));
    },

    _subquery_expression: $ => $.subquery,

    // A subquery range applies to the whole expression before it.
    subquery: $ => prec.left(PREC.SUBQUERY, seq(
      $._query,
      $.subquery_range_selection,
      optional($.modifier),
    )),

    subquery_range_selection: $ => seq('[', $._duration, ':', optional($._duration), ']'),

    _quoted_string: $ => choice(
      $._double_quoted_string,
      $._single_quoted_string,
      $._backtick_quoted_string,
    ),

    _double_quoted_string: _ => /"([^"]|\\")*"/,

    _single_quoted_string: _ => /'([^']|\\')*'/,

    _backtick_quoted_string: _ => /`([^`]|\\`)*`/,

    _duration: _ => repeat1(seq(/[0-9]+/, choice('ms', 's', 'm', 'h', 'd', 'w', 'y'))),

    _identifier: _ => /[A-Za-z_:][A-Za-z0-9_:]*/,

    comment: _ => /#[^\n]*/,
  },
});
