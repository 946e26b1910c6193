// Dhall: functions, let bindings, records, unions, lists, optional values,
// text literals with interpolation, temporal and bytes literals, and imports
// from paths, URLs and environment variables. The external scanner reads the
// body of a block comment, with nested comments inside it.

const PREC = {
  equivalence: 1,
  import_alt: 2,
  or: 3,
  plus: 4,
  text_append: 5,
  list_append: 6,
  and: 7,
  combine: 8,
  prefer: 9,
  combine_types: 10,
  times: 11,
  equal: 12,
  not_equal: 13,
  application: 14,
  completion: 15,
  selector: 16,
};

const BUILTINS = [
  'Natural/fold', 'Natural/build', 'Natural/isZero', 'Natural/even', 'Natural/odd',
  'Natural/toInteger', 'Natural/show', 'Integer/toDouble', 'Integer/show',
  'Integer/negate', 'Integer/clamp', 'Natural/subtract', 'Double/show', 'List/build',
  'List/fold', 'List/length', 'List/head', 'List/last', 'List/indexed', 'List/reverse',
  'Text/show', 'Text/replace', 'Date/show', 'Time/show', 'TimeZone/show', 'Bool',
  'Optional', 'None', 'Natural', 'Integer', 'Double', 'Text', 'Bytes', 'Date', 'Time',
  'TimeZone', 'List', 'Type', 'Kind', 'Sort',
];

// Pieces of URLs (RFC 3986).
const UNRESERVED = '[A-Za-z0-9._~-]';
const SUB_DELIMS = "[!$&'*+;=]";
const PCT = '%[0-9A-Fa-f]{2}';
const H16 = '[0-9A-Fa-f]{1,4}';
const DEC_OCTET = '[0-9]{1,3}';
const IPV4 = `${DEC_OCTET}\\.${DEC_OCTET}\\.${DEC_OCTET}\\.${DEC_OCTET}`;
const LS32 = `(${H16}:${H16}|${IPV4})`;
const h16s = n => `(${H16}:){${n}}`;
const upTo = n => (n < 0 ? '' : `((${H16}:){0,${n}}${H16})?`);
const IPV6 = [
  `${h16s(6)}${LS32}`,
  `::${h16s(5)}${LS32}`,
  `(${H16})?::${h16s(4)}${LS32}`,
  `${upTo(1)}::${h16s(3)}${LS32}`,
  `${upTo(2)}::${h16s(2)}${LS32}`,
  `${upTo(3)}::${H16}:${LS32}`,
  `${upTo(4)}::${LS32}`,
  `${upTo(5)}::${H16}`,
  `${upTo(6)}::`,
].map(form => `(${form})`).join('|');
const IPVFUTURE = `v[0-9]+\\.(${UNRESERVED}|${SUB_DELIMS}|:)+`;
const DOMAIN_LABEL = '[A-Za-z0-9]+(-+[A-Za-z0-9]+)*';
const HOST = `\\[(${IPV6}|${IPVFUTURE})\\]|${DOMAIN_LABEL}(\\.${DOMAIN_LABEL})*\\.?`;
const AUTHORITY = `((${UNRESERVED}|${PCT}|${SUB_DELIMS}|:)*@)?(${HOST})(:[0-9]*)?`;
const PCHAR = `${UNRESERVED}|${PCT}|${SUB_DELIMS}|:|@`;
const URL = `https?:\\/\\/${AUTHORITY}(\\/(${PCHAR})*)*(\\?(${PCHAR}|\\/|\\?)*)?`;

// A component of a local path.
const PATH_CHAR = "[!$%&'*+\\-.0-9:;=@A-Z^_`a-z|~\\x{80}-\\x{10FFFF}]";
const PATH_COMPONENT = `(${PATH_CHAR}+|"[^\\x00-\\x1F\\/\\\\]+")`;

const DATE = '[0-9]{4}-[0-9]{2}-[0-9]{2}';
const OFFSET = '[+-][0-9]{2}:[0-9]{2}';
const TIME = `[0-9]{2}:[0-9]{2}:[0-9]{2}(\\.[0-9]+)?([Zz]|${OFFSET})?`;

const NATURAL = '0x[0-9A-Fa-f]+|0b[01]+|0|[1-9][0-9]*';

