// Output of the Linux system-call tracer: calls with their arguments and
// results, signals, exits, kills and attach notices.

module.exports = grammar({
  name: 'strace',

  extras: _ => [/\s/],

  rules: {
    source_file: $ => repeat(seq(
      optional(choice($.pid, $.forkedPid)),
      choice($.line, $.killSignal, $.signal, $.attach, $.exit),
    )),

    // A call, or the resumed rest of an unfinished one. The line break is a
    // token only after a return value.
    line: $ => seq(
      choice(
        $.syscall,
        seq('<...', $.syscall, 'resumed>', optional('=>'), optional(',')),
      ),
      $.parameters,
      optional(seq('=', $.returnValue, $._newline)),
    ),

    killSignal: $ => seq('+++', 'killed', 'by', $.value, '+++'),

    signal: $ => seq('---', $.value, $.dict, '---'),

    attach: $ => seq('strace: Process ', $.pid, ' attached'),

    pid: $ => $.integer,

    forkedPid: $ => seq(/\[pid[\t-\r ]*/, $.pid, ']'),

    syscall: _ => /[a-z][0-9_a-z]*/,

    parameters: $ => seq(
      optional('('),
      repeat(seq($.parameter, optional(','))),
      choice('<unfinished ...>', ')'),
      optional(')'),
    ),

    parameter: $ => seq(
      choice(
        seq(/[_a-z]+/, '=', choice('NULL', $.values)),
        'NULL',
        $.string,
        $.list,
        $.values,
        $.dictFn,
        $.dict,
      ),
      optional($.comment),
      optional('...'),
    ),

    integer: _ => /-?[0-9]+/,

    string: $ => seq(
      '"',
      repeat(choice($.string_content, $._escape_sequence)),
      '"',
    ),

    // Immediate: a line break inside a string is skipped, and content
    // never starts after skipped white space.
    string_content: _ => token.immediate(/[^"\\\n]+/),

    _escape_sequence: _ => /\\([^0-9Uux]|[0-9]{1,3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8})/,

    list: $ => seq(
      optional('~'),
      '[',
      repeat(seq($.parameter, optional(','))),
      ']',
    ),

    pointer: _ => /0x[0-9A-Fa-f]+/,

    values: $ => seq($.value, repeat(seq(choice('|', '*'), $.value))),

    value: $ => choice($.integer, $.pointer, /[0-9A-Z_]+/),

    comment: $ => seq('/*', repeat(choice(/[^*]/, $.comment)), '*/'),

    _newline: _ => /(\r*\n)+/,

    returnValue: $ => seq(
      choice($.integer, $.pointer, '?'),
      optional($.errorName),
      optional($.errorDescription),
    ),

    errorName: _ => /[A-Z]+/,

    errorContent: _ => /[^()]+/,

    errorDescription: $ => seq(
      '(',
      repeat(choice($.errorContent, seq('(', ')'))),
      ')',
    ),

    dictFn: $ => seq($.dict, '=>', $.dict),

    dict: $ => seq(
      '{',
      $.dictElem,
      repeat(seq(',', $.dictElem)),
      optional(seq(',', '...')),
      '}',
    ),

    dictElem: $ => choice(
      seq($.dictKey, '=', optional(choice($.parameter, $._dictValue))),
      seq($.macro, repeat1(seq('&&', $.macro)), '==', $.value),
    ),

    macro: _ => seq(/[A-Z]+/, '(', /[a-z]+/, ')'),

    dictKey: _ => /[_a-z][0-9_a-z]+/,

    _dictValue: $ => seq($.syscall, $.parameters),

    exit: $ => seq('+++', 'exited', 'with', $.integer, '+++'),
  },
});
