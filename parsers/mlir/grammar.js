// MLIR: operations in the generic form and in the custom assembly forms of
// the builtin, func, llvm, cf, scf, arith, math, memref, bufferization,
// vector, tensor, affine and linalg dialects, with regions and blocks, types,
// attributes, literals, affine maps and sets, and type and attribute aliases.
//
// There is no word token: every keyword and operation name is a literal of
// the main lexer. The rules stand in a fixed order, which fixes the numbering
// of the symbols: rules that are single tokens stand where their tokens are
// first needed.
//
// Forms that may end before an optional trailing part are right-associative,
// so that a token that can begin that part always begins it.

const ARITH_BINARY_INT = [
  "arith.addi", "arith.subi", "arith.divsi", "arith.divui", "arith.ceildivsi",
  "arith.ceildivui", "arith.floordivsi", "arith.remsi", "arith.remui",
  "arith.muli", "arith.mulsi_extended", "arith.mului_extended", "arith.andi",
  "arith.ori", "arith.xori", "arith.maxsi", "arith.maxui", "arith.minsi",
  "arith.minui", "arith.shli", "arith.shrsi", "arith.shrui",
];

const ARITH_BINARY_FLOAT = [
  "arith.addf", "arith.divf", "arith.maximumf", "arith.minimumf", "arith.mulf",
  "arith.remf", "arith.subf",
];

const ARITH_CAST = [
  "arith.extf", "arith.extsi", "arith.extui", "arith.fptosi", "arith.fptoui",
  "arith.index_cast", "arith.index_castui", "arith.sitofp", "arith.uitofp",
  "arith.bitcast", "arith.truncf", "arith.trunci",
];

const MATH_UNARY_FLOAT = [
  "math.absf", "math.atan", "math.cbrt", "math.ceil", "math.cos", "math.erf",
  "math.exp", "math.exp2", "math.expm1", "math.floor", "math.log",
  "math.log10", "math.log1p", "math.log2", "math.round", "math.roundeven",
  "math.rsqrt", "math.sin", "math.sqrt", "math.tan", "math.tanh", "math.trunc",
];

const MATH_UNARY_INT = [
  "math.absi", "math.ctlz", "math.cttz", "math.ctpop",
];

const MATH_BINARY_FLOAT = [
  "math.atan2", "math.copysign", "math.fpowi", "math.powf",
];

const VECTOR_UNARY = [
  "vector.bitcast", "vector.broadcast", "vector.extract_strided_slice",
  "vector.print", "vector.splat", "vector.shape_cast", "vector.type_cast",
];

const LINALG_STRUCTURED = [
  "linalg.batch_matmul", "linalg.batch_matmul_transpose_b",
  "linalg.batch_matvec", "linalg.batch_reduce_matmul", "linalg.broadcast",
  "linalg.conv_1d_ncw_fcw", "linalg.conv_1d_nwc_wcf", "linalg.conv_1d",
  "linalg.conv_2d_nchw_fchw", "linalg.conv_2d_ngchw_fgchw",
  "linalg.conv_2d_nhwc_fhwc", "linalg.conv_2d_nhwc_hwcf",
  "linalg.conv_2d_nhwc_hwcf_q", "linalg.conv_2d", "linalg.conv_3d_ndhwc_dhwcf",
  "linalg.conv_3d_ndhwc_dhwcf_q", "linalg.conv_3d", "linalg.copy",
  "linalg.depthwise_conv_1d_nwc_wc", "linalg.depthwise_conv_1d_nwc_wcm",
  "linalg.depthwise_conv_2d_nchw_chw", "linalg.depthwise_conv_2d_nhwc_hwc",
  "linalg.depthwise_conv_2d_nhwc_hwc_q", "linalg.depthwise_conv_2d_nhwc_hwcm",
  "linalg.depthwise_conv_2d_nhwc_hwcm_q",
  "linalg.depthwise_conv_3d_ndhwc_dhwc",
  "linalg.depthwise_conv_3d_ndhwc_dhwcm", "linalg.dot",
  "linalg.elemwise_binary", "linalg.elemwise_unary", "linalg.fill",
  "linalg.fill_rng_2d", "linalg.matmul", "linalg.matmul_transpose_b",
  "linalg.matmul_unsigned", "linalg.matvec", "linalg.mmt4d",
  "linalg.pooling_nchw_max", "linalg.pooling_nchw_sum",
  "linalg.pooling_ncw_max", "linalg.pooling_ncw_sum",
  "linalg.pooling_ndhwc_max", "linalg.pooling_ndhwc_min",
  "linalg.pooling_ndhwc_sum", "linalg.pooling_nhwc_max",
  "linalg.pooling_nhwc_max_unsigned", "linalg.pooling_nhwc_min",
  "linalg.pooling_nhwc_min_unsigned", "linalg.pooling_nhwc_sum",
  "linalg.pooling_nwc_max", "linalg.pooling_nwc_max_unsigned",
  "linalg.pooling_nwc_min", "linalg.pooling_nwc_min_unsigned",
  "linalg.pooling_nwc_sum", "linalg.quantized_batch_matmul",
  "linalg.quantized_matmul", "linalg.vecmat",
];

// `item` followed by any number of ("," `item`).
const commaSep1 = (item) => seq(item, repeat(seq(',', item)));

// The optional attribute that most forms take.
const attr = ($) => optional(field('attributes', $.attribute));

// A form that may end before an optional trailing part.
const tail = (rule) => prec.right(rule);

