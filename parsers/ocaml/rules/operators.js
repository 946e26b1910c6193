// Operators and the operator tokens.

const {
  charClass, OPCHAR, HASHCHAR, opcharWithout, SIGN, FLOAT_SIGN,
} = require('./common');

// The characters that may follow "let", "and" and "match" in a binding
// operator.
const BINDSTART = charClass('$&*+-/<=>@^|');

module.exports = {
  _infix_operator: $ => choice(
    $.add_operator,
    $.mult_operator,
    $.pow_operator,
    $.concat_operator,
    $.rel_operator,
    $.and_operator,
    $.or_operator,
    $.assign_operator,
  ),

  sign_operator: $ => choice(FLOAT_SIGN, SIGN),

  pow_operator: $ => choice(new RegExp('\\*\\*' + OPCHAR + '*'), 'lsl', 'lsr', 'asr'),

  // "*" alone or followed by anything but a second "*" (that is a power
  // operator), and operators starting with "%" or "/".
  mult_operator: $ => choice(
    new RegExp('[%/]' + OPCHAR + '*|\\*(' + opcharWithout('*') + OPCHAR + '*)?'),
    'mod',
    'land',
    'lor',
    'lxor',
  ),

  // "+" and "-" followed by operator characters, but not "->", "+." and
  // "-." alone.
  add_operator: $ => choice(
    new RegExp(
      '\\+(' + opcharWithout('.') + OPCHAR + '*|\\.' + OPCHAR + '+)' +
      '|-(' + opcharWithout('.>') + OPCHAR + '*|[.>]' + OPCHAR + '+)',
    ),
    FLOAT_SIGN,
    SIGN,
  ),

  and_operator: $ => choice('&', '&&'),

  or_operator: $ => choice('or', '||'),

  // "!" alone or followed by operator characters, but not "!=" alone; "?"
  // and "~" followed by at least one.
  prefix_operator: $ => new RegExp(
    '!(' + opcharWithout('=', '#') + HASHCHAR + '*|=' + HASHCHAR + '+)?' +
    '|[?~]' + HASHCHAR + '+',
  ),

  hash_operator: $ => new RegExp('#' + HASHCHAR + '+'),

  // Comparison-level operators, but not "<-" alone.
  rel_operator: $ => new RegExp(
    '[=>$]' + OPCHAR + '*' +
    '|<(' + opcharWithout('-') + OPCHAR + '*|-' + OPCHAR + '+)?' +
    '|[|&]' + OPCHAR + '+' +
    '|!=',
  ),

  concat_operator: $ => new RegExp('[@^]' + OPCHAR + '*'),

  assign_operator: $ => token(prec(1, ':=')),

  indexing_operator: $ => new RegExp('\\.' + opcharWithout('.<~') + OPCHAR + '*'),

  let_operator: $ => new RegExp('let' + BINDSTART + OPCHAR + '*'),

  let_and_operator: $ => new RegExp('and' + BINDSTART + OPCHAR + '*'),

  match_operator: $ => new RegExp('match' + BINDSTART + OPCHAR + '*'),
};
