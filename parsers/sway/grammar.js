// Sway: programs, libraries, contracts and predicates made of items
// (functions, structs, enums, traits, impls, ABIs, storage), expressions,
// patterns and inline assembly.
//
// Keywords are contextual: the word token is `identifier` and a keyword is
// only taken where the parse state has a use for it. String bodies, raw
// strings, float literals and nested block comments come from the literal
// scanner that this library shares with RON (src/scanner.c).

// Code points that Unicode 16.0 added to the identifier classes; Sway
// identifiers follow the Unicode 15.1 tables.
const UNICODE_16_ADDITIONS =
  '\\u{897}\\u{1C89}-\\u{1C8A}\\u{A7CB}-\\u{A7CD}\\u{A7DA}-\\u{A7DC}' +
  '\\u{105C0}-\\u{105F3}\\u{10D40}-\\u{10D65}\\u{10D69}-\\u{10D6D}' +
  '\\u{10D6F}-\\u{10D85}\\u{10EC2}-\\u{10EC4}\\u{10EFC}\\u{11380}-\\u{11389}' +
  '\\u{1138B}\\u{1138E}\\u{11390}-\\u{113B5}\\u{113B7}-\\u{113C0}\\u{113C2}' +
  '\\u{113C5}\\u{113C7}-\\u{113CA}\\u{113CC}-\\u{113D3}\\u{113E1}-\\u{113E2}' +
  '\\u{116D0}-\\u{116E3}\\u{11BC0}-\\u{11BE0}\\u{11BF0}-\\u{11BF9}\\u{11F5A}' +
  '\\u{13460}-\\u{143FA}\\u{16100}-\\u{16139}\\u{16D40}-\\u{16D6C}' +
  '\\u{16D70}-\\u{16D79}\\u{18CFF}\\u{1CCF0}-\\u{1CCF9}\\u{1E5D0}-\\u{1E5FA}';

const IDENTIFIER = new RegExp(
  `(r#)?[[_\\p{XID_Start}]--[${UNICODE_16_ADDITIONS}]][\\p{XID_Continue}--[${UNICODE_16_ADDITIONS}]]*`,
  'v',
);

// Binding strength, loosest last. Ranges bind tighter than everything but
// call arguments; "?" applies to the whole expression before it.
const PREC = {
  range: 15,
  call: 14,
  field: 13,
  unary: 12,
  cast: 11,
  multiplicative: 10,
  additive: 9,
  shift: 8,
  bitand: 7,
  bitxor: 6,
  bitor: 5,
  comparative: 4,
  and: 3,
  or: 2,
  assign: 0,
  try: 0,
  closure: -1,
};

const PRIMITIVE_TYPES = [
  'u8', 'i8', 'u16', 'i16', 'u32', 'i32', 'u64', 'i64', 'u128', 'i128',
  'u256', 'i256', 'b256', 'isize', 'usize', 'f32', 'f64', 'bool', 'char', 'str',
];

const INTEGER_SUFFIXES = [
  'u8', 'i8', 'u16', 'i16', 'u32', 'i32', 'u64', 'i64', 'u128', 'i128',
  'u256', 'i256', 'usize', 'isize', 'f32', 'f64', 'b256',
];

// Keywords that a token tree keeps as keyword tokens.
const TOKEN_TREE_KEYWORDS = [
  'abi', 'as', 'break', 'configurable', 'const', 'continue', 'default', 'mod',
  'enum', 'fn', 'for', 'if', 'impl', 'let', 'match', 'pub', 'return',
  'storage', 'struct', 'trait', 'type', 'use', 'where', 'while',
];

const ESCAPE_BODY = choice(
  /[^xu\x00]/,
  /u[0-9a-fA-F]{4}/,
  /u\{[0-9a-fA-F]+\}/,
  /x[0-9a-fA-F]{2}/,
);

function sepBy1(sep, rule) {
  return seq(rule, repeat(seq(sep, rule)));
}

function sepBy(sep, rule) {
  return optional(sepBy1(sep, rule));
}

