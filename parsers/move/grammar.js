// Move source: one module holding functions and use declarations. Function
// bodies are blocks of expression statements; patterns occur in let
// conditions and attributes carry token trees.

const { commaSep } = require('../helpers.js');

const PREC = {
  call: 15,
  field: 14,
  unary: 12,
  cast: 11,
  multiplicative: 10,
  additive: 9,
  shift: 8,
  bitand: 7,
  bitxor: 6,
  bitor: 5,
  comparative: 4,
  and: 3,
  or: 2,
  assign: 0,
  closure: -1,
};

const PRIMITIVE_TYPES = ['u8', 'u64', 'u128', 'bool', 'address'];

module.exports = grammar({
  name: 'move',

  word: $ => $.identifier,

  extras: $ => [
    /[\t\n\r ]/,
    $.comment,
  ],

  inline: $ => [
    $.delim_token_tree,
  ],

  rules: {
    module: $ => seq(
      'module',
      $.hex_address,
      '::',
      $.identifier,
      $.module_body,
    ),

    module_body: $ => seq('{', repeat($._declaration_statement), '}'),

    _statement: $ => choice(
      $.expression_statement,
      $._declaration_statement,
    ),

    // A statement that ends with a block needs no ";": a token that can
    // begin a statement starts the next one.
    expression_statement: $ => choice(
      seq($._expression, ';'),
      prec(1, $._expression_ending_with_block),
    ),

    _declaration_statement: $ => choice(
      $.function_item,
      $.use_declaration,
    ),

    attribute_item: $ => seq('#', '[', $.attribute, ']'),

    attribute: $ => seq(
      $._path,
      optional(choice(
        seq('=', field('value', $._expression)),
        field('arguments', $.token_tree),
      )),
    ),

    function_item: $ => seq(
      optional($.visibility_modifier),
      'fun',
      field('name', $.identifier),
      optional(field('type_parameters', $.type_parameters)),
      field('parameters', $.parameters),
      optional(seq(':', field('return_type', $._type))),
      field('body', $.block),
    ),

    visibility_modifier: $ => seq('public'),

    type_parameters: $ => seq(
      '<',
      $._type_identifier,
      repeat(seq(',', $._type_identifier)),
      optional(','),
      '>',
    ),

    parameters: $ => seq(
      '(',
      commaSep(choice($.parameter, '_', $._type)),
      optional(','),
      ')',
    ),

    parameter: $ => seq($.identifier, ':', field('type', $._type)),

    use_declaration: $ => seq('use', field('argument', $._use_clause), ';'),

    _use_clause: $ => $._path,

    _type: $ => choice(
      $.reference_type,
      $.unit_type,
      $._type_identifier,
      alias(choice(...PRIMITIVE_TYPES), $.primitive_type),
    ),

    bracketed_type: $ => seq('<', choice($._type, $.qualified_type), '>'),

    qualified_type: $ => seq(
      field('type', $._type),
      'as',
      field('alias', $._type),
    ),

    unit_type: $ => seq('(', ')'),

    generic_function: $ => prec(1, seq(
      field('function', choice($.identifier, $.scoped_identifier, $.field_expression)),
      '::',
      field('type_arguments', $.type_arguments),
    )),

    generic_type: $ => prec(1, seq(
      field('type', choice($._type_identifier, $.scoped_type_identifier)),
      field('type_arguments', $.type_arguments),
    )),

    // The opening "<" of type arguments is a token of its own, so that it
    // wins over the comparison operator where both could stand.
    type_arguments: $ => seq(
      token(prec(1, '<')),
      choice($._type, $._literal, $.block),
      repeat(seq(',', choice($._type, $._literal, $.block))),
      optional(','),
      '>',
    ),

    reference_type: $ => seq('&', field('type', $._type)),

    _expression_except_range: $ => choice(
      $.identifier,
      alias(choice(...PRIMITIVE_TYPES), $.identifier),
      $.field_expression,
      $._expression_ending_with_block,
    ),

    _expression: $ => choice(
      $._expression_except_range,
      $._literal,
      $.generic_function,
      $.unary_expression,
      $.reference_expression,
      $.binary_expression,
      $.assignment_expression,
      $.type_cast_expression,
      $.return_expression,
      $.call_expression,
      $.parenthesized_expression,
      $.tuple_expression,
      $.unit_expression,
      $.break_expression,
      $.continue_expression,
    ),

    _expression_ending_with_block: $ => choice(
      $.block,
      $.if_expression,
      $.while_expression,
      $.loop_expression,
      $.const_block,
    ),

    scoped_type_identifier: $ => seq(
      optional(field('path', choice($._path, $.bracketed_type, $.generic_type))),
      '::',
      field('name', $._type_identifier),
    ),

    mutable_specifier: $ => 'mut',

    unary_expression: $ => prec(PREC.unary, seq('!', $._expression)),

    reference_expression: $ => prec(PREC.unary, seq(
      '&',
      optional($.mutable_specifier),
      field('value', $._expression),
    )),

    binary_expression: $ => {
      const table = [
        [PREC.and, '&&'],
        [PREC.or, '||'],
        [PREC.bitand, '&'],
        [PREC.bitor, '|'],
        [PREC.bitxor, '^'],
        [PREC.comparative, choice('==', '!=', '<', '<=', '>', '>=')],
        [PREC.shift, choice('<<', '>>')],
        [PREC.additive, choice('+', '-')],
        [PREC.multiplicative, choice('*', '/', '%')],
      ];
      return choice(...table.map(([precedence, operator]) => prec.left(precedence, seq(
        field('left', $._expression),
        field('operator', operator),
        field('right', $._expression),
      ))));
    },

    assignment_expression: $ => prec.left(PREC.assign, seq(
      field('left', $._expression),
      '=',
      field('right', $._expression),
    )),

    type_cast_expression: $ => prec.left(PREC.cast, seq(
      field('value', $._expression),
      'as',
      field('type', $._type),
    )),

    // Without an operand, "return" is complete before any token that cannot
    // begin an expression.
    return_expression: $ => choice(
      prec.left(seq('return', $._expression)),
      prec(PREC.closure, 'return'),
    ),

    call_expression: $ => prec(PREC.call, seq(
      field('function', $._expression),
      field('arguments', $.arguments),
    )),

    arguments: $ => seq(
      '(',
      commaSep($._expression),
      optional(','),
      ')',
    ),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    tuple_expression: $ => seq(
      '(',
      repeat($.attribute_item),
      $._expression,
      ',',
      repeat(seq($._expression, ',')),
      optional($._expression),
      ')',
    ),

    unit_expression: $ => seq('(', ')'),

    // An "else" attaches to the nearest open if.
    if_expression: $ => prec.right(seq(
      'if',
      '(',
      field('condition', $._condition),
      ')',
      field('consequence', $.block),
      optional(field('alternative', $.else_clause)),
    )),

    let_condition: $ => seq(
      'let',
      field('pattern', $._pattern),
      '=',
      field('value', $._expression),
    ),

    _condition: $ => choice($._expression, $.let_condition),

    else_clause: $ => seq('else', choice($.block, $.if_expression)),

    while_expression: $ => seq(
      'while',
      '(',
      field('condition', $._condition),
      ')',
      field('body', $.block),
    ),

    loop_expression: $ => seq('loop', field('body', $.block)),

    const_block: $ => seq('const', field('body', $.block)),

    break_expression: $ => 'break',

    continue_expression: $ => 'continue',

    field_expression: $ => prec(PREC.field, seq(
      field('value', $._expression),
      '.',
      field('field', choice($._field_identifier, $.integer_literal)),
    )),

    block: $ => seq('{', repeat($._statement), '}'),

    _pattern: $ => choice(
      $._literal_pattern,
      $.identifier,
      alias(choice(...PRIMITIVE_TYPES), $.identifier),
      $.scoped_identifier,
      $.tuple_pattern,
      $.struct_pattern,
      $.reference_pattern,
      $.mut_pattern,
      $.or_pattern,
      $.const_block,
      '_',
    ),

    tuple_pattern: $ => seq(
      '(',
      commaSep($._pattern),
      optional(','),
      ')',
    ),

    struct_pattern: $ => seq(
      field('type', choice($._type_identifier, $.scoped_type_identifier)),
      '{',
      commaSep($.field_pattern),
      optional(','),
      '}',
    ),

    field_pattern: $ => seq(
      optional($.mutable_specifier),
      choice(
        field('name', alias($.identifier, $.shorthand_field_identifier)),
        seq(
          field('name', $._field_identifier),
          ':',
          field('pattern', $._pattern),
        ),
      ),
    ),

    mut_pattern: $ => prec(-1, seq($.mutable_specifier, $._pattern)),

    reference_pattern: $ => seq(
      '&',
      optional($.mutable_specifier),
      $._pattern,
    ),

    or_pattern: $ => prec.left(-2, seq($._pattern, '|', $._pattern)),

    delim_token_tree: $ => choice(
      seq('(', repeat($._delim_tokens), ')'),
      seq('[', repeat($._delim_tokens), ']'),
      seq('{', repeat($._delim_tokens), '}'),
    ),

    token_tree: $ => $.delim_token_tree,

    _delim_tokens: $ => choice($._non_delim_token, $.token_tree),

    _non_delim_token: $ => choice($._non_special_token, '$'),

    scoped_identifier: $ => seq(
      optional(field('path', choice($._path, $.bracketed_type))),
      '::',
      field('name', $.identifier),
    ),

    // Inside token trees no identifier exists: only these words, runs of
    // punctuation, and brackets.
    _non_special_token: $ => choice(
      alias(choice(...PRIMITIVE_TYPES), $.primitive_type),
      /[!#%&*+,\-./:;<=>?@^_|~]+/,
      '\'',
      'as', 'async', 'await', 'break', 'const', 'continue', 'default', 'enum',
      'fn', 'for', 'if', 'impl', 'let', 'loop', 'match', 'mod', 'pub',
      'return', 'static', 'struct', 'trait', 'type', 'union', 'unsafe', 'use',
      'where', 'while',
    ),

    _literal: $ => choice(
      $.integer_literal,
      $.float_literal,
      $.boolean_literal,
    ),

    _literal_pattern: $ => choice(
      $.integer_literal,
      $.float_literal,
      $.boolean_literal,
      $.negative_literal,
    ),

    negative_literal: $ => seq('-', choice($.integer_literal, $.float_literal)),

    integer_literal: $ => token(seq(
      choice(
        /[0-9][0-9_]*/,
        /0b[01_]+/,
        /0o[0-7_]+/,
        /0x[0-9a-fA-F_]+/,
      ),
      optional(choice('u8', 'u64', 'u128')),
    )),

    float_literal: $ => token(seq(
      choice(
        /[0-9][0-9_]*\.[0-9_]*/,
        /\.[0-9_]+/,
      ),
      optional(choice('u8', 'u64', 'u128')),
    )),

    boolean_literal: $ => choice('true', 'false'),

    // The digits outrank integers and words where both could be read.
    hex_address: $ => seq(
      choice('0x', '0X'),
      token(prec(1, /[0-9a-fA-F]+(_[0-9a-fA-F]+)*/)),
    ),

    _path: $ => choice(
      $.identifier,
      alias(choice(...PRIMITIVE_TYPES), $.identifier),
      $.scoped_identifier,
    ),

    _type_identifier: $ => alias($.identifier, $.type_identifier),

    _field_identifier: $ => alias($.identifier, $.field_identifier),

    identifier: $ => /[a-zA-Z_][a-zA-Z0-9_]*/,

    // A backslash takes the next character into a line comment, so one at
    // the end of a line continues the comment.
    comment: $ => token(choice(
      /\/\/([^\n\x00\\]|\\[^\x00])*/,
      /\/\*([^*\x00]|\*+[^*\/\x00])*\*+\//,
    )),
  },
});
