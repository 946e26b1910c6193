// FIRRTL: circuits, modules, ports, declarations, connections and
// conditional blocks, with block structure given by indentation.

const { commaSep1 } = require('../helpers.js');

const width = ($) => optional(seq('<', $.number, '>'));

module.exports = grammar({
  name: 'firrtl',

  externals: $ => [$._newline, $._indent, $._dedent],

  extras: $ => [$.comment, /[\t\n\x0B\f\r ]/],

  word: $ => $.identifier,

  supertypes: $ => [$.statement, $.expression],

  rules: {
    source_file: $ => repeat($.circuit),

    identifier: _ => /[A-Za-z_][A-Za-z0-9_$]*/,

    circuit: $ => seq(
      'circuit', $.identifier, ':', optional($.info),
      optional(seq($._indent, repeat($.module), $._dedent)),
    ),

    module: $ => choice(
      seq(
        'module', $.identifier, ':', optional($.info),
        optional(seq($._indent, repeat($.port), repeat($.statement), $._dedent)),
      ),
      seq(
        'extmodule', $.identifier, ':', optional($.info),
        optional(seq(
          $._indent, repeat($.port), optional($.defname), repeat($.parameter), $._dedent,
        )),
      ),
    ),

    port: $ => seq(
      $.dir, $.identifier, ':', optional($.qualifier), $.type, optional($.info), $._newline,
    ),

    dir: _ => choice('input', 'output'),

    qualifier: _ => choice('const'),

    type: $ => choice(
      seq('UInt', width($)),
      seq('SInt', width($)),
      seq('Analog', width($)),
      seq('Fixed', width($), optional(seq('<', '<', $.number, '>', '>'))),
      'Clock',
      'AsyncReset',
      'Reset',
      seq('{', optional(commaSep1($.field)), '}'),
      seq($.type, '[', $.number, ']'),
    ),

    field: $ => seq(optional('flip'), $.field_id, ':', $.type),

    defname: $ => seq('defname', '=', $.identifier, $._newline),

    parameter: $ => seq(
      'parameter', $.identifier, '=',
      choice($.double, $.number, $.string, $.raw_string),
      $._newline,
    ),

    _reset: $ => seq('reset', '=>', '(', $.expression, ',', $.expression, ')'),

    reset: $ => choice(seq('(', $._reset, ')'), $._reset),

    reset_block: $ => choice(
      seq('(', $.reset, ')'),
      seq($._indent, $.reset, optional($.info), $._newline, $._dedent),
    ),

    statement: $ => choice(
      $.wire,
      $.cmem,
      $.smem,
      $.register,
      $.memory,
      $.rdwr,
      $.inst,
      $.node,
      $.connection,
      $.partial_connection,
      $.is_invalid,
      $.when,
      $.stop,
      $.printf,
      $.verif,
      $.skip,
      $.attach,
    ),

    wire: $ => seq('wire', $.identifier, ':', $.type, optional($.info)),

    cmem: $ => seq('cmem', $.identifier, ':', $.type, optional($.info)),

    smem: $ => seq('smem', $.identifier, ':', $.type, optional($.info)),

    register: $ => seq(
      'reg', $.identifier, ':', $.type, ',', $.expression,
      optional(seq('with', ':', $.reset_block)),
      optional($.info),
    ),

    memory: $ => seq(
      'mem', $.identifier, ':', optional($.info),
      $._indent, repeat($.memory_field), $._dedent,
    ),

    rdwr: $ => seq(
      $.mdir, 'mport', $.identifier, '=', $.identifier, '[', $.expression, ']', ',', $.expression,
      optional($.info),
    ),

    inst: $ => seq('inst', $.identifier, 'of', $.identifier, optional($.info)),

    node: $ => seq('node', $.identifier, '=', $.expression, optional($.info)),

    connection: $ => seq($.expression, '<=', $.expression, optional($.info)),

    partial_connection: $ => seq($.expression, '<-', $.expression, optional($.info)),

    is_invalid: $ => seq($.expression, 'is', 'invalid', optional($.info)),

    memory_field: $ => seq(
      choice(
        seq('data-type', '=>', $.type),
        seq('depth', '=>', $.number),
        seq('read-latency', '=>', $.number),
        seq('write-latency', '=>', $.number),
        seq('read-under-write', '=>', $.ruw),
        seq(choice('reader', 'writer', 'readwriter'), '=>', commaSep1($.identifier)),
      ),
      $._newline,
    ),

    suite: $ => choice(
      seq($._indent, repeat1($.statement), $._dedent),
      $.statement,
    ),

    when: $ => prec.right(seq(
      'when', $.expression, ':', optional($.info), optional($.suite), optional($.else),
    )),

    else: $ => seq('else', choice($.when, seq(':', optional($.info), $.suite))),

    stop: $ => seq(
      'stop', '(', $.expression, ',', $.expression, ',', $.number, ')', optional($.info),
    ),

    printf: $ => seq(
      'printf', '(', $.expression, ',', $.expression, ',', $.string,
      repeat(seq(',', $.expression)), ')', optional($.info),
    ),

    verif: $ => seq(
      choice('assert', 'assume', 'cover'),
      '(', $.expression, ',', $.expression, ',', $.expression, ',', $.string, ')',
    ),

    skip: $ => seq('skip', optional($.info)),

    attach: $ => seq('attach', '(', $.expression, repeat(seq(',', $.expression)), ')', optional($.info)),

    info: _ => /@\[[^\n]*\]/,

    mdir: _ => choice('infer', 'read', 'write', 'rdwr'),

    ruw: _ => choice('old', 'new', 'undefined'),

    litType: $ => choice(seq('UInt', width($)), seq('SInt', width($))),

    expression: $ => choice(
      $.identifier,
      alias('mux', $.identifier),
      alias($.primop, $.identifier),
      $.literal,
      $.sub_field,
      $.sub_index,
      $.sub_access,
      $.mux,
      $.conditionally_valid,
      $.primitive_operation,
    ),

    literal: $ => seq($.litType, '(', choice($.number, $.number_str), ')'),

    sub_field: $ => seq($.expression, '.', $.field_id),

    sub_index: $ => seq($.expression, '[', $.number, ']'),

    sub_access: $ => seq($.expression, '[', $.expression, ']'),

    mux: $ => seq('mux', '(', $.expression, ',', $.expression, ',', $.expression, ')'),

    conditionally_valid: $ => seq('validif', '(', $.expression, ',', $.expression, ')'),

    primitive_operation: $ => seq(
      $.primop, '(', commaSep1(choice($.expression, $.number)), ')',
    ),

    field_id: $ => choice($.identifier, $.relaxed_identifier, $.uint),

    primop: _ => choice(
      'add', 'sub', 'mul', 'div', 'rem', 'lt', 'leq', 'gt', 'geq', 'eq', 'neq', 'pad',
      'asUInt', 'asAsyncReset', 'asSInt', 'asClock', 'shl', 'shr', 'dshl', 'dshlw', 'dshr',
      'dshrw', 'cvt', 'neg', 'not', 'and', 'or', 'xor', 'andr', 'orr', 'xorr', 'cat', 'bits',
      'head', 'tail', 'asFixedPoint', 'bpshl', 'bpshr', 'bpset',
    ),

    uint: _ => choice('0', /[1-9][0-9]*/),

    signed_number: _ => seq(choice('+', '-'), /[1-9][0-9]*/),

    number: $ => choice(alias($.uint, $.number), alias($.signed_number, $.number)),

    number_str: _ => /"(b[+-]?[01]+|o[+-]?[0-7]+|h[+-]?[0-9A-Fa-f]+)"/,

    double: _ => /[+-]*[0-9]+\.[0-9]+(E[+-]?[0-9]+)?/,

    string: $ => seq('"', repeat(choice($.string_content, $._escape_sequence)), '"'),

    raw_string: $ => seq(
      '\'',
      repeat(choice(alias($.raw_string_content, $.string_content), $._escape_sequence)),
      '\'',
    ),

    string_content: _ => token(prec(-1, /[^"\\]+/)),

    raw_string_content: _ => token(prec(-1, /[^'\\]+/)),

    _escape_sequence: $ => choice($.escape_sequence, /\\([0-7]|[^"'?\\abfntrvux0-7])/),

    escape_sequence: _ => /\\(["'?\\abfntrv]|[0-7][0-7][0-7]?|x[0-9A-Fa-f][0-9A-Fa-f]|u[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]|u\{[0-9A-Fa-f]+\})/,

    relaxed_identifier: _ => /[0-9$][A-Za-z0-9_$]*/,

    comment: _ => /;[^\n]*/,
  },
});
