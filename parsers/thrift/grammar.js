// Thrift interface definitions: headers (includes, namespaces, packages)
// followed by constants, typedefs, enums, structs, unions, exceptions,
// services and interactions.

const PREC = {
  // A name followed by "{" inside a list or map literal starts a struct
  // literal rather than ending a constant reference.
  struct_literal: 1,
};

const NAMESPACE_SCOPES = [
  '*', 'as3', 'c_glib', 'cl', 'cocoa', 'cpp', 'cpp2', 'cpp.noexist',
  'csharp', 'd', 'dart', 'delphi', 'erl', 'go', 'haxe', 'java', 'javame',
  'js', 'kotlin', 'lua', 'netcore', 'netstd', 'nodejs', 'nodets', 'noexist',
  'ocaml', 'perl', 'php', 'php.path', 'py', 'py.twisted', 'rb', 'rs',
  'smalltalk.prefix', 'smalltalk.category', 'st', 'swift', 'ts', 'xml',
  'xsd', 'cocoa_prefix', 'cpp_namespace', 'csharp_namespace',
  'delphi_namespace', 'java_package', 'perl_package', 'php_namespace',
  'py_module', 'ruby_namespace', 'smalltalk_category', 'smalltalk_prefix',
  'xsd_namespace', 'android', 'hack', 'hack.module', 'hs', 'hs2',
  'java.swift', 'java.swift.constants', 'json', 'py.asyncio', 'py3', 'rust',
  'scala',
];

