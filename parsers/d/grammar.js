/**
 * D grammar: modules, declarations with D's attribute system, aggregates,
 * functions and templates, statements, expressions, types and the many
 * literal forms. Numbers, directive lines, delimited and heredoc strings,
 * the negated operators written with blanks and the text after the
 * end-of-file marker come from the external scanner.
 */

const { commaSep1 } = require('../helpers.js');

const PREC = {
  assign: 1,
  logical_or: 2,
  logical_and: 3,
  or: 4,
  xor: 5,
  and: 6,
  compare: 7,
  shift: 8,
  add: 9,
  mul: 10,
  power: 11,
  prefix: 12,
  postfix: 13,
};

// Code points that Unicode 16.0 added to the identifier classes; D
// identifiers follow the Unicode 15.1 tables.
const UNICODE_16_ADDITIONS =
  '\\u{897}\\u{1C89}-\\u{1C8A}\\u{A7CB}-\\u{A7CD}\\u{A7DA}-\\u{A7DC}' +
  '\\u{105C0}-\\u{105F3}\\u{10D40}-\\u{10D65}\\u{10D69}-\\u{10D6D}' +
  '\\u{10D6F}-\\u{10D85}\\u{10EC2}-\\u{10EC4}\\u{10EFC}\\u{11380}-\\u{11389}' +
  '\\u{1138B}\\u{1138E}\\u{11390}-\\u{113B5}\\u{113B7}-\\u{113C0}\\u{113C2}' +
  '\\u{113C5}\\u{113C7}-\\u{113CA}\\u{113CC}-\\u{113D3}\\u{113E1}-\\u{113E2}' +
  '\\u{116D0}-\\u{116E3}\\u{11BC0}-\\u{11BE0}\\u{11BF0}-\\u{11BF9}\\u{11F5A}' +
  '\\u{13460}-\\u{143FA}\\u{16100}-\\u{16139}\\u{16D40}-\\u{16D6C}' +
  '\\u{16D70}-\\u{16D79}\\u{18CFF}\\u{1CCF0}-\\u{1CCF9}\\u{1E5D0}-\\u{1E5FA}';

const IDENTIFIER = new RegExp(
  `[[_\\p{XID_Start}]--[${UNICODE_16_ADDITIONS}]][\\p{XID_Continue}--[${UNICODE_16_ADDITIONS}]]*`,
  'v',
);

const BUILTIN_TYPES = [
  'bool', 'byte', 'ubyte', 'char', 'short', 'ushort', 'int', 'uint', 'long',
  'ulong', 'cent', 'ucent', 'wchar', 'dchar', 'float', 'double', 'real',
  'ifloat', 'idouble', 'ireal', 'cfloat', 'cdouble', 'creal', 'size_t',
  'ptrdiff_t', 'string', 'cstring', 'dstring', 'wstring', 'noreturn',
];

const VALUE_KEYWORDS = ['true', 'false', 'null', 'super', 'this'];

const KEYWORDS = [
  'abstract', 'alias', 'align', 'asm', 'assert', 'auto', 'break', 'case',
  'cast', 'catch', 'class', 'const', 'continue', 'debug', 'default',
  'delegate', 'delete', 'deprecated', 'do', 'else', 'enum', 'export',
  'extern', 'final', 'finally', 'for', 'foreach', 'foreach_reverse',
  'function', 'goto', 'if', 'immutable', 'import', 'in', 'inout', 'interface',
  'invariant', 'is', 'lazy', 'mixin', 'module', 'new', 'nothrow', 'out',
  'override', 'package', 'pragma', 'private', 'protected', 'public', 'pure',
  'ref', 'return', 'scope', 'shared', 'static', 'struct', 'switch',
  'synchronized', 'template', 'throw', 'try', 'typeid', 'typeof', 'union',
  'unittest', 'version', 'while', 'with',
];

// Keywords whose node types differ from their texts.
const UNDERSCORE_KEYWORDS = [
  ['parameters_', '__parameters'],
  ['gshared', '__gshared'],
  ['traits', '__traits'],
  ['vector', '__vector'],
];

// All operator and punctuation tokens that may stand in a token string,
// except the braces.
const PUNCTUATION = [
  '/', '/=', '.', '..', '...', '&', '&=', '&&', '|', '|=', '||', '-', '-=',
  '--', '+', '+=', '++', '<', '<=', '<<', '<<=', '>', '>=', '>>=', '>>>=',
  '>>', '>>>', '!', '!=', '(', ')', '[', ']', '?', ',', ';', ':', '$', '=',
  '==', '*', '*=', '%', '%=', '^', '^=', '^^', '^^=', '~', '~=', '@', '=>',
  '#', '!in', '!is',
];

const SPECIAL_KEYWORDS = [
  '__DATE__', '__FILE__', '__FILE_FULL_PATH__', '__FUNCTION__', '__LINE__',
  '__MODULE__', '__PRETTY_FUNCTION__', '__TIME__', '__TIMESTAMP__',
  '__VENDOR__', '__VERSION__',
];

function keywordRules() {
  const rules = {};
  for (const word of [...BUILTIN_TYPES, ...VALUE_KEYWORDS, ...KEYWORDS]) {
    rules[word] = (_) => word;
  }
  for (const [name, text] of UNDERSCORE_KEYWORDS) rules[name] = (_) => text;
  rules.void = (_) => 'void';
  return rules;
}

const builtinTypes = ($) => [...BUILTIN_TYPES.map((word) => $[word]), $.void];

// A comma-separated list that may end with a comma.
function commaSepTrailing(rule) {
  return seq(commaSep1(rule), optional(','));
}

// The level-n nesting comment, "/+" ... "+/", as a pattern text.
function nestingComment(level) {
  const inner = level > 1 ? `|${nestingComment(level - 1)}` : '';
  return `\\/\\+([^+\\x00]|\\++[^+\\/\\x00]${inner})*\\++\\/`;
}

// A binary operation at one precedence level.
function binary($, level, operator) {
  return prec.left(level, seq($._expression, field('operator', operator), $._expression));
}

