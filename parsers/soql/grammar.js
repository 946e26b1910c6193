// SOQL: one query, optionally preceded by header comments, with formatting
// comments wherever white space may stand.
//
// There is no word token: every keyword is a pattern of the main lexer that
// matches its word in any letter case, and a keyword wins over an identifier
// of the same length because it is numbered first.

const {
  queryRules,
  keywordPattern,
  caselessPattern,
  parameterizedDatePattern,
} = require('./query');

const keyword = name => alias(new RegExp(keywordPattern(name)), name);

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

    header_comment: _ => seq('//', token.immediate(/.*/)),

    formatting_comment: _ => seq('///', token.immediate(/.*/)),

    _soql_query_expression: $ => $.soql_query_body,

    ...queryRules({
      keyword,
      distance: new RegExp(caselessPattern('DISTANCE')),
      geolocation: new RegExp(caselessPattern('GEOLOCATION')),
      parameterizedDate: parameterizedDatePattern(),
    }),

    // Bound Apex expressions exist only in Apex; here the bound forms of the
    // query rules take a text that query text never holds.
    bound_apex_expression: _ => '**DONOTMATCHEVER**',

    string_literal: _ => /'([^'\\]|\\[btnfruBTNFRU"'\\_%])*'/,

    int: _ => /[0-9]+/,

    decimal: _ => /-?[0-9]+(\.[0-9]+)?/,

    date: _ => /[1-4][0-9]{3}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])/,

    date_time: _ => /[1-4][0-9]{3}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])T([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9](\.[0-9]{1,3})?(Z|[+-][01][0-9]:[0-5][0-9])/,

    currency_literal: _ => /[A-Za-z0-9_]{3}[0-9]+(\.[0-9]+)?/,

    identifier: _ => /[A-Za-z][A-Za-z0-9_]*/,
  },
});
