// Grammar files of an LR parser generator: use declarations, the grammar
// declaration with its type parameters, parameters and where clauses, and
// the grammar items: nonterminals with their alternatives, extern blocks
// and match blocks.
//
// The external scanner supplies what a finite lexer cannot: macro names (a
// name followed by "<"), use declarations and action code (host-language
// text read up to its terminator), regex literals and string content.

// One or more, separated by commas, with an optional trailing comma.
function commaList1(rule) {
  return seq(rule, repeat(seq(',', rule)), optional(','));
}

function commaList(rule) {
  return optional(commaList1(rule));
}

module.exports = grammar({
  name: 'lalrpop',

  extras: $ => [/\s/, $.comment],

  externals: $ => [
    $.macro_id,
    $.use,
    $._string_content,
    $.regex_literal,
    $.normal_action,
    $.failible_action,
  ],

  rules: {
    source_file: $ => seq(repeat($._use), $.grammar),

    grammar: $ => seq(
      'grammar',
      optional($.grammar_type_params),
      optional($._grammar_params),
      optional($._where_clauses),
      ';',
      repeat($.grammar_item),
    ),

    _use: $ => seq($.use, ';'),

    grammar_type_params: $ => seq('<', commaList($.type_parameter), '>'),

    type_parameter: $ => choice($.lifetime, $.identifier),

    lifetime: $ => seq('\'', $.identifier),

    id: $ => choice($.identifier, $.macro_id),

    _grammar_params: $ => seq('(', commaList($.grammar_parameter), ')'),

    grammar_parameter: $ => seq($.identifier, ':', $.type_ref),

    _where_clauses: $ => seq('where', commaList($.grammar_where_clause)),

    grammar_where_clause: $ => choice(
      seq($.lifetime, ':', repeat(seq($.lifetime, '+')), optional($.lifetime)),
      seq(
        optional($.forall),
        $.type_ref,
        ':',
        repeat(seq($.type_bound, '+')),
        optional($.type_bound),
      ),
    ),

    type_bound: $ => choice(
      $.lifetime,
      seq(
        optional($.forall),
        $.path,
        optional(choice(
          seq('(', commaList($.type_ref), ')', optional(seq('->', $.type_ref))),
          seq('<', commaList($.type_bound_param), '>'),
        )),
      ),
    ),

    type_bound_param: $ => choice(
      $.lifetime,
      $.type_ref,
      seq($.identifier, '=', $.type_ref),
    ),

    type_ref: $ => choice(
      $.tuple_type,
      $.array_type,
      $.symbol_type,
      $.reference,
      $.fn_type,
      $.dyn_type,
      $.parametrized_type,
    ),

    symbol: $ => choice(
      $.bare_symbol,
      $.binding_symbol,
      seq('<', $.bare_symbol, '>'),
    ),

    binding_symbol: $ => seq(
      '<',
      optional($.mut),
      field('name', $.identifier),
      ':',
      field('item', $.bare_symbol),
      '>',
    ),

    // Each repetition operator wraps the symbol before it.
    bare_symbol: $ => choice($._symbol1, seq($.bare_symbol, $.repeat)),

    _symbol1: $ => choice(
      $.macro,
      $._quoted_literal,
      $.identifier,
      $.escape,
      $.lookahead,
      $.lookbehind,
      $.error,
      $.expr_symbol,
    ),

    repeat: _ => choice('*', '+', '?'),

    macro: $ => seq($.macro_id, '<', commaList($.symbol), '>'),

    expr_symbol: $ => seq('(', repeat($.symbol), ')'),

    // The opening quote may carry a "b" prefix; it is shown as the plain
    // quotation mark.
    string_literal: $ => seq(
      alias($._open_quote, '"'),
      repeat(choice(
        $._string_content,
        alias(
          token(seq('\\', choice(
            /u[0-9a-fA-F]{4}/,
            /u\{[0-9a-fA-F]+\}/,
            /x[0-9a-fA-F]{2}/,
            /[^ux]/,
          ))),
          $.escape_sequence,
        ),
        /\s+/,
      )),
      '"',
    ),

    symbol_type: $ => seq('#', $.symbol, '#'),

    forall: $ => seq('for', '<', commaList($.type_parameter), '>'),

    fn_type: $ => seq(
      'dyn',
      optional($.forall),
      $.path,
      '(',
      commaList($.type_ref),
      ')',
      optional(seq('->', $.type_ref)),
    ),

    parametrized_type: $ => seq(
      $.path,
      optional(seq('<', commaList(choice($.lifetime, $.type_ref)), '>')),
    ),

    dyn_type: $ => seq('dyn', $.parametrized_type),

    tuple_type: $ => seq('(', commaList($.type_ref), ')'),

    array_type: $ => seq('[', $.type_ref, ']'),

    reference: $ => seq('&', optional($.lifetime), optional($.mut), $.type_ref),

    path: $ => seq(optional('::'), repeat(seq($.identifier, '::')), $.identifier),

    grammar_item: $ => choice(
      $._use,
      $.extern_token,
      $.match_token,
      $.nonterminal,
    ),

    extern_token: $ => seq(
      'extern',
      '{',
      repeat($.associated_type),
      optional(seq($.enum_token, repeat($.associated_type))),
      '}',
    ),

    associated_type: $ => seq('type', $.identifier, '=', $.type_ref, ';'),

    enum_token: $ => seq('enum', $.type_ref, '{', commaList($.conversion), '}'),

    conversion: $ => seq($.terminal, $.normal_action),

    terminal: $ => choice($._quoted_literal, $.identifier),

    _quoted_literal: $ => choice($.string_literal, $.regex_literal),

    match_token: $ => seq($.match_block, repeat($.match_else)),

    match_block: $ => seq('match', '{', commaList($.match_item), '}'),

    match_else: $ => seq('else', '{', commaList($.match_item), '}'),

    match_item: $ => choice('_', seq($._quoted_literal, optional($.normal_action))),

    nonterminal: $ => seq(
      repeat($.annotation),
      optional($.visibility),
      $.nonterminal_name,
      optional(seq(':', $.type_ref)),
      '=',
      $._alternatives,
    ),

    _alternatives: $ => choice(
      seq($.alternative, ';'),
      seq('{', commaList($.alternative), '}', optional(';')),
    ),

    alternative: $ => choice(
      seq(
        repeat($.annotation),
        repeat1($.symbol),
        optional(seq('if', $.cond)),
        optional($.action),
      ),
      seq(optional(seq('if', $.cond)), $.action),
    ),

    action: $ => choice('=>@L', '=>@R', $.normal_action, $.failible_action),

    cond: $ => seq($._not_macro_id, $._cond_op, $.string_literal),

    _cond_op: _ => choice('==', '!=', '~~', '!~'),

    annotation: $ => seq('#', '[', $.id, optional($.annotation_arg), ']'),

    annotation_arg: $ => seq('(', $.id, '=', $.string_literal, ')'),

    nonterminal_name: $ => choice(
      seq($.macro_id, '<', commaList($._not_macro_id), '>'),
      $._not_macro_id,
      $.escape,
    ),

    _not_macro_id: $ => $.identifier,

    visibility: $ => seq('pub', optional(seq('(', optional('in'), $.path, ')'))),

    comment: _ => token(seq('//', /[^\n]*/)),

    identifier: _ => /(r#)?[\p{XID_Start}_]\p{XID_Continue}*/,

    escape: _ => /`[^`]*`/,

    lookahead: _ => '@L',

    lookbehind: _ => '@R',

    error: _ => '!',

    mut: _ => 'mut',

    _open_quote: _ => /b?"/,
  },
});
