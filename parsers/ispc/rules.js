// The rules of the ISPC grammar's C core that the GLSL grammar repeats to
// the letter: declarators, field declarations, argument lists and the
// operator, call, subscript and field expressions with the precedences of
// the C++ rules module. The grammars take them from here in their own rule
// order.

const cpp = require('../cpp/rules');

const { PREC, BINARY_OPERATORS, commaSep, commaSep1 } = cpp;

const rules = {
  _declaration_declarator: $ => choice(
    $.attributed_declarator,
    $.pointer_declarator,
    alias($._function_declaration_declarator, $.function_declarator),
    $.array_declarator,
    $.parenthesized_declarator,
    $.identifier,
  ),

  init_declarator: $ => seq(
    field('declarator', $._declarator),
    '=',
    field('value', choice($.initializer_list, $.expression)),
  ),

  union_specifier: $ => prec.right(seq(
    'union',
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

  _field_declaration_list_item: $ => choice(
    $.field_declaration,
    $.preproc_def,
    $.preproc_function_def,
    $.preproc_call,
    alias($.preproc_if_in_field_declaration_list, $.preproc_if),
    alias($.preproc_ifdef_in_field_declaration_list, $.preproc_ifdef),
  ),

  _field_declaration_declarator: $ => commaSep1(seq(
    field('declarator', $._field_declarator),
    optional($.bitfield_clause),
  )),

  variadic_parameter: _ => '...',

  // At file scope an expression statement holds no binary or comma
  // expression.
  _top_level_expression_statement: $ => seq(
    optional($._expression_not_binary),
    ';',
  ),

  unary_expression: $ => prec.left(PREC.UNARY, seq(
    field('operator', choice('!', '~', '-', '+')),
    field('argument', $.expression),
  )),

  binary_expression: $ => choice(...BINARY_OPERATORS.map(([operator, precedence]) =>
    prec.left(precedence, seq(
      field('left', $.expression),
      field('operator', operator),
      field('right', $.expression),
    )))),

  subscript_expression: $ => prec(PREC.SUBSCRIPT, seq(
    field('argument', $.expression),
    '[',
    field('index', $.expression),
    ']',
  )),

  call_expression: $ => prec(PREC.CALL, seq(
    field('function', $.expression),
    field('arguments', $.argument_list),
  )),

  gnu_asm_expression: $ => prec(PREC.CALL, seq(
    choice('asm', '__asm__', '__asm'),
    repeat($.gnu_asm_qualifier),
    '(',
    field('assembly_code', $._string),
    optional(seq(
      field('output_operands', $.gnu_asm_output_operand_list),
      optional(seq(
        field('input_operands', $.gnu_asm_input_operand_list),
        optional(seq(
          field('clobbers', $.gnu_asm_clobber_list),
          optional(field('goto_labels', $.gnu_asm_goto_list)),
        )),
      )),
    )),
    ')',
  )),

  argument_list: $ => seq(
    '(',
    commaSep(choice($.expression, $.compound_statement)),
    ')',
  ),

  field_expression: $ => seq(
    prec(PREC.FIELD, seq(
      field('argument', $.expression),
      field('operator', choice('.', '->')),
    )),
    field('field', alias($.identifier, $.field_identifier)),
  ),

  concatenated_string: $ => prec.right(seq(
    choice(
      seq($.identifier, $.string_literal),
      seq($.string_literal, choice($.string_literal, $.identifier)),
    ),
    repeat(choice($.string_literal, $.identifier)),
  )),
};

module.exports = { rules };
