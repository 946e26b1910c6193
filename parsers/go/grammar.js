// Go source files.
//
// The grammar is lenient where the compiler is strict: any statement may stand
// at the top level, the package clause may be missing or repeated, and a
// function declaration may lack a body. Statements end with a line feed, a
// semicolon or a NUL; the line-feed token exists only in parse states that can
// take a terminator, everywhere else line feeds are skipped as white space.
//
// Names that may be types or expressions are left to the GLR parser, which
// ranks the readings by dynamic precedence.
//
// The templ grammar requires this file and extends it: keep the rule order,
// it decides the symbol numbers both libraries share.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  primary: 7,
  unary: 6,
  multiplicative: 5,
  additive: 4,
  comparative: 3,
  and: 2,
  or: 1,
  composite_literal: -1,
};

const multiplicativeOperators = ['*', '/', '%', '<<', '>>', '&', '&^'];
const additiveOperators = ['+', '-', '|', '^'];
const comparativeOperators = ['==', '!=', '<', '<=', '>', '>='];
const assignmentOperators = ['='].concat(
  multiplicativeOperators.map((operator) => operator + '='),
  additiveOperators.map((operator) => operator + '='),
);

// The three statement terminators: line feeds, ";" and NUL (which the lexer
// also produces, empty, at the end of the input where a terminator is due).
const terminator = choice(/\n+/, ';', '\0');

const DS = '[0-9](_?[0-9])*';
const HS = '[0-9a-fA-F](_?[0-9a-fA-F])*';
const EXP = `[eE][+-]?${DS}`;
const PEXP = `[pP][+-]?${DS}`;

const intLiteral = [
  '0(_?[0-7])*',
  '[1-9](_?[0-9])*',
  '0[xX](_?[0-9a-fA-F])+',
  '0[bB](_?[01])+',
  '0[oO](_?[0-7])+',
];
const floatLiteral = [
  `${DS}\\.(${DS})?(${EXP})?`,
  `${DS}${EXP}`,
  `\\.${DS}(${EXP})?`,
  `0[xX]((_?[0-9a-fA-F])+(\\.(${HS})?)?|\\.${HS})${PEXP}`,
];

const regexOf = (alternatives) => new RegExp(alternatives.map((a) => `(${a})`).join('|'));

function anyType($) {
  return choice($.parenthesized_type, $._simple_type);
}

function stringLiteral($) {
  return choice($.raw_string_literal, $.interpreted_string_literal);
}

function result($) {
  return field('result', optional(choice($.parameter_list, $._simple_type)));
}

// A label with no statement after it, only ever shown as labeled_statement.
// The rule is visible (under its alias), so the statement lists that hold it
// do not take its `label` field as one of their own.
function labelOnly($) {
  return alias($.label_only_statement, $.labeled_statement);
}

