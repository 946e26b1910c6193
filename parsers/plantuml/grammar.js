// Diagram sources: one block between a start and an end keyword.  The body
// of a line-based diagram is cut into commands, each a flat run of words,
// keys, strings, colours, calls, comments and bracketed or styled blocks,
// ended by a line feed; YAML and JSON bodies are kept as opaque lines.

module.exports = grammar({
  name: 'plantuml',

  extras: _ => [/\s/],

  conflicts: $ => [
    [$._command_unit, $.block_1],
    [$.uniquevar, $.message],
    [$.uniqkey, $.block_style],
    [$.uniqkey, $.colorleader],
  ],

  rules: {
    plantuml: $ => choice(
      $.yamluml,
      $.baseuml,
      $.saltuml,
      $.gannttuml,
      $.mindmapuml,
      $.jsonuml,
    ),

    yamluml: $ => seq('@startyaml', optional(field('yaml', $.commandyaml)), '@endyaml'),

    commandyaml: $ => repeat1($._commandyaml),

    // One body line, leading white space included.
    _commandyaml: _ => /[^\n]+/,

    baseuml: $ => seq('@startuml', repeat($.command), '@enduml'),

    saltuml: $ => seq('@startsalt', repeat($.command), '@endsalt'),

    gannttuml: $ => seq('@startgantt', repeat($.command), '@endgantt'),

    mindmapuml: $ => seq('@startmindmap', repeat($.command), '@endmindmap'),

    jsonuml: $ => seq('@startjson', optional(field('json', $.commandjson)), '@endjson'),

    commandjson: $ => repeat1($._commandjson),

    _commandjson: _ => /[^\n]+/,

    command: $ => seq(repeat1(unit($)), '\n'),

    _command_unit: $ => choice($.identifier, $.uniquevar),

    method: $ => seq($.identifier, '()'),

    message: $ => seq('$', $.identifier, '(', optional($.string), ')'),

    block: $ => choice($.block_1, $._block_2, $._block_3, $.block_style),

    block_1: $ => seq(
      optional(choice($.identifier, $.uniquevar)),
      '{',
      repeat($.command),
      '}',
    ),

    // Inside brackets and parentheses line feeds are white space.
    _block_2: $ => seq('[', repeat(unit($)), ']'),

    _block_3: $ => seq('(', repeat(unit($)), ')'),

    // An opening tag, a body of whole commands or of one run of units, and a
    // closing tag whose name is not compared with the opening one.
    block_style: $ => seq(
      '<',
      field('head', $.identifier),
      optional(seq(field('head', ':'), field('head', $.identifier))),
      field('head', '>'),
      optional(choice(repeat1($.command), repeat1(unit($)))),
      field('end', '</'),
      field('end', $.identifier),
      field('end', '>'),
    ),

    uniqkey: _ => choice(
      '<', ':', '>', '.', '_', '*', '+', '-', '#', '!', '/', ',', '|', '=', ';',
    ),

    string: $ => seq('"', repeat(choice(/[^"\\]+/, $.escape_sequence)), '"'),

    escape_sequence: _ => token.immediate(seq('\\', choice(
      /[^0-7ux]/,
      /[0-7]{1,3}/,
      /x[0-9a-fA-F]{2}/,
      /u[0-9a-fA-F]{4}/,
      /u\{[0-9a-fA-F]+\}/,
    ))),

    color: $ => seq($.colorleader, $.identifier),

    colorleader: _ => '#',

    uniquevar: $ => seq('$', $.identifier),

    identifier: _ => /[a-zA-Z0-9_./]+/,

    comment: $ => choice($._mutilinecomment, $._signallinecomment),

    _signallinecomment: _ => /'[^\n]+/,

    _mutilinecomment: $ => seq('/\'', repeat(/[^'^\n]+/), '\'/'),
  },
});

// A unit of a command, of a bracketed group or of a styled block's body.
function unit($) {
  return choice(
    $._command_unit,
    $.method,
    $.message,
    $.block,
    $.uniqkey,
    $.string,
    $.color,
    $.comment,
  );
}
