// The text form of a Taskwarrior task record: labels, date-times, words
// and line comments, as one flat stream of nodes under the root.

module.exports = grammar({
  name: 'task',

  extras: _ => [/[ \t\n]/],

  rules: {
    source_file: $ => repeat($._definition),

    _definition: $ => choice(
      $.comment,
      $.keyword,
      $.datetime,
      $.identifier,
    ),

    // The line feed belongs to the comment.
    comment: _ => /#[^\n]*\n/,

    keyword: _ => choice(
      'ID:',
      'UUID:',
      'Status:',
      'Mask:',
      'iMask:',
      'Project:',
      'Tags:',
      'Description:',
      'Created:',
      'Started:',
      'Ended:',
      'Scheduled:',
      'Due:',
      'Until:',
      'Recur:',
      'Wait until:',
      'Modified:',
      'Parent:',
      'Annotation:',
      'Dependencies:',
      'UDA priority',
    ),

    datetime: _ => /[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}/,

    identifier: _ => /[^\t-\r ]+/,
  },
});
