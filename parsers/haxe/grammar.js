// Haxe. Expressions are flat: operands and `operator` nodes stand side by
// side in source order, with no precedence. Statements end with a semicolon
// read by the external scanner, which also lets a statement end right after
// the closing brace of a block.

const { commaSep1 } = require('../helpers.js');

// The statement "if" and "else" are tokens of the main lexer; the same words
// after "#" are keywords of the directives, which the keyword lexer decides.
const STATEMENT_IF = token(prec(0, 'if'));
const STATEMENT_ELSE = token(prec(0, 'else'));

// One or more items separated by ",", with an optional trailing ",".
const commaList = rule => seq(commaSep1(rule), optional(','));

// An operand followed by one or more operators with their operands.
const operatorChain = $ => repeat1(seq(
  $.operator,
  choice($._chain_term, $._rhs_expression, $.call_expression, $.subscript_expression),
));

const prefixOperator = $ => alias($._prefixUnaryOperator, $.operator);
const postfixOperator = $ => alias($._postfixUnaryOperator, $.operator);

const expression = $ => {
  const keyword = optional(choice('return', 'untyped'));
  const operand = choice($._rhs_expression, $.call_expression);
  return choice(
    'break',
    'continue',
    'return',
    seq(keyword, choice(
      $._rhs_expression,
      $.call_expression,
      $._parenthesized_expression,
      $.subscript_expression,
      $.ternary_expression,
    )),
    seq(keyword, prefixOperator($), operand),
    seq(keyword, optional(prefixOperator($)), operand, operatorChain($)),
    seq(operand, postfixOperator($), optional(operatorChain($))),
    seq(choice($._parenthesized_expression, $.subscript_expression), operatorChain($)),
    $.cast_expression,
    $.function_expression,
    $.runtime_type_check_expression,
    $.switch_expression,
    $.type_trace_expression,
  );
};

const statement = $ => choice(
  $.block,
  $.conditional_statement,
  $.declaration,
  $.do_while_statement,
  $.for_statement,
  $.import_statement,
  $.package_statement,
  $.preprocessor_statement,
  $.reserved_keyword,
  $.switch_expression,
  $.throw_statement,
  $.try_statement,
  $.using_statement,
  $.while_statement,
  seq(expression($), $._semicolon),
);

