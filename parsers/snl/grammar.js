// SNL, the State Notation Language of the EPICS sequencer: programs with
// options, channel assignments, monitors and event flags, state sets of
// states with their transitions, C-like action code, embedded C code and
// preprocessor lines.

// Binding levels, loosest first.
const PREC = {
  CONDITIONAL: 1,
  ASSIGNMENT: 2,
  FIELD: 3,
  LOGICAL_OR: 4,
  LOGICAL_AND: 5,
  INCLUSIVE_OR: 6,
  EXCLUSIVE_OR: 7,
  BITWISE_AND: 8,
  EQUAL: 9,
  RELATIONAL: 10,
  SIZEOF: 11,
  SHIFT: 12,
  ADD: 13,
  MULTIPLY: 14,
  PREFIX: 15,
  POSTFIX: 16,
  UNARY: 17,
  CALL: 18,
};

const BINARY_OPERATORS = [
  ['+', PREC.ADD],
  ['-', PREC.ADD],
  ['*', PREC.MULTIPLY],
  ['/', PREC.MULTIPLY],
  ['%', PREC.MULTIPLY],
  ['||', PREC.LOGICAL_OR],
  ['&&', PREC.LOGICAL_AND],
  ['|', PREC.INCLUSIVE_OR],
  ['^', PREC.EXCLUSIVE_OR],
  ['&', PREC.BITWISE_AND],
  ['==', PREC.EQUAL],
  ['!=', PREC.EQUAL],
  ['>', PREC.RELATIONAL],
  ['>=', PREC.RELATIONAL],
  ['<=', PREC.RELATIONAL],
  ['<', PREC.RELATIONAL],
  ['<<', PREC.SHIFT],
  ['>>', PREC.SHIFT],
];

const commaSep = rule => optional(seq(rule, repeat(seq(',', rule))));

// A directive token: "#", optional blanks, then the directive's word.
const preprocessor = word => alias(new RegExp('#[ \t]*' + word), '#' + word);

// The conditional groups of one place: top level, initial definitions,
// block definitions or statements.
function preprocIf(suffix, content) {
  const name = base => base + suffix;
  const alternative = $ => choice(
    suffix ? alias($[name('preproc_else')], $.preproc_else) : $.preproc_else,
    suffix ? alias($[name('preproc_elif')], $.preproc_elif) : $.preproc_elif,
  );
  return {
    [name('preproc_if')]: $ => seq(
      preprocessor('if'),
      field('condition', $._preproc_expression),
      '\n',
      repeat(content($)),
      field('alternative', optional(alternative($))),
      preprocessor('endif'),
    ),
    [name('preproc_ifdef')]: $ => seq(
      choice(preprocessor('ifdef'), preprocessor('ifndef')),
      field('name', $.identifier),
      repeat(content($)),
      field('alternative', optional(alternative($))),
      preprocessor('endif'),
    ),
    [name('preproc_else')]: $ => seq(
      preprocessor('else'),
      repeat(content($)),
    ),
    [name('preproc_elif')]: $ => seq(
      preprocessor('elif'),
      field('condition', $._preproc_expression),
      '\n',
      repeat(content($)),
      field('alternative', optional(alternative($))),
    ),
  };
}

