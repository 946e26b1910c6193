// OCaml interface files: the OCaml grammar with a sequence of signature
// items as its start rule.

const ocaml = require('../ocaml/grammar');

module.exports = grammar(ocaml, {
  name: 'ocaml_interface',

  rules: {
    compilation_unit: $ => optional($._signature),
  },
});
