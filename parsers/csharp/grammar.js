// C# with top-level statements, records, primary constructors, extension
// blocks, function pointers, patterns, query expressions, interpolated and
// raw strings, the preprocessor directives and `#:` directive lines.
//
// Rule order decides the symbol numbering: compilation unit and top level,
// declarations and members, names and types, statements, patterns,
// expressions, literals, then the preprocessor.

const { commaSep, commaSep1 } = require('../helpers.js');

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

const decimalDigits = /[0-9](_*[0-9])*/;
const hexDigits = /[0-9a-fA-F](_*[0-9a-fA-F])*/;
const binDigits = /[01](_*[01])*/;
const integerSuffix = /([uU][lL]?|[lL][uU]?)/;
const realSuffix = /[fFdDmM]/;
const exponent = /[eE][+-]?[0-9][0-9_]*/;

// A conditional block: "#if" condition EOL content, then "#elif" or
// "#else" branches, then "#endif". One family of three rules per place
// where the grammar admits a block; `content` gives what every branch holds,
// `ifToken` replaces the main lexer's "#if", and `precedence` decides
// between families when a block with empty branches could belong to either.
function preprocIf(suffix, content, ifToken, precedence = 0) {
  const ifName = 'preproc_if' + suffix;
  const elseName = 'preproc_else' + suffix;
  const elifName = 'preproc_elif' + suffix;
  const variant = ($, name, shownAs) =>
    suffix === '' ? $[name] : alias($[name], $[shownAs]);
  const alternative = $ => field('alternative', optional(choice(
    variant($, elifName, 'preproc_elif'),
    variant($, elseName, 'preproc_else'),
  )));
  return {
    [ifName]: $ => prec(precedence, seq(
      ifToken ? ifToken($) : alias(/#[ \t]*if/, '#if'),
      field('condition', $._preproc_expression),
      /\n+/,
      content($),
      alternative($),
      alias(/#[ \t]*endif/, '#endif'),
    )),
    [elseName]: $ => prec(precedence, seq(
      alias(/#[ \t]*else/, '#else'),
      content($),
    )),
    [elifName]: $ => prec(precedence, seq(
      alias(/#[ \t]*elif/, '#elif'),
      field('condition', $._preproc_expression),
      /\n+/,
      content($),
      alternative($),
    )),
  };
}

module.exports = grammar({
  name: 'c_sharp',

  word: $ => $._identifier_token,

  extras: $ => [
    $.comment,
    /[\s\u00A0\uFEFF\u3000]+/,
    $.preproc_region,
    $.preproc_endregion,
    $.preproc_line,
    $.preproc_pragma,
    $.preproc_nullable,
    $.preproc_error,
    $.preproc_warning,
    $.preproc_define,
    $.preproc_undef,
    $.ignored_directive,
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
    $._lambda_paren_open,
    $._preproc_if_before_else,
    $._conditional_access_question,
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
    // Contextual keywords read as identifiers or in their keyword role.
    [$._reserved_identifier, $.modifier],
    [$.attribute_target_specifier, $._reserved_identifier],
    [$.from_clause, $._reserved_identifier],
    [$.implicit_type, $._reserved_identifier],
    [$.implicit_type, $.var_pattern, $._reserved_identifier],
    [$.parameter, $._reserved_identifier],
    [$.parameter, $.scoped_type, $._reserved_identifier],
    [$.receiver_parameter, $.scoped_type, $._reserved_identifier],
    [$.scoped_type, $._reserved_identifier],
    [$.type_parameter_constraint, $._reserved_identifier],
    // Names: a type, an expression or a pattern; ended or read on.
    [$._constructor_declaration_initializer, $._simple_name],
    [$._name, $.constant_pattern, $.lvalue_expression],
    [$._name, $.constant_pattern],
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
    // Parameters, tuples and declarations that begin alike.
    [$.parameter, $.lvalue_expression],
    [$.parameter, $.tuple_element, $.declaration_expression],
    [$.parameter, $.tuple_element],
    [$.parameter, $.tuple_pattern],
    [$.tuple_element, $.declaration_expression],
    [$.tuple_element, $.type_pattern],
    [$.using_variable_declarator, $.tuple_element],
    // Patterns against expressions, and their optional continuations.
    [$._list_pattern_body, $.collection_expression],
    [$.constant_pattern, $._expression_statement_expression],
    [$.constant_pattern, $.lvalue_expression],
    [$.constant_pattern, $.non_lvalue_expression],
    [$.parenthesized_recursive_pattern, $.parenthesized_pattern, $.subpattern],
    [$.parenthesized_recursive_pattern, $.parenthesized_pattern],
    // Types against creation expressions and longer types.
    [$._array_base_type, $.stackalloc_expression],
    [$.attribute, $.type],
    [$.type, $._array_base_type, $.array_creation_expression],
    [$.type, $._array_base_type],
    [$.type, $._pointer_base_type],
    [$.type, $.array_creation_expression],
    [$.type, $.nullable_type, $.array_creation_expression],
    [$.type, $.nullable_type],
    // Conditional blocks inside collections, initializers and attribute lists.
    [$._attribute_list, $.preproc_else_in_attribute_list],
    [$._attribute_list, $.preproc_if_in_attribute_list],
    [$._initializer_items, $.preproc_elif_in_expression],
    [$._initializer_items, $.preproc_else_in_expression],
    [$._initializer_items, $.preproc_if_in_expression],
    [$.preproc_elif_in_expression, $.preproc_elif_in_collection, $.preproc_elif_in_attribute_list],
    [$.preproc_elif_in_expression, $.preproc_elif_in_initializer, $.preproc_elif_in_attribute_list],
    [$.preproc_else_in_expression, $.preproc_else_in_collection, $.preproc_else_in_attribute_list],
    [$.preproc_else_in_expression, $.preproc_else_in_initializer, $.preproc_else_in_attribute_list],
    [$.preproc_if_in_expression, $.preproc_if_in_collection, $.preproc_if_in_attribute_list],
    [$.preproc_if_in_expression, $.preproc_if_in_collection],
    [$.preproc_if_in_expression, $.preproc_if_in_initializer, $.preproc_if_in_attribute_list],
    [$.preproc_if_in_expression, $.preproc_if_in_initializer],
    // Everything else.
    [$.argument, $.expression_element],
    [$.base_list],
    [$.event_declaration, $.variable_declarator],
    [$.non_lvalue_expression, $.lvalue_expression],
    [$.spread_element, $.range_expression],
    [$.using_directive, $.modifier],
    [$.using_directive],
  ],

  rules: {
    // ------------------------------------------------------------------
    // Compilation unit and top level

    compilation_unit: $ => seq(
      optional($.shebang_directive),
      repeat($._top_level_item),
    ),

    _top_level_item: $ => choice(
      $.extern_alias_directive,
      $.using_directive,
      $.global_attribute,
      $.global_statement,
      $.namespace_declaration,
      $.file_scoped_namespace_declaration,
      $.type_declaration,
      // A conditional block at the top level stands for itself, not as a
      // statement of a global_statement.
      prec(1, alias($.preproc_if_in_top_level, $.preproc_if)),
    ),

    global_statement: $ => $.statement,

    extern_alias_directive: $ => seq(
      'extern', 'alias', field('name', $.identifier), ';',
    ),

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

    attribute_argument_list: $ => seq(
      '(',
      commaSep($.attribute_argument),
      ')',
    ),

    attribute_argument: $ => seq(
      optional(seq(field('name', $.identifier), choice(':', '='))),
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

    attribute_target_specifier: $ => seq(
      choice('field', 'event', 'method', 'param', 'property', 'return', 'type', 'typevar'),
      ':',
    ),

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

    // ------------------------------------------------------------------
    // Type declarations

    _class_declaration_initializer: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      'class',
      field('name', $.identifier),
      repeat(choice($.type_parameter_list, $.parameter_list, $.base_list)),
      repeat($.type_parameter_constraints_clause),
    ),

    class_declaration: $ => seq(
      $._class_declaration_initializer,
      $._declaration_list_body,
    ),

    _struct_declaration_initializer: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      optional(seq('ref', repeat($.modifier))),
      'struct',
      field('name', $.identifier),
      repeat(choice($.type_parameter_list, $.parameter_list, $.base_list)),
      repeat($.type_parameter_constraints_clause),
    ),

    struct_declaration: $ => seq(
      $._struct_declaration_initializer,
      $._declaration_list_body,
    ),

    _enum_declaration_initializer: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      'enum',
      field('name', $.identifier),
      optional($.base_list),
    ),

    enum_declaration: $ => seq(
      $._enum_declaration_initializer,
      choice(
        seq(field('body', $.enum_member_declaration_list), $._optional_semi),
        ';',
      ),
    ),

    enum_member_declaration_list: $ => seq(
      '{',
      choice(
        optional(','),
        seq(
          commaSep1(choice(
            $.enum_member_declaration,
            alias($.preproc_if_in_enum_member_list, $.preproc_if),
          )),
          optional(','),
        ),
      ),
      '}',
    ),

    enum_member_declaration: $ => seq(
      repeat($._attribute_list),
      field('name', $.identifier),
      optional(seq('=', field('value', $.expression))),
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

    interface_declaration: $ => seq(
      $._interface_declaration_initializer,
      $._declaration_list_body,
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

    delegate_declaration: $ => seq(
      $._delegate_declaration_initializer,
      repeat($.type_parameter_constraints_clause),
      ';',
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

    record_declaration: $ => seq(
      $._record_declaration_initializer,
      $._declaration_list_body,
    ),

    record_base: $ => seq(
      ':',
      choice(
        commaSep1($._name),
        seq($.primary_constructor_base_type, optional(seq(',', commaSep1($._name)))),
      ),
    ),

    primary_constructor_base_type: $ => seq(
      field('type', $._name),
      $.argument_list,
    ),

    modifier: $ => prec.right(choice(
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

    _declaration_list_body: $ => choice(
      ';',
      seq(field('body', $.declaration_list), $._optional_semi),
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

    constructor_constraint: $ => seq('new', '(', ')'),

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
        '+=', '-=', '*=', '/=', '%=', '^=', '|=', '&=', '<<=', '>>=', '>>>=',
      )),
      field('parameters', $.parameter_list),
      $._function_body,
    ),

    conversion_operator_declaration: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      choice('implicit', 'explicit'),
      repeat1(choice('checked', 'operator', $.explicit_interface_specifier)),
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
      $.extension_declaration,
      $.field_declaration,
      $.constructor_declaration,
      $.destructor_declaration,
      $.method_declaration,
      $.event_declaration,
      $.event_field_declaration,
      $.indexer_declaration,
      $.property_declaration,
      $.operator_declaration,
      $.conversion_operator_declaration,
      $.namespace_declaration,
      $.using_directive,
      $.preproc_if,
    ),

    // ------------------------------------------------------------------
    // Extension blocks

    extension_declaration: $ => prec.dynamic(1, seq(
      repeat($._attribute_list),
      'extension',
      optional($.type_parameter_list),
      '(',
      $.receiver_parameter,
      ')',
      repeat($.type_parameter_constraints_clause),
      $.extension_body,
    )),

    receiver_parameter: $ => seq(
      repeat($._attribute_list),
      $._parameter_type_with_modifiers,
      optional(field('name', $.identifier)),
    ),

    extension_body: $ => seq(
      '{',
      repeat($._extension_member_declaration),
      '}',
      optional(';'),
    ),

    _extension_member_declaration: $ => choice(
      $.method_declaration,
      $.property_declaration,
      $.operator_declaration,
    ),

    // ------------------------------------------------------------------
    // Members

    field_declaration: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      $.variable_declaration,
      ';',
    ),

    _constructor_declaration_initializer: $ => seq(
      repeat($._attribute_list),
      repeat($.modifier),
      field('name', $.identifier),
      field('parameters', $.parameter_list),
    ),

    constructor_declaration: $ => seq(
      $._constructor_declaration_initializer,
      optional($.constructor_initializer),
      $._function_body,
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
        choice('this', 'scoped', 'ref', 'out', 'in', 'readonly'),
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

    argument: $ => argumentForms($, -21),

    tuple_argument: $ => argumentForms($, -1),

    block: $ => seq('{', repeat($.statement), '}'),

    arrow_expression_clause: $ => seq('=>', $.expression),

    _function_body: $ => choice(
      $._plain_function_body,
      alias($.preproc_if_in_function_body, $.preproc_if),
    ),

    _plain_function_body: $ => choice(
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
      $.alias_qualified_name,
      $.qualified_name,
      $._simple_name,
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

    generic_name: $ => prec.dynamic(PREC.GENERIC, seq($.identifier, $.type_argument_list)),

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

    implicit_type: $ => prec.dynamic(1, 'var'),

    array_type: $ => seq(
      field('type', $._array_base_type),
      field('rank', $.array_rank_specifier),
    ),

    _array_base_type: $ => choice(
      $.array_type,
      $._name,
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
      field('type', choice($._name, $.predefined_type, $.array_type, $.tuple_type)),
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

    _ref_base_type: $ => choice(
      $.implicit_type,
      $._name,
      $.nullable_type,
      $.array_type,
      $.pointer_type,
      $.function_pointer_type,
      $.predefined_type,
      $.tuple_type,
    ),

    ref_type: $ => seq(
      'ref',
      optional('readonly'),
      field('type', $.type),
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

    fixed_statement: $ => seq(
      'fixed',
      '(',
      $.variable_declaration,
      ')',
      $.statement,
    ),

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

    return_statement: $ => seq(
      'return',
      choice(
        seq(optional($.expression), ';'),
        alias($.return_conditional_expression, $.conditional_expression),
      ),
    ),

    return_conditional_expression: $ => prec.right(PREC.CONDITIONAL, seq(
      field('condition', $.expression),
      '?',
      field('consequence', $.expression),
      ':',
      field('alternative', alias($.preproc_if_in_return_alternative, $.preproc_if)),
    )),

    lock_statement: $ => seq('lock', '(', $.expression, ')', $.statement),

    yield_statement: $ => seq(
      'yield',
      choice(
        'break',
        seq('return', $.expression),
      ),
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
        alias($.using_variable_declaration, $.variable_declaration),
        $.expression,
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
        seq(
          field('type', $.type),
          field('left', choice($.identifier, $.tuple_pattern)),
        ),
        field('left', $.expression),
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
      optional(alias($.preproc_if_in_if_statement, $.preproc_if)),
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
      $.binary_expression,
      $.default_expression,
      $.interpolated_string_expression,
      $.parenthesized_expression,
      $.postfix_unary_expression,
      $.prefix_unary_expression,
      $.sizeof_expression,
      $.tuple_expression,
      $.typeof_expression,
      $.member_access_expression,
      alias($.constant_invocation_by_name, $.invocation_expression),
      alias($.constant_invocation, $.invocation_expression),
      $.cast_expression,
      $._simple_name,
      $.checked_expression,
      $.literal,
    )),

    constant_invocation_by_name: $ => prec(PREC.INVOCATION, seq(
      field('function', $._name),
      field('arguments', $.argument_list),
    )),

    constant_invocation: $ => prec(PREC.INVOCATION, seq(
      field('function', choice(
        $.invocation_expression,
        $.member_access_expression,
        $.element_access_expression,
        $.conditional_access_expression,
        $.cast_expression,
        $.parenthesized_expression,
      )),
      field('arguments', $.argument_list),
    )),

    parenthesized_pattern: $ => seq('(', $.pattern, ')'),

    var_pattern: $ => seq('var', $._variable_designation),

    type_pattern: $ => prec.right(field('type', $.type)),

    // A list or recursive pattern ends where a token could either begin its
    // designation or follow the pattern (a query keyword or "when" read as
    // a name, a "(" after a property clause): the pattern ends there.
    list_pattern: $ => prec.left(seq(
      $._list_pattern_body,
      optional($._variable_designation),
    )),

    _list_pattern_body: $ => seq(
      '[',
      optional(seq(
        commaSep1(choice($.pattern, $.slice_pattern)),
        optional(','),
      )),
      ']',
    ),

    slice_pattern: $ => prec.right(seq('..', optional($.pattern))),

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
      optional(commaSep1($.subpattern)),
      ')',
    )),

    property_pattern_clause: $ => seq(
      '{',
      choice(
        optional(','),
        seq(commaSep1($.subpattern), optional(',')),
      ),
      '}',
    ),

    subpattern: $ => seq(
      optional(seq(choice($.expression, $.identifier), ':')),
      $.pattern,
    ),

    relational_pattern: $ => seq(
      choice('<', '<=', '>', '>='),
      $.expression,
    ),

    negated_pattern: $ => seq('not', $.pattern),

    and_pattern: $ => prec.left(PREC.AND, seq(
      field('left', $.pattern),
      field('operator', 'and'),
      field('right', $.pattern),
    )),

    or_pattern: $ => prec.left(PREC.OR, seq(
      field('left', $.pattern),
      field('operator', 'or'),
      field('right', $.pattern),
    )),

    declaration_pattern: $ => seq(
      field('type', $.type),
      $._variable_designation,
    ),

    _variable_designation: $ => prec(1, choice(
      $.discard,
      $.parenthesized_variable_designation,
      field('name', $.identifier),
    )),

    parenthesized_variable_designation: $ => seq(
      '(',
      optional(commaSep1($._variable_designation)),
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
      $.binary_expression,
      $.interpolated_string_expression,
      $.conditional_expression,
      $.conditional_access_expression,
      $.literal,
      $._expression_statement_expression,
      $.is_expression,
      $.is_pattern_expression,
      $.as_expression,
      $.cast_expression,
      $.checked_expression,
      $.switch_expression,
      $.throw_expression,
      $.default_expression,
      $.lambda_expression,
      $.with_expression,
      $.sizeof_expression,
      $.typeof_expression,
      $.makeref_expression,
      $.ref_expression,
      $.reftype_expression,
      $.refvalue_expression,
      $.stackalloc_expression,
      $.range_expression,
      $.array_creation_expression,
      $.anonymous_method_expression,
      $.anonymous_object_creation_expression,
      $.implicit_array_creation_expression,
      $.implicit_object_creation_expression,
      $.implicit_stackalloc_expression,
      $.initializer_expression,
      $.query_expression,
      alias($.preproc_if_in_expression, $.preproc_if),
      $.collection_expression,
      alias($.address_of_expression, $.prefix_unary_expression),
    ),

    lvalue_expression: $ => choice(
      'this',
      $.member_access_expression,
      $.tuple_expression,
      $._simple_name,
      $.element_access_expression,
      alias($.bracketed_argument_list, $.element_binding_expression),
      alias($.pointer_indirection_expression, $.prefix_unary_expression),
      alias($.parenthesized_lvalue_expression, $.parenthesized_expression),
      $.conditional_access_expression,
    ),

    _expression_statement_expression: $ => choice(
      $.assignment_expression,
      $.invocation_expression,
      $.postfix_unary_expression,
      $.prefix_unary_expression,
      $.await_expression,
      $.object_creation_expression,
      $.parenthesized_expression,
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
      ...['!', '~', '++', '--', '+', '-', '^'].map(operator => seq(operator, $.expression)),
    )),

    pointer_indirection_expression: $ => prec.right(PREC.UNARY, choice(
      seq('*', $.lvalue_expression),
      prec.dynamic(-2, seq('*', choice(
        $.parenthesized_expression,
        alias($.pointer_cast_expression, $.cast_expression),
      ))),
    )),

    pointer_cast_expression: $ => prec(PREC.CAST, seq(
      '(',
      field('type', $.pointer_type),
      ')',
      field('value', choice(
        $.lvalue_expression,
        $.parenthesized_expression,
        alias($.address_of_expression, $.prefix_unary_expression),
      )),
    )),

    address_of_expression: $ => prec(PREC.UNARY, seq('&', $.lvalue_expression)),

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

    _join_header: $ => seq(
      'join',
      optional(field('type', $.type)),
      $.identifier,
      'in',
      $.expression,
    ),

    join_clause: $ => seq(
      $._join_header,
      $._join_body,
      optional($.join_into_clause),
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

    conditional_access_expression: $ => choice(
      prec.right(PREC.POSTFIX, seq(
        field('condition', $.expression),
        alias($._conditional_access_question, '?'),
        $.member_binding_expression,
      )),
      prec.right(PREC.CONDITIONAL, seq(
        field('condition', $.expression),
        '?',
        choice(
          $.member_binding_expression,
          alias($.bracketed_argument_list, $.element_binding_expression),
        ),
      )),
    ),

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
      choice(
        optional(','),
        seq(commaSep1($.switch_expression_arm), optional(',')),
      ),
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

    interpolation_format_clause: _ => seq(':', /[^}"]+/),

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
      $.parameter_list,
      alias($.identifier, $.implicit_parameter),
      $._implicit_parameter_list_with_modifiers,
    )),

    _implicit_parameter_list_with_modifiers: $ => seq(
      $._lambda_paren_open,
      commaSep1(seq(
        repeat(alias(choice('ref', 'out', 'in', 'readonly', 'scoped'), $.modifier)),
        alias($.identifier, $.implicit_parameter),
      )),
      ')',
    ),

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
      choice(
        optional(','),
        seq(commaSep1($._anonymous_object_member_declarator), optional(',')),
      ),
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
      optional($._collection_items),
      ']',
    ),

    _collection_items: $ => choice(
      seq(
        repeat1(choice(
          seq($.collection_element, ','),
          alias($.preproc_if_in_collection, $.preproc_if),
        )),
        optional($.collection_element),
      ),
      $.collection_element,
    ),

    collection_element: $ => choice(
      $.expression_element,
      $.spread_element,
    ),

    expression_element: $ => prec(1, $.expression),

    spread_element: $ => prec.dynamic(1, prec.right(PREC.RANGE, seq('..', $.expression))),

    initializer_expression: $ => prec(-1, seq(
      '{',
      optional($._initializer_items),
      '}',
    )),

    _initializer_items: $ => choice(
      seq(
        repeat1(choice(
          seq($.expression, ','),
          alias($.preproc_if_in_initializer, $.preproc_if),
        )),
        optional($.expression),
      ),
      $.expression,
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
      choice(
        optional(','),
        seq(commaSep1($.with_initializer), optional(',')),
      ),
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
      alias($.tuple_argument, $.argument),
      repeat1(seq(',', alias($.tuple_argument, $.argument))),
      ')',
    ),

    // ------------------------------------------------------------------
    // Literals

    literal: $ => choice(
      $.null_literal,
      $.character_literal,
      $.integer_literal,
      $.real_literal,
      $.boolean_literal,
      $.string_literal,
      $.verbatim_string_literal,
      $.raw_string_literal,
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
      seq(decimalDigits, '.', decimalDigits, optional(exponent), optional(realSuffix)),
      seq('.', decimalDigits, optional(exponent), optional(realSuffix)),
      seq(decimalDigits, exponent, optional(realSuffix)),
      seq(decimalDigits, realSuffix),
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

    escape_sequence: _ => token(prec(1, choice(
      /\\x[0-9a-fA-F]{1,4}/,
      /\\u[0-9a-fA-F]{4}/,
      /\\U[0-9a-fA-F]{8}/,
      /\\['"\\0?abefnrtv]/,
    ))),

    // A keyword (the keyword lexer returns it only when no white space came
    // first); it outranks the raw-string suffix, which stays a main-lexer
    // token.
    string_literal_encoding: _ => token.immediate(prec(1, choice('u8', 'U8'))),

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
      optional(token(prec(1, /[uU]8/))),
    ),

    boolean_literal: _ => choice('true', 'false'),

    identifier: $ => choice($._identifier_token, $._reserved_identifier),

    _reserved_identifier: $ => choice(
      'alias', 'ascending', 'by', 'descending', 'equals', 'field', 'file',
      'from', 'global', 'group', 'into', 'join', 'let', 'method', 'notnull',
      'on', 'orderby', 'param', prec.dynamic(-1, 'partial'), 'property',
      prec.dynamic(-1, 'required'), 'scoped', 'select', 'type', 'typevar',
      'unmanaged', 'var', 'when', 'where', 'with', 'yield',
    ),

    _identifier_token: _ => token(seq(
      optional('@'),
      choice(/[\p{XID_Start}_]/, /\\u[0-9a-fA-F]{4}/, /\\U[0-9a-fA-F]{8}/),
      repeat(choice(/\p{XID_Continue}/, /\\u[0-9a-fA-F]{4}/, /\\U[0-9a-fA-F]{8}/)),
    )),

    // ------------------------------------------------------------------
    // Conditional blocks. Among statements and at the top level, and after
    // the "?" ":" of a return statement, an empty block is read as that
    // family. Where an expression may begin, an empty block goes to the
    // attribute lists of a lambda rather than to the expression, collection
    // or initializer families, which rank lowest; those three stay level
    // with each other, so a block among collection or initializer items
    // keeps both readings.

    ...preprocIf('', $ => repeat($.declaration)),
    ...preprocIf('_in_top_level', $ => repeat(choice(
      $.extern_alias_directive,
      $.using_directive,
      $.global_attribute,
      $.namespace_declaration,
      $.file_scoped_namespace_declaration,
      $.type_declaration,
      $.statement,
    )), null, 1),
    ...preprocIf('_in_expression', $ => optional($.expression), null, -2),
    ...preprocIf('_in_return_alternative', $ => optional(seq($.expression, ';')), null, 1),
    ...preprocIf('_in_function_body', $ => optional(seq(
      repeat($.type_parameter_constraints_clause),
      $._plain_function_body,
    ))),
    ...preprocIf('_in_if_statement', $ => optional(seq('else', $.statement)),
      $ => alias($._preproc_if_before_else, '#if')),
    ...preprocIf('_in_collection', $ => optional($._collection_items), null, -2),
    ...preprocIf('_in_initializer', $ => optional($._initializer_items), null, -2),
    ...preprocIf('_in_enum_member_list', $ => optional($.enum_member_declaration)),
    ...preprocIf('_in_attribute_list', $ => repeat($.attribute_list), null, -1),

    // ------------------------------------------------------------------
    // Preprocessor conditions

    _preproc_expression: $ => choice(
      $.identifier,
      $.boolean_literal,
      $.integer_literal,
      $.character_literal,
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

    preproc_string_literal: $ => seq(
      '"',
      optional(alias(token.immediate(/[^"\n\r]+/), $.string_literal_content)),
      token.immediate('"'),
    ),

    preproc_line: $ => seq(
      alias(/#[ \t]*line/, '#line'),
      choice(
        'default',
        'hidden',
        seq($.integer_literal, optional(alias($.preproc_string_literal, $.string_literal))),
        seq(
          '(', $.integer_literal, ',', $.integer_literal, ')',
          '-',
          '(', $.integer_literal, ',', $.integer_literal, ')',
          optional($.integer_literal),
          alias($.preproc_string_literal, $.string_literal),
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
          optional(commaSep1(choice($.identifier, $.integer_literal))),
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

    ignored_directive: $ => seq(
      '#:',
      optional(choice(
        seq(
          field('kind', alias(choice(
            token.immediate(prec(1, 'package')),
            token.immediate(prec(1, 'sdk')),
            token.immediate(prec(1, 'property')),
          ), $.directive_kind)),
          optional(seq(
            field('name', $.directive_name),
            optional(field('separator', $.directive_separator)),
            optional(field('value', $.directive_value)),
          )),
        ),
        seq(
          field('kind', alias(token.immediate(/[A-Za-z_][A-Za-z0-9_-]*/), $.directive_kind)),
          optional(field('value', $.directive_value)),
        ),
        field('value', alias(
          token.immediate(/[\t ]+[^\x00\t-\r ]([\t\x0B\x0C ]*[^\x00\t-\r ])*/),
          $.directive_value,
        )),
      )),
      /\n+/,
    ),

    directive_name: _ => token(choice(
      seq('"', repeat(choice(/[^"\\\n]/, /\\[^\n]/)), '"'),
      /[^\x00\t-\r "=@]+/,
    )),

    directive_separator: _ => /[=@]/,

    directive_value: _ => /[^\x00\t-\r =@]([\t\x0B\x0C ]*[^\x00\t-\r ])*/,

    comment: _ => token(choice(
      seq('//', /[^\n\r]*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),
  },
});

// The forms of an argument: an optional name and colon, an optional
// passing mode, then an expression or a declaration. A declaration read
// where an expression could stand carries `declarationPrecedence`; after
// "out" it carries none.
function argumentForms($, declarationPrecedence) {
  return prec(1, seq(
    optional(seq(field('name', $.identifier), ':')),
    choice(
      seq(
        optional(choice('ref', 'in')),
        choice($.expression, prec.dynamic(declarationPrecedence, $.declaration_expression)),
      ),
      seq('out', choice($.expression, $.declaration_expression)),
    ),
  ));
}

