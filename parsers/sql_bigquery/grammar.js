// BigQuery SQL: queries, DDL, DML, scripting, GRANT/REVOKE, EXPORT DATA and
// LOAD DATA.
//
// Keywords are matched without regard to letter case. Each keyword word is a
// token of its own that the keyword lexer takes from the word token; a token
// used only under one name shows with that name (NOT is "NOT_NULL", since it
// first appears in IF NOT EXISTS and NOT NULL), and rules that need another
// name alias it.

// A case-insensitive pattern for one keyword word.
const word = text => new RegExp([...text].map(c => {
  const upper = c.toUpperCase();
  const lower = c.toLowerCase();
  return upper === lower ? c : `[${upper}${lower}]`;
}).join(''));

// The keyword token of `text`, shown as `name` (the word itself by default).
const kw = (text, name) => alias(word(text), name || text);

const commaSep1 = rule => seq(rule, repeat(seq(',', rule)));

module.exports = grammar({
  name: 'sql_bigquery',

  word: $ => $._unquoted_identifier,

  externals: $ => [
    $._string_start,
    $._string_content,
    $._string_end,
  ],

  extras: $ => [
    /[\t\n\v\f\r \u200b\u2060\ufeff]/,
    /\\\r?\n/,
    $.comment,
  ],

  rules: {
    source_file: $ => repeat($._statement),

    // Keyword rules: the other rules name most keywords through these.
    keyword_if_not_exists: $ => seq(
      kw('IF', 'IF_NOT_EXISTS'),
      kw('NOT', 'IF_NOT_EXISTS'),
      kw('EXISTS', 'IF_NOT_EXISTS'),
    ),
    keyword_if_exists: $ => seq(kw('IF', 'IF_EXISTS'), kw('EXISTS', 'IF_EXISTS')),
    keyword_temporary: $ => choice(kw('TEMP'), kw('TEMPORARY')),
    keyword_replace: $ => seq(kw('OR', 'OR_REPLACE'), kw('REPLACE', 'OR_REPLACE')),
    _keyword_schema: $ => kw('SCHEMA'),
    _keyword_column: $ => kw('COLUMN'),
    _keyword_alter: $ => kw('ALTER'),
    _keyword_rename: $ => kw('RENAME'),
    _keyword_create: $ => kw('CREATE'),
    _keyword_add: $ => kw('ADD'),
    _keyword_drop: $ => kw('DROP'),
    _keyword_from: $ => kw('FROM'),
    _keyword_replica: $ => kw('REPLICA'),
    _keyword_distinct: $ => kw('DISTINCT'),
    _keyword_format: $ => kw('FORMAT'),
    _keyword_delete: $ => kw('DELETE'),
    _keyword_end: $ => kw('END'),
    _keyword_struct: $ => kw('STRUCT'),
    _keyword_range: $ => kw('RANGE'),
    _keyword_array: $ => kw('ARRAY'),
    _keyword_returns: $ => kw('RETURNS'),
    _keyword_between: $ => kw('BETWEEN'),
    _keyword_case: $ => kw('CASE'),
    _keyword_when: $ => kw('WHEN'),
    _keyword_then: $ => kw('THEN'),
    _keyword_else: $ => kw('ELSE'),
    _keyword_is: $ => kw('IS'),
    _keyword_in: $ => kw('IN'),
    _keyword_not: $ => kw('NOT'),
    _keyword_and: $ => kw('AND'),
    _keyword_or: $ => kw('OR'),
    _keyword_like: $ => kw('LIKE'),
    _keyword_repeat: $ => kw('REPEAT'),
    _keyword_as: $ => kw('AS'),
    _keyword_cast: $ => kw('CAST'),
    _keyword_window: $ => kw('WINDOW'),
    _keyword_partition_by: $ => seq(kw('PARTITION', 'PARTITION_BY'), kw('BY', 'PARTITION_BY')),
    _keyword_date: $ => kw('DATE'),
    _keyword_datetime: $ => kw('DATETIME'),
    _keyword_time: $ => kw('TIME'),
    _keyword_timestamp: $ => kw('TIMESTAMP'),
    _keyword_for: $ => kw('FOR'),
    _keyword_system_as_of: $ => seq(
      kw('FOR', 'FOR_SYSTEM_TIME_AS_OF'),
      kw('SYSTEM_TIME', 'FOR_SYSTEM_TIME_AS_OF'),
      kw('AS', 'FOR_SYSTEM_TIME_AS_OF'),
      kw('OF', 'FOR_SYSTEM_TIME_AS_OF'),
    ),

    // Statements still to be added, in this order after the scripting ones:
    // the schema, table, function, procedure and model statements, then
    // query, DML, GRANT/REVOKE, EXPORT DATA and LOAD DATA.
    _statement: $ => seq(
      choice(
        $.declare_statement,
        $.set_statement,
        $.execute_immediate_statement,
        $.return_statement,
        $.call_statement,
        $.begin_end_statement,
        $.begin_exception_end_statement,
        $.if_statement,
        $.loop_statement,
        $.repeat_statement,
        $.while_statement,
        $.break_statement,
        $.leave_statement,
        $.continue_statement,
        $.iterate_statement,
        $.raise_statement,
        $.assert_statement,
      ),
      optional(';'),
    ),

    _statement_list: $ => repeat1($._statement),

    // Scripting.
    declare_statement: $ => seq(
      kw('DECLARE'),
      commaSep1($.identifier),
      field('variable_type', alias($.type, $.variable_type)),
      optional($.default_clause),
    ),
    default_clause: $ => seq(kw('DEFAULT'), $._expression),
    set_statement: $ => seq(
      kw('SET'),
      choice(
        seq($.identifier, '=', $._expression),
        seq(
          '(', commaSep1($.identifier), ')',
          '=',
          '(', commaSep1($._expression), ')',
        ),
      ),
    ),
    execute_immediate_statement: $ => seq(
      kw('EXECUTE', 'EXECUTE_IMMEDIATE'),
      kw('IMMEDIATE', 'EXECUTE_IMMEDIATE'),
      $._expression,
      optional($.into_clause),
      optional($.using_clause),
    ),
    into_clause: $ => seq(kw('INTO'), commaSep1($.identifier)),
    using_clause: $ => seq(
      kw('USING'),
      commaSep1(alias($._aliasable_expression, $.using_expression)),
    ),
    return_statement: $ => kw('RETURN'),
    call_statement: $ => seq(
      kw('CALL'),
      field('routine_name', $.identifier),
      '(',
      optional(commaSep1(field('argument', choice($.argument, $.asterisk_expression)))),
      ')',
    ),
    begin_end_statement: $ => seq(
      kw('BEGIN'),
      optional($._statement_list),
      kw('END'),
    ),
    begin_exception_end_statement: $ => seq(
      kw('BEGIN'),
      $._statement_list,
      kw('EXCEPTION', 'EXCEPTION_WHEN_ERROR_THEN'),
      kw('WHEN', 'EXCEPTION_WHEN_ERROR_THEN'),
      kw('ERROR', 'EXCEPTION_WHEN_ERROR_THEN'),
      kw('THEN', 'EXCEPTION_WHEN_ERROR_THEN'),
      optional($._statement_list),
      kw('END'),
    ),
    if_statement: $ => seq(
      kw('IF'),
      $._expression,
      kw('THEN'),
      optional($._statement_list),
      repeat(seq(
        kw('ELSEIF'),
        alias($._expression, $.elseif_statement),
        kw('THEN'),
        optional(alias($._statement_list, $.elseif_statement)),
      )),
      optional(seq(kw('ELSE'), alias($._statement_list, $.else_statement))),
      kw('END', 'END_IF'),
      kw('IF', 'END_IF'),
    ),
    loop_statement: $ => seq(
      kw('LOOP'),
      $._statement_list,
      kw('END', 'END_LOOP'),
      kw('LOOP', 'END_LOOP'),
    ),
    repeat_statement: $ => seq(
      $._keyword_repeat,
      $._statement_list,
      kw('UNTIL'),
      alias($._expression, $.until_clause),
      kw('END', 'END_REPEAT'),
      kw('REPEAT', 'END_REPEAT'),
    ),
    while_statement: $ => seq(
      kw('WHILE'),
      $._expression,
      kw('DO'),
      optional($._statement_list),
      kw('END', 'END_WHILE'),
      kw('WHILE', 'END_WHILE'),
    ),
    break_statement: $ => kw('BREAK'),
    leave_statement: $ => kw('LEAVE'),
    continue_statement: $ => kw('CONTINUE'),
    iterate_statement: $ => kw('ITERATE'),
    raise_statement: $ => seq(
      kw('RAISE'),
      optional(seq(
        kw('USING', 'USING_MESSAGE'),
        kw('MESSAGE', 'USING_MESSAGE'),
        '=',
        $._expression,
      )),
    ),
    assert_statement: $ => seq(kw('ASSERT'), $._expression, optional(seq($._keyword_as, $.string))),

    // Interim expression core, enough for the scripting statements; the full
    // expression, literal and type rules replace it.
    _expression: $ => choice(
      $.identifier,
      $.number,
      $.string,
      $.NULL,
      $.TRUE,
      $.FALSE,
    ),
    _aliasable_expression: $ => seq($._expression, optional($.as_alias)),
    as_alias: $ => seq(optional($._keyword_as), field('alias_name', $.identifier)),
    argument: $ => choice(
      $._expression,
      seq(field('keyword', $.identifier), '=>', $._expression),
    ),
    asterisk_expression: $ => seq(optional($._dotted_identifier), '*'),
    NULL: $ => kw('NULL'),
    TRUE: $ => kw('TRUE'),
    FALSE: $ => kw('FALSE'),
    number: $ => choice($._integer, $._float_token1, $._float_token2, $._float_token3),
    _integer: $ => /[+-]?[0-9]+/,
    _float_token1: $ => /[+-]?[0-9]+\.[0-9]*([eE][+-]?[0-9]+)?/,
    _float_token2: $ => /\.[0-9]+([eE][+-]?[0-9]+)?/,
    _float_token3: $ => /[0-9]+[eE][+-]?[0-9]+/,
    string: $ => seq($._string_start, repeat($._string_content), $._string_end),
    type: $ => $._bqtype,
    _bqtype: $ => $._unquoted_identifier,
    _type_chrono: $ => choice(
      $._keyword_date,
      $._keyword_datetime,
      $._keyword_time,
      $._keyword_timestamp,
    ),
    identifier: $ => choice(
      $._unquoted_identifier,
      $._quoted_identifier,
      $._type_chrono,
      seq(repeat1($._dotted_identifier), choice($._unquoted_identifier, $._quoted_identifier)),
    ),
    _dotted_identifier: $ => seq(choice($._unquoted_identifier, $._quoted_identifier), token.immediate('.')),

    _unquoted_identifier: $ => /[A-Za-z_][A-Za-z0-9_]*/,
    _quoted_identifier: $ => /`[^`\x00]+`/,
    comment: $ => token(choice(
      seq('#', /[^\n\x00]*/),
      seq('--', /[^\n\x00]*/),
      seq('/*', /[^*\x00]*\*+([^/*\x00][^*\x00]*\*+)*/, '/'),
    )),
  },
});
