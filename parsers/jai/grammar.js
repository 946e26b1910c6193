// Jai. White space is a token of its own (an extra), so that strings can
// hold it; nothing is skipped. Here-document words and identifiers split by
// a backslash and white space come from the external scanner.

const PREC = {
  LOOSE: 0,
  LOGICAL_OR: 1,
  LOGICAL_AND: 2,
  BIT_XOR: 3,
  BIT_OR: 4,
  BIT_AND: 5,
  BIT_AND_NOT: 6,
  EQUALITY: 7,
  COMPARE: 8,
  SHIFT: 9,
  ADD: 10,
  MULTIPLY: 11,
  UNARY: 12,
  INDEX: 13,
  MEMBER: 14,
};

const BINARY_OPERATORS = [
  [PREC.ADD, ['+', '-']],
  [PREC.MULTIPLY, ['*', '/', '%']],
  [PREC.BIT_AND, ['&']],
  [PREC.BIT_OR, ['|']],
  [PREC.BIT_XOR, ['^']],
  [PREC.SHIFT, ['<<', '>>']],
  [PREC.LOGICAL_OR, ['||']],
  [PREC.LOGICAL_AND, ['&&']],
  [PREC.SHIFT, ['<<<', '>>>']],
  [PREC.EQUALITY, ['==', '!=']],
  [PREC.BIT_AND_NOT, ['&~']],
  [PREC.COMPARE, ['>', '>=', '<=', '<']],
];

const UPDATE_OPERATORS = [
  '+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=', '<<=', '>>=', '||=', '&&=', '<<<=', '>>>=',
];

const OVERLOADABLE_OPERATORS = [
  '+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=', '+', '-', '*', '/', '%', '&', '|', '^',
  '<<', '>>', '||', '&&', '<<<', '>>>', '<<=', '>>=', '||=', '&&=', '<<<=', '>>>=', '==', '!=',
  '~', '&~', '>', '>=', '<=', '<', '[]', '[]=', '*[]', '!',
];

// Hexadecimal digits, and a run of characters of a class with single
// underscores between them.
const H = '[0-9A-Fa-f]';
const run = c => `${c}(_?${c})*`;
const DEC = run('[0-9]');

const directive = ($, text) => alias(text, $.compiler_directive);

// "," and a list of identifiers after a directive or keyword.
const modifiers = $ => seq(
  field('modifier', ','),
  field('modifier', $.identifier),
  field('modifier', repeat(seq(',', $.identifier))),
);

const namedArgument = $ => seq(field('named_argument', $.identifier), field('named_argument', '='));

const argument = ($, ...kinds) => seq(
  optional(namedArgument($)),
  optional('..'),
  field('argument', choice(...kinds)),
);

const insertParameter = $ => seq(
  $.identifier,
  '=',
  choice($.block, $.break_statement, $.continue_statement, $.remove_statement),
);

const resultList = $ => seq(
  field('result', choice($.named_return, $.types)),
  field('result', repeat(seq(',', choice($.named_return, $.types)))),
);

const literalElement = $ => seq(
  optional(seq(
    field('name', choice($.member_expression, $.index_expression, $.identifier)),
    field('parameter', '='),
  )),
  field('parameter', $.expressions),
);

const literalType = $ => choice(
  field('type', choice($.types, $.identifier)),
  seq('(', field('type', $.types), ')'),
);

