// SPARQL 1.1 queries and updates. Keywords match in any case unless noted;
// the lexical layer is shared with the Turtle grammar.

const T = require('./rdf_tokens.js');

const PREC = {
  PATH_ALTERNATIVE: 1,
  PATH_SEQUENCE: 2,
  OR: 1,
  AND: 2,
  COMPARE: 3,
  ADD: 4,
  MULTIPLY: 5,
};

// A keyword that matches in any mixture of upper and lower case.
const kw = word => alias(T.caseless(word), word);

// A keyword whose first two letters are lower case and the rest in any case.
const is_kw = word => alias(T.pattern('is' + T.caseless(word.slice(2)).source), word);

module.exports = grammar({
  name: 'sparql',

  word: $ => $.pn_prefix,

  extras: $ => [
    /\s/,
    $.comment,
  ],

  supertypes: $ => [
    $._expression,
  ],

  rules: {
    // Queries and updates one after another, with no separator.
    unit: $ => repeat(choice(
      $._update,
      seq(
        optional($.prologue),
        choice($.select_query, $.construct_query, $.describe_query, $.ask_query),
        optional($.values_clause),
      ),
    )),

    comment: _ => T.COMMENT,

    _update: $ => seq(
      optional($.prologue),
      choice(
        $.load,
        $.clear,
        $.drop,
        $.create,
        $.add,
        $.move,
        $.copy,
        $.insert_data,
        $.delete_data,
        $.delete_where,
        $.modify,
      ),
      optional(seq(';', $._update)),
    ),

    prologue: $ => repeat1(choice($.base_declaration, $.prefix_declaration)),

    base_declaration: $ => seq(kw('BASE'), $.iri_reference),

    prefix_declaration: $ => seq(kw('PREFIX'), $.namespace, $.iri_reference),

    select_query: $ => seq(
      $.select_clause,
      repeat($.dataset_clause),
      $.where_clause,
      optional($.solution_modifier),
    ),

    sub_select: $ => seq(
      $.select_clause,
      $.where_clause,
      optional($.solution_modifier),
      optional($.values_clause),
    ),

    select_clause: $ => seq(
      kw('SELECT'),
      optional(choice(kw('DISTINCT'), kw('REDUCED'))),
      choice(
        repeat1(choice(
          field('bound_variable', $.var),
          seq('(', $._expression, kw('AS'), field('bound_variable', $.var), ')'),
        )),
        '*',
      ),
    ),

    construct_query: $ => seq(
      kw('CONSTRUCT'),
      choice(
        seq(
          $.construct_template,
          repeat($.dataset_clause),
          $.where_clause,
          optional($.solution_modifier),
        ),
        seq(
          repeat($.dataset_clause),
          kw('WHERE'),
          '{',
          $.triples_template,
          '}',
          optional($.solution_modifier),
        ),
      ),
    ),

    describe_query: $ => seq(
      kw('DESCRIBE'),
      choice(repeat1($._var_or_iri), '*'),
      repeat($.dataset_clause),
      optional($.where_clause),
      optional($.solution_modifier),
    ),

    ask_query: $ => seq(
      kw('ASK'),
      repeat($.dataset_clause),
      $.where_clause,
      optional($.solution_modifier),
    ),

    dataset_clause: $ => seq(
      kw('FROM'),
      choice($.default_graph_clause, $.named_graph_clause),
    ),

    default_graph_clause: $ => field('source_selector', $._iri),

    named_graph_clause: $ => seq(kw('NAMED'), field('source_selector', $._iri)),

    where_clause: $ => seq(optional(kw('WHERE')), $.group_graph_pattern),

    // At least one of the four clauses, in this order.
    solution_modifier: $ => choice(
      seq(
        $.group_clause,
        optional($.having_clause),
        optional($.order_clause),
        optional($.limit_offset_clauses),
      ),
      seq($.having_clause, optional($.order_clause), optional($.limit_offset_clauses)),
      seq($.order_clause, optional($.limit_offset_clauses)),
      $.limit_offset_clauses,
    ),

    group_clause: $ => seq(kw('GROUP'), kw('BY'), repeat1($.group_condition)),

    group_condition: $ => choice(
      $._build_in_call,
      $.function_call,
      seq('(', $._expression, optional(seq(kw('AS'), field('bound_variable', $.var))), ')'),
      field('bound_variable', $.var),
    ),

    having_clause: $ => seq(kw('HAVING'), repeat1($.having_condition)),

    having_condition: $ => $._constraint,

    order_clause: $ => seq(kw('ORDER'), kw('BY'), repeat1($.order_condition)),

    order_condition: $ => choice(
      seq(choice(kw('ASC'), kw('DESC')), $.bracketted_expression),
      $._constraint,
      $.var,
    ),

    limit_offset_clauses: $ => choice(
      seq($.limit_clause, optional($.offset_clause)),
      seq($.offset_clause, optional($.limit_clause)),
    ),

    limit_clause: $ => seq(kw('LIMIT'), $.integer),

    offset_clause: $ => seq(kw('OFFSET'), $.integer),

    values_clause: $ => seq(kw('VALUES'), $.data_block),

    load: $ => seq(
      kw('LOAD'),
      optional(kw('SILENT')),
      $._iri,
      optional(seq(kw('INTO'), $.graph_ref)),
    ),

    clear: $ => seq(kw('CLEAR'), optional(kw('SILENT')), $.graph_ref_all),

    drop: $ => seq(kw('DROP'), optional(kw('SILENT')), $.graph_ref_all),

    create: $ => seq(kw('CREATE'), optional(kw('SILENT')), $.graph_ref),

    add: $ => seq(
      kw('ADD'),
      optional(kw('SILENT')),
      $.graph_or_default,
      kw('TO'),
      $.graph_or_default,
    ),

    move: $ => seq(
      kw('MOVE'),
      optional(kw('SILENT')),
      $.graph_or_default,
      kw('TO'),
      $.graph_or_default,
    ),

    copy: $ => seq(
      kw('COPY'),
      optional(kw('SILENT')),
      $.graph_or_default,
      kw('TO'),
      $.graph_or_default,
    ),

    // Upper case with exactly one space: any other spelling is the keyword
    // INSERT or DELETE followed by a name.
    insert_data: $ => seq('INSERT DATA', $.quads),

    delete_data: $ => seq('DELETE DATA', $.quads),

    delete_where: $ => seq('DELETE WHERE', $.quads),

    modify: $ => seq(
      optional(seq(kw('WITH'), $._iri)),
      choice(seq($.delete_clause, optional($.insert_clause)), $.insert_clause),
      repeat($.using_clause),
      kw('WHERE'),
      $.group_graph_pattern,
    ),

    delete_clause: $ => seq(kw('DELETE'), $.quads),

    insert_clause: $ => seq(kw('INSERT'), $.quads),

    using_clause: $ => seq(kw('USING'), optional(kw('NAMED')), $._iri),

    graph_or_default: $ => choice(kw('DEFAULT'), seq(optional(kw('GRAPH')), $._iri)),

    graph_ref: $ => seq(kw('GRAPH'), $._iri),

    graph_ref_all: $ => choice($.graph_ref, kw('DEFAULT'), kw('NAMED'), kw('ALL')),

    quads: $ => seq(
      '{',
      optional($.triples_template),
      repeat(seq($.quads_not_triples, optional('.'), optional($.triples_template))),
      '}',
    ),

    quads_not_triples: $ => seq(
      kw('GRAPH'),
      $._var_or_iri,
      '{',
      optional($.triples_template),
      '}',
    ),

    triples_template: $ => seq(
      $.triples_same_subject,
      repeat(seq('.', $.triples_same_subject)),
      optional('.'),
    ),

    // A sub-select stands alone between the braces.
    group_graph_pattern: $ => seq(
      '{',
      choice(
        $.sub_select,
        seq(
          optional($.triples_block),
          repeat(seq($._graph_pattern_not_triples, optional('.'), optional($.triples_block))),
        ),
      ),
      '}',
    ),

    triples_block: $ => seq(
      alias($.triples_same_subject_path, $.triples_same_subject),
      repeat(seq('.', alias($.triples_same_subject_path, $.triples_same_subject))),
      optional('.'),
    ),

    _graph_pattern_not_triples: $ => choice(
      $.group_or_union_graph_pattern,
      $.optional_graph_pattern,
      $.minus_graph_pattern,
      $.graph_graph_pattern,
      $.service_graph_pattern,
      $.filter,
      $.bind,
      $.inline_data,
    ),

    optional_graph_pattern: $ => seq(kw('OPTIONAL'), $.group_graph_pattern),

    graph_graph_pattern: $ => seq(kw('GRAPH'), $._var_or_iri, $.group_graph_pattern),

    service_graph_pattern: $ => seq(
      kw('SERVICE'),
      optional(kw('SILENT')),
      $._var_or_iri,
      $.group_graph_pattern,
    ),

    bind: $ => seq(
      kw('BIND'),
      '(',
      $._expression,
      kw('AS'),
      field('bound_variable', $.var),
      ')',
    ),

    inline_data: $ => seq(kw('VALUES'), $.data_block),

    data_block: $ => choice($._inline_data_one_var, $._inline_data_full),

    _inline_data_one_var: $ => seq(
      field('bound_variable', $.var),
      '{',
      repeat($._data_block_value),
      '}',
    ),

    // An empty variable list or row is the token `nil`.
    _inline_data_full: $ => seq(
      choice($.nil, seq('(', repeat1(field('bound_variable', $.var)), ')')),
      '{',
      repeat(choice(seq('(', repeat1($._data_block_value), ')'), $.nil)),
      '}',
    ),

    _data_block_value: $ => choice(
      $._iri,
      $.rdf_literal,
      $._numeric_literal,
      $.boolean_literal,
      kw('UNDEF'),
    ),

    minus_graph_pattern: $ => seq(kw('MINUS'), $.group_graph_pattern),

    group_or_union_graph_pattern: $ => seq(
      $.group_graph_pattern,
      repeat(seq(kw('UNION'), $.group_graph_pattern)),
    ),

    filter: $ => seq(kw('FILTER'), $._constraint),

    _constraint: $ => choice($.bracketted_expression, $._build_in_call, $.function_call),

    function_call: $ => seq(field('identifier', $._iri), $.arg_list),

    arg_list: $ => choice(
      $.nil,
      seq(
        '(',
        optional(kw('DISTINCT')),
        $._expression,
        repeat(seq(',', $._expression)),
        ')',
      ),
    ),

    expression_list: $ => choice(
      $.nil,
      seq('(', $._expression, repeat(seq(',', $._expression)), ')'),
    ),

    construct_template: $ => seq('{', $.construct_triples, '}'),

    construct_triples: $ => seq(
      $.triples_same_subject,
      repeat(seq('.', $.triples_same_subject)),
      optional('.'),
    ),

    // Triples of templates and quads.
    triples_same_subject: $ => choice(
      seq($._var_or_term, $.property_list),
      seq($._triples_node, optional($.property_list)),
    ),

    property_list: $ => seq($.property, repeat(seq(';', optional($.property)))),

    property: $ => seq($._predicate, $.object_list),

    _predicate: $ => choice('a', $._var_or_iri),

    object_list: $ => seq($._graph_node, repeat(seq(',', $._graph_node))),

    // Triples of graph patterns, whose predicates may be property paths.
    // They show as the plain kinds above.
    triples_same_subject_path: $ => choice(
      seq(field('subject', $._var_or_term), alias($.property_list_path, $.property_list)),
      seq($._triples_node_path, optional(alias($.property_list_path, $.property_list))),
    ),

    // Only the first property takes the path variant of the object list.
    property_list_path: $ => seq(
      alias($.property_path, $.property),
      repeat(seq(';', optional(alias($.property_path_continued, $.property)))),
    ),

    property_path: $ => seq(
      choice($._predicate_path, $.var),
      alias($.object_list_path, $.object_list),
    ),

    property_path_continued: $ => seq(choice($._predicate_path, $.var), $.object_list),

    _predicate_path: $ => $._path,

    object_list_path: $ => seq($._graph_node_path, repeat(seq(',', $._graph_node_path))),

    _path: $ => choice($.binary_path, $.path_element),

    binary_path: $ => choice(
      prec.left(PREC.PATH_SEQUENCE, seq($._path, '/', $._path)),
      prec.left(PREC.PATH_ALTERNATIVE, seq($._path, '|', $._path)),
    ),

    path_element: $ => seq(
      optional($.path_inverse),
      choice($._iri, 'a', $._primary_path),
      optional($.path_mod),
    ),

    path_inverse: _ => '^',

    path_mod: _ => /[?*+]/,

    _primary_path: $ => choice(
      seq('!', $.path_negated_property_set),
      seq('(', $._path, ')'),
    ),

    path_negated_property_set: $ => choice(
      $.path_one_in_property_set,
      seq(
        '(',
        optional(seq(
          $.path_one_in_property_set,
          repeat(seq('|', $.path_one_in_property_set)),
        )),
        ')',
      ),
    ),

    path_one_in_property_set: $ => seq(optional('^'), choice($._iri, 'a')),

    _triples_node: $ => choice($.collection, $.blank_node_property_list),

    blank_node_property_list: $ => seq('[', $.property_list, ']'),

    _triples_node_path: $ => choice(
      alias($.collection_path, $.collection),
      alias($.blank_node_property_list_path, $.blank_node_property_list),
    ),

    blank_node_property_list_path: $ => seq(
      '[',
      alias($.property_list_path, $.property_list),
      ']',
    ),

    collection: $ => seq('(', repeat1($._graph_node), ')'),

    collection_path: $ => seq('(', repeat1($._graph_node_path), ')'),

    _graph_node: $ => choice($._var_or_term, $._triples_node),

    _graph_node_path: $ => choice($._var_or_term, $._triples_node_path),

    _var_or_term: $ => choice($.var, $._graph_term),

    _var_or_iri: $ => choice($.var, $._iri),

    // A hyphen or a full stop ends a variable.
    var: _ => T.pattern(
      `[?$][${T.PN_CHARS_U}0-9][${T.PN_CHARS_U}0-9\\u{B7}\\u{300}-\\u{36F}\\u{203F}-\\u{2040}]*`),

    _graph_term: $ => choice(
      $._iri,
      $.rdf_literal,
      $._numeric_literal,
      $.boolean_literal,
      $._blank_node,
      $.nil,
    ),

    _expression: $ => choice(
      $.binary_expression,
      $.unary_expression,
      $._primary_expression,
    ),

    binary_expression: $ => choice(
      prec.left(PREC.OR, seq($._expression, '||', $._expression)),
      prec.left(PREC.AND, seq($._expression, '&&', $._expression)),
      prec.left(PREC.COMPARE, seq(
        $._expression,
        choice('=', '!=', '<', '>', '<=', '>='),
        $._expression,
      )),
      prec.left(PREC.COMPARE, seq($._expression, kw('IN'), $.expression_list)),
      prec.left(PREC.COMPARE, seq($._expression, kw('NOT'), kw('IN'), $.expression_list)),
      prec.left(PREC.ADD, seq($._expression, choice('+', '-'), $._expression)),
      prec.left(PREC.MULTIPLY, seq($._expression, choice('*', '/'), $._expression)),
    ),

    // The operand is a primary expression: !!?x is an error.
    unary_expression: $ => choice(
      seq('!', $._primary_expression),
      seq('+', $._primary_expression),
      seq('-', $._primary_expression),
    ),

    _primary_expression: $ => choice(
      $.bracketted_expression,
      $._build_in_call,
      $._iri_or_function,
      $.rdf_literal,
      $._numeric_literal,
      $.boolean_literal,
      $.var,
    ),

    bracketted_expression: $ => seq('(', $._expression, ')'),

    _build_in_call: $ => choice(
      $.build_in_function,
      $.aggregate,
      $.regex_expression,
      $.substring_expression,
      $.string_replace_expression,
      $.exists_func,
      $.not_exists_func,
    ),

    build_in_function: $ => choice(
      seq(kw('BOUND'), field('arguments', seq('(', $.var, ')'))),
      seq(kw('BNODE'), field('arguments', choice($.bracketted_expression, $.nil))),
      seq(kw('IF'), field('arguments', seq(
        '(', $._expression, ',', $._expression, ',', $._expression, ')',
      ))),
      $._nullary_build_in_function,
      $._unary_build_in_function,
      $._binary_build_in_function,
      $._variadic_build_in_function,
    ),

    _nullary_build_in_function: $ => seq(
      choice(kw('NOW'), kw('RAND'), kw('STRUUID'), kw('UUID')),
      field('arguments', $.nil),
    ),

    _unary_build_in_function: $ => seq(
      choice(
        kw('ABS'),
        kw('CEIL'),
        kw('DATATYPE'),
        kw('DAY'),
        kw('ENCODE_FOR_URI'),
        kw('FLOOR'),
        kw('HOURS'),
        kw('IRI'),
        kw('LANG'),
        kw('LCASE'),
        kw('MD5'),
        kw('MINUTES'),
        kw('MONTH'),
        kw('ROUND'),
        kw('SECONDS'),
        kw('SHA1'),
        kw('SHA256'),
        kw('SHA384'),
        kw('SHA512'),
        kw('STR'),
        kw('STRLEN'),
        kw('TIMEZONE'),
        kw('TZ'),
        kw('UCASE'),
        kw('URI'),
        kw('YEAR'),
        is_kw('isBLANK'),
        is_kw('isIRI'),
        is_kw('isLITERAL'),
        is_kw('isNUMERIC'),
        is_kw('isURI'),
      ),
      field('arguments', $.bracketted_expression),
    ),

    _binary_build_in_function: $ => seq(
      choice(
        kw('CONTAINS'),
        kw('LANGMATCHES'),
        kw('STRAFTER'),
        kw('STRBEFORE'),
        kw('STRDT'),
        kw('STRENDS'),
        kw('STRLANG'),
        kw('STRSTARTS'),
        alias(/same[Tt]erm/, 'sameTerm'),
      ),
      field('arguments', seq('(', $._expression, ',', $._expression, ')')),
    ),

    _variadic_build_in_function: $ => seq(
      choice(kw('CONCAT'), kw('COALESCE')),
      field('arguments', $.expression_list),
    ),

    regex_expression: $ => seq(
      kw('REGEX'),
      '(',
      field('text', $._expression),
      ',',
      field('pattern', $._expression),
      optional(seq(',', field('flag', $._expression))),
      ')',
    ),

    substring_expression: $ => seq(
      kw('SUBSTR'),
      '(',
      $._expression,
      ',',
      $._expression,
      optional(seq(',', $._expression)),
      ')',
    ),

    string_replace_expression: $ => seq(
      kw('REPLACE'),
      '(',
      $._expression,
      ',',
      $._expression,
      ',',
      $._expression,
      optional(seq(',', $._expression)),
      ')',
    ),

    exists_func: $ => seq(kw('EXISTS'), $.group_graph_pattern),

    not_exists_func: $ => seq(kw('NOT'), kw('EXISTS'), $.group_graph_pattern),

    aggregate: $ => choice(
      seq(kw('COUNT'), '(', optional(kw('DISTINCT')), choice('*', $._expression), ')'),
      seq(
        choice(kw('SUM'), kw('MIN'), kw('MAX'), kw('AVG'), kw('SAMPLE')),
        '(',
        optional(kw('DISTINCT')),
        $._expression,
        ')',
      ),
      seq(
        'GROUP_CONCAT',
        '(',
        optional(kw('DISTINCT')),
        $._expression,
        optional(seq(';', kw('SEPARATOR'), '=', $.string)),
        ')',
      ),
    ),

    _iri_or_function: $ => choice($._iri, $.function_call),

    rdf_literal: $ => seq(
      field('value', $.string),
      optional(choice($.lang_tag, field('datatype', seq('^^', $._iri)))),
    ),

    _numeric_literal: $ => choice($.integer, $.decimal, $.double),

    boolean_literal: _ => choice('true', 'false'),

    string: $ => choice(
      $._string_literal1,
      $._string_literal2,
      $._string_literal_long1,
      $._string_literal_long2,
    ),

    _iri: $ => choice($.iri_reference, $.prefixed_name),

    prefixed_name: $ => seq($.namespace, optional($.pn_local)),

    _blank_node: $ => choice($.blank_node_label, $.anon),

    // Nothing is skipped inside the brackets; there are no escapes. The
    // text outranks a comment, so <#x> is an IRI.
    iri_reference: _ => seq(
      '<',
      token.immediate(prec(1, /[^\x00-\x20<>\x22{}|^\x60\\]*/)),
      token.immediate('>'),
    ),

    // White space may stand before the colon, not after it.
    namespace: $ => seq(optional($.pn_prefix), ':'),

    blank_node_label: _ => seq('_:', token.immediate(T.BLANK_NODE_LABEL)),

    lang_tag: _ => T.LANG_TAG,

    integer: _ => T.INTEGER,

    decimal: _ => T.DECIMAL,

    double: _ => T.DOUBLE,

    _string_literal1: $ => seq(
      '\'',
      repeat(choice(token(prec(1, T.SHORT_CONTENT_APOSTROPHE)), $.echar)),
      '\'',
    ),

    _string_literal2: $ => seq(
      '"',
      repeat(choice(token(prec(1, T.SHORT_CONTENT_QUOTE)), $.echar)),
      '"',
    ),

    _string_literal_long1: $ => seq(
      '\'\'\'',
      repeat(seq(
        optional(choice('\'', '\'\'')),
        choice(token(prec(1, T.LONG_CONTENT_APOSTROPHE)), $.echar),
      )),
      '\'\'\'',
    ),

    _string_literal_long2: $ => seq(
      '"""',
      repeat(seq(
        optional(choice('"', '""')),
        choice(token(prec(1, T.LONG_CONTENT_QUOTE)), $.echar),
      )),
      '"""',
    ),

    echar: _ => T.ECHAR,

    nil: _ => /\([\t\n\r ]*\)/,

    anon: _ => T.ANON,

    pn_local: _ => token.immediate(T.PN_LOCAL),

    pn_prefix: _ => T.PN_PREFIX,
  },
});
