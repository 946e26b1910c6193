// Ziggy schemas: the type of a document's root after `$ =`, then named
// struct and union declarations, which may nest. Documentation comments of
// three slashes belong to the syntax; there are no other comments.

const lexical = require('../ziggy/common/lexical.js');

module.exports = grammar({
  name: 'ziggy_schema',

  word: $ => $.identifier,

  extras: _ => [
    /\s/,
  ],

  rules: {
    schema: $ => seq(
      optional($.doc_comment),
      '$',
      '=',
      field('root', $.expr),
      repeat(choice($.struct, $.union)),
    ),

    // A chain of prefixes in front of a built-in or declared type.
    expr: $ => seq(
      repeat(choice('[]', '{:}', '?')),
      choice(
        $.identifier,
        'bytes',
        'int',
        'float',
        'bool',
        'any',
      ),
    ),

    // Fields come first; nested declarations follow them.
    struct: $ => seq(
      optional(field('docs', $.doc_comment)),
      'struct',
      field('name', $.identifier),
      '{',
      optional(seq(
        $.struct_field,
        repeat(seq(',', $.struct_field)),
        optional(','),
      )),
      repeat(choice($.struct, $.union)),
      '}',
    ),

    union: $ => seq(
      optional(field('docs', $.doc_comment)),
      'union',
      field('name', $.identifier),
      '{',
      optional(seq(
        $.union_field,
        repeat(seq(',', $.union_field)),
        optional(','),
      )),
      repeat(choice($.struct, $.union)),
      '}',
    ),

    struct_field: $ => seq(
      optional(field('docs', $.doc_comment)),
      field('key', $.identifier),
      ':',
      field('value', $.expr),
    ),

    // A tag without a type is allowed.
    union_field: $ => seq(
      optional(field('docs', $.doc_comment)),
      field('key', $.identifier),
      optional(seq(':', field('value', $.expr))),
    ),

    doc_comment: _ => repeat1(/\/\/\/[^\n]*/),

    identifier: _ => lexical.identifier,
  },
});
