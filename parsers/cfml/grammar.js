// CFML: HTML markup mixed with CFML tags, hash expressions and CFML script.
//
// The external scanner decides everything that depends on the stacks of open
// HTML elements and CFML tags: tag names, the ends of tags, implicit end
// tags, markup text, raw bodies, hash expressions in markup and automatic
// semicolons. Script code is parsed structurally only where an expression
// stands (tag expressions and hash expressions); cfscript bodies and script
// component files are single tokens.

// Operator levels, loosest first. Assignment stands at the level of a plain
// pattern, so that `a = 1` in brackets or parentheses stays open both as an
// assignment and as a pattern with a default until the input decides.
const PREC = {
  assign: 0,
  elvis: 2,
  ternary: 3,
  nullish: 4,
  imp: 5,
  eqv: 6,
  xor: 7,
  or: 8,
  and: 9,
  not: 10,
  bitor: 11,
  compare: 12,
  concat: 13,
  shift: 14,
  add: 15,
  mod: 16,
  intdiv: 17,
  mult: 18,
  exp: 19,
  pow: 20,
  unary: 21,
  postfix: 22,
  prefix: 23,
  call: 24,
  member: 25,
};

// A word in any mix of ASCII case, shown under its lower-case text.
const anyCase = (word, name = word) => alias(new RegExp(word, 'i'), name);

// A word operator or a run of words separated by ASCII white space.
const wordOp = text => anyCase(text.split(' ').join('[\\t-\\r ]+'), text);

// Keywords read through the word token; each has an inlined rule `_kw_<word>`.
const KEYWORDS = [
  'abstract', 'break', 'case', 'catch', 'component', 'continue', 'debugger', 'default', 'do',
  'else', 'export', 'final', 'finally', 'for', 'function', 'get', 'if', 'import', 'in',
  'instanceof', 'let', 'new', 'package', 'private', 'public', 'remote', 'return', 'set',
  'static', 'switch', 'throw', 'try', 'var', 'while', 'with',
];

// Keywords that also serve as names.
const NAME_KEYWORDS = [
  'abstract', 'component', 'debugger', 'export', 'final', 'get', 'let', 'new', 'package',
  'private', 'public', 'remote', 'set', 'static',
];

const WORD_OPERATORS = [
  'and', 'or', 'xor', 'eqv', 'imp', 'mod', 'lt', 'lte', 'le', 'eq', 'equal', 'is', 'neq',
  'contains', 'ct', 'nct', 'gte', 'ge', 'gt',
];

const kw = ($, word) => $['_kw_' + word];

// "{" or "[" lists whose places may be empty: open M? ("," M?)* close.
const holeList = (open, item, close) =>
  seq(open, optional(item), repeat(seq(',', optional(item))), close);

const DIGITS = '[0-9](_?[0-9])*';
const EXPONENT = `[eE][+-]?${DIGITS}`;
const INTEGER = `(0|0?[1-9](_?${DIGITS})?)`;
const HEX = '0[xX][0-9a-fA-F](_?[0-9a-fA-F])*';
const BINARY = '0[bB][01](_?[01])*';
const OCTAL = '0[oO][0-7](_?[0-7])*';

// Identifier characters: ASCII letters, digits, "$" and "_", and every code
// point from U+007F on that is not white space.
const IDENTIFIER_CHARS =
  '$0-9A-Z_a-z\\x7F-\\x9F\\xA1-\\u167F\\u1681-\\u1FFF\\u200C-\\u2027\\u202A-\\u202E' +
  '\\u2030-\\u205E\\u2061-\\u2FFF\\u3001-\\uFEFE\\uFF00-\\u{10FFFF}';
const IDENTIFIER_START_CHARS =
  '$A-Z\\\\_a-z\\x7F-\\x9F\\xA1-\\u167F\\u1681-\\u1FFF\\u200C-\\u2027\\u202A-\\u202E' +
  '\\u2030-\\u205E\\u2061-\\u2FFF\\u3001-\\uFEFE\\uFF00-\\u{10FFFF}';
const UNICODE_ESCAPE = '\\\\u([0-9A-Fa-f]{4}|\\{[0-9A-Fa-f]+\\})';

const keywordRules = {};
for (const word of KEYWORDS) keywordRules['_kw_' + word] = _ => anyCase(word);

