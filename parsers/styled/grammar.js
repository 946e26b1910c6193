// The CSS inside a styled-components tagged template: the text between the
// backticks, with its `${...}` interpolations. Declarations may stand at the
// top level (the component's own styles), rules nest through `&`, and the
// JavaScript of an interpolation stays opaque text.
//
// Rule order decides the symbol numbering: statements, selectors and their
// argument lists, declarations, queries, values, the word tokens, and the
// interpolations last.

const css = require('../css_brevel/grammar');

// A rule of the CSS grammar, taken as it stands: the template's CSS uses
// those rules to the letter.
const fromCss = (name) => () => css.grammar.rules[name];

module.exports = grammar({
  name: 'styled',

  externals: $ => [
    $._descendant_operator,
    $._pseudo_class_colon,
    $.__error_recovery,
  ],

  extras: $ => [
    /[\t\n\r ]/,
    $.comment,
    $.js_comment,
  ],

  inline: $ => [
    $._top_level_item,
    $._block_item,
  ],

  rules: {
    stylesheet: $ => repeat($._top_level_item),

    import_statement: fromCss('import_statement'),

    media_statement: fromCss('media_statement'),

    charset_statement: fromCss('charset_statement'),

    namespace_statement: fromCss('namespace_statement'),

    keyframes_statement: $ => seq(
      choice('@keyframes', alias(/@[-a-z]+keyframes/, $.at_keyword)),
      alias($.identifier, $.keyframes_name),
      $.keyframe_block_list,
    ),

    keyframe_block_list: fromCss('keyframe_block_list'),

    keyframe_block: $ => seq(
      choice(alias('from', $.from), alias('to', $.to), $.integer_value),
      $.block,
    ),

    supports_statement: fromCss('supports_statement'),

    // Only inside a block: an at-keyword followed by values.
    postcss_statement: $ => prec(-1, seq($.at_keyword, repeat1($._value), ';')),

    at_rule: fromCss('at_rule'),

    // Selectors

    rule_set: fromCss('rule_set'),

    selectors: fromCss('selectors'),

    block: $ => seq(
      '{',
      repeat($._block_item),
      optional(alias($.last_declaration, $.declaration)),
      '}',
    ),

    _selector: $ => choice(
      $.universal_selector,
      alias($.identifier, $.tag_name),
      $.class_selector,
      alias('&', $.nesting_selector),
      $.pseudo_class_selector,
      $.pseudo_element_selector,
      $.id_selector,
      $.attribute_selector,
      $.string_value,
      $.child_selector,
      $.descendant_selector,
      $.sibling_selector,
      $.adjacent_sibling_selector,
      $.namespace_selector,
    ),

    universal_selector: fromCss('universal_selector'),

    class_selector: fromCss('class_selector'),

    pseudo_class_selector: $ => seq(
      optional($._selector),
      alias($._pseudo_class_colon, ':'),
      choice(
        seq($.class_name, optional(alias($.pseudo_class_arguments, $.arguments))),
        seq(
          alias(choice('has', 'not', 'is', 'where', 'host', 'host-context'), $.class_name),
          alias($.selector_list_arguments, $.arguments),
        ),
        alias('host', $.class_name),
        $._nth_child_pseudo_class_selector,
      ),
    ),

    _nth_child_pseudo_class_selector: $ => seq(
      alias(choice('nth-child', 'nth-last-child'), $.class_name),
      alias($.nth_arguments, $.arguments),
    ),

    pseudo_element_selector: fromCss('pseudo_element_selector'),

    id_selector: fromCss('id_selector'),

    attribute_selector: fromCss('attribute_selector'),

    child_selector: fromCss('child_selector'),

    descendant_selector: fromCss('descendant_selector'),

    sibling_selector: fromCss('sibling_selector'),

    adjacent_sibling_selector: fromCss('adjacent_sibling_selector'),

    namespace_selector: fromCss('namespace_selector'),

    pseudo_class_arguments: fromCss('pseudo_class_arguments'),

    selector_list_arguments: $ => seq(
      token.immediate('('),
      optional(seq($._selector, repeat(seq(',', $._selector)))),
      ')',
    ),

    // "even", "odd", an+b or an integer, optionally "of" a selector.
    nth_arguments: $ => {
      const ofSelector = optional(seq('of', $._selector));
      return seq(
        token.immediate('('),
        choice(
          seq(choice(alias('even', $.plain_value), alias('odd', $.plain_value)), ofSelector),
          seq(
            choice(
              alias(/-?[0-9]*n[\t\n\r ]*(\+[\t\n\r ]*[0-9]+)?/, $.plain_value),
              $.integer_value,
            ),
            ofSelector,
          ),
        ),
        ')',
      );
    },

    pseudo_element_arguments: fromCss('pseudo_element_arguments'),

    // Declarations

    declaration: $ => seq(declarationBody($), ';'),

    // The last declaration of a block may go without its semicolon.
    last_declaration: $ => declarationBody($),

    important: _ => '!important',

    // Media queries

    _query: $ => choice(
      alias($.identifier, $.keyword_query),
      $.feature_query,
      $.parenthesized_query,
      $.binary_query,
      $.unary_query,
      $.selector_query,
    ),

    feature_query: fromCss('feature_query'),

    parenthesized_query: fromCss('parenthesized_query'),

    binary_query: $ => prec.left(seq($._query, choice('and', 'or'), $._query)),

    unary_query: $ => prec(1, seq(choice('not', 'only'), $._query)),

    selector_query: fromCss('selector_query'),

    // Values

    _value: $ => prec(-1, choice(
      alias($.identifier, $.plain_value),
      $.plain_value,
      $.important,
      $.parenthesized_value,
      $.color_value,
      $.integer_value,
      $.float_value,
      $.string_value,
      $.grid_value,
      $.call_expression,
      $.binary_expression,
      alias($.value_interpolation, $.interpolation),
    )),

    parenthesized_value: fromCss('parenthesized_value'),

    color_value: fromCss('color_value'),

    string_value: fromCss('string_value'),

    escape_sequence: _ => /\\([^\r\n0-9A-Fa-f]|[0-9A-Fa-f]{1,6}[\t\n\r ]?)/,

    integer_value: $ => seq(/[+-]?[0-9]+/, optional($.unit)),

    float_value: $ => seq(
      /[+-]?[0-9]*(\.[0-9]+|[eE]-?[0-9]+|\.[0-9]+[eE]-?[0-9]+)/,
      optional($.unit),
    ),

    unit: _ => token.immediate(/[A-Za-z%]+/),

    grid_value: $ => seq(
      token(prec(-1, '[')),
      $._value,
      repeat(seq(',', $._value)),
      ']',
    ),

    call_expression: fromCss('call_expression'),

    binary_expression: fromCss('binary_expression'),

    arguments: fromCss('arguments'),

    identifier: _ => /(--|-?[A-Za-z_\u00A0-\u00FF])[-0-9A-Za-z_\u00A0-\u00FF]*/,

    at_keyword: _ => /@[-_A-Za-z]+/,

    // Below every other token: a plain value that starts with "//" wins.
    js_comment: _ => token(prec(-1, /\/\/[^\n]*/)),

    comment: _ => /\/\*[^*]*\*+([^/*][^*]*\*+)*\//,

    plain_value: _ => /([-_]|\/[^*\t\n\r ,;!{}()\[\]])*[A-Za-z]([^/\t\n\r ,;!{}()\[\]]|\/[^*\t\n\r ,;!{}()\[\]])*/,

    class_name: $ => repeat1(choice($.identifier, $.escape_sequence)),

    // Interpolations

    interpolation: $ => seq(
      '${',
      alias($._js_expressions, $.js_expression),
      choice('}', '};'),
    ),

    value_interpolation: $ => seq('${', alias($._js_expressions, $.js_expression), '}'),

    _js_expressions: $ => repeat1($._js_expression),

    _js_expression: $ => choice($._js_block, $._js_statement),

    _js_block: $ => seq('{', repeat($._js_statement), '}'),

    _js_statement: _ => /[^{}]+/,

    _top_level_item: $ => choice(
      $.import_statement,
      $.media_statement,
      $.charset_statement,
      $.namespace_statement,
      $.keyframes_statement,
      $.supports_statement,
      $.at_rule,
      $.rule_set,
      $.declaration,
      $.interpolation,
    ),

    _block_item: $ => choice(
      $.import_statement,
      $.media_statement,
      $.charset_statement,
      $.namespace_statement,
      $.keyframes_statement,
      $.supports_statement,
      $.postcss_statement,
      $.at_rule,
      $.rule_set,
      $.declaration,
      $.interpolation,
    ),
  },
});

function declarationBody($) {
  return seq(
    alias($.identifier, $.property_name),
    ':',
    $._value,
    repeat(seq(optional(','), $._value)),
    optional($.important),
  );
}
