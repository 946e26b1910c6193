// GAP computer algebra language.

const PREC = {
  lambda: 1,
  or: 2,
  and: 3,
  not: 4,
  compare: 5,
  plus: 6,
  times: 7,
  unary: 8,
  power: 9,
  postfix: 10,
};

// A backslash that ends a line may stand between two characters of a
// number or a name.
const LC = '(\\\\\\r?\\n)*';
const D = '[0-9]';
const DIGITS = `${D}(${LC}${D})*`;
const SUFFIX =
  `(([dDeEqQ]${LC}([+-]${LC})?${DIGITS}(${LC}[A-Za-z])?|[a-cf-pr-zA-CF-PR-Z])(${LC}_(${LC}[A-Za-z])?)?|_(${LC}[A-Za-z])?)`;

const BLANK = '[\\t\\v\\f ]';
const WS = '[\\t\\v\\f\\r \\n]';
// Characters of a help book: anything up to a colon or a line end.
const BOOKCH = '[^\\n\\r:]';
const TOPICCH = '[^\\n\\r;]';
const TOPIC_REST = `(${TOPICCH}|;+${TOPICCH})*`;

const HELP_BOOK = new RegExp([
  // blanks, possibly over line ends, that end in a blank or carriage return
  `${WS}*[\\t\\v\\f\\r ]`,
  // a book word, possibly after such blanks
  `([\\t\\v\\f\\r \\n]*[\\t\\v\\f\\r ])?[^\\t\\v\\f\\r \\n#&+\\-0-9;<>\\\\:]${BOOKCH}*`,
  `${WS}*[\\t\\v\\f\\r ][&+\\-0-9<>]${BOOKCH}*`,
  // text after a run of semicolons
  `${WS}*;+[^\\n\\r;:]${BOOKCH}*`,
  `${WS}*;;+`,
  // a backslash that does not end the line
  `(${WS}*[\\t\\v\\f\\r ])?\\\\(${'[^\\n\\r:]'}${BOOKCH}*)?`,
  // an operator or a match number followed by more text
  `([&+\\-]|<<|>>)${BOOKCH}+`,
  `[0-9]+[^0-9\\n\\r:]${BOOKCH}`,
].join('|'));

const HELP_TOPIC = new RegExp([
  `${WS}*${BLANK}`,
  `${WS}*[^\\t\\v\\f\\r \\n#;?\\\\]${TOPIC_REST}`,
  `${WS}*${BLANK}[?]${TOPIC_REST}`,
  `${WS}*[;?]+${TOPICCH}${TOPIC_REST}`,
  `${WS}*\\\\(;*${TOPICCH}${TOPIC_REST})?`,
].join('|'));

