// Item filter files: blocks opened by "Show", "Hide" or "Minimal" alone on
// their line, one condition or action per body line, and "Import" lines.
// Line ends are tokens, and so is the run of blanks between a keyword and
// its values; every keyword is spelled out by the lexer itself.

// Forms of the rest of a condition line, after its keyword.
const FLAG = $ => [$._space, $.boolean];
const GEM = $ => [$._space, choice($.boolean, field('gem', $.string))];
const NUMBER = $ => [$._space, $._quantity];
const NAME_LIST = f => $ => [
  optional(seq($._space, $._equal_operator)),
  repeat1(seq($._space, field(f, $.string))),
];
const COUNTED_LIST = $ => [
  optional(seq($._space, $._quantity)),
  repeat1(seq($._space, field('modifier', $.string))),
];
const VALUE_LIST = value => $ => [repeat1(seq($._space, $[value]))];
const ORDERED_LIST = value => $ => [
  optional(seq($._space, choice($._equal_operator, $._range_operator))),
  repeat1(seq($._space, $[value])),
];

// Condition keywords with the form of their line, in the order the
// vocabulary numbers them.
const CONDITIONS = [
  ['AlternateQuality', FLAG],
  ['AnyEnchantment', FLAG],
  ['ArchnemesisMod', NAME_LIST('modifier')],
  ['AreaLevel', NUMBER],
  ['BaseArmour', NUMBER],
  ['BaseDefencePercentile', NUMBER],
  ['BaseEnergyShield', NUMBER],
  ['BaseEvasion', NUMBER],
  ['BaseType', NAME_LIST('type')],
  ['BaseWard', NUMBER],
  ['BlightedMap', FLAG],
  ['Class', NAME_LIST('class')],
  ['Corrupted', FLAG],
  ['CorruptedMods', NUMBER],
  ['DropLevel', NUMBER],
  ['ElderItem', FLAG],
  ['ElderMap', FLAG],
  ['EnchantmentPassiveNode', NAME_LIST('enchantment')],
  ['EnchantmentPassiveNum', NUMBER],
  ['FracturedItem', FLAG],
  ['GemLevel', NUMBER],
  ['GemQualityType', VALUE_LIST('quality')],
  ['HasCruciblePassiveTree', FLAG],
  ['HasEaterOfWorldsImplicit', NUMBER],
  ['HasEnchantment', NAME_LIST('enchantment')],
  ['HasExplicitMod', COUNTED_LIST],
  ['HasImplicitMod', FLAG],
  ['HasInfluence', VALUE_LIST('influence')],
  ['HasSearingExarchImplicit', NUMBER],
  ['Height', NUMBER],
  ['Identified', FLAG],
  ['ItemLevel', NUMBER],
  ['LinkedSockets', NUMBER],
  ['MapTier', NUMBER],
  ['MemoryStrands', NUMBER],
  ['Mirrored', FLAG],
  ['Quality', NUMBER],
  ['Rarity', ORDERED_LIST('rarity')],
  ['Replica', FLAG],
  ['Scourged', FLAG],
  ['ShapedMap', FLAG],
  ['ShaperItem', FLAG],
  ['SocketGroup', ORDERED_LIST('sockets')],
  ['Sockets', ORDERED_LIST('sockets')],
  ['StackSize', NUMBER],
  ['SynthesisedItem', FLAG],
  ['TransfiguredGem', GEM],
  ['UberBlightedMap', FLAG],
  ['UnidentifiedItemTier', NUMBER],
  ['WaystoneTier', NUMBER],
  ['Width', NUMBER],
  ['ZanaMemory', FLAG],
];

const volume = $ => optional(seq($._space, field('volume', $._volume)));

const alertSound = $ => [
  $._space,
  choice(field('id', $._id), alias('None', $.disable)),
  volume($),
];

const dropSound = $ => [optional(seq($._space, $.boolean))];

const colour = $ => [
  $._space, field('red', $._color),
  $._space, field('green', $._color),
  $._space, field('blue', $._color),
  optional(seq($._space, field('alpha', $._color))),
];

