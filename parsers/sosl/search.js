// The search rules of SOSL, shared by the SOSL and Apex grammars. The
// clauses a search borrows from queries (field lists, object-level USING,
// WHERE, ORDER BY, LIMIT, OFFSET, UPDATE, comparisons and the data-category
// filter) are the query rules of ../soql/query.js.
//
// Each grammar supplies `term`, `term_separator_start` and
// `term_separator_end` through `termRules` (they are placed after the
// field-group words), the tokens the query rules need, and how a keyword is
// matched through `keyword(name)`.

const { commaSep1 } = require('../helpers.js');

function searchRules(options) {
  const kw = options.keyword;

  return {
    sosl_query_body: $ => seq(
      $.find_clause,
      optional($.in_clause),
      repeat($.returning_clause),
      repeat($.with_clause),
      optional($.sosl_using_clause),
      optional($.limit_clause),
      optional($.offset_clause),
      optional($.update_clause),
    ),

    find_clause: $ => seq(
      kw('FIND'),
      choice(
        seq($.term_separator_start, $.term, $.term_separator_end),
        $.bound_apex_expression,
      ),
    ),

    in_clause: $ => seq(kw('IN'), $.in_type, kw('FIELDS')),

    in_type: _ => choice(
      kw('ALL'),
      kw('EMAIL'),
      kw('NAME'),
      kw('PHONE'),
      kw('SIDEBAR'),
    ),

    ...options.termRules,

    returning_clause: $ => seq(kw('RETURNING'), commaSep1($.sobject_return)),

    sobject_return: $ => seq(
      $.identifier,
      optional(seq(
        '(',
        $.selected_fields,
        optional($.using_clause),
        optional($.where_clause),
        optional($.order_by_clause),
        optional($.limit_clause),
        optional($.offset_clause),
        ')',
      )),
    ),

    selected_fields: $ => commaSep1($._selectable_expression),

    using_phrase_search: _ => kw('PHRASE_SEARCH'),

    using_advanced_search: _ => kw('ADVANCED_SEARCH'),

    sosl_using_clause: $ => seq(
      kw('USING'),
      choice($.using_phrase_search, $.using_advanced_search),
    ),

    with_division_expression: $ => seq(
      kw('DIVISION'),
      '=',
      choice($.string_literal, $.bound_apex_expression),
    ),

    with_highlight: _ => kw('HIGHLIGHT'),

    with_metadata_expression: $ => seq(kw('METADATA'), '=', $.string_literal),

    with_network_expression: $ => seq(kw('NETWORK'), $._comparison),

    with_pricebook_expression: $ => seq(kw('PricebookId'), '=', $.string_literal),

    with_snippet_expression: $ => seq(
      kw('SNIPPET'),
      optional(seq('(', kw('target_length'), '=', $.int, ')')),
    ),

    with_spell_correction_expression: $ => seq(
      kw('SPELL_CORRECTION'),
      '=',
      $.boolean,
    ),

    with_type: $ => choice(
      $.with_data_cat_expression,
      $.with_division_expression,
      $.with_highlight,
      $.with_metadata_expression,
      $.with_network_expression,
      $.with_pricebook_expression,
      $.with_snippet_expression,
      $.with_spell_correction_expression,
    ),

    with_clause: $ => seq(kw('WITH'), $.with_type),
  };
}

module.exports = {searchRules};
