// WebAssembly text format: one module, or the bare fields of one module, with
// function bodies in the flat form, the folded form or a mixture of both.
//
// Rules stand in alphabetical order after the start rule (the operator rules
// follow `instr_plain`); rules that are single tokens stand where their
// names sort too, which fixes the numbering of the symbol table. The script
// grammar (parsers/wast) extends this one and depends on that order.

const ID_CHARS = /[0-9A-Za-z!#$%&'*+\-.\/:<=>?@\\^_\x60|~]/.source;

// Prefix every ending with `prefix`.
const withPrefix = (prefix, endings) => endings.map((e) => prefix + e);

const I32_NUMERIC = [
  'add', 'sub', 'mul', 'div_s', 'div_u', 'rem_s', 'rem_u', 'and', 'or', 'xor',
  'shl', 'shr_s', 'shr_u', 'rotl', 'rotr', 'clz', 'ctz', 'popcnt', 'eqz', 'eq',
  'ne', 'lt_s', 'lt_u', 'gt_s', 'gt_u', 'le_s', 'le_u', 'ge_s', 'ge_u',
  'extend8_s', 'extend16_s', 'trunc_f32_s', 'trunc_f32_u', 'trunc_f64_s',
  'trunc_f64_u', 'trunc_sat_f32_s', 'trunc_sat_f32_u', 'trunc_sat_f64_s',
  'trunc_sat_f64_u', 'wrap_i64', 'reinterpret_f32',
];
const I64_NUMERIC = [
  ...I32_NUMERIC.slice(0, 39),
  'extend32_s', 'extend_i32_s', 'extend_i32_u', 'reinterpret_f64',
];
const RMW_OPS = ['add', 'sub', 'and', 'or', 'xor', 'xchg', 'cmpxchg'];
const RMW_NARROW = RMW_OPS.map((op) => op + '_u');
const F32_NUMERIC = [
  'abs', 'neg', 'ceil', 'floor', 'trunc', 'nearest', 'sqrt', 'add', 'sub',
  'mul', 'div', 'min', 'max', 'copysign', 'eq', 'ne', 'lt', 'gt', 'le', 'ge',
  'eqz', 'convert_i32_s', 'convert_i32_u', 'convert_i64_s', 'convert_i64_u',
  'demote_f64', 'reinterpret_i32',
];
const F64_NUMERIC = [...F32_NUMERIC.slice(0, 25), 'promote_f32', 'reinterpret_i64'];
const INT_VECTOR = [
  'add', 'sub', 'mul', 'add_sat_s', 'add_sat_u', 'sub_sat_s', 'sub_sat_u',
  'avgr_s', 'avgr_u', 'min_s', 'min_u', 'max_s', 'max_u', 'eq', 'ne', 'lt_s',
  'lt_u', 'gt_s', 'gt_u', 'le_s', 'le_u', 'ge_s', 'ge_u', 'shl', 'shr_s',
  'shr_u',
];
const FLOAT_VECTOR = [
  'add', 'sub', 'mul', 'div', 'min', 'max', 'pmin', 'pmax', 'sqrt', 'eq', 'ne',
  'lt', 'gt', 'le', 'ge',
];

// Instructions without immediates.
const OP_NULLARY = [
  'unreachable', 'nop', 'drop', 'return', 'call_ref', 'return_call_ref',
  'atomic.fence', 'ref.is_null', 'ref.as_non_null', 'memory.copy',
  'memory.fill', 'memory.atomic.notify', 'memory.atomic.wait32',
  'memory.atomic.wait64',
  ...withPrefix('i32.', I32_NUMERIC),
  ...withPrefix('i64.', I64_NUMERIC),
  ...withPrefix('i32.atomic.', [
    'load', 'load8_u', 'load16_u', 'store', 'store8', 'store16',
    ...withPrefix('rmw.', RMW_OPS),
    ...withPrefix('rmw8.', RMW_NARROW),
    ...withPrefix('rmw16.', RMW_NARROW),
  ]),
  ...withPrefix('i64.atomic.', [
    'load', 'load8_u', 'load16_u', 'load32_u', 'store', 'store8', 'store16',
    'store32',
    ...withPrefix('rmw.', RMW_OPS),
    ...withPrefix('rmw8.', RMW_NARROW),
    ...withPrefix('rmw16.', RMW_NARROW),
    ...withPrefix('rmw32.', RMW_NARROW),
  ]),
  ...withPrefix('f32.', F32_NUMERIC),
  ...withPrefix('f64.', F64_NUMERIC),
  ...withPrefix('v128.', ['not', 'and', 'andnot', 'or', 'xor', 'bitselect']),
  ...withPrefix('i8x16.', [...INT_VECTOR, 'narrow_i16x8_s', 'narrow_i16x8_u', 'swizzle']),
  ...withPrefix('i16x8.', [
    ...INT_VECTOR, 'narrow_i32x4_s', 'narrow_i32x4_u', 'widen_low_i8x16_s',
    'widen_low_i8x16_u', 'widen_high_i8x16_s', 'widen_high_i8x16_u',
  ]),
  ...withPrefix('i32x4.', [
    ...INT_VECTOR, 'trunc_sat_f32x4_s', 'trunc_sat_f32x4_u',
    'widen_low_i16x8_s', 'widen_low_i16x8_u', 'widen_high_i16x8_s',
    'widen_high_i16x8_u',
  ]),
  ...withPrefix('i64x2.', ['add', 'sub', 'mul', 'shl', 'shr_s', 'shr_u']),
  ...withPrefix('f64x2.', FLOAT_VECTOR),
  ...withPrefix('f32x4.', [...FLOAT_VECTOR, 'convert_i32x4_s', 'convert_i32x4_u']),
];

// Instructions with one required index.
const OP_INDEX = [
  'br', 'br_if', 'br_on_null', 'call', 'local.get', 'local.set', 'local.tee',
  'global.get', 'global.set', 'memory.init', 'data.drop', 'elem.drop',
  'ref.func',
];

// Instructions with an optional index.
const OP_INDEX_OPT = [
  'memory.size', 'memory.grow', 'table.get', 'table.set', 'table.size',
  'table.grow', 'table.fill',
];

// Scalar loads and stores.
const OP_INDEX_OPT_OFFSET_OPT_ALIGN_OPT = [
  'i32.load', 'i64.load', 'f32.load', 'f64.load', 'i32.load8_s', 'i32.load8_u',
  'i32.load16_s', 'i32.load16_u', 'i64.load8_s', 'i64.load8_u', 'i64.load16_s',
  'i64.load16_u', 'i64.load32_s', 'i64.load32_u', 'i32.store', 'i64.store',
  'f32.store', 'f64.store', 'i32.store8', 'i32.store16', 'i64.store8',
  'i64.store16', 'i64.store32',
];

// Vector loads and stores, and vector operators written without immediates
// that share their syntax.
const VECTOR_UNARY = ['abs', 'neg', 'splat', 'any_true', 'all_true', 'bitmask'];
const FLOAT_VECTOR_UNARY = ['abs', 'neg', 'splat', 'ceil', 'floor', 'trunc', 'nearest'];
const OP_SIMD_OFFSET_OPT_ALIGN_OPT = [
  ...withPrefix('v128.', [
    'load', 'store', 'load8x8_s', 'load8x8_u', 'load16x4_s', 'load16x4_u',
    'load32x2_s', 'load32x2_u', 'load8_splat', 'load16_splat', 'load32_splat',
    'load64_splat',
  ]),
  'v8x16.load_splat', 'v16x8.load_splat', 'v32x4.load_splat',
  'v64x2.load_splat',
  'i16x8.load8x8_s', 'i16x8.load8x8_u', 'i32x4.load16x4_s', 'i32x4.load16x4_u',
  'i64x2.load32x2_s', 'i64x2.load32x2_u',
  ...withPrefix('i8x16.', VECTOR_UNARY),
  ...withPrefix('i16x8.', VECTOR_UNARY),
  ...withPrefix('i32x4.', VECTOR_UNARY),
  ...withPrefix('i64x2.', ['neg', 'splat']),
  ...withPrefix('f32x4.', FLOAT_VECTOR_UNARY),
  ...withPrefix('f64x2.', FLOAT_VECTOR_UNARY),
];

const PREC = {
  // A flat call_indirect takes the following instruction as its operand.
  call_indirect_operand: 1,
};

// `n` occurrences of `rule` in sequence.
const times = (rule, n) => Array(n).fill(rule);

// A block signature: type use, unnamed parameter groups, result groups.
const blockSignature = ($) => [
  optional($.type_use),
  repeat($.func_type_params_many),
  repeat($.func_type_results),
];

module.exports = grammar({
  name: 'wat',

  extras: $ => [
    /[\t\n\x0B\x0C\r \u00A0\u200B\u2060\uFEFF]/,
    $.comment_line,
    $.comment_block,
    $.annotation,
  ],

  conflicts: $ => [
    // After `let` or `select` and any of their groups, "(" may open a
    // further group or begin the folded expression that follows.
    [$.op_let],
    [$.op_select],
  ],

  rules: {
    ROOT: $ => choice($.module, repeat($.module_field)),

    align_value: $ => seq('align', token.immediate('='), $.align_offset_value),

    align_offset_value: _ => token.immediate(/[0-9](_?[0-9])*|0x[0-9A-Fa-f](_?[0-9A-Fa-f])*/),

    annotation: $ => seq('(@', $.identifier_pattern, repeat($.annotation_part), ')'),

    annotation_parens: $ => seq('(', repeat($.annotation_part), ')'),

    annotation_part: $ => choice(
      $.annotation_parens,
      $.comment_block_annot,
      $.comment_line_annot,
      $.identifier,
      $.reserved,
      $.string,
    ),

    block_block: $ => seq(
      'block',
      optional($.identifier),
      ...blockSignature($),
      optional($.instr_list),
      'end',
      optional($.identifier),
    ),

    block_if: $ => seq(
      'if',
      optional($.identifier),
      ...blockSignature($),
      optional($.instr_list),
      optional(seq('else', optional($.identifier), optional($.instr_list))),
      'end',
      optional($.identifier),
    ),

    block_loop: $ => seq(
      'loop',
      optional($.identifier),
      ...blockSignature($),
      optional($.instr_list),
      'end',
      optional($.identifier),
    ),

    comment_block: $ => seq('(;', repeat($.comment_block_inner), ';)'),

    comment_block_annot: $ => seq(
      '(;',
      repeat(choice($.comment_block_inner, $.comment_block_annot)),
      ';)',
    ),

    comment_block_inner: _ => /[^(;]+|[(;]/,

    comment_line: _ => /;;[^\n]*/,

    comment_line_annot: _ => /;;[^\n]*/,

    dec_float: _ => /[0-9](_?[0-9])*(\.([0-9](_?[0-9])*)?)?([Ee][+-]?[0-9](_?[0-9])*)?/,

    dec_nat: _ => /[0-9](_?[0-9])*/,

    elem_expr: $ => choice($.elem_expr_item, $.elem_expr_expr),

    elem_expr_expr: $ => $.expr,

    elem_expr_item: $ => seq('(', 'item', repeat($.instr), ')'),

    elem_kind: _ => 'func',

    elem_list: $ => choice(
      seq($.elem_kind, repeat($.index)),
      seq($.ref_type, repeat($.elem_expr)),
    ),

    escape_sequence: _ => token.immediate(/(\\([^0-9A-Fa-fu]|[0-9A-Fa-f]{2}|u\{[0-9A-Fa-f]+\}))+/),

    export: $ => seq('(', 'export', $.name, ')'),

    export_desc: $ => choice(
      $.export_desc_func,
      $.export_desc_table,
      $.export_desc_memory,
      $.export_desc_global,
    ),

    export_desc_func: $ => seq('(', 'func', $.index, ')'),

    export_desc_global: $ => seq('(', 'global', $.index, ')'),

    export_desc_memory: $ => seq('(', 'memory', $.index, ')'),

    export_desc_table: $ => seq('(', 'table', $.index, ')'),

    expr: $ => seq('(', $.expr1, ')'),

    expr1: $ => choice(
      $.expr1_plain,
      $.expr1_call,
      $.expr1_block,
      $.expr1_loop,
      $.expr1_if,
    ),

    expr1_block: $ => seq(
      'block',
      optional($.identifier),
      ...blockSignature($),
      optional($.instr_list),
    ),

    expr1_call: $ => seq(
      'call_indirect',
      optional($.index),
      ...blockSignature($),
      repeat($.expr),
    ),

    expr1_if: $ => seq('if', optional($.identifier), $.if_block),

    expr1_loop: $ => seq(
      'loop',
      optional($.identifier),
      ...blockSignature($),
      optional($.instr_list),
    ),

    expr1_plain: $ => seq($.instr_plain, repeat($.expr)),

    float: $ => seq(
      optional($.sign),
      choice($.dec_float, $.hex_float, 'inf', $.nan),
    ),

    func_locals: $ => choice($.func_locals_one, $.func_locals_many),

    func_locals_many: $ => seq('(', 'local', repeat($.value_type), ')'),

    func_locals_one: $ => seq('(', 'local', $.identifier, $.value_type, ')'),

    func_type: $ => choice($.func_type_params, $.func_type_results),

    func_type_params: $ => choice($.func_type_params_one, $.func_type_params_many),

    func_type_params_many: $ => seq('(', 'param', repeat($.value_type), ')'),

    func_type_params_one: $ => seq('(', 'param', $.identifier, $.value_type, ')'),

    func_type_results: $ => seq('(', 'result', repeat($.value_type), ')'),

    global_type: $ => choice($.global_type_imm, $.global_type_mut),

    global_type_imm: $ => $.value_type,

    global_type_mut: $ => seq('(', 'mut', $.value_type, ')'),

    hex_float: _ => /0x[0-9A-Fa-f](_?[0-9A-Fa-f])*(\.([0-9A-Fa-f](_?[0-9A-Fa-f])*)?)?([Pp][+-]?[0-9](_?[0-9])*)?/,

    hex_nat: _ => /0x[0-9A-Fa-f](_?[0-9A-Fa-f])*/,

    identifier: _ => new RegExp('\\$' + ID_CHARS + '+'),

    identifier_pattern: _ => token.immediate(new RegExp(ID_CHARS + '+')),

    if_block: $ => seq(
      ...blockSignature($),
      repeat($.expr),
      '(', 'then', optional($.instr_list), ')',
      optional(seq('(', 'else', optional($.instr_list), ')')),
    ),

    import: $ => seq('(', 'import', $.name, $.name, ')'),

    import_desc: $ => choice(
      $.import_desc_type_use,
      $.import_desc_func_type,
      $.import_desc_table_type,
      $.import_desc_memory_type,
      $.import_desc_global_type,
    ),

    import_desc_func_type: $ => seq('(', 'func', optional($.identifier), repeat($.func_type), ')'),

    import_desc_global_type: $ => seq('(', 'global', optional($.identifier), $.global_type, ')'),

    import_desc_memory_type: $ => seq('(', 'memory', optional($.identifier), $.memory_type, ')'),

    import_desc_table_type: $ => seq('(', 'table', optional($.identifier), $.table_type, ')'),

    import_desc_type_use: $ => seq('(', 'func', optional($.identifier), $.type_use, ')'),

    index: $ => choice($.nat, $.identifier),

    instr: $ => choice($.instr_plain, $.instr_call, $.instr_block, $.expr),

    instr_block: $ => choice($.block_block, $.block_loop, $.block_if),

    instr_call: $ => prec(PREC.call_indirect_operand, seq(
      'call_indirect',
      ...blockSignature($),
      $.instr,
    )),

    instr_list: $ => repeat1(choice($.instr, $.instr_list_call)),

    instr_list_call: $ => seq('call_indirect', ...blockSignature($)),

    instr_plain: $ => choice(
      $.op_nullary,
      seq($.op_index, $.index),
      seq($.op_index_opt, optional($.index)),
      seq(
        $.op_index_opt_offset_opt_align_opt,
        optional($.index),
        optional($.offset_value),
        optional($.align_value),
      ),
      seq(
        $.op_simd_offset_opt_align_opt,
        optional($.offset_value),
        optional($.align_value),
      ),
      seq('br_table', $.index, repeat($.index)),
      seq('ref.extern', $.nat),
      seq('ref.null', choice($.ref_kind, $.index)),
      $.op_const,
      $.op_func_bind,
      $.op_let,
      $.op_select,
      $.op_simd_const,
      $.op_simd_lane,
      $.op_table_copy,
      $.op_table_init,
    ),

    op_nullary: _ => token(choice(...OP_NULLARY)),

    op_index: _ => token(choice(...OP_INDEX)),

    op_index_opt: _ => token(choice(...OP_INDEX_OPT)),

    op_index_opt_offset_opt_align_opt: _ => token(choice(...OP_INDEX_OPT_OFFSET_OPT_ALIGN_OPT)),

    op_simd_offset_opt_align_opt: _ => token(choice(...OP_SIMD_OFFSET_OPT_ALIGN_OPT)),

    pat00: _ => /f32\.const|f64\.const/,

    pat01: _ => /i32\.const|i64\.const/,

    op_const: $ => choice(seq($.pat00, $.float), seq($.pat01, $.int)),

    // A "(" after `func.bind` always opens its type part.
    op_func_bind: $ => prec.right(seq(
      'func.bind',
      optional(seq('(', 'type', $.index, ')')),
    )),

    op_let: $ => seq(
      'let',
      optional($.index),
      repeat($.func_type_params),
      repeat($.func_type_results),
      repeat($.func_locals),
    ),

    op_select: $ => seq('select', repeat($.func_type_results)),

    op_simd_const: $ => seq('v128.const', choice(
      seq('f32x4', ...times($.float, 4)),
      seq('f64x2', ...times($.float, 2)),
      seq('i8x16', ...times($.int, 16)),
      seq('i16x8', ...times($.int, 8)),
      seq('i32x4', ...times($.int, 4)),
      seq('i64x2', ...times($.int, 2)),
    )),

    op_simd_lane: $ => choice(
      seq('i8x16', token.immediate('.shuffle'), ...times($.float, 16)),
      seq(
        choice('i8x16', 'i16x8'),
        token.immediate('.'),
        choice(
          seq(token.immediate('extract_lane'), token.immediate('_'), token.immediate(/[su]/)),
          token.immediate('replace_lane'),
        ),
        $.int,
      ),
      seq(
        choice('f32x4', 'f64x2', 'i32x4', 'i64x2'),
        token.immediate('.'),
        choice(token.immediate('extract_lane'), token.immediate('replace_lane')),
        $.int,
      ),
    ),

    op_table_copy: $ => seq('table.copy', optional(seq($.index, $.index))),

    op_table_init: $ => seq('table.init', $.index, optional($.index)),

    int: $ => seq(optional($.sign), $.nat),

    limits: $ => seq($.nat, optional($.nat), optional($.share)),

    memory_fields_data: $ => seq('(', 'data', repeat($.string), ')'),

    memory_fields_type: $ => seq(optional($.import), $.memory_type),

    memory_type: $ => $.limits,

    memory_use: $ => seq('(', 'memory', $.index, ')'),

    module: $ => seq(
      '(',
      'module',
      optional(field('identifier', $.identifier)),
      repeat($.module_field),
      ')',
    ),

    module_field: $ => choice(
      $.module_field_type,
      $.module_field_import,
      $.module_field_func,
      $.module_field_table,
      $.module_field_memory,
      $.module_field_global,
      $.module_field_export,
      $.module_field_start,
      $.module_field_elem,
      $.module_field_data,
    ),

    module_field_data: $ => seq(
      '(',
      'data',
      optional($.index),
      optional(seq(optional($.memory_use), $.offset)),
      repeat($.string),
      ')',
    ),

    module_field_elem: $ => seq(
      '(',
      'elem',
      optional($.index),
      choice(
        seq(optional('declare'), $.elem_list),
        seq(
          optional($.table_use),
          $.offset,
          optional(choice($.elem_list, repeat1($.index))),
        ),
      ),
      ')',
    ),

    module_field_export: $ => seq('(', 'export', $.name, $.export_desc, ')'),

    module_field_func: $ => seq(
      '(',
      'func',
      optional(field('identifier', $.identifier)),
      repeat($.export),
      optional($.import),
      optional($.type_use),
      repeat($.func_type_params),
      repeat($.func_type_results),
      repeat($.func_locals),
      optional($.instr_list),
      ')',
    ),

    module_field_global: $ => seq(
      '(',
      'global',
      optional(field('identifier', $.identifier)),
      repeat($.export),
      optional($.import),
      $.global_type,
      repeat($.instr),
      ')',
    ),

    module_field_import: $ => seq('(', 'import', $.name, $.name, $.import_desc, ')'),

    module_field_memory: $ => seq(
      '(',
      'memory',
      optional(field('identifier', $.identifier)),
      repeat($.export),
      choice($.memory_fields_type, $.memory_fields_data),
      ')',
    ),

    module_field_start: $ => seq('(', 'start', $.index, ')'),

    module_field_table: $ => seq(
      '(',
      'table',
      optional(field('identifier', $.identifier)),
      repeat($.export),
      choice($.table_fields_type, $.table_fields_elem),
      ')',
    ),

    module_field_type: $ => seq(
      '(',
      'type',
      optional(field('identifier', $.identifier)),
      $.type_field,
      ')',
    ),

    name: $ => $.string,

    nan: _ => /nan(:0x[0-9A-Fa-f](_?[0-9A-Fa-f])*|:arithmetic|:canonical)?/,

    nat: $ => choice($.dec_nat, $.hex_nat),

    num_type_f32: _ => 'f32',

    num_type_f64: _ => 'f64',

    num_type_i32: _ => 'i32',

    num_type_i64: _ => 'i64',

    num_type_v128: _ => 'v128',

    offset: $ => choice($.offset_const_expr, $.offset_expr),

    offset_const_expr: $ => seq('(', 'offset', repeat($.instr), ')'),

    offset_expr: $ => $.expr,

    offset_value: $ => seq('offset', token.immediate('='), $.align_offset_value),

    ref_kind: _ => /extern|func/,

    ref_type: $ => choice($.ref_type_funcref, $.ref_type_externref, $.ref_type_ref),

    ref_type_externref: _ => 'externref',

    ref_type_funcref: _ => 'funcref',

    ref_type_ref: $ => seq(
      '(',
      'ref',
      optional('null'),
      choice($.ref_kind, $.index),
      ')',
    ),

    reserved: _ => new RegExp(ID_CHARS + '+|[\\[\\]{};]'),

    share: _ => /shared|unshared/,

    sign: _ => /[+-]/,

    // String characters bind tighter than escapes and the first tokens of
    // comments and annotations, so "(;", "(@" and ";;" are string content.
    string: $ => seq(
      '"',
      repeat(choice(
        $.escape_sequence,
        token.immediate(prec(1, /[^"\\\n]+|\\\r?\n/)),
      )),
      '"',
    ),

    table_fields_elem: $ => seq(
      $.ref_type,
      '(',
      'elem',
      choice(repeat($.index), seq($.elem_expr, repeat($.elem_expr))),
      ')',
    ),

    table_fields_type: $ => seq(optional($.import), $.table_type),

    table_type: $ => seq($.limits, $.ref_type),

    table_use: $ => seq('(', 'table', $.index, ')'),

    type_field: $ => seq('(', 'func', repeat($.func_type), ')'),

    type_use: $ => seq('(', 'type', $.index, ')'),

    value_type: $ => choice($.value_type_num_type, $.value_type_ref_type),

    value_type_num_type: $ => choice(
      $.num_type_i32,
      $.num_type_i64,
      $.num_type_f32,
      $.num_type_f64,
      $.num_type_v128,
    ),

    value_type_ref_type: $ => $.ref_type,
  },
});
