// Leo at character level: identifiers, program names and tuple indices are
// assembled by the parser from one-character tokens, so white space and
// comments may stand between their pieces. Operators form no nodes: each
// operator form is a production of the hidden `_expression` and its children
// carry the form's name as their field.

const { unreachable } = require('../helpers.js');

const PREC = {
  ternary: 1,
  conditional_disjunctive: 2,
  conditional_conjunctive: 3,
  equality: 4,
  ordering: 5,
  exclusive_disjunctive: 6,
  disjunctive: 7,
  conjunctive: 8,
  shift: 9,
  additive: 10,
  multiplicative: 11,
  exponential: 12,
  cast: 13,
  unary: 14,
  postfix: 15,
};

const identifierRest = () => repeat(choice(/[a-zA-Z]/, /[0-9]/, '_'));

const visibility = () => choice('public', 'private', 'constant');

module.exports = grammar({
  name: 'leo',

  extras: $ => [
    /[\t\n\v\f\r ]/,
    $.comment,
  ],

  conflicts: $ => [
    // A lower-case word before "." is a variable or a program name.
    [$._variable_identifier, $.program_name_literal],
  ],

  rules: {
    source_file: $ => seq(repeat($.import_declaration), $.program_declaration),

    line_feed: $ => /\n/,

    carriage_return: $ => /\r/,

    visible_ascii: $ => /[\x21-\x7E]/,

    safe_nonascii: $ => choice(
      /[\u0080-\u2029]/,
      /[\u202F-\u2065]/,
      /[\u206A-\uD7FF]/,
      /[\uE000-\uFFFF]/,
    ),

    line_terminator: $ => seq(choice($.line_feed, $.carriage_return), $.line_feed),

    // A line comment continues over a line feed that follows a backslash.
    // The comment token reads a comment whole. The characters of a block
    // comment body, spelled out below, are tokens of the vocabulary that no
    // rule uses: they stand in an unreachable branch, so only error recovery can
    // accept them.
    comment: $ => choice(
      prec(0, token(choice(
        /\/\*[^*\x00]*\*+([^/*\x00][^*\x00]*\*+)*\//,
        /\/\/([^\\\n\x00]|\\\r?\n|\\[^\n\r\x00]|\\\r[^\n\x00])*/,
      ))),
      unreachable(
        $.visible_ascii,
        '*',
        '/',
        $.not_star_or_line_feed_or_carriage_return,
        $.not_star_or_slash_or_line_feed_or_carriage_return,
      ),
    ),

    not_star_or_line_feed_or_carriage_return: $ => choice(
      /[\x00-\x09\x0B\x0C\x0E-\x29]/,
      /[\x2B-\x7E]/,
      $.safe_nonascii,
    ),

    not_star_or_slash_or_line_feed_or_carriage_return: $ => choice(
      /[\x00-\x09\x0B\x0C\x0E-\x29]/,
      /[\x2B-\x2E]/,
      /[\x30-\x7E]/,
      $.safe_nonascii,
    ),

    decimal_digit: $ => /[0-9]/,

    nonzero_decimal_digit: $ => /[1-9]/,

    constant_identifier: $ => seq(/[A-Z]/, identifierRest()),

    _variable_identifier: $ => seq(/[a-z]/, identifierRest()),

    identifier: $ => choice($.constant_identifier, $._variable_identifier),

    _numeral: $ => /[0-9][0-9_]*/,

    tuple_index: $ => choice('0', seq($.nonzero_decimal_digit, repeat($.decimal_digit))),

    unsigned_literal: $ => seq($._numeral, choice('u8', 'u16', 'u32', 'u64', 'u128')),

    signed_literal: $ => seq($._numeral, choice('i8', 'i16', 'i32', 'i64', 'i128')),

    field_literal: $ => seq($._numeral, 'field'),

    product_group_literal: $ => seq($._numeral, 'group'),

    scalar_literal: $ => seq($._numeral, 'scalar'),

    boolean_literal: $ => choice('true', 'false'),

    address_literal: $ => seq('aleo1', /[0-9a-z]{58}/),

    signature_literal: $ => seq('sign', /[0-9a-z]{212}/),

    string_literal: $ => seq(
      '"',
      repeat(choice(
        /[\x00-\x09]/,
        /[\x0B\x0C\x0E-\x21]/,
        /[\x23-\x7F]/,
        $.safe_nonascii,
        $.line_terminator,
      )),
      '"',
    ),

    // The operators and punctuation are numbered here, ahead of their uses,
    // by an unreachable branch.
    annotation: $ => choice(
      seq('@', $.identifier),
      unreachable(
        '!', '&&', '||', '==', '!=', '<', '<=', '>', '>=', '&', '|', '^', '<<', '>>', '+', '-',
        '%', '**', '=', '+=', '-=', '*=', '/=', '%=', '**=', '<<=', '>>=', '&=', '|=', '^=',
        '&&=', '||=', '(', ')', '[', ']', '{', '}', ',', '.', '..', ';', ':', '::', '?', '->',
        '=>',
      ),
    ),

    program_name_literal: $ => seq(/[a-z]/, identifierRest()),

    program_id: $ => seq(
      field('name', $.program_name_literal),
      '.',
      field('extension', $.aleo_literal),
    ),

    aleo_literal: $ => 'aleo',

    locator: $ => seq($.program_id, '/', $.identifier),

    unsigned_type: $ => choice('u8', 'u16', 'u32', 'u64', 'u128'),

    signed_type: $ => choice('i8', 'i16', 'i32', 'i64', 'i128'),

    integer_type: $ => choice($.unsigned_type, $.signed_type),

    field_type: $ => 'field',

    group_type: $ => 'group',

    scalar_type: $ => 'scalar',

    boolean_type: $ => 'bool',

    address_type: $ => 'address',

    signature_type: $ => 'signature',

    string_type: $ => 'string',

    unit_type: $ => seq('(', ')'),

    untyped_future_type: $ => 'Future',

    typed_future_type: $ => seq(
      $.untyped_future_type,
      '<',
      'Fn',
      '(',
      optional(seq($.type, repeat1(seq(',', $.type)), optional(','))),
      ')',
      '>',
    ),

    future_type: $ => choice($.untyped_future_type, $.typed_future_type),

    record_type: $ => seq(choice($.identifier, $.locator), optional(seq('.', 'record'))),

    _named_primitive_type: $ => choice(
      $.boolean_type,
      $.signature_type,
      $.string_type,
      $.integer_type,
      $.field_type,
      $.group_type,
      $.scalar_type,
      $.address_type,
    ),

    named_type: $ => choice($._named_primitive_type, $.identifier, $.untyped_future_type),

    tuple_type: $ => seq('(', $.type, repeat1(seq(',', $.type)), optional(','), ')'),

    array_type: $ => seq('[', $.type, ';', $._numeral, ']'),

    type: $ => choice(
      $.boolean_type,
      $.signature_type,
      $.string_type,
      $.unsigned_type,
      $.signed_type,
      $.field_type,
      $.group_type,
      $.scalar_type,
      $.address_type,
      $.unit_type,
      $.future_type,
      $.record_type,
      $.tuple_type,
      $.array_type,
    ),

    group_coordinate: $ => choice('+', '-', '_', $._numeral, seq('-', $._numeral)),

    affine_group_literal: $ => seq('(', $.group_coordinate, ',', $.group_coordinate, ')group'),

    // Before "{" in an "if" condition or a range's upper bound a name is a
    // variable and the brace opens the block.
    variable: $ => prec(1, choice($.constant_identifier, $._variable_identifier)),

    associated_constant: $ => seq($.named_type, '::', $.identifier),

    free_function_call: $ => seq(choice($.identifier, $.locator), $.function_arguments),

    associated_function_call: $ => seq($.named_type, '::', $.identifier, $.function_arguments),

    function_arguments: $ => seq(
      '(',
      optional(seq($._expression, repeat(seq(',', $._expression)), optional(','))),
      ')',
    ),

    unit_expression: $ => seq('(', ')'),

    tuple_expression: $ => seq(
      '(',
      $._expression,
      repeat1(seq(',', $._expression)),
      optional(','),
      ')',
    ),

    array_expression: $ => seq('[', $._expression, repeat1(seq(',', $._expression)), ']'),

    struct_expression: $ => seq(
      $.identifier,
      '{',
      $.struct_component_initializer,
      repeat(seq(',', $.struct_component_initializer)),
      optional(','),
      '}',
    ),

    struct_component_initializer: $ => seq($.identifier, optional(seq(':', $._expression))),

    self_address: $ => seq('self', '.', 'address'),

    self_caller: $ => seq('self', '.', 'caller'),

    self_signer: $ => seq('self', '.', 'signer'),

    block_height: $ => seq('block', '.', 'height'),

    network_id: $ => seq('network', '.', 'id'),

    _postfix_expression: $ => choice(
      $.unsigned_literal,
      $.signed_literal,
      $.field_literal,
      $.product_group_literal,
      $.scalar_literal,
      $.boolean_literal,
      $.address_literal,
      $.signature_literal,
      $.string_literal,
      $.affine_group_literal,
      $.variable,
      $.associated_constant,
      $.free_function_call,
      $.associated_function_call,
      $.unit_expression,
      $.tuple_expression,
      $.array_expression,
      $.struct_expression,
      $.self_address,
      $.self_caller,
      $.self_signer,
      $.block_height,
      $.network_id,
      $.tuple_component_expression,
      $.struct_component_expression,
      $.method_call,
      seq('(', $._expression, ')'),
    ),

    tuple_component_expression: $ => seq($._postfix_expression, '.', $.tuple_index),

    struct_component_expression: $ => seq($._postfix_expression, '.', $.identifier),

    method_call: $ => seq($._postfix_expression, '.', $.identifier, $.function_arguments),

    // Outranks the postfix form with parentheses, which only a "." selects.
    parenthesized_expression: $ => prec(1, seq('(', $._expression, ')')),

    _expression: $ => choice(
      $._postfix_expression,
      $.parenthesized_expression,
      $.ternary_expression,
      field('unary_expression', prec(PREC.unary, seq(choice('!', '-'), $._expression))),
      ...[
        ['exponential_expression', PREC.exponential, '**'],
        ['multiplicative_expression', PREC.multiplicative, choice('*', '/', '%')],
        ['additive_expression', PREC.additive, choice('+', '-')],
        ['shift_expression', PREC.shift, choice('<<', '>>')],
        ['conjunctive_expression', PREC.conjunctive, '&'],
        ['disjunctive_expression', PREC.disjunctive, '|'],
        ['exclusive_disjunctive_expression', PREC.exclusive_disjunctive, '^'],
        ['ordering_expression', PREC.ordering, choice('<', '<=', '>', '>=')],
        ['equality_expression', PREC.equality, choice('==', '!=')],
        ['conditional_conjunctive_expression', PREC.conditional_conjunctive, '&&'],
        ['conditional_disjunctive_expression', PREC.conditional_disjunctive, '||'],
      ].map(([name, precedence, operator]) =>
        field(name, prec.left(precedence, seq($._expression, operator, $._expression)))),
      field('cast_expression', prec.left(PREC.cast, seq($._expression, 'as', $._named_primitive_type))),
    ),

    ternary_expression: $ => prec.left(PREC.ternary, seq(
      $._expression,
      $.ternary_if,
      $._expression,
      $.ternary_else,
      $._expression,
    )),

    // Kept as nodes of their own (a bare one-token rule would become the token).
    ternary_if: $ => prec(0, '?'),

    ternary_else: $ => ':',

    block: $ => seq(
      '{',
      repeat(choice(
        $.return_statement,
        $.expression_statement,
        $.variable_declaration,
        $.conditional_statement,
        $.loop_statement,
        $.assignment_statement,
        $.assert_statement,
        $.block,
      )),
      '}',
    ),

    return_statement: $ => seq(
      'return',
      optional($._expression),
      optional(seq('then', 'finalize', $.function_arguments)),
      ';',
    ),

    expression_statement: $ => seq($._expression, ';'),

    variable_declaration: $ => seq(
      'let',
      $._identifier_or_identifiers,
      ':',
      $.type,
      '=',
      $._expression,
      ';',
    ),

    constant_declaration: $ => seq('const', $.identifier, ':', $.type, '=', $._expression, ';'),

    _identifier_or_identifiers: $ => choice(
      $.identifier,
      seq('(', $.identifier, repeat1(seq(',', $.identifier)), optional(','), ')'),
    ),

    if_conditional: $ => $._expression,

    branch: $ => seq('if', $.if_conditional, $.block),

    conditional_statement: $ => seq(
      $.branch,
      optional(seq('else', choice($.block, $.conditional_statement))),
    ),

    loop_statement: $ => seq(
      'for',
      $.identifier,
      ':',
      $.type,
      'in',
      $._expression,
      '..',
      optional('='),
      $._expression,
      $.block,
    ),

    assignment_operator: $ => choice(
      '=', '+=', '-=', '*=', '/=', '%=', '**=', '<<=', '>>=', '&=', '|=', '^=', '&&=', '||=',
    ),

    assignment_statement: $ => seq($._expression, $.assignment_operator, $._expression, ';'),

    assert_statement: $ => seq(
      optional(seq('console', '.')),
      choice($.assert_call, $.assert_equal_call, $.assert_not_equal_call),
      ';',
    ),

    assert_call: $ => seq('assert', '(', $._expression, ')'),

    assert_equal_call: $ => seq(
      'assert_eq', '(', $._expression, ',', $._expression, optional(','), ')',
    ),

    assert_not_equal_call: $ => seq(
      'assert_neq', '(', $._expression, ',', $._expression, optional(','), ')',
    ),

    return_arrow: $ => prec(0, '->'),

    function_declaration: $ => seq(
      repeat($.annotation),
      optional('async'),
      'function',
      field('name', $.identifier),
      optional($.function_parameters),
      optional(seq($.return_arrow, $.type)),
      $.block,
    ),

    function_parameters: $ => seq(
      '(',
      $.function_parameter,
      repeat(seq(',', $.function_parameter)),
      optional(','),
      ')',
    ),

    function_parameter: $ => seq(optional(visibility()), $.identifier, ':', $.type),

    inline_declaration: $ => seq(
      repeat($.annotation),
      optional('async'),
      'inline',
      field('name', $.identifier),
      optional($.function_parameters),
      optional(seq($.return_arrow, $.type)),
      $.block,
    ),

    transition_declaration: $ => seq(
      repeat($.annotation),
      optional('async'),
      'transition',
      field('name', $.identifier),
      optional($.function_parameters),
      optional(seq(
        $.return_arrow,
        optional(field('output_visibility', visibility())),
        $.type,
      )),
      field('body', $.block),
      optional($.finalizer),
    ),

    finalizer: $ => seq(
      'finalize',
      field('name', $.identifier),
      optional($.function_parameters),
      optional(seq(
        $.return_arrow,
        optional(field('output_visibility', visibility())),
        field('output_type', $.type),
      )),
      field('body', $.block),
    ),

    struct_declaration: $ => seq(
      'struct',
      field('name', $.identifier),
      '{',
      $.struct_component_declarations,
      '}',
    ),

    struct_component_declarations: $ => seq(
      $.struct_component_declaration,
      repeat(seq(',', $.struct_component_declaration)),
      optional(','),
    ),

    struct_component_declaration: $ => seq(optional(visibility()), $.identifier, ':', $.type),

    record_declaration: $ => seq(
      'record',
      $.identifier,
      '{',
      $.struct_component_declarations,
      '}',
    ),

    mapping_declaration: $ => seq('mapping', $.identifier, ':', $.type, '=>', $.type, ';'),

    program_item: $ => choice(
      $.constant_declaration,
      $.function_declaration,
      $.inline_declaration,
      $.transition_declaration,
      $.struct_declaration,
      $.record_declaration,
      $.mapping_declaration,
    ),

    items_block: $ => seq('{', repeat($.program_item), '}'),

    program_declaration: $ => seq('program', $.program_id, $.items_block),

    import_declaration: $ => seq('import', $.program_id, ';'),
  },
});
