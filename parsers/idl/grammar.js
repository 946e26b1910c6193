// OMG IDL: modules and template modules, constants, data types,
// exceptions, interfaces, value types, the component model, annotation
// declarations and applications (also the "//@" line form), and define,
// include and other preprocessor lines. One generated lexer reads every
// token: keywords are literal tokens, valid only where the grammar admits
// them, and the words of the built-in annotations match in any case.

// A word matched with each letter in either case.

const { commaSep1 } = require('../helpers.js');

const ci = word => new RegExp(word.split('').map(c =>
  /[a-z]/i.test(c) ? `[${c.toLowerCase()}${c.toUpperCase()}]` : c,
).join(''));

module.exports = grammar({
  name: 'idl',

  extras: $ => [
    /\s/,
    /\\\r?\n/,
    $.comment,
  ],

  rules: {
    specification: $ => repeat($.definition),

    // Types

    signed_short_int: $ => choice('short', 'int16'),

    signed_long_int: $ => choice('long', 'int32'),

    signed_longlong_int: $ => choice('long long', 'int64'),

    unsigned_int: $ => choice(
      $.unsigned_short_int,
      $.unsigned_long_int,
      $.unsigned_longlong_int,
      $.unsigned_tiny_int,
    ),

    unsigned_tiny_int: $ => 'uint8',

    boolean_type: $ => 'boolean',

    fixed_pt_const_type: $ => 'fixed',

    octet_type: $ => 'octet',

    signed_tiny_int: $ => 'int8',

    integer_type: $ => choice($.signed_int, $.unsigned_int),

    signed_int: $ => choice(
      $.signed_short_int,
      $.signed_long_int,
      $.signed_longlong_int,
      $.signed_tiny_int,
    ),

    unsigned_short_int: $ => choice('unsigned short', 'uint16'),

    unsigned_long_int: $ => choice('unsigned long', 'uint32'),

    unsigned_longlong_int: $ => choice('unsigned long long', 'uint64'),

    floating_pt_type: $ => choice('float', 'double', 'long double'),

    char_type: $ => 'char',

    wide_char_type: $ => 'wchar',

    scoped_name: $ => choice(
      $.identifier,
      seq('::', $.identifier),
      seq($.scoped_name, '::', $.identifier),
    ),

    string_type: $ => seq('string', optional(seq('<', $.positive_int_const, '>'))),

    wide_string_type: $ => seq('wstring', optional(seq('<', $.positive_int_const, '>'))),

    type_spec: $ => choice($.simple_type_spec, $.template_type_spec),

    // A bare name where a type or an expression may stand is a type.
    simple_type_spec: $ => choice($.base_type_spec, prec(1, $.scoped_name)),

    base_type_spec: $ => choice(
      $.integer_type,
      $.floating_pt_type,
      $.char_type,
      $.wide_char_type,
      $.boolean_type,
      $.octet_type,
      $.any_type,
      $.object_type,
      $.value_base_type,
    ),

    any_type: $ => 'any',

    fixed_pt_type: $ => seq(
      'fixed', '<', $.positive_int_const, ',', $.positive_int_const, '>',
    ),

    template_type_spec: $ => choice(
      $.sequence_type,
      $.string_type,
      $.wide_string_type,
      $.fixed_pt_type,
      $.map_type,
      $.template_type,
    ),

    template_type: $ => seq(
      $.identifier, '<', commaSep1($.type_spec), '>',
    ),

    sequence_type: $ => seq(
      'sequence', '<', $.type_spec, optional(seq(',', $.positive_int_const)), '>',
    ),

    map_type: $ => seq(
      'map', '<', $.type_spec, ',', $.type_spec,
      optional(seq(',', $.positive_int_const)), '>',
    ),

    // Constant expressions: one rule per level, loosest first.

    positive_int_const: $ => $.const_expr,

    const_expr: $ => $.or_expr,

    or_expr: $ => choice($.xor_expr, seq($.or_expr, '|', $.xor_expr)),

    xor_expr: $ => choice($.and_expr, seq($.xor_expr, '^', $.and_expr)),

    and_expr: $ => choice($.shift_expr, seq($.and_expr, '&', $.shift_expr)),

    shift_expr: $ => choice(
      $.add_expr,
      seq($.shift_expr, choice('>>', '<<'), $.add_expr),
    ),

    add_expr: $ => choice(
      $.mult_expr,
      seq($.add_expr, choice('+', '-'), $.mult_expr),
    ),

    mult_expr: $ => choice(
      $.unary_expr,
      seq($.mult_expr, choice('*', '/', '%'), $.unary_expr),
    ),

    unary_expr: $ => choice(
      seq($.unary_operator, $.primary_expr),
      $.primary_expr,
    ),

    primary_expr: $ => choice(
      $.scoped_name,
      $.literal,
      seq('(', $.const_expr, ')'),
    ),

    // A leading sign is an operator wherever an operator may stand.
    unary_operator: $ => prec(1, choice('-', '+', '~')),

    // Literals

    literal: $ => choice(
      $.integer_literal,
      $.floating_pt_literal,
      $.fixed_pt_literal,
      $.char_literal,
      $.wide_character_literal,
      $.boolean_literal,
      $.string_literal,
      $.wide_string_literal,
    ),

    integer_literal: $ => seq(
      optional($.integer_sign),
      choice($.dec_number, $.oct_number, $.hex_number, $.bin_number),
    ),

    integer_sign: $ => choice('+', '-'),

    bin_number: $ => /0[bB][01]+/,

    oct_number: $ => choice(/0[0-7]+/, /0o[0-7]+/),

    dec_number: $ => choice('0', /[1-9][0-9]*/),

    hex_number: $ => /0[xX][0-9a-fA-F]+/,

    floating_pt_literal: $ => seq(
      optional($.integer_sign),
      $.dec_number,
      '.',
      $.dec_number,
      optional(/[eE]/),
    ),

    fixed_pt_literal: $ => seq(
      optional($.integer_sign),
      $.dec_number,
      '.',
      $.dec_number,
      /[dD]/,
    ),

    escape_sequence: $ => /\\([^xuU0-9]|[0-9]{1,3}|x[0-9a-fA-F]{2}|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8})/,

    string_literal: $ => seq(
      '"',
      repeat(choice($.escape_sequence, $.string_content)),
      '"',
    ),

    // Beats the comment openers: "//" and "/*" inside a string are text.
    string_content: $ => token.immediate(prec(1, /[^"\\\n]+/)),

    wide_string_literal: $ => seq(
      'L',
      '"',
      repeat(choice($.escape_sequence, $.string_content)),
      '"',
    ),

    char_literal: $ => seq(
      '\'',
      repeat1(choice($.escape_sequence, $.character)),
      '\'',
    ),

    character: $ => token.immediate(/[^'\n]/),

    wide_character_literal: $ => seq(
      'L',
      '\'',
      repeat1(choice($.escape_sequence, $.character)),
      '\'',
    ),

    boolean_literal: $ => choice('TRUE', 'FALSE'),

    // Preprocessor lines

    preproc_define: $ => seq('#define', $.args),

    args: $ => /[^\n]*/,

    preproc_call: $ => seq(
      field('directive', $.preproc_directive),
      optional(field('argument', $.preproc_arg)),
      token.immediate(/\r?\n/),
    ),

    preproc_directive: $ => /#[ \t]*[a-zA-Z0-9][a-zA-Z0-9_]*/,

    // Yields to the comment openers at its start.
    preproc_arg: $ => token(prec(-1, /\S([^\/\n]|\/[^*]|\\\r?\n)*/)),

    preproc_include: $ => seq(
      $.keyword_include,
      field('path', choice($.identifier, $.string_literal, $.system_lib_string)),
      token.immediate(/\r?\n/),
    ),

    // Stops a directive name that merely begins with "include".
    keyword_include: $ => token(prec(1, /#[ \t]*include/)),

    system_lib_string: $ => seq('<', $.system_lib_path, '>'),

    system_lib_path: $ => /([^>\n]|\\>)*/,

    // Exceptions and interfaces

    except_dcl: $ => seq(
      repeat($.annotation_appl),
      'exception',
      $.identifier,
      '{',
      repeat($.member),
      '}',
    ),

    interface_dcl: $ => seq(
      repeat($.annotation_appl),
      choice($.interface_def, $.interface_forward_dcl),
    ),

    interface_kind: $ => seq(optional(choice('local', 'abstract')), 'interface'),

    interface_forward_dcl: $ => seq($.interface_kind, $.identifier),

    interface_def: $ => seq(
      $.interface_header,
      '{',
      optional($.interface_body),
      '}',
    ),

    interface_header: $ => seq(
      $.interface_kind,
      $.identifier,
      optional($.interface_inheritance_spec),
    ),

    interface_inheritance_spec: $ => seq(':', commaSep1($.interface_name)),

    interface_name: $ => $.scoped_name,

    interface_body: $ => repeat1($.export),

    export: $ => seq(
      choice(
        $.op_dcl,
        $.op_oneway_dcl,
        $.op_with_context,
        $.attr_dcl,
        $.type_dcl,
        $.const_dcl,
        $.except_dcl,
        $.type_id_dcl,
        $.import_dcl,
        $.value_dcl,
      ),
      ';',
    ),

    op_dcl: $ => seq(
      repeat($.annotation_appl),
      $.op_type_spec,
      $.identifier,
      '(',
      optional($.parameter_dcls),
      ')',
      optional($.raises_expr),
    ),

    op_type_spec: $ => choice($.type_spec, 'void'),

    parameter_dcls: $ => commaSep1($.param_dcl),

    param_dcl: $ => seq(
      repeat($.annotation_appl),
      optional($.param_attribute),
      $.type_spec,
      $.simple_declarator,
    ),

    param_attribute: $ => choice('in', 'out', 'inout'),

    raises_expr: $ => seq('raises', '(', commaSep1($.scoped_name), ')'),

    attr_dcl: $ => seq(
      repeat($.annotation_appl),
      choice($.readonly_attr_spec, $.attr_spec),
    ),

    readonly_attr_spec: $ => seq(
      'readonly', 'attribute', $.type_spec, $.readonly_attr_declarator,
    ),

    readonly_attr_declarator: $ => seq(
      $.simple_declarator,
      optional(choice(
        $.raises_expr,
        repeat1(seq(',', $.simple_declarator)),
      )),
    ),

    attr_spec: $ => seq('attribute', $.type_spec, $.attr_declarator),

    attr_declarator: $ => seq(
      $.simple_declarator,
      optional(choice(
        $.attr_raises_expr,
        repeat1(seq(',', $.simple_declarator)),
      )),
    ),

    attr_raises_expr: $ => choice(
      seq($.get_excep_expr, optional($.set_excep_expr)),
      $.set_excep_expr,
    ),

    get_excep_expr: $ => seq('getraises', $.exception_list),

    set_excep_expr: $ => seq('setraises', $.exception_list),

    exception_list: $ => seq('(', commaSep1($.scoped_name), ')'),

    // Bitsets and bitmasks

    bitset_dcl: $ => seq(
      'bitset',
      $.identifier,
      optional(seq(':', $.scoped_name)),
      '{',
      repeat($.bitfield),
      '}',
    ),

    bitfield: $ => seq($.bitfield_spec, repeat($.identifier), ';'),

    bitfield_spec: $ => seq(
      'bitfield',
      '<',
      $.positive_int_const,
      optional(seq(',', $.destination_type)),
      '>',
    ),

    destination_type: $ => choice($.boolean_type, $.octet_type, $.integer_type),

    bitmask_dcl: $ => seq(
      'bitmask',
      $.identifier,
      '{',
      optional(commaSep1($.bit_value)),
      optional(','),
      '}',
    ),

    bit_value: $ => seq(repeat($.annotation_appl), $.identifier),

    // Annotation declarations

    annotation_dcl: $ => seq(
      '@annotation',
      optional($.interface_kind),
      $.identifier,
      '{',
      repeat($.annotation_body),
      '}',
    ),

    annotation_body: $ => choice(
      $.annotation_member,
      seq(choice($.enum_dcl, $.const_dcl, $.typedef_dcl), ';'),
    ),

    annotation_member: $ => seq(
      optional('attribute'),
      $.annotation_member_type,
      $.simple_declarator,
      optional(seq('default', $.const_expr)),
      ';',
    ),

    // A bare scoped name is the member type itself.
    annotation_member_type: $ => choice(
      $.const_type,
      $.any_const_type,
      prec(1, $.scoped_name),
    ),

    any_const_type: $ => 'any',

    // Annotation applications

    annotation_appl: $ => choice(
      seq('@', choice($.annotation_appl_custom_body, $.annotation_appl_builtin_body)),
      $.extend_annotation_appl,
    ),

    extend_annotation_appl: $ => seq(
      '//@',
      choice($.annotation_appl_custom_body, $.annotation_appl_builtin_body),
      repeat($.annotation_appl),
      /\r?\n/,
    ),

    // A "::" after the name continues the name.
    annotation_appl_custom_body: $ => prec.right(1, seq(
      $.scoped_name,
      optional(seq('(', optional($.annotation_appl_params), ')')),
    )),

    annotation_appl_params: $ => commaSep1($.annotation_appl_param),

    annotation_appl_param: $ => choice(
      $.const_expr,
      seq($.identifier, '=', $.const_expr),
    ),

    annotation_appl_builtin_body: $ => choice(
      $.annotation_appl_choice,
      $.annotation_appl_empty,
      $.annotation_appl_dds_service,
      $.annotation_appl_id,
      $.annotation_appl_autoid,
      $.annotation_appl_optional,
      $.annotation_appl_position,
      $.annotation_appl_value,
      $.annotation_appl_extensibility,
      $.annotation_appl_final,
      $.annotation_appl_appendable,
      $.annotation_appl_mutable,
      $.annotation_appl_key,
      $.annotation_appl_must_understand,
      $.annotation_appl_default_literal,
      $.annotation_appl_default,
      $.annotation_appl_range,
      $.annotation_appl_min,
      $.annotation_appl_max,
      $.annotation_appl_unit,
      $.annotation_appl_bit_bound,
      $.annotation_appl_external,
      $.annotation_appl_nested,
      $.annotation_appl_verbatim,
      $.annotation_appl_service,
      $.annotation_appl_oneway,
      $.annotation_appl_ami,
      $.annotation_appl_hashid,
      $.annotation_appl_default_nested,
      $.annotation_appl_ignore_literal_names,
      $.annotation_appl_try_construct,
      $.try_construct_fail_action,
      $.annotation_appl_non_serialized,
      $.annotation_appl_data_representation,
      $.data_representation_mask,
      $.annotation_appl_topic,
      $.annotation_appl_dds_request_topic,
      $.annotation_appl_dds_reply_topic,
    ),

    annotation_appl_id: $ => seq(
      field('name', alias(ci('id'), $.anno_name)), '(', $.integer_literal, ')',
    ),

    annotation_appl_autoid: $ => seq(
      field('name', alias(ci('autoid'), $.anno_name)),
      optional(seq('(', optional($.autoid_kind), ')')),
    ),

    autoid_kind: $ => choice(ci('sequential'), ci('hash')),

    annotation_appl_optional: $ => seq(
      field('name', alias(ci('optional'), $.anno_name)),
      optional(seq('(', optional($.positive_int_const), ')')),
    ),

    annotation_appl_position: $ => seq(
      field('name', alias(ci('position'), $.anno_name)), '(', $.positive_int_const, ')',
    ),

    annotation_appl_value: $ => seq(
      field('name', alias(ci('value'), $.anno_name)), '(', $.const_expr, ')',
    ),

    annotation_appl_extensibility: $ => seq(
      field('name', alias(ci('extensibility'), $.anno_name)), '(', $.extensibility_kind, ')',
    ),

    extensibility_kind: $ => choice(/final/i, /appendable/i, /mutable/i),

    annotation_appl_final: $ => field('name', alias(ci('final'), $.anno_name)),

    annotation_appl_appendable: $ => field('name', alias(ci('appendable'), $.anno_name)),

    annotation_appl_mutable: $ => field('name', alias(ci('mutable'), $.anno_name)),

    annotation_appl_key: $ => seq(
      field('name', alias(ci('key'), $.anno_name)),
      optional(seq('(', $.positive_int_const, ')')),
    ),

    annotation_appl_must_understand: $ => seq(
      field('name', alias(ci('must_understand'), $.anno_name)),
      optional(seq('(', $.positive_int_const, ')')),
    ),

    annotation_appl_default_literal: $ => field('name', alias(ci('default_literal'), $.anno_name)),

    annotation_appl_default: $ => seq(
      field('name', alias(ci('default'), $.anno_name)), '(', $.const_expr, ')',
    ),

    annotation_appl_range: $ => seq(
      field('name', alias(ci('range'), $.anno_name)),
      '(',
      field('min', $.min_expr),
      ',',
      field('max', $.max_expr),
      ')',
    ),

    min_expr: $ => seq(alias(ci('min'), $.range_kind), '=', $.positive_int_const),

    max_expr: $ => seq(alias(ci('max'), $.range_kind), '=', $.positive_int_const),

    annotation_appl_min: $ => seq(
      field('name', alias(ci('min'), $.anno_name)), '(', $.positive_int_const, ')',
    ),

    annotation_appl_max: $ => seq(
      field('name', alias(ci('max'), $.anno_name)), '(', $.positive_int_const, ')',
    ),

    annotation_appl_unit: $ => seq(
      field('name', alias(ci('unit'), $.anno_name)), '(', $.const_expr, ')',
    ),

    annotation_appl_bit_bound: $ => seq(
      field('name', alias(ci('bit_bound'), $.anno_name)), '(', $.positive_int_const, ')',
    ),

    annotation_appl_external: $ => seq(
      field('name', alias(ci('external'), $.anno_name)),
      optional(seq('(', $.positive_int_const, ')')),
    ),

    annotation_appl_nested: $ => seq(
      field('name', alias(ci('nested'), $.anno_name)),
      optional(seq('(', $.positive_int_const, ')')),
    ),

    annotation_appl_verbatim: $ => seq(
      field('name', alias(ci('verbatim'), $.anno_name)),
      '(',
      optional(field('language', seq($.verbatim_language, ','))),
      optional(field('placement', seq($.placement_kind, ','))),
      field('text', $.const_expr),
      ')',
    ),

    verbatim_language: $ => choice('*', ci('c'), /c+i+/, ci('java'), ci('idl')),

    placement_kind: $ => choice(
      ci('begin_file'),
      ci('before_declaration'),
      ci('begin_declaration'),
      ci('end_declaration'),
      ci('after_declaration'),
      ci('end_file'),
    ),

    annotation_appl_service: $ => seq(
      field('name', alias(ci('service'), $.anno_name)),
      optional(seq('(', $.service_platform, ')')),
    ),

    service_platform: $ => choice('*', ci('corba'), ci('dds')),

    annotation_appl_oneway: $ => seq(
      field('name', alias(ci('oneway'), $.anno_name)),
      optional(seq('(', $.const_expr, ')')),
    ),

    annotation_appl_ami: $ => seq(
      field('name', alias(ci('ami'), $.anno_name)),
      optional(seq('(', $.const_expr, ')')),
    ),

    annotation_appl_hashid: $ => seq(
      field('name', alias(/hashid/, $.anno_name)),
      optional(seq('(', $.const_expr, ')')),
    ),

    annotation_appl_default_nested: $ => seq(
      field('name', alias(ci('default_nested'), $.anno_name)),
      optional(seq('(', $.const_expr, ')')),
    ),

    annotation_appl_ignore_literal_names: $ => seq(
      field('name', alias(ci('ignore_literal_names'), $.anno_name)),
      optional(seq('(', $.const_expr, ')')),
    ),

    annotation_appl_try_construct: $ => seq(
      field('name', alias(ci('try_construct'), $.anno_name)),
      optional(seq('(', $.try_construct_fail_action, ')')),
    ),

    try_construct_fail_action: $ => choice(ci('discard'), ci('use_default'), ci('trim')),

    annotation_appl_non_serialized: $ => seq(
      field('name', alias(ci('non_serialized'), $.anno_name)),
      optional(seq('(', $.boolean_literal, ')')),
    ),

    annotation_appl_data_representation: $ => seq(
      field('name', alias(ci('data_representation'), $.anno_name)),
      '(',
      optional(seq('allowed_kinds', '=')),
      $.data_representation_mask,
      repeat(seq('|', $.data_representation_mask)),
      ')',
    ),

    data_representation_mask: $ => choice(ci('xcdr'), ci('xcdr1'), ci('xml'), ci('xcdr2')),

    annotation_appl_topic: $ => seq(
      field('name', ci('topic')),
      optional(seq(
        '(',
        choice(
          seq(field('name', $.const_expr), optional(seq(',', field('platform', $.topic_platform)))),
          field('platform', $.topic_platform),
        ),
        ')',
      )),
    ),

    topic_platform: $ => choice('*', ci('dds')),

    annotation_appl_choice: $ => ci('choice'),

    annotation_appl_empty: $ => ci('empty'),

    annotation_appl_dds_service: $ => ci('ddsservice'),

    annotation_appl_dds_request_topic: $ => seq(
      field('name', alias(ci('ddsrequesttopic'), $.anno_name)),
      '(',
      optional(seq($.arg_key, '=')),
      $.const_expr,
      ')',
    ),

    arg_key: $ => ci('name'),

    annotation_appl_dds_reply_topic: $ => seq(
      field('name', alias(ci('ddsreplytopic'), $.anno_name)),
      '(',
      optional(seq($.arg_key, '=')),
      $.const_expr,
      ')',
    ),

    // Template modules

    // After "module" and a plain name, "<" always opens formal parameters.
    template_module_dcl: $ => prec(1, seq(
      'module',
      $.identifier,
      '<',
      $.formal_parameters,
      '>',
      '{',
      repeat($.tpl_definition),
      '}',
    )),

    formal_parameters: $ => commaSep1($.formal_parameter),

    formal_parameter: $ => seq($.formal_parameter_type, $.identifier),

    formal_parameter_type: $ => choice(
      'typename', 'interface', 'valuetype', 'eventtype', 'struct', 'union',
      'exception', 'enum', 'sequence',
      seq('const', $.const_type),
      $.sequence_type,
      $.simple_type_spec,
    ),

    tpl_definition: $ => choice(
      $.definition,
      seq($.template_module_ref, ';'),
    ),

    template_module_inst: $ => seq(
      'module',
      $.scoped_name,
      '<',
      $.actual_parameters,
      '>',
      $.identifier,
    ),

    actual_parameters: $ => commaSep1($.actual_parameter),

    actual_parameter: $ => choice($.type_spec, $.const_expr),

    template_module_ref: $ => seq(
      'alias',
      $.scoped_name,
      '<',
      $.formal_parameter_names,
      '>',
      $.identifier,
    ),

    formal_parameter_names: $ => commaSep1($.identifier),

    // Value types

    value_dcl: $ => choice(
      $.value_def,
      $.value_abs_def,
      $.value_box_def,
      $.value_forward_dcl,
    ),

    value_def: $ => seq($.value_header, '{', repeat($.value_element), '}'),

    value_kind: $ => seq(optional('custom'), 'valuetype'),

    value_header: $ => seq(
      $.value_kind,
      $.identifier,
      optional($.value_inheritance_spec),
    ),

    value_inheritance_spec: $ => choice(
      seq(
        ':',
        optional('truncatable'),
        commaSep1($.value_name),
        optional(seq('supports', commaSep1($.interface_name))),
      ),
      $.value_supports,
      seq($.value_inheritance, optional($.value_supports)),
    ),

    // Never produced: the ":" forms of value_inheritance_spec always win.
    value_inheritance: $ => prec(-1, seq(':', $.value_name)),

    value_supports: $ => seq('supports', $.interface_name),

    value_name: $ => $.scoped_name,

    value_element: $ => choice($.export, $.state_member, $.init_dcl),

    state_member: $ => seq(
      choice('public', 'private'),
      $.type_spec,
      $.declarators,
      ';',
    ),

    init_dcl: $ => seq(
      'factory',
      $.identifier,
      '(',
      optional($.init_param_dcls),
      ')',
      optional($.raises_expr),
      ';',
    ),

    init_param_dcls: $ => commaSep1($.init_param_dcl),

    init_param_dcl: $ => seq('in', $.type_spec, $.simple_declarator),

    value_forward_dcl: $ => seq($.value_kind, $.identifier),

    // Typedefs and declarators

    typedef_dcl: $ => seq('typedef', $.type_declarator),

    type_declarator: $ => seq(
      choice($.simple_type_spec, $.template_type_spec, $.constr_type_dcl),
      $.any_declarators,
    ),

    any_declarators: $ => commaSep1($.any_declarator),

    any_declarator: $ => choice($.simple_declarator, $.array_declarator),

    simple_declarator: $ => $.identifier,

    declarator: $ => choice($.simple_declarator, $.array_declarator),

    declarators: $ => commaSep1($.declarator),

    array_declarator: $ => seq($.identifier, repeat1($.fixed_array_size)),

    fixed_array_size: $ => seq('[', $.positive_int_const, ']'),

    // Enums and unions

    enum_dcl: $ => seq(
      'enum',
      $.identifier,
      '{',
      optional(commaSep1($.enumerator)),
      optional(','),
      '}',
    ),

    enumerator: $ => seq(repeat($.annotation_appl), $.identifier),

    union_dcl: $ => choice($.union_def, $.union_forward_dcl),

    union_forward_dcl: $ => seq('union', $.identifier),

    union_def: $ => seq(
      'union',
      $.identifier,
      'switch',
      '(',
      $.switch_type_spec,
      ')',
      '{',
      repeat($.case),
      '}',
    ),

    case: $ => seq(repeat1($.case_label), $.element_spec, ';'),

    case_label: $ => choice(
      seq('case', $.const_expr, ':'),
      seq('default', ':'),
    ),

    element_spec: $ => choice(
      seq(repeat($.annotation_appl), $.type_spec, $.declarator),
      seq($.constr_type_dcl, $.declarator),
    ),

    switch_type_spec: $ => choice(
      $.integer_type,
      $.char_type,
      $.wide_char_type,
      $.boolean_type,
      $.octet_type,
      $.scoped_name,
    ),

    // Repository ids, prefixes and imports

    type_id_dcl: $ => seq('typeid', $.scoped_name, $.string_literal),

    type_prefix_dcl: $ => seq('typeprefix', $.scoped_name, $.string_literal),

    import_dcl: $ => seq('import', $.imported_scope),

    imported_scope: $ => choice($.scoped_name, $.string_literal),

    object_type: $ => 'Object',

    // Operations

    op_oneway_dcl: $ => seq(
      'oneway',
      'void',
      $.identifier,
      '(',
      optional($.in_parameter_dcls),
      ')',
    ),

    in_parameter_dcls: $ => commaSep1($.in_param_dcl),

    in_param_dcl: $ => seq('in', $.type_spec, $.simple_declarator),

    op_with_context: $ => seq(choice($.op_dcl, $.op_oneway_dcl), $.context_expr),

    context_expr: $ => seq(
      'context',
      '(',
      optional(commaSep1($.string_literal)),
      ')',
    ),

    value_base_type: $ => 'ValueBase',

    value_box_def: $ => seq($.value_kind, $.identifier, $.type_spec),

    value_abs_def: $ => seq(
      'abstract',
      'valuetype',
      $.identifier,
      optional($.value_inheritance_spec),
      '{',
      repeat($.export),
      '}',
    ),

    // Components and homes

    component_dcl: $ => choice($.component_def, $.component_forward_dcl),

    component_forward_dcl: $ => seq('component', $.identifier),

    component_def: $ => seq(
      $.component_header,
      '{',
      optional($.component_body),
      '}',
    ),

    component_header: $ => seq(
      'component',
      $.identifier,
      optional($.component_inheritance_spec),
      optional($.supported_interface_spec),
    ),

    component_inheritance_spec: $ => seq(':', $.scoped_name),

    component_body: $ => repeat1($.component_export),

    component_export: $ => seq(
      choice(
        $.provides_dcl,
        $.uses_dcl,
        $.attr_dcl,
        $.emits_dcl,
        $.publishes_dcl,
        $.consumes_dcl,
        $.port_dcl,
      ),
      ';',
    ),

    provides_dcl: $ => seq('provides', $.interface_type, $.identifier),

    interface_type: $ => choice($.scoped_name, 'Object'),

    uses_dcl: $ => seq('uses', optional('multiple'), $.interface_type, $.identifier),

    home_dcl: $ => seq($.home_header, '{', optional($.home_body), '}'),

    home_header: $ => seq(
      'home',
      $.identifier,
      optional($.home_inheritance_spec),
      optional($.supported_interface_spec),
      'manages',
      $.scoped_name,
      optional($.primary_key_spec),
    ),

    home_inheritance_spec: $ => seq(':', $.scoped_name),

    home_body: $ => repeat1($.home_export),

    home_export: $ => choice(
      $.export,
      seq(choice($.factory_dcl, $.finder_dcl), ';'),
    ),

    factory_dcl: $ => seq(
      'factory',
      $.identifier,
      '(',
      optional($.factory_param_dcls),
      ')',
      optional($.raises_expr),
    ),

    factory_param_dcls: $ => commaSep1($.factory_param_dcl),

    factory_param_dcl: $ => seq('in', $.type_spec, $.simple_declarator),

    supported_interface_spec: $ => seq('supports', commaSep1($.scoped_name)),

    emits_dcl: $ => seq('emits', $.scoped_name, $.identifier),

    publishes_dcl: $ => seq('publishes', $.scoped_name, $.identifier),

    consumes_dcl: $ => seq('consumes', $.scoped_name, $.identifier),

    primary_key_spec: $ => seq('primarykey', $.scoped_name),

    finder_dcl: $ => seq(
      'finder',
      $.identifier,
      '(',
      optional($.init_param_dcls),
      ')',
      optional($.raises_expr),
    ),

    // Event types

    event_dcl: $ => choice($.event_def, $.event_abs_def, $.event_forward_dcl),

    event_forward_dcl: $ => seq(optional('abstract'), 'eventtype', $.identifier),

    event_abs_def: $ => seq(
      'abstract',
      'eventtype',
      $.identifier,
      optional($.value_inheritance_spec),
      '{',
      repeat($.export),
      '}',
    ),

    event_def: $ => seq($.event_header, '{', repeat($.value_element), '}'),

    event_header: $ => seq(
      optional('custom'),
      'eventtype',
      $.identifier,
      optional($.value_inheritance_spec),
    ),

    // Port types and connectors

    porttype_dcl: $ => choice($.porttype_def, $.porttype_forward_dcl),

    porttype_forward_dcl: $ => seq('porttype', $.identifier),

    porttype_def: $ => seq('porttype', $.identifier, '{', optional($.port_body), '}'),

    port_body: $ => seq($.port_ref, repeat($.port_export)),

    port_ref: $ => seq(choice($.provides_dcl, $.uses_dcl, $.port_dcl), ';'),

    port_export: $ => choice($.port_ref, seq($.attr_dcl, ';')),

    port_dcl: $ => seq(choice('port', 'mirrorport'), $.scoped_name, $.identifier),

    connector_dcl: $ => seq(
      $.connector_header,
      '{',
      repeat1($.connector_export),
      '}',
    ),

    connector_header: $ => seq(
      'connector',
      $.identifier,
      optional($.connector_inherit_spec),
    ),

    connector_inherit_spec: $ => seq(':', $.scoped_name),

    connector_export: $ => choice($.port_ref, seq($.attr_dcl, ';')),

    // Top level, modules and data types

    definition: $ => choice(
      $.preproc_define,
      $.preproc_call,
      $.preproc_include,
      seq(
        choice(
          $.module_dcl,
          $.template_module_dcl,
          $.template_module_inst,
          $.const_dcl,
          $.type_dcl,
          $.except_dcl,
          $.interface_dcl,
          $.value_dcl,
          $.event_dcl,
          $.component_dcl,
          $.home_dcl,
          $.porttype_dcl,
          $.connector_dcl,
          $.annotation_dcl,
          $.type_id_dcl,
          $.type_prefix_dcl,
          $.import_dcl,
        ),
        optional(';'),
      ),
    ),

    type_dcl: $ => seq(
      repeat($.annotation_appl),
      choice($.constr_type_dcl, $.native_dcl, $.typedef_dcl),
    ),

    constr_type_dcl: $ => choice(
      $.struct_dcl,
      $.union_dcl,
      $.enum_dcl,
      $.bitset_dcl,
      $.bitmask_dcl,
    ),

    native_dcl: $ => seq('native', $.simple_declarator),

    identifier: $ => /[A-Za-z_][A-Za-z0-9_]*/,

    module_dcl: $ => seq(
      repeat($.annotation_appl),
      'module',
      $.identifier,
      '{',
      repeat($.definition),
      '}',
    ),

    struct_dcl: $ => choice($.struct_def, $.struct_forward_dcl),

    struct_forward_dcl: $ => seq('struct', $.identifier),

    struct_def: $ => seq(
      'struct',
      $.identifier,
      optional(seq(':', field('parent', $.scoped_name))),
      '{',
      repeat($.member),
      '}',
    ),

    // A "//@" line after the ";" annotates the next member, so the trailing
    // line annotation is never taken.
    member: $ => prec.left(seq(
      repeat($.annotation_appl),
      field('type', $.type_spec),
      field('identifier', $.declarators),
      optional($.default),
      ';',
      optional($.extend_annotation_appl),
    )),

    default: $ => seq('default', $.const_expr),

    const_dcl: $ => seq('const', $.const_type, $.identifier, '=', $.const_expr),

    const_type: $ => choice(
      $.integer_type,
      $.floating_pt_type,
      $.fixed_pt_const_type,
      $.char_type,
      $.wide_char_type,
      $.boolean_type,
      $.octet_type,
      $.string_type,
      $.wide_string_type,
      $.sequence_type,
      $.scoped_name,
    ),

    comment: $ => choice(
      seq('//', /(\\+(.|\r?\n)|[^\\\n])*/),
      seq('/*', /[^*]*\*+([^\/*][^*]*\*+)*/, '/'),
    ),
  },
});
