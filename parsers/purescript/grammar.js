/**
 * PureScript: modules, declarations, types, expressions and patterns. Blocks
 * are opened, separated and closed by the zero-width layout tokens of the
 * external scanner; items may also be separated with ";".
 */

const LOWER = '[\\p{Ll}_]';
const UPPER = '[\\p{Lu}_]';
const IDENT = "[\\p{Lu}\\p{Ll}\\p{Lt}\\p{Lm}\\p{Lo}0-9_']";
const OPER = '[\\p{Sm}\\p{Sc}\\p{Sk}\\p{So}!#%&*./:?@\\\\-]';
const INT = '(0|[1-9][0-9_]*)';
const EXP = 'e[+-]?[1-9_]+';

const semi = $ => choice(';', $._layout_semicolon);

// An item list of a block: each further (separator, item) pair prefers the
// reading that continues the block.
const items = ($, x) => seq(x, repeat(prec.dynamic(1, seq(semi($), x))), optional(semi($)));

const layout = ($, x) => seq($._layout_start, optional(items($, x)), $._layout_end);

const open = ($, x) => seq($._layout_start, optional(items($, x)));

const sep1 = ($, x) => seq(x, repeat(seq($.comma, x)));

// One type-variable binder.
const binder = $ => choice($._tyvar_no_annotation, $._visible_type_variable, $.annotated_type_variable);

