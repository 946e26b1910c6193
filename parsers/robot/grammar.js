// Robot Framework test data in the space-separated format: sections of
// settings, variables, keywords, test cases, tasks and comments, whose lines
// are rows of cells. No white space is skipped: cell separators, indentation
// and line ends are tokens of the grammar.

// A word whose ASCII letters match either case; an inner space stays one space.
const caseless = word => new RegExp(
  word.split('').map(c => /[a-zA-Z]/.test(c)
    ? `[${c.toUpperCase()}${c.toLowerCase()}]`
    : c === ' ' ? ' ' : c).join(''),
);

const header = word => new RegExp(`\\*\\*\\* ?${caseless(word).source} ?\\*\\*\\*`);

const SETTING_WORDS = [
  'Library', 'Resource', 'Variables', 'Name', 'Documentation', 'Metadata',
  'Suite Setup', 'Suite Teardown', 'Test Tags', 'Force Tags', 'Default Tags',
  'Keyword Tags', 'Test Setup', 'Test Teardown', 'Test Template',
  'Test Timeout', 'Task Setup', 'Task Teardown', 'Task Template',
  'Task Timeout',
];
const KEYWORD_SETTING_WORDS = [
  'Documentation', 'Tags', 'Arguments', 'Return', 'Teardown', 'Timeout',
];
const TEST_CASE_SETTING_WORDS = [
  'Documentation', 'Tags', 'Teardown', 'Timeout', 'Setup', 'Template',
];

