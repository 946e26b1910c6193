// Fennel source text: special forms, destructuring bindings and assignment
// targets, match patterns, quoted data and literals.

const PREC = {
  // A string right after the parameters is the docstring when more
  // expressions follow it.
  docstring: 1,
  // Inside iterator bindings, braces whose key is followed by a binding
  // target destructure.
  table_pair: -1,
  // A full stop or colon right after a symbol joins it to the next one, even
  // where a longer token could start there.
  immediate: 1,
};

// Everything but NUL, tab, line feed, carriage return, space and
// " ' ( ) , . : ; @ [ ] ` { } ~.
const SYMBOL_CHAR = '[^\\x00\\t\\n\\r "\'(),.:;@\\[\\]`{}~]';
const SYMBOL = `[^\\x00\\t\\n\\r "\'(),.:;@\\[\\]\`{}~#]${SYMBOL_CHAR}*` +
  `|\\.(${SYMBOL_CHAR}|[.:])*|:`;

const DECIMAL = '[0-9][0-9_]*';
const HEX = '[0-9a-fA-F][0-9a-fA-F_]*';
const NUMBER =
  `[+-]?((${DECIMAL}(\\.(${DECIMAL})?)?|\\.${DECIMAL})([eE][+-]?${DECIMAL})?` +
  `|0[xX](${HEX}(\\.(${HEX})?)?|\\.${HEX})([pP][+-]?${HEX})?)`;

