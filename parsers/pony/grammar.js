/**
 * Pony grammar.
 *
 * The external scanner (src/scanner.c) reads the "[" that opens type
 * arguments, which must stand on the same line as the text before it, block
 * comments, which nest, and the text of triple-quoted strings.
 */

const { commaSep1 } = require('../helpers.js');

const PREC = {
  binary: 1,
  cast: 2,
  unary: 3,
  chain: 4,
  member: 5,
  call: 6,
};

const BINARY_OPERATORS = [
  '-', '-~', '+', '*', '/', '%', '%%', '<<', '>>', 'and', 'or', 'xor', 'isnt',
  '==', '!=', '>', '>=', '<=', '<', '+~', '*~', '/~', '%~', '%%~', '<<~',
  '>>~', '==~', '!=~', '>~', '>=~', '<=~', '<~', '+?', '-?', 'is', '*?', '/?',
  '%?', '%%?',
];

const CAPABILITY_TYPES = [
  ['read_type', '#read'],
  ['send_type', '#send'],
  ['share_type', '#share'],
  ['alias_type', '#alias'],
  ['any_type', '#any'],
  ['iso_type', 'iso'],
  ['trn_type', 'trn'],
  ['ref_type', 'ref'],
  ['val_type', 'val'],
  ['box_type', 'box'],
  ['tag_type', 'tag'],
];

// The definitions of a type: the keyword, then the parts they share.
function typeDefinition($, keyword, withCapability) {
  return seq(
    keyword,
    optional($.annotation),
    ...(withCapability ? [optional($.capability)] : []),
    $.identifier,
    optional($.generic_parameters),
    optional(seq('is', $.type)),
    optional($.string),
    optional($.members),
  );
}

const capabilityTypeRules = {};
for (const [name, suffix] of CAPABILITY_TYPES) {
  capabilityTypeRules[name] = $ => seq(choice($.base_type, $.lambda_type), suffix);
}

