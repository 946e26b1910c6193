/**
 * RBS grammar: signature files (use directives, declarations of classes,
 * modules, interfaces, type aliases, constants and globals with their
 * members and method types) and the content of inline type annotations
 * written in Ruby comments. Everything is lexed by the generated lexers; the
 * keyword lexer also tells interface names from identifiers.
 */

// Types bind, loosest first: unions, the return types of procs and of
// method types (they end before a bar), intersections, optional types.
const PREC = {
  union: 1,
  return_type: 2,
  intersection: 3,
  optional: 4,
};

const OPERATOR_SYMBOLS = [
  '!', '%', '&', '*', '+', '-', '/', '<', '>', '^', '`', '|', '~',
  '!~', '**', '+@', '-@', '..', '<<', '<=', '==', '=~', '>=', '>>', '[]', '~@',
  '<=>', '===', '[]=',
];

// Every ordered, comma-separated selection of parameter groups: required,
// optional, rest, trailing (only after optional or rest) and keywords.
function parameterGroups($) {
  const groups = [
    ['required', $.required_positionals],
    ['optional', $.optional_positionals],
    ['rest', $.rest_positional],
    ['trailing', $.trailing_positionals],
    ['keywords', $.keywords],
  ];
  const sequences = [];
  for (let mask = 1; mask < 1 << groups.length; mask++) {
    const chosen = groups.filter((_, i) => mask & (1 << i));
    const names = chosen.map(([name]) => name);
    if (names.includes('trailing') && !names.includes('optional') && !names.includes('rest')) {
      continue;
    }
    const items = [];
    chosen.forEach(([, rule], i) => {
      if (i > 0) items.push(',');
      items.push(rule);
    });
    sequences.push(items.length === 1 ? items[0] : seq(...items));
  }
  return choice(...sequences);
}

// What a class or module body holds.
function bodyItem($) {
  return choice(
    $.member,
    $.class_decl,
    $.module_decl,
    $.class_alias_decl,
    $.module_alias_decl,
    $.interface_decl,
    $.type_alias_decl,
    $.const_decl,
  );
}

