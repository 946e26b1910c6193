// Format strings of the printf family: literal text with conversions that
// open with "%", and the "%%" escape.

module.exports = grammar({
  name: 'printf',

  rules: {
    format_string: $ => repeat(choice(
      $.format,
      '%%',
      $._text,
    )),

    format: $ => seq(
      '%',
      optional($.flags),
      optional($.width),
      optional($.precision),
      optional($.size),
      $.type,
    ),

    // Any letter: non-standard conversions are accepted as well.
    type: _ => /[a-zA-Z]/,

    flags: _ => /[-+ #0']/,

    width: _ => /[0-9]+|\*/,

    precision: _ => /\.(\*|[0-9]*)/,

    // Outranks the conversion letter, so that a length modifier is never
    // read as the letter.
    size: _ => token(prec(1, choice('hh', 'h', 'll', 'l', 'j', 'z', 't', 'L', 'w', 'I', 'I32', 'I64'))),

    // Kept a rule of its own around the text pattern (the wrapper stops the
    // rule from collapsing into the token).  A U+0000 ends the run and is
    // no token at all.
    _text: _ => prec(0, /[^%]+/),
  },
});
