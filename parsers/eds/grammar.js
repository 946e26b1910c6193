// CANopen electronic data sheets: comment lines and [sections] of
// key=value statements. Names, keys and values are plain text.

module.exports = grammar({
  name: 'eds',

  extras: _ => [
    /\s/,
  ],

  rules: {
    source_file: $ => repeat(choice($.section, $.comment)),

    section: $ => seq(
      '[',
      $.section_name,
      ']',
      repeat($.statement),
    ),

    section_name: _ => /[^\[\]\n\r]+/,

    key: _ => /[^=\[\]\n\r]+/,

    value: _ => /[^\[\]\n\r]+/,

    statement: $ => seq($.key, '=', $.value),

    comment: _ => /;[^\n]*/,
  },
});
