// Vala. Statements may stand at the top level and in class bodies, so a
// block holds the same items as the source file. Preprocessor lines are
// independent items. The content of a verbatim (triple-quoted) string comes
// from the external scanner.

const { commaSep, commaSep1 } = require('../helpers.js');

const PREC = {
  YIELD: -1,
  POSTFIX: 0,
  TERNARY: 0,
  LOGICAL: 1,
  COMPARE: 2,
  INDEX: 3,
  ARITHMETIC: 4,
  PREFIX: 5,
  CAST: 6,
  NAMESPACE: 7,
  POINTER: 8,
};

const MODIFIERS = [
  'abstract', 'const', 'dynamic', 'extern', 'inline', 'internal', 'override',
  'private', 'protected', 'public', 'signal', 'static', 'virtual', 'volatile',
  'weak', 'async', 'owned', 'unowned', 'ref', 'out', 'delegate',
];

const PRIMITIVE_TYPES = [
  'bool', 'char', 'double', 'float', 'int', 'int8', 'int16', 'int32', 'int64',
  'long', 'short', 'size_t', 'ssize_t', 'string', 'uchar', 'uint', 'uint8',
  'uint16', 'uint32', 'uint64', 'ulong', 'unichar', 'ushort', 'void',
];

module.exports = grammar({
  name: 'vala',

  extras: $ => [
    /\s|\\\r?\n/,
    $.comment,
  ],

  externals: $ => [
    $._verbatim_content,
  ],

  word: $ => $.identifier,

  conflicts: $ => [
    [$.instanciation_parameter, $.parenthesized_expression],
    [$.nullable_type, $.is_type_expression],
    [$._type, $._single_identifier, $.generic_identifier],
    [$.closure, $._expression],
    [$._identifiers, $.generic_identifier],
    [$.function_call, $._identifiers],
    [$._single_identifier, $.generic_identifier],
    [$.function_call, $._type, $._single_identifier],
    [$.block, $.array_initializer],
    [$._type, $._identifiers],
    [$._type, $._single_identifier],
    [$.function_call, $._single_identifier],
    [$.closure, $.unary_expression],
    [$.closure, $.ternary_expression],
    [$.enum_declaration],
    [$._type, $.function_call],
    [$.static_cast, $.dynamic_cast],
  ],

  rules: {
    source_file: $ => repeat($._top_level),

    _top_level: $ => choice(
      $.preproc_if,
      $.preproc_elif,
      $.preproc_else,
      $.preproc_endif,
      $.function_definition,
      $.class_declaration,
      $.class_constructor_definition,
      $.class_destructor,
      $.interface_declaration,
      $.struct_declaration,
      $.enum_declaration,
      $.code_attribute,
      $.gobject_construct,
      $.namespace,
      $.using,
      $._statement,
    ),

    preproc_if: $ => seq('#if', $._expression),

    preproc_elif: $ => seq('#elif', $._expression),

    preproc_else: _ => '#else',

    preproc_endif: _ => '#endif',

    // Type words beat identifiers in the main lexer wherever a type may
    // stand; they are not keywords.
    primitive_type: _ => token(choice(...PRIMITIVE_TYPES)),

    function_definition: $ => seq(
      repeat($.modifier),
      field('type', $._type),
      field('name', $._identifiers),
      $.parameter_list,
      repeat(choice($.throws_declarator, $.requires_declarator, $.ensures_declarator)),
      choice($.block, ';'),
    ),

    throws_declarator: $ => seq('throws', commaSep1($.identifier)),

    requires_declarator: $ => seq('requires', '(', $._expression, ')'),

    ensures_declarator: $ => seq('ensures', '(', $._expression, ')'),

    function_call: $ => seq(
      field('identifier', choice($.identifier, $._single_identifier, $.primitive_type)),
      $.parameter_list,
    ),

    class_declaration: $ => seq(
      repeat($.modifier),
      'class',
      $._identifiers,
      optional(seq(':', commaSep1($._identifiers))),
      $.block,
    ),

    class_constructor_definition: $ => seq(
      repeat($.modifier),
      field('name', $._identifiers),
      $.parameter_list,
      $.block,
    ),

    class_destructor: $ => seq('~', $._identifiers, $.parameter_list, $.block),

    interface_declaration: $ => seq(
      repeat($.modifier),
      'interface',
      $._identifiers,
      optional(seq(':', commaSep1($._identifiers))),
      $.block,
    ),

    struct_declaration: $ => seq(repeat($.modifier), 'struct', $._identifiers, $.block),

    struct_initializer: $ => seq($._identifiers, $.parameter_list, $.initializer),

    initializer: $ => seq('{', commaSep($.inline_assignment), '}'),

    enum_declaration: $ => seq(
      repeat($.modifier),
      'enum',
      field('name', $._identifiers),
      '{',
      repeat(seq($.identifier, ',')),
      $.identifier,
      optional(choice(';', ',')),
      repeat($.function_definition),
      '}',
    ),

    modifier: _ => choice(...MODIFIERS),

    _type: $ => choice(
      $.identifier,
      $.primitive_type,
      $.nullable_type,
      $.pointer_type,
      $.array_identifier,
      $.generic_identifier,
      $.namespaced_identifier,
    ),

    nullable_type: $ => seq($._type, '?'),

    pointer_type: $ => prec(PREC.POINTER, seq($._type, '*')),

    parameter_list: $ => seq('(', commaSep($._parameter), ')'),

    _parameter: $ => choice(
      $.declaration_parameter,
      $.instanciation_parameter,
      $.ellipsis,
    ),

    declaration_parameter: $ => seq(
      repeat($.modifier),
      $._type,
      $._identifiers,
      optional(seq('=', $._expression)),
    ),

    instanciation_parameter: $ => seq(
      repeat($.modifier),
      optional(seq($._identifiers, ':')),
      $._expression,
    ),

    block: $ => seq('{', repeat($._top_level), '}'),

    code_attribute: $ => seq(
      '[',
      field('name', $.identifier),
      optional(seq(
        '(',
        commaSep1(seq(field('param', $._identifiers), '=', field('value', $._expression))),
        ')',
      )),
      ']',
    ),

    _statement: $ => choice(
      $._expression_statement,
      $.return_statement,
      $.assignment,
      $.if_statement,
      $.switch_statement,
      $.break_statement,
      $.try_statement,
      $.for_statement,
      $.foreach_statement,
      $.while_statement,
      $.do_while_statement,
      $.declaration,
    ),

    _expression_statement: $ => seq($._expression, ';'),

    return_statement: $ => seq('return', optional($._expression), ';'),

    assignment: $ => seq($._identifiers, '=', $._expression, ';'),

    inline_assignment: $ => seq(
      alias($._identifiers, $.assignment),
      alias('=', $.assignment),
      alias($._expression, $.assignment),
    ),

    if_statement: $ => prec.right(seq(
      'if',
      '(',
      choice($.inline_assignment, $._expression),
      ')',
      choice($.block, $._statement, $._expression),
      optional(seq('else', choice($.block, $._statement, $._expression))),
    )),

    switch_statement: $ => seq('switch', '(', $._expression, ')', $.switch_block),

    switch_block: $ => seq('{', repeat1($.case), '}'),

    case: $ => prec.right(1, seq(
      choice(seq('case', $._expression), 'default'),
      ':',
      optional(choice($.block, repeat1($._top_level))),
      optional($.break_statement),
    )),

    break_statement: _ => seq('break', ';'),

    try_statement: $ => seq(
      'try',
      $.block,
      'catch',
      field('exception', $.parameter_list),
      $.block,
    ),

    for_statement: $ => seq(
      'for',
      '(',
      choice($.declaration, ';'),
      optional($._expression),
      ';',
      optional($._expression),
      ')',
      choice($.block, $._statement),
    ),

    foreach_statement: $ => seq(
      'foreach',
      '(',
      optional('unowned'),
      choice($._type, 'var'),
      field('loop_item', $._identifiers),
      'in',
      $._expression,
      ')',
      choice($.block, $._statement),
    ),

    while_statement: $ => seq('while', '(', $._expression, ')', choice($.block, $._statement)),

    do_while_statement: $ => seq(
      'do',
      choice($.block, $._statement),
      'while',
      '(',
      $._expression,
      ')',
      ';',
    ),

    closure: $ => seq(
      '(',
      commaSep($._identifiers),
      ')',
      '=>',
      choice($.block, $._expression),
    ),

    declaration: $ => seq(
      repeat($.modifier),
      field('type_name', choice($._type, 'var')),
      $._identifiers,
      choice(
        seq('{', $.gobject_property_acces, '}'),
        seq(
          optional(seq('=', choice($.struct_initializer, $._expression))),
          ';',
        ),
      ),
    ),

    array_initializer: $ => seq(
      '{',
      commaSep($._expression),
      '}',
    ),

    property_parameter: _ => choice('get', 'set', 'construct'),

    property_default_value: $ => seq('default', '=', $._expression),

    gobject_property_acces: $ => repeat1(seq(
      optional($.modifier),
      choice($.property_parameter, $.property_default_value),
      choice($.block, ';'),
    )),

    gobject_construct: $ => seq('construct', $.block),

    namespace: $ => seq('namespace', $._identifiers, $.block),

    using: $ => seq('using', $._identifiers, ';'),

    _expression: $ => choice(
      $.true,
      $.false,
      $.null,
      $.this,
      $.number,
      $._identifiers,
      $.function_call,
      $.closure,
      $.array_initializer,
      $.parenthesized_expression,
      $.new_instance,
      $.throw_error,
      $.unary_expression,
      $.binary_expression,
      $.ternary_expression,
      $.free_pointer,
      $.yield_expression,
      $.string_literal,
      $.verbatim,
      $.translation_string,
      $.string_template,
      $.decimal_literal,
      $.char_literal,
      $.typeof_expression,
      $.is_type_expression,
      $.regex_literal,
      $.static_cast,
      $.dynamic_cast,
      $.ownership_transfer,
      $.global_access,
    ),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    new_instance: $ => prec(PREC.PREFIX, seq(
      'new',
      choice(
        $.function_call,
        alias($.struct_initializer, $.object_initializer),
        $.array_identifier,
        $.namespaced_identifier,
      ),
    )),

    throw_error: $ => prec(PREC.PREFIX, seq('throw', $._expression)),

    unary_expression: $ => choice(
      prec(PREC.PREFIX, seq(choice('-', '!'), $._expression)),
      prec(PREC.POSTFIX, seq($._expression, choice('++', '--'))),
    ),

    binary_expression: $ => choice(
      ...[
        [PREC.LOGICAL, ['&&', '||']],
        [PREC.COMPARE, ['<', '<=', '>', '>=', '==', '!=', '+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=', '??']],
        [PREC.ARITHMETIC, ['+', '-', '*', '/', '%', '~', '&', '|', '^']],
      ].flatMap(([level, operators]) => operators.map(operator =>
        prec.left(level, seq($._expression, operator, $._expression)))),
    ),

    ternary_expression: $ => prec.right(PREC.TERNARY, seq(
      field('condition', $._expression),
      '?',
      field('match', $._expression),
      ':',
      field('else', $._expression),
    )),

    free_pointer: $ => prec(PREC.PREFIX, seq('delete', $._identifiers)),

    yield_expression: $ => prec.right(PREC.YIELD, seq('yield', optional($._expression))),

    string_literal: $ => seq(
      '"',
      repeat(choice($.escape_sequence, token.immediate(prec(1, /[^"\\\n]+/)))),
      '"',
    ),

    verbatim: $ => seq('"""', repeat($._verbatim_content), '"""'),

    translation_string: $ => seq('_', token.immediate('('), $.string_literal, ')'),

    string_template: $ => seq(
      '@',
      '"',
      repeat(choice(
        $.escape_sequence,
        token.immediate(prec(1, /[^"\\$\n]+/)),
        $.string_template_variable,
        $.string_template_expression,
      )),
      '"',
    ),

    string_template_variable: $ => seq('$', $._identifiers),

    string_template_expression: $ => seq('$(', $._expression, ')'),

    decimal_literal: $ => seq($.number, '.', $.number),

    char_literal: $ => seq(
      '\'',
      choice($.escape_sequence, token.immediate(/[^'\n]/)),
      '\'',
    ),

    typeof_expression: $ => seq('typeof', '(', $._type, ')'),

    is_type_expression: $ => seq($._identifiers, 'is', $._type),

    regex_literal: $ => seq(
      '/',
      field('pattern', $.regex_pattern),
      token.immediate('/'),
      optional(field('flags', $.regex_flags)),
    ),

    array_slice: $ => prec.right(PREC.TERNARY, seq($._expression, ':', $._expression)),

    static_cast: $ => prec(PREC.CAST, seq(
      '(',
      field('type', $._type),
      ')',
      field('value', $._expression),
    )),

    dynamic_cast: $ => prec(PREC.CAST, seq(
      field('value', $._expression),
      'as',
      field('type', $._type),
    )),

    ownership_transfer: $ => prec(PREC.PREFIX, seq('(', 'owned', ')', $._identifiers)),

    global_access: $ => prec(PREC.PREFIX, seq('global::', $._identifiers)),

    _identifiers: $ => choice(
      $._single_identifier,
      $.namespaced_identifier,
      $.underscore,
    ),

    _single_identifier: $ => choice(
      $.identifier,
      $.array_identifier,
      $.generic_identifier,
      $.ambiguous_identifier,
      $.address_of_identifier,
      $.indirection_identifier,
    ),

    array_identifier: $ => prec(PREC.INDEX, seq(
      choice($._expression, $.primitive_type),
      '[',
      optional(choice(
        commaSep1(choice($._expression, $.array_slice)),
        repeat1(','),
      )),
      ']',
    )),

    generic_identifier: $ => prec.dynamic(10, seq(
      choice($.identifier, $._single_identifier),
      '<',
      commaSep1(choice($._type, $._single_identifier)),
      '>',
    )),

    ambiguous_identifier: $ => seq('@', $.identifier),

    address_of_identifier: $ => prec(PREC.PREFIX, seq('&', $._identifiers)),

    indirection_identifier: $ => prec(PREC.PREFIX, seq('*', $._identifiers)),

    namespaced_identifier: $ => prec.left(PREC.NAMESPACE, seq(
      field('left', choice(
        $.this,
        alias($.function_call, $.member_function),
        $.parenthesized_expression,
        $.string_literal,
        $.typeof_expression,
        $.regex_literal,
        $._identifiers,
        $.primitive_type,
      )),
      choice('.', '->'),
      field('right', choice(
        alias($.function_call, $.member_function),
        $.string_literal,
        $._identifiers,
        alias($._bare_new_instance, $.new_instance),
      )),
    )),

    _bare_new_instance: $ => seq('new', $.parameter_list),

    underscore: _ => '_',

    identifier: _ => /[$_\p{L}][$_\p{L}\p{Nd}]*/,

    ellipsis: _ => '...',

    escape_sequence: _ => token(prec(1, /\\[0-9A-Za-z_]/)),

    regex_pattern: _ => token.immediate(prec(-1, /([^\n/\[\\]|\\[^\n]|\[([^\n\]\\]|\\[^\n])*\])+/)),

    regex_flags: _ => token.immediate(/[a-z]+/),

    true: _ => 'true',

    false: _ => 'false',

    null: _ => 'null',

    this: _ => 'this',

    number: _ => /[0-9]+/,

    comment: _ => token(choice(
      /\/\/[^\n]+/,
      /\/\*([^*]|\*+[^*/])*\*+\//,
    )),
  },
});
