// Fluent localisation resources: messages and terms ("-" names), each a
// name, "=" and a value, with optional attributes on following indented
// lines. Values mix text with placeables in braces, which hold references,
// variables, function calls, attribute and variant lookups and select
// expressions with their variants.
//
// Where a value ends is decided by the external scanner: an unindented line
// (or the end of input) ends the message, term or attribute with a zero-width
// terminator, and an indented line starting with "." starts an attribute.

const key = $ => choice($.number, alias($.identifier, $.facet_identifier));

const argument = $ => choice($._expression, $.keyword_argument);

module.exports = grammar({
  name: 'fluent',

  extras: $ => [/\s/, $.comment],

  externals: $ => [
    $._terminator,
    $._attribute_start,
  ],

  rules: {
    translation_file: $ => repeat(choice($.message, $.term)),

    message: $ => seq(
      alias($.identifier, $.message_identifier),
      '=',
      $.value,
      repeat($.attribute),
      $._terminator,
    ),

    term: $ => seq(
      $.term_identifier,
      '=',
      $.value,
      repeat($.attribute),
      $._terminator,
    ),

    value: $ => repeat1(choice($._text, $.placeable, $.variant)),

    placeable: $ => seq('{', $._expression, '}'),

    // A variant list without a selector expression.
    variant: $ => seq('{', repeat1(choice($.selector, $.default_selector)), '}'),

    _expression: $ => choice(
      $.number,
      alias($.identifier, $.message_identifier),
      $.term_identifier,
      $.variable_expression,
      $.call_expression,
      $.select_expression,
      $.variant_expression,
      $.attribute_expression,
    ),

    // The scanner's "." at the start of an indented line.
    attribute: $ => seq(alias($._attribute_start, '.'), $.identifier, '=', $.value),

    variable_expression: $ => seq('$', alias($.identifier, $.variable_identifier)),

    call_expression: $ => seq(
      alias($.identifier, $.function_identifier),
      '(',
      optional(seq(argument($), repeat(seq(',', argument($))))),
      ')',
    ),

    keyword_argument: $ => seq(
      alias($.identifier, $.keyword_identifier),
      ':',
      $._expression,
    ),

    select_expression: $ => seq(
      $._expression,
      '->',
      repeat1(choice($.selector, $.default_selector)),
    ),

    variant_expression: $ => seq(
      choice(alias($.identifier, $.message_identifier), $.term_identifier),
      '[',
      key($),
      ']',
    ),

    attribute_expression: $ => seq(
      choice(alias($.identifier, $.message_identifier), $.term_identifier),
      '.',
      $.identifier,
    ),

    selector: $ => seq('[', key($), ']', $.value),

    // A number key is not allowed here.
    default_selector: $ => seq('*', '[', alias($.identifier, $.facet_identifier), ']', $.value),

    // A trailing "." belongs to the number.
    number: _ => /[0-9]+(\.[0-9]*)?/,

    identifier: _ => /[a-zA-Z][a-zA-Z0-9_-]*/,

    term_identifier: _ => /-[a-zA-Z][a-zA-Z0-9_-]*/,

    _text: _ => /[^\n*\[{]+/,

    comment: _ => /#.*/,
  },
});
