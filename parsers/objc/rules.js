// The rules of the C core that the Objective-C grammar shares to the letter
// with other grammars of the C family (declarations, statements and
// expressions), with C's precedence numbers. The grammars take them from
// here in their own rule order.

const { commaSep, commaSep1 } = require('../helpers.js');

// C's precedences: no three-way comparison, so they run one below C++'s
// from OFFSETOF on.
const PREC = {
  PAREN_DECLARATOR: -10,
  ASSIGNMENT: -2,
  CONDITIONAL: -1,
  DEFAULT: 0,
  LOGICAL_OR: 1,
  LOGICAL_AND: 2,
  INCLUSIVE_OR: 3,
  EXCLUSIVE_OR: 4,
  BITWISE_AND: 5,
  EQUAL: 6,
  RELATIONAL: 7,
  OFFSETOF: 8,
  SHIFT: 9,
  ADD: 10,
  MULTIPLY: 11,
  CAST: 12,
  SIZEOF: 13,
  UNARY: 14,
  CALL: 15,
  FIELD: 16,
  SUBSCRIPT: 17,
};

const ASSIGNMENT_OPERATORS = [
  '=', '*=', '/=', '%=', '+=', '-=', '<<=', '>>=', '&=', '^=', '|=',
];

const rules = {
  declaration_list: $ => seq(
    '{',
    repeat($._block_item),
    '}',
  ),

  _old_style_function_declarator: $ => seq(
    field('declarator', $._declarator),
    field('parameters', alias($._old_style_parameter_list, $.parameter_list)),
  ),

  struct_specifier: $ => prec.right(seq(
    'struct',
    optional($.attribute_specifier),
    optional($.ms_declspec_modifier),
    choice(
      seq(
        field('name', alias($.identifier, $.type_identifier)),
        field('body', optional($.field_declaration_list)),
      ),
      field('body', $.field_declaration_list),
    ),
    optional($.attribute_specifier),
  )),

  parameter_list: $ => seq(
    '(',
    optional(choice(
      commaSep1(choice($.parameter_declaration, $.variadic_parameter)),
      $.compound_statement,
    )),
    ')',
  ),

  _old_style_parameter_list: $ => seq(
    '(',
    commaSep(choice($.identifier, $.variadic_parameter)),
    ')',
  ),

  _top_level_statement: $ => choice(
    $.case_statement,
    $.attributed_statement,
    $.labeled_statement,
    $.compound_statement,
    alias($._top_level_expression_statement, $.expression_statement),
    $.if_statement,
    $.switch_statement,
    $.do_statement,
    $.while_statement,
    $.for_statement,
    $.return_statement,
    $.break_statement,
    $.continue_statement,
    $.goto_statement,
  ),

  if_statement: $ => prec.right(seq(
    'if',
    field('condition', $.parenthesized_expression),
    field('consequence', $.statement),
    optional(field('alternative', $.else_clause)),
  )),

  switch_statement: $ => seq(
    'switch',
    field('condition', $.parenthesized_expression),
    field('body', $.compound_statement),
  ),

  while_statement: $ => seq(
    'while',
    field('condition', $.parenthesized_expression),
    field('body', $.statement),
  ),

  _for_statement_body: $ => seq(
    choice(
      field('initializer', $.declaration),
      seq(field('initializer', optional(choice($.expression, $.comma_expression))), ';'),
    ),
    field('condition', optional(choice($.expression, $.comma_expression))),
    ';',
    field('update', optional(choice($.expression, $.comma_expression))),
  ),

  return_statement: $ => seq(
    'return',
    optional(choice($.expression, $.comma_expression)),
    ';',
  ),

  _string: $ => prec.left(choice(
    $.string_literal,
    $.concatenated_string,
  )),

  _assignment_left_expression: $ => choice(
    $.identifier,
    $.call_expression,
    $.field_expression,
    $.pointer_expression,
    $.subscript_expression,
    $.parenthesized_expression,
  ),

  assignment_expression: $ => prec.right(PREC.ASSIGNMENT, seq(
    field('left', $._assignment_left_expression),
    field('operator', choice(...ASSIGNMENT_OPERATORS)),
    field('right', $.expression),
  )),

  gnu_asm_clobber_list: $ => seq(
    ':',
    commaSep(field('register', $._string)),
  ),

  compound_literal_expression: $ => seq(
    '(',
    field('type', $.type_descriptor),
    ')',
    field('value', $.initializer_list),
  ),

  parenthesized_expression: $ => seq(
    '(',
    choice($.expression, $.comma_expression, $.compound_statement),
    ')',
  ),

  macro_type_specifier: $ => prec.dynamic(-1, seq(
    field('name', $.identifier),
    '(',
    field('type', $.type_descriptor),
    ')',
  )),
};

module.exports = { PREC, ASSIGNMENT_OPERATORS, rules };
