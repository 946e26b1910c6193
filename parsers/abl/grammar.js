/**
 * ABL grammar.
 *
 * The preprocessor is not run: references, include files and conditional
 * directives are parsed as they stand. Keywords are not reserved; each
 * keyword token exists only where a rule uses it (see keywords.js).
 *
 * The rules live in four modules: this file (source structure, statements,
 * blocks, expressions and the lexer's tokens), definitions.js, classes.js
 * and interface.js. Symbols are numbered by first appearance, so the rules
 * object is composed in an explicit order (ORDER below).
 */

const { k, kn, kid, kl, xc, ew, rules: keywordRules, leafRules } = require('./keywords');
const { LABEL, EDITING_LABEL } = require('./labels');
const { trailingOperands } = require('./operands');

const PREC = {
  conditional: 1,
  or_and: 2,
  not: 3,
  comparison: 4,
  additive: 5,
  multiplicative: 6,
  unary: 7,
};

// Characters that the lexers pass over between tokens.
const WHITE_SPACE = /[\t\n\x0B\x0C\r \u200B\u2060\uFEFF]/;

// Case-insensitive pattern text of a word (ASCII letters only).
function ci(word) {
  let out = '';
  for (const c of word) {
    if (/[A-Za-z]/.test(c)) out += `[${c.toLowerCase()}${c.toUpperCase()}]`;
    else if (c === '-') out += '-';
    else out += c;
  }
  return out;
}

// A preprocessor directive word: "&" and the word.
function directive(word, precedence) {
  const pattern = new RegExp('&' + ci(word));
  return precedence ? token(prec(precedence, pattern)) : token(pattern);
}

// Unsigned number.
const UNSIGNED_NUMBER = /[0-9]+(\.[0-9]+)?|\.[0-9]+/;

// The rest of a define or message directive's line, with "~" continuations.
const DEFINITION_VALUE = new RegExp(
  '[^\\n]' +
  '([^\\n~]|~[\\t\\x0B\\x0C\\r ~]*(\\n+[\\t\\x0B\\x0C\\r ][\\t\\x0B\\x0C\\r ~]*)*' +
  '([^\\n\\t\\x0B\\x0C\\r ~]|\\n+[^\\n\\t\\x0B\\x0C\\r ]))*' +
  '(~[\\t\\x0B\\x0C\\r ~]*(\\n+[\\t\\x0B\\x0C\\r ][\\t\\x0B\\x0C\\r ~]*)*)?',
);

// The rest of an analyze directive's line.
const ANALYZER_VALUE = new RegExp(
  '[^\\r\\n]([^\\r\\n~]|~[\\t ~]*(\\r?\\n[^\\r\\n]|[^\\r\\n\\t ~]))*(~[\\t ~]*)?',
);

// A name joined from name characters and braced references.
const MACRO_REFERENCE = '\\{&?[A-Za-z0-9_-]+\\}';
const MACRO_NAME_CHAR = '[A-Za-z0-9_#$%&-]';
const MACRO_CONCATENATED_NAME = new RegExp(
  `[A-Za-z_]${MACRO_NAME_CHAR}*(${MACRO_REFERENCE})+(${MACRO_NAME_CHAR}|${MACRO_REFERENCE})*` +
  `|(${MACRO_REFERENCE})+${MACRO_NAME_CHAR}(${MACRO_NAME_CHAR}|${MACRO_REFERENCE})*`,
);

// A name that begins like a number but is none.
const NUMERIC_NAME_CHAR = '[A-Za-z0-9!#$%&*+\\/@_-]';
const NUMERIC_INITIAL_NAME = new RegExp(
  // a numeric beginning, then a character that makes it a name
  '([0-9+\\-]|\\.[0-9])([0-9+\\-\\/]|\\.[0-9])*' +
  '([A-Za-z!#$%&*@_])' +
  `(${NUMERIC_NAME_CHAR}|\\.[0-9])*`,
);