module.exports = grammar({
  name: 'pony',

  word: $ => $.identifier,

  extras: $ => [/[\t\n\v\f\r ]/, $.line_comment, $.block_comment],

  externals: $ => [
    $._type_args_bracket,
    $.block_comment,
    $._multiline_string_content,
  ],

  supertypes: $ => [
    $.statement,
    $.type,
    $.expression,
    $.literal,
  ],

  rules: {
    source_file: $ => seq(optional($.string), repeat($.statement)),

    identifier: $ => /[A-Za-z_][A-Za-z0-9_']*/,

    error: $ => 'error',

    compile_intrinsic: $ => 'compile_intrinsic',

    location: $ => '__loc',

    statement: $ => choice(
      $.use_statement,
      $.type_alias,
      $.actor_definition,
      $.class_definition,
      $.primitive_definition,
      $.interface_definition,
      $.trait_definition,
      $.struct_definition,
    ),

    use_statement: $ => seq(
      'use',
      optional(seq($.identifier, '=')),
      choice($.ffi_method, $.string),
      optional($.platform_specifier),
    ),

    ffi_method: $ => seq(
      '@',
      choice($.identifier, $.string),
      field('returns', '['),
      field('returns', $.type),
      field('returns', ']'),
      $.parameters,
      optional('?'),
    ),

    platform_specifier: $ => $.if_block,

    type_alias: $ => seq(
      'type',
      $.identifier,
      optional(alias($.generic_parameters, $.type_parameters)),
      'is',
      $.type,
      optional($.string),
    ),

    members: $ => choice(
      repeat1($.field),
      seq(repeat($.field), repeat1(choice($.constructor, $.method, $.behavior))),
    ),

    actor_definition: $ => typeDefinition($, 'actor', false),

    class_definition: $ => typeDefinition($, 'class', true),

    primitive_definition: $ => typeDefinition($, 'primitive', false),

    interface_definition: $ => typeDefinition($, 'interface', true),

    trait_definition: $ => typeDefinition($, 'trait', true),

    struct_definition: $ => typeDefinition($, 'struct', true),

    field: $ => seq(
      choice('embed', 'let', 'var'),
      field('name', $.identifier),
      ':',
      $.type,
      optional(seq('=', $.expression)),
      optional($.string),
    ),

    constructor: $ => seq(
      'new',
      optional($.annotation),
      optional($.capability),
      $.identifier,
      optional($.generic_parameters),
      $.parameters,
      optional('?'),
      optional(choice(seq('=>', $.block), $.string)),
    ),

    method: $ => seq(
      'fun',
      optional($.annotation),
      optional($.capability),
      optional('@'),
      $.identifier,
      optional($.generic_parameters),
      $.parameters,
      optional(seq(':', field('returns', $.type))),
      optional('?'),
      optional(choice(seq('=>', $.block), $.string)),
    ),

    behavior: $ => seq(
      'be',
      optional($.annotation),
      optional($.capability),
      $.identifier,
      optional($.generic_parameters),
      $.parameters,
      optional(choice(seq('=>', $.block), $.string)),
    ),

    annotation: $ => seq('\\', commaSep1($.identifier), '\\'),

    capability: $ => choice('iso', 'trn', 'ref', 'val', 'box', 'tag'),

    parameters: $ => seq('(', optional(commaSep1($.parameter)), ')'),

    parameter: $ => choice(
      seq(field('name', $.identifier), ':', $.type, optional(seq('=', $.expression))),
      '...',
    ),

    type: $ => choice(
      $.this,
      $.base_type,
      $.read_type,
      $.send_type,
      $.share_type,
      $.alias_type,
      $.any_type,
      $.iso_type,
      $.trn_type,
      $.ref_type,
      $.val_type,
      $.box_type,
      $.tag_type,
      $.aliased_type,
      $.ephemeral_type,
      $.tuple_type,
      $.union_type,
      $.intersection_type,
      $.viewpoint_type,
      $.lambda_type,
    ),

    base_type: $ => prec.right(seq(
      field('name', $.identifier),
      field('name', repeat(seq('.', $.identifier))),
      optional($.type_args),
    )),

    type_args: $ => seq(
      alias($._type_args_bracket, '['),
      commaSep1($.type),
      ']',
    ),

    ...capabilityTypeRules,

    aliased_type: $ => prec(2, seq($.type, '!')),

    ephemeral_type: $ => prec(2, seq($.type, '^')),

    tuple_type: $ => seq('(', commaSep1($.type), ')'),

    union_type: $ => choice(
      prec.right(seq($.type, repeat1(prec.left(seq('|', $.type))))),
      seq('(', $.type, repeat1(prec.left(seq('|', $.type))), ')'),
    ),

    intersection_type: $ => choice(
      prec.right(seq($.type, repeat1(prec.left(seq('&', $.type))))),
      seq('(', $.type, repeat1(prec.left(seq('&', $.type))), ')'),
    ),

    viewpoint_type: $ => prec.right(seq($.type, '->', $.type)),

    lambda_parameters: $ => seq('(', optional(commaSep1($.type)), ')'),

    lambda_type: $ => seq(
      optional('@'),
      '{',
      optional($.capability),
      optional($.identifier),
      optional(alias($.generic_parameters, $.type_parameters)),
      $.lambda_parameters,
      optional(seq(':', field('returns', $.type))),
      optional('?'),
      '}',
    ),

    block: $ => prec.left(seq($.expression, repeat(seq(optional(';'), $.expression)))),

    expression: $ => choice(
      $.identifier,
      $.this,
      $.compile_error,
      $.unary_expression,
      $.binary_expression,
      $.tuple_expression,
      $.generic_expression,
      $.assignment_expression,
      $.variable_declaration,
      $.cast_expression,
      $.call_expression,
      $.chain_expression,
      $.lambda_expression,
      $.partial_application,
      $.member_expression,
      $.parenthesized_expression,
      $.if_statement,
      $.iftype_statement,
      $.for_statement,
      $.while_statement,
      $.try_statement,
      $.with_statement,
      $.repeat_statement,
      $.recover_statement,
      $.match_statement,
      $.return_statement,
      $.continue_statement,
      $.break_statement,
      $.consume_statement,
      $.literal,
      $.ffi_identifier,
      $.error,
      $.compile_intrinsic,
      $.location,
    ),

    compile_error: $ => prec.right(seq('compile_error', optional($.string))),

    unary_expression: $ => prec(PREC.unary, seq(
      field('operator', choice('-', 'not', '-~', 'addressof', 'digestof')),
      field('argument', $.expression),
    )),

    binary_expression: $ => prec.left(PREC.binary, seq(
      field('left', $.expression),
      field('operator', choice(...BINARY_OPERATORS)),
      field('right', $.expression),
    )),

    tuple_expression: $ => seq(
      '(',
      $.expression,
      ',',
      commaSep1($.expression),
      ')',
    ),

    generic_expression: $ => seq(choice($.identifier, $.ffi_identifier), $.type_args),

    assignment_expression: $ => prec.right(PREC.binary, seq($.expression, '=', $.block)),

    variable_declaration: $ => prec.right(seq(
      choice('let', 'var'),
      $.identifier,
      optional(seq(':', $.type)),
    )),

    cast_expression: $ => prec.left(PREC.cast, seq($.expression, 'as', $.type)),

    call_expression: $ => prec(PREC.call, seq(
      field('callee', $.expression),
      $.arguments,
      optional('?'),
    )),

    arguments: $ => seq(
      token.immediate('('),
      optional(seq(
        field('positional', $.expression),
        field('positional', repeat(seq(',', $.expression))),
      )),
      optional($.named_arguments),
      ')',
    ),

    named_arguments: $ => seq('where', optional(commaSep1($.named_argument))),

    named_argument: $ => seq($.identifier, '=', $.expression),

    chain_expression: $ => prec.right(PREC.chain, seq($.expression, '.>', $.expression)),

    lambda_expression: $ => seq(
      optional('@'),
      '{',
      optional($.capability),
      '(',
      optional(commaSep1($.lambda_parameter)),
      ')',
      optional($.lambda_captures),
      optional(seq(':', $.type)),
      optional('?'),
      '=>',
      $.block,
      '}',
      optional($.capability),
    ),

    lambda_parameter: $ => seq(
      field('name', $.identifier),
      optional(seq(':', $.type)),
      optional(seq('=', $.expression)),
    ),

    lambda_captures: $ => seq(
      '(',
      optional(commaSep1(seq(
        $.identifier,
        optional(seq(':', $.type)),
        optional(seq('=', $.expression)),
      ))),
      ')',
    ),

    partial_application: $ => prec.left(PREC.member, seq($.expression, '~', $.expression)),

    member_expression: $ => prec.left(PREC.member, seq($.expression, '.', $.expression)),

    parenthesized_expression: $ => seq('(', $.expression, ')'),

    if_statement: $ => seq(
      $.if_block,
      $.then_block,
      repeat($.elseif_block),
      optional($.else_block),
      'end',
    ),

    if_block: $ => seq(choice('if', 'ifdef'), optional($.annotation), $.block),

    then_block: $ => seq('then', optional($.annotation), $.block),

    elseif_block: $ => seq('elseif', optional($.annotation), $.block, $.then_block),

    iftype_statement: $ => seq(
      'iftype',
      $.type,
      '<:',
      $.type,
      $.then_block,
      repeat($.elseiftype_block),
      optional($.else_block),
      'end',
    ),

    elseiftype_block: $ => seq(
      'elseif',
      optional($.annotation),
      $.type,
      '<:',
      $.type,
      $.then_block,
    ),

    else_block: $ => seq('else', optional($.annotation), $.block),

    for_statement: $ => seq(
      'for',
      choice($.identifier, $.tuple_expression),
      'in',
      field('collection', $.expression),
      $.do_block,
    ),

    while_statement: $ => seq(
      'while',
      optional($.annotation),
      repeat1($.expression),
      $.do_block,
    ),

    try_statement: $ => seq(
      'try',
      optional($.annotation),
      $.block,
      optional($.else_block),
      optional($.then_block),
      'end',
    ),

    with_statement: $ => seq(
      'with',
      optional($.annotation),
      commaSep1($.with_elem),
      $.do_block,
    ),

    with_elem: $ => seq($.identifier, '=', $.block),

    repeat_statement: $ => seq(
      'repeat',
      optional($.annotation),
      $.block,
      'until',
      optional($.annotation),
      $.expression,
      optional($.else_block),
      'end',
    ),

    do_block: $ => seq('do', $.block, optional($.else_block), 'end'),

    recover_statement: $ => seq(
      'recover',
      optional($.annotation),
      optional($.capability),
      $.block,
      'end',
    ),

    match_statement: $ => seq(
      'match',
      optional($.annotation),
      $.block,
      repeat1($.case_statement),
      optional($.else_block),
      'end',
    ),

    case_statement: $ => seq(
      '|',
      optional($.annotation),
      choice(
        seq($.expression, repeat(seq('|', $.expression)), optional($.if_block)),
        $.if_block,
      ),
      '=>',
      $.block,
    ),

    return_statement: $ => prec.right(seq('return', optional($.block))),

    continue_statement: $ => prec.right(seq('continue', optional($.block))),

    break_statement: $ => prec.right(seq('break', optional($.block))),

    consume_statement: $ => seq('consume', optional($.capability), $.identifier),

    generic_parameter: $ => seq(
      $.identifier,
      optional(seq(':', $.type)),
      optional(seq('=', field('default', $.type))),
    ),

    generic_parameters: $ => seq('[', commaSep1($.generic_parameter), ']'),

    literal: $ => choice(
      $.number,
      $.float,
      $.array_literal,
      $.object_literal,
      $.string,
      $.character,
      $.boolean,
    ),

    number: $ => /0[bB][01][01_]*|0[xX][0-9A-Fa-f][0-9A-Fa-f_]*|[0-9][0-9_]*/,

    float: $ => /[0-9][0-9_]*(\.[0-9][0-9_]*([eE][+-]?[0-9]+)?|[eE][+-]?[0-9]+)/,

    array_literal: $ => seq(
      '[',
      optional(seq('as', $.type, ':')),
      optional($.block),
      ']',
    ),

    object_literal: $ => seq(
      'object',
      optional($.capability),
      optional(seq('is', $.type)),
      optional($.members),
      'end',
    ),

    string: $ => $._string_literal,

    _string_literal: $ => choice(
      seq('"', repeat(choice($.string_content, $._escape_sequence)), '"'),
      $._multiline_string_literal,
    ),

    _multiline_string_literal: $ => seq(
      '"""',
      repeat(alias($._multiline_string_content, $.string_content)),
      '"""',
    ),

    string_content: $ => token(prec(1, /[^"\\]+/)),

    _escape_sequence: $ => choice(/\\[^"'?\\abfnrtvux]/, $.escape_sequence),

    escape_sequence: $ => /\\(["'?\\abfnrtv]|[0-7]{2,3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|u\{[0-9A-Fa-f]+\}|U[0-9A-Fa-f]{8})/,

    character: $ => seq('\'', repeat1(choice($.character_content, $._escape_sequence)), '\''),

    character_content: $ => token(prec(1, /[^'\\]+/)),

    boolean: $ => choice('true', 'false'),

    this: $ => 'this',

    ffi_identifier: $ => seq('@', choice($.identifier, $.string)),

    line_comment: $ => /\/\/(\\(.|\r?\n)|[^\\\n])*/,
  },
});
