// Rules that the JavaScript grammar shares with the script language of its
// dialects. Each is a rule function as grammar() takes it; every grammar
// lists them among its own rules, in its own order (the order decides the
// symbol numbering), and defines the hidden rules and the named precedences
// they refer to.

const { commaSep, commaSep1 } = require('../helpers.js');

// Identifier characters: everything but ASCII controls, white space and the
// punctuation of the language, and Unicode escapes standing for a character.
const IDENTIFIER_START = /[^\x00-\x1F\s\p{Zs}0-9:;`"'@#.,|^&<=>+\-*/\\%?!~()\[\]{}\uFEFF\u2060\u200B\u2028\u2029]|\\u[0-9a-fA-F]{4}|\\u\{[0-9a-fA-F]+\}/;
const IDENTIFIER_PART = /[^\x00-\x1F\s\p{Zs}:;`"'@#.,|^&<=>+\-*/\\%?!~()\[\]{}\uFEFF\u2060\u200B\u2028\u2029]|\\u[0-9a-fA-F]{4}|\\u\{[0-9a-fA-F]+\}/;

const rules = {
  export_statement: $ => choice(
    seq(
      'export',
      choice(
        seq('*', $._from_clause),
        seq($.namespace_export, $._from_clause),
        seq($.export_clause, $._from_clause),
        $.export_clause,
      ),
      $._semicolon,
    ),
    seq(
      repeat(field('decorator', $.decorator)),
      'export',
      choice(
        field('declaration', $.declaration),
        seq(
          'default',
          choice(
            field('declaration', $.declaration),
            seq(field('value', $.expression), $._semicolon),
          ),
        ),
      ),
    ),
  ),

  statement: $ => choice(
    $.export_statement,
    $.import_statement,
    $.debugger_statement,
    $.expression_statement,
    $.declaration,
    $.statement_block,
    $.if_statement,
    $.switch_statement,
    $.for_statement,
    $.for_in_statement,
    $.while_statement,
    $.do_statement,
    $.try_statement,
    $.with_statement,
    $.break_statement,
    $.continue_statement,
    $.return_statement,
    $.throw_statement,
    $.empty_statement,
    $.labeled_statement,
  ),

  object: $ => prec('object', seq(
    '{',
    commaSep(optional(choice(
      $.pair,
      $.spread_element,
      $.method_definition,
      alias(choice($.identifier, $._keyword_identifier), $.shorthand_property_identifier),
    ))),
    '}',
  )),

  string: $ => choice(
    seq(
      '"',
      repeat(choice(alias($.double_quoted_fragment, $.string_fragment), $.escape_sequence)),
      '"',
    ),
    seq(
      '\'',
      repeat(choice(alias($.single_quoted_fragment, $.string_fragment), $.escape_sequence)),
      '\'',
    ),
  ),

  pattern: $ => prec.dynamic(-1, choice($._assignment_target, $.rest_pattern)),

  _property_name: $ => choice(
    alias(choice($.identifier, $._keyword_identifier), $.property_identifier),
    $.private_property_identifier,
    $.string,
    $.number,
    $.computed_property_name,
  ),

  _identifier_reference: $ => choice(
    $.identifier,
    alias($._keyword_identifier, $.identifier),
    $.undefined,
  ),

  optional_chain: _ => '?.',

  hash_bang_line: _ => /#![^\n]*/,

  escape_sequence: _ => token.immediate(seq(
    '\\',
    choice(
      /[^xu0-7]/,
      /[0-7]{1,3}/,
      /x[0-9a-fA-F]{2}/,
      /u[0-9a-fA-F]{4}/,
      /u\{[0-9a-fA-F]+\}/,
      /[\r?][\n\u2028\u2029]/,
    ),
  )),

  comment: _ => token(choice(
    seq('//', /[^\r\n\u2028\u2029]*/),
    seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
  )),

  number: _ => {
    const hex = /0[xX][\da-fA-F](_?[\da-fA-F])*/;
    const binary = /0[bB][01](_?[01])*/;
    const octal = /0[oO][0-7](_?[0-7])*/;
    const digits = /\d(_?\d)*/;
    const exponent = /[eE][+-]?\d(_?\d)*/;
    const integer = choice('0', seq(optional('0'), /[1-9]/, optional(seq(optional('_'), digits))));
    const decimal = choice(
      seq(integer, '.', optional(digits), optional(exponent)),
      seq('.', digits, optional(exponent)),
      seq(integer, exponent),
      digits,
    );
    const bigint = seq(choice(hex, binary, octal, digits), 'n');
    return token(choice(hex, decimal, binary, octal, bigint));
  },

  identifier: _ => token(seq(IDENTIFIER_START, repeat(IDENTIFIER_PART))),

  private_property_identifier: _ => token(seq('#', IDENTIFIER_START, repeat(IDENTIFIER_PART))),

  this: _ => 'this',

  super: _ => 'super',

  true: _ => 'true',

  false: _ => 'false',

  null: _ => 'null',

  undefined: _ => 'undefined',

  export_clause: $ => seq('{', commaSep($.export_specifier), optional(','), '}'),

  _module_export_name: $ => choice($.identifier, $.string),

  import: _ => token('import'),

  _from_clause: $ => seq('from', field('source', $.string)),

  namespace_import: $ => seq('*', 'as', $.identifier),

  named_imports: $ => seq('{', commaSep($.import_specifier), optional(','), '}'),

  expression_statement: $ => seq($._expression_or_sequence, $._semicolon),

  variable_declaration: $ => seq('var', commaSep1($.variable_declarator), $._semicolon),

  lexical_declaration: $ => seq(
    field('kind', choice('let', 'const')),
    commaSep1($.variable_declarator),
    $._semicolon,
  ),

  statement_block: $ => prec.right(seq(
    '{',
    repeat($.statement),
    '}',
    optional($._automatic_semicolon),
  )),

  else_clause: $ => seq('else', $.statement),

  if_statement: $ => prec.right(seq(
    'if',
    field('condition', $.parenthesized_expression),
    field('consequence', $.statement),
    optional(field('alternative', $.else_clause)),
  )),

  switch_statement: $ => seq(
    'switch',
    field('value', $.parenthesized_expression),
    field('body', $.switch_body),
  ),

  for_statement: $ => seq(
    'for',
    '(',
    choice(
      field('initializer', choice($.lexical_declaration, $.variable_declaration)),
      seq(field('initializer', $._expression_or_sequence), ';'),
      field('initializer', $.empty_statement),
    ),
    field('condition', choice(seq($._expression_or_sequence, ';'), $.empty_statement)),
    optional(field('increment', $._expression_or_sequence)),
    ')',
    field('body', $.statement),
  ),

  for_in_statement: $ => seq(
    'for',
    optional('await'),
    $._for_header,
    field('body', $.statement),
  ),

  while_statement: $ => seq(
    'while',
    field('condition', $.parenthesized_expression),
    field('body', $.statement),
  ),

  do_statement: $ => prec.right(seq(
    'do',
    field('body', $.statement),
    'while',
    field('condition', $.parenthesized_expression),
    optional($._semicolon),
  )),

  try_statement: $ => seq(
    'try',
    field('body', $.statement_block),
    optional(field('handler', $.catch_clause)),
    optional(field('finalizer', $.finally_clause)),
  ),

  with_statement: $ => seq(
    'with',
    field('object', $.parenthesized_expression),
    field('body', $.statement),
  ),

  break_statement: $ => seq(
    'break',
    field('label', optional(alias($.identifier, $.statement_identifier))),
    $._semicolon,
  ),

  continue_statement: $ => seq(
    'continue',
    field('label', optional(alias($.identifier, $.statement_identifier))),
    $._semicolon,
  ),

  debugger_statement: $ => seq('debugger', $._semicolon),

  return_statement: $ => seq('return', optional($._expression_or_sequence), $._semicolon),

  throw_statement: $ => seq('throw', $._expression_or_sequence, $._semicolon),

  empty_statement: _ => ';',

  labeled_statement: $ => prec.dynamic(-1, seq(
    field('label', alias(choice($.identifier, $._keyword_identifier), $.statement_identifier)),
    ':',
    field('body', $.statement),
  )),

  switch_body: $ => seq('{', repeat(choice($.switch_case, $.switch_default)), '}'),

  switch_case: $ => seq(
    'case',
    field('value', $._expression_or_sequence),
    ':',
    field('body', repeat($.statement)),
  ),

  switch_default: $ => seq('default', ':', field('body', repeat($.statement))),

  finally_clause: $ => seq('finally', field('body', $.statement_block)),

  _expression_or_sequence: $ => choice($.expression, $.sequence_expression),

  yield_expression: $ => prec.right('assign', seq(
    'yield',
    choice(seq('*', $.expression), optional($.expression)),
  )),

  object_pattern: $ => prec('object', seq(
    '{',
    commaSep(optional(choice(
      $.pair_pattern,
      $.rest_pattern,
      $.object_assignment_pattern,
      alias(choice($.identifier, $._keyword_identifier), $.shorthand_property_identifier_pattern),
    ))),
    '}',
  )),

  assignment_pattern: $ => seq(field('left', $.pattern), '=', field('right', $.expression)),

  object_assignment_pattern: $ => seq(
    field('left', choice(
      alias(choice($._keyword_identifier, $.identifier), $.shorthand_property_identifier_pattern),
      $._destructuring_pattern,
    )),
    '=',
    field('right', $.expression),
  ),

  array: $ => seq('[', commaSep(optional(choice($.expression, $.spread_element))), ']'),

  array_pattern: $ => seq('[', commaSep(optional(choice($.pattern, $.assignment_pattern))), ']'),

  await_expression: $ => prec('unary_void', seq('await', $.expression)),

  subscript_expression: $ => prec.right('member', seq(
    field('object', choice($.expression, $.primary_expression)),
    optional(field('optional_chain', $.optional_chain)),
    '[',
    field('index', $._expression_or_sequence),
    ']',
  )),

  _initializer: $ => seq('=', field('value', $.expression)),

  augmented_assignment_expression: $ => prec.right('assign', seq(
    field('left', $._augmented_assignment_lhs),
    field('operator', choice(
      '+=', '-=', '*=', '/=', '%=', '^=', '&=', '|=', '>>=', '>>>=', '<<=', '**=', '&&=',
      '||=', '??=',
    )),
    field('right', $.expression),
  )),

  _destructuring_pattern: $ => choice($.object_pattern, $.array_pattern),

  spread_element: $ => seq('...', $.expression),

  ternary_expression: $ => prec.right('ternary', seq(
    field('condition', $.expression),
    alias($._ternary_qmark, '?'),
    field('consequence', $.expression),
    ':',
    field('alternative', $.expression),
  )),

  binary_expression: $ => choice(
    ...[
      ['&&', 'logical_and'],
      ['||', 'logical_or'],
      ['>>', 'binary_shift'],
      ['>>>', 'binary_shift'],
      ['<<', 'binary_shift'],
      ['&', 'bitwise_and'],
      ['^', 'bitwise_xor'],
      ['|', 'bitwise_or'],
      ['+', 'binary_plus'],
      ['-', 'binary_plus'],
      ['*', 'binary_times'],
      ['/', 'binary_times'],
      ['%', 'binary_times'],
      ['**', 'binary_exp', 'right'],
      ['<', 'binary_relation'],
      ['<=', 'binary_relation'],
      ['==', 'binary_equality'],
      ['===', 'binary_equality'],
      ['!=', 'binary_equality'],
      ['!==', 'binary_equality'],
      ['>=', 'binary_relation'],
      ['>', 'binary_relation'],
      ['??', 'ternary'],
      ['instanceof', 'binary_relation'],
      ['in', 'binary_relation'],
    ].map(([operator, precedence, associativity]) =>
      (associativity === 'right' ? prec.right : prec.left)(precedence, seq(
        field('left', operator === 'in' ?
          choice($.expression, $.private_property_identifier) :
          $.expression),
        field('operator', operator),
        field('right', $.expression),
      )),
    ),
  ),

  unary_expression: $ => prec.left('unary_void', seq(
    field('operator', choice('!', '~', '-', '+', 'typeof', 'void', 'delete')),
    field('argument', $.expression),
  )),

  update_expression: $ => prec.left(choice(
    seq(field('argument', $.expression), field('operator', choice('++', '--'))),
    seq(field('operator', choice('++', '--')), field('argument', $.expression)),
  )),

  sequence_expression: $ => prec.right(seq($.expression, repeat1(seq(',', $.expression)))),

  template_string: $ => seq(
    '`',
    repeat(choice($.string_fragment, $.escape_sequence, $.template_substitution)),
    '`',
  ),

  template_substitution: $ => seq('${', $._expression_or_sequence, '}'),

  regex: $ => seq(
    '/',
    field('pattern', $.regex_pattern),
    token.immediate(prec(1, '/')),
    optional(field('flags', $.regex_flags)),
  ),

  regex_pattern: _ => token.immediate(prec(-1, repeat1(choice(
    seq('[', repeat(choice(seq('\\', /./), /[^\]\n\\]/)), ']'),
    seq('\\', /./),
    /[^/\\\[\n]/,
  )))),

  regex_flags: _ => token.immediate(/[a-z]+/),

  meta_property: $ => choice(seq('new', '.', 'target'), seq('import', '.', 'meta')),

  arguments: $ => seq('(', commaSep(optional(choice($.expression, $.spread_element))), ')'),

  class_static_block: $ => seq(
    'static',
    optional($._automatic_semicolon),
    field('body', $.statement_block),
  ),

  decorator_member_access: $ => prec('member', seq(
    field('object', choice($.identifier, alias($.decorator_member_access, $.member_expression))),
    '.',
    field('property', alias($.identifier, $.property_identifier)),
  )),

  rest_pattern: $ => prec.right(seq('...', $._assignment_target)),

  pair: $ => seq(
    field('key', $._property_name),
    ':',
    field('value', $.expression),
  ),

  pair_pattern: $ => seq(
    field('key', $._property_name),
    ':',
    field('value', choice($.pattern, $.assignment_pattern)),
  ),

  computed_property_name: $ => seq('[', $.expression, ']'),

  _semicolon: $ => choice($._automatic_semicolon, ';'),
};

// The named precedences and the precedence lists of the script language,
// which the rules above refer to; a dialect adds its own lists after them.
const scriptPrecedences = $ => [
  [
    'member',
    'template_call',
    'call',
    $.update_expression,
    'unary_void',
    'binary_exp',
    'binary_times',
    'binary_plus',
    'binary_shift',
    'binary_compare',
    'binary_relation',
    'binary_equality',
    'bitwise_and',
    'bitwise_xor',
    'bitwise_or',
    'logical_and',
    'logical_or',
    'ternary',
    $.sequence_expression,
    $.arrow_function,
  ],
  ['assign', $.primary_expression],
  ['member', 'template_call', 'new', 'call', $.expression],
  ['declaration', 'literal'],
  [$.primary_expression, $.statement_block, 'object'],
  [$.meta_property, $.import],
  [$.export_statement, $.primary_expression],
  [$.lexical_declaration, $.primary_expression],
];

module.exports = { rules, scriptPrecedences, commaSep, commaSep1 };
