// Modes, modalities and kinds.

const { PREC } = require('./common');

module.exports = {
  _at_mode: $ => seq('@', field('mode', repeat1(alias($._lowercase_identifier, $.mode)))),

  _at_at_modality: $ => seq(
    '@@',
    field('modality', repeat1(alias($._lowercase_identifier, $.modality))),
  ),

  _kind_annotation: $ => seq(':', field('kind', $._kind)),

  _kind: $ => choice(
    $.kind_path,
    $.any_kind,
    $.parenthesized_kind,
    $.scannable_axes_kind,
    $.mod_bounded_kind,
    $.with_bounded_kind,
    $.kind_of_kind,
    alias($._product_kind, $.product_kind),
  ),

  mod_bounded_kind: $ => prec.left(PREC.kind_bound, seq(
    $._kind,
    'mod',
    repeat1(alias($._lowercase_identifier, $.mode)),
  )),

  with_bounded_kind: $ => prec.left(PREC.kind_bound, seq(
    $._kind,
    'with',
    $._type,
    optional($._at_at_modality),
  )),

  scannable_axes_kind: $ => seq(
    choice($.kind_path, $.parenthesized_kind),
    repeat1($._scannable_axis),
  ),

  kind_of_kind: $ => seq('kind_of_', $._type),

  _product_kind: $ => prec.right(PREC.kind_product, seq(
    $._kind,
    '&',
    choice($._kind, $._product_kind),
  )),

  any_kind: $ => '_',

  parenthesized_kind: $ => seq('(', $._kind, ')'),

  _scannable_axis: $ => alias($._lowercase_identifier, $.scannable_axis),
};
