// Gherkin feature files with the English keywords: one feature holding
// either rules or scenarios, steps in Given/When/Then order.

module.exports = grammar({
  name: 'gherkin',

  word: $ => $._alpha_word,

  extras: $ => [
    /[\t\n\r ]/,
    $.comment,
  ],

  // After a scenario inside a rule a tag may begin another scenario of the
  // rule or the next rule; the keyword after the tag decides.
  conflicts: $ => [
    [$.scenarios],
  ],

  rules: {
    feature: $ => seq(
      optional($.tag),
      $.feature_keyword,
      $.title,
      optional($.description),
      choice($.rules, $.scenarios),
    ),

    tag: _ => /@[_a-z]+/,

    feature_keyword: _ => 'Feature:',

    title: _ => /[A-Z][ A-Za-z]+/,

    description: $ => $._multiline_text,

    _multiline_text: _ => seq(
      /[^\t\n\r #]/,
      repeat1(choice(/[^\n#]/, '\n')),
    ),

    rules: $ => repeat1($.rule),

    rule: $ => seq(
      optional($.tag),
      $.rule_keyword,
      $.title,
      optional($.description),
      $.scenarios,
    ),

    rule_keyword: _ => 'Rule:',

    scenarios: $ => seq(
      optional($.background),
      repeat1($.scenario),
    ),

    background: $ => seq($.background_keyword, $.given_steps),

    background_keyword: _ => 'Background:',

    scenario: $ => seq(
      optional($.tag),
      $.scenario_keyword,
      $.title,
      optional($.description),
      $.steps,
    ),

    scenario_keyword: _ => token(choice('Scenario:', 'Example:')),

    steps: $ => seq(
      optional($.given_steps),
      $.when_step,
      $.then_steps,
    ),

    given_steps: $ => seq(
      $.given_step,
      repeat(choice($.given_step, $.additional_step)),
    ),

    then_steps: $ => seq(
      $.then_step,
      repeat(choice($.then_step, $.additional_step)),
    ),

    given_step: $ => seq(
      $.given_keyword,
      $.step_definition,
      optional($.step_arguments),
    ),

    when_step: $ => seq(
      $.when_keyword,
      $.step_definition,
      optional($.step_arguments),
    ),

    then_step: $ => seq(
      $.then_keyword,
      $.step_definition,
      optional($.step_arguments),
    ),

    additional_step: $ => seq(
      $.additional_step_keyword,
      $.step_definition,
      optional($.step_arguments),
    ),

    step_arguments: $ => choice($.doc_string, $.data_table),

    doc_string: $ => seq(
      $.doc_string_delimiter,
      optional($.doc_string_content_type),
      '\n',
      $.doc_string_content,
      $.doc_string_delimiter,
    ),

    doc_string_content_type: $ => $._alpha_word,

    doc_string_content: $ => $._multiline_text,

    doc_string_delimiter: _ => choice('"""', '```'),

    data_table: $ => repeat1($._data_table_line),

    _data_table_line: $ => seq(
      '|',
      repeat1(seq(repeat1($._table_word), '|')),
    ),

    // Printable ASCII but space, '#', '`', '|' and '~', and the euro sign.
    _table_word: _ => /[!"$-_a-{}\u20AC]/,

    additional_step_keyword: $ => choice(
      $.and_keyword,
      $.but_keyword,
      $.asterisk_keyword,
    ),

    given_keyword: _ => 'Given ',
    when_keyword: _ => 'When ',
    then_keyword: _ => 'Then ',
    and_keyword: _ => 'And ',
    but_keyword: _ => 'But ',
    asterisk_keyword: _ => '* ',

    step_definition: _ => /[^\n#]+/,

    comment: _ => /#[^\n]*/,

    _alpha_word: _ => /[A-Za-z][a-z]*/,
  },
});
