// AppleScript: statements and blocks closed by "end", handlers in their
// three forms, application commands, and expressions with the English
// operator phrases, references, records and lists.
//
// Line ends separate statements; comments may stand anywhere. The external
// scanner finds the words that a colon follows (method-call labels and the
// labels of selector-style handlers) and the command words "path to".

// From the loosest binding to the tightest.
const PREC = {
  reference: 1,
  whose: 2,
  as: 3,
  containment: 4,
  comparison: 5,
  logical: 6,
  not: 7,
  thru: 8,
  additive: 9,
  multiplicative: 10,
  exponent: 11,
  sign: 12,
  target: 13,
  exists: 14,
  possessive: 15,
};

const COMPARISON_OPERATORS = [
  '=', '≠', '>', '<', '≥', '≤', '>=', '<=', 'equals', 'is equal to',
  'is equal', 'equal to', 'is not', 'is not equal to', 'is not equal',
  'isn\'t', 'isn\'t equal to', 'is greater than', 'greater than',
  'comes after', 'is less than', 'less than', 'comes before',
  'is greater than or equal to', 'is greater than or equal',
  'is less than or equal to', 'is less than or equal', 'is',
];

const CONTAINMENT_OPERATORS = [
  'contains', 'contain', 'does not contain', 'doesn\'t contain', 'is in',
  'is contained by', 'is not in', 'is not contained by', 'starts with',
  'start with', 'begins with', 'begin with', 'ends with', 'end with',
];

// Words that name properties and commands although they are keywords.
const KEYWORD_NAMES = ['script', 'text', 'library', 'used', 'source', 'files', 'line', 'endings'];

