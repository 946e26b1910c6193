// Test-corpus files: tests of a header, an input, a divider and an expected
// output.  Input and output stay opaque runs of lines; the delimiter lines
// come from the external scanner, which holds the suffix they must repeat.

module.exports = grammar({
  name: 'test',

  extras: _ => [],

  externals: $ => [
    $.separator,
    $._closing_separator,
    $._divider,
  ],

  rules: {
    file: $ => repeat(choice($.test, $._eol)),

    // Blank lines after the divider start the output rather than end the
    // test.
    test: $ => prec.right(seq(
      $.header,
      alias($._body, $.input),
      alias($._divider, $.separator),
      optional(alias($._body, $.output)),
    )),

    // Each delimiter token carries its own line end.
    header: $ => seq(
      $.separator,
      alias($._line, $.name),
      $._eol,
      optional($.attributes),
      alias($._closing_separator, $.separator),
    ),

    attributes: $ => repeat1(choice($.attribute, $._eol)),

    attribute: $ => choice(
      field('cst', ':cst'),
      ':error',
      ':fail-fast',
      ':skip',
      $._language,
      $._platform,
    ),

    _language: $ => seq(':language', '(', field('language', $.parameter), ')'),

    _platform: $ => seq(
      ':platform',
      '(',
      field('platform', alias($._platform_name, $.parameter)),
      ')',
    ),

    _body: $ => repeat1(choice($._line, $._eol)),

    _eol: _ => /\r\n?|\n/,

    _line: _ => /[^\r\n]+/,

    parameter: _ => /[a-zA-Z0-9_.-]+/,

    _platform_name: _ => token(choice(
      'android',
      'dragonfly',
      'freebsd',
      'ios',
      'linux',
      'macos',
      'netbsd',
      'openbsd',
      'solaris',
      'windows',
    )),
  },
});
