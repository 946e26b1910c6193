/**
 * F# grammar.
 *
 * Layout (offside) tokens, preprocessor branches, triple-quoted and
 * multi-dollar strings, block comment content and type applications come
 * from the external scanner in src/scanner_body.h, which the signature
 * grammar compiles too.
 */

const PREC = {
  SEQ_EXPR: 1,
  OR_EXPR: 3,
  PREFIX_EXPR: 4,
  MUTATE: 5,
  TUPLE: 6,
  INFIX: 10,
  APP: 10,
  CAST: 10,
  PREFIX_OP: 12,
  DOT: 20,
  // patterns
  PAT_LOOSE: 1,
  PAT_ATTR: 2,
  PAT_TYPED: 3,
  PAT_OPTIONAL: 4,
  PAT_APP: 5,
  // types
  TYPE_CONSTRAINED: 1,
  TYPE_FUN: 3,
  TYPE_POSTFIX: 5,
  TYPE_FLEX: 7,
  // preprocessor conditions
  PP_OR: 1,
  PP_AND: 2,
  PP_NOT: 3,
};

const IDENT_START = /[A-Za-z_\p{XID_Start}]/;
const OP_CHAR = /[!%&*+\-./<=>?@^|~]/;

function sep1(rule, separator) {
  return seq(rule, repeat(seq(separator, rule)));
}

function imm(rule) {
  return token.immediate(rule);
}

