// Vento templates: text with tags "{{ ... }}" whose insides are JavaScript-
// like code, kept as opaque `code` leaves; keyword tags that open and close
// blocks, single keyword tags, filter pipes "|>", JavaScript tags "{{> }}",
// comments "{{# #}}" and a front matter. The tag openers and the code come
// from the external scanner.

const close = () => choice('}}', '-}}');

module.exports = grammar({
  name: 'vento',

  extras: _ => [/\s/],

  externals: $ => [
    $.code,
    $._javascript_code,
    $._default_code,
    '{{',
    '{{-',
    '{{>',
    '{{->',
    '{{#',
    '{{#-',
  ],

  // After the first branch of an if block, a "{{" may continue the branch
  // or begin its "else", "else if" or "/if" tag.
  conflicts: $ => [
    [$.conditional_block],
  ],

  rules: {
    template: $ => seq(optional($.front_matter), repeat($._any)),

    front_matter: $ => seq(
      // The opening "---" wins over longer template text.
      alias(token(prec(1, '---')), $.front_matter_delimiter),
      '\n',
      optional($.front_matter_content),
      $.front_matter_delimiter,
      optional('\n'),
    ),

    front_matter_delimiter: _ => '---',

    // Never holds "---"; stops before a "-" or "--" that ends a line.
    front_matter_content: _ => /([^-]|-[^\n-]|--[^\n-])+/,

    _any: $ => choice(
      $.content,
      $.tag,
      alias($._empty_tag, $.tag),
      $.javascript_tag,
      $.comment_tag,
      $.if_block,
      $.set_tag,
      $.set_block,
      $.for_block,
      $.include_tag,
      $.layout_block,
      $.import_tag,
      $.export_tag,
      $.export_block,
      $.function_block,
      $.fragment_block,
      $.echo_tag,
      $.slot_block,
      $.default_block,
    ),

    content: _ => prec.right(repeat1(/[^{]+|\{/)),

    _tag_start_delimiter: _ => choice('{{', '{{-'),

    _tag_start_delimiter_javascript: _ => choice('{{>', '{{->'),

    _tag_start_delimiter_comment: _ => choice('{{#', '{{#-'),

    _empty_tag: $ => seq($._tag_start_delimiter, close()),

    tag: $ => seq($._tag_start_delimiter, $._expression, close()),

    _expression: $ => seq($.code, optional($.filter)),

    filter: $ => repeat1(seq('|>', $.code)),

    javascript_tag: $ => seq($._tag_start_delimiter_javascript, alias($._javascript_code, $.code), close()),

    if_block: $ => seq(
      $.if_tag_start,
      optional($.conditional_block),
      repeat($.else_if_block),
      optional($.else_block),
      $.if_tag_end,
    ),

    if_tag_start: $ => seq($._tag_start_delimiter, 'if', $.code, close()),

    if_tag_end: $ => seq($._tag_start_delimiter, '/if', close()),

    conditional_block: $ => repeat1($._any),

    set_tag: $ => seq($._tag_start_delimiter, 'set', $.identifier, '=', $._expression, close()),

    set_block: $ => seq($.set_tag_start, repeat($._any), $.set_tag_end),

    set_tag_start: $ => seq($._tag_start_delimiter, 'set', $.identifier, optional($.filter), close()),

    set_tag_end: $ => seq($._tag_start_delimiter, '/set', close()),

    for_block: $ => seq($.for_tag_start, repeat($._any), $.for_tag_end),

    for_tag_start: $ => seq(
      $._tag_start_delimiter,
      'for',
      optional('await'),
      optional(seq(field('key', $.identifier), ',')),
      field('value', $.identifier),
      'of',
      $._expression,
      close(),
    ),

    for_tag_end: $ => seq($._tag_start_delimiter, '/for', close()),

    else_if_block: $ => seq($.else_if_tag, $.conditional_block),

    else_if_tag: $ => seq($._tag_start_delimiter, 'else', 'if', $.code, close()),

    else_block: $ => seq($.else_tag, $.conditional_block),

    else_tag: $ => seq($._tag_start_delimiter, 'else', close()),

    include_tag: $ => seq($._tag_start_delimiter, 'include', $.code, optional($.filter), close()),

    layout_block: $ => seq($.layout_tag_start, repeat($._any), $.layout_tag_end),

    layout_tag_start: $ => seq($._tag_start_delimiter, 'layout', $._expression, close()),

    layout_tag_end: $ => seq($._tag_start_delimiter, '/layout', close()),

    import_tag: $ => seq($._tag_start_delimiter, 'import', $.import_specifier, 'from', $.code, close()),

    import_specifier: $ => choice(
      $.identifier,
      seq('{', $.identifier, repeat(seq(',', $.identifier)), '}'),
    ),

    export_tag: $ => seq($._tag_start_delimiter, 'export', $.identifier, '=', $._expression, close()),

    export_block: $ => seq($.export_tag_start, repeat($._any), $.export_tag_end),

    export_tag_start: $ => seq($._tag_start_delimiter, 'export', $.identifier, optional($.filter), close()),

    export_tag_end: $ => seq($._tag_start_delimiter, '/export', close()),

    function_block: $ => seq($.function_tag_start, repeat($._any), $.function_tag_end),

    function_tag_start: $ => seq(
      $._tag_start_delimiter,
      optional('export'),
      optional('async'),
      'function',
      $.identifier,
      optional($.parameters),
      close(),
    ),

    function_tag_end: $ => seq($._tag_start_delimiter, '/function', close()),

    parameters: $ => seq(
      '(',
      optional(seq($.parameter, repeat(seq(',', $.parameter)))),
      ')',
    ),

    parameter: $ => seq(
      field('name', $.identifier),
      optional(seq('=', field('value', alias($._default_code, $.code)))),
    ),

    fragment_block: $ => seq($.fragment_tag_start, repeat($._any), $.fragment_tag_end),

    fragment_tag_start: $ => seq($._tag_start_delimiter, 'fragment', $.identifier, close()),

    fragment_tag_end: $ => seq($._tag_start_delimiter, '/fragment', close()),

    echo_tag: $ => seq($._tag_start_delimiter, 'echo', $._expression, close()),

    slot_block: $ => seq($.slot_tag_start, repeat($._any), $.slot_tag_end),

    slot_tag_start: $ => seq($._tag_start_delimiter, 'slot', $.identifier, close()),

    slot_tag_end: $ => seq($._tag_start_delimiter, '/slot', close()),

    default_block: $ => seq($.default_tag_start, repeat($._any), $.default_tag_end),

    default_tag_start: $ => seq($._tag_start_delimiter, 'default', $.identifier, close()),

    default_tag_end: $ => seq($._tag_start_delimiter, '/default', close()),

    comment_tag: $ => seq($._tag_start_delimiter_comment, $.comment, choice('#}}', '-#}}')),

    identifier: _ => /[a-zA-Z_$][a-zA-Z0-9_$]*/,

    comment: _ => /[^#]*/,
  },
});
