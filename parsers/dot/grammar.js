// Graph descriptions: one graph of node, edge and attribute statements and
// subgraphs.  Keywords are matched in any letter case.

// A keyword in any mix of ASCII letter cases, seen as its lower-case word.
function keyword(word) {
  const pattern = word.split('').map(c => `[${c.toLowerCase()}${c.toUpperCase()}]`).join('');
  return alias(new RegExp(pattern), word);
}

module.exports = grammar({
  name: 'dot',

  word: $ => $.identifier,

  extras: $ => [
    /[\t\n\v\f\r ]/,
    $.comment,
    $.preproc,
  ],

  rules: {
    source_file: $ => seq(
      optional(keyword('strict')),
      choice(keyword('graph'), keyword('digraph')),
      optional(field('id', $.id)),
      field('block', $.block),
    ),

    block: $ => seq('{', optional($.stmt_list), '}'),

    stmt_list: $ => repeat1(seq($._stmt, optional(';'))),

    _stmt: $ => choice(
      $.node_stmt,
      $.edge_stmt,
      $.attr_stmt,
      $.attribute,
      $.subgraph,
    ),

    // A bare block is an anonymous subgraph.
    subgraph: $ => seq(
      optional(seq(keyword('subgraph'), optional(field('id', $.id)))),
      field('block', $.block),
    ),

    node_stmt: $ => seq($.node_id, optional($.attr_list)),

    edge_stmt: $ => seq(
      choice($.node_id, $.subgraph),
      repeat1(seq($.edgeop, choice($.node_id, $.subgraph))),
      optional($.attr_list),
    ),

    attr_stmt: $ => seq(
      choice(keyword('graph'), keyword('node'), keyword('edge')),
      $.attr_list,
    ),

    node_id: $ => seq($.id, optional($.port)),

    port: $ => seq(
      alias(':', $.operator),
      $.id,
      optional(seq(alias(':', $.operator), $.id)),
    ),

    attr_list: $ => repeat1(seq('[', optional($._a_list), ']')),

    _a_list: $ => repeat1(seq($.attribute, optional(choice(',', ';')))),

    attribute: $ => seq(
      field('name', $.id),
      alias('=', $.operator),
      field('value', $.id),
    ),

    id: $ => choice(
      $.identifier,
      $.number_literal,
      seq($.string_literal, repeat(seq(alias('+', $.operator), $.string_literal))),
      $.html_string,
    ),

    identifier: _ => /[\p{XID_Start}_]\p{XID_Continue}*/,

    number_literal: _ => /-?(\.[0-9]+|[0-9]+(\.[0-9]*)?)/,

    // The closing quotation mark belongs to the content token.
    string_literal: _ => seq('"', /([^"\\]|\\[^\n])*"/),

    // Nested angle brackets are matched here, not by the lexer.
    html_string: $ => seq('<', optional(alias($._html_internal, $.html_internal)), '>'),

    _html_internal: $ => repeat1(choice(
      /[^<>]+/,
      seq('<', optional($._html_internal), '>'),
    )),

    edgeop: _ => choice('->', '--'),

    comment: _ => token(choice(
      seq('//', /.*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),

    // Every "#" outside a string starts one, up to the end of its line.
    preproc: _ => seq('#', /.*/),
  },
});
