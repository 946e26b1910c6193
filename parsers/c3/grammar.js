/**
 * C3 grammar.
 *
 * Keywords are recognised on the word token `ident`. The external scanner
 * (src/scanner.c) reads the text of block comments, which nest, the
 * description at the head of a doc comment, and real literals.
 */

const { commaSep1 } = require('../helpers.js');

const PREC = {
  assignment: 1,
  ternary: 2,
  optional: 3,
  or: 4,
  and: 5,
  comparative: 6,
  additive: 7,
  elvis: 8,
  bitwise: 9,
  shift: 10,
  multiplicative: 11,
  unary: 12,
  postfix: 13,
};

const BINARY_OPERATORS = [
  [PREC.or, ['||', '|||']],
  [PREC.and, ['&&', '&&&']],
  [PREC.comparative, ['<', '>', '<=', '>=', '==', '!=']],
  [PREC.additive, ['+', '-', '+++']],
  [PREC.bitwise, ['&', '|', '^']],
  [PREC.shift, ['<<', '>>']],
  [PREC.multiplicative, ['*', '/', '%']],
];

const ASSIGNMENT_OPERATORS = [
  '=', '+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=', '<<=', '>>=', '+++=',
];

const BASE_TYPE_NAMES = [
  'int', 'void', 'bool', 'char', 'ichar', 'short', 'ushort', 'uint', 'long',
  'ulong', 'int128', 'uint128', 'float', 'double', 'float16', 'bfloat',
  'float128', 'iptr', 'uptr', 'sz', 'usz', 'fault', 'any', 'typeid',
  'untypedlist',
];

const OVERLOADABLE_OPERATORS = [
  '<', 'len', '~', '+', '-', '*', '/', '%', '|', '^', '<<', '>>', '==', '+=',
  '-=', '*=', '/=', '%=', '&=', '|=', '^=', '<<=', '>>=',
];

const BYTES_SPACE = '\\t\\n\\v\\f\\r ';

function bytesLiteral(prefix, alphabet) {
  return ['"', '\'', '`'].map(quote =>
    new RegExp(prefix + quote + '[' + alphabet + BYTES_SPACE + ']*' + quote));
}

