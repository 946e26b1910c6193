// Angular component templates: the HTML grammar with interpolations,
// bindings, structural directives, control-flow blocks, ICU messages and
// the template expression language. The external scanner (src/scanner.c)
// adds the interpolation braces, the "@" of control flow and the empty
// binding value to the HTML tag scanner.

const html = require('../html/grammar');

const PREC = {
  nullish: 1,
  ternary: 2,
  conditional: 3,
  binary: 4,
  unary: 5,
  concat: 6,
  pipe: 7,
  member: 8,
  call: 9,
};

const BINARY_OPERATORS = [
  '>', '<', '/', '+', '*', '||', '&&', '%', '-', '**', '==', '===', '!=', '!==',
  '<=', 'in', '>=', '+=', '-=', '*=', '/=', '%=', '**=', '<<=', '>>=', '>>>=',
  '&=', '^=', '|=', '&&=', '||=', '??=',
];

function fullExpression($) {
  return choice(
    $._any_expression,
    $.arrow_function,
    $.regular_expression,
    $.ternary_expression,
    $.nullish_coalescing_expression,
    $.conditional_expression,
  );
}

function operand($) {
  return choice(
    $._primitive,
    $.object,
    $.array,
    $.string,
    $.template_string,
    $.call_expression,
    $.bracket_expression,
  );
}

