// Lean 4. A file is an optional header and a flat run of commands; layout
// matters only inside "by" and "do" blocks, "where" blocks, "initialize"
// bodies, structure-instance braces and structure fields, through the
// scanner's zero-width `_indent`, `_newline` and `_dedent`. The scanner also
// reads nested comments, raw strings, the norm bars and names that hold
// non-ASCII letters, «»-quoted parts or dotted tails.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  arrow: 1, // the relations and arrows, and "$"
  cons: 2,
  monad: 3,
  add: 4,
  mul: 5,
  pow: 6,
  comp: 7,
  pipe: 8,
  seq: 9,
  unary: 10,
  app: 11,
};

// The infix operators in table order: [text, level, associativity, whether
// the right operand is a whole term].
const OPERATORS = [
  ...['=', '→', '↔', '->', '⟶', '→+', '→*', '→+*', '→ₗ', '→ₐ', '→ₒ', '→ₙ+', '→ₙ*', '→ₙ+*',
    '→ₑ', '→ₑ+', '→ₑ*', '≃+', '≃*', '≃+*', '≃ₗ', '≃ₐ', '≃ₒ', '→ᵃ', '≃ᵃ', '↪', '↠', '↪o', '↪+',
    '↪*', '↪+*', '⇨', '⥤', '≌', '⟹', '<->', '⇔', '∨', '||', '⊔', '⊻', '∧', '&&', '⊓', '⊼', '==',
    '≠', '!=', '<', '≤', '<=', '>', '≥', '>=', '∈', '∉', '⊆', '⊂', '⊇', '⊃', '⊑', '⊒', '≡', '≢',
    '~', '≃', '≅', '≈', '≉', '≍', '≃ₘ', '≃ᵤ', '∣', '∤', '⋖', '⋗', '⊨', '⇒', '≺', '≼', '⊣']
    .map(op => [op, PREC.arrow, 'right', true]),
  ['<|>', PREC.monad, 'left', false],
  ['::', PREC.cons, 'right', false],
  ['*', PREC.mul, 'left', false],
  ['-', PREC.add, 'left', false],
  ['∂', PREC.mul, 'left', false],
  ['::ᵣ', PREC.cons, 'right', false],
  ['::ₘ', PREC.cons, 'right', false],
  ['<;>', PREC.seq, 'left', false],
  ['++', PREC.cons, 'right', false],
  ...['+', '∪', '\\', '∆', '⊞', '↾', '-ᵥ', '+ᵥ', '▸'].map(op => [op, PREC.add, 'left', false]),
  ...['/', '%', '∩', '×', '×\'', '×ˢ', '×ₗ', '•', '∙', '⊗', '⊗ₜ', '⊗ₛ', '⊕', '⊕ₗ', '⨯', '∗', '⋆',
    '⬝', '⊛', '⊠', '⊗ₖ', '⬝ᵥ', '⊙', '◫'].map(op => [op, PREC.mul, 'left', false]),
  ['^', PREC.pow, 'right', false],
  ...['∘', '\'\'', '⁻¹\'', '≫', '⋙', '≪≫', '◁', '⊚', '∘ₗ'].map(op => [op, PREC.comp, 'right', false]),
  ['|>', PREC.pipe, 'right', true],
  ['<|', PREC.pipe, 'right', true],
  ['$', PREC.arrow, 'right', false],
  ...['>>', '<<', '>>>', '<<<', '>>=', '=<<', '<$>', '<*>', '<&>', '<&&>', '<||>', '&&&', '|||', '^^^']
    .map(op => [op, PREC.monad, 'left', false]),
];

const BIG_OPERATORS = ['⨆', '⨅', '∑', '∏', '⋃', '⋂', '⋀', '⋁', '⨁', '⨂', '∐', '∀ᵐ', '∃ᵐ', '∫', '∫⁻', '⨍'];

