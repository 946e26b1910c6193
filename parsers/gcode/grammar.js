// G-code programs: lines of words with bracketed expressions as values,
// Fanuc macro statements and o-word subroutines, conditionals and loops.
// Every keyword and word letter matches in either letter case. Line breaks
// are tokens only where a line or a block header may end.

// A case-insensitive keyword, shown under its lower-case text.
const ci = word => alias(
  new RegExp(word.split('').map(c => (/[a-z]/.test(c) ? `[${c}${c.toUpperCase()}]` : c)).join('')),
  word,
);

const PREC = {
  logical: 1,
  comparison: 2,
  additive: 3,
  multiplicative: 4,
  power: 5,
};

module.exports = grammar({
  name: 'gcode',

  extras: $ => [/[\t\n\v\f\r ]/, $.inline_comment],

  conflicts: $ => [
    [$._fanuc_o_word, $.direct_label],
    [$.o_word, $.subroutine_block],
    [$._do_while_loop, $._while_loop],
  ],

  rules: {
    source_file: $ => choice(
      repeat($._statement),
      seq($._marker, repeat($._statement), $._marker),
    ),

    _marker: _ => '%',

    _statement: $ => choice($.line, $.eol_comment, $.unsigned_integer),

    // A further comment after a line's trailing comment ends that line.
    _end_of_line: $ => prec.right(choice(
      /[\r\n]*\n/,
      /\r\n/,
      /[\r\n]*\r/,
      $.eol_comment,
    )),

    inline_comment: _ => /\([^)\x00]*\)/,

    eol_comment: _ => /;[^\n\x00]*/,

    line: $ => seq(
      optional($.line_number),
      repeat1($.word),
      optional($.checksum),
      optional($.eol_comment),
      $._end_of_line,
    ),

    _line_identifier: _ => ci('n'),

    line_number: $ => seq($._line_identifier, $.unsigned_integer),

    unsigned_number: _ => choice(
      /[0-9]+/,
      seq(/[0-9]+/, '.'),
      seq('.', /[0-9]+/),
      seq(/[0-9]+/, '.', /[0-9]+/),
    ),

    number: $ => alias(seq(optional('-'), $.unsigned_number), 'number'),

    unsigned_integer: _ => /[0-9]+/,

    integer: $ => alias(seq(optional('-'), $.unsigned_integer), 'integer'),

    word: $ => choice(
      $.g_word,
      $.m_word,
      $.f_word,
      $.t_word,
      $.s_word,
      $.polar_distance,
      $.polar_angle,
      $.spindle_select,
      $.axis_word,
      $.indexed_axis_word,
      $.parameter_word,
      $.parameter_variable,
      $.other_word,
      $.o_word,
    ),

    _g_word_identifier: _ => ci('g'),
    _m_word_identifier: _ => ci('m'),
    _f_word_identifier: _ => ci('f'),
    _t_word_identifier: _ => ci('t'),
    _s_word_identifier: _ => ci('s'),
    _o_word_identifier: _ => ci('o'),

    _other_word_identifier: _ => /[dhijklqrDHIJKLQR]/,

    axis_identifier: _ => /[abceuvwxyzABCEUVWXYZ]/,

    parameter_identifier: _ => /[#pP]/,

    property_name: _ => /<[-0-9A-Z_a-z]*>/,

    _word_code: $ => choice($.number, $.parameter_word, $.expression),

    _word_code_unsigned_int: $ => choice($.unsigned_integer, $.parameter_word, $.expression),

    g_word: $ => seq($._g_word_identifier, $._word_code),

    m_word: $ => seq($._m_word_identifier, $._word_code),

    f_word: $ => seq($._f_word_identifier, $._word_code),

    t_marlin_special: $ => seq($._t_word_identifier, /[?cCxX]/),

    t_word: $ => choice(
      $.t_marlin_special,
      seq($._t_word_identifier, $._word_code_unsigned_int),
    ),

    s_word: $ => seq($._s_word_identifier, $._word_code_unsigned_int),

    polar_distance: $ => seq('@', $._word_code),

    polar_angle: $ => seq('^', $._word_code),

    checksum: $ => seq('*', $._word_code),

    spindle_select: $ => seq('$', $._word_code),

    axis_word: $ => seq($.axis_identifier, $._word_code),

    indexed_axis_word: $ => seq(
      $.axis_identifier,
      field('index', $.unsigned_integer),
      '=',
      $._word_code,
    ),

    parameter_word: $ => seq(
      $.parameter_identifier,
      choice($.number, field('parameter_name', $.property_name)),
    ),

    parameter_variable: $ => seq(
      $.parameter_identifier,
      choice(field('parameter_name', $.property_name), field('index', $.unsigned_integer)),
      '=',
      $._word_code,
    ),

    // A parameter marker after the letter begins the next word.
    other_word: $ => prec.left(seq($._other_word_identifier, optional($._word_code))),

    expression: $ => seq(
      '[',
      choice(
        $.number,
        $.parameter_word,
        $.expression,
        $.binary_expression,
        $.unary_expression,
      ),
      ']',
    ),

    _operand: $ => choice(
      $.number,
      $.parameter_word,
      $.expression,
      $.binary_expression,
      $.unary_expression,
    ),

    binary_expression: $ => {
      const table = [
        ['+', PREC.additive],
        ['-', PREC.additive],
        ['*', PREC.multiplicative],
        ['/', PREC.multiplicative],
        [ci('mod'), PREC.multiplicative],
        ['**', PREC.power],
        [ci('eq'), PREC.comparison],
        [ci('ne'), PREC.comparison],
        [ci('gt'), PREC.comparison],
        [ci('ge'), PREC.comparison],
        [ci('lt'), PREC.comparison],
        [ci('le'), PREC.comparison],
        [ci('and'), PREC.logical],
        [ci('or'), PREC.logical],
        [ci('xor'), PREC.logical],
      ];
      return choice(...table.map(([operator, precedence]) =>
        prec.left(precedence, seq($._operand, operator, $._operand))));
    },

    // A function keyword takes everything up to the closing bracket.
    unary_expression: $ => choice(...[
      'abs', 'acos', 'asin', 'cos', 'exp', 'fix', 'fup', 'ln', 'round', 'sin', 'sqrt',
      'tan', 'atan', 'exists', 'bin', 'bcd',
    ].map(name => seq(ci(name), $._operand))),

    _fanuc_o_word: $ => seq($._o_word_identifier, $.number),

    fanuc_if_statement: $ => seq(
      ci('if'),
      field('condition', $.expression),
      choice($.fanuc_unconditional, $._fanuc_conditional),
    ),

    fanuc_unconditional: $ => seq(ci('goto'), $.integer),

    _fanuc_conditional: $ => seq(ci('then'), choice($.parameter_variable, $.expression)),

    fanuc_loop: $ => seq(
      ci('while'),
      field('condition', $.expression),
      ci('do'),
      $.integer,
      $._end_of_line,
      repeat1($.line),
      $._fanuc_loop_end,
    ),

    _fanuc_loop_end: $ => seq(ci('end'), $.integer),

    o_word: $ => choice(
      $._fanuc_o_word,
      $.fanuc_if_statement,
      $.fanuc_unconditional,
      $.fanuc_loop,
      $.subroutine_call,
      $.subroutine_definition,
      $.if_statement,
      $.loop,
    ),

    label: $ => field('label_type', choice($.direct_label, $.indirect_label)),

    direct_label: $ => seq(
      $._o_word_identifier,
      choice($.number, field('subroutine_name', $.property_name)),
    ),

    indirect_label: $ => seq($._o_word_identifier, $.expression),

    subroutine_call: $ => seq($.label, ci('call'), repeat(field('arg', $.expression))),

    subroutine_block: $ => choice(
      $.line,
      $.if_statement,
      $.loop,
      $.continue_statement,
      $.break_statement,
      $.return_statement,
    ),

    subroutine_definition: $ => seq(
      $.label,
      ci('sub'),
      $._end_of_line,
      repeat($.subroutine_block),
      $.label,
      ci('endsub'),
      optional(field('return_value', $.expression)),
    ),

    if_statement: $ => seq(
      $.label,
      ci('if'),
      field('condition', $.expression),
      $._end_of_line,
      repeat($.subroutine_block),
      repeat($.elseif_clause),
      optional($.else_clause),
      $.label,
      ci('endif'),
    ),

    // An elseif or else body ends where a label begins.
    elseif_clause: $ => prec.left(1, seq(
      $.label,
      ci('elseif'),
      field('condition', $.expression),
      $._end_of_line,
      repeat($.subroutine_block),
    )),

    else_clause: $ => prec.left(1, seq(
      $.label,
      ci('else'),
      $._end_of_line,
      repeat($.subroutine_block),
    )),

    loop: $ => choice($._while_loop, $._do_while_loop, $._repeat_loop),

    _while_loop: $ => seq(
      $.label,
      ci('while'),
      field('condition', $.expression),
      $._end_of_line,
      repeat($.subroutine_block),
      $.label,
      ci('endwhile'),
    ),

    _do_while_loop: $ => seq(
      $.label,
      ci('do'),
      $._end_of_line,
      repeat($.subroutine_block),
      $.label,
      ci('while'),
      field('condition', $.expression),
    ),

    _repeat_loop: $ => seq(
      $.label,
      ci('repeat'),
      field('condition', $.expression),
      $._end_of_line,
      repeat($.subroutine_block),
      $.label,
      ci('endrepeat'),
    ),

    continue_statement: $ => seq($.label, ci('continue')),

    break_statement: $ => seq($.label, ci('break')),

    return_statement: $ => seq($.label, ci('return'), optional(field('return_value', $.expression))),
  },
});
