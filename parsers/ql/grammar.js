// CodeQL: modules, classes, newtypes, predicates, select clauses and the
// formulas and expressions inside their bodies.

const { commaSep1 } = require('../helpers.js');

// Operators, from the loosest to the tightest binding. A prefix cast takes
// in every operator up to the next closing token.
const PREC = {
  implies: 1,
  or: 2,
  and: 3,
  negation: 4,
  comparison: 5,
  in: 6,
  add: 7,
  mul: 8,
  unary: 9,
};

module.exports = grammar({
  name: 'ql',

  extras: $ => [
    /[ \t\r\n]/,
    $.line_comment,
    $.block_comment,
  ],

  word: $ => $._lower_id,

  conflicts: $ => [
    // A name followed by "*" or "+": a transitive-closure call or an operand.
    [$.literalId, $.simpleId],
    // An upper-case name: a type, or a variable or module name.
    [$.simpleId, $.className],
    // A name followed by "<": a module instantiation or a comparison.
    [$.moduleName, $.varName],
  ],

  rules: {
    ql: $ => repeat($.moduleMember),

    module: $ => seq(
      'module',
      choice(
        ';',
        seq(
          field('name', $.moduleName),
          optional(seq(
            '<',
            field('parameter', $.moduleParam),
            repeat(seq(',', field('parameter', $.moduleParam))),
            '>',
          )),
          optional(seq(
            'implements',
            field('implements', $.signatureExpr),
            repeat(seq(',', field('implements', $.signatureExpr))),
          )),
          choice(
            seq('{', repeat($.moduleMember), '}'),
            $.moduleAliasBody,
          ),
        ),
      ),
    ),

    moduleMember: $ => choice(
      seq(
        repeat($.annotation),
        choice(
          $.importDirective,
          $.classlessPredicate,
          $.dataclass,
          $.datatype,
          $.select,
          $.module,
        ),
      ),
      $.qldoc,
    ),

    importDirective: $ => seq(
      'import',
      $.importModuleExpr,
      optional(seq('as', $.moduleName)),
    ),

    moduleAliasBody: $ => seq('=', $.moduleExpr, ';'),

    predicateAliasBody: $ => seq('=', $.predicateExpr, ';'),

    typeAliasBody: $ => seq('=', $.typeExpr, ';'),

    typeUnionBody: $ => seq(
      '=',
      $.typeExpr,
      'or',
      optional(seq($.typeExpr, repeat(seq('or', $.typeExpr)))),
      ';',
    ),

    classlessPredicate: $ => seq(
      field('returnType', choice($.predicate, $.typeExpr)),
      field('name', $.predicateName),
      choice(
        seq('(', optional(commaSep1($.varDecl)), ')', $._optbody),
        $.predicateAliasBody,
      ),
    ),

    datatype: $ => seq(
      'newtype',
      field('name', $.className),
      '=',
      $.datatypeBranches,
    ),

    datatypeBranches: $ => seq(
      $.datatypeBranch,
      repeat(seq('or', $.datatypeBranch)),
    ),

    datatypeBranch: $ => seq(
      optional($.qldoc),
      optional($.annotation),
      field('name', $.className),
      '(',
      optional(commaSep1($.varDecl)),
      ')',
      optional($.body),
    ),

    select: $ => seq(
      optional(seq('from', optional(commaSep1($.varDecl)))),
      optional(seq('where', $._exprOrTerm)),
      'select',
      $.asExprs,
      optional($.orderBys),
    ),

    dataclass: $ => seq(
      'class',
      field('name', $.className),
      choice(
        $.typeAliasBody,
        $.typeUnionBody,
        seq(
          optional(field('extends', seq('extends', commaSep1($.typeExpr)))),
          optional(field('instanceof', seq('instanceof', commaSep1($.typeExpr)))),
          choice(
            seq('{', repeat($.classMember), '}'),
            ';',
          ),
        ),
      ),
    ),

    classMember: $ => choice(
      seq(
        repeat($.annotation),
        choice($.charpred, $.memberPredicate, $.field),
      ),
      $.qldoc,
    ),

    charpred: $ => seq(
      $.className,
      '(',
      ')',
      '{',
      field('body', $._exprOrTerm),
      '}',
    ),

    memberPredicate: $ => seq(
      field('returnType', choice($.predicate, $.typeExpr)),
      field('name', $.predicateName),
      '(',
      optional(commaSep1($.varDecl)),
      ')',
      $._optbody,
    ),

    field: $ => seq($.varDecl, ';'),

    _optbody: $ => choice($.empty, $.body, $.higherOrderTerm),

    empty: _ => ';',

    body: $ => seq('{', $._exprOrTerm, '}'),

    higherOrderTerm: $ => seq(
      '=',
      field('name', $.literalId),
      '(',
      optional(commaSep1($.predicateExpr)),
      ')',
      '(',
      optional(commaSep1(choice($._call_arg, $.underscore))),
      ')',
    ),

    // Formulas and expressions

    special_call: $ => seq($.specialId, '(', ')'),

    prefix_cast: $ => prec.dynamic(10, seq(
      '(',
      $.typeExpr,
      ')',
      $._exprOrTerm,
    )),

    unary_expr: $ => prec.left(PREC.unary, seq($.unop, $._exprOrTerm)),

    mul_expr: $ => prec.left(PREC.mul, seq(
      field('left', $._exprOrTerm),
      $.mulop,
      field('right', $._exprOrTerm),
    )),

    add_expr: $ => prec.left(PREC.add, seq(
      field('left', $._exprOrTerm),
      $.addop,
      field('right', $._exprOrTerm),
    )),

    in_expr: $ => prec.left(PREC.in, seq(
      field('left', $._exprOrTerm),
      'in',
      field('right', $._primary),
    )),

    comp_term: $ => prec.left(PREC.comparison, seq(
      field('left', $._exprOrTerm),
      $.compop,
      field('right', $._exprOrTerm),
    )),

    instance_of: $ => prec.left(PREC.comparison, seq(
      $._exprOrTerm,
      'instanceof',
      $.typeExpr,
    )),

    negation: $ => prec.left(PREC.negation, seq('not', $._exprOrTerm)),

    if_term: $ => prec.left(PREC.negation, seq(
      'if',
      field('cond', $._exprOrTerm),
      'then',
      field('first', $._exprOrTerm),
      'else',
      field('second', $._exprOrTerm),
    )),

    conjunction: $ => prec.left(PREC.and, seq(
      field('left', $._exprOrTerm),
      'and',
      field('right', $._exprOrTerm),
    )),

    disjunction: $ => prec.left(PREC.or, seq(
      field('left', $._exprOrTerm),
      'or',
      field('right', $._exprOrTerm),
    )),

    implication: $ => prec.left(PREC.implies, seq(
      field('left', $._exprOrTerm),
      'implies',
      field('right', $._exprOrTerm),
    )),

    quantified: $ => seq(
      $.quantifier,
      '(',
      choice(
        field('expr', $._exprOrTerm),
        seq(
          optional(commaSep1($.varDecl)),
          optional(seq(
            '|',
            field('range', $._exprOrTerm),
            optional(seq('|', field('formula', $._exprOrTerm))),
          )),
        ),
      ),
      ')',
    ),

    specialId: _ => 'none',

    quantifier: _ => choice('exists', 'forall', 'forex'),

    _call_arg: $ => $._exprOrTerm,

    underscore: _ => '_',

    qualifiedRhs: $ => choice(
      seq(
        field('name', $.predicateName),
        optional($.closure),
        '(',
        optional(commaSep1(choice($._call_arg, $.underscore))),
        ')',
      ),
      seq('(', $.typeExpr, ')'),
    ),

    call_body: $ => seq(
      '(',
      optional(commaSep1(choice($._call_arg, $.underscore))),
      ')',
    ),

    unqual_agg_body: $ => seq(
      '(',
      optional(commaSep1($.varDecl)),
      '|',
      optional(field('guard', $._exprOrTerm)),
      optional(field('asExprs', seq('|', $.asExprs))),
      ')',
    ),

    _call_or_unqual_agg_body: $ => choice($.call_body, $.unqual_agg_body),

    call_or_unqual_agg_expr: $ => prec.dynamic(10, seq(
      $.aritylessPredicateExpr,
      optional($.closure),
      $._call_or_unqual_agg_body,
    )),

    qualified_expr: $ => seq($._primary, '.', $.qualifiedRhs),

    super_ref: $ => seq(optional(seq($.typeExpr, '.')), $.super),

    full_aggregate_body: $ => choice(
      seq(
        commaSep1($.varDecl),
        optional(seq(
          '|',
          optional(field('guard', $._exprOrTerm)),
          optional(seq(
            '|',
            field('asExprs', $.asExprs),
            optional(field('orderBys', $.orderBys)),
          )),
        )),
      ),
      seq(
        '|',
        optional(field('guard', $._exprOrTerm)),
        optional(seq(
          '|',
          field('asExprs', $.asExprs),
          optional(field('orderBys', $.orderBys)),
        )),
      ),
    ),

    expr_aggregate_body: $ => seq(
      field('asExprs', $.asExprs),
      optional(field('orderBys', $.orderBys)),
    ),

    aggregate: $ => seq(
      $.aggId,
      optional(seq('[', commaSep1($._exprOrTerm), ']')),
      '(',
      optional(choice($.expr_aggregate_body, $.full_aggregate_body)),
      ')',
    ),

    range: $ => seq(
      '[',
      field('lower', $._exprOrTerm),
      '..',
      field('upper', $._exprOrTerm),
      ']',
    ),

    set_literal: $ => seq(
      '[',
      optional(commaSep1($._exprOrTerm)),
      optional(','),
      ']',
    ),

    par_expr: $ => seq('(', $._exprOrTerm, ')'),

    expr_annotation: $ => seq(
      field('name', $.annotName),
      '[',
      field('annot_arg', $.annotName),
      ']',
      '(',
      $._exprOrTerm,
      ')',
    ),

    _exprOrTerm: $ => choice(
      $.special_call,
      $.prefix_cast,
      $._primary,
      $.unary_expr,
      $.mul_expr,
      $.add_expr,
      $.in_expr,
      $.comp_term,
      $.instance_of,
      $.negation,
      $.if_term,
      $.conjunction,
      $.disjunction,
      $.implication,
      $.quantified,
    ),

    _primary: $ => choice(
      $.call_or_unqual_agg_expr,
      $.qualified_expr,
      $.super_ref,
      $.aggregate,
      $.range,
      $.set_literal,
      $.par_expr,
      $.expr_annotation,
      $.literal,
      $.variable,
    ),

    literal: $ => choice($.integer, $.float, $.bool, $.string),

    bool: $ => choice($.false, $.true),

    variable: $ => choice($.this, $.result, $.varName),

    compop: _ => choice('=', '!=', '<', '>', '<=', '>='),

    unop: _ => choice('+', '-'),

    mulop: _ => choice('*', '/', '%'),

    addop: _ => choice('+', '-'),

    closure: _ => choice('*', '+'),

    direction: _ => choice('asc', 'desc'),

    // Declarations, names and types

    varDecl: $ => seq($.typeExpr, $.varName),

    moduleParam: $ => seq(
      field('signature', $.signatureExpr),
      field('parameter', $.simpleId),
    ),

    asExprs: $ => commaSep1($.asExpr),

    asExpr: $ => seq($._exprOrTerm, optional(seq('as', $.varName))),

    orderBys: $ => seq('order', 'by', commaSep1($.orderBy)),

    orderBy: $ => seq($._exprOrTerm, optional($.direction)),

    // A documentation comment, which stands only between members.
    qldoc: _ => /\/\*\*([^*]|\*+[^*\/])*\*+\//,

    literalId: $ => choice($._lower_id, $._upper_id),

    annotation: $ => seq(
      field('name', $.annotName),
      optional(seq('[', field('args', commaSep1($.annotArg)), ']')),
    ),

    annotName: $ => $._lower_id,

    annotArg: $ => seq(choice($.simpleId, $.this, $.result), optional('?')),

    moduleName: $ => $.simpleId,

    importModuleExpr: $ => seq(
      repeat(seq(field('qualName', $.simpleId), '.')),
      $.moduleExpr,
    ),

    moduleExpr: $ => choice(
      $.simpleId,
      $.moduleInstantiation,
      seq($.moduleExpr, '::', field('name', choice($.simpleId, $.moduleInstantiation))),
    ),

    moduleInstantiation: $ => seq(
      field('name', $.moduleName),
      '<',
      commaSep1($.signatureExpr),
      '>',
    ),

    primitiveType: _ => choice('boolean', 'date', 'float', 'int', 'string'),

    simpleId: $ => choice($._lower_id, $._upper_id),

    className: $ => $._upper_id,

    typeExpr: $ => choice(
      field('name', $.className),
      seq(field('qualifier', $.moduleExpr), '::', field('name', $.className)),
      $.dbtype,
      $.primitiveType,
    ),

    dbtype: _ => /@[a-z][0-9A-Za-z_]*/,

    signatureExpr: $ => choice(
      field('type_expr', $.typeExpr),
      field('mod_expr', $.moduleExpr),
      field('predicate', $.predicateExpr),
    ),

    predicateName: $ => $._lower_id,

    aritylessPredicateExpr: $ => choice(
      field('name', $.literalId),
      seq(field('qualifier', $.moduleExpr), '::', field('name', $.literalId)),
    ),

    predicateExpr: $ => seq($.aritylessPredicateExpr, '/', $.integer),

    varName: $ => $.simpleId,

    aggId: _ => choice(
      'avg',
      'concat',
      'strictconcat',
      'count',
      'max',
      'min',
      'rank',
      'strictcount',
      'strictsum',
      'sum',
      'any',
      'unique',
    ),

    _lower_id: _ => /[a-z][0-9A-Za-z_]*/,

    _upper_id: _ => /[A-Z][0-9A-Za-z_]*/,

    integer: _ => /[0-9]+/,

    float: _ => /[0-9]+\.[0-9]+/,

    string: _ => /"([^\t\n\r"\\]|\\["\\nrt])*"/,

    line_comment: _ => /\/\/[^\n\r]*/,

    // A comment that begins with two stars and is longer than "/**/" is
    // documentation: it stands only where a member may begin.
    block_comment: _ => /\/\*(\*\/|[^*]([^*]|\*+[^*\/])*\*+\/)/,

    false: _ => 'false',

    predicate: _ => 'predicate',

    result: _ => 'result',

    super: _ => 'super',

    this: _ => 'this',

    true: _ => 'true',
  },
});
