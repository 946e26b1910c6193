// Ungrammar: definitions "Name = rule" describing the shape of syntax trees.

module.exports = grammar({
  name: 'ungrammar',

  word: $ => $.identifier,

  extras: $ => [
    /[\t\n\r ]/,
    $.comment,
  ],

  // A name after a sequence either continues it or opens the next
  // definition; the "=" after it decides.
  conflicts: $ => [
    [$.sequence],
  ],

  rules: {
    grammar: $ => repeat($.node),

    node: $ => seq(
      alias($.identifier, $.definition),
      '=',
      $.rule,
    ),

    rule: $ => $.alternation,

    _atom_rule: $ => choice(
      seq('(', $.rule, ')'),
      $.node_rule,
      $.token,
      $.label,
      $.repetition,
      $.optional,
    ),

    repetition: $ => seq($._atom_rule, '*'),

    optional: $ => seq($._atom_rule, '?'),

    node_rule: $ => $.identifier,

    token: $ => seq("'", $.token_identifier, "'"),

    // Takes the one element before a following "*" or "?".
    label: $ => prec(1, seq(
      alias($.identifier, $.label_name),
      ':',
      $._atom_rule,
    )),

    sequence: $ => repeat1($._atom_rule),

    alternation: $ => seq(
      $.sequence,
      repeat(seq('|', $.sequence)),
    ),

    identifier: _ => /[a-zA-Z_]+/,

    token_identifier: _ => /([^'\\]|\\'|\\\\)+/,

    comment: _ => /\/\/.*/,
  },
});
