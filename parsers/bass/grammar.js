// Bass source text: symbols, keywords, paths, commands, literals and the
// three bracketed forms.

const PREC = {
  // Numbers win over symbols of the same length; symbols keep the same
  // precedence while they continue, so a longer symbol (+1a) still wins.
  number: 1,
  // A keyword after a symbol binds to it.
  symbind: 1,
  // String contents beat white space and comments.
  string: 1,
};

// Everything but white space (tab to carriage return, space, U+0085,
// U+00A0) and " ( ) , / : ; [ ] ^ { }.
const DELIMITERS = '\\t-\\r \\x85\\xA0"(),/:;\\[\\]^{}';
const SYMBOL_CHAR = `[^${DELIMITERS}]`;
const PATH_CHAR = '[*\\-.0-9A-Za-z_]';

module.exports = grammar({
  name: 'bass',

  word: $ => $.symbol,

  extras: $ => [/[\t-\r ,]/, $.comment],

  supertypes: $ => [$.form, $.literal],

  rules: {
    source: $ => repeat($.form),

    form: $ => choice(
      $.symbol,
      $.keyword,
      $.symbind,
      $.command,
      $.path,
      $.meta,
      $.list,
      $.scope,
      $.cons,
      $.literal,
    ),

    keyword: $ => seq(':', choice($.symbol, $.command, $.path)),

    command: _ => new RegExp(`\\.[^${DELIMITERS}.0-9]${SYMBOL_CHAR}*`),

    symbol: _ => token(seq(
      prec(PREC.number, new RegExp(`[^${DELIMITERS}\\x00.0-9]`)),
      repeat(prec(PREC.number, new RegExp(SYMBOL_CHAR))),
    )),

    path: _ => token(seq(
      repeat(prec(PREC.number, new RegExp(PATH_CHAR))),
      prec(PREC.number, '/'),
      repeat(prec(PREC.number, new RegExp(`${PATH_CHAR}|\\/`))),
    )),

    symbind: $ => prec(PREC.symbind, seq(choice($.symbol, $.symbind), $.keyword)),

    meta: $ => seq(field('marker', '^'), field('meta', $.form), $.form),

    list: $ => seq('(', repeat($.form), ')'),

    scope: $ => seq('{', repeat($.form), '}'),

    cons: $ => seq('[', repeat($.form), ']'),

    literal: $ => choice($.string, $.number, $.boolean, $.null, $.ignore),

    number: _ => token(prec(PREC.number, /[+-]?[0-9]+/)),

    string: $ => seq(
      '"',
      repeat(choice($.string_fragment, $._escape_sequence)),
      '"',
    ),

    string_fragment: _ => token.immediate(prec(PREC.string, /[^"\\\x00]+/)),

    _escape_sequence: $ => choice(
      token.immediate(prec(PREC.string, /\\[^\x00xu"'?\\abfnrtv]/)),
      $.escape_sequence,
    ),

    escape_sequence: _ => token.immediate(prec(PREC.string,
      /\\(["'?\\abfnrtv]|[0-7]{2,3}|x[0-9a-fA-F]{2}|u[0-9a-fA-F]{4}|u\{[0-9a-fA-F]+\})/,
    )),

    ignore: _ => '_',

    null: _ => 'null',

    boolean: _ => choice('false', 'true'),

    comment: _ => /(;|# |#!).*/,
  },
});
