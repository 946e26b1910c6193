// AsciiDoc block structure. The external scanner (src/scanner.c) keeps the
// stack of open delimited blocks and recognises every token that depends on
// the start of a line; the text of a line is a single lexer token.

// An e-mail address in lower case: a dot-atom or quoted local part, and a
// domain of two or more labels or an address literal.
const ATOM = "[a-z0-9!#$%&'*+\\-/=?^_`{|}~]+";
const QUOTED_LOCAL = '"([\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x21\\x23-\\x5b\\x5d-\\x7f]|\\\\[\\x01-\\x09\\x0b\\x0c\\x0e-\\x7f])*"';
const LABEL = '[a-z0-9]([a-z0-9-]*[a-z0-9])?';
const OCTET = '(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])';
const ADDRESS_LITERAL = '\\[(' + OCTET + '\\.){3}(' + OCTET + '|[a-z0-9-]*[a-z0-9]:([\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x21-\\x5a\\x53-\\x7f]|\\\\[\\x01-\\x09\\x0b\\x0c\\x0e-\\x7f])+)\\]';
const EMAIL = new RegExp(
  '(' + ATOM + '(\\.' + ATOM + ')*|' + QUOTED_LOCAL + ')@(' +
  '(' + LABEL + '\\.)+' + LABEL + '|' + ADDRESS_LITERAL + ')',
);

// Single characters of text, one token each.
const ANY_CHAR = /[^\r\n]/;
const NOT_COMMA = /[^,\r\n]/;
const NOT_COLON = /[^:\r\n]/;

// A section of the given level holds blocks, comments and deeper sections.
function section($, level) {
  const deeper = [];
  for (let l = level + 1; l <= 5; l++) deeper.push(alias($['_section' + l], $.section));
  return prec.right(seq(
    optional($._block_attrs),
    $['title' + level],
    repeat(choice($._section_comment, ...deeper, alias($._section_body, $.section_block))),
  ));
}

// An item of one text line that a list continuation may extend by a block.
function listItem($, marker) {
  return prec.left(seq(
    marker,
    $._WHITE_SPACE,
    $.line,
    optional(seq($.list_continuation, $.block_element)),
  ));
}

// The content of listing and literal blocks: one character at a time, so
// that callouts can be found anywhere on a line, and include macros.
const verbatimBody = $ => repeat1(choice(
  $.block_macro,
  seq(repeat1(choice(ANY_CHAR, $.callout_marker)), $._block_end),
));

const csvCell = $ => alias(repeat1(NOT_COMMA), $.table_cell_content);
const dsvCell = $ => alias(repeat1(NOT_COLON), $.table_cell_content);

// An optional list of items separated by commas.
const commaSeparated = (item) => optional(seq(item, repeat(seq(',', item))));

