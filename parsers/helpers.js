// Small rule helpers that many grammars share. A grammar takes what it needs:
//   const { commaSep, commaSep1 } = require('../helpers.js');

// One or more `rule`s separated by commas.
const commaSep1 = (rule) => seq(rule, repeat(seq(',', rule)));

// Zero or more `rule`s separated by commas.
const commaSep = (rule) => optional(commaSep1(rule));

// A rule that matches nothing: the tokens and rules in it still take their
// symbol numbers here, where they first appear, but no input reaches them
// through it (a token that no other rule uses is then met only by error
// recovery). The empty choice is what makes it unmatchable.
const unreachable = (...rules) => seq(choice(), ...rules);

module.exports = { commaSep, commaSep1, unreachable };
