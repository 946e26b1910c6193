// VRL: a newline-separated sequence of expressions over an event (queries
// of paths, assignments, if chains, function calls with closures, operator
// expressions and literals).

const { unreachable } = require('../helpers.js');

const PREC = {
  coalesce: 1,  // ??
  logical: 2,   // || &&
  equality: 3,  // == !=
  compare: 4,   // > >= < <=
  pipe: 5,      // |
  additive: 6,  // + -
  multiply: 7,  // * /
  not: 8,       // prefix !
};

const OPERATORS = [
  ['??', PREC.coalesce],
  ['||', PREC.logical],
  ['&&', PREC.logical],
  ['!=', PREC.equality],
  ['==', PREC.equality],
  ['>=', PREC.compare],
  ['>', PREC.compare],
  ['<=', PREC.compare],
  ['<', PREC.compare],
  ['|', PREC.pipe],
  ['+', PREC.additive],
  ['-', PREC.additive],
  ['*', PREC.multiply],
  ['/', PREC.multiply],
];

const KEYWORD_NAMES = ['if', 'else', 'true', 'false', 'abort', 'return', 'break'];

const newlines = $ => repeat($._non_terminal_newline);

// The list form of objects, arrays, arguments and closure variables: items
// each followed by "," and optional line feeds, then an optional last item.
const list = ($, item) => seq(
  repeat(seq(item, ',', newlines($))),
  optional(seq(item, newlines($))),
);

