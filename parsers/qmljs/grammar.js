// QML documents: pragmas and imports, then one tree of objects whose
// bindings, properties, signals and functions are written in a typed
// JavaScript dialect.
//
// Rule order decides the symbol numbering. The script rules come first, in
// the order of the JavaScript grammar (those it shares with it come from
// ../javascript_brevel/rules); the type rules and the declarations of the
// typed dialect follow, and the object language comes last.

const { rules: js, scriptPrecedences, commaSep, commaSep1 } = require('../javascript_brevel/rules');

// Words that name things in script code although they are keywords.
const KEYWORD_IDENTIFIERS = [
  'declare', 'namespace', 'type', 'public', 'private', 'protected', 'override', 'readonly',
  'module', 'any', 'number', 'boolean', 'string', 'symbol', 'export', 'object', 'new',
  'get', 'set', 'async', 'static', 'let', 'from', 'of',
  'property', 'signal', 'on', 'required', 'component', 'final', 'virtual',
];

// The members of an object, annotated members aside.
function uiObjectMembers($) {
  return [
    $.ui_object_definition,
    $.ui_object_definition_binding,
    $.ui_binding,
    $.ui_property,
    $.ui_required,
    $.ui_signal,
    $.ui_inline_component,
    alias($._qml_enum_declaration, $.enum_declaration),
    $.function_declaration,
    $.generator_function_declaration,
    $.variable_declaration,
  ];
}

