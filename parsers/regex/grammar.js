// Regular-expression patterns of the ECMAScript family, with named groups
// in both spellings, POSIX classes and inline flag groups. The pattern text
// alone: no delimiters and no trailing flags.

module.exports = grammar({
  name: 'regex',

  extras: _ => [/\r?\n/],

  inline: $ => [$._class_element],

  // After an element inside a class, "-" is either the range operator or a
  // following element; only one reading completes.
  conflicts: $ => [
    [$.character_class, $.class_range],
  ],

  rules: {
    pattern: $ => choice($.alternation, $.term),

    alternation: $ => seq(
      optional($.term),
      repeat1(seq('|', optional($.term))),
    ),

    term: $ => repeat1(seq(
      choice(
        $.start_assertion,
        $.end_assertion,
        $.boundary_assertion,
        $.non_boundary_assertion,
        $.lookaround_assertion,
        $.pattern_character,
        $.character_class,
        $.posix_character_class,
        $.any_character,
        $.decimal_escape,
        $.character_class_escape,
        $.backreference_escape,
        $.control_letter_escape,
        $.control_escape,
        $.identity_escape,
        $.anonymous_capturing_group,
        $.named_capturing_group,
        $.non_capturing_group,
        $.inline_flags_group,
        $.named_group_backreference,
      ),
      optional(choice(
        $.zero_or_more,
        $.one_or_more,
        $.optional,
        $.count_quantifier,
      )),
    )),

    any_character: _ => '.',

    start_assertion: _ => '^',

    end_assertion: _ => '$',

    boundary_assertion: _ => '\\b',

    non_boundary_assertion: _ => '\\B',

    lookaround_assertion: $ => choice(
      $._lookahead_assertion,
      $._lookbehind_assertion,
    ),

    _lookahead_assertion: $ => seq('(?', choice('=', '!'), $.pattern, ')'),

    _lookbehind_assertion: $ => seq('(?<', choice('=', '!'), $.pattern, ')'),

    // "{" and "}" are pattern characters wherever no quantifier can begin.
    pattern_character: _ => /[^\\^$.|?*+()\[\]\r\n]/,

    // A "-" stands for itself only first, last, or as an end of a range.
    character_class: $ => seq(
      '[',
      optional('^'),
      optional(alias('-', $.class_character)),
      repeat($._class_element),
      optional(alias('-', $.class_character)),
      ']',
    ),

    posix_character_class: $ => seq('[:', $.posix_class_name, ':]'),

    posix_class_name: _ => /[a-zA-Z]+/,

    _class_element: $ => choice(
      $.class_range,
      $.class_character,
      $.character_class_escape,
      $.control_escape,
      $.control_letter_escape,
      alias('\\-', $.identity_escape),
      $.identity_escape,
      $.posix_character_class,
    ),

    class_character: _ => /[^\\\]\-]/,

    // Ranges form from the left, as in "[---a]": "-" to "-", then "a".
    class_range: $ => prec.left(seq(
      choice(
        $.class_character,
        alias('-', $.class_character),
        $.character_class_escape,
        $.control_escape,
      ),
      '-',
      choice(
        $.class_character,
        alias('-', $.class_character),
        $.character_class_escape,
        $.control_escape,
      ),
    )),

    anonymous_capturing_group: $ => seq('(', $.pattern, ')'),

    named_capturing_group: $ => seq(
      choice('(?<', '(?P<'),
      $.group_name,
      '>',
      $.pattern,
      ')',
    ),

    non_capturing_group: $ => seq('(?:', $.pattern, ')'),

    inline_flags_group: $ => seq(
      '(?',
      choice(
        seq($.flags, optional(seq('-', $.flags))),
        seq('-', $.flags),
      ),
      optional(seq(':', $.pattern)),
      ')',
    ),

    flags: _ => /[a-zA-Z]+/,

    zero_or_more: $ => seq('*', optional(alias('?', $.lazy))),

    one_or_more: $ => seq('+', optional(alias('?', $.lazy))),

    optional: $ => seq('?', optional(alias('?', $.lazy))),

    count_quantifier: $ => seq(
      '{',
      choice(
        seq($.decimal_digits, optional(seq(',', optional($.decimal_digits)))),
        seq(',', $.decimal_digits),
      ),
      '}',
      optional(alias('?', $.lazy)),
    ),

    backreference_escape: $ => seq('\\k', '<', $.group_name, '>'),

    named_group_backreference: $ => seq('(?P=', $.group_name, ')'),

    decimal_escape: _ => /\\[1-9][0-9]*/,

    character_class_escape: $ => choice(
      /\\[dDsSwW]/,
      $.unicode_character_escape,
      seq(/\\[pP]/, '{', $.unicode_property_value_expression, '}'),
    ),

    unicode_character_escape: _ => choice(
      /\\u[0-9a-fA-F]{4}/,
      /\\u\{[0-9a-fA-F]{1,6}\}/,
    ),

    unicode_property_value_expression: $ => seq(
      optional(seq(alias($.unicode_property_value, $.unicode_property_name), '=')),
      $.unicode_property_value,
    ),

    unicode_property_value: _ => /[a-zA-Z0-9_]+/,

    control_escape: _ => choice(
      /\\[bfnrtv0]/,
      /\\x[0-9a-fA-F]{2}/,
    ),

    control_letter_escape: _ => /\\c[a-zA-Z]/,

    identity_escape: _ => /\\[^1-9k]/,

    group_name: _ => /[A-Za-z_][A-Za-z0-9_]*/,

    decimal_digits: _ => /[0-9]+/,
  },
});
