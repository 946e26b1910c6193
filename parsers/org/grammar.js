// Org documents: an optional body, then sections opened by headlines with
// their planning lines, property drawers, bodies and subsections. A body
// holds paragraphs, footnote definitions, directives, comments, drawers,
// blocks, dynamic blocks, lists, tables and LaTeX environments. Text is cut
// into words, each a word-start token followed by tokens that continue it
// without white space. The external scanner decides where lists, list items
// and sections start and end, from indentation, bullets and stars.

// The letters: category L up to U+1092B, without the letters that recent
// Unicode versions added there, and of the three blocks that the Unicode
// data lists by their end points only those end points.
const LETTER = '[[\\p{L}&&\\x{0}-\\x{1092B}]--[\\x{3401}-\\x{4DBE}\\x{4E01}-\\x{9FFE}\\x{AC01}-\\x{D7A2}' +
  '\\x{1C89}-\\x{1C8A}\\x{A7CB}-\\x{A7CD}\\x{A7DA}-\\x{A7DC}\\x{105C0}-\\x{105F3}]]';
// The numbers: category N up to U+1092B.
const NUMBER = '[\\p{N}&&\\x{0}-\\x{1092B}]';
// The separators.
const SPACE = '\\x{20}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}';

const rx = source => new RustRegex(source);

const TIME = `${NUMBER}{1,2}[.:]${NUMBER}{2}(\\x{20}?${LETTER}{1,2})?`;

// The tokens of a word, in one order for every list of them: the 32 ASCII
// punctuation characters, then runs of letters, runs of numbers and single
// other characters. A word-continuation token follows the previous token
// without white space.
const PUNCTUATION = '!"#$%&\'()*+,-./:;<=>?@[]\\^_`{|}~'.split('');

// Tokens of the same text are told apart by their form: the ones written
// with prec(0) or prec.left(0) tie with the plain one at the same
// precedence, and the earlier of them wins.
const continuation = $ => ({
  ':': token.immediate(prec.left(0, ':')),
  ']': token.immediate(prec(0, ']')),
  '}': token.immediate(prec(0, '}')),
  str: alias(token.immediate(rx(`${LETTER}+`)), 'str'),
  num: alias(token.immediate(rx(`${NUMBER}+`)), 'num'),
  sym: alias(token.immediate(symbol()), 'sym'),
});

const start = $ => ({
  ':': ':',
  '>': token(prec.left(0, '>')),
  ']': token(prec.left(0, ']')),
  '|': token(prec(0, '|')),
  str: alias(rx(`${LETTER}+`), 'str'),
  num: alias(rx(`${NUMBER}+`), 'num'),
  sym: alias(symbol(), 'sym'),
});

// One character that is neither a letter, a number nor white space.
function symbol() {
  return rx(`[^\\t\\n\\r${SPACE}${LETTER}${NUMBER}]`);
}

function wordTokens(special, plain, except = []) {
  return [...PUNCTUATION, 'str', 'num', 'sym']
    .filter(c => !except.includes(c))
    .map(c => (c in special ? special[c] : plain(c)));
}

const continuationTokens = ($, except) =>
  wordTokens(continuation($), c => token.immediate(c), except);

const startTokens = ($, except) => wordTokens(start($), c => c, except);

// A keyword in any letter case, shown under its lower-case text.
const keyword = text => alias(
  new RegExp(text.replace(/[\\\[\](){}+*.]/g, '\\$&'), 'i'),
  text,
);

