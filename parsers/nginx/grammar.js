/**
 * nginx configuration files: statements are known directives with typed
 * arguments, generic attributes (a name and values, or a name and a block),
 * `if`, `location`, `map` and bare blocks. Value statements end with ";" and
 * a line end, which the external scanner supplies.
 */

// One white-space character: both the separator between values and an extra.
const WS = /[\t\n\v\f\r ]/;

const statement = $ => choice($.attribute, $.if, $.location, $.directive, $.block, $.map);

module.exports = grammar({
  name: 'nginx',

  extras: $ => [$.comment, WS],

  externals: $ => [$._newline, $._indent, $._dedent],

  conflicts: $ => [[$.file, $.mask]],

  rules: {
    source_file: $ => repeat(statement($)),

    comment: $ => seq(/#[^\n]*/),

    _body: $ => repeat1(statement($)),

    _attribute_value: $ => choice(
      $.value,
      $.auto,
      $.time,
      $.size,
      $.string_literal,
      $.numeric_literal,
      $.boolean,
      $.connection_method,
      $.level,
      $.quoted_string_literal,
    ),

    value: $ => token(prec(-1, /[^;\t\n\v\f\r ]*/)),

    keyword: $ => "''",

    attribute: $ => seq(
      alias(choice($.keyword, $._word), $.keyword),
      choice(
        $.block,
        seq($._attribute_value, repeat(seq(WS, $._attribute_value)), ';'),
      ),
      $._newline,
    ),

    condition: $ => /\((\\\)|[^)])*\)/,

    if: $ => seq('if', field('condition', $.condition), $.block),

    location_route: $ => token(prec(-1, /[^\t\n\v\f\r {][^{]*/)),

    location_modifier: $ => choice('=', '~', '~*', '^~'),

    location: $ => seq('location', optional($.location_modifier), $.location_route, $.block),

    directive: $ => choice(
      $._boolean_directive,
      $._time_directive,
      $._number_directive,
      $._file_directive,
      $._include_directive,
      $._number_or_auto_directive,
      $._debug_points_directive,
      $._use_directive,
      $._working_directory_directive,
      $._working_core_directive,
      $._affinity_directive,
      $._abstract_directive,
      $._return_directive,
      $._env_directive,
      $._error_log_directive,
      $._thread_pool_directive,
      $._user_directive,
      $._events_directive,
    ),

    block: $ => seq('{', optional($._newline), optional($._body), '}'),

    boolean: $ => choice($.on, $.off),

    on: $ => 'on',
    off: $ => 'off',
    auto: $ => 'auto',
    cpumask: $ => /[01]+/,

    connection_method: $ => choice('select', 'poll', 'kqueue', 'epoll', '/dev/poll', 'eventport'),

    level: $ => choice('debug', 'info', 'notice', 'warn', 'error', 'crit', 'alert', 'emerg'),

    time: $ => /[0-9]+(ms|[smhdwMy])/,
    size: $ => /[0-9]+[kKmMgG]/,

    // File names are read one character at a time, so that white space
    // between the characters is an extra.
    _fileish: $ => choice(/[0-9]/, /\p{L}/, '/', '.', '-', '_'),

    file: $ => seq($._fileish, repeat($._fileish)),

    mask: $ => seq(choice('*', $._fileish), repeat(choice('*', $._fileish))),

    _word: $ => /\p{L}[\p{L}0-9_-]*/,

    var: $ => /[\p{L}$][\p{L}0-9_$]*/,

    quoted_string_literal: $ => seq(/'(\\'|[^'])*'/),

    string_literal: $ => /"(\\"|[^"])*"/,

    numeric_literal: $ => /[0-9]+(\.[0-9]+)?([eE][+-]?[0-9]+)?/,

    map: $ => seq('map', repeat1(choice($._word, $.var)), $.block),

    _boolean_directive: $ => seq(
      alias($._boolean_directive_keyword, $.keyword), $.boolean, ';', $._newline,
    ),
    _boolean_directive_keyword: $ => choice(
      'accept_mutex', 'daemon', 'master_process', 'multi_accept', 'pcre_jit',
    ),

    _time_directive: $ => seq(
      alias($._time_directive_keyword, $.keyword), $.time, ';', $._newline,
    ),
    _time_directive_keyword: $ => choice(
      'accept_mutex_delay', 'worker_shutdown_timeout', 'timer_resolution',
    ),

    _number_directive: $ => seq(
      alias($._number_directive_keyword, $.keyword), $.numeric_literal, ';', $._newline,
    ),
    _number_directive_keyword: $ => choice(
      'worker_aio_requests', 'worker_connections', 'worker_priority', 'worker_rlimit_nofile',
    ),

    _file_directive: $ => seq(
      alias($._file_directive_keyword, $.keyword), $.file, ';', $._newline,
    ),
    _file_directive_keyword: $ => choice('load_module', 'lock_file', 'pid'),

    _include_directive: $ => seq(
      alias('include', $.keyword), choice($.file, $.mask), ';', $._newline,
    ),

    _number_or_auto_directive: $ => seq(
      alias('worker_processes', $.keyword), choice($.auto, $.numeric_literal), ';', $._newline,
    ),

    _debug_points_directive: $ => seq(
      alias('debug_points', $.keyword),
      alias(choice('abort', 'stop'), $.constant),
      ';',
      $._newline,
    ),

    _use_directive: $ => seq(
      alias('use', $.keyword), alias($.connection_method, $.constant), ';', $._newline,
    ),

    _working_directory_directive: $ => seq(
      alias('working_directory', $.keyword), $.file, ';', $._newline,
    ),

    _working_core_directive: $ => seq(
      alias('worker_rlimit_core', $.keyword), $.size, ';', $._newline,
    ),

    _affinity_directive: $ => seq(
      alias('worker_cpu_affinity', $.keyword),
      choice($.auto, $.cpumask),
      repeat(choice($.auto, $.cpumask)),
      ';',
      $._newline,
    ),

    // The argument is the raw rest of the directive up to the semicolon.
    _abstract_directive: $ => seq(
      alias(choice('debug_connection', 'ssl_engine'), $.keyword),
      alias(/[^;]+/, $.value),
      ';',
      $._newline,
    ),

    _return_directive: $ => seq(
      alias('return', $.keyword), $.numeric_literal, optional($.value), ';', $._newline,
    ),

    _env_directive: $ => seq(
      alias('env', $.keyword),
      alias(/[A-Z][0-9A-Z_]+/, $.variable),
      optional(seq('=', alias(/[^;]+/, $.value))),
      ';',
      $._newline,
    ),

    _error_log_directive: $ => seq(
      alias('error_log', $.keyword), $.file, optional(seq(WS, $.level)), ';', $._newline,
    ),

    _thread_pool_option: $ => seq(
      alias(choice('threads', 'max_queue'), $.keyword), '=', $.numeric_literal,
    ),

    _thread_pool_directive: $ => seq(
      alias('thread_pool', $.keyword),
      alias($._word, $.value),
      alias($._thread_pool_option, $.variable),
      optional(seq(WS, alias($._thread_pool_option, $.variable))),
      ';',
      $._newline,
    ),

    _user_directive: $ => seq(
      alias('user', $.keyword),
      alias($._word, $.value),
      optional(alias($._word, $.value)),
      ';',
      $._newline,
    ),

    _events_directive: $ => seq(
      alias('events', $.keyword), $.block, optional($._newline),
    ),
  },
});
