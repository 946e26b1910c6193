// Twig templates: a flat sequence of text, comments, output directives and
// statement directives. Block tags are not paired ("{% if %}", "{% else %}"
// and "{% endif %}" are siblings); the expression language inside the
// directives is parsed into a full tree.

const PREC = {
  binary: 1,
  test: 2,
  ternary: 4,
  unary: 5,
};

// Names: an ASCII letter, "_" or a code point from U+007F to U+00FF, then
// any of those or digits.
const NAME = /[a-zA-Z_\x7F-\xFF][a-zA-Z0-9_\x7F-\xFF]*/;

module.exports = grammar({
  name: 'twig',

  extras: _ => [/\s/],

  rules: {
    template: $ => repeat(choice($.content, $.comment, $.statement_directive, $.output_directive)),

    content: _ => prec.right(repeat1(/\{|[^{]+/)),

    // The body runs through the "#" of the first "#}".
    comment: _ => seq('{#', /([^#]|#+[^#}])*#+/, '}'),

    statement_directive: $ => seq(
      choice('{%', '{%-', '{%~'),
      $._statement,
      choice('%}', '-%}', '~%}'),
    ),

    _statement: $ => choice(
      $.assignment_statement,
      $.for_statement,
      $.if_statement,
      $.tag_statement,
      alias($.include_statement, $.tag_statement),
      alias($.with_tag_statement, $.tag_statement),
      $.macro_statement,
      $.import_statement,
      $.from_statement,
    ),

    assignment_statement: $ => seq(
      alias('set', $.keyword),
      $.variable,
      repeat(seq(',', $.variable)),
      optional(seq('=', $._expression, repeat(seq(',', $._expression)))),
    ),

    for_statement: $ => seq(
      alias('for', $.repeat),
      alias($._name, $.variable),
      repeat(seq(',', alias($._name, $.variable))),
      alias('in', $.keyword),
      $._expression,
    ),

    if_statement: $ => choice(
      seq(alias(choice('if', 'elseif'), $.conditional), $._expression),
      alias('else', $.conditional),
    ),

    // Any other tag, and the end tags of if and for.
    tag_statement: $ => seq(
      choice(alias($._name, $.tag), alias('endif', $.conditional), alias('endfor', $.repeat)),
      repeat($._expression),
    ),

    include_statement: $ => seq(
      alias(choice('include', 'embed'), $.tag),
      $._expression,
      repeat(choice(
        alias(choice('only', 'ignore missing'), $.attribute),
        seq(alias('with', $.attribute), $._expression),
      )),
    ),

    with_tag_statement: $ => seq(
      alias('with', $.tag),
      $._expression,
      optional(alias('only', $.attribute)),
    ),

    macro_statement: $ => seq(
      alias('macro', $.tag),
      alias($._name, $.method),
      optional($.parameters),
    ),

    parameters: $ => seq(
      '(',
      optional(seq($.parameter, repeat(seq(',', $.parameter)))),
      ')',
    ),

    parameter: $ => seq($._name, optional(seq('=', $._literal))),

    import_statement: $ => seq(
      alias('import', $.tag),
      $._expression,
      alias('as', $.keyword),
      alias($._name, $.name),
    ),

    from_statement: $ => seq(
      alias('from', $.tag),
      $._expression,
      alias('import', $.keyword),
      alias($._name, $.name),
      optional(seq(
        alias('as', $.keyword),
        alias($._name, $.name),
        repeat(seq(',', alias($._name, $.name))),
      )),
    ),

    output_directive: $ => seq(
      choice('{{', '{{-', '{{~'),
      $._expression,
      choice('}}', '-}}', '~}}'),
    ),

    // A filter chain belongs to the operand directly before it.
    _expression: $ => prec.right(seq(
      choice(
        $.variable,
        $._literal,
        $.function_call,
        $.binary_expression,
        $.test_expression,
        $.unary_expression,
        $.ternary_expression,
        seq('(', $._expression, ')'),
      ),
      repeat(seq('|', $.filter)),
    )),

    _literal: $ => choice($._string, $.number, $.boolean, $.null, $.array, $.hash),

    _string: $ => choice($.string, $.interpolated_string),

    _name: _ => NAME,

    // One subscript or slice at most, and only at the end.
    variable: $ => prec.right(seq(
      $._name,
      repeat(seq(choice('.', '?.'), $._name)),
      optional(seq(
        '[',
        choice($._expression, seq(optional($._expression), ':', optional($._expression))),
        ']',
      )),
    )),

    boolean: _ => choice('true', 'false'),

    null: _ => 'null',

    string: _ => /'([^'\\]|\\[^\n])*'/,

    number: _ => /\d+(\.\d+)?([eE][+-]\d+)?/,

    interpolated_string: $ => seq(
      '"',
      repeat(choice(/\\(.|\n)/, /[^"#\\]+/, seq('#{', $._expression, '}'))),
      '"',
    ),

    array: $ => seq(
      '[',
      optional(seq($._expression, repeat(seq(',', $._expression)))),
      ']',
    ),

    hash: $ => seq(
      '{',
      optional(seq($._hash_entry, repeat(seq(',', $._hash_entry)))),
      optional(','),
      '}',
    ),

    _hash_entry: $ => seq(optional($.hash_key), alias($._expression, $.hash_value)),

    hash_key: $ => seq(
      choice(alias($._name, $.name), $._string, $.number, seq('(', $._expression, ')')),
      ':',
    ),

    function_call: $ => seq(alias($.variable, $.function_identifier), $.arguments),

    arguments: $ => seq(
      '(',
      optional(seq($.argument, repeat(seq(',', $.argument)))),
      ')',
    ),

    argument: $ => seq(optional($.argument_name), alias($._expression, $.argument_value)),

    argument_name: _ => seq(NAME, '='),

    filter: $ => prec.right(seq(
      alias($.variable, $.filter_identifier),
      optional(alias($.filter_arguments, $.arguments)),
    )),

    filter_arguments: $ => seq(
      '(',
      optional(seq(
        alias($.filter_call_argument, $.argument),
        repeat(seq(',', alias($.filter_call_argument, $.argument))),
      )),
      ')',
    ),

    filter_call_argument: $ => seq(
      optional($.argument_name),
      choice(alias($._expression, $.argument_value), $.arrow_function),
    ),

    arrow_function: $ => seq(
      choice(
        alias($._name, $.name),
        seq('(', optional(seq(alias($._name, $.name), repeat(seq(',', alias($._name, $.name))))), ')'),
      ),
      '=>',
      $._expression,
    ),

    binary_expression: $ => prec.right(PREC.binary, seq(
      $._expression,
      alias($.binary_operator, $.operator),
      $._expression,
    )),

    binary_operator: _ => choice(
      'in', 'or', 'and', 'b-or', 'b-xor', 'b-and', '==', '!=', '<=>', '<', '>', '>=', '<=',
      'not in', 'matches', 'starts with', 'ends with', '..', '+', '-', '~', '*', '/', '//', '%',
      '**', '??', '?:',
    ),

    test_expression: $ => prec.right(PREC.test, seq(
      $._expression,
      alias($._test_operator, $.operator),
      alias(repeat1(NAME), $.test),
      optional($.arguments),
      optional(seq($.binary_operator, $._expression)),
    )),

    unary_expression: $ => prec(PREC.unary, seq(alias($._unary_operator, $.operator), $._expression)),

    _unary_operator: _ => choice('+', '-', 'not'),

    // The two-operand form closes before any operator that follows its
    // second operand.
    ternary_expression: $ => prec.left(PREC.ternary, seq(
      $._expression,
      '?',
      $._expression,
      optional(seq(':', $._expression)),
    )),

    _test_operator: _ => choice('is', 'is not'),
  },
});
