// The comments and literal tokens of the SOQL and SOSL grammars (Apex
// defines its own literal tokens).

module.exports = {
  // "//" and "///" take the rest of the line, white space after them
  // included.
  commentRules: {
    header_comment: _ => seq('//', token.immediate(/.*/)),

    formatting_comment: _ => seq('///', token.immediate(/.*/)),
  },

  tokenRules: {
    string_literal: _ => /'([^'\\]|\\[btnfruBTNFRU"'\\_%])*'/,

    int: _ => /[0-9]+/,

    decimal: _ => /-?[0-9]+(\.[0-9]+)?/,

    date: _ => /[1-4][0-9]{3}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])/,

    date_time: _ => /[1-4][0-9]{3}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])T([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9](\.[0-9]{1,3})?(Z|[+-][01][0-9]:[0-5][0-9])/,

    currency_literal: _ => /[A-Za-z0-9_]{3}[0-9]+(\.[0-9]+)?/,

    identifier: _ => /[A-Za-z][A-Za-z0-9_]*/,
  },
};
