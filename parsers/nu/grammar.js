/**
 * Nushell grammar.
 *
 * Statements, declarations and pipelines exist in a plain form (scripts,
 * blocks, closures: a line end ends a statement) and a parenthesised form
 * (inside parentheses: statements end at ";" and line ends continue the
 * pipeline). Words are cut by the lexer wherever a keyword, number, range,
 * date or operator begins them, and the rules put them back together.
 */

// Binary operator levels, loosest first; "not" sits between bit-or and and.
const PREC = {
  or: 1,
  xor: 2,
  and: 3,
  not: 4,
  bit_or: 5,
  bit_xor: 6,
  bit_and: 7,
  regex: 8,
  membership: 9,
  comparative: 10,
  bit_shift: 11,
  additive: 12,
  multiplicative: 13,
  power: 14,
};

// Lexical precedence of bare words and command names: below every other token.
const WORD_PREC = -1;

const OPERATOR_LEVELS = [
  ['**', PREC.power], ['++', PREC.power],
  ['*', PREC.multiplicative], ['/', PREC.multiplicative],
  ['mod', PREC.multiplicative], ['//', PREC.multiplicative],
  ['+', PREC.additive], ['-', PREC.additive],
  ['bit-shl', PREC.bit_shift], ['bit-shr', PREC.bit_shift],
  ['==', PREC.comparative], ['!=', PREC.comparative],
  ['<', PREC.comparative], ['<=', PREC.comparative],
  ['>', PREC.comparative], ['>=', PREC.comparative],
  ['older-than', PREC.comparative], ['newer-than', PREC.comparative],
  ['in', PREC.membership], ['not-in', PREC.membership],
  ['has', PREC.membership], ['not-has', PREC.membership],
  ['starts-with', PREC.membership], ['not-starts-with', PREC.membership],
  ['ends-with', PREC.membership], ['not-ends-with', PREC.membership],
  ['=~', PREC.regex], ['!~', PREC.regex],
  ['like', PREC.regex], ['not-like', PREC.regex],
  ['bit-and', PREC.bit_and],
  ['bit-xor', PREC.bit_xor],
  ['bit-or', PREC.bit_or],
  ['and', PREC.and],
  ['xor', PREC.xor],
  ['or', PREC.or],
];

// The operators that may continue a command name made of a number.
const NAME_OPERATORS = [
  '**', '++', '*', '/', 'mod', '//', '+', '-', 'bit-shl', 'bit-shr',
  '=~', '!~', 'like', 'not-like', 'bit-and', 'bit-xor', 'bit-or',
  'and', 'xor', 'or', 'in', 'not-in', 'has', 'not-has', 'starts-with',
  'not-starts-with', 'ends-with', 'not-ends-with', '==', '!=', '<', '<=',
  '>', '>=', 'older-than', 'newer-than',
];

const WHERE_OPERATORS = [
  'in', 'not-in', 'has', 'not-has', 'starts-with', 'not-starts-with',
  'ends-with', 'not-ends-with', '==', '!=', '<', '<=', '>', '>=',
  'older-than', 'newer-than', '=~', '!~', 'like', 'not-like',
];

const PIPES = ['|', 'err>|', 'out>|', 'e>|', 'o>|', 'err+out>|', 'out+err>|', 'o+e>|', 'e+o>|'];

const REDIRECTIONS = [
  'err>', 'out>', 'e>', 'o>', 'err+out>', 'out+err>', 'o+e>', 'e+o>',
  'err>>', 'out>>', 'e>>', 'o>>', 'err+out>>', 'out+err>>', 'o+e>>', 'e+o>>',
];

// Keywords that a command name may begin with (cut by the lexer, rejoined
// by cmd_identifier). The first group ends with the first keyword that
// no earlier rule uses.
const PREFIX_KEYWORDS_1 = ['export', 'alias', 'let', 'mut', 'const', 'def'];
const PREFIX_KEYWORDS_2 = [
  'use', 'export-env', 'extern', 'module', 'type', 'for', 'loop', 'while',
  'if', 'else', 'try', 'catch', 'finally', 'match', 'in', 'true', 'false',
  'null',
];

// Keywords a record key may be.
const KEY_KEYWORDS = PREFIX_KEYWORDS_1.concat(PREFIX_KEYWORDS_2);

// Keywords that a "^" or "%" turns into a command name.
const HEAD_KEYWORDS = [
  'alias', 'let', 'mut', 'const', 'def', 'use', 'export-env', 'extern',
  'module', 'type', 'for', 'loop', 'while', 'if', 'else', 'try', 'catch',
  'finally', 'match', 'in',
];

// Characters that end words: the blanks and line ends.
const WS = '\\t-\\r ';

// Command-name characters: everything except white space, quotes, the
// backtick and ( ) , : ; < = > [ ] { | }.
const CMD_EXCL = WS + '"\'`(),:;<=>\\[\\]{|}';
const CMD_CHAR = `[^${CMD_EXCL}]`;

// Bare-word classes.
const WORD_EXCL = WS + '"\'();\\[\\]`{|}';
const LIST_EXCL = WORD_EXCL + ',';
const RECORD_EXCL = WORD_EXCL + ',:>';
const AFTER_EXPR_EXCL = WS + '();|';
const LIST_AFTER_EXPR_EXCL = WS + '(),;\\[\\]|';
const RECORD_AFTER_EXPR_EXCL = WS + '(),:;{|}\\x00';
const REDIRECT_EXCL = WS + '();{|}\\x00';
const PATH_HEAD_EXCL = WS + '!(),.:;?\\[\\]{|}';

const re = (source) => new RegExp(source);

const INF = /\+?inf/;
const NEG_INF = /-inf/;
const NAN = /[+-]?(NaN|nan)/;

