// Standard ML: the core language (expressions, patterns, types and
// declarations) and the module language (structures, signatures and
// functors), with vector expressions and patterns, record rows with "...",
// the "do" declaration, optional leading "|" in matches and datatype
// bindings, and runs of extra commas and semicolons in brackets.
//
// Nestable block comments and "(*)" line comments come from the external
// scanner.

const PREC = {
  // expressions, loosest first
  HANDLE: 1,
  ORELSE: 2,
  ANDALSO: 3,
  TYPED: 4,
  APP: 5,
  // patterns, loosest first
  DISJ_PAT: 1,
  CONJ_PAT: 2,
  TYPED_PAT: 3,
  APP_PAT: 4,
  // types
  FN_TY: 1,
  TUPLE_TY: 2,
  // a bracketed form that is no tuple or sequence
  PAREN: 1,
};

// ","* ( item ( ","+ item )* ( ","+ ellipsis )? | ellipsis )? ","*, with
// the closing run of separators taken only after an item or an ellipsis so
// that separators alone are one run.
const rows = (item, ellipsis, separator = ',') => seq(
  repeat(separator),
  optional(choice(
    seq(
      item,
      repeat(seq(repeat1(separator), item)),
      ...(ellipsis ? [optional(seq(repeat1(separator), ellipsis))] : []),
      repeat(separator),
    ),
    ...(ellipsis ? [seq(ellipsis, repeat(separator))] : []),
  )),
);

const and_list = rule => seq(rule, repeat(seq('and', rule)));

const bar_list = rule => seq(optional('|'), rule, repeat(seq('|', rule)));

