// Java: compilation units, modules, records, sealed types, switch patterns,
// string templates and top-level methods and statements.
//
// Rule order decides the symbol numbering: literals, expressions, switch and
// patterns, statements, annotations, declarations, types, then the names.

const { commaSep, commaSep1 } = require('../helpers.js');

const PREC = {
  ASSIGN: 1,
  DECL: 2,
  ELEMENT_VAL: 2,
  TERNARY: 3,
  OR: 4,
  AND: 5,
  BIT_OR: 6,
  BIT_XOR: 7,
  BIT_AND: 8,
  EQUALITY: 9,
  GENERIC: 10,
  REL: 10,
  SHIFT: 11,
  ADD: 12,
  MULT: 13,
  CAST: 14,
  OBJ_INST: 14,
  UNARY: 15,
  ARRAY: 16,
  OBJ_ACCESS: 16,
  PARENS: 16,
  CLASS_LITERAL: 17,
};

// Builds a pattern from pieces of pattern text; the text is read by the
// generator's regex dialect, not by JavaScript.
const pattern = (...parts) => new RegExp(parts.join(''));

// Numbers.
const DIGITS = '[0-9](_*[0-9])*';
const HEX_DIGITS = '[0-9a-fA-F](_*[0-9a-fA-F])*';
const EXPONENT = `[eE][+-]?${DIGITS}`;
const FLOAT_SUFFIX = '[fFdD]';

// Pieces of strings and text blocks. An escape is a backslash and one of the
// escape characters, a line break or a Unicode escape; the Unicode-escaped
// backslash escapes whatever follows it.
const UNICODE_ESCAPE = '\\\\u+[0-9a-fA-F]{4}';
const ESCAPED_BY_UNICODE_BACKSLASH = '\\\\u005c(\\r\\n?|[^\\r])';
const STRING_ITEM = '(' + [
  '[^"\\\\\\n\\r]',
  '\\\\[btnfrs"\'\\\\0-7\\n]',
  '\\\\\\r\\n?',
  UNICODE_ESCAPE,
  ESCAPED_BY_UNICODE_BACKSLASH,
].join('|') + ')';
const TEXT_BLOCK_CHAR = '(' + [
  '[^"\\\\]',
  '\\\\[btnfrs"\'\\\\0-7\\n\\r]',
  UNICODE_ESCAPE,
  ESCAPED_BY_UNICODE_BACKSLASH,
].join('|') + ')';
const TEXT_BLOCK_ITEM = `("{0,2}${TEXT_BLOCK_CHAR})`;
const TEXT_BLOCK_OPEN = '"""[\\t\\f ]*[\\n\\r]';
const TEMPLATE_OPEN = '\\\\\\{';

// Identifier characters.
const ID_START = '\\p{Lu}\\p{Ll}\\p{Lt}\\p{Lm}\\p{Lo}\\p{Nl}\\p{Sc}\\p{Pc}' +
  '\\u1885\\u1886\\u2118\\u212E\\u309B\\u309C';
const ID_PART = ID_START + '\\p{Nd}\\p{Mn}\\p{Mc}\\p{Cf}' +
  '\\x00-\\x08\\x0E-\\x1B\\x7F-\\x9F' +
  '\\u00B7\\u0387\\u1369-\\u1371\\u19DA\\u30FB\\uFF65';

// What a cast to a primitive type applies to: any prefix or postfix
// operation, since a sign after such a cast cannot be a binary operator.
const primitiveCastValue = $ => choice(
  $.primary_expression,
  $.cast_expression,
  $.switch_expression,
  $.unary_expression,
  $.update_expression,
);

// A case constant: no assignment, lambda, update or switch expression
// unless parenthesized.
const caseConstant = $ => choice(
  $.binary_expression,
  $.cast_expression,
  $.instanceof_expression,
  $.primary_expression,
  $.ternary_expression,
  $.unary_expression,
);

// A guard: any expression but a lambda, whose arrow would be the rule's.
const guardCondition = $ => choice(
  $.assignment_expression,
  $.binary_expression,
  $.instanceof_expression,
  $.ternary_expression,
  $.update_expression,
  $.primary_expression,
  $.unary_expression,
  $.cast_expression,
  $.switch_expression,
);

