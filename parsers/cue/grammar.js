// CUE: packages, imports, attributes, structs and lists with fields,
// labels, comprehensions and expressions, and eight forms of string. The
// external scanner reads raw strings and the contents of multi-line strings,
// the closed-literal "#", the number before a spread, unit multipliers and a
// marker for an operator that begins a line.

const PREC = {
  disjunction: 1,
  conjunction: 2,
  or: 3,
  and: 4,
  compare: 5,
  additive: 6,
  multiplicative: 7,
  unary: 8,
  primary: 9,
};

const LETTER = '\\p{L}';

// Keywords that may stand as the alias name of a label.
const LABEL_ALIAS_KEYWORDS = [
  'let', 'if', 'for', 'else', 'otherwise', 'fallback', 'try', 'func',
  'number', 'float', 'float32', 'float64', 'uint', 'uint8', 'uint16', 'uint32',
  'uint64', 'uint128', 'int', 'int8', 'int16', 'int32', 'int64', 'int128',
  'string', 'bytes', 'bool', 'rune',
];

// Keywords that may stand as a label name.
const LABEL_NAME_KEYWORDS = [
  '_', 'let', 'if', 'for', 'else', 'otherwise', 'fallback', 'try', 'func',
  'null', 'true', 'false',
];

// Keywords that may stand as a name in an expression.
const REFERENCE_KEYWORDS = [
  'let', 'if', 'for', 'else', 'otherwise', 'fallback', 'try', 'func',
];

const PRIMITIVE_TYPES = [
  'number', 'float', 'float32', 'float64', 'uint', 'uint8', 'uint16', 'uint32',
  'uint64', 'uint128', 'int', 'int8', 'int16', 'int32', 'int64', 'int128',
  'string', 'bytes', 'bool', 'rune',
];

const BUILTIN_FUNCTIONS = [
  'len', 'close', 'and', 'or', 'div', 'mod', 'quo', 'rem', 'matchN', 'matchIf', 'error',
];

// X ([","] X)* [","]
const separated = rule => seq(rule, repeat(seq(optional(','), rule)), optional(','));

// X ("," X)* [","]
const commaSeparated = rule => seq(rule, repeat(seq(',', rule)), optional(','));

