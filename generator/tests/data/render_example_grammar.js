// The small example grammar whose complete parser.c is the golden file
// render_example_parser.c (grammar version 1.2.3).
module.exports = grammar({
  name: 'tiny',
  extras: $ => [/\s/],
  rules: {
    document: $ => seq('(', field('key', $.identifier), optional(alias($.identifier, $.value)), ')'),
    identifier: $ => /[a-z]+/,
  },
});
