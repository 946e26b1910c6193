// SourcePawn: the current typed syntax (methodmaps, enum structs, typesets)
// and the older tag syntax (new Float:x, funcenums, functags, structs), with
// preprocessor directives allowed between any two tokens. Automatic
// semicolons, the colon of a conditional and directive bodies come from the
// external scanner.

// Binding levels, loosest first.
const PREC = {
  update: 0,
  index: 1,
  sizeof_operand: 2,
  comma: -1,
  assignment: 1,
  ternary: 2,
  logical_or: 3,
  logical_and: 4,
  bitwise_or: 5,
  bitwise_xor: 6,
  bitwise_and: 7,
  equality: 8,
  relational: 9,
  shift: 10,
  additive: 11,
  multiplicative: 12,
  unary: 13,
  postfix: 14,
  call: 15,
  field: 16,
};

// The binary operators in the order they are written, with their levels.
const BINARY_OPERATORS = [
  ['-', PREC.additive],
  ['+', PREC.additive],
  ['&', PREC.bitwise_and],
  ['...', PREC.additive],
  ['*', PREC.multiplicative],
  ['/', PREC.multiplicative],
  ['%', PREC.multiplicative],
  ['||', PREC.logical_or],
  ['&&', PREC.logical_and],
  ['|', PREC.bitwise_or],
  ['^', PREC.bitwise_xor],
  ['==', PREC.equality],
  ['!=', PREC.equality],
  ['>', PREC.relational],
  ['>=', PREC.relational],
  ['<=', PREC.relational],
  ['<', PREC.relational],
  ['<<', PREC.shift],
  ['>>', PREC.shift],
  ['>>>', PREC.shift],
];

const UNARY_OPERATORS = ['!', '~', '-', '+', '&'];

const DECIMAL = '[0-9](_?[0-9])*';
const HEX = '[0-9a-fA-F](_?[0-9a-fA-F])*';
const DIGITS = '[0-9]+(_[0-9]+)*';

const binaryOf = operand => choice(...BINARY_OPERATORS.map(([op, level]) => prec.left(level, seq(
  field('left', operand),
  field('operator', op),
  field('right', operand),
))));

const unaryOf = operand => prec.left(PREC.unary, seq(
  field('operator', choice(...UNARY_OPERATORS)),
  field('argument', operand),
));

// One dimension of an array: empty or sized.
const dim = $ => choice($.dimension, $.fixed_dimension);

// The colon that must follow a tag or name directly.
const COLON = () => token.immediate(':');

const statement = $ => choice(
  $.variable_declaration_statement,
  $.old_variable_declaration_statement,
  $.block,
  $.for_statement,
  $.while_statement,
  $.do_while_statement,
  $.break_statement,
  $.continue_statement,
  $.condition_statement,
  $.switch_statement,
  $.expression_statement,
  $.return_statement,
  $.delete_statement,
);

