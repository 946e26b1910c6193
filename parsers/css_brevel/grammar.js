// CSS: rule sets (also nested), at-rules with their queries, declarations
// and values. The external scanner (src/scanner.c) decides by lookahead
// whether white space is a descendant combinator and whether a colon opens a
// pseudo-class.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  // The class suffix binds tighter than the combinators; every other suffix
  // shares the combinators' level (0, left-associative).
  class: 1,
  // Where a name reads both as a selector (or a query) and as a value.
  selector_word: 1,
  query_word: 1,
  binary_query: 1,
  unary_query: 2,
  // A trailing "!important" is the declaration's marker, not one more value.
  important_value: -1,
  // Line comments yield to every other token.
  js_comment: -1,
};

// A character that ends a plain value: white space or one of , ; ! { } ( ) [ ].
const NOT_DELIMITER = '[^\\s,;!{}()\\[\\]]';
const SLASH_PIECE = '/[^*\\s,;!{}()\\[\\]]';

module.exports = grammar({
  name: 'css_brevel',

  externals: $ => [
    $._descendant_operator,
    $._pseudo_class_selector_colon,
    $.__error_recovery,
  ],

  extras: $ => [/\s/, $.comment, $.js_comment],

  rules: {
    stylesheet: $ => repeat(choice(
      $.import_statement,
      $.media_statement,
      $.charset_statement,
      $.namespace_statement,
      $.keyframes_statement,
      $.supports_statement,
      $.scope_statement,
      $.at_rule,
      $.rule_set,
      $.declaration,
    )),

    // Statements

    import_statement: $ => seq(
      '@import',
      $._value,
      optional(commaSep1($._query)),
      ';',
    ),

    media_statement: $ => seq('@media', commaSep1($._query), $.block),

    charset_statement: $ => seq('@charset', $._value, ';'),

    namespace_statement: $ => seq(
      '@namespace',
      optional(alias($.identifier, $.namespace_name)),
      choice($.string_value, $.call_expression),
      ';',
    ),

    keyframes_statement: $ => seq(
      choice('@keyframes', alias($.keyframes_at_keyword, $.at_keyword)),
      alias($.identifier, $.keyframes_name),
      $.keyframe_block_list,
    ),

    keyframe_block_list: $ => seq('{', repeat($.keyframe_block), '}'),

    keyframe_block: $ => seq(
      commaSep1(choice($.from, $.to, $.integer_value)),
      $.block,
    ),

    from: _ => 'from',

    to: _ => 'to',

    supports_statement: $ => seq('@supports', $._query, $.block),

    scope_statement: $ => seq(
      '@scope',
      optional(seq(
        '(', $._selector, ')',
        optional(seq('to', '(', $._selector, ')')),
      )),
      $.block,
    ),

    postcss_statement: $ => seq(
      $.at_keyword,
      repeat1(choice($._value, $.important_value)),
      ';',
    ),

    at_rule: $ => seq(
      $.at_keyword,
      optional(commaSep1($._query)),
      choice(';', $.block),
    ),

    // Rule sets

    rule_set: $ => seq($.selectors, $.block),

    selectors: $ => commaSep1($._selector),

    block: $ => seq(
      '{',
      repeat(choice(
        $.import_statement,
        $.media_statement,
        $.charset_statement,
        $.namespace_statement,
        $.keyframes_statement,
        $.supports_statement,
        $.scope_statement,
        $.postcss_statement,
        $.at_rule,
        $.rule_set,
        $.declaration,
      )),
      optional(alias($.last_declaration, $.declaration)),
      '}',
    ),

    // Selectors

    _selector: $ => choice(
      $.universal_selector,
      prec(PREC.selector_word, alias($.identifier, $.tag_name)),
      $.class_selector,
      $.nesting_selector,
      $.pseudo_class_selector,
      $.pseudo_element_selector,
      $.id_selector,
      $.attribute_selector,
      prec(PREC.selector_word, $.string_value),
      $.child_selector,
      $.descendant_selector,
      $.sibling_selector,
      $.adjacent_sibling_selector,
      $.namespace_selector,
    ),

    nesting_selector: _ => '&',

    universal_selector: _ => '*',

    class_selector: $ => prec(PREC.class, seq(
      optional($._selector),
      '.',
      $.class_name,
    )),

    pseudo_class_selector: $ => seq(
      optional($._selector),
      alias($._pseudo_class_selector_colon, ':'),
      choice(
        seq($.class_name, optional(alias($.pseudo_class_arguments, $.arguments))),
        seq(
          alias(choice('not', 'has', 'is', 'where', 'host', 'host-context'), $.class_name),
          alias($.pseudo_class_with_selector_arguments, $.arguments),
        ),
        alias('host', $.class_name),
        $._nth_child_pseudo_class_selector,
      ),
    ),

    _nth_child_pseudo_class_selector: $ => seq(
      alias(choice('nth-child', 'nth-last-child'), $.class_name),
      alias($.pseudo_class_nth_child_arguments, $.arguments),
    ),

    pseudo_element_selector: $ => seq(
      optional($._selector),
      '::',
      alias($.identifier, $.tag_name),
      optional(alias($.pseudo_element_arguments, $.arguments)),
    ),

    id_selector: $ => seq(
      optional($._selector),
      '#',
      alias($.identifier, $.id_name),
    ),

    attribute_selector: $ => seq(
      optional($._selector),
      '[',
      alias(choice($.identifier, $.namespace_selector), $.attribute_name),
      optional(seq(
        choice('=', '~=', '^=', '|=', '*=', '$='),
        $._value,
      )),
      ']',
    ),

    child_selector: $ => prec.left(seq(optional($._selector), '>', $._selector)),

    descendant_selector: $ => prec.left(seq($._selector, $._descendant_operator, $._selector)),

    sibling_selector: $ => prec.left(seq(optional($._selector), '~', $._selector)),

    adjacent_sibling_selector: $ => prec.left(seq(optional($._selector), '+', $._selector)),

    namespace_selector: $ => prec.left(seq(optional($._selector), '|', $._selector)),

    pseudo_class_arguments: $ => seq(
      token.immediate('('),
      optional(commaSep1(choice($._selector, repeat1($._value)))),
      ')',
    ),

    pseudo_class_with_selector_arguments: $ => seq(
      token.immediate('('),
      optional(commaSep1($._selector)),
      ')',
    ),

    pseudo_class_nth_child_arguments: $ => seq(
      token.immediate('('),
      choice(
        $.integer_value,
        alias('even', $.plain_value),
        alias('odd', $.plain_value),
        alias($.nth_child_step, $.plain_value),
      ),
      optional(seq('of', $._selector)),
      ')',
    ),

    pseudo_element_arguments: $ => seq(
      token.immediate('('),
      optional(commaSep1(choice($._selector, repeat1($._value)))),
      ')',
    ),

    // Declarations

    declaration: $ => seq(
      $._property_name,
      ':',
      $._value,
      repeat(seq(optional(','), $._value)),
      optional($.important),
      repeat1(';'),
    ),

    last_declaration: $ => seq(
      $._property_name,
      ':',
      $._value,
      repeat(seq(optional(','), $._value)),
      optional($.important),
    ),

    _property_name: $ => choice(
      alias($.identifier, $.property_name),
      seq(alias($.universal_selector, $.css_hack_star), alias($.identifier, $.property_name)),
    ),

    important: _ => seq('!', 'important'),

    // Media queries

    _query: $ => choice(
      prec(PREC.query_word, alias($.identifier, $.keyword_query)),
      $.feature_query,
      $.parenthesized_query,
      $.binary_query,
      $.unary_query,
      $.selector_query,
    ),

    feature_query: $ => seq(
      '(',
      alias($.identifier, $.feature_name),
      ':',
      repeat1($._value),
      ')',
    ),

    parenthesized_query: $ => seq('(', $._query, ')'),

    binary_query: $ => prec.left(PREC.binary_query, seq(
      $._query,
      choice('and', 'or'),
      $._query,
    )),

    unary_query: $ => prec(PREC.unary_query, seq(choice('not', 'only'), $._query)),

    selector_query: $ => seq('selector', '(', $._selector, ')'),

    // Property values

    _value: $ => choice(
      alias($.identifier, $.plain_value),
      $.plain_value,
      $.color_value,
      $.integer_value,
      $.float_value,
      $.string_value,
      $.grid_value,
      $.binary_expression,
      $.parenthesized_value,
      $.call_expression,
      prec(PREC.important_value, $.important),
    ),

    parenthesized_value: $ => seq('(', $._value, ')'),

    color_value: _ => seq('#', token.immediate(/[0-9a-fA-F]{3,8}/)),

    string_value: $ => choice(
      seq(
        '\'',
        repeat(choice(alias(/[^'\\\n]+/, $.string_content), $.escape_sequence)),
        '\'',
      ),
      seq(
        '"',
        repeat(choice(alias(/[^"\\\n]+/, $.string_content), $.escape_sequence)),
        '"',
      ),
    ),

    escape_sequence: _ => /\\([0-9a-fA-F]{1,6}\s?|[^0-9a-fA-F\r\n])/,

    integer_value: $ => seq(/[+-]?\d+/, optional($.unit)),

    float_value: $ => seq(
      /[+-]?\d*(\.\d+|[eE]-?\d+|\.\d+[eE]-?\d+)/,
      optional($.unit),
    ),

    unit: _ => token.immediate(/[a-zA-Z%]+/),

    grid_value: $ => seq(
      alias(/\[/, '['),
      commaSep1($._value),
      ']',
    ),

    call_expression: $ => seq(alias($.identifier, $.function_name), $.arguments),

    binary_expression: $ => prec.left(seq(
      $._value,
      choice('+', '-', '*', '/'),
      $._value,
    )),

    arguments: $ => seq(
      token.immediate('('),
      optional(seq(
        repeat1($._value),
        repeat(seq(choice(',', ';'), repeat1($._value))),
      )),
      ')',
    ),

    class_name: $ => seq(
      choice($.identifier, $.escape_sequence),
      repeat(choice(alias($.class_name_continuation, $.identifier), $.escape_sequence)),
    ),

    // Tokens

    keyframes_at_keyword: _ => /@[-a-z]+keyframes/,

    at_keyword: _ => /@[a-zA-Z_-]+/,

    nth_child_step: _ => /-?\d*n\s*(\+\s*\d+)?/,

    identifier: _ => /(--|-?[a-zA-Z_\xA0-\xFF])[a-zA-Z0-9_\xA0-\xFF-]*/,

    class_name_continuation: _ => /[a-zA-Z0-9_\xA0-\xFF-]+/,

    important_value: _ => /![a-zA-Z][a-zA-Z0-9_-]*/,

    js_comment: _ => token(prec(PREC.js_comment, seq('//', /.*/))),

    comment: _ => token(seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/')),

    plain_value: _ => token(seq(
      repeat(choice('-', '_', new RegExp(SLASH_PIECE))),
      /[a-zA-Z]/,
      repeat(choice(new RegExp(NOT_DELIMITER.replace('[^', '[^/')), new RegExp(SLASH_PIECE))),
    )),
  },
});
