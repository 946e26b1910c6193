/**
 * Idris: modules, declarations, records, data types, interfaces, functions,
 * pragmas, and the flat expression, type and pattern sequences. Blocks are
 * opened, separated and closed by the layout tokens of the external scanner,
 * which also produces lower-case identifiers and operators.
 */

const IDCHAR = "[\\p{Lu}\\p{Ll}\\p{Lt}\\p{Lm}\\p{Lo}0-9_']";
const INT = '(0|[1-9][0-9_]*)';
const EXP = 'e[+-]?[1-9_]+';

const semi = $ => choice(';', $._layout_semicolon);

// An item list of a block: each further (separator, item) pair prefers the
// reading that continues the block.
const items = ($, x) => seq(x, repeat(prec.dynamic(1, seq(semi($), x))), optional(semi($)));

const layout = ($, x) => seq($._layout_start, optional(items($, x)), $._layout_end);

const open = ($, x) => seq($._layout_start, optional(items($, x)));

const sep1 = ($, x) => seq(x, repeat(seq($.comma, x)));

const pragmaArg = (name, $) => seq(name, $._pragma_arg);

module.exports = grammar({
  name: 'idris',

  externals: $ => [
    $._layout_semicolon,
    $._layout_start,
    $._layout_end,
    $._layout_restart,
    $._dot,
    $.where,
    $._varid,
    $._operator,
    $.comment,
    $._in_string,
    $._raw_string_start,
    $._raw_string_end,
    $.cpp,
    $.comma,
    'in',
    /\n/,
    $.empty_file,
    $._fail,
    $._error_sentinel,
  ],

  extras: $ => [/[\r\p{Zs}]/, /\n/, $.comment, $.cpp],

  inline: $ => [$._quantifiers],

  conflicts: $ => [
    [$.type_parens, $._parens],
    [$.alt],
    [$._parameters_body],
    [$._type],
    [$._braces, $._parameter],
    [$.exp_list_comprehension, $.exp_bar_arg],
    [$._name, $._field_name],
    [$._pat, $.signature],
    [$._apat, $.signature],
    [$.alts],
    [$._type, $.rhs],
    [$.qualified_caname, $._name],
    [$.qualified_loname, $._name],
    [$.equal, $.pat_braces],
    [$._exp],
    [$.pragma_foreign],
    [$._avar, $._aexp],
    [$._apat, $._implementation_name],
    [$.exp_list, $.pat_list],
    [$._name, $._name_op, $._field_name],
    [$._name_op, $._field_name],
    [$.pat_fields, $.pat_braces],
    [$._ticked_name, $._q_name_op],
    [$._ticked_name, $._name_op],
    [$._type, $._parens],
    [$._type, $.exp_tuple],
    [$._parens_operator, $._aexp],
    [$._avar, $._aexp, $._apat],
    [$._avar, $._apat],
    [$.constraints],
    [$._string, $._apat],
    [$._q_name_op, $._funvar],
    [$._q_name_op, $.interface_name],
    [$._name_op, $.interface_name],
    [$._name, $._name_op, $.interface_name],
    [$._name, $._name_op],
    [$._numeric, $.quantity],
    [$._aexp, $._apat],
    [$.operator, $.pat_op],
  ],

  rules: {
    idris: $ => choice($.empty_file, items($, $._topdecl)),

    _topdecl: $ => choice(
      $._lcarrow,
      alias($._import, $.import),
      alias($._module, $.module),
      alias($._namespace, $.namespace),
      $.mutual,
      $.parameters,
      alias($._record, $.record),
      alias($._data, $.data),
      $.interface,
      $.implementation,
      $._decl,
      $._pragma_global,
      $._pragma_internal,
      $._pragma_reflection,
    ),

    // ---- literals, arrows, single-token nodes

    number: _ => token(new RegExp(`${INT}(\\.[0-9][0-9_]*(${EXP})?|${EXP})`)),

    char: _ => token(/'([^'\\]'|\\[^ ]*')/),

    _integer_literal: _ => new RegExp(INT),

    _hex_literal: _ => /0x[0-9A-Fa-f_]+/,

    integer: $ => choice($._integer_literal, $._hex_literal),

    _numeric: $ => $.integer,

    _literal: $ => choice($._numeric, $.number, $.char),

    literal: $ => $._literal,

    _rcarrow: _ => choice('⇒', '=>'),

    _lcarrow: _ => choice('⇐', '<='),

    _arrow: _ => choice('→', '->'),

    _larrow: _ => choice('←', '<-'),

    colon: _ => ':',

    double_star: _ => '**',

    forall: _ => choice('forall', '∀'),

    _def_equal: _ => choice(':=', '='),

    equal: _ => '=',

    wildcard: _ => '_',

    unit: _ => '()',

    hole: _ => new RegExp(`\\?${IDCHAR}+`),

    _immediate_dot: _ => token.immediate('.'),

    _immediate_loname: _ => token.immediate(new RegExp(`[\\p{Ll}_]${IDCHAR}*`)),

    // ---- names and operators

    _loname: $ => $._varid,

    loname: $ => $._loname,

    qualified_loname: $ => seq($._qualifying_module, $.loname),

    _caname: _ => new RegExp(`[\\p{Lu}_]${IDCHAR}*`),

    caname: $ => $._caname,

    qualified_caname: $ => seq($._qualifying_module, $.caname),

    operator: $ => $._operator,

    qualified_operator: $ => seq($._qualifying_module, '(', $._operator, ')'),

    tuple_operator: $ => choice(alias($.double_star, ''), alias($.comma, '')),

    _dot_operator: $ => seq($._dot, $._immediate_loname),

    dot_operator: $ => $._dot_operator,

    _dot_operators: $ => repeat1($.dot_operator),

    qualified_dot_operators: $ => seq($._qualifying_module, '(', $._dot_operators, ')'),

    _parens_operator: $ => seq('(', choice($.operator, $._dot_operators), ')'),

    _name: $ => choice($.loname, $.caname),

    _ticked_name: $ => choice($.loname, $.qualified_loname, $.caname, $.qualified_caname),

    _name_op: $ => choice($.loname, $.caname),

    _q_name_op: $ => choice(
      $._name_op,
      $._parens_operator,
      $.qualified_loname,
      $.qualified_caname,
      $.qualified_operator,
      $.qualified_dot_operators,
    ),

    ticked_operator: $ => seq('`', alias($._ticked_name, ''), '`'),

    // ---- records

    record_name: $ => choice($.caname, $.qualified_caname),

    _record: $ => seq(
      optional($.visibility),
      'record',
      field('name', choice($.record_name, seq('(', $.operator, ')'))),
      repeat($._type),
      $.where,
      optional($.record_body),
    ),

    record_body: $ => layout($, choice($._record_decl, $.constructor, $.implicit_record_field)),

    _record_decl: $ => alias($._record_field, $.record_field),

    constructor: $ => seq('constructor', field('name', choice($.caname, $._parens_operator))),

    _record_field: $ => seq(
      optional($.quantity),
      sep1($, $._q_name_op),
      $._type_annotation,
    ),

    implicit_record_field: $ => seq('{', optional($.auto), $._record_field, '}'),

    _field_name: $ => alias($.loname, $.field_name),

    _record_field_update: $ => seq(
      $._field_name,
      choice(
        seq(choice(':=', '$='), $._exp),
        seq('{', optional(sep1($, alias($._record_field_update, $.record_update))), '}'),
      ),
    ),

    record_update: $ => seq('{', sep1($, $._record_field_update), '}'),

    auto: _ => 'auto',

    // ---- arrows, binders and types

    arrow_separator: $ => choice($._arrow, $._rcarrow),

    quantity: $ => alias($.integer, ''),

    default: $ => seq('default', $._aexp),

    type_parens: $ => seq('(', $._type_parens, ')'),

    _type_parens: $ => choice(
      sep1($, $._type),
      sep1($, $.type_var),
      seq(
        choice($._type, $.type_var),
        repeat1(seq($.double_star, choice($._type, $.type_var))),
      ),
    ),

    type_var: $ => seq(optional($.quantity), sep1($, $._avar), $._type_annotation),

    _avar: $ => choice($.wildcard, $.unit, $.literal, $._name),

    type_braces: $ => seq(
      '{',
      sep1($, choice($._aexp, $._implicit_arg)),
      optional($._type_annotation),
      '}',
    ),

    _implicit_arg: $ => seq(repeat1(choice($.auto, $.quantity, $.default)), $._aexp),

    _type_annotation: $ => seq($.colon, $._type),

    _nullary_type_annotation: $ => seq($.colon, $._aexps),

    _type: $ => seq(
      optional($._quantifiers),
      $._exp,
      optional(seq($.equal, $._exp)),
      repeat(seq(
        $.arrow_separator,
        optional($._quantifiers),
        $._exp,
        optional(seq($.equal, $._exp)),
      )),
    ),

    _quantifiers: $ => seq($.forall, $._loname, repeat(seq($.comma, $._loname)), '.'),

    // ---- expressions

    exp_name: $ => $._q_name_op,

    exp_ticked: $ => seq('`', $._aexp, '`'),

    exp_idiom: $ => seq('[|', $._exp, '|]'),

    exp_list: $ => choice(
      seq('[', optional(sep1($, $._exp)), ']'),
      seq('[<', optional(sep1($, $._exp)), ']'),
    ),

    exp_list_comprehension: $ => seq(
      '[',
      $._aexps,
      '|',
      sep1($, choice($._aexps, seq($._loname, $._larrow, $._aexps))),
      ']',
    ),

    exp_braces: $ => seq('{', sep1($, $.explicit_arg), '}'),

    explicit_arg: $ => seq(
      field('subject', $._name),
      optional(seq($.equal, field('object', $._exp))),
    ),

    exp_explicit_impl: $ => seq('@{', $._exp, '}'),

    exp_tuple: $ => seq('(', repeat1(seq(optional($._exp), $.tuple_operator)), optional($._exp), ')'),

    _record_access_field: $ => $._immediate_loname,

    exp_record_access: $ => seq(
      choice($.hole, $.loname, $.qualified_loname, $._parens),
      repeat1(seq($._immediate_dot, field('field', $._record_access_field))),
    ),

    exp_if: $ => seq(
      'if', field('if', $._exp),
      'then', field('then', alias($._exp, $.exp_then)),
      'else', field('else', alias($._exp, $.exp_else)),
    ),

    alt: $ => seq(
      field('pat', $._pat),
      repeat(seq($.comma, field('pat', $._pat))),
      choice(
        $.impossible,
        seq($._rcarrow, field('exp', $._exp), optional(seq($.where, $.declarations))),
      ),
    ),

    alts: $ => choice(
      seq($.alt, repeat(seq(';', $.alt))),
      seq('{', $.alt, repeat(seq(';', $.alt)), '}'),
      seq('\n', layout($, $.alt)),
    ),

    _exp_case_slots: $ => seq(
      field('condition', $._exp),
      repeat(seq($.comma, field('condition', $._exp))),
    ),

    exp_case: $ => seq('case', $._exp_case_slots, 'of', $.alts),

    _let_decl: $ => seq(alias($._pat, $.lhs), $.rhs),

    _let_in_decls: $ => open($, choice($._let_decl, $._gendecl)),

    exp_let_in: $ => seq(
      'let',
      alias($._let_in_decls, $.declarations),
      repeat($.bind_alt),
      'in',
      alias($._exp, $.in),
    ),

    exp_rewrite_in: $ => seq(
      'rewrite',
      open($, alias($._aexps, $.rewrite_exp)),
      'in',
      alias($._exp, $.in),
    ),

    exp_lambda: $ => seq('\\', $.lambda_args, $._rcarrow, alias($._type, $.lambda_exp)),

    lambda_args: $ => sep1($, $._pat),

    exp_lambda_case: $ => seq(choice('\\case', seq('\\', 'case')), $.alts),

    exp_do: $ => seq(optional($._qualifying_module), 'do', layout($, $.statement)),

    bind_pattern: $ => seq($._pat, $._larrow, alias($._exp, $.bind_exp), repeat($.bind_alt)),

    _let_decls: $ => layout($, choice($._let_decl, $._gendecl)),

    let: $ => seq('let', alias($._let_decls, $.declarations), repeat($.bind_alt)),

    bind_alt: $ => seq('|', $._pat, $._rcarrow, $._exp),

    rewrite: $ => seq('rewrite', layout($, alias($._aexps, $.rewrite_exp))),

    statement: $ => choice($.bind_pattern, $.let, $.rewrite, $._exp),

    exp_with: $ => seq(
      'with',
      choice($._q_name_op, seq('[', optional(sep1($, $._q_name_op)), ']')),
      $._exp,
    ),

    exp_quasiquotation: $ => choice(
      seq('`{{', $._q_name_op, '}}'),
      seq('`{', $._q_name_op, '}'),
      seq('`(', $._type_parens, ')'),
      seq('~', $._q_name_op),
    ),

    string: $ => seq(
      '"',
      repeat(choice(
        /[^"\\\n]/,
        /\\\n[\t-\r ]*\\/,
        /\\[^{]/,
        $._in_string,
        seq('\\{', alias($._exp, $.interpolation), '}'),
      )),
      '"',
    ),

    triple_quote_string: $ => seq(
      '"""',
      repeat(choice(
        /[^"\\]+/,
        /"[\s\S]/,
        $._in_string,
        seq('\\{', alias($._exp, $.interpolation), '}'),
      )),
      '"""',
    ),

    raw_string: $ => seq(
      $._raw_string_start,
      repeat(choice(
        /\\\n[\t-\r ]*\\/,
        /[^\\\n]/,
        /\\[^#]/,
        /\\#[^{]/,
        $._in_string,
        seq('\\#{', alias($._exp, $.interpolation), '}'),
      )),
      $._raw_string_end,
    ),

    _string: $ => choice($.string, $.triple_quote_string, $.raw_string),

    exp_bar_arg: $ => seq('|', $._aexps),

    _parens: $ => seq(
      '(',
      choice(alias($._exp, $.exp_parens), alias($._type_parens, $.type_parens)),
      ')',
    ),

    _braces: $ => $.type_braces,

    _aexp: $ => choice(
      $.wildcard,
      $.unit,
      $.hole,
      $.literal,
      $.operator,
      $._parens,
      $._pragma_exp,
      $.exp_name,
      $.exp_ticked,
      $.exp_idiom,
      $.exp_list,
      $.exp_list_comprehension,
      $._braces,
      $.exp_braces,
      $.exp_explicit_impl,
      $.exp_tuple,
      $.exp_record_access,
      $.exp_quasiquotation,
      $.record_update,
      $._string,
    ),

    // An atom sequence takes every atom that follows it.
    _aexps: $ => prec.right(repeat1($._aexp)),

    _sexp: $ => choice(
      $.exp_if,
      $.exp_case,
      $.exp_let_in,
      $.exp_rewrite_in,
      $.exp_lambda,
      $.exp_lambda_case,
      $.exp_do,
      $.exp_with,
    ),

    _exp: $ => choice(
      $._aexps,
      seq(optional($._aexps), $._sexp),
      seq($._aexps, $.exp_bar_arg),
    ),

    // ---- patterns

    pat_op: $ => choice($._operator, $.ticked_operator),

    pat_field: $ => seq($._field_name, optional(seq(':', $._pat))),

    pat_fields: $ => seq(
      '{',
      optional(seq($.pat_field, repeat(seq($.comma, choice($.pat_field, $.wildcard))))),
      '}',
    ),

    pat_record: $ => field('fields', $.pat_fields),

    pat_parens: $ => seq('(', optional(seq($._pat, repeat(seq($.tuple_operator, $._pat)))), ')'),

    pat_list: $ => seq(choice('[', '[<'), optional(sep1($, $._pat)), ']'),

    pat_braces: $ => seq(
      '{',
      optional(seq($._name, '=', $._pat, repeat(seq($.comma, $._name, '=', $._pat)))),
      '}',
    ),

    pat_at_braces: $ => seq('@{', $._pat, '}'),

    pat_at: _ => '@',

    _apat: $ => choice(
      $.wildcard,
      $.unit,
      $._pragma_exp,
      alias($._name, $.pat_name),
      alias($.literal, $.pat_literal),
      alias($.string, $.pat_string),
      $.pat_at,
      $.pat_op,
      $.pat_record,
      $.pat_parens,
      $.pat_list,
      $.pat_braces,
      $.pat_at_braces,
    ),

    _apats: $ => prec.right(repeat1($._apat)),

    _pat: $ => seq(optional($.quantity), $._apats, optional($._nullary_type_annotation)),

    // ---- modules, namespaces, parameter blocks

    _import: $ => seq(
      'import',
      optional('public'),
      field('module', choice($.qualified_caname, $._q_module)),
      optional(field('import_rename', seq('as', choice($.qualified_caname, $._q_module)))),
    ),

    _qualifying_module: $ => repeat1(seq(field('module_name', $.caname), $._dot)),

    _q_module: $ => $.caname,

    _module: $ => seq('module', field('name', choice($.qualified_caname, $._q_module))),

    _namespace: $ => seq(
      'namespace',
      field('name', choice($.qualified_caname, $._q_module)),
      optional($.namespace_body),
    ),

    mutual: $ => seq('mutual', optional(alias($.namespace_body, $.mutual_body))),

    namespace_body: $ => layout($, $._topdecl),

    parameters: $ => seq(
      choice('parameters', 'using'),
      repeat(choice($.type_parens, $._parameter)),
      '\n',
      optional($._parameters_body),
    ),

    _parameter: $ => $.type_braces,

    _parameters_body: $ => seq(
      $._layout_start,
      repeat(seq(
        optional($._layout_restart),
        items($, choice($.type_parens, $._parameter)),
      )),
      optional(seq(
        optional($._layout_restart),
        alias(items($, $._topdecl), $.parameters_body),
      )),
      $._layout_end,
    ),

    // ---- data types

    data_name: $ => choice(
      alias($.caname, ''),
      alias($.qualified_caname, ''),
      alias($.qualified_operator, ''),
      alias($.qualified_dot_operators, ''),
      alias($._parens_operator, ''),
    ),

    _data: $ => choice($._decl_data_inline, $._decl_data_block),

    _decl_data_inline: $ => seq(
      optional($._decl_prefix),
      'data',
      field('name', $.data_name),
      repeat(choice($.loname, $.qualified_loname)),
      '=',
      $._aexps,
      repeat(seq('|', $._aexps)),
    ),

    _decl_data_block: $ => seq(
      optional($._decl_prefix),
      'data',
      field('name', $.data_name),
      optional(alias($._type_annotation, $.type_signature)),
      optional(seq($.where, optional($.data_body))),
    ),

    data_body: $ => layout($, $._data_decl),

    _data_decl: $ => choice($.signature, $.search_options, $.external),

    search_options: $ => seq('[', choice($.no_hints, seq('search', repeat1($._name))), ']'),

    no_hints: _ => 'noHints',

    external: _ => seq('[', 'external', ']'),

    // ---- interfaces and implementations

    interface_name: $ => choice($.caname, $.qualified_caname),

    constraints: $ => repeat1(seq($._aexps, $.arrow_separator)),

    interface: $ => seq(
      optional($._decl_prefix),
      'interface',
      $.interface_head,
      optional($.interface_body),
    ),

    interface_head: $ => seq(
      optional($.constraints),
      field('name', $.interface_name),
      optional($._aexps),
      optional($.determining_params),
    ),

    determining_params: $ => seq('|', sep1($, $.loname)),

    interface_body: $ => seq(
      $.where,
      optional(layout($, choice($.constructor, $._interface_decl, $._decl))),
    ),

    _interface_decl: $ => alias($.parameters, $.using),

    implementation_head: $ => seq(
      optional($._decl_prefix),
      optional('implementation'),
      optional(seq('[', $.implementation_name, ']')),
      optional($.constraints),
      field('subject', $.interface_name),
      optional($._aexps),
      optional($.using),
    ),

    using: $ => seq('using', repeat1($.implementation_name)),

    implementation_name: $ => choice($._implementation_name, $._qualified_implementation_name),

    _implementation_name: $ => $._name,

    _qualified_implementation_name: $ => seq($._qualifying_module, $._implementation_name),

    implementation_body: $ => seq($.where, optional(layout($, $._decl))),

    implementation: $ => seq($.implementation_head, optional($.implementation_body)),

    // ---- modifiers, functions, declaration groups

    visibility: _ => choice('private', 'export', seq('public', 'export')),

    totality: _ => choice('total', 'partial', 'covering'),

    _decl_prefix: $ => repeat1(choice($.quantity, $.visibility, $.totality, $._pragma_decl)),

    rhs: $ => seq($._def_equal, choice($._exp, $._type)),

    patterns: $ => $._apats,

    _funvar: $ => seq(
      field('subject', choice($._parens_operator, $._name_op)),
      field('patterns', optional($.patterns)),
    ),

    _with_res: $ => seq('|', alias($._apats, $.with_pat)),

    lhs: $ => choice($._apats, prec.dynamic(1, alias($._funvar, $.funvar))),

    proof: $ => seq('proof', $._aexp),

    with_arg: $ => seq(
      '(',
      optional(seq($._exp, repeat(seq($.tuple_operator, $._exp)))),
      ')',
      optional($.proof),
    ),

    with: $ => seq(
      'with',
      optional($.quantity),
      $.with_arg,
      repeat(seq('|', $.with_arg)),
      '\n',
      layout($, $.function),
    ),

    impossible: _ => 'impossible',

    function: $ => seq(
      $.lhs,
      repeat($._with_res),
      choice($.impossible, $.rhs, $.with),
      optional(seq($.where, $.declarations)),
    ),

    fixity: $ => seq(
      optional($.visibility),
      choice('infixl', 'infixr', 'infix', 'prefix'),
      field('precedence', $.integer),
      sep1($, choice($.operator, $.ticked_operator)),
    ),

    signature: $ => seq(
      optional($._decl_prefix),
      sep1($, choice(field('name', choice($._name_op, $._parens_operator)), $.wildcard)),
      $._type_annotation,
    ),

    _gendecl: $ => choice($.signature, $.fixity),

    _decl_fun: $ => $.function,

    _decl: $ => choice($._gendecl, $._decl_fun),

    _where_decl: $ => choice(
      alias($._record, $.record),
      alias($._namespace, $.namespace),
      alias($._data, $.data),
    ),

    declarations: $ => layout($, choice(
      $.mutual,
      $.parameters,
      $.interface,
      $.implementation,
      $._decl,
      $._where_decl,
    )),

    // ---- pragmas

    _pragma_arg: $ => choice($.wildcard, $.literal, $.string, $.totality, $._q_name_op),

    pragma_language: $ => pragmaArg('%language', $),

    pragma_default: $ => pragmaArg('%default', $),

    pragma_builtin: $ => pragmaArg('%builtin', $),

    pragma_name: $ => seq('%name', $._pragma_arg, sep1($, $._pragma_arg)),

    pragma_ambiguity_depth: $ => pragmaArg('%ambiguity_depth', $),

    pragma_auto_implicit_depth: $ => pragmaArg('%auto_implicit_depth', $),

    pragma_logging: $ => seq('%logging', repeat1($._pragma_arg)),

    pragma_prefix_record_projections: $ => pragmaArg('%prefix_record_projections', $),

    pragma_transform: $ => seq('%transform', $.string, $._aexps, $.equal, $._aexps),

    pragma_unbound_implicits: $ => pragmaArg('%unbound_implicits', $),

    pragma_auto_lazy: $ => pragmaArg('%auto_lazy', $),

    pragma_search_timeout: $ => pragmaArg('%search_timeout', $),

    pragma_nf_metavar_threshold: $ => pragmaArg('%nf_metavar_threshold', $),

    pragma_cg: $ => seq('%cg', $._pragma_arg, $._varid, $.equal, $._aexp),

    pragma_hide: $ => pragmaArg('%hide', $),

    pragma_unhide: $ => pragmaArg('%unhide', $),

    pragma_allow_overloads: $ => pragmaArg('%allow_overloads', $),

    _pragma_global: $ => choice(
      $.pragma_language,
      $.pragma_default,
      $.pragma_builtin,
      $.pragma_name,
      $.pragma_ambiguity_depth,
      $.pragma_auto_implicit_depth,
      $.pragma_logging,
      $.pragma_prefix_record_projections,
      $.pragma_transform,
      $.pragma_unbound_implicits,
      $.pragma_auto_lazy,
      $.pragma_search_timeout,
      $.pragma_nf_metavar_threshold,
      $.pragma_cg,
      $.pragma_hide,
      $.pragma_unhide,
      $.pragma_allow_overloads,
    ),

    pragma_deprecate: _ => '%deprecate',

    pragma_inline: _ => '%inline',

    pragma_noinline: _ => '%noinline',

    pragma_tcinline: _ => '%tcinline',

    pragma_unsafe: _ => '%unsafe',

    pragma_spec: $ => pragmaArg('%spec', $),

    pragma_foreign: $ => seq('%foreign', repeat1(seq(optional($._name), $.string))),

    pragma_foreign_impl: $ => seq('%foreign_impl', $._pragma_arg, $._pragma_arg),

    pragma_export: $ => pragmaArg('%export', $),

    pragma_nomangle: _ => '%nomangle',

    pragma_hint: _ => '%hint',

    pragma_defaulthint: _ => '%defaulthint',

    pragma_globalhint: _ => '%globalhint',

    pragma_extern: _ => '%extern',

    pragma_macro: _ => '%macro',

    pragma_start: _ => '%start',

    _pragma_decl: $ => choice(
      $.pragma_deprecate,
      $.pragma_inline,
      $.pragma_noinline,
      $.pragma_tcinline,
      $.pragma_unsafe,
      $.pragma_spec,
      $.pragma_foreign,
      $.pragma_foreign_impl,
      $.pragma_export,
      $.pragma_nomangle,
      $.pragma_hint,
      $.pragma_defaulthint,
      $.pragma_globalhint,
      $.pragma_extern,
      $.pragma_macro,
      $.pragma_start,
    ),

    pragma_rewrite: $ => seq('%rewrite', $._pragma_arg, $._pragma_arg),

    pragma_pair: $ => seq('%pair', $._pragma_arg, $._pragma_arg, $._pragma_arg),

    pragma_integerLit: $ => pragmaArg('%integerLit', $),

    pragma_stringLit: $ => pragmaArg('%stringLit', $),

    pragma_charLit: $ => pragmaArg('%charLit', $),

    pragma_doubleLit: $ => pragmaArg('%doubleLit', $),

    _pragma_internal: $ => choice(
      $.pragma_rewrite,
      $.pragma_pair,
      $.pragma_integerLit,
      $.pragma_stringLit,
      $.pragma_charLit,
      $.pragma_doubleLit,
    ),

    pragma_TTImpLit: $ => pragmaArg('%TTImpLit', $),

    pragma_declsLit: $ => pragmaArg('%declsLit', $),

    pragma_nameLit: $ => pragmaArg('%nameLit', $),

    _pragma_reflection: $ => choice($.pragma_TTImpLit, $.pragma_declsLit, $.pragma_nameLit),

    pragma_runElab: _ => '%runElab',

    pragma_search: _ => '%search',

    pragma_World: _ => '%World',

    pragma_MkWorld: _ => '%MkWorld',

    pragma_syntactic: _ => '%syntactic',

    _pragma_exp: $ => choice(
      $.pragma_runElab,
      $.pragma_search,
      $.pragma_World,
      $.pragma_MkWorld,
      $.pragma_syntactic,
    ),
  },
});
