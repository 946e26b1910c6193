// Prolog clauses and directives over a fixed operator table.

// Operator levels, loosest first: a higher number binds tighter.
const LEVEL = {
  neck: 1,          // :- -->  (fx ?- directive)
  declaration: 2,   // fx dynamic ... volatile
  bar: 3,           // |
  disjunction: 4,   // ;
  implication: 5,   // -> *->
  conjunction: 6,   // ,
  assign: 7,        // :=
  negation: 8,      // fy \+
  comparison: 9,    // = == is ...
  module: 10,       // :
  additive: 11,     // + - \/ /\ xor  (fx ?)
  multiplicative: 12,
  power: 13,        // ** ^  (fy + - \)
  dot: 14,          // .
  dollar: 15,       // fx $
};

// Argument readings win over readings as a general term.
const ARGUMENT = 1;

// [text, type, level] of every infix operator except the comma.
const INFIX = [
  [':-', 'xfx', LEVEL.neck], ['-->', 'xfx', LEVEL.neck],
  ['|', 'xfy', LEVEL.bar],
  [';', 'xfy', LEVEL.disjunction],
  ['->', 'xfy', LEVEL.implication], ['*->', 'xfy', LEVEL.implication],
  [':=', 'xfx', LEVEL.assign],
  ...['<', '=', '=..', '=@=', '\\=@=', '=:=', '=<', '==', '=\\=', '>', '>=',
    '@<', '@=<', '@>', '@>=', '\\=', '\\==', 'as', 'is', '>:<', ':<', '::']
    .map(op => [op, 'xfx', LEVEL.comparison]),
  [':', 'xfy', LEVEL.module],
  ...['+', '-', '\\/', '/\\', 'xor'].map(op => [op, 'yfx', LEVEL.additive]),
  ...['*', '/', '//', 'div', 'rdiv', '<<', '>>', 'mod', 'rem']
    .map(op => [op, 'yfx', LEVEL.multiplicative]),
  ['**', 'xfx', LEVEL.power], ['^', 'xfy', LEVEL.power],
  ['.', 'yfx', LEVEL.dot],
];

// Declaration and query prefixes.
const DECLARATION_PREFIX = [
  ...['dynamic', 'discontiguous', 'initialization', 'meta_predicate',
    'module_transparent', 'multifile', 'public', 'thread_local',
    'thread_initialization', 'volatile'].map(op => [op, 'fx', LEVEL.declaration]),
  ['directive', 'fx', LEVEL.neck], ['?-', 'fx', LEVEL.neck],
  ['?', 'fx', LEVEL.additive],
  ['$', 'fx', LEVEL.dollar],
];

// Sign and negation prefixes.
const SIGN_PREFIX = [
  ['+', 'fy', LEVEL.power], ['-', 'fy', LEVEL.power], ['\\', 'fy', LEVEL.power],
  ['\\+', 'fy', LEVEL.negation],
];

// Operator atoms that may stand alone as an argument.
const BARE = [
  ':-', '-->', '|', ';', '->', '*->', ':=', '<', '=', '=..', '=@=', '\\=@=',
  '=:=', '=<', '==', '=\\=', '>', '>=', '@<', '@=<', '@>', '@>=', '\\=',
  '\\==', 'as', 'is', '>:<', ':<', ':', '\\/', '/\\', 'xor', '*', '//', 'div',
  'rdiv', '<<', '>>', 'mod', 'rem', '**', '^', '.', 'volatile', '\\+', '\\',
];

const PRED_LIST = [
  '+', '-', '/', 'dynamic', 'discontiguous', 'initialization',
  'meta_predicate', 'module_transparent', 'multifile', 'public',
  'thread_local', 'thread_initialization', '?-', '?', '$',
];

const op = ($, text) => alias(text, $.operator);

// xfy groups right, yfx left; xfx and fx leave equal levels to the
// declared conflicts.
const infix = ($, [text, type, level]) => {
  const body = seq(
    field('left', $._term),
    field('operator', op($, text)),
    field('right', $._term),
  );
  if (type === 'xfy') return prec.right(level, body);
  if (type === 'yfx') return prec.left(level, body);
  return prec(level, body);
};

const prefix = ($, [text, type, level]) => {
  const body = seq(field('operator', op($, text)), field('right', $._term));
  return type === 'fy' ? prec.right(level, body) : prec(level, body);
};

