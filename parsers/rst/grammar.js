// reStructuredText. The external scanner (src/scanner.c) turns indentation
// and line structure into tokens and recognises every marker and every piece
// of inline markup; the rules here say how blocks nest.

// The block elements that a body, a block quote or the document holds.
const element = $ => choice(
  $.paragraph,
  $._list,
  $._literal_block,
  $.line_block,
  $._block_quote_block,
  $.doctest_block,
  $._body_element,
);

// Zero or more elements separated by blank lines, then the last one.
const elements = ($, last) => seq(repeat(seq(element($), $._blankline)), last);

// The parts of a directive's body.
const directiveArguments = $ => alias($._text_line, $.arguments);
const options = $ => alias($.field_list, $.options);
const content = $ => alias($._indented_text_block, $.content);

module.exports = grammar({
  name: 'rst',

  extras: $ => [$.__newline, $.__whitespace],

  supertypes: $ => [$._list, $._markup_block, $._inline_markup],

  externals: $ => [
    $._newline,
    $._blankline,
    $._indent,
    $._newline_indent,
    $._dedent,
    $._overline,
    $._underline,
    $.transition,
    $._char_bullet,
    $._numeric_bullet,
    $._field_mark,
    $._field_mark_end,
    $._literal_indented_block_mark,
    $._literal_quoted_block_mark,
    $.literal_block,
    $._line_block_mark,
    $._attribution_mark,
    $._doctest_block_mark,
    $._text,
    $.emphasis,
    $.strong,
    $._interpreted_text,
    $._interpreted_text_prefix,
    $._role_name_prefix,
    $._role_name_suffix,
    $.literal,
    $.substitution_reference,
    $.inline_target,
    $.footnote_reference,
    $.citation_reference,
    $.reference,
    $.standalone_hyperlink,
    $._explicit_markup_start,
    $._footnote_label,
    $._citation_label,
    $.name,
    $._anonymous_target_mark,
    $.type,
    $.substitution,
    $._empty_comment,
    $._invalid_token,
  ],

  rules: {
    document: $ => repeat(choice($.section, $._body_element_block, $._transition_block)),

    section: $ => choice($._overline_section, $._underline_section),

    _overline_section: $ => seq(
      alias($._overline, 'adornment'),
      alias($._line, $.title),
      alias($._underline, 'adornment'),
    ),

    _underline_section: $ => seq(
      alias($._line, $.title),
      alias($._underline, 'adornment'),
    ),

    _transition_block: $ => seq($.transition, $._blankline),

    _body_element_block: $ => seq(element($), $._blankline),

    body: $ => seq(elements($, element($)), $._dedent),

    _body_element: $ => $._explicit_markup_block,

    _explicit_markup_block: $ => repeat1($._markup_block),

    _markup_block: $ => choice(
      $.footnote,
      $.citation,
      $.target,
      alias($._anonymous_target, $.target),
      $.directive,
      $.substitution_definition,
      $.comment,
      alias($._empty_comment, $.comment),
    ),

    paragraph: $ => repeat1($._paragraph_line),

    _paragraph_line: $ => seq(
      repeat1($._inline_markup),
      optional($._literal_block),
      $._newline,
    ),

    _line: $ => seq(repeat1($._inline_markup), $._newline),

    _inline_markup: $ => choice(
      alias($._text, 'text'),
      $.emphasis,
      $.strong,
      $.interpreted_text,
      $.literal,
      $.substitution_reference,
      $.inline_target,
      $.footnote_reference,
      $.citation_reference,
      $.reference,
      $.standalone_hyperlink,
    ),

    interpreted_text: $ => choice($._default_role, $._prefix_role, $._suffix_role),

    _default_role: $ => alias($._interpreted_text, 'interpreted_text'),

    _prefix_role: $ => seq(
      alias($._role_name_prefix, $.role),
      alias($._interpreted_text, 'interpreted_text'),
    ),

    _suffix_role: $ => seq(
      alias($._interpreted_text_prefix, 'interpreted_text'),
      alias($._role_name_suffix, $.role),
    ),

    _list: $ => choice($.bullet_list, $.enumerated_list, $.definition_list, $.field_list),

    bullet_list: $ => repeat1(alias($._bullet_list_item, $.list_item)),

    _bullet_list_item: $ => seq(
      alias($._char_bullet, 'bullet'),
      choice($.body, $._dedent),
    ),

    enumerated_list: $ => repeat1(alias($._enumerated_list_item, $.list_item)),

    _enumerated_list_item: $ => seq(
      alias($._numeric_bullet, 'bullet'),
      choice($.body, $._dedent),
    ),

    definition_list: $ => repeat1(alias($._definition_list_item, $.list_item)),

    _definition_list_item: $ => seq(
      alias(repeat1($._inline_markup), $.term),
      optional($._classifiers),
      $._newline_indent,
      alias($.body, $.definition),
    ),

    _classifiers: $ => repeat1(seq(
      alias(/[\t\x0B\x0C \xA0]+:[\t\x0B\x0C \xA0]+/, ':'),
      alias(repeat1($._inline_markup), $.classifier),
    )),

    field_list: $ => repeat1($.field),

    field: $ => seq(
      alias($._field_mark, ':'),
      alias(repeat1($._inline_markup), $.field_name),
      alias($._field_mark_end, ':'),
      choice(alias($.body, $.field_body), $._dedent),
    ),

    _literal_block: $ => choice(
      seq(
        alias($._literal_indented_block_mark, '::'),
        choice(alias($._indented_text_block, $.literal_block), $._dedent),
      ),
      seq(
        alias($._literal_quoted_block_mark, '::'),
        $.literal_block,
      ),
    ),

    _indented_text_block: $ => seq(
      repeat(seq(repeat1($._text_line), $._blankline)),
      repeat1($._text_line),
      $._dedent,
    ),

    _text_line: $ => seq(repeat1(alias($._text, 'text')), $._newline),

    line_block: $ => repeat1($.line),

    line: $ => seq(alias($._line_block_mark, '|'), repeat($._line), $._dedent),

    _block_quote_block: $ => seq($._indent, $.block_quote),

    block_quote: $ => seq(
      elements($, choice(element($), $.attribution)),
      $._dedent,
    ),

    attribution: $ => seq(alias($._attribution_mark, '--'), repeat1($._line), $._dedent),

    doctest_block: $ => seq($._doctest_block_mark, repeat1($._text_line), $._blankline),

    footnote: $ => seq(
      alias($._explicit_markup_start, '..'),
      field('name', alias($._footnote_label, $.label)),
      field('body', choice($.body, $._dedent)),
    ),

    citation: $ => seq(
      alias($._explicit_markup_start, '..'),
      field('name', alias($._citation_label, $.label)),
      field('body', choice($.body, $._dedent)),
    ),

    target: $ => seq(
      alias($._explicit_markup_start, '..'),
      field('name', $.name),
      optional(field('link', $.link)),
      $._dedent,
    ),

    _anonymous_target: $ => seq(
      alias($._anonymous_target_mark, '__'),
      optional(field('link', $.link)),
      $._newline,
    ),

    link: $ => /[^\x00\n\r\t\x0B\x0C ]([^\n\x00]*[^\n\r\t\x0B\x0C \x00])?/,

    directive: $ => seq(
      alias($._explicit_markup_start, '..'),
      field('name', $.type),
      '::',
      field('body', choice(alias($._directive_body, $.body), $._dedent)),
    ),

    substitution_definition: $ => seq(
      alias($._explicit_markup_start, '..'),
      field('name', $.substitution),
      field('body', alias($._substitution_directive, $.directive)),
    ),

    _substitution_directive: $ => seq(
      field('name', $.type),
      '::',
      choice(' ', '\t', '\x0B', '\x0C', '\xA0', $._newline),
      field('body', choice(alias($._directive_body, $.body), $._dedent)),
    ),

    comment: $ => seq(
      alias($._explicit_markup_start, '..'),
      choice($._indented_text_block, $._dedent),
    ),

    _directive_body: $ => choice(
      seq($._blankline, content($)),
      seq($._newline, content($)),
      seq(directiveArguments($), $._dedent),
      seq(directiveArguments($), content($)),
      seq(directiveArguments($), $._blankline, content($)),
      seq(directiveArguments($), options($), $._dedent),
      seq(directiveArguments($), options($), $._blankline, content($)),
      seq(options($), $._dedent),
      seq(options($), $._blankline, content($)),
      seq($._newline, options($), $._dedent),
      seq($._newline, options($), $._blankline, content($)),
    ),

    __newline: $ => /\r?\n/,

    __whitespace: $ => /[\t\x0B\x0C \xA0]+/,
  },
});
