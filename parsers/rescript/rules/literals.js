// Identifiers, literals and the named tokens.

const { PREC, UPPER_IDENTIFIER } = require('./common');

// One or more digits, with single underscores between digits.
const DIGITS = '[0-9](_?[0-9])*';
// Digits that may take a point, an exponent or an L/l suffix: not zeros
// followed by an underscore.
const DECIMAL_INTEGER = '(0+|0*[1-9](_?[0-9])*)';
const EXPONENT = '[eE][+\\-]?' + DIGITS;
const DECIMAL = '(' + [
  DECIMAL_INTEGER + '\\.(' + DIGITS + ')?(' + EXPONENT + ')?',
  DECIMAL_INTEGER + EXPONENT,
  '\\.' + DIGITS + '(' + EXPONENT + ')?',
  DECIMAL_INTEGER + '[Lln]?',
  DIGITS + 'n?',
].join('|') + ')';
// Hexadecimal: a "p" exponent; a bare "p" takes nothing after it.
const HEX_BODY = '0[xX][0-9A-Fa-f][0-9A-Fa-f_]*(\\.[0-9A-Fa-f_]*)?';
const HEX_TAIL = '([pP]|[pP][+\\-]?[0-9][0-9_]*[g-zG-Z]?[Lln]?|[g-oq-zG-OQ-Z]?[Lln]?)';
const HEX = HEX_BODY + HEX_TAIL;
const HEX_SUFFIXED = HEX_BODY +
  '([pP][+\\-]?[0-9][0-9_]*[g-zG-Z]?[Lln]|[g-oq-zG-OQ-Z]?[Lln])';
const BINARY = '0[bB][01](_?[01])*';
const OCTAL = '0[oO][0-7](_?[0-7])*';

const NUMBER = new RegExp([
  '[+\\-]?' + DECIMAL,
  '[+\\-]?' + HEX,
  '[+\\-]?(' + BINARY + '|' + OCTAL + ')[Lln]',
  '(' + BINARY + '|' + OCTAL + ')',
  '[+\\-][+\\-]' + HEX_SUFFIXED,
].join('|'));

// The white space of the lexers.
const SPACE = '\\t-\\r \\u00A0\\u200B\\u2060\\uFEFF';

module.exports = {
  variant_identifier: $ => UPPER_IDENTIFIER,

  polyvar_identifier: $ => seq(
    '#',
    choice(/[a-zA-Z0-9_']+/, seq(optional('\\'), alias($.string, $.polyvar_string))),
  ),

  type_identifier: $ => choice(
    /'[a-zA-Z0-9_']+/,
    seq(optional("'"), $._escape_identifier),
    $._identifier,
  ),

  _escape_identifier: $ => /\\"[^"]+"/,

  extension_identifier: $ => /[a-zA-Z0-9_.]+/,

  value_identifier: $ => choice($._identifier, $._escape_identifier, $._reserved_identifier),

  module_identifier: $ => UPPER_IDENTIFIER,

  regex: $ => seq(
    '/',
    field('pattern', $.regex_pattern),
    token.immediate('/'),
    optional(field('flags', $.regex_flags)),
  ),

  regex_pattern: $ => token.immediate(/([^\n\/\\\[]|\\[^\n]|\[([^\n\]\\]|\\[^\n])*\])+/),

  regex_flags: $ => token.immediate(/[a-z]+/),

  number: $ => NUMBER,

  unit_type: $ => 'unit',

  true: $ => 'true',

  false: $ => 'false',

  unit: $ => seq('(', ')'),

  string: $ => seq('"', repeat(choice($.string_fragment, $.escape_sequence)), '"'),

  // Higher than a line comment: "//" inside a string is text.
  string_fragment: $ => token.immediate(prec(1, /[^"\\]+/)),

  escape_sequence: $ => /\\([0-7]{1,3}|x[0-9a-fA-F]{2}|u[0-9a-fA-F]{4}|u\{[0-9a-fA-F]+\}|[^xu0-7])/,

  tagged_template_expression: $ => prec(PREC.call, seq(
    field('function', choice($.value_identifier, $.value_identifier_path)),
    field('arguments', $.template_string),
  )),

  template_string: $ => seq('`', optional($.template_string_content), '`'),

  template_string_content: $ => repeat1(choice(
    $._template_chars,
    /\s+/,
    alias(/\\`/, $.escape_sequence),
    $.escape_sequence,
    $.template_substitution,
  )),

  template_substitution: $ => choice(
    seq('$', $.value_identifier),
    seq('${', $.expression, '}'),
  ),

  character: $ => choice(
    /'[^'\\]'/,
    seq("'", repeat(choice(new RegExp("[^'\\\\]|[" + SPACE + "]+[^'\\\\]?"), $.escape_sequence)), "'"),
  ),

  uncurry: $ => '.',

  _reserved_identifier: $ => choice('async', 'unpack'),

  _identifier: $ => /[a-z_][a-zA-Z0-9_']*/,
};
