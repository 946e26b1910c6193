// Slim: indentation-based HTML templates with embedded Ruby. The scanner
// turns indentation into block tokens and delimits attribute values and
// Ruby code; white space on a line is a token of its own.

// Lexical precedence levels.
const PREC = {
  keyword: 1,
  comment: -1,
  shortcut: -2,
  attr_name: -3,
  rest_text: -4,
};

// An attribute list between the given brackets, with its own value token.
const delimitedAttrs = ($, open, attr, close) => seq(
  optional($._space),
  open,
  repeat(seq(optional($._space_or_newline), alias(attr, $.attr))),
  optional($._space_or_newline),
  close,
);

const namedAttr = ($, value) => seq(
  field('name', $.attr_name),
  field('assignment', choice($.attr_assignment, $.attr_assignment_noescape)),
  field('value', value),
);

module.exports = grammar({
  name: 'slim',

  extras: _ => [],

  externals: $ => [
    $._block_start,
    $._block_end,
    $._line_separator,
    $._attr_value_opening_quote_single,
    $._attr_value_opening_quote_double,
    $.attr_value_content,
    $._attr_value_interpolation_start,
    $._attr_value_interpolation_ruby,
    $._attr_value_interpolation_end,
    $.attr_splat,
    $._attr_value_ruby_p,
    $._attr_value_ruby_s,
    $._attr_value_ruby_b,
    $.ruby,
    $._error_sentinel,
  ],

  supertypes: $ => [
    $._line,
    $._attr_shortcut,
    $._ruby_block,
    $._output_modifier,
  ],

  conflicts: $ => [
    [$._attrs_plain],
  ],

  rules: {
    source_file: $ => optional($._block),

    _block: $ => seq(
      $._block_start,
      $._line,
      repeat(seq($._line_separator, $._line)),
      optional($._line_separator),
      $._block_end,
    ),

    _line: $ => choice(
      $.element,
      $.doctype,
      $._ruby_block,
      $.embedded_engine,
      $.verbatim_text,
      $.html_comment_conditional,
      $.html_comment,
      $.code_comment,
    ),

    element: $ => seq(
      choice(
        field('name', $.tag_name),
        seq(field('name', $.tag_name), field('attr_shortcuts', $.attr_shortcuts)),
        field('attr_shortcuts', $.attr_shortcuts),
      ),
      optional($._output_modifiers),
      optional(field('attrs', $.attrs)),
      optional(choice(
        $._inline,
        $.nested,
        $._space,
        seq($._space, $.nested),
      )),
    ),

    _inline: $ => choice($._closed_tag, $.nested_inline, $.element_text),

    nested_inline: $ => choice(
      $._nested_inline_expansion,
      $.ruby_block_output,
      $.ruby_block_output_noescape,
    ),

    _nested_inline_expansion: $ => seq(/[ \t]*:[ \t]*/, choice($.element, $.embedded_engine)),

    _closed_tag: _ => /[ \t]*\/[ \t]*/,

    tag_name: _ => /[0-9A-Z_a-z]+([-:]+[0-9A-Z_a-z]+)*/,

    attr_shortcuts: $ => repeat1($._attr_shortcut),

    _attr_shortcut: $ => choice(
      $.attr_shortcut_class,
      $.attr_shortcut_id,
      $.attr_shortcut_custom,
    ),

    attr_shortcut_class: $ => seq('.', optional($.css_identifier)),

    attr_shortcut_id: $ => seq('#', $.css_identifier),

    attr_shortcut_custom: _ => token(prec(PREC.shortcut, /[^\t\n \-_0-9A-Za-z]+[-0-9A-Z_a-z]*/)),

    nested: $ => $._block,

    attrs: $ => choice($._attrs_plain, $._attrs_delimited),

    _attrs_plain: $ => seq($._space, repeat1(seq(optional($._space), $.attr))),

    _attrs_delimited: $ => choice(
      $._attrs_delimited_p,
      $._attrs_delimited_s,
      $._attrs_delimited_b,
    ),

    _attr_delimited_value_p: $ => choice(
      alias($._attr_value_ruby_p, $.attr_value_ruby),
      $.attr_value_quoted,
    ),

    _attr_splat_p: $ => seq('*', $._attr_value_ruby_p),

    _attr_p: $ => choice(
      alias($._attr_splat_p, $.attr_splat),
      $.attr_boolean,
      namedAttr($, $._attr_delimited_value_p),
    ),

    _attrs_delimited_p: $ => delimitedAttrs($, '(', $._attr_p, ')'),

    _attr_delimited_value_s: $ => choice(
      alias($._attr_value_ruby_s, $.attr_value_ruby),
      $.attr_value_quoted,
    ),

    _attr_splat_s: $ => seq('*', $._attr_value_ruby_s),

    _attr_s: $ => choice(
      alias($._attr_splat_s, $.attr_splat),
      $.attr_boolean,
      namedAttr($, $._attr_delimited_value_s),
    ),

    _attrs_delimited_s: $ => delimitedAttrs($, '[', $._attr_s, ']'),

    _attr_delimited_value_b: $ => choice(
      alias($._attr_value_ruby_b, $.attr_value_ruby),
      $.attr_value_quoted,
    ),

    _attr_splat_b: $ => seq('*', $._attr_value_ruby_b),

    _attr_b: $ => choice(
      alias($._attr_splat_b, $.attr_splat),
      $.attr_boolean,
      namedAttr($, $._attr_delimited_value_b),
    ),

    _attrs_delimited_b: $ => delimitedAttrs($, '{', $._attr_b, '}'),

    attr: $ => choice(
      seq('*', $.attr_splat),
      namedAttr($, $._attr_value),
    ),

    attr_name: $ => $._attr_name,

    _attr_name: _ => token(prec(PREC.attr_name, /[^\t\n "'()\/0<=>\[\\\]{}]+/)),

    attr_assignment: _ => /[ \t]*=[ \t]*/,

    attr_assignment_noescape: _ => /[ \t]*==[ \t]*/,

    _attr_value: $ => choice(
      alias($.attr_splat, $.attr_value_ruby),
      $.attr_value_quoted,
    ),

    attr_boolean: $ => $.attr_name,

    attr_value_quoted: $ => choice(
      seq($._attr_value_opening_quote_single, optional($._attr_value_quoted_contents), '\''),
      seq($._attr_value_opening_quote_double, optional($._attr_value_quoted_contents), '"'),
    ),

    attr_value_interpolation: $ => seq(
      $._attr_value_interpolation_start,
      alias($._attr_value_interpolation_ruby, $.ruby),
      $._attr_value_interpolation_end,
    ),

    _attr_value_quoted_contents_static_and_interpolation: $ => repeat1(seq(
      $.attr_value_content,
      repeat1($.attr_value_interpolation),
    )),

    _attr_value_quoted_contents: $ => choice(
      seq(
        repeat1($.attr_value_interpolation),
        optional($._attr_value_quoted_contents_static_and_interpolation),
        optional($.attr_value_content),
      ),
      seq($._attr_value_quoted_contents_static_and_interpolation, optional($.attr_value_content)),
      $.attr_value_content,
    ),

    element_text: $ => seq(
      optional($._space),
      choice(
        seq($._attr_name, optional($._space), optional($._element_rest_text)),
        repeat1($._element_rest_text),
      ),
      optional($._text_nested),
    ),

    _element_rest_text: _ => token(prec(PREC.rest_text, /[^\t =][^\n]*/)),

    css_identifier: _ => /([A-Z_a-z]|-[-A-Z_a-z])[-\/0-9:A-Z_a-z]*/,

    doctype: $ => seq('doctype', $._space, choice($._doctype_html, $._doctype_xml)),

    _doctype_html: $ => choice($.doctype_html5, $.doctype_xhtml),

    doctype_html5: _ => choice('html', '5'),

    doctype_xhtml: _ => choice('1.1', 'strict', 'frameset', 'mobile', 'basic', 'transitional'),

    _doctype_xml: $ => seq('xml', optional($.doctype_xml_encoding)),

    doctype_xml_encoding: _ => /[0-9A-Z_a-z]+/,

    _ruby_block: $ => choice(
      $.ruby_block_control,
      $.ruby_block_output,
      $.ruby_block_output_noescape,
    ),

    ruby_block_control: $ => seq('-', $.ruby, optional(field('nested', $.nested))),

    ruby_block_output: $ => seq(
      optional($._space),
      '=',
      optional($._output_modifiers),
      $.ruby,
      optional(field('nested', $.nested)),
    ),

    ruby_block_output_noescape: $ => seq(
      optional($._space),
      '==',
      optional($._output_modifiers),
      $.ruby,
      optional(field('nested', $.nested)),
    ),

    _output_modifiers: $ => repeat1($._output_modifier),

    _output_modifier: $ => choice(
      $.output_modifier_leading_whitespace,
      $.output_modifier_trailing_whitespace,
      $.output_modifier_legacy_trailing_whitespace,
    ),

    output_modifier_leading_whitespace: _ => '<',
    output_modifier_trailing_whitespace: _ => '>',
    output_modifier_legacy_trailing_whitespace: _ => token(prec(PREC.keyword, '\'')),

    embedded_engine: $ => seq(
      $.embedded_engine_name,
      optional($.attrs),
      ':',
      optional($._space),
      optional($._element_rest_text),
      optional($._text_nested),
    ),

    embedded_engine_name: _ => choice(
      ...['markdown', 'textile', 'rdoc', 'coffee', 'less', 'sass', 'scss', 'javascript', 'css', 'ruby']
        .map(name => token(prec(PREC.keyword, name))),
    ),

    verbatim_text: $ => seq(
      choice('|', $.verbatim_text_modifier_trailing_whitespace),
      optional($._text),
    ),

    verbatim_text_modifier_trailing_whitespace: _ => '\'',

    _text: $ => seq($._text_line, optional($._text_nested)),

    _text_line: _ => /[^\n]+/,

    _text_nested: $ => seq(
      $._block_start,
      $._text_line,
      repeat(choice($._text_nested, seq($._line_separator, $._text_line))),
      optional($._line_separator),
      $._block_end,
    ),

    html_comment_conditional: $ => seq(
      $._html_comment_conditional_marker,
      optional($.html_comment_condition),
      ']',
      optional(field('nested', $.nested)),
    ),

    // A sequence, so that the marker stays a rule beside its token.
    _html_comment_conditional_marker: _ => seq('/['),

    html_comment_condition: $ => $._html_comment_condition,

    _html_comment_condition: _ => /[^\n\]]+/,

    _html_comment_conditional_incomplete: $ => seq(
      $._html_comment_conditional_marker,
      optional($._html_comment_condition),
    ),

    html_comment: $ => seq(token(prec(PREC.comment, /\/![^\n]*/)), optional($._text_nested)),

    code_comment: $ => seq(
      choice(token(prec(PREC.comment, /\/[^\n]*/)), $._html_comment_conditional_incomplete),
      optional($._text_nested),
    ),

    _space_or_newline: _ => /[ \t\n]+/,

    _space: _ => /[ \t]+/,
  },
});
