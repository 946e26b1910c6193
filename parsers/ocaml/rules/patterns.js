// Patterns, in two parallel families: the patterns of match cases and
// parameters, and the binding patterns on the left of a let binding. The
// twins of the binding family build nodes of the same names.

const { PREC, LABEL_COLON, sep1 } = require('./common');

module.exports = {
  _delimited_pattern: $ => choice(
    $._extra_constructor,
    $.array_pattern,
    $.iarray_pattern,
    $.list_pattern,
    $.parenthesized_pattern,
    $.record_pattern,
    alias($.hash_tuple_pattern, $.tuple_pattern),
  ),

  // `_extra_constructor` is also a delimited pattern: taken directly.
  _simple_pattern: $ => choice(
    $._delimited_pattern,
    prec(1, $._extra_constructor),
    $._signed_constant,
    $._simple_value_pattern,
    $.any_pattern,
    $.constructor_path,
    $.extension,
    $.local_open_pattern,
    $.package_pattern,
    $.parenthesized_operator,
    $.polymorphic_variant_pattern,
    $.quoted_extension,
    $.range_pattern,
    $.tag,
    $.typed_pattern,
  ),

  _effect_pattern: $ => choice(
    $._simple_pattern,
    $.constructor_pattern,
    $.lazy_pattern,
    $.tag_pattern,
  ),

  _pattern: $ => choice(
    $._effect_pattern,
    alias($._or_pattern_anonymous, $.or_pattern),
    alias($._tuple_pattern, $.tuple_pattern),
    $.alias_pattern,
    $.cons_pattern,
    $.effect_pattern,
    $.exception_pattern,
  ),

  _delimited_binding_pattern: $ => choice(
    $._extra_constructor,
    alias($.array_binding_pattern, $.array_pattern),
    alias($.iarray_binding_pattern, $.iarray_pattern),
    alias($.list_binding_pattern, $.list_pattern),
    alias($.parenthesized_binding_pattern, $.parenthesized_pattern),
    alias($.record_binding_pattern, $.record_pattern),
    alias($.hash_tuple_binding_pattern, $.tuple_pattern),
  ),

  _simple_binding_pattern: $ => choice(
    $._delimited_binding_pattern,
    prec(1, $._extra_constructor),
    $._signed_constant,
    $._value_name,
    $.any_pattern,
    $.constructor_path,
    $.extension,
    alias($.local_open_binding_pattern, $.local_open_pattern),
    $.package_pattern,
    $.polymorphic_variant_pattern,
    $.quoted_extension,
    $.range_pattern,
    $.tag,
    alias($.typed_binding_pattern, $.typed_pattern),
  ),

  _effect_binding_pattern: $ => choice(
    $._simple_binding_pattern,
    alias($.constructor_binding_pattern, $.constructor_pattern),
    alias($.lazy_binding_pattern, $.lazy_pattern),
    alias($.tag_binding_pattern, $.tag_pattern),
  ),

  _binding_pattern_no_exn: $ => choice(
    $._effect_binding_pattern,
    alias($.alias_binding_pattern_no_exn, $.alias_pattern),
    alias($.cons_binding_pattern_no_exn, $.cons_pattern),
    $.or_pattern,
    $.tuple_pattern,
  ),

  _binding_pattern: $ => choice(
    $._effect_binding_pattern,
    alias($._or_binding_pattern_anonymous, $.or_pattern),
    alias($._tuple_binding_pattern, $.tuple_pattern),
    alias($.alias_binding_pattern, $.alias_pattern),
    alias($.cons_binding_pattern, $.cons_pattern),
    alias($.effect_binding_pattern, $.effect_pattern),
    alias($.exception_binding_pattern, $.exception_pattern),
  ),

  _simple_value_pattern: $ => alias($._lowercase_identifier, $.value_pattern),

  alias_pattern: $ => prec.left(PREC.pat_as, seq(
    field('pattern', $._pattern),
    'as',
    choice(field('alias', $._simple_value_pattern), field('alias', $.parenthesized_operator)),
  )),

  alias_binding_pattern_no_exn: $ => prec.left(PREC.pat_as, seq(
    field('pattern', $._binding_pattern_no_exn),
    'as',
    field('alias', $._value_name),
  )),

  alias_binding_pattern: $ => prec.left(PREC.pat_as, seq(
    field('pattern', $._binding_pattern),
    'as',
    field('alias', $._value_name),
  )),

  typed_pattern: $ => seq('(', field('pattern', $._pattern), $._typed, ')'),

  typed_binding_pattern: $ => seq('(', field('pattern', $._binding_pattern), $._typed, ')'),

  _or_pattern_anonymous: $ => prec.right(PREC.pat_or, seq(
    $._pattern,
    '|',
    choice($._pattern, $._or_pattern_anonymous),
  )),

  or_pattern: $ => prec.right(PREC.pat_or, seq(
    $._binding_pattern_no_exn,
    '|',
    choice($._binding_pattern, $._or_binding_pattern_anonymous),
  )),

  _or_binding_pattern_anonymous: $ => prec.right(PREC.pat_or, seq(
    $._binding_pattern,
    '|',
    choice($._binding_pattern, $._or_binding_pattern_anonymous),
  )),

  constructor_pattern: $ => prec.right(PREC.pat_constructor, seq(
    choice($.constructor_path, $._extra_constructor),
    optional(alias($._parenthesized_abstract_type, $.abstract_type)),
    field('pattern', $._pattern),
  )),

  constructor_binding_pattern: $ => prec.right(PREC.pat_constructor, seq(
    choice($.constructor_path, $._extra_constructor),
    optional(alias($._parenthesized_abstract_type, $.abstract_type)),
    field('pattern', $._binding_pattern),
  )),

  tag_pattern: $ => prec.right(PREC.pat_constructor, seq($.tag, field('pattern', $._pattern))),

  tag_binding_pattern: $ => prec.right(PREC.pat_constructor, seq(
    $.tag,
    field('pattern', $._binding_pattern),
  )),

  polymorphic_variant_pattern: $ => seq('#', $.type_constructor_path),

  labeled_tuple_element_pattern: $ => choice(
    seq(
      '~',
      alias($._lowercase_identifier, $.label_name),
      optional(seq(LABEL_COLON, field('pattern', $._simple_pattern))),
    ),
    seq('~', '(', alias($._lowercase_identifier, $.label_name), $._typed, ')'),
  ),

  labeled_tuple_element_binding_pattern: $ => choice(
    seq(
      '~',
      alias($._lowercase_identifier, $.label_name),
      optional(seq(LABEL_COLON, field('pattern', $._simple_binding_pattern))),
    ),
    seq('~', '(', alias($._lowercase_identifier, $.label_name), $._typed, ')'),
  ),

  _tuple_pattern: $ => prec.right(PREC.pat_tuple, seq(
    choice($._pattern, $.labeled_tuple_element_pattern),
    ',',
    choice($._pattern, $.labeled_tuple_element_pattern, $._tuple_pattern, '..'),
  )),

  tuple_pattern: $ => prec.right(PREC.pat_tuple, seq(
    choice($._binding_pattern_no_exn, $.labeled_tuple_element_binding_pattern),
    ',',
    choice(
      $._binding_pattern,
      $.labeled_tuple_element_binding_pattern,
      $._tuple_binding_pattern,
      '..',
    ),
  )),

  _tuple_binding_pattern: $ => prec.right(PREC.pat_tuple, seq(
    choice($._binding_pattern, $.labeled_tuple_element_binding_pattern),
    ',',
    choice(
      $._binding_pattern,
      $.labeled_tuple_element_binding_pattern,
      $._tuple_binding_pattern,
      '..',
    ),
  )),

  hash_tuple_pattern: $ => seq('#(', $._tuple_pattern, ')'),

  hash_tuple_binding_pattern: $ => seq('#(', $._tuple_binding_pattern, ')'),

  record_pattern: $ => seq(
    choice('{', '#{'),
    sep1(';', $.field_pattern),
    optional(seq(';', '_')),
    optional(';'),
    '}',
  ),

  record_binding_pattern: $ => seq(
    choice('{', '#{'),
    sep1(';', alias($.field_binding_pattern, $.field_pattern)),
    optional(seq(';', '_')),
    optional(';'),
    '}',
  ),

  field_pattern: $ => seq(
    $.field_path,
    optional($._typed),
    optional(seq('=', field('pattern', $._pattern))),
  ),

  field_binding_pattern: $ => seq(
    $.field_path,
    optional($._typed),
    optional(seq('=', field('pattern', $._binding_pattern))),
  ),

  list_pattern: $ => seq('[', $._sequence_pattern_content, ']'),

  list_binding_pattern: $ => seq('[', $._sequence_binding_pattern_content, ']'),

  array_pattern: $ => seq('[|', optional($._sequence_pattern_content), '|]'),

  array_binding_pattern: $ => seq('[|', optional($._sequence_binding_pattern_content), '|]'),

  iarray_pattern: $ => seq('[:', optional($._sequence_pattern_content), ':]'),

  iarray_binding_pattern: $ => seq('[:', optional($._sequence_binding_pattern_content), ':]'),

  _sequence_pattern_content: $ => seq(sep1(';', $._pattern), optional(';')),

  _sequence_binding_pattern_content: $ => seq(sep1(';', $._binding_pattern), optional(';')),

  cons_pattern: $ => prec.right(PREC.pat_cons, seq(
    field('left', $._pattern),
    '::',
    field('right', $._pattern),
  )),

  cons_binding_pattern_no_exn: $ => prec.right(PREC.pat_cons, seq(
    field('left', $._binding_pattern_no_exn),
    '::',
    field('right', $._binding_pattern),
  )),

  cons_binding_pattern: $ => prec.right(PREC.pat_cons, seq(
    field('left', $._binding_pattern),
    '::',
    field('right', $._binding_pattern),
  )),

  range_pattern: $ => seq(
    field('left', $._signed_constant),
    '..',
    field('right', $._signed_constant),
  ),

  lazy_pattern: $ => prec.right(PREC.pat_constructor, seq(
    'lazy',
    optional($._attribute),
    field('pattern', $._pattern),
  )),

  lazy_binding_pattern: $ => prec.right(PREC.pat_constructor, seq(
    'lazy',
    optional($._attribute),
    field('pattern', $._binding_pattern),
  )),

  local_open_pattern: $ => seq($.module_path, '.', field('pattern', $._delimited_pattern)),

  local_open_binding_pattern: $ => seq(
    $.module_path,
    '.',
    field('pattern', $._delimited_binding_pattern),
  ),

  package_pattern: $ => seq(
    '(',
    'module',
    optional($._attribute),
    $._module_name,
    optional($._module_typed),
    ')',
  ),

  any_pattern: $ => '_',

  parenthesized_pattern: $ => seq('(', $._pattern, ')'),

  parenthesized_binding_pattern: $ => seq('(', $._binding_pattern, ')'),

  exception_pattern: $ => prec.right(PREC.pat_constructor, seq(
    'exception',
    optional($._attribute),
    field('pattern', $._pattern),
  )),

  exception_binding_pattern: $ => prec.right(PREC.pat_constructor, seq(
    'exception',
    optional($._attribute),
    field('pattern', $._binding_pattern),
  )),

  effect_pattern: $ => seq(
    'effect',
    field('effect', $._effect_pattern),
    ',',
    field('continuation', $._simple_pattern),
  ),

  effect_binding_pattern: $ => seq(
    'effect',
    field('effect', $._effect_binding_pattern),
    ',',
    field('continuation', $._simple_binding_pattern),
  ),
};