// Action keywords with the rest of their line, in vocabulary order.
const ACTIONS = [
  ['PlayAlertSound', alertSound],
  ['PlayAlertSoundPositional', alertSound],
  ['CustomAlertSound', $ => [$._space, choice($.file, alias('"None"', $.disable)), volume($)]],
  ['CustomAlertSoundOptional', $ => [$._space, $.file, volume($)]],
  ['DisableDropSound', dropSound],
  ['EnableDropSound', dropSound],
  ['DisableDropSoundIfAlertSound', dropSound],
  ['EnableDropSoundIfAlertSound', dropSound],
  ['MinimapIcon', $ => [
    $._space,
    choice(field('size', $._icon_size), alias('-1', $.disable)),
    $._space, $.colour,
    $._space, $.shape,
  ]],
  ['PlayEffect', $ => [
    $._space,
    choice($.colour, alias('None', $.disable)),
    optional(seq($._space, 'Temp')),
  ]],
  ['SetBackgroundColor', colour],
  ['SetBorderColor', colour],
  ['SetFontSize', $ => [$._space, field('size', $._font_size)]],
  ['SetTextColor', colour],
];

const line = (table, $) => choice(...table.map(([word, rest]) =>
  seq(alias(word, $.name), ...rest($), $._eol)));

const quoted = ($, content) => seq(token.immediate('"'), content, token.immediate('"'));

module.exports = grammar({
  name: 'poe_filter',

  extras: $ => [/[\t ]/, $.comment],

  rules: {
    filter: $ => repeat(choice($.block, $.import, $._eol)),

    block: $ => prec.right(seq(
      choice('Show', 'Hide', 'Minimal'),
      $._eol,
      repeat1(choice($.condition, $.action, $.continue, $._eol)),
    )),

    import: $ => seq('Import', $._space, $.file, optional(seq($._space, 'Optional'))),

    condition: $ => line(CONDITIONS, $),

    action: $ => line(ACTIONS, $),

    continue: $ => seq('Continue', $._eol),

    _equal_operator: $ => alias(token(choice('=', '==', '!', '!=')), $.operator),

    _range_operator: $ => alias(token(choice('<', '<=', '>', '>=')), $.operator),

    boolean: _ => token(choice('True', 'False')),

    quality: $ => choice(
      quoted($, token.immediate(choice('Superior', 'Divergent', 'Anomalous', 'Phantasmal'))),
      'Superior', 'Divergent', 'Anomalous', 'Phantasmal',
    ),

    rarity: $ => choice(
      quoted($, token.immediate(choice('Normal', 'Magic', 'Rare', 'Unique'))),
      'Normal', 'Magic', 'Rare', 'Unique',
    ),

    influence: $ => choice(
      quoted($, token.immediate(choice(
        'Shaper', 'Elder', 'Crusader', 'Hunter', 'Redeemer', 'Warlord', 'None'))),
      'Shaper', 'Elder', 'Crusader', 'Hunter', 'Redeemer', 'Warlord', 'None',
    ),

    sockets: $ => choice(
      quoted($, token.immediate(/[0-6][ABDGRW]*|[ABDGRW]+/)),
      field('sockets', /[0-6][ABDGRW]*|[ABDGRW]+/),
    ),

    colour: _ => choice(
      'Red', 'Green', 'Blue', 'Brown', 'White', 'Yellow', 'Cyan', 'Grey', 'Orange',
      'Pink', 'Purple',
    ),

    shape: _ => choice(
      'Circle', 'Diamond', 'Hexagon', 'Square', 'Star', 'Triangle', 'Cross', 'Moon',
      'Raindrop', 'Kite', 'Pentagon', 'UpsideDownHouse',
    ),

    string: $ => choice(
      quoted($, token.immediate(/[\p{L}',\-: ]+/)),
      /[\p{L}',\-:]+/,
    ),

    file: $ => quoted($, token.immediate(/[^\x00-\x1F"*<>?|\x7F-\x9F]+/)),

    _quantity: $ => seq(
      optional(choice($._equal_operator, $._range_operator)),
      alias(/0|[1-9][0-9]*/, $.number),
    ),

    // Bounded numbers: the lexer stops before a digit that would leave the range.
    _id: $ => alias(/1[0-6]|[0-9]/, $.number),
    _volume: $ => alias(/300|[12][0-9][0-9]|[1-9][0-9]|[0-9]/, $.number),
    _color: $ => alias(/25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9]/, $.number),
    _icon_size: $ => alias(/[012]/, $.number),
    _font_size: $ => alias(/4[0-5]|[1-3][0-9]|[0-9]/, $.number),

    comment: _ => /#[^\n\x00]*/,

    _space: _ => /[\t ]+/,

    _eol: _ => /\r?\n/,
  },
});
