// Nix expressions. A file is one expression. The external scanner produces
// the pieces of both kinds of string, the dollar escapes and the pieces of
// relative and absolute paths.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  impl: 1,
  or: 2,
  and: 3,
  eq: 4,
  compare: 5,
  update: 6,
  not: 7,
  plus: 8,
  mul: 9,
  concat: 10,
  has_attr: 11,
  negate: 12,
};

module.exports = grammar({
  name: 'nix',

  extras: $ => [
    /[\t-\r ]/,
    $.comment,
  ],

  supertypes: $ => [
    $._expression,
  ],

  externals: $ => [
    $.string_fragment,
    $._indented_string_fragment,
    $._path_start,
    $.path_fragment,
    $.dollar_escape,
    $._indented_dollar_escape,
  ],

  word: $ => $.keyword,

  rules: {
    source_code: $ => optional(field('expression', $._expression)),

    _expression: $ => $._expr_function_expression,

    keyword: _ => /assert|else|if|in|inherit|let|rec|then|with/,

    identifier: _ => /[a-zA-Z_][a-zA-Z0-9_'-]*/,

    integer_expression: _ => /[0-9]+/,

    float_expression: _ => /([1-9][0-9]*\.[0-9]*|0?\.[0-9]+)([Ee][+-]?[0-9]+)?/,

    variable_expression: $ => field('name', $.identifier),

    path_expression: $ => seq(
      alias($._path_start, $.path_fragment),
      repeat(choice(
        $.path_fragment,
        alias($._immediate_interpolation, $.interpolation),
      )),
    ),

    hpath_expression: $ => seq(
      alias(/~\/[a-zA-Z0-9\._\-\+\/]+/, $.path_fragment),
      repeat(choice(
        $.path_fragment,
        alias($._immediate_interpolation, $.interpolation),
      )),
    ),

    spath_expression: _ => /<[a-zA-Z0-9\._\-\+]+(\/[a-zA-Z0-9\._\-\+]+)*>/,

    uri_expression: _ => /[a-zA-Z][a-zA-Z0-9\+\-\.]*:[a-zA-Z0-9%\/\?:@\&=\+\$,\-_\.\!\~\*']+/,

    _expr_function_expression: $ => choice(
      $.function_expression,
      $.assert_expression,
      $.with_expression,
      $.let_expression,
      $._expr_if,
    ),

    function_expression: $ => choice(
      seq(field('universal', $.identifier), ':', field('body', $._expr_function_expression)),
      seq(field('formals', $.formals), ':', field('body', $._expr_function_expression)),
      seq(
        field('formals', $.formals), '@', field('universal', $.identifier),
        ':', field('body', $._expr_function_expression),
      ),
      seq(
        field('universal', $.identifier), '@', field('formals', $.formals),
        ':', field('body', $._expr_function_expression),
      ),
    ),

    formals: $ => choice(
      seq('{', '}'),
      seq('{', field('ellipses', $.ellipses), '}'),
      seq(
        '{',
        commaSep1(field('formal', $.formal)),
        optional(','),
        '}',
      ),
      seq(
        '{',
        commaSep1(field('formal', $.formal)),
        ',',
        field('ellipses', $.ellipses),
        '}',
      ),
    ),

    formal: $ => seq(
      field('name', $.identifier),
      optional(seq('?', field('default', $._expression))),
    ),

    ellipses: _ => '...',

    assert_expression: $ => seq(
      'assert',
      field('condition', $._expression),
      ';',
      field('body', $._expr_function_expression),
    ),

    with_expression: $ => seq(
      'with',
      field('environment', $._expression),
      ';',
      field('body', $._expr_function_expression),
    ),

    let_expression: $ => seq(
      'let',
      optional($.binding_set),
      'in',
      field('body', $._expr_function_expression),
    ),

    _expr_if: $ => choice(
      $.if_expression,
      $._expr_op,
    ),

    if_expression: $ => seq(
      'if',
      field('condition', $._expression),
      'then',
      field('consequence', $._expression),
      'else',
      field('alternative', $._expression),
    ),

    _expr_op: $ => choice(
      $.has_attr_expression,
      $.unary_expression,
      $.binary_expression,
      $._expr_apply_expression,
    ),

    has_attr_expression: $ => prec(PREC.has_attr, seq(
      field('expression', $._expr_op),
      field('operator', '?'),
      field('attrpath', $.attrpath),
    )),

    unary_expression: $ => choice(
      ...[
        ['!', PREC.not],
        ['-', PREC.negate],
      ].map(([operator, precedence]) => prec(precedence, seq(
        field('operator', operator),
        field('argument', $._expr_op),
      ))),
    ),

    binary_expression: $ => choice(
      ...[
        [prec.left, '==', PREC.eq],
        [prec.left, '!=', PREC.eq],
        [prec.left, '<', PREC.compare],
        [prec.left, '<=', PREC.compare],
        [prec.left, '>', PREC.compare],
        [prec.left, '>=', PREC.compare],
        [prec.left, '&&', PREC.and],
        [prec.left, '||', PREC.or],
        [prec.left, '+', PREC.plus],
        [prec.left, '-', PREC.plus],
        [prec.left, '*', PREC.mul],
        [prec.left, '/', PREC.mul],
        [prec.right, '->', PREC.impl],
        [prec.right, '//', PREC.update],
        [prec.right, '++', PREC.concat],
      ].map(([assoc, operator, precedence]) => assoc(precedence, seq(
        field('left', $._expr_op),
        field('operator', operator),
        field('right', $._expr_op),
      ))),
    ),

    _expr_apply_expression: $ => choice(
      $.apply_expression,
      $._expr_select_expression,
    ),

    apply_expression: $ => seq(
      field('function', $._expr_apply_expression),
      field('argument', $._expr_select_expression),
    ),

    _expr_select_expression: $ => choice(
      $.select_expression,
      $._expr_simple,
    ),

    select_expression: $ => choice(
      seq(
        field('expression', $._expr_simple),
        '.',
        field('attrpath', $.attrpath),
      ),
      seq(
        field('expression', $._expr_simple),
        '.',
        field('attrpath', $.attrpath),
        'or',
        field('default', $._expr_select_expression),
      ),
    ),

    _expr_simple: $ => choice(
      $.variable_expression,
      $.integer_expression,
      $.float_expression,
      $.string_expression,
      $.indented_string_expression,
      $.path_expression,
      $.hpath_expression,
      $.spath_expression,
      $.uri_expression,
      $.parenthesized_expression,
      $.attrset_expression,
      $.let_attrset_expression,
      $.rec_attrset_expression,
      $.list_expression,
    ),

    parenthesized_expression: $ => seq('(', field('expression', $._expression), ')'),

    attrset_expression: $ => seq('{', optional($.binding_set), '}'),

    let_attrset_expression: $ => seq('let', '{', optional($.binding_set), '}'),

    rec_attrset_expression: $ => seq('rec', '{', optional($.binding_set), '}'),

    string_expression: $ => seq(
      '"',
      repeat(choice(
        $.string_fragment,
        $.interpolation,
        $.escape_sequence,
        seq($.dollar_escape, alias('$', $.string_fragment)),
      )),
      '"',
    ),

    escape_sequence: _ => token.immediate(/\\[^$]/),

    indented_string_expression: $ => seq(
      '\'\'',
      repeat(choice(
        alias($._indented_string_fragment, $.string_fragment),
        $.interpolation,
        alias($._indented_escape_sequence, $.escape_sequence),
        seq(alias($._indented_dollar_escape, $.dollar_escape), alias('$', $.string_fragment)),
      )),
      '\'\'',
    ),

    _indented_escape_sequence: _ => token.immediate(/'''|''\\[^$]/),

    binding_set: $ => repeat1(field('binding', choice($.binding, $.inherit, $.inherit_from))),

    binding: $ => seq(
      field('attrpath', $.attrpath),
      '=',
      field('expression', $._expression),
      ';',
    ),

    inherit: $ => seq(
      'inherit',
      field('attrs', $.inherited_attrs),
      ';',
    ),

    inherit_from: $ => seq(
      'inherit',
      '(',
      field('expression', $._expression),
      ')',
      field('attrs', $.inherited_attrs),
      ';',
    ),

    attrpath: $ => seq(
      field('attr', attr($)),
      repeat(seq('.', field('attr', attr($)))),
    ),

    inherited_attrs: $ => repeat1(field('attr', attr($))),

    _immediate_interpolation: $ => seq(
      token.immediate('${'),
      field('expression', $._expression),
      '}',
    ),

    interpolation: $ => seq('${', field('expression', $._expression), '}'),

    list_expression: $ => seq('[', repeat(field('element', $._expr_select_expression)), ']'),

    comment: _ => token(choice(
      seq('#', /[^\n]*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),
  },
});

// A name in an attribute path or an inherit list.
function attr($) {
  return choice($.identifier, $.string_expression, $.interpolation);
}