module.exports = grammar({
  name: 'prolog',

  word: $ => $.atom,

  extras: $ => [
    /[\t\n\r ]/,
    $.comment,
  ],

  conflicts: $ => [
    [$.infix_operator],
    [$.infix_operator, $.prefix_operator],
  ],

  rules: {
    source_file: $ => repeat(choice(
      field('declarive', $.directive_term),
      field('clause', $.clause_term),
    )),

    directive_term: $ => seq(op($, ':-'), $._term, $.end),

    clause_term: $ => seq($._term, $.end),

    _term: $ => choice(
      $.variable,
      $.bracketed_term,
      $.atomic,
      $.compound_term,
      $.dict,
    ),

    // Where an item could also be the start of a comma term on the left of
    // an infix operator, the comma separates items instead.
    _arg_term: $ => prec(ARGUMENT, choice(
      $.variable,
      $.bracketed_term,
      $.atomic,
      alias($.arg_compound_term, $.compound_term),
    )),

    bracketed_term: $ => seq(
      field('open', alias('(', $.bracket)),
      $._term,
      field('close', alias(')', $.bracket)),
    ),

    atomic: $ => choice(
      $.atom,
      alias('!', $.cut),
      $.number,
      $.quoted_atom,
      $.string,
    ),

    compound_term: $ => choice(
      $.functional_notation,
      $._list_notation,
      $._curly_bracketed_notation,
      $._operator_notation,
      $._non_arg_operator,
    ),

    // Without the comma operator: in arguments the comma separates items.
    arg_compound_term: $ => prec(ARGUMENT, choice(
      $.functional_notation,
      $._list_notation,
      $._curly_bracketed_notation,
      $._operator_notation,
    )),

    _list_notation: $ => $.list,

    _curly_bracketed_notation: $ => $.curly_bracket_term,

    _operator_notation: $ => choice(
      $._prefix_notation,
      $._infix_notation,
    ),

    _prefix_notation: $ => field('prefix', choice(
      $.prefix_operator,
      alias($.sign_prefix_operator, $.prefix_operator),
    )),

    _infix_notation: $ => field('infix', $.infix_operator),

    infix_operator: $ => choice(...INFIX.map(o => infix($, o))),

    _non_arg_operator: $ => prec.right(LEVEL.conjunction, seq(
      field('left', $._term),
      field('operator', op($, ',')),
      field('right', $._term),
    )),

    prefix_operator: $ => choice(...DECLARATION_PREFIX.map(o => prefix($, o))),

    sign_prefix_operator: $ => choice(...SIGN_PREFIX.map(o => prefix($, o))),

    functional_notation: $ => seq(
      field('name', $.atom),
      field('open', alias('(', $.bracket)),
      field('arguments', $.args),
      field('close', alias(')', $.bracket)),
    ),

    list: $ => seq(
      field('open_list', alias('[', $.square_brackets)),
      optional(field('arguments', $.args)),
      field('close_list', alias(']', $.square_brackets)),
    ),

    curly_bracket_term: $ => seq(
      field('open_cb', alias('{', $.curly_bracket)),
      optional(seq($._term, repeat(seq(',', $._term)))),
      field('close_cb', alias('}', $.curly_bracket)),
    ),

    dict: $ => seq(
      choice($.atom, $.variable),
      '{',
      $.dict_value,
      repeat(seq(',', $.dict_value)),
      '}',
    ),

    dict_value: $ => seq($.atom, token.immediate(':'), $._arg_term),

    args: $ => seq($._arg, repeat(seq(',', $._arg))),

    _arg: $ => choice(
      $._arg_term,
      ...BARE.map(text => op($, text)),
      $._operator_pred_list,
    ),

    _operator_pred_list: $ => choice(...PRED_LIST.map(text => op($, text))),

    // A rule of its own (not a bare token) so that the terminator is a node.
    end: _ => prec(0, token(choice(
      /\.[\t\n\r ]+/,
      /\|[|\n\r]*\.[\t\n\r ]*/,
    ))),

    atom: _ => /[a-z][A-Za-z0-9_]*/,

    variable: _ => /[A-Z_][A-Za-z0-9_]*/,

    number: _ => token(choice(
      /[0-9](_?[0-9])*/,
      /0[dD][0-9](_?[0-9])*/,
      /0[bB][01](_?[01])*/,
      /0[oO][0-7](_?[0-7])*/,
      /0[xX][0-9a-fA-F](_?[0-9a-fA-F])*/,
    )),

    // A quoted atom or string ends at its first unescaped closing quote on
    // the same line; a doubled quote and a backslash escape stay inside.
    quoted_atom: _ => /'([^'\\\n\x00]|''|\\[^\n\x00])*'/,

    string: _ => /"([^"\\\n\x00]|""|\\[^\n\x00])*"/,

    comment: _ => token(choice(
      /%[^\n\x00]*/,
      /\/\*[^*]*\*+([^/*][^*]*\*+)*\//,
    )),
  },
});
