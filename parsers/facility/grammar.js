// Facility API definitions: one service per file, with a braced body or a
// semicolon followed by its items, then optional remarks sections. Comments
// are ordinary nodes, admitted only where the rules name them.

const sepBy1 = (sep, rule) => seq(rule, repeat(seq(sep, rule)));

module.exports = grammar({
  name: 'facility',

  extras: $ => [/\s/],

  rules: {
    source_file: $ => $._definition,

    _definition: $ => seq(
      repeat(choice($.attribute, $.comment, $.doc_comment)),
      $.service,
    ),

    service_block: $ => seq('{', repeat($._service_item), '}'),

    service: $ => seq(
      'service',
      field('service_name', $.identifier),
      choice(
        seq(';', repeat($._service_item)),
        $.service_block,
      ),
      repeat($.remarks),
    ),

    _service_item: $ => choice(
      $.error_set,
      $.dto,
      $.enum,
      $.external_dto,
      $.external_enum,
      $.method,
      $.comment,
    ),

    // Every value carries its comma, the last one included.
    values_block: $ => seq(
      '{',
      repeat(choice(
        $.comment,
        $.doc_comment,
        seq(repeat($.attribute), $.identifier, ','),
      )),
      '}',
    ),

    error_set: $ => seq(
      repeat($.attribute),
      'errors',
      field('name', $.identifier),
      $.values_block,
    ),

    dto: $ => seq(
      repeat($.attribute),
      'data',
      field('name', $.identifier),
      $.field_list,
    ),

    enum: $ => seq(
      repeat($.attribute),
      'enum',
      field('name', $.identifier),
      $.values_block,
    ),

    external_dto: $ => seq(
      repeat($.attribute),
      'extern',
      'data',
      field('name', $.identifier),
      ';',
    ),

    external_enum: $ => seq(
      repeat($.attribute),
      'extern',
      'enum',
      field('name', $.identifier),
      ';',
    ),

    method: $ => seq(
      repeat($.attribute),
      choice('method', 'event'),
      field('name', $.identifier),
      $.field_list,
      ':',
      $.field_list,
    ),

    _attribute_property: $ => choice(
      seq(choice('validate', 'obsolete'), optional($._parameter_list)),
      'required',
      seq(choice('http', 'info', 'csharp', 'js', 'proto'), $._parameter_list),
    ),

    attribute: $ => seq(
      '[',
      sepBy1(',', $._attribute_property),
      ']',
    ),

    parameter: $ => seq(
      field('name', $.identifier),
      ':',
      choice(
        sepBy1('.', $.identifier),
        $.string_literal,
        $.number_literal,
        $.range,
      ),
    ),

    _parameter_list: $ => seq('(', optional(sepBy1(',', $.parameter)), ')'),

    range: $ => seq($.number_literal, '..', optional($.number_literal)),

    template_type: $ => seq(
      choice('map', 'nullable', 'result'),
      '<',
      choice($.type, $.required_type, $.list_type, $.template_type),
      '>',
    ),

    list_type: $ => seq(choice($.type, $.template_type), '[]'),

    required_type: $ => seq($.type, '!'),

    type: $ => choice(
      'string',
      'datetime',
      'boolean',
      'double',
      'float',
      'int32',
      'int64',
      'decimal',
      'bytes',
      'object',
      'error',
      field('name', $.identifier),
    ),

    field_list: $ => seq(
      '{',
      repeat(choice($.field, $.comment, $.doc_comment)),
      '}',
    ),

    field: $ => seq(
      repeat($.attribute),
      field('name', $.identifier),
      ':',
      choice($.type, $.required_type, $.list_type, $.template_type),
      ';',
    ),

    doc_comment: $ => seq('///', /[^\n]*/),

    comment: $ => seq('//', /[^\n]*/),

    identifier: $ => /[A-Za-z_][A-Za-z0-9_]*/,

    string_literal: $ => /\x22[^\n]*\x22/,

    number_literal: $ => /[0-9]+/,

    remarks: $ => seq('#', repeat(/[^\n]+/)),
  },
});
