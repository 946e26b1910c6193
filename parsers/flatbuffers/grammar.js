// FlatBuffers schema files: includes, file-level statements, tables and
// structs, enums, unions, rpc services and documentation comments that
// attach to the declaration after them.

const { commaSep1 } = require('../helpers.js');

module.exports = grammar({
  name: 'flatbuffers',

  extras: $ => [
    /\s/,
    $.comment,
  ],

  rules: {
    source_file: $ => seq(
      repeat($.include),
      repeat(choice(
        $.namespace_decl,
        $.attribute_decl,
        $.type_decl,
        $.enum_decl,
        $.union_decl,
        $.object,
        $.root_decl,
        $.file_extension_decl,
        $.file_identifier_decl,
        $.rpc_decl,
      )),
    ),

    documentation: $ => /\/\/\/[^\n]*/,

    include: $ => seq(
      'include',
      field('include_name', $.string_constant),
      ';',
    ),

    namespace_decl: $ => seq(
      'namespace',
      field('namespace_ident', $.full_ident),
      ';',
    ),

    attribute_decl: $ => seq(
      'attribute',
      choice(
        field('attribute_name', $.identifier),
        seq('"', field('attribute_name', $.identifier), '"'),
      ),
      ';',
    ),

    type_decl: $ => seq(
      repeat(field('documentation', $.documentation)),
      field('table_or_struct_declaration', choice('table', 'struct')),
      field('table_or_struct_name', $.identifier),
      optional(field('metadata', $.metadata)),
      '{',
      repeat(field('field_declaration', $.field_decl)),
      '}',
    ),

    enum_decl: $ => seq(
      repeat(field('documentation', $.documentation)),
      'enum',
      field('enum_name', $.identifier),
      ':',
      field('enum_type', $.type),
      optional(field('metadata', $.metadata)),
      '{',
      commaSep1(field('enum_val_decl', $.enum_val_decl)),
      optional(','),
      '}',
    ),

    union_decl: $ => seq(
      repeat(field('documentation', $.documentation)),
      'union',
      field('union_name', $.identifier),
      optional(field('metadata', $.metadata)),
      '{',
      choice(
        seq(
          commaSep1(field('union_field_decl', $.union_field_decl)),
          optional(','),
        ),
        field('field_without_type', seq(commaSep1($.full_ident), optional(','))),
      ),
      '}',
    ),

    object: $ => seq(
      '{',
      repeat(field('documentation', $.documentation)),
      repeat(seq(',', repeat(field('documentation', $.documentation)))),
      '}',
    ),

    root_decl: $ => seq(
      'root_type',
      field('root_type_ident', $.identifier),
      ';',
    ),

    file_extension_decl: $ => seq(
      'file_extension',
      field('file_extension_constant', $.string_constant),
      ';',
    ),

    file_identifier_decl: $ => seq(
      'file_identifier',
      field('file_identifier_constant', $.string_constant),
      ';',
    ),

    value: $ => choice(
      field('object_value', $.object),
      field('single_value', $.single_value),
      field('array_value', seq(
        '[',
        commaSep1(field('array_value_item', $.value)),
        ']',
      )),
    ),

    enum_val_decl: $ => seq(
      repeat(field('documentation', $.documentation)),
      field('enum_key', $.identifier),
      optional(seq('=', field('enum_int_constant', $.int_constant))),
      optional(field('metadata', $.metadata)),
    ),

    field_decl: $ => seq(
      repeat(field('documentation', $.documentation)),
      field('field_key', $.identifier),
      ':',
      field('field_type', $.type),
      optional(seq('=', field('field_value', $.value))),
      optional(field('metadata', $.metadata)),
      ';',
    ),

    union_field_decl: $ => seq(
      repeat(field('documentation', $.documentation)),
      field('union_field_key', $.identifier),
      ':',
      field('union_field_value', $.type),
    ),

    type: $ => choice(
      'bool',
      'byte',
      'ubyte',
      'short',
      'ushort',
      'int',
      'uint',
      'float',
      'long',
      'ulong',
      'double',
      'int8',
      'uint8',
      'int16',
      'uint16',
      'int32',
      'uint32',
      'int64',
      'uint64',
      'float32',
      'float64',
      'string',
      field('full_ident', $.full_ident),
      seq(
        '[',
        field('array_type', $.type),
        optional(seq(':', field('array_type_fixed_length', $.int_lit))),
        ']',
      ),
    ),

    rpc_decl: $ => seq(
      repeat(field('documentation', $.documentation)),
      'rpc_service',
      field('rpc_name', $.identifier),
      '{',
      field('rpc_method', repeat($.rpc_method)),
      '}',
    ),

    rpc_method: $ => seq(
      repeat(field('documentation', $.documentation)),
      field('rpc_method_name', $.identifier),
      '(',
      field('rpc_parameter', $.identifier),
      ')',
      ':',
      field('rpc_return_type', $.identifier),
      optional(field('metadata', $.metadata)),
      ';',
    ),

    metadata: $ => seq(
      '(',
      commaSep1(field('field_and_value', $.field_and_value)),
      ')',
    ),

    field_and_value: $ => seq(
      field('field_key', $.identifier),
      optional(seq(':', field('field_value', $.single_value))),
    ),

    single_value: $ => choice(
      field('full_ident', $.full_ident),
      field('scalar_value', $.scalar),
      field('string_constant', $.string_constant),
    ),

    identifier: $ => /[A-Za-z][A-Za-z0-9_]*/,

    full_ident: $ => seq($.identifier, repeat(seq('.', $.identifier))),

    scalar: $ => choice($.bool_constant, $.int_constant, $.float_constant),

    bool_constant: $ => choice($.true, $.false),

    int_constant: $ => seq(optional($.plus_minus_constant), $.int_lit),

    float_constant: $ => seq(optional($.plus_minus_constant), $.float_lit),

    plus_minus_constant: $ => choice($.plus_token, $.minus_token),

    plus_token: $ => '+',

    minus_token: $ => '-',

    true: $ => 'true',

    false: $ => 'false',

    int_lit: $ => choice($.decimal_lit, $.hex_lit),

    decimal_lit: $ => choice(/[1-9][0-9]*/, '0'),

    hex_lit: $ => /0[xX][0-9A-Fa-f]+/,

    float_lit: $ => choice(
      token(choice(
        /[0-9]+\.[0-9]*([eE][+-]?[0-9]+)?/,
        /\.[0-9]+([eE][+-]?[0-9]+)?/,
        /[0-9]+[eE][+-]?[0-9]+/,
      )),
      $.nan_token,
      $.inf_token,
    ),

    inf_token: $ => choice('infinity', 'inf'),

    nan_token: $ => 'nan',

    // The content's precedence keeps "//" inside a string from being read
    // as the start of a comment.
    string_constant: $ => seq(
      '"',
      repeat(choice(token(prec(1, /[^\x22\\]+/)), $.escape_sequence)),
      '"',
    ),

    escape_sequence: $ => /\\([^0-9xuU]|[0-9]{1,3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8})/,

    comment: $ => token(choice(
      /\/\/[^\n]*/,
      /\/\*[^*]*\*+([^\/*][^*]*\*+)*\//,
    )),
  },
});
