// The domain, substance and style languages of one diagramming system, in
// one grammar: a file may mix statements of all three kinds in any order.
// Statements have no terminator; one ends where the next cannot continue it.

const PREC = {
  or: 1,
  and: 2,
  compare: 3,
  add: 4,
  multiply: 5,
  power: 6,
  unary: 7,
  transpose: 8,
  // "(" and "[" after an operand always continue it, even on a new line.
  call: 9,
};

function commaSep1(rule) {
  return seq(rule, repeat(seq(',', rule)));
}

module.exports = grammar({
  name: 'penrose',

  word: $ => $.identifier,

  extras: $ => [/\s/, $.comment],

  conflicts: $ => [
    // A name and "{" in a where clause: a whole value before the body, or
    // a shape literal.
    [$.expression, $.shape_literal],
    // "f (x)[0]" at the start of a statement: an indexed call, or the type
    // "f" before an indexed parenthesized expression.
    [$.parenthesized_expression, $.argument_list],
  ],

  rules: {
    source_file: $ => repeat($._statement),

    _statement: $ => choice(
      $._domain_statement,
      $._substance_statement,
      $._style_statement,
    ),

    identifier: _ => /[A-Za-z_][A-Za-z0-9_]*/,

    // "--" to the end of the line, or "/*" up to the last "*/" of the text.
    comment: _ => token(choice(
      /--[^\n]*/,
      /\/\*[^\x00]*\*\//,
    )),

    escaped_identifier: _ => /`[^`]+`/,

    number: _ => /[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?/,

    color_hex: _ => /#[0-9A-Fa-f]{3,8}/,

    string: _ => /"([^"\\]|\\[^\n])*"/,

    latex: _ => /\$[^$\n]*\$/,

    boolean: _ => choice('true', 'false'),

    _simple_identifier: $ => choice($.identifier, $.escaped_identifier),

    // Domain statements.

    _domain_statement: $ => choice(
      $.type_decl,
      $.subtype_decl,
      $.constructor_decl,
      $.function_decl,
      $.predicate_decl,
      $.notation_stmt,
      $.value_decl,
    ),

    type_decl: $ => seq('type', field('names', $.identifier_list)),

    subtype_decl: $ => seq(
      optional('type'),
      field('subtype', $._simple_identifier),
      '<:',
      field('supertype', $._simple_identifier),
    ),

    // A name after the result type is the result's name, not a new
    // statement.
    constructor_decl: $ => prec.right(seq(
      'constructor',
      field('name', $._simple_identifier),
      field('parameters', $.parameter_list),
      optional(seq(
        field('arrow', $.arrow),
        field('result_type', $._simple_identifier),
        optional(field('result_name', $._simple_identifier)),
      )),
    )),

    function_decl: $ => prec.right(seq(
      'function',
      field('name', $._simple_identifier),
      field('parameters', $.parameter_list),
      field('arrow', $.arrow),
      field('result_type', $._simple_identifier),
      optional(field('result_name', $._simple_identifier)),
    )),

    predicate_decl: $ => seq(
      repeat($.predicate_modifier),
      'predicate',
      field('name', $._simple_identifier),
      field('parameters', $.parameter_list),
    ),

    predicate_modifier: _ => choice(
      'symmetric',
      'asymmetric',
      'antisymmetric',
      'reflexive',
      'irreflexive',
      'transitive',
    ),

    parameter_list: $ => seq('(', optional(commaSep1($.parameter)), ')'),

    parameter: $ => seq(
      field('type', $._simple_identifier),
      optional(field('name', $._simple_identifier)),
    ),

    notation_stmt: $ => seq(
      'notation',
      field('pattern', $.string),
      field('relation', $.tilde),
      field('expansion', $.string),
    ),

    value_decl: $ => seq(
      'value',
      field('name', $._simple_identifier),
      ':',
      field('type', $._simple_identifier),
    ),

    arrow: _ => choice('->', '→'),

    tilde: _ => choice('~', '∼'),

    // Substance statements.

    _substance_statement: $ => choice(
      $._substance_statement_base,
      $.indexed_statement,
    ),

    _substance_statement_base: $ => choice(
      $.substance_type_decl,
      $.typed_assignment_stmt,
      $.assignment_stmt,
      $.predicate_stmt,
      $.label_stmt,
      $.autolabel_stmt,
      $.nolabel_stmt,
      $.let_stmt,
    ),

    substance_type_decl: $ => seq(
      field('type', $._simple_identifier),
      field('names', $.identifier_list),
    ),

    typed_assignment_stmt: $ => seq(
      field('type', $._simple_identifier),
      field('name', $._simple_identifier),
      ':=',
      field('value', $.expression),
    ),

    identifier_list: $ => commaSep1($._simple_identifier),

    assignment_stmt: $ => seq(
      field('target', $._simple_identifier),
      ':=',
      field('value', $.expression),
    ),

    predicate_stmt: $ => seq(
      field('name', $._simple_identifier),
      field('arguments', $.argument_list),
    ),

    label_stmt: $ => seq(
      'Label',
      field('target', $._simple_identifier),
      field('value', choice($.string, $.latex)),
    ),

    autolabel_stmt: $ => seq('AutoLabel', choice('All', $.identifier_list)),

    nolabel_stmt: $ => seq('NoLabel', field('targets', $.identifier_list)),

    let_stmt: $ => seq(
      'Let',
      field('target', $._simple_identifier),
      ':=',
      field('value', $.call_expression),
    ),

    indexed_statement: $ => seq(
      field('statement', $._substance_statement_base),
      'for',
      field('indices', $.indexing_list),
      optional(field('where', $.index_where_clause)),
    ),

    indexing_list: $ => commaSep1($.indexing_clause),

    indexing_clause: $ => seq(
      field('variable', $._simple_identifier),
      'in',
      field('range', $.index_range),
    ),

    index_range: $ => seq(
      '[',
      field('start', $.expression),
      ',',
      field('end', $.expression),
      ']',
    ),

    index_where_clause: $ => seq('where', field('condition', $.expression)),

    // Style statements.

    forall_block: $ => seq(
      'forall',
      field('bindings', $.binding_list),
      optional(choice(
        seq(field('with', $.with_clause), optional(field('where', $.where_clause))),
        seq(field('where', $.where_clause), optional(field('with', $.with_clause))),
      )),
      field('body', $.block),
    ),

    collect_block: $ => seq(
      'collect',
      field('binding', $.single_binding),
      'into',
      field('into', $._simple_identifier),
      optional(field('where', $.where_clause)),
      optional(field('with', $.with_clause)),
      optional(field('foreach', $.foreach_clause)),
      field('body', $.block),
    ),

    foreach_clause: $ => seq('foreach', field('bindings', $.binding_list)),

    with_clause: $ => seq('with', field('bindings', $.binding_list)),

    binding_list: $ => seq($.typed_binding, repeat(seq(';', $.typed_binding))),

    binding_modifier: _ => 'repeatable',

    typed_binding: $ => seq(
      optional(field('modifier', $.binding_modifier)),
      field('type', $._simple_identifier),
      field('names', $.identifier_list),
    ),

    single_binding: $ => seq(
      optional(field('modifier', $.binding_modifier)),
      field('type', $._simple_identifier),
      field('name', $._simple_identifier),
    ),

    where_clause: $ => seq(
      'where',
      field('conditions', seq($.condition, repeat(seq(';', $.condition)))),
    ),

    condition: $ => choice(
      $.predicate_condition,
      $.assignment_condition,
      $.has_condition,
    ),

    predicate_condition: $ => seq(
      field('predicate', $.predicate_stmt),
      optional(seq('as', field('alias', $._simple_identifier))),
    ),

    assignment_condition: $ => seq(
      field('target', $._simple_identifier),
      ':=',
      field('value', $.expression),
    ),

    has_condition: $ => seq(
      field('target', $._simple_identifier),
      'has',
      optional(field('kind', choice($._simple_identifier, $.path))),
      'label',
    ),

    named_block: $ => seq(
      field('name', $._simple_identifier),
      field('body', $.block),
    ),

    block: $ => seq('{', repeat($._style_statement), '}'),

    _style_statement: $ => choice(
      $.forall_block,
      $.collect_block,
      $.named_block,
      $.style_typed_assignment,
      $.style_assignment,
      $.override_stmt,
      $.delete_stmt,
      $.ensure_stmt,
      $.encourage_stmt,
      $.constraint_stmt,
      $.layer_stmt,
      $.stack_stmt,
    ),

    style_typed_assignment: $ => seq(
      field('type', $._simple_identifier),
      field('target', $.property),
      field('operator', choice(':', '=')),
      field('value', $.expression),
    ),

    style_assignment: $ => seq(
      field('target', $.property),
      field('operator', choice(':', '=')),
      field('value', choice($.expression, $.ensure_stmt, $.encourage_stmt)),
    ),

    override_stmt: $ => seq(
      'override',
      field('target', $.property),
      '=',
      field('value', $.expression),
    ),

    delete_stmt: $ => seq('delete', field('target', $.property)),

    ensure_stmt: $ => seq(
      'ensure',
      field('value', $.expression),
      optional(seq('in', field('scope', $.expression))),
    ),

    encourage_stmt: $ => seq(
      'encourage',
      field('value', $.expression),
      optional(seq('in', field('scope', $.expression))),
    ),

    constraint_stmt: $ => seq(
      'constraint',
      field('target', $.property),
      '=',
      field('value', choice($.expression, $.ensure_stmt, $.encourage_stmt)),
    ),

    layer_stmt: $ => seq(
      'layer',
      field('first', $.property),
      field('relation', choice('above', 'below')),
      field('second', $.property),
    ),

    stack_stmt: $ => seq(
      field('first', $.property),
      field('relation', choice('above', 'below')),
      field('second', $.property),
    ),

    path: $ => seq(
      $._simple_identifier,
      repeat1(seq('.', $._simple_identifier)),
    ),

    property: $ => choice($._simple_identifier, $.path, $.index_expression),

    // Expressions.

    expression: $ => choice(
      $._simple_identifier,
      $.path,
      $.call_expression,
      $.index_expression,
      $.parenthesized_expression,
      $.number,
      $.string,
      $.latex,
      $.color_hex,
      $.boolean,
      $.vector,
      $.tuple,
      $.list,
      $.wildcard,
      $.listof_expression,
      $.numberof_expression,
      $.nameof_expression,
      $.shape_literal,
      $.unary_expression,
      $.transpose_expression,
      $.binary_expression,
    ),

    parenthesized_expression: $ => seq('(', $.expression, ')'),

    vector: $ => seq('(', $.expression, ',', commaSep1($.expression), ')'),

    tuple: $ => seq('{', $.expression, ',', commaSep1($.expression), '}'),

    list: $ => seq('[', optional(commaSep1($.expression)), ']'),

    // An "in" after "?" always names the wildcard's type.
    wildcard: $ => prec.right(seq(
      '?',
      optional(seq('[', field('initial', $.number), ']')),
      optional(seq('in', $._simple_identifier)),
    )),

    listof_expression: $ => seq(
      'listof',
      field('field', $._simple_identifier),
      'from',
      field('source', $._simple_identifier),
    ),

    numberof_expression: $ => seq(
      'numberof',
      field('value', choice($._simple_identifier, $.path)),
    ),

    nameof_expression: $ => seq('nameof', field('value', $._simple_identifier)),

    call_expression: $ => prec(PREC.call, seq(
      field('function', choice($._simple_identifier, $.path)),
      field('arguments', $.argument_list),
    )),

    argument_list: $ => seq('(', optional(commaSep1($.expression)), ')'),

    index_expression: $ => prec(PREC.call, seq(
      field('value', choice(
        $._simple_identifier,
        $.path,
        $.call_expression,
        $.index_expression,
        $.parenthesized_expression,
      )),
      '[',
      field('index', $.expression),
      ']',
    )),

    shape_literal: $ => seq(
      field('name', $._simple_identifier),
      field('body', $.block),
    ),

    unary_expression: $ => prec(PREC.unary, seq(
      choice('-', '+', 'not', '!'),
      $.expression,
    )),

    transpose_expression: $ => prec(PREC.transpose, seq($.expression, '\'')),

    binary_expression: $ => {
      const table = [
        [prec.left, PREC.or, choice('||', 'or')],
        [prec.left, PREC.and, choice('&&', 'and')],
        [prec.left, PREC.compare, choice('==', '!=', '<', '>', '<=', '>=')],
        [prec.left, PREC.add, choice('+', '-')],
        [prec.left, PREC.multiply, choice('*', '/', '%', 'mod', '.*', './', 'then')],
        [prec.right, PREC.power, '^'],
      ];
      return choice(...table.map(([assoc, level, operator]) =>
        assoc(level, seq($.expression, operator, $.expression))));
    },
  },
});