module.exports = grammar({
  name: 'cue',

  word: $ => $.identifier,

  extras: $ => [
    /[\t-\r ]/,
    $.comment,
  ],

  supertypes: $ => [
    $.expression,
    $.primary_expression,
    $.literal,
  ],

  externals: $ => [
    $._multi_str_content,
    $._multi_bytes_content,
    $._raw_str_content,
    $._raw_bytes_content,
    $._multi_raw_str_content,
    $._multi_raw_bytes_content,
    $._raw_str_start,
    $._raw_bytes_start,
    $._multi_raw_str_start,
    $._multi_raw_bytes_start,
    $._raw_end,
    $._raw_interpolation_start,
    $._closed_hash,
    $._spread_number,
    $.multiplier,
    $._line_start,
    $._error_sentinel,
  ],

  conflicts: $ => [
    [$._attr_item],
    [$.attribute],
    [$.primary_expression, $.parameter],
    [$.comprehension],
    [$._embedding, $._label_alias_expr],
    [$._label_name, $.string],
    [$._label_name, $.primary_expression],
    [$.function, $._keyword_reference],
    [$.try_clause, $._keyword_reference],
    [$.for_clause, $._keyword_reference],
    [$.guard_clause, $._keyword_reference],
    [$.let_clause, $._keyword_reference],
  ],

  rules: {
    source_file: $ => seq(
      optional(separated($.attribute)),
      optional(seq($.package_clause, optional(separated($.attribute)))),
      optional(separated($.import_declaration)),
      optional(separated($._declaration)),
    ),

    package_clause: $ => seq('package', alias(name($), $.package_identifier)),

    import_declaration: $ => seq('import', choice($.import_spec, $.import_spec_list)),

    import_spec: $ => seq(
      optional(field('name', choice('.', '_', $._package_identifier))),
      field('path', $.string),
    ),

    _package_identifier: $ => alias($.identifier, $.package_identifier),

    import_spec_list: $ => seq('(', optional(separated($.import_spec)), ')'),

    attribute: $ => seq(
      '@',
      field('name', name($)),
      '(',
      optional(choice(',', '-')),
      repeat(attributeElement($)),
      ')',
    ),

    _attr_group: $ => prec.right(seq(
      '=',
      optional(choice($.attr_path, $._attr_brackets, $._attr_item)),
    )),

    _attr_brackets: $ => choice(
      seq('(', repeat(attributeElement($)), ')'),
      seq('[', repeat(attributeElement($)), ']'),
      seq('{', repeat(attributeElement($)), '}'),
    ),

    _attr_item: $ => choice(
      $.identifier,
      prec(1, seq('[', ']', alias($._attr_item, $.slice_type))),
      '*',
      prec.dynamic(1, seq('*', alias($._attr_item, $.pointer_type))),
      /[^0-9_]/,
      $.bottom,
      $.number,
      $.float,
      $.package_path,
      $.primitive_type,
      $.top,
      $.boolean,
      $.null,
      $.si_unit,
      $.string,
    ),

    package_path: $ => seq(name($), repeat1(seq('.', name($)))),

    builtin_function: _ => choice(...BUILTIN_FUNCTIONS),

    _declaration: $ => choice(
      // At the top, attributes before any declaration lead the file.
      prec(-1, $.attribute),
      $.ellipsis,
      $.field,
      $.let_clause,
      $._embedding,
      $.comprehension,
    ),

    _closed_list_elem: $ => prec.right(commaSeparated(choice($._embedding, $.comprehension))),

    _list_elem: $ => prec.right(seq(
      choice($._embedding, $.comprehension),
      repeat(seq(',', choice($._embedding, $.comprehension))),
      optional(seq(',', $.ellipsis)),
      optional(','),
    )),

    list_lit: $ => choice(
      seq($._closed, eitherBracket(), repeat($._closed_list_elem), ']'),
      seq(eitherBracket(), repeat(choice($._list_elem, $.ellipsis)), ']'),
    ),

    _closed: $ => alias($._closed_hash, '#'),

    struct_lit: $ => seq(
      optional($._closed),
      '{',
      optional(separated($._declaration)),
      '}',
    ),

    _embedding: $ => $._alias_expr,

    ellipsis: $ => prec.right(seq(ellipsisToken(), optional($.expression))),

    required: $ => seq($._label_name, optional($.postfix_alias), '!'),

    optional: $ => seq($._label_name, optional($.postfix_alias), '?'),

    label: $ => seq(
      optional(seq(
        field('alias', choice($.identifier, alias(choice(...LABEL_ALIAS_KEYWORDS), $.identifier))),
        '=',
      )),
      choice($.required, $.optional, $._label_expr),
    ),

    _label_name: $ => choice(
      prec.dynamic(1, $.identifier),
      prec(1, alias(choice(...LABEL_NAME_KEYWORDS), $.identifier)),
      prec(1, alias($.builtin_function, $.identifier)),
      prec(1, alias($.primitive_type, $.identifier)),
      prec.dynamic(1, alias($.parenthesized_expression, $.dynamic)),
      prec.dynamic(1, $.selector_expression),
      prec.dynamic(1, alias($._simple_string_lit, $.string)),
      prec.dynamic(1, alias($._simple_raw_string_lit, $.string)),
    ),

    _label_alias_expr: $ => alias($._alias_expr, $.optional),

    _label_expr: $ => choice(
      seq($._label_name, optional($.postfix_alias)),
      seq(eitherBracket(), $._label_alias_expr, ']', optional($.postfix_alias)),
    ),

    postfix_alias: $ => choice(
      seq('~', field('field', name($))),
      seq('~', '(', field('field', name($)), ')'),
      seq('~', '(', field('label', name($)), ',', field('field', name($)), ')'),
    ),

    field: $ => prec.right(seq(
      repeat1(seq($.label, ':')),
      $._value,
      repeat($.attribute),
    )),

    _value: $ => alias($._alias_expr, $.value),

    for_clause: $ => seq(
      'for',
      choice($.identifier, '_'),
      optional(seq(',', choice($.identifier, '_'))),
      'in',
      $.expression,
    ),

    guard_clause: $ => seq('if', field('condition', $.expression)),

    let_clause: $ => seq('let', field('left', $.identifier), '=', field('right', $.expression)),

    try_clause: $ => seq(
      'try',
      optional(seq(
        field('left', choice(name($), '_')),
        '=',
        field('right', $.expression),
      )),
    ),

    comprehension: $ => seq(
      choice($.for_clause, $.guard_clause, $.try_clause),
      repeat(seq(optional(','), $._clause)),
      $.struct_lit,
      optional($.else_clause),
    ),

    _clause: $ => choice(
      $.for_clause,
      $.guard_clause,
      $.let_clause,
      $.try_clause,
    ),

    else_clause: $ => seq(choice('else', 'otherwise', 'fallback'), $.struct_lit),

    _alias_expr: $ => seq(
      optional(seq(field('alias', $.identifier), '=')),
      $.expression,
    ),

    expression: $ => choice(
      $.primary_expression,
      $.binary_expression,
      $.unary_expression,
    ),

    primary_expression: $ => choice(
      name($),
      $.postfix_expression,
      $.spread_expression,
      $._keyword_reference,
      $._builtin_reference,
      $.parenthesized_expression,
      $.function,
      $.call_expression,
      $.index_expression,
      $.selector_expression,
      $.literal,
    ),

    postfix_expression: $ => prec(PREC.primary, seq($.primary_expression, '?')),

    spread_expression: $ => prec(PREC.primary, seq(
      choice(alias($._spread_number, $.number), $.primary_expression),
      token.immediate('...'),
    )),

    binary_expression: $ => choice(
      ...[
        [PREC.additive, choice('+', '-')],
        [PREC.multiplicative, choice('*', '/')],
        [PREC.disjunction, '|'],
        [PREC.conjunction, '&'],
        [PREC.or, '||'],
        [PREC.and, '&&'],
        [PREC.compare, choice('==', '=~', '!~', '!=', '<', '<=', '>', '>=')],
      ].map(([precedence, operator]) => prec.left(precedence, seq(
        field('left', $.expression),
        field('operator', operator),
        field('right', $.expression),
      ))),
    ),

    unary_expression: $ => prec(PREC.unary, seq(
      optional($._line_start),
      field('operator', choice('-', '*', '!', '+', '==', '=~', '!~', '!=', '<', '<=', '>', '>=')),
      field('argument', $.expression),
    )),

    _keyword_reference: $ => prec.dynamic(-1, alias(choice(...REFERENCE_KEYWORDS), $.identifier)),

    _builtin_reference: $ => prec(-1, alias($.builtin_function, $.identifier)),

    parenthesized_expression: $ => seq(eitherParen(), $.expression, ')'),

    function: $ => prec.right(seq(
      'func',
      $.parameters,
      optional(seq('->', field('result', $.expression))),
      optional(seq(':', field('body', $.expression))),
    )),

    parameters: $ => seq(
      token.immediate('('),
      optional(commaSeparated(choice($.ellipsis, $.parameter))),
      ')',
    ),

    parameter: $ => {
      const rest = [
        field('type', $.expression),
        optional(seq('=', field('default', $.expression))),
        repeat($.attribute),
      ];
      return choice(
        seq(...rest),
        seq(
          field('name', choice(name($), alias('_', $.identifier))),
          optional($.postfix_alias),
          ':',
          ...rest,
        ),
        seq(
          field('name', name($)),
          optional($.postfix_alias),
          choice('!', '?'),
          ':',
          ...rest,
        ),
      );
    },

    call_expression: $ => prec(PREC.primary, seq(
      field('function', choice($.builtin_function, $.primary_expression)),
      $.arguments,
    )),

    index_expression: $ => prec(PREC.primary, seq(
      $.primary_expression,
      token.immediate('['),
      field('index', $.expression),
      optional(','),
      ']',
    )),

    selector_expression: $ => prec(PREC.primary, seq(
      $.primary_expression,
      '.',
      choice(name($), alias($._simple_string_lit, $.string)),
    )),

    arguments: $ => seq(
      token.immediate('('),
      optional(argument($)),
      repeat(seq(',', optional(argument($)))),
      ')',
    ),

    labeled_argument: $ => seq(
      field('label', name($)),
      ':',
      field('value', $.expression),
    ),

    literal: $ => choice(
      $.bottom,
      $.number,
      $.float,
      $.list_lit,
      $.struct_lit,
      $.primitive_type,
      $.top,
      $.boolean,
      $.null,
      $.si_unit,
      $.string,
    ),

    primitive_type: _ => choice(...PRIMITIVE_TYPES),

    top: _ => '_',

    boolean: _ => choice('true', 'false'),

    null: _ => 'null',

    si_unit: $ => seq(choice($.number, $.float), field('unit', $.multiplier)),

    string: $ => choice(
      $._simple_string_lit,
      $._simple_bytes_lit,
      $._multiline_string_lit,
      $._multiline_bytes_lit,
      $._simple_raw_string_lit,
      $._simple_raw_bytes_lit,
      $._multiline_raw_string_lit,
      $._multiline_raw_bytes_lit,
    ),

    _escape_unicode: $ => $.escape_unicode,

    _simple_string_lit: $ => seq(
      '"',
      repeat(choice(
        token.immediate(prec(1, /[^"\\\n]+/)),
        $.escape_char,
        $._escape_unicode,
        $.interpolation,
      )),
      '"',
    ),

    _simple_bytes_lit: $ => seq(
      '\'',
      repeat(choice(
        token.immediate(prec(1, /[^'\\\n]+/)),
        $.escape_char,
        $.escape_byte,
        $._escape_unicode,
        $.interpolation,
      )),
      '\'',
    ),

    _multiline_string_lit: $ => seq(
      '"""',
      repeat(choice(
        $._multi_str_content,
        $.escape_char,
        alias($._line_continuation, $.escape_char),
        $._escape_unicode,
        $.interpolation,
      )),
      '"""',
    ),

    _multiline_bytes_lit: $ => seq(
      '\'\'\'',
      repeat(choice(
        $._multi_bytes_content,
        $.escape_char,
        alias($._line_continuation, $.escape_char),
        $.escape_byte,
        $._escape_unicode,
        $.interpolation,
      )),
      '\'\'\'',
    ),

    _simple_raw_string_lit: $ => seq(
      alias($._raw_str_start, '#"'),
      repeat(choice(
        $._raw_str_content,
        $.escape_char,
        $._escape_unicode,
        $.raw_interpolation,
      )),
      alias($._raw_end, '"#'),
    ),

    _simple_raw_bytes_lit: $ => seq(
      alias($._raw_bytes_start, '#\''),
      repeat(choice(
        $._raw_bytes_content,
        $.escape_char,
        $.escape_byte,
        $._escape_unicode,
        $.raw_interpolation,
      )),
      alias($._raw_end, '\'#'),
    ),

    _multiline_raw_string_lit: $ => seq(
      alias($._multi_raw_str_start, '#"""'),
      repeat(choice(
        $._multi_raw_str_content,
        $.escape_char,
        alias($._line_continuation, $.escape_char),
        $._escape_unicode,
        $.raw_interpolation,
      )),
      alias($._raw_end, '"""#'),
    ),

    _multiline_raw_bytes_lit: $ => seq(
      alias($._multi_raw_bytes_start, '#\'\'\''),
      repeat(choice(
        $._multi_raw_bytes_content,
        $.escape_char,
        alias($._line_continuation, $.escape_char),
        $.escape_byte,
        $._escape_unicode,
        $.raw_interpolation,
      )),
      alias($._raw_end, '\'\'\'#'),
    ),

    interpolation: $ => seq('\\(', $.expression, ')'),

    raw_interpolation: $ => seq(alias($._raw_interpolation_start, '\\#('), $.expression, ')'),

    identifier: _ => new RegExp(
      `([$A-Za-z]|${LETTER})([$_0-9A-Za-z]|${LETTER})*` +
      `|_(([$0-9A-Za-z]|${LETTER})([$_0-9A-Za-z]|${LETTER})*)?` +
      `|_?#(([$_A-Za-z]|${LETTER})([$_0-9A-Za-z]|${LETTER})*)?`,
    ),

    _dunder_identifier: _ => new RegExp(`__([$_0-9A-Za-z]|${LETTER})*`),

    attr_path: _ => {
      const p = `[.0-9A-Za-z]|${LETTER}`;
      return new RegExp(`(${p})((${p})|\\/(${p}))*\\/?|\\/(${p})(\\/(${p}))*(${p})((${p})|\\/(${p}))*\\/?`);
    },

    bottom: _ => '_|_',

    number: _ => token(choice(
      /[0-9](_?[0-9])*/,
      /0[bB]_?[01](_?[01])*/,
      /0[oO]_?[0-7](_?[0-7])*/,
      /0[xX]_?[0-9A-Fa-f](_?[0-9A-Fa-f])*/,
    )),

    float: _ => {
      const d = '[0-9](_?[0-9])*';
      const e = `[eE][+-]?${d}`;
      const h = '[0-9A-Fa-f]';
      return token(choice(
        new RegExp(`(${d})?\\.(${d})?(${e})?`),
        new RegExp(`${d}${e}`),
        new RegExp(`0[xX](_?${h}(_?${h})*(\\.(${h}(_?${h})*)?)?|\\.${h}(_?${h})*)[pP][+-]?${d}`),
      ));
    },

    escape_char: _ => token.immediate(/\\#*["'\/\\abfnrtv]/),

    _line_continuation: _ => token.immediate(/\\#*\r?\n/),

    escape_byte: _ => token.immediate(/\\#*([0-7]{3}|x[0-9A-Fa-f]{2})/),

    escape_unicode: _ => token.immediate(/\\#*(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8})/),

    comment: _ => token(seq('//', /[^\n]*/)),
  },
});

// An identifier of either kind.
function name($) {
  return choice($.identifier, alias($._dunder_identifier, $.identifier));
}

function eitherParen() {
  return choice('(', token.immediate('('));
}

function eitherBracket() {
  return choice('[', token.immediate('['));
}

function ellipsisToken() {
  return '...';
}

function attributeElement($) {
  return choice(',', $._attr_group, $._attr_brackets, $._attr_item);
}

function argument($) {
  return choice($.ellipsis, $.expression, $.labeled_argument);
}
