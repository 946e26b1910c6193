/**
 * Pascal grammar with its object-oriented and Objective-C extensions,
 * generics, inline assembler and conditional-compilation directives that
 * bracket alternative types and bodies. Everything is lexed by the generated
 * lexers; keywords match in any mix of ASCII upper and lower case.
 *
 * Every statement has two forms that share one node type: the semicolon
 * form, which ends with its own ";" (directly or through the statement
 * nested at its end), and the bare form, used as the last statement of a
 * list and as a branch that the list's end closes.
 */

// "<" stands between the comparisons and the additive operators, and it
// shares its level with template arguments, so that the parser keeps both
// readings of «a < b ," and of «a < b >» until the text decides.
const PREC = {
  compare: 10,
  less: 15,
  template_close: 16,
  add: 20,
  mul: 30,
  postfix: 40,
  prefix: 50,
  dot: 60,
};

// A word in any mix of ASCII upper and lower case.
function ci(word) {
  return new RegExp(
    word
      .split('')
      .map((c) => (/[a-z]/i.test(c) ? `[${c.toLowerCase()}${c.toUpperCase()}]` : c))
      .join(''),
  );
}

const KEYWORDS_BEFORE_DOT = [
  'program', 'library', 'unit', 'uses', 'interface', 'dispInterface',
  'implementation', 'initialization', 'finalization',
];

const KEYWORDS_AFTER_DOT = [
  'begin', 'end', 'asm', 'var', 'threadvar', 'const', 'constref',
  'resourcestring', 'out', 'type', 'label', 'exports', 'absolute', 'property',
  'read', 'write', 'implements', 'default', 'nodefault', 'stored', 'index',
  'dispId', 'class', 'object', 'record', 'objcclass', 'objccategory',
  'objcprotocol', 'array', 'file', 'string', 'set', 'of', 'helper', 'packed',
  'generic', 'specialize',
];

const OPERATORS = [
  ['kLt', '<'], ['kEq', '='], ['kNeq', '<>'], ['kGt', '>'], ['kLte', '<='],
  ['kGte', '>='], ['kAdd', '+'], ['kSub', '-'], ['kMul', '*'], ['kFdiv', '/'],
  ['kAt', '@'], ['kHat', '^'], ['kAssign', ':='], ['kAssignAdd', '+='],
  ['kAssignSub', '-='], ['kAssignMul', '*='], ['kAssignDiv', '/='],
];

const KEYWORDS_AFTER_OPERATORS = [
  'or', 'xor', 'div', 'mod', 'and', 'shl', 'shr', 'not', 'is', 'as', 'in',
  'for', 'to', 'downto', 'if', 'then', 'else', 'do', 'while', 'repeat',
  'until', 'try', 'except', 'finally', 'raise', 'on', 'case', 'with', 'goto',
  'function', 'procedure', 'constructor', 'destructor', 'operator',
  'reference', 'published', 'public', 'protected', 'private', 'strict',
  'required', 'optional', 'forward', 'static', 'virtual', 'abstract',
  'sealed', 'dynamic', 'override', 'overload', 'reintroduce', 'inherited',
  'inline', 'stdcall', 'cdecl', 'cppdecl', 'pascal', 'register', 'mwpascal',
  'external', 'name', 'message', 'deprecated', 'experimental', 'platform',
  'unimplemented', 'cvar', 'export', 'far', 'near', 'safecall', 'assembler',
  'nostackframe', 'interrupt', 'noreturn', 'iocheck', 'local', 'hardfloat',
  'softfloat', 'ms_abi_default', 'ms_abi_cdecl', 'saveregisters',
  'sysv_abi_default', 'sysv_abi_cdecl', 'vectorcall', 'varargs', 'winapi',
  'alias', 'delayed', 'nil', 'true', 'false',
];

const keywordName = (word) => 'k' + word[0].toUpperCase() + word.slice(1);

function keywordRules(words) {
  const rules = {};
  for (const word of words) rules[keywordName(word)] = (_) => ci(word.toLowerCase());
  return rules;
}

function operatorRules() {
  const rules = {};
  for (const [name, text] of OPERATORS) rules[name] = (_) => text;
  return rules;
}

function sep1(separator, rule) {
  return seq(rule, repeat(seq(separator, rule)));
}

// Conditional-compilation directives that the grammar places.
const IF_DIRECTIVE = /\{\$[iI][fF][^}]*\}/;
const ELSE_DIRECTIVE = /\{\$[eE][lL][sS][eE][^}]*\}/;
const END_DIRECTIVE = /\{\$[eE][nN][dD][^}]*\}/;

