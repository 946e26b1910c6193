// Ledger journals: directives, transactions with their postings, periodic
// and automated transactions, comments and comment or test blocks.
//
// Nothing is skipped between tokens: every space, tab and line feed is a
// token that some rule places, or part of a longer token. Indentation marks
// a line as belonging to the item above it.

// An account name: words separated by single spaces, where a space may
// follow a word of two or more characters, or a one-character word after
// such a word. The first character may be a tab, a carriage return or an
// opening bracket, so a virtual account written without blanks is one name.
const ACCOUNT_NAME = (() => {
  const first = '[^\\n ;]';
  const word = '[^\\t-\\r ]';
  return new RegExp(`${first}(${word}(${word}| ${word}${word}| ${word} ${word}${word})*( ${word}| ${word} ${word})?)?`);
})();

const accountName = () => alias(ACCOUNT_NAME, '');

module.exports = grammar({
  name: 'ledger',

  extras: _ => [],

  inline: $ => [$.whitespace, $.separator],

  rules: {
    source_file: $ => repeat(choice($.journal_item, '\n')),

    journal_item: $ => choice(
      $.comment,
      $.block_comment,
      $.test,
      $.directive,
      $.xact,
    ),

    // The line feed belongs to the comment.
    comment: _ => /[#%*;|][^\n]*\n/,

    block_comment: $ => seq(
      'comment',
      optional(seq($.whitespace, /[^\n]*/)),
      '\n',
      repeat(choice(seq(optional($.whitespace), /[^\n]*/, '\n'), '\n')),
      choice(seq('end', optional(/[^\n]*/)), 'end comment'),
    ),

    test: $ => seq(
      'test',
      optional(seq($.whitespace, /[^\n]*/)),
      '\n',
      repeat(choice(seq(optional($.whitespace), /[^\n]*/, '\n'), '\n')),
      choice(seq('end', optional(/[^\n]*/)), 'end test'),
    ),

    option: $ => seq(
      choice('-', '--'),
      /[^\n =]+/,
      optional(seq(choice('=', $.whitespace), $.option_value)),
      '\n',
    ),

    option_value: _ => /[^\n]+/,

    directive: $ => choice(
      choice(
        $.option,
        $.account_directive,
        $.commodity_directive,
        $.payee_directive,
        $.tag_directive,
      ),
      seq(choice($.word_directive, $.char_directive), '\n'),
    ),

    account_directive: $ => seq(
      'account',
      $.whitespace,
      $.account,
      '\n',
      repeat(choice($.account_subdirective, seq($.whitespace, $.comment))),
    ),

    // The argument runs to the end of the line, line feed included.
    account_subdirective: $ => choice(
      choice(
        $.alias_subdirective,
        $.default_subdirective,
        $.note_subdirective,
        $.assert_subdirective,
        $.check_subdirective,
      ),
      seq($.whitespace, 'eval', $.whitespace, /[^\n]+\n/),
      seq($.whitespace, 'payee', $.whitespace, /[^\n]+\n/),
    ),

    commodity_directive: $ => seq(
      'commodity',
      $.whitespace,
      $.commodity,
      choice('\n', seq($.whitespace, $.comment)),
      repeat(choice($.commodity_subdirective, seq($.whitespace, $.comment))),
    ),

    commodity_subdirective: $ => choice(
      choice(
        $.alias_subdirective,
        $.default_subdirective,
        $.format_subdirective,
        $.note_subdirective,
      ),
      seq($.whitespace, 'nomarket', '\n'),
    ),

    payee_directive: $ => seq(
      'payee',
      $.whitespace,
      $.payee,
      '\n',
      repeat(choice($.payee_subdirective, seq($.whitespace, $.comment))),
    ),

    payee_subdirective: $ => choice(
      $.alias_subdirective,
      seq($.whitespace, 'uuid', $.whitespace, /[^\n]+\n/),
    ),

    // The tag name is letters and numbers, with its line feed.
    tag_directive: $ => seq(
      'tag',
      $.whitespace,
      /[\p{L}\p{N}]+\n/,
      repeat(choice(
        $.assert_subdirective,
        $.check_subdirective,
        seq($.whitespace, $.comment),
      )),
    ),

    word_directive: $ => choice(
      'end',
      seq('include', $.whitespace, $.filename),
      seq('alias', $.whitespace, /[^=]+/, '=', /[^\n]+/),
      seq('def', $.whitespace, /[^\n]+/),
      seq('year', $.whitespace, /[0-9]{4}/),
      seq('bucket', $.whitespace, $.account),
    ),

    filename: _ => /[^\n]+/,

    char_directive: $ => choice(
      choice($.check_in, $.check_out),
      seq('A', $.whitespace, $.account),
      seq('Y', $.whitespace, /[0-9]{4}/),
      seq('N', $.whitespace, $.commodity),
      seq('D', $.whitespace, $.amount),
      seq('C', $.whitespace, $.commodity, optional($.whitespace), '=', optional($.whitespace), $.amount),
      seq('P', $.whitespace, $.date, $.whitespace, $.commodity, optional($.whitespace), $.amount),
    ),

    alias_subdirective: $ => seq($.whitespace, 'alias', $.whitespace, /[^\n]+\n/),

    default_subdirective: $ => seq($.whitespace, 'default', '\n'),

    format_subdirective: $ => seq($.whitespace, 'format', $.whitespace, $.amount, '\n'),

    note_subdirective: $ => seq($.whitespace, 'note', $.whitespace, /[^\n]+\n/),

    assert_subdirective: $ => seq($.whitespace, 'assert', $.whitespace, /[^\n]+\n/),

    check_subdirective: $ => seq($.whitespace, 'check', $.whitespace, /[^\n]+\n/),

    check_in: $ => seq(
      choice('i', 'I'),
      optional($.whitespace),
      $.date,
      optional($.whitespace),
      $.time,
      optional($.whitespace),
      $.account,
      optional(seq($.separator, optional($.whitespace), $.payee)),
    ),

    check_out: $ => seq(
      choice('o', 'O'),
      optional($.whitespace),
      $.date,
      optional($.whitespace),
      $.time,
    ),

    xact: $ => choice($.plain_xact, $.periodic_xact, $.automated_xact),

    // The body follows the header line directly and ends at the first line
    // that does not begin with a blank.
    plain_xact: $ => seq(
      $._xact_date,
      optional(seq($.whitespace, $.status)),
      optional(seq($.whitespace, $.code)),
      optional(seq($.whitespace, $.payee)),
      optional($.note),
      '\n',
      repeat1(choice($.posting, seq($.whitespace, $.note, '\n'))),
    ),

    periodic_xact: $ => seq(
      '~',
      $.whitespace,
      $.interval,
      optional($.note),
      '\n',
      repeat1(choice($.posting, seq($.whitespace, $.note, '\n'))),
    ),

    interval: $ => choice(
      $._interval_period,
      $._interval_date_spec,
      seq($._interval_period, $.whitespace, $._interval_date_spec),
    ),

    _interval_period: _ => choice(
      /every day/i,
      /every week/i,
      /every month/i,
      /every quarter/i,
      /every year/i,
      /every [0-9]+ days/i,
      /every [0-9]+ weeks/i,
      /every [0-9]+ months/i,
      /every [0-9]+ quarters/i,
      /every [0-9]+ years/i,
      /daily/i,
      /weekly/i,
      /biweekly/i,
      /monthly/i,
      /bimonthly/i,
      /quarterly/i,
      /yearly/i,
    ),

    _interval_date_spec: $ => choice(
      seq(choice(/since/i, /from/i, /until/i, /to/i, /in/i), $.whitespace, $.date_spec),
      seq(
        choice(/since/i, /from/i),
        $.whitespace,
        $.date_spec,
        $.whitespace,
        choice(/until/i, /to/i),
        $.whitespace,
        $.date_spec,
      ),
      alias($._relative_date_spec, $.date_spec),
    ),

    // The query runs to the end of the line.
    automated_xact: $ => seq(
      '=',
      $.whitespace,
      $.query,
      optional($.note),
      '\n',
      repeat1(choice($.posting, seq($.whitespace, $.note, '\n'))),
    ),

    _xact_date: $ => seq($.date, optional($.effective_date)),

    date: $ => $._single_date,

    effective_date: $ => seq('=', $._single_date),

    date_spec: $ => choice($._month, $._relative_date_spec, $._4d, $._single_date),

    _month: _ => /[^\t-\r 0-9]+/,

    _relative_date_spec: $ => seq(
      choice('last', 'this', 'next'),
      $.whitespace,
      choice('day', 'week', 'month', 'quarter', 'year', $._month),
    ),

    // The same four-digit token as the year directives.
    _4d: _ => /[0-9]{4}/,

    _dsep: _ => /[-./]/,

    _2d: _ => /[0-9]{1,2}/,

    _single_date: $ => choice(
      seq($._2d, $._dsep, $._2d),
      seq($._2d, $._dsep, $._2d, $._dsep, $._2d),
      seq($._4d, $._dsep, $._2d, $._dsep, $._2d),
    ),

    time: _ => /[0-9]{2}:[0-9]{2}:[0-9]{2}/,

    status: _ => choice('*', '!'),

    code: _ => seq('(', /[^)]*/, ')'),

    // Blanks before a following ";" or line end belong to the payee.
    payee: _ => /[^\t-\r !(*;][^\n;]*/,

    query: _ => /[^\x0A]+/,

    // One character per token; "[" opens an effective date.
    note: $ => seq(
      ';',
      repeat(/[^\n\[]/),
      optional(seq('[', $.effective_date, ']')),
      repeat(/[^\n]/),
    ),

    posting: $ => seq(
      $.whitespace,
      optional(seq($.status, optional($.whitespace))),
      $.account,
      optional(seq(
        $.separator,
        optional(seq(optional($.whitespace), $._posting_amount)),
        optional(seq(optional($.whitespace), $.lot_price)),
        optional(seq(optional($.whitespace), $.price)),
        optional(seq(optional($.whitespace), $.balance_assertion)),
        optional(seq(optional($.whitespace), $.note)),
      )),
      '\n',
    ),

    account: _ => choice(
      accountName(),
      seq(alias('(', ''), accountName(), alias(')', '')),
      seq(alias('[', ''), accountName(), alias(']', '')),
    ),

    _posting_amount: $ => choice($.amount, $.expression_amount),

    expression_amount: $ => seq(
      '(',
      optional($.whitespace),
      $._expression_amount,
      optional($.whitespace),
      ')',
    ),

    _expression_amount: $ => choice(
      choice($.amount, $.binary_expression_amount),
      seq('(', optional($.whitespace), $._expression_amount, optional($.whitespace), ')'),
    ),

    // One level for all four operators, grouping to the left.
    binary_expression_amount: $ => prec.left(seq(
      field('left', $._expression_amount),
      optional($.whitespace),
      field('operator', choice('+', '-', '*', '/')),
      optional($.whitespace),
      field('right', $._expression_amount),
    )),

    // Right associativity above the blank runs: one blank after a bare
    // number stays in the amount, as the blank before a commodity.
    amount: $ => prec.right(1, choice(
      seq(optional('+'), $.quantity, optional($.whitespace), optional($.commodity)),
      seq('-', $.negative_quantity, optional($.whitespace), optional($.commodity)),
      seq($.commodity, optional($.whitespace), optional('+'), $.quantity),
      seq($.commodity, optional($.whitespace), '-', $.negative_quantity),
      seq('-', optional($.whitespace), $.commodity, optional($.whitespace), $.negative_quantity),
    )),

    quantity: $ => $._quantity,

    negative_quantity: $ => $._quantity,

    _quantity: _ => /[0-9]([0-9 ,.]*[0-9])?/,

    commodity: _ => choice(
      new RustRegex('\\p{L}+'),
      new RustRegex('\\p{Sc}'),
      /"[^"\n]*"/,
    ),

    lot_price: $ => choice(
      seq('{', optional($.whitespace), $.amount, optional($.whitespace), '}'),
      seq('{{', optional($.whitespace), $.amount, optional($.whitespace), '}}'),
    ),

    price: $ => seq(
      choice('@', '@@'),
      optional($.whitespace),
      choice($.amount, $.expression_amount),
    ),

    balance_assertion: $ => seq('=', optional($.whitespace), $.amount),

    whitespace: _ => repeat1(choice(' ', '\t')),

    // Exactly two blanks, between an account name and what follows it.
    separator: _ => choice('  ', ' \t', '\t ', '\t\t'),
  },
});
