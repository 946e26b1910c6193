// VHS tapes: commands that type, press keys, wait, sleep and change the
// recording settings of a terminal session.

const KEYS = [
  ['backspace', 'Backspace'], ['down', 'Down'], ['enter', 'Enter'],
  ['escape', 'Escape'], ['left', 'Left'], ['right', 'Right'],
  ['space', 'Space'], ['tab', 'Tab'], ['up', 'Up'],
  ['pageup', 'PageUp'], ['pagedown', 'PageDown'],
];

// One key character of a chord: anything but white space, digits, ':', '/'.
const KEY = '[^\\t-\\r /0-9:]';

const keyPress = keyword => $ => seq(
  keyword,
  optional($.duration),
  optional($.integer),
);

module.exports = grammar({
  name: 'vhs',

  extras: _ => [/[\t-\r ]/],

  rules: {
    program: $ => repeat(choice($.comment, $.command)),

    command: $ => choice(
      'Hide',
      'Show',
      'Copy',
      'Paste',
      $.control,
      $.alt,
      $.shift,
      $.output,
      $.set,
      $.env,
      $.sleep,
      $.type,
      ...KEYS.map(([name]) => $[name]),
      $.wait,
      $.require,
      $.source,
    ),

    control: _ => new RegExp(`Ctrl\\+(Alt\\+)?(Shift\\+)?(Enter|${KEY})`),
    alt: _ => new RegExp(`Alt\\+(Shift\\+)?(Enter|Tab|${KEY})`),
    shift: _ => new RegExp(`Shift\\+(Enter|Tab|${KEY})`),

    output: $ => seq('Output', $.path),

    set: $ => seq('Set', $.setting),

    env: $ => seq('Env', $.string, $.string),

    sleep: $ => seq('Sleep', $.time),

    type: $ => seq('Type', optional($.duration), repeat1($.string)),

    ...Object.fromEntries(KEYS.map(([name, keyword]) => [name, keyPress(keyword)])),

    wait: $ => seq('Wait', optional($.waitOn), optional($.duration), $.regex),

    require: $ => seq('Require', $.string),

    source: $ => seq('Source', $.string),

    setting: $ => choice(
      seq('Shell', $.string),
      seq('FontFamily', $.string),
      seq('FontSize', $.float),
      seq('Framerate', $.integer),
      seq('PlaybackSpeed', $.float),
      seq('Height', $.integer),
      seq('LetterSpacing', $.float),
      seq('TypingSpeed', $.time),
      seq('LineHeight', $.float),
      seq('Padding', $.float),
      seq('Theme', choice($.json, $.string)),
      seq('LoopOffset', $.float, optional('%')),
      seq('Width', $.integer),
      seq('BorderRadius', $.integer),
      seq('Margin', $.integer),
      seq('MarginFill', $.string),
      seq('WindowBar', $.string),
      seq('WindowBarSize', $.integer),
      seq('CursorBlink', $.boolean),
    ),

    // Quoted texts have no escapes; a bare word is an ASCII identifier.
    string: _ => choice(
      /"[^"]*"/,
      /'[^']*'/,
      /`[^`]*`/,
      /[A-Za-z][0-9A-Za-z_]*/,
    ),

    regex: _ => /\/[^\n]*\//,

    comment: _ => /#[^\n]*/,

    float: _ => /[0-9]*\.?[0-9]+/,

    integer: _ => /[0-9]+/,

    json: _ => /\{[^\n]*\}/,

    path: _ => /[-%./0-9A-Za-z]+/,

    duration: $ => seq('@', $.time),

    waitOn: _ => seq('+', choice('Screen', 'Line')),

    time: _ => /[0-9]*\.?[0-9]+(ms|s)?/,

    boolean: _ => /true|false/,
  },
});