module.exports = grammar({
  name: 'vrl',

  word: $ => $.ident,

  extras: $ => [/\s/, $.comment],

  supertypes: $ => [$._literal],

  conflicts: $ => [[$.if_statement]],

  rules: {
    program: $ => optional($._root_exprs),

    _root_exprs: $ => choice(
      seq(repeat1(seq($._root_expr, $._end_of_expression)), optional($._root_expr)),
      $._root_expr,
    ),

    _root_expr: $ => $._expr,

    _expr: $ => choice(
      $.if_statement,
      $._assignment_expr,
      $._assignment,
      $.abort,
      $.return,
      $.break,
    ),

    _arithmetic: $ => choice(
      $.binary_expression,
      $.unary_expression,
      $._term,
      $._literal,
    ),

    binary_expression: $ => choice(...OPERATORS.map(([op, p]) => prec.left(p, seq(
      field('left', $._arithmetic),
      field('operator', op),
      field('right', $._arithmetic),
    )))),

    unary_expression: $ => prec(PREC.not, seq('!', field('right', $._arithmetic))),

    _term: $ => choice($.ident, $._container, $.query),

    _literal: $ => choice(
      $.float,
      $.integer,
      $.boolean,
      $.timestamp,
      $.string,
      $.raw_string,
      $.regex,
      $.null,
    ),

    _container: $ => choice($.block, $.object, $.array, $.group, $.function_call),

    // A line feed after a block either ends the statement or leads to an
    // "else": both readings are kept until the next token decides.
    if_statement: $ => prec.dynamic(1, seq(
      'if',
      field('condition', $.predicate),
      newlines($),
      $.block,
      repeat(seq(
        newlines($), 'else', newlines($), 'if',
        field('condition', $.predicate),
        newlines($),
        $.block,
      )),
      optional(seq(newlines($), 'else', newlines($), $.block)),
    )),

    predicate: $ => choice(
      $._arithmetic,
      seq(
        '(',
        newlines($),
        repeat1(seq(
          choice($._assignment_expr, $._assignment),
          repeat1(choice(';', $._non_terminal_newline)),
        )),
        optional(choice($._assignment_expr, $._assignment)),
        ')',
      ),
    ),

    _assignment_expr: $ => $._arithmetic,

    _assignment: $ => choice(
      alias($._simple_assignment, $.assignment),
      alias($._infallible_assignment, $.assignment),
    ),

    assign_target: $ => choice($.ident, alias('_', $.noop), $.query),

    _assign_operator: $ => choice('=', '|='),

    _simple_assignment: $ => seq(
      field('left', $.assign_target),
      $._assign_operator,
      newlines($),
      field('right', $._expr),
    ),

    assign_infallible_target: $ => seq(
      field('ok', $.assign_target),
      ',',
      field('err', $.assign_target),
    ),

    _infallible_assignment: $ => seq(
      field('left', $.assign_infallible_target),
      $._assign_operator,
      newlines($),
      field('right', $._expr),
    ),

    query: $ => choice(
      alias('.', $.event),
      alias('%', $.metadata),
      $._external_event,
      $._external_metadata,
      seq(choice($.ident, $._container), alias($._path_begin_with_dot, $.path)),
    ),

    _external_event: $ => seq(alias('.', $.event), alias($._path_begin_without_dot, $.path)),

    _external_metadata: $ => seq(alias('%', $.metadata), alias($._path_begin_without_dot, $.path)),

    _path_begin_with_dot: $ => seq(
      choice(
        seq($._immediate_dot, $._field),
        seq('[', alias($.integer, $.index), ']'),
      ),
      repeat($._path_segment),
    ),

    _path_begin_without_dot: $ => seq(
      choice(
        $._field,
        seq('[', alias($.integer, $.index), ']'),
      ),
      repeat($._path_segment),
    ),

    _path_segment: $ => choice(
      seq($._immediate_dot, $._field),
      seq('[', alias($.integer, $.index), ']'),
    ),

    _field: $ => choice($.field, $.string),

    _path_field: $ => token.immediate(/[@A-Za-z_][0-9@A-Za-z_]*/),

    // "null" is named ahead of the keywords here (in an unreachable branch) so
    // that its token keeps its number before "true".
    field: $ => choice(
      $._path_field,
      $._any_ident,
      unreachable('null'),
      ...KEYWORD_NAMES,
    ),

    _any_ident: $ => choice($.ident, 'null'),

    block: $ => seq('{', newlines($), $._exprs, '}'),

    object: $ => seq('{', newlines($), list($, $.entry), '}'),

    entry: $ => seq($.key, ':', alias($._arithmetic, $.value)),

    key: $ => $.string,

    array: $ => seq('[', newlines($), list($, $._arithmetic), ']'),

    group: $ => seq('(', choice($._assignment_expr, $._assignment), ')'),

    _exprs: $ => choice(
      seq(repeat1(seq($._expr, $._end_of_expression)), optional($._expr)),
      $._expr,
    ),

    _non_terminal_newline: $ => '\n',

    _end_of_expression: $ => choice(seq(';', repeat('\n')), repeat1('\n')),

    function_call: $ => seq(
      field('function_name', $.ident),
      optional(token.immediate('!')),
      $.arguments,
      optional($.closure),
    ),

    arguments: $ => seq(
      '(',
      newlines($),
      list($, choice($._argument, $.named_argument)),
      ')',
    ),

    _argument: $ => $._arithmetic,

    named_argument: $ => seq(
      field('name', choice($._any_ident, ...KEYWORD_NAMES)),
      ':',
      field('value', $._arithmetic),
    ),

    closure: $ => seq('->', $.closure_variables, newlines($), field('body', $.block)),

    closure_variables: $ => choice(
      '||',
      seq('|', list($, $._closure_variable), '|'),
    ),

    _closure_variable: $ => choice($.ident, '_'),

    abort: $ => seq('abort', optional(field('message', $._expr))),

    return: $ => seq('return', $._expr),

    break: $ => 'break',

    comment: $ => token(/#[^\n]*/),

    float: $ => /-?(0|[1-9][0-9_]*)[.][0-9_]*/,

    integer: $ => /-?(0|[1-9][0-9_]*)/,

    string: $ => seq(
      '"',
      repeat(choice($._string_content, $.escape_sequence, $.string_template)),
      '"',
    ),

    string_template: $ => seq('{{', $.ident, '}}'),

    _string_content: $ => choice(
      /[^"\\{}\n]+/,
      /\n|\\|[}]|[{] /,
      /[{]|[}] /,
    ),

    // An escape must follow the previous token directly: after a line break
    // inside a string the backslash joins the line feed as plain content.
    escape_sequence: $ => token.immediate(/\\([\n"'\\0nrt{}]|u[{][0-9A-Fa-f]{1,6}[}])/),

    raw_string: $ => seq(
      "s'",
      repeat(choice($._raw_string_content, $.raw_string_escape_sequence)),
      "'",
    ),

    _raw_string_content: $ => choice(
      /[^'\\]+/,
      /\\[^']/,
    ),

    raw_string_escape_sequence: $ => /\\'/,

    regex: $ => seq(
      "r'",
      repeat(choice($._regex_content, $.regex_escape_sequence)),
      "'",
    ),

    _regex_content: $ => choice(
      /[^'\\]+/,
      /\\[^']/,
    ),

    regex_escape_sequence: $ => /\\'/,

    null: $ => 'null',

    boolean: $ => /true|false/,

    timestamp: $ => /t'[0-9][0-9][0-9][0-9]-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])[Tt ]([01][0-9]|2[0-3]):[0-5][0-9]:([0-5][0-9]|60)([.][0-9]+)?([Zz]|[Uu][Tt][Cc]|[+-]([01][0-9]|2[0-3]):?[0-5][0-9])'/,

    _immediate_dot: $ => token.immediate('.'),

    ident: $ => /[0-9A-Za-z_]+/,
  },
});
