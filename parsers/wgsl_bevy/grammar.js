// WGSL with the Bevy shader preprocessor: imports with module paths and
// aliases, the module-path declaration, conditional blocks at module level,
// in blocks and in structure bodies, and virtual and override functions.

const wgsl = require('../wgsl/grammar');

// The items a conditional block holds in each context; `self` is the
// context's own conditional block.
const moduleItem = ($, ifdef) => choice(
  ';',
  $._declaration,
  $.function_declaration,
  $.struct_declaration,
  $.preproc_import,
  $.define_import_path,
  ifdef,
);

const structItem = ($) => choice(
  $.struct_member,
  $.preproc_import,
  alias($.preproc_ifdef_in_struct, $.preproc_ifdef),
);

const conditional = ($, items, otherwise) => seq(
  choice(alias(/#[ \t]*ifdef/, '#ifdef'), alias(/#[ \t]*ifndef/, '#ifndef')),
  field('name', $.identifier),
  items,
  optional(field('alternative', otherwise)),
  alias(/#[ \t]*endif/, '#endif'),
);

const otherwise = (items) => seq(alias(/#[ \t]*else/, '#else'), items);

module.exports = grammar(wgsl, {
  name: 'wgsl_bevy',

  extras: $ => [
    $.line_comment,
    $.block_comment,
    /[\t\n\v\f\r \u00A0\u200B\u2060\uFEFF]/,
  ],

  rules: {
    source_file: $ => seq(
      repeat($.enable_directive),
      repeat(moduleItem($, $.preproc_ifdef)),
    ),

    function_declaration: $ => seq(
      choice(
        seq(optional('virtual'), repeat($.attribute), 'fn', field('name', $.identifier)),
        seq('override', repeat($.attribute), 'fn', field('name', $.import_path)),
      ),
      '(',
      optional(field('parameters', $.parameter_list)),
      ')',
      optional(field('type', $.function_return_type_declaration)),
      field('body', $.compound_statement),
    ),

    struct_declaration: $ => seq(
      'struct',
      field('name', $.identifier),
      '{',
      $._struct_declaration_content,
      '}',
    ),

    _statement: ($, original) => choice(
      original,
      $.preproc_import,
      alias($.preproc_ifdef_in_block, $.preproc_ifdef),
    ),

    preproc_import: $ => seq(
      alias(/#[ \t]*import/, '#import'),
      field('path', $.import_path),
      optional(choice(
        field('alias', $.alias),
        seq($.identifier, repeat(seq(',', $.identifier))),
      )),
      alias(/\n+/, '\n'),
    ),

    define_import_path: $ => seq(
      alias(/#[ \t]*define_import_path/, '#define_import_path'),
      field('path', $.import_path),
      alias(/\n+/, '\n'),
    ),

    import_path: $ => seq($.identifier, repeat(seq('::', $.identifier))),

    alias: $ => seq('as', $.identifier),

    preproc_ifdef: $ => conditional(
      $,
      repeat(moduleItem($, $.preproc_ifdef)),
      $.preproc_else,
    ),

    preproc_else: $ => otherwise(repeat(moduleItem($, $.preproc_ifdef))),

    preproc_ifdef_in_block: $ => conditional(
      $,
      repeat($._statement),
      alias($.preproc_else_in_block, $.preproc_else),
    ),

    preproc_else_in_block: $ => otherwise(repeat($._statement)),

    preproc_ifdef_in_struct: $ => conditional(
      $,
      repeat(seq(structItem($), optional(','))),
      alias($.preproc_else_in_struct, $.preproc_else),
    ),

    preproc_else_in_struct: $ => otherwise(repeat(seq(structItem($), optional(',')))),

    _struct_declaration_content: $ => seq(
      repeat(choice(
        seq($.struct_member, ','),
        $.preproc_import,
        alias($.preproc_ifdef_in_struct, $.preproc_ifdef),
      )),
      structItem($),
      optional(','),
    ),
  },
});
