// go.mod module files: directives naming the module, the Go version, the
// toolchain, required, excluded and replaced modules, tools, retracted
// versions and ignored directories.
//
// Most specifications end with a line-feed token, which the lexer produces
// only where a rule expects one; elsewhere line feeds are white space.

const common = require('./common.js');
const {newline} = common;

// A directive that takes one specification or a parenthesised block of them.
function block($, keyword, spec) {
  return seq(keyword, choice(spec, seq('(', newline, repeat(spec), ')', newline)));
}

module.exports = grammar({
  name: 'gomod',

  extras: $ => [$.comment, /\s/],

  rules: {
    source_file: $ => repeat($._directive),

    _directive: $ => choice(
      $.module_directive,
      $.go_directive,
      $.toolchain_directive,
      $.require_directive,
      $.exclude_directive,
      $.replace_directive,
      $.tool_directive,
      $.retract_directive,
      $.ignore_directive,
    ),

    _string_literal: common._string_literal,
    raw_string_literal: common.raw_string_literal,
    interpreted_string_literal: common.interpreted_string_literal,
    escape_sequence: common.escape_sequence,
    _string_or_ident: common._string_or_ident,
    // Two or more characters, the first not "/", so that "//" starts a
    // comment.
    _identifier: _ => /[^\s,\[\]\/][^\s,\[\]]+/,

    module_path: common.module_path,
    go_version: common.go_version,
    version: common.version,
    tool: $ => $._string_or_ident,

    module_directive: $ => seq(
      'module',
      choice($.module_path, seq('(', newline, $.module_path, newline, ')')),
    ),

    go_directive: common.go_directive,

    toolchain_directive: $ => seq('toolchain', field('name', $.toolchain_name)),
    toolchain_name: $ => $._string_or_ident,

    require_directive: $ => block($, 'require', $.require_spec),
    require_spec: $ => seq($.module_path, $.version, newline),

    exclude_directive: $ => block($, 'exclude', $.exclude_spec),
    exclude_spec: $ => seq($.module_path, $.version, newline),

    replace_directive: $ => block($, 'replace', $.replace_spec),
    replace_spec: common.replace_spec,

    // Tools end without a line feed, also inside a block.
    tool_directive: $ => seq('tool', choice($.tool, seq('(', newline, repeat($.tool), ')', newline))),

    file_path: common.file_path,

    retract_directive: $ => block($, 'retract', $.retract_spec),
    retract_spec: $ => seq(
      choice($.version, seq('[', $.version, ',', $.version, ']')),
      newline,
    ),

    ignore_directive: $ => block($, 'ignore', $.ignore_spec),
    ignore_spec: $ => seq($.file_path, newline),

    comment: common.comment,
  },
});
