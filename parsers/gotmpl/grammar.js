// Go templates: literal text interleaved with actions between "{{" and "}}"
// (either delimiter may carry a trim marker). An action holds a comment, a
// pipeline or a control structure.
//
// Between actions white space belongs to the text; inside an argument list
// it is a token that separates the arguments; elsewhere inside an action it
// is skipped.

const DIGITS = '[0-9](_?[0-9])*';
const HEX_DIGITS = '[0-9a-fA-F](_?[0-9a-fA-F])*';
const EXPONENT = `[eE][+-]?${DIGITS}`;

const INT_BODY = [
  '0',
  '[1-9](_?[0-9])*',
  '0(_?[0-7])+',
  '0[bB]_?[01](_?[01])*',
  '0[oO]_?[0-7](_?[0-7])*',
  `0[xX]_?${HEX_DIGITS}`,
];
const DECIMAL_FLOAT = [
  `${DIGITS}\\.(${DIGITS})?(${EXPONENT})?`,
  `${DIGITS}${EXPONENT}`,
  `\\.${DIGITS}(${EXPONENT})?`,
];
// A hexadecimal float may carry a sign of its own after the number's sign.
const HEX_FLOAT = `[+-]?0[xX](_?${HEX_DIGITS}(\\.(${HEX_DIGITS})?)?|\\.${HEX_DIGITS})[pP][+-]?${DIGITS}`;

const signed = (alternatives) => new RegExp(`[+-]?(${alternatives.map((a) => `(${a})`).join('|')})`);

