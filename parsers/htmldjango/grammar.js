// Django templates: text, variable outputs "{{ ... }}", tags "{% ... %}"
// and comments. The block tags the grammar knows nest their bodies; any
// other tag is a single statement. What follows a tag name is a flat run of
// attributes, not an expression tree.

// Block tags whose body is parsed like any other body, with their closers.
const GENERIC_PAIRS = [
  ['autoescape', 'endautoescape'],
  ['block', 'endblock'],
  ['blocktrans', 'endblocktrans'],
  ['blocktranslate', 'endblocktranslate'],
  ['ifchanged', 'endifchanged'],
  ['spaceless', 'endspaceless'],
  ['verbatim', 'endverbatim'],
  ['with', 'endwith'],
];

module.exports = grammar({
  name: 'htmldjango',

  word: $ => $._identifier,

  extras: _ => [/\s/],

  rules: {
    template: $ => repeat($._node),

    _node: $ => choice($._expression, $._statement, $._comment, $.content),

    operator: _ => choice('==', '!=', '<', '>', '<=', '>='),

    string: $ => seq(
      choice(
        seq('\'', repeat(/[^']/), '\''),
        seq('"', repeat(/[^"]/), '"'),
      ),
      repeat(seq('|', $.filter)),
    ),

    variable: $ => seq($.variable_name, repeat(seq('|', $.filter))),

    _expression: $ => seq('{{', choice($.variable, $.string), '}}'),

    filter: $ => seq(
      $.filter_name,
      optional(seq(':', choice($.filter_argument, $._quoted_filter_argument))),
    ),

    filter_name: $ => $._identifier,

    filter_argument: $ => seq($._identifier, repeat(seq('.', $._identifier))),

    _quoted_filter_argument: $ => choice(
      seq('\'', optional(alias(repeat1(/[^']/), $.filter_argument)), '\''),
      seq('"', optional(alias(repeat1(/[^"]/), $.filter_argument)), '"'),
    ),

    _statement: $ => choice(
      $.paired_statement,
      alias($._if_statement, $.paired_statement),
      alias($._for_statement, $.paired_statement),
      alias($._filter_statement, $.paired_statement),
      $.unpaired_statement,
    ),

    paired_statement: $ => choice(...GENERIC_PAIRS.map(([opener, closer]) => seq(
      '{%',
      alias(opener, $.tag_name),
      repeat($._attribute),
      '%}',
      repeat($._node),
      '{%',
      alias(closer, $.tag_name),
      repeat($._attribute),
      alias('%}', $.end_paired_statement),
    ))),

    _if_statement: $ => seq(
      '{%',
      alias('if', $.tag_name),
      repeat($._attribute),
      '%}',
      // The "elif" branches stand among the body's nodes rather than each
      // ending a body of its own: then a "{%" is read in one parse state,
      // where the tag name after it decides between a statement, a branch
      // and the end tag. Ending a body before every "{%" that might open a
      // branch left two parses alive, one of them taking an "endif" as an
      // unpaired statement and closing the tag at a later one, and the
      // runtime compared the two over the whole template at each such tag.
      repeat(choice($._node, alias($._elif_branch, $.branch_statement))),
      optional(seq(alias($._else_branch, $.branch_statement), repeat($._node))),
      '{%',
      alias('endif', $.tag_name),
      alias('%}', $.end_paired_statement),
    ),

    _elif_branch: $ => seq('{%', alias('elif', $.tag_name), repeat($._attribute), '%}'),

    _else_branch: $ => seq('{%', alias('else', $.tag_name), '%}'),

    _for_statement: $ => seq(
      '{%',
      alias('for', $.tag_name),
      repeat($._attribute),
      '%}',
      repeat($._node),
      optional(seq(alias($._empty_branch, $.branch_statement), repeat($._node))),
      '{%',
      alias('endfor', $.tag_name),
      alias('%}', $.end_paired_statement),
    ),

    _empty_branch: $ => seq('{%', alias('empty', $.tag_name), repeat($._attribute), '%}'),

    _filter_statement: $ => seq(
      '{%',
      alias('filter', $.tag_name),
      $.filter,
      repeat(seq('|', $.filter)),
      '%}',
      repeat($._node),
      '{%',
      alias('endfilter', $.tag_name),
      alias('%}', $.end_paired_statement),
    ),

    unpaired_statement: $ => seq(
      '{%',
      alias($._identifier, $.tag_name),
      repeat($._attribute),
      '%}',
    ),

    _attribute: $ => seq(
      choice(
        $.operator,
        $.string,
        $.variable,
        $.keyword,
        $.keyword_operator,
        $.number,
        $.boolean,
      ),
      optional(choice(',', '=')),
    ),

    _comment: $ => choice($.unpaired_comment, $.paired_comment),

    unpaired_comment: $ => seq(
      '{#',
      repeat(choice(/./, alias($.unpaired_comment, ''))),
      '#}',
    ),

    paired_comment: $ => seq(
      alias('{%', ''),
      'comment',
      optional($._identifier),
      alias('%}', ''),
      repeat(choice(/./, alias($.paired_comment, ''))),
      alias('{%', ''),
      'endcomment',
      alias('%}', ''),
    ),

    content: _ => /([^{]|\{[^{%#])+/,

    _identifier: _ => /[a-zA-Z0-9_]+/,

    variable_name: _ => /[a-zA-Z]([a-zA-Z0-9_]|\.[a-zA-Z0-9_])*/,

    number: _ => /\d+/,

    boolean: _ => /(True|False)\s/,

    keyword: _ => /(as|by|from|on|off|only|random|silent|with)\s/,

    keyword_operator: _ => /(and|or|not|in|is|not in|is not)\s/,
  },
});
