// Tera templates: text with expression tags "{{ ... }}", statement tags
// "{% ... %}" and comments "{# ... #}", with "-" trimming marks, and an
// optional front matter. Template text, raw bodies and the front matter's
// delimiters come from the external scanner.

const PREC = {
  or: 1,
  and: 2,
  not: 3,
  comparison: 4,
  filter: 5,
  additive: 6,
  multiplicative: 7,
  negation: 8,
  member: 9,
};

const open = () => choice('{%', '{%-');
const close = () => choice('%}', '-%}');

module.exports = grammar({
  name: 'tera',

  extras: _ => [/\s/],

  externals: $ => [
    $.frontmatter_delimiter,
    $.content,
    $.raw_content,
  ],

  inline: $ => [$._expression],

  // After a clause's head or body, a "{%" may close the clause or open a
  // statement inside it: the keyword after it decides.
  conflicts: $ => [
    [$.elif_clause],
    [$.else_clause],
  ],

  rules: {
    source_file: $ => seq(optional($.frontmatter), repeat($._template)),

    frontmatter: $ => seq($.frontmatter_delimiter, repeat($._template), $.frontmatter_delimiter),

    _template: $ => choice($.expression_tag, $._statement_tag, $.comment_tag, $.content),

    _statement_tag: $ => choice(
      $.if_statement,
      $.for_statement,
      $.for_break_statement,
      $.for_continue_statement,
      $.set_statement,
      $.include_statement,
      $.import_statement,
      $.extends_statement,
      $.macro_statement,
      $.filter_statement,
      $.block_statement,
      $.raw_statement,
    ),

    _expression: $ => choice(
      $._literal,
      $._value,
      $.binary_expression,
      $.filter_expression,
      $.unary_expression,
      $.test_expression,
    ),

    _literal: $ => choice($.string, $.bool, $.number),

    _value: $ => choice(
      $.identifier,
      $.array,
      $.call_expression,
      $.member_expression,
      $.parenthesized_expression,
    ),

    string: _ => choice(
      seq('\'', repeat(/[^']/), '\''),
      seq('"', repeat(/[^"]/), '"'),
      seq('`', repeat(/[^`]/), '`'),
    ),

    array: $ => seq(
      '[',
      optional(seq($._expression, repeat(seq(',', $._expression)), optional(','))),
      ']',
    ),

    // One accessor each: "a.b[c]" is an index into the member "a.b".
    member_expression: $ => prec.left(PREC.member, seq(
      field('value', choice(
        $.identifier,
        $.array,
        $.call_expression,
        $.member_expression,
        $.parenthesized_expression,
      )),
      repeat1(choice(
        seq('.', field('property', $.identifier)),
        seq('[', field('index', $._expression), ']'),
      )),
    )),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    binary_expression: $ => choice(...[
      [PREC.multiplicative, choice('*', '/', '%')],
      [PREC.additive, choice('+', '-', '~')],
      [PREC.comparison, choice('==', '!=', '<', '>', '<=', '>=', 'in')],
      [PREC.comparison, seq('not', 'in')],
      [PREC.and, 'and'],
      [PREC.or, 'or'],
    ].map(([precedence, operator]) => prec.left(precedence, seq(
      field('left', $._expression),
      field('operator', operator),
      field('right', $._expression),
    )))),

    filter_expression: $ => prec.left(PREC.filter, seq(
      field('value', $._expression),
      field('operator', '|'),
      field('filter', $.identifier),
      optional(field('arguments', $.argument_list)),
    )),

    unary_expression: $ => choice(
      prec(PREC.negation, seq('-', $._expression)),
      prec(PREC.not, seq('not', $._expression)),
    ),

    assignment_expression: $ => seq(
      field('left', choice($.identifier, $.member_expression)),
      field('operator', '='),
      field('right', $._expression),
    ),

    keyword_argument: $ => seq(field('name', $.identifier), '=', field('value', $._expression)),

    argument_list: $ => seq(
      '(',
      optional(seq(
        $.keyword_argument,
        repeat(seq(',', $.keyword_argument)),
        optional(','),
      )),
      ')',
    ),

    call_expression: $ => seq(
      optional(seq(field('scope', $.identifier), '::')),
      field('name', $.identifier),
      field('arguments', $.argument_list),
    ),

    test_expression: $ => seq(
      field('value', choice($.identifier, $.member_expression)),
      'is',
      optional('not'),
      field('test', $.identifier),
      optional(seq(
        '(',
        field('argument', $._expression),
        repeat(seq(',', field('argument', $._expression))),
        ')',
      )),
    ),

    expression_tag: $ => seq(choice('{{', '{{-'), $._expression, choice('}}', '-}}')),

    if_statement: $ => seq(
      open(), 'if', field('condition', $._expression), close(),
      field('consequence', repeat($._template)),
      field('alternative', repeat($.elif_clause)),
      optional(field('alternative', $.else_clause)),
      open(), 'endif', close(),
    ),

    elif_clause: $ => seq(
      open(), field('condition', 'elif'), field('condition', $._expression), close(),
      field('consequence', repeat($._template)),
    ),

    else_clause: $ => seq(
      open(), 'else', close(),
      field('consequence', repeat($._template)),
    ),

    for_statement: $ => seq(
      open(),
      'for',
      field('left', $.identifier),
      optional(seq(field('left', ','), field('left', $.identifier))),
      'in',
      field('right', $._expression),
      close(),
      field('body', repeat($._template)),
      optional(field('alternative', $.else_clause)),
      open(), 'endfor', close(),
    ),

    for_break_statement: _ => seq(open(), 'break', close()),

    for_continue_statement: _ => seq(open(), 'continue', close()),

    set_statement: $ => seq(open(), choice('set', 'set_global'), $.assignment_expression, close()),

    include_statement: $ => seq(
      open(),
      'include',
      choice($.string, $.array),
      optional(seq('ignore', 'missing')),
      close(),
    ),

    import_statement: $ => seq(open(), 'import', $.string, 'as', field('scope', $.identifier), close()),

    extends_statement: $ => seq(open(), 'extends', $.string, close()),

    optional_parameter: $ => seq(field('name', $.identifier), '=', field('value', $._literal)),

    parameter_list: $ => seq(
      '(',
      optional(seq(
        choice(field('parameter', $.identifier), $.optional_parameter),
        repeat(seq(',', choice(field('parameter', $.identifier), $.optional_parameter))),
        optional(','),
      )),
      ')',
    ),

    macro_statement: $ => seq(
      open(), 'macro', field('name', $.identifier), field('parameters', $.parameter_list), close(),
      field('body', repeat($._template)),
      open(), 'endmacro', optional($.identifier), close(),
    ),

    filter_statement: $ => seq(
      open(), 'filter', field('filter', $.identifier), optional(field('arguments', $.argument_list)), close(),
      repeat($._template),
      open(), 'endfilter', close(),
    ),

    block_statement: $ => seq(
      open(), 'block', $.identifier, close(),
      repeat($._template),
      open(), 'endblock', optional($.identifier), close(),
    ),

    raw_statement: $ => seq(
      open(), 'raw', close(),
      optional(field('body', $.raw_content)),
      open(), 'endraw', close(),
    ),

    bool: _ => token(choice('true', 'false', 'True', 'False')),

    number: _ => /[+-]?\d+(\.\d+)?/,

    identifier: _ => /[a-zA-Z0-9_]+/,

    // Through the first "#}".
    comment_tag: _ => /\{#([^#]|#+[^#}])*#+\}/,
  },
});
