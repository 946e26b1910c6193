// CUDA: C++ with the execution-space and memory-space words, launch bounds
// and the triple-angle-bracket kernel launch.
//
// Built on the C++ grammar by inheritance: the rules changed here keep their
// places in the C++ rule order and the CUDA rules follow at the end.

const cpp = require('../cpp/grammar');
const { PREC, commaSep, commaSep1 } = require('../cpp/rules');

// A kernel launch binds more loosely than every unary and binary operator
// (`a + k<<<g>>>()` launches `a + k`) and more tightly than assignment,
// conditional and comma expressions and the operands of `delete` and
// `__extension__`, which have no precedence of their own.
const KERNEL_CALL = PREC.LOGICAL_OR;

// Runs of three angle brackets may have white space between the brackets.
const BLANKS = /[\t\n\v\f\r ]*/;

module.exports = grammar(cpp, {
  name: 'cuda',

  // An empty pair of braces in an argument list is an initializer list by
  // precedence (below), not by a choice left to the parser.
  conflicts: ($, previous) => previous.filter(set => !(
    set.length === 2 &&
    set[0].name === 'compound_statement' &&
    set[1].name === 'initializer_list'
  )),

  rules: {
    // The execution-space words are bare children of the declaration. Three
    // of them are type qualifiers too, but only where no declaration
    // modifier may stand.
    _declaration_modifiers: $ => choice(
      $.storage_class_specifier,
      $.type_qualifier,
      $.attribute_specifier,
      $.attribute_declaration,
      $.ms_declspec_modifier,
      '__host__',
      '__device__',
      '__tile__',
      '__global__',
      '__tile_global__',
      '__forceinline__',
      '__noinline__',
      'virtual',
      $.launch_bounds,
    ),

    type_qualifier: $ => choice(
      'const',
      'constexpr',
      'volatile',
      'restrict',
      '__restrict__',
      '__extension__',
      '_Atomic',
      '_Noreturn',
      'noreturn',
      '_Nonnull',
      'mutable',
      'constinit',
      'consteval',
      $.alignas_qualifier,
      '__shared__',
      '__local__',
      '__constant__',
      '__managed__',
      '__grid_constant__',
      prec(-1, '__device__'),
      prec(-1, '__global__'),
      prec(-1, '__tile__'),
    ),

    expression: ($, original) => choice(
      original,
      alias($.kernel_call_expression, $.call_expression),
    ),

    kernel_call_expression: $ => prec(KERNEL_CALL, seq(
      field('function', $.expression),
      $.kernel_call_syntax,
      field('arguments', $.argument_list),
    )),

    kernel_call_syntax: $ => seq(
      alias(token(seq('<', BLANKS, '<', BLANKS, '<')), '<<<'),
      commaSep1($.expression),
      alias(token(seq('>', BLANKS, '>', BLANKS, '>')), '>>>'),
    ),

    // Both constraint operators group to the left; the conjunction binds
    // tighter.
    constraint_conjunction: $ => prec.left(PREC.LOGICAL_AND, seq(
      field('left', $._requirement_clause_constraint),
      field('operator', choice('&&', 'and')),
      field('right', $._requirement_clause_constraint),
    )),

    initializer_list: $ => prec(1, seq(
      '{',
      commaSep(choice(
        $.initializer_pair,
        $.expression,
        $.initializer_list,
      )),
      optional(','),
      '}',
    )),

    launch_bounds: $ => seq(
      '__launch_bounds__',
      '(',
      $.expression,
      optional(seq(',', $.expression)),
      ')',
    ),
  },
});