module.exports = grammar({
  name: 'applescript',

  extras: $ => [
    /[\t\x0B\x0C \u00A0\u1680\u2000-\u200B\u202F\u205F\u2060\u3000\uFEFF]/,
    /\\\r?\n/,
    /\u00AC\r?\n/,
    $.comment,
  ],

  externals: $ => [
    $.method_call_label,
    $.path_to_command,
    $._labelled_identifier,
  ],

  word: $ => $.identifier,

  conflicts: $ => [
    [$.path_to_expression, $.unary_expression],
    [$.labeled_parameter, $.property_name, $._identifier_or_keyword_token, $._expression],
    [$.labeled_parameter, $.property_name, $._expression],
    [$.property_access, $.element_access],
    [$.parenthesized_expression, $.argument_list],
    [$.property_name],
    [$.using_clause, $._expression],
    [$.property_name, $._identifier_or_keyword_token],
    [$.property_name, $._expression, $.handler_call],
    [$.direct_parameter, $.labeled_parameter],
    [$.property_name, $.record_entry],
    [$.list, $.record],
    [$.command_argument, $.property_name],
    [$._expression, $.element_access],
    [$.property_name, $._identifier_or_keyword_token, $._expression, $.handler_call],
    [$.property_name, $._identifier_or_keyword_token, $._expression],
    [$._identifier_or_keyword_token, $.script_reference],
    [$.tell_statement],
    [$.application_command, $.property_name],
    [$.application_command, $.property_name, $._expression],
    [$.application_command, $._identifier_or_keyword_token],
    [$.property_name, $._expression],
  ],

  rules: {
    source_file: $ => seq(
      optional(lineEnds()),
      repeat(seq($._top_level_item, lineEnds())),
      optional($._top_level_item),
    ),

    _top_level_item: $ => choice(
      $._statement,
      $.property_statement,
      $.handler_definition,
    ),

    _statement: $ => choice(
      $.tell_statement,
      $.if_statement,
      $.repeat_statement,
      $.try_statement,
      $.set_statement,
      $.return_statement,
      $.exit_statement,
      $.error_statement,
      $.considering_statement,
      $.ignoring_statement,
      $.timeout_statement,
      $.transaction_statement,
      $.use_statement,
      $.script_statement,
      $.application_command,
      $.expression_statement,
    ),

    comment: $ => choice(
      seq('--', /[^\n]*/),
      seq('#', /[^\n]*/),
      seq('(*', repeat(choice(/[^*]/, /\*[^)]/)), '*)'),
    ),

    tell_statement: $ => seq(
      'tell',
      field('target', $._expression),
      optional(choice(
        seq('to', field('statement', $._statement)),
        seq(body($), 'end', optional('tell')),
      )),
    ),

    if_statement: $ => seq(
      'if',
      field('condition', $._expression),
      'then',
      choice(
        $._statement,
        seq(
          body($),
          repeat($.else_if_clause),
          optional($.else_clause),
          'end',
          optional('if'),
        ),
      ),
    ),

    else_if_clause: $ => seq(
      'else',
      'if',
      field('condition', $._expression),
      'then',
      body($),
    ),

    else_clause: $ => seq('else', body($)),

    repeat_statement: $ => choice(
      $.repeat_forever,
      $.repeat_times,
      $.repeat_until,
      $.repeat_while,
      $.repeat_with,
      $.repeat_with_in,
    ),

    repeat_forever: $ => seq('repeat', repeatEnd($)),

    repeat_times: $ => seq(
      'repeat',
      field('count', $._expression),
      optional('times'),
      repeatEnd($),
    ),

    repeat_until: $ => seq('repeat', 'until', field('condition', $._expression), repeatEnd($)),

    repeat_while: $ => seq('repeat', 'while', field('condition', $._expression), repeatEnd($)),

    repeat_with: $ => seq(
      'repeat',
      'with',
      field('variable', $.identifier),
      'from',
      field('start', $._expression),
      'to',
      field('end', $._expression),
      optional(seq('by', field('step', $._expression))),
      repeatEnd($),
    ),

    repeat_with_in: $ => seq(
      'repeat',
      'with',
      field('variable', $.identifier),
      'in',
      field('list', $._expression),
      repeatEnd($),
    ),

    try_statement: $ => seq(
      'try',
      body($),
      repeat($.on_error_clause),
      'end',
      optional('try'),
    ),

    on_error_clause: $ => seq(
      'on',
      'error',
      optional(field('message_var', choice($.identifier, $.string))),
      optional(seq('number', field('number_var', $.identifier))),
      optional(seq('from', field('from_var', $.identifier))),
      optional(seq('partial', 'result', field('partial_var', $.identifier))),
      optional(seq('to', field('to_var', $.identifier))),
      body($),
    ),

    set_statement: $ => seq(
      choice('set', 'copy'),
      field('target', $._expression),
      'to',
      field('value', $._expression),
    ),

    return_statement: $ => prec(1, seq('return', optional(field('value', $._expression)))),

    exit_statement: $ => seq('exit', optional('repeat')),

    error_statement: $ => seq(
      'error',
      optional(field('message', $._expression)),
      repeat($.error_clause),
    ),

    error_clause: $ => choice(
      seq('to', field('to', $._expression)),
      seq('from', field('from', $._expression)),
      seq('number', field('number', $._expression)),
      seq('partial', 'result', field('partial', $._expression)),
    ),

    considering_statement: $ => seq(
      'considering',
      $.considering_terms,
      body($),
      'end',
      optional('considering'),
    ),

    ignoring_statement: $ => seq(
      'ignoring',
      $.considering_terms,
      body($),
      'end',
      optional('ignoring'),
    ),

    considering_terms: $ => seq(
      $.considering_term,
      repeat(seq(optional(','), optional('and'), $.considering_term)),
    ),

    considering_term: $ => choice(
      'case',
      'diacriticals',
      'expansion',
      'hyphens',
      'punctuation',
      'white space',
      'numeric strings',
    ),

    timeout_statement: $ => seq(
      'with',
      'timeout',
      optional('of'),
      field('duration', $._expression),
      optional('seconds'),
      body($),
      'end',
      optional('timeout'),
    ),

    transaction_statement: $ => seq(
      'with',
      'transaction',
      optional(seq(optional('of'), field('session', $._expression))),
      body($),
      'end',
      optional('transaction'),
    ),

    use_statement: $ => choice(
      seq('use', 'scripting', 'additions'),
      seq('use', 'AppleScript', 'version', $.string),
      seq('use', 'framework', $.string),
      seq('use', field('alias', $.identifier), ':', 'script', $.string),
      seq('use', 'script', $.string),
      seq(
        'use',
        'application',
        field('name', $.string),
        optional(seq('version', field('version', $.string))),
      ),
      seq(
        'use',
        field('name', $.string),
        optional(seq('version', field('version', $.string))),
      ),
    ),

    script_statement: $ => prec(1, seq(
      'script',
      field('name', $.identifier),
      lineEnds(),
      repeat(seq($._top_level_item, lineEnds())),
      'end',
      optional('script'),
    )),

    property_statement: $ => seq(
      'property',
      field('name', $.identifier),
      ':',
      field('value', $._expression),
    ),

    handler_definition: $ => choice(
      $.simple_handler,
      $.positional_handler,
      $.labeled_handler,
    ),

    simple_handler: $ => seq(
      'on',
      field('name', $.identifier),
      '(',
      optional($.parameter_list),
      ')',
      handlerEnd($),
    ),

    positional_handler: $ => choice(
      seq(
        'on',
        field('name', $.identifier),
        ...handlerParameters($),
        handlerEnd($),
      ),
      seq(
        'on',
        field('name', alias($._labelled_identifier, $.identifier)),
        alias($.selector_first_parameter, $.labeled_parameter),
        repeat(alias($.selector_parameter, $.labeled_parameter)),
        body($),
        'end',
        optional(field('end_name', choice($.identifier, $.objc_selector))),
      ),
    ),

    labeled_handler: $ => seq(
      'to',
      field('name', $.identifier),
      ...handlerParameters($),
      handlerEnd($),
    ),

    direct_parameter: $ => field('parameter', choice($.identifier, $.string, $.number)),

    labeled_parameter: $ => choice(
      seq(
        field('label', $.identifier),
        optional(':'),
        field('parameter', choice($.identifier, $._expression)),
      ),
      seq(
        field('label', alias($._labelled_identifier, $.identifier)),
        ':',
        field('parameter', choice($.identifier, $._expression)),
      ),
    ),

    boolean_parameter: $ => seq(
      choice('with', 'without'),
      field('parameter', $.identifier),
      repeat(seq(',', field('parameter', $.identifier))),
    ),

    given_parameter: $ => seq(
      'given',
      $.labeled_parameter,
      repeat(seq(',', $.labeled_parameter)),
    ),

    objc_selector: $ => repeat1(seq(alias($._labelled_identifier, $.identifier), ':')),

    selector_first_parameter: $ => seq(':', field('parameter', $.identifier)),

    selector_parameter: $ => seq(
      field('label', alias($._labelled_identifier, $.identifier)),
      ':',
      field('parameter', $.identifier),
    ),

    parameter_list: $ => seq($.identifier, repeat(seq(',', $.identifier))),

    system_attribute: $ => /system[\t-\r ]+attribute/,

    do_shell_script: $ => /do[\t-\r ]+shell[\t-\r ]+script/,

    do_javascript: $ => /do[\t-\r ]+[Jj]ava[Ss]cript/,

    application_command: $ => seq(
      optional(field('prefix', choice('my', 'its'))),
      choice(
        seq(
          field('command', choice($.system_attribute, $.do_shell_script, $.do_javascript)),
          repeat($.command_argument),
          optional($._command_clause),
        ),
        seq(
          field('command', $.identifier),
          choice(
            seq(repeat1($.command_argument), optional($._command_clause)),
            $._command_clause,
          ),
        ),
        seq(
          field('command', alias($._identifier_or_keyword_token, $.property_name)),
          field('command', alias(repeat1($._identifier_or_keyword_token), $.property_name)),
          repeat($.command_argument),
          optional($._command_clause),
        ),
      ),
    ),

    command_argument: $ => prec.dynamic(3, choice(
      $._identifier_or_keyword_token,
      $._expression,
    )),

    _command_clause: $ => choice(
      $.with_clause,
      $.without_clause,
      $.given_clause,
      $.using_clause,
    ),

    with_clause: $ => seq(
      'with',
      field('option', $.property_name),
      optional(field('value', $._expression)),
    ),

    without_clause: $ => seq('without', field('option', $.property_name)),

    given_clause: $ => seq(
      'given',
      $.labeled_parameter,
      repeat(seq(',', $.labeled_parameter)),
    ),

    using_clause: $ => seq(
      'using',
      field('modifiers', choice(prec.dynamic(1, $.property_name), $._expression)),
    ),

    property_name: $ => choice(
      prec.dynamic(-1, $.identifier),
      prec.dynamic(2, seq(
        $._identifier_or_keyword_token,
        repeat1($._identifier_or_keyword_token),
      )),
    ),

    _identifier_or_keyword_token: $ => choice(
      $.identifier,
      ...KEYWORD_NAMES.map(word => alias(word, $.identifier)),
    ),

    expression_statement: $ => $._expression,

    method_call: $ => prec.left(PREC.possessive, seq(
      field('object', $._expression),
      '\'s',
      field('method', $.method_call_label),
      ':',
      field('argument', $._expression),
    )),

    reference_prefix_expression: $ => prec(PREC.target, seq(
      field('prefix', choice('my', 'its')),
      field('target', $._expression),
    )),

    path_to_expression: $ => prec(PREC.exists, seq(
      $.path_to_command,
      choice(prec.dynamic(1, $.property_name), $._expression),
    )),

    _expression: $ => choice(
      $.identifier,
      $.current_application,
      $.property_name,
      $.method_call,
      $.reference_prefix_expression,
      $.path_to_expression,
      $.binary_expression,
      $.type_cast,
      $.unary_expression,
      $.parenthesized_expression,
      $.application_expression,
      $.property_access,
      $.element_access,
      $.handler_call,
      $.reference_expression,
      $.string,
      $.number,
      $.boolean,
      $.text_constant,
      $.missing_value,
      $.script_reference,
      $.list,
      $.record,
    ),

    binary_expression: $ => choice(
      ...[
        [PREC.exponent, '^'],
        [PREC.multiplicative, choice('*', '/', 'div', 'mod', '÷')],
        [PREC.additive, choice('+', '-', '&')],
        [PREC.logical, choice('and', 'or')],
        [PREC.comparison, choice(...COMPARISON_OPERATORS)],
        [PREC.whose, choice('whose', 'where')],
        [PREC.thru, choice('thru', 'through')],
        [PREC.containment, choice(...CONTAINMENT_OPERATORS)],
      ].map(([level, operator]) => prec.left(level, seq(
        field('left', $._expression),
        field('operator', operator),
        field('right', $._expression),
      ))),
    ),

    type_cast: $ => prec.left(PREC.as, seq(
      field('value', $._expression),
      'as',
      field('type', $.identifier),
    )),

    unary_expression: $ => choice(
      prec(PREC.sign, seq(choice('+', '-'), field('operand', $._expression))),
      prec(PREC.not, seq(choice('not', 'exists'), field('operand', $._expression))),
      prec(PREC.exists, seq(field('operand', $._expression), 'exists')),
    ),

    parenthesized_expression: $ => seq(
      '(',
      choice($.application_command, $._expression),
      ')',
    ),

    application_expression: $ => seq(
      'application',
      field('name', choice($.identifier, $.string)),
    ),

    property_access: $ => prec.left(PREC.possessive, seq(
      field('object', $._expression),
      '\'s',
      field('property', $.property_name),
    )),

    element_access: $ => choice(
      prec.dynamic(-1, seq(field('element', $.property_name), field('name', $.string))),
      seq(field('element', $.property_name), field('index', $.number)),
      prec(PREC.target, seq(
        field('element', $.property_name),
        'of',
        field('object', $._expression),
      )),
      prec(PREC.target, seq(
        field('element', $.property_name),
        field('index', $.number),
        'of',
        field('object', $._expression),
      )),
      prec.left(PREC.possessive, seq(
        field('object', $._expression),
        '\'s',
        field('element', $.property_name),
      )),
      prec.left(PREC.possessive, seq(
        field('object', $._expression),
        '\'s',
        field('element', $.property_name),
        field('index', $.number),
      )),
    ),

    handler_call: $ => prec.dynamic(5, choice(
      seq(field('name', $.identifier), '(', optional($.argument_list), ')'),
      prec.left(PREC.possessive, seq(
        field('object', $._expression),
        '\'s',
        field('name', $.identifier),
        '(',
        optional($.argument_list),
        ')',
      )),
    )),

    argument_list: $ => seq($._expression, repeat(seq(',', $._expression))),

    reference_expression: $ => prec.right(PREC.reference, seq(
      choice('a ref to', 'a reference to', 'ref to', 'reference to'),
      field('target', $._expression),
    )),

    string: $ => seq('"', repeat(choice(/[^"\\]+/, /\\[^\n]/)), '"'),

    number: $ => choice($.integer, $.real),

    integer: $ => /[0-9]+/,

    real: $ => choice(
      /[0-9]+\.[0-9]+/,
      /[0-9]+(\.[0-9]+)?[eE][+-]?[0-9]+/,
    ),

    boolean: $ => choice('true', 'false', 'yes', 'no'),

    text_constant: $ => 'return',

    missing_value: $ => seq('missing', 'value'),

    script_reference: $ => seq('script', $.string),

    current_application: $ => /current[\t-\r ]+application/,

    list: $ => seq(
      '{',
      optional(seq(
        $._expression,
        repeat(seq(',', $._expression)),
        optional(','),
      )),
      '}',
    ),

    record: $ => seq(
      '{',
      optional(seq(
        $.record_entry,
        repeat(seq(',', $.record_entry)),
        optional(','),
      )),
      '}',
    ),

    record_entry: $ => prec.dynamic(3, seq(
      field('key', choice($.identifier, $.property_name, $.string)),
      ':',
      field('value', $._expression),
    )),

    identifier: $ => /[a-zA-Z_][a-zA-Z0-9_]*|\|[^|]+\|/,
  },
});

// One or more line ends.
function lineEnds() {
  return repeat1(/\r?\n/);
}

// The statements of a block, each closed by a line end, after the line end
// that closes the block's head.
function body($) {
  return seq(lineEnds(), repeat(seq($._statement, lineEnds())));
}

function repeatEnd($) {
  return seq(body($), 'end', optional('repeat'));
}

function handlerEnd($) {
  return seq(body($), 'end', optional(field('end_name', $.identifier)));
}

// The parameters of a positional or labeled handler after its name.
function handlerParameters($) {
  return [
    optional($.direct_parameter),
    optional(repeat1($.labeled_parameter)),
    optional(repeat1($.boolean_parameter)),
    optional($.given_parameter),
  ];
}
