// Rules shared by the comma-, tab- and pipe-separated value grammars. The
// separator is the only parameter: `separator` is the token text and
// `separatorClass` the same character written for use inside a bracket class.

module.exports = function defineGrammar(name, separator, separatorClass) {
  return grammar({
    name,

    // White space between tokens, the separator left out: a tab in TSV
    // separates two fields wherever it stands and is never skipped.
    extras: _ => [separator === '\t' ? /[\n\v\f\r ]/ : /\s/],

    rules: {
      document: $ => seq(
        repeat(seq($.row, /[\n\r]+/)),
        optional($.row),
      ),

      // A field may be empty: before, between and after separators. An
      // empty field has no node (no token may match the empty string); the
      // separators around it stand in the tree.
      row: $ => seq(
        choice($.field, seq(separator, optional($.field))),
        repeat(seq(separator, optional($.field))),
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

      // Any other field. It loses every tie against the tokens above by
      // coming last. It starts with no white space, which the lexer skips
      // before every token, so a field of blanks alone is an empty field.
      text: _ => token(choice(
        new RegExp(`[^${separatorClass}\\s][^${separatorClass}\\n\\r]*`),
        /"([^"]|"")*"/,
      )),
    },
  });
};
