// Astro components: HTML with a front matter of JavaScript between two
// lines of "---", JavaScript expressions in braces (attribute values, whole
// attributes and element content) and fragments ("<>" ... "</>"). The
// JavaScript stays in opaque tokens of the external scanner (src/scanner.c).

const html = require('../html/grammar');
const { unreachable } = require('../helpers.js');

module.exports = grammar(html, {
  name: 'astro',

  externals: $ => [
    $._start_tag_name,
    $._script_start_tag_name,
    $._style_start_tag_name,
    $._end_tag_name,
    $.erroneous_end_tag_name,
    '/>',
    $._implicit_end_tag,
    $.raw_text,
    $.comment,
    $._interpolation_start,
    $._interpolation_end,
    $.frontmatter_js_block,
    $.attribute_js_expr,
    $.attribute_backtick_string,
    $.permissible_text,
    $._fragment_tag_delimiter,
  ],

  rules: {
    document: $ => seq(optional($.frontmatter), repeat($._node)),

    // `entity` stays in the vocabulary, but an ampersand in content is text:
    // only error recovery can produce the token.
    _node: $ => choice(
      $.doctype,
      unreachable($.entity),
      $.text,
      $.element,
      $.script_element,
      $.style_element,
      $.erroneous_end_tag,
      $.html_interpolation,
    ),

    script_element: $ => choice(
      seq(alias($.script_start_tag, $.start_tag), optional($.raw_text), $.end_tag),
      alias($.script_self_closing_tag, $.self_closing_tag),
    ),

    style_element: $ => choice(
      seq(alias($.style_start_tag, $.start_tag), optional($.raw_text), $.end_tag),
      alias($.style_self_closing_tag, $.self_closing_tag),
    ),

    start_tag: $ => choice(
      seq('<', alias($._start_tag_name, $.tag_name), repeat($.attribute), '>'),
      seq('<', alias($._fragment_tag_delimiter, '>')),
    ),

    end_tag: $ => choice(
      seq('</', alias($._end_tag_name, $.tag_name), '>'),
      seq('</', alias($._fragment_tag_delimiter, '>')),
    ),

    attribute: $ => choice(
      seq(
        $.attribute_name,
        optional(seq(
          '=',
          choice(
            $.attribute_value,
            $.quoted_attribute_value,
            $.attribute_interpolation,
            $.attribute_backtick_string,
          ),
        )),
      ),
      $.attribute_interpolation,
    ),

    // A "{" in a start tag always opens an expression.
    attribute_name: _ => /[^<>{"'/=\s][^<>"'/=\s]*/,

    attribute_value: _ => /[^<>{"'=\s][^<>"'=\s]*/,

    text: _ => /[^<>{}\s]([^<>{}]*[^<>{}\s])?/,

    frontmatter: $ => seq(
      token(prec(1, '---')),
      optional($.frontmatter_js_block),
      '---',
    ),

    script_self_closing_tag: $ => seq(
      '<',
      alias($._script_start_tag_name, $.tag_name),
      repeat($.attribute),
      '/>',
    ),

    style_self_closing_tag: $ => seq(
      '<',
      alias($._style_start_tag_name, $.tag_name),
      repeat($.attribute),
      '/>',
    ),

    attribute_interpolation: $ => seq('{', $.attribute_js_expr, '}'),

    html_interpolation: $ => seq(
      alias($._interpolation_start, '{'),
      repeat($._node_with_permissible_text),
      alias($._interpolation_end, '}'),
    ),

    _node_with_permissible_text: $ => choice(
      $.doctype,
      $.permissible_text,
      $.element,
      $.script_element,
      $.style_element,
      $.html_interpolation,
    ),
  },
});
