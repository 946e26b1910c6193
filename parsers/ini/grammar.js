// INI files, read line by line: settings, section headers, comment lines
// and blank lines. Every line node takes its line end with it.

const LINE_END = /\r?\n/;

module.exports = grammar({
  name: 'ini',

  extras: $ => [
    /[\t ]/,
    $.comment,
    $._blank,
  ],

  rules: {
    // Blank lines and comments are extras, so the leading repetition never
    // holds anything in practice.
    document: $ => seq(
      repeat($._blank),
      repeat($.setting),
      repeat($.section),
    ),

    section: $ => seq(
      $.section_name,
      repeat($.setting),
    ),

    section_name: $ => seq(
      '[',
      alias(/[^\[\]]+/, $.text),
      ']',
      LINE_END,
    ),

    // The value takes everything up to the line feed: leading blanks, comment
    // signs and a carriage return included.
    setting: $ => seq(
      alias(/[^\t\n\v\f\r #;=\[]([^\t\n\v\f\r#;=\[]*[^\t\n\v\f\r #;=\[])?/, $.setting_name),
      '=',
      optional(alias(/[^\n]+/, $.setting_value)),
      LINE_END,
    ),

    comment: $ => seq(
      /[#;]/,
      // May be empty. Blanks after the comment sign are text, since the
      // pattern takes them itself.
      alias(/[^\n\r]*/, $.text),
      LINE_END,
    ),

    _blank: _ => field('blank', LINE_END),
  },
});
