// Markdown block structure.
//
// The external scanner (src/scanner.c) keeps the stack of open blocks and
// turns the line structure into tokens: line endings, the continuation
// markers of open containers, block starts and block closes. The rules here
// say what each block holds. The text of paragraphs and ATX headings is left
// in `inline` nodes, which a host parses with the markdown_inline grammar.

const {PRECEDENCE_LEVEL_LINK, punctuation, commonRules} = require('./common.js');

function htmlBlock($, start, end) {
  return seq(
    start,
    repeat(choice($._line, $._newline, seq(end, $._close_block))),
    $._block_close,
    optional($.block_continuation),
  );
}

function htmlBlockToBlankLine($, start) {
  return seq(
    start,
    repeat(choice($._line, seq($._newline, optional(seq($._blank_line, $._close_block))))),
    $._block_close,
    optional($.block_continuation),
  );
}

function section($, level) {
  const nested = [];
  for (let n = level + 1; n <= 6; n++) nested.push(alias($['_section' + n], $.section));
  const content = nested.length ? choice($._block_not_section, ...nested) : $._block_not_section;
  return prec.right(seq(
    alias($['_atx_heading_level' + level], $.atx_heading),
    repeat(content),
  ));
}

function atxHeading($, level) {
  return prec(1, seq(
    $['atx_h' + level + '_marker'],
    optional($._atx_heading_content),
    $._newline,
  ));
}

function setextHeading($, underline) {
  return seq(
    field('heading_content', $.paragraph),
    underline,
    choice($._newline, $._eof),
  );
}

function fencedCodeBlock($, open, close) {
  return seq(
    alias(open, $.fenced_code_block_delimiter),
    optional($._whitespace),
    optional(field('info_string', $.info_string)),
    $._newline,
    optional($.code_fence_content),
    optional(seq(
      alias(close, $.fenced_code_block_delimiter),
      $._close_block,
      choice($._newline, $._eof),
    )),
    $._block_close,
  );
}

function listItem($, marker) {
  return seq(
    marker,
    optional($.block_continuation),
    $._list_item_content,
    $._block_close,
    optional($.block_continuation),
  );
}

