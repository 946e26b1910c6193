// Nim. Line structure reaches the parser through the scanner's layout
// tokens: `_newline` ends a line-level construct, `_indent` opens a deeper
// region and the `block` that follows it ends with `_dedent`. Expressions
// are flat: primaries joined by operators, with no grouping by precedence.
// Keywords are tokens of their own, shown as `keyw`.

// Operator characters.
const OC = '[!$%&*+\\-./:<=>?@\\\\^|~]';

const IDENT = /[A-Za-z\u0080-\u00FF](_?[A-Za-z0-9\u0080-\u00FF])*/;

const keyw = ($, word) => alias(word, $.keyw);

// One or more simple statements on one line, separated by semicolons.
const simpleStmtSeq = $ => {
  const simple = choice(
    $.returnStmt,
    $.raiseStmt,
    $.yieldStmt,
    $.discardStmt,
    $.breakStmt,
    $.continueStmt,
    $.pragmaStmt,
    $.importStmt,
    $.importExceptStmt,
    $.exportStmt,
    $.fromStmt,
    $.includeStmt,
    $.exprStmt,
  );
  return seq(simple, repeat(seq(';', simple)), optional(';'));
};

// The body of a compound statement: nothing more on the line, simple
// statements on the same line, or an indented block.
const stmtBody = $ => choice(
  alias($._newline, $.block),
  alias($._simpleStmts, $.block),
  seq($._indent, $.block),
);

// A keyword followed by an expression, on the same line or indented.
const keywordExpr = ($, word) => seq(
  keyw($, word),
  optional(choice(
    seq($._indent, $.expr, optional($.postExprBlocks), $._dedent),
    seq($.expr, optional($.postExprBlocks)),
  )),
);

const qualifiedIdentList = $ => seq(
  $.qualifiedIdent,
  repeat(seq($._comma, $.qualifiedIdent)),
  optional($._comma),
);

const declList = $ => choice(
  seq(
    $._indent,
    repeat1(seq(choice($.varTuple, $.declColonEquals), optional($.postExprBlocks))),
    $._dedent,
  ),
  seq(choice($.varTuple, $.declColonEquals), optional($.postExprBlocks)),
);

const typeDefEntry = $ => seq(
  $._identVisDot,
  optional($.genericParamList),
  optional($.pragma),
  '=',
  $._typeDefAux,
);

const conceptOf = $ => seq(
  keyw($, 'of'),
  optional(seq($.typeDesc, repeat(seq(',', $.typeDesc)), optional(','))),
);

const interpolation = $ => seq(token.immediate(prec(1, '{')), $.expr, token.immediate('}'));

