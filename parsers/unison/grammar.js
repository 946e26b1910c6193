// Unison scratch files. Indentation reaches the tables only through the
// layout tokens of the external scanner, which also reads comments, doc
// blocks, text literals, folds, watch starts and the parts of hashes.
// Application and operator chains are flat: no operator precedence.

const { commaSep1 } = require('../helpers.js');

// A word: a letter-like start, then letters, digits, "!" and "'".
const WORD_START = '_\\p{L}\\u0345\\u{1F400}-\\u{1FAFF}';
const WORD_CONTINUE = WORD_START + '\\p{N}!\'';
const WORD = new RustRegex(`[${WORD_START}][${WORD_CONTINUE}]*`);

// One to three operator characters, but not a lone "!", "=" or "|", nor
// "&&", "||", "->" or a pair ending in "-" that does not begin with "&",
// "-" or "|".
const OP = '!$%&*+\\-/:<=>\\\\^|~';
const OP_RUN = [
  '[$%&*+\\-/:<>\\\\^~]',
  '&[!$%*+/:<=>\\\\^|~]',
  '\\|[!$%&*+/:<=>\\\\^~]',
  '-[!$%&*+/:<=\\\\^|~]',
  '[!$%*+/:<=>\\\\^~][!$%&*+/:<=>\\\\^|~]',
  '[&\\-|]-',
  `[${OP}][${OP}][${OP}]`,
].join('|');

// Path segments leave out U+0345, so a name holding it never starts a path.
const SEGMENT = `[_\\p{L}\\u{1F400}-\\u{1FAFF}][_\\p{L}\\u{1F400}-\\u{1FAFF}\\p{N}!']*`;

// Anything that can be applied or passed as an argument.
const operand = ($) => choice(
  $._number, $.float, $.literal_byte, $.literal_hex, $.unit, $._term_leaf,
  $.tuple_or_parenthesized, $.literal_list, $._link, $.force, $.bang,
  $.delay_quote, $.delay_block, $._keyword_block, $._pattern_matching,
  $.match_expression_lambda,
);

const statements = ($) => repeat(seq(choice($._statement, $.use_clause), $._layout_semicolon));

const symbolyName = ($) => alias(choice($.operator, $.concat, $.cons, $.snoc), $.operator);

