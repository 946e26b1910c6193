// Hyprland configuration: line-oriented statements (name = value, $variable
// definitions, source and exec lines) and named sections in braces. Values
// are typed where they look like booleans, numbers, positions, colors,
// gradients or modifier keys, and free text otherwise.
//
// The free-text tokens rank below every other token: where a number, a
// fixed word or a number sign is complete, the text does not take over a
// longer match.

const NUMBER = /[0-9][0-9.]*/;

module.exports = grammar({
  name: 'hyprlang',

  word: $ => $.string,

  extras: $ => [
    /[ \t]/,
    $.comment,
  ],

  // A "0" before an "x" may start a position or a hexadecimal color.
  conflicts: $ => [
    [$.number, $.legacy_hex],
  ],

  rules: {
    configuration: $ => repeat(choice(
      $.declaration,
      $.assignment,
      $.keyword,
      $.section,
      $.source,
      $.exec,
      $._linebreak,
    )),

    declaration: $ => seq(
      field('name', $.variable),
      '=',
      field('value', choice($.string_literal, $.number, $.color, $.mod)),
      $._linebreak,
    ),

    assignment: $ => seq(
      field('name', $.name),
      '=',
      optional(field('value', $._value)),
      $._linebreak,
    ),

    // A value list with at least one comma.
    keyword: $ => seq(
      field('keyword', $.name),
      '=',
      field('value', $.params),
      $._linebreak,
    ),

    section: $ => seq(
      field('name', $.name),
      optional(seq(':', field('device', $.device_name))),
      '{',
      $._linebreak,
      repeat(choice($.assignment, $.keyword, $.section, $._linebreak)),
      '}',
      $._linebreak,
    ),

    source: $ => seq('source', '=', $.string, $._linebreak),

    arguments: $ => repeat1(choice(alias($._rule_argument, $.string), $.number)),

    window_rule: $ => seq($.name, optional($.arguments)),

    rules: $ => seq(
      '[',
      $.window_rule,
      repeat(seq(';', $.window_rule)),
      ']',
    ),

    // Only exec and exec-once take window rules in front of the command.
    exec: $ => choice(
      seq(choice('exec-once', 'exec'), '=', optional($.rules), $.string, $._linebreak),
      seq(choice('execr-once', 'execr', 'exec-shutdown'), '=', $.string, $._linebreak),
    ),

    _value: $ => choice(
      $.string,
      $.boolean,
      $.number,
      $.vec2,
      $.color,
      $.gradient,
      $.display,
      $.position,
      $.mod,
      $.keys,
      $.variable,
    ),

    boolean: _ => choice('true', 'false', 'on', 'off', 'yes', 'no'),

    number: $ => choice(
      seq(choice('+', '-'), NUMBER),
      NUMBER,
      $._zero,
    ),

    vec2: $ => seq($.number, $.number),

    color: $ => choice($.legacy_hex, $.rgb),

    legacy_hex: $ => seq($._zero, 'x', $.hex),

    rgb: $ => seq(
      choice('rgb', 'rgba'),
      '(',
      choice($.hex, $.number_tuple),
      ')',
    ),

    gradient: $ => seq(
      $.color,
      choice(seq(repeat1($.color), optional($.angle)), $.angle),
    ),

    number_tuple: $ => seq($.number, repeat(seq(',', $.number))),

    display: $ => seq($.position, '@', $.number),

    position: $ => seq($.number, 'x', $.number),

    hex: _ => /[0-9A-Fa-f]{6,8}/,

    angle: _ => seq(/[0-9]{1,3}/, 'deg'),

    mod: _ => choice(
      'SHIFT',
      'CAPS',
      'CTRL',
      'CONTROL',
      'ALT',
      'ALT_L',
      'MOD2',
      'MOD3',
      'SUPER',
      'WIN',
      'LOGO',
      'MOD4',
      'MOD5',
      'TAB',
    ),

    keys: $ => seq(choice($.mod, $.variable), $.mod),

    // An empty parameter between two commas leaves no node.
    params: $ => seq(
      $._value,
      repeat1(seq(',', optional($._value))),
    ),

    // Free text up to a comma or a number sign; a doubled number sign later
    // on the line lets the text run to the end of the line.
    string: _ => token(prec(-1, choice(/[^\n,#]+/, /[^\n]*##[^\n]*/))),

    // The same for declaration values, which also take commas.
    string_literal: _ => token(prec(-1, choice(/[^\n#]+/, /[^\n]*##[^\n]*/))),

    name: _ => /[A-Za-z0-9_][A-Za-z0-9_.-]*/,

    device_name: _ => /[A-Za-z0-9_][A-Za-z0-9_.:\/-]*/,

    variable: _ => seq('$', field('name', /[A-Za-z0-9_]+/)),

    _zero: _ => '0',

    // A window-rule argument, shown as a string.
    _rule_argument: _ => /[^\t\n\v\f\r ,;\]]+/,

    _linebreak: _ => '\n',

    comment: _ => seq('#', /[^\n]*/),
  },
});
