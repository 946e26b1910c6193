// Ninja build files. Line ends and the indentation of body lines are tokens
// of the main lexer; there is no external scanner.

module.exports = grammar({
  name: 'ninja',

  extras: $ => [$.comment, /\r? /],

  word: $ => $.identifier,

  rules: {
    manifest: $ => repeat($._stmt),

    _stmt: $ => choice(
      $._nl,
      $.pool,
      $.rule,
      $.let,
      $.default,
      $.build,
      $.include,
      $.subninja,
    ),

    pool: $ => seq('pool', field('name', $.identifier), $._nl, $.body),

    rule: $ => seq('rule', field('name', $.identifier), $._nl, $.body),

    let: $ => seq(field('name', $.identifier), '=', field('value', $.text), $._nl),

    default: $ => seq('default', $._targets, $._nl),

    build: $ => seq(
      'build',
      optional(field('explicit', alias($.targets, $.outputs))),
      optional(seq('|', field('implict', alias($.targets, $.outputs)))),
      ':',
      field('rule', $.identifier),
      optional(field('explicit', alias($.targets, $.dependencies))),
      optional(seq('|', field('implict', alias($.targets, $.dependencies)))),
      optional(seq('||', field('order_only', alias($.targets, $.dependencies)))),
      optional(seq('|@', field('validation', alias($.targets, $.dependencies)))),
      $._nl,
      optional($.body),
    ),

    include: $ => seq('include', $.path, $._nl),

    subninja: $ => seq('subninja', $.path, $._nl),

    body: $ => repeat1(seq($._indent, $.let)),

    text: $ => repeat1(choice(/[^\x00\n$]+/, $._escape)),

    _targets: $ => $.targets,

    targets: $ => seq(alias(token(repeat1(' ')), ' '), optional($.path)),

    path: $ => repeat1(choice(/[^\x00\n\r $:|]/, $._escape)),

    _escape: $ => choice($.quote, $.split, $.expansion),

    quote: $ => seq('$', /[$: ]/),

    split: $ => seq('$', /\r?\n */),

    expansion: $ => seq('$', choice(
      $._simple_var_expansion,
      seq('{', $._var_expansion, '}'),
    )),

    _simple_var_expansion: $ => alias(/[A-Za-z0-9_-]+/, $.identifier),

    _var_expansion: $ => $.identifier,

    identifier: $ => /[A-Za-z0-9_.-]+/,

    comment: $ => token(seq('#', /[^\n]*/, '\n')),

    _nl: $ => /\r?\n/,

    _indent: $ => / +/,
  },
});
