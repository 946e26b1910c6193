// Fusion, a configuration and rendering language: namespace declarations,
// include statements and properties, whose values are literals, prototype
// instances, embedded expressions "${ ... }" (EEL) and embedded markup
// between backticks (AFX) or free DSL bodies. Comments inside embedded
// markup come from the external scanner.

const { commaSep } = require('../helpers.js');

// Expression operators, from the loosest to the tightest binding.
const PREC = {
  ternary: 1,
  additive: 2,
  multiplicative: 3,
  equality: 4,
  comparison: 5,
  or: 6,
  and: 7,
  not: 8,
};

// The second token of ":", "." and "(": in types, in file paths, object
// paths and attribute names, and in expressions.
const typeColon = () => token(prec(-1, ':'));
const pathDot = () => token(prec(-1, '.'));
const expressionParen = () => token(prec(-1, '('));

// A file reference, bare or between a pair of equal quotes.
const quotable = rule => choice(rule, seq('\'', rule, '\''), seq('"', rule, '"'));

module.exports = grammar({
  name: 'fusion',

  extras: $ => [$._whitespace],

  externals: $ => [
    $.afx_comment,
  ],

  supertypes: $ => [
    $.statement,
    $.eel_expression,
    $.eel_primary_expression,
  ],

  rules: {
    program: $ => repeat(choice($.statement, $.comment)),

    statement: $ => choice($.namespace_declaration, $.include_statement, $.property),

    namespace_declaration: $ => seq('namespace', ':', $.alias_namespace, '=', $.package_name),

    include_statement: $ => seq('include', ':', $.source_file),

    property: $ => seq($.path, choice($.assignment, $.block, $.copy, $.deletion)),

    path: $ => seq(
      choice($.path_part, $.meta_property, $.prototype_signature, $.string),
      repeat(seq('.', choice($.path_part, $.meta_property, $.prototype_signature, $.string))),
    ),

    path_part: $ => choice('prototype', $._identifier_path),

    meta_property: $ => seq('@', $._identifier_path),

    // A name built from single characters, so white space may stand inside.
    _identifier_path: $ => prec.right(seq(
      /[a-zA-Z0-9_]/,
      optional(seq(
        repeat(choice(/[a-zA-Z0-9_]/, '-', ':')),
        /[a-zA-Z0-9_]/,
      )),
    )),

    block: $ => seq(
      field('start', '{'),
      field('content', repeat(choice($.property, $.comment))),
      field('end', '}'),
    ),

    assignment: $ => seq('=', field('value', choice(
      $.value_expression,
      $.value_dsl,
      $.prototype_instance,
      $.string,
      $.null,
      $.boolean,
      $.number,
    ))),

    copy: $ => seq('<', field('source', choice(
      $._copied_prototype_signature,
      $.prototype_instance,
      $.string,
      $.null,
      $.boolean,
      $.number,
    ))),

    deletion: _ => '>',

    _copied_prototype_signature: $ => seq($.prototype_signature, optional($.block)),

    prototype_signature: $ => seq('prototype', '(', $.type, ')'),

    prototype_instance: $ => seq($.type, optional($.block)),

    type: $ => seq(
      optional(seq(field('namespace', $.package_name), typeColon())),
      field('name', alias($._nested_identifier_type, $.type_name)),
    ),

    package_name: $ => $._nested_identifier_type,

    _nested_identifier_type: $ => seq($._identifier_type, repeat(seq('.', $._identifier_type))),

    value_expression: $ => seq(field('start', '${'), field('content', $.eel_expression), field('end', '}')),

    value_dsl: $ => choice(
      seq(field('start', 'afx`'), field('content', $._afx_statement), field('end', '`')),
      seq(field('start', $.dsl_start), field('content', $.dsl_content), field('end', '`')),
    ),

    source_file: $ => choice($.filepath, $.fileglobbing, $.resource),

    resource: $ => quotable(seq(
      'resource://',
      optional($.package_name),
      '/',
      choice($.filepath, $.fileglobbing),
    )),

    _filepath_fragment: $ => seq('/', choice(pathDot(), '..', /[a-zA-Z0-9_-]+/)),

    filepath: $ => quotable(seq(
      repeat1(choice($._filepath_fragment, /[a-zA-Z0-9_-]+/, pathDot(), '..')),
      '.fusion',
    )),

    fileglobbing: $ => quotable(seq(
      repeat(choice($._filepath_fragment, /[a-zA-Z0-9_-]+/, pathDot(), '..')),
      choice('/*', '/**/*'),
      optional('.fusion'),
    )),

    string: _ => choice(
      seq('"', repeat(choice(/\\\\/, '\\"', /[^"]/)), '"'),
      seq('\'', repeat(choice(/\\\\/, '\\\'', /[^']/)), '\''),
    ),

    null: _ => choice('null', 'NULL'),

    boolean: _ => choice('true', 'TRUE', 'false', 'FALSE'),

    eel_expression: $ => choice($.eel_primary_expression, $.eel_ternary_expression, $.eel_binary_expression),

    eel_primary_expression: $ => choice(
      $.eel_not_expression,
      $.eel_parenthesized_expression,
      $.eel_object_path,
      $.eel_array,
      $.eel_object,
      $.eel_arrow_function,
      $.string,
      $.boolean,
      $.number,
    ),

    eel_ternary_expression: $ => prec.right(PREC.ternary, seq(
      field('condition', $.eel_expression),
      '?',
      field('consequence', $.eel_expression),
      ':',
      field('alternative', $.eel_expression),
    )),

    eel_binary_expression: $ => choice(...[
      [PREC.additive, choice('+', '-')],
      [PREC.multiplicative, choice('*', '/', '%')],
      [PREC.equality, choice('==', '!=')],
      [PREC.comparison, choice('<', '<=', '>', '>=')],
      [PREC.and, choice('&&', 'and')],
      [PREC.or, choice('||', 'or')],
    ].map(([precedence, operator]) => prec.left(precedence, seq(
      field('left', $.eel_expression),
      field('operator', operator),
      field('right', $.eel_expression),
    )))),

    eel_not_expression: $ => prec(PREC.not, seq(choice('!', 'not'), $.eel_expression)),

    eel_parenthesized_expression: $ => seq(expressionParen(), $.eel_expression, ')'),

    eel_object_path: $ => prec.right(seq(
      choice($.eel_method_call, alias($.eel_parameter, $.eel_path_identifier)),
      repeat(choice(
        seq(pathDot(), choice($.eel_method_call, alias($.eel_parameter, $.eel_path_identifier))),
        $.eel_offset_access,
      )),
    )),

    eel_method_call: $ => seq(
      alias($.eel_parameter, $.eel_method_name),
      expressionParen(),
      commaSep(field('parameter', $.eel_expression)),
      ')',
    ),

    eel_offset_access: $ => seq('[', field('index', $.eel_expression), ']'),

    eel_array: $ => seq(field('start', '['), commaSep($.eel_expression), field('end', ']')),

    eel_object: $ => seq(field('start', '{'), commaSep($.eel_object_pair), field('end', '}')),

    eel_object_pair: $ => seq(
      field('key', alias($.eel_parameter, $.eel_property_name)),
      ':',
      field('value', $.eel_expression),
    ),

    // A lone name in parentheses begins a parameter list; the body extends
    // as far as the expression goes.
    eel_arrow_function: $ => prec.right(seq(
      field('parameters', expressionParen()),
      optional(seq(
        field('argument', $.eel_parameter),
        field('argument', repeat(seq(',', $.eel_parameter))),
      )),
      field('parameters', ')'),
      '=>',
      choice(
        field('body', $.eel_expression),
        seq(field('body', '{'), field('body', $.eel_expression), field('body', '}')),
      ),
    )),

    _afx_statement: $ => repeat1(choice($._afx_element, $._afx_expression, $.afx_text, $.afx_comment)),

    _afx_element: $ => choice($.afx_element, $.afx_element_self_closing),

    afx_element: $ => seq(
      field('open_tag', $.afx_opening_element),
      repeat(choice($._afx_element, $._afx_expression, $.afx_text, $.afx_comment)),
      field('close_tag', $.afx_closing_element),
    ),

    afx_opening_element: $ => seq(
      '<',
      field('name', $.afx_identifier),
      repeat(field('afx_attribute', $._afx_attribute)),
      '>',
    ),

    afx_element_self_closing: $ => seq(
      '<',
      field('name', $.afx_identifier),
      repeat(field('afx_attribute', $._afx_attribute)),
      '/>',
    ),

    afx_closing_element: $ => seq('<', '/', field('name', $.afx_identifier), '>'),

    _afx_attribute: $ => choice($.afx_attribute, $._afx_expression),

    afx_identifier: $ => choice($._afx_identifier, $.afx_type),

    afx_type: $ => seq(
      field('namespace', alias($.afx_property_path, $.afx_package_name)),
      typeColon(),
      field('name', alias($.afx_property_path, $.afx_type_name)),
    ),

    afx_attribute: $ => seq(
      field('name', $._afx_attribute_name),
      optional(seq('=', field('value', $._afx_attriute_value))),
    ),

    _afx_attriute_value: $ => choice($.string, $._afx_expression),

    _afx_attribute_name: $ => seq(
      choice(alias($._afx_identifier, $.afx_property_identifier), $.afx_meta_property_identifier),
      optional(seq(pathDot(), $.afx_property_path)),
    ),

    afx_meta_property_identifier: $ => seq('@', $._afx_identifier),

    afx_property_path: $ => seq($._afx_identifier, repeat(seq('.', $._afx_identifier))),

    _afx_expression: $ => seq('{', choice($.afx_spread, $.eel_expression), '}'),

    afx_spread: $ => seq('...', $.eel_expression),

    alias_namespace: _ => /[a-zA-Z][a-zA-Z0-9]*/,

    dsl_start: _ => /[a-zA-Z0-9.]+`/,

    dsl_content: _ => /[^`]+/,

    eel_parameter: _ => /[a-zA-Z_][a-zA-Z0-9_-]*/,

    afx_text: _ => /[^<>{}`]+/,

    number: _ => /-?\d+(\.\d+)?/,

    comment: _ => token(choice(
      seq(choice('//', '#'), /[^\n]*/),
      seq('/*', /([^*]|\*+[^*/])*\*+\//),
    )),

    _identifier_type: _ => /[a-zA-Z0-9]+/,

    _afx_identifier: _ => /[\w-]+/,

    _whitespace: _ => /[\t\n\v\f\r \u00A0\u200B\u2060\uFEFF]/,
  },
});
