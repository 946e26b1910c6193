// Smali, the assembly form of Dalvik bytecode: one class per file, with its
// header directives, fields, methods and annotations. Instructions are line
// oriented; everything else is free form. Class names ("L", components
// separated by "/", then ";") come from the external scanner.

const OPCODES = [
    'nop', 'move', 'move/from16', 'move/16', 'move-wide', 'move-wide/from16', 'move-wide/16',
    'move-object', 'move-object/from16', 'move-object/16', 'move-result', 'move-result-wide',
    'move-result-object', 'move-exception', 'return-void', 'return', 'return-wide',
    'return-object', 'const/4', 'const/16', 'const', 'const/high16', 'const-wide/16',
    'const-wide/32', 'const-wide', 'const-wide/high16', 'const-string', 'const-string/jumbo',
    'const-class', 'const-method-handle', 'const-method-type', 'monitor-enter', 'monitor-exit',
    'check-cast', 'instance-of', 'array-length', 'new-instance', 'new-array', 'filled-new-array',
    'filled-new-array/range', 'fill-array-data', 'throw', 'throw-verification-error', 'goto',
    'goto/16', 'goto/32', 'packed-switch', 'sparse-switch', 'cmpl-float', 'cmpg-float',
    'cmpl-double', 'cmpg-double', 'cmp-long', 'if-eq', 'if-ne', 'if-lt', 'if-ge', 'if-gt', 'if-le',
    'if-eqz', 'if-nez', 'if-ltz', 'if-gez', 'if-gtz', 'if-lez', 'aget', 'aget-wide', 'aget-object',
    'aget-boolean', 'aget-byte', 'aget-char', 'aget-short', 'aput', 'aput-wide', 'aput-object',
    'aput-boolean', 'aput-byte', 'aput-char', 'aput-short', 'iget', 'iget-wide', 'iget-object',
    'iget-boolean', 'iget-byte', 'iget-char', 'iget-short', 'iget-volatile', 'iget-wide-volatile',
    'iget-object-volatile', 'iput', 'iput-wide', 'iput-object', 'iput-boolean', 'iput-byte',
    'iput-char', 'iput-short', 'iput-volatile', 'iput-wide-volatile', 'iput-object-volatile',
    'sget', 'sget-wide', 'sget-object', 'sget-boolean', 'sget-byte', 'sget-char', 'sget-short',
    'sget-volatile', 'sget-wide-volatile', 'sget-object-volatile', 'sput', 'sput-wide',
    'sput-object', 'sput-boolean', 'sput-byte', 'sput-char', 'sput-short', 'sput-volatile',
    'sput-wide-volatile', 'sput-object-volatile', 'invoke-constructor', 'invoke-custom',
    'invoke-direct', 'invoke-direct-empty', 'invoke-instance', 'invoke-interface',
    'invoke-polymorphic', 'invoke-static', 'invoke-super', 'invoke-virtual', 'invoke-custom/range',
    'invoke-direct/range', 'invoke-interface/range', 'invoke-object-init/range',
    'invoke-polymorphic/range', 'invoke-static/range', 'invoke-super/range',
    'invoke-virtual/range', 'neg-int', 'not-int', 'neg-long', 'not-long', 'neg-float',
    'neg-double', 'int-to-long', 'int-to-float', 'int-to-double', 'long-to-int', 'long-to-float',
    'long-to-double', 'float-to-int', 'float-to-long', 'float-to-double', 'double-to-int',
    'double-to-long', 'double-to-float', 'int-to-byte', 'int-to-char', 'int-to-short', 'add-int',
    'sub-int', 'mul-int', 'div-int', 'rem-int', 'and-int', 'or-int', 'xor-int', 'shl-int',
    'shr-int', 'ushr-int', 'add-long', 'sub-long', 'mul-long', 'div-long', 'rem-long', 'and-long',
    'or-long', 'xor-long', 'shl-long', 'shr-long', 'ushr-long', 'add-float', 'sub-float',
    'mul-float', 'div-float', 'rem-float', 'add-double', 'sub-double', 'mul-double', 'div-double',
    'rem-double', 'add-int/2addr', 'sub-int/2addr', 'mul-int/2addr', 'div-int/2addr',
    'rem-int/2addr', 'and-int/2addr', 'or-int/2addr', 'xor-int/2addr', 'shl-int/2addr',
    'shr-int/2addr', 'ushr-int/2addr', 'add-long/2addr', 'sub-long/2addr', 'mul-long/2addr',
    'div-long/2addr', 'rem-long/2addr', 'and-long/2addr', 'or-long/2addr', 'xor-long/2addr',
    'shl-long/2addr', 'shr-long/2addr', 'ushr-long/2addr', 'add-float/2addr', 'sub-float/2addr',
    'mul-float/2addr', 'div-float/2addr', 'rem-float/2addr', 'add-double/2addr',
    'sub-double/2addr', 'mul-double/2addr', 'div-double/2addr', 'rem-double/2addr',
    'add-int/lit16', 'sub-int/lit16', 'mul-int/lit16', 'div-int/lit16', 'rem-int/lit16',
    'and-int/lit16', 'or-int/lit16', 'xor-int/lit16', 'add-int/lit8', 'sub-int/lit8',
    'mul-int/lit8', 'div-int/lit8', 'rem-int/lit8', 'and-int/lit8', 'or-int/lit8', 'xor-int/lit8',
    'shl-int/lit8', 'shr-int/lit8', 'ushr-int/lit8', 'static-get', 'static-put', 'instance-get',
    'instance-put', 'execute-inline', 'execute-inline/range', 'iget-quick', 'iget-wide-quick',
    'iget-object-quick', 'iput-quick', 'iput-wide-quick', 'iput-object-quick',
    'iput-boolean-quick', 'iput-byte-quick', 'iput-char-quick', 'iput-short-quick',
    'invoke-virtual-quick', 'invoke-virtual-quick/range', 'invoke-super-quick',
    'invoke-super-quick/range', 'rsub-int', 'rsub-int/lit8',
];

