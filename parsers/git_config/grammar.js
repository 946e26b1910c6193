// Git configuration files: sections opened by a bracketed header (a name and
// an optional quoted subsection name), variable lines setting booleans,
// integers or strings, and comment lines opened by "#" or ";".
//
// Blanks other than line breaks are skipped between tokens; line breaks are
// tokens, and every header, variable and comment line ends with one. A value
// string is built from unquoted text, quoted text, escape sequences and
// backslash line continuations; a leading "!" marks a shell command.

module.exports = grammar({
  name: 'git_config',

  extras: _ => [/[\t\v\f ]/],

  rules: {
    config: $ => repeat(choice(
      $.section,
      seq(optional($.comment), /\r?\n/),
    )),

    section: $ => seq($.section_header, $._section_body),

    // Comment lines and empty lines after a header belong to its section,
    // up to the next header.
    _section_body: $ => prec.right(seq(
      /\r?\n/,
      repeat(seq(optional($.variable), optional($.comment), /\r?\n/)),
    )),

    section_header: $ => seq(
      '[',
      $.section_name,
      optional(seq('"', $.subsection_name, '"')),
      ']',
    ),

    section_name: _ => /[.0-9A-Za-z_]+/,

    subsection_name: $ => repeat1(choice(/[^\n\r"\\]+/, $.escape_sequence)),

    escape_sequence: _ => /\\(["\\bfnrt]|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8})/,

    variable: $ => seq($.name, optional(seq('=', field('value', $._value)))),

    name: _ => /[A-Za-z][-0-9A-Za-z_]*/,

    _value: $ => choice($._boolean, $.integer, $.string),

    _boolean: $ => choice(
      alias('yes', $.true),
      alias('on', $.true),
      alias('true', $.true),
      alias('no', $.false),
      alias('off', $.false),
      alias('false', $.false),
    ),

    integer: _ => /[0-9]+[EGKMPTYZegkmptyz]?/,

    string: $ => choice($._shell_command_string, repeat1($._string_fragment)),

    _shell_command_string: $ => choice(
      seq(
        $.shell_command,
        choice($._quoted_string, $._unquoted_string),
        repeat($._string_fragment),
      ),
      seq(
        '"',
        $.shell_command,
        $._quoted_string_content,
        '"',
        repeat($._string_fragment),
      ),
    ),

    // A "!" followed by a string part starts a shell command rather than
    // being plain text.
    shell_command: _ => prec(1, '!'),

    _string_fragment: $ => choice(
      $._quoted_string,
      $._unquoted_string,
      $.escape_sequence,
      $._line_continuation,
    ),

    _quoted_string: $ => seq('"', optional($._quoted_string_content), '"'),

    _quoted_string_content: $ => repeat1(choice(
      /[\t\v\f ]*[^\t\n\v\f\r "\\]|[\t\v\f ]+/,
      $.escape_sequence,
      $._line_continuation,
    )),

    _unquoted_string: _ => choice(/[^\t\n\v\f\r "#;\\!][^\n\r"#;\\]*/, '!'),

    _line_continuation: $ => seq('\\', /\r?\n/),

    comment: _ => seq(/[#;]/, optional(/[^\n\r]+/)),
  },
});
