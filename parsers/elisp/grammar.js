// Emacs Lisp source files at the level of the reader: symbols, numbers,
// characters, strings, lists, vectors, byte-code objects, strings with text
// properties and hash tables, with special forms and definitions marked by
// their first element.

const SPECIAL_FORMS = [
  'and', 'catch', 'cond', 'condition-case', 'defconst', 'defvar', 'function',
  'if', 'interactive', 'lambda', 'let', 'let*', 'or', 'prog1', 'prog2',
  'progn', 'quote', 'save-current-buffer', 'save-excursion',
  'save-restriction', 'setq', 'setq-default', 'unwind-protect', 'while',
];

const PREC = {
  // A definition word followed by a symbol starts a definition, and a
  // string right after the name is its docstring.
  definition: 1,
};

// Everything but white space (U+0001 to U+0020 and U+00A0) and the
// delimiters " # ' ( ) , ; [ ] ` and the backslash.
const SYMBOL_CHAR = '[^\\x01-\\x20\\xA0"#\'(),;\\[\\]`\\\\]';
const SYMBOL_START = '[^\\x00-\\x20\\xA0"#\'(),;\\[\\]`\\\\?]';
const ESCAPE = '\\\\[^\\n\\x00]';

const MANTISSA = '[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)';
// A modifier prefix of a character literal: \C- \M- \S- \H- \A- \s- or \^.
const MODIFIER = '(\\\\[ACHMSs]-|\\\\\\^)';

module.exports = grammar({
  name: 'elisp',

  extras: $ => [/[\x01-\x20\xA0]/, $.comment],

  rules: {
    source_file: $ => repeat($._sexp),

    _sexp: $ => choice(
      $.special_form,
      $.function_definition,
      $.macro_definition,
      $._atom,
      $.quote,
      $.function_quote,
      $.unquote_splice,
      $.unquote,
      $.list,
      $.vector,
      $.bytecode,
      $.string_text_properties,
      $.hash_table,
    ),

    special_form: $ => seq('(', choice(...SPECIAL_FORMS), repeat($._sexp), ')'),

    function_definition: $ => prec(PREC.definition, seq(
      '(',
      choice('defun', 'defsubst'),
      field('name', $.symbol),
      optional(field('parameters', $._sexp)),
      optional(field('docstring', $.string)),
      repeat($._sexp),
      ')',
    )),

    macro_definition: $ => prec(PREC.definition, seq(
      '(',
      'defmacro',
      field('name', $.symbol),
      optional(field('parameters', $._sexp)),
      optional(field('docstring', $.string)),
      repeat($._sexp),
      ')',
    )),

    _atom: $ => choice(
      $.float,
      $.integer,
      $.char,
      $.string,
      $.byte_compiled_file_name,
      $.symbol,
    ),

    float: _ => choice(
      /[+-]?[0-9]*\.[0-9]+([eE][+-]?[0-9]+)?/,
      /[+-]?[0-9]+\.?[eE][+-]?[0-9]+/,
      new RegExp(`${MANTISSA}[eE]\\+INF`),
      new RegExp(`${MANTISSA}[eE]\\+NaN`),
    ),

    integer: _ => choice(
      /[+-]?[0-9]+\.?/,
      /#([BbOoXx]|[0-9]{1,2}[Rr])[+-]?[0-9A-Za-z]+/,
    ),

    char: _ => choice(
      /\?([^\n\\]|\\[^\n]?)/,
      new RegExp(`\\?${MODIFIER}*\\\\N\\{[^}]+\\}`),
      new RegExp(`\\?${MODIFIER}*\\\\u[0-9A-Fa-f]{4}`),
      new RegExp(`\\?${MODIFIER}*\\\\U[0-9A-Fa-f]{8}`),
      new RegExp(`\\?${MODIFIER}*\\\\x[0-9A-Fa-f]+`),
      new RegExp(`\\?${MODIFIER}*\\\\[0-7]{1,3}`),
      new RegExp(`\\?${MODIFIER}+([^\\n\\\\]|\\\\[^\\n]?)`),
    ),

    string: _ => /"([^"\\]|\\(.|\n))*"/,

    byte_compiled_file_name: _ => '#$',

    symbol: _ => choice(
      'nil',
      't',
      /\\['`,]/,
      new RegExp(`(${SYMBOL_START}|${ESCAPE})(${SYMBOL_CHAR}|${ESCAPE})*`),
      '##',
      new RegExp(`#:(${SYMBOL_CHAR}|${ESCAPE})*`),
      'defun',
      'defsubst',
      'defmacro',
    ),

    quote: $ => seq(choice('\'', '`'), $._sexp),

    function_quote: $ => seq('#\'', $._sexp),

    unquote_splice: $ => seq(',@', $._sexp),

    unquote: $ => seq(',', $._sexp),

    list: $ => seq('(', repeat($._sexp), ')'),

    vector: $ => seq('[', repeat($._sexp), ']'),

    bytecode: $ => seq('#[', repeat($._sexp), ']'),

    string_text_properties: $ => seq('#(', $.string, repeat($._sexp), ')'),

    hash_table: $ => seq('#s(hash-table', repeat($._sexp), ')'),

    comment: _ => token(choice(/;.*/, /#!.*/)),
  },
});
