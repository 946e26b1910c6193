// Rofi themes: rule sets of widget selectors and declarations with typed
// values, "@import", "@theme" and "@media". Keywords are read through the
// keyword lexer on the word token `identifier`.

const PREC = {
  padding: 1,
  border: 2,
};

module.exports = grammar({
  name: 'rasi',

  word: $ => $.identifier,

  extras: $ => [/\s/, $.comment],

  inline: $ => [$._property_value],

  rules: {
    stylesheet: $ => repeat(choice(
      $.import_statement,
      $.theme_statement,
      $.media_statement,
      $.rule_set,
    )),

    import_statement: $ => seq('@import', field('file', $.string_value)),

    theme_statement: $ => seq('@theme', field('file', $.string_value)),

    media_statement: $ => seq(
      '@media',
      field('conditions', $._query),
      repeat(seq(field('conditions', ','), field('conditions', $._query))),
      field('body', $.block),
    ),

    _query: $ => choice($.feature_query, $.parenthesized_query),

    feature_query: $ => seq(
      '(',
      field('key', $.feature_name),
      ':',
      field('value', repeat1($._property_value)),
      ')',
    ),

    parenthesized_query: $ => seq('(', $._query, ')'),

    feature_name: _ => choice(
      'min-width', 'max-width', 'min-height', 'max-height',
      'min-aspect-ratio', 'max-aspect-ratio', 'monitor-id', 'enabled',
    ),

    rule_set: $ => seq(field('selectors', $.selectors), field('body', $.block)),

    selectors: $ => seq($._selector, repeat(seq(',', $._selector))),

    _selector: $ => choice($.global_selector, $.id_selector),

    global_selector: _ => '*',

    id_selector: $ => seq(
      optional('#'),
      field('widget', $.identifier),
      optional(field('view', $.id_selector_view)),
    ),

    id_selector_view: $ => seq(
      optional('.'),
      field('view', choice('normal', 'selected', 'alternate')),
      optional(field('state', $.id_selector_state)),
    ),

    id_selector_state: _ => seq(
      optional('.'),
      field('state', choice('normal', 'urgent', 'active')),
    ),

    block: $ => seq('{', repeat($._block_item), '}'),

    _block_item: $ => choice($.declaration, $.rule_set),

    declaration: $ => seq(
      alias($.identifier, $.property_name),
      ':',
      field('value', $._property_value),
      repeat(seq(optional(','), field('value', $._property_value))),
      ';',
    ),

    _property_value: $ => choice(
      $._value,
      $.string_value,
      $.boolean_value,
      $.image_value,
      $._color_value,
      $.text_style_value,
      $.line_style_value,
      $.padding_value,
      $.border_value,
      $.position_value,
      $.reference_value,
      $.orientation_value,
      $.cursor_value,
      $.list_value,
      $.environ_value,
      'inherit',
      'DMENU',
    ),

    _value: $ => choice($.distance_value, $.integer_value, $.float_value),

    string_value: _ => seq('"', /([^"\\\n]|\\(.|\n))*/, '"'),

    boolean_value: _ => choice('true', 'false'),

    image_value: $ => choice($.url_image, $.gradient_image),

    url_image: $ => seq(
      'url',
      '(',
      field('filename', $.string_value),
      optional(seq(',', field('scale', $.url_image_scale))),
      ')',
    ),

    url_image_scale: _ => choice('none', 'both', 'width', 'height'),

    gradient_image: $ => seq(
      'linear-gradient',
      '(',
      optional(seq(choice(seq('to', $.direction), $.angle), ',')),
      $._color_value,
      ',',
      $._color_value,
      repeat(seq(',', $._color_value)),
      ')',
    ),

    direction: _ => choice('top', 'left', 'right', 'bottom'),

    angle: $ => seq(field('value', $.integer_value), optional(field('unit', $.angle_unit))),

    angle_unit: _ => choice('deg', 'rad', 'grad', 'turn'),

    _color_value: $ => choice(
      $.hex_color,
      $.rgb_color,
      $.hsl_color,
      $.hwb_color,
      $.cmyk_color,
      $.named_color,
    ),

    hex_color: _ => seq(
      '#',
      token.immediate(/[0-9a-fA-F]{8}|[0-9a-fA-F]{6}|[0-9a-fA-F]{3,4}/),
    ),

    percentage: $ => choice(
      seq('0', optional('%')),
      seq(choice($.integer_value, $.float_value), '%'),
    ),

    rgb_color: $ => seq(
      choice('rgb', 'rgba'),
      '(',
      $.integer_value, ',', $.integer_value, ',', $.integer_value,
      optional(seq(',', $.percentage)),
      ')',
    ),

    hsl_color: $ => seq(
      choice('hsl', 'hsla'),
      '(',
      $.angle, ',', $.percentage, ',', $.percentage,
      optional(seq(',', $.percentage)),
      ')',
    ),

    hwb_color: $ => seq(
      choice('hwb', 'hwba'),
      '(',
      $.angle, ',', $.percentage, ',', $.percentage,
      optional(seq(',', $.percentage)),
      ')',
    ),

    cmyk_color: $ => seq(
      'cmyk',
      '(',
      $.percentage, ',', $.percentage, ',', $.percentage, ',', $.percentage,
      optional(seq(',', $.percentage)),
      ')',
    ),

    named_color: $ => seq(
      field('name', $.identifier),
      optional(seq(field('opacity', '/'), field('opacity', $.percentage))),
    ),

    text_style_value: _ => choice('bold', 'italic', 'underline', 'strikethrough'),

    line_style_value: _ => choice('dash', 'solid'),

    distance_value: $ => choice(
      seq('0', optional(choice($.integer_distance_unit, $.float_distance_unit))),
      seq(
        field('value', $.integer_value),
        field('unit', choice($.integer_distance_unit, $.float_distance_unit)),
      ),
      seq(field('value', $.float_value), field('unit', $.float_distance_unit)),
      $.distance_calc,
    ),

    distance_calc: $ => seq(
      'calc',
      '(',
      $.distance_value,
      repeat(seq(field('op', $.distance_op), $.distance_value)),
      ')',
    ),

    distance_op: _ => choice('+', '-', '*', '/', 'modulo', 'min', 'max', 'floor', 'ceil', 'round'),

    integer_distance_unit: _ => choice('px', 'mm'),

    float_distance_unit: _ => choice('%', 'cm', 'em', 'ph'),

    padding_value: $ => prec.right(PREC.padding, seq(
      $.distance_value,
      $.distance_value,
      optional($.distance_value),
      optional($.distance_value),
    )),

    border_value: $ => prec.right(PREC.border, seq(
      $.first_border_style,
      optional($.border_style),
      optional($.border_style),
      optional($.border_style),
    )),

    first_border_style: $ => prec(PREC.border, seq(
      field('size', $.distance_value),
      field('style', $.line_style_value),
    )),

    border_style: $ => prec.right(PREC.border, seq(
      field('size', $.distance_value),
      optional(field('style', $.line_style_value)),
    )),

    position_value: _ => prec.right(repeat1(choice('center', 'north', 'east', 'south', 'west'))),

    reference_value: $ => choice(
      seq('@', field('name', $.identifier)),
      seq(
        'var',
        '(',
        field('name', $.identifier),
        optional(seq(',', field('value', $._property_value))),
        ')',
      ),
    ),

    orientation_value: _ => choice('horizontal', 'vertical'),

    cursor_value: _ => choice('default', 'pointer', 'text'),

    list_value: $ => seq(
      '[',
      optional(seq(
        field('value', $.identifier),
        repeat(seq(',', field('value', $.identifier))),
      )),
      ']',
    ),

    environ_value: $ => choice(
      seq('$', token.immediate('{'), field('name', $.identifier), '}'),
      seq(
        'env',
        '(',
        field('name', $.identifier),
        ',',
        field('value', $._property_value),
        ')',
      ),
    ),

    identifier: _ => /[a-zA-Z][a-zA-Z0-9_-]*/,

    integer_value: _ => /[+-]?\d+/,

    float_value: _ => /[+-]?\d*\.\d+/,

    comment: _ => token(choice(
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
      seq('//', /([^\\\n]|\\(.|\n))*/),
    )),
  },
});
