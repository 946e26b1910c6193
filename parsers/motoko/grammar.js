// Motoko: programs of imports and declarations, objects, actors, modules and
// classes, expressions, patterns and types.
//
// Text literals, comments and the infix operators " > ", " < " and " >>"
// (which need white space around them, so that the same characters stay the
// brackets of type arguments) come from the external scanner
// (src/scanner.c).
//
// Function and class parameters use a second family of pattern rules, the
// same shapes as the ordinary patterns but with a name read as a
// `parameter`; its rules are shown under the ordinary node names.

const PREC = {
  annotation: 0,
  implies: 1,
  pipe: 2,
  or: 3,
  and: 4,
  comparison: 5,
  additive: 6,
  multiplicative: 7,
  bitor: 8,
  bitand: 9,
  bitxor: 10,
  shift: 11,
  power: 12,
};

// Words that the special assertions take after their colon. They are
// keywords, and they outrank the same words elsewhere.
const assertWord = word => token(prec(1, word));

function sep1(separator, rule) {
  return seq(rule, repeat(seq(separator, rule)));
}

function sepTrailing(separator, rule) {
  return optional(seq(sep1(separator, rule), optional(separator)));
}

function body($) {
  return choice($.block, $._exp);
}

module.exports = grammar({
  name: 'motoko',

  word: $ => $.name,

  extras: $ => [
    /[\t\n\f\r ]/,
    $.block_comment,
    $.line_comment,
    $.doc_comment,
  ],

  externals: $ => [
    $._text_literal_begin,
    $._text_literal_content,
    $._text_literal_end,
    $._block_comment_begin,
    $._block_comment_content,
    $._block_comment_end,
    $._line_comment_begin,
    $._line_comment_content,
    $._doc_comment_begin,
    $._doc_comment_content,
    $._spaced_greater,
    $._spaced_less,
    $._spaced_shift_right,
  ],

  supertypes: $ => [
    $.dec_nonvar,
    $.exp_nullary,
    $.exp_nondec,
    $.typ_nullary,
    $.lit,
  ],

  inline: $ => [
    $.character,
  ],

  conflicts: $ => [
    [$._try_alt],
    [$.obj_composite, $._exp_un_raw],
    [$.exp_field, $._named_variable],
  ],

  rules: {
    prog: $ => seq(
      sepTrailing(';', $.imp),
      sepTrailing(';', $._dec),
    ),

    imp: $ => seq(
      'import',
      field('module_pattern', $._pat_nullary),
      optional('='),
      field('module_path', $.text),
    ),

    dec_field: $ => seq(
      optional(field('visibility', $.vis)),
      optional(field('stability', $.stab)),
      $._dec,
    ),

    _dec: $ => choice(
      $.dec_var,
      $.dec_nonvar,
      $.dec_let_else,
      $.exp_nondec,
    ),

    block: $ => seq('{', sepTrailing(';', $._dec), '}'),

    dec_var: $ => seq(
      'var',
      field('variable_name', $.name),
      optional($._annotation),
      '=',
      field('value', $._exp),
    ),

    dec_nonvar: $ => choice(
      $.dec_let,
      $.dec_type,
      $.dec_obj,
      $.dec_func,
      $.dec_class,
    ),

    dec_let: $ => seq(
      'let',
      field('binding_pattern', $.pat),
      '=',
      field('value', $._exp),
    ),

    dec_let_else: $ => seq(
      'let',
      field('binding_pattern', $.pat),
      '=',
      field('value', $._exp),
      'else',
      field('fallback_value', body($)),
    ),

    dec_type: $ => seq(
      'type',
      field('type_name', $.name),
      optional($._dec_type_fish),
      '=',
      field('type_value', $._typ),
    ),

    _dec_type_fish: $ => seq('<', sepTrailing(',', $.typ_bind), '>'),

    _annotation: $ => seq(':', field('type_annotation', $._typ)),

    dec_obj: $ => seq(
      field('sort', $.obj_sort),
      optional(field('object_name', $.name)),
      optional($._annotation),
      optional('='),
      $._obj_body,
    ),

    _obj_body: $ => seq('{', sepTrailing(';', $.dec_field), '}'),

    dec_func: $ => prec(1, seq(
      optional(field('opt', $.shared_pat_opt)),
      'func',
      optional(field('function_name', $.name)),
      optional($.typ_params_opt),
      field('parameter_pattern', $._pat_plain_fnparam),
      optional($._annotation),
      optional('='),
      field('body', body($)),
    )),

    parameter: $ => field('parameter_name', $.name),

    dec_class: $ => seq(
      optional(field('opt', $.shared_pat_opt)),
      optional(field('sort', $.obj_sort)),
      'class',
      optional(field('class_name', $.name)),
      optional($.typ_params_opt),
      field('constructor_pattern', $._pat_plain_fnparam),
      optional($._annotation),
      $._class_body,
    ),

    _class_body: $ => choice(
      $._obj_body,
      seq('=', optional(field('object_name', $.name)), $._obj_body),
    ),

    // Objects

    object: $ => seq('{', choice($._exp_obj_fields, $.obj_composite), '}'),

    _exp_obj_fields: $ => seq(sep1(';', $.exp_field), optional(';')),

    obj_composite: $ => seq(
      $._exp_post_raw,
      repeat($.obj_combination),
      choice($.obj_combination, $.obj_extension),
    ),

    obj_combination: $ => seq('and', $._exp_post_raw),

    obj_extension: $ => seq('with', $._exp_obj_fields),

    exp_field: $ => seq(
      optional(token(prec(1, 'var'))),
      field('field_name', $.name),
      optional($._annotation),
      optional(seq('=', field('value', $._exp))),
    ),

    // Expressions

    tuple: $ => seq('(', sepTrailing(',', $._exp), ')'),

    exp_nullary: $ => choice(
      $.placeholder,
      $.object,
      $.tuple,
      $.variable,
      $.lit,
    ),

    variable: $ => $._named_variable,

    _named_variable: $ => field('variable_name', $.name),

    _exp_post_raw: $ => choice(
      $.exp_nullary,
      $.exp_post,
      $.array_exp,
      $.call_exp,
      $.system_actor_class_exp,
    ),

    exp_post: $ => choice(
      alias($._exp_member_index, $.member),
      $.member,
      $.null_break_exp,
    ),

    _exp_member_index: $ => seq(
      field('indexed_value', $._exp_post_raw),
      field('indexer_value', $._exp_member_bracket),
    ),

    _exp_member_bracket: $ => seq('[', $._exp, ']'),

    member: $ => seq(
      field('indexed_value', $._exp_post_raw),
      '.',
      field('key', $._exp_member_dot),
    ),

    _exp_member_dot: $ => choice($.name, $.nat),

    null_break_exp: $ => seq(
      field('value', $._exp_post_raw),
      field('unary', '!'),
    ),

    array_exp: $ => seq(
      '[',
      optional('var'),
      sepTrailing(',', choice($.dec_nonvar, $.exp_nondec)),
      ']',
    ),

    call_exp: $ => seq(
      field('invoked_value', $._exp_post_raw),
      optional($._inst),
      field('argument_value', $.exp_nullary),
    ),

    system_actor_class_exp: $ => seq(
      '(',
      'system',
      field('library_value', $._exp_post_raw),
      '.',
      field('field_name', $.name),
      ')',
    ),

    unop: _ => choice('-', '+', '^'),

    unassign: _ => choice('+=', '-=', '^='),

    _exp_un_raw: $ => choice($._exp_post_raw, $.exp_un, $.exp_variant),

    exp_un: $ => choice(
      $._exp_unop,
      $._exp_unassign,
      $._exp_option,
      $.actor,
      $.not,
      $.debug_show,
      $.to_candid,
      $.from_candid,
    ),

    exp_variant: $ => seq(
      '#',
      field('variant_name', $.name),
      optional(field('value', $.exp_nullary)),
    ),

    _exp_option: $ => seq(field('unary', '?'), $._exp_un_raw),

    _exp_unop: $ => seq($.unop, $._exp_un_raw),

    _exp_unassign: $ => seq($.unassign, $._exp_un_raw),

    actor: $ => seq('actor', field('value', $._actor_value)),

    _actor_value: $ => choice($.tuple, $.lit),

    not: $ => seq('not', $._exp_un_raw),

    debug_show: $ => seq('debug_show', field('value', $._exp_un_raw)),

    to_candid: $ => seq('to_candid', field('value', $.tuple)),

    from_candid: $ => seq('from_candid', field('value', $._exp_un_raw)),

    _exp_bin_raw: $ => choice($._exp_un_raw, $.exp_bin, $.exp_annotated),

    exp_bin: $ => {
      const table = [
        [PREC.implies, 'implies'],
        [PREC.pipe, '|>'],
        [PREC.or, 'or'],
        [PREC.and, 'and'],
        [PREC.additive, choice('+', '-')],
        [PREC.multiplicative, choice('*', '/', '%')],
        [PREC.additive, choice('+%', '-%')],
        [PREC.multiplicative, '*%'],
        [PREC.bitor, '|'],
        [PREC.bitand, '&'],
        [PREC.bitxor, '^'],
        [PREC.power, choice('**', '**%')],
        [PREC.comparison, choice(
          '==', '!=', '<=', '>=',
          alias($._spaced_less, ' < '),
          alias($._spaced_greater, ' > '),
        )],
        [PREC.shift, choice('<<', alias($._spaced_shift_right, ' >>'), '<<>', '<>>')],
        [PREC.additive, '#'],
      ];
      return choice(...table.map(([precedence, operator]) => prec.left(precedence, seq(
        field('left', $._exp_bin_raw),
        field('op', operator),
        field('right', $._exp_bin_raw),
      ))));
    },

    exp_annotated: $ => prec.left(PREC.annotation, seq($._exp_bin_raw, $._annotation)),

    exp_nondec: $ => choice(
      $.exp_nullary,
      $.exp_post,
      $.array_exp,
      $.call_exp,
      $.system_actor_class_exp,
      $.exp_un,
      $.exp_variant,
      $.exp_bin,
      $.exp_annotated,
      $.assign_exp,
      $.binassign_exp,
      $.return_exp,
      $.async_exp,
      $.asyncstar_exp,
      $.await_exp,
      $.awaitstar_exp,
      $.assert_exp,
      $.special_assert_exp,
      $.label_exp,
      $.break_exp,
      $.continue_exp,
      $.debug_exp,
      $.if_exp,
      $.if_else_exp,
      $.try_exp,
      $.throw_exp,
      $.switch_exp,
      $.while_exp,
      $.loop_exp,
      $.loop_while_exp,
      $.for_exp,
      $.ignore_exp,
      $.do_exp,
    ),

    assign_exp: $ => seq(
      field('binding', $._exp_bin_raw),
      field('op', ':='),
      field('value', $._exp),
    ),

    binassign_exp: $ => seq(
      field('binding', $._exp_bin_raw),
      field('op', choice(
        '+=', '-=', '^=', '*=', '/=', '%=', '**=', '+%=', '-%=', '*%=', '**%=',
        '&=', '|=', '<<=', '>>=', '<<>=', '<>>=', '@=',
      )),
      field('value', $._exp),
    ),

    return_exp: $ => prec.right(seq('return', optional(field('value', $._exp)))),

    async_exp: $ => seq('async', body($)),

    asyncstar_exp: $ => seq('async*', field('value', body($))),

    await_exp: $ => seq('await', field('value', body($))),

    awaitstar_exp: $ => seq('await*', body($)),

    assert_exp: $ => seq('assert', body($)),

    special_assert_exp: $ => seq(
      'assert',
      token.immediate(':'),
      $._special_assert_sub,
      body($),
    ),

    _special_assert_sub: $ => choice(
      'invariant',
      seq(token.immediate(/[0-9]+/), token.immediate(':'), assertWord('async')),
      assertWord('func'),
      assertWord('return'),
      assertWord('system'),
      seq(assertWord('loop'), token.immediate(':'), 'invariant'),
    ),

    label_exp: $ => seq(
      'label',
      field('label_name', $.name),
      optional($._annotation),
      body($),
    ),

    break_exp: $ => seq(
      'break',
      field('label_name', $.name),
      optional(field('value', $.exp_nullary)),
    ),

    continue_exp: $ => seq('continue', field('label_name', $.name)),

    debug_exp: $ => seq('debug', body($)),

    if_exp: $ => prec.right(seq(
      'if',
      field('antecedent', $.exp_nullary),
      field('consequence', body($)),
    )),

    if_else_exp: $ => prec.right(seq(
      'if',
      field('antecedent', $.exp_nullary),
      field('consequence', body($)),
      'else',
      field('fallback', body($)),
    )),

    try_exp: $ => seq('try', field('body', body($)), $._try_alt),

    _try_alt: $ => choice(
      $.catch_exp,
      $.finally_exp,
      seq($.catch_exp, $.finally_exp),
    ),

    catch_exp: $ => seq(
      'catch',
      field('guard', $._pat_nullary),
      field('handler', body($)),
    ),

    finally_exp: $ => seq('finally', field('cleanup', body($))),

    throw_exp: $ => seq('throw', body($)),

    switch_exp: $ => seq(
      'switch',
      field('control', $.exp_nullary),
      '{',
      sep1(';', $.case_exp),
      optional(';'),
      '}',
    ),

    case_exp: $ => seq(
      'case',
      field('candidate', $._pat_nullary),
      field('consequence', body($)),
    ),

    while_exp: $ => seq(
      'while',
      field('control', $.exp_nullary),
      field('body', body($)),
    ),

    loop_exp: $ => prec.right(seq('loop', field('body', body($)))),

    loop_while_exp: $ => seq(
      'loop',
      field('loop_body', body($)),
      'while',
      field('while_body', body($)),
    ),

    for_exp: $ => seq(
      'for',
      '(',
      field('binding_pattern', $.pat),
      'in',
      field('iterator', $._exp),
      ')',
      field('body', body($)),
    ),

    ignore_exp: $ => seq('ignore', field('body', body($))),

    do_exp: $ => seq('do', optional('?'), field('body', $.block)),

    _exp: $ => choice($.dec_var, $.dec_nonvar, $.exp_nondec),

    // Patterns

    pat: $ => $._pat_bin_raw,

    _pat_bin_raw: $ => choice($.pat_bin, $._pat_un_raw),

    pat_bin: $ => choice($._pat_or, $._pat_annotated),

    _pat_or: $ => prec.left(seq(
      field('left', $._pat_bin_raw),
      field('op', 'or'),
      field('right', $._pat_bin_raw),
    )),

    _pat_annotated: $ => prec.left(seq($._pat_bin_raw, $._annotation)),

    _pat_un_raw: $ => choice($.pat_un, $._pat_nullary),

    pat_un: $ => choice(
      alias($._pat_variant_argument, $.pat_variant),
      $.pat_variant,
      seq($.unop, $.lit),
      $._pat_option,
    ),

    _pat_variant_argument: $ => seq(
      '#',
      field('variant_name', $.name),
      $._pat_nullary,
    ),

    _pat_option: $ => seq(field('unary', '?'), field('option', $._pat_un_raw)),

    _pat_nullary: $ => choice($.pat_obj, $._pat_plain),

    pat_obj: $ => seq('{', sepTrailing(';', $.pat_field), '}'),

    pat_field: $ => seq(
      field('field_name', $.name),
      optional(seq(':', field('field_type_value', $._typ))),
      optional(seq('=', field('value_pattern', $.pat))),
    ),

    _pat_plain: $ => choice($.placeholder, $.variable, $.pat_tuple, $.lit),

    pat_tuple: $ => seq('(', sepTrailing(',', $._pat_bin_raw), ')'),

    // Parameter patterns

    _pat_fnparam: $ => $._pat_bin_raw_fnparam,

    _pat_bin_raw_fnparam: $ => choice(
      alias($._pat_bin_fnparam, $.pat_bin),
      $._pat_un_raw_fnparam,
    ),

    _pat_bin_fnparam: $ => choice($._pat_or_fnparam, $._pat_annotated_fnparam),

    _pat_or_fnparam: $ => prec.left(seq(
      field('left', $._pat_bin_raw_fnparam),
      field('op', 'or'),
      field('right', $._pat_bin_raw_fnparam),
    )),

    _pat_annotated_fnparam: $ => prec.left(seq($._pat_bin_raw_fnparam, $._annotation)),

    _pat_un_raw_fnparam: $ => choice(
      alias($._pat_un_fnparam, $.pat_un),
      $._pat_nullary_fnparam,
    ),

    _pat_un_fnparam: $ => choice(
      alias($._pat_variant_argument_fnparam, $.pat_variant),
      $.pat_variant,
      seq($.unop, $.lit),
      $._pat_option_fnparam,
    ),

    _pat_variant_argument_fnparam: $ => seq(
      '#',
      field('variant_name', $.name),
      $._pat_nullary_fnparam,
    ),

    _pat_option_fnparam: $ => seq(
      field('unary', '?'),
      field('option', $._pat_un_raw_fnparam),
    ),

    _pat_nullary_fnparam: $ => choice(
      alias($._pat_obj_fnparam, $.pat_obj),
      $._pat_plain_fnparam,
    ),

    _pat_obj_fnparam: $ => seq(
      '{',
      sepTrailing(';', alias($._pat_field_fnparam, $.pat_field)),
      '}',
    ),

    _pat_field_fnparam: $ => seq(
      field('field_name', $.name),
      optional(seq(':', field('field_type_value', $._typ))),
      optional(seq('=', field('value_pattern', alias($._pat_fnparam, $.pat)))),
    ),

    _pat_plain_fnparam: $ => choice(
      $.placeholder,
      $.parameter,
      alias($._pat_tuple_fnparam, $.pat_tuple),
      $.lit,
    ),

    _pat_tuple_fnparam: $ => seq('(', sepTrailing(',', $._pat_bin_raw_fnparam), ')'),

    pat_variant: $ => seq('#', field('variant_name', $.name)),

    shared_pat_opt: $ => choice(
      seq('shared', optional($.query), optional($._pat_plain)),
      seq($.query, optional($._pat_plain)),
    ),

    // Types

    typ_obj: $ => seq('{', sepTrailing(';', $._typ_field), '}'),

    _typ_field: $ => choice($.typ_component, $.typ_member, $.typ_method),

    typ_component: $ => seq(
      'type',
      field('component_name', $.name),
      optional($._typ_bind_args),
      '=',
      field('component_type_value', $._typ),
    ),

    typ_member: $ => seq(
      optional('var'),
      field('field_name', $.name),
      ':',
      field('field_type_value', $._typ),
    ),

    typ_method: $ => seq(
      field('method_name', $.name),
      optional($.typ_params_opt),
      field('param_type_value', $.typ_nullary),
      ':',
      field('return_type_value', $._typ),
    ),

    typ_variant: $ => choice(
      $.typ_empty_variant,
      seq('{', sep1(';', $.typ_tag), optional(';'), '}'),
    ),

    typ_empty_variant: _ => seq('{', '#', '}'),

    typ_nullary: $ => choice(
      $.typ_obj,
      $.typ_variant,
      $.typ_tuple,
      $.typ_id,
      $.typ_array,
      $.typ_prim,
    ),

    typ_tuple: $ => seq('(', sepTrailing(',', $.typ_item), ')'),

    typ_item: $ => seq(
      optional(seq(field('tuple_component_name', $.name), ':')),
      field('type_value', $._typ),
    ),

    typ_id: $ => seq(
      choice(field('type_name', $.name), $._typ_id_member),
      optional($.typ_args),
    ),

    _typ_id_member: $ => seq(
      field('module_name', $.name),
      repeat(alias($._typ_path_segment, $.member)),
      '.',
      field('type_name', $.name),
    ),

    _typ_path_segment: $ => seq('.', $.name),

    typ_array: $ => seq('[', optional('var'), field('type_value', $._typ), ']'),

    typ_prim: $ => seq('prim', $.text),

    _typ_un_raw: $ => choice($.typ_nullary, $.typ_un),

    typ_un: $ => seq(field('unary', '?'), $._typ_un_raw),

    _typ_pre_raw: $ => choice($._typ_un_raw, $.typ_pre),

    typ_pre: $ => choice(
      $.typ_async,
      $.typ_asyncstar,
      seq($.obj_sort, $.typ_obj),
    ),

    typ_async: $ => seq('async', field('type_value', $._typ_pre_raw)),

    typ_asyncstar: $ => seq('async*', field('type_value', $._typ_pre_raw)),

    _typ_nobin_raw: $ => choice($._typ_pre_raw, $.typ_func),

    typ_func: $ => seq(
      optional($.func_sort_opt),
      optional($.typ_params_opt),
      field('param_type_value', $._typ_un_raw),
      '->',
      field('return_type_value', $._typ_nobin_raw),
    ),

    query: _ => choice('query', seq('composite', 'query')),

    func_sort_opt: $ => choice(seq('shared', optional($.query)), $.query),

    _typ: $ => choice($._typ_nobin_raw, $.typ_and, $.typ_or),

    typ_and: $ => prec.left(1, seq(
      field('left', $._typ),
      field('op', 'and'),
      field('right', $._typ),
    )),

    typ_or: $ => prec.left(2, seq(
      field('left', $._typ),
      field('op', 'or'),
      field('right', $._typ),
    )),

    typ_args: $ => seq('<', sepTrailing(',', $._typ), '>'),

    _inst: $ => choice($.typ_args, alias($._typ_args_system, $.typ_args)),

    _typ_args_system: $ => seq('<', 'system', repeat(seq(',', $._typ)), '>'),

    typ_params_opt: $ => choice($._typ_bind_args, $._system_prefixed_typ_bind_args),

    _typ_bind_args: $ => seq('<', sepTrailing(',', $.typ_bind), '>'),

    _system_prefixed_typ_bind_args: $ => seq(
      '<',
      'system',
      repeat(seq(',', $.typ_bind)),
      '>',
    ),

    typ_tag: $ => seq(
      '#',
      field('variant_name', $.name),
      optional(seq(':', $._typ)),
    ),

    typ_bind: $ => seq(
      field('type_parameter_name', $.name),
      optional(seq('<:', field('constraint_type_value', $._typ))),
    ),

    // Literals

    lit: $ => choice('null', $.bool, $.nat, $.float, $.char, $.text),

    bool: _ => choice('true', 'false'),

    vis: _ => choice('system', 'private', 'public'),

    stab: _ => choice('flexible', 'stable'),

    obj_sort: _ => choice('actor', 'object', 'module'),

    placeholder: _ => '_',

    nat: _ => choice(
      /[0-9][0-9_]*/,
      /0x[0-9a-fA-F][0-9a-fA-F_]*/,
    ),

    float: _ => choice(
      /[0-9][0-9_]*\.([0-9][0-9_]*)?/,
      /[0-9][0-9_]*(\.([0-9][0-9_]*)?)?[eE][+-]?[0-9][0-9_]*/,
      /0x[0-9a-fA-F][0-9a-fA-F_]*\.[0-9a-fA-F][0-9a-fA-F_]*/,
      /0x[0-9a-fA-F][0-9a-fA-F_]*(\.([0-9a-fA-F][0-9a-fA-F_]*)?)?[pP][+-]?[0-9a-fA-F][0-9a-fA-F_]*/,
    ),

    utf8_enc: _ => /[^\\\n]/,

    escape: _ => seq('\\', token.immediate(/["'\\nrt]/)),

    byte: _ => seq(
      '\\',
      token.immediate(/[0-9A-Fa-f-]/),
      token.immediate(/[0-9A-Fa-f-]/),
    ),

    utf8code: _ => seq(
      '\\u{',
      token.immediate(/0x[0-9a-fA-F][0-9a-fA-F_]*/),
      token.immediate('}'),
    ),

    character: $ => choice($.utf8_enc, /[^\\'\n]/),

    char: $ => seq(
      '\'',
      choice($.character, $.escape, $.byte, $.utf8code),
      token.immediate('\''),
    ),

    text: $ => seq(
      $._text_literal_begin,
      repeat(choice($._text_literal_content, $.escape)),
      $._text_literal_end,
    ),

    // Comments

    block_comment: $ => seq(
      $._block_comment_begin,
      $._block_comment_content,
      $._block_comment_end,
    ),

    line_comment: $ => seq($._line_comment_begin, $._line_comment_content),

    doc_comment: $ => seq($._doc_comment_begin, $._doc_comment_content),

    name: _ => /[a-zA-Z_][a-zA-Z0-9_]*/,
  },
});
