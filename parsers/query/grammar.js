// Tree queries: patterns of named and anonymous nodes, fields, anchors,
// quantifiers, alternations, groupings, captures and predicates.

const PREC = {
  anchor: 1,
  wildcard: 1,
};

const IDENTIFIER = /[a-zA-Z0-9_-][a-zA-Z0-9_.-]*/;

// Quantifiers and captures after a pattern, in any order and number.
const suffix = $ => repeat(choice(
  field('quantifier', $.quantifier),
  $.capture,
));

module.exports = grammar({
  name: 'query',

  extras: $ => [
    /[\t\n\v\f\r ]/,
    $.comment,
  ],

  supertypes: $ => [
    $.definition,
  ],

  rules: {
    program: $ => repeat($.definition),

    definition: $ => choice(
      $.list,
      $.grouping,
      $.missing_node,
      $.anonymous_node,
      $.named_node,
      $.field_definition,
      $.predicate,
    ),

    // A "." between two elements anchors them to each other.
    _group_expression: $ => choice(
      $.definition,
      prec.left(PREC.anchor, seq($._group_expression, '.', $._group_expression)),
    ),

    _named_node_expression: $ => choice(
      $.definition,
      $.negated_field,
      prec.left(PREC.anchor, seq($._named_node_expression, '.', $._named_node_expression)),
    ),

    escape_sequence: _ => token.immediate(/\\./),

    quantifier: _ => choice('*', '+', '?'),

    identifier: _ => IDENTIFIER,

    _immediate_identifier: $ => alias(token.immediate(IDENTIFIER), $.identifier),

    // Outranks the anonymous wildcard: "(_" followed by anything but a
    // quantifier or a capture is a named wildcard.
    _node_identifier: $ => choice($.identifier, prec(PREC.wildcard, '_')),

    capture: $ => seq('@', field('name', $._immediate_identifier)),

    string: $ => seq(
      '"',
      optional($.string_content),
      alias(token.immediate('"'), '"'),
    ),

    _immediate_string: $ => seq(
      alias(token.immediate('"'), '"'),
      optional($.string_content),
      alias(token.immediate('"'), '"'),
    ),

    // Outranks the comment, so that ";" between quotes is content.
    string_content: $ => repeat1(choice(
      token.immediate(prec(1, /[^"\\\n]+/)),
      $.escape_sequence,
    )),

    comment: _ => token(seq(';', /.*/)),

    parameters: $ => repeat1(choice($.capture, $.string, $.identifier)),

    list: $ => seq('[', repeat1($.definition), ']', suffix($)),

    grouping: $ => seq(
      '(',
      repeat1(seq($._group_expression, optional('.'))),
      ')',
      suffix($),
    ),

    missing_node: $ => seq(
      '(',
      'MISSING',
      optional(field('name', choice($.identifier, $.string))),
      ')',
      suffix($),
    ),

    anonymous_node: $ => seq(
      field('name', choice($.string, '_')),
      suffix($),
    ),

    named_node: $ => seq(
      '(',
      choice(
        field('name', $._node_identifier),
        seq(
          field('supertype', $.identifier),
          token.immediate('/'),
          field('name', choice(
            $._immediate_identifier,
            alias($._immediate_string, $.string),
          )),
        ),
      ),
      optional(seq(
        optional('.'),
        choice(
          repeat1($._named_node_expression),
          seq(repeat($._named_node_expression), $._named_node_expression, '.'),
        ),
      )),
      ')',
      suffix($),
    ),

    _field_name: $ => seq($.identifier, ':'),

    field_definition: $ => seq(field('name', $._field_name), $.definition),

    negated_field: $ => seq('!', $.identifier),

    predicate: $ => seq(
      '(',
      field('name', choice('#', '.')),
      field('name', $._immediate_identifier),
      field('type', $.predicate_type),
      optional(field('parameters', $.parameters)),
      ')',
    ),

    predicate_type: _ => token.immediate(/[?!]/),
  },
});
