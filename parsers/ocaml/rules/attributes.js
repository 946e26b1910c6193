// Attributes, extension nodes and their identifiers.

module.exports = {
  attribute: $ => seq('[@', $.attribute_id, optional($.attribute_payload), ']'),

  item_attribute: $ => seq('[@@', $.attribute_id, optional($.attribute_payload), ']'),

  floating_attribute: $ => seq('[@@@', $.attribute_id, optional($.attribute_payload), ']'),

  attribute_payload: $ => choice(
    $._structure,
    seq(':', optional(choice($._signature, $._type))),
    seq('?', $._pattern, optional($.guard)),
  ),

  extension: $ => seq('[%', $.attribute_id, optional($.attribute_payload), ']'),

  quoted_extension: $ => seq(
    '{%',
    $.attribute_id,
    optional(token.immediate(/\s+/)),
    $._quoted_string,
    '}',
  ),

  item_extension: $ => seq(
    '[%%',
    $.attribute_id,
    optional($.attribute_payload),
    ']',
    repeat($.item_attribute),
  ),

  quoted_item_extension: $ => seq(
    '{%%',
    $.attribute_id,
    optional(token.immediate(/\s+/)),
    $._quoted_string,
    '}',
    repeat($.item_attribute),
  ),

  // The extension marker after a keyword, as in "let%ext".
  _attribute: $ => seq('%', $.attribute_id),

  attribute_id: $ => seq(
    choice($._lowercase_identifier, $._uppercase_identifier),
    repeat(seq(/\./, choice($._lowercase_identifier, $._uppercase_identifier))),
  ),
};
