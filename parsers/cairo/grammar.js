// Cairo, both generations in one grammar: a file is either a Cairo 0 file
// (namespaces, `func`, `felt`, registers, instructions, directives and
// Python hint blocks) or a Cairo 1 file (modules, `fn`, traits, impls,
// `match` and typed literals).
//
// Several node types exist in both generations. Each generation has its own
// rule for them, and rules whose name starts with `_cairo_0_` or `_cairo_1_`
// are always shown under the plain node name; being hidden rules, their
// fields stay reachable from the parent as well.
//
// The lines of a hint block come from the external scanner (src/scanner.c).

const PREC0 = {
  assign: 1,
  and: 2,
  equality: 3,
  additive: 4,
  multiplicative: 5,
  unary: 6,
  power: 7,
  member: 8,
};

const PREC1 = {
  at: 1,
  try: 2,
  return: 3,
  assign: 4,
  or: 5,
  and: 6,
  comparative: 7,
  additive: 8,
  multiplicative: 9,
  shift: 10,
  bitand: 11,
  bitxor: 12,
  bitor: 13,
  unary: 14,
  call: 15,
};

const PRIMITIVE_TYPES = [
  'u8', 'i8', 'u16', 'i16', 'u32', 'i32', 'u64', 'i64', 'u128', 'i128',
  'u256', 'i256', 'isize', 'usize', 'f32', 'f64', 'felt252', 'bool', 'str', 'char',
];

const NUMBER_SUFFIX = /felt252|f32|f64|[iu](8|16|32|64|128|256|size)/;

function commaSep1(rule) {
  return seq(rule, repeat(seq(',', rule)));
}

