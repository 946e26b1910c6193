// JSX, decorators, mutation, access, the operators and extension points.

const { PREC, commaSep1Trailing } = require('./common');

// The rules that ReScript writes the same way, taken from it.
const rescript = require('../../rescript/rules/jsx_and_operators');

// Binary operators by level, in the order of their first appearance.
const BINARY = [
  ['&&', PREC.and],
  ['||', PREC.or],
  ['++', PREC.add],
  ['+', PREC.add],
  ['+.', PREC.add],
  ['-', PREC.add],
  ['-.', PREC.add],
  ['*', PREC.mult],
  ['*.', PREC.mult],
  ['**', PREC.pow],
  ['/', PREC.mult],
  ['/.', PREC.mult],
  ['<', PREC.rel],
  ['<=', PREC.rel],
  ['==', PREC.rel],
  ['===', PREC.rel],
  ['!=', PREC.rel],
  ['!==', PREC.rel],
  ['>=', PREC.rel],
  ['>', PREC.rel],
];

// What a JSX element holds.
const jsxContent = $ => choice($._jsx_child, $._jsx_element, $.block, $.spread_element);

module.exports = {
  _jsx_element: $ => choice($.jsx_element, $.jsx_self_closing_element, $.jsx_fragment),

  jsx_element: $ => seq(
    field('open_tag', $.jsx_opening_element),
    repeat(jsxContent($)),
    field('close_tag', $.jsx_closing_element),
  ),

  jsx_fragment: $ => seq('<', '>', repeat(jsxContent($)), '<', '/', '>'),

  jsx_expression: rescript.jsx_expression,

  _jsx_child: $ => choice(
    $.value_identifier,
    $.value_identifier_path,
    $.member_expression,
    $.number,
    $.string,
    $.template_string,
    $.character,
  ),

  jsx_opening_element: $ => prec.dynamic(-1, seq(
    '<',
    field('name', $._jsx_element_name),
    repeat(field('attribute', $.jsx_attribute)),
    '>',
  )),

  _jsx_identifier: rescript._jsx_identifier,

  nested_jsx_identifier: rescript.nested_jsx_identifier,

  _jsx_element_name: rescript._jsx_element_name,

  jsx_closing_element: rescript.jsx_closing_element,

  jsx_self_closing_element: $ => seq(
    '<',
    field('name', $._jsx_element_name),
    repeat(field('attribute', $.jsx_attribute)),
    '/',
    '>',
  ),

  _jsx_attribute_name: rescript._jsx_attribute_name,

  jsx_attribute: $ => seq(
    optional('?'),
    $._jsx_attribute_name,
    optional(seq('=', optional('?'), choice($._jsx_attribute_value, $.jsx_expression))),
  ),

  _jsx_attribute_value: $ => $.primary_expression,

  mutation_expression: $ => prec.right(PREC.extended, seq(
    $._mutation_lvalue,
    choice('=', ':='),
    $.expression,
  )),

  _mutation_lvalue: rescript._mutation_lvalue,

  await_expression: $ => prec(PREC.unary, seq('await', $.expression)),

  decorator: $ => seq('[@', $.decorator_identifier, optional($.decorator_arguments), ']'),

  decorator_arguments: $ => seq('(', optional(commaSep1Trailing($.expression)), ')'),

  subscript_expression: $ => prec(PREC.member, seq(
    field('object', $.primary_expression),
    '[',
    field('index', $.expression),
    ']',
  )),

  member_expression: $ => prec(PREC.member, seq(
    field('record', $.primary_expression),
    '.',
    optional(seq(field('module', $.module_identifier), '.')),
    field('property', alias($.value_identifier, $.property_identifier)),
  )),

  // The spread takes the arithmetic after it; before a comparison (a "<"
  // may open the next JSX element) both readings stay open.
  spread_element: $ => prec(PREC.rel, seq('...', $.expression)),

  ternary_expression: $ => prec.left(PREC.ternary, seq(
    field('condition', $.expression),
    '?',
    field('consequence', $.expression),
    ':',
    field('alternative', $.expression),
  )),

  for_expression: rescript.for_expression,

  while_expression: rescript.while_expression,

  binary_expression: $ => choice(...BINARY.map(([operator, level]) => prec.left(level, seq(
    field('left', $.expression),
    field('operator', operator),
    field('right', $.expression),
  )))),

  coercion_expression: $ => prec.left(PREC.coercion, seq(
    field('left', $.expression),
    field('operator', ':>'),
    field('right', $._type_identifier),
  )),

  unary_expression: $ => prec(PREC.unary, seq(
    field('operator', choice('!', '-', '-.', '+', '+.')),
    field('argument', $.expression),
  )),

  extension_expression: $ => seq(
    repeat1('%'),
    choice($._simple_extension, $._raw_js_extension, $._raw_gql_extension),
  ),

  _simple_extension: $ => seq($.extension_identifier, optional($._extension_expression_payload)),

  _raw_js_extension: $ => seq(
    alias('raw', $.extension_identifier),
    '(',
    alias($._raw_js_payload, $.expression_statement),
    ')',
  ),

  _raw_js_payload: $ => choice(
    alias($._raw_js_string, $.string),
    alias($._raw_js_template_string, $.template_string),
  ),

  _raw_js_string: $ => alias($.string, $.raw_js),

  _raw_js_template_string: $ => seq(
    /(j|js)?`/,
    optional(alias(repeat1($._template_string_content), $.raw_js)),
    '`',
  ),

  _raw_gql_extension: $ => seq(
    alias('graphql', $.extension_identifier),
    '(',
    alias($._raw_gql_payload, $.expression_statement),
    ')',
  ),

  _raw_gql_payload: $ => choice(
    alias($._raw_gql_string, $.string),
    alias($._raw_gql_template_string, $.template_string),
  ),

  _raw_gql_string: $ => alias($.string, $.raw_gql),

  _raw_gql_template_string: $ => seq(
    '`',
    optional(alias(repeat1($._template_string_content), $.raw_gql)),
    '`',
  ),

  _extension_expression_payload: $ => seq(
    '(',
    $._one_or_more_statements,
    optional($._newline),
    ')',
  ),
};
