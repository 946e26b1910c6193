// SAS programs, read statement by statement: DATA and PROC steps, PROC SQL,
// the macro language and the global LIBNAME and OPTIONS statements. Any
// other statement is a run of loose tokens up to its semicolon.
//
// The percent-sign keywords of the macro language come from the external
// scanner.

const NAME = /[A-Za-z_][A-Za-z0-9_]*/;

// The name after the percent sign of a macro call or label. It spells
// what `identifier` spells, so the keyword lexer turns every identifier into
// it where the grammar takes it.
const macro_word = $ => alias(token(/[a-zA-Z_][a-zA-Z0-9_]*/), $.macro_name);

const comma_list = (item) => seq(item, repeat(seq(',', item)));

module.exports = grammar({
  name: 'sas',

  word: $ => $.identifier,

  externals: $ => [
    $._pct_let,
    $._pct_macro,
    $._pct_mend,
    $._pct_include,
    $._bare_pct,
    $._pct_if,
    $._pct_then,
    $._pct_else,
    $._pct_do,
    $._pct_end,
  ],

  extras: $ => [/[\t\n\v\f\r ]/, $.block_comment, $.percent_comment],

  conflicts: $ => [
    [$.macro_call, $.macro_call_statement],
    [$._mc_tok_inner, $.generic_statement],
  ],

  rules: {
    program: $ => repeat($._top_level),

    block_comment: $ => /\/\*[^*]*\*+([^\/*][^*]*\*+)*\//,

    percent_comment: $ => /%\*[^;]*;/,

    line_comment: $ => /\*[^;]*;/,

    _top_level: $ => choice(
      $.line_comment,
      $.data_step,
      $.proc_sql_step,
      $.proc_step,
      $.macro_definition,
      $.macro_if_statement,
      $.macro_do_statement,
      $.macro_call_statement,
      $.macro_variable_assignment,
      $.include_statement,
      $.libname_statement,
      $.options_statement,
      $.generic_statement,
    ),

    data_step: $ => seq($.data_step_header, repeat($._data_body_statement), $.run_statement),

    data_step_header: $ => seq(/data/i, optional($._dataset_list), ';'),

    // Names of a DATA statement may be separated by blanks alone.
    _dataset_list: $ => seq($.dataset_name, repeat(seq(optional(','), $.dataset_name))),

    dataset_name: $ => choice(
      alias($._reserved_dataset_name, $.identifier),
      seq($._dname_part, optional(seq('.', $._dname_part))),
    ),

    _reserved_dataset_name: $ => /_NULL_|_null_|_DATA_|_data_|_LAST_|_last_/,

    // References written side by side build one name.
    _dname_part: $ => prec.right(seq(choice($.identifier, $.macro_variable_ref), repeat($.macro_variable_ref))),

    proc_sql_step: $ => seq($.proc_sql_header, repeat($._proc_sql_statement), $.run_or_quit_statement),

    proc_sql_header: $ => seq(/proc/i, /sql/i, repeat($._option_token), ';'),

    _proc_sql_statement: $ => choice(
      $.line_comment,
      $.sql_create_statement,
      $.sql_select_statement,
      $.sql_insert_statement,
      $.null_statement,
      $.macro_definition,
      $.macro_if_statement,
      $.macro_do_statement,
      $.macro_call_statement,
      $.macro_variable_assignment,
      $.include_statement,
      $.generic_statement,
    ),

    sql_create_statement: $ => seq(
      /create/i,
      /table/i,
      field('output', $.dataset_name),
      /as/i,
      $.sql_select_statement,
    ),

    sql_select_statement: $ => seq(
      /select/i,
      repeat($._sql_stmt_tok),
      optional(seq(/from/i, $.table_reference, repeat($._sql_after_from_tok))),
      ';',
    ),

    _sql_after_from_tok: $ => choice($.sql_join_clause, $._sql_stmt_tok),

    sql_join_clause: $ => seq(/join/i, $.table_reference),

    table_reference: $ => seq($.dataset_name, optional(seq(/as/i, $.identifier))),

    sql_insert_statement: $ => seq(
      /insert/i,
      /into/i,
      $.dataset_name,
      choice($.sql_select_statement, seq(repeat($._sql_stmt_tok), ';')),
    ),

    _sql_stmt_tok: $ => choice(
      $.identifier,
      /[0-9]+(\.[0-9]*)?([eE][+-]?[0-9]+)?/,
      /\.[0-9]+([eE][+-]?[0-9]+)?/,
      /[^\s"%&'().0-9;A-Z_a-z]+/,
      /\./,
      $.macro_variable_ref,
      $._bare_pct,
      $.macro_call,
      $._paren_group,
      $.string_literal,
    ),

    proc_step: $ => seq($.proc_step_header, repeat($._step_statement), $.run_or_quit_statement),

    proc_step_header: $ => seq(/proc/i, field('name', $.identifier), repeat($._option_token), ';'),

    run_statement: $ => seq(/run/i, ';'),

    run_or_quit_statement: $ => seq(choice(/run/i, /quit/i), ';'),

    _step_statement: $ => choice(
      $.line_comment,
      $.null_statement,
      $.macro_definition,
      $.macro_if_statement,
      $.macro_do_statement,
      $.macro_call_statement,
      $.macro_variable_assignment,
      $.include_statement,
      $.generic_statement,
    ),

    null_statement: $ => ';',

    _data_body_statement: $ => choice(
      $.line_comment,
      $.null_statement,
      $.set_statement,
      $.merge_statement,
      $.update_statement,
      $.output_statement,
      $.macro_definition,
      $.macro_if_statement,
      $.macro_do_statement,
      $.macro_call_statement,
      $.macro_variable_assignment,
      $.include_statement,
      $.generic_statement,
    ),

    set_statement: $ => seq(/set/i, repeat1($._data_source), ';'),

    merge_statement: $ => seq(/merge/i, repeat1($._data_source), ';'),

    update_statement: $ => seq(/update/i, repeat1($._data_source), ';'),

    output_statement: $ => seq(/output/i, repeat($._data_source), ';'),

    _data_source: $ => seq($.dataset_name, optional($.ds_options)),

    ds_options: $ => seq(
      '(',
      repeat(choice(/[^"%&'();]+/, $.macro_variable_ref, $._paren_group, $.string_literal)),
      ')',
    ),

    macro_definition: $ => seq(
      $._pct_macro,
      field('name', $.macro_name),
      optional($.macro_parameters),
      optional($.macro_options),
      ';',
      repeat($._macro_body_item),
      $.macro_end,
    ),

    macro_parameters: $ => seq('(', optional(comma_list($._macro_param)), ')'),

    _macro_param: $ => seq($.identifier, optional(seq('=', optional($._macro_param_default)))),

    _macro_param_default: $ => repeat1(choice(
      /[^\s"%&'(),;]+/,
      $.macro_variable_ref,
      $.numeric_literal,
      $.macro_call,
      $._paren_group,
      $.string_literal,
    )),

    _macro_body_item: $ => choice(
      $.line_comment,
      $.data_step,
      $.proc_sql_step,
      $.proc_step,
      $.null_statement,
      $.macro_definition,
      $.macro_if_statement,
      $.macro_do_statement,
      $.macro_label,
      $.macro_call_statement,
      $.macro_variable_assignment,
      $.include_statement,
      $.generic_statement,
      $._mc_tok_inner,
    ),

    macro_end: $ => seq($._pct_mend, optional($.macro_name), ';'),

    // An %else belongs to the innermost %if that has none.
    macro_if_statement: $ => prec.right(seq(
      $._pct_if,
      repeat($._mc_tok_inner),
      $._pct_then,
      $._macro_body_item,
      optional(seq($._pct_else, $._macro_body_item)),
    )),

    macro_do_statement: $ => seq(
      $._pct_do,
      repeat($._mc_tok_inner),
      ';',
      repeat($._macro_body_item),
      $._pct_end,
      ';',
    ),

    macro_options: $ => seq('/', repeat($._macro_option_token)),

    _macro_option_token: $ => seq($.identifier, optional(seq('=', $.string_literal))),

    macro_label: $ => seq('%', macro_word($), ':'),

    macro_name: $ => $.identifier,

    // A semicolon after the name always continues the statement.
    macro_call_statement: $ => prec.right(seq(
      '%',
      field('name', macro_word($)),
      choice(
        seq($.macro_arguments, optional(';')),
        seq(optional(seq($._mc_tok, repeat($._mc_tok_inner))), ';'),
      ),
    )),

    macro_call: $ => prec.right(seq(
      '%',
      field('name', macro_word($)),
      optional($.macro_arguments),
    )),

    macro_arguments: $ => seq('(', optional(comma_list($._macro_arg)), ')'),

    _macro_arg: $ => repeat1(choice(
      /[^\s"%&'(),;]+/,
      $.macro_variable_ref,
      $.numeric_literal,
      $.macro_call,
      $._paren_group,
      $.string_literal,
    )),

    _paren_group: $ => seq('(', repeat($._paren_group_item), ')'),

    _paren_group_item: $ => choice(
      /[^"%&'();]+/,
      $.macro_variable_ref,
      $.numeric_literal,
      $.macro_do_statement,
      $.macro_call,
      $._paren_group,
      $.string_literal,
    ),

    _mc_tok: $ => choice(
      /&=[A-Za-z_][A-Za-z0-9_]*/,
      /[^\s"%&'();]+/,
      $.macro_variable_ref,
      $.numeric_literal,
      $.macro_call,
      $.string_literal,
    ),

    _mc_tok_inner: $ => choice(
      /&=[A-Za-z_][A-Za-z0-9_]*/,
      /[^\s"%&'();]+/,
      $.macro_variable_ref,
      $.numeric_literal,
      $.string_literal,
      $._bare_pct,
      $.macro_call,
      $._paren_group,
    ),

    macro_variable_assignment: $ => seq(
      $._pct_let,
      field('name', $._let_name),
      '=',
      field('value', optional($._macro_value)),
      ';',
    ),

    _let_name: $ => seq(choice($.identifier, $.macro_variable_ref), repeat($.macro_variable_ref)),

    _macro_value: $ => repeat1(choice(
      /[^;]+/,
      $.macro_variable_ref,
      $.numeric_literal,
      $.macro_call,
      $.string_literal,
    )),

    fileref_source: $ => /[A-Za-z_][A-Za-z0-9_]*(\([A-Za-z_][A-Za-z0-9_.]+\))?/,

    include_statement: $ => seq(
      $._pct_include,
      field('source', choice($.fileref_source, $.string_literal)),
      repeat($._option_token),
      ';',
    ),

    libname_statement: $ => seq(/libname/i, field('libref', $.identifier), repeat($._libname_token), ';'),

    _libname_token: $ => choice(/[^\s"%&';]+/, $.macro_variable_ref, $.string_literal),

    options_statement: $ => seq(/options/i, repeat($._option_token), ';'),

    _option_token: $ => choice(/[^\s"%&'\/;]+/, /=\s+/, $.macro_variable_ref, $.string_literal),

    generic_statement: $ => seq(
      choice(/[^\s"%&'()\/;]+/, /\//, $.macro_variable_ref, $.numeric_literal, $.string_literal),
      repeat(choice(
        /\//,
        /[^\s"%&'/;]+/,
        $.macro_variable_ref,
        $.numeric_literal,
        $._bare_pct,
        $.macro_call,
        $.string_literal,
      )),
      ';',
    ),

    macro_variable_ref: $ => /&+[A-Za-z_][A-Za-z0-9_]*(\.+[A-Za-z_][A-Za-z0-9_]*)*\.*/,

    string_literal: $ => seq(
      choice(/'([^']|'')*'/, /"([^"]|%"|"")*"/),
      optional($._string_suffix),
    ),

    _string_suffix: $ => token.immediate(/[bdntx]t?/i),

    numeric_literal: $ => token(prec(1, choice(
      /[0-9]+(\.[0-9]*)?([eE][+-]?[0-9]+)?/,
      /\.[0-9]+([eE][+-]?[0-9]+)?/,
      /[0-9A-Fa-f]+[xX]/,
    ))),

    // Last, so that statement words win over it at equal length.
    identifier: $ => NAME,
  },
});