module.exports = grammar({
  name: 'thrift',

  extras: $ => [
    /\s/,
    $.comment,
  ],

  word: $ => $.identifier,

  supertypes: $ => [
    $.header,
    $.definition,
  ],

  inline: $ => [
    $._type_identifier,
    $._separator,
  ],

  rules: {
    document: $ => seq(repeat($.header), repeat($.definition)),

    header: $ => choice(
      $.include_statement,
      $.namespace_declaration,
      $.package_declaration,
    ),

    include_statement: $ => seq(choice('include', 'cpp_include'), $.string),

    namespace_declaration: $ => seq(
      'namespace',
      $.namespace_scope,
      choice($.string, alias($._type_identifier, $.namespace)),
      optional($.namespace_uri),
      optional(';'),
    ),

    package_declaration: $ => seq(
      repeat($.fb_annotation_definition),
      'package',
      $.string,
    ),

    namespace_scope: $ => choice(...NAMESPACE_SCOPES),

    namespace_uri: $ => seq('(', 'uri', '=', $.string, ')'),

    definition: $ => choice(
      $.const_definition,
      $.typedef_definition,
      $.enum_definition,
      $.senum_definition,
      $.struct_definition,
      $.union_definition,
      $.exception_definition,
      $.service_definition,
      $.interaction_definition,
    ),

    const_definition: $ => seq(
      repeat($.fb_annotation_definition),
      'const',
      $.type,
      $.identifier,
      '=',
      $.literal,
      optional($.annotation_definition),
      optional($._separator),
    ),

    typedef_definition: $ => seq(
      repeat($.fb_annotation_definition),
      'typedef',
      $.definition_type,
      optional($.annotation_definition),
      alias($.identifier, $.typedef_identifier),
      optional($.annotation_definition),
      optional($._separator),
    ),

    enum_definition: $ => seq(
      repeat($.fb_annotation_definition),
      'enum',
      $._type_identifier,
      '{',
      repeat(seq(
        repeat($.fb_annotation_definition),
        $._identifier_with_dots,
        optional(seq('=', $.number)),
        optional($.annotation_definition),
        optional($._separator),
      )),
      '}',
      optional($.annotation_definition),
    ),

    senum_definition: $ => seq(
      'senum',
      $._type_identifier,
      '{',
      repeat(seq($.string, optional($._separator))),
      '}',
    ),

    struct_definition: $ => seq(
      repeat($.fb_annotation_definition),
      'struct',
      $._type_identifier,
      optional('xsd_all'),
      '{',
      repeat($.field),
      '}',
      optional($.annotation_definition),
    ),

    union_definition: $ => seq(
      repeat($.fb_annotation_definition),
      'union',
      $._type_identifier,
      optional('xsd_all'),
      '{',
      repeat($.field),
      '}',
      optional($.annotation_definition),
    ),

    exception_definition: $ => seq(
      repeat($.fb_annotation_definition),
      repeat($.exception_modifier),
      'exception',
      $.identifier,
      '{',
      repeat($.field),
      '}',
      optional($.annotation_definition),
    ),

    exception_modifier: $ => choice(
      'client',
      'permanent',
      'server',
      'safe',
      'stateful',
      'transient',
    ),

    service_definition: $ => seq(
      repeat($.fb_annotation_definition),
      'service',
      $._type_identifier,
      optional(seq('extends', $._type_identifier)),
      '{',
      repeat(choice(
        $.function_definition,
        seq('performs', $._type_identifier, ';'),
      )),
      '}',
      optional($.annotation_definition),
    ),

    interaction_definition: $ => seq(
      'interaction',
      $._type_identifier,
      '{',
      repeat($.function_definition),
      '}',
      optional($.annotation_definition),
    ),

    field: $ => seq(
      repeat($.fb_annotation_definition),
      optional($.field_id),
      optional($.field_modifier),
      $.type,
      optional('&'),
      optional($.annotation_definition),
      $._identifier_with_dots,
      optional(seq('=', $.literal)),
      optional('xsd_optional'),
      optional('xsd_nillable'),
      optional($.xsd_attrs),
      optional($.annotation_definition),
      optional($._separator),
    ),

    field_id: $ => seq($.number, ':'),

    field_modifier: $ => choice('required', 'optional'),

    xsd_attrs: $ => seq('xsd_attrs', '{', repeat($.field), '}'),

    function_definition: $ => seq(
      repeat($.fb_annotation_definition),
      optional($.function_modifier),
      $.type,
      repeat(seq(',', $.type)),
      optional($.annotation_definition),
      $.identifier,
      $.parameters,
      optional($.throws),
      optional($.annotation_definition),
      optional($._separator),
    ),

    function_modifier: $ => choice('async', 'oneway', 'readonly', 'idempotent'),

    parameters: $ => seq('(', repeat($.parameter), ')'),

    parameter: $ => seq(
      repeat($.fb_annotation_definition),
      optional($.field_id),
      optional($.field_modifier),
      $.type,
      optional($.annotation_definition),
      $.identifier,
      optional(seq('=', $.literal)),
      optional('xsd_optional'),
      optional('xsd_nillable'),
      optional($.xsd_attrs),
      optional($.annotation_definition),
      optional($._separator),
    ),

    throws: $ => seq('throws', $.parameters),

    type: $ => choice('void', $.primitive, $.container_type, $._type_identifier),

    // A typedef cannot name "void".
    definition_type: $ => choice($.primitive, $.container_type, $._type_identifier),

    primitive: $ => choice(
      'binary',
      'bool',
      'byte',
      'i8',
      'i16',
      'i32',
      'i64',
      'float',
      'double',
      'string',
      'slist',
    ),

    container_type: $ => choice($.list, $.map, $.set, $.sink, $.stream),

    // A "(" right after the closing ">" opens the container's own
    // annotation, not the one of whatever encloses the container.
    list: $ => prec.right(seq(
      'list',
      '<',
      $.type,
      optional($.annotation_definition),
      '>',
      optional($.annotation_definition),
      optional($.string),
    )),

    map: $ => prec.right(seq(
      'map',
      optional($.string),
      '<',
      $.type,
      optional($.annotation_definition),
      ',',
      $.type,
      optional($.annotation_definition),
      '>',
      optional($.annotation_definition),
    )),

    set: $ => prec.right(seq(
      'set',
      optional($.string),
      '<',
      $.type,
      optional($.annotation_definition),
      '>',
      optional($.annotation_definition),
    )),

    sink: $ => seq(
      'sink',
      '<',
      $.type,
      optional($.annotation_definition),
      optional($.throws),
      ',',
      $.type,
      optional($.annotation_definition),
      optional($.throws),
      '>',
    ),

    stream: $ => seq('stream', '<', $.type, optional($.throws), '>'),

    annotation_definition: $ => seq(
      '(',
      optional(seq(
        $.annotation_identifier,
        optional(seq('=', $.literal)),
        repeat(seq(',', $.annotation_identifier, optional(seq('=', $.literal)))),
        optional(','),
      )),
      ')',
    ),

    fb_annotation_definition: $ => seq(
      '@',
      $.annotation_identifier,
      optional(seq(
        '{',
        repeat(seq($.identifier, '=', $.literal, optional(','))),
        '}',
      )),
    ),

    number: $ => /[+-]?(0[xX][0-9a-fA-F]+(_[0-9a-fA-F]+)*|0[bB][01]+(_[01]+)*|[0-9]+(_[0-9]+)*)/,

    double: $ => /[+-]?([0-9]*\.[0-9]+([eE][+-]?[0-9]+)?|[0-9]+[eE][+-]?[0-9]+)/,

    literal: $ => choice(
      $.number,
      $.double,
      $.boolean,
      $.list_literal,
      $.map_literal,
      $.struct_literal,
      $.string,
      $._type_identifier,
    ),

    boolean: $ => choice('true', 'false'),

    list_literal: $ => seq(
      '[',
      repeat(seq($.literal, optional($._separator))),
      ']',
    ),

    map_literal: $ => seq(
      '{',
      repeat(seq($.literal, ':', $.literal, optional($._separator))),
      '}',
    ),

    struct_literal: $ => prec(PREC.struct_literal, seq(
      $._type_identifier,
      '{',
      repeat(seq($.identifier, '=', $.literal, optional(','))),
      '}',
    )),

    string: $ => choice(
      seq(
        '"',
        repeat(choice(
          alias($._double_quoted_fragment, $.string_fragment),
          $._escape_sequence,
        )),
        '"',
      ),
      seq(
        '\'',
        repeat(choice(
          alias($._single_quoted_fragment, $.string_fragment),
          $._escape_sequence,
        )),
        '\'',
      ),
    ),

    // String content wins over comment markers: "#", "//" and "/*" inside
    // a string are text.
    _double_quoted_fragment: $ => token.immediate(prec(1, /[^\x22\\]+/)),

    _single_quoted_fragment: $ => token.immediate(prec(1, /[^'\\]+/)),

    _escape_sequence: $ => choice(
      token.immediate(prec(1, /\\[^xu\x22'?\\abfnrtv]/)),
      $.escape_sequence,
    ),

    escape_sequence: $ => token.immediate(prec(1,
      /\\([\x22'?\\abfnrtv]|[0-7]{2,3}|x[0-9a-fA-F]{2}|u[0-9a-fA-F]{4}|u\{[0-9a-fA-F]+\}|U[0-9a-fA-F]{8})/,
    )),

    // Names of fields and enum items may hold dots.
    _identifier_with_dots: $ => alias(/[A-Za-z_][A-Za-z0-9_.]*/, $.identifier),

    annotation_identifier: $ => $._type_identifier,

    _type_identifier: $ => seq(
      field('type', $.identifier),
      repeat(seq('.', $.identifier)),
    ),

    _separator: $ => choice(',', ';'),

    comment: $ => token(choice(
      /#(\\(.|\r?\n)|[^\\\n])*/,
      /\/\/(\\(.|\r?\n)|[^\\\n])*/,
      /\/\*[^*]*\*+([^\/*][^*]*\*+)*\//,
    )),

    identifier: $ => /[A-Za-z_][A-Za-z0-9_]*/,
  },
});
