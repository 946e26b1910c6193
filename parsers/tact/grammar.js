// Tact: imports, then module items (constants, functions, native and
// assembler functions, structs, messages, contracts and traits). Keywords come
// from the keyword lexer over `identifier`; a capitalised word becomes a type
// name only where the parser can take one.

const PREC = {
  ternary: 1,
  or: 2,
  and: 3,
  bitor: 4,
  bitxor: 5,
  bitand: 6,
  equality: 7,
  relational: 8,
  shift: 9,
  additive: 10,
  multiplicative: 11,
  unary: 12,
  non_null: 13,
};

const anyType = $ => choice($._type, $.optional_type);

const anyExpression = $ => choice(
  $._expression,
  $.ternary_expression,
  $.binary_expression,
  $.unary_expression,
);

// Optional result type with its serialization, shared by every function form.
const resultType = $ => optional(seq(
  ':',
  field('result', anyType($)),
  optional(field('tlb', $.tlb_serialization)),
));

const functionHead = $ => [
  optional(field('attributes', $.function_attributes)),
  'fun',
  field('name', $.identifier),
  field('parameters', $.parameter_list),
  resultType($),
];

const bodyItems = ($, withInit) => [
  '{',
  repeat(choice(
    ...(withInit ? [$.init_function] : []),
    $._receiver_function,
    alias($._storage_function_with_body, $.storage_function),
    seq(choice($.storage_constant, $.storage_variable, $._body_item_without_semicolon), ';'),
  )),
  optional(choice($.storage_constant, $.storage_variable, $._body_item_without_semicolon)),
  '}',
];

