// PowerShell grammar.
//
// Keywords and dash operators match in any mix of ASCII letter case; `ci`
// spells such a word out with explicit two-letter classes, so that no
// non-ASCII fold partner (long s, Kelvin sign) stands for a letter.

const { commaSep1 } = require('../helpers.js');

function ciPattern(word) {
  return word.split('').map((c) => {
    if (/[a-zA-Z]/.test(c)) return `[${c.toLowerCase()}${c.toUpperCase()}]`;
    return c.replace(/[\\^$.*+?()[\]{}|\/-]/g, '\\$&');
  }).join('');
}

function ci(word) {
  return alias(new RegExp(ciPattern(word)), word);
}

const PREC = {
  empty_statement: 1,
  expression: 1,
  member_access: 1,
  command_argument: 1,
};

const MULTIPLIER = '(kb|mb|gb|tb|pb)?';

const COMPARISON = [
  '-as', '-ccontains', '-ceq', '-cge', '-cgt', '-cle', '-clike', '-clt',
  '-cmatch', '-cne', '-cnotcontains', '-cnotlike', '-cnotmatch', '-contains',
  '-creplace', '-csplit', '-eq', '-ge', '-gt', '-icontains', '-ieq', '-ige',
  '-igt', '-ile', '-ilike', '-ilt', '-imatch', '-in', '-ine', '-inotcontains',
  '-inotlike', '-inotmatch', '-ireplace', '-is', '-isnot', '-isplit', '-join',
  '-le', '-like', '-lt', '-match', '-ne', '-notcontains', '-notin',
  '-notlike', '-notmatch', '-replace', '-shl', '-shr', '-split',
];

// Keywords that, followed directly by a dash, begin a command name.
const DASH_HEADS = [
  'break', 'continue', 'throw', 'return', 'exit', 'try', 'trap', 'if',
  'function', 'filter', 'workflow', 'class', 'enum', 'switch', 'for', 'while',
  'parallel',
];

// Character classes of command-mode words.
const NAME_FIRST = '[^\\x00\\t-\\r !"#$&\'()*+,\\-/;<@\\[\\]`{|}]';
const NAME_REST = '[^\\t-\\r !"$&\'()*+,\\-/;<@\\[\\]`{|}]';
const CONT_FIRST = '[^\\x00\\t-\\r "&\'(),;{|}]';
const CONT_REST = '[^\\t-\\r "&\'(),;{|}]';
const ARG_FIRST = '[^\\x00\\t-\\r "$&\'()\\-@\\[`{|}]';
const ARG_REST = '[^\\x00\\t-\\r &(),;|}]';
const WORD_FIRST = '[^\\x00\\t-\\r #&();{}]';
const WORD_REST = '[^\\x00\\t-\\r &();{}]';
const VAR_NAME = '([a-zA-Z0-9_]+|[a-zA-Z0-9_]+:([a-zA-Z0-9_]+|\\?)|(' +
  ['global', 'local', 'private', 'script', 'using', 'workflow'].map(ciPattern).join('|') +
  ')::([a-zA-Z0-9_]+|\\?))';

