/**
 * Rust grammar.
 *
 * Keywords are contextual: the word token is `identifier`, and a keyword is
 * only recognised where the parse state admits it. Floats, string text, raw
 * strings, nested block comments, doc-comment markers and frontmatter come
 * from the external scanner (src/scanner.c).
 */

const PREC = {
  call: 15,
  field: 14,
  try: 13,
  unary: 12,
  cast: 11,
  multiplicative: 10,
  additive: 9,
  shift: 8,
  bitand: 7,
  bitxor: 6,
  bitor: 5,
  comparative: 4,
  and: 3,
  or: 2,
  range: 1,
  assign: 0,
  closure: -1,
};

const numericTypes = [
  'u8', 'i8', 'u16', 'i16', 'u32', 'i32', 'u64', 'i64', 'u128', 'i128',
  'isize', 'usize', 'f16', 'f32', 'f64', 'f128',
];

const primitiveTypes = numericTypes.concat(['bool', 'str', 'char']);

// Punctuation that may stand in a token tree as a plain token.
const TOKEN_TREE_PUNCTUATION = [
  '!', ':', '+', '*', '?', ';', '-', '/', '%', '^', '&', '|', '&&', '||',
  '<<', '>>', '+=', '-=', '*=', '/=', '%=', '^=', '&=', '|=', '<<=', '>>=',
  '=', '==', '!=', '>', '<', '>=', ',', '<=', '@', '_', '.', '..', '...',
  '..=', '::', '->', '#', '=>', '~',
];

// Keywords that a token tree keeps as keyword tokens.
const TOKEN_TREE_KEYWORDS = [
  'default', 'enum', 'fn', 'for', 'gen', 'if', 'impl', 'let', 'loop',
  'match', 'mod', 'pub', 'return', 'raw', 'static', 'struct', 'trait',
  'type', 'union', 'unsafe', 'use', 'where', 'while', 'as', 'async', 'auto',
  'await', 'become', 'break', 'const', 'continue',
];

function sepBy1(sep, rule) {
  return seq(rule, repeat(seq(sep, rule)));
}

function sepBy(sep, rule) {
  return optional(sepBy1(sep, rule));
}

