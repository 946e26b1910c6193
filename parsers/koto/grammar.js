// Koto: an indentation-structured scripting language. Lines hold
// expressions, assignments and calls without parentheses; indented blocks
// follow the control-flow constructs, functions and indented maps.
//
// The external scanner turns line breaks and indentation into `_newline`,
// `_indent` and `_dedent`, lets an infix operator begin a deeper line, and
// reads comments, string quotes, raw strings and the markers around a
// string interpolation.

// From the loosest binding to the tightest.
const PREC = {
  range: 1,
  or: 2,
  and: 3,
  comparison: 4,
  add: 5,
  multiply: 6,
  power: 7,
  negate: 8,
  call: 9,
  chain: 10,
};

const META_OPERATORS = [
  '@[]', '@||', '@+', '@-', '@*', '@/', '@%', '@^', '@+=', '@-=', '@*=',
  '@/=', '@%=', '@^=', '@==', '@!=', '@>', '@>=', '@<', '@<=',
];

const DIGITS = '[0-9][0-9_]*';
const EXPONENT = `(e[+-]?${DIGITS})?`;
const NUMBER = `0b[01][01_]*|0o[0-7][0-7_]*|0x[0-9a-fA-F][0-9a-fA-F_]*|${DIGITS}${EXPONENT}|[0-9_]*\\.${DIGITS}${EXPONENT}`;

