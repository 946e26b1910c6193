module.exports = grammar({
  name: 'example',
  supertypes: $ => [$._expression],
  rules: {
    program: $ => repeat($.statement),
    statement: $ => seq($._binding, ';'),
    _binding: $ => seq(
      field('name', $.identifier),
      field('operator', $.assign),
      field('value', $._expression),
    ),
    _expression: $ => choice($.identifier, $._literal, $.call, $.group),
    _literal: $ => choice($.number, alias($.text, $.string)),
    call: $ => seq(
      field('function', $.identifier),
      '(',
      repeat(field('argument', $._expression)),
      ')',
    ),
    group: $ => seq('[', alias($._binding, $.pair), ']'),
    assign: $ => /=|:=/,
    identifier: $ => /[a-z]+/,
    number: $ => /\d+/,
    text: $ => /"[^"]*"/,
  }
});
