// Ziggy: a data notation whose struct, enum and union literals begin with a
// point. A document is empty, a bare list of struct fields, or one value.

const lexical = require('./common/lexical.js');

module.exports = grammar({
  name: 'ziggy',

  word: $ => $.identifier,

  extras: $ => [
    /\s/,
    $.comment,
  ],

  supertypes: $ => [
    $.value,
  ],

  rules: {
    document: $ => optional(choice(
      $.top_level_struct,
      $.value,
    )),

    value: $ => choice(
      $.struct,
      $.dict,
      $.array,
      $.union,
      $.enum,
      $.line_string,
      $.string,
      $.number,
      $.true,
      $.false,
      $.null,
    ),

    top_level_struct: $ => seq(
      $.struct_field,
      repeat(seq(',', $.struct_field)),
      optional(','),
    ),

    // The brace must follow the point directly: `. {` is not a struct.
    struct: $ => seq(
      '.',
      token.immediate('{'),
      optional(seq(
        $.struct_field,
        repeat(seq(',', $.struct_field)),
        optional(','),
      )),
      '}',
    ),

    struct_field: $ => seq(
      '.',
      field('key', $.identifier),
      '=',
      field('value', $.value),
    ),

    dict: $ => seq(
      '{',
      optional(seq(
        $.dict_field,
        repeat(seq(',', $.dict_field)),
        optional(','),
      )),
      '}',
    ),

    dict_field: $ => seq(
      field('key', $.string),
      ':',
      field('value', $.value),
    ),

    array: $ => seq(
      '[',
      optional(seq(
        $.array_elem,
        repeat(seq(',', $.array_elem)),
        optional(','),
      )),
      ']',
    ),

    array_elem: $ => $.value,

    union: $ => seq(
      $.enum,
      '(',
      $.value,
      ')',
    ),

    enum: $ => seq(
      '.',
      alias($.identifier, '_enum_name'),
    ),

    // Each line starts with `\\`; the rest of the line is taken verbatim,
    // comment markers included.
    line_string: $ => repeat1(seq(
      '\\\\',
      token.immediate(prec(1, /[^\n]*/)),
    )),

    string: $ => seq(
      '"',
      optional($._string_content),
      '"',
    ),

    _string_content: $ => repeat1(choice(
      $.string_content,
      $.escape_sequence,
    )),

    // Outranks the comment token, so that `//` between quotes is content.
    string_content: _ => token.immediate(prec(1, /[^"\\\n]+/)),

    escape_sequence: _ => token.immediate(
      /\\(["\/\\bfnrt]|u[0-9A-Fa-f]{4}|x[0-9A-Fa-f]{2})/,
    ),

    number: _ => choice(
      'nan',
      'inf',
      '-inf',
      /0b[01_]+/,
      /0o[0-7_]+/,
      /-?(0|[1-9][0-9_]*)(\.[0-9_]*)?([eE]-?[0-9_]+)?/,
      /0x[0-9A-Fa-f_]+/,
    ),

    true: _ => 'true',

    false: _ => 'false',

    null: _ => 'null',

    // The line feed belongs to the comment.
    comment: _ => /\/\/[^\n]*\n/,

    identifier: _ => lexical.identifier,
  },
});