// Rules of the source structure, statements and expressions.
const core = {
  // ---------------------------------------------------------------- file

  source_code: $ => optional(seq($._statements, optional($._end_of_file))),

  _statements: $ => seq($._statement, optional($._statements)),

  comment: $ => choice($.line_comment, $.block_comment),

  line_comment: $ => token(/\/\/[^\r\n]*/),

  include_file_reference: $ => seq($.__include_file_opener, '}', optional('.')),

  __include_file_opener: $ => seq(
    '{',
    field('file', choice($.argument_reference, $.include_file_path)),
    optional(field('arguments', choice($.__include_arguments_values, $.__include_arguments_named))),
  ),

  _include_file_reference_expression: $ => seq($.__include_file_opener, '}', optional('.')),

  // At the start of a statement a reference is the statement form, not an
  // expression statement holding the operand form: the period after it is then
  // an empty statement of its own.
  _include_file_reference_statement: $ => prec(1, seq(
    optional(seq(
      $._label_start,
      field('label', alias($._label_identifier, $.identifier)),
      xc($),
    )),
    $.__include_file_opener,
    '}',
    optional('.'),
  )),

  include_file_path: $ => seq(
    optional($.preprocessor_name),
    alias($._include_file_name, $.identifier),
  ),

  __include_arguments_values: $ => seq(
    field('argument', alias($._include_argument_value, $.include_argument)),
    optional($.__include_arguments_values),
  ),

  __include_arguments_named: $ => seq(field('argument', $.include_argument), optional($.__include_arguments_named)),

  include_argument: $ => seq(
    '&',
    field('name', choice(
      alias($._include_argument_name, $.identifier),
      $.argument_reference,
      $.macro_concatenated_name,
      $.preprocessor_name,
    )),
    '=',
    field('value', $._include_argument_value),
  ),

  _include_argument_name: $ => /[A-Za-z0-9_!#$%&.-]+/,

  comparison_operator: $ => choice('=', '<>', '>=', '<=', '>', '<'),

  global_define_preprocessor_directive: $ => seq(
    alias(directive('GLOBAL-DEFINE', 1), '&GLOBAL-DEFINE'),
    field('name', $.identifier),
    field('value', $.preprocessor_value),
  ),

  scoped_define_preprocessor_directive: $ => seq(
    alias(directive('SCOPED-DEFINE', 1), '&SCOPED-DEFINE'),
    field('name', $.identifier),
    field('value', $.preprocessor_value),
  ),

  if_preprocessor_directive: $ => seq($.__if_preprocessor_directive_prefix, alias(directive('ENDIF'), '&ENDIF')),

  __if_preprocessor_directive_prefix: $ => seq(
    alias(directive('IF'), '&IF'),
    $.__if_preprocessor_condition_then,
    field('then_branch', $.__if_preprocessor_branch_values),
    optional($.__if_preprocessor_branches),
  ),

  _if_preprocessor_statement: $ => alias($.if_preprocessor_directive_statement, $.if_preprocessor_directive),

  if_preprocessor_directive_statement: $ => choice(
    $.if_branch,
    $.elseif_branch,
    $.then_branch,
    $.else_branch,
    $.endif_branch,
  ),

  if_branch: $ => seq(alias(directive('IF', 1), '&IF'), field('condition', $._expression)),

  then_branch: $ => directive('THEN', 1),

  elseif_branch: $ => seq(alias(directive('ELSEIF', 1), '&ELSEIF'), field('condition', $._expression)),

  else_branch: $ => directive('ELSE', 1),

  endif_branch: $ => directive('ENDIF', 1),

  __if_preprocessor_branches: $ => choice(
    seq(
      field('elseif_branch', alias(directive('ELSEIF'), '&ELSEIF')),
      field('elseif_branch', $.__if_preprocessor_condition_then),
      field('then_branch', $.__if_preprocessor_branch_values),
      optional($.__if_preprocessor_branches),
    ),
    seq(
      field('else_branch', alias(directive('ELSE'), '&ELSE')),
      field('else_branch', $.__if_preprocessor_branch_values),
    ),
  ),

  __if_preprocessor_condition_then: $ => seq(
    field('condition', $._expression),
    alias(directive('THEN'), '&THEN'),
  ),

  __if_preprocessor_branch_values: $ => seq(
    field('value', choice(
      $.argument_reference,
      $.number_literal,
      $.string_literal,
      $.preprocessor_name,
    )),
    optional($.__if_preprocessor_branch_values),
  ),

  message_preprocessor_directive: $ => seq(
    alias(directive('MESSAGE', 1), '&MESSAGE'),
    field('value', $.preprocessor_value),
  ),

  undefine_preprocessor_directive: $ => seq(
    alias(directive('UNDEFINE', 1), '&UNDEFINE'),
    field('name', $.identifier),
  ),

  analyze_suspend_preprocessor_directive: $ => seq(
    alias(directive('ANALYZE-SUSPEND', 1), '&ANALYZE-SUSPEND'),
    optional(field('value', alias($._analyzer_value, $.preprocessor_value))),
  ),

  analyze_resume_preprocessor_directive: $ => seq(
    alias(directive('ANALYZE-RESUME', 1), '&ANALYZE-RESUME'),
    optional(field('value', alias($._analyzer_value, $.preprocessor_value))),
  ),

  _analyzer_value: $ => token.immediate(ANALYZER_VALUE),

  preprocessor_value: $ => token(DEFINITION_VALUE),

  _include_file_name: $ => token(
    /[!\-./0-9A-Za-z\\_]([!\-./0-9A-Za-z\\_]|\{&[-0-9A-Za-z_]+\})*\.[A-Za-z][A-Za-z0-9]*/,
  ),

  constant: $ => seq(
    $._macro_extra_start,
    choice($.identifier, alias($._numeric_initial_name, $.identifier), $.number_literal),
    optional(choice(
      field('value', alias($._reference_value, $.preprocessor_value)),
      seq('=', field('value', choice(
        $.identifier,
        alias(ew('TRUE'), $.boolean_literal),
        alias(ew('FALSE'), $.boolean_literal),
        alias(ew('YES'), $.boolean_literal),
        alias(ew('NO'), $.boolean_literal),
        $.number_literal,
        alias($._signed_number, $.number_literal),
        $.string_literal,
        alias($._reference_assigned_value, $.preprocessor_value),
      ))),
    )),
    '}',
  ),

  argument_reference: $ => token(/\{(\*|[0-9]+)\}/),

  preprocessor_name: $ => seq($.__preprocessor_name_prefix, '}'),

  __preprocessor_name_prefix: $ => seq(
    choice($._preprocessor_start, seq('{', '&')),
    choice($.identifier, alias($._numeric_initial_name, $.identifier), $.number_literal),
    optional(seq('=', field('value', choice(
      $.argument_reference,
      $.number_literal,
      alias($._signed_number, $.number_literal),
      $.string_literal,
      $.preprocessor_name,
      $.boolean_literal,
      $._qualified_identifier,
      $.parenthesized_identifier,
    )))),
  ),

  _include_argument_value: $ => choice(
    $.argument_reference,
    $.number_literal,
    alias($._signed_number, $.number_literal),
    $.string_literal,
    alias($._include_string_literal, $.string_literal),
    $.comparison_operator,
    $.preprocessor_name,
    $.boolean_literal,
    $._qualified_identifier,
    $.parenthesized_expression,
    $.binary_expression,
    $.object_access,
    $.array_access,
    $.function_call,
    alias($._system_handle_word, $.identifier),
    alias(k('WINDOW'), $.identifier),
    alias($._kw_in, $.identifier),
    alias($._kw_new, $.identifier),
  ),

  _annotation_attribute_name: $ => /[^\s(),.0-9=][^\s(),.=]*/,

  _annotation_name: $ => /[^\s(),.0-9=][^\s(),.=]*(\.[^\s(),.=]+)*/,

  // ---------------------------------------------------------------- statements

  _statement: $ => choice(
    alias($._include_file_reference_statement, $.include_file_reference),
    $.global_define_preprocessor_directive,
    $.scoped_define_preprocessor_directive,
    $.message_preprocessor_directive,
    $.undefine_preprocessor_directive,
    $.analyze_suspend_preprocessor_directive,
    $.analyze_resume_preprocessor_directive,
    $._if_preprocessor_statement,
    $.do_statement,
    $.repeat_statement,
    $.if_statement,
    $.case_statement,
    $.catch_statement,
    $.finally_statement,
    $.leave_statement,
    $.next_statement,
    $.return_statement,
    $.undo_statement,
    $.stop_statement,
    $.quit_statement,
    $.error_scope_statement,
    $.transaction_mode_statement,
    $.empty_statement,
    $.expression_statement,
    $.assignment_statement,
    $.assign_statement,
    $.value_assignment_statement,
    $.annotation,
    $.accumulate_statement,
    ...MODULE_STATEMENTS.map(name => $[name]),
  ),

  _terminator: $ => choice(';', $._terminator_dot, $._end_of_file),

  _no_error_terminator: $ => seq(optional($.__no_error), $._terminator),

  __no_error: $ => $.no_error,

  empty_statement: $ => choice(';', $._terminator_dot),

  _kw_end: $ => k('END'),

  _block_opener: $ => choice(xc($), alias($._terminator_dot, '.')),

  body: $ => seq(choice(xc($), $._terminator_dot), repeat($._statement)),

  _closed_body: $ => seq($.body, $._kw_end),

  _compound_body: $ => seq(repeat($._statement), $._kw_end),

  _method_body: $ => seq($._compound_body, optional(k('METHOD')), $._terminator),

  _constructor_body: $ => seq($._compound_body, optional(choice(k('CONSTRUCTOR'), k('METHOD'))), $._terminator),

  _destructor_body: $ => seq($._compound_body, optional(choice(k('DESTRUCTOR'), k('METHOD'))), $._terminator),

  _procedure_body: $ => seq($.__procedure_compound_body, optional(k('PROCEDURE')), $._terminator),

  __procedure_compound_body: $ => seq($._block_opener, optional($._statements), $._kw_end),

  do_statement: $ => seq($.__do_prefix, $._terminator),

  __do_prefix: $ => seq(
    optional(seq($._label_start, field('label', alias($._label_identifier, $.identifier)), xc($))),
    $.__do_body,
    $._kw_end,
  ),

  __do_body: $ => seq(
    k('DO'),
    choice(
      $.transaction,
      seq(optional($.transaction), $.__do_body_after_first_transaction_wide),
      seq($.for_phrase, optional($.preselect_phrase), optional($.query_tuning_phrase), $.__do_body_tail),
      seq($.preselect_phrase, optional($.query_tuning_phrase), $.__do_body_tail),
      seq($.query_tuning_phrase, $.__do_body_tail),
    ),
  ),

  __do_body_after_first_transaction_wide: $ => choice(
    $.__do_block_tail,
    seq($.__do_condition_or_loop_phrase_wide, optional($.__do_body_after_condition_or_loop)),
  ),

  __do_condition_or_loop_phrase_wide: $ => choice(
    seq($.__do_while_phrase, optional($.__do_loop_phrase)),
    $.__do_loop_phrase,
  ),

  __do_body_tail: $ => choice(
    seq($.transaction, optional($.__do_body_after_first_transaction)),
    $.__do_body_after_first_transaction,
  ),

  __do_body_after_first_transaction: $ => choice(
    $.__do_block_tail,
    seq($.__do_condition_or_loop_phrase, optional($.__do_body_after_condition_or_loop)),
  ),

  __do_condition_or_loop_phrase: $ => choice(
    seq($.__do_while_phrase, optional($._loop_phrase)),
    $._loop_phrase,
  ),

  __do_body_after_condition_or_loop: $ => choice(
    seq(choice($.transaction, alias($.__do_while_phrase, $.while_phrase)), optional($.__do_block_tail)),
    $.__do_block_tail,
  ),

  __do_block_tail: $ => seq(optional(seq($._block_options, optional($.transaction))), $.body),

  __do_while_phrase: $ => seq(k('WHILE'), field('condition', $._expression)),

  __do_loop_phrase: $ => seq(
    field('variable', choice($.identifier, $.macro_concatenated_name, $.qualified_name, $.array_access)),
    $._loop_phrase_tail,
  ),

  _loop_phrase: $ => seq(
    field('variable', choice($.identifier, $.macro_concatenated_name)),
    $._loop_phrase_tail,
  ),

  _loop_phrase_tail: $ => seq(
    '=',
    field('start', $._expression),
    $._kw_to,
    field('end', $._expression),
    optional(seq($._kw_by, field('step', $._expression))),
  ),

  _kw_by: $ => k('BY'),

  for_phrase: $ => seq(
    k('FOR'),
    field('record', $._qualified_identifier),
    repeat(seq(',', field('record', $._qualified_identifier))),
  ),

  preselect_phrase: $ => seq(
    k('PRESELECT'),
    $.preselect_record_list,
    optional(seq(
      optional(k('BREAK')),
      repeat1(seq(
        choice(seq($._kw_by, field('by', $._expression)), seq($.__collate_prefix, ')')),
        optional(k('DESCENDING')),
      )),
    )),
  ),

  repeat_statement: $ => seq($.__repeat_prefix, $._terminator),

  __repeat_prefix: $ => seq(
    optional(seq($._label_start, field('label', alias($._label_identifier, $.identifier)), xc($))),
    $.__repeat_body,
    $._kw_end,
  ),

  __repeat_body: $ => seq(
    k('REPEAT'),
    optional($.for_phrase),
    optional($.preselect_phrase),
    optional($.query_tuning_phrase),
    $.__repeat_body_tail,
  ),

  __repeat_body_tail: $ => choice(
    $.__repeat_body_after_loop,
    seq($._loop_phrase, optional($.__repeat_body_after_loop)),
  ),

  __repeat_body_after_loop: $ => choice(
    $.__repeat_body_after_transaction,
    seq($.__repeat_condition_transaction, optional($.__repeat_body_after_transaction)),
  ),

  __repeat_condition_transaction: $ => choice(
    seq($.transaction, optional($.__repeat_condition_phrase)),
    seq($.__repeat_condition_phrase, optional($.transaction)),
  ),

  __repeat_body_after_transaction: $ => seq(optional($._block_options), $.body),

  __repeat_condition_phrase: $ => seq(choice(k('UNTIL'), k('WHILE')), field('condition', $._expression)),

  // An ELSE belongs to the innermost IF that has none yet.
  if_statement: $ => prec.right(seq(
    k('IF'),
    $._expression,
    k('THEN'),
    field('then', $.__if_branch),
    optional(seq(k('ELSE'), field('else', $.__if_branch))),
  )),

  __if_branch: $ => choice(
    $._statement,
    alias($._end_of_file, $.empty_statement),
    alias($._empty_statement_before_end, $.empty_statement),
  ),

  case_statement: $ => seq($.__case_prefix, $._terminator),

  __case_prefix: $ => seq(
    k('CASE'),
    $._expression,
    $._block_opener,
    optional($.__case_items),
    optional($.case_otherwise_phrase),
    $._kw_end,
    optional(k('CASE')),
  ),

  __case_items: $ => seq(choice($.case_when_phrase, $.include_file_reference), optional($.__case_items)),

  case_when_phrase: $ => seq(
    k('WHEN'),
    field('condition', $.__case_when_expression_list),
    k('THEN'),
    $._statement,
  ),

  __case_when_expression_list: $ => seq($._expression, optional($.__case_when_expression_list_tail)),

  __case_when_expression_list_tail: $ => seq(
    k('OR'),
    k('WHEN'),
    field('condition', $._expression),
    optional($.__case_when_expression_list_tail),
  ),

  case_otherwise_phrase: $ => seq(k('OTHERWISE'), $._statement),

  catch_statement: $ => seq($.__catch_prefix, $._terminator),

  __catch_prefix: $ => seq(
    k('CATCH'),
    field('name', $.identifier),
    optional(seq($._kw_as, optional(k('CLASS')), field('type', $._qualified_identifier))),
    $._closed_body,
    optional(k('CATCH')),
  ),

  finally_statement: $ => seq($.__finally_prefix, $._terminator),

  __finally_prefix: $ => seq(k('FINALLY'), $._closed_body, optional(k('FINALLY'))),

  error_scope_statement: $ => seq(
    $.error_scope_type,
    alias($._error_scope_on_error_phrase, $.on_error_phrase),
    $._terminator,
  ),

  error_scope_type: $ => choice(k('BLOCK-LEVEL'), k('ROUTINE-LEVEL')),

  _error_scope_on_error_phrase: $ => seq(k('ON'), k('ERROR'), k('UNDO'), ',', k('THROW')),

  transaction_mode_statement: $ => seq(k('TRANSACTION-MODE'), k('AUTOMATIC'), optional($.chained), $._terminator),

  on_error_phrase: $ => seq(
    k('ON'),
    k('ERROR'),
    k('UNDO'),
    optional(field('undo_label', alias($._label_identifier, $.identifier))),
    optional(seq(',', $.__on_error_action)),
  ),

  __on_error_action: $ => choice(
    seq(k('THROW'), optional(field('throw_value', $._expression))),
    $._undo_lnr_target,
    $._on_phrase_return,
  ),

  on_endkey_phrase: $ => seq(
    k('ON'),
    choice(k('END-KEY'), k('ENDKEY')),
    k('UNDO'),
    optional(field('undo_label', alias($._label_identifier, $.identifier))),
    optional($._on_action_tail),
  ),

  on_quit_phrase: $ => seq(
    k('ON'),
    k('QUIT'),
    optional(seq(k('UNDO'), optional(field('undo_label', alias($._label_identifier, $.identifier))))),
    optional($._on_action_tail),
  ),

  on_stop_phrase: $ => seq(
    k('ON'),
    k('STOP'),
    k('UNDO'),
    optional(field('undo_label', alias($._label_identifier, $.identifier))),
    $._on_action_tail,
  ),

  _on_action_tail: $ => seq(',', choice($._undo_lnr_target, $._on_phrase_return)),

  _undo_lnr_target: $ => choice(
    seq(k('LEAVE'), optional(field('leave_label', alias($._label_identifier, $.identifier)))),
    seq(k('NEXT'), optional(field('next_label', alias($._label_identifier, $.identifier)))),
    seq(k('RETRY'), optional(field('retry_label', alias($._label_identifier, $.identifier)))),
  ),

  _on_phrase_return: $ => seq(
    k('RETURN'),
    optional(choice(k('NO-APPLY'), $.__return_error_clause, field('return_value', $._expression))),
  ),

  __return_error_clause: $ => seq(k('ERROR'), optional(field('error_value', $._expression))),

  stop_after_phrase: $ => seq(k('STOP-AFTER'), field('time', $._expression)),

  leave_statement: $ => seq($.__leave_prefix, $._terminator),

  __leave_prefix: $ => seq(k('LEAVE'), optional(field('label', alias($._label_identifier, $.identifier)))),

  next_statement: $ => seq($.__next_prefix, $._terminator),

  __next_prefix: $ => seq(k('NEXT'), optional(field('label', alias($._label_identifier, $.identifier)))),

  return_statement: $ => seq($.__return_prefix, $._terminator),

  __return_prefix: $ => seq(
    k('RETURN'),
    optional(choice(
      field('value', $._expression),
      alias(kl($, 'NO-APPLY'), $.no_apply),
      $.__return_error_clause,
    )),
  ),

  undo_statement: $ => seq($.__undo_prefix, $._terminator),

  __undo_prefix: $ => seq(
    k('UNDO'),
    optional(field('undo_label', alias($._label_identifier, $.identifier))),
    optional($.__undo_action),
  ),

  __undo_action: $ => seq(',', choice(
    seq(k('THROW'), optional(field('value', choice(
      $.number_literal,
      $.string_literal,
      $.new_expression,
      $._assignable,
    )))),
    seq(k('RETURN'), optional(choice(
      alias(kl($, 'NO-APPLY'), $.no_apply),
      $.__return_error_clause,
      field('return_value', $._expression),
    ))),
    $._undo_lnr_target,
  )),

  stop_statement: $ => seq(k('STOP'), $._terminator),

  quit_statement: $ => seq(k('QUIT'), $._terminator),

  // ---------------------------------------------------------------- expressions

  _expression: $ => choice(
    $.argument_reference,
    $.number_literal,
    $.date_literal,
    $.null_literal,
    $.string_literal,
    $.boolean_literal,
    alias($._system_handle_word, $.identifier),
    alias($._include_file_reference_expression, $.include_file_reference),
    $.if_preprocessor_directive,
    $.preprocessor_name,
    $._qualified_identifier,
    $.parenthesized_expression,
    $.unary_expression,
    $.binary_expression,
    $.conditional_expression,
    ...trailingOperands($),
  ),

  _expressions: $ => seq($._expression, optional(seq(',', $._expressions))),

  new_expression: $ => seq(
    $._kw_new,
    choice(
      field('record', $._qualified_identifier),
      seq(
        field('type', choice($._qualified_identifier, $.scoped_name, $.__new_literal_or_generic_type)),
        $.arguments,
      ),
      seq($.__new_record_opener, ')'),
    ),
  ),

  _kw_new: $ => k('NEW'),

  __new_literal_or_generic_type: $ => choice($.string_literal, alias($._new_generic_type, $.generic_type)),

  __new_record_opener: $ => seq('(', field('record', $._qualified_identifier)),

  entered_expression: $ => choice(
    seq(field('field', $.identifier), $.__entered_operator),
    seq($.__entered_operator, field('field', $.identifier)),
  ),

  __entered_operator: $ => seq(optional(alias($._kw_not, $.not)), k('ENTERED')),

  parenthesized_expression: $ => seq($._parenthesized_expression_prefix, ')'),

  _parenthesized_expression_prefix: $ => seq('(', $._expression),

  unary_expression: $ => choice(
    prec(PREC.not, seq($._kw_not, $._expression)),
    prec(PREC.unary, seq($.__unary_sign, $._expression)),
  ),

  _kw_not: $ => k('NOT'),

  __unary_sign: $ => choice('-', '+'),

  binary_expression: $ => choice(
    prec.left(PREC.or_and, seq($._expression, choice(k('AND'), k('OR')), $._expression)),
    prec.left(PREC.comparison, seq($._expression, $._comparison_operator, $._expression)),
    prec.left(PREC.multiplicative, seq($._expression, $.__multiplicative_operator, $._expression)),
    prec.left(PREC.additive, seq($._expression, $.__additive_operator, $._expression)),
  ),

  _comparison_operator: $ => choice(
    '=', '<>', '>=', '<=', '>', '<',
    k('BEGINS'), k('MATCHES'), k('CONTAINS'),
    k('EQ'), k('NE'), k('GT'), k('LT'), k('GE'), k('LE'),
  ),

  __multiplicative_operator: $ => choice('/', '*', k('MOD'), k('MODULO')),

  __additive_operator: $ => choice('-', '+'),

  conditional_expression: $ => prec.right(PREC.conditional, seq($.__conditional_prefix, $._expression)),

  __conditional_prefix: $ => seq(k('IF'), $._expression, k('THEN'), $._expression, k('ELSE')),

  boolean_literal: $ => choice(k('TRUE'), k('FALSE'), k('YES'), k('NO')),

  _system_handle_word: $ => choice(
    ...[
      'ACTIVE-WINDOW', 'CLIPBOARD', 'COLOR-TABLE', 'COMPILER', 'CURRENT-WINDOW', 'DEBUGGER',
      'DEFAULT-WINDOW', 'ERROR-STATUS', 'FILE-INFO', 'FOCUS', 'FONT-TABLE', 'LAST-EVENT',
      'RCODE-INFO', 'SELF', 'SESSION', 'SOURCE-PROCEDURE', 'SUPER', 'TARGET-PROCEDURE',
      'THIS-OBJECT', 'THIS-PROCEDURE',
    ].map(word => alias(ew(word), $.identifier)),
  ),

  _qualified_identifier: $ => choice(
    $.identifier,
    $.macro_concatenated_name,
    $.qualified_name,
    alias(k('INTERFACE'), $.identifier),
    alias(k('PROCEDURE'), $.identifier),
  ),

  object_access: $ => seq($._object_access_prefix, $._object_access_tail),

  _object_access_prefix: $ => choice(
    field('left', choice(
      alias($._system_handle_word, $.identifier),
      $.preprocessor_name,
      $.new_expression,
      $._qualified_identifier,
      $._bare_marker_identifier,
      $.parenthesized_expression,
      $.scoped_name,
      $.array_access,
      $.function_call,
    )),
    seq(field('widget', alias(k('FRAME'), $.identifier)), field('left', alias($._numeric_initial_name, $.identifier))),
    seq(field('widget', alias($._widgets, $.identifier)), field('left', choice($.preprocessor_name, $._qualified_identifier))),
    seq(field('handle', $.__object_access_handle_type), field('name', $._qualified_identifier)),
  ),

  __object_access_handle_type: $ => choice(
    alias(k('TEMP-TABLE'), $.identifier),
    alias(k('BUFFER'), $.identifier),
    alias(k('DATA-SOURCE'), $.identifier),
    alias(k('STREAM'), $.identifier),
  ),

  _object_access_tail: $ => seq(
    choice(
      seq($._object_access_separator, field('right', alias($._member_name, $.identifier))),
      seq($._namedoublecolon, field('member', alias($._member_name, $.identifier))),
    ),
    optional($._object_access_tail),
  ),

  _object_access_separator: $ => choice(token.immediate('?:'), $._namecolon),

  qualified_name: $ => seq(field('left', $._qualified_name_left), $.__qualified_name_tail),

  _qualified_name_left: $ => choice(
    $.identifier,
    $.macro_concatenated_name,
    $.preprocessor_name,
    alias(k('INTERFACE'), $.identifier),
  ),

  __qualified_name_tail: $ => seq(
    $._namedot,
    field('right', alias($._member_name, $.identifier)),
    optional($.__qualified_name_tail),
  ),

  scoped_name: $ => seq(field('left', $.identifier), $.__scoped_name_tail),

  __scoped_name_tail: $ => seq(
    $._namedoublecolon,
    field('right', alias($._member_name, $.identifier)),
    optional($.__scoped_name_tail),
  ),

  nested_type_name: $ => seq(field('left', $._nested_type_left), $.__nested_type_tail),

  _nested_type_left: $ => choice($.identifier, $.qualified_name),

  __nested_type_tail: $ => seq(
    $._nameplus,
    field('right', alias($._member_name, $.identifier)),
    optional($.__nested_type_tail),
  ),

  _type_name: $ => choice(
    $.identifier,
    $.macro_concatenated_name,
    $.preprocessor_name,
    $.generic_type,
    $.scoped_name,
    $.qualified_name,
    $.nested_type_name,
  ),

  generic_type: $ => seq($.__generic_type_prefix, '>'),

  __generic_type_prefix: $ => seq(
    choice($.identifier, $.macro_concatenated_name, $.scoped_name, $.qualified_name, $.nested_type_name),
    '<',
    $._generic_type_arguments,
  ),

  _generic_type_arguments: $ => seq($._type_name, optional(seq(',', $._generic_type_arguments))),

  _new_generic_type: $ => seq(
    choice($.identifier, $.qualified_name),
    '<',
    $._generic_type_arguments,
    '>',
  ),

  _argument_generic_type: $ => seq($.__argument_generic_type_prefix, '>'),

  __argument_generic_type_prefix: $ => seq(
    choice(
      $.identifier,
      $.macro_concatenated_name,
      $.scoped_name,
      $.qualified_name,
      alias($._argument_nested_type_name, $.nested_type_name),
    ),
    '<',
    $._generic_type_arguments,
  ),

  _argument_nested_type_name: $ => seq(field('left', $._nested_type_left), $.__argument_nested_type_tail),

  __argument_nested_type_tail: $ => seq(
    '+',
    field('right', alias($._member_name, $.identifier)),
    optional($.__argument_nested_type_tail),
  ),

  _bare_marker_identifier: $ => choice(
    alias(k('BUFFER'), $.identifier),
    alias(k('TABLE-HANDLE'), $.identifier),
  ),

  _widgets: $ => choice(
    k('TOGGLE-BOX'), k('FRAME'), k('RECTANGLE', 2), k('BROWSE'), k('IMAGE'), k('MENU'),
    k('QUERY'), k('TEXT'), k('WINDOW'), k('FILL-IN'), k('SUB-MENU'), k('SELECTION-LIST'),
    k('MENU-ITEM'), k('SLIDER'), k('RADIO-SET'), k('COMBO-BOX'), k('BUTTON'), k('EDITOR'),
  ),

  parenthesized_identifier: $ => seq('(', $.identifier, ')'),

  array_access: $ => seq($.__array_access_prefix, ']'),

  __array_access_prefix: $ => seq(
    field('array', choice($._qualified_identifier, $.object_access, $.scoped_name)),
    '[',
    field('index', $._array_subscript),
  ),

  _array_subscript: $ => choice(
    $._expressions,
    seq(field('start', $._expression), k('FOR'), field('count', $._expression)),
  ),

  function_call: $ => seq(
    field('function', choice(
      $._qualified_identifier,
      alias($._special_initial_name, $.identifier),
      alias($._system_handle_word, $.identifier),
      $.object_access,
      $.scoped_name,
    )),
    $.arguments,
  ),

  arguments: $ => seq($.__arguments_prefix, ')'),

  __arguments_prefix: $ => seq('(', optional($.argument), optional($.__arguments_comma_tail)),

  __arguments_comma_tail: $ => seq(',', optional($.argument), optional($.__arguments_comma_tail)),

  argument: $ => choice(
    prec.dynamic(1, seq(field('direction', k('INPUT')), $.__argument_body)),
    prec.dynamic(1, seq(field('direction', k('OUTPUT')), $.__argument_body)),
    prec.dynamic(1, seq(field('direction', k('INPUT-OUTPUT')), $.__argument_body)),
    $.__argument_body,
  ),

  __argument_body: $ => seq(
    choice(
      seq(
        choice(k('BUFFER'), k('TABLE'), k('TABLE-HANDLE'), k('DATASET-HANDLE')),
        field('name', choice($._qualified_identifier, $.object_access, $.function_call, $.binary_expression)),
      ),
      field('name', choice(
        $._expression,
        $._bare_marker_identifier,
        alias($._argument_generic_type, $.generic_type),
      )),
    ),
    optional($.__argument_in_handle),
    optional($.__argument_type_passing),
  ),

  __argument_in_handle: $ => seq(
    $._kw_in,
    field('in_handle', choice(
      alias($._system_handle_word, $.identifier),
      $._qualified_identifier,
      $.parenthesized_expression,
      $.object_access,
      $.array_access,
      $.function_call,
    )),
  ),

  _kw_in: $ => k('IN'),

  __argument_type_passing: $ => choice(
    $.__argument_passing,
    seq($._kw_as, field('type', $._type_name), optional($.__argument_passing)),
  ),

  _kw_as: $ => k('AS'),

  __argument_passing: $ => choice(
    alias($.append, 'APPEND'),
    alias($.bind, 'BIND'),
    alias($.by_value, 'BY-VALUE'),
    alias($.by_reference, 'BY-REFERENCE'),
  ),

  widget_qualified_name: $ => seq(
    field('target', choice($._qualified_identifier, $.object_access, $.scoped_name, $.function_call)),
    $.__widget_qualified_name_separator,
    choice(
      seq(alias(k('FRAME'), $.identifier), field('widget', alias($._numeric_initial_name, $.identifier))),
      seq($._widgets, field('widget', choice($.identifier, $.preprocessor_name))),
    ),
  ),

  __widget_qualified_name_separator: $ => $._kw_in,

  // ---------------------------------------------------------------- statements of names and expressions

  expression_statement: $ => seq(
    choice($._statement_expression, alias($._close_function_call, $.function_call)),
    $._no_error_terminator,
  ),

  _close_function_call: $ => seq(field('function', alias($._kw_close, $.identifier)), $.arguments),

  _statement_expression: $ => choice(
    $.number_literal,
    $.date_literal,
    $.null_literal,
    $.string_literal,
    $.boolean_literal,
    alias($._system_handle_word, $.identifier),
    alias($._include_file_reference_expression, $.include_file_reference),
    $.if_preprocessor_directive,
    $.preprocessor_name,
    $.seek_expression,
    $.available_expression,
    $.can_find_expression,
    $.locked_expression,
    $.new_expression,
    $.entered_expression,
    $.dataset_reference,
    $.current_changed_expression,
    $.ambiguous_expression,
    $.accum_expression,
    $.input_expression,
    $._qualified_identifier,
    $.parenthesized_expression,
    $.unary_expression,
    alias($._statement_binary_expression, $.binary_expression),
    $.object_access,
    $.scoped_name,
    $.array_access,
    $.function_call,
    $.widget_qualified_name,
  ),

  _statement_binary_expression: $ => choice(
    prec.left(PREC.or_and, seq($._statement_expression, choice(k('AND'), k('OR')), $._statement_expression)),
    prec.left(PREC.comparison, seq(
      $._statement_expression,
      choice(
        '<>', '>=', '<=', '>', '<',
        k('EQ'), k('NE'), k('GT'), k('LT'), k('GE'), k('LE'),
        k('BEGINS'), k('MATCHES'), k('CONTAINS'),
      ),
      $._statement_expression,
    )),
    prec.left(PREC.additive, seq($._statement_expression, choice('+', '-'), $._statement_expression)),
    prec.left(PREC.multiplicative, seq($._statement_expression, $.__multiplicative_operator, $._statement_expression)),
  ),

  assignment_statement: $ => seq($.__assignment_statement_body, $._no_error_terminator),

  __assignment_statement_body: $ => seq(
    field('left', $._assignable),
    field('operator', $.assignment_operator),
    field('right', choice(
      $._assignment_value,
      alias(k('BUFFER'), $.identifier),
      alias(k('TABLE-HANDLE'), $.identifier),
    )),
    optional($.widget_phrase),
  ),

  assignment_operator: $ => choice('=', '+=', '-=', '*=', '/='),

  _compound_assignment_operator: $ => choice('+=', '-=', '*=', '/='),

  _assignable: $ => choice(
    $._qualified_identifier,
    alias($._system_handle_word, $.identifier),
    $.preprocessor_name,
    $.object_access,
    $.scoped_name,
    $.array_access,
    $.function_call,
    $.widget_qualified_name,
  ),

  _assignment_value: $ => choice($._expression, $.array_initializer),

  array_initializer: $ => seq($._array_initializer_prefix, ']'),

  assign_statement: $ => seq($.__assign_prefix, $._no_error_terminator),

  __assign_prefix: $ => seq(
    k('ASSIGN'),
    optional(choice(
      alias($._assign_statement_phrase, $.assign_phrase),
      $.__assign_record_body,
      $.__assign_input_body,
    )),
  ),

  // ASSIGN FRAME f x y = 1 reads both as the fields of frame f and as four
  // pairs (the first the widget word FRAME alone); of the two parses the one
  // whose first differing node has the lower symbol is kept, so this rule
  // stands before the pair list.
  __assign_input_body: $ => seq(
    optional(k('INPUT')),
    $._frame_browse_selector,
    $.__assign_input_fields,
    optional($.__assign_input_sections),
  ),

  __assign_input_sections: $ => seq(
    k('INPUT'),
    $._frame_browse_selector,
    $.__assign_input_fields,
    optional($.__assign_input_sections),
  ),

  __assign_input_fields: $ => seq($.__assign_input_field, optional($.__assign_input_fields)),

  __assign_input_field: $ => seq(
    field('field', $._assignable),
    optional(seq('=', field('value', $._expression))),
    optional($._when_phrase),
  ),

  __assign_record_body: $ => seq(
    field('record', $._qualified_identifier),
    optional(seq(k('EXCEPT'), $.__assign_except_fields)),
  ),

  __assign_except_fields: $ => seq(
    field('field', $._qualified_identifier),
    optional(seq(optional(','), $.__assign_except_fields)),
  ),

  _assign_statement_phrase: $ => seq(
    choice($.if_preprocessor_directive, $.__assign_pair_item),
    optional($.__assign_statement_phrase_tail),
  ),

  __assign_statement_phrase_tail: $ => seq(
    choice($.if_preprocessor_directive_statement, $.__assign_pair_item),
    optional($.__assign_statement_phrase_tail),
  ),

  __assign_pair_item: $ => alias($._assign_statement_pair, $.assign_pair),

  _assign_statement_pair: $ => choice(
    seq(field('left', choice($._assignable, $.__assign_keyword_identifier)), optional($.__assign_pair_tail)),
    seq(
      field('left', k('FRAME')),
      field('frame', choice($.identifier, alias($._numeric_initial_name, $.identifier))),
      field('left', ':'),
      field('attr', $.identifier),
      optional($.__assign_pair_tail),
    ),
    seq(
      field('left', k('FRAME')),
      field('frame', $.preprocessor_name),
      field('left', ':'),
      field('attr', $.identifier),
      optional($.__assign_pair_tail),
    ),
    seq(
      field('left', k('BROWSE')),
      field('browse', choice($.identifier, $.preprocessor_name)),
      field('left', ':'),
      field('attr', $.identifier),
      optional($.__assign_pair_tail),
    ),
  ),

  __assign_keyword_identifier: $ => alias($._widgets, $.identifier),

  __assign_pair_tail: $ => choice(
    seq(k('WHEN'), field('when', $._expression)),
    seq(
      choice('=', field('operator', alias($._compound_assignment_operator, $.assignment_operator))),
      field('right', $._assignment_value),
      optional(seq(k('WHEN'), field('when', $._expression))),
    ),
  ),

  value_assignment_statement: $ => seq($.__value_assignments_body, $._terminator),

  __value_assignments_body: $ => choice(
    seq(field('type', kid($, 'CURRENT-LANGUAGE')), $._equals_value),
    seq(field('type', kid($, 'FRAME-VALUE')), $.__value_assignments_value_no_error),
    seq(
      field('type', kid($, 'RAW')), '(', field('field', $._expression), optional($._comma_position_length),
      $._close_equals_value,
    ),
    seq(
      field('type', choice(kid($, 'CURRENT-VALUE'), kid($, 'DYNAMIC-CURRENT-VALUE'))),
      '(', field('sequence', $._expression), optional($.__value_assignments_database_tenant),
      $._close_equals_value,
    ),
    seq(
      field('type', kid($, 'SUBSTRING')), '(', field('string', $._expression), $._comma_position_length, ')',
      $.__value_assignments_value_no_error,
    ),
    seq(
      field('type', kid($, 'ENTRY')), '(', field('element', $._expression), ',', field('list', $._expression),
      optional(seq(',', field('delimiter', $._expression))), $._close_equals_value,
    ),
    seq(
      field('type', kid($, 'LENGTH')), '(', field('value', $._expression), ')', '=', field('length', $._expression),
    ),
    seq(
      field('type', kid($, 'DYNAMIC-PROPERTY')), '(', field('object', $._expression), ',',
      field('property', $._expression), ')', $.__value_assignments_value_no_error,
    ),
  ),

  __value_assignments_value_no_error: $ => seq($._equals_value, optional($.__no_error)),

  __value_assignments_database_tenant: $ => seq(
    ',', field('database', $._expression),
    optional(seq(',', field('tenant', $._expression))),
  ),

  _comma_position_length: $ => seq(',', field('position', $._expression), optional($._comma_length)),

  annotation: $ => seq($.__annotation_body, $._terminator),

  __annotation_body: $ => seq(
    '@',
    field('name', alias($._annotation_name, $.identifier)),
    optional(seq('(', optional(alias($.__annotation_attributes, $.attributes)), ')')),
  ),

  __annotation_attributes: $ => seq($.attribute, optional(seq(',', $.__annotation_attributes))),

  attribute: $ => seq(
    field('name', alias($._annotation_attribute_name, $.identifier)),
    '=',
    field('value', $.string_literal),
  ),

  accumulate_statement: $ => seq($.__accumulate_prefix, $._terminator),

  __accumulate_prefix: $ => seq(k('ACCUMULATE'), $.__accumulate_items),

  __accumulate_items: $ => seq($.accumulate, optional($.__accumulate_items)),

  accumulate: $ => seq(field('target', $._expression), '(', repeat1($.aggregate_phrase), ')'),

  _index_prefix: $ => seq('[', field('index', $._expression)),

  _frame_identifier_phrase: $ => seq(
    k('FRAME'),
    field('frame', choice($.identifier, alias($._numeric_initial_name, $.identifier), $.preprocessor_name)),
  ),

  // ---------------------------------------------------------------- built-in expression forms

  available_expression: $ => seq($.__available_keyword, field('record', $._record_or_parenthesized_record)),

  __available_keyword: $ => choice(k('AVAIL'), k('AVAILABLE')),

  locked_expression: $ => seq(k('LOCKED'), field('record', $._record_or_parenthesized_record)),

  current_changed_expression: $ => seq(k('CURRENT-CHANGED'), field('record', $._record_or_parenthesized_record)),

  ambiguous_expression: $ => seq(k('AMBIGUOUS'), field('record', $._record_or_parenthesized_record)),

  _record_or_parenthesized_record: $ => choice(
    $._qualified_identifier,
    seq($.__record_operand_opener, ')'),
  ),

  __record_operand_opener: $ => seq('(', $._qualified_identifier),

  dataset_reference: $ => seq(
    $._kw_dataset,
    field('dataset', choice($._qualified_identifier, $.object_access)),
    optional($.arguments),
  ),

  _kw_dataset: $ => k('DATASET'),

  can_find_expression: $ => seq($.__can_find_body, ')'),

  __can_find_body: $ => seq(
    k('CAN-FIND'),
    '(',
    optional(choice(k('FIRST'), k('LAST'))),
    field('table', $._qualified_identifier),
    optional($.__record_query_options),
  ),

  __record_query_options: $ => choice(
    seq($.of_phrase, optional($.__record_query_after_of)),
    $.__record_query_after_of,
  ),

  __record_query_after_of: $ => choice(
    seq(alias($._can_find_using_phrase, $.using_phrase), optional($.__record_query_after_using)),
    $.__record_query_after_using,
  ),

  __record_query_after_using: $ => choice(
    seq(alias($._can_find_frame_phrase, $.frame_phrase), optional($.__record_query_after_frame)),
    $.__record_query_after_frame,
  ),

  __record_query_after_frame: $ => {
    const w = alias($._can_find_where_phrase, $.where_phrase);
    const n = $.no_lock;
    const u = $.__record_query_use_index;
    return choice(
      seq(w, optional(n), optional(u)),
      seq(n, optional(w), optional(u)),
      seq(w, u, n),
      u,
    );
  },

  of_phrase: $ => seq($._kw_of, field('record', $._qualified_identifier)),

  _kw_of: $ => k('OF'),

  _can_find_using_phrase: $ => seq(k('USING'), field('index', $._qualified_identifier)),

  _can_find_frame_phrase: $ => seq(
    k('AND'),
    k('FRAME'),
    optional(field('frame', choice($.identifier, alias($._numeric_initial_name, $.identifier), $.preprocessor_name))),
    field('field', $.identifier),
  ),

  _can_find_where_phrase: $ => seq(k('WHERE'), optional($._expression)),

  no_lock: $ => k('NO-LOCK'),

  __record_query_use_index: $ => seq(k('USE-INDEX'), field('index', $._qualified_identifier)),

  accum_expression: $ => prec.right(PREC.conditional, seq($.__accum_head, field('field', $._expression))),

  __accum_head: $ => seq(alias($.accum, 'ACCUM'), field('operation', $.aggregate_phrase)),

  aggregate_phrase: $ => repeat1(seq(
    field('operation', $.aggregate_operation),
    optional(alias($._aggregate_label_phrase, $.label_phrase)),
    optional($.__aggregate_by_phrases),
  )),

  aggregate_operation: $ => choice(
    k('SUB-AVERAGE'), k('SUB-COUNT'), k('SUB-MAXIMUM'), k('SUB-MINIMUM'), k('SUB-TOTAL'),
    k('AVERAGE'), k('MAXIMUM'), k('COUNT'), k('MINIMUM'), k('TOTAL'),
  ),

  _aggregate_label_phrase: $ => seq(k('LABEL'), field('label', $.string_literal)),

  __aggregate_by_phrases: $ => seq(alias($._aggregate_by_phrase, $.by_phrase), optional($.__aggregate_by_phrases)),

  _aggregate_by_phrase: $ => seq($._kw_by, field('group', $._qualified_identifier)),

  input_expression: $ => seq(
    $.__input_expression_prefix,
    optional($.__input_widget_phrase),
    field('field', $._input_field),
  ),

  __input_expression_prefix: $ => k('INPUT'),

  __input_widget_phrase: $ => choice(
    seq(k('FRAME'), field('frame', choice($.identifier, alias($._numeric_initial_name, $.identifier), $.preprocessor_name))),
    seq(k('BROWSE'), field('browse', $.identifier)),
  ),

  _input_field: $ => choice($._qualified_identifier, $.object_access, $.array_access),

  seek_expression: $ => seq($.__seek_expression_body, ')'),

  __seek_expression_body: $ => seq(
    field('function', alias(k('SEEK'), $.identifier)),
    '(',
    choice(
      k('INPUT'),
      k('OUTPUT'),
      field('name', $.identifier),
      seq(k('STREAM-HANDLE'), field('handle', $._qualified_identifier)),
    ),
  ),

  // ---------------------------------------------------------------- tokens of the main lexer

  identifier: $ => token(prec(-1, /[A-Za-z_][A-Za-z0-9_!#$%&-]*/)),

  _connect_parameter_name: $ => token.immediate(/[A-Za-z0-9_]+/),

  shell_variable: $ => /\$+[A-Za-z0-9_]*/,

  _event_sign: $ => /[+-]/,

  __os_command_switch: $ => /\/[^\s.\/][^\s.]*/,

  program_flag: $ => /-[A-Za-z][A-Za-z0-9-]*/,

  procedure_name: $ => /[A-Za-z_][A-Za-z0-9_-]*([\/\\][A-Za-z_][A-Za-z0-9_-]*)+(\.[A-Za-z][A-Za-z0-9]*)?/,

  __run_member_name: $ => /[-.\/0-9A-Za-z\\_]+\.[rR]/,

  __using_base_name: $ => /[A-Za-z_][A-Za-z0-9_-]*([+.][A-Za-z_][A-Za-z0-9_-]*)*(\.\*)?/,

  _color_phrase_name: $ => new RegExp(
    `(${ci('BLINK')}|${ci('BRIGHT')}|${ci('RVV')}|${ci('UNDERLINE')})-[A-Za-z_][A-Za-z0-9_-]*`,
  ),

  _program_file_name: $ => /[-.\/0-9A-Za-z\\_]+\.[pP][lL]?/,

  opsys_file: $ => /(\/|\.\/|\.\.\/)[-.\/0-9A-Za-z_~]*[-\/0-9A-Za-z_]/,

  macro_concatenated_name: $ => MACRO_CONCATENATED_NAME,

  _special_initial_name: $ => /[!#$%][A-Za-z0-9_!#$%&-]*/,

  _numeric_initial_name: $ => NUMERIC_INITIAL_NAME,

  _digit_initial_name: $ => /[0-9][0-9-]*[A-Za-z][A-Za-z0-9_!#$%&-]*/,

  _operator_character_name: $ => /[A-Za-z_][A-Za-z0-9_!#$%&-]*[*+\/][A-Za-z0-9_!#$%&*+\/-]*/,

  _dash_initial_name: $ => /-[A-Za-z][A-Za-z0-9_!#$%&-]*/,

  _member_name: $ => token.immediate(/[A-Za-z_][A-Za-z0-9_#$%&-]*/),

  shell_token: $ => />|>>|,|<|[0-9]>>?|--?[A-Za-z0-9_][^\s.]*/,

  number_literal: $ => UNSIGNED_NUMBER,

  _signed_number: $ => /[+-]([0-9]+(\.[0-9]+)?|\.[0-9]+)/,

  date_literal: $ => /[0-9]{1,2}[.\/][0-9]{1,2}[.\/][0-9]{2,4}/,

  null_literal: $ => '?',

  _web_notify_string: $ => new RegExp(`["']${ci('WEB-NOTIFY')}["']`),

  format_picture: $ => /[0-9]+(\/[0-9]+)+/,

  _label_identifier: $ => LABEL,

  _editing_label_identifier: $ => EDITING_LABEL,
};

// The statements that the other rule modules define, as `_statement` offers them.
const MODULE_STATEMENTS = [
  'variable_definition', 'var_statement', 'parameter_definition', 'buffer_definition',
  'query_definition', 'stream_definition',
  'temp_table_definition', 'work_table_definition', 'workfile_definition', 'dataset_definition',
  'data_source_definition',
  'for_statement', 'preselect_statement', 'open_query_statement', 'get_statement',
  'reposition_statement', 'close_query_statement',
  'aggregate_statement', 'select_statement', 'declare_cursor_statement', 'open_cursor_statement',
  'fetch_statement', 'close_cursor_statement', 'sql_update_statement',
  'run_stored_procedure_statement', 'close_stored_procedure_statement',
  'create_temp_table_statement', 'find_statement', 'create_statement', 'delete_statement',
  'release_statement', 'validate_statement', 'raw_transfer_statement', 'buffer_copy_statement',
  'buffer_compare_statement', 'empty_temp_table_statement', 'disable_triggers_statement',
  'class_definition', 'interface_definition', 'enum_statement', 'using_statement',
  'procedure_definition', 'function_definition', 'function_forward_definition',
  'trigger_procedure_statement',
  'input_statement', 'output_statement', 'input_output_statement', 'input_through_statement',
  'input_clear_statement', 'import_statement', 'export_statement', 'put_statement',
  'page_statement', 'seek_statement', 'copy_lob_statement',
  'os_append_statement', 'os_command_statement', 'os_copy_statement', 'os_create_dir_statement',
  'os_delete_statement', 'os_rename_statement', 'dos_statement', 'unix_statement',
  'compile_statement', 'connect_statement', 'disconnect_statement', 'load_statement',
  'unload_statement', 'propath_statement', 'promsgs_statement', 'dictionary_statement',
  'dde_statement', 'call_statement', 'get_key_value_statement', 'put_key_value_statement',
  'use_statement', 'save_cache_statement', 'show_stats_statement', 'delete_alias_statement',
  'create_socket_statement', 'release_external_statement', 'release_object_statement',
  'run_statement', 'publish_statement', 'subscribe_statement', 'unsubscribe_statement',
  'dynamic_new_statement', 'delete_object_statement', 'delete_procedure_statement',
  'put_assign_statement', 'set_size_statement', 'set_byte_order_statement',
  'set_pointer_value_statement', 'fix_codepage_statement', 'overlay_statement',
  'convert_statement',
  'display_statement', 'update_statement', 'enable_statement', 'disable_statement',
  'prompt_for_statement', 'set_statement', 'insert_statement',
  'message_statement', 'choose_statement', 'color_statement', 'underline_statement',
  'down_statement', 'up_statement', 'scroll_statement', 'clear_statement', 'pause_statement',
  'put_screen_statement', 'put_cursor_statement', 'readkey_statement', 'bell_statement',
  'status_statement', 'next_prompt_statement', 'terminal_statement',
  'view_statement', 'hide_statement', 'form_statement', 'frame_definition',
  'browse_definition', 'button_definition', 'image_definition', 'menu_definition',
  'submenu_definition', 'rectangle_definition', 'create_widget_statement',
  'delete_widget_statement', 'delete_widget_pool_statement', 'load_picture_statement',
  'on_statement', 'apply_statement', 'wait_for_statement', 'process_events_statement',
  'system_dialog_color_statement', 'system_dialog_font_statement',
  'system_dialog_get_dir_statement', 'system_dialog_get_file_statement',
  'system_dialog_printer_setup_statement', 'system_help_statement',
];

// Rule modules in the order of their first rules.
function loadModule(file) {
  try {
    return require(file);
  } catch (error) {
    if (error.code === 'MODULE_NOT_FOUND' && error.message.includes(file.slice(2))) return {};
    throw error;
  }
}

const MODULES = [
  ['grammar.js', core],
  ['keywords.js', keywordRules],
  ['definitions.js', loadModule('./definitions')],
  ['classes.js', loadModule('./classes')],
  ['interface.js', loadModule('./interface')],
  ['keywords.js', leafRules],
];

// Rule names in the order in which the symbols are numbered; the rules of
// the modules that are not listed follow in module order.
const ORDER = [];

function compose() {
  const all = {};
  const owner = {};
  for (const [file, rules] of MODULES) {
    for (const [name, rule] of Object.entries(rules)) {
      if (name in all) throw new Error(`rule ${name} is defined in ${owner[name]} and ${file}`);
      all[name] = rule;
      owner[name] = file;
    }
  }
  const composed = {};
  for (const name of ORDER) {
    if (!(name in all)) throw new Error(`ordered rule ${name} is not defined`);
    composed[name] = all[name];
  }
  for (const name of Object.keys(all)) {
    if (!(name in composed)) composed[name] = all[name];
  }
  return composed;
}
module.exports = grammar({
  name: 'abl',

  word: $ => $.identifier,

  externals: $ => [
    $._namedot,
    $._namecolon,
    $._namedoublecolon,
    $._nameplus,
    $._external_colon,
    $._terminator_dot,
    $.string_literal,
    $.block_comment,
    $._macro_extra_start,
    $._reference_value,
    $._reference_assigned_value,
    $._preprocessor_start,
    $._label_start,
    $._escape,
    $._end_of_file,
    $._empty_statement_before_end,
    $._include_string_literal,
  ],

  extras: $ => [
    WHITE_SPACE,
    $.comment,
    $.constant,
    $.argument_reference,
    $._escape,
  ],

  inline: $ => [
    $._system_handle_word,
    $._column_keyword,
    $._full_column_keyword,
    ...Object.keys(leafRules).map(name => $[name]),
  ],

  conflicts: $ => [
    // A name before "(", "::" or IN: a call, a scoped name, a widget-qualified
    // name, or the name alone.
    [$._expression, $.function_call],
    [$._qualified_identifier, $.scoped_name],
    [$._expression, $.widget_qualified_name],
    // NOT before ENTERED, and INPUT before STREAM.
    [$.__entered_operator],
    [$.__input_expression_prefix, $._input_stream_prefix],

    // A name followed by "(" is a call, or a name that an item, option or
    // argument ends with, the "(" then opening what follows.
    [$.function_call, $.__disable_item],
    [$.function_call, $.__on_context_value],
    [$.function_call, $.__widget_entry],
    [$.function_call, $.__frame_form_item],
    [$.function_call, $.__run_context_value],
    [$.function_call, $._format_field_option],
    [$.function_call, $.widget_phrase],
    [$.function_call, $.__input_through_arg_value],
    [$.function_call, $._input_field],
    [$.function_call, $.dataset_reference],
    [$.function_call, $.__view_hide_widget_ref],
    [$.function_call, $.enable_item],
    [$.function_call, $._text_operand],
    [$.function_call, $._set_field],
    [$.function_call, $.__update_field_target_item],
    [$.function_call, $._assignable],

    // Names and expressions that end where a phrase or the next item may begin,
    // or go on (qualified and generic names, signs, member access, IN handles).
    [$._object_access_prefix, $.__assign_keyword_identifier],
    [$.__input_expression_prefix, $.__run_stored_procedure_param],
    [$._expression, $.__format_at_phrase],
    [$._expression, $._format_field_option],
    [$.__argument_in_handle, $.__widget_qualified_name_separator],
    [$._object_access_prefix, $.__frame_form_item],
    [$.widget_phrase, $.__widget_entry],
    [$.__unary_sign, $.__additive_operator],
    [$._qualified_identifier, $._format_field_option],
    [$.__scoped_name_tail],
    [$._expression, $.__argument_generic_type_prefix],
    [$._qualified_identifier, $._nested_type_left],
    [$._qualified_identifier, $.__argument_generic_type_prefix],
    [$.argument, $.__input_expression_prefix],
    [$._qualified_identifier, $._new_generic_type],
    [$._expression, $.widget_qualified_name, $.__display_items],
    [$._expression, $.__display_items],
    [$._qualified_identifier, $.unsubscribe_statement],
    [$._qualified_identifier, $.subscribe_statement],
    [$._assignable, $.__assign_record_body],
    [$._qualified_identifier, $.entered_expression],

    // A widget-type word (FRAME, BROWSE, MENU, TEXT, ...) is a name of its own
    // or begins a widget reference.
    [$._widgets, $.__frame_option, $.__display_browse_body],
    [$._widgets, $.__widget_entry],
    [$._widgets, $._frame_browse_menu_widget],
    [$._widgets, $._assign_statement_pair],
    [$._widgets, $.__frame_option],
    [$._widgets, $.__input_widget_phrase],
    [$._widgets, $.__view_hide_widget_ref],
    [$._widgets, $._view_hide_widget_phrase],
    [$._widgets, $._frame_browse_selector],
    [$._widgets, $.form_item],
    [$._widgets, $.__display_aggregate_primary_expression],
    [$._widgets, $.__message_expression],
    [$._widgets, $.__create_handle_with_pool_no_error_body],
    [$._widgets, $.__create_widget_head],
    [$._widgets, $._assign_statement_pair, $._frame_browse_selector],

    // BUFFER, TEMP-TABLE, STREAM or DATA-SOURCE before a name: the handle type
    // of an object access, or the keyword of the statement's own form.
    [$.__object_access_handle_type, $.__raw_transfer_prefix],
    [$.__object_access_handle_type, $.__assignment_statement_body],
    [$.__object_access_handle_type, $.__argument_body],
    [$.__object_access_handle_type, $.__create_handle_with_pool_body],
    [$.__object_access_handle_type, $.__create_temp_table_body],
    [$.__object_access_handle_type, $.__create_buffer],
    [$.__object_access_handle_type, $._stream_phrase],

    // Modifier words after DEFINE or METHOD are read for every definition they
    // may begin; the defining keyword after them decides.
    [$.__property_definition_list],
    [$.__class_method_definition_modifiers],
    [$._method_return_type],
    [$._buffer_query_modifier, $._member_access_modifier, $.__temp_table_modifier, $.__dataset_modifier, $.__data_source_access_modifier],
    [$._buffer_query_modifier, $.__variable_modifier, $.__temp_table_modifier, $.__data_source_static],
    [$.__class_property_class_modifier, $.__event_type_modifier],
    [$._kw_define, $.__class_property_definition_prefix],
    [$._kw_define, $.__class_property_definition_prefix, $.event_definition],
    [$.__class_method_definition_prefix],
    [$._member_access_modifier, $.__temp_table_modifier],
    [$._buffer_query_modifier, $._member_access_modifier, $.__temp_table_modifier, $.__dataset_modifier],
    [$._member_access_modifier, $.__temp_table_modifier, $.__dataset_modifier],

    // The parameters of a FUNCTION header belong to a prototype or to a
    // definition until FORWARD, IN, MAP or the body opener decides.
    [$._function_parameter, $._function_forward_parameter],

    // The frame flag NO-VALIDATE and the WITH phrase of PROMPT-FOR.
    [$.__frame_option, $.with_phrase],

    // Include-file arguments: a value may be a name, a keyword or an expression.
    [$._include_argument_value, $.new_expression],
    [$._include_argument_value, $.widget_qualified_name],
    [$._include_argument_value, $.function_call],
    [$._include_argument_value, $._widgets],
    [$._include_argument_value, $._expression],

    // Lists and options that may take a further item or end there, the next
    // word also beginning what follows.
    [$.__for_by_items_tail],
    [$._block_options],
    [$.__triggers_body],
    [$._extent_phrase],
    [$._alert_box_title_concatenation],
    [$._alert_box_title, $._alert_box_title_concatenation],
    [$.__open_query_record_phrase],
    [$.__frame_form_item],
    [$.__widget_entry],
    [$.__put_output_item, $._format_field_option],
    [$.aggregate_phrase],
    [$.__output_to_target],
    [$.__record_option],
    [$.new_expression],
    [$.__view_hide_widget_ref],
    [$.form_item],
    [$._display_field],
    [$._set_field],
    [$.space_phrase],
    [$.skip_phrase],
    [$.__export_statement_head],
  ],

  rules: compose(),
});
