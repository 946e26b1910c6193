/**
 * Zsh grammar.
 *
 * Most context-dependent tokens (here-documents, names after "$", the
 * joints between the pieces of a word, pattern texts inside parameter
 * expansions, closing brackets) come from the external scanner, which keeps
 * a stack of open contexts.
 */

const PREC = {
  // C-style, parameter, arithmetic and general expression ladders.
  literal: 1,
  update: 2,
  assign: 3,
  ternary: 4,
  logical_or: 5,
  logical_and: 6,
  bitwise_or: 7,
  bitwise_xor: 8,
  bitwise_and: 9,
  equality: 10,
  comparison: 11,
  unary: 12,
  test_operator: 13,
  shift: 14,
  additive: 15,
  multiplicative: 16,
  exponent: 17,
  postfix: 18,
  // Statement level.
  short_body: -3,
  list: -2,
  pipeline_element: -1,
  pipeline: 1,
};

const COMPOUND_ASSIGNMENTS = ['+=', '-=', '*=', '/=', '%=', '**=', '<<=', '>>=', '&=', '^=', '|='];

const REDIRECTION_OPERATORS = [
  '<', '>', '>>', '&>', '&>>', '<&', '>&', '>|', '<>', '>!', '>>|', '>>!', '&>|', '&>!', '&>>|', '&>>!',
];

// Binary operators of the parameter and arithmetic families with their levels.
const ARITHMETIC_OPERATORS = [
  ['=', PREC.assign], ...COMPOUND_ASSIGNMENTS.map(op => [op, PREC.update]),
  ['||', PREC.logical_or], ['&&', PREC.logical_and],
  ['|', PREC.bitwise_or], ['^', PREC.bitwise_xor], ['&', PREC.bitwise_and],
  ['==', PREC.equality], ['!=', PREC.equality],
  ['<', PREC.comparison], ['>', PREC.comparison], ['<=', PREC.comparison], ['>=', PREC.comparison],
  ['<<', PREC.shift], ['>>', PREC.shift],
  ['+', PREC.additive], ['-', PREC.additive],
  ['*', PREC.multiplicative], ['/', PREC.multiplicative], ['%', PREC.multiplicative],
  ['**', PREC.exponent],
  ['=~', PREC.assign],
];

const prefixOperators = () => [
  '!',
  token(prec(1, '++')),
  token(prec(1, '--')),
  token(prec(1, '-')),
  token(prec(1, '+')),
  token(prec(1, '~')),
];

const statement = $ => choice(
  $.redirected_statement,
  $.for_statement,
  $.foreach_statement,
  $.terse_for_statement,
  $.c_style_for_statement,
  $.while_statement,
  $.repeat_statement,
  $.select_statement,
  $.if_statement,
  $.case_statement,
  $.function_definition,
  $.compound_statement,
  $.coprocess_statement,
  $.subshell,
  $.pipeline,
  $.list,
  $.negated_command,
  $.test_command,
  $.declaration_command,
  $.unset_command,
  $.command,
  $.variable_assignment,
  $.variable_assignments,
);

const statementNotPipeline = $ => choice(
  $.redirected_statement,
  $.for_statement,
  $.foreach_statement,
  $.terse_for_statement,
  $.c_style_for_statement,
  $.while_statement,
  $.repeat_statement,
  $.select_statement,
  $.if_statement,
  $.case_statement,
  $.function_definition,
  $.compound_statement,
  $.subshell,
  $.list,
  $.negated_command,
  $.test_command,
  $.declaration_command,
  $.unset_command,
  $.command,
  $.variable_assignment,
  $.variable_assignments,
);

const lastStatement = $ => choice(
  $.redirected_statement,
  $.for_statement,
  $.foreach_statement,
  $.terse_for_statement,
  $.c_style_for_statement,
  $.while_statement,
  $.repeat_statement,
  $.select_statement,
  $.if_statement,
  $.case_statement,
  $.compound_statement,
  $.subshell,
  $.pipeline,
  $.list,
  $.negated_command,
  $.test_command,
  $.declaration_command,
  $.unset_command,
  $.command,
  $.variable_assignment,
  $.variable_assignments,
);

const bareWord = $ => choice(
  $._literal,
  $.test_operator,
  $._escaped_open_paren,
  $._escaped_close_paren,
  $._lone_dollar_word,
);

const primary = $ => choice(
  $._expansion_or_variable,
  $.arithmetic_expansion,
  $.brace_expression,
  $.qualified_expression,
  $.glob_pattern,
  $.string,
  $.translated_string,
  $.raw_string,
  $.ansi_c_string,
  $.number,
  $.command_substitution,
  $.process_substitution,
  $.word,
  alias($._word_with_colon, $.word),
);

const literal = $ => choice(primary($), $.concatenation, alias(bareWord($), $.word));

const patternOperand = $ => choice(literal($), $._extglob_blob);

const arithmeticOperand = $ => choice(
  $._arithmetic_expression,
  $._arithmetic_literal,
  $.subscript,
  alias($._arithmetic_parenthesized, $.parenthesized_expression),
  alias($._arithmetic_concatenation, $.concatenation),
  $.arithmetic_call,
);

// The "$((" and "$[" forms, written out both in the aliased rule used inside
// strings and directly in arithmetic_expansion.
const dollarArithmetic = $ => [
  seq(
    alias($._bare_dollar, '$(('),
    alias('((', '$(('),
    optional($.arithmetic_base),
    commaList(arithmeticOperand($)),
    '))',
  ),
  seq(
    alias($._bare_dollar, '$['),
    alias('[', '$['),
    arithmeticOperand($),
    ']',
  ),
];

const blockBody = $ => choice(
  seq(repeat1(seq(statement($), $._terminator)), optional(lastStatement($))),
  lastStatement($),
);

const regexPiece = $ => choice(
  $.regex,
  alias($._expansion_word, $.word),
  $.string,
  $.raw_string,
  $.ansi_c_string,
  $.dollar_variable,
  $.expansion,
  $.command_substitution,
);

