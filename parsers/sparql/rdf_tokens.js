// Token patterns that the SPARQL and Turtle grammars share: the character
// classes of prefixed and local names and blank-node labels, numbers,
// language tags, string escapes and string contents.

const PN_CHARS_BASE = 'A-Za-z\\u{C0}-\\u{D6}\\u{D8}-\\u{F6}\\u{F8}-\\u{2FF}' +
  '\\u{370}-\\u{37D}\\u{37F}-\\u{1FFF}\\u{200C}-\\u{200D}\\u{2070}-\\u{218F}' +
  '\\u{2C00}-\\u{2FEF}\\u{3001}-\\u{D7FF}\\u{F900}-\\u{FDCF}\\u{FDF0}-\\u{FFFD}' +
  '\\u{10000}-\\u{EFFFF}';
const PN_CHARS_U = `${PN_CHARS_BASE}_`;
const PN_CHARS = `${PN_CHARS_U}\\-0-9\\u{B7}\\u{300}-\\u{36F}\\u{203F}-\\u{2040}`;
const PLX = "%[0-9A-Fa-f]{2}|\\\\[_~.\\-!$&'()*+,;=/?#@%]";

const pattern = source => new RegExp(source, 'u');

// A word written in upper case, matched in any mixture of cases.
function caseless(word) {
  return pattern([...word].map(c => {
    const lower = c.toLowerCase();
    const upper = c.toUpperCase();
    return lower === upper ? c.replace(/[.*+?^${}()|[\]\\\-]/g, '\\$&') : `[${upper}${lower}]`;
  }).join(''));
}

module.exports = {
  PN_CHARS_BASE,
  PN_CHARS_U,
  PN_CHARS,
  PLX,
  pattern,
  caseless,

  COMMENT: /#[^\n]*/,

  // A full stop may stand inside a name, never at its end.
  PN_PREFIX: pattern(`[${PN_CHARS_BASE}]([${PN_CHARS}.]*[${PN_CHARS}])?`),
  PN_LOCAL: pattern(
    `([${PN_CHARS_U}:0-9]|${PLX})(([${PN_CHARS}.:]|${PLX})*([${PN_CHARS}:]|${PLX}))?`),
  BLANK_NODE_LABEL: pattern(`[${PN_CHARS_U}0-9]([${PN_CHARS}.]*[${PN_CHARS}])?`),

  INTEGER: /[+-]?[0-9]+/,
  DECIMAL: /[+-]?[0-9]*\.[0-9]+/,
  DOUBLE: /[+-]?([0-9]+\.[0-9]*[eE][+-]?[0-9]+|\.[0-9]+[eE][+-]?[0-9]+|[0-9]+[eE][+-]?[0-9]+)/,

  LANG_TAG: /@[a-zA-Z]+(-[a-zA-Z0-9]+)*/,
  ECHAR: /\\[tbnrf\x{22}'\\]/,
  ANON: /\[[\t\n\r ]*\]/,

  // One character of string content each. They outrank the comment, so a
  // `#` between quotes is text; short strings leave out line breaks, which
  // the lexer skips as white space.
  SHORT_CONTENT_APOSTROPHE: /[^'\\\n\r]/,
  SHORT_CONTENT_QUOTE: /[^\x{22}\\\n\r]/,
  LONG_CONTENT_APOSTROPHE: /[^'\\]/,
  LONG_CONTENT_QUOTE: /[^\x{22}\\]/,
};
