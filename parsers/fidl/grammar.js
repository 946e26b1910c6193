// FIDL interface definitions: a library declaration, imports, and constant,
// layout, alias, protocol, resource and service declarations.

const sepBy1 = (sep, rule) => seq(rule, repeat(seq(sep, rule)));

module.exports = grammar({
  name: 'fidl',

  extras: $ => [
    $.comment,
    /\s/,
  ],

  word: $ => $.identifier,

  rules: {
    source_file: $ => seq(
      $.library,
      optional($.using_list),
      repeat($.declaration),
    ),

    library: $ => seq(
      optional($.attribute_list),
      'library',
      $.compound_identifier,
      ';',
    ),

    using_list: $ => repeat1($.using),

    using: $ => seq(
      'using',
      $.compound_identifier,
      optional(seq('as', $.identifier)),
      ';',
    ),

    compound_identifier: $ => sepBy1('.', $.identifier),

    declaration: $ => seq(
      choice(
        $.const_declaration,
        $.layout_declaration,
        $.protocol_declaration,
        $.type_alias_declaration,
        $.resource_declaration,
        $.service_declaration,
      ),
      ';',
    ),

    const_declaration: $ => seq(
      optional($.attribute_list),
      'const',
      $.identifier,
      $.type_constructor,
      '=',
      $.constant_allows_bit_ops,
    ),

    layout_declaration: $ => seq(
      optional($.attribute_list),
      'type',
      $.identifier,
      '=',
      $.inline_layout,
    ),

    inline_layout: $ => seq(
      optional($.attribute_list),
      repeat($.declaration_modifiers),
      $.layout_kind,
      optional($.layout_subtype),
      $.layout_body,
    ),

    declaration_modifiers: $ => seq(
      choice('flexible', 'strict', 'resource'),
      optional(seq('(', choice($.attribute_args, $.constant), ')')),
    ),

    layout_subtype: $ => seq(':', $.type_constructor),

    layout_kind: $ => choice('struct', 'bits', 'enum', 'union', 'table', 'overlay'),

    layout_body: $ => choice($.value_layout, $.struct_layout, $.ordinal_layout),

    value_layout: $ => seq('{', repeat1(seq($.value_layout_member, ';')), '}'),

    value_layout_member: $ => seq(
      optional($.attribute_list),
      $.identifier,
      '=',
      $.constant_allows_bit_ops,
    ),

    struct_layout: $ => seq('{', repeat(seq($.struct_layout_member, ';')), '}'),

    struct_layout_member: $ => seq(optional($.attribute_list), $.member_field),

    ordinal_layout: $ => seq('{', repeat1(seq($.ordinal_layout_member, ';')), '}'),

    // A reserved ordinal carries no attributes.
    ordinal_layout_member: $ => choice(
      seq($.attribute_list, $.numeric_literal, ':', $.member_field),
      seq(
        $.numeric_literal,
        ':',
        choice($.member_field, seq('reserved', optional($.type_constructor))),
      ),
    ),

    protocol_declaration: $ => seq(
      optional($.attribute_list),
      repeat($.protocol_attribute),
      'protocol',
      $.identifier,
      '{',
      repeat(seq($.protocol_member, ';')),
      '}',
    ),

    protocol_attribute: $ => seq(
      choice('open', 'closed', 'ajar'),
      optional(seq('(', choice($.attribute_args, $.constant), ')')),
    ),

    protocol_member: $ => choice(
      $.protocol_method,
      $.protocol_event,
      $.protocol_compose,
    ),

    protocol_method: $ => seq(
      optional($.attribute_list),
      repeat($.declaration_modifiers),
      $.identifier,
      $.parameter_list,
      optional(seq(
        '->',
        $.parameter_list,
        optional(seq('error', $.type_constructor)),
      )),
    ),

    protocol_event: $ => seq(
      optional($.attribute_list),
      repeat($.declaration_modifiers),
      '->',
      $.identifier,
      $.parameter_list,
      optional(seq('error', $.type_constructor)),
    ),

    parameter_list: $ => seq('(', optional($.type_constructor), ')'),

    protocol_compose: $ => seq(
      optional($.attribute_list),
      'compose',
      $.compound_identifier,
    ),

    type_alias_declaration: $ => seq(
      optional($.attribute_list),
      'alias',
      $.identifier,
      '=',
      $.type_constructor,
    ),

    resource_declaration: $ => seq(
      optional($.attribute_list),
      'resource_definition',
      $.identifier,
      ':',
      'uint32',
      '{',
      $.resource_properties,
      '}',
    ),

    resource_properties: $ => seq(
      'properties',
      '{',
      repeat(seq($.member_field, ';')),
      '}',
      ';',
    ),

    service_declaration: $ => seq(
      optional($.attribute_list),
      'service',
      $.identifier,
      '{',
      repeat($.service_member),
      '}',
    ),

    service_member: $ => seq(optional($.attribute_list), $.member_field, ';'),

    member_field: $ => seq(
      $.identifier,
      $.type_constructor,
      optional(seq('=', $.constant)),
    ),

    attribute_list: $ => repeat1($.attribute),

    attribute: $ => seq(
      '@',
      $.identifier,
      optional(seq('(', choice($.attribute_args, $.constant), ')')),
    ),

    attribute_args: $ => sepBy1(',', $.attribute_arg),

    attribute_arg: $ => seq($.identifier, '=', $.constant),

    primitives_type: $ => choice(
      'bool',
      'int8',
      'int16',
      'int32',
      'int64',
      'uint8',
      'uint16',
      'uint32',
      'uint64',
      'float32',
      'float64',
      'byte',
    ),

    builtin_complex_type: $ => choice(
      'string',
      'array',
      'vector',
      'box',
      'zx.Handle',
      'zx.Status',
      'client_end',
      'server_end',
    ),

    type_constructor: $ => choice(
      $.primitives_type,
      seq(
        $.layout,
        optional(seq('<', $.layout_parameters, '>')),
        optional(seq(':', $.type_constraints)),
      ),
    ),

    layout: $ => choice($.compound_identifier, $.inline_layout, $.builtin_complex_type),

    layout_parameters: $ => sepBy1(',', $.layout_parameter),

    layout_parameter: $ => choice($.type_constructor, $.literal),

    type_constraints: $ => choice(
      $.type_constraint,
      seq('<', $.type_constraint_list, '>'),
    ),

    type_constraint_list: $ => sepBy1(',', $.type_constraint),

    type_constraint: $ => $.constant_allows_bit_ops,

    constant: $ => choice($.compound_identifier, $.literal),

    literal: $ => choice($.bool, $.numeric_literal, $.string_literal),

    bool: $ => choice($.true, $.false),

    true: $ => 'true',

    false: $ => 'false',

    numeric_literal: $ => choice(
      /-?\d+/,
      /0[xX][0-9a-fA-F]+/,
      /0b[01]+/,
      /-?\d+\.\d*/,
      /\.\d+/,
    ),

    string_literal: $ => seq(
      '"',
      repeat(choice(
        $._interpreted_string_literal_basic_content,
        $.escape_sequence,
      )),
      token.immediate('"'),
    ),

    // Its precedence keeps "//" inside a string from starting a comment.
    _interpreted_string_literal_basic_content: $ => token.immediate(prec(1, /[^\x22\\\n]+/)),

    escape_sequence: $ => token.immediate(seq(
      '\\',
      choice(
        /[^xuU]/,
        /\d{1,3}/,
        /x[0-9a-fA-F]{2}/,
        /u[0-9a-fA-F]{4}/,
        /U[0-9a-fA-F]{8}/,
      ),
    )),

    // Operands and operators stand side by side, ungrouped.
    constant_allows_bit_ops: $ => choice(
      $.bool,
      $.string_literal,
      sepBy1(
        choice('|', '&'),
        choice($.compound_identifier, $.numeric_literal),
      ),
    ),

    comment: $ => /\/\/[^\n]*/,

    identifier: $ => /[a-zA-Z][a-zA-Z0-9_]*/,
  },
});
