/**
 * Readline init files: key bindings, variable settings, conditionals and
 * include directives, one statement per line. There are no extras: blanks
 * and line breaks are tokens that the rules place.
 */

// Words match with either case of each ASCII letter, and nothing else.
const anyCase = word => new RegExp(word.replace(/[A-Za-z]/g,
  c => `[${c.toUpperCase()}${c.toLowerCase()}]`).replace(/\$/g, '\\$'));
const keyword = word => alias(anyCase(word), word);
const oneOf = words => new RegExp(words.map(w => anyCase(w).source).join('|'));

const WS = /[\t\v\f ]/;
const NEWLINE = /\r?\n/;

// A value that is not one of the words of its kind: the rest of the line.
// It loses to a complete word of the same position.
const errorValue = $ => alias(token(prec(-1, /[^\x00\n\r]+/)), $.ERROR);

const COMPARISON = ['==', '=', '!='];

const variableTest = ($, variable, value) => seq(
  variable, repeat1(WS), choice(...COMPARISON), repeat(WS), value,
);

// Blanks after a variable name without a value belong to the assignment.
const assignment = ($, variable, value) => prec.right(seq(
  variable, optional(seq(repeat1(WS), optional(value))),
));

module.exports = grammar({
  name: 'readline',

  extras: $ => [],

  rules: {
    source: $ => repeat($._statement),

    _statement: $ => choice(
      seq(repeat(WS), NEWLINE),
      seq(repeat(WS), choice($.comment, $.conditional_construct, $.include_directive), NEWLINE),
      seq(repeat(WS), choice($.key_binding, $.variable_setting), repeat(WS), NEWLINE),
    ),

    comment: $ => seq(/#/, optional(/[^\x00\n\r]+/)),

    conditional_construct: $ => seq(
      keyword('$if'),
      $.test,
      NEWLINE,
      optional(alias(repeat1($._statement), $.consequence)),
      optional(seq(
        repeat(WS),
        keyword('$else'),
        repeat(WS),
        NEWLINE,
        optional(alias(repeat1($._statement), $.alternative)),
      )),
      $._endif,
    ),

    _endif: $ => seq(repeat(WS), keyword('$endif'), repeat(WS)),

    test: $ => seq(
      repeat1(WS),
      choice(
        $._application_test, $._mode_test, $._term_test, $._variable_test, $._version_test,
      ),
      repeat(WS),
    ),

    _mode_test: $ => seq(keyword('mode'), '=', $.edit_mode_value),

    _term_test: $ => seq(keyword('term'), '=', $.term_name),

    term_name: $ => /[^\x00\t-\r ]+/,

    _version_test: $ => seq(
      keyword('version'),
      repeat1(WS),
      choice('==', '=', '>=', '<=', '!=', '>', '<'),
      repeat1(WS),
      $.version_number,
    ),

    version_number: $ => /[0-9]+(\.[0-9]*)?/,

    _application_test: $ => $.application_name,

    // Any other word after "$if"; a test keyword or variable name at its
    // start wins, whatever follows it.
    application_name: $ => token(prec(-1, /[^\x00\t-\r ]+/)),

    _variable_test: $ => choice(
      variableTest($, $.bool_variable, $.bool_value),
      variableTest($, $.bell_variable, $.bell_value),
      variableTest($, $.string_variable, $.string_value),
      variableTest($, $.number_variable, $.number_value),
      variableTest($, $.edit_mode_variable, $.edit_mode_value),
      variableTest($, $.keymap_variable, $.keymap_value),
    ),

    include_directive: $ => seq(
      keyword('$include'),
      optional(seq(
        repeat1(WS),
        optional(alias(/[^\x00\t-\r ][^\x00\n\r]*/, $.file_path)),
      )),
    ),

    variable_setting: $ => seq(
      keyword('set'),
      repeat1(WS),
      choice(
        $._bool_assignment,
        $._bell_assignment,
        $._string_assignment,
        $._number_assignment,
        $._edit_mode_assignment,
        $._keymap_assignment,
      ),
    ),

    _bool_assignment: $ => assignment($, $.bool_variable, $.bool_value),
    _bell_assignment: $ => assignment($, $.bell_variable, $.bell_value),
    _string_assignment: $ => assignment($, $.string_variable, $.string_value),
    _number_assignment: $ => assignment($, $.number_variable, $.number_value),
    _edit_mode_assignment: $ => assignment($, $.edit_mode_variable, $.edit_mode_value),
    _keymap_assignment: $ => assignment($, $.keymap_variable, $.keymap_value),

    bool_value: $ => choice('1', anyCase('on'), anyCase('off'), errorValue($)),
    bell_value: $ => choice(
      anyCase('none'), anyCase('visible'), anyCase('audible'), errorValue($),
    ),
    string_value: $ => /[^\x00\t-\r ][^\x00\n\r]*/,
    number_value: $ => choice(/[+-]?[0-9]+/, errorValue($)),
    edit_mode_value: $ => choice(anyCase('emacs'), anyCase('vi'), errorValue($)),
    keymap_value: $ => choice(
      oneOf([
        'emacs', 'emacs-standard', 'emacs-meta', 'emacs-ctlx',
        'vi', 'vi-command', 'vi-insert', 'vi-move',
      ]),
      errorValue($),
    ),

    bool_variable: $ => choice(...[
      'bind-tty-special-chars', 'blink-matching-paren', 'colored-completion-prefix',
      'colored-stats', 'completion-ignore-case', 'completion-map-case', 'convert-meta',
      'disable-completion', 'echo-control-characters', 'enable-active-region',
      'enable-bracketed-paste', 'enable-keypad', 'enable-meta-key', 'expand-tilde',
      'force-meta-prefix', 'history-preserve-point', 'horizontal-scroll-mode', 'input-meta',
      'mark-directories', 'mark-modified-lines', 'mark-symlinked-directories',
      'match-hidden-files', 'menu-complete-display-prefix', 'meta-flag', 'output-meta',
      'page-completions', 'print-completions-horizontally', 'revert-all-at-newline',
      'search-ignore-case', 'show-all-if-ambiguous', 'show-all-if-unmodified',
      'show-mode-in-prompt', 'skip-completed-text', 'visible-stats',
    ].map(anyCase)),

    bell_variable: $ => anyCase('bell-style'),

    string_variable: $ => choice(...[
      'active-region-end-color', 'active-region-start-color', 'comment-begin',
      'emacs-mode-string', 'isearch-terminators', 'vi-cmd-mode-string', 'vi-ins-mode-string',
    ].map(anyCase)),

    number_variable: $ => choice(...[
      'completion-display-width', 'completion-prefix-display-length', 'completion-query-items',
      'history-size', 'keyseq-timeout',
    ].map(anyCase)),

    edit_mode_variable: $ => anyCase('editing-mode'),
    keymap_variable: $ => anyCase('keymap'),

    key_binding: $ => seq(
      choice($.keyname, $.keyseq),
      ':',
      repeat(WS),
      choice($.function_name, $.macro),
    ),

    function_name: $ => /[-A-Za-z]+/,

    keyseq: $ => $._double_quoted_string,

    macro: $ => $._quoted_string,

    _double_quoted_string: $ => seq(
      '"', repeat1(choice(/[^\x00\x22\\]/, $.escape_sequence)), '"',
    ),

    _quoted_string: $ => seq(
      /[\x22']/, repeat1(choice(/[^\x00\x22'\\]/, $.escape_sequence)), /[\x22']/,
    ),

    escape_sequence: $ => /\\([CM]-|x[0-9A-Fa-f]{1,2}|[0-7]{1,3}|[\x22'\\abdefnrtv])/,

    keyname: $ => seq(
      repeat(seq($.symbolic_character_name, '-')),
      choice($.key_literal, $.symbolic_character_name),
    ),

    symbolic_character_name: $ => choice(...[
      'control', 'meta', 'del', 'esc', 'escape', 'lfd', 'newline', 'ret', 'return', 'rubout',
      'space', 'spc',
    ].map(anyCase)),

    key_literal: $ => /[^\x00\t-\r ]/,
  },
});