module.exports = grammar({
  name: 'markdown',

  extras: _ => [],

  externals: $ => [
    $._line_ending,
    $._soft_line_ending,
    $._block_close,
    $.block_continuation,
    $.block_quote_marker,
    $._indented_chunk_start,
    $.atx_h1_marker,
    $.atx_h2_marker,
    $.atx_h3_marker,
    $.atx_h4_marker,
    $.atx_h5_marker,
    $.atx_h6_marker,
    $.setext_h1_underline,
    $.setext_h2_underline,
    $._thematic_break,
    $._list_marker_minus,
    $._list_marker_plus,
    $._list_marker_star,
    $._list_marker_parenthesis,
    $._list_marker_dot,
    $._list_marker_minus_dont_interrupt,
    $._list_marker_plus_dont_interrupt,
    $._list_marker_star_dont_interrupt,
    $._list_marker_parenthesis_dont_interrupt,
    $._list_marker_dot_dont_interrupt,
    $._fence_open_backtick,
    $._fence_open_tilde,
    $._blank_line_start,
    $._fence_close_backtick,
    $._fence_close_tilde,
    $._html_block_1_start,
    $._html_block_1_end,
    $._html_block_2_start,
    $._html_block_3_start,
    $._html_block_4_start,
    $._html_block_5_start,
    $._html_block_6_start,
    $._html_block_7_start,
    $._close_block,
    $._no_indented_chunk,
    $._error,
    $._trigger_error,
    $._eof,
    $.minus_metadata,
    $.plus_metadata,
    $._pipe_table_start,
    $._pipe_table_line_ending,
  ],

  conflicts: $ => [
    [$.link_reference_definition],
    [$.link_label, $._line],
    [$.link_reference_definition, $._line],
  ],

  rules: {
    document: $ => seq(
      optional(choice($.minus_metadata, $.plus_metadata)),
      optional(alias(prec.right(repeat1($._block_not_section)), $.section)),
      repeat($.section),
    ),

    ...commonRules,

    _last_token_punctuation: _ => choice(),

    _block: $ => choice($._block_not_section, $.section),

    _block_not_section: $ => choice(
      alias($._setext_heading_level1, $.setext_heading),
      alias($._setext_heading_level2, $.setext_heading),
      $.paragraph,
      $.indented_code_block,
      $.fenced_code_block,
      $.html_block,
      $.link_reference_definition,
      $.block_quote,
      $.thematic_break,
      $.list,
      $._blank_line,
      $.pipe_table,
    ),

    section: $ => choice($._section1, $._section2, $._section3, $._section4, $._section5, $._section6),
    _section1: $ => section($, 1),
    _section2: $ => section($, 2),
    _section3: $ => section($, 3),
    _section4: $ => section($, 4),
    _section5: $ => section($, 5),
    _section6: $ => section($, 6),

    thematic_break: $ => seq($._thematic_break, choice($._newline, $._eof)),

    _atx_heading_level1: $ => atxHeading($, 1),
    _atx_heading_level2: $ => atxHeading($, 2),
    _atx_heading_level3: $ => atxHeading($, 3),
    _atx_heading_level4: $ => atxHeading($, 4),
    _atx_heading_level5: $ => atxHeading($, 5),
    _atx_heading_level6: $ => atxHeading($, 6),
    _atx_heading_content: $ => prec(1, seq(
      optional($._whitespace),
      field('heading_content', alias($._line, $.inline)),
    )),

    _setext_heading_level1: $ => setextHeading($, $.setext_h1_underline),
    _setext_heading_level2: $ => setextHeading($, $.setext_h2_underline),

    indented_code_block: $ => prec.right(seq(
      $._indented_chunk,
      repeat(choice($._indented_chunk, $._blank_line)),
    )),
    _indented_chunk: $ => seq(
      $._indented_chunk_start,
      repeat(choice($._line, $._newline)),
      $._block_close,
      optional($.block_continuation),
    ),

    fenced_code_block: $ => prec.right(choice(
      fencedCodeBlock($, $._fence_open_backtick, $._fence_close_backtick),
      fencedCodeBlock($, $._fence_open_tilde, $._fence_close_tilde),
    )),
    code_fence_content: $ => repeat1(choice(
      $._newline,
      seq($._line, choice($._newline, $._eof)),
    )),
    info_string: $ => choice(
      seq($.language, repeat(choice(
        $._line,
        $.backslash_escape,
        $.entity_reference,
        $.numeric_character_reference,
      ))),
      seq(
        repeat1(choice('{', '}')),
        optional(seq(
          choice($.language, $._whitespace),
          repeat(choice(
            $._line,
            $.backslash_escape,
            $.entity_reference,
            $.numeric_character_reference,
          )),
        )),
      ),
    ),
    language: $ => prec.right(repeat1(choice(
      $._word,
      punctuation($, ['{', '}', ',']),
      $.backslash_escape,
      $.entity_reference,
      $.numeric_character_reference,
    ))),

    html_block: $ => seq(
      optional($._whitespace),
      choice(
        $._html_block_1,
        $._html_block_2,
        $._html_block_3,
        $._html_block_4,
        $._html_block_5,
        $._html_block_6,
        $._html_block_7,
      ),
    ),
    _html_block_1: $ => htmlBlock($, $._html_block_1_start, $._html_block_1_end),
    _html_block_2: $ => htmlBlock($, $._html_block_2_start, '-->'),
    _html_block_3: $ => htmlBlock($, $._html_block_3_start, '?>'),
    _html_block_4: $ => htmlBlock($, $._html_block_4_start, '>'),
    _html_block_5: $ => htmlBlock($, $._html_block_5_start, ']]>'),
    _html_block_6: $ => htmlBlockToBlankLine($, $._html_block_6_start),
    _html_block_7: $ => htmlBlockToBlankLine($, $._html_block_7_start),

    link_reference_definition: $ => prec.dynamic(PRECEDENCE_LEVEL_LINK, seq(
      optional($._whitespace),
      $.link_label,
      ':',
      optional($._whitespace),
      optional(seq($._soft_line_break, optional($._whitespace))),
      $.link_destination,
      optional(prec.dynamic(2 * PRECEDENCE_LEVEL_LINK, seq(
        choice(
          seq($._whitespace, optional(seq($._soft_line_break, optional($._whitespace)))),
          seq($._soft_line_break, optional($._whitespace)),
        ),
        optional($._no_indented_chunk),
        $.link_title,
      ))),
      choice($._newline, $._soft_line_break, $._eof),
    )),
    _text_inline_no_link: $ => choice($._word, $._whitespace, punctuation($, ['[', ']'])),

    paragraph: $ => seq(
      alias(repeat1(choice($._line, $._soft_line_break)), $.inline),
      choice($._newline, $._eof),
    ),

    _blank_line: $ => seq($._blank_line_start, choice($._newline, $._eof)),

    block_quote: $ => seq(
      $.block_quote_marker,
      optional($.block_continuation),
      repeat($._block),
      $._block_close,
      optional($.block_continuation),
    ),

    list: $ => prec.right(choice(
      $._list_plus,
      $._list_minus,
      $._list_star,
      $._list_dot,
      $._list_parenthesis,
    )),
    _list_plus: $ => prec.right(repeat1(alias($._plus_list_item, $.list_item))),
    _list_minus: $ => prec.right(repeat1(alias($._minus_list_item, $.list_item))),
    _list_star: $ => prec.right(repeat1(alias($._star_list_item, $.list_item))),
    _list_dot: $ => prec.right(repeat1(alias($._dot_list_item, $.list_item))),
    _list_parenthesis: $ => prec.right(repeat1(alias($._parenthesis_list_item, $.list_item))),

    list_marker_plus: $ => choice($._list_marker_plus, $._list_marker_plus_dont_interrupt),
    list_marker_minus: $ => choice($._list_marker_minus, $._list_marker_minus_dont_interrupt),
    list_marker_star: $ => choice($._list_marker_star, $._list_marker_star_dont_interrupt),
    list_marker_dot: $ => choice($._list_marker_dot, $._list_marker_dot_dont_interrupt),
    list_marker_parenthesis: $ => choice(
      $._list_marker_parenthesis,
      $._list_marker_parenthesis_dont_interrupt,
    ),

    _plus_list_item: $ => listItem($, $.list_marker_plus),
    _minus_list_item: $ => listItem($, $.list_marker_minus),
    _star_list_item: $ => listItem($, $.list_marker_star),
    _dot_list_item: $ => listItem($, $.list_marker_dot),
    _parenthesis_list_item: $ => listItem($, $.list_marker_parenthesis),

    _list_item_content: $ => choice(
      prec(1, seq(
        $._blank_line,
        $._blank_line,
        $._close_block,
        optional($.block_continuation),
      )),
      repeat1($._block),
      seq(
        choice($.task_list_marker_checked, $.task_list_marker_unchecked),
        $._whitespace,
        $.paragraph,
        repeat($._block),
      ),
    ),

    _newline: $ => seq($._line_ending, optional($.block_continuation)),
    _soft_line_break: $ => seq($._soft_line_ending, optional($.block_continuation)),

    _line: $ => prec.right(repeat1(choice($._word, $._whitespace, punctuation($, [])))),

    _word: _ => choice(
      /[^\x00\t\n\r\x20-\x2F\x3A-\x40\x5B-\x60\x7B-\x7E]+/,
      /\[[xX]\]/,
      /\[[ \t]\]/,
    ),
    _whitespace: _ => /[ \t]+/,

    task_list_marker_checked: _ => prec(1, /\[[xX]\]/),
    task_list_marker_unchecked: _ => prec(1, /\[[ \t]\]/),

    pipe_table: $ => prec.right(seq(
      $._pipe_table_start,
      alias($.pipe_table_row, $.pipe_table_header),
      $._newline,
      $.pipe_table_delimiter_row,
      repeat(seq($._pipe_table_newline, optional($.pipe_table_row))),
      choice($._newline, $._eof),
    )),

    _pipe_table_newline: $ => seq($._pipe_table_line_ending, optional($.block_continuation)),

    pipe_table_delimiter_row: $ => seq(
      optional(seq(optional($._whitespace), '|')),
      repeat1(prec.right(seq(
        optional($._whitespace),
        $.pipe_table_delimiter_cell,
        optional($._whitespace),
        '|',
      ))),
      optional(choice(
        $._whitespace,
        seq(optional($._whitespace), $.pipe_table_delimiter_cell, optional($._whitespace)),
      )),
    ),

    pipe_table_delimiter_cell: $ => seq(
      optional(alias(':', $.pipe_table_align_left)),
      repeat1('-'),
      optional(alias(':', $.pipe_table_align_right)),
    ),

    pipe_table_row: $ => seq(
      optional(seq(optional($._whitespace), '|')),
      choice(
        seq(optional($._whitespace), $.pipe_table_cell, optional($._whitespace)),
        seq(
          repeat1(prec.right(seq(
            choice(
              seq(optional($._whitespace), $.pipe_table_cell, optional($._whitespace)),
              alias($._whitespace, $.pipe_table_cell),
            ),
            '|',
          ))),
          optional(choice(
            $._whitespace,
            seq(optional($._whitespace), $.pipe_table_cell, optional($._whitespace)),
          )),
        ),
      ),
    ),

    pipe_table_cell: $ => prec.right(seq(
      choice($._word, $._backslash_escape, punctuation($, ['|'])),
      repeat(choice($._word, $._whitespace, $._backslash_escape, punctuation($, ['|']))),
    )),
  },
});