module.exports = grammar({
  name: 'c3',

  word: $ => $.ident,

  extras: $ => [/[\t\n\v\f\r ]/, $.line_comment, $.block_comment],

  externals: $ => [
    $.block_comment_text,
    '*/',
    $.doc_comment_text,
    $.real_literal,
    $.error_sentinel,
  ],

  supertypes: $ => [$.expression],

  rules: {
    source_file: $ => seq(
      optional(alias(/#![^\n]*/, $.line_comment)),
      repeat($._top_level_item),
    ),

    ident: $ => /_*[a-z][0-9A-Za-z_]*/,

    integer_literal: $ => token(seq(
      choice(
        /0[xX][0-9A-Fa-f](_?[0-9A-Fa-f])*/,
        /0[oO][0-7](_?[0-7])*/,
        /0[bB][01](_?[01])*/,
        /[0-9](_?[0-9])*/,
      ),
      /[uU]?([lL][lL]?)?/,
    )),

    escape_sequence: $ => token(choice(
      /\\["'0\\abefnrtv]/,
      /\\x[0-9A-Fa-f]{2}/,
      /\\u[0-9A-Fa-f]{4}/,
      /\\U[0-9A-Fa-f]{8}/,
    )),

    char_literal: $ => seq(
      '\'',
      repeat1(choice($.escape_sequence, $.char_content)),
      '\'',
    ),

    char_content: $ => token.immediate(prec(1, /[^'\\\n]+/)),

    string_literal: $ => seq(
      '"',
      repeat(choice($.escape_sequence, $.string_content)),
      '"',
    ),

    string_content: $ => token.immediate(prec(1, /[^"\\\n]+/)),

    raw_string_literal: $ => seq('`', $.raw_string_content, '`'),

    raw_string_content: $ => /([^`]|``)*/,

    bytes_literal: $ => token(choice(
      ...bytesLiteral('x', '0-9A-Fa-f'),
      ...bytesLiteral('b64', '0-9A-Za-z+/='),
    )),

    line_comment: $ => /\/\/[^\n]*/,

    doc_comment_contract_descriptor: $ => /\[&?(in|out|inout|init|own|drop)\]/,

    doc_comment_require_parameter: $ => seq(
      '[',
      field('parameter', $._doc_comment_contract_param_name),
      ']',
    ),

    doc_comment_contract: $ => choice(
      seq(
        field('name', alias('@param', $.at_ident)),
        field('modifier', optional($.doc_comment_contract_descriptor)),
        field('parameter', $._doc_comment_contract_param_name),
        optional($._doc_comment_description),
      ),
      seq(
        field('name', choice(alias('@ensure', $.at_ident), alias('@require', $.at_ident))),
        optional($.doc_comment_require_parameter),
        commaSep1($.expression),
        optional($._doc_comment_description),
      ),
      seq(
        field('name', alias('@return', $.at_ident)),
        optional(choice(
          seq('?', commaSep1($.expression), optional($._doc_comment_description)),
          field('description', $.string_expr),
        )),
      ),
      seq(
        field('name', $.at_ident),
        field('description', optional($.string_expr)),
      ),
    ),

    _doc_comment_description: $ => seq(':', field('description', $.string_expr)),

    _doc_comment_contract_param_name: $ => choice('...', $._arg_ident),

    doc_comment: $ => seq(
      '<*',
      optional($.doc_comment_text),
      repeat($.doc_comment_contract),
      '*>',
    ),

    block_comment: $ => seq('/*', $.block_comment_text, '*/'),

    at_ident: $ => /@_*[a-z][0-9A-Za-z_]*/,

    ct_ident: $ => /\$_*[a-z][0-9A-Za-z_]*/,

    hash_ident: $ => /#_*[a-z][0-9A-Za-z_]*/,

    type_ident: $ => /_*[A-Z][0-9A-Z_]*[a-z][0-9A-Za-z_]*/,

    ct_type_ident: $ => /\$_*[A-Z][0-9A-Z_]*[a-z][0-9A-Za-z_]*/,

    at_type_ident: $ => /@_*[A-Z][0-9A-Z_]*[a-z][0-9A-Za-z_]*/,

    const_ident: $ => /_*[A-Z][0-9A-Z_]*/,

    ct_const_ident: $ => /\$_*[A-Z][0-9A-Z_]*/,

    builtin_const: $ => /\$\$_*[A-Z][0-9A-Z_]*/,

    builtin: $ => /\$\$_*[a-z][0-9A-Za-z_]*/,

    _decl_ident: $ => choice($.ident, $.ct_ident),

    _arg_ident: $ => choice($.ident, $.ct_ident, $.hash_ident, $.ct_type_ident),

    _func_macro_ident: $ => choice($.ident, $.at_ident),

    _expr_ident: $ => choice($.ident, $.at_ident, $.const_ident),

    _local_expr_ident: $ => choice($._expr_ident, $.ct_ident, $.hash_ident),

    module_resolution: $ => seq($.ident, '::'),

    _module_path: $ => repeat1($.module_resolution),

    path_ident: $ => seq(optional($._module_path), $.ident),

    path_type_ident: $ => seq(optional($._module_path), $.type_ident),

    path_at_type_ident: $ => seq(optional($._module_path), $.at_type_ident),

    _generic_param: $ => choice($.type_ident, $.const_ident),

    generic_param_list: $ => seq('<', commaSep1($._generic_param), '>'),

    _generic_args: $ => commaSep1($.expression),

    generic_arg_list: $ => seq('{', optional($._generic_args), '}'),

    _assign_right_expr: $ => seq('=', field('right', $.expression)),

    _cond: $ => choice(
      $._try_unwrap_chain,
      seq(
        commaSep1($._decl_or_expr),
        optional(seq(',', $._try_unwrap_chain)),
      ),
    ),

    paren_cond: $ => seq('(', $._cond, ')'),

    _parameter: $ => choice(
      seq(field('name', $.ident), optional('...'), optional($.attributes)),
      '...',
      seq(field('name', choice($.ct_ident, $.hash_ident)), optional($.attributes)),
      seq(
        field('type', $.type),
        optional(choice(
          seq(field('name', choice($.ident, $.ct_ident, $.hash_ident)), optional($.attributes)),
          seq('...', optional(seq(field('name', choice($.ident, $.ct_ident)), optional($.attributes)))),
        )),
      ),
      seq('&', field('name', $.ident), optional($.attributes)),
    ),

    param_default: $ => seq('=', field('right', choice('...', $.expression))),

    param: $ => seq($._parameter, optional($.param_default)),

    _parameters: $ => seq(commaSep1($.param), optional(',')),

    _attribute_name: $ => choice($.path_at_type_ident, $.at_ident),

    overload_operator: $ => choice(
      seq('[', ']', optional('=')),
      seq('&', optional(seq('[', ']'))),
      ...OVERLOADABLE_OPERATORS,
    ),

    attribute_arg: $ => choice($.overload_operator, $.expression),

    attribute_arg_list: $ => seq('(', commaSep1($.attribute_arg), ')'),

    attribute: $ => seq(field('name', $._attribute_name), optional($.attribute_arg_list)),

    attributes: $ => repeat1($.attribute),

    _top_level_item: $ => choice(
      $.module_declaration,
      $.import_declaration,
      $.alias_declaration,
      $.faultdef_declaration,
      $.typedef_declaration,
      $.attrdef_declaration,
      $.struct_declaration,
      $.bitstruct_declaration,
      $.enum_declaration,
      $.constdef_declaration,
      $.interface_declaration,
      $.func_definition,
      $.macro_declaration,
      $.global_declaration,
      $.ct_assert_stmt,
      $.ct_error_stmt,
      $.ct_include_stmt,
      $.ct_expand_stmt,
      $.ct_exec_stmt,
      $.ct_echo_stmt,
    ),

    module_declaration: $ => seq(
      optional($.doc_comment),
      'module',
      field('path', $.path_ident),
      optional($.generic_param_list),
      optional($.attributes),
      ';',
    ),

    import_path: $ => seq($.path_ident, optional($.attributes)),

    import_declaration: $ => seq(
      optional($.doc_comment),
      'import',
      commaSep1($.import_path),
      ';',
    ),

    func_signature: $ => seq(
      'fn',
      field('return_type', $.type),
      $.func_param_list,
      optional($.attributes),
    ),

    alias_declaration: $ => seq(
      optional($.doc_comment),
      'alias',
      choice(
        seq(
          field('name', $._func_macro_ident),
          optional($.generic_param_list),
          optional($.attributes),
          '=',
          'module',
          $.path_ident,
        ),
        seq(
          field('name', choice($._func_macro_ident, $.const_ident)),
          optional($.generic_param_list),
          optional($.attributes),
          $._assign_right_expr,
        ),
        seq(
          field('name', $.type_ident),
          optional($.generic_param_list),
          optional($.attributes),
          '=',
          choice($.func_signature, $.expression),
        ),
      ),
      ';',
    ),

    excuse_body: $ => seq(
      '{',
      optional($.doc_comment),
      $.const_ident,
      optional($.attributes),
      repeat(seq(',', optional($.doc_comment), $.const_ident, optional($.attributes))),
      optional(','),
      '}',
    ),

    faultdef_declaration: $ => seq(
      optional($.doc_comment),
      choice(
        seq(choice('excuse', 'faultset'), $.excuse_body),
        seq(
          choice('faultdef', 'excuse', 'faultset'),
          $.const_ident,
          optional($.attributes),
          repeat(seq(',', $.const_ident, optional($.attributes))),
          optional(','),
          ';',
        ),
      ),
    ),

    typedef_declaration: $ => seq(
      optional($.doc_comment),
      choice('typedef', 'distinct'),
      field('name', $.type_ident),
      optional($.interface_impl_list),
      optional($.generic_param_list),
      optional($.attributes),
      '=',
      optional('inline'),
      $.type,
      optional($.attribute),
      ';',
    ),

    attribute_list: $ => commaSep1($.attribute),

    attribute_param_list: $ => seq('(', $._parameters, ')'),

    attrdef_declaration: $ => seq(
      optional($.doc_comment),
      choice('attrdef', 'attrmacro'),
      field('name', $.at_type_ident),
      optional($.attribute_param_list),
      optional($.attributes),
      optional(seq('=', $.attribute_list)),
      ';',
    ),

    _struct_or_union: $ => choice('struct', 'union'),

    _interface_impl: $ => choice($.path_type_ident, $.generic_type_ident),

    interface_impl_list: $ => seq(
      '(',
      optional(commaSep1($._interface_impl)),
      ')',
    ),

    identifier_list: $ => commaSep1($._decl_ident),

    struct_member_declaration: $ => seq(
      optional($.doc_comment),
      choice(
        seq(
          $._struct_or_union,
          optional($.ident),
          optional($.attributes),
          field('body', $.struct_body),
        ),
        seq(
          'bitstruct',
          optional($.ident),
          ':',
          alias($._plain_type, $.type),
          optional($.attributes),
          field('body', $.bitstruct_body),
        ),
        seq(
          choice(
            seq(field('type', $.type), $.identifier_list),
            seq('inline', field('type', $.type), optional($.ident)),
          ),
          optional($.attributes),
          ';',
        ),
      ),
    ),

    struct_body: $ => seq('{', repeat($.struct_member_declaration), '}'),

    struct_declaration: $ => seq(
      optional($.doc_comment),
      $._struct_or_union,
      field('name', $.type_ident),
      optional($.interface_impl_list),
      optional($.generic_param_list),
      optional($.attributes),
      field('body', $.struct_body),
    ),

    bitstruct_member_declaration: $ => seq(
      optional($.doc_comment),
      field('type', $._base_type),
      $.ident,
      optional(seq(':', $.expression, optional(seq('..', $.expression)))),
      optional($.attributes),
      ';',
    ),

    bitstruct_body: $ => seq('{', repeat($.bitstruct_member_declaration), '}'),

    bitstruct_declaration: $ => seq(
      optional($.doc_comment),
      'bitstruct',
      field('name', $.type_ident),
      optional($.interface_impl_list),
      ':',
      alias($._plain_type, $.type),
      optional($.generic_param_list),
      optional($.attributes),
      field('body', $.bitstruct_body),
    ),

    enum_constant: $ => seq(
      optional($.doc_comment),
      field('name', $.const_ident),
      optional($.attributes),
      optional(choice($._assign_right_expr, field('args', $.initializer_list))),
    ),

    enum_param: $ => seq(
      optional('inline'),
      field('type', $.type),
      field('name', $.ident),
    ),

    enum_param_list: $ => seq(
      '(',
      optional(seq(commaSep1($.enum_param), optional(','))),
      ')',
    ),

    enum_spec: $ => prec.right(seq(
      ':',
      optional('inline'),
      field('type', optional(alias($._plain_type, $.type))),
      optional($.enum_param_list),
    )),

    enum_body: $ => seq(
      '{',
      optional(seq(commaSep1($.enum_constant), optional(','))),
      '}',
    ),

    enum_declaration: $ => seq(
      optional($.doc_comment),
      'enum',
      field('name', $.type_ident),
      optional($.interface_impl_list),
      optional($.enum_spec),
      optional($.generic_param_list),
      optional($.attributes),
      field('body', $.enum_body),
    ),

    constdef_declaration: $ => seq(
      optional($.doc_comment),
      choice('constdef', 'constset', 'cenum'),
      field('name', $.type_ident),
      optional($.enum_spec),
      optional($.attributes),
      field('body', $.enum_body),
    ),

    interface_func_declaration: $ => seq(optional($.doc_comment), $.func_declaration),

    interface_body: $ => seq('{', repeat($.interface_func_declaration), '}'),

    interface_declaration: $ => seq(
      optional($.doc_comment),
      'interface',
      field('name', $.type_ident),
      optional($.generic_param_list),
      optional(seq(':', commaSep1($.type_ident))),
      field('body', $.interface_body),
    ),

    func_header: $ => seq(
      field('return_type', $.type),
      optional(seq(field('method_type', $.type), '.')),
      field('name', $.ident),
    ),

    macro_header: $ => seq(
      field('return_type', optional($.type)),
      optional(seq(field('method_type', $.type), '.')),
      field('name', $._func_macro_ident),
    ),

    func_param_list: $ => seq('(', optional($._parameters), ')'),

    func_declaration: $ => seq(
      'fn',
      $.func_header,
      $.func_param_list,
      optional($.generic_param_list),
      optional($.attributes),
      ';',
    ),

    func_definition: $ => seq(
      optional($.doc_comment),
      'fn',
      $.func_header,
      $.func_param_list,
      optional($.generic_param_list),
      optional($.attributes),
      field('body', $.macro_func_body),
    ),

    trailing_block_param: $ => seq($.at_ident, optional($.func_param_list)),

    macro_param_list: $ => seq(
      '(',
      optional($._parameters),
      optional(seq(';', $.trailing_block_param)),
      ')',
    ),

    implies_body: $ => seq('=>', field('body', $.expression)),

    macro_func_body: $ => choice(
      $.compound_stmt,
      seq('=>', $.call_expr),
      seq($.implies_body, ';'),
    ),

    macro_declaration: $ => seq(
      optional($.doc_comment),
      'macro',
      $.macro_header,
      $.macro_param_list,
      optional($.generic_param_list),
      optional($.attributes),
      field('body', $.macro_func_body),
    ),

    lambda_declaration: $ => seq(
      'fn',
      field('return_type', optional($.type)),
      $.func_param_list,
      optional($.attributes),
    ),

    _statement: $ => choice(
      $.compound_stmt,
      $.expr_stmt,
      $.declaration_stmt,
      $.var_stmt,
      $.return_stmt,
      $.continue_stmt,
      $.break_stmt,
      $.defer_stmt,
      $.assert_stmt,
      $.nextcase_stmt,
      $.switch_stmt,
      $.if_stmt,
      $.for_stmt,
      $.foreach_stmt,
      $.while_stmt,
      $.do_stmt,
      $.asm_block_stmt,
      $.ct_assert_stmt,
      $.ct_error_stmt,
      $.ct_expand_stmt,
      $.ct_echo_stmt,
      $.ct_if_stmt,
      $.ct_switch_stmt,
      $.ct_for_stmt,
      $.ct_foreach_stmt,
      ';',
    ),

    label: $ => seq($.const_ident, ':'),

    label_target: $ => $.const_ident,

    compound_stmt: $ => seq('{', repeat($._statement), '}'),

    expr_stmt: $ => seq($.expression, ';'),

    declaration_stmt: $ => seq($._declaration, ';'),

    var_declaration: $ => seq(
      'var',
      choice(
        seq(field('name', $.ident), optional($.attributes), $._assign_right_expr),
        seq(
          field('name', choice($.ct_ident, $.ct_type_ident)),
          optional($.attributes),
          optional($._assign_right_expr),
        ),
      ),
    ),

    var_stmt: $ => seq($.var_declaration, ';'),

    return_stmt: $ => seq('return', optional($.expression), ';'),

    continue_stmt: $ => seq('continue', optional($.label_target), ';'),

    break_stmt: $ => seq('break', optional($.label_target), ';'),

    defer_catch_ident: $ => seq('(', 'catch', $.ident, ')'),

    defer_stmt: $ => seq(
      'defer',
      optional(choice($.defer_catch_ident, 'catch', 'try')),
      $._statement,
    ),

    assert_stmt: $ => seq('assert', '(', commaSep1($.expression), ')', ';'),

    _decl_ident_or_identifier_list: $ => choice(
      prec(1, field('name', $._decl_ident)),
      $.identifier_list,
    ),

    _decl_after_type: $ => seq(
      $._decl_ident_or_identifier_list,
      optional($.generic_param_list),
      optional($.attributes),
      optional($._assign_right_expr),
    ),

    _decl_storage: $ => choice('static', 'tlocal'),

    declaration: $ => seq(
      optional($._decl_storage),
      field('type', $.type),
      $._decl_after_type,
    ),

    const_declaration: $ => seq(
      'const',
      field('type', optional($.type)),
      field('name', $.const_ident),
      optional($.generic_param_list),
      optional($.attributes),
      optional($._assign_right_expr),
    ),

    _declaration: $ => choice($.declaration, $.const_declaration),

    global_declaration: $ => seq(
      optional($.doc_comment),
      optional('extern'),
      choice($.func_declaration, seq($._declaration, ';')),
    ),

    _try_unwrap_chain: $ => choice(
      $.catch_unwrap,
      seq($.try_unwrap, repeat(seq('&&', choice($.try_unwrap, $.expression)))),
    ),

    _single_decl_after_type: $ => seq(
      field('name', $._decl_ident),
      optional($.attributes),
      optional($._assign_right_expr),
    ),

    _single_declaration: $ => seq(
      optional($.doc_comment),
      field('type', $.type),
      $._single_decl_after_type,
    ),

    _decl_or_expr: $ => choice(
      $.var_declaration,
      alias($._single_declaration, $.declaration),
      $.expression,
    ),

    case_range: $ => seq($.expression, '..', $.expression),

    case_stmt: $ => seq(
      'case',
      field('value', choice($.case_range, $.expression)),
      ':',
      repeat($._statement),
    ),

    default_stmt: $ => seq('default', ':', repeat($._statement)),

    nextcase_stmt: $ => seq(
      'nextcase',
      optional(seq(
        optional(seq($.label_target, ':')),
        field('target', choice('default', $.expression)),
      )),
      ';',
    ),

    switch_body: $ => seq('{', repeat(choice($.case_stmt, $.default_stmt)), '}'),

    switch_stmt: $ => seq(
      'switch',
      field('label', optional($.label)),
      field('condition', optional($.paren_cond)),
      optional($.attribute),
      field('body', $.switch_body),
    ),

    catch_unwrap_list: $ => commaSep1($.expression),

    catch_unwrap: $ => prec(1, seq(
      'catch',
      optional(seq(optional($.type), $.ident, '=')),
      $.catch_unwrap_list,
    )),

    try_unwrap: $ => prec(1, seq(
      'try',
      optional(seq(optional($.type), $.ident, '=')),
      $.expression,
    )),

    if_stmt: $ => seq(
      'if',
      optional($.label),
      field('condition', $.paren_cond),
      choice(
        field('body', $._statement),
        seq(field('body', $.compound_stmt), $.else_part),
      ),
    ),

    else_part: $ => seq('else', choice(field('body', $.compound_stmt), $.if_stmt)),

    comma_decl_or_expr: $ => commaSep1($._decl_or_expr),

    _for_cond_inner: $ => seq(
      field('initializer', optional($.comma_decl_or_expr)),
      ';',
      field('condition', optional($._cond)),
      ';',
      field('update', optional($.comma_decl_or_expr)),
    ),

    for_cond: $ => seq('(', $._for_cond_inner, ')'),

    for_stmt: $ => seq('for', optional($.label), $.for_cond, field('body', $._statement)),

    foreach_var: $ => seq(optional($.type), optional('&'), $.ident),

    foreach_cond: $ => seq(
      '(',
      optional(seq(field('index', $.foreach_var), ',')),
      field('value', $.foreach_var),
      ':',
      field('collection', $.expression),
      ')',
    ),

    foreach_stmt: $ => seq(
      choice('foreach', 'foreach_r'),
      optional($.label),
      $.foreach_cond,
      field('body', $._statement),
    ),

    while_stmt: $ => seq(
      'while',
      optional($.label),
      field('condition', $.paren_cond),
      field('body', $._statement),
    ),

    do_stmt: $ => seq(
      'do',
      optional($.label),
      $.compound_stmt,
      optional(seq('while', field('condition', $.paren_expr))),
      ';',
    ),

    asm_instr: $ => seq(choice($.ident, 'int'), optional(seq('.', $.ident))),

    asm_addr: $ => seq('[', $._asm_addr, ']'),

    _asm_addr: $ => seq(
      $.asm_expr,
      optional(seq(
        $._additive_op,
        $.asm_expr,
        optional(seq(
          choice($._shift_op, seq('*', $.integer_literal, $._additive_op)),
          $.integer_literal,
        )),
      )),
    ),

    _additive_op: $ => choice('+', '-'),

    _shift_op: $ => choice($._additive_op, '<<', '>>'),

    asm_expr: $ => choice(
      seq(optional('&'), $.ident),
      seq(optional('-'), choice($.real_literal, $.integer_literal)),
      $.ct_ident,
      $.asm_addr,
      $.const_ident,
      $.ct_const_ident,
      $.paren_expr,
    ),

    asm_stmt: $ => seq($.asm_instr, optional(commaSep1($.asm_expr)), ';'),

    asm_block_stmt: $ => seq(
      'asm',
      choice(
        seq(optional($.at_ident), '{', repeat($.asm_stmt), '}'),
        seq('(', $.expression, ')', optional($.at_ident), ';'),
      ),
    ),

    ct_stmt_body: $ => repeat1($._statement),

    ct_assert_stmt: $ => seq(
      '$assert',
      $.expression,
      optional(seq(':', commaSep1($.expression))),
      ';',
    ),

    ct_error_stmt: $ => seq('$error', commaSep1($.expression), ';'),

    ct_include_stmt: $ => seq('$include', $.expression, optional($.attributes), ';'),

    ct_expand_stmt: $ => seq('$expand', $.paren_expr, optional($.attributes), ';'),

    ct_exec_stmt: $ => seq(
      '$exec',
      '(',
      optional(commaSep1($.expression)),
      ')',
      optional($.attributes),
      ';',
    ),

    ct_echo_stmt: $ => seq('$echo', $.expression, ';'),

    ct_if_cond: $ => seq($.expression, ':'),

    ct_else_stmt: $ => seq('$else', optional($.ct_stmt_body)),

    ct_if_stmt: $ => seq(
      '$if',
      $.ct_if_cond,
      optional($.ct_stmt_body),
      optional($.ct_else_stmt),
      '$endif',
    ),

    ct_case_stmt: $ => seq(
      choice('$default', seq('$case', $.expression)),
      ':',
      optional($.ct_stmt_body),
    ),

    ct_switch_cond: $ => $.expression,

    _ct_switch: $ => seq('$switch', optional($.ct_switch_cond), ':'),

    ct_switch_stmt: $ => seq($._ct_switch, repeat($.ct_case_stmt), '$endswitch'),

    ct_for_stmt: $ => seq(
      '$for',
      alias($._for_cond_inner, $.ct_for_cond),
      ':',
      optional($.ct_stmt_body),
      '$endfor',
    ),

    ct_foreach_cond: $ => seq(
      optional(seq(field('index', $.ct_ident), ',')),
      field('value', $.ct_ident),
      ':',
      field('collection', $.expression),
    ),

    ct_foreach_stmt: $ => seq(
      '$foreach',
      $.ct_foreach_cond,
      ':',
      optional($.ct_stmt_body),
      '$endforeach',
    ),

    expression: $ => choice(
      $.bytes_literal,
      'true',
      'false',
      'null',
      $.real_literal,
      $.integer_literal,
      $.char_literal,
      $.string_literal,
      $.raw_string_literal,
      $.builtin_const,
      $.builtin,
      $.ident_expr,
      $._type_expr,
      $.string_expr,
      $.bytes_expr,
      $.paren_expr,
      $.typed_initializer_list,
      $.ct_expr,
      $.initializer_list,
      $.assignment_expr,
      $.ternary_expr,
      $.lambda_expr,
      $.elvis_orelse_expr,
      $.optional_expr,
      $.cast_expr,
      $.unary_expr,
      $.binary_expr,
      $.call_expr,
      $.update_expr,
      $.rethrow_expr,
      $.trailing_generic_expr,
      $.subscript_expr,
      $.field_expr,
      $.maybe_deref_expr,
      $.type_access_expr,
    ),

    _type_expr: $ => choice(alias($._paren_type_expr, $.paren_expr), $.type),

    _paren_type_expr: $ => seq('(', $._type_expr, ')'),

    ident_expr: $ => choice(
      $._local_expr_ident,
      seq($._module_path, $._expr_ident),
    ),

    paren_expr: $ => seq('(', $.expression, ')'),

    string_expr: $ => repeat1(prec(-1, choice($.string_literal, $.raw_string_literal))),

    bytes_expr: $ => repeat1(prec(-1, $.bytes_literal)),

    typed_initializer_list: $ => prec(1, seq('(', $._type_expr, ')', $.initializer_list)),

    ct_expr: $ => choice(
      '$vaarg',
      seq(choice('$eval', '$stringify', '$reflect', 'lengthof'), $.paren_expr),
      seq(
        choice(
          seq('$embed', '(', optional(commaSep1($.expression))),
          seq('$defined', '(', optional(commaSep1($._decl_or_expr))),
          seq(choice('$feature', '$feat'), '(', $.const_ident),
        ),
        ')',
      ),
    ),

    param_path_element: $ => choice(
      seq('[', $.expression, optional(seq('..', $.expression)), ']'),
      seq('.', $._access_ident_expr),
    ),

    param_path: $ => repeat1($.param_path_element),

    initializer_element: $ => choice(
      seq('...', $.expression),
      $.expression,
      seq($.param_path, optional($._assign_right_expr)),
    ),

    initializer_list: $ => prec(-1, seq(
      '{',
      optional(seq(commaSep1($.initializer_element), optional(','))),
      '}',
    )),

    _assignment_op: $ => choice(...ASSIGNMENT_OPERATORS),

    assignment_expr: $ => prec.right(PREC.assignment, seq(
      choice(
        seq(field('left', $.ct_type_ident), field('operator', '=')),
        seq(field('left', $.expression), field('operator', $._assignment_op)),
      ),
      field('right', $.expression),
    )),

    ternary_expr: $ => prec.right(PREC.ternary, seq(
      field('condition', $.expression),
      choice('?', '???'),
      field('consequence', $.expression),
      ':',
      field('alternative', $.expression),
    )),

    lambda_expr: $ => seq(
      $.lambda_declaration,
      field('lambda_body', choice($.implies_body, $.compound_stmt)),
    ),

    elvis_orelse_expr: $ => prec.right(PREC.elvis, seq(
      field('condition', $.expression),
      field('operator', choice('?:', '??')),
      field('alternative', $.expression),
    )),

    optional_expr: $ => prec.left(PREC.optional, seq(
      field('argument', $.expression),
      field('operator', '~'),
      field('operator', optional('!')),
    )),

    cast_expr: $ => prec(PREC.unary, seq(
      '(',
      field('type', $._type_expr),
      ')',
      field('value', $.expression),
    )),

    _unary_op: $ => choice('&', '&&', '*', '+', '-', '~', '!', '++', '--'),

    unary_expr: $ => prec(PREC.unary, seq(
      field('operator', $._unary_op),
      field('argument', $.expression),
    )),

    binary_expr: $ => choice(...BINARY_OPERATORS.map(([precedence, operators]) =>
      prec.left(precedence, seq(
        field('left', $.expression),
        field('operator', choice(...operators)),
        field('right', $.expression),
      )),
    )),

    call_arg: $ => seq(
      optional(seq(field('name', choice($._arg_ident, $.access_eval)), ':')),
      optional('...'),
      $.expression,
    ),

    _call_args: $ => choice(
      seq(
        commaSep1($.call_arg),
        optional(','),
        optional(seq(';', optional($._parameters))),
      ),
      seq(';', optional($._parameters)),
    ),

    call_arg_list: $ => seq('(', optional($._call_args), ')'),

    call_inline_attributes: $ => repeat1(choice(
      alias('@pure', $.at_ident),
      alias('@inline', $.at_ident),
      alias('@noinline', $.at_ident),
    )),

    call_expr: $ => prec.right(PREC.postfix, seq(
      field('function', $.expression),
      field('arguments', $.call_arg_list),
      field('attributes', optional($.call_inline_attributes)),
      field('trailing', optional($.compound_stmt)),
    )),

    update_expr: $ => prec.left(PREC.postfix, seq(
      field('argument', $.expression),
      field('operator', choice('++', '--')),
    )),

    rethrow_expr: $ => prec.left(PREC.postfix, seq(
      field('argument', $.expression),
      field('operator', choice('!', '!!')),
    )),

    trailing_generic_expr: $ => prec(PREC.postfix, seq(
      field('argument', $.expression),
      field('operator', $.generic_arg_list),
    )),

    _range_loc: $ => seq(optional('^'), $.expression),

    range_expr: $ => seq(
      field('left', optional($._range_loc)),
      field('operator', choice(':', '..')),
      field('right', optional($._range_loc)),
    ),

    subscript_expr: $ => prec(PREC.postfix, seq(
      field('argument', $.expression),
      '[',
      choice(field('index', $._range_loc), field('range', $.range_expr)),
      ']',
    )),

    access_eval: $ => seq('$eval', $.paren_expr),

    access_ident: $ => choice(
      $.ident,
      $.ct_ident,
      $.at_ident,
      $.hash_ident,
      $.const_ident,
      $.access_eval,
    ),

    _access_ident_expr: $ => choice(
      field('field', $.access_ident),
      seq('(', $._access_ident_expr, ')'),
    ),

    field_expr: $ => prec(PREC.postfix, seq(
      field('argument', $.expression),
      '.',
      $._access_ident_expr,
    )),

    maybe_deref_expr: $ => prec(PREC.postfix, seq(
      field('argument', $.expression),
      '.',
      '[',
      choice(field('index', $._range_loc), field('range', $.range_expr)),
      ']',
    )),

    type_access_expr: $ => seq(
      field('argument', $.type),
      '::',
      $._access_ident_expr,
    ),

    base_type_name: $ => choice(...BASE_TYPE_NAMES),

    _base_type: $ => choice(
      $.path_type_ident,
      $.ct_type_ident,
      $.base_type_name,
      seq(choice('$Typeof', '$Typefrom'), $.paren_expr),
    ),

    generic_type_ident: $ => prec(1, seq($.path_type_ident, $.generic_arg_list)),

    type_suffix: $ => choice(
      seq('[', optional(choice($.expression, '*')), ']'),
      seq('[<', choice($.expression, '*'), '>]', optional(alias('@simd', $.at_ident))),
      '*',
    ),

    type: $ => prec.right(seq(
      choice($._base_type, $.generic_type_ident),
      repeat($.type_suffix),
      optional('?'),
    )),

    _plain_type: $ => prec.right(seq($._base_type, repeat($.type_suffix), optional('?'))),
  },
});
