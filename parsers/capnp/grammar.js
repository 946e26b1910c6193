// Cap'n Proto schema files: unique ids, using and $import statements,
// file-level annotations, annotation declarations, structs with numbered
// fields, groups and unions, enums, interfaces with methods and generic
// parameters, and constants with their literal values. The grammar has no
// fields: the one identifier token takes an alias by its role instead.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  // A list of values or of `name = value` pairs directly inside parentheses
  // is one _annotation_array_def, while a bracketed list yields one
  // annotation_array per element.
  annotation_def: 1,
};

// The parenthesised value of an applied annotation.
const annotationValue = $ => seq('(', optional($.annotation_array), ')');

// `name = value` inside an annotation's value.
const propertyPair = $ => seq(
  alias($.annotation_definition_identifier, $.property),
  '=',
  $.const_value,
);

// `name = value` of a struct value, where the value may name a constant of
// the same scope.
const shorthandItem = $ => seq(
  alias($.annotation_definition_identifier, $.property),
  '=',
  choice($.const_value, $._same_scope_const_value),
);

module.exports = grammar({
  name: 'capnp',

  extras: $ => [
    /[\t-\r \u200B\u2060\uFEFF]/,
    /\\\r?\n/,
    $.comment,
  ],

  word: $ => $.annotation_definition_identifier,

  supertypes: $ => [
    $.statement,
    $.definition,
  ],

  inline: $ => [
    $._annotation_call,
  ],

  rules: {
    message: $ => repeat($.statement),

    statement: $ => choice(
      $.unique_id_statement,
      $.using_directive,
      $.import,
      $.top_level_annotation,
      $.annotation,
      $.definition,
    ),

    unique_id: $ => /@0[xX][0-9A-Fa-f]+(_[0-9A-Fa-f]+)*/,

    unique_id_statement: $ => seq($.unique_id, ';'),

    using_directive: $ => seq(
      'using',
      choice(
        $.replace_using,
        $.import_using,
        alias($.annotation_definition_identifier, $.type_identifier),
      ),
      ';',
    ),

    replace_using: $ => seq(
      alias($.annotation_definition_identifier, $.type_definition),
      '=',
      alias($.annotation_definition_identifier, $.type_identifier),
      optional($.generics),
    ),

    import_using: $ => choice(
      seq(
        'import',
        alias($.string, $.import_path),
        repeat(seq('.', alias($.annotation_definition_identifier, $.type_identifier))),
      ),
      seq(
        alias($.annotation_definition_identifier, $.type_identifier),
        '=',
        'import',
        alias($.string, $.import_path),
      ),
    ),

    import: $ => seq(
      '$import',
      choice(
        alias($.string, $.import_path),
        seq('(', alias($.string, $.import_path), ')'),
      ),
      optional(seq('.', 'namespace', '(', alias($.string, $.namespace), ')')),
      ';',
    ),

    top_level_annotation: $ => seq('$', $.top_level_annotation_body, ';'),

    top_level_annotation_body: $ => seq(
      alias(token.immediate(/[A-Za-z_][A-Za-z0-9_.]*/), $._type_identifier),
      optional(seq(
        '(',
        optional(choice(
          $.number,
          $.float,
          $.void,
          $.boolean,
          $.data,
          $.const_list,
          $.struct_shorthand,
          $._internal_const_identifier,
          $.embedded_file,
          $.concatenated_string,
          $.block_text,
          alias($.string, $.namespace),
          commaSep1(seq(
            alias($.annotation_definition_identifier, $.annotation_identifier),
            '=',
            $.const_value,
          )),
        )),
        ')',
      )),
    ),

    // Annotations

    annotation: $ => seq(
      'annotation',
      $._annotation_definition_identifier,
      optional($.unique_id),
      $.annotation_targets,
      optional(seq(':', $.field_type)),
      repeat($._annotation_call),
      ';',
    ),

    annotation_targets: $ => seq('(', commaSep1($.annotation_target), ')'),

    annotation_target: $ => choice(
      'annotation', '*', 'const', 'enumerant', 'field', 'file', 'method',
      'param', 'enum', 'group', 'interface', 'struct', 'union',
    ),

    // One applied annotation; its parts are children of the annotated node.
    // Its value is written out in place. The annotation_literal rule spells
    // the same text at a lower precedence, so it stays a node type of the
    // language while its reduction always gives way to the written-out value
    // and no tree contains it.
    _annotation_call: $ => seq(
      '$',
      alias($.annotation_definition_identifier, $.annotation_identifier),
      choice(
        seq(
          optional($.generics),
          repeat(seq('.', alias($.annotation_definition_identifier, $.attribute))),
          optional(annotationValue($)),
        ),
        $.annotation_literal,
      ),
    ),

    annotation_literal: $ => prec(-1, annotationValue($)),

    annotation_array: $ => choice(
      $._annotation_array_def,
      $.const_value,
      seq('(', commaSep1($.annotation_array), ')'),
      seq('[', commaSep1($.annotation_array), ']'),
    ),

    _annotation_array_def: $ => choice(
      prec.left(PREC.annotation_def, seq(commaSep1($.const_value), optional(','))),
      prec.right(PREC.annotation_def, seq(
        propertyPair($),
        repeat(prec(PREC.annotation_def, seq(',', propertyPair($)))),
      )),
    ),

    // Type definitions

    definition: $ => choice(
      $.struct,
      $.enum,
      $.interface,
      $.const,
    ),

    struct: $ => seq(
      'struct',
      alias($.annotation_definition_identifier, $.type_identifier),
      optional($.generics),
      optional($.unique_id),
      repeat($._annotation_call),
      '{',
      repeat(choice($.using_directive, $.field)),
      '}',
    ),

    nested_struct: $ => $.struct,

    enum: $ => seq(
      'enum',
      alias($.annotation_definition_identifier, $.enum_identifier),
      optional($.unique_id),
      repeat($._annotation_call),
      '{',
      repeat($.enum_field),
      '}',
    ),

    nested_enum: $ => $.enum,

    enum_field: $ => seq(
      alias($.annotation_definition_identifier, $.enum_member),
      $.field_version,
      repeat($._annotation_call),
      ';',
    ),

    group: $ => seq(
      alias($.annotation_definition_identifier, $.type_identifier),
      ':',
      'group',
      repeat($._annotation_call),
      '{',
      repeat($.field),
      '}',
    ),

    field: $ => choice(
      $.annotation,
      $.nested_struct,
      $.nested_enum,
      $.group,
      $.union,
      $.interface,
      $.const,
      seq(
        alias($.annotation_definition_identifier, $.field_identifier),
        $.field_version,
        ':',
        choice(
          seq(
            $.field_type,
            optional(seq('=', $.const_value)),
            repeat($._annotation_call),
          ),
          seq(
            'import',
            alias($.string, $.import_path),
            repeat(seq('.', alias($.annotation_definition_identifier, $.type_identifier))),
          ),
        ),
        ';',
      ),
    ),

    union: $ => choice($._unnamed_union, $._named_union),

    nested_union: $ => $.union,

    _unnamed_union: $ => seq('union', '{', repeat($.union_field), '}'),

    _named_union: $ => seq(
      alias($.annotation_definition_identifier, $.type_identifier),
      optional($.field_version),
      ':',
      'union',
      repeat($._annotation_call),
      '{',
      repeat($.union_field),
      '}',
    ),

    union_field: $ => choice(
      $.group,
      $.nested_union,
      seq(
        alias(choice($.annotation_definition_identifier, 'union'), $.field_identifier),
        $.field_version,
        ':',
        $.field_type,
        repeat($._annotation_call),
        optional(seq('=', $.const_value)),
        ';',
      ),
    ),

    // Interfaces and methods

    interface: $ => seq(
      'interface',
      alias($.annotation_definition_identifier, $.type_identifier),
      optional($.unique_id),
      optional($.generics),
      optional(seq(
        'extends',
        '(',
        alias($.annotation_definition_identifier, $.extend_type),
        optional($.generics),
        ')',
      )),
      repeat($._annotation_call),
      '{',
      repeat(choice($.struct, $.enum, $.interface, $.method)),
      '}',
    ),

    method: $ => seq(
      $._method_identifier,
      $.field_version,
      optional($.implicit_generics),
      choice(
        $.method_parameters,
        seq(
          alias($.annotation_definition_identifier, $.type_identifier),
          optional($.generics),
        ),
      ),
      optional(seq('->', $.return_type)),
      repeat($._annotation_call),
      ';',
    ),

    method_parameters: $ => seq('(', optional($.parameters), ')'),

    parameters: $ => commaSep1($.parameter),

    parameter: $ => seq(
      alias($.annotation_definition_identifier, $.param_identifier),
      ':',
      $.field_type,
      repeat($._annotation_call),
      optional(seq('=', $.const_value)),
    ),

    return_type: $ => choice(
      $.named_return_types,
      seq($.unnamed_return_type, optional($.generics)),
    ),

    named_return_types: $ => seq('(', optional($.named_return_type), ')'),

    unnamed_return_type: $ => alias($.annotation_definition_identifier, $.type_identifier),

    named_return_type: $ => commaSep1(seq(
      alias($.annotation_definition_identifier, $.return_identifier),
      ':',
      alias($.annotation_definition_identifier, $.type_identifier),
      optional($.generics),
      optional(seq('=', $.const_value)),
    )),

    // Types

    field_type: $ => choice(
      $.primitive_type,
      $.list_type,
      $.custom_type,
    ),

    primitive_type: $ => choice(
      'AnyPointer', 'Bool', 'Int8', 'Int16', 'Int32', 'Int64', 'UInt8',
      'UInt16', 'UInt32', 'UInt64', 'Float32', 'Float64', 'Text', 'Data',
      'Void',
    ),

    list_type: $ => seq('List', '(', $.field_type, ')'),

    custom_type: $ => seq(
      alias($.annotation_definition_identifier, $.type_identifier),
      optional($.generics),
      repeat(seq(
        '.',
        alias($.annotation_definition_identifier, $.type_identifier),
        optional($.generics),
      )),
    ),

    // Constants and literals

    const: $ => seq(
      'const',
      alias($.annotation_definition_identifier, $.const_identifier),
      optional($.unique_id),
      ':',
      $.field_type,
      '=',
      $.const_value,
      repeat($._annotation_call),
      ';',
    ),

    const_value: $ => choice(
      $.number,
      $.float,
      $.void,
      $.boolean,
      $.data,
      $.const_list,
      $.struct_shorthand,
      $._internal_const_identifier,
      $.embedded_file,
      $.string,
      $.concatenated_string,
      $.block_text,
    ),

    number: $ => token(choice(
      /[+-]?[0-9]+(_[0-9]+)*/,
      /-?0[xX][0-9A-Fa-f]+(_[0-9A-Fa-f]+)*/,
      'inf',
      '-inf',
      'nan',
    )),

    _same_scope_const_value: $ => seq('.', alias($.const_value, $.local_const)),

    field_version: $ => choice($._normal_version, $._inline_version),

    _inline_version: $ => $.inline_field,

    _normal_version: $ => /@[0-9]+/,

    inline_field: $ => /@[0-9]+!/,

    float: $ => token(choice(
      /[+-]?[0-9]*\.[0-9]+([eE][+-]?[0-9]+)?/,
      /[+-]?[0-9]+[eE][+-]?[0-9]+/,
    )),

    boolean: $ => choice('true', 'false'),

    data_hex: $ => '0x',

    data_string: $ => /\x22([0-9A-Fa-f]{2} ?)*\x22/,

    void: $ => 'void',

    data: $ => seq($.data_hex, $.data_string),

    const_list: $ => seq(
      '[',
      optional(seq(commaSep1($.const_value), optional(','))),
      ']',
    ),

    struct_shorthand: $ => seq(
      '(',
      repeat(choice(
        shorthandItem($),
        // A comma after the first item inside an annotation's value keeps
        // the items as the annotation's own pairs.
        prec.right(PREC.annotation_def, seq(shorthandItem($), ',')),
      )),
      ')',
    ),

    _internal_const_identifier: $ => seq(
      repeat(seq(alias($.const_identifier, $.type_identifier), optional('.'))),
      $.const_identifier,
    ),

    embedded_file: $ => seq('embed', $.string),

    generics: $ => seq('(', $.generic_parameters, ')'),

    implicit_generics: $ => seq(
      '[',
      alias($.generic_parameters, $.implicit_generic_parameters),
      ']',
    ),

    generic_parameters: $ => commaSep1(alias($.field_type, $.generic_identifier)),

    string: $ => choice(
      seq(
        '"',
        repeat(choice(alias($._double_quoted_fragment, $.string_fragment), $._escape_sequence)),
        '"',
      ),
      seq(
        '\'',
        repeat(choice(alias($._single_quoted_fragment, $.string_fragment), $._escape_sequence)),
        '\'',
      ),
    ),

    concatenated_string: $ => seq($.string, repeat1($.string)),

    block_text: $ => repeat1(seq(
      '`',
      repeat(choice(alias($._block_text_fragment, $.string_fragment), $._escape_sequence)),
    )),

    _double_quoted_fragment: $ => token.immediate(/[^\x22\\]+/),

    _single_quoted_fragment: $ => token.immediate(/[^'\\]+/),

    _block_text_fragment: $ => token.immediate(/[^\x60;\\]+/),

    _escape_sequence: $ => choice(
      token.immediate(/\\[^xu]/),
      $.escape_sequence,
    ),

    // Wins over the plain backslash pair at equal length.
    escape_sequence: $ => token.immediate(prec(1, /\\([\x22'?\\abfnrtv]|[0-7]{2,3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|u\{[0-9A-Fa-f]+\})/)),

    _annotation_definition_identifier: $ => $.annotation_definition_identifier,

    _method_identifier: $ => alias($.annotation_definition_identifier, $.method_identifier),

    // Where both identifiers are valid the first one wins, while the number
    // words (inf, nan) stand before both.
    annotation_definition_identifier: $ => /[A-Za-z_][A-Za-z0-9_.]*/,

    const_identifier: $ => /[A-Za-z_][A-Za-z0-9_]*/,

    comment: $ => /#[^\n]*/,

  },
});
