// SystemTap scripts: probes on probe points, probe aliases, functions,
// globals, a C-like statement and expression language with associative
// arrays and statistics, and the preprocessor (macros and conditionals).

const { commaSep1 } = require('../helpers.js');

const PREC = {
  ternary: 1,
  assign: 2,
  in: 3,
  or: 4,
  and: 5,
  bitor: 6,
  xor: 7,
  bitand: 8,
  equal: 9,
  relation: 10,
  shift: 11,
  add: 12,
  multiply: 13,
  unary: 14,
  postfix: 15,
  member: 16,
};

module.exports = grammar({
  name: 'systemtap',

  word: $ => $.identifier,

  extras: $ => [/[\t-\r ]/, $.comment],

  inline: $ => [
    $._expression,
    $._plain_expression,
    $._statement,
    $._probe_point_seq,
  ],

  rules: {
    program: $ => seq(
      optional($.shebang_line),
      repeat(choice(
        $.preprocessor_macro_definition,
        $.preprocessor_macro_expansion,
        $.conditional_preprocessing,
        $.embedded_code,
        $.probe_point_definition,
        $.probe_point_alias_prologue,
        $.probe_point_alias_epilogue,
        $.variable_declaration,
        $.function_definition,
      )),
    ),

    // Preprocessor

    preprocessor_macro_definition: $ => seq(
      '@define',
      field('name', $.identifier),
      optional(seq('(', field('parameter', commaSep1($.identifier)), ')')),
      '%(',
      field('body', optional(choice($.preprocessor_tokens, $.conditional_preprocessing))),
      '%)',
    ),

    // Raw macro text, cut into pieces so that "%)", "%:" and "%(" stand out.
    // The pieces that start with an ordinary character outrank the comment
    // tokens, so "#", "//" and "/*" stay text here.
    preprocessor_tokens: _ => repeat1(choice(
      token(prec(1, /[^%)\t-\r ]\)?|\)\)/)),
      /[%()]|%[^%()]|[\t-\r ]\)?/,
    )),

    preprocessor_macro_expansion: $ => prec.right(seq(
      '@',
      field('name', token.immediate(/[$A-Za-z_][$0-9A-Za-z_]*/)),
      optional(seq('(', field('argument', commaSep1($._plain_expression)), ')')),
    )),

    conditional_preprocessing: $ => seq(
      '%(',
      field('condition', choice($.preprocessor_logical_expression, $.preprocessor_condition)),
      '%?',
      field('consequence', optional(choice($.preprocessor_tokens, $.conditional_preprocessing))),
      optional(seq(
        '%:',
        field('alternative', optional(choice($.preprocessor_tokens, $.conditional_preprocessing))),
      )),
      '%)',
    ),

    preprocessor_logical_expression: $ => choice(
      ...[['&&', PREC.and], ['||', PREC.or]].map(([op, p]) => prec.left(p, seq(
        field('left', choice($.preprocessor_logical_expression, $.preprocessor_condition)),
        field('operator', op),
        field('right', choice($.preprocessor_logical_expression, $.preprocessor_condition)),
      ))),
    ),

    preprocessor_condition: $ => seq(
      field('left', choice($.preprocessor_constant, $.literal)),
      choice('==', '<=', '<', '>', '>=', '!='),
      field('right', $.literal),
    ),

    preprocessor_constant: _ => choice(
      'arch',
      'guru_mode',
      'kernel_v',
      'kernel_vr',
      'runtime',
      'systemtap_privilege',
      'systemtap_v',
      /CONFIG_[0-9A-Za-z_]+/,
    ),

    // Embedded C

    embedded_code: $ => seq(
      '%{',
      field('body', optional($.embedded_tokens)),
      '%}',
    ),

    // Raw C code; as in macro text, comments are not recognised in it.
    embedded_tokens: _ => repeat1(choice(
      token(prec(1, /[^%}]\}?|\}\}/)),
      /[%}]/,
    )),

    // Probes

    probe_point_definition: $ => seq(
      'probe',
      field('probe_point', choice(
        $.preprocessor_macro_expansion,
        $.conditional_preprocessing,
        $._probe_point_seq,
      )),
      field('body', $.statement_block),
    ),

    _probe_point_seq: $ => commaSep1($.probe_point),

    probe_point: $ => seq(
      field('component', seq(
        choice($.probe_point_component, $.probe_point_expansion),
        repeat(seq('.', choice($.probe_point_component, $.probe_point_expansion))),
      )),
      optional(field('sufficiency_mark', $.sufficiency_mark)),
      optional(field('arming_condition', seq('if', '(', $._expression, ')'))),
    ),

    probe_point_component: $ => seq(
      field('pattern', /[*A-Za-z_][*0-9A-Za-z_]*/),
      optional(seq('(', field('parameter', $._expression), ')')),
    ),

    probe_point_expansion: $ => seq(
      '{',
      commaSep1(choice($.probe_point_component, $.probe_point_expansion)),
      '}',
    ),

    sufficiency_mark: _ => choice('!', '?'),

    probe_point_alias_prologue: $ => seq(
      'probe',
      field('alias', choice(
        $.preprocessor_macro_expansion,
        $.conditional_preprocessing,
        $.probe_point,
      )),
      '=',
      field('probe_point', choice(
        $.preprocessor_macro_expansion,
        $.conditional_preprocessing,
        $._probe_point_seq,
      )),
      field('body', $.statement_block),
      optional(seq(',', field('epilogue', $.statement_block))),
    ),

    probe_point_alias_epilogue: $ => seq(
      'probe',
      field('alias', choice(
        $.preprocessor_macro_expansion,
        $.conditional_preprocessing,
        $.probe_point,
      )),
      '+=',
      field('probe_point', choice(
        $.preprocessor_macro_expansion,
        $.conditional_preprocessing,
        $._probe_point_seq,
      )),
      field('body', $.statement_block),
    ),

    // Declarations

    variable_declaration: $ => seq(
      choice('global', seq('private', optional('global'))),
      commaSep1(choice(
        $.identifier,
        $.preprocessor_macro_expansion,
        $.conditional_preprocessing,
        $.init_declarator,
        $.array_declarator,
      )),
      optional(';'),
    ),

    init_declarator: $ => seq(
      field('name', $.identifier),
      '=',
      field('value', choice(
        $.preprocessor_macro_expansion,
        $.conditional_preprocessing,
        $.embedded_code,
        $.literal,
      )),
    ),

    array_declarator: $ => seq(
      field('name', $.identifier),
      choice(
        seq(field('wrap', $.wrap), optional($.array_size_specifier)),
        $.array_size_specifier,
      ),
    ),

    array_size_specifier: $ => seq(
      '[',
      field('size', choice(
        $.script_argument_number,
        $.number,
        $.preprocessor_macro_expansion,
        $.conditional_preprocessing,
        $.embedded_code,
      )),
      ']',
    ),

    wrap: _ => '%',

    function_definition: $ => seq(
      optional('private'),
      'function',
      choice(
        $.preprocessor_macro_expansion,
        $.conditional_preprocessing,
        seq(
          field('name', $.identifier),
          optional(seq(':', field('return_type', $.type))),
          '(',
          optional(choice(
            $.preprocessor_macro_expansion,
            $.conditional_preprocessing,
            field('parameter', commaSep1($.parameter)),
          )),
          ')',
          optional(seq(':', field('priority', $.literal))),
        ),
      ),
      field('body', choice($.statement_block, $.embedded_code)),
    ),

    parameter: $ => seq(
      field('name', $.identifier),
      optional(seq(':', field('type', $.type))),
    ),

    // Statements

    _statement: $ => choice(
      $.expression_statement,
      $.statement_block,
      $.null_statement,
      $.if_statement,
      $.while_statement,
      $.for_statement,
      $.foreach_statement,
      $.break_statement,
      $.continue_statement,
      $.return_statement,
      $.next_statement,
      $.try_statement,
      $.delete_statement,
    ),

    expression_statement: $ => $._expression,

    statement_block: $ => seq('{', repeat($._statement), '}'),

    null_statement: _ => ';',

    if_statement: $ => prec.right(seq(
      'if',
      '(',
      field('condition', $._expression),
      ')',
      field('consequence', $._statement),
      optional(seq('else', field('alternative', $._statement))),
    )),

    while_statement: $ => seq(
      'while',
      '(',
      field('condition', $._expression),
      ')',
      field('body', $._statement),
    ),

    for_statement: $ => seq(
      'for',
      '(',
      optional(field('initialization', $.expression_statement)),
      ';',
      optional(field('condition', $.expression_statement)),
      ';',
      optional(field('iteration', $.expression_statement)),
      ')',
      field('body', $._statement),
    ),

    foreach_statement: $ => seq(
      'foreach',
      '(',
      field('declarator', $.foreach_declarator),
      'in',
      field('array', $.foreach_array),
      optional(seq('limit', field('limit', $._expression))),
      ')',
      field('body', $._statement),
    ),

    foreach_declarator: $ => choice(
      seq(
        field('key', $.identifier),
        optional(field('sort_direction', $.sort_direction)),
      ),
      field('key', $.tuple_capture),
      seq(
        field('value', $.identifier),
        optional(field('sort_direction', $.sort_direction)),
        '=',
        field('key', choice($.identifier, $.tuple_capture)),
      ),
    ),

    tuple_capture: $ => seq(
      '[',
      commaSep1(seq($.identifier, optional($.sort_direction))),
      ']',
    ),

    foreach_array: $ => seq(
      field('array', $.identifier),
      optional(field('index', $.tuple_index)),
      optional(field('aggregation_operator', $.aggregation_operator)),
      optional(field('sort_direction', $.sort_direction)),
    ),

    aggregation_operator: _ => seq(
      '@',
      field('name', /count|sum|min|max|avg|variance/),
    ),

    sort_direction: _ => field('sort_direction', choice('+', '-')),

    tuple_index: $ => seq(
      '[',
      commaSep1(choice($._expression, '*')),
      ']',
    ),

    break_statement: _ => prec(0, 'break'),

    continue_statement: _ => prec(0, 'continue'),

    return_statement: $ => prec.right(seq(
      'return',
      optional(field('value', $._expression)),
    )),

    next_statement: _ => prec(0, 'next'),

    try_statement: $ => seq(
      'try',
      field('body', $.statement_block),
      optional(field('handler', $.catch_clause)),
    ),

    catch_clause: $ => seq(
      'catch',
      optional(seq('(', field('parameter', $.identifier), ')')),
      field('body', $.statement_block),
    ),

    delete_statement: $ => seq('delete', $._expression),

    // Expressions

    _expression: $ => choice(
      $.identifier,
      $.preprocessor_macro_expansion,
      $.conditional_preprocessing,
      $.embedded_code,
      $.member_expression,
      $.subscript_expression,
      $.call_expression,
      $.context_variable_expansion,
      $.unary_expression,
      $.update_expression,
      $.binary_expression,
      $.array_in_expression,
      $.assignment_expression,
      $.ternary_expression,
      $.grouping_expression,
      $.literal,
    ),

    _plain_expression: $ => choice(
      $.identifier,
      $.member_expression,
      $.subscript_expression,
      $.call_expression,
      $.context_variable_expansion,
      $.unary_expression,
      $.update_expression,
      $.binary_expression,
      $.array_in_expression,
      $.assignment_expression,
      $.ternary_expression,
      $.grouping_expression,
      $.literal,
    ),

    member_expression: $ => prec.right(PREC.member, seq(
      field('argument', $._expression),
      field('operator', '->'),
      field('member', $._expression),
    )),

    subscript_expression: $ => prec(PREC.postfix, seq(
      field('argument', $._expression),
      field('index', $.tuple_index),
    )),

    call_expression: $ => prec(PREC.postfix, seq(
      field('function', $._plain_expression),
      '(',
      optional(commaSep1(field('argument', $._expression))),
      ')',
    )),

    context_variable_expansion: $ => prec(PREC.postfix, seq(
      field('argument', $._expression),
      field('operator', choice('$', '$$')),
    )),

    unary_expression: $ => prec.left(PREC.unary, seq(
      field('operator', choice('!', '&', '+', '-', '~')),
      field('argument', $._expression),
    )),

    update_expression: $ => prec.right(PREC.unary, choice(
      seq(field('operator', choice('++', '--')), field('argument', $._expression)),
      seq(field('argument', $._expression), field('operator', choice('++', '--'))),
    )),

    binary_expression: $ => choice(...[
      ['&&', PREC.and],
      ['||', PREC.or],
      ['==', PREC.equal],
      ['!=', PREC.equal],
      ['<', PREC.relation],
      ['<=', PREC.relation],
      ['>', PREC.relation],
      ['>=', PREC.relation],
      ['=~', PREC.equal],
      ['!~', PREC.equal],
      ['+', PREC.add],
      ['-', PREC.add],
      ['.', PREC.add],
      ['*', PREC.multiply],
      ['/', PREC.multiply],
      ['%', PREC.multiply],
      ['<<', PREC.shift],
      ['>>', PREC.shift],
      ['&', PREC.bitand],
      ['^', PREC.xor],
      ['|', PREC.bitor],
    ].map(([op, p]) => prec.left(p, seq(
      field('left', $._expression),
      field('operator', op),
      field('right', $._expression),
    )))),

    array_in_expression: $ => prec.left(PREC.in, seq(
      field('left', choice($._expression, $.tuple_index)),
      field('operator', 'in'),
      field('right', $._expression),
    )),

    assignment_expression: $ => prec.right(PREC.assign, seq(
      field('left', choice(
        $.identifier,
        $.member_expression,
        $.subscript_expression,
        $.preprocessor_macro_expansion,
        $.conditional_preprocessing,
      )),
      field('operator', choice(
        '=', '+=', '-=', '*=', '/=', '%=', '.=', '<<=', '>>=', '&=', '^=', '|=', '<<<',
      )),
      field('right', $._expression),
    )),

    ternary_expression: $ => prec.right(PREC.ternary, seq(
      field('condition', $._expression),
      '?',
      optional(field('consequence', $._expression)),
      ':',
      field('alternative', $._expression),
    )),

    grouping_expression: $ => seq('(', $._expression, ')'),

    literal: $ => choice(
      $.script_argument_string,
      $.script_argument_number,
      $.number,
      $.concatenated_string,
      // A string followed by another one continues a concatenation.
      prec.right($.string),
    ),

    concatenated_string: $ => prec.right(seq($.string, repeat1($.string))),

    string: $ => seq(
      '"',
      repeat(choice(
        token.immediate('/*'),
        token.immediate(prec(1, /[^"\\\n]+/)),
        $.escape_sequence,
      )),
      '"',
    ),

    // Ahead of the comment tokens, so that "#!" at the start is this token.
    shebang_line: _ => /#![^\n]*/,

    // Block comments nest; "#" and "//" inside them are plain text.
    comment: _ => choice(
      seq(
        '/*',
        repeat(choice(token(prec(1, /[^*\/\t-\r ]\/?|\/\//)), /[*\/]/)),
        /\*+\//,
      ),
      /(#|\/\/)[^\n]*/,
    ),

    // Tokens

    type: _ => /string|long/,

    escape_sequence: _ => /\\(["\\abfnrtv]|[0-7]{1,3}|x[0-9A-Fa-f]{2})/,

    script_argument_string: _ => /@([1-9][0-9]?|#)/,

    script_argument_number: _ => /\$([1-9][0-9]?|#)/,

    number: _ => /0[0-7]*|[1-9][0-9]*|0[xX][0-9A-Fa-f]+/,

    // Last, so that a script argument such as $1 wins over a name of the
    // same length.
    identifier: _ => /[$A-Za-z_][$0-9A-Za-z_]*/,
  },
});
