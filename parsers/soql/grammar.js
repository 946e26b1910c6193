// SOQL: one query, optionally preceded by header comments, with formatting
// comments wherever white space may stand.
//
// There is no word token: every keyword is a pattern of the main lexer that
// matches its word in any letter case, and a keyword wins over an identifier
// of the same length because it is numbered first.

const {
  queryRules,
  caselessKeyword: keyword,
  caselessPattern,
  parameterizedDatePattern,
} = require('./query');
const {commentRules, tokenRules} = require('./tokens');

module.exports = grammar({
  name: 'soql',

  extras: $ => [
    /\s/,
    $.formatting_comment,
  ],

  rules: {
    source_file: $ => seq(
      repeat($.header_comment),
      $._soql_query_expression,
    ),

    ...commentRules,

    _soql_query_expression: $ => $.soql_query_body,

    ...queryRules({
      keyword,
      distance: new RegExp(caselessPattern('DISTANCE')),
      geolocation: new RegExp(caselessPattern('GEOLOCATION')),
      parameterizedDate: parameterizedDatePattern(),
      // Bound Apex expressions exist only in Apex; here the bound forms of
      // the query rules take a text that query text never holds.
      boundApexExpression: _ => '**DONOTMATCHEVER**',
    }),

    ...tokenRules,
  },
});