module.exports = grammar({
  name: 'cfml',

  externals: $ => [
    $._automatic_semicolon,
    $._ternary_qmark,
    $._elvis_operator,
    $.logical_or,
    $.cf_tag_name,
    $._end_cf_tag_name,
    $.erroneous_cf_end_tag_name,
    $._cf_self_closing_tag_delimiter,
    $._cf_void_tag_delimiter,
    $.implicit_cf_end_tag,
    $.script_text,
    $.cf_comment,
    $._html_tag_close,
    $._cf_tag_close,
    $.html_text,
    $._start_cf_void_name,
    $._start_cf_set_name,
    $._start_cf_if_name,
    $._end_cf_if_name,
    $._start_cf_elseif_name,
    $._start_cf_else_name,
    $._start_cf_return_name,
    $._start_cf_output_name,
    $._script_start_tag_name,
    $._style_start_tag_name,
    $._html_start_tag_name,
    $._html_end_tag_name,
    $.erroneous_end_tag_name,
    $.self_closing_tag_delimiter,
    $.implicit_end_tag,
    $._start_hash_expression,
    $.hash_single,
    $.hash_empty,
    $._start_cf_xml_name,
    $._end_cf_xml_name,
    $.cf_xml_content,
    $._start_cf_query_name,
    $._end_cf_query_name,
    $.cf_query_content,
    $._start_cf_script_name,
    $._end_cf_script_name,
    $.cf_script_content,
    $._start_cf_savecontent_name,
    $._end_cf_savecontent_name,
    $._cf_savecontent_body_cfml,
    $._cf_savecontent_body_html,
    $._cf_savecontent_body_script,
    $._cf_savecontent_body_css,
    $._cf_savecontent_body_xml,
    $._cf_savecontent_body_sql,
    $._cf_savecontent_body_raw,
    $.cf_savecontent_content,
    $._start_cf_function_name,
    $._end_cf_function_name,
    $._start_cf_component_name,
    $._end_cf_component_name,
    $.cf_component_content,
  ],

  extras: $ => [
    /[\t-\r \xA0\u1680\u2000-\u200B\u2028\u2029\u202F\u205F\u2060\u3000\uFEFF]/,
    $.comment,
    $.cf_comment,
  ],

  supertypes: $ => [
    $.declaration,
    $.statement,
    $.expression,
    $.primary_expression,
    $.pattern,
  ],

  inline: $ => [
    $._doctype_keyword,
    $._statement_end,
    $._keyword_identifier,
    $._assignable,
    $._expression_or_sequence,
    $._formal_parameter,
    $.nested_identifier,
    ...KEYWORDS.map(word => kw($, word)),
  ],

  conflicts: $ => [
    [$.statement_block, $.object],
    [$.object, $.object_pattern],
    [$.array, $.array_pattern],
    [$.primary_expression, $.pattern],
    [$.primary_expression, $.parameter_type],
    [$.primary_expression, $._property_name],
    [$.function_expression, $.function_declaration],
    [$.object_assignment_pattern, $._property_name],
    [$.primary_expression, $.parameter_type, $.pattern],
    [$.parameter_type, $.pattern],
    [$.function_expression, $.pattern],
    [$.path, $.primary_expression],
    [$.parenthesized_expression, $.expression],
    [$.cf_set_tag, $.primary_expression],
    [$._cf_tag_expression, $.expression],
    [$.primary_expression, $.rest_pattern],
    [$.expression, $.function_expression],
    [$.call_expression, $.new_expression],
    [$.expression, $.arguments],
    [$.statement_block, $.object, $.object_pattern],
    [$.primary_expression, $.object, $.object_pattern],
    [$.labeled_statement, $._property_name],
    [$.debugger_statement, $.primary_expression],
    [$.variable_declaration, $.primary_expression, $._property_name],
    [$.variable_declaration, $.primary_expression],
    [$.variable_declaration, $.access_type],
    [$.primary_expression, $.method_definition],
    [$.access_type, $.method_definition],
    [$.expression_statement, $.expression],
    [$.return_statement, $.expression],
    [$.throw_statement, $.expression],
    [$.array, $.computed_property_name],
    [$._for_header, $.primary_expression],
    [$.for_statement, $.expression],
    [$.parenthesized_expression, $.expression, $.arguments],
    [$.do_statement],
    [$.statement_block],
    [$.parenthesized_expression, $.arguments],
    [$._for_header, $.expression],
    [$.switch_case, $.expression],
    [$.sequence_expression, $.arguments],
    [$.assignment_expression, $.pattern],
    [$.parameter_attribute, $.assignment_expression, $.pattern],
    [$.object_assignment_pattern, $.assignment_expression, $._property_name],
    [$.assignment_expression, $._property_name],
    [$.assignment_expression, $._hash_always_eval],
    [$.object_assignment_pattern, $.assignment_expression],
  ],

  word: $ => $.identifier,

  rules: {
    program: $ => choice(
      $.component_file,
      repeat(choice($._node, $.cf_component_open_tag, $.cf_component_close_tag)),
    ),

    component_file: $ => $.cf_component_content,

    doctype: $ => seq('<!', $._doctype_keyword, /[^>]+/, alias($._html_tag_close, '>')),

    xml_decl: $ => seq('<?', $._kw_xml, repeat($.tag_attributes), '?>'),

    cdata_section: $ => seq(
      '<![CDATA[',
      repeat(choice(
        alias(token(prec(-1, /[^\]<#]+/)), $.cdata_text),
        alias(/[\]<]/, $.cdata_text),
        $._cf_tags,
        $._hash_dialect_eval,
      )),
      ']]>',
    ),

    _doctype_keyword: _ => anyCase('doctype'),

    text: _ => token(prec(-1, /[^\t-\r \u2028\u2029#&<>]([^#&<>]*[^\t-\r \u2028\u2029#&<>])?/)),

    cf_selfclose_void_tag_end: $ => choice(
      alias($._cf_tag_close, '>'),
      alias($._cf_void_tag_delimiter, $.self_closing_tag_delimiter),
    ),

    cf_set_tag: $ => seq(
      $._cf_open_tag,
      $._start_cf_set_name,
      optional(alias(choice($._kw_var, $._kw_final), $.cf_var)),
      $._cf_tag_expression,
      $.cf_selfclose_void_tag_end,
    ),

    _node: $ => choice(
      $.doctype,
      $.xml_decl,
      $.cdata_section,
      $.entity,
      $.text,
      $.html_text,
      $.element,
      $.script_element,
      $.style_element,
      $.erroneous_end_tag,
      $.erroneous_cf_end_tag,
      $._cf_tags,
      $._hash_dialect_eval,
    ),

    _cf_open_tag: _ => alias(token(prec(1, /<cf/i)), '<cf'),

    _cf_close_tag: _ => alias(/<\/cf/i, '</cf'),

    cf_tag_attributes: $ => choice($.cf_attribute, $.quoted_cf_attribute_value, $._hash_always_eval),

    element: $ => choice(
      seq($.start_tag, repeat($._node), choice($.end_tag, $.implicit_end_tag)),
      $.self_closing_tag,
    ),

    script_element: $ => seq(
      alias($.script_start_tag, $.start_tag),
      repeat(choice($._cf_tags, $._hash_dialect_eval, $.script_text)),
      $.end_tag,
    ),

    start_tag: $ => seq(
      '<',
      alias(choice($._html_start_tag_name, $._hash_dialect_eval), $.tag_name),
      repeat($.tag_attributes),
      alias($._html_tag_close, '>'),
    ),

    tag_attributes: $ => choice(
      $.attribute,
      $.quoted_attribute_value,
      $._cf_tags,
      $._hash_always_eval,
    ),

    script_start_tag: $ => seq(
      '<',
      alias($._script_start_tag_name, $.tag_name),
      repeat($.tag_attributes),
      alias($._html_tag_close, '>'),
    ),

    style_start_tag: $ => seq(
      '<',
      alias($._style_start_tag_name, $.tag_name),
      repeat($.tag_attributes),
      alias($._html_tag_close, '>'),
    ),

    // A plain ">" ends a start tag wherever the element can go on.
    self_closing_tag: $ => seq(
      '<',
      alias(choice($._html_start_tag_name, $._hash_dialect_eval), $.tag_name),
      repeat($.tag_attributes),
      choice(prec(-1, alias($._html_tag_close, '>')), $.self_closing_tag_delimiter),
    ),

    end_tag: $ => seq(
      '</',
      alias(choice($._html_end_tag_name, $._hash_dialect_eval), $.tag_name),
      alias($._html_tag_close, '>'),
    ),

    erroneous_end_tag: $ => seq('</', $.erroneous_end_tag_name, alias($._html_tag_close, '>')),

    style_element: $ => seq(
      alias($.style_start_tag, $.start_tag),
      repeat(choice($._cf_tags, $._hash_dialect_eval, alias($.script_text, $.style_text))),
      $.end_tag,
    ),

    entity: _ => /&([A-Za-z]{1,30}|[0-9]{1,5}|[xX][0-9A-Fa-f]{1,6});/,

    quoted_attribute_value: $ => choice(
      seq(
        '\'',
        repeat(choice(
          alias(token(prec(1, /[^\t-\r '#<]+/)), $.attribute_value),
          alias(/</, $.attribute_value),
          $._cf_tags,
          $._hash_dialect_eval,
        )),
        '\'',
      ),
      seq(
        '"',
        repeat(choice(
          alias(token(prec(1, /[^\t-\r "#<]+/)), $.attribute_value),
          alias(/</, $.attribute_value),
          $._cf_tags,
          $._hash_dialect_eval,
        )),
        '"',
      ),
    ),

    attribute: $ => seq(
      $.attribute_name,
      optional(seq('=', choice($.attribute_value, $.quoted_attribute_value))),
    ),

    attribute_name: $ => choice(/[^\t-\r "#'<=>]+/, $._hash_dialect_eval),

    attribute_value: $ => choice(
      /[0-9]+/,
      /[^\t-\r "#'=<>]+/,
      $._cf_tags,
      $._hash_dialect_eval,
    ),

    _hash_dialect_eval: $ => choice($.hash_expression, $.hash_empty, $.hash_single),

    hash_expression: $ => seq($._start_hash_expression, $.expression, $._hash),

    erroneous_cf_end_tag: $ => seq(
      '</',
      $.erroneous_cf_end_tag_name,
      alias($._cf_tag_close, '>'),
    ),

    _cf_tag_expression: $ => choice($.expression, $._hash_always_eval),

    cf_attribute: $ => seq(
      $.cf_attribute_name,
      optional(seq('=', choice($.cf_attribute_value, $.quoted_cf_attribute_value))),
    ),

    cf_attribute_value: $ => choice(
      alias(/[^\t-\r "#':;<>{}]([^\t-\r "#':;<>{}]|\x00)*/, $.attribute_value),
      $._hash_always_eval,
    ),

    cf_attribute_name: _ => /[^\t-\r "#'\/0-9<=>][^\t-\r "#'\/<=>]*/,

    cf_tag: $ => choice(
      seq($.cf_start_tag, repeat($._node), choice($.cf_end_tag, $.implicit_cf_end_tag)),
      $.cf_start_tag_with_selfclose,
    ),

    cf_start_tag_with_selfclose: $ => seq(
      $._cf_open_tag,
      $.cf_tag_name,
      repeat($.cf_tag_attributes),
      $._cf_self_closing_tag_delimiter,
    ),

    cf_start_tag: $ => seq(
      $._cf_open_tag,
      $.cf_tag_name,
      repeat($.cf_tag_attributes),
      alias($._cf_tag_close, '>'),
    ),

    cf_end_tag: $ => seq(
      $._cf_close_tag,
      alias($._end_cf_tag_name, $.cf_tag_name),
      alias($._cf_tag_close, '>'),
    ),

    cf_query_tag: $ => seq(
      $._cf_open_tag,
      $._start_cf_query_name,
      repeat($.cf_attribute),
      alias($._cf_tag_close, '>'),
      $.cf_query_content,
      $._cf_close_tag,
      $._end_cf_query_name,
      alias($._cf_tag_close, '>'),
    ),

    cf_xml_tag: $ => seq(
      $._cf_open_tag,
      $._start_cf_xml_name,
      repeat($.cf_attribute),
      alias($._cf_tag_close, '>'),
      $.cf_xml_content,
      $._cf_close_tag,
      $._end_cf_xml_name,
      alias($._cf_tag_close, '>'),
    ),

    cf_script_tag: $ => seq(
      $._cf_open_tag,
      $._start_cf_script_name,
      repeat($.cf_attribute),
      alias($._cf_tag_close, '>'),
      $.cf_script_content,
      $._cf_close_tag,
      $._end_cf_script_name,
      alias($._cf_tag_close, '>'),
    ),

    cf_savecontent_tag: $ => seq(
      $._cf_open_tag,
      $._start_cf_savecontent_name,
      repeat($.cf_attribute),
      alias($._cf_tag_close, '>'),
      optional(choice(
        $.cf_savecontent_body,
        $.cf_savecontent_body_html,
        $.cf_savecontent_body_script,
        $.cf_savecontent_body_css,
        $.cf_savecontent_body_xml,
        $.cf_savecontent_body_sql,
        $.cf_savecontent_body_raw,
      )),
      $._cf_close_tag,
      $._end_cf_savecontent_name,
      alias($._cf_tag_close, '>'),
    ),

    cf_savecontent_body: $ => seq($._cf_savecontent_body_cfml, repeat($._node)),
    cf_savecontent_body_html: $ => seq($._cf_savecontent_body_html, $.cf_savecontent_content),
    cf_savecontent_body_script: $ => seq($._cf_savecontent_body_script, $.cf_savecontent_content),
    cf_savecontent_body_css: $ => seq($._cf_savecontent_body_css, $.cf_savecontent_content),
    cf_savecontent_body_xml: $ => seq($._cf_savecontent_body_xml, $.cf_savecontent_content),
    cf_savecontent_body_sql: $ => seq($._cf_savecontent_body_sql, $.cf_savecontent_content),
    cf_savecontent_body_raw: $ => seq($._cf_savecontent_body_raw, $.cf_savecontent_content),

    cf_function_tag: $ => seq(
      $._cf_open_tag,
      $._start_cf_function_name,
      repeat($.cf_attribute),
      alias($._cf_tag_close, '>'),
      repeat($._node),
      $._cf_close_tag,
      $._end_cf_function_name,
      alias($._cf_tag_close, '>'),
    ),

    cf_component_open_tag: $ => seq(
      $._cf_open_tag,
      $._start_cf_component_name,
      repeat($.cf_tag_attributes),
      $.cf_selfclose_void_tag_end,
    ),

    cf_component_close_tag: $ => seq(
      $._cf_close_tag,
      $._end_cf_component_name,
      alias($._cf_tag_close, '>'),
    ),

    cf_return_tag: $ => seq(
      $._cf_open_tag,
      $._start_cf_return_name,
      optional($.expression),
      $.cf_selfclose_void_tag_end,
    ),

    cf_output_tag: $ => seq(
      $._cf_open_tag,
      $._start_cf_output_name,
      repeat($.cf_attribute),
      alias($._cf_tag_close, '>'),
      repeat($._node),
      $._cf_close_tag,
      $._end_cf_tag_name,
      alias($._cf_tag_close, '>'),
    ),

    _cf_tags: $ => choice(
      $.cf_set_tag,
      $.cf_if_tag,
      $.cf_output_tag,
      $.cf_return_tag,
      $.cf_function_tag,
      $.cf_query_tag,
      $.cf_xml_tag,
      $.cf_script_tag,
      $.cf_savecontent_tag,
      $.cf_selfclose_tag,
      $.cf_tag,
    ),

    cf_selfclose_tag: $ => seq(
      $._cf_open_tag,
      $._start_cf_void_name,
      repeat($.cf_attribute),
      $.cf_selfclose_void_tag_end,
    ),

    cf_if_tag: $ => seq(
      $._cf_open_tag,
      $._start_cf_if_name,
      $._cf_tag_expression,
      alias($._cf_tag_close, '>'),
      repeat($._node),
      optional($.cf_if_alt),
      $._cf_close_tag,
      $._end_cf_if_name,
      alias($._cf_tag_close, '>'),
    ),

    cf_elseif_tag: $ => seq(
      $._start_cf_elseif_name,
      $._cf_tag_expression,
      alias($._cf_tag_close, '>'),
    ),

    cf_else_tag: $ => seq($._start_cf_else_name, alias($._cf_tag_close, '>')),

    cf_if_alt: $ => seq(
      $._cf_open_tag,
      choice($.cf_elseif_tag, $.cf_else_tag),
      repeat($._node),
      optional($.cf_if_alt),
    ),

    quoted_cf_attribute_value: $ => choice(
      seq(
        '\'',
        repeat(choice('\'\'', alias(/[^'#]+/, $.attribute_value), $._hash_always_eval)),
        '\'',
      ),
      seq(
        '"',
        repeat(choice('""', alias(/[^"#]+/, $.attribute_value), $._hash_always_eval)),
        '"',
      ),
    ),

    // Script statements

    _module_export_name: $ => choice($.identifier, $.string),

    declaration: $ => choice($.function_declaration, $.variable_declaration),

    import_statement: $ => seq(
      $._kw_import,
      choice(
        seq($.import_clause, $._from_clause),
        field('source', choice($.identifier, $.import_path, $.string)),
      ),
      optional($.import_attribute),
      $._statement_end,
    ),

    import_path: $ => seq($.identifier, repeat1(seq('.', choice($.identifier, '*')))),

    path: $ => seq($.identifier, repeat1(seq('.', $.identifier))),

    import_clause: $ => choice(
      $.namespace_import,
      $.named_imports,
      seq($.identifier, optional(seq(',', choice($.namespace_import, $.named_imports)))),
    ),

    _from_clause: $ => seq('from', field('source', $.string)),

    namespace_import: $ => seq('*', 'as', $.identifier),

    named_imports: $ => seq(
      '{',
      optional(seq($.import_specifier, repeat(seq(',', $.import_specifier)))),
      optional(','),
      '}',
    ),

    import_specifier: $ => choice(
      field('name', $.identifier),
      seq(field('name', $._module_export_name), 'as', field('alias', $.identifier)),
    ),

    import_attribute: $ => seq($._kw_with, $.object),

    statement: $ => choice(
      $.expression_statement,
      $.declaration,
      $.import_statement,
      $.statement_block,
      $.if_statement,
      $.switch_statement,
      $.for_statement,
      $.for_in_statement,
      $.while_statement,
      $.do_statement,
      $.try_statement,
      $.with_statement,
      $.break_statement,
      $.continue_statement,
      $.debugger_statement,
      $.return_statement,
      $.throw_statement,
      $.empty_statement,
      $.labeled_statement,
    ),

    expression_statement: $ => seq($._expression_or_sequence, $._statement_end),

    variable_declaration: $ => seq(
      choice(
        $._kw_var,
        $._kw_final,
        seq($._kw_final, $._kw_var),
        seq($._kw_var, $._kw_final),
      ),
      $.variable_declarator,
      repeat(seq(',', $.variable_declarator)),
      $._statement_end,
    ),

    variable_declarator: $ => seq(
      field('name', choice(
        $.identifier,
        $._keyword_identifier,
        $._destructuring_pattern,
        $.member_expression,
      )),
      optional($._initializer),
    ),

    statement_block: $ => prec.dynamic(1, seq(
      '{',
      repeat($.statement),
      '}',
      optional($._automatic_semicolon),
    )),

    else_clause: $ => seq($._kw_else, $.statement),

    if_statement: $ => prec.right(seq(
      $._kw_if,
      field('condition', $.parenthesized_expression),
      field('consequence', $.statement),
      optional(field('alternative', $.else_clause)),
    )),

    switch_statement: $ => seq(
      $._kw_switch,
      field('value', $.parenthesized_expression),
      field('body', $.switch_body),
    ),

    for_statement: $ => seq(
      $._kw_for,
      '(',
      choice(
        field('initializer', choice($.variable_declaration, $.empty_statement)),
        seq(field('initializer', $._expression_or_sequence), ';'),
      ),
      choice(
        field('condition', $.empty_statement),
        field('condition', seq($._expression_or_sequence, ';')),
      ),
      optional(field('increment', $._expression_or_sequence)),
      ')',
      field('body', $.statement),
    ),

    for_in_statement: $ => seq($._kw_for, $._for_header, field('body', $.statement)),

    _for_header: $ => seq(
      '(',
      choice(
        field('left', choice($._assignable, $.parenthesized_expression)),
        seq(
          field('kind', $._kw_var),
          field('left', choice(
            $.identifier,
            $._keyword_identifier,
            $._destructuring_pattern,
            $.member_expression,
          )),
          optional($._initializer),
        ),
        seq(
          field('kind', choice($._kw_let, 'const')),
          field('left', choice($.identifier, $._destructuring_pattern)),
          optional($._automatic_semicolon),
        ),
      ),
      field('operator', choice($._kw_in, 'of')),
      field('right', $._expression_or_sequence),
      ')',
    ),

    while_statement: $ => seq(
      $._kw_while,
      field('condition', $.parenthesized_expression),
      field('body', $.statement),
    ),

    do_statement: $ => seq(
      $._kw_do,
      field('body', $.statement),
      $._kw_while,
      field('condition', $.parenthesized_expression),
      optional($._statement_end),
    ),

    try_statement: $ => seq(
      $._kw_try,
      field('body', $.statement_block),
      optional(field('handler', $.catch_clause)),
      optional(field('finalizer', $.finally_clause)),
    ),

    with_statement: $ => seq(
      $._kw_with,
      field('object', $.parenthesized_expression),
      field('body', $.statement),
    ),

    break_statement: $ => seq(
      $._kw_break,
      optional(field('label', alias($.identifier, $.statement_identifier))),
      $._statement_end,
    ),

    continue_statement: $ => seq(
      $._kw_continue,
      optional(field('label', alias($.identifier, $.statement_identifier))),
      $._statement_end,
    ),

    debugger_statement: $ => seq($._kw_debugger, $._statement_end),

    return_statement: $ => seq(
      $._kw_return,
      optional($._expression_or_sequence),
      $._statement_end,
    ),

    throw_statement: $ => seq(
      $._kw_throw,
      choice($._expression_or_sequence, prec.dynamic(1, $.arguments)),
      $._statement_end,
    ),

    empty_statement: _ => ';',

    labeled_statement: $ => prec.dynamic(-2, seq(
      field('label', alias(choice($.identifier, $._keyword_identifier), $.statement_identifier)),
      ':',
      field('body', $.statement),
    )),

    switch_body: $ => seq('{', repeat(choice($.switch_case, $.switch_default)), '}'),

    switch_case: $ => seq(
      $._kw_case,
      field('value', $._expression_or_sequence),
      ':',
      field('body', repeat($.statement)),
    ),

    switch_default: $ => seq($._kw_default, ':', field('body', repeat($.statement))),

    catch_clause: $ => seq(
      $._kw_catch,
      optional(seq(
        '(',
        optional(field('type', alias(choice($.identifier, $.catch_type, $.string), $.catch_type))),
        optional($._kw_var),
        field('parameter', choice($.identifier, $._destructuring_pattern)),
        ')',
      )),
      field('body', $.statement_block),
    ),

    finally_clause: $ => seq($._kw_finally, field('body', $.statement_block)),

    parenthesized_expression: $ => seq(
      '(',
      choice(
        $._expression_or_sequence,
        alias($._paren_variable_declaration, $.variable_declaration),
      ),
      ')',
    ),

    _paren_variable_declaration: $ => seq(
      $._kw_var,
      alias($._paren_variable_declarator, $.variable_declarator),
    ),

    _paren_variable_declarator: $ => seq(field('name', $.identifier), optional($._initializer)),

    // Script expressions

    expression: $ => choice(
      $.primary_expression,
      $._hash_always_eval,
      $.assignment_expression,
      $.augmented_assignment_expression,
      $.binary_expression,
      $.elvis_expression,
      $.new_expression,
      $.not_expression,
      $.object_pattern,
      $.ternary_expression,
      $.unary_expression,
      $.update_expression,
    ),

    primary_expression: $ => choice(
      $.array,
      $.arrow_function,
      $.call_expression,
      $.false,
      $.function_expression,
      $.identifier,
      $._keyword_identifier,
      $.member_expression,
      $.null,
      $.number,
      $.object,
      $.ordered_struct,
      $.parenthesized_expression,
      $.regex,
      $.string,
      $.subscript_expression,
      $.super,
      $.this,
      $.true,
      $.undefined,
    ),

    object: $ => holeList('{', choice(
      $.pair,
      $.cf_pair,
      $.method_definition,
      $.spread_element,
      alias(choice($.identifier, $._keyword_identifier), $.shorthand_property_identifier),
    ), '}'),

    object_pattern: $ => holeList('{', choice(
      $.pair_pattern,
      $.rest_pattern,
      $.object_assignment_pattern,
      $.cf_pair,
      alias(choice($.identifier, $._keyword_identifier), $.shorthand_property_identifier_pattern),
    ), '}'),

    assignment_pattern: $ => seq(
      field('left', $.pattern),
      '=',
      field('right', $.expression),
    ),

    object_assignment_pattern: $ => seq(
      field('left', choice(
        alias(choice($.identifier, $._keyword_identifier), $.shorthand_property_identifier_pattern),
        $._destructuring_pattern,
      )),
      '=',
      field('right', $.expression),
    ),

    array: $ => holeList('[', choice($.expression, $.spread_element, $.pair), ']'),

    ordered_struct: _ => seq('[', choice(':', '='), ']'),

    array_pattern: $ => holeList('[', choice($.pattern, $.assignment_pattern), ']'),

    nested_identifier: _ => prec(0, /[.:]/),

    catch_type: $ => seq(
      field('object', choice($.identifier, alias($.catch_type, $.member_expression))),
      $.nested_identifier,
      field('property', alias($.identifier, $.property_identifier)),
    ),

    function_expression: $ => seq(
      $._kw_function,
      optional(field('name', $.identifier)),
      field('parameters', $.formal_parameters),
      repeat($.assignment_expression),
      field('body', $.statement_block),
    ),

    array_return_suffix: _ => /\[\]/,

    access_type: $ => choice(
      $._kw_public,
      $._kw_private,
      $._kw_package,
      $._kw_remote,
      $._kw_static,
      $._kw_abstract,
      $._kw_final,
    ),

    parameter_type: $ => choice($.identifier, $.path, alias($._kw_component, $.identifier)),

    function_declaration: $ => seq(
      optional($.access_type),
      optional(seq(
        choice($.identifier, $.path, $._kw_function),
        optional($.array_return_suffix),
      )),
      $._kw_function,
      field('name', $.identifier),
      field('parameters', $.formal_parameters),
      repeat($.assignment_expression),
      field('body', $.statement_block),
      optional($._automatic_semicolon),
    ),

    arrow_function: $ => prec.right(PREC.assign, seq(
      choice(
        field('parameter', choice($.identifier, $._keyword_identifier)),
        field('parameters', $.formal_parameters),
      ),
      choice('=>', '->'),
      field('body', choice($.expression, $.statement_block)),
    )),

    _formal_parameter: $ => seq(
      optional(anyCase('required')),
      choice(
        $.pattern,
        $.assignment_pattern,
        seq(
          $.parameter_type,
          repeat($.array_return_suffix),
          optional(choice(
            $.pattern,
            $.assignment_pattern,
            alias($._word_operator_identifier, $.identifier),
          )),
        ),
      ),
      repeat($.parameter_attribute),
    ),

    _word_operator_identifier: $ => choice(
      ...WORD_OPERATORS.map(wordOp),
      $._kw_in,
      $._kw_instanceof,
    ),

    parameter_attribute: $ => prec.dynamic(-2, seq($.identifier, '=', $.string)),

    call_expression: $ => prec(PREC.call, choice(
      seq(
        field('function', choice($.primary_expression, $._hash_always_eval)),
        field('arguments', $.arguments),
      ),
      seq(
        field('function', $.primary_expression),
        field('optional_chain', $.optional_chain),
        field('arguments', $.arguments),
      ),
    )),

    new_expression: $ => prec.right(PREC.call, seq(
      $._kw_new,
      optional(field('prefix', $.type_prefix)),
      field('constructor', choice($.primary_expression, $.new_expression)),
      optional(prec.dynamic(1, field('arguments', $.arguments))),
    )),

    member_expression: $ => prec(PREC.member, seq(
      field('object', choice($.expression, $.primary_expression)),
      choice(
        '.',
        field('optional_chain', $.optional_chain),
        field('static_chain', $.static_chain),
      ),
      field('property', choice(
        $.private_property_identifier,
        alias(choice($.identifier, $._kw_new), $.property_identifier),
      )),
    )),

    subscript_expression: $ => prec.right(PREC.member, seq(
      field('object', choice($.expression, $.primary_expression)),
      optional(field('optional_chain', $.optional_chain)),
      '[',
      field('index', choice($._expression_or_sequence, $.slice_expression)),
      ']',
    )),

    slice_expression: $ => seq(
      optional(field('start', $.expression)),
      ':',
      optional(field('end', $.expression)),
      optional(seq(':', optional(field('step', $.expression)))),
    ),

    optional_chain: _ => /\?\./,

    static_chain: _ => /::/,

    type_prefix: _ => /(cfc|cfml|class|java):/i,

    assignment_expression: $ => prec.right(PREC.assign, seq(
      field('left', choice(
        $.parenthesized_expression,
        $._assignable,
        alias($._script_hash_expression, $.hash_expression),
      )),
      '=',
      field('right', $.expression),
    )),

    _augmented_assignment_lhs: $ => choice(
      $.member_expression,
      $.subscript_expression,
      $.identifier,
      $._keyword_identifier,
      $.parenthesized_expression,
    ),

    augmented_assignment_expression: $ => prec.right(PREC.assign, seq(
      field('left', $._augmented_assignment_lhs),
      field('operator', choice(
        '+=', '-=', '*=', '/=', '%=', '^=', '&=', '|=', '>>=', '>>>=', '<<=', '**=', '&&=', '||=',
        '??=',
      )),
      field('right', $.expression),
    )),

    _initializer: $ => seq('=', field('value', $.expression)),

    _destructuring_pattern: $ => $.array_pattern,

    spread_element: $ => prec.right(PREC.assign, seq('...', $.expression)),

    ternary_expression: $ => prec.right(PREC.ternary, seq(
      field('condition', $.expression),
      alias($._ternary_qmark, '?'),
      field('consequence', $.expression),
      ':',
      field('alternative', $.expression),
    )),

    elvis_expression: $ => prec.right(PREC.elvis, seq(
      field('condition', $.expression),
      alias($._elvis_operator, '?:'),
      field('alternative', $.expression),
    )),

    binary_expression: $ => {
      const table = [
        [prec.left, PREC.and, ['&&', wordOp('and')]],
        [prec.left, PREC.or, ['||', wordOp('or'), $.logical_or]],
        [prec.left, PREC.shift, ['>>', '>>>', '<<']],
        [prec.left, PREC.concat, ['&']],
        [prec.left, PREC.pow, ['^']],
        [prec.left, PREC.bitor, ['|']],
        [prec.left, PREC.add, ['+', '-']],
        [prec.left, PREC.mult, ['*', '/']],
        [prec.left, PREC.mod, ['%', wordOp('mod')]],
        [prec.left, PREC.intdiv, ['\\']],
        [prec.right, PREC.exp, ['**']],
        [prec.left, PREC.compare, ['<', '<=', '==', '===']],
      ];
      const comparisons = [
        '<>', '!=', '!==', wordOp('does not contain'), '>=', '>', wordOp('greater than'),
        wordOp('less than'), wordOp('greater than or equal to'), wordOp('less than or equal to'),
        wordOp('not equal'), wordOp('eq'), wordOp('equal'), wordOp('is'), wordOp('neq'),
        wordOp('lt'), wordOp('lte'), wordOp('le'), wordOp('gt'), wordOp('gte'), wordOp('ge'),
        wordOp('contains'), wordOp('ct'), wordOp('nct'), $._kw_in, $._kw_instanceof,
      ];
      const rest = [
        [prec.left, PREC.xor, [wordOp('xor')]],
        [prec.left, PREC.eqv, [wordOp('eqv')]],
        [prec.left, PREC.imp, [wordOp('imp')]],
        [prec.left, PREC.nullish, ['??']],
      ];
      const binary = ([assoc, level, operators]) => operators.map(operator => assoc(level, seq(
        field('left', $.expression),
        field('operator', operator),
        field('right', $.expression),
      )));
      return choice(
        ...table.flatMap(binary),
        prec.left(PREC.compare, seq(
          field('left', $.expression),
          field('operator', wordOp('is')),
          field('operator', wordOp('not')),
          field('right', $.expression),
        )),
        ...binary([prec.left, PREC.compare, comparisons]),
        ...rest.flatMap(binary),
      );
    },

    unary_operator: _ => choice('+', '-', '~'),

    unary_expression: $ => prec.left(PREC.unary, seq(
      field('operator', $.unary_operator),
      field('argument', $.expression),
    )),

    not_operator: _ => choice('!', wordOp('not')),

    not_expression: $ => prec.left(PREC.not, seq(
      field('operator', $.not_operator),
      field('argument', $.expression),
    )),

    update_expression: $ => choice(
      prec.left(PREC.postfix, seq(
        field('argument', $.expression),
        field('operator', choice('++', '--')),
      )),
      prec.right(PREC.prefix, seq(
        field('operator', choice('++', '--')),
        field('argument', $.expression),
      )),
    ),

    sequence_expression: $ => seq($.expression, repeat1(seq(',', $.expression))),

    string: $ => choice(
      seq(
        '"',
        repeat(choice(
          alias(token(prec(1, /[^"#]+/)), $.string_fragment),
          '""',
          $._hash_always_eval,
        )),
        '"',
      ),
      seq(
        '\'',
        repeat(choice(
          alias(token(prec(1, /[^'#]+/)), $.string_fragment),
          '\'\'',
          $._hash_always_eval,
        )),
        '\'',
      ),
    ),

    comment: _ => choice(
      seq('//', /[^\n\r\u2028\u2029]*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    ),

    regex: $ => seq(
      '/',
      field('pattern', $.regex_pattern),
      token.immediate(prec(1, '/')),
      optional(field('flags', $.regex_flags)),
    ),

    regex_pattern: _ => token.immediate(prec(-1,
      /(\[([^\]\\\n]|\\[^\n])*\]|\\[^\n]|[^/\\\[\n])+/,
    )),

    regex_flags: _ => token.immediate(/[a-z]+/),

    number: _ => token(choice(
      new RegExp(HEX),
      new RegExp(BINARY),
      new RegExp(OCTAL),
      new RegExp(`${INTEGER}\\.(${DIGITS})?(${EXPONENT})?`),
      new RegExp(`\\.${DIGITS}(${EXPONENT})?`),
      new RegExp(`${INTEGER}${EXPONENT}`),
      new RegExp(DIGITS),
      new RegExp(`(${HEX}|${BINARY}|${OCTAL}|${DIGITS})n`),
    )),

    private_property_identifier: _ => new RegExp(
      `~([${IDENTIFIER_START_CHARS}]|${UNICODE_ESCAPE})([${IDENTIFIER_CHARS}\\\\]|${UNICODE_ESCAPE})*`,
      'u',
    ),

    this: _ => anyCase('this'),
    super: _ => anyCase('super'),
    true: _ => anyCase('true'),
    false: _ => anyCase('false'),
    null: _ => anyCase('null'),
    undefined: _ => anyCase('undefined'),

    arguments: $ => holeList('(', choice(
      $.expression,
      $.spread_element,
      $.pair,
      $._hash_always_eval,
    ), ')'),

    decorator: $ => seq('@', choice(
      $.identifier,
      alias($._decorator_member_path, $.member_expression),
      alias($._decorator_call, $.call_expression),
    )),

    _decorator_member_path: $ => seq(
      field('object', choice($.identifier, alias($._decorator_member_path, $.member_expression))),
      $.nested_identifier,
      field('property', alias($.identifier, $.property_identifier)),
    ),

    _decorator_call: $ => seq(
      field('function', choice($.identifier, alias($._decorator_member_path, $.member_expression))),
      field('arguments', $.arguments),
    ),

    formal_parameters: $ => seq(
      '(',
      optional(seq(
        $._formal_parameter,
        repeat(seq(',', $._formal_parameter)),
        optional(','),
      )),
      ')',
    ),

    pattern: $ => prec.dynamic(-1, choice($._assignable, $.rest_pattern)),

    rest_pattern: $ => prec.right(seq('...', $._assignable)),

    method_definition: $ => seq(
      repeat(field('decorator', $.decorator)),
      optional(choice($._kw_static, anyCase('static[\\t-\\r ]+get[\\t-\\r ]*\\n', 'static get'))),
      optional(choice($._kw_get, $._kw_set, '*')),
      field('name', $._property_name),
      field('parameters', $.formal_parameters),
      field('body', $.statement_block),
    ),

    pair: $ => seq(
      field('key', choice($._property_name, prec.dynamic(-1, $.path))),
      ':',
      field('value', $.expression),
    ),

    cf_pair: $ => seq(
      field('key', choice($._property_name, prec.dynamic(-1, $.path))),
      '=',
      field('value', $.expression),
    ),

    pair_pattern: $ => seq(
      field('key', $._property_name),
      ':',
      field('value', choice($.pattern, $.assignment_pattern)),
    ),

    _property_name: $ => choice(
      alias(choice($.identifier, $._keyword_identifier), $.property_identifier),
      $.string,
      $.number,
      $.null,
      $.computed_property_name,
      $._hash_always_eval,
    ),

    _hash_always_eval: $ => choice(
      alias($._script_hash_expression, $.hash_expression),
      alias($._script_hash_empty, $.hash_empty),
    ),

    _hash: _ => '#',

    _script_hash_expression: $ => seq('#', $.expression, '#'),

    _script_hash_empty: _ => seq('#', token.immediate('#')),

    computed_property_name: $ => seq('[', $.expression, ']'),

    ...keywordRules,

    _kw_xml: _ => anyCase('xml'),

    // Inlined helpers

    _statement_end: $ => choice(';', $._automatic_semicolon),

    _keyword_identifier: $ => alias(
      choice(...NAME_KEYWORDS.map(word => kw($, word))),
      $.identifier,
    ),

    _assignable: $ => choice(
      $.member_expression,
      $.subscript_expression,
      $.identifier,
      $.undefined,
      $.null,
      $.string,
      $._destructuring_pattern,
      $._keyword_identifier,
      alias($._kw_function, $.identifier),
    ),

    _expression_or_sequence: $ => choice(
      $.expression,
      $.sequence_expression,
      $._hash_always_eval,
    ),

    identifier: _ => new RegExp(`[${IDENTIFIER_CHARS}]+`, 'u'),
  },
});