module.exports = grammar({
  name: 'jai',

  extras: $ => [
    /[\t-\r ]/,
    $.note,
    $.comment,
    $.block_comment,
  ],

  externals: $ => [
    $._split_identifier,
    $.heredoc_start,
    $.heredoc_end,
    $.error_sentinel,
  ],

  word: $ => $._identifier_word,

  supertypes: $ => [
    $.all_statements,
    $.expressions,
    $.literal,
    $.statements_that_dont_require_a_semicolon,
  ],

  conflicts: $ => [
    [$.expressions, $.named_return],
    [$.types, $.member_type, $.struct_literal, $.array_literal],
    [$.types, $.parameterized_struct_type, $.struct_literal],
    [$.enum_declaration, $.anonymous_enum_type],
    [$.named_return, $.parameter],
    [$.identifier_type, $.named_return, $.types],
    [$.member_type_in_procedure_returns, $.member_type],
    [$.returns],
    [$.variable_declaration, $.types],
    [$.expressions, $.identifier_type, $.assignment_parameters, $.types],
    [$.returns, $.named_parameters, $.assignment_parameters],
    [$.procedure_returns, $.named_parameters, $.assignment_parameters],
    [$.import_or_load, $.expressions],
    [$.procedure_returns],
    [$.run_or_insert_expression, $.named_parameters, $.assignment_parameters],
    [$.no_semicolon_declaration, $.types],
    [$.member_type_in_procedure_returns, $.identifier_type, $.types, $.member_type],
    [$.identifier_type, $.types, $.parameterized_struct_type],
    [$.identifier_type, $.types],
    [$.returns, $.member_type_in_procedure_returns],
    [$.assignment_statement, $.types],
    [$.assignment_statement, $.update_statement, $.expressions],
    [$.polymorphic_type],
    [$.expressions, $.call_expression, $.pointer_type],
    [$.asm_mnemonic],
    [$.variable_declaration, $.const_declaration, $.assignment_statement, $.expressions],
    [$.struct_or_union_block, $.expressions],
    [$.call_expression],
    [$.named_parameters, $.assignment_parameters, $.struct_literal, $.array_literal],
    [$.named_parameters, $.assignment_parameters, $.struct_literal],
    [$.parenthesized_expression, $.assignment_parameters],
    [$.expressions, $.pointer_type],
    [$.insert_parameters, $.named_parameters, $.assignment_parameters],
    [$.call_expression, $.parameterized_struct_type],
    [$.types, $.member_type],
    [$.types, $.parameterized_struct_type],
    [$.expressions, $.call_expression, $.types, $.parameterized_struct_type, $.struct_literal],
    [$.expressions, $.call_expression],
    [$.struct_or_union, $.anonymous_struct_type],
    [$.pointer_type, $.struct_literal, $.array_literal],
    [$.pointer_type, $.struct_literal],
    [$.call_expression, $.pointer_type],
    [$.expressions, $.parenthesized_expression, $.assignment_parameters, $.types],
    [$.expressions, $.assignment_parameters, $.types],
    [$.assignment_parameters, $.types],
    [$.expressions, $.types],
    [$.named_parameters, $.assignment_parameters],
    [$.run_or_insert_expression, $.all_statements],
    [$.block_comment_text],
    [$.update_statement, $.expressions],
    [$.assignment_statement, $.expressions],
    [$.call_expression, $.types, $.parameterized_struct_type, $.struct_literal],
    [$.variable_declaration, $.const_declaration, $.assignment_statement, $.update_statement, $.expressions],
    [$.all_statements, $.statements_that_dont_require_a_semicolon],
  ],

  rules: {
    source_file: $ => repeat(seq($.statement, optional(';'))),

    declarations_that_require_a_semicolon: $ => choice(
      $.import,
      $.load,
      $.module_parameters,
      $.variable_declaration,
      $.const_declaration,
      $.placeholder_declaration,
      $.assert_statement,
    ),

    statement: $ => choice(
      $.statements_that_dont_require_a_semicolon,
      seq(optional($.all_statements), ';'),
    ),

    import_or_load: $ => seq($.compiler_directive, $.string),

    run_or_insert_expression: $ => prec.right(seq(
      choice(directive($, '#run'), directive($, '#insert')),
      optional(modifiers($)),
      optional($.insert_parameters),
      choice(
        $.expressions,
        seq(
          '->',
          choice(
            resultList($),
            seq(field('result', '('), optional(resultList($)), field('result', ')')),
          ),
          $.block,
        ),
      ),
    )),

    insert_parameters: $ => seq(
      '(',
      optional(seq(insertParameter($), repeat(seq(',', insertParameter($))))),
      ')',
    ),

    block: $ => seq('{', repeat($.statement), '}'),

    compiler_directive: $ => prec.right(seq(
      field('directive', '#'),
      field('directive', $.identifier),
      field('directive', repeat(seq(',', $.identifier))),
    )),

    import: $ => seq(
      optional(seq(field('name', $.identifier), ':', ':')),
      field('directive', directive($, '#import')),
      optional(field('modifier', choice(',file', ',dir', ',string'))),
      field('name', $.string),
      optional(field('module_parameters', $.assignment_parameters)),
    ),

    load: $ => seq(field('directive', directive($, '#load')), field('path', $.string)),

    module_parameters: $ => seq(
      field('directive', directive($, '#module_parameters')),
      $.named_parameters,
      optional($.named_parameters),
      optional($.block),
    ),

    procedure_declaration: $ => choice(
      seq(
        field('name', 'operator'),
        field('name', choice(...OVERLOADABLE_OPERATORS)),
        ':',
        ':',
        optional(field('modifier', choice('inline', 'no_inline'))),
        $.procedure,
        optional($.modify_block),
        choice($.block, ';'),
      ),
      seq(
        field('name', $.identifier),
        ':',
        ':',
        choice(
          seq(
            $.procedure,
            choice(seq(optional($.modify_block), $.block), seq($.modify_block, ';')),
          ),
          seq(
            field('modifier', choice('inline', 'no_inline')),
            $.procedure,
            optional($.modify_block),
            choice($.block, ';'),
          ),
        ),
      ),
    ),

    struct_declaration: $ => seq(field('name', $.identifier), ':', ':', $.struct_or_union),

    struct_or_union: $ => seq(
      choice('struct', 'union'),
      optional($.compiler_directive),
      optional($.tagged_union_kind),
      optional(field('modifier', $.named_parameters)),
      optional($.modify_block),
      $.struct_or_union_block,
    ),

    tagged_union_kind: $ => seq(field('name', $.identifier), ':', field('type', $.types)),

    tagged_union_binding: $ => seq(
      '.',
      field('tag', $.identifier),
      ',,',
      optional(seq($.variable_declaration, optional($.align_directive))),
      ';',
    ),

    struct_or_union_block: $ => seq(
      '{',
      repeat(choice(
        $.run_or_insert_expression,
        $.procedure_declaration,
        $.struct_declaration,
        $.struct_or_union,
        $.tagged_union_binding,
        $.enum_declaration,
        $.no_semicolon_declaration,
        $.run_statement,
        $.using_statement,
        $.static_if_statement,
        field('directive', directive($, '#as')),
        seq(
          optional(seq(
            choice(
              $.place_directive,
              $.variable_declaration,
              $.const_declaration,
              $.insert_statement,
              $.assignment_statement,
            ),
            optional($.align_directive),
          )),
          ';',
        ),
      )),
      '}',
    ),

    modify_block: $ => seq(field('directive', directive($, '#modify')), $.block),

    place_directive: $ => seq(field('directive', directive($, '#place')), $.identifier),

    align_directive: $ => seq(field('directive', directive($, '#align')), $.expressions),

    enum_declaration: $ => seq(
      field('name', $.identifier),
      ':',
      ':',
      choice('enum', 'enum_flags'),
      optional(field('type', $.types)),
      optional($.compiler_directive),
      optional($.specified_directive),
      '{',
      repeat($.enum_field),
      '}',
    ),

    enum_field: $ => choice(
      $.run_or_insert_expression,
      $.using_statement,
      seq(optional(seq($.identifier, optional(seq(':', ':', $.expressions)))), ';'),
    ),

    variable_declaration: $ => seq(
      field('name', $.identifier),
      field('name', repeat(seq(',', $.identifier))),
      ':',
      choice(
        seq(optional(field('type', $.types)), '=', choice($.expressions, $.types)),
        field('type', $.types),
        seq(
          optional(field('type', $.types)),
          '=',
          choice($.expressions, $.procedure, $.types),
          repeat1(seq(',', choice($.expressions, $.types))),
        ),
      ),
    ),

    const_declaration: $ => seq(
      field('name', $.identifier),
      field('name', repeat(seq(',', $.identifier))),
      ':',
      optional(field('type', $.types)),
      ':',
      choice($.expressions, $.types),
      repeat(seq(',', choice($.expressions, $.types))),
    ),

    no_semicolon_declaration: $ => seq(
      field('name', $.identifier),
      ':',
      choice($.anonymous_struct_type, $.anonymous_enum_type),
    ),

    placeholder_declaration: $ => seq(
      field('directive', directive($, '#placeholder')),
      field('name', $.identifier),
    ),

    quick_procedure: $ => prec.right(PREC.LOOSE, seq(
      choice($.assignment_parameters, $.identifier),
      '=>',
      choice($.expressions, $.block),
    )),

    run_statement: $ => seq(
      field('directive', directive($, '#run')),
      optional(modifiers($)),
      $.statement,
    ),

    insert_statement: $ => seq(field('directive', directive($, '#insert')), $.statement),

    code_expression: $ => prec.right(PREC.LOOSE, seq(
      field('directive', directive($, '#code')),
      choice($.expressions, $.block),
    )),

    library_expression: $ => prec.right(seq(
      field('directive', choice(directive($, '#library'), directive($, '#system_library'))),
      optional(modifiers($)),
      optional($.string),
    )),

    assert_statement: $ => seq(
      field('directive', directive($, '#assert')),
      $.expressions,
      optional(field('message', $.string)),
    ),

    asm_statement: $ => seq(
      field('directive', directive($, '#asm')),
      optional(seq(
        field('modifier', $.identifier),
        field('modifier', repeat(seq(',', $.identifier))),
      )),
      '{',
      repeat($.asm_line),
      '}',
    ),

    asm_register: $ => seq(
      field('name', $.identifier),
      choice(
        seq(':', optional(seq(
          field('type', $.identifier),
          optional(seq('===', $.asm_size_or_register)),
        ))),
        seq('===', $.asm_size_or_register),
      ),
    ),

    asm_size_or_register: _ => prec(0, /[0-9A-Za-z]+/),

    asm_line: $ => seq(
      choice(
        $.asm_register,
        seq(
          $.asm_mnemonic,
          optional(seq($.asm_operand, repeat(seq(',', optional($.asm_operand))))),
        ),
      ),
      ';',
    ),

    asm_mnemonic: $ => seq(
      $.identifier,
      optional(seq(choice('.', '?'), $.asm_size_or_register)),
    ),

    asm_operand: $ => choice(
      $.expressions,
      $.asm_register,
      seq('[', $.expressions, ']'),
    ),

    backtick_statement: $ => seq('`', $.statement),

    using_statement: $ => seq(
      field('keyword', 'using'),
      optional(seq(
        field('modifier', ','),
        choice(
          field('modifier', $.identifier),
          seq(field('modifier', 'except'), field('modifier', $.assignment_parameters)),
        ),
        field('modifier', repeat(seq(
          ',',
          choice($.identifier, seq('except', $.assignment_parameters)),
        ))),
      )),
      $.statement,
    ),

    assignment_statement: $ => seq(
      choice($.expressions, $.identifier),
      repeat(seq(',', choice($.expressions, $.identifier))),
      '=',
      choice(
        seq(choice($.expressions, $.types), repeat(seq(',', choice($.expressions, $.types)))),
        seq($.procedure, repeat1(seq(',', choice($.expressions, $.types)))),
      ),
    ),

    update_statement: $ => seq(
      choice($.expressions, $.identifier),
      repeat(seq(',', choice($.expressions, $.identifier))),
      choice(...UPDATE_OPERATORS),
      $.expressions,
      repeat(seq(',', $.expressions)),
    ),

    if_statement: $ => seq(
      'if',
      choice($.if_statement_condition_and_consequence, $.if_case_statement),
    ),

    static_if_statement: $ => seq(
      field('directive', alias('#', $.compiler_directive)),
      field('directive', alias('if', $.compiler_directive)),
      choice($.if_statement_condition_and_consequence, $.if_case_statement),
    ),

    if_statement_condition_and_consequence: $ => prec.right(seq(
      field('condition', $.if_condition),
      optional('then'),
      field('consequence', $.statement),
      optional(field('alternative', $.else_clause)),
    )),

    if_condition: $ => $.expressions,

    else_clause: $ => seq('else', field('consequence', $.statement)),

    if_case_statement: $ => seq(
      optional(directive($, '#complete')),
      field('condition', $.expressions),
      '==',
      '{',
      repeat($.switch_case),
      '}',
    ),

    while_statement: $ => seq(
      'while',
      field('condition', $._while_condition),
      field('body', $.statement),
    ),

    _while_condition: $ => seq(
      optional(seq(
        field('name', $.identifier),
        field('name', ':'),
        optional(field('name', $.types)),
        field('name', '='),
      )),
      $.expressions,
    ),

    for_statement: $ => seq(
      'for',
      optional(field('modifier', '#v2')),
      optional('<'),
      optional(choice(
        seq(
          optional(seq(':', $.identifier)),
          optional(field('value', '*')),
          field('value', $.identifier),
          field('value', repeat(seq(',', optional('*'), $.identifier))),
          field('value', ':'),
        ),
        seq(':', $.identifier),
      )),
      choice(field('iterator', $._for_iterator), field('range', $._for_range)),
      field('body', $.statement),
    ),

    _for_iterator: $ => $.expressions,

    _for_range: $ => seq(
      field('range_from', $.expressions),
      $._range_operator,
      field('range_to', $.expressions),
    ),

    _range_operator: _ => '..',

    break_statement: $ => prec.right(seq('break', optional($.identifier))),

    continue_statement: $ => prec.right(seq('continue', optional($.identifier))),

    remove_statement: $ => prec.right(seq('remove', optional($.identifier))),

    defer_statement: $ => seq('defer', $.statement),

    push_context_statement: $ => seq(
      'push_context',
      optional(modifiers($)),
      $.expressions,
      choice($.block, ';'),
    ),

    return_statement: $ => prec.right(seq(
      'return',
      optional(seq($.expressions, repeat(seq(',', $.expressions)))),
    )),

    all_statements: $ => choice(
      $.declarations_that_require_a_semicolon,
      $.import_or_load,
      $.expressions,
      $.block,
      $.procedure_declaration,
      $.struct_declaration,
      $.enum_declaration,
      $.run_statement,
      $.asm_statement,
      $.backtick_statement,
      $.assignment_statement,
      $.update_statement,
      $.if_statement,
      $.static_if_statement,
      $.while_statement,
      $.for_statement,
      $.break_statement,
      $.continue_statement,
      $.remove_statement,
      $.push_context_statement,
      $.return_statement,
    ),

    statements_that_dont_require_a_semicolon: $ => choice(
      $.block,
      $.procedure_declaration,
      $.struct_declaration,
      $.struct_or_union,
      $.enum_declaration,
      $.no_semicolon_declaration,
      $.run_statement,
      $.asm_statement,
      $.backtick_statement,
      $.using_statement,
      $.if_statement,
      $.static_if_statement,
      $.while_statement,
      $.for_statement,
      $.defer_statement,
      $.push_context_statement,
      alias(/#scope_(file|export|module)/, $.compiler_directive),
    ),

    expressions: $ => choice(
      $.run_or_insert_expression,
      $.compiler_directive,
      $.quick_procedure,
      $.code_expression,
      $.library_expression,
      $.parenthesized_expression,
      $.unary_expression,
      $.binary_expression,
      $.pointer_expression,
      $.call_expression,
      $.member_expression,
      $.index_expression,
      $.type_of_expression,
      $.if_expression,
      $.cast_expression,
      $.cast_v2_expression,
      $.auto_cast_expression,
      $.literal,
      $.address,
      field('name', $.identifier),
    ),

    parenthesized_expression: $ => seq('(', choice($.expressions, $.identifier), ')'),

    unary_expression: $ => prec(PREC.UNARY, seq(
      field('operator', choice('+', '-', '&', '~', '!')),
      field('argument', $.expressions),
    )),

    binary_expression: $ => choice(...BINARY_OPERATORS.flatMap(([precedence, operators]) =>
      operators.map(operator => prec.left(precedence, seq(
        field('left', $.expressions),
        field('operator', operator),
        field('right', $.expressions),
      ))))),

    pointer_expression: $ => prec.right(PREC.LOOSE, seq(
      field('operator', choice('(.*)', '<<')),
      field('argument', $.expressions),
    )),

    call_expression: $ => prec.dynamic(19, seq(
      optional(field('modifier', 'inline')),
      field('function', choice(
        $.compiler_directive,
        $.parenthesized_expression,
        $.member_expression,
        $.identifier,
      )),
      $.assignment_parameters,
    )),

    member_expression: $ => prec.left(PREC.MEMBER, seq(
      optional(choice(
        $.parenthesized_expression,
        $.call_expression,
        $.member_expression,
        $.index_expression,
        $.type_of_expression,
        $.cast_v2_expression,
        $.string,
        $.identifier,
      )),
      '.',
      choice($.postfix_dereference, $.identifier),
    )),

    postfix_dereference: _ => '*',

    index_expression: $ => prec(PREC.INDEX, seq(
      $.expressions,
      '[',
      $.expressions,
      optional(seq(',', $.expressions)),
      ']',
    )),

    type_of_expression: $ => seq(field('type', 'type_of'), '(', $.expressions, ')'),

    if_expression: $ => prec.right(PREC.LOOSE, seq(
      choice('ifx', seq(alias('#', $.compiler_directive), alias('ifx', $.compiler_directive))),
      field('condition', $.expressions),
      optional('then'),
      optional(field('consequence', choice($.expressions, $.block))),
      optional(seq(
        field('alternative', 'else'),
        field('alternative', choice($.expressions, $.block)),
      )),
    )),

    cast_expression: $ => prec(PREC.UNARY, seq(
      'cast',
      optional(modifiers($)),
      '(',
      $.types,
      ')',
      $.expressions,
    )),

    cast_v2_expression: $ => seq(
      'cast',
      optional(modifiers($)),
      '(',
      $.types,
      ',',
      $.expressions,
      ')',
    ),

    auto_cast_expression: $ => prec(PREC.UNARY, seq(
      'xx',
      optional(modifiers($)),
      $.expressions,
    )),

    procedure: $ => prec.right(seq(
      choice($.named_parameters, $.assignment_parameters),
      optional(seq('->', field('result', $.procedure_returns))),
      field('modifier', repeat(seq($.compiler_directive, optional($.identifier), optional($.string)))),
    )),

    procedure_returns: $ => choice(
      seq($.returns, repeat(seq(',', $.returns))),
      seq('(', optional(seq($.returns, repeat(seq(',', optional($.returns))))), ')'),
    ),

    returns: $ => seq(
      choice(
        $.member_type_in_procedure_returns,
        $.identifier_type,
        $.named_return,
        $.types,
      ),
      optional(directive($, '#must')),
    ),

    member_type_in_procedure_returns: $ => seq(
      field('type', choice($.member_type_in_procedure_returns, $.identifier)),
      field('type', '.'),
      field('type', $.identifier),
    ),

    identifier_type: $ => field('type', $.identifier),

    named_return: $ => prec.right(seq(
      $.identifier,
      ':',
      $.types,
      optional(seq('=', $.literal)),
    )),

    // "()" and "(types)" after "::" read as either parameter list; the
    // declaring form is preferred, so that every parse of the same text
    // (incremental or not) gives the same tree.
    named_parameters: $ => prec.dynamic(1, seq(
      '(',
      optional(seq(
        field('parameters', choice($.parameter, $.types)),
        field('parameters', repeat(seq(',', choice($.parameter, $.types)))),
      )),
      ')',
    )),

    parameter: $ => seq(
      optional($.compiler_directive),
      optional(field('keyword', 'using')),
      optional(seq(field('name', '$'), optional(field('name', '$')))),
      field('name', $.identifier),
      ':',
      choice(
        seq(
          optional(seq(optional(field('type', '..')), field('type', $.types))),
          '=',
          field('default_value', choice($.expressions, $.types)),
        ),
        seq(optional(field('type', '..')), field('type', $.types)),
      ),
    ),

    assignment_parameters: $ => seq(
      '(',
      optional(choice(
        argument($, $.expressions, $.types, $.identifier),
        seq(
          optional(argument($, $.expressions, $.procedure, $.types, $.identifier)),
          repeat1(seq(',', optional(argument($, $.expressions, $.procedure, $.types, $.identifier)))),
        ),
      )),
      ')',
    ),

    specified_directive: $ => directive($, '#specified'),

    switch_case: $ => seq(
      'case',
      optional(field('value', $.expressions)),
      ';',
      repeat($.statement),
      optional(seq($.through_statement, ';')),
    ),

    through_statement: $ => directive($, '#through'),

    types: $ => choice(
      $.type_of_expression,
      $.procedure,
      $.member_type,
      $.polymorphic_type,
      $.type_literal,
      $.parameterized_struct_type,
      $.anonymous_struct_type,
      $.anonymous_enum_type,
      $.pointer_type,
      $.array_type,
      $.identifier,
    ),

    member_type: $ => seq($.identifier, '.', $.identifier),

    polymorphic_type: $ => prec.right(seq(
      '$',
      optional('$'),
      $.types,
      optional(seq('/', optional(field('keyword', 'interface')), $.identifier)),
    )),

    type_literal: $ => seq(
      '#type',
      optional(seq(',', field('modifier', $.identifier))),
      $.types,
    ),

    parameterized_struct_type: $ => prec.dynamic(18, seq(
      field('type', $.identifier),
      $.assignment_parameters,
    )),

    anonymous_struct_type: $ => seq(
      choice('struct', 'union'),
      optional($.compiler_directive),
      optional($.tagged_union_kind),
      $.struct_or_union_block,
    ),

    anonymous_enum_type: $ => seq(
      choice('enum', 'enum_flags'),
      optional(field('type', $.types)),
      optional($.specified_directive),
      '{',
      repeat($.enum_field),
      '}',
    ),

    pointer_type: $ => seq('*', choice($.compiler_directive, $.types)),

    array_type: $ => prec.right(seq(
      '[',
      optional(choice($.expressions, '..')),
      ']',
      optional(field('type', $.types)),
    )),

    literal: $ => choice(
      $.uninitialized,
      $.struct_literal,
      $.array_literal,
      $.boolean,
      $.null,
      $.char_string,
      $.string,
      $.string_directive,
      $.integer,
      $.float,
    ),

    struct_literal: $ => seq(
      optional(literalType($)),
      optional(field('parameters', $.named_parameters)),
      '.',
      '{',
      optional(seq(
        literalElement($),
        repeat(seq(',', literalElement($))),
        optional(','),
      )),
      '}',
    ),

    array_literal: $ => seq(
      optional(literalType($)),
      '.',
      '[',
      optional(seq($.expressions, repeat(seq(',', $.expressions)), optional(','))),
      ']',
    ),

    boolean: _ => field('keyword', choice('true', 'false')),

    null: _ => field('keyword', 'null'),

    address: $ => prec.right(PREC.LOOSE, seq('*', $.expressions)),

    char_string: $ => seq(field('modifier', '#char'), $.string),

    string: $ => seq(choice('"', '"//'), repeat($.string_contents), '"'),

    string_contents: $ => choice(
      /[\t-\r ]/,
      '//',
      '/*',
      $.string_content,
      $.escape_sequence,
    ),

    string_directive: $ => seq(
      field('directive', '#string'),
      $.heredoc_start,
      repeat($.heredoc_body),
      $.heredoc_end,
    ),

    heredoc_body: _ => choice('/*', /[^\t-\r ]+/),

    string_content: _ => prec(0, /[^"\\\n]+/),

    escape_sequence: _ => prec(0, new RegExp(
      `\\\\([^0-7xu]|[0-7]{1,3}|x${H}{2}|u${H}{4}|u\\{${H}+\\}|U${H}{8})(//)?`,
    )),

    identifier: $ => choice($._identifier_word, $._split_identifier),

    integer: _ => choice(
      new RegExp(`0[bB]_?${run('[01]')}`),
      new RegExp(`0[oO]_?${run('[0-7]')}`),
      new RegExp(`0[xX]_?${run(H)}`),
      new RegExp(DEC),
    ),

    float: _ => choice(
      new RegExp(`0[hH]${run(H)}`),
      new RegExp(`0[xh]${run(H)}\\.${run(H)}([pP][+-]?${DEC})?`),
      new RegExp(`(${DEC})?\\.${DEC}([eE][+-]?${DEC})?`),
      new RegExp(`0[xX]${run(H)}[pP][+-]?${DEC}`),
      new RegExp(`${DEC}[eE][+-]?${DEC}`),
    ),

    comment: _ => prec(0, /\/\/[^\n]*/),

    block_comment: $ => seq(alias(/\/\*/, '/*'), repeat($.block_comment_text), '*/'),

    block_comment_text: _ => repeat1(choice(
      /[^*/]+/,
      alias(/\/\//, '//'),
      alias(/\*/, '*'),
      alias(/\//, '/'),
    )),

    _identifier_word: _ => /[_\p{XID_Start}][\p{XID_Continue}]*/,

    uninitialized: _ => '---',

    note: _ => token(choice(/@[^\t-\r ;]+/, /@"[^"\\\n]*"/)),
  },
});