module.exports = grammar({
  name: 'gotmpl',

  extras: _ => [/\s/],

  conflicts: $ => [
    [$._else_if_clause],
    [$._else_with_clause],
    [$._else_clause],
  ],

  rules: {
    template: $ => repeat($._block),

    _block: $ => choice($.yaml_no_injection_text, $.text, $._action),

    // A lone "-" (after white space only) right before "{" or the end of the
    // input. Between actions white space may begin a text, so the lexer keeps
    // the white space before the "-" in the token; inside an action, and in
    // error recovery, it is skipped as everywhere else.
    yaml_no_injection_text: _ => '-',

    text: _ => choice(/[^{]+/, /\{/),

    _action: $ => choice(
      $._comment_action,
      $._pipeline_action,
      $.if_action,
      $.range_action,
      $.break_action,
      $.continue_action,
      $.template_action,
      $.define_action,
      $.block_action,
      $.with_action,
    ),

    _action_end: $ => seq($._left_delimiter, 'end', $._right_delimiter),

    // The comment follows the delimiter directly; after it comes "}}", or
    // one white-space character and "-}}".
    _comment_action: $ => seq(
      $._left_delimiter,
      $.comment,
      choice(
        token.immediate('}}'),
        seq(token.immediate(/\s/), token.immediate('-}}')),
      ),
    ),

    _pipeline_action: $ => seq($._left_delimiter, $._pipeline, $._right_delimiter),

    if_action: $ => seq(
      $._left_delimiter,
      'if',
      field('condition', $._pipeline),
      $._right_delimiter,
      field('consequence', repeat($._block)),
      repeat($._else_if_clause),
      optional($._else_clause),
      $._action_end,
    ),

    _else_if_clause: $ => prec.dynamic(1, seq(
      $._left_delimiter,
      'else',
      'if',
      field('condition', $._pipeline),
      $._right_delimiter,
      field('option', repeat($._block)),
    )),

    _else_clause: $ => prec.dynamic(2, seq(
      $._left_delimiter,
      'else',
      $._right_delimiter,
      field('alternative', repeat($._block)),
    )),

    _else_with_clause: $ => prec.dynamic(1, seq(
      $._left_delimiter,
      'else',
      'with',
      field('condition', $._pipeline),
      $._right_delimiter,
      field('option', repeat($._block)),
    )),

    range_variable_definition: $ => seq(
      field('index', $.variable),
      ',',
      field('element', $.variable),
      ':=',
      field('range', $._pipeline),
    ),

    range_action: $ => seq(
      $._left_delimiter,
      'range',
      choice($.range_variable_definition, field('range', $._pipeline)),
      $._right_delimiter,
      field('body', repeat($._block)),
      optional(seq(
        $._left_delimiter,
        'else',
        $._right_delimiter,
        field('alternative', repeat($._block)),
      )),
      $._left_delimiter,
      'end',
      $._right_delimiter,
    ),

    break_action: $ => seq($._left_delimiter, 'break', $._right_delimiter),

    continue_action: $ => seq($._left_delimiter, 'continue', $._right_delimiter),

    template_action: $ => seq(
      $._left_delimiter,
      'template',
      field('name', $._string_literal),
      optional(field('argument', $._pipeline)),
      $._right_delimiter,
    ),

    define_action: $ => seq(
      $._left_delimiter,
      'define',
      field('name', $._string_literal),
      $._right_delimiter,
      field('body', repeat($._block)),
      $._left_delimiter,
      'end',
      $._right_delimiter,
    ),

    block_action: $ => seq(
      $._left_delimiter,
      'block',
      field('name', $._string_literal),
      field('argument', $._pipeline),
      $._right_delimiter,
      field('body', repeat($._block)),
      $._left_delimiter,
      'end',
      $._right_delimiter,
    ),

    with_action: $ => seq(
      $._left_delimiter,
      'with',
      field('condition', $._pipeline),
      $._right_delimiter,
      field('consequence', repeat($._block)),
      repeat($._else_with_clause),
      optional($._else_clause),
      $._action_end,
    ),

    _pipeline: $ => choice(
      $.variable_definition,
      $.assignment,
      $.chained_pipeline,
      $.parenthesized_pipeline,
      $.method_call,
      $.function_call,
      $._expression,
    ),

    variable_definition: $ => seq(
      field('variable', $.variable),
      ':=',
      field('value', $._pipeline),
    ),

    assignment: $ => seq(
      field('variable', $.variable),
      '=',
      field('value', $._pipeline),
    ),

    chained_pipeline: $ => prec.left(1, seq($._pipeline, '|', $._pipeline)),

    parenthesized_pipeline: $ => seq('(', $._pipeline, ')'),

    method_call: $ => seq(
      field('method', choice($.selector_expression, $.field)),
      field('arguments', $.argument_list),
    ),

    function_call: $ => seq(
      field('function', $.identifier),
      optional(field('arguments', $.argument_list)),
    ),

    // White space between arguments, and after the last one, is a token of
    // the list.
    argument_list: $ => prec.right(seq(
      $._pipeline,
      repeat(seq(/\s+/, $._pipeline)),
      optional(/\s+/),
    )),

    _expression: $ => choice(
      $.selector_expression,
      $.field,
      $.variable,
      $.dot,
      $._literal,
    ),

    selector_expression: $ => seq(
      field('operand', choice(
        $.identifier,
        $.parenthesized_pipeline,
        $.selector_expression,
        $.field,
        $.variable,
      )),
      token.immediate('.'),
      field('field', $._field_identifier),
    ),

    _field_identifier: $ => alias($.identifier, $.field_identifier),

    field: $ => seq('.', field('name', $.identifier)),

    // The name of a variable may begin with a digit ("$1").
    variable: $ => seq('$', optional(field('name', alias(/[_\p{L}0-9]+/, $.identifier)))),

    identifier: _ => /[_\p{L}][_\p{L}0-9]*/,

    _literal: $ => choice(
      $.int_literal,
      $.float_literal,
      $.imaginary_literal,
      $.rune_literal,
      $.nil,
      $._boolean_literal,
      $._string_literal,
    ),

    int_literal: _ => token(signed(INT_BODY)),
    float_literal: _ => token(signed(DECIMAL_FLOAT.concat(HEX_FLOAT))),
    imaginary_literal: _ => token(seq(signed([DIGITS].concat(INT_BODY, DECIMAL_FLOAT, HEX_FLOAT)), 'i')),
    rune_literal: _ => token(seq(
      '\'',
      choice(
        /[^'\\]/,
        seq('\\', choice(
          /[abfnrtv\\'"]/,
          /[0-7]{3}/,
          /x[0-9a-fA-F]{2}/,
          /u[0-9a-fA-F]{4}/,
          /U[0-9a-fA-F]{8}/,
        )),
      ),
      '\'',
    )),

    _boolean_literal: $ => choice($.true, $.false),
    true: _ => 'true',
    false: _ => 'false',
    nil: _ => 'nil',

    dot: _ => '.',

    _string_literal: $ => choice($.raw_string_literal, $.interpreted_string_literal),

    raw_string_literal: _ => token(seq('`', /[^`]*/, '`')),

    interpreted_string_literal: $ => seq(
      '"',
      repeat(choice(
        token.immediate(prec(1, /[^"\\\n]+/)),
        $.escape_sequence,
      )),
      token.immediate('"'),
    ),

    escape_sequence: _ => token.immediate(seq(
      '\\',
      choice(
        /[^xuU0-9]/,
        /[0-9]{1,3}/,
        /x[0-9a-fA-F]{2}/,
        /u[0-9a-fA-F]{4}/,
        /U[0-9a-fA-F]{8}/,
      ),
    )),

    comment: _ => token.immediate(seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/')),

    // The trim marker takes the one white-space character after it.
    _left_delimiter: _ => choice('{{', alias(token(seq('{{-', /\s/)), '{{-')),

    _right_delimiter: _ => choice('}}', '-}}'),
  },
});