module.exports = grammar({
  name: 'robot',

  extras: $ => [$.comment],

  conflicts: $ => [
    [$.keyword_invocation],
    [$.variable_assignment],
    [$.arguments],
    [$.continuation],
    [$.block],
    [$.except_statement],
    [$.except_statement, $.continuation],
    [$.finally_statement],
  ],

  rules: {
    source_file: $ => seq(
      repeat(choice($.comment, $._line_break, $._empty_line)),
      repeat($.section),
    ),

    section: $ => choice(
      $.comments_section,
      $.settings_section,
      $.variables_section,
      $.keywords_section,
      $.test_cases_section,
    ),

    comments_section: $ => seq(
      alias(header('Comments'), $.section_header),
      optional($.extra_text),
      $._line_break,
      repeat(choice($.comment, $._line_break, $._comment_line, $._empty_line)),
    ),

    extra_text: _ => /[^\n\r]+/,

    // A line of a comments section that does not start with "#".
    _comment_line: $ => seq(
      alias(/([^\t-\r #*]|[\t ]+[^\t-\r #])[^\n\r]*/, $.comment),
      $._line_break,
    ),

    settings_section: $ => seq(
      alias(header('Settings'), $.section_header),
      optional($.extra_text),
      $._line_break,
      repeat(choice($._line_break, $.setting_statement, $._empty_line)),
    ),

    setting_statement: $ => seq(
      field('name', $.setting_name),
      $.arguments,
      $._line_break,
    ),

    setting_name: _ => choice(...SETTING_WORDS.map(caseless)),

    variables_section: $ => seq(
      alias(header('Variables'), $.section_header),
      optional($.extra_text),
      $._line_break,
      repeat(choice($._line_break, $.variable_definition, $._empty_line)),
    ),

    variable_definition: $ => seq(
      choice($.scalar_variable, $.list_variable, $.dictionary_variable),
      optional(choice('=', ' =')),
      $.arguments,
      $._line_break,
    ),

    keywords_section: $ => seq(
      alias(header('Keywords'), $.section_header),
      optional($.extra_text),
      $._line_break,
      repeat(choice($._line_break, $.keyword_definition, $._empty_line)),
    ),

    keyword_definition: $ => seq(
      $.name,
      optional(seq($._separator, $.keyword_setting)),
      $._line_break,
      alias($.keyword_definition_body, $.body),
    ),

    name: $ => seq(
      $.name_chunk,
      repeat(seq(optional(' '), choice($.name_chunk, $.scalar_variable))),
    ),

    name_chunk: $ => $._text_chunk,

    keyword_definition_body: $ => prec.right(repeat1(choice(
      $._line_break,
      $._empty_line,
      seq($._indentation, choice($.keyword_setting, $.statement), $._line_break),
    ))),

    keyword_setting: $ => seq(
      '[',
      optional(' '),
      field('name', $.keyword_setting_name),
      optional(' '),
      ']',
      $.arguments,
    ),

    keyword_setting_name: _ => choice(...KEYWORD_SETTING_WORDS.map(caseless)),

    test_cases_section: $ => seq(
      choice(
        alias(header('Test Cases'), $.section_header),
        alias(header('Tasks'), $.section_header),
      ),
      optional($.extra_text),
      $._line_break,
      repeat(choice($._line_break, $.test_case_definition, $._empty_line)),
    ),

    test_case_definition: $ => seq(
      alias($.text_chunk, $.name),
      choice(
        seq($._line_break, alias($.test_case_definition_body, $.body)),
        seq(alias($.single_line_arguments, $.arguments), $._line_break),
      ),
    ),

    test_case_definition_body: $ => prec.right(repeat1(choice(
      $._line_break,
      $._empty_line,
      seq($._indentation, choice($.test_case_setting, $.statement), $._line_break),
    ))),

    test_case_setting: $ => seq(
      '[',
      optional(' '),
      field('name', $.test_case_setting_name),
      optional(' '),
      ']',
      $.arguments,
    ),

    test_case_setting_name: _ => choice(...TEST_CASE_SETTING_WORDS.map(caseless)),

    statement: $ => choice(
      $.continue_statement,
      $.break_statement,
      $.return_statement,
      $.variable_assignment,
      $.keyword_invocation,
      $.if_statement,
      $.inline_if_statement,
      $.try_statement,
      $.while_statement,
      $.for_statement,
    ),

    // After "RETURN" a separator always starts the value.
    return_statement: $ => prec.right(seq(
      'RETURN',
      optional(seq($._separator, alias($.argument, $.return_value))),
    )),

    variable_assignment: $ => seq(
      '${',
      $.variable_name,
      '}',
      optional(choice('=', ' =')),
      optional($.arguments),
    ),

    keyword_invocation: $ => seq($.keyword, optional($.arguments)),

    keyword: $ => seq(
      /[^\[{]/,
      repeat(seq(optional(' '), choice($.name_chunk, $.scalar_variable))),
    ),

    if_statement: $ => seq(
      'IF',
      $._separator,
      field('condition', $.argument),
      $._line_break,
      field('consequence', optional($.block)),
      repeat(field('alternative', $.elseif_statement)),
      field('alternative', optional($.else_statement)),
      $._indentation,
      'END',
    ),

    elseif_statement: $ => prec.dynamic(100, seq(
      $._indentation,
      'ELSE IF',
      $._separator,
      field('condition', $.argument),
      $._line_break,
      field('consequence', $.block),
    )),

    else_statement: $ => prec.dynamic(100, seq(
      $._indentation,
      'ELSE',
      $._line_break,
      field('consequence', $.block),
    )),

    inline_if_statement: $ => seq(
      'IF',
      $._separator,
      $.argument,
      $._separator,
      $.inline_statement,
      repeat(seq($._separator, $.inline_elseif_statement)),
      optional(seq($._separator, $.inline_else_statement)),
    ),

    block: $ => repeat1(choice(
      $._line_break,
      $._empty_line,
      seq($._indentation, $.statement, $._line_break),
    )),

    inline_elseif_statement: $ => prec.dynamic(100, seq(
      'ELSE IF',
      $._separator,
      $.argument,
      $._separator,
      $.inline_statement,
    )),

    inline_else_statement: $ => prec.dynamic(100, seq(
      'ELSE',
      $._separator,
      $.inline_statement,
    )),

    inline_statement: $ => choice(
      $.return_statement,
      $.variable_assignment,
      $.keyword_invocation,
    ),

    try_statement: $ => prec.dynamic(200, seq(
      'TRY',
      $._line_break,
      optional($.block),
      repeat($.except_statement),
      optional($.else_statement),
      optional($.finally_statement),
      $._indentation,
      'END',
    )),

    except_statement: $ => prec.dynamic(100, seq(
      $._indentation,
      'EXCEPT',
      optional($.arguments),
      $._line_break,
      optional($.block),
    )),

    finally_statement: $ => prec.dynamic(100, seq(
      $._indentation,
      'FINALLY',
      $._line_break,
      optional($.block),
    )),

    while_statement: $ => seq(
      'WHILE',
      field('condition', alias($.single_line_arguments, $.arguments)),
      $._line_break,
      field('body', optional($.block)),
      $._indentation,
      'END',
    ),

    for_statement: $ => seq(
      'FOR',
      field('left', alias(repeat1(seq($._separator, $.scalar_variable)), $.variable_list)),
      $._separator,
      field('right', choice($.in, $.in_range, $.in_enumerate, $.in_zip)),
      $._line_break,
      field('body', $.block),
      $._indentation,
      'END',
    ),

    in: $ => seq('IN', $.arguments),

    in_range: $ => seq(
      'IN RANGE',
      $._separator,
      $.argument,
      optional(seq($._separator, $.argument, optional(seq($._separator, $.argument)))),
    ),

    in_enumerate: $ => seq('IN ENUMERATE', $.arguments),

    in_zip: $ => seq('IN ZIP', $.arguments),

    continue_statement: _ => /CONTINUE/,

    break_statement: _ => /BREAK/,

    arguments: $ => choice(
      seq(repeat1(seq($._separator, $.argument)), repeat($.continuation)),
      repeat1($.continuation),
    ),

    single_line_arguments: $ => repeat1(seq($._separator, $.argument)),

    ellipses: _ => /\.\.\./,

    continuation: $ => prec.dynamic(100, seq(
      $._line_break,
      optional($._indentation),
      $.ellipses,
      repeat(seq($._separator, $.argument)),
    )),

    argument: $ => seq(
      choice(
        $.scalar_variable,
        $.list_variable,
        $.dictionary_variable,
        $.inline_python_expression,
        $.text_chunk,
      ),
      repeat(seq(
        optional(' '),
        choice($.scalar_variable, $.inline_python_expression, $.text_chunk),
      )),
    ),

    scalar_variable: $ => seq(
      '${',
      optional(' '),
      $.variable_name,
      repeat(seq('[', choice($.variable_key, $.scalar_variable), ']')),
      optional(' '),
      '}',
    ),

    list_variable: $ => seq('@{', optional(' '), $.variable_name, optional(' '), '}'),

    dictionary_variable: $ => seq('&{', optional(' '), $.variable_name, optional(' '), '}'),

    inline_python_expression: $ => seq('${{', $.python_expression, '}}'),

    python_chunk: _ => /[^"'()\[\]{}]+/,

    python_expression: $ => repeat1(choice(
      $.python_chunk,
      $.python_string,
      seq('[', $.python_expression, ']'),
      seq('(', $.python_expression, ')'),
      seq('{', $.python_expression, '}'),
    )),

    python_string: _ => /"([^"\\]|\\[^\n])*"|'([^'\\]|\\[^\n])*'/,

    variable_name: _ => /[^\[\]{}]+/,

    variable_key: _ => /[^$&@\[\]}]+/,

    text_chunk: $ => $._text_chunk,

    // Words joined by single spaces; a sigil is text unless "{" follows it,
    // and any character but a sigil may precede "{".
    _text_chunk: _ => /([^\t-\r #$@&]|[^$@&]\{|[$@&][^{])( ?([^\t-\r $@&{]|[^$@&]\{|[$@&][^{]))*/,

    comment: _ => /[\t ]*#[^\n]*/,

    _separator: _ => /(\t|  )[\t ]*/,

    _line_break: _ => /([\t\x0b\x0c\r ]*\n)+/,

    _indentation: $ => $._separator,

    _empty_line: $ => seq(/[\t ]+/, $._line_break),
  },
});
