// C++ with the C preprocessor, GNU and Microsoft extensions, modules,
// concepts, coroutines, reflection and splicing.
//
// The rules live in rules.js, which the dialects built on C++ share.

const cpp = require('./rules');

const { PREC } = cpp;

module.exports = grammar({
  name: 'cpp',
  ...cpp.options,

  // A built-in type before "(" begins a functional cast or a type with a
  // function declarator (`function<bool(int)>`, `sizeof(void(int))`): both
  // readings go on, and the one that fails drops out.
  conflicts: $ => [
    ...cpp.options.conflicts($),
    [$.type_specifier, $.call_expression],
  ],

  rules: {
    ...cpp.rules,

    type_specifier: $ => choice(
      $.struct_specifier,
      $.union_specifier,
      $.enum_specifier,
      $.class_specifier,
      $.sized_type_specifier,
      prec(PREC.CALL, $.primitive_type),
      $.template_type,
      $.dependent_type,
      $.placeholder_type_specifier,
      $.decltype,
      prec.right(choice(
        alias($.qualified_type_name, $.qualified_identifier),
        alias($.identifier, $.type_identifier),
      )),
      $.splice_type_specifier,
    ),

    // With the built-in type ending at the call's precedence, a size word
    // after it must still be able to extend it (`typedef int unsigned U;`).
    sized_type_specifier: $ => choice(
      seq(
        repeat1(choice(...cpp.SIZE_WORDS)),
        repeat($.type_qualifier),
        field('type', optional(choice(
          prec.dynamic(-1, alias($.identifier, $.type_identifier)),
          $.primitive_type,
        ))),
        repeat(choice(...cpp.SIZE_WORDS)),
      ),
      prec(PREC.CALL, seq(
        field('type', choice(
          prec.dynamic(-1, alias($.identifier, $.type_identifier)),
          $.primitive_type,
        )),
        repeat1(choice(...cpp.SIZE_WORDS)),
      )),
    ),
  },
});