module.exports = grammar(html, {
  name: 'angular',

  externals: $ => [
    $._start_tag_name,
    $._script_start_tag_name,
    $._style_start_tag_name,
    $._end_tag_name,
    $.erroneous_end_tag_name,
    '/>',
    $._implicit_end_tag,
    $.raw_text,
    $.comment,
    '{{',
    '}}',
    '@',
    '""',
  ],

  conflicts: $ => [
    [$.arrow_function_parameters, $._primitive],
  ],

  rules: {
    _node: $ => choice(
      $.doctype,
      $.entity,
      $.text,
      $.element,
      $.script_element,
      $.style_element,
      $.erroneous_end_tag,
      $.interpolation,
      $.icu_expression,
      $._any_statement,
      $.if_statement,
      $.for_statement,
      $.switch_statement,
      $.defer_statement,
      $.let_statement,
    ),

    attribute: $ => choice(
      $._normal_attribute,
      $.property_binding,
      $.event_binding,
      $.two_way_binding,
      $.animation_binding,
      $.structural_directive,
    ),

    attribute_name: _ => /[^\s"'()*.<=>\[\]]+/,

    quoted_attribute_value: $ => choice(
      seq($._single_quote, optional(alias(/[^']+/, $.attribute_value)), $._single_quote),
      seq($._double_quote, optional(alias(/[^"]+/, $.attribute_value)), $._double_quote),
    ),

    text: _ => /[^<>&@{}\s]([^<>&@{}]*[^<>&@{}\s])?/,

    _normal_attribute: $ => seq(
      $.attribute_name,
      optional(seq('=', choice($.attribute_value, $.quoted_attribute_value))),
    ),

    // Control flow

    statement_block: $ => seq('{', repeat($._node), '}'),

    _any_statement: $ => $._alternative_statement,

    _alternative_statement: $ => choice(
      field('alternative', $.else_statement),
      field('alternative_condition', $.else_if_statement),
      field('empty', $.empty_statement),
      field('error', $.error_statement),
      field('loading', $.loading_statement),
      field('placeholder', $.placeholder_statement),
    ),

    let_statement: $ => seq(
      '@',
      alias('let', $.control_keyword),
      $.assignment_expression,
      ';',
    ),

    if_statement: $ => seq($._if_start_expression, $._if_body_expression),

    else_if_statement: $ => seq($._else_if_start_expression, $._if_body_expression),

    else_statement: $ => seq('@', alias('else', $.control_keyword), $.statement_block),

    _if_start_expression: $ => seq('@', alias('if', $.control_keyword)),

    _else_if_start_expression: $ => seq(
      '@',
      alias('else', $.control_keyword),
      alias('if', $.control_keyword),
    ),

    _if_body_expression: $ => seq(
      '(',
      field('condition', $.if_condition),
      optional(field('reference', $.if_reference)),
      ')',
      field('consequence', $.statement_block),
    ),

    if_condition: $ => fullExpression($),

    if_reference: $ => seq(';', alias('as', $.special_keyword), $.identifier),

    for_statement: $ => seq($._for_start_expression, $._for_body_expression),

    _for_start_expression: $ => seq('@', alias('for', $.control_keyword)),

    _for_body_expression: $ => seq(
      '(',
      field('declaration', $.for_declaration),
      optional(field('reference', $.for_reference)),
      ')',
      field('body', $.statement_block),
    ),

    for_declaration: $ => seq(
      field('name', $.identifier),
      alias('of', $.special_keyword),
      field('value', $.expression),
      ';',
      alias('track', $.special_keyword),
      field('track', $.expression),
    ),

    for_reference: $ => seq(
      ';',
      alias('let', $.special_keyword),
      field('alias', $.assignment_expression),
      repeat(seq(choice(',', ';'), field('alias', $.assignment_expression))),
    ),

    empty_statement: $ => seq(
      '@',
      alias('empty', $.control_keyword),
      field('body', $.statement_block),
    ),

    switch_statement: $ => seq($._switch_start_expression, $._switch_body_expression),

    _switch_start_expression: $ => seq('@', alias('switch', $.control_keyword)),

    _switch_body_expression: $ => seq(
      '(',
      field('value', $.expression),
      ')',
      field('body', $.switch_body),
    ),

    switch_body: $ => seq('{', repeat1(choice($.case_statement, $.default_statement)), '}'),

    case_statement: $ => seq(
      '@',
      alias('case', $.control_keyword),
      '(',
      field('value', fullExpression($)),
      ')',
      optional(field('body', $.statement_block)),
    ),

    default_statement: $ => seq(
      '@',
      alias('default', $.control_keyword),
      field('body', $.statement_block),
    ),

    defer_statement: $ => seq(
      '@',
      alias('defer', $.control_keyword),
      optional($.defer_trigger),
      field('body', $.statement_block),
    ),

    placeholder_statement: $ => seq(
      '@',
      alias('placeholder', $.control_keyword),
      optional($.placeholder_minimum),
      field('body', $.statement_block),
    ),

    loading_statement: $ => seq(
      '@',
      alias('loading', $.control_keyword),
      optional($.loading_condition),
      field('body', $.statement_block),
    ),

    error_statement: $ => seq(
      '@',
      alias('error', $.control_keyword),
      field('body', $.statement_block),
    ),

    defer_trigger: $ => seq(
      '(',
      field('condition', $.defer_trigger_condition),
      repeat(seq(';', field('condition', $.defer_trigger_condition))),
      ')',
    ),

    defer_trigger_condition: $ => seq(
      optional($.prefetch_keyword),
      choice(
        seq(alias('when', $.special_keyword), field('trigger', fullExpression($))),
        seq(alias('on', $.special_keyword), field('trigger', operand($))),
      ),
    ),

    placeholder_minimum: $ => seq('(', field('minimum', $.timed_expression), ')'),

    loading_condition: $ => seq(
      '(',
      field('condition', $.timed_expression),
      optional(seq(';', field('condition', $.timed_expression))),
      ')',
    ),

    timed_expression: $ => seq(
      alias(choice('after', 'minimum'), $.special_keyword),
      field('value', $.number),
      $.unit,
    ),

    unit: _ => choice('ms', 's'),

    // ICU messages and interpolation

    icu_expression: $ => seq(
      '{',
      choice(fullExpression($), $.concatenation_expression),
      ',',
      $.icu_clause,
      ',',
      repeat1($.icu_case),
      '}',
    ),

    icu_clause: _ => choice('plural', 'select'),

    icu_case: $ => seq($.icu_category, '{', repeat1($._node), '}'),

    icu_category: _ => /[^{}]+/,

    interpolation: $ => seq(
      '{{',
      choice(fullExpression($), $.concatenation_expression),
      '}}',
    ),

    concatenation_expression: $ => prec(PREC.concat, seq(
      operand($),
      '+',
      $.expression,
      repeat(seq('+', operand($))),
    )),

    // Bindings and structural directives

    property_binding: $ => seq(
      '[',
      choice($.binding_name, $.class_binding),
      ']',
      $._binding_assignment,
    ),

    event_binding: $ => seq('(', $.binding_name, ')', $._binding_assignment),

    two_way_binding: $ => seq('[(', $.binding_name, ')]', $._binding_assignment),

    animation_binding: $ => seq(
      '[@',
      $.binding_name,
      ']',
      optional(field('trigger', $._binding_assignment)),
    ),

    _binding_assignment: $ => seq(
      '=',
      choice(
        '""',
        seq(
          $._double_quote,
          optional(choice(fullExpression($), $.assignment_expression)),
          repeat(seq(';', optional(choice(fullExpression($), $.assignment_expression)))),
          $._double_quote,
        ),
      ),
    ),

    binding_name: $ => choice($._binding_primitive, alias($.binding_member_expression, $.member_expression)),

    _binding_primitive: $ => alias(/[a-zA-Z_$\-][a-zA-Z0-9_$\-]*/, $.identifier),

    binding_member_expression: $ => seq(
      field('object', choice($._binding_primitive, alias($.binding_member_expression, $.member_expression))),
      '.',
      choice(
        field('property', alias(/[a-zA-Z_$\-][a-zA-Z0-9_$\-]*/, $.identifier)),
        field('unit', $.style_unit),
      ),
    ),

    class_binding: $ => seq(
      alias('class', $.identifier),
      optional(seq('.', $.class_name)),
    ),

    class_name: _ => /([a-zA-Z0-9_\-!"'()\/:]|\[[^\]]+\])+/,

    style_unit: _ => choice('%', 'px'),

    structural_directive: $ => seq(
      '*',
      alias($.attribute_name, $.identifier),
      optional(seq(
        '=',
        choice($._single_quote, $._double_quote),
        choice($.structural_expression, $.structural_declaration),
        choice($._single_quote, $._double_quote),
      )),
    ),

    structural_expression: $ => seq(
      fullExpression($),
      optional($._alias),
      optional($._else_template_expression),
      optional($._context_expression),
    ),

    structural_declaration: $ => seq(
      alias('let', $.special_keyword),
      $.structural_assignment,
      repeat(seq(choice(',', ';'), $.structural_assignment)),
    ),

    structural_assignment: $ => choice(
      seq(field('name', $.identifier), optional($._alias)),
      seq(field('name', $.identifier), ':', field('value', $.identifier)),
      seq(
        optional(alias('let', $.special_keyword)),
        field('name', $.identifier),
        field('operator', choice('=', $.identifier)),
        field('value', $.expression),
        optional($._alias),
      ),
    ),

    _alias: $ => seq(alias('as', $.special_keyword), field('alias', $.identifier)),

    _else_template_expression: $ => seq(';', alias('else', $.special_keyword), $.identifier),

    _context_expression: $ => seq(
      ';',
      choice(field('named', $.identifier), alias('context', $.special_keyword)),
      ':',
      fullExpression($),
    ),

    // Expressions

    _any_expression: $ => choice($.binary_expression, $.expression, $.unary_expression),

    expression: $ => seq(operand($), optional(field('pipes', $.pipe_sequence))),

    _primitive: $ => choice($.group, $.identifier, $.member_expression, $.number),

    unary_expression: $ => prec(PREC.unary, seq(
      field('operator', $.unary_operator),
      field('value', choice($.expression, $.unary_expression)),
    )),

    binary_expression: $ => prec.right(PREC.binary, seq(
      field('left', $.expression),
      field('operator', $._binary_op),
      field('right', choice($.expression, $.binary_expression)),
    )),

    _binary_op: _ => choice(...BINARY_OPERATORS),

    ternary_expression: $ => prec.right(PREC.ternary, seq(
      field('condition', fullExpression($)),
      $.ternary_operator,
      field('consequence', choice(operand($), $._short_concat_expression)),
      alias(':', $.ternary_operator),
      field('alternative', fullExpression($)),
    )),

    _short_concat_expression: $ => seq(operand($), '+', operand($)),

    nullish_coalescing_expression: $ => prec.left(PREC.nullish, seq(
      field('condition', fullExpression($)),
      $.coalescing_operator,
      field('default', operand($)),
    )),

    conditional_expression: $ => prec.right(PREC.conditional, seq(
      field('left', choice(operand($), $.unary_expression, $.binary_expression)),
      alias(choice('||', '&&'), $.conditional_operator),
      field('right', choice($.conditional_expression, operand($), $.unary_expression, $.binary_expression)),
    )),

    pipe_sequence: $ => prec.right(repeat1(seq($.pipe_operator, $.pipe_call))),

    pipe_call: $ => prec.right(seq(
      field('name', $.identifier),
      optional(field('arguments', $.pipe_arguments)),
    )),

    pipe_arguments: $ => prec.right(repeat1($._pipe_argument)),

    _pipe_argument: $ => seq(':', operand($)),

    arrow_function: $ => seq(
      field('parameters', choice($.arrow_function_parameters, $.identifier)),
      '=>',
      field('body', fullExpression($)),
    ),

    arrow_function_parameters: $ => seq(
      '(',
      optional(seq($.identifier, repeat(seq(',', $.identifier)))),
      ')',
    ),

    assignment_expression: $ => seq(
      field('name', choice($.member_expression, $.identifier)),
      '=',
      field('value', fullExpression($)),
    ),

    regular_expression: $ => seq(
      '/',
      field('pattern', $.regular_expression_pattern),
      token.immediate('/'),
      optional(field('flags', $.regular_expression_flags)),
      optional(seq('.', $.call_expression)),
    ),

    regular_expression_pattern: _ => /([^\n\/\[\\]|\\[^\n]|\[([^\n\\\]]|\\[^\n])*\])+/,

    regular_expression_flags: _ => token.immediate(/[dgimsuvy]+/),

    group: $ => seq('(', fullExpression($), ')'),

    call_expression: $ => prec(PREC.call, seq(
      field('function', $.identifier),
      '(',
      optional(field('arguments', $.arguments)),
      ')',
    )),

    arguments: $ => seq(
      choice(
        $._timed_argument,
        $.arrow_function,
        $.binary_expression,
        $.unary_expression,
        $.spread,
        operand($),
      ),
      repeat(seq(',', choice($.arrow_function, $.spread, operand($)))),
    ),

    _timed_argument: $ => seq($.number, $.unit),

    member_expression: $ => prec(PREC.member, seq(
      field('object', operand($)),
      choice('.', '?.', '!.'),
      choice(field('property', $.identifier), field('call', $.call_expression)),
    )),

    bracket_expression: $ => prec(PREC.member, seq(
      field('object', operand($)),
      '[',
      field('property', fullExpression($)),
      ']',
    )),

    object: $ => seq(
      '{',
      repeat(choice($.pair, $._shorthand, seq($.spread, optional(',')))),
      '}',
    ),

    pair: $ => seq(
      field('key', choice($.string, $.identifier)),
      ':',
      field('value', fullExpression($)),
      optional(','),
    ),

    _shorthand: $ => seq($.identifier, optional(',')),

    spread: $ => seq('...', operand($)),

    array: $ => seq(
      '[',
      optional(seq(
        choice($.expression, $.spread, $.unary_expression),
        repeat(seq(',', choice($.expression, $.spread, $.unary_expression))),
      )),
      ']',
    ),

    string: $ => choice(
      seq($._single_quote, repeat(choice(/[^']/, $._escape_sequence)), $._single_quote),
      seq($._double_quote, repeat(choice(/[^"]/, $._escape_sequence)), $._double_quote),
    ),

    _escape_sequence: _ => token(prec(1,
      /\\([^0-7ux\r?]|[\r?][\n\u2028\u2029]?|[0-7]{1,3}|x[0-9a-fA-F]{2}|u[0-9a-fA-F]{4}|u\{[0-9a-fA-F]+\})/,
    )),

    template_string: $ => seq(
      $._backtick,
      repeat(choice($.template_chars, $.template_substitution)),
      $._backtick,
    ),

    template_chars: _ => /([^$\\`]|\\[^\n])+/,

    template_substitution: $ => seq('${', fullExpression($), '}'),

    _single_quote: _ => '\'',

    _double_quote: _ => '"',

    _backtick: _ => '`',

    identifier: _ => /[a-zA-Z_$][a-zA-Z0-9_$]*/,

    number: _ => /\d+(\.\d*)?/,

    unary_operator: _ => '!',

    ternary_operator: _ => '?',

    coalescing_operator: _ => '??',

    pipe_operator: _ => '|',

    prefetch_keyword: _ => 'prefetch',
  },
});