module.exports = grammar({
  name: 'lean',

  word: $ => $._plain_ident,

  extras: $ => [/[\t\n\r ]/, $.line_comment, $.block_comment, $.doc_comment],

  externals: $ => [
    $._scanned_ident,
    $.block_comment,
    $.doc_comment,
    $.module_doc_comment,
    $.raw_string,
    $._indent,
    $._dedent,
    $._newline,
    $._norm_open,
    $._norm_close,
    $.error_sentinel,
  ],

  conflicts: $ => [
    [$.import, $.public_section, $.declaration],
    [$.public_section, $.declaration],
    [$._term_atom, $.struct_field],
    [$.struct_lit],
  ],

  rules: {
    module: $ => seq(
      optional($.module_doc_comment),
      optional($.moduleTk),
      optional($.prelude),
      repeat($.import),
      repeat($._command),
    ),

    _plain_ident: $ => /[A-Za-z_][A-Za-z0-9_!?']*/,

    moduleTk: $ => 'module',

    prelude: $ => 'prelude',

    import: $ => seq(
      optional($.public),
      optional($.meta),
      'import',
      optional($.all),
      field('name', $.identifier),
    ),

    public: $ => 'public',

    meta: $ => 'meta',

    all: $ => 'all',

    _command: $ => choice(
      $.mutual,
      $.declare_syntax_cat_cmd,
      $.register_cmd,
      $.unif_hint_cmd,
      $.assert_cmd,
      $.decl_doc_cmd,
      $.grind_pattern_cmd,
      $.alias_cmd,
      $.notation_decl_cmd,
      $.macro_rules_cmd,
      $.elab_rules_cmd,
      $.macro_cmd,
      $.syntax_cmd,
      $.deriving_cmd,
      $.set_option,
      $.attribute_cmd,
      $.initialize,
      $.public_section,
      $.check,
      $.eval,
      $.print,
      $.reduce,
      $.namespace,
      $.section,
      $.end,
      $.variable,
      $.universe,
      $.open,
      $.export,
      $.declaration,
    ),

    mutual: $ => 'mutual',

    // Syntax, notation and macro commands

    declare_syntax_cat_cmd: $ => seq(
      'declare_syntax_cat',
      field('name', $.identifier),
      optional(seq('(', 'behavior', ':=', field('behavior', $.identifier), ')')),
    ),

    register_cmd: $ => seq(
      choice('register_builtin_option', 'register_option', 'register_error_explanation'),
      field('name', $.identifier),
      optional($._type_spec),
      optional(choice(seq(':=', field('value', $._term)), $.struct_lit)),
    ),

    unif_hint_cmd: $ => seq(
      'unif_hint',
      optional(field('name', $.identifier)),
      repeat($._bracketed_binder),
      'where',
      repeat($._term),
    ),

    assert_cmd: $ => seq(
      choice('assert_not_exists', 'assert_not_imported', 'assert_exists', 'check_assertions',
        '#exit', '#synth', '#version'),
      optional(field('target', $._term_atom)),
    ),

    decl_doc_cmd: $ => seq(
      choice('add_decl_doc', 'library_note', 'recommended_spelling', 'initialize_simps_projections',
        'to_dual_insert_cast', 'to_dual_insert_cast_fun'),
      field('name', choice($.str_lit, $.identifier)),
      repeat(field('arg', $._term_atom)),
      repeat(seq(field('clause', choice(':=', '=>', 'for', 'in')), field('rhs', $._term))),
    ),

    grind_pattern_cmd: $ => seq(
      'grind_pattern',
      field('name', $.identifier),
      '=>',
      field('pattern', $._term),
    ),

    alias_cmd: $ => seq(
      'alias',
      field('name', choice($.anon_ctor, $.identifier)),
      ':=',
      field('value', $._term),
    ),

    notation_decl_cmd: $ => seq(
      optional($.attributes),
      optional(choice('scoped', 'local', seq('scoped', '[', field('namespace', $.identifier), ']'))),
      choice('infix', 'infixl', 'infixr', 'prefix', 'postfix', 'notation'),
      optional(seq(token.immediate(':'), field('prec', choice($.num_lit, $.identifier)))),
      field('op', $.str_lit),
      '=>',
      field('target', $._term),
    ),

    macro_rules_cmd: $ => seq(
      optional(choice('scoped', 'local')),
      'macro_rules',
      optional(seq(token.immediate(':'), field('prec', choice($.num_lit, $.identifier)))),
      repeat1($.match_alt),
    ),

    elab_rules_cmd: $ => seq(
      optional(choice('scoped', 'local')),
      'elab_rules',
      optional($._named_attr),
      ':',
      field('category', $.identifier),
      repeat1($.match_alt),
    ),

    macro_cmd: $ => seq(
      optional($.attributes),
      optional(choice('scoped', 'local')),
      'macro',
      optional(seq(token.immediate(':'), field('prec', choice($.num_lit, $.identifier)))),
      optional($._named_attr),
      repeat($._term_atom),
      ':',
      field('category', $.identifier),
      '=>',
      field('body', $._term),
    ),

    syntax_cmd: $ => seq(
      optional($.attributes),
      optional(choice('scoped', 'local')),
      'syntax',
      optional(seq(token.immediate(':'), field('prec', choice($.num_lit, $.identifier)))),
      optional($._named_attr),
      choice(
        seq(field('name', $.identifier), ':=', repeat1($._syntax_atom)),
        seq(repeat1($._syntax_atom), ':', field('category', $.identifier)),
      ),
    ),

    _syntax_atom: $ => choice($.syntax_postfix, $.syntax_alt, $.nonreserved_atom, $._term_atom),

    syntax_postfix: $ => seq(
      field('inner', $._term_atom),
      field('op', choice(token.immediate('*'), token.immediate('?'), token.immediate('+'))),
    ),

    syntax_alt: $ => prec.right(seq(
      field('lhs', choice($.syntax_postfix, $.nonreserved_atom, $._term_atom)),
      '<|>',
      field('rhs', $._syntax_atom),
    )),

    nonreserved_atom: $ => seq('&', field('lit', $.str_lit)),

    deriving_cmd: $ => seq(
      'deriving',
      'instance',
      field('class', $.identifier),
      repeat(seq(',', field('class', $.identifier))),
      'for',
      field('target', $.identifier),
      repeat(seq(',', field('target', $.identifier))),
    ),

    // Options, attributes, initialisation and diagnostics

    set_option: $ => prec.right(seq(
      'set_option',
      field('name', $.identifier),
      field('value', $._term_atom),
      optional(seq('in', field('body', $._command))),
    )),

    attribute_cmd: $ => seq(
      'attribute',
      '[',
      $._attr_instance,
      repeat(seq(',', $._attr_instance)),
      ']',
      repeat1(field('target', $.identifier)),
    ),

    initialize: $ => seq(
      choice('initialize', 'builtin_initialize'),
      optional(seq(
        field('name', $._binder_ident),
        optional($._type_spec),
        choice(':=', '←', '<-'),
      )),
      choice(
        $._term,
        seq($._indent, $._term, repeat(seq(choice(';', $._newline), $._term)), $._dedent),
      ),
    ),

    // Scopes

    public_section: $ => seq(optional($.attributes), $.public, optional($.meta), 'section'),

    check: $ => seq(choice('#check', '#check_failure'), field('term', $._term)),

    eval: $ => seq('#eval', field('term', $._term)),

    print: $ => seq(choice('#print', '#print_axioms'), field('term', $._term)),

    reduce: $ => seq('#reduce', field('term', $._term)),

    namespace: $ => seq(optional($.decl_modifiers), 'namespace', field('name', $.identifier)),

    section: $ => seq(
      optional($.attributes),
      optional($.decl_modifiers),
      'section',
      optional(field('name', $.identifier)),
    ),

    end: $ => prec.right(seq('end', optional(field('name', $.identifier)))),

    variable: $ => prec.right(seq(
      'variable',
      repeat1($._bracketed_binder),
      optional(seq('in', field('body', $._command))),
    )),

    universe: $ => prec.right(seq(choice('universe', 'universes'), repeat1(field('name', $.identifier)))),

    open: $ => prec.right(seq('open', $._open_decl, optional(seq('in', field('body', $._command))))),

    _open_decl: $ => prec.right(choice(
      repeat1(field('namespace', $.identifier)),
      seq('scoped', repeat1(field('scoped', $.identifier))),
      seq(field('namespace', $.identifier), '(', repeat1(field('only', $.identifier)), ')'),
    )),

    export: $ => seq(
      'export',
      field('namespace', $.identifier),
      '(',
      repeat1(field('only', $.identifier)),
      ')',
    ),

    // Declarations

    declaration: $ => seq(
      optional($.attributes),
      optional($._visibility_mods),
      optional($.decl_modifiers),
      choice(
        $.def,
        $.theorem,
        $.example,
        $.abbrev,
        $.instance,
        $.axiom,
        $.opaque,
        $.constant,
        $.structure,
        $.inductive,
      ),
    ),

    _visibility_mods: $ => repeat1(choice($.public, $.meta)),

    decl_modifiers: $ => repeat1(choice(
      'noncomputable', 'partial', 'nonrec', 'private', 'protected', 'unsafe', 'scoped', 'local',
    )),

    attributes: $ => seq('@[', $._attr_instance, repeat(seq(',', $._attr_instance)), ']'),

    _attr_instance: $ => seq(optional(choice('scoped', 'local')), $._attribute),

    _attribute: $ => prec.right(seq(
      field('name', $.identifier),
      repeat(field('arg', choice('←', '=', '→', '↔', $._term_atom, $.unary_op))),
    )),

    _decl_universes: $ => seq(
      '.{',
      field('level', choice($.num_lit, $.identifier)),
      repeat(seq(',', field('level', choice($.num_lit, $.identifier)))),
      '}',
    ),

    def: $ => prec.right(seq(
      'def',
      field('name', $.identifier),
      optional($._decl_universes),
      optional($._binders),
      optional($._type_spec),
      $._decl_val,
      optional($._deriving_clause),
    )),

    theorem: $ => seq(
      choice('theorem', 'lemma'),
      field('name', $.identifier),
      optional($._decl_universes),
      optional($._binders),
      $._type_spec,
      $._decl_val,
    ),

    example: $ => seq('example', optional($._binders), optional($._type_spec), $._decl_val),

    abbrev: $ => prec.right(seq(
      'abbrev',
      field('name', $.identifier),
      optional($._decl_universes),
      optional($._binders),
      optional($._type_spec),
      $._decl_val,
      optional($._deriving_clause),
    )),

    _named_attr: $ => seq(
      '(',
      field('attr', choice('priority', 'name')),
      ':=',
      field('value', $._term),
      ')',
    ),

    instance: $ => seq(
      'instance',
      repeat($._named_attr),
      optional(choice(
        seq(field('name', $.identifier), optional($._decl_universes), optional($._binders)),
        repeat1($._bracketed_binder),
      )),
      $._type_spec,
      $._decl_val,
    ),

    axiom: $ => seq(
      'axiom',
      field('name', $.identifier),
      optional($._decl_universes),
      optional($._binders),
      $._type_spec,
    ),

    opaque: $ => seq(
      'opaque',
      field('name', $.identifier),
      optional($._decl_universes),
      optional($._binders),
      $._type_spec,
      optional($._decl_val),
    ),

    constant: $ => seq(
      'constant',
      field('name', $.identifier),
      optional($._decl_universes),
      optional($._binders),
      $._type_spec,
      optional($._decl_val),
    ),

    structure: $ => prec.right(seq(
      choice('structure', 'class'),
      field('name', $.identifier),
      optional($._decl_universes),
      optional($._binders),
      optional($._type_spec),
      optional($._extends_clause),
      optional(seq('where', optional(choice(
        seq(optional($.ctor), repeat1($.field), optional($._deriving_clause)),
        seq(
          $._indent,
          optional($.ctor),
          $.field,
          repeat(seq($._newline, $.field)),
          optional(seq($._newline, $._deriving_clause)),
          $._dedent,
        ),
      )))),
      optional($._deriving_clause),
    )),

    inductive: $ => prec.right(seq(
      optional('class'),
      'inductive',
      field('name', $.identifier),
      optional($._decl_universes),
      optional($._binders),
      optional($._type_spec),
      optional($._extends_clause),
      optional(choice(':=', 'where')),
      repeat($.ctor_alt),
      optional($._deriving_clause),
    )),

    _extends_clause: $ => seq(
      'extends',
      optional(seq(field('name', $.identifier), ':')),
      $._term,
      repeat(seq(',', optional(seq(field('name', $.identifier), ':')), $._term)),
    ),

    ctor: $ => seq(optional($.decl_modifiers), field('name', $.identifier), '::'),

    field: $ => choice(
      seq(
        optional($.decl_modifiers),
        field('name', $._binder_ident),
        optional($._binders),
        $._type_spec,
        optional(field('default', seq(':=', $._term))),
      ),
      seq(
        '(',
        field('name', $._binder_ident),
        optional($._binders),
        $._type_spec,
        optional(field('default', seq(':=', $._term))),
        ')',
      ),
      seq('[', field('name', $._binder_ident), optional($._binders), $._type_spec, ']'),
    ),

    ctor_alt: $ => seq('|', field('name', $.identifier), optional($._binders), optional($._type_spec)),

    _deriving_clause: $ => seq('deriving', $.identifier, repeat(seq(',', $.identifier))),

    _decl_val: $ => seq(
      choice(
        field('body', seq(':=', $._term)),
        $.where_struct,
        repeat1($.match_alt),
      ),
      optional($.where_decls),
    ),

    _type_spec: $ => field('type', seq(':', $._term)),

    where_struct: $ => seq('where', optional(choice(
      '...',
      $.struct_field,
      seq($._indent, $.struct_field, repeat(seq($._newline, $.struct_field)), $._dedent),
    ))),

    where_decls: $ => seq('where', choice(
      $.where_aux_def,
      seq($._indent, $.where_aux_def, repeat(seq($._newline, $.where_aux_def)), $._dedent),
    )),

    where_aux_def: $ => seq(
      field('name', $.identifier),
      optional(alias(repeat1(choice($._binder_ident, $.explicit_binder, $.implicit_binder)), $.binders)),
      optional($._type_spec),
      choice(repeat1($.match_alt), seq(':=', field('body', $._term))),
    ),

    // Binders

    _binders: $ => alias(repeat1($._binder), $.binders),

    _binder: $ => choice($.tuple_binder, $.anon_ctor_binder, $._binder_ident, $._bracketed_binder),

    tuple_binder: $ => seq('(', $._binder_ident, repeat1(seq(',', $._binder_ident)), ')'),

    anon_ctor_binder: $ => seq(
      '⟨',
      choice($._binder_ident, $.anon_ctor_binder),
      repeat(seq(',', choice($._binder_ident, $.anon_ctor_binder))),
      '⟩',
    ),

    _binder_ident: $ => choice($.identifier, $.hole),

    _bracketed_binder: $ => choice(
      $.explicit_binder,
      $.implicit_binder,
      $.strict_implicit_binder,
      $.instance_binder,
    ),

    explicit_binder: $ => seq(
      '(',
      choice(field('name', $.anon_ctor_binder), repeat1(field('name', $._binder_ident))),
      optional($._type_spec),
      optional(field('default', seq(':=', $._term))),
      ')',
    ),

    implicit_binder: $ => seq('{', repeat1(field('name', $._binder_ident)), optional($._type_spec), '}'),

    strict_implicit_binder: $ => seq(
      choice('⦃', '{{'),
      repeat1(field('name', $._binder_ident)),
      optional($._type_spec),
      choice('⦄', '}}'),
    ),

    instance_binder: $ => seq(
      '[',
      optional(seq(field('name', $.identifier), ':')),
      field('type', $._term),
      ']',
    ),

    // Terms

    _term: $ => choice($._op_term, $._lead_term),

    // A leading term reaches as far to the right as it can; it is never an
    // operand of an operator.
    _lead_term: $ => choice(
      $.fun,
      $.forall,
      $.exists,
      $.sigma,
      $.big_op_binder,
      $.let,
      $.have,
      $.suffices,
      $.by_cases,
      $.show,
      $.if_then_else,
      $.by,
      $.do_block,
      $.match,
      $.tactic_case,
    ),

    _op_term: $ => choice(
      $._term_atom,
      $.app,
      $.proj,
      $.universe_app,
      $.postfix_op,
      $.subscript,
      $.unary_op,
      $.binary_op,
      $.induction,
    ),

    _term_atom: $ => choice(
      $.identifier,
      $.dot_ident,
      $.prec_annotated,
      $.pct_macro,
      $.antiquot,
      $.explicit_mode,
      $.hole,
      $.named_hole,
      $.synth_hole,
      $.cdot,
      $.rest_pat,
      $.type_const,
      $.sort_const,
      $.prop_const,
      $.true_const,
      $.false_const,
      $.sorry,
      $.bot_const,
      $.top_const,
      $.empty_const,
      $.goal_const,
      $.num_lit,
      $.scientific_lit,
      $.char_lit,
      $.str_lit,
      $.interpolated_str,
      $.raw_string,
      $.name_lit,
      $.quotation,
      $.paren,
      $.anon_ctor,
      $.anon_subterm,
      $.quotient_lit,
      $.floor_lit,
      $.ceil_lit,
      $.norm_lit,
      $.dbl_angle_lit,
      $.list_lit,
      $.range_lit,
      $.array_lit,
      $.struct_lit,
      $.set_builder,
      $.subtype_lit,
    ),

    // Atoms

    dot_ident: $ => seq('.', field('name', $.identifier)),

    rest_pat: $ => '..',

    prec_annotated: $ => seq(
      field('name', $.identifier),
      token.immediate(':'),
      field('prec', choice($.num_lit, $.identifier)),
    ),

    pct_macro: $ => seq(field('name', $.identifier), token.immediate('%')),

    antiquot: $ => prec.right(seq(
      choice(
        $._antiquot_ident,
        seq($._antiquot_obrack, $._term, ']'),
        seq($._antiquot_open, $._term, ')'),
      ),
      optional(seq(token.immediate(':'), field('kind', $.identifier))),
      optional(field('repeat', choice(
        token.immediate('*'),
        token.immediate('?'),
        token.immediate('+'),
        token.immediate(',*'),
        token.immediate(',+'),
        token.immediate(',?'),
      ))),
    )),

    _antiquot_ident: $ => /\$[A-Za-z_\u0391-\u03A9\u03B1-\u03C9][A-Za-z0-9_\u0391-\u03A9\u03B1-\u03C9]*/,

    _antiquot_open: $ => /\$\(/,

    _antiquot_obrack: $ => /\$\[/,

    explicit_mode: $ => seq('@', field('term', choice(
      $.identifier,
      $.dot_ident,
      $.paren,
      $.fun,
      $.let,
      $.have,
      $.if_then_else,
      $.match,
    ))),

    hole: $ => '_',

    synth_hole: $ => '?_',

    named_hole: $ => seq('?', $.identifier),

    cdot: $ => '·',

    type_const: $ => prec.right(seq('Type', optional(choice('*', $.identifier)))),

    sort_const: $ => prec.right(seq('Sort', optional(choice('*', $.identifier)))),

    prop_const: $ => 'Prop',

    bot_const: $ => '⊥',

    top_const: $ => '⊤',

    empty_const: $ => '∅',

    goal_const: $ => '⊢',

    true_const: $ => choice('True', 'true'),

    false_const: $ => choice('False', 'false'),

    sorry: $ => choice('sorry', 'admit'),

    star: $ => '*',

    // Bracketed forms

    paren: $ => seq('(', optional(choice(
      seq($._term, optional($._type_spec), repeat(seq(',', $._term))),
      field('section', choice('↑', '↓', '↥')),
      seq(
        field('arg_name', $.identifier),
        ':=',
        field('arg_value', $._term),
        repeat(seq(',', $._term)),
      ),
    )), ')'),

    anon_ctor: $ => seq('⟨', optional(seq($._term, repeat(seq(',', $._term)))), '⟩'),

    anon_subterm: $ => seq('‹', $._term, '›'),

    quotient_lit: $ => seq('⟦', $._term, '⟧'),

    floor_lit: $ => seq('⌊', $._term, choice('⌋', '⌋₊')),

    ceil_lit: $ => seq('⌈', $._term, choice('⌉', '⌉₊')),

    norm_lit: $ => seq($._norm_open, $._term, $._norm_close),

    dbl_angle_lit: $ => seq('⟪', optional(seq($._term, repeat(seq(',', $._term)))), '⟫'),

    list_lit: $ => seq('[', optional(seq(
      choice($._term, $.star),
      repeat(seq(',', choice($._term, $.star))),
    )), ']'),

    range_lit: $ => seq(
      '[',
      optional(field('start', $._term)),
      ':',
      optional(field('stop', $._term)),
      optional(seq(':', field('step', $._term))),
      ']',
    ),

    array_lit: $ => seq('#[', optional(seq($._term, repeat(seq(',', $._term)))), ']'),

    // Structure instances and sets

    struct_lit: $ => seq('{', choice(
      seq(
        optional(seq(
          field('source', $._term),
          repeat(seq(',', field('source', $._term))),
          'with',
        )),
        optional(choice(
          seq($.struct_field, repeat(seq(',', $.struct_field))),
          seq(
            $._indent,
            $.struct_field,
            repeat(seq(choice(',', $._newline), $.struct_field)),
            $._dedent,
          ),
        )),
      ),
      seq(field('elem', $._term), repeat(seq(',', field('elem', $._term)))),
    ), '}'),

    struct_field: $ => seq(
      field('name', $.identifier),
      optional(seq(
        optional(alias(repeat1(choice($._binder_ident, $.explicit_binder, $.implicit_binder)), $.binders)),
        ':=',
        field('value', $._term),
      )),
    ),

    set_builder: $ => seq(
      '{',
      field('binder', $._binder_ident),
      optional($._type_spec),
      '|',
      field('pred', $._term),
      '}',
    ),

    subtype_lit: $ => seq(
      '{',
      field('binder', $._binder_ident),
      $._type_spec,
      '//',
      field('pred', $._term),
      '}',
    ),

    // Application and postfix forms

    app: $ => prec.left(PREC.app, seq(
      field('fn', $._op_term),
      field('arg', choice($._term_atom, $._lead_term)),
    )),

    proj: $ => prec.left(PREC.app, seq(
      field('term', $._op_term),
      token.immediate('.'),
      field('field', choice($.num_lit, $.identifier)),
    )),

    universe_app: $ => prec.left(PREC.app, seq(
      field('term', $._op_term),
      '.{',
      field('level', choice($.num_lit, $.identifier)),
      repeat(seq(',', field('level', choice($.num_lit, $.identifier)))),
      '}',
    )),

    postfix_op: $ => prec.left(PREC.app, seq(
      field('term', $._op_term),
      field('op', choice('ᵒᵖ', 'ᵐᵒᵖ', 'ᵒᵈ', '⁻¹', 'ᵀ', '†', 'ᶜ', 'ˣ', '✝', '⁺')),
    )),

    subscript: $ => prec.left(PREC.app, seq(
      field('term', $._op_term),
      token.immediate('['),
      field('index', $._term),
      ']',
      optional(choice(
        token.immediate('?'),
        token.immediate('!'),
        seq(token.immediate('\''), field('proof', $._term_atom)),
      )),
    )),

    // Operators

    unary_op: $ => prec(PREC.unary, seq(
      field('op', choice('←', '<-', '↑', '↓', '↥', '-', '¬', '!', '#', '⇑', '￢', '∂', '@&')),
      field('rhs', $._op_term),
    )),

    binary_op: $ => choice(...OPERATORS.map(([op, level, assoc, termRhs]) =>
      (assoc === 'left' ? prec.left : prec.right)(level, seq(
        field('lhs', $._op_term),
        field('op', op),
        field('rhs', termRhs ? $._term : $._op_term),
      )))),

    // Binding forms

    fun: $ => prec.right(seq(
      choice('fun', 'λ'),
      choice(
        repeat1($.match_alt),
        seq($._binders, optional($._type_spec), choice('=>', '↦'), field('body', $._term)),
      ),
    )),

    forall: $ => prec.right(seq(
      choice('∀', 'forall', 'Π'),
      $._binders,
      optional(choice(
        $._type_spec,
        seq(field('rel', choice('≠', '∈', '∉', '⊆', '⊂')), field('bound', $._op_term)),
      )),
      ',',
      field('body', $._term),
    )),

    exists: $ => prec.right(seq(
      choice('∃', 'exists'),
      $._binders,
      optional(choice(
        $._type_spec,
        seq(field('rel', choice('≠', '∈', '∉', '⊆', '⊂')), field('bound', $._op_term)),
      )),
      ',',
      field('body', $._term),
    )),

    sigma: $ => prec.right(seq(
      choice('Σ', 'Σ\''),
      $._binders,
      optional($._type_spec),
      ',',
      field('body', $._term),
    )),

    big_op_binder: $ => prec.right(seq(
      choice(...BIG_OPERATORS),
      $._binders,
      optional(choice(
        $._type_spec,
        seq(choice('in', '∂', '∈', '⊆', '⊂'), $._op_term),
      )),
      ',',
      field('body', $._term),
    )),

    // Local definitions and proof-style terms

    let: $ => prec.right(seq(
      choice('let', 'letI', 'obtain', 'set'),
      optional(choice('mut', 'rec')),
      field('name', choice($._binder_ident, $.tuple_binder, $.anon_ctor_binder)),
      optional($._binders),
      optional($._type_spec),
      choice(':=', '←', '<-'),
      field('value', $._term),
      optional(seq(';', field('body', $._term))),
    )),

    have: $ => prec.right(seq(
      choice('have', 'haveI'),
      field('name', choice($._binder_ident, $.anon_ctor_binder)),
      optional($._type_spec),
      ':=',
      field('value', $._term),
      optional(seq(';', field('body', $._term))),
    )),

    suffices: $ => prec.right(seq(
      'suffices',
      field('name', $._binder_ident),
      $._type_spec,
      choice($.by, seq('from', field('value', $._term))),
    )),

    by_cases: $ => seq('by_cases', field('name', $._binder_ident), $._type_spec),

    induction: $ => prec.right(seq(
      choice('induction', 'cases'),
      field('target', $._term_atom),
      repeat(seq(',', field('target', $._term_atom))),
      optional(seq('using', field('elim', $.identifier))),
      optional(seq('generalizing', repeat1(field('gen', $._binder_ident)))),
      optional(seq('with', repeat1($.match_alt))),
    )),

    show: $ => prec.right(seq(
      'show',
      field('type', $._term),
      optional(choice($.by, seq('from', field('value', $._term)))),
    )),

    if_then_else: $ => prec.right(seq(
      'if',
      optional(seq(field('hyp', $._binder_ident), ':')),
      field('cond', $._term),
      'then',
      field('then', $._term),
      'else',
      field('else', $._term),
    )),

    // Blocks and matching

    by: $ => prec.right(seq('by', $._block_body)),

    do_block: $ => prec.right(seq('do', $._block_body)),

    _block_body: $ => choice(
      prec.right(seq(field('inline', $._term), repeat(seq(';', field('inline', $._term))))),
      seq(
        $._indent,
        field('stmt', choice($._term, $.block_assign)),
        repeat(seq(choice(';', $._newline), field('stmt', choice($._term, $.block_assign)))),
        $._dedent,
      ),
    ),

    block_assign: $ => seq(field('name', $.identifier), ':=', field('value', $._term)),

    match: $ => prec.right(seq(
      'match',
      field('scrutinee', $._term),
      repeat(seq(',', field('scrutinee', $._term))),
      'with',
      repeat1($.match_alt),
    )),

    match_alt: $ => prec.right(seq(
      '|',
      field('pattern', $._term),
      repeat(seq(',', field('pattern', $._term))),
      choice('=>', '↦'),
      field('body', $._term),
    )),

    tactic_case: $ => prec.right(seq(
      'case',
      field('name', $.identifier),
      repeat(field('arg', $._binder_ident)),
      '=>',
      field('body', $._term),
    )),

    // Literals, names and quotations

    num_lit: $ => token(choice(
      /[0-9](_?[0-9])*/,
      /0[bB][01](_?[01])*/,
      /0[oO][0-7](_?[0-7])*/,
      /0[xX][0-9a-fA-F](_?[0-9a-fA-F])*/,
    )),

    scientific_lit: $ => token(seq(
      /[0-9](_?[0-9])*/,
      choice(
        seq('.', /([0-9]|_[0-9])*/, optional(/[eE][+-]?[0-9](_?[0-9])*/)),
        /[eE][+-]?[0-9](_?[0-9])*/,
      ),
    )),

    char_lit: $ => seq('\'', choice(/[\t\r ]*[^'\\\n]/, $.escape_sequence), '\''),

    str_lit: $ => seq('"', repeat(choice(/[^"\\]+/, $.escape_sequence)), '"'),

    escape_sequence: $ => token(seq('\\', choice(
      /["'0\\nrt]/,
      /x[0-9a-fA-F]{2}/,
      /u[0-9a-fA-F]{4}/,
      /u\{[0-9a-fA-F]+\}/,
      /(\n|\r\n)[ \t]*/,
    ))),

    interpolated_str: $ => seq(
      $._interp_open,
      repeat(choice(/[^"\\{]+/, $.escape_sequence, $.interpolation)),
      '"',
    ),

    _interp_open: $ => choice('s!"', 'm!"'),

    interpolation: $ => seq(token.immediate('{'), $._term, '}'),

    name_lit: $ => seq(choice('`', '``'), field('name', $.identifier)),

    quotation: $ => seq(
      '`',
      token.immediate('('),
      optional(seq(field('category', $.identifier), '|')),
      $._term,
      ')',
    ),

    identifier: $ => choice($._plain_ident, $._scanned_ident),

    line_comment: $ => token(seq('--', /[^\n]*/)),
  },
});
