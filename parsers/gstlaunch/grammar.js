// Launch pipeline descriptions: elements with properties linked by "!",
// caps filters, references to named elements and their pads, and bins in
// parentheses.

const { START, CONTINUE } = require('./identifier-classes.js');

// \u and \U escapes may stand for any identifier character.
const ESCAPE = '\\\\u[0-9A-Fa-f]{4}|\\\\U[0-9A-Fa-f]{8}';

module.exports = grammar({
  name: 'gstlaunch',

  // White space and line continuations.
  extras: _ => [
    /[\t-\r ]/,
    /\\\r?\n/,
  ],

  conflicts: $ => [
    [$.bin, $.simple_element, $.reference],
    [$.simple_element],
  ],

  rules: {
    pipeline: $ => repeat($.fragment),

    fragment: $ => seq($.element, repeat(seq('!', $.element))),

    element: $ => choice($.bin, $.simple_element, $.reference, $.caps),

    // Properties come before the fragments inside the parentheses.
    bin: $ => seq(
      field('type', $.identifier),
      '.',
      '(',
      repeat($.property),
      repeat($.fragment),
      ')',
    ),

    simple_element: $ => seq(field('type', $.identifier), repeat($.property)),

    reference: $ => seq(
      optional(field('element', $.identifier)),
      '.',
      field('pad', $.identifier),
      repeat(seq(',', field('pad', $.identifier))),
    ),

    property: $ => seq(field('key', $.identifier), '=', field('value', $.value)),

    // An unquoted value follows the equals sign directly; after white space
    // only a quote can open the value.
    value: $ => choice($.string_literal, token.immediate(/[^\x00\t\n\v\f\r !",;]+/)),

    // Either quote opens a string; only the double quote closes it.
    string_literal: $ => seq(choice('"', '\''), repeat($.string_content), '"'),

    caps: $ => seq($.cap, repeat(seq(';', $.cap))),

    cap: $ => seq(
      $.identifier,
      '/',
      $.identifier,
      repeat(seq(',', $.property)),
    ),

    identifier: _ => new RegExp(`([${START}]|${ESCAPE})([${CONTINUE}]|${ESCAPE})*`, 'u'),

    // Blanks inside the quotes are text; a line feed ends the text, and only
    // the closing quote may follow it.
    string_content: _ => token.immediate(/[^\x00\n"\\]+/),
  },
});
