// Godot resource files (.tres, .tscn): top-level properties, then sections
// opened by bracketed headers. Line breaks are plain white space; strings,
// which may span lines, come from the external scanner.

const { commaSep1 } = require('../helpers.js');

const SIGNED_DIGIT = '-?[0-9]_?';
const SIGNED_DIGITS = `(${SIGNED_DIGIT})+`;
const EXPONENT = `[eE][+-]?${SIGNED_DIGITS}`;

const commaSep = rule => optional(commaSep1(rule));

module.exports = grammar({
  name: 'godot_resource',

  word: $ => $._identifier,

  extras: $ => [
    /[\t\n\v\f\r \u200B\u2060\uFEFF]/,
    /\\\r?\n/,
    $.comment,
  ],

  externals: $ => [$.string],

  rules: {
    resource: $ => seq(repeat($.property), repeat($.section)),

    identifier: $ => $._identifier,

    _identifier: _ => /[a-zA-Z_][a-zA-Z0-9_]*/,

    comment: _ => token(seq(';', /[^\n\x00]*/)),

    true: _ => 'true',
    false: _ => 'false',
    null: _ => 'null',

    float: _ => token(choice(
      new RegExp(`${SIGNED_DIGITS}\\.(${SIGNED_DIGIT})*(${EXPONENT})?`),
      new RegExp(`\\.${SIGNED_DIGITS}(${EXPONENT})?`),
      new RegExp(`${SIGNED_DIGITS}${EXPONENT}`),
    )),

    integer: _ => token(choice(
      new RegExp(SIGNED_DIGITS),
      /0[bB](_?[01])+/,
      /0[oO](_?[0-7])+/,
      /0[xX](_?[0-9a-fA-F])+/,
    )),

    string_name: $ => seq('&', alias($.string, 'string')),

    _value: $ => choice(
      $.true,
      $.false,
      $.null,
      $.float,
      $.integer,
      $.string,
      $.string_name,
      $.identifier,
      $.constructor,
      $.array,
      $.dictionary,
    ),

    section: $ => seq(
      '[',
      $.identifier,
      optional($._attributes),
      ']',
      optional($._properties),
    ),

    _attributes: $ => repeat1($.attribute),

    attribute: $ => seq($.identifier, '=', $._value),

    _properties: $ => repeat1($.property),

    property: $ => seq($.path, '=', $._value),

    path: _ => /[a-zA-Z0-9_][a-zA-Z0-9_/:]*/,

    pair: $ => seq($._value, ':', $._value),

    dictionary: $ => seq('{', commaSep($.pair), '}'),

    array: $ => seq('[', commaSep($._value), ']'),

    arguments: $ => seq('(', commaSep(choice($._value, $.pair)), ')'),

    _type_args: $ => seq('[', commaSep1($._value), ']'),

    constructor: $ => prec(1, seq($.identifier, optional($._type_args), $.arguments)),
  },
});
