// fish shell scripts: commands with overrides, arguments and redirections,
// pipes and conditional chains, the block statements closed by "end", brace
// blocks, command substitutions, variable expansions, brace expansions,
// strings, globs and "~".
//
// The external scanner supplies the zero-width joiners that glue the pieces
// of one word together, the "{" that opens a brace block and the names of
// variable overrides in front of a command.

// From the tightest binding to the loosest.
const PREC = {
  and_or: 1,
  conditional: 2,
  negated: 3,
  pipe: 4,
};

// Every character but U+0000, tab, line feed, carriage return, space and
// the characters that have a meaning of their own.
const WORD_EXCLUDED = '\\x00\\t\\n\\r "$&\'()*;<=>\\[\\\\\\]{|}~';

module.exports = grammar({
  name: 'fish',

  extras: $ => [
    $.comment,
    /\p{White_Space}/,
  ],

  externals: $ => [
    $._concat,
    $._brace_concat,
    $._concat_list,
    $._brace_block_open,
    $._override_name,
    $._override_name_with_equals,
  ],

  inline: $ => [
    $._statement,
    $._terminator,
  ],

  word: $ => $.word,

  rules: {
    program: $ => repeat(seq(optional($._statement), $._terminator)),

    conditional_execution: $ => choice(
      prec(PREC.and_or, seq(choice('and', 'or'), $._statement)),
      prec.right(PREC.conditional, seq($._statement, choice('||', '&&'), $._statement)),
    ),

    pipe: $ => prec.left(PREC.pipe, seq(
      $._statement,
      choice('&|', '2>|', '|'),
      $._statement,
    )),

    // A run of line breaks is one token. Other white space after it (U+000B,
    // U+00A0 and the rest, which may begin a word) is not taken into the
    // token: the line break ends the command before it, whether or not a
    // word may follow there.
    _terminator: $ => choice(';', '&', token(prec(1, '\n')), token(prec(1, '\r')), token(prec(1, '\r\n'))),

    redirect_statement: $ => prec.left(PREC.pipe, seq(
      $._statement,
      choice($.stream_redirect, $.file_redirect),
    )),

    _terminated_statement: $ => seq($._statement, $._terminator),

    _terminated_opt_statement: $ => seq(optional($._statement), $._terminator),

    negated_statement: $ => prec(PREC.negated, seq(choice('!', 'not'), $._statement)),

    _statement: $ => choice(
      $.break,
      $.continue,
      $.conditional_execution,
      $.pipe,
      $.redirect_statement,
      $.negated_statement,
      $.function_definition,
      $.return,
      $.switch_statement,
      $.for_statement,
      $.while_statement,
      $.if_statement,
      $.begin_statement,
      $.command,
    ),

    _command_substitution_dollar: $ => seq('$', $._command_substitution_inner),

    _command_substitution_inner: $ => seq(
      '(',
      repeat(seq(optional($._statement), $._terminator)),
      optional($._statement),
      ')',
    ),

    command_substitution: $ => choice(
      $._command_substitution_dollar,
      $._command_substitution_inner,
    ),

    function_definition: $ => seq(
      'function',
      field('name', operand($)),
      repeat(field('option', operand($))),
      $._terminator,
      repeat($._terminated_statement),
      'end',
    ),

    integer: $ => /[+-]?[0-9]+/,

    float: $ => /[+-]?[0-9]+\.[0-9]+/,

    return: $ => seq('return', optional(operand($))),

    switch_statement: $ => seq(
      'switch',
      field('value', operand($)),
      $._terminator,
      repeat($.case_clause),
      'end',
    ),

    case_clause: $ => seq(
      'case',
      repeat1(operand($)),
      $._terminator,
      repeat($._terminated_statement),
    ),

    break: $ => 'break',

    continue: $ => 'continue',

    for_statement: $ => seq(
      'for',
      field('variable', $.variable_name),
      'in',
      repeat1(field('value', operand($))),
      $._terminator,
      repeat($._terminated_statement),
      'end',
    ),

    while_statement: $ => seq(
      'while',
      field('condition', $._terminated_statement),
      repeat($._terminated_opt_statement),
      'end',
    ),

    if_statement: $ => seq(
      'if',
      field('condition', $._terminated_statement),
      repeat($._terminated_opt_statement),
      repeat($.else_if_clause),
      optional($.else_clause),
      'end',
    ),

    else_if_clause: $ => seq(
      'else',
      'if',
      field('condition', $._terminated_statement),
      repeat($._terminated_opt_statement),
    ),

    else_clause: $ => seq(
      'else',
      $._terminator,
      repeat($._terminated_opt_statement),
    ),

    begin_statement: $ => choice(
      seq('begin', repeat($._terminated_opt_statement), 'end'),
      seq(
        alias($._brace_block_open, '{'),
        repeat($._terminated_opt_statement),
        optional($._statement),
        '}',
      ),
    ),

    comment: $ => token(prec(-1, /#[^\n\x00]*/)),

    variable_name: $ => /[a-zA-Z0-9_][a-zA-Z0-9_-]*/,

    override_variable: $ => choice(
      seq(
        field('name', alias($._override_name, $.variable_name)),
        '=',
        field('value', operand($)),
      ),
      field('name', alias($._override_name_with_equals, $.variable_name)),
    ),

    variable_expansion: $ => prec.left(seq(
      '$',
      choice($.variable_name, $.variable_expansion),
      repeat(seq($._concat_list, $.list_element_access)),
    )),

    index: $ => choice(
      $.integer,
      $.command_substitution,
      $.variable_expansion,
      $.double_quote_string,
      $.single_quote_string,
    ),

    range: $ => prec.right(1, seq(optional($.index), '..', optional($.index))),

    list_element_access: $ => seq('[', repeat(choice($.index, $.range)), ']'),

    brace_expansion: $ => seq(
      '{',
      optional($._brace_expression),
      repeat(seq(',', optional($._brace_expression))),
      '}',
    ),

    double_quote_string: $ => seq(
      '"',
      repeat(choice(
        /[^"$\\\x00]+/,
        $.escape_sequence,
        $.variable_expansion,
        alias($._command_substitution_dollar, $.command_substitution),
      )),
      '"',
    ),

    single_quote_string: $ => seq(
      '\'',
      repeat(choice(/[^'\\\x00]+/, $.escape_sequence)),
      '\'',
    ),

    escape_sequence: $ => token(seq('\\', choice(
      /[0-7]{1,3}/,
      /[xX][0-9a-fA-F]{0,2}/,
      /u[0-9a-fA-F]{0,4}/,
      /U[0-9a-fA-F]{0,8}/,
      /c[a-zA-Z]?/,
      /[^\x00]/,
    ))),

    command: $ => prec.right(seq(
      repeat(field('override', $.override_variable)),
      field('name', operand($)),
      repeat(choice(
        field('argument', operand($)),
        field('redirect', choice($.stream_redirect, $.file_redirect)),
      )),
    )),

    stream_redirect: $ => /[0-9]*(<|>|>>)&[012-]/,

    file_redirect: $ => seq(
      field('operator', $.direction),
      field('destination', operand($)),
    ),

    direction: $ => /[0-9]*(<|>>?\??)|&<|&>>?\??/,

    _special_character: $ => choice('=', '[', ']', '!='),

    concatenation: $ => seq(
      part($),
      repeat1(seq($._concat, choice(part($), '#'))),
    ),

    _expression: $ => choice(
      $.word,
      $.integer,
      $.float,
      $.escape_sequence,
      $.home_dir_expansion,
      $.glob,
      $.command_substitution,
      $.variable_expansion,
      $.brace_expansion,
      $.double_quote_string,
      $.single_quote_string,
      alias($._special_character, $.word),
    ),

    home_dir_expansion: $ => '~',

    glob: $ => /\*+/,

    word: $ => new RegExp(`[^#${WORD_EXCLUDED}][^${WORD_EXCLUDED}]*`),

    brace_word: $ => /[^\x00"$'()*,\\{}]+/,

    brace_concatenation: $ => seq(
      $._base_brace_expression,
      repeat1(seq($._brace_concat, $._base_brace_expression)),
    ),

    _brace_expression: $ => choice(
      $._base_brace_expression,
      alias($.brace_concatenation, $.concatenation),
    ),

    _base_brace_expression: $ => choice(
      $.integer,
      $.float,
      $.escape_sequence,
      $.glob,
      alias($.brace_word, $.word),
      $.command_substitution,
      $.variable_expansion,
      $.brace_expansion,
      $.double_quote_string,
      $.single_quote_string,
    ),
  },
});

// The pieces a concatenation is made of: the operands, with the special
// characters standing as they are.
function part($) {
  return choice(
    $.word,
    $.integer,
    $.float,
    $.escape_sequence,
    $.home_dir_expansion,
    $.glob,
    $.command_substitution,
    $.variable_expansion,
    $.brace_expansion,
    $.double_quote_string,
    $.single_quote_string,
    $._special_character,
  );
}

// A command name or argument: one piece, or pieces joined without space.
function operand($) {
  return choice($.concatenation, $._expression);
}
