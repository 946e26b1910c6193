// templ files: Go source files that also declare components (markup mixed
// with Go expressions, control flow and calls of other components), CSS
// classes and script functions.
//
// The Go grammar is taken over unchanged; its rules and tokens keep their
// symbol numbers, and the templ rules follow them. Free text inside markup
// comes in chunks from the external scanner (src/scanner.c).

const go = require('../go/grammar.js');
const { commaSep1 } = require('../helpers.js');

const VOID_ELEMENTS = [
  'area', 'base', 'br', 'col', 'command', 'embed', 'hr', 'img',
  'input', 'keygen', 'link', 'meta', 'param', 'source', 'track', 'wbr',
];

// The system identifier of the HTML 4.01 loose document type definition.
const HTML4_LOOSE = 'HTML PUBLIC "http://www.w3.org/TR/html4/loose.dtd"';

function anyType($) {
  return choice($.parenthesized_type, $._simple_type);
}

function stringLiteral($) {
  return choice($.raw_string_literal, $.interpreted_string_literal);
}

// The "if" and "else" of conditional attributes: tokens of their own that end
// after their last letter even where attribute-name characters follow.
const attributeIf = token(prec(1, 'if'));
const attributeElse = token(prec(1, 'else'));

module.exports = grammar(go, {
  name: 'templ',

  externals: $ => [
    $._switch_element_text_chunk,
    $._element_text_chunk,
  ],

  conflicts: ($, original) => original.concat([
    [$._element_name, $.void_element],
    [$._expression, $.dynamic_class_attribute_value],
  ]),

  rules: {
    _top_level_declaration: ($, original) => choice(
      original,
      $.component_declaration,
      $.css_declaration,
      $.script_declaration,
    ),

    expression: $ => seq('{', optional($._expression), '}'),

    component_declaration: $ => seq(
      'templ',
      field('receiver', optional($.parameter_list)),
      field('name', $._component_identifier),
      field('type_parameters', optional($.type_parameter_list)),
      $.parameter_list,
      $.component_block,
    ),

    component_block: $ => seq('{', repeat($._component_node), '}'),

    _component_node: $ => choice(
      $.comment,
      $.expression,
      $.element_comment,
      $.component_if_statement,
      $.component_for_statement,
      $.component_switch_statement,
      $.component_type_switch_statement,
      $.component_import,
      $.component_render,
      $.component_children_expression,
      $.element,
      $.void_element,
      $.style_element,
      $.script_element,
      $.rawgo_block,
      $.element_text,
    ),

    // The direct children of a switch case: "fallthrough" may stand there,
    // and text comes in chunks that also stop before "case" and "default:".
    _switch_component_node: $ => choice(
      $.comment,
      $.fallthrough_statement,
      $.expression,
      $.element_comment,
      $.component_if_statement,
      $.component_for_statement,
      $.component_switch_statement,
      $.component_type_switch_statement,
      $.component_import,
      $.component_render,
      $.component_children_expression,
      $.element,
      $.void_element,
      $.style_element,
      $.script_element,
      $.rawgo_block,
      alias($._switch_element_text, $.element_text),
    ),

    element_comment: _ => seq('<!--', repeat(choice(/[^-]+/, /-[^>]/)), '-->'),

    component_if_statement: $ => seq(
      'if',
      optional(seq(field('initializer', $._simple_statement), ';')),
      field('condition', $._expression),
      field('consequence', $.component_block),
      optional(seq(
        'else',
        field('alternative', choice($.component_block, $.component_if_statement)),
      )),
    ),

    component_for_statement: $ => seq(
      'for',
      optional(choice($._expression, $.for_clause, $.range_clause)),
      field('body', $.component_block),
    ),

    component_switch_statement: $ => seq(
      'switch',
      optional(seq(field('initializer', $._simple_statement), ';')),
      field('value', optional($._expression)),
      '{',
      repeat(choice($.component_switch_expression_case, $.component_switch_default_case)),
      '}',
    ),

    component_switch_expression_case: $ => seq(
      'case',
      field('value', $.expression_list),
      ':',
      repeat($._switch_component_node),
    ),

    component_switch_default_case: $ => seq(
      'default',
      ':',
      repeat($._switch_component_node),
    ),

    component_type_switch_statement: $ => seq(
      'switch',
      optional(seq(field('initializer', $._simple_statement), ';')),
      optional(seq(field('alias', $.expression_list), ':=')),
      field('value', $._expression),
      '.',
      '(',
      'type',
      ')',
      '{',
      repeat(choice($.component_switch_type_case, $.component_switch_default_case)),
      '}',
    ),

    component_switch_type_case: $ => seq(
      'case',
      field('type', commaSep1(anyType($))),
      ':',
      repeat($._switch_component_node),
    ),

    // "@" calls a component: an optional package, then members joined by
    // ".", each optionally indexed, called or given a literal body.
    component_import: $ => prec.right(seq(
      '@',
      optional(prec(1, seq(field('package', alias($.identifier, $.package_identifier)), '.'))),
      field('name', $._component_member),
      repeat(choice(
        seq('.', field('name', $._component_member)),
        field('call', $.argument_list),
      )),
      field('body', optional($.component_block)),
    )),

    // A member of a component call: a name, an indexed name, or a name with
    // arguments or a literal body.
    _component_member: $ => choice(
      prec(1, $._component_identifier),
      $.component_index_expression,
      prec(2, seq(
        field('name', $._component_identifier),
        field('type_arguments', optional($.type_arguments)),
        field('arguments', $.argument_list),
      )),
      prec(2, seq(
        field('name', $._component_identifier),
        field('body', $.literal_value),
      )),
    ),

    component_index_expression: $ => seq(
      field('operand', $._component_identifier),
      '[',
      field('index', $._expression),
      ']',
    ),

    component_render: $ => seq('{!', field('expression', $._expression), '}'),

    component_children_expression: _ => seq('{', 'children...', '}'),

    element: $ => choice(
      $.self_closing_tag,
      $.doctype,
      seq($.tag_start, repeat($._component_node), $.tag_end),
    ),

    tag_start: $ => seq('<', field('name', $._element_name), repeat($._attribute), '>'),

    tag_end: $ => seq('</', field('name', $._element_name), '>'),

    self_closing_tag: $ => seq('<', field('name', $._element_name), repeat($._attribute), '/>'),

    void_element: $ => seq(
      '<',
      field('name', alias($._void_element_name, $.element_identifier)),
      repeat($._attribute),
      '>',
    ),

    _void_element_name: _ => choice(...VOID_ELEMENTS),

    doctype: _ => seq(
      '<!',
      /[Dd][Oo][Cc][Tt][Yy][Pp][Ee]/,
      choice('html', HTML4_LOOSE),
      '>',
    ),

    style_element: $ => choice(
      $.self_closing_style_tag,
      seq($.style_tag_start, optional($.style_element_text), $.style_tag_end),
    ),

    style_element_text: _ => repeat1(choice(/[^<]+/, /<[^\/]/)),

    style_tag_start: $ => seq('<', 'style', repeat($._attribute), '>'),

    style_tag_end: _ => seq('</', 'style', '>'),

    self_closing_style_tag: $ => seq('<', 'style', repeat($._attribute), '/>'),

    _attribute: $ => choice($.attribute, $.spread_attributes, $.conditional_attribute_if_statement),

    attribute: $ => seq(
      field('name', choice($.attribute_name, $.expression)),
      optional(seq(
        choice('=', '?='),
        field('value', choice(
          $.attribute_value,
          $.expression,
          $.dynamic_class_attribute_value,
          $.quoted_attribute_value,
        )),
      )),
    ),

    spread_attributes: $ => seq('{', field('name', $._expression), '...', '}'),

    conditional_attribute_block: $ => seq(
      '{',
      optional('\n'),
      repeat(choice($.attribute, $.spread_attributes, $.conditional_attribute_if_statement)),
      '}',
    ),

    conditional_attribute_if_statement: $ => seq(
      attributeIf,
      optional(seq(field('initializer', $._simple_statement), ';')),
      field('condition', $._expression),
      field('consequence', $.conditional_attribute_block),
      optional(seq(
        attributeElse,
        field('alternative', choice(
          $.conditional_attribute_block,
          $.conditional_attribute_if_statement,
        )),
      )),
    ),

    css_declaration: $ => seq(
      'css',
      field('name', $._css_identifier),
      $.parameter_list,
      $._css_block,
    ),

    _css_block: $ => seq('{', repeat($.css_property), '}'),

    css_property: $ => seq(
      field('name', $.css_property_name),
      ':',
      field('value', choice($.css_property_value, $.expression)),
      ';',
    ),

    css_property_name: _ => /[A-Za-z-][A-Za-z0-9-]*/,

    css_property_value: _ => token(prec(1, /[^\s;{}][^;{}]*/)),

    // A list of one element needs the trailing comma: "{ x }" is an
    // expression.
    dynamic_class_attribute_value: $ => seq(
      '{',
      choice(
        ',',
        seq($._expression, ','),
        seq(
          choice($._expression, stringLiteral($)),
          repeat1(seq(',', choice($._expression, stringLiteral($)))),
          optional(','),
        ),
      ),
      '}',
    ),

    script_declaration: $ => seq(
      'script',
      field('name', $._script_identifier),
      $.parameter_list,
      $.script_block,
    ),

    script_block: $ => seq('{', optional($.script_block_text), '}'),

    script_block_text: $ => repeat1(choice($._script_block_fragment, $._script_brace_group)),

    _script_block_fragment: _ => token(prec(1, /[^{}]+/)),

    _script_brace_group: $ => seq(
      token.immediate('{'),
      repeat(choice($._script_block_fragment, $._script_brace_group)),
      token.immediate('}'),
    ),

    script_element: $ => choice(
      $.self_closing_script_tag,
      seq($.script_tag_start, optional($.script_element_text), $.script_tag_end),
    ),

    script_element_text: _ => repeat1(choice(/[^<]+/, /<[^\/]/)),

    script_tag_start: $ => seq('<', field('name', 'script'), repeat($.attribute), '>'),

    script_tag_end: _ => seq('</', 'script', '>'),

    self_closing_script_tag: $ => seq('<', field('name', 'script'), repeat($.attribute), '/>'),

    rawgo_block: $ => seq('{{', optional($.statement_list), '}}'),

    _component_identifier: $ => alias($.identifier, $.component_identifier),
    _css_identifier: $ => alias($.identifier, $.css_identifier),
    _script_identifier: $ => alias($.identifier, $.script_identifier),

    _element_name: $ => choice(
      $.element_identifier,
      alias($._void_element_name, $.element_identifier),
    ),

    element_identifier: _ => /[A-Za-z0-9:-]+/,

    attribute_name: _ => /[^\s"'\/<=>]+/,

    attribute_value: _ => /[^\s"'<=>{}]+/,

    quoted_attribute_value: $ => choice(
      seq('\'', optional(alias(token.immediate(prec(1, /[^']+/)), $.attribute_value)), '\''),
      seq('"', optional(alias(token.immediate(prec(1, /[^"]+/)), $.attribute_value)), '"'),
    ),

    // A single "(", ")", ".", "[" or "]" in text, where the scanner declines
    // so that a component call can go on.
    element_text: $ => prec.right(choice(
      seq(repeat1($._element_text_import_punctuation), optional($._element_text_chunk)),
      $._element_text_chunk,
    )),

    _element_text_import_punctuation: _ => /[().\[\]]/,

    _switch_element_text: $ => prec.right(choice(
      seq(repeat1($._element_text_import_punctuation), optional($._switch_element_text_chunk)),
      $._switch_element_text_chunk,
    )),
  },
});
