// Expressions, from the layers of simple expressions to sequences and the
// control forms, and the object forms inside expressions.

const { PREC, LABEL_COLON, sep1 } = require('./common');

// The right-hand side of an operator and the branches of "if": any
// expression but a sequence, a function expression included.
const rightOperand = ($, name) => choice(
  field(name, $._non_function_expression),
  field(name, $.function_expression),
  field(name, alias($._stack_function_expression, $.stack_expression)),
);

// Binary operators with their precedence and grouping.
const INFIX = [
  ['pow', prec.right, 'pow_operator'],
  ['mult', prec.left, 'mult_operator'],
  ['add', prec.left, 'add_operator'],
  ['concat', prec.right, 'concat_operator'],
  ['rel', prec.left, 'rel_operator'],
  ['and', prec.right, 'and_operator'],
  ['or', prec.right, 'or_operator'],
  ['assign', prec.right, 'assign_operator'],
];

module.exports = {
  _delimited_expression: $ => choice(
    $._extra_constructor,
    $.array_expression,
    $.iarray_expression,
    $.list_expression,
    $.object_copy_expression,
    $.package_expression,
    $.parenthesized_expression,
    $.record_expression,
  ),

  // `_extra_constructor` is also a delimited expression; taking it directly
  // settles which of the two reductions builds the (identical) tree.
  _simple_expression: $ => choice(
    $._constant,
    $._delimited_expression,
    prec(1, $._extra_constructor),
    $.array_get_expression,
    $.bigarray_get_expression,
    $.block_index_expression,
    $.constructor_path,
    $.extension,
    $.field_get_expression,
    $.hash_expression,
    $.hole_expression,
    $.local_open_expression,
    $.method_invocation,
    $.new_expression,
    $.object_expression,
    $.ocamlyacc_value,
    $.prefix_expression,
    $.quoted_extension,
    $.string_get_expression,
    $.tag,
    $.tuple_expression,
    $.typed_expression,
    $.value_path,
  ),

  _non_function_expression: $ => choice(
    $._simple_expression,
    alias($._tuple_expression, $.tuple_expression),
    $.application_expression,
    $.assert_expression,
    $.borrow_expression,
    $.cons_expression,
    $.exclave_expression,
    $.for_expression,
    $.fun_expression,
    $.if_expression,
    $.infix_expression,
    $.lazy_expression,
    $.let_expression,
    $.local_expression,
    $.match_expression,
    $.set_expression,
    $.sign_expression,
    $.stack_expression,
    $.try_expression,
    $.while_expression,
  ),

  _expression: $ => choice(
    $._non_function_expression,
    $.function_expression,
    alias($._stack_function_expression, $.stack_expression),
  ),

  _sequence_expression: $ => choice(
    $._expression,
    alias($._sequence_expression_anonymous, $.sequence_expression),
  ),

  typed_expression: $ => seq(
    '(',
    field('expression', $._sequence_expression),
    choice(seq($._type_constrained, optional($._at_mode)), seq(':', $._at_mode)),
    ')',
  ),

  labeled_tuple_element: $ => choice(
    seq(
      '~',
      alias($._lowercase_identifier, $.label_name),
      optional(seq(LABEL_COLON, field('expression', $._simple_expression))),
    ),
    seq('~', '(', alias($._lowercase_identifier, $.label_name), $._type_constrained, ')'),
  ),

  _tuple_expression: $ => prec.right(PREC.prod, seq(
    choice(
      $._non_function_expression,
      $.function_expression,
      alias($._stack_function_expression, $.stack_expression),
      $.labeled_tuple_element,
    ),
    ',',
    choice(
      $._non_function_expression,
      $.function_expression,
      alias($._stack_function_expression, $.stack_expression),
      $.labeled_tuple_element,
      $._tuple_expression,
    ),
  )),

  tuple_expression: $ => seq('#(', $._tuple_expression, ')'),

  cons_expression: $ => prec.right(PREC.cons, seq(
    field('left', $._non_function_expression),
    '::',
    rightOperand($, 'right'),
  )),

  list_expression: $ => seq('[', $._sequence_expression_content, ']'),

  array_expression: $ => seq('[|', optional($._sequence_expression_content), '|]'),

  iarray_expression: $ => seq('[:', optional($._sequence_expression_content), ':]'),

  _sequence_expression_content: $ => choice(
    seq(sep1(';', $._expression), optional(';')),
    $.comprehension,
  ),

  comprehension: $ => seq(field('expression', $._expression), repeat1($._comprehension_clause)),

  _comprehension_clause: $ => choice($.comprehension_iterator, $.comprehension_guard),

  comprehension_iterator: $ => seq('for', sep1('and', $.comprehension_binding)),

  comprehension_binding: $ => choice(
    seq(
      field('name', $._pattern),
      '=',
      field('from', $._expression),
      choice('to', 'downto'),
      field('to', $._expression),
    ),
    seq(field('name', $._pattern), 'in', field('in', $._expression)),
  ),

  comprehension_guard: $ => seq('when', $._expression),

  record_expression: $ => seq(
    choice('{', '#{'),
    optional(seq(field('record', $._simple_expression), 'with')),
    sep1(';', $.field_expression),
    optional(';'),
    '}',
  ),

  field_expression: $ => seq(
    $.field_path,
    optional($._type_constrained),
    optional(seq('=', field('body', $._expression))),
  ),

  application_expression: $ => prec.right(PREC.app, seq(
    field('function', $._simple_expression),
    repeat1(choice(field('argument', $._simple_expression), field('argument', $.labeled_argument))),
  )),

  labeled_argument: $ => choice(
    seq(
      choice('~', '?'),
      alias($._lowercase_identifier, $.label_name),
      optional(seq(LABEL_COLON, field('expression', $._simple_expression))),
    ),
    seq(
      choice('~', '?'),
      '(',
      alias($._lowercase_identifier, $.label_name),
      $._type_constrained,
      ')',
    ),
  ),

  prefix_expression: $ => prec(PREC.prefix, seq(
    field('operator', $.prefix_operator),
    field('expression', $._simple_expression),
  )),

  sign_expression: $ => prec(PREC.neg, seq(
    field('operator', $.sign_operator),
    rightOperand($, 'expression'),
  )),

  hash_expression: $ => prec.left(PREC.hash, seq(
    field('left', $._simple_expression),
    field('operator', $.hash_operator),
    field('right', $._simple_expression),
  )),

  infix_expression: $ => choice(...INFIX.map(([level, assoc, operator]) => assoc(PREC[level], seq(
    field('left', $._non_function_expression),
    field('operator', $[operator]),
    rightOperand($, 'right'),
  )))),

  field_get_expression: $ => prec.left(PREC.dot, seq(
    field('record', $._simple_expression),
    choice('.', '.#'),
    field('field', $.field_path),
  )),

  _indexing_prefix: $ => prec.left(PREC.dot, seq(
    field('sequence', $._simple_expression),
    choice('.', $.indexing_operator_path),
  )),

  indexing_operator_path: $ => seq(optional(seq('.', $.module_path)), $.indexing_operator),

  array_get_expression: $ => prec.left(PREC.dot, seq(
    $._indexing_prefix,
    '(',
    field('index', $._sequence_expression),
    ')',
  )),

  string_get_expression: $ => prec.left(PREC.dot, seq(
    $._indexing_prefix,
    '[',
    field('index', $._sequence_expression),
    ']',
  )),

  bigarray_get_expression: $ => prec.left(PREC.dot, seq(
    $._indexing_prefix,
    '{',
    field('index', $._sequence_expression),
    '}',
  )),

  set_expression: $ => prec.right(PREC.assign, seq(
    choice(
      $.field_get_expression,
      $.array_get_expression,
      $.string_get_expression,
      $.bigarray_get_expression,
      $._instance_variable_name,
    ),
    '<-',
    rightOperand($, 'body'),
  )),

  block_index_expression: $ => seq('(', repeat1($.block_access), ')'),

  block_access: $ => choice(
    seq('.', field('field', $.field_path)),
    seq('.#', field('field', $.field_path)),
    seq('.', $._block_access_type, '(', field('index', $._sequence_expression), ')'),
  ),

  _block_access_type: $ => choice(
    alias($._lowercase_identifier, $.block_access_type),
    alias($._uppercase_identifier, $.block_access_type),
  ),

  if_expression: $ => prec.right(PREC.if, seq(
    'if',
    optional($._attribute),
    field('condition', $._sequence_expression),
    $.then_clause,
    optional($.else_clause),
  )),

  then_clause: $ => seq('then', rightOperand($, 'expression')),

  else_clause: $ => seq('else', rightOperand($, 'expression')),

  while_expression: $ => seq(
    'while',
    optional($._attribute),
    field('condition', $._sequence_expression),
    $.do_clause,
  ),

  do_clause: $ => seq('do', optional($._sequence_expression), 'done'),

  for_expression: $ => seq(
    'for',
    optional($._attribute),
    field('name', $._pattern),
    '=',
    field('from', $._sequence_expression),
    choice('to', 'downto'),
    field('to', $._sequence_expression),
    $.do_clause,
  ),

  _sequence_expression_anonymous: $ => prec.right(PREC.seq, seq(
    $._expression,
    ';',
    optional(seq(
      optional($._attribute),
      choice($._expression, $._sequence_expression_anonymous),
    )),
  )),

  match_expression: $ => prec.right(PREC.match, seq(
    choice(seq('match', optional($._attribute)), $.match_operator),
    field('expression', $._sequence_expression),
    'with',
    $._match_cases,
  )),

  _match_cases: $ => prec.right(seq(optional('|'), sep1('|', $.match_case))),

  match_case: $ => seq(
    field('pattern', $._pattern),
    optional($.guard),
    '->',
    choice(field('body', $._sequence_expression), field('body', $.refutation_case)),
  ),

  guard: $ => seq('when', field('expression', $._sequence_expression)),

  refutation_case: $ => '.',

  function_expression: $ => prec.right(PREC.match, seq(
    'function',
    optional($._attribute),
    $._match_cases,
  )),

  fun_expression: $ => prec.right(PREC.match, seq(
    'fun',
    optional($._attribute),
    repeat1(choice($.parameter, alias($._parenthesized_abstract_type, $.abstract_type))),
    optional(choice($._simple_typed, $._at_mode)),
    '->',
    field('body', $._sequence_expression),
  )),

  try_expression: $ => prec.right(PREC.match, seq(
    'try',
    optional($._attribute),
    field('expression', $._sequence_expression),
    'with',
    $._match_cases,
  )),

  let_expression: $ => prec.right(PREC.match, choice(
    seq($.value_definition, 'in', field('body', $._sequence_expression)),
    seq(
      'let',
      optional($._attribute),
      $._local_structure_item,
      'in',
      field('body', $._sequence_expression),
    ),
  )),

  assert_expression: $ => prec(PREC.app, seq(
    'assert',
    optional($._attribute),
    field('expression', $._simple_expression),
  )),

  lazy_expression: $ => prec(PREC.app, seq(
    'lazy',
    optional($._attribute),
    field('expression', $._simple_expression),
  )),

  stack_expression: $ => prec(PREC.neg, seq(
    'stack_',
    field('expression', $._non_function_expression),
  )),

  _stack_function_expression: $ => prec.right(PREC.match, seq(
    'stack_',
    field('expression', $.function_expression),
  )),

  borrow_expression: $ => prec(PREC.app, seq('borrow_', field('expression', $._simple_expression))),

  local_expression: $ => prec.right(PREC.match, seq(
    'local_',
    field('expression', $._sequence_expression),
  )),

  exclave_expression: $ => prec.right(PREC.match, seq(
    'exclave_',
    field('expression', $._sequence_expression),
  )),

  local_open_expression: $ => prec.left(PREC.dot, seq(
    $.module_path,
    '.',
    field('expression', $._delimited_expression),
  )),

  package_expression: $ => seq(
    '(',
    'module',
    optional($._attribute),
    field('module', $._module_expression),
    optional($._module_typed),
    ')',
  ),

  object_expression: $ => seq(
    'object',
    optional($._attribute),
    optional(seq('(', field('self', $._pattern), optional($._typed), ')')),
    repeat(choice($._class_field, $.floating_attribute)),
    'end',
  ),

  new_expression: $ => seq('new', optional($._attribute), $.class_path),

  object_copy_expression: $ => seq(
    '{<',
    optional(sep1(';', $.instance_variable_expression)),
    optional(';'),
    '>}',
  ),

  instance_variable_expression: $ => seq(
    $._instance_variable_name,
    optional(seq('=', field('expression', $._expression))),
  ),

  method_invocation: $ => prec.left(PREC.dot, seq(
    field('object', $._simple_expression),
    '#',
    field('method', alias($._lowercase_identifier, $.method_name)),
  )),

  _instance_variable_name: $ => alias($._lowercase_identifier, $.instance_variable_name),

  parenthesized_expression: $ => choice(
    seq('(', field('expression', $._sequence_expression), ')'),
    seq('begin', optional($._attribute), field('expression', $._sequence_expression), 'end'),
  ),

  hole_expression: $ => '_',
};
