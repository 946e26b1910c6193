// One LuaDoc annotation: the text of a documentation comment after its
// dashes. A tag with its operands and an optional description, a "|"
// continuation line, a cast in long brackets, or text holding one
// "{@link ...}" reference.
//
// There is no keyword lexer: tags and type names are literal tokens that
// the context-aware lexer prefers where the parse state allows them.

const PREC = {
  FUNCTION: -1,
  UNION: 1,
  RETURN_LIST: 2,
  POSTFIX: 3,
  PARAMETER: 4,
};

// The text of a description, and the text in front of a link. Both rank
// below every other token.
const DESCRIPTION = /[^\n\r\u017F\u212A]+/;
const LINK_TEXT = /[^\n\r{\u017F\u212A]+/;

const description = $ => optional(choice($.comment, $.at_comment));

module.exports = grammar({
  name: 'luadoc',

  supertypes: $ => [$.type],

  rules: {
    documentation: $ => choice(
      $.class_annotation,
      $.type_annotation,
      $.param_annotation,
      $.alias_annotation,
      $.continuation,
      $.return_annotation,
      $.field_annotation,
      $.qualifier_annotation,
      $.generic_annotation,
      $.vararg_annotation,
      $.diagnostic_annotation,
      $.meta_annotation,
      $.module_annotation,
      $.source_annotation,
      $.version_annotation,
      $.package_annotation,
      $.operator_annotation,
      $.nodiscard_annotation,
      $.deprecated_annotation,
      $.cast_annotation,
      $.async_annotation,
      $.overload_annotation,
      $.enum_annotation,
      $.language_injection,
      $.see_reference,
      $.link_reference,
      $.since_annotation,
      $.as_annotation,
    ),

    class_annotation: $ => seq(
      '@class',
      optional('(exact)'),
      $.type,
      optional(seq(':', $.type, repeat(seq(',', $.type)))),
      optional(choice($.comment, $.class_at_comment)),
    ),

    type_annotation: $ => seq(
      '@type',
      $.type,
      repeat(prec(PREC.RETURN_LIST, seq(',', $.type))),
      description($),
    ),

    param_annotation: $ => seq(
      '@param',
      choice($.identifier, '...'),
      optional('?'),
      $.type,
      description($),
    ),

    alias_annotation: $ => seq('@alias', $.identifier, $.type, description($)),

    continuation: $ => seq('|', $.type, description($)),

    return_annotation: $ => seq('@return', $.type, description($)),

    field_annotation: $ => seq(
      '@field',
      optional($.qualifier),
      choice($.identifier, $.positional_field, $.indexed_field),
      optional('?'),
      $.type,
      description($),
    ),

    qualifier_annotation: _ => choice('@public', '@protected', '@private'),

    generic_annotation: $ => seq(
      '@generic',
      $.identifier,
      optional(seq(':', field('parent_type', $.type))),
      optional(seq(',', $.identifier, optional(seq(':', field('parent_type', $.type))))),
      optional($.comment),
    ),

    vararg_annotation: $ => seq('@vararg', $.type, optional($.comment)),

    diagnostic_annotation: $ => seq(
      '@diagnostic',
      $.diagnostic_identifier,
      ':',
      $.diagnostic_identifier,
      repeat(seq(',', $.diagnostic_identifier)),
    ),

    meta_annotation: $ => seq('@meta', optional($.comment)),

    module_annotation: $ => seq('@module', $.string, optional($.comment)),

    source_annotation: $ => seq(
      '@source',
      field('filename', $.identifier),
      '.',
      field('extension', $.identifier),
      optional(seq(
        ':',
        field('start_line', $.number),
        optional(seq(':', field('start_column', $.number))),
      )),
    ),

    version_annotation: $ => seq(
      '@version',
      field('version', choice('5.1', '5.2', '5.3', '5.4', 'JIT')),
      optional($.comment),
    ),

    package_annotation: $ => seq('@package', optional($.comment)),

    operator_annotation: $ => seq(
      '@operator',
      $.identifier,
      optional(seq('(', $.type, ')')),
      ':',
      $.type,
      optional($.comment),
    ),

    nodiscard_annotation: $ => seq('@nodiscard', optional($.comment)),

    deprecated_annotation: $ => seq('@deprecated', optional(seq(optional(':'), $.comment))),

    cast_annotation: $ => seq(
      '@cast',
      $.identifier,
      optional(choice('-', '+')),
      choice($.type, '?'),
      repeat(seq(',', optional(choice('-', '+')), choice($.type, '?'))),
      optional($.comment),
    ),

    async_annotation: $ => seq('@async', optional($.comment)),

    overload_annotation: $ => seq('@overload', $.function_type, optional($.comment)),

    enum_annotation: $ => seq('@enum', optional('(key)'), $.identifier, optional($.comment)),

    language_injection: $ => seq('@language', $.identifier, optional($.comment)),

    see_reference: $ => seq('@see', $.type, optional($.comment)),

    link_reference: $ => seq(
      alias(token(prec(-1, LINK_TEXT)), $.comment),
      '{',
      '@link',
      $.type,
      '}',
      optional($.comment),
    ),

    since_annotation: $ => seq(
      '@since',
      field('major', $.number),
      '.',
      field('minor', $.number),
      '.',
      field('patch', $.number),
      optional($.comment),
    ),

    as_annotation: $ => seq(
      choice(
        seq('[[', '@as', $.type, ']]'),
        seq('[=[', '@as', $.type, ']=]'),
      ),
      optional($.comment),
    ),

    qualifier: _ => choice('public', 'protected', 'private', 'package'),

    class_at_comment: $ => seq(
      '@',
      $.identifier,
      optional(seq('extends', $.identifier)),
      optional($.comment),
    ),

    at_comment: $ => seq('@', $.identifier, optional($.comment)),

    comment: _ => token(prec(-1, DESCRIPTION)),

    type: $ => choice(
      $.array_type,
      $.table_type,
      $.table_literal_type,
      $.union_type,
      $.parenthesized_type,
      $.tuple_type,
      $.function_type,
      $.member_type,
      $.optional_type,
      $.literal_type,
      $.custom_type,
      $.builtin_type,
      $.identifier,
      $.numeric_literal_type,
    ),

    array_type: $ => prec.left(PREC.POSTFIX, seq($.type, '[', token.immediate(']'))),

    table_type: $ => seq(
      'table',
      '<',
      field('key', $.type),
      optional(seq(',', field('value', $.type))),
      '>',
    ),

    table_literal_type: $ => {
      const entry = choice(
        seq(field('field', $.identifier), optional('?'), ':', $.type),
        seq(
          field('field', '['),
          field('field', choice($.number, $.type)),
          field('field', ']'),
          optional('?'),
          ':',
          $.type,
        ),
      );
      return seq('{', optional(seq(entry, repeat(seq(',', entry)))), '}');
    },

    union_type: $ => prec.right(PREC.UNION, seq($.type, '|', $.type)),

    parenthesized_type: $ => seq('(', $.type, ')'),

    tuple_type: $ => seq('(', $.type, repeat1(seq(',', $.type)), ')'),

    // The return list takes every "|", postfix, ", type" and named return
    // that follows.
    function_type: $ => prec.right(PREC.FUNCTION, seq(
      choice('fun', 'function'),
      '(',
      optional(choice(
        '...',
        seq('self', optional('?')),
        seq($.parameter, repeat(seq(',', $.parameter))),
        seq($.type, repeat(seq(',', $.type))),
      )),
      ')',
      optional(seq(
        ':',
        optional(prec(PREC.PARAMETER, seq(field('name', $.identifier), ':'))),
        $.type,
        repeat(prec(PREC.RETURN_LIST, seq(',', $.type))),
      )),
    )),

    // A name followed by "?" always begins a named parameter.
    parameter: $ => choice(
      seq('...', ':', $.type),
      seq('self', optional('?'), ':', $.type),
      prec(PREC.PARAMETER, seq($.identifier, optional('?'), ':', $.type)),
    ),

    member_type: $ => prec.left(PREC.POSTFIX, seq(
      $.type,
      choice('.', token.immediate('#')),
      $.identifier,
    )),

    optional_type: $ => prec.left(PREC.POSTFIX, seq($.type, '?')),

    literal_type: _ => choice(
      seq('"', /[^"\u017F\u212A]*/, '"'),
      seq("'", /[^'\u017F\u212A]*/, "'"),
    ),

    custom_type: $ => seq('`', $.identifier, '`'),

    builtin_type: _ => choice(
      'table',
      'function',
      'any',
      'boolean',
      'CFunction',
      'nil',
      'number',
      'string',
      'userdata',
      'void',
    ),

    positional_field: $ => seq('[', $.number, ']'),

    indexed_field: $ => seq('[', choice($.string, $.identifier), ']'),

    string: _ => token(choice(
      seq('"', /[^"\u017F\u212A]*/, '"'),
      seq("'", /[^'\u017F\u212A]*/, "'"),
    )),

    number: _ => /[0-9]+/,

    numeric_literal_type: _ => /-?[0-9]+(\.[0-9]+)?/,

    identifier: _ => /[a-zA-Z_][a-zA-Z0-9_]*/,

    diagnostic_identifier: _ => /[a-zA-Z_][a-zA-Z0-9_-]*/,
  },
});
