// Glimmer templates: HTML-like markup with mustache statements, block
// statements and comments. Comments and the raw text of style and script
// elements come from the external scanner.

// White space for the generated lexer: the ASCII set.
const WS = '\\t\\n\\v\\f\\r ';

// Characters that end an attribute name or an identifier.
const ATTRIBUTE_NAME = new RegExp(`[^${WS}"!'(),./<=>?{|}]+`);
const IDENTIFIER_CHAR = `[^${WS}"!'(),./<=>{|}~]`;
// A "~" inside an identifier must be followed by a further identifier
// character, so that "~}}" stays a closer.
const IDENTIFIER = new RegExp(`(${IDENTIFIER_CHAR}|~+${IDENTIFIER_CHAR})+`);

// The value forms of an argument and of a hash pair.
const value = $ => choice($._expression, $.string_literal, $.boolean_literal, $.number_literal, $.sub_expression);

// What stands between a start tag's name and its end.
const tagContents = $ => repeat(choice($.attribute_node, $.mustache_statement, $.comment_statement));

module.exports = grammar({
  name: 'glimmer',

  extras: _ => [/\s/],

  externals: $ => [
    $.comment_statement,
    $.raw_text,
  ],

  rules: {
    template: $ => repeat($._declaration),

    _declaration: $ => choice(
      $.element_node,
      $.style_element,
      $.script_element,
      $.mustache_statement,
      $.block_statement,
      $.text_node,
      alias(/[{}]/, $.text_node),
      $.comment_statement,
    ),

    element_node: $ => choice(
      seq($.element_node_start, repeat($._declaration), $.element_node_end),
      $.element_node_void,
    ),

    element_node_start: $ => seq('<', $.tag_name, tagContents($), optional($.block_params), '>'),

    element_node_end: $ => seq('</', $.tag_name, '>'),

    element_node_void: $ => seq('<', $.tag_name, tagContents($), '/>'),

    style_element: $ => prec.right(seq(
      optional($._style_element_whitespace),
      alias($._style_start_tag, $.start_tag),
      optional($.raw_text),
      alias($._style_end_tag, $.end_tag),
      optional($._style_element_whitespace),
    )),

    script_element: $ => prec.right(seq(
      optional($._style_element_whitespace),
      alias($._script_start_tag, $.start_tag),
      optional($.raw_text),
      alias($._script_end_tag, $.end_tag),
      optional($._style_element_whitespace),
    )),

    _style_start_tag: $ => seq('<', alias('style', $.tag_name), tagContents($), optional($.block_params), '>'),

    _style_end_tag: $ => seq('</', alias('style', $.tag_name), '>'),

    _script_start_tag: $ => seq('<', alias('script', $.tag_name), tagContents($), optional($.block_params), '>'),

    _script_end_tag: $ => seq('</', alias('script', $.tag_name), '>'),

    attribute_node: $ => choice(
      seq(
        alias(ATTRIBUTE_NAME, $.attribute_name),
        optional(seq('=', choice($.concat_statement, $.mustache_statement, $.number_literal))),
      ),
      $.attribute_name,
    ),

    // The spread; kept a rule of its own beside the lexer's attribute names.
    attribute_name: _ => prec(1, '...attributes'),

    concat_statement: $ => choice($._single_quote_concat_statement, $._double_quote_concat_statement),

    _single_quote_concat_statement: $ => seq(
      '\'',
      repeat(choice($._mustache_safe_single_quote_string_literal_content, $.mustache_statement)),
      '\'',
    ),

    _double_quote_concat_statement: $ => seq(
      '"',
      repeat(choice($._mustache_safe_double_quote_string_literal_content, $.mustache_statement)),
      '"',
    ),

    block_params: $ => seq('as', '|', repeat($.identifier), '|'),

    mustache_statement: $ => seq(
      choice('{{', '{{~'),
      choice(value($), $.helper_invocation),
      choice('}}', '~}}'),
    ),

    sub_expression: $ => seq('(', choice(value($), $.helper_invocation), ')'),

    helper_invocation: $ => seq(
      field('helper', choice($.identifier, $.path_expression)),
      $._arguments,
    ),

    _arguments: $ => choice(
      seq(repeat1(field('argument', value($))), repeat($.hash_pair)),
      repeat1($.hash_pair),
    ),

    hash_pair: $ => seq(field('key', $.identifier), '=', field('value', value($))),

    _expression: $ => choice($.identifier, $.path_expression),

    path_expression: $ => seq($.identifier, repeat1(seq('.', $.identifier))),

    block_statement: $ => seq(
      $.block_statement_start,
      field('program', repeat($._declaration)),
      $.block_statement_end,
    ),

    block_statement_start: $ => seq(
      choice('{{#', '{{~#'),
      field('path', $.identifier),
      $._arguments,
      optional($.block_params),
      choice('}}', '~}}'),
    ),

    block_statement_end: $ => seq(
      choice('{{/', '{{~/'),
      field('path', $.identifier),
      choice('}}', '~}}'),
    ),

    string_literal: $ => choice($._single_quote_string_literal, $._double_quote_string_literal),

    _single_quote_string_literal: _ => seq('\'', /[^'\\]+/, '\''),

    _double_quote_string_literal: _ => seq('"', /[^"\\]+/, '"'),

    boolean_literal: _ => choice('true', 'false'),

    number_literal: _ => /\d+(\.\d+)?/,

    identifier: _ => IDENTIFIER,

    text_node: _ => /[^<>{}]+/,

    tag_name: _ => /([a-zA-Z0-9.:-]|@[a-zA-Z0-9])+/,

    // Never produced: wherever it may stand, text takes the white space.
    _style_element_whitespace: _ => token(prec(-1, /\s+/)),

    _mustache_safe_single_quote_string_literal_content: _ => /[^'\\{]+/,

    _mustache_safe_double_quote_string_literal_content: _ => /[^"\\{]+/,
  },
});
