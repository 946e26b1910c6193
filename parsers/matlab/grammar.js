// MATLAB (and the Octave-compatible subset of it).
//
// Several node types exist in more than one internal rule: one for ordinary
// expressions, one for the inside of call and index parentheses (the
// `_index_*` rules) and one for functions that may nest. The internal rules
// are always shown under the public name through an alias.

const PREC = {
  or: 1,
  and: 2,
  compare: 3,
  range: 4,
  elementwise_or: 5,
  elementwise_and: 6,
  plus: 7,
  times: 8,
  power: 9,
  unary: 10,
  postfix: 11,
  call: 12,
};

const BINARY_OPERATORS = [
  [prec.left, PREC.plus, ['+', '.+', '-', '.-']],
  [prec.left, PREC.times, ['*', '.*', '/', './', '\\', '.\\']],
  [prec.right, PREC.power, ['^', '.^']],
  [prec.left, PREC.elementwise_or, ['|']],
  [prec.left, PREC.elementwise_and, ['&']],
];

const COMPARISON_OPERATORS = ['<', '<=', '==', '~=', '>=', '>'];

// The places that accept a condition or a value.
const value = ($) => choice(
  $._expression,
  $.metaclass_operator,
  $.handle_operator,
  $.range,
  $.lambda,
);

const transposeOperator = ($) => choice(alias($.transpose, '\''), alias($.dot_transpose, '.\''));

const entryDelimiter = ($) => alias($.entry_delimiter, ',');

