// Roc: modules, applications, packages and platforms with their headers,
// imports, type annotations and definitions, value declarations, blocks,
// expressions, patterns and literals. The external scanner ends the lines of
// multi-line strings, reads the two-word "else if", tells the commas between
// the parameters of a record field's function type from other commas, and
// splits a minus written directly before a digit.

const PREC = {
  pattern: 1,
  operand: -1,
  field: 1,
  postfix: 2,
  inferred: 1,
  variable: -1,
};

const UPPER = /\p{Lu}\p{XID_Continue}*/;

const commaList = rule => seq(rule, repeat(seq(',', rule)), optional(','));

module.exports = grammar({
  name: 'roc',

  word: $ => $._lower_identifier,

  extras: $ => [
    $.line_comment,
    $.doc_comment,
    /[\t-\r \u200B\u2060\uFEFF]/,
    /\\\r?n/,
  ],

  externals: $ => [
    $._newline,
    $._end_newline,
    $._indent,
    $._dedent,
    $.comment,
    ']',
    ')',
    '}',
    'except',
    $._else_if,
    $._record_function_param_comma,
    $._minus_before_digit,
  ],

  conflicts: $ => [
    [$.tag_expr, $.tag_pattern],
    [$.record_expr, $.record_pattern],
    [$.nominal_record_expr, $.nominal_record_pattern],
    [$.variable_expr, $.identifier_pattern],
    [$.list_expr, $.list_pattern],
    [$._primary_expr, $._atomic_pattern],
    [$._primary_expr, $._pattern],
    [$.record_field_expr, $.record_field_pattern],
    [$.record_field_expr, $._atomic_pattern],
    [$.annotation_pre_colon, $.record_field_expr],
    [$.function_type, $.record_function_type],
    [$.concrete_type, $._long_upper_identifier],
    [$.string, $.string_pattern],
    [$.string, $._string_pattern_char],
    [$._type_annotation, $.function_type],
    [$.annotation_pre_colon, $.record_field_expr, $.record_field_pattern],
    [$.apply_type_arg, $.function_type],
    [$.record_field_expr, $.record_field_pattern, $.variable_expr],
  ],

  rules: {
    file: $ => seq(optional($._header), repeat1($._module_elem)),

    _module_elem: $ => choice(
      alias($._module_value_declaration, $.value_declaration),
      alias($._module_var_declaration, $.var_declaration),
      $.expect,
      $.expr_body,
      $.import_expr,
      $.import_file_expr,
      $.annotation_type_def,
      $.alias_type_def,
      $.opaque_type_def,
      $.nominal_type_def,
    ),

    expect: $ => seq('expect', field('body', $.expr_body)),

    _module_value_declaration: $ => seq(
      $.decl_left,
      '=',
      field('body', alias($._declaration_body, $.expr_body)),
    ),

    value_declaration: $ => seq(optional($.annotation_type_def), $._module_value_declaration),

    _module_var_declaration: $ => seq(
      'var',
      field('name', $.identifier),
      '=',
      field('body', alias($._declaration_body, $.expr_body)),
    ),

    var_declaration: $ => seq(optional($.annotation_type_def), $._module_var_declaration),

    body_expression: $ => seq(
      '{',
      repeat1(choice(
        $.value_declaration,
        $.var_declaration,
        $.local_type_binding,
        $.expect,
        $._expr_inner,
      )),
      '}',
    ),

    local_type_binding: $ => seq($.concrete_type, ':', $.bound_variable),

    expr_body: $ => $._expr_inner,

    // The body after "=" and "dbg"; shown as expr_body.
    _declaration_body: $ => $._expr_inner,

    _primary_expr: $ => choice(
      $.const,
      $.parenthesized_expr,
      alias($._parenthesized_negative, $.parenthesized_expr),
      $._variable_expr,
      $.tag_expr,
      $.nominal_constructor_expr,
      $.nominal_record_expr,
      $.record_expr,
      $.list_expr,
      $.tuple_expr,
      $.anon_fun_expr,
      $.operator_as_function_expr,
      $.body_expression,
      $.if_expr,
      $.match_expr,
      $.for_expr,
      $.while_expr,
      $.dbg_expr,
      $.crash_expr,
      $.early_return_expr,
      $.break_expr,
      $.todo_expr,
    ),

    _postfix_expr: $ => choice(
      $._primary_expr,
      $.field_access_expr,
      $.tuple_access_expr,
      $.function_call_pnc_expr,
      $.suffix_op_expr,
    ),

    _atom_expr: $ => choice($._postfix_expr, $.prefixed_expression),

    _expr_inner: $ => choice(prec(PREC.operand, $._atom_expr), $.bin_op_expr),

    prefixed_expression: $ => seq(
      choice('!', '*', '-', '^'),
      choice($._postfix_expr, $.prefixed_expression),
    ),

    dbg_expr: $ => seq('dbg', alias($._declaration_body, $.expr_body)),

    for_expr: $ => seq(
      'for',
      field('pattern', $._pattern),
      'in',
      field('iterable', $._expr_inner),
      field('body', $._expr_inner),
    ),

    while_expr: $ => seq('while', field('guard', $._expr_inner), field('body', $.body_expression)),

    break_expr: _ => 'break',

    crash_expr: $ => seq('crash', field('message', $.expr_body)),

    early_return_expr: $ => seq('return', field('body', $.expr_body)),

    _variable_expr: $ => $.variable_expr,

    parenthesized_expr: $ => seq('(', field('expression', $.expr_body), ')'),

    // "(" then the scanner's minus and an unsigned number.
    _parenthesized_negative: $ => seq(
      '(',
      field('expression', alias($._negative_literal, $.prefixed_expression)),
      ')',
    ),

    _negative_literal: $ => seq(
      field('operator', alias($._minus_before_digit, $.operator_identifier)),
      $._unsigned_number,
    ),

    if_expr: $ => prec.right(seq(
      'if',
      field('guard', $._expr_inner),
      $.then,
      repeat($.else_if),
      optional($.else),
    )),

    else: $ => seq('else', $._expr_inner),

    then: $ => field('then', $._expr_inner),

    else_if: $ => seq(alias($._else_if, 'else if'), field('guard', $._expr_inner), $.then),

    field_access_expr: $ => prec(PREC.postfix, seq(
      field('target', $._postfix_expr),
      choice('.', $.optional_access),
      alias(token.immediate(/[$_]?_*\p{Ll}\p{XID_Continue}*!?/), $.identifier),
    )),

    optional_access: _ => '.?',

    tuple_access_expr: $ => prec(PREC.postfix, seq(
      field('target', $._postfix_expr),
      '.',
      field('index', alias(token.immediate(/[0-9][0-9_]*/), $.int)),
    )),

    nominal_constructor_expr: $ => seq(
      $.tag,
      token.immediate('.('),
      field('value', $._expression_args),
      ')',
    ),

    nominal_record_expr: $ => seq(
      $.tag,
      token.immediate('.{'),
      optional($._record_expr_fields),
      '}',
    ),

    function_call_pnc_expr: $ => prec(PREC.postfix, seq(
      field('caller', $._postfix_expr),
      token.immediate('('),
      optional(field('args', $._expression_args)),
      ')',
    )),

    _expression_args: $ => commaList($._expr_inner),

    operator_as_function_expr: $ => seq(
      '(',
      field('operator', $.operator_identifier),
      token.immediate(')'),
    ),

    bin_op_expr: $ => prec.right(seq(
      field('part', $._atom_expr),
      field('part', repeat1(seq(alias($.operator_identifier, $.operator), $._atom_expr))),
    )),

    suffix_op_expr: $ => prec(PREC.postfix, seq(field('part', $._postfix_expr), field('part', $.suffix_operator))),

    match: _ => 'match',

    _match_start: $ => seq($.match, $._expr_inner),

    match_expr: $ => seq(
      $._match_start,
      '{',
      repeat1(field('branch', $.match_branch)),
      '}',
    ),

    match_branch: $ => seq(
      field('pattern', $._pattern),
      optional(seq('if', alias($._expr_inner, $.if))),
      $.fat_arrow,
      field('expr', $.expr_body),
      optional(','),
    ),

    tag_expr: $ => $.tag,

    anon_fun_expr: $ => seq(
      '|',
      optional(field('args', $.argument_patterns)),
      '|',
      field('body', $.expr_body),
    ),

    wildcard_pattern: _ => '_',

    record_builder_suffix: _ => token.immediate(/(\.\p{Lu}\p{XID_Continue}*)+/),

    record_field_expr: $ => choice(
      prec(PREC.field, alias($.identifier, $.field_name)),
      seq(
        alias($.identifier, $.field_name),
        ':',
        choice($.expr_body, alias($.wildcard_pattern, $.unset_record_field)),
      ),
    ),

    record_expr: $ => seq(
      '{',
      optional($._record_expr_fields),
      '}',
      optional(field('builder', $.record_builder_suffix)),
    ),

    _record_expr_fields: $ => commaList(choice($.record_field_expr, $.spread_expr)),

    _list_body: $ => commaList(field('exprList', choice($._expr_inner, $.spread_expr))),

    list_expr: $ => seq('[', optional($._list_body), ']'),

    spread_expr: $ => seq('..', $._expr_inner),

    todo_expr: _ => '...',

    _tuple_body: $ => seq(
      field('expr', $._expr_inner),
      ',',
      field('expr', $._expr_inner),
      repeat(seq(',', field('expr', $._expr_inner))),
      optional(','),
    ),

    tuple_expr: $ => seq('(', $._tuple_body, ')'),

    _pattern: $ => choice(
      $.wildcard_pattern,
      $.identifier_pattern,
      $.nominal_constructor_pattern,
      $.nominal_record_pattern,
      $.paren_pattern,
      $.spread_pattern,
      $.tag_pattern,
      $.tuple_pattern,
      $.list_pattern,
      $.record_pattern,
      alias(choice($.const, $.string_pattern), $.const_pattern),
      $.as_pattern,
      $.cons_pattern,
      $.disjunct_pattern,
      $.conjunct_pattern,
    ),

    as_pattern: $ => seq(field('pattern', $._atomic_pattern), 'as', $.identifier),

    identifier_pattern: $ => $.identifier,

    nominal_constructor_pattern: $ => seq(
      $.tag,
      token.immediate('.('),
      field('value', $._nominal_pattern_payload),
      ')',
    ),

    _nominal_pattern_payload: $ => commaList($._pattern),

    nominal_record_pattern: $ => seq(
      $.tag,
      token.immediate('.{'),
      optional($._record_pattern_fields),
      '}',
    ),

    cons_pattern: $ => prec.left(PREC.pattern, seq($._pattern, '::', $._pattern)),

    disjunct_pattern: $ => prec.left(PREC.pattern, seq($._pattern, '|', $._pattern)),

    conjunct_pattern: $ => prec.left(PREC.pattern, seq($._pattern, '&', $._pattern)),

    paren_pattern: $ => seq('(', $._pattern, ')'),

    spread_pattern: $ => prec.right(seq('..', optional(choice($.identifier, seq('as', $.identifier))))),

    tag_pattern: $ => seq(
      $.tag,
      optional(seq(token.immediate('('), optional(field('args', $._pattern_args)), ')')),
    ),

    tuple_pattern: $ => seq('(', $._tuple_pattern_body, ')'),

    _tuple_pattern_body: $ => seq(
      $._atomic_pattern,
      ',',
      optional(commaList($._atomic_pattern)),
    ),

    argument_patterns: $ => $._pattern_args,

    _pattern_args: $ => commaList($._atomic_pattern),

    _atomic_pattern: $ => choice(
      $.wildcard_pattern,
      $.identifier_pattern,
      $.nominal_constructor_pattern,
      $.nominal_record_pattern,
      $.paren_pattern,
      $.spread_pattern,
      $.tag_pattern,
      $.tuple_pattern,
      $.list_pattern,
      $.record_pattern,
      $.const,
      alias($.string_pattern, $.const_pattern),
      $.mutable_pattern,
      'null',
    ),

    mutable_pattern: $ => seq('var', $.identifier_pattern),

    decl_left: $ => choice(
      $.wildcard_pattern,
      $.identifier_pattern,
      $.nominal_constructor_pattern,
      $.nominal_record_pattern,
      $.tag_pattern,
      $.tuple_pattern,
      $.list_pattern,
      $.record_pattern,
    ),

    list_pattern: $ => seq(
      '[',
      optional(seq($._atomic_pattern, repeat(seq(',', $._atomic_pattern)))),
      ']',
    ),

    record_pattern: $ => seq('{', optional($._record_pattern_fields), '}'),

    _record_pattern_fields: $ => commaList(choice($.spread_pattern, $.record_field_pattern)),

    record_field_pattern: $ => choice(
      prec(PREC.field, alias($.identifier, $.field_name)),
      seq(alias($.identifier, $.field_name), ':', $._atomic_pattern),
    ),

    _header: $ => choice($.app_header, $.package_header, $.platform_header, $.module_header),

    package_header: $ => seq('package', $.provides_list, $.packages_list),

    app_header: $ => seq('app', $.provides_list, $.packages_list),

    platform_header: $ => seq('platform', alias($.string, $.name), $.platform_header_body),

    platform_header_body: $ => seq(
      $.requires,
      $.platform_exposes,
      $.packages,
      $.provides,
      optional($.hosted),
      optional($.targets),
    ),

    module_header: $ => seq('module', $.module_exposes),

    packages: $ => seq('packages', $.record_pattern),

    packages_list: $ => seq(
      '{',
      optional(commaList(choice($.package_ref, $.platform_ref))),
      '}',
    ),

    package_ref: $ => seq($.identifier, ':', $.string),

    platform_ref: $ => seq($.identifier, ':', 'platform', alias($.string, $.package_uri)),

    module_exposes: $ => seq('[', optional(commaList($.ident)), ']'),

    platform_exposes: $ => seq(
      'exposes',
      '[',
      optional(commaList($.platform_exposed_item)),
      ']',
    ),

    platform_exposed_item: $ => seq(
      choice($.identifier, $.module),
      repeat(seq(token.immediate('.'), choice('*', $.identifier, $.module))),
    ),

    exposing: $ => seq('exposing', '[', optional(commaList($.ident)), ']'),

    import_ident: $ => seq(
      optional(seq($.identifier, '.')),
      $.module,
      repeat(seq('.', $.module)),
    ),

    import_path: $ => choice(
      seq(
        field('root', choice('/', './', /(\.\.\/)+/)),
        repeat(seq(choice($.identifier, $.module), token.immediate('/'))),
        $.module,
        repeat(seq(token.immediate('.'), $.module)),
      ),
      seq(
        $.module,
        repeat1(seq(token.immediate('/'), $.module)),
        repeat(seq(token.immediate('.'), $.module)),
      ),
    ),

    _import_body: $ => seq(
      choice($.import_ident, $.import_path),
      optional(seq(alias('as', $.as), $.module)),
      optional($.exposing),
    ),

    import_expr: $ => seq('import', $._import_body),

    import_file_expr: $ => seq(
      'import',
      $.string,
      alias('as', $.as),
      $.identifier,
      ':',
      $.concrete_type,
    ),

    to: _ => 'to',

    provides: $ => choice(
      seq('provides', $.platform_symbol_map),
      seq(
        'provides',
        '[',
        optional($.identifier),
        repeat(seq(',', $.identifier)),
        optional(','),
        ']',
        optional(seq($.to, choice($.string, $.ident))),
      ),
    ),

    hosted: $ => seq('hosted', $.platform_symbol_map),

    platform_symbol_map: $ => seq(
      '{',
      optional(commaList(seq(
        field('symbol', choice($.string, $.identifier)),
        ':',
        field('implementation', $._variable_expr),
      ))),
      '}',
    ),

    targets: $ => seq('targets', ':', $.record_expr),

    provides_list: $ => seq(
      '[',
      optional(choice($.identifier, $.module)),
      repeat(seq(',', choice($.identifier, $.module))),
      optional(','),
      ']',
    ),

    requires: $ => choice(
      seq('requires', '{', optional($.requires_entries), '}'),
      seq('requires', '{', '}', '{', optional(commaList($.typed_ident)), '}'),
    ),

    requires_entries: $ => commaList($.requires_entry),

    requires_entry: $ => choice($.requires_for_clause, $.typed_ident),

    requires_for_clause: $ => seq(
      '[',
      optional(commaList(seq($.module, ':', $.bound_variable))),
      ']',
      'for',
      $.identifier,
      ':',
      $._type_annotation,
    ),

    annotation_type_def: $ => seq($.annotation_pre_colon, ':', $._type_annotation),

    alias_type_def: $ => seq($.apply_type, ':', field('body', $._type_annotation)),

    opaque_type_def: $ => seq(
      $.apply_type,
      alias('::', $.double_colon),
      $._type_annotation,
      optional($.nominal_methods),
    ),

    colon_equals: _ => ':=',

    nominal_type_def: $ => seq(
      $.apply_type,
      $.colon_equals,
      $._type_annotation,
      optional($.nominal_methods),
    ),

    nominal_methods: $ => seq(
      token.immediate('.{'),
      repeat(choice($._module_elem, $.inferred_associated_annotation)),
      '}',
    ),

    inferred_associated_annotation: $ => prec(PREC.inferred, seq(
      $.annotation_pre_colon,
      ':',
      alias($.wildcard_pattern, $.inferred),
    )),

    _type_annotation: $ => choice($._atomic_type, $.function_type, $.where_implements),

    _atomic_type: $ => choice(
      alias($.wildcard_pattern, $.inferred),
      '*',
      $.bound_variable,
      $.parenthesized_type,
      $.tuple_type,
      $.tags_type,
      $.apply_type,
      $.record_type,
    ),

    function_type: $ => choice(
      seq(
        field('param', $._atomic_type),
        repeat(seq(',', field('param', $._atomic_type))),
        $._function_type_result,
      ),
      seq('(', ')', $._function_type_result),
    ),

    _function_type_result: $ => seq(choice($.arrow, $.fat_arrow), $._atomic_type),

    parenthesized_type: $ => seq('(', $._type_annotation, ')'),

    tuple_type: $ => seq('(', $._tuple_type_body, ')'),

    _tuple_type_body: $ => seq(
      $._type_annotation,
      ',',
      $._type_annotation,
      repeat(seq(',', $._type_annotation)),
      optional(','),
    ),

    where: _ => 'where',

    where_implements: $ => seq(
      field('type', choice($._atomic_type, $.function_type)),
      $.where,
      field('implements', $.static_dispatch_list),
    ),

    static_dispatch_list: $ => seq('[', optional($._static_dispatch_entries), ']'),

    _static_dispatch_entries: $ => commaList($.static_dispatch),

    static_dispatch: $ => seq($.static_dispatch_target, ':', $.function_type),

    static_dispatch_target: $ => seq($.bound_variable, '.', $.identifier),

    bound_variable: _ => /_*\p{Ll}\p{XID_Continue}*/,

    spread_type: $ => seq('..', optional($.type_variable)),

    tags_type: $ => seq('[', optional($._tag_type_entries), ']'),

    _tag_type_entries: $ => commaList(choice($.spread_type, $.tag_type)),

    tag_type: $ => seq(field('name', $._upper_identifier), optional($._apply_type_args)),

    type_variable: $ => $.bound_variable,

    apply_type: $ => seq($.concrete_type, optional($._apply_type_args)),

    concrete_type: $ => seq($._upper_identifier, repeat(seq('.', $._upper_identifier))),

    _apply_type_args: $ => field('type_args', seq(
      token.immediate('('),
      $._apply_type_arg_list,
      ')',
    )),

    _apply_type_arg_list: $ => commaList($.apply_type_arg),

    apply_type_arg: $ => choice($._atomic_type, $.function_type),

    typed_ident: $ => seq($.identifier, ':', $._type_annotation),

    record_type: $ => seq('{', optional($._record_type_fields), '}'),

    _record_type_fields: $ => commaList(choice($.spread_type, $.record_field_type)),

    optional_field: _ => '?:',

    // The default's "??" is a token of its own beside the operator "??"; the
    // operator shares its public symbol.
    record_field_type: $ => choice(
      seq(
        $._record_type_field_name,
        ':',
        choice($._type_annotation, alias($.record_function_type, $.function_type)),
        optional(seq(alias(token(prec(1, '??')), $.default_value), $.expr_body)),
      ),
      seq($._record_type_field_name, $.optional_field, $._type_annotation),
    ),

    // A function type whose parameters are separated by the scanner's comma.
    record_function_type: $ => choice(
      seq(
        field('param', $._atomic_type),
        repeat(seq($._record_function_param_comma, field('param', $._atomic_type))),
        $._function_type_result,
      ),
      seq('(', ')', $._function_type_result),
    ),

    _record_type_field_name: $ => alias(choice($.identifier, $.wildcard_pattern), $.field_name),

    annotation_pre_colon: $ => $.identifier,

    const: $ => choice(
      'false',
      'true',
      $._unsigned_number,
      $.negative_number,
      $.typed_string,
      $.string,
      $.multiline_string,
      $.char,
    ),

    _unsigned_number: $ => choice($.int, $.number_with_suffix, $.float, $.xint),

    negative_number: $ => choice(
      alias(/-([0-9][0-9_]*|[0-9][0-9_]*\.[0-9][0-9_]*|[0-9][0-9_]*(\.[0-9][0-9_]*)?[eE][+-]?[0-9][0-9_]*|0[xX][0-9a-fA-F][0-9a-fA-F_]*|0[oO][0-7][0-7_]*|0[bB][01][01_]*)\.\p{Lu}\p{XID_Continue}*/, $.number_with_suffix),
      alias(/-[0-9][0-9_]*(\.[0-9][0-9_]*([eE][+-]?[0-9][0-9_]*)?|[eE][+-]?[0-9][0-9_]*)(f32|f64)?/, $.float),
      alias(/-0[xX][0-9a-fA-F][0-9a-fA-F_]*/, $.xint),
      alias(/-0[oO][0-7][0-7_]*/, $.xint),
      alias(/-0[bB][01][01_]*/, $.xint),
      alias(/-[0-9][0-9_]*/, $.int),
    ),

    typed_string: $ => choice(
      seq($.string, alias(token.immediate(/\.\p{Lu}\p{XID_Continue}*/), $.literal_type_suffix)),
      seq($.multiline_string, alias(/\.\p{Lu}\p{XID_Continue}*/, $.literal_type_suffix)),
    ),

    string: $ => seq(
      '"',
      repeat(choice(token.immediate(/[^\x00\n"\\]/), $.escape_char, $.interpolation_char)),
      '"',
    ),

    multiline_string: $ => prec.right(repeat1(seq(
      '\\\\',
      repeat(choice(token.immediate(/[^\x00\n\\]/), $.escape_char, $.interpolation_char)),
      $._newline,
    ))),

    escape_char: _ => token.immediate(/\\(["'\\abfnrtv]|\$\{|u\([0-9a-fA-F]{1,8}\))/),

    interpolation_char: $ => seq(token.immediate('${'), $._expr_inner, '}'),

    string_pattern: $ => seq(
      '"',
      repeat($._string_pattern_char),
      $.string_pattern_capture,
      repeat(choice($._string_pattern_char, $.string_pattern_capture)),
      '"',
    ),

    _string_pattern_char: $ => choice(
      token.immediate(/[^\x00\n"$\\]/),
      token.immediate('$'),
      $.escape_char,
    ),

    string_pattern_capture: $ => seq(token.immediate('${'), $._pattern, '}'),

    _simple_char_char: _ => token.immediate(/[^\x00\x07\x08\t-\r'\\]/),

    char: $ => seq("'", choice($.escape_char, $._simple_char_char), token.immediate("'")),

    int: _ => /[0-9][0-9_]*/,

    number_with_suffix: _ => /([0-9][0-9_]*|[0-9][0-9_]*\.[0-9][0-9_]*|[0-9][0-9_]*(\.[0-9][0-9_]*)?[eE][+-]?[0-9][0-9_]*|0[xX][0-9a-fA-F][0-9a-fA-F_]*|0[oO][0-7][0-7_]*|0[bB][01][01_]*)\.\p{Lu}\p{XID_Continue}*/,

    float: _ => /[0-9][0-9_]*(\.[0-9][0-9_]*([eE][+-]?[0-9][0-9_]*)?|[eE][+-]?[0-9][0-9_]*)(f32|f64)?/,

    xint: $ => choice($._hex_int, $._ocal_int, $._binary_int),

    _hex_int: _ => /0[xX][0-9a-fA-F][0-9a-fA-F_]*/,

    _ocal_int: _ => /0[oO][0-7][0-7_]*/,

    _binary_int: _ => /0[bB][01][01_]*/,

    arrow: _ => '->',

    fat_arrow: _ => '=>',

    variable_expr: $ => prec(PREC.variable, seq(optional($._module_prefix), $.identifier)),

    _long_upper_identifier: $ => seq(
      optional($._module_prefix),
      alias($._upper_identifier, $.identifier),
    ),

    _module_prefix: $ => repeat1(seq($.module, token.immediate('.'))),

    ident: $ => choice($.identifier, $.module),

    identifier: $ => choice(
      $._lower_identifier,
      /\$?_*\p{Ll}\p{XID_Continue}*!/,
      /\$?_+\p{Ll}\p{XID_Continue}*/,
      seq('$', $._lower_identifier),
    ),

    tag: $ => $._long_upper_identifier,

    module: $ => $._upper_identifier,

    _upper_identifier: _ => UPPER,

    doc_comment: _ => /##[^\n]*/,

    line_comment: _ => /#[^\n\x00]*/,

    suffix_operator: _ => token.immediate('?'),

    operator_identifier: $ => choice(
      $._non_pipe_operator_identifier,
      '|>', 'and', 'or', '&&', '||', '+', '/', '//', '<=', '<', '>=', '>', '%',
      '..<', '..=', '==', '!=', '??', '?', '->',
    ),

    _non_pipe_operator_identifier: $ => choice(
      '*',
      '-',
      '^',
      alias($._minus_before_digit, '-'),
    ),

    _lower_identifier: _ => /\p{Ll}\p{XID_Continue}*/,
  },
});
