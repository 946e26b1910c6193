// Lua 5.4: chunks of statements with labels and goto, local declarations
// with attributes, numeric and generic for loops, functions and methods,
// table constructors, quoted and long-bracket strings, line and block
// comments, and the integer-division and bitwise operators.
//
// Long brackets ("[==[" ... "]==]") come from the external scanner, which
// counts their equals signs. The Luau grammar extends this one, so the rule
// order here also fixes the position of the rules it overrides.

const PREC = {
  OR: 1,
  AND: 2,
  COMPARE: 3,
  BIT_OR: 4,
  BIT_NOT: 5,
  BIT_AND: 6,
  BIT_SHIFT: 7,
  CONCAT: 8,
  PLUS: 9,
  MULTI: 10,
  UNARY: 11,
  POWER: 12,
};

const list_seq = (rule, separator) => seq(rule, repeat(seq(separator, rule)));

const optional_block = ($) => optional($.block);

// The digits of a number; Luau widens them with "_" separators.
const DECIMAL = /[0-9]+/;
const HEX = /[0-9a-fA-F]+/;

const number = () => {
  const exponent = /[eE][+-]?[0-9]+/;
  const binary_exponent = /[pP][+-]?[0-9]+/;
  const decimal = choice(
    seq(DECIMAL, optional(seq('.', optional(DECIMAL))), optional(exponent)),
    seq('.', DECIMAL, optional(exponent)),
  );
  const hexadecimal = seq(
    /0[xX]/,
    choice(seq(HEX, optional(seq('.', optional(HEX)))), seq('.', HEX)),
    optional(binary_exponent),
  );
  const integer_suffix = /[uU]?[lL][lL]/;
  return token(choice(
    seq(choice(decimal, hexadecimal), optional(/[iI]/)),
    seq(choice(DECIMAL, seq(/0[xX]/, HEX)), integer_suffix),
  ));
};