module.exports = grammar({
  name: 'sourcepawn',

  word: $ => $.identifier,

  extras: $ => [
    /\s|\\\r?\n/,
    $.comment,
    $.preproc_include,
    $.preproc_tryinclude,
    $.preproc_macro,
    $.preproc_define,
    $.preproc_undefine,
    $.preproc_if,
    $.preproc_elseif,
    $.preproc_else,
    $.preproc_endif,
    $.preproc_endinput,
    $.preproc_assert,
    $.preproc_pragma,
    $.preproc_error,
    $.preproc_warning,
  ],

  externals: $ => [
    $._automatic_semicolon,
    $._ternary_colon,
    $.preproc_arg,
  ],

  supertypes: $ => [$._expression],

  // Readings that only the text further on can tell apart.
  conflicts: $ => [
    [$.visibility, $.struct_declaration],
    [$.alias_assignment, $.type],
    [$.alias_assignment, $.old_type],
    [$._preproc_expression, $.multi_tag],
    [$._preproc_expression, $._expression],
    [$._preproc_expression, $.multi_tag, $._expression],
    [$._expression, $.array_literal],
    [$.type, $.array_indexed_access],
  ],

  rules: {
    source_file: $ => repeat(choice(
      $.hardcoded_symbol,
      $.assertion,
      $.function_definition,
      $.function_declaration,
      $.alias_declaration,
      $.alias_assignment,
      $.global_variable_declaration,
      $.old_global_variable_declaration,
      $.enum,
      $.enum_struct,
      $.typedef,
      $.typeset,
      $.funcenum,
      $.functag,
      $.methodmap,
      $.struct,
      $.struct_declaration,
    )),

    _preproc_expression: $ => choice(
      $.identifier,
      $.preproc_parenthesized_expression,
      $.preproc_unary_expression,
      $.preproc_binary_expression,
      $.preproc_defined_condition,
      $._literal,
    ),

    preproc_parenthesized_expression: $ => seq('(', $._preproc_expression, ')'),

    preproc_unary_expression: $ => unaryOf($._preproc_expression),

    preproc_binary_expression: $ => binaryOf($._preproc_expression),

    // A quoted include path: no escapes, no line break.
    _include_string: _ => /"[^"\n\x00]*"/,

    preproc_include: $ => seq('#include', field('path', $._include_path)),

    preproc_tryinclude: $ => seq('#tryinclude', field('path', $._include_path)),

    _include_path: $ => choice(
      $.identifier,
      alias($._include_string, $.string_literal),
      $.system_lib_string,
    ),

    preproc_macro: $ => seq(
      '#define',
      field('name', $.identifier),
      field('parameters', '('),
      optional(seq(
        field('parameters', $.macro_param),
        field('parameters', repeat(seq(',', $.macro_param))),
      )),
      field('parameters', ')'),
      field('value', $.preproc_arg),
    ),

    macro_param: _ => /%[0-9]/,

    preproc_define: $ => seq('#define', field('name', $.identifier), field('value', $.preproc_arg)),

    preproc_undefine: $ => seq('#undef', field('name', $.identifier)),

    preproc_if: $ => seq('#if', field('condition', $.preproc_arg)),

    preproc_elseif: $ => seq('#elseif', field('condition', $.preproc_arg)),

    preproc_assert: $ => seq('#assert', field('condition', $.preproc_arg)),

    preproc_defined_condition: $ => seq('defined', field('name', $.identifier)),

    preproc_else: _ => '#else',
    preproc_endif: _ => '#endif',
    preproc_endinput: _ => '#endinput',

    preproc_pragma: $ => seq('#pragma', $.preproc_arg),

    preproc_error: $ => seq('#error', $.preproc_arg),

    preproc_warning: $ => seq('#warning', $.preproc_arg),

    hardcoded_symbol: $ => seq('using __intrinsics__.Handle', $._semicolon),

    assertion: $ => seq(choice('assert', 'static_assert'), $.call_arguments, $._semicolon),

    function_definition: $ => seq(
      optional(field('visibility', $.visibility)),
      optional(choice(
        seq(field('returnType', $.type), field('returnType', repeat($.dimension))),
        field('returnType', $.old_type),
      )),
      field('name', $.identifier),
      field('parameters', $.parameter_declarations),
      field('body', statement($)),
    ),

    function_declaration: $ => seq(
      field('kind', $.function_declaration_kind),
      optional(choice(
        seq(field('returnType', $.type), optional(field('returnType', $.dimension))),
        field('returnType', $.old_type),
      )),
      field('name', $.identifier),
      field('parameters', $.parameter_declarations),
      optional(seq('=', $.identifier)),
      $._semicolon,
    ),

    function_declaration_kind: _ => choice('forward', 'native'),

    parameter_declarations: $ => seq(
      '(',
      optional(seq(
        choice($.parameter_declaration, $.rest_parameter),
        repeat(seq(',', choice($.parameter_declaration, $.rest_parameter))),
      )),
      ')',
    ),

    parameter_declaration: $ => seq(
      optional(field('storage_class', $.variable_storage_class)),
      choice(
        seq(field('name', $.identifier), repeat(dim($))),
        seq('&', field('name', $.identifier)),
        seq(field('type', $.type), field('name', $.identifier), repeat(dim($))),
        seq(field('type', $.type), '&', field('name', $.identifier)),
        seq(field('type', $.array_type), field('name', $.identifier)),
        seq(field('type', $.old_type), field('name', $.identifier), repeat(dim($))),
        seq(field('type', '&'), field('type', $.old_type), field('name', $.identifier)),
      ),
      optional(seq('=', field('defaultValue', $._expression))),
    ),

    rest_parameter: $ => seq(
      optional(field('storage_class', $.variable_storage_class)),
      field('type', choice($.type, $.array_type, $.old_type)),
      '...',
    ),

    alias_operator: _ => token(choice(
      '!', '!=', '%', '&', '&&', '*', '+', '++', '-', '--', '/', '<', '<<', '<=', '==', '>', '>=',
      '>>', '>>>', '^', '|', '||',
    )),

    alias_declaration: $ => choice(
      seq(
        optional($.visibility),
        field('returnType', choice($.type, $.old_type)),
        'operator',
        $.alias_operator,
        field('parameters', $.parameter_declarations),
        field('body', statement($)),
      ),
      seq(
        $.function_declaration_kind,
        'operator',
        $.alias_operator,
        field('parameters', $.parameter_declarations),
        $._semicolon,
      ),
    ),

    alias_assignment: $ => seq(
      optional($.function_declaration_kind),
      choice(
        field('returnType', $.builtin_type),
        seq(field('returnType', $.old_builtin_type), field('returnType', COLON())),
      ),
      'operator',
      $.alias_operator,
      field('parameters', $.parameter_declarations),
      '=',
      $.identifier,
      $._semicolon,
    ),

    global_variable_declaration: $ => seq(
      optional(field('visibility', $.visibility)),
      optional(field('storage_class', $.variable_storage_class)),
      field('type', $.type),
      $.variable_declaration,
      repeat(seq(',', $.variable_declaration)),
      $._semicolon,
    ),

    // In a for-loop header the ";" after a declaration belongs to the loop.
    variable_declaration_statement: $ => prec.left(choice(
      seq(
        optional($.visibility),
        optional($.variable_storage_class),
        field('type', $.type),
        $.variable_declaration,
        repeat(seq(',', $.variable_declaration)),
        optional($._semicolon),
      ),
      seq(
        field('type', $.type),
        repeat1($.dimension),
        $.dynamic_array_declaration,
        repeat(seq(',', $.dynamic_array_declaration)),
        optional($._semicolon),
      ),
    )),

    variable_storage_class: _ => 'const',

    visibility: _ => choice(
      'public',
      'stock',
      'static',
      seq('public', 'static'),
      seq('stock', 'static'),
      seq('static', 'public'),
      seq('static', 'stock'),
    ),

    variable_declaration: $ => seq(
      field('name', $.identifier),
      repeat(dim($)),
      optional(seq('=', field('initialValue', $._expression))),
    ),

    dynamic_array_declaration: $ => seq(
      field('name', $.identifier),
      '=',
      field('initialValue', choice($.dynamic_array, $.string_literal)),
    ),

    dynamic_array: $ => seq(
      'new',
      field('type', choice($.identifier, $.builtin_type)),
      repeat1($.fixed_dimension),
    ),

    new_expression: $ => seq(
      'new',
      field('class', $.identifier),
      field('arguments', $.call_arguments),
    ),

    old_global_variable_declaration: $ => seq(
      optional(choice('new', 'decl', field('visibility', $.visibility))),
      optional(field('storage_class', $.variable_storage_class)),
      $.old_variable_declaration,
      repeat(seq(',', $.old_variable_declaration)),
      $._semicolon,
    ),

    old_variable_declaration_statement: $ => seq(
      choice(
        seq(choice('new', 'decl', $.visibility), optional($.variable_storage_class)),
        $.variable_storage_class,
      ),
      $.old_variable_declaration,
      repeat(seq(',', $.old_variable_declaration)),
      $._semicolon,
    ),

    old_for_loop_variable_declaration_statement: $ => seq(
      choice(
        seq(choice('new', 'decl', $.visibility), optional($.variable_storage_class)),
        $.variable_storage_class,
      ),
      $.old_variable_declaration,
      repeat(seq(',', $.old_variable_declaration)),
    ),

    old_variable_declaration: $ => seq(
      optional(field('type', $.old_type)),
      field('name', $.identifier),
      repeat(dim($)),
      optional(seq(field('initialValue', '='), field('initialValue', $._expression))),
    ),

    enum: $ => seq(
      'enum',
      optional(choice(
        seq(
          field('tag', $.identifier),
          field('tag', COLON()),
          field('name', $.identifier),
          optional(field('name', COLON())),
        ),
        seq(field('name', $.identifier), optional(field('name', COLON()))),
      )),
      optional(seq(
        '(',
        choice('=', '+=', '-=', '*=', '/=', '|=', '&=', '^=', '~=', '<<=', '>>='),
        $._expression,
        ')',
      )),
      field('entries', $.enum_entries),
      optional($._semicolon),
    ),

    enum_entries: $ => seq('{', repeat(seq($.enum_entry, optional(','))), '}'),

    enum_entry: $ => seq(
      optional(seq(
        field('type', choice($.identifier, $.builtin_type)),
        field('type', COLON()),
      )),
      field('name', $.identifier),
      optional($.fixed_dimension),
      optional(seq(field('value', '='), field('value', $._expression))),
    ),

    enum_struct: $ => seq(
      'enum',
      'struct',
      field('name', $.identifier),
      '{',
      repeat(choice($.enum_struct_field, $.enum_struct_method)),
      '}',
    ),

    enum_struct_field: $ => seq(
      field('type', $.type),
      field('name', $.identifier),
      optional($.fixed_dimension),
      $._semicolon,
    ),

    enum_struct_method: $ => seq(
      field('returnType', $.type),
      field('returnType', repeat($.dimension)),
      field('name', $.identifier),
      field('parameters', $.parameter_declarations),
      field('body', $.block),
    ),

    typedef: $ => seq(
      'typedef',
      field('name', $.identifier),
      '=',
      choice(
        seq(field('type', $.type), field('type', repeat(dim($)))),
        $.typedef_expression,
      ),
      $._semicolon,
    ),

    typeset: $ => seq(
      'typeset',
      field('name', $.identifier),
      '{',
      repeat1(seq($.typedef_expression, optional($._semicolon))),
      '}',
      optional($._semicolon),
    ),

    _function_signature: $ => seq(
      field('returnType', $.type),
      field('returnType', repeat(dim($))),
      field('parameters', $.parameter_declarations),
    ),

    typedef_expression: $ => choice(
      seq('function', $._function_signature),
      seq('(', 'function', $._function_signature, ')'),
    ),

    funcenum: $ => seq(
      'funcenum',
      field('name', $.identifier),
      '{',
      $.funcenum_member,
      repeat(seq(',', $.funcenum_member)),
      optional(','),
      '}',
      optional($._semicolon),
    ),

    funcenum_member: $ => seq(
      optional(field('returnType', $.old_type)),
      'public',
      field('parameters', $.parameter_declarations),
    ),

    functag: $ => seq(
      'functag',
      choice(
        seq(field('name', $.identifier), optional(field('returnType', $.old_type)), 'public'),
        seq('public', optional(field('returnType', $.old_type)), field('name', $.identifier)),
      ),
      field('parameters', $.parameter_declarations),
      optional($._semicolon),
    ),

    methodmap: $ => seq(
      'methodmap',
      field('name', $.identifier),
      optional(choice(seq('<', field('inherits', $.identifier)), '__nullable__')),
      '{',
      repeat(choice(
        $.methodmap_alias,
        $.methodmap_native,
        $.methodmap_native_constructor,
        $.methodmap_native_destructor,
        $.methodmap_method,
        $.methodmap_method_constructor,
        $.methodmap_method_destructor,
        $.methodmap_property,
      )),
      '}',
      optional($._semicolon),
    ),

    methodmap_alias: $ => seq(
      'public',
      optional('~'),
      field('name', $.identifier),
      '(',
      ')',
      '=',
      field('function', $.identifier),
      optional($._semicolon),
    ),

    methodmap_native: $ => seq(
      'public',
      optional('static'),
      'native',
      field('returnType', $.type),
      field('returnType', repeat($.dimension)),
      field('name', $.identifier),
      field('parameters', $.parameter_declarations),
      optional($._semicolon),
    ),

    methodmap_native_constructor: $ => seq(
      'public',
      optional('static'),
      'native',
      field('name', $.identifier),
      field('parameters', $.parameter_declarations),
      optional($._semicolon),
    ),

    methodmap_native_destructor: $ => seq(
      'public',
      'native',
      '~',
      field('name', $.identifier),
      '(',
      ')',
      optional($._semicolon),
    ),

    methodmap_method: $ => seq(
      'public',
      optional('static'),
      field('returnType', $.type),
      field('returnType', repeat($.dimension)),
      field('name', $.identifier),
      field('parameters', $.parameter_declarations),
      field('body', $.block),
    ),

    methodmap_method_constructor: $ => seq(
      'public',
      field('name', $.identifier),
      field('parameters', $.parameter_declarations),
      field('body', $.block),
    ),

    methodmap_method_destructor: $ => seq(
      'public',
      '~',
      field('name', $.identifier),
      '(',
      ')',
      field('body', $.block),
    ),

    methodmap_property: $ => seq(
      'property',
      field('type', $.type),
      field('name', $.identifier),
      '{',
      repeat(choice(
        $.methodmap_property_alias,
        $.methodmap_property_native,
        $.methodmap_property_method,
      )),
      '}',
    ),

    methodmap_property_alias: $ => seq(
      'public',
      choice($.methodmap_property_getter, seq(field('name', 'set'), '(', ')')),
      '=',
      field('function', $.identifier),
      optional($._semicolon),
    ),

    methodmap_property_native: $ => seq(
      'public',
      'native',
      choice($.methodmap_property_getter, $.methodmap_property_setter),
      optional($._semicolon),
    ),

    methodmap_property_method: $ => seq(
      'public',
      choice($.methodmap_property_getter, $.methodmap_property_setter),
      field('body', $.block),
    ),

    methodmap_property_getter: _ => seq(field('name', 'get'), '(', ')'),

    methodmap_property_setter: $ => seq(
      field('name', 'set'),
      '(',
      field('parameter', $.parameter_declaration),
      ')',
    ),

    struct: $ => seq(
      'struct',
      field('name', $.identifier),
      '{',
      choice(
        repeat($.struct_field),
        seq($.old_struct_field, repeat(seq(',', $.old_struct_field)), optional(',')),
      ),
      '}',
      optional($._semicolon),
    ),

    struct_field: $ => seq(
      'public',
      optional('const'),
      field('type', $.type),
      field('type', repeat(dim($))),
      field('name', $.identifier),
      optional($._semicolon),
    ),

    old_struct_field: $ => seq(
      optional('const'),
      optional(field('type', $.old_type)),
      field('name', $.identifier),
      repeat(dim($)),
    ),

    struct_declaration: $ => seq(
      'public',
      field('type', $.identifier),
      optional(field('type', COLON())),
      field('name', $.identifier),
      '=',
      field('value', $.struct_constructor),
      optional($._semicolon),
    ),

    struct_constructor: $ => seq(
      '{',
      optional(seq($.struct_field_value, repeat(seq(',', $.struct_field_value)))),
      optional(','),
      '}',
    ),

    struct_field_value: $ => seq(
      field('field', $.identifier),
      '=',
      field('value', $._expression),
    ),

    // A word followed by another word is a declaration's type.
    // An indexed word stays open to both readings (the type of a declaration
    // with dimensions, or an element).
    type: $ => choice(prec(PREC.index, $.identifier), $.any_type, $.builtin_type),

    array_type: $ => seq($.type, repeat1(dim($))),

    old_type: $ => seq(
      choice($.identifier, $.any_type, $.old_builtin_type, $.multi_tag),
      COLON(),
    ),

    dimension: _ => seq('[', ']'),

    fixed_dimension: $ => seq(
      '[',
      $._expression,
      optional(field('packing', $.dimension_packing)),
      ']',
    ),

    dimension_packing: _ => 'char',

    builtin_type: _ => choice('char', 'void', 'bool', 'int', 'int64', 'float'),

    old_builtin_type: _ => choice('void', 'bool', '_', 'Float', 'String'),

    any_type: _ => 'any',

    multi_tag: $ => seq(
      '{',
      choice($.identifier, $.old_builtin_type),
      repeat(seq(',', choice($.identifier, $.old_builtin_type))),
      '}',
    ),

    block: $ => seq('{', repeat(statement($)), '}'),

    for_statement: $ => seq(
      'for',
      '(',
      $._for_statement_body,
      ')',
      field('body', statement($)),
    ),

    _for_statement_body: $ => seq(
      optional(choice(
        field('initialization', $.variable_declaration_statement),
        field('initialization', $.old_for_loop_variable_declaration_statement),
        seq(
          field('initialization', $.assignment_expression),
          field('initialization', repeat(seq(',', $.assignment_expression))),
        ),
      )),
      ';',
      optional(field('condition', $._expression)),
      ';',
      optional(field('iteration', choice($._expression, $.comma_expression))),
    ),

    while_statement: $ => seq(
      'while',
      choice(
        seq('(', field('condition', $._expression), ')'),
        seq(field('condition', $.unary_expression), 'do'),
      ),
      field('body', statement($)),
    ),

    do_while_statement: $ => seq(
      'do',
      field('body', statement($)),
      'while',
      choice(
        seq('(', field('condition', $._expression), ')'),
        field('condition', $.unary_expression),
      ),
      optional($._semicolon),
    ),

    break_statement: $ => seq('break', optional($._semicolon)),

    continue_statement: $ => seq('continue', optional($._semicolon)),

    condition_statement: $ => prec.right(seq(
      'if',
      '(',
      field('condition', $._expression),
      ')',
      field('truePath', statement($)),
      optional(seq('else', field('falsePath', statement($)))),
    )),

    switch_statement: $ => seq(
      'switch',
      '(',
      field('condition', $._expression),
      ')',
      '{',
      repeat($.switch_case),
      '}',
    ),

    switch_case: $ => choice(
      seq(
        'case',
        field('value', $._case_expression),
        field('value', repeat(seq(',', $._case_expression))),
        ':',
        field('body', statement($)),
      ),
      seq('default', ':', field('body', statement($))),
    ),

    expression_statement: $ => seq(
      choice($._expression, $.comma_expression),
      optional($._semicolon),
    ),

    // A word after "return" on the same statement is its value.
    return_statement: $ => prec.right(seq(
      'return',
      optional(field('expression', choice($._expression, $.comma_expression))),
      optional($._semicolon),
    )),

    delete_statement: $ => seq('delete', field('free', $._expression), optional($._semicolon)),

    _semicolon: $ => choice(';', $._automatic_semicolon),

    _expression: $ => choice(
      $.identifier,
      $.this,
      $.new_expression,
      $.assignment_expression,
      $.call_expression,
      $.array_indexed_access,
      $.packed_array_indexed_access,
      $.parenthesized_expression,
      $.ternary_expression,
      $.field_access,
      $.scope_access,
      $.unary_expression,
      $.binary_expression,
      $.update_expression,
      $.sizeof_expression,
      $.view_as,
      $.old_type_cast,
      $._literal,
    ),

    _case_expression: $ => choice(
      $.identifier,
      $.new_expression,
      $.parenthesized_expression,
      $.scope_access,
      $.case_unary_expression,
      $.case_binary_expression,
      $.sizeof_expression,
      $.view_as,
      $._literal,
    ),

    assignment_expression: $ => prec.right(PREC.assignment, seq(
      field('left', choice(
        $.identifier,
        $.this,
        $.array_indexed_access,
        $.packed_array_indexed_access,
        $.field_access,
        $.scope_access,
        $.view_as,
      )),
      field('operator', choice(
        '=', '+=', '-=', '*=', '/=', '|=', '&=', '^=', '~=', '<<=', '>>=', '>>>=', '%=',
      )),
      field('right', choice($._expression, $.dynamic_array)),
    )),

    call_expression: $ => prec(PREC.call, seq(
      field('function', choice($.identifier, $.builtin_type, $.field_access)),
      field('arguments', $.call_arguments),
    )),

    call_arguments: $ => seq(
      '(',
      optional(seq(
        choice($._expression, $.named_arg, $.ignore_argument),
        repeat(seq(',', choice($._expression, $.named_arg, $.ignore_argument))),
      )),
      ')',
    ),

    named_arg: $ => seq(
      '.',
      field('arg_name', $.identifier),
      '=',
      field('value', $._expression),
    ),

    ignore_argument: _ => '_',

    array_indexed_access: $ => prec(PREC.index, seq(
      field('array', choice($.identifier, $.array_indexed_access, $.field_access)),
      '[',
      field('index', $._expression),
      ']',
    )),

    packed_array_indexed_access: $ => prec(PREC.index, seq(
      field('array', choice($.identifier, $.array_indexed_access, $.field_access)),
      '{',
      field('index', $._expression),
      '}',
    )),

    parenthesized_expression: $ => seq(
      '(',
      field('expression', choice($._expression, $.comma_expression)),
      ')',
    ),

    comma_expression: $ => prec.right(PREC.comma, seq(
      field('left', $._expression),
      ',',
      field('right', choice($._expression, $.comma_expression)),
    )),

    ternary_expression: $ => prec.right(PREC.ternary, seq(
      field('condition', $._expression),
      '?',
      field('consequence', $._expression),
      $._ternary_colon,
      field('alternative', $._expression),
    )),

    field_access: $ => prec(PREC.field, seq(
      field('target', choice(
        $.identifier,
        $.this,
        $.new_expression,
        $.call_expression,
        $.array_indexed_access,
        $.packed_array_indexed_access,
        $.parenthesized_expression,
        $.field_access,
        $.scope_access,
        $.view_as,
      )),
      '.',
      field('field', $.identifier),
    )),

    scope_access: $ => prec(PREC.field, seq(
      field('scope', $.identifier),
      '::',
      field('field', $.identifier),
    )),

    unary_expression: $ => unaryOf($._expression),

    case_unary_expression: $ => unaryOf($._case_expression),

    binary_expression: $ => binaryOf($._expression),

    case_binary_expression: $ => binaryOf($._case_expression),

    update_expression: $ => {
      const argument = field('argument', choice(
        $.identifier,
        $.this,
        $.array_indexed_access,
        $.packed_array_indexed_access,
        $.parenthesized_expression,
        $.field_access,
      ));
      const operator = field('operator', choice('--', '++'));
      // A prefix operator takes the whole chain of indexes and fields after it.
      return choice(
        prec.left(PREC.postfix, seq(argument, operator)),
        prec.left(PREC.update, seq(operator, argument)),
      );
    },

    // The operand of "sizeof", parenthesised or not, is the type itself.
    _sizeof_call_expression: $ => prec(PREC.sizeof_operand, choice(
      seq($.identifier, repeat($.dimension)),
      seq($.array_indexed_access, repeat($.dimension)),
      $.this,
      $.call_expression,
      $.parenthesized_expression,
      $.field_access,
      $.scope_access,
      $.array_scope_access,
      $._literal,
    )),

    array_scope_access: $ => seq(
      field('scope', $.identifier),
      repeat1($.dimension),
      '.',
      field('field', $.identifier),
    ),

    sizeof_expression: $ => seq(
      'sizeof',
      choice(
        field('type', $._sizeof_call_expression),
        seq('(', field('type', $._sizeof_call_expression), ')'),
      ),
    ),

    view_as: $ => seq(
      'view_as',
      '<',
      field('type', $.type),
      '>',
      '(',
      field('value', $._expression),
      ')',
    ),

    old_type_cast: $ => prec.left(PREC.unary, seq(
      field('type', $.old_type),
      field('value', $._expression),
    )),

    array_literal: $ => {
      const element = choice($._preproc_expression, $.view_as, $.old_type_cast);
      return seq(
        '{',
        element,
        repeat(seq(',', element)),
        optional(seq(',', optional($.rest_operator))),
        '}',
      );
    },

    _literal: $ => choice(
      $.int_literal,
      $.float_literal,
      $.bool_literal,
      $.null,
      $.array_literal,
      $.char_literal,
      $.string_literal,
      $.packed_string_literal,
    ),

    int_literal: _ => token(seq(
      choice(
        new RegExp(DECIMAL),
        new RegExp(`0b${DECIMAL}`),
        /0o[0-7o](_?[0-7o])*/,
        new RegExp(`0x${HEX}`),
      ),
      optional(seq(/[eEpP]/, optional(new RegExp(`[+-]?${HEX}`)))),
    )),

    float_literal: _ => token(new RegExp(
      `${DECIMAL}_?\\.(${DIGITS}_?)?([eE][+-]?${DIGITS}_?)?`,
    )),

    char_literal: $ => seq("'", choice($.character, $.escape_sequence), "'"),

    character: _ => /[^\x00\n']/,

    string_literal: $ => seq(
      '"',
      repeat(choice(/[^"\\\x00]|\\\r?\n/, $.escape_sequence)),
      '"',
    ),

    // Above a lone backslash read as a character, which a line
    // continuation could otherwise cut short.
    escape_sequence: _ => token(prec(1, seq('\\', choice(
      /["%'\\abefnrt]/,
      /[0-9]+;?/,
      /x[0-9A-Za-z]{0,2};?/,
    )))),

    packed_string_literal: $ => prec(1, seq('!', $.string_literal)),

    bool_literal: _ => token(choice('true', 'false')),

    null: _ => 'null',

    this: _ => 'this',

    system_lib_string: _ => /<([^>\x00]|\\>)*>/,

    comment: _ => token(choice(
      seq('//', /[^\n\x00]*/),
      seq('/*', /[^*\x00]*\*+([^/*\x00][^*\x00]*\*+)*/, '/'),
    )),

    rest_operator: _ => '...',

    identifier: _ => /[A-Za-z_][A-Za-z0-9_]*/,
  },
});
