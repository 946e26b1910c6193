// qmldir files: the module description files of QML. Each line is a command
// word and its arguments; a line feed ends the command, while at the start
// of a command line feeds are only white space.

module.exports = grammar({
  name: 'qmldir',

  extras: $ => [
    /\s/,
    $.comment,
  ],

  rules: {
    module_definition: $ => repeat($.command),

    command: $ => seq(
      choice($.identifier, $.keyword),
      repeat(choice($.unit, $.number, $.float)),
      alias(/\n+/, '\n'),
    ),

    keyword: _ => choice(
      'classname',
      'depends',
      'designersupported',
      'internal',
      'linktarget',
      'module',
      'optional',
      'plugin',
      'prefer',
      'singleton',
      'typeinfo',
    ),

    identifier: _ => /[A-Za-z_][0-9A-Za-z_]*/,

    // Paths, type names and words among the arguments.
    unit: _ => /[./:A-Za-z_][./:0-9A-Za-z_]*/,

    number: _ => /[0-9]+/,

    float: _ => /[0-9]*\.[0-9]+/,

    comment: _ => /#[^\n]+/,
  },
});