module.exports = grammar({
  name: 'haxe',

  word: $ => $.identifier,

  externals: $ => [
    $._lookback_semicolon,
    $._closing_brace_marker,
    $._closing_brace_unmarker,
  ],

  extras: $ => [
    /[\t-\r \u00A0\u200B\u2060\uFEFF]/,
    $.comment,
    $._closing_brace_unmarker,
  ],

  supertypes: $ => [
    $.declaration,
  ],

  conflicts: $ => [
    [$._unaryOperator],
    [$.comprehension_if, $._unaryOperator],
    [$._unaryExpression, $.ternary_expression],
    [$.catch_clause, $._unaryOperator],
    [$.case_statement, $._unaryOperator],
    [$.comprehension_for, $._unaryOperator],
    [$._comprehension_body, $._unaryOperator],
    [$.preprocessor_statement],
    [$._function_type_args, $._type_pair],
    [$.conditional_statement],
    [$.subscript_expression, $._unaryOperator, $.array],
    [$.subscript_expression, $.array],
    [$.for_statement, $._unaryOperator],
    [$.subscript_expression, $.ternary_expression],
    [$._unaryExpression, $._ternary_condition, $.ternary_expression],
    [$._ternary_condition, $.ternary_expression],
    [$.ternary_expression],
    [$.function_type],
    [$.comprehension_while, $._unaryOperator],
    [$.metadata, $._unaryOperator],
    [$.variable_declaration, $._unaryOperator],
    [$.function_arg, $.type],
    [$.object, $.structure_type],
    [$.ternary_expression, $._unaryOperator],
    [$.type, $._function_type_args],
    [$.subscript_expression, $._unaryOperator],
    [$._unaryOperator, $.pair],
    [$._unaryExpression, $.pair],
    [$._unaryOperator, $._interpolated_block],
    [$.type_trace_expression, $._unaryOperator],
    [$.type],
    [$.variable_declaration, $.type, $.function_type],
    [$.function_declaration, $.function_expression],
    [$.typedef_declaration, $.type],
    [$.preprocessor_statement, $._unaryOperator],
    [$.preprocessor_statement, $._unaryExpression, $._unaryOperator],
    [$.try_statement],
    [$._chain_term, $.subscript_expression],
    [$.subscript_expression, $.pair],
    [$.while_statement, $._unaryOperator],
    [$.conditional_statement, $._unaryOperator],
    [$._arg_list, $._unaryOperator],
    [$._literal, $.pair],
    [$._unaryExpression, $._ternary_condition, $.pair],
    [$._ternary_condition, $.pair],
    [$._rhs_expression, $.member_expression],
    [$.pair],
    [$._unaryOperator, $.array],
    [$.try_statement, $._unaryOperator],
    [$.do_while_statement, $._unaryOperator],
    [$._parenthesized_expression],
    [$._parenthesized_expression, $._unaryOperator],
    [$.throw_statement, $._unaryOperator],
    [$.block, $._unaryOperator],
    [$.module, $._unaryOperator],
    [$._prefixUnaryOperator, $._postfixUnaryOperator],
    [$._arithmeticOperator, $._prefixUnaryOperator],
    [$._literal, $.map],
    [$._lhs_expression, $.pair],
    [$._parenthesized_expression, $.subscript_expression],
    [$._unaryExpression, $._parenthesized_expression, $._ternary_condition],
    [$._parenthesized_expression, $._ternary_condition],
    [$._rhs_expression, $.subscript_expression],
    [$.block, $.object],
    [$._rhs_expression, $.pair],
    [$._rhs_expression, $._lhs_expression],
  ],

  rules: {
    module: $ => repeat(statement($)),

    // Statements.
    block: $ => seq('{', repeat(statement($)), $._closing_brace),

    switch_block: $ => seq('{', repeat($.case_statement), $._closing_brace),

    _structure_class_body: $ => seq(
      '{',
      repeat1(choice($.function_declaration, $.variable_declaration)),
      $._closing_brace,
    ),

    // The pattern is an operand; "_" there lexes as an integer.
    case_statement: $ => choice(
      seq(
        'case',
        choice($._rhs_expression, $.call_expression, alias('_', $._rhs_expression)),
        ':',
        repeat(statement($)),
      ),
      seq('default', ':', repeat(statement($))),
    ),

    // A node of its own around the word, not a bare keyword token.
    reserved_keyword: $ => prec(0, 'operator'),

    package_statement: $ => seq(
      'package',
      optional(seq(
        repeat(seq(field('name', $.package_name), '.')),
        field('name', $.package_name),
      )),
      $._semicolon,
    ),

    import_statement: $ => seq(
      'import',
      repeat(seq($.package_name, '.')),
      repeat(seq($.type_name, '.')),
      choice(
        seq($.type_name, optional(seq('.', alias($._camelCaseIdentifier, $.identifier)))),
        '*',
      ),
      optional(seq(
        choice('as', 'in'),
        choice(alias($._camelCaseIdentifier, $.identifier), $.type_name),
      )),
      $._semicolon,
    ),

    using_statement: $ => seq('using', $._type_path, $._semicolon),

    throw_statement: $ => seq('throw', expression($), $._semicolon),

    // The condition is an argument list; "else if" parts are children of the
    // same node.
    conditional_statement: $ => prec.right(seq(
      field('name', STATEMENT_IF),
      field('arguments_list', $._arg_list),
      field('body', statement($)),
      repeat(seq(
        STATEMENT_ELSE,
        STATEMENT_IF,
        field('arguments_list', $._arg_list),
        field('body', statement($)),
      )),
      optional(seq(STATEMENT_ELSE, field('body', statement($)))),
    )),

    while_statement: $ => seq(
      'while',
      '(',
      field('condition', expression($)),
      ')',
      field('body', statement($)),
    ),

    do_while_statement: $ => seq(
      'do',
      field('body', statement($)),
      'while',
      '(',
      field('condition', expression($)),
      ')',
      $._semicolon,
    ),

    for_statement: $ => seq(
      'for',
      '(',
      field('binding', choice($.identifier, $.pair)),
      'in',
      field('iterable', expression($)),
      ')',
      field('body', statement($)),
    ),

    try_statement: $ => seq(
      'try',
      field('body', statement($)),
      repeat1($.catch_clause),
    ),

    catch_clause: $ => seq(
      'catch',
      '(',
      field('name', $.identifier),
      optional(seq(':', field('type', $.type))),
      ')',
      field('body', statement($)),
    ),

    // Conditional compilation: every branch is a run of whole statements.
    preprocessor_statement: $ => seq(
      '#',
      'if',
      field('condition', expression($)),
      repeat(statement($)),
      repeat(seq('#', 'elseif', field('condition', expression($)), repeat(statement($)))),
      optional(seq('#', 'else', repeat(statement($)))),
      '#',
      'end',
    ),

    // Declarations: metadata first, then modifiers.
    declaration: $ => choice(
      $.class_declaration,
      $.interface_declaration,
      $.typedef_declaration,
      $.enum_declaration,
      $.enum_abstract_declaration,
      $.function_declaration,
      $.variable_declaration,
    ),

    class_declaration: $ => seq(
      repeat($.metadata),
      repeat($._modifier),
      'class',
      field('name', $._lhs_expression),
      optional($.type_params),
      optional(seq(
        'extends',
        field('super_class_name', $._type_path),
        optional($.type_params),
      )),
      repeat(seq(
        'implements',
        field('interface_name', $._type_path),
        optional($.type_params),
      )),
      field('body', $.block),
    ),

    interface_declaration: $ => seq(
      repeat($._modifier),
      'interface',
      field('name', $._lhs_expression),
      optional($.type_params),
      repeat(seq(
        'extends',
        field('interface_name', $._type_path),
        optional($.type_params),
      )),
      field('body', $.block),
    ),

    enum_declaration: $ => seq(
      repeat($.metadata),
      repeat($._modifier),
      'enum',
      field('name', $._lhs_expression),
      optional($.type_params),
      field('body', $.block),
    ),

    enum_abstract_declaration: $ => seq(
      repeat($.metadata),
      repeat($._modifier),
      'enum',
      'abstract',
      field('name', $._lhs_expression),
      optional($.type_params),
      '(',
      field('underlying_type', $.type),
      ')',
      repeat(seq('from', field('from_type', $.type))),
      repeat(seq('to', field('to_type', $.type))),
      field('body', $.block),
    ),

    typedef_declaration: $ => seq(
      repeat($.metadata),
      repeat($._modifier),
      'typedef',
      field('name', $._lhs_expression),
      optional($.type_params),
      '=',
      choice(
        $.type,
        $._lhs_expression,
        $.structure_type,
        alias($._structure_class_body, $.block),
      ),
      $._semicolon,
    ),

    // With a body the statement end is normally the zero-width semicolon
    // after the closing brace.
    function_declaration: $ => seq(
      repeat($.metadata),
      repeat($._modifier),
      'function',
      field('name', choice('new', $._lhs_expression)),
      optional($.type_params),
      $._function_arg_list,
      optional(seq(':', field('return_type', $.type))),
      optional(field('body', $.block)),
      $._semicolon,
    ),

    // The default value is a literal.
    function_arg: $ => seq(
      optional('?'),
      field('name', $._lhs_expression),
      optional('?'),
      optional(seq(':', choice(
        $.type,
        alias($._lhs_expression, $.type),
        alias($.structure_type, $.type),
      ))),
      optional(seq('=', choice(
        $.integer,
        $.float,
        $.string,
        $.bool,
        $.null,
        $.array,
        $.map,
        $.object,
        $.pair,
      ))),
    ),

    // The parentheses around the type are counted independently.
    variable_declaration: $ => seq(
      repeat($.metadata),
      repeat($._modifier),
      choice('var', 'final'),
      field('name', $._lhs_expression),
      optional($.access_identifiers),
      optional(seq(':', repeat('('), field('type', $.type), repeat(')'))),
      optional(seq($.operator, expression($))),
      $._semicolon,
    ),

    access_identifiers: $ => seq(
      '(',
      $._access_identifier,
      optional(seq(',', $._access_identifier)),
      ')',
    ),

    metadata: $ => seq(
      choice('@', '@:'),
      field('name', $._lhs_expression),
      optional(seq('(', expression($), ')')),
    ),

    _semicolon: $ => $._lookback_semicolon,

    _closing_brace: $ => seq($._closing_brace_marker, '}'),

    _modifier: $ => choice(
      'abstract', 'extern', 'final', 'inline', 'macro', 'overload', 'override',
      'private', 'public', 'static',
    ),

    _access_identifier: $ => choice('default', 'null', 'get', 'set', 'dynamic', 'never'),

    _function_arg_list: $ => seq('(', optional(commaList($.function_arg)), ')'),

    // Expressions.
    _chain_term: $ => choice(
      seq(optional(prefixOperator($)), $._parenthesized_expression),
      seq(prefixOperator($), choice($._rhs_expression, $.call_expression, $.subscript_expression)),
    ),

    _rhs_expression: $ => choice($.identifier, 'this', $.member_expression, $._literal),

    _literal: $ => choice(
      $.integer,
      $.float,
      $.string,
      $.bool,
      $.null,
      $.array,
      $.map,
      $.object,
      $.pair,
    ),

    _lhs_expression: $ => choice($.identifier, $.member_expression),

    _unaryExpression: $ => choice(
      seq(prefixOperator($), choice($._rhs_expression, $.call_expression)),
      seq(choice($._rhs_expression, $.call_expression), postfixOperator($)),
    ),

    // Expressions side by side, with no separator.
    _parenthesized_expression: $ => seq('(', repeat1(expression($)), ')'),

    _ternary_condition: $ => choice(
      seq(
        choice($._parenthesized_expression, $._rhs_expression, $.call_expression),
        optional(operatorChain($)),
      ),
      $._unaryExpression,
      $.cast_expression,
      $.subscript_expression,
    ),

    _arg_list: $ => seq('(', optional(commaList(expression($))), ')'),

    // The built-in type words, as identifier nodes.
    _built_in_type: $ => choice('Int', 'Float', 'Bool', 'Null', 'Void'),

    member_expression: $ => seq(
      field('object', choice($.identifier, 'this', $.member_expression, $._literal)),
      choice('.', alias('?.', $.operator)),
      field('member', $.identifier),
    ),

    subscript_expression: $ => seq(
      choice($.identifier, $.member_expression, $._parenthesized_expression),
      '[',
      field('index', expression($)),
      ']',
    ),

    call_expression: $ => choice($._call, $._constructor_call),

    _call: $ => seq(
      field('object', $._lhs_expression),
      optional($.type_params),
      field('arguments_list', $._arg_list),
    ),

    _constructor_call: $ => seq(
      'new',
      repeat(seq($.package_name, '.')),
      repeat(seq($.type_name, '.')),
      field('constructor', $.type_name),
      optional($.type_params),
      field('arguments_list', $._arg_list),
    ),

    cast_expression: $ => choice(
      seq('cast', choice($._rhs_expression, $.call_expression)),
      seq(
        'cast',
        '(',
        choice($._rhs_expression, $.call_expression),
        optional(seq(',', field('type', $.type))),
        ')',
      ),
    ),

    type_trace_expression: $ => seq('$type', '(', expression($), ')'),

    runtime_type_check_expression: $ => seq(
      '(',
      alias($._type_pair, 'type_check'),
      ')',
    ),

    ternary_expression: $ => seq(
      field('condition', $._ternary_condition),
      '?',
      field('consequence', expression($)),
      ':',
      field('alternative', expression($)),
    ),

    switch_expression: $ => seq(
      'switch',
      choice($._parenthesized_expression, $.identifier),
      alias($.switch_block, $.block),
    ),

    function_expression: $ => seq(
      repeat($.metadata),
      'function',
      optional(field('name', $._lhs_expression)),
      $._function_arg_list,
      optional(seq(':', field('return_type', $.type))),
      field('body', $.block),
    ),

    comprehension_for: $ => seq(
      'for',
      '(',
      field('binding', choice($.identifier, $.pair)),
      'in',
      field('iterable', expression($)),
      ')',
      field('body', $._comprehension_body),
    ),

    comprehension_while: $ => seq(
      'while',
      '(',
      field('condition', expression($)),
      ')',
      field('body', $._comprehension_body),
    ),

    comprehension_if: $ => seq(
      STATEMENT_IF,
      '(',
      field('condition', expression($)),
      ')',
      field('body', $._comprehension_body),
    ),

    _comprehension_body: $ => choice(
      expression($),
      $.comprehension_for,
      $.comprehension_if,
      $.comprehension_while,
    ),

    // Operators.
    operator: $ => choice(
      $._assignmentOperator,
      $._compoundAssignmentOperator,
      $._comparisonOperator,
      $._logicalOperator,
      $._miscOperator,
      $._rangeOperator,
      $._binaryOperator,
      $._unaryOperator,
    ),

    _assignmentOperator: $ => '=',

    _comparisonOperator: $ => choice('==', '!=', '<', '<=', '>', '>='),

    _logicalOperator: $ => choice('&&', '||'),

    _miscOperator: $ => choice('=>', '??'),

    _rangeOperator: $ => '...',

    _binaryOperator: $ => choice($._arithmeticOperator, $._bitwiseOperator),

    _arithmeticOperator: $ => choice('%', '*', '+', '-', '/'),

    _bitwiseOperator: $ => choice('&', '|', '^', '<<', '>>', '>>>'),

    // Two tokens: "+=" is "+" and "=".
    _compoundAssignmentOperator: $ => seq($._binaryOperator, '='),

    _unaryOperator: $ => choice($._prefixUnaryOperator, $._postfixUnaryOperator),

    _prefixUnaryOperator: $ => choice('!', '~', '-', '++', '--'),

    _postfixUnaryOperator: $ => choice('++', '--'),

    // Literals.
    integer: $ => choice(/[0-9_]+/, /0x[0-9A-Fa-f_]+/),

    float: $ => choice(/[0-9_]+\.[0-9_]+/, /[0-9_]+\.[0-9_]+e[0-9_]*/),

    bool: $ => choice('true', 'false'),

    null: $ => 'null',

    string: $ => choice(
      /"([^"\\]|\\[^\n])*"/,
      seq(
        /'/,
        repeat(choice(/[^'\\$]/, $.escape_sequence, $.interpolation)),
        /'/,
      ),
    ),

    escape_sequence: $ => /\\(u[0-9a-fA-F]{4}|x[0-9a-fA-F]{2}|[0-7]{1,3}|[^ux0-7])/,

    interpolation: $ => choice($._interpolated_block, $._interpolated_identifier),

    _interpolated_block: $ => seq('${', expression($), '}'),

    _interpolated_identifier: $ => choice(
      seq('$', $._lhs_expression),
      seq('${', $._lhs_expression, '}'),
    ),

    array: $ => choice(
      seq('[', optional(commaList(expression($))), ']'),
      seq('[', choice($.comprehension_for, $.comprehension_while), ']'),
    ),

    map: $ => seq('[', commaList($.pair), ']'),

    object: $ => seq('{', optional(commaList($.pair)), $._closing_brace),

    pair: $ => choice(
      seq(choice($.identifier, $.string), ':', expression($)),
      seq(choice($.identifier, $._literal), '=>', expression($)),
    ),

    // Types.
    type: $ => choice(
      seq(field('type_name', $._lhs_expression), optional($.type_params)),
      seq(field('built_in', alias($._built_in_type, $.identifier)), optional($.type_params)),
      $.function_type,
      $.structure_type,
      seq('(', alias($.type, 'type'), ')'),
    ),

    type_params: $ => seq('<', commaList($.type), '>'),

    function_type: $ => choice(
      seq($.type, '->', field('return_type', $.type)),
      seq('(', optional($._function_type_args), ')', '->', $.type),
    ),

    _function_type_args: $ => commaList(seq(optional(seq($.identifier, ':')), $.type)),

    // Empty braces where a type or an object may stand are a structure type.
    structure_type: $ => prec.dynamic(1, seq(
      '{',
      optional(commaList(alias($._type_pair, $.pair))),
      $._closing_brace,
    )),

    _type_pair: $ => seq($.identifier, ':', $.type),

    type_name: $ => $._pascalCaseIdentifier,

    package_name: $ => $._camelCaseIdentifier,

    _type_path: $ => seq(
      repeat(seq($.package_name, '.')),
      repeat(seq($.type_name, '.')),
      $.type_name,
    ),

    // Tokens. The word token comes after the integer and the path words, so
    // that "_" alone is an integer and a word beginning with "_" is a
    // package or member name where one of those may stand.
    _camelCaseIdentifier: $ => /[a-z_][A-Za-z0-9_]*/,

    _pascalCaseIdentifier: $ => /[A-Z_][A-Za-z0-9_]*/,

    identifier: $ => /[A-Za-z_]+[A-Za-z0-9]*/,

    comment: $ => token(choice(
      seq('//', /[^\n]*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),
  },
});
