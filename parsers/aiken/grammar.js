// Aiken: imports, types, validators, tests, functions and constants. Bodies
// are sequences of expressions with no separator, and every expression
// position holds a visible `expression` node. Comments are tokens of the
// grammar, allowed only at the top level, in enumeration bodies and where an
// expression may begin.

const PREC = {
  assignment: 1,
  unary: 1,
  trace_if_false: 2,
  pipeline: 3,
  trace: 4,
  binary: 5,
  comment: 6,
  call: 8,
};

const commaList = (rule) => seq(rule, repeat(seq(',', rule)), optional(','));

const body = $ => seq('{', repeat($.expression), '}');

const arrowResult = $ => optional(seq('->', choice($.expression, $.function_type, $.type_definition)));

const leftSide = $ => choice(
  $.identifier,
  $.discard,
  $.list,
  $.match_pattern,
  $.pair,
  $.tuple,
  seq(
    choice($.identifier, $.discard),
    ',',
    optional(commaList(choice($.identifier, $.discard))),
  ),
);

module.exports = grammar({
  name: 'aiken',

  extras: $ => [
    /[\t\n\v\f\r ]/,
  ],

  conflicts: $ => [
    [$.pair, $.binary_operator],
    [$.function, $.function_type],
    [$.type_definition, $.match_pattern],],

  rules: {
    source_file: $ => repeat(choice(
      $._definition,
      $.module_comment,
      $.definition_comment,
      $.comment,
    )),

    _definition: $ => choice(
      $.import,
      $.type_alias,
      $.type_enum,
      $.type_struct,
      $.validator,
      $.test,
      $.function,
      $.constant,
    ),

    import: $ => seq(
      'use',
      field('module', $.module),
      optional(seq('.', field('unqualified', $.unqualified_imports))),
      optional(seq('as', field('alias', $.identifier))),
    ),

    module: $ => seq($._name, repeat(seq('/', $._name))),

    unqualified_imports: $ => seq('{', optional(commaList($.unqualified_import)), '}'),

    unqualified_import: $ => choice(
      seq(field('name', $.identifier), optional(seq('as', field('alias', $.identifier)))),
      seq(field('name', $.type_identifier), optional(seq('as', field('alias', $.type_identifier)))),
    ),

    type_alias: $ => seq(
      optional('pub'),
      optional('opaque'),
      'type',
      $.type_definition,
      '=',
      $.type_definition,
    ),

    type_enum: $ => seq(
      optional('pub'),
      optional('opaque'),
      'type',
      $.type_definition,
      '{',
      repeat1(choice($.type_enum_variant, $.any_comment)),
      '}',
    ),

    type_enum_variant: $ => choice(
      seq($.type_identifier, optional(seq('(', commaList($.type_argument), ')'))),
      $.type_struct_inner,
    ),

    type_struct: $ => seq(
      optional('pub'),
      optional('opaque'),
      'type',
      $.type_struct_inner,
    ),

    type_struct_inner: $ => seq($.type_definition, '{', $.type_struct_fields, '}'),

    type_struct_fields: $ => repeat1($.type_struct_field),

    type_struct_field: $ => seq($.identifier, ':', $.type_argument, optional(',')),

    type_definition: $ => seq(
      $.type_identifier,
      optional(seq('<', commaList($.type_argument), '>')),
    ),

    type_argument: $ => field('type_argument', choice($.identifier, $.tuple, $.type_definition)),

    validator: $ => seq(
      'validator',
      optional($.identifier),
      optional($.function_arguments),
      '{',
      repeat(choice($.function, $.validator_hook)),
      optional($.validator_fallback),
      '}',
    ),

    validator_hook: $ => seq($.identifier, $.function_arguments, arrowResult($), body($)),

    validator_fallback: $ => seq('else', $.function_arguments, arrowResult($), body($)),

    test: $ => seq(
      optional('pub'),
      'test',
      $.identifier,
      $.function_arguments,
      optional(seq('->', $.type_definition)),
      body($),
    ),

    function: $ => seq(
      optional('pub'),
      'fn',
      optional($.identifier),
      $.function_arguments,
      optional(seq('->', choice($.function_type, $.type_definition))),
      body($),
    ),

    function_arguments: $ => seq('(', optional(commaList($.function_argument)), ')'),

    function_argument: $ => seq(
      choice(seq($.identifier, optional($.identifier)), $.type_definition),
      optional(seq(':', choice($.expression, $.function_type, $.type_definition))),
    ),

    function_type: $ => seq(
      'fn',
      $.function_arguments,
      '->',
      choice($.identifier, $.type_definition),
    ),

    // An "as " clause attaches to the construct directly before it.
    expression: $ => prec.right(seq(
      choice(
        $.todo,
        $.function,
        $.error_term,
        $.tuple,
        $.pair,
        $.if,
        $.when,
        $.logical_op_chain,
        $.unary_op,
        $.bin_op,
        $.unary_expect,
        $.assignment,
        $.match_pattern,
        $.list,
        $.call,
        $.field_access,
        $.pipeline,
        $.trace,
        $.trace_if_false,
        $.int,
        $.bool,
        $.string,
        $.bytes,
        $.bytearray_literal,
        $.any_comment,
        $.identifier,
        prec.right(PREC.comment, seq($.any_comment, $.expression)),
      ),
      optional(seq('as ', $.identifier)),
    )),

    error_term: $ => prec.right(seq('fail', optional($.string))),

    tuple: $ => seq(
      '(',
      choice($.expression, $.type_definition),
      repeat(seq(',', choice($.expression, $.type_definition))),
      optional(','),
      ')',
    ),

    pair: $ => seq(
      'Pair',
      choice('(', '<'),
      $.expression,
      ',',
      $.expression,
      choice(')', '>'),
    ),

    if: $ => prec.right(seq(
      'if',
      choice($.expression, $.soft_cast),
      body($),
      optional(seq('else', choice($.if, body($)))),
    )),

    soft_cast: $ => prec.right(seq(
      'if',
      $.identifier,
      'is',
      $.type_definition,
      body($),
      optional(seq('else', choice($.if, body($)))),
    )),

    when: $ => seq('when', $.expression, 'is', '{', repeat1($.when_case), '}'),

    when_case: $ => seq(
      choice($.expression, $.discard),
      '->',
      choice($.expression, body($)),
    ),

    logical_op_chain: $ => choice($.and_chain, $.or_chain),

    and_chain: $ => seq('and', '{', commaList($.expression), '}'),

    or_chain: $ => seq('or', '{', commaList($.expression), '}'),

    todo: $ => 'todo',

    unary_op: $ => prec.right(PREC.unary, seq($.unary_operator, $.expression)),

    unary_operator: $ => choice('!', '-'),

    bin_op: $ => prec.left(PREC.binary, seq($.expression, $.binary_operator, $.expression)),

    binary_operator: $ => choice(
      '/', '<', '>', '-', '+', '*', '%', '==', '!=', '<=', '>=', '&&', '||',
    ),

    unary_expect: $ => prec.right(PREC.unary, seq('expect', $.expression)),

    assignment: $ => choice($.backpass_assignment, $.let_assignment, $.expect_assignment),

    backpass_assignment: $ => prec.right(PREC.assignment, seq(
      choice('let', 'expect'),
      leftSide($),
      '<-',
      $.expression,
    )),

    let_assignment: $ => prec.right(PREC.assignment, seq(
      'let',
      leftSide($),
      optional(seq(':', $.type_definition)),
      '=',
      $.expression,
    )),

    expect_assignment: $ => prec.right(PREC.assignment, seq(
      'expect',
      leftSide($),
      optional(seq(':', $.type_definition)),
      '=',
      $.expression,
    )),

    field_capture_element: $ => seq($.identifier, optional(seq(':', $.expression))),

    match_pattern: $ => prec.right(seq(
      $.type_identifier,
      optional(choice(
        seq('{', '}'),
        seq('(', commaList(choice($.match_pattern_argument, '..')), ')'),
        seq('{', commaList(choice($.field_capture_element, '..')), '}'),
      )),
    )),

    match_pattern_argument: $ => choice($.expression, $.discard),

    list: $ => choice(
      '[]',
      seq(
        '[',
        choice($.expression, $.discard),
        repeat(seq(',', choice($.expression, $.discard))),
        optional(','),
        optional(seq('..', optional(choice($.expression, $.discard)))),
        ']',
      ),
    ),

    call: $ => prec(PREC.call, seq(choice($.identifier, $.field_access), $.call_arguments)),

    call_arguments: $ => seq('(', optional(commaList($.call_argument)), ')'),

    call_argument: $ => choice(
      $.expression,
      seq($.identifier, ':', $.expression),
      body($),
    ),

    field_access: $ => seq($.identifier, repeat1(seq('.', $.field_identifier))),

    pipeline: $ => prec.left(PREC.pipeline, seq($.expression, '|>', $.expression)),

    constant: $ => seq(
      optional('pub'),
      'const',
      $.identifier,
      optional(seq(':', choice($.type_definition, $.tuple, $.pair, $.list))),
      '=',
      $.constant_value,
    ),

    constant_value: $ => choice(
      $.int,
      $.string,
      $.bytes,
      $.bytearray_literal,
      $.bool,
      $.list,
      $.pair,
      $.tuple,
    ),

    trace: $ => prec.right(PREC.trace, seq('trace', $.expression)),

    trace_if_false: $ => prec.left(PREC.trace_if_false, seq($.expression, '?')),

    int: $ => choice($.base10, $.base10_underscore, $.base16),

    base10: $ => /[0-9]+/,

    base10_underscore: $ => /[0-9]+(_[0-9]+)+/,

    base16: $ => /0x[0-9a-fA-F]+/,

    bool: $ => choice('True', 'False'),

    string: $ => seq('@', $.string_inner),

    bytes: $ => seq(optional('#'), $.string_inner),

    bytearray_literal: $ => seq('#', $.list),

    string_inner: $ => seq(
      '"',
      repeat(choice(
        token.immediate(/[\t\n\v\f\r ]*[^\t\n\v\f\r "\\\x00]|[\t\n\v\f\r ]+/),
        $.escape,
      )),
      '"',
    ),

    any_comment: $ => choice($.module_comment, $.definition_comment, $.comment),

    field_identifier: $ => $._field_name,

    identifier: $ => $._name,

    discard: $ => $._discard_name,

    type_identifier: $ => $._upname,

    escape: $ => token.immediate(/\\[^\n\x00]/),

    module_comment: $ => /\/\/\/\/[^\n\x00]*/,

    definition_comment: $ => /\/\/\/([^/\n\x00][^\n\x00]*)?/,

    comment: $ => /\/\/([^/\n\x00][^\n\x00]*)?/,

    _field_name: $ => /[a-z0-9_]+/,

    _discard_name: $ => /_[a-z0-9_]*/,

    _name: $ => /[a-z_][a-z0-9_]*/,

    _upname: $ => /[A-Z][a-zA-Z0-9_]*/,
  },
});
