// Koka source files. Braces and semicolons, written or implied by the
// indentation, come from the layout scanner, which also reads raw strings.
// No operator precedence is built: an operator chain is one flat node.

const OPCHARS = '[!$%&*+\\-.:<-@\\\\^|~]';
const SEGMENT = "[a-z][a-zA-Z0-9_\\-]*'*\\/";

const commaSep1 = ($, rule) => seq(rule, repeat(seq($._comma, rule)));

// The suffixes that may follow an atom; trailing lambdas only where the
// expression may take them.
const suffixes = ($, withLambda) => {
  const list = [
    field('dot', seq('.', $.name)),
    field('index', seq($._open_square_brace, optional($.arguments), ']')),
    field('call', seq($._open_round_brace, optional($.arguments), ')')),
    field('dotcall', seq('.', $._open_round_brace, optional($.arguments), ')')),
  ];
  if (withLambda) list.unshift(field('trailing_lambda', choice($.block, $.fnexpr)));
  return choice(...list);
};

const prefix = choice('!', '~');

const operatorChain = ($, withLambda) => seq(
  repeat(prefix), $.atom, repeat(suffixes($, withLambda)),
  repeat(seq($._qoperator, repeat(prefix), $.atom, repeat(suffixes($, withLambda)))),
);

module.exports = grammar({
  name: 'koka',

  externals: $ => [$._layout_open_brace, $._layout_close_brace, $._layout_semicolon, $._raw_string,
    $._end_continuation_signal],

  extras: $ => [/[\t\n\r ]/, $.linecomment, $.blockcomment],

  conflicts: $ => [
    [$.opexpr],
    [$.ifexpr],
  ],

  rules: {
    program: $ => seq(
      optional(seq(optional($._semis), 'module', $.modulepath)),
      choice(
        seq(optional($._semis), optional($.declarations)),
        seq($._open_brace_, optional($._semis), optional($.declarations), $._close_brace_, optional($._semis)),
      ),
    ),

    eimport: $ => seq($._IMPORT_EXTERN, $.externimpbody),

    import: $ => seq(optional($.pub), 'import', $.modulepath, optional(seq('=', $.modulepath))),

    pub: _ => 'pub',

    modulepath: $ => choice($.qvarid, $.varid),

    _semis: $ => repeat1(alias($._layout_semicolon, ';')),

    declarations: $ => repeat1(seq(choice($.eimport, $.import, $.fixitydecl, $.topdecl), $._semis)),

    fixitydecl: $ => seq(optional($.pub), $.fixity, commaSep1($, $.identifier)),

    fixity: $ => seq(choice('infix', 'infixr', 'infixl'), $.int),

    topdecl: $ => choice(
      seq(optional($.pub), choice($.externdecl, $.aliasdecl, $.typedecl, $.puredecl)),
      seq('abstract', $.typedecl),
    ),

    externdecl: $ => seq(optional($.inlinemod), optional($.fipmod), 'extern', $.qidentifier, $.externtype, $.externbody),

    externtype: $ => choice(
      seq(':', $.typescheme),
      seq(optional($.typeparams), $._open_round_brace, optional($.parameters), ')', optional($.annotres)),
    ),

    externbody: $ => seq($._open_brace_, optional($._semis), repeat(seq($.externstat, $._semis)), $._close_brace_),

    externstat: $ => seq(optional($.externtarget), optional($.externinline), $.string),

    externinline: _ => 'inline',

    externimpbody: $ => choice(
      seq('=', $.externimp),
      seq($._open_brace_, optional($._semis), repeat1(seq($.externimp, $._semis)), $._close_brace_),
    ),

    externimp: $ => choice(
      seq($.externtarget, $.varid, $.string),
      seq($.externtarget, $._open_brace_, repeat1(seq($.externval, $._semis)), $._close_brace_),
    ),

    externval: $ => seq($.varid, '=', $.string),

    externtarget: _ => choice('cs', 'js', 'c'),

    aliasdecl: $ => seq('alias', $.typeid, optional($.typeparams), optional($.kannot), '=', $.type),

    typedecl: $ => choice(
      field('type', seq(optional($.typemod), 'type', $.typeid, optional($.typeparams), optional($.kannot), optional($.typebody))),
      field('struct', seq(optional($.structmod), 'struct', $.typeid, optional($.typeparams), optional($.kannot), optional($.conparams))),
      field('effect_single', seq(optional($.effectmod), 'effect', optional($.typeparams), optional($.kannot), $.operation)),
      field('effect_multiple', seq(optional($.effectmod), 'effect', $.varid, optional($.typeparams), optional($.kannot), $.opdecls)),
      field('named_effect_single', seq('named', optional($.effectmod), 'effect', optional($.typeparams), optional($.kannot), $.operation)),
      field('named_effect_multiple', seq('named', optional($.effectmod), 'effect', $.varid, optional($.typeparams), optional($.kannot), $.opdecls)),
      seq('named', optional($.effectmod), 'effect', $.varid, optional($.typeparams), optional($.kannot), 'in', $.type, $.opdecls),
    ),

    typemod: $ => choice('open', 'extend', 'co', 'div', 'lazy', $.structmod),

    structmod: _ => choice('value', 'reference', 'ref'),

    effectmod: _ => choice('div', seq('linear', optional('div'))),

    typebody: $ => seq($._open_brace_, optional($._semis), optional($.constructors), $._close_brace_),

    typeid: $ => choice(
      seq($._open_square_brace, ']'),
      seq($._open_angle_brace, '>'),
      seq($._open_angle_brace, '|', '>'),
      seq($._open_round_brace, ')'),
      seq($._open_round_brace, $._commas, ')'),
      'ctx',
      $.varid,
    ),

    _commas: $ => repeat1($._comma),

    _comma: $ => seq(',', optional($._end_continuation_signal)),

    constructors: $ => repeat1(seq($.constructor, $._semis)),

    constructor: $ => seq(optional($.pub), choice(
      seq(optional($.con), $.conid, optional($.typeparams), optional($.conparams)),
      seq('lazy', optional($.con), $.conid, optional($.typeparams), optional($.conparams), '->', $._blockexpr),
    )),

    con: _ => 'con',

    conparams: $ => choice(
      seq($._open_brace_, optional($._semis), optional($.sconparams), $._close_brace_),
      seq($._open_round_brace, $.parameters, ')'),
    ),

    sconparams: $ => seq($.parameter, $._semis, repeat(seq($.parameter, $._semis))),

    opdecls: $ => seq($._open_brace_, optional($._semis), optional($.operations), $._close_brace_),

    operations: $ => seq($.operation, $._semis, repeat(seq($.operation, $._semis))),

    operation: $ => seq(optional($.pub), choice(
      seq('val', $.identifier, optional($.typeparams), ':', $.tatomic),
      seq(choice('fun', seq(optional($.controlmod), 'ctl')), $.identifier, optional($.typeparams),
        $._open_round_brace, optional($.pparameters), ')', ':', $.tatomic),
    )),

    puredecl: $ => choice(
      field('val', seq(optional($.inlinemod), 'val', $.binder, '=', $._blockexpr)),
      field('fun', seq(optional($.inlinemod), optional($.fipmod), 'fun', $.qidentifier, $.funbody)),
    ),

    inlinemod: _ => choice('inline', 'noinline'),

    fipmod: $ => choice(seq(optional($.tailmod), choice('fip', 'fbip'), optional($.fiplimit)), $.tailmod),

    fiplimit: $ => seq($._open_round_brace, choice('_', $.int), ')'),

    tailmod: _ => 'tail',

    fundecl: $ => seq($.identifier, $.funbody),

    binder: $ => seq($.qidentifier, optional(seq(':', $.type))),

    funbody: $ => seq(optional($.typeparams), $._open_round_brace, optional($.pparameters), ')',
      choice($.bodyexpr, seq(':', $.tresult, optional($.qualifier), $.block))),

    annotres: $ => seq(':', $.tresult),

    block: $ => seq($._open_brace_, optional($._semis), repeat(seq($.statement, $._semis)), $._close_brace_),

    statement: $ => choice($.decl, $.basicexpr, $.returnexpr, $.withstat, seq($.withstat, 'in', $._blockexpr)),

    decl: $ => choice(
      field('fun', seq('fun', $.fundecl)),
      field('val', seq('val', $._apattern, '=', $._blockexpr)),
      field('var', seq('var', $.binder, ':=', $._blockexpr)),
    ),

    bodyexpr: $ => seq(optional('->'), $._blockexpr),

    _blockexpr: $ => $.expr,

    expr: $ => choice($.block, $.basicexpr, $.returnexpr, $.valexpr, $.withexpr),

    basicexpr: $ => choice($.matchexpr, $.fnexpr, $.ifexpr, $.opexpr, $.handlerexpr),

    matchexpr: $ => seq(optional('lazy'), 'match', $.ntlexpr, $._open_brace_, optional($._semis), optional($.matchrules), $._close_brace_),

    fnexpr: $ => seq('fn', $.funbody),

    returnexpr: $ => seq('return', $.expr),

    ifexpr: $ => choice(
      seq('if', $.ntlexpr, 'then', $._blockexpr, optional($.elifs)),
      seq('if', $.ntlexpr, 'return', $.expr),
    ),

    elifs: $ => seq(repeat(seq('elif', $.ntlexpr, 'then', $._blockexpr)), 'else', $._blockexpr),

    valexpr: $ => seq('val', $._apattern, '=', $._blockexpr, 'in', $.expr),

    opexpr: $ => operatorChain($, true),

    ntlexpr: $ => operatorChain($, false),

    atom: $ => choice(
      $.name, $.literal, $.mask, $.ctxexpr, $.ctxhole,
      seq($._open_square_brace, optional($.cexprs), ']'),
      seq($._open_round_brace, optional($.aexprs), ')'),
    ),

    name: $ => choice($.qidentifier, $.qimplicit, $._qconstructor),

    literal: $ => choice($.float, $.int, $.string, $.char),

    mask: $ => seq('mask', optional($.behindmod), $._open_angle_brace, $.tbasic, '>'),

    behindmod: _ => 'behind',

    ctxexpr: $ => seq('ctx', $.atom),

    ctxhole: _ => '_',

    arguments: $ => commaSep1($, $.argument),

    argument: $ => choice($.expr, seq(choice($.identifier, $.qimplicit), '=', $.expr)),

    parameters: $ => commaSep1($, $.parameter),

    parameter: $ => seq(optional($.borrow), optional($.pub), $.paramid, ':', $.type, optional(seq('=', $.expr))),

    borrow: _ => 'borrow',

    paramid: $ => choice($.identifier, $.wildcard),

    pparameters: $ => commaSep1($, $.pparameter),

    pparameter: $ => seq(optional($.borrow), choice(
      seq($.qimplicit, optional(seq(':', $.type))),
      seq($.pattern, optional(seq(':', $.type)), optional(seq('=', $.expr))),
    )),

    aexprs: $ => seq(commaSep1($, $._aexpr), optional($._comma)),

    cexprs: $ => seq(commaSep1($, $._aexpr), optional($._comma)),

    _aexpr: $ => seq($.expr, optional($.annot)),

    annot: $ => seq(':', $.typescheme),

    _qoperator: $ => $.op,

    qidentifier: $ => choice($.qidop, $.identifier, $.qvarid),

    identifier: $ => choice($.varid, $.idop),

    wildcard: $ => choice('_', $._WILDCARDID),

    qimplicit: $ => $._IMPLICITID,

    qvarid: $ => $.qid,

    varid: $ => choice(
      $.id, 'c', 'cs', 'js', 'co', 'div', 'extend', 'lazy', 'value', 'reference', 'open', 'linear',
      'inline', 'noinline', 'fip', 'fbip', 'tail', 'behind', 'file', 'scoped', 'initially', 'finally',
    ),

    _qconstructor: $ => choice($.qconid, $.conid),

    qconid: _ => new RegExp(`(${SEGMENT})+@?[A-Z][a-zA-Z0-9_\\-]*'*`),

    conid: _ => /@?[A-Z][a-zA-Z0-9_\-]*'*/,

    op: $ => choice('>', '|', ':=', $._open_angle_brace, $.OP),

    matchrules: $ => repeat1(seq($.matchrule, $._semis)),

    matchrule: $ => seq($.patterns, optional(seq('|', $.expr)), '->', $._blockexpr),

    patterns: $ => commaSep1($, $.pattern),

    apatterns: $ => commaSep1($, $._apattern),

    _apattern: $ => seq($.pattern, optional($.annot)),

    pattern: $ => seq(repeat(seq($.identifier, 'as')), choice(
      $.literal, $.identifier, $.wildcard,
      field('constructor', seq($.conid, optional(seq($._open_round_brace, optional($.patargs), ')')))),
      field('list', seq($._open_square_brace, optional($.apatterns), ']')),
      field('tuple', seq($._open_round_brace, optional($.apatterns), ')')),
    )),

    patargs: $ => choice($.patarg, seq(optional($.patargs), $._comma, $.patarg)),

    patarg: $ => choice($._apattern, seq($.identifier, '=', $._apattern)),

    handlerexpr: $ => seq(optional(choice('named', $.override)), choice(
      seq('handler', optional($.witheff), $.opclauses),
      seq('handle', optional($.witheff), $.ntlexpr, $.opclauses),
    )),

    override: _ => 'override',

    witheff: $ => seq($._open_angle_brace, $._anntype, '>'),

    withstat: $ => seq('with', choice(
      $.basicexpr,
      seq(optional($.override), optional($.witheff), $.opclause),
      seq($.binder, '<-', choice($.basicexpr, seq(optional($.witheff), $.opclause))),
    )),

    withexpr: $ => seq($.withstat, 'in', $._blockexpr),

    opclauses: $ => seq($._open_brace_, optional($._semis), repeat(seq($.opclausex, $._semis)), $._close_brace_),

    opclausex: $ => choice(
      $.opclause,
      seq('finally', $.bodyexpr),
      seq('initially', $._open_round_brace, $.opparam, ')', $.bodyexpr),
    ),

    opclause: $ => choice(
      seq('val', $.qidentifier, optional(seq(':', $.type)), '=', $._blockexpr),
      seq(choice('fun', seq(optional($.controlmod), 'ctl'), 'brk'), $.qidentifier, $.opparams, $.bodyexpr),
      seq('return', $._open_round_brace, $.opparam, ')', $.bodyexpr),
    ),

    controlmod: _ => choice('final', 'raw'),

    opparams: $ => seq($._open_round_brace, commaSep1($, $.opparam), ')'),

    opparam: $ => seq($.paramid, optional(seq(':', $.type))),

    tbinder: $ => seq($.varid, optional($.kannot)),

    typescheme: $ => seq(optional($.someforalls), $._tarrow, optional($.qualifier)),

    type: $ => seq(optional(seq('forall', $.typeparams)), $._tarrow, optional($.qualifier)),

    someforalls: $ => choice(
      seq('forall', $.typeparams),
      seq('some', $.typeparams, optional(seq('forall', $.typeparams))),
    ),

    typeparams: $ => seq($._open_angle_brace, optional(commaSep1($, $.tbinder)), '>'),

    qualifier: $ => seq('with', $._open_round_brace, commaSep1($, $.predicate), ')'),

    predicate: $ => $._typeapp,

    _tarrow: $ => seq($.tatomic, optional(seq('->', $.tresult))),

    tresult: $ => seq($.tatomic, optional($.tbasic)),

    tatomic: $ => choice(
      $.tbasic,
      seq($._open_angle_brace, '>'),
      seq($._open_angle_brace, $.targuments, optional(seq('|', $.tatomic)), '>'),
    ),

    tbasic: $ => choice(
      $._typeapp,
      seq($._open_round_brace, optional($.tparams), ')'),
      seq($._open_square_brace, $._anntype, ']'),
    ),

    _typeapp: $ => seq($.typecon, optional(seq($._open_angle_brace, optional($.targuments), '>'))),

    typecon: $ => choice(
      'ctx', $.wildcard, $.qvarid, $.varid,
      seq($._open_square_brace, ']'),
      seq($._open_round_brace, '->', ')'),
      seq($._open_round_brace, $._commas, ')'),
    ),

    tparams: $ => commaSep1($, $.tparam),

    tparam: $ => choice($._anntype, seq($.identifier, ':', $._anntype)),

    targuments: $ => commaSep1($, $._anntype),

    _anntype: $ => seq($.type, optional($.kannot)),

    kannot: $ => seq('::', $.kind),

    kind: $ => seq(repeat(seq($.katom, '->')), choice(
      $.katom,
      seq($._open_round_brace, $.kind, repeat(seq($._comma, $.kind)), ')', '->', $.katom),
    )),

    katom: $ => $.conid,

    _open_brace_: $ => alias($._layout_open_brace, '{'),

    _close_brace_: $ => alias($._layout_close_brace, '}'),

    _open_square_brace: $ => seq('[', optional($._end_continuation_signal)),

    _open_angle_brace: $ => seq('<', optional($._end_continuation_signal)),

    _open_round_brace: $ => seq('(', optional($._end_continuation_signal)),

    _IMPORT_EXTERN: _ => choice(seq('import', 'extern'), seq('extern', 'import')),

    _symbols: _ => new RegExp(`${OPCHARS}+|\\/`),

    id: _ => /@?[a-z][a-zA-Z0-9_\-]*'*/,

    escape: _ => token.immediate(/\\(["'\\nrt]|x[0-9a-fA-F]{2}|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{6})/),

    linecomment: _ => /\/\/[^\n]*/,

    blockcomment: $ => seq('/*', repeat(/[^*]|\*[^\/]/), '*/'),

    float: _ => choice(
      /-?(0|[1-9](_?[0-9])*)(\.[0-9](_?[0-9])*([eE][+\-]?[0-9]+)?|[eE][+\-]?[0-9]+)/,
      /-?0[xX][0-9a-fA-F](_?[0-9a-fA-F])*(\.[0-9a-fA-F](_?[0-9a-fA-F])*([pP][+\-]?[0-9]+)?|[pP][+\-]?[0-9]+)/,
    ),

    int: _ => choice(
      /-?(0|[1-9](_?[0-9])*)/,
      /-?0[xX][0-9a-fA-F](_?[0-9a-fA-F])*/,
    ),

    qid: _ => new RegExp(`(${SEGMENT})+@?[a-z][a-zA-Z0-9_\\-]*'*`),

    qidop: _ => new RegExp(`(${SEGMENT})+\\((${OPCHARS}+|\\/)\\)`),

    idop: _ => seq('(', token.immediate(new RegExp(`${OPCHARS}+|\\/`)), token.immediate(')')),

    OP: $ => seq($._symbols, optional($._end_continuation_signal)),

    _WILDCARDID: _ => /_[a-zA-Z0-9_\-]+/,

    _IMPLICITID: $ => seq('?', choice($.id, $.qid, $.qidop, $.idop)),

    string: $ => choice(
      $._raw_string,
      seq('"', repeat(choice($.escape, token.immediate(/[^"\\]+/))), token.immediate('"')),
    ),

    char: $ => seq("'", choice($.escape, token.immediate(/[^'\\]/)), token.immediate("'")),
  },
});
