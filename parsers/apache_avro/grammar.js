// Avro interface definitions: protocols and their named types and messages,
// annotations, default values, imports, and the schema form of a file.

// White space: ASCII controls and space, the Unicode space separators, the
// line and paragraph separators and the zero-width characters.
const WHITE_SPACE = /[\s\p{Zs}\uFEFF\u2028\u2029\u2060\u200B]/;

// Characters that never belong to a name (besides white space).
const NOT_NAME = '\\x00-\\x1F\\s\\p{Zs}:;"\'@#,|^&<=>+*\\/\\\\%?!~()\\[\\]{}\\uFEFF\\u2060\\u200B\\u2028\\u2029';
const UNICODE_ESCAPE = '\\\\u[0-9a-fA-F]{4}|\\\\u\\{[0-9a-fA-F]+\\}';

const NAME_START = `[^${NOT_NAME}0-9\\-]|${UNICODE_ESCAPE}`;
const NAME_CHAR = `[^${NOT_NAME}\\-]|${UNICODE_ESCAPE}`;
const DASHED_START = `[^${NOT_NAME}0-9]|${UNICODE_ESCAPE}`;
const DASHED_CHAR = `[^${NOT_NAME}]|${UNICODE_ESCAPE}`;

const PREC = {
  annotated: -1,
};

