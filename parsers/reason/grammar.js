// Reason: modules and functors, types, let bindings with patterns,
// expressions with pipes, JSX, decorators and extension points. Statements
// end at ";" or at line breaks, which the external scanner decides. There
// is no word token: keywords are literals of the states that accept them.
//
// The rules live in rules/, merged here in the order that numbers the
// symbols: statements, modules, types and bindings; expressions; patterns;
// JSX, operators and extension points; paths, module expressions,
// identifiers and literals.

const rules = Object.assign(
  {},
  require('./rules/statements'),
  require('./rules/expressions'),
  require('./rules/patterns'),
  require('./rules/jsx_operators'),
  require('./rules/names_literals'),
);

module.exports = grammar({
  name: 'reason',

  externals: $ => [
    $._newline,
    $.comment,
    $._comment_delimiter,
    '"',
    '`',
    $._template_chars,
    $._lparen,
    $._rparen,
  ],

  extras: $ => [$.comment, /[\s\u00A0\u200B\u2060\uFEFF]/],

  supertypes: $ => [
    $.statement,
    $.declaration,
    $._type,
    $.expression,
    $.primary_expression,
    $.module_expression,
  ],

  conflicts: $ => [
    // Statements: after a complete type declaration or let binding a line
    // break may end it or an `and` continuation may follow; a block's last
    // statement may or may not take a delimiter.
    [$._type_declaration],
    [$._let_binding],
    [$._one_or_more_statements, $._statement],
    // A name followed by ".": a module path or a constructor.
    [$.module_identifier, $.variant_identifier],
    // A constructor or an extension followed by "(": its arguments (or
    // payload) or a call.
    [$.variant],
    [$.polyvar],
    [$._simple_extension],
    // Types: a parenthesised list before "=>" (function parameters or a
    // tuple), decorators before a constructor.
    [$._inline_type, $.function_type_parameters],
    [$.tuple_type, $._function_type_parameter],
    [$.variant_declaration],
    // Text that may begin an expression or a pattern (the parameters of a
    // function, a switch arm).
    [$.primary_expression, $._pattern],
    [$.primary_expression, $._literal_pattern],
    [$.primary_expression, $.spread_pattern],
    [$.primary_expression, $.record_pattern],
    [$.primary_expression, $.parameter, $._pattern],
    [$.parameter, $._pattern],
    [$.parameter, $.tuple_pattern],
    [$.parameter, $._parenthesized_pattern],
    [$._switch_value_pattern, $._parenthesized_pattern],
    [$._record_field_name, $.record_pattern],
    [$.array, $.array_pattern],
    [$.list, $.list_pattern],
    [$.variant, $.variant_pattern],
    [$.polyvar, $.polyvar_pattern],
    [$.unit, $.formal_parameters],
    // A pattern followed by `as` or ":": an alias or annotation of the
    // whole pattern.
    [$._pattern],
    // A record field followed by ",": the only field or the first of more.
    [$._record_element, $._record_single_field],
    [$._record_pun_field, $._record_single_pun_field],
    // Inside JSX: a child or the start of a longer expression; "<" after a
    // spread child, a comparison or the next element.
    [$._jsx_child, $.primary_expression],
    [$.spread_element, $.binary_expression],
  ],

  rules,
});
