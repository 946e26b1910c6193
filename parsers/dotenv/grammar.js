// Environment files: NAME=value assignments, optionally exported, and
// comment lines. White space (line breaks included) is skipped between
// tokens; the external scanner ends an assignment at the end of its line,
// before a comment or at the end of input.

// A character of an unquoted value: no white space, no quote, no "#", no "$".
const V = '[^\\t\\n\\v\\f\\r "#$\']';

module.exports = grammar({
  name: 'dotenv',

  externals: $ => [
    $._end_of_assignment,
  ],

  word: $ => $.identifier,

  rules: {
    document: $ => repeat(choice($.assignment, $.comment)),

    assignment: $ => seq(
      optional('export'),
      field('key', choice($.identifier, alias('export', $.identifier))),
      '=',
      optional(field('value', choice($.variable, $._value, $.string, $.number))),
      $._end_of_assignment,
    ),

    identifier: _ => /[A-Za-z_][A-Za-z0-9_]*/,

    comment: _ => /#[^\n]*/,

    variable: $ => choice(
      $._braced_variable,
      seq('$', $.identifier),
    ),

    _braced_variable: $ => seq('$', '{', $.identifier, '}'),

    _value: $ => choice($.boolean, $.value),

    number: $ => choice($.integer, $.float),

    integer: $ => choice($.decimal, $.hexadecimal),

    // The numbers and the boolean stand before the bare word: on a match of
    // the same length they win, while a longer bare word (12abc, trueish)
    // is still a value.
    decimal: _ => /-?[1-9][0-9]*/,

    hexadecimal: _ => /0[xX][0-9A-Fa-f]+/,

    float: _ => /-?[1-9][0-9]*\.[0-9]+/,

    boolean: _ => /true|false/,

    value: _ => new RegExp(`${V}+`),

    string: $ => choice(
      $._unquoted_string,
      $._literal_string,
      $._string,
    ),

    // Words separated by blanks, or text with a $NAME inside, is one piece of
    // text; a single braced reference may follow an unquoted first part. Every
    // piece of text around the reference is shown as string_content, whatever
    // token it was read as.
    _unquoted_string: $ => choice(
      alias($.string_content, $.string_content),
      seq(
        alias(
          choice($.string_content, $.value, $.decimal, $.hexadecimal, $.float, $.boolean),
          $.string_content,
        ),
        alias($._braced_variable, $.variable),
        optional(alias(choice($.value, $.string_content), $.string_content)),
      ),
    ),

    string_content: _ => new RegExp(`${V}+([\\t ]+${V}+|\\$[A-Za-z_]${V}*)+`),

    _literal_string: $ => seq(
      '\'',
      optional(alias(/[^']+/, $.string_content)),
      '\'',
    ),

    _string: $ => seq(
      '"',
      repeat(choice(alias(/[^"$]+/, $.string_content), $.variable)),
      '"',
    ),
  },
});
