// The query rules of SOQL, shared by the SOQL, SOSL and Apex grammars.
//
// Each grammar supplies its own tokens (`identifier`, `int`, `decimal`,
// `string_literal`, `currency_literal`, `date`, `date_time`,
// `bound_apex_expression`) and says how a keyword is matched through
// `keyword(name)`; the rules below are the same in all three.

const { commaSep1 } = require('../helpers.js');

// Keywords written with an underscore that stand for two words separated by
// white space.
const TWO_WORD_KEYWORDS = new Set([
  'GROUP_BY', 'ORDER_BY', 'NULLS_FIRST', 'NULLS_LAST', 'NOT_IN',
  'DATA_CATEGORY', 'PHRASE_SEARCH', 'ADVANCED_SEARCH', 'ALL_ROWS',
]);

// The pattern text of a word matched in any letter case, one letter at a
// time; digits and underscores stand for themselves.
function caselessPattern(word) {
  return [...word].map(c => {
    const lower = c.toLowerCase();
    const upper = c.toUpperCase();
    return lower === upper ? c : `[${upper}${lower}]`;
  }).join('');
}

// The pattern text of a keyword: a two-word keyword is its two words with
// one or more white-space characters between them.
function keywordPattern(name) {
  if (TWO_WORD_KEYWORDS.has(name)) {
    return name.split('_').map(caselessPattern).join('\\s+');
  }
  return caselessPattern(name);
}

// A keyword of the main lexer, shown under its name.
const caselessKeyword = name => alias(new RegExp(keywordPattern(name)), name);

const DATE_LITERALS = [
  'YESTERDAY', 'TODAY', 'TOMORROW',
  'LAST_WEEK', 'THIS_WEEK', 'NEXT_WEEK',
  'LAST_MONTH', 'THIS_MONTH', 'NEXT_MONTH',
  'LAST_90_DAYS', 'NEXT_90_DAYS',
  'THIS_QUARTER', 'LAST_QUARTER', 'NEXT_QUARTER',
  'THIS_YEAR', 'LAST_YEAR', 'NEXT_YEAR',
  'THIS_FISCAL_QUARTER', 'LAST_FISCAL_QUARTER', 'NEXT_FISCAL_QUARTER',
  'THIS_FISCAL_YEAR', 'LAST_FISCAL_YEAR', 'NEXT_FISCAL_YEAR',
];

// The date literals that take a number: N_..._AGO, LAST_N_... and NEXT_N_...
const DATE_UNITS = ['DAYS', 'WEEKS', 'MONTHS', 'QUARTERS', 'YEARS', 'FISCAL_QUARTERS', 'FISCAL_YEARS'];
const PARAMETERIZED_DATE_LITERALS = [
  ...DATE_UNITS.map(unit => `N_${unit}_AGO`),
  ...DATE_UNITS.map(unit => `LAST_N_${unit}`),
  ...DATE_UNITS.map(unit => `NEXT_N_${unit}`),
];
const parameterizedDatePattern = () =>
  new RegExp(PARAMETERIZED_DATE_LITERALS.map(caselessPattern).join('|'));

