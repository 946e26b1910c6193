// EDoc, the markup of Erlang documentation, without comment markers: text
// lines, tag lines, author, see and parameter lines, separators and section
// headings, macros in braces, XHTML markup, quotes with backquotes, and
// references to modules, functions and types. Every line ends with a line
// break. There is no external scanner: the parse state alone tells the
// lexer what a character means.

module.exports = grammar({
  name: 'edoc',

  // Single blanks; all but tab and space also begin words.
  extras: _ => [/[\x01-\x09\x11-\x20\x80-\xA0]/],

  rules: {
    source: $ => seq(
      repeat($._terminator),
      repeat(seq($._line, repeat1($._terminator))),
    ),

    _line: $ => choice(
      $._separator,
      $._tag_line,
      $._author_line,
      $._see_line,
      $._param_line,
      $.section,
      $._text_line,
    ),

    _separator: _ => seq('=====', /=*/),

    _tag_line: $ => seq($.tag, optional($._text_line)),

    _author_line: $ => seq(
      alias('@author', $.tag),
      repeat($._word),
      optional(alias($.xhtml_tag, $.email_address)),
    ),

    _see_line: $ => seq(alias('@see', $.tag), $.expression),

    _param_line: $ => seq(
      alias('@param', $.tag),
      alias($._word, $.parameter),
      optional($._text_line),
    ),

    _text_line: $ => repeat1(choice(
      $.quote_escape,
      $._word,
      $.macro,
      $._xhtml_tag,
      $.inline_quote,
      $.block_quote,
    )),

    // A heading closes with the marker that opened it.
    section: $ => choice(...['==', '===', '===='].map(marker => seq(
      alias(marker, $.section_marker),
      alias($._text_line, $.section_content),
      alias(marker, $.section_marker),
    ))),

    macro: $ => choice(
      seq('{', $.tag, /[\t\n\r ]+/, $.argument, '}'),
      seq('{', $.tag, '}'),
      $._link_macro,
    ),

    tag: _ => choice('TODO:', /@[0-9A-Z_a-z]+/),

    argument: $ => repeat1(choice(/[^}]/, $.macro_escape)),

    _link_macro: $ => seq(
      '{',
      alias('@link', $.tag),
      $.expression,
      optional(seq('.', alias($.argument, $.description))),
      '}',
    ),

    expression: $ => choice(
      $.module,
      seq($.function, '/', $.arity),
      seq($.module, ':', $.function, '/', $.arity),
      seq($.type, '(', ')'),
      seq($.module, ':', $.type, '(', ')'),
    ),

    arity: _ => /[0-9]+/,

    module: $ => $._atom,

    function: $ => $._atom,

    type: $ => $._atom,

    _xhtml_tag: $ => choice(
      $.em_xhtml_tag,
      $.strong_xhtml_tag,
      $.xhtml_tag,
    ),

    em_xhtml_tag: $ => seq(
      alias('<em>', $.open_xhtml_tag),
      $.xhtml_tag_content,
      alias('</em>', $.close_xhtml_tag),
    ),

    strong_xhtml_tag: $ => seq(
      alias('<strong>', $.open_xhtml_tag),
      $.xhtml_tag_content,
      alias('</strong>', $.close_xhtml_tag),
    ),

    xhtml_tag: _ => seq('<', repeat(/[^>]/), '>'),

    xhtml_tag_content: $ => repeat1(choice(
      $.quote_escape,
      $._terminator,
      $._word,
      $.xhtml_tag,
      $.inline_quote,
    )),

    macro_escape: _ => choice('@{', '@}', '@@'),

    // A backquote before a single quote stands for itself.
    quote_escape: _ => '`\'',

    inline_quote: $ => choice(
      $._inline_quote,
      $._double_inline_quote,
      $._triple_inline_quote,
    ),

    _inline_quote: _ => seq('`', /[^']+/, '\''),

    _double_inline_quote: _ => seq('``', repeat(/[^`]/), '\'\''),

    _triple_inline_quote: _ => seq('```', repeat(/[^\n\r]/), '\'\'\''),

    block_quote: $ => seq(
      alias('```', $.quote_marker),
      optional(field('language', $.language_identifier)),
      $.quote_content,
      alias('\'\'\'', $.quote_marker),
    ),

    // The name of a block quote's language, with the line break after it.
    language_identifier: _ => /[-0-9A-Z_a-z]+\r?\n/,

    quote_content: _ => repeat1(/[\x01-\u{10FFFF}]/u),

    _terminator: _ => /\r?\n/,

    _word: _ => token(prec(-1, /([^\t\n\r <`{]|<\{`)+/)),

    _unquoted_atom: _ => /[a-z\u00E0-\u00F6\u00F8-\u00FF][0-9@A-Z_a-z\u00C0-\u00FF]*/,

    _atom: $ => choice($._unquoted_atom, $._quoted_atom),

    _quoted_atom: $ => seq(
      '\'',
      repeat(choice($._escape_sequence, $._quoted_content)),
      '\'',
    ),

    _escape_sequence: _ => /\\([0-7]{1,3}|x[0-9A-Fa-f]{2}|x\{[0-9A-Fa-f]+\}|\^[A-_a-z]|[\x20-\x7F])/,

    _quoted_content: _ => token(prec(-1, /[^"'\\]+|"|\\/)),
  },
});