module.exports = grammar({
  name: 'unison',

  externals: $ => [
    $._layout_semicolon,
    $._layout_start,
    $._layout_end,
    $._comma_layout_end,
    $.cyclic_index,
    $._where,
    $._varsym,
    $.comment,
    $.fold,
    $._comma,
    $._in,
    $._indent,
    $._empty,
    $.DEPRECATED_operator,
    $.DEPRECATED_parenthesized_operator,
    $._watch_start,
    $._start_before_arrow,
    $.hash_cid,
    $.doc_block,
    $._guard_layout_start,
    $._destructuring_bind_start,
    $.literal_text,
    $.DUMMY,
  ],

  extras: $ => [/\s/, /\\\s/, $.comment],

  inline: $ => [$.term_definition2, $._hqNamey$, $.wordy_id],

  conflicts: $ => [
    [$._infix_app_or_boolean_op],
    [$._type2],
    [$.regular_identifier, $._hq_qualified_wordy_id],
    [$._hq_qualified_wordy_id, $._wordy_definition_name],
    [$._identifier, $._wordy_definition_name],
    [$._identifier, $._symboly_definition_name],
    [$._hq_qualified_symboly_id, $._symboly_definition_name],
    [$.literal_function, $._prefix_lhs],
    [$.var_or_nullary_ctor, $._term_leaf],
    [$._literal_pattern, $._term_leaf],
    [$._literal_pattern, $._number],
    [$.literal_list_pattern, $.literal_list],
    [$.pattern, $._pattern_leaf],
    [$._pattern_root],
    [$._type1, $.constructor],
    [$._value_type],
    [$._term_leaf, $._watch_expression],
    [$._statement, $.else_block],
    [$.else_block],
  ],

  rules: {
    unison: $ => seq(
      repeat($._top_item),
      optional(seq($.namespace_pragma, repeat($._top_item))),
    ),

    or: _ => '||',
    and: _ => '&&',
    concat: _ => '++',
    cons: _ => '+:',
    snoc: _ => ':+',

    _top_item: $ => choice(
      $.term_declaration,
      alias($.documented_term_declaration, $.term_declaration),
      $.type_declaration,
      $.ability_declaration,
      $.use_clause,
      $.documented_use_clause,
      $.watch_expression,
      $.test_watch_expression,
      $.fold,
    ),

    namespace_pragma: $ => seq('namespace', alias($._identifier, $.namespace)),

    _statement: $ => choice(
      $.block_term,
      $.destructuring_bind,
      alias($._binding, $.term_declaration),
    ),

    // A block of statements, each closed by a layout semicolon, ending in
    // one term.
    term_definition2: $ => seq($._layout_start, statements($), $.block_term, $._layout_end),

    term_definition: $ => seq($._lhs, '=', $.term_definition2),

    __block: $ => $.term_definition2,

    term_declaration: $ => $._binding,

    documented_term_declaration: $ => seq($.doc_block, $._layout_semicolon, $._binding),

    _binding: $ => seq(optional($.type_signature), $.term_definition),

    as_pattern: $ => seq(
      alias($._hq_qualified_prefix_term, $.regular_identifier),
      '@',
      $._pattern_leaf,
    ),

    destructuring_bind: $ => prec.dynamic(1, seq(
      choice($.as_pattern, $.parenthesized_or_tuple_pattern),
      '=',
      $.term_definition2,
    )),

    block_term: $ => prec.dynamic(1, choice($.literal_function, $._infix_app_or_boolean_op)),

    literal_function: $ => seq(repeat1($._prefix_definition_name), '->', $._term),

    nested_literal_function: $ => seq(repeat1($._prefix_definition_name), '->', $._term2),

    _term: $ => $._term2,

    _term2: $ => choice(alias($.nested_literal_function, $.literal_function), $._term3),

    _term3: $ => prec.right(seq($._infix_app_or_boolean_op, optional(seq(':', $._computation_type)))),

    unit: _ => '()',
    nat: _ => /[0-9]+/,
    int: _ => /[+-][0-9]+/,
    float: _ => /[+-]?([0-9]*\.[0-9]+([eE][+-]?[0-9]+)?|[0-9]+[eE][+-]?[0-9]+)/,

    _term4: $ => repeat1(operand($)),

    // An application goes on over a following operand.
    _infix_app_or_boolean_op: $ => prec.right(seq(
      $._term4,
      repeat(seq(choice($.and, $.or, $._generic_infix_app), $._term4)),
    )),

    _generic_infix_app: $ => $._infix,

    // An operator may end a line; the next line goes on with the chain.
    _infix: $ => seq($._hq_qualified_infix_term, optional($._layout_semicolon)),

    var_or_nullary_ctor: $ => $._hq_qualified_prefix_term,

    literal_char: _ => choice(
      /\?[^\x00\n]/,
      /\?\\["'0\\abfnrstv]/,
      /\?\r?\n/,
    ),

    literal_boolean: _ => choice('true', 'false'),

    literal_byte: _ => /0xs[0-9A-Fa-f]+/,
    literal_hex: _ => /0x[0-9A-Fa-f]+/,

    tuple_or_parenthesized: $ => prec.dynamic(3, seq(
      '(',
      $._term,
      repeat(seq(optional($._comma_layout_end), ',', $._term)),
      ')',
    )),

    literal_termlink: $ => seq('termLink', choice($._hash_qualified, $.hash_qualifier, $.built_in_hash)),

    literal_typelink: $ => seq('typeLink', choice($._hash_qualified, $.hash_qualifier, $.built_in_hash)),

    _lhs: $ => choice($._infix_lhs, $._prefix_lhs),

    _infix_lhs: $ => prec(1, seq(
      field('param', $._prefix_definition_name),
      field('name', $._symboly_definition_name),
      field('param', $._prefix_definition_name),
    )),

    _prefix_lhs: $ => seq(
      field('name', $._prefix_definition_name),
      repeat(field('param', $.regular_identifier)),
    ),

    _pattern_matching: $ => $.match_expression,

    match_expression: $ => prec.right(seq(
      'match',
      field('scrutinee', $._term),
      'with',
      optional(choice(
        $._layout_end,
        seq($._layout_start, $._match_cases, optional($._layout_end)),
      )),
    )),

    match_expression_lambda: $ => prec.right(seq(
      'cases',
      $._layout_start,
      $._match_cases,
      optional($._layout_end),
    )),

    _match_cases: $ => prec.right(seq($.pattern_case, repeat(seq($._layout_semicolon, $.pattern_case)))),

    pattern_case: $ => seq($._pattern_root, $._pattern_rhs),

    _pattern_rhs: $ => choice(
      seq('->', $.term_definition2),
      seq(
        $._guard_layout_start,
        $.guarded_block,
        repeat(seq($._layout_semicolon, $.guarded_block)),
        $._layout_end,
      ),
    ),

    _literal_pattern: $ => choice($.nat, $.int, $.literal_text, $.literal_char, $.literal_boolean),

    guard: $ => choice('otherwise', $._infix_app_or_boolean_op),

    guarded_block: $ => seq('|', $.guard, '->', $.term_definition2),

    blank_pattern: _ => '_',

    _pattern_infix_app: $ => choice($.concat, $.cons, $.snoc),

    _pattern_root: $ => {
      const root = alias(choice($.pattern, $._pattern_leaf$), $.pattern);
      const list = repeat(seq(',', root));
      return seq(root, list, repeat(seq($._pattern_infix_app, root, list)));
    },

    // A constructor or variable with its argument patterns.
    _hqNamey$: $ => seq($._hqNamey, repeat($._pattern_leaf)),

    pattern: $ => $._hqNamey$,

    _hqNamey: $ => prec(1, seq($.var_or_nullary_ctor, optional(seq('@', $._pattern_leaf)))),

    _pattern_leaf: $ => choice($._hqNamey, $._pattern_leaf$),

    _pattern_leaf$: $ => choice(
      $.blank_pattern,
      $._literal_pattern,
      $.literal_list_pattern,
      $.parenthesized_or_tuple_pattern,
      $.effect_pattern,
      $.var_or_nullary_ctor,
    ),

    literal_list_pattern: $ => seq('[', optional(commaSep1($._pattern_root)), ']'),

    parenthesized_or_tuple_pattern: $ => prec.dynamic(-1, seq(
      '(',
      optional(seq(
        $._pattern_root,
        repeat(seq(optional($._comma_layout_end), ',', $._pattern_root)),
      )),
      ')',
    )),

    effect_pure: $ => $._pattern_root,

    effect_bind: $ => seq(repeat($._pattern_leaf), alias('->', $.effect_arrow), $._pattern_root),

    effect_pattern: $ => seq(
      '{',
      $._layout_start,
      choice($.effect_pure, $.effect_bind),
      $._layout_end,
      '}',
    ),

    if_block: $ => seq('if', $.__block),

    then_block: $ => seq('then', $.__block),

    // The closing layout token of an else branch may be missing.
    else_block: $ => seq(
      'else',
      $._layout_start,
      statements($),
      $.block_term,
      optional($._layout_end),
    ),

    exp_if: $ => seq($.if_block, $.then_block, $.else_block),

    delay_quote: $ => seq('\'', operand($)),

    bang: $ => seq('!', operand($)),

    delay_block: $ => seq('do', $.term_definition2),

    _number: $ => choice($.nat, $.int),

    _link: $ => choice($.literal_termlink, $.literal_typelink),

    _term_leaf: $ => choice(
      $.doc_block,
      $.literal_text,
      $.literal_char,
      $.literal_boolean,
      $._hq_qualified_prefix_term,
    ),

    literal_list: $ => seq('[', optional(commaSep1($._term)), ']'),

    _keyword_block: $ => choice($.exp_if, $.exp_let, $.handler, $.rewrite_block),

    force: $ => seq($._hq_qualified_prefix_term, alias(token.immediate('()'), $.unit)),

    _block: $ => seq(
      $._layout_start,
      $._statement,
      repeat(seq(choice(';', $._layout_semicolon), $._statement)),
      optional(choice(';', $._layout_semicolon)),
      $._layout_end,
    ),

    exp_let: $ => seq('let', $.term_definition2),

    handler: $ => seq(
      'handle',
      choice($._block, $._statement),
      'with',
      choice($._block, $._statement),
    ),

    rewrite_block: $ => seq(
      '@rewrite',
      $._layout_start,
      $._rewrite_type,
      repeat(seq($._layout_semicolon, $._rewrite_type)),
      $._layout_end,
    ),

    _rewrite_type: $ => choice($.rewrite_term, $.rewrite_case, $.rewrite_type),

    _rewrite_term_like: $ => seq($._term, '==>', $.term_definition2),

    rewrite_term: $ => seq('term', $._rewrite_term_like),

    rewrite_case: $ => seq('case', $._rewrite_term_like),

    rewrite_type: $ => seq(
      'signature',
      optional(seq(repeat1($._prefix_definition_name), '.')),
      $._computation_type,
      '==>',
      $._layout_start,
      $._computation_type,
      $._layout_end,
    ),

    type_signature: $ => seq(
      field('term_name', $._prefix_definition_name),
      ':',
      alias($._value_type, $.term_type),
      $._layout_semicolon,
    ),

    // "=" with nothing after it is a complete declaration.
    type_declaration: $ => prec.right(seq($._type_lhs, choice(seq('=', optional($._type_rhs)), $.gadt))),

    type_name: $ => $._identifier,

    type_constructor: $ => seq($.type_name, repeat($.type_argument)),

    type_argument: _ => new RustRegex(`[_\\p{Ll}\\u{1F400}-\\u{1FAFF}][${WORD_CONTINUE}--\\u0345]*`),

    _type_lhs: $ => seq(optional(choice('structural', 'unique')), 'type', $.type_constructor),

    _type_rhs: $ => seq(
      choice($.record, $._value_type),
      repeat(seq('|', choice($.record, $._value_type))),
    ),

    record: $ => seq('{', optional(commaSep1($.record_field)), optional(','), '}'),

    record_field: $ => seq(
      alias($.regular_identifier, $.field_name),
      ':',
      field('type', $._value_type),
    ),

    gadt: $ => seq(
      'where',
      $._layout_start,
      optional(seq($.gadt_constructor, repeat(seq($._layout_semicolon, $.gadt_constructor)))),
      $._layout_end,
    ),

    constructor_return_type: $ => choice($._type2a, $._effect),

    gadt_constructor: $ => seq(
      alias($._prefix_definition_name, $.data_constructor),
      ':',
      optional($.forall),
      repeat(seq(alias($.constructor_return_type, $.constructor_argument), '->')),
      $.constructor_return_type,
    ),

    _effect_inline: $ => commaSep1(alias($._value_type, $.effect)),

    _effect_list: $ => seq('{', optional($._effect_inline), '}'),

    _forall: _ => choice('forall', '∀'),

    forall: $ => seq($._forall, repeat($.regular_identifier), '.'),

    _value_type: $ => seq(optional($.forall), $._type1),

    tuple_or_parenthesized_type: $ => seq('(', commaSep1($._value_type), ')'),

    _value_type_leaf: $ => choice($.unit, $.built_in_hash, $.hash_qualifier, $._hash_qualified),

    _type_atom: $ => choice($._value_type_leaf, $.tuple_or_parenthesized_type, $.sequence_type),

    sequence_type: $ => choice(
      seq('[', $._value_type, ']'),
      seq('[', $._layout_start, $._value_type, $._layout_end, ']'),
    ),

    _type1: $ => choice($._arrow, $._type2a),

    _type2a: $ => choice($._type2, $.delayed),

    // Type application as a flat run of leaves and effect lists.
    _type2: $ => seq($._type_atom, repeat(choice($._type_atom, $._effect_list))),

    delayed: $ => seq('\'', choice($._type2a, $._effect)),

    _effect: $ => seq($._effect_list, $._type2a),

    _computation_type: $ => choice(prec.left($._value_type), $._effect),

    // Arrows group to the left.
    _arrow: $ => prec.left(seq($._value_type, '->', $._computation_type)),

    _ebody: $ => seq(
      alias($._identifier, $.ability_name),
      repeat(alias($.regular_identifier, $.type_argument)),
      'where',
      choice(
        seq($._layout_start, $.constructor, repeat(seq($._layout_semicolon, $.constructor)), $._layout_end),
        commaSep1($.constructor),
      ),
    ),

    constructor: $ => seq(
      alias($.regular_identifier, $.constructor_name),
      ':',
      field('type', choice($._computation_type, $._arrow)),
    ),

    ability_declaration: $ => seq(optional(choice('structural', 'unique')), 'ability', $._ebody),

    use_clause: $ => prec.right(seq('use', alias($._identifier, $.namespace), repeat($._identifier))),

    documented_use_clause: $ => seq($.doc_block, $._layout_semicolon, $.use_clause),

    // The name right after a path, with nothing between them.
    imm_wordy_id: _ => token.immediate(WORD),

    wordy_id: _ => WORD,

    operator: _ => new RustRegex(OP_RUN),

    imm_symboly_id: _ => token.immediate(new RustRegex(OP_RUN)),

    // Segments each followed by ".": the name after the last one is a token
    // of its own.
    path: _ => new RustRegex(`((${SEGMENT}|${OP_RUN})\\.)+`),

    hash_prefix: _ => /#[0-9A-Va-v]+/,

    imm_hash_prefix: _ => token.immediate(/#[0-9A-Za-z]+/),

    built_in_hash: _ => /##[^\x00\t-\r ]+/,

    regular_identifier: _ => WORD,

    _identifier: $ => choice(
      $.regular_identifier,
      symbolyName($),
      seq($.path, alias($.imm_wordy_id, $.regular_identifier)),
      seq($.path, alias($.imm_symboly_id, $.operator)),
    ),

    // A hash standing alone.
    hash_qualifier: $ => seq($.hash_prefix, optional($.cyclic_index), optional($.hash_cid)),

    // A hash attached to a name.
    attached_hash_qualifier: $ => seq(
      alias($.imm_hash_prefix, $.hash_prefix),
      optional($.cyclic_index),
      optional($.hash_cid),
    ),

    _hash_qualified: $ => seq($._identifier, optional(alias($.attached_hash_qualifier, $.hash_qualifier))),

    _hq_qualified_wordy_id: $ => choice(
      seq(alias($.wordy_id, $.regular_identifier), optional(alias($.attached_hash_qualifier, $.hash_qualifier))),
      seq($.path, alias($.imm_wordy_id, $.regular_identifier), optional(alias($.attached_hash_qualifier, $.hash_qualifier))),
    ),

    _hq_qualified_symboly_id: $ => choice(
      seq(symbolyName($), optional(alias($.attached_hash_qualifier, $.hash_qualifier))),
      seq($.path, alias($.imm_symboly_id, $.operator), optional(alias($.attached_hash_qualifier, $.hash_qualifier))),
    ),

    _hq_qualified_prefix_term: $ => choice(
      $._hq_qualified_wordy_id,
      $.hash_qualifier,
      $.built_in_hash,
      prec(-1, seq('(', ')')),
      seq(
        '(',
        $._hq_qualified_symboly_id,
        repeat(seq(optional($._comma_layout_end), ',', $._hq_qualified_symboly_id)),
        ')',
      ),
    ),

    _hq_qualified_infix_term: $ => $._hq_qualified_symboly_id,

    _prefix_definition_name: $ => choice(
      prec(1, $.regular_identifier),
      $._wordy_definition_name,
      seq('(', $._symboly_definition_name, ')'),
    ),

    _wordy_definition_name: $ => choice(
      $.regular_identifier,
      seq($.path, alias($.imm_wordy_id, $.regular_identifier)),
    ),

    _symboly_definition_name: $ => choice(
      symbolyName($),
      seq($.path, alias($.imm_symboly_id, $.operator)),
    ),

    _watch_expression: $ => choice($.block_term, $.doc_block, alias($._binding, $.term_declaration)),

    watch_expression: $ => seq($._watch_start, $._watch_expression),

    test_watch_expression: $ => seq(choice('test>', 'test.io>'), $._watch_expression),
  },
});
