// Pkl: a module with an optional header, imports, then classes, type
// aliases, properties and methods. The external scanner reads the text runs
// of the fourteen kinds of string, and the "[", "(" and "-" that continue an
// expression only where no line feed or semicolon stands before them.

const PREC = {
  greedy: 1,
  nullCoalesce: 2,
  pipe: 3,
  or: 4,
  and: 5,
  equality: 6,
  typeTest: 7,
  comparison: 8,
  additive: 9,
  multiplicative: 10,
  exponentiation: 11,
  unary: 12,
  postfix: 13,
};

// Types: a postfix "?" or constraint binds tighter than a default marker,
// which binds tighter than "|".
const TYPE_PREC = {
  union: 1,
  defaultUnion: 2,
  postfix: 3,
  function: 4,
};

const POUNDS = [0, 1, 2, 3, 4, 5, 6];
const hashes = n => '#'.repeat(n);

// The rule names of the string parts for n pound signs; n = 0 carries the
// public name, the others are shown under it.
const partName = (base, n) => (n === 0 ? base : `_${base}${n}`);

// The part rule for n pound signs, shown under the name of the n = 0 rule.
const part = ($, base, n) => (n === 0 ? $[base] : alias($[partName(base, n)], $[base]));

const commaSep1 = rule => seq(rule, repeat(seq(',', rule)), optional(','));