module.exports = grammar({
  name: 'purescript',

  externals: $ => [
    $._layout_semicolon,
    $._layout_start,
    $._layout_end,
    $._dot,
    $.where,
    $._type_operator_external,
    $.comment,
    $.comma,
    '@',
    '=',
    '|',
    'in',
    /\n/,
    $.empty_file,
  ],

  extras: $ => [/[\r\p{Zs}]/, /\n/, $.comment],

  word: $ => $._varid,

  inline: $ => [$._quantifiers, $.decl_data],

  conflicts: $ => [
    [$.exp_ticked],
    [$.exp_ado],
    [$.field_wildcard, $.pat_wildcard],
    [$.operator, $.type_operator],
    [$._row_variable, $._tyvar_no_annotation],
    [$._exp_apply],
    [$.exp_array, $.pat_array],
    [$._field_name, $.record_field],
    [$.record_literal, $.pat_fields],
    [$._q_op, $.pat_name],
    [$.exp_section_left, $.pat_wildcard],
    [$._type],
    [$.type_apply],
    [$._btype],
    [$._field_name_ty, $._tyvar_no_annotation],
    [$._exp_apply, $._fexp],
    [$._aexp_projection, $._apat],
    [$.exp_name, $._pat_constructor],
    [$._record_update_lhs, $.exp_name],
    [$.exp_name, $.pat_name],
    [$._record_update_lhs, $._aexp_projection],
    [$.type_name, $.class_name],
    [$._data_signature, $.kind_signature],
    [$.forall],
    [$.type_infix, $._type],
    [$.type_apply, $._btype],
    [$.type_name, $.class_head],
    [$.pat_apply],
    [$._apat, $.pat_apply],
    [$.pat_name, $._fun_name],
    [$.pat_name, $.signature],
  ],

  rules: {
    purescript: $ => choice(
      $.empty_file,
      $._decl_module,
      items($, $._topdecl),
    ),

    _topdecl: $ => choice(
      $.type_role_declaration,
      $.type_alias,
      $.import,
      $.data,
      $.newtype,
      $.class_declaration,
      $.class_instance,
      $._decl,
      $._decl_foreign,
      $.kind_declaration,
      $.derive_declaration,
      $.pattern_synonym,
    ),

    // ---- literals, arrows, names

    _varid: _ => new RegExp(`${LOWER}${IDENT}*`),

    number: _ => token(new RegExp(`${INT}(\\.[0-9][0-9_]*(${EXP})?|${EXP})`)),

    char: _ => token(/'([^'\\]'|\\[^ ]*')/),

    string: _ => token(seq(
      '"',
      repeat(choice(
        /[^"\\\n]/,
        /\\[^\n]/,
        /\\\^[^\n]/,
        /\\\n[\t\n\v\f\r ]*\\/,
      )),
      '"',
    )),

    triple_quote_string: _ => token(/"""([^"]|"[^"]|""[^"])*""""?"?/),

    _integer_literal: _ => new RegExp(INT),

    _hex_literal: _ => /0x[0-9A-Fa-f_]+/,

    integer: $ => choice($._integer_literal, $._hex_literal),

    _numeric: $ => choice($.integer, $.number),

    _literal: $ => choice($._numeric, $.char, $.string, $.triple_quote_string),

    _rcarrow: _ => choice('⇒', '=>'),

    _lcarrow: _ => choice('⇐', '<='),

    _arrow: _ => choice('→', '->'),

    _larrow: _ => choice('←', '<-'),

    _colon2: _ => choice('∷', '::'),

    wildcard: _ => '_',

    hole: _ => new RegExp(`\\?${IDENT}+`),

    _immediate_dot: _ => token.immediate('.'),

    variable: $ => $._varid,

    _immediate_variable: $ => alias(token.immediate(new RegExp(`${LOWER}${IDENT}*`)), $.variable),

    qualified_variable: $ => seq($._qualifying_module, $.variable),

    _operator: _ => new RegExp(`${OPER}+`),

    operator: $ => $._operator,

    _minus: $ => alias('-', $.operator),

    _operator_or_minus: $ => choice($.operator, $._minus),

    qualified_operator: $ => seq($._qualifying_module, $._operator_or_minus),

    _q_op: $ => choice($._operator_or_minus, $.qualified_operator),

    constructor: $ => $._conid,

    qualified_constructor: $ => seq($._qualifying_module, $.constructor),

    _qcon: $ => choice($.constructor, $.qualified_constructor),

    qualified_type: $ => seq($._qualifying_module, alias($.constructor, $.type)),

    // The scanner never produces this token: the rule is kept for the import
    // and export forms that name a type operator.
    _type_operator: $ => alias($._type_operator_external, $.type_operator),

    qualified_type_operator: $ => seq($._qualifying_module, $.type_operator),

    _qualified_type_operator: $ => choice($._type_operator, $.qualified_type_operator),

    type_literal: $ => choice($.integer, $.string, $.triple_quote_string),

    exp_literal: $ => $._literal,

    _name: $ => seq('(', $._operator_or_minus, ')'),

    _conid: _ => new RegExp(`${UPPER}${IDENT}*`),

    // ---- records and rows

    _field_name_ty: $ => alias(choice($.type_variable, $.string, $.triple_quote_string), $.field_name),

    row_field: $ => seq($._field_name_ty, $._colon2, $._type),

    _row_variable: $ => seq('|', choice($.type_variable, $._type)),

    row_type: $ => prec.dynamic(1, seq(
      '(',
      optional(sep1($, $.row_field)),
      optional($._row_variable),
      ')',
    )),

    record_type_literal: $ => seq(
      '{',
      optional(sep1($, $.row_field)),
      optional($._row_variable),
      '}',
    ),

    _field_name: $ => alias(choice($.variable, $.string, $.triple_quote_string), $.field_name),

    field_wildcard: $ => $.wildcard,

    record_field: $ => choice(
      alias($.variable, $.field_pun),
      seq($._field_name, ':', choice(alias($._exp, $.field_value), $.field_wildcard)),
    ),

    record_literal: $ => seq('{', optional(sep1($, $.record_field)), '}'),

    _record_field_update: $ => seq(
      $._field_name,
      choice(
        seq('=', choice($.wildcard, $._exp)),
        seq('{', optional(sep1($, alias($._record_field_update, $.record_update))), '}'),
      ),
    ),

    _record_update_lhs: $ => choice(
      $.hole,
      $.wildcard,
      $.variable,
      $.qualified_variable,
      $.record_literal,
      $.exp_parens,
      $.exp_record_access,
    ),

    record_update: $ => seq(
      $._record_update_lhs,
      '{',
      optional(sep1($, $._record_field_update)),
      '}',
    ),

    // ---- types

    type_variable: $ => $._varid,

    _visible_type_variable: $ => seq('@', alias($._immediate_variable, $.type_variable)),

    _tyvar_no_annotation: $ => $.type_variable,

    annotated_type_variable: $ => seq(
      '(',
      choice($._tyvar_no_annotation, $._visible_type_variable),
      $._type_annotation,
      ')',
    ),

    _forall_kw: _ => choice('forall', '∀'),

    _quantifiers: $ => seq($._forall_kw, repeat1(binder($)), '.'),

    forall: $ => repeat1($._quantifiers),

    type_name: $ => choice(
      alias($.constructor, $.type),
      $.qualified_type,
      $._tyvar_no_annotation,
      $._visible_type_variable,
      $.annotated_type_variable,
    ),

    type_wildcard: _ => '_',

    type_operator: $ => $._operator,

    _type_qoperator: $ => choice($.type_operator, $.qualified_type_operator),

    captured_type_operator: $ => seq('(', $._q_op, ')'),

    type_parens: $ => seq('(', optional($.forall), $._type, ')'),

    _type_annotation: $ => seq($._colon2, optional($.forall), $._type),

    _atype: $ => choice(
      $.hole,
      $.type_literal,
      $.row_type,
      $.record_type_literal,
      $.type_name,
      $.type_wildcard,
      $.captured_type_operator,
      $.type_parens,
    ),

    type_apply: $ => seq($._atype, repeat1($._atype)),

    _btype: $ => seq(optional($.forall), choice($._atype, $.type_apply)),

    type_infix: $ => prec.right(seq($._btype, $._type_qoperator, $._type)),

    _type: $ => seq(optional($.forall), choice($._btype, $.type_infix)),

    _simpletype: $ => seq(field('name', alias($.constructor, $.type)), repeat(binder($))),

    type_role: _ => choice('nominal', 'representational', 'phantom'),

    type_role_declaration: $ => seq(
      'type',
      'role',
      alias($.constructor, $.type),
      repeat1(field('role', $.type_role)),
    ),

    type_signature: $ => seq('type', alias($.constructor, $.type), $._type_annotation),

    type_alias: $ => seq(optional($.type_signature), 'type', $._simpletype, '=', $._type),

    // ---- expressions

    exp_name: $ => choice(
      $.variable,
      $.qualified_variable,
      $._qcon,
      seq('(', $._q_op, ')'),
    ),

    exp_ticked: $ => seq('`', $._exp_infix, '`'),

    exp_negation: $ => seq('-', $._aexp),

    exp_parens: $ => seq('(', $._exp, ')'),

    exp_type_application: $ => seq('@', $._atype),

    exp_array: $ => seq('[', optional(sep1($, $._exp)), ']'),

    exp_section_left: $ => seq('(', $.wildcard, choice($._q_op, $.exp_ticked), $._exp_infix, ')'),

    exp_section_right: $ => seq('(', $._exp_infix, choice($._q_op, $.exp_ticked), $.wildcard, ')'),

    _record_access_field: $ => choice($._immediate_variable, $.string, $.triple_quote_string),

    record_accessor: $ => seq(
      $.wildcard,
      repeat1(seq($._immediate_dot, field('field', $._record_access_field))),
    ),

    exp_record_access: $ => seq(
      choice($.hole, $.variable, $.qualified_variable, $.record_literal, $.exp_parens),
      repeat1(seq($._immediate_dot, field('field', $._record_access_field))),
    ),

    exp_if: $ => seq(
      'if', field('if', choice($.wildcard, $._exp)),
      'then', field('then', choice($.wildcard, $._exp)),
      'else', field('else', choice($.wildcard, $._exp)),
    ),

    pattern_guard: $ => seq($._typed_pat, $._larrow, $._exp_infix),

    guard: $ => choice($.pattern_guard, $._exp_infix),

    guards: $ => seq('|', sep1($, $.guard)),

    gdpat: $ => seq($.guards, $._arrow, $._exp),

    _alt_variants: $ => choice(
      repeat1($.gdpat),
      seq($._arrow, field('exp', $._exp)),
    ),

    alt: $ => seq(
      field('pat', $._typed_pat),
      repeat(seq($.comma, field('pat', $._typed_pat))),
      $._alt_variants,
      optional(seq($.where, $.declarations)),
    ),

    alts: $ => layout($, $.alt),

    _exp_case_slots: $ => seq(
      field('condition', choice($.wildcard, $._exp)),
      repeat(seq($.comma, field('condition', choice($.wildcard, $._exp)))),
    ),

    exp_case: $ => seq('case', $._exp_case_slots, 'of', $.alts),

    _let_decls: $ => open($, $._decl),

    exp_let_in: $ => seq('let', alias($._let_decls, $.declarations), 'in', $._exp),

    exp_lambda: $ => seq('\\', repeat1($._apat), $._arrow, $._exp),

    _statement_lexp: $ => choice(
      $.exp_negation,
      $.exp_if,
      $.exp_case,
      $.exp_lambda,
      $._fexp,
    ),

    _statement_infix: $ => prec.left(seq(
      $._statement_exp_infix,
      choice($._q_op, $.exp_ticked),
      $._lexp,
    )),

    _statement_exp_infix: $ => choice(alias($._statement_infix, $.exp_infix), $._statement_lexp),

    _statement_exp: $ => seq($._statement_exp_infix, optional($._type_annotation)),

    bind_pattern: $ => seq(choice($.pat_typed, $._typed_pat), $._larrow, $._exp),

    let: $ => seq('let', $.declarations),

    statement: $ => choice($._statement_exp, $.bind_pattern, $.let),

    _do_kw: _ => 'do',

    _do: $ => seq(optional($._qualifying_module), $._do_kw),

    exp_do: $ => seq($._do, layout($, $.statement)),

    _ado_kw: _ => 'ado',

    _ado: $ => seq(optional($._qualifying_module), $._ado_kw),

    _ado_in: $ => seq('in', field('in', layout($, $._exp))),

    exp_ado: $ => seq(
      $._ado,
      $._layout_start,
      optional(items($, $.statement)),
      $._ado_in,
      optional($._layout_end),
    ),

    _do_or_ado_block: $ => choice($.exp_do, $.exp_ado),

    _aexp_projection: $ => choice(
      $.exp_record_access,
      $.record_literal,
      $.exp_parens,
      $.hole,
      $.exp_literal,
    ),

    _aexp: $ => choice(
      $._aexp_projection,
      $.exp_name,
      $.record_update,
      $.exp_type_application,
      $.exp_array,
      $.exp_section_left,
      $.exp_section_right,
      $.record_accessor,
      $._do_or_ado_block,
    ),

    _exp_apply: $ => seq(
      $._aexp,
      optional(choice($._exp_apply, $.exp_if, $.exp_case, $.exp_let_in, $.exp_lambda)),
    ),

    _fexp: $ => choice($._aexp, alias($._exp_apply, $.exp_apply)),

    _lexp: $ => choice(
      $.exp_negation,
      $.exp_if,
      $.exp_case,
      $.exp_let_in,
      $.exp_lambda,
      $._fexp,
    ),

    exp_infix: $ => prec.left(seq($._exp_infix, choice($._q_op, $.exp_ticked), $._lexp)),

    _exp_infix: $ => choice($.exp_infix, $._lexp),

    _exp: $ => prec.right(seq($._exp_infix, optional($._type_annotation))),

    // ---- patterns

    pat_field: $ => seq($._field_name, optional(seq(':', choice($.pat_typed, $._typed_pat)))),

    pat_fields: $ => seq('{', optional(sep1($, $.pat_field)), '}'),

    pat_name: $ => choice($.variable, seq('(', $._operator_or_minus, ')')),

    pat_as: $ => seq(field('var', $.variable), token.immediate('@'), field('pat', $._apat)),

    _pat_constructor: $ => alias($._qcon, $.pat_name),

    pat_record: $ => field('fields', $.pat_fields),

    pat_wildcard: $ => alias($.wildcard, $.pat_wildcard),

    pat_parens: $ => seq('(', choice($.pat_typed, $._typed_pat), ')'),

    pat_array: $ => seq('[', optional(sep1($, choice($.pat_typed, $._typed_pat))), ']'),

    _apat: $ => choice(
      $.pat_name,
      $.pat_as,
      $._pat_constructor,
      $.pat_record,
      $.pat_wildcard,
      $.pat_parens,
      $.pat_array,
      alias($.exp_literal, $.pat_literal),
    ),

    pat_negation: $ => seq('-', $._apat),

    pat_apply: $ => seq($._pat_constructor, repeat1($._apat)),

    _lpat: $ => choice($._apat, $.pat_negation, $.pat_apply),

    pat_infix: $ => prec.right(seq($._lpat, $._q_op, choice($.pat_infix, $._pat))),

    _pat: $ => $._lpat,

    pat_typed: $ => seq(field('pattern', $._typed_pat), $._type_annotation),

    _typed_pat: $ => choice($.pat_infix, $._pat),

    // ---- module header, imports, exports

    _import_name: $ => seq('(', $._operator_or_minus, ')'),

    all_names: _ => '..',

    import_con_names: $ => seq(
      '(',
      optional(choice(
        $.all_names,
        sep1($, choice($.variable, $.constructor, $._import_name)),
      )),
      ')',
    ),

    import_item: $ => choice($.class_import, $.type_operator_import, $.type_import, $.var_import),

    class_import: $ => seq('class', $.type_name),

    type_operator_import: $ => seq('type', '(', $.operator, ')'),

    type_import: $ => seq(
      choice(alias($.constructor, $.type), seq('(', $._type_operator, ')')),
      optional($.import_con_names),
    ),

    var_import: $ => choice($.variable, seq('(', $._operator_or_minus, ')')),

    import_list: $ => seq(
      optional('hiding'),
      '(',
      optional(seq(sep1($, $.import_item), optional($.comma))),
      ')',
    ),

    import: $ => seq(
      'import',
      field('module', $.qualified_module),
      field('imports', optional($.import_list)),
      optional(field('import_rename', seq('as', optional($._qualifying_module), $._modid))),
    ),

    _modid: $ => alias($.constructor, $.module),

    _qualifying_module: $ => repeat1(seq($._modid, $._dot)),

    qualified_module: $ => seq(optional($._qualifying_module), $._modid),

    export_names: $ => seq(
      '(',
      optional(choice(
        $.all_names,
        sep1($, choice($.variable, $.constructor, $._name)),
      )),
      ')',
    ),

    export: $ => choice(
      $.variable,
      $.qualified_variable,
      seq(choice(alias($.constructor, $.type), $.qualified_type), optional($.export_names)),
      seq('class', $.class_name),
      seq('module', field('module', $.qualified_module)),
      seq('(', choice($._q_op, $._qualified_type_operator), ')'),
      seq('(', $._qualified_type_operator, ')', $.export_names),
      seq('type', '(', $._q_op, ')'),
    ),

    exports: $ => seq('(', sep1($, $.export), ')'),

    _decl_module: $ => seq(
      'module',
      field('name', $.qualified_module),
      field('exports', optional($.exports)),
      $.where,
      optional(layout($, $._topdecl)),
    ),

    // ---- data types and newtypes

    _data_signature: $ => seq('data', alias($.constructor, $.type), $._type_annotation),

    decl_data: $ => seq(
      optional(alias($._data_signature, $.type_signature)),
      'data',
      $._simpletype,
      '=',
      $.constructor,
      repeat($._type),
      repeat(seq('|', $.constructor, repeat($._type))),
    ),

    data: $ => $.decl_data,

    newtype_constructor: $ => seq($.constructor, $._atype),

    _newtype_signature: $ => seq('newtype', alias($.constructor, $.type), $._type_annotation),

    newtype: $ => seq(
      optional(alias($._newtype_signature, $.type_signature)),
      'newtype',
      $._simpletype,
      '=',
      $.newtype_constructor,
    ),

    // ---- classes and instances

    class_name: $ => choice(alias($.constructor, $.type), $.qualified_type),

    constraint: $ => seq($.class_name, repeat($._type)),

    constraints: $ => choice($.constraint, seq('(', sep1($, $.constraint), ')')),

    _cdecl: $ => choice($._gendecl, $.function),

    fundep: $ => seq(repeat($.type_variable), $._arrow, repeat1($.type_variable)),

    fundeps: $ => seq('|', sep1($, $.fundep)),

    class_body: $ => seq($.where, optional(layout($, $._cdecl))),

    _class_signature: $ => seq('class', alias($.constructor, $.class_name), $._type_annotation),

    class_head: $ => seq(
      optional(seq($.constraints, $._lcarrow)),
      $.class_name,
      repeat(binder($)),
      optional($.fundeps),
    ),

    class_declaration: $ => seq(
      optional(alias($._class_signature, $.kind_declaration)),
      'class',
      $.class_head,
      optional($.class_body),
    ),

    _idecl: $ => choice($.signature, $.function),

    instance_head: $ => seq(
      optional(seq($.constraints, $._rcarrow)),
      $.class_name,
      repeat($._type),
    ),

    _instance_name: $ => seq(alias($._varid, $.instance_name), $._colon2),

    class_instance: $ => seq(
      optional('else'),
      'instance',
      optional($._instance_name),
      $.instance_head,
      optional(seq($.where, optional(layout($, $._idecl)))),
    ),

    // ---- functions, signatures, fixity

    _pattern_binding: $ => seq(
      field('pattern', choice($.pat_typed, $._typed_pat)),
      $._funrhs,
    ),

    _fun_name: $ => choice(
      field('name', $.variable),
      field('name', seq('(', $._operator_or_minus, ')')),
    ),

    guard_equation: $ => seq($.guards, '=', $._exp),

    _fun_guards: $ => repeat1($.guard_equation),

    _funrhs: $ => seq(
      choice(seq('=', field('rhs', $._exp)), $._fun_guards),
      optional(seq($.where, $.declarations)),
    ),

    _fun_patterns: $ => repeat1($._apat),

    _funvar: $ => seq($._fun_name, field('patterns', optional(alias($._fun_patterns, $.patterns)))),

    _funlhs: $ => prec.dynamic(2, $._funvar),

    function: $ => seq($._funlhs, $._funrhs),

    operator_declaration: $ => seq(
      choice('infixl', 'infixr', 'infix'),
      field('precedence', $.integer),
      optional('type'),
      choice($.variable, $.qualified_variable, alias($.constructor, $.type), $.qualified_type),
      'as',
      $.operator,
    ),

    signature: $ => choice(
      seq(field('name', $.variable), $._type_annotation),
      seq(field('name', seq('(', $._operator_or_minus, ')')), $._type_annotation),
    ),

    _gendecl: $ => choice($.signature, $.operator_declaration),

    _decl_fun: $ => choice($.function, prec.dynamic(1, alias($._pattern_binding, $.function))),

    _decl: $ => choice($._gendecl, $._decl_fun),

    declarations: $ => layout($, $._decl),

    // ---- foreign imports, kinds, derivations, pattern synonyms

    foreign_import: $ => seq('foreign', 'import', $._fun_name, $._type_annotation),

    _decl_foreign: $ => choice($.foreign_import, $.kind_value_declaration),

    kind_value_declaration: $ => seq('foreign', 'import', 'data', $._simpletype, $._type_annotation),

    kind_signature: $ => prec.dynamic(1, seq('data', alias($.constructor, $.type), $._type_annotation)),

    kind_declaration: $ => seq(optional($.kind_signature), 'data', $._simpletype),

    derive_declaration: $ => seq(
      'derive',
      optional('newtype'),
      'instance',
      optional(seq(alias($._varid, $.instance_name), $._colon2)),
      optional(seq($.constraints, $._rcarrow)),
      $.type_name,
      repeat($._atype),
    ),

    _pattern_signature: $ => seq($.constructor, $._type_annotation),

    _pattern_equals: $ => seq(field('lhs', $._typed_pat), '=', field('rhs', $._typed_pat)),

    _pattern_decl: $ => seq($._typed_pat, $._funrhs),

    _pattern_arrow: $ => seq(
      field('lhs', $._typed_pat),
      $._larrow,
      field('rhs', $._typed_pat),
      optional(seq($.where, layout($, $._pattern_decl))),
    ),

    pattern_synonym: $ => seq(
      'pattern',
      choice(
        alias($._pattern_equals, $.equation),
        alias($._pattern_arrow, $.equation),
        alias($._pattern_signature, $.signature),
      ),
    ),
  },
});