module.exports = grammar({
  name: 'nu',

  word: $ => $.identifier,

  extras: $ => [$.comment, /[ \t]/],

  inline: $ => [$._terminator],

  externals: $ => [
    $.raw_string_begin,
    $.raw_string_content,
    $.raw_string_end,
  ],

  conflicts: $ => [
    [$._match_pattern_record, $.val_record],
    [$._match_pattern_record_body, $.record_body],
    [$._match_pattern_record_body, $._value],
    [$._match_pattern_record, $.val_record, $.val_closure],
    [$._match_pattern_list, $.val_list],
    [$.val_range],
    [$._match_pattern_list_body, $.val_entry],
    [$._match_pattern_expression, $.val_entry],
    [$._match_pattern_value, $._value],
    [$._match_pattern_list_body, $.list_body],
    [$._match_pattern_list_body, $.list_body, $._table_head],
    [$.block, $.val_record, $.val_closure],
    [$._binary_predicate_parenthesized],
    [$._match_pattern_list_body],
    [$._match_pattern_list_body, $._table_head],
    [$.block, $.val_closure],
    [$.parameter, $.param_type, $.param_value],
    [$._expr_binary_parenthesized],
    [$.ctrl_if_parenthesized],
    [$._block_body],
    [$._expr_unary_not_parenthesized, $._expr_binary_parenthesized],
    [$.where_command_parenthesized],
    [$._parenthesized_body],
    [$.ctrl_try_parenthesized],
    [$.val_range, $._val_range],
    [$.list_body],
    [$.record_entry, $._command_head],
    [$.val_record, $.val_closure],
    [$._block_body, $.val_closure],
    [$._block_body, $.record_body, $.val_closure],
    [$._command_parenthesized],
    [$._expression_parenthesized, $._expr_binary_expression_parenthesized],
    [$.pipeline_parenthesized],
    [$.list_body, $._table_head],
    [$.pipeline],
    [$.shebang, $._block_body],],

  rules: {
    nu_script: $ => seq(optional($.shebang), optional($._block_body)),

    shebang: $ => seq(
      optional($._repeat_newline),
      '#!',
      token.immediate(/[^\n\x00]*\n?/),
    ),

    _block_body_statement: $ => choice($._declaration, $._statement),

    _declaration: $ => choice(
      $.decl_alias,
      $.decl_def,
      $.decl_export,
      $.decl_extern,
      $.decl_module,
      $.decl_type,
      $.decl_use,
    ),

    decl_alias: $ => seq(
      optional('export'),
      'alias',
      $._command_name,
      '=',
      field('value', $.pipeline),
    ),

    stmt_let: $ => seq('let', $._assignment_pattern),

    stmt_mut: $ => seq('mut', $._assignment_pattern),

    stmt_const: $ => seq(optional('export'), 'const', $._assignment_pattern),

    assignment: $ => $._mutable_assignment_pattern,

    _assignment_pattern: $ => seq(
      field('name', $._variable_name),
      field('type', optional($.param_type)),
      '=',
      field('value', $.pipeline),
    ),

    _mutable_assignment_pattern: $ => seq(
      field('lhs', $.val_variable),
      field('opr', choice('=', '+=', '-=', '*=', '/=', '++=')),
      field('rhs', $.pipeline),
    ),

    _statement: $ => choice(
      $.stmt_let,
      $.stmt_mut,
      $.stmt_const,
      $.pipeline,
      $._ctrl_statement,
    ),

    pipeline: $ => seq(
      repeat(seq($.pipe_element, $._pipe_separator, optional($._newline))),
      $.pipe_element,
    ),

    _block_body_statement_parenthesized: $ => choice(
      $._declaration_parenthesized,
      $._statement_parenthesized,
    ),

    _declaration_parenthesized: $ => choice(
      alias($.decl_alias_parenthesized, $.decl_alias),
      $.decl_def,
      $.decl_export,
      $.decl_extern,
      $.decl_module,
      $.decl_type,
      $.decl_use,
    ),

    decl_alias_parenthesized: $ => seq(
      optional('export'),
      'alias',
      $._command_name,
      '=',
      field('value', alias($.pipeline_parenthesized, $.pipeline)),
    ),

    stmt_let_parenthesized: $ => seq('let', $._assignment_pattern_parenthesized),

    stmt_mut_parenthesized: $ => seq('mut', $._assignment_pattern_parenthesized),

    stmt_const_parenthesized: $ => seq(
      optional('export'),
      'const',
      $._assignment_pattern_parenthesized,
    ),

    assignment_parenthesized: $ => $._mutable_assignment_pattern_parenthesized,

    _assignment_pattern_parenthesized: $ => seq(
      field('name', $._variable_name),
      field('type', optional($.param_type)),
      '=',
      field('value', alias($.pipeline_parenthesized, $.pipeline)),
    ),

    _mutable_assignment_pattern_parenthesized: $ => seq(
      field('lhs', $.val_variable),
      field('opr', choice('=', '+=', '-=', '*=', '/=', '++=')),
      field('rhs', alias($.pipeline_parenthesized, $.pipeline)),
    ),

    _statement_parenthesized: $ => choice(
      alias($.stmt_let_parenthesized, $.stmt_let),
      alias($.stmt_mut_parenthesized, $.stmt_mut),
      alias($.stmt_const_parenthesized, $.stmt_const),
      alias($.pipeline_parenthesized, $.pipeline),
      $._ctrl_statement,
    ),

    pipeline_parenthesized: $ => seq(
      repeat(seq(
        alias($.pipe_element_parenthesized, $.pipe_element),
        $._pipe_separator,
        optional($._repeat_newline),
      )),
      alias($.pipe_element_parenthesized, $.pipe_element),
    ),

    _block_body: $ => choice(
      seq(
        repeat($._terminator),
        repeat(seq($._block_body_statement, repeat1($._terminator))),
        $._block_body_statement,
        repeat($._terminator),
      ),
      repeat1($._terminator),
    ),

    cmd_identifier: $ => choice(
      token(prec(WORD_PREC, re(`[^${CMD_EXCL}#$\\-@^0-9\\x00]${CMD_CHAR}*`))),
      seq(
        alias(choice(...PREFIX_KEYWORDS_1), '_prefix'),
        token.immediate(re(`${CMD_CHAR}+`)),
      ),
      seq(
        alias(choice(...PREFIX_KEYWORDS_2, INF, NEG_INF, NAN), '_prefix'),
        token.immediate(re(`${CMD_CHAR}+`)),
      ),
      seq(
        $._val_number_decimal,
        optional(alias(choice($.filesize_unit, $.duration_unit), '_unit')),
        optional(choice(...NAME_OPERATORS.map(op => token.immediate(op)))),
        token.immediate(prec(WORD_PREC, re(`${CMD_CHAR}*`))),
      ),
    ),

    long_flag_identifier: $ => token.immediate(/[_0-9\p{XID_Start}][\p{XID_Continue}\-.?]*/),

    _command_name: $ => choice(
      field('unquoted_name', $.cmd_identifier),
      field('quoted_name', $.val_string),
    ),

    _variable_name: $ => choice(
      field('var_name', $.identifier),
      field('dollar_name', $.val_variable),
    ),

    _newline: $ => /\r?\n/,

    _space: $ => /[ \t]+/,

    _terminator: $ => choice(';', $._newline),

    _repeat_newline: $ => repeat1($._newline),

    _pipe_separator: $ => repeat1(seq(optional($._repeat_newline), choice(...PIPES))),

    attribute_identifier: $ => token.immediate(/[0-9\p{XID_Start}][\p{XID_Continue}\-]*/),

    attribute_list: $ => repeat1(seq($.attribute, $._terminator)),

    attribute: $ => seq(
      '@',
      field('type', $.attribute_identifier),
      repeat(seq($._space, optional($._cmd_arg))),
    ),

    decl_def: $ => seq(
      optional($.attribute_list),
      optional('export'),
      'def',
      $._decl_def_tail,
    ),

    _decl_def_tail: $ => seq(
      repeat($.long_flag),
      $._command_name,
      repeat($.long_flag),
      field('parameters', choice($.parameter_parens, $.parameter_bracks)),
      optional(field('return_type', $.returns)),
      field('body', $.block),
    ),

    decl_export: $ => seq('export-env', field('body', $.block)),

    decl_extern: $ => seq(
      optional($.attribute_list),
      optional('export'),
      'extern',
      $._decl_extern_tail,
    ),

    _decl_extern_tail: $ => seq(
      repeat($.long_flag),
      $._command_name,
      field('signature', choice($.parameter_parens, $.parameter_bracks)),
      optional(field('body', $.block)),
    ),

    decl_module: $ => seq(
      optional('export'),
      'module',
      $._command_name,
      optional(field('body', $.block)),
    ),

    decl_type: $ => seq(
      optional('export'),
      'type',
      field('name', alias($._type_name, $.flat_type)),
      '=',
      $._type_annotation,
    ),

    decl_use: $ => seq(
      optional('export'),
      'use',
      field('module', choice(
        $.expr_parenthesized,
        $.val_variable,
        $.val_string,
        $.val_interpolated,
        $.unquoted,
      )),
      optional(field('import_pattern', $.scope_pattern)),
    ),

    returns: $ => seq(optional(':'), choice($._one_type, $._multiple_types)),

    _one_type: $ => seq($._type_annotation, '->', $._type_annotation),

    _types_body: $ => seq(
      repeat($._newline),
      repeat(seq($._one_type, repeat1($._entry_separator))),
      $._one_type,
      repeat($._entry_separator),
    ),

    _multiple_types: $ => seq('[', optional($._types_body), ']'),

    parameter_parens: $ => seq('(', optional($._repeat_newline), repeat($.parameter), ')'),

    parameter_bracks: $ => seq('[', optional($._repeat_newline), repeat($.parameter), ']'),

    parameter_pipes: $ => seq('|', optional($._repeat_newline), repeat($.parameter), '|'),

    parameter: $ => choice(
      seq(
        $._param_name,
        repeat(choice($.param_type, $.param_value)),
        repeat(choice($._newline, ',')),
      ),
      seq(
        field('param_long_flag', $.param_long_flag),
        optional(field('flag_capsule', $.flag_capsule)),
        repeat(choice($.param_type, $.param_value)),
        repeat(choice($._newline, ',')),
      ),
    ),

    _param_name: $ => choice(
      field('param_name', seq(optional('$'), $.identifier)),
      field('param_rest', $.param_rest),
      field('param_optional', $.param_opt),
      field('param_short_flag', $.param_short_flag),
    ),

    param_type: $ => seq(
      optional($._repeat_newline),
      ':',
      optional($._repeat_newline),
      $._type_annotation,
      optional(field('completion', $.param_completer)),
    ),

    param_value: $ => seq(
      optional($._repeat_newline),
      '=',
      optional($._repeat_newline),
      field('param_value', choice(
        $.expr_parenthesized,
        $.val_range,
        $._value,
        $._bare_record_item,
      )),
    ),

    _type_annotation: $ => field('type', choice(
      $.flat_type,
      $.collection_type,
      $.list_type,
      $.composite_type,
    )),

    _all_type: $ => field('type', choice(
      $.flat_type,
      $.collection_type,
      $.list_type,
      $.composite_type,
    )),

    _type_name: $ => /[_\p{XID_Start}][\p{XID_Continue}\-]*/,

    flat_type: $ => field('flat_type', choice($._type_name, 'list', 'record', 'table', 'error')),

    _collection_annotation: $ => seq(
      ':',
      $._all_type,
      optional(field('completion', $.param_completer)),
    ),

    _collection_entry: $ => seq(
      field('key', alias(choice($.val_string, $._unquoted_in_record), $.identifier)),
      optional($._collection_annotation),
    ),

    _collection_body: $ => seq(
      repeat($._newline),
      repeat(seq($._collection_entry, repeat1($._entry_separator))),
      $._collection_entry,
      repeat($._entry_separator),
    ),

    collection_type: $ => seq(
      choice('record', 'table'),
      token.immediate('<'),
      optional($._collection_body),
      '>',
    ),

    list_type: $ => seq(
      'list',
      token.immediate('<'),
      optional(field('inner', $._all_type)),
      optional(field('completion', $.param_completer)),
      '>',
    ),

    _composite_argument_body: $ => seq(
      repeat($._newline),
      repeat(seq($._all_type, repeat1($._entry_separator))),
      $._all_type,
      repeat($._entry_separator),
    ),

    composite_type: $ => seq(
      'oneof',
      token.immediate('<'),
      $._composite_argument_body,
      '>',
    ),

    param_completer: $ => choice(
      seq(token.immediate('@'), field('command', choice($.cmd_identifier, $.val_string))),
      seq(token.immediate('@'), field('constant', choice($.val_variable, $.val_list, $.val_record))),
    ),

    param_rest: $ => seq('...', optional('$'), field('name', $.identifier)),

    param_opt: $ => seq(field('name', $.identifier), token.immediate('?')),

    param_long_flag: $ => seq('--', $.long_flag_identifier),

    flag_capsule: $ => seq('(', $.param_short_flag, ')'),

    param_short_flag: $ => seq('-', field('name', $.param_short_flag_identifier)),

    param_short_flag_identifier: $ => token.immediate(/[\p{XID_Continue}\p{P}\p{S}]/),

    _ctrl_statement: $ => choice($.ctrl_for, $.ctrl_loop, $.ctrl_while),

    _ctrl_expression: $ => choice($.ctrl_if, $.ctrl_match, $.ctrl_try),

    _ctrl_expression_parenthesized: $ => choice(
      alias($.ctrl_if_parenthesized, $.ctrl_if),
      $.ctrl_match,
      alias($.ctrl_try_parenthesized, $.ctrl_try),
    ),

    ctrl_for: $ => seq(
      'for',
      field('looping_var', $._variable_name),
      'in',
      field('iterable', $._expression),
      field('body', $.block),
    ),

    ctrl_loop: $ => seq('loop', field('body', $.block)),

    ctrl_while: $ => seq(
      'while',
      field('condition', $._expression),
      field('body', $.block),
    ),

    ctrl_if: $ => choice(
      seq(
        'if',
        field('condition', $._expression),
        field('then_branch', $.block),
      ),
      seq(
        'if',
        field('condition', $._expression),
        field('then_branch', $.block),
        'else',
        field('else_branch', $.ctrl_if),
      ),
      seq(
        'if',
        field('condition', $._expression),
        field('then_branch', $.block),
        'else',
        field('else_block', choice($.block, $._expression, $.command)),
      ),
    ),

    ctrl_if_parenthesized: $ => seq(
      'if',
      optional($._repeat_newline),
      field('condition', $._expression_parenthesized),
      optional($._repeat_newline),
      field('then_branch', $.block),
      optional($._ctrl_else_parenthesized),
    ),

    _ctrl_else_parenthesized: $ => choice(
      seq(
        optional($._repeat_newline),
        'else',
        optional($._repeat_newline),
        field('else_branch', alias($.ctrl_if_parenthesized, $.ctrl_if)),
      ),
      seq(
        optional($._repeat_newline),
        'else',
        optional($._repeat_newline),
        field('else_block', choice($.block, $._expression_parenthesized, $.command)),
      ),
    ),

    _ctrl_match_body: $ => seq(
      repeat($._newline),
      repeat(seq(choice($.match_arm, $.default_arm), repeat1($._entry_separator))),
      choice($.match_arm, $.default_arm),
      repeat($._entry_separator),
    ),

    ctrl_match: $ => seq(
      'match',
      field('scrutinee', choice(
        $.expr_parenthesized,
        $.val_range,
        $._value,
        alias($.unquoted, $.val_string),
      )),
      '{',
      optional($._ctrl_match_body),
      '}',
    ),

    match_arm: $ => choice(
      prec.dynamic(10, seq(
        field('pattern', $.match_pattern),
        '=>',
        field('expression', $.block),
      )),
      seq(
        field('pattern', $.match_pattern),
        '=>',
        field('expression', choice($.expr_parenthesized, $.val_range, $._value)),
      ),
    ),

    default_arm: $ => choice(
      prec.dynamic(10, seq(
        field('default_pattern', '_'),
        '=>',
        field('expression', $.block),
      )),
      seq(
        field('default_pattern', '_'),
        '=>',
        field('expression', choice($.expr_parenthesized, $.val_range, $._value)),
      ),
    ),

    match_pattern: $ => choice(
      seq('_', $.match_guard),
      seq(
        $._match_pattern,
        repeat(seq(optional($._newline), '|', $._match_pattern)),
        optional($.match_guard),
      ),
    ),

    _match_pattern: $ => choice(
      $._match_pattern_expression,
      alias($.unquoted, $.val_string),
    ),

    match_guard: $ => seq('if', $._expression),

    _match_pattern_expression: $ => choice(
      $._match_pattern_value,
      $.expr_parenthesized,
      $.val_range,
    ),

    _match_pattern_value: $ => choice(
      $.val_date,
      alias($._match_pattern_record, $.val_record),
      $.val_nothing,
      $.val_bool,
      $.val_variable,
      $.val_number,
      $.val_duration,
      $.val_filesize,
      $.val_binary,
      $.val_string,
      $.val_table,
      alias($._match_pattern_list, $.val_list),
    ),

    _match_pattern_list_body: $ => choice(
      repeat1(choice($._newline, ',')),
      seq(
        repeat($._newline),
        repeat(seq(
          field('entry', choice($._match_pattern_expression, $._bare_list_item)),
          repeat1($._entry_separator),
        )),
        field('entry', choice($._match_pattern_expression, $._bare_list_item)),
        repeat($._entry_separator),
      ),
    ),

    _match_pattern_list: $ => choice(
      seq(
        '[',
        optional(alias($._match_pattern_list_body, $.list_body)),
        ']',
      ),
      seq(
        '[',
        optional(alias($._match_pattern_list_body, $.list_body)),
        field('rest', choice('..', alias($._match_pattern_rest, $.val_variable))),
        optional(seq(
          repeat1($._entry_separator),
          optional(alias($._match_pattern_list_body, $.list_body)),
        )),
        ']',
      ),
    ),

    _match_pattern_rest: $ => seq('..', token.immediate('$'), $.identifier),

    _match_pattern_record_body: $ => seq(
      repeat($._newline),
      repeat(seq(
        field('entry', choice($.val_variable, $.record_entry)),
        repeat1($._entry_separator),
      )),
      field('entry', choice($.val_variable, $.record_entry)),
      repeat($._entry_separator),
    ),

    _match_pattern_record: $ => seq(
      '{',
      optional(alias($._match_pattern_record_body, $.record_body)),
      '}',
      optional($.cell_path),
    ),

    ctrl_try: $ => seq(
      'try',
      field('try_branch', $.block),
      optional(seq('catch', field('catch_branch', $._blosure))),
      optional(seq('finally', field('finally_branch', $._blosure))),
    ),

    ctrl_try_parenthesized: $ => seq(
      'try',
      optional($._repeat_newline),
      field('try_branch', $.block),
      optional($._ctrl_catch_parenthesized),
      optional($._ctrl_finally_parenthesized),
    ),

    _ctrl_catch_parenthesized: $ => seq(
      optional($._repeat_newline),
      'catch',
      optional($._repeat_newline),
      field('catch_branch', $._blosure),
    ),

    _ctrl_finally_parenthesized: $ => seq(
      optional($._repeat_newline),
      'finally',
      optional($._repeat_newline),
      field('finally_branch', $._blosure),
    ),

    // A line end after the name ends this form: it is never the line end
    // that a type may begin with.
    _stmt_let_element: $ => prec.left(1, seq(
      'let',
      field('name', $._variable_name),
      field('type', optional($.param_type)),
    )),

    pipe_element: $ => choice(
      seq(repeat(seq($.env_var, repeat1($._space))), $.command),
      seq(repeat(seq($.env_var, repeat1($._space))), $._expression, optional($.redirection)),
      $.assignment,
      $._ctrl_expression,
      $.where_command,
      alias($._stmt_let_element, $.stmt_let),
    ),

    pipe_element_parenthesized: $ => choice(
      seq(
        repeat(seq($.env_var, repeat1(choice($._space, $._newline)))),
        alias($._command_parenthesized, $.command),
      ),
      seq(
        repeat(seq($.env_var, repeat1(choice($._space, $._newline)))),
        $._expression_parenthesized,
        optional($.redirection),
      ),
      alias($.assignment_parenthesized, $.assignment),
      $._ctrl_expression_parenthesized,
      alias($.where_command_parenthesized, $.where_command),
      alias($._stmt_let_element, $.stmt_let),
    ),

    scope_pattern: $ => choice(
      $._command_name,
      field('wildcard', $.wild_card),
      field('command_list', $.command_list),
    ),

    wild_card: $ => '*',

    _command_list_body: $ => seq(
      repeat($._newline),
      repeat(seq(field('cmd', $._command_name), repeat1($._entry_separator))),
      field('cmd', $._command_name),
      repeat($._entry_separator),
    ),

    command_list: $ => seq('[', optional($._command_list_body), ']'),

    block: $ => seq('{', optional($._block_body), '}'),

    _blosure: $ => choice($.block, $.val_closure),

    _where_predicate_lhs_path_head: $ => choice(
      seq(
        token(prec(WORD_PREC, re(`[^${PATH_HEAD_EXCL}"'\`#$][^${PATH_HEAD_EXCL}]*`))),
        optional($._path_suffix),
      ),
      seq($.val_string, optional($._path_suffix)),
    ),

    _where_predicate_lhs: $ => seq(
      alias($._where_predicate_lhs_path_head, $.path),
      repeat($.path),
    ),

    _row_condition_head: $ => choice(
      alias(token(seq('where', /[ \t]/)), 'where'),
      alias(token(seq('any', /[ \t]/)), 'any'),
      alias(token(seq('all', /[ \t]/)), 'all'),
    ),

    _row_condition_head_parenthesized: $ => choice(
      alias(token(seq('where', /[ \t\n]|\r\n/)), 'where'),
      alias(token(seq('any', /[ \t]/)), 'any'),
      alias(token(seq('all', /[ \t]/)), 'all'),
    ),

    _row_condition_flag: $ => choice(
      alias($._long_flag_plain, $.long_flag),
      alias($._short_flag_plain, $.short_flag),
    ),

    _long_flag_plain: $ => seq('--', field('name', $.long_flag_identifier)),

    _short_flag_plain: $ => seq('-', field('name', $.short_flag_identifier)),

    where_command: $ => choice(
      seq($._row_condition_head, field('flag', $._row_condition_flag)),
      seq($._row_condition_head, field('predicate', alias($._binary_predicate, $.where_predicate))),
      seq($._row_condition_head, field('predicate', $.where_predicate)),
      seq($._row_condition_head, field('predicate', $.val_closure)),
    ),

    where_command_parenthesized: $ => choice(
      seq(
        $._row_condition_head_parenthesized,
        optional($._repeat_newline),
        field('flag', $._row_condition_flag),
        optional($._repeat_newline),
      ),
      seq(
        $._row_condition_head_parenthesized,
        optional($._repeat_newline),
        field('predicate', alias($._binary_predicate_parenthesized, $.where_predicate)),
        optional($._repeat_newline),
      ),
      seq(
        $._row_condition_head_parenthesized,
        optional($._repeat_newline),
        field('predicate', $.where_predicate),
        optional($._repeat_newline),
      ),
      seq(
        $._row_condition_head_parenthesized,
        optional($._repeat_newline),
        field('predicate', $.val_closure),
        optional($._repeat_newline),
      ),
    ),

    _binary_predicate: $ => choice(
      ...[['and', PREC.and], ['xor', PREC.xor], ['or', PREC.or]].map(([op, level]) =>
        prec.left(level, seq(
          field('lhs', choice($.where_predicate, $._binary_predicate)),
          field('opr', op),
          field('rhs', choice($.where_predicate, $._binary_predicate)),
        ))),
    ),

    _binary_predicate_parenthesized: $ => choice(
      ...[['and', PREC.and], ['xor', PREC.xor], ['or', PREC.or]].map(([op, level]) =>
        prec.left(level, seq(
          field('lhs', choice($.where_predicate, $._binary_predicate_parenthesized)),
          optional($._repeat_newline),
          field('opr', op),
          optional($._repeat_newline),
          field('rhs', choice($.where_predicate, $._binary_predicate_parenthesized)),
          optional($._repeat_newline),
        ))),
    ),

    _expr_unary_where: $ => choice(
      seq($._not, $._where_operand),
      seq($._not, alias($._where_comparison, $.where_predicate)),
    ),

    _where_operand: $ => choice(
      $._where_predicate_lhs,
      alias($._expr_unary_where, $.expr_unary),
      $.expr_parenthesized,
      $.val_bool,
      $.val_variable,
    ),

    where_predicate: $ => choice($._where_operand, $._where_comparison),

    _where_comparison_rhs: $ => choice(
      $.expr_unary,
      $._binary_rhs_string,
      $.expr_parenthesized,
      $.val_range,
      $._value,
    ),

    _where_comparison: $ => seq(
      field('lhs', choice($._where_predicate_lhs, $.expr_parenthesized, $.val_variable)),
      field('opr', choice(...WHERE_OPERATORS)),
      field('rhs', $._where_comparison_rhs),
    ),

    _expression: $ => choice(
      $.expr_unary,
      $.expr_binary,
      $.expr_parenthesized,
      $.val_range,
      $._value,
    ),

    _expression_parenthesized: $ => choice(
      alias($._expr_unary_parenthesized, $.expr_unary),
      alias($._expr_binary_parenthesized, $.expr_binary),
      $.expr_parenthesized,
      $.val_range,
      $._value,
    ),

    expr_unary: $ => choice($._expr_unary_not, $._expr_unary_minus),

    _expr_unary_parenthesized: $ => choice(
      $._expr_unary_not_parenthesized,
      $._expr_unary_minus,
    ),

    _expr_unary_not: $ => prec(PREC.not, seq($._not, $._expr_binary_expression)),

    _expr_unary_not_parenthesized: $ => prec(PREC.not, seq(
      $._not,
      $._expr_binary_expression_parenthesized,
      optional($._repeat_newline),
    )),

    // "not" takes the one white-space character after it.
    _not: $ => alias(token(seq('not', /[\t-\r ]/)), 'not'),

    _expr_unary_minus: $ => seq('-', $._expr_unary_minus_operand),

    _minus_item: $ => token(prec(WORD_PREC, '-')),

    _expr_unary_minus_item: $ => seq(alias($._minus_item, '-'), $._expr_unary_minus_operand),

    _expr_unary_minus_operand: $ => choice(
      $._expr_unary_minus_parenthesized,
      alias($._val_variable_immediate, $.val_variable),
    ),

    _expr_unary_minus_parenthesized: $ => seq(
      token.immediate('('),
      optional($._block_body),
      ')',
    ),

    expr_binary: $ => choice(
      ...OPERATOR_LEVELS.map(([op, level]) => prec.left(level, seq(
        field('lhs', $._expr_binary_expression),
        field('opr', op),
        field('rhs', choice($._expr_binary_expression, $._binary_rhs_string)),
      ))),
    ),

    _binary_rhs_string: $ => choice(
      alias($.unquoted, $.val_string),
      alias($._unquoted_with_expr, $.val_string),
    ),

    _expr_binary_parenthesized: $ => choice(
      ...OPERATOR_LEVELS.map(([op, level]) => prec.left(level, seq(
        field('lhs', $._expr_binary_expression_parenthesized),
        optional($._repeat_newline),
        field('opr', op),
        optional($._repeat_newline),
        field('rhs', choice($._expr_binary_expression_parenthesized, $._binary_rhs_string)),
        optional($._repeat_newline),
      ))),
    ),

    _expr_binary_expression: $ => choice(
      $.expr_unary,
      $.expr_binary,
      $.expr_parenthesized,
      $.val_range,
      $._value,
    ),

    _expr_binary_expression_parenthesized: $ => choice(
      alias($._expr_unary_parenthesized, $.expr_unary),
      alias($._expr_binary_parenthesized, $.expr_binary),
      $.expr_parenthesized,
      $.val_range,
      $._value,
    ),

    expr_parenthesized: $ => seq(
      '(',
      optional($._parenthesized_body),
      ')',
      optional($.cell_path),
    ),

    _spread_parenthesized: $ => seq(
      '...(',
      optional($._parenthesized_body),
      ')',
      optional($.cell_path),
    ),

    _expr_parenthesized_immediate: $ => seq(
      token.immediate('('),
      optional($._parenthesized_body),
      ')',
    ),

    _parenthesized_body: $ => choice(
      seq(
        repeat($._terminator),
        repeat(seq(
          $._block_body_statement_parenthesized,
          repeat1(seq(optional($._repeat_newline), ';')),
          optional($._repeat_newline),
        )),
        $._block_body_statement_parenthesized,
        repeat($._terminator),
      ),
      repeat1($._terminator),
    ),

    val_range: $ => {
      const start = choice(
        alias($._expr_unary_minus_item, $.expr_unary),
        $.expr_parenthesized,
        $.val_variable,
        alias($._val_number_decimal, $.val_number),
      );
      const bound = choice(
        alias($._expr_parenthesized_immediate, $.expr_parenthesized),
        $.val_variable,
        alias($._immediate_decimal, $.val_number),
      );
      const rangeOp = choice(token.immediate('..'), token.immediate('..='), token.immediate('..<'));
      return choice(
        seq(field('start', start), token.immediate('..'), token.immediate('.')),
        seq(choice('..', '..=', '..<'), field('end', bound)),
        seq('..', field('step', bound), rangeOp, field('end', bound)),
        seq(field('start', start), rangeOp, optional(field('end', bound))),
        seq(
          field('start', start),
          token.immediate('..'),
          field('step', bound),
          rangeOp,
          optional(field('end', bound)),
        ),
      );
    },

    _val_range: $ => {
      const rangeOp = choice(token.immediate('..'), token.immediate('..='), token.immediate('..<'));
      return choice(
        seq(choice('..', '..=', '..<'), $._immediate_decimal),
        seq('..', $._immediate_decimal, rangeOp, $._immediate_decimal),
        seq($._val_number_decimal, rangeOp, optional($._immediate_decimal)),
        seq($._val_number_decimal, token.immediate('..'), token.immediate('.')),
        seq(
          $._val_number_decimal,
          token.immediate('..'),
          $._immediate_decimal,
          rangeOp,
          optional($._immediate_decimal),
        ),
      );
    },

    _immediate_decimal: $ => seq($._immediate_decimal_mantissa, optional($._decimal_exponent)),

    _immediate_decimal_mantissa: $ => choice(
      seq(
        choice(token.immediate(/_*[0-9][0-9_]*/), /[-+]_*[0-9][0-9_]*/),
        optional(seq(token.immediate('.'), optional(token.immediate(/_*[0-9][0-9_]*/)))),
      ),
      /[.]_*[0-9][0-9_]*/,
      /[-+]_*[.]_*[0-9][0-9_]*/,
    ),

    _value: $ => choice(
      $.val_date,
      $.val_nothing,
      $.val_bool,
      $.val_variable,
      $.val_cellpath,
      $.val_number,
      $.val_duration,
      $.val_filesize,
      $.val_binary,
      $.val_string,
      $.val_interpolated,
      $.val_list,
      $.val_record,
      $.val_table,
      $.val_closure,
    ),

    val_nothing: $ => choice('null', seq('(', token.immediate(')'))),

    val_bool: $ => choice('true', 'false'),

    _spread_variable: $ => seq('...$', field('name', $.identifier), optional($.cell_path)),

    val_variable: $ => seq(
      '$',
      field('name', choice($.identifier, 'in', 'nu', 'env')),
      optional($.cell_path),
    ),

    _val_variable_immediate: $ => seq(
      token.immediate('$'),
      field('name', choice($.identifier, 'in', 'nu', 'env')),
      optional($.cell_path),
    ),

    identifier: $ => /[^\t-\r !-$&-.:-@\[\]^`{-}][^\t-\r "'(),\-.:-@\[\]`{-}]*/,

    val_cellpath: $ => seq('$', $.cell_path),

    val_number: $ => $._val_number,

    _val_number_decimal: $ => seq($._val_number_decimal_mantissa, optional($._decimal_exponent)),

    _val_number_decimal_mantissa: $ => choice(
      seq(
        choice(/_*[0-9][0-9_]*/, /[+-]_*[0-9][0-9_]*/),
        optional(seq(token.immediate('.'), optional(token.immediate(/_*[0-9][0-9_]*/)))),
      ),
      /\._*[0-9][0-9_]*/,
      /[+-]_*\._*[0-9][0-9_]*/,
    ),

    _decimal_exponent: $ => token.immediate(/[eE][+-]?_*[0-9][0-9_]*/),

    _val_number: $ => choice(
      $._val_number_decimal,
      /[+-]?0(b[01_]+|o[0-7_]+|x[0-9A-Fa-f_]+)/,
      INF,
      NEG_INF,
      NAN,
    ),

    val_duration: $ => seq(
      field('value', alias($._val_number_decimal, $.val_number)),
      field('unit', $.duration_unit),
    ),

    val_filesize: $ => choice(
      seq(
        field('value', alias($._val_number_decimal, $.val_number)),
        field('unit', $.filesize_unit),
      ),
      '0b',
    ),

    filesize_unit: $ => token.immediate(/[bB]|[kmgtpeKMGTPE][bB]|[kmgtpe][iI][bB]|[KMGTPE]I[bB]|[KMGTPE]ib/),

    duration_unit: $ => token.immediate(choice('ns', 'us', 'µs', 'ms', 'sec', 'min', 'hr', 'day', 'wk')),

    val_binary: $ => seq(
      choice('0b', '0o', '0x'),
      token.immediate('['),
      repeat(field('digit', seq($.hex_digit, optional(',')))),
      ']',
    ),

    hex_digit: $ => /[0-9A-Fa-f]+/,

    val_date: $ => /[0-9]{4}-[0-9]{2}-[0-9]{2}(T[0-9]{2}:[0-9]{2}:[0-9]{2}(\.[0-9]+)?([Zz]|[+-]([01][0-9]|2[0-3]):?([0-5][0-9])?)?)?/,

    val_string: $ => choice(
      $._raw_str,
      $._str_double_quotes,
      $._str_single_quotes,
      $._str_back_ticks,
    ),

    _raw_str: $ => seq(
      $.raw_string_begin,
      alias($.raw_string_content, $.string_content),
      $.raw_string_end,
    ),

    string_content: $ => repeat1(choice($._escaped_str_content, $.escape_sequence)),

    _str_double_quotes: $ => seq('"', optional($.string_content), '"'),

    _escaped_str_content: $ => token.immediate(/[^"\\\x00]+/),

    _str_single_quotes: $ => seq(
      '\'',
      alias(token.immediate(/[^'\x00]*/), $.string_content),
      token.immediate('\''),
    ),

    _str_back_ticks: $ => seq(
      '`',
      alias(token.immediate(/[^`\x00]*/), $.string_content),
      token.immediate('`'),
    ),

    escape_sequence: $ => token.immediate(/\\(u[0-9a-fA-F]{4}|u\{[0-9a-fA-F]+\}|x[0-9a-fA-F]{2}|[^ux\x00])/),

    val_interpolated: $ => choice($._inter_single_quotes, $._inter_double_quotes),

    escaped_interpolated_content: $ => token.immediate(/[^"(\\\x00]+/),

    unescaped_interpolated_content: $ => token.immediate(/[^'(\x00]+/),

    _inter_single_quotes: $ => seq(
      '$\'',
      repeat(choice(
        $.unescaped_interpolated_content,
        field('expr', $.expr_interpolated),
      )),
      token.immediate('\''),
    ),

    _inter_double_quotes: $ => seq(
      '$"',
      repeat(choice(
        $.escaped_interpolated_content,
        $.inter_escape_sequence,
        field('expr', $.expr_interpolated),
      )),
      token.immediate('"'),
    ),

    inter_escape_sequence: $ => token.immediate(/\\(x[0-9a-fA-F]{2}|u[0-9a-fA-F]{4}|u\{[0-9a-fA-F]+\}|[^ux\x00])/),

    expr_interpolated: $ => seq('(', $._parenthesized_body, ')'),

    val_list: $ => seq('[', optional($.list_body), ']', optional($.cell_path)),

    _spread_list: $ => seq('...[', optional($.list_body), ']', optional($.cell_path)),

    list_body: $ => choice(
      seq(
        repeat($._newline),
        repeat(seq(field('entry', $.val_entry), repeat1($._entry_separator))),
        field('entry', $.val_entry),
        repeat($._entry_separator),
      ),
      repeat1(choice($._newline, ',')),
    ),

    val_entry: $ => choice(
      field('item', choice(
        $.expr_parenthesized,
        $.val_range,
        $._value,
        $._bare_list_item,
      )),
      field('spread', choice(
        alias($._spread_parenthesized, $.expr_parenthesized),
        alias($._spread_list, $.val_list),
        alias($._spread_variable, $.val_variable),
      )),
    ),

    _bare_list_item: $ => choice(
      alias($._expr_unary_minus_item, $.expr_unary),
      alias($._minus_item, $.val_string),
      alias($._unquoted_in_list, $.val_string),
      alias($._unquoted_in_list_with_expr, $.val_string),
    ),

    _bare_record_item: $ => choice(
      alias($._expr_unary_minus_item, $.expr_unary),
      alias($._minus_item, $.val_string),
      alias($._unquoted_in_record, $.val_string),
      alias($._unquoted_in_record_with_expr, $.val_string),
    ),

    val_record: $ => seq('{', optional($.record_body), '}', optional($.cell_path)),

    _spread_record: $ => seq('...{', optional($.record_body), '}', optional($.cell_path)),

    _entry_separator: $ => /[ \t]+|[ \t]*[,\n\x0b\x0c\r]/,

    record_body: $ => seq(
      repeat($._newline),
      repeat(seq(field('entry', $.record_entry), repeat1($._entry_separator))),
      field('entry', $.record_entry),
      repeat($._entry_separator),
    ),

    record_entry: $ => {
      const value = choice(
        $.expr_parenthesized,
        $.val_range,
        $._value,
        $._bare_record_item,
      );
      const colon = token(prec(1, ':'));
      return choice(
        field('spread', choice(
          alias($._spread_parenthesized, $.expr_parenthesized),
          alias($._spread_record, $.val_record),
          alias($._spread_variable, $.val_variable),
        )),
        seq(
          field('key', choice(
            alias(choice(...KEY_KEYWORDS), $.identifier),
            alias($.cmd_identifier, $.identifier),
            alias($._record_key, $.identifier),
            $.expr_parenthesized,
            $.val_variable,
            $.val_number,
            $.val_string,
            $.val_interpolated,
          )),
          colon,
          field('value', value),
        ),
        seq(
          field('key', alias($.cmd_identifier, $.identifier)),
          field('key', repeat1(choice($._space, $._newline))),
          colon,
          field('value', value),
        ),
      );
    },

    // A key that begins with a sign.
    _record_key: $ => choice(
      seq('-', token.immediate(/[^\t-\r "'`(),:;\[\]{|}]*/)),
      seq('+', token.immediate(/[^\t-\r "'`(),:;\[\]{|}]*/)),
    ),

    _table_head: $ => seq(
      optional($._repeat_newline),
      field('head', $.val_list),
      alias(token(/([ \t]*[\n\r][\t-\r ]*)?;/), ';'),
    ),

    _table_body: $ => seq(
      repeat($._newline),
      repeat(seq(field('row', $.val_list), repeat1($._entry_separator))),
      field('row', $.val_list),
      repeat($._entry_separator),
    ),

    val_table: $ => seq(
      '[',
      $._table_head,
      optional($._table_body),
      ']',
      optional($.cell_path),
    ),

    val_closure: $ => seq(
      '{',
      optional($._repeat_newline),
      optional(field('parameters', $.parameter_pipes)),
      optional($._block_body),
      '}',
    ),

    cell_path: $ => repeat1($.path),

    _path_suffix: $ => choice('?', '!', seq('?', '!'), seq('!', '?')),

    path: $ => seq(
      '.',
      choice(
        token.immediate(prec(WORD_PREC, /([^\t-\r !"#'(),.:;?\[\]`{|}][^\t-\r !(),.:;?\[\]{|}]*)?/)),
        $.val_string,
      ),
      optional($._path_suffix),
    ),

    env_var: $ => seq(
      field('variable', alias($.cmd_identifier, $.identifier)),
      token.immediate('='),
      field('value', choice(
        alias(
          token.immediate(re(`[^${CMD_EXCL}!#$&*+\\-.?@^][^${CMD_EXCL}\\-.?@]*`)),
          $.val_string,
        ),
        $.val_string,
        $.val_interpolated,
      )),
    ),

    _command_head: $ => choice(
      $.cmd_identifier,
      seq('^', choice(
        $.cmd_identifier,
        $.expr_parenthesized,
        $.val_variable,
        $.val_string,
        $.val_interpolated,
      )),
      seq('%', choice(
        $.cmd_identifier,
        $.expr_parenthesized,
        $.val_variable,
        $.val_string,
        $.val_interpolated,
      )),
      seq(choice('^', '%'), alias(choice(...HEAD_KEYWORDS), $.cmd_identifier)),
    ),

    command: $ => seq(
      field('head', $._command_head),
      repeat(seq($._space, optional($._cmd_arg))),
      optional(seq(
        $._space,
        field('flag', alias($._flag_marker, $.long_flag)),
        repeat(seq($._space, optional($._cmd_positional_arg))),
      )),
    ),

    _command_parenthesized: $ => seq(
      field('head', $._command_head),
      repeat(seq(choice($._space, $._newline), optional($._cmd_arg))),
      optional(seq(
        choice($._space, $._newline),
        field('flag', alias($._flag_marker, $.long_flag)),
        repeat(seq(choice($._space, $._newline), optional($._cmd_positional_arg))),
      )),
    ),

    // The end-of-options marker.
    _flag_marker: $ => prec(1, '--'),

    _cmd_arg: $ => choice(
      field('arg', alias($._expr_unary_minus, $.expr_unary)),
      field('arg', choice($.expr_parenthesized, $.val_range, $._value)),
      field('arg_spread', choice(
        alias($._spread_parenthesized, $.expr_parenthesized),
        alias($._spread_list, $.val_list),
        alias($._spread_record, $.val_record),
        alias($._spread_variable, $.val_variable),
      )),
      field('redir', $.redirection),
      field('flag', $._flag),
      field('arg_str', alias($.unquoted, $.val_string)),
      field('arg_str', alias($._unquoted_with_expr, $.val_string)),
    ),

    _cmd_positional_arg: $ => choice(
      field('arg', choice(
        alias($._expr_unary_minus_item, $.expr_unary),
        $.expr_parenthesized,
        $.val_range,
        $._value,
      )),
      field('arg_spread', choice(
        alias($._spread_parenthesized, $.expr_parenthesized),
        alias($._spread_list, $.val_list),
        alias($._spread_record, $.val_record),
        alias($._spread_variable, $.val_variable),
      )),
      field('redir', $.redirection),
      field('arg_str', alias(choice(
        $._minus_item,
        $._minus_word,
        $.unquoted,
        $._unquoted_with_expr,
      ), $.val_string)),
    ),

    // A word after the end-of-options marker that begins with a dash.
    _minus_word: $ => seq($._minus_item, $._unquoted_pattern),

    redirection: $ => seq(
      choice(...REDIRECTIONS),
      $._space,
      field('file_path', choice(
        alias($._redirection_target, $.val_string),
        $.val_string,
        $.val_interpolated,
        $.val_variable,
        $.expr_parenthesized,
      )),
    ),

    _flag: $ => choice($.short_flag, $.long_flag),

    _flag_equals_value: $ => choice(
      seq(token.immediate('='), field('value', alias($._expr_unary_minus, $.expr_unary))),
      seq(token.immediate('='), field('value', choice(
        alias($._expr_parenthesized_immediate, $.expr_parenthesized),
        $._value,
        alias($.unquoted, $.val_string),
      ))),
    ),

    short_flag: $ => seq(
      '-',
      optional(field('name', $.short_flag_identifier)),
      optional($._flag_equals_value),
    ),

    short_flag_identifier: $ => token.immediate(/[\p{XID_Continue}!%\-:?@]+/),

    long_flag: $ => seq(
      '--',
      optional(field('name', $.long_flag_identifier)),
      optional($._flag_equals_value),
    ),

    _unquoted_pattern: $ => token.immediate(prec(WORD_PREC, re(`[^${WORD_EXCL}#][^${WORD_EXCL}]*`))),

    _unquoted_pattern_in_list: $ => token.immediate(prec(WORD_PREC, re(`[^${LIST_EXCL}#][^${LIST_EXCL}]*`))),

    _unquoted_pattern_in_record: $ => token.immediate(prec(WORD_PREC, re(`[^${RECORD_EXCL}#][^${RECORD_EXCL}]*`))),

    _redirection_target: $ => token(prec(WORD_PREC, re(`[^${REDIRECT_EXCL}"'\`#$][^${REDIRECT_EXCL}]*`))),

    unquoted: $ => choice(
      token(prec(WORD_PREC, re(`[^${WORD_EXCL}#$\\-][^${WORD_EXCL}]*`))),
      seq(
        choice(INF, NEG_INF, NAN, $._val_number_decimal, $._val_range, $._unquoted_anonymous_prefix),
        $._unquoted_pattern,
      ),
      seq(
        choice('..', '..=', '..<'),
        token.immediate(prec(WORD_PREC, re(`([^${WORD_EXCL}#][^${WORD_EXCL}]*)?`))),
      ),
    ),

    _unquoted_in_list: $ => choice(
      token(prec(WORD_PREC, re(`[^${LIST_EXCL}#$][^${LIST_EXCL}]*`))),
      seq(
        choice(INF, NEG_INF, NAN, $._val_number_decimal, $._val_range, $._unquoted_anonymous_prefix),
        $._unquoted_pattern_in_list,
      ),
      seq(
        choice('..', '..=', '..<'),
        token.immediate(prec(WORD_PREC, re(`([^${LIST_EXCL}#][^${LIST_EXCL}]*)?`))),
      ),
    ),

    _unquoted_in_record: $ => choice(
      token(prec(WORD_PREC, re(`[^${RECORD_EXCL}#$][^${RECORD_EXCL}]*`))),
      seq(
        choice(INF, NEG_INF, NAN, $._val_number_decimal, $._val_range, $._unquoted_anonymous_prefix),
        $._unquoted_pattern_in_record,
      ),
      seq(
        choice('..', '..=', '..<'),
        token.immediate(prec(WORD_PREC, re(`([^${RECORD_EXCL}#][^${RECORD_EXCL}]*)?`))),
      ),
    ),

    _unquoted_with_expr: $ => {
      const rest = token.immediate(re(`[^${AFTER_EXPR_EXCL}]*`));
      const expr = alias($._expr_parenthesized_immediate, $.expr_parenthesized);
      return choice(
        seq(alias($.unquoted, '_head'), expr, repeat(seq(rest, expr)), rest),
        seq(
          choice($._val_number_decimal, $._val_range, $._unquoted_anonymous_prefix),
          expr,
          repeat(seq(rest, expr)),
          rest,
        ),
      );
    },

    _unquoted_in_list_with_expr: $ => {
      const rest = token.immediate(re(`[^${LIST_AFTER_EXPR_EXCL}]*`));
      const expr = alias($._expr_parenthesized_immediate, $.expr_parenthesized);
      return choice(
        seq(
          choice(
            alias($._unquoted_in_list, '_head'),
            $._val_number_decimal,
            $._val_range,
            $._unquoted_anonymous_prefix,
          ),
          expr,
          repeat(seq(rest, expr)),
          rest,
        ),
        seq(
          $._minus_item,
          alias($._expr_unary_minus_parenthesized, $.expr_parenthesized),
          repeat1(choice($._unquoted_pattern_in_list, expr)),
        ),
      );
    },

    _unquoted_in_record_with_expr: $ => {
      const rest = token.immediate(re(`[^${RECORD_AFTER_EXPR_EXCL}]*`));
      const expr = alias($._expr_parenthesized_immediate, $.expr_parenthesized);
      return choice(
        seq(alias($._unquoted_in_record, '_head'), expr, repeat(seq(rest, expr)), rest),
        seq(
          choice($._val_number_decimal, $._val_range, $._unquoted_anonymous_prefix),
          expr,
          repeat(seq(rest, expr)),
          rest,
        ),
        seq(
          $._minus_item,
          alias($._expr_unary_minus_parenthesized, $.expr_parenthesized),
          repeat1(choice($._unquoted_pattern_in_record, expr)),
        ),
      );
    },

    _unquoted_anonymous_prefix: $ => choice(
      'null',
      alias($.val_date, '_prefix'),
      alias($.val_bool, '_prefix'),
      seq($._val_number_decimal, alias($.filesize_unit, '_unit')),
      seq($._val_number_decimal, alias($.duration_unit, '_unit')),
    ),

    comment: $ => seq('#', token.immediate(/[^\n\x00]*/)),
  },
});
