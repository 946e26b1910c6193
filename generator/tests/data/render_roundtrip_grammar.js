// The grammar of the symbol-numbering example (word token, externals, inline rule,
// aliases, fields, repetitions); its tables are checked through the runtime.
module.exports = grammar({
  name: 'roundtrip',
  word: $ => $.identifier,
  externals: $ => [$.heredoc, ';'],
  extras: $ => [/\s/, $.comment],
  inline: $ => [$._atom],
  rules: {
    program: $ => repeat($._statement),
    _statement: $ => choice($.assignment, $.call, $.block),
    block: $ => seq('{', repeat($._statement), '}'),
    assignment: $ => seq(field('left', $.identifier), '=', field('right', $._expr), ';'),
    call: $ => seq(alias($.identifier, $.callee), token.immediate('('),
                optional(seq($._expr, repeat(seq(',', $._expr)))), ')', ';'),
    _expr: $ => choice($._atom, $.binary, $.heredoc),
    binary: $ => prec.left(1, seq(field('left', $._expr), '+', field('right', $._expr))),
    _atom: $ => choice($.identifier, $.number, $.string, $.paren, alias($._tag, $.tag)),
    paren: $ => seq('(', $._expr, ')'),
    string: $ => seq('"', repeat(choice(/[^"\\]+/, $.escape)), '"'),
    escape: $ => token.immediate(/\\./),
    identifier: $ => /[a-z_]+/,
    number: $ => token(seq(/\d+/, optional(seq('.', /\d+/)))),
    _tag: $ => /@[a-z]+/,
    comment: $ => token(seq('#', /.*/)),
  }
});
