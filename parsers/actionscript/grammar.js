// ActionScript 3: packages, classes and interfaces with attributes and
// metadata annotations, namespaces, functions and accessors with type hints,
// statements, and expressions with E4X XML literals, the ".." and "::"
// accessors, generic types written ".<" ">", typed vector literals and
// regular-expression literals. Every statement ends in its own ";".

const {START, DIGITS} = require('./identifier-classes.js');
const { commaSep1 } = require('../helpers.js');

const PREC = {
  sequence: 1,
  assign: 2,
  ternary: 3,
  or: 4,
  and: 5,
  bitwise_or: 6,
  bitwise_xor: 7,
  bitwise_and: 8,
  equality: 9,
  relational: 10,
  shift: 11,
  additive: 12,
  multiplicative: 13,
  unary: 14,
  update: 15,
  member: 16,
};

// The infix operators from the tightest to the loosest level; all of them
// group to the left.
const BINARY_OPERATORS = [
  [PREC.multiplicative, ['*', '/', '%']],
  [PREC.additive, ['+', '-']],
  [PREC.shift, ['<<', '>>', '>>>']],
  [PREC.relational, ['<', '<=', '>', '>=', 'in', 'instanceof', 'is']],
  [PREC.equality, ['==', '!=', '===', '!==']],
  [PREC.bitwise_and, ['&']],
  [PREC.bitwise_xor, ['^']],
  [PREC.bitwise_or, ['|']],
  [PREC.and, ['&&']],
  [PREC.or, ['||']],
];

// Digit runs: underscores, in runs of any length, stand only between digits.
const run = digit => `${digit}(_*${digit})*`;
const DECIMAL_RUN = run('[0-9]');
// A run that may take a fraction or an exponent: a single zero, or a run that
// does not begin with two zeros or with a zero and an underscore.
const INTEGER_PART = `(0|0?[1-9](_*[0-9])*)`;
const EXPONENT = `[eE][+-]?${DECIMAL_RUN}`;
const BASED = `0([bB]${run('[01]')}|[oO]${run('[0-7]')}|[xX]${run('[0-9a-fA-F]')})`;

