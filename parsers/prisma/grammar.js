// Prisma schemas: data source and generator blocks of settings, model blocks
// of fields and block attributes, and enum blocks of values.

module.exports = grammar({
  name: 'prisma',

  extras: $ => [
    /[\t\n\r ]/,
    $.comment,
    $.document_comment,
  ],

  word: $ => $.identifier,

  conflicts: $ => [
    // A lone identifier among attribute arguments: bare argument or value.
    [$._model_attribute_arg_no_label, $._expression],
    // An identifier inside brackets: field list item or array item.
    [$._identifier_separated, $._expression],
    // An empty "[]": empty field list or empty array.
    [$._field_array, $._array],
  ],

  rules: {
    source_file: $ => repeat1($._block),

    _block: $ => choice(
      $.key_value_block,
      $.model_block,
      $.enum_block,
    ),

    key_value_block: $ => seq(
      choice('datasource', 'generator'),
      $.identifier,
      '{',
      $._key_value_block_content,
      '}',
    ),

    _key_value_block_content: $ => repeat1($.key_value),

    key_value: $ => seq($.key, '=', $.value),

    key: $ => $.identifier,

    value: $ => $._expression,

    model_block: $ => seq(
      'model',
      $.identifier,
      '{',
      $._model_block_content,
      '}',
    ),

    _model_block_content: $ => repeat1(choice(
      $.model_field,
      $.model_multi_attribute,
    )),

    model_field: $ => seq(
      field('field_name', $.identifier),
      $.field_type,
      repeat($.model_single_attribute),
    ),

    enum_block: $ => seq(
      'enum',
      $.identifier,
      '{',
      $._enum_block_content,
      '}',
    ),

    _enum_block_content: $ => repeat1($.identifier),

    model_single_attribute: $ => seq(
      '@',
      $.attribute_specifier,
      optional($._model_attribute_args),
    ),

    model_multi_attribute: $ => seq(
      '@@',
      $.attribute_specifier,
      optional($._model_attribute_args),
    ),

    _model_attribute_args: $ => seq(
      '(',
      optional($._model_attribute_arg_separated),
      ')',
    ),

    attribute_specifier: $ => seq(
      $.identifier,
      repeat(seq('.', $.identifier)),
    ),

    _model_attribute_arg_separated: $ => seq(
      $._model_attribute_arg,
      repeat(seq(',', $._model_attribute_arg)),
    ),

    _model_attribute_arg: $ => choice(
      $._model_attribute_arg_labeled,
      $._model_attribute_arg_no_label,
    ),

    _model_attribute_arg_labeled: $ => seq(
      field('label', $.identifier),
      ':',
      $._model_attribute_arg_no_label,
    ),

    _model_attribute_arg_no_label: $ => choice(
      $.identifier,
      $._expression,
      $._field_array,
    ),

    _identifier_separated: $ => seq(
      $.identifier,
      repeat(seq(',', $.identifier)),
    ),

    field_type: $ => choice(
      $.non_null_type,
      $.nullable_type,
      $.array_type,
    ),

    nullable_type: $ => seq($.non_null_type, '?'),

    array_type: $ => seq($.non_null_type, '[', ']'),

    non_null_type: $ => choice($.identifier, $.prisma_type),

    prisma_type: $ => choice(
      'String',
      'Boolean',
      'Int',
      'DateTime',
      'BigInt',
      'Decimal',
      'Float',
      'Json',
      'Bytes',
    ),

    _field_array: $ => seq(
      '[',
      optional(field('fields', $._identifier_separated)),
      ']',
    ),

    _expression: $ => choice(
      field('enum_value', $.identifier),
      $._array,
      $.string,
      $.integer,
      $.boolean,
      $.apply_function,
      $.special_constant,
    ),

    // Three or more slashes make a documentation comment; being declared
    // first, it wins over the plain comment at equal length.
    document_comment: $ => /\/\/\/[^\n]*/,

    comment: $ => /\/\/[^\n]*/,

    // One content character per token. Its precedence keeps "//" inside a
    // string (as in a URL) from being read as the start of a comment.
    string: $ => seq(
      '"',
      repeat(choice(token(prec(1, /[^\x22\\\n]/)), $.string_char_escape)),
      '"',
    ),

    integer: $ => seq(optional('-'), /0|[1-9][0-9]*/),

    boolean: $ => choice('true', 'false'),

    string_char_escape: $ => choice('\\"', '\\\\', '\\n', '\\r'),

    special_constant: $ => 'Max',

    apply_function: $ => seq(
      field('name', $.identifier),
      '(',
      optional($._expression_separated),
      ')',
    ),

    _expression_separated: $ => seq(
      field('argument', $._expression),
      repeat(seq(',', field('argument', $._expression))),
    ),

    _array: $ => seq('[', optional($._expression_separated), ']'),

    identifier: $ => /[A-Za-z_][A-Za-z0-9_]*/,
  },
});
