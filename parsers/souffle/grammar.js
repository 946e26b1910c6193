// Souffle, a Datalog dialect: declarations of relations, types, components
// and functors, I/O directives, facts and rules with query plans.
//
// Comments and "#line" markers are items, not extras: they may stand only
// between top-level items or between the items of a component body.

const PREC = {
  add: 1,
  multiply: 2,
  // "!" at the start of a conjunct is a negation, not a unary operator.
  negation: 1,
  // "max" or "min" followed by "(" is always a call.
  functor: 1,
};

// An optional first element followed by comma-and-element pairs, so a
// leading comma is accepted.
const list = (element) => seq(optional(element), repeat(seq(',', element)));

const arguments_ = $ => seq('(', list(field('argument', $._argument)), ')');

const aggregate_body = $ => field('body', choice($.atom, seq('{', $.disjunction, '}')));

module.exports = grammar({
  name: 'souffle',

  extras: $ => [/\s/],

  rules: {
    program: $ => repeat(choice(
      $.preprocessor,
      $.block_comment,
      $.line_comment,
      $.pragma,
      $.functor_decl,
      $.component_decl,
      $.component_init,
      $.directive,
      $._rule,
      $.relation_decl,
      $.legacy_type_decl,
      $.type_decl,
    )),

    preprocessor: $ => seq('#line', field('line', /[0-9]+/), field('file', $.string)),

    block_comment: $ => seq(
      '/*',
      token.immediate(/[^*]*\*+([^/*][^*]*\*+)*/),
      '/',
    ),

    line_comment: $ => seq('//', token.immediate(/[^\n]*/), alias(/\n+/, '\n')),

    pragma: $ => seq('.pragma', field('key', $.string), optional(field('value', $.string))),

    functor_decl: $ => seq(
      '.functor',
      field('name', $.ident),
      '(',
      list(choice(field('type', $._type_name), field('attribute', $.attribute))),
      ')',
      ':',
      field('return', $._type_name),
      optional('stateful'),
    ),

    component_decl: $ => seq(
      '.comp',
      field('type', $.component_type),
      optional(seq(
        ':',
        field('super', $.component_type),
        repeat(seq(',', field('super', $.component_type))),
      )),
      '{',
      field('body', repeat(choice(
        seq('.override', $.ident),
        $.preprocessor,
        $.block_comment,
        $.line_comment,
        $.component_decl,
        $.component_init,
        $.directive,
        $._rule,
        $.relation_decl,
        $.type_decl,
      ))),
      '}',
    ),

    component_type: $ => seq(
      field('name', $.ident),
      optional(seq(
        '<',
        field('param', $.ident),
        repeat(seq(',', field('param', $.ident))),
        '>',
      )),
    ),

    component_init: $ => seq(
      '.init',
      field('name', $.ident),
      '=',
      field('component', $.component_type),
    ),

    directive: $ => seq(
      field('directive', $._directive_qualifier),
      field('relation', $.qualified_name),
      repeat(seq(',', field('relation', $.qualified_name))),
      optional(seq(
        '(',
        list(seq(field('key', $.ident), '=', field('value', $._directive_value))),
        ')',
      )),
    ),

    _directive_qualifier: $ => choice('.input', '.limitsize', '.output', '.printsize'),

    _directive_value: $ => choice($.string, $.ident, $.number),

    bool: $ => choice('true', 'false'),

    _rule: $ => choice($.monotonic_rule, $.subsumptive_rule, $.fact),

    monotonic_rule: $ => seq(
      field('head', $.atom),
      field('head', repeat(seq(',', $.atom))),
      ':-',
      field('body', $.disjunction),
      '.',
      optional(field('plan', $.query_plan)),
    ),

    subsumptive_rule: $ => seq(
      field('subsumed', $.atom),
      '<=',
      field('subsumes', $.atom),
      ':-',
      field('body', $.disjunction),
      '.',
      optional(field('plan', $.query_plan)),
    ),

    query_plan: $ => {
      const item = seq(
        field('number', /[0-9]+/),
        ':',
        '(',
        list(field('order', /[0-9]+/)),
        ')',
      );
      return seq('.plan', item, repeat(seq(',', item)));
    },

    disjunction: $ => seq($.conjunction, repeat(seq(';', $.conjunction))),

    negation: $ => prec(PREC.negation, '!'),

    conjunction: $ => {
      const conjunct = seq(
        repeat($.negation),
        choice($._constraint, seq('(', $.disjunction, ')')),
      );
      return seq(conjunct, repeat(seq(',', conjunct)));
    },

    _constraint: $ => choice($.bool, $.match, $.contains, $.comparison, $.atom),

    match: $ => seq('match', arguments_($)),

    contains: $ => seq('contains', arguments_($)),

    comparison: $ => seq(
      field('left', $._argument),
      field('operator', choice('<', '>', '=', '<=', '!=', '>=')),
      field('right', $._argument),
    ),

    fact: $ => seq(field('atom', $.atom), '.'),

    atom: $ => seq(field('relation', $.qualified_name), arguments_($)),

    _argument: $ => choice(
      $.nil,
      $.anonymous,
      seq('(', $._argument, ')'),
      $.adt_constructor,
      $.record_constructor,
      $.constant,
      $.variable,
      $.as,
      $.functor_call,
      $.aggregator,
      $.unary_op,
      $.binary_op,
    ),

    adt_constructor: $ => seq(
      '$',
      field('constructor', $.qualified_name),
      optional(arguments_($)),
    ),

    record_constructor: $ => seq('[', list($._argument), ']'),

    constant: $ => choice($.ipv4, $.string, $.number),

    ipv4: $ => /[0-9]{0,3}\.[0-9]{0,3}\.[0-9]{0,3}\.[0-9]{0,3}/,

    string: $ => /"([^"]|\\")*"/,

    number: $ => choice($.unsigned, $.integer, $.float),

    integer: $ => choice($.hex, $.binary, $.decimal),

    decimal: $ => prec(0, /-?[0-9]+/),

    unsigned: $ => /[0-9]+u/,

    hex: $ => /0x[0-9A-Fa-f]+/,

    binary: $ => /0b[01]+/,

    float: $ => prec(0, /-?[0-9]+\.[0-9]+/),

    nil: $ => 'nil',

    anonymous: $ => '_',

    variable: $ => $.ident,

    as: $ => seq(
      'as',
      '(',
      field('expr', $._argument),
      ',',
      field('type', $._type_name),
      ')',
    ),

    functor_call: $ => seq(
      field('functor', choice($.user_defined_functor, $.intrinsic_functor)),
      arguments_($),
    ),

    user_defined_functor: $ => seq('@', field('name', $.ident)),

    intrinsic_functor: $ => prec(PREC.functor, choice(
      'acos', 'acosh', 'asin', 'asinh', 'atan', 'atanh', 'cos', 'cosh',
      'exp', 'log', 'sin', 'sinh', 'tan', 'tanh', 'autoinc', 'cat',
      'max', 'min', 'ord', 'strlen', 'substr',
      'to_float', 'to_number', 'to_string', 'to_unsigned',
    )),

    aggregator: $ => choice(
      $.range,
      seq(
        field('aggregator', choice('max', 'min', 'mean', 'sum')),
        field('head', $._argument),
        ':',
        aggregate_body($),
      ),
      seq('count', ':', aggregate_body($)),
    ),

    range: $ => seq(
      'range',
      '(',
      field('low', $._argument),
      ',',
      field('high', $._argument),
      optional(seq(',', field('step', $._argument))),
      ')',
    ),

    _unary_operator: $ => choice('!', 'bnot', 'lnot', '-', '~'),

    unary_op: $ => seq(
      field('operator', $._unary_operator),
      field('operand', $._argument),
    ),

    binary_op: $ => {
      const levels = [
        [PREC.multiply, '/'],
        [PREC.add, ['-', '+']],
        [PREC.multiply, [
          '*', '%', '^', 'land', 'lor', 'lxor', 'band', 'bor', 'bxor',
          'bshl', 'bshr', 'bshru', '&', '|', '&&', '||', '**', '^^',
          '<<', '>>', '>>>',
        ]],
      ];
      return choice(...levels.map(([p, ops]) => prec.left(p, seq(
        field('left', $._argument),
        field('operator', Array.isArray(ops) ? choice(...ops) : ops),
        field('right', $._argument),
      ))));
    },

    relation_decl: $ => seq(
      '.decl',
      optional(field('head', $.ident)),
      field('head', repeat(seq(',', $.ident))),
      '(',
      list(field('attribute', $.attribute)),
      ')',
      field('qualifier', repeat($._relation_qualifier)),
      optional(field('choice', $.choice_domain)),
    ),

    _relation_qualifier: $ => choice(
      'brie', 'btree', 'btree_delete', 'eqrel', 'inline', 'magic',
      'no_inline', 'no_magic', 'override', 'overridable', 'input',
      'output', 'printsize',
    ),

    choice_domain: $ => {
      const entry = choice($.ident, seq('(', $.ident, repeat(seq(',', $.ident)), ')'));
      return seq('choice-domain', entry, repeat(seq(',', entry)));
    },

    legacy_type_decl: $ => seq(
      field('supertype', choice('.number_type', '.symbol_type')),
      field('subtype', $._type_name),
    ),

    type_decl: $ => seq('.type', choice(
      $.legacy_bare_type_decl,
      $.subtype,
      $.type_synonym,
      $.type_union,
      $.type_record,
      $.adt,
    )),

    legacy_bare_type_decl: $ => field('name', $.ident),

    subtype: $ => seq(field('left', $.ident), '<:', field('right', $._type_name)),

    type_synonym: $ => seq(field('left', $.ident), '=', field('right', $._type_name)),

    type_union: $ => seq(
      field('left', $.ident),
      '=',
      field('branch', $._type_name),
      field('branch', repeat1(seq('|', $._type_name))),
    ),

    type_record: $ => seq(
      field('left', $.ident),
      '=',
      '[',
      list(field('field', $.attribute)),
      ']',
    ),

    adt: $ => seq(
      field('left', $.ident),
      '=',
      field('branch', $._adt_branch),
      field('branch', repeat(seq('|', $._adt_branch))),
    ),

    _adt_branch: $ => seq(
      field('constructor', $.ident),
      '{',
      list(field('field', $.attribute)),
      '}',
    ),

    _type_name: $ => choice($.primitive_type, $.qualified_name),

    primitive_type: $ => choice('number', 'symbol', 'unsigned', 'float'),

    attribute: $ => seq(field('var', $.ident), ':', field('type', $._type_name)),

    // A "." after a name at the end of a rule body ends the rule.
    qualified_name: $ => prec.left(seq($.ident, repeat(seq('.', $.ident)))),

    ident: $ => /[?A-Za-z_][?0-9A-Za-z_]*/,
  },
});
