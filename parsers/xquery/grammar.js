// XQuery 3.1 main and library modules.
//
// Direct XML constructors, string literals, string constructors, braced URI
// literals and comments are read in content contexts: their content tokens
// take white space as content, so nothing is skipped inside them.

const { commaSep1 } = require('../helpers.js');

// White space between tokens (U+0085, U+2028 and U+2029 are not included).
const WS = '\\t-\\r \\u00A0\\u1680\\u2000-\\u200B\\u202F\\u205F\\u2060\\u3000\\uFEFF';
const W = `[${WS}]`;

// Operators settle by these levels; every clause or branch that ends in an
// expression has no level, so it takes in every operator that follows.
const PREC = {
  or: 1,
  and: 2,
  comparison: 3,
  concat: 4,
  range: 5,
  additive: 6,
  multiplicative: 7,
  union: 8,
  intersect: 9,
  instance: 10,
  treat: 11,
  castable: 12,
  cast: 13,
  arrow: 14,
  unary: 15,
  bang: 16,
};

// Every keyword of the language; where a name is expected, each of them is a
// name too.
const KEYWORDS = [
  'NaN', 'allowing', 'ancestor', 'ancestor-or-self', 'and', 'array', 'as',
  'ascending', 'at', 'attribute', 'base-uri', 'boundary-space', 'by', 'case',
  'cast', 'castable', 'catch', 'child', 'collation', 'comment', 'construction',
  'context', 'copy-namespaces', 'count', 'decimal-format', 'decimal-separator',
  'declare', 'default', 'descendant', 'descendant-or-self', 'descending',
  'digit', 'div', 'document', 'document-node', 'element', 'else', 'empty',
  'empty-sequence', 'encoding', 'end', 'eq', 'every', 'except',
  'exponent-separator', 'external', 'following', 'following-sibling', 'for',
  'function', 'ge', 'greatest', 'group', 'grouping-separator', 'gt', 'idiv',
  'if', 'import', 'in', 'infinity', 'inherit', 'instance', 'intersect', 'is',
  'item', 'lax', 'le', 'least', 'let', 'lt', 'map', 'minus-sign', 'mod',
  'module', 'namespace', 'namespace-node', 'ne', 'next', 'no-inherit',
  'no-preserve', 'node', 'of', 'only', 'option', 'or', 'order', 'ordered',
  'ordering', 'parent', 'pattern-separator', 'per-mille', 'percent',
  'preceding', 'preceding-sibling', 'preserve', 'previous',
  'processing-instruction', 'return', 'satisfies', 'schema',
  'schema-attribute', 'schema-element', 'self', 'sliding', 'some', 'stable',
  'start', 'strict', 'strip', 'switch', 'text', 'then', 'to', 'treat', 'try',
  'tumbling', 'type', 'typeswitch', 'union', 'unordered', 'validate',
  'variable', 'version', 'when', 'where', 'window', 'xquery', 'zero-digit',
];

// Question marks of occurrence indicators, placeholders and lookups; the
// one after the type name of a cast is a plain "?".
const QMARK = token(prec(1, '?'));
// The parenthesis after `node` and `text`: a kind test, not a call.
const KIND_LPAREN = token(prec(1, '('));
// The colon inside a prefixed name.
const QNAME_COLON = token.immediate(':');
// The brace that closes a braced URI literal.
const URI_RBRACE = token.immediate('}');

// Content tokens outrank the comment opener: "(:" inside element content,
// attribute values, string literals, direct comments, string constructors
// and braced URI literals is content.
const content = pattern => token(prec(1, pattern));

// The key of a lookup.
const lookupKey = $ => choice(
  field('key', alias('*', $.wildcard)),
  field('key', $._ncname),
  field('key', $.integer_literal),
  field('key', $.parenthesized_expr),
);

