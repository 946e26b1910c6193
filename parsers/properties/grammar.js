// Java properties files. Nothing is skipped between tokens: spaces and line
// ends are tokens of their own, and the lexer's context decides whether a
// character is a separator, a key character or part of a value.

// One piece of a value: a character, a line continuation, an escape or a
// substitution.
const valuePiece = $ => choice(
  $._char,
  $._linebreak,
  $.escape,
  $.substitution,
);

module.exports = grammar({
  name: 'properties',

  extras: _ => [],

  externals: $ => [
    // Zero-width end of input, produced once, so that a last line without a
    // line break still ends.
    $._eof,
  ],

  rules: {
    file: $ => repeat(seq(
      repeat($._space),
      optional(choice($.comment, $.property)),
      choice($._eol, $._eof),
    )),

    property: $ => seq(
      $.key,
      repeat($._space),
      optional(seq(
        choice('=', ':'),
        repeat($._space),
      )),
      optional($.value),
    ),

    // A key takes every character it can: a value only starts after the
    // separator, or where the next token cannot continue the key.
    key: $ => prec.right(repeat1(choice(
      '.',
      $._char,
      $._index,
      $.escape,
    ))),

    _index: $ => seq(
      '[',
      optional(alias(repeat1($._char), $.index)),
      ']',
    ),

    // One piece, then any number more (as repeat1 the tables come out one
    // state smaller).
    value: $ => seq(valuePiece($), repeat(valuePiece($))),

    substitution: $ => seq(
      '${',
      repeat1(choice($.key, $.substitution)),
      optional(choice($._default, $._secret)),
      '}',
    ),

    _default: $ => seq(
      ':',
      field('default', optional($._content)),
    ),

    _secret: $ => seq(
      '::',
      alias($._content, $.secret),
    ),

    _content: $ => repeat1(choice(
      $._char,
      $.escape,
      $.substitution,
    )),

    // A backslash right before the line end continues the value.
    _linebreak: $ => seq('\\', $._eol),

    escape: _ => choice(
      /\\[^\n\r]/,
      /\\u[0-9A-Fa-f]{4}/,
    ),

    comment: _ => /[#!][^\n]*/,

    _space: _ => /[\t\f ]/,

    _char: _ => choice(/[^\n]/),

    // A lone carriage return only counts where nothing but a line end fits.
    _eol: _ => /\r?\n|\r/,
  },
});