module.exports = grammar({
  name: 'org',

  extras: _ => [rx(`[\\t\\x{B}\\x{C}\\x{FEFF}${SPACE}]`)],

  externals: $ => [
    $._liststart,
    $._listend,
    $._listitemend,
    $.bullet,
    $._stars,
    $._sectionend,
    $._eof,
  ],

  inline: $ => [
    $._body_contents,
    $._ts_contents,
    $._newline,
    $._line_end,
  ],

  conflicts: $ => [
    // After the words of a headline, a ":" may begin one more word or a
    // tag list.
    [$.item],
    [$._tag_expr_start, $.expr],
    // A line that begins with ":" may continue the text or begin a drawer.
    [$.paragraph],
    [$.fndef],
    [$.drawer, $.expr],
    // "word:" followed by a timestamp may be a planning entry.
    [$.entry, $.expr],
  ],

  rules: {
    document: $ => seq(
      optional(field('body', $.body)),
      repeat(field('subsection', $.section)),
    ),

    body: $ => $._body_contents,

    _body_contents: $ => choice(
      repeat1($._newline),
      seq(
        optional(repeat1($._newline)),
        repeat1(choice(
          seq(
            optional(choice($.paragraph, $.fndef)),
            $._element,
            optional(repeat1($._newline)),
          ),
          seq($._multis, $._newline, optional(repeat1($._newline))),
        )),
        optional($._multis),
      ),
      seq(optional(repeat1($._newline)), $._multis),
    ),

    _multis: $ => choice($.paragraph, $.fndef, $._directive_list),

    _element: $ => choice(
      $.comment,
      $.drawer,
      $.block,
      $.dynamic_block,
      $.list,
      $.table,
      $.latex_env,
    ),

    section: $ => seq(
      field('headline', $.headline),
      optional(field('plan', $.plan)),
      optional(field('property_drawer', $.property_drawer)),
      optional(field('body', $.body)),
      repeat(field('subsection', $.section)),
      $._sectionend,
    ),

    stars: $ => seq($._stars, /\*+/),

    headline: $ => seq(
      field('stars', $.stars),
      /[\t ]+/,
      optional(field('item', $.item)),
      optional(field('tags', $.tag_list)),
      $._line_end,
    ),

    item: $ => repeat1($.expr),

    tag_list: $ => prec.dynamic(1, seq(
      $._tag_expr_start,
      repeat1(seq(
        field('tag', alias($._noc_expr, $.tag)),
        token.immediate(':'),
      )),
    )),

    _tag_expr_start: _ => ':',

    property_drawer: $ => prec.dynamic(1, seq(
      keyword(':properties:'),
      repeat1($._newline),
      repeat(seq($.property, repeat1($._newline))),
      keyword(':end:'),
      $._line_end,
    )),

    property: $ => seq(
      token(prec(0, ':')),
      field('name', alias($._immediate_expr, $.expr)),
      token.immediate(prec(0, ':')),
      optional(field('value', alias($._expr_line, $.value))),
    ),

    plan: $ => prec.dynamic(1, seq(repeat1($.entry), $._line_end)),

    entry: $ => seq(
      optional(seq(
        field('name', alias(rx(`${LETTER}+`), $.entry_name)),
        token.immediate(prec.left(0, ':')),
      )),
      field('timestamp', $.timestamp),
    ),

    timestamp: $ => choice(
      seq('<', $._ts_contents, '>'),
      seq('<', $._ts_contents, '>--<', $._ts_contents, '>'),
      seq('[', $._ts_contents, ']'),
      seq('[', $._ts_contents, ']--[', $._ts_contents, ']'),
      seq('<%%', $.tsexp, token(prec(0, '>'))),
      seq('[%%', $.tsexp, token(prec(0, ']'))),
    ),

    tsexp: $ => repeat1(alias($._ts_expr, $.expr)),

    _ts_contents: $ => seq(
      repeat($._ts_element),
      field('date', $.date),
      repeat($._ts_element),
    ),

    _ts_element: $ => choice(
      field('day', $.day),
      field('time', $.time),
      field('duration', $.duration),
      field('repeat', $.repeat),
      field('delay', $.delay),
      alias($._ts_word, $.expr),
    ),

    date: _ => rx(`${NUMBER}{1,4}-${NUMBER}{1,4}-${NUMBER}{1,4}`),

    day: _ => rx(`${LETTER}[^\\t\\n\\r${SPACE}>\\]]*`),

    time: _ => rx(TIME),

    duration: _ => rx(`${TIME}-${TIME}`),

    repeat: _ => rx(`(\\+|\\+\\+|\\.\\+)${NUMBER}+${LETTER}`),

    delay: _ => rx(`--?${NUMBER}+${LETTER}`),

    // Any other word inside a timestamp.
    _ts_word: _ => rx(`[^\\t\\n\\r${SPACE}<>\\[\\]]+`),

    paragraph: $ => seq(optional($._directive_list), $._multiline_text),

    fndef: $ => seq(
      optional($._directive_list),
      keyword('[fn:'),
      field('label', alias(rx(`[^\\t\\n\\r${SPACE}\\]]+`), $.expr)),
      ']',
      field('description', alias($._multiline_text, $.description)),
    ),

    _directive_list: $ => repeat1(field('directive', $.directive)),

    directive: $ => seq(
      '#+',
      field('name', alias($._immediate_expr, $.expr)),
      token.immediate(prec(0, ':')),
      optional(field('value', alias($._expr_line, $.value))),
      $._line_end,
    ),

    // Consecutive comment lines form one comment.
    comment: $ => prec.right(repeat1(seq(/#[^+\n\r]/, optional(repeat1($.expr)), $._line_end))),

    drawer: $ => prec.dynamic(1, seq(
      optional($._directive_list),
      ':',
      field('name', alias($._noc_expr, $.expr)),
      token.immediate(':'),
      $._newline,
      optional(field('contents', $.contents)),
      keyword(':end:'),
      $._line_end,
    )),

    block: $ => seq(
      optional($._directive_list),
      keyword('#+begin_'),
      field('name', $.expr),
      repeat(field('parameter', $.expr)),
      $._newline,
      optional(field('contents', $.contents)),
      keyword('#+end_'),
      field('end_name', alias($._immediate_expr, $.expr)),
      $._line_end,
    ),

    dynamic_block: $ => seq(
      optional($._directive_list),
      keyword('#+begin:'),
      field('name', $.expr),
      repeat(field('parameter', $.expr)),
      $._newline,
      optional(field('contents', $.contents)),
      keyword('#+end:'),
      optional(field('end_name', $.expr)),
      $._line_end,
    ),

    list: $ => seq(
      optional($._directive_list),
      $._liststart,
      repeat(seq($.listitem, $._listitemend, optional(repeat1($._newline)))),
      $.listitem,
      $._listend,
    ),

    listitem: $ => seq(
      field('bullet', $.bullet),
      optional(field('checkbox', $.checkbox)),
      choice($._eof, field('contents', $._body_contents)),
    ),

    checkbox: $ => choice(
      '[ ]',
      seq('[', field('status', alias($._checkbox_status, $.expr)), token.immediate(']')),
    ),

    // Consecutive rows and rule lines form one table.
    table: $ => prec.right(seq(
      optional($._directive_list),
      repeat1(choice($.row, $.hr)),
      repeat($.formula),
    )),

    // A bar after the last cell and before the line end closes the row.
    row: $ => prec(1, seq(
      repeat1($.cell),
      optional(token(prec(1, '|'))),
      $._line_end,
    )),

    cell: $ => seq(
      token(prec(1, '|')),
      optional(field('contents', alias($._expr_line, $.contents))),
    ),

    hr: $ => seq(
      token(prec(1, '|')),
      repeat1(seq(token.immediate(prec(1, /[+-]+/)), optional('|'))),
      $._line_end,
    ),

    formula: $ => seq(
      keyword('#+tblfm:'),
      optional(field('formula', $._expr_line)),
      $._line_end,
    ),

    latex_env: $ => seq(
      optional($._directive_list),
      choice(
        seq(
          keyword('\\begin{'),
          field('name', alias(rx(`[*${LETTER}${NUMBER}]+`), $.name)),
          token.immediate('}'),
          $._newline,
          optional(field('contents', $.contents)),
          keyword('\\end{'),
          alias(rx(`[*${LETTER}${NUMBER}]+`), $.name),
          token.immediate('}'),
        ),
        seq(/\\\[[\n\r]/, optional(field('contents', $.contents)), alias(/\\\]/, '\\]')),
        seq(/\\\([\n\r]/, optional(field('contents', $.contents)), alias(/\\\)/, '\\)')),
      ),
      $._line_end,
    ),

    _newline: _ => choice('\n', '\r'),

    _line_end: $ => choice('\n', '\r', $._eof),

    contents: $ => seq(
      optional($._expr_line),
      repeat1($._newline),
      repeat(seq($._expr_line, repeat1($._newline))),
    ),

    _expr_line: $ => repeat1($.expr),

    _multiline_text: $ => repeat1(seq(repeat1($.expr), $._line_end)),

    _immediate_expr: $ => repeat1(choice(...continuationTokens($))),

    _noc_expr: $ => repeat1(choice(...continuationTokens($, [':']))),

    // The status of a checkbox: one character.
    _checkbox_status: $ => choice(...continuationTokens($, ['>', ']'])),

    _ts_expr: $ => seq(
      choice(...startTokens($, ['>', ']'])),
      repeat(choice(...continuationTokens($, ['>', ']']))),
    ),

    expr: $ => seq(
      choice(...startTokens($)),
      repeat(choice(...continuationTokens($))),
    ),
  },
});
