// Menhir grammar specifications: declarations, rules in the classic and the
// "let" syntax, and an OCaml postlude. OCaml code in headers, actions,
// attributes and the postlude is kept as coarse tokens that balance brackets
// and braces; OCaml types between "<" and ">" as type tokens. OCaml comments
// come from the external scanner.

const { commaSep1 } = require('../helpers.js');

// The name characters of identifiers after their first character.
const NAME_REST = '[A-Za-z0-9_\\u00C0-\\u00D6\\u00D8-\\u00F6\\u00F8-\\u00FF]*';

// `X ( ","? X )*`
const commaOptSep1 = rule => seq(rule, repeat(seq(optional(','), rule)));

// A parameter list of a rule head.
const parameters = $ => seq('(', commaSep1($.symbol), ')');

module.exports = grammar({
  name: 'menhir',

  externals: $ => [$.ocaml_comment],

  extras: $ => [$.line_comment, $.comment, $.ocaml_comment, /\s/],

  rules: {
    source_file: $ => seq(
      repeat($.declaration),
      '%%',
      repeat(choice($.old_rule, $.new_rule)),
      optional(seq('%%', optional($.postlude))),
    ),

    // After the ":" of a rule a bar is read as the bar after an empty first
    // production rather than as the rule's optional leading bar.
    _high_prec_bar: $ => prec(2, '|'),

    _low_prec_bar: $ => prec(1, '|'),

    symbol: $ => choice($.lid, $.uid, $.qid),

    lid: $ => new RegExp('[a-z_\\u00DF-\\u00F6\\u00F8-\\u00FF]' + NAME_REST),

    uid: $ => new RegExp('[A-Z\\u00C0-\\u00D6\\u00D8-\\u00DE]' + NAME_REST),

    qid: $ => /"[ !#-\[\]-~]+"/,

    line_comment: $ => /\/\/[^\n\x00]*/,

    comment: $ => /\/\*([^*]|\*+[^*\/])*\*+\//,

    declaration: $ => choice(
      seq('%parameter', $.type),
      seq('%token', optional($.type), commaOptSep1($.terminal_alias_attrs)),
      seq('%type', $.type, commaOptSep1($.strict_actual)),
      seq('%start', optional($.type), commaOptSep1($.non_terminal)),
      seq('%attribute', commaOptSep1($.strict_actual), repeat1($.attribute)),
      seq('%on_error_reduce', commaOptSep1($.strict_actual)),
      ';',
      seq($.priority_keyword, commaOptSep1($.symbol)),
      $.header,
      $.grammar_attribute,
    ),

    terminal_alias_attrs: $ => seq($.uid, optional($.qid), repeat($.attribute)),

    priority_keyword: $ => choice('%left', '%right', '%nonassoc'),

    non_terminal: $ => $.lid,

    old_rule: $ => seq(
      optional($.flags),
      $.symbol,
      repeat($.attribute),
      optional(parameters($)),
      ':',
      optional($._low_prec_bar),
      $.production_group,
      repeat(seq($._high_prec_bar, $.production_group)),
      repeat(';'),
    ),

    flags: $ => choice(
      seq('%public', optional('%inline')),
      seq('%inline', optional('%public')),
    ),

    production_group: $ => seq(
      repeat($.producer),
      optional($.precedence),
      repeat(seq($._high_prec_bar, repeat($.producer), optional($.precedence))),
      choice($.action, $.type),
      optional($.precedence),
    ),

    precedence: $ => seq('%prec', $.symbol),

    producer: $ => seq(
      optional(seq($.lid, '=')),
      $.actual,
      repeat($.attribute),
      repeat(';'),
    ),

    strict_actual: $ => choice(
      $.symbol,
      seq(alias($.symbol, $.funcall), '(', commaSep1($.strict_actual), ')'),
      seq($.strict_actual, $.modifier),
    ),

    actual: $ => choice(
      $.symbol,
      seq(alias($.symbol, $.funcall), '(', commaSep1($.lax_actual), ')'),
      seq($.actual, $.modifier),
    ),

    lax_actual: $ => choice(
      $.symbol,
      seq(alias($.symbol, $.funcall), '(', commaSep1($.lax_actual), ')'),
      seq($.actual, $.modifier),
      seq($.production_group, repeat(seq($._high_prec_bar, $.production_group))),
    ),

    modifier: $ => choice('?', '*', '+'),

    new_rule: $ => seq(
      optional('%public'),
      'let',
      $.lid,
      repeat($.attribute),
      optional(parameters($)),
      $.equality_symbol,
      $.expression,
    ),

    equality_symbol: $ => choice(':=', '=='),

    expression: $ => seq(optional('|'), $.seq_expression, repeat(seq('|', $.seq_expression))),

    seq_expression: $ => choice(
      seq($.pattern, '=', $.symbol_expression, ';', $.seq_expression),
      seq($.symbol_expression, ';', $.seq_expression),
      $.symbol_expression,
      $.action_expression,
    ),

    symbol_expression: $ => choice(
      seq($.symbol, repeat($.attribute)),
      seq(alias($.symbol, $.funcall), '(', commaSep1($.expression), ')', repeat($.attribute)),
      seq($.symbol_expression, $.modifier, repeat($.attribute)),
    ),

    action_expression: $ => choice(
      seq(optional($.precedence), $.menhir_action),
      seq($.menhir_action, $.precedence),
    ),

    menhir_action: $ => choice($.action, $.type),

    pattern: $ => choice(
      $.lid,
      '_',
      '~',
      seq('(', optional(commaSep1($.pattern)), ')'),
    ),

    header: $ => seq('%{', optional($.ocaml), '%}'),

    action: $ => seq('{', optional($.ocaml), '}'),

    attribute: $ => seq('[@', optional($.ocaml), ']'),

    grammar_attribute: $ => seq('%[@', optional($.ocaml), ']'),

    type: $ => seq('<', optional($.ocaml_type), '>'),

    postlude: $ => $.ocaml,

    ocaml: $ => $._ocaml,

    // Inside OCaml code only square brackets and braces must balance; ")"
    // is part of the other-text token.
    _ocaml: $ => repeat1(choice(
      seq('[', optional($._ocaml), ']'),
      seq('{', optional($._ocaml), '}'),
      '(',
      '%',
      // A string.
      /"([^"\\\x00]|\\[^\x00])*"/,
      // A character literal.
      /'([^'\\\x00A-Za-z_]|\\([ "'\\bnrt]|[0-9][0-9][0-9]|o[0-3][0-7][0-7]|x[0-9A-Fa-f][0-9A-Fa-f]))'|'[A-Za-z_]'/,
      // A name, or a type variable.
      /'?[A-Za-z_][A-Za-z0-9_']*/,
      // Any other text, white space included.
      /[^"%'(A-Za-z\[\]_{}\x00][^"%'(A-Za-z\[\]_{}]*/,
    )),

    ocaml_type: $ => repeat1(/[^\-\[>\x00][^\-\[>]*|->|\[>|-|\[/),

  },
});