function stringRules() {
  const rules = {};
  rules.stringConstant = $ => choice(
    seq('"', repeat(choice(
      $.slStringLiteralPart,
      $.escapeSequence,
    )), '"'),
    seq('#"', repeat(choice(
      part($, 'slStringLiteralPart', 1),
      part($, 'escapeSequence', 1),
    )), '"#'),
  );
  rules.slStringLiteralExpr = $ => choice(...POUNDS.map(n => seq(
    `${hashes(n)}"`,
    repeat(choice(
      part($, 'slStringLiteralPart', n),
      part($, 'escapeSequence', n),
      part($, 'stringInterpolation', n),
    )),
    `"${hashes(n)}`,
  )));
  for (const n of POUNDS) {
    const chars = `_sl${n === 0 ? '' : n}_string_chars`;
    rules[partName('slStringLiteralPart', n)] = $ => $[chars];
  }
  rules.mlStringLiteralExpr = $ => choice(...POUNDS.map(n => seq(
    `${hashes(n)}"""`,
    repeat(choice(
      part($, 'mlStringLiteralPart', n),
      part($, 'escapeSequence', n),
      part($, 'mlStringContinuation', n),
      part($, 'stringInterpolation', n),
    )),
    `"""${hashes(n)}`,
  )));
  for (const n of POUNDS) {
    const chars = `_ml${n === 0 ? '' : n}_string_chars`;
    rules[partName('mlStringLiteralPart', n)] = $ => $[chars];
  }
  for (const n of POUNDS) {
    rules[partName('escapeSequence', n)] = _ => token(seq(
      '\\', hashes(n), choice(/["\\nrt]/, /u\{[0-9A-Fa-f]+\}/),
    ));
  }
  for (const n of POUNDS) {
    rules[partName('mlStringContinuation', n)] = _ => token(seq('\\', hashes(n), /\r?\n/));
  }
  for (const n of POUNDS) {
    rules[partName('stringInterpolation', n)] = $ => seq(`\\${hashes(n)}(`, $._expr, ')');
  }
  return rules;
}

// Identifier characters: everything but white space, ASCII punctuation
// other than "$" and "_", and a few invisible characters.
const ID_START = '[\\x{00}-\\x{08}\\x{0E}-\\x{1F}$A-Z_-z\\x{7F}-\\x{9F}\\x{A1}-\\x{200A}\\x{200C}-\\x{205F}\\x{2061}-\\x{FEFE}\\x{FF00}-\\x{10FFFF}]';
const ID_PART = '[\\x{00}-\\x{08}\\x{0E}-\\x{1F}$0-9A-Z_a-z\\x{7F}-\\x{9F}\\x{A1}-\\x{200A}\\x{200C}-\\x{205F}\\x{2061}-\\x{FEFE}\\x{FF00}-\\x{10FFFF}]';

module.exports = grammar({
  name: 'pkl',

  word: $ => $.identifier,

  extras: $ => [
    /[\t\n\f\r ;]/,
    $.lineComment,
    $.blockComment,
    $.shebangComment,
  ],

  externals: $ => [
    $._sl_string_chars,
    $._sl1_string_chars,
    $._sl2_string_chars,
    $._sl3_string_chars,
    $._sl4_string_chars,
    $._sl5_string_chars,
    $._sl6_string_chars,
    $._ml_string_chars,
    $._ml1_string_chars,
    $._ml2_string_chars,
    $._ml3_string_chars,
    $._ml4_string_chars,
    $._ml5_string_chars,
    $._ml6_string_chars,
    $._open_subscript_bracket,
    $._open_argument_paren,
    $._binary_minus,
  ],

  conflicts: $ => [
    [$.qualifiedIdentifier],
    [$.qualifiedAccessExpr, $._qualifiedAccessExprGeneric],
    [$.superAccessExpr, $._superAccessExprGeneric],
    [$.unqualifiedAccessExpr],
    [$.typedIdentifier, $.unqualifiedAccessExpr],
  ],

  rules: {
    module: $ => seq(
      optional($.moduleHeader),
      repeat(choice($.importClause, $.importGlobClause)),
      repeat($._moduleMember),
    ),

    shebangComment: _ => seq('#!', token.immediate(/[^\n]*/)),

    moduleHeader: $ => seq(
      optional($.docComment),
      repeat($.annotation),
      choice(
        seq($.moduleClause, optional($.extendsOrAmendsClause)),
        $.extendsOrAmendsClause,
      ),
    ),

    moduleClause: $ => seq(repeat($.modifier), 'module', $.qualifiedIdentifier),

    extendsOrAmendsClause: $ => seq(choice('extends', 'amends'), $.stringConstant),

    importClause: $ => seq('import', $.stringConstant, optional(seq('as', $.identifier))),

    importGlobClause: $ => seq('import*', $.stringConstant, optional(seq('as', $.identifier))),

    _moduleMember: $ => choice(
      $.clazz,
      $.typeAlias,
      $.classProperty,
      $.classMethod,
    ),

    clazz: $ => seq(
      optional($.docComment),
      repeat($.annotation),
      repeat($.modifier),
      'class',
      $.identifier,
      optional($.typeParameterList),
      optional($.classExtendsClause),
      optional($.classBody),
    ),

    classExtendsClause: $ => seq('extends', $.qualifiedIdentifier, optional($.typeArgumentList)),

    classBody: $ => seq('{', repeat(choice($.classProperty, $.classMethod)), '}'),

    typeAlias: $ => seq(
      optional($.docComment),
      repeat($.annotation),
      repeat($.modifier),
      'typealias',
      $.identifier,
      optional($.typeParameterList),
      '=',
      $._type,
    ),

    classProperty: $ => seq(
      optional($.docComment),
      repeat($.annotation),
      repeat($.modifier),
      $.identifier,
      choice(
        $.typeAnnotation,
        seq(optional($.typeAnnotation), '=', $._expr),
        seq(optional($.typeAnnotation), repeat1($.objectBody)),
      ),
    ),

    classMethod: $ => seq(
      optional($.docComment),
      repeat($.annotation),
      $.methodHeader,
      optional(seq('=', $._expr)),
    ),

    methodHeader: $ => seq(
      repeat($.modifier),
      'function',
      $.identifier,
      optional($.typeParameterList),
      $.parameterList,
      optional($.typeAnnotation),
    ),

    annotation: $ => seq('@', $.qualifiedIdentifier, optional($.objectBody)),

    objectBody: $ => seq(
      '{',
      optional($.objectBodyParameters),
      repeat($._objectMember),
      '}',
    ),

    _objectMember: $ => choice(
      $.objectProperty,
      $.objectMethod,
      $.objectEntry,
      $.objectElement,
      $.memberPredicate,
      $.forGenerator,
      $.whenGenerator,
      $.objectSpread,
    ),

    objectProperty: $ => seq(
      repeat($.modifier),
      $.identifier,
      choice(
        seq(optional($.typeAnnotation), '=', $._expr),
        repeat1($.objectBody),
      ),
    ),

    objectMethod: $ => seq($.methodHeader, '=', $._expr),

    objectEntry: $ => seq(
      '[',
      field('key', $._expr),
      ']',
      choice(
        seq('=', field('valueExpr', $._expr)),
        repeat1($.objectBody),
      ),
    ),

    objectElement: $ => $._expr,

    memberPredicate: $ => seq(
      '[[',
      field('conditionExpr', $._expr),
      ']]',
      choice(
        seq('=', field('valueExpr', $._expr)),
        repeat1($.objectBody),
      ),
    ),

    forGenerator: $ => seq(
      'for',
      '(',
      $._parameter,
      optional(seq(',', $._parameter)),
      'in',
      $._expr,
      ')',
      $.objectBody,
    ),

    whenGenerator: $ => seq(
      'when',
      '(',
      field('conditionExpr', $._expr),
      ')',
      field('thenBody', $.objectBody),
      optional(seq('else', field('elseBody', $.objectBody))),
    ),

    objectSpread: $ => seq(choice('...', '...?'), $._expr),

    objectBodyParameters: $ => seq(commaSep1($._parameter), '->'),

    typeAnnotation: $ => seq(':', $._type),

    unknownType: _ => 'unknown',

    nothingType: _ => 'nothing',

    _type: $ => choice(
      alias('module', $.moduleType),
      alias('this', $.thisType),
      $.unknownType,
      $.nothingType,
      $.stringLiteralType,
      $.declaredType,
      $.parenthesizedType,
      $.nullableType,
      $.constrainedType,
      $.unionType,
      $.defaultUnionType,
      $.functionLiteralType,
    ),

    stringLiteralType: $ => $.stringConstant,

    declaredType: $ => prec.right(seq($.qualifiedIdentifier, optional($.typeArgumentList))),

    parenthesizedType: $ => seq('(', $._type, ')'),

    nullableType: $ => prec(TYPE_PREC.postfix, seq($._type, '?')),

    constrainedType: $ => prec(TYPE_PREC.postfix, seq(
      $._type,
      alias($._open_argument_paren, '('),
      commaSep1($._expr),
      ')',
    )),

    unionType: $ => prec.left(TYPE_PREC.union, seq($._type, '|', $._type)),

    defaultUnionType: $ => prec(TYPE_PREC.defaultUnion, seq('*', $._type)),

    functionLiteralType: $ => prec(TYPE_PREC.function, seq(
      '(',
      optional(commaSep1($._type)),
      ')',
      '->',
      $._type,
    )),

    typeArgumentList: $ => seq('<', commaSep1($._type), '>'),

    typeParameterList: $ => seq('<', commaSep1($.typeParameter), '>'),

    typeParameter: $ => seq(optional(choice('in', 'out')), $.identifier),

    parameterList: $ => seq('(', optional(commaSep1($._parameter)), ')'),

    _parameter: $ => choice($.blankIdentifier, $.typedIdentifier),

    blankIdentifier: _ => '_',

    typedIdentifier: $ => seq($.identifier, optional($.typeAnnotation)),

    argumentList: $ => seq(
      alias($._open_argument_paren, '('),
      optional(commaSep1($._expr)),
      ')',
    ),

    modifier: _ => choice('external', 'abstract', 'open', 'local', 'hidden', 'fixed', 'const'),

    outerExpr: _ => 'outer',

    nullLiteralExpr: _ => 'null',

    trueLiteralExpr: _ => 'true',

    falseLiteralExpr: _ => 'false',

    intLiteralExpr: _ => /[0-9][0-9_]*|0x[0-9A-Fa-f][0-9A-Fa-f_]*|0b[01][01_]*|0o[0-7][0-7_]*/,

    floatLiteralExpr: _ => /([0-9][0-9_]*)?\.[0-9][0-9_]*([Ee][+-]?[0-9][0-9_]*)?|[0-9][0-9_]*[Ee][+-]?[0-9][0-9_]*/,

    _expr: $ => choice(
      $.thisExpr,
      $.outerExpr,
      $.moduleExpr,
      $.nullLiteralExpr,
      $.trueLiteralExpr,
      $.falseLiteralExpr,
      $.intLiteralExpr,
      $.floatLiteralExpr,
      $.slStringLiteralExpr,
      $.mlStringLiteralExpr,
      $.newExpr,
      $.amendExpr,
      $.superAccessExpr,
      alias($._superAccessExprGeneric, $.superAccessExpr),
      $.superSubscriptExpr,
      $.qualifiedAccessExpr,
      alias($._qualifiedAccessExprGeneric, $.qualifiedAccessExpr),
      $.subscriptExpr,
      $.nonNullExpr,
      $.unaryMinusExpr,
      $.logicalNotExpr,
      $.exponentiationExpr,
      $.multiplicativeExpr,
      $.additiveExpr,
      $.comparisonExpr,
      $.typeTestExpr,
      $.typeCastExpr,
      $.equalityExpr,
      $.logicalAndExpr,
      $.logicalOrExpr,
      $.pipeExpr,
      $.nullCoalesceExpr,
      $.ifExpr,
      $.letExpr,
      $.throwExpr,
      $.traceExpr,
      $.readExpr,
      $.importExpr,
      $.functionLiteralExpr,
      $.parenthesizedExpr,
      $.unqualifiedAccessExpr,
    ),

    parenthesizedExpr: $ => seq('(', $._expr, ')'),

    thisExpr: _ => 'this',

    moduleExpr: _ => 'module',

    ...stringRules(),

    newExpr: $ => seq('new', optional($._type), $.objectBody),

    amendExpr: $ => seq(
      field('parent', choice($.parenthesizedExpr, $.newExpr, $.amendExpr)),
      $.objectBody,
    ),

    subscriptExpr: $ => prec.left(PREC.postfix, seq(
      field('receiver', $._expr),
      alias($._open_subscript_bracket, '['),
      $._expr,
      ']',
    )),

    unaryMinusExpr: $ => prec(PREC.unary, seq('-', $._expr)),

    logicalNotExpr: $ => prec(PREC.unary, seq('!', $._expr)),

    nonNullExpr: $ => prec.left(PREC.postfix, seq($._expr, '!!')),

    nullCoalesceExpr: $ => prec.right(PREC.nullCoalesce, seq($._expr, '??', $._expr)),

    exponentiationExpr: $ => prec.right(PREC.exponentiation, seq($._expr, '**', $._expr)),

    multiplicativeExpr: $ => prec.left(PREC.multiplicative, seq(
      $._expr, choice('*', '/', '~/', '%'), $._expr,
    )),

    additiveExpr: $ => prec.left(PREC.additive, seq(
      $._expr, choice('+', alias($._binary_minus, '-')), $._expr,
    )),

    comparisonExpr: $ => prec.left(PREC.comparison, seq(
      $._expr, choice('<', '>', '<=', '>='), $._expr,
    )),

    equalityExpr: $ => prec.left(PREC.equality, seq($._expr, choice('==', '!='), $._expr)),

    logicalAndExpr: $ => prec.left(PREC.and, seq($._expr, '&&', $._expr)),

    logicalOrExpr: $ => prec.left(PREC.or, seq($._expr, '||', $._expr)),

    pipeExpr: $ => prec.left(PREC.pipe, seq($._expr, '|>', $._expr)),

    typeTestExpr: $ => prec(PREC.typeTest, seq($._expr, field('operator', 'is'), $._type)),

    typeCastExpr: $ => prec(PREC.typeTest, seq($._expr, field('operator', 'as'), $._type)),

    ifExpr: $ => prec.right(PREC.greedy, seq('if', '(', $._expr, ')', $._expr, 'else', $._expr)),

    letExpr: $ => prec.right(PREC.greedy, seq('let', '(', $._parameter, '=', $._expr, ')', $._expr)),

    throwExpr: $ => seq('throw', '(', $._expr, ')'),

    traceExpr: $ => seq('trace', '(', $._expr, ')'),

    readExpr: $ => seq(field('variant', choice('read', 'read?', 'read*')), '(', $._expr, ')'),

    importExpr: $ => seq(field('variant', choice('import', 'import*')), '(', $.stringConstant, ')'),

    unqualifiedAccessExpr: $ => choice(
      $.identifier,
      seq($.identifier, $.argumentList),
      prec.dynamic(1, seq($.identifier, $.typeArgumentList, $.argumentList)),
    ),

    superAccessExpr: $ => seq('super', '.', $.identifier, optional($.argumentList)),

    _superAccessExprGeneric: $ => prec.dynamic(1, seq(
      'super', '.', $.identifier, $.typeArgumentList, $.argumentList,
    )),

    superSubscriptExpr: $ => seq('super', alias($._open_subscript_bracket, '['), $._expr, ']'),

    qualifiedAccessExpr: $ => prec(PREC.postfix, seq(
      field('receiver', $._expr),
      choice('.', '?.'),
      $.identifier,
      optional($.argumentList),
    )),

    _qualifiedAccessExprGeneric: $ => prec.dynamic(1, prec(PREC.postfix, seq(
      field('receiver', $._expr),
      choice('.', '?.'),
      $.identifier,
      $.typeArgumentList,
      $.argumentList,
    ))),

    functionLiteralExpr: $ => prec.right(PREC.greedy, seq($.parameterList, '->', $._expr)),

    qualifiedIdentifier: $ => seq($.identifier, repeat(seq('.', $.identifier))),

    lineComment: _ => choice(token(/\/\/[^\/][^\n]*/), '//$'),

    docComment: _ => repeat1(token(/\/\/\/[^\n]*/)),

    blockComment: _ => token(/\/\*[^*]*\*+([^/*][^*]*\*+)*\//),

    identifier: _ => token(choice(
      new RustRegex(`${ID_START}${ID_PART}*`),
      /`[^`]*`/,
    )),
  },
});
