// todo.txt task lists: one task per line, open or done, with projects,
// contexts and key:value words marked out in the task text.
//
// Every token but the line feed spans a whole run of non-blank characters;
// which token a run is follows from its shape (longest match) and, at equal
// length, from the precedences below.

const PREC = {
  word: 0,
  dated: 1,
  kv: 1,
  tag: 2,
  line_end: 3,
};

const TEXT = /[^\t\n\r ]/.source;

module.exports = grammar({
  name: 'todotxt',

  extras: _ => [/[\t\n\r ]/],

  rules: {
    // A run of line feeds ends a task; before a task's text begins, line
    // feeds are skipped like any blank. The precedence keeps a line feed
    // that ends a task from running on into the next line's first word
    // (a line feed is also a blank that the lexer may skip).
    source_file: $ => repeat(seq(
      choice($.task, $.done_task),
      alias(token(prec(PREC.line_end, /\n+/)), '\n'),
    )),

    task: $ => seq(
      optional($.priority),
      optional($.date),
      $._task,
    ),

    done_task: $ => seq(
      'x',
      optional(seq($.date, optional($.date))),
      $._task,
    ),

    // The task text is a rule of its own around its repetition.
    _task: $ => seq(repeat1(choice(
      $.project,
      $.context,
      $.kv,
      $._word,
    ))),

    date: _ => token(prec(PREC.dated, /[0-9]{4}-[0-9]{2}-[0-9]{2}/)),

    project: _ => token(prec(PREC.tag, new RegExp('\\+' + TEXT + '+'))),

    context: _ => token(prec(PREC.tag, new RegExp('@' + TEXT + '+'))),

    kv: _ => token(prec(PREC.kv, /[^\t\n\r :]+:[^\t\n\r :]+/)),

    priority: _ => token(prec(PREC.dated, /\([A-Z]\)/)),

    _word: _ => token(prec(PREC.word, new RegExp(TEXT + '+'))),
  },
});
