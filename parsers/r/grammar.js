// R, the statistical computing language.
//
// Brackets, semicolons, significant line feeds, raw strings and an `else`
// that continues an `if` come from the external scanner, which keeps the
// stack of open bracket kinds.

const PREC = {
  help: 1,
  function: 2,
  left_assign: 3,
  equals: 4,
  right_assign: 5,
  tilde: 6,
  or: 7,
  and: 8,
  not: 9,
  compare: 10,
  plus: 11,
  times: 12,
  special: 13,
  colon: 14,
  unary: 15,
  exponent: 16,
  postfix: 17,
};

const newlines = $ => repeat($._newline);

const name_like = $ => choice($.identifier, $.dots, $.dot_dot_i);

const name_or_string = $ => choice($.identifier, $.dots, $.dot_dot_i, $.string);

// One argument list: empty arguments are allowed anywhere between commas.
const argument_list = ($, open, close) => seq(
  field('open', open),
  optional(field('argument', $.argument)),
  repeat(seq($.comma, optional(field('argument', $.argument)))),
  field('close', close),
);

const binary = ($, precedence, operator) => precedence(seq(
  field('lhs', $._expression),
  field('operator', operator),
  newlines($),
  field('rhs', $._expression),
));

const unary = ($, precedence, operator) => precedence(seq(
  field('operator', operator),
  newlines($),
  field('rhs', $._expression),
));