module.exports = grammar({
  name: 'actionscript',

  word: $ => $.identifier,

  extras: $ => [
    /[\t\n\r ]/,
    $.line_comment,
    $.block_comment,
  ],

  supertypes: $ => [
    $.declaration,
    $.expression,
    $.primary_expression,
  ],

  inline: $ => [
    $._statement,
  ],

  // Kept open and decided by what follows: "for (x in" (a for-in loop or an
  // initializer using "in"), "[x" at a statement start (an annotation or an
  // array), "{" at a statement start (a block or an object), "public public"
  // (attributes of a class or of a property) and a named function at a
  // statement start (a declaration, or a function expression before ";").
  conflicts: $ => [
    [$.primary_expression, $.for_in_statement],
    [$.primary_expression, $.annotation],
    [$.statement_block, $.object],
    [$.class_attribut, $.property_attribut],
    [$.function_declaration, $.anonymous_function],
  ],

  rules: {
    program: $ => repeat($._statement),

    // A statement position: a declaration or one of the statements, standing
    // directly in its parent.
    _statement: $ => choice(
      $.declaration,
      $.import_statement,
      $.expression_statement,
      $.statement_block,
      $.if_statement,
      $.switch_statement,
      $.for_statement,
      $.for_in_statement,
      $.for_each_in_statement,
      $.while_statement,
      $.do_statement,
      $.with_statement,
      $.try_statement,
      $.break_statement,
      $.continue_statement,
      $.return_statement,
      $.throw_statement,
      $.empty_statement,
      $.labeled_statement,
    ),

    declaration: $ => choice(
      $.namespace_declaration,
      $.package_declaration,
      $.class_declaration,
      $.interface_declaration,
      $.function_declaration,
      $.variable_declaration,
      $.constant_declaration,
    ),

    namespace_declaration: $ => seq(
      repeat($.annotation),
      repeat($.property_attribut),
      'namespace',
      field('name', $.identifier),
      optional(seq('=', field('value', $.expression))),
      ';',
    ),

    package_declaration: $ => seq(
      'package',
      optional(field('name', $._data_type)),
      field('body', $.statement_block),
    ),

    // The body is any statement: a block in practice, or a lone ";".
    class_declaration: $ => seq(
      repeat($.annotation),
      repeat($.class_attribut),
      'class',
      field('name', $._data_type),
      optional(field('superclass', seq('extends', $._data_type))),
      optional(field('interfaces', seq('implements', commaSep1($._data_type)))),
      field('body', $._statement),
    ),

    // Metadata in brackets: one or more entries, each with optional arguments.
    annotation: $ => {
      const entry = seq(
        $.identifier,
        optional(seq('(', commaSep1($.expression), ')')),
      );
      return seq('[', commaSep1(entry), ']');
    },

    class_attribut: $ => choice('dynamic', 'final', 'internal', 'public'),

    interface_declaration: $ => seq(
      repeat($.annotation),
      optional($.interface_attribut),
      'interface',
      field('name', $.identifier),
      optional(field('supertype', seq('extends', commaSep1($._data_type)))),
      '{',
      field('body', repeat($.method_declaration)),
      '}',
    ),

    interface_attribut: $ => choice('internal', 'public'),

    method_declaration: $ => seq(
      repeat($.annotation),
      'function',
      optional($.accessor),
      field('name', choice('get', 'set', $.identifier)),
      '(',
      optional(field('parameters', $.function_parameters)),
      ')',
      optional(field('return_type', $.type_hint)),
      ';',
    ),

    function_declaration: $ => seq(
      repeat($.annotation),
      repeat($.property_attribut),
      'function',
      optional($.accessor),
      field('name', choice('get', 'set', $.identifier)),
      '(',
      optional(field('parameters', $.function_parameters)),
      ')',
      optional(field('return_type', $.type_hint)),
      field('body', $.statement_block),
    ),

    function_parameters: $ => commaSep1(choice(
      $.rest,
      seq(
        $.identifier,
        optional(field('type', $.type_hint)),
        optional(field('default', seq('=', $.expression))),
      ),
    )),

    // One declarator only: "var a, b;" is no declaration.
    variable_declaration: $ => seq(
      repeat($.annotation),
      repeat($.property_attribut),
      $._variable_declarator,
      ';',
    ),

    _variable_declarator: $ => seq(
      'var',
      field('name', $.identifier),
      optional(field('type', $.type_hint)),
      optional(seq('=', field('value', $.expression))),
    ),

    constant_declaration: $ => seq(
      repeat($.annotation),
      repeat($.property_attribut),
      'const',
      field('name', $.identifier),
      optional(field('type', $.type_hint)),
      optional(seq('=', field('value', $.expression))),
      ';',
    ),

    // A user namespace may stand as an attribute too.
    property_attribut: $ => choice(
      'public',
      'private',
      'protected',
      'internal',
      'static',
      'override',
      'final',
      $.identifier,
    ),

    accessor: $ => choice('get', 'set'),

    rest: $ => seq('...', $.identifier),

    import_statement: $ => seq('import', $._data_type, ';'),

    expression_statement: $ => seq(
      choice($.expression, $.sequence_expression),
      ';',
    ),

    statement_block: $ => seq('{', repeat($._statement), '}'),

    if_statement: $ => prec.right(seq(
      'if',
      field('condition', $.parenthesized_expression),
      field('consequence', $._statement),
      optional(field('alternative', $.else_clause)),
    )),

    else_clause: $ => seq('else', $._statement),

    switch_statement: $ => seq(
      'switch',
      field('value', $.parenthesized_expression),
      field('body', $.switch_body),
    ),

    switch_body: $ => seq(
      '{',
      repeat(choice($.switch_case, $.switch_default)),
      '}',
    ),

    switch_case: $ => seq(
      'case',
      field('value', $.expression),
      ':',
      field('body', repeat($._statement)),
    ),

    switch_default: $ => seq(
      'default',
      ':',
      field('body', repeat($._statement)),
    ),

    for_statement: $ => seq(
      'for',
      '(',
      choice(
        field('initializer', choice($.empty_statement, $.expression_statement)),
        field('initializer', seq(commaSep1($._variable_declarator), ';')),
      ),
      field('condition', choice($.empty_statement, $.expression_statement)),
      optional(field('increment', choice($.expression, $.sequence_expression))),
      ')',
      field('body', $._statement),
    ),

    for_in_statement: $ => seq(
      'for',
      '(',
      optional('var'),
      field('left', choice($.identifier, $.subscript_expression)),
      optional(field('left', $.type_hint)),
      'in',
      field('right', $.expression),
      ')',
      field('body', $._statement),
    ),

    // "for each" is one token: the two words with exactly one space.
    for_each_in_statement: $ => seq(
      'for each',
      '(',
      optional('var'),
      field('left', $.identifier),
      optional(field('left', $.type_hint)),
      'in',
      field('right', $.expression),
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

    with_statement: $ => seq(
      'with',
      field('object', $.parenthesized_expression),
      field('body', $._statement),
    ),

    try_statement: $ => seq(
      'try',
      field('body', $.statement_block),
      field('handler', repeat($.catch_clause)),
      optional(field('finalizer', $.finally_clause)),
    ),

    catch_clause: $ => seq(
      'catch',
      '(',
      field('parameter', $.identifier),
      optional(field('type', $.type_hint)),
      ')',
      field('body', $.statement_block),
    ),

    finally_clause: $ => seq('finally', field('body', $.statement_block)),

    break_statement: $ => seq(
      'break',
      optional(field('label', $.identifier)),
      ';',
    ),

    continue_statement: $ => seq(
      'continue',
      optional(field('label', $.identifier)),
      ';',
    ),

    return_statement: $ => seq('return', optional($.expression), ';'),

    throw_statement: $ => seq('throw', optional($.expression), ';'),

    empty_statement: $ => ';',

    // Where a text reads both as a labeled statement and otherwise, the other
    // reading wins.
    labeled_statement: $ => prec.dynamic(-1, seq(
      field('label', $.identifier),
      ':',
      field('body', $._statement),
    )),

    // Expressions.
    sequence_expression: $ => prec.right(PREC.sequence, seq(
      field('left', $.expression),
      ',',
      field('right', choice($.expression, $.sequence_expression)),
    )),

    expression: $ => choice(
      $.primary_expression,
      $.assignment_expression,
      $.augmented_assignment_expression,
      $.unary_expression,
      $.binary_expression,
      $.cast_expression,
      $.ternary_expression,
      $.update_expression,
      $.new_expression,
    ),

    primary_expression: $ => choice(
      $.subscript_expression,
      $.member_expression,
      $.descendant_expression,
      $.namespace_expression,
      $.parenthesized_expression,
      $.identifier,
      $.number,
      $.string,
      $.true,
      $.false,
      $.null,
      $.undefined,
      $.regex,
      $.object,
      $.array,
      $.vector,
      $.xml,
      $.anonymous_function,
      $.call_expression,
      $.generic_data_type,
    ),

    subscript_expression: $ => prec.left(PREC.member, seq(
      field('object', $.expression),
      '[',
      field('index', $.expression),
      ']',
    )),

    member_expression: $ => prec.left(PREC.member, seq(
      field('object', $.expression),
      '.',
      field('property', choice('*', $.identifier, $.parenthesized_expression)),
    )),

    descendant_expression: $ => prec.left(PREC.member, seq(
      field('object', $.expression),
      '..',
      field('property', $.identifier),
    )),

    namespace_expression: $ => prec.left(PREC.member, seq(
      field('object', $.expression),
      '::',
      field('property', $.identifier),
    )),

    // Empty parentheses are no expression.
    parenthesized_expression: $ => seq(
      '(',
      choice($.expression, $.sequence_expression),
      ')',
    ),

    object: $ => seq('{', optional(commaSep1($.pair)), '}'),

    pair: $ => seq(
      field('key', choice($.identifier, $.number, $.string)),
      ':',
      field('value', $.expression),
    ),

    array: $ => seq('[', optional(commaSep1($.expression)), ']'),

    // A typed vector literal: <T>[...].
    vector: $ => seq(
      '<',
      field('type', $.identifier),
      '>',
      field('value', $.array),
    ),

    // Content is nothing, one run of text or child elements, never both; the
    // closing name need not match the opening one.
    xml: $ => choice(
      seq(
        '<',
        $.identifier,
        repeat($.xml_attribute),
        '>',
        optional(choice(/[A-Za-z0-9_ ]+/, repeat1($.xml))),
        '</',
        $.identifier,
        '>',
      ),
      seq('<', $.identifier, repeat($.xml_attribute), '/>'),
    ),

    xml_attribute: $ => seq($.identifier, '=', $.string),

    anonymous_function: $ => seq(
      'function',
      optional(field('name', $.identifier)),
      '(',
      optional(field('parameters', $.function_parameters)),
      ')',
      optional(field('return_type', $.type_hint)),
      field('body', $.statement_block),
    ),

    call_expression: $ => prec.left(PREC.member, seq(
      field('function', $.expression),
      '(',
      optional(field('parameters', commaSep1($.expression))),
      ')',
    )),

    assignment_expression: $ => prec.right(PREC.assign, seq(
      field('left', choice($.identifier, $.member_expression, $.subscript_expression)),
      '=',
      field('right', $.expression),
    )),

    augmented_assignment_expression: $ => prec.right(PREC.assign, seq(
      field('left', choice($.identifier, $.member_expression, $.subscript_expression)),
      field('operator', choice(
        '*=', '/=', '%=', '+=', '-=', '<<=', '>>=', '>>>=', '&=', '^=', '|=',
      )),
      field('right', $.expression),
    )),

    unary_expression: $ => prec.left(PREC.unary, seq(
      field('operator', choice('+', '-', '~', '!', 'delete', 'typeof', 'void')),
      field('argument', $.expression),
    )),

    binary_expression: $ => choice(...BINARY_OPERATORS.flatMap(([level, operators]) =>
      operators.map(operator => prec.left(level, seq($.expression, operator, $.expression))),
    )),

    cast_expression: $ => prec.left(PREC.relational, seq($.expression, 'as', $._data_type)),

    ternary_expression: $ => prec.right(PREC.ternary, seq(
      field('condition', $.expression),
      '?',
      field('iftrue', $.expression),
      ':',
      field('iffalse', $.expression),
    )),

    update_expression: $ => prec.left(PREC.update, choice(
      seq(field('argument', $.expression), field('operator', choice('++', '--'))),
      seq(field('operator', choice('++', '--')), field('argument', $.expression)),
    )),

    // Arguments after it make a call around the new expression.
    new_expression: $ => prec.right(PREC.member, seq('new', $.primary_expression)),

    // Types.
    _data_type: $ => choice(
      $.identifier,
      $.any_type,
      $.generic_data_type,
      $.scoped_data_type,
    ),

    any_type: $ => '*',

    generic_data_type: $ => seq(
      $.identifier,
      '.<',
      field('type_parameters', commaSep1($._data_type)),
      '>',
    ),

    scoped_data_type: $ => prec(PREC.member, seq($.identifier, '.', $._data_type)),

    type_hint: $ => seq(':', field('type', $._data_type)),

    // Literals.
    true: $ => 'true',

    false: $ => 'false',

    undefined: $ => 'undefined',

    null: $ => 'null',

    number: $ => token(choice(
      new RegExp(`${INTEGER_PART}\\.(${DECIMAL_RUN})?(${EXPONENT})?`),
      new RegExp(`\\.${DECIMAL_RUN}(${EXPONENT})?`),
      new RegExp(`${INTEGER_PART}${EXPONENT}`),
      new RegExp(DECIMAL_RUN),
      new RegExp(BASED),
      new RegExp(`(${DECIMAL_RUN}|${BASED})n`),
      'NaN',
      'Infinity',
      '-Infinity',
    )),

    string: $ => choice(
      seq(
        '"',
        repeat(choice($._unescaped_double_string_fragment, $._escape_sequence)),
        '"',
      ),
      seq(
        '\'',
        repeat(choice($._unescaped_single_string_fragment, $._escape_sequence)),
        '\'',
      ),
    ),

    // Line breaks are content; comments are not recognised inside strings.
    _unescaped_double_string_fragment: $ => token.immediate(prec(1, /[^"\\]+/)),

    _unescaped_single_string_fragment: $ => token.immediate(prec(1, /[^'\\]+/)),

    _escape_sequence: $ => token.immediate(seq(
      '\\',
      choice(
        /[^xu0-7]/,
        /[0-7]{1,3}/,
        /x[0-9a-fA-F]{2}/,
        /u[0-9a-fA-F]{4}/,
        /u\{[0-9a-fA-F]+\}/,
      ),
    )),

    // The closing slash is a token of its own, read right after the pattern.
    regex: $ => seq(
      '/',
      field('pattern', $.regex_pattern),
      token.immediate('/'),
      optional(field('flags', $.regex_flags)),
    ),

    regex_pattern: $ => token.immediate(prec(-1, repeat1(choice(
      seq('[', repeat(choice(seq('\\', /./), /[^\]\n\\]/)), ']'),
      seq('\\', /./),
      /[^/\\\[\n]/,
    )))),

    regex_flags: $ => token.immediate(/[a-z]+/),

    line_comment: $ => token(seq('//', /.*/)),

    block_comment: $ => token(seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/')),

    // After the number token, so that "NaN" and "Infinity" alone are numbers.
    identifier: $ => new RegExp(`[${START}][${START}${DIGITS}]*`, 'u'),
  },
});
