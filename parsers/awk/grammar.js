// AWK programs: rules with patterns and actions, function definitions and
// the "@include", "@load" and "@namespace" directives, with statements,
// expressions, regexes and the built-in functions.
//
// Comments are no extras: they stand where the rules place them. The
// external scanner decides the white space that concatenates two operands,
// the separator before "else", and the places where no white space may
// stand (after "::" and before the "(" of a function call).

// Expression levels, loosest first. "assignment" is below zero, so that a
// variable after "$" is the field's operand rather than the target of an
// assignment.
const LEVELS = [
  'assignment',
  'concat',
  'pipe',
  'ternary',
  'print_list',
  'or',
  'and',
  'in',
  'match',
  'compare',
  'print_args',
  'unary',
  'add',
  'mul',
  'exp',
  'update',
  'field_ref',
  'getline_file',
];

const PREC = {
  ...Object.fromEntries(LEVELS.map((name, i) => [name, i === 0 ? -1 : i])),
  // Statements: a separator after the body of a loop stays in the loop, one
  // after the body of an "if" ends it.
  loop: 1,
  separated: 2,
  if: 3,
};

const BUILTIN_FUNCTIONS = [
  'and', 'asort', 'asorti', 'bindtextdomain', 'compl', 'cos', 'dcgettext',
  'dcngettext', 'exp', 'gensub', 'gsub', 'index', 'int', 'isarray', 'length',
  'log', 'lshift', 'match', 'mktime', 'or', 'patsplit', 'rand', 'rshift', 'sin',
  'split', 'sprintf', 'sqrt', 'srand', 'strftime', 'strtonum', 'sub', 'substr',
  'systime', 'tolower', 'toupper', 'typeof', 'xor',
];

const CHARACTER_CLASSES = [
  'alnum', 'alpha', 'blank', 'cntrl', 'digit', 'graph', 'lower', 'print',
  'punct', 'space', 'upper', 'xdigit',
];

