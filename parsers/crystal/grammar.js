// Crystal grammar.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  MODIFIER: 1,
  ASSIGN: 2,
  CONDITIONAL: 3,
  RANGE: 4,
  OR: 5,
  AND: 6,
  COMPARISON: 7,
  EQUALITY: 8,
  BITOR: 9,
  BITAND: 10,
  SHIFT: 11,
  ADDITIVE: 12,
  MULTIPLICATIVE: 13,
  EXPONENTIAL: 14,
  UNARY: 15,
  POSTFIX: 16,
};

const INTEGER = /(0|0_[0-9_]*|[1-9][0-9_]*|0b[01_]*|0o[0-7_]*|0x[0-9a-fA-F_]*)([iu](8|16|32|64|128))?/;
const FLOAT = /(0|0_[0-9_]*|[1-9][0-9_]*)((\.[0-9][0-9_]*)([eE]([0-9_]*|[+-][0-9_]+))?(f32|f64)?|[eE]([0-9_]*|[+-][0-9_]+)(f32|f64)?|f32|f64)/;

const OPERATOR_METHODS = [
  '+', '-', '*', '/', '//', '%', '&', '|', '^', '**', '>>', '<<', '==', '!=', '<',
  '<=', '>', '>=', '<=>', '===', '[]', '[]?', '[]=', '!', '~', '!~', '=~',
  '&+', '&-', '&*', '&**',
];

const OP_ASSIGN = [
  '+=', '&+=', '-=', '&-=', '*=', '&*=', '/=', '//=', '%=', '|=', '&=', '^=',
  '**=', '<<=', '>>=', '||=', '&&=',
];

const NAME = /[^\x00-\x5e\x60\x7b-\x9f][^\x00-\x2f\x3a-\x40\x5b-\x5e\x60\x7b-\x9f]*/;

// The arguments and block after a method name.
function callTail($) {
  return prec.left(choice(
    seq(
      field('arguments', choice($.argument_list, alias($.parenless_argument_list, $.argument_list))),
      optional(field('block', choice($.block, alias($.brace_block, $.block)))),
    ),
    field('arguments', choice(
      alias($.paren_block_argument_list, $.argument_list),
      alias($.parenless_block_argument_list, $.argument_list),
    )),
    field('block', choice($.block, alias($.brace_block, $.block))),
      ));
}

function arg($) {
  return choice($._expression, $.splat, $.double_splat, $.named_expr);
}

// The forms that can be assigned to.
function target($) {
  return choice($.identifier, $.instance_var, $.class_var, $.index_call, $.assign_call);
}

function inCond($) {
  return choice($.constant, $.generic_instance_type, $.implicit_object_call, $.nil, $.true, $.false);
}

function binaryOp($, assoc, precedence, operators) {
  return assoc(precedence, seq(
    field('receiver', $._expression),
    field('operator', choice(...operators.map((op) => alias(op, $.operator)))),
    field('argument', $._expression),
  ));
}

