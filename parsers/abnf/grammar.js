// Augmented BNF with the %s and %i string prefixes. White space, comments
// and line ends are tokens of the syntax: nothing is skipped, a line ends
// with CR LF, and only a line that begins with white space continues a rule.

module.exports = grammar({
  name: 'abnf',

  extras: _ => [],

  // After a concatenation, white space may end it or lead to a further
  // repetition or alternative, and after the last one a comment may end the
  // rule or be followed by a continuation line: what follows decides.
  conflicts: $ => [
    [$.alternation],
    [$.concatenation],
    [$.elements],
  ],

  rules: {
    source_file: $ => $.rulelist,

    // A blank or comment line ends its item, so white space at the start of
    // the next line begins a new item.
    rulelist: $ => repeat1(choice(
      $.rule,
      prec.left(seq(repeat($._c_wsp), $._c_nl)),
    )),

    rule: $ => seq($.rulename, $.defined_as, $.elements, $._c_nl),

    rulename: _ => /[a-zA-Z][a-zA-Z0-9-]*/,

    defined_as: $ => seq(
      repeat($._c_wsp),
      choice('=', '=/'),
      repeat($._c_wsp),
    ),

    elements: $ => seq($.alternation, repeat($._c_wsp)),

    _c_wsp: $ => choice(
      $._WSP,
      seq($._c_nl, $._WSP),
    ),

    _c_nl: $ => choice($.comment, $._CRLF),

    // The line end belongs to the comment.
    comment: _ => /;[\t\x20-\x7E]*\r\n/,

    alternation: $ => seq(
      $.concatenation,
      repeat(seq(
        repeat($._c_wsp),
        '/',
        repeat($._c_wsp),
        $.concatenation,
      )),
    ),

    concatenation: $ => seq(
      $.repetition,
      repeat(seq(repeat1($._c_wsp), $.repetition)),
    ),

    repetition: $ => seq(optional($.repeat), $.element),

    repeat: $ => choice(
      repeat1($.DIGIT),
      seq(repeat($.DIGIT), '*', repeat($.DIGIT)),
    ),

    element: $ => choice(
      $.rulename,
      $.core_rulename,
      $.group,
      $.option,
      $.char_val,
      $.num_val,
      $.prose_val,
    ),

    group: $ => seq(
      '(',
      repeat($._c_wsp),
      $.alternation,
      repeat($._c_wsp),
      ')',
    ),

    option: $ => seq(
      '[',
      repeat($._c_wsp),
      $.alternation,
      repeat($._c_wsp),
      ']',
    ),

    char_val: $ => choice(
      $.case_insensitive_string,
      $.case_sensitive_string,
    ),

    case_insensitive_string: $ => seq(optional('%i'), $.quoted_string),

    case_sensitive_string: $ => seq('%s', $.quoted_string),

    quoted_string: $ => seq($._DQUOTE, /[\x20\x21\x23-\x7E]*/, $._DQUOTE),

    num_val: $ => seq('%', choice($.bin_val, $.dec_val, $.hex_val)),

    bin_val: $ => seq(
      'b',
      repeat1($.BIT),
      optional(choice(
        repeat1(seq('.', repeat1($.BIT))),
        seq('-', repeat1($.BIT)),
      )),
    ),

    dec_val: $ => seq(
      'd',
      repeat1($.DIGIT),
      optional(choice(
        repeat1(seq('.', repeat1($.DIGIT))),
        seq('-', repeat1($.DIGIT)),
      )),
    ),

    hex_val: $ => seq(
      'x',
      repeat1($.HEXDIG),
      optional(choice(
        repeat1(seq('.', repeat1($.HEXDIG))),
        seq('-', repeat1($.HEXDIG)),
      )),
    ),

    prose_val: $ => seq('<', /[\x20-\x3D\x3F-\x7E]*/, '>'),

    core_rulename: _ => choice(
      'ALPHA',
      'BIT',
      'CHAR',
      'CR',
      'CRLF',
      'CTL',
      'DIGIT',
      'DQUOTE',
      'HEXDIG',
      'HTAB',
      'LF',
      'LWSP',
      'OCTET',
      'SP',
      'VCHAR',
      'WSP',
    ),

    BIT: _ => choice('0', '1'),

    // Defined ahead of _CR so that the digit token is numbered before the
    // carriage return.
    DIGIT: _ => /[0-9]/,

    _CR: _ => '\r',

    _CRLF: $ => seq($._CR, $._LF),

    _DQUOTE: _ => '"',

    HEXDIG: _ => /[0-9A-Fa-f]/,

    _HTAB: _ => '\t',

    _LF: _ => '\n',

    _SP: _ => ' ',

    _WSP: $ => choice($._SP, $._HTAB),
  },
});
