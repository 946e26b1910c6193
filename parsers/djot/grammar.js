// Djot. The external scanner (src/scanner.c) tracks open blocks and open
// inline spans and produces the block structure and the delimiters of
// inline markup; ambiguities between markup and literal text are left to the
// GLR parser and settled by dynamic precedence.

const LIST_KINDS = [
  'dash', 'star', 'plus', 'task', 'definition',
  'decimal_period', 'lower_alpha_period', 'upper_alpha_period', 'lower_roman_period',
  'upper_roman_period',
  'decimal_paren', 'lower_alpha_paren', 'upper_alpha_paren', 'lower_roman_paren',
  'upper_roman_paren',
  'decimal_parens', 'lower_alpha_parens', 'upper_alpha_parens', 'lower_roman_parens',
  'upper_roman_parens',
];

const ORDERED_KINDS = LIST_KINDS.slice(5);

// A link destination in parentheses, where a backslash before ")" keeps it.
const INLINE_LINK_URL = /([^)\n]|\\\))+/;

const AUTOLINK_BODY = /[^>\t\n\x0B\x0C\r ]+/;

// Inline elements that beat reading their pieces as literal symbols.
const MARKUP_ELEMENTS = [
  '_image', '_link', 'footnote_reference', 'emphasis', 'strong', 'superscript', 'subscript',
  'highlighted', 'insert', 'delete',
];

const PLAIN_ELEMENTS = [
  '_smart_punctuation', '_todo_highlights', '_symbol_fallback', '_text', 'autolink',
  'backslash_escape', 'symbol', 'hard_line_break', 'inline_comment', 'math', 'raw_inline',
  'verbatim',
];

// Spans with a begin rule, a zero-width begin token from the scanner and an
// end token.
const SIMPLE_SPANS = ['superscript', 'subscript', 'highlighted', 'insert', 'delete'];

// Inline math is shown as `math`, like display math.
const element = ($, name) => name === 'math' ? alias($._inline_math, $.math) : $[name];

function listRules() {
  const rules = {};
  rules.list = $ => choice(...LIST_KINDS.map(kind => $['_list_' + kind]));
  for (const kind of LIST_KINDS) {
    rules['_list_' + kind] = $ => seq(
      repeat1(alias($['list_item_' + kind], $.list_item)),
      $._block_close,
    );
    if (kind === 'definition') {
      rules.list_item_definition = $ => seq(
        field('marker', $.list_marker_definition),
        field('term', $.term),
        choice($._close_paragraph, $._eof_or_newline),
        optional(field('definition', alias(repeat1(seq(
          optional($._block_quote_prefix),
          $._list_item_continuation,
          choice($._block_with_heading, $._newline),
        )), $.definition))),
        $._list_item_end,
      );
    } else {
      const marker = kind === 'task' ? 'list_marker_task' : 'list_marker_' + kind;
      rules['list_item_' + kind] = $ => seq(
        optional($._block_quote_prefix),
        field('marker', $[marker]),
        field('content', $.list_item_content),
      );
    }
  }
  return rules;
}

function spanRules() {
  const rules = {};
  for (const name of SIMPLE_SPANS) {
    rules[name] = $ => seq(
      field('begin_marker', $[name + '_begin']),
      $['_' + name + '_mark_begin'],
      field('content', alias($._inline, $.content)),
      field('end_marker', $[name + '_end']),
    );
  }
  return rules;
}