module.exports = grammar({
  name: 'awk',

  extras: $ => [
    /\s/,
    /\\\r?\n/,
  ],

  externals: $ => [
    $.concatenating_space,
    $._if_else_separator,
    $._no_space,
    $._func_call,
  ],

  word: $ => $.identifier,

  rules: {
    program: $ => repeat(choice($.rule, $.directive, $.func_def, $.comment)),

    rule: $ => choice(
      prec.right(seq($.pattern, optional($.block))),
      $.block,
    ),

    pattern: $ => choice(
      expression($),
      $.range_pattern,
      $._special_pattern,
    ),

    range_pattern: $ => seq(
      field('start', expression($)),
      ',',
      field('stop', expression($)),
    ),

    _special_pattern: $ => choice('BEGIN', 'END', 'BEGINFILE', 'ENDFILE'),

    directive: $ => seq(choice('@include', '@load', '@namespace'), $.string),

    _statement: $ => choice(
      $._control_statement,
      $._io_statement,
      $.redirected_io_statement,
      $.piped_io_statement,
      $.delete_statement,
      $.exit_statement,
      $.return_statement,
      expression($),
      prec.left(PREC.separated, seq($._statement_separated, optional($._statement))),
    ),

    _statement_separated: $ => prec.right(PREC.separated, seq($._statement, separator())),

    _control_statement: $ => choice(
      $.if_statement,
      $.while_statement,
      $.do_while_statement,
      $.for_statement,
      $.for_in_statement,
      $.switch_statement,
      $.break_statement,
      $.continue_statement,
      $.next_statement,
      $.nextfile_statement,
    ),

    if_statement: $ => prec.right(PREC.if, seq(
      'if',
      field('condition', seq('(', expression($), ')')),
      repeat($.comment),
      body($),
      optional(seq(
        $._if_else_separator,
        repeat($.comment),
        $.else_clause,
      )),
    )),

    else_clause: $ => seq('else', choice($._statement, $.block)),

    while_statement: $ => prec.right(PREC.loop, seq(
      'while',
      field('condition', seq('(', expression($), ')')),
      repeat($.comment),
      body($),
    )),

    do_while_statement: $ => seq(
      'do',
      repeat($.comment),
      choice($._statement, $.block),
      'while',
      field('condition', seq('(', expression($), ')')),
    ),

    for_statement: $ => prec.right(PREC.loop, seq(
      'for',
      '(',
      optional(field('initializer', expression($))),
      ';',
      optional(field('condition', expression($))),
      ';',
      optional(field('advancement', expression($))),
      ')',
      repeat($.comment),
      body($),
    )),

    for_in_statement: $ => prec.right(PREC.loop, seq(
      'for',
      '(',
      field('left', choice($.identifier, $.ns_qualified_name)),
      'in',
      field('right', choice($.identifier, $.array_ref, $.ns_qualified_name)),
      ')',
      repeat($.comment),
      body($),
    )),

    break_statement: $ => 'break',

    continue_statement: $ => 'continue',

    delete_statement: $ => seq('delete', choice($.identifier, $.array_ref, $.ns_qualified_name)),

    exit_statement: $ => prec.right(seq('exit', optional(expression($)))),

    return_statement: $ => prec.right(seq('return', optional(expression($)))),

    switch_statement: $ => seq(
      'switch',
      '(',
      expression($),
      ')',
      repeat($.comment),
      $.switch_body,
    ),

    switch_body: $ => seq(
      '{',
      repeat(choice($.switch_case, $.switch_default, $.comment)),
      '}',
    ),

    switch_case: $ => prec.right(seq(
      'case',
      field('value', choice($.regex, $._primitive)),
      ':',
      repeat($.comment),
      optional($._statement),
    )),

    switch_default: $ => prec.right(seq(
      'default',
      ':',
      repeat($.comment),
      optional($._statement),
    )),

    _io_statement: $ => choice($.print_statement, $.printf_statement),

    _getline_exp: $ => choice($.getline_input, $.getline_file),

    getline_input: $ => prec.right(seq(
      'getline',
      optional(choice($.identifier, $.array_ref, $.ns_qualified_name)),
    )),

    getline_file: $ => prec.left(PREC.getline_file, seq(
      'getline',
      optional(choice($.identifier, $.ns_qualified_name)),
      '<',
      field('filename', expression($)),
    )),

    next_statement: $ => 'next',

    nextfile_statement: $ => 'nextfile',

    _print_args: $ => prec(PREC.print_args, choice(
      expression($),
      $.exp_list,
    )),

    print_statement: $ => prec.right(seq(
      'print',
      optional(choice(
        $._print_args,
        seq(token.immediate('('), $._print_args, ')'),
      )),
    )),

    printf_statement: $ => seq(
      'printf',
      choice(
        $._print_args,
        seq('(', $._print_args, ')'),
      ),
    ),

    redirected_io_statement: $ => seq(
      choice($.print_statement, $.printf_statement),
      choice('>', '>>'),
      field('filename', expression($)),
    ),

    piped_io_statement: $ => seq(
      choice($.print_statement, $.printf_statement),
      choice('|', '|&'),
      field('command', expression($)),
    ),

    block: $ => seq(
      '{',
      repeat(choice($.block, $._block_content, $.comment)),
      '}',
    ),

    _block_content: $ => $._statement,

    _exp: $ => choice(
      $.identifier,
      $.ternary_exp,
      $.binary_exp,
      $.unary_exp,
      $.string_concat,
      $.field_ref,
      $.array_ref,
      $.grouping,
      $._primitive,
      $.ns_qualified_name,
      $.func_call,
    ),

    ternary_exp: $ => prec.right(PREC.ternary, seq(
      field('condition', expression($)),
      '?',
      optional($.comment),
      field('consequence', expression($)),
      ':',
      optional($.comment),
      field('alternative', expression($)),
    )),

    binary_exp: $ => choice(
      ...[
        [PREC.exp, choice('^', '**')],
        [PREC.mul, choice('*', '/', '%')],
        [PREC.add, choice('+', '-')],
        [PREC.compare, choice('<', '>', '<=', '>=', '==', '!=')],
        [PREC.match, choice('~', '!~')],
        [PREC.and, '&&'],
        [PREC.or, '||'],
      ].map(([level, operator]) => prec.left(level, seq(
        field('left', expression($)),
        field('operator', operator),
        field('right', expression($)),
      ))),
      $._binary_in,
    ),

    _binary_in: $ => prec.left(PREC.in, choice(
      seq(
        field('left', expression($)),
        field('operator', 'in'),
        field('right', expression($)),
      ),
      seq(
        field('left', seq('(', $.exp_list, ')')),
        field('operator', 'in'),
        field('right', expression($)),
      ),
    )),

    unary_exp: $ => prec(PREC.unary, seq(
      field('operator', choice('!', '+', '-')),
      field('argument', expression($)),
    )),

    update_exp: $ => prec(PREC.update, choice(
      seq(field('operator', choice('++', '--')), field('argument', lvalue($))),
      seq(field('argument', lvalue($)), field('operator', choice('++', '--'))),
    )),

    assignment_exp: $ => prec.right(PREC.assignment, seq(
      field('left', lvalue($)),
      choice('=', '+=', '-=', '*=', '/=', '%=', '^='),
      field('right', expression($)),
    )),

    piped_io_exp: $ => prec.left(PREC.pipe, seq(
      field('command', expression($)),
      choice('|', '|&'),
      $.getline_input,
    )),

    string_concat: $ => prec.left(PREC.concat, seq(
      field('left', $._exp),
      $.concatenating_space,
      field('right', $._exp),
    )),

    field_ref: $ => prec(PREC.field_ref, seq('$', expression($))),

    array_ref: $ => seq(
      choice($.identifier, $.array_ref, $.ns_qualified_name),
      '[',
      field('index', choice(expression($), $.exp_list)),
      ']',
    ),

    exp_list: $ => prec(PREC.print_list, seq(
      repeat1(seq(expression($), ',')),
      expression($),
    )),

    regex: $ => seq(
      '/',
      optional(field('pattern', $.regex_pattern)),
      token.immediate('/'),
      optional(field('flags', $.regex_flags)),
    ),

    _regex_char: $ => token.immediate(/[^/\[\\\r\n]/),

    _regex_char_escaped: $ => token.immediate(/\\[^\n]/),

    _regex_char_class: $ => seq(
      token.immediate('['),
      token.immediate(':'),
      choice(...CHARACTER_CLASSES),
      token.immediate(':'),
      token.immediate(']'),
    ),

    _regex_bracket_exp: $ => seq(
      token.immediate('['),
      repeat1(choice($._regex_char, $._regex_char_escaped, $._regex_char_class)),
      token.immediate(']'),
    ),

    regex_pattern: $ => repeat1(choice(
      $._regex_char,
      $._regex_char_escaped,
      $._regex_bracket_exp,
    )),

    regex_flags: $ => token.immediate(/[a-z]+/),

    regex_constant: $ => seq('@', $.regex),

    grouping: $ => seq('(', expression($), ')'),

    _primitive: $ => choice($.number, $.string),

    namespace: $ => alias($.identifier, 'namespace'),

    ns_qualified_name: $ => seq($.namespace, '::', $._no_space, $.identifier),

    number: $ => choice(
      /[0-9.]+/,
      /[0-9.]+e[0-9.+-]+/,
    ),

    string: $ => seq(
      '"',
      repeat(choice(/[^"\\]+/, $.escape_sequence)),
      '"',
    ),

    escape_sequence: $ => token.immediate(/\\(["\\abfnrtv]|[0-7]{1,3}|x[0-9a-fA-F]{1,2})/),

    func_def: $ => seq(
      choice('function', 'func'),
      field('name', choice($.identifier, $.ns_qualified_name)),
      '(',
      optional($.param_list),
      ')',
      $.block,
    ),

    param_list: $ => seq(
      $.identifier,
      repeat(seq(',', optional($.comment), $.identifier)),
    ),

    func_call: $ => choice(
      seq(
        field('name', choice($.identifier, $.ns_qualified_name)),
        $._func_call,
        token.immediate('('),
        optional($.args),
        ')',
      ),
      $._builtin_func_call,
    ),

    _builtin_func_call: $ => seq(
      choice(...BUILTIN_FUNCTIONS),
      '(',
      optional($.args),
      ')',
    ),

    indirect_func_call: $ => seq('@', $.func_call),

    args: $ => seq(expression($), repeat(seq(',', expression($)))),

    comment: $ => seq('#', /[^\n]*/),

    identifier: $ => /[a-zA-Z_][a-zA-Z0-9_]*/,
  },
});

// Everything that may stand where an expression is expected.
function expression($) {
  return choice(
    $._exp,
    $._getline_exp,
    $.update_exp,
    $.assignment_exp,
    $.piped_io_exp,
    $.regex,
    $.regex_constant,
    $.indirect_func_call,
  );
}

// What an assignment or an update changes.
function lvalue($) {
  return choice($.identifier, $.field_ref, $.array_ref, $.ns_qualified_name);
}

function separator() {
  return choice(';', '\n', '\r\n');
}

// What follows the head of a conditional or a loop.
function body($) {
  return choice(';', $._statement, $.block);
}