module.exports = grammar({
  name: 'dhall',

  word: $ => $.label,

  extras: $ => [
    /[\t-\r ]/,
    $.line_comment,
    $.block_comment,
  ],

  inline: $ => [
    $._double_quote_chunk,
    $._single_quote_chunk,
  ],

  externals: $ => [
    $.block_comment_content,
    $.block_comment_end,
  ],

  rules: {
    expression: $ => choice(
      $.lambda_expression,
      $.forall_expression,
      $.if_then_else_expression,
      $.let_expression,
      $.function_type,
      $.with_expression,
      $.assert_expression,
      seq($._operator_expression, optional($._type)),
      seq(alias($._empty_list_primitive, $.primitive_expression), $._type),
    ),

    _type: $ => seq($.type_operator, field('type', $.expression)),

    _label_or_some: $ => choice($.label, alias('Some', $.label)),

    builtin: _ => choice(...BUILTINS),

    lambda_expression: $ => seq($.lambda_operator, $._function_expression),

    forall_expression: $ => seq($.forall_operator, $._function_expression),

    _function_expression: $ => seq(
      '(',
      field('label', $.label),
      $._type,
      ')',
      $.arrow_operator,
      field('expression', $.expression),
    ),

    arrow_operator: _ => choice('→', '->'),

    lambda_operator: _ => choice('λ', '\\'),

    forall_operator: _ => choice('∀', 'forall'),

    if_then_else_expression: $ => seq(
      'if',
      field('predicate', $.expression),
      'then',
      field('expression', $.expression),
      'else',
      field('alternate', $.expression),
    ),

    let_expression: $ => seq(repeat1($.let_binding), 'in', $.expression),

    let_binding: $ => seq(
      'let',
      field('label', $.label),
      optional($._type),
      $.assign_operator,
      $.expression,
    ),

    function_type: $ => seq(
      field('left', $._operator_expression),
      $.arrow_operator,
      field('right', $.expression),
    ),

    with_expression: $ => seq(
      choice($.with_expression, $._import_expression),
      'with',
      $._with_component,
      optional(alias(repeat1(seq($.selector_dot, $._with_component)), $.selector)),
      $.assign_operator,
      $._operator_expression,
    ),

    _with_component: $ => choice($._label_or_some, $.question_mark),

    // An empty list, which stands only with its type annotation.
    _empty_list_primitive: $ => alias($._empty_list_literal, $.list_literal),

    _empty_list_literal: _ => seq('[', optional(','), ']'),

    assert_expression: $ => seq(
      'assert',
      alias($.type_operator, $.assert_operator),
      $.expression,
    ),

    _operator_expression: $ => choice(
      $.equivalence_expression,
      $.import_alt_expression,
      $.or_expression,
      $.plus_expression,
      $.text_append_expression,
      $.list_append_expression,
      $.and_expression,
      $.combine_expression,
      $.prefer_expression,
      $.combine_types_expression,
      $.times_expression,
      $.equal_expression,
      $.not_equal_expression,
      $.application_expression,
      $._import_expression,
    ),

    equivalence_expression: $ => infix($, PREC.equivalence, choice('≡', '===')),

    import_alt_expression: $ => prec.left(PREC.import_alt, seq(
      $._operator_expression,
      alias($.question_mark, $.infix_operator),
      $._operator_expression,
    )),

    or_expression: $ => infix($, PREC.or, '||'),

    plus_expression: $ => infix($, PREC.plus, '+'),

    text_append_expression: $ => infix($, PREC.text_append, '++'),

    list_append_expression: $ => infix($, PREC.list_append, '#'),

    and_expression: $ => infix($, PREC.and, '&&'),

    combine_expression: $ => infix($, PREC.combine, choice('∧', '/\\')),

    prefer_expression: $ => infix($, PREC.prefer, choice('⫽', '//')),

    combine_types_expression: $ => infix($, PREC.combine_types, choice('⩓', '//\\\\')),

    times_expression: $ => infix($, PREC.times, '*'),

    equal_expression: $ => infix($, PREC.equal, '=='),

    not_equal_expression: $ => infix($, PREC.not_equal, '!='),

    application_expression: $ => prec.right(PREC.application, seq(
      choice($.builtin_function, $._import_expression),
      repeat1($._import_expression),
    )),

    builtin_function: _ => choice('Some', 'merge', 'toMap', 'showConstructor'),

    _import_expression: $ => choice(
      $.completion,
      $.primitive_expression,
      $.import,
    ),

    completion: $ => prec(PREC.completion, seq(
      field('type', $.primitive_expression),
      $.completion_operator,
      $.primitive_expression,
    )),

    primitive_expression: $ => seq(
      choice(
        seq('(', $.expression, ')'),
        $.temporal_literal,
        $.numeric_literal,
        $.text_literal,
        $.bytes_literal,
        $.record_literal,
        $.record_type,
        $.union_type,
        $.list_literal,
        $.boolean_literal,
        $.identifier,
      ),
      optional(field('selector', $.selector)),
    ),

    selector: $ => prec.right(repeat1(seq(
      $.selector_dot,
      choice($.label, $.label_set, $.type_selector),
    ))),

    label_set: $ => seq(
      '{',
      optional(','),
      optional(seq($._label_or_some, repeat(seq(',', $._label_or_some)))),
      optional(','),
      '}',
    ),

    type_selector: $ => seq('(', $.expression, ')'),

    import: $ => prec.right(seq(
      $._import_type,
      optional($.import_hash),
      optional(seq('as', choice(
        alias('Text', $.import_as_text),
        alias('Bytes', $.import_as_bytes),
        $.import_as_location,
      ))),
    )),

    _import_type: $ => choice(
      $.missing_import,
      $.local_import,
      $.http_import,
      $.env_import,
    ),

    http_import: $ => prec.right(seq($.http_raw, optional(seq('using', $._import_expression)))),

    env_import: $ => seq(/[Ee][Nn][Vv]:/, $.env_variable),

    env_variable: $ => choice($._env_bash, $._env_posix),

    line_comment: $ => seq($.line_comment_prefix, $.line_comment_content),

    block_comment: $ => seq($.block_comment_open, $.block_comment_content, $.block_comment_close),

    numeric_literal: $ => choice($.natural_literal, $.integer_literal, $.double_literal),

    double_literal: _ => choice(
      '-Infinity',
      'Infinity',
      'NaN',
      /[+-]?[0-9]+(\.[0-9]+([eE][+-]?[0-9]+)?|[eE][+-]?[0-9]+)/,
    ),

    text_literal: $ => choice($.double_quote_literal, $.single_quote_literal),

    double_quote_literal: $ => seq(
      '"',
      repeat(choice(
        $._double_quote_chunk,
        token.immediate('$'),
        $.double_quote_escaped,
        $.interpolation,
      )),
      '"',
    ),

    single_quote_literal: $ => seq(
      '\'\'',
      choice('\n', '\r\n'),
      repeat(choice(
        token.immediate('$'),
        $._single_quote_chunk,
        token.immediate('\''),
        $.single_quote_escaped,
        $.interpolation,
      )),
      '\'\'',
    ),

    _double_quote_chunk: _ => choice(token.immediate(prec(1, /[^"$\\\x00-\x1F]+/))),

    _single_quote_chunk: _ => choice(token.immediate(prec(1, /[^$']+/))),

    interpolation: $ => seq('${', $.expression, '}'),

    bytes_literal: _ => seq('0x"', repeat(/[0-9A-Fa-f]/), '"'),

    record_literal: $ => seq(
      '{',
      optional(','),
      choice(
        alias($.assign_operator, $.empty_record_literal),
        seq($.record_literal_entry, repeat(seq(',', $.record_literal_entry))),
      ),
      optional(','),
      '}',
    ),

    record_literal_entry: $ => seq(
      $._label_or_some,
      optional(seq(
        optional(alias(repeat1(seq($.selector_dot, $._label_or_some)), $.selector)),
        $.assign_operator,
        $.expression,
      )),
    ),

    record_type: $ => seq(
      '{',
      optional(','),
      optional(seq(
        $.record_type_entry,
        repeat(seq(',', $.record_type_entry)),
        optional(','),
      )),
      '}',
    ),

    record_type_entry: $ => seq($._label_or_some, $._type),

    union_type: $ => seq(
      '<',
      optional('|'),
      optional(seq(
        $.union_type_entry,
        repeat(seq('|', $.union_type_entry)),
        optional('|'),
      )),
      '>',
    ),

    union_type_entry: $ => seq($._label_or_some, optional($._type)),

    list_literal: $ => seq(
      '[',
      optional(','),
      $.expression,
      repeat(seq(',', $.expression)),
      optional(','),
      ']',
    ),

    boolean_literal: _ => choice('True', 'False'),

    identifier: $ => choice(
      seq($.label, optional($.de_bruijn_index)),
      $.builtin,
    ),

    de_bruijn_index: $ => seq('@', $.natural_literal),


    label: _ => token(choice(
      /[A-Za-z_][A-Za-z0-9_\/-]*/,
      /`[\x20-\x5F\x61-\x7E]*`/,
    )),

    type_operator: _ => ':',

    assign_operator: _ => '=',

    selector_dot: _ => '.',

    question_mark: _ => '?',

    completion_operator: _ => '::',

    import_as_location: _ => 'Location',

    missing_import: _ => 'missing',

    import_hash: _ => /sha256:[0-9A-Fa-f]{64}/,

    local_import: _ => token(seq(
      choice('/', './', '../', '~/'),
      new RustRegex(`${PATH_COMPONENT}(\\/${PATH_COMPONENT})*`),
    )),

    http_raw: _ => token(new RustRegex(URL)),

    line_comment_prefix: _ => '--',

    line_comment_content: _ => token.immediate(/[^\n]*/),

    block_comment_open: _ => '{-',

    block_comment_close: _ => '-}',

    temporal_literal: _ => token(new RustRegex(
      `${DATE}|${DATE}[Tt]${TIME}|${TIME}|${OFFSET}`,
    )),

    natural_literal: _ => new RustRegex(NATURAL),

    integer_literal: _ => new RustRegex(`[+-](${NATURAL})`),

    double_quote_escaped: _ => /\\(["$\/\\bfnrt]|u[0-9A-Fa-f]{4}|u\{0*[0-9A-Fa-f]{1,6}\})/,

    single_quote_escaped: _ => /'''|''\$\{/,

    _env_bash: _ => /[A-Za-z_][A-Za-z0-9_]*/,

    _env_posix: _ => /"([\x20-\x21\x23-\x3C\x3E-\x5B\x5D-\x7E]|\\["\\abfnrtv])+"/,
  },
});

function infix($, precedence, operator) {
  return prec.left(precedence, seq(
    $._operator_expression,
    alias(operator, $.infix_operator),
    $._operator_expression,
  ));
}