module.exports = grammar({
  name: 'powershell',

  externals: $ => [
    $._statement_terminator,
    $._bare_dashes,
  ],

  extras: $ => [
    /[\t-\r \u00a0\u200b\u2060\ufeff]/,
    /`\r?\n/,
    $.comment,
  ],

  conflicts: $ => [
    [$.attribute, $.class_property_definition],
    [$.attribute, $.class_method_definition],
    [$._literal, $.member_name],
    [$._value, $.path_command_name],
    [$.expandable_string_literal],
  ],

  rules: {
    program: $ => seq(optional($.param_block), $.statement_list),

    comment: _ => token(choice(
      /#[^\r\n\x00]*/,
      seq('<#', repeat(choice(/[^#`\x00]/, /`[^\x00]/, /#+[^#>\x00]/)), /#+>/),
    )),

    _literal: $ => choice($.integer_literal, $.real_literal, $.string_literal),

    integer_literal: $ => choice($.decimal_integer_literal, $.hexadecimal_integer_literal),

    decimal_integer_literal: _ => new RegExp('[0-9]+[dl]?' + MULTIPLIER),

    hexadecimal_integer_literal: _ => new RegExp('0x[0-9a-fA-F]+l?' + MULTIPLIER),

    real_literal: _ => token(choice(
      new RegExp('([0-9]+\\.[0-9]+|\\.[0-9]+)(e[+-]?[0-9]+)?' + MULTIPLIER),
      new RegExp('[0-9]+e[+-]?[0-9]+' + MULTIPLIER),
    )),

    string_literal: $ => choice(
      $.expandable_string_literal,
      $.expandable_here_string_literal,
      $.verbatim_string_characters,
      $.verbatim_here_string_characters,
    ),

    expandable_string_literal: $ => seq(
      /"[\t-\r #]*/,
      repeat(choice(
        token.immediate(/[^"$`\x00]+/),
        token.immediate(/\$([\t-\r \\]|`([^\r\x00]|\r\n?))/),
        token.immediate(/`([^\r\x00]|\r\n?)/),
        token.immediate('""'),
        token.immediate('$'),
        $.variable,
        $.sub_expression,
      )),
      repeat(token.immediate('$')),
      token.immediate(/([\t-\r ]*#[\t-\r #]*)?"/),
    ),

    expandable_here_string_literal: $ => seq(
      /@" *\r?\n/,
      repeat(choice(
        token.immediate(/[^\r\n$`\x00]+/),
        token.immediate(/(\r?\n)+[^"\r\n\x00]/),
        token.immediate(/(\r?\n)+"[^@\x00]/),
        token.immediate(/`([^\r\x00]|\r\n?)/),
        token.immediate('$'),
        $.variable,
        $.sub_expression,
      )),
      token.immediate(/(\r?\n)+"@/),
    ),

    verbatim_string_characters: _ => /'([^'\x00]|'')*'/,

    verbatim_here_string_characters: _ => /@'[\t-\r ]*\n([^\r\n\x00]|(\r?\n)+[^'\r\n\x00]|\r?\n'[^@\x00])*(\r?\n)+'@/,

    simple_name: _ => /[a-zA-Z_][a-zA-Z0-9_]*/,

    type_identifier: _ => /[a-zA-Z0-9_]+/,

    type_name: $ => choice($.type_identifier, seq($.type_name, '.', $.type_identifier)),

    array_type_name: $ => seq($.type_name, '['),

    generic_type_name: $ => seq($.type_name, '['),

    assignement_operator: _ => choice('=', '!=', '+=', '*=', '/=', '%=', '-='),

    file_redirection_operator: _ => choice(
      '>', '>>', '2>', '2>>', '3>', '3>>', '4>', '4>>', '5>', '5>>', '6>', '6>>',
      '*>', '*>>', '<',
    ),

    merging_redirection_operator: _ => choice(
      '*>&1', '2>&1', '3>&1', '4>&1', '5>&1', '6>&1',
      '*>&2', '1>&2', '3>&2', '4>&2', '5>&2', '6>&2',
    ),

    comparison_operator: _ => choice(...COMPARISON.map(ci)),

    format_operator: _ => ci('-f'),

    variable: $ => choice(
      '$$', '$^', '$?', '$_',
      new RegExp('\\$' + VAR_NAME),
      new RegExp('@(' + VAR_NAME + '|\\?)'),
      $.braced_variable,
    ),

    braced_variable: _ => /\$\{[^}\x00]+\}/,

    generic_token: _ => token(seq(new RegExp(ARG_FIRST), repeat(new RegExp(ARG_REST)))),

    _command_token: _ => token(seq(new RegExp(WORD_FIRST), repeat(new RegExp(WORD_REST)))),

    command_parameter: $ => choice(
      token(choice(
        /-(-|[a-zA-Z_?`])[a-zA-Z0-9_?`\-]*/,
        /--?[a-zA-Z_][a-zA-Z0-9_\-]*=([^\x00\t-\r "&'();`{|}]|"[^"\r\n\x00]*"|'[^'\r\n\x00]*')*/,
      )),
      $._bare_dashes,
    ),

    _verbatim_command_argument_chars: $ => repeat1(choice(
      /"[^"\x00]*"/,
      /&[^&\x00]*/,
      /[^\n\r|#\x00][^\n\r|\x00]*/,
    )),

    script_block: $ => choice(
      field('script_block_body', $.script_block_body),
      seq($.param_block, $._statement_terminator, repeat(';'),
        optional(field('script_block_body', $.script_block_body))),
    ),

    param_block: $ => seq(optional($.attribute_list), ci('param'), '(', optional($.parameter_list), ')'),

    parameter_list: $ => commaSep1($.script_parameter),

    script_parameter: $ => seq(optional($.attribute_list), $.variable, optional($.script_parameter_default)),

    script_parameter_default: $ => seq('=', $._expression),

    script_block_body: $ => choice(
      field('named_block_list', $.named_block_list),
      field('statement_list', $.statement_list),
    ),

    named_block_list: $ => repeat1($.named_block),

    named_block: $ => seq($.block_name, $.statement_block),

    block_name: _ => choice(ci('dynamicparam'), ci('begin'), ci('process'), ci('end')),

    statement_block: $ => seq('{', optional(field('statement_list', $.statement_list)), '}'),

    statement_list: $ => repeat1($._statement),

    _statement: $ => choice(
      $.empty_statement,
      $.if_statement,
      seq(optional($.label), $._labeled_statement),
      $.function_statement,
      seq($.flow_control_statement, $._statement_terminator),
      $.trap_statement,
      $.try_statement,
      $.data_statement,
      $.inlinescript_statement,
      $.parallel_statement,
      $.sequence_statement,
      seq($.pipeline, choice($._statement_terminator, $.background_operator)),
      $.class_statement,
      $.enum_statement,
    ),

    empty_statement: _ => prec(PREC.empty_statement, ';'),

    background_operator: _ => '&',

    if_statement: $ => seq(
      ci('if'), '(', field('condition', $.pipeline), ')', $.statement_block,
      optional(field('elseif_clauses', $.elseif_clauses)),
      optional(field('else_clause', $.else_clause)),
    ),

    elseif_clauses: $ => repeat1($.elseif_clause),

    elseif_clause: $ => seq(ci('elseif'), '(', field('condition', $.pipeline), ')', $.statement_block),

    else_clause: $ => seq(ci('else'), $.statement_block),

    _labeled_statement: $ => choice(
      $.switch_statement,
      $.foreach_statement,
      $.for_statement,
      $.while_statement,
      $.do_statement,
    ),

    switch_statement: $ => seq(ci('switch'), optional($.switch_parameters), $.switch_condition, $.switch_body),

    switch_parameters: $ => repeat1($.switch_parameter),

    switch_parameter: _ => choice(ci('-regex'), ci('-wildcard'), ci('-exact'), ci('-casesensitive'), ci('-parallel')),

    switch_condition: $ => choice(seq('(', $.pipeline, ')'), seq(ci('-file'), $.switch_filename)),

    switch_filename: $ => choice($._command_token, $._primary_expression),

    switch_body: $ => seq('{', optional($.switch_clauses), '}'),

    switch_clauses: $ => repeat1($.switch_clause),

    switch_clause: $ => seq($.switch_clause_condition, $.statement_block, $._statement_terminator, repeat(';')),

    switch_clause_condition: $ => choice($._command_token, $._primary_expression),

    foreach_statement: $ => seq(
      ci('foreach'), optional($.foreach_parameter), '(', $.variable, ci('in'), $.pipeline, ')', $.statement_block,
    ),

    foreach_parameter: _ => ci('-parallel'),

    for_statement: $ => seq(
      ci('for'), '(',
      optional(seq(field('for_initializer', $.for_initializer), $._statement_terminator)),
      optional(seq(
        choice(';', token.immediate(/\r?\n/)),
        optional(seq(field('for_condition', $.for_condition), $._statement_terminator)),
        optional(seq(
          choice(';', token.immediate(/\r?\n/)),
          optional(seq(field('for_iterator', $.for_iterator), $._statement_terminator)),
        )),
      )),
      ')', $.statement_block,
    ),

    for_initializer: $ => $.pipeline,

    for_condition: $ => $.pipeline,

    for_iterator: $ => $.pipeline,

    while_statement: $ => seq(ci('while'), '(', field('condition', $.while_condition), ')', $.statement_block),

    while_condition: $ => $.pipeline,

    do_statement: $ => seq(
      ci('do'), $.statement_block, choice(ci('while'), ci('until')),
      '(', field('condition', $.while_condition), ')',
    ),

    function_statement: $ => seq(
      choice(ci('function'), ci('filter'), ci('workflow')),
      $.function_name,
      optional($.function_parameter_declaration),
      '{', optional($.script_block), '}',
    ),

    function_name: $ => $._command_token,

    function_parameter_declaration: $ => seq('(', optional($.parameter_list), ')'),

    flow_control_statement: $ => choice(
      seq(choice(ci('break'), ci('continue')), optional($.label_expression)),
      seq(choice(ci('throw'), ci('return'), ci('exit')), optional($.pipeline)),
    ),

    label_expression: $ => choice($.label, $.unary_expression),

    label: _ => /:[a-zA-Z_][a-zA-Z0-9_]*/,

    trap_statement: $ => seq(ci('trap'), optional($.type_literal), $.statement_block),

    try_statement: $ => seq(ci('try'), $.statement_block, optional($.catch_clauses), optional($.finally_clause)),

    catch_clauses: $ => repeat1($.catch_clause),

    catch_clause: $ => seq(ci('catch'), optional($.catch_type_list), $.statement_block),

    catch_type_list: $ => commaSep1($.type_literal),

    finally_clause: $ => seq(ci('finally'), $.statement_block),

    data_statement: $ => seq(ci('data'), optional($.data_name), optional($.data_commands_allowed), $.statement_block),

    data_name: $ => $.simple_name,

    data_commands_allowed: $ => seq(ci('-supportedcommand'), $.data_commands_list),

    data_commands_list: $ => commaSep1($.data_command),

    data_command: $ => $.command_name_expr,

    inlinescript_statement: $ => seq(ci('inlinescript'), $.statement_block),

    parallel_statement: $ => seq(ci('parallel'), $.statement_block),

    sequence_statement: $ => seq(ci('sequence'), $.statement_block),

    pipeline: $ => choice(
      $.assignment_expression,
      seq($.pipeline_chain, repeat(seq($.pipeline_chain_tail, $.pipeline_chain))),
    ),

    pipeline_chain: $ => choice(
      seq($._expression, optional($.redirections), optional($._pipeline_tail)),
      seq($.command, optional($.verbatim_command_argument), optional($._pipeline_tail)),
    ),

    pipeline_chain_tail: _ => choice('&&', '||'),

    left_assignment_expression: $ => $._expression,

    assignment_expression: $ => seq($.left_assignment_expression, $.assignement_operator, field('value', $._statement)),

    _pipeline_tail: $ => repeat1(seq('|', $.command)),

    command: $ => choice(
      seq(field('command_name', $.command_name), optional(field('command_elements', $.command_elements))),
      seq($.command_invokation_operator, field('command_name', $.command_name_expr),
        optional(field('command_elements', $.command_elements))),
    ),

    command_invokation_operator: _ => choice('.', '&'),

    _expandable_string_literal_immediate: $ => choice(
      seq(
        repeat1(choice(
          /[^"$`\x00]+/,
          /\$`([^\n`\x00]|`(\r?\n)?)/,
          /`([^\r\x00]|\r\n?)/,
          '""',
          $.variable,
          $.sub_expression,
        )),
        repeat('$'),
        '"',
      ),
      seq(repeat1('$'), '"'),
    ),

    _string_literal_immediate: _ => seq(/[^'\x00]+/, '\''),

    command_name: $ => seq(
      choice(
        token(seq(new RegExp(NAME_FIRST), repeat(new RegExp(NAME_REST)))),
        ...DASH_HEADS.map((w) => new RegExp(ciPattern(w) + '-')),
      ),
      repeat(choice(
        token.immediate(seq(new RegExp(CONT_FIRST), repeat(new RegExp(CONT_REST)))),
        seq(token.immediate('"'), $._expandable_string_literal_immediate),
        seq(token.immediate('\''), $._string_literal_immediate),
        token.immediate('""'),
        token.immediate('\'\''),
      )),
    ),

    path_command_name: $ => repeat1(choice($.path_command_name_token, $.variable)),

    path_command_name_token: _ => /[\-.0-9?A-Za-z\\_]+/,

    command_name_expr: $ => choice($.command_name, $.path_command_name, $._primary_expression),

    command_elements: $ => repeat1($._command_element),

    _command_element: $ => choice(
      $.command_parameter,
      prec.right(seq($._command_argument, optional($.argument_list))),
      $.redirection,
      $.stop_parsing,
    ),

    stop_parsing: _ => /--%[^\r\n\x00]*/,

    command_argument_sep: _ => prec.right(choice(repeat1(alias(/ +/, ' ')), ':')),

    _command_argument: $ => choice(
      prec.right(seq($.command_argument_sep, optional(choice(
        seq($.generic_token, repeat(seq(',', choice($.generic_token, $.unary_expression)))),
        $.array_literal_expression,
      )))),
      prec(PREC.command_argument, $.parenthesized_expression),
      prec(PREC.command_argument, $.script_block_expression),
    ),

    verbatim_command_argument: $ => seq('--%', $._verbatim_command_argument_chars),

    redirections: $ => repeat1($.redirection),

    redirection: $ => choice(
      $.merging_redirection_operator,
      seq($.file_redirection_operator, $.redirected_file_name),
    ),

    redirected_file_name: $ => choice($._command_argument, $._primary_expression),

    class_attribute: _ => choice(
      token(prec(1, new RegExp(ciPattern('hidden')))),
      token(prec(1, new RegExp(ciPattern('static')))),
    ),

    class_property_definition: $ => seq(
      optional($.attribute), repeat($.class_attribute), optional($.type_literal), $.variable,
      optional(seq('=', $._expression)),
    ),

    class_method_parameter: $ => seq(optional($.type_literal), $.variable),

    class_method_parameter_list: $ => commaSep1($.class_method_parameter),

    class_method_definition: $ => seq(
      optional($.attribute), repeat($.class_attribute), optional($.type_literal), $.simple_name,
      '(', optional($.class_method_parameter_list), ')', '{', optional($.script_block), '}',
    ),

    class_statement: $ => seq(
      token(prec(1, new RegExp(ciPattern('class')))), $.simple_name,
      optional(seq(':', $.simple_name, repeat(seq(',', $.simple_name)))),
      '{',
      repeat(choice(
        $.class_method_definition,
        seq($.class_property_definition, $._statement_terminator, repeat(';')),
      )),
      '}',
    ),

    enum_statement: $ => seq(
      token(prec(1, new RegExp(ciPattern('enum')))), $.simple_name, '{',
      repeat(seq($.enum_member, $._statement_terminator, repeat(';'))),
      '}',
    ),

    enum_member: $ => seq($.simple_name, optional(seq('=', $.integer_literal))),

    _expression: $ => $.logical_expression,

    logical_expression: $ => choice(
      $.bitwise_expression,
      seq($.logical_expression, choice(ci('-and'), ci('-or'), ci('-xor')), $.bitwise_expression),
    ),

    bitwise_expression: $ => choice(
      $.comparison_expression,
      seq($.bitwise_expression, choice(ci('-band'), ci('-bor'), ci('-bxor')), $.comparison_expression),
    ),

    comparison_expression: $ => choice(
      $.additive_expression,
      seq($.comparison_expression, $.comparison_operator, $.additive_expression),
    ),

    additive_expression: $ => choice(
      $.multiplicative_expression,
      seq($.additive_expression, choice('+', '-'), $.multiplicative_expression),
    ),

    multiplicative_expression: $ => choice(
      $.format_expression,
      seq($.multiplicative_expression, choice('/', '\\', '%', '*'), $.format_expression),
    ),

    format_expression: $ => choice(
      $.range_expression,
      seq($.format_expression, $.format_operator, $.range_expression),
    ),

    range_expression: $ => choice(
      $.array_literal_expression,
      seq($.range_expression, '..', $.array_literal_expression),
    ),

    array_literal_expression: $ => prec.left(seq($.unary_expression, repeat(seq(',', $.unary_expression)))),

    unary_expression: $ => choice(prec.right($._primary_expression), $.expression_with_unary_operator),

    expression_with_unary_operator: $ => choice(
      seq(choice(',', '+', '-', ci('-not'), '!', ci('-bnot'), ci('-split'), ci('-join')), $.unary_expression),
      $.pre_increment_expression,
      $.pre_decrement_expression,
      $.cast_expression,
    ),

    pre_increment_expression: $ => seq('++', $.unary_expression),

    pre_decrement_expression: $ => seq('--', $.unary_expression),

    cast_expression: $ => prec(PREC.expression, seq($.type_literal, $.unary_expression)),

    _primary_expression: $ => choice(
      $._value,
      $.member_access,
      $.element_access,
      $.invokation_expression,
      $.post_increment_expression,
      $.post_decrement_expression,
    ),

    _value: $ => choice(
      $.parenthesized_expression,
      $.sub_expression,
      $.array_expression,
      $.script_block_expression,
      $.hash_literal_expression,
      $._literal,
      $.variable,
      $.type_literal,
    ),

    parenthesized_expression: $ => seq('(', $.pipeline, ')'),

    sub_expression: $ => seq('$(', optional(field('statements', $.statement_list)), ')'),

    array_expression: $ => seq('@(', optional(field('statements', $.statement_list)), ')'),

    script_block_expression: $ => seq('{', optional($.param_block), $.script_block, '}'),

    hash_literal_expression: $ => seq('@{', optional($.hash_literal_body), '}'),

    hash_literal_body: $ => repeat1($.hash_entry),

    hash_entry: $ => seq($.key_expression, '=', $._statement, $._statement_terminator, repeat(';')),

    key_expression: $ => choice($.simple_name, $.unary_expression),

    post_increment_expression: $ => seq($._primary_expression, '++'),

    post_decrement_expression: $ => seq($._primary_expression, '--'),

    member_access: $ => prec.left(PREC.member_access, seq(
      $._primary_expression, choice(token.immediate('.'), '::'), $.member_name,
    )),

    member_name: $ => choice($.simple_name, $.string_literal, $.expression_with_unary_operator, $._value),

    element_access: $ => seq($._primary_expression, '[', $._expression, ']'),

    invokation_expression: $ => choice(
      seq($._primary_expression, choice(token.immediate('.'), '::'), $.member_name, $.argument_list),
      $.invokation_foreach_expression,
    ),

    invokation_foreach_expression: $ => seq(
      $._primary_expression, token.immediate(new RegExp('\\.' + ciPattern('foreach'))), $.script_block_expression,
    ),

    argument_list: $ => seq('(', optional(field('argument_expression_list', $.argument_expression_list)), ')'),

    argument_expression_list: $ => seq($.argument_expression, repeat(seq(',', $.argument_expression))),

    argument_expression: $ => $.logical_argument_expression,

    logical_argument_expression: $ => choice(
      $.bitwise_argument_expression,
      seq($.logical_argument_expression, choice(ci('-and'), ci('-or'), ci('-xor')), $.bitwise_argument_expression),
    ),

    bitwise_argument_expression: $ => $.comparison_argument_expression,

    comparison_argument_expression: $ => choice(
      $.additive_argument_expression,
      seq($.comparison_argument_expression, $.comparison_operator, $.additive_argument_expression),
    ),

    additive_argument_expression: $ => choice(
      $.multiplicative_argument_expression,
      seq($.additive_argument_expression, choice('+', '-'), $.multiplicative_argument_expression),
    ),

    multiplicative_argument_expression: $ => choice(
      $.format_argument_expression,
      seq($.multiplicative_argument_expression, choice('/', '\\', '%', '*'), $.format_argument_expression),
    ),

    format_argument_expression: $ => choice(
      $.range_argument_expression,
      seq($.format_argument_expression, $.format_operator, $.range_argument_expression),
    ),

    range_argument_expression: $ => choice(
      $.unary_expression,
      seq($.range_argument_expression, '..', $.unary_expression),
    ),

    type_literal: $ => seq('[', $.type_spec, ']'),

    type_spec: $ => choice(
      $.type_name,
      seq($.array_type_name, optional($.dimension), ']'),
      seq($.generic_type_name, $.generic_type_arguments, ']'),
    ),

    dimension: _ => repeat1(','),

    generic_type_arguments: $ => seq($.type_spec, repeat(seq(',', $.type_spec))),

    attribute_list: $ => repeat1($.attribute),

    attribute: $ => choice(
      seq('[', $.attribute_name, '(', optional($.attribute_arguments), ')', ']'),
      $.type_literal,
    ),

    attribute_name: $ => $.type_spec,

    attribute_arguments: $ => seq($.attribute_argument, repeat(seq(',', $.attribute_argument))),

    attribute_argument: $ => choice(
      $._expression,
      $.simple_name,
      seq($.simple_name, '=', $._expression),
    ),
  },
});
