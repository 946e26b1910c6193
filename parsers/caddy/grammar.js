/**
 * Caddyfiles: global options, site blocks headed by site addresses, snippets
 * and named matchers, with a fixed set of directives and their options. The
 * grammar is line-oriented: blanks and line ends are tokens wherever a rule
 * needs them, and only elsewhere is a horizontal blank skipped.
 */

const HSPACE = '\\t\\x20\\xA0\\u1680\\u2000-\\u200A\\u202F\\u205F\\u3000';
const LINE_END = '\\n\\f\\r\\x85\\u2028\\u2029';

const OCTET = '(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[0-9]{1,2})';
const IPV4 = `(${OCTET}\\.){3}${OCTET}`;
const H = '[0-9A-Fa-f]{1,4}';
const IPV6 = [
  `(${H}:){7}${H}`,
  `(${H}:){1,7}:`,
  `(${H}:){1,6}:${H}`,
  `(${H}:){1,5}(:${H}){1,2}`,
  `(${H}:){1,4}(:${H}){1,3}`,
  `(${H}:){1,3}(:${H}){1,4}`,
  `(${H}:){1,2}(:${H}){1,5}`,
  `${H}:(:${H}){1,6}`,
  `:((:${H}){1,7}|:)`,
  'fe80:(:[0-9A-Fa-f]{0,4}){0,4}%[0-9A-Za-z]+',
  `::(ffff(:0{1,4})?:)?${IPV4}`,
  `(${H}:){1,4}:${IPV4}`,
].join('|');

// Path characters: unreserved characters, sub-delimiters, ':', '@' and '/'.
const PATH_CHAR = '[\\x21\\x24\\x26-\\x3B\\x3D\\x40-\\x5A\\x5F\\x61-\\x7A\\x7E]';

const EMAIL_ATOM = '[\\x21\\x23-\\x27\\x2A\\x2B\\x2D\\x2F-\\x39\\x3D\\x3F\\x5E-\\x7E]';
const EMAIL_QUOTED = '[\\x01-\\x08\\x0B\\x0C\\x0E-\\x1F\\x21\\x23-\\x5B\\x5D-\\x7F]';
const EMAIL_ESCAPED = '\\\\[\\x01-\\x09\\x0B\\x0C\\x0E-\\x7F]';
const EMAIL_LOCAL = `(${EMAIL_ATOM}+(\\.${EMAIL_ATOM}+)*|\\x22(${EMAIL_QUOTED}|${EMAIL_ESCAPED})*\\x22)`;
const EMAIL_LABEL = '[a-z0-9]([a-z0-9\\-]*[a-z0-9])?';
const EMAIL_OCTET = '(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])';
const EMAIL_LITERAL_TEXT = '[\\x01-\\x08\\x0B\\x0C\\x0E-\\x1F\\x21-\\x7F]';
const EMAIL_DOMAIN = `((${EMAIL_LABEL}\\.)+${EMAIL_LABEL}|\\[(${EMAIL_OCTET}\\.){3}(${EMAIL_OCTET}|[a-z0-9\\-]*[a-z0-9]:(${EMAIL_LITERAL_TEXT}|${EMAIL_ESCAPED})+)\\])`;

const ARGUMENT = /[^\t\n\x0B\f\r\x20]+/;
// A header or realm name. It does not begin with a hyphen, so that the "-"
// of a header deletion stays a token of its own before the name.
const NAME = /[0-9A-Z_a-z][\-0-9A-Z_a-z]*/;

// An optional matcher after a directive keyword and its blank.
const matcherThenSpace = $ => optional(seq($.matcher_token, $._horizontal_whitespaces));
// An optional blank and matcher after a directive keyword.
const spaceThenMatcher = $ => optional(seq($._horizontal_whitespaces, $.matcher_token));

const keyword = text => field('directive_type', text);

// keyword, blank, optional matcher and blank, then the rest.
const withMatcher = ($, text, ...rest) => seq(
  keyword(text), $._horizontal_whitespaces, matcherThenSpace($), ...rest,
);

const handleBody = $ => seq(
  '{',
  repeat1(choice($._empty_line, $.comment_line, $.directive_block)),
  '}',
);

const messageLine = $ => seq(
  spaceThenMatcher($),
  optional(seq($._horizontal_whitespaces, $.http_message)),
  optional(seq($._horizontal_whitespaces, $.http_status_code)),
  $._vertical_whitespace,
);

const timeoutOption = ($, text) => seq(
  field('directive_option_name', text),
  $._horizontal_whitespaces,
  $.duration_value,
  $._vertical_whitespace,
);

