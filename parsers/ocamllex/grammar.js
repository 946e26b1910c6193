// ocamllex lexer definitions. The OCaml code of actions, the header, the
// trailer and the refill handler is one opaque `ocaml` token of the external
// scanner, which ends before the brace that closes the action.

const PREC = {
  alias: 1,
  alternative: 2,
  concatenation: 3,
  // "#" and the postfix repetitions share one level, left to right.
  postfix: 4,
};

module.exports = grammar({
  name: 'ocamllex',

  externals: $ => [$.comment, $.ocaml, '"', $._null],

  extras: $ => [/\s/, $.comment],

  word: $ => $.regexp_name,

  supertypes: $ => [$._regexp],

  rules: {
    lexer_definition: $ => seq(
      optional($.action),
      repeat($.named_regexp),
      optional($.refill_handler),
      'rule',
      $.lexer_entry,
      repeat(seq('and', $.lexer_entry)),
      optional($.action),
    ),

    action: $ => seq('{', $.ocaml, '}'),

    named_regexp: $ => seq('let', field('name', $.regexp_name), '=', field('regexp', $._regexp)),

    _regexp: $ => choice(
      $.regexp_name,
      $.any,
      $.eof,
      $.character,
      $.string,
      $.character_set,
      $.regexp_difference,
      $.regexp_repetition,
      $.regexp_alternative,
      $.regexp_concatenation,
      $.parenthesized_regexp,
      $.aliased_regexp,
    ),

    any: $ => '_',

    eof: $ => 'eof',

    character: $ => seq(
      "'",
      choice(/[^\\'\x00]|\s+[^\\'\x00\s]?/, $.escape_sequence, $._null),
      "'",
    ),

    string: $ => seq(
      '"',
      repeat(choice(
        ' ',
        '\n',
        '\t',
        /[^"\\\x00 \n\t][^"\\\x00]*/,
        alias(/\\u\{[0-9A-Fa-f]+\}/, $.escape_sequence),
        alias(/\\\n[ \t]*/, $.escape_sequence),
        $.escape_sequence,
        $._null,
      )),
      '"',
    ),

    escape_sequence: $ => choice(
      /\\[\\"'ntbr ]/,
      /\\[0-9][0-9][0-9]/,
      /\\x[0-9A-Fa-f][0-9A-Fa-f]/,
      /\\o[0-3][0-7][0-7]/,
    ),

    character_set: $ => seq(
      '[',
      optional('^'),
      repeat1(choice($.character, $.character_range)),
      ']',
    ),

    character_range: $ => seq($.character, '-', $.character),

    regexp_difference: $ => prec.left(PREC.postfix, seq($._regexp, '#', $._regexp)),

    regexp_repetition: $ => prec.left(PREC.postfix, seq($._regexp, choice('*', '+', '?'))),

    regexp_alternative: $ => prec.left(PREC.alternative, seq($._regexp, '|', $._regexp)),

    regexp_concatenation: $ => prec.left(PREC.concatenation, seq($._regexp, $._regexp)),

    parenthesized_regexp: $ => seq('(', $._regexp, ')'),

    aliased_regexp: $ => prec.left(PREC.alias, seq($._regexp, 'as', $.regexp_name)),

    refill_handler: $ => seq('refill', '{', $.ocaml, '}'),

    lexer_entry: $ => seq(
      field('name', alias($.regexp_name, $.lexer_entry_name)),
      repeat(alias($.regexp_name, $.lexer_argument)),
      '=',
      choice('parse', 'shortest'),
      optional('|'),
      $.lexer_case,
      repeat(seq('|', $.lexer_case)),
    ),

    lexer_case: $ => seq($._regexp, $.action),

    regexp_name: $ => /[a-z_][A-Za-z0-9_']*/,
  },
});
