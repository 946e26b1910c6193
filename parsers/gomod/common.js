// Rules of the go.mod grammar that the go.work grammar uses too.

// One or more line feeds; a token only where a rule expects one, white space
// everywhere else.
const newline = alias(/\n+/, '\n');

module.exports = {
  newline,

  raw_string_literal: _ => token(seq('`', /[^`]*/, '`')),

  interpreted_string_literal: $ => seq(
    '"',
    repeat(choice(
      token.immediate(prec(1, /[^"\\\n]+/)),
      $.escape_sequence,
    )),
    '"',
  ),

  escape_sequence: _ => token.immediate(seq(
    '\\',
    choice(
      /[^xuU]/,
      /[0-9]{2,3}/,
      /x[0-9a-fA-F]{2}/,
      /u[0-9a-fA-F]{4}/,
      /U[0-9a-fA-F]{8}/,
    ),
  )),

  _string_literal: $ => choice($.raw_string_literal, $.interpreted_string_literal),
  _string_or_ident: $ => choice($._identifier, $._string_literal),

  module_path: $ => $._string_or_ident,
  go_version: $ => $._string_or_ident,
  version: $ => $._string_or_ident,
  file_path: $ => $._identifier,

  go_directive: $ => seq('go', $.go_version, newline),

  replace_spec: $ => seq(
    $.module_path,
    optional($.version),
    '=>',
    choice($.file_path, seq($.module_path, $.version)),
    newline,
  ),

  comment: _ => seq('//', token.immediate(/[^\n]*/)),
};
