// Apex: classes, interfaces, enums and triggers, anonymous code, DML, and
// SOQL queries and SOSL searches between square brackets.
//
// Every keyword matches its word in any letter case. The query and search
// rules are those of ../soql/query.js and ../sosl/search.js; their keywords
// are the same tokens as Apex's (one token for "for" and "FOR", shown under
// either name).

const { commaSep, commaSep1 } = require('../helpers.js');

const {
  queryRules,
  keywordPattern,
  caselessPattern,
  parameterizedDatePattern,
} = require('../soql/query');
const {searchRules} = require('../sosl/search');

const PREC = {
  DML: 1,
  ASSIGN: 2,
  TERNARY: 3,
  NULL_COALESCE: 4,
  OR: 5,
  AND: 6,
  BIT_OR: 7,
  BIT_XOR: 8,
  BIT_AND: 9,
  EQUALITY: 10,
  REL: 11,
  SHIFT: 12,
  ADD: 13,
  MULT: 14,
  CAST: 15,
  POSTFIX: 16,
  UNARY: 17,
  ACCESS: 18,
};

// Two-word keywords of Apex itself, matched as their two words with white
// space between them.
const TWO_WORD = new Set([
  'before_insert', 'before_update', 'before_delete',
  'after_insert', 'after_update', 'after_delete', 'after_undelete',
  'with_sharing', 'without_sharing', 'inherited_sharing',
]);

const kw = name => alias(
  new RegExp(TWO_WORD.has(name) ?
    name.split('_').map(caselessPattern).join('\\s+') :
    keywordPattern(name)),
  name,
);

// The angle-bracket operators allow white space between their characters.
const spaced = text => new RegExp([...text].join('\\s*'));
const op = text => alias(spaced(text), text);

const ASSIGNMENT_OPERATORS = [
  '+=', '-=', '*=', '/=', '&=', '|=', '^=', '%=', '<<=',
  spaced('<<='), spaced('>>='), spaced('>>>='),
];

// The "java:" prefix of Java types and fields.
const JAVA_PREFIX = new RegExp(caselessPattern('java') + '\\s*:');

// A type without array dimensions, as object and array creation take it.
const simpleType = $ => choice(
  alias($.identifier, $.type_identifier),
  $.scoped_type_identifier,
  $.generic_type,
  $.boolean_type,
  $.void_type,
  $.java_type,
);

const DIGITS = '[0-9](_*[0-9])*';

// The access mode of a DML expression: "as user" or "as system".
const securityMode = $ => seq(
  field('security_mode', kw('as')),
  field('security_mode', $.dml_security_mode),
);

const query = queryRules({
  keyword: kw,
  withClause: 'soql_with_clause',
  withType: 'soql_with_type',
  allRowsClause: true,
  distance: new RegExp(caselessPattern('DISTANCE')),
  geolocation: new RegExp(caselessPattern('GEOLOCATION')),
  parameterizedDate: parameterizedDatePattern(),
});

