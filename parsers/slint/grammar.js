// Slint, a declarative language for user interfaces: components of
// element trees with properties, bindings, callbacks and functions,
// globals, interfaces, structs and enums, states and animations, and an
// expression language with units, gradients, translations and closures.
// Nested block comments come from the external scanner.

// Binding levels, loosest first.
const PREC = {
  CLOSURE: 1,
  OR_TERNARY: 2,
  AND: 3,
  COMPARISON: 4,
  ADD: 5,
  MULTIPLY: 6,
  UNARY: 7,
  MEMBER: 8,
  INDEX: 9,
  CALL: 10,
  // A "{" that may open an anonymous struct or a block.
  STRUCT: 1,
};

// A comma-separated list; a trailing comma and a lone comma are accepted.
const commaSepTrailing = rule => seq(
  optional(seq(rule, repeat(seq(',', rule)))),
  optional(','),
);

// A comma-separated list; a trailing comma is accepted, a lone one is not.
const commaSep = rule => optional(seq(rule, repeat(seq(',', rule)), optional(',')));

module.exports = grammar({
  name: 'slint',

  extras: $ => [/\s/, $.line_comment, $.block_comment],

  externals: $ => [$.block_comment],

  inline: $ => [$._keyword_name, $._keyword_type_name],

  conflicts: $ => [
    [$._assignment_value_block],
    [$.assignment_block],
    [$.unary_prec_operator, $.add_prec_operator],
    [$.parens_op, $.argument],
  ],

  rules: {
    sourcefile: $ => repeat($._definition),

    _definition: $ => choice(
      $.import_statement,
      $._export,
      $.rust_attr,
      $.component_definition,
      $.global_definition,
      $.interface_definition,
      $._local_type,
    ),

    _local_type: $ => choice($.struct_definition, $.enum_definition),

    _export: $ => choice($.export_statement, $.exported_definition),

    // Imports, exports and attributes

    export_type: $ => seq(
      field('local_name', $._type_identifier),
      optional(seq('as', field('export_name', $._type_identifier))),
    ),

    exported_definition: $ => seq(
      'export',
      choice(
        $.component_definition,
        $.global_definition,
        $.interface_definition,
        $._local_type,
      ),
    ),

    export_statement: $ => seq(
      'export',
      '{',
      commaSepTrailing($.export_type),
      '}',
      optional(seq('from', field('from', alias($._import_string, $.string_value)), ';')),
    ),

    _rust_attr_args: $ => seq(
      '(',
      repeat(choice(/[^()"]+/, $.string_value, $._rust_attr_args)),
      ')',
    ),

    rust_attr: $ => seq(
      repeat1(seq('@rust-attr', $._rust_attr_args)),
      choice(
        $.exported_definition,
        $.component_definition,
        $.global_definition,
        $.interface_definition,
        $._local_type,
      ),
    ),

    import_statement: $ => seq(
      'import',
      choice(
        alias($._import_string, $.string_value),
        seq(
          '{',
          commaSepTrailing($.import_type),
          '}',
          'from',
          alias($._import_string, $.string_value),
        ),
      ),
      ';',
    ),

    import_type: $ => seq(
      field('import_name', $.user_type_identifier),
      optional(seq('as', field('local_name', $.user_type_identifier))),
    ),

    // Components, element blocks, properties and bindings

    component: $ => seq(
      optional(seq(
        field('id', choice($.simple_identifier, $._keyword_name)),
        ':=',
      )),
      field('type', choice($.user_type_identifier, $._keyword_type_name)),
      $.block,
    ),

    component_definition: $ => seq(
      choice(
        seq('component', field('name', $.user_type_identifier)),
        seq(
          field('name', $.user_type_identifier),
          ':=',
          field('base_type', $.user_type_identifier),
        ),
      ),
      repeat($.component_modifier),
      $.block,
    ),

    component_modifier: $ => seq('inherits', field('base_type', $.user_type_identifier)),

    _property_type: $ => seq('<', field('type', $.type), '>'),

    imperative_block: $ => seq('{', repeat($.imperative_statement), '}'),

    // A ";" right after a statement joins it rather than forming an empty
    // statement.
    imperative_statement: $ => prec.right(choice(
      ';',
      $.return_statement,
      $.let_statement,
      seq($.if_expr, optional(';')),
      seq($.assignment_block, optional(';')),
      seq($.assignment_expr, optional(';')),
      seq($.expression, optional(';')),
    )),

    return_statement: $ => seq('return', optional($.expression), ';'),

    _binding: $ => field('binding', choice(
      seq($.expression, ';'),
      seq($.imperative_block, optional(';')),
    )),

    property_deprecation: $ => seq(
      '@deprecated',
      '(',
      field('message', $.string_value),
      ')',
    ),

    _member_attributes: $ => repeat1(choice(
      $.shadowable,
      $.testable,
      $.property_deprecation,
    )),

    shadowable: _ => '@shadowable',

    testable: _ => '@testable',

    property: $ => seq(
      optional(field('attributes', $._member_attributes)),
      optional(field('visibility', $.property_visibility)),
      'property',
      $._property_type,
      field('name', $.simple_identifier),
      choice(
        ';',
        seq(field('binding_op', ':'), $._binding),
        seq(field('binding_op', '<=>'), $.expression, ';'),
      ),
    ),

    binding_alias: $ => seq(
      optional(field('attributes', $._member_attributes)),
      optional(field('visibility', $.property_visibility)),
      optional('property'),
      field('name', choice($.simple_identifier, $._keyword_name)),
      '<=>',
      field('alias', $.expression),
      ';',
    ),

    implement_statement: $ => seq(
      'implement',
      field('interface', $.user_type_identifier),
      '<=>',
      field('target', $.simple_identifier),
      ';',
    ),

    // Globals, interfaces, structs and enums

    global_block: $ => seq('{', repeat(choice(
      $.property,
      $.binding_alias,
      $.callback,
      $.function_definition,
      $.callback_alias,
      $.callback_event,
      $.changed_event,
    )), '}'),

    global_definition: $ => seq(
      'global',
      field('name', $.user_type_identifier),
      optional(':='),
      $.global_block,
    ),

    interface_block: $ => seq('{', repeat(choice(
      $.property,
      $.callback,
      $.function_declaration,
    )), '}'),

    interface_definition: $ => seq(
      'interface',
      field('name', $.user_type_identifier),
      optional($.component_modifier),
      $.interface_block,
    ),

    struct_field_definition: $ => seq(
      field('name', $.simple_identifier),
      ':',
      field('type', $.type),
      optional(seq('=', field('default_value', $.expression))),
    ),

    struct_block: $ => seq('{', commaSepTrailing($.struct_field_definition), '}'),

    struct_definition: $ => seq(
      'struct',
      field('name', $.user_type_identifier),
      optional(':='),
      $.struct_block,
    ),

    enum_block: $ => seq(
      '{',
      commaSepTrailing(field('name', $.user_type_identifier)),
      '}',
    ),

    enum_definition: $ => seq(
      'enum',
      field('name', $.user_type_identifier),
      $.enum_block,
    ),

    anon_struct_assignment: $ => prec(PREC.STRUCT, seq(
      field('member', $.simple_identifier),
      ':',
      field('value', $.expression),
    )),

    anon_struct_block: $ => prec(PREC.STRUCT, seq(
      '{',
      commaSepTrailing($.anon_struct_assignment),
      '}',
    )),

    block: $ => seq('{', repeat($._block_statement), '}'),

    _block_statement: $ => choice(
      $.component,
      $.children_identifier,
      $.property,
      $.binding_alias,
      $.property_assignment,
      $.implement_statement,
      $.slot_declaration,
      $.slot_assignment,
      $.slot_forwarding,
      $.callback,
      $.callback_alias,
      $.function_definition,
      $.callback_event,
      $.changed_event,
      $.states_definition,
      $.transitions_definition,
      $.animate_statement,
      $.if_statement,
      $.for_loop,
      $.match_element,
    ),

    slot_declaration: $ => seq(
      'slot',
      optional(seq(
        '<',
        field('type', $.user_type_identifier),
        repeat(seq('.', $.user_type_identifier)),
        '>',
      )),
      field('name', $.simple_identifier),
      choice(';', seq('<<', field('default', $.component))),
    ),

    slot_assignment: $ => seq(
      field('name', choice(
        $.simple_identifier,
        alias('slot', $.simple_identifier),
        alias('match', $.simple_identifier),
      )),
      '<<',
      choice($.component, seq('{', '}')),
    ),

    slot_forwarding: $ => seq(
      field('name', choice($.simple_identifier, $._keyword_name)),
      '<<',
      field('value', choice($.expression, alias($.match_expression, $.expression))),
      ';',
    ),

    // The keywords "slot" and "match" where a name stands.
    _keyword_name: $ => choice(
      alias('slot', $.simple_identifier),
      alias('match', $.simple_identifier),
    ),

    _keyword_type_name: $ => choice(
      alias('slot', $.user_type_identifier),
      alias('match', $.user_type_identifier),
    ),

    match_expression: $ => alias('match', $.simple_identifier),

    property_assignment: $ => seq(
      field('property', choice($.simple_identifier, $._keyword_name)),
      ':',
      field('value', choice(
        seq($.expression, ';'),
        seq($.imperative_block, optional(';')),
      )),
    ),

    // States, transitions and animations

    in_out_transition: $ => seq(
      choice('in', 'out', 'in-out'),
      optional(seq($.expression, ':')),
      '{',
      repeat($.animate_statement),
      '}',
    ),

    transitions_definition: $ => seq(
      'transitions',
      '[',
      repeat($.in_out_transition),
      ']',
    ),

    state_definition: $ => seq(
      field('name', $.simple_identifier),
      optional(seq('when', field('condition', $.expression))),
      ':',
      '{',
      repeat(choice(
        $.in_out_transition,
        $.assignment_block,
        seq($.assignment_expr, ';'),
      )),
      optional($.assignment_expr),
      '}',
    ),

    states_definition: $ => seq(
      'states',
      '[',
      repeat($.state_definition),
      ']',
    ),

    animate_statement: $ => seq(
      'animate',
      choice('*', seq($.expression, repeat(seq(',', $.expression)))),
      $.animate_body,
    ),

    animate_option_identifier: _ => choice(
      'delay',
      'duration',
      'iteration-count',
      'direction',
      'easing',
      'enabled',
      'angle-interpolation',
    ),

    animate_option: $ => seq(
      field('option', $.animate_option_identifier),
      ':',
      field('expression', $.expression),
      ';',
    ),

    animate_body: $ => seq('{', repeat($.animate_option), '}'),

    // Imperative statements and element-level control flow

    if_expr: $ => seq(
      'if',
      field('condition', $.expression),
      $.imperative_block,
      optional(seq('else', choice($.imperative_block, $.if_expr))),
    ),

    if_statement: $ => seq(
      'if',
      field('condition', $.expression),
      ':',
      $.component,
    ),

    for_loop: $ => seq(
      'for',
      field('identifier', $.simple_indexed_identifier),
      'in',
      field('range', $.for_range),
      ':',
      $.component,
    ),

    for_range: $ => $.expression,

    match_element: $ => seq(
      'match',
      field('value', $.expression),
      '{',
      repeat($.match_case),
      optional($.wildcard_match_case),
      '}',
    ),

    match_case: $ => seq(
      field('case', $.expression),
      ':',
      choice($.component, seq('{', '}')),
    ),

    wildcard_match_case: $ => seq('*', ':', choice($.component, seq('{', '}'))),

    type_list: $ => seq('[', commaSepTrailing($.type), ']'),

    type: $ => choice(
      $.struct_block,
      $.type_list,
      $._type_identifier,
    ),

    let_statement: $ => seq(
      'let',
      field('name', $.simple_identifier),
      optional(seq(':', field('type', $.type))),
      '=',
      field('value', $.expression),
      ';',
    ),

    _assignment_setup: $ => seq(
      field('name', $.expression),
      field('op', $.assignment_prec_operator),
    ),

    _assignment_value_block: $ => seq(
      field('value', $.block),
      optional(field('value', ';')),
    ),

    assignment_block: $ => seq(
      $._assignment_setup,
      $._assignment_value_block,
      optional(';'),
    ),

    assignment_expr: $ => seq(
      $._assignment_setup,
      field('value', $.expression),
    ),

    // Expressions

    expression: $ => choice(
      $.simple_identifier,
      $.reference_identifier,
      $.value,
      $.parens_op,
      $.closure_expression,
      $.index_op,
      $.member_access,
      $.unary_expression,
      $.binary_expression,
      $.ternary_expression,
      $.function_call,
      $.tr,
      $.markdown,
      $.keys,
      $.adjacent_string_expression,
      $.gradient_call,
      $.image_call,
    ),

    parens_op: $ => seq('(', field('left', $.expression), ')'),

    closure_expression: $ => prec.right(PREC.CLOSURE, seq(
      '(',
      field('argument', $.simple_identifier),
      $._closure_arrow,
      field('body', $.expression),
    )),

    _closure_arrow: _ => /\)\s*=>/,

    index_op: $ => prec.left(PREC.INDEX, seq(
      field('left', $.expression),
      '[',
      field('index', $.expression),
      ']',
    )),

    tr: $ => seq(
      '@tr',
      '(',
      optional(seq(field('context', $.string_value), field('context', '=>'))),
      field('message', $.string_value),
      optional(seq(
        '|',
        field('pipe', $.string_value),
        '%',
        field('percent', $.expression),
      )),
      optional(seq(
        field('arguments', ','),
        field('arguments', $.expression),
        field('arguments', repeat(seq(',', $.expression))),
        optional(field('arguments', ',')),
      )),
      ')',
    ),

    markdown: $ => seq('@markdown', $.arguments),

    adjacent_string_expression: $ => prec.left(1, seq(
      choice($.string_value, $.adjacent_string_expression),
      $.string_value,
    )),

    _keys_entry: $ => seq($.simple_identifier, optional('?')),

    keys: $ => seq(
      '@keys',
      '(',
      optional(seq(
        choice($._keys_entry, $.string_value),
        repeat(seq('+', choice($._keys_entry, $.string_value))),
      )),
      ')',
    ),

    member_access: $ => prec.left(PREC.MEMBER, seq(
      field('base', $.expression),
      '.',
      field('member', $.expression),
    )),

    unary_expression: $ => prec(PREC.UNARY, seq(
      field('op', $.unary_prec_operator),
      field('expr', $.expression),
    )),

    binary_expression: $ => choice(
      $._add_binary_expression,
      $._comparison_binary_expression,
      $._logic_binary_expression,
      $._mult_binary_expression,
    ),

    _add_binary_expression: $ => prec.left(PREC.ADD, seq(
      field('left', $.expression),
      field('op', $.add_prec_operator),
      field('right', $.expression),
    )),

    _comparison_binary_expression: $ => prec.left(PREC.COMPARISON, seq(
      field('left', $.expression),
      field('op', $.comparison_operator),
      field('right', $.expression),
    )),

    _logic_binary_expression: $ => choice(
      prec.left(PREC.AND, seq(
        field('left', $.expression),
        field('op', $.logical_and),
        field('right', $.expression),
      )),
      prec.left(PREC.OR_TERNARY, seq(
        field('left', $.expression),
        field('op', $.logical_or),
        field('right', $.expression),
      )),
    ),

    logical_and: _ => '&&',

    logical_or: _ => '||',

    _mult_binary_expression: $ => prec.left(PREC.MULTIPLY, seq(
      field('left', $.expression),
      field('op', $.mult_prec_operator),
      field('right', $.expression),
    )),

    ternary_expression: $ => prec.left(PREC.OR_TERNARY, seq(
      field('condition', $.expression),
      '?',
      field('left', $.expression),
      ':',
      field('right', $.expression),
    )),

    // Callbacks, functions and signatures

    callback: $ => seq(
      optional(field('attributes', $._member_attributes)),
      optional($.purity),
      'callback',
      field('name', $.simple_identifier),
      optional($._callback_signature),
      optional(seq('->', field('return_type', $.type))),
      ';',
    ),

    purity: _ => field('value', 'pure'),

    function_visibility: _ => field('value', choice('public', 'private', 'protected')),

    function_definition: $ => seq(
      optional(field('attributes', $._member_attributes)),
      repeat(choice($.purity, $.function_visibility)),
      'function',
      field('name', $.simple_identifier),
      optional($._function_signature),
      optional(seq('->', field('return_type', $.type))),
      $.imperative_block,
    ),

    function_declaration: $ => seq(
      optional(field('attributes', $._member_attributes)),
      repeat(choice($.purity, $.function_visibility)),
      'function',
      field('name', $.simple_identifier),
      optional($._function_signature),
      optional(seq('->', field('return_type', $.type))),
      ';',
    ),

    callback_alias: $ => seq(
      optional(field('attributes', $._member_attributes)),
      optional($.purity),
      'callback',
      field('name', $.simple_identifier),
      '<=>',
      field('alias', $.expression),
      ';',
    ),

    callback_event: $ => choice(
      seq(
        field('name', choice(
          $.simple_identifier,
          $._keyword_name,
          alias('changed', $.simple_identifier),
        )),
        optional(field('arguments', $.arguments)),
        '=>',
        field('action', $._binding),
      ),
      seq(
        field('name', alias('match', $.simple_identifier)),
        field('arguments', alias($.match_arguments, $.arguments)),
        field('action', $._binding),
      ),
    ),

    // The argument list of a handler named "match" whose one argument is
    // a bare name closed by ") =>".
    match_arguments: $ => seq(
      '(',
      alias($.match_argument, $.argument),
      $._closure_arrow,
    ),

    match_argument: $ => alias($.match_argument_expression, $.expression),

    // Wins over a closure that the same text could begin.
    match_argument_expression: $ => prec(PREC.OR_TERNARY, $.simple_identifier),

    changed_event: $ => seq(
      'changed',
      field('property', $.simple_identifier),
      '=>',
      field('action', $._binding),
    ),

    function_call: $ => prec(PREC.CALL, seq(
      field('name', $.simple_identifier),
      field('arguments', $.arguments),
    )),

    gradient_call: $ => {
      const stops = color => seq(
        field('colors', color),
        field('colors', ','),
        field('colors', color),
        field('colors', repeat(seq(',', color))),
        optional(field('arguments', ',')),
      );
      const center = seq(
        field('arguments', 'at'),
        field('center_x', $.expression),
        field('center_y', $.expression),
      );
      return choice(
        seq(
          field('name', $.linear_gradient_identifier),
          '(',
          field('angle', $.expression),
          field('arguments', ','),
          stops($.gradient_color),
          ')',
        ),
        seq(
          field('name', $.radial_gradient_identifier),
          '(',
          field('type', $.radial_gradient_kind),
          optional(seq(
            field('radius', $.expression),
            optional(field('radius', $.expression)),
          )),
          optional(center),
          field('arguments', ','),
          stops($.gradient_color),
          ')',
        ),
        seq(
          field('name', $.conic_gradient_identifier),
          '(',
          optional(seq(field('arguments', 'from'), field('from_angle', $.expression))),
          optional(center),
          optional(field('arguments', ',')),
          stops($.conic_gradient_color),
          ')',
        ),
      );
    },

    gradient_color: $ => seq($.argument, optional($.expression)),

    conic_gradient_color: $ => seq($.argument, $.expression),

    image_call: $ => seq(
      field('name', '@image-url'),
      '(',
      field('image', $.string_value),
      optional(seq(',', 'nine-slice', '(', repeat($.int_value), ')')),
      ')',
    ),

    typed_identifier: $ => seq(
      field('name', $.simple_identifier),
      ':',
      field('type', $.type),
    ),

    _function_signature: $ => seq(
      '(',
      field('arguments', commaSep($.typed_identifier)),
      ')',
    ),

    _callback_signature: $ => seq(
      '(',
      field('arguments', commaSep(choice($.type, $.typed_identifier))),
      ')',
    ),

    argument: $ => $.expression,

    arguments: $ => seq('(', commaSep($.argument), ')'),

    unary_prec_operator: _ => choice('+', '!', '-'),

    add_prec_operator: _ => choice('+', '-'),

    mult_prec_operator: _ => choice('*', '/'),

    comparison_operator: _ => choice('<', '>', '>=', '<=', '==', '!='),

    assignment_prec_operator: _ => choice(':', '=', '+=', '-=', '*=', '/='),

    // Strings

    _string: $ => seq(
      '"',
      repeat(choice($._unescaped_string_fragment, $.escape_sequence)),
      '"',
    ),

    // Precedence 1: string text outranks a line comment.
    _unescaped_string_fragment: _ => token.immediate(prec(1, /[^"\\]+/)),

    escape_sequence: $ => choice(
      token.immediate(seq('\\', choice(/["\\n]/, /u\{[0-9a-fA-F]+\}/))),
      seq(token.immediate('\\{'), $.expression, '}'),
      token.immediate('\\'),
    ),

    _import_string: $ => seq(
      '"',
      repeat(choice(
        $._unescaped_string_fragment,
        token.immediate('\\'),
        token.immediate('\\\\'),
        token.immediate('\\"'),
      )),
      '"',
    ),

    property_visibility: _ => choice('in', 'out', 'in-out', 'in_out', 'private'),

    // Types, names and values

    simple_identifier: $ => $._identifier,

    _identifier: _ => /[a-zA-Z_][a-zA-Z0-9_-]*/,

    simple_indexed_identifier: $ => seq(
      field('name', $.simple_identifier),
      optional(seq('[', field('index_var', $.simple_identifier), ']')),
    ),

    builtin_type_identifier: _ => choice(
      'int',
      'float',
      'bool',
      'string',
      'color',
      'brush',
      'styled-text',
      'physical-length',
      'length',
      'angle',
      'percent',
      'image',
      'relative-font-size',
      'duration',
      'easing',
    ),

    easing_kind_identifier: $ => choice(
      'linear',
      'ease-in-quad',
      'ease-out-quad',
      'ease-in-out-quad',
      'ease',
      'ease-in',
      'ease-out',
      'ease-in-out',
      'ease-in-quart',
      'ease-out-quart',
      'ease-in-out-quart',
      'ease-in-quint',
      'ease-out-quint',
      'ease-in-out-quint',
      'ease-in-expo',
      'ease-out-expo',
      'ease-in-out-expo',
      'ease-in-sine',
      'ease-out-sine',
      'ease-in-out-sine',
      'ease-in-back',
      'ease-out-back',
      'ease-in-out-back',
      'ease-in-circ',
      'ease-out-circ',
      'ease-in-out-circ',
      'ease-in-elastic',
      'ease-out-elastic',
      'ease-in-out-elastic',
      'ease-in-bounce',
      'ease-out-bounce',
      'ease-in-out-bounce',
      seq('cubic-bezier', $.arguments),
    ),

    children_identifier: _ => '@children',

    user_type_identifier: $ => $._identifier,

    _type_identifier: $ => choice($.builtin_type_identifier, $.user_type_identifier),

    value_list: $ => seq(
      '[',
      optional(seq($.expression, repeat(seq(',', $.expression)))),
      optional(','),
      ']',
    ),

    value: $ => choice(
      $.color_value,
      $.anon_struct_block,
      $.easing_kind_identifier,
      $.value_list,
      $.int_value,
      $.float_value,
      $.bool_value,
      $.physical_length_value,
      $.length_value,
      $.duration_value,
      $.angle_value,
      $.percent_value,
      $.relative_font_size_value,
      $._basic_value,
    ),

    linear_gradient_identifier: _ => choice('@linear-gradient', '@linear_gradient'),

    radial_gradient_identifier: _ => choice('@radial-gradient', '@radial_gradient'),

    radial_gradient_kind: _ => choice('circle', 'ellipse'),

    conic_gradient_identifier: _ => choice('@conic-gradient', '@conic_gradient'),

    reference_identifier: _ => choice('parent', 'root', 'self'),

    _number: $ => choice($._int_number, $._float_number),

    _int_number: _ => /\d+/,

    _float_number: _ => /\d+\.\d*|\.\d+/,

    int_value: $ => $._int_number,

    float_value: $ => $._float_number,

    bool_value: _ => choice('true', 'false'),

    string_value: $ => $._string,

    color_value: _ => /#[0-9a-fA-F]+/,

    physical_length_value: $ => seq($._number, token.immediate('phx')),

    length_value: $ => seq($._number, token.immediate(choice('px', 'cm', 'mm', 'in', 'pt'))),

    duration_value: $ => seq($._number, token.immediate(choice('ms', 's'))),

    angle_value: $ => seq($._number, token.immediate(choice('deg', 'rad', 'grad', 'turn'))),

    percent_value: $ => seq($._number, token.immediate('%')),

    relative_font_size_value: $ => seq($._number, token.immediate('rem')),

    _basic_value: $ => $.string_value,

    line_comment: _ => token(seq('//', /[^\r\n\x00]*/)),
  },
});
