// Meson build files. Statements follow one another without separators; line
// breaks are white space. The readings of an expression as a chain, a
// condition or a bare value overlap, and the tables keep those conflicts.
// Some are settled here: a member chain is one flat node (nesting it makes
// the readings of «a.b.c...» grow without bound), a name and a numeric
// subscript after "." are a property and its index rather than a subscripted
// name, and a lone operand where a condition may stand is a condition rather
// than a one-operand chain (so that a reparse cannot flip between the two).

const commaList = (item) => optional(seq(item, repeat(seq(',', item)), optional(',')));

module.exports = grammar({
  name: 'meson',

  extras: $ => [$.comment, /\s/],

  conflicts: $ => [
    [$.pair, $._logic_unit],
    [$.operatorunit, $.variableunit, $._logic_unit],
    [$.operatorunit, $._logic_unit],
    [$.normal_command, $._logic_unit],
    [$.normal_command, $.variableunit, $._logic_unit],
    [$.pair, $.variableunit, $._logic_unit],
  ],

  rules: {
    source_file: $ => repeat($._unit),

    _unit: $ => choice(
      $.normal_command,
      $.operatorunit,
      $.expression_statement,
      $.if_condition,
      $.foreach_command,
    ),

    normal_command: $ => seq(
      field('command', $.identifier),
      '(',
      commaList(choice(
        $.pair,
        $.listitem,
        $.normal_command,
        $.list,
        $.dictionaries,
        $.expression_statement,
        $.variableunit,
        $.var_unit,
      )),
      ')',
    ),

    bool: $ => choice('true', 'false'),

    string: $ => choice(
      seq(
        choice('\'', 'f\''),
        repeat(choice(/[^\x00'@\\^]+/, $.escape_sequence, $.formatunit)),
        '\'',
      ),
      seq(
        '\'\'\'',
        repeat(choice(/[^'@\\^\x00]+/, $.escape_sequence, $.formatunit)),
        '\'\'\'',
      ),
    ),

    formatunit: $ => seq('@', choice(field('variable', $.identifier), $.number), '@'),

    escape_sequence: $ => token(seq('\\', choice(
      /u[0-9a-fA-F]{4}/,
      /u\{[0-9a-fA-F]+\}/,
      /x[0-9a-fA-F]{2}/,
      /[0-7]{1,3}/,
      /[^\x00ux0-7]/,
    ))),

    dictionaries: $ => seq('{', commaList($.pair), '}'),

    listitem: $ => seq(
      $.identifier,
      '[',
      choice(field('index', choice($.identifier, $.number)), field('key', $.string)),
      ']',
    ),

    list: $ => seq('[', commaList(choice(
      field('variable', $.identifier),
      $.number,
      $.bool,
      $.string,
      $.list,
      $.dictionaries,
      $.listitem,
      $.normal_command,
      field('variable', $.expression_statement),
      $.variableunit,
    )), ']'),

    pair: $ => seq(
      field('key', choice($.identifier, $.string, $.variableunit, $.var_unit)),
      ':',
      field('value', choice(
        $.identifier,
        $.string,
        $.number,
        $.bool,
        $.list,
        $.dictionaries,
        $.normal_command,
        $.expression_statement,
        $.variableunit,
        $.var_unit,
      )),
    ),

    operatorunit: $ => seq(
      $.identifier,
      choice('=', '+=', '-=', '/=', '/'),
      choice(
        $.number,
        $.bool,
        $.list,
        $.dictionaries,
        $.listitem,
        $.normal_command,
        $.expression_statement,
        $.variableunit,
        $.var_unit,
        $.ternaryoperator,
      ),
    ),

    variableunit: $ => {
      const operand = choice(
        field('value', $.identifier),
        $.string,
        $.list,
        $.normal_command,
        $.expression_statement,
      );
      return prec(-1, seq(operand, repeat(seq(choice('+', '/'), operand))));
    },

    ternaryoperator: $ => seq($.var_unit, '?', $.var_unit, ':', $.var_unit),

    var_unit: $ => seq(
      repeat(seq(
        optional('not'),
        $._logic_unit,
        optional('not'),
        choice('==', '!=', '>=', '>', '<', 'and', 'or', 'in'),
      )),
      optional('not'),
      $._logic_unit,
    ),

    _logic_unit: $ => choice(
      field('value', $.identifier),
      $.number,
      $.bool,
      $.string,
      $.list,
      $.listitem,
      $.normal_command,
      $.expression_statement,
      seq('(', $.var_unit, ')'),
    ),

    expression_statement: $ => prec.left(seq(
      choice(
        field('object', choice($.identifier, $.string, $.listitem)),
        field('function', $.normal_command),
      ),
      repeat1(prec.left(1, seq(
        '.',
        choice(
          field('function', choice($.normal_command, $.expression_statement)),
          field('object', $.listitem),
          field('property', $.identifier),
        ),
        optional(seq(field('index', '['), field('index', $.number), field('index', ']'))),
      ))),
    )),

    if_condition: $ => seq(
      $.if_command,
      repeat($.elseif_command),
      optional($.else_command),
      'endif',
    ),

    if_command: $ => seq(
      'if',
      $.var_unit,
      repeat($._unit),
      optional(choice($.keyword_break, $.keyword_continue)),
    ),

    elseif_command: $ => seq(
      'elif',
      $.var_unit,
      repeat($._unit),
      optional(choice($.keyword_break, $.keyword_continue)),
    ),

    else_command: $ => seq('else', repeat($._unit)),

    foreach_command: $ => seq(
      'foreach',
      field('item', $.identifier),
      repeat(seq(',', field('item', $.identifier))),
      ':',
      choice(field('array', choice($.identifier, $.list)), field('dictionaries', $.dictionaries)),
      repeat($._unit),
      'endforeach',
    ),

    identifier: $ => /[A-Za-z_][A-Za-z0-9_]*/,

    number: $ => token(choice(
      /([1-9](_?[0-9])*|0(_?[0-9])*)(\.[0-9]*)?([eE][+-]?[0-9]+)?/,
      /\.[0-9]+([eE][+-]?[0-9]+)?/,
      /([1-9](_?[0-9])*|0(_?[0-9])*|0[bB][01](_?[01])*|0[oO][0-7](_?[0-7])*|0[xX][0-9a-fA-F](_?[0-9a-fA-F])*)n?/,
      /[+-][0-9](_?[0-9])*/,
    )),

    keyword_break: $ => 'break',

    keyword_continue: $ => 'continue',

    // An empty comment line is a comment too.
    comment: $ => /#[^\n]*/,
  },
});