module.exports = grammar({
  name: 'sml',

  externals: $ => [$.block_comment, $.line_comment],

  extras: $ => [/[\t-\r ]/, $.block_comment, $.line_comment],

  word: $ => $._alphaAlphaNumeric_ident,

  supertypes: $ => [
    $._scon,
    $._exp,
    $._dec,
    $._pat,
    $._ty,
    $._strexp,
    $._strdec,
    $._sigexp,
    $._sigdec,
    $._spec,
    $._fctdec,
    $._topdec,
  ],

  conflicts: $ => [[$.wheretype_sigexp]],

  rules: {
    source_file: $ => optional($._program),

    // Programs, constants, identifiers

    _scon: $ => choice(
      $.integer_scon,
      $.word_scon,
      $.real_scon,
      $.string_scon,
      $.char_scon,
    ),

    integer_scon: _ => /~?(0x[0-9a-fA-F](_*[0-9a-fA-F])*|0b[01](_*[01])*|[0-9](_*[0-9])*)/,

    word_scon: _ => /0w([0-9](_*[0-9])*|x[0-9a-fA-F](_*[0-9a-fA-F])*|b[01](_*[01])*)/,

    real_scon: _ => /~?[0-9](_*[0-9])*(\.[0-9](_*[0-9])*([eE]~?[0-9](_*[0-9])*)?|[eE]~?[0-9](_*[0-9])*)/,

    string_scon: _ => /"([^"\\\x00]|\\[^\x00\t-\r ]|\\[\t-\r ]+\\)*"/,

    char_scon: _ => /#"([^"\\\x00]|\\[^\x00\t-\r ]|\\[\t-\r ]+\\)*"/,

    _alphaAlphaNumeric_ident: _ => /[A-Za-z][A-Za-z0-9_']*/,

    _primeAlphaNumeric_ident: _ => /'[A-Za-z0-9_']*/,

    _symbolic_ident: _ => /[!#$%&*+\-/:<=>?@\\^`|~]+/,

    tyvar: $ => $._primeAlphaNumeric_ident,

    tyvarseq: $ => choice(
      $.tyvar,
      seq('(', $.tyvar, repeat(seq(',', $.tyvar)), ')'),
    ),

    vid: $ => choice($._alphaAlphaNumeric_ident, $._symbolic_ident),

    longvid: $ => seq(repeat(seq($.strid, '.')), $.vid),

    tycon: $ => choice($._alphaAlphaNumeric_ident, $._symbolic_ident),

    longtycon: $ => seq(repeat(seq($.strid, '.')), $.tycon),

    lab: $ => choice($._alphaAlphaNumeric_ident, $._symbolic_ident, /[1-9][0-9]*/),

    // Expressions

    _atexp: $ => choice(
      $.scon_exp,
      $.vid_exp,
      $.record_exp,
      $.recordsel_exp,
      $.unit_exp,
      $.tuple_exp,
      $.list_exp,
      $.vec_exp,
      $.sequence_exp,
      $.let_exp,
      $.paren_exp,
    ),

    scon_exp: $ => $._scon,

    vid_exp: $ => seq(optional('op'), $.longvid),

    record_exp: $ => seq('{', rows($._exprow, $.ellipsis_exprow), '}'),

    _exprow: $ => choice($.exprow, $.labvar_exprow),

    exprow: $ => seq($.lab, '=', $._exp),

    labvar_exprow: $ => seq($.vid, optional(seq(':', $._ty))),

    ellipsis_exprow: $ => seq('...', '=', $._exp),

    recordsel_exp: $ => seq('#', $.lab),

    unit_exp: _ => prec(PREC.PAREN, seq('(', ')')),

    // Without a comma between the parentheses the text is a unit or a
    // parenthesised expression.
    tuple_exp: $ => seq('(', rows($._exp), ')'),

    list_exp: $ => seq('[', rows($._exp, $.ellipsis_listexp), ']'),

    ellipsis_listexp: $ => seq('...', '=', $._exp),

    vec_exp: $ => seq('#[', rows($._exp), ']'),

    sequence_exp: $ => seq('(', rows($._exp, null, ';'), ')'),

    let_exp: $ => seq(
      'let',
      repeat(choice(field('dec', $._dec), ';')),
      'in',
      repeat(';'),
      field('body', $._exp),
      repeat(seq(repeat1(';'), field('body', $._exp))),
      repeat(';'),
      'end',
    ),

    paren_exp: $ => prec(PREC.PAREN, seq('(', $._exp, ')')),

    _exp: $ => choice(
      $._atexp,
      $.app_exp,
      $.typed_exp,
      $.conj_exp,
      $.disj_exp,
      $.handle_exp,
      $.raise_exp,
      $.cond_exp,
      $.iter_exp,
      $.case_exp,
      $.fn_exp,
    ),

    app_exp: $ => prec.left(PREC.APP, seq($._atexp, repeat1($._atexp))),

    typed_exp: $ => prec.left(PREC.TYPED, seq($._exp, ':', $._ty)),

    conj_exp: $ => prec.left(PREC.ANDALSO, seq($._exp, 'andalso', $._exp)),

    disj_exp: $ => prec.left(PREC.ORELSE, seq($._exp, 'orelse', $._exp)),

    handle_exp: $ => prec(PREC.HANDLE, seq($._exp, 'handle', $._match)),

    raise_exp: $ => seq('raise', $._exp),

    cond_exp: $ => prec.right(seq(
      'if',
      field('if_exp', $._exp),
      'then',
      field('then_exp', $._exp),
      optional(seq('else', field('else_exp', $._exp))),
    )),

    iter_exp: $ => seq('while', field('while_exp', $._exp), 'do', field('do_exp', $._exp)),

    case_exp: $ => seq('case', $._exp, 'of', $._match),

    fn_exp: $ => seq('fn', $._match),

    _match: $ => prec.right(bar_list($.mrule)),

    mrule: $ => seq($._pat, '=>', $._exp),

    // Declarations

    _dec: $ => choice($._dec_no_local, $.local_dec),

    _dec_no_local: $ => choice(
      $.do_dec,
      $.val_dec,
      $.fun_dec,
      $.type_dec,
      $.datatype_dec,
      $.datarepl_dec,
      $.abstype_dec,
      $.exception_dec,
      $.open_dec,
      $.infix_dec,
      $.infixr_dec,
      $.nonfix_dec,
    ),

    do_dec: $ => seq('do', $._exp),

    val_dec: $ => seq('val', optional('rec'), optional($.tyvarseq), $._valbind),

    _valbind: $ => and_list($.valbind),

    valbind: $ => seq(field('pat', $._pat), '=', field('def', $._exp)),

    fun_dec: $ => seq('fun', optional($.tyvarseq), $._fvalbind),

    _fvalbind: $ => and_list($.fvalbind),

    fvalbind: $ => $._fmatch,

    _fmatch: $ => prec.right(bar_list($.fmrule)),

    fmrule: $ => seq(
      choice(
        prec(2, seq(optional('op'), field('name', $.vid), repeat1(field('arg', $._atpat)))),
        prec(1, seq(field('argl', $._atpat), field('name', $.vid), field('argr', $._atpat))),
        prec(2, seq(
          '(',
          field('argl', $._atpat),
          field('name', $.vid),
          field('argr', $._atpat),
          ')',
          repeat(field('arg', $._atpat)),
        )),
      ),
      optional(seq(':', field('ty', $._ty))),
      '=',
      field('def', $._exp),
    ),

    type_dec: $ => seq('type', $._typbind),

    _typbind: $ => and_list($.typbind),

    typbind: $ => seq(optional($.tyvarseq), field('name', $.tycon), '=', field('def', $._ty)),

    datatype_dec: $ => seq(
      'datatype',
      $._datbind,
      optional(seq('withtype', field('withtype', $._typbind))),
    ),

    _datbind: $ => and_list($.datbind),

    datbind: $ => seq(optional($.tyvarseq), field('name', $.tycon), '=', field('def', $._conbind)),

    _conbind: $ => bar_list($.conbind),

    conbind: $ => seq(
      optional('op'),
      field('name', $.vid),
      optional(seq('of', field('ty', $._ty))),
    ),

    datarepl_dec: $ => seq(
      'datatype',
      field('name', $.tycon),
      '=',
      'datatype',
      field('def', $.longtycon),
    ),

    abstype_dec: $ => seq(
      'abstype',
      $._datbind,
      optional(seq('withtype', field('withtype', $._typbind))),
      'with',
      repeat(choice(field('dec', $._dec), ';')),
      'end',
    ),

    exception_dec: $ => seq('exception', $._exbind),

    _exbind: $ => and_list($.exbind),

    exbind: $ => seq(
      optional('op'),
      field('name', $.vid),
      optional(choice(
        seq('of', field('ty', $._ty)),
        seq('=', optional('op'), field('def', $.longvid)),
      )),
    ),

    local_dec: $ => seq(
      'local',
      repeat(choice(field('dec', $._dec), ';')),
      'in',
      repeat(choice(field('body', $._dec), ';')),
      'end',
    ),

    open_dec: $ => seq('open', repeat1($.longstrid)),

    infix_dec: $ => seq('infix', optional(/[0-9]/), repeat1($.vid)),

    infixr_dec: $ => seq('infixr', optional(/[0-9]/), repeat1($.vid)),

    nonfix_dec: $ => seq('nonfix', repeat1($.vid)),

    // Patterns

    _atpat: $ => choice(
      $.scon_pat,
      $.vid_pat,
      $.wildcard_pat,
      $.record_pat,
      $.unit_pat,
      $.tuple_pat,
      $.list_pat,
      $.vec_pat,
      $.paren_pat,
    ),

    scon_pat: $ => $._scon,

    vid_pat: $ => seq(optional('op'), $.longvid),

    wildcard_pat: _ => '_',

    record_pat: $ => seq('{', rows($._patrow, $.ellipsis_patrow), '}'),

    _patrow: $ => choice($.patrow, $.labvar_patrow),

    patrow: $ => seq($.lab, '=', $._pat),

    labvar_patrow: $ => seq(
      $.vid,
      optional(seq(':', $._ty)),
      optional(seq('as', $._pat)),
    ),

    ellipsis_patrow: $ => seq('...', optional(seq('=', $._pat))),

    unit_pat: _ => prec(PREC.PAREN, seq('(', ')')),

    tuple_pat: $ => seq('(', rows($._pat), ')'),

    list_pat: $ => seq('[', rows($._pat, $.ellipsis_listpat), ']'),

    ellipsis_listpat: $ => seq('...', '=', $._pat),

    vec_pat: $ => seq('#[', rows($._pat), ']'),

    paren_pat: $ => prec(PREC.PAREN, seq('(', $._pat, ')')),

    _pat: $ => choice(
      $._atpat,
      $.app_pat,
      $.typed_pat,
      $.conj_pat,
      $.disj_pat,
    ),

    app_pat: $ => prec.left(PREC.APP_PAT, seq($._atpat, repeat1($._atpat))),

    typed_pat: $ => prec.left(PREC.TYPED_PAT, seq($._pat, ':', $._ty)),

    conj_pat: $ => prec.right(PREC.CONJ_PAT, seq($._pat, 'as', $._pat)),

    disj_pat: $ => prec.left(PREC.DISJ_PAT, seq($._pat, '|', $._pat)),

    // Types

    _ty: $ => choice($._fn_ty, $.fn_ty),

    tyseq: $ => choice(
      $._atty,
      seq('(', $._ty, repeat(seq(',', $._ty)), ')'),
    ),

    _fn_ty: $ => choice($._tuple_ty, $.tuple_ty),

    fn_ty: $ => prec.right(PREC.FN_TY, seq($._fn_ty, '->', $._ty)),

    _tuple_ty: $ => choice($._paren_ty, $.paren_ty),

    tuple_ty: $ => prec.left(PREC.TUPLE_TY, seq($._tuple_ty, repeat1(seq('*', $._tuple_ty)))),

    _paren_ty: $ => $._atty,

    paren_ty: $ => seq('(', $._ty, ')'),

    _atty: $ => choice($.tyvar_ty, $.record_ty, $.tycon_ty),

    tyvar_ty: $ => $.tyvar,

    record_ty: $ => seq('{', rows($.tyrow, $.ellipsis_tyrow), '}'),

    tyrow: $ => seq($.lab, ':', $._ty),

    ellipsis_tyrow: $ => seq('...', ':', $._ty),

    tycon_ty: $ => seq(optional($.tyseq), $.longtycon),

    // Structures

    strid: $ => $._alphaAlphaNumeric_ident,

    longstrid: $ => seq(repeat(seq($.strid, '.')), $.strid),

    sigid: $ => $._alphaAlphaNumeric_ident,

    fctid: $ => $._alphaAlphaNumeric_ident,

    _strexp: $ => choice(
      $.struct_strexp,
      $.strid_strexp,
      $.constr_strexp,
      $.fctapp_strexp,
      $.let_strexp,
    ),

    struct_strexp: $ => seq('struct', repeat(choice(field('strdec', $._strdec), ';')), 'end'),

    strid_strexp: $ => $.longstrid,

    constr_strexp: $ => prec.left(seq($._strexp, choice(':', ':>'), $._sigexp)),

    fctapp_strexp: $ => seq(
      field('name', $.fctid),
      '(',
      field('arg', choice($._strexp, repeat(choice($._strdec, ';')))),
      ')',
    ),

    let_strexp: $ => seq(
      'let',
      repeat(choice(field('dec', $._strdec), ';')),
      'in',
      field('body', $._strexp),
      'end',
    ),

    _strdec: $ => choice($._dec_no_local, $.structure_strdec, $.local_strdec),

    structure_strdec: $ => seq('structure', $._strbind),

    _strbind: $ => and_list($.strbind),

    strbind: $ => seq(
      field('name', $.strid),
      optional(seq(choice(':', ':>'), field('sig', $._sigexp))),
      '=',
      field('def', $._strexp),
    ),

    local_strdec: $ => seq(
      'local',
      repeat(choice(field('dec', $._strdec), ';')),
      'in',
      repeat(choice(field('body', $._strdec), ';')),
      'end',
    ),

    // Signatures and specifications

    _sigexp: $ => choice($.sig_sigexp, $.sigid_sigexp, $.wheretype_sigexp),

    sig_sigexp: $ => seq('sig', repeat(choice(field('spec', $._spec), ';')), 'end'),

    sigid_sigexp: $ => $.sigid,

    wheretype_sigexp: $ => (seq(
      $._sigexp,
      'where',
      'type',
      optional($.tyvarseq),
      $.longtycon,
      '=',
      $._ty,
      repeat(seq('and', 'type', optional($.tyvarseq), $.longtycon, '=', $._ty)),
    )),

    _sigdec: $ => $.signature_sigdec,

    signature_sigdec: $ => seq('signature', $._sigbind),

    _sigbind: $ => and_list($.sigbind),

    sigbind: $ => seq(field('name', $.sigid), '=', field('def', $._sigexp)),

    _spec: $ => choice(
      $.val_spec,
      $.type_spec,
      $.eqtype_spec,
      $.datatype_spec,
      $.datarepl_spec,
      $.exception_spec,
      $.structure_spec,
      $.include_spec,
      $.sharingtype_spec,
      $.sharing_spec,
    ),

    val_spec: $ => seq('val', $._valdesc),

    _valdesc: $ => and_list($.valdesc),

    valdesc: $ => seq(field('name', $.vid), ':', field('ty', $._ty)),

    type_spec: $ => seq('type', choice($._typedesc, $._typbind)),

    _typedesc: $ => and_list($.typedesc),

    typedesc: $ => seq(optional($.tyvarseq), field('name', $.tycon)),

    eqtype_spec: $ => seq('eqtype', $._typedesc),

    datatype_spec: $ => seq(
      'datatype',
      $._datdesc,
      optional(seq('withtype', field('withtype', $._typbind))),
    ),

    _datdesc: $ => and_list($.datdesc),

    datdesc: $ => seq(optional($.tyvarseq), field('name', $.tycon), '=', field('def', $._condesc)),

    _condesc: $ => bar_list($.condesc),

    condesc: $ => seq(field('name', $.vid), optional(seq('of', field('ty', $._ty)))),

    datarepl_spec: $ => seq(
      'datatype',
      field('name', $.tycon),
      '=',
      'datatype',
      field('def', $.longtycon),
    ),

    exception_spec: $ => seq('exception', $._exdesc),

    _exdesc: $ => and_list($.exdesc),

    exdesc: $ => seq(field('name', $.vid), optional(seq('of', field('ty', $._ty)))),

    structure_spec: $ => seq('structure', $._strdesc),

    _strdesc: $ => and_list($.strdesc),

    strdesc: $ => seq(field('name', $.strid), ':', field('sig', $._sigexp)),

    include_spec: $ => choice(
      seq('include', $._sigexp),
      seq('include', $.sigid, repeat1($.sigid)),
    ),

    sharingtype_spec: $ => seq('sharing', 'type', $.longtycon, repeat1(seq('=', $.longtycon))),

    sharing_spec: $ => seq('sharing', $.longstrid, repeat1(seq('=', $.longstrid))),

    // Functors and top level

    _fctdec: $ => $.functor_fctdec,

    functor_fctdec: $ => seq('functor', $._fctbind),

    _fctbind: $ => and_list($.fctbind),

    fctbind: $ => seq(
      field('name', $.fctid),
      '(',
      field('arg', choice(
        seq($.strid, ':', $._sigexp),
        repeat(choice($._spec, ';')),
      )),
      ')',
      optional(seq(choice(':', ':>'), field('sig', $._sigexp))),
      '=',
      field('def', $._strexp),
    ),

    _topdec: $ => choice($._strdec, $._sigdec, $._fctdec),

    _program: $ => seq(
      choice($._exp, repeat1($._topdec)),
      optional(seq(';', optional($._program))),
    ),
  },
});
