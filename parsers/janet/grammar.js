// Janet source text: tuples, arrays, structs and tables, the special forms,
// the defining forms with their private variants, the reader shorthands and
// the literals. Backtick-delimited long strings and buffers come from the
// external scanner.

const PREC = {
  // Numbers win over symbols of the same length.
  number: 1,
  // An item that can be a name or metadata is one when parameters may
  // still follow it.
  name: 1,
  metadata: 1,
};

// Everything but white space and the delimiters " ' ( ) , ; [ ] ` { | } ~.
const SYMBOL_CHAR = '[^\\t-\\r "\'(),;\\[\\]`{|}~]';
const SYMBOL_START = '[^\\x00\\t-\\r "#\'(),:;\\[\\]`{|}~]';

const STRING = '"([^"\\\\\\x00]|\\\\(u[0-9a-fA-F]+|x[0-9a-fA-F]{2}|[^ux\\x00]))*"';

const DIGITS = '[0-9_]';
const HEX = '[0-9a-fA-F_]';
const RADIX_DIGIT = '[0-9a-zA-Z_]';

const items = (name, rule) => repeat(field(name, rule));

module.exports = grammar({
  name: 'janet',

  word: $ => $.symbol,

  extras: $ => [/[\t-\r ]/, $.line_comment],

  externals: $ => [$._long_str, $._long_buffer],

  supertypes: $ => [
    $._expr,
    $._special_forms,
    $._shorthand,
    $._specials,
    $._literals,
    $._identifier,
  ],

  rules: {
    source_file: $ => repeat($._expr),

    // A symbol keeps going past a numeral (1abc), while a number wins a tie
    // of equal length (12).
    symbol: _ => token(seq(
      prec(PREC.number, new RegExp(SYMBOL_START)),
      repeat(prec(PREC.number, new RegExp(SYMBOL_CHAR))),
    )),

    _expr: $ => choice(
      $.tuple,
      $.sqr_tuple,
      $.array,
      $.sqr_array,
      $.struct,
      $.table,
      $.peg_set,
      $._special_forms,
      $._shorthand,
      $._specials,
      $._literals,
      $._identifier,
    ),

    line_comment: _ => /#[^\n]*/,

    tuple: $ => seq('(', items('item', $._expr), ')'),

    sqr_tuple: $ => seq('[', items('item', $._expr), ']'),

    array: $ => seq('@(', items('item', $._expr), ')'),

    sqr_array: $ => seq('@[', items('item', $._expr), ']'),

    struct: $ => seq('{', repeat($._struct_tables_commom), '}'),

    table: $ => seq('@{', repeat($._struct_tables_commom), '}'),

    _struct_tables_commom: $ => seq(field('key', $._expr), field('value', $._expr)),

    peg_set: $ => seq(
      '(',
      'set',
      choice($.str_literal, $.long_str_literal, $.quote, $.short_quote),
      ')',
    ),

    _special_forms: $ => choice(
      $.def,
      $.var,
      $.quote,
      $.splice,
      $.quasiquote,
      $.unquote,
      $.break,
      $.set,
      $.if,
      $.do,
      $.while,
      $.fn,
      $.upscope,
    ),

    def: $ => seq(
      '(',
      'def',
      field('name', $._expr),
      items('metadata', $.metadata),
      field('value', $._expr),
      ')',
    ),

    var: $ => seq(
      '(',
      'var',
      field('name', $._expr),
      items('metadata', $.metadata),
      field('value', $._expr),
      ')',
    ),

    quote: $ => seq('(', 'quote', optional($._expr), ')'),

    splice: $ => seq('(', 'splice', optional($._expr), ')'),

    quasiquote: $ => seq('(', 'quasiquote', optional($._expr), ')'),

    unquote: $ => seq('(', 'unquote', optional($._expr), ')'),

    break: $ => seq('(', 'break', optional($._expr), ')'),

    set: $ => seq(
      '(',
      'set',
      field('l_value', $._expr),
      field('r_value', $._expr),
      ')',
    ),

    if: $ => seq(
      '(',
      'if',
      field('condition', $._expr),
      field('then', $._expr),
      optional(field('else', $._expr)),
      ')',
    ),

    do: $ => seq('(', 'do', optional(field('body', $.body)), ')'),

    while: $ => seq(
      '(',
      'while',
      field('condition', $._expr),
      items('form', $._expr),
      ')',
    ),

    fn: $ => prec(PREC.name, seq(
      '(',
      'fn',
      optional(field('name', $._name)),
      field('parameters', $._parameters),
      optional(field('body', $.body)),
      ')',
    )),

    upscope: $ => seq('(', 'upscope', optional(field('body', $.body)), ')'),

    _parameters: $ => choice($.parameters, $.tuple_parameters, $._name),

    parameters: $ => seq(
      '[',
      items('parameter', $._expr),
      optional(seq(
        choice($.variadic_marker, $.optional_marker, $.keys_marker),
        items('parameter', $._expr),
      )),
      ']',
    ),

    tuple_parameters: $ => seq(
      '(',
      items('parameter', $._expr),
      optional(seq(
        choice($.variadic_marker, $.optional_marker, $.keys_marker),
        items('parameter', $._expr),
      )),
      ')',
    ),

    variadic_marker: _ => '&',

    optional_marker: _ => '&opt',

    keys_marker: _ => '&keys',

    _shorthand: $ => choice(
      $.short_quote,
      $.short_splice,
      $.short_quasiquote,
      $.short_unquote,
      $.short_fn,
    ),

    short_quote: $ => seq('\'', $._expr),

    short_splice: $ => seq(';', $._expr),

    short_quasiquote: $ => seq('~', $._expr),

    short_unquote: $ => seq(',', $._expr),

    short_fn: $ => seq('|', field('body', $._expr)),

    _specials: $ => $.extra_defs,

    extra_defs: $ => prec(PREC.name, seq(
      '(',
      choice('defn', 'defn-', 'varfn', 'varfn-', 'defmacro', 'defmacro-'),
      field('name', $._name),
      items('metadata', $.metadata),
      field('parameters', $._parameters),
      optional(field('body', $.body)),
      ')',
    )),

    _literals: $ => choice(
      $.str_literal,
      $.buffer_literal,
      $.nil_literal,
      $.long_str_literal,
      $.long_buffer_literal,
      $.number_literal,
      $.bool_literal,
    ),

    str_literal: _ => new RegExp(STRING),

    buffer_literal: _ => new RegExp(`@${STRING}`),

    long_str_literal: $ => $._long_str,

    long_buffer_literal: $ => $._long_buffer,

    number_literal: _ => choice(
      token(prec(PREC.number, new RegExp(`[+-]?([0-9]${DIGITS}*(\\.${DIGITS}*)?|\\.${DIGITS}+)([eE&][+-]?[0-9]+)?`))),
      token(prec(PREC.number, new RegExp(`[+-]?0x(${HEX}+(\\.${HEX}*)?|\\.${HEX}+)(&[+-]?[0-9a-fA-F]+)?`))),
      token(prec(PREC.number, new RegExp(`[+-]?[0-9]{1,2}r(${RADIX_DIGIT}+(\\.${RADIX_DIGIT}*)?|\\.${RADIX_DIGIT}+)(&[+-]?${RADIX_DIGIT}+)?`))),
    ),

    bool_literal: _ => choice('true', 'false'),

    nil_literal: _ => 'nil',

    keyword: _ => new RegExp(`:${SYMBOL_CHAR}*`),

    metadata: $ => prec(PREC.metadata, choice(
      $.keyword,
      $.str_literal,
      $.long_str_literal,
      $.struct,
      $.quote,
      $.splice,
      $.quasiquote,
      $.unquote,
      $.short_quote,
      $.short_splice,
      $.short_quasiquote,
      $.short_unquote,
    )),

    _name: $ => choice(
      $._identifier,
      $.quote,
      $.splice,
      $.quasiquote,
      $.unquote,
      $.short_quote,
      $.short_splice,
      $.short_quasiquote,
      $.short_unquote,
    ),

    body: $ => repeat1(field('form', $._expr)),

    _identifier: $ => choice($.symbol, $.keyword),

  },
});
