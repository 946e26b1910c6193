// The Godot shading language: a flat sequence of preprocessor lines,
// shader-type and render-mode statements, declarations, structures,
// functions and statements. Directives are single lines; the external
// scanner supplies the end of input where a directive may end there.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  assignment: 1,
  ternary: 2,
  logical_or: 3,
  logical_xor: 4,
  logical_and: 5,
  inclusive_or: 6,
  exclusive_or: 7,
  bitwise_and: 8,
  equal: 9,
  relational: 10,
  shift: 11,
  additive: 12,
  multiplicative: 13,
  unary: 14,
  postfix: 15,
};

module.exports = grammar({
  name: 'gdshader',

  word: $ => $.identifier,

  externals: $ => [$._eof],

  extras: $ => [$.comment, /\s|\\\r?\n/],

  inline: $ => [$.base_preproc_cond],

  supertypes: $ => [
    $.preproc,
    $.integer,
    $.number,
    $.literal,
    $.type,
    $.expression,
    $.statement,
    $.declaration,
  ],

  conflicts: $ => [
    [$.expression, $.call_expression],
    [$._type_identifier, $.expression, $.call_expression],
    [$.type, $.call_expression],
    [$.type_specifier, $.variable_declaration],
    [$.array_declarator],
  ],

  rules: {
    source_file: $ => repeat($._top_level_item),

    _top_level_item: $ => choice(
      $.preproc,
      $.function_definition,
      $.struct_definition,
      $.declaration,
      $.compound_statement,
      $.expression_statement,
      $.if_statement,
      $.while_statement,
      $.do_statement,
      $.for_statement,
      $.return_statement,
      $.break_statement,
      $.continue_statement,
      $.discard_statement,
      $.switch_statement,
      $.shader_type_statement,
      $.render_mode_statement,
    ),

    // The end of a directive line: a line break, or the end of the input.
    base_preproc_cond: $ => choice(/\r?\n/, $._eof),

    string_literal: $ => seq(
      '"',
      repeat(choice($.string_content, $.escape_sequence)),
      '"',
    ),

    string_content: _ => token(/[^"\\\n]+/),

    escape_sequence: _ => token(prec(1, /\\([^xuU]|[0-9]{1,3}|x[0-9a-fA-F]{1,4}|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8})/)),

    preproc: $ => choice(
      $.preproc_include,
      $.preproc_define,
      $.preproc_define_func,
      $.preproc_undef,
      $.preproc_ifdef,
      $.preproc_ifndef,
      $.preproc_if,
      $.preproc_elif,
      $.preproc_else,
      $.preproc_endif,
      $.preproc_pragma,
    ),

    preproc_include: $ => seq('#include', field('path', $.string_literal), $.base_preproc_cond),

    preproc_define: $ => seq(
      '#define',
      field('name', $.identifier),
      optional(field('value', $.preproc_arg)),
      $.base_preproc_cond,
    ),

    preproc_define_func: $ => seq(
      '#define',
      field('name', $.identifier),
      token.immediate('('),
      repeat($.identifier),
      repeat(seq(',', repeat($.identifier))),
      ')',
      optional(field('value', $.preproc_arg)),
      $.base_preproc_cond,
    ),

    preproc_arg: _ => token(prec(-1, /\S([^/\n]|\/[^*]|\\\r?\n)*/)),

    preproc_undef: $ => seq('#undef', field('argument', $.identifier), $.base_preproc_cond),

    preproc_ifdef: $ => seq('#ifdef', field('argument', $.identifier), $.base_preproc_cond),

    preproc_ifndef: $ => seq('#ifndef', field('argument', $.identifier), $.base_preproc_cond),

    preproc_if: $ => seq('#if', field('argument', $.expression), $.base_preproc_cond),

    preproc_elif: $ => seq('#elif', field('argument', $.expression), $.base_preproc_cond),

    preproc_else: _ => seq('#else', /\r?\n/),

    preproc_endif: $ => seq('#endif', $.base_preproc_cond),

    preproc_pragma: $ => seq('#pragma', token(prec(1, /\S+/)), $.base_preproc_cond),

    interpolation_specifier: _ => choice('flat', 'smooth'),

    precision_specifier: _ => choice('highp', 'mediump', 'lowp'),

    parameter_qualifier: _ => choice('in', 'out', 'inout'),

    scope: _ => choice('global', 'instance'),

    boolean: _ => choice('true', 'false'),

    literal: $ => choice($.boolean, $.number),

    number: $ => choice($.float, $.integer),

    float: _ => /[+-]?([0-9]+\.[0-9]*|\.[0-9]+)([eE][+-][0-9]+)?[fF]?/,

    integer: $ => choice($.unsigned_integer, $.signed_integer),

    _any_integer: _ => /[+-]?(0[xX][0-9a-fA-F]+|[0-9]+)/,

    unsigned_integer: $ => seq($._any_integer, /[uU]/),

    signed_integer: $ => $._any_integer,

    type: $ => choice($.primitive_type, $._type_identifier),

    primitive_type: _ => token(choice(
      'void', 'bool', 'bvec2', 'bvec3', 'bvec4',
      'int', 'ivec2', 'ivec3', 'ivec4',
      'uint', 'uvec2', 'uvec3', 'uvec4',
      'float', 'vec2', 'vec3', 'vec4',
      'mat2', 'mat3', 'mat4',
      'sampler2D', 'sampler2DArray', 'sampler3D', 'samplerCube', 'samplerCubeArray', 'samplerExternalOES',
      'isampler2D', 'isampler2DArray', 'isampler3D',
      'usampler2D', 'usampler2DArray', 'usampler3D',
    )),

    _type_identifier: $ => alias($.identifier, $.type_identifier),

    _type_spec: $ => seq(
      optional(field('precision', $.precision_specifier)),
      field('type', $.type),
    ),

    expression: $ => choice(
      $.identifier,
      $.literal,
      $.unary_expression,
      $.update_expression,
      $.assignment_expression,
      $.binary_expression,
      $.ternary_expression,
      $.parenthical_expression,
      $.subscript_expression,
      $.field_expression,
      $.call_expression,
      $.method_expression,
    ),

    unary_expression: $ => prec.right(PREC.unary, seq(
      field('operator', choice('+', '-', '~', '!')),
      field('argument', $.expression),
    )),

    update_expression: $ => choice(
      prec.right(PREC.unary, seq(
        field('operator', choice('--', '++')),
        field('argument', $.expression),
      )),
      prec.left(PREC.postfix, seq(
        field('argument', $.expression),
        field('operator', choice('--', '++')),
      )),
    ),

    assignment_expression: $ => prec.right(PREC.assignment, seq(
      field('left', choice($.identifier, $.subscript_expression, $.field_expression)),
      field('operator', choice('=', '*=', '/=', '%=', '+=', '-=', '<<=', '>>=', '&=', '^=', '|=')),
      field('right', $.expression),
    )),

    binary_expression: $ => {
      const table = [
        ['+', PREC.additive],
        ['-', PREC.additive],
        ['*', PREC.multiplicative],
        ['/', PREC.multiplicative],
        ['%', PREC.multiplicative],
        ['<<', PREC.shift],
        ['>>', PREC.shift],
        ['<', PREC.relational],
        ['<=', PREC.relational],
        ['>', PREC.relational],
        ['>=', PREC.relational],
        ['==', PREC.equal],
        ['!=', PREC.equal],
        ['&', PREC.bitwise_and],
        ['^', PREC.exclusive_or],
        ['|', PREC.inclusive_or],
        ['&&', PREC.logical_and],
        ['^^', PREC.logical_xor],
        ['||', PREC.logical_or],
      ];
      return choice(...table.map(([op, p]) => prec.left(p, seq(
        field('left', $.expression),
        field('operator', op),
        field('right', $.expression),
      ))));
    },

    ternary_expression: $ => prec.right(PREC.ternary, seq(
      field('condition', $.expression),
      '?',
      field('consequence', $.expression),
      ':',
      field('alternative', $.expression),
    )),

    parenthical_expression: $ => seq('(', $.expression, ')'),

    subscript_expression: $ => prec.left(PREC.postfix, seq(
      field('argument', $.expression),
      '[',
      field('index', $.expression),
      ']',
    )),

    field_expression: $ => prec.left(PREC.postfix, seq(
      field('argument', $.expression),
      repeat1(seq(field('operator', '.'), field('field', $.identifier))),
    )),

    argument_list: $ => seq('(', optional(commaSep1($.expression)), ')'),

    call_expression: $ => seq(
      field('function', choice($.identifier, $.primitive_type)),
      field('size', repeat(seq('[', optional($.expression), ']'))),
      field('arguments', $.argument_list),
    ),

    comma_expression: $ => seq(
      $.expression,
      repeat1(seq(field('operator', ','), $.expression)),
    ),

    method_expression: $ => prec.left(PREC.postfix, seq(
      field('argument', $.expression),
      field('operator', '.'),
      field('method', $.identifier),
      field('arguments', $.argument_list),
    )),

    statement: $ => choice(
      $.compound_statement,
      $.expression_statement,
      $.if_statement,
      $.while_statement,
      $.do_statement,
      $.for_statement,
      $.return_statement,
      $.break_statement,
      $.continue_statement,
      $.discard_statement,
      $.switch_statement,
      $.case_statement,
      $.shader_type_statement,
      $.render_mode_statement,
    ),

    compound_statement: $ => seq(
      '{',
      repeat(choice($.preproc, $.statement, $.declaration)),
      '}',
    ),

    expression_statement: $ => seq(optional($.expression), ';'),

    if_statement: $ => prec.right(seq(
      'if',
      field('condition', $.parenthical_expression),
      field('consequence', $.statement),
      optional(field('alternative', $.else_clause)),
    )),

    else_clause: $ => seq('else', $.statement),

    while_statement: $ => seq(
      'while',
      field('condition', $.parenthical_expression),
      field('consequence', $.statement),
    ),

    do_statement: $ => seq(
      'do',
      field('consequence', $.statement),
      'while',
      field('condition', $.parenthical_expression),
      ';',
    ),

    // The body is taken only where nothing else can follow the header.
    for_statement: $ => prec.left(seq(
      'for',
      '(',
      field('initializer', choice($.declaration, $.expression_statement)),
      optional(field('condition', choice($.expression, $.comma_expression))),
      ';',
      optional(field('update', $.expression)),
      ')',
      optional(field('consequence', $.statement)),
    )),

    return_statement: $ => seq('return', optional(field('value', $.expression)), ';'),

    break_statement: _ => seq('break', ';'),

    continue_statement: _ => seq('continue', ';'),

    discard_statement: _ => seq('discard', ';'),

    switch_statement: $ => seq(
      'switch',
      field('condition', $.parenthical_expression),
      field('block', $.compound_statement),
    ),

    case_statement: $ => prec.right(seq(
      choice(seq('case', field('value', choice($.identifier, $.number))), 'default'),
      ':',
      repeat(choice(
        $.compound_statement,
        $.expression_statement,
        $.if_statement,
        $.while_statement,
        $.do_statement,
        $.for_statement,
        $.return_statement,
        $.break_statement,
        $.continue_statement,
        $.discard_statement,
        $.switch_statement,
        $.shader_type_statement,
        $.render_mode_statement,
        $.declaration,
      )),
    )),

    shader_type_statement: $ => seq('shader_type', $._shader_type, ';'),

    _shader_type: $ => alias($.identifier, $.shader_type),

    render_mode_statement: $ => seq('render_mode', commaSep1($._render_mode), ';'),

    _render_mode: $ => alias($.identifier, $.render_mode),

    field_definition: $ => $._non_top_level_many_declarator,

    struct_fields: $ => seq('{', repeat(seq($.field_definition, ';')), '}'),

    struct_definition: $ => seq(
      'struct',
      field('name', $.identifier),
      field('fields', $.struct_fields),
      ';',
    ),

    _non_top_level_many_declarator: $ => seq(
      $._type_spec,
      commaSep1(field('declarator', choice($.identifier, $.array_declarator))),
    ),

    type_hint: $ => seq(
      field('operator', ':'),
      commaSep1(choice($.identifier, $.call_expression)),
    ),

    declaration: $ => choice(
      $.const_declaration,
      $.varying_declaration,
      $.uniform_declaration,
      $.variable_declaration,
      $.group_uniforms_declaration,
    ),

    const_declaration: $ => seq(
      field('qualifier', 'const'),
      $._type_spec,
      $._comma_seperated_decl,
      ';',
    ),

    varying_declaration: $ => seq(
      field('qualifier', 'varying'),
      optional(field('interpolation', $.interpolation_specifier)),
      $._type_spec,
      $._comma_seperated_decl,
      ';',
    ),

    uniform_declaration: $ => seq(
      optional(field('scope', $.scope)),
      field('qualifier', 'uniform'),
      $._type_spec,
      field('declarator', choice($.identifier, $.array_declarator)),
      optional(field('hint', $.type_hint)),
      optional(seq('=', field('value', choice($.expression, $.initializer_list)))),
      ';',
    ),

    variable_declaration: $ => seq($._type_spec, $._comma_seperated_decl, ';'),

    group_uniforms_declarator: $ => seq(
      field('group', $.identifier),
      optional(seq('.', field('subgroup', $.group_uniforms_declarator))),
    ),

    group_uniforms_declaration: $ => seq(
      'group_uniforms',
      optional(field('declarator', $.group_uniforms_declarator)),
      ';',
    ),

    _comma_seperated_decl: $ => commaSep1(
      field('declarator', choice($.identifier, $.init_declarator, $.array_declarator)),
    ),

    init_declarator: $ => seq(
      field('declarator', $._declarator_item),
      field('operator', '='),
      field('value', choice($.expression, $.initializer_list)),
    ),

    _declarator_item: $ => choice($.identifier, $.array_declarator),

    array_declarator: $ => seq(
      field('declarator', $._declarator_item),
      repeat1(seq('[', field('size', $.expression), ']')),
    ),

    initializer_list: $ => seq('{', commaSep1($.expression), optional(','), '}'),

    parameter_declaration: $ => seq(
      optional(field('parameter_qualifier', $.parameter_qualifier)),
      $._type_spec,
      field('declarator', choice($.identifier, $.array_declarator)),
    ),

    parameter_list: $ => seq('(', optional(commaSep1($.parameter_declaration)), ')'),

    type_specifier: $ => seq(
      field('type', $._type_spec),
      repeat(seq('[', field('size', $.expression), ']')),
    ),

    function_definition: $ => seq(
      field('type', $.type_specifier),
      field('declarator', $.identifier),
      field('parameters', $.parameter_list),
      field('block', $.compound_statement),
    ),

    // After the type words and the unsigned suffix, which win over it on the
    // same text and so become keywords.
    identifier: _ => /(r#)?[_\p{XID_Start}]\p{XID_Continue}*/,

    comment: _ => token(choice(
      /\/\/[^\n]*/,
      /\/\*[^*]*\*+([^/*][^*]*\*+)*\//,
    )),
  },
});
