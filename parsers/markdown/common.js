// Pieces that the block grammar (markdown) and the inline grammar
// (markdown_inline) share: the character-reference tokens, which both lexers
// must accept for exactly the same strings, and the ASCII punctuation set.

// The HTML named character references that end in ";" (the table published
// with the HTML standard).
const ENTITY_NAMES = require('./html_entities.json');

// The 32 ASCII punctuation characters in code-point order.
const PUNCTUATION = '!"#$%&\'()*+,-./:;<=>?@[\\]^_`{|}~'.split('');

// The same characters as a regular-expression class body.
const PUNCTUATION_CLASS = '\\x21-\\x2F\\x3A-\\x40\\x5B-\\x60\\x7B-\\x7E';

function entityReference() {
  return token(seq('&', choice(...ENTITY_NAMES)));
}

function numericCharacterReference() {
  return /&#([0-9]{1,7}|[xX][0-9a-fA-F]{1,6});/;
}

function backslashEscape() {
  return new RegExp(`\\\\[${PUNCTUATION_CLASS}]`);
}

// The punctuation tokens except `excluded`, in code-point order.
function punctuationWithout(excluded) {
  return PUNCTUATION.filter((c) => !excluded.includes(c));
}

module.exports = {
  ENTITY_NAMES,
  PUNCTUATION,
  PUNCTUATION_CLASS,
  entityReference,
  numericCharacterReference,
  backslashEscape,
  punctuationWithout,
};
