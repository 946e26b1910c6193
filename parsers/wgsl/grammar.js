// WGSL: module directives and declarations, attributes, functions and
// structures, statements, expressions and types. Block comments nest and
// come from the external scanner; line comments from the main lexer.

const PREC = {
  logical_or: 1,
  logical_and: 2,
  inclusive_or: 3,
  exclusive_or: 4,
  and: 5,
  equal: 6,
  relational: 7,
  shift: 8,
  additive: 9,
  multiplicative: 10,
  postfix: 11,
  unary: 12,
};

const commaSep1 = (rule) => seq(rule, repeat(seq(',', rule)), optional(','));

module.exports = grammar({
  name: 'wgsl',

  word: $ => $.identifier,

  externals: $ => [$.block_comment],

  extras: $ => [
    $.line_comment,
    $.block_comment,
    /[\t\n\r \u00A0\u200B\u2060\uFEFF]/,
  ],

  rules: {
    source_file: $ => seq(
      repeat($.enable_directive),
      repeat(choice(';', $._declaration, $.function_declaration, $.struct_declaration)),
    ),

    identifier: _ => /[a-zA-Z][0-9a-zA-Z_]*|_[0-9a-zA-Z][0-9a-zA-Z_]*/,

    enable_directive: $ => seq('enable', $.identifier, ';'),

    _declaration: $ => choice(
      seq($.global_variable_declaration, ';'),
      seq($.global_constant_declaration, ';'),
      seq($.type_alias_declaration, ';'),
    ),

    global_variable_declaration: $ => seq(
      repeat($.attribute),
      $.variable_declaration,
      optional(seq('=', $.const_expression)),
    ),

    global_constant_declaration: $ => choice(
      seq('let', choice($.identifier, $.variable_identifier_declaration), '=', $.const_expression),
      seq(
        repeat($.attribute),
        'override',
        choice($.identifier, $.variable_identifier_declaration),
        optional(seq('=', $._expression)),
      ),
    ),

    type_alias_declaration: $ => seq('type', $.identifier, '=', $.type_declaration),

    const_expression: $ => choice(
      $.const_literal,
      seq($.type_declaration, '(', optional(commaSep1($.const_expression)), ')'),
    ),

    function_declaration: $ => seq(
      repeat($.attribute),
      'fn',
      field('name', $.identifier),
      '(',
      optional(field('parameters', $.parameter_list)),
      ')',
      optional(field('type', $.function_return_type_declaration)),
      field('body', $.compound_statement),
    ),

    function_return_type_declaration: $ => seq('->', repeat($.attribute), $.type_declaration),

    parameter_list: $ => commaSep1($.parameter),

    parameter: $ => seq(repeat($.attribute), $.variable_identifier_declaration),

    struct_declaration: $ => seq(
      'struct',
      field('name', $.identifier),
      '{',
      commaSep1($.struct_member),
      '}',
    ),

    struct_member: $ => seq(repeat($.attribute), $.variable_identifier_declaration),

    attribute: $ => seq(
      '@',
      $.identifier,
      optional(seq('(', commaSep1($._literal_or_identifier), ')')),
    ),

    _literal_or_identifier: $ => choice($.identifier, $.int_literal, $.float_literal),

    // Statements

    compound_statement: $ => seq('{', repeat($._statement), '}'),

    _statement: $ => choice(
      seq($.assignment_statement, ';'),
      seq($.return_statement, ';'),
      seq($.variable_statement, ';'),
      $.compound_statement,
      $.if_statement,
      $.switch_statement,
      $.loop_statement,
      $.for_statement,
      $.while_statement,
      $.break_statement,
      $.continue_statement,
      $.discard_statement,
      $.increment_statement,
      $.decrement_statement,
    ),

    assignment_statement: $ => choice(
      seq(field('left', choice($.lhs_expression, '_')), '=', field('right', $._expression)),
      seq(field('left', $.lhs_expression), $.compound_assignment_operator, field('right', $._expression)),
    ),

    compound_assignment_operator: _ => choice('+=', '-=', '*=', '/=', '%=', '&=', '|=', '^='),

    if_statement: $ => seq(
      'if',
      field('condition', $._expression),
      field('consequence', $.compound_statement),
      optional(seq('else', field('alternative', $.else_statement))),
    ),

    else_statement: $ => choice($.compound_statement, $.if_statement),

    switch_statement: $ => seq('switch', $._expression, '{', repeat1($.switch_body), '}'),

    switch_body: $ => choice(
      seq('case', $.case_selectors, optional(':'), $.case_compound_statement),
      seq('default', optional(':'), $.case_compound_statement),
    ),

    case_selectors: $ => commaSep1($.const_literal),

    case_compound_statement: $ => seq(
      '{',
      repeat($._statement),
      optional($.fallthrough_statement),
      '}',
    ),

    fallthrough_statement: _ => seq('fallthrough', ';'),

    loop_statement: $ => seq(
      'loop',
      '{',
      repeat($._statement),
      optional($.continuing_statement),
      '}',
    ),

    for_statement: $ => seq('for', '(', $.for_header, ')', $.compound_statement),

    for_header: $ => seq(
      optional(choice(
        $.variable_statement,
        $.assignment_statement,
        $.increment_statement,
        $.decrement_statement,
        $.type_constructor_or_function_call_expression,
      )),
      ';',
      optional($._expression),
      ';',
      optional(choice(
        $.assignment_statement,
        $.increment_statement,
        $.decrement_statement,
        $.type_constructor_or_function_call_expression,
      )),
    ),

    while_statement: $ => seq('while', field('condition', $._expression), $.compound_statement),

    break_statement: _ => seq('break', ';'),

    break_if_statement: $ => seq('break', 'if', $._expression, ';'),

    continue_statement: _ => seq('continue', ';'),

    continuing_statement: $ => seq('continuing', $.continuing_compound_statement),

    continuing_compound_statement: $ => seq(
      '{',
      repeat($._statement),
      optional($.break_if_statement),
      '}',
    ),

    return_statement: $ => seq('return', optional($._expression)),

    discard_statement: _ => seq('discard', ';'),

    variable_statement: $ => choice(
      seq($.variable_declaration, optional(seq('=', $._expression))),
      seq('let', choice($.identifier, $.variable_identifier_declaration), '=', $._expression),
    ),

    variable_declaration: $ => seq(
      'var',
      optional($.variable_qualifier),
      choice($.identifier, $.variable_identifier_declaration),
    ),

    variable_qualifier: $ => seq('<', $.address_space, optional(seq(',', $.access_mode)), '>'),

    variable_identifier_declaration: $ => seq(
      field('name', $.identifier),
      ':',
      field('type', $.type_declaration),
    ),

    increment_statement: $ => seq($.lhs_expression, '++'),

    decrement_statement: $ => seq($.lhs_expression, '--'),

    // Expressions

    _expression: $ => choice(
      $.identifier,
      $.const_literal,
      $.parenthesized_expression,
      $.type_constructor_or_function_call_expression,
      $.bitcast_expression,
      $.binary_expression,
      $.unary_expression,
      $.subscript_expression,
      $.composite_value_decomposition_expression,
    ),

    const_literal: $ => choice($.int_literal, $.float_literal, $.bool_literal),

    int_literal: _ => /-?0[xX][0-9a-fA-F]+[iu]?|0[iu]?|-?[1-9][0-9]*[iu]?/,

    float_literal: _ => choice(
      /(-?[0-9]*\.[0-9]+|-?[0-9]+\.[0-9]*)([eE][+-]?[0-9]+)?f?|[0-9]+[eE][+-]?[0-9]+f?|(-?[1-9][0-9]*|0)f/,
      /-?0[xX](([0-9a-fA-F]*\.[0-9a-fA-F]+|[0-9a-fA-F]+\.[0-9a-fA-F]*)([pP][+-]?[0-9]+f?)?|[0-9a-fA-F]+[pP][+-]?[0-9]+f?)/,
    ),

    bool_literal: _ => choice('true', 'false'),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    type_constructor_or_function_call_expression: $ => seq(
      choice($.type_declaration, $._vec_prefix, $._mat_prefix),
      $.argument_list_expression,
    ),

    argument_list_expression: $ => seq('(', optional(commaSep1($._expression)), ')'),

    bitcast_expression: $ => seq('bitcast', '<', $.type_declaration, '>', $.parenthesized_expression),

    binary_expression: $ => {
      const table = [
        [PREC.logical_or, '||'],
        [PREC.logical_and, '&&'],
        [PREC.inclusive_or, '|'],
        [PREC.exclusive_or, '^'],
        [PREC.and, '&'],
        [PREC.equal, choice('==', '!=')],
        [PREC.relational, choice('<', '>', '<=', '>=')],
        [PREC.shift, choice('<<', '>>')],
        [PREC.additive, choice('+', '-')],
        [PREC.multiplicative, choice('*', '/', '%')],
      ];
      return choice(...table.map(([p, op]) => prec.left(p, seq(
        field('left', $._expression),
        op,
        field('right', $._expression),
      ))));
    },

    unary_expression: $ => prec.left(PREC.unary, seq(
      choice('-', '!', '~', '*', '&'),
      field('argument', $._expression),
    )),

    subscript_expression: $ => prec.left(PREC.postfix, seq(
      field('value', $._expression),
      '[',
      field('subscript', $._expression),
      ']',
    )),

    composite_value_decomposition_expression: $ => prec.left(PREC.postfix, seq(
      field('value', $._expression),
      '.',
      field('accessor', $.identifier),
    )),

    lhs_expression: $ => seq(
      repeat(choice('*', '&')),
      choice(
        seq($.identifier, optional($.postfix_expression)),
        seq('(', $.lhs_expression, ')', optional($.postfix_expression)),
      ),
    ),

    // An accessor ends where its parent can take the next one.
    postfix_expression: $ => prec.left(seq(
      choice(seq('[', $._expression, ']'), seq('.', $.identifier)),
      optional(seq($.postfix_expression, optional($.postfix_expression))),
    )),

    // Types

    type_declaration: $ => choice(
      $.identifier,
      'bool',
      'u32',
      'i32',
      'f32',
      'f16',
      'sampler',
      'sampler_comparison',
      'texture_depth_2d',
      'texture_depth_2d_array',
      'texture_depth_cube',
      'texture_depth_cube_array',
      'texture_depth_multisampled_2d',
      seq('array', '<', $.type_declaration, optional(seq(',', choice($.identifier, $.int_literal))), '>'),
      seq(
        choice(
          'texture_1d',
          'texture_2d',
          'texture_2d_array',
          'texture_3d',
          'texture_cube',
          'texture_cube_array',
          'texture_multisampled_2d',
        ),
        '<',
        choice('u32', 'i32', 'f32', 'f16'),
        '>',
      ),
      seq(choice($._vec_prefix, $._mat_prefix), '<', $.type_declaration, '>'),
      seq('ptr', '<', $.address_space, ',', $.type_declaration, optional(seq(',', $.access_mode)), '>'),
      seq(
        choice('texture_storage_1d', 'texture_storage_2d', 'texture_storage_2d_array', 'texture_storage_3d'),
        '<',
        $.texel_format,
        ',',
        $.access_mode,
        '>',
      ),
    ),

    _vec_prefix: _ => choice('vec2', 'vec3', 'vec4'),

    _mat_prefix: _ => choice(
      'mat2x2', 'mat2x3', 'mat2x4',
      'mat3x2', 'mat3x3', 'mat3x4',
      'mat4x2', 'mat4x3', 'mat4x4',
    ),

    texel_format: _ => choice(
      'rgba8unorm', 'rgba8snorm', 'rgba8uint', 'rgba8sint',
      'rgba16uint', 'rgba16sint', 'rgba16float',
      'r32uint', 'r32sint', 'r32float',
      'rg32uint', 'rg32sint', 'rg32float',
      'rgba32uint', 'rgba32sint', 'rgba32float',
    ),

    address_space: _ => choice('function', 'private', 'workgroup', 'uniform', 'storage'),

    access_mode: _ => choice('read', 'write', 'read_write'),

    line_comment: _ => /\/\/.*/,
  },
});
