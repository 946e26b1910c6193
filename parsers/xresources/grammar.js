// X resource files: resource lines (a name of components joined by
// bindings, a colon and a value), "!" comments and C preprocessor lines.
//
// Lines are significant: every line ends with its line feed token, and blanks
// are tokens of their own that the parser takes as extras, so a value keeps
// its inner blanks and nothing is skipped silently.

const BLANK = /[ \t]/;

const NEWLINE = /\n/;

// A directive keyword may be written with blanks after its number sign.
const directive = word => alias(new RegExp('#[ \\t]*' + word), '#' + word);


module.exports = grammar({
  name: 'xresources',

  extras: $ => [
    $.preprocessor_comment,
    BLANK,
  ],

  rules: {
    resources: $ => repeat($._line),

    // A statement with its line feed, or an empty line.
    _line: $ => choice(seq($._statement, NEWLINE), NEWLINE),

    _statement: $ => choice(
      $.resource,
      $.include_directive,
      $.define_directive,
      $.define_function_directive,
      $.undef_directive,
      $.if_directive,
      $.ifdef_directive,
      $.simple_directive,
      $.comment,
    ),

    resource: $ => seq(
      field('name', $.components),
      ':',
      repeat(BLANK),
      field('value', $.resource_value),
    ),

    components: $ => seq(
      repeat($.binding),
      repeat(seq(choice($.component, $.any_component), repeat1($.binding))),
      $.component,
    ),

    binding: _ => choice('.', '*'),

    // Blanks between the value's characters are extras inside it, so the
    // value runs from its first to its last character.
    resource_value: $ => repeat1(choice(
      $.escape_sequence,
      /[^\n]/,
    )),

    string: $ => seq('"', $.string_content, '"'),

    include_directive: $ => seq(directive('include'), field('file', $.string)),

    define_directive: $ => seq(
      directive('define'),
      field('name', $.identifier),
      field('value', optional($.expansion)),
    ),

    define_function_directive: $ => seq(
      directive('define'),
      field('name', $.identifier),
      field('parameters', $.parameters),
      field('value', optional($.expansion)),
    ),

    parameters: $ => seq(
      '(',
      optional(seq(
        choice('...', $.identifier),
        repeat(seq(',', choice('...', $.identifier))),
      )),
      ')',
    ),

    undef_directive: $ => seq(directive('undef'), field('name', $.identifier)),

    if_directive: $ => seq(
      directive('if'),
      field('condition', $.expansion),
      NEWLINE,
      $._if_directive_body,
    ),

    ifdef_directive: $ => seq(
      choice(directive('ifdef'), directive('ifndef')),
      field('condition', $.identifier),
      NEWLINE,
      $._if_directive_body,
    ),

    _if_directive_body: $ => seq(
      optional(field('consequence', alias(repeat1($._line), $.body))),
      repeat(field('alternative', choice($.elif_directive, $.elifdef_directive))),
      optional(field('alternative', $.else_directive)),
      directive('endif'),
    ),

    elif_directive: $ => seq(
      directive('elif'),
      field('condition', $.expansion),
      repeat($._line),
    ),

    elifdef_directive: $ => seq(
      choice(directive('elifdef'), directive('elifndef')),
      field('condition', $.identifier),
      repeat($._line),
    ),

    else_directive: $ => seq(
      directive('else'),
      NEWLINE,
      repeat($._line),
    ),

    simple_directive: $ => seq(
      field('name', $.directive),
      field('value', optional($.expansion)),
    ),

    comment: _ => /![^\n]*/,

    preprocessor_comment: _ => token(choice(
      /\/\/(\\+(.|\r?\n)|[^\\\n])*/,
      /\/\*[^*]*\*+([^/*][^*]*\*+)*\//,
    )),

    component: _ => /[-0-9A-Za-z_]+/,

    any_component: _ => '?',

    escape_sequence: _ => /\\([\t\n \\n]|[0-7]{3})/,

    // May be empty, so that a pair of quotes with nothing between them still
    // holds a content node.
    string_content: _ => /[^\n"]*/,

    // Lower than every other token: a comment or a fixed token that is
    // complete where an expansion starts ends the expansion there.
    expansion: _ => token(prec(-1, /[^\x00\t-\r ]([^/\n]|\/[^*]|\\\r?\n)*/)),

    directive: _ => /#[ \t]*[A-Za-z_][0-9A-Za-z_]*/,

    identifier: _ => /[A-Za-z_][0-9A-Za-z_]*/,
  },
});
