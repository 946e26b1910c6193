// OCaml implementation files, with the language extensions for modes,
// modalities, kinds, labeled tuples, comprehensions and effects. The
// interface grammar (../ocaml_interface) derives from this one and changes
// only the start rule.
//
// The rules live in rules/, one module per area, merged here in the order
// that numbers the symbols: items and definitions, module types and module
// expressions, classes, types, expressions, patterns, attributes, constants,
// operators, modes and kinds, and names.

const rules = Object.assign(
  {},
  require('./rules/items'),
  require('./rules/modules'),
  require('./rules/classes'),
  require('./rules/types'),
  require('./rules/expressions'),
  require('./rules/patterns'),
  require('./rules/attributes'),
  require('./rules/constants'),
  require('./rules/operators'),
  require('./rules/kinds'),
  require('./rules/names'),
);

module.exports = grammar({
  name: 'ocaml',

  externals: $ => [
    $.comment,
    $._left_quoted_string_delimiter,
    $._right_quoted_string_delimiter,
    '"',
    $.line_number_directive,
    $._null,
    $._error_sentinel,
  ],

  extras: $ => [/\s/, $.comment, $.line_number_directive, $.attribute],

  word: $ => $._lowercase_identifier,

  supertypes: $ => [
    $._local_structure_item,
    $._structure_item,
    $._signature_item,
    $._module_type,
    $._simple_module_expression,
    $._module_expression,
    $._simple_class_type,
    $._class_type,
    $._class_field_specification,
    $._simple_class_expression,
    $._class_expression,
    $._class_field,
    $._delimited_type,
    $._simple_type,
    $._type,
    $._delimited_expression,
    $._simple_expression,
    $._non_function_expression,
    $._expression,
    $._sequence_expression,
    $._delimited_pattern,
    $._simple_pattern,
    $._effect_pattern,
    $._pattern,
    $._delimited_binding_pattern,
    $._simple_binding_pattern,
    $._effect_binding_pattern,
    $._binding_pattern_no_exn,
    $._binding_pattern,
    $._constant,
    $._signed_constant,
    $._infix_operator,
    $._kind,
  ],

  conflicts: $ => [
    // A type followed by a mode: a function's domain, or a whole type
    // followed by the mode of the enclosing binding.
    [$._argument_type, $._type],
    // A module type followed by a mode: a functor type's domain, or the end
    // of the module type annotation.
    [$._module_typed, $.functor_type],
    // "include functor", or "include" and a functor.
    [$._include_or_include_functor],
    // "l:t * u": a labeled tuple type, or a labeled argument of tuple type.
    [$.labeled_tuple_element_type, $._proper_tuple_type],
  ],

  rules,
});
