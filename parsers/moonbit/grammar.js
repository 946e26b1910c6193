// MoonBit: packages and imports, type, error-type, struct and enum
// definitions, functions, values and tests, traits and implementations,
// expressions, patterns, strings with interpolation, multi-line strings and
// lexical matching. The external scanner inserts automatic semicolons at line
// breaks, reads floating-point numbers and the line starts of multi-line
// strings, and claims ";" and "for" so that it remembers them.

const commaSep1 = (rule) => seq(rule, repeat(seq(',', rule)));
const commaList = (rule) => optional(seq(commaSep1(rule), optional(',')));
const semiList = ($, rule) => optional(seq(rule, repeat(seq($._semicolon, rule)), optional($._semicolon)));

// Infix operators, tightest first; each level groups to the left.
const BINARY_LEVELS = [
  ['mul', ['*', '/', '%']],
  ['add', ['+', '-']],
  ['shift', ['<<', '>>']],
  ['compare', ['>', '>=', '<=', '<', '==', '!=']],
  ['bit_and', ['&']],
  ['bit_xor', ['^']],
  ['bit_or', ['|']],
  ['and', ['&&']],
  ['or', ['||']],
];

function binaryForms(operand) {
  return BINARY_LEVELS.map(([name, operators]) =>
    prec.left(name, seq(operand, operators.length > 1 ? choice(...operators) : operators[0], operand)));
}

