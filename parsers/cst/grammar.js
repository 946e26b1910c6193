// Text dumps of concrete syntax trees: one node per line, an optional source
// range, indentation, then a node, an anonymous token, an ERROR or MISSING
// marker.  Every space and line end is a token: there are no extras.

module.exports = grammar({
  name: 'cst',

  extras: _ => [],

  rules: {
    cst: $ => seq(
      optional($._eol),
      repeat($._line),
      optional($._eol),
    ),

    _line: $ => seq(
      optional($.range),
      repeat1($._space),
      choice(
        $.node,
        $.text,
        $.literal,
        $.error,
        $.missing,
      ),
      $._eol,
    ),

    range: $ => seq(
      field('start', $.position),
      repeat1($._space),
      '-',
      $._space,
      field('end', $.position),
    ),

    position: $ => seq(
      field('row', $.number),
      ':',
      field('column', $.number),
    ),

    node: $ => seq(
      optional($.field),
      optional($._mark),
      alias($._identifier, $.kind),
      optional(seq($._space, optional($.text))),
    ),

    text: $ => seq('`', $.content, '`'),

    literal: $ => seq('"', $.content, '"'),

    error: $ => seq(
      $._mark,
      'ERROR',
      optional(seq($._space, optional($.text))),
    ),

    // The colon after a name is a terminal of its own, distinct from the
    // one inside a position; both show as ":".
    missing: $ => seq('MISSING', token.immediate(':'), $._space, $.literal),

    field: $ => seq(
      field('name', $._identifier),
      token.immediate(':'),
      $._space,
    ),

    content: $ => repeat1(choice(
      /[^\n\r]/,
      field('escape', $._escape),
    )),

    _identifier: _ => /[-0-9a-zA-Z_][-0-9a-zA-Z_.]*/,

    _escape: _ => /\\["0\\`fnrtv]/,

    number: _ => /[0-9]+/,

    _mark: _ => '•',

    // Exactly one space: indentation is a run of these.
    _space: _ => / /,

    _eol: _ => /\n|\r\n?/,
  },
});
