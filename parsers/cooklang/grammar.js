// Cooklang recipes: a recipe is a sequence of lines, each a metadata line
// (">>" key ":" value), a step of free text with embedded ingredients ("@"),
// cookware ("#") and timers ("~") that carry a braced amount, a line
// comment ("--") or a block comment ("[-" ... "-]").
//
// Words and text are built from single-character tokens, so the parser,
// not the lexer, decides where a word, a multi-word name or a number ends.
// The line end is a zero-width token from the external scanner, placed just
// before the line feed that the lexer then skips.

const {LETTER, MARK, PUNCTUATION, SYMBOL} = require('./unicode-classes.js');

// Space separators (general category Zs).
const SPACE = '[\\x{20}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{202F}\\x{205F}\\x{3000}]';

// Repeats the same shape for the three braced elements of a step.
const braced = ($, sigil) => seq(
  sigil,
  optional($.name),
  '{',
  repeat($._whitespace),
  optional($.amount),
  repeat($._whitespace),
  '}',
);

module.exports = grammar({
  name: 'cooklang',

  externals: $ => [$._newline],

  // A digit can begin a number or be part of a word or text; a symbol
  // character or letter at the start of a metadata value can begin a word of
  // a multi-word quantity or plain text; white space after an integer can end
  // the number or lead to the "/" of a fraction; "--" at the start of a line
  // opens a comment or is step text. Word and text runs are repetitions of
  // their own, so their ambiguities are reported against the rules that hold
  // them: the metadata value and the braces (white space before a missing
  // amount or after it).
  conflicts: $ => [
    [$._integer, $._digit],
    [$.metadata],
    [$._unreserved_symbol, $._symbol],
    [$._number, $._fractional],
    [$.comment, $._alphabetic],
    [$.ingredient],
    [$.cookware],
    [$.timer],
  ],

  rules: {
    // A NUL character ends the recipe.
    recipe: $ => seq(
      repeat(seq($._line, $._newline)),
      optional($._line),
      optional(/\x00/),
    ),

    _line: $ => choice($.metadata, $.step, $.comment, $.block_comment),

    metadata: $ => seq(
      '>>',
      $._word,
      ':',
      $._whitespace,
      choice($.amount, $._text_item),
    ),

    // A text run keeps growing rather than ending at each character (right
    // associativity), so long lines stay one run and one parse.
    step: $ => repeat1(prec.right(choice($.ingredient, $.cookware, $.timer, $._text_item))),

    comment: _ => seq('-', '-', /.*/),

    // Everything up to the run of dashes right before the first "]" that
    // follows a dash; line feeds included.
    block_comment: _ => seq('[-', /[^-]*-+([^\]-][^-]*-+)*/, ']'),

    ingredient: $ => braced($, '@'),

    cookware: $ => braced($, '#'),

    timer: $ => braced($, '~'),

    name: $ => choice($._word, $._multiword),

    // Left-associative: inside braces, white space right after the quantity
    // ends the amount.
    amount: $ => prec.left(seq(
      $.quantity,
      optional(seq(repeat($._whitespace), '%', repeat($._whitespace), $.units)),
    )),

    quantity: $ => choice($._number, $._multiword),

    units: $ => choice($._word, $._multiword, $._punctuation),

    // A word followed by white space keeps going as a further word group
    // rather than ending the name, quantity or units around it.
    _multiword: $ => seq(
      repeat1(prec(1, seq($._word, repeat1($._whitespace)))),
      optional($._word),
    ),

    _word: $ => repeat1(choice($._digit, $._alphabetic, $._unreserved_symbol)),

    _text_item: $ => repeat1(choice(
      $._digit,
      $._alphabetic,
      $._whitespace,
      $._punctuation,
      $._symbol,
    )),

    _number: $ => choice($._integer, $._decimal, $._fractional),

    _fractional: $ => seq(
      $._integer,
      repeat($._whitespace),
      '/',
      repeat($._whitespace),
      $._integer,
    ),

    _decimal: $ => seq($._integer, '.', $._integer),

    _non_zero_digit: _ => /[1-9]/,

    _zero: _ => /0/,

    // A zero followed by further digits is no integer.
    _integer: $ => choice($._zero, seq($._non_zero_digit, repeat($._digit))),

    _digit: $ => choice($._zero, $._non_zero_digit),

    _alphabetic: _ => choice(new RustRegex(LETTER), new RustRegex(MARK), '-'),

    _whitespace: _ => choice(new RustRegex(SPACE), /\t/),

    // A rule of its own around its one token.
    _punctuation: _ => seq(new RustRegex(PUNCTUATION)),

    _unreserved_symbol: _ => new RustRegex(SYMBOL),

    _symbol: _ => new RustRegex(SYMBOL),
  },
});