module.exports = grammar({
  name: 'java_brevel',

  extras: $ => [
    $.line_comment,
    $.block_comment,
    /\s/,
  ],

  supertypes: $ => [
    $.expression,
    $.declaration,
    $.statement,
    $.primary_expression,
    $._literal,
    $._type,
    $._unannotated_type,
    $.module_directive,
  ],

  inline: $ => [
    $._name,
    $._simple_type,
    $._class_body_declaration,
    $._variable_initializer,
  ],

  conflicts: $ => [
    [$.modifiers, $.annotated_type, $.module_declaration, $.package_declaration],
    [$._unannotated_type, $.primary_expression, $.inferred_parameters],
    [$._unannotated_type, $.primary_expression],
    [$._unannotated_type, $.primary_expression, $.scoped_type_identifier],
    [$._unannotated_type, $.scoped_type_identifier],
    [$._unannotated_type, $.generic_type],
    [$.generic_type, $.primary_expression],
    [$.expression, $.statement],
    [$.lambda_expression, $.primary_expression],
    [$.inferred_parameters, $.primary_expression],
    [$.argument_list, $.record_pattern_body],
    [$.yield_statement, $._reserved_identifier],
    [$.modifiers],
    [$.dimensions],
    [$.instanceof_expression],
    [$.cast_expression, $.modifiers, $.annotated_type, $.receiver_parameter],
  ],

  word: $ => $.identifier,

  rules: {
    program: $ => repeat($._toplevel_statement),

    _toplevel_statement: $ => choice(
      $.statement,
      $.method_declaration,
    ),

    // Literals

    _literal: $ => choice(
      $.decimal_integer_literal,
      $.hex_integer_literal,
      $.octal_integer_literal,
      $.binary_integer_literal,
      $.decimal_floating_point_literal,
      $.hex_floating_point_literal,
      $.true,
      $.false,
      $.character_literal,
      $.string_literal,
      $.null_literal,
    ),

    decimal_integer_literal: _ => token(pattern(`(0|[1-9](_*[0-9])*)[lL]?`)),

    hex_integer_literal: _ => token(pattern(`0[xX]${HEX_DIGITS}[lL]?`)),

    octal_integer_literal: _ => token(pattern('0[oO]?(_*[0-7])+[lL]?')),

    binary_integer_literal: _ => token(pattern('0[bB][01](_*[01])*[lL]?')),

    decimal_floating_point_literal: _ => token(pattern(
      `${DIGITS}\\.(${DIGITS})?(${EXPONENT})?(${FLOAT_SUFFIX})?`,
      `|\\.${DIGITS}(${EXPONENT})?(${FLOAT_SUFFIX})?`,
      `|${DIGITS}${EXPONENT}(${FLOAT_SUFFIX})?`,
      `|${DIGITS}${FLOAT_SUFFIX}`,
    )),

    hex_floating_point_literal: _ => token(pattern(
      `0[xX](${HEX_DIGITS}\\.(${HEX_DIGITS})?|\\.${HEX_DIGITS})([pP][+-]?${DIGITS}(${FLOAT_SUFFIX})?)?`,
      `|0[xX]${HEX_DIGITS}[pP][+-]?${DIGITS}(${FLOAT_SUFFIX})?`,
    )),

    true: _ => 'true',

    false: _ => 'false',

    character_literal: _ => token(pattern(
      `'([^'\\\\\\n\\x00]|\\\\[^\\x00]|\\\\u+005[cC][^\\x00])+'`,
    )),

    string_literal: $ => choice(
      $._string_literal,
      $._text_block_literal,
    ),

    _string_literal: $ => choice(
      token(pattern(`"${STRING_ITEM}*"`)),
      seq(
        $.string_template_begin,
        $.expression,
        repeat(seq($.string_template_mid, $.expression)),
        $.string_template_end,
      ),
    ),

    string_template_begin: _ => token(pattern(`"${STRING_ITEM}*${TEMPLATE_OPEN}`)),

    string_template_mid: _ => token(pattern(`\\}${STRING_ITEM}*${TEMPLATE_OPEN}`)),

    string_template_end: _ => token(pattern(`\\}${STRING_ITEM}*"`)),

    _text_block_literal: $ => choice(
      token(pattern(`${TEXT_BLOCK_OPEN}${TEXT_BLOCK_ITEM}*"""`)),
      seq(
        $.text_block_template_begin,
        $.expression,
        repeat(seq($.text_block_template_mid, $.expression)),
        $.text_block_template_end,
      ),
    ),

    text_block_template_begin: _ => token(pattern(
      `${TEXT_BLOCK_OPEN}${TEXT_BLOCK_ITEM}*${TEMPLATE_OPEN}`,
    )),

    text_block_template_mid: _ => token(pattern(`\\}${TEXT_BLOCK_ITEM}*${TEMPLATE_OPEN}`)),

    text_block_template_end: _ => token(pattern(`\\}${TEXT_BLOCK_ITEM}*"""`)),

    null_literal: _ => 'null',

    // Expressions

    expression: $ => choice(
      $.assignment_expression,
      $.binary_expression,
      $.instanceof_expression,
      $.lambda_expression,
      $.ternary_expression,
      $.update_expression,
      $.primary_expression,
      $.unary_expression,
      $.cast_expression,
      $.switch_expression,
    ),

    cast_expression: $ => prec(PREC.CAST, choice(
      seq(
        '(',
        field('type', $._primitive_type),
        ')',
        field('value', primitiveCastValue($)),
      ),
      seq(
        '(',
        field('type', $._type),
        repeat(seq('&', field('type', $._type))),
        ')',
        field('value', choice(
          $.primary_expression,
          $.cast_expression,
          $.lambda_expression,
          $.switch_expression,
          alias($._unary_complement_expression, $.unary_expression),
          alias($._postfix_expression, $.update_expression),
        )),
      ),
      seq(
        '(',
        field('type', alias(repeat1($._annotation), $.annotated_type)),
        field('type', alias($._primitive_type, $.annotated_type)),
        ')',
        field('value', primitiveCastValue($)),
      ),
    )),

    assignment_expression: $ => prec.right(PREC.ASSIGN, seq(
      field('left', choice(
        $.identifier,
        $._reserved_identifier,
        $.field_access,
        $.array_access,
        $.parenthesized_expression,
      )),
      field('operator', choice(
        '=', '+=', '-=', '*=', '/=', '&=', '|=', '^=', '%=', '<<=', '>>=', '>>>=',
      )),
      field('right', $.expression),
    )),

    binary_expression: $ => choice(
      ...[
        ['>', PREC.REL],
        ['<', PREC.REL],
        ['>=', PREC.REL],
        ['<=', PREC.REL],
        ['==', PREC.EQUALITY],
        ['!=', PREC.EQUALITY],
        ['&&', PREC.AND],
        ['||', PREC.OR],
        ['+', PREC.ADD],
        ['-', PREC.ADD],
        ['*', PREC.MULT],
        ['/', PREC.MULT],
        ['&', PREC.BIT_AND],
        ['|', PREC.BIT_OR],
        ['^', PREC.BIT_XOR],
        ['%', PREC.MULT],
        ['<<', PREC.SHIFT],
        ['>>', PREC.SHIFT],
        ['>>>', PREC.SHIFT],
      ].map(([operator, precedence]) =>
        prec.left(precedence, seq(
          field('left', $.expression),
          field('operator', operator),
          field('right', $.expression),
        )),
      ),
    ),

    instanceof_expression: $ => prec(PREC.REL, seq(
      field('left', $.expression),
      'instanceof',
      optional($.modifiers),
      choice(
        seq(
          field('right', $._unannotated_type),
          optional(field('name', choice($.identifier, $._reserved_identifier))),
        ),
        field('pattern', $.record_pattern),
      ),
    )),

    lambda_expression: $ => seq(
      field('parameters', choice(
        $.identifier,
        $._reserved_identifier,
        $.formal_parameters,
        $.inferred_parameters,
      )),
      '->',
      field('body', choice($.expression, $.block)),
    ),

    inferred_parameters: $ => seq(
      '(',
      commaSep1(choice($.identifier, $._reserved_identifier)),
      ')',
    ),

    ternary_expression: $ => prec.right(PREC.TERNARY, seq(
      field('condition', $.expression),
      '?',
      field('consequence', $.expression),
      ':',
      field('alternative', $.expression),
    )),

    unary_expression: $ => choice(
      ...['+', '-'].map(operator => prec.left(PREC.UNARY, seq(
        field('operator', operator),
        field('operand', $.expression),
      ))),
      $._unary_complement_expression,
    ),

    _unary_complement_expression: $ => choice(
      ...['~', '!'].map(operator => prec.left(PREC.UNARY, seq(
        field('operator', operator),
        field('operand', $.expression),
      ))),
    ),

    update_expression: $ => prec.left(PREC.UNARY, choice(
      seq('++', $.primary_expression),
      seq('--', $.primary_expression),
      $._postfix_expression,
    )),

    _postfix_expression: $ => prec.left(PREC.UNARY, choice(
      seq($.primary_expression, '++'),
      seq($.primary_expression, '--'),
    )),

    primary_expression: $ => choice(
      $._literal,
      $.class_literal,
      $.this,
      $.identifier,
      $._reserved_identifier,
      $.parenthesized_expression,
      $.object_creation_expression,
      $.field_access,
      $.array_access,
      $.method_invocation,
      $.method_reference,
      $.array_creation_expression,
      $.template_expression,
    ),

    array_creation_expression: $ => prec.right(seq(
      'new',
      repeat($._annotation),
      field('type', $._simple_type),
      choice(
        seq(
          field('dimensions', repeat1($.dimensions_expr)),
          optional(field('dimensions', $.dimensions)),
        ),
        seq(
          field('dimensions', $.dimensions),
          field('value', $.array_initializer),
        ),
      ),
    )),

    dimensions_expr: $ => seq(repeat($._annotation), '[', $.expression, ']'),

    parenthesized_expression: $ => seq('(', $.expression, ')'),

    class_literal: $ => prec.dynamic(PREC.CLASS_LITERAL, seq($._unannotated_type, '.', 'class')),

    object_creation_expression: $ => choice(
      $._unqualified_object_creation_expression,
      seq($.primary_expression, '.', $._unqualified_object_creation_expression),
    ),

    _unqualified_object_creation_expression: $ => prec.right(seq(
      'new',
      repeat($._annotation),
      optional(seq(
        field('type_arguments', $.type_arguments),
        repeat($._annotation),
      )),
      field('type', $._simple_type),
      field('arguments', $.argument_list),
      optional($.class_body),
    )),

    field_access: $ => seq(
      field('object', choice($.primary_expression, $.super)),
      optional(seq('.', $.super)),
      '.',
      field('field', choice($.identifier, $._reserved_identifier, $.this)),
    ),

    template_expression: $ => seq(
      field('template_processor', $.primary_expression),
      '.',
      field('template_argument', $.string_literal),
    ),

    array_access: $ => seq(
      field('array', $.primary_expression),
      '[',
      field('index', $.expression),
      ']',
    ),

    method_invocation: $ => seq(
      choice(
        field('name', choice($.identifier, $._reserved_identifier)),
        seq(
          field('object', choice($.primary_expression, $.super)),
          '.',
          optional(seq($.super, '.')),
          optional(field('type_arguments', $.type_arguments)),
          field('name', choice($.identifier, $._reserved_identifier)),
        ),
      ),
      field('arguments', $.argument_list),
    ),

    argument_list: $ => seq('(', commaSep($.expression), ')'),

    method_reference: $ => seq(
      choice($._type, $.primary_expression, $.super),
      '::',
      optional($.type_arguments),
      choice('new', $.identifier),
    ),

    type_arguments: $ => seq(
      '<',
      commaSep(choice($._type, $.wildcard)),
      '>',
    ),

    wildcard: $ => seq(
      repeat($._annotation),
      '?',
      optional($._wildcard_bounds),
    ),

    _wildcard_bounds: $ => choice(
      seq('extends', $._type),
      seq($.super, $._type),
    ),

    dimensions: $ => repeat1(seq(repeat($._annotation), '[', ']')),

    // Switch and patterns

    switch_expression: $ => seq(
      'switch',
      field('condition', $.parenthesized_expression),
      field('body', $.switch_block),
    ),

    switch_block: $ => seq(
      '{',
      choice(
        repeat($.switch_block_statement_group),
        repeat($.switch_rule),
      ),
      '}',
    ),

    switch_block_statement_group: $ => prec.left(seq(
      repeat1(seq($.switch_label, ':')),
      repeat($.statement),
    )),

    switch_rule: $ => seq(
      $.switch_label,
      '->',
      choice($.expression_statement, $.throw_statement, $.block),
    ),

    switch_label: $ => choice(
      seq(
        'case',
        choice(
          commaSep1($.pattern),
          commaSep1(choice(caseConstant($), 'default')),
        ),
        optional($.guard),
      ),
      'default',
    ),

    pattern: $ => choice(
      $.type_pattern,
      $.record_pattern,
    ),

    type_pattern: $ => seq(
      optional($.modifiers),
      $._unannotated_type,
      choice($.identifier, $._reserved_identifier),
    ),

    record_pattern: $ => seq(
      choice($.identifier, $._reserved_identifier, $.scoped_type_identifier, $.generic_type),
      $.record_pattern_body,
    ),

    // In a case label "name()" is also a call with no arguments; both
    // readings complete, and the pattern is the one a case label can hold.
    // Without a preference the runtime keeps whichever reading it met
    // first, which an incremental reparse may meet in the other order.
    record_pattern_body: $ => prec.dynamic(1, seq(
      '(',
      commaSep(choice($.record_pattern_component, $.record_pattern)),
      ')',
    )),

    record_pattern_component: $ => choice(
      $.underscore_pattern,
      seq(
        optional($.modifiers),
        $._unannotated_type,
        choice($.identifier, $._reserved_identifier),
      ),
    ),

    underscore_pattern: _ => '_',

    guard: $ => seq('when', guardCondition($)),

    // Statements

    statement: $ => choice(
      $.declaration,
      $.expression_statement,
      $.labeled_statement,
      $.if_statement,
      $.while_statement,
      $.for_statement,
      $.enhanced_for_statement,
      $.block,
      ';',
      $.assert_statement,
      $.do_statement,
      $.break_statement,
      $.continue_statement,
      $.return_statement,
      $.yield_statement,
      $.switch_expression,
      $.synchronized_statement,
      $.local_variable_declaration,
      $.throw_statement,
      $.try_statement,
      $.try_with_resources_statement,
    ),

    block: $ => seq('{', repeat($.statement), '}'),

    expression_statement: $ => seq($.expression, ';'),

    labeled_statement: $ => seq(
      choice($.identifier, $._reserved_identifier),
      ':',
      $.statement,
    ),

    assert_statement: $ => choice(
      seq('assert', $.expression, ';'),
      seq('assert', $.expression, ':', $.expression, ';'),
    ),

    do_statement: $ => seq(
      'do',
      field('body', $.statement),
      'while',
      field('condition', $.parenthesized_expression),
      ';',
    ),

    break_statement: $ => seq('break', optional($.identifier), ';'),

    continue_statement: $ => seq('continue', optional($.identifier), ';'),

    return_statement: $ => seq('return', optional($.expression), ';'),

    yield_statement: $ => seq('yield', $.expression, ';'),

    synchronized_statement: $ => seq(
      'synchronized',
      $.parenthesized_expression,
      field('body', $.block),
    ),

    throw_statement: $ => seq('throw', $.expression, ';'),

    try_statement: $ => seq(
      'try',
      field('body', $.block),
      choice(
        seq(repeat1($.catch_clause), optional($.finally_clause)),
        $.finally_clause,
      ),
    ),

    catch_clause: $ => seq(
      'catch',
      '(',
      $.catch_formal_parameter,
      ')',
      field('body', $.block),
    ),

    catch_formal_parameter: $ => seq(
      optional($.modifiers),
      $.catch_type,
      $._variable_declarator_id,
    ),

    catch_type: $ => seq($._unannotated_type, repeat(seq('|', $._type))),

    finally_clause: $ => seq('finally', $.block),

    try_with_resources_statement: $ => seq(
      'try',
      field('resources', $.resource_specification),
      field('body', $.block),
      repeat($.catch_clause),
      optional($.finally_clause),
    ),

    resource_specification: $ => seq(
      '(',
      $.resource,
      repeat(seq(';', $.resource)),
      optional(';'),
      ')',
    ),

    resource: $ => choice(
      seq(
        optional($.modifiers),
        field('type', $._unannotated_type),
        $._variable_declarator_id,
        '=',
        field('value', $.expression),
      ),
      $.identifier,
      $.field_access,
    ),

    if_statement: $ => prec.right(seq(
      'if',
      field('condition', $.parenthesized_expression),
      field('consequence', $.statement),
      optional(seq('else', field('alternative', $.statement))),
    )),

    while_statement: $ => seq(
      'while',
      field('condition', $.parenthesized_expression),
      field('body', $.statement),
    ),

    for_statement: $ => seq(
      'for',
      '(',
      choice(
        field('init', $.local_variable_declaration),
        seq(commaSep(field('init', $.expression)), ';'),
      ),
      optional(field('condition', $.expression)),
      ';',
      commaSep(field('update', $.expression)),
      ')',
      field('body', $.statement),
    ),

    enhanced_for_statement: $ => seq(
      'for',
      '(',
      optional($.modifiers),
      field('type', $._unannotated_type),
      $._variable_declarator_id,
      ':',
      field('value', $.expression),
      ')',
      field('body', $.statement),
    ),

    // Annotations

    _annotation: $ => choice(
      $.marker_annotation,
      $.annotation,
    ),

    marker_annotation: $ => seq('@', field('name', $._name)),

    annotation: $ => seq(
      '@',
      field('name', $._name),
      field('arguments', $.annotation_argument_list),
    ),

    annotation_argument_list: $ => seq(
      '(',
      choice(
        optional($._element_value),
        commaSep1($.element_value_pair),
      ),
      ')',
    ),

    element_value_pair: $ => seq(
      field('key', choice($.identifier, $._reserved_identifier)),
      '=',
      field('value', $._element_value),
    ),

    _element_value: $ => prec(PREC.ELEMENT_VAL, choice(
      $.expression,
      $.element_value_array_initializer,
      $._annotation,
    )),

    element_value_array_initializer: $ => seq(
      '{',
      commaSep($._element_value),
      optional(','),
      '}',
    ),

    // Declarations

    declaration: $ => prec(PREC.DECL, choice(
      $.module_declaration,
      $.package_declaration,
      $.import_declaration,
      $.class_declaration,
      $.record_declaration,
      $.interface_declaration,
      $.annotation_type_declaration,
      $.enum_declaration,
    )),

    module_declaration: $ => seq(
      repeat($._annotation),
      optional('open'),
      'module',
      field('name', $._name),
      field('body', $.module_body),
    ),

    module_body: $ => seq('{', repeat($.module_directive), '}'),

    module_directive: $ => choice(
      $.requires_module_directive,
      $.exports_module_directive,
      $.opens_module_directive,
      $.uses_module_directive,
      $.provides_module_directive,
    ),

    requires_module_directive: $ => seq(
      'requires',
      repeat(field('modifiers', $.requires_modifier)),
      field('module', $._name),
      ';',
    ),

    requires_modifier: _ => choice('transitive', 'static'),

    exports_module_directive: $ => seq(
      'exports',
      field('package', $._name),
      optional(seq(
        'to',
        field('modules', $._name),
        repeat(seq(',', field('modules', $._name))),
      )),
      ';',
    ),

    opens_module_directive: $ => seq(
      'opens',
      field('package', $._name),
      optional(seq(
        'to',
        field('modules', $._name),
        repeat(seq(',', field('modules', $._name))),
      )),
      ';',
    ),

    uses_module_directive: $ => seq('uses', field('type', $._name), ';'),

    provides_module_directive: $ => seq(
      'provides',
      field('provided', $._name),
      'with',
      field('provider', $._name),
      repeat(seq(',', field('provider', $._name))),
      ';',
    ),

    package_declaration: $ => seq(
      repeat($._annotation),
      'package',
      $._name,
      ';',
    ),

    import_declaration: $ => seq(
      'import',
      choice(
        seq(
          optional('static'),
          $._name,
          optional(seq('.', $.asterisk)),
        ),
        seq('module', $._name),
      ),
      ';',
    ),

    asterisk: _ => '*',

    enum_declaration: $ => seq(
      optional($.modifiers),
      'enum',
      field('name', $.identifier),
      optional(field('interfaces', $.super_interfaces)),
      field('body', $.enum_body),
    ),

    enum_body: $ => seq(
      '{',
      commaSep($.enum_constant),
      optional(','),
      optional($.enum_body_declarations),
      '}',
    ),

    enum_body_declarations: $ => seq(';', repeat($._class_body_declaration)),

    enum_constant: $ => seq(
      optional($.modifiers),
      field('name', $.identifier),
      optional(field('arguments', $.argument_list)),
      optional(field('body', $.class_body)),
    ),

    class_declaration: $ => seq(
      optional($.modifiers),
      'class',
      field('name', $.identifier),
      optional(field('type_parameters', $.type_parameters)),
      optional(field('superclass', $.superclass)),
      optional(field('interfaces', $.super_interfaces)),
      optional(field('permits', $.permits)),
      field('body', $.class_body),
    ),

    modifiers: $ => repeat1(choice(
      $._annotation,
      $.visibility,
      $.modifier,
    )),

    visibility: _ => choice('public', 'protected', 'private'),

    modifier: _ => choice(
      'abstract',
      'static',
      'final',
      'strictfp',
      'default',
      'synchronized',
      'native',
      'transient',
      'volatile',
      'sealed',
      'non-sealed',
    ),

    type_parameters: $ => seq('<', commaSep1($.type_parameter), '>'),

    type_parameter: $ => seq(
      repeat($._annotation),
      alias($.identifier, $.type_identifier),
      optional($.type_bound),
    ),

    type_bound: $ => seq('extends', $._type, repeat(seq('&', $._type))),

    superclass: $ => seq('extends', $._type),

    super_interfaces: $ => seq('implements', $.type_list),

    type_list: $ => seq($._type, repeat(seq(',', $._type))),

    permits: $ => seq('permits', $.type_list),

    class_body: $ => seq('{', repeat($._class_body_declaration), '}'),

    _class_body_declaration: $ => choice(
      $.field_declaration,
      $.record_declaration,
      $.method_declaration,
      $.compact_constructor_declaration,
      $.class_declaration,
      $.interface_declaration,
      $.annotation_type_declaration,
      $.enum_declaration,
      $.block,
      $.static_initializer,
      $.constructor_declaration,
      ';',
    ),

    static_initializer: $ => seq('static', $.block),

    constructor_declaration: $ => seq(
      optional($.modifiers),
      $._constructor_declarator,
      optional($.throws),
      field('body', $.constructor_body),
    ),

    _constructor_declarator: $ => seq(
      optional(field('type_parameters', $.type_parameters)),
      field('name', $.identifier),
      field('parameters', $.formal_parameters),
    ),

    constructor_body: $ => seq(
      '{',
      repeat(choice($.explicit_constructor_invocation, $.statement)),
      '}',
    ),

    explicit_constructor_invocation: $ => seq(
      choice(
        seq(
          optional(seq(field('object', $.primary_expression), '.')),
          optional(field('type_arguments', $.type_arguments)),
          field('constructor', $.super),
        ),
        seq(
          optional(field('type_arguments', $.type_arguments)),
          field('constructor', $.this),
        ),
      ),
      field('arguments', $.argument_list),
      ';',
    ),

    _name: $ => choice(
      $.identifier,
      $._reserved_identifier,
      $.scoped_identifier,
    ),

    scoped_identifier: $ => seq(
      field('scope', $._name),
      '.',
      field('name', $.identifier),
    ),

    field_declaration: $ => seq(
      optional($.modifiers),
      field('type', $._unannotated_type),
      $._variable_declarator_list,
      ';',
    ),

    record_declaration: $ => seq(
      optional($.modifiers),
      'record',
      field('name', $.identifier),
      optional(field('type_parameters', $.type_parameters)),
      field('parameters', $.formal_parameters),
      optional(field('interfaces', $.super_interfaces)),
      field('body', $.class_body),
    ),

    annotation_type_declaration: $ => prec.dynamic(1, seq(
      optional($.modifiers),
      '@',
      'interface',
      field('name', $.identifier),
      field('body', $.annotation_type_body),
    )),

    annotation_type_body: $ => seq(
      '{',
      repeat(choice(
        $.annotation_type_element_declaration,
        $.constant_declaration,
        $.class_declaration,
        $.interface_declaration,
        $.enum_declaration,
        $.annotation_type_declaration,
        $.record_declaration,
        ';',
      )),
      '}',
    ),

    annotation_type_element_declaration: $ => seq(
      optional($.modifiers),
      field('type', $._unannotated_type),
      field('name', choice($.identifier, $._reserved_identifier)),
      '(', ')',
      optional(field('dimensions', $.dimensions)),
      optional($._default_value),
      ';',
    ),

    _default_value: $ => seq('default', field('value', $._element_value)),

    interface_declaration: $ => seq(
      optional($.modifiers),
      'interface',
      field('name', $.identifier),
      optional(field('type_parameters', $.type_parameters)),
      optional($.extends_interfaces),
      optional(field('permits', $.permits)),
      field('body', $.interface_body),
    ),

    extends_interfaces: $ => seq('extends', $.type_list),

    interface_body: $ => seq(
      '{',
      repeat(choice(
        $.constant_declaration,
        $.enum_declaration,
        $.method_declaration,
        $.class_declaration,
        $.interface_declaration,
        $.record_declaration,
        $.annotation_type_declaration,
        ';',
      )),
      '}',
    ),

    constant_declaration: $ => seq(
      optional($.modifiers),
      field('type', $._unannotated_type),
      $._variable_declarator_list,
      ';',
    ),

    _variable_declarator_list: $ => commaSep1(field('declarator', $.variable_declarator)),

    variable_declarator: $ => seq(
      $._variable_declarator_id,
      optional(seq('=', field('value', $._variable_initializer))),
    ),

    _variable_declarator_id: $ => seq(
      field('name', choice($.identifier, $._reserved_identifier, $.underscore_pattern)),
      optional(field('dimensions', $.dimensions)),
    ),

    _variable_initializer: $ => choice(
      $.expression,
      $.array_initializer,
    ),

    array_initializer: $ => seq(
      '{',
      commaSep($._variable_initializer),
      optional(','),
      '}',
    ),

    // Types

    _type: $ => choice(
      $._unannotated_type,
      $.annotated_type,
    ),

    _unannotated_type: $ => choice(
      $._simple_type,
      $.array_type,
    ),

    _simple_type: $ => choice(
      $._primitive_type,
      alias($.identifier, $.type_identifier),
      $.scoped_type_identifier,
      $.generic_type,
      $.void_type,
    ),

    _primitive_type: $ => choice(
      $.integral_type,
      $.floating_point_type,
      $.boolean_type,
    ),

    annotated_type: $ => seq(
      repeat1($._annotation),
      $._unannotated_type,
    ),

    scoped_type_identifier: $ => seq(
      choice(
        alias($.identifier, $.type_identifier),
        $.scoped_type_identifier,
        $.generic_type,
      ),
      '.',
      repeat($._annotation),
      alias($.identifier, $.type_identifier),
    ),

    generic_type: $ => prec.dynamic(PREC.GENERIC, seq(
      choice(
        alias($.identifier, $.type_identifier),
        $.scoped_type_identifier,
      ),
      $.type_arguments,
    )),

    array_type: $ => seq(
      field('element', $._unannotated_type),
      field('dimensions', $.dimensions),
    ),

    integral_type: _ => choice('byte', 'short', 'int', 'long', 'char'),

    floating_point_type: _ => choice('float', 'double'),

    boolean_type: _ => 'boolean',

    void_type: _ => 'void',

    // Methods, parameters and local variables

    _method_header: $ => seq(
      optional(seq(
        field('type_parameters', $.type_parameters),
        repeat($._annotation),
      )),
      field('type', $._unannotated_type),
      $._method_declarator,
      optional($.throws),
    ),

    _method_declarator: $ => seq(
      field('name', choice($.identifier, $._reserved_identifier)),
      field('parameters', $.formal_parameters),
      optional(field('dimensions', $.dimensions)),
    ),

    formal_parameters: $ => seq(
      '(',
      choice(
        optional($.receiver_parameter),
        seq(
          optional(seq($.receiver_parameter, ',')),
          commaSep1(choice($.formal_parameter, $.spread_parameter)),
        ),
        seq($.receiver_parameter, ','),
      ),
      ')',
    ),

    formal_parameter: $ => seq(
      optional($.modifiers),
      field('type', $._unannotated_type),
      $._variable_declarator_id,
    ),

    receiver_parameter: $ => seq(
      repeat($._annotation),
      $._unannotated_type,
      repeat(seq($.identifier, '.')),
      $.this,
    ),

    spread_parameter: $ => seq(
      optional(field('modifiers', $.modifiers)),
      field('type', $._unannotated_type),
      field('annotations', repeat($._annotation)),
      '...',
      $.variable_declarator,
    ),

    throws: $ => seq('throws', commaSep1($._type)),

    local_variable_declaration: $ => seq(
      optional($.modifiers),
      field('type', $._unannotated_type),
      $._variable_declarator_list,
      ';',
    ),

    method_declaration: $ => seq(
      optional($.modifiers),
      $._method_header,
      choice(field('body', $.block), ';'),
    ),

    compact_constructor_declaration: $ => seq(
      optional($.modifiers),
      field('name', $.identifier),
      field('body', $.block),
    ),

    // Contextual keywords that may also stand as names.
    _reserved_identifier: $ => choice(
      prec(-3, alias(
        choice('module', 'open', 'record', 'sealed', 'with'),
        $.identifier,
      )),
      alias(choice('when', 'yield'), $.identifier),
    ),

    this: _ => 'this',

    super: _ => 'super',

    identifier: _ => pattern(`[${ID_START}][${ID_PART}]*`),

    line_comment: _ => token(seq('//', /[^\n\r]*/)),

    block_comment: _ => token(pattern('/\\*[^*]*\\*+([^/*][^*]*\\*+)*/')),
  },
});
