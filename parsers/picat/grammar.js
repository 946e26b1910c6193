// Picat: modules, imports, and clauses (predicate, function and action
// rules) whose bodies are goals over expressions. The end of a clause is a
// period followed by white space or the end of input; the external scanner
// decides it, so that other periods stay the "." of dot expressions.

// Arithmetic operators, each with its own named precedence. Operators of one
// chain rank in the listed order; operators of different chains, and those in
// no chain, are unordered and so group from the left. "**" and "++" group to
// the right and take the rest of the arithmetic expression.
const CHAINS = [
  ['+', '-'],
  ['>>', '<<'],
  ['*', '/', '//', '/<', '/>', 'div', 'mod', 'rem'],
  ['\\/'], ['^'], ['/\\'], ['**'], ['++'],
];

const BINARY_OPERATORS = ['\\/', '^', '/\\', '>>', '<<', '+', '-', '*', '/', '//', '/>', '/<', 'div', 'mod', 'rem', '**'];

const RELATIONAL_OPERATORS = [
  '=', '!=', ':=', 'is', '==', '!==', '>', '>=', '<', '=<', '<=', '::', '#=', '=:=', '=..',
  '#!=', '#>', '#>=', '#<', '#=<', '#<=', '@>', '@>=', '@<', '@=<', '@<=',
];

const CONSTRAINT_OPERATORS = ['#=>', '#<=>', '#\\/', '#^', '#/\\'];

// Names of the expression-level precedences: every one of them binds tighter
// than every goal operator.
const EXPRESSION_LEVELS = [
  ...CHAINS.flat(), 'range3', 'range', 'dot', 'at', 'rel', 'unary_expression',
];

const precedenceLists = () => {
  const lists = [];
  for (const e of EXPRESSION_LEVELS) {
    lists.push(['term', e, 'unary_goal', 'conj', 'disj']);
    lists.push(['term', e, 'unary_goal', 'cons_in', 'cons_notin']);
    lists.push(['term', e, 'unary_goal', 'cons']);
  }
  for (const chain of CHAINS) lists.push(['term', 'range3', 'range', 'at', ...chain]);
  lists.push(['term', 'range3', 'range', 'dot', 'at']);
  lists.push(['term', 'range3', 'range', 'unary_expression']);
  lists.push(['term', 'rel']);
  return lists;
};

const goal = $ => choice(
  'true', 'false', 'fail', 'repeat', '!',
  $.once_goal,
  $.throw,
  $.do_statement,
  $.while_statement,
  $.foreach_statement,
  $.if_statement,
  $.disjunctive_goal,
  $.conjunctive_goal,
  $.binary_relational_expression,
  $.binary_constraint_expression,
  $.unary_constraint_expression,
  $.expression,
);

const commaSep1 = rule => seq(rule, repeat(seq(',', rule)));