module.exports = grammar({
  name: 'fsharp',

  extras: $ => [
    /[ \s\f\uFEFF\u2060\u200B;]|\\\r?\n/,
    $.xml_doc,
    $.line_comment,
    $.block_comment,
    $.compiler_directive_decl,
    $.preproc_line,
    $.preproc_inactive,
  ],

  word: $ => $.identifier,

  supertypes: $ => [
    $._module_elem,
    $._pattern,
    $._expression,
    $._type,
    $._static_parameter,
    $._type_defn_body,
  ],

  reserved: {
    global: $ => ['namespace', 'open', 'type', 'as'],
  },

  externals: $ => [
    $._newline,
    $._indent,
    $._dedent,
    'then',
    'else',
    'elif',
    '#if',
    '#else',
    '#endif',
    'class',
    'begin',
    $._struct_begin,
    $._interface_begin,
    'end',
    'and',
    'with',
    $._triple_quoted_content,
    $._format_triple_quoted_content,
    $.block_comment_content,
    $._inside_string_marker,
    $._newline_not_aligned,
    $._tuple_marker,
    $._quoted_close,
    $._untyped_quoted_close,
    $._multi_dollar_triple_quote_start,
    $._multi_dollar_triple_quoted_content,
    $._multi_dollar_interp_start,
    $._multi_dollar_interp_end,
    $._multi_dollar_triple_quote_end,
    $._tyapp_open,
    $._paren_indent,
    $._type_app_indent,
    $._type_decl_newline,
    $._in,
    $._do_keyword,
    $._try_indent,
    $.preproc_inactive,
    $._elem_separator,
    $._brace_indent,
    $._newline_indent,
    $._after_type_keyword,
    $._after_and_keyword,
    $._after_exception_keyword,
    $._end_keyword,
    $._error_sentinel,
  ],

  conflicts: $ => [
    [$.long_identifier, $._identifier_or_op],
    [$.long_identifier_or_op, $._identifier_or_op],
    [$._module_expression, $._expression],
    [$._argument_type, $._type],
    [$._curried_return_type, $._type],
    [$._curried_tuple_element, $.argument_spec],
    [$.type_argument],
    [$.file, $.named_module],
    [$.rules],
    [$.union_type_cases],
    [$._srtp_type_argument, $._static_type_identifier],
    [$._type, $.measure_atom],
    [$._module_elem, $._preproc_if_expression],
    [$._module_elem, $._preproc_else_expression],
    [$._module_body_elem, $._preproc_if_expression],
    [$._module_body_elem, $._preproc_else_expression],
    [$.declaration_expression, $._comp_or_range_expression],
    [$._type, $._measure_operand],
  ],

  inline: $ => [],

  rules: {
    // Source files, namespaces and modules

    file: $ => optional(choice(
      $.named_module,
      repeat1($.namespace),
      repeat1(choice($._module_elem, $._elem_separator)),
    )),

    namespace: $ => prec.right(seq(
      optional($._elem_separator),
      'namespace',
      choice(
        'global',
        field('name', seq(optional('rec'), $.long_identifier)),
      ),
      optional(repeat1(choice($._module_elem, $._elem_separator))),
    )),

    named_module: $ => prec.right(seq(
      optional($._elem_separator),
      optional($.attributes),
      'module',
      optional($.attributes),
      optional($.access_modifier),
      optional('rec'),
      field('name', $.long_identifier),
      optional(repeat1(choice($._module_elem, $._elem_separator))),
    )),

    _preproc_named_module: $ => prec.right(seq(
      optional($.attributes),
      'module',
      optional($.access_modifier),
      optional('rec'),
      field('name', $.long_identifier),
      repeat($._module_elem),
    )),

    _module_body_elem: $ => choice(
      $._module_expression,
      $.module_abbrev,
      $.module_defn,
      $.import_decl,
      alias($.value_declaration, $.declaration_expression),
      $.exception_definition,
      $.type_definition,
      $.extern_binding,
      $.fsi_directive_decl,
      alias($._preproc_if_module, $.preproc_if),
    ),

    _module_expression: $ => choice(
      'null',
      $.literal_expression,
      $.srtp_call_expression,
      $.long_identifier_or_op,
      $.tuple_expression,
      $.brace_expression,
      $.anon_record_expression,
      $.prefixed_expression,
      $.typecast_expression,
      $.for_expression,
      $.while_expression,
      $.if_expression,
      $.fun_expression,
      $.try_expression,
      $.match_expression,
      $.function_expression,
      $.mutate_expression,
      $.index_expression,
      $.typed_expression,
      $.do_expression,
      $.list_expression,
      $.array_expression,
      $.begin_end_expression,
      $.paren_expression,
      $.application_expression,
      $.dot_expression,
      $.infix_expression,
      $.ce_expression,
      $.const,
    ),

    _module_elem: $ => choice(
      alias($.value_declaration, $.declaration_expression),
      alias($._attributed_expression, $.declaration_expression),
      $.module_abbrev,
      $.module_defn,
      $.import_decl,
      $._expression,
      $.exception_definition,
      $.type_definition,
      $.extern_binding,
      $.fsi_directive_decl,
      $.preproc_if,
    ),

    _attributed_expression: $ => prec.right(seq($.attributes, $._expression)),

    module_abbrev: $ => seq(
      optional($.attributes),
      'module',
      $.identifier,
      '=',
      field('block', seq($._indent, $.long_identifier, $._dedent)),
    ),

    module_defn: $ => seq(
      optional($.attributes),
      'module',
      optional($.attributes),
      optional($.access_modifier),
      optional('rec'),
      $.identifier,
      '=',
      choice(
        field('block', seq($._indent, $._module_body, $._dedent)),
        seq(
          'begin',
          field('block', seq($._indent, optional($._module_body), $._dedent)),
          'end',
        ),
      ),
    ),

    _module_body: $ => seq(
      $._module_body_elem,
      repeat(seq(alias($._newline, ';'), $._module_body_elem)),
    ),

    import_decl: $ => seq('open', optional('type'), $.long_identifier),

    attributes: $ => prec.left(repeat1($._attribute_set)),

    _attribute_set: $ => seq(
      '[<',
      $.attribute,
      repeat(seq($._newline, $.attribute)),
      optional($._newline),
      '>]',
    ),

    attribute: $ => seq(
      optional(seq(field('target', $.identifier), ':')),
      $._object_construction,
    ),

    _object_construction: $ => prec.right(seq($._type, optional($._expression))),

    // Bindings

    value_declaration: $ => prec(1, seq(
      optional($.attributes),
      choice($.function_or_value_defn, $.do),
    )),

    do: $ => prec(1, seq('do', $._expression_block)),

    _function_or_value_defns: $ => prec.right(seq(
      $._function_or_value_defn_body,
      repeat(seq('and', $._function_or_value_defn_body)),
    )),

    function_or_value_defn: $ => choice(
      seq(choice('let', 'let!'), $._function_or_value_defn_body),
      seq(choice('let', 'let!'), 'rec', $._function_or_value_defns),
    ),

    _function_or_value_defn_body: $ => seq(
      choice($.function_declaration_left, $.value_declaration_left),
      optional(seq(':', optional($.attributes), $._type)),
      optional($.type_argument_constraints),
      '=',
      field('body', $._expression_block_for_let),
    ),

    function_declaration_left: $ => prec.dynamic(1, seq(
      optional('inline'),
      optional($.access_modifier),
      $._identifier_or_op,
      optional($.type_arguments),
      $.argument_patterns,
    )),

    value_declaration_left: $ => choice(
      seq(
        optional('mutable'),
        optional($.access_modifier),
        $._pattern,
        optional($.type_arguments),
      ),
      seq(
        'inline',
        optional($.access_modifier),
        alias($._inline_identifier_pattern, $.identifier_pattern),
        optional($.type_arguments),
      ),
    ),

    _inline_identifier_pattern: $ => $.long_identifier_or_op,

    access_modifier: $ => prec.right(token(choice('private', 'internal', 'public'))),

    class_as_reference: $ => seq('as', $.identifier),

    primary_constr_args: $ => seq(
      optional($.attributes),
      optional($.access_modifier),
      '(',
      optional($._pattern),
      ')',
      optional($.class_as_reference),
    ),

    // Patterns

    repeat_pattern: $ => prec.left(PREC.PAT_LOOSE, seq(
      $._pattern,
      repeat1(prec.left(PREC.PAT_LOOSE, seq(',', $._pattern))),
    )),

    _pattern: $ => choice(
      'null',
      alias('_', $.wildcard_pattern),
      $.repeat_pattern,
      $.optional_pattern,
      $.type_check_pattern,
      $.attribute_pattern,
      $.paren_pattern,
      $.as_pattern,
      $.cons_pattern,
      $.disjunct_pattern,
      $.conjunct_pattern,
      $.typed_pattern,
      $.typed_const_pattern,
      $.list_pattern,
      $.array_pattern,
      $.record_pattern,
      $.named_field_pattern,
      $.identifier_pattern,
      $.const,
    ),

    optional_pattern: $ => prec.left(PREC.PAT_OPTIONAL, seq('?', $._pattern)),

    type_check_pattern: $ => prec.right(seq(
      ':?',
      $.atomic_type,
      optional(seq('as', choice($.identifier, $.paren_pattern))),
    )),

    attribute_pattern: $ => prec.left(PREC.PAT_ATTR, seq($.attributes, $._pattern)),

    paren_pattern: $ => seq('(', $._pattern, ')'),

    as_pattern: $ => prec.left(PREC.PAT_LOOSE, seq(
      $._pattern, 'as', choice($.identifier, $.paren_pattern),
    )),

    cons_pattern: $ => prec.left(PREC.PAT_LOOSE, seq($._pattern, '::', $._pattern)),

    disjunct_pattern: $ => prec.left(PREC.PAT_LOOSE, seq($._pattern, '|', $._pattern)),

    conjunct_pattern: $ => prec.left(PREC.PAT_LOOSE, seq($._pattern, '&', $._pattern)),

    typed_pattern: $ => prec.left(PREC.PAT_TYPED, seq(
      $._pattern,
      ':',
      $._type,
      optional(field('constraints', $.type_argument_constraints)),
    )),

    typed_const_pattern: $ => seq(
      $.const,
      $._tyapp_open,
      optional(choice($.measure, $.types)),
      '>',
    ),

    argument_patterns: $ => prec.right(repeat1($._atomic_pattern)),

    field_pattern: $ => prec(1, seq($.long_identifier, '=', $._pattern)),

    _atomic_pattern: $ => prec(PREC.PAT_APP + 1, choice(
      'null',
      '_',
      $.type_check_pattern,
      $.typed_const_pattern,
      $.list_pattern,
      $.array_pattern,
      $.record_pattern,
      $.const,
      $.long_identifier,
      seq('(', $._pattern, ')'),
    )),

    _list_pattern_content: $ => field('block', seq(
      $._indent,
      optional($._newline),
      $._pattern,
      repeat(seq($._newline, $._pattern)),
      $._dedent,
    )),

    list_pattern: $ => choice(
      seq('[', ']'),
      seq('[', $._list_pattern_content, ']'),
    ),

    array_pattern: $ => choice(
      seq('[|', '|]'),
      seq('[|', $._list_pattern_content, '|]'),
    ),

    record_pattern: $ => seq(
      '{',
      $._indent,
      $.field_pattern,
      repeat(seq($._newline, $.field_pattern)),
      optional($._newline),
      $._dedent,
      '}',
    ),

    named_field: $ => choice(
      seq($.identifier, '=', $._pattern),
      prec(-1, $._pattern),
    ),

    named_field_pattern: $ => seq(
      '(',
      $.named_field,
      repeat(seq($._newline, $.named_field)),
      ')',
    ),

    identifier_pattern: $ => prec.right(PREC.PAT_APP, seq(
      $.long_identifier_or_op,
      optional(seq($._pattern, optional($._pattern))),
    )),

    // Expressions

    _expression_block: $ => seq($._indent, $._expression, $._dedent),

    _expression_block_for_let: $ => seq($._indent, $._expression, choice($._dedent, $._in)),

    _paren_expression_block: $ => seq($._paren_indent, $._expression, $._dedent),

    _mutable_expression: $ => choice(
      $.long_identifier_or_op,
      $.index_expression,
      $.dot_expression,
    ),

    _expression: $ => choice(
      'null',
      $.literal_expression,
      $.srtp_call_expression,
      $.long_identifier_or_op,
      $.tuple_expression,
      $.brace_expression,
      $.anon_record_expression,
      $.prefixed_expression,
      $.generic_new_expression,
      $.typecast_expression,
      $.for_expression,
      $.while_expression,
      $.if_expression,
      $.fun_expression,
      $.try_expression,
      $.match_expression,
      $.function_expression,
      $.mutate_expression,
      $.index_expression,
      $.typed_expression,
      $.declaration_expression,
      $.do_expression,
      $.list_expression,
      $.array_expression,
      $.begin_end_expression,
      $.paren_expression,
      $.application_expression,
      $.dot_expression,
      $.infix_expression,
      $.ce_expression,
      $.sequential_expression,
      $.short_comp_expression,
      $.const,
      alias($._preproc_if_expression, $.preproc_if),
    ),

    literal_expression: $ => choice(
      seq('<@', $._paren_expression_block, alias($._quoted_close, '@>')),
      seq('<@@', $._paren_expression_block, alias($._untyped_quoted_close, '@@>')),
    ),

    srtp_call_expression: $ => prec.right(seq(
      choice(
        alias($._srtp_type_argument, $.type_argument),
        seq('(', alias($._srtp_type_argument, $.type_argument), ')'),
      ),
      ':',
      '(',
      $.trait_member_constraint,
      ')',
      $._expression,
    )),

    _srtp_type_argument: $ => seq(
      '^', $.identifier,
      repeat(seq('or', '^', $.identifier)),
    ),

    // A lone identifier is only ever a long_identifier here, so that the
    // choice does not depend on which parse the runtime meets first.
    long_identifier_or_op: $ => prec.right(choice(
      $.long_identifier,
      $.op_identifier,
      $.active_pattern,
      seq($.long_identifier, '.', $._identifier_or_op),
    )),

    tuple_expression: $ => prec.right(PREC.TUPLE, seq(
      $._expression,
      ',',
      optional($._tuple_marker),
      $._expression,
    )),

    brace_expression: $ => choice(
      seq('{', '}'),
      seq(
        '{',
        field('block', seq(
          $._brace_indent,
          choice(
            $.object_expression,
            $.with_field_expression,
            $.field_initializers,
            seq($.class_inherits_decl, optional(seq(optional($._newline), $.field_initializers))),
          ),
          $._dedent,
        )),
        '}',
      ),
    ),

    anon_record_expression: $ => choice(
      seq('{|', '|}'),
      seq(
        '{|',
        field('block', seq(
          $._indent,
          choice($.with_field_expression, $.field_initializers),
          $._dedent,
        )),
        '|}',
      ),
    ),

    object_expression: $ => prec.right(PREC.PREFIX_EXPR + 1, seq(
      'new',
      $._expression,
      optional(seq(
        $._object_members,
        optional('end'),
        repeat($.interface_implementation),
      )),
    )),

    with_field_expression: $ => seq(
      $._expression,
      'with',
      field('block', seq($._brace_indent, $.field_initializers, $._dedent)),
    ),

    prefixed_expression: $ => choice(
      prec.right(PREC.PREFIX_EXPR, seq(
        choice(
          'new', 'return', 'return!', 'yield', 'yield!', 'lazy', 'assert',
          'upcast', 'downcast', 'fixed', $.prefix_op,
        ),
        $._expression,
      )),
      seq(choice('lazy', 'assert'), $._newline_indent, $._expression, $._dedent),
    ),

    generic_new_expression: $ => seq(
      'new',
      $.type_argument,
      choice($.unit, seq(imm('('), $._paren_expression_block, ')')),
    ),

    typecast_expression: $ => prec.left(PREC.CAST, seq(
      $._expression,
      choice(':', ':?', ':>', ':?>'),
      $._type,
    )),

    for_expression: $ => choice(
      seq(
        'for',
        $._pattern,
        'in',
        choice($._expression, $.range_expression),
        alias($._do_keyword, 'do'),
        $._expression_block,
        optional('done'),
      ),
      seq(
        'for',
        choice($.identifier, alias('_', $.wildcard_pattern)),
        '=',
        $._expression,
        choice('to', 'downto'),
        $._expression,
        alias($._do_keyword, 'do'),
        $._expression_block,
        optional('done'),
      ),
    ),

    while_expression: $ => seq(
      choice('while', 'while!'),
      $._expression,
      alias($._do_keyword, 'do'),
      $._expression_block,
      optional('done'),
    ),

    _else_expression: $ => seq('else', field('else', $._expression_block)),

    elif_expression: $ => seq(
      'elif',
      field('guard', $._expression_block),
      'then',
      field('then', $._expression_block),
    ),

    _if_branch: $ => seq('if', field('guard', $._expression_block)),

    if_expression: $ => prec.right(seq(
      $._if_branch,
      'then',
      field('then', $._expression_block),
      repeat($.elif_expression),
      optional($._else_expression),
    )),

    fun_expression: $ => seq(
      'fun',
      $.argument_patterns,
      '->',
      $._expression_block,
    ),

    try_expression: $ => seq(
      'try',
      $._try_indent,
      $._expression,
      $._dedent,
      optional($._newline),
      choice(
        seq('with', $.rules),
        seq('finally', $._expression_block),
      ),
    ),

    match_expression: $ => seq(
      choice('match', 'match!'),
      $._expression,
      optional($._newline),
      'with',
      choice(
        seq(optional($._newline), $.rules),
        field('block', seq($._indent, $.rules, $._dedent)),
      ),
    ),

    function_expression: $ => seq(
      'function',
      choice(
        seq(optional($._newline), $.rules),
        field('block', seq($._indent, $.rules, $._dedent)),
      ),
    ),

    mutate_expression: $ => prec.right(PREC.MUTATE, seq(
      field('assignee', $._mutable_expression),
      '<-',
      field('value', choice($._expression_block, $._expression)),
    )),

    index_expression: $ => prec(PREC.DOT, seq(
      $._expression,
      '.[',
      choice(field('index', $._expression), $.slice_ranges),
      ']',
    )),

    typed_expression: $ => prec(PREC.DOT, seq(
      $._expression,
      $._tyapp_open,
      optional(choice($.measure, $.types)),
      '>',
    )),

    declaration_expression: $ => prec.right(seq(
      choice(
        seq($.function_or_value_defn, repeat($.and_bang)),
        seq(
          choice('use', 'use!'),
          optional('mutable'),
          choice($.identifier, $.paren_pattern),
          optional(seq(':', $._type)),
          '=',
          $._expression_block_for_let,
        ),
      ),
      field('in', $._expression),
    )),

    and_bang: $ => seq('and!', $._pattern, '=', $._expression_block_for_let),

    do_expression: $ => seq(choice('do', 'do!'), $._expression_block),

    _list_elements: $ => prec(1, seq(
      optional($._newline),
      $._expression,
      repeat(prec(PREC.SEQ_EXPR + 1, seq(alias($._newline, ';'), $._expression))),
      optional($._newline),
    )),

    _list_element: $ => seq(
      $._paren_indent,
      choice(
        $._list_elements,
        seq(optional($._newline), $._comp_or_range_expression),
        seq(optional($._newline), $.slice_ranges),
      ),
      $._dedent,
    ),

    list_expression: $ => choice(
      seq('[', ']'),
      seq('[', $._list_element, ']'),
    ),

    array_expression: $ => choice(
      seq('[|', '|]'),
      seq('[|', $._list_element, '|]'),
    ),

    range_expression: $ => prec.left(seq(
      $._expression,
      '..',
      $._expression,
      optional(seq('..', $._expression)),
    )),

    rule: $ => prec.right(seq(
      field('pattern', $._pattern),
      optional(seq('when', field('guard', $._expression))),
      '->',
      field('block', $._expression_block),
    )),

    rules: $ => seq(
      optional('|'),
      $.rule,
      repeat(seq(optional($._newline), '|', $.rule)),
    ),

    begin_end_expression: $ => seq(
      'begin',
      field('block', seq($._indent, $._expression, $._dedent)),
      'end',
    ),

    paren_expression: $ => seq('(', $._paren_expression_block, ')'),

    _high_prec_app: $ => prec.left(PREC.DOT, seq(
      $._expression,
      choice(
        $.unit,
        seq(imm('('), $._paren_expression_block, ')'),
      ),
    )),

    _low_prec_app: $ => prec.left(PREC.APP, seq($._expression, $._expression)),

    application_expression: $ => choice($._high_prec_app, $._low_prec_app),

    dot_expression: $ => prec(PREC.DOT, seq(
      field('base', $._expression),
      '.',
      field('field', $.long_identifier_or_op),
    )),

    infix_expression: $ => choice(
      prec.left(PREC.INFIX, seq($._expression, $.infix_op, $._expression)),
      prec.right(PREC.TUPLE, seq($._expression, alias('&&', $.infix_op), $._expression)),
      prec.left(PREC.OR_EXPR, seq($._expression, alias(choice('or', '||'), $.infix_op), $._expression)),
    ),

    ce_expression: $ => prec(PREC.DOT, seq(
      $._expression,
      '{',
      field('block', seq($._brace_indent, $._comp_expression_block, $._dedent)),
      '}',
    )),

    _comp_expression_block: $ => seq(
      $._comp_or_range_expression,
      repeat(seq(alias($._newline, ';'), $._comp_or_range_expression)),
    ),

    sequential_expression: $ => prec.right(PREC.SEQ_EXPR, seq(
      $._expression,
      repeat1(prec.right(PREC.SEQ_EXPR, seq(alias($._newline, ';'), $._expression))),
    )),

    _comp_or_range_expression: $ => choice(
      $._expression,
      $.range_expression,
      alias($._ce_declaration_expression, $.declaration_expression),
    ),

    _ce_declaration_expression: $ => prec.right(seq(
      choice(
        seq($.function_or_value_defn, repeat($.and_bang)),
        seq(
          choice('use', 'use!'),
          choice($.identifier, $.paren_pattern),
          optional(seq(':', $._type)),
          '=',
          $._expression_block_for_let,
        ),
      ),
      field('in', $._comp_or_range_expression),
    )),

    short_comp_expression: $ => prec.right(seq(
      'for',
      $._pattern,
      'in',
      choice($._expression, $.range_expression),
      '->',
      $._expression,
    )),

    slice_ranges: $ => seq($.slice_range, repeat(seq(',', $.slice_range))),

    _slice_range_special: $ => prec.left(choice(
      seq(token(prec(2, '..')), field('to', $._expression)),
      seq(field('from', $._expression), token(prec(1, '..'))),
      seq(field('from', $._expression), token(prec(1, '..')), field('to', $._expression)),
      seq(
        field('from', $._expression), token(prec(1, '..')),
        field('step', $._expression), token(prec(1, '..')),
        field('to', $._expression),
      ),
    )),

    slice_range: $ => choice('*', $._expression, $._slice_range_special),

    // Types

    _type: $ => choice(
      $.simple_type,
      $.generic_type,
      $.paren_type,
      $.function_type,
      $.compound_type,
      $.struct_type,
      $.postfix_type,
      $.nullable_type,
      $.list_type,
      $.byref_type,
      $.static_type,
      $.constrained_type,
      $.flexible_type,
      $.anon_record_type,
      $.type_argument,
    ),

    _argument_type: $ => choice(
      $.simple_type,
      $.generic_type,
      $.paren_type,
      $.struct_type,
      $.postfix_type,
      $.list_type,
      $.static_type,
      $.constrained_type,
      $.flexible_type,
      $.anon_record_type,
      $.type_argument,
    ),

    _curried_return_type: $ => choice(
      $._argument_type,
      $.nullable_type,
      alias($._curried_compound_type, $.compound_type),
    ),

    _curried_compound_type: $ => prec.right(PREC.TYPE_FUN, seq(
      $._curried_tuple_element,
      repeat1(prec.right(PREC.TYPE_FUN, seq('*', $._curried_tuple_element))),
    )),

    _curried_tuple_element: $ => choice(
      $._argument_type,
      alias($._argument_nullable_type, $.nullable_type),
    ),

    measure_atom: $ => choice(
      '1',
      $.simple_type,
      $.type_argument,
      seq('(', $.measure, ')'),
    ),

    measure_power: $ => prec(2, choice(
      seq($.measure_atom, '^', $._measure_exponent),
      seq($.measure_atom, '^-', $.int),
    )),

    _measure_exponent: $ => choice(
      $.int,
      seq('(', $.int, '/', $.int, ')'),
      seq('(', '-', $.int, '/', $.int, ')'),
    ),

    _measure_operand: $ => choice(
      $.measure_atom,
      $.measure_power,
      $.compound_type,
    ),

    measure_product: $ => prec.left(seq($._measure_operand, repeat1($._measure_operand))),

    measure_quotient: $ => prec.left(seq(
      choice($._measure_operand, $.measure_product, $.postfix_type),
      repeat1(prec.left(seq('/', choice($._measure_operand, $.measure_product, $.postfix_type)))),
    )),

    measure: $ => choice(
      alias('1', $.measure_atom),
      $.measure_power,
      $.measure_product,
      $.measure_quotient,
      seq('(', $.measure, ')'),
    ),

    simple_type: $ => prec.right($.long_identifier),

    generic_type: $ => prec.right(seq(
      $.long_identifier,
      '<',
      optional($.type_attributes),
      '>',
    )),

    paren_type: $ => seq('(', $._type, ')'),

    function_type: $ => prec.right(PREC.TYPE_FUN, seq($._type, '->', $._type)),

    compound_type: $ => prec.right(PREC.TYPE_FUN, seq(
      $._type,
      repeat1(seq('*', $._type)),
    )),

    struct_type: $ => seq('struct', $.paren_type),

    postfix_type: $ => prec.left(PREC.TYPE_POSTFIX, seq($._type, $.long_identifier)),

    nullable_type: $ => prec.left(PREC.TYPE_POSTFIX, seq($._type, alias($._null_suffix, 'null'))),

    _argument_nullable_type: $ => prec.left(PREC.TYPE_POSTFIX, seq($._argument_type, alias($._null_suffix, 'null'))),

    list_type: $ => prec.left(PREC.TYPE_POSTFIX, seq($._type, '[]')),

    byref_type: $ => prec.left(PREC.TYPE_POSTFIX, seq($._type, imm('&'))),

    static_type: $ => prec.left(PREC.TYPE_POSTFIX, seq($._type, $.type_arguments)),

    constrained_type: $ => prec.right(PREC.TYPE_CONSTRAINED, seq($.type_argument, ':>', $._type)),

    flexible_type: $ => prec.right(PREC.TYPE_FLEX, seq('#', $._type)),

    anon_record_type: $ => seq(
      optional('struct'),
      '{|',
      field('block', seq($._indent, $.record_fields, $._dedent)),
      '|}',
    ),

    types: $ => seq($._type, repeat(seq(',', $._type))),

    _static_type_identifier: $ => choice(
      seq('^', $.identifier),
      seq('\'', $.identifier),
    ),

    _static_parameter: $ => choice(
      $.named_static_parameter,
      $.static_parameter_value,
    ),

    named_static_parameter: $ => seq(
      $.identifier,
      '=',
      choice($.static_parameter_value, $.long_identifier),
    ),

    type_attribute: $ => choice($._type, $.measure, $._static_parameter),

    type_attributes: $ => seq($.type_attribute, repeat(seq(',', $.type_attribute))),

    _multiline_generic_type: $ => seq(
      $.long_identifier, '<', $._indent, $.type_attributes, '>', $._dedent,
    ),

    _multiline_empty_generic_type: $ => seq(
      $.long_identifier, '<', $._indent, '>', $._dedent,
    ),

    _multiline_function_type: $ => seq(
      $.long_identifier, '<', $._indent, optional($.type_attributes), '>',
      '->', $._type, $._dedent,
    ),

    _multiline_compound_type: $ => seq(
      $.long_identifier, '<', $._indent, optional($.type_attributes), '>',
      repeat1(seq('*', $._type)), $._dedent,
    ),

    atomic_type: $ => prec.right(choice(
      $.type_argument,
      $.long_identifier,
      seq('#', $._type),
      seq('(', $._type, ')'),
      seq($.long_identifier, '<', $.type_attributes, '>'),
    )),

    constraint: $ => choice(
      $.generic_type,
      seq($.type_argument, ':', 'null'),
      seq($.type_argument, ':', 'not', 'null'),
      seq($.type_argument, ':', 'struct'),
      seq($.type_argument, ':', 'not', 'struct'),
      seq($.type_argument, ':', 'unmanaged'),
      seq($.type_argument, ':', 'equality'),
      seq($.type_argument, ':', 'comparison'),
      seq($.type_argument, ':>', $._type),
      seq('default', $.type_argument, ':', $._type),
      seq($.type_argument, ':', 'enum', '<', $._type, '>'),
      seq($.type_argument, ':', 'delegate', '<', $._type, ',', $._type, '>'),
      seq(
        choice($.type_argument, seq('(', $.type_argument, ')')),
        ':', '(', $.trait_member_constraint, ')',
      ),
      seq(
        choice($.type_argument, seq('(', $.type_argument, ')')),
        ':', '(', 'new', ':', 'unit', '->', $._type, ')',
      ),
      seq(
        choice($.type_argument, seq('(', $.type_argument, ')')),
        ':', '(', 'new', ':', $._type, '->', $._type, ')',
      ),
    ),

    type_argument_constraints: $ => prec.right(seq(
      'when',
      $.constraint,
      repeat(seq('and', $.constraint)),
    )),

    type_argument: $ => choice(
      '_',
      seq($._static_type_identifier, repeat(seq('or', $._static_type_identifier))),
    ),

    type_argument_defn: $ => seq(optional($.attributes), $.type_argument),

    type_arguments: $ => seq(
      '<',
      $.type_argument_defn,
      repeat(seq(',', $.type_argument_defn)),
      optional($.type_argument_constraints),
      '>',
    ),

    trait_member_constraint: $ => seq(
      optional('static'),
      'member',
      $._identifier_or_op,
      ':',
      $._type,
    ),

    member_signature: $ => prec.right(seq(
      $._identifier_or_op,
      optional($.type_arguments),
      ':',
      $.curried_spec,
      optional(seq('with', choice(
        'get', 'set', seq('get', ',', 'set'), seq('set', ',', 'get'),
      ))),
    )),

    curried_spec: $ => prec.right(seq(
      repeat(seq($.arguments_spec, '->')),
      $._curried_return_type,
    )),

    argument_spec: $ => prec.left(seq(
      optional($.attributes),
      optional($.argument_name_spec),
      choice($._argument_type, alias($._argument_nullable_type, $.nullable_type)),
    )),

    arguments_spec: $ => seq($.argument_spec, repeat(seq('*', $.argument_spec))),

    argument_name_spec: $ => seq(optional('?'), field('name', $.identifier), ':'),

    static_parameter_value: $ => prec.right(seq($.const, optional($._expression))),

    // Type definitions

    exception_definition: $ => prec.right(seq(
      optional($.attributes),
      'exception',
      $._after_exception_keyword,
      optional($.access_modifier),
      field('exception_name', $.long_identifier),
      optional(choice(
        seq('=', $.long_identifier),
        seq('of', $.union_type_fields),
      )),
      optional(alias($._type_extension_elements_with, $.type_extension_elements)),
    )),

    type_definition: $ => prec.left(seq(
      optional($.attributes),
      'type',
      $._after_type_keyword,
      optional($.attributes),
      $._type_defn_body,
      repeat(seq(
        'and',
        $._after_and_keyword,
        choice(
          seq(optional($.attributes), $._type_defn_body),
          seq($._indent, optional($.attributes), $._type_defn_body, $._dedent),
        ),
      )),
    )),

    _type_defn_body: $ => choice(
      $.type_declaration,
      $.type_extension,
      $.delegate_type_defn,
      $.type_abbrev_defn,
      $.record_type_defn,
      $.enum_type_defn,
      $.union_type_defn,
      $.interface_type_defn,
      $.anon_type_defn,
    ),

    type_declaration: $ => seq($.type_name, $._type_decl_newline),

    type_name: $ => prec(1, seq(
      optional($.access_modifier),
      choice(
        field('type_name', $.identifier),
        seq(field('type_name', $.long_identifier), optional($.type_arguments)),
        seq($.type_argument, field('type_name', $.identifier)),
      ),
      optional($.type_argument_constraints),
    )),

    type_extension: $ => seq(
      $.type_name,
      alias($._type_extension_elements_with, $.type_extension_elements),
    ),

    _type_extension_elements_with: $ => prec.right(seq(
      'with',
      field('block', seq($._indent, $._type_extension_inner, $._dedent)),
      optional(alias($._end_keyword, 'end')),
    )),

    delegate_type_defn: $ => seq(
      $.type_name,
      '=',
      field('block', seq($._indent, $.delegate_signature, $._dedent)),
    ),

    delegate_signature: $ => seq('delegate', 'of', choice($._type, $.curried_spec)),

    type_abbrev_defn: $ => seq(
      $.type_name,
      '=',
      field('block', seq(
        $._indent,
        choice(
          $._type,
          $.measure,
          alias($._multiline_generic_type, $.generic_type),
          alias($._multiline_empty_generic_type, $.generic_type),
          alias($._multiline_function_type, $.function_type),
          alias($._multiline_compound_type, $.compound_type),
        ),
        $._dedent,
      )),
    ),

    _class_type_body_inner: $ => choice(
      $.type_extension_elements,
      $.class_inherits_decl,
    ),

    _class_type_body: $ => seq(
      $._class_type_body_inner,
      repeat(seq($._newline, $._class_type_body_inner)),
    ),

    record_type_defn: $ => seq(
      $.type_name,
      '=',
      field('block', seq(
        $._indent,
        optional($.access_modifier),
        '{',
        $._indent,
        $.record_fields,
        $._dedent,
        '}',
        optional($.type_extension_elements),
        $._dedent,
      )),
    ),

    record_fields: $ => seq(
      $.record_field,
      repeat(seq($._newline, $.record_field)),
      optional($._newline),
    ),

    record_field: $ => seq(
      optional($.attributes),
      optional('mutable'),
      $.identifier,
      ':',
      $._type,
    ),

    enum_type_defn: $ => seq(
      $.type_name,
      '=',
      choice(
        $.enum_type_cases,
        field('block', seq($._indent, $.enum_type_cases, $._dedent)),
      ),
    ),

    enum_type_cases: $ => seq(
      optional('|'),
      $.enum_type_case,
      repeat(seq('|', $.enum_type_case)),
    ),

    enum_type_case: $ => seq(optional($.attributes), $.identifier, '=', $.const),

    union_type_defn: $ => prec.left(seq(
      $.type_name,
      '=',
      choice(
        seq(
          optional($._newline),
          optional($.access_modifier),
          $.union_type_cases,
          optional(seq(optional($._newline), $.type_extension_elements)),
        ),
        field('block', seq(
          $._indent,
          optional($.access_modifier),
          $.union_type_cases,
          optional(seq(optional($._newline), $.type_extension_elements)),
          $._dedent,
        )),
      ),
    )),

    union_type_cases: $ => seq(
      optional('|'),
      $.union_type_case,
      repeat(seq(optional($._newline), '|', $.union_type_case)),
    ),

    union_type_case: $ => prec(8, seq(
      optional($.attributes),
      $.identifier,
      optional(choice(
        seq(':', $._type),
        seq('of', $.union_type_fields),
      )),
    )),

    union_type_fields: $ => prec.left(seq(
      $.union_type_field,
      repeat(seq('*', $.union_type_field)),
    )),

    union_type_field: $ => prec.left(seq(
      optional(seq($.identifier, ':')),
      $._argument_type,
    )),

    interface_type_defn: $ => seq(
      $.type_name,
      '=',
      $._interface_begin,
      'interface',
      field('block', seq(
        $._indent,
        repeat(choice($._type_defn_elements, $.class_inherits_decl)),
        $._dedent,
      )),
      'end',
    ),

    anon_type_defn: $ => choice(
      seq(
        $.type_name,
        optional($.primary_constr_args),
        '=',
        alias($._body_line_comment, $.line_comment),
      ),
      seq(
        $.type_name,
        optional($.primary_constr_args),
        '=',
        field('block', seq($._indent, $._class_type_body, $._dedent)),
      ),
      seq(
        $.type_name,
        optional($.primary_constr_args),
        '=',
        choice('begin', 'class'),
        field('block', seq(
          $._indent,
          optional($._newline),
          optional($._class_type_body),
          $._dedent,
        )),
        'end',
      ),
      seq(
        $.type_name,
        optional($.primary_constr_args),
        '=',
        alias($._struct_begin, 'struct'),
        field('block', seq($._indent, repeat($._type_defn_elements), $._dedent)),
        'end',
      ),
    ),

    _class_function_or_value_defn: $ => seq(
      optional($.attributes),
      choice(
        $.function_or_value_defn,
        seq('do', $._expression_block),
      ),
    ),

    _type_extension_inner: $ => repeat1(choice(
      $._class_function_or_value_defn,
      $._type_defn_elements,
    )),

    type_extension_elements: $ => prec.right(choice(
      $._type_extension_inner,
      seq(
        'with',
        field('block', seq($._indent, $._type_extension_inner, $._dedent)),
        optional(alias($._end_keyword, 'end')),
      ),
    )),

    _type_defn_elements: $ => choice(
      $.interface_implementation,
      $.member_defn,
      alias($._preproc_if_class, $.preproc_if),
    ),

    interface_implementation: $ => prec.right(seq(
      'interface',
      $._type,
      optional(seq($._object_members, optional('end'))),
    )),

    _member_defns: $ => seq(
      $.member_defn,
      repeat(seq(optional($._newline), $.member_defn)),
    ),

    _object_members: $ => seq(
      'with',
      field('block', seq($._indent, $._member_defns, $._dedent)),
    ),

    member_defn: $ => prec.right(seq(
      optional($.attributes),
      choice(
        $.additional_constr_defn,
        seq('default', optional($.access_modifier), $.method_or_prop_defn),
        seq('override', optional($.access_modifier), $.method_or_prop_defn),
        seq(
          optional('static'), 'member', optional('inline'),
          optional($.access_modifier), $.method_or_prop_defn,
        ),
        seq(
          optional('static'), 'member', 'val', optional($.access_modifier),
          $.property_or_ident, $._val_property_defn,
        ),
        seq(
          optional($.access_modifier), optional('static'), 'abstract',
          optional('member'), optional('inline'), $.member_signature,
        ),
        seq(
          optional('static'), 'val', optional('mutable'),
          optional($.access_modifier), $.identifier, ':', $._type,
        ),
        seq('static', $.value_declaration),
      ),
    )),

    property_or_ident: $ => choice(
      $._identifier_or_op,
      seq(
        field('instance', $.identifier),
        '.',
        field('method', choice($.identifier, $.op_identifier)),
      ),
    ),

    _method_defn: $ => seq(
      optional($.type_arguments),
      field('args', repeat1($._pattern)),
      '=',
      $._expression_block,
    ),

    _property_accessor_body: $ => seq(
      optional(seq(':', $._type)),
      '=',
      $._expression_block,
    ),

    property_accessor: $ => seq(
      optional($.attributes),
      optional('inline'),
      choice('get', 'set'),
      $.argument_patterns,
      $._property_accessor_body,
    ),

    _property_defn: $ => seq(
      optional($.type_arguments),
      optional(seq(':', $._type)),
      choice(
        seq('=', $._expression_block),
        seq(
          'with',
          field('block', seq(
            $._indent,
            $.property_accessor,
            repeat(seq('and', $.property_accessor)),
            $._dedent,
          )),
        ),
      ),
    ),

    _val_property_defn: $ => prec.right(seq(
      optional(seq(':', $._type)),
      '=',
      $._expression,
      optional(seq('with', choice(
        'get', 'set', seq('get', ',', 'set'), seq('set', ',', 'get'),
      ))),
    )),

    method_or_prop_defn: $ => seq(
      field('name', $.property_or_ident),
      choice(
        $._method_defn,
        $._property_defn,
        seq('with', field('block', seq($._indent, $._function_or_value_defns, $._dedent))),
      ),
    ),

    additional_constr_defn: $ => prec.right(seq(
      optional($.access_modifier),
      'new',
      $._pattern,
      optional($.class_as_reference),
      '=',
      $._expression_block,
      optional(seq('then', $._expression_block)),
    )),

    extern_binding: $ => seq(
      optional($.attributes),
      'extern',
      field('return_type', $._type),
      field('name', $.identifier),
      '(',
      optional(field('parameters', seq($.extern_param, repeat(seq(',', $.extern_param))))),
      ')',
    ),

    extern_param: $ => prec(1, seq(
      optional($.attributes),
      field('type', $._type),
      optional('&'),
      optional(field('name', $.identifier)),
    )),

    class_inherits_decl: $ => seq(
      'inherit',
      field('block', seq(
        $._indent,
        choice($._type, alias($._inherit_generic_type, $.generic_type)),
        optional($._expression),
        $._dedent,
      )),
    ),

    _inherit_generic_type: $ => seq(
      $.long_identifier, '<', $._type_app_indent, $.type_attributes, $._dedent, '>',
    ),

    field_initializer: $ => seq(
      field('field', $.long_identifier),
      token(prec(1, '=')),
      field('value', $._expression),
    ),

    field_initializers: $ => seq(
      $.field_initializer,
      repeat(seq($._newline, $.field_initializer)),
      optional($._newline),
    ),

    // Constants, strings and identifiers

    _simple_string_char: $ => choice(
      imm(prec(1, /[^\x00\x07\x08\x0B\x0C"\\]/)),
      $._inside_string_marker,
    ),

    _string_char: $ => choice(
      $._escape_char,
      $._non_escape_char,
      $._unicodegraph_short,
      $._unicodegraph_long,
      $._trigraph,
      $._hexgraph_short,
      $._simple_string_char,
    ),

    _escape_char: $ => imm(prec(100, /\\["'abfnrtv]/)),
    _non_escape_char: $ => imm(prec(100, /\\[^"'abfnrtv]/)),
    _unicodegraph_short: $ => /\\u[0-9a-fA-F]{4}/,
    _unicodegraph_long: $ => /\\U[0-9a-fA-F]{8}/,
    _trigraph: $ => /\\[0-9]{3}/,
    _hexgraph_short: $ => /\\x[0-9a-fA-F]{2}/,

    char: $ => prec(-1, token(seq(
      '\'',
      choice(
        /[^\x00\x07-\x0D'\\]/,
        /\\["'\\abfnrtv]/,
        /\\[0-9]{3}/,
        /\\x[0-9a-fA-F]{2}/,
        /\\u[0-9a-fA-F]{4}/,
        /\\U[0-9a-fA-F]{8}/,
        '\'',
        '',
      ),
      '\'',
      optional('B'),
    ))),

    format_string_eval: $ => choice(
      seq(imm(prec(2, '{')), $._expression, '}'),
      seq($._multi_dollar_interp_start, $._expression, $._multi_dollar_interp_end),
    ),

    format_string: $ => choice(
      seq(
        '$"',
        repeat(choice($._string_char, $.format_string_eval, imm(prec(2, /\{\{|\}\}/)))),
        '"',
      ),
      seq(
        /\$@"|@\$"/,
        repeat(choice($._verbatim_string_char, $.format_string_eval, imm(prec(2, /\{\{|\}\}/)))),
        imm('"'),
      ),
    ),

    _string_literal: $ => seq('"', repeat($._string_char), '"'),

    string: $ => choice($._string_literal, $.format_string),

    _verbatim_string_char: $ => choice(
      $._non_escape_char,
      '\\',
      /""/,
      $._simple_string_char,
    ),

    verbatim_string: $ => seq('@"', repeat($._verbatim_string_char), imm('"')),

    bytearray: $ => seq('"', repeat($._string_char), imm('"B')),

    verbatim_bytearray: $ => seq('@"', repeat($._verbatim_string_char), imm('"B')),

    format_triple_quoted_string: $ => choice(
      seq(
        '$"""',
        optional($._format_triple_quoted_content),
        repeat(seq($.format_string_eval, optional($._format_triple_quoted_content))),
        '"""',
      ),
      seq(
        $._multi_dollar_triple_quote_start,
        optional($._multi_dollar_triple_quoted_content),
        repeat(seq($.format_string_eval, optional($._multi_dollar_triple_quoted_content))),
        $._multi_dollar_triple_quote_end,
      ),
    ),

    triple_quoted_string: $ => choice(
      $.format_triple_quoted_string,
      seq('"""', $._triple_quoted_content, '"""'),
    ),

    bool: $ => token(choice('true', 'false')),

    unit: $ => token(seq('(', /[\t ]*/, ')')),

    const: $ => choice(
      $.bool,
      $.unit,
      $.int,
      $.xint,
      $.char,
      $.string,
      $.verbatim_string,
      $.bytearray,
      $.verbatim_bytearray,
      $.triple_quoted_string,
      $.sbyte,
      $.byte,
      $.int16,
      $.uint16,
      $.int32,
      $.uint32,
      $.nativeint,
      $.unativeint,
      $.int64,
      $.uint64,
      $.ieee32,
      $.ieee64,
      $.bignum,
      $.decimal,
      $.float,
    ),

    long_identifier: $ => prec.right(seq(
      $.identifier,
      repeat(seq('.', $.identifier)),
    )),

    active_pattern: $ => seq(
      '(|',
      alias($.identifier, $.active_pattern_op_name),
      repeat(seq('|', alias($.identifier, $.active_pattern_op_name))),
      optional(seq('|', alias('_', $.wildcard_active_pattern_op))),
      '|)',
    ),

    _identifier_or_op: $ => choice($.identifier, $.op_identifier, $.active_pattern),

    _infix_or_prefix_op: $ => choice('&', '-', '+', '+.', '-.', '%'),

    prefix_op: $ => prec.left(choice(
      '&&',
      '%%',
      token(prec(-1, /[!?][!%&*+\-./<=>?@^|~]*/)),
      $._infix_or_prefix_op,
      repeat1('~'),
    )),

    infix_op: $ => prec(PREC.INFIX, choice(
      '=',
      '?',
      '::',
      '^',
      '!=',
      ':=',
      '$',
      '?<-',
      '?->',
      imm(prec(1, /[+-]/)),
      token(prec(-1, /[%&'*+\-<=>@^|][!%&*+\-./<=>?@^|~]*/)),
      token(prec(-1, /\/[!%&*+\-.<=>?@^|~]*/)),
      token(prec(-1, /\.[!%&*+\-/<=>?@^|~][!%&*+\-./<=>?@^|~]*/)),
      $._infix_or_prefix_op,
    )),

    // Numbers

    sbyte: $ => seq(choice($.int, $.xint), imm('y')),
    byte: $ => seq(choice($.int, $.xint), imm('uy')),
    int16: $ => seq(choice($.int, $.xint), imm('s')),
    uint16: $ => seq(choice($.int, $.xint), imm('us')),
    int32: $ => seq(choice($.int, $.xint), imm('l')),
    uint32: $ => seq(choice($.int, $.xint), imm(/u|ul/)),
    nativeint: $ => seq(choice($.int, $.xint), imm('n')),
    unativeint: $ => seq(choice($.int, $.xint), imm('un')),
    int64: $ => seq(choice($.int, $.xint), imm('L')),
    uint64: $ => seq(choice($.int, $.xint), imm(/UL|uL/)),
    ieee32: $ => choice(
      seq($.xint, imm('lf')),
      seq($.float, imm(/[Ff]/)),
    ),
    ieee64: $ => seq($.xint, imm('LF')),
    bignum: $ => seq($.int, imm(/[QRZING]/)),
    decimal: $ => seq(choice($.int, $.float), imm(/[Mm]/)),

    float: $ => prec.right(choice(
      seq(alias($.int, 'float'), alias(imm('.'), 'float')),
      seq(alias($.int, 'float'), alias(imm('.'), 'float'), alias(imm(/[0-9](_?[0-9])*_?/), 'float')),
      seq(alias($.int, 'float'), alias(imm(/[eE][+-]?/), 'float'), alias(imm(/[0-9](_?[0-9])*_?/), 'float')),
      seq(
        alias($.int, 'float'), alias(imm('.'), 'float'), alias(imm(/[0-9](_?[0-9])*_?/), 'float'),
        alias(imm(/[eE][+-]?/), 'float'), alias(imm(/[0-9](_?[0-9])*_?/), 'float'),
      ),
    )),

    // Tokens

    identifier: $ => token(choice(
      /[A-Za-z_\p{XID_Start}][A-Za-z0-9_'\p{XID_Continue}]*/,
      /``([^`\x00\t\n\r]|`[^`\x00\t\n\r])+``/,
    )),

    op_identifier: $ => token(seq(
      '(',
      /[\t\n\x0B\x0C\r ]*/,
      choice(
        /[!%&*+\-./<=>?@^|~$][!%&*+\-./<=>?@^|~]*/,
        '.. ..',
      ),
      /[\t\n\x0B\x0C\r ]*/,
      ')',
    )),

    int: $ => token(/[+-]?[0-9](_?[0-9])*_?/),

    xint: $ => token(choice(
      /0[xX][0-9A-Fa-f](_?[0-9A-Fa-f])*_?/,
      /0[oO][0-7](_?[0-7])*_?/,
      /0[bB][01](_?[01])*_?/,
    )),

    _null_suffix: $ => token(seq('|', /[\t\n\x0B\x0C\r ]*/, 'null')),

    // A text of exactly three slashes is documentation: the tie between the
    // two patterns goes to the token defined first.
    xml_doc: $ => token(/\/\/\/([^\/\n\r\x00][^\n\r\x00]*)?/),

    line_comment: $ => token(choice(/\/\/[^\n\r\x00]*/, /#![^\n\r\x00]*/)),

    _body_line_comment: $ => imm(/[\t ]*\/\/[^\n\r\x00]*/),

    // Comments and directives

    block_comment: $ => seq('(*', $.block_comment_content, imm('*)')),

    compiler_directive_decl: $ => choice(
      seq('#nowarn', repeat1(choice($.int, alias($._string_literal, $.string))), $._newline_not_aligned),
      seq('#warnon', $.int, $._newline_not_aligned),
      seq('#light', optional(alias($._string_literal, $.string)), $._newline_not_aligned),
    ),

    fsi_directive_decl: $ => seq(
      choice('#r', '#load', '#time', '#I', '#help', '#quit'),
      optional(choice(alias($._string_literal, $.string), $.verbatim_string)),
      $._newline_not_aligned,
    ),

    preproc_line: $ => seq(
      alias(/#(line)?/, '#line'),
      $.int,
      optional(choice(alias($._string_literal, $.string), $.verbatim_string)),
      $._newline_not_aligned,
    ),

    _preproc_expression: $ => choice(
      $.identifier,
      $.bool,
      $.preproc_if_not_expression,
      $.preproc_if_and_expression,
      $.preproc_if_or_expression,
      seq('(', $._preproc_expression, ')'),
    ),

    preproc_if_not_expression: $ => prec.right(PREC.PP_NOT, seq('!', $._preproc_expression)),

    preproc_if_and_expression: $ => prec.left(PREC.PP_AND, seq(
      $._preproc_expression, '&&', $._preproc_expression,
    )),

    preproc_if_or_expression: $ => prec.left(PREC.PP_OR, seq(
      $._preproc_expression, '||', $._preproc_expression,
    )),

    preproc_if: $ => prec(1, seq(
      optional($.attributes),
      '#if',
      field('condition', $._preproc_expression),
      $._newline_not_aligned,
      optional(preprocTopBranch($)),
      optional(field('alternative', $.preproc_else)),
      '#endif',
    )),

    preproc_else: $ => prec(1, seq('#else', optional(preprocTopBranch($)))),

    _preproc_if_expression: $ => seq(
      '#if',
      field('condition', $._preproc_expression),
      $._newline_not_aligned,
      optional(preprocExpressionBranch($)),
      optional(field('alternative', alias($._preproc_else_expression, $.preproc_else))),
      '#endif',
    ),

    _preproc_else_expression: $ => seq('#else', optional(preprocExpressionBranch($))),

    _preproc_if_module: $ => prec(1, seq(
      '#if',
      field('condition', $._preproc_expression),
      $._newline_not_aligned,
      optional(preprocModuleBranch($)),
      optional(field('alternative', alias($._preproc_else_module, $.preproc_else))),
      '#endif',
    )),

    _preproc_else_module: $ => prec(1, seq('#else', optional(preprocModuleBranch($)))),

    _preproc_if_class: $ => prec(1, seq(
      '#if',
      field('condition', $._preproc_expression),
      $._newline_not_aligned,
      optional(preprocClassBranch($)),
      optional(field('alternative', alias($._preproc_else_class, $.preproc_else))),
      '#endif',
    )),

    _preproc_else_class: $ => prec(1, seq('#else', optional(preprocClassBranch($)))),
  },
});

function preprocTopBranch($) {
  return choice(
    alias($._preproc_named_module, $.named_module),
    seq(repeat1(seq($._module_elem, optional($._newline))), optional($.attributes)),
    $.attributes,
  );
}

function preprocExpressionBranch($) {
  return repeat1(seq(
    optional($._newline),
    choice($._expression, alias($.value_declaration, $.declaration_expression)),
  ));
}

function preprocModuleBranch($) {
  return repeat1(seq(optional($._newline), $._module_body_elem));
}

function preprocClassBranch($) {
  return repeat1(seq(
    optional($._newline),
    choice($.type_extension_elements, $.class_inherits_decl),
  ));
}
