// go.work workspace files: go, use and replace directives with line
// comments. The string, version and replace rules are those of go.mod; white
// space is only tab, line feed, carriage return and space, and any run of
// other characters but ",", "[" and "]" is an identifier.

const common = require('../gomod/common.js');
const {newline} = common;

module.exports = grammar({
  name: 'gowork',

  extras: $ => [$.comment, /[\t\n\r ]/],

  rules: {
    source_file: $ => repeat($._directive),

    _directive: $ => choice($.go_directive, $.replace_directive, $.use_directive),

    _string_literal: common._string_literal,
    raw_string_literal: common.raw_string_literal,
    interpreted_string_literal: common.interpreted_string_literal,
    escape_sequence: common.escape_sequence,
    _string_or_ident: common._string_or_ident,
    _identifier: _ => /[^\t\n\r ,\[\]]+/,

    module_path: common.module_path,
    go_version: common.go_version,
    version: common.version,

    go_directive: common.go_directive,

    replace_directive: $ => seq(
      'replace',
      choice($.replace_spec, seq('(', newline, repeat($.replace_spec), ')', newline)),
    ),
    replace_spec: common.replace_spec,

    use_directive: $ => seq(
      'use',
      choice($.use_spec, seq('(', newline, repeat($.use_spec), ')', newline)),
    ),
    use_spec: $ => seq($.file_path, newline),

    file_path: common.file_path,

    comment: common.comment,
  },
});
