// Transact-SQL: batches separated by GO, EXECUTE statements and SELECT
// queries over literals, variables, columns and the built-in functions.
//
// There is no word token: every keyword is a token of the one lexer, so a
// word is a keyword only where the parse state expects that keyword and a
// plain name elsewhere.

const { commaSep1, unreachable } = require('../helpers.js');

// A keyword whose letters match in either ASCII case (no other case
// mapping: a case-insensitive pattern would also fold characters such as
// the Kelvin sign into "k").
function kw(word) {
  let source = '';
  for (const ch of word) {
    if (/[A-Za-z]/.test(ch)) source += `[${ch.toUpperCase()}${ch.toLowerCase()}]`;
    else if (/[$.+*?()[\]{}|^\\]/.test(ch)) source += `\\${ch}`;
    else source += ch;
  }
  return new RegExp(source);
}

// Tokens that several rules share.
const GO = kw('GO');
const DOT = /\./;
const VARIABLE = /@[A-Za-z0-9_#$@]+/;
const INTEGER = /[0-9]+/;
const AS_WORD = kw('AS');
const OVER = kw('OVER');
const BY = kw('BY');
const NULLS = kw('NULLS');
const UNBOUNDED = kw('UNBOUNDED');
const DECIMAL_POINT_NUMBER = /[0-9]+\.[0-9]*|\.[0-9]+/;

// Where a batch may begin right after a complete element (a new batch opens
// with a bare procedure name), these decide which reading the tables keep.
const PREC = {
  go_line: 1,
  lone_go_batch: 1,
};

module.exports = grammar({
  name: 'TSQL',

  extras: $ => [/[\t\n\x0B\f\r ]/],

  conflicts: $ => [
    [$.batch],
    [$.tsql_file, $.batch],
  ],

  rules: {
    tsql_file: $ => choice(
      repeat($.batch),
      seq($.execute_body_batch, repeat($.go_statement)),
    ),

    batch: $ => choice(
      // A batch of GO lines alone holds one line; the next one opens the
      // next batch.
      prec(PREC.lone_go_batch, $.go_statement),
      seq(
        optional($.execute_body_batch),
        choice($.go_statement, repeat1($.sql_clauses)),
        repeat($.go_statement),
      ),
    ),

    go_statement: $ => prec(PREC.go_line, seq(GO, optional(field('count', $.integer)))),

    execute_body_batch: $ => prec.left(seq(
      $.func_proc_name_server_database_schema,
      optional(commaSep1($.execute_statement_arg)),
      optional(';'),
    )),

    func_proc_name_server_database_schema: $ => choice(
      $.func_proc_name_database_schema,
      seq(
        optional(field('server', $.id_)), DOT,
        optional(field('database', $.id_)), DOT,
        optional(field('schema', $.id_)), DOT,
        field('procedure', $.id_),
      ),
    ),

    func_proc_name_database_schema: $ => choice(
      $.func_proc_name_schema,
      prec.right(seq(
        optional(field('database', $.id_)), DOT,
        optional(field('schema', $.id_)), DOT,
        field('procedure', $.id_),
      )),
    ),

    func_proc_name_schema: $ => prec.right(seq(
      optional(seq(field('schema', $.id_), DOT)),
      field('procedure', $.id_),
    )),

    execute_statement_arg: $ => prec.left(choice(
      commaSep1($.execute_statement_arg_named),
      seq($.execute_statement_arg_unnamed, repeat(seq(',', $.execute_statement_arg))),
    )),

    execute_statement_arg_named: $ => seq(
      field('name', VARIABLE),
      '=',
      field('value', $.execute_parameter),
    ),

    execute_statement_arg_unnamed: $ => field('value', $.execute_parameter),

    execute_parameter: $ => choice(
      $.constant,
      seq($.LOCAL_ID_, optional($.OUTPUT)),
      $.id_,
      $.default,
      $.null_,
    ),

    OUTPUT: $ => /[oO][uU][tT]([pP][uU][tT])?/,
    default: $ => kw('DEFAULT'),
    null_: $ => kw('NULL'),

    LOCAL_ID_: $ => VARIABLE,

    constant: $ => choice(
      /N?'([^'\x00]|'')*'/,
      seq(optional(/-/), INTEGER),
    ),

    sql_clauses: $ => seq(
      choice($.dml_clause, $.another_statement),
      optional(';'),
    ),

    another_statement: $ => $.execute_statement,

    execute: $ => /[eE][xX][eE][cC]([uU][tT][eE])?/,

    execute_statement: $ => seq($.execute, $.execute_body),

    execute_body: $ => choice(
      prec.left(seq(
        optional(seq(field('return_status', $.LOCAL_ID_), /=/)),
        choice($.func_proc_name_server_database_schema, $.execute_var_string),
        optional($.execute_statement_arg),
        optional(seq($.WITH, commaSep1($.execute_option))),
      )),
      seq(
        '(', commaSep1($.execute_var_string), ')',
        optional(seq($.AS, choice($.LOGIN, $.USER), '=', $.string_lit)),
        optional(seq($.AT_KEYWORD, field('linkedServer', $.id_))),
      ),
    ),

    WITH: $ => kw('WITH'),

    execute_option: $ => choice(
      $.RECOMPILE,
      seq($.RESULT_SETS, choice($.NONE, $.UNDEFINED)),
    ),

    RESULT_SETS: $ => seq(kw('RESULT'), kw('SETS')),

    NONE: $ => kw('NONE'),
    UNDEFINED: $ => kw('UNDEFINED'),
    RECOMPILE: $ => kw('RECOMPILE'),

    AS: $ => AS_WORD,

    LOGIN: $ => kw('LOGIN'),
    USER: $ => kw('USER'),
    AT_KEYWORD: $ => kw('AT'),
    string_lit: $ => /N?'(''|[^'\x00])*'/,

    execute_var_string: $ => seq(
      choice($.LOCAL_ID_, $.string_lit),
      optional(seq($.PLUS, $.LOCAL_ID_, optional(seq($.PLUS, $.execute_var_string)))),
    ),

    PLUS: $ => /\+/,

    dml_clause: $ => $.select_statement_standalone,

    select_statement_standalone: $ => $.select_statement,

    select_statement: $ => $.query_expression,

    query_expression: $ => $.query_specification,

    query_specification: $ => seq(
      $.select,
      $.select_list,
      optional(seq(kw('FROM'), $.table_sources)),
      optional($.groupby),
    ),

    select: $ => kw('SELECT'),
    groupby_: $ => kw('GROUP BY'),

    select_list: $ => commaSep1($.select_list_elem),

    select_list_elem: $ => choice(
      $.asterisk,
      seq($.LOCAL_ID_, choice($.assignment_operator, '='), $.expression),
      $.udt_elem,
      $.expression_elem,
    ),

    groupby: $ => seq(
      $.groupby_,
      field('groupBys', $.group_by_item),
      field('groupBys', repeat(seq(',', $.group_by_item))),
    ),

    group_by_item: $ => $.expression,

    assignment_operator: $ => choice('+=', '-=', '*=', '/=', '%=', '&=', '^=', '|='),

    asterisk: $ => '*',

    udt_elem: $ => prec.left(seq(
      field('udt_column_name', $.id_),
      choice(
        seq(DOT, field('non_static_attr', $.id_), $.udt_method_arguments, optional($.as_column_alias)),
        seq('::', field('non_static_attr', $.id_), optional($.udt_method_arguments), optional($.as_column_alias)),
      ),
    )),

    udt_method_arguments: $ => seq('(', commaSep1($.execute_var_string), ')'),

    expression_elem: $ => choice(
      prec.right(seq(field('expressionAs', $.expression), optional($.as_column_alias))),
      seq(field('leftAlias', $.column_alias), /=/, field('leftAssignment', $.expression)),
    ),

    as_column_alias: $ => seq(optional($.as), $.column_alias),

    as: $ => AS_WORD,

    column_alias: $ => choice($.id_, $.string_lit),

    table_sources: $ => $.table_source,

    table_source: $ => $.table_source_item,

    table_source_item: $ => $.full_table_name,

    table_name: $ => prec.right(seq(
      optional(choice(
        seq(field('database', $.id_), DOT, field('schema', $.id_)),
        seq(field('schema', $.id_), DOT),
      )),
      field('table', $.id_),
    )),

    full_table_name: $ => prec.right(seq(
      optional(seq(
        optional(seq(
          optional(seq(field('server', $.id_), DOT)),
          field('database', $.id_), DOT,
        )),
        field('schema', $.id_), DOT,
      )),
      field('table', $.id_),
    )),

    full_column_name: $ => prec.right($.id_),

    expression: $ => choice(
      $.primitive_expression,
      $.function_call,
      $.full_column_name,
    ),

    function_call: $ => choice(
      seq(
        choice($.binary_checksum_, $.checksum_),
        '(', choice($.asterisk, $.expression_list_), ')',
      ),
      seq($.scalar_function_name, '(', optional($.expression_list_), ')'),
      $.built_in_functions,
      $.odbc_scalar_functions,
      $.aggregate_functions,
      $.analytic_windowed_functions,
      $.bit_manipulation_functions,
      $.collation_functions,
      $.configuration_functions,
      $.conversion_functions,
      $.hierarchyid_static_method,
      $.partition_function,
      $.ranking_windowed_function,
    ),

    built_in_functions: $ => choice(
      seq(choice($.app_name_, $.original_db_name_), '(', ')'),
      seq($.db_id_, '(', optional(field('database_name', $.expression)), ')'),
      seq($.db_name_, '(', optional(field('database_id', $.expression)), ')'),
      seq(
        $.next_value_for_,
        field('sequence_name', $.table_name),
        optional(seq($.over_, '(', $.order_by_clause, ')')),
      ),
      seq(choice($.file_id_, $.file_idex_), '(', field('file_name', $.expression), ')'),
      seq($.file_name_, '(', field('file_id', $.expression), ')'),
      seq($.filegroup_id_, '(', field('filegroup_name', $.expression), ')'),
      seq($.filegroup_name_, '(', field('filegroup_id', $.expression), ')'),
      seq($.fulltextserviceproperty_, '(', field('property', $.expression), ')'),
      seq($.object_definition_, '(', field('object_id', $.expression), ')'),
      seq(
        choice($.object_name_, $.object_schema_name_),
        '(', field('object_id', $.expression),
        optional(seq(',', field('database_id', $.expression))), ')',
      ),
      seq(
        $.object_id_,
        '(', field('object_name', $.expression),
        optional(seq(',', field('object_type', $.expression))), ')',
      ),
      seq(
        $.assemblyproperty_,
        '(', field('assembly_name', $.expression), ',', field('property_name', $.expression), ')',
      ),
      seq($.col_length_, '(', field('table', $.expression), ',', field('column', $.expression), ')'),
      seq($.col_name_, '(', field('table_id', $.expression), ',', field('column_id', $.expression), ')'),
      seq(
        $.databasepropertyex_,
        '(', field('database', $.expression), ',', field('property', $.expression), ')',
      ),
      seq(
        $.filegroupproperty_,
        '(', field('filegroup_name', $.expression), ',', field('property', $.expression), ')',
      ),
      seq($.fileproperty_, '(', field('file_name', $.expression), ',', field('property', $.expression), ')'),
      seq($.filepropertyex_, '(', field('name', $.expression), ',', field('property', $.expression), ')'),
      seq(
        $.fulltextcatalogproperty_,
        '(', field('catalog_name', $.expression), ',', field('property', $.expression), ')',
      ),
      seq(
        choice($.objectproperty_, $.objectpropertyex_),
        '(', field('id', $.expression), ',', field('property', $.expression), ')',
      ),
      seq(
        $.parsename_,
        '(', field('object_name', $.expression), ',', field('object_piece', $.expression), ')',
      ),
      seq(
        $.applock_mode_,
        '(', field('database_principal', $.expression),
        ',', field('resource_name', $.expression),
        ',', field('lock_owner', $.expression), ')',
      ),
      seq(
        $.columnproperty_,
        '(', field('id', $.expression),
        ',', field('column', $.expression),
        ',', field('property', $.expression), ')',
      ),
      seq(
        $.indexcol_,
        '(', $.expression,
        ',', field('index_id', $.expression),
        ',', field('key_id', $.expression), ')',
      ),
      seq(
        $.indexproperty_,
        '(', field('object_ID', $.expression),
        ',', field('index_or_statistics_name', $.expression),
        ',', field('property', $.expression), ')',
      ),
      seq(
        $.applock_test_,
        '(', field('database_principal', $.expression),
        ',', field('resource_name', $.expression),
        ',', field('lock_mode', $.expression),
        ',', field('lock_owner', $.expression), ')',
      ),
      seq(
        $.indexkey_property_,
        '(', field('object_ID', $.expression),
        ',', field('index_ID', $.expression),
        ',', field('key_ID', $.expression),
        ',', field('property', $.expression), ')',
      ),
    ),

    app_name_: $ => kw('APP_NAME'),
    applock_mode_: $ => kw('APPLOCK_MODE'),
    applock_test_: $ => kw('APPLOCK_TEST'),
    assemblyproperty_: $ => kw('ASSEMBLYPROPERTY'),
    col_length_: $ => kw('COL_LENGTH'),
    col_name_: $ => kw('COL_NAME'),
    columnproperty_: $ => kw('COLUMNPROPERTY'),
    databasepropertyex_: $ => kw('DATABASEPROPERTYEX'),
    db_id_: $ => kw('DB_ID'),
    db_name_: $ => kw('DB_NAME'),
    file_id_: $ => kw('FILE_ID'),
    file_idex_: $ => kw('FILE_IDEX'),
    file_name_: $ => kw('FILE_NAME'),
    filegroup_id_: $ => kw('FILEGROUP_ID'),
    filegroup_name_: $ => kw('FILEGROUP_NAME'),
    filegroupproperty_: $ => kw('FILEGROUPPROPERTY'),
    fileproperty_: $ => kw('FILEPROPERTY'),
    filepropertyex_: $ => kw('FILEPROPERTYEX'),
    fulltextcatalogproperty_: $ => kw('FULLTEXTCATALOGPROPERTY'),
    fulltextserviceproperty_: $ => kw('FULLTEXTSERVICEPROPERTY'),
    indexcol_: $ => kw('INDEX_COL'),
    indexkey_property_: $ => kw('INDEXKEY_PROPERTY'),
    indexproperty_: $ => kw('INDEXPROPERTY'),

    next_value_for_: $ => seq(kw('NEXT'), kw('VALUE'), kw('FOR')),

    object_definition_: $ => kw('OBJECT_DEFINITION'),
    object_id_: $ => kw('OBJECT_ID'),
    object_name_: $ => kw('OBJECT_NAME'),
    object_schema_name_: $ => kw('OBJECT_SCHEMA_NAME'),
    objectproperty_: $ => kw('OBJECTPROPERTY'),
    objectpropertyex_: $ => kw('OBJECTPROPERTYEX'),
    original_db_name_: $ => kw('ORIGINAL_DB_NAME'),
    parsename_: $ => kw('PARSENAME'),

    odbc_scalar_functions: $ => seq(
      '{',
      kw('FN'),
      choice(
        seq(
          choice(
            $.bit_length_, $.octet_length_, $.dayname_, $.dayofmonth_, $.dayofweek_,
            $.hour_, $.minute_, $.second_, $.monthname_, $.quarter_, $.week_,
          ),
          '(', $.expression, ')',
        ),
        seq(choice($.concat_, $.truncate_), '(', $.expression, ',', $.expression, ')'),
        seq(choice($.current_date_, $.curdate_, $.curtime_), '(', ')'),
        seq($.current_time_, '(', optional($.expression), ')'),
      ),
      '}',
    ),

    bit_length_: $ => kw('BIT_LENGTH'),
    concat_: $ => kw('CONCAT'),
    octet_length_: $ => kw('OCTET_LENGTH'),
    truncate_: $ => kw('TRUNCATE'),
    current_date_: $ => kw('CURRENT_DATE'),
    curdate_: $ => kw('CURDATE'),
    current_time_: $ => kw('CURRENT_TIME'),
    curtime_: $ => kw('CURTIME'),
    dayname_: $ => kw('DAYNAME'),
    dayofmonth_: $ => kw('DAYOFMONTH'),
    dayofweek_: $ => kw('DAYOFWEEK'),
    hour_: $ => kw('HOUR'),
    minute_: $ => kw('MINUTE'),
    second_: $ => kw('SECOND'),
    monthname_: $ => kw('MONTHNAME'),
    quarter_: $ => kw('QUARTER'),
    week_: $ => kw('WEEK'),

    aggregate_functions: $ => choice(
      seq(choice($.grouping_, $.approx_count_distinct_), '(', $.expression, ')'),
      seq($.grouping_id_, '(', $.expression_list_, ')'),
      seq(
        choice($.approx_percentile_cont_, $.approx_percentile_disc_),
        '(', $.expression, ')',
        $.within_group_, '(', $.order_by_, $.order_by_expression, ')',
      ),
      seq($.string_agg_, '(', $.expression, ',', $.seperator, ')'),
      seq($.checksum_agg_, '(', $.all_distinct_expression, ')'),
      seq(
        field('cnt', choice($.count_, $.count_big_)),
        '(', choice($.asterisk, $.all_distinct_expression), ')',
        optional($.over_clause),
      ),
      seq(
        field('agg_func', choice(
          $.avg_, $.max_, $.min_, $.sum_, $.stdev_, $.stdevp_, $.var_, $.varp_,
        )),
        '(', $.all_distinct_expression, ')',
        optional($.over_clause),
      ),
    ),

    grouping_: $ => kw('GROUPING'),
    grouping_id_: $ => kw('GROUPING_ID'),
    order_by_: $ => kw('ORDER BY'),
    approx_percentile_cont_: $ => kw('APPROX_PERCENTILE_CONT'),
    approx_percentile_disc_: $ => kw('APPROX_PERCENTILE_DISC'),

    within_group_: $ => seq(kw('WITHIN'), kw('GROUP')),

    string_agg_: $ => kw('STRING_AGG'),
    approx_count_distinct_: $ => kw('APPROX_COUNT_DISTINCT'),
    checksum_agg_: $ => kw('CHECKSUM_AGG'),
    count_: $ => kw('COUNT'),
    count_big_: $ => kw('COUNT_BIG'),
    avg_: $ => kw('AVG'),
    max_: $ => kw('MAX'),
    min_: $ => kw('MIN'),
    sum_: $ => kw('SUM'),
    stdev_: $ => kw('STDEV'),
    stdevp_: $ => kw('STDEVP'),
    var_: $ => kw('VAR'),
    varp_: $ => kw('VARP'),

    all_distinct_expression: $ => seq(optional(choice($.all_, $.distinct_)), $.expression),

    all_: $ => kw('ALL'),
    distinct_: $ => kw('DISTINCT'),

    analytic_windowed_functions: $ => choice(
      seq(
        choice($.percentile_cont_, $.percentile_disc_),
        '(', $.expression, ')',
        $.within_group_, '(', $.order_by_clause, ')',
        $.over_, '(', optional($.partition_by_clause), ')',
      ),
      seq(
        choice($.cume_dist_, $.percent_rank_),
        '(', ')',
        $.over_, '(', optional($.partition_by_clause), $.order_by_clause, ')',
      ),
      seq(
        choice($.lag_, $.lead_),
        $.lag_lead_args,
        optional(choice($.ignore_nulls_, $.respect_nulls_)),
        $.over_clause,
      ),
      seq(choice($.first_value_, $.last_value_), '(', $.expression, ')', $.over_clause),
    ),

    over_: $ => OVER,

    percentile_cont_: $ => kw('PERCENTILE_CONT'),
    percentile_disc_: $ => kw('PERCENTILE_DISC'),
    cume_dist_: $ => kw('CUME_DIST'),
    percent_rank_: $ => kw('PERCENT_RANK'),

    lag_lead_args: $ => seq(
      '(',
      $.expression,
      optional(seq(
        ',', field('offset', $.expression),
        optional(seq(',', field('default', $.expression))),
      )),
      ')',
    ),

    ignore_nulls_: $ => seq(kw('IGNORE'), NULLS),
    respect_nulls_: $ => seq(kw('RESPECT'), NULLS),

    lag_: $ => kw('LAG'),
    lead_: $ => kw('LEAD'),
    first_value_: $ => kw('FIRST_VALUE'),
    last_value_: $ => kw('LAST_VALUE'),

    bit_manipulation_functions: $ => choice(
      seq(choice($.left_shift_, $.right_shift_, $.get_bit_), '(', $.expression, ',', $.expression, ')'),
      seq($.bit_count_, '(', $.expression, ')'),
      seq($.set_bit_, '(', $.expression, ',', $.expression, optional(seq(',', $.expression)), ')'),
      prec.left(seq(
        $.expression,
        choice($.left_shift_operator_, $.right_shift_operator_),
        $.expression,
      )),
    ),

    left_shift_: $ => kw('LEFT_SHIFT'),
    left_shift_operator_: $ => '<<',
    right_shift_: $ => kw('RIGHT_SHIFT'),
    right_shift_operator_: $ => '>>',
    bit_count_: $ => kw('BIT_COUNT'),
    get_bit_: $ => kw('GET_BIT'),
    set_bit_: $ => kw('SET_BIT'),

    collation_functions: $ => choice(
      seq($.collationproperty_, '(', $.expression, ',', $.expression, ')'),
      seq($.tertiary_weights_, '(', $.expression, ')'),
    ),

    collationproperty_: $ => kw('COLLATIONPROPERTY'),
    tertiary_weights_: $ => kw('TERTIARY_WEIGHTS'),

    configuration_functions: $ => choice(
      $.datefirst_, $.dbts_, $.langid_, $.language_, $.lock_timeout_,
      $.max_connections_, $.max_precision_, $.nestlevel_, $.options_,
      $.remserver_, $.servername_, $.servicename_, $.spid_, $.textsize_,
      $.version_,
    ),

    // The "@@" settings are spelled in capitals only; in any other case the
    // text is an ordinary variable.
    datefirst_: $ => '@@DATEFIRST',
    dbts_: $ => '@@DBTS',
    langid_: $ => '@@LANGID',
    language_: $ => '@@LANGUAGE',
    lock_timeout_: $ => '@@LOCK_TIMEOUT',
    max_connections_: $ => '@@MAX_CONNECTIONS',
    max_precision_: $ => '@@MAX_PRECISION',
    nestlevel_: $ => '@@NESTLEVEL',
    options_: $ => '@@OPTIONS',
    remserver_: $ => '@@REMSERVER',
    servername_: $ => '@@SERVERNAME',
    servicename_: $ => '@@SERVICENAME',
    spid_: $ => '@@SPID',
    textsize_: $ => '@@TEXTSIZE',
    version_: $ => '@@VERSION',

    // CONVERT, TRY_CAST, TRY_CONVERT and TRY_PARSE have no call form;
    // an unreachable branch keeps their tokens without giving them a
    // production, so only error recovery meets them.
    conversion_functions: $ => choice(
      seq($.cast_, '(', $.expression, $.AS, $.data_type, ')'),
      unreachable(choice($.convert_, $.try_cast_, $.try_convert_, $.try_parse_)),
    ),

    cast_: $ => kw('CAST'),
    convert_: $ => kw('CONVERT'),
    parse_: $ => kw('PARSE'),
    try_cast_: $ => kw('TRY_CAST'),
    try_convert_: $ => kw('TRY_CONVERT'),
    try_parse_: $ => kw('TRY_PARSE'),

    data_type: $ => choice(
      $.tinyint_, $.smallint_, $.int_, $.bigint_, $.bit_, $.moneyty_, $.smallmoney_,
      $.text_, $.ntext_, $.image_, $.date_, $.datetime_, $.smalldatetime_,
      seq(
        choice($.decimalty_, $.numeric_),
        '(', $.decimal_, optional(seq(',', $.decimal_)), ')',
      ),
      seq(
        choice(
          $.floatty_, $.realty_, $.char_, $.nchar_, $.binary_, $.time_,
          $.datetime2_, $.datetimeoffset_,
        ),
        optional(seq('(', $.decimal_, ')')),
      ),
      seq(
        choice($.varchar_, $.nvarchar_, $.varbinary_),
        optional(seq('(', choice($.max_, $.decimal_), ')')),
      ),
    ),

    tinyint_: $ => kw('TINYINT'),
    smallint_: $ => kw('SMALLINT'),
    int_: $ => kw('INT'),
    bigint_: $ => kw('BIGINT'),
    bit_: $ => kw('BIT'),
    decimalty_: $ => kw('DECIMAL'),
    numeric_: $ => kw('NUMERIC'),
    moneyty_: $ => kw('MONEY'),
    smallmoney_: $ => kw('SMALLMONEY'),
    floatty_: $ => kw('FLOAT'),
    realty_: $ => kw('REAL'),
    char_: $ => kw('CHAR'),
    varchar_: $ => kw('VARCHAR'),
    text_: $ => kw('TEXT'),
    nchar_: $ => kw('NCHAR'),
    nvarchar_: $ => kw('NVARCHAR'),
    ntext_: $ => kw('NTEXT'),
    binary_: $ => kw('BINARY'),
    varbinary_: $ => kw('VARBINARY'),
    image_: $ => kw('IMAGE'),
    date_: $ => kw('DATE'),
    time_: $ => kw('TIME'),
    datetime2_: $ => kw('DATETIME2'),
    datetimeoffset_: $ => kw('DATETIMEOFFSET'),
    datetime_: $ => kw('DATETIME'),
    smalldatetime_: $ => kw('SMALLDATETIME'),

    hierarchyid_static_method: $ => choice(
      seq(
        $.hierachyid_, '::',
        choice(
          seq($.getroot_, '(', ')'),
          seq($.parse_, '(', field('input', $.expression), ')'),
        ),
      ),
      seq(
        $.id_, DOT,
        choice(
          seq(choice($.get_descendant_, $.get_reparented_value_), '(', $.expression, ',', $.expression, ')'),
          seq(choice($.getancestor_, $.is_descendant_of_), '(', $.expression, ')'),
          seq(choice($.getlevel_, $.tostring_), '(', ')'),
        ),
      ),
    ),

    hierachyid_: $ => kw('HIERARCHYID'),
    get_descendant_: $ => kw('GETDESCENDANT'),
    get_reparented_value_: $ => kw('GETREPARENTEDVALUE'),
    getancestor_: $ => kw('GETANCESTOR'),
    is_descendant_of_: $ => kw('ISDESCENDANTOF'),
    getlevel_: $ => kw('GETLEVEL'),
    getroot_: $ => kw('GETROOT'),
    tostring_: $ => kw('TOSTRING'),

    partition_function: $ => seq(
      optional(seq(field('database', $.id_), DOT)),
      $.dollar_partition_, DOT,
      field('func_name', $.id_),
      '(', $.expression, ')',
    ),

    dollar_partition_: $ => kw('$PARTITION'),

    scalar_function_name: $ => choice(
      $.func_proc_name_database_schema,
      $.right_,
      $.left_,
    ),

    right_: $ => kw('RIGHT'),
    left_: $ => kw('LEFT'),
    binary_checksum_: $ => kw('BINARY_CHECKSUM'),
    checksum_: $ => kw('CHECKSUM'),

    local_id_: $ => VARIABLE,

    seperator: $ => choice($.string_lit, $.local_id_),

    ranking_windowed_function: $ => choice(
      seq($.ntile_, '(', $.expression, ')', $.over_clause),
      seq(choice($.rank_, $.dense_rank_, $.row_number_), '(', ')', $.over_clause),
    ),

    ntile_: $ => kw('NTILE'),
    rank_: $ => kw('RANK'),
    dense_rank_: $ => kw('DENSE_RANK'),
    row_number_: $ => kw('ROW_NUMBER'),

    over_clause: $ => seq(
      OVER,
      '(',
      optional($.partition_by_clause),
      optional($.order_by_clause),
      optional($.row_or_range_clause),
      ')',
    ),

    partition_by_clause: $ => seq(kw('PARTITION'), BY, $.expression_list_),

    expression_list_: $ => commaSep1($.expression),

    order_by_clause: $ => seq(kw('ORDER'), BY, commaSep1($.order_by_expression)),

    order_by_expression: $ => seq(
      field('order_by', $.expression),
      optional($.collation_),
      optional(choice(field('ascending', $.asc_), field('descending', $.desc_))),
    ),

    collation_: $ => seq(kw('COLLATE'), field('collation_name', $.id_)),

    asc_: $ => kw('ASC'),
    desc_: $ => kw('DESC'),

    window_frame_extent: $ => choice(
      $.window_frame_preceding,
      seq(kw('BETWEEN'), $.window_frame_bound, kw('AND'), $.window_frame_bound),
    ),

    window_frame_bound: $ => choice($.window_frame_preceding, $.window_frame_following),

    window_frame_following: $ => seq(choice(UNBOUNDED, INTEGER), kw('FOLLOWING')),

    window_frame_preceding: $ => choice(
      seq(choice(UNBOUNDED, INTEGER), kw('PRECEDING')),
      seq(kw('CURRENT'), kw('ROW')),
    ),

    row_or_range_clause: $ => seq(choice(kw('ROWS'), kw('RANGE')), $.window_frame_extent),

    primitive_expression: $ => choice(
      $.primitive_constant,
      $.LOCAL_ID_,
      $.default,
      $.null_,
    ),

    primitive_constant: $ => choice(
      $.string_lit,
      $.binary,
      $.parameter_,
      $.money_,
      $.real_,
      $.float_,
      $.decimal_,
    ),

    binary: $ => /0x[0-9A-F]*/,

    money_: $ => seq(
      field('dollar', '$'),
      optional(choice('-', '+')),
      choice($.real_, $.float_),
    ),

    parameter_: $ => '?',

    real_: $ => seq(
      choice(INTEGER, DECIMAL_POINT_NUMBER),
      /[eE]/,
      optional(choice('-', '+')),
      INTEGER,
    ),

    float_: $ => DECIMAL_POINT_NUMBER,

    decimal_: $ => INTEGER,

    id_: $ => choice(
      /[A-Za-z_#][A-Za-z0-9_#$@]+/,
      /\[[A-Za-z_#]+\]/,
      $.keyword,
      // The placeholder word is kept as a token but never read as a name.
      unreachable($.dummy),
    ),

    keyword: $ => GO,

    integer: $ => INTEGER,

    // Placeholder word; no production holds it.
    dummy: $ => 'TODO',
  },
});
