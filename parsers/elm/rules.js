/**
 * The grammar of Elm and of its dialect Gren: modules, imports and
 * declarations, with layout-sensitive `let` and `case` (Gren: `when`) blocks
 * whose boundaries come from the external scanner. `gren` selects Gren's
 * differences: no tuples or GLSL blocks, `when`/`is`, record patterns that
 * bind fields, record update bases that are expressions, and string text
 * lexed by the main lexer.
 */

const { commaSep1 } = require('../helpers.js');

// Letters as of Unicode 12.1 for the ordinary identifiers; the identifiers
// that directly follow a qualifying dot take every letter.
const U12 = require('./unicode_12_1.js');
const LETTER_OLD = `[\\p{Lu}\\p{Ll}\\p{Lt}\\p{Lm}\\p{Lo}0-9_]`;
const OLD_CONTINUE = `[[[\\p{Lu}\\p{Ll}\\p{Lt}\\p{Lm}\\p{Lo}]&&${U12}]0-9_]`;
const NEW_CONTINUE = LETTER_OLD;

module.exports = ({ gren = false } = {}) => {
const when_is = gren;
const only = (flag, ...items) => (flag ? items : []);
const rulesIf = (flag, rules) => (flag ? rules : {});
// Names of the pattern match and its keywords.
const M = when_is
  ? { expr: 'when_is_expr', more: '_more_when_is_branches', branch: 'when_is_branch', open: 'when', close: 'is' }
  : { expr: 'case_of_expr', more: '_more_case_of_branches', branch: 'case_of_branch', open: 'case', close: 'of' };
return {
  name: gren ? 'gren' : 'elm',

  externals: $ => [
    $._virtual_end_decl,
    $._virtual_open_section,
    $._virtual_end_section,
    $._minus_without_trailing_whitespace,
    ...only(!gren, $.glsl_content),
    $._block_comment_content,
    ...only(!gren, $.regular_string_part),
  ],

  extras: $ => [
    gren ? /[\t\n\v\f\r \u200B\u2060\uFEFF]|\\\r?\n/ : /[\n\r \u200B\u2060\uFEFF]|\\\r?\n/,
    $.line_comment,
    $.block_comment,
  ],

  word: $ => $.lower_case_identifier,

  conflicts: $ => [
    [$.function_call_expr],
    [$._function_call_target, $._atom],
    [$.upper_case_qid, $.value_qid],
    [when_is ? $.when_is_expr : $.case_of_expr],
    ...only(gren, [$.value_qid, $.record_base_identifier]),
  ],

  rules: {
    file: $ => seq(
      optional(seq(field('moduleDeclaration', $.module_declaration), $._virtual_end_decl)),
      optional($._import_list),
      optional($._top_decl_list),
    ),

    block_comment: $ => seq('{-', $._block_comment_content, '-}'),

    line_comment: _ => token(gren ? /--[^\n\x00]*/ : /--[^\n\r\x00]*/),

    module_declaration: $ => choice(
      seq($.module, field('name', $.upper_case_qid), field('exposing', $.exposing_list)),
      seq($.port, $.module, field('name', $.upper_case_qid), field('exposing', $.exposing_list)),
      seq($.effect, $.module, field('name', $.upper_case_qid), $.where, $.record_expr,
        field('exposing', $.exposing_list)),
    ),

    _import_list: $ => repeat1(seq($.import_clause, $._virtual_end_decl)),

    _top_decl_list: $ => repeat1(seq(
      choice(
        $.value_declaration,
        $.type_declaration,
        $.type_alias_declaration,
        $.type_annotation,
        $.port_annotation,
        $.infix_declaration,
      ),
      $._virtual_end_decl,
    )),

    exposing_list: $ => seq(
      $.exposing,
      '(',
      choice(
        field('doubleDot', $.double_dot),
        commaSep1(choice($.exposed_value, $.exposed_type, $.exposed_operator)),
      ),
      ')',
    ),

    exposed_value: $ => $.lower_case_identifier,

    exposed_type: $ => seq($.upper_case_identifier, optional($.exposed_union_constructors)),

    exposed_union_constructors: $ => seq('(', $.double_dot, ')'),

    exposed_operator: $ => $._operator_as_function_inner,

    _upper_case_identifier_without_leading_whitespace: _ =>
      token.immediate(new RustRegex(`\\p{Lu}${NEW_CONTINUE}*`)),

    _lower_case_identifier_without_leading_whitespace: _ => token.immediate(new RustRegex(
      gren ? `\\p{Ll}${NEW_CONTINUE}*|_${NEW_CONTINUE}+` : `\\p{Ll}${NEW_CONTINUE}*`,
    )),

    _dot_without_leading_whitespace: _ => token.immediate('.'),

    upper_case_qid: $ => prec.right(seq(
      $.upper_case_identifier,
      repeat(seq(
        alias($._dot_without_leading_whitespace, $.dot),
        alias($._upper_case_identifier_without_leading_whitespace, $.upper_case_identifier),
      )),
    )),

    value_qid: $ => choice(
      $.lower_case_identifier,
      seq(
        $.upper_case_identifier,
        alias($._dot_without_leading_whitespace, $.dot),
        repeat(seq(
          alias($._upper_case_identifier_without_leading_whitespace, $.upper_case_identifier),
          alias($._dot_without_leading_whitespace, $.dot),
        )),
        alias($._lower_case_identifier_without_leading_whitespace, $.lower_case_identifier),
      ),
    ),

    field_accessor_function_expr: $ => seq(
      $.dot,
      alias($._lower_case_identifier_without_leading_whitespace, $.lower_case_identifier),
    ),

    import_clause: $ => seq(
      $.import,
      field('moduleName', $.upper_case_qid),
      optional(field('asClause', $.as_clause)),
      optional(field('exposing', $.exposing_list)),
    ),

    as_clause: $ => seq($.as, field('name', $.upper_case_identifier)),

    value_declaration: $ => seq(
      choice(
        field('functionDeclarationLeft', $.function_declaration_left),
        field('pattern', $.pattern),
      ),
      $.eq,
      field('body', $._expression),
    ),

    function_declaration_left: $ => prec(1, seq(
      $.lower_case_identifier,
      field('pattern', repeat(choice(
        $._literal_expr_group,
        $.unit_expr,
        $.lower_pattern,
        $.anything_pattern,
        $.record_pattern,
        $.list_pattern,
        ...only(!gren, $.nullary_constructor_argument_pattern, $.tuple_pattern),
        $._parenthesized_pattern,
      ))),
    )),

    type_declaration: $ => seq(
      $.type,
      field('name', $.upper_case_identifier),
      field('typeName', repeat($.lower_type_name)),
      $.eq,
      field('unionVariant', $.union_variant),
      repeat($._more_union_variants),
    ),

    lower_type_name: $ => $.lower_case_identifier,

    union_variant: $ => seq(
      field('name', $.upper_case_identifier),
      repeat(choice($._single_type_expression, $.line_comment)),
    ),

    _more_union_variants: $ => seq('|', field('unionVariant', $.union_variant)),

    type_alias_declaration: $ => seq(
      $.type,
      $.alias,
      field('name', $.upper_case_identifier),
      field('typeVariable', repeat($.lower_type_name)),
      $.eq,
      field('typeExpression', $.type_expression),
    ),

    type_expression: $ => seq(
      $._type_expression_inner,
      repeat(seq($.arrow, $._type_expression_inner)),
    ),

    _type_expression_inner: $ => choice($.type_ref, $._single_type_expression),

    type_ref: $ => seq($.upper_case_qid, repeat1($._single_type_expression)),

    _single_type_expression: $ => choice(
      field('part', choice(
        alias($._type_ref_without_args, $.type_ref),
        $.type_variable,
        $.record_type,
        ...only(!gren, $.tuple_type),
      )),
      seq('(', field('part', $.type_expression), ')'),
    ),

    _type_ref_without_args: $ => $.upper_case_qid,

    type_variable: $ => $.lower_case_identifier,

    record_type: $ => seq(
      '{',
      optional(seq(
        optional($._record_base),
        field('fieldType', $.field_type),
        repeat(seq(',', field('fieldType', $.field_type))),
      )),
      '}',
    ),

    field_type: $ => seq(
      field('name', $.lower_case_identifier),
      $.colon,
      field('typeExpression', $.type_expression),
    ),

    ...rulesIf(!gren, {
      tuple_type: $ => choice(
      field('unitExpr', $.unit_expr),
      seq(
        '(',
        field('typeExpression', $.type_expression),
        repeat1(seq(',', field('typeExpression', $.type_expression))),
        ')',
      ),
    ),
    }),

    type_annotation: $ => seq(
      field('name', $.lower_case_identifier),
      $.colon,
      field('typeExpression', $.type_expression),
    ),

    port_annotation: $ => seq(
      $.port,
      field('name', $.lower_case_identifier),
      $.colon,
      field('typeExpression', $.type_expression),
    ),

    _expression: $ => choice($.bin_op_expr, $._call_or_atom),

    bin_op_expr: $ => prec(1, seq(
      field('part', $._call_or_atom),
      field('part', repeat1(seq($.operator, $._call_or_atom))),
    )),

    operator: $ => $.operator_identifier,

    operator_as_function_expr: $ => $._operator_as_function_inner,

    _operator_as_function_inner: $ => seq('(', field('operator', $.operator_identifier), ')'),

    _call_or_atom: $ => choice($.function_call_expr, $._atom),

    function_call_expr: $ => prec.dynamic(10, seq(
      field('target', $._function_call_target),
      field('arg', repeat1($._atom)),
    )),

    _function_call_target: $ => choice(
      $.field_accessor_function_expr,
      $.operator_as_function_expr,
      $.field_access_expr,
      $.parenthesized_expr,
      $.value_expr,
    ),

    _atom: $ => choice(
      $._literal_expr_group,
      $.value_expr,
      $.field_accessor_function_expr,
      $.operator_as_function_expr,
      $.field_access_expr,
      $.negate_expr,
      $.parenthesized_expr,
      $.unit_expr,
      ...only(!gren, $.tuple_expr),
      $.list_expr,
      $.record_expr,
      $.if_else_expr,
      when_is ? $.when_is_expr : $.case_of_expr,
      $.let_in_expr,
      $.anonymous_function_expr,
      ...only(!gren, $.glsl_code_expr),
    ),

    field_access_expr: $ => prec.right(seq(
      field('target', $._field_access_start),
      repeat1($._field_access_segment),
    )),

    _field_access_start: $ => choice(
      $.field_access_expr,
      $.parenthesized_expr,
      $.value_expr,
      $.record_expr,
    ),

    _field_access_segment: $ => seq(
      alias($._dot_without_leading_whitespace, $.dot),
      alias($._lower_case_identifier_without_leading_whitespace, $.lower_case_identifier),
    ),

    negate_expr: $ => seq(alias($._minus_without_trailing_whitespace, $.operator_identifier), $._atom),

    parenthesized_expr: $ => seq('(', field('expression', $._expression), ')'),

    _literal_expr_group: $ => choice(
      $.char_constant_expr,
      $.number_constant_expr,
      $.string_constant_expr,
    ),

    char_constant_expr: $ => seq(
      alias("'", $.open_char),
      choice(
        alias(gren ? /[^'\\\n\x00]/ : /[^'\\\n\r\x00]/, $.regular_string_part),
        $.string_escape,
        $.invalid_string_escape,
      ),
      alias("'", $.close_char),
    ),

    number_constant_expr: $ => $.number_literal,

    string_constant_expr: $ => choice(
      seq(
        alias('"""', $.open_quote),
        repeat(gren
          ? choice(
            alias(token(prec(1, /([^"\\\x00]|"[^"\x00]|""[^"\x00])+/)), $.regular_string_part),
            $.string_escape,
            $.invalid_string_escape,
          )
          : choice($.string_escape, $.invalid_string_escape, $.regular_string_part)),
        alias('"""', $.close_quote),
      ),
      seq(
        alias('"', $.open_quote),
        repeat(choice(
          alias(token.immediate(prec(1, gren ? /[^"\\\n\x00]+/ : /[^"\\\n\r\x00]+/)), $.regular_string_part),
          $.string_escape,
          $.invalid_string_escape,
        )),
        alias('"', $.close_quote),
      ),
    ),

    anonymous_function_expr: $ => seq(
      $.backslash,
      field('param', repeat1($.pattern)),
      $.arrow,
      field('expr', $._expression),
    ),

    value_expr: $ => field('name', choice($.upper_case_qid, $.value_qid)),

    ...rulesIf(!gren, {
      tuple_expr: $ => seq(
        '(',
        field('expr', $._expression),
        repeat1(seq(',', field('expr', $._expression))),
        ')',
      ),
    }),

    unit_expr: _ => seq('(', ')'),

    list_expr: $ => seq(
      '[',
      optional(seq(
        field('exprList', $._expression),
        repeat(seq(',', field('exprList', $._expression))),
      )),
      ']',
    ),

    record_expr: $ => seq('{', optional($._record_inner), '}'),

    record_base_identifier: $ => $.lower_case_identifier,

    _record_base: $ => seq(
      field('baseRecord', gren
        ? choice($.record_base_identifier, $.value_expr, $.field_access_expr, $.parenthesized_expr)
        : $.record_base_identifier),
      '|',
    ),

    _record_inner: $ => seq(
      optional($._record_base),
      field('field', $.field),
      repeat(seq(',', field('field', $.field))),
    ),

    field: $ => seq(
      field('name', $.lower_case_identifier),
      $.eq,
      field('expression', $._expression),
    ),

    if_else_expr: $ => seq(
      $._if,
      $._then,
      repeat(prec.left(seq('else', $._if, $._then))),
      $._else,
    ),

    _if: $ => seq('if', field('exprList', $._expression)),

    _then: $ => seq('then', field('exprList', $._expression)),

    _else: $ => seq('else', field('exprList', $._expression)),

    [M.expr]: $ => choice(
      seq(
        $[M.open],
        field('expr', $._expression),
        $[M.close],
        $._virtual_open_section,
        field('branch', $[M.branch]),
        optional($[M.more]),
        $._virtual_end_section,
      ),
      seq(
        '(',
        $[M.open],
        field('expr', $._expression),
        $[M.close],
        $._virtual_open_section,
        field('branch', $[M.branch]),
        optional($[M.more]),
        optional($._virtual_end_section),
        ')',
      ),
    ),

    [M.more]: $ => prec.dynamic(6, repeat1(seq(
      $._virtual_end_decl,
      field('branch', $[M.branch]),
    ))),

    [M.branch]: $ => seq(
      field('pattern', $.pattern),
      $.arrow,
      field('expr', $._expression),
    ),

    let_in_expr: $ => seq(
      'let',
      $._virtual_open_section,
      $._inner_declaration,
      repeat(seq($._virtual_end_decl, $._inner_declaration)),
      $._virtual_end_section,
      'in',
      field('body', $._expression),
    ),

    _inner_declaration: $ => choice(
      field('valueDeclaration', $.value_declaration),
      $.type_annotation,
    ),

    pattern: $ => seq(
      choice(field('child', $.cons_pattern), $._single_pattern),
      optional(seq($.as, field('patternAs', $.lower_pattern))),
    ),

    cons_pattern: $ => seq(
      field('part', $._single_pattern_cons),
      '::',
      field('part', choice($.cons_pattern, $._single_pattern_cons)),
    ),

    _single_pattern_cons: $ => choice(
      $._literal_expr_group,
      $.unit_expr,
      $.lower_pattern,
      $.anything_pattern,
      $.record_pattern,
      $.list_pattern,
      $.union_pattern,
      ...only(!gren, $.tuple_pattern),
      $._parenthesized_pattern,
    ),

    _single_pattern: $ => choice(
      field('child', choice(
        $._literal_expr_group,
        $.unit_expr,
        $.lower_pattern,
        $.anything_pattern,
        $.record_pattern,
        $.list_pattern,
        $.union_pattern,
        ...only(!gren, $.tuple_pattern),
      )),
      seq('(', field('child', $.pattern), ')'),
    ),

    lower_pattern: $ => $.lower_case_identifier,

    anything_pattern: $ => $.underscore,

    record_pattern: $ => seq(
      '{',
      field('patternList', gren ? $.record_pattern_field : $.lower_pattern),
      repeat(seq(',', field('patternList', gren ? $.record_pattern_field : $.lower_pattern))),
      '}',
    ),

    ...rulesIf(gren, {
      record_pattern_field: $ => choice(
        $.lower_pattern,
        seq(field('name', $.lower_case_identifier), $.eq, field('pattern', $.pattern)),
      ),
    }),

    list_pattern: $ => seq(
      '[',
      optional(seq(field('part', $.pattern), repeat(seq(',', field('part', $.pattern))))),
      ']',
    ),

    union_pattern: $ => prec.right(seq(
      field('constructor', $.upper_case_qid),
      field('argPattern', repeat($._union_argument_pattern)),
    )),

    nullary_constructor_argument_pattern: $ => $.upper_case_qid,

    _union_argument_pattern: $ => choice(
      $._literal_expr_group,
      $.unit_expr,
      $.lower_pattern,
      $.anything_pattern,
      $.record_pattern,
      $.list_pattern,
      $.nullary_constructor_argument_pattern,
      ...only(!gren, $.tuple_pattern),
      $._parenthesized_pattern,
    ),

    ...rulesIf(!gren, {
      tuple_pattern: $ => seq(
        '(',
        field('pattern', $.pattern),
        ',',
        field('pattern', $.pattern),
        repeat(seq(',', field('pattern', $.pattern))),
        ')',
      ),
    }),

    _parenthesized_pattern: $ => seq('(', $.pattern, ')'),

    infix_declaration: $ => seq(
      $.infix,
      field('associativity', choice(
        alias('left', $.lower_case_identifier),
        alias('right', $.lower_case_identifier),
        alias('non', $.lower_case_identifier),
      )),
      field('precedence', $.number_literal),
      $._operator_as_function_inner,
      $.eq,
      $.value_expr,
    ),

    ...rulesIf(!gren, {
      glsl_code_expr: $ => seq($._glsl_begin, field('content', $.glsl_content), $._glsl_end),

      _glsl_begin: _ => '[glsl|',

      _glsl_end: _ => '|]',
    }),

    upper_case_identifier: _ => new RustRegex(`[\\p{Lu}&&${U12}]${OLD_CONTINUE}*`),

    number_literal: _ => gren
      ? /-?[0-9]+(\.[0-9]+)?(e-?[0-9]+)?|0x[0-9A-Fa-f]+/
      : /-?(0x[0-9A-Fa-f]+|[0-9]+(\.[0-9]+)?(e-?[0-9]+)?)/,

    string_escape: _ => /\\(["'\\nrt]|u\{[0-9A-Fa-f]{4,6}\})/,

    invalid_string_escape: _ => /\\([^u]|u|u\{[^}]*\})/,

    module: _ => 'module',
    effect: _ => 'effect',
    where: _ => 'where',
    import: _ => 'import',
    as: _ => 'as',
    exposing: _ => 'exposing',
    [M.open]: _ => M.open,
    [M.close]: _ => M.close,
    type: _ => 'type',
    alias: _ => 'alias',
    port: _ => 'port',
    infix: _ => 'infix',
    double_dot: _ => '..',
    eq: _ => '=',
    arrow: _ => '->',
    colon: _ => ':',
    backslash: _ => '\\',
    underscore: _ => '_',
    dot: _ => '.',

    operator_identifier: _ => choice(
      '+', '-', '*', '/', '//', '^', '==', '/=', '<', '>', '<=', '>=', '&&', '||',
      '++', '<|', '|>', '<<', '>>', '</>', '<?>', '|.', '|=', '::',
    ),

    lower_case_identifier: _ => new RustRegex(
      `${gren ? '[_[\\p{Ll}&&' + U12 + ']]' : '[\\p{Ll}&&' + U12 + ']'}${OLD_CONTINUE}*`,
    ),
  },
};
};