module.exports = grammar({
  name: 'matlab',

  externals: $ => [
    $.comment,
    $.line_continuation,
    $.command_name,
    $.command_argument,
    $.single_quote_string_start,
    $.single_quote_string_end,
    $.double_quote_string_start,
    $.double_quote_string_end,
    $.formatting_sequence,
    $.escape_sequence,
    $.string_content,
    $.entry_delimiter,
    $.multioutput_variable_start,
    $._external_identifier,
    $._catch_identifier,
    $.transpose,
    $.dot_transpose,
    $._eof,
    $.error_sentinel,
  ],

  extras: $ => [/\s/, $.comment, $.line_continuation],

  conflicts: $ => [
    [$._expression, $._range_element],
    [$._index_expression, $._index_range_element],
    [$.range],
    [$._index_range],
    [$.function_call, $._keyword_function_call],
    [$._function_definition_with_end],
    [$.function_definition, $._function_definition_with_end],
    [$._block],
    [$._functionless_block, $.block],
    [$.block],
    [$._index_arguments],
    [$.methods],
  ],

  rules: {
    source_file: $ => seq(
      repeat($._end_of_line),
      optional($._block),
      repeat($.function_definition),
    ),

    _block: $ => repeat1(seq(
      choice(
        $._statement,
        $._expression,
        $.metaclass_operator,
        $.handle_operator,
        $.range,
        $.lambda,
        alias($._function_definition_with_end, $.function_definition),
      ),
      choice(repeat1($._end_of_line), $._eof),
    )),

    // The body of a function that is not closed by "end": it cannot hold
    // further functions, which begin a new function of the file instead.
    _functionless_block: $ => prec.right(repeat1(seq(
      choice(
        $._statement,
        $._expression,
        $.metaclass_operator,
        $.handle_operator,
        $.range,
        $.lambda,
      ),
      choice(repeat1($._end_of_line), $._eof),
    ))),

    block: $ => $._block,

    identifier: $ => choice($._external_identifier, $._keywords),

    _statement: $ => choice(
      $.assignment,
      $.command,
      $.return_statement,
      $.continue_statement,
      $.break_statement,
      $.if_statement,
      $.for_statement,
      $.while_statement,
      $.switch_statement,
      $.global_operator,
      $.persistent_operator,
      $.class_definition,
      $.try_statement,
      $.spmd_statement,
    ),

    _expression: $ => choice(
      $.identifier,
      $.parenthesis,
      $.binary_operator,
      $.unary_operator,
      $.field_expression,
      $.not_operator,
      $.comparison_operator,
      $.boolean_operator,
      $.postfix_operator,
      $.string,
      $.matrix,
      $.cell,
      $.function_call,
      $.number,
    ),

    parenthesis: $ => seq('(', choice(value($), $.end_keyword), ')'),

    _binary_expression: $ => prec(1, choice(
      $.identifier,
      $.parenthesis,
      $.binary_operator,
      $.unary_operator,
      $.field_expression,
      $.not_operator,
      $.comparison_operator,
      $.boolean_operator,
      $.postfix_operator,
      $.string,
      $.matrix,
      $.cell,
      $.function_call,
      $.number,
    )),

    binary_operator: $ => choice(...BINARY_OPERATORS.map(([assoc, p, ops]) => assoc(p, seq(
      field('left', choice($._binary_expression, $.end_keyword)),
      ops.length === 1 ? ops[0] : choice(...ops),
      field('right', $._binary_expression),
    )))),

    unary_operator: $ => prec(PREC.unary, seq(
      choice('+', '-'),
      field('operand', choice(
        $.identifier,
        $.parenthesis,
        $.unary_operator,
        $.field_expression,
        $.not_operator,
        $.postfix_operator,
        $.string,
        $.matrix,
        $.cell,
        $.function_call,
        $.number,
      )),
    )),

    indirect_access: $ => seq('(', choice(
      $.identifier,
      $.parenthesis,
      $.binary_operator,
      $.unary_operator,
      $.field_expression,
      $.not_operator,
      $.postfix_operator,
      $.string,
      $.matrix,
      $.function_call,
      $.number,
    ), ')'),

    field_expression: $ => prec.dynamic(24, seq(
      field('object', choice($.identifier, $.function_call)),
      repeat1(prec.left(seq('.', field('field', choice(
        $.identifier,
        alias($._keyword_identifier, $.identifier),
        $.indirect_access,
        alias($._keyword_function_call, $.function_call),
      ))))),
    )),

    not_operator: $ => prec(PREC.unary, seq('~', choice(
      $.identifier,
      $.parenthesis,
      $.unary_operator,
      $.field_expression,
      $.not_operator,
      $.metaclass_operator,
      $.handle_operator,
      $.postfix_operator,
      $.string,
      $.matrix,
      $.cell,
      $.function_call,
      $.range,
      $.number,
    ))),

    metaclass_operator: $ => seq('?', $.identifier, repeat(seq('.', $.identifier))),

    handle_operator: $ => seq('@', $.identifier, repeat(seq('.', $.identifier))),

    comparison_operator: $ => prec.left(PREC.compare, seq(
      choice(value($), $.end_keyword),
      choice(...COMPARISON_OPERATORS),
      value($),
    )),

    boolean_operator: $ => choice(
      prec.left(PREC.and, seq(field('left', value($)), '&&', field('right', value($)))),
      prec.left(PREC.or, seq(field('left', value($)), '||', field('right', value($)))),
    ),

    postfix_operator: $ => prec(PREC.postfix, seq(
      field('operand', choice(
        $.identifier,
        $.parenthesis,
        $.binary_operator,
        $.unary_operator,
        $.field_expression,
        $.postfix_operator,
        $.string,
        $.matrix,
        $.cell,
        $.function_call,
        $.number,
        $.end_keyword,
      )),
      transposeOperator($),
    )),

    string: $ => choice(
      seq(
        alias($.single_quote_string_start, '\''),
        repeat(choice($.formatting_sequence, $.escape_sequence, $.string_content)),
        alias($.single_quote_string_end, '\''),
      ),
      seq(
        alias($.double_quote_string_start, '"'),
        repeat(choice($.formatting_sequence, $.escape_sequence, $.string_content)),
        alias($.double_quote_string_end, '"'),
      ),
    ),

    row: $ => prec.right(seq(
      optional(','),
      choice(value($), $.ignored_argument),
      repeat(seq(entryDelimiter($), choice(value($), $.ignored_argument))),
      optional(entryDelimiter($)),
    )),

    matrix: $ => seq(
      '[',
      repeat(choice(/,*;[ ,;]*/, /[\r\n]+/)),
      optional(seq($.row, repeat(seq(choice(/,*;[ ,;]*/, /[\r\n]+/), optional($.row))))),
      ']',
    ),

    cell: $ => seq(
      '{',
      repeat(choice(/,*;[ ,;]*/, /[\r\n]+/)),
      optional(seq($.row, repeat(seq(choice(/,*;[ ,;]*/, /[\r\n]+/), optional($.row))))),
      '}',
    ),

    ignored_argument: $ => '~',

    assignment: $ => seq(
      field('left', choice(
        $.identifier,
        $.field_expression,
        $.ignored_argument,
        $.multioutput_variable,
        $.function_call,
      )),
      '=',
      field('right', choice(value($), $.end_keyword)),
    ),

    multioutput_variable: $ => seq(
      alias($.multioutput_variable_start, '['),
      repeat('\n'),
      optional(seq(
        choice($.identifier, $.field_expression, $.ignored_argument, $.function_call),
        repeat(seq(
          optional(','),
          choice($.identifier, $.field_expression, $.ignored_argument, $.function_call),
        )),
        optional(','),
      )),
      ']',
    ),

    spread_operator: $ => ':',

    // Inside the parentheses and braces of calls and indexing.

    _index_boolean_operator: $ => choice(
      prec.left(PREC.and, seq(
        field('left', alias($._index_expression, $._expression)),
        '&&',
        field('right', alias($._index_expression, $._expression)),
      )),
      prec.left(PREC.or, seq(
        field('left', alias($._index_expression, $._expression)),
        '||',
        field('right', alias($._index_expression, $._expression)),
      )),
    ),

    _index_comparison_operator: $ => prec.left(PREC.compare, seq(
      $._index_expression,
      choice(...COMPARISON_OPERATORS),
      $._index_expression,
    )),

    _index_not_operator: $ => prec(PREC.unary, seq('~', alias($._index_expression, $._expression))),

    _index_unary_operator: $ => prec(PREC.unary, seq(
      choice('+', '-'),
      field('operand', choice(
        $.identifier,
        $.field_expression,
        $.string,
        $.cell,
        alias($._index_not_operator, $.not_operator),
        alias($._index_matrix, $.matrix),
        alias($._index_parenthesis, $.parenthesis),
        $.function_call,
        $.number,
        alias($._index_unary_operator, $.unary_operator),
        alias($._index_postfix_operator, $.postfix_operator),
      )),
    )),

    _index_postfix_operator: $ => prec(PREC.postfix, choice(
      seq(
        field('operand', choice(
          $.identifier,
          $.field_expression,
          $.string,
          $.cell,
          alias($._index_matrix, $.matrix),
          alias($._index_parenthesis, $.parenthesis),
          $.function_call,
          $.number,
          alias($._index_unary_operator, $.unary_operator),
          alias($._index_postfix_operator, $.postfix_operator),
        )),
        transposeOperator($),
      ),
      seq(
        alias($._index_binary_operator, $.binary_operator),
        transposeOperator($),
      ),
    )),

    _index_row: $ => prec.right(seq(
      optional(','),
      choice($._index_expression, $.ignored_argument),
      repeat(seq(entryDelimiter($), choice($._index_expression, $.ignored_argument))),
      optional(entryDelimiter($)),
    )),

    _index_matrix: $ => seq(
      '[',
      repeat('\n'),
      optional(seq(
        alias($._index_row, $.row),
        repeat(seq(choice(';', /[\r\n]+/), optional(alias($._index_row, $.row)))),
      )),
      ']',
    ),

    _index_range_element: $ => choice(
      $.identifier,
      $.field_expression,
      $.string,
      alias($._index_not_operator, $.not_operator),
      alias($._index_matrix, $.matrix),
      alias($._index_parenthesis, $.parenthesis),
      $.function_call,
      $.number,
      $.end_keyword,
      prec.dynamic(1, alias($._index_binary_operator, $.binary_operator)),
      prec.dynamic(-1, alias($._index_unary_operator, $.unary_operator)),
      alias($._index_postfix_operator, $.postfix_operator),
    ),

    _index_range: $ => prec.right(PREC.range, seq(
      $._index_range_element,
      ':',
      $._index_range_element,
      repeat(seq(':', $._index_range_element)),
    )),

    _index_parenthesis: $ => seq('(', $._index_expression, ')'),

    _index_expression: $ => choice(
      $.identifier,
      $.field_expression,
      $.metaclass_operator,
      $.handle_operator,
      $.string,
      $.cell,
      $.function_call,
      $.lambda,
      $.number,
      $.end_keyword,
      alias($._index_comparison_operator, $.comparison_operator),
      alias($._index_not_operator, $.not_operator),
      alias($._index_matrix, $.matrix),
      alias($._index_range, $.range),
      alias($._index_parenthesis, $.parenthesis),
      alias($._index_boolean_operator, $.boolean_operator),
      alias($._index_binary_operator, $.binary_operator),
      alias($._index_unary_operator, $.unary_operator),
      alias($._index_postfix_operator, $.postfix_operator),
    ),

    _index_binary_expression: $ => prec(1, choice(
      $.identifier,
      $.field_expression,
      $.string,
      $.cell,
      $.function_call,
      $.number,
      $.end_keyword,
      alias($._index_comparison_operator, $.comparison_operator),
      alias($._index_not_operator, $.not_operator),
      alias($._index_matrix, $.matrix),
      alias($._index_parenthesis, $.parenthesis),
      alias($._index_boolean_operator, $.boolean_operator),
      alias($._index_binary_operator, $.binary_operator),
      alias($._index_unary_operator, $.unary_operator),
      alias($._index_postfix_operator, $.postfix_operator),
    )),

    _index_binary_operator: $ => {
      const operand = choice(
        $._index_binary_expression,
        alias($._index_comparison_operator, $.comparison_operator),
        alias($._index_not_operator, $.not_operator),
      );
      return choice(...BINARY_OPERATORS.map(([assoc, p, ops]) => assoc(p, seq(
        field('left', operand),
        ops.length === 1 ? ops[0] : choice(...ops),
        field('right', operand),
      ))));
    },

    _index_argument: $ => $._index_expression,

    _index_arguments: $ => seq(
      field('argument', choice($.spread_operator, $._index_argument)),
      repeat(seq(',', field('argument', choice($.spread_operator, $._index_argument)))),
    ),

    arguments: $ => choice(
      seq(
        $._index_arguments,
        repeat(seq(',', $.identifier, '=', value($))),
      ),
      seq(
        $.identifier, '=', value($),
        repeat(seq(',', $.identifier, '=', value($))),
      ),
    ),

    _args: $ => choice(
      seq('(', optional($.arguments), ')'),
      seq('{', optional($.arguments), '}'),
    ),

    function_call: $ => prec.right(PREC.call, choice(
      seq(
        field('name', choice(
          $.identifier,
          $.field_expression,
          $.function_call,
          alias($.end_keyword, $.identifier),
        )),
        optional(seq('@', alias($.property_name, $.superclass))),
        $._args,
      ),
      seq(
        field('name', choice($.identifier, $.field_expression, $.function_call)),
        '@',
        alias($.property_name, $.superclass),
      ),
    )),

    // A call whose name may also be a reserved word (after a ".").
    _keyword_function_call: $ => prec.right(PREC.call, choice(
      seq(
        field('name', choice(
          $.identifier,
          $.field_expression,
          $.function_call,
        )),
        optional(seq('@', alias($.property_name, $.superclass))),
        $._args,
      ),
      seq(
        field('name', choice($.identifier, $.field_expression, $.function_call)),
        '@',
        alias($.property_name, $.superclass),
      ),
      seq(
        field('name', alias($._keyword_identifier, $.identifier)),
        optional(seq('@', alias($.property_name, $.superclass))),
        $._args,
      ),
    )),

    command: $ => seq($.command_name, repeat($.command_argument)),

    _range_element: $ => choice(
      $.identifier,
      $.parenthesis,
      $.field_expression,
      $.not_operator,
      $.postfix_operator,
      $.string,
      $.matrix,
      $.function_call,
      $.number,
      prec.dynamic(-1, $.unary_operator),
      prec.dynamic(1, $.binary_operator),
    ),

    range: $ => prec.right(PREC.range, seq(
      $._range_element,
      ':',
      $._range_element,
      repeat(seq(':', $._range_element)),
    )),

    return_statement: $ => 'return',
    continue_statement: $ => 'continue',
    break_statement: $ => 'break',

    elseif_clause: $ => prec.left(seq(
      'elseif',
      field('condition', value($)),
      repeat($._end_of_line),
      optional($.block),
    )),

    else_clause: $ => prec.left(seq('else', repeat($._end_of_line), optional($.block))),

    if_statement: $ => seq(
      'if',
      field('condition', value($)),
      repeat($._end_of_line),
      optional($.block),
      repeat($.elseif_clause),
      optional($.else_clause),
      'end',
    ),

    iterator: $ => seq($.identifier, '=', value($)),

    parfor_options: $ => choice(
      $.identifier,
      $.field_expression,
      $.string,
      $.function_call,
      $.number,
    ),

    for_statement: $ => choice(
      seq(
        choice('for', 'parfor'),
        choice($.iterator, seq('(', $.iterator, ')')),
        repeat($._end_of_line),
        optional($.block),
        'end',
      ),
      seq(
        'parfor',
        '(', $.iterator, ',', $.parfor_options, ')',
        repeat($._end_of_line),
        optional($.block),
        'end',
      ),
    ),

    while_statement: $ => seq(
      'while',
      field('condition', value($)),
      repeat($._end_of_line),
      optional($.block),
      'end',
    ),

    case_clause: $ => prec.left(seq(
      'case',
      field('condition', value($)),
      repeat1($._end_of_line),
      optional($.block),
    )),

    otherwise_clause: $ => prec.left(seq('otherwise', repeat($._end_of_line), optional($.block))),

    switch_statement: $ => seq(
      'switch',
      field('condition', value($)),
      repeat($._end_of_line),
      repeat($.case_clause),
      optional($.otherwise_clause),
      'end',
    ),

    _lambda_arguments: $ => seq(
      choice($.identifier, $.ignored_argument),
      repeat(seq(',', choice($.identifier, $.ignored_argument))),
    ),

    lambda: $ => seq(
      '@',
      '(',
      optional(alias($._lambda_arguments, $.arguments)),
      ')',
      field('expression', value($)),
    ),

    global_operator: $ => seq('global', repeat($.identifier)),

    persistent_operator: $ => seq('persistent', repeat($.identifier)),

    // The attributes of an arguments block.
    _argument_attribute_assignment: $ => seq($.identifier, '=', value($)),

    _argument_attribute: $ => field('argument', $.identifier),

    _argument_attributes: $ => seq(
      '(',
      choice(
        alias($._argument_attribute_assignment, $.attribute),
        $._argument_attribute,
        alias($._negated_attribute, $.not_operator),
      ),
      repeat(seq(',', choice(
        alias($._argument_attribute_assignment, $.attribute),
        $._argument_attribute,
        alias($._negated_attribute, $.not_operator),
      ))),
      ')',
    ),

    class_property: $ => seq(
      $.identifier,
      '.?',
      $.identifier,
      repeat(seq('.', $.identifier)),
      optional($.dimensions),
      optional($.validation_functions),
      optional($.default_value),
    ),

    arguments_statement: $ => prec.right(1, seq(
      'arguments',
      optional(alias($._argument_attributes, $.attributes)),
      repeat1($._end_of_line),
      repeat(seq(choice($.class_property, $.property), repeat1($._end_of_line))),
      'end',
      optional($._end_of_line),
    )),

    function_output: $ => seq(choice($.identifier, $.multioutput_variable), '='),

    function_arguments: $ => seq('(', field('arguments', optional($._lambda_arguments)), ')'),

    function_definition: $ => seq(
      'function',
      optional($.function_output),
      optional(choice('get.', 'set.')),
      field('name', choice($.identifier, $.property_name, alias($.end_keyword, $.identifier))),
      optional($.function_arguments),
      choice($._end_of_line, $._eof),
      repeat(choice($._end_of_line, $.comment)),
      repeat(seq($.arguments_statement, repeat(choice($._end_of_line, $.comment)))),
      optional(alias($._functionless_block, $.block)),
      optional(seq(choice('end', 'endfunction'), optional(';'))),
    ),

    // A function closed by "end" or "endfunction"; its body may hold
    // further closed functions.
    _function_definition_with_end: $ => prec.dynamic(1, seq(
      'function',
      optional($.function_output),
      optional(choice('get.', 'set.')),
      field('name', choice($.identifier, $.property_name, alias($.end_keyword, $.identifier))),
      optional($.function_arguments),
      optional(seq(
        $._end_of_line,
        repeat(choice($._end_of_line, $.comment)),
        repeat(seq($.arguments_statement, repeat(choice($._end_of_line, $.comment)))),
        optional($.block),
      )),
      choice('end', 'endfunction'),
      optional(';'),
    )),

    _negated_attribute: $ => seq('~', $.identifier),

    attribute: $ => choice(
      seq($.identifier, optional(seq('=', value($)))),
      alias($._negated_attribute, $.not_operator),
    ),

    attributes: $ => seq('(', $.attribute, repeat(seq(',', $.attribute)), ')'),

    superclasses: $ => seq('<', $.property_name, repeat(seq('&', $.property_name))),

    dimensions: $ => seq(
      '(',
      choice($.number, $.spread_operator),
      repeat(seq(',', choice($.number, $.spread_operator))),
      ')',
    ),

    validation_functions: $ => seq(
      '{',
      optional(seq(
        choice($.identifier, $.field_expression, $.function_call),
        repeat(seq(optional(','), choice($.identifier, $.field_expression, $.function_call))),
      )),
      '}',
    ),

    default_value: $ => seq('=', value($)),

    property_name: $ => prec.right(-1, seq(
      $.identifier,
      repeat(seq('.', $.identifier)),
      optional(seq('.', '*')),
    )),

    property: $ => seq(
      field('name', choice($.identifier, $.ignored_argument, $.property_name)),
      choice(
        seq(
          optional($.dimensions),
          optional(choice($.identifier, $.property_name)),
          optional($.validation_functions),
        ),
        seq(
          '@',
          $.identifier,
          optional(choice(
            alias('vector', $.identifier),
            alias('matrix', $.identifier),
            alias('scalar', $.identifier),
          )),
        ),
      ),
      optional($.default_value),
    ),

    properties: $ => seq(
      'properties',
      optional($.attributes),
      $._end_of_line,
      repeat(choice($._end_of_line, $.comment, seq($.property, $._end_of_line))),
      'end',
    ),

    function_signature: $ => seq(
      optional($.function_output),
      optional(choice('get.', 'set.')),
      field('name', alias(choice('arguments', 'get', 'set', $._external_identifier), $.identifier)),
      optional($.function_arguments),
    ),

    methods: $ => seq(
      'methods',
      optional($.attributes),
      repeat($._end_of_line),
      repeat(choice(
        alias($._function_definition_with_end, $.function_definition),
        $.function_signature,
        $.comment,
        seq(
          alias($.function_output, $.function_signature),
          field('name', alias('end', $.identifier)),
          alias($.function_arguments, $.function_signature),
        ),
        $._end_of_line,
      )),
      'end',
    ),

    events: $ => seq(
      'events',
      optional($.attributes),
      $._end_of_line,
      repeat(choice($._end_of_line, $.comment, seq($.identifier, $._end_of_line))),
      'end',
    ),

    enum: $ => seq(
      $.identifier,
      optional(seq('(', optional(seq(value($), repeat(seq(',', value($))))), ')')),
    ),

    enumeration: $ => seq(
      'enumeration',
      optional($.attributes),
      $._end_of_line,
      repeat(choice($._end_of_line, $.comment, seq($.enum, $._end_of_line))),
      'end',
    ),

    class_definition: $ => seq(
      'classdef',
      optional($.attributes),
      field('name', $.identifier),
      optional($.superclasses),
      $._end_of_line,
      repeat(choice(
        $._end_of_line,
        $.comment,
        $.properties,
        $.methods,
        $.events,
        $.enumeration,
      )),
      'end',
    ),

    catch_clause: $ => prec.left(seq(
      'catch',
      optional(seq(alias($._catch_identifier, $.identifier), $._end_of_line)),
      repeat($._end_of_line),
      optional($.block),
    )),

    try_statement: $ => seq(
      'try',
      repeat($._end_of_line),
      optional($.block),
      optional($.catch_clause),
      'end',
    ),

    spmd_statement: $ => prec(1, seq(
      'spmd',
      optional(seq('(', optional(seq(value($), optional(seq(',', value($))))), ')')),
      repeat($._end_of_line),
      optional($.block),
      'end',
    )),

    number: $ => choice(
      /([0-9]+(\.[0-9]*)?|\.[0-9]+)([eEdD][+-]?[0-9]+)?[ij]?/,
      /0[xX][0-9a-fA-F]+([sSuU](8|16|32|64))?/,
      /0[bB][01]+([sSuU](8|16|32|64))?/,
    ),

    end_keyword: $ => 'end',

    _keywords: $ => choice(
      'arguments',
      'get',
      'set',
      'properties',
      'methods',
      'events',
      'enumeration',
    ),

    // Reserved words standing as names after a ".".
    _keyword_identifier: $ => prec(1, choice(
      'break', 'case', 'catch', 'classdef', 'continue', 'else', 'elseif', 'end',
      'for', 'function', 'global', 'if', 'otherwise', 'parfor', 'persistent',
      'return', 'spmd', 'switch', 'try', 'while',
    )),

    _end_of_line: $ => choice(';', ',', '\n', '\r'),
  },
});
