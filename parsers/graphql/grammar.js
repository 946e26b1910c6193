// GraphQL: executable documents and the type-system language. There is no
// word token: whether a word is a keyword or a name follows from the parse
// state, so `type`, `query` and `on` are plain names inside selection sets.

module.exports = grammar({
  name: 'graphql',

  extras: $ => [
    /[\t\n\v\f\r \x{FEFF}]/,
    $.comment,
    $.comma,
  ],

  rules: {
    source_file: $ => $.document,

    document: $ => repeat1($.definition),

    definition: $ => choice(
      $.executable_definition,
      $.type_system_definition,
      $.type_system_extension,
    ),

    executable_definition: $ => choice(
      $.operation_definition,
      $.fragment_definition,
    ),

    type_system_definition: $ => choice(
      $.schema_definition,
      $.type_definition,
      $.directive_definition,
    ),

    type_system_extension: $ => choice(
      $.schema_extension,
      $.type_extension,
    ),

    schema_definition: $ => seq(
      optional($.description),
      'schema',
      optional($.directives),
      '{',
      repeat1($.root_operation_type_definition),
      '}',
    ),

    // Exactly one root operation type, in braces.
    schema_extension: $ => seq(
      'extend',
      'schema',
      optional($.directives),
      '{',
      $.root_operation_type_definition,
      '}',
    ),

    type_extension: $ => choice(
      $.scalar_type_extension,
      $.object_type_extension,
      $.interface_type_extension,
      $.union_type_extension,
      $.enum_type_extension,
      $.input_object_type_extension,
    ),

    scalar_type_extension: $ => seq('extend', 'scalar', $.name, $.directives),

    object_type_extension: $ => prec.right(seq(
      'extend',
      'type',
      $.name,
      optional($.implements_interfaces),
      optional($.directives),
      optional($.fields_definition),
    )),

    interface_type_extension: $ => prec.right(seq(
      'extend',
      'interface',
      $.name,
      optional($.implements_interfaces),
      optional($.directives),
      optional($.fields_definition),
    )),

    union_type_extension: $ => seq(
      'extend',
      'union',
      $.name,
      optional($.directives),
      optional($.union_member_types),
    ),

    enum_type_extension: $ => prec.right(seq(
      'extend',
      'enum',
      $.name,
      optional($.directives),
      optional($.enum_values_definition),
    )),

    input_object_type_extension: $ => prec.right(seq(
      'extend',
      'input',
      $.name,
      optional($.directives),
      repeat($.input_fields_definition),
    )),

    input_fields_definition: $ => seq('{', repeat1($.input_value_definition), '}'),

    enum_values_definition: $ => seq('{', repeat1($.enum_value_definition), '}'),

    enum_value_definition: $ => seq(
      optional($.description),
      $.enum_value,
      optional($.directives),
    ),

    implements_interfaces: $ => seq(
      choice(
        seq($.implements_interfaces, '&'),
        seq('implements', optional('&')),
      ),
      $.named_type,
    ),

    fields_definition: $ => seq('{', repeat1($.field_definition), '}'),

    field_definition: $ => seq(
      optional($.description),
      $.name,
      optional($.arguments_definition),
      ':',
      $.type,
      optional($.directives),
    ),

    arguments_definition: $ => seq('(', repeat1($.input_value_definition), ')'),

    input_value_definition: $ => seq(
      optional($.description),
      $.name,
      ':',
      $.type,
      optional($.default_value),
      optional($.directives),
    ),

    default_value: $ => seq('=', $.value),

    union_member_types: $ => seq(
      choice(
        seq($.union_member_types, '|'),
        seq('=', optional('|')),
      ),
      $.named_type,
    ),

    root_operation_type_definition: $ => seq($.operation_type, ':', $.named_type),

    operation_definition: $ => choice(
      $.selection_set,
      seq(
        $.operation_type,
        optional($.name),
        optional($.variable_definitions),
        optional($.directives),
        $.selection_set,
      ),
    ),

    operation_type: _ => choice('query', 'mutation', 'subscription'),

    type_definition: $ => choice(
      $.scalar_type_definition,
      $.object_type_definition,
      $.interface_type_definition,
      $.union_type_definition,
      $.enum_type_definition,
      $.input_object_type_definition,
    ),

    scalar_type_definition: $ => seq(
      optional($.description),
      'scalar',
      $.name,
      optional($.directives),
    ),

    object_type_definition: $ => prec.right(seq(
      optional($.description),
      'type',
      $.name,
      optional($.implements_interfaces),
      optional($.directives),
      optional($.fields_definition),
    )),

    interface_type_definition: $ => prec.right(seq(
      optional($.description),
      'interface',
      $.name,
      optional($.implements_interfaces),
      optional($.directives),
      optional($.fields_definition),
    )),

    union_type_definition: $ => seq(
      optional($.description),
      'union',
      $.name,
      optional($.directives),
      optional($.union_member_types),
    ),

    enum_type_definition: $ => prec.right(seq(
      optional($.description),
      'enum',
      $.name,
      optional($.directives),
      optional($.enum_values_definition),
    )),

    input_object_type_definition: $ => prec.right(seq(
      optional($.description),
      'input',
      $.name,
      optional($.directives),
      optional($.input_fields_definition),
    )),

    variable_definitions: $ => seq('(', repeat1($.variable_definition), ')'),

    // A comma right after a definition is its last child, not an extra.
    variable_definition: $ => seq(
      $.variable,
      ':',
      $.type,
      optional($.default_value),
      optional($.directives),
      optional($.comma),
    ),

    selection_set: $ => seq('{', repeat1($.selection), '}'),

    selection: $ => choice($.field, $.fragment_spread, $.inline_fragment),

    field: $ => seq(
      optional($.alias),
      $.name,
      optional($.arguments),
      optional($.directives),
      optional($.selection_set),
    ),

    alias: $ => seq($.name, ':'),

    arguments: $ => seq('(', repeat1($.argument), ')'),

    argument: $ => seq($.name, ':', $.value),

    value: $ => choice(
      $.variable,
      $.string_value,
      $.int_value,
      $.float_value,
      $.boolean_value,
      $.null_value,
      $.enum_value,
      $.list_value,
      $.object_value,
    ),

    variable: $ => seq('$', $.name),

    // Contents outrank the extras, so that a comma or a `#` between quotes
    // is text. No escape sequences: a backslash ends quoted content short of
    // its closing quote.
    string_value: _ => choice(
      seq('"""', token(prec(1, /([^"]|"[^"]|""[^"])*/)), '"""'),
      seq('"', token(prec(1, /[^"\\\n]*/)), '"'),
    ),

    int_value: _ => /-?(0|[1-9][0-9]*)/,

    float_value: _ => /-?(0|[1-9][0-9]*)(\.[0-9]+([eE][+-]?[0-9]+)?|[eE][+-]?[0-9]+)/,

    boolean_value: _ => choice('true', 'false'),

    null_value: _ => 'null',

    enum_value: $ => $.name,

    list_value: $ => seq('[', repeat($.value), ']'),

    object_value: $ => seq('{', repeat($.object_field), '}'),

    object_field: $ => seq($.name, ':', $.value, optional($.comma)),

    fragment_spread: $ => seq('...', $.fragment_name, optional($.directives)),

    fragment_definition: $ => seq(
      'fragment',
      $.fragment_name,
      $.type_condition,
      optional($.directives),
      $.selection_set,
    ),

    fragment_name: $ => $.name,

    inline_fragment: $ => seq(
      '...',
      optional($.type_condition),
      optional($.directives),
      $.selection_set,
    ),

    type_condition: $ => seq('on', $.named_type),

    directives: $ => repeat1($.directive),

    directive: $ => seq('@', $.name, optional($.arguments)),

    directive_definition: $ => seq(
      optional($.description),
      'directive',
      '@',
      $.name,
      optional($.arguments_definition),
      optional('repeatable'),
      'on',
      $.directive_locations,
    ),

    directive_locations: $ => seq(
      choice(
        seq($.directive_locations, '|'),
        optional('|'),
      ),
      $.directive_location,
    ),

    directive_location: $ => choice(
      $.executable_directive_location,
      $.type_system_directive_location,
    ),

    executable_directive_location: _ => choice(
      'QUERY',
      'MUTATION',
      'SUBSCRIPTION',
      'FIELD',
      'FRAGMENT_DEFINITION',
      'FRAGMENT_SPREAD',
      'INLINE_FRAGMENT',
      'VARIABLE_DEFINITION',
    ),

    type_system_directive_location: _ => choice(
      'SCHEMA',
      'SCALAR',
      'OBJECT',
      'FIELD_DEFINITION',
      'ARGUMENT_DEFINITION',
      'INTERFACE',
      'UNION',
      'ENUM',
      'ENUM_VALUE',
      'INPUT_OBJECT',
      'INPUT_FIELD_DEFINITION',
    ),

    type: $ => choice($.named_type, $.list_type, $.non_null_type),

    named_type: $ => $.name,

    list_type: $ => seq('[', $.type, ']'),

    non_null_type: $ => seq(choice($.named_type, $.list_type), '!'),

    description: $ => $.string_value,

    name: _ => /[_A-Za-z][_0-9A-Za-z]*/,

    comment: _ => /#[^\n]*/,

    comma: _ => ',',
  },
});
