// OpenFOAM dictionaries: entries ended by ";", dictionaries in braces,
// plain, sized, typed and uniform lists, dimension sets, macros,
// directives, code blocks and the PyFoam template extensions. Identifiers,
// booleans and the end of input come from the external scanner.

module.exports = grammar({
  name: 'foam',

  extras: $ => [/\s/, $.comment, $.pyfoam_template],

  externals: $ => [
    $.identifier,
    $.boolean,
    $._eof,
  ],

  word: $ => $.identifier,

  conflicts: $ => [
    [$._non_uniform_list],
    [$._statement, $._non_uniform_list],
    [$.dict],
  ],

  rules: {
    foam: $ => seq(repeat($._statement), $._eof),

    _statement: $ => choice(
      $.dict,
      $.key_value,
      $.preproc_call,
      $.pyfoam_variable,
      $.number_literal,
      $._non_uniform_list,
      $._uniform_list,
    ),

    dict: $ => seq(
      field('key', choice($.identifier, $.string_literal, $.list)),
      '{',
      optional($.dict_core),
      '}',
      optional(';'),
    ),

    dict_core: $ => field('dict_body', repeat1(choice(
      $._statement,
      seq($.macro, optional(';')),
    ))),

    dict_headless: $ => seq(
      '{',
      optional(field('dict_body', repeat1(choice(
        $._statement,
        seq($.macro, optional(';')),
      )))),
      '}',
    ),

    key_value: $ => seq(
      field('keyword', choice($.identifier, $.string_literal)),
      optional(field('value', repeat1($._value))),
      ';',
    ),

    preproc_call: $ => choice(
      $._special_preproc_call,
      $._generic_preproc_call,
    ),

    _special_preproc_call: $ => choice(
      field('directive', choice(/#else/, /#endif/)),
      $._cond_preproc_call,
    ),

    _cond_preproc_call: $ => seq(
      field('directive', /#ifeq/),
      field('argument', choice($.macro, $.string_literal, $.identifier)),
      field('argument', choice($.macro, $.string_literal, $.identifier)),
    ),

    _generic_preproc_call: $ => prec.left(seq(
      field('directive', '#'),
      field('directive', $.identifier),
      field('argument', choice(
        $.preproc_call,
        $.dict_headless,
        $.macro,
        $.string_literal,
        $.identifier,
      )),
      optional(';'),
    )),

    // Among values an identifier or a number followed by a list is two
    // values, not a typed or sized list.
    _value: $ => prec(1, choice(
      $.dict,
      $.preproc_call,
      $.dimensions,
      $.list,
      $.code,
      $.macro,
      $.string_literal,
      $.pyfoam_expression,
      $.number_literal,
      $.identifier,
      $.boolean,
    )),

    dimensions: $ => seq(
      '[',
      optional(repeat1(field('dimension', choice($.number_literal, $.identifier)))),
      ']',
    ),

    list: $ => choice($._non_uniform_list, $._uniform_list),

    _non_uniform_list: $ => seq(
      optional(field('type', $.identifier)),
      optional(field('size', $.number_literal)),
      '(',
      optional(field('item', repeat1($._list_item))),
      ')',
    ),

    _uniform_list: $ => seq(
      field('size', $.number_literal),
      '{',
      field('item', $._list_item),
      '}',
    ),

    _list_item: $ => choice($._value, $.dict_headless),

    code: $ => seq('#{', optional($.code_body), '#}'),

    // Code text, with whole double-quoted strings inside it.
    code_body: $ => repeat1(choice(
      $.string_literal,
      /([^#"\n]|#[^}\n]|"([^"\\]|\\[^\n])+")+/,
    )),

    macro: $ => choice($._macro_braces, $._macro_no_braces),

    // The closing brace follows the name directly.
    _macro_braces: $ => seq(
      '${',
      optional($.prev_scope),
      $.identifier,
      token.immediate('}'),
    ),

    _macro_no_braces: $ => seq('$', optional($.prev_scope), $.identifier),

    prev_scope: _ => /[!.\/:]+/,

    // Content must touch the token before it: after a skipped line feed a
    // string goes on only with an escape or its closing quote.
    string_literal: $ => seq(
      choice('L"', 'u"', 'U"', 'u8"', '"'),
      repeat(choice(token.immediate(/[^"\\\n]+/), $.escape_sequence)),
      '"',
    ),

    escape_sequence: _ => /\\([^xuU0-9]|[0-9]{1,3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8})/,

    number_literal: _ => /[+-]?([0-9]+|[0-9]*\.[0-9]+)([eE][+-]?[0-9]+)?\.?/,

    comment: _ => prec(0, /\/\/([^\\\n]|\\[^\r]|\\\r\n?)*|\/\*([^*]|\*+[^*\/])*\*+\//),

    single_python_line: _ => repeat1(/[^\n]/),

    pyfoam_template: $ => seq('<!--(', field('code_body', $.single_python_line), ')-->'),

    pyfoam_expression: $ => seq('|-', field('code_body', $.single_python_line), '-|'),

    pyfoam_variable: $ => seq(
      '$$',
      field('code_body', $.single_python_line),
      alias(/\n+/, '\n'),
    ),
  },
});
