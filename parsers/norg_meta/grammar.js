// Neorg metadata: lines of key-value pairs and delimiter lines. Values are
// strings, numbers, and arrays and objects whose elements stand one to a
// line. White space and line ends are explicit tokens.

const lineEnd = () => choice('\n', '\r', '\r\n');

// A line end, or a NUL character (which the lexer also gives, with zero
// width, at the end of the input where the input may not end yet).
const terminator = () => choice(lineEnd(), '\x00');

module.exports = grammar({
  name: 'norg_meta',

  extras: _ => [],

  supertypes: $ => [$.value],

  conflicts: $ => [[$.array], [$.object]],

  rules: {
    metadata: $ => seq(
      repeat(lineEnd()),
      repeat(seq(
        optional($._whitespace),
        choice($.pair, $.delimiter),
        repeat1(terminator()),
      )),
    ),

    _whitespace: _ => /[\t \u00A0\u1680\u2000-\u200A\u202F\u205F\u3000]+/,

    pair: $ => seq(
      $.key,
      ':',
      optional(seq($._whitespace, optional($.value))),
    ),

    key: _ => /[^\x00\t\n\r :]+/,

    value: $ => choice($.array, $.number, $.object, $.string),

    array: $ => seq(
      '[',
      optional(/[\t\n\r ]+/),
      optional(seq(
        $.value,
        repeat(seq(repeat1(lineEnd()), optional($._whitespace), optional($.value))),
      )),
      token(prec(1, ']')),
    ),

    number: _ => /[0-9]+/,

    object: $ => seq(
      '{',
      optional(/[ \t\n\r]+/),
      optional(seq(
        choice($.pair, $.delimiter),
        repeat(seq(repeat1(lineEnd()), optional($._whitespace), optional(choice($.pair, $.delimiter)))),
      )),
      token(prec(1, '}')),
    ),

    string: _ => /([^\x00\n\r\[{]|\r[^\x00\n])[^\x00\n]*/,

    delimiter: _ => seq(token(prec(1, /-+/)), optional(/[^\x00\n]+/)),
  },
});
