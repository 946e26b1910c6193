// Common Lisp source text at the level of the reader: symbols, numbers,
// characters, strings, lists and the reader-macro prefixes, with structure
// for definitions (defun and friends), the loop macro and format directives
// inside strings. White space, line comments and discarded expressions are
// ordinary tokens gathered in `_gap`; only block comments are extras.

const PREC = {
  // A symbol directly followed by a colon is a package prefix.
  bare_symbol: -1,
  // A gap after an opening parenthesis belongs to a plain list unless a
  // definition or loop word follows it directly.
  list_gap: 1,
  // Package-qualified definition and loop words win over a lone `cl`.
  keyword_package: 1,
  // `#` followed by a list is a vector, not `#` and a list.
  vector: 2,
  // A dimension count directly after `#` is reduced before its list.
  array_dimension: 3,
  // A form after `do` ends the clause at the next gap, list or clause word.
  do_clause: 1,
  // An unquoted form directly after a definition word stands for the whole
  // header.
  unquoted_header: 1,
};

// White space: the line and page breaks, the file/group/record/unit
// separators, space and a few Unicode spaces. The comma is no white space.
const WS = '\\t-\\r\\x1C-\\x20\\u1680\\u2000-\\u2006\\u2008-\\u200A\\u2028\\u2029\\u205F\\u3000';
// Characters that never belong to a symbol.
const NON_SYMBOL = '"(),:;\\[\\\\\\]^`{}';
const SYMBOL_START = `[^${WS}${NON_SYMBOL}#']`;
const SYMBOL_CHAR = `[^${WS}${NON_SYMBOL}]`;
const SYMBOL_CHAR_WITHOUT_SLASH = `[^${WS}${NON_SYMBOL}#'/]`;

const EXPONENT = '[DEFLSdefls][+-]?[0-9]+';
const NUMBER = new RegExp(
  '[+-]?(' +
    `[0-9]+([MN]|\\.[0-9]*(${EXPONENT})?|${EXPONENT}|\\/[0-9]+)?` +
    '|#([Bb][+-]?[01]+|[Oo][+-]?[0-7]+|[Xx][+-]?[0-9A-Fa-f]+|[0-9]+[Rr][0-9A-Za-z]+)' +
  ')',
);
const SYMBOL = new RegExp(`${SYMBOL_START}${SYMBOL_CHAR}*`);

const ACCUMULATION_VERBS = [
  'append', 'appending', 'collect', 'collecting', 'count', 'counting',
  'maximize', 'maximizing', 'minimize', 'minimizing', 'nconc', 'nconcing',
  'sum', 'summing',
];

const gaps = $ => repeat($._gap);

// A loop word, optionally written as a keyword (:for) or package-qualified
// (cl:for).
const loopWord = ($, word) => seq(
  optional(prec(PREC.keyword_package, seq(optional('cl'), ':'))),
  word,
);

