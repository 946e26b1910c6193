// Luau: Lua's statements and expressions without labels and goto, plus
// "continue", compound assignments, type annotations, generic functions,
// type definitions, a type language, casts with "::", if-expressions,
// interpolated strings and binary and digit-separated numbers.
//
// The rules Luau shares with Lua come from the Lua grammar. Rules that Luau
// overrides keep their place in it; the rules of its own follow them.

const lua = require('../lua/grammar');

const PREC = {
  IF: -1,
  OR: 1,
  AND: 2,
  COMPARE: 3,
  CONCAT: 4,
  PLUS: 5,
  MULTI: 6,
  CAST: 7,
  UNARY: 8,
  POWER: 9,
};

// Types: "&" binds tighter than "|"; "?" and type arguments looser.
const TYPE_PREC = {
  FUNCTION: 1,
  OPTIONAL: 2,
  GENERIC: 2,
  UNION: 3,
  INTERSECTION: 4,
};

const list_seq = (rule, separator) => seq(rule, repeat(seq(separator, rule)));

module.exports = grammar(lua, {
  name: 'luau',

  supertypes: $ => [$.statement, $.declaration, $.expression, $.variable, $.type],

  rules: {
    statement: $ => choice(
      $.empty_statement,
      $.assignment_statement,
      $.update_statement,
      $.break_statement,
      $.continue_statement,
      $.do_statement,
      $.while_statement,
      $.repeat_statement,
      $.if_statement,
      $.for_statement,
      $.declaration,
      $.function_call,
      $.type_definition,
    ),

    for_generic_clause: $ => seq(
      alias($._binding_list, $.variable_list),
      'in',
      alias($._expression_list, $.expression_list),
    ),

    _att_name_list: $ => list_seq(
      seq(
        field('name', $.identifier),
        optional(seq(':', $.type)),
        optional(field('attribute', $.attribute)),
      ),
      ',',
    ),

    expression: $ => choice(
      $.nil,
      $.false,
      $.true,
      $.number,
      $.string,
      $.vararg_expression,
      $.function_definition,
      $.variable,
      $.function_call,
      $.parenthesized_expression,
      $.table_constructor,
      $.binary_expression,
      $.unary_expression,
      $.cast_expression,
      $.if_expression,
    ),

    number: _ => {
      const decimal_digits = /[0-9][0-9_]*/;
      const exponent = /[eE][+-]?[0-9][0-9_]*/;
      const decimal = seq(
        choice(
          seq(decimal_digits, optional(seq('.', optional(decimal_digits)))),
          seq('.', decimal_digits),
        ),
        optional(exponent),
      );
      const hexadecimal = seq(
        /0[xX][0-9a-fA-F][0-9a-fA-F_]*/,
        optional(/\.[0-9a-fA-F][0-9a-fA-F_]*/),
        optional(/[pP][+-]?[0-9][0-9_]*/),
      );
      const binary = /0[bB][01][01_]*/;
      return token(choice(decimal, hexadecimal, binary));
    },

    string: $ => choice($._quote_string, $._block_string, $._interpolated_string),

    escape_sequence: _ => token.immediate(prec(1, seq('\\', choice(
      /u\{[0-9a-fA-F]+\}/,
      /u[0-9a-fA-F]{4}/,
      /x[0-9a-fA-F]{2}/,
      /U([0-9a-fA-F]{8})?/,
      /[0-7]{1,3}/,
      /[^\x00ux]/,
    )))),

    _function_body: $ => seq(
      optional($.generic_type_list),
      field('parameters', $.parameters),
      optional(seq(':', $.type)),
      field('body', optional($.block)),
      'end',
    ),

    _parameter_list: $ => list_seq($.parameter, ','),

    binary_expression: $ => choice(
      ...[
        ['or', PREC.OR],
        ['and', PREC.AND],
        ['<', PREC.COMPARE],
        ['>', PREC.COMPARE],
        ['<=', PREC.COMPARE],
        ['>=', PREC.COMPARE],
        ['~=', PREC.COMPARE],
        ['==', PREC.COMPARE],
        ['+', PREC.PLUS],
        ['-', PREC.PLUS],
        ['*', PREC.MULTI],
        ['/', PREC.MULTI],
        ['//', PREC.MULTI],
        ['%', PREC.MULTI],
      ].map(([operator, precedence]) => prec.left(precedence, seq(
        field('left', $.expression),
        operator,
        field('right', $.expression),
      ))),
      ...[
        ['..', PREC.CONCAT],
        ['^', PREC.POWER],
      ].map(([operator, precedence]) => prec.right(precedence, seq(
        field('left', $.expression),
        operator,
        field('right', $.expression),
      ))),
    ),

    unary_expression: $ => prec.left(PREC.UNARY, seq(
      choice('not', '#', '-'),
      field('operand', $.expression),
    )),

    identifier: _ => /[!$@a-zA-Z_\u{00A0}-\u{10FFFF}][!$@a-zA-Z_0-9\u{00A0}-\u{10FFFF}]*/u,

    update_statement: $ => seq(
      alias($._variable_assignment_varlist, $.variable_list),
      choice('+=', '-=', '*=', '/=', '%=', '//=', '^=', '..='),
      alias($._variable_assignment_explist, $.expression_list),
    ),

    type_definition: $ => seq(
      optional('export'),
      'type',
      field('name', $.type),
      '=',
      choice($.type, seq('typeof', '(', $.expression, ')')),
    ),

    generic_type_list: $ => seq(
      '<',
      list_seq(seq($.identifier, optional($.vararg_expression)), ','),
      '>',
    ),

    parameter: $ => seq(
      choice($.identifier, $.vararg_expression),
      optional(seq(':', $.type)),
    ),

    type: $ => choice(
      $.identifier,
      $.builtin_type,
      $.tuple_type,
      $.function_type,
      $.generic_type,
      $.object_type,
      $.empty_type,
      $.field_type,
      $.union_type,
      $.intersection_type,
      $.optional_type,
      $.literal_type,
      $.variadic_type,
    ),

    builtin_type: _ => choice(
      'nil',
      'thread',
      'buffer',
      'any',
      'userdata',
      'unknown',
      'never',
      'string',
      'number',
      'table',
      'boolean',
    ),

    tuple_type: $ => seq('(', list_seq($.type, ','), ')'),

    function_type: $ => prec.right(TYPE_PREC.FUNCTION, seq(
      '(',
      choice(
        seq(
          list_seq(seq($.identifier, ':', $.type), ','),
          optional(seq(',', optional(list_seq($.type, ',')))),
        ),
        seq(optional(','), optional(list_seq($.type, ','))),
      ),
      ')',
      '->',
      $.type,
    )),

    // Where a type has just ended, "<" always opens type arguments.
    generic_type: $ => prec.left(TYPE_PREC.GENERIC, seq(
      $.type,
      alias(token(prec(1, '<')), '<'),
      optional(list_seq(seq($.type, optional('...')), ',')),
      '>',
    )),

    object_type: $ => {
      const key = choice($.identifier, $.object_field_type);
      return seq(
        '{',
        choice(
          seq(list_seq(seq(key, ':', $.type), ','), optional(',')),
          seq(list_seq($.type, ','), optional(',')),
          optional(','),
        ),
        '}',
      );
    },

    empty_type: _ => seq('(', ')'),

    field_type: $ => seq($.identifier, repeat1(seq('.', $.identifier))),

    object_field_type: $ => seq('[', $.type, ']'),

    union_type: $ => prec.left(TYPE_PREC.UNION, seq($.type, '|', $.type)),

    intersection_type: $ => prec.left(TYPE_PREC.INTERSECTION, seq($.type, '&', $.type)),

    optional_type: $ => prec.left(TYPE_PREC.OPTIONAL, seq($.type, '?')),

    literal_type: $ => choice($.false, $.true, $.string),

    variadic_type: $ => prec.right(seq('...', $.type)),

    cast_expression: $ => prec.left(PREC.CAST, seq($.expression, '::', $.type)),

    // The last branch reaches as far to the right as an expression can.
    if_expression: $ => prec.right(PREC.IF, seq(
      'if',
      field('condition', $.expression),
      'then',
      field('consequence', $.expression),
      repeat($.elseif_clause),
      optional($.else_clause),
    )),

    elseif_clause: $ => prec.right(PREC.IF, seq(
      'elseif',
      field('condition', $.expression),
      'then',
      field('consequence', $.expression),
    )),

    else_clause: $ => prec.right(PREC.IF, seq('else', field('consequence', $.expression))),

    _binding_list: $ => list_seq(
      seq(field('name', $.identifier), optional(seq(':', $.type))),
      ',',
    ),

    _interpolated_string: $ => seq(
      '`',
      repeat(choice(
        field('content', alias($._interpolation_string_content, $.string_content)),
        $._escape_sequence,
        $.interpolation,
      )),
      '`',
    ),

    _interpolation_string_content: _ => choice(
      token.immediate(prec(1, /[^`{\\\x00]+/)),
      token.immediate('\\{'),
    ),

    // The second alternative matches only what "\{" matches, which wins.
    _escape_sequence: $ => choice($.escape_sequence, token.immediate(/\\\{/)),

    interpolation: $ => seq('{', $.expression, '}'),

    continue_statement: _ => 'continue',
  },
});