// A struct or union: without a name the body is required.
function aggregate($, keyword) {
  return choice(
    seq(
      repeat($._attribute),
      keyword,
      $.identifier,
      optional(seq($.template_parameters, optional($.constraint))),
      choice(';', $.aggregate_body),
    ),
    seq(repeat($._attribute), keyword, $.aggregate_body),
  );
}

// A class or interface: only the plain forms may end with ";".
function classLike($, keyword) {
  return choice(
    seq(repeat($._attribute), keyword, $.identifier, optional($.template_parameters), ';'),
    seq(
      repeat($._attribute),
      keyword,
      $.identifier,
      optional($.template_parameters),
      optional($.constraint),
      optional($._base_class_list),
      optional($.constraint),
      $.aggregate_body,
    ),
  );
}

// The contents of a parameter list.
function parameterList($) {
  return choice(
    seq(
      commaSep1($.parameter),
      optional(choice(',', seq(',', optional($._variadic_arguments_attributes), $.ellipses))),
    ),
    seq(optional($._variadic_arguments_attributes), $.ellipses),
  );
}

// The right-hand side of an alias.
function aliasTarget($) {
  return choice(
    $.type,
    $.function_literal,
    seq(repeat($.storage_class), $.type, $.parameters, repeat($.member_function_attribute)),
  );
}

