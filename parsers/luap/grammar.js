// One Lua pattern, as the bare text that string.find, match, gmatch and
// gsub receive: anchors, plain characters, classes, sets, balanced matches,
// frontier patterns, captures and quantifiers.
//
// Nearly every token is immediate, so white space is a plain character
// wherever one may stand.

const imm = token.immediate;

const quantifier = $ => optional(choice(
  $.zero_or_more,
  $.one_or_more,
  $.zero_or_one,
  $.shortest_zero_or_more,
));

const set_members = $ => repeat1(choice(
  $.class,
  $.range,
  alias($._raw_character, $.character),
  alias(imm('-'), $.character),
  alias(imm('('), $.character),
));

module.exports = grammar({
  name: 'luap',

  conflicts: $ => [
    [$.range, $.set],
    [$.range, $.negated_set],
  ],

  rules: {
    pattern: $ => seq(
      optional($.anchor_begin),
      repeat(choice(
        $.character,
        $.class_pattern,
        $.set,
        $.negated_set,
        $.capture,
        alias(imm('$'), $.character),
      )),
      optional($.anchor_end),
    ),

    anchor_begin: _ => imm('^'),

    // A "$" that ends the pattern is the anchor, anywhere else a character.
    anchor_end: _ => prec(1, imm('$')),

    _raw_character: _ => choice(imm(/[^\n\[]/), '.'),

    character: $ => seq($._raw_character, quantifier($)),

    escape_char: _ => imm(/[^a-zA-Z0-9_]/),

    capture_index: _ => imm(/[1-9]/),

    balanced_match: $ => seq(
      imm('b'),
      field('first', alias(imm(/[^\n]/), $.character)),
      field('last', alias(imm(/[^\n]/), $.character)),
    ),

    frontier_pattern: $ => seq(imm('%f'), choice($.set, $.negated_set)),

    zero_or_more: _ => imm('*'),

    shortest_zero_or_more: _ => imm('-'),

    one_or_more: _ => imm('+'),

    zero_or_one: _ => imm('?'),

    class: $ => seq(
      imm('%'),
      choice($.escape_char, $.capture_index, /[acdglpsuwxACDGLPSUWX]/, $.balanced_match),
    ),

    class_pattern: $ => seq(choice($.class, $.frontier_pattern), quantifier($)),

    range: $ => prec.dynamic(1, seq(
      field('from', alias($._raw_character, $.character)),
      imm('-'),
      field('to', alias(/[^\]]/, $.character)),
    )),

    // After "%f" a quantifier belongs to the frontier pattern, not to its set.
    set: $ => prec.left(seq(imm('['), set_members($), imm(']'), quantifier($))),

    negated_set: $ => prec.left(seq(imm('['), imm('^'), set_members($), imm(']'), quantifier($))),

    capture: $ => seq(
      imm('('),
      repeat(choice($.character, $.class_pattern, $.set, $.negated_set, $.capture)),
      imm(')'),
      quantifier($),
    ),
  },
});
