// CMake list files. Nothing is an extra: every blank and comment stands
// where a rule places it, so trees keep the layout of the file. Bracket
// arguments, bracket comments and line comments come from the scanner.

// Letters of a keyword in either case.
const keyword = (word) => new RegExp(
  word.split('').map((c) => `[${c.toUpperCase()}${c.toLowerCase()}]`).join(''),
);

const KEYWORDS = [
  'if', 'elseif', 'else', 'endif',
  'foreach', 'endforeach',
  'while', 'endwhile',
  'function', 'endfunction',
  'macro', 'endmacro',
  'block', 'endblock',
];

const keywordRules = {};
for (const word of KEYWORDS) keywordRules[word] = () => keyword(word);

// A command opened by a keyword: the name, spaces or tabs, then the list.
const command = ($, name, list) => seq($[name], repeat(/[ \t]/), '(', list, ')');

module.exports = grammar({
  name: 'cmake',

  extras: () => [],

  externals: $ => [
    $.bracket_argument_open,
    $.bracket_argument_content,
    $.bracket_argument_close,
    $.bracket_comment_open,
    $.bracket_comment_content,
    $.bracket_comment_close,
    $.line_comment,
  ],

  rules: {
    source_file: $ => repeat($._untrimmed_command_invocation),

    ...keywordRules,

    identifier: () => /[A-Za-z_][A-Za-z0-9_]*/,

    escape_sequence: $ => choice($._escape_identity, $._escape_encoded, $._escape_semicolon),

    _escape_identity: () => /\\[^A-Za-z0-9;]/,

    _escape_encoded: () => choice('\\t', '\\r', '\\n'),

    _escape_semicolon: () => choice(';', '\\;'),

    variable: $ => repeat1(choice(/[A-Za-z0-9/_.+-]/, $.escape_sequence, $.variable_ref)),

    variable_ref: $ => choice($.normal_var, $.env_var, $.cache_var),

    normal_var: $ => seq('$', '{', $.variable, '}'),

    env_var: $ => seq('$', 'ENV', '{', $.variable, '}'),

    cache_var: $ => seq('$', 'CACHE', '{', $.variable, '}'),

    bracket_argument: $ => seq(
      $.bracket_argument_open,
      $.bracket_argument_content,
      $.bracket_argument_close,
    ),

    bracket_comment: $ => seq(
      $.bracket_comment_open,
      $.bracket_comment_content,
      $.bracket_comment_close,
    ),

    _untrimmed_argument: $ => choice(
      /[\t\n\v\f\r ]/,
      $.line_comment,
      $.bracket_comment,
      $.argument,
      $._paren_argument,
    ),

    _paren_argument: $ => seq('(', repeat($._untrimmed_argument), ')'),

    argument: $ => choice($.bracket_argument, $.quoted_argument, $.unquoted_argument),

    quoted_argument: $ => seq('"', optional($.quoted_element), '"'),

    quoted_element: $ => repeat1($._quoted_text),

    _quoted_text: $ => choice(/[^"\\]/, '$', $.escape_sequence, $.variable_ref),

    unquoted_argument: $ => prec.right(repeat1($._unquoted_text)),

    _unquoted_text: $ => choice(/[^()#"\\]/, '$', $.escape_sequence, $.variable_ref),

    body: $ => prec.right(repeat1($._untrimmed_command_invocation)),

    argument_list: $ => repeat1($._untrimmed_argument),

    if_command: $ => seq($.if, repeat(/[ \t]/), '(', $.argument_list, ')'),
    elseif_command: $ => command($, 'elseif', $.argument_list),
    else_command: $ => command($, 'else', optional($.argument_list)),
    endif_command: $ => command($, 'endif', optional($.argument_list)),
    if_condition: $ => seq(
      $.if_command,
      repeat(choice($.body, $.elseif_command, $.else_command)),
      $.endif_command,
    ),

    foreach_command: $ => command($, 'foreach', $.argument_list),
    endforeach_command: $ => command($, 'endforeach', optional($.argument)),
    foreach_loop: $ => seq($.foreach_command, $.body, $.endforeach_command),

    while_command: $ => command($, 'while', $.argument_list),
    endwhile_command: $ => command($, 'endwhile', optional(seq(
      /[\t\n\v\f\r ]*/,
      $.argument,
      /[\t\n\v\f\r ]*/,
    ))),
    while_loop: $ => seq($.while_command, $.body, $.endwhile_command),

    function_command: $ => command($, 'function', $.argument_list),
    endfunction_command: $ => command($, 'endfunction', optional($.argument_list)),
    function_def: $ => seq($.function_command, $.body, $.endfunction_command),

    macro_command: $ => command($, 'macro', $.argument_list),
    endmacro_command: $ => command($, 'endmacro', optional($.argument_list)),
    macro_def: $ => seq($.macro_command, $.body, $.endmacro_command),

    block_command: $ => command($, 'block', optional($.argument_list)),
    endblock_command: $ => command($, 'endblock', optional($.argument_list)),
    block_def: $ => seq($.block_command, $.body, $.endblock_command),

    normal_command: $ => seq($.identifier, repeat(/[ \t]/), '(', optional($.argument_list), ')'),

    _command_invocation: $ => choice(
      $.normal_command,
      $.if_condition,
      $.foreach_loop,
      $.while_loop,
      $.function_def,
      $.macro_def,
      $.block_def,
    ),

    _untrimmed_command_invocation: $ => choice(
      /[\t\n\v\f\r ]/,
      $.line_comment,
      $.bracket_comment,
      $._command_invocation,
    ),
  },
});