const ACCESS_FLAGS = [
  'public', 'private', 'protected', 'static', 'final', 'synchronized', 'volatile', 'bridge',
  'transient', 'varargs', 'native', 'interface', 'abstract', 'strictfp', 'synthetic',
  'annotation', 'enum', 'declared-synchronized',
  // Hidden-API restriction flags.
  'whitelist', 'greylist', 'blacklist', 'greylist-max-o', 'greylist-max-p', 'greylist-max-q',
  'greylist-max-r', 'core-platform-api', 'test-api',
];

const label_pair = (label) => seq(label, '..', label, '}', label);

module.exports = grammar({
  name: 'smali',

  extras: $ => [/\s/, $.comment],

  externals: $ => [
    $._class_prefix,
    $._class_component,
  ],

  word: $ => $.identifier,

  supertypes: $ => [
    $.statement,
    $.value,
    $.directive,
    $.type,
    $.register,
    $.literal,
  ],

  conflicts: $ => [
    // A field's annotations and the class's next annotations look alike
    // until ".end field" shows up or does not.
    [$.field_definition],
  ],

  rules: {
    class_definition: $ => seq(
      $.class_directive,
      $.super_directive,
      optional($.source_directive),
      repeat($.implements_directive),
      repeat(choice($.field_definition, $.method_definition, $.annotation_directive)),
    ),

    class_directive: $ => seq('.class', optional($.access_modifiers), $.class_identifier),

    super_directive: $ => seq('.super', $.class_identifier),

    source_directive: $ => seq('.source', $.string),

    implements_directive: $ => seq('.implements', $.class_identifier),

    field_definition: $ => seq(
      '.field',
      optional($.access_modifiers),
      $._field_body,
      optional(seq('=', $.value)),
      optional(seq(repeat($.annotation_directive), '.end field')),
    ),

    method_definition: $ => seq(
      '.method',
      optional($._method_access_modifiers),
      $.method_signature,
      repeat($.statement),
      '.end method',
    ),

    annotation_directive: $ => seq(
      '.annotation',
      $.annotation_visibility,
      $.class_identifier,
      repeat($.annotation_property),
      '.end annotation',
    ),

    annotation_visibility: $ => choice('system', 'build', 'runtime'),

    annotation_property: $ => seq($.annotation_key, '=', $.annotation_value),

    identifier: $ => /<?[$A-Za-z_][$\-0-9A-Za-z_]*>?/,

    annotation_key: $ => /\w+/,

    annotation_value: $ => choice(
      $.literal,
      $.body,
      $.list,
      $.enum_reference,
      $.subannotation_directive,
      $.class_identifier,
    ),

    subannotation_directive: $ => seq(
      '.subannotation',
      $.class_identifier,
      repeat($.annotation_property),
      '.end subannotation',
    ),

    // An annotation after the register always belongs to the directive.
    param_directive: $ => prec.right(seq(
      '.param',
      $.parameter,
      optional(choice(
        seq(repeat($.annotation_directive), '.end param'),
        seq(optional(','), choice($.literal, alias($.identifier, $.param_identifier))),
      )),
    )),

    parameter_directive: $ => prec.right(seq(
      '.parameter',
      optional($.literal),
      optional(seq(repeat($.annotation_directive), '.end parameter')),
    )),

    statement: $ => choice(
      $.annotation_directive,
      $.directive,
      $.expression,
      $.label,
      $.jmp_label,
    ),

    expression: $ => seq(
      $.opcode,
      optional(seq($.value, repeat(seq(',', $.value)))),
      '\n',
    ),

    opcode: $ => choice(...OPCODES),

    value: $ => choice(
      $.type,
      $.list,
      $.label,
      $.jmp_label,
      $.range,
      $.register,
      $.body,
      $.literal,
      $.enum_reference,
      $.subannotation_directive,
      $.method_handle,
      $.custom_invoke,
    ),

    directive: $ => choice(
      $.line_directive,
      $.locals_directive,
      $.local_directive,
      $.end_local_directive,
      $.restart_local_directive,
      $.registers_directive,
      $.param_directive,
      $.parameter_directive,
      $.catch_directive,
      $.catchall_directive,
      $.packed_switch_directive,
      $.sparse_switch_directive,
      $.array_data_directive,
      $.prologue_directive,
      $.epilogue_directive,
      $.source_directive,
    ),

    line_directive: $ => seq('.line', $.number),

    locals_directive: $ => seq('.locals', $.number),

    local_directive: $ => seq(
      '.local',
      $.register,
      optional(seq(
        ',',
        choice($.literal, $.identifier),
        ':',
        $.type,
        optional(seq(',', $.string)),
      )),
    ),

    end_local_directive: $ => seq('.end local', $.register),

    restart_local_directive: $ => seq('.restart local', $.register),

    registers_directive: $ => seq('.registers', $.number),

    catch_directive: $ => seq(
      '.catch',
      $.class_identifier,
      '{',
      choice(label_pair($.label), label_pair($.jmp_label)),
    ),

    catchall_directive: $ => seq(
      '.catchall',
      '{',
      choice(label_pair($.label), label_pair($.jmp_label)),
    ),

    packed_switch_directive: $ => seq(
      '.packed-switch',
      $.number,
      repeat(choice($.label, $.jmp_label)),
      '.end packed-switch',
    ),

    sparse_switch_directive: $ => seq(
      '.sparse-switch',
      repeat(seq($.number, '->', $.label)),
      '.end sparse-switch',
    ),

    array_data_directive: $ => seq(
      '.array-data',
      field('element_width', $.number),
      optional(field('value', repeat1($.number))),
      '.end array-data',
    ),

    prologue_directive: $ => '.prologue',

    epilogue_directive: $ => '.epilogue',

    class_identifier: $ => seq(
      alias($._class_prefix, 'L'),
      alias($._class_component, $.identifier),
      repeat(seq('/', alias($._class_component, $.identifier))),
      ';',
    ),

    // Both label forms stay nodes over their one token.
    label: $ => prec(0, /:([^\s:BCFIJSVZ]([^\s:]\w*)?|:([^\s:I]\w*)?|[BCFJSVZ]\w*)/),

    jmp_label: $ => prec(0, /\w+:/),

    method_identifier: $ => '-',

    body: $ => choice(
      $._field_body,
      $.method_signature,
      alias($._method_signature_body, $.method_signature),
      $._full_field_body,
      $.full_method_signature,
    ),

    _field_body: $ => seq(
      alias(choice($.identifier, $.number), $.field_identifier),
      ':',
      alias($.type, $.field_type),
    ),

    method_signature: $ => choice(
      seq(alias(choice($.identifier, $.number), $.method_identifier), $._method_signature_body),
      seq(
        alias($.method_identifier, $.method_identifier),
        alias($.identifier, $.method_identifier),
        $._method_signature_body,
      ),
    ),

    _method_signature_body: $ => seq(
      '(',
      optional(alias(repeat1($.type), $.parameters)),
      ')',
      $.type,
    ),

    method_handle: $ => seq(
      $.opcode,
      '@',
      choice($._full_field_body, $.full_method_signature),
    ),

    _full_field_body: $ => seq(
      choice($.class_identifier, $.array_type),
      '->',
      $._field_body,
    ),

    full_method_signature: $ => seq(
      choice($.class_identifier, $.array_type),
      '->',
      $.method_signature,
    ),

    custom_invoke: $ => {
      const argument = choice($.string, $.body, $.method_handle);
      return seq(
        $.identifier,
        '(',
        optional(seq(argument, repeat(seq(',', argument)))),
        ')',
        '@',
        $.class_identifier,
        '->',
        $.method_signature,
      );
    },

    type: $ => choice($.primitive_type, $.class_identifier, $.array_type),

    array_type: $ => seq('[', $.type),

    // The letter of a primitive type. The second form, of higher precedence,
    // always wins; the first keeps the letters out of the keyword lexer, so
    // that a run such as "II" in a signature is cut into single letters.
    primitive_type: $ => choice(
      /[BCDFIJSVZ]/,
      token(prec(1, /[BCDFIJSVZ]/)),
    ),

    access_modifiers: $ => repeat1($.access_modifier),

    _method_access_modifiers: $ => repeat1(choice($.access_modifier, 'constructor')),

    access_modifier: $ => choice(...ACCESS_FLAGS),

    enum_reference: $ => seq('.enum', choice($._field_body, $._full_field_body)),

    register: $ => choice($.variable, $.parameter),

    variable: $ => token.immediate(/v[0-9]+/),

    parameter: $ => token.immediate(/p[0-9]+/),

    list: $ => seq(
      '{',
      optional(seq($.value, repeat(seq(',', $.value)))),
      '}',
    ),

    range: $ => seq(
      '{',
      choice(
        seq(field('start', $.register), '..', field('end', $.register)),
        seq(field('start', $.number), '..', field('end', $.number)),
        seq(field('start', $.jmp_label), '..', field('end', $.jmp_label)),
      ),
      '}',
    ),

    literal: $ => choice(
      $.number,
      $.float,
      $.NaN,
      $.Infinity,
      $.string,
      $.boolean,
      $.character,
      $.null,
    ),

    number: $ => /[+-]?(0[xX][0-9A-Fa-f](_?[0-9A-Fa-f])*|[0-9](_?[0-9])*)[LlSsTt]?/,

    float: $ => /-?([0-9]+(\.[0-9]+)?|\.[0-9]+)([eE][+-]?[0-9]+)?f?/,

    NaN: $ => token(prec(1, /NaNf?/)),

    Infinity: $ => token(prec(1, /-?Infinity/)),

    string: $ => seq(
      '"',
      repeat(choice($.string_fragment, $._escape_sequence)),
      '"',
    ),

    string_fragment: $ => token(prec(1, /[^"\\]+/)),

    _escape_sequence: $ => choice(
      token.immediate(/\\[^"'?\\abfnrtvux]/),
      $.escape_sequence,
    ),

    escape_sequence: $ => token.immediate(
      /\\(["'?\\abfnrtv]|[0-7]{2,3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|u\{[0-9A-Fa-f]+\})/,
    ),

    boolean: $ => choice('true', 'false'),

    character: $ => seq("'", optional(choice(/[^'\\]/, $._escape_sequence)), "'"),

    null: $ => 'null',

    comment: $ => /#[^\n]*/,


  },
});
