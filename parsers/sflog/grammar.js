// Salesforce debug logs: a header with the API version and the log level of
// each category, optional anonymous Apex lines, then one entry per event.
//
// Line structure is carried by the tokens: the header ends with a line feed
// token, free-text tokens (Apex lines, detail values, limit names) take
// their white space with them, and white space is skipped elsewhere.

module.exports = grammar({
  name: 'sflog',

  rules: {
    source_file: $ => seq(
      $.log_header,
      optional($.anonymous_block),
      repeat($.log_entry),
    ),

    log_header: $ => seq(
      $.version,
      $.log_level_settings,
      alias(/\n+/, '\n'),
    ),

    log_level_settings: $ => repeat1($.log_level_setting),

    log_level_setting: $ => seq($.component, ',', $.log_level, optional(';')),

    component: _ => choice(
      'DB',
      'WORKFLOW',
      'NBA',
      'VALIDATION',
      'CALLOUT',
      'APEX_CODE',
      'APEX_PROFILING',
      'VISUALFORCE',
      'SYSTEM',
      'WAVE',
    ),

    log_level: _ => choice(
      'NONE',
      'ERROR',
      'WARN',
      'INFO',
      'DEBUG',
      'FINE',
      'FINER',
      'FINEST',
    ),

    anonymous_block: $ => repeat1(seq($._anonymous_label, $.apex_code)),

    _anonymous_label: _ => 'Execute Anonymous:',

    log_entry: $ => seq(
      $.timestamp,
      '|',
      $.event_identifier,
      choice(
        seq(
          optional(seq('|[', $.location, ']')),
          optional($.event_details),
        ),
        seq('|(', $.namespace, ')|', $.limit_usage),
      ),
    ),

    timestamp: $ => seq($.time, optional($.duration)),

    event_identifier: $ => $.identifier,

    location: $ => choice('EXTERNAL', $.number),

    event_details: $ => repeat1($.event_detail),

    event_detail: $ => seq('|', $.event_detail_value),

    namespace: $ => $.identifier,

    limit_usage: $ => repeat1($.limit),

    // A limit name runs to its colon, with the line break and indentation
    // before it.
    limit: $ => seq(
      field('name', alias(token.immediate(/[^:]+/), $.identifier)),
      ':',
      field('consumed', $.number),
      'out of',
      field('available', $.number),
    ),

    duration: $ => seq('(', $.number, ')'),

    version: _ => /[0-9]+\.[0-9]+/,

    time: _ => /[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{1,3}/,

    number: _ => /[0-9]+/,

    // The rest of the line, its leading blanks included.
    apex_code: _ => /[^\n\r]+/,

    // A detail value goes on over line breaks until a line begins with a
    // digit (the time of the next entry); it never ends with a line break.
    event_detail_value: _ => token.immediate(/([^|\n]|\n[^0-9\x00][^|\n])+/),

    identifier: _ => /[A-Za-z0-9_]+/,
  },
});
