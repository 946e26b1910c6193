// Devicetree sources: a tree of nodes with properties and child nodes, the
// file-level directives (/dts-v1/, /plugin/, /memreserve/, /include/,
// /delete-node/, /delete-property/, /omit-if-no-ref/), labels and
// references, and the C preprocessor lines that such files carry.
//
// Names come in several lexical forms (a path, a label name, a node name, a
// property name, a C identifier); each position admits only some of them,
// and all of them are shown as `identifier`.

const PREC = {
  conditional: 1,
  logical_or: 2,
  logical_and: 3,
  inclusive_or: 4,
  exclusive_or: 5,
  bitwise_and: 6,
  equal: 7,
  relational: 8,
  shift: 9,
  add: 10,
  multiply: 11,
  unary: 12,
  call: 13,
};

// Lexical precedences: a directive ends as soon as its word is complete; the
// deleting keywords end at their closing "/" even where a path could go on.
const DIRECTIVE_PREC = 2;
const DELETE_PREC = 1;

const BINARY_OPERATORS = [
  ['||', PREC.logical_or],
  ['&&', PREC.logical_and],
  ['|', PREC.inclusive_or],
  ['^', PREC.exclusive_or],
  ['&', PREC.bitwise_and],
  ['==', PREC.equal],
  ['!=', PREC.equal],
  ['<', PREC.relational],
  ['>', PREC.relational],
  ['<=', PREC.relational],
  ['>=', PREC.relational],
  ['<<', PREC.shift],
  ['>>', PREC.shift],
  ['+', PREC.add],
  ['-', PREC.add],
  ['*', PREC.multiply],
  ['/', PREC.multiply],
  ['%', PREC.multiply],
];

// "#", optional blanks and the word; shown as "#" and the word.
const directive = word =>
  alias(token(prec(DIRECTIVE_PREC, new RegExp('#[ \\t]*' + word))), '#' + word);

const LINE_END = token.immediate(/\r?\n/);

const { commaSep1 } = require('../helpers.js');

// The name of a node, or a name with a unit address; a node or deletion
// may also name its node by reference.
const nodeHead = $ => choice(
  field('name', choice(
    alias(/\/[+,\-./0-9A-Z_a-z]*/, $.identifier),
    alias($._label_name, $.identifier),
    alias($._node_name, $.identifier),
    $.reference,
  )),
  seq(
    field('name', choice(
      alias(/\/[+,\-./0-9A-Z_a-z]*/, $.identifier),
      alias($._label_name, $.identifier),
      alias($._node_name, $.identifier),
    )),
    field('address', seq('@', $.unit_address)),
  ),
);

// The branches of a conditional: `suffix` names the variant, `content` is
// what its bodies hold.
const conditionals = (suffix, content) => {
  const name = base => suffix ? `${base}_${suffix}` : base;
  const ref = ($, base) => suffix ? alias($[name(base)], $[base]) : $[base];
  return {
    [name('preproc_if')]: $ => seq(
      directive('if'),
      field('condition', $._preproc_expression),
      '\n',
      repeat(content($)),
      optional(field('alternative', choice(ref($, 'preproc_else'), ref($, 'preproc_elif')))),
      directive('endif'),
    ),

    // A node-body "#ifdef" may go on with the one "#elifdef" branch, whose
    // body holds top-level items.
    [name('preproc_ifdef')]: $ => seq(
      choice(directive('ifdef'), directive('ifndef')),
      field('name', $.identifier),
      repeat(content($)),
      optional(field('alternative', choice(
        ref($, 'preproc_else'),
        ref($, 'preproc_elif'),
        $.preproc_elifdef,
      ))),
      directive('endif'),
    ),

    [name('preproc_else')]: $ => seq(directive('else'), repeat(content($))),

    [name('preproc_elif')]: $ => seq(
      directive('elif'),
      field('condition', $._preproc_expression),
      '\n',
      repeat(content($)),
      optional(field('alternative', choice(ref($, 'preproc_else'), ref($, 'preproc_elif')))),
    ),
  };
};