module.exports = grammar({
  name: 'sway',

  extras: $ => [/\s/, $.line_comment, $.block_comment],

  // The order is fixed by the shared literal scanner.
  externals: $ => [
    $._string_content,
    $.raw_string_literal,
    $.float_literal,
    $.block_comment,
  ],

  supertypes: $ => [
    $._expression,
    $._type,
    $._literal,
    $._literal_pattern,
    $._pattern,
  ],

  inline: $ => [
    $._simple_path,
    $._non_special_token,
    $._block_ending_expression,
  ],

  conflicts: $ => [
    [$._type, $._pattern],
    [$.unit_type, $.tuple_pattern],
    [$.scoped_identifier, $.scoped_type_identifier],
    [$.parameters, $._pattern],
    [$.parameters, $.tuple_struct_pattern],
    [$._type, $._expression_except_range],
    [$.unit_type, $.unit_expression],
    [$.generic_function, $.generic_type_with_turbofish],
    [$._statement, $._expression_except_range],
  ],

  word: $ => $.identifier,

  rules: {
    source_file: $ => repeat($._statement),

    _statement: $ => choice(
      $.expression_statement,
      $.program_type,
      $.storage_item,
      $.configurable_item,
      $.abi_item,
      $.asm_item,
      $.attribute_item,
      $.inner_attribute_item,
      $.const_item,
      $.empty_statement,
      $.enum_item,
      $.function_item,
      $.function_signature_item,
      $.impl_item,
      $.let_declaration,
      $.mod_item,
      $.struct_item,
      $.trait_item,
      $.type_item,
      $.use_declaration,
    ),

    empty_statement: _ => ';',

    primitive_type: $ => choice(
      ...PRIMITIVE_TYPES,
      prec(1, seq('str', '[', $.integer_literal, ']')),
    ),

    // The name stands after a run of spaces on the same line.
    program_type: $ => seq(
      choice('contract', 'script', 'predicate', 'library'),
      optional(seq(
        alias(token.immediate(/ +/), ' '),
        field('name', $._pattern),
      )),
      ';',
    ),

    _non_special_token: $ => choice(
      $._literal,
      $.identifier,
      $.mutable_specifier,
      $.self,
      $.primitive_type,
      /[!#%&*+,\-./:;<=>?@^_|~]+/,
      '\'',
      ...TOKEN_TREE_KEYWORDS,
    ),

    expression_statement: $ => choice(
      seq($._expression, ';'),
      prec(1, $._block_ending_expression),
    ),

    attribute_item: $ => seq(
      '#',
      '[',
      sepBy(',', $.attribute),
      ']',
    ),

    inner_attribute_item: $ => seq(
      '#',
      '!',
      '[',
      $.attribute,
      ']',
    ),

    attribute: $ => seq(
      $._simple_path,
      optional(choice(
        field('arguments', alias($.delim_token_tree, $.token_tree)),
        seq('=', field('value', $._expression)),
      )),
    ),

    mod_item: $ => seq(
      optional($.visibility_modifier),
      'mod',
      field('name', $.identifier),
      ';',
    ),

    declaration_list: $ => seq(
      '{',
      repeat(choice(
        $.asm_item,
        $.attribute_item,
        $.inner_attribute_item,
        $.const_item,
        $.empty_statement,
        $.enum_item,
        $.function_item,
        $.function_signature_item,
        $.impl_item,
        $.let_declaration,
        $.mod_item,
        $.struct_item,
        $.trait_item,
        $.type_item,
        $.use_declaration,
      )),
      '}',
    ),

    struct_item: $ => seq(
      optional($.visibility_modifier),
      'struct',
      field('name', alias($.identifier, $.type_identifier)),
      field('type_parameters', optional($.type_parameters)),
      choice(
        seq(
          optional($.where_clause),
          field('body', $.field_declaration_list),
        ),
        seq(
          field('body', $.ordered_field_declaration_list),
          optional($.where_clause),
          ';',
        ),
        ';',
      ),
    ),

    enum_item: $ => seq(
      optional($.visibility_modifier),
      'enum',
      field('name', alias($.identifier, $.type_identifier)),
      field('type_parameters', optional($.type_parameters)),
      optional($.where_clause),
      field('body', $.enum_variant_list),
    ),

    enum_variant_list: $ => seq(
      '{',
      sepBy(',', seq(repeat($.attribute_item), $.enum_variant)),
      optional(','),
      '}',
    ),

    enum_variant: $ => seq(
      optional($.visibility_modifier),
      field('name', $.identifier),
      optional(seq(':', field('value', $._type))),
    ),

    configurable_item: $ => seq(
      'configurable',
      field('body', $.storage_content_list),
    ),

    storage_item: $ => seq(
      'storage',
      field('body', $.storage_content_list),
    ),

    storage_content_list: $ => seq(
      '{',
      sepBy(',', $.storage_content),
      optional(','),
      '}',
    ),

    storage_content: $ => seq(
      repeat($.attribute_item),
      $.field_declaration,
      '=',
      field('value', $._expression),
    ),

    field_declaration_list: $ => seq(
      '{',
      sepBy(',', seq(repeat($.attribute_item), $.field_declaration)),
      optional(','),
      '}',
    ),

    field_declaration: $ => seq(
      optional($.visibility_modifier),
      field('name', alias($.identifier, $.field_identifier)),
      ':',
      field('type', $._type),
    ),

    ordered_field_declaration_list: $ => seq(
      '(',
      sepBy(',', seq(
        repeat($.attribute_item),
        optional($.visibility_modifier),
        field('type', $._type),
      )),
      optional(','),
      ')',
    ),

    const_item: $ => seq(
      optional($.visibility_modifier),
      'const',
      field('name', $.identifier),
      optional(seq(':', field('type', $._type))),
      optional(seq('=', field('value', $._expression))),
      ';',
    ),

    asm_item: $ => seq(
      'asm',
      field('parameters', $.asm_parameters),
      field('body', $.asm_block),
    ),

    type_item: $ => seq(
      optional($.visibility_modifier),
      'type',
      field('name', alias($.identifier, $.type_identifier)),
      field('type_parameters', optional($.type_parameters)),
      '=',
      field('type', $._type),
      ';',
    ),

    function_item: $ => seq(
      optional($.visibility_modifier),
      optional($.function_modifiers),
      'fn',
      field('name', choice($.identifier, $.metavariable)),
      field('type_parameters', optional($.type_parameters)),
      field('parameters', $.parameters),
      optional(seq('->', field('return_type', $._type))),
      optional($.where_clause),
      field('body', $.block),
    ),

    function_signature_item: $ => seq(
      optional($.visibility_modifier),
      optional($.function_modifiers),
      'fn',
      field('name', choice($.identifier, $.metavariable)),
      field('type_parameters', optional($.type_parameters)),
      field('parameters', $.parameters),
      optional(seq('->', field('return_type', $._type))),
      optional($.where_clause),
      ';',
    ),

    function_modifiers: _ => repeat1(choice('const', 'default')),

    where_clause: $ => seq(
      'where',
      sepBy1(',', $.where_predicate),
      optional(','),
    ),

    where_predicate: $ => seq(
      field('left', choice(
        alias($.identifier, $.type_identifier),
        $.scoped_type_identifier,
        $.generic_type,
        $.reference_type,
        $.pointer_type,
        $.tuple_type,
        $.primitive_type,
        $.higher_ranked_trait_bound,
      )),
      field('bounds', $.trait_bounds),
    ),

    impl_item: $ => seq(
      'impl',
      field('type_parameters', optional($.type_parameters)),
      optional(seq(
        field('trait', choice(
          alias($.identifier, $.type_identifier),
          $.scoped_type_identifier,
          $.generic_type,
        )),
        'for',
      )),
      field('type', $._type),
      optional($.where_clause),
      choice(field('body', $.declaration_list), ';'),
    ),

    abi_item: $ => seq(
      'abi',
      field('name', alias($.identifier, $.type_identifier)),
      field('bounds', optional($.trait_bounds)),
      field('body', $.declaration_list),
    ),

    trait_item: $ => seq(
      optional($.visibility_modifier),
      'trait',
      field('name', alias($.identifier, $.type_identifier)),
      field('type_parameters', optional($.type_parameters)),
      field('bounds', optional($.trait_bounds)),
      optional($.where_clause),
      field('body', $.declaration_list),
    ),

    trait_bounds: $ => seq(
      ':',
      sepBy1('+', choice(
        $._type,
        $.higher_ranked_trait_bound,
        $.removed_trait_bound,
      )),
    ),

    higher_ranked_trait_bound: $ => seq(
      'for',
      field('type_parameters', $.type_parameters),
      field('type', $._type),
    ),

    removed_trait_bound: $ => seq('?', $._type),

    type_parameters: $ => prec(1, seq(
      '<',
      sepBy1(',', choice(
        alias($.identifier, $.type_identifier),
        $.metavariable,
        $.const_parameter,
        $.constrained_type_parameter,
        $.optional_type_parameter,
      )),
      optional(','),
      '>',
    )),

    const_parameter: $ => seq(
      'const',
      field('name', $.identifier),
      ':',
      field('type', $._type),
    ),

    constrained_type_parameter: $ => seq(
      field('left', alias($.identifier, $.type_identifier)),
      field('bounds', $.trait_bounds),
    ),

    optional_type_parameter: $ => seq(
      field('name', choice(
        alias($.identifier, $.type_identifier),
        $.constrained_type_parameter,
      )),
      '=',
      field('default_type', $._type),
    ),

    let_declaration: $ => seq(
      'let',
      optional($.mutable_specifier),
      field('pattern', $._pattern),
      optional(seq(':', field('type', $._type))),
      optional(seq('=', field('value', $._expression))),
      optional(seq('else', field('alternative', $.block))),
      ';',
    ),

    use_declaration: $ => seq(
      optional($.visibility_modifier),
      'use',
      field('argument', $._use_clause),
      ';',
    ),

    _use_clause: $ => choice(
      $._simple_path,
      $.scoped_use_list,
      $.use_list,
      $.use_as_clause,
      $.use_wildcard,
    ),

    scoped_use_list: $ => seq(
      field('path', optional($._simple_path)),
      '::',
      field('list', $.use_list),
    ),

    use_list: $ => seq(
      '{',
      sepBy(',', $._use_clause),
      optional(','),
      '}',
    ),

    use_as_clause: $ => seq(
      field('path', $._simple_path),
      'as',
      field('alias', $.identifier),
    ),

    use_wildcard: $ => seq(
      optional(seq($._simple_path, '::')),
      '*',
    ),

    parameters: $ => seq(
      '(',
      sepBy(',', seq(
        optional($.attribute_item),
        choice(
          $.parameter,
          $.self_parameter,
          $.variadic_parameter,
          '_',
          $._type,
        ),
      )),
      optional(','),
      ')',
    ),

    self_parameter: $ => seq(
      optional(choice('&', 'ref')),
      optional($.mutable_specifier),
      $.self,
    ),

    variadic_parameter: _ => '...',

    parameter: $ => seq(
      optional($.mutable_specifier),
      field('pattern', choice($._pattern, $.self)),
      ':',
      field('type', $._type),
    ),

    asm_parameters: $ => seq(
      '(',
      sepBy(',', $.asm_parameter),
      optional(','),
      ')',
    ),

    asm_parameter: $ => seq(
      field('pattern', $._pattern),
      optional(seq(
        ':',
        field('type', choice($._type, $._literal, $.index_expression, $.self)),
      )),
    ),

    visibility_modifier: $ => prec.right(seq(
      'pub',
      optional(seq(
        '(',
        choice($.self, seq('in', $._simple_path)),
        ')',
      )),
    )),

    // Types

    _type: $ => choice(
      alias($.identifier, $.type_identifier),
      $.primitive_type,
      $.scoped_type_identifier,
      $.generic_type,
      $.generic_type_with_turbofish,
      $.reference_type,
      $.pointer_type,
      $.array_type,
      $.tuple_type,
      $.unit_type,
      $.function_type,
      $.abstract_type,
      $.bounded_type,
      $.empty_type,
      $.metavariable,
    ),

    bracketed_type: $ => seq(
      '<',
      choice($._type, $.qualified_type),
      '>',
    ),

    qualified_type: $ => seq(
      field('type', $._type),
      'as',
      field('alias', $._type),
    ),

    array_type: $ => seq(
      '[',
      field('element', $._type),
      optional(seq(';', field('length', $._expression))),
      ']',
    ),

    function_type: $ => seq(
      prec(PREC.call, seq(
        choice(
          field('trait', choice(
            alias($.identifier, $.type_identifier),
            $.scoped_type_identifier,
          )),
          seq(optional($.function_modifiers), 'fn'),
        ),
        field('parameters', $.parameters),
      )),
      optional(seq('->', field('return_type', $._type))),
    ),

    tuple_type: $ => seq(
      '(',
      sepBy1(',', $._type),
      optional(','),
      ')',
    ),

    unit_type: _ => seq('(', ')'),

    generic_function: $ => (seq(
      field('function', choice(
        $.identifier,
        $.scoped_identifier,
        $.field_expression,
      )),
      '::',
      field('type_arguments', $.type_arguments),
    )),

    generic_type: $ => prec(1, seq(
      field('type', choice(
        alias($.identifier, $.type_identifier),
        alias('default', $.identifier),
        $.scoped_type_identifier,
      )),
      field('type_arguments', $.type_arguments),
    )),

    generic_type_with_turbofish: $ => seq(
      field('type', choice(
        alias($.identifier, $.type_identifier),
        $.scoped_identifier,
      )),
      '::',
      field('type_arguments', $.type_arguments),
    ),

    bounded_type: $ => prec.left(-1, seq($._type, '+', $._type)),

    type_arguments: $ => seq(
      token(prec(1, '<')),
      sepBy1(',', choice(
        $._type,
        $.type_binding,
        $._literal,
        $.block,
      )),
      optional(','),
      '>',
    ),

    type_binding: $ => seq(
      field('name', alias($.identifier, $.type_identifier)),
      field('type_arguments', optional($.type_arguments)),
      '=',
      field('type', $._type),
    ),

    reference_type: $ => seq(
      '&',
      optional($.mutable_specifier),
      field('type', $._type),
    ),

    pointer_type: $ => seq(
      '*',
      choice('const', $.mutable_specifier),
      field('type', $._type),
    ),

    empty_type: _ => '!',

    abstract_type: $ => seq(
      'impl',
      field('trait', choice(
        alias($.identifier, $.type_identifier),
        $.scoped_type_identifier,
        $.generic_type,
        $.function_type,
      )),
    ),

    // Expressions

    _expression_except_range: $ => choice(
      $._literal,
      prec.left($.identifier),
      alias(choice('default', $.primitive_type), $.identifier),
      $.self,
      $.metavariable,
      $.scoped_identifier,
      $.generic_function,
      $.field_expression,
      $.index_expression,
      $.call_expression,
      $.abi_call_expression,
      $.abi_instance_expression,
      $.array_expression,
      $.tuple_expression,
      $.unit_expression,
      $.parenthesized_expression,
      $.struct_expression,
      $.storage,
      $.unary_expression,
      $.reference_expression,
      $.try_expression,
      $.binary_expression,
      $.assignment_expression,
      $.compound_assignment_expr,
      $.type_cast_expression,
      $.return_expression,
      $.yield_expression,
      $.break_expression,
      $.continue_expression,
      $.closure_expression,
      $._block_ending_expression,
      alias($.asm_item, $.asm_expression),
    ),

    _expression: $ => choice(
      $._expression_except_range,
      $.range_expression,
    ),

    mutable_specifier: _ => 'mut',

    delim_token_tree: $ => choice(
      seq('(', repeat($._delim_tokens), ')'),
      seq('[', repeat($._delim_tokens), ']'),
      seq('{', repeat($._delim_tokens), '}'),
    ),

    _delim_tokens: $ => choice(
      $._non_delim_token,
      alias($.delim_token_tree, $.token_tree),
    ),

    _non_delim_token: $ => choice(
      $._non_special_token,
      '$',
    ),

    scoped_identifier: $ => seq(
      field('path', optional(choice(
        $._simple_path,
        $.bracketed_type,
        alias($.generic_type_with_turbofish, $.generic_type),
      ))),
      '::',
      field('name', $.identifier),
    ),

    // The name of a struct expression.
    scoped_type_identifier_in_expression_position: $ => prec(-2, seq(
      field('path', optional(choice(
        $._simple_path,
        alias($.generic_type_with_turbofish, $.generic_type),
      ))),
      '::',
      field('name', alias($.identifier, $.type_identifier)),
    )),

    scoped_type_identifier: $ => seq(
      field('path', optional(choice(
        $._simple_path,
        $.bracketed_type,
        $.generic_type,
        alias($.generic_type_with_turbofish, $.generic_type),
      ))),
      '::',
      field('name', alias($.identifier, $.type_identifier)),
    ),

    range_expression: $ => prec.left(PREC.range, choice(
      seq($._expression, choice('..', '...', '..='), $._expression),
      seq($._expression, '..'),
      seq('..', $._expression),
      '..',
    )),

    unary_expression: $ => prec(PREC.unary, seq(
      choice('-', '*', '!'),
      $._expression,
    )),

    try_expression: $ => prec.left(PREC.try, seq($._expression, '?')),

    reference_expression: $ => prec(PREC.unary, seq(
      '&',
      optional($.mutable_specifier),
      field('value', $._expression),
    )),

    binary_expression: $ => {
      const table = [
        [PREC.and, '&&'],
        [PREC.or, '||'],
        [PREC.bitand, '&'],
        [PREC.bitor, '|'],
        [PREC.bitxor, '^'],
        [PREC.comparative, choice('==', '!=', '<', '<=', '>', '>=')],
        [PREC.shift, choice('<<', '>>')],
        [PREC.additive, choice('+', '-')],
        [PREC.multiplicative, choice('*', '/', '%')],
      ];

      return choice(...table.map(([precedence, operator]) => prec.left(precedence, seq(
        field('left', $._expression),
        field('operator', operator),
        field('right', $._expression),
      ))));
    },

    assignment_expression: $ => prec.left(PREC.assign, seq(
      field('left', $._expression),
      '=',
      field('right', $._expression),
    )),

    compound_assignment_expr: $ => prec.left(PREC.assign, seq(
      field('left', $._expression),
      field('operator', choice('+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=', '<<=', '>>=')),
      field('right', $._expression),
    )),

    type_cast_expression: $ => prec.left(PREC.cast, seq(
      field('value', $._expression),
      'as',
      field('type', $._type),
    )),

    return_expression: $ => choice(
      prec.left(seq('return', $._expression)),
      prec(-1, 'return'),
    ),

    yield_expression: $ => choice(
      prec.left(seq('yield', $._expression)),
      prec(-1, 'yield'),
    ),

    call_expression: $ => prec(PREC.call, seq(
      field('function', $._expression_except_range),
      field('arguments', $.arguments),
    )),

    abi_call_expression: $ => prec(PREC.call, seq(
      field('function', $.field_expression),
      field('initalizer', $.field_initializer_list),
      field('arguments', $.arguments),
    )),

    abi_instance_expression: $ => prec(PREC.call, seq(
      'abi',
      field('arguments', $.arguments),
    )),

    arguments: $ => seq(
      '(',
      sepBy(',', seq(repeat($.attribute_item), $._expression)),
      optional(','),
      ')',
    ),

    array_expression: $ => seq(
      '[',
      repeat($.attribute_item),
      choice(
        seq($._expression, ';', field('length', $._expression)),
        seq(sepBy(',', $._expression), optional(',')),
      ),
      ']',
    ),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    tuple_expression: $ => seq(
      '(',
      repeat($.attribute_item),
      seq($._expression, ','),
      repeat(seq($._expression, ',')),
      optional($._expression),
      ')',
    ),

    unit_expression: _ => seq('(', ')'),

    struct_expression: $ => seq(
      field('name', choice(
        alias($.identifier, $.type_identifier),
        alias($.scoped_type_identifier_in_expression_position, $.scoped_type_identifier),
        $.generic_type_with_turbofish,
      )),
      field('body', $.field_initializer_list),
    ),

    field_initializer_list: $ => seq(
      '{',
      sepBy(',', choice(
        $.shorthand_field_initializer,
        $.field_initializer,
        $.base_field_initializer,
      )),
      optional(','),
      '}',
    ),

    shorthand_field_initializer: $ => seq(repeat($.attribute_item), $.identifier),

    field_initializer: $ => seq(
      repeat($.attribute_item),
      field('name', alias($.identifier, $.field_identifier)),
      ':',
      field('value', $._expression),
    ),

    base_field_initializer: $ => seq('..', $._expression),

    if_expression: $ => prec.right(seq(
      'if',
      field('condition', $._condition),
      field('consequence', $.block),
      optional(field('alternative', $.else_clause)),
    )),

    let_condition: $ => seq(
      'let',
      field('pattern', $._pattern),
      '=',
      field('value', prec.left(PREC.and, $._expression)),
    ),

    _let_chain: $ => prec.left(PREC.and, choice(
      seq($._let_chain, '&&', $.let_condition),
      seq($._let_chain, '&&', $._expression),
      seq($.let_condition, '&&', $._expression),
      seq($.let_condition, '&&', $.let_condition),
      seq($._expression, '&&', $.let_condition),
    )),

    _condition: $ => choice(
      $._expression,
      $.let_condition,
      alias($._let_chain, $.let_chain),
    ),

    else_clause: $ => seq(
      'else',
      choice($.block, $.if_expression),
    ),

    match_expression: $ => seq(
      'match',
      field('value', $._expression),
      field('body', $.match_block),
    ),

    match_block: $ => seq(
      '{',
      optional(seq(
        repeat($.match_arm),
        alias($.last_match_arm, $.match_arm),
      )),
      '}',
    ),

    match_arm: $ => seq(
      repeat($.attribute_item),
      field('pattern', $.match_pattern),
      '=>',
      choice(
        seq(field('value', $._expression), ','),
        field('value', prec(1, $._block_ending_expression)),
      ),
    ),

    last_match_arm: $ => seq(
      repeat($.attribute_item),
      field('pattern', $.match_pattern),
      '=>',
      field('value', $._expression),
      optional(','),
    ),

    match_pattern: $ => seq(
      $._pattern,
      optional(seq('if', field('condition', $._condition))),
    ),

    while_expression: $ => seq(
      optional(seq($.loop_label, ':')),
      'while',
      field('condition', $._condition),
      field('body', $.block),
    ),

    for_expression: $ => seq(
      optional(seq($.loop_label, ':')),
      'for',
      field('pattern', $._pattern),
      'in',
      field('value', $._expression),
      field('body', $.block),
    ),

    const_block: $ => seq(
      'const',
      field('body', $.block),
    ),

    closure_expression: $ => prec(PREC.closure, seq(
      optional('move'),
      field('parameters', $.closure_parameters),
      choice(
        field('body', $._expression),
        seq('->', field('return_type', $._type), field('body', $.block)),
      ),
    )),

    closure_parameters: $ => seq(
      '|',
      sepBy(',', choice($._pattern, $.parameter)),
      '|',
    ),

    loop_label: $ => seq('\'', $.identifier),

    break_expression: $ => prec.left(seq(
      'break',
      optional($.loop_label),
      optional($._expression),
    )),

    continue_expression: $ => prec.left(seq(
      'continue',
      optional($.loop_label),
    )),

    index_expression: $ => prec(PREC.call, seq($._expression, '[', $._expression, ']')),

    field_expression: $ => prec(PREC.field, seq(
      field('value', $._expression),
      '.',
      field('field', choice(
        alias($.identifier, $.field_identifier),
        $.integer_literal,
      )),
    )),

    block: $ => seq(
      '{',
      repeat($._statement),
      optional($._expression),
      '}',
    ),

    asm_block: $ => seq(
      '{',
      repeat(field('value', $.asm_content)),
      '}',
    ),

    asm_content: $ => prec.right(repeat1(seq(
      $.identifier,
      optional(seq(':', choice($._type, $.self))),
      optional(';'),
    ))),

    // Patterns

    _pattern: $ => choice(
      $._literal_pattern,
      $.identifier,
      alias(choice('default', $.primitive_type), $.identifier),
      $.scoped_identifier,
      '_',
      $.tuple_pattern,
      $.slice_pattern,
      $.tuple_struct_pattern,
      $.struct_pattern,
      $.remaining_field_pattern,
      $.mut_pattern,
      $.range_pattern,
      $.ref_pattern,
      $.deref_pattern,
      $.captured_pattern,
      $.reference_pattern,
      $.or_pattern,
      $.const_block,
    ),

    tuple_pattern: $ => seq(
      '(',
      sepBy(',', $._pattern),
      optional(','),
      ')',
    ),

    slice_pattern: $ => seq(
      '[',
      sepBy(',', $._pattern),
      optional(','),
      ']',
    ),

    tuple_struct_pattern: $ => seq(
      field('type', choice($.identifier, $.scoped_identifier)),
      '(',
      sepBy(',', $._pattern),
      optional(','),
      ')',
    ),

    struct_pattern: $ => seq(
      field('type', choice(
        alias($.identifier, $.type_identifier),
        $.scoped_type_identifier,
      )),
      '{',
      sepBy(',', choice($.field_pattern, $.remaining_field_pattern)),
      optional(','),
      '}',
    ),

    field_pattern: $ => seq(
      optional(choice('ref', 'deref')),
      optional($.mutable_specifier),
      choice(
        field('name', alias($.identifier, $.shorthand_field_identifier)),
        seq(
          field('name', alias($.identifier, $.field_identifier)),
          ':',
          field('pattern', $._pattern),
        ),
      ),
    ),

    remaining_field_pattern: _ => '..',

    mut_pattern: $ => prec(-1, seq($.mutable_specifier, $._pattern)),

    range_pattern: $ => seq(
      choice($._literal_pattern, $._simple_path),
      choice('...', '..='),
      choice($._literal_pattern, $._simple_path),
    ),

    ref_pattern: $ => seq('ref', $._pattern),

    deref_pattern: $ => seq('deref', $._pattern),

    captured_pattern: $ => seq($.identifier, '@', $._pattern),

    reference_pattern: $ => seq(
      '&',
      optional($.mutable_specifier),
      $._pattern,
    ),

    or_pattern: $ => prec.left(-2, seq($._pattern, '|', $._pattern)),

    // Literals

    _literal: $ => choice(
      $.string_literal,
      $.raw_string_literal,
      $.char_literal,
      $.boolean_literal,
      $.integer_literal,
      $.float_literal,
    ),

    _literal_pattern: $ => choice(
      $.string_literal,
      $.raw_string_literal,
      $.char_literal,
      $.boolean_literal,
      $.integer_literal,
      $.float_literal,
      $.negative_literal,
    ),

    negative_literal: $ => seq('-', choice($.integer_literal, $.float_literal)),

    integer_literal: _ => token(seq(
      choice(
        /[0-9][0-9_]*/,
        /0x[0-9a-fA-F_]+/,
        /0o[0-7_]+/,
        /0b[01_]+/,
      ),
      optional(choice(...INTEGER_SUFFIXES)),
    )),

    string_literal: $ => seq(
      alias(/b?"/, '"'),
      repeat(choice($.escape_sequence, $._string_content)),
      token.immediate('"'),
    ),

    char_literal: _ => token(seq(
      optional('b'),
      '\'',
      optional(choice(
        seq('\\', ESCAPE_BODY),
        /[^\x00'\\]/,
      )),
      '\'',
    )),

    escape_sequence: _ => token.immediate(seq('\\', ESCAPE_BODY)),

    boolean_literal: _ => choice('true', 'false'),

    line_comment: _ => token(seq('//', /.*/)),

    _simple_path: $ => choice(
      $.identifier,
      $.metavariable,
      $.scoped_identifier,
      $.self,
      alias(choice('default', $.primitive_type), $.identifier),
    ),

    _block_ending_expression: $ => choice(
      $.block,
      $.const_block,
      $.if_expression,
      $.match_expression,
      $.while_expression,
      $.for_expression,
    ),

    self: _ => 'self',

    metavariable: _ => /\$[a-zA-Z_]\w*/,

    storage: $ => seq('storage', '.', $.identifier),

    identifier: _ => IDENTIFIER,
  },
});