module.exports = grammar({
  name: 'go',

  word: $ => $.identifier,

  extras: $ => [
    $.comment,
    /\s/,
  ],

  // The top-level declarations, the only items that may end the file without
  // a terminator. Inlined: it has no symbol of its own.
  inline: $ => [$._top_level_declaration],

  supertypes: $ => [
    $._expression,
    $._simple_type,
    $._statement,
    $._simple_statement,
  ],

  conflicts: $ => [
    [$._simple_type, $._expression],
    [$._simple_type, $.generic_type, $._expression],
    [$.qualified_type, $._expression],
    [$.generic_type, $._simple_type],
    [$.parameter_declaration, $._simple_type],
    [$.type_parameter_declaration, $._simple_type, $._expression],
    [$.type_parameter_declaration, $._expression],
    [$.type_parameter_declaration, $._simple_type, $.generic_type, $._expression],
  ],

  rules: {
    source_file: $ => seq(
      repeat(choice(
        seq($._statement, terminator),
        seq($._top_level_declaration, terminator),
      )),
      // The last item needs no terminator: the empty terminator that the
      // lexer gives at the end of the input comes only in lexing modes that
      // do not admit the end, and a statement's last mode may admit it.
      optional(choice($._top_level_declaration, $._statement)),
    ),

    _top_level_declaration: $ => choice(
      $.package_clause,
      $.import_declaration,
      $.function_declaration,
      $.method_declaration,
    ),

    package_clause: $ => seq('package', alias($.identifier, $.package_identifier)),

    import_declaration: $ => seq('import', choice($.import_spec, $.import_spec_list)),

    import_spec: $ => seq(
      optional(field('name', choice(
        $.dot,
        $.blank_identifier,
        alias($.identifier, $.package_identifier),
      ))),
      field('path', stringLiteral($)),
    ),

    dot: _ => '.',

    blank_identifier: _ => '_',

    import_spec_list: $ => seq(
      '(',
      optional(seq(
        $.import_spec,
        repeat(seq(terminator, $.import_spec)),
        optional(terminator),
      )),
      ')',
    ),

    _declaration: $ => choice(
      $.const_declaration,
      $.type_declaration,
      $.var_declaration,
    ),

    const_declaration: $ => seq(
      'const',
      choice(
        $.const_spec,
        seq('(', repeat(seq($.const_spec, terminator)), ')'),
      ),
    ),

    const_spec: $ => prec.left(seq(
      field('name', commaSep1($.identifier)),
      optional(seq(
        optional(field('type', anyType($))),
        '=',
        field('value', $.expression_list),
      )),
    )),

    var_declaration: $ => seq('var', choice($.var_spec, $.var_spec_list)),

    var_spec: $ => seq(
      commaSep1(field('name', $.identifier)),
      choice(
        seq(
          field('type', anyType($)),
          optional(seq('=', field('value', $.expression_list))),
        ),
        seq('=', field('value', $.expression_list)),
      ),
    ),

    var_spec_list: $ => seq(
      '(',
      repeat(seq($.var_spec, terminator)),
      ')',
    ),

    function_declaration: $ => prec.right(1, seq(
      'func',
      field('name', $.identifier),
      field('type_parameters', optional($.type_parameter_list)),
      field('parameters', $.parameter_list),
      result($),
      field('body', optional($.block)),
    )),

    method_declaration: $ => prec.right(1, seq(
      'func',
      field('receiver', $.parameter_list),
      field('name', alias($.identifier, $.field_identifier)),
      field('parameters', $.parameter_list),
      result($),
      field('body', optional($.block)),
    )),

    type_parameter_list: $ => seq(
      '[',
      commaSep1($.type_parameter_declaration),
      optional(','),
      ']',
    ),

    type_parameter_declaration: $ => seq(
      commaSep1(field('name', $.identifier)),
      field('type', alias($.type_elem, $.type_constraint)),
    ),

    parameter_list: $ => seq(
      '(',
      optional(commaSep1(choice($.parameter_declaration, $.variadic_parameter_declaration))),
      optional(','),
      ')',
    ),

    parameter_declaration: $ => seq(
      optional(commaSep1(field('name', $.identifier))),
      field('type', anyType($)),
    ),

    variadic_parameter_declaration: $ => seq(
      field('name', optional($.identifier)),
      '...',
      field('type', anyType($)),
    ),

    type_alias: $ => seq(
      field('name', alias($.identifier, $.type_identifier)),
      field('type_parameters', optional($.type_parameter_list)),
      '=',
      field('type', anyType($)),
    ),

    type_declaration: $ => seq(
      'type',
      choice(
        $.type_spec,
        $.type_alias,
        seq(
          '(',
          optional(seq(
            choice($.type_spec, $.type_alias),
            repeat(seq(terminator, choice($.type_spec, $.type_alias))),
            optional(terminator),
          )),
          ')',
        ),
      ),
    ),

    type_spec: $ => seq(
      field('name', alias($.identifier, $.type_identifier)),
      field('type_parameters', optional($.type_parameter_list)),
      field('type', anyType($)),
    ),

    expression_list: $ => commaSep1($._expression),

    parenthesized_type: $ => seq('(', anyType($), ')'),

    _simple_type: $ => choice(
      prec.dynamic(-1, alias($.identifier, $.type_identifier)),
      $.generic_type,
      $.qualified_type,
      $.pointer_type,
      $.struct_type,
      $.interface_type,
      $.array_type,
      $.slice_type,
      prec.dynamic(3, $.map_type),
      $.channel_type,
      $.function_type,
      $.negated_type,
    ),

    generic_type: $ => prec.dynamic(1, seq(
      field('type', choice(
        alias($.identifier, $.type_identifier),
        $.qualified_type,
        $.negated_type,
      )),
      field('type_arguments', $.type_arguments),
    )),

    type_arguments: $ => prec.dynamic(2, seq(
      '[',
      commaSep1($.type_elem),
      optional(','),
      ']',
    )),

    pointer_type: $ => prec(PREC.unary, seq('*', anyType($))),

    array_type: $ => prec.right(seq(
      '[',
      field('length', $._expression),
      ']',
      field('element', anyType($)),
    )),

    implicit_length_array_type: $ => seq(
      '[',
      '...',
      ']',
      field('element', anyType($)),
    ),

    slice_type: $ => prec.right(seq(
      '[',
      ']',
      field('element', anyType($)),
    )),

    struct_type: $ => seq('struct', $.field_declaration_list),

    negated_type: $ => prec.left(seq('~', anyType($))),

    field_declaration_list: $ => seq(
      '{',
      optional(seq(
        $.field_declaration,
        repeat(seq(terminator, $.field_declaration)),
        optional(terminator),
      )),
      '}',
    ),

    field_declaration: $ => seq(
      choice(
        seq(
          commaSep1(field('name', alias($.identifier, $.field_identifier))),
          field('type', anyType($)),
        ),
        seq(
          optional('*'),
          field('type', choice(
            alias($.identifier, $.type_identifier),
            $.qualified_type,
            $.generic_type,
          )),
        ),
      ),
      field('tag', optional(stringLiteral($))),
    ),

    interface_type: $ => seq(
      'interface',
      '{',
      optional(seq(
        choice($.method_elem, $.type_elem),
        repeat(seq(terminator, choice($.method_elem, $.type_elem))),
        optional(terminator),
      )),
      '}',
    ),

    method_elem: $ => seq(
      field('name', alias($.identifier, $.field_identifier)),
      field('parameters', $.parameter_list),
      result($),
    ),

    type_elem: $ => seq(anyType($), repeat(seq('|', anyType($)))),

    map_type: $ => prec.right(seq(
      'map',
      '[',
      field('key', anyType($)),
      ']',
      field('value', anyType($)),
    )),

    channel_type: $ => prec.left(choice(
      seq('chan', field('value', anyType($))),
      seq('chan', '<-', field('value', anyType($))),
      prec(PREC.unary, seq('<-', 'chan', field('value', anyType($)))),
    )),

    function_type: $ => prec.right(seq(
      'func',
      field('parameters', $.parameter_list),
      result($),
    )),

    block: $ => seq('{', optional($.statement_list), '}'),

    statement_list: $ => choice(
      seq(
        $._statement,
        repeat(seq(terminator, $._statement)),
        optional(seq(terminator, optional(labelOnly($)))),
      ),
      labelOnly($),
    ),

    _statement: $ => choice(
      $._declaration,
      $._simple_statement,
      $.return_statement,
      $.go_statement,
      $.defer_statement,
      $.if_statement,
      $.for_statement,
      $.expression_switch_statement,
      $.type_switch_statement,
      $.select_statement,
      $.labeled_statement,
      $.fallthrough_statement,
      $.break_statement,
      $.continue_statement,
      $.goto_statement,
      $.block,
      $.empty_statement,
    ),

    empty_statement: _ => ';',

    _simple_statement: $ => choice(
      $.expression_statement,
      $.send_statement,
      $.inc_statement,
      $.dec_statement,
      $.assignment_statement,
      $.short_var_declaration,
    ),

    expression_statement: $ => $._expression,

    send_statement: $ => seq(
      field('channel', $._expression),
      '<-',
      field('value', $._expression),
    ),

    receive_statement: $ => seq(
      optional(seq(
        field('left', $.expression_list),
        choice('=', ':='),
      )),
      field('right', $._expression),
    ),

    inc_statement: $ => seq($._expression, '++'),

    dec_statement: $ => seq($._expression, '--'),

    assignment_statement: $ => seq(
      field('left', $.expression_list),
      field('operator', choice(...assignmentOperators)),
      field('right', $.expression_list),
    ),

    short_var_declaration: $ => seq(
      field('left', $.expression_list),
      ':=',
      field('right', $.expression_list),
    ),

    labeled_statement: $ => seq(
      field('label', alias($.identifier, $.label_name)),
      ':',
      $._statement,
    ),

    label_only_statement: $ => seq(
      field('label', alias($.identifier, $.label_name)),
      ':',
    ),

    fallthrough_statement: _ => prec.left('fallthrough'),

    break_statement: $ => seq('break', optional(alias($.identifier, $.label_name))),

    continue_statement: $ => seq('continue', optional(alias($.identifier, $.label_name))),

    goto_statement: $ => seq('goto', alias($.identifier, $.label_name)),

    return_statement: $ => seq('return', optional($.expression_list)),

    go_statement: $ => seq('go', $._expression),

    defer_statement: $ => seq('defer', $._expression),

    if_statement: $ => seq(
      'if',
      optional(seq(field('initializer', $._simple_statement), ';')),
      field('condition', $._expression),
      field('consequence', $.block),
      optional(seq(
        'else',
        field('alternative', choice($.block, $.if_statement)),
      )),
    ),

    for_statement: $ => seq(
      'for',
      optional(choice($._expression, $.for_clause, $.range_clause)),
      field('body', $.block),
    ),

    for_clause: $ => seq(
      field('initializer', optional($._simple_statement)),
      ';',
      field('condition', optional($._expression)),
      ';',
      field('update', optional($._simple_statement)),
    ),

    range_clause: $ => seq(
      optional(seq(
        field('left', $.expression_list),
        choice('=', ':='),
      )),
      'range',
      field('right', $._expression),
    ),

    expression_switch_statement: $ => seq(
      'switch',
      optional(seq(field('initializer', $._simple_statement), ';')),
      field('value', optional($._expression)),
      '{',
      repeat(choice($.expression_case, $.default_case)),
      '}',
    ),

    expression_case: $ => seq(
      'case',
      field('value', $.expression_list),
      ':',
      optional($.statement_list),
    ),

    default_case: $ => seq(
      'default',
      ':',
      optional($.statement_list),
    ),

    type_switch_statement: $ => seq(
      'switch',
      $._type_switch_header,
      '{',
      repeat(choice($.type_case, $.default_case)),
      '}',
    ),

    _type_switch_header: $ => seq(
      optional(seq(field('initializer', $._simple_statement), ';')),
      optional(seq(field('alias', $.expression_list), ':=')),
      field('value', $._expression),
      '.',
      '(',
      'type',
      ')',
    ),

    type_case: $ => seq(
      'case',
      field('type', commaSep1(anyType($))),
      ':',
      optional($.statement_list),
    ),

    select_statement: $ => seq(
      'select',
      '{',
      repeat(choice($.communication_case, $.default_case)),
      '}',
    ),

    communication_case: $ => seq(
      'case',
      field('communication', choice($.send_statement, $.receive_statement)),
      ':',
      optional($.statement_list),
    ),

    _expression: $ => choice(
      $.unary_expression,
      $.binary_expression,
      $.selector_expression,
      $.index_expression,
      $.slice_expression,
      $.call_expression,
      $.type_assertion_expression,
      $.type_conversion_expression,
      $.type_instantiation_expression,
      $.identifier,
      alias(choice('new', 'make'), $.identifier),
      $.composite_literal,
      $.func_literal,
      stringLiteral($),
      $.int_literal,
      $.float_literal,
      $.imaginary_literal,
      $.rune_literal,
      $.nil,
      $.true,
      $.false,
      $.iota,
      $.parenthesized_expression,
    ),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    call_expression: $ => prec(PREC.primary, choice(
      seq(
        field('function', alias(choice('new', 'make'), $.identifier)),
        field('arguments', alias($._builtin_argument_list, $.argument_list)),
      ),
      seq(
        field('function', $._expression),
        field('type_arguments', optional($.type_arguments)),
        field('arguments', $.argument_list),
      ),
    )),

    variadic_argument: $ => prec.right(seq($._expression, '...')),

    _builtin_argument_list: $ => seq(
      '(',
      optional(seq(
        anyType($),
        repeat(seq(',', $._expression)),
        optional(','),
      )),
      ')',
    ),

    argument_list: $ => seq(
      '(',
      optional(seq(
        choice($._expression, $.variadic_argument),
        repeat(seq(',', choice($._expression, $.variadic_argument))),
        optional(','),
      )),
      ')',
    ),

    selector_expression: $ => prec(PREC.primary, seq(
      field('operand', $._expression),
      '.',
      field('field', alias($.identifier, $.field_identifier)),
    )),

    index_expression: $ => prec(PREC.primary, prec.dynamic(1, seq(
      field('operand', $._expression),
      '[',
      field('index', $._expression),
      ']',
    ))),

    slice_expression: $ => prec(PREC.primary, seq(
      field('operand', $._expression),
      '[',
      choice(
        seq(
          field('start', optional($._expression)),
          ':',
          field('end', optional($._expression)),
        ),
        seq(
          field('start', optional($._expression)),
          ':',
          field('end', $._expression),
          ':',
          field('capacity', $._expression),
        ),
      ),
      ']',
    )),

    type_assertion_expression: $ => prec(PREC.primary, seq(
      field('operand', $._expression),
      '.',
      '(',
      field('type', anyType($)),
      ')',
    )),

    type_conversion_expression: $ => prec.dynamic(-1, seq(
      field('type', anyType($)),
      '(',
      field('operand', $._expression),
      optional(','),
      ')',
    )),

    type_instantiation_expression: $ => prec.dynamic(-1, seq(
      field('type', anyType($)),
      '[',
      commaSep1(anyType($)),
      optional(','),
      ']',
    )),

    composite_literal: $ => prec(PREC.composite_literal, seq(
      field('type', choice(
        $.map_type,
        $.slice_type,
        $.array_type,
        $.implicit_length_array_type,
        $.struct_type,
        alias($.identifier, $.type_identifier),
        $.generic_type,
        $.qualified_type,
      )),
      field('body', $.literal_value),
    )),

    literal_value: $ => seq(
      '{',
      optional(commaSep1(choice($.literal_element, $.keyed_element))),
      optional(','),
      '}',
    ),

    literal_element: $ => choice($._expression, $.literal_value),

    keyed_element: $ => seq(
      field('key', $.literal_element),
      ':',
      field('value', $.literal_element),
    ),

    func_literal: $ => seq(
      'func',
      field('parameters', $.parameter_list),
      result($),
      field('body', $.block),
    ),

    unary_expression: $ => prec(PREC.unary, seq(
      field('operator', choice('+', '-', '!', '^', '*', '&', '<-')),
      field('operand', $._expression),
    )),

    binary_expression: $ => {
      const table = [
        [PREC.multiplicative, choice(...multiplicativeOperators)],
        [PREC.additive, choice(...additiveOperators)],
        [PREC.comparative, choice(...comparativeOperators)],
        [PREC.and, '&&'],
        [PREC.or, '||'],
      ];
      return choice(...table.map(([precedence, operator]) => prec.left(precedence, seq(
        field('left', $._expression),
        field('operator', operator),
        field('right', $._expression),
      ))));
    },

    qualified_type: $ => seq(
      field('package', alias($.identifier, $.package_identifier)),
      '.',
      field('name', alias($.identifier, $.type_identifier)),
    ),

    identifier: _ => /[_\p{XID_Start}][\p{XID_Continue}]*/,

    raw_string_literal: $ => seq(
      '`',
      alias(token(prec(1, /[^`]*/)), $.raw_string_literal_content),
      '`',
    ),

    interpreted_string_literal: $ => seq(
      '"',
      repeat(choice(
        alias(token.immediate(prec(1, /[^"\n\\]+/)), $.interpreted_string_literal_content),
        $.escape_sequence,
      )),
      token.immediate('"'),
    ),

    escape_sequence: _ => token.immediate(seq(
      '\\',
      choice(
        /[^xuU]/,
        /[0-9]{2,3}/,
        /x[0-9a-fA-F]{2}/,
        /u[0-9a-fA-F]{4}/,
        /U[0-9a-fA-F]{8}/,
      ),
    )),

    int_literal: _ => token(regexOf(intLiteral)),

    float_literal: _ => token(regexOf(floatLiteral)),

    imaginary_literal: _ => token(seq(regexOf([DS].concat(intLiteral, floatLiteral)), 'i')),

    rune_literal: _ => token(seq(
      '\'',
      choice(
        /[^'\\]/,
        seq('\\', choice(
          /[abfnrtv\\'"]/,
          /[0-7]{3}/,
          /x[0-9a-fA-F]{2}/,
          /u[0-9a-fA-F]{4}/,
          /U[0-9a-fA-F]{8}/,
        )),
      ),
      '\'',
    )),

    nil: _ => 'nil',
    true: _ => 'true',
    false: _ => 'false',
    iota: _ => 'iota',

    comment: _ => token(choice(
      seq('//', /.*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),
  },
});