module.exports = grammar({
  name: 'devicetree',

  extras: $ => [/\s|\\\r?\n/, $.comment],

  rules: {
    document: $ => repeat($._top_level_item),

    // Declared before the path form of the identifier, which it beats on a
    // match of the same length.
    comment: _ => token(choice(
      seq('//', /(\\(.|\r?\n)|[^\\\n])*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),

    _top_level_item: $ => choice(
      $.file_version,
      $.plugin,
      $.memory_reservation,
      $.omit_if_no_ref,
      $.node,
      $.delete_node,
      $.dtsi_include,
      $.preproc_include,
      $.preproc_def,
      $.preproc_function_def,
      $.preproc_undef,
      $.preproc_if,
      $.preproc_ifdef,
    ),

    file_version: _ => seq('/dts-v1/', ';'),

    plugin: _ => seq('/plugin/', ';'),

    memory_reservation: $ => seq(
      repeat($._label),
      '/memreserve/',
      field('address', $.integer_literal),
      field('length', $.integer_literal),
      ';',
    ),

    dtsi_include: $ => seq('/include/', field('path', $.string_literal)),

    _label: $ => seq(field('label', alias($._label_name, $.identifier)), ':'),

    // The three name forms, tried in this order on a match of the same
    // length.
    _label_name: _ => choice(/[A-Za-z_][0-9A-Za-z_]*/),

    _node_name: _ => /[+,\-.0-9A-Z_a-z]+/,

    _property_name: _ => choice(/[#+,\-.0-9?A-Z_a-z]+/),

    node: $ => seq(
      repeat($._label),
      nodeHead($),
      '{',
      repeat($._node_members),
      '}',
      ';',
    ),

    _node_members: $ => choice(
      $.omit_if_no_ref,
      $.node,
      $.property,
      $.delete_node,
      $.delete_property,
      $.preproc_include,
      $.preproc_def,
      $.preproc_function_def,
      $.preproc_undef,
      alias($.preproc_if_in_node, $.preproc_if),
      alias($.preproc_ifdef_in_node, $.preproc_ifdef),
    ),

    property: $ => seq(
      repeat($._label),
      field('name', choice(
        alias($._label_name, $.identifier),
        alias($._node_name, $.identifier),
        alias($._property_name, $.identifier),
      )),
      optional(seq(
        '=',
        optional(field('bits', $._bits)),
        optional(field('value', commaSep1($._property_value))),
      )),
      ';',
    ),

    _bits: $ => seq('/bits/', $.integer_literal),

    _property_value: $ => choice(
      $.integer_cells,
      $.string_literal,
      $.byte_string_literal,
      $.reference,
      $.incbin,
    ),

    omit_if_no_ref: $ => seq('/omit-if-no-ref/', choice($.node, seq($.reference, ';'))),

    delete_node: $ => seq(
      token(prec(DELETE_PREC, '/delete-node/')),
      nodeHead($),
      ';',
    ),

    delete_property: $ => seq(
      token(prec(DELETE_PREC, '/delete-property/')),
      field('name', choice(
        alias($._label_name, $.identifier),
        alias($._node_name, $.identifier),
        alias($._property_name, $.identifier),
      )),
      ';',
    ),

    unit_address: _ => /[+,\-.0-9A-Z_a-z]+/,

    reference: $ => choice($._label_reference, $._node_reference),

    _label_reference: $ => seq('&', field('label', alias($._label_name, $.identifier))),

    _node_reference: $ => seq('&{', $.path, '}'),

    path: $ => repeat1($.path_node),

    path_node: $ => seq(
      '/',
      field('name', alias($._node_name, $.identifier)),
      optional(seq('@', field('address', $.unit_address))),
    ),

    integer_cells: $ => seq('<', repeat($._integer_cell_items), '>'),

    _integer_cell_items: $ => choice(
      $.integer_literal,
      $.reference,
      $.identifier,
      $.call_expression,
      seq('(', $._expression, ')'),
    ),

    incbin: $ => seq(
      '/incbin/',
      '(',
      field('filename', $.string_literal),
      optional(seq(
        ',',
        field('offset', $._integer_cell_items),
        ',',
        field('size', $._integer_cell_items),
      )),
      ')',
    ),

    string_literal: $ => seq(
      '"',
      repeat(choice(token.immediate(prec(1, /[^\\"\n]+/)), $.escape_sequence)),
      '"',
    ),

    byte_string_literal: $ => seq('[', repeat($._byte_string_item), ']'),

    // Before the number and the C identifier: where all three could be read
    // (in error recovery), a word of hexadecimal digits is a byte-string item.
    _byte_string_item: _ => /[0-9A-Fa-f]+/,

    _expression: $ => choice(
      $.integer_literal,
      $.identifier,
      $.call_expression,
      $.conditional_expression,
      $.unary_expression,
      $.binary_expression,
      seq('(', $._expression, ')'),
    ),

    call_expression: $ => prec(PREC.call, seq(
      field('function', $.identifier),
      field('arguments', $.argument_list),
    )),

    argument_list: $ => seq('(', optional(commaSep1($._expression)), ')'),

    conditional_expression: $ => prec.right(PREC.conditional, seq(
      field('condition', $._expression),
      '?',
      field('consequence', $._expression),
      ':',
      field('alternative', $._expression),
    )),

    unary_expression: $ => prec.left(PREC.unary, seq(
      field('operator', choice('!', '~', '-', '+')),
      field('argument', $._expression),
    )),

    binary_expression: $ => choice(...BINARY_OPERATORS.map(([operator, precedence]) =>
      prec.left(precedence, seq(
        field('left', $._expression),
        field('operator', operator),
        field('right', $._expression),
      )),
    )),

    preproc_include: $ => seq(
      directive('include'),
      field('path', choice($.string_literal, $.system_lib_string, $.identifier)),
      LINE_END,
    ),

    preproc_def: $ => seq(
      directive('define'),
      field('name', $.identifier),
      optional(field('value', $.preproc_arg)),
      LINE_END,
    ),

    preproc_function_def: $ => seq(
      directive('define'),
      field('name', $.identifier),
      field('parameters', $.preproc_params),
      optional(field('value', $.preproc_arg)),
      LINE_END,
    ),

    // The "(" must follow the macro name directly; after a blank it begins
    // the value.
    preproc_params: $ => seq(
      token.immediate('('),
      optional(commaSep1(choice($.identifier, '...'))),
      ')',
    ),

    preproc_undef: $ => seq(directive('undef'), field('name', $.identifier), LINE_END),

    ...conditionals('', $ => $._top_level_item),

    preproc_elifdef: $ => seq(
      choice(directive('elifdef'), directive('elifndef')),
      field('name', $.identifier),
      repeat($._top_level_item),
      optional(field('alternative', choice($.preproc_else, $.preproc_elif))),
    ),

    ...conditionals('in_node', $ => $._node_members),

    _preproc_expression: $ => choice(
      $.integer_literal,
      $.identifier,
      $.parenthesized_expression,
      $.preproc_defined,
      alias($.preproc_unary_expression, $.unary_expression),
      alias($.preproc_call_expression, $.call_expression),
      alias($.preproc_binary_expression, $.binary_expression),
    ),

    parenthesized_expression: $ => seq('(', $._preproc_expression, ')'),

    preproc_defined: $ => choice(
      prec(PREC.call, seq('defined', '(', $.identifier, ')')),
      seq('defined', $.identifier),
    ),

    preproc_unary_expression: $ => prec.left(PREC.unary, seq(
      field('operator', choice('!', '~', '-', '+')),
      field('argument', $._preproc_expression),
    )),

    preproc_call_expression: $ => prec(PREC.call, seq(
      field('function', $.identifier),
      field('arguments', alias($.preproc_argument_list, $.argument_list)),
    )),

    preproc_argument_list: $ => seq('(', optional(commaSep1($._preproc_expression)), ')'),

    preproc_binary_expression: $ => choice(...BINARY_OPERATORS.map(([operator, precedence]) =>
      prec.left(precedence, seq(
        field('left', $._preproc_expression),
        field('operator', operator),
        field('right', $._preproc_expression),
      )),
    )),

    integer_literal: _ => /[0-9]('?[0-9])*|0x[0-9A-Fa-f]('?[0-9A-Fa-f])*|0b[0-9]('?[0-9])*/,

    // The C form; the same language as the label name, written apart so
    // that the two stay separate tokens.
    identifier: _ => /[a-zA-Z_]\w*/,

    escape_sequence: _ => /\\([^xuU]|[0-9]{2,3}|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8})/,

    system_lib_string: _ => token(seq('<', repeat(choice(/[^>\n]/, '\\>')), '>')),

    // A line's text up to a comment; below the comment, so that "//" and
    // "/*" end it.
    preproc_arg: _ => token(prec(-1, /\S([^/\n]|\/[^*/]|\\\r?\n)*/)),
  },
});
