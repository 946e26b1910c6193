// HOCON: a root object with or without braces, dotted keys, value
// concatenation, substitutions and includes. Line feeds are tokens: they
// separate fields and array elements where a comma may stand.

const { unreachable } = require('../helpers.js');

const UNITS = [
  // durations
  'ns', 'nano', 'nanos', 'nanosecond', 'nanoseconds',
  'us', 'micro', 'micros', 'microsecond', 'microseconds',
  'ms', 'milli', 'millis', 'millisecond', 'milliseconds',
  's', 'second', 'seconds',
  'm', 'minute', 'minutes',
  'h', 'hour', 'hours',
  'd', 'day', 'days',
  'w', 'week', 'weeks',
  'mo', 'month', 'months',
  'y', 'year', 'years',
  // sizes
  'B', 'b', 'byte', 'bytes',
  'kB', 'kilobyte', 'kilobytes',
  'MB', 'megabyte', 'megabytes',
  'GB', 'gigabyte', 'gigabytes',
  'TB', 'terabyte', 'terabytes',
  'PB', 'petabyte', 'petabytes',
  'EB', 'exabyte', 'exabytes',
  'ZB', 'zettabyte', 'zettabytes',
  'YB', 'yottabyte', 'yottabytes',
  'K', 'k', 'Ki', 'KiB', 'kibibyte', 'kibibytes',
  'M', 'Mi', 'MiB', 'mebibyte', 'mebibytes',
  'G', 'g', 'Gi', 'GiB', 'gibibyte', 'gibibytes',
  'T', 't', 'Ti', 'TiB', 'tebibyte', 'tebibytes',
  'P', 'p', 'Pi', 'PiB', 'pebibyte', 'pebibytes',
  'E', 'e', 'Ei', 'EiB', 'exbibyte', 'exbibytes',
  'Z', 'z', 'Zi', 'ZiB', 'zebibyte', 'zebibytes',
  'Y', 'Yi', 'YiB', 'yobibyte', 'yobibytes',
];

// Where HOCON allows a comma, a run of line feeds does as well.
const separator = choice(',', repeat1('\n'), seq(',', repeat1('\n')));

function fields($) {
  return seq(
    choice($.pair, $.include),
    repeat(seq(separator, choice($.pair, $.include))),
    optional(','),
    repeat('\n'),
  );
}

// A piece of an unquoted key: a letter, digit or underscore, then path
// characters, a slash standing only before another path character. Blanks
// inside and after a piece belong to it, but they rank below a keyword, so
// that `include` followed by a blank is the keyword. The piece as a whole
// ranks below numbers: a key of digits alone is a number.
const PATH_CHAR = /[^\x{0}\n\x{22}!#$&*+,.\/:=?\[\\\]^`{}\t\r ]/;
const PATH_BLANK = /[\t\r ]/;
const PATH_PIECE = token(prec(-1, choice(
  '/',
  seq(
    /[0-9A-Za-z_]/,
    repeat(seq(
      optional('/'),
      choice(prec(0, PATH_CHAR), PATH_BLANK),
    )),
  ),
)));

// An unquoted string: a run of unquoted-string characters, a slash standing
// only before another one (a lone slash counts too).
const UNQUOTED_STRING = /(\/|[^\x{0}\n \x{22}!#$&*+,\/:=?\[\\\]^`{}])(\/?[^\x{0}\n \x{22}!#$&*+,\/:=?\[\\\]^`{}])*/;

module.exports = grammar({
  name: 'hocon',

  extras: $ => [
    /[\t\x{0B}\x{0C}\r ]/,
    $.comment,
  ],

  inline: $ => [
    $.string_content,
  ],

  rules: {
    document: $ => seq(
      repeat('\n'),
      optional(choice(
        seq(choice($.object, $.array), repeat('\n')),
        fields($),
      )),
    ),

    // Pieces side by side are one concatenated value.
    _value: $ => repeat1(choice(
      seq($.number, optional($.unit)),
      $.string,
      $.multiline_string,
      $.unquoted_string,
      $.substitution,
      $.true,
      $.false,
      $.null,
      $.object,
      $.array,
    )),

    object: $ => seq(
      '{',
      repeat('\n'),
      optional(fields($)),
      '}',
    ),

    pair: $ => seq(
      $.path,
      $.value,
    ),

    array: $ => seq(
      '[',
      repeat('\n'),
      optional(seq(
        $._value,
        repeat(seq(separator, $._value)),
        optional(','),
        repeat('\n'),
      )),
      ']',
    ),

    string: $ => seq(
      '"',
      optional($._string_content),
      '"',
    ),

    // Outranks the comment token: `#` and `//` between quotes are content.
    string_content: _ => seq(token.immediate(prec(1, /[^\x{22}\\\n]+/))),

    // Only the two characters: the hex digits of `\u` are ordinary content.
    escape_sequence: _ => token.immediate(/\\[\x{22}\/\\bfnrtu]/),

    number: _ => token(choice(
      /[+-]?(0|[1-9][0-9]*)(\.[0-9]*)?([eE][+-]?[0-9]+)?/,
      /\.[0-9]+([eE][+-]?[0-9]+)?/,
      /0[xX][0-9A-Fa-f]+/,
      /0[oO][0-7]+/,
      /0[bB][01]+/,
    )),

    true: _ => 'true',

    false: _ => 'false',

    null: _ => 'null',

    comment: _ => token(/(#|\/\/)[^\n]*/),

    path: $ => choice(
      $.number,
      repeat1(choice($.unquoted_path, $.string)),
    ),

    value: $ => choice(
      seq($._pair_separator, $._value),
      $.object,
    ),

    _pair_separator: _ => choice(':', '=', '+='),

    unquoted_string: _ => UNQUOTED_STRING,

    _string_content: $ => repeat1(choice(
      $.string_content,
      $.escape_sequence,
    )),

    // Pieces joined by points that follow them directly. A point after the
    // last piece may end the path before a quoted string (a."b"); a piece
    // after a point always continues the same path.
    unquoted_path: _ => prec.right(seq(
      PATH_PIECE,
      repeat(seq(token.immediate('.'), PATH_PIECE)),
      optional(token.immediate('.')),
    )),

    // Everything up to and including the first three quotes; comment
    // markers inside are content.
    multiline_string: _ => seq(
      '"""',
      token.immediate(prec(1, /([^"]|"[^"]|""[^"])*"""/)),
    ),

    substitution: $ => seq(
      choice('${?', '${'),
      $.path,
      '}',
    ),

    include: $ => seq(
      'include',
      repeat('\n'),
      choice(
        seq('required', '(', choice($._resource_name, $.string), ')'),
        $._resource_name,
        $.string,
      ),
    ),

    _resource_name: $ => seq(
      choice('url', 'file', 'classpath'),
      '(',
      $.string,
      ')',
    ),

    // The first alternative never matches: it gives the vocabulary its
    // second point token, which only error recovery accepts.
    unit: _ => choice(unreachable('.'), ...UNITS),
  },
});