module.exports = grammar({
  name: 'picat',

  word: $ => $.identifier,

  extras: $ => [/\s/, $.comment],

  externals: $ => [$.eor, $.error_sentinel],

  supertypes: $ => [$.expression, $.primary_expression],

  precedences: $ => [
    ...precedenceLists(),
    [$._expression_except_range_expression, $.expression],
    [$._if_cond, $.braced_goal],
  ],

  rules: {
    program: $ => seq(
      optional($.module_declaration),
      repeat($.import_declaration),
      repeat(choice($.predicate_definition, $.function_definition, $.actor_definition)),
    ),

    comment: _ => token(choice(
      /%(\\+(\r?\n|[^\x00\n])|[^\x00\n\\])*/,
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),

    atom: _ => /[a-z][A-Za-z0-9_]*|'[^\x00\n\r]*'/,

    variable: _ => /[A-Z_][A-Za-z0-9_]*/,

    string: _ => /"[^\x00\n\r]+"/,

    integer: _ => /[0-9][0-9_]*|0[bB][01][01_]*|0[oO][0-7][0-7_]*|0[xX][0-9A-Fa-f][0-9A-Fa-f_]*/,

    real: _ => /[0-9][0-9_]*\.[0-9][0-9_]*([eE][+-]?[0-9][0-9_]*)?/,

    module_declaration: $ => seq('module', $.atom, $.eor),

    import_declaration: $ => seq('import', commaSep1($.atom), $.eor),

    // A definition closes after its first clause.
    predicate_definition: $ => prec.left(seq(
      repeat($.directive),
      repeat1(choice($.predicate_rule, $.predicate_fact)),
    )),

    directive: $ => choice('private', $.index_declaration, $.table_declaration),

    index_declaration: $ => seq(
      'index',
      seq('(', commaSep1($.index_mode), ')'),
      repeat(seq(',', '(', commaSep1($.index_mode), ')')),
    ),

    table_declaration: $ => seq(
      'table',
      optional(seq('(', commaSep1($.table_mode), ')')),
    ),

    index_mode: _ => token(choice('+', '-')),

    table_mode: _ => token(choice('+', '-', 'max', 'min', 'nt')),

    function_definition: $ => prec.left(seq(
      repeat($.directive),
      repeat1(choice($.function_rule, $.function_fact)),
    )),

    actor_definition: $ => prec.left(seq(
      repeat($.directive),
      field('rule', $.action_rule),
      repeat(choice($.nonbacktrackable_predicate_rule, $.action_rule)),
    )),

    predicate_rule: $ => seq(
      field('name', $.atom),
      optional(field('parameters', $.parameters)),
      choice(
        field('operator', choice('=>', '?=>', ':-', '-->')),
        seq(',', field('condition', goal($)), field('operator', choice('=>', '?=>'))),
      ),
      field('goal', goal($)),
      $.eor,
    ),

    nonbacktrackable_predicate_rule: $ => seq(
      field('name', $.atom),
      optional(field('parameters', $.parameters)),
      optional(seq(',', field('condition', $.expression))),
      '=>',
      field('goal', goal($)),
      $.eor,
    ),

    predicate_fact: $ => seq(
      field('name', $.atom),
      optional(field('parameters', $.parameters)),
      $.eor,
    ),

    parameters: $ => seq('(', optional(commaSep1($.primary_expression)), ')'),

    function_rule: $ => seq(
      field('name', $.atom),
      optional(field('parameters', $.parameters)),
      '=',
      field('return_type', goal($)),
      '=>',
      field('goal', goal($)),
      $.eor,
    ),

    function_fact: $ => seq(
      field('name', $.atom),
      optional(field('parameters', $.parameters)),
      '=',
      field('return_type', goal($)),
      $.eor,
    ),

    action_rule: $ => seq(
      field('name', $.atom),
      optional(field('parameters', $.parameters)),
      ',',
      optional(seq(field('condition', $.expression), ',')),
      '{',
      optional(field('events', commaSep1($.event_pattern))),
      '}',
      '=>',
      field('goal', goal($)),
      $.eor,
    ),

    event_pattern: $ => choice(
      seq('event', '(', $.variable, $.variable, ')'),
      seq(choice('ins', 'bound', 'dom', 'dom_any'), '(', $.variable, ')'),
      seq(choice('dom', 'dom_any'), '(', $.variable, $.variable, ')'),
    ),

    // The then-part of a Prolog-style conditional ends at the first ";".
    _goal_except_disjunctive_goal: $ => prec.left(choice(
      'true', 'false', 'fail', 'repeat', '!',
      $.once_goal,
      $.throw,
      $.do_statement,
      $.while_statement,
      $.foreach_statement,
      $.if_statement,
      $.conjunctive_goal,
      $.binary_relational_expression,
      $.binary_constraint_expression,
      $.unary_constraint_expression,
      $.expression,
    )),

    once_goal: $ => prec.right('unary_goal', seq('once', goal($))),

    throw: $ => prec.right('unary_goal', seq('throw', goal($))),

    do_statement: $ => seq(
      'do',
      field('condition', goal($)),
      'while',
      '(',
      field('body', goal($)),
      ')',
    ),

    while_statement: $ => seq(
      'while',
      field('condition', $.braced_goal),
      optional('do'),
      field('body', goal($)),
      'end',
    ),

    iterator: $ => seq(
      field('pattern', $.primary_expression),
      'in',
      field('expression', $.expression),
    ),

    foreach_statement: $ => seq(
      'foreach',
      '(',
      $.iterator,
      repeat(seq(',', choice($.iterator, $.expression))),
      ')',
      goal($),
      'end',
    ),

    if_statement: $ => choice(
      $._prolog_style_if_statement,
      seq(
        'if',
        field('condition', $._if_cond),
        field('then', goal($)),
        repeat(seq('elseif', field('elseif_condition', $._if_cond), goal($))),
        optional(seq('else', field('else', goal($)))),
        'end',
      ),
    ),

    _prolog_style_if_statement: $ => seq(
      '(',
      field('condition', goal($)),
      '->',
      field('then', $._goal_except_disjunctive_goal),
      ';',
      field('else', goal($)),
      ')',
    ),

    disjunctive_goal: $ => prec.left('disj', seq(
      field('left', goal($)),
      field('operator', choice(';', '||')),
      field('right', goal($)),
    )),

    conjunctive_goal: $ => prec.left('conj', seq(
      field('left', goal($)),
      field('operator', choice(',', '&&')),
      optional(field('right', goal($))),
    )),

    binary_relational_expression: $ => prec.right('rel', seq(
      field('left', $.expression),
      field('operator', choice(...RELATIONAL_OPERATORS)),
      field('right', $.expression),
    )),

    binary_constraint_expression: $ => choice(
      prec.left('cons_in', seq(
        field('left', goal($)),
        field('operator', 'in'),
        field('right', goal($)),
      )),
      ...CONSTRAINT_OPERATORS.map(op => prec.left('cons', seq(
        field('left', goal($)),
        field('operator', op),
        field('right', goal($)),
      ))),
      prec.left('cons_notin', seq(
        field('left', goal($)),
        field('operator', 'notin'),
        field('right', goal($)),
      )),
    ),

    unary_constraint_expression: $ => prec.right('unary_goal', seq(
      field('operator', choice('not', '\\+', '#~')),
      field('operand', goal($)),
    )),

    _if_cond: $ => choice(seq(goal($), 'then'), seq('(', goal($), ')')),

    expression: $ => choice(
      $.concat_expression,
      $.range_expression,
      $.binary_expression,
      $.unary_expression,
      $.primary_expression,
    ),

    _expression_except_range_expression: $ => choice(
      $.binary_expression,
      $.unary_expression,
      $.primary_expression,
    ),

    concat_expression: $ => prec.right('++', seq(
      field('left', $.expression),
      field('operator', '++'),
      field('right', $.expression),
    )),

    // A second ".." continues the same range: its form of three operands
    // outranks the form of two.
    range_expression: $ => choice(
      prec.right('range', seq(
        $._expression_except_range_expression,
        '..',
        $._expression_except_range_expression,
      )),
      prec.right('range3', seq(
        $._expression_except_range_expression,
        '..',
        $._expression_except_range_expression,
        '..',
        $._expression_except_range_expression,
      )),
    ),

    binary_expression: $ => choice(...BINARY_OPERATORS.map(op => {
      const rule = seq(
        field('left', $.expression),
        field('operator', op),
        field('right', $.expression),
      );
      return op === '**' ? prec.right(op, rule) : prec.left(op, rule);
    })),

    unary_expression: $ => prec.left('unary_expression', seq(
      choice('+', '-', '~'),
      $.expression,
    )),

    primary_expression: $ => choice(
      $.atom,
      $.variable,
      $.string,
      $.integer,
      $.real,
      $.braced_goal,
      $.as_pattern_expression,
      $.subscript_expression,
      $.dot_expression,
      $.list_expression,
      $.array_expression,
      $.function_call,
      $.term_constructor,
    ),

    braced_goal: $ => seq('(', goal($), ')'),

    as_pattern_expression: $ => prec.left('at', seq(
      field('left', $.variable),
      '@',
      field('right', goal($)),
    )),

    subscript_expression: $ => seq(
      $.variable,
      '[',
      $.expression,
      repeat(seq(',', $.expression)),
      ']',
    ),

    dot_expression: $ => prec.left('dot', seq(
      field('left', $.expression),
      '.',
      field('right', $.atom),
      optional(field('right', $.arguments)),
    )),

    list_expression: $ => choice(
      '[]',
      seq(
        '[',
        choice(
          $.list_comprehension,
          seq($.expression, repeat(seq(',', $.expression)), optional(seq('|', $.expression))),
        ),
        ']',
      ),
    ),

    list_comprehension: $ => seq(
      field('left', $.expression),
      ':',
      $.iterator,
      repeat(seq(',', choice($.iterator, $.binary_relational_expression, $.primary_expression))),
    ),

    array_expression: $ => choice(
      '{}',
      seq(
        '{',
        choice(
          $.list_comprehension,
          seq($.expression, repeat(seq(',', $.expression)), optional(seq('|', $.expression))),
        ),
        '}',
      ),
    ),

    argument: $ => choice($.expression, seq(field('binding', $.atom), '=', $.expression)),

    function_call: $ => seq(
      field('function', choice($.atom, $.dot_expression)),
      field('arguments', $.arguments),
    ),

    arguments: $ => seq('(', optional(commaSep1($.argument)), ')'),

    term_constructor: $ => prec.right('term', seq('$', goal($), optional('$'))),

    identifier: _ => /[a-z_]+/,
  },
});
