// Haml: indentation-based HTML templates with embedded Ruby.

module.exports = grammar({
  name: 'haml',

  externals: $ => [
    $._newline,
    $._indent,
    $._dedent,
    $._ruby_attribute_start,
    $._ruby_attribute_content,
  ],

  rules: {
    source_file: $ => repeat(choice(
      $.doctype,
      $.tag,
      $.comment,
      $.escaped_text,
      $.ruby_block_output,
      $.ruby_block_output_nuke,
      $.ruby_block_sanitized,
      $.ruby_block_preserve,
      $.ruby_block_run,
      $.ruby_interpolation,
      $.filter,
      $.verbatim_string,
    )),

    doctype: $ => seq(
      '!!!',
      optional(choice(
        $.doctype_xml,
        $.doctype_xml_encoding,
        $.doctype_version,
        $.doctype_name,
      )),
    ),

    doctype_xml: _ => 'XML',
    doctype_xml_encoding: _ => /XML[\t\n\v\f\r ]+[^\t\n\v\f\r ]+/,
    doctype_version: _ => /[0-9]+/,
    doctype_name: _ => /[A-Z][a-z]+/,

    nuke_outer_whitespace: _ => '>',
    nuke_inner_whitespace: _ => '<',

    // A tag line: names, then optional object reference, attributes,
    // whitespace markers and self-closing slash, then the line's end, a
    // nested block, inline Ruby or inline text.
    tag: $ => seq(
      choice($.tag_name, $.id, $.class),
      repeat(choice($.tag_name, $.id, $.class)),
      optional($.object_reference),
      optional($.attributes),
      optional(choice($.nuke_outer_whitespace, $.nuke_inner_whitespace)),
      optional(alias('/', $.self_close_slash)),
      choice(
        $._newline,
        seq($._newline, $._children),
        $.inline_ruby_block,
        seq(' ', $.verbatim_string),
      ),
    ),

    _children: $ => prec.right(seq(
      $._indent,
      repeat1($._children_choice),
      optional($._dedent),
    )),

    _children_choice: $ => choice(
      $.tag,
      $.comment,
      $.escaped_text,
      $.ruby_block_output,
      $.ruby_block_output_nuke,
      $.ruby_block_sanitized,
      $.ruby_block_preserve,
      $.ruby_block_run,
      $.ruby_interpolation,
      $.filter,
      $.verbatim_string,
      $._newline,
    ),

    html_attributes: $ => seq('(', repeat(seq($.attribute, optional(' '))), ')'),

    // The scanner finds where the hash ends; its content is taken whole.
    ruby_attributes: $ => seq(
      $._ruby_attribute_start,
      token.immediate('{'),
      optional($._ruby_attribute_content),
      token.immediate('}'),
    ),

    attributes: $ => repeat1(choice($.html_attributes, $.ruby_attributes)),

    object_reference: $ => seq(
      '[',
      choice($.ruby_local_variable, $.ruby_instance_variable, $.ruby_global_variable),
      optional(seq(',', choice(alias(/:[_a-z]+/, $.object_prefix), $.ruby_local_variable))),
      ']',
    ),

    tag_name: _ => /%[-0-9:A-Z_a-z]+/,

    class_or_id_value: _ => /[-0-9:@A-Z_a-z]+/,

    id: $ => seq('#', alias($.class_or_id_value, 'id')),

    class: $ => seq('.', $.class_name),

    class_name: _ => /[-0-9:@A-Z_a-z]+/,

    comment: $ => choice($._comment_line, $._comment_block),

    _comment_line: $ => seq(
      choice('/', '-#'),
      $._text,
      $._newline,
      optional(seq($._indent, repeat1(seq($._text, $._newline)), $._dedent)),
    ),

    _comment_block: $ => seq(
      choice('/', '-#'),
      optional($.comment_condition),
      $._newline,
      $._indent,
      repeat1(seq($._text, $._newline)),
      $._dedent,
    ),

    comment_condition: $ => seq('[', $._text, ']'),

    attribute_name: _ => /#?[-0-9:@A-Z_a-z]+/,

    attribute: $ => seq(
      $.attribute_name,
      optional(seq('=', choice($.quoted_attribute_value, $.ruby_value_ref))),
    ),

    // Text runs of a quoted value; a "#" that opens no interpolation is a
    // value of its own.
    quoted_attribute_value: $ => choice(
      seq(
        '\'',
        repeat(choice(
          alias(token.immediate(prec(-1, /([^\n\r'\\#]|\\[^\n\r]|#[^\n\r'\\{])+/)), $.attribute_value),
          alias('#', $.attribute_value),
          $.ruby_interpolation,
        )),
        '\'',
      ),
      seq(
        '"',
        repeat(choice(
          alias(token.immediate(prec(-1, /([^\n\r"\\#]|\\[^\n\r]|#[^\n\r"\\{])+/)), $.attribute_value),
          alias('#', $.attribute_value),
          $.ruby_interpolation,
        )),
        '"',
      ),
    ),

    _text: _ => /[^\n]*/,

    // A text line; lines ending in " |" run on over the following lines
    // that end the same way.
    verbatim_string: _ => token(prec(-1, choice(
      /[^\t\n\r ][^\n]*/,
      /[^\t\n\r ][^\n]*[\t ]\|[\t ]*\r?(\n[\t ]*[^\t\n\r ][^\n]*[\t ]\|[\t ]*\r?)+\n/,
    ))),

    escaped_text: $ => seq('\\', $._text, $._newline),

    inline_ruby_block: $ => seq(
      choice('=', '!=', '&=', '~'),
      $.ruby_code,
      $._newline,
      optional($._children),
    ),

    ruby_block_output: $ => seq('=', $.ruby_code, $._newline, optional($._children)),
    ruby_block_output_nuke: $ => seq('!=', $.ruby_code, $._newline, optional($._children)),
    ruby_block_sanitized: $ => seq('&=', $.ruby_code, $._newline, optional($._children)),
    ruby_block_preserve: $ => seq('~', $.ruby_code, $._newline, optional($._children)),
    ruby_block_run: $ => seq('-', $.ruby_code, $._newline, optional($._children)),

    // The rest of the line; a line ending in a comma runs on to the next
    // line, and a first line ending in " |" runs on over the following lines
    // that end the same way.
    ruby_code: _ => token(choice(
      /[^\n]+/,
      /([^\n][^\n]*,[\t ,]*\r?\n)+[^\n]+/,
      /[^\n]*[\t ]\|[\t ]*(\r?\n[^\n]*[\t ]\|[\t ]*)*/,
    )),

    ruby_interpolation: $ => seq('#', $.ruby_expression),

    ruby_expression: $ => seq('{', repeat(choice(/[^{}]+/, $.ruby_expression)), '}'),

    ruby_class_variable: _ => seq('@@', /[0-9A-Z_a-z]+/),
    ruby_instance_variable: _ => seq('@', /[a-zA-Z0-9_]+/),
    ruby_global_variable: _ => seq('$', /[0-9A-Z_a-z]+/),

    ruby_value_ref: $ => choice(
      $.ruby_constant,
      $.ruby_local_variable,
      $.ruby_class_variable,
      $.ruby_instance_variable,
      $.ruby_global_variable,
    ),

    ruby_constant: _ => /[A-Z][0-9A-Z_a-z]*/,
    ruby_local_variable: _ => /[_a-z][0-9A-Z_a-z]*/,

    filter: $ => seq(':', alias($._text, $.filter_name), $._newline, optional($.filter_body)),

    filter_body: $ => prec.right(seq(
      $._indent,
      repeat1(choice(seq($._text, $._newline), $._newline)),
      optional($._dedent),
    )),
  },
});
