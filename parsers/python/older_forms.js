// Rule forms that the dialect grammars (Starlark, Cython, Snakemake, Mojo)
// keep from an earlier shape of the Python grammar: fewer fields, type
// parameters as `type_parameter`, statements of bare expressions as a
// visible `expression_statement`, a format specifier that begins with the
// ordinary ":", imports without "lazy", an except clause without fields, a
// backslash that begins no escape as a token of its own. A dialect takes the
// forms it has; each is a rule function as grammar() expects.

const {PREC, commaSep1} = require('./common');

module.exports = {
  expression_statement: $ => choice(
    $.expression,
    seq(commaSep1($.expression), optional(',')),
    $.assignment,
    $.augmented_assignment,
    $.yield,
  ),

  function_definition: $ => seq(
    optional('async'),
    'def',
    field('name', $.identifier),
    optional(field('type_parameters', $.type_parameter)),
    field('parameters', $.parameters),
    optional(seq('->', field('return_type', $.type))),
    ':',
    field('body', $._suite),
  ),

  class_definition: $ => seq(
    'class',
    field('name', $.identifier),
    optional(field('type_parameters', $.type_parameter)),
    optional(field('superclasses', $.argument_list)),
    ':',
    field('body', $._suite),
  ),

  list_splat: $ => seq('*', $.expression),

  dictionary_splat: $ => seq('**', $.expression),

  type_parameter: $ => seq(
    '[',
    commaSep1($.type),
    optional(','),
    ']',
  ),

  argument_list: $ => seq(
    '(',
    optional(commaSep1(choice(
      $.expression,
      $.list_splat,
      $.dictionary_splat,
      alias($.parenthesized_list_splat, $.parenthesized_expression),
      $.keyword_argument,
    ))),
    optional(','),
    ')',
  ),

  _as_pattern: $ => prec.left(seq(
    $.case_pattern,
    'as',
    $.identifier,
  )),

  keyword_pattern: $ => seq(
    $.identifier,
    '=',
    $._simple_pattern,
  ),

  list_splat_pattern: $ => seq(
    '*',
    choice($.identifier, $.keyword_identifier, $.subscript, $.attribute),
  ),

  dictionary_splat_pattern: $ => seq(
    '**',
    choice($.identifier, $.keyword_identifier, $.subscript, $.attribute),
  ),

  typed_parameter: $ => prec(PREC.typed_parameter, seq(
    choice(
      $.identifier,
      $.list_splat_pattern,
      $.dictionary_splat_pattern,
    ),
    ':',
    field('type', $.type),
  )),

  generic_type: $ => prec(1, seq($.identifier, $.type_parameter)),

  list_comprehension: $ => seq(
    '[',
    field('body', $.expression),
    $._comprehension_clauses,
    ']',
  ),

  dictionary_comprehension: $ => seq(
    '{',
    field('body', $.pair),
    $._comprehension_clauses,
    '}',
  ),

  set_comprehension: $ => seq(
    '{',
    field('body', $.expression),
    $._comprehension_clauses,
    '}',
  ),

  generator_expression: $ => seq(
    '(',
    field('body', $.expression),
    $._comprehension_clauses,
    ')',
  ),

  format_specifier: $ => seq(
    ':',
    repeat(choice(
      token(prec(1, /[^{}\n]+/)),
      alias($.interpolation, $.format_expression),
    )),
  ),

  import_statement: $ => seq(
    'import',
    $._import_list,
  ),

  import_from_statement: $ => seq(
    'from',
    field('module_name', choice(
      $.relative_import,
      $.dotted_name,
    )),
    'import',
    choice(
      $.wildcard_import,
      $._import_list,
      seq('(', $._import_list, ')'),
    ),
  ),

  except_clause: $ => seq(
    'except',
    optional(seq(
      $.expression,
      optional(seq(',', $.expression)),
    )),
    ':',
    $._suite,
  ),

  // Both tokens of a two-word operator show as that operator.
  comparison_operator: $ => prec.left(PREC.compare, seq(
    $.primary_expression,
    repeat1(seq(
      field('operators', choice(
        '<',
        '<=',
        '==',
        '!=',
        '>=',
        '>',
        '<>',
        'in',
        alias(seq('not', 'in'), 'not in'),
        'is',
        alias(seq('is', 'not'), 'is not'),
      )),
      $.primary_expression,
    )),
  )),

  // A backslash that begins no escape: a hidden token of its own.
  _not_escape_sequence: _ => token.immediate(/\\/),
};