module.exports = grammar({
  name: 'koto',

  extras: $ => [
    /[ \t]/,
    $.comment,
  ],

  externals: $ => [
    $._newline,
    $._indent,
    $._dedent,
    $.comment,
    $.string_quote,
    $._string_end,
    $._raw_string_start,
    $._raw_string_end,
    $._interpolation_start,
    $._interpolation_end,
    $._operator_continuation_add,
    $._operator_continuation_multiply,
    $._operator_continuation_power,
    $._operator_continuation_comparison,
    $.error_sentinel,
  ],

  word: $ => $.identifier,

  conflicts: $ => [
    [$.comma_separated, $._trailing_comma_value],
    [$._assign_rhs, $.assign_expressions],
    [$.assign_expressions],
    [$.comma_separated],
    [$.module],
    [$._inline_expressions, $.comma_separated],
    [$.variable, $._map_key],
    [$.list, $._flexi_comma],
    [$._flexi_comma],
    [$.tuple, $._flexi_comma],
    [$._expressions, $.comma_separated],
    [$._expression, $._block_expression],
    [$._inline_expressions],
    [$._term, $.assign_targets],
  ],

  rules: {
    module: $ => seq(
      optional(repeat1($._newline)),
      optional(repeat1($._line_start)),
      optional(repeat1($._newline)),
    ),

    _line_start: $ => choice(
      $._inline_expressions,
      $._block_expression,
      $.call_indented,
      $.if,
      $.switch,
      $.match,
      $.for,
      $.until,
      $.while,
      $.loop,
      $.try,
    ),

    _inline_expressions: $ => seq(
      item($),
      repeat(seq(';', item($))),
      optional(';'),
      optional($._newline),
    ),

    _inline_expression: $ => choice(
      $._expression,
      $._assignment,
      $.call,
      $.debug,
      $.yield,
      $.export,
      $.import,
    ),

    _expression: $ => choice(
      $._term_ext,
      $.binary_op,
      $.comparison_op,
      $.boolean_op,
      $.range,
      $.range_inclusive,
      $.not,
      $.function,
    ),

    _term_ext: $ => choice($._term, $.chain),

    _term: $ => choice(
      $._constants,
      $.identifier,
      $.meta,
      $.string,
      $.list,
      $.map,
      $.tuple,
      $.parenthesized,
      $.negate,
    ),

    _assignment: $ => choice(
      $.assign,
      $.multi_assign,
      $.let_assign,
      $.modify_assign,
    ),

    _control_flow: $ => choice($.break, $.continue, $.return, $.throw),

    _block_expression: $ => $.function,

    _expressions: $ => choice($._inline_expression, $.comma_separated),

    comma_separated: $ => seq(
      $._inline_expression,
      repeat1(seq(',', optional($._newline), $._inline_expression)),
      optional(','),
    ),

    block: $ => seq($._indent, repeat1($._line_start), $._dedent),

    _line_or_block: $ => choice($._inline_expressions, $.block),

    _constants: $ => choice($.number, $.true, $.false, $.null, $.self),

    chain: $ => prec.left(PREC.chain, seq(
      field('start', $._term),
      repeat1(choice($.call_args, $.index, $.lookup, $.null_check)),
    )),

    call: $ => prec.right(PREC.call, seq(
      field('function', choice($.identifier, $.chain)),
      $._call_args,
    )),

    call_indented: $ => seq(
      field('function', choice($.identifier, $.chain)),
      $._indent,
      $._call_args,
      $._dedent,
    ),

    call_args: $ => seq(token.immediate('('), optional($._call_args), ')'),

    _call_args: $ => prec.right(seq(
      $.call_arg,
      repeat(seq(',', optional($._newline), $.call_arg)),
      optional(seq(',', optional($._newline), alias($._map_block_arg, $.call_arg))),
    )),

    call_arg: $ => prec.right(choice(
      seq($._expression, optional($.ellipsis)),
      $.call,
    )),

    index: $ => seq(
      token.immediate('['),
      choice(
        $._expression,
        $.range_from,
        $.range_to,
        $.range_to_inclusive,
        $.range_full,
      ),
      ']',
    ),

    lookup: $ => seq(token.immediate('.'), choice($.identifier, $.string)),

    null_check: $ => '?',

    assign: $ => seq(
      field('lhs', choice($._assign_target, $.unpacked_map)),
      $._assign_rhs,
    ),

    multi_assign: $ => seq(field('lhs', $.assign_targets), $._assign_rhs),

    _assign_rhs: $ => choice(
      seq('=', field('rhs', choice($._inline_expression, $.assign_expressions, $.map_block))),
      seq('=', field('rhs', seq(
        $._indent,
        choice($._inline_expression, $.assign_expressions),
        $._dedent,
      ))),
    ),

    assign_targets: $ => seq($.identifier, repeat1(seq(',', $.identifier))),

    _assign_target: $ => choice($.identifier, $.chain, $.meta),

    assign_expressions: $ => seq(
      $._inline_expression,
      repeat1(seq(token.immediate(','), optional($._newline), $._inline_expression)),
      optional(','),
    ),

    let_assign: $ => seq(
      'let',
      $.variable,
      repeat(seq(token.immediate(','), $.variable)),
      $._assign_rhs,
    ),

    variable: $ => seq($.identifier, optional(seq(':', $.type))),

    type: $ => seq($.identifier, optional('?')),

    modify_assign: $ => seq(
      $._assign_target,
      choice('-=', '+=', '*=', '/=', '%=', '^='),
      $._inline_expression,
    ),

    binary_op: $ => choice(
      prec.left(PREC.add, seq(
        $._expression,
        optional($._operator_continuation_add),
        choice('-', '+'),
        split($, $._expression),
      )),
      prec.left(PREC.multiply, seq(
        $._expression,
        optional($._operator_continuation_multiply),
        choice('*', '/', '%'),
        split($, $._expression),
      )),
      prec.right(PREC.power, seq(
        $._expression,
        optional($._operator_continuation_power),
        '^',
        split($, $._expression),
      )),
    ),

    comparison_op: $ => prec.left(PREC.comparison, seq(
      $._expression,
      optional($._operator_continuation_comparison),
      choice('!=', '==', '>=', '>', '<=', '<'),
      split($, $._expression),
    )),

    boolean_op: $ => choice(
      prec.left(PREC.and, seq($._expression, 'and', split($, $._expression))),
      prec.left(PREC.or, seq($._expression, 'or', split($, $._expression))),
    ),

    range: $ => prec.left(PREC.range, seq($._expression, '..', $._expression)),

    range_inclusive: $ => prec.left(PREC.range, seq($._expression, '..=', $._expression)),

    range_from: $ => seq($._expression, '..'),

    range_to: $ => seq('..', $._expression),

    range_to_inclusive: $ => seq('..=', $._expression),

    range_full: $ => '..',

    break: $ => 'break',

    continue: $ => 'continue',

    false: $ => 'false',

    null: $ => 'null',

    self: $ => 'self',

    true: $ => 'true',

    meta_id: $ => /@\p{XID_Start}\p{XID_Continue}*/,

    test: $ => '@test',

    meta: $ => prec.right(choice(
      ...META_OPERATORS,
      seq(field('id', $.meta_id), optional(field('name', $.identifier))),
      seq($.test, field('name', $.identifier)),
    )),

    negate: $ => prec(PREC.negate, seq('-', $._term_ext)),

    not: $ => prec.right(seq('not', optional($._inline_expression))),

    debug: $ => keywordExpression($, 'debug'),

    return: $ => keywordExpression($, 'return'),

    yield: $ => keywordExpression($, 'yield'),

    throw: $ => keywordExpression($, 'throw'),

    export: $ => seq('export', choice($._expressions, $.map_block)),

    number: $ => new RegExp(NUMBER),

    parenthesized: $ => seq('(', $._inline_expression, ')'),

    tuple: $ => seq(
      '(',
      optional($._newline),
      optional(choice(
        $._flexi_comma,
        seq($.element, $._flexi_comma),
        seq(
          $.element,
          $._flexi_comma,
          $.element,
          repeat(seq($._flexi_comma, $.element)),
          optional($._flexi_comma),
        ),
      )),
      optional($._newline),
      ')',
    ),

    list: $ => seq(
      '[',
      optional($._newline),
      optional(choice(
        $._flexi_comma,
        seq(
          $.element,
          repeat(seq($._flexi_comma, $.element)),
          optional($._flexi_comma),
        ),
      )),
      optional($._newline),
      ']',
    ),

    _flexi_comma: $ => seq(
      repeat($._newline),
      token.immediate(','),
      repeat($._newline),
    ),

    element: $ => $._expression,

    map: $ => seq(
      '{',
      optional($._newline),
      optional(seq(
        $.entry_inline,
        repeat(seq($._flexi_comma, $.entry_inline)),
        optional($._flexi_comma),
      )),
      optional($._newline),
      '}',
    ),

    entry_inline: $ => seq(
      field('key', $._map_key),
      optional(seq(':', field('value', $._inline_expression))),
    ),

    map_block: $ => seq($._indent, repeat1($.entry_block), $._dedent),

    entry_block: $ => seq(
      field('key', $._map_key),
      ':',
      field('value', choice(
        $._inline_expressions,
        $.block,
        $.call_indented,
        $.map_block,
        alias($._trailing_comma_value, $.comma_separated),
        $._newline,
      )),
    ),

    _map_key: $ => choice($.identifier, $.meta, $.string),

    unpacked_map: $ => seq(
      '{',
      optional($._newline),
      optional(seq(
        $._unpacked_field,
        repeat(seq($._flexi_comma, $._unpacked_field)),
        optional($._flexi_comma),
      )),
      optional($._newline),
      '}',
    ),

    _unpacked_field: $ => choice(
      field('binding', $.variable),
      seq(
        field('source', choice($.identifier, $.string)),
        'as',
        field('binding', $.variable),
      ),
    ),

    identifier: $ => /[\p{XID_Start}_]\p{XID_Continue}*/,

    string: $ => choice(
      seq(
        $.string_quote,
        optional($.string_content),
        alias($._string_end, $.string_quote),
      ),
      seq(
        $._raw_string_start,
        optional($.raw_string_content),
        $._raw_string_end,
      ),
    ),

    string_content: $ => repeat1(choice(
      /[^\n]/,
      /\n/,
      $.interpolation,
      $.escape,
    )),

    raw_string_content: $ => repeat1(/[^\n]/),

    interpolation: $ => seq(
      '{',
      $._interpolation_start,
      optional($._expressions),
      optional($.format),
      $._interpolation_end,
      '}',
    ),

    format: $ => seq(
      ':',
      optional(choice(
        $.number,
        repeat1(/[^\n]/),
        seq($.alignment, $.number),
        seq($.fill_char, $.alignment, $.number),
      )),
    ),

    fill_char: $ => /[^\n]/,

    alignment: $ => choice('<', '^', '>'),

    if: $ => seq(
      'if',
      field('condition', $._inline_expression),
      choice(
        $._newline,
        seq(
          field('then', $.block),
          repeat($.else_if),
          optional($.else),
        ),
        seq(
          'then',
          field('then', $._inline_expression),
          optional(seq('else', field('else', $._inline_expression))),
          $._newline,
        ),
      ),
    ),

    else_if: $ => seq(
      'else if',
      field('condition', $._inline_expression),
      field('then', $.block),
    ),

    else: $ => seq('else', $.block),

    switch: $ => seq(
      'switch',
      $._indent,
      repeat1($.switch_arm),
      optional($.switch_else),
      $._dedent,
    ),

    switch_arm: $ => seq(
      field('condition', $._inline_expression),
      'then',
      field('then', body($)),
    ),

    switch_else: $ => seq('else', body($)),

    match: $ => seq(
      'match',
      $.match_conditions,
      choice(
        $._newline,
        seq(
          $._indent,
          repeat1($.match_arm),
          optional($.match_else),
          $._dedent,
        ),
      ),
    ),

    match_conditions: $ => seq($._expression, repeat(seq(',', $._expression))),

    match_arm: $ => seq(
      $.match_patterns,
      optional(field('condition', seq('if', $._expression))),
      'then',
      field('then', body($)),
    ),

    match_else: $ => seq('else', body($)),

    match_patterns: $ => seq(
      pattern($),
      repeat(seq('or', pattern($))),
    ),

    _match_term: $ => choice(
      $._constants,
      $.string,
      $.negate,
      $.tuple,
      $.unpacked_map,
      $.variable,
    ),

    match_terms: $ => seq($._match_term, repeat1(seq(',', $._match_term))),

    for: $ => seq(
      'for',
      field('args', $.for_args),
      'in',
      field('range', $._inline_expression),
      field('body', body($)),
    ),

    for_args: $ => seq($._for_arg, repeat(seq(',', $._for_arg))),

    _for_arg: $ => choice($.variable, $.unpacked_map),

    until: $ => seq(
      'until',
      field('condition', $._inline_expression),
      field('body', body($)),
    ),

    while: $ => seq(
      'while',
      field('condition', $._inline_expression),
      field('body', body($)),
    ),

    loop: $ => seq('loop', field('body', body($))),

    function: $ => seq(
      $.args,
      optional(seq('->', $.type)),
      field('body', body($)),
    ),

    args: $ => seq(
      '|',
      optional(seq(
        $.arg,
        repeat(seq(',', $.arg)),
        optional(','),
      )),
      token.immediate('|'),
    ),

    arg: $ => choice(
      seq(
        choice(
          $.variable,
          alias($._tuple_args, $.tuple),
          alias($._list_args, $.list),
          alias($._map_args, $.map),
        ),
        optional($.default),
      ),
      $.ellipsis,
      seq($.identifier, $.ellipsis),
      seq($.ellipsis, $.identifier),
    ),

    ellipsis: $ => '...',

    default: $ => seq('=', $._expression),

    _tuple_args: $ => seq('(', $._contained_args, ')'),

    _list_args: $ => seq('[', $._contained_args, ']'),

    _map_args: $ => seq(
      '{',
      optional(seq(
        $._unpacked_field,
        repeat(seq(token.immediate(','), $._unpacked_field)),
        optional(','),
      )),
      '}',
    ),

    _contained_args: $ => seq(
      $.arg,
      repeat(seq(token.immediate(','), $.arg)),
      optional(','),
    ),

    import: $ => prec.right(seq(
      optional(seq('from', $.import_module)),
      'import',
      choice(
        '*',
        seq($.import_item, repeat(seq(',', $.import_item))),
      ),
    )),

    import_module: $ => choice(
      seq($.identifier, repeat(seq('.', $.identifier))),
      $.string,
    ),

    import_item: $ => seq(
      choice($.identifier, $.string),
      optional(seq('as', $.identifier)),
    ),

    try: $ => seq(
      'try',
      body($),
      repeat1($.catch),
      optional($.finally),
    ),

    catch: $ => seq('catch', $._catch_arg, body($)),

    _catch_arg: $ => choice($.identifier, $.unpacked_map),

    finally: $ => seq('finally', body($)),

    escape: $ => seq('\\', choice(
      /[^\n\r\x0B\x0C]/,
      /\r?\n/,
      /x[0-9a-fA-F]{2}/,
      /u\{[0-9a-fA-F]{1,6}\}/,
    )),

    _map_block_arg: $ => $.map_block,

    _trailing_comma_value: $ => seq($._inline_expression, ',', $._newline),

  },
});

// One item of a line: an expression, an assignment, a control-flow word or
// a comma-separated run.
function item($) {
  return choice($._inline_expression, $._control_flow, $.comma_separated);
}

// An operand that may stand alone on the following, deeper lines.
function split($, rule) {
  return choice(rule, seq($._indent, rule, $._dedent));
}

// What follows a head: the rest of the line, an indented block, or nothing.
function body($) {
  return choice($._line_or_block, $._newline);
}

function keywordExpression($, keyword) {
  return prec.right(seq(
    keyword,
    optional(choice(
      $._expressions,
      $.map_block,
      seq($._indent, $._expressions, $._dedent),
    )),
  ));
}

function pattern($) {
  return choice($._match_term, $.match_terms);
}
