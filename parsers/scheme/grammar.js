// Scheme source text: the datum syntax of the Scheme reports with
// quotation and syntax prefixes, datum labels, nested block comments, datum
// comments and reader directives. Nothing is skipped: white space and
// comments are grammar symbols, gathered by `_intertoken`.

// White space: the 25 Unicode White_Space code points.
const WS = '\\t-\\r \\x85\\xA0\\u1680\\u2000-\\u200A\\u2028\\u2029\\u202F\\u205F\\u3000';
// White space within a line.
const INTRALINE = '[\\t \\xA0\\u1680\\u2000-\\u200A\\u202F\\u205F\\u3000]';
const LINE_END = '(\\n|\\r[\\n\\x85]?|\\x85|\\u2028)';
const HEX = '[0-9a-fA-F]';

// Non-ASCII characters that may start a symbol or continue one.
const CONSTITUENT =
  '[[\\p{Lu}\\p{Ll}\\p{Lt}\\p{Lm}\\p{Lo}\\p{Mn}\\p{Nl}\\p{No}\\p{Pd}\\p{Pc}\\p{Po}\\p{Sc}\\p{Sm}\\p{Sk}\\p{So}\\p{Co}]&&[^\\x00-\\x7F]]';
const WIDE_SUBSEQUENT =
  '[[\\p{Lu}\\p{Ll}\\p{Lt}\\p{Lm}\\p{Lo}\\p{Mn}\\p{Nl}\\p{No}\\p{Pd}\\p{Pc}\\p{Po}\\p{Sc}\\p{Sm}\\p{Sk}\\p{So}\\p{Co}\\p{Nd}\\p{Mc}\\p{Me}]&&[^\\x00-\\x7F]]';
const SPECIAL_INITIAL = '!$%&*/:<=>?^_~';
const HEX_ESCAPE = `\\\\x${HEX}+;`;
const INITIAL = `([A-Za-z${SPECIAL_INITIAL}]|${CONSTITUENT}|${HEX_ESCAPE})`;
const SUBSEQUENT = `(${INITIAL}|[0-9+.@-]|${WIDE_SUBSEQUENT})`;
const ASCII_SUBSEQUENT = `[A-Za-z${SPECIAL_INITIAL}0-9+.@-]`;
const SIGN_SUBSEQUENT = `[A-Za-z${SPECIAL_INITIAL}+@-]`;
const BAR_ELEMENT = `([^|\\\\]|\\\\[xX]${HEX}+;|\\\\[abnrt|])`;

const SYMBOL = [
  `${INITIAL}${SUBSEQUENT}*`,
  '[+-]',
  `->${SUBSEQUENT}*`,
  `[+-]${SIGN_SUBSEQUENT}${ASCII_SUBSEQUENT}*`,
  `[+-]\\.(${SIGN_SUBSEQUENT}|\\.)${ASCII_SUBSEQUENT}*`,
  `\\.(${SIGN_SUBSEQUENT}|\\.)${ASCII_SUBSEQUENT}*`,
  `\\|${BAR_ELEMENT}*\\|`,
].join('|');

const KEYWORD_CHAR = '[^\\t-\\r \\xA0\\u1680\\u2000-\\u200A\\u2028\\u2029\\u202F\\u205F\\u3000"#\'(),;\\[\\]\\\\`{}|]';

// Numbers: a prefix of radix R, then a complex number of radix R written
// wholly in the older form (place-holder number signs) or wholly in the
// newer one (infinities, NaNs, mantissa widths).
const RADIXES = [
  {letter: '[bB]', digit: '[01]'},
  {letter: '[oO]', digit: '[0-7]'},
  {letter: '[dD]', digit: '[0-9]', decimal: true},
  {letter: '[xX]', digit: '[0-9a-fA-F]'},
];
const EXACTNESS = '#[eEiI]';
const EXPONENT = '[esfdlESFDL][+-]?[0-9]+';
const SIGN = '[+-]';
const IMAGINARY = '[iI]';
const SPECIAL = '([iI][nN][fF]|[nN][aA][nN])\\.0';

const complexOf = (ureal, real, extra = '') => {
  const unit = extra ? `(${ureal}|${extra})` : ureal;
  return [
    real,
    `${real}@${real}`,
    `${real}${SIGN}${unit}${IMAGINARY}`,
    `${real}${SIGN}${IMAGINARY}`,
    `${SIGN}${unit}${IMAGINARY}`,
    `${SIGN}${IMAGINARY}`,
  ].map(s => `(${s})`).join('|');
};

