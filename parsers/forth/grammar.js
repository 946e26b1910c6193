// Forth source text: a flat sequence of colon definitions, comments,
// strings, numbers, built-in words of four word sets, and plain words.

// The built-in words of each set, in the order that numbers their tokens.
const CONTROL_FLOW = [
  'IF', 'THEN', 'ELSE', 'BEGIN', 'UNTIL', 'WHILE', 'REPEAT', 'AGAIN',
  'DO', 'LOOP', '+LOOP', '?DO', 'UNLOOP', 'LEAVE', 'EXIT', 'RECURSE',
  'CASE', 'OF', 'ENDOF', 'ENDCASE',
];

const IO = [
  '.', 'EMIT', 'TYPE', 'SPACE', 'SPACES', 'CR', '."', '.S',
  '.R', 'U.', 'U.R', 'KEY', 'ACCEPT', 'WORD', 'PARSE', 'PARSE-NAME',
  '.("',
];

const CORE = [
  'INCLUDE', '!', '#', '#>', '#S', '\'', '+!', ',',
  '2!', '2@', '<#', '>BODY', '>IN', '>NUMBER', '@', 'ABORT',
  'ABORT"', 'ALIGN', 'ALIGNED', 'ALLOT', 'BASE', 'BL', 'C!', 'C,',
  'C@', 'CELL+', 'CELLS', 'CHAR', 'CHAR+', 'CHARS', 'CONSTANT', 'COUNT',
  'CREATE', 'DECIMAL', 'DEPTH', 'DOES>', 'ENVIRONMENT?', 'EVALUATE', 'EXECUTE', 'FILL',
  'FIND', 'HERE', 'HOLD', 'I', 'IMMEDIATE', 'J', 'MOVE', 'POSTPONE',
  'QUIT', 'S"', 'S>D', 'SIGN', 'SOURCE', 'STATE', 'VARIABLE', '[',
  '[\']', '[CHAR]', ':NONAME', 'ACTION-OF', 'BUFFER:', 'C"', 'COMPILE,', 'DEFER',
  'DEFER!', 'DEFER@', 'ERASE', 'FALSE', 'HEX', 'HOLDS', 'IS', 'MARKER',
  'PAD', 'REFILL', 'RESTORE-INPUT', 'S\\"', 'SAVE-INPUT', 'SOURCE-ID', 'TO', 'TRUE',
  'UNUSED', 'VALUE', 'WITHIN', '[COMPILE]',
];

const OPERATOR = [
  '=', '+', '-', '/', '*', '*/', '>', '<',
  'MOD', '/MOD', '*/MOD', 'FM/MOD', 'SM/REM', '1+', '1-', '2*',
  '2/', 'M*', 'UM*', 'UM/MOD', 'ABS', 'NEGATE', 'MIN', 'MAX',
  'AND', 'OR', 'XOR', 'INVERT', 'LSHIFT', 'RSHIFT', '<>', '0<',
  '0=', '0>', '0<>', 'U<', 'U>', 'DUP', 'DROP', 'SWAP',
  'OVER', 'ROT', 'NIP', 'TUCK', 'PICK', 'ROLL', '2DUP', '2DROP',
  '2SWAP', '2OVER', '>R', 'R>', 'R@', '2>R', '2R>', '2R@',
  '?DUP',
];

// A built-in word as a pattern: ASCII letters in either case, every other
// character as itself.
const builtin = word => new RegExp([...word].map(c => {
  if (/[A-Za-z]/.test(c)) return `[${c.toUpperCase()}${c.toLowerCase()}]`;
  if ('\\.+*?()[]{}|^$'.includes(c)) return `\\${c}`;
  return c;
}).join(''));

module.exports = grammar({
  name: 'forth',

  extras: _ => [/[\t-\r ]/],

  rules: {
    source_file: $ => repeat(choice($._definition, $._tokens)),

    _definition: $ => $.word_definition,

    _tokens: $ => choice($.comment, $.builtin, $.number, $.string, $.word),

    string: _ => choice(/[sScC]" [^"]*"/, /\." [^"]*"/),

    number: $ => choice(
      $.character_literal,
      $.hex_number,
      $.binary_number,
      $.octal_number,
      $.float_number,
      $.double_cell_number,
      $.decimal_number,
    ),

    character_literal: _ => /'[0-9A-Za-z_]'/,

    hex_number: _ => /-?(\$|0[xX])[0-9a-fA-F]+/,

    binary_number: _ => /-?%[01]+/,

    octal_number: _ => /-?&[0-9]+/,

    float_number: _ => /-?[0-9]+\.[0-9]+([eE][+-]?[0-9]+)?/,

    double_cell_number: _ => /-?[0-9]+\./,

    decimal_number: _ => /-?[0-9]+/,

    builtin: $ => choice($.control_flow, $.io, $.core, $.operator),

    word_definition: $ => seq(
      $.start_definition,
      $.word,
      repeat1($._tokens),
      $.end_definition,
    ),

    start_definition: _ => ':',

    end_definition: _ => ';',

    comment: $ => choice($.line_comment, $.stack_effect, $.block_comment),

    line_comment: _ => /\\[^\n]*/,

    // Parenthesised comments do not nest; two adjacent hyphens make one a
    // stack effect.
    stack_effect: _ => /\( [^)]*--[^)]*\)/,

    block_comment: _ => /\( ([^)-]|-[^)-])*-?\)/,

    control_flow: _ => choice(...CONTROL_FLOW.map(builtin)),

    io: _ => choice(...IO.map(builtin)),

    core: _ => choice(...CORE.map(builtin)),

    operator: _ => choice(...OPERATOR.map(builtin)),

    word: _ => /[^\x00\t-\r ]+/,
  },
});
