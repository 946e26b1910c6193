// Cedar authorization policies: a set of permit and forbid policies with a
// scope, when, unless and advice clauses, templates with slots, annotations
// and the expression language.  The grammar is lenient: closing brackets,
// braces and parentheses, the ";" after a policy, clause bodies, constraint
// and operator operands and closing quotes may be left out, so that text
// being typed still parses.

const PREC = {
  if: 1,
  or: 2,
  and: 3,
  relation: 4,
  additive: 5,
  multiplicative: 6,
  unary: 7,
  member: 8,
};

const BINARY_OPERATORS = [
  [PREC.or, ['||', '|']],
  [PREC.and, ['&&', '&']],
  [PREC.relation, ['==', '!=', '<', '<=', '>', '>=', '=', 'in']],
  [PREC.additive, ['+', '-']],
  [PREC.multiplicative, ['*', '/', '%']],
];

// Items separated by commas; the list may be empty and take one trailing
// comma.
const commaList = item => seq(optional(seq(item, repeat(seq(',', item)))), optional(','));

// Items separated by commas, possibly none, without a trailing comma.
const argumentList = item => optional(seq(item, repeat(seq(',', item))));

module.exports = grammar({
  name: 'cedar',

  extras: $ => [
    /\s/,
    $.comment,
  ],

  word: $ => $.identifier,

  conflicts: $ => [
    [$.annotation],
    [$.record_type],
  ],

  rules: {
    policy_set: $ => repeat($.policy),

    policy: $ => seq(
      repeat($.annotation),
      optional(seq($.template_declaration, repeat($.annotation))),
      $.effect,
      optional(seq('(', optional($.scope), optional(')'))),
      repeat(choice($.condition, $.advice)),
      optional(';'),
    ),

    template_declaration: $ => seq(
      'template',
      optional(seq('(', argumentList($.slot), optional(')'))),
      optional('=>'),
    ),

    effect: _ => choice('permit', 'forbid'),

    scope: $ => seq(
      choice($.principal, $.action, $.resource),
      repeat(seq(',', choice($.principal, $.action, $.resource))),
      optional(','),
    ),

    principal: $ => seq('principal', optional($._type_annotation), optional($.scope_constraint)),

    action: $ => seq('action', optional($._type_annotation), optional($.scope_constraint)),

    resource: $ => seq('resource', optional($._type_annotation), optional($.scope_constraint)),

    _type_annotation: $ => seq(':', optional($.type_reference)),

    scope_constraint: $ => choice(
      seq('==', optional(choice($.entity_reference, $.slot))),
      seq('in', optional(choice($.entity_reference, $.entity_list, $.slot))),
      seq(
        'is',
        optional($.name),
        optional(seq('in', optional(choice($.entity_reference, $.slot)))),
      ),
    ),

    condition: $ => seq(
      choice('when', 'unless'),
      optional(seq('{', optional($._expression), optional('}'))),
    ),

    advice: $ => seq(
      'advice',
      optional(seq('{', optional($._expression), optional('}'))),
    ),

    _expression: $ => choice(
      $.if_expression,
      $.binary_expression,
      $.is_expression,
      $.like_expression,
      $.has_expression,
      $.unary_expression,
      $.member_expression,
      $._primary,
    ),

    // Each operand extends as far to the right as it can.
    if_expression: $ => prec.right(PREC.if, seq(
      'if',
      optional($._expression),
      optional(seq('then', optional($._expression))),
      optional(seq('else', optional($._expression))),
    )),

    // An operator may still be waiting for its right operand; a "-" after it
    // then starts that operand rather than subtracting from the incomplete
    // expression.
    binary_expression: $ => choice(
      ...BINARY_OPERATORS.map(([level, operators]) => prec.left(level, seq(
        $._expression,
        choice(...operators),
        $._expression,
      ))),
      ...BINARY_OPERATORS.map(([level, operators]) => prec.right(level, seq(
        $._expression,
        choice(...operators),
      ))),
    ),

    is_expression: $ => prec.left(PREC.relation, seq($._expression, 'is', optional($.name))),

    like_expression: $ => prec.left(PREC.relation, seq($._expression, 'like', optional($.string))),

    has_expression: $ => prec.left(PREC.relation, seq($._expression, 'has', optional($._expression))),

    unary_expression: $ => prec.right(PREC.unary, seq(
      choice('!', '-'),
      optional(choice($._primary, $.member_expression, $.unary_expression)),
    )),

    member_expression: $ => prec(PREC.member, seq($._primary, repeat1($._accessor))),

    _accessor: $ => choice($.field_access, $.method_call, $.index_access),

    field_access: $ => seq('.', $.identifier),

    method_call: $ => seq('.', $.identifier, '(', argumentList($._expression), ')'),

    index_access: $ => seq('[', $.string, ']'),

    _primary: $ => choice(
      $.identifier,
      $.true,
      $.false,
      $.integer,
      $.decimal,
      $.string,
      $.variable,
      $.slot,
      $.entity_reference,
      $.extension_call,
      $.parenthesized_expression,
      $.set_expression,
      $.record_expression,
    ),

    extension_call: $ => seq($.name, '(', argumentList($._expression), ')'),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    set_expression: $ => seq('[', commaList($._expression), ']'),

    record_expression: $ => seq('{', commaList($.record_entry), '}'),

    record_entry: $ => seq(choice($.identifier, $.string), ':', optional($._expression)),

    entity_reference: $ => seq(
      $.identifier,
      repeat(seq('::', $.identifier)),
      '::',
      optional(choice($.string, $.entity_record)),
    ),

    entity_record: $ => seq('{', commaList($.ref_init), '}'),

    ref_init: $ => seq($.identifier, ':', optional($._literal)),

    entity_list: $ => prec.right(seq('[', commaList($.entity_reference), optional(']'))),

    slot: $ => seq(
      '?',
      optional($.identifier),
      optional(seq(':', optional($.type_reference))),
    ),

    variable: _ => choice('principal', 'action', 'resource', 'context'),

    // An effect or template keyword standing where an attribute or
    // annotation name is expected; where both readings survive, the name
    // wins.
    _keyword_identifier: $ => prec.dynamic(1, alias(choice('template', 'permit', 'forbid'), $.identifier)),

    _any_type_reference: $ => $.type_reference,

    _literal: $ => choice($.true, $.false, $._number, $.string),

    // With the ">" optional, a ">" after nested arguments closes the
    // innermost open list.
    type_reference: $ => prec.right(choice(
      seq(
        $.name,
        optional(seq('<', argumentList($.type_reference), optional('>'))),
      ),
      $.record_type,
    )),

    record_type: $ => seq(
      '{',
      commaList($.attribute_declaration),
      optional('}'),
    ),

    attribute_declaration: $ => seq(
      repeat($.annotation),
      choice($._name_identifier, $.string),
      optional('?'),
      ':',
      optional($._any_type_reference),
    ),

    name: $ => seq($.identifier, repeat(seq('::', $.identifier))),

    _number: $ => seq(optional('-'), choice($.integer, $.decimal)),

    true: _ => 'true',
    false: _ => 'false',
    integer: _ => /[0-9]+/,
    decimal: _ => /[0-9]+\.[0-9]+/,

    string: $ => seq(
      '"',
      repeat(choice($.string_content, $.escape_sequence)),
      optional(token.immediate('"')),
    ),

    string_content: _ => token.immediate(/[^\x22\\]+/),

    escape_sequence: _ => token.immediate(/\\([^ux]|x[0-9A-Fa-f]{2}|u\{[0-9A-Fa-f]+\})/),

    annotation: $ => seq(
      '@',
      optional($._name_identifier),
      optional(seq('(', optional($.string), optional(')'))),
    ),

    _name_identifier: $ => choice($.identifier, $._keyword_identifier),

    comment: _ => token(/\/\/[^\n]*/),

    identifier: _ => /[A-Za-z_][A-Za-z0-9_]*/,
  },
});