const ifDirective = ($) => alias(IF_DIRECTIVE, $.pp);
const elseDirective = ($) => alias(ELSE_DIRECTIVE, $.pp);
const endDirective = ($) => alias(END_DIRECTIVE, $.pp);

function tryBody($) {
  return [
    $.kTry,
    optional(field('try', $.statements)),
    optional(
      choice(
        seq(field('finally', $.kFinally), optional(field('finally', $.statements))),
        seq(
          field('except', $.kExcept),
          optional(field('except', choice($._exceptionHandlersTr, $.statements))),
        ),
      ),
    ),
    $.kEnd,
  ];
}

// Every case but the last is in its semicolon form; the statements after
// "else" stand directly in the case.
function caseBody($) {
  return [
    $.kCase,
    $._expr,
    $.kOf,
    repeat($.caseCase),
    optional(alias($.caseCaseTr, $.caseCase)),
    optional(seq($.kElse, optional(':'), optional($._statementsTr))),
    $.kEnd,
  ];
}

// The parenthesized ancestors of a class, interface or helper.
function parentList($) {
  return seq(
    field('parent', '('),
    optional(sep1(',', field('parent', $.typeref))),
    field('parent', ')'),
  );
}

module.exports = grammar({
  name: 'pascal',

  extras: ($) => [$._space, $.comment, $.pp],

  word: ($) => $.identifier,

  inline: ($) => [$._operand],

  conflicts: ($) => [
    [$.exprTpl, $.exprBinary],
    [$.declVariant],
    [$.declHelper, $._declClass],
    [$.declProp],
    [$._declOperator],
    [$.declType],
    [$.declClass, $._declClass],
    [$.declIntf, $._declClass],
    [$.declVar],
    [$.declConst],
    [$._declProc],
    [$.lambda, $._definition],
    [$.declProc],
    [$.declTypes],
    [$.declConsts],
    [$.declVars],
  ],

  rules: {
    root: ($) => optional(choice($.program, $.library, $.unit, $._definitions)),

    program: ($) =>
      seq(
        $.kProgram,
        $.moduleName,
        ';',
        optional($._definitions),
        alias($.blockTr, $.block),
        $.kEndDot,
      ),

    library: ($) =>
      seq(
        $.kLibrary,
        $.moduleName,
        ';',
        optional($._definitions),
        choice(alias($.blockTr, $.block), $.kEnd),
        $.kEndDot,
      ),

    unit: ($) =>
      seq(
        $.kUnit,
        $.moduleName,
        ';',
        repeat(choice($.interface, $.implementation, $.initialization, $.finalization)),
        $.kEnd,
        $.kEndDot,
      ),

    interface: ($) => seq($.kInterface, optional($._declarations)),

    implementation: ($) => seq($.kImplementation, optional($._definitions)),

    initialization: ($) => seq($.kInitialization, optional($._statementsTr)),

    finalization: ($) => seq($.kFinalization, optional($._statementsTr)),

    moduleName: ($) => seq(repeat(seq($.identifier, $.kDot)), $.identifier),

    // Statements, semicolon forms.

    if: ($) =>
      seq($.kIf, field('condition', $._expr), $.kThen, field('then', $._statement)),

    ifElse: ($) =>
      seq(
        $.kIf,
        field('condition', $._expr),
        $.kThen,
        optional(field('then', $._statementTr)),
        $.kElse,
        field('else', $._statement),
      ),

    while: ($) =>
      seq($.kWhile, field('condition', $._expr), $.kDo, field('body', $._statement)),

    repeat: ($) =>
      seq(
        $.kRepeat,
        optional(field('body', $.statements)),
        $.kUntil,
        field('condition', $._expr),
        ';',
      ),

    for: ($) =>
      seq(
        $.kFor,
        field('start', $.assignment),
        choice($.kTo, $.kDownto),
        field('end', $._expr),
        $.kDo,
        field('body', $._statement),
      ),

    foreach: ($) =>
      seq(
        $.kFor,
        field('iterator', $._expr),
        $.kIn,
        field('iterable', $._expr),
        $.kDo,
        field('body', $._statement),
      ),

    exceptionHandler: ($) =>
      seq(
        $.kOn,
        optional(seq(field('variable', $.identifier), field('variable', ':'))),
        field('exception', $.typeref),
        $.kDo,
        field('body', $._statement),
      ),

    exceptionElse: ($) => seq($.kElse, repeat1($._statement)),

    try: ($) => seq(...tryBody($), ';'),

    caseCase: ($) => seq(field('label', $.caseLabel), field('body', $._statement)),

    case: ($) => seq(...caseBody($), ';'),

    block: ($) => seq($.kBegin, optional($._statementsTr), $.kEnd, ';'),

    asm: ($) => seq($.kAsm, optional($.asmBody), $.kEnd, ';'),

    with: ($) =>
      seq(
        $.kWith,
        sep1(',', field('entity', $._expr)),
        $.kDo,
        field('body', $._statement),
      ),

    raise: ($) => seq($.kRaise, optional(field('exception', $._expr)), ';'),

    statement: ($) => seq($._expr, ';'),

    goto: ($) => seq($.kGoto, $.identifier, ';'),

    _statement: ($) =>
      choice(
        ';',
        seq($.assignment, ';'),
        seq($.varDef, ';'),
        $.block,
        $.if,
        $.ifElse,
        $.while,
        $.repeat,
        $.for,
        $.foreach,
        $.case,
        $.try,
        $.asm,
        $.with,
        $.raise,
        $.goto,
        $.statement,
      ),

    // Statements, bare forms.

    // An "else" belongs to the nearest "if".
    ifTr: ($) =>
      prec.right(seq(
        $.kIf,
        field('condition', $._expr),
        $.kThen,
        optional(field('then', $._statementTr)),
      )),

    ifElseTr: ($) =>
      seq(
        $.kIf,
        field('condition', $._expr),
        $.kThen,
        optional(field('then', $._statementTr)),
        $.kElse,
        optional(field('else', $._statementTr)),
      ),

    whileTr: ($) =>
      seq(
        $.kWhile,
        field('condition', $._expr),
        $.kDo,
        optional(field('body', $._statementTr)),
      ),

    repeatTr: ($) =>
      seq(
        $.kRepeat,
        optional(field('body', $.statements)),
        $.kUntil,
        field('condition', $._expr),
      ),

    forTr: ($) =>
      seq(
        $.kFor,
        field('start', $.assignment),
        choice($.kTo, $.kDownto),
        field('end', $._expr),
        $.kDo,
        optional(field('body', $._statementTr)),
      ),

    foreachTr: ($) =>
      seq(
        $.kFor,
        field('iterator', $._expr),
        $.kIn,
        field('iterable', $._expr),
        $.kDo,
        optional(field('body', $._statementTr)),
      ),

    exceptionHandlerTr: ($) =>
      seq(
        $.kOn,
        optional(seq(field('variable', $.identifier), field('variable', ':'))),
        field('exception', $.typeref),
        $.kDo,
        optional(field('body', $._statementTr)),
      ),

    _exceptionHandlersTr: ($) =>
      seq(
        repeat($.exceptionHandler),
        choice($.exceptionHandler, alias($.exceptionHandlerTr, $.exceptionHandler)),
        optional($.exceptionElse),
      ),

    tryTr: ($) => seq(...tryBody($)),

    caseCaseTr: ($) =>
      seq(field('label', $.caseLabel), optional(field('body', $._statementTr))),

    caseTr: ($) => seq(...caseBody($)),

    blockTr: ($) => seq($.kBegin, optional($._statementsTr), $.kEnd),

    asmTr: ($) => seq($.kAsm, optional($.asmBody), $.kEnd),

    withTr: ($) =>
      seq(
        $.kWith,
        sep1(',', field('entity', $._expr)),
        $.kDo,
        optional(field('body', $._statementTr)),
      ),

    raiseTr: ($) => seq($.kRaise, optional(field('exception', $._expr))),

    statementTr: ($) => $._expr,

    gotoTr: ($) => seq($.kGoto, $.identifier),

    _statementTr: ($) =>
      choice(
        $.assignment,
        $.varDef,
        alias($.blockTr, $.block),
        alias($.ifTr, $.if),
        alias($.ifElseTr, $.ifElse),
        alias($.whileTr, $.while),
        alias($.repeatTr, $.repeat),
        alias($.forTr, $.for),
        alias($.foreachTr, $.foreach),
        alias($.caseTr, $.case),
        alias($.tryTr, $.try),
        alias($.asmTr, $.asm),
        alias($.withTr, $.with),
        alias($.raiseTr, $.raise),
        alias($.gotoTr, $.goto),
        alias($.statementTr, $.statement),
      ),

    assignment: ($) =>
      seq(
        field('lhs', choice($._expr, $.varAssignDef)),
        field(
          'operator',
          choice($.kAssign, $.kAssignAdd, $.kAssignSub, $.kAssignMul, $.kAssignDiv),
        ),
        field('rhs', $._expr),
      ),

    varAssignDef: ($) =>
      seq($.kVar, $.identifier, optional(seq(':', field('type', $.typeref)))),

    varDef: ($) => seq($.kVar, $.identifier, ':', field('type', $.typeref)),

    label: ($) => seq($.identifier, ':'),

    caseLabel: ($) => seq(sep1(',', choice($._expr, $.range)), ':'),

    _statementsTr: ($) =>
      choice(
        seq(repeat(seq(repeat($.label), $._statement)), repeat($.label), $._statementTr),
        repeat1(seq(repeat($.label), $._statement)),
      ),

    statements: ($) => $._statementsTr,

    asmBody: ($) =>
      repeat1(
        choice(
          $.identifier,
          /[0-9a-fA-F]/,
          /[$%&*+,\-.:;<>\[\]]/,
          /\)|\([^*]/,
        ),
      ),

    // Expressions.

    _expr: ($) => choice($._operand, $.exprUnary, $.exprBinary),

    _operand: ($) =>
      choice(
        $.identifier,
        $._ref,
        $.kNil,
        $.kTrue,
        $.kFalse,
        $._literal,
        $.inherited,
        $.lambda,
        $.exprDot,
        $.exprCall,
        $.exprSubscript,
        $.exprTpl,
        $.exprParens,
        $.exprBrackets,
        alias($.exprUnaryPostfix, $.exprUnary),
        alias($.exprBinaryAs, $.exprBinary),
      ),

    _ref: ($) =>
      prec.right(
        choice(seq($.kSpecialize, $.identifier), alias($.kSpecialize, $.identifier)),
      ),

    lambda: ($) =>
      seq(
        choice($.kFunction, $.kProcedure),
        optional(field('args', $.declArgs)),
        optional(seq(':', field('type', $.typeref))),
        optional(field('local', $._definitions)),
        field('body', choice(alias($.blockTr, $.block), alias($.asmTr, $.asm))),
      ),

    inherited: ($) => prec.right(seq($.kInherited, optional($.identifier))),

    exprDot: ($) =>
      prec.left(
        PREC.dot,
        seq(field('lhs', $._operand), field('operator', $.kDot), field('rhs', $._operand)),
      ),

    exprUnaryPostfix: ($) =>
      prec.left(PREC.postfix, seq(field('operand', $._expr), field('operator', $.kHat))),

    exprBinaryAs: ($) =>
      prec.left(
        PREC.mul,
        seq(field('lhs', $._expr), field('operator', $.kAs), field('rhs', $._expr)),
      ),

    exprTpl: ($) =>
      choice(
        prec(
          PREC.template_close,
          seq(field('entity', $._operand), $.kLt, field('args', $._expr), $.kGt),
        ),
        prec(
          PREC.less,
          seq(
            field('entity', $._operand),
            $.kLt,
            field('args', $._expr),
            repeat1(prec(PREC.template_close, seq(',', field('args', $._expr)))),
            $.kGt,
          ),
        ),
      ),

    exprSubscript: ($) =>
      prec.left(
        PREC.dot,
        seq(field('entity', $._operand), '[', field('args', $.exprArgs), ']'),
      ),

    exprCall: ($) =>
      prec.left(
        PREC.dot,
        seq(field('entity', $._operand), '(', optional(field('args', $.exprArgs)), ')'),
      ),

    legacyFormat: ($) => repeat1(seq(':', $._expr)),

    exprArgs: ($) => sep1(',', seq($._expr, optional($.legacyFormat))),

    exprBinary: ($) =>
      choice(
        ...[
          [$.kEq, PREC.compare],
          [$.kNeq, PREC.compare],
          [$.kLt, PREC.compare, true],
          [$.kGt, PREC.compare],
          [$.kLte, PREC.compare],
          [$.kGte, PREC.compare],
          [$.kIn, PREC.compare],
          [$.kIs, PREC.compare],
          [$.kAdd, PREC.add],
          [$.kSub, PREC.add],
          [$.kOr, PREC.add],
          [$.kXor, PREC.add],
          [$.kMul, PREC.mul],
          [$.kFdiv, PREC.mul],
          [$.kDiv, PREC.mul],
          [$.kMod, PREC.mul],
          [$.kAnd, PREC.mul],
          [$.kShl, PREC.mul],
          [$.kShr, PREC.mul],
        ].map(([operator, level, operandOnly]) =>
          operandOnly
            ? // "<" takes only the operand right before it as its left side.
              prec(
                PREC.less,
                seq(
                  field('lhs', $._operand),
                  field('operator', operator),
                  field('rhs', $._expr),
                ),
              )
            : prec.left(
                level,
                seq(field('lhs', $._expr), field('operator', operator), field('rhs', $._expr)),
              ),
        ),
      ),

    exprUnary: ($) =>
      prec.right(
        PREC.prefix,
        seq(
          field('operator', choice($.kNot, $.kSub, $.kAdd, $.kAt)),
          field('operand', $._expr),
        ),
      ),

    // «(1)» is a parenthesized expression, also where an initializer may stand.
    exprParens: ($) => prec(1, seq('(', $._expr, ')')),

    exprBrackets: ($) =>
      seq('[', optional(sep1(',', choice($._expr, $.range))), ']'),

    // Types.

    type: ($) => {
      const alternatives = [
        $.typeref,
        $.declEnum,
        $.declSet,
        $.declArray,
        $.declFile,
        $.declString,
        $.declProcRef,
        $.declMetaClass,
      ];
      return choice(
        ...alternatives,
        seq(
          ifDirective($),
          choice(...alternatives),
          repeat(seq(elseDirective($), choice(...alternatives))),
          endDirective($),
        ),
      );
    },

    typeref: ($) =>
      seq(
        optional(field('_dummy', $.kSpecialize)),
        $._typeref,
        optional(seq($.kDeprecated, $._expr)),
      ),

    _typeref: ($) => choice($.identifier, $.typerefDot, $.typerefTpl, $.typerefPtr),

    typerefDot: ($) =>
      prec.left(
        seq(field('lhs', $._typeref), field('operator', $.kDot), field('rhs', $._typeref)),
      ),

    typerefTpl: ($) =>
      seq(field('entity', $._typeref), $.kLt, field('args', $.typerefArgs), $.kGt),

    // "^" binds tighter than a dot or template arguments after it.
    typerefPtr: ($) =>
      prec(1, seq(field('operator', $.kHat), field('operand', $._typeref))),

    typerefArgs: ($) => sep1(',', $._typeref),

    genericDot: ($) =>
      prec.left(
        seq(
          field('lhs', $._genericName),
          field('operator', $.kDot),
          field('rhs', $._genericName),
        ),
      ),

    genericTpl: ($) =>
      seq(field('entity', $._genericName), $.kLt, field('args', $.genericArgs), $.kGt),

    _genericName: ($) => choice($.identifier, $.genericDot, $.genericTpl),

    genericArgs: ($) => sep1(';', $.genericArg),

    genericArg: ($) =>
      seq(
        sep1(',', field('name', $.identifier)),
        optional(seq(field('type', ':'), field('type', $.typeref))),
        optional(field('defaultValue', $.defaultValue)),
      ),

    // Literals.

    _literal: ($) => choice($.literalString, $.literalNumber),

    literalString: ($) => repeat1(choice($._literalString, $.literalChar)),

    // The wrappers keep these two rules apart from their tokens.
    _literalString: (_) => prec(0, /'[^']*'/),

    literalChar: ($) => seq('#', $._literalInt),

    literalNumber: ($) => choice($._literalInt, $._literalFloat),

    _literalInt: (_) => choice(/[+-]?[0-9]+/, /\$[0-9a-fA-F]+/),

    _literalFloat: (_) =>
      prec(0, /[+-]?([0-9]+\.[0-9]+(e[+-]?[0-9]+)?|[0-9]+e[+-]?[0-9]+|\.[0-9]+(e[+-]?[0-9]+)?)/),

    range: ($) => seq($._expr, '..', $._expr),

    // Definitions and declarations.

    _definitions: ($) => repeat1($._definition),

    _definition: ($) =>
      choice(
        $.declUses,
        $.declExports,
        $.declTypes,
        $.declVars,
        $.declConsts,
        $.declLabels,
        $.declProc,
        $.defProc,
        $.blockTr,
      ),

    defProc: ($) => {
      const body = ($) =>
        field('body', choice(alias($.blockTr, $.block), alias($.asmTr, $.asm)));
      return choice(
        seq(
          field('header', alias($.declProcHeading, $.declProc)),
          optional(field('local', $._definitions)),
          body($),
          ';',
        ),
        seq(
          field('header', alias($.declProcHeading, $.declProc)),
          ifDirective($),
          optional(field('local', $._definitions)),
          body($),
          ';',
          repeat(
            seq(elseDirective($), optional(field('local', $._definitions)), body($), ';'),
          ),
          endDirective($),
        ),
      );
    },

    declProcHeading: ($) =>
      seq(optional($.rttiAttributes), choice($._declProc, $._declOperator)),

    _visibility: ($) =>
      choice($.kPrivate, $.kProtected, $.kPublic, $.kPublished, $.kRequired, $.kOptional),

    _declarations: ($) =>
      repeat1(
        choice(
          $.declUses,
          $.declExports,
          $.declTypes,
          $.declVars,
          $.declConsts,
          $.declLabels,
          $.declProc,
          alias($.declProcHeading, $.declProc),
          $.declProp,
        ),
      ),

    _classDeclarations: ($) =>
      repeat1(
        choice(
          $.declTypes,
          $.declVars,
          $.declConsts,
          alias($.declProcHeading, $.declProc),
          $.declProp,
        ),
      ),

    defaultValue: ($) => seq($.kEq, $._initializer),

    declUses: ($) => seq($.kUses, optional(sep1(',', $.moduleName)), ';'),

    declExports: ($) => seq($.kExports, optional(sep1(',', $.declExport)), ';'),

    declTypes: ($) => seq($.kType, repeat($.declType)),

    declVars: ($) =>
      seq(optional($.kClass), choice($.kVar, $.kThreadvar), repeat($.declVar)),

    declConsts: ($) =>
      seq(optional($.kClass), choice($.kConst, $.kResourcestring), repeat($.declConst)),

    declType: ($) =>
      seq(
        optional($.rttiAttributes),
        optional($.kGeneric),
        field('name', $._genericName),
        $.kEq,
        choice(
          seq(optional(field('type', $.kType)), field('type', $.type)),
          field('type', $.declClass),
          field('type', $.declIntf),
          field('type', $.declHelper),
        ),
        ';',
        repeat($._procAttribute),
      ),

    declProc: ($) =>
      seq(
        $._declProc,
        choice(seq($.kForward, ';'), $.procExternal),
        repeat($._procAttribute),
      ),

    declVar: ($) =>
      seq(
        optional($.rttiAttributes),
        sep1(',', field('name', $.identifier)),
        ':',
        field('type', $.type),
        optional(
          choice(field('defaultValue', $.defaultValue), seq($.kAbsolute, $._operand)),
        ),
        ';',
        repeat(choice($._procAttribute, $.procExternal)),
      ),

    declConst: ($) =>
      seq(
        optional($.rttiAttributes),
        field('name', $.identifier),
        optional(seq(':', field('type', $.type))),
        field('defaultValue', $.defaultValue),
        ';',
        repeat($._procAttribute),
      ),

    declLabels: ($) => seq($.kLabel, sep1(',', $.declLabel), ';'),

    declLabel: ($) => field('name', $.identifier),

    declExport: ($) =>
      seq($._genericName, repeat(seq(choice($.kIndex, $.kName), $._expr))),

    declEnum: ($) => seq('(', sep1(',', $.declEnumValue), ')'),

    declEnumValue: ($) =>
      seq(field('name', $.identifier), optional(field('value', $.defaultValue))),

    declSet: ($) => seq($.kSet, $.kOf, $.type),

    declArray: ($) =>
      seq(
        optional($.kPacked),
        $.kArray,
        optional(seq('[', optional(sep1(',', choice($._expr, $.range))), ']')),
        $.kOf,
        $.type,
      ),

    declFile: ($) => seq($.kFile, optional(seq($.kOf, $.type))),

    declString: ($) => seq($.kString, optional(seq('[', $._expr, ']'))),

    declProcRef: ($) =>
      seq(
        optional(seq($.kReference, $.kTo)),
        choice($.kProcedure, $.kFunction),
        optional(field('args', $.declArgs)),
        optional(seq(':', field('type', $.typeref))),
        optional(seq($.kOf, $.kObject)),
      ),

    declMetaClass: ($) => seq($.kClass, $.kOf, $.typeref),

    // Classes, interfaces and helpers.

    declClass: ($) =>
      seq(
        optional($.kPacked),
        choice(
          $.kClass,
          $.kObject,
          $.kRecord,
          $.kObjcclass,
          $.kObjccategory,
          $.kObjcprotocol,
        ),
        optional(
          choice($.kAbstract, $.kSealed, $.kExternal, seq($.kExternal, $.kName, $._expr)),
        ),
        optional(parentList($)),
        optional(choice($._declClass, $.kEnd)),
      ),

    declIntf: ($) =>
      seq(
        optional($.kPacked),
        choice($.kInterface, $.kDispInterface),
        optional(parentList($)),
        optional(field('guid', $.guid)),
        optional(choice($._declClass, $.kEnd)),
      ),

    declHelper: ($) =>
      seq(
        choice($.kClass, $.kRecord, $.kType),
        $.kHelper,
        optional(parentList($)),
        $.kFor,
        $.typeref,
        choice($._declClass, $.kEnd),
      ),

    // A bracket right after the ancestors is the GUID, not an attribute of
    // the first member.
    guid: ($) => prec(1, seq('[', $._operand, ']')),

    _declClass: ($) =>
      seq(
        optional($._declFields),
        optional($._classDeclarations),
        repeat($.declSection),
        optional($.declVariant),
        $.kEnd,
      ),

    declSection: ($) =>
      seq(
        optional($.kStrict),
        $._visibility,
        optional($._declFields),
        optional($._classDeclarations),
      ),

    _declFields: ($) => repeat1($.declField),

    declField: ($) =>
      seq(
        optional($.rttiAttributes),
        sep1(',', field('name', $.identifier)),
        ':',
        field('type', $.type),
        optional(field('defaultValue', $.defaultValue)),
        ';',
      ),

    declProp: ($) =>
      seq(
        optional($.rttiAttributes),
        optional($.kClass),
        $.kProperty,
        field('name', $.identifier),
        optional(field('args', $.declPropArgs)),
        optional(seq(':', field('type', $.type))),
        repeat(
          choice(
            seq($.kRead, field('getter', $.identifier)),
            seq($.kWrite, field('setter', $.identifier)),
            seq($.kIndex, field('index', $._expr)),
            seq($.kDispId, field('dispid', $._expr)),
            seq($.kStored, field('stored', $._expr)),
            seq($.kDefault, field('defaultValue', $._expr)),
            $.kNodefault,
            seq($.kImplements, optional(sep1(',', field('implements', $._expr)))),
          ),
        ),
        ';',
        repeat($._procAttribute),
      ),

    declPropArgs: ($) => seq('[', optional(sep1(';', $.declArg)), ']'),

    declVariant: ($) =>
      seq(
        $.kCase,
        optional(seq(field('name', $.identifier), field('name', ':'))),
        field('type', $.typeref),
        $.kOf,
        sep1(';', $.declVariantClause),
        optional(';'),
      ),

    declVariantClause: ($) => {
      const field_ = alias($.declFieldVariant, $.declField);
      return choice(
        seq($.caseLabel, '(', optional(';'), ')'),
        seq($.caseLabel, '(', optional(';'), $.declVariant, optional(';'), ')'),
        seq($.caseLabel, '(', sep1(';', field_), optional(';'), ')'),
        seq($.caseLabel, '(', sep1(';', field_), ';', $.declVariant, optional(';'), ')'),
      );
    },

    declFieldVariant: ($) =>
      seq(
        sep1(',', field('name', $.identifier)),
        ':',
        field('type', $.type),
        optional(field('defaultValue', $.defaultValue)),
      ),

    // Procedure and operator headings.

    _declProc: ($) =>
      seq(
        optional($.kGeneric),
        optional($.kClass),
        choice($.kProcedure, $.kFunction, $.kConstructor, $.kDestructor),
        field('name', $._genericName),
        optional(field('args', $.declArgs)),
        optional(seq(':', field('type', $.typeref))),
        optional(field('assign', $.defaultValue)),
        ';',
        repeat($._procAttributeNoExt),
      ),

    _declOperator: ($) =>
      seq(
        optional($.kClass),
        $.kOperator,
        field('name', $._operatorName),
        optional(field('args', $.declArgs)),
        optional(field('resultName', $.identifier)),
        ':',
        field('type', $.type),
        optional(field('assign', $.defaultValue)),
        ';',
        repeat($._procAttributeNoExt),
      ),

    genericDotOperator: ($) =>
      seq(
        field('lhs', $._genericName),
        field('operator', $.kDot),
        field('rhs', $.operatorName),
      ),

    _operatorName: ($) =>
      choice($._genericName, $.operatorName, alias($.genericDotOperator, $.genericDot)),

    operatorName: ($) =>
      choice(
        $.kAdd,
        $.kSub,
        $.kMul,
        $.kFdiv,
        $.kDiv,
        $.kMod,
        $.kAnd,
        $.kOr,
        $.kXor,
        $.kShl,
        $.kShr,
        $.kNot,
        $.kEq,
        $.kNeq,
        $.kLt,
        $.kLte,
        $.kGt,
        $.kGte,
        $.kIn,
        $.kAssign,
        $.kDot,
      ),

    declArgs: ($) => seq('(', optional(sep1(';', $.declArg)), ')'),

    declArg: ($) => {
      const modifier = ($) => choice($.kConst, $.kConstref, $.kOut, $.kVar);
      return choice(
        seq(modifier($), sep1(',', field('name', $.identifier))),
        seq(
          optional(modifier($)),
          sep1(',', field('name', $.identifier)),
          ':',
          field('type', $.type),
          optional(field('defaultValue', $.defaultValue)),
        ),
      );
    },

    // Directives and attributes.

    _procAttribute: ($) =>
      choice(
        seq(field('attribute', $.procAttribute), ';'),
        seq(
          '[',
          optional(
            sep1(',', field('attribute', choice($.procAttribute, $.procExternal))),
          ),
          ']',
          ';',
        ),
      ),

    _procAttributeNoExt: ($) =>
      choice(
        seq(field('attribute', $.procAttribute), ';'),
        seq('[', optional(sep1(';', field('attribute', $.procAttribute))), ']', ';'),
      ),

    procAttribute: ($) =>
      choice(
        $.kAbstract,
        $.kAssembler,
        $.kCdecl,
        $.kCppdecl,
        $.kCvar,
        $.kDefault,
        $.kDynamic,
        $.kExperimental,
        $.kFar,
        $.kHardfloat,
        $.kInline,
        $.kInterrupt,
        $.kIocheck,
        $.kLocal,
        $.kMs_abi_cdecl,
        $.kMs_abi_default,
        $.kMwpascal,
        $.kNear,
        $.kNodefault,
        $.kNoreturn,
        $.kNostackframe,
        $.kOverload,
        $.kOverride,
        $.kPascal,
        $.kPlatform,
        $.kPublic,
        $.kRegister,
        $.kReintroduce,
        $.kSafecall,
        $.kSaveregisters,
        $.kSoftfloat,
        $.kStatic,
        $.kStdcall,
        $.kSysv_abi_cdecl,
        $.kSysv_abi_default,
        $.kUnimplemented,
        $.kVarargs,
        $.kVectorcall,
        $.kVirtual,
        $.kWinapi,
        seq($.kExport, $._expr),
        seq($.kAlias, ':', $._expr),
        seq($.kDeprecated, optional($._expr)),
        seq($.kPublic, $.kName, $._expr),
        seq($.kMessage, optional($.kName), $._expr),
        seq(field('dispid', $.kDispId), field('dispid', $._expr)),
      ),

    rttiAttributes: ($) =>
      repeat1(
        seq(
          '[',
          optional(seq($.identifier, ':')),
          optional(sep1(',', $._operand)),
          ']',
        ),
      ),

    procExternal: ($) =>
      seq(
        $.kExternal,
        optional($._expr),
        optional(seq(choice($.kIndex, $.kName), $._expr)),
        optional($.kDelayed),
        ';',
      ),

    // Initializers.

    _initializer: ($) => choice($._expr, $.arrInitializer, $.recInitializer),

    recInitializer: ($) => seq('(', sep1(';', $.recInitializerField), ')'),

    recInitializerField: ($) =>
      seq(
        optional(seq(field('name', $.identifier), ':')),
        field('value', $._initializer),
      ),

    arrInitializer: ($) =>
      seq('(', $._initializer, repeat1(seq(',', $._initializer)), ')'),

    // Keywords and operators.

    ...keywordRules(KEYWORDS_BEFORE_DOT),

    kEndDot: (_) => '.',

    kDot: (_) => '.',

    ...keywordRules(KEYWORDS_AFTER_DOT),

    ...operatorRules(),

    ...keywordRules(KEYWORDS_AFTER_OPERATORS),

    // Names and extras.

    identifier: (_) => /&?[a-zA-Z_][a-zA-Z0-9_$]*/,

    _space: (_) => /[\t-\r ]+/,

    pp: (_) => /\{\$[^}]*\}/,

    comment: (_) =>
      token(
        choice(
          /\{([^$}][^}]*)?\}/,
          /\(\*([^*]|\*+[^*)])*\*+\)/,
          /\/\/[^\n]*/,
        ),
      ),
  },
});
