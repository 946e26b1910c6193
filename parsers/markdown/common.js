// Rules that the block grammar (markdown) and the inline grammar
// (markdown_inline) share: backslash escapes, the character-reference tokens
// (both lexers must accept exactly the same strings) and the parts of links.
//
// Every punctuation token in these rules may be followed by
// _last_token_punctuation: in the inline grammar a scanner token through
// which the grammar tells the scanner that punctuation came last, in the
// block grammar a rule without alternatives.

// The HTML named character references that end in ";" (the table published
// with the HTML standard).
const ENTITY_NAMES = require('./html_entities.json');

// The 32 ASCII punctuation characters in code-point order.
const PUNCTUATION = '!"#$%&\'()*+,-./:;<=>?@[\\]^_`{|}~'.split('');

const PUNCTUATION_CLASS = '\\x21-\\x2F\\x3A-\\x40\\x5B-\\x60\\x7B-\\x7E';

// The punctuation tokens except `excluded`, each optionally followed by
// _last_token_punctuation.
function punctuation($, excluded = []) {
  return choice(...PUNCTUATION
    .filter((c) => !excluded.includes(c))
    .map((c) => seq(c, optional($._last_token_punctuation))));
}

const PRECEDENCE_LEVEL_LINK = 10;

function linkTitleElements($, delimiters) {
  return repeat(choice(
    $._word,
    $._whitespace,
    $.backslash_escape,
    $.entity_reference,
    $.numeric_character_reference,
    seq($._soft_line_break, optional(seq($._soft_line_break, $._trigger_error))),
    punctuation($, delimiters),
  ));
}

function destinationElement($, excluded) {
  return choice(
    $._word,
    punctuation($, excluded),
    $.backslash_escape,
    $.entity_reference,
    $.numeric_character_reference,
    $._link_destination_parenthesis,
  );
}

// In this order, right after each grammar's root rule.
const commonRules = {
  backslash_escape: $ => $._backslash_escape,
  _backslash_escape: _ => new RegExp(`\\\\[${PUNCTUATION_CLASS}]`),
  entity_reference: _ => token(seq('&', choice(...ENTITY_NAMES))),
  numeric_character_reference: _ => /&#([0-9]{1,7}|[xX][0-9a-fA-F]{1,6});/,

  link_label: $ => seq(
    '[',
    repeat1(choice(
      $._text_inline_no_link,
      $.backslash_escape,
      $.entity_reference,
      $.numeric_character_reference,
      $._soft_line_break,
    )),
    ']',
  ),

  // White space only between angle brackets; bare parentheses must balance.
  link_destination: $ => prec.dynamic(PRECEDENCE_LEVEL_LINK, choice(
    seq('<', repeat(choice(
      $._text_no_angle,
      $.backslash_escape,
      $.entity_reference,
      $.numeric_character_reference,
    )), '>'),
    seq(
      destinationElement($, ['<', '(', ')']),
      repeat(destinationElement($, ['(', ')'])),
    ),
  )),

  _link_destination_parenthesis: $ => seq(
    '(',
    repeat(destinationElement($, ['(', ')'])),
    ')',
  ),

  _text_no_angle: $ => choice($._word, punctuation($, ['<', '>']), $._whitespace),

  // A line break may be followed by a second one only together with
  // _trigger_error: a title never spans a blank line.
  link_title: $ => choice(
    seq('"', linkTitleElements($, ['"']), '"'),
    seq('\'', linkTitleElements($, ['\'']), '\''),
    seq('(', linkTitleElements($, ['(', ')']), ')'),
  ),
};

module.exports = {
  PUNCTUATION,
  PRECEDENCE_LEVEL_LINK,
  punctuation,
  commonRules,
};
