// KCL: an indentation-structured configuration and policy language with
// schemas, mixins, protocols, rules, check blocks, configuration literals,
// lambdas, quantifier expressions and interpolating strings. The external
// scanner produces the line structure (newline, indent, dedent) and the
// pieces of strings.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  conditional: 1,
  logic: 2,
  comparison: 3,
  bitor: 4,
  xor: 5,
  bitand: 6,
  shift: 7,
  additive: 8,
  multiplicative: 9,
  power: 10,
  as: 11,
  unary: 12,
  postfix: 13,
};

module.exports = grammar({
  name: 'kcl',

  word: $ => $.identifier,

  extras: $ => [
    $.comment,
    $.line_continuation,
    /[\s\u200B\u2060\uFEFF]/,
  ],

  externals: $ => [
    $._newline,
    $._indent,
    $._dedent,
    $.string_start,
    $._string_content,
    '${',
    $.string_end,
    $.comment,
    ']',
    ')',
    '}',
  ],

  supertypes: $ => [
    $.parameter,
    $._expr,
    $.primary_expr,
  ],

  conflicts: $ => [
    [$.dotted_name, $.primary_expr],
  ],

  rules: {
    module: $ => repeat($._stmt),

    _stmt: $ => choice(
      $._simple_stmts,
      $.if_stmt,
      $.rule_stmt,
      $.schema_stmt,
      $.mixin_stmt,
      $.protocol_stmt,
      $.check_stmt,
      $.schema_index_signature,
      $.decorators,
    ),

    _simple_stmts: $ => seq(
      choice(
        $.import_stmt,
        $.assert_stmt,
        $.type_alias_stmt,
        $.assign_stmt,
        $.aug_assign_stmt,
        $.unification_stmt,
        $._expr,
      ),
      $._newline,
    ),

    import_stmt: $ => seq('import', optional($.import_prefix), $._import_list),

    import_prefix: _ => repeat1('.'),

    _import_list: $ => choice(field('name', $.dotted_name), $._aliased_import),

    _aliased_import: $ => seq(field('name', $.dotted_name), 'as', field('alias', $.identifier)),

    assert_stmt: $ => seq(
      'assert',
      operand($),
      optional(seq('if', operand($))),
      optional(seq(',', $._expr)),
    ),

    if_stmt: $ => choice(
      seq(
        'if',
        field('condition', $._expr),
        ':',
        field('consequence', body($)),
        repeat(field('alternative', $.elif_clause)),
        optional(field('alternative', $.else_clause)),
      ),
      prec.right(seq(field('expr1', $._expr), 'if', field('condition', $._expr))),
      seq(field('condition', $._expr), ',', field('error_message', $.string)),
      // At statement level a conditional expression ends the statement.
      prec(1, $.if_expr),
    ),

    rule_stmt: $ => seq(
      'rule',
      field('name', $.parameter),
      optional(seq(
        '(',
        field('base', $.identifier),
        repeat(seq(',', field('base', $.identifier))),
        optional(','),
        ')',
      )),
      optional(seq('for', field('protocol', $.identifier))),
      ':',
      field('body', body($)),
    ),

    elif_clause: $ => seq(
      'elif',
      field('condition', $._expr),
      ':',
      field('consequence', body($)),
    ),

    else_clause: $ => seq('else', ':', field('body', body($))),

    // A name and "(" begin a call; the form with arguments in a second pair
    // of parentheses gives way to it. Where a name may end an operand before
    // "{" (a quantifier's target, a mixin's name), it ends there.
    schema_expr: $ => choice(
      prec(-1, seq(field('operand_name', $.identifier), $.config_expr)),
      prec(-1, seq(
        field('operand_name', $.identifier),
        '(',
        optional($.argument_list),
        ')',
        $.config_expr,
      )),
    ),

    schema_instantiation: $ => prec(-1, seq(
      field('constructor', $.call_expr),
      field('initialization', $.config_expr),
    )),

    schema_index_signature: $ => seq(
      '[',
      optional(seq(field('attr_alias', $.identifier), ':')),
      optional('...'),
      field('key_type', $.basic_type),
      ']',
      ':',
      field('value_type', $.type),
      optional(seq('=', field('default', $._expr))),
      $._newline,
    ),

    _multiline_lambda_signature: $ => seq(
      $._multiline_parameters,
      '->',
      field('return_type', $.type),
    ),

    _lambda_signature: $ => seq(
      field('parameters', $._parameters),
      optional(seq('->', field('return_type', $.type))),
    ),

    _parameters: $ => seq(commaSep1($.parameter), optional(',')),

    _multiline_parameters: $ => seq(
      '{',
      optional($._newline),
      $.parameter,
      repeat(seq(',', optional($._newline), $.parameter)),
      optional(','),
      '}',
    ),

    lambda_expr: $ => seq(
      'lambda',
      choice($._lambda_signature, $._multiline_lambda_signature),
      '{',
      field('body', body($)),
      '}',
    ),

    quant_expr: $ => seq(
      field('quant_op', $.quant_op),
      field('identifier', $.identifier),
      optional(seq(',', field('identifier', $.identifier))),
      'in',
      field('quant_target', $.quant_target),
      '{',
      operand($),
      optional(seq('if', field('expr2', $._expr))),
      '}',
    ),

    quant_target: $ => choice(
      field('config_or_list', $.identifier),
      $.list_expr,
      $.list_comprehension,
      $.config_expr,
      $.config_comprehension,
      $.string,
      $.subscript_expr,
      $.call_expr,
      prec(1, seq(
        '[',
        field('integer', $.integer),
        ',',
        field('integer', $.integer),
        repeat(seq(',', field('integer', $.integer))),
        ']',
      )),
    ),

    quant_op: _ => choice('all', 'any', 'filter', 'map'),

    list_splat: $ => seq('*', $._expr),

    config_splat: $ => seq('**', $._expr),

    type_alias_stmt: $ => seq('type', $.type, '=', $.type),

    schema_stmt: $ => seq(
      'schema',
      field('name', $.parameter),
      optional(seq('(', field('base', $.identifier), ')')),
      optional(seq('for', field('protocol', $.identifier))),
      ':',
      field('body', body($)),
    ),

    mixin_stmt: $ => seq(
      'mixin',
      field('name', $.primary_expr),
      optional(seq('for', field('protocol', $.identifier), ':', field('body', body($)))),
    ),

    protocol_stmt: $ => seq(
      'protocol',
      field('name', $.identifier),
      ':',
      field('body', body($)),
    ),

    check_stmt: $ => prec.right(seq(
      'check',
      ':',
      repeat1(seq(
        field('expr1', $._expr),
        optional(seq(',', field('error_message', $.string))),
      )),
    )),

    argument_list: $ => prec(1, seq(
      '(',
      optional(commaSep1(choice($._expr, $.keyword_argument))),
      optional(','),
      ')',
    )),

    keyword_argument: $ => seq(field('name', $.identifier), '=', field('value', $._expr)),

    decorators: $ => seq(
      repeat1($.decorator),
      field('definition', choice($.schema_stmt, $.rule_stmt, $.mixin_stmt, $.protocol_stmt)),
    ),

    decorator: $ => seq('@', $.identifier, optional($.argument_list), $._newline),

    block: $ => seq(repeat($._stmt), $._dedent),

    dotted_name: $ => prec.right(seq(
      $.identifier,
      repeat(seq(choice('.', '?.'), $.identifier)),
    )),

    // A name followed by ":" is the whole name of a rule or schema.
    parameter: $ => choice(
      prec(1, $.identifier),
      $.typed_parameter,
      $.default_parameter,
      $.typed_default_parameter,
    ),

    default_parameter: $ => seq(field('name', $.identifier), '=', field('value', $._expr)),

    typed_default_parameter: $ => seq(
      field('name', $.identifier),
      ':',
      field('type', $.type),
      '=',
      field('value', $._expr),
    ),

    _expr: $ => choice(
      $.primary_expr,
      $.as_expr,
      $.logic_expr,
      $.binary_expr,
      $.comparison_expr,
      $.if_expr,
    ),

    as_expr: $ => prec.left(PREC.as, seq(operand($), 'as', field('alias', operand($)))),

    primary_expr: $ => choice(
      $.identifier,
      $.integer,
      $.float,
      $.true,
      $.false,
      $.none,
      $.undefined,
      $.string,
      $.string_literal_expr,
      $.paren_expr,
      $.list_expr,
      $.list_comprehension,
      $.config_expr,
      $.config_comprehension,
      $.lambda_expr,
      $.quant_expr,
      $.schema_expr,
      $.schema_instantiation,
      $.selector_expr,
      $.subscript_expr,
      $.call_expr,
      $.unary_expr,
      $.optional_attribute_declaration,
    ),

    selector_expr: $ => prec(PREC.postfix, seq($.primary_expr, $.select_suffix)),

    paren_expr: $ => seq('(', $._expr, ')'),

    logic_expr: $ => prec.left(PREC.logic, seq(
      field('left', $._expr),
      field('operator', choice('and', 'or')),
      field('right', $._expr),
    )),

    string_literal_expr: _ => seq('"', /[^"]+/, '"'),

    config_expr: $ => seq(
      '{',
      optional(lineFeeds()),
      optional($.config_entries),
      '}',
    ),

    config_entries: $ => seq(
      $.config_entry,
      repeat(seq(entrySeparator(), $.config_entry)),
      optional(entrySeparator()),
    ),

    config_entry: $ => choice(
      seq($._expr, field('operator', choice(':', '=', '+=')), $._expr),
      $.config_shorthand,
      $.config_splat,
      $.if_entry,
    ),

    config_shorthand: $ => field('name', $.identifier),

    if_entry: $ => seq(
      'if', field('condition', $._expr), ':', lineFeeds(), $._indent, $.config_entries, $._dedent,
      optional(seq('elif', $._expr, ':', lineFeeds(), $._indent, $.config_entries, $._dedent)),
      optional(seq('else', ':', lineFeeds(), $._indent, $.config_entries, $._dedent)),
    ),

    binary_expr: $ => choice(
      ...[
        [prec.right, PREC.power, '**'],
        [prec.left, PREC.multiplicative, choice('*', '/', '//', '%')],
        [prec.left, PREC.additive, choice('+', '-')],
        [prec.left, PREC.shift, choice('<<', '>>')],
        [prec.left, PREC.bitand, '&'],
        [prec.left, PREC.xor, '^'],
        [prec.left, PREC.bitor, '|'],
      ].map(([assoc, precedence, operator]) => assoc(precedence, seq(
        field('left', operand($)),
        field('operator', operator),
        field('right', operand($)),
      ))),
    ),

    unary_expr: $ => prec(PREC.unary, seq(
      field('operator', choice('+', '-', '~', 'not')),
      field('argument', operand($)),
    )),

    comparison_expr: $ => prec.left(PREC.comparison, seq(
      operand($),
      repeat1(seq(
        field('operators', choice(
          '<', '<=', '==', '!=', '>=', '>', 'in', 'is', 'and', 'or',
          alias(seq('not', 'in'), 'not in'),
          alias(seq('is', 'not'), 'is not'),
        )),
        $._simple_expr,
      )),
    )),

    _simple_expr: $ => $.primary_expr,

    assign_stmt: $ => choice(
      seq(field('left', $.dotted_name), '=', field('right', $._expr)),
      seq(field('left', $.dotted_name), ':', field('type', $.type), '=', field('right', $._expr)),
      seq(field('left', $.dotted_name), alias(':', 'null_assignment'), alias($.type, 'null_assignment')),
    ),

    aug_assign_stmt: $ => seq(
      field('left', $.dotted_name),
      field('operator', choice(
        '+=', '-=', '*=', '/=', '//=', '%=', '**=', '>>=', '<<=', '&=', '^=', '|=',
      )),
      field('right', $._expr),
    ),

    unification_stmt: $ => seq(field('left', $.dotted_name), ':', field('right', $.schema_expr)),

    select_suffix: $ => seq(choice('.', '?.'), $.identifier),

    optional_attribute_declaration: $ => prec.right(seq(
      field('attribute', $.identifier),
      '?:',
      field('type', $.type),
      optional(seq('=', field('default', $._expr))),
    )),

    subscript_expr: $ => prec(PREC.postfix, seq(
      field('value', $.primary_expr),
      optional('?'),
      '[',
      field('subscript', choice($._expr, $.slice)),
      repeat(prec(1, seq(',', field('subscript', choice($._expr, $.slice))))),
      optional(','),
      ']',
    )),

    slice: $ => seq(
      optional($._expr),
      ':',
      optional($._expr),
      optional(seq(':', optional($._expr))),
    ),

    call_expr: $ => prec(PREC.postfix, seq(
      field('function', $.primary_expr),
      field('arguments', $.argument_list),
    )),

    typed_parameter: $ => choice(
      seq($.identifier, ':', field('type', $.type)),
      seq($.identifier, '[', $.identifier, ':', field('type', $.type), ']'),
    ),

    type: $ => choice(
      $.basic_type,
      $.list_type,
      $.dict_type,
      $.function_type,
      $.literal_type,
      $.schema_type,
      $.union_type,
    ),

    schema_type: $ => $.dotted_name,

    union_type: $ => prec.left(1, seq($.type, '|', $.type, repeat(seq('|', $.type)))),

    function_type: $ => prec.right(seq(
      '(',
      optional(commaSep1($.type)),
      ')',
      optional(seq('->', $.type)),
    )),

    basic_type: _ => choice('str', 'int', 'float', 'bool', 'any'),

    list_type: $ => seq('[', optional($.type), ']'),

    dict_type: $ => seq('{', optional($.type), ':', optional($.type), '}'),

    literal_type: $ => choice($.string, $.integer, $.float, $.true, $.false),

    list_expr: $ => seq('[', optional($._collection_elements), ']'),

    list_comprehension: $ => seq(
      '[',
      field('body', $._expr),
      $._comprehension_clauses,
      ']',
    ),

    config_comprehension: $ => seq(
      '{',
      field('body', $._pair),
      $._comprehension_clauses,
      '}',
    ),

    _pair: $ => seq(
      field('key', $._expr),
      choice(':', '=', '+='),
      field('value', $._expr),
    ),

    _comprehension_clauses: $ => seq(
      $.for_in_clause,
      repeat(choice($.for_in_clause, $.if_clause)),
    ),

    _collection_elements: $ => commaSep1(choice($._expr, $.list_splat)),

    for_in_clause: $ => prec.left(seq(
      'for',
      field('left', $.identifier),
      'in',
      field('right', $._expr),
      optional(','),
    )),

    if_clause: $ => seq('if', operand($)),

    if_expr: $ => prec.left(PREC.conditional, seq(
      operand($),
      'if',
      operand($),
      optional('else'),
      optional($._expr),
    )),

    string: $ => seq(
      $.string_start,
      repeat(choice($.string_content, $.interpolation)),
      $.string_end,
    ),

    string_content: $ => prec.right(repeat1(choice(
      $._string_content,
      $.escape_sequence,
      $._not_escape_sequence,
    ))),

    interpolation: $ => seq(
      '${',
      field('expression', operand($)),
      optional(field('format_spec', $.format_spec)),
      '}',
    ),

    format_spec: _ => seq(':', token(prec(1, /[^}\n]+/))),

    _not_escape_sequence: _ => prec(0, '\\'),

    escape_sequence: _ => token.immediate(prec(1, seq(
      '\\',
      choice(
        /u[a-fA-F\d]{4}/,
        /U[a-fA-F\d]{8}/,
        /x[a-fA-F\d]{2}/,
        /\d{3}/,
        /\r?\n/,
        /['"$\\abfnrtv]/,
        /N\{[^}]+\}/,
      ),
    ))),

    identifier: _ => new RustRegex('[$A-Za-z_][$\\p{XID_Continue}]*'),

    integer: _ => token(choice(
      seq(/([0-9]+_?)+/, optional(choice('n', 'u', 'm', 'k', 'K', 'M', 'G', 'T', 'P', 'Ki', 'Mi', 'Gi', 'Ti', 'Pi'))),
      /0[bB](_?[01])+/,
      /0[oO](_?[0-7])+/,
      /0[xX](_?[0-9a-fA-F])+/,
    )),

    float: _ => {
      const digits = /([0-9]+_?)+/;
      const exponent = seq(/[eE][\+-]?/, digits);
      return token(choice(
        seq(digits, '.', optional(digits), optional(exponent)),
        seq('.', digits, optional(exponent)),
        seq(digits, exponent),
      ));
    },

    true: _ => 'True',

    false: _ => 'False',

    none: _ => 'None',

    undefined: _ => 'Undefined',

    comment: _ => /#[^\n]*/,

    line_continuation: _ => /\\\r?\n/,
  },
});

// Any expression but a conditional one.
function operand($) {
  return choice(
    $.primary_expr,
    $.as_expr,
    $.logic_expr,
    $.binary_expr,
    $.comparison_expr,
  );
}

// The body of a compound statement: a one-line statement or a bare newline
// (both shown as a block), or an indented block.
function body($) {
  return choice(
    alias($._simple_stmts, $.block),
    alias($._newline, $.block),
    seq($._indent, $.block),
  );
}

// A run of line feeds inside braces, where they separate entries.
function lineFeeds() {
  return alias(/\n+/, '\n');
}

function entrySeparator() {
  return choice(',', lineFeeds(), seq(',', lineFeeds()));
}
