// Beancount ledgers: dated entries (transactions with their postings, and
// open, close, commodity, pad, balance, price, event, query, note, document
// and custom), undated directives, indented metadata and comment lines
// below the entries, and an outline of "*" or "#" headlines that groups the
// entries into nested sections.
//
// Lines matter: an entry's first line ends with a line-end token, and the
// lines that continue it begin with an indentation token. The external
// scanner measures the headlines and opens and closes the sections.

const PREC = {
  add: 1,
  multiply: 2,
  unary: 3,
};

const ACCOUNT_INITIAL = '\\p{Lu}\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{AC00}-\\x{D7A3}';
const ACCOUNT_CHAR = '\\p{L}\\p{N}\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{AC00}-\\x{D7A3}';

// The metadata list below an entry other than a transaction.
const keyValueList = $ => optional($._key_value_list);

const dated = ($, keyword, ...rest) => seq(
  field('date', $.date),
  keyword,
  ...rest,
  optional(field('comment', $.comment)),
  $._eol,
  keyValueList($),
);

module.exports = grammar({
  name: 'beancount',

  word: $ => $.identifier,

  extras: _ => [/[ \t\r]/],

  externals: $ => [
    $._stars,
    $._sectionend,
    $._eof,
  ],

  supertypes: $ => [$._entry, $._directive],

  inline: $ => [$.currency_key_value],

  rules: {
    file: $ => repeat(choice(
      $.section,
      $._declarations,
      $._skipped_lines,
      $._nl,
      $._eol,
    )),

    // Only the keyword lexer and error recovery see it. Its precedence is
    // below that of the metadata key, so that the literal "currency", which
    // shares its lexer states with the key, is no keyword and the key never
    // loses a tie to this token.
    identifier: _ => token(prec(-1, /[a-z][a-zA-Z]*/)),

    _nl: _ => choice('\n', '\r'),

    _eol: _ => /\n/,

    // A section runs up to the next headline of the same or a shallower
    // depth, where the scanner closes it.
    section: $ => seq(
      field('headline', $.headline),
      repeat(choice(
        field('subsection', $.section),
        $._declarations,
        $._skipped_lines,
        $._nl,
        $._eol,
      )),
      $._sectionend,
    ),

    _org_stars: $ => seq($._stars, /[*#]+/),

    headline: $ => seq(
      $._org_stars,
      /[ \t]+/,
      optional(field('item', $.item)),
      $._nl,
    ),

    item: _ => /[^\n\r]+/,

    _indent: _ => /[\t ]+/,

    atat: _ => '@@',

    at: _ => '@',

    asterisk: _ => '*',

    slash: _ => '/',

    plus: _ => '+',

    minus: _ => '-',

    flag: _ => /[!#%&*?CMPR-U]/,

    _none: _ => 'NULL',

    bool: _ => /TRUE|FALSE/,

    // The day does not depend on the month.
    date: _ => /[12][0-9]{3}[-\/](0[1-9]|1[0-2])[-\/](0[1-9]|[12][0-9]|3[01])/,

    account: _ => new RustRegex(
      `[${ACCOUNT_INITIAL}][${ACCOUNT_CHAR}]*(:[${ACCOUNT_INITIAL}\\p{N}][${ACCOUNT_CHAR}-]*)*`,
    ),

    currency: _ => /[A-Z][A-Z0-9'._-]*/,

    // A backslash and a double quote may stand inside; no other escape.
    string: _ => /"([^"]|\\")*"/,

    // Loses to every other token.
    unquoted_string: _ => token(prec(-1, /[^\r\n]+/)),

    number: _ => /[0-9](,*[0-9])*(\.[0-9]*)?/,

    tag: _ => /#[A-Za-z0-9_\/.-]+/,

    link: _ => /\^[A-Za-z0-9_\/.-]+/,

    txn: $ => choice('txn', '*', '#', $.flag),

    _number_expr: $ => choice(
      $.number,
      $._paren__number_expr,
      $.unary_number_expr,
      $.binary_number_expr,
    ),

    _paren__number_expr: $ => seq('(', $._number_expr, ')'),

    unary_number_expr: $ => prec(PREC.unary, choice(
      seq($.minus, $._number_expr),
      seq($.plus, $._number_expr),
    )),

    binary_number_expr: $ => choice(
      prec.left(PREC.add, seq($._number_expr, $.plus, $._number_expr)),
      prec.left(PREC.add, seq($._number_expr, $.minus, $._number_expr)),
      prec.left(PREC.multiply, seq($._number_expr, $.asterisk, $._number_expr)),
      prec.left(PREC.multiply, seq($._number_expr, $.slash, $._number_expr)),
    ),

    // One string is the narration; two are the payee and the narration.
    _txn_strings: $ => choice(
      seq(
        field('payee', alias($.string, $.payee)),
        field('narration', alias($.string, $.narration)),
      ),
      field('narration', alias($.string, $.narration)),
    ),

    tags_links: $ => repeat1(choice($.link, $.tag)),

    transaction: $ => seq(
      field('date', $.date),
      field('txn', $.txn),
      optional($._txn_strings),
      optional(field('tags_links', $.tags_links)),
      optional(field('comment', $.comment)),
      $._eol,
      repeat(choice(
        $.posting,
        $._key_value_line,
        seq($._indent, $._eol),
        seq($._indent, $.tags_links, $._eol),
        seq($._indent, field('comment', $.comment), $._eol),
      )),
    ),

    optflag: $ => choice('*', '#', $.flag),

    price_annotation: $ => choice($.incomplete_amount, $.currency),

    posting: $ => seq(
      $._indent,
      optional(field('optflag', $.optflag)),
      field('account', $.account),
      optional(field('amount', $.incomplete_amount)),
      optional(field('cost_spec', $.cost_spec)),
      optional(seq(
        choice($.at, $.atat),
        optional(field('price_annotation', $.price_annotation)),
      )),
      optional(field('comment', $.comment)),
      $._eol,
    ),

    value: $ => choice(
      $.string,
      $.unquoted_string,
      $.date,
      $.currency,
      $.tag,
      $.bool,
      $._none,
      $._number_expr,
      $.amount,
      $.account,
    ),

    key: _ => /[a-z][a-zA-Z0-9_-]+/,

    currency_value: $ => $.currency,

    // The key "currency" takes only a currency, in the field value.
    currency_key_value: $ => seq(
      alias('currency', $.key),
      ':',
      optional(seq(repeat(/ +/), field('value', alias($.currency_value, $.value)))),
    ),

    key_value: $ => choice(
      seq($.key, ':', optional(seq(repeat(/ +/), $.value))),
      $.currency_key_value,
    ),

    _key_value_line: $ => seq($._indent, $.key_value, $._eol),

    _key_value_list: $ => repeat1(choice(
      $._key_value_line,
      seq($._indent, $._eol),
      seq($._indent, field('comment', $.comment), $._eol),
    )),

    pushtag: $ => seq('pushtag', $.tag, $._eol),

    poptag: $ => seq('poptag', $.tag, $._eol),

    pushmeta: $ => seq('pushmeta', $.key_value, $._eol),

    popmeta: $ => seq('popmeta', $.key, ':', $._eol),

    // Currencies separated by commas, blanks or both.
    open: $ => dated($, 'open',
      field('account', $.account),
      optional(field('currencies', repeat1(seq($.currency, repeat(seq(',', $.currency)))))),
      optional(field('opt_booking', $.opt_booking)),
    ),

    opt_booking: $ => $.string,

    close: $ => dated($, 'close', field('account', $.account)),

    commodity: $ => dated($, 'commodity', field('currency', $.currency)),

    pad: $ => dated($, 'pad',
      field('account', $.account),
      field('from_account', $.account),
    ),

    balance: $ => dated($, 'balance',
      field('account', $.account),
      field('amount', $.amount_tolerance),
    ),

    amount: $ => seq($._number_expr, $.currency),

    amount_tolerance: $ => choice(
      seq($._number_expr, $.currency),
      seq($._number_expr, '~', $._number_expr, $.currency),
    ),

    // "#" never stands without a currency after it.
    compound_amount: $ => choice(
      seq(optional(field('per', $._number_expr)), field('currency', $.currency)),
      field('per', $._number_expr),
      seq(
        optional(field('per', $._number_expr)),
        '#',
        optional(field('total', $._number_expr)),
        field('currency', $.currency),
      ),
    ),

    incomplete_amount: $ => seq($._number_expr, $.currency),

    cost_spec: $ => choice(
      seq('{', optional(field('cost_comp_list', $._cost_comp_list)), '}'),
      seq('{{', optional(field('cost_comp_list', $._cost_comp_list)), '}}'),
    ),

    _cost_comp_list: $ => seq($.cost_comp, repeat(seq(',', $.cost_comp))),

    cost_comp: $ => choice($.compound_amount, $.date, $.string, '*'),

    price: $ => dated($, 'price',
      field('currency', $.currency),
      field('amount', $.amount),
    ),

    event: $ => dated($, 'event',
      field('type', $.string),
      field('desc', $.string),
    ),

    query: $ => dated($, 'query',
      field('name', $.string),
      field('query', $.string),
    ),

    note: $ => dated($, 'note',
      field('account', $.account),
      field('note', $.string),
    ),

    filename: $ => $.string,

    document: $ => dated($, 'document',
      field('account', $.account),
      field('filename', $.filename),
      optional(field('tags_links', $.tags_links)),
    ),

    custom_value: $ => choice(
      $.string,
      $.date,
      $.bool,
      $.amount,
      $._number_expr,
      $.account,
    ),

    custom: $ => dated($, 'custom',
      field('name', $.string),
      optional(field('custom_value_list', repeat1($.custom_value))),
    ),

    _entry: $ => choice(
      $.transaction,
      $.balance,
      $.open,
      $.close,
      $.commodity,
      $.pad,
      $.event,
      $.query,
      $.price,
      $.note,
      $.document,
      $.custom,
    ),

    option: $ => seq('option', field('key', $.string), field('value', $.string), $._eol),

    include: $ => seq('include', $.string, $._eol),

    plugin: $ => choice(
      seq('plugin', $.string, $._eol),
      seq('plugin', $.string, $.string, $._eol),
    ),

    _directive: $ => choice(
      $.pushtag,
      $.poptag,
      $.pushmeta,
      $.popmeta,
      $.option,
      $.include,
      $.plugin,
    ),

    _declarations: $ => choice($._entry, $._directive),

    comment: _ => /;[^\n\r]*/,

    // Lines that begin with a flag character or a colon, and comment lines.
    _skipped_lines: $ => choice(
      seq(choice($.flag, ':'), /[^\n\r]*/, $._eol),
      seq($.comment, $._eol),
    ),
  },
});
