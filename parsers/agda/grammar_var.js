// Agda. Layout is given by three zero-width tokens from the external
// scanner: `_indent` opens a block, `_newline` ends each item of a block
// (and each top-level declaration), `_dedent` closes a block. The grammar
// has no operator table: an application is a flat run of atoms.

// Name characters: everything but white space and `"().;@{}`.
const NAME_CHAR = '[^\\s"().;@{}]';
// A name starts with a plain start character (";" included), a backslash
// followed by anything but white space or an ASCII letter, or "_" followed
// by a name character.
const NAME_START = '([^\\s"().@{}\'\\\\_]|\\\\[^\\sA-Za-z]|_[^\\s"().;@{}])';
// A part of a qualified name never begins with ";".
const PART_START = '([^\\s"().;@{}\'\\\\_]|\\\\[^\\sA-Za-z]|_[^\\s"().;@{}])';
const PART = `${PART_START}${NAME_CHAR}*`;

const INTEGER = /-?(0x[0-9a-fA-F]+|[0-9]+)/;
const STRING = /"[^\n]*"/;

// Matching brace pairs of bindings and braced atoms.
const BRACES = [['{', '}'], ['{{', '}}'], ['⦃', '⦄']];
const braced = (rule) => choice(...BRACES.map(([open, close]) => seq(open, rule, close)));

