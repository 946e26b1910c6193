// Elvish scripts: commands and pipelines, imports, variable declarations,
// assignments and deletions, function definitions, the control structures,
// lambdas, captures, and the values made of barewords, numbers, strings,
// variables, indexing, wildcards, lists, maps and braced lists.
//
// There are no operators: what could be read two ways is decided by the
// tokens, by white space before "[" (an index or a list), white space or a
// bar after "{" (a lambda or a braced list) and the line-feed token where
// a statement may end.

// Letters and digits beyond ASCII that words may hold: the letters and
// numbers from U+0080 to U+1092B, of the large ideograph and syllable
// blocks only their first and last code points, and none of the letters
// that Unicode 16 added.
const WORD_LETTER =
  '[[[\\p{L}\\p{N}]&&[\\x{80}-\\x{1092B}]]--' +
  '[\\x{3401}-\\x{4DBE}\\x{4E01}-\\x{9FFE}\\x{AC01}-\\x{D7A2}' +
  '\\x{1C89}-\\x{1C8A}\\x{A7CB}-\\x{A7CD}\\x{A7DA}-\\x{A7DC}\\x{105C0}-\\x{105F3}]]';

const IDENTIFIER_CHAR = `[\\-0-9:A-Z_a-z~${WORD_LETTER}]`;
const BAREWORD_CHAR = `[!%+,\\-./0-9:=@A-Z\\\\_a-z~${WORD_LETTER}]`;

const DECIMAL = '[0-9](_?[0-9])*';
const EXPONENT = `[eE][+-]?${DECIMAL}`;
const INTEGER = `(${DECIMAL}|0[bB][01](_?[01])*|0[oO][0-7](_?[0-7])*|0[xX][0-9A-Fa-f](_?[0-9A-Fa-f])*)`;
const NUMBER = `[+-]?(${INTEGER}(/${INTEGER})?|${DECIMAL}\\.(${DECIMAL})?(${EXPONENT})?|\\.${DECIMAL}(${EXPONENT})?|${DECIMAL}${EXPONENT}|Inf|NaN)`;

const COMMAND_OPERATORS = [
  '+', '-', '*', '/', '%',
  '<', '<=', '==', '!=', '>', '>=',
  '<s', '<=s', '==s', '!=s', '>s', '>=s',
];

module.exports = grammar({
  name: 'elvish',

  extras: $ => [
    $.comment,
    /[\t\n\r ]/,
  ],

  word: $ => $.identifier,

  rules: {
    source_file: $ => optional($._statements),

    comment: $ => /#[^\n\x00]*/,

    _statements: $ => seq(
      repeat(seq(statement($), terminator())),
      statement($),
      optional(terminator()),
    ),

    import: $ => seq(
      'use',
      choice($.string, $.bareword),
      optional(choice($.string, $.bareword)),
    ),

    command: $ => seq(
      field('head', choice(
        $.identifier,
        ...COMMAND_OPERATORS,
        $.output_capture,
        $.variable,
      )),
      repeat(field('argument', choice(value($), $.option))),
      optional($.redirection),
      optional('&'),
    ),

    pipeline: $ => seq(
      $.command,
      '|',
      $.command,
      repeat(seq('|', $.command)),
    ),

    redirection: $ => seq(
      choice('<', '>', '>>', '<>', alias(/([0-9]+|-|stdin|stdout|stderr)>/, $.io_port)),
      choice(
        alias(/&?(-|[0-9]+|stdin|stdout|stderr)/, $.io_port),
        alias($.bareword, $.file),
      ),
    ),

    variable_declaration: $ => seq('var', $._assignment),

    variable_assignment: $ => seq('set', $._assignment),

    temporary_assignment: $ => seq('tmp', $._assignment),

    variable_deletion: $ => seq('del', repeat1($.identifier)),

    _assignment: $ => seq(
      alias(repeat1(seq(
        optional('@'),
        $.identifier,
        repeat(seq(token.immediate('['), indices($), ']')),
      )), $.lhs),
      optional(seq('=', alias(repeat1(value($)), $.rhs))),
    ),

    function_definition: $ => seq('fn', $.identifier, $.lambda),

    if: $ => seq(
      'if',
      field('condition', value($)),
      block($),
      repeat($.elif),
      optional($.else),
    ),

    elif: $ => seq('elif', field('condition', value($)), block($)),

    else: $ => seq('else', block($)),

    while: $ => seq(
      'while',
      field('condition', value($)),
      block($),
      optional($.else),
    ),

    for: $ => seq(
      'for',
      field('var', $.identifier),
      field('container', value($)),
      block($),
      optional($.else),
    ),

    try: $ => seq(
      'try',
      block($),
      optional($.catch),
      optional($.else),
      optional($.finally),
    ),

    catch: $ => seq('catch', field('exception', $.identifier), block($)),

    finally: $ => seq('finally', block($)),

    lambda: $ => seq(
      '{',
      choice(/[\t\n\r ]+/, $.parameter_list),
      alias($._statements, $.chunk),
      '}',
    ),

    parameter_list: $ => seq(
      '|',
      repeat1(choice(
        field('parameter', $.identifier),
        seq(field('parameter', '@'), field('parameter', $.identifier)),
        field('parameter', $.option),
      )),
      '|',
    ),

    option: $ => seq('&', $.identifier, '=', value($)),

    indexing: $ => seq(
      choice($.output_capture, $.variable, $.list, $.map),
      repeat1(seq(token.immediate('['), indices($), ']')),
    ),

    braced_list: $ => seq('{', repeat(value($)), '}'),

    output_capture: $ => seq('(', alias($._statements, $.chunk), ')'),

    exception_capture: $ => seq('?(', alias($._statements, $.chunk), ')'),

    variable: $ => seq('$', optional('@'), $.identifier),

    number: $ => new RustRegex(NUMBER),

    string: $ => token(choice(
      /'([^'\x00]|'')*'/,
      /"([^"\\\x00]|\\[^\n\x00])*"/,
    )),

    bareword: $ => new RustRegex(`${BAREWORD_CHAR}+`),

    wildcard: $ => seq(
      choice('*', '**', '?'),
      repeat(seq(token.immediate('['), alias(value($), $.modifier), ']')),
    ),

    list: $ => seq('[', repeat(value($)), ']'),

    map: $ => seq('[', repeat1($.pair), ']'),

    pair: $ => seq('&', field('key', $.identifier), '=', field('value', value($))),

    identifier: $ => new RustRegex(`${IDENTIFIER_CHAR}+`),
  },
});

function statement($) {
  return choice(
    $.import,
    $.command,
    $.pipeline,
    $.variable_declaration,
    $.variable_assignment,
    $.temporary_assignment,
    $.variable_deletion,
    $.function_definition,
    $.if,
    $.while,
    $.for,
    $.try,
    $.lambda,
  );
}

function terminator() {
  return choice(';', '\n');
}

function value($) {
  return choice(
    $.number,
    $.string,
    $.bareword,
    $.lambda,
    $.indexing,
    $.braced_list,
    $.output_capture,
    $.exception_capture,
    $.variable,
    $.wildcard,
    $.list,
    $.map,
  );
}

function indices($) {
  return alias(repeat1(value($)), $.indices);
}

function block($) {
  return seq('{', alias($._statements, $.chunk), '}');
}