module.exports = grammar({
  name: 'apache_avro',

  extras: $ => [
    $.comment,
    WHITE_SPACE,
  ],

  word: $ => $.identifier,

  rules: {
    program: $ => repeat($._all_declarations),

    _all_declarations: $ => choice(
      $.schema_declaration,
      $.protocol_declaration,
      $.import_declaration,
      $.fixed_declaration,
      $.record_declaration,
      $.error_declaration,
      $.enum_declaration,
      $.rpc_message_declaration,
    ),

    _protocol_declarations: $ => choice(
      $.import_declaration,
      $.fixed_declaration,
      $.record_declaration,
      $.error_declaration,
      $.enum_declaration,
      $.rpc_message_declaration,
    ),

    schema_declaration: $ => seq(
      optional($.namespace_statement),
      'schema',
      choice($.identifier, $.primitive_type),
      ';',
    ),

    protocol_declaration: $ => seq(
      repeat($.anotation_statement),
      'protocol',
      field('name', $.identifier),
      $.protocol_block,
    ),

    protocol_block: $ => seq('{', repeat($._protocol_declarations), '}'),

    import_declaration: $ => seq('import', $.identifier, $.literal_type, ';'),

    fixed_declaration: $ => seq(
      repeat($.anotation_statement),
      'fixed',
      choice($.identifier, $.call_expression),
      ';',
    ),

    record_declaration: $ => seq(
      repeat($.anotation_statement),
      'record',
      field('name', $.identifier),
      $.statement_block,
    ),

    error_declaration: $ => seq(
      repeat($.anotation_statement),
      'error',
      field('name', $.identifier),
      $.statement_block,
    ),

    enum_declaration: $ => seq(
      repeat($.anotation_statement),
      'enum',
      field('name', $.identifier),
      $.enum_block,
      optional($.default_enumeral),
    ),

    enum_block: $ => seq('{', repeat(seq($.enumeral, optional(','))), '}'),

    statement_block: $ => seq('{', repeat($.field_declaration), '}'),

    default_enumeral: $ => seq('=', $.identifier, ';'),

    enumeral: $ => $.identifier,

    call_expression: $ => seq($.identifier, $.argument_list),

    argument_list: $ => seq(
      '(',
      optional($._expression),
      repeat(seq(',', optional($._expression))),
      ')',
    ),

    field_declaration: $ => seq(
      field('type', $._possible_types),
      optional($.anotation_statement),
      choice(field('name', $.identifier), $.default_value_expression),
      ';',
    ),

    rpc_message_declaration: $ => seq(
      $.return_value,
      field('name', $.identifier),
      $.parameter_list,
      optional(choice($.oneway, $.throw_statement)),
      ';',
    ),

    return_value: $ => choice($.void, $._possible_types),

    parameter_list: $ => seq(
      '(',
      optional($.parameter),
      repeat(seq(',', optional($.parameter))),
      ')',
    ),

    parameter: $ => seq(
      field('type', $._possible_types),
      field('name', choice($.identifier, $.default_value_expression)),
    ),

    throw_statement: $ => seq('throws', $.identifier),

    oneway: $ => 'oneway',

    namespace_statement: $ => seq('namespace', $.namespace_identifier, ';'),

    anotation_statement: $ => seq(
      field('name', $.anotation_identifier),
      $.anotation_arguments,
    ),

    anotation_arguments: $ => seq(
      '(',
      choice(
        $.literal_type,
        seq(
          '[',
          optional($.literal_type),
          repeat(seq(',', optional($.literal_type))),
          ']',
        ),
      ),
      ')',
    ),

    _possible_types: $ => choice(
      $._anotated_type,
      $.array,
      $.map,
      $.union,
      $.nullable,
      $.logical_type,
      $.primitive_type,
    ),

    // Lower than both the nullable mark (so an annotation covers the whole
    // nullable type) and the run of declaration annotations (so a second
    // annotation at the top level starts a declaration's annotations).
    _anotated_type: $ => prec(PREC.annotated, seq(
      $.anotation_statement,
      $._possible_types,
    )),

    assignment_expression: $ => seq(
      field('right', $.identifier),
      '=',
      field('left', $._expression),
    ),

    default_value_expression: $ => seq(
      field('left', $.identifier),
      '=',
      field('right', alias($._constructable_expression, $.value)),
    ),

    _expression: $ => choice(
      $.call_expression,
      $.assignment_expression,
      $._constructable_expression,
    ),

    _constructable_expression: $ => choice(
      $.identifier,
      $.array_value,
      $.map_value,
      $.literal_type,
    ),

    array_value: $ => seq(
      '[',
      optional($._constructable_expression),
      repeat(seq(',', optional($._constructable_expression))),
      ']',
    ),

    map_value: $ => seq(
      '{',
      optional($.map_entry),
      repeat(seq(',', optional($.map_entry))),
      '}',
    ),

    map_entry: $ => seq(
      field('key', $.string),
      ':',
      field('value', $._constructable_expression),
    ),

    // Declared before the number so that, at equal length, a name such as
    // .5 is an identifier wherever both are valid.
    identifier: $ => new RegExp(`(${NAME_START})(${NAME_CHAR})*`),

    namespace_identifier: $ => new RegExp(`(${DASHED_START})(${DASHED_CHAR})*`),

    anotation_identifier: $ => new RegExp(`@(${DASHED_START})(${DASHED_CHAR})*`),

    array: $ => seq('array', $.type_block),

    map: $ => seq('map', $.type_block),

    type_block: $ => seq('<', $._possible_types, '>'),

    union: $ => seq('union', $.union_block),

    union_block: $ => seq(
      '{',
      optional(seq($._possible_types, repeat(seq(',', $._possible_types)))),
      '}',
    ),

    nullable: $ => seq($._possible_types, '?'),

    logical_type: $ => choice($.identifier, $.call_expression, $.known_logical_type),

    known_logical_type: $ => choice(
      'date',
      'time_ms',
      'timestamp_ms',
      'local_timestamp_ms',
      'uuid',
      $.decimal,
    ),

    decimal: $ => seq('decimal', optional($.argument_list)),

    primitive_type: $ => choice(
      'int',
      'long',
      'string',
      'boolean',
      'float',
      'double',
      'null',
      'bytes',
    ),

    void: $ => 'void',

    string: $ => token(choice(
      /\x22([^\x22\n]|\\(.|\n))*\x22/,
      /'([^'\n]|\\(.|\n))*'/,
    )),

    number: $ => token(choice(
      /[+-]?\d(_?\d)*/,
      /(0|0?[1-9](\d(_?\d)*)?)(\.(\d(_?\d)*)?([eE][+-]?\d(_?\d)*)?|[eE][+-]?\d(_?\d)*)/,
      /\.\d(_?\d)*([eE][+-]?\d(_?\d)*)?/,
    )),

    true: $ => 'true',

    false: $ => 'false',

    comment: $ => token(choice(
      /\/\/[^\n\r\u2028\u2029]*/,
      /\/\*[^*]*\*+([^\/*][^*]*\*+)*\//,
    )),

    literal_type: $ => choice($.string, $.number, $.true, $.false, $.null),

    null: $ => 'null',

  },
});