module.exports = grammar({
  name: 'moonbit',

  word: $ => $.lowercase_identifier,

  externals: $ => [
    $._scanner_reset,
    $._automatic_semicolon,
    ';',
    '#|',
    '$|',
    $._double_literal,
    'for',
    $.error_sentinel,
  ],

  extras: $ => [
    /[\x09-\x0D\x20]/,
    $.comment,
    $.block_comment,
    $._scanner_reset,
  ],

  supertypes: $ => [
    $._structure_item,
    $._expression,
    $._statement_expression,
    $._pattern,
    $._type,
  ],

  precedences: $ => [
    // A subscript or a cascade applies to the operand of a prefix operator,
    // but after an infix operator to the whole expression.
    ['subscript', 'unary'],
    ['call', 'unary', 'append', 'mul', 'add', 'shift', 'compare', 'bit_and', 'bit_xor',
      'bit_or', 'test', 'and', 'or', 'pipe', 'cast', 'catch', 'subscript'],
    // After a range only the dot-name forms apply to the right operand.
    ['dot_call', 'range'],
    ['dot_call', 'call'],
    // A method name directly followed by "(" is a method call.
    ['dot_call', $.accessor],
    // A name before "=>" after a pipe is the parameter of a pipe arrow.
    // "..<" after the pattern of "is" continues the pattern as a range.
    [$.range_pattern, $.is_expression],
    [$.pipe_arrow_function_expression, $._simple_expression],
    [$.pipe_arrow_function_expression, $._non_pipe_simple_expression],
    [$.pipe_arrow_function_expression, $.qualified_identifier],
  ],

  conflicts: $ => [
    [$._simple_expression, $._non_pipe_simple_expression],
    [$.block_expression, $.nonempty_block_expression],
    [$.block_expression, $.map_expression],
    [$.block_expression, $.empty_struct_or_map_pattern],
    [$._simple_pattern, $.lexmatch_simple_pattern],
    [$.literal, $.regex_atom_pattern],
    [$.constructor_pattern, $.regex_atom_pattern],
    [$.extenum_definition, $._extenum_extension_target],
    [$.labeled_pattern_pun, $.qualified_identifier],
    [$._simple_pattern, $.list_comprehension_binder],
    [$.any_pattern, $.list_comprehension_binder],
    [$._simple_type, $.positional_parameter],
    [$.identifier, $.positional_parameter],
    [$.identifier, $.optional_label],
    [$.qualified_identifier, $.optional_label],
    [$.qualified_identifier, $.positional_parameter],
    [$.unit_expression, $.parameters],
    [$._expression, $.list_comprehension_for],
    [$._expression, $.list_comprehension_for_binder],
    [$._simple_expression, $.arrow_function_expression],
    [$.qualified_identifier, $.arrow_function_expression],
    [$.atomic_expression, $.map_element_key],
    [$.literal, $.map_element_key],
    [$._simple_expression, $.positional_parameter],
  ],

  rules: {
    structure: $ => optional(seq(
      choice($._structure_item, $.package_statement),
      repeat(seq($._semicolon, choice($._structure_item, $.package_statement))),
      optional($._semicolon),
    )),

    _structure_item: $ => choice(
      $.const_definition,
      $.enum_definition,
      $.error_type_definition,
      $.extenum_definition,
      $.extenum_extension,
      $.function_alias_definition,
      $.function_definition,
      $.impl_declaration,
      $.impl_definition,
      $.import_declaration,
      $.package_declaration,
      $.struct_definition,
      $.test_definition,
      $.trait_alias_definition,
      $.trait_definition,
      $.trait_method_extension,
      $.tuple_struct_definition,
      $.type_alias_definition,
      $.type_definition,
      $.using_declaration,
      $.value_definition,
    ),

    package_statement: $ => choice($.package_apply_statement, $.package_assignment_statement),

    package_declaration: $ => seq('package', $.string_literal),

    import_declaration: $ => seq(
      optional($.attributes),
      'import',
      choice(
        seq('{', commaList($.import_item), '}', optional($.package_import_for_clause)),
        seq($.package_import_kind, '{', commaList($.import_item), '}'),
        seq('(', repeat($.import_item), ')'),
      ),
    ),

    import_item: $ => seq(
      field('path', $.string_literal),
      optional(seq(optional('as'), field('alias', $.package_identifier))),
    ),

    package_import_for_clause: $ => seq('for', field('kind', $.package_import_kind)),

    package_import_kind: $ => $.string_literal,

    package_assignment_statement: $ => seq(
      field('name', $.package_statement_identifier),
      '=',
      field('value', $.package_expression),
    ),

    package_apply_statement: $ => seq(
      field('name', $.package_statement_identifier),
      '(',
      commaList($.package_argument),
      ')',
    ),

    package_argument: $ => seq(
      field('label', choice($.package_statement_identifier, $.string_literal)),
      ':',
      field('value', $.package_expression),
    ),

    package_expression: $ => choice(
      $.boolean_literal,
      $.integer_literal,
      $.string_literal,
      $.package_array_expression,
      $.package_map_expression,
    ),

    package_array_expression: $ => seq('[', commaList($.package_expression), ']'),

    package_map_expression: $ => seq('{', commaList($.package_map_entry), '}'),

    package_map_entry: $ => seq(
      field('key', $.string_literal),
      ':',
      field('value', $.package_expression),
    ),

    visibility: $ => choice('priv', seq('pub', optional($.pub_attribute))),

    pub_attribute: $ => seq('(', choice('readonly', 'all', 'open'), ')'),

    derive_item: $ => seq($.type_name, optional($.arguments)),

    derive_directive: $ => seq('derive', '(', commaList($.derive_item), ')'),

    // Type definitions.

    type_definition: $ => seq(
      optional($.attributes),
      optional($.visibility),
      optional('extern'),
      'type',
      $.identifier,
      optional($.type_parameters),
      optional(seq('=', $._type)),
      optional($.derive_directive),
    ),

    error_type_definition: $ => seq(
      optional($.attributes),
      optional($.visibility),
      optional('extern'),
      choice(seq('type', '!'), 'suberror'),
      $.identifier,
      optional(choice(
        $._type,
        seq('{', semiList($, $.enum_constructor), '}'),
      )),
      optional($.derive_directive),
    ),

    type_alias_target: $ => seq($.identifier, optional(seq('as', $.identifier))),

    type_alias_targets: $ => choice(
      seq($._type, 'as', $.identifier, optional($.type_parameters)),
      seq($._type, '=', $._type),
      $.dot_identifier,
      seq($.package_identifier, $.dot_identifier),
      seq($.package_identifier, '.(', commaList($.type_alias_target), ')'),
    ),

    type_alias_definition: $ => seq(
      optional($.attributes),
      optional($.visibility),
      'typealias',
      $.type_alias_targets,
    ),

    struct_definition: $ => seq(
      optional($.attributes),
      optional($.visibility),
      'struct',
      $.identifier,
      optional($.type_parameters),
      '{',
      semiList($, $._struct_body_item),
      '}',
      optional($.derive_directive),
    ),

    _struct_body_item: $ => choice($.struct_field_declaration, $.struct_constructor_declaration),

    tuple_struct_definition: $ => seq(
      optional($.attributes),
      optional($.visibility),
      'struct',
      $.identifier,
      optional($.type_parameters),
      '(',
      commaList($._type),
      ')',
      optional($.derive_directive),
    ),

    struct_field_declaration: $ => seq(
      optional($.visibility),
      optional($.mutability),
      $._lowercase_identifier,
      ':',
      $._type,
    ),

    struct_constructor_declaration: $ => seq(
      optional($.attributes),
      optional('async'),
      'fn',
      optional($.type_parameters),
      $._lowercase_identifier,
      alias($._signature_parameters, $.parameters),
      optional(choice(seq('->', $.return_type), $.error_annotation)),
    ),

    enum_definition: $ => seq(
      optional($.attributes),
      optional($.visibility),
      'enum',
      $.identifier,
      optional($.type_parameters),
      '{',
      semiList($, $.enum_constructor),
      '}',
      optional($.derive_directive),
    ),

    extenum_definition: $ => seq(
      optional($.attributes),
      optional('declare'),
      optional($.visibility),
      'extenum',
      $.identifier,
      optional($.type_parameters),
      $._extenum_body,
      optional($.derive_directive),
    ),

    extenum_extension: $ => seq(
      optional($.attributes),
      optional('declare'),
      optional($.visibility),
      'extenum',
      $._extenum_extension_target,
      optional($.type_parameters),
      '+=',
      $._extenum_body,
      optional($.derive_directive),
    ),

    _extenum_extension_target: $ => choice(
      $.identifier,
      seq($.package_identifier, $.dot_uppercase_identifier),
    ),

    _extenum_body: $ => seq('{', semiList($, $.enum_constructor), '}'),

    enum_constructor_payload: $ => choice(
      seq('=', $.integer_literal),
      seq('(', commaSep1($.constructor_parameter), optional(','), ')'),
    ),

    enum_constructor: $ => seq($._uppercase_identifier, optional($.enum_constructor_payload)),

    constructor_parameter: $ => seq(
      optional('mut'),
      optional(seq($.label, ':')),
      $._type,
    ),

    // Functions, values and tests.

    value_definition: $ => seq(
      optional($.attributes),
      optional($.visibility),
      'let',
      $._lowercase_identifier,
      choice(
        $.type_annotation,
        seq(optional($.type_annotation), '=', $._expression),
      ),
    ),

    const_definition: $ => seq(
      optional($.attributes),
      optional($.pub),
      'const',
      $._uppercase_identifier,
      optional($.type_annotation),
      '=',
      $._expression,
    ),

    external_linkage: $ => seq('extern', $.string_literal),

    external_source: $ => choice(
      seq($.string_literal, optional($.string_literal)),
      $.multiline_string_literal,
    ),

    function_definition: $ => seq(
      optional($.attributes),
      optional('declare'),
      optional($.visibility),
      optional($.external_linkage),
      optional('async'),
      'fn',
      optional($.type_parameters),
      $.function_identifier,
      optional('!'),
      optional(alias($._signature_parameters, $.parameters)),
      choice(
        seq(
          optional(choice(seq('->', $.return_type), $.error_annotation)),
          choice(
            seq(optional($.where_clause), $.block_expression),
            seq('=', $.external_source),
          ),
        ),
        seq('->', $.return_type),
        $.error_annotation,
      ),
    ),

    _signature_parameters: $ => seq('(', commaList($._signature_parameter), ')'),

    _signature_parameter: $ => choice($.parameter, alias($.bare_type_parameter, $.parameter)),

    bare_type_parameter: $ => $._type,

    test_definition: $ => seq(
      optional($.attributes),
      optional('async'),
      'test',
      optional($.string_literal),
      optional($.parameters),
      $.block_expression,
    ),

    // Traits, implementations and aliases.

    trait_definition: $ => seq(
      optional($.attributes),
      optional($.visibility),
      'trait',
      $.identifier,
      optional($.super_trait_declaration),
      optional(seq('{', semiList($, $.trait_method_declaration), '}')),
    ),

    super_trait_declaration: $ => seq(
      ':',
      optional(seq($.qualified_type_identifier, repeat(seq('+', $.qualified_type_identifier)))),
    ),

    trait_method_parameter: $ => choice($._type, $.parameter),

    trait_method_declaration: $ => seq(
      optional($.attributes),
      optional('async'),
      optional(seq('fn', optional($.type_parameters))),
      $.function_identifier,
      optional('!'),
      optional($.type_parameters),
      '(',
      commaList($.trait_method_parameter),
      ')',
      optional(seq('->', $.return_type)),
      optional($.trait_method_default_annotation),
    ),

    trait_method_default_annotation: $ => seq('=', '_'),

    trait_alias_target: $ => seq($.identifier, optional(seq('as', $.identifier))),

    trait_alias_targets: $ => choice(
      $.dot_identifier,
      seq($.package_identifier, $.dot_identifier),
      seq($._type, '=', $._type),
      seq($._type, 'as', $.identifier, optional($.type_parameters)),
      seq($.package_identifier, '.(', commaList($.trait_alias_target), ')'),
    ),

    trait_alias_definition: $ => seq(
      optional($.attributes),
      optional($.visibility),
      'traitalias',
      $.trait_alias_targets,
    ),

    function_alias_target: $ => seq(
      $._lowercase_identifier,
      optional(seq('as', $._lowercase_identifier)),
    ),

    function_alias_targets: $ => choice(
      $.function_alias_target,
      seq($.package_identifier, $.dot_lowercase_identifier, optional(seq('as', $._lowercase_identifier))),
      seq('(', commaSep1($.function_alias_target), optional(','), ')'),
      seq($.package_identifier, '.(', commaList($.function_alias_target), ')'),
      seq($.type_name, '::', choice(
        seq($._lowercase_identifier, optional(seq('as', $._lowercase_identifier))),
        seq('(', commaList($.function_alias_target), ')'),
      )),
      seq($._lowercase_identifier, '=', $.qualified_identifier),
    ),

    function_alias_definition: $ => seq(
      optional($.attributes),
      optional($.visibility),
      'fnalias',
      $.function_alias_targets,
    ),

    using_target: $ => choice(
      $._lowercase_identifier,
      seq('trait', $.qualified_type_identifier, optional(seq('as', $.identifier))),
      seq('type', $._type, optional(seq('as', $.identifier))),
    ),

    using_targets: $ => seq(
      choice($.package_identifier, seq($.type_name, '::')),
      '{',
      commaList($.using_target),
      '}',
    ),

    using_declaration: $ => seq(
      optional($.attributes),
      optional($.visibility),
      'using',
      $.using_targets,
    ),

    impl_definition: $ => seq(
      optional($.attributes),
      optional($.visibility),
      'impl',
      optional($.type_parameters),
      $.type_name,
      optional(seq('for', $._type)),
      'with',
      optional(seq('fn', optional($.type_parameters))),
      $.function_identifier,
      optional('!'),
      $.parameters,
      optional(seq('->', $.return_type)),
      choice($.block_expression, seq('=', $.external_source)),
    ),

    impl_declaration: $ => seq(
      optional($.attributes),
      optional($.visibility),
      'impl',
      optional($.type_parameters),
      $.type_name,
      'for',
      $._type,
    ),

    trait_method_extension: $ => seq(
      optional($.attributes),
      optional($.visibility),
      'extend',
      field('type', $.type_name),
      'with',
      field('trait', $.type_name),
      '::',
      '{',
      commaSep1($.extended_method),
      optional(','),
      '}',
    ),

    extended_method: $ => seq(
      $._lowercase_identifier,
      optional(seq('as', $._lowercase_identifier)),
    ),

    // Expressions.

    _complex_expression: $ => choice(
      $.arrow_function_expression,
      $.for_expression,
      $.for_in_expression,
      $.if_expression,
      $.lexmatch_expression,
      $.lexscan_expression,
      $.loop_expression,
      $.match_expression,
      $.try_catch_expression,
      $.try_expression,
      $.while_expression,
    ),

    _arrow_function_body: $ => choice(
      $._expression,
      $.assign_expression,
      $.raise_expression,
      $.unfinished,
    ),

    arrow_function_expression: $ => seq(
      choice($.parameters, $._lowercase_identifier, '_'),
      '=>',
      $._arrow_function_body,
    ),

    pipe_arrow_function_expression: $ => seq(
      choice($.parameters, $._lowercase_identifier, '_'),
      '=>',
      $.block_expression,
    ),

    _expression: $ => choice($._simple_expression, $._complex_expression),

    _simple_expression: $ => choice(
      $.atomic_expression,
      $.qualified_identifier,
      '_',
      $.unary_expression,
      $.binary_expression,
      $.as_expression,
      $.is_expression,
      $.range_expression,
      $.append_expression,
      $.regex_match_expression,
      $.lexmatch_test_expression,
      $.apply_expression,
      $.dot_apply_expression,
      $.dot_dot_apply_expression,
      $.access_expression,
      $.array_access_expression,
      $.method_expression,
      $.constructor_expression,
      $.unit_expression,
      $.tuple_expression,
      $.parenthesized_expression,
      $.constraint_expression,
      $.array_expression,
      $.map_expression,
      $.struct_expression,
      alias($.nonempty_block_expression, $.block_expression),
      $.anonymous_lambda_expression,
      $.anonymous_matrix_lambda_expression,
    ),

    _non_pipe_expression: $ => choice(
      $._non_pipe_simple_expression,
      alias($.non_pipe_binary_expression, $.binary_expression),
    ),

    _non_pipe_simple_expression: $ => choice(
      $.atomic_expression,
      $.qualified_identifier,
      '_',
      $.unary_expression,
      $.as_expression,
      $.is_expression,
      $.range_expression,
      $.append_expression,
      $.regex_match_expression,
      $.lexmatch_test_expression,
      $.apply_expression,
      $.dot_apply_expression,
      $.dot_dot_apply_expression,
      $.access_expression,
      $.array_access_expression,
      $.method_expression,
      $.constructor_expression,
      $.unit_expression,
      $.tuple_expression,
      $.parenthesized_expression,
      $.constraint_expression,
      $.array_expression,
      $.map_expression,
      $.struct_expression,
      alias($.nonempty_block_expression, $.block_expression),
      $.anonymous_lambda_expression,
      $.anonymous_matrix_lambda_expression,
    ),

    atomic_expression: $ => choice($.literal, $.string_interpolation),

    // Literals and strings.

    string_interpolation: $ => seq(
      choice('"', 'b"'),
      repeat($.string_fragment),
      $.interpolator,
      repeat(choice($.interpolator, $.string_fragment)),
      '"',
    ),

    interpolator: $ => seq('\\{', $._expression, '}'),

    literal: $ => choice(
      $.boolean_literal,
      $.integer_literal,
      $.float_literal,
      $.double_literal,
      $.byte_literal,
      $.byte_escape_literal,
      $.char_literal,
      $.string_literal,
      $.bytes_literal,
      $.regex_literal,
      $.multiline_string_literal,
    ),

    boolean_literal: $ => choice('true', 'false'),

    integer_literal: $ => /([0-9][0-9_]*|0[bB][01_]+|0[oO][0-7_]+|0[xX][0-9a-fA-F_]+)(L|N|U|UL)?/,

    // "F" counts only directly after the number.
    float_literal: $ => seq($._double_literal, token.immediate('F')),

    double_literal: $ => $._double_literal,

    byte_literal: $ => seq('b\'', choice(token.immediate(/[^'\\]|\\/), $.escape_sequence), '\''),

    char_literal: $ => seq('\'', choice(token.immediate(/[^'\\]|\\/), $.escape_sequence), '\''),

    byte_escape_literal: $ => /\\o[0-7]{1,3}|\\x[0-9a-fA-F]{1,2}/,

    string_literal: $ => seq('"', repeat($.string_fragment), '"'),

    bytes_literal: $ => seq('b"', repeat($.string_fragment), '"'),

    regex_literal: $ => seq(choice('re"', 'reb"'), repeat($.string_fragment), '"'),

    string_fragment: $ => choice($.unescaped_string_fragment, $.escape_sequence),

    // Inside strings a backslash pair outranks the numeric escapes of
    // character literals, and plain text outranks comments.
    unescaped_string_fragment: $ => choice(
      token.immediate(prec(1, /\\[^"'\\bfnrt{]/)),
      token.immediate(prec(1, /[^"\\]+/)),
    ),

    escape_sequence: $ => choice(
      token.immediate(/\\["'\\bfnrt]/),
      token.immediate(/\\o[0-7]{1,3}/),
      token.immediate(/\\x[0-9a-fA-F]{1,2}/),
      token.immediate(/\\x\{[0-9a-fA-F]+\}/),
      token.immediate(/\\u[0-9a-fA-F]{4}/),
      token.immediate(/\\u\{[0-9a-fA-F]+\}/),
    ),

    multiline_string_content: $ => token.immediate(/[^\n]*/),

    multiline_string_fragment: $ => seq('#|', $.multiline_string_content),

    // The text of an interpolating line outranks every other token there.
    multiline_interpolation_content: $ => choice(
      $.interpolator,
      token.immediate(prec(1, /\\[^{]/)),
      token.immediate(prec(1, /[^\\\n]+/)),
    ),

    multiline_interpolation_fragment: $ => seq('$|', repeat($.multiline_interpolation_content)),

    multiline_string_literal: $ => prec.right(repeat1(choice(
      $.multiline_string_fragment,
      $.multiline_interpolation_fragment,
    ))),

    // Operators.

    unary_expression: $ => prec.left('unary', seq(choice('!', '+', '-', 'not'), $._simple_expression)),

    non_pipe_binary_expression: $ => choice(...binaryForms($._non_pipe_expression)),

    binary_expression: $ => choice(
      ...binaryForms($._simple_expression),
      prec.left('pipe', seq(
        $._simple_expression,
        '|>',
        choice($._simple_expression, $.pipe_arrow_function_expression),
      )),
      prec.left('pipe', seq(
        $._non_pipe_expression,
        '<|',
        choice($._non_pipe_expression, $.pipe_arrow_function_expression),
      )),
    ),

    struct_expression: $ => choice(
      seq('{', choice(
        $.labeled_expression,
        seq(
          choice($.labeled_expression, $.labeled_expression_pun),
          ',',
          commaList($.struct_field_expression),
        ),
      ), '}'),
      seq('{', '..', $._expression, optional(seq(',', commaList($.struct_field_expression))), '}'),
      seq($.type_name, '::', '{', optional(choice(
        seq(commaSep1($.struct_field_expression), optional(',')),
        seq('..', $._expression, optional(seq(',', commaList($.struct_field_expression)))),
      )), '}'),
    ),

    struct_field_expression: $ => choice($.labeled_expression, $.labeled_expression_pun),

    labeled_expression: $ => seq($._lowercase_identifier, ':', $._expression),

    labeled_expression_pun: $ => $._lowercase_identifier,

    block_expression: $ => seq('{', semiList($, $._statement_expression), '}'),

    nonempty_block_expression: $ => seq(
      '{',
      $._statement_expression,
      repeat(seq($._semicolon, $._statement_expression)),
      optional($._semicolon),
      '}',
    ),

    anonymous_lambda_expression: $ => seq(
      optional('async'),
      'fn',
      optional('!'),
      $.parameters,
      optional(choice(seq('->', $.return_type), $.error_annotation)),
      $.block_expression,
    ),

    anonymous_matrix_lambda_expression: $ => seq(
      optional('async'),
      'fn',
      optional('!'),
      '{',
      semiList($, $.matrix_case_clause),
      '}',
    ),

    pattern_guard: $ => seq('if', $._expression),

    matrix_case_clause: $ => seq(
      commaSep1($._pattern),
      optional(','),
      optional($.pattern_guard),
      '=>',
      $._statement_expression,
    ),

    constructor_expression: $ => choice(
      $._uppercase_identifier,
      seq($.package_identifier, $.dot_uppercase_identifier),
      seq($.type_name, '::', $._uppercase_identifier),
    ),

    labelled_argument: $ => seq($._lowercase_identifier, '=', $._expression),

    forwarded_labelled_argument: $ => $.label,

    optional_argument: $ => seq($.optional_label, '=', $._expression),

    forwarded_optional_argument: $ => $.optional_label,

    argument: $ => choice(
      $._expression,
      $.labelled_argument,
      $.forwarded_labelled_argument,
      $.optional_argument,
      $.forwarded_optional_argument,
    ),

    apply_operator: $ => choice('!', '!!', '?'),

    arguments: $ => seq('(', commaList($.argument), ')'),

    apply_expression: $ => prec('call', seq($._simple_expression, optional($.apply_operator), $.arguments)),

    array_access_expression: $ => prec('subscript', seq(
      $._simple_expression,
      '[',
      choice($._expression, seq(optional($._expression), ':', optional($._expression))),
      ']',
    )),

    dot_apply_expression: $ => prec('dot_call', seq(
      $._simple_expression,
      $.dot_identifier,
      '(',
      commaList($.argument),
      ')',
    )),

    dot_dot_apply_expression: $ => prec('subscript', seq(
      $._simple_expression,
      $.dot_dot_identifier,
      '(',
      commaList($.argument),
      ')',
    )),

    access_expression: $ => prec('call', seq($._simple_expression, $.accessor)),

    accessor: $ => choice($.dot_identifier, seq('.', /[0-9]+/)),

    method_expression: $ => seq($.type_name, '::', $._lowercase_identifier),

    unit_expression: $ => seq('(', ')'),

    tuple_expression: $ => seq(
      '(',
      $._expression,
      choice(',', seq(repeat1(seq(',', $._expression)), optional(','))),
      ')',
    ),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    constraint_expression: $ => seq('(', $._expression, ':', $._type, ')'),

    array_expression: $ => choice(
      seq('[', optional(seq(
        optional('..'),
        $._expression,
        repeat(seq(',', optional('..'), $._expression)),
        optional(','),
      )), ']'),
      $.iterator_expression,
      $.list_comprehension_expression,
    ),

    iterator_expression: $ => seq('[|', optional(seq(
      optional('..'),
      $._expression,
      repeat(seq(',', optional('..'), $._expression)),
      optional(','),
    )), '|]'),

    list_comprehension_expression: $ => seq(
      '[',
      choice($.list_comprehension_for, $.list_comprehension_for_in),
      optional($.list_comprehension_guard),
      '=>',
      $._expression,
      ']',
    ),

    list_comprehension_for_in: $ => seq(
      'for',
      $.list_comprehension_binder,
      repeat(seq(',', choice($.list_comprehension_binder, '$...'))),
      'in',
      $._expression,
      optional(seq(
        $._semicolon,
        optional(comprehensionBinders($)),
        optional(seq($._semicolon, optional(comprehensionBinders($)))),
      )),
    ),

    list_comprehension_for: $ => seq('for', choice(
      seq(comprehensionBinders($), optional(comprehensionTail($))),
      comprehensionTail($),
    )),

    list_comprehension_for_binder: $ => seq($._lowercase_identifier, '=', $._simple_expression),

    list_comprehension_binder: $ => choice(
      $._lowercase_identifier,
      '_',
      $.constructor_pattern,
      $.struct_pattern,
      $.tuple_pattern,
    ),

    list_comprehension_guard: $ => seq('if', $._expression),

    map_expression: $ => seq('{', commaList($.map_element_expression), '}'),

    map_element_key: $ => choice(
      $.literal,
      seq('-', choice($.integer_literal, $.float_literal, $.double_literal)),
    ),

    map_element_expression: $ => seq($.map_element_key, ':', $._expression),

    as_expression: $ => prec.left('cast', seq($._simple_expression, 'as', $.type_name)),

    is_expression: $ => prec.left('test', seq(
      $._simple_expression,
      'is',
      choice($._simple_pattern, $.range_pattern),
    )),

    // Control flow.

    match_expression: $ => seq(
      'match',
      $._simple_expression,
      '{',
      semiList($, $.case_clause),
      '}',
    ),

    lexmatch_expression: $ => seq(
      'lexmatch',
      $._simple_expression,
      optional(seq(choice('using', 'with'), choice('first', 'longest'))),
      '{',
      semiList($, $.lexmatch_case_clause),
      '}',
    ),

    lexscan_expression: $ => seq(
      'lexscan',
      $._simple_expression,
      optional(seq('with', $._lowercase_identifier)),
      '{',
      semiList($, $.lexscan_case_clause),
      '}',
    ),

    lexscan_case_clause: $ => seq(
      $.lexscan_case_pattern,
      optional($.pattern_guard),
      '=>',
      $._statement_expression,
    ),

    // Lexical matching and regex patterns.

    lexscan_case_pattern: $ => choice(
      $._lowercase_identifier,
      $.any_pattern,
      $.regex_pattern,
      seq('(', $.regex_pattern, ',', commaSep1($.regex_match_binding), optional(','), ')'),
    ),

    lexmatch_test_expression: $ => prec.left('cast', seq(
      $._simple_expression,
      'lexmatch?',
      $.lexmatch_pattern,
    )),

    append_expression: $ => choice(
      prec.left('append', seq($.left_value, '<+', $._simple_expression)),
      prec.left('append', seq($._simple_expression, '<?', $._simple_expression)),
    ),

    regex_match_expression: $ => prec.left('test', seq(
      $._simple_expression,
      '=~',
      $.regex_match_rhs,
    )),

    regex_match_rhs: $ => choice(
      $.regex_atom_pattern,
      seq('(', $.regex_as_pattern, ',', commaList($.regex_match_binding), ')'),
    ),

    regex_match_binding: $ => choice(
      $.label,
      seq($._lowercase_identifier, '=', $.identifier),
    ),

    regex_pattern: $ => $.regex_as_pattern,

    regex_as_pattern: $ => choice(
      seq($.regex_atom_pattern, 'as', $.identifier),
      $.regex_or_pattern,
    ),

    regex_or_pattern: $ => seq(
      $.regex_sequence_pattern,
      repeat(seq('|', $.regex_sequence_pattern)),
    ),

    regex_sequence_pattern: $ => seq(
      $.regex_atom_pattern,
      repeat(seq('+', $.regex_atom_pattern)),
    ),

    regex_atom_pattern: $ => choice(
      $.regex_literal,
      $.constructor_expression,
      seq('(', $.regex_as_pattern, ')'),
    ),

    case_clause: $ => seq(
      $._pattern,
      optional($.pattern_guard),
      '=>',
      $._statement_expression,
    ),

    lexmatch_case_clause: $ => seq(
      choice(
        $.lexmatch_pattern,
        $.regex_as_pattern,
        seq('(', $.regex_as_pattern, ',', commaList($.regex_match_binding), ')'),
      ),
      optional($.pattern_guard),
      '=>',
      $._statement_expression,
    ),

    break_expression: $ => prec.right(seq(
      'break',
      optional($.label),
      optional(seq($._expression, repeat(seq(',', choice($._expression, '$...'))))),
    )),

    continue_expression: $ => prec.right(seq(
      'continue',
      optional($.label),
      optional(seq($._expression, repeat(seq(',', choice($._expression, '$...'))))),
    )),

    try_catch_expression: $ => prec.right('catch', seq(
      optional('try'),
      $._simple_expression,
      $.try_catch_clause,
      optional($.try_else_clause),
    )),

    try_expression: $ => seq('try', choice('?', '!'), $._simple_expression),

    try_catch_clause: $ => prec.right(seq(
      'catch',
      optional('!'),
      '{',
      semiList($, $.case_clause),
      '}',
      optional($.noraise_clause),
    )),

    noraise_clause: $ => seq('noraise', '{', semiList($, $.case_clause), '}'),

    try_else_clause: $ => seq('else', '{', semiList($, $.case_clause), '}'),

    if_expression: $ => prec.right(seq(
      'if',
      $._simple_expression,
      $.block_expression,
      optional($.else_clause),
    )),

    else_clause: $ => seq('else', choice($.block_expression, $.if_expression)),

    nobreak_clause: $ => seq('nobreak', $.block_expression),

    // Blocks, bindings and statements.

    _statement_expression: $ => choice(
      $._expression,
      $.and_expression,
      $.assign_expression,
      $.break_expression,
      $.continue_expression,
      $.defer_expression,
      $.enum_definition,
      $.guard_expression,
      $.guard_let_expression,
      $.let_expression,
      $.let_mut_expression,
      $.letrec_expression,
      $.named_lambda_expression,
      $.named_matrix_expression,
      $.proof_assert_expression,
      $.proof_let_expression,
      $.raise_expression,
      $.return_expression,
      $.struct_definition,
      $.type_definition,
      $.unfinished,
    ),

    defer_expression: $ => seq(choice('defer', 'errdefer'), $._expression),

    proof_assert_expression: $ => seq('proof_assert', $._expression),

    proof_let_expression: $ => seq('proof_let', $._lowercase_identifier, '=', $._expression),

    unfinished: $ => '...',

    let_expression: $ => seq('let', $._pattern, optional($.type_annotation), '=', $._expression),

    letrec_expression: $ => seq('letrec', $._pattern, optional($.type_annotation), '=', $._expression),

    and_expression: $ => seq('and', $._pattern, optional($.type_annotation), '=', $._expression),

    let_mut_expression: $ => seq(
      'let',
      'mut',
      $._lowercase_identifier,
      optional($.type_annotation),
      '=',
      $._expression,
    ),

    guard_expression: $ => prec.right(seq(
      choice('guard', 'guard!'),
      $._simple_expression,
      optional($.guard_else_expression),
    )),

    guard_else_expression: $ => seq('else', $.block_expression),

    guard_let_expression: $ => prec.right(seq(
      choice('guard', 'guard!'),
      'let',
      $._pattern,
      '=',
      $._simple_expression,
      optional($.guard_let_else_expression),
    )),

    guard_let_else_expression: $ => seq('else', '{', semiList($, $.case_clause), '}'),

    assign_operator: $ => choice('=', '+=', '-=', '*=', '/=', '%='),

    assign_expression: $ => seq($.left_value, $.assign_operator, $._expression),

    left_value: $ => choice($.qualified_identifier, $.access_expression, $.array_access_expression),

    named_lambda_expression: $ => seq(
      optional('async'),
      'fn',
      $._lowercase_identifier,
      optional('!'),
      $.parameters,
      optional(choice(seq('->', $.return_type), $.error_annotation)),
      $.block_expression,
    ),

    named_matrix_expression: $ => seq(
      optional('async'),
      'fn',
      $._lowercase_identifier,
      optional('!'),
      '{',
      semiList($, $.matrix_case_clause),
      '}',
    ),

    loop_label: $ => seq($.label, ':'),

    where_clause_field: $ => seq($._lowercase_identifier, ':', $._expression),

    where_clause: $ => seq('where', '{', commaList($.where_clause_field), '}'),

    while_expression: $ => prec.right(seq(
      optional($.loop_label),
      'while',
      $._simple_expression,
      $.block_expression,
      optional(choice($.else_clause, $.nobreak_clause)),
    )),

    loop_expression: $ => seq(
      optional($.loop_label),
      'loop',
      $._expression,
      repeat(seq(',', choice($._expression, '$...'))),
      '{',
      semiList($, $.matrix_case_clause),
      '}',
    ),

    for_binder: $ => seq($._lowercase_identifier, '=', $._expression),

    for_expression: $ => prec.right(seq(
      optional($.loop_label),
      'for',
      optional(forBinders($)),
      optional(seq(
        $._semicolon,
        optional($._expression),
        optional(seq($._semicolon, optional(forBinders($)))),
      )),
      $.block_expression,
      optional(choice($.else_clause, $.nobreak_clause)),
      optional($.where_clause),
    )),

    for_in_expression: $ => prec.right(seq(
      optional($.loop_label),
      'for',
      optional(seq($._pattern, repeat(seq(',', choice($._pattern, '$...'))))),
      'in',
      $._expression,
      optional(seq(
        $._semicolon,
        optional(forBinders($)),
        optional(seq($._semicolon, optional(forBinders($)))),
      )),
      $.block_expression,
      optional(choice($.else_clause, $.nobreak_clause)),
      optional($.where_clause),
    )),

    range_expression: $ => prec.left('range', seq(
      $._simple_expression,
      choice('..<', '..=', '..<=', '..>', '..>=', token(prec(1, '>..')), token(prec(1, '>=..'))),
      $._simple_expression,
    )),

    return_expression: $ => prec.right(seq('return', optional($._expression))),

    raise_expression: $ => seq('raise', $._expression),

    // Patterns.

    _pattern: $ => choice(
      $._simple_pattern,
      $.as_pattern,
      $.or_pattern,
      $.default_pattern,
      $.range_pattern,
    ),

    as_pattern: $ => prec.left(1, seq($._pattern, 'as', $._lowercase_identifier)),

    or_pattern: $ => prec.right(2, seq($._pattern, '|', $._pattern)),

    default_pattern: $ => prec.left(1, seq(
      $._pattern,
      'with',
      commaSep1($.default_pattern_binding),
      optional(','),
    )),

    // The value takes a following "|" as an operator.
    default_pattern_binding: $ => prec.right(seq($._lowercase_identifier, '=', $._non_pipe_expression)),

    _simple_pattern: $ => choice(
      $._lowercase_identifier,
      '..',
      $.parenthesized_pattern,
      $.atomic_pattern,
      $.any_pattern,
      $.constructor_pattern,
      $.tuple_pattern,
      $.constraint_pattern,
      $.array_pattern,
      $.struct_pattern,
      $.map_pattern,
      $.empty_struct_or_map_pattern,
    ),

    parenthesized_pattern: $ => seq('(', $._pattern, ')'),

    atomic_pattern: $ => choice(
      $.literal,
      seq('-', choice($.integer_literal, $.float_literal, $.double_literal)),
    ),

    any_pattern: $ => '_',

    constructor_pattern_argument: $ => choice(
      $._pattern,
      $.label,
      seq($._lowercase_identifier, '=', $._pattern),
    ),

    // A "(" after the constructor always opens its argument list.
    constructor_pattern: $ => prec.right(choice(
      seq($.constructor_expression, optional(constructorArguments($))),
      seq($.type_name, '::', choice('_', '..'), optional(constructorArguments($))),
    )),

    tuple_pattern: $ => seq(
      '(',
      $._pattern,
      repeat1(seq(',', $._pattern)),
      optional(','),
      ')',
    ),

    constraint_pattern: $ => seq('(', $._pattern, ':', $._type, ')'),

    array_pattern: $ => seq('[', commaList($.array_sub_pattern), ']'),

    bitstring_pattern: $ => seq(choice(/[iu][0-9]+(be|le)?/, 'v128le'), '(', $._pattern, ')'),

    lexmatch_pattern: $ => choice(
      $.lexmatch_simple_pattern,
      $.lexmatch_sequence_pattern,
      $.lexmatch_or_pattern,
      $.lexmatch_as_pattern,
      $.lexmatch_range_pattern,
    ),

    lexmatch_sequence_pattern: $ => prec.left(3, seq(
      $.lexmatch_simple_pattern,
      repeat1($.lexmatch_simple_pattern),
    )),

    lexmatch_or_pattern: $ => prec.right(2, seq($.lexmatch_pattern, '|', $.lexmatch_pattern)),

    lexmatch_as_pattern: $ => prec.left(1, seq($.lexmatch_pattern, 'as', $._lowercase_identifier)),

    lexmatch_range_pattern: $ => prec(4, seq(
      $.lexmatch_simple_pattern,
      choice('..<', '..='),
      $.lexmatch_simple_pattern,
    )),

    lexmatch_simple_pattern: $ => choice(
      $._lowercase_identifier,
      $.any_pattern,
      $.atomic_pattern,
      $.constructor_pattern,
      $.constraint_pattern,
      $.array_pattern,
      $.lexmatch_tuple_pattern,
      $.lexmatch_parenthesized_pattern,
    ),

    lexmatch_tuple_pattern: $ => seq(
      '(',
      $.lexmatch_pattern,
      repeat1(seq(',', $.lexmatch_pattern)),
      optional(','),
      ')',
    ),

    lexmatch_parenthesized_pattern: $ => seq('(', $.lexmatch_pattern, ')'),

    array_sub_pattern: $ => choice(
      $._pattern,
      $.bitstring_pattern,
      seq('..', choice($.string_literal, $.bytes_literal, $.qualified_identifier, $.constructor_expression)),
    ),

    struct_pattern: $ => seq(
      '{',
      commaSep1($.struct_field_pattern),
      optional(','),
      optional('..'),
      '}',
    ),

    struct_field_pattern: $ => choice($.labeled_pattern, $.labeled_pattern_pun),

    labeled_pattern: $ => seq($._lowercase_identifier, ':', $._pattern),

    labeled_pattern_pun: $ => $._lowercase_identifier,

    map_pattern: $ => seq(
      '{',
      commaSep1($.map_element_pattern),
      optional(','),
      optional('..'),
      '}',
    ),

    map_element_pattern: $ => seq($.map_element_key, optional('?'), ':', $._pattern),

    empty_struct_or_map_pattern: $ => seq('{', '}'),

    range_pattern: $ => prec(3, seq($._simple_pattern, choice('..<', '..<=', '..='), $._simple_pattern)),

    // Types.

    _type: $ => choice($._simple_type, $.function_type),

    tuple_type: $ => seq('(', $._type, repeat1(seq(',', $._type)), optional(','), ')'),

    function_type: $ => seq(
      optional('async'),
      '(',
      commaList($._type),
      ')',
      '->',
      $.return_type,
    ),

    _simple_type: $ => choice(
      $.qualified_type_identifier,
      '_',
      $.apply_type,
      $.option_type,
      $.parenthesized_type,
      $.trait_object_type,
      $.tuple_type,
    ),

    parenthesized_type: $ => seq('(', $._type, ')'),

    apply_type: $ => seq($.qualified_type_identifier, $.type_arguments),

    option_type: $ => seq($._simple_type, '?'),

    trait_object_type: $ => seq('&', $.qualified_type_identifier),

    type_arguments: $ => seq('[', commaSep1($._type), optional(','), ']'),

    type_parameters: $ => seq('[', commaSep1($.type_identifier), optional(','), ']'),

    type_annotation: $ => seq(':', $._type),

    error_annotation: $ => prec.right(choice(
      seq('raise', optional(choice($._type, '?'))),
      seq('noraise', optional(seq('+', 'nocancel'))),
      'nocancel',
    )),

    return_type: $ => prec.right(choice(
      $._type,
      seq($._simple_type, '!', optional($._type)),
      seq($._simple_type, '?', $._type),
      seq($._simple_type, $.error_annotation),
    )),

    label: $ => seq($._lowercase_identifier, '~'),

    optional_label: $ => seq($._lowercase_identifier, '?'),

    positional_parameter: $ => seq(choice($._lowercase_identifier, '_'), optional($.type_annotation)),

    labelled_parameter: $ => seq($.label, optional($.type_annotation)),

    optional_parameter: $ => seq($.optional_label, optional($.type_annotation)),

    optional_parameter_with_default: $ => seq(
      choice($.label, $.optional_label),
      optional($.type_annotation),
      '=',
      $._expression,
    ),

    parameter: $ => choice(
      $.positional_parameter,
      $.labelled_parameter,
      $.optional_parameter,
      $.optional_parameter_with_default,
    ),

    parameters: $ => seq('(', commaList($.parameter), ')'),

    mutability: $ => 'mut',

    pub: $ => 'pub',

    uppercase_identifier: $ => /\p{Lu}\p{XID_Continue}*/,

    package_statement_identifier: $ => /[a-z_][a-zA-Z0-9_\-]*/,

    _uppercase_identifier: $ => $.uppercase_identifier,

    _lowercase_identifier: $ => $.lowercase_identifier,

    identifier: $ => choice($._lowercase_identifier, $._uppercase_identifier),

    _semicolon: $ => choice(';', $._automatic_semicolon),

    dot_lowercase_identifier: $ => /\.[[\p{XID_Start}_]--\p{Lu}]\p{XID_Continue}*/,

    dot_uppercase_identifier: $ => /\.\p{Lu}\p{XID_Continue}*/,

    dot_identifier: $ => choice($.dot_lowercase_identifier, $.dot_uppercase_identifier),

    dot_dot_identifier: $ => seq('..', /[\p{XID_Start}_]\p{XID_Continue}*/),

    package_identifier: $ => /@[\p{XID_Start}_\/][\p{XID_Continue}\/]*/,

    qualified_identifier: $ => choice(
      $._lowercase_identifier,
      seq($.package_identifier, $.dot_lowercase_identifier),
    ),

    qualified_type_identifier: $ => choice(
      $.identifier,
      seq($.package_identifier, $.dot_identifier),
    ),

    type_name: $ => choice($.qualified_type_identifier, seq('&', $.qualified_type_identifier)),

    function_identifier: $ => choice(
      $._lowercase_identifier,
      seq($.type_name, '::', choice($._lowercase_identifier, $._uppercase_identifier)),
    ),

    type_identifier: $ => seq($.identifier, optional(seq(':', $.constraints))),

    constraints: $ => seq($.constraint, repeat(seq('+', $.constraint)), optional('+')),

    constraint: $ => $.qualified_type_identifier,

    comment: $ => token(seq('//', /[^\n]*/)),

    block_comment: $ => token(seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/')),

    lowercase_identifier: $ => /[[\p{XID_Start}_]--\p{Lu}]\p{XID_Continue}*/,

    attribute_properties: $ => seq('(', commaList($.attribute_property), ')'),

    attribute_property: $ => choice(
      $.attribute_expression,
      seq($._lowercase_identifier, '=', $.attribute_expression),
    ),

    attribute_expression: $ => choice(
      seq($._lowercase_identifier, optional($.dot_lowercase_identifier), optional($.attribute_properties)),
      seq($._uppercase_identifier, optional($.attribute_properties)),
      $.string_literal,
      seq($.package_identifier, $.dot_identifier),
    ),

    attribute: $ => seq('#', $.attribute_expression),

    attributes: $ => repeat1($.attribute),
  },
});

function comprehensionBinders($) {
  return seq(
    alias($.list_comprehension_for_binder, $.for_binder),
    repeat(seq(',', choice(alias($.list_comprehension_for_binder, $.for_binder), '$...'))),
  );
}

function comprehensionTail($) {
  return seq($._semicolon, choice(
    $._simple_expression,
    seq(optional($._simple_expression), $._semicolon, optional(comprehensionBinders($))),
  ));
}

function forBinders($) {
  return seq($.for_binder, repeat(seq(',', choice($.for_binder, '$...'))));
}

function constructorArguments($) {
  return seq('(', commaList($.constructor_pattern_argument), ')');
}
