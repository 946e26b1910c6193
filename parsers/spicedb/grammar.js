// Authorization schemas: "use" directives that switch on optional language
// features, imports, object and partial definitions with relations,
// permissions and partial references, and caveat definitions whose bodies
// are kept as raw expression text.
//
// Line ends are tokens: they end statements and members, and the rules
// allow them explicitly after the tokens that carry a construct on to the
// next line.  Words come from the external scanner, which tells keywords
// from identifiers by context and by the features switched on so far.

const PREC = {
  exclusion: 1,
  intersection: 2,
  union: 3,
};

const newlines = $ => repeat($._newline);

// Tokens that the external scanner decides, shown under their text.
const scanned = ($, name, text) => alias($[name], text);
const keyword = ($, word) => scanned($, `_${word}_keyword`, word);

// The members of an object or partial definition, each followed by at least
// one terminator.
const definitionBody = $ => seq(
  '{',
  repeat($._statement_terminator),
  repeat(seq(
    field('body', choice($.partial_reference, $.relation, $.permission)),
    repeat1($._statement_terminator),
  )),
  '}',
);

module.exports = grammar({
  name: 'spicedb',

  externals: $ => [
    $._identifier,
    $._use_flag_self,
    $._use_flag_expiration,
    $._use_flag_partial,
    $._use_flag_import,
    $._use_flag_typechecking,
    $._definition_keyword,
    $._caveat_keyword,
    $._self_keyword,
    $._expiration_keyword,
    $._and_keyword,
    $._nil_keyword,
    $._partial_keyword,
    $._import_keyword,
    $._reference_ellipsis,
    $._bar,
    $._semicolon,
    $._newline,
    $._error_sentinel,
  ],

  extras: $ => [
    $.comment,
    /[ \t]/,
  ],

  word: $ => $._identifier,

  inline: $ => [
    $.qualified_identifier,
  ],

  rules: {
    source_file: $ => repeat(choice($.comment, $._statement_terminator, $._top_level)),

    comment: _ => token(choice(
      /\/\/[^\n]*/,
      /\/\*[^*]*\*+([^\/*][^*]*\*+)*\//,
    )),

    _statement_terminator: $ => choice(scanned($, '_semicolon', ';'), $._newline),

    _top_level: $ => choice(
      $.use_flag,
      $.import,
      $.object_definition,
      $.partial_definition,
      $.caveat_definition,
    ),

    identifier: $ => $._identifier,

    type_identifier: $ => $.qualified_identifier,

    // A name of "/"-separated segments; a line may end after each "/".
    qualified_identifier: $ => seq(
      $.identifier,
      repeat(seq('/', newlines($), $.identifier)),
    ),

    parameter_identifier: $ => alias($.identifier, $.cel_variable_identifier),

    parameter_type_identifier: $ => seq(
      alias($.identifier, $.cel_type_identifier),
      optional(seq(
        '<',
        newlines($),
        $.parameter_type_identifier,
        repeat(seq(',', newlines($), $.parameter_type_identifier)),
        '>',
        newlines($),
      )),
    ),

    object_definition: $ => seq(
      keyword($, 'definition'),
      field('name', $.type_identifier),
      definitionBody($),
    ),

    use_flag: $ => seq(
      'use',
      field('name', choice(
        alias($._use_flag_self, $.identifier),
        alias($._use_flag_expiration, $.identifier),
        alias($._use_flag_partial, $.identifier),
        alias($._use_flag_import, $.identifier),
        alias($._use_flag_typechecking, $.identifier),
      )),
    ),

    import: $ => seq(keyword($, 'import'), field('path', $.string_literal)),

    string_literal: _ => token(choice(
      /\x22[^\x22\n\r]*\x22/,
      /'[^'\n\r]*'/,
      /\x22\x22\x22([^\x22]|\x22[^\x22]|\x22\x22[^\x22])*\x22\x22\x22/,
    )),

    partial_definition: $ => seq(
      keyword($, 'partial'),
      field('name', $.type_identifier),
      definitionBody($),
    ),

    partial_reference: $ => seq('...', newlines($), field('name', $.identifier)),

    relation_type: $ => seq(
      choice($.type_identifier, $.wildcard_type, $.reference_type),
      optional($.relation_trait),
    ),

    wildcard_type: $ => seq($.type_identifier, ':', newlines($), '*'),

    reference_type: $ => seq(
      $.type_identifier,
      '#',
      newlines($),
      choice(
        alias($._reference_ellipsis, '...'),
        alias($.identifier, $.field_identifier),
      ),
    ),

    relation_trait: $ => choice($.expiration_trait, $.caveat_with_expiration),

    expiration_trait: $ => seq('with', keyword($, 'expiration')),

    caveat_with_expiration: $ => seq(
      'with',
      alias($.type_identifier, $.func_identifier),
      optional(seq(keyword($, 'and'), keyword($, 'expiration'))),
    ),

    userset: $ => choice(
      alias($.identifier, $.field_identifier),
      $.arrow_expression,
    ),

    arrow_expression: $ => seq(
      choice($.arrow_expression, alias($.identifier, $.field_identifier)),
      choice(
        seq('->', newlines($), alias($.identifier, $.field_identifier)),
        seq(
          '.',
          newlines($),
          choice('any', 'all'),
          '(',
          newlines($),
          alias($.identifier, $.field_identifier),
          ')',
        ),
      ),
    ),

    relation: $ => seq(
      'relation',
      field('name', alias($.identifier, $.field_identifier)),
      ':',
      newlines($),
      field('expr', $.relation_expr),
    ),

    relation_expr: $ => choice($.unary_relation_expr, $.binary_relation_expr),

    unary_relation_expr: $ => $.relation_type,

    binary_relation_expr: $ => prec.left(seq(
      $.relation_expr,
      scanned($, '_bar', '|'),
      newlines($),
      $.relation_expr,
    )),

    permission: $ => seq(
      'permission',
      field('name', alias($.identifier, $.method_identifier)),
      optional(field('type', $.permission_type_annotation)),
      '=',
      newlines($),
      field('expr', $.permission_expr),
    ),

    permission_type_annotation: $ => seq(
      ':',
      newlines($),
      $.identifier,
      repeat(seq(scanned($, '_bar', '|'), newlines($), $.identifier)),
    ),

    permission_expr: $ => choice(
      keyword($, 'nil'),
      $.unary_permission_expr,
      $.binary_permission_expr,
    ),

    unary_permission_expr: $ => choice(
      $.userset,
      $.self_expression,
      $.parenthesized_permission_expression,
    ),

    self_expression: $ => keyword($, 'self'),

    parenthesized_permission_expression: $ => seq('(', newlines($), $.permission_expr, ')'),

    binary_permission_expr: $ => choice(...[
      [PREC.union, '+'],
      [PREC.intersection, '&'],
      [PREC.exclusion, '-'],
    ].map(([level, operator]) => prec.left(level, seq(
      $.permission_expr,
      operator,
      newlines($),
      $.permission_expr,
    )))),

    caveat_definition: $ => seq(
      keyword($, 'caveat'),
      field('name', alias($.type_identifier, $.func_identifier)),
      '(',
      newlines($),
      field('parameters', $.parameter),
      field('parameters', repeat(seq(',', newlines($), $.parameter))),
      ')',
      '{',
      field('expr', $.caveat_expr),
      '}',
    ),

    parameter: $ => seq(
      field('name', $.parameter_identifier),
      field('type', $.parameter_type_identifier),
    ),

    // The body of a caveat is kept as text: its tokens, concatenated, give
    // back the source.
    caveat_expr: $ => seq(
      repeat(choice($.caveat_whitespace, $.caveat_comment)),
      $._caveat_content,
      repeat(choice($._caveat_content, $.caveat_whitespace, $.caveat_comment)),
    ),

    _caveat_content: $ => choice($.caveat_text, $.caveat_string, $.caveat_object),

    caveat_object: $ => seq(
      '{',
      repeat(choice(
        $.caveat_text,
        $.caveat_whitespace,
        $.caveat_string,
        $.caveat_comment,
        $.caveat_object,
      )),
      '}',
    ),

    // Blanks directly before a "/" belong to the text or comment that the
    // "/" starts.
    caveat_text: _ => token.immediate(choice(
      /[^\t-\r \x22'{}]+/,
      /[\t ]*\/[^\t-\r \x22'{}]*/,
    )),

    caveat_whitespace: _ => token.immediate(/[\t-\r ]+/),

    caveat_string: _ => token.immediate(choice(
      /\x22([^\x22\\\n\r]|\\[^\n\r])*\x22/,
      /'([^'\\\n\r]|\\[^\n\r])*'/,
      /\x22\x22\x22([^\x22]|\x22[^\x22]|\x22\x22[^\x22])*\x22\x22\x22/,
    )),

    // A comment, once complete, ends even where text could go on.
    caveat_comment: _ => token.immediate(prec(1, /[\t ]*(\/\/[^\n\r]*|\/\*[^*]*\*+([^\/*][^*]*\*+)*\/)/)),
  },
});