module.exports = grammar({
  name: 'tact',

  word: $ => $.identifier,

  extras: $ => [
    /[\t\n\v\f\r ]/,
    $.comment,
  ],

  supertypes: $ => [
    $.value_expression,
  ],

  conflicts: $ => [
    // Every part of a map type is optional, so one type may be the key or
    // the value and a serialization may belong to either.
    [$.map_type],
    // Attributes before "const" or "fun" in a contract body.
    [$.constant_attributes, $.function_attributes],
  ],

  rules: {
    source_file: $ => seq(
      repeat($.import),
      repeat(choice(
        $._module_item,
        $.primitive,
        $.native_function,
        $.asm_function,
        $.struct,
        $.message,
        $.contract,
        $.trait,
      )),
    ),

    import: $ => seq('import', field('name', $.string), ';'),

    _module_item: $ => choice($.global_constant, $.global_function),

    primitive: $ => seq('primitive', field('type', $.type_identifier), ';'),

    global_constant: $ => seq(
      optional(field('attributes', $.constant_attributes)),
      'const',
      field('name', $.identifier),
      ':',
      field('type', anyType($)),
      optional(seq('=', field('value', anyExpression($)))),
      ';',
    ),

    constant_attributes: $ => repeat1(choice('virtual', 'override', 'abstract')),

    native_function: $ => seq(
      '@name',
      '(',
      field('func_name', $.func_identifier),
      ')',
      optional(field('attributes', $.function_attributes)),
      'native',
      field('name', $.identifier),
      field('parameters', $.parameter_list),
      resultType($),
      ';',
    ),

    asm_function: $ => seq(
      'asm',
      optional(field('arrangement', $.asm_arrangement)),
      ...functionHead($),
      field('body', $.asm_function_body),
    ),

    asm_arrangement: $ => seq(
      '(',
      optional(field('arguments', $.asm_arrangement_args)),
      optional(field('returns', $.asm_arrangement_rets)),
      ')',
    ),

    asm_arrangement_args: $ => repeat1($.identifier),

    asm_arrangement_rets: $ => seq('->', repeat1(alias($._decimal_integer, $.integer))),

    asm_function_body: $ => seq('{', repeat($.asm_expression), '}'),

    asm_expression: $ => seq(
      optional(field('arguments', $.asm_argument_list)),
      field('name', $.tvm_instruction),
    ),

    asm_argument_list: $ => repeat1($._asm_primitive),

    _asm_primitive: $ => choice(
      $.asm_sequence,
      $.asm_string,
      $.asm_hex_bitstring,
      $.asm_bin_bitstring,
      $.asm_boc_hex,
      $.asm_control_register,
      $.asm_stack_register,
      $.asm_integer,
      $.asm_cont_name,
    ),

    asm_sequence: $ => seq(
      '<{',
      repeat($.asm_expression),
      choice('}>c', '}>s', '}>CONT', '}>'),
    ),

    // The text runs to the next double quote: white space and "//" in it are
    // text, and it may be empty.
    asm_string: $ => seq(
      choice('abort"', '."', '+"', '"'),
      token.immediate(/[^"\x00]*/),
      token.immediate('"'),
    ),

    asm_hex_bitstring: $ => /x\{[0-9a-fA-F]*_?\}/,

    asm_bin_bitstring: $ => /b\{[01]*\}/,

    asm_boc_hex: $ => choice(
      /B\{[0-9a-fA-F]*_?\}[\t\n\v\f\r ]+B>boc/,
      /<b[\t\n\v\f\r ]+b>/,
    ),

    asm_control_register: $ => /c[0-9][0-9]?/,

    asm_stack_register: $ => choice(
      /s[0-9][0-9]?/,
      /[0-9][0-9]?[0-9]?[\t\n\v\f\r ]+s\(\)/,
    ),

    asm_integer: $ => /-?([0-9]+|0x[0-9a-fA-F]+|0b[01]+)/,

    // Wins over an instruction of the same length ("__", "_A").
    asm_cont_name: $ => token(prec(1, /[_$%][a-zA-Z0-9_][a-zA-Z0-9_#$%:']*/)),

    tvm_instruction: $ => /-?([0-9]+l|[#:_0-9A-Z]*[#:_A-Z][#:_0-9A-Z]*l?)/,

    global_function: $ => seq(
      ...functionHead($),
      choice(';', field('body', alias($.block_statement, $.function_body))),
    ),

    storage_function: $ => seq(...functionHead($)),

    _storage_function_with_body: $ => seq(
      ...functionHead($),
      field('body', alias($.block_statement, $.function_body)),
    ),

    function_attributes: $ => repeat1(choice(
      $.get_attribute,
      'mutates',
      'extends',
      'virtual',
      'override',
      'inline',
      'abstract',
    )),

    get_attribute: $ => seq('get', optional(seq('(', field('value', anyExpression($)), ')'))),

    parameter_list: $ => seq(
      '(',
      optional(seq($.parameter, repeat(seq(',', $.parameter)), optional(','))),
      ')',
    ),

    parameter: $ => seq(
      field('name', $.identifier),
      ':',
      field('type', anyType($)),
      optional(field('tlb', $.tlb_serialization)),
    ),

    struct: $ => seq(
      'struct',
      field('name', $.type_identifier),
      field('body', $.struct_body),
    ),

    message: $ => seq(
      'message',
      optional(field('value', $.message_value)),
      field('name', $.type_identifier),
      field('body', alias($.struct_body, $.message_body)),
    ),

    message_value: $ => seq('(', anyExpression($), ')'),

    struct_body: $ => seq(
      '{',
      optional(seq($.field, repeat(seq(';', $.field)), optional(';'))),
      '}',
    ),

    field: $ => seq(field('name', $.identifier), $._field_after_id),

    storage_constant: $ => seq(
      optional(field('attributes', $.constant_attributes)),
      'const',
      field('name', $.identifier),
      ':',
      field('type', anyType($)),
      optional(seq('=', field('value', anyExpression($)))),
    ),

    storage_variable: $ => seq(field('name', $.identifier), $._field_after_id),

    _field_after_id: $ => seq(
      ':',
      field('type', anyType($)),
      optional(field('tlb', $.tlb_serialization)),
      optional(seq('=', field('value', anyExpression($)))),
    ),

    contract: $ => seq(
      optional(field('attributes', $.contract_attributes)),
      'contract',
      field('name', $.identifier),
      optional(field('parameters', $.parameter_list)),
      optional(field('traits', $.trait_list)),
      field('body', $.contract_body),
    ),

    trait: $ => seq(
      optional(field('attributes', alias($.contract_attributes, $.trait_attributes))),
      'trait',
      field('name', $.identifier),
      optional(field('traits', $.trait_list)),
      field('body', $.trait_body),
    ),

    contract_attributes: $ => repeat1(seq('@interface', '(', $.string, ')')),

    trait_list: $ => seq(
      'with',
      optional(seq($.identifier, repeat(seq(',', $.identifier)), optional(','))),
    ),

    contract_body: $ => seq(...bodyItems($, true)),

    trait_body: $ => seq(...bodyItems($, false)),

    _body_item_without_semicolon: $ => $.storage_function,

    init_function: $ => seq(
      'init',
      field('parameters', $.parameter_list),
      field('body', alias($.block_statement, $.function_body)),
    ),

    _receiver_function: $ => choice(
      $.receive_function,
      $.bounced_function,
      $.external_function,
    ),

    receive_function: $ => seq(
      'receive',
      '(',
      optional(field('parameter', choice($.parameter, $.string))),
      ')',
      field('body', alias($.block_statement, $.function_body)),
    ),

    bounced_function: $ => seq(
      'bounced',
      '(',
      field('parameter', $.parameter),
      ')',
      field('body', alias($.block_statement, $.function_body)),
    ),

    external_function: $ => seq(
      'external',
      '(',
      optional(field('parameter', choice($.parameter, $.string))),
      ')',
      field('body', alias($.block_statement, $.function_body)),
    ),

    _statement: $ => seq($._statement_without_semicolon, ';'),

    _statement_with_brace: $ => choice(
      $.block_statement,
      $.if_statement,
      $.while_statement,
      $.repeat_statement,
      $.try_statement,
      $.foreach_statement,
    ),

    _statement_without_semicolon: $ => choice(
      $.let_statement,
      $.destruct_statement,
      $.return_statement,
      $.expression_statement,
      $.assignment_statement,
      $.augmented_assignment_statement,
      $.do_until_statement,
    ),

    let_statement: $ => seq(
      'let',
      field('name', $.identifier),
      optional(seq(
        ':',
        field('type', anyType($)),
        optional(field('tlb', $.tlb_serialization)),
      )),
      '=',
      field('value', anyExpression($)),
    ),

    destruct_statement: $ => seq(
      'let',
      field('name', $.type_identifier),
      field('binds', $.destruct_bind_list),
      '=',
      field('value', anyExpression($)),
    ),

    destruct_bind_list: $ => seq(
      '{',
      optional(seq(
        $.destruct_bind,
        repeat(seq(',', $.destruct_bind)),
        optional(seq(',', optional('..'))),
      )),
      '}',
    ),

    destruct_bind: $ => seq(
      field('name', $.identifier),
      optional(seq(':', field('bind', $.identifier))),
    ),

    block_statement: $ => seq(
      '{',
      repeat(choice($._statement, $._statement_with_brace)),
      optional($._statement_without_semicolon),
      '}',
    ),

    return_statement: $ => seq('return', optional(anyExpression($))),

    expression_statement: $ => anyExpression($),

    assignment_statement: $ => seq(
      field('left', $._path_expression),
      '=',
      field('right', anyExpression($)),
    ),

    augmented_assignment_statement: $ => seq(
      field('left', $._path_expression),
      field('operator', choice(
        '+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=', '||=', '&&=', '>>=', '<<=',
      )),
      field('right', anyExpression($)),
    ),

    if_statement: $ => seq(
      'if',
      '(',
      field('condition', anyExpression($)),
      ')',
      field('consequence', $.block_statement),
      optional(field('alternative', $.else_clause)),
    ),

    else_clause: $ => seq('else', choice($.block_statement, $.if_statement)),

    while_statement: $ => seq(
      'while',
      '(',
      field('condition', anyExpression($)),
      ')',
      field('body', $.block_statement),
    ),

    repeat_statement: $ => seq(
      'repeat',
      '(',
      field('condition', anyExpression($)),
      ')',
      field('body', $.block_statement),
    ),

    do_until_statement: $ => seq(
      'do',
      field('body', $.block_statement),
      'until',
      '(',
      field('condition', anyExpression($)),
      ')',
    ),

    try_statement: $ => seq(
      'try',
      field('body', $.block_statement),
      optional(field('handler', $.catch_clause)),
    ),

    catch_clause: $ => seq(
      'catch',
      '(',
      field('name', $.identifier),
      ')',
      field('body', $.block_statement),
    ),

    foreach_statement: $ => seq(
      'foreach',
      '(',
      field('key', $.identifier),
      ',',
      field('value', $.identifier),
      'in',
      field('map', anyExpression($)),
      ')',
      field('body', $.block_statement),
    ),

    _path_expression: $ => choice($.identifier, $.self, $.field_access_expression),

    _expression: $ => $.value_expression,

    ternary_expression: $ => prec.right(PREC.ternary, seq(
      field('condition', anyExpression($)),
      '?',
      field('consequence', anyExpression($)),
      ':',
      field('alternative', anyExpression($)),
    )),

    binary_expression: $ => choice(...[
      ['||', PREC.or],
      ['&&', PREC.and],
      ['|', PREC.bitor],
      ['^', PREC.bitxor],
      ['&', PREC.bitand],
      ['!=', PREC.equality],
      ['==', PREC.equality],
      ['>', PREC.relational],
      ['>=', PREC.relational],
      ['<', PREC.relational],
      ['<=', PREC.relational],
      ['>>', PREC.shift],
      ['<<', PREC.shift],
      ['+', PREC.additive],
      ['-', PREC.additive],
      ['*', PREC.multiplicative],
      ['/', PREC.multiplicative],
      ['%', PREC.multiplicative],
    ].map(([operator, precedence]) => prec.left(precedence, seq(
      field('left', anyExpression($)),
      field('operator', operator),
      field('right', anyExpression($)),
    )))),

    unary_expression: $ => prec(PREC.unary, seq(
      field('operator', choice('!', '+', '-', '~')),
      field('argument', anyExpression($)),
    )),

    value_expression: $ => choice(
      $.identifier,
      $.self,
      $.null,
      $.integer,
      $.boolean,
      $.string,
      $.non_null_assert_expression,
      $.method_call_expression,
      $.field_access_expression,
      $.static_call_expression,
      $.parenthesized_expression,
      $.instance_expression,
      $.initOf,
      $.codeOf,
      $.map,
      $.set,
    ),

    non_null_assert_expression: $ => prec(PREC.non_null, seq(
      field('argument', anyExpression($)),
      field('operator', '!!'),
    )),

    method_call_expression: $ => seq(
      field('object', $.value_expression),
      '.',
      field('name', $.identifier),
      field('arguments', $.argument_list),
    ),

    field_access_expression: $ => seq(
      field('object', $.value_expression),
      '.',
      field('name', $.identifier),
    ),

    static_call_expression: $ => seq(
      field('name', $.identifier),
      field('arguments', $.argument_list),
    ),

    argument_list: $ => seq(
      '(',
      optional(seq($.argument, repeat(seq(',', $.argument)), optional(','))),
      ')',
    ),

    argument: $ => field('value', anyExpression($)),

    parenthesized_expression: $ => seq('(', anyExpression($), ')'),

    instance_expression: $ => seq(
      field('name', $.identifier),
      field('arguments', $.instance_argument_list),
    ),

    instance_argument_list: $ => seq(
      '{',
      optional(seq(
        $.instance_argument,
        repeat(seq(',', $.instance_argument)),
        optional(','),
      )),
      '}',
    ),

    instance_argument: $ => seq(
      field('name', $.identifier),
      optional(seq(':', field('value', anyExpression($)))),
    ),

    initOf: $ => seq(
      'initOf',
      field('name', $.identifier),
      field('arguments', $.argument_list),
    ),

    codeOf: $ => seq('codeOf', field('name', $.identifier)),

    _type: $ => choice(
      $._required_type,
      $.map_type,
      $.set_type,
      $.bounced_type,
      $.generic_type,
    ),

    optional_type: $ => seq(
      choice($._required_type, $.map_type, $.set_type, $.bounced_type, $.generic_type),
      repeat1('?'),
    ),

    _required_type: $ => $.type_identifier,

    map_type: $ => seq(
      'map',
      '<',
      optional(field('key', anyType($))),
      optional(field('tlb_key', $.tlb_serialization)),
      optional(','),
      optional(field('value', anyType($))),
      optional(field('tlb_value', $.tlb_serialization)),
      optional(','),
      '>',
    ),

    set_type: $ => seq(
      'set',
      '<',
      optional(field('type', anyType($))),
      optional(field('tlb', $.tlb_serialization)),
      optional(','),
      '>',
    ),

    bounced_type: $ => seq(
      'bounced',
      '<',
      field('message', $.type_identifier),
      optional(','),
      '>',
    ),

    generic_type: $ => seq(
      field('name', $.type_identifier),
      field('parameters', $.generic_parameter_list),
    ),

    generic_parameter_list: $ => seq(
      '<',
      optional(seq(anyType($), repeat(seq(',', anyType($))), optional(','))),
      '>',
    ),

    type_identifier: $ => $._type_identifier,

    _type_identifier: $ => /[A-Z][a-zA-Z0-9_]*/,

    tlb_serialization: $ => seq('as', field('type', $.identifier)),

    func_identifier: $ => choice($._func_plain_id, $._func_quoted_id),

    _func_quoted_id: $ => /`[^\x00\n`]+`/,

    // A FunC name may start with one "." or "~" ('.store_uint', '~load_ref').
    _func_plain_id: $ => /[.~]?[^\x00\t\n\v\f\r ().,;\[\]~]+/,

    self: $ => 'self',

    map: $ => seq(field('type', $.map_type), field('body', $.map_body)),

    map_body: $ => seq(
      '{',
      optional(seq($.map_field, repeat(seq(',', $.map_field)), optional(','))),
      '}',
    ),

    map_field: $ => seq(
      field('key', anyExpression($)),
      ':',
      field('value', anyExpression($)),
    ),

    set: $ => seq(field('type', $.set_type), field('body', $.set_body)),

    set_body: $ => seq(
      '{',
      optional(seq(anyExpression($), repeat(seq(',', anyExpression($))), optional(','))),
      '}',
    ),

    string: $ => seq(
      '"',
      repeat(choice($._non_quote_or_backslash_char, $.escape_sequence)),
      token.immediate('"'),
    ),

    // Outranks a comment: "//" and "/*" inside a string are text.
    _non_quote_or_backslash_char: $ => token.immediate(prec(1, /[^\x00\n"\\]+/)),

    escape_sequence: $ => token.immediate(
      /\\(["\\bfnrtv]|x[0-9a-fA-F]{2}|u[0-9a-fA-F]{4}|u\{[0-9a-fA-F]{1,6}\})/,
    ),

    boolean: $ => choice('true', 'false'),

    null: $ => 'null',

    integer: $ => token(choice(
      /[0-9](_?[0-9])*/,
      /0[xX][0-9a-fA-F](_?[0-9a-fA-F])*/,
      /0[oO][0-7](_?[0-7])*/,
      /0[bB][01](_?[01])*/,
    )),

    // The return-order integers of an asm arrangement: decimal only.
    _decimal_integer: $ => /[0-9](_?[0-9])*/,

    comment: $ => token(choice(
      seq('//', /[^\x00\n]*/),
      /\/\*[^*\x00]*\*+([^/*\x00][^*\x00]*\*+)*\//,
    )),

    identifier: $ => /[a-zA-Z_][a-zA-Z0-9_]*/,
  },
});
