// Nickel: let bindings, functions, pattern matching, records with field
// paths, metadata annotations and includes, arrays, enum tags and variants,
// type expressions, builtins and strings with interpolation. The external
// scanner reads the string and interpolation delimiters, the start of quoted
// enum tags and comments.

const PREC = {
  arrow: 1,
  or: 2,
  and: 3,
  equality: 4,
  comparison: 5,
  and_pipe: 6,
  not: 7,
  additive: 8,
  multiplicative: 9,
  concat: 10,
  negation: 11,
  application: 12,
  access: 13,
};

const IDENT = /_*[a-zA-Z][_a-zA-Z0-9'-]*/;
const NUM = '0b[01]+|0o[0-7]+|0x[0-9A-Fa-f]+|([0-9]+(\\.[0-9]+)?|\\.[0-9]+)([eE][+-]?[0-9]+)?';

// Items separated by commas, and an optional comma after the last.
const commaSep = (name, rule) => seq(field(name, seq(rule, repeat(seq(',', rule)))), optional(','));

module.exports = grammar({
  name: 'nickel',

  word: $ => $.keyword,

  extras: $ => [
    /[\t-\r ]/,
    $.comment,
  ],

  externals: $ => [
    $.multstr_start,
    $.multstr_end,
    $.str_start,
    $.str_end,
    $.interpolation_start,
    $.interpolation_end,
    $.quoted_enum_tag_start,
    $.comment,
  ],

  rules: {
    term: $ => $.uni_term,

    annot_atom: $ => choice(
      seq('|', choice('default', 'force', 'optional')),
      seq('|', 'priority', field('priority', $.signed_num_literal)),
      seq('|', 'doc', field('doc', $.static_string)),
      seq('|', 'rec', choice('default', 'force')),
      seq('|', 'not_exported'),
      seq(choice('|', ':'), field('ty', $.types)),
    ),

    annot: $ => prec.right(repeat1(field('anns', $.annot_atom))),

    types: $ => choice($.forall, $.infix_expr),

    uni_term: $ => choice(
      $.let_expr,
      $.fun_expr,
      $.ite_expr,
      $.annotated_infix_expr,
      $.forall,
      $.infix_expr,
    ),

    let_expr: $ => seq(field('binding', $.let_in_block), field('t2', $.term)),

    let_binding: $ => seq(
      field('pat', $.pattern),
      optional(field('meta', $.annot)),
      '=',
      field('t1', $.term),
    ),

    let_in_block: $ => seq(
      'let',
      optional('rec'),
      optional(commaSep('bindings', $.let_binding)),
      'in',
    ),

    fun_expr: $ => seq(
      'fun',
      repeat1(field('pats', $.pattern_fun)),
      '=>',
      field('t', $.term),
    ),

    match_expr: $ => seq(
      'match',
      '{',
      optional(commaSep('cases', $.match_branch)),
      '}',
    ),

    ite_expr: $ => seq(
      'if',
      field('cond', $.term),
      'then',
      field('t1', $.term),
      'else',
      field('t2', $.term),
    ),

    annotated_infix_expr: $ => seq(field('t', $.infix_expr), field('meta', $.annot)),

    forall: $ => seq(
      'forall',
      repeat1(field('ids', $.ident)),
      '.',
      field('ty', $.types),
    ),

    applicative: $ => choice(
      seq('import', field('s', $.static_string)),
      $.match_expr,
      prec.left(PREC.application, seq(field('t1', $.applicative), field('t2', $.record_operand))),
      $.type_array,
      $.record_operand,
      $.enum_variant,
    ),

    type_array: $ => prec(PREC.application, seq('Array', $.record_operand)),

    record_operand: $ => choice($.atom, $.record_operation_chain),

    record_operation_chain: $ => prec.left(PREC.access, seq(
      field('t', $.record_operand),
      '.',
      choice(field('id', $.ident), field('t_id', $.str_chunks)),
    )),

    row_tail: $ => choice($.ident, 'Dyn'),

    uni_record: $ => seq(
      '{',
      optional(field('fields', repeat1(seq($.field_decl, ',')))),
      optional(field('last', $.last_field)),
      optional(field('tail', seq(';', $.row_tail))),
      '}',
    ),

    atom: $ => choice(
      $.num_literal,
      $.ident,
      seq('(', $.uni_term, ')'),
      seq('(', $.curried_op, ')'),
      'null',
      seq('[', optional(commaSep('terms', $.term)), ']'),
      $.uni_record,
      $.bool,
      $.str_chunks,
      $.enum_tag,
      $.builtin,
      $.type_atom,
    ),

    field_def: $ => seq(
      field('path', $.field_path),
      optional(field('ann', $.annot)),
      optional(field('t', seq('=', $.term))),
    ),

    record_include: $ => seq('include', field('id', $.ident), optional(field('ann', $.annot))),

    record_include_list: $ => seq(
      'include',
      '[',
      optional(commaSep('ids', $.ident)),
      ']',
    ),

    field_decl: $ => choice($.field_def, $.record_include, $.record_include_list),

    last_field: $ => choice('..', $.field_decl),

    field_path: $ => seq($.field_path_elem, repeat(seq('.', $.field_path_elem))),

    field_path_elem: $ => choice($.ident, $.str_chunks),

    last_field_pat: $ => choice(seq('..', optional($.ident)), $.field_pattern),

    last_elem_pat: $ => choice(seq('..', optional($.ident)), $.pattern),

    pattern: $ => seq(
      optional(field('alias', seq($.ident, '@'))),
      field('pat', choice(
        $.ident,
        '_',
        $.constant_pattern,
        $.record_pattern,
        $.array_pattern,
        $.enum_pattern,
        $.or_pattern,
      )),
    ),

    pattern_fun: $ => seq(
      optional(field('alias', seq($.ident, '@'))),
      field('pat', choice(
        $.ident,
        '_',
        $.constant_pattern,
        $.record_pattern,
        $.array_pattern,
        $.enum_pattern_parens,
        $.or_pattern_parens,
      )),
    ),

    pattern_or_branch: $ => choice(
      $.ident,
      '_',
      $.constant_pattern,
      $.record_pattern,
      $.array_pattern,
      $.enum_pattern_parens,
      $.or_pattern_parens,
    ),

    constant_pattern: $ => choice($.signed_num_literal, 'null', $.bool, $.static_string),

    record_pattern: $ => seq(
      '{',
      optional(field('patterns', repeat1(seq($.field_pattern, ',')))),
      optional(field('last', $.last_field_pat)),
      '}',
    ),

    array_pattern: $ => seq(
      '[',
      optional(field('patterns', repeat1(seq($.pattern, ',')))),
      optional(field('last', $.last_elem_pat)),
      ']',
    ),

    field_pattern: $ => seq(
      field('id', $.ident),
      optional(field('anns', $.annot)),
      optional(field('default', $.default_annot)),
      optional(field('pat', seq('=', $.pattern))),
    ),

    enum_variant_pattern: $ => seq(field('tag', $.enum_tag), field('pat', $.pattern_fun)),

    enum_pattern_parens: $ => choice($.enum_tag, seq('(', $.enum_variant_pattern, ')')),

    enum_pattern: $ => choice(
      $.enum_tag,
      $.enum_variant_pattern,
      seq('(', $.enum_variant_pattern, ')'),
    ),

    or_pattern_unparens: $ => seq(
      field('patterns', repeat1(seq($.pattern_or_branch, 'or'))),
      field('last', $.pattern_or_branch),
    ),

    or_pattern_parens: $ => seq('(', $.or_pattern_unparens, ')'),

    or_pattern: $ => choice($.or_pattern_unparens, $.or_pattern_parens),

    default_annot: $ => seq('?', field('t', $.term)),

    bool: _ => choice('true', 'false'),

    str_chunks: $ => choice($.str_chunks_single, $.str_chunks_multi),

    str_chunks_single: $ => seq(
      $.str_start,
      optional(field('chunks', repeat1(choice($.chunk_expr, $.chunk_literal_single)))),
      $.str_end,
    ),

    str_chunks_multi: $ => seq(
      field('start', $.multstr_start),
      optional(field('chunks', repeat1(choice($.chunk_expr, $.chunk_literal_multi)))),
      field('end', $.multstr_end),
    ),

    chunk_expr: $ => seq(
      field('start', $.interpolation_start),
      field('t', $.term),
      field('end', $.interpolation_end),
    ),

    static_string: $ => choice(
      seq($.str_start, repeat($.chunk_literal_single), $.str_end),
      seq($.multstr_start, repeat($.chunk_literal_multi), $.multstr_end),
    ),

    quoted_enum_tag: $ => seq($.quoted_enum_tag_start, repeat($.chunk_literal_single), $.str_end),

    enum_tag: $ => choice($.raw_enum_tag, $.quoted_enum_tag),

    enum_variant: $ => prec(PREC.application, seq(
      field('tag', $.enum_tag),
      field('arg', $.record_operand),
    )),

    enum: $ => choice($.enum_tag, $.enum_variant),

    chunk_literal_single: $ => choice($.str_literal, $.str_esc_char, $.percent),

    chunk_literal_multi: $ => choice($.double_quote, $.mult_str_literal, $.str_esc_char, $.percent),

    percent: _ => '%',

    builtin: _ => seq('%', /_*[a-zA-Z][_a-zA-Z0-9'.\/-]*/, '%'),

    pattern_guard: $ => seq('if', $.term),

    match_branch: $ => seq(
      field('pat', $.pattern),
      optional(field('guard', $.pattern_guard)),
      '=>',
      field('body', $.term),
    ),

    infix_b_op_2: _ => choice('@', '++'),

    infix_b_op_3: _ => choice('%', '*', '/'),

    infix_b_op_4: _ => choice('+', '-'),

    infix_u_op_5: _ => prec(0, '!'),

    infix_b_op_6: _ => choice('&', '|>'),

    infix_b_op_7: _ => choice('<', '<=', '>', '>='),

    infix_b_op_8: _ => choice('==', '!='),

    infix_lazy_b_op_9: _ => prec(0, '&&'),

    infix_lazy_b_op_10: _ => prec(0, '||'),

    infix_b_op: $ => choice(
      $.infix_b_op_2,
      $.infix_b_op_3,
      $.infix_b_op_4,
      $.infix_b_op_6,
      $.infix_b_op_7,
      $.infix_b_op_8,
    ),

    infix_u_op_or_lazy_b_op: $ => choice(
      $.infix_u_op_5,
      $.infix_lazy_b_op_9,
      $.infix_lazy_b_op_10,
    ),

    infix_op: $ => choice($.infix_b_op, $.infix_u_op_or_lazy_b_op),

    curried_op: $ => choice('.', $.infix_op),

    infix_expr: $ => choice(
      $.applicative,
      prec(PREC.negation, seq(field('op', '-'), field('t', $.infix_expr))),
      prec(PREC.not, seq(field('op', $.infix_u_op_5), field('t', $.infix_expr))),
      binary($, PREC.concat, $.infix_b_op_2),
      binary($, PREC.multiplicative, $.infix_b_op_3),
      binary($, PREC.additive, $.infix_b_op_4),
      binary($, PREC.and_pipe, $.infix_b_op_6),
      binary($, PREC.comparison, $.infix_b_op_7),
      binary($, PREC.equality, $.infix_b_op_8),
      binary($, PREC.and, $.infix_lazy_b_op_9),
      binary($, PREC.or, $.infix_lazy_b_op_10),
      prec.right(PREC.arrow, seq(
        field('t1', $.infix_expr),
        field('op', '->'),
        field('t2', $.infix_expr),
      )),
    ),

    type_builtin: _ => choice('Dyn', 'Number', 'Bool', 'String'),

    type_atom: $ => choice(
      $.type_builtin,
      '_',
      seq('{', '_', choice(':', '|'), field('types', $.types), '}'),
      seq(
        '[|',
        optional(commaSep('rows', $.enum)),
        optional(field('tail', seq(';', $.ident))),
        '|]',
      ),
    ),

    keyword: _ => /if|in|doc|fun|let|rec|else|null|then|true|false|force|match|forall|import|default|optional|priority|not_exported/,

    num_literal: _ => new RustRegex(NUM),

    signed_num_literal: _ => new RustRegex(`-?(${NUM})`),

    ident: _ => IDENT,

    raw_enum_tag: _ => /'_*[a-zA-Z][_a-zA-Z0-9'-]*/,

    double_quote: _ => '"',

    str_literal: _ => /[^"%\\]+/,

    mult_str_literal: _ => /[^"%]+/,

    str_esc_char: _ => /\\[^\n]/,
  },
});

function binary($, precedence, operator) {
  return prec.left(precedence, seq(
    field('t1', $.infix_expr),
    field('op', operator),
    field('t2', $.infix_expr),
  ));
}
