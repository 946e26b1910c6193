/**
 * Gleam: module items, statements and expressions in braces, with constant
 * values, expressions and patterns each written in their own rules.
 */

const PREC = {
  message: -1,
  bare: 0,
  pipeline_echo: 1,
  or: 1,
  and: 2,
  eq: 3,
  cmp: 4,
  concat: 5,
  pipe: 6,
  add: 7,
  mul: 8,
};

const sep1 = (rule, separator) => seq(rule, repeat(seq(separator, rule)));
// Comma-separated elements with an optional trailing comma.
const series = (rule) => seq(sep1(rule, ','), optional(','));

const BINARY = [
  [PREC.or, ['||']],
  [PREC.and, ['&&']],
  [PREC.eq, ['==', '!=']],
  [PREC.cmp, ['<', '<=', '<.', '<=.', '>', '>=', '>.', '>=.']],
  [PREC.concat, ['<>']],
  [PREC.pipe, ['|>']],
  [PREC.add, ['+', '-', '+.', '-.']],
  [PREC.mul, ['*', '/', '*.', '/.', '%']],
];

const binary = (operand, levels) => choice(...levels.map(([level, operators]) =>
  prec.left(level, seq(
    field('left', operand),
    field('operator', operators.length === 1 ? operators[0] : choice(...operators)),
    field('right', operand),
  ))));

const segmentOptions = ($, option) => seq(
  option,
  repeat(seq('-', option)),
  optional('-'),
);

