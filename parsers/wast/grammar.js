// WebAssembly script: the test scripts that define modules (as text, binary
// or quoted text), register them, invoke and read their exports and assert
// the outcomes; or the bare fields of one module. Every rule of the text
// format is inherited unchanged apart from the start rule; the script rules
// follow in alphabetical order. The number types other than v128 become
// rules here, since their words also begin the NaN results.

const wat = require('../wat/grammar');

module.exports = grammar(wat, {
  name: 'wast',

  rules: {
    ROOT: $ => choice(repeat($.command), repeat($.module_field)),

    action: $ => choice($.action_get, $.action_invoke),

    action_get: $ => seq('(', 'get', optional($.identifier), $.name, ')'),

    action_invoke: $ => seq(
      '(',
      'invoke',
      optional($.identifier),
      $.name,
      repeat($.expr_plain_const),
      ')',
    ),

    assert_exhaustion: $ => seq('(', 'assert_exhaustion', $.action, $.string, ')'),

    assert_invalid: $ => seq('(', 'assert_invalid', $.script_module, $.string, ')'),

    assert_malformed: $ => seq('(', 'assert_malformed', $.script_module, $.string, ')'),

    assert_return: $ => seq('(', 'assert_return', $.action, repeat($.result), ')'),

    assert_return_arithmetic_nan: $ => seq(
      '(',
      'assert_return_arithmetic_nan',
      $.action,
      repeat($.result),
      ')',
    ),

    assert_return_canonical_nan: $ => seq(
      '(',
      'assert_return_canonical_nan',
      $.action,
      repeat($.result),
      ')',
    ),

    assert_trap_action: $ => seq('(', 'assert_trap', $.action, $.string, ')'),

    assert_trap_module: $ => seq('(', 'assert_trap', $.script_module, $.string, ')'),

    assert_unlinkable: $ => seq('(', 'assert_unlinkable', $.script_module, $.string, ')'),

    assertion: $ => choice(
      $.assert_exhaustion,
      $.assert_invalid,
      $.assert_malformed,
      $.assert_return,
      $.assert_return_arithmetic_nan,
      $.assert_return_canonical_nan,
      $.assert_trap_action,
      $.assert_trap_module,
      $.assert_unlinkable,
    ),

    command: $ => choice($.action, $.assertion, $.meta, $.register, $.script_module),

    expr_plain_const: $ => seq('(', choice($.op_const_ref, $.op_simd_const), ')'),

    literal_nan: $ => choice($.literal_nan_arithmetic, $.literal_nan_canonical),

    literal_nan_arithmetic: _ => 'nan:arithmetic',

    literal_nan_canonical: _ => 'nan:canonical',

    meta: $ => choice($.meta_input, $.meta_output, $.meta_script),

    meta_input: $ => seq('(', 'input', optional($.identifier), $.string, ')'),

    meta_output: $ => seq('(', 'output', optional($.identifier), optional($.string), ')'),

    meta_script: $ => seq('(', 'script', optional($.identifier), repeat($.command), ')'),

    op_const_ref: $ => choice(
      $.op_const,
      seq('ref.extern', $.nat),
      seq('ref.null', choice($.ref_kind, $.index)),
    ),

    register: $ => seq('(', 'register', $.name, optional($.identifier), ')'),

    result: $ => seq(
      '(',
      choice(
        $.result_const,
        $.result_const_nan,
        $.result_ref_extern,
        $.result_ref_func,
        $.result_ref_null,
      ),
      ')',
    ),

    result_const: $ => choice($.op_const_ref, $.op_simd_const),

    // The number type, "." and "const" are three tokens here.
    result_const_nan: $ => seq(
      choice('f32', 'f64', 'i32', 'i64'),
      token.immediate('.'),
      token.immediate('const'),
      $.literal_nan,
    ),

    result_ref_extern: _ => 'ref.extern',

    result_ref_func: _ => 'ref.func',

    result_ref_null: _ => 'ref.null',

    script_module: $ => choice($.module, $.script_module_binary, $.script_module_quote),

    script_module_binary: $ => seq(
      '(',
      'module',
      optional($.identifier),
      'binary',
      repeat($.string),
      ')',
    ),

    script_module_quote: $ => seq(
      '(',
      'module',
      optional($.identifier),
      'quote',
      repeat($.string),
      ')',
    ),
  },
});
