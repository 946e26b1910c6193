// TypeSpec: API descriptions built from namespaces, models, unions, scalars,
// interfaces, operations and enums, with decorators and directives, template
// parameters and arguments, type expressions and values.
//
// There is no word token: keywords and built-in type names are told apart
// from identifiers by the lex state alone, so `model` is a plain identifier
// wherever a name is expected and a keyword at the start of a statement.

const PREC = {
  union: 1,
  intersection: 2,
  valueof: 3,
};

const BUILTIN_TYPES = [
  'numeric', 'integer', 'float', 'int64', 'int32', 'int16', 'int', 'safeint',
  'uint8', 'uint32', 'uint16', 'float32', 'float64', 'decimal', 'decimal128',
  'plainDate', 'plainTime', 'utcDateTime', 'offsetDateTime', 'duration',
  'bytes', 'string', 'boolean', 'null', 'Array', 'Record', 'unknown', 'void',
  'never',
];

// item, then zero or more pairs of "," and item, then an optional ",".
const commaList = item => seq(item, repeat(seq(',', item)), optional(','));

module.exports = grammar({
  name: 'typespec',

  // Union variants need no separator, so after `A` a "[" may begin `A[]` or
  // a tuple variant of its own.
  conflicts: $ => [
    [$._expression, $.array_expression],
  ],

  extras: $ => [
    /\s/,
    $.single_line_comment,
    $.multi_line_comment,
  ],

  rules: {
    source_file: $ => repeat($._item),

    _item: $ => choice($._statement, $._comment),

    _statement: $ => choice(
      $.import_statement,
      $.using_statement,
      $.namespace_statement,
      $.model_statement,
      $.union_statement,
      $.scalar_statement,
      $.interface_statement,
      $.enum_statement,
      $.alias_statement,
      $.const_statement,
      $.augment_decorator_statement,
      $.operation_statement,
      $.decorator_declaration_statement,
      $.function_declaration_statement,
      ';',
    ),

    const_statement: $ => seq(
      'const',
      field('name', $.identifier),
      optional($.type_annotation),
      '=',
      field('value', $._value),
      ';',
    ),

    // Values: what decorators take as arguments and constants hold.
    _value: $ => choice(
      $._literal,
      $.identifier_or_member_expression,
      $.object_value,
      $.array_value,
    ),

    object_value: $ => seq('#{', optional($._object_member_list), '}'),

    _object_member_list: $ => commaList($.object_member),

    object_member: $ => seq(
      field('key', choice($.identifier, $._string_literal)),
      ':',
      field('value', $._value),
    ),

    array_value: $ => seq('#[', optional($._array_value_list), ']'),

    _array_value_list: $ => commaList($._value),

    value_list: $ => commaList($._value),

    // Annotations.
    // Arguments directly after the name belong to the decorator.
    decorator: $ => prec.right(seq(
      '@',
      field('name', $.identifier_or_member_expression),
      optional($.decorator_arguments),
    )),

    decorator_arguments: $ => seq('(', optional($.value_list), ')'),

    // Strings directly after a directive belong to it.
    directive: $ => prec.right(seq(
      '#',
      field('name', $.identifier_or_member_expression),
      repeat1($._string_literal),
    )),

    annotation_list: $ => repeat1($.annotation),

    annotation: $ => choice($.decorator, $.directive),

    // Statements.
    import_statement: $ => seq('import', $._string_literal, ';'),

    using_statement: $ => seq(
      'using',
      field('module', $.identifier_or_member_expression),
      ';',
    ),

    namespace_statement: $ => seq(
      optional($.annotation_list),
      'namespace',
      field('name', $.identifier_or_member_expression),
      choice(';', $.namespace_body),
    ),

    namespace_body: $ => seq('{', repeat($._statement), '}'),

    // A model is a body, a heritage and a body, or `is` and a ";".
    model_statement: $ => seq(
      optional($.annotation_list),
      'model',
      field('name', $.identifier),
      optional($.template_parameters),
      choice(
        $.model_expression,
        seq($._model_heritage, $.model_expression),
        seq($.model_is_heritage, ';'),
      ),
    ),

    _model_heritage: $ => choice($.model_is_heritage, $.model_extends_heritage),

    model_is_heritage: $ => seq('is', $._expression),

    model_extends_heritage: $ => seq('extends', $._expression),

    // Type expressions.
    expression_list: $ => commaList($._expression),

    _expression: $ => choice(
      $.union_expression,
      $.intersection_expression,
      $.value_of_expression,
      $.array_expression,
      $.typeof_expression,
      $._primary_expression,
    ),

    // The left operand may be missing: `| A | B`.
    union_expression: $ => prec.left(PREC.union, seq(
      optional($._expression),
      '|',
      $._expression,
    )),

    intersection_expression: $ => prec.left(PREC.intersection, seq(
      optional($._expression),
      '&',
      $._expression,
    )),

    value_of_expression: $ => prec(PREC.valueof, seq('valueof', $._expression)),

    // Only a primary expression takes "[]", so `A[][]` is no expression.
    array_expression: $ => seq($._primary_expression, '[', ']'),

    // typeof takes one value, not an expression.
    typeof_expression: $ => seq('typeof', $._value),

    _primary_expression: $ => choice(
      $._literal,
      $.reference_expression,
      $.tuple_expression,
      $.model_expression,
      $.parenthesized_expression,
    ),

    tuple_expression: $ => seq('[', optional($.expression_list), ']'),

    model_expression: $ => seq('{', optional($.model_body), '}'),

    model_body: $ => $._model_property_list,

    // One separator at most after each property, none needed between them.
    _model_property_list: $ => repeat1(seq(
      $.model_property,
      optional(choice(',', ';')),
    )),

    model_property: $ => choice(
      $.model_spread_property,
      seq(
        optional($.annotation_list),
        field('name', choice($.identifier, $._string_literal)),
        optional('?'),
        ':',
        field('type', $._expression),
        optional(seq('=', field('value', $._expression))),
      ),
    ),

    model_spread_property: $ => seq('...', $.reference_expression),

    union_statement: $ => seq(
      optional($.annotation_list),
      'union',
      field('name', $.identifier),
      optional($.template_parameters),
      $.union_body,
    ),

    union_body: $ => seq('{', repeat($.union_variant), '}'),

    union_variant: $ => seq(
      optional($.annotation_list),
      choice(
        $._expression,
        seq(field('name', $.identifier), ':', $._expression),
        seq($._string_literal, ':', $._expression),
      ),
      optional(choice(',', ';')),
    ),

    scalar_statement: $ => seq(
      optional($.annotation_list),
      'scalar',
      field('name', $.identifier),
      optional($.template_parameters),
      optional($.scalar_extends),
      ';',
    ),

    scalar_extends: $ => seq('extends', $._expression),

    interface_statement: $ => seq(
      optional($.annotation_list),
      'interface',
      field('name', $.identifier),
      optional($.template_parameters),
      optional($.interface_heritage),
      $.interface_body,
    ),

    interface_heritage: $ => seq('extends', $.reference_expression_list),

    interface_body: $ => seq('{', repeat($.interface_member), '}'),

    interface_member: $ => seq(
      optional($.annotation_list),
      optional('op'),
      field('name', $.identifier),
      $._operation_signature,
      ';',
    ),

    enum_statement: $ => seq(
      optional($.annotation_list),
      'enum',
      field('name', $.identifier),
      $.enum_body,
    ),

    enum_body: $ => seq('{', optional($._enum_member_list), '}'),

    _enum_member_list: $ => repeat1(seq(
      choice($.enum_member, $.enum_spread_member),
      optional(choice(',', ';')),
    )),

    enum_spread_member: $ => seq('...', $.reference_expression),

    enum_member: $ => seq(
      optional($.annotation_list),
      field('name', choice($.identifier, $._string_literal)),
      optional($.enum_member_value),
    ),

    enum_member_value: $ => seq(':', choice($._numeric_literal, $._string_literal)),

    alias_statement: $ => seq(
      'alias',
      field('name', $.identifier),
      optional($.template_parameters),
      '=',
      $._expression,
      ';',
    ),

    // No closing ";": one after it is an empty statement.
    augment_decorator_statement: $ => seq(
      '@@',
      field('name', $.identifier_or_member_expression),
      optional($.decorator_arguments),
    ),

    operation_statement: $ => seq(
      optional($.annotation_list),
      'op',
      field('name', $.identifier),
      optional($.template_parameters),
      $._operation_signature,
      ';',
    ),

    _operation_signature: $ => choice(
      $.operation_signature_declaration,
      $.operation_signature_reference,
    ),

    operation_signature_declaration: $ => seq(
      $.operation_arguments,
      ':',
      $._expression,
    ),

    operation_arguments: $ => seq('(', optional($._model_property_list), ')'),

    operation_signature_reference: $ => seq('is', $.reference_expression),

    decorator_declaration_statement: $ => seq(
      optional($.decorator_modifiers),
      'dec',
      field('name', $.identifier),
      $.function_parameter_list,
    ),

    decorator_modifiers: $ => 'extern',

    function_parameter_list: $ => seq('(', repeat($.function_parameter), ')'),

    // The comma after a parameter belongs to it, and may be left out.
    function_parameter: $ => seq(
      optional('...'),
      field('name', $.identifier),
      optional('?'),
      optional($.type_annotation),
      optional(','),
    ),

    type_annotation: $ => seq(':', $._expression),

    function_declaration_statement: $ => seq(
      optional($.function_modifiers),
      'fn',
      field('name', $.identifier),
      $.function_parameter_list,
      optional($.type_annotation),
    ),

    function_modifiers: $ => 'extern',

    reference_expression_list: $ => commaList($.reference_expression),

    reference_expression: $ => seq(
      $.identifier_or_member_expression,
      optional($.template_arguments),
    ),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    template_arguments: $ => seq('<', $.expression_list, '>'),

    template_parameters: $ => seq('<', $.template_parameter_list, '>'),

    // No trailing comma here, unlike the argument list.
    template_parameter_list: $ => seq(
      $.template_parameter,
      repeat(seq(',', $.template_parameter)),
    ),

    template_parameter: $ => seq(
      field('name', $.identifier),
      optional(field('constraint', $.template_constraint)),
      optional(field('default', $.template_default)),
    ),

    template_constraint: $ => seq('extends', $._expression),

    template_default: $ => seq('=', $._expression),

    // Identifiers.
    identifier_or_member_expression: $ => choice(
      $.identifier,
      $.member_expression,
    ),

    identifier: $ => choice(
      $.plain_identifier,
      $.builtin_type,
      $.backticked_identifier,
    ),

    builtin_type: $ => choice(...BUILTIN_TYPES),

    plain_identifier: $ => /[A-Za-z_][A-Za-z0-9_$]*/,

    backticked_identifier: $ => seq(
      '`',
      repeat(choice($.backticked_identifier_fragment, $.escape_sequence)),
      '`',
    ),

    backticked_identifier_fragment: $ => token.immediate(/[^`\\]+/),

    member_expression: $ => seq(
      field('base', $.identifier),
      repeat1(seq('.', field('member', $.identifier))),
    ),

    // Literals.
    _literal: $ => choice($._string_literal, $._numeric_literal, $.boolean_literal),

    boolean_literal: $ => choice('true', 'false'),

    decimal_literal: $ => /[+-]?(0|[1-9][0-9]*)(\.[0-9]+)?(e[+-]?[0-9]+)?/,

    hex_integer_literal: $ => /0x[0-9A-Fa-f]+/,

    binary_integer_literal: $ => /0b[01]+/,

    _numeric_literal: $ => choice(
      $.decimal_literal,
      $.hex_integer_literal,
      $.binary_integer_literal,
    ),

    _string_literal: $ => choice(
      $.quoted_string_literal,
      $.triple_quoted_string_literal,
    ),

    quoted_string_literal: $ => seq(
      '"',
      repeat(choice($.quoted_string_fragment, $.escape_sequence)),
      '"',
    ),

    triple_quoted_string_literal: $ => seq(
      '"""',
      repeat(choice($.triple_quoted_string_fragment, $.escape_sequence)),
      '"""',
    ),

    escape_sequence: $ => token.immediate(/\\["\\`nrt]/),

    quoted_string_fragment: $ => token.immediate(/[^"\\\n\r]+/),

    // One or two double quotes are content; three close the string.
    triple_quoted_string_fragment: $ => token.immediate(choice(
      /[^"\\]+/,
      /"{1,2}/,
    )),

    _comment: $ => choice($.single_line_comment, $.multi_line_comment),

    single_line_comment: $ => token(seq('//', /[^\n\r]*/)),

    multi_line_comment: $ => token(seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/')),
  },
});
