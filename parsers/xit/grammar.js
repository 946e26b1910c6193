// [x]it! task lists: headlines, tasks with a checkbox for one of five
// states, an optional priority and a description that may continue on
// lines indented by four spaces, blank lines and lines of spaces.
//
// Layout matters and nothing is skipped: single spaces, line feeds and the
// four-space indentation are tokens.

module.exports = grammar({
  name: 'xit',

  extras: _ => [],

  inline: $ => [
    $.empty_line,
  ],

  // After a description line a line feed either ends the task or, when
  // four spaces and more text follow, continues the description.
  conflicts: $ => [
    [$.description],
  ],

  rules: {
    document: $ => seq(
      repeat(choice(
        '\n',
        $.headline,
        seq($.task, '\n'),
        $.empty_line,
      )),
      optional($.task),
    ),

    headline: _ => seq(/[^\n \[][^\n]+/, '\n'),

    empty_line: _ => seq(repeat1(' '), '\n'),

    task: $ => choice(
      $.open_task,
      $.checked_task,
      $.ongoing_task,
      $.obsolete_task,
      $.in_question_task,
    ),

    indent: $ => seq(/ {4}/, $.other_line),

    main_line: _ => /[^\n!.][^\n]+/,

    other_line: _ => /[^\n]+/,

    open_task: $ => task_body($, $.open_checkbox),
    checked_task: $ => task_body($, $.checked_checkbox),
    ongoing_task: $ => task_body($, $.ongoing_checkbox),
    obsolete_task: $ => task_body($, $.obsolete_checkbox),
    in_question_task: $ => task_body($, $.in_question_checkbox),

    open_checkbox: _ => '[ ]',
    checked_checkbox: _ => '[x]',
    ongoing_checkbox: _ => '[@]',
    obsolete_checkbox: _ => '[~]',
    in_question_checkbox: _ => '[?]',

    // Continuation lines: the first one, then any number more.
    description: $ => seq(
      optional(seq($.priority, ' ')),
      $.main_line,
      optional(seq('\n', $.indent, repeat(seq('\n', $.indent)))),
    ),

    priority: _ => choice(
      /!+/,
      /!+\.+/,
      /\.+!+/,
      /\.\.+/,
    ),
  },
});

function task_body($, checkbox) {
  return seq(checkbox, optional(seq(' ', optional($.description))));
}
