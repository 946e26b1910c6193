// Groovy command scripts, as configuration-style build files use them: a
// file is a sequence of commands, each a run of loosely typed units ended by
// a line break or ";", and a unit followed by "{" opens a block of nested
// commands. No word is a keyword.

// A run of digits with single underscores between two of them.
const run = digit => `${digit}(_?${digit})*`;
const DIGITS = run('[0-9]');
const EXPONENT = `[eE][+-]?${DIGITS}`;
const INTEGER_PART = `(0|[1-9](_?[0-9])*)`;

const ID_CHARS = 'A-Z_a-z\\u00C0-\\u00D6\\u00D8-\\u00F6\\u00F8-\\uFFFE';

module.exports = grammar({
  name: 'groovy',

  extras: $ => [
    /\s/,
    $.line_comment,
    $.block_comment,
  ],

  conflicts: $ => [
    [$._unit, $.func],
  ],

  rules: {
    source_file: $ => seq(
      optional($.shebang),
      repeat($.command),
    ),

    shebang: _ => seq('#!', /.*/),

    command: $ => seq(
      repeat1($._command_unit),
      choice(alias(/\n+/, '\n'), ';'),
    ),

    // The last command of a block, which "}" ends.
    end_command: $ => repeat1($._command_unit),

    _command_unit: $ => choice(
      $.unit,
      $.string,
      $.number,
      $.list,
      $.operators,
      $.decorate,
      $.arg_splitter,
      $.block,
    ),

    block: $ => seq(
      $._command_unit,
      '{',
      repeat($.command),
      optional($.end_command),
      '}',
    ),

    arg_splitter: _ => choice(',', ':'),

    operators: _ => choice(
      '+=', '=', '-=', '+', '-', '~', '->', '&', '|', '!=', '!', '<<',
    ),

    unit: $ => seq(
      choice($._unit, $.func),
      repeat(seq('.', choice($._unit, $.func, $.string))),
    ),

    _unit: $ => choice($.identifier, $.generics_class),

    generics_class: $ => seq(
      $.identifier,
      '<',
      field('generics_type', $.identifier),
      '>',
    ),

    func: $ => seq(
      choice($.identifier, $.generics_class),
      $.arg_block,
    ),

    arg_block: $ => seq('(', optional($._args), ')'),

    list: $ => seq('[', optional($._args), ']'),

    _args: $ => seq(
      argument($),
      repeat(seq(optional($.arg_splitter), argument($))),
    ),

    decorate: $ => seq('@', $.identifier),

    string: $ => choice(
      seq(
        '"',
        repeat(choice(
          // String text wins over a comment opener inside it.
          token(prec(1, /[^"$\\^]+/)),
          $.escape_sequence,
          seq($.leading_key, $.identifier),
          seq($.leading_key, '{', $._command_unit, '}'),
        )),
        '"',
      ),
      seq(
        '\'',
        repeat(choice(
          token(prec(1, /[^'\\]+/)),
          $.escape_sequence,
        )),
        '\'',
      ),
    ),

    escape_sequence: _ => /\\(u[0-9a-fA-F]{4}|x[0-9a-fA-F]{2}|[0-7]{1,3}|.|\n)/,

    leading_key: _ => '$',

    identifier: _ => new RegExp(`[$${ID_CHARS}][0-9${ID_CHARS}]*`),

    number: _ => new RegExp([
      `0[xX]${run('[0-9a-fA-F]')}n?`,
      `0[bB]${run('[01]')}n?`,
      `0[oO]${run('[0-7]')}n?`,
      `0(_?[0-9])*n?`,
      `[1-9](_?[0-9])*n?`,
      `${INTEGER_PART}\\.(${DIGITS})?(${EXPONENT})?`,
      `\\.${DIGITS}(${EXPONENT})?`,
      `${INTEGER_PART}${EXPONENT}`,
      `[+-]${DIGITS}`,
    ].join('|')),

    line_comment: _ => token(seq('//', /[^\n]*/)),

    block_comment: _ => token(seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/')),
  },
});

// An item of an argument list or a list.
function argument($) {
  return choice($.arg_block, $.list, $.number, $.operators, $.string, $.unit);
}