module.exports = grammar({
  name: 'qmljs',

  externals: $ => [
    $._automatic_semicolon,
    $.string_fragment,
    $._ternary_qmark,
    $.html_comment,
    '||',
    $.escape_sequence,
    $.regex_pattern,
    $.jsx_text,
    $._function_signature_automatic_semicolon,
    $.__error_recovery,
  ],

  extras: $ => [
    $.comment,
    $.html_comment,
    /[\s\p{Zs}\uFEFF\u2028\u2029\u2060\u200B]/,
  ],

  supertypes: $ => [
    $.statement,
    $.declaration,
    $.expression,
    $.primary_expression,
    $.pattern,
    $.type,
    $.primary_type,
  ],

  inline: $ => [
    $._ui_binding_statement,
    $._ui_object_member,
    $._expression_or_sequence,
    $._semicolon,
    $._identifier_reference,
    $._keyword_identifier,
    $._assignment_target,
    $._ui_keyword_identifier,
    $._ui_qualified_name,
  ],

  precedences: $ => [
    ...scriptPrecedences($),
    [
      'call',
      'instantiation',
      'unary',
      'binary',
      $.await_expression,
      $.arrow_function,
    ],
    [
      $.intersection_type,
      $.union_type,
      $.conditional_type,
      $.function_type,
      'binary',
      $.type_predicate,
      $.readonly_type,
    ],
    ['extends', 'instantiation'],
    [$.mapped_type_clause, $.primary_expression],
    [$.accessibility_modifier, $.primary_expression],
    ['unary_void', $.expression],
    [$.extends_clause, $.primary_expression],
    ['unary', 'assign'],
    ['declaration', $.expression],
    [$.predefined_type, $.unary_expression],
    [$.type, $.flow_maybe_type],
    [$.tuple_type, $.array_type, $.pattern, $.type],
    [$.readonly_type, $.pattern],
    [$.readonly_type, $.primary_type],
    [$.type_query, $.subscript_expression, $.expression],
    [$.type_query, $._type_query_subscript_expression],
    [$.nested_type_identifier, $.generic_type, $.primary_type, $.lookup_type, $.index_type_query, $.type],
    [$.as_expression, $.satisfies_expression, $.primary_type],
    [$._type_query_member_expression, $.member_expression],
    [$._type_query_member_expression, $.primary_expression],
    [$._type_query_subscript_expression, $.subscript_expression],
    [$._type_query_subscript_expression, $.primary_expression],
    [$._type_query_call_expression, $.primary_expression],
    [$._type_query_instantiation_expression, $.primary_expression],
    [$.type_query, $.primary_expression],
    [$.override_modifier, $.primary_expression],
    [$.decorator_call_form, $.decorator],
    [$.literal_type, $.pattern],
    [$.predefined_type, $.pattern],
  ],

  conflicts: $ => [
    [$.primary_expression, $._property_name],
    [$.primary_expression, $._property_name, $.arrow_function],
    [$.primary_expression, $.arrow_function],
    [$.primary_expression, $.method_definition],
    [$.primary_expression, $.rest_pattern],
    [$.primary_expression, $.pattern],
    [$.primary_expression, $._for_header],
    [$.variable_declarator, $._for_header],
    [$.array, $.array_pattern],
    [$.object, $.object_pattern],
    [$.assignment_expression, $.pattern],
    [$.assignment_expression, $.object_assignment_pattern],
    [$.labeled_statement, $._property_name],
    [$.computed_property_name, $.array],
    [$.binary_expression, $._initializer],
    [$.class_static_block, $._property_name],

    [$.call_expression, $.instantiation_expression, $.binary_expression],
    [$.call_expression, $.instantiation_expression, $.binary_expression, $.unary_expression],
    [$.call_expression, $.instantiation_expression, $.binary_expression, $.update_expression],
    [$.call_expression, $.instantiation_expression, $.binary_expression, $.await_expression],
    [$.class],
    [$.nested_identifier, $.nested_type_identifier, $.primary_expression],
    [$.nested_identifier, $.nested_type_identifier],
    [$._call_signature, $.function_type],
    [$._call_signature, $.constructor_type],
    [$.primary_expression, $._parameter_name],
    [$.primary_expression, $._parameter_name, $.primary_type],
    [$.primary_expression, $.literal_type],
    [$.primary_expression, $.literal_type, $.rest_pattern],
    [$.primary_expression, $.predefined_type, $.rest_pattern],
    [$.primary_expression, $.primary_type],
    [$.primary_expression, $.generic_type],
    [$.primary_expression, $.predefined_type],
    [$.primary_expression, $.pattern, $.primary_type],
    [$._parameter_name, $.primary_type],
    [$.pattern, $.primary_type],
    [$.optional_named_tuple_member, $.primary_type],
    [$.rest_pattern, $.primary_type, $.primary_expression],
    [$.object, $.object_type],
    [$.object, $.object_pattern, $.object_type],
    [$.object, $.object_pattern, $._property_name],
    [$.object_pattern, $.object_type],
    [$.array, $.tuple_type],
    [$.array, $.array_pattern, $.tuple_type],
    [$.array_pattern, $.tuple_type],
    [$.template_literal_type, $.template_string],
    [$.member_expression, $._type_import_member_expression],
    [$.call_expression, $._type_query_call_expression],
    [$.call_expression, $._type_import_call_expression],
    [$.primary_expression, $._signed_number_literal],
    [$.type, $._type_import_call_expression],
    [$.type, $._type_import_member_expression],
    [$.primary_expression, $._parameter_name, $.readonly_type],
    [$.primary_expression, $.readonly_type],
    [$.primary_expression, $.new_expression, $.constructor_type],
    [$._property_name, $.construct_signature],
    [$.primary_type, $.type_parameter],
    [$.primary_expression, $.new_expression, $._property_name],
    [$.primary_expression, $.meta_property],
    [$.primary_expression, $.new_expression],

    // An object member's name, a dotted name or a word such as "required"
    // that may also begin a declaration.
    [$.ui_property_modifier, $.ui_required],
    [$.primary_expression, $.ui_nested_identifier],
  ],

  word: $ => $.identifier,

  rules: {
    program: $ => seq(
      optional($.hash_bang_line),
      repeat(choice($.ui_pragma, $.ui_import)),
      field('root', choice($.ui_object_definition, $.ui_annotated_object)),
    ),

    hash_bang_line: js.hash_bang_line,

    // Modules

    export_statement: $ => choice(
      js.export_statement($),
      seq('export', 'type', $.export_clause, optional($._from_clause), $._semicolon),
      seq('export', '=', $.expression, $._semicolon),
      seq('export', 'as', 'namespace', $.identifier, $._semicolon),
    ),

    namespace_export: $ => seq('*', 'as', $._module_export_name),

    export_clause: js.export_clause,

    export_specifier: $ => seq(
      optional(choice('type', 'typeof')),
      field('name', $._module_export_name),
      optional(seq('as', field('alias', $._module_export_name))),
    ),

    _module_export_name: js._module_export_name,

    declaration: $ => choice(
      $.function_declaration,
      $.generator_function_declaration,
      $.class_declaration,
      $.lexical_declaration,
      $.variable_declaration,
      $.function_signature,
      $.abstract_class_declaration,
      $.module,
      prec('declaration', $.internal_module),
      $.type_alias_declaration,
      $.enum_declaration,
      $.interface_declaration,
      $.import_alias,
      $.ambient_declaration,
    ),

    import: js.import,

    import_statement: $ => seq(
      'import',
      optional(choice('type', 'typeof')),
      choice(
        seq($.import_clause, $._from_clause),
        $.import_require_clause,
        field('source', $.string),
      ),
      optional($.import_attribute),
      $._semicolon,
    ),

    import_clause: $ => choice(
      $.namespace_import,
      $.named_imports,
      seq(
        $._import_identifier,
        optional(seq(',', choice($.namespace_import, $.named_imports))),
      ),
    ),

    _from_clause: js._from_clause,

    namespace_import: js.namespace_import,

    named_imports: js.named_imports,

    import_specifier: $ => seq(
      optional(choice('type', 'typeof')),
      choice(
        field('name', $._import_identifier),
        seq(
          field('name', choice($._module_export_name, alias('type', $.identifier))),
          'as',
          field('alias', $._import_identifier),
        ),
      ),
    ),

    import_attribute: $ => seq(choice('with', 'assert'), $.object),

    // Statements

    statement: js.statement,

    expression_statement: js.expression_statement,

    variable_declaration: js.variable_declaration,

    lexical_declaration: js.lexical_declaration,

    // A definite-assignment marker needs a type and excludes an initializer.
    variable_declarator: $ => choice(
      seq(
        field('name', choice($.identifier, $._destructuring_pattern)),
        optional(field('type', $.type_annotation)),
        optional($._initializer),
      ),
      prec('declaration', seq(
        field('name', $.identifier),
        '!',
        field('type', $.type_annotation),
      )),
    ),

    statement_block: js.statement_block,

    else_clause: js.else_clause,

    if_statement: js.if_statement,

    switch_statement: js.switch_statement,

    for_statement: js.for_statement,

    for_in_statement: js.for_in_statement,

    _for_header: $ => seq(
      '(',
      choice(
        field('left', choice($._assignment_target, $.parenthesized_expression)),
        seq(
          field('kind', 'var'),
          field('left', choice($.identifier, $._destructuring_pattern)),
          optional($._initializer),
        ),
        seq(
          field('kind', choice('let', 'const')),
          field('left', choice($.identifier, $._destructuring_pattern)),
          optional($._automatic_semicolon),
        ),
      ),
      field('operator', choice('in', 'of')),
      field('right', $._expression_or_sequence),
      ')',
    ),

    while_statement: js.while_statement,

    do_statement: js.do_statement,

    try_statement: js.try_statement,

    with_statement: js.with_statement,

    break_statement: js.break_statement,

    continue_statement: js.continue_statement,

    debugger_statement: js.debugger_statement,

    return_statement: js.return_statement,

    throw_statement: js.throw_statement,

    empty_statement: js.empty_statement,

    labeled_statement: js.labeled_statement,

    switch_body: js.switch_body,

    switch_case: js.switch_case,

    switch_default: js.switch_default,

    catch_clause: $ => seq(
      'catch',
      optional(seq(
        '(',
        field('parameter', choice($.identifier, $._destructuring_pattern)),
        optional(field('type', $.type_annotation)),
        ')',
      )),
      field('body', $.statement_block),
    ),

    finally_clause: js.finally_clause,

    parenthesized_expression: $ => seq(
      '(',
      choice(
        seq($.expression, optional(field('type', $.type_annotation))),
        $.sequence_expression,
      ),
      ')',
    ),

    // Expressions

    expression: $ => choice(
      $.as_expression,
      $.satisfies_expression,
      $.instantiation_expression,
      $.internal_module,
      $.type_assertion,
      $.primary_expression,
      $.assignment_expression,
      $.augmented_assignment_expression,
      $.await_expression,
      $.unary_expression,
      $.binary_expression,
      $.ternary_expression,
      $.update_expression,
      $.new_expression,
      $.yield_expression,
    ),

    _expression_or_sequence: js._expression_or_sequence,

    primary_expression: $ => choice(
      $.subscript_expression,
      $.member_expression,
      $.parenthesized_expression,
      $._identifier_reference,
      $.this,
      $.super,
      $.number,
      $.string,
      $.template_string,
      $.regex,
      $.true,
      $.false,
      $.null,
      $.object,
      $.array,
      $.function_expression,
      $.arrow_function,
      $.generator_function,
      $.class,
      $.meta_property,
      $.call_expression,
      $.non_null_expression,
    ),

    yield_expression: js.yield_expression,

    object: js.object,

    object_pattern: js.object_pattern,

    assignment_pattern: js.assignment_pattern,

    object_assignment_pattern: js.object_assignment_pattern,

    array: js.array,

    array_pattern: js.array_pattern,

    // The dotted names of modules, import aliases and qualified types.
    nested_identifier: $ => prec('member', seq(
      field('object', choice($.identifier, alias($.nested_identifier, $.member_expression))),
      '.',
      field('property', alias($.identifier, $.property_identifier)),
    )),

    // Functions and classes

    class: $ => prec('literal', seq(
      repeat(field('decorator', $.decorator)),
      'class',
      optional(field('name', alias($.identifier, $.type_identifier))),
      optional(field('type_parameters', $.type_parameters)),
      optional($.class_heritage),
      field('body', $.class_body),
    )),

    class_declaration: $ => prec.left('declaration', seq(
      repeat(field('decorator', $.decorator)),
      'class',
      field('name', alias($.identifier, $.type_identifier)),
      optional(field('type_parameters', $.type_parameters)),
      optional($.class_heritage),
      field('body', $.class_body),
      optional($._automatic_semicolon),
    )),

    class_heritage: $ => choice(
      seq($.extends_clause, optional($.implements_clause)),
      $.implements_clause,
    ),

    function_expression: $ => prec('literal', seq(
      optional('async'),
      'function',
      optional(field('name', $.identifier)),
      $._call_signature,
      field('body', $.statement_block),
    )),

    function_declaration: $ => prec.right('declaration', seq(
      optional('async'),
      'function',
      field('name', $.identifier),
      $._call_signature,
      field('body', $.statement_block),
      optional($._automatic_semicolon),
    )),

    generator_function: $ => prec('literal', seq(
      optional('async'),
      'function',
      '*',
      optional(field('name', $.identifier)),
      $._call_signature,
      field('body', $.statement_block),
    )),

    generator_function_declaration: $ => prec.right('declaration', seq(
      optional('async'),
      'function',
      '*',
      field('name', $.identifier),
      $._call_signature,
      field('body', $.statement_block),
      optional($._automatic_semicolon),
    )),

    arrow_function: $ => seq(
      optional('async'),
      choice(
        field('parameter', choice(alias($._keyword_identifier, $.identifier), $.identifier)),
        $._call_signature,
      ),
      '=>',
      field('body', choice($.expression, $.statement_block)),
    ),

    optional_chain: js.optional_chain,

    // In an optional call the "?." is a plain child.
    call_expression: $ => choice(
      prec('call', seq(
        field('function', choice($.expression, $.import)),
        optional(field('type_arguments', $.type_arguments)),
        field('arguments', $.arguments),
      )),
      prec('template_call', seq(
        field('function', choice($.primary_expression, $.new_expression)),
        field('arguments', $.template_string),
      )),
      prec('member', seq(
        field('function', $.primary_expression),
        '?.',
        optional(field('type_arguments', $.type_arguments)),
        field('arguments', $.arguments),
      )),
    ),

    new_expression: $ => prec.right('new', seq(
      'new',
      field('constructor', $.primary_expression),
      optional(field('type_arguments', $.type_arguments)),
      optional(field('arguments', $.arguments)),
    )),

    await_expression: js.await_expression,

    // No keyword is valid after the dot, so every word there is a name.
    member_expression: $ => prec('member', seq(
      field('object', choice($.expression, $.primary_expression, $.import)),
      choice('.', field('optional_chain', $.optional_chain)),
      field('property', choice(
        $.private_property_identifier,
        alias($.identifier, $.property_identifier),
      )),
    )),

    subscript_expression: js.subscript_expression,

    _assignment_target: $ => choice(
      $.member_expression,
      $.subscript_expression,
      $._identifier_reference,
      $._destructuring_pattern,
      $.non_null_expression,
    ),

    _identifier_reference: js._identifier_reference,

    assignment_expression: $ => prec.right('assign', seq(
      optional('using'),
      field('left', choice($.parenthesized_expression, $._assignment_target)),
      '=',
      field('right', $.expression),
    )),

    _augmented_assignment_lhs: $ => choice(
      $.member_expression,
      $.subscript_expression,
      alias($._keyword_identifier, $.identifier),
      $.identifier,
      $.parenthesized_expression,
      $.non_null_expression,
    ),

    augmented_assignment_expression: js.augmented_assignment_expression,

    _initializer: js._initializer,

    _destructuring_pattern: js._destructuring_pattern,

    spread_element: js.spread_element,

    ternary_expression: js.ternary_expression,

    binary_expression: js.binary_expression,

    unary_expression: js.unary_expression,

    update_expression: js.update_expression,

    sequence_expression: js.sequence_expression,

    // Literals

    string: js.string,

    // String fragments may hold line breaks; comments never interrupt them.
    double_quoted_fragment: _ => token.immediate(prec(1, /[^"\\]+/)),

    single_quoted_fragment: _ => token.immediate(prec(1, /[^'\\]+/)),

    escape_sequence: js.escape_sequence,

    comment: js.comment,

    template_string: js.template_string,

    template_substitution: js.template_substitution,

    regex: js.regex,

    regex_pattern: js.regex_pattern,

    regex_flags: js.regex_flags,

    number: js.number,

    identifier: js.identifier,

    private_property_identifier: js.private_property_identifier,

    meta_property: js.meta_property,

    this: js.this,
    super: js.super,
    true: js.true,
    false: js.false,
    null: js.null,
    undefined: js.undefined,

    arguments: js.arguments,

    decorator: $ => seq(
      '@',
      choice(
        $.identifier,
        alias($.decorator_member_access, $.member_expression),
        alias($.decorator_call_form, $.call_expression),
        alias($.decorator_parenthesized_form, $.parenthesized_expression),
      ),
    ),

    decorator_member_access: js.decorator_member_access,

    decorator_call_form: $ => prec('call', seq(
      field('function', choice($.identifier, alias($.decorator_member_access, $.member_expression))),
      optional(field('type_arguments', $.type_arguments)),
      field('arguments', $.arguments),
    )),

    // Class members

    class_body: $ => seq(
      '{',
      repeat(choice(
        seq(
          repeat(field('decorator', $.decorator)),
          $.method_definition,
          optional($._semicolon),
        ),
        // A block after the parameter list makes a definition, so no
        // semicolon is inserted before it.
        seq($.method_signature, choice($._function_signature_automatic_semicolon, ',')),
        $.class_static_block,
        seq(
          choice(
            $.abstract_method_signature,
            $.index_signature,
            $.method_signature,
            $.public_field_definition,
          ),
          choice($._semicolon, ','),
        ),
        ';',
      )),
      '}',
    ),

    formal_parameters: $ => seq(
      '(',
      optional(seq(
        commaSep1($._formal_parameter),
        optional(','),
      )),
      ')',
    ),

    class_static_block: js.class_static_block,

    pattern: js.pattern,

    rest_pattern: js.rest_pattern,

    method_definition: $ => prec.left(seq(
      optional($.accessibility_modifier),
      optional('static'),
      optional($.override_modifier),
      optional('readonly'),
      optional('async'),
      optional(choice('get', 'set', '*')),
      field('name', $._property_name),
      optional('?'),
      $._call_signature,
      field('body', $.statement_block),
    )),

    pair: js.pair,

    pair_pattern: js.pair_pattern,

    _property_name: js._property_name,

    computed_property_name: js.computed_property_name,

    _keyword_identifier: _ => choice(...KEYWORD_IDENTIFIERS),

    _semicolon: js._semicolon,

    // Declarations of the typed dialect

    public_field_definition: $ => seq(
      repeat(field('decorator', $.decorator)),
      optional(choice(
        seq('declare', optional($.accessibility_modifier)),
        seq($.accessibility_modifier, optional('declare')),
      )),
      choice(
        seq(optional('static'), optional($.override_modifier), optional('readonly')),
        seq(optional('abstract'), optional('readonly')),
        seq(optional('readonly'), optional('abstract')),
        optional('accessor'),
      ),
      field('name', $._property_name),
      optional(choice('?', '!')),
      optional(field('type', $.type_annotation)),
      optional($._initializer),
    ),

    _import_identifier: $ => choice($.identifier, alias('type', $.identifier)),

    _call_signature: $ => seq(
      optional(field('type_parameters', $.type_parameters)),
      field('parameters', $.formal_parameters),
      optional(field('return_type', choice(
        $.type_annotation,
        $.asserts_annotation,
        $.type_predicate_annotation,
      ))),
    ),

    _formal_parameter: $ => choice($.required_parameter, $.optional_parameter),

    non_null_expression: $ => prec.left('unary', seq($.expression, '!')),

    method_signature: $ => seq(
      optional($.accessibility_modifier),
      optional('static'),
      optional($.override_modifier),
      optional('readonly'),
      optional('async'),
      optional(choice('get', 'set', '*')),
      field('name', $._property_name),
      optional('?'),
      $._call_signature,
    ),

    abstract_method_signature: $ => seq(
      optional($.accessibility_modifier),
      'abstract',
      optional($.override_modifier),
      optional(choice('get', 'set', '*')),
      field('name', $._property_name),
      optional('?'),
      $._call_signature,
    ),

    function_signature: $ => seq(
      optional('async'),
      'function',
      field('name', $.identifier),
      $._call_signature,
      choice($._semicolon, $._function_signature_automatic_semicolon),
    ),

    decorator_parenthesized_form: $ => seq(
      '(',
      choice(
        $.identifier,
        alias($.decorator_member_access, $.member_expression),
        alias($.decorator_call_form, $.call_expression),
      ),
      ')',
    ),

    type_assertion: $ => prec.left('unary', seq($.type_arguments, $.expression)),

    as_expression: $ => prec.left('binary', seq($.expression, 'as', choice('const', $.type))),

    satisfies_expression: $ => prec.left('binary', seq($.expression, 'satisfies', $.type)),

    instantiation_expression: $ => prec('instantiation', seq(
      $.expression,
      field('type_arguments', $.type_arguments),
    )),

    import_require_clause: $ => seq(
      $.identifier,
      '=',
      'require',
      '(',
      field('source', $.string),
      ')',
    ),

    extends_clause: $ => seq('extends', commaSep1($._extends_clause_single)),

    _extends_clause_single: $ => prec('extends', seq(
      field('value', $.expression),
      optional(field('type_arguments', $.type_arguments)),
    )),

    implements_clause: $ => seq('implements', commaSep1($.type)),

    ambient_declaration: $ => seq(
      'declare',
      choice(
        $.declaration,
        seq('global', $.statement_block),
        seq('module', '.', alias($.identifier, $.property_identifier), ':', $.type, $._semicolon),
      ),
    ),

    abstract_class_declaration: $ => prec('declaration', seq(
      repeat(field('decorator', $.decorator)),
      'abstract',
      'class',
      field('name', alias($.identifier, $.type_identifier)),
      optional(field('type_parameters', $.type_parameters)),
      optional($.class_heritage),
      field('body', $.class_body),
    )),

    module: $ => seq('module', $._module),

    internal_module: $ => seq('namespace', $._module),

    _module: $ => prec.right(seq(
      field('name', choice($.string, $.identifier, $.nested_identifier)),
      optional(field('body', $.statement_block)),
    )),

    import_alias: $ => seq(
      'import',
      $.identifier,
      '=',
      choice($.identifier, $.nested_identifier),
      $._semicolon,
    ),

    nested_type_identifier: $ => prec('member', seq(
      field('module', choice($.identifier, $.nested_identifier)),
      '.',
      field('name', alias($.identifier, $.type_identifier)),
    )),

    interface_declaration: $ => seq(
      'interface',
      field('name', alias($.identifier, $.type_identifier)),
      optional(field('type_parameters', $.type_parameters)),
      optional($.extends_type_clause),
      field('body', alias($.object_type, $.interface_body)),
    ),

    extends_type_clause: $ => seq(
      'extends',
      commaSep1(field('type', choice(
        alias($.identifier, $.type_identifier),
        $.nested_type_identifier,
        $.generic_type,
      ))),
    ),

    enum_declaration: $ => seq(
      optional('const'),
      'enum',
      field('name', $.identifier),
      field('body', $.enum_body),
    ),

    enum_body: $ => seq(
      '{',
      optional(seq(
        commaSep1(choice(
          field('name', $._property_name),
          $.enum_assignment,
        )),
        optional(','),
      )),
      '}',
    ),

    enum_assignment: $ => seq(field('name', $._property_name), $._initializer),

    type_alias_declaration: $ => seq(
      'type',
      field('name', alias($.identifier, $.type_identifier)),
      optional(field('type_parameters', $.type_parameters)),
      '=',
      field('value', $.type),
      $._semicolon,
    ),

    accessibility_modifier: _ => choice('public', 'private', 'protected'),

    override_modifier: _ => 'override',

    required_parameter: $ => seq(
      $._parameter_name,
      optional(field('type', $.type_annotation)),
      optional($._initializer),
    ),

    optional_parameter: $ => seq(
      $._parameter_name,
      '?',
      optional(field('type', $.type_annotation)),
      optional($._initializer),
    ),

    _parameter_name: $ => seq(
      repeat(field('decorator', $.decorator)),
      optional($.accessibility_modifier),
      optional($.override_modifier),
      optional('readonly'),
      field('pattern', choice($.pattern, $.this)),
    ),

    // Types

    omitting_type_annotation: $ => seq('-?:', $.type),

    adding_type_annotation: $ => seq('+?:', $.type),

    opting_type_annotation: $ => seq('?:', $.type),

    type_annotation: $ => seq(':', $.type),

    asserts: $ => seq('asserts', choice($.type_predicate, $.identifier, $.this)),

    asserts_annotation: $ => seq(':', $.asserts),

    type: $ => choice(
      $.primary_type,
      $.function_type,
      $.readonly_type,
      $.constructor_type,
      $.infer_type,
      alias($._type_import_member_expression, $.member_expression),
      alias($._type_import_call_expression, $.call_expression),
    ),

    named_tuple_member: $ => seq(
      field('name', choice($.identifier, $.rest_pattern)),
      field('type', $.type_annotation),
    ),

    optional_named_tuple_member: $ => seq(
      field('name', $.identifier),
      '?',
      field('type', $.type_annotation),
    ),

    optional_type: $ => seq($.type, '?'),

    rest_type: $ => seq('...', $.type),

    _tuple_type_member: $ => choice(
      alias($.named_tuple_member, $.required_parameter),
      alias($.optional_named_tuple_member, $.optional_parameter),
      $.optional_type,
      $.rest_type,
      $.type,
    ),

    constructor_type: $ => prec.left(seq(
      optional('abstract'),
      'new',
      optional(field('type_parameters', $.type_parameters)),
      field('parameters', $.formal_parameters),
      '=>',
      field('type', $.type),
    )),

    primary_type: $ => choice(
      $.parenthesized_type,
      $.predefined_type,
      alias($.identifier, $.type_identifier),
      $.nested_type_identifier,
      $.generic_type,
      $.object_type,
      $.array_type,
      $.tuple_type,
      $.flow_maybe_type,
      $.type_query,
      $.index_type_query,
      alias($.this, $.this_type),
      $.existential_type,
      $.literal_type,
      $.lookup_type,
      $.conditional_type,
      $.template_literal_type,
      $.intersection_type,
      $.union_type,
      'const',
    ),

    template_type: $ => seq('${', choice($.primary_type, $.infer_type), '}'),

    template_literal_type: $ => seq(
      '`',
      repeat(choice($.string_fragment, $.template_type)),
      '`',
    ),

    infer_type: $ => prec.right(seq(
      'infer',
      alias($.identifier, $.type_identifier),
      optional(seq('extends', $.type)),
    )),

    conditional_type: $ => prec.right(seq(
      field('left', $.type),
      'extends',
      field('right', $.type),
      '?',
      field('consequence', $.type),
      ':',
      field('alternative', $.type),
    )),

    generic_type: $ => prec('call', seq(
      field('name', choice(alias($.identifier, $.type_identifier), $.nested_type_identifier)),
      field('type_arguments', $.type_arguments),
    )),

    type_predicate: $ => seq(
      field('name', choice($.identifier, $.this, alias($.predefined_type, $.identifier))),
      'is',
      field('type', $.type),
    ),

    type_predicate_annotation: $ => seq(':', $.type_predicate),

    // The operand of "typeof" in a type, shown as the expression node of its
    // form.
    _type_query_member_expression: $ => seq(
      field('object', choice(
        $.identifier,
        $.this,
        alias($._type_query_member_expression, $.member_expression),
        alias($._type_query_subscript_expression, $.subscript_expression),
        alias($._type_query_call_expression, $.call_expression),
      )),
      choice('.', '?.'),
      field('property', choice(
        $.private_property_identifier,
        alias($.identifier, $.property_identifier),
      )),
    ),

    _type_query_subscript_expression: $ => seq(
      field('object', choice(
        $.identifier,
        $.this,
        alias($._type_query_member_expression, $.member_expression),
        alias($._type_query_subscript_expression, $.subscript_expression),
        alias($._type_query_call_expression, $.call_expression),
      )),
      '?.',
      '[',
      field('index', choice($.predefined_type, $.string, $.number)),
      ']',
    ),

    _type_query_call_expression: $ => seq(
      field('function', choice(
        $.import,
        $.identifier,
        alias($._type_query_member_expression, $.member_expression),
        alias($._type_query_subscript_expression, $.subscript_expression),
      )),
      field('arguments', $.arguments),
    ),

    _type_query_instantiation_expression: $ => seq(
      field('function', choice(
        $.import,
        $.identifier,
        alias($._type_query_member_expression, $.member_expression),
        alias($._type_query_subscript_expression, $.subscript_expression),
      )),
      field('type_arguments', $.type_arguments),
    ),

    type_query: $ => prec.right(seq(
      'typeof',
      choice(
        alias($._type_query_subscript_expression, $.subscript_expression),
        alias($._type_query_member_expression, $.member_expression),
        alias($._type_query_call_expression, $.call_expression),
        alias($._type_query_instantiation_expression, $.instantiation_expression),
        $.identifier,
        $.this,
      ),
    )),

    index_type_query: $ => seq('keyof', $.primary_type),

    lookup_type: $ => seq($.primary_type, '[', $.type, ']'),

    mapped_type_clause: $ => seq(
      field('name', alias($.identifier, $.type_identifier)),
      'in',
      field('type', $.type),
      optional(seq('as', field('alias', $.type))),
    ),

    literal_type: $ => choice(
      alias($._signed_number_literal, $.unary_expression),
      $.number,
      $.string,
      $.true,
      $.false,
      $.null,
      $.undefined,
    ),

    _signed_number_literal: $ => seq(
      field('operator', choice('-', '+')),
      field('argument', $.number),
    ),

    existential_type: _ => '*',

    flow_maybe_type: $ => prec.right(seq('?', $.primary_type)),

    parenthesized_type: $ => seq('(', $.type, ')'),

    predefined_type: _ => choice(
      'any',
      'number',
      'boolean',
      'string',
      'symbol',
      alias(seq('unique', 'symbol'), 'unique symbol'),
      'void',
      'unknown',
      'string',
      'never',
      'object',
    ),

    type_arguments: $ => seq('<', commaSep1($.type), optional(','), '>'),

    object_type: $ => {
      const member = choice(
        $.export_statement,
        $.property_signature,
        $.call_signature,
        $.construct_signature,
        $.index_signature,
        $.method_signature,
      );
      return seq(
        choice('{', '{|'),
        optional(seq(
          optional(choice(',', ';')),
          member,
          repeat(seq(choice(',', $._semicolon), member)),
          optional(choice(',', $._semicolon)),
        )),
        choice('}', '|}'),
      );
    },

    call_signature: $ => $._call_signature,

    property_signature: $ => seq(
      optional($.accessibility_modifier),
      optional('static'),
      optional($.override_modifier),
      optional('readonly'),
      field('name', $._property_name),
      optional('?'),
      optional(field('type', $.type_annotation)),
    ),

    type_parameters: $ => seq('<', commaSep1($.type_parameter), optional(','), '>'),

    type_parameter: $ => seq(
      optional('const'),
      field('name', alias($.identifier, $.type_identifier)),
      optional(field('constraint', $.constraint)),
      optional(field('value', $.default_type)),
    ),

    default_type: $ => seq('=', $.type),

    constraint: $ => seq(choice('extends', ':'), $.type),

    construct_signature: $ => seq(
      optional('abstract'),
      'new',
      optional(field('type_parameters', $.type_parameters)),
      field('parameters', $.formal_parameters),
      optional(field('type', $.type_annotation)),
    ),

    index_signature: $ => seq(
      optional(seq(field('sign', optional(choice('-', '+'))), 'readonly')),
      '[',
      choice(
        seq(
          field('name', choice($.identifier, alias($._keyword_identifier, $.identifier))),
          ':',
          field('index_type', $.type),
        ),
        $.mapped_type_clause,
      ),
      ']',
      field('type', choice(
        $.type_annotation,
        $.omitting_type_annotation,
        $.adding_type_annotation,
        $.opting_type_annotation,
      )),
    ),

    array_type: $ => seq($.primary_type, '[', ']'),

    tuple_type: $ => seq('[', commaSep($._tuple_type_member), optional(','), ']'),

    readonly_type: $ => seq('readonly', $.type),

    union_type: $ => prec.left(seq(optional($.type), '|', $.type)),

    intersection_type: $ => prec.left(seq(optional($.type), '&', $.type)),

    function_type: $ => prec.left(seq(
      optional(field('type_parameters', $.type_parameters)),
      field('parameters', $.formal_parameters),
      '=>',
      field('return_type', choice($.type, $.asserts, $.type_predicate)),
    )),

    // import('m').T in a type.
    _type_import_call_expression: $ => seq(
      field('function', choice($.import, alias($._type_import_member_expression, $.member_expression))),
      field('arguments', $.arguments),
    ),

    _type_import_member_expression: $ => seq(
      field('object', choice(
        $.import,
        alias($._type_import_member_expression, $.member_expression),
        alias($._type_import_call_expression, $.call_expression),
      )),
      '.',
      field('property', choice(
        $.private_property_identifier,
        alias($.identifier, $.property_identifier),
      )),
    ),

    // The object language

    ui_pragma: $ => seq(
      'pragma',
      field('name', $.identifier),
      optional(seq(
        ':',
        commaSep1(field('value', choice($.identifier, $.string))),
      )),
      $._semicolon,
    ),

    ui_import: $ => seq(
      'import',
      field('source', choice(
        $.identifier,
        alias($._ui_keyword_identifier, $.identifier),
        alias($.ui_nested_identifier, $.nested_identifier),
        $.string,
      )),
      optional(field('version', $.ui_version_specifier)),
      optional(seq('as', field('alias', $.identifier))),
      $._semicolon,
    ),

    ui_version_specifier: $ => seq(
      field('major', alias($.version_number, $.number)),
      optional(seq('.', field('minor', alias($.version_number, $.number)))),
    ),

    version_number: _ => /\d+/,

    ui_object_definition: $ => seq(
      field('type_name', $._ui_qualified_name),
      field('initializer', $.ui_object_initializer),
    ),

    ui_annotated_object: $ => seq(
      repeat1(field('annotation', $.ui_annotation)),
      field('definition', $.ui_object_definition),
    ),

    ui_annotation: $ => seq(
      '@',
      field('type_name', choice(
        $.identifier,
        alias($.ui_annotation_nested_identifier, $.nested_identifier),
      )),
      field('initializer', $.ui_object_initializer),
    ),

    ui_object_initializer: $ => seq('{', repeat($._ui_object_member), '}'),

    _ui_object_member: $ => choice(
      $.ui_annotated_object_member,
      ...uiObjectMembers($),
    ),

    ui_annotated_object_member: $ => seq(
      repeat1(field('annotation', $.ui_annotation)),
      field('definition', choice(...uiObjectMembers($))),
    ),

    ui_object_definition_binding: $ => seq(
      field('type_name', $._ui_qualified_name),
      'on',
      field('name', $._ui_qualified_name),
      field('initializer', $.ui_object_initializer),
    ),

    ui_binding: $ => seq(
      field('name', $._ui_qualified_name),
      ':',
      field('value', choice(
        $._ui_binding_statement,
        $.ui_object_definition,
        $.ui_object_array,
      )),
    ),

    _ui_binding_statement: $ => choice(
      $.expression_statement,
      $.statement_block,
      $.empty_statement,
      $.if_statement,
      $.switch_statement,
      $.try_statement,
      $.with_statement,
    ),

    ui_property: $ => seq(
      repeat($.ui_property_modifier),
      'property',
      field('type', choice(
        alias($.identifier, $.type_identifier),
        $.nested_type_identifier,
        $.ui_list_property_type,
      )),
      field('name', choice($.identifier, alias($._ui_keyword_identifier, $.identifier))),
      choice(
        $._semicolon,
        seq(':', field('value', $._ui_binding_statement)),
        seq(':', field('value', choice($.ui_object_definition, $.ui_object_array)), field('value', $._semicolon)),
      ),
    ),

    ui_property_modifier: _ => choice('default', 'readonly', 'override', 'required', 'final', 'virtual'),

    ui_list_property_type: $ => seq(
      alias('list', $.type_identifier),
      '<',
      choice(alias($.identifier, $.type_identifier), $.nested_type_identifier),
      '>',
    ),

    ui_object_array: $ => seq('[', commaSep1($.ui_object_definition), optional(','), ']'),

    ui_required: $ => seq(
      'required',
      field('name', choice($.identifier, alias($._ui_keyword_identifier, $.identifier))),
      $._semicolon,
    ),

    ui_signal: $ => seq(
      'signal',
      field('name', $.identifier),
      optional(field('parameters', $.ui_signal_parameters)),
      $._semicolon,
    ),

    ui_signal_parameters: $ => seq('(', commaSep($.ui_signal_parameter), ')'),

    ui_signal_parameter: $ => {
      const type = choice(alias($.identifier, $.type_identifier), $.nested_type_identifier);
      return choice(
        seq(field('type', type), field('name', $.identifier)),
        seq(field('name', $.identifier), ':', field('type', type)),
      );
    },

    ui_inline_component: $ => seq(
      'component',
      field('name', $.identifier),
      ':',
      field('component', $.ui_object_definition),
    ),

    _qml_enum_declaration: $ => seq(
      'enum',
      field('name', $.identifier),
      field('body', alias($._qml_enum_body, $.enum_body)),
    ),

    _qml_enum_body: $ => seq(
      '{',
      commaSep1(choice(
        field('name', $.identifier),
        alias($._qml_enum_assignment, $.enum_assignment),
      )),
      '}',
    ),

    _qml_enum_assignment: $ => seq(
      field('name', $.identifier),
      '=',
      field('value', choice($.number, alias($._qml_enum_negative, $.unary_expression))),
    ),

    _qml_enum_negative: $ => seq(field('operator', '-'), field('argument', $.number)),

    _ui_qualified_name: $ => choice(
      $.identifier,
      alias($._ui_keyword_identifier, $.identifier),
      alias($.ui_nested_identifier, $.nested_identifier),
    ),

    ui_nested_identifier: $ => seq(
      choice(
        $.identifier,
        alias($._ui_keyword_identifier, $.identifier),
        alias($.ui_nested_identifier, $.nested_identifier),
      ),
      '.',
      $.identifier,
    ),

    ui_annotation_nested_identifier: $ => seq(
      choice($.identifier, alias($.ui_annotation_nested_identifier, $.nested_identifier)),
      '.',
      $.identifier,
    ),

    _ui_keyword_identifier: _ => choice(...KEYWORD_IDENTIFIERS.filter(word => word !== 'new')),
  },
});
