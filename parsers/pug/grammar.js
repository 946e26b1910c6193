// Pug: indentation-based HTML templates with embedded JavaScript.

const keyword = ($, word) => alias(word, $.keyword);

// A single-quoted and a double-quoted form around the same kind of text.
const quoted = (name) => choice(
  seq('\'', optional(alias(/([^'\\]|\\[^\n])+/, name)), '\''),
  seq('"', optional(alias(/([^"\\]|\\[^\n])+/, name)), '"'),
);

const SPACE = /[ ]+/;

module.exports = grammar({
  name: 'pug',

  extras: _ => [/[\t\n\r ]/],

  externals: $ => [
    $._newline,
    $._indent,
    $._dedent,
  ],

  rules: {
    source_file: $ => repeat(choice(
      $.doctype,
      $.pipe,
      $.include,
      $.while,
      $.each,
      $.mixin_use,
      $.mixin_definition,
      $.block_definition,
      $.block_append,
      $.block_prepend,
      $.extends,
      $.filter,
      $.conditional,
      $.case,
      $.unescaped_buffered_code,
      $.buffered_code,
      $.script_block,
      $.tag,
      $.comment,
      $.unbuffered_code,
    )),

    doctype: $ => seq(
      'doctype',
      alias(
        choice('html', 'strict', 'xml', 'transitional', 'frameset', '1.1', 'basic', 'mobile', 'plist'),
        $.doctype_name,
      ),
    ),

    pipe: $ => seq('|', optional($._content_or_javascript), $._newline),

    include: $ => seq(
      keyword($, 'include'),
      optional($.filter),
      alias(/[^\n]+/, $.filename),
    ),

    while: $ => seq(keyword($, 'while'), $.iteration_iterator, $._newline, $.children),

    _each_js: $ => alias(/[0-9A-Z_a-z]+/, $.javascript),

    iteration_variable: $ => seq($._each_js, optional(seq(',', $._each_js))),

    iteration_iterator: $ => alias(/[^\n]+/, $.javascript),

    else: $ => seq(keyword($, 'else'), $._newline, $.children),

    each: $ => prec.right(seq(
      choice(keyword($, 'each'), keyword($, 'for')),
      $.iteration_variable,
      keyword($, 'in'),
      $.iteration_iterator,
      $._newline,
      $.children,
      optional($.else),
    )),

    mixin_use: $ => seq(
      '+',
      alias($.tag_name, $.mixin_name),
      optional(seq(
        '(',
        optional(seq(
          repeat(seq(alias($._pug_attributes, $.attribute), ',')),
          alias($._pug_attributes, $.attribute),
        )),
        ')',
      )),
    ),

    mixin_definition: $ => seq(
      keyword($, 'mixin'),
      alias($.tag_name, $.mixin_name),
      optional($.mixin_attributes),
      $._newline,
      $.children,
    ),

    mixin_attributes: $ => seq(
      '(',
      optional(seq(
        repeat(seq(alias(/[0-9A-Za-z_]+/, $.attribute_name), ',')),
        alias(/[0-9A-Za-z_]+/, $.attribute_name),
      )),
      ')',
    ),

    _block_content: $ => prec.left(seq(
      alias($.tag_name, $.block_name),
      optional(seq($._newline, $.children)),
    )),

    block_definition: $ => seq(keyword($, 'block'), $._block_content),

    block_append: $ => seq(optional(keyword($, 'block')), keyword($, 'append'), $._block_content),

    block_prepend: $ => seq(optional(keyword($, 'block')), keyword($, 'prepend'), $._block_content),

    extends: $ => seq(keyword($, 'extends'), alias(/[^\n]+/, $.filename)),

    filter: $ => prec.right(seq(
      ':',
      $.filter_name,
      optional($.attributes),
      optional(alias($.filter_content, $.content)),
    )),

    filter_name: _ => /[-0-9A-Z_a-z]+/,

    filter_content: $ => choice(
      $.filter,
      seq(/[\t ]+/, /[^\n]*/),
      seq($._newline, $._indent, repeat(seq(/[^\n]*/, $._newline)), $._dedent),
    ),

    conditional: $ => choice(
      seq(
        choice(keyword($, 'unless'), keyword($, 'if'), keyword($, 'else if')),
        alias($.javascript_line, $.javascript),
        $._newline,
        $.children,
      ),
      seq(keyword($, 'else'), $._newline, $.children),
    ),

    case: $ => prec.right(seq(
      keyword($, 'case'),
      alias($._un_delimited_javascript_line, $.javascript),
      $._newline,
      $._indent,
      repeat1($.when),
    )),

    _when_content: $ => choice(
      seq(':', alias($.when_children, $.children)),
      seq($._newline, $.children),
    ),

    when_children: $ => $.tag,

    _when_keyword: $ => choice(
      seq(keyword($, 'when'), alias(/[^\n:]+/, $.javascript)),
      keyword($, 'default'),
    ),

    when: $ => prec.left(seq(
      $._when_keyword,
      choice($._newline, $._when_content),
      optional($._dedent),
    )),

    unescaped_buffered_code: $ => seq('!=', $._single_line_buf_code),

    buffered_code: $ => seq('=', $._single_line_buf_code),

    script_block: $ => seq(
      'script.',
      $._newline,
      $._indent,
      alias(repeat1(choice($._newline, seq(/[^\n]+/, $._newline))), $.javascript),
      $._dedent,
    ),

    self_close_slash: _ => '/',

    tag: $ => seq(
      choice($.tag_name, $.class, $.id),
      repeat(choice($.class, $.id)),
      optional($.attributes),
      optional($.self_close_slash),
      choice(
        seq(':', $.tag),
        seq($._newline, optional($.children)),
        seq(alias(SPACE, ' '), $._content_or_javascript, $._newline, optional($.children)),
        $._content_after_dot,
        $.buffered_code,
        $.unescaped_buffered_code,
      ),
    ),

    _content_after_dot: $ => {
      const body = alias(
        repeat1(choice($._newline, seq($._content_or_javascript, $._newline))),
        $.children,
      );
      return choice(
        seq('.', $._newline, $._indent, body, $._dedent),
        seq($._newline, $._indent, '.', $._newline, $._indent, body, $._dedent),
      );
    },

    attributes: $ => seq(
      '(',
      repeat(seq($.attribute, choice(alias(SPACE, ' '), ','))),
      optional($.attribute),
      ')',
    ),

    attribute: $ => choice($._attribute, $._angular_attribute),

    // A conditional expression: text, "?", text, and an optional second
    // "?" part or a closing string literal.
    _ternary_attribute_value: $ => alias(
      /[^'"`\[{][^?]+\?[^?)]+(\?[^ ,()]*([(,][^ )]*)?|'([^'\\]|\\[^\n])*'|"([^"\\]|\\[^\n])*"|`([^`\\]|\\[^\n])*`)?/,
      $.javascript,
    ),

    _string_attribute_value: $ => $.quoted_attribute_value,

    _variable_attribute_value: $ => alias(/[^'"`\[{][^ ,()]+(\([^)]*\))?/, $.javascript),

    _object_attribute_value: $ => alias(/\{[^()\[\]]*\}/, $.javascript),

    _template_attribute_value: $ => alias(/`([^`\\]|\\[^\n])*`/, $.javascript),

    _array_attribute_value: $ => alias(/\[[^()\[\]]*\]/, $.javascript),

    _pug_attributes: $ => choice(
      $._ternary_attribute_value,
      $._string_attribute_value,
      $._variable_attribute_value,
      $._object_attribute_value,
      $._template_attribute_value,
      $._array_attribute_value,
    ),

    _attribute: $ => seq(
      $.attribute_name,
      repeat(seq('.', $.attribute_modifier)),
      optional(seq('=', $._pug_attributes)),
    ),

    attribute_modifier: _ => /[-0-9:@A-Z_a-z]+/,

    _angular_attribute: $ => seq(
      alias($.angular_attribute_name, $.attribute_name),
      optional(seq('=', $.quoted_javascript)),
    ),

    children: $ => prec.right(seq(
      $._indent,
      repeat1(choice($._newline, $._children_choice)),
      optional($._dedent),
    )),

    _children_choice: $ => choice(
      $.doctype,
      $.pipe,
      $.include,
      $.while,
      $.each,
      $.block_definition,
      $.block_append,
      $.block_prepend,
      $.extends,
      $.filter,
      $.conditional,
      $.case,
      $.unescaped_buffered_code,
      $.buffered_code,
      $.script_block,
      $.tag,
      $.comment,
      $.unbuffered_code,
    ),

    comment: $ => choice($._comment, $._comment_not_first_line),

    _comment: $ => seq(
      choice('//', '//-'),
      $._comment_content,
      $._newline,
      optional(seq($._indent, repeat1(seq($._comment_content, $._newline)), $._dedent)),
    ),

    _comment_not_first_line: $ => seq(
      choice('//', '//-'),
      $._newline,
      $._indent,
      repeat1(seq($._comment_content, $._newline)),
      $._dedent,
    ),

    tag_name: _ => /[0-9A-Z_a-z](-*[0-9A-Z_a-z])*/,

    class: _ => /\.[-0-9]*[A-Z_a-z][-0-9A-Z_a-z]*/,

    id: _ => /#[-0-9A-Z_a-z]+/,

    angular_attribute_name: _ => choice(
      /\[[-.0-9:@A-Z_a-z]+\]/,
      /\([-.0-9:@A-Z_a-z]+\)/,
      /\[\([-.0-9:@A-Z_a-z]+\)\]/,
      /\*[-.0-9:@A-Z_a-z]+/,
    ),

    attribute_name: _ => /#?[-0-9:@A-Z_a-z]+/,

    quoted_javascript: $ => quoted($.javascript),

    quoted_attribute_value: $ => quoted($.attribute_value),

    content: $ => prec.right(repeat1(seq(/[^\n#{]+/, optional('#'), optional('{')))),

    _comment_content: _ => /[^\n]*/,

    _content_or_javascript: $ => repeat1(choice(
      $.content,
      seq('#{', alias($._interpolated_javascript, $.javascript), '}'),
      seq('{{', alias($._interpolated_javascript, $.javascript), '}}'),
    )),

    _interpolated_javascript: _ => /[^\n}]+/,

    _un_delimited_javascript_line: _ => /([^\n])+/,

    javascript_line: $ => $._un_delimited_javascript_line,

    _un_delimited_javascript_multiline: $ => repeat1($._un_delimited_javascript_line),

    _single_line_buf_code: $ => prec.left(seq(
      alias($.javascript_line, $.javascript),
      $._newline,
      optional(seq($._indent, repeat1(choice($._newline, $.tag)), $._dedent)),
      optional($._dedent),
    )),

    _multi_line_buf_code: $ => alias($._un_delimited_javascript_multiline, $.javascript),

    unbuffered_code: $ => prec.right(seq(
      '-',
      /[\t ]*/,
      choice(
        $._single_line_buf_code,
        seq($._newline, $._indent, $._multi_line_buf_code),
      ),
      optional($._dedent),
    )),
  },
});
