// Git attribute files: a path pattern per line followed by blank-separated
// attributes (set, unset with "-", reset with "!", or given a value), macro
// definitions opened by [attr], and comment lines opened by "#".
//
// Nothing is skipped: blanks are an explicit token where the rules place
// them. A pattern may be quoted, and then C-style escapes are read in its
// first segment. A last line that ends in an attribute needs no line break:
// there the lexer matches the end of input as the zero-width NUL token.

const BUILTIN_ATTRIBUTES = [
  'text', 'eol', 'crlf', 'working-tree-encoding', 'ident', 'filter', 'diff',
  'merge', 'whitespace', 'export-ignore', 'export-subst', 'delta', 'encoding',
  'binary',
];

module.exports = grammar({
  name: 'gitattributes',

  extras: _ => [],

  word: $ => $.attr_name,

  rules: {
    file: $ => repeat(choice($._line, $._eol, $._eof)),

    _line: $ => seq(
      choice(
        $._space,
        seq(optional($._space), choice($._attr_list, $.macro_def, $.comment)),
      ),
      choice($._eol, $._eof),
    ),

    _attr_list: $ => seq(
      choice($.pattern, $.quoted_pattern),
      repeat1(seq($._space, $.attribute)),
      optional($._space),
    ),

    pattern: $ => seq(
      optional($.pattern_negation),
      optional(field('absolute', $.dir_sep)),
      $._pattern,
      repeat(seq(field('relative', $.dir_sep), $._pattern)),
      optional(alias($.dir_sep, $.trailing_slash)),
    ),

    pattern_negation: _ => '!',

    _pattern: $ => repeat1(choice(
      $._pattern_char,
      $.escaped_char,
      $.redundant_escape,
      $.wildcard,
      $.range_notation,
    )),

    // A backslash that starts no longer escape.
    redundant_escape: _ => '\\',

    // Only the first segment is read with the quoted rules; the segments
    // after a separator are read like an unquoted pattern.
    quoted_pattern: $ => seq(
      '"',
      optional($.pattern_negation),
      optional(field('absolute', $.dir_sep)),
      $._quoted_pattern,
      repeat(seq(field('relative', $.dir_sep), $._pattern)),
      optional(alias($.dir_sep, $.trailing_slash)),
      '"',
    ),

    _quoted_pattern: $ => repeat1(choice(
      /[^\n\/\\]/,
      $.escaped_char,
      $.redundant_escape,
      $.ansi_c_escape,
    )),

    _pattern_char: _ => /[^\t\n\v\f\r \/*?\[\\]/,

    escaped_char: _ => /\\[!*?\[\\\]]/,

    ansi_c_escape: $ => choice($._special_char, $._char_code, $._unicode_code),

    _special_char: _ => /\\[\\"'?Eabfnrtv]/,

    _char_code: $ => choice($._octal_code, $._hex_code, $._control_code),

    _octal_code: _ => /\\[0-9]{1,3}/,

    _hex_code: _ => /\\x[0-9]{2}/,

    _unicode_code: _ => choice(/\\u[0-9]{4}/, /\\U[0-9]{8}/),

    _control_code: _ => /\\c([\x00-\x5B\x5D-\x7F]|\\\\)/,

    range_notation: $ => seq(
      '[',
      optional(alias(/[!^]/, $.range_negation)),
      repeat1(choice(
        $._class_char,
        $.character_class,
        $.class_range,
        $.ansi_c_escape,
        '-',
      )),
      ']',
    ),

    _class_char: _ => /[^\n\\\]-]|\\[!\-\[\\\]^]/,

    character_class: _ =>
      /\[:(alnum|alpha|blank|cntrl|digit|graph|lower|print|punct|space|upper|xdigit):\]/,

    // A hyphen after a character or a code always starts a range.
    class_range: $ => prec(1, seq(
      choice($._class_char, $._char_code, $._unicode_code),
      '-',
      choice($._class_char, $._char_code, $._unicode_code),
    )),

    wildcard: _ => /\*\*|\*|\?/,

    dir_sep: _ => '/',

    // A value right after an unprefixed name belongs to the attribute
    // itself; after a prefix it is kept apart as an ignored value.
    attribute: $ => choice(
      $._prefixed_attr,
      prec(1, seq(choice($.builtin_attr, $.attr_name), $._attr_value)),
    ),

    _prefixed_attr: $ => seq(
      optional(choice(
        alias($.pattern_negation, $.attr_reset),
        alias('-', $.attr_unset),
      )),
      choice($.builtin_attr, $.attr_name),
      optional(alias($._attr_value, $.ignored_value)),
    ),

    _attr_value: $ => seq($.attr_set, choice($.boolean_value, $.string_value)),

    attr_set: _ => '=',

    boolean_value: _ => /true|false/,

    string_value: _ => /[^\t\n\v\f\r ]+/,

    builtin_attr: _ => choice(...BUILTIN_ATTRIBUTES),

    // The macro name follows the tag directly and is never a keyword.
    macro_def: $ => seq(
      $.macro_tag,
      field('macro_name', $.attr_name),
      repeat1(seq($._space, $.attribute)),
      optional($._space),
    ),

    macro_tag: _ => '[attr]',

    comment: _ => seq('#', repeat(/[^\n]/)),

    _space: _ => prec(1, /[\t ]+/),

    _eol: _ => /\r?\n/,

    _eof: _ => '\0',

    attr_name: _ => /[A-Za-z0-9_.][A-Za-z0-9_.-]*/,
  },
});