module.exports = grammar({
  name: 'nim',

  extras: $ => [
    $.comment,
    $.docComment,
    $.multilineComment,
    $.multilineDocComment,
    /[\t\n\f\r \u200B\u2060\uFEFF]/,
  ],

  externals: $ => [
    $._newline,
    $._indent,
    $._samedent,
    $._dedent,
    $._multi_string_content,
    $._interpolation_start,
    $._multi_string_end,
  ],

  word: $ => $.ident,

  conflicts: $ => [
    [$.typeDef, $._primaryKeyw],
    [$.variable, $._primaryKeyw],
    [$.bindStmt, $._primaryKeyw],
    [$.symbolColonExpr, $.symbolEqExpr],
  ],

  rules: {
    module: $ => repeat($.stmt),

    stmt: $ => choice(
      $._simpleStmts,
      $.declaration,
      $.ifStmt,
      $.whenStmt,
      $.inlineIfStmt,
      $.inlineWhenStmt,
      $.caseStmt,
      $.whileStmt,
      $.tryStmt,
      $.tryExceptStmt,
      $.tryFinallyStmt,
      $.inlineTryStmt,
      $.forStmt,
      $.blockStmt,
      $.staticStmt,
      $.deferStmt,
      $.asmStmt,
      $.bindStmt,
      $.mixinStmt,
      $.routine,
      $.complexPostExprBlocks,
    ),

    _simpleStmts: $ => seq(simpleStmtSeq($), $._newline),

    expr: $ => $._simpleExpr,

    declaration: $ => choice($.typeDef, $.variable, $.constant),

    typeDef: $ => prec.dynamic(1, seq(
      keyw($, 'type'),
      choice(
        seq($._indent, repeat1(typeDefEntry($)), $._dedent),
        typeDefEntry($),
      ),
    )),

    _typeDefAux: $ => prec.right(seq(
      $._simpleExprTypeDef,
      optional(choice($.postExprBlocks, seq(keyw($, 'not'), $.nil_lit))),
    )),

    _simpleExprTypeDef: $ => prec.left(seq(
      $.primaryTypeDef,
      repeat(seq($.operator, $.primaryTypeDef)),
      optional($.pragma),
    )),

    primaryTypeDef: $ => prec.right(seq(
      repeat($.primaryPrefix),
      choice(
        seq(
          choice($.symbol, $.subrangeDecl, $.tupleDecl, $.enumDecl, $.objectDecl, $.conceptDecl),
          repeat($.primarySuffix),
        ),
        $.routineExprTypeDesc,
      ),
    )),

    variable: $ => seq(
      choice(keyw($, 'let'), keyw($, 'var'), keyw($, 'using')),
      declList($),
    ),

    constant: $ => seq(keyw($, 'const'), declList($)),

    varTuple: $ => prec.dynamic(2, seq(
      '(',
      $._identWithPragma,
      repeat(seq($._comma, $._identWithPragma)),
      optional($._comma),
      ')',
      '=',
      $.expr,
    )),

    subrangeDecl: $ => prec(1, seq(
      choice($.symbol, $.int_lit),
      $._op6,
      choice($.symbol, $.int_lit),
    )),

    tupleDesc: $ => seq(
      keyw($, 'tuple'),
      '[',
      optional(seq(
        $.identColon,
        repeat(seq($._semicolon, $.identColon)),
        optional($._semicolon),
      )),
      ']',
    ),

    tupleDecl: $ => choice(
      seq(keyw($, 'tuple'), $._indent, repeat1($.identColon), $._dedent),
      $.tupleDesc,
    ),

    enumDecl: $ => seq(
      keyw($, 'enum'),
      choice(
        seq($._indent, repeat1($.enumElement), $._dedent),
        seq(repeat1($.enumElement), $._newline),
      ),
    ),

    enumElement: $ => seq(
      $.symbol,
      optional($.pragma),
      optional(seq('=', $.expr)),
      optional($._comma),
    ),

    objectDecl: $ => prec.right(seq(
      keyw($, 'object'),
      optional(choice(
        seq(
          optional(seq(keyw($, 'of'), $.typeDesc)),
          $._indent,
          repeat1($.objectPart),
          $._dedent,
        ),
        seq(keyw($, 'of'), $.typeDesc),
      )),
    )),

    _objectPart: $ => choice(
      seq($._indent, repeat1($.objectPart), $._dedent),
      $.objectPart,
    ),

    objectPart: $ => choice(
      seq(
        $._identWithPragma,
        repeat(seq($._comma, $._identWithPragma)),
        optional($._comma),
        ':',
        $.typeDesc,
      ),
      $.objectWhen,
      $.objectCase,
      keyw($, 'nil'),
      keyw($, 'discard'),
    ),

    objectWhen: $ => prec.right(seq(
      keyw($, 'when'),
      $.expr,
      $._colcom,
      $._objectPart,
      repeat($.objectElif),
      optional($.objectElse),
    )),

    objectCase: $ => seq(
      keyw($, 'case'),
      $._identWithPragma,
      ':',
      $.typeDesc,
      optional(':'),
      $._newline,
      $.objectBranches,
    ),

    objectBranches: $ => prec.right(seq(repeat1($.objectBranch), optional($.objectElse))),

    objectBranch: $ => seq(keyw($, 'of'), $.exprList, $._colcom, $._objectPart),

    objectElif: $ => seq(keyw($, 'elif'), $.expr, $._colcom, $._objectPart),

    objectElse: $ => seq(keyw($, 'else'), $._colcom, $._objectPart),

    conceptDecl: $ => seq(
      keyw($, 'concept'),
      optional(choice(
        seq(
          $.conceptParam,
          repeat(seq(',', $.conceptParam)),
          optional(','),
          optional($.pragma),
          optional(conceptOf($)),
        ),
        seq($.pragma, optional(conceptOf($))),
        conceptOf($),
      )),
      $._newline,
      stmtBody($),
    ),

    conceptParam: $ => seq(
      optional(choice(
        keyw($, 'ref'),
        keyw($, 'ptr'),
        keyw($, 'static'),
        keyw($, 'type'),
        keyw($, 'out'),
        keyw($, 'var'),
      )),
      $.symbol,
    ),

    returnStmt: $ => keywordExpr($, 'return'),

    raiseStmt: $ => keywordExpr($, 'raise'),

    yieldStmt: $ => keywordExpr($, 'yield'),

    discardStmt: $ => keywordExpr($, 'discard'),

    breakStmt: $ => keywordExpr($, 'break'),

    continueStmt: $ => keywordExpr($, 'continue'),

    pragmaStmt: $ => seq($.pragma, optional(seq(':', stmtBody($)))),

    importStmt: $ => prec.right(seq(
      keyw($, 'import'),
      $.expr,
      repeat(seq($._comma, $.expr)),
      optional($.importExceptStmt),
    )),

    importExceptStmt: $ => seq(keyw($, 'except'), $.expr, repeat(seq($._comma, $.expr))),

    exportStmt: $ => prec.right(seq(
      keyw($, 'export'),
      $.expr,
      repeat(seq($._comma, $.expr)),
      optional($.importExceptStmt),
    )),

    fromStmt: $ => seq(
      keyw($, 'from'),
      $.expr,
      repeat(seq($._comma, $.expr)),
      $.importStmt,
    ),

    includeStmt: $ => seq(keyw($, 'include'), $.expr, repeat(seq($._comma, $.expr))),

    ifStmt: $ => seq(keyw($, 'if'), $._condStmt),

    whenStmt: $ => seq(keyw($, 'when'), $._condStmt),

    _condStmt: $ => seq(
      $.expr,
      $._colcom,
      stmtBody($),
      repeat($.elifStmt),
      optional($.elseStmt),
    ),

    elifStmt: $ => seq(keyw($, 'elif'), $.expr, $._colcom, stmtBody($)),

    elseStmt: $ => seq(keyw($, 'else'), $._colcom, stmtBody($)),

    inlineIfStmt: $ => seq(keyw($, 'if'), $._inlineCondStmt),

    inlineWhenStmt: $ => seq(keyw($, 'when'), $._inlineCondStmt),

    _inlineCondStmt: $ => prec(1, seq(
      $.expr,
      $._colcom,
      simpleStmtSeq($),
      choice(
        $._newline,
        alias($._inlineElifStmt, $.elifStmt),
        alias($._inlineElseStmt, $.elseStmt),
      ),
    )),

    _inlineElifStmt: $ => seq(
      keyw($, 'elif'),
      $.expr,
      $._colcom,
      simpleStmtSeq($),
      choice(
        $._newline,
        alias($._inlineElifStmt, $.elifStmt),
        alias($._inlineElseStmt, $.elseStmt),
      ),
    ),

    _inlineElseStmt: $ => seq(keyw($, 'else'), $._colcom, simpleStmtSeq($), $._newline),

    caseStmt: $ => seq(
      keyw($, 'case'),
      $.expr,
      optional($._colcom),
      $._newline,
      $._branches,
    ),

    _branches: $ => prec.right(seq(repeat1($.ofBranch), repeat($.elifStmt), optional($.elseStmt))),

    ofBranch: $ => seq(keyw($, 'of'), $.exprList, $._colcom, stmtBody($)),

    whileStmt: $ => seq(keyw($, 'while'), $.expr, $._colcom, stmtBody($)),

    tryStmt: $ => seq(keyw($, 'try'), $._colcom, stmtBody($)),

    tryExceptStmt: $ => seq(keyw($, 'except'), optional($.exprList), $._colcom, stmtBody($)),

    tryFinallyStmt: $ => seq(keyw($, 'finally'), $._colcom, stmtBody($)),

    inlineTryStmt: $ => prec(1, seq(
      keyw($, 'try'),
      $._colcom,
      simpleStmtSeq($),
      choice(
        $._newline,
        alias($._inlineTryExceptStmt, $.tryExceptStmt),
        alias($._inlineTryFinallyStmt, $.tryFinallyStmt),
      ),
    )),

    _inlineTryExceptStmt: $ => seq(
      keyw($, 'except'),
      optional($.exprList),
      $._colcom,
      simpleStmtSeq($),
      choice(
        $._newline,
        alias($._inlineTryExceptStmt, $.tryExceptStmt),
        alias($._inlineTryFinallyStmt, $.tryFinallyStmt),
      ),
    ),

    _inlineTryFinallyStmt: $ => seq(keyw($, 'finally'), $._colcom, stmtBody($)),

    forStmt: $ => seq(
      keyw($, 'for'),
      $._identWithPragma,
      repeat(seq($._comma, $._identWithPragma)),
      optional($._comma),
      keyw($, 'in'),
      $.expr,
      $._colcom,
      stmtBody($),
    ),

    blockStmt: $ => seq(keyw($, 'block'), optional($.symbol), $._colcom, stmtBody($)),

    staticStmt: $ => seq(keyw($, 'static'), $._colcom, stmtBody($)),

    deferStmt: $ => seq(keyw($, 'defer'), $._colcom, stmtBody($)),

    asmStmt: $ => seq(
      keyw($, 'asm'),
      optional($.pragma),
      choice($.str_lit, $.triplestr_lit, $.rstr_lit),
    ),

    bindStmt: $ => prec.right(prec.dynamic(2, seq(
      keyw($, 'bind'),
      choice(
        seq($._indent, qualifiedIdentList($), $._dedent),
        qualifiedIdentList($),
      ),
    ))),

    mixinStmt: $ => prec.right(seq(
      keyw($, 'mixin'),
      choice(
        seq($._indent, qualifiedIdentList($), $._dedent),
        qualifiedIdentList($),
      ),
    )),

    exprStmt: $ => seq(
      $._simpleExpr,
      optional(seq('=', $.expr)),
      optional($.postExprBlocks),
    ),

    routine: $ => prec.right(seq(
      choice(
        keyw($, 'proc'),
        keyw($, 'func'),
        keyw($, 'method'),
        keyw($, 'iterator'),
        keyw($, 'macro'),
        keyw($, 'template'),
        keyw($, 'converter'),
      ),
      $._identVis,
      optional($.pattern),
      optional($.genericParamList),
      optional($.paramList),
      optional($.paramListColon),
      optional($.pragma),
      optional(seq('=', stmtBody($))),
    )),

    pattern: $ => seq('{', choice(stmtBody($), simpleStmtSeq($)), '}'),

    genericParam: $ => prec.right(seq(
      $.symbol,
      repeat(seq($._comma, $.symbol)),
      optional($._comma),
      optional(choice(
        seq(optional(seq($._colon, $.expr)), '=', $._indent, $.expr, $._dedent),
        seq(choice($._colon, seq(optional(seq($._colon, $.expr)), '=')), $.expr),
      )),
    )),

    genericParamList: $ => seq(
      '[',
      optional(seq(
        $.genericParam,
        repeat(seq($._semicolon, $.genericParam)),
        optional($._semicolon),
      )),
      ']',
    ),

    paramList: $ => seq(
      '(',
      optional(seq(
        $.paramColonEquals,
        repeat(seq($._semicolon, $.paramColonEquals)),
        optional($._semicolon),
      )),
      ')',
    ),

    paramListArrow: $ => seq('->', $.typeDesc),

    paramListColon: $ => seq(':', $.typeDesc),

    paramColonEquals: $ => prec.right(seq(
      $._identWithPragma,
      repeat(seq($._comma, $._identWithPragma)),
      optional($._comma),
      optional(choice(
        seq(':', alias($._paramTypeDesc, $.typeDesc), optional(seq('=', $.expr))),
        seq('=', $.expr),
      )),
    )),

    _paramTypeDesc: $ => seq(
      $._simpleExprTypeDesc,
      optional($.paramConstraint),
      optional(seq(keyw($, 'not'), $.nil_lit)),
    ),

    // Its brace is a token of its own, so that "{." still opens a pragma
    // after a parameter's type.
    paramConstraint: $ => seq(token(prec(-1, '{')), $.expr, '}'),

    qualifiedIdent: $ => seq($.symbol, optional(seq('.', $.symbol))),

    declColonEquals: $ => prec.right(seq(
      $._identWithPragma,
      repeat(seq($._comma, $._identWithPragma)),
      optional($._comma),
      optional(choice(
        seq(':', $.typeDesc, optional(seq('=', $.expr))),
        seq('=', $.expr),
      )),
    )),

    identColon: $ => seq(
      $.ident,
      repeat(seq($._comma, $.ident)),
      optional($._comma),
      ':',
      $.typeDesc,
    ),

    _identWithPragma: $ => prec.right(seq($._identVis, optional($.pragma))),

    _identVis: $ => prec.right(seq($.symbol, optional(alias('*', $.opr)))),

    _identVisDot: $ => seq($.symbol, optional(seq('.', $.symbol)), optional($.opr)),

    typeDesc: $ => prec.right(seq($._simpleExprTypeDesc, optional(seq(keyw($, 'not'), $.nil_lit)))),

    _simpleExprTypeDesc: $ => prec.left(seq(
      $.primaryTypeDesc,
      repeat(seq($.operator, $.primaryTypeDesc)),
      optional($.pragma),
    )),

    primaryTypeDesc: $ => prec.right(seq(
      repeat($.primaryPrefix),
      choice(
        seq(choice($.tupleDesc, $.symbol), repeat($.primarySuffix)),
        $.routineExprTypeDesc,
      ),
    )),

    pragma: $ => seq(
      '{.',
      repeat(seq(alias($.exprColonEqExpr, $.pragmaExprColonEqExpr), optional($._comma))),
      choice('}', '.}'),
    ),

    symbolEqExpr: $ => seq(optional(seq($.symbol, '=')), $.expr),

    symbolEqExprList: $ => seq(
      $.symbolEqExpr,
      repeat(seq($._comma, $.symbolEqExpr)),
      optional($._comma),
    ),

    exprColonExpr: $ => prec.dynamic(1, seq($.expr, optional(seq(':', $.expr)))),

    exprColonExprList: $ => seq(
      $.exprColonExpr,
      repeat(seq($._comma, $.exprColonExpr)),
      optional($._comma),
    ),

    exprColonEqExpr: $ => seq($.expr, optional(seq(choice(':', '='), $.expr))),

    exprColonEqExprList: $ => seq(
      $.exprColonEqExpr,
      repeat(seq($._comma, $.exprColonEqExpr)),
      optional($._comma),
    ),

    postExprBlocks: $ => seq(
      ':',
      choice(alias($._simpleStmts, $.block), seq($._indent, $.block)),
    ),

    complexPostExprBlocks: $ => prec.right(seq(
      $._simpleExpr,
      choice(
        seq(
          ':',
          $._newline,
          repeat1(choice(
            $.postExprOf,
            $.postExprElif,
            $.postExprElse,
            $.postExprExcept,
            $.postExprFinally,
          )),
        ),
        repeat1($.postExprDo),
      ),
    )),

    postExprDo: $ => seq(keyw($, 'do'), ':', stmtBody($)),

    postExprOf: $ => seq(keyw($, 'of'), $.exprList, ':', stmtBody($)),

    postExprElif: $ => seq(keyw($, 'elif'), $.expr, ':', stmtBody($)),

    postExprElse: $ => seq('else', ':', stmtBody($)),

    postExprExcept: $ => seq(keyw($, 'except'), $.exprList, ':', stmtBody($)),

    postExprFinally: $ => seq(keyw($, 'finally'), ':', stmtBody($)),

    doBlock: $ => seq(
      keyw($, 'do'),
      $.paramList,
      optional($.paramListArrow),
      optional($.pragma),
      $._colcom,
      stmtBody($),
    ),

    exprList: $ => seq($.expr, repeat(seq($._comma, $.expr)), optional($._comma)),

    _simpleExpr: $ => prec.right(seq(
      $.primary,
      repeat(seq($.operator, $.primary)),
      optional($.pragma),
    )),

    primary: $ => prec.left(seq(
      repeat($.primaryPrefix),
      $._identOrLiteral,
      repeat($.primarySuffix),
      optional(alias($._cmdCallSuffix, $.primarySuffix)),
    )),

    primaryPrefix: $ => choice($.prefixOperator, $._primaryKeyw),

    prefixOperator: $ => $.operator,

    _primaryKeyw: $ => prec.dynamic(-1, choice(
      keyw($, 'ref'),
      keyw($, 'ptr'),
      keyw($, 'static'),
      keyw($, 'type'),
      keyw($, 'out'),
      keyw($, 'bind'),
      keyw($, 'distinct'),
      keyw($, 'var'),
    )),

    _identOrLiteral: $ => choice(
      $.symbol,
      $.literal,
      $.generalizedLit,
      $.castExpr,
      $.routineExpr,
      $.arrayConstr,
      $.setConstr,
      $.tableConstr,
      $.tupleConstr,
    ),

    primarySuffix: $ => choice(
      $.functionCall,
      alias($._immediateFunctionCall, $.functionCall),
      $.objectConstr,
      $.qualifiedSuffix,
      $.indexSuffix,
      $.patternBind,
    ),

    functionCall: $ => prec.right(1, seq('(', optional($.symbolEqExprList), ')', optional($.doBlock))),

    _immediateFunctionCall: $ => prec.right(seq(
      token.immediate('('),
      optional($.symbolEqExprList),
      ')',
      optional($.doBlock),
    )),

    objectConstr: $ => seq(
      token.immediate('('),
      alias($._namedSymbolColonExpr, $.symbolColonExpr),
      repeat(seq(',', alias($._namedSymbolColonExpr, $.symbolColonExpr))),
      optional(','),
      ')',
    ),

    qualifiedSuffix: $ => choice(
      seq('.', $.symbol),
      prec(-1, seq($._dotlikeOp, $.symbol)),
    ),

    indexSuffix: $ => seq(
      choice(token.immediate('['), token.immediate('[:')),
      optional($.exprColonEqExprList),
      ']',
    ),

    patternBind: $ => seq(token.immediate(prec(1, '{')), optional($.exprColonEqExprList), '}'),

    _cmdCallSuffix: $ => $.cmdCall,

    cmdCall: $ => prec.left(choice(
      seq($.expr, repeat(seq($._comma, $.expr)), optional($.doBlock)),
      $.doBlock,
    )),

    castExpr: $ => seq(keyw($, 'cast'), '[', $.typeDesc, ']', '(', $.expr, ')'),

    routineExprTypeDesc: $ => prec.right(seq(
      choice(keyw($, 'proc'), keyw($, 'func'), keyw($, 'iterator')),
      optional($.paramList),
      optional($.paramListColon),
      optional($.pragma),
    )),

    routineExpr: $ => seq(
      choice(keyw($, 'proc'), keyw($, 'func'), keyw($, 'iterator')),
      optional($.paramList),
      optional($.paramListColon),
      optional($.pragma),
      '=',
      stmtBody($),
    ),

    symbol: $ => choice(
      $.ident,
      seq(
        '`',
        repeat1(choice(
          $.ident,
          $.literal,
          $.operator,
          alias('(', $.operator),
          alias(')', $.operator),
          alias('[', $.operator),
          alias(']', $.operator),
          alias('{', $.operator),
          alias('}', $.operator),
          alias('=', $.operator),
          alias('.', $.operator),
          alias('!', $.operator),
          alias('?', $.operator),
          alias('\'', $.operator),
        )),
        '`',
      ),
    ),

    arrayConstr: $ => seq('[', optional($.exprColonExprList), ']'),

    setConstr: $ => seq('{', optional($.exprList), '}'),

    tableConstr: $ => seq(
      '{',
      choice(
        ':',
        seq(
          alias($._tableExprColonExpr, $.exprColonExpr),
          repeat(seq(',', alias($._tableExprColonExpr, $.exprColonExpr))),
          optional(','),
        ),
      ),
      '}',
    ),

    _tableExprColonExpr: $ => seq($.expr, ':', $.expr),

    tupleConstr: $ => seq(
      '(',
      optional(choice(
        seq(
          $.symbolColonExpr,
          ',',
          optional(seq(
            $.symbolColonExpr,
            repeat(seq($._comma, $.symbolColonExpr)),
            optional($._comma),
          )),
        ),
        alias($._namedSymbolColonExpr, $.symbolColonExpr),
      )),
      ')',
    ),

    symbolColonExpr: $ => prec.dynamic(1, seq(optional(seq($.symbol, ':')), $.expr)),

    _namedSymbolColonExpr: $ => seq($.symbol, ':', $.expr),

    literal: $ => choice(
      seq($.int_lit, optional(choice($.int_suffix, $.float_suffix))),
      seq($.float_lit, optional($.float_suffix)),
      $.custom_numeric_lit,
      $.char_lit,
      $.str_lit,
      $.triplestr_lit,
      $.rstr_lit,
      $.interpolated_str_lit,
      $.interpolated_triplestr_lit,
      $.nil_lit,
      $.bool_lit,
    ),

    generalizedLit: $ => choice($.generalized_str_lit, $.generalized_triplestr_lit),

    int_lit: _ => choice(
      /0[xX][0-9A-Fa-f](_?[0-9A-Fa-f])*/,
      /[0-9](_?[0-9])*/,
      /0o[0-7](_?[0-7])*/,
      /0[bB][01](_?[01])*/,
    ),

    int_suffix: _ => token.immediate(/'?([iI](8|16|32|64)|[uU](8|16|32|64)?)/),

    float_suffix: _ => token.immediate(/'?([fF](32|64)?|[dD])/),

    float_lit: _ => seq(
      /[0-9](_?[0-9])*/,
      token.immediate(/\.[0-9](_?[0-9])*([eE][+-]?[0-9](_?[0-9])*)?|[eE][+-]?[0-9](_?[0-9])*/),
    ),

    custom_numeric_lit: $ => seq(
      choice($.int_lit, $.float_lit),
      $.customNumericLitSuffix,
    ),

    customNumericLitSuffix: _ => token.immediate(
      /'[A-Za-z\u0080-\u00FF](_?[A-Za-z0-9\u0080-\u00FF])*/,
    ),

    char_lit: $ => seq('\'', choice(token(prec(1, /[^'\n\r]/)), $.char_esc_seq), '\''),

    char_esc_seq: _ => token(prec(1, /\\([\\"'abceflnrtv]|[0-9]{1,3}|x[0-9A-Fa-f]{2})/)),

    str_lit: $ => seq(
      '"',
      repeat(choice(token.immediate(prec(1, /[^"\n\r]/)), $.str_esc_seq)),
      token.immediate('"'),
    ),

    str_esc_seq: _ => token(prec(1, /\\([\\"'abceflnprtv]|[0-9]{1,3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|u\{[0-9A-Fa-f]+\})/)),

    triplestr_lit: $ => seq(
      /[rR]?"""/,
      repeat($._multi_string_content),
      $._multi_string_end,
    ),

    rstr_lit: _ => choice(
      /[rR]""/,
      seq(
        /[rR]"[^"\n\r]/,
        token.immediate(/([^"\n\r]|"")*/),
        token.immediate('"'),
      ),
    ),

    generalized_str_lit: $ => seq(
      $.ident,
      token.immediate(/"([^"\n][^"]|"[^"])/),
      token.immediate(/([^"\n\r]|"")*/),
      token.immediate('"'),
    ),

    generalized_triplestr_lit: $ => seq(
      $.ident,
      token.immediate('"""'),
      repeat($._multi_string_content),
      $._multi_string_end,
    ),

    interpolated_str_lit: $ => seq(
      choice(
        seq(
          'fmt',
          token.immediate(/"([^"\n][^"]|"[^"])/),
          repeat(choice(token.immediate(prec(1, /[^"{\n\r]|""/)), interpolation($))),
        ),
        prec(1, seq(
          '&',
          '"',
          repeat(choice(token.immediate(prec(1, /[^"\n\r]/)), $.str_esc_seq, interpolation($))),
        )),
      ),
      token.immediate('"'),
    ),

    interpolated_triplestr_lit: $ => seq(
      choice('fmt"""', seq('&', '"""')),
      repeat(choice(
        $._multi_string_content,
        seq($._interpolation_start, $.expr, token.immediate('}')),
      )),
      $._multi_string_end,
    ),

    nil_lit: _ => 'nil',

    bool_lit: _ => choice('true', 'false'),

    operator: $ => $._operators,

    _operators: $ => choice(
      $._op0,
      $._op1,
      $._op2,
      $._op3,
      $._op4,
      $._op5,
      $._op6,
      $._op7,
      $._op8,
      $._op9,
      $._op10,
    ),

    _op0: _ => choice(
      /[-=~]>/,
      new RegExp(`[!$%&*+\\-/:<=>?@\\\\^|~]${OC}*[-=~]>`),
    ),

    _op1: _ => choice(new RegExp(`[$%&*+\\-/:@\\\\^|]${OC}*=`)),

    // An open count is written as a fixed count and a star: the generator
    // reads a bare `{2,}` as exactly two, which would end the run after three
    // characters.
    _op2: _ => choice(
      '@',
      /[@:?][!$%&*+\-./<=>?@\\^|~]/,
      new RegExp(`[@:?]${OC}{2}${OC}*`),
    ),

    _op3: $ => choice(keyw($, 'or'), keyw($, 'xor')),

    _op4: $ => choice(keyw($, 'and')),

    _op5: $ => choice(
      '==',
      '<=',
      '<',
      '>=',
      '>',
      '!=',
      new RegExp(`[=<>!]${OC}+`),
      keyw($, 'in'),
      keyw($, 'notin'),
      keyw($, 'is'),
      keyw($, 'isnot'),
      keyw($, 'not'),
      keyw($, 'of'),
      keyw($, 'as'),
      prec(-1, keyw($, 'from')),
    ),

    _op6: $ => choice('..', $._dotlikeOp),

    _dotlikeOp: _ => new RegExp(`\\.${OC}+`),

    _op7: _ => choice('&', new RegExp(`&${OC}+`)),

    _op8: _ => choice('+', '-', '|', '~', new RegExp(`[+\\-~|]${OC}+`)),

    _op9: $ => choice(
      '*',
      '/',
      '%',
      keyw($, 'div'),
      keyw($, 'mod'),
      keyw($, 'shl'),
      keyw($, 'shr'),
      new RegExp(`[*%/]${OC}+|\\\\${OC}+`),
    ),

    _op10: _ => choice(new RegExp(`[$^]${OC}*`)),

    opr: _ => choice(
      /[!$%&*+\-/<>?@\\^|~]/,
      new RegExp(`[!$%&*+\\-/<=>?@\\\\^|~]${OC}`),
      /:[!$%&*+\-./<=>?@\\^|~]/,
      new RegExp(`[!$%&*+\\-/:<=>?@\\\\^|~]${OC}{2}${OC}*`),
    ),

    block: $ => seq(repeat($.stmt), $._dedent),

    ident: _ => IDENT,

    comment: _ => /#([^#\[\n][^\n]*)?/,

    docComment: _ => /##([^\[\n][^\n]*)?/,

    multilineComment: _ => seq(
      '#[',
      repeat(token(prec(1, /[^\n]/))),
      token(prec(1, ']#')),
    ),

    multilineDocComment: _ => seq(
      '##[',
      repeat(token(prec(1, /[^\n]/))),
      token(prec(1, ']##')),
    ),

    _comma: _ => ',',

    _semicolon: $ => choice(';', $._comma),

    _colon: _ => ':',

    _colcom: _ => ':',
  },
});