module.exports = grammar({
  name: 'agda',

  word: $ => $.id,

  extras: $ => [/\s|\\n/, $.comment, $.pragma],

  externals: $ => [$._newline, $._indent, $._dedent],

  conflicts: $ => [
    [$._binding_ids_and_absurds, $.lambda_clause_absurd],
  ],

  rules: {
    source_file: $ => repeat(seq($._declaration, $._newline)),

    // Names; a line comment that is also a name is the name.
    id: $ => new RegExp(NAME_START + NAME_CHAR + '*'),

    _FORALL: $ => choice('forall', '∀'),
    _ARROW: $ => choice('->', '→'),
    _LAMBDA: $ => choice('\\', 'λ'),
    _ELLIPSIS: $ => choice('...', '…'),

    _declaration_block: $ => seq(
      $._indent,
      repeat1(seq($._declaration, $._newline)),
      $._dedent,
    ),

    _declaration: $ => choice(
      $.fields,
      $.function,
      $.data,
      $.data_signature,
      $.record,
      $.record_signature,
      $.infix,
      $.generalize,
      $.mutual,
      $.abstract,
      $.private,
      $.instance,
      $.macro,
      $.postulate,
      $.primitive,
      $.open,
      $.import,
      $.module_macro,
      $.module,
      $.pragma,
      $.syntax,
      $.pattern,
      $.unquote_decl,
    ),

    // Fields and variables

    fields: $ => seq('field', $._signature_block),

    _signature_block: $ => seq(
      $._indent,
      repeat1(seq($.signature, $._newline)),
      $._dedent,
    ),

    signature: $ => choice(
      seq(optional('overlap'), $._modal_arg_ids, ':', $.expr),
      seq('instance', $._signature_block),
    ),

    _modal_arg_ids: $ => seq(repeat($.attribute), $._arg_ids),

    // Clauses and type signatures

    function: $ => seq(
      optional($.attributes),
      choice(
        seq($.lhs, $.rhs),
        seq(alias($._lhs_clause, $.lhs), optional(alias($._rhs_clause, $.rhs))),
      ),
      optional($.where),
    ),

    // The head of a type signature: the name is shown as `function_name`.
    lhs: $ => seq(
      alias($._with_exprs, $.function_name),
      optional($.rewrite_equations),
      optional($.with_expressions),
    ),

    _lhs_clause: $ => seq(
      $._with_exprs,
      optional($.rewrite_equations),
      optional($.with_expressions),
    ),

    rhs: $ => seq(':', $.expr),

    _rhs_clause: $ => seq('=', $.expr),

    with_expressions: $ => seq('with', $.expr),

    rewrite_equations: $ => seq('rewrite', $._with_exprs),

    where: $ => seq(
      optional(seq('module', $.bid)),
      'where',
      optional($._declaration_block),
    ),

    // Data types

    data_name: $ => alias($.id, 'data_name'),

    data: $ => seq(
      choice('data', 'codata'),
      $.data_name,
      optional($._typed_untyped_bindings),
      optional(seq(':', $.expr)),
      'where',
      optional($._declaration_block),
    ),

    data_signature: $ => seq(
      'data',
      $.data_name,
      optional($._typed_untyped_bindings),
      ':',
      $.expr,
    ),

    // Records

    record: $ => seq(
      'record',
      alias($._atom_no_curly, $.record_name),
      optional($._typed_untyped_bindings),
      optional(seq(':', $.expr)),
      $.record_declarations_block,
    ),

    record_declarations_block: $ => seq(
      'where',
      $._indent,
      repeat(seq($._record_directive, $._newline)),
      repeat(seq($._declaration, $._newline)),
      $._dedent,
    ),

    _record_directive: $ => choice(
      $.record_constructor,
      $.record_constructor_instance,
      $.record_induction,
      $.record_eta,
    ),

    record_constructor: $ => seq('constructor', $.id),

    record_constructor_instance: $ => seq(
      'instance',
      $._indent,
      repeat1(seq($.record_constructor, $._newline)),
      $._dedent,
    ),

    record_induction: $ => choice('inductive', 'coinductive'),

    record_eta: $ => choice('eta-equality', 'no-eta-equality'),

    record_signature: $ => seq(
      'record',
      alias($._atom_no_curly, $.record_name),
      optional($._typed_untyped_bindings),
      ':',
      $.expr,
    ),

    // Operator declarations and keyword blocks

    infix: $ => seq(choice('infix', 'infixl', 'infixr'), $.integer, repeat1($.bid)),

    generalize: $ => seq('variable', optional($._signature_block)),

    mutual: $ => seq('mutual', optional($._declaration_block)),

    abstract: $ => seq('abstract', optional($._declaration_block)),

    private: $ => seq('private', optional($._declaration_block)),

    instance: $ => seq('instance', optional($._declaration_block)),

    macro: $ => seq('macro', optional($._declaration_block)),

    postulate: $ => seq('postulate', optional($._declaration_block)),

    primitive: $ => seq('primitive', optional($._type_signature_block)),

    _type_signature_block: $ => seq(
      $._indent,
      repeat1(seq($.type_signature, $._newline)),
      $._dedent,
    ),

    type_signature: $ => seq($._field_names, ':', $.expr),

    // Modules, imports and openings

    open: $ => seq(
      'open',
      choice($.import, $.module_name),
      optional($._atoms),
      optional($._import_directives),
    ),

    import: $ => seq('import', $.module_name),

    module_name: $ => $._qid,

    _import_directives: $ => repeat1($.import_directive),

    import_directive: $ => choice(
      'public',
      seq('using', '(', optional($._comma_import_names), ')'),
      seq('hiding', '(', optional($._comma_import_names), ')'),
      seq('renaming', '(', optional(seq($.renaming, repeat(seq(';', $.renaming)))), ')'),
    ),

    _comma_import_names: $ => seq(
      $._import_name,
      repeat(seq(';', $._import_name)),
    ),

    renaming: $ => seq(optional('module'), $.id, 'to', $.id),

    _import_name: $ => choice($.id, seq('module', $.id)),

    module_macro: $ => seq(
      optional('open'),
      'module',
      alias($._qid, $.module_name),
      optional($._typed_untyped_bindings),
      '=',
      $.module_application,
      repeat($.import_directive),
    ),

    module_application: $ => seq(
      $.module_name,
      optional(choice(
        $._atoms,
        // Directly after the name a braced ellipsis is not an atom.
        prec(1, seq('{{', $._ELLIPSIS, '}}')),
        prec(1, seq('⦃', $._ELLIPSIS, '⦄')),
      )),
    ),

    module: $ => seq(
      'module',
      choice(alias($._qid, $.module_name), alias('_', $.module_name)),
      optional($._typed_untyped_bindings),
      'where',
      optional($._declaration_block),
    ),

    // "{-#", then anything up to the first "#-}".
    pragma: $ => token(/\{-#([^#]|#[^-]|#-[^}])*#-\}/),

    catchall_pragma: $ => seq('{-#', 'CATCHALL', '#-}'),

    // Syntax, pattern and unquoting declarations

    syntax: $ => seq('syntax', $.id, $.hole_names, '=', repeat1($.id)),

    hole_names: $ => repeat1($.hole_name),

    hole_name: $ => choice(
      $._simple_top_hole,
      ...BRACES.map(([open, close]) => seq(
        open,
        optional(seq($.id, '=')),
        $._simple_hole,
        close,
      )),
    ),

    _simple_top_hole: $ => choice(
      $.id,
      seq('(', $._LAMBDA, $.bid, $._ARROW, $.id, ')'),
    ),

    _simple_hole: $ => choice(
      $.id,
      seq($._LAMBDA, $.bid, $._ARROW, $.id),
    ),

    pattern: $ => seq('pattern', $.id, optional($._lambda_bindings), '=', $.expr),

    unquote_decl: $ => choice(
      seq('unquoteDecl', optional($._ids), '=', $.expr),
      seq('unquoteDef', $._ids, '=', $.expr),
    ),

    // Names

    // Every plain or qualified name reads `qid`.
    // "record" R "{" x "=" ... at the start of a declaration is a record
    // with a braced parameter, not a record update.
    _qid: $ => choice(
      alias($.id, $.qid),
      alias(token(new RegExp(`${PART}(\\.${PART})+`)), $.qid),
    ),

    bid: $ => choice(alias($.id, 'bid'), alias('_', 'bid')),

    _ids: $ => repeat1($.id),

    _field_name: $ => alias($.id, $.field_name),

    _field_names: $ => repeat1($._field_name),

    _maybe_dotted_id: $ => choice(
      $._field_name,
      seq('.', $._field_name),
      seq('..', $._field_name),
    ),

    _maybe_dotted_ids: $ => repeat1($._maybe_dotted_id),

    _arg_ids: $ => repeat1(choice($._maybe_dotted_id, $._arg_id)),

    _arg_id: $ => choice(
      braced($._maybe_dotted_ids),
      seq(choice('.', '..'), braced($._field_names)),
    ),

    _binding_ids_and_absurds: $ => choice(
      $._application,
      prec(-1, seq(choice('-', $._qid), '=', choice('_', $._qid))),
    ),

    attribute: $ => seq('@', $._expr_or_attr),

    attributes: $ => repeat1($.attribute),

    // Expressions

    // A following "=" belongs to the expression ("with" e "=" ...).
    expr: $ => prec.right(choice(
      $._with_exprs,
      seq($._with_exprs, '=', $.expr),
      seq($._atoms, $._ARROW, $.expr),
      seq($._typed_bindings, $._ARROW, $.expr),
      seq($.attributes, $._atoms, $._ARROW, $.expr),
    )),

    stmt: $ => choice(
      $._with_exprs_stmt,
      seq($._with_exprs, '=', $.expr),
      seq($._atoms, $._ARROW, $.expr),
      seq($._typed_bindings, $._ARROW, $.expr),
      seq($.attributes, $._atoms, $._ARROW, $.expr),
    ),

    _with_exprs: $ => seq(repeat(seq($._atoms, '|')), $._application),

    _with_exprs_stmt: $ => seq(repeat(seq($._atoms, '|')), $._application_stmt),

    _expr_or_attr: $ => choice($._qid, $.literal, seq('(', $.expr, ')')),

    _application: $ => seq(optional($._atoms), $._expr2),

    _application_stmt: $ => seq(optional($._atoms), $._expr2_stmt),

    _expr2_without_let: $ => choice(
      $.atom,
      $.forall,
      $.lambda,
      alias($._lambda_clauses_form, $.lambda),
      $.do,
      seq('quoteGoal', $.id, 'in', $.expr),
      seq('tactic', $._atoms),
      seq('tactic', $._atoms, '|', $._with_exprs),
    ),

    _expr2: $ => choice($._expr2_without_let, $.let),

    _expr2_stmt: $ => choice($._expr2_without_let, alias($._let_stmt, $.let)),

    atom: $ => choice($._atom_curly, $._atom_no_curly),

    _atoms: $ => repeat1($.atom),

    _atom_curly: $ => seq('{', optional($.expr), '}'),

    _atom_no_curly: $ => choice(
      // At the start of an expression "{" x "=" begins a braced equation,
      // not the equation form of a binding.
      $._qid,
      $.literal,
      $.SetN,
      seq('(', $.expr, ')'),
      seq('{{', optional($.expr), '}}'),
      seq('⦃', optional($.expr), '⦄'),
      seq('(', ')'),
      '_',
      'Prop',
      'quote',
      'quoteTerm',
      'quoteContext',
      'unquote',
      $._ELLIPSIS,
      seq('(|', $.expr, '|)'),
      seq('⦇', $.expr, '⦈'),
      seq('.', $.atom),
      seq($.id, '@', $.atom),
      $.record_assignments,
      alias($._record_update, $.record_assignments),
      $.PropN,
    ),

    forall: $ => seq($._FORALL, $._typed_untyped_bindings, $._ARROW, $.expr),

    let: $ => seq(
      'let',
      optional($._indent),
      repeat(seq($._declaration, $._newline)),
      $._declaration,
      optional($._newline),
      $._let_body,
    ),

    // The `let` of a statement may close the block it opened instead of
    // going on with "in".
    _let_stmt: $ => seq(
      'let',
      optional($._indent),
      repeat(seq($._declaration, $._newline)),
      $._declaration,
      choice(
        seq(optional($._newline), $._let_body),
        seq($._newline, $._dedent),
      ),
    ),

    _let_body: $ => seq('in', $.expr),

    lambda: $ => seq($._LAMBDA, $._lambda_bindings, $._ARROW, $.expr),

    _lambda_bindings: $ => seq(
      repeat($._typed_untyped_binding),
      choice(
        $._typed_untyped_binding,
        seq('(', ')'),
        seq('{', '}'),
        seq('{{', '}}'),
        seq('⦃', '⦄'),
      ),
    ),

    _lambda_clauses_form: $ => seq(
      $._LAMBDA,
      choice(
        $._lambda_bindings,
        seq('where', $._lambda_clauses),
        seq('{', $._lambda_clauses, '}'),
      ),
    ),

    // A ";" after a nested "λ where" clause list continues the inner list.
    _lambda_clauses: $ => prec.right(seq(
      repeat(seq($._lambda_clause_maybe_absurd, ';')),
      $._lambda_clause_maybe_absurd,
    )),

    _lambda_clause_maybe_absurd: $ => choice($.lambda_clause_absurd, $.lambda_clause),

    // "λ" "{" patterns "}" is read both as a clause and as a braced
    // binding: an arrow after the brace keeps the binding ("λ" "{" x "}"
    // "→" x); where both readings end there, the clause wins.
    lambda_clause_absurd: $ => prec.dynamic(1, seq(optional($.catchall_pragma), $._application)),

    lambda_clause: $ => seq(
      optional($.catchall_pragma),
      optional($._atoms),
      $._ARROW,
      $.expr,
    ),

    do: $ => seq(
      'do',
      $._indent,
      repeat1(seq($._do_stmt, $._newline)),
      $._dedent,
    ),

    _do_stmt: $ => seq($.stmt, optional($.do_where)),

    do_where: $ => seq('where', $._lambda_clauses),

    // Record values and updates

    record_assignments: $ => seq('record', '{', optional($._record_assignments), '}'),

    _record_update: $ => seq(
      'record',
      $._atom_no_curly,
      '{',
      optional($._field_assignments),
      '}',
    ),

    _record_assignments: $ => seq(
      repeat(seq($._record_assignment, ';')),
      $._record_assignment,
    ),

    _field_assignments: $ => seq(
      repeat(seq($.field_assignment, ';')),
      $.field_assignment,
    ),

    _record_assignment: $ => choice($.field_assignment, $.module_assignment),

    field_assignment: $ => prec(-1, seq(alias($.id, $.field_name), '=', $.expr)),

    module_assignment: $ => seq(
      $.module_name,
      optional($._atoms),
      optional($._import_directives),
    ),

    // Bindings

    _typed_bindings: $ => repeat1($.typed_binding),

    typed_binding: $ => choice(
      seq(optional(choice('.', '..')), '(', $._application, ':', $.expr, ')'),
      seq('(', $.attributes, $._application, ':', $.expr, ')'),
      seq(optional(choice('.', '..')), braced(seq($._binding_ids_and_absurds, ':', $.expr))),
      braced(seq($.attributes, $._binding_ids_and_absurds, ':', $.expr)),
      seq('(', $.open, ')'),
      seq('(', 'let', $._declaration_block, ')'),
    ),

    _typed_untyped_bindings: $ => repeat1($._typed_untyped_binding),

    _typed_untyped_binding: $ => choice($.typed_binding, $.untyped_binding),

    untyped_binding: $ => choice(
      seq(optional(choice('.', '..')), $.bid),
      seq('(', optional($.attributes), $._binding_ids_and_absurds, ')'),
      seq(optional(choice('.', '..')), braced($._binding_ids_and_absurds)),
      braced(seq($.attributes, $._binding_ids_and_absurds)),
    ),

    // Literals

    integer: $ => INTEGER,

    literal: $ => choice(INTEGER, STRING),

    // Line comments, "{--}", and block comments that do not nest.
    comment: $ => token(choice(
      /--[^\n]*/,
      '{--}',
      /\{-[^#]([^-]|-[^}])*-\}/,
    )),

    SetN: $ => prec.right(seq('Set', optional($.atom))),

    PropN: $ => 'propN',
  },
});
