// Yul organised as objects: each object holds one code section followed by
// nested objects and data sections. Keywords are plain tokens of the main
// lexer (no word token), so a keyword's text is an identifier wherever the
// parser does not expect that keyword.

module.exports = grammar({
  name: 'yul',

  extras: $ => [
    /[\s\u00A0\u200B\u2060\uFEFF]/,
    $.comment,
  ],

  rules: {
    source_file: $ => repeat1($.object),

    // Every child from the opening brace to the closing brace is a `body`.
    object: $ => seq(
      'object',
      field('name', $.stringLiteral),
      field('body', '{'),
      field('body', $.code),
      field('body', repeat(choice($.object, $.data))),
      field('body', '}'),
    ),

    code: $ => seq('code', field('body', $.block)),

    data: $ => seq(
      'data',
      field('key', $.stringLiteral),
      field('value', choice($.hexLiteral, $.stringLiteral)),
    ),

    block: $ => seq('{', repeat($.statement), '}'),

    statement: $ => choice(
      $.block,
      $.functionDefinition,
      $.variableDeclaration,
      $.assignment,
      $.if,
      $.expression,
      $.switch,
      $.forLoop,
      $.breakContinue,
      $.leave,
    ),

    // A definition has no body of its own: a block written after it is the
    // next statement of the enclosing block.
    functionDefinition: $ => seq(
      'function',
      field('name', $.identifier),
      '(',
      optional(field('parameters', $.typedIdentifierList)),
      ')',
      optional(seq('->', field('returns', $.typedIdentifierList))),
    ),

    variableDeclaration: $ => seq(
      'let',
      field('left', $.typedIdentifierList),
      optional(seq(':=', field('right', $.expression))),
    ),

    assignment: $ => seq(
      field('left', $.identifierList),
      ':=',
      field('right', $.expression),
    ),

    expression: $ => choice($.functionCall, $.identifier, $.literal),

    if: $ => seq('if', $.expression, $.block),

    switch: $ => seq(
      'switch',
      field('value', $.expression),
      choice(
        seq(field('body', repeat1($.case)), optional(field('body', $.default))),
        field('body', $.default),
      ),
    ),

    case: $ => seq('case', field('value', $.literal), $.block),

    default: $ => seq('default', $.block),

    forLoop: $ => seq('for', $.block, $.expression, $.block, $.block),

    breakContinue: $ => choice('break', 'continue'),

    leave: $ => 'leave',

    functionCall: $ => seq(
      field('name', $.identifier),
      '(',
      optional(seq($.expression, repeat(seq(',', $.expression)))),
      ')',
    ),

    identifier: $ => /[a-zA-Z_$][a-zA-Z0-9_$.]*/,

    identifierList: $ => seq($.identifier, repeat(seq(',', $.identifier))),

    typeName: $ => $.identifier,

    typedIdentifierList: $ => seq(
      $.identifier,
      optional(seq(':', $.typeName)),
      repeat(seq(',', $.identifier, optional(seq(':', $.typeName)))),
    ),

    literal: $ => seq(
      choice(
        $.numberLiteral,
        $.stringLiteral,
        $.trueLiteral,
        $.falseLiteral,
        $.hexLiteral,
      ),
      optional(seq(':', $.typeName)),
    ),

    numberLiteral: $ => choice($.hexNumber, $.decimalNumber),

    // Only whole pairs of hexadecimal digits, between matching quotes.
    hexLiteral: $ => /hex("([0-9a-fA-F][0-9a-fA-F])*"|'([0-9a-fA-F][0-9a-fA-F])*')/,

    // A backslash escapes anything but NUL and line feed, so an escaped
    // carriage return stays inside the string.
    stringLiteral: $ => /"([^\x00\n\r"\\]|\\[^\x00\n])*"/,

    trueLiteral: $ => 'true',

    falseLiteral: $ => 'false',

    hexNumber: $ => /0x[0-9a-fA-F]+/,

    decimalNumber: $ => /[0-9]+/,

    // Block comments do not nest; a line comment keeps a carriage return
    // that precedes the line feed.
    comment: $ => token(choice(
      seq('//', /[^\n]*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),
  },
});
