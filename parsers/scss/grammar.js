// SCSS: the CSS grammar with variables, interpolation, mixins, functions and
// control directives. Rules that SCSS changes are overridden here and keep
// their places; its own rules follow the CSS ones. The external scanner
// (src/scanner.c) adds `_concat`, the empty token between the pieces of a
// name written without white space ("a-#{$b}").

const css = require('../css_brevel/grammar');
const { commaSep1 } = require('../helpers.js');

const PREC = {
  class: 1,
  // Where an item reads both as a selector (or a query) and as a value.
  selector_item: 1,
  query_word: 1,
  // A lone interpolation after an at-keyword is a value before ";".
  value_interpolation: 2,
  important_value: -1,
};

module.exports = grammar(css, {
  name: 'scss',

  externals: $ => [
    $._descendant_operator,
    $._pseudo_class_selector_colon,
    $.__error_recovery,
    $._concat,
  ],

  rules: {
    stylesheet: $ => repeat(choice(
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
      $.use_statement,
      $.forward_statement,
      $.mixin_statement,
      $.include_statement,
      $.function_statement,
      $.return_statement,
      $.extend_statement,
      $.error_statement,
      $.warn_statement,
      $.debug_statement,
      $.at_root_statement,
      $.if_statement,
      $.each_statement,
      $.for_statement,
      $.while_statement,
    )),

    keyframe_block: $ => seq(
      choice($.from, $.to, $.integer_value),
      $.block,
    ),

    from: _ => 'from',

    to: _ => 'to',

    postcss_statement: $ => seq($.at_keyword, repeat1($._value), ';'),

    block: $ => seq(
      '{',
      repeat(choice(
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
        $.mixin_statement,
        $.include_statement,
        $.function_statement,
        $.return_statement,
        $.extend_statement,
        $.error_statement,
        $.warn_statement,
        $.debug_statement,
        $.at_root_statement,
        $.if_statement,
        $.each_statement,
        $.for_statement,
        $.while_statement,
      )),
      optional(alias($.last_declaration, $.declaration)),
      '}',
    ),

    // Selectors

    _selector: $ => choice(
      $.universal_selector,
      prec(PREC.selector_item, alias(choice($.identifier, $._concatenated_identifier), $.tag_name)),
      $.class_selector,
      prec(PREC.selector_item, $.nesting_selector),
      $.pseudo_class_selector,
      $.pseudo_element_selector,
      $.id_selector,
      $.attribute_selector,
      prec(PREC.selector_item, $.string_value),
      $.child_selector,
      $.descendant_selector,
      $.sibling_selector,
      $.adjacent_sibling_selector,
      $.namespace_selector,
      $.placeholder,
    ),

    class_selector: $ => prec(PREC.class, seq(
      optional($._selector),
      choice('.', $.nesting_selector),
      alias(choice($.identifier, $._concatenated_identifier), $.class_name),
    )),

    pseudo_class_selector: $ => seq(
      optional($._selector),
      alias($._pseudo_class_selector_colon, ':'),
      alias(choice($.identifier, $._concatenated_identifier), $.class_name),
      optional(alias($.pseudo_class_arguments, $.arguments)),
    ),

    child_selector: $ => prec.left(seq($._selector, '>', $._selector)),

    sibling_selector: $ => prec.left(seq($._selector, '~', $._selector)),

    adjacent_sibling_selector: $ => prec.left(seq($._selector, '+', $._selector)),

    namespace_selector: $ => prec.left(seq($._selector, '|', $._selector)),

    // Declarations

    declaration: $ => seq(
      alias(
        choice($.identifier, $.variable, $._concatenated_identifier),
        $.property_name,
      ),
      ':',
      $._value,
      repeat(seq(optional(','), $._value)),
      optional($.important),
      ';',
    ),

    last_declaration: $ => seq(
      alias($.identifier, $.property_name),
      ':',
      $._value,
      repeat(seq(optional(','), $._value)),
      optional($.important),
    ),

    important: _ => '!important',

    // Media queries

    _query: $ => choice(
      prec(PREC.query_word, alias($.identifier, $.keyword_query)),
      $.feature_query,
      $.parenthesized_query,
      $.binary_query,
      $.unary_query,
      $.selector_query,
      $.interpolation,
    ),

    // Property values

    _value: $ => choice(
      $.parenthesized_value,
      $.color_value,
      $.string_value,
      $.integer_value,
      $.float_value,
      $.grid_value,
      $.call_expression,
      $.binary_expression,
      $.list_value,
      $._concatenated_identifier,
      prec(-1, alias($.identifier, $.plain_value)),
      $.plain_value,
      $.variable,
      $.nesting_selector,
      prec(PREC.important_value, $.important),
    ),

    // A quote or line feed right after a backslash is content, even where
    // that backslash itself follows a backslash.
    string_value: _ => choice(
      seq('\'', /([^'\n]|\\['\n])*/, '\''),
      seq('"', /([^"\n]|\\["\n])*/, '"'),
    ),

    grid_value: $ => seq('[', commaSep1($._value), ']'),

    call_expression: $ => seq(
      alias(choice($.identifier, $.plain_value), $.function_name),
      $.arguments,
    ),

    binary_expression: $ => prec.left(seq(
      $._value,
      choice('+', '-', '*', '/', '==', '<', '>', '!=', '<=', '>='),
      $._value,
    )),

    identifier: _ => /(--|-?[a-zA-Z_])[a-zA-Z0-9_-]*/,

    // SCSS directives

    use_statement: $ => seq('@use', $._value, ';'),

    forward_statement: $ => seq('@forward', $._value, ';'),

    mixin_statement: $ => seq(
      '@mixin',
      field('name', $.identifier),
      optional($.parameters),
      $.block,
    ),

    include_statement: $ => seq(
      '@include',
      $.identifier,
      optional(alias($._include_arguments, $.arguments)),
      choice(';', $.block),
    ),

    _include_arguments: $ => seq(
      token.immediate('('),
      commaSep1($.argument),
      token.immediate(')'),
    ),

    argument: $ => choice(
      field('value', $._value),
      seq(field('name', $.variable), ':', field('value', $._value)),
    ),

    function_statement: $ => seq(
      '@function',
      field('name', $.identifier),
      optional($.parameters),
      $.block,
    ),

    parameters: $ => seq('(', commaSep1($.parameter), ')'),

    parameter: $ => seq(
      $.variable,
      optional(seq(':', field('default', $._value))),
    ),

    return_statement: $ => seq('@return', $._value, ';'),

    extend_statement: $ => seq('@extend', choice($._value, $.class_selector), ';'),

    error_statement: $ => seq('@error', $._value, ';'),

    warn_statement: $ => seq('@warn', $._value, ';'),

    debug_statement: $ => seq('@debug', $._value, ';'),

    at_root_statement: $ => seq('@at-root', $._value, $.block),

    if_statement: $ => seq(
      '@if',
      field('condition', $._value),
      $.block,
      repeat($.else_if_clause),
      optional($.else_clause),
    ),

    else_if_clause: $ => seq(
      '@else',
      'if',
      field('condition', $._value),
      $.block,
    ),

    else_clause: $ => seq('@else', $.block),

    each_statement: $ => seq(
      '@each',
      optional(seq(field('key', $.variable), ',')),
      field('value', $.variable),
      'in',
      $._value,
      $.block,
    ),

    for_statement: $ => seq(
      '@for',
      $.variable,
      'from',
      field('from', $._value),
      'through',
      field('through', $._value),
      $.block,
    ),

    while_statement: $ => seq('@while', $._value, $.block),

    list_value: $ => seq(
      '(',
      $._value,
      repeat1(seq(',', $._value)),
      ')',
    ),

    interpolation: $ => seq('#{', $._value, '}'),

    placeholder: $ => seq('%', $.identifier),

    _concatenated_identifier: $ => choice(
      seq(
        $.identifier,
        repeat1(seq($._concat, choice($.interpolation, $.identifier, alias(token.immediate('-'), $.identifier)))),
      ),
      prec(PREC.value_interpolation, seq(
        $.interpolation,
        repeat(seq($._concat, choice($.interpolation, $.identifier, alias(token.immediate('-'), $.identifier)))),
      )),
    ),

    variable: _ => /([a-zA-Z_]+\.)?\$[a-zA-Z_-][a-zA-Z0-9_-]*/,
  },
});
