// Hack, with XHP markup and here-documents. The external scanner reads the
// bodies of here- and now-documents; everything else comes from the main and
// keyword lexers.

const { commaSep1 } = require('../helpers.js');

// Higher numbers bind tighter.
const PREC = {
  lowest: 1, // include, require, print, yield and lambda bodies
  assign: 2,
  pipe: 3,
  ternary: 4,
  coalesce: 5,
  bitwise_or: 6,
  bitwise_and: 7,
  or: 8,
  xor: 9,
  and: 10,
  equality: 11,
  compare: 12,
  shift: 13,
  add: 14,
  multiply: 15,
  unary: 16, // ! ~ - +
  is_as: 17,
  prefix: 18, // ++ -- @ and casts
  power: 19,
  await: 20,
  postfix: 21,
  clone: 22,
  member: 23,
};

// Operators of binary_expression, with their level and associativity.
const BINARY_OPERATORS = [
  [['|>'], PREC.pipe, 'left'],
  [['??'], PREC.coalesce, 'right'],
  [['||'], PREC.or, 'left'],
  [['&&'], PREC.and, 'left'],
  [['|'], PREC.bitwise_or, 'left'],
  [['^'], PREC.xor, 'left'],
  [['&'], PREC.bitwise_and, 'left'],
  [['==', '!=', '===', '!=='], PREC.equality, 'left'],
  [['<', '>', '<=', '>=', '<=>'], PREC.compare, 'left'],
  [['<<', '>>'], PREC.shift, 'left'],
  [['+', '-', '.'], PREC.add, 'left'],
  [['*', '/', '%'], PREC.multiply, 'left'],
  [['**'], PREC.power, 'right'],
  [['?:'], PREC.ternary, 'left'],
  [['=', '??=', '.=', '|=', '^=', '&=', '<<=', '>>=', '+=', '-=', '*=', '/=', '%=', '**='],
    PREC.assign, 'right'],
];

const ARRAY_TYPES = ['array', 'varray', 'darray', 'vec', 'dict', 'keyset'];

const PRIMITIVE_TYPES = [
  'bool', 'float', 'int', 'num', 'string', 'arraykey', 'void', 'nonnull', 'mixed',
  'dynamic', 'noreturn', 'nothing', 'resource',
];

// One or more items separated by ",", with an optional trailing ",".
const commaList = rule => seq(commaSep1(rule), optional(','));

const XHP_NAME = '[A-Za-z_][A-Za-z0-9_]*([-:][A-Za-z0-9_]+)*';

// The "as" of a foreach header and the "as" of a cast are tokens of the main
// lexer; the keyword "as" of declarations and use clauses stays with the
// keyword lexer. Where both are valid the foreach one wins.
const FOREACH_AS = token(prec(0, 'as'));
const CAST_AS = token(prec.left(0, 'as'));

// Text of an XHP comment after "<!--": it ends at a "-->", and goes on past
// it only through runs of ">" and "->" that lead on to a later "-->".
const XHP_COMMENT_TEXT = '([^-]|-[^-]|--+[^->])*--+>';
const XHP_COMMENT = `<!--${XHP_COMMENT_TEXT}(-?>(-?>-?>)*(--+>|-*[^->]${XHP_COMMENT_TEXT}))*`;

