// GN build files. Plain string text comes from the external scanner; the main
// lexer takes the quotes, escapes and expansions.

const PREC = {
  or: 1,
  and: 2,
  equality: 3,
  comparative: 4,
  postfix: 5,
  not: 6,
};

const commaList = ($, item) => optional(seq(item, repeat(seq(',', item)), optional(',')));

module.exports = grammar({
  name: 'gn',

  extras: $ => [$.comment, /\s/],

  externals: $ => [$._string_content],

  supertypes: $ => [$.statement, $.expression],

  word: $ => $.identifier,

  rules: {
    source_file: $ => repeat($.statement),

    statement: $ => choice(
      $.import_statement,
      $.if_statement,
      $.foreach_statement,
      $.assignment_statement,
      $.expression,
    ),

    import_statement: $ => seq('import', '(', $.expression, ')'),

    if_statement: $ => prec.right(seq(
      'if',
      '(',
      field('condition', $.expression),
      ')',
      field('consequence', $.block),
      repeat($.else_statement),
    )),

    else_statement: $ => seq('else', field('alternative', choice($.if_statement, $.block))),

    foreach_statement: $ => seq(
      'foreach',
      '(',
      field('item', $.identifier),
      ',',
      field('list', $.expression),
      ')',
      $.block,
    ),

    block: $ => seq('{', repeat($.statement), '}'),

    assignment_statement: $ => seq(
      choice($.identifier, $.array_access, $.scope_access),
      choice('=', '+=', '-='),
      $.expression,
    ),

    expression: $ => choice($.primary_expression, $.unary_expression, $.binary_expression),

    primary_expression: $ => choice(
      $.identifier,
      $.integer,
      $.block,
      $.call_expression,
      $.array_access,
      $.scope_access,
      $.parenthesized_expression,
      $.list,
      $.string,
      $.boolean,
    ),

    unary_expression: $ => prec(PREC.not, seq('!', $.primary_expression)),

    binary_expression: $ => {
      const table = [
        [PREC.comparative, choice('+', '-', '<', '<=', '>', '>=')],
        [PREC.equality, choice('==', '!=')],
        [PREC.and, '&&'],
        [PREC.or, '||'],
      ];
      return choice(...table.map(([p, operator]) => prec.left(p, seq(
        field('left', $.expression),
        field('operator', operator),
        field('right', $.expression),
      ))));
    },

    call_expression: $ => prec.left(PREC.postfix, seq(
      field('function', $.identifier),
      '(',
      commaList($, $.expression),
      ')',
      optional($.block),
    )),

    array_access: $ => prec(PREC.postfix, seq(
      field('array', $.expression),
      '[',
      field('index', $.expression),
      ']',
    )),

    scope_access: $ => prec(PREC.postfix, seq(
      field('scope', $.expression),
      '.',
      field('field', $.identifier),
    )),

    parenthesized_expression: $ => seq('(', $.expression, ')'),

    list: $ => seq('[', commaList($, $.expression), ']'),

    string: $ => seq('"', optional($.string_content), '"'),

    string_content: $ => repeat1(choice($._string_content, $.escape_sequence, $.expansion)),

    escape_sequence: $ => /\\["$\\]/,

    expansion: $ => choice(
      seq('$', choice($.identifier, $.hex)),
      seq('${', choice($.identifier, $.array_access, $.scope_access), '}'),
    ),

    integer: $ => /-?[0-9]+/,

    hex: $ => /0x[0-9A-Fa-f]+/,

    boolean: $ => choice('true', 'false'),

    comment: $ => /#[^\n\x00]*/,

    identifier: $ => /[A-Za-z_][A-Za-z0-9_]*/,
  },
});