module.exports = grammar({
  name: 'lua',

  externals: $ => [
    $._block_comment_start,
    $.comment_content,
    $._block_comment_end,
    $._block_string_start,
    $.string_content,
    $._block_string_end,
  ],

  extras: $ => [$.comment, /[\t-\r ]/],

  supertypes: $ => [$.statement, $.declaration, $.expression, $.variable],

  word: $ => $.identifier,

  rules: {
    chunk: $ => seq(
      optional($.hash_bang_line),
      repeat($.statement),
      optional($.return_statement),
    ),

    hash_bang_line: _ => /#[^\n]*/,

    block: $ => choice(
      seq(repeat1($.statement), optional($.return_statement)),
      $.return_statement,
    ),

    statement: $ => choice(
      $.empty_statement,
      $.assignment_statement,
      $.break_statement,
      $.label_statement,
      $.goto_statement,
      $.do_statement,
      $.while_statement,
      $.repeat_statement,
      $.if_statement,
      $.for_statement,
      $.declaration,
      $.function_call,
    ),

    return_statement: $ => seq(
      'return',
      optional(alias($._expression_list, $.expression_list)),
      optional(';'),
    ),

    empty_statement: _ => ';',

    assignment_statement: $ => seq(
      alias($._variable_assignment_varlist, $.variable_list),
      '=',
      alias($._variable_assignment_explist, $.expression_list),
    ),

    _variable_assignment_varlist: $ => list_seq(field('name', $.variable), ','),

    _variable_assignment_explist: $ => list_seq(field('value', $.expression), ','),

    break_statement: _ => 'break',

    label_statement: $ => seq('::', $.identifier, '::'),

    goto_statement: $ => seq('goto', $.identifier),

    do_statement: $ => seq('do', field('body', optional_block($)), 'end'),

    while_statement: $ => seq(
      'while',
      field('condition', $.expression),
      'do',
      field('body', optional_block($)),
      'end',
    ),

    repeat_statement: $ => seq(
      'repeat',
      field('body', optional_block($)),
      'until',
      field('condition', $.expression),
    ),

    if_statement: $ => seq(
      'if',
      field('condition', $.expression),
      'then',
      field('consequence', optional_block($)),
      repeat(field('alternative', $.elseif_statement)),
      optional(field('alternative', $.else_statement)),
      'end',
    ),

    elseif_statement: $ => seq(
      'elseif',
      field('condition', $.expression),
      'then',
      field('consequence', optional_block($)),
    ),

    else_statement: $ => seq('else', field('body', optional_block($))),

    for_statement: $ => seq(
      'for',
      field('clause', choice($.for_generic_clause, $.for_numeric_clause)),
      'do',
      field('body', optional_block($)),
      'end',
    ),

    for_generic_clause: $ => seq(
      alias($._name_list, $.variable_list),
      'in',
      alias($._expression_list, $.expression_list),
    ),

    for_numeric_clause: $ => seq(
      field('name', $.identifier),
      '=',
      field('start', $.expression),
      ',',
      field('end', $.expression),
      optional(seq(',', field('step', $.expression))),
    ),

    declaration: $ => choice(
      $.function_declaration,
      field('local_declaration', alias($._local_function_declaration, $.function_declaration)),
      field('local_declaration', $.variable_declaration),
    ),

    function_declaration: $ => seq('function', field('name', $._function_name), $._function_body),

    _local_function_declaration: $ => seq(
      'local',
      'function',
      field('name', $.identifier),
      $._function_body,
    ),

    _function_name: $ => choice(
      $._function_name_prefix_expression,
      alias($._function_name_method_index_expression, $.method_index_expression),
    ),

    _function_name_prefix_expression: $ => choice(
      $.identifier,
      alias($._function_name_dot_index_expression, $.dot_index_expression),
    ),

    _function_name_dot_index_expression: $ => seq(
      field('table', $._function_name_prefix_expression),
      '.',
      field('field', $.identifier),
    ),

    _function_name_method_index_expression: $ => seq(
      field('table', $._function_name_prefix_expression),
      ':',
      field('method', $.identifier),
    ),

    variable_declaration: $ => seq(
      'local',
      choice(
        alias($._local_variable_assignment, $.assignment_statement),
        alias($._att_name_list, $.variable_list),
      ),
    ),

    _local_variable_assignment: $ => seq(
      alias($._att_name_list, $.variable_list),
      '=',
      alias($._variable_assignment_explist, $.expression_list),
    ),

    _name_list: $ => list_seq(field('name', $.identifier), ','),

    _att_name_list: $ => list_seq(
      seq(field('name', $.identifier), optional(field('attribute', $.attribute))),
      ',',
    ),

    attribute: $ => seq('<', $.identifier, '>'),

    _expression_list: $ => list_seq($.expression, ','),

    expression: $ => choice(
      $.nil,
      $.false,
      $.true,
      $.number,
      $.vararg_expression,
      $.string,
      $.function_definition,
      $.variable,
      $.function_call,
      $.parenthesized_expression,
      $.table_constructor,
      $.binary_expression,
      $.unary_expression,
    ),

    nil: _ => 'nil',

    false: _ => 'false',

    true: _ => 'true',

    number: _ => number(),

    string: $ => choice($._quote_string, $._block_string),

    _quote_string: $ => choice(
      seq(
        field('start', '"'),
        field('content', optional(alias($._doublequote_string_content, $.string_content))),
        field('end', '"'),
      ),
      seq(
        field('start', "'"),
        field('content', optional(alias($._singlequote_string_content, $.string_content))),
        field('end', "'"),
      ),
    ),

    // The content outranks every other token: inside quotes "--" is text.
    _doublequote_string_content: $ => repeat1(choice(
      token.immediate(prec(1, /[^"\\\x00]+/)),
      $.escape_sequence,
    )),

    _singlequote_string_content: $ => repeat1(choice(
      token.immediate(prec(1, /[^'\\\x00]+/)),
      $.escape_sequence,
    )),

    escape_sequence: _ => token.immediate(prec(1, seq(
      '\\',
      choice(
        /\n/,
        /["'\\abfnrtv]/,
        /x[0-9a-fA-F]{2}/,
        /z[\t-\r ]*/,
        /[0-9]{1,3}/,
        /u\{[0-9a-fA-F]+\}/,
      ),
    ))),

    _block_string: $ => seq(
      field('start', alias($._block_string_start, '[[')),
      field('content', $.string_content),
      field('end', alias($._block_string_end, ']]')),
    ),

    vararg_expression: _ => '...',

    function_definition: $ => seq('function', $._function_body),

    _function_body: $ => seq(
      field('parameters', $.parameters),
      field('body', optional_block($)),
      'end',
    ),

    parameters: $ => seq('(', optional($._parameter_list), ')'),

    _parameter_list: $ => choice(
      seq(
        list_seq(field('name', $.identifier), ','),
        optional(seq(',', $.vararg_expression)),
      ),
      $.vararg_expression,
    ),

    // A prefix expression followed by "(" is always called, also across a
    // line break, so these reductions win over ending the expression.
    _prefix_expression: $ => prec(1, choice(
      $.variable,
      $.function_call,
      $.parenthesized_expression,
    )),

    variable: $ => choice(
      $.identifier,
      $.bracket_index_expression,
      $.dot_index_expression,
    ),

    bracket_index_expression: $ => seq(
      field('table', $._prefix_expression),
      '[',
      field('field', $.expression),
      ']',
    ),

    dot_index_expression: $ => seq(
      field('table', $._prefix_expression),
      '.',
      field('field', $.identifier),
    ),

    function_call: $ => seq(
      field('name', choice($._prefix_expression, $.method_index_expression)),
      field('arguments', $.arguments),
    ),

    method_index_expression: $ => seq(
      field('table', $._prefix_expression),
      ':',
      field('method', $.identifier),
    ),

    arguments: $ => choice(
      seq('(', optional(list_seq($.expression, ',')), ')'),
      $.table_constructor,
      $.string,
    ),

    parenthesized_expression: $ => seq('(', $.expression, ')'),

    table_constructor: $ => seq('{', optional($._field_list), '}'),

    _field_list: $ => seq(list_seq($.field, $._field_sep), optional($._field_sep)),

    _field_sep: _ => choice(',', ';'),

    field: $ => choice(
      seq('[', field('name', $.expression), ']', '=', field('value', $.expression)),
      seq(field('name', $.identifier), '=', field('value', $.expression)),
      field('value', $.expression),
    ),

    binary_expression: $ => choice(
      ...[
        ['or', PREC.OR],
        ['and', PREC.AND],
        ['<', PREC.COMPARE],
        ['>', PREC.COMPARE],
        ['<=', PREC.COMPARE],
        ['>=', PREC.COMPARE],
        ['~=', PREC.COMPARE],
        ['==', PREC.COMPARE],
        ['|', PREC.BIT_OR],
        ['~', PREC.BIT_NOT],
        ['&', PREC.BIT_AND],
        ['<<', PREC.BIT_SHIFT],
        ['>>', PREC.BIT_SHIFT],
        ['+', PREC.PLUS],
        ['-', PREC.PLUS],
        ['*', PREC.MULTI],
        ['/', PREC.MULTI],
        ['//', PREC.MULTI],
        ['%', PREC.MULTI],
      ].map(([operator, precedence]) => prec.left(precedence, seq(
        field('left', $.expression),
        operator,
        field('right', $.expression),
      ))),
      ...[
        ['..', PREC.CONCAT],
        ['^', PREC.POWER],
      ].map(([operator, precedence]) => prec.right(precedence, seq(
        field('left', $.expression),
        operator,
        field('right', $.expression),
      ))),
    ),

    unary_expression: $ => prec.left(PREC.UNARY, seq(
      choice('not', '#', '-', '~'),
      field('operand', $.expression),
    )),

    comment: $ => choice(
      seq(
        field('start', '--'),
        field('content', alias(token.immediate(/[^\r\n\x00]*/), $.comment_content)),
      ),
      seq(
        field('start', alias($._block_comment_start, '[[')),
        field('content', $.comment_content),
        field('end', alias($._block_comment_end, ']]')),
      ),
    ),

    identifier: _ => /[!$?@a-zA-Z_`\u{00A0}-\u{10FFFF}][!$?@a-zA-Z_`0-9\u{00A0}-\u{10FFFF}]*/u,
  },
});