module.exports = grammar({
  name: 'crystal',

  externals: $ => [
    $._line_break,
    $._line_continuation,
    $._start_of_brace_block,
    $._start_of_hash_or_tuple,
    $._start_of_named_tuple,
    $._start_of_tuple_type,
    $._start_of_named_tuple_type,
    $._start_of_index_operator,
    $._end_of_with_expression,
    $._unary_plus,
    $._unary_minus,
    $._binary_plus,
    $._binary_minus,
    $._unary_wrapping_plus,
    $._unary_wrapping_minus,
    $._binary_wrapping_plus,
    $._binary_wrapping_minus,
    $._unary_star,
    $._binary_star,
    $._unary_double_star,
    $._binary_double_star,
    $._block_ampersand,
    $._binary_ampersand,
    $._beginless_range_operator,
    $._regex_start,
    $._binary_slash,
    $._binary_double_slash,
    $._regular_if_keyword,
    $._modifier_if_keyword,
    $._regular_unless_keyword,
    $._modifier_unless_keyword,
    $._regular_rescue_keyword,
    $._modifier_rescue_keyword,
    $._regular_ensure_keyword,
    $._modifier_ensure_keyword,
    $._modulo_operator,
    $._string_literal_start,
    $._delimited_string_contents,
    $._string_literal_end,
    $._string_percent_literal_start,
    $._command_percent_literal_start,
    $._string_array_percent_literal_start,
    $._symbol_array_percent_literal_start,
    $._regex_percent_literal_start,
    $._percent_literal_end,
    $._delimited_array_element_start,
    $._delimited_array_element_end,
    $.heredoc_start,
    $._heredoc_body_start,
    $.heredoc_content,
    $.heredoc_end,
    $.regex_modifier,
    $._start_of_parenless_args,
    $._end_of_range,
    $._error_recovery,
  ],

  extras: $ => [
    /\s/,
    $.comment,
    $._line_continuation,
    $.heredoc_body,
  ],

  word: $ => $.identifier,

  conflicts: $ => [
    [$._bare_type, $.proc_type],
    [$._bare_type, $.proc_type, $.parenthesized_proc_type],
    [$.type_argument_list, $._bare_type, $.proc_type],
  ],

  rules: {
    source_file: $ => optional($._statements),

    _statements: $ => choice(
      seq(
        repeat1(choice(seq($._statement, $._terminator), ';')),
        optional($._statement),
      ),
      $._statement,
    ),

    _terminator: $ => choice(prec(1, ';'), $._line_break),

    _statement: $ => choice(
      $._expression,
      $.class_def,
      $.struct_def,
      $.module_def,
      $.enum_def,
      $.annotation_def,
      $.annotation,
      $.method_def,
      $.abstract_method_def,
      $.alias,
      $.const_assign,
      $.multi_assign,
      $.require,
      $.return,
      $.next,
      $.break,
      $.modifier_if,
      $.modifier_unless,
      $.modifier_rescue,
      $.modifier_ensure,
    ),

    _parenthesized_statement: $ => prec(1, seq('(', $._statement, optional($._terminator), ')')),

    expressions: $ => seq('(', $._statements, ')'),

    comment: $ => token(prec(-1, seq('#', /[^\n\x00]*/))),

    _expression: $ => choice(
      $.identifier,
      $.special_variable,
      $.instance_var,
      $.class_var,
      $.self,
      $.constant,
      $.pseudo_constant,
      $.generic_instance_type,
      $.heredoc_start,
      $._parenthesized_statement,
      $.expressions,
      $.nil,
      alias($.empty_parens, $.nil),
      $.true,
      $.false,
      $.integer,
      $.float,
      $.char,
      $.string,
      alias($.percent_string, $.string),
      $.chained_string,
      alias($.operator_symbol, $.symbol),
      alias($.named_symbol, $.symbol),
      alias($.quoted_symbol, $.symbol),
      $.command,
      alias($.percent_command, $.command),
      $.regex,
      alias($.percent_regex, $.regex),
      $.array,
      alias($.percent_string_array, $.array),
      alias($.percent_symbol_array, $.array),
      $.hash,
      $.tuple,
      $.named_tuple,
      $.range,
      alias($.beginless_range, $.range),
      $.proc,
      $.call,
      $.index_call,
      $.op_call,
      alias($.wrapping_op_call, $.op_call),
      alias($.exponential_op_call, $.op_call),
      alias($.multiplicative_op_call, $.op_call),
      alias($.additive_op_call, $.op_call),
      alias($.shift_op_call, $.op_call),
      alias($.bitand_op_call, $.op_call),
      alias($.bitor_op_call, $.op_call),
      alias($.equality_op_call, $.op_call),
      alias($.comparison_op_call, $.op_call),
      $.not,
      $.and,
      $.or,
      $.conditional,
      $.assign,
      $.op_assign,
      $.type_declaration,
      $.yield,
      $.typeof,
      $.sizeof,
      $.instance_sizeof,
      $.offsetof,
      $.begin_block,
      $.if,
      $.unless,
      $.while,
      $.until,
      $.case,
      alias($.exhaustive_case, $.case),
    ),

    nil: $ => 'nil',
    empty_parens: $ => seq('(', ')'),
    true: $ => 'true',
    false: $ => 'false',

    integer: $ => choice(
      seq(choice(alias($._unary_plus, '+'), alias($._unary_minus, '-')), token.immediate(INTEGER)),
      token(INTEGER),
    ),

    float: $ => choice(
      seq(choice(alias($._unary_plus, '+'), alias($._unary_minus, '-')), token.immediate(FLOAT)),
      token(FLOAT),
    ),

    char: $ => seq(
      '\'',
      choice(token.immediate(/[^\\]/), $.char_escape_sequence),
      token.immediate('\''),
    ),

    char_escape_sequence: $ => token.immediate(seq('\\', choice(
      /['0\\abefnrtv]/,
      /u[0-9a-fA-F]{4}/,
      /u\{[0-9a-fA-F]{1,6}\}/,
    ))),

    ignored_backslash: $ => token.immediate(/\\[^\x00]/),

    string_escape_sequence: $ => token.immediate(seq('\\', choice(
      /[\n"\\abefnrtv]/,
      /[0-7]{1,3}/,
      /u[0-9a-fA-F]{4}/,
      /u\{[0-9a-fA-F]{1,6}( [0-9a-fA-F]{1,6})*\}/,
      /x[0-9a-fA-F]{2}/,
    ))),

    chained_string: $ => seq($.string, repeat1($.string)),

    string: $ => seq(
      $._string_literal_start,
      repeat(choice(
        $._delimited_string_contents,
        $.string_escape_sequence,
        $.ignored_backslash,
        $.interpolation,
      )),
      $._string_literal_end,
    ),

    percent_string: $ => seq(
      $._string_percent_literal_start,
      // Each kind of literal keeps its own list of parts.
      repeat(choice(
        $.string_escape_sequence,
        $._delimited_string_contents,
        $.ignored_backslash,
        $.interpolation,
      )),
      $._percent_literal_end,
    ),

    percent_command: $ => seq(
      $._command_percent_literal_start,
      repeat(choice(
        $.ignored_backslash,
        $._delimited_string_contents,
        $.string_escape_sequence,
        $.interpolation,
      )),
      $._percent_literal_end,
    ),

    percent_regex: $ => seq(
      $._regex_percent_literal_start,
      repeat(choice(
        $._delimited_string_contents,
        $.regex_escape_sequence,
        $.ignored_backslash,
        $.interpolation,
      )),
      $._percent_literal_end,
      optional($.regex_modifier),
    ),

    interpolation: $ => seq('#{', $._expression, '}'),

    heredoc_body: $ => seq(
      $._heredoc_body_start,
      repeat(choice($.heredoc_content, $.string_escape_sequence, $.ignored_backslash, $.interpolation)),
      $.heredoc_end,
    ),

    percent_array_element: $ => seq(
      $._delimited_array_element_start,
      repeat(choice(
        $._delimited_string_contents,
        $.ignored_backslash,
        alias(token.immediate(/\\\n/), $.ignored_backslash),
      )),
      $._delimited_array_element_end,
    ),

    operator_symbol: $ => token(seq(':', choice(...OPERATOR_METHODS))),
    named_symbol: $ => token(seq(':', /[^\x00-\x40\x5b-\x5e\x60\x7b-\x9f][^\x00-\x2f\x3a-\x40\x5b-\x5e\x60\x7b-\x9f]*[?!]?/)),

    quoted_symbol: $ => seq(
      ':"',
      repeat(choice(
        token.immediate(/[^"\\]/),
        $.string_escape_sequence,
        $.ignored_backslash,
      )),
      token.immediate('"'),
    ),

    command: $ => seq(
      '`',
      repeat(choice(
        token.immediate(/[^\\`]/),
        $.string_escape_sequence,
        $.ignored_backslash,
        $.interpolation,
      )),
      token.immediate('`'),
    ),

    regex: $ => seq(
      alias($._regex_start, '/'),
      repeat(choice(
        token.immediate(/[^\\/]/),
        $.regex_escape_sequence,
        $.interpolation,
      )),
      token.immediate('/'),
      optional($.regex_modifier),
    ),

    // Any other escaped character (a class such as \d or \w) is an escape of
    // its own; inside a percent regex the ignored backslash takes it first.
    regex_escape_sequence: $ => token.immediate(seq('\\', choice(
      /[^\n]/,
      /[\/\\aefnrt]/,
      /[0-7]{1,3}/,
      /c[\x01-\x7f]/,
      /o\{[0-7]+\}/,
      /x[0-9a-fA-F]{1,2}/,
      /x\{[0-9a-fA-F]+\}/,
    ))),

    array: $ => choice(
      seq(
        '[', commaSep1($._expression), optional(','), ']',
        optional(seq(field('of', 'of'), field('of', $._bare_type))),
      ),
      seq('[', ']', field('of', 'of'), field('of', $._bare_type)),
    ),

    percent_string_array: $ => seq(
      $._string_array_percent_literal_start,
      repeat(alias($.percent_array_element, $.string)),
      $._percent_literal_end,
    ),

    percent_symbol_array: $ => seq(
      $._symbol_array_percent_literal_start,
      repeat(alias($.percent_array_element, $.symbol)),
      $._percent_literal_end,
    ),

    hash: $ => choice(
      seq(
        alias($._start_of_hash_or_tuple, '{'),
        commaSep1($.hash_entry), optional(','), '}',
        optional(seq('of', field('of_key', $._bare_type), '=>', field('of_value', $._bare_type))),
      ),
      seq(
        alias($._start_of_hash_or_tuple, '{'), '}',
        'of', field('of_key', $._bare_type), '=>', field('of_value', $._bare_type),
      ),
    ),

    hash_entry: $ => seq($._expression, '=>', $._expression),

    tuple: $ => seq(
      alias($._start_of_hash_or_tuple, '{'),
      commaSep1($._expression), optional(','), '}',
    ),

    implicit_tuple: $ => choice(
      seq(
        alias($._start_of_hash_or_tuple, '{'),
        $.implicit_object_call,
        repeat(seq(',', choice($._expression, $.implicit_object_call))),
        optional(','), '}',
      ),
      seq(
        alias($._start_of_hash_or_tuple, '{'),
        commaSep1($._expression), ',', $.implicit_object_call,
        repeat(seq(',', choice($._expression, $.implicit_object_call))),
        optional(','), '}',
      ),
    ),

    named_tuple: $ => seq(
      alias($._start_of_named_tuple, '{'),
      commaSep1($.named_expr), optional(','), '}',
    ),

    range: $ => prec.left(PREC.RANGE, seq(
      field('begin', $._expression),
      field('operator', alias(choice('..', '...'), $.operator)),
      optional($._end_of_range),
      optional(field('end', $._expression)),
    )),

    beginless_range: $ => prec.left(PREC.RANGE, seq(
      field('operator', alias($._beginless_range_operator, $.operator)),
      optional($._end_of_range),
      optional(field('end', $._expression)),
    )),

    proc: $ => seq(
      '->',
      optional(seq('(', optional(field('params', alias($.proc_param_list, $.param_list))), ')')),
      optional(seq(field('type', /:\s/), field('type', $._bare_type))),
      field('block', choice($.block, alias($.brace_block, $.block))),
    ),

    annotation_def: $ => seq('annotation', field('name', $.constant), repeat($._terminator), 'end'),

    annotation: $ => seq(
      '@[', $.constant,
      optional(field('arguments', alias($.annotation_argument_list, $.argument_list))),
      ']',
    ),

    annotation_argument_list: $ => seq(
      '(', optional(seq(commaSep1(arg($)), optional(','))), ')',
    ),

    module_def: $ => seq(
      optional('private'), 'module',
      field('name', choice($.constant, $.generic_type)),
      optional($._statements), 'end',
    ),

    class_def: $ => seq(
      optional('private'), optional('abstract'), 'class',
      field('name', choice($.constant, $.generic_type)),
      optional(seq('<', field('superclass', choice($.constant, $.generic_instance_type)))),
      optional($._statements), 'end',
    ),

    struct_def: $ => seq(
      optional('private'), optional('abstract'), 'struct',
      field('name', choice($.constant, $.generic_type)),
      optional(seq('<', field('superclass', choice($.constant, $.generic_instance_type)))),
      optional($._statements), 'end',
    ),

    enum_def: $ => seq(
      'enum',
      field('name', alias($._constant_segment, $.constant)),
      optional(seq(field('type', /:\s/), field('type', $._bare_type))),
      optional($._statements), 'end',
    ),

    operator_method: $ => choice(...OPERATOR_METHODS),

    // A line break after the head of an abstract method ends the statement.
    _base_method_def: $ => prec.left(seq(prec.right(1, seq(
      'def',
      optional(seq(field('class', choice($.constant, $.self)), field('class', '.'))),
      field('name', choice($.identifier, alias($.identifier_suffix, $.identifier), alias($.operator_method, $.operator))),
      optional(seq('(', optional(field('params', $.param_list)), ')')),
      optional(seq(field('type', /[ \t]+:\s/), field('type', $._bare_type))),
      optional(field('forall', $.forall)),
    )), optional($._terminator))),

    method_def: $ => seq(
      optional(choice('private', 'protected')),
      $._base_method_def,
      optional($._statements),
      field('rescue', repeat($.rescue_block)),
      field('else', optional($.else)),
      field('ensure', optional($.ensure)),
      'end',
    ),

    abstract_method_def: $ => seq(
      optional(choice('private', 'protected')),
      'abstract',
      $._base_method_def,
    ),

    forall: $ => seq(
      'forall',
      commaSep1(alias($._constant_segment, $.constant)),
    ),

    param_list: $ => choice(
      $.block_param,
      seq(
        commaSep1(choice($.param, $.splat_param, $.double_splat_param)),
        optional(seq(',', optional($.block_param))),
      ),
    ),

    param: $ => seq(
      repeat($.annotation),
      optional(field('extern_name', $.identifier)),
      field('name', choice($.identifier, $.instance_var, $.class_var)),
      optional(seq(field('type', /[ \t]+:\s/), field('type', $._bare_type))),
      optional(seq(field('default', '='), field('default', $._expression))),
    ),

    splat_param: $ => seq(
      repeat($.annotation),
      '*',
      optional(field('name', choice($.identifier, $.instance_var, $.class_var))),
      optional(seq(field('type', /[ \t]+:\s/), field('type', $._bare_type))),
    ),

    double_splat_param: $ => seq(
      repeat($.annotation),
      '**',
      field('name', choice($.identifier, $.instance_var, $.class_var)),
      optional(seq(field('type', /[ \t]+:\s/), field('type', $._bare_type))),
    ),

    block_param: $ => seq(
      repeat($.annotation),
      '&',
      optional(field('name', choice($.identifier, $.instance_var, $.class_var))),
      optional(seq(field('type', /:\s/), field('type', $._bare_type))),
    ),

    return: $ => prec.right(seq('return', optional($._expression))),
    next: $ => prec.right(seq('next', optional($._expression))),
    break: $ => prec.right(seq('break', optional($._expression))),

    yield: $ => prec.right(seq(
      optional(seq('with', field('with', $._expression), $._end_of_with_expression)),
      'yield',
      optional(field('arguments', choice(
        $.argument_list,
        alias($.paren_block_argument_list, $.argument_list),
        alias($.parenless_argument_list, $.argument_list),
        alias($.parenless_block_argument_list, $.argument_list),
      ))),
    )),

    typeof: $ => seq('typeof', '(', commaSep1($._expression), optional(','), ')'),
    sizeof: $ => seq('sizeof', '(', $._bare_type, ')'),
    instance_sizeof: $ => seq('instance_sizeof', '(', $._bare_type, ')'),
    offsetof: $ => seq('offsetof', '(', $._bare_type, ',', choice($.instance_var, $.integer), ')'),

    _constant_segment: $ => /[A-Z][^\x00-\x2f\x3a-\x40\x5b-\x5e\x60\x7b-\x9f]*/,

    constant: $ => prec.right(seq(
      optional('::'), $._constant_segment, repeat(seq('::', $._constant_segment)),
    )),

    pseudo_constant: $ => choice('__LINE__', '__END_LINE__', '__FILE__', '__DIR__'),

    special_variable: $ => /\$(~|\?|[0-9]+\??)/,

    identifier: $ => /[^\x00-\x5e\x60\x7b-\x9f][^\x00-\x2f\x3a-\x40\x5b-\x5e\x60\x7b-\x9f]*/,

    identifier_suffix: $ => /[^\x00-\x5e\x60\x7b-\x9f][^\x00-\x2f\x3a-\x40\x5b-\x5e\x60\x7b-\x9f]*[?!]/,

    instance_var: $ => /@[^\x00-\x5e\x60\x7b-\x9f][^\x00-\x2f\x3a-\x40\x5b-\x5e\x60\x7b-\x9f]*/,

    class_var: $ => /@@[^\x00-\x5e\x60\x7b-\x9f][^\x00-\x2f\x3a-\x40\x5b-\x5e\x60\x7b-\x9f]*/,

    self: $ => 'self',

    named_expr: $ => seq(
      field('name', choice(
        $.identifier,
        alias($.identifier_suffix, $.identifier),
        alias($._constant_segment, $.identifier),
        $.string,
        alias($.percent_string, $.string),
      )),
      token.immediate(':'),
      $._expression,
    ),

    generic_type: $ => seq(
      $.constant, token.immediate('('),
      optional(field('params', alias($.type_param_list, $.param_list))), ')',
    ),

    type_param_list: $ => seq(
      commaSep1(choice($.constant, alias($.constant_splat, $.splat))), optional(','),
    ),

    constant_splat: $ => seq('*', $.constant),

    generic_instance_type: $ => seq(
      $.constant, token.immediate('('),
      optional(field('params', alias($.type_argument_list, $.param_list))), ')',
    ),

    type_argument_list: $ => choice(
      seq($._bare_type, optional(',')),
      seq($._splattable_type, repeat1(seq(',', $._splattable_type)), optional(',')),
      seq(commaSep1($.named_type), optional(',')),
    ),

    _bare_type: $ => choice($._splattable_type, $.proc_type),

    _splattable_type: $ => choice($._type, $.splat_type),

    _type: $ => choice(
      $.constant,
      $.generic_instance_type,
      $.self,
      $.underscore_type,
      $.typeof,
      $.class_type,
      $.union_type,
      $.nilable_type,
      $.pointer_type,
      $.static_array_type,
      $.tuple_type,
      $.named_tuple_type,
      alias($.arrow_proc_type, $.proc_type),
      alias($.parenthesized_proc_type, $.proc_type),
      $._parenthesized_type,
    ),

    underscore_type: $ => '_',

    _parenthesized_type: $ => seq('(', $._bare_type, ')'),

    class_type: $ => prec(1, seq($._type, '.', 'class')),

    union_type: $ => prec.left(2, seq($._type, repeat1(prec.left(2, seq('|', $._type))))),

    nilable_type: $ => prec(1, seq($._type, '?')),

    pointer_type: $ => prec(1, seq($._type, '*')),

    static_array_type: $ => prec(1, seq($._type, '[', $._numeric_type, ']')),

    _numeric_type: $ => choice($.integer, $.constant, $.sizeof, $.instance_sizeof, $.offsetof),

    splat_type: $ => prec.right(seq('*', $._type)),

    tuple_type: $ => seq(
      alias($._start_of_tuple_type, '{'),
      commaSep1($._splattable_type), optional(','), '}',
    ),

    named_tuple_type: $ => seq(
      alias($._start_of_named_tuple_type, '{'),
      commaSep1($.named_type), optional(','), '}',
    ),

    named_type: $ => seq(
      field('name', choice(
        $.identifier,
        alias($.identifier_suffix, $.identifier),
        alias($._constant_segment, $.identifier),
        $.string,
        alias($.percent_string, $.string),
      )),
      token.immediate(':'),
      $._bare_type,
    ),

    proc_type: $ => prec.dynamic(10, prec.right(seq(
      commaSep1($._splattable_type), '->', optional(field('return', $._type)),
    ))),

    arrow_proc_type: $ => prec.dynamic(10, prec.right(seq('->', optional(field('return', $._type))))),

    parenthesized_proc_type: $ => prec.dynamic(10, prec.right(choice(
      seq('(', $._bare_type, ',', ')', '->', optional(field('return', $._type))),
      seq(
        '(', $._splattable_type, repeat1(seq(',', $._splattable_type)), optional(','), ')',
        '->', optional(field('return', $._type)),
      ),
    ))),

    call: $ => prec.right(PREC.POSTFIX, choice(
      seq(
        field('method', choice($.identifier, alias($.identifier_suffix, $.identifier))),
        callTail($),
      ),
      seq(field('method', alias($.identifier_suffix, $.identifier))),
      seq($._dot_call, optional(callTail($))),
    )),

    _dot_call: $ => prec.left(PREC.POSTFIX, choice(
      seq(
        field('receiver', $._expression), '.',
        field('method', choice($.identifier, alias($.identifier_suffix, $.identifier), alias($.operator_method, $.operator))),
      ),
      seq(
        field('receiver', $._expression), '.',
        field('method', alias('[', $.operator)),
        alias($.bare_argument_list, $.argument_list), ']',
        optional(choice('=', token.immediate('?'))),
      ),
    )),

    assign_call: $ => prec.left(PREC.POSTFIX, seq(
      field('receiver', $._expression), '.', field('method', $.identifier),
    )),

    implicit_object_call: $ => prec.right(choice(
      seq(
        field('method', choice(
          alias(token(seq('.', /\s*/, NAME, /[?!]?/)), $.identifier),
          alias(token(seq('.', /\s*/, choice(...OPERATOR_METHODS))), $.operator),
        )),
        optional(callTail($)),
      ),
      alias(token(seq('.', /\s*/, '@', NAME)), $.instance_var),
      alias($.implicit_index_call, $.index_call),
    )),

    implicit_index_call: $ => seq(
      '.', alias($._start_of_index_operator, '['),
      field('arguments', alias($.bare_argument_list, $.argument_list)),
      choice(']', ']?'),
    ),

    index_call: $ => prec.left(PREC.POSTFIX, seq(
      field('receiver', $._expression),
      alias($._start_of_index_operator, '['),
      field('arguments', alias($.bare_argument_list, $.argument_list)),
      choice(']', ']?'),
    )),

    argument_list: $ => seq(
      token.immediate('('), optional(seq(commaSep1(arg($)), optional(','))), ')',
    ),

    paren_block_argument_list: $ => seq(
      token.immediate('('), optional(seq(commaSep1(arg($)), ',')), $.block_argument, ')',
    ),

    parenless_argument_list: $ => prec.right(seq(
      optional($._start_of_parenless_args), commaSep1(arg($)),
    )),

    parenless_block_argument_list: $ => prec.right(seq(
      optional($._start_of_parenless_args), optional(seq(commaSep1(arg($)), ',')), $.block_argument,
    )),

    bare_argument_list: $ => seq(commaSep1(arg($)), optional(',')),

    splat: $ => prec.right(PREC.ASSIGN, seq(alias($._unary_star, '*'), $._expression)),

    double_splat: $ => prec.right(PREC.ASSIGN, seq(alias($._unary_double_star, '**'), $._expression)),

    block_argument: $ => prec.right(PREC.ASSIGN, seq(
      alias($._block_ampersand, '&'),
      choice($._expression, $.implicit_object_call),
    )),

    not: $ => prec(PREC.UNARY, seq('!', $._expression)),

    and: $ => prec.left(PREC.AND, seq($._expression, '&&', $._expression)),

    or: $ => prec.left(PREC.OR, seq($._expression, '||', $._expression)),

    op_call: $ => prec(PREC.UNARY, seq(
      field('operator', choice(alias($._unary_plus, $.operator), alias($._unary_minus, $.operator))),
      field('receiver', $._expression),
    )),

    wrapping_op_call: $ => prec(PREC.UNARY, seq(
      field('operator', choice(
        alias($._unary_wrapping_plus, $.operator),
        alias($._unary_wrapping_minus, $.operator),
        alias('~', $.operator),
      )),
      field('receiver', $._expression),
    )),

    exponential_op_call: $ => binaryOp($, prec.right, PREC.EXPONENTIAL, [$._binary_double_star, '&**']),

    multiplicative_op_call: $ => binaryOp($, prec.left, PREC.MULTIPLICATIVE, [$._binary_star, $._binary_slash, $._binary_double_slash, $._modulo_operator, '&*']),

    additive_op_call: $ => binaryOp($, prec.left, PREC.ADDITIVE, [$._binary_plus, $._binary_minus, $._binary_wrapping_plus, $._binary_wrapping_minus]),

    shift_op_call: $ => binaryOp($, prec.left, PREC.SHIFT, ['<<', '>>']),

    bitand_op_call: $ => binaryOp($, prec.left, PREC.BITAND, [$._binary_ampersand]),

    bitor_op_call: $ => binaryOp($, prec.left, PREC.BITOR, ['^', '|']),

    equality_op_call: $ => binaryOp($, prec.left, PREC.EQUALITY, ['==', '!=', '===', '=~', '!~']),

    comparison_op_call: $ => binaryOp($, prec.left, PREC.COMPARISON, ['<', '<=', '>', '>=', '<=>']),

    op_assign: $ => prec.right(PREC.ASSIGN, seq(
      field('lhs', target($)), choice(...OP_ASSIGN), field('rhs', $._expression),
    )),

    conditional: $ => prec.right(PREC.CONDITIONAL, seq(
      field('cond', $._expression), '?', field('then', $._expression), ':', field('else', $._expression),
    )),

    assign: $ => prec.right(PREC.ASSIGN, seq(
      field('lhs', target($)), '=', field('rhs', $._expression),
    )),

    // Inside a conditional, a name before its ":" ends the branch.
    type_declaration: $ => prec.right(-1, seq(
      field('var', choice($.identifier, $.instance_var, $.class_var)),
      ':', token.immediate(/\s/),
      field('type', $._bare_type),
      optional(seq('=', field('value', $._expression))),
    )),

    multi_assign: $ => prec.right(PREC.ASSIGN, seq(
      choice(
        seq(
          repeat1(seq(field('lhs', choice(target($), alias($.target_splat, $.splat))), ',')),
          field('lhs', choice(target($), alias($.target_splat, $.splat))),
        ),
        field('lhs', alias($.target_splat, $.splat)),
      ),
      '=',
      repeat(seq(field('rhs', $._expression), ',')),
      field('rhs', $._expression),
    )),

    target_splat: $ => prec(PREC.CONDITIONAL, seq('*', target($))),

    const_assign: $ => prec.right(seq(
      optional('private'), field('lhs', $.constant), '=', field('rhs', $._statement),
    )),

    alias: $ => seq(optional('private'), 'alias', field('name', $.constant), '=', field('type', $._bare_type)),

    block: $ => seq(
      'do',
      optional(seq('|', field('params', alias($.block_body_param_list, $.param_list)), '|')),
      optional($._statements),
      field('rescue', repeat($.rescue_block)),
      field('else', optional($.else)),
      field('ensure', optional($.ensure)),
      'end',
    ),

    brace_block: $ => seq(
      alias($._start_of_brace_block, '{'),
      optional(seq('|', field('params', alias($.block_body_param_list, $.param_list)), '|')),
      optional($._statements),
      '}',
    ),

    block_body_param_list: $ => seq(
      commaSep1(choice(
        alias($.block_body_param, $.param),
        alias($.block_body_splat_param, $.splat_param),
        $._block_body_nested_param,
      )),
      optional(','),
    ),

    block_body_param: $ => field('name', $.identifier),
    block_body_splat_param: $ => seq('*', field('name', $.identifier)),

    _block_body_nested_param: $ => seq(
      '(', commaSep1(alias($.block_body_param, $.param)), optional(','), ')',
    ),

    proc_param_list: $ => seq(commaSep1($.param), optional(',')),

    begin_block: $ => seq(
      'begin', optional($._terminator), optional($._statements),
      field('rescue', repeat($.rescue_block)),
      field('else', optional($.else)),
      field('ensure', optional($.ensure)),
      'end',
    ),

    rescue_block: $ => seq(
      alias($._regular_rescue_keyword, 'rescue'),
      optional(choice(
        seq(field('variable', $.identifier), ': ', field('type', $._bare_type)),
        field('type', $._bare_type),
        field('variable', $.identifier),
      )),
      $._terminator,
      optional($._statements),
    ),

    ensure: $ => seq(alias($._regular_ensure_keyword, 'ensure'), optional($._statements)),

    while: $ => seq('while', field('condition', $._expression), $._terminator, optional($._statements), 'end'),

    until: $ => seq('until', field('condition', $._expression), $._terminator, optional($._statements), 'end'),

    if: $ => seq(
      alias($._regular_if_keyword, 'if'),
      field('cond', $._expression), $._terminator,
      field('then', optional($.then)),
      field('else', optional(choice($.else, $.elsif))),
      'end',
    ),

    elsif: $ => seq(
      'elsif', field('cond', $._expression), $._terminator,
      field('then', optional($.then)),
      field('else', optional(choice($.else, $.elsif))),
    ),

    else: $ => seq('else', optional($._statements)),

    then: $ => $._statements,

    unless: $ => seq(
      alias($._regular_unless_keyword, 'unless'),
      field('cond', $._expression), $._terminator,
      field('then', optional($.then)),
      field('else', optional($.else)),
      'end',
    ),

    require: $ => seq('require', $.string),

    modifier_if: $ => prec.left(PREC.MODIFIER, seq(
      field('then', $._statement), alias($._modifier_if_keyword, 'if'), field('cond', $._expression),
    )),

    modifier_unless: $ => prec.left(PREC.MODIFIER, seq(
      field('then', $._statement), alias($._modifier_unless_keyword, 'unless'), field('cond', $._expression),
    )),

    modifier_rescue: $ => prec.left(PREC.MODIFIER, seq(
      $._statement, alias($._modifier_rescue_keyword, 'rescue'), field('rescue', $._expression),
    )),

    modifier_ensure: $ => prec.left(PREC.MODIFIER, seq(
      $._statement, alias($._modifier_ensure_keyword, 'ensure'), field('ensure', $._expression),
    )),

    when: $ => seq(
      'when',
      field('cond', choice($._expression, $.implicit_object_call, alias($.implicit_tuple, $.tuple))),
      repeat(seq(',', field('cond', choice($._expression, $.implicit_object_call, alias($.implicit_tuple, $.tuple))))),
      choice($._terminator, 'then'),
      optional($._statements),
    ),

    case: $ => seq('case', field('cond', $._expression), repeat($.when), optional($.else), 'end'),

    in: $ => seq(
      'in',
      field('cond', inCond($)),
      repeat(seq(',', field('cond', inCond($)))),
      choice($._terminator, 'then'),
      optional($._statements),
    ),

    exhaustive_case: $ => seq('case', field('cond', $._expression), repeat1($.in), 'end'),

  },
});
