// TRACE32 PRACTICE scripts: lines of commands with options, formats and
// arguments, macros, labels, subroutines, IF/ELSE, WHILE and REPEAT blocks,
// and the C-like HLL expressions, types and declarations of the Var
// commands. Blanks, line ends and comments are tokens that the rules name;
// only a line continuation is an extra.

// A word whose letters match in either ASCII case (no other case folding).
function ci(word) {
  return new RegExp(word.split('').map(c => (/[a-zA-Z]/.test(c)
    ? `[${c.toLowerCase()}${c.toUpperCase()}]`
    : c.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'))).join(''));
}

// Alternative words, each in either case.
const ciAny = (...words) => new RegExp(words.map(w => ci(w).source).join('|'));

// Binding of the PRACTICE operators, loosest first.
const PREC = {
  ASSIGN: 1,
  OR: 2,
  XOR_LOGICAL: 3,
  AND_LOGICAL: 4,
  BIT_OR: 5,
  BIT_XOR: 6,
  BIT_AND: 7,
  COMPARE: 8,
  ADD: 9,
  MULTIPLY: 10,
  SHIFT: 11,
  UNARY: 12,
  CALL: 13,
  PREFIX: 14,
  POSTFIX: 15,
};

// Binding of the HLL operators, loosest first.
const HLL = {
  COMMA: 1,
  RANGE: 2,
  ASSIGN: 3,
  CONDITIONAL: 4,
  OR: 5,
  AND: 6,
  BIT_OR: 7,
  BIT_XOR: 8,
  BIT_AND: 9,
  EQUAL: 10,
  RELATIONAL: 11,
  ADD: 12,
  MULTIPLY: 13,
  SIZEOF: 14,
  SHIFT: 15,
  PREFIX: 16,
  POSTFIX: 17,
};

// Address-expression binding, loosest first.
const ADDR = {
  OR: 1,
  XOR: 2,
  ADD: 3,
  MULTIPLY: 4,
  UPDATE: 5,
};

const blanks = $ => repeat1($._blank);
const lineEnd = $ => choice($.comment, $._blank_line);

module.exports = grammar({
  name: 't32',

  word: $ => $.identifier,

  extras: $ => [$._line_continuation],

  externals: $ => [
    $._label_identifier,
    $._and_operator_pre_hook,
    $._decimal_number,
    $._decimal_number_pre_hook,
    $.hll_number_literal,
    $._hll_number_literal_pre_hook,
    $.path,
    '&&',
    '&',
    $._ampersand_char,
  ],

  inline: $ => [$._hll_expression_separator],

  conflicts: $ => [
    [$._hll_option_value, $._hll_expression],
    [$._hll_option_value, $._hll_expression, $._hll_type_identifier],
    [$._option_value, $._address_expression, $._expression],
    [$._hll_option_value, $._hll_assignment_left_expression],
    [$._option_value, $._expression],
    [$.macro_text_expansion, $._segmented_identifier],
    [$.macro_text_expansion, $.symbol],
    [$.symbol],
    [$.hll_type_descriptor],
    [$._binary_expression, $._and_expression],
    [$.address],
    [$._hll_option_expression],
    [$.macro_text_expansion, $._address_expression],
    [$._hll_expression, $._hll_assignment_left_expression, $._hll_type_identifier],
    [$._hll_expression, $._hll_type_identifier],
    [$.memory_space],
    [$.recursive_macro_expansion],
    [$._hll_expression, $._hll_assignment_left_expression],
    [$.macro_text_expansion, $._expression],
    [$._path_expression],
    [$._literal, $._address_expression],
    [$._address_expression, $._expression],
    [$.if_block],
    [$._repeat_block_pre_condition_format, $._repeat_block_post_condition_format],
    [$.option_expression],
    [$._command_argument, $.assignment_expression],
  ],

  rules: {
    script: $ => repeat(choice(lineEnd($), $.block, $._statement)),

    block: $ => seq(
      optional(blanks($)),
      token(choice('(', '(&', '(&+', '(&-')),
      lineEnd($),
      repeat(choice($._statement, $.block, lineEnd($))),
      optional(blanks($)),
      ')',
      lineEnd($),
    ),

    _statement: $ => seq(optional(blanks($)), $._non_labeled_statement),

    _non_labeled_statement: $ => choice(
      $.labeled_expression,
      $.subroutine_block,
      $.if_block,
      $.while_block,
      $.repeat_block,
      alias($._macro_assignment, $.assignment_expression),
      $.macro_definition,
      $.parameter_declaration,
      $.subroutine_call_expression,
      // A blank after a leading macro continues the statement.
      prec(-1, $.macro),
      prec(-1, $.recursive_macro_expansion),
      $.command_expression,
      $.device_selection,
    ),

    _parenthesized_expression: $ => choice(
      seq('(', $._expression, ')'),
      seq('{', $._expression, '}'),
    ),

    _path_expression: $ => choice(
      $.path,
      seq(repeat1(seq($.path, $.macro)), optional($.path)),
      seq(repeat1(seq($.macro, $.path)), optional($.macro)),
    ),

    // Scripts, blocks and control flow

    labeled_expression: $ => prec.right(seq(
      $._label,
      choice(
        $._statement,
        seq(
          repeat1(lineEnd($)),
          optional(choice($.block, blanks($))),
        ),
      ),
    )),

    subroutine_block: $ => seq(
      field('command', alias(ci('SUBROUTINE'), $.identifier)),
      blanks($),
      field('subroutine', $.identifier),
      repeat1(lineEnd($)),
      $.block,
    ),

    if_block: $ => choice(
      seq(
        field('command', alias(ci('IF'), $.identifier)),
        blanks($),
        field('condition', $._expression),
        repeat1(lineEnd($)),
        choice($.block, $._statement),
        repeat(seq(optional(repeat1(lineEnd($))), optional(blanks($)), $.elif_block)),
        optional(seq(optional(repeat1(lineEnd($))), optional(blanks($)), $.else_block)),
      ),
      seq(
        field('command', alias($._hll_var_if_command_identifier, $.identifier)),
        blanks($),
        field('condition', $._hll_expression),
        repeat1(lineEnd($)),
        choice($.block, $._statement),
        repeat(seq(optional(repeat1(lineEnd($))), optional(blanks($)), $.elif_block)),
        optional(seq(optional(repeat1(lineEnd($))), optional(blanks($)), $.else_block)),
      ),
    ),

    elif_block: $ => seq(
      field('command', alias(ci('ELSE'), $.identifier)),
      blanks($),
      field('command', alias(ci('IF'), $.identifier)),
      blanks($),
      field('condition', $._expression),
      repeat1(lineEnd($)),
      choice($.block, $._statement),
    ),

    else_block: $ => seq(
      field('command', alias(ci('ELSE'), $.identifier)),
      repeat1(lineEnd($)),
      choice($.block, $._statement),
    ),

    while_block: $ => choice(
      seq(
        field('command', alias(ci('WHILE'), $.identifier)),
        blanks($),
        field('condition', $._expression),
        repeat1(lineEnd($)),
        choice($.block, $._statement),
      ),
      seq(
        field('command', alias(/[vV]([aA][rR])?\.[wW][hH][iI][lL][eE]/, $.identifier)),
        blanks($),
        field('condition', $._hll_expression),
        repeat1(lineEnd($)),
        choice($.block, $._statement),
      ),
    ),

    repeat_block: $ => choice(
      $._repeat_block_pre_condition_format,
      $._repeat_block_post_condition_format,
    ),

    _repeat_block_pre_condition_format: $ => choice(
      seq(
        field('command', alias(ciAny('REPEAT', 'RPT'), $.identifier)),
        repeat1(lineEnd($)),
        choice($.block, $._statement),
      ),
      seq(
        field('command', alias(ciAny('REPEAT', 'RPT'), $.identifier)),
        blanks($),
        field('condition', $._expression),
        choice($._statement, seq(repeat1(lineEnd($)), choice($.block, $._statement))),
      ),
    ),

    _repeat_block_post_condition_format: $ => prec.dynamic(1, seq(
      field('command', alias(ciAny('REPEAT', 'RPT'), $.identifier)),
      repeat1(lineEnd($)),
      choice($.block, $._statement),
      repeat(lineEnd($)),
      field('command', alias(ci('WHILE'), $.identifier)),
      blanks($),
      field('condition', $._expression),
      lineEnd($),
    )),

    // Macro assignments and operators

    _macro_assignment: $ => seq(
      field('left', choice($.macro, $.recursive_macro_expansion)),
      optional(blanks($)),
      field('operator', '='),
      optional(blanks($)),
      field('right', $._expression),
      lineEnd($),
    ),

    unary_expression: $ => choice($._unary_expression, $._prefix_postfix_expression),

    _unary_expression: $ => prec(PREC.UNARY, seq(
      field('operator', choice('+', '-', '~', '!')),
      field('argument', $._expression),
    )),

    _prefix_postfix_expression: $ => choice(
      prec(PREC.PREFIX, seq(
        field('operator', choice('++', '--')),
        field('argument', $._expression),
      )),
      prec.left(PREC.POSTFIX, seq(
        field('argument', $._expression),
        field('operator', choice('++', '--')),
      )),
    ),

    binary_expression: $ => choice($._binary_expression, $._and_expression),

    _binary_expression: $ => choice(...[
      ['+', PREC.ADD],
      ['-', PREC.ADD],
      ['++', PREC.POSTFIX],
      ['--', PREC.POSTFIX],
      ['^^', PREC.XOR_LOGICAL],
      ['||', PREC.OR],
      ['*', PREC.MULTIPLY],
      ['/', PREC.MULTIPLY],
      ['%', PREC.MULTIPLY],
      ['|', PREC.BIT_OR],
      ['^', PREC.BIT_XOR],
      ['==', PREC.COMPARE],
      ['!=', PREC.COMPARE],
      ['>', PREC.COMPARE],
      ['>=', PREC.COMPARE],
      ['<=', PREC.COMPARE],
      ['<', PREC.COMPARE],
      ['<<', PREC.SHIFT],
      ['>>', PREC.SHIFT],
      ['..', PREC.POSTFIX],
    ].map(([operator, precedence]) => prec.left(precedence, seq(
      field('left', $._expression),
      field('operator', operator),
      field('right', $._expression),
    )))),

    _and_expression: $ => choice(
      prec.right(PREC.AND_LOGICAL, seq(
        field('left', $._expression),
        $._and_operator_pre_hook,
        field('operator', '&&'),
        field('right', $._expression),
      )),
      prec.left(PREC.BIT_AND, seq(
        field('left', $._expression),
        $._and_operator_pre_hook,
        field('operator', '&'),
        field('right', $._expression),
      )),
    ),

    assignment_expression: $ => prec.left(PREC.ASSIGN, seq(
      field('left', $._expression),
      optional(blanks($)),
      field('operator', '='),
      optional(blanks($)),
      field('right', $._expression),
    )),

    _label: $ => seq(field('label', alias($._label_identifier, $.identifier)), ':'),

    macro_definition: $ => seq(
      optional(/B::|E::|::B::|::E::|::/),
      field('command', alias($._macro_scope_command, $.identifier)),
      repeat1(seq(blanks($), field('macro', $.macro))),
      lineEnd($),
    ),

    parameter_declaration: $ => choice(
      seq(
        optional(/B::|E::|::B::|::E::|::/),
        field('command', choice(
          alias(ci('PARAMETERS'), $.identifier),
          alias(ci('RETURNVALUES'), $.identifier),
          alias(ci('ENTRY'), $.identifier),
        )),
        repeat(seq(blanks($), field('macro', $.macro))),
        lineEnd($),
      ),
      seq(
        optional(/B::|E::|::B::|::E::|::/),
        field('command', alias(ci('ENTRY'), $.identifier)),
        repeat(seq(blanks($), field('macro', $.macro))),
        blanks($),
        alias(/%[lL][iI][nN][eE]/, $.identifier),
        repeat(seq(blanks($), field('macro', $.macro))),
        lineEnd($),
      ),
    ),

    subroutine_call_expression: $ => seq(
      optional(/B::|E::|::B::|::E::|::/),
      field('command', alias(ci('GOSUB'), $.identifier)),
      blanks($),
      field('subroutine', choice($.identifier, $.macro)),
      optional(seq(blanks($), field('arguments', alias($._command_arguments, $.argument_list)))),
      lineEnd($),
    ),

    macro: $ => choice(
      seq('&', alias($.identifier, 'name')),
      seq('&', '(', alias($.identifier, 'name'), ')'),
      seq('&', '{', alias($.identifier, 'name'), '}'),
    ),

    recursive_macro_expansion: $ => seq('&&', optional('('), $.identifier, optional(')')),

    macro_text_expansion: $ => prec.right(choice(
      seq(alias($.identifier, 'fragment'), $.macro,
        repeat(choice(alias($.identifier, 'fragment'), $.macro))),
      seq($.macro, repeat1(choice(alias($.identifier, 'fragment'), $.macro))),
    )),

    _macro_scope_command: _ => choice(
      alias(ci('GLOBAL'), 'GLOBAL'),
      alias(ci('LOCAL'), 'LOCAL'),
      alias(ci('PRIVATE'), 'PRIVATE'),
    ),

    // Commands

    command_expression: $ => seq(
      optional(choice(/B::|E::|::B::|::E::|::/, seq($.macro, blanks($)))),
      choice($._host_command, $._other_command, $._cpu_selection_command, $._var_command),
      lineEnd($),
    ),

    device_selection: $ => seq(/B::|E::|::B::|::E::|::/, lineEnd($)),

    _host_command: $ => seq(
      field('command', alias($._host_command_with_default_format, $.identifier)),
      blanks($),
      field('arguments', alias($._host_command_argument_list_default_format, $.argument_list)),
    ),

    _host_command_with_default_format: $ => seq(
      alias(ci('OS'), 'OS'),
      repeat1(seq('.', alias($.identifier, 'subcommand'))),
    ),

    _other_command: $ => seq(
      field('command', alias($._command_identifier, $.identifier)),
      optional(seq(blanks($), optional(field('arguments', alias($._command_arguments, $.argument_list))))),
    ),

    _command_identifier: $ => seq(
      alias($.identifier, 'command'),
      repeat(seq('.', choice(alias($.identifier, 'subcommand'), $.macro, $.macro_text_expansion))),
    ),

    _cpu_selection_command: $ => seq(
      field('command', alias(/[sS][yY][sS]([tT][eE][mM])?\.[cC][pP][uU]/, $.identifier)),
      blanks($),
      optional(field('arguments', alias($._cpu_name_argument, $.argument_list))),
    ),

    _cpu_name_argument: $ => alias(/[a-zA-Z0-9_*+\-?]+/, $.identifier),

    _command_arguments: $ => choice(
      seq(
        repeat(choice(
          seq(',', optional(blanks($))),
          seq($._command_argument, optional(blanks($)), ',', optional(blanks($))),
          seq($._command_argument, blanks($)),
        )),
        choice(seq(optional($._command_argument), ','), $._command_argument),
        optional(seq(
          blanks($),
          repeat(seq($.option_expression, blanks($))),
          $.option_expression,
          repeat(seq(blanks($), choice($.macro, $.macro_text_expansion))),
        )),
      ),
      seq(
        repeat(seq($.option_expression, blanks($))),
        $.option_expression,
        repeat(seq(blanks($), choice($.macro, $.macro_text_expansion))),
      ),
    ),

    _host_command_argument_list_default_format: $ => seq(
      $._host_command_argument,
      repeat(seq(blanks($), $._host_command_argument)),
    ),

    _host_command_argument: $ => choice(
      prec.right(repeat1(choice(/[^ \t\r\n&]/, $.macro))),
      $.string,
      seq($._ampersand_char, optional($._ampersand_char)),
    ),

    // The level of an assignment, so that a blank after an argument keeps
    // both readings: the end of the argument, or the blanks before "=".
    _command_argument: $ => prec(PREC.ASSIGN, choice($._expression, $.format_expression)),

    _option_value: $ => choice(
      $.identifier,
      $.macro,
      $.macro_text_expansion,
      $.call_expression,
      $._literal,
    ),

    _parenthesized_option_value: $ => choice(
      $._option_value,
      seq('(', $._option_value, ')'),
    ),

    option_expression: $ => seq(
      '/',
      field('option', choice($.identifier, alias($._segmented_identifier, $.identifier))),
      optional(seq(blanks($), field('value', $._parenthesized_option_value))),
    ),

    format_expression: $ => prec.right(seq(
      '%',
      field('value', choice($.identifier, $.macro, $.macro_text_expansion)),
      repeat(seq('.', field('value', choice($.identifier, $.macro, $.macro_text_expansion)))),
    )),

    call_expression: $ => choice(
      prec.left(PREC.CALL, seq(
        field('function', $._expression),
        field('arguments', $.argument_list),
      )),
      $._hll_task_call_expression,
      $._hll_var_call_expression,
    ),

    _segmented_identifier: $ => seq(
      alias($.identifier, 'segment'),
      repeat1(seq('.', choice(
        alias($.identifier, 'segment'),
        alias(/[0-9]+/, 'segment'),
        $.macro,
        $.macro_text_expansion,
      ))),
    ),

    argument_list: $ => seq(
      '(',
      optional(seq(
        $._expression,
        repeat(seq(optional(blanks($)), ',', optional(blanks($)), $._expression)),
      )),
      ')',
    ),

    // Var commands

    _var_command: $ => choice(
      $._hll_var_command,
      $._non_hll_var_command,
      $._hll_var_definition_command,
    ),

    _hll_var_command: $ => choice(
      $._hll_default_format_var_command,
      $._hll_non_default_format_var_command,
    ),

    _hll_default_format_var_command: $ => seq(
      field('command', alias($._hll_var_command_identifier, $.identifier)),
      optional(seq(blanks($), field('arguments', alias($._hll_var_command_argument_list_default_format, $.argument_list)))),
    ),

    _hll_non_default_format_var_command: $ => choice(
      seq(
        field('command', alias(ciAny('V', 'VAR'), 'Var')),
        field('command', alias('.', $.identifier)),
        field('command', choice(
          alias(ciAny('AS', 'ADDSTICKER'), 'AddSticker'),
          alias(ci('EXPORT'), 'EXPORT'),
          alias(ci('WRITE'), 'WRITE'),
        )),
        blanks($),
        field('arguments', alias($._hll_var_target_command_argument_list, $.argument_list)),
      ),
      seq(
        field('command', alias(ciAny('V', 'VAR'), 'Var')),
        field('command', alias('.', $.identifier)),
        field('command', alias(ciAny('PAT', 'PATTERN'), 'PATtern')),
        blanks($),
        field('arguments', alias($._hll_var_pattern_command_argument_list_format, $.argument_list)),
      ),
    ),

    _non_hll_var_command: $ => seq(
      field('command', alias($._var_scope_command_identifier, $.identifier)),
      optional(seq(blanks($), field('arguments', alias($._var_command_argument_list_non_hll_format, $.argument_list)))),
    ),

    _hll_var_definition_command: $ => seq(
      field('command', alias($._hll_var_definition_command_identifier, $.identifier)),
      blanks($),
      field('arguments', alias($._hll_var_declaration_argument, $.argument_list)),
      optional(seq(
        /[ \t]*=[ \t]*/,
        field('value', choice($.hll_char_literal, $.hll_string_literal, $.integer)),
      )),
    ),

    _hll_var_command_identifier: $ => prec.right(seq(
      alias(ciAny('V', 'VAR'), 'Var'),
      repeat(seq('.', alias($.identifier, 'subcommand'))),
    )),

    _var_scope_command_identifier: $ => seq(
      alias(ciAny('V', 'VAR'), 'Var'),
      '.',
      choice(
        alias(token(prec(1, ciAny('L', 'LOCAL'))), 'Local'),
        alias(ciAny('R', 'REF'), 'Ref'),
        alias(ci('TREE'), 'TREE'),
      ),
    ),

    _hll_var_definition_command_identifier: $ => seq(
      alias(ciAny('V', 'VAR'), 'Var'),
      '.',
      choice(alias(ci('NEWLOCAL'), 'NEWLOCAL'), alias(ci('NEWGLOBAL'), 'NEWGLOBAL')),
    ),

    _hll_var_if_command_identifier: $ => seq(
      alias(ciAny('V', 'VAR'), 'Var'),
      '.',
      alias(alias(ci('IF'), $.identifier), 'IF'),
    ),

    _hll_var_command_argument_list_default_format: $ => seq(
      repeat(seq(choice($.format_expression, seq(repeat(seq($._hll_expression, $._hll_expression_separator)), $._hll_expression)), blanks($))),
      choice($.format_expression, seq(repeat(seq($._hll_expression, $._hll_expression_separator)), $._hll_expression)),
      optional(seq(
        blanks($),
        repeat(seq(alias($._hll_option_expression, $.option_expression), blanks($))),
        alias($._hll_option_expression, $.option_expression),
      )),
    ),

    _hll_var_target_command_argument_list: $ => seq(
      choice($.path, $.string, $.symbol, $.file_handle),
      blanks($),
      repeat(seq(choice($.format_expression, seq(repeat(seq($._hll_expression, $._hll_expression_separator)), $._hll_expression)), blanks($))),
      choice($.format_expression, seq(repeat(seq($._hll_expression, $._hll_expression_separator)), $._hll_expression)),
      optional(seq(blanks($), alias($._hll_option_expression, $.option_expression))),
    ),

    _hll_var_pattern_command_argument_list_format: $ => seq(
      repeat(seq($.format_expression, blanks($))),
      repeat(seq($.hll_type_pattern, $._blank)),
      $.hll_type_pattern,
    ),

    _var_command_argument_list_non_hll_format: $ => seq(
      repeat(seq(choice($.format_expression, alias($._hll_option_expression, $.option_expression)), blanks($))),
      choice($.format_expression, alias($._hll_option_expression, $.option_expression)),
    ),

    _hll_var_declaration_argument: $ => $.hll_declaration,

    _hll_task_call_expression: $ => seq(
      field('function', alias($._hll_task_call_expression_function, $.identifier)),
      field('arguments', alias($._hll_function_argument, $.argument_list)),
    ),

    _hll_var_call_expression: $ => seq(
      field('function', alias($._hll_var_call_expression_function, $.identifier)),
      field('arguments', alias($._hll_function_argument, $.argument_list)),
    ),

    _hll_task_call_expression_function: $ => seq(
      alias(ci('TASK'), 'TASK'),
      repeat1(seq('.', choice($.macro, $.macro_text_expansion, alias($.identifier, 'subfunction')))),
    ),

    _hll_var_call_expression_function: $ => seq(
      alias(ciAny('V', 'VAR'), 'Var'),
      '.',
      choice($.macro, $.macro_text_expansion, alias($.identifier, 'subfunction')),
    ),

    _hll_function_argument: $ => seq('(', $._hll_expression, ')'),

    hll_type_pattern: $ => prec.right(repeat1(choice('*', '?', alias($.identifier, 'type')))),

    _hll_option_value: $ => choice(
      $.identifier,
      $.symbol,
      seq($._hll_number_literal_pre_hook, $.hll_number_literal),
      $.hll_char_literal,
      $.hll_string_literal,
      $.hll_call_expression,
      $.hll_field_expression,
      $.hll_subscript_expression,
      $.hll_pointer_expression,
      $.hll_update_expression,
      $.hll_unary_expression,
      $.hll_cast_expression,
      $.hll_sizeof_expression,
      $.hll_binary_expression,
      $.hll_conditional_expression,
    ),

    _hll_parenthesized_option_value: $ => choice(
      $._hll_option_value,
      seq('(', $._hll_option_value, ')'),
    ),

    _hll_option_expression: $ => seq(
      '/',
      field('option', choice($.identifier, alias($._segmented_identifier, $.identifier))),
      optional(seq(blanks($), field('value', $._hll_parenthesized_option_value))),
    ),

    // HLL expressions

    _hll_expression: $ => choice(
      $.identifier,
      $.symbol,
      seq($._hll_number_literal_pre_hook, $.hll_number_literal),
      $.hll_char_literal,
      $.hll_string_literal,
      $.hll_parenthesized_expression,
      $.hll_most_derived_class_expression,
      $.hll_call_expression,
      $.hll_field_expression,
      $.hll_subscript_expression,
      $.hll_pointer_expression,
      $.hll_update_expression,
      $.hll_unary_expression,
      $.hll_cast_expression,
      $.hll_sizeof_expression,
      $.hll_binary_expression,
      $.hll_conditional_expression,
      $.hll_assignment_expression,
    ),

    hll_call_expression: $ => prec(HLL.POSTFIX, seq(
      field('function', $._hll_expression),
      field('arguments', $.hll_argument_list),
    )),

    hll_field_expression: $ => prec(HLL.POSTFIX, seq(
      field('argument', $._hll_expression),
      field('operator', choice('.', '->')),
      field('field', $._hll_field_identifier),
    )),

    hll_subscript_expression: $ => prec(HLL.POSTFIX, seq(
      field('argument', $._hll_expression),
      '[',
      field('index', choice($._hll_expression, $.hll_range_expression)),
      ']',
    )),

    hll_cast_expression: $ => prec(HLL.PREFIX, seq(
      '(',
      optional(blanks($)),
      field('type', $.hll_type_descriptor),
      optional(blanks($)),
      ')',
      field('value', $._hll_expression),
    )),

    hll_sizeof_expression: $ => prec(HLL.SIZEOF, choice(
      seq('sizeof', field('value', $._hll_expression)),
      seq('sizeof', '(', optional(blanks($)), field('type', $.hll_type_descriptor), optional(blanks($)), ')'),
    )),

    hll_pointer_expression: $ => prec.left(HLL.PREFIX, seq(
      field('operator', choice('*', '&')),
      field('argument', $._hll_expression),
    )),

    hll_comma_expression: $ => prec.right(HLL.COMMA, seq(
      field('left', $._hll_expression),
      ',',
      field('right', choice($._hll_expression, $.hll_comma_expression)),
    )),

    hll_update_expression: $ => choice(
      prec.right(HLL.PREFIX, seq(
        field('operator', choice('++', '--')),
        field('argument', $._hll_expression),
      )),
      prec.left(HLL.POSTFIX, seq(
        field('argument', $._hll_expression),
        field('operator', choice('++', '--')),
      )),
    ),

    hll_unary_expression: $ => prec.left(HLL.POSTFIX, seq(
      field('operator', choice('+', '-', '~', '!')),
      field('argument', $._hll_expression),
    )),

    hll_binary_expression: $ => choice(...[
      ['+', HLL.ADD],
      ['-', HLL.ADD],
      ['*', HLL.MULTIPLY],
      ['/', HLL.MULTIPLY],
      ['%', HLL.MULTIPLY],
      ['<<', HLL.SHIFT],
      ['>>', HLL.SHIFT],
      ['<', HLL.RELATIONAL],
      ['<=', HLL.RELATIONAL],
      ['>', HLL.RELATIONAL],
      ['>=', HLL.RELATIONAL],
      ['==', HLL.EQUAL],
      ['!=', HLL.EQUAL],
      ['&', HLL.BIT_AND],
      ['^', HLL.BIT_XOR],
      ['|', HLL.BIT_OR],
      ['&&', HLL.AND],
      ['||', HLL.OR],
    ].map(([operator, precedence]) => prec.left(precedence, seq(
      field('left', $._hll_expression),
      field('operator', operator),
      field('right', $._hll_expression),
    )))),

    hll_range_expression: $ => prec(HLL.RANGE, seq(
      field('left', $._hll_expression),
      optional(blanks($)),
      field('operator', '..'),
      optional(blanks($)),
      field('right', $._hll_expression),
    )),

    hll_most_derived_class_expression: $ => seq('[', field('argument', $._hll_expression), ']'),

    hll_assignment_expression: $ => prec.right(HLL.ASSIGN, seq(
      field('left', $._hll_assignment_left_expression),
      optional(blanks($)),
      field('operator', choice('=', '*=', '/=', '%=', '+=', '-=', '<<=', '>>=', '&=', '^=', '|=')),
      optional(blanks($)),
      field('right', $._hll_expression),
    )),

    _hll_assignment_left_expression: $ => choice(
      $.identifier,
      $.symbol,
      $.hll_parenthesized_expression,
      $.hll_call_expression,
      $.hll_field_expression,
      $.hll_subscript_expression,
      $.hll_pointer_expression,
    ),

    hll_conditional_expression: $ => prec.right(HLL.CONDITIONAL, seq(
      field('condition', $._hll_expression),
      '?',
      optional(field('consequence', $._hll_expression)),
      ':',
      field('alternative', $._hll_expression),
    )),

    hll_char_literal: $ => seq(
      choice('L\'', 'u\'', 'U\'', 'u8\'', '\''),
      choice(alias(token.immediate(/[^'\n]/), $.character), $.hll_escape_sequence),
      '\'',
    ),

    hll_string_literal: $ => seq(
      choice('L"', 'u"', 'U"', 'u8"', '"'),
      repeat(choice(token.immediate(/[^"\\\n]+/), $.hll_escape_sequence)),
      '"',
    ),

    hll_parenthesized_expression: $ => seq(
      '(',
      optional(blanks($)),
      choice($._hll_expression, $.hll_comma_expression),
      optional(blanks($)),
      ')',
    ),

    hll_type_descriptor: $ => prec.right(seq(
      optional(seq($.hll_type_qualifier, repeat(seq(optional(blanks($)), $.hll_type_qualifier)))),
      optional(blanks($)),
      field('type', $._hll_type_specifier),
      repeat(prec.right(seq(optional(blanks($)), $.hll_type_qualifier))),
      optional(seq(optional(blanks($)), field('declarator', $._hll_abstract_declarator))),
    )),

    hll_type_qualifier: _ => choice('const', 'volatile'),

    _hll_declaration_modifiers: $ => $.hll_type_qualifier,

    _hll_type_specifier: $ => choice(
      $.hll_struct_specifier,
      $.hll_union_specifier,
      $.hll_enum_specifier,
      $.hll_sized_type_specifier,
      $.hll_primitive_type,
      $._hll_type_identifier,
    ),

    hll_struct_specifier: $ => seq('struct', blanks($), field('name', $._hll_type_identifier)),

    hll_union_specifier: $ => seq('union', blanks($), field('name', $._hll_type_identifier)),

    hll_enum_specifier: $ => seq('enum', blanks($), field('name', $._hll_type_identifier)),

    hll_sized_type_specifier: $ => prec.right(choice(
      seq(
        repeat(seq(choice('signed', 'unsigned', 'long', 'short'), blanks($))),
        choice('signed', 'unsigned', 'long', 'short'),
      ),
      seq(
        repeat1(seq(choice('signed', 'unsigned', 'long', 'short'), blanks($))),
        field('type', $._hll_type_identifier),
      ),
    )),

    hll_primitive_type: _ => token(choice(
      'bool', 'char', 'char8_t', 'char16_t', 'char32_t', 'char64_t', 'charptr_t',
      'double', 'float', 'int', 'int8_t', 'int16_t', 'int32_t', 'int64_t', 'intptr_t',
      'size_t', 'ssize_t', 'uint8_t', 'uint16_t', 'uint32_t', 'uint64_t', 'uintptr_t', 'void',
    )),

    // Precedence 1: after a backslash the escape goes on past the one
    // character that a character literal would otherwise take.
    hll_escape_sequence: _ => token.immediate(prec(1, seq(
      '\\',
      choice(
        /[^xuU0-9]/,
        /[0-9]{1,3}/,
        /x[0-9a-fA-F]{2}/,
        /u[0-9a-fA-F]{4}/,
        /U[0-9a-fA-F]{8}/,
      ),
    ))),

    _hll_expression_separator: _ => choice(/[ \t]*,[ \t]*/, /[ \t]*;[ \t]*/),

    hll_declaration: $ => seq(
      optional(seq($._hll_declaration_specifiers, optional(blanks($)))),
      field('declarator', $._hll_declarator),
    ),

    _hll_declaration_specifiers: $ => prec.right(seq(
      repeat(seq($._hll_declaration_modifiers, blanks($))),
      field('type', $._hll_type_specifier),
      repeat(seq(blanks($), $._hll_declaration_modifiers)),
    )),

    _hll_declarator: $ => choice(
      $.hll_pointer_declarator,
      $.hll_function_declarator,
      $.hll_array_declarator,
      $.hll_parenthesized_declarator,
      $.symbol,
    ),

    hll_pointer_declarator: $ => prec.right(seq(
      $._hll_pointer_declarator_specifier,
      optional(blanks($)),
      field('declarator', $._hll_declarator),
    )),

    hll_function_declarator: $ => prec(1, seq(
      field('declarator', $._hll_declarator),
      optional(blanks($)),
      field('parameters', $.hll_parameter_list),
    )),

    hll_array_declarator: $ => prec.right(seq(
      '[',
      repeat(seq(optional(blanks($)), $.hll_type_qualifier)),
      optional(seq(optional(field('size', blanks($))), field('size', choice('*', $._hll_expression)))),
      optional(blanks($)),
      ']',
      optional(blanks($)),
      field('declarator', $._hll_declarator),
    )),

    hll_parenthesized_declarator: $ => seq(
      '(',
      optional(blanks($)),
      $._hll_declarator,
      optional(blanks($)),
      ')',
    ),

    _hll_pointer_declarator_specifier: $ => prec.right(seq(
      '*',
      optional(seq(
        optional(blanks($)),
        repeat(seq($.hll_type_qualifier, optional(blanks($)))),
        $.hll_type_qualifier,
      )),
    )),

    _hll_abstract_declarator: $ => choice(
      $.hll_abstract_pointer_declarator,
      $.hll_abstract_function_declarator,
      $.hll_abstract_array_declarator,
      $.hll_abstract_parenthesized_declarator,
    ),

    hll_abstract_pointer_declarator: $ => prec.right(seq(
      $._hll_pointer_declarator_specifier,
      optional(blanks($)),
      optional(field('declarator', $._hll_abstract_declarator)),
    )),

    hll_abstract_function_declarator: $ => prec(1, seq(
      field('declarator', $._hll_abstract_declarator),
      optional(blanks($)),
      field('parameters', $.hll_parameter_list),
    )),

    hll_abstract_array_declarator: $ => prec(1, seq(
      optional(seq(
        field('declarator', $._hll_abstract_declarator),
        optional(field('declarator', blanks($))),
      )),
      '[',
      repeat(seq(optional(blanks($)), $.hll_type_qualifier)),
      optional(seq(optional(field('size', blanks($))), field('size', choice('*', $._hll_expression)))),
      optional(blanks($)),
      ']',
    )),

    hll_abstract_parenthesized_declarator: $ => seq(
      '(',
      optional(blanks($)),
      $._hll_abstract_declarator,
      optional(blanks($)),
      ')',
    ),

    hll_parameter_list: $ => seq(
      '(',
      optional(seq($.hll_parameter_declaration, repeat(seq(',', $.hll_parameter_declaration)))),
      ')',
    ),

    hll_parameter_declaration: $ => seq(
      $._hll_declaration_specifiers,
      optional(field('declarator', choice($._hll_declarator, $._hll_abstract_declarator))),
    ),

    hll_argument_list: $ => seq(
      '(',
      optional(blanks($)),
      optional(seq(
        $._hll_expression,
        optional(blanks($)),
        repeat(seq(',', optional(blanks($)), $._hll_expression, optional(blanks($)))),
      )),
      ')',
    ),

    _hll_type_identifier: $ => alias($.identifier, $.hll_type_identifier),

    _hll_field_identifier: $ => alias($.identifier, $.hll_field_identifier),

    // PRACTICE literals, addresses and symbols

    _literal: $ => choice(
      $.address,
      $.integer,
      $.symbol,
      $.float,
      alias($._wildcard_pattern, $.identifier),
      $.time,
      $.frequency,
      $.percentage,
      $.bitmask,
      $.string,
      $.character,
      $.literal,
      $.file_handle,
      $._path_expression,
      $.unary_expression,
      $.binary_expression,
    ),

    _address_expression: $ => choice(
      $.identifier,
      $.macro,
      $.macro_text_expansion,
      $.call_expression,
      $.integer,
      $.symbol,
      $._parenthesized_address_expression,
      alias($.address_binary_expression, $.binary_expression),
    ),

    memory_space: $ => choice(
      seq(
        field('machine', $._address_expression),
        ':::',
        optional(seq(field('space', $._address_expression), '::')),
        optional(seq(field('segment', $._address_expression), ':')),
      ),
      seq(
        field('space', $._address_expression),
        '::',
        optional(seq(field('segment', $._address_expression), ':')),
      ),
      seq(field('segment', $._address_expression), ':'),
    ),

    access_class: _ => /[a-zA-Z][a-zA-Z0-9]*:/,

    address: $ => prec.right(choice(
      $.access_class,
      seq(field('access', $.access_class), field('location', $._address_expression)),
      seq($.memory_space, field('location', $._address_expression)),
      seq(field('access', $.access_class), $.memory_space, field('location', $._address_expression)),
    )),

    _parenthesized_address_expression: $ => choice(
      seq('(', $._address_expression, ')'),
      seq('{', $._address_expression, '}'),
    ),

    address_binary_expression: $ => choice(...[
      ['+', ADDR.ADD],
      ['-', ADDR.ADD],
      ['++', ADDR.UPDATE],
      ['--', ADDR.UPDATE],
      ['*', ADDR.MULTIPLY],
      ['/', ADDR.MULTIPLY],
      ['%', ADDR.MULTIPLY],
      ['|', ADDR.OR],
      ['^', ADDR.XOR],
      ['..', ADDR.UPDATE],
    ].map(([operator, precedence]) => prec.left(precedence, seq(
      field('left', $._address_expression),
      field('operator', operator),
      field('right', choice($._address_expression, $.address)),
    )))),

    integer: $ => choice(
      token(prec(1, /0y[0-9]+/)),
      token(prec(1, /0[xX][0-9a-fA-F]+/)),
      token(prec(1, /0+[a-fA-F][0-9a-fA-F]*/)),
      token(prec(1, /[a-fA-F]+[0-9][0-9a-fA-F]+/)),
      seq($._decimal_number_pre_hook, $._decimal_number),
    ),

    float: _ => token(prec(1, /[0-9]+\.[0-9]+([eE][+-]?[0-9]+)?/)),

    bitmask: _ => choice(
      token(prec(1, /0y[0-9xX]*[xX][0-9xX]*/)),
      token(prec(1, /0x[0-9a-fA-FxX]*[xX][0-9a-fA-FxX]*/)),
    ),

    string: $ => seq(
      '"',
      repeat(choice(token.immediate(/[^"&]+/), token.immediate(/""/), $._ampersand_char, $.macro)),
      '"',
    ),

    character: _ => seq(
      '\'',
      choice(token.immediate(/\\[^'\n]/), token.immediate(/[^\n]/)),
      '\'',
    ),

    _line_specifier: _ => /\\[0-9]+(\\[0-9]+(\\[0-9]+)?|\\\\[0-9]+)?/,

    symbol: $ => {
      const component = choice(
        /`[^`\n]+`/,
        $.macro,
        $.macro_text_expansion,
        seq(token(prec(2, /[a-zA-Z0-9_]+/)), optional(choice($.macro, $.macro_text_expansion))),
      );
      const functionComponent = choice(
        seq(token(prec(2, /[a-zA-Z_]\w*(::[a-zA-Z_]\w*)*/)), optional(choice($.macro, $.macro_text_expansion))),
        $.macro,
        $.macro_text_expansion,
      );
      const modulePart = seq('\\', optional(choice(
        seq(choice(component, $.string), optional(seq('\\', functionComponent))),
        seq('\\', functionComponent),
        seq(token(prec(2, /[a-zA-Z_]\w*(::[a-zA-Z_]\w*)*/)), optional(choice($.macro, $.macro_text_expansion))),
      )));
      const tail = repeat1(seq('\\', choice(
        /`[^`\n]+`/,
        seq(token(prec(2, /[a-zA-Z_]\w*/)), optional(choice($.macro, $.macro_text_expansion))),
        $.macro,
        $.macro_text_expansion,
      )));
      return prec.right(choice(
        seq('\\\\\\', component, optional(seq('\\\\', optional(component))), optional(modulePart),
          optional(tail), optional($._line_specifier)),
        seq('\\\\', component, optional(modulePart), optional(tail), optional($._line_specifier)),
        seq('\\', choice(component, $.string), optional(seq('\\', functionComponent)),
          optional(tail), optional($._line_specifier)),
        seq(token(prec(2, /[a-zA-Z_]\w*(::[a-zA-Z_]\w*)+/)), optional(choice(
          tail,
          seq(choice($.macro, $.macro_text_expansion), optional(tail)),
        ))),
        token(prec(2, /\.[a-zA-Z_]\w*/)),
        seq(/`[^`\n]+`/, optional(tail), optional($._line_specifier)),
        seq(alias($.identifier, 'function'), $._line_specifier),
      ));
    },

    _wildcard_pattern: _ => token(prec(1, /[0-9a-zA-Z_]*(\*[0-9a-zA-Z_]+|\?+[0-9a-zA-Z_]*)+\*?|[0-9a-zA-Z_]+\*|\?+[0-9a-zA-Z_]*/)),

    time: _ => token(prec(1, /[0-9]+(\.[0-9]*)?[kKmMnNu]*[sS]/)),

    frequency: _ => token(prec(1, /[0-9]+(\.[0-9]*)?[kKmMgG]*[hH][zZ]/)),

    percentage: _ => token(prec(1, /[0-9]+(\.[0-9]*)?%/)),

    literal: $ => $._file_dialog,

    _file_dialog: _ => prec(0, '*'),

    file_handle: $ => prec.right(seq('#', repeat1(choice(/[0-9]+/, $.macro)))),

    _expression: $ => choice(
      $._literal,
      $.identifier,
      $.macro,
      $.macro_text_expansion,
      $.call_expression,
      $._parenthesized_expression,
      $.assignment_expression,
      alias($._segmented_identifier, $.identifier),
    ),

    comment: _ => /[ \t]*(;|\/\/)([^\n]|\\\r?\n)*\n/,

    _blank_line: _ => /[ \t]*\r?\n/,

    _line_continuation: _ => /\\\r?\n/,

    _blank: _ => /[ \t]/,

    identifier: _ => /[0-9]*[a-zA-Z_][a-zA-Z0-9_]*/,
  },
});
