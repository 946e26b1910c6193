// JSDoc documentation comments: an optional description, then block tags
// with an optional type in braces, a name or value expression and a
// description. The text of a type, up to its balancing brace, comes from the
// external scanner.
//
// White space is a separator, and so are the stars that decorate the start
// of each line after a line feed.

const PREC = {
  member: 1,
  optional: 2,
  qualified: 3,
};

// Decimal digits with single underscores between them.
const DIGITS = '[0-9](_?[0-9])*';
const INTEGER = '(0|0?[1-9](_?[0-9])*)';
const EXPONENT = `[eE][+-]?${DIGITS}`;

module.exports = grammar({
  name: 'jsdoc',

  extras: _ => [
    /\s/,
    /\n[\t *]*/,
  ],

  externals: $ => [
    $.type,
    $.code_block_line,
  ],

  supertypes: $ => [
    $.expression,
  ],

  rules: {
    document: $ => seq(
      $._begin,
      optional($.description),
      repeat($.tag),
      $._end,
    ),

    description: $ => seq(
      choice($._text, $.code_block),
      repeat(choice(
        $._text,
        $.code_block,
        $.inline_tag,
        $._inline_tag_false_positive,
      )),
    ),

    tag: $ => choice(
      seq(
        alias($.argument_tag_name, $.tag_name),
        optional(seq('{', $.type, '}')),
        optional(choice($.expression, $.optional_identifier)),
        optional($.description),
      ),
      seq(
        alias($.type_tag_name, $.tag_name),
        optional(seq('{', $.type, '}')),
        optional($.description),
      ),
      seq(
        $.tag_name,
        optional($.description),
      ),
    ),

    // A brace group in text that does not open an inline tag.
    _inline_tag_false_positive: _ => /\{[^@}]+\}?/,

    // Tags that take a type and then a name or value.
    argument_tag_name: _ => token(choice(
      '@access', '@alias', '@api', '@augments', '@borrows', '@callback',
      '@constructor', '@event', '@exports', '@extends', '@external', '@fires',
      '@function', '@import', '@member', '@mixes', '@name', '@namespace',
      '@param', '@prop', '@property', '@satisfies', '@typedef',
    )),

    // Tags that take a type only.
    type_tag_name: _ => token(choice(
      '@return', '@returns', '@this', '@throw', '@throws', '@type',
    )),

    tag_name: _ => /@[A-Za-z_]+/,

    inline_tag: $ => seq('{', $.tag_name, $.description, '}'),

    expression: $ => choice(
      $.identifier,
      $.number,
      $.qualified_expression,
      $.path_expression,
      $.member_expression,
      $.array_expression,
    ),

    qualified_expression: $ => prec.right(PREC.qualified, seq(
      $.identifier,
      ':',
      $.expression,
    )),

    path_expression: $ => seq(
      $.identifier,
      token.immediate('/'),
      $.identifier,
    ),

    member_expression: $ => prec.left(PREC.member, seq(
      $.expression,
      choice('.', '#', '~'),
      choice($.identifier, $.qualified_expression),
    )),

    array_expression: $ => seq(
      '[',
      optional(seq(
        $.expression,
        repeat(seq(',', $.expression)),
      )),
      ']',
    ),

    code_block: $ => seq(
      '```',
      optional($.code_block_language),
      repeat($.code_block_line),
      '```',
    ),

    code_block_language: _ => /[a-z]+/,

    code_block_line: _ => /([^`\n][^`\n][^`\n][^\n])+/,

    optional_identifier: $ => prec(PREC.optional, seq(
      '[',
      $.identifier,
      optional(seq('=', field('value', $.expression))),
      ']',
    )),

    identifier: _ => /[$A-Za-z_][$0-9A-Za-z_]*/,

    number: _ => new RegExp([
      '0[xX][0-9A-Fa-f](_?[0-9A-Fa-f])*n?',
      '0[oO][0-7](_?[0-7])*n?',
      '0[bB][01](_?[01])*n?',
      `${DIGITS}n?`,
      `${INTEGER}\\.(${DIGITS})?(${EXPONENT})?`,
      `\\.${DIGITS}(${EXPONENT})?`,
      `${INTEGER}${EXPONENT}`,
    ].join('|')),

    _text: _ => token(prec(-1,
      /[^\t-\r *@{}]\/*([^\n*\/{}][^\n*{}]*(\*+([^\n*\/{}][^\n*{}]*\*+)*)?)?/,
    )),

    _begin: _ => seq('/', repeat('*')),

    _end: _ => '/',
  },
});
