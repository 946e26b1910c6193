// HCL: bodies of attributes and labelled blocks, expressions, and string
// templates with interpolations, directives and here-documents. The quotes,
// "${", "%{", their closing braces, template text and here-document
// identifiers come from the external scanner.
//
// One grammar, two libraries: the HCL and Terraform grammar.js files call
// this function with their own names.

const PREC = {
  conditional: 1,
  or: 2,
  and: 3,
  equality: 4,
  comparison: 5,
  additive: 6,
  multiplicative: 7,
  unary: 8,
  postfix: 9,
};

module.exports = function defineGrammar(name) {
  return grammar({
    name,

    extras: $ => [
      $.comment,
      $._whitespace,
    ],

    externals: $ => [
      $.quoted_template_start,
      $.quoted_template_end,
      $._template_literal_chunk,
      $.template_interpolation_start,
      $.template_interpolation_end,
      $.template_directive_start,
      $.template_directive_end,
      $.heredoc_identifier,
    ],

    rules: {
      config_file: $ => optional(choice($.body, $.object)),

      body: $ => repeat1(choice($.attribute, $.block)),

      attribute: $ => seq($.identifier, '=', $.expression),

      block: $ => seq(
        $.identifier,
        repeat(choice($.string_lit, $.identifier)),
        $.block_start,
        optional($.body),
        $.block_end,
      ),

      block_start: _ => '{',

      block_end: _ => '}',

      identifier: _ => /[\p{ID_Start}_]([\p{ID_Continue}-]|::)*/,

      expression: $ => choice($._expr_term, $.conditional),

      _expr_term: $ => choice(
        $.literal_value,
        $.template_expr,
        $.collection_value,
        $.variable_expr,
        $.function_call,
        $.for_expr,
        $.operation,
        prec(PREC.postfix, seq($._expr_term, $.index)),
        prec(PREC.postfix, seq($._expr_term, $.get_attr)),
        prec(PREC.postfix, seq($._expr_term, $.splat)),
        seq('(', $.expression, ')'),
      ),

      literal_value: $ => choice(
        $.numeric_lit,
        $.bool_lit,
        $.null_lit,
        $.string_lit,
      ),

      numeric_lit: _ => choice(
        /[0-9]+(\.[0-9]+([eE][-+]?[0-9]+)?)?/,
        /0x[0-9a-zA-Z]+/,
      ),

      bool_lit: _ => choice('true', 'false'),

      null_lit: _ => 'null',

      // Text without interpolations or directives; a quoted text holding one
      // is a quoted_template.
      string_lit: $ => prec(1, seq(
        $.quoted_template_start,
        optional($.template_literal),
        $.quoted_template_end,
      )),

      collection_value: $ => choice($.tuple, $.object),

      _comma: _ => ',',

      tuple: $ => seq($.tuple_start, optional($._tuple_elems), $.tuple_end),

      tuple_start: _ => '[',

      tuple_end: _ => ']',

      _tuple_elems: $ => seq(
        $.expression,
        repeat(seq($._comma, $.expression)),
        optional($._comma),
      ),

      object: $ => seq($.object_start, optional($._object_elems), $.object_end),

      object_start: _ => '{',

      object_end: _ => '}',

      _object_elems: $ => seq(
        $.object_elem,
        repeat(seq(optional($._comma), $.object_elem)),
        optional($._comma),
      ),

      object_elem: $ => seq(
        field('key', $.expression),
        choice('=', ':'),
        field('val', $.expression),
      ),

      index: $ => choice($.new_index, $.legacy_index),

      new_index: $ => seq('[', $.expression, ']'),

      legacy_index: _ => seq('.', /[0-9]+/),

      get_attr: $ => seq('.', $.identifier),

      splat: $ => choice($.attr_splat, $.full_splat),

      attr_splat: $ => prec.right(seq('.*', repeat(choice($.get_attr, $.index)))),

      full_splat: $ => prec.right(seq('[*]', repeat(choice($.get_attr, $.index)))),

      for_expr: $ => choice($.for_tuple_expr, $.for_object_expr),

      for_tuple_expr: $ => seq(
        $.tuple_start,
        $.for_intro,
        $.expression,
        optional($.for_cond),
        $.tuple_end,
      ),

      for_object_expr: $ => seq(
        $.object_start,
        $.for_intro,
        $.expression,
        '=>',
        $.expression,
        optional($.ellipsis),
        optional($.for_cond),
        $.object_end,
      ),

      for_intro: $ => seq(
        'for',
        $.identifier,
        optional(seq(',', $.identifier)),
        'in',
        $.expression,
        ':',
      ),

      for_cond: $ => seq('if', $.expression),

      variable_expr: $ => $.identifier,

      // An identifier before "(" is a call, also where a new object element
      // could begin.
      function_call: $ => prec(1, seq(
        $.identifier,
        $._function_call_start,
        optional($.function_arguments),
        $._function_call_end,
      )),

      _function_call_start: _ => '(',

      _function_call_end: _ => ')',

      function_arguments: $ => seq(
        $.expression,
        repeat(seq($._comma, $.expression)),
        optional(choice($._comma, $.ellipsis)),
      ),

      ellipsis: _ => '...',

      conditional: $ => prec.left(PREC.conditional, seq(
        $.expression,
        '?',
        $.expression,
        ':',
        $.expression,
      )),

      operation: $ => choice($.unary_operation, $.binary_operation),

      unary_operation: $ => prec.left(PREC.unary, seq(choice('-', '!'), $._expr_term)),

      binary_operation: $ => {
        const table = [
          [PREC.multiplicative, choice('*', '/', '%')],
          [PREC.additive, choice('+', '-')],
          [PREC.comparison, choice('>', '>=', '<', '<=')],
          [PREC.equality, choice('==', '!=')],
          [PREC.and, '&&'],
          [PREC.or, '||'],
        ];
        return choice(...table.map(([p, op]) =>
          prec.left(p, seq($._expr_term, op, $._expr_term))));
      },

      template_expr: $ => choice($.quoted_template, $.heredoc_template),

      quoted_template: $ => seq(
        $.quoted_template_start,
        optional($._template),
        $.quoted_template_end,
      ),

      heredoc_template: $ => seq(
        $.heredoc_start,
        $.heredoc_identifier,
        optional($._template),
        $.heredoc_identifier,
      ),

      heredoc_start: _ => choice('<<', '<<-'),

      strip_marker: _ => '~',

      _template: $ => repeat1(choice(
        $.template_literal,
        $.template_interpolation,
        $.template_directive,
      )),

      template_literal: $ => prec.right(repeat1($._template_literal_chunk)),

      template_interpolation: $ => seq(
        $.template_interpolation_start,
        optional($.strip_marker),
        optional($.expression),
        optional($.strip_marker),
        $.template_interpolation_end,
      ),

      template_directive: $ => choice($.template_for, $.template_if),

      template_for: $ => seq(
        $.template_for_start,
        optional($._template),
        $.template_for_end,
      ),

      template_for_start: $ => seq(
        $.template_directive_start,
        optional($.strip_marker),
        'for',
        $.identifier,
        optional(seq(',', $.identifier)),
        'in',
        $.expression,
        optional($.strip_marker),
        $.template_directive_end,
      ),

      template_for_end: $ => seq(
        $.template_directive_start,
        optional($.strip_marker),
        'endfor',
        optional($.strip_marker),
        $.template_directive_end,
      ),

      template_if: $ => seq(
        $.template_if_intro,
        optional($._template),
        optional(seq($.template_else_intro, optional($._template))),
        $.template_if_end,
      ),

      template_if_intro: $ => seq(
        $.template_directive_start,
        optional($.strip_marker),
        'if',
        $.expression,
        optional($.strip_marker),
        $.template_directive_end,
      ),

      template_else_intro: $ => seq(
        $.template_directive_start,
        optional($.strip_marker),
        'else',
        optional($.strip_marker),
        $.template_directive_end,
      ),

      template_if_end: $ => seq(
        $.template_directive_start,
        optional($.strip_marker),
        'endif',
        optional($.strip_marker),
        $.template_directive_end,
      ),

      // "#" and "//" run to the end of the line; "/*" to the first "*/".
      comment: _ => token(choice(
        seq('#', /.*/),
        seq('//', /.*/),
        seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
      )),

      _whitespace: _ => token(/[\t\n\v\f\r ]/),
    },
  });
};
