// GDScript: indentation-structured scripts of classes, functions and
// statements. Line structure, string delimiters and string text, and the
// zero-width end of a one-line body before a comma or closing bracket come
// from the external scanner.

const { IDENTIFIER_UNICODE_15_1 } = require('../python/common');

// Binding levels, loosest first.
const PREC = {
  conditional: 1,
  await: 2,
  or: 3,
  and: 4,
  not: 5,
  in: 6,
  compare: 7,
  bitwise_or: 8,
  bitwise_and: 9,
  xor: 10,
  shift: 11,
  plus: 12,
  times: 13,
  unary: 14,
  is: 15,
  as: 16,
  call: 17,
  attribute_member: 18,
};

// A run of digits of one class: digits with single underscores between them
// and at most one underscore at its end.
const run = digit => `${digit}(_?${digit})*_?`;
const DECIMAL = run('[0-9]');
const EXPONENT = `[eE][+-]?${DECIMAL}`;

const commaSep1 = rule => seq(rule, repeat(seq(',', rule)));

// A bare name standing for a value, a type, a parameter or a member.
const identifier = $ => alias($._identifier, $.identifier);

// What may stand where a value is declared, assigned, returned or passed.
const value = $ => choice($._expression, $.lambda);

module.exports = grammar({
  name: 'gdscript',

  word: $ => $._identifier,

  extras: $ => [
    /[\t\n\v\f\r \u200B\u2060\uFEFF]/,
    $.comment,
    $.line_continuation,
  ],

  externals: $ => [
    $._newline,
    $._indent,
    $._dedent,
    $._string_start,
    $._string_content,
    $._string_end,
    $._string_name_start,
    $._node_path_start,
    ']',
    ')',
    '}',
    ',',
    $._body_end,
  ],

  inline: $ => [$._simple_statement],

  supertypes: $ => [
    $._pattern,
    $._expression,
    $._primary_expression,
    $._attribute_expression,
    $._parameters,
  ],

  rules: {
    source: $ => repeat($._statement),

    _identifier: _ => IDENTIFIER_UNICODE_15_1,

    name: $ => $._identifier,

    region_start: $ => seq(token(prec(1, '#region')), optional($.region_label)),

    region_end: _ => /#endregion[^\n\r]*/,

    region_label: _ => /[^\n\r]+/,

    comment: _ => token(seq('#', /[^\n\x00]*/)),

    true: _ => 'true',
    false: _ => 'false',
    null: _ => 'null',
    static_keyword: _ => 'static',

    escape_sequence: _ => token(seq('\\', choice(
      /x[0-9a-fA-F]{2}/,
      /u[0-9a-fA-F]{4}/,
      /U[0-9a-fA-F]{6}/,
      /\r\n?/,
      /[^xu\x00]/,
    ))),

    float: _ => token(choice(
      new RegExp(`${DECIMAL}\\.(${DECIMAL})?(${EXPONENT})?`),
      new RegExp(`\\.${DECIMAL}(${EXPONENT})?`),
      new RegExp(`${DECIMAL}${EXPONENT}`),
    )),

    integer: _ => token(choice(
      new RegExp(DECIMAL),
      new RegExp(`0[xX]${run('[0-9a-fA-F]')}`),
      new RegExp(`0[bB]${run('[01]')}`),
      new RegExp(`0[oO]${run('[0-7]')}`),
    )),

    string: $ => seq(
      alias($._string_start, '"'),
      repeat(choice($._string_content, $.escape_sequence)),
      alias($._string_end, '"'),
    ),

    string_name: $ => seq(
      alias($._string_name_start, '&"'),
      repeat(choice($._string_content, $.escape_sequence)),
      alias($._string_end, '"'),
    ),

    node_path: $ => seq(
      alias($._node_path_start, '^"'),
      repeat(choice($._string_content, $.escape_sequence)),
      alias($._string_end, '"'),
    ),

    _node_path_segment: $ => choice($._identifier, alias($.string, 'value')),

    // A "/" after a segment continues the path rather than dividing.
    get_node: $ => prec.right(seq(
      choice('$', seq('$', '%'), seq('$', '/'), seq('$', '%', '/'), '%'),
      $._node_path_segment,
      repeat(seq('/', optional('%'), $._node_path_segment)),
    )),

    // A name or chain that could also start an expression is a type here.
    type: $ => prec(1, choice(identifier($), $.subscript, $.attribute)),

    _statement: $ => choice(
      $._simple_statements,
      $.if_statement,
      $.for_statement,
      $.while_statement,
      $.match_statement,
      $.function_definition,
      $.constructor_definition,
      $.class_definition,
      $.enum_definition,
    ),

    body: $ => choice(
      $._inline_compound_statement,
      seq($._indent, repeat($._statement), choice($._dedent, $._body_end)),
    ),

    _inline_compound_statement: $ => choice(
      $._newline,
      $._body_end,
      $._simple_statements,
      $.for_statement,
      $.while_statement,
      $.match_statement,
      alias($._inline_if_statement, $.if_statement),
    ),

    _simple_statements: $ => seq(
      $._simple_statement,
      repeat(seq(repeat1(';'), $._simple_statement)),
      repeat(';'),
      choice($._newline, $._body_end),
    ),

    _simple_statement: $ => choice(
      $.expression_statement,
      $.variable_statement,
      $.const_statement,
      $.return_statement,
      $.pass_statement,
      $.break_statement,
      $.continue_statement,
      $.breakpoint_statement,
      $.signal_statement,
      $.class_name_statement,
      $.extends_statement,
      $.region_start,
      $.region_end,
      repeat1($.annotation),
    ),

    expression_statement: $ => choice($._expression, $.assignment, $.augmented_assignment),

    // A "(" right after an annotation's name opens its arguments.
    annotation: $ => prec.right(seq('@', identifier($), optional(field('arguments', $.arguments)))),

    annotations: $ => repeat1($.annotation),

    inferred_type: _ => choice(':=', seq(':', '=')),

    _variable_assignment: $ => seq('=', field('value', value($))),

    _variable_inferred_type_assignment: $ => seq(
      field('type', $.inferred_type),
      field('value', value($)),
    ),

    _variable_typed_assignment: $ => seq(
      ':', field('type', $.type), '=', field('value', value($)),
    ),

    _variable_typed_definition: $ => choice(
      seq(':', field('type', $.type)),
      $._variable_typed_assignment,
    ),

    set_body: $ => seq('set', $.parameters, ':', field('body', $.body)),

    get_body: $ => seq(
      'get',
      optional(alias($.parameters, '()')),
      ':',
      field('body', $.body),
    ),

    _setget_assign: $ => choice(
      seq('set', '=', field('set', $.setter), optional(seq(',', 'get', '=', field('get', $.getter)))),
      seq('get', '=', field('get', $.getter), optional(seq(',', 'set', '=', field('set', $.setter)))),
    ),

    setter: $ => $._identifier,
    getter: $ => $._identifier,

    setget: $ => seq(':', choice(
      $._setget_assign,
      seq(
        $._indent,
        choice(
          seq(field('set', $.set_body), optional(field('get', $.get_body))),
          seq(field('get', $.get_body), optional(field('set', $.set_body))),
          $._setget_assign,
        ),
        $._dedent,
      ),
    )),

    variable_statement: $ => seq(
      optional($.annotations),
      optional(field('static', $.static_keyword)),
      'var',
      field('name', $.name),
      optional(choice(
        $._variable_assignment,
        $._variable_inferred_type_assignment,
        $._variable_typed_definition,
      )),
      optional(field('setget', $.setget)),
    ),

    const_statement: $ => seq(
      optional($.annotations),
      'const',
      field('name', $.name),
      choice(
        $._variable_assignment,
        $._variable_inferred_type_assignment,
        $._variable_typed_assignment,
      ),
    ),

    return_statement: $ => seq('return', optional(value($))),

    pass_statement: _ => prec.left('pass'),
    break_statement: _ => prec.left('break'),
    breakpoint_statement: _ => 'breakpoint',
    continue_statement: _ => prec.left('continue'),

    signal_statement: $ => seq(
      optional($.annotations),
      'signal',
      field('name', $.name),
      optional(field('parameters', $.parameters)),
    ),

    class_name_statement: $ => seq(
      optional($.annotations),
      'class_name',
      field('name', $.name),
      optional(field('extends', $.extends_statement)),
    ),

    extends_statement: $ => seq(
      optional($.annotations),
      'extends',
      choice($.string, $.type),
    ),

    if_statement: $ => seq(
      'if',
      field('condition', $._expression),
      ':',
      field('body', $.body),
      repeat(field('alternative', $.elif_clause)),
      optional(field('alternative', $.else_clause)),
    ),

    _inline_if_statement: $ => seq(
      'if',
      field('condition', $._expression),
      ':',
      field('body', $.body),
    ),

    elif_clause: $ => seq(
      'elif',
      field('condition', $._expression),
      ':',
      field('body', $.body),
    ),

    else_clause: $ => seq('else', ':', field('body', $.body)),

    for_statement: $ => seq(
      'for',
      field('left', identifier($)),
      optional(seq(':', field('type', $.type))),
      'in',
      field('right', $._expression),
      ':',
      field('body', $.body),
    ),

    while_statement: $ => seq(
      'while',
      field('condition', $._expression),
      ':',
      field('body', $.body),
    ),

    class_definition: $ => seq(
      optional($.annotations),
      'class',
      field('name', $.name),
      optional(field('extends', $.extends_statement)),
      ':',
      field('body', $.class_body),
    ),

    class_body: $ => choice(
      $._newline,
      $._body_end,
      $._class_member,
      seq($._indent, repeat($._class_member), choice($._dedent, $._body_end)),
    ),

    _class_member: $ => choice($._simple_class_members, $._compound_class_member),

    _simple_class_members: $ => seq(
      $._simple_class_member,
      repeat(seq(repeat1(';'), $._simple_class_member)),
      repeat(';'),
      choice($._newline, $._body_end),
    ),

    _simple_class_member: $ => choice(
      $.variable_statement,
      $.const_statement,
      $.pass_statement,
      $.signal_statement,
      $.extends_statement,
    ),

    _compound_class_member: $ => choice(
      $.class_definition,
      $.enum_definition,
      $.function_definition,
    ),

    enum_definition: $ => seq(
      'enum',
      optional(field('name', $.name)),
      field('body', $.enumerator_list),
    ),

    enumerator_list: $ => seq('{', commaSep1($.enumerator), optional(','), '}'),

    _enumerator_expression: $ => choice(
      identifier($),
      $.integer,
      $.binary_operator,
      $.unary_operator,
      $.subscript,
      $.attribute,
      $.parenthesized_expression,
      $.call,
    ),

    enumerator: $ => seq(
      field('left', identifier($)),
      optional(seq('=', field('right', $._enumerator_expression))),
    ),

    match_statement: $ => seq(
      'match',
      field('value', $._expression),
      ':',
      field('body', $.match_body),
    ),

    match_body: $ => seq(
      $._indent,
      repeat1(choice(
        seq(repeat(seq($.annotation, optional($._newline))), $.pattern_section),
        $.pass_statement,
      )),
      $._dedent,
    ),

    pattern_guard: $ => seq('when', $._expression),

    pattern_section: $ => seq(
      commaSep1($._pattern),
      optional($.pattern_guard),
      ':',
      field('body', $.body),
    ),

    _pattern: $ => choice($._expression, $.pattern_binding),

    pattern_binding: $ => seq('var', identifier($)),

    pattern_open_ending: _ => seq('..', optional(',')),

    _expression: $ => choice($._primary_expression, $.conditional_expression),

    _primary_expression: $ => choice(
      identifier($),
      $.true,
      $.false,
      $.null,
      $.integer,
      $.float,
      $.string,
      $.string_name,
      $.node_path,
      $.get_node,
      $.binary_operator,
      $.unary_operator,
      $.subscript,
      $.attribute,
      $.call,
      $.base_call,
      $.parenthesized_expression,
      $.await_expression,
      $.dictionary,
      $.array,
    ),

    _attribute_expression: $ => choice(
      identifier($),
      $.true,
      $.false,
      $.null,
      $.integer,
      $.float,
      $.string,
      $.node_path,
      $.get_node,
      $.subscript,
      $.call,
      $.base_call,
      $.parenthesized_expression,
      $.dictionary,
      $.array,
    ),

    binary_operator: $ => {
      const table = [
        [PREC.in, 'in'],
        [PREC.and, 'and'],
        [PREC.and, '&&'],
        [PREC.or, 'or'],
        [PREC.or, '||'],
        [PREC.plus, '+'],
        [PREC.plus, '-'],
        [PREC.times, '*'],
        [PREC.times, '/'],
        [PREC.times, '%'],
        [PREC.times, '**'],
        [PREC.bitwise_or, '|'],
        [PREC.bitwise_and, '&'],
        [PREC.xor, '^'],
        [PREC.shift, '<<'],
        [PREC.shift, '>>'],
        [PREC.compare, '<'],
        [PREC.compare, '<='],
        [PREC.compare, '=='],
        [PREC.compare, '!='],
        [PREC.compare, '>='],
        [PREC.compare, '>'],
        [PREC.as, 'as'],
        [PREC.is, 'is'],
      ];
      const operand = $._primary_expression;
      return choice(
        prec.left(PREC.in, seq(
          field('left', operand), field('op', 'not'), field('op', 'in'), field('right', operand),
        )),
        ...table.map(([level, op]) => prec.left(level, seq(
          field('left', operand), field('op', op), field('right', operand),
        ))),
        prec.left(PREC.is, seq(
          field('left', operand), field('op', 'is'), field('op', 'not'), field('right', operand),
        )),
      );
    },

    unary_operator: $ => choice(
      prec(PREC.not, seq('not', $._primary_expression)),
      prec(PREC.not, seq('!', $._primary_expression)),
      prec(PREC.unary, seq('+', $._primary_expression)),
      prec(PREC.unary, seq('-', $._primary_expression)),
      prec(PREC.unary, seq('~', $._primary_expression)),
    ),

    subscript_arguments: $ => seq('[', commaSep1(value($)), optional(','), ']'),

    subscript: $ => prec(PREC.call, seq(
      $._primary_expression,
      field('arguments', $.subscript_arguments),
    )),

    attribute_call: $ => prec(PREC.attribute_member, seq(
      identifier($),
      field('arguments', $.arguments),
    )),

    attribute_subscript: $ => prec(PREC.attribute_member, seq(
      identifier($),
      field('arguments', $.subscript_arguments),
    )),

    attribute: $ => prec(PREC.call, seq(
      $._attribute_expression,
      repeat1(seq('.', choice(identifier($), $.attribute_call, $.attribute_subscript))),
    )),

    conditional_expression: $ => prec.right(PREC.conditional, seq(
      field('left', $._expression),
      'if',
      field('condition', $._expression),
      'else',
      field('right', $._expression),
    )),

    parenthesized_expression: $ => seq('(', value($), ')'),

    await_expression: $ => prec(PREC.await, seq('await', $._expression)),

    assignment: $ => seq(field('left', $._expression), '=', field('right', value($))),

    augmented_assignment: $ => seq(
      field('left', $._expression),
      field('op', choice('+=', '-=', '*=', '/=', '**=', '%=', '>>=', '<<=', '&=', '^=', '|=')),
      field('right', value($)),
    ),

    pair: $ => {
      const pairValue = field('value', choice($._expression, $.lambda, $.pattern_binding));
      return choice(
        seq(field('left', identifier($)), '=', pairValue),
        seq(field('left', $.string), '=', pairValue),
        seq(field('left', value($)), ':', pairValue),
      );
    },

    dictionary: $ => {
      const entry = choice($.pair, $._primary_expression);
      return choice(
        seq('{', '}'),
        seq('{', $.pattern_open_ending, '}'),
        seq('{', commaSep1(entry), optional(','), optional($.pattern_open_ending), '}'),
      );
    },

    array: $ => {
      const element = choice($._expression, $.lambda, $.pattern_binding);
      return choice(
        seq('[', ']'),
        seq('[', $.pattern_open_ending, ']'),
        seq('[', commaSep1(element), optional(','), optional($.pattern_open_ending), ']'),
      );
    },

    typed_parameter: $ => seq(identifier($), ':', field('type', $.type)),

    default_parameter: $ => seq(identifier($), '=', field('value', value($))),

    typed_default_parameter: $ => seq(
      identifier($),
      choice(field('type', $.inferred_type), seq(':', field('type', $.type), '=')),
      field('value', value($)),
    ),

    variadic_parameter: $ => seq('...', $._parameters),

    _parameters: $ => choice(
      identifier($),
      $.typed_parameter,
      $.default_parameter,
      $.typed_default_parameter,
      $.variadic_parameter,
    ),

    parameters: $ => seq('(', optional(seq(commaSep1($._parameters), optional(','))), ')'),

    _return_type: $ => seq('->', field('return_type', $.type)),

    function_definition: $ => seq(
      optional($.annotations),
      optional($.static_keyword),
      'func',
      optional(field('name', $.name)),
      field('parameters', $.parameters),
      optional($._return_type),
      choice(seq(':', field('body', $.body)), ';', $._newline, $._body_end),
    ),

    lambda: $ => seq(
      'func',
      optional(field('name', $.name)),
      field('parameters', $.parameters),
      optional($._return_type),
      ':',
      field('body', $.body),
    ),

    constructor_definition: $ => seq(
      'func',
      '_init',
      field('parameters', $.parameters),
      optional(seq('.', field('arguments', $.arguments))),
      optional($._return_type),
      ':',
      field('body', $.body),
    ),

    arguments: $ => seq('(', optional(seq(commaSep1(value($)), optional(','))), ')'),

    base_call: $ => prec(PREC.call, seq('.', identifier($), field('arguments', $.arguments))),

    call: $ => prec(PREC.call, seq($._primary_expression, field('arguments', $.arguments))),

    line_continuation: _ => token(seq('\\', optional('\r'), '\n')),
  },
});
