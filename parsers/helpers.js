// Small rule helpers that many grammars share. A grammar takes what it needs:
//   const { commaSep, commaSep1 } = require('../helpers.js');

// One or more `rule`s separated by commas.
const commaSep1 = (rule) => seq(rule, repeat(seq(',', rule)));

// Zero or more `rule`s separated by commas.
const commaSep = (rule) => optional(commaSep1(rule));

module.exports = { commaSep, commaSep1 };