module.exports = grammar({
  name: 'cairo',

  extras: $ => [/\s/, $.comment],

  externals: $ => [
    '%{',
    $.code_line,
    $._failure,
  ],

  supertypes: $ => [
    $._cairo_0_statement,
    $._cairo_1_expression,
    $._pattern,
  ],

  inline: $ => [
    $._primitive_type,
    $._rest,
  ],

  conflicts: $ => [
    [$._cairo_1_generic_function, $.generic_type_in_path],
    [$._cairo_0_tuple_type, $.unit_type],
    [$.named_type, $._cairo_1_type],
    [$._cairo_1_generic_function, $._cairo_1_expression],
    [$._cairo_1_generic_function, $.generic_type_in_path, $._cairo_1_expression, $.scoped_identifier],
    [$._cairo_1_expression, $.scoped_identifier],
    [$._cairo_1_expression, $._cairo_1_struct_expression],
    [$.named_type],
    [$._import_list],
    [$.return_expression],
    [$.generic_type, $.generic_type_in_path],
    [$._cairo_0_struct_definition, $.field_declaration_list],
    [$.scoped_identifier, $.scoped_type_identifier],
    [$._ref_binding, $.tuple_pattern],
    [$._use_clause, $.generic_type_in_path, $.scoped_identifier],
    [$.typed_identifier, $._pattern],
    [$._use_clause, $.scoped_identifier],
  ],

  word: $ => $.identifier,

  rules: {
    program: $ => optional(choice($.cairo_0_file, $.cairo_1_file)),

    cairo_0_file: $ => repeat1($._cairo_0_statement),

    cairo_1_file: $ => repeat1($._cairo_1_statement),

    // Cairo 0 statements

    _cairo_0_statement: $ => choice(
      alias($._cairo_0_import_statement, $.import_statement),
      $.type_definition,
      $.builtin_directive,
      $.lang_directive,
      alias($._cairo_0_decorated_definition, $.decorated_definition),
      $.namespace_definition,
      alias($._cairo_0_struct_definition, $.struct_definition),
      $.function_definition,
      $.expression_statement,
      $.alloc_locals,
      $.assert_statement,
      $.static_assert_statement,
      alias($._cairo_0_let_binding, $.let_binding),
      $.const_var_declaration,
      $.local_var_declaration,
      $.temp_var_declaration,
      $.instruction,
      $.label,
      alias($._cairo_0_attribute_statement, $.attribute_statement),
      $.if_statement,
      alias($._cairo_0_with_statement, $.with_statement),
      $.return_statement,
      $.hint,
    ),

    _cairo_0_import_statement: $ => seq(
      'from',
      field('module_name', $.dotted_name),
      'import',
      choice($._import_list, seq('(', $._import_list, ')')),
    ),

    _import_list: $ => seq(
      commaSep1(field('name', choice($.dotted_name, $.aliased_import))),
      optional(','),
    ),

    aliased_import: $ => seq(
      field('name', $.dotted_name),
      'as',
      field('alias', $.identifier),
    ),

    type_definition: $ => seq(
      'using',
      $.identifier,
      '=',
      alias($._cairo_0_type, $.type),
      $._separator,
    ),

    builtin_directive: $ => prec.right(seq('%builtins', repeat1($.identifier))),

    lang_directive: $ => seq('%lang', $.identifier),

    _cairo_0_decorated_definition: $ => seq(
      repeat1($.decorator),
      field('definition', choice(
        $.function_definition,
        $.namespace_definition,
        alias($._cairo_0_struct_definition, $.struct_definition),
      )),
    ),

    decorator: $ => seq('@', $.identifier),

    namespace_definition: $ => seq(
      'namespace',
      $.identifier,
      '{',
      repeat($._cairo_0_statement),
      '}',
    ),

    _cairo_0_struct_definition: $ => seq(
      'struct',
      $.identifier,
      '{',
      optional(seq(commaSep1($.typed_identifier), optional(','))),
      '}',
    ),

    function_definition: $ => seq(
      'func',
      $.identifier,
      optional($.implicit_arguments),
      $.arguments,
      optional(seq('->', alias($._cairo_0_type, $.return_type))),
      choice(
        seq('{', repeat($._cairo_0_statement), '}'),
        seq(':', repeat($._cairo_0_statement), 'end'),
      ),
    ),

    implicit_arguments: $ => seq(
      '{',
      optional(seq(commaSep1($.typed_identifier), optional(','))),
      '}',
    ),

    arguments: $ => seq(
      '(',
      optional(seq(commaSep1($.typed_identifier), optional(','))),
      optional(','),
      ')',
    ),

    expression_statement: $ => seq($._cairo_0_expression, $._separator),

    alloc_locals: $ => seq('alloc_locals', $._separator),

    assert_statement: $ => seq(
      'assert',
      $._cairo_0_expression,
      '=',
      $._cairo_0_expression,
      $._separator,
    ),

    static_assert_statement: $ => seq(
      'static_assert',
      $._cairo_0_expression,
      '==',
      $._cairo_0_expression,
      $._separator,
    ),

    _cairo_0_let_binding: $ => seq(
      'let',
      field('left', choice($.typed_identifier, $._ref_binding)),
      '=',
      field('right', choice($._cairo_0_expression, $.call_instruction)),
      $._separator,
    ),

    const_var_declaration: $ => seq(
      'const',
      $.identifier,
      '=',
      $._cairo_0_expression,
      $._separator,
    ),

    local_var_declaration: $ => seq(
      'local',
      $.typed_identifier,
      optional(seq('=', $._cairo_0_expression)),
      $._separator,
    ),

    temp_var_declaration: $ => seq(
      'tempvar',
      $.typed_identifier,
      optional(seq('=', $._cairo_0_expression)),
      $._separator,
    ),

    instruction: $ => seq(
      choice(
        $.inst_assert_eq,
        $.inst_jmp_rel,
        $.inst_jmp_abs,
        $.inst_jmp_to_label,
        $.inst_jnz,
        $.inst_jnz_to_label,
        $.inst_add_ap,
        $.inst_data_word,
        $.call_instruction,
        $.inst_ret,
      ),
      optional(seq(',', 'ap', '++')),
      $._separator,
    ),

    inst_assert_eq: $ => seq($._cairo_0_expression, '=', $._cairo_0_expression),

    inst_jmp_rel: $ => seq('jmp', 'rel', $._cairo_0_expression),

    inst_jmp_abs: $ => seq('jmp', 'abs', $._cairo_0_expression),

    inst_jmp_to_label: $ => seq('jmp', $.identifier),

    inst_jnz: $ => seq(
      'jmp', 'rel', $._cairo_0_expression,
      'if', $._cairo_0_expression, '!=', $.number,
    ),

    inst_jnz_to_label: $ => seq(
      'jmp', $.identifier,
      'if', $._cairo_0_expression, '!=', $.number,
    ),

    inst_ret: _ => 'ret',

    inst_add_ap: $ => seq('ap', '+=', $._cairo_0_expression),

    inst_data_word: $ => seq('dw', $._cairo_0_expression),

    label: $ => seq($.identifier, ':', $._cairo_0_statement),

    _cairo_0_attribute_statement: $ => seq(
      'with_attr',
      $.identifier,
      optional(seq('(', repeat($.string), ')')),
      '{',
      repeat($._cairo_0_statement),
      '}',
    ),

    if_statement: $ => seq(
      'if',
      '(',
      $._cairo_0_expression,
      ')',
      '{',
      repeat($._cairo_0_statement),
      '}',
      optional(seq('else', '{', repeat($._cairo_0_statement), '}')),
    ),

    _cairo_0_with_statement: $ => seq(
      'with',
      $.identifier,
      repeat(seq(',', $.identifier)),
      '{',
      repeat($._cairo_0_statement),
      '}',
    ),

    return_statement: $ => seq('return', $._cairo_0_expression, $._separator),

    // Cairo 0 types

    _non_identifier_type: $ => choice(
      $.builtin_type,
      $.pointer_type,
      alias($._cairo_0_tuple_type, $.tuple_type),
      $.hint,
    ),

    builtin_type: _ => choice('felt', 'codeoffset'),

    pointer_type: $ => seq(
      choice($.identifier, $._non_identifier_type),
      choice('*', '**'),
    ),

    _cairo_0_tuple_type: $ => seq(
      '(',
      optional(seq(commaSep1($._cairo_0_type), optional(','))),
      ')',
    ),

    _cairo_0_type: $ => choice($._non_identifier_type, $.named_type),

    named_type: $ => seq(
      $.identifier,
      optional(seq(':', alias($._cairo_0_type, $.type))),
    ),

    // Cairo 0 expressions

    _cairo_0_expression: $ => choice(
      $.identifier,
      $.number,
      $.short_string,
      $.register,
      $.hint_expression,
      $.unary_expression,
      $.binary_expression,
      $.assignment_expression,
      $.deref_expression,
      $.subscript_expression,
      $.member_expression,
      $.cast_expression,
      $.tuple_expression,
      alias($._cairo_0_call_expression, $.call_expression),
    ),

    unary_expression: $ => prec(PREC0.unary, seq(
      field('operator', choice('&', '-', 'new')),
      field('operand', $._cairo_0_expression),
    )),

    binary_expression: $ => {
      const table = [
        [PREC0.equality, choice('==', '!=')],
        [PREC0.additive, choice('+', '-')],
        [PREC0.multiplicative, choice('*', '/')],
        [PREC0.power, '**'],
        [PREC0.and, 'and'],
      ];
      return choice(...table.map(([precedence, operator]) => prec.left(precedence, seq(
        field('left', $._cairo_0_expression),
        field('operator', operator),
        field('right', $._cairo_0_expression),
      ))));
    },

    assignment_expression: $ => prec.right(PREC0.assign, seq(
      field('left', $._cairo_0_expression),
      field('operator', '='),
      field('right', $._cairo_0_expression),
    )),

    // Texts run to the last quote on their line.
    string: _ => /".*"/,

    short_string: _ => /'.*'/,

    hint_expression: $ => seq('nondet', $.hint),

    hint: $ => seq('%{', optional($.python_code), '%}'),

    python_code: $ => repeat1($.code_line),

    register: _ => choice('ap', 'fp'),

    deref_expression: $ => seq('[', $._cairo_0_expression, ']'),

    subscript_expression: $ => prec(PREC0.member, seq(
      $._cairo_0_expression,
      '[',
      $._cairo_0_expression,
      ']',
    )),

    member_expression: $ => prec(PREC0.member, seq(
      $._cairo_0_expression,
      '.',
      $.identifier,
    )),

    cast_expression: $ => seq(
      'cast',
      '(',
      $._cairo_0_expression,
      ',',
      alias($._cairo_0_type, $.type),
      ')',
    ),

    tuple_expression: $ => seq(
      '(',
      optional(seq(commaSep1($._cairo_0_expression), optional(','))),
      ')',
    ),

    _cairo_0_call_expression: $ => prec(PREC0.member, seq(
      field('function', $._cairo_0_expression),
      optional(seq(
        '{',
        optional(seq(commaSep1($.assignment_expression), optional(','))),
        optional(','),
        '}',
      )),
      $.tuple_expression,
    )),

    _ref_binding: $ => seq(
      '(',
      optional(seq(commaSep1($.typed_identifier), optional(','))),
      ')',
    ),

    call_instruction: $ => choice(
      seq('call', $.identifier),
      seq('call', choice('rel', 'abs'), $._cairo_0_expression),
    ),

    typed_identifier: $ => seq(
      optional('local'),
      $.identifier,
      optional(seq(':', alias($._cairo_0_type, $.type))),
    ),

    dotted_name: $ => seq($.identifier, repeat(seq('.', $.identifier))),

    number: _ => token(seq(
      optional('-'),
      choice(
        /0x[0-9a-fA-F_]+/,
        /0o[0-7_]+/,
        /0b[01_]+/,
        /[0-9][0-9_]*/,
      ),
      optional(NUMBER_SUFFIX),
    )),

    _separator: _ => choice(';', alias(/\n+/, '\n')),

    comment: _ => token(seq('//', /.*/)),

    // Cairo 1 items

    _cairo_1_statement: $ => choice(
      alias($._cairo_1_function_definition, $.function_definition),
      alias($._cairo_1_function_signature, $.function_signature),
      $.use_declaration,
      $.extern_type_statement,
      $.extern_function_statement,
      $.attribute_item,
      $.mod_item,
      $.struct_item,
      $.enum_item,
      $.const_item,
      $.type_item,
      $.impl_item,
      $.trait_item,
      $.let_declaration,
    ),

    use_declaration: $ => seq(
      'use',
      field('argument', choice(
        $._use_clause,
        $.scoped_use_list,
        $.use_list,
        $.use_as_clause,
      )),
      ';',
    ),

    extern_type_statement: $ => seq(
      'extern',
      'type',
      field('name', $.identifier),
      optional($.type_parameters),
      ';',
    ),

    _use_clause: $ => choice(
      $.identifier,
      $.self,
      $.scoped_identifier,
      alias($._primitive_type, $.identifier),
    ),

    scoped_use_list: $ => seq(
      optional(field('path', $._use_clause)),
      '::',
      field('list', $.use_list),
    ),

    use_list: $ => seq(
      '{',
      commaSep1(choice(
        $._use_clause,
        $.scoped_use_list,
        $.use_list,
        $.use_as_clause,
      )),
      optional(','),
      '}',
    ),

    use_as_clause: $ => seq(
      field('path', $._use_clause),
      'as',
      field('alias', $.identifier),
    ),

    extern_function_statement: $ => seq(
      'extern',
      'fn',
      $.identifier,
      optional($.type_parameters),
      $._function_signature,
      ';',
    ),

    attribute_item: $ => seq(
      '#',
      '[',
      choice(
        $.identifier,
        $.self,
        $.scoped_identifier,
        alias($._primitive_type, $.identifier),
      ),
      optional($.attribute_arguments),
      ']',
    ),

    attribute_arguments: $ => seq(
      '(',
      optional(seq(
        commaSep1(seq(
          optional(seq($.identifier, ':')),
          $._cairo_1_expression,
        )),
        optional(','),
      )),
      ')',
    ),

    mod_item: $ => seq(
      'mod',
      field('name', $.identifier),
      choice(';', field('body', $.declaration_list)),
    ),

    struct_item: $ => seq(
      'struct',
      field('name', alias($.identifier, $.type_identifier)),
      optional(field('type_parameters', $.type_parameters)),
      choice(';', field('body', $.field_declaration_list)),
    ),

    enum_item: $ => seq(
      'enum',
      field('name', alias($.identifier, $.type_identifier)),
      optional(field('type_parameters', $.type_parameters)),
      field('body', $.enum_variant_list),
    ),

    enum_variant_list: $ => seq(
      '{',
      optional(seq(
        commaSep1(seq(repeat($.attribute_item), $.enum_variant)),
        optional(','),
      )),
      optional(','),
      '}',
    ),

    enum_variant: $ => seq(
      field('name', $.identifier),
      ':',
      optional(field('body', $._cairo_1_type)),
      optional(seq('=', field('value', $._cairo_1_expression))),
    ),

    field_declaration_list: $ => seq(
      '{',
      optional(seq(
        commaSep1(seq(repeat($.attribute_item), $.field_declaration)),
        optional(','),
      )),
      optional(','),
      '}',
    ),

    field_declaration: $ => seq(
      field('name', alias($.identifier, $.field_identifier)),
      ':',
      field('type', $._cairo_1_type),
    ),

    const_item: $ => seq(
      'const',
      field('name', $.identifier),
      ':',
      field('type', $._cairo_1_type),
      optional(seq('=', field('value', $._cairo_1_expression))),
      ';',
    ),

    type_item: $ => seq(
      'type',
      field('name', alias($.identifier, $.type_identifier)),
      optional(field('type_parameters', $.type_parameters)),
      '=',
      field('type', $._cairo_1_type),
      ';',
    ),

    block: $ => seq(
      '{',
      repeat(choice(
        $._cairo_1_statement,
        alias($._cairo_1_expression_statement, $.expression_statement),
      )),
      '}',
    ),

    _cairo_1_function_definition: $ => seq(
      'fn',
      $.identifier,
      optional($.type_parameters),
      $._function_signature,
      $.block,
    ),

    _function_signature: $ => seq(
      '(',
      optional(seq(commaSep1($.parameter), optional(','))),
      ')',
      optional(seq('->', field('returns', $._cairo_1_type))),
      optional(seq(
        'implicits',
        '(',
        optional(seq(commaSep1($.identifier), optional(','))),
        ')',
      )),
      optional('nopanic'),
    ),

    _cairo_1_function_signature: $ => seq(
      'fn',
      $.identifier,
      optional($.type_parameters),
      '(',
      optional(seq(commaSep1($.parameter), optional(','))),
      ')',
      optional(seq('->', field('returns', $._cairo_1_type))),
      optional('nopanic'),
      ';',
    ),

    parameter: $ => seq(
      optional(choice('ref', 'mut')),
      choice($.identifier, $.self),
      ':',
      $._cairo_1_type,
    ),

    impl_item: $ => seq(
      'impl',
      $._cairo_1_type,
      'of',
      $._cairo_1_type,
      choice(';', $.block),
    ),

    trait_item: $ => seq(
      'trait',
      field('name', alias($.identifier, $.type_identifier)),
      optional(field('type_parameters', $.type_parameters)),
      optional(field('bounds', $.trait_bounds)),
      choice(';', field('body', $.declaration_list)),
    ),

    let_declaration: $ => seq(
      'let',
      optional('mut'),
      field('pattern', $._pattern),
      optional(seq(':', field('type', $._cairo_1_type))),
      optional(seq('=', field('value', $._cairo_1_expression))),
      ';',
    ),

    declaration_list: $ => seq('{', repeat($._cairo_1_statement), '}'),

    // Cairo 1 types

    _primitive_type: $ => choice(
      ...PRIMITIVE_TYPES.map(name => alias(name, $.primitive_type)),
    ),

    _cairo_1_type: $ => choice(
      $._primitive_type,
      alias($.identifier, $.type_identifier),
      $.scoped_type_identifier,
      $.generic_type,
      $.at_type,
      alias($._cairo_1_tuple_type, $.tuple_type),
      $.unit_type,
      $.abstract_type,
    ),

    at_type: $ => seq('@', $._cairo_1_type),

    _cairo_1_generic_function: $ => seq(
      field('function', choice(
        $.identifier,
        $.scoped_identifier,
        alias($._cairo_1_field_expression, $.field_expression),
      )),
      '::',
      alias($._cairo_1_type_arguments, $.type_arguments),
    ),

    generic_type: $ => seq(
      field('type', choice(
        alias($.identifier, $.type_identifier),
        $.scoped_type_identifier,
      )),
      optional('::'),
      alias($._cairo_1_type_arguments, $.type_arguments),
    ),

    // A generic type as the path of a scoped identifier.
    generic_type_in_path: $ => seq(
      field('type', choice(
        alias($.identifier, $.type_identifier),
        $.scoped_identifier,
      )),
      '::',
      alias($._cairo_1_type_arguments, $.type_arguments),
    ),

    _cairo_1_type_arguments: $ => seq(
      token(prec(1, '<')),
      commaSep1(choice($._cairo_1_type, $._literal, $.block)),
      optional(','),
      '>',
    ),

    _cairo_1_tuple_type: $ => seq(
      '(',
      commaSep1($._cairo_1_type),
      optional(','),
      ')',
    ),

    unit_type: _ => seq('(', ')'),

    abstract_type: $ => seq(
      'impl',
      field('trait', choice(
        alias($.identifier, $.type_identifier),
        $.generic_type,
        $.scoped_type_identifier,
      )),
      $.trait_bounds,
    ),

    // Cairo 1 expressions

    _cairo_1_expression_statement: $ => seq($._cairo_1_expression, optional(';')),

    _cairo_1_expression: $ => choice(
      $.identifier,
      $.self,
      alias($._primitive_type, $.identifier),
      $._literal,
      alias($._short_string, $.short_string),
      $.boolean,
      $.scoped_identifier,
      alias($._cairo_1_generic_function, $.generic_function),
      alias($._cairo_1_struct_expression, $.struct_expression),
      $.block,
      alias($._cairo_1_if_expression, $.if_expression),
      $.match_expression,
      alias($._cairo_1_loop_expression, $.loop_expression),
      $.return_expression,
      $.at_expression,
      alias($._cairo_1_unary_expression, $.unary_expression),
      alias($._cairo_1_binary_expression, $.binary_expression),
      alias($._cairo_1_assignment_expression, $.assignment_expression),
      alias($._cairo_1_compound_assignment_expression, $.compound_assignment_expression),
      $.try_expression,
      alias($._cairo_1_call_expression, $.call_expression),
      $.index_expression,
      alias($._cairo_1_field_expression, $.field_expression),
      $.parenthesized_expression,
      alias($._cairo_1_tuple_expression, $.tuple_expression),
      $.unit_expression,
    ),

    return_expression: $ => choice(
      prec.left(PREC1.return, seq('return', $._cairo_1_expression)),
      prec(PREC1.return, 'return'),
    ),

    _cairo_1_if_expression: $ => prec.right(seq(
      'if',
      field('condition', $._cairo_1_expression),
      field('consequence', $.block),
      optional(field('alternative', $.else_clause)),
    )),

    else_clause: $ => seq(
      'else',
      choice($.block, alias($._cairo_1_if_expression, $.if_expression)),
    ),

    match_expression: $ => seq(
      'match',
      field('value', $._cairo_1_expression),
      field('body', $.match_block),
    ),

    match_block: $ => seq(
      '{',
      optional(seq(
        repeat($.match_arm),
        alias($._cairo_1_last_match_arm, $.match_arm),
      )),
      '}',
    ),

    match_arm: $ => seq(
      repeat($.attribute_item),
      field('pattern', $.match_pattern),
      '=>',
      choice(
        field('value', prec(1, choice(
          $.block,
          $.match_expression,
          alias($._cairo_1_if_expression, $.if_expression),
        ))),
        seq(field('value', $._cairo_1_expression), ','),
      ),
    ),

    _cairo_1_last_match_arm: $ => seq(
      repeat($.attribute_item),
      field('pattern', $.match_pattern),
      '=>',
      field('value', $._cairo_1_expression),
      optional(','),
    ),

    match_pattern: $ => seq(
      $._pattern,
      optional(seq('if', field('condition', $._cairo_1_expression))),
    ),

    _cairo_1_loop_expression: $ => seq('loop', field('body', $.block)),

    at_expression: $ => prec(PREC1.at, seq('@', $._cairo_1_expression)),

    // Cairo 1 patterns

    _pattern: $ => choice(
      '_',
      $.identifier,
      alias($._primitive_type, $.identifier),
      $.scoped_identifier,
      $._literal_pattern,
      $.tuple_pattern,
      $.tuple_struct_pattern,
      $.struct_pattern,
    ),

    _rest: _ => '..',

    tuple_pattern: $ => seq(
      '(',
      optional(seq(commaSep1($._pattern), optional(','))),
      optional(','),
      ')',
    ),

    tuple_struct_pattern: $ => seq(
      field('type', choice($.identifier, $.scoped_identifier)),
      '(',
      optional(seq(commaSep1($._pattern), optional(','))),
      optional(','),
      ')',
    ),

    struct_pattern: $ => seq(
      field('type', choice(
        alias($.identifier, $.type_identifier),
        $._primitive_type,
        $.scoped_type_identifier,
      )),
      '{',
      optional(seq(commaSep1($.field_pattern), optional(','))),
      optional(','),
      '}',
    ),

    field_pattern: $ => choice(
      seq(
        optional('ref'),
        optional('mut'),
        field('name', alias($.identifier, $.shorthand_field_identifier)),
      ),
      seq(
        optional('ref'),
        optional('mut'),
        field('name', alias($.identifier, $.field_identifier)),
        ':',
        field('pattern', $._pattern),
      ),
    ),

    // Cairo 1 operators

    _cairo_1_unary_expression: $ => prec(PREC1.unary, seq(
      choice('-', '!', '~', '*'),
      $._cairo_1_expression,
    )),

    _cairo_1_binary_expression: $ => {
      const table = [
        [PREC1.and, '&&'],
        [PREC1.or, '||'],
        [PREC1.bitand, '&'],
        [PREC1.bitor, '|'],
        [PREC1.bitxor, '^'],
        [PREC1.comparative, choice('==', '!=', '<', '<=', '>', '>=')],
        [PREC1.shift, choice('<<', '>>')],
        [PREC1.additive, choice('+', '-')],
        [PREC1.multiplicative, choice('*', '/', '%')],
      ];
      return choice(...table.map(([precedence, operator]) => prec.left(precedence, seq(
        field('left', $._cairo_1_expression),
        field('operator', operator),
        field('right', $._cairo_1_expression),
      ))));
    },

    _cairo_1_assignment_expression: $ => prec.left(PREC1.assign, seq(
      field('left', $._cairo_1_expression),
      '=',
      field('right', $._cairo_1_expression),
    )),

    _cairo_1_compound_assignment_expression: $ => prec.left(PREC1.assign, seq(
      field('left', $._cairo_1_expression),
      field('operator', choice('+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=', '<<=', '>>=')),
      field('right', $._cairo_1_expression),
    )),

    try_expression: $ => prec(PREC1.try, seq($._cairo_1_expression, '?')),

    // A short string of the newer syntax may carry a type suffix.
    _short_string: _ => token(seq(/'.*'/, optional(seq('_', NUMBER_SUFFIX)))),

    _cairo_1_call_expression: $ => prec(PREC1.call, seq(
      field('function', $._cairo_1_expression),
      '(',
      optional(seq(
        commaSep1(seq(
          optional('ref'),
          optional(seq(optional(field('name', $.identifier)), ':')),
          $._cairo_1_expression,
        )),
        optional(','),
      )),
      ')',
    )),

    index_expression: $ => prec(PREC1.call, seq(
      $._cairo_1_expression,
      '[',
      $._cairo_1_expression,
      ']',
    )),

    _cairo_1_field_expression: $ => prec(PREC1.call, seq(
      field('value', $._cairo_1_expression),
      '.',
      field('field', alias($.identifier, $.field_identifier)),
    )),

    parenthesized_expression: $ => seq('(', $._cairo_1_expression, ')'),

    _cairo_1_tuple_expression: $ => seq(
      '(',
      repeat($.attribute_item),
      $._cairo_1_expression,
      ',',
      repeat(seq($._cairo_1_expression, ',')),
      optional($._cairo_1_expression),
      ')',
    ),

    unit_expression: _ => seq('(', ')'),

    _cairo_1_struct_expression: $ => seq(
      field('name', choice(
        alias($.identifier, $.type_identifier),
        $._primitive_type,
      )),
      field('body', $.field_initializer_list),
    ),

    field_initializer_list: $ => seq(
      '{',
      optional(seq(
        commaSep1(choice(
          $.shorthand_field_initializer,
          $.field_initializer,
          $.base_field_initializer,
        )),
        optional(','),
      )),
      optional(','),
      '}',
    ),

    shorthand_field_initializer: $ => seq(repeat($.attribute_item), $.identifier),

    field_initializer: $ => seq(
      repeat($.attribute_item),
      field('name', alias($.identifier, $.field_identifier)),
      ':',
      field('value', $._cairo_1_expression),
    ),

    base_field_initializer: $ => seq($._rest, $._cairo_1_expression),

    trait_bounds: $ => seq(':', $._cairo_1_type),

    type_parameters: $ => seq(
      '<',
      commaSep1(choice(
        alias($.identifier, $.type_identifier),
        $.constrained_type_parameter,
        $.abstract_type,
      )),
      optional(','),
      '>',
    ),

    constrained_type_parameter: $ => seq(
      optional('const'),
      field('left', alias($.identifier, $.type_identifier)),
      field('bounds', $.trait_bounds),
    ),

    _literal: $ => $.number,

    _literal_pattern: $ => $.number,

    scoped_identifier: $ => seq(
      optional(field('path', choice(
        $.identifier,
        $.self,
        $.scoped_identifier,
        alias($.generic_type_in_path, $.generic_type),
        alias($._primitive_type, $.identifier),
      ))),
      '::',
      field('name', $.identifier),
    ),

    scoped_type_identifier: $ => seq(
      optional(field('path', choice(
        $.identifier,
        $.self,
        $.scoped_identifier,
        $.generic_type,
        alias($._primitive_type, $.identifier),
      ))),
      '::',
      field('name', alias($.identifier, $.type_identifier)),
    ),

    boolean: _ => choice('true', 'false'),

    self: _ => 'self',

    identifier: _ => /[a-zA-Z_][a-zA-Z0-9_]*/,
  },
});