module.exports = grammar({
  name: 'gap',

  word: $ => $.identifier,

  extras: $ => [/[\t\n\v\f\r ]/, $.comment, $.pragma, $._line_continuation],

  externals: $ => [
    $.string_start,
    $._string_content,
    $.string_end,
    $._trailing_period_float,
  ],

  inline: $ => [$._expression, $._statement],

  conflicts: $ => [
    [$.parameters, $.qualified_parameters],
  ],

  rules: {
    source_file: $ => repeat(choice(
      seq($._statement, ';'),
      seq($._expression, ';'),
      seq($.quit_statement, ';'),
      ';',
      $.help_statement,
    )),

    quit_statement: $ => token(choice('quit', 'QUIT')),

    _block: $ => repeat1(choice(seq($._statement, ';'), ';')),

    _statement: $ => choice(
      $.break_statement,
      $.continue_statement,
      $._statement_inner,
      $.assignment_statement,
      $.if_statement,
      $.while_statement,
      $.repeat_statement,
      $.for_statement,
      $.atomic_statement,
      $.return_statement,
    ),

    // Inside a block a call is the only expression that stands as a statement.
    _statement_inner: $ => prec(1, $.call),

    assignment_statement: $ => seq(
      field('left', $._expression), ':=', field('right', $._expression),
    ),

    if_statement: $ => seq(
      'if', field('condition', $._expression), 'then',
      optional(field('body', $._block)),
      repeat($.elif_clause),
      optional($.else_clause),
      'fi',
    ),

    elif_clause: $ => seq(
      'elif', field('condition', $._expression), 'then', optional(field('body', $._block)),
    ),

    else_clause: $ => seq('else', optional(field('body', $._block))),

    while_statement: $ => seq(
      'while', field('condition', $._expression), 'do', optional(field('body', $._block)), 'od',
    ),

    repeat_statement: $ => seq(
      'repeat', optional(field('body', $._block)), 'until', field('condition', $._expression),
    ),

    for_statement: $ => seq(
      'for', field('identifier', $.identifier), 'in', field('values', $._expression),
      'do', optional(field('body', $._block)), 'od',
    ),

    atomic_statement: $ => seq(
      'atomic',
      field('qualified_expressions', seq(
        choice($.qualified_expression, $._expression),
        repeat(seq(',', choice($.qualified_expression, $._expression))),
      )),
      'do', optional(field('body', $._block)), 'od',
    ),

    break_statement: $ => 'break',
    continue_statement: $ => 'continue',

    return_statement: $ => seq('return', optional($._expression)),

    qualified_expression: $ => seq(
      field('qualifier', $.qualifier), field('expression', $._expression),
    ),

    _expression: $ => choice(
      $.integer,
      $.float,
      $.bool,
      $.char,
      $.string,
      $.tilde,
      $._variable,
      $.list_selector,
      $.sublist_selector,
      $.positional_selector,
      $.record_selector,
      $.component_selector,
      $.binary_expression,
      $.unary_expression,
      $.function,
      $.atomic_function,
      $.lambda,
      $.list_expression,
      $.range_expression,
      $.record_expression,
      $.permutation_expression,
      $.parenthesized_expression,
    ),

    _variable: $ => choice($.identifier, $.call),

    list_selector: $ => prec.left(PREC.postfix, seq(
      field('variable', $._expression),
      '[', field('selector', seq($._expression, optional(seq(',', $._expression)))), ']',
    )),

    sublist_selector: $ => prec.left(PREC.postfix, seq(
      field('variable', $._expression), '{', field('selector', $._expression), '}',
    )),

    positional_selector: $ => prec.left(PREC.postfix, seq(
      field('variable', $._expression), '![', field('selector', $._expression), ']',
    )),

    record_selector: $ => prec.left(PREC.postfix, seq(
      field('variable', choice(
        $._variable,
        $.list_selector,
        $.sublist_selector,
        $.positional_selector,
        $.record_selector,
        $.component_selector,
        $.tilde,
        $.bool,
        $.char,
        $.string,
        $.record_expression,
        $.parenthesized_expression,
      )),
      '.',
      field('selector', choice($.identifier, $.integer, $.parenthesized_expression)),
    )),

    component_selector: $ => prec.left(PREC.postfix, seq(
      field('variable', $._expression),
      '!.',
      field('selector', choice($.identifier, $.integer, $.parenthesized_expression)),
    )),

    binary_expression: $ => choice(
      ...[
        [prec.left, PREC.or, 'or'],
        [prec.left, PREC.and, 'and'],
        [prec.left, PREC.compare, choice('=', '<>', '<', '>', '<=', '>=', 'in')],
        [prec.left, PREC.plus, choice('+', '-')],
        [prec.left, PREC.times, choice('*', '/', 'mod')],
        [prec.right, PREC.power, '^'],
      ].map(([fn, level, operator]) => fn(level, seq(
        field('left', $._expression),
        field('operator', operator),
        field('right', $._expression),
      ))),
    ),

    unary_expression: $ => choice(
      prec(PREC.unary, seq(field('operator', choice('+', '-')), field('expression', $._expression))),
      prec(PREC.not, seq(field('operator', 'not'), field('expression', $._expression))),
    ),

    integer: $ => new RegExp(DIGITS),

    float: $ => choice(
      new RegExp(`(${D}${LC})*\\.${LC}${DIGITS}`),
      new RegExp(`${DIGITS}${LC}\\.(${LC}${D})*${LC}${SUFFIX}`),
      new RegExp(`\\.${LC}${DIGITS}${LC}${SUFFIX}`),
      $._trailing_period_float,
    ),

    bool: $ => choice('true', 'false', 'fail'),

    char: $ => seq('\'', choice(token.immediate(prec(1, /[^\n\r\\]/)), $.escape_sequence), '\''),

    escape_sequence: $ => /\\([0-7]{3}|0x[0-9A-Fa-f]{2}|[^0-7\n\r])/,

    tilde: $ => /~/,

    string: $ => seq($.string_start, repeat($.string_content), $.string_end),

    // Pieces of raw text and escapes next to each other make one node.
    string_content: $ => prec.right(repeat1(choice($._string_content, $.escape_sequence))),

    function: $ => seq(
      'function',
      field('parameters', $.parameters),
      optional(seq(field('locals', $.locals), ';')),
      optional(field('body', $._block)),
      'end',
    ),

    atomic_function: $ => seq(
      'atomic', 'function',
      field('parameters', $.qualified_parameters),
      optional(seq(field('locals', $.locals), ';')),
      optional(field('body', $._block)),
      'end',
    ),

    lambda: $ => prec.right(PREC.lambda, seq(
      field('parameters', $.lambda_parameters), '->', field('body', $._expression),
    )),

    parameters: $ => seq('(', optional(parameterList($, $.identifier)), ')'),

    ellipsis: $ => /\.\.\./,

    qualified_parameters: $ => seq(
      '(', optional(parameterList($, choice($.identifier, $.qualified_identifier))), ')',
    ),

    lambda_parameters: $ => choice(
      $.identifier,
      seq('{', optional(parameterList($, $.identifier)), '}'),
    ),

    locals: $ => seq('local', $.identifier, repeat(seq(',', $.identifier))),

    call: $ => prec(PREC.postfix, seq(
      field('function', choice(
        $._variable,
        $.list_selector,
        $.sublist_selector,
        $.positional_selector,
        $.record_selector,
        $.component_selector,
        $.function,
        $.parenthesized_expression,
      )),
      field('arguments', $.argument_list),
    )),

    argument_list: $ => seq(
      '(',
      optional(seq(
        field('argument', $._expression),
        repeat(seq(',', field('argument', $._expression))),
      )),
      optional(seq(':', optional(seq(
        field('call_option', $.function_call_option),
        repeat(seq(',', field('call_option', $.function_call_option))),
      )))),
      ')',
    ),

    function_call_option: $ => choice($.identifier, $.record_entry, $.parenthesized_expression),

    list_expression: $ => seq(
      '[', optional($._expression), repeat(seq(',', optional($._expression))), ']',
    ),

    range_expression: $ => seq(
      '[',
      field('first', rangeBound($)),
      optional(seq(',', field('second', rangeBound($)))),
      '..',
      field('last', rangeBound($)),
      ']',
    ),

    record_expression: $ => seq(
      'rec', '(',
      optional(seq($.record_entry, repeat(seq(',', $.record_entry)))),
      optional(','),
      ')',
    ),

    record_entry: $ => seq(
      field('left', choice($.identifier, $.integer, $.parenthesized_expression)),
      ':=',
      field('right', $._expression),
    ),

    permutation_expression: $ => choice(repeat1($.permutation_cycle_expression), seq('(', ')')),

    permutation_cycle_expression: $ => seq(
      '(', $._expression, repeat1(seq(',', $._expression)), ')',
    ),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    qualified_identifier: $ => seq(
      field('qualifier', $.qualifier), field('identifier', $.identifier),
    ),

    qualifier: $ => choice('readonly', 'readwrite'),

    pragma: $ => /#%[^\n]*/,

    comment: $ => /#[^\n]*/,

    _line_continuation: $ => /\\\r?\n/,

    help_statement: $ => seq('?', choice(
      token.immediate(/[\t\n\v\f\r ]*(;+\r?)?\n/),
      seq(
        optional(choice(
          seq(
            alias(token.immediate(HELP_BOOK), $.help_book),
            ':',
            optional('?'),
            optional(alias(token.immediate(HELP_TOPIC), $.help_topic)),
          ),
          alias(token.immediate(HELP_BOOK), $.help_topic),
          alias(token.immediate(/[&+\-]|<<?|>>?/), $.help_operator),
          alias(token.immediate(/[0-9]+/), $.help_selector),
        )),
        repeat(';'),
        /[\r\n]*\n/,
      ),
    )),

    identifier: $ => new RegExp(
      `(${D}${LC})*([A-Za-z_@]|\\\\[^\\n])(${LC}([A-Za-z0-9_@]|\\\\[^\\n]))*`,
    ),
  },
});

function parameterList($, name) {
  return choice(
    seq(
      field('parameter', seq(name, repeat(seq(',', name)))),
      optional(seq(',', field('splat_parameter', seq(name, $.ellipsis)))),
    ),
    field('splat_parameter', seq(name, $.ellipsis)),
  );
}

function rangeBound($) {
  return choice(
    $.integer,
    $._variable,
    $.list_selector,
    $.sublist_selector,
    $.positional_selector,
    $.record_selector,
    $.component_selector,
    $.binary_expression,
    $.unary_expression,
    $.permutation_expression,
    $.parenthesized_expression,
  );
}
