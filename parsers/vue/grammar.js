// Vue templates: the HTML grammar with template elements, "{{ }}"
// interpolations and directive attributes. Text between tags and the content
// of interpolations come from the scanner (src/scanner.c).

const html = require('../html/grammar');

module.exports = grammar(html, {
  name: 'vue',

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
    $._template_start_tag_name,
    $._text_fragment,
    $._interpolation_text,
  ],

  rules: {
    _node: $ => choice(
      $.doctype,
      $.entity,
      $.text,
      $.interpolation,
      $.element,
      $.template_element,
      $.script_element,
      $.style_element,
      $.erroneous_end_tag,
    ),

    start_tag: $ => seq(
      '<',
      alias($._start_tag_name, $.tag_name),
      repeat($._attribute),
      '>',
    ),

    script_start_tag: $ => seq(
      '<',
      alias($._script_start_tag_name, $.tag_name),
      repeat($._attribute),
      '>',
    ),

    style_start_tag: $ => seq(
      '<',
      alias($._style_start_tag_name, $.tag_name),
      repeat($._attribute),
      '>',
    ),

    self_closing_tag: $ => seq(
      '<',
      alias(choice($._start_tag_name, $._template_start_tag_name), $.tag_name),
      repeat($._attribute),
      '/>',
    ),

    // Directive shorthands begin with "#", ".", ":" or "@".
    attribute_name: _ => /[^<>"'/=\s#.:@][^<>"'/=\s]*/,

    text: $ => $._text_fragment,

    template_element: $ => seq(
      alias($.template_start_tag, $.start_tag),
      repeat($._node),
      $.end_tag,
    ),

    template_start_tag: $ => seq(
      '<',
      alias($._template_start_tag_name, $.tag_name),
      repeat($._attribute),
      '>',
    ),

    _attribute: $ => choice($.attribute, $.directive_attribute),

    interpolation: $ => seq(
      '{{',
      optional(alias($._interpolation_text, $.raw_text)),
      '}}',
    ),

    // A shorthand without a value ends before the next attribute ("#a :b").
    directive_attribute: $ => prec.left(seq(
      choice(
        seq(
          $.directive_name,
          optional(seq(
            token.immediate(':'),
            choice($.directive_value, $.dynamic_directive_value),
          )),
        ),
        repeat1(seq(
          choice(':', '.', '@', '#'),
          choice($.directive_value, $.dynamic_directive_value),
        )),
      ),
      optional($.directive_modifiers),
      optional(seq('=', choice($.attribute_value, $.quoted_attribute_value))),
    )),

    dynamic_directive_value: $ => seq(
      '[',
      optional($.dynamic_directive_inner_value),
      ']',
    ),

    directive_modifiers: $ => repeat1(seq(token.immediate('.'), $.directive_modifier)),

    // Ends where a name character may not follow "v-"; its precedence keeps
    // an attribute name from running on past it ("v-on" in "v-on:click").
    directive_name: _ => token(prec(1, /v-[^<>"'./:=\s]+/)),

    directive_value: _ => /[^<>"'./:=\s]+/,

    dynamic_directive_inner_value: _ => /[^<>"'/=\s\]]+/,

    directive_modifier: _ => /[^<>"'./=\s]+/,
  },
});
