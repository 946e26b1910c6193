/**
 * Vim help files: blocks of lines ended by a blank line or a "<" in the
 * first column, headings, column headings, code blocks opened by a final
 * ">", list items, and inline tags, links, code spans, arguments and key
 * notation. Tabs and spaces between tokens are skipped by the lexer.
 */

const LINE_END = /\n/;

// Key notation: names in angle brackets and modifier combinations.
const KEY_FORMS = [
  '<[-0-9A-Za-z_]+>',
  '<[ACDMS]-[^\\n]>',
  'CTRL-[^\\n]',
  'CTRL-SHIFT-[^\\n]',
  'CTRL-(Break|Del|Insert|PageDown|PageUp)',
  'META-[^\\n]',
  'ALT-[^\\n]',
];

const UPPERCASE_NAME = /[A-Z0-9().][-A-Z0-9()._]+/;

// The text of a construct directly after its opening character.
const TAG_TEXT = token.immediate(prec(1, /[^\t\n *]+/));
const CODE_TEXT = token.immediate(prec(1, /[^\t\n`]+/));
const OPTION_TEXT = token.immediate(/[a-z][a-z]+/);
const ARGUMENT_TEXT = token.immediate(/[^\t\n }]+/);

// The first tag after the heading text ends it: the tag and what follows are
// children of the heading line itself.
const heading = ($, delimiter) => prec(1, seq(
  alias(token.immediate(delimiter), $.delimiter),
  alias(repeat1($._atom), $.heading),
  optional(seq($.tag, repeat($._atom))),
  LINE_END,
));

module.exports = grammar({
  name: 'vimdoc',

  extras: $ => [/[\t ]/],

  conflicts: $ => [
    [$._line_noli, $._line_cb, $._column_heading_text],
    [$._line_any, $._line_noli],
    [$._column_heading_text],
  ],

  rules: {
    help_file: $ => seq(repeat($._blank), repeat($.block), repeat($.modeline)),

    _uppercase_char: $ => token(prec(-1, /[A-Z0-9]/)),

    _atom: $ => choice($.word, $._atom_common),

    word: $ => choice(token(prec(-1, /[^\t\n (,.\[]+/)), $._word_common),

    _atom_noli: $ => choice(
      alias($.word_noli, $.word),
      $._atom_common,
      $._uppercase_words,
      alias(token.immediate(new RegExp(KEY_FORMS.join('|'))), $.keycode),
    ),

    word_noli: $ => choice(
      token(prec(-1, /([^-•\t\n 0-9][^\t\n .]?|[0-9][^\t\n .(\[]?|[-•][^\t\n .])[^\t\n (.\[]*/)),
      token(prec(-1, /[-•][^\t\n ]+/)),
      $._word_common,
    ),

    _atom_common: $ => choice(
      $.note, $.keycode, $.tag, $.url, $.optionlink, $.taglink, $.codespan, $.argument,
    ),

    // A star that does not open a tag.
    _not_tag: $ => seq(
      '*',
      optional(seq(alias(TAG_TEXT, 'word'), optional(token.immediate(/\*[^\t\n ]+/)))),
    ),

    _word_common: $ => choice(
      '`',
      seq('`', alias(CODE_TEXT, 'word')),
      '\'',
      seq('\'', alias(OPTION_TEXT, 'word')),
      seq(
        '\'',
        choice(token.immediate(/[^\t\n ']/), token.immediate(/[a-z]*[^\t\n 'a-z][a-z]*/)),
        optional(token.immediate('\'')),
      ),
      /\|\|+/,
      '|',
      '\'|\'',
      '{',
      seq('{', alias(ARGUMENT_TEXT, 'word')),
      '{}',
      /\{\{+[0-9]*/,
      '(',
      ')',
      '[',
      ']',
      '~',
      '>',
      ',',
      '.',
      $._not_tag,
    ),

    note: $ => choice(
      'Note:', 'NOTE:', 'Notes:', 'Warning:', 'WARNING:', 'Deprecated', 'DEPRECATED:',
    ),

    keycode: $ => choice(
      ...KEY_FORMS.slice(0, 5).map(f => new RegExp(f)),
      'CTRL-{char}',
      ...KEY_FORMS.slice(5).map(f => new RegExp(f)),
    ),

    // At the start of a block an upper-case name is a heading.
    uppercase_name: $ => prec(1, seq(
      token.immediate(UPPERCASE_NAME),
      repeat(choice($._uppercase_char, UPPERCASE_NAME)),
    )),

    _uppercase_words: $ => seq(
      alias(token.immediate(UPPERCASE_NAME), $.word),
      optional(alias(repeat1(choice($._uppercase_char, UPPERCASE_NAME)), $.word)),
    ),

    block: $ => choice(
      seq(
        alias($._line_heading, $.line),
        repeat(choice($.line, $._line_any)),
        repeat($.line_li),
        choice(token.immediate('<'), $._blank),
        repeat($._blank),
      ),
      seq(
        repeat1(choice($.line, $._line_any)),
        repeat($.line_li),
        choice(token.immediate('<'), $._blank),
        repeat($._blank),
      ),
      seq(
        repeat1($.line_li),
        choice(token.immediate('<'), $._blank),
        repeat($._blank),
      ),
    ),

    // A line that ends in a code block, followed by a heading line.
    _line_any: $ => seq(alias($._line_cb, $.line), alias($._line_heading, $.line)),

    _line_heading: $ => choice($.h1, $.h2, prec.dynamic(2, $.h3)),

    // Empty and indented lines after the opening ">" all belong to the code.
    codeblock: $ => prec.right(seq(
      '>',
      choice(
        alias(token.immediate(/[0-9a-z]+\n/), $.language),
        token.immediate(/\n/),
      ),
      alias(repeat1(alias($.line_code, $.line)), $.code),
    )),

    _blank: $ => field('blank', LINE_END),

    line: $ => choice($.column_heading, $._line_noli),

    // A "<" directly followed by a bullet continues the list, it does not end
    // the block.
    line_li: $ => prec(1, seq(
      optional(token.immediate('<')),
      alias(/([-•]|[0-9]{1,3}\.) +/, $.prefix),
      alias(repeat1($._atom), $.line),
      choice(alias(LINE_END, $.line), $.codeblock),
      repeat(choice(
        alias($._line_noli, $.line),
        token.immediate(/<[\t ]*\n?[\t ]+/),
      )),
    )),

    line_code: $ => choice(LINE_END, /[\t ]+[^\t \n][^\n]*\n/),

    modeline: $ => /vim:[^\n]+\n/,

    _line_noli: $ => choice(seq($._atom_noli, repeat($._atom), LINE_END), $._line_cb),

    _line_cb: $ => seq(optional(seq($._atom_noli, repeat($._atom))), $.codeblock),

    column_heading: $ => seq(
      alias($._column_heading_text, $.heading),
      alias('~', $.delimiter),
      token.immediate(/\n/),
    ),

    _column_heading_text: $ => prec.dynamic(1, seq($._atom_noli, repeat($._atom))),

    // Twelve or more signs. The open-ended count is spelled as twelve signs and
    // a star: the generator reads a bare `{12,}` as exactly twelve.
    h1: $ => heading($, /={12}=*[\t ]*\n/),

    h2: $ => heading($, /-{12}-*[\t ]*\n/),

    h3: $ => seq(
      alias($.uppercase_name, $.heading),
      optional(seq(choice($.tag, alias($._not_tag, $.word)), repeat($._atom))),
      LINE_END,
    ),

    tag: $ => seq('*', field('text', alias(TAG_TEXT, $.word)), token.immediate('*')),

    url: $ => field('text', alias(/https?:\/\/[^\t\n \]]*[^\t\n \]),.:]/, $.word)),

    optionlink: $ => seq(
      '\'', field('text', alias(OPTION_TEXT, $.word)), token.immediate('\''),
    ),

    taglink: $ => seq(
      '|',
      field('text', alias(token.immediate(prec(1, /[^\t\n |]+/)), $.word)),
      token.immediate('|'),
    ),

    codespan: $ => seq('`', field('text', alias(CODE_TEXT, $.word)), token.immediate('`')),

    argument: $ => seq(
      '{',
      field('text', alias(ARGUMENT_TEXT, $.word)),
      token.immediate('}'),
      optional(token.immediate('?')),
    ),
  },
});