// The number of arithmetic: it ends the match against words and globs.
const ARITHMETIC_NUMBER = token(prec(1, /0[xX][0-9A-Fa-f]+|[0-9]+#[0-9a-zA-Z@_]+|([0-9]+|[0-9]*\.[0-9]*)([eE][+-]?[0-9]+)?/));

// White space is text inside the patterns of substitutions.
const PATTERN_BLANKS = token.immediate(/\s+/);

const noSlashPiece = $ => choice(
  PATTERN_BLANKS,
  alias($._regex_no_slash, $.regex),
  alias($._expansion_word, $.word),
  $.string,
  $.raw_string,
  $.ansi_c_string,
  $.dollar_variable,
  $.expansion,
  $.command_substitution,
);

const replacementPiece = $ => choice(
  alias($._regex_no_slash, $.regex),
  alias($._expansion_word, $.word),
  $.string,
  $.raw_string,
  $.ansi_c_string,
  $.dollar_variable,
  $.expansion,
  $.command_substitution,
);

const commaList = (item) => seq(item, repeat(seq(',', item)));

// A pattern of a parameter expansion; `regex` and `concatenation` are the
// forms that read over a "/" or stop at one.
function paramPattern($, regex, concatenation) {
  const marker = () => choice(token.immediate('%'), token.immediate('#'));
  return choice(
    seq(
      optional(marker()),
      choice(
        regex,
        $.string,
        $.raw_string,
        $.ansi_c_string,
        $.dollar_variable,
        $.expansion,
        $.command_substitution,
        alias(choice(PATTERN_BLANKS, $._expansion_word, $._lone_dollar_word), $.word),
      ),
    ),
    seq(
      marker(),
      choice($.arithmetic_expansion, $.glob_pattern, alias(concatenation, $.concatenation)),
    ),
  );
}

module.exports = grammar({
  name: 'zsh',

  word: $ => $._word,

  supertypes: $ => [$._expression],

  inline: $ => [$._terminator, $._literal, $._maybe_terminated_statement],

  extras: $ => [
    $.comment,
    /\s/,
    /\\\r?\n/,
    /\\[ \t\v\f]/,
  ],

  externals: $ => [
    $.heredoc_start,
    $._heredoc_body_simple,
    $._heredoc_body_beginning,
    $.heredoc_content,
    $.heredoc_end,
    $.file_descriptor,
    $._empty_value,
    $._concat,
    $._concat_regex,
    $.variable_name,
    $.simple_variable_name,
    $.special_variable_name,
    $.test_operator,
    $.regex,
    $._regex_no_slash,
    $._regex_no_space,
    $._expansion_word,
    $.extglob_pattern,
    $._raw_dollar,
    $._bare_dollar,
    $._peek_bare_dollar,
    $._brace_start,
    $._brace_range_start,
    $._immediate_double_hash,
    $._array_star_token,
    $._array_at_token,
    '}',
    ']',
    ')',
    '))',
    '<<',
    '<<-',
    '<<<',
    $._hash_pattern,
    $._double_hash_pattern,
    $._enter_pattern,
    $._pattern_start,
    $._pattern_suffix_start,
    /\n+/,
    '(',
    '((',
    '[',
    '[[',
    $._escaped_open_paren,
    $._escaped_close_paren,
    ']]',
    'esac',
    $._zsh_extended_glob_flags,
    '"',
    '\'',
    '`',
    $.zsh_array_subscript_flags,
    $._subscript_pattern_flags,
    $._subscript_pattern_word,
    $._subscript_glob,
    $._default_word,
    $._test_pattern_word,
    $._test_pattern_glob,
    $._arithmetic_word,
    $.arithmetic_char_code,
    $._lone_dollar_word,
    $._subst_end,
    $._colon_function_name,
    $._modifier_other,
    $._brace_else,
    $._brace_elif,
    $.__error_recovery,
  ],

  conflicts: $ => [
    [$.redirected_statement, $.terse_for_statement, $.command],
    [$._regex_match_literal, $._expansion_or_variable],
    [$._regex_match_literal, $.concatenation],
    [$._expression, $._regex_match_literal],
    [$.redirected_statement, $.list, $.command],
    [$._statement_not_pipeline, $.redirected_statement, $.command],
    [$.redirected_statement, $.repeat_statement, $.command],
    [$.command_name, $._expression],
    [$.negated_command, $.command],
    [$._condition],
    [$._expansion_or_variable, $._arithmetic_piece],
    [$.command, $.variable_assignments],
    [$.redirected_statement, $.command],
  ],

  rules: {
    program: $ => optional(choice($._statements, repeat1($._terminator))),

    // A closing backquote right after an assignment ends the statements
    // rather than beginning a command name.
    _statements: $ => prec(1, seq(
      optional(repeat1($._terminator)),
      repeat(seq(choice(statement($), $.comment), optional($.comment), $._terminator)),
      choice(statement($), $.comment),
      optional($.comment),
      optional($._terminator),
    )),

    _maybe_terminated_statement: $ => choice(
      seq(repeat1(seq(statement($), $._terminator)), optional(lastStatement($))),
      lastStatement($),
    ),

    zsh_glob_qualifier: $ => seq(
      '(',
      optional(token.immediate('#q')),
      token.immediate(/([^\x00\s"&'()\[\];|:]|"[^\x00"]*"|'[^\x00']*'|\[[^\x00\n\]]*\])([^\x00\s"&'()\[\];|]|"[^\x00"]*"|'[^\x00']*'|\[[^\x00\n\]]*\])*/),
      ')',
    ),

    zsh_glob_modifier: $ => seq(
      '(',
      token.immediate(':'),
      /[AFOPQSUWXefhlnoqrstux]/,
      optional(token.immediate(/[^\x00)]*/)),
      ')',
    ),

    _terminated_statement: $ => repeat1(seq(statement($), $._terminator)),

    // Redirections after a pipeline element belong to that element.
    _statement_not_pipeline: $ => prec.left(PREC.pipeline_element, statementNotPipeline($)),

    redirected_statement: $ => prec.dynamic(-1, prec.right(choice(
      seq(
        field('body', statement($)),
        field('redirect', repeat1(choice($.file_redirect, $.heredoc_redirect, $.herestring_redirect))),
      ),
      field('redirect', repeat1(choice($.file_redirect, $.herestring_redirect))),
    ))),

    for_statement: $ => seq(
      'for',
      $._for_names,
      optional(seq('in', repeat(field('value', literal($))))),
      $._terminator,
      field('body', choice($.do_group, $.compound_statement)),
    ),

    _for_names: $ => seq(
      field('variable', choice(
        alias(/[0-9]+|[a-zA-Z_][a-zA-Z0-9_]*/, $.simple_variable_name),
        $.simple_variable_name,
      )),
      repeat(field('variable', alias(/[0-9]+|[a-zA-Z_][a-zA-Z0-9_]*/, $.simple_variable_name))),
    ),

    foreach_statement: $ => seq(
      'foreach',
      repeat1(field('variable', $.simple_variable_name)),
      '(',
      repeat(field('value', literal($))),
      ')',
      optional($._terminator),
      optional(field('body', $._terminated_statement)),
      'end',
    ),

    terse_for_statement: $ => seq(
      'for',
      $._for_names,
      '(',
      field('value', repeat1(literal($))),
      ')',
      choice(
        prec(PREC.short_body, field('body', statement($))),
        field('body', seq($._terminator, $.do_group)),
      ),
    ),

    c_style_for_statement: $ => seq(
      'for',
      '((',
      $._for_body,
      '))',
      optional(';'),
      field('body', choice($.do_group, $.compound_statement)),
    ),

    _for_body: $ => seq(
      optional(field('initializer', commaList($._c_expression))),
      $._terminator,
      optional(field('condition', commaList($._c_expression))),
      $._terminator,
      optional(field('update', commaList($._c_expression))),
    ),

    _c_expression: $ => choice(
      $._c_expression_not_assignment,
      alias($._c_variable_assignment, $.variable_assignment),
    ),

    _c_expression_not_assignment: $ => choice(
      alias($._c_word, $.word),
      $.string,
      $.number,
      $.variable_ref,
      $.expansion,
      $.command_substitution,
      alias($._c_parenthesized_expression, $.parenthesized_expression),
      alias($._c_unary_expression, $.unary_expression),
      alias($._c_binary_expression, $.binary_expression),
      alias($._c_postfix_expression, $.postfix_expression),
    ),

    _c_variable_assignment: $ => seq(
      field('name', alias($._c_word, $.variable_name)),
      '=',
      field('value', $._c_expression),
    ),

    _c_unary_expression: $ => prec.right(PREC.postfix, seq(
      field('operator', choice('++', '--')),
      $._c_expression_not_assignment,
    )),

    _c_binary_expression: $ => {
      const table = [
        [choice(...COMPOUND_ASSIGNMENTS), PREC.update],
        [choice('||', '-o'), PREC.logical_or],
        [choice('&&', '-a'), PREC.logical_and],
        ['|', PREC.bitwise_or],
        ['^', PREC.bitwise_xor],
        ['&', PREC.bitwise_and],
        [choice('==', '!='), PREC.equality],
        [choice('<', '>', '<=', '>='), PREC.comparison],
        [choice('<<', '>>'), PREC.shift],
        [choice('+', '-'), PREC.additive],
        [choice('*', '/', '%'), PREC.multiplicative],
      ];
      return choice(
        ...table.map(([operator, level]) => prec.left(level, seq(
          field('left', $._c_expression_not_assignment),
          field('operator', operator),
          field('right', $._c_expression_not_assignment),
        ))),
        prec.right(PREC.exponent, seq(
          field('left', $._c_expression_not_assignment),
          field('operator', '**'),
          field('right', $._c_expression_not_assignment),
        )),
      );
    },

    _c_postfix_expression: $ => prec(PREC.postfix, seq(
      $._c_expression_not_assignment,
      field('operator', choice('++', '--')),
    )),

    _c_parenthesized_expression: $ => seq('(', commaList($._c_expression), ')'),

    _c_word: $ => /[a-zA-Z_][a-zA-Z0-9_]*/,

    while_statement: $ => seq(
      choice('while', 'until'),
      field('condition', $._condition),
      field('body', choice($.do_group, $.compound_statement)),
    ),

    repeat_statement: $ => seq(
      'repeat',
      field('count', choice($.simple_variable_name, $.number, $.variable_ref, $.expansion, $.word)),
      // The short form's statement takes everything that can continue it.
      choice(prec(PREC.short_body, statement($)), seq($._terminator, field('body', $.do_group))),
    ),

    select_statement: $ => seq(
      'select',
      field('variable', $.simple_variable_name),
      optional(seq('in', repeat1(literal($)))),
      $._terminator,
      field('body', $.do_group),
    ),

    do_group: $ => seq('do', optional($._terminated_statement), 'done'),

    _condition: $ => choice(
      seq(
        optional($._terminated_statement),
        choice(
          $.compound_statement,
          $.list,
          $.test_command,
          alias($._arithmetic_command, $.command),
        ),
      ),
      $._terminated_statement,
    ),

    _arithmetic_command: $ => field('name', alias($._arithmetic_command_name, $.command_name)),

    _arithmetic_command_name: $ => $.arithmetic_expansion,

    if_statement: $ => choice(
      seq(
        'if',
        field('condition', $._condition),
        'then',
        optional($._terminated_statement),
        repeat($.elif_clause),
        optional($.else_clause),
        'fi',
      ),
      seq(
        'if',
        field('condition', $._short_condition),
        field('body', $.compound_statement),
      ),
    ),

    _short_condition: $ => choice(
      $.compound_statement,
      $.test_command,
      alias($._arithmetic_command, $.command),
    ),

    elif_clause: $ => seq('elif', $._condition, 'then', optional($._terminated_statement)),

    else_clause: $ => seq('else', optional($._terminated_statement)),

    case_statement: $ => seq(
      'case',
      field('value', literal($)),
      optional($._terminator),
      optional($.comment),
      'in',
      optional($._terminator),
      optional(seq(
        repeat($.case_item),
        alias($._last_case_item, $.case_item),
      )),
      'esac',
    ),

    case_item: $ => seq(
      optional('('),
      field('value', patternOperand($)),
      repeat(seq('|', field('value', patternOperand($)))),
      ')',
      optional($._case_item_statements),
      choice(
        field('termination', choice(
          ';;',
          alias(token(/&([ \t!|][ \t]*)?;;/), ';;'),
        )),
        field('fallthrough', choice(
          alias(';&', $.case_fallthrough),
          alias(';;&', $.case_test_next),
          alias(';|', $.case_test_next),
          alias(token(/&([ \t!|][ \t]*)?;&/), $.case_fallthrough),
          alias(token(/&([ \t!|][ \t]*)?;\|/), $.case_test_next),
        )),
      ),
    ),

    _last_case_item: $ => seq(
      optional('('),
      field('value', patternOperand($)),
      repeat(seq('|', field('value', patternOperand($)))),
      ')',
      optional($._case_item_statements),
      optional(choice(
        field('termination', choice(
          ';;',
          alias(token(/&([ \t!|][ \t]*)?;;/), ';;'),
        )),
        field('fallthrough', choice(
          alias(';&', $.case_fallthrough),
          alias(';;&', $.case_test_next),
          alias(';|', $.case_test_next),
          alias(token(/&([ \t!|][ \t]*)?;&/), $.case_fallthrough),
          alias(token(/&([ \t!|][ \t]*)?;\|/), $.case_test_next),
        )),
      )),
    ),

    function_definition: $ => prec.right(seq(
      choice(
        seq(
          'function',
          repeat1(field('name', choice(
            alias($._function_expansion_name, $.concatenation),
            $.variable_ref,
            $.expansion,
            $.word,
            alias($._word_with_colon, $.word),
          ))),
          optional(seq('(', ')')),
        ),
        prec(1, seq(
          field('name', choice($.word, alias($._word_with_colon, $.word), alias($._colon_function_name, $.word))),
          '(',
          ')',
        )),
        seq('function', optional(seq('(', ')'))),
        seq('(', ')'),
      ),
      field('body', choice($.compound_statement, $.subshell, $.test_command, $.if_statement)),
      optional(field('redirect', choice(
        $.file_redirect,
        alias($._descriptor_redirect, $.file_redirect),
        $.herestring_redirect,
      ))),
    )),

    _function_expansion_name: $ => seq(
      choice($.variable_ref, $.expansion),
      repeat1(seq($._concat, choice($.variable_ref, $.expansion, $.word))),
    ),

    compound_statement_no_always: $ => prec(1, seq(
      alias($._brace_start, '{'),
      optional($._maybe_terminated_statement),
      '}',
    )),

    // The block body written out here (rather than through the inlined
    // rule) lets the block form of the opening brace name the token.
    compound_statement: $ => seq(
      alias($._brace_start, '{'),
      optional(blockBody($)),
      $._block_close,
      optional($.always_clause),
    ),

    _block_close: $ => choice(
      '}',
      seq(alias($._brace_else, '} else'), alias($._else_block, $.else_clause)),
      seq(alias($._brace_elif, '} elif'), alias($._elif_block, $.elif_clause)),
    ),

    _else_block: $ => seq(
      alias($._brace_start, '{'),
      optional($._maybe_terminated_statement),
      $._block_close,
    ),

    _elif_block: $ => seq(
      field('condition', $._short_condition),
      alias($._brace_start, '{'),
      optional($._maybe_terminated_statement),
      $._block_close,
    ),

    always_clause: $ => prec.right(seq(
      'always',
      field('always', choice($.compound_statement_no_always, $.pipeline, $.command)),
    )),

    coprocess_statement: $ => prec(1, seq(
      'coproc',
      optional(field('name', $.word)),
      field('command', $.command),
    )),

    subshell: $ => seq('(', $._statements, ')'),

    // The element precedence sits inside the repetition so that a "|" after
    // an element closes that element; the chain itself is right-associative,
    // so a further "|" continues it rather than closing a pipeline that
    // stands on the right of "&&" or "||".
    pipeline: $ => prec.right(seq(
      $._statement_not_pipeline,
      repeat1(prec.left(PREC.pipeline, seq(choice('|', '|&'), $._statement_not_pipeline))),
    )),

    list: $ => prec.left(PREC.list, seq(statement($), choice('&&', '||'), statement($))),

    negated_command: $ => seq(
      '!',
      choice($.command, $.variable_assignment, $.subshell, $.test_command),
    ),

    test_command: $ => choice(
      seq('[', optional(choice($.redirected_statement, $._expression)), ']'),
      seq('[[', choice($._test_condition, alias($._test_parenthesized, $.parenthesized_expression)), ']]'),
      seq('((', optional($._expression), '))'),
    ),

    _test_condition: $ => choice(
      literal($),
      alias($._test_or, $.binary_expression),
      alias($._test_and, $.binary_expression),
      alias($._test_comparison, $.binary_expression),
      alias($._test_negation, $.unary_expression),
      alias($._test_unary, $.unary_expression),
    ),

    _test_or: $ => prec.left(1, seq(
      field('left', choice($._test_condition, alias($._test_parenthesized, $.parenthesized_expression))),
      field('operator', '||'),
      field('right', choice($._test_condition, alias($._test_parenthesized, $.parenthesized_expression))),
    )),

    _test_and: $ => prec.left(2, seq(
      field('left', choice($._test_condition, alias($._test_parenthesized, $.parenthesized_expression))),
      field('operator', '&&'),
      field('right', choice($._test_condition, alias($._test_parenthesized, $.parenthesized_expression))),
    )),

    _test_negation: $ => prec(3, seq(
      field('operator', '!'),
      choice($._test_condition, alias($._test_parenthesized, $.parenthesized_expression)),
    )),

    _test_parenthesized: $ => seq(
      '(',
      choice($._test_condition, alias($._test_parenthesized, $.parenthesized_expression)),
      ')',
    ),

    _test_unary: $ => prec(4, choice(
      seq(field('operator', $.test_operator), literal($)),
      seq(
        field('operator', $.test_operator),
        field('count', $.number),
        choice(literal($), $._test_pattern, alias($._test_pattern_concatenation, $.concatenation)),
      ),
    )),

    _test_comparison: $ => prec(4, seq(
      field('left', literal($)),
      choice(
        seq(field('operator', choice('<', '>', $.test_operator)), field('right', literal($))),
        seq(
          field('operator', choice('=', '==', '!=')),
          field('right', choice(literal($), $._test_pattern, alias($._test_pattern_concatenation, $.concatenation))),
        ),
        seq(
          field('operator', '=~'),
          field('right', choice($._regex_match_expression, alias($._regex_match_concatenation, $.concatenation))),
        ),
      ),
    )),

    _test_pattern: $ => choice(
      $._test_pattern_piece,
      alias($._test_glob_flagged, $.glob_pattern),
      alias($._test_glob_qualified, $.glob_pattern),
    ),

    _test_glob_flagged: $ => seq(
      field('flags', $.zsh_extended_glob_flags),
      choice($._test_pattern_word, $._test_pattern_glob, alias($._test_pattern_concatenation, $.concatenation)),
      optional(field('qualifier', $.zsh_glob_qualifier)),
    ),

    _test_glob_qualified: $ => seq(
      choice($._test_pattern_word, $._test_pattern_glob),
      field('qualifier', $.zsh_glob_qualifier),
    ),

    _test_pattern_concatenation: $ => choice(
      seq($._test_pattern_piece, repeat1($._test_pattern_element)),
      seq(
        repeat1($._test_pattern_nonpiece),
        choice($._test_pattern_piece, $.zsh_extended_glob_flags),
        repeat($._test_pattern_element),
      ),
    ),

    _test_pattern_element: $ => choice(
      $._test_pattern_piece,
      $._test_pattern_nonpiece,
      $.zsh_extended_glob_flags,
    ),

    _test_pattern_nonpiece: $ => choice(
      $.string,
      $.raw_string,
      $.ansi_c_string,
      $.variable_ref,
      $.expansion,
      $.command_substitution,
    ),

    _test_pattern_piece: $ => choice(
      alias($._test_pattern_word, $.word),
      alias($._test_pattern_glob, $.glob_pattern),
    ),

    declaration_command: $ => prec.left(seq(
      choice('declare', 'typeset', 'export', 'readonly', 'local', 'integer', 'float'),
      repeat(choice(
        $.variable_assignment,
        field('argument', literal($)),
        field('redirect', choice($.file_redirect, $.herestring_redirect)),
      )),
    )),

    unset_command: $ => prec.left(seq(
      choice('unset', 'unsetenv'),
      repeat(choice($.simple_variable_name, literal($))),
    )),

    command: $ => prec.left(seq(
      repeat(choice(
        $.variable_assignment,
        field('redirect', choice($.file_redirect, $.herestring_redirect)),
      )),
      field('name', $.command_name),
      choice(
        optional($.subshell),
        repeat(choice(
          field('argument', literal($)),
          seq(field('argument', choice('==', '=~')), field('argument', choice(literal($), $.regex))),
        )),
      ),
    )),

    command_name: $ => literal($),

    variable_assignment: $ => seq(
      field('name', choice($.variable_name, $.subscript)),
      choice('=', '+='),
      field('value', choice(literal($), $.array, $._empty_value, alias($._comment_word, $.word))),
    ),

    variable_assignments: $ => prec.dynamic(1, seq($.variable_assignment, repeat1($.variable_assignment))),

    subscript: $ => seq(
      field('name', $.variable_name),
      '[',
      $._subscript_body_with_string,
      ']',
    ),

    _param_arithmetic_expression: $ => choice(
      $.arithmetic_expansion,
      $.brace_expression,
      $.command_substitution,
      $.process_substitution,
      alias($._param_binary_expression, $.binary_expression),
      alias($._param_ternary_expression, $.ternary_expression),
      alias($._param_unary_expression, $.unary_expression),
      alias($._param_postfix_expression, $.postfix_expression),
    ),

    _param_arithmetic_literal: $ => choice(
      $.variable_name,
      $.glob_pattern,
      $.string,
      $.number,
      $.variable_ref,
      $.expansion,
      $.word,
      alias($._word_with_colon, $.word),
      alias($._param_subscript, $.subscript),
    ),

    _param_subscript: $ => seq(
      field('name', $.variable_name),
      '[',
      $._subscript_body,
      ']',
    ),

    _param_binary_expression: $ => {
      const operand = choice(
        $._param_arithmetic_expression,
        $._param_arithmetic_literal,
        alias($._param_parenthesized_expression, $.parenthesized_expression),
        $.concatenation,
      );
      return choice(...ARITHMETIC_OPERATORS.map(([operator, level]) =>
        (operator === '**' || level === PREC.assign || level === PREC.update ? prec.right : prec.left)(level, seq(
          field('left', operand),
          field('operator', operator),
          field('right', operand),
        ))));
    },

    _param_ternary_expression: $ => {
      const operand = choice(
        $._param_arithmetic_expression,
        $._param_arithmetic_literal,
        alias($._param_parenthesized_expression, $.parenthesized_expression),
        $.concatenation,
      );
      return prec.left(PREC.ternary, seq(
        field('condition', operand),
        '?',
        field('consequence', operand),
        ':',
        field('alternative', operand),
      ));
    },

    _param_unary_expression: $ => prec(PREC.unary, seq(
      field('operator', choice(...prefixOperators())),
      choice(
        $._param_arithmetic_expression,
        $._param_arithmetic_literal,
        alias($._param_parenthesized_expression, $.parenthesized_expression),
        $.concatenation,
      ),
    )),

    _param_postfix_expression: $ => prec(PREC.postfix, seq(
      choice(
        $._param_arithmetic_expression,
        $._param_arithmetic_literal,
        alias($._param_parenthesized_expression, $.parenthesized_expression),
        $.concatenation,
      ),
      field('operator', choice('++', '--')),
    )),

    _param_parenthesized_expression: $ => seq(
      '(',
      choice(
        $._param_arithmetic_expression,
        $._param_arithmetic_literal,
        alias($._param_parenthesized_expression, $.parenthesized_expression),
        $.concatenation,
      ),
      ')',
    ),

    array_star: $ => $._array_star_token,

    array_at: $ => $._array_at_token,

    _subscript_body: $ => {
      const index = choice(
        $._param_arithmetic_expression,
        $._param_arithmetic_literal,
        alias($._param_parenthesized_expression, $.parenthesized_expression),
        $.array_star,
        $.array_at,
        $.concatenation,
      );
      return choice(
        field('flags', alias($._subscript_pattern_flags, $.zsh_array_subscript_flags)),
        seq(optional(field('flags', $.zsh_array_subscript_flags)), field('index', index)),
        seq(
          field('flags', alias($._subscript_pattern_flags, $.zsh_array_subscript_flags)),
          field('index', choice($._subscript_pattern, alias($._subscript_pattern_concatenation, $.concatenation))),
        ),
      );
    },

    _subscript_body_with_string: $ => {
      const index = choice(
        $._param_arithmetic_expression,
        $._param_arithmetic_literal,
        alias($._param_parenthesized_expression, $.parenthesized_expression),
        $.array_star,
        $.array_at,
        $.concatenation,
        $.raw_string,
      );
      return choice(
        field('flags', alias($._subscript_pattern_flags, $.zsh_array_subscript_flags)),
        seq(optional(field('flags', $.zsh_array_subscript_flags)), field('index', index)),
        seq(
          field('flags', alias($._subscript_pattern_flags, $.zsh_array_subscript_flags)),
          field('index', choice($._subscript_pattern, alias($._subscript_pattern_concatenation, $.concatenation))),
        ),
      );
    },

    _subscript_pattern: $ => choice(
      $._subscript_pattern_piece,
      $.string,
      $.raw_string,
      $.variable_ref,
      $.expansion,
      $.command_substitution,
    ),

    _subscript_pattern_concatenation: $ => seq($._subscript_pattern, repeat1($._subscript_pattern)),

    _subscript_pattern_piece: $ => choice(
      alias($._subscript_pattern_word, $.word),
      alias($._subscript_glob, $.glob_pattern),
    ),

    file_redirect: $ => prec.left(seq(
      optional(field('descriptor', $.file_descriptor)),
      choice(
        seq(choice(...REDIRECTION_OPERATORS), field('destination', repeat1(literal($)))),
        seq(choice('<&-', '>&-'), optional(field('destination', literal($)))),
      ),
    )),

    _descriptor_redirect: $ => prec.left(seq(
      field('descriptor', alias(
        // Below words and bare braces: a word brace group followed by an
        // operator stays a word where words are valid.
        token(prec(-2, /\{[a-zA-Z_][a-zA-Z0-9_]*\}(<|<&|<&-|<>|>|>&|>&-|>\||>!|>>|>>\||>>!)/)),
        $.file_descriptor,
      )),
      optional(field('destination', repeat1(literal($)))),
    )),

    heredoc_redirect: $ => seq(
      optional(field('descriptor', $.file_descriptor)),
      choice('<<', '<<-'),
      $.heredoc_start,
      optional(choice(
        alias($._heredoc_pipeline, $.pipeline),
        $._heredoc_expression,
        $._heredoc_command,
        seq(
          field('redirect', repeat1(choice($.file_redirect, $.herestring_redirect))),
          optional($._heredoc_expression),
        ),
      )),
      /\n+/,
      choice($._heredoc_body, $._simple_heredoc_body),
    ),

    _heredoc_pipeline: $ => seq(choice('|', '|&'), statement($)),

    _heredoc_expression: $ => seq(
      field('operator', choice('||', '&&')),
      field('right', statement($)),
    ),

    _heredoc_command: $ => repeat1(field('argument', literal($))),

    _heredoc_body: $ => seq($.heredoc_body, $.heredoc_end),

    heredoc_body: $ => seq(
      $._heredoc_body_beginning,
      repeat(choice($.heredoc_content, $.variable_ref, $.expansion, $.command_substitution)),
    ),

    _simple_heredoc_body: $ => seq(alias($._heredoc_body_simple, $.heredoc_body), $.heredoc_end),

    herestring_redirect: $ => prec.left(seq(
      optional(field('descriptor', $.file_descriptor)),
      '<<<',
      literal($),
    )),

    _expression: $ => choice(
      literal($),
      $.binary_expression,
      $.ternary_expression,
      $.unary_expression,
      $.postfix_expression,
      $.parenthesized_expression,
    ),

    binary_expression: $ => {
      const table = [
        [choice(...COMPOUND_ASSIGNMENTS), PREC.update, prec.right],
        [choice('=', '=~'), PREC.assign, prec.right],
        ['||', PREC.logical_or, prec.left],
        ['&&', PREC.logical_and, prec.left],
        ['|', PREC.bitwise_or, prec.left],
        ['^', PREC.bitwise_xor, prec.left],
        ['&', PREC.bitwise_and, prec.left],
        [choice('==', '!='), PREC.equality, prec.left],
        [choice('<', '>', '<=', '>='), PREC.comparison, prec.left],
        [$.test_operator, PREC.test_operator, prec.left],
        [choice('<<', '>>'), PREC.shift, prec.left],
        [choice('+', '-'), PREC.additive, prec.left],
        [choice('*', '/', '%'), PREC.multiplicative, prec.left],
        ['**', PREC.exponent, prec.right],
      ];
      return choice(
        ...table.map(([operator, level, assoc]) => assoc(level, seq(
          field('left', $._expression),
          field('operator', operator),
          field('right', $._expression),
        ))),
        prec.right(PREC.assign, seq(
          field('left', $._expression),
          field('operator', '=~'),
          field('right', choice($._regex_match_expression, alias($._regex_match_concatenation, $.concatenation))),
        )),
        prec.left(PREC.equality, seq(
          field('left', $._expression),
          field('operator', choice('==', '!=')),
          field('right', $._extglob_blob),
        )),
      );
    },

    ternary_expression: $ => prec.left(PREC.ternary, seq(
      field('condition', $._expression),
      '?',
      field('consequence', $._expression),
      ':',
      field('alternative', $._expression),
    )),

    unary_expression: $ => prec.right(PREC.unary, seq(
      field('operator', choice(...prefixOperators(), $.test_operator)),
      $._expression,
    )),

    postfix_expression: $ => prec(PREC.postfix, seq(
      $._expression,
      field('operator', choice('++', '--')),
    )),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    _regex_match_expression: $ => choice(alias($._regex_no_space, $.regex), $._regex_match_literal),

    _regex_match_literal: $ => choice(
      $.arithmetic_expansion,
      $.string,
      $.raw_string,
      $.ansi_c_string,
      $.variable_ref,
      $.expansion,
      $.command_substitution,
      $.word,
    ),

    _regex_match_concatenation: $ => prec.right(seq(
      choice(alias($._regex_no_space, $.regex), $._regex_match_literal),
      repeat1(seq(
        choice('``', $._concat_regex),
        choice(alias($._regex_no_space, $.regex), $._regex_match_literal),
      )),
    )),

    // A run of bare special characters is a word wherever it stands alone.
    _literal: $ => alias(prec.left(repeat1($._special_character)), $.word),

    _limited_primary_expression: $ => choice(
      $.string,
      $.raw_string,
      $.expansion,
      $.command_substitution,
    ),

    _expansion_or_variable: $ => choice($.variable_ref, $.expansion),

    _dollar_arithmetic_expansion: $ => choice(...dollarArithmetic($)),

    arithmetic_expansion: $ => choice(
      seq('((', optional($.arithmetic_base), commaList(arithmeticOperand($)), '))'),
      ...dollarArithmetic($),
    ),

    brace_expression: $ => seq(
      alias($._brace_range_start, '{'),
      alias(token.immediate(/-?[0-9]+/), $.number),
      token.immediate('..'),
      alias(token.immediate(/-?[0-9]+/), $.number),
      optional(seq(token.immediate('..'), alias(token.immediate(/-?[0-9]+/), $.number))),
      '}',
    ),

    qualified_expression: $ => prec(1, seq(
      field('expression', choice($.variable_ref, $.expansion, $.command_substitution)),
      field('qualifier', $.zsh_glob_qualifier),
    )),

    _glob_innards: $ => token(seq(
      repeat(choice(/[^\s"#'()*;<=?\[\]{}\\]/, /\\[^\x00\n]/, '\\')),
      choice(
        '*',
        '?',
        /\[[^\x00\]]*\]/,
        /\([^\x00)|]*\|[^\x00)]*\)/,
        /<[0-9]*-[0-9]*>/,
        /\{[^\x00},]*,[^\x00}]*\}/,
      ),
      repeat(choice(
        /[^\s"'();<=\[\\\]{}]/,
        '\\',
        /\\[^\x00\n]/,
        /\[[^\x00\]]*\]/,
        /\([^\x00)|]*\|[^\x00)]*\)/,
        /<[0-9]*-[0-9]*>/,
        /\{[^\x00},][^\x00}]*,[^\x00}]*\}/,
      )),
    )),

    glob_pattern: $ => prec.dynamic(-1, prec.right(1, choice(
      field('pattern', $._glob_innards),
      seq(
        optional(field('flags', $.zsh_extended_glob_flags)),
        field('pattern', choice($._glob_innards, $.word)),
        choice(
          seq(field('qualifier', $.zsh_glob_qualifier), optional(field('modifier', $.zsh_glob_modifier))),
          field('modifier', $.zsh_glob_modifier),
        ),
      ),
      seq(
        field('flags', $.zsh_extended_glob_flags),
        field('pattern', choice($._glob_innards, $.variable_ref, $.expansion)),
      ),
      seq(
        optional(field('flags', $.zsh_extended_glob_flags)),
        field('pattern', $._glob_innards),
        repeat1(seq(field('flags', $.zsh_extended_glob_flags), field('pattern', choice($._glob_innards, $.word)))),
        optional(field('qualifier', $.zsh_glob_qualifier)),
        optional(field('modifier', $.zsh_glob_modifier)),
      ),
    ))),

    zsh_extended_glob_flags: $ => $._zsh_extended_glob_flags,

    _arithmetic_expression: $ => prec(PREC.literal, choice(
      $.command_substitution,
      alias($._arithmetic_binary_expression, $.binary_expression),
      alias($._arithmetic_ternary_expression, $.ternary_expression),
      alias($._arithmetic_unary_expression, $.unary_expression),
      alias($._arithmetic_postfix_expression, $.postfix_expression),
    )),

    _arithmetic_literal: $ => prec(PREC.literal, choice(
      alias(ARITHMETIC_NUMBER, $.number),
      $.number,
      $.variable_name,
      alias($._arithmetic_word, $.word),
      $.word,
      $.arithmetic_char_code,
      $.arithmetic_expansion,
      $.string,
      $.variable_ref,
      $.expansion,
      alias($._word_with_colon, $.word),
      alias($._arithmetic_subscript, $.subscript),
    )),

    arithmetic_base: $ => /\[##?[0-9]+(_[0-9]*)?\]/,

    _arithmetic_binary_expression: $ => choice(...ARITHMETIC_OPERATORS.map(([operator, level]) =>
      (operator === '**' || level === PREC.assign || level === PREC.update ? prec.right : prec.left)(level, seq(
        field('left', arithmeticOperand($)),
        field('operator', operator),
        field('right', arithmeticOperand($)),
      )))),

    _arithmetic_ternary_expression: $ => prec.left(PREC.ternary, seq(
      field('condition', arithmeticOperand($)),
      '?',
      field('consequence', arithmeticOperand($)),
      ':',
      field('alternative', arithmeticOperand($)),
    )),

    _arithmetic_unary_expression: $ => prec(PREC.unary, seq(
      field('operator', choice(...prefixOperators())),
      arithmeticOperand($),
    )),

    _arithmetic_postfix_expression: $ => prec(PREC.postfix, seq(
      arithmeticOperand($),
      field('operator', choice('++', '--')),
    )),

    _arithmetic_parenthesized: $ => seq('(', commaList(arithmeticOperand($)), ')'),

    _arithmetic_concatenation: $ => prec.right(seq(
      $._arithmetic_piece,
      repeat1(seq($._concat, $._arithmetic_piece)),
    )),

    _arithmetic_piece: $ => choice(
      alias(ARITHMETIC_NUMBER, $.number),
      alias($._arithmetic_word, $.word),
      $.arithmetic_char_code,
      prec(1, $.arithmetic_expansion),
      prec(1, $.string),
      $.variable_ref,
      $.expansion,
      prec(1, $.command_substitution),
    ),

    _arithmetic_subscript: $ => seq(
      field('name', alias($._arithmetic_word, $.variable_name)),
      '[',
      $._subscript_body_with_string,
      ']',
    ),

    arithmetic_call: $ => seq(
      field('name', choice(alias($._arithmetic_word, $.word), $.word)),
      token.immediate('('),
      optional(seq(
        field('argument', arithmeticOperand($)),
        repeat(seq(',', field('argument', arithmeticOperand($)))),
      )),
      ')',
    ),

    concatenation: $ => prec.right(seq(
      choice(
        primary($),
        alias(choice($._special_character, $.test_operator, $._escaped_open_paren, $._escaped_close_paren, $._lone_dollar_word), $.word),
      ),
      repeat1(seq(
        choice('``', $._concat),
        choice(
          primary($),
          $._peek_bare_dollar,
          alias(choice(
            $._special_character,
            $.test_operator,
            $._escaped_open_paren,
            $._escaped_close_paren,
            $._lone_dollar_word,
            $._comment_word,
          ), $.word),
        ),
      )),
    )),

    _special_character: $ => token(prec(-1, choice(':', '[', ']', '{', '}'))),

    string: $ => seq(
      '"',
      repeat(seq(
        choice(
          $.string_content,
          alias($._dollar_arithmetic_expansion, $.arithmetic_expansion),
          $.variable_ref,
          $.expansion,
          $.command_substitution,
          alias($._lone_dollar_word, $.string_content),
          seq($._bare_dollar, alias(token(/([\s]|\\[^\x00]|[^\x00\s"$\\`a-zA-Z0-9_+=^~])([^\x00"$\\`]|\\[^\x00])*/), $.string_content)),
        ),
        optional($._concat),
      )),
      optional($._raw_dollar),
      '"',
    ),

    string_content: $ => token(repeat1(choice(/[^\x00"$\\`]/, /\\[^\x00]/))),

    translated_string: $ => seq($._bare_dollar, $.string),

    array: $ => seq('(', repeat(literal($)), ')'),

    raw_string: $ => seq('\'', token.immediate(/[^\x00']*/), '\''),

    ansi_c_string: $ => seq(
      alias($._bare_dollar, '$'),
      '\'',
      token.immediate(/([^\x00'\\]|\\[^\x00]?)*/),
      '\'',
    ),

    number: $ => choice(
      /-?(0x)?[0-9]+(#[0-9a-zA-Z@_]+)?/,
      seq(/-?(0x)?[0-9]+#/, choice($.expansion, $.command_substitution)),
    ),

    variable_ref: $ => seq(alias($._bare_dollar, '$'), $._variable_ref),

    _variable_ref: $ => prec.right(seq(
      optional($.expansion_style),
      choice($.simple_variable_name, $.special_variable_name, $._raw_dollar),
      optional(seq('[', $._subscript_body, ']')),
      optional(field('modifier', $.expansion_modifier)),
    )),

    dollar_variable: $ => seq(
      alias($._bare_dollar, '$'),
      optional($.expansion_style),
      choice($.simple_variable_name, $.special_variable_name, $._raw_dollar),
      optional(seq('[', $._subscript_body, ']')),
    ),

    _expansion_variable_ref: $ => seq(
      choice(
        $.simple_variable_name,
        $.special_variable_name,
        $._raw_dollar,
        $._limited_primary_expression,
        $.arithmetic_expansion,
        $.translated_string,
        $.ansi_c_string,
        $.number,
        $.variable_ref,
        $._raw_command_expansion,
        $.process_substitution,
      ),
      repeat(seq('[', $._subscript_body, ']')),
    ),

    expansion_substring: $ => $._expansion_max_length,

    expansion_default_list: $ => repeat1(choice(literal($), alias($._default_word, $.word))),

    _expansion_default_value: $ => choice($._empty_value, $.expansion_default_list),

    expansion_default: $ => seq(
      optional(field('name', $._expansion_variable_ref)),
      choice(
        token.immediate('-'), token.immediate(':-'), token.immediate('+'), token.immediate(':+'),
        token.immediate('='), token.immediate(':='), token.immediate('::='),
        token.immediate('?'), token.immediate(':?'),
      ),
      field('default', $._expansion_default_value),
    ),

    expansion_pattern: $ => {
      const removalPattern = choice(
        $.arithmetic_expansion,
        $.glob_pattern,
        alias($._concatenation_in_expansion_regex, $.concatenation),
        $._param_pattern,
      );
      const substitutionPattern = choice(
        $.arithmetic_expansion,
        $.glob_pattern,
        alias($._concatenation_in_expansion_regex_no_slash, $.concatenation),
        $._param_pattern_no_slash,
      );
      const replacement = choice(
        $.arithmetic_expansion,
        $.array,
        $.variable_ref,
        alias($._concatenation_in_expansion_regex_replacement, $.concatenation),
        $._param_replacement,
      );
      return choice(
        seq(
          field('name', $._expansion_variable_ref),
          optional(token.immediate(':')),
          choice(token.immediate('%'), token.immediate('%%'), $._hash_pattern, $._double_hash_pattern),
          optional(seq($._pattern_suffix_start, field('pattern', removalPattern))),
        ),
        seq(
          field('name', $._expansion_variable_ref),
          choice(token.immediate('//'), token.immediate('/'), seq(token.immediate(':'), token.immediate('/'))),
          $._pattern_start,
          field('pattern', substitutionPattern),
          optional(seq(
            token.immediate('/'),
            repeat(choice(field('replacement', replacement), alias(token.immediate('/'), $.word))),
          )),
        ),
      );
    },

    expansion_array: $ => seq(
      field('name', $._expansion_variable_ref),
      token.immediate(':'),
      choice(token.immediate('|'), token.immediate('*'), token.immediate('^'), seq(token.immediate('^'), token.immediate('^'))),
      field('array', literal($)),
    ),

    expansion_modifier: $ => seq(
      repeat1(choice(
        token.immediate(/:[Aace]/),
        token.immediate(/:h[0-9]*/),
        token.immediate(/:[PQlpqr]/),
        seq(
          token.immediate(/:g?s\//),
          $._pattern_start,
          field('search', choice(
            $.arithmetic_expansion,
            $.glob_pattern,
            alias($._concatenation_in_expansion_regex_no_slash, $.concatenation),
            $._param_pattern_no_slash,
          )),
          token.immediate('/'),
          optional(field('replace', choice(
            $.arithmetic_expansion,
            $.array,
            $.variable_ref,
            alias($._concatenation_in_expansion_regex_replacement, $.concatenation),
            $._param_replacement,
          ))),
          optional(seq(token.immediate('/'), optional(token.immediate(':G')))),
        ),
        token.immediate(/:[&ux]/),
        token.immediate(/:t[0-9]*/),
        $._modifier_other,
      )),
      $._subst_end,
    ),

    expansion_with_modifier: $ => seq(
      optional(field('name', $._expansion_variable_ref)),
      field('modifier', $.expansion_modifier),
    ),

    expansion_style: $ => prec(1, choice(
      token.immediate('+'),
      token.immediate('='),
      token.immediate('^'),
      token.immediate('#'),
      token.immediate('!'),
      token.immediate('^^'),
      token.immediate('=='),
      token.immediate('~~'),
      token.immediate('~'),
      token.immediate(/[=^~][=^~]+/),
    )),

    expansion_flags: $ => token.immediate(/\(([^\x00()]|\(([^\x00()]|\([^\x00()]*\))*\))+\)/),

    expansion: $ => seq(
      alias($._bare_dollar, '${'),
      alias($._brace_start, '${'),
      choice(
        field('flags', $.expansion_flags),
        seq(
          optional(choice(
            seq(field('flags', $.expansion_flags), optional(field('style', $.expansion_style))),
            seq(field('style', $.expansion_style), optional(field('flags', $.expansion_flags))),
          )),
          choice(
            $.expansion_substring,
            $.expansion_default,
            $.expansion_pattern,
            $.expansion_array,
            $.expansion_with_modifier,
            $._expansion_body,
          ),
        ),
      ),
      '}',
    ),

    _expansion_body: $ => choice(
      field('name', $._expansion_variable_ref),
      prec(1, field('name', $._limited_primary_expression)),
    ),

    _offset_variable: $ => seq(
      alias($._bare_dollar, '$'),
      optional($.expansion_style),
      choice($.simple_variable_name, $.special_variable_name, $._raw_dollar),
      optional(seq('[', $._subscript_body, ']')),
    ),

    _expansion_max_length: $ => {
      const offset = choice(
        $._expansion_max_length_expression,
        $.parenthesized_expression,
        $.arithmetic_expansion,
        $.command_substitution,
        /\n+/,
      );
      return seq(
        field('name', $._expansion_variable_ref),
        token.immediate(':'),
        field('offset', offset),
        optional(seq(token.immediate(':'), optional(field('length', offset)))),
      );
    },

    _expansion_max_length_expression: $ => choice(
      $.number,
      $.expansion,
      alias($._offset_variable, $.variable_ref),
      alias($._offset_binary_expression, $.binary_expression),
    ),

    _offset_binary_expression: $ => choice(
      prec.left(1, seq(
        $._expansion_max_length_expression,
        field('operator', choice('+', '-')),
        $._expansion_max_length_expression,
      )),
      prec.left(2, seq(
        $._expansion_max_length_expression,
        field('operator', choice('*', '/', '%')),
        $._expansion_max_length_expression,
      )),
    ),

    _concatenation_in_expansion_regex: $ => prec.right(seq(
      regexPiece($),
      repeat1(seq(choice('``', $._concat), regexPiece($))),
    )),

    _concatenation_in_expansion_regex_no_slash: $ => prec.right(seq(
      noSlashPiece($),
      repeat1(seq(choice('``', $._concat), noSlashPiece($))),
    )),

    _concatenation_in_expansion_regex_replacement: $ => prec.right(seq(
      noSlashPiece($),
      repeat1(seq(choice('``', $._concat), replacementPiece($))),
    )),

    // Alternatives of an expanded name that never form a node of their own.
    _raw_command_expansion: $ => prec(-1, choice($.command_substitution, $.process_substitution)),

    command_substitution: $ => choice(
      seq('`', $._statements, '`'),
      seq(alias($._bare_dollar, '$('), alias('(', '$('), $._statements, ')'),
      prec(1, seq(alias($._bare_dollar, '$('), alias('(', '$('), field('redirect', $.file_redirect), ')')),
    ),

    process_substitution: $ => seq(choice('<(', '>(', '=('), $._statements, ')'),

    _extglob_blob: $ => choice(
      seq($.extglob_pattern, repeat(seq($._extglob_nonpiece, optional($.extglob_pattern)))),
      seq($._extglob_nonpiece, repeat1(seq($.extglob_pattern, optional($._extglob_nonpiece)))),
    ),

    _extglob_nonpiece: $ => choice(
      $.string,
      $.raw_string,
      $.variable_ref,
      $.expansion,
      $.command_substitution,
    ),

    word: $ => $._word,

    // A word after white space begins the next argument.
    _word_with_colon: $ => prec.left(seq($._word, token.immediate(':'), repeat1(choice($._word, token.immediate(':'))))),

    comment: $ => token(prec(-10, /#[^\x00\n\r]*/)),

    _comment_word: $ => token.immediate(prec(1, /#([^\s"$&'():;<>\[\\\]`{|}]|\\[^\x00\t-\r])*/)),

    _terminator: $ => choice(
      ';',
      /\n+/,
      alias(token(/&([ \t]*;)?/), '&'),
      alias(token(/&!([ \t]*;)?/), '&!'),
      alias(token(/&\|([ \t]*;)?/), '&|'),
    ),

    _case_body_terminator: $ => prec(-1, $._terminator),

    _case_item_statements: $ => seq(
      repeat(seq(
        choice(statement($), $.comment),
        optional($.comment),
        choice($._terminator, $._case_body_terminator),
      )),
      choice(statement($), $.comment),
      optional($.comment),
      optional(choice($._terminator, $._case_body_terminator)),
    ),

    _param_pattern: $ => paramPattern($, $.regex, $._concatenation_in_expansion_regex),

    _param_pattern_no_slash: $ => paramPattern(
      $, alias($._regex_no_slash, $.regex), $._concatenation_in_expansion_regex_no_slash),

    _param_replacement: $ => choice(
      alias($._regex_no_slash, $.regex),
      $.string,
      $.raw_string,
      $.ansi_c_string,
      $.expansion,
      $.command_substitution,
      alias(choice(PATTERN_BLANKS, $._expansion_word, $._default_word, $._lone_dollar_word, $._literal), $.word),
    ),


    _word: $ => token(seq(
      choice(/[^\x00\s"#$&'():;<>\[\\\]`{|}]/, /\\[^\x00\s]/, /\{[^\s"$&'(),.:;<>\[\\\]`{|}]*\}/),
      repeat(choice(/[^\s"$&'():;<>\[\\\]`{|}]/, /\\[^\x00\t-\r]/, /\{[^\s"$&'(),.:;<>\[\\\]`{|}]*\}/)),
    )),
  },
});