module.exports = grammar({
  name: 'hack',

  word: $ => $.identifier,

  extras: $ => [
    /[\t\n\r ]/,
    $.comment,
  ],

  externals: $ => [
    $._heredoc_start,
    $._heredoc_start_newline,
    $._heredoc_body,
    $._heredoc_end_newline,
    $._heredoc_end,
    $._embedded_opening_brace,
  ],

  supertypes: $ => [
    $._expression,
  ],

  conflicts: $ => [
    [$._variable_like, $._single_parameter],
    [$.if_statement],
    [$.scoped_identifier, $._type_constant],
    [$.shape_type_specifier, $.shape],
    [$.context_const_declaration, $._member_modifier],
    [$.type_specifier, $.function_pointer],
    [$.call_expression, $.binary_expression, $.cast_expression],
    [$._expression, $.field_initializer],
    [$.selection_expression],
    [$._keyword_identifier, $._expression],
    [$._expression, $._variable_like, $._single_parameter],
    [$._keyword_identifier, $.array],
    [$._keyword_identifier, $.tuple],
    [$._keyword_identifier, $.shape],
    [$.type_specifier],
    [$.call_expression, $.binary_expression],
    [$.qualified_identifier, $.use_type],
    [$.type_specifier, $._expression, $.collection, $.function_pointer],
    [$.type_specifier, $._expression],
    [$._expression, $.parameter],
    [$.qualified_identifier],
    [$._expression, $._variable_like, $.function_pointer],
    [$._expression, $._variable_like, $.collection, $.function_pointer],
    [$._expression, $._variable_like],
    [$.call_expression, $.binary_expression, $.prefix_unary_expression],
    [$._expression, $.function_pointer],
    [$._expression, $.collection, $.function_pointer],
    [$._expression, $._single_parameter],
  ],

  rules: {
    script: $ => seq(
      optional(/<\?[hH][hH]/),
      repeat($._statement),
    ),

    identifier: $ => /[A-Za-z_\x80-\xff][0-9A-Za-z_\x80-\xff]*/,

    // Keywords that name constants and members; shown as identifier.
    _keyword_identifier: $ => choice(
      'type', 'newtype', 'shape', 'tuple', 'clone', 'new', 'print', 'namespace',
      'include', 'include_once', 'require', 'require_once',
      ...ARRAY_TYPES,
      ...PRIMITIVE_TYPES,
      $.null,
    ),

    variable: $ => /\$[A-Za-z_\x80-\xff][0-9A-Za-z_\x80-\xff]*/,

    pipe_variable: $ => '$$',

    qualified_identifier: $ => choice(
      seq(optional('namespace'), repeat1(seq('\\', $.identifier))),
      seq($.identifier, repeat(seq('\\', $.identifier))),
    ),

    scope_identifier: $ => choice('self', 'parent', 'static'),

    scoped_identifier: $ => seq(
      choice(
        $.qualified_identifier,
        $.variable,
        $.pipe_variable,
        $.scope_identifier,
        $.xhp_identifier,
        $.xhp_class_identifier,
      ),
      '::',
      choice($.identifier, $.variable),
    ),

    module_attribute: $ => seq(
      '<<',
      $.identifier,
      ':',
      commaList(seq($.qualified_identifier, optional($.arguments))),
      '>>',
    ),

    attribute_modifier: $ => seq(
      '<<',
      commaList(seq($.qualified_identifier, optional($.arguments))),
      '>>',
    ),

    heredoc: $ => seq(
      '<<<',
      $._heredoc_start,
      optional(alias($._heredoc_start_newline, '\n')),
      repeat(choice($._heredoc_body, $.variable, $.embedded_braced_expression)),
      optional(alias($._heredoc_end_newline, '\n')),
      $._heredoc_end,
    ),

    embedded_braced_expression: $ => seq(
      alias($._embedded_opening_brace, '{'),
      choice(
        $.variable,
        $.subscript_expression,
        $.call_expression,
        $.selection_expression,
      ),
      '}',
    ),

    braced_expression: $ => seq('{', $._expression, '}'),

    // Statements.
    _statement: $ => choice(
      $.abstract_enum_class_declaration,
      $.alias_declaration,
      $.break_statement,
      $.class_declaration,
      $.compound_statement,
      $.concurrent_statement,
      $.const_declaration,
      $.continue_statement,
      $.do_statement,
      $.echo_statement,
      $.empty_statement,
      $.enum_class_declaration,
      $.enum_declaration,
      $.expression_statement,
      $.for_statement,
      $.foreach_statement,
      $.function_declaration,
      $.if_statement,
      $.interface_declaration,
      $.module_attribute,
      $.namespace_declaration,
      $.return_statement,
      $.switch_statement,
      $.throw_statement,
      $.trait_declaration,
      $.try_statement,
      $.unset_statement,
      $.use_statement,
      $.using_statement,
      $.while_statement,
    ),

    empty_statement: $ => ';',

    expression_statement: $ => seq($._expression, ';'),

    compound_statement: $ => seq('{', repeat($._statement), '}'),

    return_statement: $ => seq('return', optional($._expression), ';'),

    break_statement: $ => seq('break', optional($._expression), ';'),

    continue_statement: $ => seq('continue', optional($._expression), ';'),

    throw_statement: $ => seq('throw', $._expression, ';'),

    echo_statement: $ => seq('echo', commaSep1($._expression), ';'),

    unset_statement: $ => seq(
      'unset',
      '(',
      optional(commaSep1($._variable_like)),
      ')',
      ';',
    ),

    concurrent_statement: $ => seq('concurrent', $.compound_statement),

    use_statement: $ => seq(
      'use',
      choice(
        commaList($.use_clause),
        seq(
          optional($.use_type),
          $._namespace_identifier,
          '{',
          commaList($.use_clause),
          '}',
        ),
      ),
      ';',
    ),

    use_type: $ => choice('namespace', 'type', 'function', 'const'),

    use_clause: $ => seq(
      optional($.use_type),
      $._namespace_identifier,
      optional(seq(field('alias', 'as'), field('alias', $.identifier))),
    ),

    _namespace_identifier: $ => choice(
      seq($.qualified_identifier, optional('\\')),
      '\\',
    ),

    // The clauses after the first condition are fields of the statement
    // itself; "else if" starts such a clause, never a nested statement.
    if_statement: $ => seq(
      'if',
      field('condition', $.parenthesized_expression),
      field('body', $._statement),
      repeat(choice(
        seq(
          'elseif',
          field('condition', $.parenthesized_expression),
          field('body', $._statement),
        ),
        prec(1, seq(
          'else',
          'if',
          field('condition', $.parenthesized_expression),
          field('body', $._statement),
        )),
      )),
      optional(seq(field('else', 'else'), field('else', $._statement))),
    ),

    switch_statement: $ => seq(
      'switch',
      field('value', $.parenthesized_expression),
      '{',
      repeat(choice($.switch_case, $.switch_default)),
      '}',
    ),

    switch_case: $ => seq(
      'case',
      field('value', $._expression),
      ':',
      repeat($._statement),
    ),

    switch_default: $ => seq('default', ':', repeat($._statement)),

    foreach_statement: $ => seq(
      'foreach',
      '(',
      field('collection', $._expression),
      optional($.await_modifier),
      FOREACH_AS,
      optional(seq(field('key', $._variable_like), field('key', '=>'))),
      field('value', $._variable_like),
      ')',
      field('body', $._statement),
    ),

    while_statement: $ => seq(
      'while',
      field('condition', $.parenthesized_expression),
      field('body', $._statement),
    ),

    do_statement: $ => seq(
      'do',
      field('body', $._statement),
      'while',
      field('condition', $.parenthesized_expression),
      ';',
    ),

    for_statement: $ => seq(
      'for',
      '(',
      optional(commaSep1($._expression)),
      ';',
      optional(commaSep1($._expression)),
      ';',
      optional(commaSep1($._expression)),
      ')',
      field('body', $._statement),
    ),

    try_statement: $ => seq(
      'try',
      field('body', $.compound_statement),
      choice(
        repeat1($.catch_clause),
        seq(repeat($.catch_clause), $.finally_clause),
      ),
    ),

    catch_clause: $ => seq(
      'catch',
      '(',
      field('type', $._type),
      field('name', $.variable),
      ')',
      field('body', $.compound_statement),
    ),

    finally_clause: $ => seq('finally', field('body', $.compound_statement)),

    // A single parenthesised expression before ";" is an expression statement.
    using_statement: $ => seq(
      optional($.await_modifier),
      'using',
      choice(
        $.expression_statement,
        seq('(', $._expression, repeat1(seq(',', $._expression)), ')', ';'),
        seq('(', commaSep1($._expression), ')', $.compound_statement),
      ),
    ),

    // A bare "namespace" is a complete declaration; a name after it belongs
    // to it.
    namespace_declaration: $ => prec.right(seq(
      'namespace',
      optional(choice(
        seq(
          optional(field('name', $.qualified_identifier)),
          field('body', $.compound_statement),
        ),
        seq(field('name', $.qualified_identifier), ';'),
      )),
    )),

    // Literals.
    true: $ => choice('true', 'True', 'TRUE'),

    false: $ => choice('false', 'False', 'FALSE'),

    null: $ => choice('null', 'Null', 'NULL'),

    integer: $ => token(choice(
      /0[xX][0-9A-Fa-f]+/,
      /0[bB][01]+/,
      /0[0-7]*/,
      /[1-9][0-9]*/,
    )),

    float: $ => token(choice(
      /[0-9]+\.[0-9]*([eE][+-]?[0-9]+)?/,
      /\.[0-9]+([eE][+-]?[0-9]+)?/,
      /[0-9]+[eE][+-]?[0-9]+/,
    )),

    // Variables inside double quotes are not split out.
    string: $ => token(choice(
      seq('"', repeat(choice(/[^"\\]/, /\\(.|\n)/)), '"'),
      seq('\'', repeat(choice(/[^'\\]/, /\\(.|\n)/)), '\''),
    )),

    prefixed_string: $ => seq(field('prefix', $.identifier), $.string),

    expression_tree: $ => seq(field('visitor', $.identifier), /`[^`]*`/),

    enum_class_label: $ => seq(
      optional(field('enum_class', $.qualified_identifier)),
      '#',
      $.identifier,
    ),

    // Types.
    _type: $ => choice(
      $.type_specifier,
      $.tuple_type_specifier,
      $.function_type_specifier,
      $.shape_type_specifier,
      $.type_constant,
    ),

    _type_modifier: $ => choice(
      alias('?', $.nullable_modifier),
      alias('@', $.soft_modifier),
      alias('~', $.like_modifier),
    ),

    type_specifier: $ => seq(
      repeat($._type_modifier),
      choice(
        ...ARRAY_TYPES,
        ...PRIMITIVE_TYPES,
        $.null,
        $.qualified_identifier,
        $.xhp_identifier,
        $.xhp_class_identifier,
      ),
      optional($.type_arguments),
    ),

    tuple_type_specifier: $ => seq(
      repeat($._type_modifier),
      '(',
      commaList($._type),
      ')',
    ),

    // The white space between "function" and "(" is a token of its own.
    function_type_specifier: $ => seq(
      repeat($._type_modifier),
      '(',
      'function',
      /[\t\n\r ]*/,
      '(',
      optional(commaList(seq(
        optional($.inout_modifier),
        $._type,
        optional($.variadic_modifier),
      ))),
      ')',
      optional($.capability_list),
      ':',
      field('return_type', $._type),
      ')',
    ),

    shape_type_specifier: $ => seq(
      repeat($._type_modifier),
      'shape',
      '(',
      optional(commaList(choice(
        $.field_specifier,
        alias('...', $.open_modifier),
      ))),
      ')',
    ),

    field_specifier: $ => seq(
      optional(alias('?', $.optional_modifier)),
      $._expression,
      '=>',
      $._type,
    ),

    // The outer node holds the modifiers and wraps the name chain.
    type_constant: $ => seq(
      repeat($._type_modifier),
      alias($._type_constant, $.type_constant),
    ),

    _type_constant: $ => seq(
      choice($.qualified_identifier, alias($._type_constant, $.type_constant)),
      '::',
      $.identifier,
    ),

    // "<>" is a list of no arguments.
    type_arguments: $ => seq(
      '<',
      optional(commaList($._type)),
      '>',
    ),

    type_parameters: $ => seq(
      '<',
      commaList($.type_parameter),
      '>',
    ),

    type_parameter: $ => seq(
      optional($.attribute_modifier),
      optional(choice(
        alias('+', $.covariant_modifier),
        alias('-', $.contravariant_modifier),
        $.reify_modifier,
      )),
      field('name', $.identifier),
      repeat(seq(
        field('constraint_operator', choice('as', 'super')),
        field('constraint_type', $._type),
      )),
    ),

    where_clause: $ => seq(
      'where',
      repeat1(seq($.where_constraint, optional(','))),
    ),

    where_constraint: $ => seq(
      field('constraint_left_type', $._type),
      field('constraint_operator', choice('as', 'super', '=')),
      field('constraint_right_type', $._type),
    ),

    // Expressions.
    _expression: $ => choice(
      $.anonymous_function_expression,
      $.array,
      $.as_expression,
      $.awaitable_expression,
      $.binary_expression,
      $.call_expression,
      $.cast_expression,
      $.collection,
      $.enum_class_label,
      $.expression_tree,
      $.false,
      $.float,
      $.function_pointer,
      $.heredoc,
      $.include_expression,
      $.integer,
      $.is_expression,
      $.lambda_expression,
      $.list_expression,
      $.new_expression,
      $.null,
      $.parenthesized_expression,
      $.pipe_variable,
      $.postfix_unary_expression,
      $.prefix_unary_expression,
      $.prefixed_string,
      $.qualified_identifier,
      $.require_expression,
      $.scope_identifier,
      $.scoped_identifier,
      $.selection_expression,
      $.shape,
      $.string,
      $.subscript_expression,
      $.ternary_expression,
      $.true,
      $.tuple,
      $.variable,
      $.xhp_class_identifier,
      $.xhp_expression,
      $.xhp_identifier,
      $.yield_expression,
    ),

    _variable_like: $ => choice(
      $.variable,
      $.pipe_variable,
      $.qualified_identifier,
      $.scope_identifier,
      $.scoped_identifier,
      $.selection_expression,
      $.subscript_expression,
      $.call_expression,
      $.list_expression,
      $.parenthesized_expression,
      $.xhp_identifier,
      $.xhp_class_identifier,
    ),

    array: $ => seq(
      alias(choice(...ARRAY_TYPES), $.array_type),
      optional($.type_arguments),
      '[',
      optional(commaList(choice($._expression, $.element_initializer))),
      ']',
    ),

    element_initializer: $ => seq($._expression, '=>', $._expression),

    tuple: $ => seq('tuple', '(', optional(commaList($._expression)), ')'),

    shape: $ => seq('shape', '(', optional(commaList($.field_initializer)), ')'),

    field_initializer: $ => seq(
      choice($.string, $.scoped_identifier),
      '=>',
      $._expression,
    ),

    collection: $ => seq(
      $.qualified_identifier,
      optional($.type_arguments),
      '{',
      optional(commaList(choice($._expression, $.element_initializer))),
      '}',
    ),

    // Slots may be empty.
    list_expression: $ => seq(
      'list',
      '(',
      optional($._expression),
      repeat(seq(',', optional($._expression))),
      ')',
    ),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    subscript_expression: $ => prec(PREC.member, seq(
      $._expression,
      '[',
      optional($._expression),
      ']',
    )),

    selection_expression: $ => prec(PREC.member, seq(
      choice($._variable_like, $.as_expression),
      field('selection_operator', choice('->', '?->')),
      choice(
        $._variable_like,
        $.braced_expression,
        alias($._keyword_identifier, $.identifier),
      ),
    )),

    call_expression: $ => prec(PREC.member, seq(
      field('function', choice($._expression, ...ARRAY_TYPES)),
      optional($.type_arguments),
      $.arguments,
    )),

    new_expression: $ => prec(PREC.member, seq(
      'new',
      $._variable_like,
      optional($.type_arguments),
      $.arguments,
    )),

    arguments: $ => seq('(', optional(commaList($.argument)), ')'),

    argument: $ => choice(
      seq(optional($.inout_modifier), $._expression),
      seq($.variadic_modifier, $._expression),
    ),

    // A reading as a call or a comparison that also succeeds wins.
    function_pointer: $ => prec.dynamic(-1, seq(
      choice($.qualified_identifier, $.scoped_identifier),
      $.type_arguments,
    )),

    binary_expression: $ => choice(...BINARY_OPERATORS.flatMap(([operators, level, assoc]) =>
      operators.map(operator => (assoc === 'left' ? prec.left : prec.right)(level, seq(
        field('left', $._expression),
        field('operator', operator),
        field('right', $._expression),
      ))),
    )),

    prefix_unary_expression: $ => choice(
      ...[
        [['!', '~', '-', '+'], PREC.unary],
        [['++', '--', '@'], PREC.prefix],
        [['await'], PREC.await],
        [['clone'], PREC.clone],
        [['print'], PREC.lowest],
      ].map(([operators, level]) => prec.right(level, seq(
        field('operator', operators.length > 1 ? choice(...operators) : operators[0]),
        field('operand', $._expression),
      ))),
    ),

    postfix_unary_expression: $ => prec.left(PREC.postfix, seq(
      $._expression,
      choice('++', '--'),
    )),

    is_expression: $ => prec.left(PREC.is_as, seq(
      field('left', $._expression),
      'is',
      field('right', $._type),
    )),

    as_expression: $ => prec.left(PREC.is_as, seq(
      field('left', $._expression),
      choice(CAST_AS, '?as'),
      field('right', $._type),
    )),

    cast_expression: $ => prec.right(PREC.prefix, seq(
      '(',
      field('type', choice('array', 'bool', 'float', 'int', 'string')),
      ')',
      field('value', $._expression),
    )),

    ternary_expression: $ => prec.left(PREC.ternary, seq(
      field('condition', $._expression),
      '?',
      field('consequence', $._expression),
      ':',
      field('alternative', $._expression),
    )),

    include_expression: $ => prec.right(PREC.lowest, seq(
      choice('include', 'include_once'),
      $._expression,
    )),

    require_expression: $ => prec.right(PREC.lowest, seq(
      choice('require', 'require_once'),
      $._expression,
    )),

    yield_expression: $ => prec.right(PREC.lowest, seq(
      'yield',
      choice($._expression, $.element_initializer),
    )),

    awaitable_expression: $ => prec(PREC.member, seq('async', $.compound_statement)),

    lambda_expression: $ => prec.right(PREC.lowest, seq(
      optional($.attribute_modifier),
      optional($.async_modifier),
      choice(alias($._single_parameters, $.parameters), $.parameters),
      optional($.capability_list),
      optional(seq(':', field('return_type', $._type))),
      '==>',
      field('body', choice($._expression, $.compound_statement)),
    )),

    // The single-variable parameter list of a lambda.
    _single_parameters: $ => alias($._single_parameter, $.parameter),

    _single_parameter: $ => field('name', $.variable),

    anonymous_function_expression: $ => seq(
      optional($.async_modifier),
      'function',
      $.parameters,
      optional($.capability_list),
      optional(seq(':', field('return_type', $._type))),
      optional(alias($._capture_list, $.use_clause)),
      field('body', $.compound_statement),
    ),

    // The variables a closure captures.
    _capture_list: $ => seq('use', '(', commaList($.variable), ')'),

    // Declarations.
    alias_declaration: $ => seq(
      optional($.attribute_modifier),
      choice('type', 'newtype'),
      $.identifier,
      optional($.type_parameters),
      optional(seq(field('as', 'as'), field('as', $._type))),
      '=',
      $._type,
      ';',
    ),

    function_declaration: $ => seq(
      optional($.attribute_modifier),
      $._function_declaration_header,
      choice(';', field('body', $.compound_statement)),
    ),

    // An attribute may stand between the ":" and the return type.
    _function_declaration_header: $ => seq(
      optional($.async_modifier),
      'function',
      field('name', $.identifier),
      optional($.type_parameters),
      $.parameters,
      optional($.capability_list),
      optional(seq(
        ':',
        optional($.attribute_modifier),
        field('return_type', $._type),
      )),
      optional($.where_clause),
    ),

    // A lone "..." is a complete list.
    parameters: $ => seq(
      '(',
      optional(choice(commaList($.parameter), $.variadic_modifier)),
      ')',
    ),

    parameter: $ => seq(
      optional($.attribute_modifier),
      optional($.visibility_modifier),
      optional($.inout_modifier),
      optional(field('type', $._type)),
      optional($.variadic_modifier),
      field('name', $.variable),
      optional(seq('=', field('default_value', $._expression))),
    ),

    capability_list: $ => seq('[', optional(commaSep1($.capability)), ']'),

    capability: $ => choice(
      seq($.identifier, optional($.type_parameters)),
      $.scoped_identifier,
      seq('ctx', $.variable),
    ),

    // A top-level constant needs its value.
    const_declaration: $ => seq(
      'const',
      optional(field('type', $._type)),
      commaSep1($.const_declarator),
      ';',
    ),

    const_declarator: $ => seq(
      field('name', choice($.identifier, alias($._keyword_identifier, $.identifier))),
      field('value', '='),
      field('value', $._expression),
    ),

    // A class constant, whose value may be missing (abstract constants).
    _class_const_declaration: $ => seq(
      repeat($._member_modifier),
      'const',
      optional(field('type', $._type)),
      commaSep1(alias($._class_const_declarator, $.const_declarator)),
      ';',
    ),

    _class_const_declarator: $ => seq(
      field('name', choice($.identifier, alias($._keyword_identifier, $.identifier))),
      optional(seq(field('value', '='), field('value', $._expression))),
    ),

    // At most two abstract or final modifiers, in any combination.
    class_declaration: $ => seq(
      optional($.attribute_modifier),
      optional(choice($.abstract_modifier, $.final_modifier)),
      optional(choice($.abstract_modifier, $.final_modifier)),
      optional($.xhp_modifier),
      'class',
      field('name', choice($.identifier, $.xhp_identifier, $.xhp_class_identifier)),
      optional($.type_parameters),
      optional($.extends_clause),
      optional($.implements_clause),
      optional($.where_clause),
      field('body', $.member_declarations),
    ),

    interface_declaration: $ => seq(
      optional($.attribute_modifier),
      'interface',
      field('name', $.identifier),
      optional($.type_parameters),
      optional($.extends_clause),
      optional($.where_clause),
      field('body', $.member_declarations),
    ),

    trait_declaration: $ => seq(
      optional($.attribute_modifier),
      'trait',
      field('name', $.identifier),
      optional($.type_parameters),
      optional($.implements_clause),
      optional($.where_clause),
      field('body', $.member_declarations),
    ),

    extends_clause: $ => seq('extends', commaSep1($._type)),

    implements_clause: $ => seq('implements', commaSep1($._type)),

    member_declarations: $ => seq(
      '{',
      repeat(choice(
        alias($._class_const_declaration, $.const_declaration),
        $.context_const_declaration,
        $.method_declaration,
        $.property_declaration,
        $.require_extends_clause,
        $.require_implements_clause,
        $.trait_use_clause,
        $.type_const_declaration,
        $.xhp_attribute_declaration,
        $.xhp_category_declaration,
        $.xhp_children_declaration,
      )),
      '}',
    ),

    require_extends_clause: $ => seq('require', 'extends', commaSep1($._type), ';'),

    require_implements_clause: $ => seq('require', 'implements', commaSep1($._type), ';'),

    trait_use_clause: $ => seq(
      'use',
      commaSep1($._type),
      choice(
        ';',
        seq(
          '{',
          repeat(seq(choice($.trait_select_clause, $.trait_alias_clause), ';')),
          '}',
        ),
      ),
    ),

    trait_select_clause: $ => seq(
      $.qualified_identifier,
      '::',
      $.identifier,
      'insteadof',
      commaSep1($.qualified_identifier),
    ),

    trait_alias_clause: $ => seq(
      $.identifier,
      'as',
      choice(
        seq($.visibility_modifier, optional($.identifier)),
        $.identifier,
      ),
    ),

    method_declaration: $ => seq(
      optional($.attribute_modifier),
      repeat($._member_modifier),
      $._function_declaration_header,
      choice(';', field('body', $.compound_statement)),
    ),

    property_declaration: $ => seq(
      optional($.attribute_modifier),
      repeat($._member_modifier),
      optional(field('type', $._type)),
      commaSep1($.property_declarator),
      ';',
    ),

    property_declarator: $ => seq(
      field('name', $.variable),
      optional(seq(field('value', '='), field('value', $._expression))),
    ),

    type_const_declaration: $ => seq(
      optional($.attribute_modifier),
      repeat($._member_modifier),
      'const',
      'type',
      field('name', $.identifier),
      optional($.type_parameters),
      optional(seq(field('as', 'as'), field('as', $._type))),
      optional(seq(field('type', '='), field('type', $._type))),
      ';',
    ),

    context_const_declaration: $ => seq(
      optional($.abstract_modifier),
      'const',
      'ctx',
      field('name', $.identifier),
      optional(seq(field('super', 'super'), field('super', $.capability_list))),
      optional(seq(field('as', 'as'), field('as', $.capability_list))),
      optional(seq(field('context', '='), field('context', $.capability_list))),
      ';',
    ),

    enum_declaration: $ => seq(
      optional($.attribute_modifier),
      'enum',
      field('name', $.identifier),
      ':',
      field('type', $._type),
      optional(seq(field('as', 'as'), field('as', $._type))),
      '{',
      repeat($.enumerator),
      '}',
    ),

    enumerator: $ => seq($.identifier, '=', $._expression, ';'),

    enum_class_declaration: $ => seq(
      optional($.attribute_modifier),
      'enum',
      'class',
      field('name', $.identifier),
      ':',
      field('type', $._type),
      optional($.extends_clause),
      '{',
      repeat($.typed_enumerator),
      '}',
    ),

    // Here the extends clause comes before the base type.
    abstract_enum_class_declaration: $ => seq(
      optional($.attribute_modifier),
      'abstract',
      'enum',
      'class',
      field('name', $.identifier),
      ':',
      optional($.extends_clause),
      field('type', $._type),
      '{',
      repeat(choice(
        $.typed_enumerator,
        seq('abstract', $._type, $.identifier, ';'),
      )),
      '}',
    ),

    typed_enumerator: $ => seq($._type, $.enumerator),

    // Modifiers.
    _member_modifier: $ => choice(
      $.abstract_modifier,
      $.final_modifier,
      $.static_modifier,
      $.visibility_modifier,
    ),

    abstract_modifier: $ => 'abstract',

    final_modifier: $ => 'final',

    static_modifier: $ => 'static',

    visibility_modifier: $ => choice('public', 'protected', 'private', 'internal'),

    async_modifier: $ => 'async',

    await_modifier: $ => 'await',

    variadic_modifier: $ => '...',

    reify_modifier: $ => 'reify',

    xhp_modifier: $ => 'xhp',

    inout_modifier: $ => 'inout',

    // XHP.
    xhp_identifier: $ => new RegExp(XHP_NAME),

    xhp_class_identifier: $ => new RegExp(`:${XHP_NAME}`),

    xhp_category_identifier: $ => new RegExp(`%${XHP_NAME}`),

    xhp_expression: $ => choice(
      seq(
        $.xhp_open,
        repeat(choice(
          $.xhp_string,
          $.xhp_comment,
          $.braced_expression,
          $.xhp_expression,
        )),
        $.xhp_close,
      ),
      $.xhp_open_close,
    ),

    // Element text, up to the next "<" or "{"; "//" and "/*" are text here.
    xhp_string: $ => token(prec(1, /[^<{]+/)),

    xhp_comment: $ => token(new RegExp(XHP_COMMENT)),

    xhp_open: $ => seq(
      '<',
      choice($.xhp_identifier, $.xhp_class_identifier),
      repeat($.xhp_attribute),
      '>',
    ),

    xhp_open_close: $ => seq(
      '<',
      choice($.xhp_identifier, $.xhp_class_identifier),
      repeat($.xhp_attribute),
      '/>',
    ),

    xhp_close: $ => seq(
      '</',
      choice($.xhp_identifier, $.xhp_class_identifier),
      '>',
    ),

    xhp_attribute: $ => choice(
      seq($.xhp_identifier, '=', choice($.string, $.braced_expression)),
      $.braced_expression,
      $.xhp_spread_expression,
    ),

    xhp_spread_expression: $ => seq('{', '...', $._expression, '}'),

    xhp_attribute_declaration: $ => seq(
      'attribute',
      commaSep1($.xhp_class_attribute),
      ';',
    ),

    xhp_class_attribute: $ => seq(
      field('type', choice($._type, $.xhp_enum_type)),
      optional(field('name', $.xhp_identifier)),
      optional(seq('=', field('default', $._expression))),
      optional(choice('@required', '@lateinit')),
    ),

    xhp_enum_type: $ => seq(
      'enum',
      '{',
      commaList(choice($.integer, $.string)),
      '}',
    ),

    xhp_category_declaration: $ => seq(
      'category',
      commaSep1($.xhp_category_identifier),
      ';',
    ),

    xhp_children_declaration: $ => seq(
      'children',
      commaSep1($._xhp_child_item),
      ';',
    ),

    _xhp_child_item: $ => choice(
      $.xhp_identifier,
      $.xhp_class_identifier,
      $.xhp_category_identifier,
      alias($._xhp_binary_expression, $.binary_expression),
      alias($._xhp_postfix_unary_expression, $.postfix_unary_expression),
      alias($._xhp_parenthesized_expression, $.parenthesized_expression),
    ),

    _xhp_binary_expression: $ => prec.left(seq($._xhp_child_item, '|', $._xhp_child_item)),

    _xhp_postfix_unary_expression: $ => prec.left(1, seq(
      $._xhp_child_item,
      choice('*', '+', '?'),
    )),

    _xhp_parenthesized_expression: $ => seq('(', commaSep1($._xhp_child_item), ')'),

    comment: $ => token(choice(
      seq('//', /.*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),
  },
});