module.exports = grammar({
  name: 'rust_brevel',

  extras: $ => [/\s/, $.line_comment, $.block_comment],

  externals: $ => [
    $.string_content,
    '"',
    $._raw_string_literal_start,
    $.raw_string_literal_content,
    $._raw_string_literal_end,
    $.float_literal,
    $._outer_block_doc_comment_start,
    $._outer_line_doc_comment_start,
    $.inner_doc_comment_marker,
    $._block_comment_content,
    $.doc_comment,
    $._frontmatter_start,
    $.frontmatter_content,
    $._frontmatter_end,
    $._error_sentinel,
  ],

  supertypes: $ => [
    $._declaration_statement,
    $._expression,
    $._literal,
    $._type,
    $._pattern,
    $._literal_pattern,
  ],

  inline: $ => [
    $._path,
    $._reserved_identifier,
    $._primitive_identifier,
    $._type_identifier,
    $._field_identifier,
    $._non_special_token,
    $._expression_ending_with_block,
    $._path_head,
    $._range_end,
    $._tokens,
  ],

  conflicts: $ => [
    [$._type, $._pattern],
    [$.unit_type, $.tuple_pattern],
    [$.scoped_identifier, $.scoped_type_identifier],
    [$.parameters, $._pattern],
    [$.parameters, $.tuple_struct_pattern],
    [$.generic_type_with_turbofish, $.generic_pattern],
    [$.break_expression],
    [$.visibility_modifier],
    [$.visibility_modifier, $.scoped_identifier, $.scoped_type_identifier],
    [$.trait_bounds],
  ],

  word: $ => $.identifier,

  rules: {
    source_file: $ => seq(
      optional($.shebang),
      optional($.frontmatter),
      repeat($._statement),
    ),

    _statement: $ => choice(
      $.expression_statement,
      $._declaration_statement,
    ),

    _declaration_statement: $ => choice(
      $.empty_statement,
      $.macro_definition_v2,
      $.macro_definition,
      $.inner_attribute_item,
      $.mod_item,
      $.foreign_mod_item,
      $.struct_item,
      $.union_item,
      $.enum_item,
      $.extern_crate_declaration,
      $.const_item,
      $.static_item,
      $.type_item,
      $.function_item,
      $.function_signature_item,
      $.impl_item,
      $.trait_item,
      $.let_declaration,
      $.use_declaration,
      $.macro_invocation_item,
    ),

    empty_statement: $ => seq(
      optional(field('attributes', $.attributes)),
      ';',
    ),

    expression_statement: $ => choice(
      seq($._expression, ';'),
      prec(1, choice(
        $.block_expression_with_attribute,
        $._expression_ending_with_block,
      )),
    ),

    // Macros

    macro_definition_v2: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.visibility_modifier),
      'macro',
      field('name', choice($.identifier, $.metavariable)),
      choice(
        seq(
          field('arguments', $.macro_arguments_declaration),
          field('body', $.macro_body_v2),
        ),
        field('rules', $.macro_rules_v2),
      ),
    ),

    macro_arguments_declaration: $ => seq('(', repeat($._token_pattern), ')'),

    macro_body_v2: $ => seq('{', repeat($._tokens), '}'),

    macro_rules_v2: $ => seq(
      '{',
      sepBy(',', $.macro_rule_v2),
      optional(','),
      '}',
    ),

    macro_rule_v2: $ => seq(
      field('left', $.token_tree_pattern),
      '=>',
      field('right', $.token_tree),
    ),

    macro_definition: $ => {
      const rules = seq(
        repeat(seq($.macro_rule, ';')),
        optional($.macro_rule),
      );
      return seq(
        optional(field('attributes', $.attributes)),
        'macro_rules',
        '!',
        field('name', choice($.identifier, $._reserved_identifier)),
        choice(
          seq('(', rules, ')', ';'),
          seq('[', rules, ']', ';'),
          seq('{', rules, '}'),
        ),
      );
    },

    macro_rule: $ => seq(
      field('left', $.token_tree_pattern),
      '=>',
      field('right', $.token_tree),
    ),

    _token_pattern: $ => choice(
      $.token_tree_pattern,
      $.token_repetition_pattern,
      $.token_binding_pattern,
      $.metavariable,
      $._non_special_token,
    ),

    token_tree_pattern: $ => choice(
      seq('(', repeat($._token_pattern), ')'),
      seq('[', repeat($._token_pattern), ']'),
      seq('{', repeat($._token_pattern), '}'),
    ),

    token_binding_pattern: $ => prec(1, seq(
      field('name', $.metavariable),
      ':',
      field('type', $.fragment_specifier),
    )),

    token_repetition_pattern: $ => seq(
      '$', '(', repeat($._token_pattern), ')',
      optional(token.immediate(/[^+*?]+/)),
      choice('+', '*', '?'),
    ),

    fragment_specifier: _ => choice(
      'block', 'expr', 'expr_2021', 'ident', 'item', 'lifetime', 'literal',
      'meta', 'pat', 'pat_param', 'path', 'stmt', 'tt', 'ty', 'vis',
    ),

    _tokens: $ => choice(
      $.token_tree,
      $.token_repetition,
      $.metavariable,
      '$',
      $._non_special_token,
    ),

    token_tree: $ => choice(
      seq('(', repeat($._tokens), ')'),
      seq('[', repeat($._tokens), ']'),
      seq('{', repeat($._tokens), '}'),
    ),

    token_repetition: $ => prec(1, seq(
      '$', '(', repeat($._tokens), ')',
      optional(token.immediate(/[^+*?]+/)),
      choice('+', '*', '?'),
    )),

    _non_special_token: $ => choice(
      $._literal,
      $.identifier,
      $.mutable_specifier,
      $.self,
      $.super,
      $.crate,
      alias(choice(...primitiveTypes), $.primitive_type),
      prec.right(repeat1(choice(...TOKEN_TREE_PUNCTUATION))),
      '\'',
      ...TOKEN_TREE_KEYWORDS,
    ),

    _delim_tokens: $ => $._non_delim_token,

    _non_delim_token: $ => choice(
      $._non_special_token,
      '$',
      alias($.delim_token_tree, $.token_tree),
    ),

    delim_token_tree: $ => choice(
      seq('(', repeat($._delim_tokens), ')'),
      seq('[', repeat($._delim_tokens), ']'),
      seq('{', repeat($._delim_tokens), '}'),
    ),

    // Attributes

    attribute_item: $ => seq('#', '[', $.attribute, ']'),

    attributes: $ => prec.right(repeat1(choice(
      $.attribute_item,
      $.line_outer_doc_comment,
      $.block_outer_doc_comment,
    ))),

    inner_attribute_item: $ => seq(
      optional(field('attributes', $.attributes)),
      '#', '!', '[', $.attribute, ']',
    ),

    attribute: $ => seq(
      $._path,
      optional(choice(
        field('arguments', alias($.delim_token_tree, $.token_tree)),
        seq('=', field('value', $._expression)),
      )),
    ),

    // Items

    mod_item: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.visibility_modifier),
      'mod',
      field('name', $.identifier),
      choice(';', field('body', $.declaration_list)),
    ),

    foreign_mod_item: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.visibility_modifier),
      optional($._item_modifiers),
      $.extern_modifier,
      choice(';', field('body', $.declaration_list)),
    ),

    declaration_list: $ => seq('{', repeat($._declaration_statement), '}'),

    struct_item: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.visibility_modifier),
      'struct',
      field('name', $._type_identifier),
      field('type_parameters', optional($.type_parameters)),
      choice(
        seq(
          field('body', optional($.ordered_field_declaration_list)),
          optional($.where_clause),
          ';',
        ),
        seq(
          optional($.where_clause),
          field('body', $.field_declaration_list),
        ),
      ),
    ),

    union_item: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.visibility_modifier),
      'union',
      field('name', $._type_identifier),
      field('type_parameters', optional($.type_parameters)),
      optional($.where_clause),
      field('body', $.field_declaration_list),
    ),

    enum_item: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.visibility_modifier),
      'enum',
      field('name', $._type_identifier),
      field('type_parameters', optional($.type_parameters)),
      optional($.where_clause),
      field('body', $.enum_variant_list),
    ),

    enum_variant_list: $ => seq(
      '{',
      sepBy(',', $.enum_variant),
      optional(','),
      '}',
    ),

    enum_variant: $ => seq(
      optional($.attributes),
      optional($.visibility_modifier),
      field('name', $.identifier),
      field('body', optional(choice(
        $.field_declaration_list,
        $.ordered_field_declaration_list,
      ))),
      optional(seq('=', field('value', $._expression))),
    ),

    field_declaration_list: $ => seq(
      '{',
      sepBy(',', seq(optional($.attributes), $.field_declaration)),
      optional(','),
      '}',
    ),

    field_declaration: $ => seq(
      optional($.visibility_modifier),
      field('name', $._field_identifier),
      ':',
      field('type', $._type),
    ),

    ordered_field_declaration_list: $ => seq(
      '(',
      sepBy(',', seq(
        optional(field('attributes', $.attributes)),
        optional($.visibility_modifier),
        field('type', $._type),
      )),
      optional(','),
      ')',
    ),

    extern_crate_declaration: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.visibility_modifier),
      'extern',
      $.crate,
      field('name', $.identifier),
      optional(seq('as', field('alias', $.identifier))),
      ';',
    ),

    const_item: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.visibility_modifier),
      'const',
      field('name', $.identifier),
      ':',
      field('type', $._type),
      optional(seq('=', field('value', $._expression))),
      ';',
    ),

    static_item: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.visibility_modifier),
      optional(choice('unsafe', 'safe')),
      'static',
      optional('ref'),
      optional($.mutable_specifier),
      field('name', $.identifier),
      ':',
      field('type', $._type),
      optional(seq('=', field('value', $._expression))),
      ';',
    ),

    type_item: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.visibility_modifier),
      'type',
      field('name', $._type_identifier),
      field('type_parameters', optional($.type_parameters)),
      field('bounds', optional($.trait_bounds)),
      optional($.where_clause),
      optional(seq('=', field('type', $._type))),
      optional($.where_clause),
      ';',
    ),

    function_item: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.visibility_modifier),
      optional($.function_modifiers),
      'fn',
      field('name', choice($.identifier, $.metavariable)),
      field('type_parameters', optional($.type_parameters)),
      field('parameters', $.parameters),
      optional(seq('->', field('return_type', $._type))),
      optional($.where_clause),
      field('body', $.block),
    ),

    function_signature_item: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.visibility_modifier),
      optional($.function_modifiers),
      'fn',
      field('name', choice($.identifier, $.metavariable)),
      field('type_parameters', optional($.type_parameters)),
      field('parameters', $.parameters),
      optional(seq('->', field('return_type', $._type))),
      optional($.where_clause),
      ';',
    ),

    function_modifiers: $ => choice(
      $._item_modifiers,
      seq(optional($._item_modifiers), $.extern_modifier),
    ),

    _item_modifiers: _ => repeat1(prec.right(choice(
      'default', 'gen', 'unsafe', 'safe', 'async', 'const',
    ))),

    extern_modifier: $ => seq(
      'extern',
      optional(choice($.string_literal, $.raw_string_literal)),
    ),

    where_clause: $ => prec.right(seq(
      'where',
      optional(seq(
        sepBy1(',', $.where_predicate),
        optional(','),
      )),
    )),

    where_predicate: $ => seq(
      field('left', choice(
        $._type_identifier,
        $.primitive_type,
        $.higher_ranked_trait_bound,
        $.lifetime,
        $.array_type,
        $.function_type,
        $.tuple_type,
        $.unit_type,
        $.generic_type,
        $.reference_type,
        $.pointer_type,
        $.dynamic_type,
        $.scoped_type_identifier,
      )),
      field('bounds', $.trait_bounds),
    ),

    impl_item: $ => seq(
      optional(field('attributes', $.attributes)),
      optional('unsafe'),
      'impl',
      field('type_parameters', optional($.type_parameters)),
      optional(seq(
        optional('const'),
        optional('!'),
        field('trait', choice(
          $._type_identifier,
          $.generic_type,
          $.scoped_type_identifier,
        )),
        'for',
      )),
      field('type', $._type),
      optional($.where_clause),
      choice(field('body', $.declaration_list), ';'),
    ),

    trait_item: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.visibility_modifier),
      optional('unsafe'),
      optional('auto'),
      'trait',
      field('name', $._type_identifier),
      field('type_parameters', optional($.type_parameters)),
      field('bounds', optional($.trait_bounds)),
      choice(
        seq(optional($.where_clause), field('body', $.declaration_list)),
        seq(
          '=',
          field('alias_body', $._type),
          optional($.where_clause),
          ';',
        ),
      ),
    ),

    trait_bounds: $ => {
      const bound = choice(
        seq(optional('~const'), optional('async'), optional('!'), $._type),
        $.lifetime,
      );
      return seq(':', sepBy('+', bound));
    },

    type_parameters: $ => prec(1, seq(
      '<',
      sepBy(',', seq(
        optional(field('attributes', $.attributes)),
        choice(
          $.metavariable,
          $.const_parameter,
          $.type_parameter,
          $.lifetime_parameter,
        ),
      )),
      optional(','),
      '>',
    )),

    const_parameter: $ => seq(
      'const',
      field('name', $.identifier),
      ':',
      field('type', $._type),
      optional(seq(
        '=',
        field('value', choice(
          $.identifier,
          $.block,
          $._literal,
          $.negative_literal,
        )),
      )),
    ),

    type_parameter: $ => prec(1, seq(
      field('name', $._type_identifier),
      field('bounds', optional($.trait_bounds)),
      optional(seq('=', field('default_type', $._type))),
    )),

    lifetime_parameter: $ => seq(
      field('name', $.lifetime),
      field('bounds', optional($.trait_bounds)),
    ),

    let_declaration: $ => seq(
      optional(field('attributes', $.attributes)),
      'let',
      optional($.mutable_specifier),
      field('pattern', $._pattern),
      optional(seq(':', field('type', $._type))),
      optional(seq('=', field('value', $._expression))),
      optional(seq('else', field('alternative', $.block))),
      ';',
    ),

    use_declaration: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.visibility_modifier),
      'use',
      field('argument', $._use_clause),
      ';',
    ),

    _use_clause: $ => choice(
      $._path,
      $.use_as_clause,
      $.use_list,
      $.scoped_use_list,
      $.use_wildcard,
    ),

    scoped_use_list: $ => seq(
      field('path', optional($._path)),
      '::',
      field('list', $.use_list),
    ),

    use_list: $ => seq(
      '{',
      sepBy(',', $._use_clause),
      optional(','),
      '}',
    ),

    use_as_clause: $ => seq(
      field('path', $._path),
      'as',
      field('alias', $.identifier),
    ),

    use_wildcard: $ => seq(
      optional(seq(optional($._path), '::')),
      '*',
    ),

    parameters: $ => seq(
      '(',
      sepBy(',', choice(
        $.self_parameter,
        $.variadic_parameter,
        $.parameter,
        $._type,
        '_',
      )),
      optional(','),
      ')',
    ),

    self_parameter: $ => seq(
      optional(field('attributes', $.attributes)),
      optional('&'),
      optional($.lifetime),
      optional($.mutable_specifier),
      $.self,
    ),

    variadic_parameter: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.mutable_specifier),
      optional(seq(field('pattern', $._pattern), ':')),
      '...',
    ),

    parameter: $ => seq(
      optional(field('attributes', $.attributes)),
      optional($.mutable_specifier),
      field('pattern', choice($._pattern, $.self)),
      ':',
      field('type', $._type),
    ),

    visibility_modifier: $ => choice(
      seq(
        'pub',
        optional(seq(
          '(',
          choice(
            seq('in', choice(
              $.identifier,
              $._reserved_identifier,
              $._primitive_identifier,
              $.metavariable,
              $.scoped_identifier,
            )),
            seq(optional('in'), choice($.self, $.super, $.crate)),
          ),
          ')',
        )),
      ),
      $.crate,
    ),

    macro_invocation_item: $ => seq(
      optional(field('attributes', $.attributes)),
      field('invocation', $.macro_invocation),
    ),

    // Types

    _type: $ => choice(
      $._type_identifier,
      $.scoped_type_identifier,
      $.metavariable,
      $.macro_invocation,
      $.generic_type,
      $.generic_type_with_turbofish,
      $.array_type,
      $.function_type,
      $.unsafe_bound_type,
      $.tuple_type,
      $.unit_type,
      $.bounded_type,
      $.reference_type,
      $.pointer_type,
      $.never_type,
      $.abstract_type,
      $.dynamic_type,
      $.higher_ranked_trait_bound,
      $.removed_trait_bound,
      alias(choice(...primitiveTypes), $.primitive_type),
    ),

    primitive_type: _ => choice(...primitiveTypes),

    bracketed_type: $ => seq(
      '<',
      choice($._type, $.qualified_type),
      '>',
    ),

    qualified_type: $ => seq(
      field('type', $._type),
      'as',
      field('alias', $._type),
    ),

    lifetime: $ => prec(1, seq('\'', $.identifier)),

    array_type: $ => seq(
      '[',
      field('element', $._type),
      optional(seq(';', field('length', $._expression))),
      ']',
    ),

    function_type: $ => seq(
      prec(PREC.call, choice(
        seq(
          choice(
            field('trait', choice($._type_identifier, $.scoped_type_identifier)),
            'fn',
          ),
          field('parameters', $.parameters),
        ),
        seq(
          $.function_modifiers,
          'fn',
          field('parameters', $.parameters),
        ),
      )),
      optional(seq('->', field('return_type', $._type))),
    ),

    unsafe_bound_type: $ => seq(
      'unsafe',
      '<',
      sepBy1(',', $.lifetime),
      optional(','),
      '>',
      field('type', $._type),
    ),

    tuple_type: $ => seq(
      '(',
      sepBy1(',', $._type),
      optional(','),
      ')',
    ),

    unit_type: _ => seq('(', ')'),

    generic_type: $ => seq(
      field('type', choice(
        $._type_identifier,
        $._reserved_identifier,
        $.primitive_type,
        $.scoped_type_identifier,
      )),
      field('type_arguments', $.type_arguments),
    ),

    generic_type_with_turbofish: $ => seq(
      field('type', choice(
        $._type_identifier,
        $.scoped_identifier,
      )),
      '::',
      field('type_arguments', $.type_arguments),
    ),

    bounded_type: $ => prec.left(-1, seq(
      choice($._type, $.lifetime, $.use_bounds),
      '+',
      choice($._type, $.lifetime, $.use_bounds),
    )),

    use_bounds: $ => seq(
      'use',
      token(prec(1, '<')),
      sepBy(',', choice($._type_identifier, $.lifetime)),
      optional(','),
      '>',
    ),

    type_arguments: $ => seq(
      token(prec(1, '<')),
      sepBy(',', seq(
        choice(
          $._type,
          $.type_binding,
          $.lifetime,
          $._literal,
          $.block,
          $.negative_literal,
        ),
        optional($.trait_bounds),
      )),
      optional(','),
      '>',
    ),

    type_binding: $ => seq(
      field('name', $._type_identifier),
      field('type_arguments', optional($.type_arguments)),
      '=',
      field('type', $._type),
    ),

    reference_type: $ => seq(
      '&',
      optional($.lifetime),
      optional($.mutable_specifier),
      field('type', $._type),
    ),

    pointer_type: $ => seq(
      '*',
      choice('const', $.mutable_specifier),
      field('type', $._type),
    ),

    never_type: _ => prec(-1, '!'),

    abstract_type: $ => seq(
      'impl',
      optional(seq('for', $.type_parameters)),
      field('trait', prec(-1, choice(
        $._type_identifier,
        $.scoped_type_identifier,
        $.removed_trait_bound,
        $.generic_type,
        $.function_type,
        $.unsafe_bound_type,
        $.tuple_type,
        $.bounded_type,
      ))),
    ),

    dynamic_type: $ => seq(
      'dyn',
      field('trait', choice(
        $.higher_ranked_trait_bound,
        $._type_identifier,
        $.scoped_type_identifier,
        $.generic_type,
        $.function_type,
        $.unsafe_bound_type,
        $.tuple_type,
        $.lifetime,
      )),
    ),

    higher_ranked_trait_bound: $ => seq(
      'for',
      field('type_parameters', $.type_parameters),
      field('type', $._type),
    ),

    removed_trait_bound: $ => seq('?', $._type),

    macro_invocation: $ => seq(
      field('macro', choice(
        $.scoped_identifier,
        $.identifier,
        $._reserved_identifier,
      )),
      '!',
      alias($.delim_token_tree, $.token_tree),
    ),

    // Paths

    scoped_identifier: $ => seq(
      field('path', optional($._path_head)),
      '::',
      field('name', choice($.identifier, $.super)),
    ),

    scoped_type_identifier_in_expression_position: $ => prec(-2, seq(
      field('path', optional(choice(
        $._path,
        alias($.generic_type_with_turbofish, $.generic_type),
      ))),
      '::',
      field('name', $._type_identifier),
    )),

    scoped_type_identifier: $ => seq(
      field('path', optional(choice(
        $._path_head,
        $.generic_type,
      ))),
      '::',
      field('name', $._type_identifier),
    ),

    // Expressions

    _expression_except_range: $ => choice(
      prec.left($.identifier),
      prec.left($._reserved_identifier),
      $._primitive_identifier,
      $.self,
      $.metavariable,
      $.scoped_identifier,
      $.generic_function,
      prec(1, $.macro_invocation),
      $._literal,
      $.unary_expression,
      $.try_expression,
      $.reference_expression,
      $.binary_expression,
      $.assignment_expression,
      $.compound_assignment_expr,
      $.type_cast_expression,
      $.return_expression,
      $.become_expression,
      $.yield_expression,
      $.call_expression,
      $.array_expression,
      $.parenthesized_expression,
      $.tuple_expression,
      $.unit_expression,
      $.struct_expression,
      $.closure_expression,
      $.break_expression,
      $.continue_expression,
      $.index_expression,
      $.await_expression,
      $.field_expression,
      $._expression_ending_with_block,
    ),

    _expression: $ => choice(
      $.expression_with_attribute,
      $._expression_without_attribute,
    ),

    _expression_without_attribute: $ => choice(
      $._expression_except_range,
      $.range_expression,
    ),

    expression_with_attribute: $ => prec(1, seq(
      field('attributes', $.attributes),
      field('expression', $._expression_without_attribute),
    )),

    block_expression_with_attribute: $ => prec(1, seq(
      field('attributes', $.attributes),
      field('expression', $._expression_ending_with_block),
    )),

    _expression_ending_with_block: $ => choice(
      $.if_expression,
      $.match_expression,
      $.while_expression,
      $.loop_expression,
      $.for_expression,
      $.const_block,
      $.unsafe_block,
      $.async_block,
      $.gen_block,
      $.try_block,
      $.block,
    ),

    range_expression: $ => choice(
      prec.left(PREC.range, seq($._expression, choice('..', '...', '..='), $._expression)),
      prec.left(PREC.range, seq($._expression, '..')),
      prec.left(seq('..', $._expression)),
      prec(-1, '..'),
    ),

    unary_expression: $ => prec(PREC.unary, seq(
      choice('-', '*', '!'),
      $._expression,
    )),

    try_expression: $ => prec(PREC.try, seq(
      $._expression,
      '?',
    )),

    reference_expression: $ => prec(PREC.unary, seq(
      '&',
      optional(choice(
        seq(optional('raw'), $.mutable_specifier),
        seq('raw', 'const'),
      )),
      field('value', $._expression),
    )),

    binary_expression: $ => {
      const table = [
        [PREC.and, '&&'],
        [PREC.or, '||'],
        [PREC.bitand, '&'],
        [PREC.bitor, '|'],
        [PREC.bitxor, '^'],
        [PREC.comparative, choice('==', '!=', '<', token(prec(1, '<=')), '>', '>=')],
        [PREC.shift, choice('<<', '>>')],
        [PREC.additive, choice('+', '-')],
        [PREC.multiplicative, choice('*', '/', '%')],
      ];

      return choice(...table.map(([precedence, operator]) => prec.left(precedence, seq(
        field('left', $._expression),
        field('operator', operator),
        field('right', $._expression),
      ))));
    },

    assignment_expression: $ => prec.left(PREC.assign, seq(
      field('left', $._expression),
      '=',
      field('right', $._expression),
    )),

    compound_assignment_expr: $ => prec.left(PREC.assign, seq(
      field('left', $._expression),
      field('operator', choice('+=', '-=', '*=', '/=', '%=', '^=', '&=', '|=', '<<=', '>>=')),
      field('right', $._expression),
    )),

    type_cast_expression: $ => prec.left(PREC.cast, seq(
      field('value', $._expression),
      'as',
      field('type', $._type),
    )),

    return_expression: $ => choice(
      prec.left(seq('return', $._expression)),
      prec(-1, 'return'),
    ),

    become_expression: $ => prec.left(seq('become', $._expression)),

    yield_expression: $ => choice(
      prec.left(seq('yield', $._expression)),
      prec(-1, 'yield'),
    ),

    call_expression: $ => prec(PREC.call, seq(
      field('function', $._expression_except_range),
      field('arguments', $.arguments),
    )),

    arguments: $ => seq(
      '(',
      sepBy(',', $._expression),
      optional(','),
      ')',
    ),

    array_expression: $ => seq(
      '[',
      optional($.attributes),
      choice(
        seq(
          $._expression,
          ';',
          field('length', $._expression),
        ),
        seq(
          sepBy(',', seq(optional($.attributes), $._expression)),
          optional(','),
        ),
      ),
      ']',
    ),

    parenthesized_expression: $ => seq(
      '(',
      $._expression,
      ')',
    ),

    tuple_expression: $ => seq(
      '(',
      optional($.attributes),
      seq($._expression, ','),
      repeat(seq($._expression, ',')),
      optional($._expression),
      ')',
    ),

    unit_expression: _ => seq('(', ')'),

    struct_expression: $ => seq(
      field('name', choice(
        $._type_identifier,
        alias($.scoped_type_identifier_in_expression_position, $.scoped_type_identifier),
        $.generic_type_with_turbofish,
      )),
      field('body', $.field_initializer_list),
    ),

    field_initializer_list: $ => seq(
      '{',
      sepBy(',', choice(
        $.shorthand_field_initializer,
        $.field_initializer,
        $.base_field_initializer,
        alias('..', $.field_ellipsis),
      )),
      optional(','),
      '}',
    ),

    shorthand_field_initializer: $ => seq(
      optional($.attributes),
      $.identifier,
    ),

    field_initializer: $ => seq(
      optional($.attributes),
      field('field', choice($._field_identifier, $.integer_literal)),
      ':',
      field('value', $._expression),
    ),

    base_field_initializer: $ => seq(
      '..',
      $._expression,
    ),

    if_expression: $ => prec.right(seq(
      'if',
      field('condition', $._condition),
      field('consequence', $.block),
      optional(field('alternative', $.else_clause)),
    )),

    let_condition: $ => seq(
      'let',
      field('pattern', $._pattern),
      '=',
      field('value', prec.left(PREC.and, $._expression)),
    ),

    _let_chain: $ => prec.left(PREC.and, choice(
      seq($._let_chain, '&&', $.let_condition),
      seq($._let_chain, '&&', $._expression),
      seq($.let_condition, '&&', $._expression),
      seq($.let_condition, '&&', $.let_condition),
      seq($._expression, '&&', $.let_condition),
    )),

    _condition: $ => choice(
      $._expression,
      $.let_condition,
      alias($._let_chain, $.let_chain),
    ),

    else_clause: $ => seq(
      'else',
      choice(
        $.block,
        $.if_expression,
      ),
    ),

    match_expression: $ => seq(
      'match',
      field('value', $._expression),
      field('body', $.match_block),
    ),

    match_block: $ => seq(
      '{',
      repeat($.inner_attribute_item),
      optional(seq(
        repeat($.match_arm),
        alias($.last_match_arm, $.match_arm),
      )),
      '}',
    ),

    match_arm: $ => seq(
      optional($.attributes),
      field('pattern', $.match_pattern),
      '=>',
      choice(
        seq(field('value', $._expression), ','),
        field('value', prec(1, choice(
          $.block_expression_with_attribute,
          $._expression_ending_with_block,
        ))),
      ),
    ),

    last_match_arm: $ => seq(
      optional($.attributes),
      field('pattern', $.match_pattern),
      '=>',
      field('value', $._expression),
      optional(','),
    ),

    match_pattern: $ => seq(
      $._pattern,
      optional(seq('if', field('condition', $._condition))),
    ),

    while_expression: $ => seq(
      optional(seq($.label, ':')),
      'while',
      field('condition', $._condition),
      field('body', $.block),
    ),

    loop_expression: $ => seq(
      optional(seq($.label, ':')),
      'loop',
      field('body', $.block),
    ),

    for_expression: $ => seq(
      optional(seq($.label, ':')),
      'for',
      field('pattern', $._pattern),
      'in',
      field('value', $._expression),
      field('body', $.block),
    ),

    const_block: $ => seq(
      'const',
      field('body', $.block),
    ),

    closure_expression: $ => prec(PREC.closure, seq(
      optional('static'),
      optional('async'),
      optional('move'),
      field('parameters', $.closure_parameters),
      choice(
        seq(
          optional(seq('->', field('return_type', $._type))),
          field('body', $.block),
        ),
        field('body', choice($._expression, '_')),
      ),
    )),

    closure_parameters: $ => seq(
      '|',
      sepBy(',', choice(
        $._pattern,
        $.parameter,
      )),
      optional(','),
      '|',
    ),

    label: $ => seq('\'', $.identifier),

    break_expression: $ => seq(
      'break',
      optional($.label),
      optional(prec.left($._expression)),
    ),

    continue_expression: $ => prec.left(seq(
      'continue',
      optional($.label),
    )),

    index_expression: $ => prec(PREC.call, seq(
      $._expression,
      '[',
      $._expression,
      ']',
    )),

    await_expression: $ => prec(PREC.field, seq(
      $._expression,
      '.',
      'await',
    )),

    field_expression: $ => prec(PREC.field, seq(
      field('value', $._expression),
      '.',
      field('field', choice(
        $._field_identifier,
        $.integer_literal,
      )),
    )),

    unsafe_block: $ => seq(
      'unsafe',
      $.block,
    ),

    async_block: $ => seq(
      'async',
      optional('move'),
      $.block,
    ),

    gen_block: $ => seq(
      'gen',
      optional('move'),
      $.block,
    ),

    try_block: $ => seq(
      'try',
      $.block,
    ),

    block: $ => seq(
      optional(seq($.label, ':')),
      '{',
      repeat($._statement),
      optional($._expression),
      '}',
    ),

    generic_function: $ => prec(1, seq(
      field('function', choice(
        $.identifier,
        $.scoped_identifier,
        $.field_expression,
      )),
      '::',
      field('type_arguments', $.type_arguments),
    )),

    // Patterns

    _pattern: $ => choice(
      $.identifier,
      $._reserved_identifier,
      $._primitive_identifier,
      '_',
      $.scoped_identifier,
      $.macro_invocation,
      $.const_block,
      $._literal_pattern,
      $.generic_pattern,
      $.tuple_pattern,
      $.slice_pattern,
      $.tuple_struct_pattern,
      $.struct_pattern,
      $.remaining_field_pattern,
      $.mut_pattern,
      $.range_pattern,
      $.ref_pattern,
      $.box_pattern,
      $.captured_pattern,
      $.reference_pattern,
      $.or_pattern,
    ),

    generic_pattern: $ => seq(
      choice(
        $.identifier,
        $.scoped_identifier,
      ),
      '::',
      field('type_arguments', $.type_arguments),
    ),

    tuple_pattern: $ => seq(
      '(',
      sepBy(',', choice($._pattern, $.closure_expression)),
      optional(','),
      ')',
    ),

    slice_pattern: $ => seq(
      '[',
      sepBy(',', $._pattern),
      optional(','),
      ']',
    ),

    tuple_struct_pattern: $ => seq(
      field('type', choice(
        $.identifier,
        $.scoped_identifier,
        alias($.generic_type_with_turbofish, $.generic_type),
      )),
      '(',
      sepBy(',', $._pattern),
      optional(','),
      ')',
    ),

    struct_pattern: $ => seq(
      field('type', choice(
        $._type_identifier,
        $.scoped_type_identifier,
        $.generic_type_with_turbofish,
      )),
      '{',
      sepBy(',', choice(
        seq(optional($.attributes), $.field_pattern),
        $.remaining_field_pattern,
      )),
      optional(','),
      '}',
    ),

    field_pattern: $ => seq(
      optional('ref'),
      optional($.mutable_specifier),
      choice(
        field('name', alias($.identifier, $.shorthand_field_identifier)),
        seq(
          field('name', choice($._field_identifier, $.integer_literal)),
          ':',
          field('pattern', $._pattern),
        ),
      ),
    ),

    remaining_field_pattern: _ => '..',

    mut_pattern: $ => prec(-1, seq(
      $.mutable_specifier,
      $._pattern,
    )),

    range_pattern: $ => choice(
      seq(
        field('left', $._range_end),
        choice(
          seq(
            choice('...', '..=', '..'),
            field('right', $._range_end),
          ),
          '..',
        ),
      ),
      seq(
        choice('..=', '..'),
        field('right', $._range_end),
      ),
    ),

    _range_end: $ => choice(
      $._literal_pattern,
      $._path,
    ),

    ref_pattern: $ => seq(
      'ref',
      $._pattern,
    ),

    box_pattern: $ => seq(
      'box',
      $._pattern,
    ),

    captured_pattern: $ => seq(
      $.identifier,
      '@',
      $._pattern,
    ),

    reference_pattern: $ => seq(
      '&',
      optional($.mutable_specifier),
      $._pattern,
    ),

    or_pattern: $ => prec.left(-2, choice(
      seq($._pattern, '|', $._pattern),
      seq('|', $._pattern),
    )),

    // Literals

    _literal: $ => choice(
      $.integer_literal,
      $.char_literal,
      $.float_literal,
      $.string_literal,
      $.raw_string_literal,
      $.boolean_literal,
    ),

    _literal_pattern: $ => choice(
      $.integer_literal,
      $.char_literal,
      $.float_literal,
      $.negative_literal,
      $.string_literal,
      $.raw_string_literal,
      $.boolean_literal,
    ),

    negative_literal: $ => seq('-', choice($.integer_literal, $.float_literal)),

    integer_literal: _ => /[0-9][0-9A-Za-z_]*/,

    string_literal: $ => seq(
      alias(/[bc]?"/, '"'),
      repeat(choice(
        $.escape_sequence,
        $.string_content,
      )),
      '"',
    ),

    raw_string_literal: $ => seq(
      $._raw_string_literal_start,
      alias($.raw_string_literal_content, $.string_content),
      $._raw_string_literal_end,
    ),

    char_literal: _ => /b?'([^'\\]|\\([^ux]|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|u\{[0-9A-Fa-f_]+\}))?'/,

    escape_sequence: _ => token.immediate(/\\([^ux]|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|u\{[0-9A-Fa-f_]+\})/),

    boolean_literal: _ => choice('true', 'false'),

    // Comments

    line_comment: $ => seq(
      '//',
      choice(
        token.immediate(/([^!\n][^\n]*)?/),
        seq(
          field('inner', alias($._inner_line_doc_comment_marker, $.inner_doc_comment_marker)),
          field('doc', $.doc_comment),
        ),
      ),
    ),

    _inner_line_doc_comment_marker: _ => token.immediate(prec(1, '!')),

    line_outer_doc_comment: $ => seq(
      $._outer_line_doc_comment_start,
      field('doc', $.doc_comment),
    ),

    block_outer_doc_comment: $ => seq(
      $._outer_block_doc_comment_start,
      optional(field('doc', alias($._block_comment_content, $.doc_comment))),
      '*/',
    ),

    block_comment: $ => seq(
      '/*',
      optional(choice(
        seq(
          field('inner', $.inner_doc_comment_marker),
          optional(field('doc', alias($._block_comment_content, $.doc_comment))),
        ),
        $._block_comment_content,
      )),
      '*/',
    ),

    frontmatter: $ => seq(
      $._frontmatter_start,
      $.frontmatter_content,
      $._frontmatter_end,
    ),

    // Names

    _path: $ => choice(
      $.self,
      alias(choice(...primitiveTypes), $.identifier),
      $.metavariable,
      $.super,
      $.crate,
      $.identifier,
      $.scoped_identifier,
      $._reserved_identifier,
    ),

    _path_head: $ => choice(
      $._path,
      $.bracketed_type,
      alias($.generic_type_with_turbofish, $.generic_type),
    ),

    identifier: _ => /(r#)?[_\p{XID_Start}][_\p{XID_Continue}]*/,

    shebang: _ => /#!(\n|[^\[\n][^\n]*\n)/,

    _reserved_identifier: $ => alias(choice(
      'macro_rules',
      'default',
      'gen',
      'raw',
      'union',
      'safe',
      'try',
      'auto',
      'await',
    ), $.identifier),

    _primitive_identifier: $ => alias(choice(...primitiveTypes), $.identifier),

    _type_identifier: $ => alias($.identifier, $.type_identifier),
    _field_identifier: $ => alias($.identifier, $.field_identifier),

    self: _ => 'self',
    super: _ => 'super',
    crate: _ => 'crate',
    mutable_specifier: _ => 'mut',

    metavariable: _ => /\$[\t\n\v\f\r ]*[_\p{XID_Start}][_\p{XID_Continue}]*/,
  },
});