module.exports = grammar({
  name: 'asciidoc',

  extras: $ => [$._NEWLINE],

  externals: $ => [
    $._eof,
    $.title_h0_marker,
    $.title_h1_marker,
    $.title_h2_marker,
    $.title_h3_marker,
    $.title_h4_marker,
    $.title_h5_marker,
    $.list_marker_star,
    $.list_marker_hyphen,
    $.list_marker_dot,
    $.list_marker_digit,
    $.list_marker_geek,
    $.list_marker_alpha,
    $.document_attr_marker,
    $.element_attr_marker,
    $.block_title_marker,
    $.breaks_marker,
    $.table_block_marker,
    $.ntable_block_marker,
    $.table_cell_attr,
    $.delimited_block_start_marker,
    $.delimited_block_end_marker,
    $.listing_block_start_marker,
    $.listing_block_end_marker,
    $.literal_block_marker,
    $.quoted_block_start_marker,
    $.quoted_block_end_marker,
    $.quoted_block_md_marker,
    $.quoted_paragraph_marker,
    $.open_block_marker,
    $.passthrough_block_marker,
    $.block_macro_name,
    $.callout_marker,
    $.callout_list_marker,
    $.line_comment_marker,
    $.block_comment_start_marker,
    $.block_comment_end_marker,
    $.admonition_note,
    $.admonition_tip,
    $.admonition_important,
    $.admonition_caution,
    $.admonition_warning,
    $.ident_marker,
    $.list_continuation,
    $.sidebar_block_start_marker,
    $.sidebar_block_end_marker,
    $.csv_table_block_marker,
    $.dsv_table_block_marker,
    $.term,
    $.description_marker,
  ],

  conflicts: $ => [
    [$.value],
    [$._value_run],
  ],

  rules: {
    document: $ => repeat($.block_element),

    block_element: $ => choice(
      $.document_title,
      $.document_attr,
      alias($._section1, $.section),
      alias($._section_body, $.section_block),
      $.line_comment,
      $.block_comment,
    ),

    // Header

    document_title: $ => seq(
      $.title_h0_marker,
      $._WHITE_SPACE,
      $.line,
      optional(seq($.author_line, $._NEWLINE, optional($.revision_line))),
      repeat(choice($.block_macro, $.document_attr)),
      $._block_end,
    ),

    author_line: $ => seq($.author, repeat(seq(';', $._WHITE_SPACE, $.author))),

    author: $ => seq(
      alias($._author_line_word, $.firstname),
      $._WHITE_SPACE,
      optional(seq(alias($._author_line_word, $.middlename), $._WHITE_SPACE)),
      alias($._author_line_word, $.lastname),
      optional(seq($._WHITE_SPACE, '<', $.email, '>')),
    ),

    _author_line_word: $ => repeat1(choice(/[^ ;\r\n]/, '\\ ', '\\;')),

    email: $ => EMAIL,

    revision_line: $ => seq(
      $.revnumber, ',', $._WHITE_SPACE, $.revdate, ':', $._WHITE_SPACE, $.revremark,
    ),

    revnumber: $ => repeat1(choice(NOT_COMMA, '\\,')),

    revdate: $ => repeat1(choice(NOT_COLON, '\\:')),

    revremark: $ => repeat1(ANY_CHAR),

    document_attr: $ => seq(
      $.document_attr_marker,
      alias(repeat1(choice(NOT_COLON, '\\:')), $.attr_name),
      alias(':', $.document_attr_marker),
      optional(seq(' ', optional(alias($.escaped_line, $.line)))),
      $._block_end,
    ),

    // Tables

    table_block: $ => seq(
      $.table_block_marker,
      repeat(choice($.table_cell, $.ntable_block)),
      $.table_block_marker,
    ),

    table_cell: $ => prec.right(choice(
      seq(optional($.table_cell_attr), '|', $.table_cell_content),
      seq(optional($.table_cell_attr), '|', /\n|\r\n/),
      seq(
        optional($.table_cell_attr),
        '|',
        /\n|\r\n/,
        alias($._section_block, $.section_block),
        repeat(seq($.list_continuation, alias($._section_block, $.section_block))),
      ),
    )),

    table_cell_content: $ => repeat1(choice(/[^|]/, '\\|')),

    ntable_block: $ => seq(
      optional($.element_attr),
      $.ntable_block_marker,
      repeat($.ntable_cell),
      $.ntable_block_marker,
    ),

    ntable_cell: $ => choice(
      seq(optional($.table_cell_attr), '!', repeat1(choice(/[^!]/, '\\!'))),
      seq(optional($.table_cell_attr), '!', /\n|\r\n/, alias($._section_block, $.section_block)),
    ),

    csv_table_block: $ => seq(
      $.csv_table_block_marker,
      repeat($.csv_record),
      $.csv_table_block_marker,
    ),

    csv_record: $ => seq(
      choice(
        seq(csvCell($), repeat(seq(',', optional(csvCell($))))),
        seq(',', optional(csvCell($)), repeat(seq(',', optional(csvCell($))))),
      ),
      $._block_end,
    ),

    dsv_table_block: $ => seq(
      $.dsv_table_block_marker,
      repeat($.dsv_record),
      $.dsv_table_block_marker,
    ),

    dsv_record: $ => seq(
      choice(
        seq(dsvCell($), repeat(seq(':', optional(dsvCell($))))),
        seq(':', optional(dsvCell($)), repeat(seq(':', optional(dsvCell($))))),
      ),
      $._block_end,
    ),

    // Block macros

    block_macro: $ => seq(
      $.block_macro_name,
      '::',
      optional(alias(repeat1(choice(/[^\[]/, '\\[')), $.target)),
      '[',
      commaSeparated($.block_macro_attr),
      ']',
      $._block_end,
    ),

    block_macro_attr: $ => seq($.attribute_name, optional(seq('=', $.attribute_value))),

    attribute_name: $ => repeat1(choice(/[^=]/, '\\=')),

    attribute_value: $ => repeat1(choice(/[^\]]/, '\\]')),

    escaped_line: $ => repeat1(choice(/[^\n\/]/, /\//, /\\\r?\n/, $.hard_wrap)),

    hard_wrap: $ => / \+/,

    // Attribute lists

    element_attr: $ => seq(
      $.element_attr_marker,
      optional($._WHITE_SPACE),
      optional(seq($._lead_attr, optional($._WHITE_SPACE))),
      repeat(seq(',', optional($._WHITE_SPACE), optional(seq($._attr, optional($._WHITE_SPACE))))),
      alias(']', $.element_attr_marker),
      $._NEWLINE,
    ),

    _lead_attr: $ => choice(alias($._lead_positional, $.positional_attr), $.named_attr),

    _attr: $ => choice($.positional_attr, $.named_attr),

    _lead_positional: $ => choice(
      seq(alias($._attr_word, $.block_style), repeat($._shorthand)),
      repeat1($._shorthand),
    ),

    _shorthand: $ => choice(
      seq('#', alias($._attr_word, $.id)),
      seq('.', alias($._attr_word, $.role)),
      seq('%', alias($._attr_word, $.option)),
    ),

    positional_attr: $ => $._value_run,

    _value_run: $ => seq($._value_token, repeat(seq(optional($._WHITE_SPACE), $._value_token))),

    _value_token: $ => choice($._attr_word, '#', '.', '%'),

    named_attr: $ => seq(
      alias($._attr_word, $.attribute_name),
      '=',
      optional(alias($._named_value, $.attribute_value)),
    ),

    _named_value: $ => choice(
      $.value,
      seq('"', '"'),
      seq('\'', '\''),
      seq('"', alias(repeat1(choice(/[^"\r\n]/, '\\"')), $.value), '"'),
      seq('\'', alias(repeat1(choice(/[^'\r\n]/, '\\\'')), $.value), '\''),
    ),

    value: $ => seq($._value_token_eq, repeat(seq(optional($._WHITE_SPACE), $._value_token_eq))),

    _value_token_eq: $ => choice($._attr_word, '#', '.', '%', '='),

    _attr_word: $ => /[^\t\n\x0B\x0C\r "#%',.=\]]+/,

    passthrough_block: $ => seq(
      $.passthrough_block_marker,
      // A content line is never empty: an empty one is the line end alone,
      // and an empty token at the end of the input would repeat forever.
      optional(alias(repeat1(choice(/[^\r\n][^\r\n]*/, $._NEWLINE)), $.listing_block_body)),
      $.passthrough_block_marker,
    ),

    // Lines and paragraphs

    line: $ => seq(/[^\r\n]+/, $._block_end),

    _block_end: $ => choice($._NEWLINE, $._eof),

    paragraph: $ => prec.right(seq(repeat1($.line), optional($.quoted_line))),

    quoted_line: $ => seq($.quoted_paragraph_marker, ' ', $.line),

    block_title: $ => seq($.block_title_marker, $.line),

    // Sections

    _section1: $ => section($, 1),
    _section2: $ => section($, 2),
    _section3: $ => section($, 3),
    _section4: $ => section($, 4),
    _section5: $ => section($, 5),

    title1: $ => seq($.title_h1_marker, $._WHITE_SPACE, $.line),
    title2: $ => seq($.title_h2_marker, $._WHITE_SPACE, $.line),
    title3: $ => seq($.title_h3_marker, $._WHITE_SPACE, $.line),
    title4: $ => seq($.title_h4_marker, $._WHITE_SPACE, $.line),
    title5: $ => seq($.title_h5_marker, $._WHITE_SPACE, $.line),

    _section_comment: $ => choice($.line_comment, $.block_comment),

    _section_body: $ => seq(optional($._block_attrs), choice($._block, $.paragraph)),

    // Blocks

    _block: $ => choice(
      $.list,
      $.description_list,
      $.breaks,
      $.admonition,
      $.block_macro,
      $.delimited_block,
      $.open_block,
      $.sidebar_block,
      $.quoted_block,
      $.quoted_md_block,
      $.passthrough_block,
      $.listing_block,
      $.literal_block,
      $.ident_block,
      $.table_block,
      $.csv_table_block,
      $.dsv_table_block,
    ),

    _block_attrs: $ => seq(
      choice($.block_title, $.element_attr),
      repeat(choice($.block_title, $.element_attr, $._section_comment)),
    ),

    section_block: $ => choice(
      $._section_block,
      $._section_block_para,
      $._section_comment,
      $.paragraph,
    ),

    _section_block: $ => seq(
      optional($._block_attrs),
      choice($._block, $.title1, $.title2, $.title3, $.title4, $.title5),
    ),

    _section_block_para: $ => seq($._block_attrs, $.paragraph),

    breaks: $ => seq($.breaks_marker, $._block_end),

    admonition: $ => seq(
      choice(
        $.admonition_note,
        $.admonition_tip,
        $.admonition_important,
        $.admonition_caution,
        $.admonition_warning,
      ),
      ':',
      ' ',
      $.line,
    ),

    ident_block: $ => prec.right(seq(repeat1($.ident_block_line), optional($.callout_list))),

    ident_block_line: $ => seq(
      $.ident_marker,
      repeat1(choice(ANY_CHAR, $.callout_marker)),
      $._block_end,
    ),

    // Lists

    list: $ => choice($.unordered_list, $.ordered_list, $.checked_list),

    unordered_list: $ => prec.right(repeat1($.unordered_list_item)),

    unordered_list_item: $ => listItem($, $.unordered_list_marker),

    unordered_list_marker: $ => choice($.list_marker_star, $.list_marker_hyphen),

    checked_list: $ => prec.right(repeat1($.checked_list_item)),

    checked_list_item: $ => listItem($, $.checked_list_marker),

    checked_list_marker: $ => seq(
      $.unordered_list_marker,
      $._WHITE_SPACE,
      choice($.checked_list_marker_checked, $.checked_list_marker_unchecked),
    ),

    checked_list_marker_checked: $ => token(prec(1, choice('[x]', '[*]'))),

    checked_list_marker_unchecked: $ => token(prec(1, '[ ]')),

    ordered_list: $ => prec.right(repeat1($.ordered_list_item)),

    ordered_list_item: $ => listItem($, $.ordered_list_marker),

    ordered_list_marker: $ => choice(
      $.list_marker_dot,
      $.list_marker_digit,
      $.list_marker_geek,
      $.list_marker_alpha,
    ),

    callout_list: $ => prec.right(repeat1($.callout_list_item)),

    callout_list_item: $ => listItem($, $.callout_list_marker),

    description_list: $ => prec.right(repeat1($.description_list_item)),

    description_list_item: $ => prec.right(seq($.term, $.description_marker, optional($.line))),

    // Delimited blocks

    delimited_block: $ => seq(
      $.delimited_block_start_marker,
      repeat($.section_block),
      $.delimited_block_end_marker,
    ),

    open_block: $ => prec.left(seq($.open_block_marker, repeat($.section_block), $.open_block_marker)),

    sidebar_block: $ => seq(
      $.sidebar_block_start_marker,
      repeat($.section_block),
      $.sidebar_block_end_marker,
    ),

    quoted_block: $ => seq(
      $.quoted_block_start_marker,
      repeat(choice($.line, $.quoted_block)),
      $.quoted_block_end_marker,
    ),

    quoted_md_block: $ => prec.right(repeat1(seq(
      $.quoted_block_md_marker,
      choice($._NEWLINE, seq(' ', $.line)),
    ))),

    listing_block: $ => prec.right(seq(
      $.listing_block_start_marker,
      optional(alias(verbatimBody($), $.listing_block_body)),
      $.listing_block_end_marker,
      optional($.callout_list),
    )),

    literal_block: $ => prec.right(seq(
      $.literal_block_marker,
      optional(alias(verbatimBody($), $.literal_block_body)),
      $.literal_block_marker,
      optional($.callout_list),
    )),

    line_comment: $ => seq(
      $.line_comment_marker,
      optional(alias(/[^\r\n]+/, $.body)),
      $._block_end,
    ),

    block_comment: $ => seq(
      $.block_comment_start_marker,
      optional(alias(repeat1(choice(/[^\r\n]+/, $._NEWLINE)), $.body)),
      $.block_comment_end_marker,
    ),

    _NEWLINE: $ => /\r?\n/,

    _WHITE_SPACE: $ => /[ \t]+/,
  },
});
