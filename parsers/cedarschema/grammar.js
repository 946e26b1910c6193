// Cedar schemas: namespaces of entity type, action and common type
// declarations with type references, record types and annotations.  The
// grammar is lenient: closing punctuation, right-hand sides and the ";" of a
// declaration may be left out, so that text being typed still parses, and
// most keywords may also serve as names.

const KEYWORDS_AS_NAMES = [
  'entity', 'action', 'attributes', 'type', 'tags', 'enum', 'appliesTo',
  'principal', 'resource', 'context', 'namespace',
];

// One or more items separated by commas, with an optional trailing comma;
// the list itself may be empty.
const commaList = item => seq(optional(seq(item, repeat(seq(',', item)))), optional(','));

module.exports = grammar({
  name: 'cedarschema',

  extras: $ => [
    /\s/,
    $.comment,
  ],

  word: $ => $.identifier,

  // Wherever a construct may end because its closing part is optional, a
  // following keyword may either start the next construct or be a name;
  // both readings are kept and the one that takes the keyword as a name wins.
  conflicts: $ => [
    [$.entity_declaration],
    [$.action_declaration],
    [$.common_type_declaration],
    [$.namespace],
    [$.identifier_list],
    [$.action_name_list],
    [$.qualified_name_list],
    [$.type_list],
    [$.attribute_declaration],
    [$.context_type],
    [$.entity_tags],
    [$.action_attributes],
    [$.record_type],
    [$.annotation],
    [$.entity_tags, $._keyword_identifier],
  ],

  rules: {
    schema: $ => repeat(choice($._declaration, $.namespace)),

    _namespace_member: $ => choice($._declaration, $.namespace),

    _declaration: $ => choice(
      $.entity_declaration,
      $.action_declaration,
      $.common_type_declaration,
    ),

    entity_declaration: $ => seq(
      repeat($.annotation),
      'entity',
      optional($.identifier_list),
      choice(
        $.enum_type,
        seq(
          optional($.entity_parents),
          optional(choice(
            seq('=', optional($._any_type_reference)),
            $.record_type,
          )),
          optional($.entity_tags),
          optional(';'),
        ),
      ),
    ),

    action_declaration: $ => seq(
      repeat($.annotation),
      'action',
      optional($.action_name_list),
      optional($.action_parents),
      optional($.applies_to),
      optional($.action_attributes),
      optional(';'),
    ),

    action_attributes: $ => seq(
      'attributes',
      '{',
      commaList($.attribute_entry),
      optional('}'),
    ),

    attribute_entry: $ => seq(
      choice($._name_identifier, $.string),
      ':',
      optional($._literal),
    ),

    common_type_declaration: $ => seq(
      repeat($.annotation),
      'type',
      optional($._name_identifier),
      optional(seq('=', optional($._any_type_reference))),
      optional(';'),
    ),

    entity_parents: $ => seq('in', optional($.type_list)),

    entity_tags: $ => seq('tags', optional($._any_type_reference)),

    enum_type: $ => seq(
      'enum',
      '[',
      commaList($.string),
      optional(']'),
      optional(';'),
    ),

    action_parents: $ => seq('in', optional($.qualified_name_list)),

    _applies_to_member: $ => choice(
      $.principal_types,
      $.resource_types,
      $.context_type,
    ),

    // A "}" right after the members closes this block, not an enclosing one.
    applies_to: $ => prec.right(seq(
      'appliesTo',
      '{',
      commaList($._applies_to_member),
      optional('}'),
    )),

    principal_types: $ => seq('principal', ':', optional($.type_list)),

    resource_types: $ => seq('resource', ':', optional($.type_list)),

    context_type: $ => seq('context', ':', optional($._any_type_reference)),

    type_list: $ => choice(
      $.name,
      seq('[', commaList($._any_name), optional(']')),
    ),

    qualified_name: $ => choice(
      $._attribute_name,
      $.string,
      seq(
        $.identifier,
        repeat(seq('::', $.identifier)),
        '::',
        optional($.string),
      ),
    ),

    qualified_name_list: $ => choice(
      $.qualified_name,
      seq(
        '[',
        commaList(choice(
          $.qualified_name,
          alias($._keyword_qualified_name, $.qualified_name),
        )),
        optional(']'),
      ),
    ),

    identifier_list: $ => seq(
      $._name_identifier,
      repeat(seq(',', $._name_identifier)),
      optional(','),
    ),

    action_name_list: $ => seq(
      choice($._name_identifier, $.string),
      repeat(seq(',', choice($._name_identifier, $.string))),
      optional(','),
    ),

    _attribute_name: $ => $.identifier,

    // A keyword standing where a name is expected; where both readings
    // survive, the one that takes the keyword as a name wins.
    _keyword_identifier: $ => prec.dynamic(1, alias(choice(...KEYWORDS_AS_NAMES), $.identifier)),

    _any_type_reference: $ => choice(
      $.type_reference,
      alias($._keyword_type_reference, $.type_reference),
    ),

    _keyword_type_reference: $ => prec.dynamic(1, alias($._keyword_qualified_name, $.name)),

    namespace: $ => seq(
      repeat($.annotation),
      'namespace',
      optional($._any_name),
      optional(seq('{', repeat($._namespace_member), optional('}'))),
    ),

    _any_name: $ => choice(
      $.name,
      alias($._keyword_qualified_name, $.name),
    ),

    _keyword_qualified_name: $ => seq(
      $._keyword_identifier,
      repeat(seq('::', $.identifier)),
    ),

    _literal: $ => choice($.true, $.false, $._number, $.string),

    // With the ">" optional, a ">" after nested arguments closes the
    // innermost open list.
    type_reference: $ => prec.right(choice(
      seq(
        $.name,
        optional(seq(
          '<',
          optional(seq($.type_reference, repeat(seq(',', $.type_reference)))),
          optional('>'),
        )),
      ),
      $.record_type,
    )),

    record_type: $ => seq(
      '{',
      commaList($.attribute_declaration),
      optional('}'),
    ),

    attribute_declaration: $ => seq(
      repeat($.annotation),
      choice($._name_identifier, $.string),
      optional('?'),
      ':',
      optional($._any_type_reference),
    ),

    name: $ => seq($.identifier, repeat(seq('::', $.identifier))),

    true: _ => 'true',
    false: _ => 'false',
    integer: _ => /[0-9]+/,
    decimal: _ => /[0-9]+\.[0-9]+/,

    _number: $ => seq(optional('-'), choice($.integer, $.decimal)),

    string: $ => seq(
      '"',
      repeat(choice($.string_content, $.escape_sequence)),
      optional(token.immediate('"')),
    ),

    string_content: _ => token.immediate(/[^\x22\\]+/),

    escape_sequence: _ => token.immediate(/\\([^ux]|x[0-9A-Fa-f]{2}|u\{[0-9A-Fa-f]+\})/),

    annotation: $ => seq(
      '@',
      optional($._name_identifier),
      optional(seq('(', optional($.string), optional(')'))),
    ),

    _name_identifier: $ => choice($.identifier, $._keyword_identifier),

    comment: _ => token(/\/\/[^\n]*/),

    identifier: _ => /[A-Za-z_][A-Za-z0-9_]*/,
  },
});