module.exports = grammar({
  name: 'rbs',

  extras: ($) => [$.comment, /[\t-\r ]/, /\\\r?\n/],

  word: ($) => $.identifier,

  inline: ($) => [$.inline_body],

  conflicts: ($) => [
    [$.inline_class_annotation, $.class_decl, $.class_alias_decl],
    [$.inline_class_annotation, $.module_decl, $.module_alias_decl],
    [$.type],
    [$.required_positionals],
    [$.optional_positionals],
    [$.trailing_positionals],
    [$.class_name, $.type_variable],
    // A type that ends in a constant, and a declaration or member that begins
    // with "::" after it.
    [$.class_name, $.namespace],
  ],

  rules: {
    program: ($) =>
      choice($.inline_content, $.inline_type, seq(repeat($.use_directive), repeat($.decl))),

    // A name starts with "_", a lower-case letter or any character from U+007F
    // on, and goes on with those, digits and upper-case letters.
    identifier: (_) => /[^\x00-\x5E\x60\x7B-\x7E][^\x00-\x2F\x3A-\x40\x5B-\x5E\x60\x7B-\x7E]*/,

    inline_override: (_) => 'override',

    inline_skip: (_) => 'skip',

    inline_generic: (_) => 'generic',

    inline_content: ($) => seq($.inline_type, repeat1(seq($.inline_prefix, $.inline_body))),

    inline_type: ($) => seq(optional($.inline_prefix), $.inline_body),

    // What follows an inline prefix.
    inline_body: ($) =>
      choice(
        seq($.ivar_member, optional($.inline_doc_comment)),
        seq(repeat($.inline_class_annotation), $.type),
        seq($.inline_generic, $.module_type_parameter, optional($.inline_doc_comment)),
        $.inline_doc,
        $.inline_override,
        $.inline_skip,
        $.method_type,
        // A bare method type body is no method type of its own.
        prec(1, $.method_type_body),
      ),

    inline_doc: ($) =>
      choice(
        seq(
          alias('&', $.block_operator),
          optional($.var_name),
          ':',
          optional(alias('?', $.optional_block_operator)),
          $.inline_block_type,
          optional($.inline_doc_comment),
        ),
        seq(
          alias(token(choice('*', '**')), $.rest_operator),
          optional($.var_name),
          ':',
          $.type,
          optional($.inline_doc_comment),
        ),
        seq(alias('!return', $.var_name), ':', $.type, optional($.inline_doc_comment)),
        seq($.var_name, ':', $.type, optional($.inline_doc_comment)),
      ),

    inline_block_type: ($) => seq(optional($.parameters), '->', $.type),

    inline_doc_comment: (_) => seq('--', token.immediate(/[^\n\x00]*/)),

    inline_class_annotation: (_) => choice('inherits', 'module-self', 'module', 'class'),

    // "#:" directly, or "#" and a bar or "@rbs" after white space; the white
    // space after it belongs to it. It wins over the comment that the same
    // text begins.
    inline_prefix: (_) => token(prec(1, /#(:|[\t-\r ]*(\||@rbs))[\t-\r ]*/)),

    constant: (_) => /[A-Z][A-Za-z0-9_]*/,

    interface: (_) => /_[A-Z][A-Za-z0-9_]*/,

    self: (_) => 'self',

    type: ($) => {
      const types = [
        $.class_type,
        $.interface_type,
        $.alias_type,
        $.singleton_type,
        $.builtin_type,
        $.union_type,
        $.intersection_type,
        $.optional_type,
        $.tuple_type,
        $.record_type,
        $.proc,
        $._literal,
      ];
      return choice(...types, seq('(', choice(...types), ')'));
    },

    builtin_type: ($) =>
      choice('instance', 'bool', 'untyped', '__todo__', 'nil', 'top', 'bot', 'void', 'class', $.self),

    comment: (_) => /#[^\n\x00]*/,

    class_type: ($) => seq($.class_name, optional($.type_arguments)),

    interface_type: ($) => seq($.interface_name, optional($.type_arguments)),

    alias_type: ($) => seq($.alias_name, optional($.type_arguments)),

    singleton_type: ($) => seq('singleton', '(', $.class_name, ')'),

    union_type: ($) =>
      prec.left(PREC.union, seq(field('left', $.type), '|', field('right', $.type))),

    intersection_type: ($) =>
      prec.left(PREC.intersection, seq(field('left', $.type), '&', field('right', $.type))),

    optional_type: ($) => prec(PREC.optional, seq($.type, token.immediate('?'))),

    tuple_type: ($) =>
      seq('[', optional(seq($.type, repeat(seq(',', $.type)), optional(','))), ']'),

    _record_type_single: ($) =>
      seq(
        optional('?'),
        field('key', alias($.identifier, $.record_key)),
        ':',
        field('value', $.type),
      ),

    record_type: ($) =>
      seq(
        '{',
        optional(
          seq($._record_type_single, repeat(seq(',', $._record_type_single)), optional(',')),
        ),
        '}',
      ),

    class_name: ($) => seq(optional($.namespace), $.constant),

    interface_name: ($) => seq(optional($.namespace), $.interface),

    alias_name: ($) => seq(optional($.namespace), $.identifier),

    type_variable: ($) => $.constant,

    _scope: (_) => '::',

    namespace: ($) => choice($._scope, seq(optional($.namespace), $.constant, $._scope)),

    type_arguments: ($) => seq('[', $.type, repeat(seq(',', $.type)), ']'),

    _literal: ($) =>
      choice($.string_literal, $.symbol_literal, $.integer_literal, 'true', 'false'),

    string_literal: ($) =>
      choice(
        seq('"', repeat(choice($.double_quote_string_body, $.escape_sequence)), '"'),
        seq("'", repeat(choice($.single_quote_string_body, $.escape_sequence)), "'"),
      ),

    double_quote_string_body: (_) => token.immediate(/[^"\\\x00]+/),

    single_quote_string_body: (_) => token.immediate(/[^'\\\x00]+/),

    symbol_literal: ($) =>
      choice(
        seq(':"', repeat(choice($.double_quote_string_body, $.escape_sequence)), '"'),
        seq(":'", repeat(choice($.single_quote_string_body, $.escape_sequence)), "'"),
        // A "?" right after a symbol is its suffix, not an optional type.
        prec.right(
          seq(
            token(/:[A-Za-z_][A-Za-z0-9_]*/),
            optional(choice(token.immediate('?'), token.immediate('='))),
          ),
        ),
        token(seq(':', choice(...OPERATOR_SYMBOLS))),
      ),

    integer_literal: (_) => /[0-9]+(_[0-9]+)*/,

    escape_sequence: (_) =>
      /\\([0-7]{1,3}|x[0-9a-fA-F]{1,2}|u[0-9a-fA-F]{4}|u\{[0-9a-fA-F ]+\}|[^xu\x00])/,

    proc: ($) =>
      prec(
        PREC.return_type,
        seq(
          '^',
          optional($.parameters),
          optional($.self_type_binding),
          optional($.block),
          '->',
          $.type,
        ),
      ),

    use_directive: ($) => seq('use', $.use_clause, repeat(seq(',', $.use_clause))),

    use_clause: ($) =>
      choice(
        seq(
          alias($.class_name, $.type_name),
          optional(seq('as', alias($.constant, $.simple_type_name))),
        ),
        seq($.namespace, '*'),
      ),

    // The text of an annotation, one token per delimiter.
    _annotation_text_brace: (_) => token.immediate(/[^}\x00]*/),
    _annotation_text_paren: (_) => token.immediate(/[^)\x00]*/),
    _annotation_text_bracket: (_) => token.immediate(/[^\]\x00]*/),
    _annotation_text_bar: (_) => token.immediate(/[^|\x00]*/),
    _annotation_text_angle: (_) => token.immediate(/[^>\x00]*/),

    annotation: ($) =>
      choice(
        seq('%a{', alias($._annotation_text_brace, $.annotation_text), '}'),
        seq('%a(', alias($._annotation_text_paren, $.annotation_text), ')'),
        seq('%a[', alias($._annotation_text_bracket, $.annotation_text), ']'),
        seq('%a|', alias($._annotation_text_bar, $.annotation_text), '|'),
        seq('%a<', alias($._annotation_text_angle, $.annotation_text), '>'),
      ),

    decl: ($) =>
      seq(
        optional(field('annotations', alias(repeat1($.annotation), $.annotations))),
        field(
          'body',
          choice(
            $.class_decl,
            $.module_decl,
            $.class_alias_decl,
            $.module_alias_decl,
            $.interface_decl,
            $.type_alias_decl,
            $.const_decl,
            $.global_decl,
          ),
        ),
      ),

    class_decl: ($) =>
      seq(
        'class',
        field('name', $.class_name),
        optional(field('type_parameters', $.module_type_parameters)),
        optional(field('superclass', $.superclass)),
        optional(field('body', alias(repeat1(bodyItem($)), $.members))),
        'end',
      ),

    superclass: ($) =>
      seq('<', field('name', $.class_name), optional(field('type_arguments', $.type_arguments))),

    module_decl: ($) =>
      seq(
        'module',
        field('name', alias($.class_name, $.module_name)),
        optional(field('type_parameters', $.module_type_parameters)),
        optional(field('self_type_binds', $.module_self_type_binds)),
        optional(field('body', alias(repeat1(bodyItem($)), $.members))),
        'end',
      ),

    module_self_type_binds: ($) => seq(':', $.module_self_types),

    class_alias_decl: ($) =>
      seq('class', field('name', $.class_name), '=', field('origin_name', $.class_name)),

    module_alias_decl: ($) =>
      seq(
        'module',
        field('name', alias($.class_name, $.module_name)),
        '=',
        field('origin_name', alias($.class_name, $.module_name)),
      ),

    module_self_types: ($) =>
      seq(
        choice($.class_name, $.interface_name),
        optional($.type_arguments),
        optional(seq(',', $.module_self_types)),
      ),

    interface_decl: ($) =>
      seq(
        'interface',
        field('name', $.interface_name),
        optional(field('type_parameters', $.module_type_parameters)),
        optional(field('body', alias(repeat1($.interface_member), $.interface_members))),
        'end',
      ),

    interface_member: ($) =>
      seq(
        optional(field('annotations', alias(repeat1($.annotation), $.annotations))),
        field('body', choice($.method_member, $.include_member, $.alias_member)),
      ),

    type_alias_decl: ($) =>
      seq('type', $.alias_name, optional($.module_type_parameters), '=', $.type),

    const_decl: ($) => seq($.const_name, ':', $.type),

    const_name: ($) => seq(optional($.namespace), $.constant),

    global_decl: ($) => seq($.global_name, ':', $.type),

    global_name: (_) => /\$[a-zA-Z][A-Za-z0-9_]+/,

    module_type_parameters: ($) =>
      seq('[', $.module_type_parameter, repeat(seq(',', $.module_type_parameter)), ']'),

    module_type_parameter: ($) =>
      seq(
        optional($.generics_unchecked),
        optional($.generics_variance),
        $.type_variable,
        optional($.generics_bound),
      ),

    generics_unchecked: (_) => 'unchecked',

    generics_bound: ($) => seq('<', $.bound_type),

    bound_type: ($) => choice($.class_type, $.interface_type, $.singleton_type),

    generics_variance: (_) => choice('out', 'in'),

    method_type_body: ($) =>
      prec(PREC.return_type, seq(optional($.parameters), optional($.block), '->', $.type)),

    parameters: ($) =>
      choice(
        seq('(', ')'),
        seq('(', alias('?', $.unnamed_parameter), ')'),
        seq('(', parameterGroups($), ')'),
      ),

    parameter: ($) => seq($.type, optional($.var_name)),

    required_positionals: ($) => seq($.parameter, repeat(seq(',', $.parameter))),

    optional_positionals: ($) => seq('?', $.parameter, repeat(seq(',', '?', $.parameter))),

    rest_positional: ($) => seq('*', $.parameter),

    trailing_positionals: ($) => seq($.parameter, repeat(seq(',', $.parameter))),

    keywords: ($) => choice($.required_keywords, $.optional_keywords, $.splat_keyword),

    splat_keyword: ($) => seq('**', $.parameter),

    required_keywords: ($) =>
      seq(alias($.var_name, $.keyword), ':', $.type, optional(seq(',', $.keywords))),

    optional_keywords: ($) =>
      seq('?', alias($.var_name, $.keyword), ':', $.type, optional(seq(',', $.keywords))),

    var_name: ($) => $.identifier,

    self_type_binding: ($) => seq('[', $.self, ':', $.type, ']'),

    block: ($) =>
      seq(optional('?'), '{', $.parameters, optional($.self_type_binding), '->', $.type, '}'),

    member: ($) =>
      seq(
        optional(field('annotations', alias(repeat1($.annotation), $.annotations))),
        field(
          'body',
          choice(
            $.ivar_member,
            $.method_member,
            $.attribute_member,
            $.visibility_member,
            $.include_member,
            $.extend_member,
            $.prepend_member,
            $.alias_member,
          ),
        ),
      ),

    ivar_member: ($) =>
      choice(
        seq(field('name', $.ivar_name), ':', $.type),
        seq(field('name', $.cvar_name), ':', $.type),
        seq(field('name', $.self), field('name', '.'), field('name', $.ivar_name), ':', $.type),
      ),

    method_member: ($) =>
      choice(
        seq(optional($.visibility), 'def', field('name', $.method_name), ':', $.method_types),
        seq(
          optional($.visibility),
          'def',
          field('name', $.self),
          field('name', '.'),
          field('name', $.method_name),
          ':',
          $.method_types,
        ),
        seq(
          'def',
          field('name', $.self),
          field('name', '?.'),
          field('name', $.method_name),
          ':',
          $.method_types,
        ),
      ),

    method_type: ($) =>
      seq(
        optional(field('type_parameters', $.method_type_parameters)),
        optional(field('annotations', alias(repeat1($.annotation), $.annotations))),
        field('body', $.method_type_body),
      ),

    method_types: ($) => choice(seq($.method_type, repeat(seq('|', $.method_type))), '...'),

    method_type_parameters: ($) =>
      seq('[', $.type_variable, repeat(seq(',', $.type_variable)), ']'),

    attribute_member: ($) =>
      seq(
        optional($.visibility),
        $.attribyte_type,
        choice(
          field('name', $.method_name),
          seq(field('name', $.self), field('name', '.'), field('name', $.method_name)),
        ),
        optional(choice('()', seq('(', $.ivar_name, ')'))),
        ':',
        $.type,
      ),

    visibility_member: ($) => seq($.visibility, token.immediate(/\n/)),

    visibility: (_) => choice('public', 'private'),

    attribyte_type: (_) => choice('attr_reader', 'attr_writer', 'attr_accessor'),

    include_member: ($) =>
      seq('include', field('name', choice($.class_name, $.interface_name)), optional($.type_arguments)),

    extend_member: ($) =>
      seq('extend', field('name', choice($.class_name, $.interface_name)), optional($.type_arguments)),

    prepend_member: ($) =>
      seq('prepend', field('name', choice($.class_name, $.interface_name)), optional($.type_arguments)),

    singleton_method_name: ($) => seq($.self, '.', $.method_name),

    alias_member: ($) =>
      choice(
        seq('alias', field('name', $.method_name), field('origin_name', $.method_name)),
        seq(
          'alias',
          field('name', $.singleton_method_name),
          field('origin_name', $.singleton_method_name),
        ),
      ),

    ivar_name: (_) => /@[a-zA-Z][A-Za-z0-9_]*/,

    cvar_name: (_) => /@@[a-zA-Z][A-Za-z0-9_]+/,

    operator: (_) =>
      choice(
        '..', '<=>', '==', '===', '=~', '>=', '<=', '+', '-', '/', '%', '!', '!~', '<<', '>>',
        '~', '+@', '-@', '~@', '[]', '[]=', '`', '&', '*', '**', '<', '>', '^', '|',
      ),

    setter: ($) => seq($.identifier, token.immediate('=')),

    constant_setter: ($) => seq($.constant, token.immediate('=')),

    identifier_suffix: ($) => seq($.identifier, token.immediate('?')),

    constant_suffix: ($) => seq($.constant, token.immediate('?')),

    method_name: ($) =>
      choice(
        $.identifier,
        $.constant,
        $.setter,
        $.constant_setter,
        $.identifier_suffix,
        $.constant_suffix,
        $.operator,
        /`[^`\x00]+`/,
      ),
  },
});
