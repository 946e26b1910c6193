// JavaScript with JSX, decorators, class fields and static blocks, `using`
// declarations and import attributes.
//
// Rule order decides the symbol numbering: programs and modules, statements,
// expressions with object and array literals and patterns, JSX, functions
// and classes, operators, literals, and the class members last. The rules
// the dialects share live in rules.js.

const { rules: shared, scriptPrecedences, commaSep, commaSep1 } = require('./rules');

// The words that may stand as JSX names and as member-expression properties
// although they are keywords.
const RESERVED_WORDS = [
  'break', 'case', 'catch', 'class', 'const', 'continue', 'debugger', 'default', 'delete',
  'do', 'else', 'export', 'extends', 'false', 'finally', 'for', 'function', 'if', 'import',
  'in', 'instanceof', 'new', 'null', 'return', 'super', 'switch', 'this', 'throw', 'true',
  'try', 'typeof', 'var', 'void', 'while', 'with',
];

const KEYWORD_IDENTIFIERS = ['get', 'set', 'async', 'await', 'static', 'export', 'let'];

module.exports = grammar({
  name: 'javascript_brevel',

  externals: $ => [
    $._automatic_semicolon,
    $.string_fragment,
    $._ternary_qmark,
    $._shorthand_arrow,
    $.html_comment,
    '||',
    '(',
    '[',
    '{',
    $.escape_sequence,
    $.regex_pattern,
    $.jsx_text,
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
  ],

  inline: $ => [
    $._expression_or_sequence,
    $._semicolon,
    $._identifier_reference,
    $._keyword_identifier,
    $._assignment_target,
    $._jsx_name,
    $._jsx_tag_name,
  ],

  precedences: scriptPrecedences,

  conflicts: $ => [
    [$.primary_expression, $._property_name],
    [$.primary_expression, $._property_name, $.arrow_function],
    [$.primary_expression, $._property_name, $.await_expression],
    [$.primary_expression, $.arrow_function],
    [$.primary_expression, $.await_expression],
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
  ],

  word: $ => $.identifier,

  rules: {
    program: $ => seq(
      optional($.hash_bang_line),
      repeat($.statement),
    ),

    hash_bang_line: shared.hash_bang_line,

    // Modules

    export_statement: shared.export_statement,

    namespace_export: $ => seq('*', 'as', choice($._module_export_name, 'default')),

    export_clause: shared.export_clause,

    export_specifier: $ => seq(
      field('name', choice($._module_export_name, 'default')),
      optional(seq('as', field('alias', choice($._module_export_name, 'default')))),
    ),

    _module_export_name: shared._module_export_name,

    declaration: $ => choice(
      $.function_declaration,
      $.generator_function_declaration,
      $.class_declaration,
      $.lexical_declaration,
      $.variable_declaration,
      $.using_declaration,
    ),

    import: shared.import,

    import_statement: $ => seq(
      'import',
      choice(
        seq($.import_clause, $._from_clause),
        field('source', $.string),
      ),
      optional($.import_attribute),
      $._semicolon,
    ),

    import_clause: $ => choice(
      $.namespace_import,
      $.named_imports,
      seq(
        $.identifier,
        optional(seq(',', choice($.namespace_import, $.named_imports))),
      ),
    ),

    _from_clause: shared._from_clause,

    namespace_import: shared.namespace_import,

    named_imports: shared.named_imports,

    import_specifier: $ => choice(
      field('name', $.identifier),
      seq(
        field('name', choice($._module_export_name, 'default')),
        'as',
        field('alias', $.identifier),
      ),
    ),

    import_attribute: $ => seq('with', $.object),

    // Statements

    statement: shared.statement,

    expression_statement: shared.expression_statement,

    variable_declaration: shared.variable_declaration,

    lexical_declaration: shared.lexical_declaration,

    using_declaration: $ => seq(
      field('kind', choice('using', seq('await', 'using'))),
      commaSep1($.variable_declarator),
      $._semicolon,
    ),

    variable_declarator: $ => seq(
      field('name', choice($.identifier, alias('of', $.identifier), $._destructuring_pattern)),
      optional($._initializer),
    ),

    statement_block: shared.statement_block,

    else_clause: shared.else_clause,

    if_statement: shared.if_statement,

    switch_statement: shared.switch_statement,

    for_statement: shared.for_statement,

    for_in_statement: shared.for_in_statement,

    _for_header: $ => {
      const declared = choice($.identifier, alias('of', $.identifier), $._destructuring_pattern);
      return seq(
        '(',
        choice(
          field('left', choice($._assignment_target, $.parenthesized_expression)),
          seq(
            field('kind', 'var'),
            field('left', declared),
            optional($._initializer),
          ),
          seq(
            field('kind', choice('let', 'const', 'using')),
            field('left', declared),
            optional($._automatic_semicolon),
          ),
          seq(
            field('kind', 'await'),
            field('kind', 'using'),
            field('left', declared),
            optional($._automatic_semicolon),
          ),
        ),
        field('operator', choice('in', 'of')),
        field('right', $._expression_or_sequence),
        ')',
      );
    },

    while_statement: shared.while_statement,

    do_statement: shared.do_statement,

    try_statement: shared.try_statement,

    with_statement: shared.with_statement,

    break_statement: shared.break_statement,

    continue_statement: shared.continue_statement,

    debugger_statement: shared.debugger_statement,

    return_statement: shared.return_statement,

    throw_statement: shared.throw_statement,

    empty_statement: shared.empty_statement,

    labeled_statement: shared.labeled_statement,

    switch_body: shared.switch_body,

    switch_case: shared.switch_case,

    switch_default: shared.switch_default,

    catch_clause: $ => seq(
      'catch',
      optional(seq('(', field('parameter', choice($.identifier, $._destructuring_pattern)), ')')),
      field('body', $.statement_block),
    ),

    finally_clause: shared.finally_clause,

    parenthesized_expression: $ => seq('(', $._expression_or_sequence, ')'),

    // Expressions

    expression: $ => choice(
      $.primary_expression,
      $.jsx_element,
      $.jsx_self_closing_element,
      $.assignment_expression,
      $.augmented_assignment_expression,
      $.await_expression,
      $.unary_expression,
      $.binary_expression,
      $.ternary_expression,
      $.update_expression,
      $.yield_expression,
      $.arrow_function,
    ),

    _expression_or_sequence: shared._expression_or_sequence,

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
      $.generator_function,
      $.class,
      $.meta_property,
      $.call_expression,
      $.new_expression,
    ),

    yield_expression: shared.yield_expression,

    object: shared.object,

    object_pattern: shared.object_pattern,

    assignment_pattern: shared.assignment_pattern,

    object_assignment_pattern: shared.object_assignment_pattern,

    array: shared.array,

    array_pattern: shared.array_pattern,

    // JSX

    jsx_element: $ => seq(
      field('open_tag', $.jsx_opening_element),
      repeat(choice(
        $.jsx_text,
        $.html_character_reference,
        $.jsx_element,
        $.jsx_self_closing_element,
        $.jsx_expression,
      )),
      field('close_tag', $.jsx_closing_element),
    ),

    html_character_reference: _ => /&(#([xX][0-9a-fA-F]{1,6}|[0-9]{1,5})|[A-Za-z]{1,30});/,

    jsx_expression: $ => seq(
      '{',
      optional(choice($.expression, $.sequence_expression, $.spread_element)),
      '}',
    ),

    jsx_opening_element: $ => prec.dynamic(-1, seq(
      '<',
      optional(seq(
        field('name', $._jsx_tag_name),
        repeat(field('attribute', choice($.jsx_attribute, $.jsx_expression))),
      )),
      '>',
    )),

    jsx_hyphenated_identifier: _ => /[a-zA-Z_$][a-zA-Z\d_$]*-[a-zA-Z\d_$\-]*/,

    _jsx_name: $ => choice(
      $.identifier,
      alias($.jsx_hyphenated_identifier, $.identifier),
      alias($._reserved_word, $.identifier),
    ),

    _reserved_word: _ => choice(...RESERVED_WORDS, ...KEYWORD_IDENTIFIERS),

    _jsx_tag_name: $ => choice(
      $._jsx_name,
      alias($.jsx_member_expression, $.member_expression),
      $.jsx_namespace_name,
    ),

    // Always shown as member_expression; a visible rule, so that its fields
    // stay its own rather than being inherited by the element.
    jsx_member_expression: $ => prec('member', seq(
      field('object', choice($._jsx_name, alias($.jsx_member_expression, $.member_expression))),
      '.',
      field('property', alias($._jsx_name, $.property_identifier)),
    )),

    jsx_namespace_name: $ => seq($._jsx_name, ':', $._jsx_name),

    jsx_closing_element: $ => seq('</', optional(field('name', $._jsx_tag_name)), '>'),

    jsx_self_closing_element: $ => seq(
      '<',
      field('name', $._jsx_tag_name),
      repeat(field('attribute', choice($.jsx_attribute, $.jsx_expression))),
      '/>',
    ),

    jsx_attribute: $ => seq(
      choice(alias($._jsx_name, $.property_identifier), $.jsx_namespace_name),
      optional(seq(
        '=',
        choice(
          alias($._jsx_string, $.string),
          $.jsx_expression,
          $.jsx_element,
          $.jsx_self_closing_element,
        ),
      )),
    ),

    _jsx_string: $ => choice(
      seq(
        '"',
        repeat(choice(
          alias($.jsx_double_quoted_fragment, $.string_fragment),
          $.html_character_reference,
        )),
        '"',
      ),
      seq(
        '\'',
        repeat(choice(
          alias($.jsx_single_quoted_fragment, $.string_fragment),
          $.html_character_reference,
        )),
        '\'',
      ),
    ),

    jsx_double_quoted_fragment: _ => token.immediate(prec(1, /([^"&]|&[^#A-Za-z])+/)),

    jsx_single_quoted_fragment: _ => token.immediate(prec(1, /([^'&]|&[^#A-Za-z])+/)),

    // Functions and classes

    class: $ => prec('literal', seq(
      repeat(field('decorator', $.decorator)),
      'class',
      field('name', optional($.identifier)),
      optional($.class_heritage),
      field('body', $.class_body),
    )),

    class_declaration: $ => prec('declaration', seq(
      repeat(field('decorator', $.decorator)),
      'class',
      field('name', $.identifier),
      optional($.class_heritage),
      field('body', $.class_body),
      optional($._automatic_semicolon),
    )),

    class_heritage: $ => seq('extends', $.expression),

    function_expression: $ => prec('literal', seq(
      optional('async'),
      'function',
      field('name', optional($.identifier)),
      field('parameters', $.formal_parameters),
      field('body', $.statement_block),
    )),

    function_declaration: $ => prec.right('declaration', seq(
      optional('async'),
      'function',
      field('name', $.identifier),
      field('parameters', $.formal_parameters),
      field('body', $.statement_block),
      optional($._automatic_semicolon),
    )),

    generator_function: $ => prec('literal', seq(
      optional('async'),
      'function',
      '*',
      field('name', optional($.identifier)),
      field('parameters', $.formal_parameters),
      field('body', $.statement_block),
    )),

    generator_function_declaration: $ => prec.right('declaration', seq(
      optional('async'),
      'function',
      '*',
      field('name', $.identifier),
      field('parameters', $.formal_parameters),
      field('body', $.statement_block),
      optional($._automatic_semicolon),
    )),

    // The scanner's arrow stands before a body that does not begin with "{";
    // before a block the generated lexer's arrow is used.
    arrow_function: $ => seq(
      optional('async'),
      choice(
        field('parameter', choice($.identifier, alias($._keyword_identifier, $.identifier))),
        field('parameters', $.formal_parameters),
      ),
      choice(
        seq(
          alias($._shorthand_arrow, '=>'),
          field('body', choice($.expression, $.statement_block)),
        ),
        seq('=>', field('body', $.statement_block)),
      ),
    ),

    optional_chain: shared.optional_chain,

    // A call with arguments takes any expression as its callee, so that the
    // arguments after `new X` stay those of the new_expression; a tagged
    // template binds tighter than `new` and tags the constructor.
    call_expression: $ => choice(
      prec('call', seq(
        field('function', choice($.expression, $.import)),
        field('arguments', $.arguments),
      )),
      prec('template_call', seq(
        field('function', $.primary_expression),
        field('arguments', $.template_string),
      )),
      prec('member', seq(
        field('function', $.primary_expression),
        field('optional_chain', $.optional_chain),
        field('arguments', $.arguments),
      )),
    ),

    new_expression: $ => prec.right('new', seq(
      'new',
      field('constructor', $.primary_expression),
      optional(field('arguments', $.arguments)),
    )),

    await_expression: shared.await_expression,

    member_expression: $ => prec('member', seq(
      field('object', choice($.expression, $.primary_expression, $.import)),
      choice('.', field('optional_chain', $.optional_chain)),
      field('property', choice(
        $.private_property_identifier,
        alias(
          choice($.identifier, ...RESERVED_WORDS, ...KEYWORD_IDENTIFIERS),
          $.property_identifier,
        ),
      )),
    )),

    subscript_expression: shared.subscript_expression,

    _assignment_target: $ => choice(
      $.member_expression,
      $.subscript_expression,
      $._identifier_reference,
      $._destructuring_pattern,
    ),

    _identifier_reference: shared._identifier_reference,

    assignment_expression: $ => prec.right('assign', seq(
      field('left', choice($.parenthesized_expression, $._assignment_target)),
      '=',
      field('right', $.expression),
    )),

    _augmented_assignment_lhs: $ => choice(
      $.member_expression,
      $.subscript_expression,
      $.identifier,
      alias($._keyword_identifier, $.identifier),
      $.parenthesized_expression,
    ),

    augmented_assignment_expression: shared.augmented_assignment_expression,

    _initializer: shared._initializer,

    _destructuring_pattern: shared._destructuring_pattern,

    spread_element: shared.spread_element,

    ternary_expression: shared.ternary_expression,

    binary_expression: shared.binary_expression,

    unary_expression: shared.unary_expression,

    update_expression: shared.update_expression,

    sequence_expression: shared.sequence_expression,

    // Literals

    string: shared.string,

    // Inside quotes the fragment wins over a comment: "//" and "/*" are text.
    double_quoted_fragment: _ => token.immediate(prec(1, /[^"\\\r\n]+/)),

    single_quoted_fragment: _ => token.immediate(prec(1, /[^'\\\r\n]+/)),

    escape_sequence: shared.escape_sequence,

    comment: shared.comment,

    template_string: shared.template_string,

    template_substitution: shared.template_substitution,

    regex: shared.regex,

    regex_pattern: shared.regex_pattern,

    regex_flags: shared.regex_flags,

    number: shared.number,

    identifier: shared.identifier,

    private_property_identifier: shared.private_property_identifier,

    meta_property: shared.meta_property,

    this: shared.this,
    super: shared.super,
    true: shared.true,
    false: shared.false,
    null: shared.null,
    undefined: shared.undefined,

    arguments: shared.arguments,

    decorator: $ => seq(
      '@',
      choice(
        $.identifier,
        alias($.decorator_member_access, $.member_expression),
        alias($.decorator_call_form, $.call_expression),
      ),
    ),

    decorator_member_access: shared.decorator_member_access,

    decorator_call_form: $ => prec('call', seq(
      field('function', choice($.identifier, alias($.decorator_member_access, $.member_expression))),
      field('arguments', $.arguments),
    )),

    // Class members

    class_body: $ => seq(
      '{',
      repeat(choice(
        seq(field('member', $.method_definition), optional(';')),
        seq(field('member', $.field_definition), $._semicolon),
        field('member', $.class_static_block),
        ';',
      )),
      '}',
    ),

    field_definition: $ => seq(
      repeat(field('decorator', $.decorator)),
      optional('static'),
      field('property', $._property_name),
      optional($._initializer),
    ),

    formal_parameters: $ => seq(
      '(',
      optional(seq(
        commaSep1(choice($.pattern, $.assignment_pattern)),
        optional(','),
      )),
      ')',
    ),

    class_static_block: shared.class_static_block,

    pattern: shared.pattern,

    rest_pattern: shared.rest_pattern,

    // "static get" is one token when "get" ends its line, so that a getter
    // named by the next line is not read as a field named "get".
    method_definition: $ => seq(
      repeat(field('decorator', $.decorator)),
      optional(choice(
        'static',
        alias(token(seq('static', /[\s]+/, 'get', /[\s]*\n/)), 'static get'),
      )),
      optional('async'),
      optional(choice('get', 'set', '*')),
      field('name', $._property_name),
      field('parameters', $.formal_parameters),
      field('body', $.statement_block),
    ),

    pair: shared.pair,

    pair_pattern: shared.pair_pattern,

    _property_name: shared._property_name,

    computed_property_name: shared.computed_property_name,

    _keyword_identifier: _ => choice(...KEYWORD_IDENTIFIERS),

    _semicolon: shared._semicolon,
  },
});