module.exports = grammar({
  name: 'mlir',

  extras: $ => [/[\t-\r ]/, $.comment],

  conflicts: $ => [
    // A size followed by "x" may go on or close its group.
    [$._static_dim_list],
    // An empty "{" "}" after the items of "linalg.generic" followed by "#".
    [$.dictionary_attribute, $.region],
  ],

  rules: {
    toplevel: $ => seq($._toplevel, repeat($._toplevel)),

    _toplevel: $ => choice($.operation, $.type_alias_def, $.attribute_alias_def),

    _digit: $ => /[0-9]/,
    _decimal_literal: $ => /[-+]?[0-9]+/,
    _hexadecimal_literal: $ => /0x[0-9a-fA-F]+/,

    integer_literal: $ => choice($._decimal_literal, $._hexadecimal_literal),

    float_literal: $ => /[-+]?[0-9]+\.[0-9]*([eE][-+]?[0-9]+)?/,
    string_literal: $ => /"[^"\\\n\x0b\x0c\r]*"/,
    bool_literal: $ => token(choice('true', 'false')),
    unit_literal: $ => 'unit',
    uninitialized_literal: $ => 'uninitialized',

    complex_literal: $ => seq(
      '(',
      choice($.integer_literal, $.float_literal),
      ',',
      choice($.integer_literal, $.float_literal),
      ')',
    ),

    tensor_literal: $ => seq(
      /dense|sparse/,
      '<',
      optional(choice(commaSep1($.nested_idx_list), $._primitive_idx_literal)),
      '>',
    ),

    array_literal: $ => seq('array', '<', $.type, ':', $._idx_list, '>'),

    _literal: $ => choice(
      $.integer_literal,
      $.float_literal,
      $.string_literal,
      $.bool_literal,
      $.tensor_literal,
      $.complex_literal,
      $.array_literal,
      $.unit_literal,
      $.uninitialized_literal,
    ),

    // A flat list of literals, or nested lists; the first item may be missing.
    nested_idx_list: $ => seq(
      '[',
      choice(
        $._idx_list,
        seq(optional($.nested_idx_list), repeat(seq(',', $.nested_idx_list))),
      ),
      ']',
    ),

    _idx_list: $ => commaSep1($._primitive_idx_literal),

    _primitive_idx_literal: $ => choice(
      $.integer_literal,
      $.float_literal,
      $.bool_literal,
      $.complex_literal,
    ),

    bare_id: $ => /[a-zA-Z_][a-zA-Z0-9_$.]*/,
    _alias_or_dialect_id: $ => /[a-zA-Z_][a-zA-Z0-9_$]*/,

    value_use: $ => seq('%', $._suffix_id),

    // A name after "%", "@" or "^"; a result number after ":" or "#" belongs
    // to it.
    _suffix_id: $ => /([0-9]+|[a-zA-Z_$.\-][a-zA-Z0-9_$.\-]*)([:#][0-9]+)?/,

    symbol_ref_id: $ => seq(
      '@',
      choice($._suffix_id, $.string_literal),
      optional(seq('::', $.symbol_ref_id)),
    ),

    _value_use_list: $ => commaSep1($.value_use),

    operation: $ => seq(
      optional(field('lhs', $._op_result_list)),
      field('rhs', choice($.generic_operation, $.custom_operation)),
      optional(field('location', $.trailing_location)),
    ),

    generic_operation: $ => seq(
      $.string_literal,
      $._value_use_list_parens,
      optional($._successor_list),
      optional($._region_list),
      optional($.attribute),
      ':',
      $.function_type,
    ),

    _op_result_list: $ => seq(commaSep1($.op_result), '='),

    op_result: $ => seq($.value_use, optional(seq(':', $.integer_literal))),

    _successor_list: $ => seq('[', commaSep1($.successor), ']'),

    successor: $ => seq($.caret_id, optional($._value_arg_list)),

    _region_list: $ => seq('(', commaSep1($.region), ')'),

    dictionary_attribute: $ => seq(
      '{',
      optional($.attribute_entry),
      repeat(seq(',', $.attribute_entry)),
      '}',
    ),

    trailing_location: $ => seq('loc', '(', $.location, ')'),

    location: $ => $.string_literal,

    block: $ => seq($.block_label, repeat1($.operation)),

    block_label: $ => seq($._block_id, optional($.block_arg_list), ':'),

    _block_id: $ => $.caret_id,

    caret_id: $ => seq('^', $._suffix_id),

    _value_use_and_type: $ => seq($.value_use, optional(seq(':', $.type))),

    _value_use_and_type_list: $ => commaSep1($._value_use_and_type),

    block_arg_list: $ => seq('(', optional($._value_use_and_type_list), ')'),

    _value_arg_list: $ => seq('(', optional($._value_use_type_list), ')'),

    _value_use_type_list: $ => seq($._value_use_list, ':', $._type_list_no_parens),

    region: $ => seq('{', optional($.entry_block), repeat($.block), '}'),

    entry_block: $ => repeat1($.operation),

    type: $ => choice($.type_alias, $.dialect_type, $.builtin_type),

    // A "," after a type list inside an attribute value or index list
    // separates the items there.
    _type_list_no_parens: $ => prec.left(commaSep1($.type)),

    _type_list_parens: $ => seq('(', optional($._type_list_no_parens), ')'),

    function_type: $ => seq(choice($.type, $._type_list_parens), $._function_return),

    _function_return: $ => seq('->', choice($.type, $._type_list_parens)),

    _type_annotation: $ => seq(
      ':',
      $._type_list_no_parens,
      optional(seq(choice('from', 'into', 'to'), $.type)),
    ),

    _function_type_annotation: $ => seq(':', $.function_type),

    _literal_and_type: $ => seq($._literal, optional($._type_annotation)),

    type_alias_def: $ => seq('!', $._alias_or_dialect_id, '=', $.type),

    type_alias: $ => seq('!', $._alias_or_dialect_id),

    dialect_type: $ => seq('!', choice($.opaque_dialect_item, $.pretty_dialect_item)),

    dialect_namespace: $ => $._alias_or_dialect_id,

    dialect_ident: $ => $._alias_or_dialect_id,

    opaque_dialect_item: $ => seq($.dialect_namespace, '<', $.string_literal, '>'),

    pretty_dialect_item: $ => seq(
      $.dialect_namespace,
      '.',
      $.dialect_ident,
      optional($.pretty_dialect_item_body),
    ),

    pretty_dialect_item_body: $ => seq(
      '<',
      repeat(choice($.pretty_dialect_item_body, $._pretty_dialect_item_contents)),
      '>',
    ),

    _pretty_dialect_item_contents: $ => prec.left(repeat1(/[^<>]/)),

    integer_type: $ => /[su]?i[1-9][0-9]*/,
    float_type: $ => token(choice('f16', 'f32', 'f64', 'f80', 'f128', 'bf16', 'f8E5M2', 'f8E4M3FN')),
    index_type: $ => 'index',
    none_type: $ => 'none',

    builtin_type: $ => choice(
      $.integer_type,
      $.float_type,
      $.index_type,
      $.none_type,
      $.complex_type,
      $.memref_type,
      $.tensor_type,
      $.vector_type,
      $.tuple_type,
    ),

    complex_type: $ => seq('complex', '<', $._prim_type, '>'),

    _prim_type: $ => choice(
      $.integer_type,
      $.float_type,
      $.index_type,
      $.none_type,
      $.complex_type,
      $.memref_type,
      $.tensor_type,
      $.vector_type,
    ),

    memref_type: $ => seq(
      'memref',
      '<',
      field('dimension_list', $.dim_list),
      optional(seq(',', $.attribute_value, optional(seq(',', $.attribute_value)))),
      '>',
    ),

    dim_list: $ => seq(
      choice($._prim_type, $._dim_primitive),
      repeat(seq('x', choice($._prim_type, $._dim_primitive))),
    ),

    // A size is a run of one-digit tokens.
    _dim_primitive: $ => choice(repeat1($._digit), '?', '*'),

    tensor_type: $ => seq(
      'tensor',
      '<',
      $.dim_list,
      optional(seq(',', $.tensor_encoding)),
      '>',
    ),

    tensor_encoding: $ => $.attribute_value,

    vector_type: $ => seq('vector', '<', repeat($.vector_dim_list), $._prim_type, '>'),

    vector_dim_list: $ => choice(
      seq($._static_dim_list, 'x'),
      seq('[', $._static_dim_list, ']', 'x'),
    ),

    _static_dim_list: $ => seq(repeat1($._digit), repeat(seq('x', repeat1($._digit)))),

    tuple_type: $ => seq('tuple', '<', commaSep1($.tuple_dim), '>'),

    tuple_dim: $ => $._prim_type,

    attribute_entry: $ => seq(
      choice($.bare_id, $.string_literal),
      optional(seq('=', $.attribute_value)),
    ),

    attribute_value: $ => choice(
      seq(
        '[',
        optional($._attribute_value_nobracket),
        repeat(seq(',', $._attribute_value_nobracket)),
        ']',
      ),
      $._attribute_value_nobracket,
    ),

    _attribute_value_nobracket: $ => choice(
      $.attribute_alias,
      $.dialect_attribute,
      $.builtin_attribute,
      $.dictionary_attribute,
      $._literal_and_type,
      $.type,
    ),

    attribute: $ => choice(
      $.dictionary_attribute,
      $.attribute_alias,
      $.dialect_attribute,
      $.builtin_attribute,
    ),

    attribute_alias_def: $ => seq('#', $._alias_or_dialect_id, '=', $.attribute_value),

    attribute_alias: $ => seq('#', $._alias_or_dialect_id),

    dialect_attribute: $ => seq('#', choice($.opaque_dialect_item, $.pretty_dialect_item)),

    builtin_attribute: $ => choice($.strided_layout, $.affine_map, $.affine_set),

    strided_layout: $ => seq(
      'strided',
      '<',
      '[',
      $._dim_list_comma,
      ']',
      optional(seq(',', 'offset', ':', choice($.integer_literal, '?', '*'))),
      '>',
    ),

    _dim_list_comma: $ => commaSep1(choice($._prim_type, $._dim_primitive)),

    affine_map: $ => seq(
      'affine_map',
      '<',
      $._multi_dim_affine_expr_parens,
      optional($._multi_dim_affine_expr_sq),
      '->',
      $._multi_dim_affine_expr_parens,
      '>',
    ),

    affine_set: $ => seq(
      'affine_set',
      '<',
      $._multi_dim_affine_expr_parens,
      optional($._multi_dim_affine_expr_sq),
      ':',
      $._multi_dim_affine_expr_parens,
      '>',
    ),

    _multi_dim_affine_expr_parens: $ => seq('(', optional($._multi_dim_affine_expr), ')'),

    _multi_dim_affine_expr_sq: $ => seq('[', optional($._multi_dim_affine_expr), ']'),

    _multi_dim_affine_expr: $ => commaSep1($._affine_expr),

    // One level of infix operators, grouping to the right; a leading "-"
    // takes the whole chain after it.
    _affine_expr: $ => choice(
      prec.right(seq($._affine_expr, $._affine_token, $._affine_expr)),
      prec.right(seq('-', $._affine_expr)),
      seq('(', $._affine_expr, ')'),
      $._affine_prim,
    ),

    _affine_prim: $ => choice(
      $.bare_id,
      $.integer_literal,
      $.value_use,
      seq('symbol', '(', $.value_use, ')'),
      seq('max', '(', $._value_use_list, ')'),
      seq('min', '(', $._value_use_list, ')'),
    ),

    _affine_token: $ => token(choice('+', '-', '*', 'ceildiv', 'floordiv', 'mod', '==', '>=', '<=')),

    func_return: $ => seq('->', $.type_list_attr_parens),

    variadic: $ => '...',

    func_arg_list: $ => seq(
      '(',
      optional(choice($._value_id_and_type_attr_list, $.variadic)),
      ')',
    ),

    _value_id_and_type_attr_list: $ => seq(
      commaSep1($._value_id_and_type_attr),
      optional(seq(',', $.variadic)),
    ),

    _value_id_and_type_attr: $ => seq(
      choice($._function_arg, $.type),
      optional($.attribute),
    ),

    _function_arg: $ => seq($.value_use, optional(seq(':', $.type))),

    type_list_attr_parens: $ => choice(
      $.type,
      seq(
        '(',
        optional(commaSep1(seq($.type, optional($.attribute)))),
        ')',
      ),
    ),

    _op_func: $ => seq(
      optional(field('visibility', 'private')),
      field('name', $.symbol_ref_id),
      field('arguments', $.func_arg_list),
      optional(field('return', $.func_return)),
      optional(seq(field('attributes', 'attributes'), field('attributes', $.attribute))),
      optional(field('body', $.region)),
    ),

    _value_use_list_parens: $ => seq('(', optional($._value_use_list), ')'),

    _dim_and_symbol_use_list: $ => seq($._value_use_list_parens, optional($._dense_idx_list)),

    _value_assignment_list: $ => seq(
      '(',
      optional($._value_assignment),
      repeat(seq(',', $._value_assignment)),
      ')',
    ),

    _value_assignment: $ => seq($.value_use, '=', $.value_use),

    _dense_idx_list: $ => seq('[', optional(commaSep1($._dense_idx_prim)), ']'),

    _dense_idx_prim: $ => choice(
      $.integer_literal,
      seq($.value_use, optional($._type_annotation)),
    ),

    _bound: $ => choice(
      seq($.attribute, $._dim_and_symbol_use_list),
      $._shorthand_bound,
    ),

    _shorthand_bound: $ => choice($.integer_literal, $.value_use),

    restrict_attr: $ => 'restrict',
    writable_attr: $ => 'writable',

    constant_attr: $ => 'constant',

    gather_dims_attr: $ => seq('gather_dims', '(', $._dense_idx_list, ')'),
    scatter_dims_attr: $ => seq('scatter_dims', '(', $._dense_idx_list, ')'),

    unique_attr: $ => 'unique',
    nofold_attr: $ => 'nofold',

    outer_dims_perm_attr: $ => seq('outer_dims_perm', '=', $._dense_idx_list),
    inner_dims_pos_attr: $ => seq('inner_dims_pos', '=', $._dense_idx_list),
    inner_tiles_attr: $ => seq('inner_tiles', '=', $._dense_idx_list),

    isWrite_attr: $ => token(choice('read', 'write')),

    localityHint_attr: $ => seq('locality', '<', $.integer_literal, '>'),

    isDataCache_attr: $ => token(choice('data', 'instr')),

    fastmath_attr: $ => seq('fastmath', '<', commaSep1($._fastmath_flag), '>'),

    _fastmath_flag: $ => token(choice(
      'afn', 'arcp', 'contract', 'fast', 'ninf', 'nnan', 'none', 'nsz', 'reassoc',
    )),

    comment: $ => /\/\/[^\n]*/,

    custom_operation: $ => choice(
      $.builtin_dialect,
      $.func_dialect,
      $.llvm_dialect,
      $.arith_dialect,
      $.math_dialect,
      $.cf_dialect,
      $.scf_dialect,
      $.memref_dialect,
      $.vector_dialect,
      $.tensor_dialect,
      $.bufferization_dialect,
      $.affine_dialect,
      $.linalg_dialect,
    ),

    builtin_dialect: $ => choice(
      seq(
        choice('builtin.module', 'module'),
        optional(field('name', $.symbol_ref_id)),
        attr($),
        field('body', $.region),
      ),
      tail(seq(
        choice('builtin.unrealized_conversion_cast', 'unrealized_conversion_cast'),
        optional(field('inputs', $._value_use_type_list)),
        'to',
        field('outputs', $._type_list_no_parens),
        attr($),
      )),
    ),

    func_dialect: $ => choice(
      seq(
        choice('func.call', 'call', 'func.call_indirect', 'call_indirect'),
        field('callee', $.symbol_ref_id),
        field('operands', $._value_use_list_parens),
        attr($),
        field('return', $._function_type_annotation),
      ),
      seq(
        choice('func.constant', 'constant'),
        attr($),
        field('value', $.symbol_ref_id),
        field('return', $._function_type_annotation),
      ),
      seq('func.func', $._op_func),
      tail(seq(
        choice('func.return', 'return'),
        attr($),
        optional(field('results', $._value_use_type_list)),
      )),
    ),

    llvm_dialect: $ => choice(
      seq('llvm.func', $._op_func),
      tail(seq(
        'llvm.return',
        attr($),
        optional(field('results', $._value_use_type_list)),
      )),
    ),

    arith_dialect: $ => choice(
      seq('arith.constant', attr($), field('value', $._literal_and_type)),
      seq(
        choice(...ARITH_BINARY_INT),
        field('lhs', $.value_use), ',', field('rhs', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'arith.addui_extended',
        field('lhs', $.value_use), ',', field('rhs', $.value_use),
        attr($),
        field('return', ':'), field('return', $.type),
        field('return', ','), field('return', $.type),
      ),
      seq(
        choice(...ARITH_BINARY_FLOAT),
        field('lhs', $.value_use), ',', field('rhs', $.value_use),
        optional(field('fastmath', $.fastmath_attr)),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'arith.negf',
        field('operand', $.value_use),
        optional(field('fastmath', $.fastmath_attr)),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        choice('arith.cmpi', 'arith.cmpf'),
        field('predicate', choice($.arith_cmp_predicate, $.string_literal)),
        ',',
        field('lhs', $.value_use), ',', field('rhs', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        choice(...ARITH_CAST),
        field('in', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'arith.select',
        field('cond', $.value_use), ',',
        field('trueCond', $.value_use), ',',
        field('falseCond', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
    ),

    arith_cmp_predicate: $ => token(choice(
      'eq', 'ne', 'oeq', 'oge', 'ogt', 'ole', 'olt', 'sge', 'sgt', 'sle', 'slt',
      'uge', 'ugt', 'ule', 'ult',
    )),

    math_dialect: $ => choice(
      seq(
        choice(...MATH_UNARY_FLOAT),
        field('operand', $.value_use),
        optional(field('fastmath', $.fastmath_attr)),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        choice(...MATH_UNARY_INT),
        field('operand', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        choice(...MATH_BINARY_FLOAT),
        field('lhs', $.value_use), ',', field('rhs', $.value_use),
        optional(field('fastmath', $.fastmath_attr)),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'math.ipowi',
        field('lhs', $.value_use), ',', field('rhs', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'math.fma',
        field('a', $.value_use), ',', field('b', $.value_use), ',', field('c', $.value_use),
        optional(field('fastmath', $.fastmath_attr)),
        attr($),
        field('return', $._type_annotation),
      ),
    ),

    cf_dialect: $ => choice(
      tail(seq(
        'cf.assert',
        field('argument', $.value_use), ',', field('message', $.string_literal),
        attr($),
      )),
      tail(seq('cf.br', field('successor', $.successor), attr($))),
      tail(seq(
        'cf.cond_br',
        field('condition', $.value_use), ',',
        field('trueblk', $.successor), ',',
        field('falseblk', $.successor),
        attr($),
      )),
      tail(seq(
        'cf.switch',
        field('flag', $._value_use_and_type), ',',
        '[', commaSep1(seq($.cf_case_label, $.successor)), ']',
        attr($),
      )),
    ),

    cf_case_label: $ => seq(choice('default', $.integer_literal), ':'),

    scf_dialect: $ => choice(
      tail(seq(
        'scf.condition',
        field('condition', $._value_use_list_parens),
        attr($),
        optional(field('arguments', $._value_use_type_list)),
      )),
      tail(seq(
        'scf.execute_region',
        optional(field('return', $._function_return)),
        field('body', $.region),
        attr($),
      )),
      tail(seq(
        'scf.if',
        field('condition', $.value_use),
        optional(field('return', $._function_return)),
        field('trueblk', $.region),
        optional(seq(field('falseblk', 'else'), field('falseblk', $.region))),
        attr($),
      )),
      seq(
        'scf.index_switch',
        field('flag', $._value_use_and_type),
        attr($),
        optional(field('result', $._function_return)),
        $.scf_case_label, $.region,
        repeat(seq($.scf_case_label, $.region)),
      ),
      tail(seq(
        'scf.for',
        field('iv', $.value_use), '=', field('lb', $.value_use),
        'to', field('ub', $.value_use),
        field('step', 'step'), field('step', $.value_use),
        optional(seq(field('iter_args', 'iter_args'), field('iter_args', $._value_assignment_list))),
        optional(field('return', $._function_return)),
        field('body', $.region),
        attr($),
      )),
      tail(seq(
        'scf.forall',
        field('iv', $._value_use_list_parens),
        choice(
          seq(field('bounds', 'in'), field('bounds', $._value_use_list_parens)),
          seq(
            field('bounds', '='), field('bounds', $._value_use_list_parens),
            field('bounds', 'to'), field('bounds', $._value_use_list_parens),
          ),
        ),
        optional(seq(field('step', 'step'), field('step', $._value_use_list_parens))),
        optional(seq(
          field('shared_outs', 'shared_outs'),
          field('shared_outs', $._value_assignment_list),
        )),
        optional(field('return', $._function_return)),
        field('body', $.region),
        attr($),
      )),
      tail(seq('scf.forall.in_parallel', field('body', $.region), attr($))),
      tail(seq(
        'scf.parallel',
        field('iv', $._value_use_list_parens), '=',
        field('lb', $._value_use_list_parens), 'to',
        field('ub', $._value_use_list_parens),
        field('step', 'step'), field('step', $._value_use_list_parens),
        optional(seq(field('init', 'init'), field('init', $._value_use_list_parens))),
        optional(field('return', $._function_return)),
        field('body', $.region),
        attr($),
      )),
      seq(
        'scf.reduce',
        field('operand', $._value_use_list_parens),
        field('return', $._type_annotation),
        field('body', $.region),
      ),
      seq(
        'scf.reduce.return',
        field('result', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'scf.while',
        optional(field('assignments', $._value_assignment_list)),
        field('return', $._function_type_annotation),
        field('condblk', $.region),
        'do',
        field('doblk', $.region),
        optional(seq(field('attributes', 'attributes'), field('attributes', $.attribute))),
      ),
      tail(seq(
        'scf.yield',
        attr($),
        optional(field('results', $._value_use_type_list)),
      )),
    ),

    scf_case_label: $ => choice('default', seq('case', $.integer_literal)),

    memref_dialect: $ => choice(
      seq(
        'memref.assume_alignment',
        field('memref', $.value_use), ',', field('alignment', $.integer_literal),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        choice('memref.alloc', 'memref.alloca'),
        field('dynamicSizes', $._value_use_list_parens),
        optional(field('symbolOperands', $._dense_idx_list)),
        attr($),
        field('return', $._type_annotation),
      ),
      tail(seq('memref.alloca_scope', field('body', $.region), attr($))),
      tail(seq(
        'memref.alloca_scope.return',
        attr($),
        optional(field('results', $._value_use_type_list)),
      )),
      seq(
        'memref.atomic_rmw',
        field('kind', choice($.atomic_rmw_attr, $.string_literal)),
        field('value', $.value_use), ',',
        field('memref', seq($.value_use, optional($._dense_idx_list))),
        attr($),
        field('return', $._function_type_annotation),
      ),
      seq(
        choice(
          'memref.atomic_yield', 'memref.cast', 'memref.dealloc', 'memref.rank',
          'memref.memory_space_cast',
        ),
        field('in', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'memref.copy',
        field('source', $.value_use), ',', field('target', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        choice('memref.collapse_shape', 'memref.expand_shape'),
        field('source', $.value_use),
        field('reassociation', $.nested_idx_list),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'memref.dim',
        attr($),
        field('source', $.value_use), ',', field('index', $.value_use),
        field('return', $._type_annotation),
      ),
      seq(
        choice('memref.dma_start', 'memref.dma_wait'),
        field('operands', seq(
          $.value_use, optional($._dense_idx_list),
          repeat(seq(',', $.value_use, optional($._dense_idx_list))),
        )),
        ',',
        field('return', $._type_annotation),
      ),
      tail(seq(
        choice('memref.extract_aligned_pointer_as_index', 'memref.extract_strided_metadata'),
        field('source', $.value_use),
        field('return', seq(
          $._function_type_annotation,
          optional(seq(',', $._type_list_no_parens)),
        )),
        attr($),
      )),
      tail(seq(
        'memref.generic_atomic_rmw',
        field('operand', seq($.value_use, $._dense_idx_list)),
        optional(field('return', $._type_annotation)),
        field('body', $.region),
        attr($),
      )),
      tail(seq(
        'memref.get_global',
        field('name', $.symbol_ref_id),
        field('return', $._type_annotation),
        attr($),
      )),
      tail(seq(
        'memref.global',
        optional(field('visibility', $.string_literal)),
        optional(field('constant_attr', $.constant_attr)),
        field('name', $.symbol_ref_id),
        field('type', $._type_annotation),
        optional(field('initializer', seq('=', $._literal))),
        attr($),
      )),
      seq(
        'memref.load',
        field('memref', seq($.value_use, $._dense_idx_list)),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'memref.prefetch',
        field('source', $.value_use),
        optional(field('indices', $._dense_idx_list)),
        ',', field('isWrite', $.isWrite_attr),
        ',', field('localityHint', $.localityHint_attr),
        ',', field('isDataCache', $.isDataCache_attr),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'memref.realloc',
        field('source', $.value_use),
        optional(field('dynamicResultSize', $._value_use_list_parens)),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'memref.reinterpret_cast',
        field('source', $.value_use),
        'to',
        field('offset', seq('offset', ':', $._dense_idx_list, ',')),
        field('sizes', seq('sizes', ':', $._dense_idx_list, ',')),
        field('strides', seq('strides', ':', $._dense_idx_list)),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'memref.reshape',
        field('source', $.value_use),
        field('shape', seq('(', $.value_use, ')')),
        attr($),
        field('return', $._function_type_annotation),
      ),
      seq(
        'memref.store',
        field('source', $.value_use), ',', field('destination', $.value_use),
        field('indices', $._dense_idx_list),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'memref.subview',
        field('source', $.value_use),
        field('offsets', $._dense_idx_list),
        field('sizes', $._dense_idx_list),
        field('strides', $._dense_idx_list),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'memref.tensor_store',
        field('tensor', $.value_use), ',', field('memref', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'memref.transpose',
        field('in', $.value_use),
        field('permutation', seq(
          $._multi_dim_affine_expr_parens, '->', $._multi_dim_affine_expr_parens,
        )),
        field('return', $._type_annotation),
      ),
      seq(
        'memref.view',
        field('source', $.value_use),
        field('byte_shift', $._dense_idx_list),
        field('sizes', $._dense_idx_list),
        attr($),
        field('return', $._type_annotation),
      ),
    ),

    atomic_rmw_attr: $ => token(choice(
      'addf', 'addi', 'andi', 'assign', 'maxf', 'maxs', 'maxu', 'minf', 'mins',
      'minu', 'mulf', 'muli', 'ori',
    )),

    vector_dialect: $ => choice(
      seq(
        choice(...VECTOR_UNARY),
        field('in', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'vector.constant_mask',
        field('mask', $._dense_idx_list),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'vector.contract',
        attr($),
        field('lhs', $.value_use),
        field('rhs', $.value_use),
        field('acc', $.value_use),
        field('masks', $._value_use_list),
      ),
      seq(
        choice('vector.create_mask', 'vector.outerproduct'),
        field('operands', $._value_use_list),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        choice('vector.expandload', 'vector.maskedload', 'vector.maskedstore'),
        field('base', $.value_use), field('base', $._dense_idx_list), ',',
        field('mask', $.value_use), ',',
        field('pass_thru', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        choice('vector.extract', 'vector.extractelement', 'vector.load', 'vector.scalable.extract'),
        field('operand', $.value_use), field('operand', $._dense_idx_list),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'vector.fma',
        field('lhs', $.value_use), ',', field('rhs', $.value_use), ',', field('acc', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'vector.flat_transpose',
        field('matrix', $.value_use),
        attr($),
        field('return', $._function_type_annotation),
      ),
      seq(
        choice('vector.gather', 'vector.scatter'),
        field('base', $.value_use), field('base', $._dense_idx_list), field('base', $._dense_idx_list), ',',
        field('mask', $.value_use), ',',
        field('pass_thru', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        choice(
          'vector.insert', 'vector.insertelement', 'vector.scalable.insert',
          'vector.shuffle', 'vector.store',
        ),
        field('source', $.value_use), ',', field('destination', $.value_use),
        field('position', $._dense_idx_list),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'vector.insert_strided_slice',
        field('source', $.value_use), ',', field('destination', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'vector.matrix_multiply',
        field('lhs', $.value_use), ',', field('rhs', $.value_use),
        attr($),
        field('return', $._function_type_annotation),
      ),
      seq(
        'vector.transfer_read',
        field('source', $.value_use), field('source', $._dense_idx_list),
        optional(seq(field('paddingMask', ','), field('paddingMask', $._value_use_list))),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'vector.transfer_write',
        field('vector', $.value_use), ',',
        field('source', $.value_use), field('source', $._dense_idx_list),
        optional(seq(field('mask', ','), field('mask', $.value_use))),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'vector.transpose',
        field('vector', $.value_use), ',', field('indices', $._dense_idx_list),
        attr($),
        field('return', $._type_annotation),
      ),
      tail(seq('vector.vscale', attr($))),
      tail(seq(
        'vector.yield',
        attr($),
        optional(field('results', $._value_use_type_list)),
      )),
    ),

    tensor_dialect: $ => choice(
      seq(
        'tensor.empty',
        field('dynamicSizes', $._value_use_list_parens),
        attr($),
        field('return', $._type_annotation),
      ),
      seq('tensor.cast', field('in', $.value_use), attr($), field('return', $._type_annotation)),
      seq(
        'tensor.dim',
        attr($),
        field('tensor', $.value_use), ',', field('index', $.value_use),
        field('return', $._type_annotation),
      ),
      seq(
        choice('tensor.collapse_shape', 'tensor.expand_shape'),
        field('tensor', $.value_use),
        field('reassociation', $.nested_idx_list),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'tensor.extract',
        field('tensor', $.value_use),
        field('indices', $._dense_idx_list),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'tensor.insert',
        field('scalar', $.value_use), 'into', field('destination', $.value_use),
        field('indices', $._dense_idx_list),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'tensor.extract_slice',
        field('tensor', $.value_use),
        field('offsets', $._dense_idx_list),
        field('sizes', $._dense_idx_list),
        field('strides', $._dense_idx_list),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        choice('tensor.insert_slice', 'tensor.parallel_insert_slice'),
        field('source', $.value_use), 'into', field('destination', $.value_use),
        field('offsets', $._dense_idx_list),
        field('sizes', $._dense_idx_list),
        field('strides', $._dense_idx_list),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'tensor.from_elements',
        optional(field('elements', $._value_use_list)),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'tensor.gather',
        field('source', $.value_use),
        field('indices', $._dense_idx_list),
        field('gatherDims', $.gather_dims_attr),
        optional(field('unique', $.unique_attr)),
        attr($),
        field('return', $._function_type_annotation),
      ),
      seq(
        'tensor.scatter',
        field('source', $.value_use), 'into', field('destination', $.value_use),
        field('indices', $._dense_idx_list),
        field('scatterDims', $.scatter_dims_attr),
        optional(field('unique', $.unique_attr)),
        attr($),
        field('return', $._function_type_annotation),
      ),
      seq(
        'tensor.pad',
        field('source', $.value_use),
        optional(field('nofold', $.nofold_attr)),
        field('low', seq('low', $._dense_idx_list)),
        field('high', seq('high', $._dense_idx_list)),
        field('body', $.region),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'tensor.reshape',
        field('tensor', $.value_use),
        field('shape', $._value_use_list_parens),
        attr($),
        field('return', $._function_type_annotation),
      ),
      seq('tensor.splat', field('input', $.value_use), attr($), field('return', $._type_annotation)),
      seq(
        choice('tensor.pack', 'tensor.unpack'),
        field('source', $.value_use),
        optional(field('padding_value', seq('padding_value', '(', $._value_use_and_type, ')'))),
        optional(field('outer_dims_perm', $.outer_dims_perm_attr)),
        field('inner_dims_pos', $.inner_dims_pos_attr),
        field('inner_tiles', $.inner_tiles_attr),
        'into',
        field('destination', $.value_use),
        attr($),
        field('return', $._function_type_annotation),
      ),
      seq(
        'tensor.generate',
        field('dynamicExtents', $._value_use_list),
        field('body', $.region),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        choice('tensor.rank', 'tensor.yield'),
        field('tensor', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
    ),

    bufferization_dialect: $ => choice(
      seq(
        'bufferization.alloc_tensor',
        field('in', $._value_use_list_parens),
        optional(field('copy', seq('copy', '(', $.value_use, ')'))),
        optional(field('size_hint', seq('size_hint', '=', $.value_use))),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'bufferization.to_memref',
        field('tensor', $.value_use),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        'bufferization.to_tensor',
        field('memref', $.value_use),
        optional(field('restrict', $.restrict_attr)),
        optional(field('writable', $.writable_attr)),
        attr($),
        field('return', $._type_annotation),
      ),
    ),

    affine_dialect: $ => choice(
      tail(seq(
        'affine.apply',
        field('operand', seq($.attribute, $._dim_and_symbol_use_list)),
        attr($),
      )),
      seq(
        'affine.delinearlize_index',
        field('operand', $.value_use),
        'into',
        field('basis', $._value_use_list_parens),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        choice('affine.dma_start', 'affine.dma_wait'),
        field('operands', seq(
          $.value_use, $._multi_dim_affine_expr_sq,
          repeat(seq(',', $.value_use, $._multi_dim_affine_expr_sq)),
        )),
        ',',
        field('numElements', $._value_use_list),
        field('return', $._type_annotation),
      ),
      tail(seq(
        'affine.for',
        field('iv', $.value_use),
        '=',
        field('lowerBound', seq(optional('max'), $._bound)),
        'to',
        field('upperBound', seq(optional('min'), $._bound)),
        optional(field('step', seq('step', $.integer_literal))),
        optional(field('iter_args', seq('iter_args', $._value_assignment_list))),
        optional(field('return', $._function_return)),
        field('body', $.region),
        attr($),
      )),
      tail(seq(
        'affine.if',
        field('condition', seq($.attribute, $._dim_and_symbol_use_list)),
        optional(field('return', $._function_return)),
        field('trueblk', $.region),
        optional(field('falseblk', seq('else', $.region))),
        attr($),
      )),
      seq(
        choice('affine.load', 'affine.vector_load'),
        field('operand', $.value_use),
        field('multiDimAffineMap', $._multi_dim_affine_expr_sq),
        attr($),
        field('return', $._type_annotation),
      ),
      tail(seq(
        choice('affine.min', 'affine.max'),
        field('operand', seq($.attribute, $._dim_and_symbol_use_list)),
        attr($),
      )),
      tail(seq(
        'affine.parallel',
        field('iv', $._value_use_list_parens),
        '=',
        field('lowerBound', $._multi_dim_affine_expr_parens),
        'to',
        field('upperBound', $._multi_dim_affine_expr_parens),
        optional(field('step', seq('step', $._multi_dim_affine_expr_parens))),
        optional(field('reduce', seq('reduce', '(', commaSep1($.string_literal), ')'))),
        optional(field('return', $._function_return)),
        field('body', $.region),
        attr($),
      )),
      seq(
        'affine.prefetch',
        field('source', $.value_use),
        optional(field('indices', $._multi_dim_affine_expr_sq)),
        ',', field('isWrite', $.isWrite_attr),
        ',', field('localityHint', $.localityHint_attr),
        ',', field('isDataCache', $.isDataCache_attr),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        choice('affine.store', 'affine.vector_store'),
        field('source', $.value_use), ',', field('destination', $.value_use),
        field('multiDimAffineMap', $._multi_dim_affine_expr_sq),
        attr($),
        field('return', $._type_annotation),
      ),
      tail(seq(
        'affine.yield',
        attr($),
        optional(field('results', $._value_use_type_list)),
      )),
    ),

    linalg_dialect: $ => choice(
      tail(seq(
        choice(...LINALG_STRUCTURED),
        repeat1($._ins_outs_attributes),
        optional(field('return', $._function_return)),
      )),
      seq(
        'linalg.generic',
        repeat1($._ins_outs_attributes),
        field('body', $.region),
        optional(field('return', $._function_return)),
      ),
      seq(
        'linalg.index',
        field('dimension', $.integer_literal),
        attr($),
        field('return', $._type_annotation),
      ),
      seq(
        choice('linalg.map', 'linalg.reduce'),
        repeat1($._ins_outs_attributes),
        field('arguments', $.block_arg_list),
        field('body', $.region),
        optional(field('return', $._function_return)),
      ),
      tail(seq(
        'linalg.yield',
        attr($),
        optional(field('results', $._value_use_type_list)),
      )),
    ),

    _ins_outs_attributes: $ => choice($.attribute, $._ins, $._outs, $._attribute_entry_list),

    _ins: $ => seq('ins', '(', $._value_use_type_list, ')'),

    _outs: $ => seq('outs', '(', $._value_use_type_list, ')'),

    _attribute_entry_list: $ => commaSep1($.bare_attribute_entry),

    bare_attribute_entry: $ => seq($.bare_id, '=', $.attribute_value),
  },
});
