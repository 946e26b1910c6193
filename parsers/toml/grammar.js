// TOML. Line breaks are tokens of the grammar, not extras; the external
// scanner supplies the zero-width end of a pair or header line and the quote
// runs inside multi-line strings.

const NEWLINE = /\r?\n/;

const DECIMAL = '(0|[1-9](_?[0-9])*)';
const DIGITS = '[0-9](_?[0-9])*';
const EXPONENT = `[eE][+-]?${DIGITS}`;

const DATE = '[0-9]+-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])';
const TIME = '([01][0-9]|2[0-3]):[0-5][0-9]:([0-5][0-9]|60)(\\.[0-9]+)?';
const DATE_TIME = `${DATE}[Tt ]${TIME}`;
const OFFSET = '([Zz]|[+-]([01][0-9]|2[0-3]):[0-5][0-9])';

// Printable characters and tab, less the string's own delimiters.
const BASIC_CHARS = /[^\x00-\x08\x0A-\x1F\x7F\x22\\]+/;
const LITERAL_CHARS = /[^\x00-\x08\x0A-\x1F\x7F']+/;

module.exports = grammar({
  name: 'toml',

  extras: $ => [
    /[\t ]/,
    $.comment,
  ],

  externals: $ => [
    $._line_ending_or_eof,
    $._multiline_basic_string_content,
    $._multiline_basic_string_end,
    $._multiline_literal_string_content,
    $._multiline_literal_string_end,
  ],

  rules: {
    document: $ => seq(
      repeat(choice($.pair, NEWLINE)),
      repeat(choice($.table, $.table_array_element)),
    ),

    comment: _ => /#[\t\x20-\x7E\x80-\u{10FFFF}]*/u,

    table: $ => seq(
      '[',
      choice($.dotted_key, $._key),
      ']',
      $._line_ending_or_eof,
      repeat(choice($.pair, NEWLINE)),
    ),

    table_array_element: $ => seq(
      '[[',
      choice($.dotted_key, $._key),
      ']]',
      $._line_ending_or_eof,
      repeat(choice($.pair, NEWLINE)),
    ),

    pair: $ => seq(
      $._inline_pair,
      $._line_ending_or_eof,
    ),

    _inline_pair: $ => seq(
      choice($.dotted_key, $._key),
      '=',
      $._inline_value,
    ),

    _key: $ => choice(
      $.bare_key,
      $.quoted_key,
    ),

    dotted_key: $ => seq(
      choice($.dotted_key, $._key),
      '.',
      $._key,
    ),

    bare_key: _ => /[A-Za-z0-9_-]+/,

    quoted_key: $ => choice(
      $._basic_string,
      $._literal_string,
    ),

    _inline_value: $ => choice(
      $.string,
      $.integer,
      $.float,
      $.boolean,
      $.offset_date_time,
      $.local_date_time,
      $.local_date,
      $.local_time,
      $.array,
      $.inline_table,
    ),

    string: $ => choice(
      $._basic_string,
      $._multiline_basic_string,
      $._literal_string,
      $._multiline_literal_string,
    ),

    // The content outranks a comment: a number sign between quotes is text.
    _basic_string: $ => seq(
      '"',
      repeat(choice(
        token.immediate(prec(1, BASIC_CHARS)),
        $.escape_sequence,
      )),
      token.immediate('"'),
    ),

    _multiline_basic_string: $ => seq(
      '"""',
      repeat(choice(
        token.immediate(prec(1, BASIC_CHARS)),
        token.immediate(NEWLINE),
        $.escape_sequence,
        alias($._escape_line_ending, $.escape_sequence),
        $._multiline_basic_string_content,
      )),
      $._multiline_basic_string_end,
    ),

    escape_sequence: _ => token.immediate(
      /\\([btnfr\x22\\]|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8})/,
    ),

    // A backslash at the end of a line inside a multi-line basic string.
    _escape_line_ending: _ => token.immediate(/\\\r?\n/),

    _literal_string: $ => seq(
      '\'',
      optional(token.immediate(prec(1, LITERAL_CHARS))),
      token.immediate('\''),
    ),

    _multiline_literal_string: $ => seq(
      '\'\'\'',
      repeat(choice(
        token.immediate(prec(1, LITERAL_CHARS)),
        token.immediate(NEWLINE),
        $._multiline_literal_string_content,
      )),
      $._multiline_literal_string_end,
    ),

    integer: _ => choice(
      new RegExp(`[+-]?${DECIMAL}`),
      /0x[0-9A-Fa-f](_?[0-9A-Fa-f])*/,
      /0o[0-7](_?[0-7])*/,
      /0b[01](_?[01])*/,
    ),

    float: _ => choice(
      new RegExp(`[+-]?${DECIMAL}(\\.${DIGITS}(${EXPONENT})?|${EXPONENT})`),
      /[+-]?(inf|nan)/,
    ),

    boolean: _ => /true|false/,

    offset_date_time: _ => new RegExp(`${DATE_TIME}${OFFSET}`),

    local_date_time: _ => new RegExp(DATE_TIME),

    local_date: _ => new RegExp(DATE),

    local_time: _ => new RegExp(TIME),

    array: $ => seq(
      '[',
      repeat(NEWLINE),
      optional(seq(
        $._inline_value,
        repeat(NEWLINE),
        repeat(seq(
          ',',
          repeat(NEWLINE),
          $._inline_value,
          repeat(NEWLINE),
        )),
        optional(seq(
          ',',
          repeat(NEWLINE),
        )),
      )),
      ']',
    ),

    // No line breaks and no trailing comma.
    inline_table: $ => seq(
      '{',
      optional(seq(
        alias($._inline_pair, $.pair),
        repeat(seq(',', alias($._inline_pair, $.pair))),
      )),
      '}',
    ),
  },
});
