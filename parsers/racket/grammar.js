// Racket source text: the reader syntax of data, comments of all four kinds
// and the reader extensions #lang, #! and #reader. Nothing is skipped between
// tokens; white space and comments are grammar symbols gathered by `_skip`.
// Here-string bodies come from the external scanner.

const WS = '\\t-\\r \\x85\\xA0\\u1680\\u2000-\\u200A\\u2028\\u2029\\u202F\\u205F\\u3000\\uFEFF';
const LINE_END = '\\n\\r\\x85\\u2028\\u2029';
const DELIMITERS = `${WS}"'(),;\\[\\]\\\\\`{}|`;

// One part of a symbol: a plain character, an escaped character or a run
// quoted with vertical bars.
const PART = `([^${DELIMITERS}]|\\\\[^\\n]|\\|[^|]*\\|)`;
// The first part may not be a lone number sign, but may be #%.
const FIRST_PART = `([^${DELIMITERS}#]|\\\\[^\\n]|\\|[^|]*\\||#%)`;

const HEX = '[0-9a-fA-F]';

// Numbers of one radix: digits D and exponent markers X.
const numberForms = (D, X) => {
  const uint = `${D}+`;
  const run = `${D}+#*`;
  const expInt = `[+-]?${D}+`;
  const simple = `(${run}\\.?#*|(${uint})?\\.${run}|${run}\\/${run})`;
  const normal = `(${simple}(${X}${expInt})?)`;
  const special = '(([iI][nN][fF]|[nN][aA][nN])\\.[0fF])';
  const real = `([+-]?${normal}|[+-]${special})`;
  const complex = `((${real})?[+-](${normal}|${special})?[iI]|${real}@${real})`;
  const extended = `([+-]?${simple}[tT]${expInt}|[+-]([iI][nN][fF]|[nN][aA][nN])\\.[tT])`;
  return {plain: `(${real}|${complex})`, extended: `(${real}|${complex}|${extended})`};
};

const EXACTNESS = '#[eEiI]';
const RADIXES = [
  ['#[bB]', numberForms('[01]', '[dDeEfFlLsS]')],
  ['#[oO]', numberForms('[0-7]', '[dDeEfFlLsS]')],
  ['#[dD]', numberForms('[0-9]', '[dDeEfFlLsS]')],
  ['#[xX]', numberForms('[0-9a-fA-F]', '[lLsS]')],
];
const DECIMAL_FORMS = numberForms('[0-9]', '[dDeEfFlLsS]');
const NUMBER = [
  DECIMAL_FORMS.extended,
  `${EXACTNESS}${DECIMAL_FORMS.plain}`,
  ...RADIXES.map(([prefix, forms]) => `${prefix}${forms.extended}`),
  ...RADIXES.map(([prefix, forms]) =>
    `(${prefix}${EXACTNESS}|${EXACTNESS}${prefix})${forms.plain}`),
].map(s => `(${s})`).join('|');

const prefixed = ($, prefix) => seq(prefix, repeat($._skip), $._datum);

module.exports = grammar({
  name: 'racket',

  extras: _ => [],

  externals: $ => [$._here_string_body],

  rules: {
    program: $ => repeat($._token),

    _token: $ => choice($._skip, $._datum, $.extension),

    _skip: $ => choice(
      new RegExp(`[${WS}]+`),
      $.comment,
      $.block_comment,
      $.sexp_comment,
    ),

    dot: _ => '.',

    comment: $ => choice($._line_comment, new RegExp(`;[^${LINE_END}]*`)),

    block_comment: $ => seq(
      '#|',
      repeat(choice($.block_comment, /[\s\S]/)),
      '|#',
    ),

    sexp_comment: $ => seq('#;', repeat($._skip), $._datum),

    // #! followed by a space or a solidus runs to the end of the line; a
    // backslash before a line end continues it.
    _line_comment: _ => new RegExp(`#![ /]([^\\\\${LINE_END}]|\\\\+[^\\\\])*\\\\*`),

    boolean: _ => /#[tTfF]|#true|#false/,

    _datum: $ => choice(
      $.boolean,
      $.number,
      $.character,
      $.symbol,
      $.keyword,
      $.string,
      $.byte_string,
      $.here_string,
      $.regex,
      $.box,
      $.list,
      $.vector,
      $.structure,
      $.hash,
      $.graph,
      $.quote,
      $.quasiquote,
      $.syntax,
      $.quasisyntax,
      $.unquote,
      $.unquote_splicing,
      $.unsyntax,
      $.unsyntax_splicing,
    ),

    string: $ => $._real_string,

    byte_string: $ => seq('#', $._real_string),

    here_string: $ => seq('#<<', $._here_string_body),

    regex: $ => seq(/#[rp]x#?/, $._real_string),

    _real_string: $ => seq(
      '"',
      repeat(choice(/[^"\\]+/, $.escape_sequence)),
      '"',
    ),

    escape_sequence: _ => new RegExp(
      `\\\\(\\n|["'\\\\]|[abefnrtv]|\\r\\n?|[0-7]{1,3}|x${HEX}{1,2}|u${HEX}{1,4}|U${HEX}{1,8})`,
    ),

    number: _ => new RegExp(NUMBER),

    decimal: _ => /[0-9]+/,

    character: _ => new RegExp(
      '#\\\\(backspace|linefeed|newline|nul|null|page|return|rubout|space|tab|vtab' +
      `|[0-7]{3}|u${HEX}{1,4}|U${HEX}{1,8}|[^\\n])`,
    ),

    symbol: _ => new RegExp(`${FIRST_PART}${PART}*|#[cC][iIsS]`),

    keyword: _ => new RegExp(`#:${PART}*`),

    box: $ => prefixed($, '#&'),

    list: $ => choice(
      seq('(', repeat(choice($._token, $.dot)), ')'),
      seq('[', repeat(choice($._token, $.dot)), ']'),
      seq('{', repeat(choice($._token, $.dot)), '}'),
    ),

    vector: $ => seq(choice('#', '#fl', '#fx'), optional($.decimal), $.list),

    structure: $ => seq('#s', $.list),

    hash: $ => seq(/#[hH][aA][sS][hH]([eE][qQ][vV]?|[aA][lL][wW])?/, $.list),

    graph: $ => choice(
      /#[0-9]{1,8}#/,
      seq(/#[0-9]{1,8}=/, repeat($._skip), $._datum),
    ),

    quote: $ => prefixed($, '\''),

    quasiquote: $ => prefixed($, '`'),

    syntax: $ => prefixed($, '#\''),

    quasisyntax: $ => prefixed($, '#`'),

    unquote: $ => prefixed($, ','),

    unquote_splicing: $ => prefixed($, ',@'),

    unsyntax: $ => prefixed($, '#,'),

    unsyntax_splicing: $ => prefixed($, '#,@'),

    extension: $ => choice(
      seq('#reader', repeat($._skip), $._datum),
      seq(choice('#lang ', '#!'), $.lang_name),
    ),

    lang_name: _ => /[A-Za-z0-9_+-]+(\/+[A-Za-z0-9_+-]+)*/,
  },
});
