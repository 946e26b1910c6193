// Ballerina: module imports and definitions, classes and objects, type
// descriptors, statements, expressions with query pipelines, and literals.
// There is no word token: keywords are whole tokens of the one main lexer,
// and numbers and strings are assembled by the parser from small tokens.

const { unreachable } = require('../helpers.js');

const PREC = {
  nil_type: -1,
  // Every binary operator, prefix operator, cast, conditional, field access
  // and select or on-conflict clause shares this level and associates to the
  // left, so each of them ends at the next operator.
  operator: 1,
  union: 2,
  intersection: 1,
  array_member: 0,
  // A return type in a type position ends before "|", "&" and "[".
  signature: 3,
  literal: 1,
  qualifier: 1,
  type_reference: 1,
  module_prefix: 2,
};

const commaSep1 = (rule) => seq(rule, repeat(seq(',', rule)));

module.exports = grammar({
  name: 'ballerina',

  extras: $ => [
    /[\t\n\r ]/,
    /\\\r?\n/,
    $.comment,
  ],

  conflicts: $ => [
    [$.union_type_desc],
    [$.intersection_type_desc],
    [$.variable_reference_expr, $.method_call_expr],
  ],

  rules: {
    source_file: $ => $.module_part,

    module_part: $ => seq(repeat($.import_decl), repeat1($.module_defn)),

    import_decl: $ => seq(
      'import',
      optional(seq($.org_name, '/')),
      $.module_name,
      optional(seq('as', $.import_prefix)),
      ';',
    ),

    org_name: $ => $.identifier,

    module_name: $ => choice($.identifier, seq($.module_name, '.', $.identifier)),

    import_prefix: $ => $.identifier,

    module_defn: $ => choice(
      $.enum_decl,
      $.function_defn,
      $.const_defn,
      $.class_defn,
      $.final_defn,
      $.type_defn,
    ),

    enum_decl: $ => seq(
      optional('public'),
      'enum',
      $.identifier,
      '{',
      commaSep1($.enum_member),
      '}',
      optional(';'),
    ),

    enum_member: $ => seq($.identifier, optional(seq('=', $.const_expr))),

    function_defn: $ => seq(
      optional('public'),
      'function',
      $.identifier,
      $.signature,
      choice($.expr_function_body, $.stmt_block),
    ),

    expr_function_body: $ => seq('=>', $.expression, ';'),

    signature: $ => prec(PREC.signature, seq(
      '(',
      optional($.param_list),
      ')',
      optional(seq('returns', $.type_desc)),
    )),

    // A literal directly before ";" is the literal form; anything longer is
    // a constant expression.
    const_defn: $ => prec(PREC.literal, seq(
      optional('public'),
      'const',
      optional($.builtin_type_name),
      $.identifier,
      '=',
      choice($.const_expr, $.literal),
      ';',
    )),

    class_defn: $ => seq(
      optional('public'),
      optional($.class_type_quals),
      'class',
      $.identifier,
      '{',
      repeat($.class_member),
      '}',
    ),

    class_type_quals: $ => repeat1(choice('distinct', 'readonly', 'isolated', 'client', 'service')),

    class_member: $ => choice(
      $.object_field,
      $.object_type_inclusion,
      $.method_defn,
      $.remote_method_defn,
    ),

    object_field: $ => seq(
      optional(choice('public', 'private')),
      optional('final'),
      $.type_desc,
      $.identifier,
      optional(seq('=', $.expression)),
      ';',
    ),

    object_type_inclusion: $ => seq('*', $.type_reference, ';'),

    method_defn: $ => seq(
      optional($.object_visibility_qual),
      optional($.function_quals),
      'function',
      $.identifier,
      $.signature,
      $.stmt_block,
    ),

    remote_method_defn: $ => seq(
      $.remote_method_quals,
      'function',
      $.identifier,
      $.signature,
      $.stmt_block,
    ),

    // In a class body a visibility keyword before a method head is always
    // the method's qualifier, never the start of a field of function type.
    object_visibility_qual: $ => prec(PREC.qualifier, choice('public', 'private')),

    remote_method_quals: $ => choice(
      seq('remote', optional($.function_quals)),
      seq($.isolated_qual, 'remote', optional($.transactional_qual)),
      seq($.isolated_qual, $.transactional_qual, 'remote'),
      seq($.transactional_qual, 'remote', optional($.isolated_qual)),
      seq($.transactional_qual, $.isolated_qual, 'remote'),
    ),

    function_quals: $ => choice(
      seq($.isolated_qual, optional($.transactional_qual)),
      seq($.transactional_qual, optional($.isolated_qual)),
    ),

    isolated_qual: $ => 'isolated',

    transactional_qual: $ => 'transactional',

    final_defn: $ => seq('final', $.typed_binding_pattern, '=', $.expression, ';'),

    type_defn: $ => seq(optional('public'), 'type', $.identifier, $.type_desc, ';'),

    type_desc: $ => choice(
      $.function_type_desc,
      $.object_type_desc,
      $.union_type_desc,
      $.intersection_type_desc,
      $.postfix_type_desc,
    ),

    function_type_desc: $ => seq(optional($.function_quals), 'function', $.signature),

    object_type_desc: $ => seq('object', '{', repeat($.object_type_members), '}'),

    object_type_members: $ => choice(
      $.object_field,
      $.object_type_inclusion,
      $.method_decl,
      $.remote_method_decl,
    ),

    method_decl: $ => seq(
      optional('public'),
      optional($.function_quals),
      'function',
      $.identifier,
      $.signature,
      ';',
    ),

    remote_method_decl: $ => seq(
      $.remote_method_quals,
      'function',
      $.identifier,
      $.signature,
      ';',
    ),

    // "|" binds tighter than "&"; a chain of one of them is left to the
    // runtime, which parses it both ways.
    union_type_desc: $ => prec(PREC.union, seq($.type_desc, '|', $.type_desc)),

    intersection_type_desc: $ => prec(PREC.intersection, seq($.type_desc, '&', $.type_desc)),

    postfix_type_desc: $ => choice(
      $.optional_type_desc,
      $.array_type_desc,
      $.primary_type_desc,
    ),

    optional_type_desc: $ => seq($.postfix_type_desc, '?'),

    // Further dimensions continue the same array type.
    array_type_desc: $ => prec.right(seq($.array_member_type_desc, repeat1($.array_dimensions))),

    array_dimensions: $ => seq('[', optional($.array_length), ']'),

    array_member_type_desc: $ => prec(PREC.array_member, $.type_desc),

    array_length: $ => choice($.const_reference_expr, $.int_literal),

    primary_type_desc: $ => choice(
      $.builtin_type_name,
      $.nil_type_desc,
      $.singleton_type_desc,
      $.type_reference,
      $.map_type_desc,
      $.record_type_desc,
      $.tuple_type_desc,
      seq('(', $.type_desc, ')'),
    ),

    // "readonly" before a name or "[" at the start of a record field is the
    // type, not the field qualifier.
    builtin_type_name: $ => choice(
      prec(PREC.qualifier, 'readonly'),
      'any',
      'anydata',
      'boolean',
      'byte',
      'error',
      'float',
      'int',
      'string',
    ),

    // A nil type is always read as a singleton literal; this form is kept for
    // the vocabulary but never reduced.
    nil_type_desc: $ => prec(PREC.nil_type, $.nil_literal),

    singleton_type_desc: $ => $.simple_const_no_ref_expr,

    type_reference: $ => prec(PREC.type_reference, choice(
      $.identifier,
      $.qualified_identifier,
      $.builtin_type_qualified_identifier,
    )),

    builtin_type_qualified_identifier: $ => seq($.builtin_type_name, ':', $.identifier),

    map_type_desc: $ => seq('map', '<', $.type_desc, '>'),

    record_type_desc: $ => choice($.inclusive_record_type_desc, $.exclusive_record_type_desc),

    inclusive_record_type_desc: $ => seq('record', '{', repeat($.field_desc), '}'),

    exclusive_record_type_desc: $ => seq(
      'record',
      '{|',
      repeat($.field_desc),
      optional($.rest_field_desc),
      '|}',
    ),

    field_desc: $ => choice($.individual_field_desc, $.record_type_inclusion),

    individual_field_desc: $ => seq(
      optional('readonly'),
      $.type_desc,
      $.field_name,
      optional(choice('?', seq('=', $.default_expression))),
      ';',
    ),

    field_name: $ => $.identifier,

    default_expression: $ => $.expression,

    record_type_inclusion: $ => seq('*', $.type_reference, ';'),

    rest_field_desc: $ => seq($.type_desc, '...', ';'),

    tuple_type_desc: $ => seq('[', $.tuple_member_type_desc_list, ']'),

    tuple_member_type_desc_list: $ => choice(
      $.tuple_rest_desc,
      seq(commaSep1($.type_desc), optional(seq(',', $.tuple_rest_desc))),
    ),

    tuple_rest_desc: $ => seq($.type_desc, '...'),

    // Plain, then defaultable, then included-record parameters, and at most
    // one rest parameter last.
    param_list: $ => choice(
      seq(
        $.param,
        repeat(seq(',', $.param)),
        repeat(seq(',', $.defaultable_param)),
        repeat(seq(',', $.include_record_param)),
        optional(seq(',', $.rest_param)),
      ),
      seq(
        $.defaultable_param,
        repeat(seq(',', $.defaultable_param)),
        repeat(seq(',', $.include_record_param)),
        optional(seq(',', $.rest_param)),
      ),
      $.rest_param,
    ),

    param: $ => seq($.type_desc, optional($.identifier)),

    defaultable_param: $ => seq($.param, '=', $.expression),

    include_record_param: $ => seq('*', $.type_reference, $.identifier),

    rest_param: $ => seq($.type_desc, '...', $.identifier),

    stmt_block: $ => seq('{', repeat($.statement), '}'),

    statement: $ => choice(
      $.local_no_init_var_decl_stmt,
      $.local_var_decl_stmt,
      $.call_stmt,
      $.assign_stmt,
      $.compound_assign_stmt,
      $.destructuring_assign_stmt,
      $.return_stmt,
      $.if_else_stmt,
      $.while_stmt,
      $.break_stmt,
      $.continue_stmt,
      $.foreach_stmt,
      $.panic_stmt,
      $.match_stmt,
    ),

    local_no_init_var_decl_stmt: $ => seq(optional('final'), $.typed_binding_pattern, ';'),

    local_var_decl_stmt: $ => seq(
      optional('final'),
      $.typed_binding_pattern,
      '=',
      $.expression,
      ';',
    ),

    binding_pattern: $ => choice($.wildcard_binding_pattern, $.identifier),

    wildcard_binding_pattern: $ => '_',

    call_stmt: $ => seq($.call_expr, ';'),

    call_expr: $ => choice(
      $.function_call_expr,
      $.method_call_expr,
      seq($.checking_keyword, $.call_expr),
    ),

    assign_stmt: $ => seq($.lvexpr, '=', $.expression, ';'),

    compound_assign_stmt: $ => seq($.lvexpr, $.compound_assignment_operator, $.expression, ';'),

    destructuring_assign_stmt: $ => seq($.wildcard_binding_pattern, '=', $.expression, ';'),

    lvexpr: $ => choice(
      $.variable_reference_expr,
      $.field_access_lvexpr,
      $.member_access_lvexpr,
    ),

    variable_reference_expr: $ => choice($.identifier, $.qualified_identifier),

    field_access_lvexpr: $ => seq($.lvexpr, '.', $.identifier),

    member_access_lvexpr: $ => seq($.lvexpr, '[', $.expression, ']'),

    return_stmt: $ => seq('return', optional($.expression), ';'),

    if_else_stmt: $ => seq(
      'if',
      $.expression,
      $.stmt_block,
      optional(seq('else', choice($.stmt_block, $.if_else_stmt))),
    ),

    while_stmt: $ => seq('while', $.expression, $.stmt_block),

    break_stmt: $ => seq('break', ';'),

    continue_stmt: $ => seq('continue', ';'),

    foreach_stmt: $ => seq('foreach', $.typed_binding_pattern, 'in', $.expression, $.stmt_block),

    panic_stmt: $ => seq('panic', $.inner_expr, ';'),

    match_stmt: $ => seq('match', $.inner_expr, '{', repeat1($.match_clause), '}'),

    match_clause: $ => seq($.match_pattern_list, '=>', $.stmt_block),

    match_pattern_list: $ => choice(
      $.match_pattern,
      seq($.match_pattern_list, '|', $.match_pattern),
    ),

    match_pattern: $ => choice($.wildcard_binding_pattern, $.simple_const_expr),

    simple_const_expr: $ => choice($.simple_const_no_ref_expr, $.const_reference_expr),

    // The keyword "xml" is a token of the vocabulary that no rule uses: it
    // stands in an unreachable branch.
    simple_const_no_ref_expr: $ => choice(
      $.literal,
      seq('-', choice($.int_literal, $.floating_point_literal)),
      unreachable('xml'),
    ),

    expression: $ => choice(
      $.new_expression,
      $.inner_expr,
      $.type_cast_expr,
      $.query_expr,
      $.list_constructor_expr,
      $.mapping_constructor_expr,
    ),

    new_expression: $ => choice($.explicit_new_expression, $.implicit_new_expression),

    explicit_new_expression: $ => seq('new', $.const_reference_expr, $.arg_list),

    implicit_new_expression: $ => seq('new', optional($.arg_list)),

    const_expr: $ => $.inner_expr,

    const_reference_expr: $ => choice($.identifier, $.qualified_identifier),

    // A primary expression at the right edge of a field access or a
    // conditional ends before "." and "[": the access applies to the
    // enclosing expression.
    inner_expr: $ => choice(
      prec.left(PREC.operator, $.primary_expr),
      $.logical_expr,
      $.nil_lifted_expr,
      $.equality_expr,
      $.relational_expr,
    ),

    logical_expr: $ => choice($.logical_or_expr, $.logical_and_expr),

    logical_or_expr: $ => binary($, '||'),

    logical_and_expr: $ => binary($, '&&'),

    nil_lifted_expr: $ => choice(
      $.binary_bitwise_expr,
      $.shift_expr,
      $.additive_expr,
      $.multiplicative_expr,
      $.unary_numeric_expression,
    ),

    binary_bitwise_expr: $ => choice($.binary_and_expr, $.binary_or_expr, $.binary_xor_expr),

    binary_and_expr: $ => binary($, '&'),

    binary_or_expr: $ => binary($, '|'),

    binary_xor_expr: $ => binary($, '^'),

    equality_expr: $ => binary($, choice('==', '!=', '===', '!==')),

    relational_expr: $ => binary($, choice('<', '>', '>=', '<=')),

    shift_expr: $ => binary($, choice('<<', '>>', '>>>')),

    additive_expr: $ => binary($, choice('+', '-')),

    multiplicative_expr: $ => binary($, choice('*', '/', '%')),

    unary_numeric_expression: $ => prec.left(PREC.operator, seq(choice('-', '~'), $.expression)),

    type_cast_expr: $ => prec.left(PREC.operator, seq('<', $.type_desc, '>', $.expression)),

    checking_keyword: $ => choice('check', 'checkpanic'),

    primary_expr: $ => choice(
      $.call_expr,
      $.variable_reference_expr,
      $.literal,
      $.error_constructor_expr,
      $.member_access_expr,
      $.field_access_expr,
      $.conditional_expr,
      seq('(', $.inner_expr, ')'),
    ),

    // Before "on" a complete query ends, so the "in" expression of a join
    // leaves "on" to the join condition.
    query_expr: $ => prec.left(seq(
      optional($.query_construct_type),
      $.query_pipeline,
      $.select_clause,
      optional($.on_conflict_clause),
    )),

    query_construct_type: $ => choice('map', 'stream'),

    query_pipeline: $ => seq($.from_clause, repeat($.intermediate_clause)),

    intermediate_clause: $ => choice(
      $.from_clause,
      $.where_clause,
      $.let_clause,
      $.join_clause,
      $.order_by_clause,
      $.limit_clause,
    ),

    from_clause: $ => seq('from', $.typed_binding_pattern, 'in', $.expression),

    where_clause: $ => seq('where', $.expression),

    let_clause: $ => seq('let', commaSep1($.let_var_decl)),

    join_clause: $ => seq(
      optional('outer'),
      'join',
      $.typed_binding_pattern,
      'in',
      $.expression,
      $.join_on_condition,
    ),

    join_on_condition: $ => seq('on', $.expression, 'equals', $.expression),

    order_by_clause: $ => seq('order', 'by', commaSep1($.order_key)),

    order_key: $ => seq($.expression, optional($.order_direction)),

    order_direction: $ => choice('ascending', 'descending'),

    limit_clause: $ => seq('limit', $.expression),

    select_clause: $ => prec.left(PREC.operator, seq('select', $.expression)),

    on_conflict_clause: $ => prec.left(PREC.operator, seq('on', 'conflict', $.expression)),

    typed_binding_pattern: $ => seq($.inferable_type_desc, $.binding_pattern),

    inferable_type_desc: $ => choice('var', $.type_desc),

    let_var_decl: $ => seq($.typed_binding_pattern, '=', $.expression),

    literal: $ => prec(PREC.literal, choice(
      $.nil_literal,
      $.boolean_literal,
      $.int_literal,
      $.floating_point_literal,
      $.string_literal,
    )),

    nil_literal: $ => choice('null', seq('(', ')')),

    boolean_literal: $ => choice('true', 'false'),

    error_constructor_expr: $ => seq('error', '(', $.inner_expr, ')'),

    list_constructor_expr: $ => seq('[', optional($.expr_list), ']'),

    expr_list: $ => commaSep1($.expression),

    mapping_constructor_expr: $ => seq('{', optional($.field_list), '}'),

    field_list: $ => commaSep1($.field),

    field: $ => seq($.field_name, ':', $.expression),

    member_access_expr: $ => seq($.primary_expr, '[', $.expression, ']'),

    field_access_expr: $ => prec.left(PREC.operator, seq($.primary_expr, '.', $.expression)),

    function_call_expr: $ => seq($.function_reference, $.arg_list),

    method_call_expr: $ => seq($.identifier, '.', $.identifier, $.arg_list),

    arg_list: $ => seq(
      '(',
      optional(choice(
        seq($.positional_args, optional(seq(',', $.other_args))),
        $.other_args,
      )),
      ')',
    ),

    // A "," after a positional argument always continues the positional run.
    positional_args: $ => prec.right(commaSep1($.positional_arg)),

    positional_arg: $ => $.expression,

    other_args: $ => choice($.named_args, $.rest_args),

    named_args: $ => commaSep1($.named_arg),

    named_arg: $ => seq($.identifier, '=', $.expression),

    rest_args: $ => seq('...', $.expression),

    function_reference: $ => choice($.identifier, $.qualified_identifier),

    qualified_identifier: $ => seq($.module_prefix, ':', $.identifier),

    // An identifier before ":" is always a module prefix.
    module_prefix: $ => prec(PREC.module_prefix, $.identifier),

    conditional_expr: $ => choice($.ternary_conditional_expr, $.nil_conditional_expr),

    ternary_conditional_expr: $ => prec.left(PREC.operator, seq(
      $.expression, '?', $.expression, ':', $.expression,
    )),

    nil_conditional_expr: $ => binary($, '?:'),

    // A whole number before "." is an integer: in expressions the point
    // begins a field access.
    int_literal: $ => prec(PREC.literal, choice($.decimal_number, $.hex_int_literal)),

    decimal_number: $ => choice('0', seq($.non_zero_digit, repeat($.digit))),

    non_zero_digit: $ => /[1-9]/,

    digit: $ => /[0-9]/,

    hex_int_literal: $ => prec(PREC.literal, seq($.hex_indicator, $.hex_number)),

    hex_indicator: $ => choice('0x', '0X'),

    hex_number: $ => repeat1($.hex_digit),

    hex_digit: $ => choice($.digit, /[a-f]/, /[A-F]/),

    floating_point_literal: $ => choice(
      $.decimal_floating_point_number,
      $.hex_floating_point_literal,
    ),

    decimal_floating_point_number: $ => choice(
      seq($.dotted_decimal_number, optional($.exponent), optional($.floating_point_type_suffix)),
      seq($.decimal_number, $.exponent, optional($.floating_point_type_suffix)),
      seq($.decimal_number, $.floating_point_type_suffix),
    ),

    dotted_decimal_number: $ => seq(optional($.decimal_number), '.', repeat1($.digit)),

    exponent: $ => seq($.exponent_indicator, optional($.sign), repeat1($.digit)),

    exponent_indicator: $ => choice('e', 'E'),

    hex_floating_point_literal: $ => seq($.hex_indicator, $.hex_floating_point_number),

    hex_floating_point_number: $ => choice(
      seq($.dotted_hex_number, optional($.hex_exponent)),
      seq($.hex_number, $.hex_exponent),
    ),

    dotted_hex_number: $ => seq(optional($.hex_number), '.', $.hex_number),

    hex_exponent: $ => seq($.hex_exponent_indicator, optional($.sign), repeat1($.digit)),

    hex_exponent_indicator: $ => choice('p', 'P'),

    sign: $ => choice('+', '-'),

    floating_point_type_suffix: $ => choice($.decimal_type_suffix, $.float_type_suffix),

    decimal_type_suffix: $ => choice('d', 'D'),

    float_type_suffix: $ => choice('f', 'F'),

    identifier: $ => /[A-Za-z][A-Za-z0-9_]*/,

    compound_assignment_operator: $ => seq($.binary_operator, '='),

    binary_operator: $ => choice('+', '-', '*', '/', '&', '|', '^', '<<', '>>', '>>>'),

    // The backtick and "${" are tokens of the vocabulary that no rule uses,
    // as "xml" above.
    string_literal: $ => choice($.double_quoted_string_literal, unreachable('`', '${')),

    double_quoted_string_literal: $ => seq('"', optional($.string_body), '"'),

    // Body text outranks a comment and a leading tab or carriage return; it
    // is immediate, so after a line feed the escape run takes the tabs.
    string_body: $ => repeat1(choice(token.immediate(prec(1, /[^\n"\\]+/)), $.string_escape)),

    string_escape: $ => choice($.string_single_escpace, $.numeric_escape),

    // A backslash inside a string is always this token alone, never "\u".
    string_single_escpace: $ => choice('\t', '\n', '\r', token(prec(1, '\\'))),

    numeric_escape: $ => seq('\\u', '{', $.code_point, '}'),

    code_point: $ => repeat1($.hex_digit),

    comment: $ => token(seq(choice('#', '//'), /[^\n]*/)),
  },
});

function binary($, operator) {
  return prec.left(PREC.operator, seq($.expression, operator, $.expression));
}