module.exports = grammar({
  name: 'commonlisp',

  extras: $ => [$.block_comment],

  conflicts: $ => [
    // `#` `#` dimension list: only reachable after a reduction that
    // precedence forbids (the dimension is always reduced first).
    [$._form],
    // cl:name, or a lone cl followed by the keyword :name.
    [$.package_lit],
    // Gaps after each piece of a loop clause may continue it or end it.
    [$.with_clause],
    [$.for_clause],
    [$.accumulation_clause],
  ],

  rules: {
    source: $ => repeat(choice($._form, $._gap)),

    _gap: $ => choice($._ws, $.comment, $.dis_expr),

    _ws: _ => new RegExp(`[${WS}]+`),

    comment: _ => /(;|#!)[^\n]*\n?/,

    dis_expr: $ => seq(
      field('marker', '#_'),
      gaps($),
      field('value', $._form),
    ),

    _form: $ => choice(
      seq(
        optional('#'),
        field('open', alias('#', $.vec_lit)),
        optional(alias(/[0-9]+[Aa]/, $.vec_lit)),
        alias($.list_lit, $.vec_lit),
      ),
      seq('#', $._form),
      '.',
      $.num_lit,
      $.kwd_lit,
      $.str_lit,
      $.char_lit,
      $.nil_lit,
      prec(PREC.bare_symbol, $.sym_lit),
      $.list_lit,
      $.vec_lit,
      $.set_lit,
      $.read_cond_lit,
      $.splicing_read_cond_lit,
      $.var_quoting_lit,
      $.quoting_lit,
      $.syn_quoting_lit,
      $.unquote_splicing_lit,
      $.unquoting_lit,
      $.fancy_literal,
      $.path_lit,
      $.package_lit,
      $.self_referential_reader_macro,
      $.include_reader_macro,
      $.complex_num_lit,
    ),

    num_lit: $ => seq(NUMBER, optional(/[DFLSdfls]/)),

    kwd_lit: $ => seq(choice(':', '::'), $.kwd_symbol),

    str_lit: $ => seq(
      '"',
      repeat(choice(/[^"\\~]+/, /\\[^\n]/, $.format_specifier)),
      optional('~'),
      '"',
    ),

    char_lit: $ => seq('#', /\\([()]|[^\t\n\f\r ()]+)/),

    nil_lit: _ => 'nil',

    sym_lit: _ => SYMBOL,

    _metadata_lit: $ => seq(
      choice(field('meta', $.meta_lit), field('old_meta', $.old_meta_lit)),
      gaps($),
    ),

    meta_lit: $ => seq(
      field('marker', '^'),
      gaps($),
      field('value', choice($.read_cond_lit, $.map_lit, $.str_lit, $.kwd_lit, $.sym_lit)),
    ),

    old_meta_lit: $ => seq(
      field('marker', '#^'),
      gaps($),
      field('value', choice($.read_cond_lit, $.map_lit, $.str_lit, $.kwd_lit, $.sym_lit)),
    ),

    list_lit: $ => seq(repeat($._metadata_lit), $._bare_list_lit),

    _bare_list_lit: $ => choice(
      seq(
        field('open', '('),
        repeat(choice(field('value', $._form), prec(PREC.list_gap, $._gap))),
        field('close', ')'),
      ),
      $.defun,
      $.loop_macro,
    ),

    map_lit: $ => seq(repeat($._metadata_lit), $._bare_map_lit),

    _bare_map_lit: $ => seq(
      field('open', '{'),
      repeat(choice(field('value', $._form), prec(PREC.list_gap, $._gap))),
      field('close', '}'),
    ),

    vec_lit: $ => prec(PREC.vector, choice(
      seq(field('open', choice('#0A', '#0a')), choice($.num_lit, $.complex_num_lit)),
      seq(field('open', '#'), optional($.array_dimension), $.list_lit),
    )),

    set_lit: $ => seq(repeat($._metadata_lit), $._bare_set_lit),

    _bare_set_lit: $ => seq(
      field('marker', '#'),
      field('open', '{'),
      repeat(choice(field('value', $._form), prec(PREC.list_gap, $._gap))),
      field('close', '}'),
    ),

    read_cond_lit: $ => seq(
      repeat($._metadata_lit),
      field('marker', '#?'),
      repeat($._ws),
      $._bare_list_lit,
    ),

    splicing_read_cond_lit: $ => seq(
      repeat($._metadata_lit),
      field('marker', '#?@'),
      repeat($._ws),
      $._bare_list_lit,
    ),

    var_quoting_lit: $ => seq(
      repeat($._metadata_lit),
      field('marker', '#\''),
      gaps($),
      field('value', $._form),
    ),

    quoting_lit: $ => seq(
      repeat($._metadata_lit),
      field('marker', '\''),
      gaps($),
      field('value', $._form),
    ),

    syn_quoting_lit: $ => seq(
      field('marker', '`'),
      gaps($),
      field('value', $._form),
    ),

    unquote_splicing_lit: $ => seq(
      repeat($._metadata_lit),
      field('marker', ',@'),
      gaps($),
      field('value', $._form),
    ),

    unquoting_lit: $ => seq(
      field('marker', ','),
      gaps($),
      field('value', $._form),
    ),

    block_comment: _ => /#\|([^|]|\|[^#])*\|#/,

    fancy_literal: _ => /\|[^|]*\|/,

    defun: $ => seq(
      field('open', '('),
      gaps($),
      $.defun_header,
      gaps($),
      repeat(choice(field('value', $._form), prec(PREC.list_gap, $._gap))),
      field('close', ')'),
    ),

    // Format directives inside strings.

    _format_token: $ => choice(
      alias(NUMBER, $.num_lit),
      seq('\'', alias(/[^\n]/, $.char_lit)),
    ),

    format_prefix_parameters: _ => choice('v', 'V', '#'),

    format_modifiers: $ => seq(
      repeat(choice($._format_token, ',')),
      choice('@', ':', '@:', ':@'),
    ),

    format_directive_type: $ => choice(
      seq(optional(field('repetitions', $._format_token)), choice('~', '%', '&', '|')),
      /[cC]/,
      /\^/,
      '\n',
      '\r',
      /[pP]/,
      /[iI]/,
      /[wW]/,
      /[aA]/,
      '_',
      /[()]/,
      /[{}]/,
      /[\[\]]/,
      /[<>]/,
      ';',
      seq(field('numberOfArgs', $._format_token), '*'),
      seq('/', choice($._sym_lit_without_slash, alias($._package_lit_without_slash, $.package_lit)), '/'),
      '?',
      'Newline',
      seq(repeat(choice($._format_token, ',')), /[$BDEFGORSTXbdefgorstx]/),
    ),

    format_specifier: $ => seq(
      '~',
      optional($.format_prefix_parameters),
      optional($.format_modifiers),
      $.format_directive_type,
    ),

    // The loop macro.

    for_clause_word: $ => loopWord($, choice(
      'in',
      'across',
      'being',
      'using',
      /being (each|the) (hash-key|hash-keys|hash-value|hash-values|present-symbol|present-symbols) (in|of)/,
      'below',
      'above',
      'from',
      'to',
      'upto',
      'upfrom',
      'downto',
      'downfrom',
      'on',
      'by',
      'then',
      '=',
    )),

    _for_part: $ => seq(gaps($), $.for_clause_word, gaps($), $._form),

    accumulation_verb: $ => loopWord($, new RegExp(ACCUMULATION_VERBS.join('|'))),

    for_clause: $ => choice(
      seq(
        loopWord($, choice('for', 'and', 'as')),
        gaps($),
        field('variable', $._form),
        optional(field('type', seq(gaps($), $._form))),
        repeat1($._for_part),
      ),
      loopWord($, 'and'),
    ),

    with_clause: $ => seq(
      loopWord($, 'with'),
      gaps($),
      $._form,
      optional(seq(gaps($), field('type', $._form))),
      optional(seq(gaps($), loopWord($, '='))),
      optional(seq(gaps($), $._form)),
      gaps($),
    ),

    do_clause: $ => prec(PREC.do_clause, seq(
      loopWord($, 'do'),
      repeat1(prec.left(seq(gaps($), $._form, gaps($)))),
    )),

    while_clause: $ => seq(loopWord($, choice('while', 'until')), gaps($), $._form),

    repeat_clause: $ => seq(loopWord($, 'repeat'), gaps($), $._form),

    condition_clause: $ => choice(
      seq(
        loopWord($, choice('when', 'if', 'unless', 'always', 'thereis', 'never')),
        gaps($),
        $._form,
      ),
      loopWord($, 'else'),
    ),

    accumulation_clause: $ => seq(
      $.accumulation_verb,
      gaps($),
      $._form,
      optional(seq(gaps($), loopWord($, 'into'), gaps($), $._form)),
    ),

    termination_clause: $ => seq(
      loopWord($, choice('finally', 'return', 'initially')),
      gaps($),
      $._form,
    ),

    loop_clause: $ => choice(
      $.for_clause,
      $.with_clause,
      $.do_clause,
      $.while_clause,
      $.repeat_clause,
      $.condition_clause,
      $.accumulation_clause,
      $.termination_clause,
      $.list_lit,
    ),

    loop_macro: $ => seq(
      field('open', '('),
      gaps($),
      choice('loop', prec(PREC.keyword_package, seq('cl', ':', 'loop'))),
      repeat(choice($.loop_clause, $._gap)),
      field('close', ')'),
    ),

    // Definitions.

    defun_keyword: $ => seq(
      optional(prec(PREC.keyword_package, seq('cl', ':'))),
      choice('defun', 'defmacro', 'defgeneric', 'defmethod'),
    ),

    defun_header: $ => choice(
      seq(
        field('keyword', $.defun_keyword),
        gaps($),
        field('function_name', $._form),
        optional(field('specifier', seq(gaps($), choice($.sym_lit, $.kwd_lit)))),
        gaps($),
        field('lambda_list', choice($.list_lit, $.unquoting_lit)),
      ),
      seq(
        field('keyword', alias('lambda', $.defun_keyword)),
        gaps($),
        field('lambda_list', choice($.list_lit, $.unquoting_lit)),
      ),
      prec(PREC.unquoted_header, seq(
        field('keyword', $.defun_keyword),
        gaps($),
        choice($.unquoting_lit, $.unquote_splicing_lit),
      )),
    ),

    array_dimension: _ => prec(PREC.array_dimension, /[0-9]+[Aa]/),

    path_lit: $ => seq(
      field('open', choice('#P', '#p')),
      alias(/"([^"\\]|\\[^\n])*"/, $.str_lit),
    ),

    package_lit: $ => choice(
      seq(
        field('package', choice($.sym_lit, 'cl')),
        choice(':', '::'),
        field('symbol', $.sym_lit),
      ),
      'cl',
    ),

    // The package form inside a ~/name/ directive, where the slash ends names.
    _package_lit_without_slash: $ => seq(
      field('package', choice($._sym_lit_without_slash, 'cl')),
      choice(':', '::'),
      field('symbol', $._sym_lit_without_slash),
    ),

    _sym_lit_without_slash: $ => alias(repeat1(new RegExp(SYMBOL_CHAR_WITHOUT_SLASH)), $.sym_lit),

    kwd_symbol: _ => SYMBOL,

    self_referential_reader_macro: _ => /#[0-9]+[=#]/,

    include_reader_macro: $ => seq(
      repeat($._metadata_lit),
      field('marker', choice('#+', '#-')),
      gaps($),
      field('condition', $._form),
      gaps($),
      field('target', $._form),
    ),

    complex_num_lit: $ => seq(
      repeat($._metadata_lit),
      field('marker', choice('#C', '#c')),
      gaps($),
      '(',
      gaps($),
      field('real', $.num_lit),
      gaps($),
      field('imaginary', $.num_lit),
      gaps($),
      ')',
    ),
  },
});
