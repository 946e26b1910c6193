// Variants and polymorphic variants, paths, module expressions,
// identifiers and the literal tokens.

const {
  sep1, commaSep1Trailing, UPPER_IDENTIFIER, DECORATOR_NAME, SPACE,
} = require('./common');

// The rules that ReScript writes the same way, taken from it.
const rescript = require('../../rescript/rules/literals');

// Digit tails with single underscores between digits.
const DG = '(_?[0-9])*';
const EXP = '[eE][+\\-]?[0-9]' + DG;
const FRAC = '\\.([0-9]' + DG + ')?(' + EXP + ')?';
const INT = '(0?[1-9]' + DG + '|0)';
const LEADING_ZEROS = '0(0|_[0-9])' + DG;
const BASED = '(0[bB][01](_?[01])*|0[oO][0-7](_?[0-7])*|0[xX][0-9a-fA-F](_?[0-9a-fA-F])*)';
const POINT = '\\.[0-9]' + DG + '(' + EXP + ')?';
const NUMBER = new RegExp([
  INT + '(' + FRAC + '|' + EXP + '|[Ln])?',
  LEADING_ZEROS + 'n?',
  BASED + '[Ln]?',
  POINT,
  '[+\\-](' + [
    INT + '(' + FRAC + '|' + EXP + '|L)?',
    LEADING_ZEROS,
    BASED + 'L',
    POINT,
  ].join('|') + ')',
].join('|'));

module.exports = {
  variant: $ => prec.dynamic(-1, seq(
    choice($.variant_identifier, $.nested_variant_identifier),
    optional($.arguments),
  )),

  nested_variant_identifier: $ => seq(
    repeat1(seq($.module_identifier, '.')),
    $.variant_identifier,
  ),

  arguments: $ => seq(
    '(',
    optional(commaSep1Trailing(seq($.expression, optional($.type_annotation)))),
    ')',
  ),

  polyvar: $ => seq($.polyvar_identifier, optional($.arguments)),

  _type_identifier: $ => choice($.type_identifier, $.type_identifier_path, '..'),

  type_identifier_path: $ => seq(repeat1(seq($.module_identifier, '.')), $.type_identifier),

  module_expression: $ => choice(
    $.module_identifier,
    $.module_identifier_path,
    $.functor_use,
    $.module_type_of,
    $.module_type_constraint,
    $.module_unpack,
  ),

  module_identifier_path: $ => seq($.module_expression, '.', $.module_identifier),

  // The path after `of` is the whole path.
  module_type_of: $ => prec.right(prec.dynamic(-1, seq(
    'module',
    'type',
    'of',
    choice($.block, $.module_expression),
  ))),

  module_type_constraint: $ => seq(
    '(',
    choice($.module_identifier, $.module_identifier_path),
    ':',
    $.module_type_of,
    'with',
    sep1('and', seq(
      'module',
      $.module_expression,
      choice('=', ':='),
      $.module_expression,
    )),
    ')',
  ),

  functor_use: $ => seq(
    choice($.module_identifier, $.module_identifier_path),
    alias($._functor_arguments, $.arguments),
  ),

  _functor_arguments: $ => seq(
    '(',
    optional(commaSep1Trailing(choice($._functor_argument, $.block))),
    ')',
  ),

  _functor_argument: $ => $.module_expression,

  variant_identifier: $ => UPPER_IDENTIFIER,

  polyvar_identifier: $ => seq(
    '`',
    choice(/[a-zA-Z0-9_]+/, seq(optional('\\'), alias($.string, $.polyvar_string))),
  ),

  type_identifier: $ => choice(/['a-z_][a-zA-Z0-9_]*/, $._escape_identifier),

  _escape_identifier: $ => /\\"[^"\x00]*"/,

  value_identifier: $ => choice(/[a-z_][a-zA-Z0-9_']*/, $._escape_identifier),

  module_identifier: $ => UPPER_IDENTIFIER,

  decorator_identifier: $ => DECORATOR_NAME,

  extension_identifier: rescript.extension_identifier,

  number: $ => NUMBER,

  unit_type: rescript.unit_type,

  true: rescript.true,

  false: rescript.false,

  unit: rescript.unit,

  string: rescript.string,

  string_fragment: $ => token.immediate(/[^"\\\x00]+/),

  escape_sequence: $ => token.immediate(
    /\\(u\{[0-9a-fA-F]+\}|u[0-9a-fA-F]{4}|x[0-9a-fA-F]{2}|[0-7]{1,3}|[^\x00ux])/,
  ),

  template_string: $ => seq(/(j|js|json)?`/, repeat($._template_string_content), '`'),

  _template_string_content: $ => choice(
    $._template_chars,
    $.escape_sequence,
    alias(/\\`/, $.escape_sequence),
    $.template_substitution,
  ),

  template_substitution: rescript.template_substitution,

  character: $ => seq(
    "'",
    choice(new RegExp("[^'\\\\\\x00]|[" + SPACE + "]+[^'\\\\\\x00]?"), $.escape_sequence),
    "'",
  ),

  uncurry: rescript.uncurry,
};
