// PRQL: optional `prql` headers, then pipelines, `let` bindings and
// function definitions. There is no keyword lexer: a keyword is recognised
// only where the grammar allows it.

// A keyword in all lower case or all upper case.
const { unreachable } = require('../helpers.js');

const keyword = word => new RegExp(`${word}|${word.toUpperCase()}`);

// Binary operators, all left-associative, from the tightest binding.
const PREC = {
  add: 10,
  subtract: 9,
  multiply: 8,
  divide: 7,
  int_divide: 6,
  regex: 5,
  compare: 4,
  coalesce: 3,
  and: 2,
  or: 1,
};

// Text contexts: their content outranks the "#" and "|" extras.
const text = pattern => token(prec(1, pattern));

// Triple quotes close a text whose single characters would otherwise be
// content.
const tripleQuote = opener => token(prec(2, opener));

const commaList = rule => seq(
  optional(seq(rule, repeat(seq(',', rule)))),
  optional(','),
);

module.exports = grammar({
  name: 'prql',

  extras: $ => [
    /[ \t\n\r]/,
    $.pipe,
    $.comment,
  ],

  rules: {
    program: $ => seq(
      repeat($.prql),
      repeat(choice($.function_definition, $.pipeline, $.variable)),
      // Reserved words: they are tokens of their own, but no construct takes
      // them (this alternative never matches), so only error recovery
      // produces them.
      optional(unreachable(choice(
        $.keyword_lag,
        $.keyword_lead,
        $.keyword_first,
        $.keyword_last,
        $.keyword_row_number,
        $.keyword_round,
        $.keyword_all,
        $.keyword_map,
        $.keyword_in,
        $.keyword_internal,
        $.keyword_module,
      ))),
    ),

    keyword_from: _ => keyword('from'),
    keyword_filter: _ => keyword('filter'),
    keyword_derive: _ => keyword('derive'),
    keyword_group: _ => keyword('group'),
    keyword_aggregate: _ => keyword('aggregate'),
    keyword_sort: _ => keyword('sort'),
    keyword_take: _ => keyword('take'),
    keyword_window: _ => keyword('window'),
    keyword_join: _ => keyword('join'),
    keyword_select: _ => keyword('select'),
    keyword_true: _ => keyword('true'),
    keyword_false: _ => keyword('false'),
    keyword_case: _ => keyword('case'),
    keyword_append: _ => keyword('append'),
    keyword_remove: _ => keyword('remove'),
    keyword_intersect: _ => keyword('intersect'),
    keyword_average: _ => keyword('average'),
    keyword_min: _ => keyword('min'),
    keyword_max: _ => keyword('max'),
    keyword_count: _ => keyword('count'),
    keyword_stddev: _ => keyword('stddev'),
    keyword_avg: _ => keyword('avg'),
    keyword_sum: _ => keyword('sum'),
    keyword_count_distinct: _ => keyword('count_distinct'),
    keyword_lag: _ => keyword('lag'),
    keyword_lead: _ => keyword('lead'),
    keyword_first: _ => keyword('first'),
    keyword_last: _ => keyword('last'),
    keyword_rank: _ => keyword('rank'),
    keyword_row_number: _ => keyword('row_number'),
    keyword_round: _ => keyword('round'),
    keyword_all: _ => keyword('all'),
    keyword_map: _ => keyword('map'),
    keyword_side: _ => keyword('side'),
    keyword_inner: _ => keyword('inner'),
    keyword_left: _ => keyword('left'),
    keyword_right: _ => keyword('right'),
    keyword_full: _ => keyword('full'),
    keyword_in: _ => keyword('in'),
    keyword_rolling: _ => keyword('rolling'),
    keyword_rows: _ => keyword('rows'),
    keyword_expanding: _ => keyword('expanding'),
    keyword_null: _ => keyword('null'),
    keyword_loop: _ => keyword('loop'),
    keyword_internal: _ => keyword('internal'),
    keyword_module: _ => keyword('module'),
    keyword_let: _ => keyword('let'),
    keyword_prql: _ => keyword('prql'),
    keyword_version: _ => keyword('version'),
    keyword_target: _ => keyword('target'),

    prql: $ => seq(
      $.keyword_prql,
      choice(
        seq($.keyword_target, ':', field('target', $.target)),
        seq($.keyword_version, ':', field('version', alias($._double_quote_string, $.literal))),
      ),
    ),

    target: _ => choice(
      'sql.ansi',
      'sql.bigquery',
      'sql.clickhouse',
      'sql.generic',
      'sql.hive',
      'sql.mssql',
      'sql.mysql',
      'sql.postgres',
      'sql.sqlite',
      'sql.snowflake',
      'sql.duckdb',
    ),

    keyword_from_text: _ => keyword('from_text'),
    keyword_format: _ => keyword('format'),
    keyword_csv: _ => keyword('csv'),
    keyword_json: _ => keyword('json'),

    pipeline: $ => seq(choice($.from, $.from_text), optional($.transforms)),

    variable: $ => seq(
      $.keyword_let,
      field('name', $.identifier),
      '=',
      choice(
        seq('(', optional(seq($.pipeline, repeat(seq(',', $.pipeline)))), ')'),
        seq($.from_text, optional($.transforms)),
        $.module_call,
      ),
    ),

    function_definition: $ => seq(
      $.keyword_let,
      field('name', $.identifier),
      repeat1($.parameter),
      '->',
      field('logic', choice($.binary_expression, $.s_string)),
    ),

    parameter: $ => seq($.identifier, optional(seq(':', field('default', $.literal)))),

    _argument: $ => choice(
      field('value', $.identifier),
      field('value', $.literal),
      seq($.identifier, ':', field('value', $.literal)),
    ),

    // After an assignment's "=", a name followed by "." is a function name
    // (the "." begins a decimal argument), while a name followed by "-" is a
    // field.
    function_call: $ => prec(1, seq(
      field('name', $.identifier),
      repeat1(alias($._argument, $.parameter)),
    )),

    module_call: $ => seq(
      field('module', $.identifier),
      repeat1(seq('.', field('submodule', $.identifier))),
    ),

    from_text: $ => seq(
      $.keyword_from_text,
      optional(seq($.keyword_format, ':', choice($.keyword_csv, $.keyword_json))),
      alias($._triple_quote_literal, $.literal),
    ),

    loop: $ => seq($.keyword_loop, '(', $.transforms, ')'),

    transforms: $ => repeat1(choice(
      $.aggregate,
      $.append,
      $.derives,
      $.filter,
      $.group,
      $.joins,
      $.loop,
      $.select,
      $.sorts,
      $.takes,
    )),

    from: $ => seq($.keyword_from, $._table_selection),

    _table_selection: $ => seq(
      optional(seq(field('alias', $.identifier), '=')),
      field('table_reference', $._table_reference),
    ),

    _table_reference: $ => field('table_reference', $.identifier),

    derives: $ => seq($.keyword_derive, choice($._tuples, $.term)),

    _tuples: $ => seq('{', commaList($.term), '}'),

    append: $ => seq(
      choice($.keyword_append, $.keyword_intersect, $.keyword_remove),
      $._table_selection,
    ),

    filter: $ => seq($.keyword_filter, field('predicate', $._boolean_expression)),

    _boolean_expression: $ => choice(
      seq('(', field('predicate', $._expression), ')'),
      field('predicate', $._expression),
    ),

    case: $ => seq(
      $.keyword_case,
      '{',
      optional(seq(
        repeat1($.case_condition),
        repeat(seq(',', repeat1($.case_condition))),
      )),
      optional(','),
      '}',
    ),

    // Every condition ends with its own comma.
    case_condition: $ => seq(
      choice($.binary_expression, field('default', $.literal)),
      '=>',
      field('result', $.literal),
      ',',
    ),

    aggregate: $ => seq(
      $.keyword_aggregate,
      '{',
      commaList(choice(
        $.aggregate_operation,
        alias($._count_operation, $.aggregate_operation),
        $.assignment,
        $.binary_expression,
      )),
      '}',
    ),

    _agg_keywords: $ => choice(
      $.keyword_average,
      $.keyword_avg,
      $.keyword_count_distinct,
      $.keyword_max,
      $.keyword_min,
      $.keyword_stddev,
      $.keyword_sum,
    ),

    aggregate_operation: $ => seq($._agg_keywords, $._expression),

    // After count_distinct inside an aggregate the count form is taken.
    _count_operation: $ => prec(1, seq(
      choice($.keyword_count, $.keyword_count_distinct, $.keyword_rank),
      optional($._expression),
    )),

    sorts: $ => seq(
      $.keyword_sort,
      choice(
        seq('{', commaList($._sort_instruction), '}'),
        $._sort_instruction,
      ),
    ),

    _sort_instruction: $ => seq(optional($.direction), $.identifier),

    direction: _ => choice('-', '+'),

    takes: $ => seq($.keyword_take, choice($.integer, $.range)),

    window: $ => seq($.keyword_window, $.window_definitions, '(', $.derives, ')'),

    window_definitions: $ => repeat1($._window_definition),

    _window_definition: $ => seq(
      choice($.keyword_expanding, $.keyword_rolling, $.keyword_rows),
      ':',
      choice($.integer, $.range),
    ),

    group: $ => seq(
      $.keyword_group,
      choice(
        seq('{', optional(seq(repeat(seq($.term, ',')), $.term)), optional(','), '}'),
        $.term,
      ),
      '(',
      repeat1(choice($.aggregate, $.sorts, $.takes, $.window)),
      ')',
    ),

    joins: $ => seq(
      $.keyword_join,
      optional($._join_definition),
      field('table', alias($._table_selection, $.term)),
      optional($.conditions),
    ),

    _join_definition: $ => seq(
      $.keyword_side,
      ':',
      choice($.keyword_full, $.keyword_inner, $.keyword_left, $.keyword_right),
    ),

    conditions: $ => seq(
      '(',
      optional(choice(
        $._self_join,
        seq($.binary_expression, repeat(seq(',', $.binary_expression))),
      )),
      ')',
    ),

    _self_join: $ => seq('==', $.term),

    select: $ => seq(
      $.keyword_select,
      choice(
        seq(optional($.bang), '{', commaList($.term), '}'),
        $.term,
      ),
    ),

    term: $ => field('value', choice($._expression, $.assignment)),

    // Parentheses right after a filter or an assignment's "=" belong to them.
    _expression: $ => choice(
      prec(-1, seq('(', $.binary_expression, ')')),
      $.binary_expression,
      $.date,
      $.f_string,
      $.field,
      $.literal,
      $.s_string,
      $.time,
      $.timestamp,
    ),

    // An integer argument of a call is not continued by "." into a decimal.
    literal: $ => prec.left(choice(
      $.decimal_number,
      $.integer,
      $.keyword_false,
      $.keyword_null,
      $.keyword_true,
      $.literal_string,
    )),

    f_string: $ => choice($._double_f_string, $._triple_f_string),

    s_string: $ => choice($._double_s_string, $._triple_s_string),

    _double_quote_string: _ => seq('"', text(/[^"]*/), '"'),

    _single_quote_string: _ => seq('\'', text(/[^']*/), '\''),

    _inner_triple_quotes: _ => repeat1(text(/.|\n/)),

    _triple_quote_literal: $ => seq(tripleQuote('"""'), $._inner_triple_quotes, tripleQuote('"""')),

    _double_f_string: _ => seq('f"', text(/[^"]*/), '"'),

    _triple_f_string: $ => seq(tripleQuote('f"""'), $._inner_triple_quotes, tripleQuote('"""')),

    _double_s_string: _ => seq('s"', text(/[^"]*/), '"'),

    _triple_s_string: $ => seq(tripleQuote('s"""'), $._inner_triple_quotes, tripleQuote('"""')),

    literal_string: $ => choice($._double_quote_string, $._single_quote_string),

    _natural_number: _ => /[0-9]+/,

    _friendly_number: $ => repeat1(choice('_', $._natural_number)),

    // Where an integer may be followed by another number (the arguments of
    // a call), it ends as early as possible; elsewhere its parts run on.
    integer: $ => prec.left(seq(optional('-'), $._friendly_number)),

    decimal_number: $ => prec.right(choice(
      seq(optional(choice('-', $.integer)), '.', $._natural_number),
      seq($.integer, '.'),
    )),

    field: $ => prec(2, seq(
      optional(seq(field('table', $._alias_identifier), '.')),
      field('name', $.identifier),
    )),

    _alias_identifier: $ => choice(
      $.identifier,
      alias($._double_quote_string, $.identifier),
    ),

    identifier: $ => choice(
      $._identifier,
      seq('`', $._identifier_dot, '`'),
    ),

    _identifier: _ => /[A-Za-z_][A-Za-z0-9_]*/,

    _identifier_dot: _ => /[A-Za-z_.][A-Za-z0-9_.]*/,

    range: $ => choice(
      seq(field('from', $.integer), field('operator', '..'), field('till', $.integer)),
      seq(field('from', $.date), field('operator', '..'), field('till', $.date)),
    ),

    _agg_rhs_assignment: $ => choice(
      seq(field('operation', $._agg_keywords), field('operation', $._expression)),
      field('operation', $._expression),
    ),

    assignment: $ => seq(
      field('alias', $._expression),
      field('operator', '='),
      choice(
        seq(
          '(',
          choice(
            field('operation', $._agg_rhs_assignment),
            field('operator', $.function_call),
          ),
          ')',
        ),
        field('operation', $._agg_rhs_assignment),
        field('operator', $.case),
        field('operator', $.function_call),
      ),
    ),

    binary_expression: $ => choice(
      ...[
        ['+', PREC.add],
        ['-', PREC.subtract],
        ['*', PREC.multiply],
        ['/', PREC.divide],
        ['//', PREC.int_divide],
        ['~=', PREC.regex],
        ['==', PREC.compare],
        ['!=', PREC.compare],
        ['>', PREC.compare],
        ['>=', PREC.compare],
        ['<', PREC.compare],
        ['<=', PREC.compare],
        ['??', PREC.coalesce],
        ['&&', PREC.and],
        ['||', PREC.or],
      ].map(([operator, precedence]) => prec.left(precedence, seq(
        field('left', $._expression),
        field('operator', operator),
        field('right', $._expression),
      ))),
    ),

    _date: _ => seq(/[0-9]{4}/, '-', /[0-9]{1,2}/, '-', /[0-9]{1,2}/),

    date: $ => seq('@', $._date),

    _time: $ => seq(
      /[0-9]{2}/,
      optional(seq(':', /[0-9]{1,2}/, optional(seq(':', /[0-9]{1,2}/)))),
      optional(seq('.', $.integer)),
    ),

    time: $ => seq('@', $._time),

    // After the time, "+" or "-" begins a timezone.
    timestamp: $ => prec.right(seq('@', $._date, 'T', $._time, optional($.timezone))),

    timezone: $ => choice('Z', seq($.direction, /[0-9]{1,2}/)),

    comment: _ => seq('#', text(/[^\n]*/)),

    bang: _ => '!',

    pipe: _ => '|',
  },
});