module.exports = grammar({
  name: 'xquery',

  extras: $ => [
    new RegExp(W),
    $.comment,
  ],

  word: $ => $.identifier,

  supertypes: $ => [
    $._setter,
    $._value_comp,
    $._general_comp,
    $._node_comp,
    $._primary_expr,
    $._node_constructor,
    $._common_content,
    $._computed_constructor,
    $._item_type,
    $._kind_test,
    $._numeric_literal,
  ],

  rules: {
    module: $ => seq(
      optional($.version_declaration),
      choice($.library_module, $.main_module),
    ),

    // The name pattern; its keywords are lexed from it.
    identifier: _ => /[\p{XID_Start}_][\p{XID_Continue}\-]*/,

    version_declaration: $ => seq(
      'xquery',
      choice(
        seq('encoding', $.string_literal),
        seq('version', $.string_literal, optional(seq('encoding', $.string_literal))),
      ),
      ';',
    ),

    library_module: $ => seq($.module_declaration, $.prolog),

    main_module: $ => seq(optional($.prolog), $.query_body),

    // A "declare" after a declaration begins another declaration, not the
    // query body.
    prolog: $ => prec.right(choice(
      seq($._prolog_part_one, optional($._prolog_part_two)),
      $._prolog_part_two,
    )),

    module_declaration: $ => seq(
      'module',
      $._namespace_define,
      field('uri', $.string_literal),
      ';',
    ),

    _namespace_define: $ => seq('namespace', $._ncname, '='),

    _prolog_part_one: $ => repeat1(seq(
      choice(
        $._setter,
        $.default_namespace_declaration,
        $.module_import,
        $.namespace_declaration,
        $.schema_import,
      ),
      ';',
    )),

    _prolog_part_two: $ => repeat1(seq(
      choice(
        $.context_item_declaration,
        $.function_declaration,
        $.option_declaration,
        $.variable_declaration,
      ),
      ';',
    )),

    _setter: $ => choice(
      $.base_uri_declaration,
      $.boundary_space_declaration,
      $.construction_declaration,
      $.copy_namespaces_declaration,
      $.decimal_format_declaration,
      $.default_collation_declaration,
      $.empty_order_declaration,
      $.ordering_mode_declaration,
    ),

    boundary_space_declaration: $ => seq(
      'declare', 'boundary-space', choice('preserve', 'strip'),
    ),

    default_collation_declaration: $ => seq(
      'declare', 'default', 'collation', field('uri', $.string_literal),
    ),

    base_uri_declaration: $ => seq(
      'declare', 'base-uri', field('uri', $.string_literal),
    ),

    construction_declaration: $ => seq(
      'declare', 'construction', choice('preserve', 'strip'),
    ),

    ordering_mode_declaration: $ => seq(
      'declare', 'ordering', choice('ordered', 'unordered'),
    ),

    empty_order_declaration: $ => seq(
      'declare', 'default', 'order', 'empty', choice('greatest', 'least'),
    ),

    copy_namespaces_declaration: $ => seq(
      'declare',
      'copy-namespaces',
      choice('preserve', 'no-preserve'),
      ',',
      choice('inherit', 'no-inherit'),
    ),

    decimal_format_declaration: $ => seq(
      'declare',
      choice(
        seq('decimal-format', $._EQName),
        seq('default', 'decimal-format'),
      ),
      repeat($.df_property_define),
    ),

    df_property_define: $ => seq(
      choice(
        'decimal-separator',
        'grouping-separator',
        'infinity',
        'minus-sign',
        'NaN',
        'percent',
        'per-mille',
        'zero-digit',
        'digit',
        'pattern-separator',
        'exponent-separator',
      ),
      '=',
      $.string_literal,
    ),

    schema_import: $ => seq(
      'import',
      'schema',
      optional($.schema_prefix),
      field('uri', $.string_literal),
      optional(seq('at', commaSep1($.string_literal))),
    ),

    schema_prefix: $ => choice(
      seq('default', 'element', 'namespace'),
      $._namespace_define,
    ),

    module_import: $ => seq(
      'import',
      'module',
      optional($._namespace_define),
      field('uri', $.string_literal),
      optional($.source_at),
    ),

    source_at: $ => seq('at', commaSep1($.string_literal)),

    namespace_declaration: $ => seq(
      'declare', $._namespace_define, field('uri', $.string_literal),
    ),

    default_namespace_declaration: $ => seq(
      'declare',
      'default',
      choice('element', 'function'),
      'namespace',
      field('uri', $.string_literal),
    ),

    context_item_declaration: $ => seq(
      'declare',
      'context',
      'item',
      optional($.type_declaration),
      choice(
        seq(':=', field('var_value', $._expr)),
        seq('external', optional(seq(':=', $._expr))),
      ),
    ),

    variable_declaration: $ => seq(
      'declare',
      repeat($.annotation),
      'variable',
      $.variable,
      optional($.type_declaration),
      choice(
        seq(':=', field('value', $._expr_single)),
        seq('external', optional(seq(':=', $._expr_single))),
      ),
    ),

    function_declaration: $ => seq(
      'declare',
      repeat($.annotation),
      'function',
      $._EQName,
      '(',
      optional($.param_list),
      ')',
      optional(field('return_type', $.type_declaration)),
      choice(
        field('body', 'external'),
        field('body', $.enclosed_expr),
      ),
    ),

    param_list: $ => commaSep1($._param),

    _param: $ => seq(
      '$',
      $._EQName,
      optional(field('param_type', $.type_declaration)),
    ),

    option_declaration: $ => seq(
      'declare',
      'option',
      field('name', $._EQName),
      field('value', $.string_literal),
    ),

    query_body: $ => $._expr,

    // Expressions

    _expr: $ => commaSep1($._expr_single),

    _expr_single: $ => choice(
      $.absolute_path_expr,
      $.additive_expr,
      $.and_expr,
      $.arrow_expr,
      $.bang_expr,
      $.cast_expr,
      $.castable_expr,
      $.comparison_expr,
      $.flwor_expr,
      $.if_expr,
      $.instance_of_expr,
      $.intersect_except_expr,
      $.multiplicative_expr,
      $.or_expr,
      $.quantified_expr,
      $.range_expr,
      $.rel_path_expr,
      $.string_concat_expr,
      $.switch_expr,
      $.treat_expr,
      $.try_catch_expr,
      $.typeswitch_expr,
      $.unary_expr,
      $.union_expr,
      seq($._postfix_expr, $.absolute_path_expr),
    ),

    flwor_expr: $ => seq(
      $._initial_clause,
      repeat($._intermediate_clause),
      $.return_clause,
    ),

    _initial_clause: $ => choice(
      $._window_clause,
      $.for_clause,
      $.let_clause,
    ),

    _intermediate_clause: $ => choice(
      $._initial_clause,
      $.count_clause,
      $.group_by_clause,
      $.order_by_clause,
      $.where_clause,
    ),

    for_clause: $ => seq('for', commaSep1($.for_binding)),

    for_binding: $ => seq(
      '$',
      $._EQName,
      optional($.type_declaration),
      optional(seq('allowing', 'empty')),
      optional($._positional_var),
      'in',
      field('binding_sequence', $._expr_single),
    ),

    let_clause: $ => seq('let', commaSep1($.let_binding)),

    let_binding: $ => seq(
      '$',
      $._EQName,
      optional($.type_declaration),
      ':=',
      $._expr_single,
    ),

    _window_clause: $ => choice(
      $.sliding_window_clause,
      $.tumbling_window_clause,
    ),

    tumbling_window_clause: $ => seq(
      'for',
      'tumbling',
      'window',
      $.variable,
      optional($.type_declaration),
      'in',
      $._expr_single,
      $.window_start_condition,
      optional($.window_end_condition),
    ),

    sliding_window_clause: $ => seq(
      'for',
      'sliding',
      'window',
      $.variable,
      optional($.type_declaration),
      'in',
      $._expr_single,
      $.window_start_condition,
      optional($.window_end_condition),
    ),

    window_start_condition: $ => seq(
      'start',
      optional(field('current_item', $.variable)),
      optional($._positional_var),
      optional(seq('previous', field('previous_item', $.variable))),
      optional(seq('next', field('next_item', $.variable))),
      'when',
      $._expr_single,
    ),

    window_end_condition: $ => seq(
      optional('only'),
      'end',
      optional(field('current_item', $.variable)),
      optional($._positional_var),
      optional(seq('previous', field('previous_item', $.variable))),
      optional(seq('next', field('next_item', $.variable))),
      'when',
      $._expr_single,
    ),

    _positional_var: $ => seq('at', field('positional_variable', $.variable)),

    count_clause: $ => seq('count', $.variable),

    where_clause: $ => seq('where', $._expr_single),

    group_by_clause: $ => seq('group', 'by', commaSep1($.grouping_spec)),

    grouping_spec: $ => seq(
      field('grouping_var', $.variable),
      optional(seq(optional($.type_declaration), ':=', $._expr_single)),
      optional(seq('collation', field('uri', $.string_literal))),
    ),

    order_by_clause: $ => seq(
      optional('stable'),
      'order',
      'by',
      $._order_spec_list,
    ),

    _order_spec_list: $ => commaSep1($._order_spec),

    _order_spec: $ => seq(
      field('order_expr', $._expr_single),
      optional(field('order_modifier', $.order_direction)),
      optional(field('order_modifier', $.order_length)),
      optional(field('order_modifier', $.order_collation)),
    ),

    order_direction: _ => choice('ascending', 'descending'),

    order_length: _ => seq('empty', choice('greatest', 'least')),

    order_collation: $ => seq('collation', field('uri', $.string_literal)),

    return_clause: $ => seq('return', $._expr_single),

    quantified_expr: $ => seq(
      choice('some', 'every'),
      field('quantifier', $.variable),
      optional($.type_declaration),
      'in',
      field('in_binding', $._expr_single),
      field('in_binding', repeat(seq(
        ',',
        $.variable,
        optional($.type_declaration),
        'in',
        $._expr_single,
      ))),
      'satisfies',
      field('satisfy_conditional', $._expr_single),
    ),

    switch_expr: $ => seq(
      'switch',
      field('switch_operand', seq('(', $._expr, ')')),
      repeat1($.switch_clause),
      field('switch_default', seq('default', 'return')),
      field('default_return', $._expr_single),
    ),

    switch_clause: $ => seq(
      repeat1(seq('case', field('case_operand', $._expr_single))),
      'return',
      field('case_return', $._expr_single),
    ),

    typeswitch_expr: $ => seq(
      'typeswitch',
      field('operand', seq('(', $._expr, ')')),
      repeat1($.typeswitch_case_clause),
      'default',
      optional($.variable),
      'return',
      $._expr_single,
    ),

    typeswitch_case_clause: $ => seq(
      'case',
      optional(seq($.variable, 'as')),
      $.sequence_type,
      repeat(seq('|', $.sequence_type)),
      'return',
      $._expr_single,
    ),

    if_expr: $ => seq(
      'if',
      field('if_test', seq('(', $._expr, ')')),
      'then',
      field('if_consequence', $._expr_single),
      'else',
      field('if_alternative', $._expr_single),
    ),

    try_catch_expr: $ => seq($.try_clause, $.catch_clause),

    try_clause: $ => seq('try', $.enclosed_expr),

    catch_clause: $ => seq('catch', $.catch_error_list, $.enclosed_expr),

    catch_error_list: $ => seq($.name_test, repeat(seq('|', $.name_test))),

    or_expr: $ => prec.left(PREC.or, seq(
      field('lhs', $._expr_single), 'or', field('rhs', $._expr_single),
    )),

    and_expr: $ => prec.left(PREC.and, seq(
      field('lhs', $._expr_single), 'and', field('rhs', $._expr_single),
    )),

    comparison_expr: $ => prec.left(PREC.comparison, seq(
      field('lhs', $._expr_single),
      $._comparison_ops,
      field('rhs', $._expr_single),
    )),

    _comparison_ops: $ => choice($._general_comp, $._node_comp, $._value_comp),

    _value_comp: _ => choice('eq', 'ne', 'lt', 'le', 'gt', 'ge'),

    _general_comp: _ => choice('=', '!=', '<', '<=', '>', '>='),

    _node_comp: _ => choice('is', '<<', '>>'),

    string_concat_expr: $ => prec.left(PREC.concat, seq(
      field('lhs', $._expr_single),
      repeat1(seq('||', field('rhs', $._expr_single))),
    )),

    range_expr: $ => prec.left(PREC.range, seq(
      field('lhs', $._expr_single), 'to', field('rhs', $._expr_single),
    )),

    additive_expr: $ => prec.left(PREC.additive, seq(
      field('lhs', $._expr_single),
      repeat1(seq(choice('+', '-'), field('rhs', $._expr_single))),
    )),

    multiplicative_expr: $ => prec.left(PREC.multiplicative, seq(
      field('lhs', $._expr_single),
      repeat1(seq(choice('*', 'div', 'idiv', 'mod'), field('rhs', $._expr_single))),
    )),

    union_expr: $ => prec.left(PREC.union, seq(
      field('lhs', $._expr_single),
      repeat1(seq(choice('union', '|'), field('rhs', $._expr_single))),
    )),

    intersect_except_expr: $ => prec.left(PREC.intersect, seq(
      field('lhs', $._expr_single),
      repeat1(seq(choice('intersect', 'except'), field('rhs', $._expr_single))),
    )),

    instance_of_expr: $ => prec.left(PREC.instance, seq(
      field('lhs', $._expr_single), 'instance', 'of', field('rhs', $.sequence_type),
    )),

    treat_expr: $ => prec.left(PREC.treat, seq(
      field('lhs', $._expr_single), 'treat', 'as', field('rhs', $.sequence_type),
    )),

    castable_expr: $ => prec.left(PREC.castable, seq(
      field('lhs', $._expr_single),
      'castable',
      'as',
      field('simple_type', $._EQName),
      optional(field('simple_type', '?')),
    )),

    cast_expr: $ => prec.left(PREC.cast, seq(
      field('lhs', $._expr_single),
      'cast',
      'as',
      field('simple_type', $._EQName),
      optional(field('simple_type', '?')),
    )),

    arrow_expr: $ => prec.left(PREC.arrow, seq(
      field('expression_value', $._expr_single),
      repeat1(seq('=>', $.arrow_function)),
    )),

    arrow_function: $ => seq(
      choice($._EQName, $.parenthesized_expr, $.var_ref),
      $.arg_list,
    ),

    unary_expr: $ => prec(PREC.unary, seq(choice('+', '-'), $._expr_single)),

    bang_expr: $ => prec.left(PREC.bang, seq(
      field('sequence', $._expr_single),
      repeat1(seq('!', field('dynamic_context', $._expr_single))),
    )),

    _postfix_expr: $ => seq($._primary_expr, repeat($._postfix)),

    _postfix: $ => choice(
      field('dynamic_function_call', $.arg_list),
      field('filter_expr', $.predicate),
      $.postfix_lookup,
    ),

    predicate: $ => seq('[', $._expr_single, ']'),

    postfix_lookup: $ => seq(QMARK, lookupKey($)),

    // A "/" followed by anything that can begin a step begins a path.
    absolute_path_expr: $ => prec.right(choice(
      seq(choice('//', '/'), $.rel_path_expr),
      '/',
    )),

    rel_path_expr: $ => seq(
      $._step_expr,
      repeat(seq(choice('/', '//'), $._step_expr)),
    ),

    // After a postfix expression a "/" or "//" continues the relative path.
    _step_expr: $ => prec.left(choice($._axis_step, $._postfix_expr)),

    _axis_step: $ => seq(
      field('axis', choice($._forward_step, $._reverse_step)),
      repeat(field('filter', $.predicate)),
    ),

    _reverse_step: $ => choice($.abbrev_reverse_step, $.reverse_axis),

    abbrev_reverse_step: _ => '..',

    _forward_step: $ => choice($.abbrev_forward_step, $.forward_axis),

    forward_axis: $ => seq(
      choice(
        'child',
        'descendant',
        'attribute',
        'self',
        'descendant-or-self',
        'following-sibling',
        'following',
      ),
      '::',
      $._node_test,
    ),

    reverse_axis: $ => seq(
      choice(
        'parent',
        'ancestor',
        'preceding-sibling',
        'preceding',
        'ancestor-or-self',
      ),
      '::',
      $._node_test,
    ),

    abbrev_forward_step: $ => seq(optional('@'), $._node_test),

    _node_test: $ => choice($._kind_test, $.name_test),

    name_test: $ => choice($._EQName, $.wildcard),

    wildcard: $ => choice(
      '*',
      seq($._ncname, ':*'),
      seq('*:', $._ncname),
      seq($.braced_uri_literal, '*'),
    ),

    _primary_expr: $ => choice(
      $._literal,
      $._node_constructor,
      field('constructor', $.string_constructor),
      $._func_constructors,
      $.context_item_expr,
      $.function_call,
      $.ordered_expr,
      $.parenthesized_expr,
      $.unary_lookup,
      $.unordered_expr,
      $.var_ref,
    ),

    // Constructors

    _node_constructor: $ => choice($._computed_constructor, $.direct_constructor),

    _func_constructors: $ => choice(
      field('constructor', $.curly_array_constructor),
      field('constructor', $.function_item_expr),
      field('constructor', $.map_constructor),
      field('constructor', $.square_array_constructor),
    ),

    direct_constructor: $ => choice($.direct_comment, $.direct_element),

    direct_comment: _ => seq(
      '<!--',
      repeat(content(new RegExp(`${W}*([^\\x{0}\\->]|[^\\x{0}\\-]\\-?>)|${W}+`))),
      // The closer takes the white space before it.
      token(prec(2, '-->')),
    ),

    direct_element: $ => choice(
      $.empty_tag,
      seq($.start_tag, repeat($._direct_element_content), $.end_tag),
    ),

    _direct_element_content: $ => choice(
      $._common_content,
      $._element_content_char,
      $.direct_constructor,
    ),

    _element_content_char: $ => field('content', alias(content(/[^\x{0}&<{}]+/), $.char_data)),

    start_tag: $ => seq('<', $._allowed_qnames, repeat($.direct_attribute), '>'),

    end_tag: $ => seq('</', $._allowed_qnames, '>'),

    empty_tag: $ => seq('<', $._allowed_qnames, repeat($.direct_attribute), '/>'),

    direct_attribute: $ => seq($._allowed_qnames, '=', $.attribute_value),

    attribute_value: $ => choice($._attr_apos_value, $._attr_quote_value),

    _attr_quote_value: $ => seq(
      '"',
      repeat(choice(
        alias(content(/[^\x{0}\x{22}&<{}]+/), $.char_data),
        $._common_content,
        $.escape_quote,
      )),
      '"',
    ),

    _attr_apos_value: $ => seq(
      '\'',
      repeat(choice(
        alias(content(/[^\x{0}&'<{}]+/), $.char_data),
        $._common_content,
        $.escape_apos,
      )),
      '\'',
    ),

    _common_content: $ => choice(
      field('content', $.char_ref),
      field('content', $.enclosed_expr),
      field('content', $.escape_enclosed),
      field('content', $.predefined_entity_ref),
    ),

    escape_enclosed: _ => choice(field('content', '{{'), field('content', '}}')),

    _computed_constructor: $ => field('computed_constructor', choice(
      $.comp_attr_constructor,
      $.comp_comment_constructor,
      $.comp_doc_constructor,
      $.comp_elem_constructor,
      $.comp_namespace_constructor,
      $.comp_pi_constructor,
      $.comp_text_constructor,
    )),

    comp_doc_constructor: $ => seq('document', field('content', $.enclosed_expr)),

    comp_elem_constructor: $ => seq('element', $._construct),

    comp_attr_constructor: $ => seq('attribute', $._construct),

    _construct: $ => seq(
      choice(seq('{', $._expr, '}'), $._EQName),
      field('content', $.enclosed_expr),
    ),

    comp_text_constructor: $ => seq('text', field('content', $.enclosed_expr)),

    comp_comment_constructor: $ => seq('comment', field('content', $.enclosed_expr)),

    comp_pi_constructor: $ => seq(
      'processing-instruction',
      choice(
        field('name', seq('{', $._expr, '}')),
        field('name', $._ncname),
      ),
      field('content', $.enclosed_expr),
    ),

    comp_namespace_constructor: $ => seq(
      'namespace',
      choice(
        field('name', seq('{', $._expr, '}')),
        field('name', $._ncname),
      ),
      field('content', $.enclosed_expr),
    ),

    _literal: $ => choice($._numeric_literal, $.string_literal),

    var_ref: $ => seq('$', $._var_name),

    context_item_expr: _ => '.',

    parenthesized_expr: $ => seq('(', optional($._expr), ')'),

    function_call: $ => seq($._EQName, $.arg_list),

    arg_list: $ => seq('(', optional(commaSep1($._argument)), ')'),

    _argument: $ => choice(
      field('arg', $._expr_single),
      field('arg', $.placeholder),
    ),

    placeholder: _ => QMARK,

    ordered_expr: $ => seq('ordered', $.enclosed_expr),

    unordered_expr: $ => seq('unordered', $.enclosed_expr),

    unary_lookup: $ => seq(QMARK, lookupKey($)),

    function_item_expr: $ => choice($.inline_function_expr, $.named_function_ref),

    named_function_ref: $ => seq($._EQName, '#', field('signature', $.integer_literal)),

    inline_function_expr: $ => seq(
      optional($.annotation),
      'function',
      '(',
      optional($.param_list),
      ')',
      optional(field('return_type', $.type_declaration)),
      field('body', $.enclosed_expr),
    ),

    // Sequence types

    type_declaration: $ => seq('as', $.sequence_type),

    sequence_type: $ => choice(
      seq('empty-sequence', '(', ')'),
      prec.right(seq($._item_type, optional($.occurrence_indicator))),
    ),

    _item_type: $ => choice(
      $.any_item,
      $.atomic_or_union_type,
      $._func_test,
      $._kind_test,
      $.parenthesized_item_type,
    ),

    occurrence_indicator: _ => choice('*', '+', QMARK),

    atomic_or_union_type: $ => $._EQName,

    _func_test: $ => field('func_test', choice(
      $.any_array_test,
      $.any_function_test,
      $.any_map_test,
      $.typed_array_test,
      $.typed_function_test,
      $.typed_map_test,
    )),

    any_item: _ => seq('item', '(', ')'),

    _kind_test: $ => field('kind_test', choice(
      $.any_kind_test,
      $.attribute_test,
      $.comment_test,
      $.document_test,
      $.element_test,
      $.namespace_node_test,
      $.pi_test,
      $.schema_attribute_test,
      $.schema_element_test,
      $.text_test,
    )),

    any_kind_test: _ => seq('node', KIND_LPAREN, ')'),

    text_test: _ => seq('text', KIND_LPAREN, ')'),

    comment_test: _ => seq('comment', '(', ')'),

    namespace_node_test: _ => seq('namespace-node', '(', ')'),

    document_test: $ => seq(
      'document-node',
      '(',
      optional(choice($.element_test, $.schema_element_test)),
      ')',
    ),

    element_test: $ => seq('element', '(', optional($.element_test_params), ')'),

    element_test_params: $ => seq(
      choice(
        field('name', $._EQName),
        field('name', alias('*', $.wildcard)),
      ),
      optional(seq(
        ',',
        field('type', $._EQName),
        optional(field('type', alias(QMARK, $.occurrence_indicator))),
      )),
    ),

    attribute_test: $ => seq(
      'attribute',
      '(',
      optional(seq(
        $._attrib_name_or_wildcard,
        optional(seq(',', field('type_name', $._EQName))),
      )),
      ')',
    ),

    _attrib_name_or_wildcard: $ => choice(
      alias('*', $.wildcard),
      field('attribute_name', $._EQName),
    ),

    schema_element_test: $ => seq(
      'schema-element', '(', field('element_name', $._EQName), ')',
    ),

    schema_attribute_test: $ => seq(
      'schema-attribute', '(', field('attribute_name', $._EQName), ')',
    ),

    pi_test: $ => seq(
      'processing-instruction',
      '(',
      optional(choice(
        field('param', $._ncname),
        field('param', $.string_literal),
      )),
      ')',
    ),

    any_function_test: $ => seq(
      repeat($.annotation), 'function', '(', alias('*', $.wildcard), ')',
    ),

    typed_function_test: $ => seq(
      repeat($.annotation),
      'function',
      '(',
      $.sequence_type,
      repeat(seq(',', $.sequence_type)),
      ')',
      $.type_declaration,
    ),

    any_map_test: $ => seq('map', '(', alias('*', $.wildcard), ')'),

    typed_map_test: $ => seq(
      'map', '(', $.atomic_or_union_type, ',', $.sequence_type, ')',
    ),

    any_array_test: $ => seq('array', '(', alias('*', $.wildcard), ')'),

    typed_array_test: $ => seq('array', '(', $.sequence_type, ')'),

    parenthesized_item_type: $ => seq('(', $._item_type, ')'),

    annotation: $ => seq(
      '%',
      $._EQName,
      optional(seq('(', commaSep1($._literal), ')')),
    ),

    enclosed_expr: $ => seq('{', optional($._expr), '}'),

    map_constructor: $ => seq(
      'map',
      '{',
      optional($.map_entry),
      repeat(seq(',', $.map_entry)),
      '}',
    ),

    map_entry: $ => seq(
      field('key', $._expr_single),
      ':',
      field('value', $._expr_single),
    ),

    curly_array_constructor: $ => seq('array', field('content', $.enclosed_expr)),

    square_array_constructor: $ => seq(
      '[',
      optional($._expr_single),
      repeat(seq(',', $._expr_single)),
      ']',
    ),

    string_constructor: $ => seq(
      '``[',
      $.string_constructor_chars,
      repeat(seq($.interpolation, $.string_constructor_chars)),
      ']``',
    ),

    string_constructor_chars: _ => repeat1(content(new RegExp(
      `${W}*([^\\x{0}\\]\\x{60}{]\\{?|\\][^\\x{0}\\x{60}]|\\]\\x{60}[^\\x{0}\\x{60}]|\\x{60}[^\\x{0}{]|\\{[\\]\\x{60}{])|${W}+`,
    ))),

    interpolation: $ => seq('`{', $._expr, '}`'),

    // Literals

    string_literal: $ => choice($._string_apos, $._string_quote),

    _string_quote: $ => seq('"', repeat($._string_quote_content), '"'),

    _string_quote_content: $ => choice(
      alias(content(/[^\x{0}\x{22}&]+/), $.char_data),
      $.char_ref,
      $.escape_quote,
      $.predefined_entity_ref,
    ),

    _string_apos: $ => seq('\'', repeat($._string_apos_content), '\''),

    _string_apos_content: $ => choice(
      alias(content(/[^\x{0}&']+/), $.char_data),
      $.char_ref,
      $.escape_apos,
      $.predefined_entity_ref,
    ),

    predefined_entity_ref: _ => /&(lt|gt|amp|quot|apos);/,

    escape_quote: _ => '""',

    escape_apos: _ => '\'\'',

    char_ref: _ => /&#[0-9]+;|&#x[0-9a-fA-F]+;/,

    _numeric_literal: $ => choice($.decimal_literal, $.double_literal, $.integer_literal),

    double_literal: _ => /\.[0-9]+|[0-9]+(\.[0-9]*)?[eE][+\-]?[0-9]+/,

    decimal_literal: _ => /[0-9]+\.[0-9]*/,

    integer_literal: _ => /[0-9]+/,

    // Names

    variable: $ => seq('$', $._var_name),

    _var_name: $ => $._EQName,

    _EQName: $ => choice($._allowed_qnames, $.uri_qualified_name),

    _allowed_qnames: $ => choice(
      field('ncname', $._ncname),
      seq(field('prefixed', $._ncname), QNAME_COLON, field('local', $._ncname)),
    ),

    _ncname: $ => choice($.identifier, alias($._keyword_name, $.identifier)),

    uri_qualified_name: $ => seq(
      field('braced_uri_literal', alias($.braced_uri_literal, $.identifier)),
      $._ncname,
    ),

    braced_uri_literal: _ => seq(
      'Q{',
      repeat1(content(new RegExp(
        `${W}*([^\\x{0}${WS}&{}]|&(lt|gt|amp|quot|apos);|&#[0-9]+;|&#x[0-9a-fA-F]+;)|${W}+`,
      ))),
      URI_RBRACE,
    ),

    _keyword_name: $ => prec(-1, choice(...KEYWORDS.map(word => alias(word, $.identifier)))),

    comment: _ => seq(
      '(:',
      repeat1(new RegExp(`${W}*([^\\x{0}():]|\\([^\\x{0}:]|:[^\\x{0})]|[^\\x{0}(:]\\))|${W}+`)),
      // White space before the closer is comment text of its own, so that
      // (: (: x :) :) has text besides the nested comment.
      token.immediate(':)'),
    ),
  },
});
