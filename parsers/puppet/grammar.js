// Puppet manifests: classes, defined types, nodes, resources with their
// defaults, collectors and relations, conditionals, case statements and
// selectors, functions with lambdas, data types, strings with interpolation
// and regular expressions. Everything is lexed by the generated lexer.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  statement_end: -1,
  reference: 1,
  relation: 1,
  assignment: 2,
  or: 3,
  and: 4,
  compare: 5,
  equal: 6,
  shift: 7,
  additive: 8,
  multiplicative: 9,
  match: 10,
  in: 11,
  unary: 12,
  call: 13,
};

// The items of an include or tag list end the statement where they could
// also go on as an expression.
const statementItems = rule => seq(rule, repeat(prec(PREC.statement_end, seq(',', rule))));

module.exports = grammar({
  name: 'puppet',

  extras: $ => [
    /[\t-\r ]/,
    $.comment,
  ],

  supertypes: $ => [
    $.statement,
    $.type,
    $.expression,
    $.literal,
  ],

  conflicts: $ => [
    // At statement level a value may end the statement or go on as an
    // expression before "-", "*" or "(".
    [$.statement, $.expression],
    [$.statement, $.literal],
  ],

  rules: {
    source_file: $ => repeat($.statement),

    statement: $ => choice(
      $.class_definition,
      $.node_definition,
      $.defined_resource_type,
      $.type_declaration,
      $.assignment,
      $.relation,
      $.function_declaration,
      $.resource_declaration,
      $.require_statement,
      $.include_statement,
      $.tag_statement,
      $.if_statement,
      $.unless_statement,
      $.case_statement,
      $.iterator_statement,
      $.resource_collector,
      $.resource_default,
      $.selector,
      $.function_call,
      $.variable,
      $.hash,
      $.resource_reference,
      $.string,
      $._identifier,
      $.class_identifier,
    ),

    block: $ => seq('{', repeat($.statement), '}'),

    class_definition: $ => seq(
      'class',
      choice($._identifier, $.class_identifier),
      optional($.parameter_list),
      optional($.class_inherits),
      $.block,
    ),

    parameter_list: $ => seq(
      '(',
      optional(seq(commaSep1($.parameter), optional(','))),
      ')',
    ),

    parameter: $ => seq(
      optional($.type),
      $.variable,
      optional(seq('=', $.expression)),
    ),

    class_inherits: $ => seq('inherits', choice($._identifier, $.class_identifier)),

    node_definition: $ => seq('node', commaSep1($.node_name), $.block),

    node_name: $ => choice($.identifier, $.string, $.default),

    defined_resource_type: $ => seq(
      'define',
      choice($._identifier, $.class_identifier),
      optional($.parameter_list),
      $.block,
    ),

    type_declaration: $ => seq(
      'type',
      choice($._identifier, $.class_identifier),
      '=',
      $.type,
    ),

    assignment: $ => prec.right(PREC.assignment, seq(
      $.variable,
      choice('=', '+='),
      $.expression,
    )),

    relation: $ => prec.left(PREC.relation, seq(
      $.statement,
      choice('->', '~>'),
      $.statement,
    )),

    lambda: $ => choice(
      $.block,
      seq('|', optional(commaSep1($.variable)), '|', $.block),
    ),

    function_declaration: $ => seq(
      'function',
      choice($._identifier, $.class_identifier),
      optional($.parameter_list),
      optional(seq('>>', $.type)),
      $.block,
    ),

    resource_declaration: $ => seq(
      optional(choice(field('virtual', '@'), field('exported', '@@'))),
      field('type', choice($._identifier, $.class_identifier)),
      '{',
      $._resource_block,
      repeat(seq(';', $._resource_block)),
      optional(';'),
      '}',
    ),

    _resource_block: $ => seq(
      field('title', $.expression),
      ':',
      optional(seq(commaSep1($.attribute), optional(','))),
    ),

    attribute: $ => seq(
      field('name', choice($.identifier, $.number, $.regex, $.string, $.variable)),
      '=>',
      field('value', choice($.expression, $.selector)),
    ),

    require_statement: $ => seq(
      'require',
      choice($._identifier, $.class_identifier, $.string),
    ),

    include_statement: $ => prec(PREC.statement_end, seq(
      'include',
      statementItems(choice(
        $._identifier,
        $.class_identifier,
        $.function_call,
        $.string,
        $.variable,
      )),
    )),

    tag_statement: $ => prec(PREC.statement_end, seq(
      'tag',
      statementItems(choice(
        $._identifier,
        $.class_identifier,
        $.parenthesized_expression,
        $.string,
        $.variable,
      )),
    )),

    if_statement: $ => seq(
      'if',
      $.expression,
      $.block,
      repeat($.elsif_statement),
      optional($.else_statement),
    ),

    elsif_statement: $ => seq('elsif', $.expression, $.block),

    else_statement: $ => seq('else', $.block),

    unless_statement: $ => seq('unless', $.expression, $.block),

    case_statement: $ => seq(
      'case',
      $.expression,
      '{',
      repeat($.case_item),
      optional($.default_case),
      '}',
    ),

    case_item: $ => seq(commaSep1($.expression), ':', $.block),

    default_case: $ => seq('default', ':', $.block),

    iterator_statement: $ => seq(
      field('iterator', $.expression),
      '|',
      optional(commaSep1($.variable)),
      '|',
      $.block,
    ),

    resource_collector: $ => seq(
      $.identifier,
      choice('<<|', '<|'),
      optional($.search_expression),
      choice('|>>', '|>'),
    ),

    resource_default: $ => prec(PREC.reference, seq(
      field('type', choice($.resource_reference, $._identifier, $.class_identifier)),
      '{',
      optional(seq(commaSep1($.attribute), optional(','))),
      '}',
    )),

    selector: $ => seq(
      choice($.assignment, $.variable),
      '?',
      '{',
      optional(seq(commaSep1($.attribute), optional(','))),
      '}',
    ),

    type: $ => choice(
      $.identifier,
      $.builtin_type,
      $.composite_type,
      $.attribute_type,
      $.array_type,
      $.class_identifier,
    ),

    builtin_type: _ => choice(
      'Boolean', 'Integer', 'Float', 'String', 'Array', 'Hash',
      'Regexp', 'Variant', 'Data', 'Undef', 'Default', 'File',
    ),

    composite_type: $ => prec(PREC.reference, seq(
      $.identifier,
      '[',
      commaSep1(choice($.type, $.string)),
      optional(','),
      ']',
    )),

    attribute_type: $ => seq(
      '{',
      optional(seq(commaSep1($.attribute_type_entry), optional(','))),
      '}',
    ),

    attribute_type_entry: $ => seq(
      field('name', choice($.identifier, $.string)),
      '=>',
      field('value', choice($.number, $.type, $.string)),
    ),

    array_type: $ => prec(PREC.reference, choice(
      seq('[', ']'),
      seq($.type, '[', optional(commaSep1(choice($.number, $.type, $.default))), ']'),
    )),

    search_expression: $ => seq(
      $.identifier,
      choice('==', '!='),
      $.literal,
    ),

    expression: $ => choice(
      $.unary_expression,
      $.binary_expression,
      $.parenthesized_expression,
      $.function_call,
      $.field_expression,
      $.variable,
      $.array,
      $.hash,
      $.literal,
      $._identifier,
      $.class_identifier,
    ),

    unary_expression: $ => prec(PREC.unary, seq(
      field('operator', choice('!', '-', '*')),
      field('argument', $.expression),
    )),

    binary_expression: $ => choice(
      ...[
        [PREC.or, 'or'],
        [PREC.and, 'and'],
        [PREC.compare, choice('>', '>=', '<=', '<')],
        [PREC.equal, choice('==', '!=')],
        [PREC.shift, choice('<<', '>>')],
        [PREC.additive, choice('+', '-')],
        [PREC.multiplicative, choice('*', '/', '%')],
        [PREC.match, choice('=~', '!~')],
        [PREC.in, 'in'],
      ].map(([precedence, operator]) => prec.left(precedence, seq(
        field('left', $.expression),
        field('operator', operator),
        field('right', $.expression),
      ))),
    ),

    parenthesized_expression: $ => seq('(', $.expression, ')'),

    function_call: $ => prec.left(PREC.call, seq(
      $.expression,
      '(',
      optional(seq(commaSep1($.expression), optional(','))),
      ')',
      optional($.lambda),
    )),

    field_expression: $ => prec.left(PREC.call, seq(
      $.expression,
      '.',
      choice($._identifier, $.class_identifier),
    )),

    variable: $ => seq('$', choice($._identifier, $.class_identifier)),

    array: $ => seq(
      '[',
      optional(seq(commaSep1($.expression), optional(','))),
      ']',
    ),

    hash: $ => seq(
      '{',
      optional(seq(commaSep1($.attribute), optional(','))),
      '}',
    ),

    literal: $ => choice(
      $.number,
      $.float,
      $.regex,
      $.undef,
      $.resource_reference,
      $.string,
      $.boolean,
    ),

    resource_reference: $ => prec(PREC.reference, seq(
      choice($.identifier, $.variable, $.resource_reference),
      '[',
      commaSep1(choice($.identifier, $.variable, $.string)),
      ']',
    )),

    string: $ => choice(
      seq(
        '"',
        repeat(choice($.string_content, $._escape_sequence, $.variable, $.interpolation)),
        '"',
      ),
      seq(
        '\'',
        repeat(choice(
          alias(token(prec(1, /[^'\\]+/)), $.string_content),
          $._escape_sequence,
        )),
        '\'',
      ),
    ),

    _escape_sequence: $ => choice(
      $.escape_sequence,
      /\\[^xu]/,
    ),

    interpolation: $ => seq('${', choice($.expression, $.if_statement), '}'),

    boolean: _ => choice('true', 'false'),

    default: _ => 'default',

    _identifier: $ => $.identifier,

    class_identifier: $ => seq(
      choice('$', $.identifier),
      '::',
      $.identifier,
      repeat(seq('::', $.identifier)),
    ),

    number: _ => /0|[1-9][0-9_]*|0x[0-9A-Fa-f][0-9A-Fa-f_]*/,

    float: _ => /-?[0-9]+\.[0-9]*(e-?[0-9]+)?/,

    // Comments are no part of string text.
    string_content: _ => token(prec(1, /[^"$\\]+/)),

    escape_sequence: _ => token(prec(1, seq('\\', choice(
      /["'?\\abfnrtv]/,
      /[0-7]{2,3}/,
      /x[0-9A-Fa-f]{2}/,
      /u[0-9A-Fa-f]{4}/,
      /u\{[0-9A-Fa-f]+\}/,
      /U[0-9A-Fa-f]{8}/,
    )))),

    regex: _ => /\/[^*]([^\/]|\\\/)*\//,

    undef: _ => 'undef',

    identifier: _ => /[A-Za-z_][A-Za-z0-9_]*/,

    // A block comment yields to the division operator.
    comment: _ => token(choice(
      /#[^\r\n]*/,
      prec(-1, /\/\*[^*]*\*+([^/*][^*]*\*+)*\//),
    )),
  },
});
