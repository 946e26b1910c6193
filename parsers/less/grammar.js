// Less: CSS rule sets and at-rules with variables, interpolation, mixins
// with parameters and guards, detached rule sets, operations, index
// expressions and escaped strings. The external scanner (src/scanner.c)
// decides whether white space is a descendant combinator.

const PREC = {
  compound_value: 1,
  single: 2,
  combinator: 1,
  compound_selector: 2,
  binary: 3,
  unary: 4,
  important: 5,
  call: 6,
  number: 1,
};

module.exports = grammar({
  name: 'less',

  externals: $ => [$._descendant_operator],

  extras: $ => [/\s/, $.comment],

  inline: $ => [$._simple_value],

  conflicts: $ => [
    [$._selector, $.declaration],
    [$._selector, $.declaration, $.last_declaration],
    [$._selector, $._single_value],
    [$._mixin_name, $._selector],
    [$.compound_value],
    [$.compound_value, $.feature_query],
    [$.compound_value, $.import_statement],
    [$.compound_value, $.pseudo_class_arguments],
    [$.identifier],
    [$.mixin_def, $._mixin_name],
  ],

  rules: {
    stylesheet: $ => repeat($._item),

    _item: $ => choice(
      $.rule_set,
      $.mixin_def,
      $.mixin,
      $.import_statement,
      $.plugin_statement,
      $.supports_statement,
      $.namespace_statement,
      $.keyframes_statement,
      $.media_statement,
      $.charset_statement,
      $.at_rule,
      $.declaration,
      $.variable_def,
    ),

    rule_set: $ => seq(field('selectors', $.selectors), field('rules', $.block)),

    mixin_def: $ => seq(
      field('name', choice($.class_selector, $.id_selector)),
      field('params', $.params),
      optional(field('guard', $.guard)),
      field('rules', $.block),
    ),

    mixin: $ => seq(
      repeat(field('namespace', $._mixin_name)),
      field('name', $._mixin_name),
      field('args', $.arguments),
      ';',
    ),

    _mixin_name: $ => choice($.class_selector, $.id_selector, $.variable),

    // "(" and a name after "@import" open the options.
    import_statement: $ => prec(1, seq(
      '@import',
      optional(seq(
        field('options', '('),
        optional(seq(
          field('options', alias($.identifier, $.import_option)),
          repeat(seq(field('options', ','), field('options', alias($.identifier, $.import_option)))),
        )),
        field('options', ')'),
      )),
      field('import', $._simple_value),
      field('queries', repeat($._value)),
      ';',
    )),

    plugin_statement: $ => seq('@plugin', field('plugin', $._simple_value), ';'),

    supports_statement: $ => seq('@supports', $._query, $.block),

    namespace_statement: $ => seq(
      '@namespace',
      optional(field('prefix', alias($.identifier, $.namespace_name))),
      field('namespace', choice($.string_value, $.call_expression)),
      ';',
    ),

    keyframes_statement: $ => seq(
      field('keyword', choice(
        alias('@keyframes', $.keyword),
        alias(/@[-a-z]+keyframes/, $.keyword),
      )),
      field('name', choice(alias($.identifier, $.keyframes_name), $.variable)),
      $.block,
    ),

    media_statement: $ => seq(
      '@media',
      $._query,
      repeat(seq(',', $._query)),
      $.block,
    ),

    charset_statement: $ => seq('@charset', $._value, ';'),

    at_rule: $ => seq(
      $.at_keyword,
      optional(seq(
        field('queries', $._query),
        repeat(seq(field('queries', ','), field('queries', $._query))),
      )),
      choice(';', $.block),
    ),

    at_keyword: $ => seq('@', $._identifier),

    // Media queries

    _query: $ => choice(
      alias($.identifier, $.keyword_query),
      $.feature_query,
      $.parenthesized_query,
      $.binary_query,
      $.unary_query,
      $.selector_query,
    ),

    feature_query: $ => seq(
      '(',
      alias($.identifier, $.feature_name),
      ':',
      repeat1($._value),
      ')',
    ),

    parenthesized_query: $ => seq('(', $._query, ')'),

    binary_query: $ => prec.left(PREC.binary, seq($._query, choice('and', 'or'), $._query)),

    unary_query: $ => prec(PREC.unary, seq(choice('not', 'only'), $._query)),

    selector_query: $ => seq('selector', '(', $._selector, ')'),

    // Blocks, declarations and variables

    block: $ => seq(
      '{',
      field('stmts', repeat($._item)),
      optional(alias($.last_declaration, $.declaration)),
      '}',
    ),

    declaration: $ => seq(
      field('property', alias($.identifier, $.property_name)),
      ':',
      field('value', $._value),
      ';',
    ),

    last_declaration: $ => seq(
      field('property', alias($.identifier, $.property_name)),
      ':',
      field('value', $._value),
    ),

    guard: $ => seq('when', $._guard_expression),

    _guard_expression: $ => choice(
      $._guard_parenthesized_expression,
      $.guard_unary_expression,
      $.guard_binary_expression,
    ),

    _guard_parenthesized_expression: $ => seq('(', $._value, ')'),

    guard_unary_expression: $ => prec(PREC.unary, seq(
      field('op', choice('not', 'only')),
      field('expr', $._guard_expression),
    )),

    guard_binary_expression: $ => prec.left(PREC.binary, seq(
      field('left', $._guard_expression),
      field('op', choice('and', 'or')),
      field('right', $._guard_expression),
    )),

    // "@x(" at the start of a statement calls a detached rule set.
    variable: $ => prec(1, seq('@', field('name', alias($._identifier, $.variable_name)))),

    expand_variable: $ => seq('@@', field('name', alias($._identifier, $.variable_name))),

    variable_def: $ => seq(
      field('name', $.variable),
      ':',
      choice(
        field('value', $.block),
        seq(field('value', $._selector_value), ';'),
      ),
    ),

    _selector_value: $ => choice($._value, $._selector),

    interpolated_variable: $ => seq(
      '@',
      token.immediate('{'),
      field('name', alias($._identifier, $.variable_name)),
      '}',
    ),

    identifier: $ => repeat1(choice($._identifier, $.interpolated_variable)),

    _identifier: _ => /[a-zA-Z_-][a-zA-Z0-9_-]*/,

    _slash_identifier: _ => /\/[a-zA-Z_-][a-zA-Z0-9_-]*\//,

    comment: _ => token(choice(
      seq('//', /.*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),

    plain_value: $ => choice($._plain_value, $._plain_value_cont),

    _plain_value: _ => token(seq(
      repeat(choice('-', '_', /\/[^\s*,;!{}()\[\]@]/)),
      /[a-zA-Z]/,
      repeat(choice(/[^\s\/,;!{}()\[\]@]/, /\/[^\s*,;!{}()\[\]@]/)),
    )),

    // Kept from an earlier shape of plain values: no input reaches it.
    _plain_value_cont: $ => seq($._plain_value_cont, $._plain_value_cont),

    // Selectors

    selectors: $ => seq($._selector, repeat(seq(',', $._selector))),

    _selector: $ => choice(
      $.universal_selector,
      alias($.identifier, $.tag_name),
      $.class_selector,
      $.id_selector,
      $.nesting_selector,
      $.pseudo_class_selector,
      $.pseudo_element_selector,
      $.attribute_selector,
      $.compound_selector,
      $.descendant_selector,
      $.child_selector,
      $.sibling_selector,
      $.adjacent_sibling_selector,
      $.slash_selector,
      $.integer_value,
      $.float_value,
    ),

    universal_selector: _ => '*',

    nesting_selector: _ => '&',

    compound_selector: $ => prec.left(PREC.compound_selector, seq($._selector, repeat1($._selector))),

    descendant_selector: $ => prec.left(PREC.combinator, seq(
      field('ancestor', $._selector),
      $._descendant_operator,
      field('descendant', $._selector),
    )),

    child_selector: $ => prec.left(PREC.combinator, seq(
      field('parent', $._selector),
      '>',
      field('child', $._selector),
    )),

    sibling_selector: $ => prec.left(PREC.combinator, seq(
      field('left', $._selector),
      '~',
      field('right', $._selector),
    )),

    adjacent_sibling_selector: $ => prec.left(PREC.combinator, seq(
      field('left', $._selector),
      '+',
      field('right', $._selector),
    )),

    slash_selector: $ => $._slash_identifier,

    id_selector: $ => seq('#', field('name', alias($.identifier, $.id_name))),

    class_selector: $ => seq('.', field('name', alias($.identifier, $.class_name))),

    pseudo_class_selector: $ => seq(
      ':',
      field('name', alias($.identifier, $.class_name)),
      optional(field('args', alias($.pseudo_class_arguments, $.arguments))),
    ),

    pseudo_class_arguments: $ => seq(
      token.immediate('('),
      optional(seq(
        choice($._selector, repeat1($._value)),
        repeat(seq(',', choice($._selector, repeat1($._value)))),
      )),
      ')',
    ),

    pseudo_element_selector: $ => seq('::', field('name', alias($.identifier, $.tag_name))),

    attribute_selector: $ => seq(
      '[',
      field('name', alias($.identifier, $.attribute_name)),
      optional(seq(
        field('op', choice('=', '~=', '^=', '|=', '*=', '$=')),
        field('value', $._value),
      )),
      ']',
    ),

    arguments: $ => seq(
      '(',
      optional(seq($._value, repeat(seq(choice(',', ';'), $._value)))),
      ')',
    ),

    params: $ => seq(
      '(',
      optional(seq(
        choice($.identifier, $.variable, $.keyword_param),
        repeat(seq(choice(',', ';'), choice($.identifier, $.variable, $.keyword_param))),
      )),
      ')',
    ),

    keyword_param: $ => seq(field('var', $.variable), ':', field('value', $._value)),

    // Values

    _value: $ => choice(prec(PREC.single, $._simple_value), $.compound_value, $.block),

    _simple_value: $ => choice(
      $.variable,
      $.plain_value,
      $._single_value,
      $.parenthesized_value,
      $.important_value,
      $.color_value,
      $.string_value,
      $.call_expression,
      $.binary_expression,
      $.index_expression,
      $.keyword,
    ),

    _single_value: $ => choice(
      alias($.identifier, $.plain_value),
      $.integer_value,
      $.float_value,
    ),

    compound_value: $ => prec.left(PREC.compound_value, seq(
      $._simple_value,
      $._simple_value,
      // A further value ends the one before it, so a value side by side
      // with others is never taken as the start of a nested list.
      repeat(prec.left(PREC.compound_value, seq(
        optional(choice(',', $._descendant_operator)),
        $._simple_value,
      ))),
    )),

    parenthesized_value: $ => seq('(', $._value, ')'),

    important_value: $ => prec(PREC.important, seq($._value, '!important')),

    color_value: _ => seq('#', token.immediate(/[0-9a-fA-F]{3,8}/)),

    string_value: $ => choice($._escaped_string_value, $._string_value),

    _escaped_string_value: $ => choice(
      seq(
        '~',
        token.immediate('"'),
        repeat(choice($.interpolated_variable, /[^"\\\n@]|\\(.|\n)?/, $._string_misc_characters)),
        '"',
      ),
      seq(
        '~',
        token.immediate('\''),
        repeat(choice($.interpolated_variable, /[^'\\\n@]|\\(.|\n)?/, $._string_misc_characters)),
        '\'',
      ),
    ),

    _string_value: $ => choice(
      seq(
        '"',
        repeat(choice($.interpolated_variable, /[^"\\\n@]|\\(.|\n)?/, $._string_misc_characters)),
        '"',
      ),
      seq(
        '\'',
        repeat(choice($.interpolated_variable, /[^'\\\n@]|\\(.|\n)?/, $._string_misc_characters)),
        '\'',
      ),
    ),

    // Longer than a comment could be, so no comment starts inside a string.
    _string_misc_characters: _ => token(prec(1, /\/\/|\/\*|\*\/|@[^{]/)),

    integer_value: $ => seq(
      token(prec(PREC.number, /[+-]?\d+/)),
      optional($.unit),
    ),

    float_value: $ => seq(
      token(prec(PREC.number, /[+-]?\d*(\.\d+|[eE]-?\d+|\.\d+[eE]-?\d+)/)),
      optional($.unit),
    ),

    unit: _ => token.immediate(/[a-zA-Z%]+/),

    call_expression: $ => prec(PREC.call, seq(
      field('name', alias($.identifier, $.function_name)),
      field('args', $.arguments),
    )),

    binary_expression: $ => prec.left(PREC.binary, seq(
      field('left', $._simple_value),
      field('op', choice('+', '-', '*', '/', '=', '<', '>', '<=', '>=')),
      field('right', $._simple_value),
    )),

    index_expression: $ => seq(
      field('target', $._simple_value),
      token.immediate('['),
      field('index', choice($.variable, $.expand_variable, $._index)),
      ']',
    ),

    _index: $ => alias($.identifier, $.property_name),

    keyword: _ => choice('true', 'false', 'from', 'to'),
  },
});