module.exports = grammar({
  name: 'djot',

  extras: _ => [],

  conflicts: $ => [
    [$._table_row],
    [$.list_item_upper_roman_parens],
    [$.list_item_lower_roman_parens],
    [$.list_item_upper_alpha_parens],
    [$.list_item_lower_alpha_parens],
    [$.list_item_decimal_parens],
    [$.list_item_upper_roman_paren],
    [$.list_item_lower_roman_paren],
    [$.list_item_upper_alpha_paren],
    [$.list_item_lower_alpha_paren],
    [$.list_item_decimal_paren],
    [$.list_item_upper_roman_period],
    [$.list_item_lower_roman_period],
    [$.list_item_upper_alpha_period],
    [$.list_item_lower_alpha_period],
    [$.list_item_decimal_period],
    [$.list_item_task],
    [$.list_item_plus],
    [$.list_item_star],
    [$.list_item_dash],
    [$.term, $._block_quote_content, $.list_item_dash, $.list_item_star, $.list_item_plus, $.list_item_task, $.list_item_decimal_period, $.list_item_lower_alpha_period, $.list_item_upper_alpha_period, $.list_item_lower_roman_period, $.list_item_upper_roman_period, $.list_item_decimal_paren, $.list_item_lower_alpha_paren, $.list_item_upper_alpha_paren, $.list_item_lower_roman_paren, $.list_item_upper_roman_paren, $.list_item_decimal_parens, $.list_item_lower_alpha_parens, $.list_item_upper_alpha_parens, $.list_item_lower_roman_parens, $.list_item_upper_roman_parens, $._table_row],
    [$._curly_bracket_span_fallback, $.inline_attribute],
    [$.term],
    [$._symbol_fallback, $.image_description],
    [$._symbol_fallback, $.link_text, $.span],
    [$._block_with_heading, $.term, $.list_item_dash, $.list_item_star, $.list_item_plus, $.list_item_task, $.list_item_decimal_period, $.list_item_lower_alpha_period, $.list_item_upper_alpha_period, $.list_item_lower_roman_period, $.list_item_upper_roman_period, $.list_item_decimal_paren, $.list_item_lower_alpha_paren, $.list_item_upper_alpha_paren, $.list_item_lower_roman_paren, $.list_item_upper_roman_paren, $.list_item_decimal_parens, $.list_item_lower_alpha_parens, $.list_item_upper_alpha_parens, $.list_item_lower_roman_parens, $.list_item_upper_roman_parens, $._table_row],
    [$.table],
    [$._symbol_fallback, $.delete_begin],
    [$._symbol_fallback, $.insert_begin],
    [$._symbol_fallback, $.highlighted_begin],
    [$._symbol_fallback, $.emphasis_begin],
    [$._symbol_fallback, $.strong_begin],
    [$._symbol_fallback, $.subscript_begin],
    [$._symbol_fallback, $.superscript_begin],
    [$._symbol_fallback, $.footnote_marker_begin],
    [$._symbol_fallback, $.link_text],
    [$._symbol_fallback, $._inline_math],
    [$.math, $._symbol_fallback],
  ],

  externals: $ => [
    $._ignored,
    $._block_close,
    $._eof_or_newline,
    $._newline,
    $._newline_inline,
    $._non_whitespace_check,
    $.hard_line_break,
    $.frontmatter_marker,
    $._heading_marker,
    $._heading_continuation_marker,
    $.div_marker_begin,
    $.div_marker_end,
    $.code_block_marker_begin,
    $.code_block_marker_end,
    $.list_marker_dash,
    $.list_marker_star,
    $.list_marker_plus,
    $._list_marker_task_begin,
    $.list_marker_definition,
    ...ORDERED_KINDS.map(kind => $['list_marker_' + kind]),
    $._list_item_continuation,
    $._list_item_end,
    $._indented_content_spacer,
    $._close_paragraph,
    $.block_quote_marker,
    $._block_quote_continuation,
    $._thematic_break_dash,
    $._thematic_break_star,
    $._footnote_mark_begin,
    $._footnote_continuation,
    $._footnote_end,
    $._link_ref_def_mark_begin,
    $._link_ref_def_label_end,
    $._table_header_begin,
    $._table_separator_begin,
    $._table_row_begin,
    $._table_row_end_newline,
    $._table_cell_end,
    $._table_caption_marker,
    $._table_caption_end,
    $._block_attribute_begin,
    $._comment_end_marker,
    $._comment_close,
    $._inline_comment_begin,
    $.math_marker_begin,
    $.math_marker_end,
    $.content,
    $._emphasis_mark_begin,
    $.emphasis_end,
    $._strong_mark_begin,
    $.strong_end,
    $._superscript_mark_begin,
    $.superscript_end,
    $._subscript_mark_begin,
    $.subscript_end,
    $._highlighted_mark_begin,
    $.highlighted_end,
    $._insert_mark_begin,
    $.insert_end,
    $._delete_mark_begin,
    $.delete_end,
    $._parens_span_mark_begin,
    $._parens_span_end,
    $._curly_bracket_span_mark_begin,
    $._curly_bracket_span_end,
    $._square_bracket_span_mark_begin,
    $._square_bracket_span_end,
    $._in_fallback,
    $._error,
  ],

  rules: {
    document: $ => seq(
      optional($.frontmatter),
      repeat(choice($._block_with_section, $._newline)),
    ),

    frontmatter: $ => seq(
      $.frontmatter_marker,
      $._whitespace,
      optional(field('language', $.language)),
      $._newline,
      field('content', $.frontmatter_content),
      $.frontmatter_marker,
      $._newline,
    ),

    frontmatter_content: $ => repeat1($._line),

    _line: $ => seq(/[^\n]*/, $._newline),

    _block_with_section: $ => choice($._block_element, $.section),

    _block_with_heading: $ => choice(
      $._block_element,
      $.heading,
      seq($._block_quote_continuation, choice($._block_element, $.heading, $._newline)),
    ),

    _block_element: $ => choice(
      $._paragraph,
      $.block_attribute,
      $.block_quote,
      $.code_block,
      $.div,
      $.footnote,
      $.link_reference_definition,
      $.list,
      $.math,
      $.raw_block,
      $.table,
      $.thematic_break,
    ),

    section: $ => seq(
      field('heading', $.heading),
      optional(field('content', alias(
        repeat1(choice($._block_with_section, $._newline)),
        $.section_content,
      ))),
      $._block_close,
    ),

    heading: $ => seq(
      field('marker', alias($._heading_marker, $.marker)),
      field('content', alias($._heading_content, $.content)),
      $._block_close,
      optional($._eof_or_newline),
    ),

    _heading_content: $ => seq(
      $._inline_line,
      repeat(seq(alias($._heading_continuation_marker, $.marker), $._inline_line)),
    ),

    _inline_line: $ => seq($._inline, $._eof_or_newline),

    _paragraph: $ => seq(
      alias($.term, $.paragraph),
      choice($._close_paragraph, $._eof_or_newline),
    ),

    term: $ => seq(
      optional($._block_quote_prefix),
      $._inline,
      repeat(seq($._newline_inline, optional($._block_quote_prefix), $._inline)),
      $._eof_or_newline,
    ),

    _block_quote_prefix: $ => repeat1(alias($._block_quote_continuation, $.block_quote_marker)),

    block_quote: $ => seq(
      $.block_quote_marker,
      field('content', alias($._block_quote_content, $.content)),
      $._block_close,
    ),

    _block_quote_content: $ => seq(
      $._block_element,
      repeat(seq($._block_quote_prefix, optional($._block_element))),
    ),

    thematic_break: $ => seq(choice($._thematic_break_dash, $._thematic_break_star), $._newline),

    code_block: $ => seq(
      $.code_block_marker_begin,
      $._whitespace,
      optional(field('language', $.language)),
      $._newline,
      optional(field('code', $.code)),
      $._block_close,
      optional(seq($.code_block_marker_end, $._newline)),
    ),

    raw_block: $ => seq(
      alias($.code_block_marker_begin, $.raw_block_marker_begin),
      $._whitespace,
      field('info', $.raw_block_info),
      $._newline,
      optional(field('content', alias($.code, $.content))),
      $._block_close,
      optional(seq(alias($.code_block_marker_end, $.raw_block_marker_end), $._newline)),
    ),

    raw_block_info: $ => seq(
      field('marker', alias('=', $.language_marker)),
      field('language', $.language),
    ),

    code: $ => repeat1(seq(optional($._block_quote_prefix), $._line)),

    div: $ => seq(
      $._div_marker_begin,
      $._newline,
      optional(field('content', alias(
        repeat1(choice($._block_with_heading, $._newline)),
        $.content,
      ))),
      optional($._block_quote_prefix),
      $._block_close,
      optional(seq($.div_marker_end, $._newline)),
    ),

    _div_marker_begin: $ => seq(
      $.div_marker_begin,
      optional(seq($._whitespace1, field('class', $.class_name))),
    ),

    class_name: $ => $._id,

    reference_label: $ => $._id,

    key: $ => $._id,

    math: $ => seq(
      field('math_marker', alias('$$', $.math_marker)),
      field('begin_marker', $.math_marker_begin),
      field('content', $.content),
      field('end_marker', $.math_marker_end),
      $._newline,
    ),

    link_reference_definition: $ => seq(
      $._link_ref_def_mark_begin,
      '[',
      field('label', alias($._inline, $.link_label)),
      $._link_ref_def_label_end,
      ']',
      ':',
      optional(seq($._whitespace1, field('destination', $.link_destination))),
      $._newline,
    ),

    block_attribute: $ => seq(
      alias($._block_attribute_begin, '{'),
      optional(field('args', alias(repeat1(choice(
        alias($._comment, $.comment),
        $._newline,
        $._whitespace1,
        $.class,
        $.identifier,
        $.key_value,
      )), $.args))),
      '}',
      $._newline,
    ),

    class: $ => seq('.', alias($.class_name, 'class')),

    key_value: $ => seq(field('key', $.key), '=', field('value', $.value)),

    value: $ => choice(seq('"', /[^"\n]+/, '"'), /[a-zA-Z0-9_]+/),

    _comment: $ => seq(
      '%',
      optional(field('content', alias(repeat1(choice(/[^%}\\]/, $.backslash_escape)), $.content))),
      choice(alias($._comment_end_marker, '%'), $._comment_close),
    ),

    footnote: $ => seq(
      $._footnote_mark_begin,
      $.footnote_marker_begin,
      field('label', $.reference_label),
      $.footnote_marker_end,
      $._whitespace1,
      field('content', $.footnote_content),
    ),

    footnote_content: $ => seq(
      choice($._block_with_heading, $._newline),
      $._indented_content_spacer,
      repeat(seq(
        optional($._block_quote_prefix),
        $._footnote_continuation,
        choice($._block_with_heading, $._newline),
        $._indented_content_spacer,
      )),
      $._footnote_end,
    ),

    ...listRules(),

    list_marker_task: $ => seq(
      $._list_marker_task_begin,
      field('checkmark', choice($.checked, $.unchecked)),
      $._whitespace1,
    ),

    checked: $ => seq('[', choice('x', 'X'), token.immediate(']')),

    unchecked: $ => seq('[', ' ', token.immediate(']')),

    list_item_content: $ => seq(
      choice($._block_with_heading, $._newline),
      $._indented_content_spacer,
      repeat(seq(
        optional($._block_quote_prefix),
        $._list_item_continuation,
        choice($._block_with_heading, $._newline),
        $._indented_content_spacer,
      )),
      $._list_item_end,
    ),

    table: $ => seq(
      repeat1(choice($._table_row, $.table_header, $.table_row, $.table_separator)),
      optional($._newline),
      optional($.table_caption),
    ),

    _table_row: $ => seq(
      $._block_quote_prefix,
      choice($.table_header, $.table_row, $.table_separator),
    ),

    table_header: $ => seq(
      alias($._table_header_begin, '|'),
      repeat($._table_cell),
      $._table_row_end_newline,
    ),

    table_row: $ => seq(
      alias($._table_row_begin, '|'),
      repeat($._table_cell),
      $._table_row_end_newline,
    ),

    table_separator: $ => seq(
      alias($._table_separator_begin, '|'),
      repeat($._table_cell_alignment),
      $._table_row_end_newline,
    ),

    _table_cell: $ => seq(alias($._inline, $.table_cell), alias($._table_cell_end, '|')),

    _table_cell_alignment: $ => seq($.table_cell_alignment, alias($._table_cell_end, '|')),

    table_caption: $ => seq(
      field('marker', alias($._table_caption_marker, $.marker)),
      field('content', alias(repeat1($._inline_line), $.content)),
      choice($._table_caption_end, '\0'),
    ),

    // Inline layer

    // A rule of its own rather than a bare repetition: its repetition is the
    // one the emphasis content repeats too.
    _inline: $ => prec.left(repeat1(choice($._inline_element, $.span, $._newline_inline, $._whitespace1))),

    _inline_element: $ => choice(
      prec.dynamic(100, seq(
        choice(...MARKUP_ELEMENTS.map(name => $[name])),
        optional($._curly_bracket_span_fallback),
      )),
      seq(
        choice(...PLAIN_ELEMENTS.map(name => element($, name))),
        optional($._curly_bracket_span_fallback),
      ),
      prec.dynamic(200, seq(
        choice(...MARKUP_ELEMENTS.map(name => $[name]), ...PLAIN_ELEMENTS.map(name => element($, name))),
        field('attribute', $.inline_attribute),
      )),
    ),

    _image: $ => choice($.full_reference_image, $.collapsed_reference_image, $.inline_image),

    _link: $ => choice($.full_reference_link, $.collapsed_reference_link, $.inline_link),

    _smart_punctuation: $ => choice($.quotation_marks, $.ellipsis, $.em_dash, $.en_dash),

    _todo_highlights: $ => choice($.todo, $.note, $.fixme),

    _text: $ => prec.right(repeat1(/[^\n\x0B\x0C\r\t ]/)),

    _curly_bracket_span_fallback: $ => seq(
      '{',
      choice($._curly_bracket_span_mark_begin, $._in_fallback),
    ),

    autolink: $ => seq('<', AUTOLINK_BODY, '>'),

    _symbol_fallback: $ => choice(
      '$',
      '$$',
      '*',
      '<',
      '[]',
      '_',
      seq('<', AUTOLINK_BODY),
      seq(choice('![', '[', '[^'), choice($._square_bracket_span_mark_begin, $._in_fallback)),
      seq('(', choice($._parens_span_mark_begin, $._in_fallback)),
      seq(choice('^', '{^'), choice($._superscript_mark_begin, $._in_fallback)),
      seq(choice('~', '{~'), choice($._subscript_mark_begin, $._in_fallback)),
      seq('{*', choice($._strong_mark_begin, $._in_fallback)),
      seq('{_', choice($._emphasis_mark_begin, $._in_fallback)),
      seq('{=', choice($._highlighted_mark_begin, $._in_fallback)),
      seq('{+', choice($._insert_mark_begin, $._in_fallback)),
      seq('{-', choice($._delete_mark_begin, $._in_fallback)),
      seq('*', $._non_whitespace_check, choice($._strong_mark_begin, $._in_fallback)),
      seq('_', $._non_whitespace_check, choice($._emphasis_mark_begin, $._in_fallback)),
    ),

    emphasis: $ => seq(
      field('begin_marker', $.emphasis_begin),
      $._emphasis_mark_begin,
      field('content', alias($._emphasis_content, $.content)),
      field('end_marker', $.emphasis_end),
    ),

    strong: $ => seq(
      field('begin_marker', $.strong_begin),
      $._strong_mark_begin,
      field('content', alias($._emphasis_content, $.content)),
      field('end_marker', $.strong_end),
    ),

    _emphasis_content: $ => seq(
      repeat(choice($._inline_element, $.span, $._newline_inline, $._whitespace1)),
      choice($._inline_element, $.span),
    ),

    emphasis_begin: $ => choice('{_', seq('_', $._non_whitespace_check)),

    strong_begin: $ => choice('{*', seq('*', $._non_whitespace_check)),

    ...spanRules(),

    superscript_begin: $ => choice('^', '{^'),
    subscript_begin: $ => choice('~', '{~'),
    highlighted_begin: $ => '{=',
    insert_begin: $ => '{+',
    delete_begin: $ => '{-',

    footnote_reference: $ => seq(
      $.footnote_marker_begin,
      $._square_bracket_span_mark_begin,
      $.reference_label,
      alias($._square_bracket_span_end, $.footnote_marker_end),
    ),

    footnote_marker_begin: $ => '[^',

    full_reference_image: $ => seq(field('description', $.image_description), $._link_label),

    collapsed_reference_image: $ => seq(field('description', $.image_description), token.immediate('[]')),

    inline_image: $ => seq(
      field('description', $.image_description),
      field('destination', $.inline_link_destination),
    ),

    image_description: $ => seq(
      '![',
      $._square_bracket_span_mark_begin,
      optional($._inline),
      alias($._square_bracket_span_end, ']'),
    ),

    full_reference_link: $ => seq(field('text', $.link_text), $._link_label),

    collapsed_reference_link: $ => seq(field('text', $.link_text), token.immediate('[]')),

    inline_link: $ => seq(
      field('text', $.link_text),
      field('destination', $.inline_link_destination),
    ),

    link_text: $ => choice(
      '[]',
      seq('[', $._square_bracket_span_mark_begin, $._inline, alias($._square_bracket_span_end, ']')),
    ),

    _link_label: $ => seq('[', field('label', alias($._inline, $.link_label)), ']'),

    inline_link_destination: $ => seq(
      '(',
      $._parens_span_mark_begin,
      $._inline_link_url,
      alias($._parens_span_end, ')'),
    ),

    _inline_link_url: $ => repeat1(choice(INLINE_LINK_URL, $._newline_inline)),

    span: $ => prec.dynamic(100, seq(
      '[',
      $._square_bracket_span_mark_begin,
      field('content', alias($._inline, $.content)),
      alias($._square_bracket_span_end, ']'),
      field('attribute', $.inline_attribute),
    )),

    inline_attribute: $ => seq(
      '{',
      $._curly_bracket_span_mark_begin,
      optional(alias(repeat1(choice(
        alias($._comment, $.comment),
        $._newline_inline,
        $._whitespace1,
        $.class,
        $.identifier,
        $.key_value,
      )), $.args)),
      alias($._curly_bracket_span_end, '}'),
    ),

    inline_comment: $ => seq(
      $._whitespace1,
      $._inline_comment_begin,
      $._curly_bracket_span_mark_begin,
      $._comment,
      alias($._curly_bracket_span_end, '}'),
    ),

    verbatim: $ => seq(
      field('begin_marker', alias($.math_marker_begin, $.verbatim_marker_begin)),
      field('content', $.content),
      field('end_marker', alias($.math_marker_end, $.verbatim_marker_end)),
    ),

    _inline_math: $ => seq(
      field('math_marker', alias('$', $.math_marker)),
      field('begin_marker', $.math_marker_begin),
      field('content', $.content),
      field('end_marker', $.math_marker_end),
    ),

    raw_inline: $ => seq(
      field('begin_marker', alias($.math_marker_begin, $.raw_inline_marker_begin)),
      field('content', $.content),
      field('end_marker', alias($.math_marker_end, $.raw_inline_marker_end)),
      field('attribute', $.raw_inline_attribute),
    ),

    raw_inline_attribute: $ => seq(token.immediate('{='), field('language', $.language), '}'),

    todo: $ => choice('TODO', 'WIP'),

    note: $ => choice('NOTE', 'INFO', 'XXX'),

    // Tokens

    fixme: $ => 'FIXME',

    quotation_marks: $ => token(choice('{"', '"}', '{\'', '\'}')),

    ellipsis: $ => '...',

    em_dash: $ => '---',

    en_dash: $ => '--',

    symbol: $ => /:[a-zA-Z0-9_\-]+:/,

    backslash_escape: $ => /\\[^\r\n]/,

    identifier: $ => /#[^\s}]+/,

    footnote_marker_end: $ => ']:',

    link_destination: $ => /[^ \t\n\x0B\x0C\r]+/,

    table_cell_alignment: $ => /[^|]+/,

    language: $ => /[^\t\n ={}]+/,

    _id: $ => /[a-zA-Z0-9_\-]+/,

    _whitespace1: $ => /[ \t]+/,

    _whitespace: $ => /[ \t]*/,
  },
});
