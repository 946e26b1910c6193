// Cypher: one statement of reading, updating and projection clauses with
// node and relationship patterns. The lexer skips nothing: white space is
// an extra token of its own. Keywords match in any mixture of ASCII case.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  OR: 1,
  XOR: 2,
  AND: 3,
  NOT: 4,
  COMPARE: 5,
  PREDICATE: 6,
  ADD: 7,
  MULTIPLY: 8,
  POWER: 9,
  UNARY: 10,
  POSTFIX: 11,
};

const kw = word => alias(new RegExp([...word].map(c => {
  const upper = c.toUpperCase();
  return upper === c ? c : `[${upper}${c}]`;
}).join('')), word);

module.exports = grammar({
  name: 'cypher',

  extras: $ => [
    $._whitespace_char,
    $.comment,
  ],

  inline: $ => [
    $.namespace,
  ],

  rules: {
    cypher: $ => seq($.statement, optional(';')),

    statement: $ => $.query,

    query: $ => choice($.regular_query, $.standalone_call),

    regular_query: $ => seq($.single_query, repeat($.union)),

    union: $ => seq(kw('union'), optional(kw('all')), $.single_query),

    single_query: $ => choice($.single_part_query, $.multi_part_query),

    // Without an updating clause the part needs its RETURN.
    single_part_query: $ => choice(
      seq(repeat($.reading_clause), $.return),
      seq(repeat($.reading_clause), repeat1($.updating_clause), optional($.return)),
    ),

    multi_part_query: $ => seq(
      repeat1(seq(repeat($.reading_clause), repeat($.updating_clause), $.with)),
      $.single_part_query,
    ),

    updating_clause: $ => choice($.create, $.merge, $.delete, $.set, $.remove),

    reading_clause: $ => choice($.match, $.unwind, $.in_query_call),

    match: $ => seq(optional(kw('optional')), kw('match'), $.pattern, optional($.where)),

    unwind: $ => seq(kw('unwind'), $.expression, kw('as'), $.variable),

    merge: $ => seq(kw('merge'), $.pattern_part, repeat($.merge_action)),

    merge_action: $ => seq(kw('on'), choice(kw('match'), kw('create')), $.set),

    create: $ => seq(kw('create'), $.pattern),

    set: $ => seq(kw('set'), commaSep1($.set_item)),

    set_item: $ => choice(
      seq($.property_expression, '=', $.expression),
      seq($.variable, '+=', $.expression),
      seq($.variable, $.node_labels),
    ),

    delete: $ => seq(optional(kw('detach')), kw('delete'), commaSep1($.expression)),

    remove: $ => seq(kw('remove'), commaSep1($.remove_item)),

    remove_item: $ => choice(seq($.variable, $.node_labels), $.property_expression),

    in_query_call: $ => seq(
      kw('call'),
      $.explicit_procedure_invocation,
      optional(seq(kw('yield'), $.yield_items)),
    ),

    standalone_call: $ => seq(
      kw('call'),
      choice($.explicit_procedure_invocation, $.implicit_procedure_invocation),
      optional(seq(kw('yield'), $.yield_items)),
    ),

    yield_items: $ => seq(choice('*', commaSep1($.yield_item)), optional($.where)),

    yield_item: $ => seq(optional(seq($.procedure_result_field, kw('as'))), $.variable),

    with: $ => seq(kw('with'), $.projection_body, optional($.where)),

    return: $ => seq(kw('return'), $.projection_body),

    projection_body: $ => seq(
      optional(kw('distinct')),
      $.projection_items,
      optional($.order),
      optional($.skip),
      optional($.limit),
    ),

    projection_items: $ => seq(
      choice('*', $.projection_item),
      repeat(seq(',', $.projection_item)),
    ),

    projection_item: $ => seq($.expression, optional(seq(kw('as'), $.variable))),

    order: $ => seq(kw('order'), kw('by'), commaSep1($.sort_item)),

    skip: $ => seq(kw('skip'), $.expression),

    limit: $ => seq(kw('limit'), $.expression),

    sort_item: $ => seq(
      $.expression,
      optional(choice(kw('asc'), kw('ascending'), kw('desc'), kw('descending'))),
    ),

    where: $ => seq(kw('where'), $.expression),

    pattern: $ => commaSep1($.pattern_part),

    pattern_part: $ => seq(optional(seq($.variable, '=')), $.anonymous_pattern_part),

    anonymous_pattern_part: $ => $.pattern_element,

    pattern_element: $ => choice(
      seq($.node_pattern, repeat($.pattern_element_chain)),
      seq('(', $.pattern_element, ')'),
    ),

    // In an expression, `(` and a variable followed by a label, a map or
    // a parameter begin a node pattern, and so does `(` variable `)`
    // followed by a dash or an arrow head.
    node_pattern: $ => prec(2, seq(
      '(',
      optional($.variable),
      optional($.node_labels),
      optional($.properties),
      ')',
    )),

    pattern_element_chain: $ => seq($.relationship_pattern, $.node_pattern),

    relationship_pattern: $ => seq(
      optional($.left_arrow_head),
      $.dash,
      optional($.relationship_detail),
      $.dash,
      optional($.right_arrow_head),
    ),

    relationship_detail: $ => seq(
      '[',
      optional($.variable),
      optional($.relationship_types),
      optional($.range_literal),
      optional($.properties),
      ']',
    ),

    // In an expression, `(` and a map or parameter begin a node pattern.
    properties: $ => prec(1, choice($.map_literal, $.parameter)),

    relationship_types: $ => seq(
      ':',
      $.rel_type_name,
      repeat(seq('|', optional(':'), $.rel_type_name)),
    ),

    node_labels: $ => prec.right(repeat1($.node_label)),

    node_label: $ => seq(':', $.label_name),

    range_literal: $ => seq(
      '*',
      optional($.integer_literal),
      optional(seq('..', optional($.integer_literal))),
    ),

    label_name: $ => $.schema_name,

    rel_type_name: $ => $.schema_name,

    expression: $ => choice(
      $.or_expression,
      $.xor_expression,
      $.and_expression,
      $.not_expression,
      $.comparison_expression,
      $.string_list_null_predicate_expression,
      $.additive_expression,
      $.multiplicative_expression,
      $.exponential_expression,
      $.unary_expression,
      $.list_operator_expression,
      $.property_or_labels_expression,
      $.atom,
    ),

    or_expression: $ => prec.left(PREC.OR, seq($.expression, kw('or'), $.expression)),

    xor_expression: $ => prec.left(PREC.XOR, seq($.expression, kw('xor'), $.expression)),

    and_expression: $ => prec.left(PREC.AND, seq($.expression, kw('and'), $.expression)),

    not_expression: $ => prec(PREC.NOT, seq(kw('not'), $.expression)),

    comparison_expression: $ => prec.left(PREC.COMPARE, seq(
      $.expression,
      choice('=', '<>', '<', '>', '<=', '>='),
      $.expression,
    )),

    string_list_null_predicate_expression: $ => prec.left(PREC.PREDICATE, seq(
      $.expression,
      choice(
        $.list_predicate_expression,
        $.string_predicate_expression,
        $.null_predicate_expression,
      ),
    )),

    list_predicate_expression: $ => prec.left(PREC.PREDICATE, seq(kw('in'), $.expression)),

    string_predicate_expression: $ => prec.left(PREC.PREDICATE, seq(
      choice(seq(kw('starts'), kw('with')), seq(kw('ends'), kw('with')), kw('contains')),
      $.expression,
    )),

    null_predicate_expression: $ => seq(kw('is'), optional(kw('not')), kw('null')),

    additive_expression: $ => prec.left(PREC.ADD, seq($.expression, choice('-', '+'), $.expression)),

    multiplicative_expression: $ => prec.left(PREC.MULTIPLY, seq(
      $.expression,
      choice('*', '/', '%'),
      $.expression,
    )),

    exponential_expression: $ => prec.left(PREC.POWER, seq($.expression, '^', $.expression)),

    unary_expression: $ => prec(PREC.UNARY, seq(choice('+', '-'), $.expression)),

    list_operator_expression: $ => prec.left(PREC.POSTFIX, seq(
      $.expression,
      '[',
      choice($.expression, seq(optional($.expression), '..', optional($.expression))),
      ']',
    )),

    property_or_labels_expression: $ => prec.left(PREC.POSTFIX, seq(
      $.expression,
      choice(seq(repeat1($.property_lookup), optional($.node_labels)), $.node_labels),
    )),

    atom: $ => choice(
      $.literal,
      $.parameter,
      $.case_expression,
      seq(kw('count'), /\([\t\n\x0B\x0C\r ]*\*[\t\n\x0B\x0C\r ]*\)/),
      $.list_comprehension,
      $.pattern_comprehension,
      $.quantifier,
      $.pattern_predicate,
      $.parenthesized_expression,
      $.function_invocation,
      $.existential_subquery,
      $.variable,
    ),

    literal: $ => choice(
      $.boolean_literal,
      $.null_literal,
      $.number_literal,
      $.string_literal,
      $.list_literal,
      $.map_literal,
    ),

    null_literal: _ => kw('null'),

    boolean_literal: _ => choice(kw('true'), kw('false')),

    list_literal: $ => seq('[', optional(commaSep1($.expression)), ']'),

    // A lone variable in parentheses is a direct child.
    parenthesized_expression: $ => choice(
      seq('(', $.expression, ')'),
      prec(1, seq('(', $.variable, ')')),
    ),

    // A dash or an arrow head after a node continues the pattern.
    relationships_pattern: $ => prec.right(seq($.node_pattern, repeat1($.pattern_element_chain))),

    pattern_predicate: $ => $.relationships_pattern,

    filter_expression: $ => seq($.id_in_coll, optional($.where)),

    // After `[` a variable and `in` begin a list comprehension.
    id_in_coll: $ => seq(prec(1, seq($.variable, kw('in'))), $.expression),

    function_invocation: $ => seq(
      $.function_name,
      '(',
      optional(kw('distinct')),
      optional(commaSep1($.expression)),
      ')',
    ),

    function_name: $ => seq(optional($.namespace), $.symbolic_name),

    existential_subquery: $ => seq(
      kw('exists'),
      '{',
      choice($.regular_query, seq($.pattern, optional($.where))),
      '}',
    ),

    // The dotted prefix of a function or procedure name. In an expression
    // a variable followed by `.` is the operand of a property lookup.
    namespace: $ => repeat1(prec(-1, seq($.variable, '.'))),

    explicit_procedure_invocation: $ => seq(
      $.procedure_name,
      '(',
      optional(commaSep1($.expression)),
      ')',
    ),

    implicit_procedure_invocation: $ => $.procedure_name,

    procedure_result_field: $ => $.symbolic_name,

    procedure_name: $ => seq(optional($.namespace), $.symbolic_name),

    list_comprehension: $ => seq(
      '[',
      $.filter_expression,
      optional(seq('|', $.expression)),
      ']',
    ),

    // After `[` a variable and `=` begin a pattern comprehension.
    pattern_comprehension: $ => seq(
      '[',
      optional(prec(1, seq($.variable, '='))),
      $.relationships_pattern,
      optional(seq(kw('where'), $.expression)),
      '|',
      $.expression,
      ']',
    ),

    // any, none and single followed by `(` always begin a quantifier.
    quantifier: $ => prec(1, seq(
      choice(kw('all'), kw('any'), kw('none'), kw('single')),
      '(',
      $.filter_expression,
      ')',
    )),

    property_lookup: $ => seq('.', $.property_key_name),

    case_expression: $ => seq(
      kw('case'),
      optional($.expression),
      repeat($.case_alternatives),
      optional(seq(kw('else'), $.expression)),
      kw('end'),
    ),

    case_alternatives: $ => seq(kw('when'), $.expression, kw('then'), $.expression),

    variable: $ => $.symbolic_name,

    // Nothing is skipped inside a string; its content outranks the extras.
    string_literal: $ => choice(
      seq('\'', repeat(choice(token(prec(1, /[^'\\]+/)), $.escaped_char)), '\''),
      seq('"', repeat(choice(token(prec(1, /[^"\\]+/)), $.escaped_char)), '"'),
    ),

    escaped_char: _ => /\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|[^uU])/,

    number_literal: $ => choice($.double_literal, $.integer_literal),

    map_literal: $ => seq(
      '{',
      optional(commaSep1(seq($.property_key_name, ':', $.expression))),
      '}',
    ),

    parameter: $ => seq('$', choice($.symbolic_name, $.decimal_integer)),

    property_expression: $ => seq($.atom, repeat($.property_lookup)),

    property_key_name: $ => $.schema_name,

    integer_literal: $ => choice($.hex_integer, $.octal_integer, $.decimal_integer),

    hex_integer: _ => /0[xX][0-9A-Fa-f]+/,

    decimal_integer: _ => choice('0', /[1-9][0-9]*/),

    octal_integer: _ => /0o[0-7]+/,

    double_literal: $ => choice($.exponent_decimal_real, $.regular_decimal_real),

    exponent_decimal_real: _ => /([0-9]+|[0-9]*\.[0-9]+)[eE]-?[0-9]+/,

    regular_decimal_real: _ => /[0-9]*\.[0-9]+/,

    schema_name: $ => choice($.symbolic_name, $.reserved_word),

    // Every keyword but call, yield and those that are also names.
    reserved_word: _ => choice(
      kw('all'), kw('and'), kw('as'), kw('asc'), kw('ascending'), kw('by'),
      kw('case'), kw('contains'), kw('create'), kw('delete'), kw('desc'),
      kw('descending'), kw('detach'), kw('distinct'), kw('else'), kw('end'),
      kw('ends'), kw('exists'), kw('false'), kw('in'), kw('is'), kw('limit'),
      kw('match'), kw('merge'), kw('not'), kw('null'), kw('on'), kw('optional'),
      kw('or'), kw('order'), kw('remove'), kw('return'), kw('set'), kw('skip'),
      kw('starts'), kw('then'), kw('true'), kw('union'), kw('unwind'),
      kw('when'), kw('where'), kw('with'), kw('xor'),
      kw('constraint'), kw('unique'), kw('mandatory'), kw('scalar'), kw('of'),
      kw('add'), kw('drop'),
    ),

    symbolic_name: $ => choice(
      $.unescaped_symbolic_name,
      $.escaped_symbolic_name,
      kw('count'),
      kw('filter'),
      kw('extract'),
      kw('any'),
      kw('none'),
      kw('single'),
    ),

    unescaped_symbolic_name: _ => /[\p{ID_Start}\p{Pc}][\p{ID_Continue}\p{Sc}]*/,

    // No escapes: a doubled grave accent ends one token and starts the next.
    escaped_symbolic_name: _ => repeat1(/`[^`]*`/),

    // Block comments do not nest; their text outranks the extras.
    comment: _ => choice(
      seq('/*', repeat(choice(token(prec(1, /[^*]/)), token(prec(1, /\*[^\/]/)))), '*/'),
      seq('//', token(prec(1, /[^\n]*/)), '\n'),
    ),

    left_arrow_head: _ => choice('<', '\u27E8', '\u3008', '\uFE64', '\uFF1C'),

    right_arrow_head: _ => choice('>', '\u27E9', '\u3009', '\uFE65', '\uFF1E'),

    dash: _ => choice(
      '-',
      '\u00AD',
      '\u2010',
      '\u2011',
      '\u2012',
      '\u2013',
      '\u2014',
      '\u2015',
      '\u2212',
      '\uFE58',
      '\uFE63',
      '\uFF0D',
    ),

    _whitespace_char: _ =>
      /[\t\n\x0B\x0C\r\x1C-\x20\xA0\u1680\u180E\u2000-\u200A\u2028\u2029\u202F\u205F\u3000]/,
  },
});
