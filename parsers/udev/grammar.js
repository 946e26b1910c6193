// Udev rules: one rule a line, a comma-separated list of match and
// assignment items. Which kind an item is follows from its key and its
// operator; values of some keys take "%" and "$" substitutions, and values
// with the "e" prefix take C-style escapes.

// A value that takes substitutions; it is shown as value too.
const substituted = $ => alias($._substituted_value, $.value);

// key{X}: the brace must follow the key directly.
const braced = ($, inner) => seq(token.immediate('{'), inner, '}');

module.exports = grammar({
  name: 'udev',

  extras: $ => [/[\t ]/, $.linebreak],

  rules: {
    rules: $ => repeat(seq(
      optional(choice($.rule, $.comment)),
      /\n/,
    )),

    rule: $ => seq(
      repeat(seq($.match, ',')),
      $.assignment,
      repeat(seq(',', choice($.match, $.assignment))),
    ),

    match: $ => choice(
      seq(
        field('key', choice(
          'ACTION', 'DEVPATH', 'KERNEL', 'KERNELS', 'SUBSYSTEM', 'SUBSYSTEMS',
          'DRIVER', 'DRIVERS', 'TAG', 'TAGS', 'TEST', 'RESULT',
        )),
        $.match_op,
        $.value,
      ),
      seq(field('key', 'TEST'), braced($, $.octal), $.match_op, $.value),
      seq(field('key', choice('ATTR', 'ATTRS')), braced($, $.attribute), $.match_op, $.value),
      seq(field('key', 'SYSCTL'), braced($, $.kernel_param), $.match_op, $.value),
      seq(field('key', 'CONST'), braced($, $.system_const), $.match_op, $.value),
      seq(field('key', choice('NAME', 'SYMLINK')), $.match_op, substituted($)),
      seq(field('key', 'PROGRAM'), choice($.match_op, $.assignment_op), substituted($)),
      seq(field('key', 'ENV'), braced($, $.env_var), $.match_op, substituted($)),
    ),

    assignment: $ => choice(
      seq(field('key', choice('TAG', 'LABEL', 'GOTO', 'OPTIONS')), $.assignment_op, $.value),
      seq(field('key', 'ATTR'), braced($, $.attribute), $.assignment_op, $.value),
      seq(field('key', 'SYSCTL'), braced($, $.kernel_param), $.assignment_op, $.value),
      seq(
        field('key', 'IMPORT'),
        braced($, $.import_type),
        choice($.match_op, $.assignment_op),
        $.value,
      ),
      seq(
        field('key', choice('NAME', 'SYMLINK', 'OWNER', 'GROUP', 'MODE', 'RUN')),
        $.assignment_op,
        substituted($),
      ),
      seq(field('key', 'RUN'), braced($, $.run_type), $.assignment_op, substituted($)),
      seq(field('key', 'ENV'), braced($, $.env_var), $.assignment_op, substituted($)),
      seq(field('key', 'SECLABEL'), braced($, $.seclabel), $.assignment_op, substituted($)),
    ),

    attribute: $ => repeat1(choice(/[.\/0-9A-Z_a-z]/, $.pattern, $.fmt_sub)),

    env_var: _ => /[.0-9A-Z_a-z]+/,

    kernel_param: _ => /[.0-9A-Z_a-z]+/,

    system_const: _ => /arch|virt|cvm/,

    run_type: _ => /program|builtin/,

    import_type: _ => /program|builtin|file|db|cmdline|parent/,

    seclabel: _ => /[A-Za-z]+/,

    octal: _ => /0?[0-7]{3}/,

    // The closing quote, and the opening one after "e", follow the token
    // before them directly.
    value: $ => choice(
      seq('"', optional($.content), token.immediate('"')),
      seq('e', token.immediate('"'), optional(alias($._c_content, $.content)), token.immediate('"')),
    ),

    _substituted_value: $ => choice(
      seq('"', optional(alias($._sub_content, $.content)), token.immediate('"')),
      seq(
        'e',
        token.immediate('"'),
        optional(alias($._sub_c_content, $.content)),
        token.immediate('"'),
      ),
    ),

    // One character of a value with the blanks before it: blanks inside a
    // value are content, never skipped.
    content: $ => repeat1(choice($.pattern, /[\t ]*[^"]/, '\\"')),

    _sub_content: $ => repeat1(choice($.pattern, $.fmt_sub, $.var_sub, /[\t ]*[^"]/, '\\"')),

    _c_content: $ => repeat1(choice($.pattern, $.c_escape, /[\t ]*[^"]/)),

    _sub_c_content: $ => repeat1(choice($.pattern, $.c_escape, $.fmt_sub, $.var_sub, /[\t ]*[^"]/)),

    pattern: _ => choice('*', '?', '|', /\[[^\[\]"]+\]/),

    c_escape: _ => choice(
      /\\['?\\abefnrtv]/,
      /\\[0-9]{1,3}/,
      /\\x[0-9A-Fa-f]{2}/,
      /\\u[0-9A-Fa-f]{4}/,
      /\\U[0-9A-Fa-f]{8}/,
    ),

    fmt_sub: $ => choice(
      '%k', '%n', '%p', '%b', '%M', '%m', '%P', '%r', '%S', '%N', '%%',
      // The closing brace of %c must follow its number directly.
      seq('%c', optional(seq(token.immediate('{'), $.number, optional('+'), token.immediate('}')))),
      seq('%s', braced($, $.attribute)),
      seq('%E', braced($, $.env_var)),
    ),

    var_sub: $ => choice(
      '$kernel', '$number', '$devpath', '$id', '$driver', '$major', '$minor',
      '$parent', '$name', '$links', '$root', '$sys', '$devnode', '$$',
      seq('$result', optional(braced($, seq($.number, optional('+'))))),
      seq('$attr', braced($, $.attribute)),
      seq('$env', braced($, $.env_var)),
    ),

    number: _ => /[0-9]+/,

    match_op: _ => /==|!=/,

    assignment_op: _ => /=|\+=|-=|:=/,

    linebreak: _ => /\\\n/,

    comment: _ => /#[^\n]*/,
  },
});