module.exports = grammar({
  name: 'gleam',

  externals: $ => [$.quoted_content, $.doc_comment_content],

  extras: $ => [/[\t-\r ]/, $.module_comment, $.statement_comment, $.comment],

  conflicts: $ => [
    [$._case_clause_guard_unit, $._constant_value],
    [$._maybe_tuple_expression, $._maybe_record_expression],
    [$._maybe_tuple_expression, $._maybe_record_expression, $.remote_constructor_name],
    [$._maybe_case_clause_guard_accessor_expression, $.constant_field_access, $.remote_constructor_name],
    [$.source_file],
    [$.case_subjects],
  ],

  rules: {
    source_file: $ => repeat(choice($._module_statement, $.target_group, $._statement_seq)),

    _module_statement: $ => choice(
      $.attribute,
      $.import,
      $.constant,
      $.external_type,
      $.external_function,
      $.function,
      $.type_definition,
      $.type_alias,
    ),

    module_comment: $ => seq('////', $.doc_comment_content),

    statement_comment: $ => seq('///', $.doc_comment_content),

    comment: _ => choice(
      seq('//', /[^\n\x00]*/),
      seq('/////', /[^\n\x00]*/),
    ),

    target_group: $ => seq('if', field('target', $.target), '{', repeat($._module_statement), '}'),

    target: _ => choice('erlang', 'javascript'),

    attribute: $ => seq(
      '@',
      field('name', $.identifier),
      optional(field('arguments', alias($._attribute_arguments, $.arguments))),
    ),

    _attribute_arguments: $ => seq('(', series($.attribute_value), ')'),

    attribute_value: $ => choice(
      $._constant_value,
      seq(field('label', $.label), ':', field('value', $._constant_value)),
    ),

    import: $ => seq(
      'import',
      field('module', $.module),
      optional(seq('.', field('imports', $.unqualified_imports))),
      optional(seq('as', field('alias', choice($.identifier, $.discard)))),
    ),

    module: $ => seq($._name, repeat(seq('/', $._name))),

    unqualified_imports: $ => seq('{', optional(series($.unqualified_import)), '}'),

    unqualified_import: $ => choice(
      seq(field('name', $.identifier), optional(seq('as', field('alias', $.identifier)))),
      seq(field('name', $.constructor_name), optional(seq('as', field('alias', $.constructor_name)))),
      seq('type', field('name', $.type_identifier), optional(seq('as', field('alias', $.type_identifier)))),
    ),

    constant: $ => seq(
      optional($.visibility_modifier),
      'const',
      field('name', $.identifier),
      optional($._constant_type_annotation),
      '=',
      field('value', $._constant_value),
    ),

    _constant_value: $ => choice(
      $.integer,
      alias($._negative_integer, $.integer),
      $.float,
      $.string,
      $.identifier,
      alias($.constant_todo, $.todo),
      alias($.constant_tuple, $.tuple),
      alias($.constant_list, $.list),
      alias($._constant_bit_array, $.bit_array),
      alias($.constant_record, $.record),
      alias($.constant_record_update, $.record_update),
      alias($.constant_binary_expression, $.binary_expression),
      alias($.constant_field_access, $.field_access),
    ),

    constant_todo: $ => prec.right(seq('todo', optional(seq('as', field('message', $._constant_value))))),

    constant_tuple: $ => seq('#', '(', optional(series($._constant_value)), ')'),

    constant_list: $ => seq(
      '[',
      optional(seq(
        sep1($._constant_value, ','),
        optional(','),
        optional(seq('..', field('spread', $._constant_value))),
      )),
      ']',
    ),

    _constant_bit_array: $ => seq(
      '<<',
      optional(series(alias($.constant_bit_array_segment, $.bit_array_segment))),
      '>>',
    ),

    constant_bit_array_segment: $ => seq(
      field('value', $._constant_value),
      optional(field('options', seq(':', alias($.constant_bit_array_segment_options, $.bit_array_segment_options)))),
    ),

    constant_bit_array_segment_options: $ => segmentOptions($, $._constant_bit_array_segment_option),

    _constant_bit_array_segment_option: $ => choice(
      $._constant_bit_array_named_segment_option,
      $.integer,
      alias($._negative_integer, $.integer),
    ),

    _constant_bit_array_named_segment_option: $ => choice(
      alias($.constant_bit_array_segment_option, $.bit_array_segment_option),
      alias($._common_bit_array_segment_option, $.bit_array_segment_option),
    ),

    constant_bit_array_segment_option: $ => seq('size', '(', $.integer, ')'),

    constant_record: $ => seq(
      field('name', choice($.constructor_name, $.remote_constructor_name)),
      optional(field('arguments', alias($.constant_record_arguments, $.arguments))),
    ),

    constant_record_arguments: $ => seq(
      '(',
      optional(series(alias($.constant_record_argument, $.argument))),
      ')',
    ),

    constant_record_argument: $ => choice(
      field('value', $._constant_value),
      seq(field('label', $.label), ':', optional(field('value', $._constant_value))),
    ),

    constant_record_update: $ => seq(
      field('constructor', choice($.constructor_name, $.remote_constructor_name)),
      '(',
      '..',
      field('spread', $._constant_value),
      ',',
      field('arguments', alias($.constant_record_update_arguments, $.record_update_arguments)),
      ')',
    ),

    constant_record_update_arguments: $ => series(
      alias($.constant_record_update_argument, $.record_update_argument),
    ),

    constant_record_update_argument: $ => seq(
      field('label', $.label),
      ':',
      optional(field('value', $._constant_value)),
    ),

    constant_binary_expression: $ => prec.left(PREC.concat, seq(
      field('left', $._constant_value),
      field('operator', '<>'),
      field('right', $._constant_value),
    )),

    constant_field_access: $ => seq(field('record', $.identifier), '.', field('field', $.label)),

    _constant_type: $ => choice(
      alias($.constant_tuple_type, $.tuple_type),
      alias($.constant_function_type, $.function_type),
      alias($.constant_type, $.type),
      $.type_hole,
    ),

    _constant_type_annotation: $ => seq(':', field('type', $._constant_type)),

    constant_tuple_type: $ => seq('#', '(', optional(series($._constant_type)), ')'),

    constant_function_type: $ => seq(
      'fn',
      optional(field('parameter_types', alias($.constant_function_parameter_types, $.function_parameter_types))),
      '->',
      field('return_type', $._constant_type),
    ),

    constant_function_parameter_types: $ => seq('(', optional(series($._constant_type)), ')'),

    constant_type: $ => seq(
      field('name', choice($.type_identifier, $.remote_type_identifier)),
      optional(field('arguments', alias($.constant_type_arguments, $.type_arguments))),
    ),

    constant_type_arguments: $ => seq(
      '(',
      optional(series(alias($.constant_type_argument, $.type_argument))),
      ')',
    ),

    constant_type_argument: $ => $._constant_type,

    external_type: $ => prec.right(seq(
      optional($.visibility_modifier),
      optional('external'),
      'type',
      $.type_name,
    )),

    external_function: $ => seq(
      optional($.visibility_modifier),
      'external',
      'fn',
      field('name', $.identifier),
      field('parameters', alias($.external_function_parameters, $.function_parameters)),
      '->',
      field('return_type', $._type),
      '=',
      field('body', $.external_function_body),
    ),

    external_function_parameters: $ => seq(
      '(',
      optional(series(alias($.external_function_parameter, $.function_parameter))),
      ')',
    ),

    external_function_parameter: $ => seq(
      optional(seq(field('name', $.identifier), ':')),
      field('type', $._type),
    ),

    external_function_body: $ => seq($.string, $.string),

    function: $ => prec.right(seq(
      optional($.visibility_modifier),
      'fn',
      field('name', $.identifier),
      field('parameters', $.function_parameters),
      optional(seq('->', field('return_type', $._type))),
      optional(field('body', $.block)),
    )),

    function_parameters: $ => seq('(', optional(series($.function_parameter)), ')'),

    function_parameter: $ => seq(
      choice($._labeled_discard_param, $._discard_param, $._labeled_name_param, $._name_param),
      optional($._type_annotation),
    ),

    _labeled_discard_param: $ => seq(field('label', $.label), field('name', $.discard)),

    _discard_param: $ => field('name', $.discard),

    _labeled_name_param: $ => seq(field('label', $.label), field('name', $.identifier)),

    _name_param: $ => field('name', $.identifier),

    _statement_seq: $ => repeat1($._statement),

    _statement: $ => choice($._expression, $.let_assert, $.assert, $.let, $.use),

    _expression: $ => choice($._expression_unit, $.binary_expression),

    binary_expression: $ => choice(
      binary($._expression, BINARY),
      prec.left(PREC.pipe, seq(
        field('left', $._expression),
        field('operator', '|>'),
        field('right', $.pipeline_echo),
      )),
    ),

    _expression_unit: $ => choice(
      $.string,
      $.integer,
      $.float,
      $.identifier,
      $.record,
      $.todo,
      $.panic,
      $.echo,
      $.tuple,
      $.list,
      alias($._expression_bit_array, $.bit_array),
      $.anonymous_function,
      $.block,
      $.case,
      $.boolean_negation,
      $.integer_negation,
      $.record_update,
      $.tuple_access,
      $.field_access,
      $.function_call,
    ),

    record: $ => prec.right(seq(
      field('name', choice($.constructor_name, $.remote_constructor_name)),
      optional(field('arguments', $.arguments)),
    )),

    // A trailing "as" goes to the outermost construct that can take it as
    // its message: the forms without a message bind tighter than those with.
    todo: $ => choice(
      prec(PREC.bare, 'todo'),
      prec(PREC.message, seq('todo', 'as', field('message', $._expression))),
      seq('todo', '(', field('message', $.string), ')'),
    ),

    panic: $ => choice(
      prec(PREC.bare, 'panic'),
      prec(PREC.message, seq('panic', 'as', field('message', $._expression))),
      seq('panic', '(', field('message', $.string), ')'),
    ),

    // After a pipe, "echo" followed by what could begin a new statement
    // ends there.
    pipeline_echo: $ => choice(
      prec(PREC.pipeline_echo, 'echo'),
      prec(PREC.message, seq('echo', 'as', field('message', $._expression_unit))),
    ),

    echo: $ => choice(
      prec(PREC.bare, seq('echo', $._expression)),
      prec(PREC.message, seq('echo', $._expression, 'as', field('message', $._expression))),
    ),

    tuple: $ => seq('#', '(', optional(series($._expression)), ')'),

    list: $ => seq(
      '[',
      optional(seq(
        sep1($._expression, ','),
        optional(','),
        optional(seq('..', field('spread', $._expression))),
      )),
      ']',
    ),

    _expression_bit_array: $ => seq(
      '<<',
      optional(series(alias($.expression_bit_array_segment, $.bit_array_segment))),
      '>>',
    ),

    expression_bit_array_segment: $ => seq(
      field('value', $._expression_unit),
      optional(field('options', seq(':', alias($.expression_bit_array_segment_options, $.bit_array_segment_options)))),
    ),

    expression_bit_array_segment_options: $ => segmentOptions($, $._expression_bit_array_segment_option),

    _expression_bit_array_segment_option: $ => choice(
      $._expression_bit_array_named_segment_option,
      $.integer,
      alias($._negative_integer, $.integer),
    ),

    _expression_bit_array_named_segment_option: $ => choice(
      alias($.expression_bit_array_segment_option, $.bit_array_segment_option),
      alias($._common_bit_array_segment_option, $.bit_array_segment_option),
    ),

    expression_bit_array_segment_option: $ => seq('size', '(', $._expression, ')'),

    anonymous_function: $ => seq(
      'fn',
      field('parameters', alias($.anonymous_function_parameters, $.function_parameters)),
      optional(seq('->', field('return_type', $._type))),
      field('body', $.block),
    ),

    anonymous_function_parameters: $ => seq(
      '(',
      optional(series(alias($.anonymous_function_parameter, $.function_parameter))),
      ')',
    ),

    anonymous_function_parameter: $ => seq(
      choice($._discard_param, $._name_param),
      optional($._type_annotation),
    ),

    block: $ => seq('{', optional($._statement_seq), '}'),

    case: $ => seq(
      'case',
      field('subjects', $.case_subjects),
      '{',
      optional(field('clauses', $.case_clauses)),
      '}',
    ),

    case_subjects: $ => series($._expression),

    case_clauses: $ => repeat1($.case_clause),

    case_clause: $ => seq(
      field('patterns', $.case_clause_patterns),
      optional(field('guard', $.case_clause_guard)),
      '->',
      field('value', $._expression),
    ),

    case_clause_patterns: $ => seq(sep1($.case_clause_pattern, '|'), optional('|')),

    case_clause_pattern: $ => series($._pattern),

    case_clause_guard: $ => seq('if', $._case_clause_guard_expression),

    _case_clause_guard_expression: $ => choice(
      $._case_clause_guard_unit,
      $.boolean_negation,
      alias($._case_clause_guard_binary_expression, $.binary_expression),
    ),

    _case_clause_guard_binary_expression: $ => binary(
      $._case_clause_guard_expression,
      BINARY.filter(([level]) => level !== PREC.concat && level !== PREC.pipe),
    ),

    _case_clause_guard_unit: $ => choice(
      $.identifier,
      $._constant_value,
      alias($._case_clause_guard_field_access, $.field_access),
      alias($._case_clause_guard_tuple_access, $.tuple_access),
      seq('{', $._case_clause_guard_expression, '}'),
    ),

    _maybe_case_clause_guard_accessor_expression: $ => choice(
      $.identifier,
      alias($._case_clause_guard_field_access, $.field_access),
      alias($._case_clause_guard_tuple_access, $.tuple_access),
    ),

    _case_clause_guard_tuple_access: $ => seq(
      field('tuple', $._maybe_case_clause_guard_accessor_expression),
      '.',
      field('index', $.integer),
    ),

    _case_clause_guard_field_access: $ => seq(
      field('record', $._maybe_case_clause_guard_accessor_expression),
      '.',
      field('field', $.label),
    ),

    let_assert: $ => prec.right(seq(
      'let',
      'assert',
      $._assignment,
      optional(seq('as', field('message', $._expression))),
    )),

    assert: $ => prec.right(seq(
      'assert',
      field('value', $._expression),
      optional(seq('as', field('message', $._expression))),
    )),

    let: $ => seq('let', $._assignment),

    use: $ => seq(
      'use',
      optional(field('assignments', $.use_assignments)),
      '<-',
      field('value', $._expression),
    ),

    use_assignments: $ => series($.use_assignment),

    use_assignment: $ => seq($._pattern, optional($._type_annotation)),

    boolean_negation: $ => seq('!', $._expression_unit),

    integer_negation: $ => seq('-', $._expression_unit),

    _assignment: $ => seq(
      field('pattern', $._pattern),
      optional($._type_annotation),
      '=',
      field('value', $._expression),
    ),

    record_update: $ => seq(
      field('constructor', choice($.constructor_name, $.remote_constructor_name)),
      '(',
      '..',
      field('spread', $._expression),
      ',',
      field('arguments', $.record_update_arguments),
      ')',
    ),

    record_update_arguments: $ => series($.record_update_argument),

    record_update_argument: $ => seq(
      field('label', $.label),
      ':',
      optional(field('value', $._expression)),
    ),

    _maybe_tuple_expression: $ => choice(
      $.identifier,
      $.function_call,
      $.tuple,
      $.block,
      $.case,
      $.tuple_access,
      $.field_access,
    ),

    tuple_access: $ => seq(field('tuple', $._maybe_tuple_expression), '.', field('index', $.integer)),

    _maybe_record_expression: $ => choice(
      $.identifier,
      $.function_call,
      $.record,
      $.block,
      $.case,
      $.record_update,
      $.tuple_access,
      $.field_access,
    ),

    field_access: $ => seq(field('record', $._maybe_record_expression), '.', field('field', $.label)),

    _maybe_function_expression: $ => choice(
      $.identifier,
      $.anonymous_function,
      $.block,
      $.case,
      $.tuple_access,
      $.field_access,
      $.function_call,
    ),

    arguments: $ => seq('(', optional(series($.argument)), ')'),

    argument: $ => choice(
      field('value', choice($._expression, $.hole)),
      seq(field('label', $.label), ':', optional(field('value', choice($._expression, $.hole)))),
    ),

    hole: $ => $._discard_name,

    function_call: $ => seq(
      field('function', $._maybe_function_expression),
      field('arguments', $.arguments),
    ),

    _pattern_expression: $ => choice(
      $.identifier,
      $.discard,
      $.string,
      $.integer,
      alias($._negative_integer, $.integer),
      $.float,
      $.record_pattern,
      $.tuple_pattern,
      alias($._pattern_bit_array, $.bit_array_pattern),
      $.list_pattern,
      alias($._pattern_binary_expression, $.binary_expression),
    ),

    _pattern_binary_expression: $ => choice(
      prec.left(1, seq(
        field('left', $._pattern_expression),
        field('operator', '<>'),
        field('right', $._pattern_expression),
      )),
      prec.left(1, seq(
        field('left', $.string),
        field('operator', 'as'),
        field('right', $.identifier),
      )),
    ),

    _pattern: $ => seq($._pattern_expression, optional(field('assign', seq('as', $.identifier)))),

    record_pattern: $ => seq(
      field('name', choice($.constructor_name, $.remote_constructor_name)),
      optional(field('arguments', $.record_pattern_arguments)),
    ),

    record_pattern_arguments: $ => seq(
      '(',
      optional(series($.record_pattern_argument)),
      optional($.pattern_spread),
      ')',
    ),

    record_pattern_argument: $ => choice(
      field('pattern', $._pattern),
      seq(field('label', $.label), ':', optional(field('pattern', $._pattern))),
    ),

    pattern_spread: _ => seq('..', optional(',')),

    tuple_pattern: $ => seq('#', '(', optional(series($._pattern)), ')'),

    _pattern_bit_array: $ => seq(
      '<<',
      optional(series(alias($.pattern_bit_array_segment, $.bit_array_segment))),
      '>>',
    ),

    pattern_bit_array_segment: $ => seq(
      field('value', $._pattern),
      optional(field('options', seq(':', alias($.pattern_bit_array_segment_options, $.bit_array_segment_options)))),
    ),

    pattern_bit_array_segment_options: $ => segmentOptions($, $._pattern_bit_array_segment_option),

    _pattern_bit_array_segment_option: $ => choice(
      $._pattern_bit_array_named_segment_option,
      $.integer,
      alias($._negative_integer, $.integer),
    ),

    _pattern_bit_array_named_segment_option: $ => choice(
      alias($.pattern_bit_array_segment_option, $.bit_array_segment_option),
      alias($._common_bit_array_segment_option, $.bit_array_segment_option),
    ),

    pattern_bit_array_segment_option: $ => seq(
      'size',
      '(',
      $._pattern_bit_array_segment_size_expression,
      ')',
    ),

    _pattern_bit_array_segment_size_expression: $ => choice(
      $._pattern_bit_array_segment_size_unit,
      alias($._pattern_bit_array_segment_size_binary_expression, $.binary_expression),
    ),

    _pattern_bit_array_segment_size_binary_expression: $ => binary(
      $._pattern_bit_array_segment_size_expression,
      [[PREC.add, ['+', '-']], [PREC.mul, ['*', '/', '%']]],
    ),

    _pattern_bit_array_segment_size_unit: $ => choice($.integer, $.identifier),

    list_pattern: $ => seq(
      '[',
      optional(series($._pattern)),
      optional($.list_pattern_tail),
      ']',
    ),

    list_pattern_tail: $ => seq('..', optional(choice($.identifier, $.discard))),

    type_definition: $ => seq(
      optional($.visibility_modifier),
      optional($.opacity_modifier),
      'type',
      $.type_name,
      '{',
      $.data_constructors,
      '}',
    ),

    data_constructors: $ => repeat1($.data_constructor),

    data_constructor: $ => seq(
      optional($.attribute),
      field('name', $.constructor_name),
      optional(field('arguments', $.data_constructor_arguments)),
    ),

    data_constructor_arguments: $ => seq('(', optional(series($.data_constructor_argument)), ')'),

    data_constructor_argument: $ => seq(
      optional(seq(field('label', $.label), ':')),
      field('value', $._type),
    ),

    type_alias: $ => seq(
      optional($.visibility_modifier),
      optional($.opacity_modifier),
      'type',
      $.type_name,
      '=',
      $._type,
    ),

    visibility_modifier: _ => 'pub',

    opacity_modifier: _ => 'opaque',

    string: $ => seq(
      '"',
      repeat(choice($.quoted_content, $.escape_sequence)),
      alias(token.immediate('"'), '"'),
    ),

    escape_sequence: _ => choice(
      token.immediate(/\\["\\efnrt]/),
      token.immediate(/\\u\{[0-9A-Fa-f]{1,6}\}/),
    ),

    float: _ => /-?[0-9_]+\.[0-9_]*(e-?[0-9_]+)?/,

    _negative_integer: _ => /-[0-9][0-9_]*/,

    integer: $ => choice($._hex, $._decimal, $._octal, $._binary),

    _hex: _ => /0[xX][0-9A-Fa-f_]+/,

    _decimal: _ => /[0-9][0-9_]*/,

    _octal: _ => /0[oO][0-7_]+/,

    _binary: _ => /0[bB][01_]+/,

    _common_bit_array_segment_option: $ => choice(
      'binary', 'bytes', 'int', 'float', 'bit_array', 'bits', 'utf8', 'utf16', 'utf32',
      'utf8_codepoint', 'utf16_codepoint', 'utf32_codepoint', 'signed', 'unsigned', 'big',
      'little', 'native', seq('unit', '(', $.integer, ')'),
    ),

    _type: $ => choice($.type_hole, $.tuple_type, $.function_type, $.type, $.type_var),

    _type_annotation: $ => seq(':', field('type', $._type)),

    type_hole: $ => $._discard_name,

    tuple_type: $ => seq('#', '(', optional(series($._type)), ')'),

    function_type: $ => seq(
      'fn',
      optional(field('parameter_types', $.function_parameter_types)),
      '->',
      field('return_type', $._type),
    ),

    function_parameter_types: $ => seq('(', optional(series($._type)), ')'),

    type: $ => seq(
      field('name', choice($.type_identifier, $.remote_type_identifier)),
      optional(field('arguments', $.type_arguments)),
    ),

    type_arguments: $ => seq('(', optional(series($.type_argument)), ')'),

    type_argument: $ => $._type,

    type_var: $ => $._name,

    type_name: $ => seq(
      field('name', choice($.type_identifier, $.remote_type_identifier)),
      optional(field('parameters', $.type_parameters)),
    ),

    type_parameters: $ => seq('(', optional(series($.type_parameter)), ')'),

    type_parameter: $ => $._name,

    identifier: $ => $._name,

    label: $ => $._name,

    discard: $ => $._discard_name,

    type_identifier: $ => $._upname,

    remote_type_identifier: $ => seq(field('module', $.identifier), '.', field('name', $.type_identifier)),

    constructor_name: $ => $._upname,

    remote_constructor_name: $ => seq(
      field('module', $.identifier),
      '.',
      field('name', $.constructor_name),
    ),

    _discard_name: _ => /_[_0-9a-z]*/,

    _name: _ => /[_a-z][_0-9a-z]*/,

    _upname: _ => /[A-Z][0-9A-Za-z]*/,
  },
});
