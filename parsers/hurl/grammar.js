// Hurl: plain-text HTTP test scripts. A file is a sequence of entries, each a
// request (method, URL, headers, sections, body) optionally followed by the
// expected response. Lines end in line feeds, which are tokens; only the
// external scanner decides whether a line-start "[" or digit begins a key, a
// section header or a JSON value.

// The line feed outranks the tokens that a "{" can begin, so that a line feed
// ending a value string is never read as leading white space of a following
// "{" or "{{" (a JSON body or a template on the next line).
const LF = token(prec(1, '\n'));

const HEX = '[0-9A-Fa-f]';

// Backslash escape of a Unicode scalar value: u{H}, any leading zeros, at most
// 0x10FFFF and no surrogate.
const CODE_POINT = `u\\{0*(${HEX}{1,3}|[0-9A-Ca-c]${HEX}{3}|[Dd][0-7]${HEX}{2}|[E-Fe-f]${HEX}{3}|[1-9A-Fa-f]${HEX}{4}|10${HEX}{4})\\}`;

const escape = (chars) => new RegExp(`\\\\([${chars}]|${CODE_POINT})`);

const FILENAME_TEXT = /[^\t-\r #;\\{}]+/;
const FILENAME_PASSWORD_ESCAPE = escape(' #:;\\\\bfnrt{}');
const FILENAME_ESCAPE = escape(' #,;\\\\bfnrt{}');

// NameStartChar and NameChar of XML 1.0.
const XML_NAME_START = ':A-Z_a-z\\u{C0}-\\u{D6}\\u{D8}-\\u{F6}\\u{F8}-\\u{2FF}\\u{370}-\\u{37D}' +
  '\\u{37F}-\\u{1FFF}\\u{200C}-\\u{200D}\\u{2070}-\\u{218F}\\u{2C00}-\\u{2FEF}' +
  '\\u{3001}-\\u{D7FF}\\u{F900}-\\u{FDCF}\\u{FDF0}-\\u{FFFD}\\u{10000}-\\u{EFFFF}';
const XML_NAME_CHAR = XML_NAME_START + '\\-.0-9\\u{B7}\\u{300}-\\u{36F}\\u{203F}-\\u{2040}';

module.exports = grammar({
  name: 'hurl',

  extras: $ => [
    $.comment,
    /[\t-\r \u00A0\u1680\u2000-\u200B\u202F\u205F\u2060\u3000\uFEFF]/,
  ],

  externals: $ => [
    $._eof,
    $._json_array_open,
    $._key_string_start,
    $._json_number,
    $._error_sentinel,
  ],

  rules: {
    hurl_file: $ => seq(repeat($.entry), repeat($._comment_or_new_line)),

    // Blank and comment lines after an entry belong to it.
    entry: $ => prec.right(seq(
      repeat($._comment_or_new_line),
      $.request,
      optional($.response),
      optional($._comment_or_new_line),
    )),

    _comment_or_new_line: $ => prec.right(repeat1(choice(LF, $.comment))),

    _line_ending: $ => choice($._comment_or_new_line, $._eof),

    request: $ => seq(
      $.method,
      optional($.value_string),
      $._line_ending,
      repeat($.header),
      repeat($.request_section),
      optional($.body),
    ),

    response: $ => seq(
      $.version,
      $.status,
      $._line_ending,
      repeat($.header),
      repeat($.response_section),
      optional($.body),
    ),

    method: _ => choice(
      'GET', 'HEAD', 'POST', 'PUT', 'DELETE', 'CONNECT', 'OPTIONS', 'TRACE',
      'PATCH', 'LINK', 'UNLINK', 'PURGE', 'LOCK', 'UNLOCK', 'PROPFIND', 'VIEW',
      /[A-Z]+/,
    ),

    version: _ => choice('HTTP/1.0', 'HTTP/1.1', 'HTTP/2', 'HTTP/3', 'HTTP/*', 'HTTP'),

    status: _ => choice(/[0-9]+/, '*'),

    header: $ => seq($.key_value, $._line_ending),

    body: $ => seq($.bytes, $._line_ending),

    request_section: $ => choice(
      $.basic_auth_section,
      $.query_string_params_section,
      $.form_params_section,
      $.multipart_form_data_section,
      $.cookies_section,
      $.options_section,
    ),

    response_section: $ => choice($.captures_section, $.asserts_section),

    basic_auth_section: $ => seq(
      field('section_header', '[BasicAuth]'),
      $._line_ending,
      repeat(seq($.key_value, $._line_ending)),
    ),

    query_string_params_section: $ => seq(
      field('section_header', choice('[Query]', '[QueryStringParams]')),
      $._line_ending,
      repeat(seq($.key_value, $._line_ending)),
    ),

    form_params_section: $ => seq(
      field('section_header', choice('[Form]', '[FormParams]')),
      $._line_ending,
      repeat(seq($.key_value, $._line_ending)),
    ),

    multipart_form_data_section: $ => seq(
      field('section_header', choice('[Multipart]', '[MultipartFormData]')),
      $._line_ending,
      repeat(seq($.multipart_form_data_param, $._line_ending)),
    ),

    cookies_section: $ => seq(
      field('section_header', '[Cookies]'),
      $._line_ending,
      repeat(seq($.key_value, $._line_ending)),
    ),

    captures_section: $ => seq(
      field('section_header', '[Captures]'),
      $._line_ending,
      repeat($.capture),
    ),

    asserts_section: $ => seq(
      field('section_header', '[Asserts]'),
      $._line_ending,
      repeat($.assert),
    ),

    options_section: $ => seq(
      field('section_header', '[Options]'),
      $._line_ending,
      repeat(seq($.option, $._line_ending)),
    ),

    key_value: $ => seq($.key_string, ':', optional($.value_string)),

    multipart_form_data_param: $ => choice($.key_value, $.file_param),

    file_param: $ => seq($.key_string, ':', $.file_value),

    file_value: $ => seq(
      'file,',
      optional($.filename),
      ';',
      optional(field('content_type', $.value_string)),
    ),

    capture: $ => seq(
      $.key_string,
      ':',
      $.query,
      repeat($.filter),
      optional(field('modifier', 'redact')),
      $._line_ending,
    ),

    assert: $ => seq($.query, repeat($.filter), $.predicate, $._line_ending),

    option: $ => choice(
      $.ca_certificate_option,
      $.client_key_option,
      $.cert_option,
      $.boolean_option,
      $.integer_option,
      $.count_option,
      $.verbosity_option,
      $.duration_option,
      $.string_option,
      $.variable_option,
    ),

    ca_certificate_option: $ => seq(field('option_key', 'cacert'), ':', optional($.filename)),

    client_key_option: $ => seq(
      field('option_key', 'key'),
      ':',
      optional(alias($._option_value_string, $.value_string)),
    ),

    cert_option: $ => seq(field('option_key', 'cert'), ':', optional($.filename_password)),

    filename_password: $ => seq(
      choice($.filename_password_content, $.template),
      repeat(choice(
        alias($._key_template, $.template),
        alias($._filename_password_tail, $.filename_password_content),
      )),
    ),

    filename_password_content: $ => choice(
      $.filename_password_escaped_char,
      $.filename_password_text,
    ),

    filename_password_text: _ => FILENAME_TEXT,

    filename_password_escaped_char: _ => FILENAME_PASSWORD_ESCAPE,

    _filename_password_tail: $ => choice(
      alias(token.immediate(FILENAME_TEXT), $.filename_password_text),
      alias(token.immediate(FILENAME_PASSWORD_ESCAPE), $.filename_password_escaped_char),
    ),

    boolean_option: $ => seq(
      field('option_key', $.boolean_option_key),
      ':',
      choice($.boolean, $.template),
    ),

    boolean_option_key: _ => choice(
      'digest', 'http1.1', 'negotiate', 'ntlm', 'compressed', 'location',
      'location-trusted', 'http1.0', 'http2', 'http3', 'insecure', 'ipv4', 'ipv6',
      'netrc', 'netrc-optional', 'path-as-is', 'skip', 'verbose', 'very-verbose',
    ),

    integer_option: $ => seq(
      field('option_key', $.integer_option_key),
      ':',
      choice($._unsigned_integer, $.template),
    ),

    integer_option_key: _ => choice('retry-max-count', 'limit-rate'),

    count_option: $ => seq(
      field('option_key', $.count_option_key),
      ':',
      choice(alias(/-1|[0-9]+/, $.integer), $.template),
    ),

    count_option_key: _ => choice('max-redirs', 'repeat', 'retry'),

    verbosity_option: $ => seq(
      field('option_key', 'verbosity'),
      ':',
      field('level', choice('verbose', 'brief', 'debug')),
    ),

    duration_option: $ => seq(
      field('option_key', $.duration_option_key),
      ':',
      choice(seq($._unsigned_integer, optional($.duration_unit)), $.template),
    ),

    duration_option_key: _ => choice('connect-timeout', 'delay', 'retry-interval', 'max-time'),

    duration_unit: _ => token.immediate(choice('ms', 's', 'm', 'h')),

    string_option: $ => seq(
      field('option_key', $.string_option_key),
      ':',
      // A value that is one template and nothing else is the template itself.
      optional(choice($.value_string, prec(1, $.template))),
    ),

    string_option_key: _ => choice(
      'resolve', 'aws-sigv4', 'connect-to', 'header', 'netrc-file', 'output',
      'pinnedpubkey', 'proxy', 'unix-socket', 'user',
    ),

    variable_option: $ => seq(field('option_key', 'variable'), ':', $.variable_definition),

    variable_definition: $ => seq($.variable_name, '=', optional($.variable_value)),

    variable_value: $ => choice(
      'null',
      $.integer,
      $.float,
      alias($._option_value_string, $.value_string),
      $.quoted_string,
      $.boolean,
    ),

    _option_value_string: $ => prec.right(repeat1(choice(
      alias($._option_value_string_content, $.value_string_content),
      $.template,
    ))),

    _option_value_string_content: $ => prec.right(repeat1(choice(
      alias(token.immediate(escape(' "#,/:;\\\\bfnrt{}')), $.value_string_escaped_char),
      $.value_string_text,
    ))),

    query: $ => choice(
      $.simple_query,
      $.header_query,
      $.cookie_query,
      $.xpath_query,
      $.jsonpath_query,
      $.regex_query,
      $.variable_query,
      $.certificate_query,
    ),

    simple_query: _ => field('query_name', choice(
      'status', 'version', 'rawbytes', 'ip', 'redirects', 'url', 'body',
      'duration', 'bytes', 'sha256', 'md5',
    )),

    header_query: $ => seq(field('query_name', 'header'), $.quoted_string),

    cookie_query: $ => seq(field('query_name', 'cookie'), $.quoted_string),

    xpath_query: $ => seq(field('query_name', 'xpath'), $.quoted_string),

    jsonpath_query: $ => seq(field('query_name', 'jsonpath'), $.quoted_string),

    regex_query: $ => seq(field('query_name', 'regex'), choice($.quoted_string, $.regex)),

    variable_query: $ => seq(field('query_name', 'variable'), $.quoted_string),

    certificate_query: $ => seq(
      field('query_name', 'certificate'),
      choice($.certificate_attribute, seq('"', $.certificate_attribute, '"')),
    ),

    certificate_attribute: _ => choice(
      'Subject', 'Issuer', 'Start-Date', 'Expire-Date', 'Serial-Number',
    ),

    predicate: $ => seq(optional('not'), $.predicate_func),

    predicate_func: $ => choice(
      $.simple_predicate,
      $.equal_predicate,
      $.not_equal_predicate,
      $.greater_predicate,
      $.greater_or_equal_predicate,
      $.less_predicate,
      $.less_or_equal_predicate,
      $.start_with_predicate,
      $.end_with_predicate,
      $.contain_predicate,
      $.match_predicate,
      $.include_predicate,
    ),

    simple_predicate: _ => field('predicate_name', choice(
      'isDate', 'isList', 'isObject', 'exists', 'isInteger', 'isFloat',
      'isBoolean', 'isString', 'isCollection', 'isNumber', 'isIsoDate',
      'isEmpty', 'isIpv4', 'isIpv6', 'isUuid',
    )),

    equal_predicate: $ => seq(
      choice(field('predicate_name', 'equals'), '=='),
      $.predicate_value,
    ),

    not_equal_predicate: $ => seq(
      choice(field('predicate_name', 'notEquals'), '!='),
      $.predicate_value,
    ),

    greater_predicate: $ => seq(
      choice(field('predicate_name', 'greaterThan'), '>'),
      choice($.integer, $.float, $._predicate_string, $.template),
    ),

    greater_or_equal_predicate: $ => seq(
      choice(field('predicate_name', 'greaterThanOrEquals'), '>='),
      choice($.integer, $.float, $._predicate_string, $.template),
    ),

    less_predicate: $ => seq(
      choice(field('predicate_name', 'lessThan'), '<'),
      choice($.integer, $.float, $._predicate_string, $.template),
    ),

    less_or_equal_predicate: $ => seq(
      choice(field('predicate_name', 'lessThanOrEquals'), '<='),
      choice($.integer, $.float, $._predicate_string, $.template),
    ),

    start_with_predicate: $ => seq(
      field('predicate_name', 'startsWith'),
      choice($._predicate_string, $.oneline_base64, $.oneline_hex),
    ),

    end_with_predicate: $ => seq(
      field('predicate_name', 'endsWith'),
      choice($._predicate_string, $.oneline_base64, $.oneline_hex),
    ),

    contain_predicate: $ => seq(field('predicate_name', 'contains'), $.predicate_value),

    match_predicate: $ => seq(
      field('predicate_name', 'matches'),
      choice($._predicate_string, $.regex),
    ),

    include_predicate: $ => seq(field('predicate_name', 'includes'), $.predicate_value),

    _predicate_string: $ => choice($.quoted_string, $.oneline_string),

    predicate_value: $ => choice(
      'null',
      $.integer,
      $.float,
      $.oneline_base64,
      $.oneline_file,
      $.oneline_hex,
      $.quoted_string,
      $.oneline_string,
      $.multiline_string,
      $.template,
      $.boolean,
      $.regex,
    ),

    bytes: $ => choice(
      $.json_value,
      $.xml,
      $.oneline_base64,
      $.oneline_file,
      $.oneline_hex,
      $.oneline_string,
      $.multiline_string,
    ),

    xml: $ => seq(
      repeat(choice($.xml_prolog_tag, $.xml_comment)),
      optional(seq($.xml_doctype, repeat(choice($.xml_prolog_tag, $.xml_comment)))),
      $.xml_tag,
    ),

    xml_prolog_tag: _ => /<\?([^?]|\?+[^?>])*\?+>/,

    xml_comment: _ => /<!--([^-]|-[^-])*-->/,

    xml_cdata: _ => /<!\[CDATA\[([^\]]|\][^\]]|\]\]+[^\]>])*\]\]+>/,

    xml_doctype: $ => seq(
      '<!DOCTYPE',
      $._xml_space,
      $.xml_name,
      optional(seq(
        $._xml_space,
        choice(
          seq(token.immediate('SYSTEM'), $._xml_space, $.xml_dtd_string),
          seq(token.immediate('PUBLIC'), $._xml_space, $.xml_dtd_string, $._xml_space, $.xml_dtd_string),
        ),
      )),
      optional(seq(
        optional($._xml_space),
        '[',
        repeat(choice(
          $.xml_prolog_tag,
          $.xml_comment,
          $.xml_dtd_declaration,
          $.xml_parameter_entity_reference,
        )),
        ']',
      )),
      optional($._xml_space),
      token.immediate('>'),
    ),

    xml_dtd_string: _ => token.immediate(/"[^"]*"|'[^']*'/),

    xml_dtd_declaration: _ => /<![A-Z]+([^"'<>]|"[^"]*"|'[^']*')*>/,

    xml_parameter_entity_reference: _ => new RegExp(`%[${XML_NAME_START}][${XML_NAME_CHAR}]*;`, 'u'),

    xml_name: _ => token.immediate(new RegExp(`[${XML_NAME_START}][${XML_NAME_CHAR}]*`, 'u')),

    _xml_space: _ => token.immediate(/[\t\n\r ]+/),

    xml_tag: $ => choice(
      $.xml_self_closing_tag,
      seq(
        $.xml_open_tag,
        repeat(choice(
          $.xml_prolog_tag,
          $.xml_comment,
          $.xml_cdata,
          $.xml_tag,
          $.xml_value_string,
        )),
        $.xml_close_tag,
      ),
    ),

    xml_attribute: $ => seq(
      $._xml_space,
      $.xml_name,
      optional($._xml_space),
      token.immediate('='),
      optional($._xml_space),
      $.xml_attribute_value,
    ),

    xml_attribute_value: _ => token.immediate(/"[^"<]*"|'[^'<]*'/),

    xml_self_closing_tag: $ => seq(
      '<',
      $.xml_name,
      repeat($.xml_attribute),
      optional($._xml_space),
      token.immediate('/>'),
    ),

    xml_open_tag: $ => seq(
      '<',
      $.xml_name,
      repeat($.xml_attribute),
      optional($._xml_space),
      token.immediate('>'),
    ),

    xml_close_tag: $ => seq('</', $.xml_name, optional($._xml_space), token.immediate('>')),

    oneline_base64: _ => seq('base64,', /[A-Za-z0-9+\/=\t\n\r ]+/, ';'),

    oneline_file: $ => seq('file,', optional($.filename), ';'),

    oneline_hex: $ => seq('hex,', repeat($.hexdigit), ';'),

    quoted_string: $ => seq(
      '"',
      repeat(choice($.quoted_string_content, $.template)),
      '"',
    ),

    quoted_string_content: $ => prec.right(repeat1(choice(
      $.invalid_quoted_string_escaped_char,
      $.quoted_string_escaped_char,
      $.quoted_string_text,
    ))),

    quoted_string_text: _ => choice(token(prec(1, /[^"\\{]+/)), '{'),

    invalid_quoted_string_escaped_char: _ => /\\[^"\\bfnrtu]/,

    quoted_string_escaped_char: _ => escape('"\\\\bfnrt'),

    key_string: $ => seq(
      choice(
        alias($._key_string_head, $.key_string_content),
        $.key_string_content,
        alias($._key_template, $.template),
      ),
      repeat(choice(alias($._key_template, $.template), $.key_string_content)),
    ),

    _key_string_head: $ => alias($._key_string_start, $.key_string_text),

    _key_template: $ => seq(
      token.immediate(prec(1, '{{')),
      field('template', $.expr),
      '}}',
    ),

    key_string_content: $ => prec.right(repeat1(choice($.key_string_text, $.key_string_escaped_char))),

    key_string_text: _ => token.immediate(
      /[$\-.@\[\]_\p{Alphabetic}\p{Nd}\p{Nl}\p{No}]+/,
    ),

    key_string_escaped_char: _ => token.immediate(escape('"#/:\\\\bfnrt')),

    xml_value_string: $ => $.xml_value_string_text,

    xml_value_string_text: _ => token(prec(1, /[^<]+/)),

    value_string: $ => prec.right(repeat1(choice($.value_string_content, $.template))),

    value_string_content: $ => prec.right(repeat1(choice($.value_string_escaped_char, $.value_string_text))),

    value_string_text: _ => prec.right(repeat1(/[^\n#\\]/)),

    value_string_escaped_char: _ => token.immediate(escape('#\\\\bfnrt{}')),

    oneline_string: $ => seq('`', repeat(choice($.oneline_string_content, $.template)), '`'),

    oneline_string_content: $ => prec.right(repeat1(choice(
      $.oneline_string_escaped_char,
      $.oneline_string_text,
    ))),

    oneline_string_text: _ => choice('{', token(prec(1, /[^\n\\`{]+/))),

    oneline_string_escaped_char: _ => escape('#\\\\`bfnrt{}'),

    multiline_string: $ => seq(
      '```',
      choice(
        seq(
          alias('raw', $.multiline_string_type),
          LF,
          repeat(alias($.raw_multiline_string_content, $.multiline_string_content)),
        ),
        seq(
          optional($.multiline_string_type),
          LF,
          repeat(choice($.multiline_string_content, $.template)),
        ),
      ),
      '```',
    ),

    multiline_string_type: _ => choice(
      'base64', 'hex', 'json', 'xml', 'graphql', /[^\t-\r `]+/,
    ),

    multiline_string_content: _ => prec.right(repeat1(choice(token(prec(1, /[^`{]+/)), /[`{]/))),

    raw_multiline_string_content: _ => prec.right(repeat1(choice(
      token(prec(1, /[^`]+/)),
      alias(/`/, '`'),
    ))),

    filename: $ => seq(
      choice($.filename_content, $.template),
      repeat(choice(alias($._key_template, $.template), alias($._filename_tail, $.filename_content))),
    ),

    filename_content: $ => choice($.filename_escaped_char, $.filename_text),

    filename_text: _ => FILENAME_TEXT,

    filename_escaped_char: _ => FILENAME_ESCAPE,

    _filename_tail: $ => choice(
      alias(token.immediate(FILENAME_ESCAPE), $.filename_escaped_char),
      alias(token.immediate(FILENAME_TEXT), $.filename_text),
    ),

    json_value: $ => choice(
      'null',
      $.json_object,
      $.json_array,
      $.json_string,
      $.json_number,
      $.json_boolean,
      $.template,
    ),

    json_object: $ => seq(
      token(prec(1, '{')),
      optional(seq($.json_key_value, repeat(seq(',', $.json_key_value)))),
      '}',
    ),

    json_key_value: $ => seq($.json_key_string, ':', $.json_value),

    json_key_string: $ => alias($.json_string, 'json_key_string'),

    json_array: $ => seq(
      alias($._json_array_open, '['),
      optional(seq($.json_value, repeat(seq(',', $.json_value)))),
      ']',
    ),

    json_string: $ => seq('"', repeat($.json_string_content), token.immediate('"')),

    json_string_content: $ => choice(
      $.json_string_escaped_char,
      $.json_string_text,
      alias($._json_template, $.template),
    ),

    _json_template: $ => field('template', seq(token.immediate(prec(1, '{{')), $.expr, '}}')),

    json_string_text: _ => choice(
      token.immediate(prec(1, /[^\x00-\x1f"\\{]+/)),
      token.immediate('{'),
    ),

    json_string_escaped_char: _ => token.immediate(/\\(["\/\\bfnrt]|u[0-9A-Fa-f]{4})/),

    json_number: $ => $._json_number,

    json_boolean: _ => choice('true', 'false'),

    template: $ => field('template', seq(token(prec(1, '{{')), $.expr, '}}')),

    expr: $ => seq(choice($.variable_name, $.function), repeat($.filter)),

    function: _ => choice('newDate', 'newUuid', 'getEnv'),

    variable_name: _ => /[A-Za-z][A-Za-z0-9_-]*/,

    filter: $ => choice(
      $.simple_filter_key,
      $.argument_filter,
      $.regex_filter,
      $.nth_filter,
      $.replace_filter,
      $.replace_regex_filter,
      $.split_filter,
      $.xpath_filter,
    ),

    simple_filter_key: _ => field('filter_key', choice(
      'location', 'base64Decode', 'base64Encode', 'base64UrlSafeDecode',
      'base64UrlSafeEncode', 'first', 'last', 'toFloat', 'toHex', 'toString',
      'utf8Decode', 'utf8Encode', 'count', 'urlEncode', 'urlDecode', 'toInt',
      'htmlEscape', 'htmlUnescape', 'daysAfterNow', 'daysBeforeNow',
    )),

    argument_filter: $ => seq(
      field('filter_key', choice(
        'jsonpath', 'charsetDecode', 'charsetEncode', 'dateFormat',
        'urlQueryParam', 'decode', 'format', 'toDate',
      )),
      $.quoted_string,
    ),

    regex_filter: $ => seq(field('filter_key', 'regex'), choice($.quoted_string, $.regex)),

    nth_filter: $ => seq(field('filter_key', 'nth'), choice($.integer, $.template)),

    replace_filter: $ => seq(
      field('filter_key', 'replace'),
      choice($.quoted_string, $.regex),
      $.quoted_string,
    ),

    replace_regex_filter: $ => seq(
      field('filter_key', 'replaceRegex'),
      choice($.quoted_string, $.regex),
      $.quoted_string,
    ),

    split_filter: $ => seq(field('filter_key', 'split'), $.quoted_string),

    xpath_filter: $ => seq(field('filter_key', 'xpath'), $.quoted_string),

    boolean: _ => choice('true', 'false'),

    _unsigned_integer: $ => alias(/[0-9]+/, $.integer),

    integer: _ => /-?[0-9]+/,

    float: _ => /-?[0-9]+\.[0-9]+/,

    hexdigit: _ => /[0-9A-Fa-f]/,

    comment: _ => /#[^\n]*/,

    regex: $ => seq('/', optional($.regex_content), '/'),

    regex_content: $ => prec.right(repeat1(choice($.regex_text, $.regex_escaped_char))),

    regex_text: _ => /[^\n\/\\]+/,

    regex_escaped_char: _ => seq('\\', /[^\n]/),
  },
});
