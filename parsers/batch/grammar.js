// Windows batch files: a flat run of statements (the echo-off line,
// comments, variable declarations and references, command words with an
// optional value, and labels). Line ends are white space like any other.
// Every command word is a token of its own, in capitals or in lower case.

const COMMANDS = ['ECHO', 'IF', 'GOTO', 'EXIT', 'FOR', 'PAUSE', 'CLS'];

const MORE_COMMANDS = [
  'VER', 'ASSOC', 'CD', 'COPY', 'DEL', 'DIR', 'DATE', 'MD', 'MOVE', 'PATH',
  'PROMPT', 'RD', 'REN', 'START', 'TIME', 'TYPE', 'VOL', 'ATTRIB', 'CHKDSK',
  'CHOICE', 'CMD', 'COMP', 'CONVERT', 'DRIVERQUERY', 'EXPAND', 'FIND',
  'FORMAT', 'HELP', 'IPCONFIG', 'LABEL', 'NET', 'PING', 'SHUTDOWN', 'SORT',
  'SUBST', 'SYSTEMINFO', 'TASKKILL', 'TASKLIST', 'XCOPY', 'TREE', 'FC',
  'DISKPART', 'TITLE',
];

const lower = words => words.map(word => word.toLowerCase());

module.exports = grammar({
  name: 'batch',

  rules: {
    program: $ => repeat(choice(
      $.echooff,
      $.comment,
      $.variable_declaration,
      $.variable_reference,
      $.keyword,
      $.function_definition,
    )),

    echooff: $ => seq(optional('@'), 'echo off'),

    comment: $ => seq(
      optional('@'),
      choice(
        seq('::', /[^\n\x00]*/),
        seq(choice('REM', 'Rem', 'rem'), /[^\n\x00]*/),
      ),
    ),

    variable_declaration: $ => seq(
      optional('@'),
      choice('SET', 'Set', 'set'),
      optional('/A'),
      $.identifier,
      '=',
      choice($.number, $.variable_reference, $.string),
    ),

    variable_reference: $ => seq('%', alias($.identifier, 'variable_name'), '%'),

    keyword: $ => seq(
      optional('@'),
      choice(
        'REM', 'rem', 'SET', 'set',
        ...COMMANDS, ...lower(COMMANDS),
        ...MORE_COMMANDS, ...lower(MORE_COMMANDS),
      ),
      optional(choice($.number, $.string)),
    ),

    function_definition: $ => seq(optional('@'), ':', alias($.identifier, 'function_name')),

    identifier: $ => /[A-Za-z_][A-Za-z0-9_]*/,

    string: $ => seq('"', repeat(/[^"\n\x00]/), '"'),

    number: $ => /[0-9]+/,
  },
});