// The query rules. Options:
//   keyword(name)    the rule of a query keyword, shown under `name`
//   withClause, withType
//                    rule names of the query forms of the WITH clause (a
//                    grammar that has a search form of its own names them
//                    apart and shows them under the plain names)
//   allRowsClause    whether the query ends with an optional ALL ROWS clause
//   distance, geolocation, parameterizedDate
//                    the tokens of the words DISTANCE and GEOLOCATION and of
//                    the date literals that take a number
//   boundApexExpression
//                    the grammar's rule for a bound Apex expression
function queryRules(options) {
  const kw = options.keyword;
  const withClause = options.withClause || 'with_clause';
  const withType = options.withType || 'with_type';
  const shown = (name, plain) => $ => name === plain ? $[name] : alias($[name], $[plain]);
  const withClauseRef = shown(withClause, 'with_clause');
  const withTypeRef = shown(withType, 'with_type');

  return {
    soql_query_body: $ => seq(
      field('select_clause', $.select_clause),
      field('from_clause', $.from_clause),
      optional(field('using_clause', $.using_clause)),
      optional(field('where_clause', $.where_clause)),
      optional(field('with_clause', withClauseRef($))),
      optional(field('group_by_clause', $.group_by_clause)),
      optional(field('order_by_clause', $.order_by_clause)),
      optional(field('limit_clause', $.limit_clause)),
      optional(field('offset_clause', $.offset_clause)),
      optional(field('for_clause', $.for_clause)),
      optional(field('update_clause', $.update_clause)),
      ...(options.allRowsClause ?
        [optional(field('all_rows_clause', $.all_rows_clause))] : []),
    ),

    subquery: $ => seq('(', $.soql_query_body, ')'),

    count_expression: $ => seq($._function_name, '(', ')'),

    select_clause: $ => seq(
      kw('SELECT'),
      choice(
        commaSep1($._selectable_expression),
        $.count_expression,
      ),
    ),

    _selectable_expression: $ => choice(
      $._value_expression,
      $.alias_expression,
      $.fields_expression,
      $.subquery,
      $.type_of_clause,
    ),

    using_clause: $ => seq(
      kw('USING'),
      choice(
        $.using_scope_clause,
        $.using_lookup_clause,
        $.using_listview_clause,
      ),
    ),

    using_scope_clause: $ => seq(kw('SCOPE'), $.using_scope_type),

    using_scope_type: _ => choice(
      kw('delegated'),
      kw('everything'),
      kw('mine'),
      kw('mine_and_my_groups'),
      kw('my_territory'),
      kw('my_team_territory'),
      kw('team'),
    ),

    using_lookup_clause: $ => seq(
      kw('LOOKUP'),
      field('lookup_field', $.dotted_identifier),
      optional($.using_lookup_bind_clause),
    ),

    using_listview_clause: $ => seq(kw('ListView'), '=', $.identifier),

    using_lookup_bind_clause: $ => seq(
      kw('BIND'),
      commaSep1($.using_lookup_bind_expression),
    ),

    using_lookup_bind_expression: $ => seq(
      field('field', $.identifier),
      '=',
      field('bound_value', $._soql_literal),
    ),

    type_of_clause: $ => seq(
      kw('TYPEOF'),
      choice($.dotted_identifier, $.identifier),
      repeat($.when_expression),
      optional($.else_expression),
      kw('END'),
    ),

    when_expression: $ => seq(kw('WHEN'), $.identifier, kw('THEN'), $.field_list),

    else_expression: $ => seq(kw('ELSE'), $.field_list),

    group_by_clause: $ => seq(
      kw('GROUP_BY'),
      $._group_by_expression,
      optional($.having_clause),
    ),

    _group_by_expression: $ => commaSep1(choice($.field_identifier, $.function_expression)),

    for_clause: $ => seq(kw('FOR'), commaSep1($.for_type)),

    for_type: _ => choice(kw('UPDATE'), kw('REFERENCE'), kw('VIEW')),

    having_clause: $ => seq(kw('HAVING'), $._boolean_expression),

    from_clause: $ => seq(
      kw('FROM'),
      commaSep1(choice($.storage_identifier, $.storage_alias)),
    ),

    storage_identifier: $ => choice($.identifier, $.dotted_identifier),

    storage_alias: $ => seq($.storage_identifier, optional(kw('AS')), $.identifier),

    fields_expression: $ => seq(kw('FIELDS'), '(', $.fields_type, ')'),

    fields_type: _ => choice(kw('ALL'), kw('CUSTOM'), kw('STANDARD')),

    where_clause: $ => seq(kw('WHERE'), $._boolean_expression),

    _boolean_expression: $ => choice(
      $._condition_expression,
      $.and_expression,
      $.or_expression,
      $.not_expression,
    ),

    and_expression: $ => seq(
      $._condition_expression,
      repeat1(seq(kw('AND'), $._condition_expression)),
    ),

    or_expression: $ => seq(
      $._condition_expression,
      repeat1(seq(kw('OR'), $._condition_expression)),
    ),

    not_expression: $ => seq(kw('NOT'), $._condition_expression),

    _condition_expression: $ => choice(
      seq('(', $._boolean_expression, ')'),
      $.comparison_expression,
    ),

    comparison_expression: $ => seq($._value_expression, $._comparison),

    _comparison: $ => choice($._value_comparison, $._set_comparison),

    _value_comparison: $ => seq(
      $.value_comparison_operator,
      choice($._soql_literal, $.bound_apex_expression),
    ),

    _set_comparison: $ => seq(
      $.set_comparison_operator,
      choice($.comparable_list, $.subquery, $.bound_apex_expression),
    ),

    comparable_list: $ => seq(
      '(',
      commaSep1(choice($._soql_literal, $.bound_apex_expression)),
      ')',
    ),

    [withClause]: $ => seq(kw('WITH'), withTypeRef($)),

    [withType]: $ => choice(
      kw('Security_Enforced'),
      kw('User_Mode'),
      kw('System_Mode'),
      $.with_user_id_type,
      $.with_record_visibility_expression,
      $.with_data_cat_expression,
    ),

    with_user_id_type: $ => seq(kw('UserId'), '=', $.string_literal),

    with_record_visibility_expression: $ => seq(
      kw('RecordVisibilityContext'),
      '(',
      commaSep1($.with_record_visibility_param),
      ')',
    ),

    with_record_visibility_param: $ => choice(
      seq(kw('maxDescriptorPerRecord'), '=', $.int),
      seq(kw('supportsDomains'), '=', $.boolean),
      seq(kw('supportsDelegates'), '=', $.boolean),
    ),

    with_data_cat_expression: $ => seq(
      kw('DATA_CATEGORY'),
      $.with_data_cat_filter,
      repeat(seq(kw('AND'), $.with_data_cat_filter)),
    ),

    with_data_cat_filter: $ => seq(
      $.identifier,
      $.with_data_cat_filter_type,
      choice(
        $.identifier,
        seq('(', commaSep1($.identifier), ')'),
      ),
    ),

    with_data_cat_filter_type: _ => choice(
      kw('AT'),
      kw('ABOVE'),
      kw('BELOW'),
      kw('ABOVE_OR_BELOW'),
    ),

    limit_clause: $ => seq(kw('LIMIT'), choice($.int, $.bound_apex_expression)),

    offset_clause: $ => seq(kw('OFFSET'), choice($.int, $.bound_apex_expression)),

    update_clause: $ => seq(kw('UPDATE'), commaSep1($.update_type)),

    update_type: _ => choice(kw('TRACKING'), kw('VIEWSTAT')),

    alias_expression: $ => seq($._value_expression, $.identifier),

    order_by_clause: $ => seq(kw('ORDER_BY'), commaSep1($.order_expression)),

    order_expression: $ => seq(
      $._value_expression,
      optional($.order_direction),
      optional($.order_null_direction),
    ),

    order_direction: _ => choice(kw('ASC'), kw('DESC')),

    order_null_direction: _ => choice(kw('NULLS_FIRST'), kw('NULLS_LAST')),

    geo_location_type: $ => choice(
      $.field_identifier,
      $.bound_apex_expression,
      seq(
        field('function_name', alias(options.geolocation, $.identifier)),
        '(',
        choice($.decimal, $.bound_apex_expression),
        ',',
        choice($.decimal, $.bound_apex_expression),
        ')',
      ),
    ),

    _value_expression: $ => choice($.field_identifier, $.function_expression),

    function_expression: $ => choice(
      seq(
        field('function_name', alias(options.distance, $.identifier)),
        '(',
        choice($.field_identifier, $.bound_apex_expression),
        ',',
        $.geo_location_type,
        ',',
        $.string_literal,
        ')',
      ),
      seq(
        $._function_name,
        '(',
        commaSep1($._value_expression),
        ')',
      ),
    ),

    dotted_identifier: $ => seq($.identifier, repeat1(seq('.', $.identifier))),

    field_identifier: $ => choice($.identifier, $.dotted_identifier),

    field_list: $ => commaSep1(choice($.dotted_identifier, $.identifier)),

    boolean: _ => choice(kw('TRUE'), kw('FALSE')),

    value_comparison_operator: _ => choice(
      '=',
      '!=',
      '<>',
      '<',
      '<=',
      '>',
      '>=',
      kw('LIKE'),
    ),

    set_comparison_operator: _ => choice(
      kw('IN'),
      kw('NOT_IN'),
      kw('INCLUDES'),
      kw('EXCLUDES'),
    ),

    date_literal: _ => choice(...DATE_LITERALS.map(kw)),

    date_literal_with_param: $ => seq(
      alias(options.parameterizedDate, $.date_literal),
      ':',
      $.int,
    ),

    // Each grammar's own bound Apex expression stands here.
    ...(options.boundApexExpression ?
      {bound_apex_expression: options.boundApexExpression} : {}),

    _function_name: $ => field('function_name', $.identifier),

    null_literal: _ => kw('NULL'),

    _soql_literal: $ => choice(
      $.boolean,
      $.null_literal,
      $.string_literal,
      $.int,
      $.decimal,
      $.currency_literal,
      $.date,
      $.date_time,
      $.date_literal,
      $.date_literal_with_param,
    ),
  };
}

module.exports = {
  queryRules,
  keywordPattern,
  caselessPattern,
  caselessKeyword,
  parameterizedDatePattern,
};
