// Linker scripts: an optional ENTRY command, then SECTIONS, MEMORY and PHDRS
// commands and symbol assignments. Only the commands listed here are known;
// every other word is a plain symbol.
//
// Where an input section may stand, a run of characters that is not white
// space or punctuation is a file name, so globs such as .text.* and
// operands such as a+b are one token there. A symbol or a number of the same
// length wins over it, and it wins over a comment of the same length.

const PREC = {
  conditional: 1,
  or: 2,
  and: 3,
  bitwise_or: 4,
  bitwise_and: 5,
  equality: 6,
  relational: 7,
  shift: 8,
  additive: 9,
  multiplicative: 10,
  unary: 11,
  call: 12,
  // A symbol in an argument list is an input section unless an operator
  // follows it; one followed by "(" opens a section list.
  input_section: 1,
};

const BINARY_OPERATORS = [
  ['||', PREC.or],
  ['&&', PREC.and],
  ['|', PREC.bitwise_or],
  ['&', PREC.bitwise_and],
  ['==', PREC.equality],
  ['!=', PREC.equality],
  ['<', PREC.relational],
  ['<=', PREC.relational],
  ['>', PREC.relational],
  ['>=', PREC.relational],
  ['<<', PREC.shift],
  ['>>', PREC.shift],
  ['+', PREC.additive],
  ['-', PREC.additive],
  ['*', PREC.multiplicative],
  ['/', PREC.multiplicative],
  ['%', PREC.multiplicative],
];

module.exports = grammar({
  name: 'linkerscript',

  extras: $ => [/[\t-\r ]/, $.comment],

  supertypes: $ => [$.expression],

  word: $ => $.symbol,

  rules: {
    linkerscript: $ => seq(optional($.entry_command), repeat($._command)),

    _command: $ => choice(
      $.sections_command,
      $.assignment,
      $.memory_command,
      $.phdrs_command,
    ),

    entry_command: $ => seq('ENTRY', '(', field('name', $.symbol), ')'),

    sections_command: $ => seq(
      'SECTIONS',
      '{',
      repeat($._output_section_command),
      '}',
    ),

    _output_section_command: $ => choice(
      $.output_section,
      $.overlay_command,
      $.assignment,
      $.assert_command,
    ),

    output_section: $ => seq(
      choice(field('name', $.symbol), '/DISCARD/'),
      optional(field('address', $.expression)),
      optional($.section_type),
      optional(':'),
      optional(alias($._at, $.load_memory_address)),
      '{',
      repeat1(seq(
        choice($.input_section, $.assignment, $.keep_command, $.provide_command),
        optional(';'),
      )),
      '}',
      optional($.region),
      optional($.lma_region),
      optional($.phdr),
      optional($.fillexp),
    ),

    _at: $ => seq('AT', '(', field('address', $.expression), ')'),

    region: $ => seq('>', $.symbol),

    lma_region: $ => seq('AT', '>', $.symbol),

    phdr: $ => seq(':', $.symbol),

    fillexp: $ => seq('=', $.expression),

    section_type: _ => seq(
      '(',
      choice('NOLOAD', 'DSECT', 'COPY', 'INFO', 'OVERLAY'),
      ')',
    ),

    input_section: $ => prec(PREC.input_section, seq(
      choice($.wildcard_pattern, $.symbol, $.filename),
      optional(seq(
        '(',
        repeat1(field('section', choice($.wildcard_pattern, $.expression, $.filename))),
        ')',
      )),
    )),

    wildcard_pattern: $ => choice('*', seq('[', $.symbol, ']', '*')),

    overlay_command: $ => seq(
      'OVERLAY',
      optional(field('start', $.expression)),
      ':',
      optional('NOCROSSREFS'),
      optional($._at),
      '{',
      repeat($._output_section_command),
      '}',
      optional($.region),
      optional($.phdr),
      optional($.fillexp),
    ),

    assignment: $ => seq(
      choice($.symbol, '.'),
      choice('=', '+=', '-=', '*=', '/=', '<<=', '>>=', '&=', '|='),
      $.expression,
      ';',
    ),

    assert_command: $ => seq(
      'ASSERT',
      '(',
      $.expression,
      repeat(seq(',', $.expression)),
      ')',
    ),

    keep_command: $ => seq('KEEP', '(', optional($.input_section), ')'),

    provide_command: $ => seq(
      choice('PROVIDE', 'PROVIDE_HIDDEN'),
      '(',
      $.symbol,
      '=',
      $.expression,
      ')',
      ';',
    ),

    memory_command: $ => seq('MEMORY', '{', repeat($._memory), '}'),

    _memory: $ => seq(
      field('name', $.symbol),
      optional(choice($.attributes, seq('(', $.attributes, ')'))),
      ':',
      choice('ORIGIN', 'org', 'o'),
      '=',
      field('origin', $.expression),
      ',',
      choice('LENGTH', 'len', 'l'),
      '=',
      field('length', $.expression),
    ),

    // One token per attribute letter; declared before the symbol so that a
    // lone letter is an attribute where both could stand.
    attributes: _ => repeat1(/[!AILRWXailrwx]/),

    phdrs_command: $ => seq('PHDRS', '{', repeat($._phdr), '}'),

    _phdr: $ => seq(
      field('name', $.symbol),
      field('type', $.symbol),
      optional('FILEHDR'),
      optional('PHDRS'),
      optional($._at),
      ';',
    ),

    expression: $ => choice(
      $.conditional_expression,
      $.unary_expression,
      $.binary_expression,
      $.parenthesized_expression,
      $.call_expression,
      $.quoted_symbol,
      $.symbol,
      '.',
      $.number,
    ),

    conditional_expression: $ => prec.right(PREC.conditional, seq(
      field('condition', $.expression),
      '?',
      optional(field('consequence', $.expression)),
      ':',
      field('alternative', $.expression),
    )),

    unary_expression: $ => prec(PREC.unary, seq(
      field('operator', choice('!', '~', '-')),
      field('argument', $.expression),
    )),

    binary_expression: $ => choice(...BINARY_OPERATORS.map(([operator, precedence]) =>
      prec.left(precedence, seq(
        field('left', $.expression),
        field('operator', operator),
        field('right', $.expression),
      )),
    )),

    parenthesized_expression: $ => seq('(', $.expression, ')'),

    call_expression: $ => prec(PREC.call, seq(
      field('function', $.expression),
      field('arguments', $.argument_list),
    )),

    argument_list: $ => seq(
      '(',
      optional(seq(
        choice($.input_section, $.expression),
        repeat(seq(',', choice($.input_section, $.expression))),
      )),
      ')',
    ),

    quoted_symbol: _ => seq('"', /[^"]*/, '"'),

    symbol: _ => /[._A-Za-z][-._0-9A-Za-z]*/,

    number: _ => /0[xX][0-9A-Fa-f]+|0[bB][01]+|0[0-7]*|[1-9][0-9]*[BDHKMObdho]?/,

    filename: _ => /[^\x00\t-\r (),;={}]+/,

    comment: _ => /\/\/(\\+(.|\r?\n)|[^\\\n])*|\/\*[^*]*\*+([^\/*][^*]*\*+)*\//,
  },
});