const headerOption = ($, text) => seq(
  field('directive_option_name', text),
  $._horizontal_whitespaces,
  $.field_manipulator,
  $._vertical_whitespace,
);

module.exports = grammar({
  name: 'caddy',

  extras: $ => [new RegExp(`[\\t\\p{Zs}]`)],

  externals: $ => [$._eof],

  rules: {
    document: $ => repeat(choice(
      $._empty_line,
      $.comment_line,
      $.site_block,
      $.directive_import,
      $.global_options_block,
      $.snippet,
    )),

    _horizontal_whitespaces: $ => seq(new RegExp(`[${HSPACE}]+`)),

    _vertical_whitespace: $ => new RegExp(`[${LINE_END}]`),
    _vertical_whitespaces: $ => new RegExp(`[${LINE_END}]+`),
    _empty_line: $ => new RegExp(`[${HSPACE}]*[${LINE_END}]`),
    comment_line: $ => new RegExp(`#[^\\n]*[${LINE_END}]`),

    site_block: $ => seq(
      $.site_address,
      repeat(seq(',', $._horizontal_whitespaces, $.site_address)),
      '{',
      repeat(choice($._empty_line, $.comment_line, $.matcher_definition, $.directive_block)),
      '}',
    ),

    site_address: $ => seq(
      optional($.protocol),
      choice($._port_number, seq($._ip_or_domain_address, /(:[0-9]{1,5})?/)),
    ),

    protocol: $ => choice('http://', 'https://'),

    _ip_or_domain_address: $ => choice(
      'localhost', $._ipv4_address, $._ipv6_address, $.domain_address,
    ),

    _ipv4_address: $ => new RegExp(IPV4),
    _ipv6_address: $ => new RegExp(IPV6),
    domain_address: $ => /([0-9A-Za-z][0-9A-Za-z\-]{0,61}[0-9A-Za-z]\.)+[A-Za-z]{2,6}/,

    _port_number: $ => seq(':', /[0-9]{1,5}/),

    matcher_name: $ => /@[\-0-9A-Z_a-z]*/,

    matcher_definition: $ => seq(
      $.matcher_name,
      '{',
      optional($._horizontal_whitespaces),
      repeat(choice($._empty_line, $.comment_line, $.standard_matcher)),
      '}',
    ),

    standard_matcher: $ => seq(
      choice($.matcher_path, $.matcher_path_regexp), $._vertical_whitespace,
    ),

    matcher_path: $ => seq(
      field('matcher_type', 'path'), $._horizontal_whitespaces, $.unix_path,
    ),

    matcher_path_regexp: $ => seq(
      field('matcher_type', 'path_regexp'),
      $._horizontal_whitespaces,
      optional(seq(
        field('path_regexp_matcher_name', /[0-9A-Z_a-z]+/), $._horizontal_whitespaces,
      )),
      field('path_regexp_matcher_value', ARGUMENT),
    ),

    directive_block: $ => choice(
      $.directive_abort,
      $.directive_basicauth,
      $.directive_bind,
      $.directive_encode,
      $.directive_file_server,
      $.directive_error,
      $.directive_handle,
      $.directive_handle_path,
      $.directive_header,
      $.directive_import,
      $.directive_log,
      $.directive_redir,
      $.directive_php_fastcgi,
      $.directive_metrics,
      $.directive_request_body,
      $.directive_respond,
      $.directive_reverse_proxy,
      $.directive_rewrite,
      $.directive_root,
      $.directive_tls,
      $.directive_tracing,
      $.directive_route,
      $.directive_skip_log,
    ),

    directive_abort: $ => withMatcher($, 'abort', $._vertical_whitespaces),

    directive_basicauth: $ => withMatcher(
      $,
      'basicauth',
      optional(seq(
        $.hash_algorithm,
        $._horizontal_whitespaces,
        optional(seq(field('basicauth_realm_name', NAME), $._horizontal_whitespaces)),
      )),
      '{',
      $._vertical_whitespace,
      repeat1(choice($._empty_line, $.comment_line, $.basicauth_credential)),
      '}',
    ),

    hash_algorithm: $ => choice('bcrypt'),

    basicauth_credential: $ => seq(
      field('basicauth_user_name', ARGUMENT),
      $._horizontal_whitespaces,
      field('basicauth_user_pass', /[$+./0-9=A-Za-z]+/),
      optional(seq(
        $._horizontal_whitespaces,
        field('basicauth_user_pass_saltb64', /[+/0-9=A-Za-z]+/),
      )),
    ),

    directive_bind: $ => seq(
      keyword('bind'), $._horizontal_whitespaces, repeat1($.network_address_wo_port),
    ),

    network_address_wo_port: $ => seq(
      optional(seq($._network, '/')),
      choice($._ipv4_address, $._ipv6_address, $.unix_path),
    ),

    network_address_optional_port: $ => seq(
      optional(seq($._network, '/')),
      choice(seq(choice($._ipv4_address, $._ipv6_address), $._port_number), $.unix_path),
    ),

    _network: $ => choice(
      seq(choice('tcp', 'udp', 'ip'), optional(choice('4', '6'))),
      seq('unix', optional(choice('gram', 'packet'))),
    ),

    unix_path: $ => choice(
      seq('"', /[\t\n\x0B\f\r\x20\x2A\-./0-9A-Z_a-z]+/, '"'),
      /[\x2A\-./0-9A-Z_a-z]+/,
    ),

    directive_encode: $ => withMatcher($, 'encode', repeat1($.encode_format)),

    encode_format: $ => choice('gzip', 'zstd'),

    directive_file_server: $ => seq(
      keyword('file_server'),
      spaceThenMatcher($),
      choice(
        $._vertical_whitespace,
        seq(
          repeat1(seq($._horizontal_whitespaces, field('file_server_option_browse', 'browse'))),
          $._vertical_whitespace,
          $._vertical_whitespace,
        ),
        seq(
          '{',
          repeat1(choice(
            $._empty_line, $.comment_line, field('file_server_option_browse', 'browse'),
          )),
          '}',
          $._vertical_whitespace,
        ),
      ),
    ),

    directive_error: $ => seq(
      keyword('error'),
      choice(
        messageLine($),
        seq(
          spaceThenMatcher($),
          optional($.http_error_code),
          '{',
          repeat1(choice(
            $._empty_line,
            $.comment_line,
            seq(
              field('directive_option_name', 'message'),
              $._horizontal_whitespaces,
              field('respond_or_error_message', $.http_message),
            ),
          )),
          '}',
        ),
      ),
    ),

    http_message: $ => choice(
      /\x22[\x20\-0-9A-Z_a-z]+\x22/,
      /\x60[\x20\x22,\-./0-9:A-Z\[\]_a-z{}]+\x60/,
    ),

    http_error_code: $ => /[45][0-9]{2}/,

    directive_handle: $ => withMatcher($, 'handle', handleBody($)),
    directive_handle_path: $ => withMatcher($, 'handle_path', handleBody($)),

    directive_header: $ => withMatcher($, 'header', choice(
      $.field_manipulator,
      seq(
        '{',
        repeat1(choice(
          $._vertical_whitespace, $._empty_line, $.comment_line, 'defer', $.field_manipulator,
        )),
        '}',
      ),
    )),

    field_manipulator: $ => choice(
      $.field_replace, $.field_add_or_set, $.field_delete, $.field_set_default,
    ),

    field_replace: $ => seq(
      $.header_name, $._horizontal_whitespaces, $.header_value,
      $._horizontal_whitespaces, $.header_value,
    ),

    field_add_or_set: $ => seq(
      optional('+'), $.header_name, $._horizontal_whitespaces, $.header_value,
    ),

    field_delete: $ => seq('-', $.header_name),

    field_set_default: $ => seq('?', $.header_name, $._horizontal_whitespaces, $.header_value),

    header_name: $ => NAME,

    header_value: $ => choice(
      /[\x21\x23-\x7E]+/,
      seq('"', /[\x20\x21\x23-\x7E]+/, '"'),
      seq('\'', /[\x20-\x26\x28-\x7E]+/, '\''),
    ),

    directive_import: $ => seq(
      keyword('import'), $._horizontal_whitespaces, $.snippet_name, $._vertical_whitespace,
    ),

    directive_log: $ => seq(
      keyword('log'),
      $._horizontal_whitespaces,
      optional(seq(
        '{',
        repeat(choice(
          $._empty_line, $.comment_line, $.log_option_output, $.log_option_format,
          $.log_option_level,
        )),
        '}',
      )),
    ),

    log_option_output: $ => seq(
      field('directive_option_name', 'output'),
      $._horizontal_whitespaces,
      choice(
        seq(choice('stderr', 'stdout', 'discard'), $._vertical_whitespace),
        $._log_output_file,
      ),
    ),

    _log_output_file: $ => seq(
      field('directive_option_fixed_value', 'file'),
      $._horizontal_whitespaces,
      $.unix_path,
      choice(
        $._vertical_whitespace,
        seq(
          $._horizontal_whitespaces,
          '{',
          repeat(choice(
            $._empty_line,
            $.comment_line,
            'roll_disabled',
            seq('roll_size', $._horizontal_whitespaces, $.size_number),
            'roll_uncompressed',
            'roll_local_time',
            seq('roll_keep', $._horizontal_whitespaces, /[0-9]+/),
            seq('roll_keep_for_days', $._horizontal_whitespaces, /[0-9]+[A-Za-z]*/),
          )),
          '}',
        ),
      ),
    ),

    size_number: $ => /[0-9]+(\.[0-9]+)?[A-Za-z]*/,

    log_option_format: $ => seq(
      field('directive_option_name', 'format'),
      $._horizontal_whitespaces,
      field('directive_option_fixed_value', choice('console', 'json')),
      $._vertical_whitespace,
    ),

    log_option_level: $ => seq(
      field('directive_option_name', 'level'),
      $._horizontal_whitespaces,
      field('directive_option_fixed_value', choice('INFO', 'info', 'ERROR', 'error')),
      $._vertical_whitespace,
    ),

    directive_redir: $ => withMatcher(
      $,
      'redir',
      $.redir_or_rewrite_target,
      optional(seq($._horizontal_whitespaces, $.redir_code)),
      $._vertical_whitespace,
    ),

    directive_php_fastcgi: $ => withMatcher(
      $,
      'php_fastcgi',
      $.network_address_optional_port,
      optional(seq(
        '{',
        repeat1(choice(
          $._empty_line,
          $.comment_line,
          $.fastcgi_option_root,
          $.fastcgi_option_split,
          $.fastcgi_option_env,
          $.fastcgi_option_index,
          $.fastcgi_option_try_files,
          $.fastcgi_option_resolve_root_symlink,
          $.fastcgi_option_capture_stderr,
          $.fastcgi_option_dial_timeout,
          $.fastcgi_option_read_timeout,
          $.fastcgi_option_write_timeout,
          $.reverse_proxy_option_header_up,
          $.reverse_proxy_option_header_down,
        )),
        '}',
      )),
    ),

    fastcgi_option_root: $ => seq(
      field('directive_option_name', 'root'),
      $._horizontal_whitespaces,
      $.unix_path,
      $._vertical_whitespace,
    ),

    fastcgi_option_split: $ => seq(
      field('directive_option_name', 'split'),
      $._horizontal_whitespaces,
      ARGUMENT,
      $._vertical_whitespace,
    ),

    fastcgi_option_env: $ => seq(
      field('directive_option_name', 'env'),
      $._horizontal_whitespaces,
      ARGUMENT,
      $._horizontal_whitespaces,
      ARGUMENT,
      $._vertical_whitespace,
    ),

    fastcgi_option_index: $ => seq(
      field('directive_option_name', 'index'),
      $._horizontal_whitespaces,
      choice('off', $.unix_path),
      $._vertical_whitespace,
    ),

    fastcgi_option_try_files: $ => seq(
      field('directive_option_name', 'try_files'),
      $._horizontal_whitespaces,
      repeat1($.unix_path),
      $._vertical_whitespace,
    ),

    fastcgi_option_resolve_root_symlink: $ => seq(
      field('directive_option_name', 'resolve_root_symlink'), $._vertical_whitespace,
    ),

    fastcgi_option_capture_stderr: $ => seq(
      field('directive_option_name', 'capture_stderr'), $._vertical_whitespace,
    ),

    fastcgi_option_dial_timeout: $ => timeoutOption($, 'dial_timeout'),
    fastcgi_option_read_timeout: $ => timeoutOption($, 'read_timeout'),
    fastcgi_option_write_timeout: $ => timeoutOption($, 'write_timeout'),

    duration_value: $ => /[.0-9]+(ns|us|ms|s|m|h|d)/,

    directive_metrics: $ => seq(
      keyword('metrics'),
      spaceThenMatcher($),
      optional(seq(
        $._horizontal_whitespaces,
        '{',
        repeat1(choice(
          $._empty_line,
          $.comment_line,
          field('directive_option_name', 'disable_openmetrics'),
        )),
        '}',
      )),
      $._vertical_whitespace,
    ),

    directive_request_body: $ => withMatcher(
      $,
      'request_body',
      '{',
      repeat(choice($._empty_line, $.comment_line)),
      $.request_body_option_max_size,
      repeat(choice($._empty_line, $.comment_line)),
      optional($._vertical_whitespace),
      '}',
    ),

    request_body_option_max_size: $ => seq(
      field('directive_option_name', 'max_size'), $.size_number, $._vertical_whitespace,
    ),

    redir_or_rewrite_target: $ => choice(
      field('uri_path_target', $.uri_path_with_placeholders),
      field('address_target', seq(
        optional($.protocol), $.domain_address, optional($.uri_path_with_placeholders),
      )),
    ),

    directive_respond: $ => seq(
      keyword('respond'),
      choice(
        messageLine($),
        seq(
          spaceThenMatcher($),
          optional(seq($._horizontal_whitespaces, $.http_status_code)),
          '{',
          repeat1(choice(
            $._empty_line,
            $.comment_line,
            seq(
              field('directive_option_name', 'body'),
              $._horizontal_whitespaces,
              field('respond_or_error_message', $.http_message),
            ),
            field('directive_option_name', 'close'),
          )),
          '}',
        ),
      ),
    ),

    http_status_code: $ => /[0-9]{3}/,

    directive_reverse_proxy: $ => seq(
      keyword('reverse_proxy'),
      spaceThenMatcher($),
      repeat1(seq(
        $._horizontal_whitespaces,
        choice($.site_address, $.network_address_optional_port),
      )),
      optional(seq(
        $._horizontal_whitespaces,
        '{',
        repeat1(choice(
          $._empty_line,
          $.comment_line,
          $.reverse_proxy_option_trusted_proxies,
          $.reverse_proxy_option_header_up,
          $.reverse_proxy_option_header_down,
        )),
        '}',
      )),
    ),

    reverse_proxy_option_trusted_proxies: $ => seq(
      field('directive_option_name', 'trusted_proxies'),
      repeat1(seq(
        $._horizontal_whitespaces,
        choice(
          seq($._ipv4_address, optional(seq('-', $._ipv4_address))),
          seq($._ipv6_address, optional(seq('-', $._ipv6_address))),
        ),
      )),
      $._vertical_whitespace,
    ),

    reverse_proxy_option_header_up: $ => headerOption($, 'header_up'),
    reverse_proxy_option_header_down: $ => headerOption($, 'header_down'),

    uri_path_with_placeholders: $ => new RegExp(
      `(${PATH_CHAR}|%[0-9A-Fa-f]{2}|\\{[.a-z]+\\})+`,
    ),
    _valid_uri_path_string: $ => new RegExp(`\\/(${PATH_CHAR}|%[0-9A-Fa-f]{2})*`),

    redir_code: $ => choice(/3[0-9]{2}/, '401', 'temporary', 'permanent', 'html'),

    directive_rewrite: $ => withMatcher($, 'rewrite', $.redir_or_rewrite_target),
    directive_root: $ => withMatcher($, 'root', $.unix_path),

    directive_tls: $ => seq(
      keyword('tls'),
      $._horizontal_whitespaces,
      optional(choice('internal', $.email_address)),
      optional(seq(
        field('cert_file', $.unix_path),
        $._horizontal_whitespaces,
        field('key_file', $.unix_path),
      )),
    ),

    directive_tracing: $ => seq(
      keyword('tracing'),
      optional(seq(
        $._horizontal_whitespaces,
        '{',
        repeat1(choice(
          $._empty_line,
          $.comment_line,
          seq(
            field('directive_option_name', 'span'),
            $._horizontal_whitespaces,
            field('directive_option_user_string_value', $.uri_path_with_placeholders),
          ),
        )),
        '}',
      )),
    ),

    directive_route: $ => withMatcher($, 'route', handleBody($)),

    directive_skip_log: $ => seq(
      keyword('skip_log'), spaceThenMatcher($), $._vertical_whitespace,
    ),

    email_address: $ => new RegExp(`${EMAIL_LOCAL}@${EMAIL_DOMAIN}`),

    matcher_token: $ => choice(
      $.matcher_name, '*', field('path_matcher', $._valid_uri_path_string),
    ),

    global_options_block: $ => seq(
      '{',
      repeat(choice(
        $._empty_line, $.comment_line, $.global_option_email, $.global_option_auto_https,
      )),
      '}',
    ),

    global_option_email: $ => seq(
      field('global_option_type', 'email'),
      $._horizontal_whitespaces,
      $.email_address,
      $._vertical_whitespace,
    ),

    global_option_auto_https: $ => seq(
      field('global_option_type', 'auto_https'),
      $._horizontal_whitespaces,
      choice('off', 'disable_redirects', 'ignore_loaded_certs', 'disable_certs'),
    ),

    snippet_name: $ => /\([\-0-9A-Z_a-z]*\)/,

    snippet: $ => seq(
      $.snippet_name,
      '{',
      repeat(choice($._empty_line, $.comment_line, $.matcher_definition, $.directive_block)),
      '}',
      $._vertical_whitespace,
    ),
  },
});