module.exports = grammar({
  name: 'fennel',

  word: $ => $.symbol,

  extras: $ => [/[\t\n\r ]/, $.comment],

  conflicts: $ => [
    // An item of an iterator binding list stays both a binding target and
    // an expression until the token after it.
    [$._sexp, $.binding],
    [$.sequential_table, $.sequential_table_binding],
    [$.table, $.table_binding],
  ],

  rules: {
    program: $ => repeat($._sexp),

    _sexp: $ => choice(
      $._special_form,
      $.list,
      $.sequential_table,
      $.table,
      $._literal,
      $.symbol,
      $.multi_symbol,
    ),

    _special_form: $ => choice(
      $.each,
      $.for,
      $.let,
      $.global,
      $.local,
      $.var,
      $.set,
      $.hashfn,
      $.fn,
      $.lambda,
      $.match,
      $.collect,
      $.icollect,
      $.accumulate,
      $.quote,
    ),

    each: $ => seq('(', 'each', '[', $.iter_bindings, ']', repeat($._sexp), ')'),

    iter_bindings: $ => seq(
      repeat($._binding),
      field('iterator', $._sexp),
      optional(seq(':until', field('until', $._sexp))),
    ),

    for: $ => seq('(', 'for', $.for_clause, repeat($._sexp), ')'),

    for_clause: $ => seq('[', $.symbol, $._sexp, $._sexp, optional($._sexp), ']'),

    let: $ => seq('(', 'let', $.let_clause, repeat($._sexp), ')'),

    let_clause: $ => seq('[', repeat(seq($._binding, $._sexp)), ']'),

    global: $ => seq('(', 'global', $._binding, $._sexp, ')'),

    local: $ => seq('(', 'local', $._binding, $._sexp, ')'),

    var: $ => seq('(', 'var', $._binding, $._sexp, ')'),

    set: $ => seq('(', 'set', $._assignment, $._sexp, ')'),

    _binding: $ => choice($._non_multi_value_binding, $.multi_value_binding),

    multi_value_binding: $ => seq('(', repeat($._non_multi_value_binding), ')'),

    _non_multi_value_binding: $ => choice(
      $.binding,
      $.sequential_table_binding,
      $.table_binding,
    ),

    binding: $ => $.symbol,

    sequential_table_binding: $ => seq(
      '[',
      repeat($._non_multi_value_binding),
      optional(seq('&', $.binding)),
      ']',
    ),

    table_binding: $ => seq(
      '{',
      repeat(choice(
        seq(':', $.binding),
        seq('&as', $.binding),
        seq($._sexp, $._non_multi_value_binding),
      )),
      '}',
    ),

    _assignment: $ => choice($._non_multi_value_assignment, $.multi_value_assignment),

    multi_value_assignment: $ => seq('(', repeat($._non_multi_value_assignment), ')'),

    _non_multi_value_assignment: $ => choice(
      $.assignment,
      $.sequential_table_assignment,
      $.table_assignment,
    ),

    assignment: $ => choice($.symbol, $.multi_symbol),

    sequential_table_assignment: $ => seq('[', repeat($._non_multi_value_assignment), ']'),

    table_assignment: $ => seq(
      '{',
      repeat(choice(
        seq(':', $.assignment),
        seq($._sexp, $._non_multi_value_assignment),
      )),
      '}',
    ),

    hashfn: $ => choice(
      seq('(', 'hashfn', repeat($._sexp), ')'),
      seq('#', $._sexp),
    ),

    fn: $ => seq('(', 'fn', $._function_body, ')'),

    lambda: $ => seq('(', choice('lambda', 'λ'), $._function_body, ')'),

    _function_body: $ => seq(
      optional(field('name', choice($.symbol, $.multi_symbol))),
      $.parameters,
      choice(
        repeat($._sexp),
        prec(PREC.docstring, seq(field('docstring', $.string), repeat1($._sexp))),
      ),
    ),

    parameters: $ => seq('[', repeat(choice($._binding, $.vararg)), ']'),

    match: $ => seq('(', 'match', $._sexp, repeat(seq($._pattern, $._sexp)), ')'),

    _pattern: $ => choice($._simple_pattern, $.guard_pattern, $.where_pattern),

    _simple_pattern: $ => choice($._non_multi_value_pattern, $.multi_value_pattern),

    guard_pattern: $ => seq(
      '(',
      $._simple_pattern,
      '?',
      field('guard', repeat1($._sexp)),
      ')',
    ),

    where_pattern: $ => seq(
      '(',
      'where',
      choice($._simple_pattern, seq('(', 'or', repeat($._simple_pattern), ')')),
      field('guard', repeat($._sexp)),
      ')',
    ),

    multi_value_pattern: $ => seq('(', repeat($._non_multi_value_pattern), ')'),

    _non_multi_value_pattern: $ => choice(
      $.symbol,
      $.multi_symbol,
      $.sequential_table_pattern,
      $.table_pattern,
      $._literal,
    ),

    sequential_table_pattern: $ => seq('[', repeat($._non_multi_value_pattern), ']'),

    table_pattern: $ => seq(
      '{',
      repeat(choice(
        seq(':', $._simple_pattern),
        seq($._sexp, $._non_multi_value_pattern),
      )),
      '}',
    ),

    collect: $ => seq('(', 'collect', '[', $.iter_bindings, ']', repeat($._sexp), ')'),

    icollect: $ => seq('(', 'icollect', '[', $.iter_bindings, ']', repeat($._sexp), ')'),

    accumulate: $ => seq(
      '(',
      'accumulate',
      '[',
      $._binding,
      $._sexp,
      $.iter_bindings,
      ']',
      repeat($._sexp),
      ')',
    ),

    quote: $ => choice(
      seq('(', 'quote', $._quoted_sexp, ')'),
      seq(choice('\'', '`'), $._quoted_sexp),
    ),

    unquote: $ => seq(',', $._sexp),

    _quoted_sexp: $ => choice(
      $.quoted_list,
      $.quoted_sequential_table,
      $.quoted_table,
      $.unquote,
      $._literal,
      $.symbol,
      $.multi_symbol,
      $.multi_symbol_method,
    ),

    quoted_list: $ => seq('(', repeat($._quoted_sexp), ')'),

    quoted_sequential_table: $ => seq('[', repeat($._quoted_sexp), ']'),

    quoted_table: $ => seq('{', repeat($._quoted_sexp), '}'),

    list: $ => seq(
      '(',
      choice($._sexp, $.multi_symbol_method),
      repeat($._sexp),
      ')',
    ),

    sequential_table: $ => seq('[', repeat($._sexp), ']'),

    table_pair: $ => prec(PREC.table_pair, choice(
      seq(':', $.binding),
      seq(
        field('key', choice($.symbol, $.string, $.multi_symbol)),
        field('value', $._sexp),
      ),
    )),

    table: $ => seq('{', repeat($.table_pair), '}'),

    _literal: $ => choice($.nil, $.nil_safe, $.vararg, $.number, $.boolean, $.string),

    nil: _ => 'nil',

    nil_safe: _ => '?.',

    vararg: _ => '...',

    boolean: _ => choice('true', 'false'),

    string: $ => choice(
      new RegExp(`:(${SYMBOL_CHAR}|[.:])+`),
      seq('"', repeat(choice(/[^"\\\x00]+/, $.escape_sequence)), '"'),
    ),

    escape_sequence: _ => /\\([0-9]{1,3}|u\{[0-9a-fA-F]+\}|x[0-9a-fA-F]{2}|[^0-9ux\x00])/,

    number: _ => new RegExp(NUMBER),

    // Defined after the numbers, which win a tie of equal length.
    symbol: _ => new RegExp(SYMBOL),

    multi_symbol: $ => seq(
      $.symbol,
      repeat1(seq(token.immediate(prec(PREC.immediate, '.')), alias($._immediate_symbol, $.symbol))),
    ),

    multi_symbol_method: $ => seq(
      choice($.symbol, $.multi_symbol),
      token.immediate(prec(PREC.immediate, ':')),
      alias($._immediate_symbol, $.symbol),
    ),

    _immediate_symbol: _ => token.immediate(new RegExp(SYMBOL)),

    comment: _ => /;[^\n\x00]*/,
  },
});
