// JSX, the remaining expressions (mutation, await, decorators, access,
// operators, extension points, variants) and the module expressions.

const { PREC, sep1, commaSep1Trailing } = require('./common');

const statementEnd = $ => choice(';', $._automatic_semicolon);

// Binary operators by level, in the order of their first appearance.
const BINARY = [
  ['&&&', PREC.bit_and],
  ['&&', PREC.and],
  ['|||', PREC.bit_or],
  ['||', PREC.or],
  ['^^^', PREC.bit_xor],
  ['++', PREC.add],
  ['+', PREC.add],
  ['+.', PREC.add],
  ['-', PREC.add],
  ['-.', PREC.add],
  ['*', PREC.mult],
  ['*.', PREC.mult],
  ['%', PREC.mult],
  ['**', PREC.mult, 'right'],
  ['/', PREC.mult],
  ['/.', PREC.mult],
  ['<<', PREC.shift],
  ['>>>', PREC.shift],
  ['>>', PREC.shift],
  ['<', PREC.rel],
  ['<=', PREC.rel],
  ['==', PREC.rel],
  ['===', PREC.rel],
  ['!=', PREC.rel],
  ['!==', PREC.rel],
  ['>=', PREC.rel],
  ['>', PREC.rel],
];

module.exports = {
  _jsx_element: $ => choice($.jsx_element, $.jsx_self_closing_element),

  jsx_element: $ => seq(
    field('open_tag', $.jsx_opening_element),
    repeat($._jsx_child),
    field('close_tag', $.jsx_closing_element),
  ),

  jsx_fragment: $ => seq('<', '>', repeat($._jsx_child), '<', '/', '>'),

  jsx_expression: $ => seq(
    '{',
    optional(choice($._one_or_more_statements, $.spread_element)),
    '}',
  ),

  _jsx_child: $ => choice(
    $.value_identifier,
    $.value_identifier_path,
    $.member_expression,
    $.number,
    $.string,
    $.template_string,
    $.character,
    $._jsx_element,
    $.jsx_fragment,
    $.block,
    $.spread_element,
  ),

  jsx_opening_element: $ => prec.dynamic(-1, seq(
    '<',
    field('name', $._jsx_element_name),
    repeat(field('attribute', $._jsx_attribute)),
    '>',
  )),

  _jsx_identifier: $ => choice(
    alias($.value_identifier, $.jsx_identifier),
    alias($.module_identifier, $.jsx_identifier),
  ),

  nested_jsx_identifier: $ => seq(
    choice($._jsx_identifier, $.nested_jsx_identifier),
    '.',
    $._jsx_identifier,
  ),

  _jsx_element_name: $ => choice($._jsx_identifier, $.nested_jsx_identifier),

  jsx_closing_element: $ => seq('<', '/', field('name', $._jsx_element_name), '>'),

  jsx_self_closing_element: $ => seq(
    '<',
    field('name', $._jsx_element_name),
    repeat(field('attribute', $._jsx_attribute)),
    '/',
    '>',
  ),

  _jsx_attribute_name: $ => alias($.value_identifier, $.property_identifier),

  _jsx_attribute: $ => choice($.jsx_attribute, $.jsx_expression),

  jsx_attribute: $ => seq(
    optional('?'),
    $._jsx_attribute_name,
    optional(seq('=', optional('?'), $._jsx_attribute_value)),
  ),

  _jsx_attribute_value: $ => choice($.primary_expression, $.jsx_expression),

  mutation_expression: $ => prec.right(PREC.mutation, seq(
    $._mutation_lvalue,
    choice('=', ':='),
    $.expression,
  )),

  _mutation_lvalue: $ => choice($.value_identifier, $.member_expression, $.subscript_expression),

  await_expression: $ => prec(PREC.unary, seq('await', $.expression)),

  // The scanner gives a name followed by "(" and a name followed by white
  // space or another decorator as two tokens, so that the decorator ends
  // where its arguments do.
  decorator: $ => choice(
    seq($.decorator_identifier, $.decorator_arguments),
    alias($._decorator_inline, $.decorator_identifier),
  ),

  decorator_arguments: $ => seq(
    '(',
    optional(choice(
      $.declaration,
      $.type_annotation,
      seq('?', $._pattern, optional($.guard)),
      commaSep1Trailing($.expression),
    )),
    ')',
  ),

  subscript_expression: $ => prec(PREC.call, seq(
    field('object', choice($.primary_expression, $.block)),
    '[',
    field('index', $.expression),
    ']',
  )),

  member_expression: $ => prec(PREC.call, seq(
    field('record', choice($.primary_expression, $.block)),
    '.',
    optional(seq(
      field('module', seq(repeat(seq($.module_identifier, '.')), $.module_identifier)),
      '.',
    )),
    field('property', alias($.value_identifier, $.property_identifier)),
  )),

  spread_element: $ => seq('...', $.expression),

  ternary_expression: $ => prec.left(PREC.ternary, seq(
    field('condition', $.expression),
    '?',
    field('consequence', $.expression),
    ':',
    field('alternative', $.expression),
  )),

  for_expression: $ => seq(
    'for',
    $.value_identifier,
    'in',
    $.expression,
    choice('to', 'downto'),
    $.expression,
    $.block,
  ),

  while_expression: $ => seq('while', $.expression, $.block),

  lazy_expression: $ => prec(PREC.unary, seq('lazy', $.expression)),

  binary_expression: $ => choice(...BINARY.map(([operator, level, assoc]) =>
    (assoc === 'right' ? prec.right : prec.left)(level, seq(
      field('left', $.expression),
      field('operator', operator),
      field('right', $.expression),
    )))),

  coercion_expression: $ => choice(
    prec.left(PREC.coercion, seq(
      field('left', $.expression),
      field('operator', ':>'),
      field('right', $._type),
    )),
    prec.left(PREC.coercion_source_type, seq(
      field('left', $.expression),
      field('source_type', $.type_annotation),
      field('operator', ':>'),
      field('right', $._type),
    )),
    prec.dynamic(1, seq(
      '(',
      field('left', $.expression),
      field('source_type', $.type_annotation),
      field('operator', ':>'),
      field('right', $._type),
      ')',
    )),
  ),

  unary_expression: $ => prec.left(PREC.unary, seq(
    field('operator', choice('!', '-', '-.', '+', '+.', '~~~')),
    field('argument', $.expression),
  )),

  extension_expression: $ => prec.right(seq(
    repeat1('%'),
    $.extension_identifier,
    optional($._extension_expression_payload),
  )),

  _extension_expression_payload: $ => seq(
    '(',
    choice(
      $._one_or_more_statements,
      $.type_annotation,
      seq(
        ':',
        repeat(seq($.let_declaration, statementEnd($))),
        $.let_declaration,
        optional(statementEnd($)),
      ),
    ),
    ')',
  ),

  variant: $ => prec.right(seq(
    choice($.variant_identifier, $.nested_variant_identifier),
    optional(alias($.variant_arguments, $.arguments)),
  )),

  nested_variant_identifier: $ => seq($.module_primary_expression, '.', $.variant_identifier),

  variant_arguments: $ => seq(
    '(',
    optional(commaSep1Trailing(seq($.expression, optional($.type_annotation)))),
    ')',
  ),

  polyvar: $ => prec.right(seq(
    $.polyvar_identifier,
    optional(alias($.variant_arguments, $.arguments)),
  )),

  _type_identifier: $ => choice($.type_identifier, $.type_identifier_path),

  type_identifier_path: $ => seq($.module_primary_expression, '.', $.type_identifier),

  module_expression: $ => choice(
    $.module_primary_expression,
    $.module_type_of,
    $.module_type_constraint,
  ),

  module_primary_expression: $ => choice(
    $.parenthesized_module_expression,
    $.module_identifier_path,
    $.module_identifier,
    $.functor_use,
    $.module_unpack,
  ),

  parenthesized_module_expression: $ => seq(
    '(',
    $.module_expression,
    optional($.module_type_annotation),
    ')',
  ),

  module_identifier_path: $ => seq($.module_primary_expression, '.', $.module_identifier),

  module_type_of: $ => prec.left(seq('module', 'type', 'of', choice($.module_expression, $.block))),

  _module_type_constraint_with: $ => prec.right(seq(
    'with',
    choice($.constrain_module, $.constrain_type),
    repeat(seq(choice('and', 'with'), choice($.constrain_module, $.constrain_type))),
  )),

  module_type_constraint: $ => prec.left(seq($.module_expression, $._module_type_constraint_with)),

  constrain_module: $ => seq(
    'module',
    $.module_primary_expression,
    choice('=', ':='),
    $.module_primary_expression,
  ),

  constrain_type: $ => seq(
    'type',
    $._type,
    choice('=', ':='),
    optional('private'),
    $._type,
    repeat($.type_constraint),
  ),

  functor_use: $ => seq($.module_primary_expression, alias($.functor_arguments, $.arguments)),

  functor_arguments: $ => seq('(', optional(commaSep1Trailing($._functor_argument)), ')'),

  _functor_argument: $ => choice(
    seq($.module_expression, optional($.module_type_annotation)),
    $.block,
    $.unit,
  ),
};
