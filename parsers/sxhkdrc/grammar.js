// sxhkd configuration: bindings, each a hotkey line followed by an indented
// command line. A hotkey is a flat run of elements (modifiers, keys, ranges,
// braces, commas, chord delimiters and attributes), continued over lines by a
// backslash at the end of the line.

const element = $ => choice(
  $._hotkey,
  $.modifier,
  $.attribute,
  $.punctuation,
  $.delimiter,
  $.operator,
  $.keysym,
  $.range,
);

module.exports = grammar({
  name: 'sxhkdrc',

  extras: $ => [
    /\s/,
    $.comment,
  ],

  rules: {
    source_file: $ => repeat($._definition),

    _definition: $ => $.binding,

    binding: $ => seq(
      $.hotkey,
      '\n',
      // The indentation of the command line; blank lines may come first.
      /[\t\n\v\f\r ]+/,
      optional($.command_sync_prefix),
      $.command,
      '\n',
    ),

    hotkey: $ => seq(
      repeat(seq(element($), '\\\n')),
      element($),
    ),

    // A run of three or more elements could be grouped either way, and
    // every grouping gives the same visible tree, since _hotkey is hidden.
    // Grouped to the left, the run is read once: kept as a conflict, every
    // grouping would stay alive beside the others and be compared with them
    // node by node at each element, which grows with the square of the run.
    _hotkey: $ => prec.left(seq(element($), element($))),

    modifier: _ => choice(
      'super',
      'hyper',
      'meta',
      'alt',
      'control',
      'ctrl',
      'shift',
      'mode_switch',
      'lock',
      'mod1',
      'mod2',
      'mod3',
      'mod4',
      'mod5',
      'any',
    ),

    operator: _ => '+',

    attribute: _ => choice('@', '~'),

    punctuation: _ => choice('{', ',', '}'),

    delimiter: _ => choice(';', ':'),

    keysym: _ => /[A-Za-z0-9_]+/,

    range: _ => /[A-Za-z0-9]-[A-Za-z0-9]/,

    comment: _ => /#[^\n]*/,

    command_sync_prefix: _ => ';',

    // A line ended by a backslash takes the line feed and the next line's
    // indentation with it. The text ranks below every other token, so that
    // a ";" right after the indentation is the sync prefix and not the start
    // of the text.
    command: _ => seq(
      repeat(token(prec(-1, /[^\n]*\\\n[\t\n\v\f\r ]+/))),
      token(prec(-1, /[^\n]+/)),
    ),
  },
});
