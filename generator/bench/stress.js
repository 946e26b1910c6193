// Grammars that stress one part of the generator each, for timing:
//
//   module.exports = require('./stress.js')(kind, size)
//
//   repeat    a token /a{size}/: a lex table of one long chain
//   string    a token of `size` characters `a`: the same through a string
//   keywords  `size` distinct words, no word token: one large trie
//   words     the same with an identifier word token: a large keyword table
//   rules     `size` rules of one token each: as many tokens and rules
//
// Each is a repetition of its tokens, with white space between them.

'use strict';

function word(i) {
  let w = '';
  let n = i;
  do {
    w += String.fromCharCode(97 + n % 26);
    n = Math.floor(n / 26);
  } while (n);
  return 'k' + w;
}

module.exports = function stress(kind, size) {
  const words = () => Array.from({ length: size }, (_, i) => word(i));
  const rules = {};
  const options = { name: `stress_${kind}_${size}`, extras: $ => [/\s/] };
  switch (kind) {
    case 'repeat':
      rules.source = _ => new RegExp(`a{${size}}`);
      break;
    case 'string':
      rules.source = _ => 'a'.repeat(size);
      break;
    case 'keywords':
      rules.source = _ => repeat(choice(...words()));
      break;
    case 'words':
      rules.source = $ => repeat(choice($.identifier, ...words()));
      rules.identifier = _ => /[a-z]+/;
      options.word = $ => $.identifier;
      break;
    case 'rules':
      rules.source = $ => repeat(choice(...Array.from({ length: size }, (_, i) => $[`r${i}`])));
      for (let i = 0; i < size; i++) rules[`r${i}`] = _ => `w${i}`;
      break;
    default:
      throw new Error(`unknown stress grammar ${kind}`);
  }
  return grammar({ ...options, rules });
};
