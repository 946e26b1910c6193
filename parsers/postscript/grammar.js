// PostScript programs: operators, numbers, literal names, strings, and
// arrays, procedures and dictionaries, with the document structuring
// comments at the top level. Numbers, string text and structuring comments
// come from the external scanner.

// Printable ASCII except % ( ) / < > [ ] { } and the backslash.
const OPERATOR = /[!-$&-'*-.0-;=?-Z^-z|~]+/;

module.exports = grammar({
  name: 'postscript',

  extras: $ => [/[\t-\r ]/, $.comment],

  externals: $ => [
    $.document_structure_comment,
    $.literal_string,
    $.hexadecimal_string,
    $.base85_string,
    $.numeric,
  ],

  rules: {
    document: $ => repeat(choice($._element, $.document_structure_comment)),

    _element: $ => choice(
      $.array,
      $.procedure,
      $.dictionary,
      $.literal,
      $.string,
      $.numeric,
      $.operator,
    ),

    array: $ => seq('[', repeat($._element), ']'),

    procedure: $ => seq('{', repeat($._element), '}'),

    dictionary: $ => seq('<<', repeat($._element), '>>'),

    operator: _ => OPERATOR,

    literal: $ => seq(/\/\/?/, field('name', $.name)),

    name: _ => token.immediate(OPERATOR),

    string: $ => choice(
      seq('(', repeat(choice($.escape_sequence, $.literal_string)), ')'),
      seq('<', repeat($.hexadecimal_string), '>'),
      seq('<~', repeat($.base85_string), '~>'),
    ),

    escape_sequence: _ => choice(/\\[0-9]{1,3}/, /\\[^0-9]/),

    comment: _ => /%[^\n]*/,
  },
});
