// YANG modules and submodules: a tree of statements, each a keyword, an
// optional argument, then ";" or a block in braces. Only yang-version, enum,
// range and length take typed arguments; every other statement keyword, and
// any prefixed extension keyword, takes one generic argument.
//
// White space is a token of its own: it separates a generic keyword from its
// argument and is an extra everywhere else. Keywords and type names are
// read by the main lexer only where the grammar admits them.

// A name: a letter or underscore, then letters, digits, "_", "-" and ".".
const NAME = '[A-Za-z_][A-Za-z0-9_.\\-]*';

const BUILT_IN_TYPES = [
  'binary', 'bits', 'boolean', 'decimal64', 'empty',
  'enumeration', 'identityref', 'instance-identifier', 'int8', 'int16',
  'int32', 'int64', 'leafref', 'string', 'uint8',
  'uint16', 'uint32', 'uint64', 'union',
];

const STATEMENT_KEYWORDS = [
  'action', 'anydata', 'anyxml', 'argument', 'augment',
  'base', 'belongs-to', 'bit', 'case', 'choice',
  'config', 'contact', 'container', 'default', 'description',
  'deviate', 'deviation', 'error-app-tag', 'error-message', 'extension',
  'feature', 'fraction-digits', 'grouping', 'identity', 'if-feature',
  'import', 'include', 'input', 'key', 'leaf',
  'leaf-list', 'list', 'mandatory', 'max-elements', 'min-elements',
  'modifier', 'must', 'namespace', 'notification', 'ordered-by',
  'organization', 'output', 'path', 'pattern', 'position',
  'prefix', 'presence', 'reference', 'refine', 'require-instance',
  'revision', 'revision-date', 'rpc', 'status', 'type',
  'typedef', 'unique', 'units', 'uses', 'value',
  'when', 'yin-element',
];

module.exports = grammar({
  name: 'yang',

  extras: $ => [
    $.comment,
    $._sep,
  ],

  // No keyword is spelled like this token, so keywords stay with the main
  // lexer; it stands for a stray backslash during error recovery.
  word: $ => $._word,

  rules: {
    yang: $ => choice($.module, $.submodule),

    module: $ => seq(
      'module',
      field('module_name', choice($.identifier, $.string)),
      field('module_block', $.block),
    ),

    submodule: $ => seq(
      'submodule',
      field('submodule_name', choice($.identifier, $.string)),
      field('submodule_block', $.block),
    ),

    block: $ => seq(
      '{',
      repeat(choice($.statement, $.extension_statement)),
      '}',
    ),

    statement: $ => choice(
      $._yang_version_statement,
      $._enum_statement,
      $._range_statement,
      $._length_statement,
      $._generic_statement,
    ),

    _yang_version_statement: $ => seq(
      alias('yang-version', $.statement_keyword),
      alias($._yang_version_argument, $.argument),
      ';',
    ),

    _enum_statement: $ => seq(
      alias('enum', $.statement_keyword),
      alias($._enum_argument, $.argument),
      choice(';', $.block),
    ),

    _range_statement: $ => seq(
      alias('range', $.statement_keyword),
      alias($._range_argument, $.argument),
      choice(';', $.block),
    ),

    _length_statement: $ => seq(
      alias('length', $.statement_keyword),
      alias($._length_argument, $.argument),
      ';',
    ),

    // The white space after the keyword belongs to the statement: it
    // commits it to an argument or a block.
    _generic_statement: $ => seq(
      $.statement_keyword,
      choice(
        seq(optional($._sep), $.block),
        seq($._sep, $.argument, choice(';', $.block)),
      ),
    ),

    extension_statement: $ => seq(
      $.extension_keyword,
      choice(
        ';',
        seq(optional($._sep), $.block),
        seq($._sep, $.argument, choice(';', $.block)),
      ),
    ),

    extension_keyword: $ => new RegExp(NAME + ':' + NAME),

    identifier: $ => new RegExp(NAME),

    node_identifier: $ => new RegExp(NAME + '(:' + NAME + ')?'),

    _number: $ => /[+-]?[0-9]+(\.[0-9]+)?/,

    argument: $ => choice(
      $.node_identifier,
      $.number,
      alias(/-?0[xX][A-Za-z0-9]+/, $.number),
      $.date,
      $.boolean,
      $.string,
      $.string_concatenation,
      $.keypath,
      $.unquoted_string,
      $.built_in_type,
    ),

    _yang_version_argument: $ => $.yang_version,

    _enum_argument: $ => choice(
      $.string,
      alias($._unquoted_string, $.enum_value),
    ),

    _range_argument: $ => $.range,

    // A lone number is the length itself, not a range.
    _length_argument: $ => choice(prec(1, $.number), $.range),

    number: $ => $._number,

    boolean: $ => choice('true', 'false'),

    string: $ => choice(
      seq('"', repeat(choice($.string_fragment, $.escape_sequence)), '"'),
      seq('\'', optional($._unescaped_single_string_fragment), '\''),
    ),

    string_concatenation: $ => seq(
      repeat1(seq($.string, $.plus_symbol)),
      $.string,
    ),

    plus_symbol: $ => '+',

    // String contents rank above comments and separators, so that the
    // text of a string is never read as one.
    string_fragment: $ => token(prec(1, /[^"\\\x00]+/)),

    _unescaped_single_string_fragment: $ => token(prec(1, /[^'\x00]+/)),

    escape_sequence: $ => /\\["\\nt]/,

    date: $ => /[0-9]{4}-[0-9]{2}-[0-9]{2}/,

    range: $ => choice($.unquoted_range, $.quoted_range),

    unquoted_range: $ => $._range,

    quoted_range: $ => choice(
      seq('"', $._range, '"'),
      seq('\'', $._range, '\''),
    ),

    _range: $ => seq(
      choice($.number, $._inner_range),
      repeat(seq('|', choice($.number, $._inner_range))),
    ),

    _inner_range: $ => seq($.start, '..', $.end),

    start: $ => choice($.number, alias('min', $.number)),

    end: $ => choice($.number, alias('max', $.number)),

    _keypath: $ => new RegExp('(' + NAME + '(:' + NAME + ')?)?(/' + NAME + '(:' + NAME + ')?)+'),

    keypath: $ => $._keypath,

    yang_version: $ => seq(
      optional(choice('"', '\'')),
      choice('1', '1.1'),
      optional(choice('"', '\'')),
    ),

    _unquoted_string: $ => /[^\t\n\v\f\r "';{}\x00]+/,

    unquoted_string: $ => $._unquoted_string,

    comment: $ => token(choice(
      /\/\/([^\n\\\x00]|\\[^\x00\r]|\\\r\n?)*/,
      /\/\*[^*]*\*+([^\/*][^*]*\*+)*\//,
    )),

    _sep: $ => /[\t\n\v\f\r ]+/,

    built_in_type: $ => choice(...BUILT_IN_TYPES),

    statement_keyword: $ => choice('module', 'submodule', ...STATEMENT_KEYWORDS),

    _word: $ => /\\/,
  },
});
