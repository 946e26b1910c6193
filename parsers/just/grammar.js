// justfiles. The external scanner supplies recipe-body indentation, the line
// ends that end items, and the free text of recipe lines.

const PREC = {
  join: 1,
  concat: 2,
};

// Raw text: one character, or a run of white space (line feeds included).
// Nothing is skipped before it, so the blanks before a closing delimiter stay
// text and every delimiter token starts at its own first character.
const RAW_CHAR = token.immediate(choice(/[\t-\r ]+/, /[^\n]/));

const stringList = ($) => seq(
  field('element', $.string),
  repeat(field('content', seq(',', field('element', $.string)))),
  optional(field('element', $.string)),
);

const attributeArgument = ($) => choice($.identifier, $.attribute_kv_argument, $.string);

const attributeEntry = ($) => seq(
  $.identifier,
  optional(choice(
    seq(':', field('argument', $.string)),
    seq(
      '(',
      field('argument', attributeArgument($)),
      repeat(field('argument', seq(',', attributeArgument($)))),
      ')',
    ),
  )),
);

module.exports = grammar({
  name: 'just',

  word: $ => $.identifier,

  externals: $ => [
    $._indent,
    $._dedent,
    $._newline,
    $.text,
    $.error_recovery,
  ],

  extras: $ => [
    $.comment,
    /\s/,
    /\\\r?\n/,
  ],

  inline: $ => [
    $._raw_string_indented,
    $._string,
    $._string_indented,
  ],

  rules: {
    source_file: $ => seq(
      optional(seq($.shebang, $._newline)),
      repeat($._item),
    ),

    _item: $ => choice(
      $.alias,
      $.assignment,
      $.export,
      $.import,
      $.module,
      $.setting,
      $.recipe,
    ),

    alias: $ => seq(
      repeat($.attribute),
      'alias',
      field('left', $.identifier),
      ':=',
      field('right', $.identifier),
    ),

    assignment: $ => seq(
      field('left', $.identifier),
      ':=',
      field('right', $.expression),
      $._newline,
    ),

    export: $ => seq('export', $.assignment),

    import: $ => seq('import', optional('?'), $.string),

    module: $ => seq(
      'mod',
      optional('?'),
      field('name', $.identifier),
      optional($.string),
    ),

    setting: $ => choice(
      seq('set', field('left', $.identifier), $._newline),
      seq(
        'set',
        field('left', $.identifier),
        field('right', ':='),
        field('right', choice($.boolean, $.string)),
        $._newline,
      ),
      seq(
        'set',
        field('left', $.identifier),
        field('right', ':='),
        field('array', '['),
        optional(stringList($)),
        field('array', ']'),
        $._newline,
      ),
      seq(
        'set',
        'shell',
        ':=',
        field('right', '['),
        optional(stringList($)),
        field('right', ']'),
        $._newline,
      ),
    ),

    boolean: $ => choice('true', 'false'),

    expression: $ => seq(optional('/'), $._expression_inner),

    _expression_inner: $ => choice(
      $.if_expression,
      $.value,
      prec.left(PREC.concat, seq(
        alias($._expression_inner, $.expression),
        '+',
        alias($._expression_inner, $.expression),
      )),
      prec.left(PREC.join, seq(
        alias($._expression_inner, $.expression),
        '/',
        alias($._expression_inner, $.expression),
      )),
    ),

    if_expression: $ => seq(
      'if',
      $.condition,
      field('consequence', $._braced_expr),
      repeat(field('alternative', $.else_if_clause)),
      optional(field('alternative', $.else_clause)),
    ),

    else_if_clause: $ => seq('else', 'if', $.condition, $._braced_expr),

    else_clause: $ => seq('else', $._braced_expr),

    _braced_expr: $ => seq('{', field('body', $.expression), '}'),

    condition: $ => seq(
      $.expression,
      optional(choice(
        seq(choice('==', '!='), $.expression),
        seq('=~', choice($.regex_literal, $.expression)),
      )),
    ),

    regex_literal: $ => prec(1, $.string),

    value: $ => choice(
      $.function_call,
      $.external_command,
      $.identifier,
      $.string,
      $.numeric_error,
      seq('(', $.expression, ')'),
    ),

    // Inside a dependency's argument list a name before "(" is a call.
    function_call: $ => prec(1, seq(
      field('name', $.identifier),
      '(',
      optional(field('arguments', $.sequence)),
      ')',
    )),

    external_command: $ => choice($._backticked, $._indented_backticked),

    sequence: $ => seq($.expression, repeat(seq(',', $.expression))),

    attribute_kv_argument: $ => seq(
      field('key', $.identifier),
      '=',
      field('value', $.string),
    ),

    attribute: $ => seq(
      '[',
      attributeEntry($),
      repeat(seq(',', attributeEntry($))),
      ']',
      $._newline,
    ),

    recipe: $ => seq(
      repeat($.attribute),
      $.recipe_header,
      $._newline,
      optional($.recipe_body),
    ),

    recipe_header: $ => seq(
      optional('@'),
      field('name', choice($.identifier, alias('import', $.identifier))),
      optional($.parameters),
      ':',
      optional($.dependencies),
    ),

    parameters: $ => choice(
      repeat1($.parameter),
      seq(repeat($.parameter), $.variadic_parameter),
    ),

    parameter: $ => seq(
      optional('$'),
      field('name', $.identifier),
      optional(seq('=', field('default', $.value))),
    ),

    variadic_parameter: $ => seq(field('kleene', choice('+', '*')), $.parameter),

    dependencies: $ => repeat1(seq(optional('&&'), $.dependency)),

    dependency: $ => choice(field('name', $.identifier), $.dependency_expression),

    dependency_expression: $ => seq(
      '(',
      field('name', $.identifier),
      repeat($.expression),
      ')',
    ),

    recipe_body: $ => seq(
      $._indent,
      optional(seq(field('shebang', $.shebang), $._newline)),
      repeat(choice(seq($.recipe_line, $._newline), $._newline)),
      $._dedent,
    ),

    recipe_line: $ => seq(
      optional($.recipe_line_prefix),
      repeat1(choice($.text, $.interpolation)),
    ),

    recipe_line_prefix: $ => choice('@', '@-', '-@', '-'),

    shebang: $ => seq(token(prec(1, /#![ \t]*/)), $._shebang_with_lang),

    _shebang_with_lang: $ => choice(
      seq(
        /\S*\//,
        optional(seq('env', repeat(/-\S*/))),
        alias($.identifier, $.language),
        /[^\n]*/,
      ),
      $._opaque_shebang,
    ),

    _opaque_shebang: $ => /[^\/\n]+/,

    string: $ => choice(
      /'[^']*'/,
      $._raw_string_indented,
      $._string,
      $._string_indented,
    ),

    _raw_string_indented: $ => seq(
      '\'\'\'',
      repeat(RAW_CHAR),
      '\'\'\'',
    ),

    _string: $ => seq(
      '"',
      repeat(choice(/[^"\\]+/, $.escape_sequence)),
      '"',
    ),

    _string_indented: $ => seq(
      '"""',
      repeat(choice(/"?[^"\\]+/, $.escape_sequence)),
      '"""',
    ),

    _backticked: $ => seq('`', optional($.command_body), '`'),

    _indented_backticked: $ => seq('```', optional($.command_body), '```'),

    command_body: $ => repeat1(choice(RAW_CHAR, $.interpolation)),

    interpolation: $ => seq('{{', $.expression, '}}'),

    identifier: $ => /[a-zA-Z_][a-zA-Z0-9_-]*/,

    escape_sequence: $ => /\\(["\\nrt]|\r?\n)/,

    numeric_error: $ => /[0-9]+(\.[0-9]*)?/,

    // Inside strings and command bodies "#" is text: the comment yields to
    // any text token there.
    comment: $ => token(prec(-1, /#[^\n]*/)),
  },
});
