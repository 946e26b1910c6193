// Razor pages: HTML markup with C# entered through `@` transitions
// (expressions, code blocks, directives, control structures, Razor
// attributes and comments), and the complete C# grammar that the code in a
// page needs.
//
// Rule order decides the symbol numbering: the C# rules come first
// (top level, declarations and members, names and types, statements,
// patterns, expressions, literals, preprocessor), then the Razor layer
// (directives, transitions, control structures, comments, markup).

const PREC = {
  GENERIC: 19,
  DOT: 18,
  INVOCATION: 18,
  POSTFIX: 18,
  PREFIX: 17,
  UNARY: 17,
  CAST: 17,
  RANGE: 16,
  SWITCH: 15,
  WITH: 15,
  MULT: 13,
  ADD: 12,
  SHIFT: 11,
  REL: 10,
  EQUAL: 9,
  AND: 8,
  XOR: 7,
  OR: 6,
  LOGICAL_AND: 5,
  LOGICAL_OR: 4,
  COALESCING: 3,
  CONDITIONAL: 2,
  ASSIGN: 1,
  SELECT: 0,
  LAMBDA: -1,
};

// Pattern combinators: "and" binds tighter than "or", and "not" takes the
// whole chain after it.
const PATTERN = {
  AND: 3,
  OR: 2,
  NOT: 1,
};

const decimalDigits = /[0-9](_*[0-9])*/;
const hexDigits = /[0-9a-fA-F](_*[0-9a-fA-F])*/;
const binDigits = /[01](_*[01])*/;
const integerSuffix = /([uU][lL]?|[lL][uU]?)/;
const realSuffix = /[fFdDmM]/;
const exponent = /[eE][+-]?[0-9][0-9_]*/;

const commaSep1 = (rule) => seq(rule, repeat(seq(',', rule)));
const commaSep = (rule) => optional(commaSep1(rule));