module.exports = grammar({
  name: 'd',

  externals: ($) => [
    $.directive,
    $.int_literal,
    $.float_literal,
    $._string,
    $.not_in,
    $.not_is,
    $._after_eof,
    $.error_sentinel,
  ],

  extras: ($) => [$.comment, $.directive, /[\t\n\r \u2028\u2029]/],

  word: ($) => $.identifier,

  inline: ($) => [$._expression],

  conflicts: ($) => [
    [$._qualified_id, $.primary_expression],
    [$.block_statement, $.static_foreach_declaration],
    [$.label, $.member_initializer],
    [$.block_statement, $.conditional_declaration],
    [$.pragma_declaration, $.block_statement],
    [$.scope_statement, $.static_foreach_declaration],
    [$._declaration2, $._statement_no_case_no_default],
    [$._statement_no_case_no_default, $._specified_function_body],
    [$._declaration2, $._declaration_or_statement, $._statement_no_case_no_default],
    [$.type_ctor, $.cast_qualifier],
    [$._initializer, $.expression_list],
    [$.block_statement, $.aggregate_initializer],
    [$._type_suffix, $.member_function_attribute],
    [$._type_suffix, $._function_attribute_kwd],
    [$.type, $.foreach_type],
    [$.template_instance, $.template_mixin],
    [$.scope_statement, $.conditional_declaration],
    [$._specified_function_body],
    [$.expression_list, $.expression],
    [$._primary_expr, $.destructor],
    [$.parameter, $.template_parameter],
    [$.primary_expression, $.property_expression, $.parameter],
    [$.function_literal, $.parameter_attribute],
    [$.storage_class, $.function_literal],
    [$._declaration2, $._statement],
    [$._statement, $._specified_function_body],
    [$.mixin_declaration, $._primary_expr],
    [$._attribute, $.pragma_declaration, $.pragma_statement],
    [$.alias_reassign, $._primary_expr],
    [$.storage_class, $._attribute, $.synchronized_statement],
    [$._attribute, $.synchronized_statement],
    [$._attribute, $.return_statement],
    [$.storage_class, $._attribute, $.function_literal],
    [$._primary_expr, $.postblit, $.constructor],
    [$._declaration2, $._statement, $._declaration_or_statement],
    [$.function_body, $._function_contract],
    [$.type, $.parameter_attribute],
    [$._qualified_id, $.template_parameter],
    [$.parameter_attribute, $.variadic_arguments_attribute],
    [$.type_ctor, $.variadic_arguments_attribute],
    [$._type2, $._primary_expr],
    [$._qualified_id, $._primary_expr],
    [$.storage_class, $.type],
    [$._attribute, $.pragma_declaration],
    [$.module_declaration, $.storage_class, $._attribute],
    [$.module_declaration, $._attribute],
    [$.storage_class, $.type, $._attribute],
    [$._attribute, $.constructor],
    [$._attribute, $.destructor],
    [$.type_ctor, $.constructor, $.destructor],
    [$.storage_class, $.deprecated_attribute],
    [$.storage_class, $._attribute],
    [$._declaration2, $._declaration_or_statement],
  ],

  rules: {
    source_file: ($) =>
      seq(
        optional(choice($.shebang, $._bom)),
        optional(choice($.module_def, repeat1($._declaration_or_statement))),
        optional(seq($.end_file, $._after_eof)),
      ),

    _bom: (_) => token.immediate('\uFEFF'),

    shebang: (_) => token.immediate(/#![^\n]*\n/),

    escape_sequence: (_) =>
      choice(
        token.immediate(/\\["'?\\abfnrtv]/),
        token.immediate(/\\x[0-9a-fA-F]{2}/),
        token.immediate(/\\[0-7]{1,3}/),
        token.immediate(/\\u[0-9a-fA-F]{4}/),
        token.immediate(/\\U[0-9a-fA-F]{8}/),
      ),

    htmlentity: (_) => token.immediate(/\\&[a-zA-Z_]+;/),

    end_file: (_) => token(choice('__EOF__', '\x1A')),

    comment: (_) =>
      token(
        choice(
          /\/\/([^\\\n\x00]|\\+[^\x00]|\\+\r\n)*/,
          /\/\*([^*\x00]|\*+[^*\/\x00])*\*+\//,
          new RegExp(nestingComment(5)),
        ),
      ),

    token_string: ($) => seq('q{', optional($._token_string_tokens), '}'),

    _token_string_tokens: ($) => repeat1($._token_string_token),

    _token_string_token: ($) =>
      choice($._token_no_braces, seq('{', optional($._token_string_tokens), '}')),

    _token_no_braces: ($) =>
      choice(
        $.identifier,
        $.keyword,
        $.int_literal,
        $.float_literal,
        $.char_literal,
        $.string_literal,
        ...PUNCTUATION,
      ),

    keyword: ($) =>
      choice(
        ...[...BUILTIN_TYPES, ...VALUE_KEYWORDS, ...KEYWORDS]
          .filter((word) => !['const', 'immutable', 'inout', 'shared'].includes(word))
          .map((word) => $[word]),
        ...UNDERSCORE_KEYWORDS.map(([name]) => $[name]),
        $.void,
        $.type_ctor,
        $.special_keyword,
      ),

    ...keywordRules(),

    dollar: (_) => '$',

    // Modules and imports.

    module_def: ($) => seq($.module_declaration, repeat($._declaration_or_statement)),

    module_declaration: ($) =>
      seq(
        repeat($.at_attribute),
        optional(seq($.deprecated_attribute, repeat($.at_attribute))),
        $.module,
        $.module_fqn,
        ';',
      ),

    module_fqn: ($) => seq($.identifier, repeat(seq('.', $.identifier))),

    import_declaration: ($) => seq(repeat($._attribute), $.import, $._import_list, ';'),

    _import_list: ($) =>
      seq(
        commaSep1($.imported),
        optional(seq(':', commaSep1($.import_bind))),
      ),

    imported: ($) => seq(optional(seq(field('alias', $.identifier), '=')), $.module_fqn),

    import_bind: ($) => seq($.identifier, optional(seq('=', $.identifier))),

    mixin_declaration: ($) => seq(repeat($._attribute), $.mixin_expression, ';'),

    // An attribute block: the attributes, braces and declarations stand in
    // the enclosing node.
    _declaration: ($) =>
      seq(repeat1($._attribute), '{', repeat($._declaration_or_statement), '}'),

    _declaration2: ($) =>
      choice(';', $.version_specification, $.debug_specification, $.static_assert),

    // Variables, constants and aliases.

    variable_declaration: ($) =>
      seq(
        repeat($._attribute),
        repeat($.storage_class),
        $.type,
        commaSep1(choice($.declarator, $.bitfield_declarator)),
        ';',
      ),

    declarator: ($) =>
      seq(
        $.identifier,
        optional(
          seq(
            optional($.template_parameters),
            '=',
            choice($._initializer, $.aggregate_initializer),
          ),
        ),
      ),

    bitfield_declarator: ($) =>
      choice(
        seq(':', $._expression),
        // An "=" after the width starts the initializer.
        seq(
          $.identifier,
          ':',
          $._expression,
          optional(
            prec(
              PREC.assign + 1,
              seq('=', choice($._expression, $.void, $.aggregate_initializer)),
            ),
          ),
        ),
      ),

    _initializer: ($) => choice($._expression, $.void),

    manifest_constant: ($) =>
      seq(
        repeat($._attribute),
        repeat($.storage_class),
        $.enum,
        repeat($.storage_class),
        optional($.type),
        commaSep1($.manifest_declarator),
        ';',
      ),

    manifest_declarator: ($) =>
      seq(
        $.identifier,
        optional($.template_parameters),
        '=',
        choice($._initializer, $.aggregate_initializer),
      ),

    storage_class: ($) =>
      choice(
        $.abstract,
        $.auto,
        $.deprecated,
        $.extern,
        $.final,
        $.gshared,
        $.nothrow,
        $.override,
        $.pure,
        $.ref,
        $.scope,
        $.static,
        $.synchronized,
        $.type_ctor,
        $.align_attribute,
        $.at_attribute,
        $.linkage_attribute,
      ),

    auto_declaration: ($) =>
      seq(
        repeat($._attribute),
        repeat1($.storage_class),
        commaSep1($._auto_assignment),
        ';',
      ),

    _auto_assignment: ($) =>
      seq(
        field('variable', $.identifier),
        optional($.template_parameters),
        '=',
        field('value', choice($._initializer, $.aggregate_initializer)),
      ),

    alias_declaration: ($) =>
      choice(
        seq(repeat($._attribute), $.alias, commaSep1($.alias_initializer), ';'),
        seq(
          repeat($._attribute),
          $.alias,
          repeat($.storage_class),
          $.type,
          commaSep1($.identifier),
          ';',
        ),
        seq(
          repeat($._attribute),
          $.alias,
          repeat($.storage_class),
          $.type,
          $.identifier,
          optional($.template_parameters),
          $.parameters,
          repeat($.member_function_attribute),
          ';',
        ),
      ),

    alias_initializer: ($) =>
      seq($.identifier, optional($.template_parameters), '=', aliasTarget($)),

    alias_reassign: ($) =>
      prec.dynamic(-1, seq(repeat($._attribute), $.identifier, '=', aliasTarget($), ';')),

    // Types.

    type: ($) => seq(repeat($.type_ctor), $._type2),

    _type2: ($) =>
      prec.right(
        seq(
          choice(
            $._builtin_type,
            $._qualified_id,
            seq('.', $._qualified_id),
            seq($.typeof_expression, optional(seq('.', $._qualified_id))),
            seq($.type_ctor, '(', $.type, ')'),
            $.vector_type,
            $.mixin_expression,
            $.traits_expression,
          ),
          repeat($._type_suffix),
        ),
      ),

    _builtin_type: ($) => choice(...builtinTypes($)),

    _type_suffix: ($) =>
      choice(
        '*',
        seq('[', ']'),
        seq('[', $.type, ']'),
        seq('[', $.expression, ']'),
        seq('[', $.expression, '..', $.expression, ']'),
        seq(
          choice($.delegate, $.function),
          $.parameters,
          repeat(choice($.member_function_attribute, $.nothrow, $.pure, $.at_attribute)),
        ),
      ),

    _qualified_id: ($) =>
      prec.right(
        choice(
          seq(choice($.identifier, $.template_instance), optional(seq('.', $._qualified_id))),
          seq($.identifier, '[', ']'),
          seq($.identifier, '[', $.type, ']'),
          seq($.identifier, '[', $.expression, ']', optional(seq('.', $._qualified_id))),
          seq($.identifier, '[', $.expression, '..', $.expression, ']'),
        ),
      ),

    type_ctor: ($) => choice($.const, $.immutable, $.inout, $.shared),

    vector_type: ($) => seq($.vector, '(', $.type, ')'),

    typeof_expression: ($) => seq($.typeof, '(', choice($.expression, $.return), ')'),

    // Attributes.

    _attribute: ($) =>
      choice(
        $.abstract,
        $.auto,
        $.extern,
        $.final,
        $.gshared,
        $.nothrow,
        $.override,
        $.pure,
        $.ref,
        $.return,
        $.scope,
        $.static,
        $.synchronized,
        $.private,
        $.protected,
        $.public,
        $.export,
        $.package,
        seq($.package, '(', $.module_fqn, ')'),
        $.type_ctor,
        $.deprecated_attribute,
        $.align_attribute,
        $.at_attribute,
        $.linkage_attribute,
        $.pragma_expression,
      ),

    _function_attribute_kwd: ($) => choice($.nothrow, $.pure),

    attribute_declaration: ($) => seq($._attribute, ':'),

    align_attribute: ($) => prec.right(seq($.align, optional(seq('(', $.expression, ')')))),

    deprecated_attribute: ($) =>
      prec.right(seq($.deprecated, optional(seq('(', $.expression, ')')))),

    at_attribute: ($) =>
      choice(
        prec.right(
          seq('@', choice($.identifier, $.template_instance), optional($.arguments)),
        ),
        seq('@', '(', $._argument_list, ')'),
      ),

    linkage_attribute: ($) =>
      seq(
        $.extern,
        '(',
        choice(
          'C',
          'D',
          'Windows',
          'System',
          seq('C', '++'),
          seq('C', '++', ','),
          seq('C', '++', ',', $.class),
          seq('C', '++', ',', $.struct),
          seq('C', '++', ',', alias($._argument_list, $.namespace_list)),
          seq('Objective', '-', 'C'),
        ),
        ')',
      ),

    arguments: ($) => seq('(', optional($._argument_list), ')'),

    _argument_list: ($) => commaSepTrailing($.expression),

    named_argument: ($) => seq(optional(seq($.identifier, ':')), $.expression),

    named_arguments: ($) => seq('(', optional($._named_argument_list), ')'),

    _named_argument_list: ($) => commaSepTrailing($.named_argument),

    pragma_declaration: ($) =>
      seq(
        repeat($._attribute),
        $.pragma_expression,
        choice(
          $._declaration_or_statement,
          seq('{', repeat($._declaration_or_statement), '}'),
        ),
      ),

    pragma_statement: ($) => seq($.pragma_expression, $._statement),

    pragma_expression: ($) =>
      seq($.pragma, '(', $.identifier, optional(seq(',', $._argument_list)), ')'),

    // Expressions.

    expression_list: ($) => commaSep1($._expression),

    expression: ($) => $._expression,

    _expression: ($) =>
      choice($._expr, $.assignment_expression, $.binary_expression, $.ternary_expression),

    ternary_expression: ($) =>
      prec.right(
        PREC.assign,
        seq(
          field('condition', $._expression),
          '?',
          field('consequence', $.expression_list),
          ':',
          field('alternative', $._expression),
        ),
      ),

    call_expression: ($) =>
      prec(
        PREC.postfix,
        seq(choice($._expr, $.type, ...builtinTypes($)), $.named_arguments),
      ),

    primary_expression: ($) =>
      choice(
        seq('(', $.expression_list, ')'),
        seq('(', $.type, ')', '.', choice($.identifier, $.template_instance)),
        seq($.type_ctor, '(', $.type, ')', '.', $.identifier),
        seq(choice(...builtinTypes($), $.vector_type), '.', $.identifier),
      ),

    index_expression: ($) =>
      prec(
        PREC.postfix,
        seq($._expr, '[', optional(commaSepTrailing($.index)), ']'),
      ),

    index: ($) => seq($.expression, optional(seq('..', $.expression))),

    assignment_expression: ($) =>
      prec.right(
        PREC.assign,
        seq(
          $._expression,
          field(
            'operator',
            choice('=', '+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=', '~=', '<<=', '>>=', '>>>=', '^^='),
          ),
          $._expression,
        ),
      ),

    binary_expression: ($) =>
      choice(
        $.logical_or_expression,
        $.logical_and_expression,
        $.or_expression,
        $.xor_expression,
        $.and_expression,
        $.equal_expression,
        $.rel_expression,
        $.identity_expression,
        $.shift_expression,
        $.add_expression,
        $.mul_expression,
        $.power_expression,
      ),

    logical_or_expression: ($) => binary($, PREC.logical_or, '||'),
    logical_and_expression: ($) => binary($, PREC.logical_and, '&&'),
    or_expression: ($) => binary($, PREC.or, '|'),
    xor_expression: ($) => binary($, PREC.xor, '^'),
    and_expression: ($) => binary($, PREC.and, '&'),
    equal_expression: ($) => binary($, PREC.compare, choice('==', '!=')),
    rel_expression: ($) => binary($, PREC.compare, choice('<', '<=', '>', '>=')),

    identity_expression: ($) =>
      prec.left(
        PREC.compare,
        seq($._expression, choice($.in, $.is, $.not_in, $.not_is), $._expression),
      ),

    shift_expression: ($) => binary($, PREC.shift, choice('<<', '>>', '>>>')),
    add_expression: ($) => binary($, PREC.add, choice('+', '-', '~')),
    mul_expression: ($) => binary($, PREC.mul, choice('*', '/', '%')),
    power_expression: ($) => binary($, PREC.power, '^^'),

    postfix_expression: ($) =>
      prec.left(PREC.postfix, seq($._expr, field('operator', choice('++', '--')))),

    unary_expression: ($) =>
      prec(
        PREC.prefix,
        seq(field('operator', choice('!', '&', '*', '+', '-', '~', '++', '--')), $._expr),
      ),

    property_expression: ($) =>
      choice(
        prec(
          PREC.postfix,
          seq($._expr, '.', choice($.identifier, $.template_instance, $.new_expression)),
        ),
        seq('(', $.type, ')', '.', $._qualified_id),
      ),

    cast_expression: ($) =>
      prec(
        PREC.prefix,
        choice(
          seq($.cast, '(', ')', field('operand', $._expr)),
          seq($.cast, '(', $.type, ')', field('operand', $._expr)),
          seq($.cast, '(', $.cast_qualifier, ')', $._expr),
        ),
      ),

    cast_qualifier: ($) =>
      choice(
        $.const,
        $.immutable,
        $.inout,
        $.shared,
        seq($.const, $.shared),
        seq($.inout, $.shared),
        seq($.shared, $.const),
        seq($.shared, $.inout),
      ),

    delete_expression: ($) => prec(PREC.prefix, seq($.delete, $._expr)),

    throw_expression: ($) => prec(PREC.prefix, seq($.throw, $._expr)),

    assert_expression: ($) => seq($.assert, '(', $.assert_arguments, ')'),

    assert_arguments: ($) =>
      seq($.expression, optional(seq(',', optional(commaSepTrailing($.expression))))),

    mixin_expression: ($) => seq($.mixin, '(', $._argument_list, ')'),

    import_expression: ($) => seq($.import, '(', $.expression, ')'),

    new_expression: ($) =>
      prec.right(
        PREC.prefix,
        choice(
          seq($.new, $.type, optional($.arguments)),
          seq(
            $.new,
            $.class,
            optional($.arguments),
            optional(commaSep1($.base_class)),
            $.aggregate_body,
          ),
        ),
      ),

    typeid_expression: ($) => seq($.typeid, '(', choice($.type, $.expression), ')'),

    is_expression: ($) =>
      seq(
        $.is,
        '(',
        $.type,
        optional($.identifier),
        optional(
          seq(
            choice(':', '=='),
            $.type_specialization,
            optional(seq(',', commaSepTrailing($.template_parameter))),
          ),
        ),
        ')',
      ),

    type_specialization: ($) =>
      choice(
        $.type,
        $.struct,
        $.union,
        $.class,
        $.interface,
        $.enum,
        $.function,
        $.delegate,
        $.super,
        $.const,
        $.immutable,
        $.inout,
        $.shared,
        $.return,
        $.parameters_,
        $.module,
        $.package,
        $.vector,
      ),

    _expr: ($) => choice($._primary_expr, $._unary_expr),

    _primary_expr: ($) =>
      choice(
        $.identifier,
        seq('.', $.identifier),
        $.template_instance,
        seq('.', $.template_instance),
        $.this,
        $.super,
        $.true,
        $.false,
        $.null,
        $.dollar,
        $.int_literal,
        $.float_literal,
        $.char_literal,
        $.string_literal,
        $.special_keyword,
        $.array_literal,
        $.function_literal,
        $.primary_expression,
        $.call_expression,
        $.index_expression,
        $.property_expression,
        $.postfix_expression,
        $.is_expression,
        $.typeid_expression,
        $.import_expression,
        $.typeof_expression,
        $.mixin_expression,
        $.traits_expression,
        $.assert_expression,
      ),

    _unary_expr: ($) =>
      choice(
        $.unary_expression,
        $.cast_expression,
        $.new_expression,
        $.delete_expression,
        $.throw_expression,
      ),

    // Strings and other literals.

    raw_string: (_) =>
      choice(
        seq(
          '`',
          token.immediate(prec(1, /[^`]*/)),
          token.immediate(/`[cwd]?/),
        ),
        seq(
          'r"',
          token.immediate(prec(1, /[^"]*/)),
          token.immediate(/"[cwd]?/),
        ),
      ),

    hex_string: (_) =>
      seq(
        'x"',
        token.immediate(prec(1, /[0-9a-fA-F\t-\r ]*/)),
        token.immediate(/"[cwd]?/),
      ),

    quoted_string: ($) =>
      seq(
        '"',
        repeat(choice(token.immediate(prec(1, /[^"\\]+/)), $.escape_sequence, $.htmlentity)),
        token.immediate(/"[cwd]?/),
      ),

    interpolation_expression: ($) => seq('$(', $.expression, ')'),

    interpolated_raw_string: ($) =>
      seq(
        'i`',
        repeat(choice(/[^$`]+/, /\$[^(`]/, $.interpolation_expression)),
        choice('`', '$`'),
      ),

    interpolated_escape: (_) => '\\$',

    interpolated_quoted_string: ($) =>
      seq(
        'i"',
        repeat(
          choice(
            /[^"$\\]+/,
            /\$[^"(]/,
            $.escape_sequence,
            $.htmlentity,
            $.interpolated_escape,
            $.interpolation_expression,
          ),
        ),
        choice('"', '$"'),
      ),

    interpolated_token_string: ($) => seq('iq{', optional($._i_token_string_tokens), '}'),

    _i_token_string_tokens: ($) =>
      repeat1(choice($._token_string_token, $.interpolation_expression)),

    string_literal: ($) =>
      choice(
        $._string,
        $.quoted_string,
        $.raw_string,
        $.hex_string,
        $.token_string,
        $.interpolated_quoted_string,
        $.interpolated_raw_string,
        $.interpolated_token_string,
      ),

    char_literal: ($) =>
      choice(/'[^'\\]'/, seq("'", choice($.escape_sequence, $.htmlentity), "'")),

    array_literal: ($) =>
      seq('[', optional(commaSepTrailing($._array_member_init)), ']'),

    _array_member_init: ($) =>
      choice(
        field('value', choice($._expression, $.aggregate_initializer)),
        seq(
          field('key', $.expression),
          ':',
          field('value', choice($._expression, $.aggregate_initializer)),
        ),
      ),

    function_literal: ($) => {
      const refReturn = optional(seq(optional($.auto), $.ref));
      return choice(
        seq(
          $.function,
          refReturn,
          optional($.type),
          optional($._parameter_with_attributes),
          $._specified_function_body,
        ),
        seq(
          $.function,
          refReturn,
          optional($.type),
          $._parameter_with_attributes,
          '=>',
          $._expression,
        ),
        seq(
          $.delegate,
          refReturn,
          optional($.type),
          optional($._parameter_with_member_attributes),
          $._specified_function_body,
        ),
        seq(
          $.delegate,
          refReturn,
          optional($.type),
          $._parameter_with_member_attributes,
          '=>',
          $._expression,
        ),
        seq(
          refReturn,
          $._parameter_with_member_attributes,
          choice($._specified_function_body, seq('=>', $._expression)),
        ),
        seq($.identifier, '=>', $._expression),
        $._specified_function_body,
      );
    },

    special_keyword: (_) => choice(...SPECIAL_KEYWORDS),

    _parameter_with_attributes: ($) => seq($.parameters, repeat($._function_attribute)),

    _parameter_with_member_attributes: ($) =>
      seq($._parameters, repeat($.member_function_attribute)),

    // Statements.

    scope_statement: ($) => choice($._statement, $._declaration_or_statement),

    _statement: ($) =>
      choice(
        ';',
        $.block_statement,
        $.expression_statement,
        $.labeled_statement,
        $.if_statement,
        $.while_statement,
        $.do_statement,
        $.for_statement,
        $.foreach_statement,
        $.switch_statement,
        $.final_switch_statement,
        $.case_statement,
        $.continue_statement,
        $.break_statement,
        $.return_statement,
        $.goto_statement,
        $.with_statement,
        $.synchronized_statement,
        $.try_statement,
        $.scope_guard_statement,
        $.asm_statement,
        $.pragma_statement,
        $.conditional_statement,
        $.static_foreach_statement,
        $.version_specification,
        $.debug_specification,
        $.static_assert,
      ),

    _declarations_and_statements: ($) =>
      repeat1(choice($._statement, $._declaration_or_statement)),

    // A lone ";" is also a _declaration2, here and in a case body: the
    // tables keep only that reading. Both would reach the same list item,
    // and the runtime would compare the two readings of the whole list
    // before it at each ";".
    _declaration_or_statement: ($) =>
      choice(
        prec(-1, ';'),
        $._declaration,
        $._declaration2,
        $.import_declaration,
        $.mixin_declaration,
        $.variable_declaration,
        $.manifest_constant,
        $.auto_declaration,
        $.alias_declaration,
        $.alias_reassign,
        $.alias_this,
        $.attribute_declaration,
        $.pragma_declaration,
        $.struct_declaration,
        $.union_declaration,
        $.class_declaration,
        $.interface_declaration,
        $.enum_declaration,
        $.anonymous_enum_declaration,
        $.function_declaration,
        $.constructor,
        $.destructor,
        $.postblit,
        $.invariant_declaration,
        $.template_declaration,
        $.mixin_template_declaration,
        $.template_mixin,
        $.conditional_declaration,
        $.static_foreach_declaration,
        $.unittest_declaration,
      ),

    // The statements of a case body: the next case or default starts a
    // sibling case statement.
    _statement_no_case_no_default: ($) =>
      choice(
        prec(-1, ';'),
        $.block_statement,
        $.expression_statement,
        $.labeled_statement,
        $.if_statement,
        $.while_statement,
        $.do_statement,
        $.for_statement,
        $.foreach_statement,
        $.switch_statement,
        $.final_switch_statement,
        $.continue_statement,
        $.break_statement,
        $.return_statement,
        $.goto_statement,
        $.with_statement,
        $.synchronized_statement,
        $.try_statement,
        $.scope_guard_statement,
        $.asm_statement,
        $.pragma_statement,
        $.conditional_statement,
        $.static_foreach_statement,
        $.version_specification,
        $.debug_specification,
        $.static_assert,
        $._declaration_or_statement,
      ),

    labeled_statement: ($) => seq($.label, field('body', $.scope_statement)),

    label: ($) => seq($.identifier, ':'),

    block_statement: ($) => seq('{', optional($._declarations_and_statements), '}'),

    expression_statement: ($) => seq($.expression_list, ';'),

    if_statement: ($) =>
      prec.right(
        seq(
          $.if,
          $.if_condition,
          field('consequence', $.scope_statement),
          optional(seq($.else, field('alternative', $.scope_statement))),
        ),
      ),

    if_condition: ($) =>
      choice(
        seq('(', $._expression, ')'),
        seq(
          '(',
          choice($.auto, $.scope, repeat1($.type_ctor), $.type),
          $.identifier,
          '=',
          $.expression,
          ')',
        ),
      ),

    while_statement: ($) => seq($.while, $.if_condition, field('body', $.scope_statement)),

    do_statement: ($) =>
      seq(
        $.do,
        field('body', $.scope_statement),
        $.while,
        '(',
        field('condition', $.expression),
        ')',
      ),

    for_statement: ($) =>
      seq(
        $.for,
        '(',
        field('init', choice($._statement, $._declaration_or_statement)),
        optional(field('test', $.expression)),
        ';',
        optional(field('step', $.expression_list)),
        ')',
        field('body', $.scope_statement),
      ),

    foreach_statement: ($) =>
      seq(
        $._foreach,
        commaSep1($.foreach_type),
        ';',
        $.expression,
        optional(seq('..', $.expression)),
        ')',
        field('body', $.scope_statement),
      ),

    _foreach: ($) => seq(choice($.foreach, $.foreach_reverse), '('),

    foreach_type: ($) =>
      seq(
        repeat(choice($.alias, $.enum, $.ref, $.scope, $.type_ctor)),
        optional($.type),
        $.identifier,
      ),

    switch_statement: ($) =>
      seq($.switch, '(', $.expression, ')', field('body', $.scope_statement)),

    case_statement: ($) =>
      prec.right(
        choice(
          seq($.case, $.expression_list, ':', repeat($._statement_no_case_no_default)),
          seq(
            $.case,
            $.expression,
            ':',
            '..',
            $.case,
            $.expression,
            ':',
            repeat($._statement_no_case_no_default),
          ),
          seq($.default, ':', repeat($._statement_no_case_no_default)),
        ),
      ),

    final_switch_statement: ($) => seq($.final, $.switch_statement),

    continue_statement: ($) => seq($.continue, optional($.identifier), ';'),

    break_statement: ($) => seq($.break, optional($.identifier), ';'),

    return_statement: ($) => seq($.return, optional($.expression), ';'),

    goto_statement: ($) =>
      seq(
        $.goto,
        choice($.identifier, $.default, seq($.case, optional($.expression))),
        ';',
      ),

    with_statement: ($) => seq($.with, '(', $.expression, ')', $.scope_statement),

    synchronized_statement: ($) =>
      seq($.synchronized, optional(seq('(', $.expression, ')')), $.scope_statement),

    try_statement: ($) =>
      prec.right(
        seq(
          $.try,
          field('body', $.scope_statement),
          repeat($.catch_statement),
          optional($.finally_statement),
        ),
      ),

    catch_statement: ($) =>
      seq(
        $.catch,
        '(',
        $.type,
        optional($.identifier),
        ')',
        field('body', $.scope_statement),
      ),

    finally_statement: ($) => seq($.finally, field('body', $.scope_statement)),

    scope_guard_statement: ($) =>
      seq(
        $.scope,
        '(',
        choice('exit', 'success', 'failure'),
        ')',
        field('body', $.scope_statement),
      ),

    asm_statement: ($) =>
      seq(
        $.asm,
        repeat($._function_attribute),
        '{',
        optional($.asm_inline),
        '}',
      ),

    asm_inline: ($) => repeat1($._token_no_braces),

    // Aggregates.

    struct_declaration: ($) => aggregate($, $.struct),

    union_declaration: ($) => aggregate($, $.union),

    aggregate_body: ($) => seq('{', repeat($._declaration_or_statement), '}'),

    aggregate_initializer: ($) =>
      seq('{', optional(commaSepTrailing($.member_initializer)), '}'),

    member_initializer: ($) =>
      seq(
        optional(seq($.identifier, ':')),
        choice($._initializer, $.aggregate_initializer),
      ),

    postblit: ($) =>
      seq(
        repeat($._attribute),
        $.this,
        '(',
        $.this,
        ')',
        repeat($.member_function_attribute),
        $.function_body,
      ),

    invariant_declaration: ($) =>
      choice(
        seq(repeat($._attribute), $.invariant, optional(seq('(', ')')), $.block_statement),
        seq(repeat($._attribute), $.invariant, '(', $.assert_arguments, ')', ';'),
      ),

    class_declaration: ($) => classLike($, $.class),

    _base_class_list: ($) => seq(':', commaSep1($.base_class)),

    base_class: ($) =>
      choice(
        $._builtin_type,
        $._qualified_id,
        seq('.', $._qualified_id),
        seq($.typeof_expression, optional(seq('.', $._qualified_id))),
        seq($.type_ctor, '(', $.type, ')'),
        $.vector_type,
        $.mixin_expression,
        $.traits_expression,
      ),

    constructor: ($) =>
      choice(
        seq(
          repeat($._attribute),
          $.this,
          optional($.template_parameters),
          $.parameters,
          repeat($.member_function_attribute),
          optional($.constraint),
          $.function_body,
        ),
        // static this() is also an ordinary constructor after a static
        // attribute; the static constructor is the reading that wins.
        prec.dynamic(
          1,
          seq(
            repeat($._attribute),
            $.static,
            $.this,
            '(',
            ')',
            repeat($.member_function_attribute),
            $.function_body,
          ),
        ),
        prec.dynamic(
          1,
          seq(
            repeat($._attribute),
            $.shared,
            $.static,
            $.this,
            '(',
            ')',
            repeat($.member_function_attribute),
            $.function_body,
          ),
        ),
      ),

    destructor: ($) =>
      seq(
        repeat($._attribute),
        optional(choice($.static, seq($.shared, $.static))),
        '~',
        $.this,
        '(',
        ')',
        repeat($.member_function_attribute),
        $.function_body,
      ),

    alias_this: ($) => seq(repeat($._attribute), $.alias, $.identifier, $.this, ';'),

    interface_declaration: ($) => classLike($, $.interface),

    // Enums.

    enum_declaration: ($) =>
      seq(
        repeat($._attribute),
        $.enum,
        $.identifier,
        optional(seq(':', $.type)),
        choice(';', $._enum_body),
      ),

    _enum_body: ($) => seq('{', commaSepTrailing($.enum_member), '}'),

    enum_member: ($) =>
      seq(
        repeat($._enum_member_attribute),
        $.identifier,
        optional(seq('=', $._expression)),
      ),

    _enum_member_attribute: ($) => choice($.at_attribute, $.deprecated_attribute),

    anonymous_enum_declaration: ($) =>
      seq(
        repeat($._attribute),
        $.enum,
        optional(seq(':', $.type)),
        '{',
        commaSepTrailing(choice($.enum_member, $.anonymous_enum_member)),
        '}',
      ),

    anonymous_enum_member: ($) => seq($.type, $.identifier, '=', $._expression),

    // Functions.

    function_declaration: ($) =>
      seq(
        repeat($._attribute),
        choice(seq(repeat($.storage_class), $.type), repeat1($.storage_class)),
        $.identifier,
        optional($.template_parameters),
        $.parameters,
        repeat($.member_function_attribute),
        optional($.constraint),
        $.function_body,
      ),

    parameters: ($) => seq('(', optional(parameterList($)), ')'),

    _parameters: ($) => seq('(', optional(parameterList($)), ')'),

    // A default value ends the parameter unless an ellipsis follows; an "="
    // there starts the default, not an assignment.
    parameter: ($) =>
      choice(
        seq(
          repeat($.parameter_attribute),
          $.type,
          optional(
            seq($.identifier, optional(prec(PREC.assign + 1, seq('=', $._expression)))),
          ),
        ),
        seq(
          repeat($.parameter_attribute),
          $.type,
          optional(seq($.identifier, optional(seq('=', $._expression)))),
          $.ellipses,
        ),
      ),

    parameter_attribute: ($) =>
      choice(
        $.at_attribute,
        $.auto,
        $.final,
        $.in,
        $.lazy,
        $.out,
        $.ref,
        $.return,
        $.scope,
        $.type_ctor,
      ),

    ellipses: (_) => '...',

    variadic_arguments_attribute: ($) =>
      choice($.const, $.immutable, $.return, $.scope, $.shared),

    _variadic_arguments_attributes: ($) => repeat1($.variadic_arguments_attribute),

    member_function_attribute: ($) =>
      choice(
        $.const,
        $.immutable,
        $.inout,
        $.shared,
        $.return,
        $.scope,
        $._function_attribute_kwd,
        $.at_attribute,
      ),

    _function_attribute: ($) => choice($._function_attribute_kwd, $.at_attribute),

    function_body: ($) =>
      choice(
        ';',
        $.block_statement,
        seq($.do, $.block_statement),
        seq('=>', $._expression, ';'),
        seq(
          repeat1($._function_contract),
          choice(';', $.block_statement, seq($.do, $.block_statement)),
        ),
        seq(repeat($._function_contract), $._in_out_statement),
        seq($._in_out_contract_expressions, '=>', $._expression, ';'),
      ),

    _specified_function_body: ($) =>
      seq(repeat($._function_contract), optional($.do), $.block_statement),

    _function_contract: ($) =>
      choice($._in_out_contract_expression, $._in_out_statement),

    in_contract_expression: ($) => seq($.in, '(', $.assert_arguments, ')'),

    out_contract_expression: ($) =>
      seq($.out, '(', optional($.identifier), ';', $.assert_arguments, ')'),

    in_statement: ($) => seq($.in, $.block_statement),

    out_statement: ($) =>
      seq($.out, optional(seq('(', $.identifier, ')')), $.block_statement),

    _in_out_contract_expressions: ($) => repeat1($._in_out_contract_expression),

    _in_out_contract_expression: ($) =>
      choice($.in_contract_expression, $.out_contract_expression),

    _in_out_statement: ($) => choice($.in_statement, $.out_statement),

    // Templates and mixins.

    template_declaration: ($) =>
      seq(
        repeat($._attribute),
        $.template,
        $.identifier,
        $.template_parameters,
        optional($.constraint),
        '{',
        repeat($._declaration_or_statement),
        '}',
      ),

    template_instance: ($) => prec.right(seq($.identifier, $.template_arguments)),

    template_arguments: ($) =>
      choice(
        seq('!', '(', optional($._template_argument_list), ')'),
        seq('!', $._template_single_arg),
      ),

    _template_argument_list: ($) => commaSepTrailing($.template_argument),

    _template_single_arg: ($) =>
      choice(
        $.identifier,
        ...builtinTypes($),
        $.char_literal,
        $.string_literal,
        $.int_literal,
        $.float_literal,
        $.true,
        $.false,
        $.null,
        $.this,
        $.special_keyword,
      ),

    template_argument: ($) => choice($.type, $._expression),

    template_parameter: ($) =>
      choice(
        seq($.identifier, '...'),
        seq(
          $.identifier,
          optional(seq(':', $.type)),
          optional(seq('=', $.type)),
        ),
        seq(
          $.this,
          $.identifier,
          optional(seq(':', $.type)),
          optional(seq('=', $.type)),
        ),
        // An "=" after the specialization starts the default, not an
        // assignment.
        seq(
          $.alias,
          optional($.type),
          $.identifier,
          optional(seq(':', choice($.type, $._expression))),
          optional(prec(PREC.assign + 1, seq('=', choice($.type, $._expression)))),
        ),
        seq(
          $.type,
          $.identifier,
          optional(seq(':', $._expression)),
          optional(prec(PREC.assign + 1, seq('=', $._expression))),
        ),
      ),

    template_parameters: ($) => seq('(', optional($._template_parameter_list), ')'),

    _template_parameter_list: ($) => commaSepTrailing($.template_parameter),

    constraint: ($) => seq($.if, '(', $.expression, ')'),

    mixin_template_declaration: ($) =>
      seq(repeat($._attribute), $.mixin, $.template_declaration),

    template_mixin: ($) =>
      seq(
        repeat($._attribute),
        $.mixin,
        optional(seq(optional($.typeof_expression), '.')),
        choice($.identifier, $.template_instance),
        repeat(seq('.', choice($.identifier, $.template_instance))),
        optional($.template_arguments),
        optional($.identifier),
        ';',
      ),

    // Conditional compilation.

    conditional_declaration: ($) =>
      prec.right(
        seq(
          repeat($._attribute),
          $.condition,
          choice(
            $._declaration_or_statement,
            seq('{', repeat($._declaration_or_statement), '}'),
            seq(':', repeat1($._declaration_or_statement)),
          ),
          optional(
            seq(
              $.else,
              choice(
                $._declaration_or_statement,
                seq('{', repeat($._declaration_or_statement), '}'),
                seq(':', repeat($._declaration_or_statement)),
              ),
            ),
          ),
        ),
      ),

    conditional_statement: ($) =>
      prec.right(
        seq(
          $.condition,
          field('consequence', $.scope_statement),
          optional(seq($.else, field('alternative', $.scope_statement))),
        ),
      ),

    condition: ($) => choice($.version_condition, $.debug_condition, $.static_if_condition),

    version_condition: ($) =>
      seq(
        $.version,
        '(',
        choice($.identifier, $.int_literal, $.unittest, $.assert),
        ')',
      ),

    version_specification: ($) =>
      seq($.version, '=', choice($.identifier, $.int_literal), ';'),

    debug_condition: ($) =>
      prec.right(
        seq($.debug, optional(seq('(', choice($.identifier, $.int_literal), ')'))),
      ),

    debug_specification: ($) =>
      seq($.debug, '=', choice($.identifier, $.int_literal), ';'),

    static_if_condition: ($) => seq($.static, $.if, '(', $.expression, ')'),

    static_foreach_statement: ($) => seq($.static, $.foreach_statement),

    static_foreach_declaration: ($) =>
      seq(
        $.static,
        $._foreach,
        commaSep1($.foreach_type),
        ';',
        $.expression,
        optional(seq('..', $.expression)),
        ')',
        choice(
          $._declaration_or_statement,
          seq('{', repeat($._declaration_or_statement), '}'),
        ),
      ),

    static_assert: ($) => seq($.static, $.assert_expression, ';'),

    traits_expression: ($) =>
      seq(
        $.traits,
        '(',
        $.identifier,
        optional(seq(',', commaSepTrailing($.template_argument))),
        ')',
      ),

    unittest_declaration: ($) => seq(repeat($._attribute), $.unittest, $.block_statement),

    // Names.

    identifier: (_) => IDENTIFIER,
  },
});
