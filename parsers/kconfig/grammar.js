// Kconfig: entries declaring configuration symbols with their options,
// menus, choices, conditional blocks, includes and macro variables. Line
// breaks are white space except where an option line or an assignment asks
// for its end; the external scanner reads help text by its indentation.

const PREC = {
  or: 1,
  and: 2,
  compare: 3,
  equal: 4,
  not: 5,
};

module.exports = grammar({
  name: 'kconfig',

  extras: $ => [
    /\s/,
    /\\\r?\n/,
    $.comment,
  ],

  externals: $ => [
    $._help_text,
  ],

  supertypes: $ => [
    $.expression,
  ],

  // A symbol, string or macro variable may be a whole operand or the first
  // part of a name of several parts.
  conflicts: $ => [
    [$.expression, $.name],
  ],

  word: $ => $.symbol,

  rules: {
    configuration: $ => repeat($._entry),

    _entry: $ => choice(
      $.mainmenu,
      $.config,
      $.configdefault,
      $.menuconfig,
      $.choice,
      $.comment_entry,
      $.menu,
      $.if,
      $.source,
      $.variable,
    ),

    mainmenu: $ => seq('mainmenu', field('name', $.string)),

    config: $ => seq(
      'config',
      field('name', $.name),
      repeat1($._config_option),
    ),

    configdefault: $ => seq(
      'configdefault',
      field('name', $.name),
      repeat1($.default_value),
    ),

    menuconfig: $ => seq(
      'menuconfig',
      field('name', $.name),
      repeat1($._config_option),
    ),

    choice: $ => seq(
      'choice',
      optional(field('name', $.name)),
      repeat1($._config_option),
      repeat($._entry),
      'endchoice',
    ),

    comment_entry: $ => seq(
      'comment',
      field('name', $.string),
      repeat($._config_option),
    ),

    menu: $ => seq(
      'menu',
      field('name', $.string),
      repeat($._config_option),
      repeat($._entry),
      'endmenu',
    ),

    if: $ => seq(
      'if',
      field('condition', $.expression),
      repeat($._entry),
      'endif',
    ),

    source: $ => seq(
      choice('source', 'rsource', 'osource', 'orsource'),
      $.string,
    ),

    variable: $ => seq(
      field('left', $.symbol),
      choice('=', ':=', '+=', '?='),
      optional(choice(
        $.text,
        repeat1(choice(field('right', $.expression), ',')),
      )),
      /\r?\n/,
    ),

    _config_option: $ => choice(
      $.type_definition,
      $.input_prompt,
      $.default_value,
      $.type_definition_default,
      $.dependencies,
      $.reverse_dependencies,
      $.weak_reverse_dependencies,
      $.limiting_menu_display,
      $.numerical_ranges,
      $.help_text,
      $.optional,
      $.modules,
    ),

    type_definition: $ => seq(
      choice('bool', 'tristate', 'int', 'hex', 'string'),
      optional(choice($.input_prompt, $.string)),
      optional($.conditional_clause),
      /\n/,
    ),

    input_prompt: $ => seq(
      'prompt',
      $.string,
      optional($.conditional_clause),
      /\n/,
    ),

    default_value: $ => seq(
      'default',
      $.expression,
      optional($.conditional_clause),
      /\n/,
    ),

    type_definition_default: $ => seq(
      choice('def_bool', 'def_tristate', 'def_int', 'def_hex', 'def_string'),
      $.expression,
      optional($.conditional_clause),
      /\n/,
    ),

    dependencies: $ => seq('depends on', $.expression, /\n/),

    reverse_dependencies: $ => seq(
      'select',
      $.name,
      optional($.conditional_clause),
      /\n/,
    ),

    weak_reverse_dependencies: $ => seq(
      'imply',
      $.symbol,
      optional($.conditional_clause),
      /\n/,
    ),

    limiting_menu_display: $ => seq('visible if', $.expression),

    numerical_ranges: $ => seq(
      'range',
      choice($.symbol, $.macro_variable),
      choice($.symbol, $.macro_variable),
      optional($.conditional_clause),
      /\n/,
    ),

    help_text: $ => seq('help', alias($._help_text, $.text)),

    conditional_clause: $ => seq('if', $.expression),

    optional: _ => 'optional',

    modules: _ => 'modules',

    expression: $ => choice(
      $.unary_expression,
      $.binary_expression,
      $.parenthesized_expression,
      $.macro_variable,
      $.string,
      $.name,
      $.symbol,
    ),

    unary_expression: $ => prec(PREC.not, seq('!', $.expression)),

    binary_expression: $ => choice(
      ...[
        ['=', PREC.equal],
        ['!=', PREC.compare],
        ['<', PREC.compare],
        ['>', PREC.compare],
        ['<=', PREC.compare],
        ['>=', PREC.compare],
        ['&&', PREC.and],
        ['||', PREC.or],
      ].map(([operator, precedence]) => prec.left(precedence, seq(
        field('left', $.expression),
        field('operator', operator),
        field('right', $.expression),
      ))),
    ),

    parenthesized_expression: $ => seq('(', $.expression, ')'),

    macro_variable: $ => seq(
      '$(',
      repeat(choice($.macro_content, $.macro_variable, alias($.string, $.text))),
      ')',
    ),

    string: $ => choice(
      seq(
        '"',
        repeat(choice(
          alias(/([^"\\]|\$[\s\S])+/, $.string_content),
          /\\[\s\S]/,
          $.macro_variable,
        )),
        '"',
      ),
      seq(
        '\'',
        repeat(choice(
          alias(/([^'\\]|\$[\s\S])+/, $.string_content),
          /\\[\s\S]/,
          $.macro_variable,
        )),
        '\'',
      ),
    ),

    name: $ => prec.dynamic(-1, prec.right(repeat1(choice($.symbol, $.macro_variable, $.string)))),

    // The word token; on a tie it wins over value text.
    symbol: _ => /[A-Za-z0-9_-]+/,

    // The value text of an assignment: the rest of the line.
    text: _ => /[^\n]+/,

    macro_content: _ => /([^"'$)]|\\\$|\$[^(]|\([^)]*\))+/,

    // After every kind of content, so that content wins a tie with it.
    comment: _ => /#[^\n]*/,
  },
});