// A conditional block: "#if" condition, line end, the branch, an optional
// "#elif" or "#else" continuation, "#endif". Each place where a block may
// stand has its own three rules, whose branches hold what that place holds.
// `names` gives the rule names of the family, `shown` whether a rule is
// shown under the plain `preproc_*` name.
function preprocFamily(names, branch, precedence = 0) {
  const [ifName, elseName, elifName] = names;
  const ref = ($, name, plain) => (name === plain ? $[name] : alias($[name], $[plain]));
  const alternative = $ => optional(field('alternative', choice(
    ref($, elseName, 'preproc_else'),
    ref($, elifName, 'preproc_elif'),
  )));
  return {
    [ifName]: $ => prec(precedence, seq(
      alias(/#[ \t]*if/, '#if'),
      field('condition', $._preproc_expression),
      /\n+/,
      branch($),
      alternative($),
      alias(/#[ \t]*endif/, '#endif'),
    )),
    [elseName]: $ => prec(precedence, seq(
      alias(/#[ \t]*else/, '#else'),
      branch($),
    )),
    [elifName]: $ => prec(precedence, seq(
      alias(/#[ \t]*elif/, '#elif'),
      field('condition', $._preproc_expression),
      /\n+/,
      branch($),
      alternative($),
    )),
  };
}

// The `@` of a Razor construct, shown under the construct's own name.
const marker = ($, name) => alias($._razor_marker, name);

module.exports = grammar({
  name: 'razor',

  word: $ => $._identifier_token,

  extras: $ => [
    /[\s]/,
    $.comment,
    $.razor_comment,
  ],

  externals: $ => [
    $._optional_semi,
    $.interpolation_start,
    $._interpolation_verbatim_start,
    $._interpolation_raw_start,
    $._interpolation_start_quote,
    $._interpolation_end_quote,
    $.interpolation_brace,
    $._interpolation_close_brace,
    $.string_content,
    $.raw_string_start,
    $.raw_string_end,
    $.raw_string_content,
  ],

  supertypes: $ => [
    $.type_declaration,
    $.declaration,
    $.type,
    $.statement,
    $.pattern,
    $.expression,
    $.non_lvalue_expression,
    $.lvalue_expression,
    $.literal,
  ],

  inline: $ => [
    $._parameter_type_with_modifiers,
  ],

  conflicts: $ => [
    [$._reserved_identifier, $.modifier],
    [$.from_clause, $._reserved_identifier],
    [$.implicit_type, $._reserved_identifier],
    [$.implicit_type, $.var_pattern, $._reserved_identifier],
    [$.parameter, $._reserved_identifier],
    [$.parameter, $.scoped_type, $._reserved_identifier],
    [$.scoped_type, $._reserved_identifier],
    [$.type_parameter_constraint, $._reserved_identifier],
    [$._name, $.lvalue_expression],
    [$._simple_name, $._anonymous_object_member_declarator],
    [$._simple_name, $.generic_name],
    [$._simple_name, $.subpattern],
    [$.attribute_argument, $._simple_name],
    [$.explicit_interface_specifier, $.qualified_name],
    [$.parameter, $._simple_name],
    [$.qualified_name, $.member_access_expression],
    [$.tuple_pattern, $._simple_name],
    [$.type_parameter, $._simple_name],
    [$.parameter, $.lvalue_expression],
    [$.parameter, $.tuple_element, $.declaration_expression],
    [$.parameter, $.tuple_element],
    [$.parameter, $.tuple_pattern],
    [$.tuple_element, $.declaration_expression],
    [$.tuple_element, $.type_pattern],
    [$.using_variable_declarator, $.tuple_element],
    [$.list_pattern, $.collection_expression],
    [$.constant_pattern, $._expression_statement_expression],
    [$.constant_pattern, $.lvalue_expression],
    [$.constant_pattern, $.non_lvalue_expression],
    [$.parenthesized_recursive_pattern, $.parenthesized_pattern],
    [$._array_base_type, $.stackalloc_expression],
    [$.type, $._array_base_type, $.array_creation_expression],
    [$.type, $._array_base_type],
    [$.type, $._pointer_base_type],
    [$.type, $.array_creation_expression],
    [$.type, $.nullable_type, $.array_creation_expression],
    [$.type, $.nullable_type],
    [$.event_declaration, $.variable_declarator],
    [$.spread_element, $.range_expression],
    [$.using_directive, $.modifier],
    [$.using_directive],
    [$.razor_explicit_expression, $._expression_statement_expression],
    [$.attribute, $.type],
    [$.initializer_expression, $.razor_block],
    [$._constructor_declaration_initializer, $._simple_name],
    [$.block, $.initializer_expression],
    [$.destructor_declaration, $._simple_name],
    [$.field_declaration, $.local_declaration_statement],
    [$._simple_name, $.constant_pattern],
    [$._simple_name, $.generic_name, $.constant_pattern],
    [$.method_declaration, $._local_function_declaration],
    [$._simple_name, $.constant_pattern, $._lambda_parameters],
    [$.parenthesized_recursive_pattern, $.parenthesized_pattern, $.subpattern],
    [$.parameter, $._simple_name, $.constant_pattern],
    [$.property_pattern_clause, $.initializer_expression],
    [$.base_list],
    [$.type_declaration, $.declaration],
    [$.razor_switch_default],
    [$.razor_switch_case],
    [$.argument, $.expression_element],
    [$.declaration, $.preproc_if_in_top_level],
    [$.declaration, $.preproc_else_in_top_level],
  ],

  rules: {
    // ------------------------------------------------------------------
    // Page

    compilation_unit: $ => seq(
      repeat(choice(
        $.shebang_directive,
        $.razor_page_directive,
        $.razor_using_directive,
        $.razor_model_directive,
        $.razor_preservewhitespace_directive,
        $.razor_attribute_directive,
        $.razor_implements_directive,
        $.razor_layout_directive,
        $.razor_inherits_directive,
        $.razor_typeparam_directive,
        $.razor_inject_directive,
        $.razor_namespace_directive,
        $.razor_rendermode_directive,
        $.razor_addtaghelper_directive,
        $.razor_removetaghelper_directive,
        $.razor_taghelperprefix_directive,
      )),
      repeat(choice($._node, $.razor_block)),
    ),

    // ------------------------------------------------------------------
    // C# directives and attributes

    extern_alias_directive: $ => seq('extern', 'alias', field('name', $.identifier), ';'),

    using_directive: $ => seq(
      optional('global'),
      'using',
      choice(
        seq(optional('unsafe'), field('name', $.identifier), '=', $.type),
        seq(repeat(choice('static', 'unsafe')), $._name),
      ),
      ';',
    ),

    global_attribute: $ => seq(
      '[',
      choice('assembly', 'module'),
      ':',
      commaSep1($.attribute),
      optional(','),
      ']',
    ),

    attribute: $ => seq(
      field('name', $._name),
      optional($.attribute_argument_list),
    ),

    attribute_argument_list: $ => seq('(', commaSep($.attribute_argument), ')'),

    attribute_argument: $ => seq(
      optional(seq(field('name', $.identifier), choice('=', ':'))),
      $.expression,
    ),

    attribute_list: $ => seq(
      '[',
      optional($.attribute_target_specifier),
      commaSep1($.attribute),
      optional(','),
      ']',
    ),

    _attribute_list: $ => choice(
      $.attribute_list,
      $.preproc_if_in_attribute_list,
    ),

    attribute_target_specifier: _ => seq(
      choice('field', 'event', 'method', 'param', 'property', 'return', 'type', 'typevar'),
      ':',
    ),

    // ------------------------------------------------------------------
    // Namespaces and type declarations

    namespace_declaration: $ => seq(
      'namespace',
      field('name', $._name),
      field('body', $.declaration_list),
      $._optional_semi,
    ),

    file_scoped_namespace_declaration: $ => seq(
      'namespace',
      field('name', $._name),
      ';',
    ),

    type_declaration: $ => choice(
      $.class_declaration,
      $.struct_declaration,
      $.enum_declaration,
      $.interface_declaration,
      $.delegate_declaration,
      $.record_declaration,
    ),

    class_declaration: $ => seq(
      $._class_declaration_initializer,
      $._declaration_list_body,
    ),

    _class_declaration_initializer: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      'class',
      field('name', $.identifier),
      repeat(choice($.type_parameter_list, $.parameter_list, $.base_list)),
      repeat($.type_parameter_constraints_clause),
    ),

    struct_declaration: $ => seq(
      $._struct_declaration_initializer,
      $._declaration_list_body,
    ),

    _struct_declaration_initializer: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      optional('ref'),
      'struct',
      field('name', $.identifier),
      repeat(choice($.type_parameter_list, $.parameter_list, $.base_list)),
      repeat($.type_parameter_constraints_clause),
    ),

    enum_declaration: $ => seq(
      $._enum_declaration_initializer,
      choice(
        seq(field('body', $.enum_member_declaration_list), $._optional_semi),
        ';',
      ),
    ),

    _enum_declaration_initializer: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      'enum',
      field('name', $.identifier),
      optional($.base_list),
    ),

    enum_member_declaration_list: $ => seq(
      '{',
      commaSep(choice(
        $.enum_member_declaration,
        alias($.preproc_if_in_enum_member_list, $.preproc_if),
      )),
      optional(','),
      '}',
    ),

    enum_member_declaration: $ => seq(
      repeat($._attribute_list),
      field('name', $.identifier),
      optional(seq('=', field('value', $.expression))),
    ),

    interface_declaration: $ => seq(
      $._interface_declaration_initializer,
      $._declaration_list_body,
    ),

    _interface_declaration_initializer: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      'interface',
      field('name', $.identifier),
      field('type_parameters', optional($.type_parameter_list)),
      optional($.base_list),
      repeat($.type_parameter_constraints_clause),
    ),

    delegate_declaration: $ => seq(
      $._delegate_declaration_initializer,
      repeat($.type_parameter_constraints_clause),
      ';',
    ),

    _delegate_declaration_initializer: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      'delegate',
      field('type', $.type),
      field('name', $.identifier),
      field('type_parameters', optional($.type_parameter_list)),
      field('parameters', $.parameter_list),
    ),

    record_declaration: $ => seq(
      $._record_declaration_initializer,
      $._declaration_list_body,
    ),

    _record_declaration_initializer: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      'record',
      optional(choice('class', 'struct')),
      field('name', $.identifier),
      repeat(choice($.type_parameter_list, $.parameter_list)),
      optional(alias($.record_base, $.base_list)),
      repeat($.type_parameter_constraints_clause),
    ),

    record_base: $ => seq(
      ':',
      choice($._name, $.primary_constructor_base_type),
      repeat(seq(',', $._name)),
    ),

    _declaration_list_body: $ => choice(
      seq(field('body', $.declaration_list), $._optional_semi),
      ';',
    ),

    primary_constructor_base_type: $ => seq(
      field('type', $._name),
      $.argument_list,
    ),

    modifier: _ => prec.right(choice(
      'abstract', 'async', 'const', 'extern', 'file', 'fixed', 'internal', 'new',
      'override', 'partial', 'private', 'protected', 'public', 'readonly',
      'required', 'sealed', 'static', 'unsafe', 'virtual', 'volatile',
    )),

    type_parameter_list: $ => seq('<', commaSep1($.type_parameter), '>'),

    type_parameter: $ => seq(
      repeat($._attribute_list),
      optional(choice('in', 'out')),
      field('name', $.identifier),
    ),

    base_list: $ => seq(
      ':',
      $.type, optional($.argument_list),
      repeat(seq(',', $.type, optional($.argument_list))),
    ),

    type_parameter_constraints_clause: $ => seq(
      'where',
      $.identifier,
      ':',
      commaSep1($.type_parameter_constraint),
    ),

    type_parameter_constraint: $ => choice(
      seq('class', optional('?')),
      'struct',
      'notnull',
      'unmanaged',
      $.constructor_constraint,
      field('type', $.type),
    ),

    constructor_constraint: _ => seq('new', '(', ')'),

    operator_declaration: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      field('type', $.type),
      optional($.explicit_interface_specifier),
      'operator',
      optional('checked'),
      field('operator', choice(
        '!', '~', '++', '--', 'true', 'false',
        '+', '-', '*', '/', '%', '^', '|', '&',
        '<<', '>>', '>>>', '==', '!=', '>', '<', '>=', '<=',
      )),
      field('parameters', $.parameter_list),
      $._function_body,
    ),

    conversion_operator_declaration: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      choice('implicit', 'explicit'),
      repeat1(choice('operator', 'checked', $.explicit_interface_specifier)),
      field('type', $.type),
      field('parameters', $.parameter_list),
      $._function_body,
    ),

    declaration_list: $ => seq('{', repeat($.declaration), '}'),

    declaration: $ => choice(
      $.class_declaration,
      $.struct_declaration,
      $.enum_declaration,
      $.interface_declaration,
      $.delegate_declaration,
      $.record_declaration,
      $.operator_declaration,
      $.conversion_operator_declaration,
      $.field_declaration,
      $.constructor_declaration,
      $.destructor_declaration,
      $.method_declaration,
      $.event_declaration,
      $.event_field_declaration,
      $.indexer_declaration,
      $.property_declaration,
      $.using_directive,
      $.namespace_declaration,
      $.preproc_if,
    ),

    // ------------------------------------------------------------------
    // Members

    field_declaration: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      $.variable_declaration,
      ';',
    ),

    constructor_declaration: $ => seq(
      $._constructor_declaration_initializer,
      $._function_body,
    ),

    _constructor_declaration_initializer: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      field('name', $.identifier),
      field('parameters', $.parameter_list),
      optional($.constructor_initializer),
    ),

    destructor_declaration: $ => seq(
      repeat($._attribute_list),
      optional('extern'),
      '~',
      field('name', $.identifier),
      field('parameters', $.parameter_list),
      $._function_body,
    ),

    method_declaration: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      field('returns', $.type),
      optional($.explicit_interface_specifier),
      field('name', $.identifier),
      field('type_parameters', optional($.type_parameter_list)),
      field('parameters', $.parameter_list),
      repeat($.type_parameter_constraints_clause),
      $._function_body,
    ),

    event_declaration: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      'event',
      field('type', $.type),
      optional($.explicit_interface_specifier),
      field('name', $.identifier),
      choice(field('accessors', $.accessor_list), ';'),
    ),

    event_field_declaration: $ => prec.dynamic(1, seq(
      repeat($._attribute_list),
      repeat($.modifier),
      'event',
      $.variable_declaration,
      ';',
    )),

    accessor_list: $ => seq('{', repeat($.accessor_declaration), '}'),

    accessor_declaration: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      field('name', choice('get', 'set', 'add', 'remove', 'init', $.identifier)),
      $._function_body,
    ),

    indexer_declaration: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      field('type', $.type),
      optional($.explicit_interface_specifier),
      'this',
      field('parameters', $.bracketed_parameter_list),
      choice(
        field('accessors', $.accessor_list),
        seq(field('value', $.arrow_expression_clause), ';'),
      ),
    ),

    bracketed_parameter_list: $ => seq(
      '[',
      commaSep(choice($.parameter, $._parameter_array)),
      ']',
    ),

    property_declaration: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      field('type', $.type),
      optional($.explicit_interface_specifier),
      field('name', $.identifier),
      choice(
        seq(
          field('accessors', $.accessor_list),
          optional(seq('=', field('value', $.expression), ';')),
        ),
        seq(field('value', $.arrow_expression_clause), ';'),
      ),
    ),

    explicit_interface_specifier: $ => prec(PREC.DOT, seq($._name, '.')),

    parameter_list: $ => seq(
      '(',
      commaSep(choice($.parameter, $._parameter_array)),
      ')',
    ),

    parameter: $ => seq(
      repeat($._attribute_list),
      optional($._parameter_type_with_modifiers),
      field('name', $.identifier),
      optional(seq('=', $.expression)),
    ),

    _parameter_type_with_modifiers: $ => seq(
      repeat(prec.left(alias(
        choice('ref', 'out', 'in', 'readonly', 'this', 'scoped'),
        $.modifier,
      ))),
      field('type', $.type),
    ),

    _parameter_array: $ => seq(
      repeat($._attribute_list),
      'params',
      field('type', $.type),
      field('name', $.identifier),
    ),

    constructor_initializer: $ => seq(
      ':',
      choice('base', 'this'),
      $.argument_list,
    ),

    argument_list: $ => seq('(', commaSep($.argument), ')'),

    tuple_pattern: $ => seq(
      '(',
      commaSep1(choice(field('name', $.identifier), $.discard, $.tuple_pattern)),
      ')',
    ),

    argument: $ => prec(1, seq(
      optional(seq(field('name', $.identifier), ':')),
      choice(
        seq('ref', $.expression),
        seq(
          optional(choice('in', 'out')),
          choice($.expression, $.declaration_expression),
        ),
      ),
    )),

    block: $ => seq('{', repeat(choice($._csharp_nodes, $._node)), '}'),

    arrow_expression_clause: $ => seq('=>', $.expression),

    _function_body: $ => choice(
      field('body', $.block),
      seq(field('body', $.arrow_expression_clause), ';'),
      ';',
    ),

    // ------------------------------------------------------------------
    // Variables

    variable_declaration: $ => seq(
      field('type', $.type),
      commaSep1($.variable_declarator),
    ),

    using_variable_declaration: $ => seq(
      field('type', $.type),
      commaSep1(alias($.using_variable_declarator, $.variable_declarator)),
    ),

    variable_declarator: $ => seq(
      choice(field('name', $.identifier), $.tuple_pattern),
      optional($.bracketed_argument_list),
      optional(seq('=', $.expression)),
    ),

    using_variable_declarator: $ => seq(
      field('name', $.identifier),
      optional(seq('=', $.expression)),
    ),

    bracketed_argument_list: $ => seq(
      '[',
      commaSep1($.argument),
      optional(','),
      ']',
    ),

    // ------------------------------------------------------------------
    // Names

    _name: $ => choice(
      $._simple_name,
      $.qualified_name,
      $.alias_qualified_name,
    ),

    alias_qualified_name: $ => seq(
      field('alias', $.identifier),
      '::',
      field('name', $._simple_name),
    ),

    _simple_name: $ => choice(
      $.identifier,
      $.generic_name,
    ),

    qualified_name: $ => prec(PREC.DOT, seq(
      field('qualifier', $._name),
      '.',
      field('name', $._simple_name),
    )),

    generic_name: $ => seq($.identifier, $.type_argument_list),

    type_argument_list: $ => seq(
      '<',
      choice(
        repeat(','),
        commaSep1($.type),
      ),
      '>',
    ),

    // ------------------------------------------------------------------
    // Types

    type: $ => choice(
      $.implicit_type,
      $.array_type,
      $._name,
      $.nullable_type,
      $.pointer_type,
      $.function_pointer_type,
      $.predefined_type,
      $.tuple_type,
      $.ref_type,
      $.scoped_type,
    ),

    implicit_type: _ => prec.dynamic(1, 'var'),

    array_type: $ => seq(
      field('type', $._array_base_type),
      field('rank', $.array_rank_specifier),
    ),

    _array_base_type: $ => choice(
      $._name,
      $.array_type,
      $.nullable_type,
      $.pointer_type,
      $.function_pointer_type,
      $.predefined_type,
      $.tuple_type,
    ),

    array_rank_specifier: $ => seq(
      '[',
      optional($.expression),
      repeat(seq(',', optional($.expression))),
      ']',
    ),

    nullable_type: $ => seq(
      field('type', choice($._name, $.array_type, $.predefined_type, $.tuple_type)),
      '?',
    ),

    pointer_type: $ => seq(
      field('type', $._pointer_base_type),
      '*',
    ),

    _pointer_base_type: $ => choice(
      $._name,
      $.nullable_type,
      $.pointer_type,
      $.function_pointer_type,
      $.predefined_type,
      $.tuple_type,
    ),

    function_pointer_type: $ => seq(
      'delegate',
      '*',
      optional($.calling_convention),
      '<',
      repeat(seq($.function_pointer_parameter, ',')),
      field('returns', $.type),
      '>',
    ),

    calling_convention: $ => choice(
      'managed',
      seq(
        'unmanaged',
        optional(seq(
          '[',
          commaSep1(choice('Cdecl', 'Stdcall', 'Thiscall', 'Fastcall', $.identifier)),
          ']',
        )),
      ),
    ),

    function_pointer_parameter: $ => seq(
      optional(choice('ref', 'out', 'in')),
      field('type', $._ref_base_type),
    ),

    ref_type: $ => seq(
      'ref',
      optional('readonly'),
      field('type', $.type),
    ),

    _ref_base_type: $ => choice(
      $._name,
      $.array_type,
      $.implicit_type,
      $.nullable_type,
      $.pointer_type,
      $.function_pointer_type,
      $.predefined_type,
      $.tuple_type,
    ),

    scoped_type: $ => seq(
      'scoped',
      field('type', $._scoped_base_type),
    ),

    _scoped_base_type: $ => choice(
      $._name,
      $.ref_type,
    ),

    tuple_type: $ => seq(
      '(',
      $.tuple_element,
      repeat1(seq(',', $.tuple_element)),
      ')',
    ),

    tuple_element: $ => seq(
      field('type', $.type),
      optional(field('name', $.identifier)),
    ),

    predefined_type: _ => token(choice(
      'bool', 'byte', 'char', 'decimal', 'double', 'float', 'int', 'long',
      'nint', 'nuint', 'object', 'sbyte', 'short', 'string', 'uint', 'ulong',
      'ushort', 'void',
    )),

    // ------------------------------------------------------------------
    // Statements

    statement: $ => choice(
      $.block,
      $.break_statement,
      $.checked_statement,
      $.continue_statement,
      $.do_statement,
      $.empty_statement,
      $.expression_statement,
      $.fixed_statement,
      $.for_statement,
      $.return_statement,
      $.lock_statement,
      $.yield_statement,
      $.switch_statement,
      $.throw_statement,
      $.try_statement,
      $.unsafe_statement,
      $.using_statement,
      $.foreach_statement,
      $.goto_statement,
      $.labeled_statement,
      $.if_statement,
      $.while_statement,
      $.local_declaration_statement,
      $.local_function_statement,
      alias($.preproc_if_in_top_level, $.preproc_if),
    ),

    break_statement: _ => seq('break', ';'),

    checked_statement: $ => seq(choice('checked', 'unchecked'), $.block),

    continue_statement: _ => seq('continue', ';'),

    do_statement: $ => seq(
      'do',
      field('body', $.statement),
      'while',
      '(',
      field('condition', $.expression),
      ')',
      ';',
    ),

    empty_statement: _ => ';',

    expression_statement: $ => seq($._expression_statement_expression, ';'),

    fixed_statement: $ => seq('fixed', '(', $.variable_declaration, ')', $.statement),

    for_statement: $ => seq(
      'for',
      $._for_statement_conditions,
      field('body', $.statement),
    ),

    _for_statement_conditions: $ => seq(
      '(',
      optional(choice(
        field('initializer', $.variable_declaration),
        field('initializer', commaSep1($.expression)),
      )),
      ';',
      optional(field('condition', $.expression)),
      ';',
      optional(field('update', commaSep1($.expression))),
      ')',
    ),

    return_statement: $ => seq('return', optional($.expression), ';'),

    lock_statement: $ => seq('lock', '(', $.expression, ')', $.statement),

    yield_statement: $ => seq(
      'yield',
      choice(seq('return', $.expression), 'break'),
      ';',
    ),

    switch_statement: $ => seq(
      'switch',
      choice(
        seq('(', field('value', $.expression), ')'),
        field('value', $.tuple_expression),
      ),
      field('body', $.switch_body),
    ),

    switch_body: $ => seq('{', repeat($.switch_section), '}'),

    switch_section: $ => prec.left(seq(
      choice(
        seq(
          'case',
          choice(
            $.expression,
            seq($.pattern, optional($.when_clause)),
          ),
        ),
        'default',
      ),
      ':',
      repeat($.statement),
    )),

    throw_statement: $ => seq('throw', optional($.expression), ';'),

    try_statement: $ => seq(
      'try',
      field('body', $.block),
      repeat($.catch_clause),
      optional($.finally_clause),
    ),

    catch_clause: $ => seq(
      'catch',
      repeat(choice($.catch_declaration, $.catch_filter_clause)),
      field('body', $.block),
    ),

    catch_declaration: $ => seq(
      '(',
      field('type', $.type),
      optional(field('name', $.identifier)),
      ')',
    ),

    catch_filter_clause: $ => seq('when', '(', $.expression, ')'),

    finally_clause: $ => seq('finally', $.block),

    unsafe_statement: $ => seq('unsafe', $.block),

    using_statement: $ => seq(
      optional('await'),
      'using',
      '(',
      choice(
        $.expression,
        alias($.using_variable_declaration, $.variable_declaration),
      ),
      ')',
      field('body', $.statement),
    ),

    foreach_statement: $ => seq(
      $._foreach_statement_initializer,
      field('body', $.statement),
    ),

    _foreach_statement_initializer: $ => seq(
      optional('await'),
      'foreach',
      '(',
      choice(
        field('left', $.expression),
        seq(
          field('type', $.type),
          field('left', choice($.identifier, $.tuple_pattern)),
        ),
      ),
      'in',
      field('right', $.expression),
      ')',
    ),

    goto_statement: $ => seq(
      'goto',
      optional(choice('case', 'default')),
      optional($.expression),
      ';',
    ),

    labeled_statement: $ => seq($.identifier, ':', $.statement),

    if_statement: $ => prec.right(seq(
      'if',
      '(',
      field('condition', $.expression),
      ')',
      field('consequence', $.statement),
      optional(seq('else', field('alternative', $.statement))),
    )),

    while_statement: $ => seq(
      'while',
      '(',
      field('condition', $.expression),
      ')',
      field('body', $.statement),
    ),

    local_declaration_statement: $ => seq(
      optional('await'),
      optional('using'),
      repeat($.modifier),
      $.variable_declaration,
      ';',
    ),

    local_function_statement: $ => seq(
      $._local_function_declaration,
      repeat($.type_parameter_constraints_clause),
      $._function_body,
    ),

    _local_function_declaration: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      field('type', $.type),
      field('name', $.identifier),
      field('type_parameters', optional($.type_parameter_list)),
      field('parameters', $.parameter_list),
    ),

    // ------------------------------------------------------------------
    // Patterns

    pattern: $ => choice(
      $.constant_pattern,
      $.declaration_pattern,
      $.discard,
      $.recursive_pattern,
      $.var_pattern,
      $.negated_pattern,
      $.parenthesized_pattern,
      $.relational_pattern,
      $.or_pattern,
      $.and_pattern,
      $.list_pattern,
      $.type_pattern,
      prec.dynamic(1, alias($.parenthesized_recursive_pattern, $.recursive_pattern)),
    ),

    discard: _ => '_',

    parenthesized_recursive_pattern: $ => seq(
      '(',
      $.pattern,
      ')',
      $._variable_designation,
    ),

    constant_pattern: $ => prec.right(choice(
      $.identifier,
      $.generic_name,
      alias($._constant_invocation_by_name, $.invocation_expression),
      alias($._constant_invocation, $.invocation_expression),
      $.cast_expression,
      $.member_access_expression,
      $.parenthesized_expression,
      $.tuple_expression,
      $.binary_expression,
      $.interpolated_string_expression,
      $.default_expression,
      $.sizeof_expression,
      $.typeof_expression,
      $.literal,
      $.postfix_unary_expression,
      $.prefix_unary_expression,
    )),

    _constant_invocation_by_name: $ => prec(PREC.INVOCATION, seq(
      field('function', $._name),
      field('arguments', $.argument_list),
    )),

    _constant_invocation: $ => prec(PREC.INVOCATION, seq(
      field('function', choice(
        $.cast_expression,
        $.conditional_access_expression,
        $.element_access_expression,
        $.invocation_expression,
        $.member_access_expression,
        $.parenthesized_expression,
      )),
      field('arguments', $.argument_list),
    )),

    parenthesized_pattern: $ => seq('(', $.pattern, ')'),

    var_pattern: $ => seq('var', $._variable_designation),

    type_pattern: $ => prec.right(field('type', $.type)),

    list_pattern: $ => prec.left(seq(
      '[',
      optional(seq(
        $.pattern,
        repeat(seq(',', choice($.pattern, '..'))),
        optional(','),
      )),
      ']',
      optional($._variable_designation),
    )),

    recursive_pattern: $ => prec.left(choice(
      seq($.positional_pattern_clause),
      seq($.property_pattern_clause),
      seq($.positional_pattern_clause, $.property_pattern_clause),
      prec.dynamic(1, seq($.positional_pattern_clause, $._variable_designation)),
      seq($.property_pattern_clause, $._variable_designation),
      seq($.positional_pattern_clause, $.property_pattern_clause, $._variable_designation),
      seq(
        field('type', $.type),
        choice(
          $.positional_pattern_clause,
          $.property_pattern_clause,
          seq($.positional_pattern_clause, $.property_pattern_clause),
        ),
        optional($._variable_designation),
      ),
      prec.dynamic(-1, seq(
        field('type', $._name),
        $.positional_pattern_clause,
        optional($.property_pattern_clause),
      )),
      prec.dynamic(1, seq(
        field('type', $._name),
        $.positional_pattern_clause,
        optional($.property_pattern_clause),
        $._variable_designation,
      )),
    )),

    positional_pattern_clause: $ => prec(1, seq(
      '(',
      commaSep($.subpattern),
      ')',
    )),

    property_pattern_clause: $ => seq(
      '{',
      commaSep($.subpattern),
      optional(','),
      '}',
    ),

    subpattern: $ => seq(
      optional(seq(choice($.identifier, $.expression), ':')),
      $.pattern,
    ),

    relational_pattern: $ => seq(
      choice('<', '<=', '>', '>='),
      $.expression,
    ),

    negated_pattern: $ => prec(PATTERN.NOT, seq('not', $.pattern)),

    and_pattern: $ => prec.left(PATTERN.AND, seq(
      field('left', $.pattern),
      field('operator', 'and'),
      field('right', $.pattern),
    )),

    or_pattern: $ => prec.left(PATTERN.OR, seq(
      field('left', $.pattern),
      field('operator', 'or'),
      field('right', $.pattern),
    )),

    declaration_pattern: $ => seq(
      field('type', $.type),
      $._variable_designation,
    ),

    _variable_designation: $ => prec(1, choice(
      field('name', $.identifier),
      $.discard,
      $.parenthesized_variable_designation,
    )),

    parenthesized_variable_designation: $ => seq(
      '(',
      commaSep($._variable_designation),
      ')',
    ),

    // ------------------------------------------------------------------
    // Expressions

    expression: $ => choice(
      $.non_lvalue_expression,
      $.lvalue_expression,
    ),

    non_lvalue_expression: $ => choice(
      'base',
      $._expression_statement_expression,
      $.binary_expression,
      $.cast_expression,
      $.checked_expression,
      $.conditional_access_expression,
      $.conditional_expression,
      $.as_expression,
      $.is_expression,
      $.is_pattern_expression,
      $.switch_expression,
      $.with_expression,
      $.range_expression,
      $.throw_expression,
      $.ref_expression,
      $.literal,
      $.interpolated_string_expression,
      $.query_expression,
      $.lambda_expression,
      $.anonymous_method_expression,
      $.array_creation_expression,
      $.anonymous_object_creation_expression,
      $.implicit_array_creation_expression,
      $.implicit_object_creation_expression,
      $.implicit_stackalloc_expression,
      $.stackalloc_expression,
      $.collection_expression,
      $.initializer_expression,
      $.default_expression,
      $.sizeof_expression,
      $.typeof_expression,
      $.makeref_expression,
      $.reftype_expression,
      $.refvalue_expression,
      alias($.preproc_if_in_expression, $.preproc_if),
    ),

    lvalue_expression: $ => choice(
      'this',
      $._simple_name,
      $.member_access_expression,
      $.element_access_expression,
      $.tuple_expression,
      alias($.bracketed_argument_list, $.element_binding_expression),
      alias($.pointer_indirection_expression, $.prefix_unary_expression),
      alias($.parenthesized_lvalue_expression, $.parenthesized_expression),
    ),

    _expression_statement_expression: $ => choice(
      $.assignment_expression,
      $.await_expression,
      $.invocation_expression,
      $.object_creation_expression,
      $.parenthesized_expression,
      $.postfix_unary_expression,
      $.prefix_unary_expression,
    ),

    assignment_expression: $ => prec.right(PREC.ASSIGN, seq(
      field('left', $.lvalue_expression),
      field('operator', choice(
        '=', '+=', '-=', '*=', '/=', '%=', '&=', '^=', '|=',
        '<<=', '>>=', '>>>=', '??=',
      )),
      field('right', $.expression),
    )),

    binary_expression: $ => choice(
      ...[
        ['&&', PREC.LOGICAL_AND],
        ['||', PREC.LOGICAL_OR],
        ['>>', PREC.SHIFT],
        ['>>>', PREC.SHIFT],
        ['<<', PREC.SHIFT],
        ['&', PREC.AND],
        ['^', PREC.XOR],
        ['|', PREC.OR],
        ['+', PREC.ADD],
        ['-', PREC.ADD],
        ['*', PREC.MULT],
        ['/', PREC.MULT],
        ['%', PREC.MULT],
        ['<', PREC.REL],
        ['<=', PREC.REL],
        ['==', PREC.EQUAL],
        ['!=', PREC.EQUAL],
        ['>=', PREC.REL],
        ['>', PREC.REL],
      ].map(([operator, precedence]) => prec.left(precedence, seq(
        field('left', $.expression),
        field('operator', operator),
        field('right', $.expression),
      ))),
      prec.right(PREC.COALESCING, seq(
        field('left', $.expression),
        field('operator', '??'),
        field('right', $.expression),
      )),
    ),

    postfix_unary_expression: $ => prec(PREC.POSTFIX, choice(
      seq($.expression, '++'),
      seq($.expression, '--'),
      seq($.expression, '!'),
    )),

    prefix_unary_expression: $ => prec(PREC.UNARY, choice(
      ...['!', '&', '+', '++', '-', '--', '^', '~'].map(operator => seq(operator, $.expression)),
    )),

    pointer_indirection_expression: $ => prec.right(PREC.UNARY, seq('*', $.lvalue_expression)),

    // ------------------------------------------------------------------
    // Query expressions

    query_expression: $ => seq($.from_clause, $._query_body),

    from_clause: $ => seq(
      'from',
      optional(field('type', $.type)),
      field('name', $.identifier),
      'in',
      $.expression,
    ),

    _query_body: $ => prec.right(seq(
      repeat($._query_clause),
      $._select_or_group_clause,
      repeat(seq('into', $.identifier, repeat($._query_clause), $._select_or_group_clause)),
    )),

    _query_clause: $ => choice(
      $.from_clause,
      $.join_clause,
      $.let_clause,
      $.order_by_clause,
      $.where_clause,
    ),

    join_clause: $ => seq(
      'join',
      $._join_header,
      $._join_body,
      optional($.join_into_clause),
    ),

    _join_header: $ => seq(
      optional(field('type', $.type)),
      $.identifier,
      'in',
      $.expression,
    ),

    _join_body: $ => seq('on', $.expression, 'equals', $.expression),

    join_into_clause: $ => seq('into', $.identifier),

    let_clause: $ => seq('let', $.identifier, '=', $.expression),

    order_by_clause: $ => seq('orderby', commaSep1($._ordering)),

    _ordering: $ => seq(
      $.expression,
      optional(choice('ascending', 'descending')),
    ),

    where_clause: $ => seq('where', $.expression),

    _select_or_group_clause: $ => choice(
      $.group_clause,
      $.select_clause,
    ),

    group_clause: $ => prec.right(PREC.SELECT, seq('group', $.expression, 'by', $.expression)),

    select_clause: $ => prec.right(PREC.SELECT, seq('select', $.expression)),

    // ------------------------------------------------------------------
    // Operators and primary expressions

    conditional_expression: $ => prec.right(PREC.CONDITIONAL, seq(
      field('condition', $.expression),
      '?',
      field('consequence', $.expression),
      ':',
      field('alternative', $.expression),
    )),

    conditional_access_expression: $ => prec.right(PREC.CONDITIONAL, seq(
      field('condition', $.expression),
      '?',
      choice(
        $.member_binding_expression,
        alias($.bracketed_argument_list, $.element_binding_expression),
      ),
    )),

    as_expression: $ => prec.left(PREC.REL, seq(
      field('left', $.expression),
      field('operator', 'as'),
      field('right', $.type),
    )),

    is_expression: $ => prec.left(PREC.REL, seq(
      field('left', $.expression),
      field('operator', 'is'),
      field('right', $.type),
    )),

    is_pattern_expression: $ => prec.left(PREC.REL, seq(
      field('expression', $.expression),
      'is',
      field('pattern', $.pattern),
    )),

    cast_expression: $ => prec.right(PREC.CAST, prec.dynamic(1, seq(
      '(',
      field('type', $.type),
      ')',
      field('value', $.expression),
    ))),

    checked_expression: $ => seq(
      choice('checked', 'unchecked'),
      '(',
      $.expression,
      ')',
    ),

    invocation_expression: $ => prec(PREC.INVOCATION, seq(
      field('function', $.expression),
      field('arguments', $.argument_list),
    )),

    switch_expression: $ => prec(PREC.SWITCH, seq(
      $.expression,
      'switch',
      $._switch_expression_body,
    )),

    _switch_expression_body: $ => seq(
      '{',
      commaSep($.switch_expression_arm),
      optional(','),
      '}',
    ),

    switch_expression_arm: $ => seq(
      $.pattern,
      optional($.when_clause),
      '=>',
      $.expression,
    ),

    when_clause: $ => seq('when', $.expression),

    await_expression: $ => prec.right(PREC.UNARY, seq('await', $.expression)),

    throw_expression: $ => prec.right(seq('throw', $.expression)),

    element_access_expression: $ => prec(PREC.POSTFIX, seq(
      field('expression', $.expression),
      field('subscript', $.bracketed_argument_list),
    )),

    interpolated_string_expression: $ => choice(
      seq(
        $.interpolation_start,
        alias($._interpolation_start_quote, '"'),
        repeat($._interpolated_string_content),
        alias($._interpolation_end_quote, '"'),
      ),
      seq(
        alias($._interpolation_verbatim_start, $.interpolation_start),
        alias($._interpolation_start_quote, '"'),
        repeat($._interpolated_verbatim_string_content),
        alias($._interpolation_end_quote, '"'),
      ),
      seq(
        alias($._interpolation_raw_start, $.interpolation_start),
        alias($._interpolation_start_quote, $.interpolation_quote),
        repeat($._interpolated_raw_string_content),
        alias($._interpolation_end_quote, $.interpolation_quote),
      ),
    ),

    _interpolated_string_content: $ => choice(
      $.string_content,
      $.escape_sequence,
      $.interpolation,
    ),

    _interpolated_verbatim_string_content: $ => choice(
      $.string_content,
      $.interpolation,
    ),

    _interpolated_raw_string_content: $ => choice(
      $.string_content,
      $.interpolation,
    ),

    interpolation: $ => seq(
      $.interpolation_brace,
      $.expression,
      optional($.interpolation_alignment_clause),
      optional($.interpolation_format_clause),
      alias($._interpolation_close_brace, $.interpolation_brace),
    ),

    interpolation_alignment_clause: $ => seq(',', $.expression),

    interpolation_format_clause: _ => seq(':', /[^"}]+/),

    member_access_expression: $ => prec(PREC.DOT, seq(
      field('expression', choice($.expression, $.predefined_type, $._name)),
      choice('.', '->'),
      field('name', $._simple_name),
    )),

    member_binding_expression: $ => seq(
      '.',
      field('name', $._simple_name),
    ),

    object_creation_expression: $ => prec.right(seq(
      'new',
      field('type', $.type),
      optional(field('arguments', $.argument_list)),
      optional(field('initializer', $.initializer_expression)),
    )),

    parenthesized_expression: $ => seq('(', $.non_lvalue_expression, ')'),

    parenthesized_lvalue_expression: $ => seq('(', $.lvalue_expression, ')'),

    lambda_expression: $ => prec(PREC.LAMBDA, seq(
      $._lambda_expression_init,
      '=>',
      field('body', choice($.block, $.expression)),
    )),

    _lambda_expression_init: $ => prec(PREC.LAMBDA, seq(
      repeat($._attribute_list),
      repeat(prec(PREC.LAMBDA, alias(choice('async', 'static'), $.modifier))),
      optional(field('type', $.type)),
      field('parameters', $._lambda_parameters),
    )),

    _lambda_parameters: $ => prec(PREC.LAMBDA, choice(
      alias($.identifier, $.implicit_parameter),
      $.parameter_list,
    )),

    array_creation_expression: $ => prec.dynamic(PREC.UNARY, prec.right(seq(
      'new',
      field('type', $.array_type),
      optional($.initializer_expression),
    ))),

    anonymous_method_expression: $ => seq(
      repeat(prec(PREC.LAMBDA, alias(choice('async', 'static'), $.modifier))),
      'delegate',
      optional(field('parameters', $.parameter_list)),
      $.block,
    ),

    anonymous_object_creation_expression: $ => seq(
      'new',
      '{',
      commaSep($._anonymous_object_member_declarator),
      optional(','),
      '}',
    ),

    _anonymous_object_member_declarator: $ => choice(
      prec.dynamic(PREC.ASSIGN, seq($.identifier, '=', $.expression)),
      $.expression,
    ),

    implicit_array_creation_expression: $ => seq(
      'new',
      '[',
      repeat(','),
      ']',
      $.initializer_expression,
    ),

    implicit_object_creation_expression: $ => prec.right(seq(
      'new',
      $.argument_list,
      optional($.initializer_expression),
    )),

    implicit_stackalloc_expression: $ => seq(
      'stackalloc',
      '[',
      ']',
      $.initializer_expression,
    ),

    collection_expression: $ => seq(
      '[',
      optional(seq(commaSep1($.collection_element), optional(','))),
      ']',
    ),

    collection_element: $ => choice(
      $.expression_element,
      $.spread_element,
    ),

    expression_element: $ => prec(1, $.expression),

    spread_element: $ => prec.dynamic(1, prec.right(PREC.RANGE, seq('..', $.expression))),

    initializer_expression: $ => seq(
      '{',
      commaSep($.expression),
      optional(','),
      '}',
    ),

    declaration_expression: $ => prec.dynamic(1, seq(
      field('type', $.type),
      field('name', $.identifier),
    )),

    default_expression: $ => prec.right(seq(
      'default',
      optional(seq('(', field('type', $.type), ')')),
    )),

    with_expression: $ => prec.left(PREC.WITH, seq(
      $.expression,
      'with',
      $._with_body,
    )),

    _with_body: $ => seq(
      '{',
      commaSep($.with_initializer),
      optional(','),
      '}',
    ),

    with_initializer: $ => seq($.identifier, '=', $.expression),

    sizeof_expression: $ => seq('sizeof', '(', field('type', $.type), ')'),

    typeof_expression: $ => seq('typeof', '(', field('type', $.type), ')'),

    makeref_expression: $ => seq('__makeref', '(', $.expression, ')'),

    ref_expression: $ => prec.right(seq('ref', $.expression)),

    reftype_expression: $ => seq('__reftype', '(', $.expression, ')'),

    refvalue_expression: $ => seq(
      '__refvalue',
      '(',
      field('value', $.expression),
      ',',
      field('type', $.type),
      ')',
    ),

    stackalloc_expression: $ => prec.right(seq(
      'stackalloc',
      field('type', $.array_type),
      optional($.initializer_expression),
    )),

    range_expression: $ => prec.right(PREC.RANGE, seq(
      optional($.expression),
      '..',
      optional($.expression),
    )),

    tuple_expression: $ => seq(
      '(',
      $.argument,
      repeat1(seq(',', $.argument)),
      ')',
    ),

    // ------------------------------------------------------------------
    // Literals and identifiers

    literal: $ => choice(
      $.boolean_literal,
      $.character_literal,
      $.integer_literal,
      $.null_literal,
      $.raw_string_literal,
      $.real_literal,
      $.string_literal,
      $.verbatim_string_literal,
    ),

    null_literal: _ => 'null',

    character_literal: $ => seq(
      '\'',
      choice(
        alias(token.immediate(/[^'\\]/), $.character_literal_content),
        $.escape_sequence,
      ),
      '\'',
    ),

    integer_literal: _ => token(seq(
      choice(
        decimalDigits,
        seq(/0[xX]/, /_*/, hexDigits),
        seq(/0[bB]/, /_*/, binDigits),
      ),
      optional(integerSuffix),
    )),

    real_literal: _ => token(choice(
      seq(decimalDigits, realSuffix),
      seq(optional(decimalDigits), '.', decimalDigits, optional(exponent), optional(realSuffix)),
      seq(decimalDigits, exponent, optional(realSuffix)),
    )),

    string_literal: $ => seq(
      '"',
      repeat(choice(
        alias(token.immediate(prec(1, /[^"\\\n]+/)), $.string_literal_content),
        $.escape_sequence,
      )),
      '"',
      optional($.string_literal_encoding),
    ),

    escape_sequence: _ => token(choice(
      /\\x[0-9a-fA-F]{1,4}/,
      /\\u[0-9a-fA-F]{4}/,
      /\\U[0-9a-fA-F]{8}/,
      /\\['"\\0?abefnrtv]/,
    )),

    string_literal_encoding: _ => token.immediate(choice('u8', 'U8')),

    verbatim_string_literal: _ => token(seq(
      '@"',
      repeat(choice(/[^"]/, '""')),
      '"',
      optional(/[uU]8/),
    )),

    raw_string_literal: $ => seq(
      $.raw_string_start,
      $.raw_string_content,
      $.raw_string_end,
      optional(/[uU]8/),
    ),

    boolean_literal: _ => choice('true', 'false'),

    identifier: $ => choice($._identifier_token, $._reserved_identifier),

    _reserved_identifier: _ => choice(
      'alias', 'ascending', 'by', 'descending', 'equals', 'file', 'from',
      'global', 'group', 'into', 'join', 'let', 'notnull', 'on', 'orderby',
      'scoped', 'select', 'unmanaged', 'var', 'when', 'where', 'yield',
    ),

    _identifier_token: _ => token(seq(
      choice(/[\p{XID_Start}_]/, /\\u[0-9a-fA-F]{4}/, /\\U[0-9a-fA-F]{8}/),
      repeat(choice(/\p{XID_Continue}/, /\\u[0-9a-fA-F]{4}/, /\\U[0-9a-fA-F]{8}/)),
    )),

    // ------------------------------------------------------------------
    // Conditional blocks: declarations, statement positions (which also take
    // the top-level items of a file), expressions, enum members and
    // attribute-list slots.

    ...preprocFamily(['preproc_if', 'preproc_else', 'preproc_elif'], $ => repeat($.declaration)),
    ...preprocFamily(
      ['preproc_if_in_top_level', 'preproc_else_in_top_level', 'preproc_elif_in_top_level'],
      $ => repeat(choice(
        $.extern_alias_directive,
        $.using_directive,
        $.global_attribute,
        $.namespace_declaration,
        $.file_scoped_namespace_declaration,
        $.type_declaration,
        $.statement,
      )),
      1,
    ),
    ...preprocFamily(
      ['preproc_if_in_expression', 'preproc_else_in_expression', 'preproc_elif_in_expression'],
      $ => optional($.expression),
      -2,
    ),
    ...preprocFamily(
      ['preproc_if_in_enum_member_list', 'preproc_else_in_enum_member_list', 'preproc_elif_in_enum_member_list'],
      $ => optional($.enum_member_declaration),
    ),
    ...preprocFamily(
      ['preproc_if_in_attribute_list', 'preproc_else_in_attribute_list', 'preproc_elif_in_attribute_list'],
      $ => optional($.attribute_list),
      -1,
    ),

    _preproc_expression: $ => choice(
      $.identifier,
      $.integer_literal,
      $.character_literal,
      $.boolean_literal,
      alias($.preproc_parenthesized_expression, $.parenthesized_expression),
      $.unary_expression,
      alias($.preproc_binary_expression, $.binary_expression),
    ),

    preproc_parenthesized_expression: $ => seq('(', $._preproc_expression, ')'),

    unary_expression: $ => prec.left(PREC.UNARY, seq(
      field('operator', '!'),
      field('argument', $._preproc_expression),
    )),

    preproc_binary_expression: $ => choice(
      ...[
        ['||', PREC.LOGICAL_OR],
        ['&&', PREC.LOGICAL_AND],
        ['==', PREC.EQUAL],
        ['!=', PREC.EQUAL],
      ].map(([operator, precedence]) => prec.left(precedence, seq(
        field('left', $._preproc_expression),
        field('operator', operator),
        field('right', $._preproc_expression),
      ))),
    ),

    // ------------------------------------------------------------------
    // Directive lines

    preproc_arg: _ => token(prec(-1, /[^\x00\t-\r ]([^\x00\n/]|\/[^\x00*]|\\\r?\n)*/)),

    preproc_region: $ => seq(
      alias(/#[ \t]*region/, '#region'),
      optional(field('content', $.preproc_arg)),
      /\n+/,
    ),

    preproc_endregion: $ => seq(
      alias(/#[ \t]*endregion/, '#endregion'),
      optional(field('content', $.preproc_arg)),
      /\n+/,
    ),

    preproc_line: $ => seq(
      alias(/#[ \t]*line/, '#line'),
      choice(
        'default',
        'hidden',
        seq($.integer_literal, optional($.string_literal)),
        seq(
          '(', $.integer_literal, ',', $.integer_literal, ')',
          '-',
          '(', $.integer_literal, ',', $.integer_literal, ')',
          optional($.integer_literal),
          $.string_literal,
        ),
      ),
      /\n+/,
    ),

    preproc_pragma: $ => seq(
      alias(/#[ \t]*pragma/, '#pragma'),
      choice(
        seq(
          'warning',
          choice('disable', 'restore'),
          commaSep(choice($.integer_literal, $.identifier)),
        ),
        seq('checksum', $.string_literal, $.string_literal, $.string_literal),
      ),
      /\n+/,
    ),

    preproc_nullable: $ => seq(
      alias(/#[ \t]*nullable/, '#nullable'),
      choice('enable', 'disable', 'restore'),
      optional(choice('annotations', 'warnings')),
      /\n+/,
    ),

    preproc_error: $ => seq(alias(/#[ \t]*error/, '#error'), $.preproc_arg, /\n+/),

    preproc_warning: $ => seq(alias(/#[ \t]*warning/, '#warning'), $.preproc_arg, /\n+/),

    preproc_define: $ => seq(alias(/#[ \t]*define/, '#define'), $.preproc_arg, /\n+/),

    preproc_undef: $ => seq(alias(/#[ \t]*undef/, '#undef'), $.preproc_arg, /\n+/),

    shebang_directive: _ => token(seq('#!', /[^\n]*/)),

    comment: _ => token(choice(
      seq('//', /[^\n\r]*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),

    // ------------------------------------------------------------------
    // Razor: what may stand in C# blocks and in markup

    _csharp_nodes: $ => choice(
      $.statement,
      $.preproc_region,
      $.preproc_endregion,
      $.preproc_line,
      $.preproc_pragma,
      $.preproc_nullable,
      $.preproc_error,
      $.preproc_warning,
      $.preproc_define,
      $.preproc_undef,
    ),

    _node: $ => choice(
      $.element,
      $.explicit_line_transition,
      $.html_comment,
      $.razor_escape,
      $.razor_explicit_expression,
      $.razor_implicit_expression,
      $.razor_compound_using,
      $.razor_lock,
      $.razor_if,
      $.razor_switch,
      $.razor_for,
      $.razor_foreach,
      $.razor_while,
      $.razor_do_while,
      $.razor_try,
      $.razor_section,
    ),

    _razor_marker: _ => '@',

    razor_escape: $ => seq(alias('@@', 'at_at_escape'), alias($._html_text, $.element)),

    // ------------------------------------------------------------------
    // Razor directives

    razor_page_directive: $ => seq(marker($, 'at_page'), alias('page', 'at_page'), $.string_literal),

    razor_using_directive: $ => seq(
      marker($, 'at_using'),
      alias('using', 'at_using'),
      choice(
        seq(optional('static'), optional('unsafe'), $._name),
        seq(optional('unsafe'), field('name', $.identifier), '=', $.type),
      ),
    ),

    razor_model_directive: $ => seq(
      marker($, 'at_model'), alias('model', 'at_model'), field('name', $._name),
    ),

    razor_preservewhitespace_directive: $ => seq(
      marker($, 'at_preservewhitespace'),
      alias('preservewhitespace', 'at_preservewhitespace'),
      $.boolean_literal,
    ),

    razor_attribute_directive: $ => seq(
      marker($, 'at_attribute'), alias('attribute', 'at_attribute'), $.attribute_list,
    ),

    razor_implements_directive: $ => seq(
      marker($, 'at_implements'), alias('implements', 'at_implements'), field('name', $._name),
    ),

    razor_layout_directive: $ => seq(
      marker($, 'at_layout'), alias('layout', 'at_layout'), field('name', $._name),
    ),

    razor_inherits_directive: $ => seq(
      marker($, 'at_inherits'), alias('inherits', 'at_inherits'), field('name', $._name),
    ),

    razor_typeparam_directive: $ => seq(
      marker($, 'at_typeparam'), alias('typeparam', 'at_typeparam'), field('name', $._name),
    ),

    razor_inject_directive: $ => seq(
      marker($, 'at_inject'), alias('inject', 'at_inject'), $.variable_declaration,
    ),

    razor_namespace_directive: $ => seq(
      marker($, 'at_namespace'), alias('namespace', 'at_namespace'), $.qualified_name,
    ),

    razor_rendermode_directive: $ => seq(
      marker($, 'at_rendermode'), alias('rendermode', 'at_rendermode'), $.razor_rendermode,
    ),

    razor_rendermode: _ => choice('InteractiveServer', 'InteractiveWebAssembly', 'InteractiveAuto'),

    _taghelper_target: $ => seq(
      choice(alias('*', $.taghelper_wildcard), $.identifier),
      ',',
      field('assembly', $._name),
    ),

    razor_addtaghelper_directive: $ => seq(
      marker($, 'at_addtaghelper'),
      alias('addTagHelper', 'at_addtaghelper'),
      choice($._taghelper_target, $.string_literal),
    ),

    razor_removetaghelper_directive: $ => seq(
      marker($, 'at_removetaghelper'),
      alias('removeTagHelper', 'at_removetaghelper'),
      choice($._taghelper_target, $.string_literal),
    ),

    razor_taghelperprefix_directive: $ => seq(
      marker($, 'at_taghelperprefix'),
      alias('tagHelperPrefix', 'at_taghelperprefix'),
      choice($.identifier, $.string_literal),
    ),

    // ------------------------------------------------------------------
    // Code blocks and expressions

    razor_block: $ => seq(
      marker($, 'at_block'),
      optional(choice(alias('code', 'at_block'), alias('functions', 'at_block'))),
      '{',
      repeat(choice($._node, $.statement, $.declaration)),
      '}',
    ),

    razor_explicit_expression: $ => seq(marker($, 'at_explicit'), $.parenthesized_expression),

    razor_implicit_expression: $ => seq(marker($, 'at_implicit'), $.expression),

    // ------------------------------------------------------------------
    // Control structures

    razor_lock: $ => seq(
      marker($, 'at_lock'), alias('lock', 'at_lock'),
      '(', $.expression, ')',
      '{', $._blended_content, '}',
    ),

    razor_compound_using: $ => seq(
      marker($, 'at_using'), alias('using', 'at_using'),
      '(', choice($.expression, alias($.using_variable_declaration, $.variable_declaration)), ')',
      '{', $._blended_content, '}',
    ),

    razor_if: $ => prec.right(seq(
      marker($, 'at_if'), alias('if', 'at_if'),
      $.razor_condition,
      '{', $._blended_content, '}',
      repeat(choice($.razor_else_if, $.razor_else)),
    )),

    razor_try: $ => prec.right(seq(
      marker($, 'at_try'), alias('try', 'at_try'),
      '{', $._blended_content, '}',
      repeat(choice($.razor_catch, $.razor_finally)),
    )),

    razor_catch: $ => seq(
      alias(token(prec(1, 'catch')), 'catch'),
      repeat(choice($.catch_declaration, $.catch_filter_clause)),
      '{', $._blended_content, '}',
    ),

    razor_finally: $ => seq(
      alias(token(prec(1, 'finally')), 'finally'),
      '{', $._blended_content, '}',
    ),

    razor_else_if: $ => seq(
      alias(token(prec(1, 'else')), 'else'),
      'if',
      $.razor_condition,
      '{', $._blended_content, '}',
    ),

    razor_else: $ => seq(
      alias(token(prec(1, 'else')), 'else'),
      '{', $._blended_content, '}',
    ),

    razor_switch: $ => seq(
      marker($, 'at_switch'), alias('switch', 'at_switch'),
      $.razor_condition,
      '{',
      repeat(choice($.razor_switch_case, $.razor_switch_default)),
      '}',
    ),

    razor_condition: $ => seq('(', $.expression, ')'),

    razor_switch_case: $ => seq(
      'case',
      $.razor_case_condition,
      ':',
      $._blended_content,
      optional('break;'),
    ),

    razor_case_condition: _ => /[^:]+/,

    razor_switch_default: $ => seq(
      'default',
      ':',
      $._blended_content,
      optional('break;'),
    ),

    _razor_for_initializer: $ => seq(
      marker($, 'at_for'), alias('for', 'at_for'),
      '(',
      optional(field('initializer', choice($.variable_declaration, $.expression))),
      ';',
      optional(field('condition', $.expression)),
      ';',
      optional(field('update', $.expression)),
      ')',
    ),

    razor_for: $ => seq(
      $._razor_for_initializer,
      '{', field('body', $._blended_content), '}',
    ),

    _blended_content: $ => repeat1(choice($._node, $.statement, $.comment)),

    _razor_foreach_initializer: $ => seq(
      marker($, 'at_foreach'), alias('foreach', 'at_foreach'),
      '(',
      choice(
        field('left', $.expression),
        seq(field('type', $.type), field('left', choice($.identifier, $.tuple_pattern))),
      ),
      'in',
      field('right', $.expression),
      ')',
    ),

    razor_foreach: $ => seq(
      $._razor_foreach_initializer,
      '{', field('body', $._blended_content), '}',
    ),

    razor_while: $ => seq(
      marker($, 'at_while'), alias('while', 'at_while'),
      $.razor_condition,
      '{', $._blended_content, '}',
    ),

    _razor_while_condition: $ => seq('while', $.razor_condition),

    razor_do_while: $ => seq(
      marker($, 'at_do'), alias('do', 'at_do'),
      '{', $._blended_content, '}',
      $._razor_while_condition,
      ';',
    ),

    razor_section: $ => seq(
      marker($, 'at_section'), alias('section', 'at_section'),
      $.identifier,
      '{', $._blended_content, '}',
    ),

    explicit_line_transition: $ => seq(
      alias('@:', 'at_colon_transition'),
      alias(token(prec(1, /[^\n\r]+/)), $.element),
    ),

    // ------------------------------------------------------------------
    // Comments

    razor_comment: $ => seq('@*', optional($._razor_comment_text), '*@'),

    _razor_comment_text: _ => repeat1(/[\s\S]/),

    // ------------------------------------------------------------------
    // Markup

    razor_attribute_name: $ => seq(
      $._razor_marker,
      choice('attributes', 'bind', 'formname', token(prec(1, /[oO][nN][a-zA-Z]+/)), 'key', 'ref'),
      optional($.razor_attribute_modifier),
    ),

    razor_attribute_modifier: _ => choice(':culture', ':preventDefault', ':stopPropagation'),

    html_comment: $ => seq('<!--', optional($._razor_comment_text), '-->'),

    _tag_name: _ => /[-0-9:A-Za-z]+/,

    _end_tag: $ => seq('</', $._tag_name, '>'),

    _html_attribute_name: _ => /[-0-9:A-Za-z]+/,

    _boolean_html_attribute: _ => /[-0-9:A-Za-z]+/,

    _html_attribute_value: $ => seq(
      '"',
      repeat(choice(/[^"@]+/, $.razor_explicit_expression, $.razor_implicit_expression)),
      '"',
    ),

    razor_attribute_value: $ => seq('"', optional($.modifier), $.expression, '"'),

    _html_attribute: $ => seq($._html_attribute_name, '=', $._html_attribute_value),

    razor_html_attribute: $ => seq(
      $.razor_attribute_name,
      optional(seq('=', $.razor_attribute_value)),
    ),

    _html_text: _ => /[^\t-\r &(.<>@]([^&<>@]*[^\t-\r &<>@])?/,

    element: $ => seq(
      '<',
      $._tag_name,
      repeat(seq(
        choice($._html_attribute, $._boolean_html_attribute, $.razor_html_attribute),
        optional(alias(/ +/, ' ')),
      )),
      choice(
        '/>',
        seq('>', repeat(choice($._html_text, $._node)), $._end_tag),
      ),
    ),
  },
});
