// SOSL: one search, optionally preceded by one header comment, with
// formatting comments wherever white space may stand. Queries stand only as
// subqueries of the returned objects' field lists and of set comparisons.
//
// As in SOQL there is no word token: every keyword is a pattern of the main
// lexer that matches its word in any letter case, numbered before the
// identifier so that it wins at equal length.

const {
  queryRules,
  caselessKeyword: keyword,
  caselessPattern,
  parameterizedDatePattern,
} = require('../soql/query');
const {commentRules, tokenRules} = require('../soql/tokens');
const {searchRules} = require('./search');

const query = queryRules({
  keyword,
  // The search has WITH clauses of its own; the query forms are named apart
  // and shown under the same names.
  withClause: 'soql_with_clause',
  withType: 'soql_with_type',
  distance: new RegExp(caselessPattern('DISTANCE')),
  geolocation: new RegExp(caselessPattern('GEOLOCATION')),
  parameterizedDate: parameterizedDatePattern(),
  // Bound Apex expressions exist only in Apex; here the bound forms take a
  // text that search text never holds.
  boundApexExpression: _ => '**DONOTMATCHEVER**',
});

const search = searchRules({
  keyword,
  termRules: {
    term_separator_start: _ => '{',
    term_separator_end: _ => '}',
    // Everything up to the first closing brace that no backslash escapes,
    // white space included.
    term: _ => token.immediate(/(\\\}|[^}])+/),
  },
});

// Rule order decides the symbol numbering: the search rules first, with the
// two query rules that the field lists and comparisons use directly placed
// beside their first users, then the query rules.
const searchFirst = {};
for (const [name, rule] of Object.entries(search)) {
  searchFirst[name] = rule;
  if (name === 'selected_fields') searchFirst._selectable_expression = query._selectable_expression;
  if (name === 'sosl_using_clause') searchFirst.subquery = query.subquery;
}

module.exports = grammar({
  name: 'sosl',

  extras: $ => [
    /\s/,
    $.formatting_comment,
  ],

  rules: {
    source_file: $ => seq(
      optional($.header_comment),
      $._query_expression,
    ),

    ...commentRules,

    _query_expression: $ => $.sosl_query_body,

    ...searchFirst,

    ...query,

    ...tokenRules,
  },
});