const search = searchRules({
  keyword: kw,
  termRules: {
    term_separator_start: _ => "'",
    term_separator_end: _ => "'",
    // The search text between the quotes: a backslash keeps the character
    // after it, quotes included.
    term: _ => token.immediate(/([^'\\]|\\+[^\\])+\\*/),
  },
});

// Searches first, with the query rules the field lists and comparisons use
// directly placed beside their first users, then the query rules.
const searchFirst = {};
for (const [name, rule] of Object.entries(search)) {
  searchFirst[name] = rule;
  if (name === 'selected_fields') searchFirst._selectable_expression = query._selectable_expression;
  if (name === 'sosl_using_clause') searchFirst.subquery = query.subquery;
}

module.exports = grammar({
  name: 'apex',

  extras: $ => [
    /\s/,
    $.line_comment,
    $.block_comment,
  ],

  supertypes: $ => [
    $.statement,
    $.declaration,
    $.expression,
    $.primary_expression,
    $._literal,
    $._type,
    $._unannotated_type,
  ],

  conflicts: $ => [
    [$.explicit_constructor_invocation, $.method_invocation, $._property_navigation],
    [$._unannotated_type, $.type_parameter],
    [$.generic_type, $.java_type],
    [$.method_invocation, $._property_navigation],
    [$._unannotated_type, $.scoped_type_identifier, $.java_type],
    [$._unannotated_type, $.java_type],
    [$.primary_expression, $.java_field_access],
    [$._unannotated_type, $.primary_expression],
    [$._unannotated_type, $.primary_expression, $.scoped_type_identifier],
    [$._unannotated_type, $.generic_type],
    [$._unannotated_type, $.scoped_type_identifier],
    [$.generic_type, $.primary_expression],
    [$.array_initializer, $.map_initializer],
  ],

  word: $ => $.identifier,

  rules: {
    parser_output: $ => repeat($.statement),

    line_comment: _ => token(seq('//', /[^\n\r]*/)),

    block_comment: _ => token(seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/')),

    // Expressions

    expression: $ => choice(
      $.assignment_expression,
      $.binary_expression,
      $.instanceof_expression,
      $.ternary_expression,
      $.unary_expression,
      $.update_expression,
      $.cast_expression,
      $.dml_expression,
      $.primary_expression,
    ),

    query_expression: $ => seq(
      '[',
      choice($.soql_query_body, $.sosl_query_body),
      ']',
    ),

    dml_expression: $ => prec.right(PREC.DML, choice(
      seq(
        $.dml_type,
        optional(securityMode($)),
        field('target', $.expression),
      ),
      seq(
        alias($.merge_type, $.dml_type),
        optional(securityMode($)),
        field('target', $.expression),
        // Only spaces separate the two records of a merge.
        alias(/ +/, ' '),
        field('merge_with', $.expression),
      ),
      seq(
        alias($.upsert_type, $.dml_type),
        optional(securityMode($)),
        field('target', $.expression),
        optional(field('upsert_key', $._unannotated_type)),
      ),
    )),

    dml_type: $ => choice($.insert, $.update, $.delete, $.undelete),

    merge_type: $ => $.merge,

    upsert_type: $ => $.upsert,

    insert: _ => kw('insert'),

    update: _ => alias(kw('UPDATE'), 'update'),

    delete: _ => kw('delete'),

    merge: _ => kw('merge'),

    undelete: _ => kw('undelete'),

    upsert: _ => kw('upsert'),

    dml_security_mode: $ => choice($.user, $.system),

    user: _ => kw('user'),

    system: _ => kw('system'),

    cast_expression: $ => prec(PREC.CAST, seq(
      '(',
      field('type', $._type),
      ')',
      field('value', $.expression),
    )),

    assignment_expression: $ => prec.right(PREC.ASSIGN, seq(
      field('left', choice($.identifier, $.field_access, $.array_access)),
      field('operator', choice(
        alias('=', $.assignment_operator),
        ...ASSIGNMENT_OPERATORS.map(o => alias(o, $.assignment_operator)),
      )),
      field('right', $.expression),
    )),

    binary_expression: $ => choice(
      ...[
        ['>', PREC.REL],
        ['<', PREC.REL],
        [op('>='), PREC.REL],
        [op('<='), PREC.REL],
        ['==', PREC.EQUALITY],
        ['===', PREC.EQUALITY],
        ['!=', PREC.EQUALITY],
        ['<>', PREC.EQUALITY],
        ['!==', PREC.EQUALITY],
        ['&&', PREC.AND],
        ['||', PREC.OR],
        ['??', PREC.NULL_COALESCE],
        ['+', PREC.ADD],
        ['-', PREC.ADD],
        ['*', PREC.MULT],
        ['/', PREC.MULT],
        ['&', PREC.BIT_AND],
        ['|', PREC.BIT_OR],
        ['^', PREC.BIT_XOR],
        ['%', PREC.MULT],
        [op('<<'), PREC.SHIFT],
        [op('>>'), PREC.SHIFT],
        [op('>>>'), PREC.SHIFT],
      ].map(([operator, precedence]) =>
        prec.left(precedence, seq(
          field('left', $.expression),
          field('operator', operator),
          field('right', $.expression),
        )),
      ),
    ),

    instanceof_expression: $ => prec(PREC.REL, seq(
      field('left', $.expression),
      kw('instanceof'),
      field('right', $._type),
    )),

    ternary_expression: $ => prec.right(PREC.TERNARY, seq(
      field('condition', $.expression),
      '?',
      field('consequence', $.expression),
      ':',
      field('alternative', $.expression),
    )),

    unary_expression: $ => choice(
      ...['+', '-', '!', '~'].map(operator => prec.left(PREC.UNARY, seq(
        field('operator', operator),
        field('operand', $.expression),
      ))),
    ),

    update_expression: $ => choice(
      prec.left(PREC.POSTFIX, seq(
        field('operand', $.expression),
        field('operator', $.update_operator),
      )),
      prec.right(PREC.UNARY, seq(
        field('operator', $.update_operator),
        field('operand', $.expression),
      )),
    ),

    update_operator: _ => choice('++', '--'),

    primary_expression: $ => choice(
      $._literal,
      $.identifier,
      $.this,
      $.parenthesized_expression,
      $.class_literal,
      $.object_creation_expression,
      $.array_creation_expression,
      $.map_creation_expression,
      $.field_access,
      $.java_field_access,
      $.array_access,
      $.method_invocation,
      $.version_expression,
      $.query_expression,
    ),

    object_creation_expression: $ => prec.right(seq(
      kw('new'),
      optional(field('type_arguments', $.type_arguments)),
      field('type', simpleType($)),
      field('arguments', $.argument_list),
      optional($.class_body),
    )),

    array_creation_expression: $ => prec.right(seq(
      kw('new'),
      field('type', simpleType($)),
      choice(
        seq(
          field('dimensions', repeat1($.dimensions_expr)),
          optional(field('dimensions', $.dimensions)),
        ),
        seq(
          optional(field('dimensions', $.dimensions)),
          field('value', $.array_initializer),
        ),
      ),
    )),

    map_creation_expression: $ => seq(
      kw('new'),
      field('type', simpleType($)),
      field('value', $.map_initializer),
    ),

    dimensions_expr: $ => seq('[', $.expression, ']'),

    parenthesized_expression: $ => seq('(', $.expression, ')'),

    class_literal: $ => seq($._unannotated_type, '.', kw('class')),

    _literal: $ => choice(
      $.int,
      $.decimal_floating_point_literal,
      $.string_literal,
      $.multi_line_string_literal,
      $.boolean,
      $.null_literal,
    ),

    field_access: $ => prec(PREC.ACCESS, seq(
      field('object', choice($.primary_expression, $.super)),
      choice('.', $._property_navigation, $.safe_navigation_operator),
      field('field', choice($.identifier, $.this)),
    )),

    _property_navigation: _ => '.',

    java_field_access: $ => seq(JAVA_PREFIX, $.field_access),

    array_access: $ => seq(
      field('array', $.primary_expression),
      '[',
      field('index', $.expression),
      ']',
    ),

    method_invocation: $ => seq(
      optional(seq(
        field('object', choice($.primary_expression, $.super)),
        choice('.', $._property_navigation, $.safe_navigation_operator),
        optional(field('type_arguments', $.type_arguments)),
      )),
      field('name', $.identifier),
      field('arguments', $.argument_list),
    ),

    argument_list: $ => seq('(', commaSep($.expression), ')'),

    version_expression: $ => seq(
      kw('Package'),
      '.',
      kw('Version'),
      '.',
      choice(kw('Request'), field('version_num', $.version_number)),
    ),

    version_number: _ => seq(/[0-9]+/, '.', /[0-9]+/),

    // Statements

    switch_expression: $ => seq(
      kw('switch'),
      kw('on'),
      field('condition', $.expression),
      field('body', $.switch_block),
    ),

    switch_block: $ => seq('{', repeat1($.switch_rule), '}'),

    switch_rule: $ => seq($.switch_label, $.block),

    switch_label: $ => seq(
      kw('when'),
      choice(
        commaSep1($.expression),
        kw('else'),
        $.when_sobject_type,
      ),
    ),

    when_sobject_type: $ => seq($._unannotated_type, $.identifier),

    statement: $ => choice(
      ';',
      $.block,
      $.expression_statement,
      $.local_variable_declaration,
      $.declaration,
      $.if_statement,
      $.while_statement,
      $.do_statement,
      $.for_statement,
      $.enhanced_for_statement,
      $.break_statement,
      $.continue_statement,
      $.return_statement,
      $.throw_statement,
      $.try_statement,
      $.switch_expression,
      $.run_as_statement,
    ),

    declaration: $ => choice(
      $.class_declaration,
      $.interface_declaration,
      $.enum_declaration,
      $.method_declaration,
      $.trigger_declaration,
    ),

    block: $ => seq('{', repeat($.statement), '}'),

    expression_statement: $ => seq($.expression, ';'),

    local_variable_declaration: $ => seq(
      optional($.modifiers),
      field('type', $._unannotated_type),
      $._variable_declarator_list,
      ';',
    ),

    do_statement: $ => seq(
      kw('do'),
      field('body', $.block),
      kw('while'),
      field('condition', $.parenthesized_expression),
      ';',
    ),

    break_statement: $ => seq(kw('break'), optional($.identifier), ';'),

    continue_statement: $ => seq(kw('continue'), optional($.identifier), ';'),

    return_statement: $ => seq(kw('return'), optional($.expression), ';'),

    throw_statement: $ => seq(kw('throw'), $.expression, ';'),

    try_statement: $ => seq(
      kw('try'),
      field('body', $.block),
      choice(
        seq(repeat1($.catch_clause), optional($.finally_clause)),
        $.finally_clause,
      ),
    ),

    catch_clause: $ => seq(
      kw('catch'),
      '(',
      $.formal_parameter,
      ')',
      field('body', $.block),
    ),

    finally_clause: $ => seq(kw('finally'), $.block),

    if_statement: $ => prec.right(seq(
      kw('if'),
      field('condition', $.parenthesized_expression),
      field('consequence', $.statement),
      optional(seq(kw('else'), field('alternative', $.statement))),
    )),

    while_statement: $ => seq(
      kw('while'),
      field('condition', $.parenthesized_expression),
      field('body', $.statement),
    ),

    for_statement: $ => seq(
      kw('for'),
      '(',
      choice(
        field('init', $.local_variable_declaration),
        seq(commaSep(field('init', $.expression)), ';'),
      ),
      optional(field('condition', $.expression)),
      ';',
      commaSep(field('update', $.expression)),
      ')',
      field('body', $.statement),
    ),

    enhanced_for_statement: $ => seq(
      kw('for'),
      '(',
      optional($.modifiers),
      field('type', $._unannotated_type),
      $._variable_declarator_id,
      ':',
      field('value', $.expression),
      ')',
      field('body', $.statement),
    ),

    run_as_statement: $ => seq(
      alias(new RegExp(caselessPattern('system') + '\\.' + caselessPattern('runas')), 'System.runAs'),
      field('user', $.parenthesized_expression),
      $.block,
    ),

    // Annotations and modifiers

    annotation: $ => seq(
      '@',
      field('name', choice($.identifier, $.scoped_identifier)),
      optional(field('arguments', $.annotation_argument_list)),
    ),

    annotation_argument_list: $ => seq(
      '(',
      choice(
        field('value', $._element_value),
        repeat($.annotation_key_value),
      ),
      ')',
    ),

    annotation_key_value: $ => seq(
      field('key', $.identifier),
      alias('=', $.assignment_operator),
      field('value', $._element_value),
    ),

    _element_value: $ => choice(
      $.expression,
      $.element_value_array_initializer,
      $.annotation,
    ),

    element_value_array_initializer: $ => seq(
      '{',
      commaSep($._element_value),
      optional(','),
      '}',
    ),

    // Declarations

    enum_declaration: $ => seq(
      optional($.modifiers),
      kw('enum'),
      field('name', $.identifier),
      optional(field('interfaces', $.interfaces)),
      field('body', $.enum_body),
    ),

    enum_body: $ => seq('{', commaSep($.enum_constant), '}'),

    enum_constant: $ => seq(optional($.modifiers), field('name', $.identifier)),

    trigger_declaration: $ => seq(
      kw('trigger'),
      field('name', $.identifier),
      kw('on'),
      field('object', $.identifier),
      '(',
      field('events', commaSep1($.trigger_event)),
      ')',
      field('body', $.trigger_body),
    ),

    trigger_event: $ => choice(
      $.before_insert,
      $.before_update,
      $.before_delete,
      $.after_insert,
      $.after_update,
      $.after_delete,
      $.after_undelete,
    ),

    before_insert: _ => kw('before_insert'),

    before_update: _ => kw('before_update'),

    before_delete: _ => kw('before_delete'),

    after_insert: _ => kw('after_insert'),

    after_update: _ => kw('after_update'),

    after_delete: _ => kw('after_delete'),

    after_undelete: _ => kw('after_undelete'),

    trigger_body: $ => $.block,

    class_declaration: $ => seq(
      optional($.modifiers),
      kw('class'),
      field('name', $.identifier),
      optional(field('type_parameters', $.type_parameters)),
      optional(field('superclass', $.superclass)),
      optional(field('interfaces', $.interfaces)),
      field('body', $.class_body),
    ),

    modifiers: $ => repeat1(choice($.annotation, $.modifier)),

    modifier: $ => choice(
      $.global,
      $.public,
      $.testMethod,
      $.webservice,
      $.protected,
      $.override,
      $.private,
      $.virtual,
      $.abstract,
      $.static,
      $.final,
      $.transient,
      $.with_sharing,
      $.without_sharing,
      $.inherited_sharing,
    ),

    global: _ => kw('global'),

    public: _ => kw('public'),

    testMethod: _ => kw('testMethod'),

    webservice: _ => kw('webservice'),

    protected: _ => kw('protected'),

    override: _ => kw('override'),

    private: _ => kw('private'),

    virtual: _ => kw('virtual'),

    abstract: _ => kw('abstract'),

    static: _ => kw('static'),

    final: _ => kw('final'),

    transient: _ => kw('transient'),

    with_sharing: _ => kw('with_sharing'),

    without_sharing: _ => kw('without_sharing'),

    inherited_sharing: _ => kw('inherited_sharing'),

    type_parameters: $ => seq('<', commaSep1($.type_parameter), '>'),

    type_parameter: $ => seq(
      repeat($.annotation),
      alias($.identifier, $.type_identifier),
      optional($.type_bound),
    ),

    type_bound: $ => seq(kw('extends'), $._type, repeat(seq('&', $._type))),

    superclass: $ => seq(kw('extends'), $._type),

    interfaces: $ => seq(kw('implements'), $.type_list),

    type_list: $ => commaSep1($._type),

    class_body: $ => seq(
      '{',
      repeat(choice(
        $.field_declaration,
        $.method_declaration,
        $.constructor_declaration,
        $.class_declaration,
        $.interface_declaration,
        $.enum_declaration,
        $.static_initializer,
        $.block,
        ';',
      )),
      '}',
    ),

    static_initializer: $ => seq(kw('static'), $.block),

    constructor_declaration: $ => seq(
      optional($.modifiers),
      $._constructor_declarator,
      field('body', $.constructor_body),
    ),

    _constructor_declarator: $ => seq(
      optional(field('type_parameters', $.type_parameters)),
      field('name', $.identifier),
      field('parameters', $.formal_parameters),
    ),

    constructor_body: $ => seq(
      '{',
      optional($.explicit_constructor_invocation),
      repeat($.statement),
      '}',
    ),

    explicit_constructor_invocation: $ => seq(
      choice(
        seq(
          optional(field('type_arguments', $.type_arguments)),
          field('constructor', choice($.this, $.super)),
        ),
        seq(
          field('object', $.primary_expression),
          '.',
          optional(field('type_arguments', $.type_arguments)),
          field('constructor', $.super),
        ),
      ),
      field('arguments', $.argument_list),
      ';',
    ),

    scoped_identifier: $ => seq(
      field('scope', choice($.identifier, $.scoped_identifier)),
      '.',
      field('name', $.identifier),
    ),

    field_declaration: $ => seq(
      optional($.modifiers),
      field('type', $._unannotated_type),
      $._variable_declarator_list,
      choice(';', $.accessor_list),
    ),

    accessor_list: $ => seq('{', repeat1($.accessor_declaration), '}'),

    accessor_declaration: $ => seq(
      optional($.modifiers),
      field('accessor', choice(kw('get'), kw('set'))),
      choice(';', field('body', $.block)),
    ),

    interface_declaration: $ => seq(
      optional($.modifiers),
      kw('interface'),
      field('name', $.identifier),
      optional(field('type_parameters', $.type_parameters)),
      optional($.extends_interfaces),
      field('body', $.interface_body),
    ),

    extends_interfaces: $ => seq(kw('extends'), $.type_list),

    interface_body: $ => seq(
      '{',
      repeat(choice(
        $.constant_declaration,
        $.method_declaration,
        $.class_declaration,
        $.interface_declaration,
        $.enum_declaration,
        ';',
      )),
      '}',
    ),

    constant_declaration: $ => seq(
      optional($.modifiers),
      field('type', $._unannotated_type),
      $._variable_declarator_list,
      ';',
    ),

    _variable_declarator_list: $ => commaSep1(field('declarator', $.variable_declarator)),

    variable_declarator: $ => seq(
      $._variable_declarator_id,
      optional(seq(
        alias('=', $.assignment_operator),
        field('value', choice($.expression, $.array_initializer)),
      )),
    ),

    _variable_declarator_id: $ => seq(
      field('name', $.identifier),
      optional(field('dimensions', $.dimensions)),
    ),

    array_initializer: $ => seq(
      '{',
      commaSep(choice($.expression, $.array_initializer)),
      '}',
    ),

    map_initializer: $ => seq('{', commaSep($.map_key_initializer), '}'),

    map_key_initializer: $ => seq($.expression, '=>', $.expression),

    // Types

    _type: $ => choice($._unannotated_type, $.annotated_type),

    _unannotated_type: $ => choice(
      alias($.identifier, $.type_identifier),
      $.scoped_type_identifier,
      $.generic_type,
      $.array_type,
      $.boolean_type,
      $.void_type,
      $.java_type,
    ),

    void_type: _ => kw('void'),

    annotated_type: $ => seq(repeat1($.annotation), $._unannotated_type),

    scoped_type_identifier: $ => seq(
      choice(
        alias($.identifier, $.type_identifier),
        $.scoped_type_identifier,
        $.generic_type,
      ),
      '.',
      repeat($.annotation),
      alias($.identifier, $.type_identifier),
    ),

    generic_type: $ => seq(
      choice(alias($.identifier, $.type_identifier), $.scoped_type_identifier),
      $.type_arguments,
    ),

    array_type: $ => seq(
      field('element', $._unannotated_type),
      field('dimensions', $.dimensions),
    ),

    java_type: $ => seq(JAVA_PREFIX, $.scoped_type_identifier),

    type_arguments: $ => seq('<', commaSep($._type), '>'),

    dimensions: _ => prec.right(repeat1(seq('[', ']'))),

    boolean_type: _ => 'boolean',

    this: _ => kw('this'),

    super: _ => kw('super'),

    // Methods

    method_declaration: $ => seq(
      optional($.modifiers),
      $._method_header,
      choice(';', field('body', $.block)),
    ),

    _method_header: $ => seq(
      optional(seq(
        field('type_parameters', $.type_parameters),
        repeat($.annotation),
      )),
      field('type', $._unannotated_type),
      $._method_declarator,
    ),

    _method_declarator: $ => seq(
      field('name', $.identifier),
      field('parameters', $.formal_parameters),
      optional(field('dimensions', $.dimensions)),
    ),

    formal_parameters: $ => seq('(', commaSep($.formal_parameter), ')'),

    formal_parameter: $ => seq(
      optional($.modifiers),
      field('type', $._unannotated_type),
      $._variable_declarator_id,
    ),

    // Searches and queries

    ...searchFirst,

    ...query,

    bound_apex_expression: $ => seq(':', $.expression),

    all_rows_clause: _ => kw('ALL_ROWS'),

    // Tokens

    safe_navigation_operator: _ => '?.',

    string_literal: _ => /'([^'\\]|\\["%'\\_bfnrtuBFNRTU])*'/,

    // A string opened and closed by three quotes: a quote inside is followed
    // by another character unless it closes the string, and a backslash
    // keeps the quote after it.
    multi_line_string_literal: _ => new RegExp(
      "'''(([^'\\\\]|\\\\(\\\\|'\\\\)*'?[^'\\\\])+''?[^']" +
      "|([^'\\\\]|\\\\(\\\\|'\\\\)*'?[^'\\\\])*\\\\(\\\\|'\\\\)*''[^'])*" +
      "([^'\\\\]|\\\\(\\\\|'\\\\)*'?[^'\\\\])*('''|\\\\(\\\\|'\\\\)*''''?)",
    ),

    int: _ => new RegExp(`${DIGITS}[lL]?`),

    decimal: _ => /-?[0-9]+(\.[0-9]+)?/,

    decimal_floating_point_literal: _ => new RegExp([
      `${DIGITS}\\.(${DIGITS})?([eE][+-]?${DIGITS})?[fFdD]?`,
      `\\.${DIGITS}([eE][+-]?${DIGITS})?[fFdD]?`,
      `${DIGITS}[eEpP][+-]?${DIGITS}[fFdD]?`,
      `${DIGITS}[fFdD]`,
    ].join('|')),

    date: _ => /[1-4][0-9]{3}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])/,

    date_time: _ => /[1-4][0-9]{3}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])T([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9](\.[0-9]{1,3})?(Z|[+-][01][0-9]:[0-5][0-9])/,

    currency_literal: _ => /[A-Za-z0-9_]{3}[0-9]+(\.[0-9]+)?/,

    identifier: _ => /[$_\p{L}][$_\p{L}\p{Nd}]*/,
  },
});
