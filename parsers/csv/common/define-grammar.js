// Rules shared by the comma-, tab- and pipe-separated value grammars. The
// separator is the only parameter: `separator` is the token text and
// `separatorClass` the same character written for use inside a bracket class.

module.exports = function defineGrammar(name, separator, separatorClass) {
  return grammar({
    name,

    // White space between tokens.
    extras: _ => [/\s/],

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