module.exports = grammar({
  name: 'snl',

  extras: $ => [/\s/, $.comment],

  conflicts: $ => [
    [$._block_defn_item, $._statement_item],
    [$.preproc_if_in_block_defns, $.preproc_if_in_block_statements],
    [$.preproc_ifdef_in_block_defns, $.preproc_ifdef_in_block_statements],
    [$.preproc_else_in_block_defns, $.preproc_else_in_block_statements],
    [$.preproc_elif_in_block_defns, $.preproc_elif_in_block_statements],
  ],

  rules: {
    source_file: $ => repeat($._top_level_item),

    _top_level_item: $ => choice(
      $.program,
      $._preproc,
      $.preproc_if,
      $.preproc_ifdef,
    ),

    _preproc: $ => choice(
      $.preproc_include,
      $.preproc_def,
      $.preproc_function_def,
      $.preproc_call,
      $.line_marker,
    ),

    // Embedded C code: a block between "%{" and "}%", cut into one piece
    // per character that is not white space, or the rest of a "%%" line.
    _c_code: $ => choice(
      seq(
        '%{',
        optional(alias(repeat1(choice(/\s*[^%}\s]|\s+/, '}', '%')), $.c_code)),
        '}%',
      ),
      seq('%%', alias(/[^\n]*/, $.c_code), '\n'),
    ),

    line_marker: $ => seq(
      '#',
      $.line_number,
      optional(alias($.string_literal, $.file_name)),
      '\n',
    ),

    line_number: _ => /\d+/,

    // Program, options and definitions

    program: $ => seq(
      'program',
      field('name', $.identifier),
      optional($.program_param),
      repeat($.initial_defn),
      optional($.entry),
      repeat1($.state_set),
      optional($.exit),
      repeat($.final_defn),
    ),

    program_param: $ => seq('(', $._string, ')'),

    initial_defn: $ => $._initial_defn_item,

    _initial_defn_item: $ => choice(
      $.assign,
      $.monitor,
      $.sync,
      $.syncq,
      $.declaration,
      $.option,
      $.funcdef,
      $.structdef,
      $._c_code,
      $._preproc,
      $.foreign_declaration,
      alias($.preproc_if_in_initial_defns, $.preproc_if),
      alias($.preproc_ifdef_in_initial_defns, $.preproc_ifdef),
    ),

    final_defn: $ => choice($.funcdef, $.structdef, $._c_code),

    entry: $ => seq('entry', $.block),

    exit: $ => seq('exit', $.block),

    funcdef: $ => seq($.basetype, $.declarator, $.block),

    structdef: $ => seq(
      'struct',
      field('name', $.identifier),
      field('body', $.field_declaration_list),
      ';',
    ),

    field_declaration_list: $ => seq('{', repeat($.member_decl), '}'),

    member_decl: $ => choice(
      seq($.basetype, $.declarator, ';'),
      $._c_code,
    ),

    // Declarations, declarators and types

    declaration: $ => seq(
      $.basetype,
      optional(seq($.init_declarator, repeat(seq(',', $.init_declarator)))),
      ';',
    ),

    init_declarator: $ => seq(
      $.declarator,
      optional(seq('=', $.init_expr)),
    ),

    declarator: $ => $._declarator,

    _declarator: $ => choice(
      $.identifier,
      $.pointer_declarator,
      $.function_declarator,
      $.array_declarator,
      prec.right(seq($.type_qualifier, $._declarator)),
      seq('(', $._declarator, ')'),
    ),

    pointer_declarator: $ => prec.right(seq('*', $._declarator)),

    function_declarator: $ => prec(1, seq(
      field('declarator', $._declarator),
      '(',
      optional(seq($.param_decl, repeat(seq(',', $.param_decl)))),
      ')',
    )),

    array_declarator: $ => prec(1, seq($._declarator, $.subscript)),

    init_expr: $ => choice(
      $._expr,
      seq('{', optional(seq($.init_expr, repeat(seq(',', $.init_expr)))), '}'),
      seq(
        '(',
        $.type_expr,
        ')',
        '{',
        optional(seq($.init_expr, repeat(seq(',', $.init_expr)))),
        '}',
      ),
    ),

    foreign_declaration: $ => seq(
      'foreign',
      optional(seq($.identifier, repeat(seq(',', $.identifier)))),
      ';',
    ),

    basetype: $ => choice(
      $.prim_type,
      'evflag',
      seq(choice('struct', 'enum', 'union', 'typename'), $.identifier),
      'void',
    ),

    prim_type: _ => choice(
      'char',
      'short',
      'int',
      'long',
      seq('unsigned', choice('char', 'short', 'int', 'long')),
      'int8_t',
      'uint8_t',
      'int16_t',
      'uint16_t',
      'int32_t',
      'uint32_t',
      'float',
      'double',
      'string',
    ),

    type_expr: $ => seq($.basetype, optional($.abs_decl)),

    abs_decl: $ => $._abs_decl,

    _abs_decl: $ => choice(
      $.abstract_pointer_declarator,
      $.abstract_function_declarator,
      prec(1, seq(optional($._abs_decl), $.subscript)),
      prec.right(seq($.type_qualifier, optional($._abs_decl))),
      seq('(', $._abs_decl, ')'),
    ),

    abstract_pointer_declarator: $ => prec.dynamic(1, prec.right(seq(
      '*',
      optional($._abs_decl),
    ))),

    abstract_function_declarator: $ => prec(1, seq(
      optional($._abs_decl),
      '(',
      optional(seq($.param_decl, repeat(seq(',', $.param_decl)))),
      ')',
    )),

    type_qualifier: _ => seq('const'),

    param_decl: $ => choice(
      $.type_expr,
      seq($.basetype, $.declarator),
    ),

    // Channel assignments, monitors and event flags

    assign: $ => seq(
      'assign',
      $.identifier,
      optional(choice(
        seq(optional($.subscript), optional('to'), alias($._expanded_string_literal, $.string_literal)),
        seq(
          optional('to'),
          '{',
          optional(seq(
            alias($._expanded_string_literal, $.string_literal),
            repeat(seq(',', alias($._expanded_string_literal, $.string_literal))),
          )),
          '}',
        ),
      )),
      ';',
    ),

    _expanded_string_literal: $ => seq(
      '"',
      repeat(choice(
        alias(token.immediate(prec(1, /[^\\"\n{]+/)), $.string_content),
        $.escape_sequence,
        $.parameter_expansion,
      )),
      '"',
    ),

    parameter_expansion: $ => seq(token.immediate('{'), $.identifier, '}'),

    subscript: $ => seq('[', $.number_literal, ']'),

    monitor: $ => seq('monitor', $.identifier, optional($.subscript), ';'),

    sync: $ => seq(
      'sync',
      $.identifier,
      optional($.subscript),
      optional('to'),
      $.event_flag,
      ';',
    ),

    event_flag: $ => $.identifier,

    syncq: $ => seq(
      'syncq',
      $.identifier,
      optional($.subscript),
      optional(seq(optional('to'), $.event_flag)),
      optional($.syncq_size),
      ';',
    ),

    syncq_size: $ => $.number_literal,

    option: $ => seq(
      'option',
      $.option_value,
      field('name', $.identifier),
      ';',
    ),

    option_value: _ => choice('+', '-'),

    // State sets, states and transitions

    state_set: $ => seq(
      'ss',
      field('name', $.identifier),
      '{',
      repeat($.ss_defn),
      repeat1($.state),
      '}',
    ),

    ss_defn: $ => choice($.assign, $.declaration, $.monitor, $.sync, $.syncq),

    state: $ => seq(
      'state',
      field('name', $.identifier),
      $.state_block,
    ),

    state_block: $ => seq(
      '{',
      repeat($.state_defn),
      optional($.entry),
      repeat($.transition),
      optional($.exit),
      '}',
    ),

    state_defn: $ => choice(
      $.assign,
      $.declaration,
      $.monitor,
      $.option,
      $.sync,
      $.syncq,
    ),

    transition: $ => seq(
      'when',
      '(',
      optional(field('condition', $._comma_expr)),
      ')',
      $.block,
      choice(
        'exit',
        seq('state', field('name', $.identifier)),
      ),
    ),

    // Blocks and statements

    block: $ => seq(
      '{',
      repeat($.block_defn),
      repeat($.statement),
      '}',
    ),

    block_defn: $ => $._block_defn_item,

    _block_defn_item: $ => choice(
      $.declaration,
      prec(1, $._c_code),
      $._preproc,
      alias($.preproc_if_in_block_defns, $.preproc_if),
      alias($.preproc_ifdef_in_block_defns, $.preproc_ifdef),
    ),

    statement: $ => $._statement_item,

    _statement_item: $ => choice(
      $.break_statement,
      $.continue_statement,
      $.if_statement,
      $.while_statement,
      $.for_statement,
      $.state_statement,
      $.return_statement,
      $.block,
      $._c_code,
      $._preproc,
      alias($.preproc_if_in_block_statements, $.preproc_if),
      alias($.preproc_ifdef_in_block_statements, $.preproc_ifdef),
      seq($._comma_expr, ';'),
    ),

    break_statement: _ => seq('break', ';'),

    continue_statement: _ => seq('continue', ';'),

    if_statement: $ => prec.right(seq(
      'if',
      '(',
      field('condition', $._comma_expr),
      ')',
      field('consequence', $.statement),
      optional($.else_statement),
    )),

    else_statement: $ => seq('else', field('consequence', $.statement)),

    while_statement: $ => seq(
      'while',
      '(',
      field('condition', $._comma_expr),
      ')',
      field('body', $.statement),
    ),

    for_statement: $ => seq(
      'for',
      '(',
      optional(field('initializer', $._comma_expr)),
      ';',
      optional(field('condition', $._comma_expr)),
      ';',
      optional(field('update', $._comma_expr)),
      ')',
      field('body', $.statement),
    ),

    state_statement: $ => seq('state', field('name', $.identifier), ';'),

    return_statement: $ => seq('return', optional($._comma_expr), ';'),

    // Expressions

    _expr: $ => choice(
      $.identifier,
      $.number_literal,
      $.char_literal,
      $.true,
      $.false,
      $.null,
      $._string,
      $.parenthesized_expression,
      $.call_expression,
      $.exit_expression,
      $.subscript_expression,
      $.field_expression,
      $.update_expression,
      $.pointer_expression,
      $.unary_expression,
      $.binary_expression,
      $.conditional_expression,
      $.assignment_expression,
      $.cast_expression,
      $.sizeof_expression,
    ),

    parenthesized_expression: $ => seq('(', $._comma_expr, ')'),

    call_expression: $ => prec(PREC.CALL, seq(
      field('function', $._expr),
      '(',
      optional($.args),
      ')',
    )),

    exit_expression: $ => seq('exit', '(', optional($.args), ')'),

    subscript_expression: $ => prec(PREC.FIELD, seq($._expr, '[', $._expr, ']')),

    field_expression: $ => prec(PREC.FIELD, seq(
      $._expr,
      choice('.', '->'),
      field('field', $.identifier),
    )),

    update_expression: $ => choice(
      prec.right(PREC.PREFIX, seq(
        field('operator', choice('--', '++')),
        field('argument', $._expr),
      )),
      prec.left(PREC.POSTFIX, seq(
        field('argument', $._expr),
        field('operator', choice('--', '++')),
      )),
    ),

    pointer_expression: $ => prec.left(PREC.PREFIX, seq(
      field('operator', choice('&', '*')),
      field('argument', $._expr),
    )),

    unary_expression: $ => prec.left(PREC.UNARY, seq(
      choice('!', '~', '-', '+'),
      $._expr,
    )),

    binary_expression: $ => choice(...BINARY_OPERATORS.map(([operator, precedence]) =>
      prec.left(precedence, seq(
        field('left', $._expr),
        field('operator', operator),
        field('right', $._expr),
      )),
    )),

    conditional_expression: $ => prec.right(PREC.CONDITIONAL, seq(
      field('condition', $._expr),
      '?',
      field('consequence', $._expr),
      ':',
      field('alternative', $._expr),
    )),

    assignment_expression: $ => prec.right(PREC.ASSIGNMENT, seq(
      field('left', $._expr),
      field('operator', choice(
        '=',
        '*=',
        '/=',
        '%=',
        '+=',
        '-=',
        '<<=',
        '>>=',
        '&=',
        '^=',
        '|=',
      )),
      field('right', $._expr),
    )),

    cast_expression: $ => prec(PREC.PREFIX, seq(
      '(',
      field('type', $.type_expr),
      ')',
      field('value', $._expr),
    )),

    sizeof_expression: $ => prec(PREC.SIZEOF, seq(
      'sizeof',
      choice(
        field('value', $._expr),
        seq('(', field('type', $.type_expr), ')'),
      ),
    )),

    true: _ => token(choice('true', 'TRUE')),
    false: _ => token(choice('false', 'FALSE')),
    null: _ => 'NULL',

    _comma_expr: $ => choice($._expr, $.comma_expr),

    comma_expr: $ => seq($._expr, ',', $._expr, repeat(seq(',', $._expr))),

    args: $ => seq($._expr, repeat(seq(',', $._expr))),

    _string: $ => choice($.string_literal, $.concatenated_string),

    concatenated_string: $ => prec.right(choice(
      seq($.identifier, $.string_literal, repeat(choice($.string_literal, $.identifier))),
      seq($.string_literal, choice($.string_literal, $.identifier),
        repeat(choice($.string_literal, $.identifier))),
    )),

    string_literal: $ => seq(
      choice('"', 'L"', 'u"', 'U"', 'u8"'),
      repeat(choice(
        alias(token.immediate(prec(1, /[^\\"\n]+/)), $.string_content),
        $.escape_sequence,
      )),
      '"',
    ),

    number_literal: _ => {
      const separator = '\'';
      const hex = /[0-9a-fA-F]/;
      const decimal = /[0-9]/;
      const hexDigits = seq(repeat1(hex), repeat(seq(separator, repeat1(hex))));
      const decimalDigits = seq(repeat1(decimal), repeat(seq(separator, repeat1(decimal))));
      return token(seq(
        optional(/[-\+]/),
        optional(choice('0x', '0b')),
        choice(
          seq(
            choice(decimalDigits, seq('0b', decimalDigits), seq('0x', hexDigits)),
            optional(seq('.', optional(hexDigits))),
          ),
          seq('.', decimalDigits),
        ),
        optional(seq(/[eEpP]/, optional(seq(optional(/[-\+]/), hexDigits)))),
        /[uUlLfF]*/,
      ));
    },

    char_literal: $ => seq(
      choice('L\'', 'u\'', 'U\'', 'u8\'', '\''),
      choice(token.immediate(/[^\n']/), $.escape_sequence),
      '\'',
    ),

    system_lib_string: _ => token(seq('<', repeat(choice(/[^>\n]/, '\\>')), '>')),

    identifier: _ => /[a-zA-Z_]\w*/,

    // Precedence 1: after a backslash the escape goes on past the one
    // character that a character literal would otherwise take.
    escape_sequence: _ => token(prec(1, seq(
      '\\',
      choice(
        /[^xuU]/,
        /\d{2,3}/,
        /x[0-9a-fA-F]{2}/,
        /u[0-9a-fA-F]{4}/,
        /U[0-9a-fA-F]{8}/,
      ),
    ))),

    // Preprocessor

    preproc_include: $ => seq(
      preprocessor('include'),
      field('path', choice(
        $.string_literal,
        $.system_lib_string,
        $.identifier,
        alias($.preproc_call_expression, $.call_expression),
      )),
      '\n',
    ),

    preproc_def: $ => seq(
      preprocessor('define'),
      field('name', $.identifier),
      field('value', optional($.preproc_arg)),
      '\n',
    ),

    preproc_function_def: $ => seq(
      preprocessor('define'),
      field('name', $.identifier),
      field('parameters', $.preproc_params),
      field('value', optional($.preproc_arg)),
      '\n',
    ),

    preproc_params: $ => seq(
      token.immediate('('),
      commaSep(choice($.identifier, '...')),
      ')',
    ),

    preproc_call: $ => seq(
      field('directive', $.preproc_directive),
      field('argument', optional($.preproc_arg)),
      '\n',
    ),

    ...preprocIf('', $ => $._top_level_item),
    ...preprocIf('_in_initial_defns', $ => $._initial_defn_item),
    ...preprocIf('_in_block_defns', $ => $._block_defn_item),
    ...preprocIf('_in_block_statements', $ => $._statement_item),

    preproc_directive: _ => /#[ \t]*[a-zA-Z]\w*/,
    preproc_arg: _ => token(prec(-1, /([^\n]|\\\r?\n)+/)),

    _preproc_expression: $ => choice(
      $.identifier,
      $.number_literal,
      $.char_literal,
      $.preproc_defined,
      alias($.preproc_parenthesized_expression, $.parenthesized_expression),
      alias($.preproc_unary_expression, $.unary_expression),
      alias($.preproc_call_expression, $.call_expression),
      alias($.preproc_binary_expression, $.binary_expression),
    ),

    preproc_parenthesized_expression: $ => seq('(', $._preproc_expression, ')'),

    preproc_defined: $ => choice(
      prec(PREC.CALL, seq('defined', '(', $.identifier, ')')),
      seq('defined', $.identifier),
    ),

    preproc_unary_expression: $ => prec.left(PREC.UNARY, seq(
      field('operator', choice('!', '~', '-', '+')),
      field('argument', $._preproc_expression),
    )),

    preproc_call_expression: $ => prec(PREC.CALL, seq(
      field('function', $.identifier),
      field('arguments', alias($.preproc_argument_list, $.argument_list)),
    )),

    preproc_argument_list: $ => seq('(', commaSep($._preproc_expression), ')'),

    preproc_binary_expression: $ => choice(...BINARY_OPERATORS.map(([operator, precedence]) =>
      prec.left(precedence, seq(
        field('left', $._preproc_expression),
        field('operator', operator),
        field('right', $._preproc_expression),
      )),
    )),

    comment: _ => token(choice(
      seq('//', /(\\(.|\r?\n)|[^\\\n])*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),
  },
});
