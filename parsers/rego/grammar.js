// Rego policy modules: a package clause, imports and rules whose heads
// define values, sets, objects and functions and whose bodies are queries,
// with some declarations, every quantifiers, with modifiers, else chains,
// comprehensions, membership tests, plain, raw and template strings and the
// keyword logical operators.
//
// The first literal after `name := value if` is read by variants of the
// literal, expression, term and reference rules (the `_v1` rules) that keep
// an array, an array comprehension or a membership test out of the left side
// of an assignment; the tree shows them under the names of the main rules.

const PREC = {
  // Keyword logic.
  or: 1,
  and: 2,
  // Expressions.
  unary: 1,
  infix: 2,
  ref: 4,
  // "in" binds tighter than any infix operator by the shape of the rules
  // alone; its level only decides against the name lists of `some`, which
  // it never extends (`some k, v in obj` declares two names), and against a
  // lone term, which it never takes (`some x in xs` ranges over xs).
  membership: -1,
};

module.exports = grammar({
  name: 'rego',

  extras: $ => [
    /[\t-\r \u00a0\u1680\u2000-\u200b\u202f\u205f\u2060\u3000\ufeff]/,
    $.comment,
  ],

  word: $ => $.keyword,

  conflicts: $ => [
    // A rule's name may end its head, the rest becoming a body, or the head
    // may go on with arguments, a key or a value.
    [$.rule_head],
    [$.rule_head, $.rule_head_v1],
    // After `else` and an assignment operator: the value of the else clause
    // or the assignment that forms its body.
    [$.rule_body, $.assignment_operator],
    [$.rule_body_else_v1, $.assignment_operator],
    // `term in term` after `term ,`: a one- or a two-variable membership.
    [$.membership],
  ],

  rules: {
    source_file: $ => optional($.module),

    module: $ => seq($._package, repeat($._import), optional($.policy)),

    _package: $ => seq($.package, $.ref),

    _import: $ => seq($.import, $.ref, optional(seq($.as, $.var))),

    policy: $ => repeat1($.rule),

    // After a complete body, a name always starts the next rule.
    rule: $ => prec.left(seq(
      optional($.default),
      choice(
        seq($.rule_head, repeat1($.rule_body)),
        prec.dynamic(1, seq(
          alias($.rule_head_v1, $.rule_head),
          alias($.rule_body_v1, $.rule_body),
          repeat(alias($.rule_body_else_v1, $.rule_body)),
        )),
      ),
    )),

    rule_head: $ => seq(
      $.var,
      optional(prec.dynamic(1, choice(
        $.if,
        seq($.contains, $.term, optional($.if)),
        seq(
          choice(
            seq($.open_bracket, $.term, $.close_bracket),
            seq($.open_paren, $.rule_args, $.close_paren),
          ),
          optional($.rule_head_comp),
          optional($.if),
        ),
      ))),
    ),

    rule_head_v1: $ => seq($.var, $.rule_head_comp, $.if),

    rule_body_v1: $ => choice($._braced_query, alias($.literal_v1, $.literal)),

    literal_v1: $ => seq(
      choice(
        $._logical_expr_v1,
        alias($.expr_v1, $.expr),
        seq($.not, $.expr),
        $.some_decl,
      ),
      repeat($.with_modifier),
    ),

    _logical_expr_v1: $ => choice(
      alias($.logical_and_v1, $.logical_and),
      alias($.logical_or_v1, $.logical_or),
      $.logical_group,
      seq($.not, $.logical_group),
    ),

    logical_and_v1: $ => prec.left(PREC.and, seq(
      choice($._logical_operand_v1, $._logical_atom_v1),
      $.and,
      choice($._logical_operand, $._logical_atom),
    )),

    logical_or_v1: $ => prec.left(PREC.or, seq(
      choice($._logical_operand_v1, $._logical_atom_v1),
      $.or,
      choice($._logical_operand, $._logical_atom),
    )),

    _logical_operand_v1: $ => choice(
      alias($.logical_and_v1, $.logical_and),
      alias($.logical_or_v1, $.logical_or),
    ),

    _logical_atom_v1: $ => choice(
      alias($.expr_v1, $.expr),
      $.logical_group,
      seq($.not, $.expr),
      seq($.not, $.logical_group),
    ),

    expr_v1: $ => choice(
      $.term,
      alias($.expr_infix_v1, $.expr_infix),
      $.expr_parens,
      $.expr_every,
      $.expr_unary,
    ),

    expr_infix_v1: $ => prec.left(PREC.infix, choice(
      seq(
        alias($.expr_v1, $.expr),
        alias($.infix_operator_v1, $.infix_operator),
        $.expr,
      ),
      seq(
        alias($.expr_assign_lhs_v1, $.expr),
        alias($.infix_operator_assign_v1, $.infix_operator),
        $.expr,
      ),
    )),

    expr_assign_lhs_v1: $ => choice($.expr_unary, alias($.term_assign_lhs_v1, $.term)),

    term_assign_lhs_v1: $ => choice(alias($.ref_assign_lhs_v1, $.ref), $.scalar),

    ref_assign_lhs_v1: $ => prec.left(PREC.ref, seq(
      choice($.var, $.expr_call, $.object, $.set, $.object_compr, $.set_compr),
      repeat($.ref_arg),
    )),

    infix_operator_assign_v1: $ => $.assignment_operator,

    rule_body_else_v1: $ => choice(
      $._braced_query,
      $.literal,
      seq(
        $.else,
        optional(seq($.assignment_operator, $.term)),
        optional($.if),
        choice(
          $._braced_query,
          $.literal,
          seq(choice($.assignment, $.unification), $.term),
        ),
      ),
    ),

    infix_operator_v1: $ => choice($.bool_operator, $.arith_operator, $.bin_operator),

    rule_head_comp: $ => prec.dynamic(1, seq(
      $.assignment_operator,
      choice($.term, $.expr_infix, $.expr_parens, $.expr_unary),
    )),

    rule_args: $ => seq($.term, repeat(seq(',', $.term))),

    rule_body: $ => seq(
      optional(seq(
        $.else,
        optional(seq($.assignment_operator, $.term)),
        optional($.if),
      )),
      choice(
        $._braced_query,
        $.literal,
        seq(choice($.assignment, $.unification), $.term),
      ),
    ),

    _braced_query: $ => seq($.open_curly, $.query, $.close_curly),

    // Literals are separated by ";" or line breaks, which may repeat; a
    // modifier written on the line after its literal stands on its own.
    query: $ => seq(
      $.literal,
      repeat(seq(
        choice(';', seq('\r', '\n'), '\n'),
        optional(choice($.literal, $.with_modifier)),
      )),
    ),

    literal: $ => seq(
      choice(
        $._logical_expr,
        $.expr,
        seq($.not, $.expr),
        $.some_decl,
      ),
      repeat($.with_modifier),
    ),

    _logical_expr: $ => choice(
      $.logical_and,
      $.logical_or,
      $.logical_group,
      seq($.not, $.logical_group),
    ),

    logical_and: $ => prec.left(PREC.and, seq(
      choice($._logical_operand, $._logical_atom),
      $.and,
      choice($._logical_operand, $._logical_atom),
    )),

    logical_or: $ => prec.left(PREC.or, seq(
      choice($._logical_operand, $._logical_atom),
      $.or,
      choice($._logical_operand, $._logical_atom),
    )),

    _logical_operand: $ => choice($.logical_and, $.logical_or),

    _logical_atom: $ => choice(
      $.expr,
      $.logical_group,
      seq($.not, $.expr),
      seq($.not, $.logical_group),
    ),

    logical_group: $ => seq(
      $.open_paren,
      choice(
        $.logical_and,
        $.logical_or,
        $.logical_group,
        seq($.expr, repeat1($.with_modifier)),
      ),
      $.close_paren,
    ),

    with_modifier: $ => seq($.with, $.term, $.as, $.term),

    some_decl: $ => seq(
      $.some,
      $.term,
      repeat(seq(',', $.term)),
      repeat(seq($.in, $.expr)),
    ),

    // A lone term closes the expression it stands in: braces around a single
    // term at the start of a body are a query, and an infix operator after a
    // rule value continues that value.
    expr: $ => prec(1, choice(
      $.term,
      $.expr_infix,
      $.expr_parens,
      $.expr_every,
      $.expr_unary,
    )),

    expr_parens: $ => seq($.open_paren, $.expr, $.close_paren),

    expr_call: $ => seq(
      field('func_name', $.fn_name),
      $.open_paren,
      optional(field('func_arguments', $.fn_args)),
      $.close_paren,
    ),

    fn_name: $ => seq($.var, optional(seq('.', $.var))),

    fn_args: $ => seq($.expr, repeat(seq(',', $.expr))),

    expr_infix: $ => prec.left(PREC.infix, seq($.expr, $.infix_operator, $.expr)),

    expr_every: $ => seq(
      $.every,
      $.var,
      repeat(seq(',', $.var)),
      $.in,
      choice($.term, $.expr_infix),
      $.open_curly,
      $.query,
      $.close_curly,
    ),

    // The operand of a prefix minus is the whole infix chain after it.
    expr_unary: $ => prec.right(PREC.unary, seq('-', $.expr)),

    term: $ => choice($.ref, $.scalar, $.membership),

    array_compr: $ => seq($.open_bracket, $.term, '|', $.query, $.close_bracket),

    set_compr: $ => seq($.open_curly, $.term, '|', $.query, $.close_curly),

    object_compr: $ => seq($.open_curly, $.object_item, '|', $.query, $.close_curly),

    infix_operator: $ => choice(
      $.assignment_operator,
      $.bool_operator,
      $.arith_operator,
      $.bin_operator,
    ),

    assignment_operator: $ => choice($.assignment, $.unification),

    assignment: _ => ':=',

    unification: _ => '=',

    bool_operator: _ => choice('==', '!=', '<', '>', '>=', '<='),

    arith_operator: _ => choice('-', '+', '*', '/', '%'),

    bin_operator: _ => choice('|', '&'),

    ref: $ => prec.left(PREC.ref, seq(
      choice(
        $.var,
        $.expr_call,
        $.array,
        $.object,
        $.set,
        $.array_compr,
        $.object_compr,
        $.set_compr,
      ),
      repeat($.ref_arg),
    )),

    ref_arg: $ => choice($.ref_arg_brack, $.ref_arg_dot),

    ref_arg_brack: $ => seq(
      $.open_bracket,
      choice('_', $.var, $.scalar, $.array, $.object, $.set),
      $.close_bracket,
    ),

    // Where a body may follow, a dotted name before "(" ends as a reference.
    ref_arg_dot: $ => prec(PREC.ref, seq('.', $.var)),

    var: _ => /[A-Za-z_][A-Za-z0-9_]*/,

    scalar: $ => choice('null', $.number, $.string, $.boolean),

    string: $ => choice(
      $.quoted_string,
      $.raw_string,
      $.interpolated_string_double,
      $.interpolated_string_raw,
    ),

    quoted_string: _ => seq(
      '"',
      optional(alias(
        token.immediate(/([^\x22\\\n]|\\([\x22\/\\bfnrt]|u[0-9A-Fa-f]{4}))+/),
        'string_content',
      )),
      '"',
    ),

    raw_string: _ => seq('`', repeat(token.immediate(/[^\x60]+/)), '`'),

    interpolated_string_double: $ => seq(
      '$"',
      repeat(choice(
        token.immediate(/[^\x22\\{\n]+/),
        $.string_escape,
        $.interpolation_escape,
        $.interpolation,
      )),
      '"',
    ),

    interpolated_string_raw: $ => seq(
      '$`',
      repeat(choice(
        token.immediate(/[^\x60{]+/),
        $.interpolation_escape,
        $.interpolation,
      )),
      '`',
    ),

    interpolation: $ => seq('{', $.expr, '}'),

    string_escape: _ => token.immediate(/\\([\x22\/\\bfnrt]|u[0-9A-Fa-f]{4})/),

    interpolation_escape: _ => token.immediate(/\\[{}]/),

    array: $ => seq(
      $.open_bracket,
      $.term,
      repeat(seq(',', $.term)),
      optional(','),
      $.close_bracket,
    ),

    object: $ => seq(
      $.open_curly,
      $.object_item,
      repeat(seq(',', $.object_item)),
      optional(','),
      $.close_curly,
    ),

    object_item: $ => seq(
      field('key', choice($.ref, $.scalar)),
      ':',
      field('value', $.term),
    ),

    set: $ => choice($.non_empty_set, $.empty_set),

    non_empty_set: $ => seq(
      $.open_curly,
      $.term,
      repeat(seq(',', $.term)),
      optional(','),
      $.close_curly,
    ),

    empty_set: _ => seq('set(', ')'),

    // Below string content, so that a "#" inside a quoted string stays
    // content unless the content cannot go on.
    comment: _ => token(prec(-1, /#[^\n]*/)),

    boolean: _ => choice('true', 'false'),

    membership: $ => prec.left(PREC.membership, choice(
      seq($.term, $.in, $.term),
      seq($.term, ',', $.term, $.in, $.term),
    )),

    close_paren: _ => ')',
    open_curly: _ => '{',
    close_curly: _ => '}',

    open_paren: _ => '(',
    open_bracket: _ => '[',
    close_bracket: _ => ']',

    number: _ => /[0-9]+(\.[0-9]+)?|\.[0-9]+/,

    not: _ => 'not',
    and: _ => 'and',
    or: _ => 'or',
    with: _ => 'with',
    as: _ => 'as',
    in: _ => 'in',
    if: _ => 'if',
    every: _ => 'every',
    else: _ => 'else',
    package: _ => 'package',
    import: _ => 'import',
    contains: _ => 'contains',
    some: _ => 'some',
    default: _ => 'default',

    keyword: _ => /[a-z]+/,
  },
});
