// Rules shared by the comma-, tab- and pipe-separated value grammars. The
// separator is the only parameter: `separator` is the token text and
// `separatorClass` the same character written for use inside a bracket class.

module.exports = function defineGrammar(name, separator, separatorClass) {
  return grammar({
    name,

    // White space between tokens. In TSV the tab is the separator and never
    // white space: were it skippable, error recovery would lex in the
    // field-start context, where an empty `text` matches without consuming
    // anything, and the parser would wrap that empty token again and again
    // at a character no token takes (a NUL byte), without end. With the tab
    // left out, recovery skips white space and lexes only tokens that
    // consume text, as in CSV and PSV.
    extras: _ => [separator === '\t' ? /[\n\v\f\r ]/ : /\s/],

    rules: {
      document: $ => seq(
        repeat(seq($.row, /[\n\r]+/)),
        optional($.row),
      ),

      row: $ => seq(
        $.field,
        repeat(seq(separator, $.field)),
      ),

      field: $ => choice(
        $.number,
        $.float,
        $.boolean,
        $.text,
      ),

      number: _ => choice(
        /[0-9]+/,
        /0[xX][0-9A-Fa-f]+/,
      ),

      float: _ => choice(
        /[0-9]*\.[0-9]+/,
        /[0-9]+\./,
      ),

      boolean: _ => choice('true', 'false'),

      // Any other field. It may be empty, and it loses every tie against
      // the tokens above by coming last.
      text: _ => token(choice(
        new RegExp(`[^${separatorClass}\\n\\r]*`),
        /"([^"]|"")*"/,
      )),
    },
  });
};