module.exports = grammar({
  name: 'r',

  externals: $ => [
    $._start,
    $._newline,
    $._semicolon,
    $.string_open,
    $.string_content,
    $.string_close,
    $._external_else,
    $._external_open_parenthesis,
    $._external_close_parenthesis,
    $._external_open_brace,
    $._external_close_brace,
    $._external_open_bracket,
    $._external_close_bracket,
    $._external_open_bracket2,
    $._external_close_bracket2,
    $._error_sentinel,
  ],

  extras: $ => [$.comment, /[\t\n\v\f\r ]/],

  word: $ => $.identifier,

  rules: {
    program: $ => seq(
      $._start,
      repeat(choice($._expression, $._newline, $._semicolon)),
    ),

    function_definition: $ => prec.right(PREC.function, seq(
      field('name', choice('\\', 'function')),
      newlines($),
      field('parameters', $.parameters),
      newlines($),
      field('body', $._expression),
    )),

    parameters: $ => seq(
      field('open', $._open_parenthesis),
      optional(seq(
        field('parameter', $.parameter),
        repeat(seq($.comma, field('parameter', $.parameter))),
      )),
      field('close', $._close_parenthesis),
    ),

    parameter: $ => choice($._parameter_with_default, $._parameter_without_default),

    _parameter_with_default: $ => seq(
      $._parameter_name,
      '=',
      field('default', $._expression),
    ),

    _parameter_without_default: $ => $._parameter_name,

    _parameter_name: $ => field('name', name_like($)),

    if_statement: $ => prec.right(PREC.function, seq(
      'if',
      newlines($),
      field('open', $._open_parenthesis),
      field('condition', $._expression),
      field('close', $._close_parenthesis),
      newlines($),
      field('consequence', $._expression),
      optional(seq(
        $._else,
        newlines($),
        field('alternative', $._expression),
      )),
    )),

    for_statement: $ => prec.right(PREC.function, seq(
      'for',
      newlines($),
      field('open', $._open_parenthesis),
      field('variable', name_like($)),
      'in',
      field('sequence', $._expression),
      field('close', $._close_parenthesis),
      newlines($),
      field('body', $._expression),
    )),

    while_statement: $ => prec.right(PREC.function, seq(
      'while',
      newlines($),
      field('open', $._open_parenthesis),
      field('condition', $._expression),
      field('close', $._close_parenthesis),
      newlines($),
      field('body', $._expression),
    )),

    repeat_statement: $ => prec.right(PREC.function, seq(
      'repeat',
      newlines($),
      field('body', $._expression),
    )),

    braced_expression: $ => seq(
      field('open', $._open_brace),
      repeat(field('body', choice($._expression, $._newline, $._semicolon))),
      field('close', $._close_brace),
    ),

    parenthesized_expression: $ => seq(
      field('open', $._open_parenthesis),
      field('body', $._expression),
      field('close', $._close_parenthesis),
    ),

    call: $ => prec.left(PREC.postfix, seq(
      field('function', $._expression),
      field('arguments', alias($.call_arguments, $.arguments)),
    )),

    subset: $ => prec.left(PREC.postfix, seq(
      field('function', $._expression),
      field('arguments', alias($.subset_arguments, $.arguments)),
    )),

    subset2: $ => prec.left(PREC.postfix, seq(
      field('function', $._expression),
      field('arguments', alias($.subset2_arguments, $.arguments)),
    )),

    call_arguments: $ => argument_list($, $._open_parenthesis, $._close_parenthesis),

    subset_arguments: $ => argument_list($, $._open_bracket, $._close_bracket),

    subset2_arguments: $ => argument_list($, $._open_bracket2, $._close_bracket2),

    argument: $ => choice($._argument_named, $._argument_unnamed),

    _argument_named: $ => seq(
      field('name', $._argument_name_string_or_identifier_or_null),
      '=',
      optional($._argument_value),
    ),

    _argument_unnamed: $ => $._argument_value,

    _argument_value: $ => field('value', $._expression),

    unary_operator: $ => choice(
      unary($, p => prec.left(PREC.help, p), '?'),
      unary($, p => prec.left(PREC.tilde, p), '~'),
      unary($, p => prec.left(PREC.not, p), '!'),
      unary($, p => prec.left(PREC.unary, p), choice('+', '-')),
    ),

    binary_operator: $ => choice(...[
      ['?', prec.left, PREC.help],
      ['=', prec.right, PREC.equals],
      ['<-', prec.right, PREC.left_assign],
      ['<<-', prec.right, PREC.left_assign],
      [':=', prec.right, PREC.left_assign],
      ['->', prec.left, PREC.right_assign],
      ['->>', prec.left, PREC.right_assign],
      ['~', prec.left, PREC.tilde],
      ['|', prec.left, PREC.or],
      ['&', prec.left, PREC.and],
      ['||', prec.left, PREC.or],
      ['&&', prec.left, PREC.and],
      ['<', prec.left, PREC.compare],
      ['<=', prec.left, PREC.compare],
      ['>', prec.left, PREC.compare],
      ['>=', prec.left, PREC.compare],
      ['==', prec.left, PREC.compare],
      ['!=', prec.left, PREC.compare],
      ['+', prec.left, PREC.plus],
      ['-', prec.left, PREC.plus],
      ['*', prec.left, PREC.times],
      ['/', prec.left, PREC.times],
      ['**', prec.right, PREC.exponent],
      ['^', prec.right, PREC.exponent],
      [alias(/%[^%\\\n]*%/, 'special'), prec.left, PREC.special],
      ['|>', prec.left, PREC.special],
      [':', prec.left, PREC.colon],
    ].map(([operator, assoc, level]) => binary($, p => assoc(level, p), operator))),

    // The right operand may be missing: `x$` is complete.
    extract_operator: $ => prec.right(PREC.postfix, seq(
      field('lhs', $._expression),
      field('operator', choice('$', '@')),
      newlines($),
      field('rhs', optional(name_or_string($))),
    )),

    namespace_operator: $ => prec.right(seq(
      field('lhs', name_or_string($)),
      field('operator', choice('::', ':::')),
      field('rhs', optional(name_or_string($))),
    )),

    integer: $ => seq($._float_literal, 'L'),

    complex: $ => seq($._float_literal, 'i'),

    float: $ => $._float_literal,

    _float_literal: $ => choice($._hex_literal, $._number_literal),

    _hex_literal: $ => /0[xX]([0-9a-fA-F]+(\.[0-9a-fA-F]*)?|\.[0-9a-fA-F]*)([pP][+-]?[0-9]+)?/,

    _number_literal: $ => /([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]*)?/,

    string: $ => choice($._raw_string, $._single_quoted_string, $._double_quoted_string),

    _raw_string: $ => seq(
      field('open', $.string_open),
      field('content', optional($.string_content)),
      field('close', $.string_close),
    ),

    _single_quoted_string: $ => seq(
      field('open', alias('\'', $.string_open)),
      field('content', optional(alias($._single_quoted_string_content, $.string_content))),
      field('close', alias('\'', $.string_close)),
    ),

    _double_quoted_string: $ => seq(
      field('open', alias('"', $.string_open)),
      field('content', optional(alias($._double_quoted_string_content, $.string_content))),
      field('close', alias('"', $.string_close)),
    ),

    // A run of plain text is preferred over a comment: `#` inside a string
    // is content.
    _single_quoted_string_content: $ => repeat1(choice(
      token(prec(1, /[^'\\]+/)),
      $.escape_sequence,
    )),

    _double_quoted_string_content: $ => repeat1(choice(
      token(prec(1, /[^"\\]+/)),
      $.escape_sequence,
    )),

    escape_sequence: $ => token(seq('\\', choice(
      /[^0-9xuU]/,
      /[0-7]{1,3}/,
      /x[0-9a-fA-F]{1,2}/,
      /u[0-9a-fA-F]{1,4}/,
      /u\{[0-9a-fA-F]{1,4}\}/,
      /U[0-9a-fA-F]{1,8}/,
      /U\{[0-9a-fA-F]{1,8}\}/,
    ))),

    dots: $ => '...',

    dot_dot_i: $ => /\.\.[0-9]+/,

    // After `dots` and `dot_dot_i`, which win at equal length.
    identifier: $ => token(choice(
      /[\p{XID_Start}_][\p{XID_Continue}.]*/,
      /\.([\p{XID_Start}_.][\p{XID_Continue}.]*)?/,
      /`([^`\\]|\\(.|\n))*`/,
    )),

    next: $ => 'next',

    break: $ => 'break',

    true: $ => 'TRUE',

    false: $ => 'FALSE',

    null: $ => 'NULL',

    inf: $ => 'Inf',

    nan: $ => 'NaN',

    // A name followed by `=` at the start of an argument names it.
    _argument_name_string_or_identifier_or_null: $ => prec(1, choice(
      $.identifier,
      $.dots,
      $.dot_dot_i,
      $.null,
      $.string,
    )),

    na: $ => choice('NA', 'NA_integer_', 'NA_real_', 'NA_complex_', 'NA_character_'),

    comment: $ => /#[^\r\n]*/,

    comma: $ => ',',

    _expression: $ => choice(
      $.function_definition,
      $.if_statement,
      $.for_statement,
      $.while_statement,
      $.repeat_statement,
      $.braced_expression,
      $.parenthesized_expression,
      $.call,
      $.subset,
      $.subset2,
      $.unary_operator,
      $.binary_operator,
      $.extract_operator,
      $.namespace_operator,
      $.integer,
      $.complex,
      $.float,
      $.string,
      $.na,
      $.identifier,
      $.dots,
      $.dot_dot_i,
      $.true,
      $.false,
      $.null,
      $.inf,
      $.nan,
      $.next,
      $.break,
    ),

    _else: $ => alias($._external_else, 'else'),

    _open_parenthesis: $ => alias($._external_open_parenthesis, '('),
    _close_parenthesis: $ => alias($._external_close_parenthesis, ')'),
    _open_brace: $ => alias($._external_open_brace, '{'),
    _close_brace: $ => alias($._external_close_brace, '}'),
    _open_bracket: $ => alias($._external_open_bracket, '['),
    _close_bracket: $ => alias($._external_close_bracket, ']'),
    _open_bracket2: $ => alias($._external_open_bracket2, '[['),
    _close_bracket2: $ => alias($._external_close_bracket2, ']]'),
  },
});