const numberOf = ({letter, digit, decimal}) => {
  const prefix = decimal
    ? `((${EXACTNESS})?#${letter}|#${letter}${EXACTNESS}|(${EXACTNESS})?)`
    : `((${EXACTNESS})?#${letter}|#${letter}${EXACTNESS})`;

  const intA = `${digit}+#*`;
  const decimalA = `(${intA}|\\.[0-9]+#*|[0-9]+\\.[0-9]*#*|[0-9]+#+\\.#*)(${EXPONENT})?`;
  const urealA = `(${intA}|${intA}\\/${intA}${decimal ? `|${decimalA}` : ''})`;
  const realA = `(${SIGN}?${urealA})`;

  const intB = `${digit}+`;
  const decimalB = `(${intB}|\\.[0-9]+|[0-9]+\\.[0-9]*)(${EXPONENT})?(\\|[0-9]+)?`;
  const urealB = `(${intB}|${intB}\\/${intB}${decimal ? `|${decimalB}` : ''})`;
  const realB = `(${SIGN}?${urealB}|${SIGN}${SPECIAL})`;

  return `${prefix}(${complexOf(urealA, realA)}|${complexOf(urealB, realB, SPECIAL)})`;
};

const NUMBER = RADIXES.map(r => `(${numberOf(r)})`).join('|');

module.exports = grammar({
  name: 'scheme',

  extras: _ => [],

  rules: {
    program: $ => repeat($._token),

    _token: $ => choice($._intertoken, $._datum),

    _intertoken: $ => choice(
      new RegExp(`[${WS}]+`),
      $.comment,
      $.block_comment,
      $.sexp_comment,
      $.directive,
    ),

    _datum: $ => choice(
      $.boolean,
      $.character,
      $.string,
      $.number,
      $.symbol,
      $.keyword,
      $.list,
      $.vector,
      $.byte_vector,
      $.quote,
      $.quasiquote,
      $.unquote,
      $.unquote_splicing,
      $.syntax_quote,
      $.quasisyntax,
      $.unsyntax,
      $.unsyntax_splicing,
      $.datum_label,
      $.datum_reference,
    ),

    comment: _ => /;[^\n\r\x85\u2028\u2029]*/,

    block_comment: $ => seq(
      '#|',
      repeat(choice($.block_comment, /[\s\S]/)),
      '|#',
    ),

    sexp_comment: $ => seq('#;', repeat($._intertoken), $._datum),

    directive: _ => choice(
      seq('#!', /fold-case|no-fold-case/),
      /#!r6rs/,
    ),

    boolean: _ => seq('#', choice(
      /[tT]([rR][uU][eE])?|[fF]([aA][lL][sS][eE])?/,
      /[tTfF]/,
    )),

    number: _ => new RegExp(NUMBER),

    character: _ => seq('#\\', choice(
      new RegExp(`[\\s\\S]|nul|alarm|backspace|tab|linefeed|newline|vtab|page|return|esc|space|delete|x${HEX}+`),
      new RegExp(`alarm|backspace|delete|escape|newline|null|return|space|tab|[xX]${HEX}+`),
      /[nN][eE][wW][lL][iI][nN][eE]|[sS][pP][aA][cC][eE]/,
      new RegExp(`u${HEX}+`),
    )),

    string: $ => seq(
      '"',
      repeat(choice(/[^"\\]+/, $.escape_sequence)),
      '"',
    ),

    escape_sequence: _ => seq('\\', choice(
      new RegExp(`["\\\\abfnrtv]|x${HEX}+;|${INTRALINE}*${LINE_END}${INTRALINE}*`),
      new RegExp(`[xX]${HEX}+;`),
      /["\\]/,
    )),

    symbol: _ => new RegExp(SYMBOL),

    keyword: _ => new RegExp(`#:(${KEYWORD_CHAR}+|\\|${BAR_ELEMENT}*\\|)`),

    list: $ => choice(
      seq('(', repeat(choice($._token, $.dot)), ')'),
      seq('[', repeat(choice($._token, $.dot)), ']'),
    ),

    dot: _ => '.',

    vector: $ => seq('#(', repeat($._token), ')'),

    byte_vector: $ => seq(
      choice('#vu8(', '#u8('),
      repeat(choice($._intertoken, $.number)),
      ')',
    ),

    quote: $ => seq('\'', repeat($._intertoken), $._datum),

    quasiquote: $ => seq('`', repeat($._intertoken), $._datum),

    unquote: $ => seq(',', repeat($._intertoken), $._datum),

    unquote_splicing: $ => seq(',@', repeat($._intertoken), $._datum),

    syntax_quote: $ => seq('#\'', repeat($._intertoken), $._datum),

    quasisyntax: $ => seq('#`', repeat($._intertoken), $._datum),

    unsyntax: $ => seq('#,', repeat($._intertoken), $._datum),

    unsyntax_splicing: $ => seq('#,@', repeat($._intertoken), $._datum),

    datum_label_id: _ => /[0-9]+/,

    datum_label: $ => seq('#', field('label', $.datum_label_id), '=', $._datum),

    datum_reference: $ => seq('#', field('label', $.datum_label_id), '#'),
  },
});
