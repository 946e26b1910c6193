// A generic, line-oriented assembly language: directives, labels, constants
// and instructions, with the operand notations of several processors side by
// side. Line feeds separate items and are tokens of the grammar.

const PREC = {
  add: 1,
  multiply: 2,
  or: 3,
  xor: 4,
  and: 5,
};

const INTEGER = /-?(\$[0-9A-Fa-f][0-9A-Fa-f_]*|0x[0-9A-Fa-f][0-9A-Fa-f_]*|0b[01][01_]*|[0-9][0-9_]*)/;

module.exports = grammar({
  name: 'asm',

  extras: $ => [
    /[\t\r ]/,
    $.line_comment,
    $.block_comment,
  ],

  conflicts: $ => [
    // A lone operand before the line end is both a one-element operand list
    // and a one-element run of juxtaposed operands.
    [$._expr, $._tc_expr],
  ],

  rules: {
    program: $ => optional(seq(
      $._item,
      repeat(seq(repeat1('\n'), $._item)),
      repeat('\n'),
    )),

    _item: $ => choice($.meta, $.label, $.const, $.instruction),

    meta: $ => seq(
      field('kind', $.meta_ident),
      optional(choice(
        seq($.int, repeat(seq(',', $.int))),
        seq($.float, repeat(seq(',', $.float))),
        seq($.string, repeat(seq(',', $.string))),
        $.ident,
      )),
    ),

    label: $ => choice(
      seq(
        choice($.meta_ident, alias($.word, $.ident), alias($._ident, $.ident)),
        ':',
        optional(choice($.meta, seq('(', $.ident, ')'))),
      ),
      seq('label', field('name', $.word)),
    ),

    const: $ => seq('const', field('name', $.word), field('value', $._tc_expr)),

    instruction: $ => seq(
      field('kind', $.word),
      optional(choice(
        seq($._expr, repeat(seq(',', $._expr)), optional(',')),
        repeat1($._tc_expr),
      )),
    ),

    _expr: $ => choice($.ptr, $.list, $.int, $.float, $.string, $.ident),

    // Register list, with ranges.
    list: $ => seq(
      '{',
      optional(seq(
        $.reg,
        repeat(seq(choice(',', '-'), $.reg)),
        optional(','),
      )),
      '}',
    ),

    // Memory operands.
    ptr: $ => choice(
      seq(
        choice('byte', 'word', 'dword', 'qword'),
        'ptr',
        '[',
        $.reg,
        optional(seq(choice('+', '-'), choice($.int, $.ident))),
        ']',
      ),
      seq('*', 'rel', '[', $.int, ']'),
      seq('[', $.reg, ']', optional('!')),
      seq('[', $.reg, ',', $.int, ']', optional('!')),
      seq('[', $.reg, choice('+', '-'), choice($.int, $.ident), ']'),
      seq('(', $.reg, ')'),
      seq($.int, '(', $.reg, ')'),
    ),

    _tc_expr: $ => choice($.tc_infix, $.int, $.string, $.ident),

    tc_infix: $ => {
      const table = [
        [PREC.add, choice('+', '-')],
        [PREC.multiply, choice('*', '/', '%')],
        [PREC.or, '|'],
        [PREC.xor, '^'],
        [PREC.and, '&'],
      ];
      return choice(...table.map(([level, op]) => prec.left(level, seq(
        field('lhs', $._tc_expr),
        field('op', op),
        field('rhs', $._tc_expr),
      ))));
    },

    int: $ => choice(
      seq('#', token.immediate(INTEGER)),
      INTEGER,
    ),

    float: $ => /-?[0-9][0-9_]*\.([0-9][0-9_]*)?/,

    string: $ => choice(
      /\x{0022}[^\x{0022}]*\x{0022}/,
      /'[^']*'/,
    ),

    reg: $ => choice($.word, $._reg, $.address),

    ident: $ => choice($.reg, $.meta_ident, $._ident),

    word: $ => /[A-Za-z0-9_]+/,

    _reg: $ => /%?[a-z0-9]+/,

    address: $ => /[$=][A-Za-z0-9_]+/,

    meta_ident: $ => /\.[a-z_]+/,

    _ident: $ => /[A-Za-z0-9_.]+/,

    line_comment: $ => choice(
      seq('#', token.immediate(/[^\n]*/)),
      /(;|\/\/)[^\n]*/,
    ),

    block_comment: $ => /\/\*[^*]*\*+([^\/*][^*]*\*+)*\//,
  },
});
