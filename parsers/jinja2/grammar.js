// Jinja2 templates, shallowly: template text leaves no node, a statement
// "{% ... %}" is one opaque node, a comment shows only its opener, and the
// value of an output "{{ ... }}" is a single literal, name or call.

const DIGITS = '[0-9](_?[0-9])*';
const FRACTION = `${DIGITS}_?`;
const EXPONENT = `[eE][+-]?${DIGITS}_?`;

module.exports = grammar({
  name: 'jinja2',

  extras: _ => [/\s/],

  rules: {
    source_file: $ => repeat(choice($._jinja_value, $.jinja_expression, $._jinja_comment, $._text)),

    _jinja_value: $ => seq('{{', $._expr, '}}'),

    // The rest of the statement, through the first "%}".
    jinja_expression: _ => seq('{%', /([^%]|%[^}])*%\}/),

    // The rest of the comment, through the last "#}" the text can reach.
    _jinja_comment: _ => seq('{#', /([^#]|#[^}])*#+\}/),

    _expr: $ => choice(
      $.identifier,
      $.fn_call,
      $.lit_string,
      $.bool,
      $.list,
      $.dict,
      $.integer,
      $.float,
    ),

    fn_call: $ => seq(field('fn_name', $.identifier), field('argument_list', $.argument_list)),

    argument_list: $ => seq(
      '(',
      optional(seq(
        choice($._expr, $.kwarg),
        repeat(seq(',', choice($._expr, $.kwarg))),
      )),
      optional(','),
      ')',
    ),

    lit_string: _ => choice(
      seq('\'', /(\\'|[^'])*/, '\''),
      seq('"', /(\\"|[^"])*/, '"'),
    ),

    bool: _ => choice('True', 'False'),

    list: $ => seq(
      '[',
      optional(seq($._expr, repeat(seq(',', $._expr)))),
      optional(','),
      ']',
    ),

    dict: $ => seq(
      '{',
      optional(seq($.pair, repeat(seq(',', $.pair)))),
      optional(','),
      '}',
    ),

    pair: $ => seq(field('key', $.lit_string), ':', field('value', $._expr)),

    identifier: $ => $._identifier,

    kwarg: $ => seq(field('key', $.identifier), '=', field('value', $._expr)),

    _text: _ => /([^{]|\{[^{%#])+/,

    _identifier: _ => /[a-zA-Z_][a-zA-Z0-9_]*/,

    integer: _ => new RegExp(`${DIGITS}|[+-]_?${DIGITS}`),

    float: _ => new RegExp([
      `${DIGITS}_?\\.(${FRACTION})?(${EXPONENT})?`,
      `${DIGITS}_?${EXPONENT}`,
      `[+-]${DIGITS}_?\\.(${FRACTION})?(${EXPONENT})?`,
      `[+-]?\\.${FRACTION}(${EXPONENT})?`,
    ].join('|')),
  },
});
