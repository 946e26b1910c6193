// Turtle, with the named-graph blocks of TriG. The lexical layer is shared
// with the SPARQL grammar.

const T = require('../sparql/rdf_tokens.js');

const UCHAR = /\\u[0-9A-Fa-f]{4}|\\U[0-9A-Fa-f]{8}/;

// IRI text: any character but controls, space, <>"{}|^` and the backslash,
// or a \u or \U escape.
const IRI_TEXT = /([^\x00-\x20<>\x22{}|^\x60\\]|\\u[0-9A-Fa-f]{4}|\\U[0-9A-Fa-f]{8})*/;

module.exports = grammar({
  name: 'turtle',

  word: $ => $.pn_prefix,

  extras: $ => [
    /\s/,
    $.comment,
  ],

  rules: {
    document: $ => repeat(choice($.directive, $.triple, $.graph)),

    // Every triple but the last of a block ends with a full stop.
    graph: $ => seq(
      optional(field('label', $._label)),
      '{',
      repeat($.triple),
      optional($._triples),
      '}',
    ),

    _label: $ => seq(optional('GRAPH'), choice($._iri, $._blank_node)),

    comment: _ => T.COMMENT,

    triple: $ => seq($._triples, '.'),

    directive: $ => choice(
      $.prefix_id,
      $.base,
      $.sparql_base,
      $.sparql_prefix,
    ),

    prefix_id: $ => seq('@prefix', $.namespace, $.iri_reference, '.'),

    base: $ => seq('@base', $.iri_reference, '.'),

    sparql_base: $ => seq(alias(T.caseless('BASE'), 'BASE'), $.iri_reference),

    sparql_prefix: $ => seq(
      alias(T.caseless('PREFIX'), 'PREFIX'),
      $.namespace,
      $.iri_reference,
    ),

    _triples: $ => choice(
      seq($.subject, $.property_list),
      seq($.blank_node_property_list, optional($.property_list)),
    ),

    property_list: $ => seq($.property, repeat(seq(';', optional($.property)))),

    property: $ => seq($.predicate, $.object_list),

    object_list: $ => seq($._object, repeat(seq(',', $._object))),

    predicate: $ => choice('a', $._iri),

    subject: $ => choice($._iri, $._blank_node, $.collection),

    _object: $ => choice(
      $._iri,
      $._blank_node,
      $.collection,
      $.blank_node_property_list,
      $._literal,
    ),

    _literal: $ => choice($.rdf_literal, $._numeric_literal, $.boolean_literal),

    blank_node_property_list: $ => seq('[', $.property_list, ']'),

    collection: $ => seq('(', optional($.object_collection), ')'),

    object_collection: $ => repeat1($._object),

    _numeric_literal: $ => choice($.integer, $.decimal, $.double),

    string: $ => choice(
      $._string_literal_quote,
      $._string_literal_single_quote,
      $._string_literal_long_single_quote,
      $._string_literal_long_quote,
    ),

    // Nothing is skipped inside the brackets. A `#` right after `<` is a
    // token of its own and outranks the text, which outranks a comment.
    iri_reference: _ => seq(
      '<',
      optional(token.immediate(prec(2, '#'))),
      token.immediate(prec(1, IRI_TEXT)),
      token.immediate('>'),
    ),

    integer: _ => T.INTEGER,

    decimal: _ => T.DECIMAL,

    double: _ => T.DOUBLE,

    _string_literal_quote: $ => seq(
      '"',
      repeat(choice(token(prec(1, T.SHORT_CONTENT_QUOTE)), UCHAR, $.echar)),
      '"',
    ),

    _string_literal_single_quote: $ => seq(
      '\'',
      repeat(choice(token(prec(1, T.SHORT_CONTENT_APOSTROPHE)), UCHAR, $.echar)),
      '\'',
    ),

    _string_literal_long_single_quote: $ => seq(
      '\'\'\'',
      repeat(seq(
        optional(choice('\'', '\'\'')),
        choice(token(prec(1, T.LONG_CONTENT_APOSTROPHE)), UCHAR, $.echar),
      )),
      '\'\'\'',
    ),

    _string_literal_long_quote: $ => seq(
      '"""',
      repeat(seq(
        optional(choice('"', '""')),
        choice(token(prec(1, T.LONG_CONTENT_QUOTE)), UCHAR, $.echar),
      )),
      '"""',
    ),

    rdf_literal: $ => seq(
      field('value', $.string),
      optional(choice($.lang_tag, field('datatype', seq('^^', $._iri)))),
    ),

    boolean_literal: _ => choice('true', 'false'),

    _iri: $ => choice($.iri_reference, $.prefixed_name),

    prefixed_name: $ => seq($.namespace, optional($.pn_local)),

    _blank_node: $ => choice($.blank_node_label, $.anon),

    // White space may stand before the colon, not after it.
    namespace: $ => seq(optional($.pn_prefix), ':'),

    blank_node_label: _ => seq('_:', token.immediate(T.BLANK_NODE_LABEL)),

    lang_tag: _ => T.LANG_TAG,

    echar: _ => T.ECHAR,

    anon: _ => T.ANON,

    pn_local: _ => token.immediate(T.PN_LOCAL),

    pn_prefix: _ => T.PN_PREFIX,
  },
});
