// TLA+ specifications and the PlusCal algorithms written in their block
// comments. Aligned conjunction and disjunction lists, proof levels and the
// text outside modules are recognised by the external scanner, which tracks
// the columns of list bullets and the levels of proof steps.

// Binding strengths: infix level n is 10 * n; the prefix and postfix
// operators sit between the levels they separate.
const PREC = {
  lnot: 35,
  negative: 105,
  set_prefix: 115,
  postfix: 130,
  temporal_prefix: 140,
  application: 150,
};

const commaSep1 = rule => seq(rule, repeat(seq(',', rule)));
const commaSep = rule => optional(commaSep1(rule));

// Infix operators by level, loosest first.
const INFIX_LEVELS = [
  ['implies'],
  ['plus_arrow', 'equiv', 'iff', 'leads_to'],
  ['land', 'lor'],
  ['eq', 'neq', 'lt', 'gt', 'leq', 'geq', 'in', 'notin', 'assign', 'bnf_rule', 'approx',
    'asymp', 'cong', 'doteq', 'gg', 'll', 'prec', 'succ', 'preceq', 'succeq', 'propto',
    'sim', 'simeq', 'sqsubset', 'sqsupset', 'sqsubseteq', 'sqsupseteq', 'subset', 'supset',
    'subseteq', 'supseteq', 'rs_ttile', 'rd_ttile', 'ls_ttile', 'ld_ttile'],
  ['compose'],
  ['map_to', 'map_from'],
  ['setminus', 'cap', 'cup'],
  ['dots_2', 'dots_3'],
  ['plus', 'plusplus', 'oplus'],
  ['minus', 'minusminus', 'mod', 'modmod', 'vert', 'vertvert', 'ominus'],
  ['mul', 'mulmul', 'slash', 'slashslash', 'amp', 'ampamp', 'hashhash', 'dol', 'doldol',
    'odot', 'oslash', 'otimes', 'bigcirc', 'bullet', 'div', 'circ', 'star', 'excl', 'qq',
    'sqcap', 'sqcup', 'uplus', 'times'],
  ['pow', 'powpow', 'wr', 'cdot'],
];

// The 87 infix operators in the order of their rules.
const INFIX_OPERATORS = [
  'implies', 'plus_arrow', 'equiv', 'iff', 'leads_to', 'land', 'lor', 'assign', 'bnf_rule',
  'eq', 'neq', 'lt', 'gt', 'leq', 'geq', 'approx', 'rs_ttile', 'rd_ttile', 'ls_ttile',
  'ld_ttile', 'asymp', 'cong', 'doteq', 'gg', 'll', 'in', 'notin', 'prec', 'succ', 'preceq',
  'succeq', 'propto', 'sim', 'simeq', 'sqsubset', 'sqsupset', 'sqsubseteq', 'sqsupseteq',
  'subset', 'supset', 'subseteq', 'supseteq', 'cap', 'cup', 'dots_2', 'dots_3', 'plus',
  'oplus', 'ominus', 'vertvert', 'minus', 'odot', 'oslash', 'otimes', 'bigcirc', 'bullet',
  'div', 'circ', 'star', 'excl', 'qq', 'sqcap', 'sqcup', 'uplus', 'times', 'wr', 'cdot',
  'gt', 'compose', 'map_to', 'map_from', 'setminus', 'plusplus', 'mod', 'modmod', 'vert',
  'minusminus', 'amp', 'ampamp', 'mul', 'mulmul', 'slash', 'slashslash', 'hashhash', 'dol',
  'doldol', 'pow', 'powpow',
].filter((v, i, a) => a.indexOf(v) === i);

const levelOf = op => 10 * (INFIX_LEVELS.findIndex(l => l.includes(op)) + 1);

const PREFIX_SYMBOLS = [
  ['lnot', PREC.lnot], ['union', PREC.set_prefix], ['powerset', PREC.set_prefix],
  ['domain', PREC.set_prefix], ['negative', PREC.negative], ['enabled', PREC.temporal_prefix],
  ['unchanged', PREC.temporal_prefix], ['always', PREC.temporal_prefix],
  ['eventually', PREC.temporal_prefix],
];

// Prefix operators written as keywords; each is a token named after the
// operator.
const WORD_PREFIX = {
  union: 'UNION', powerset: 'SUBSET', domain: 'DOMAIN', enabled: 'ENABLED', unchanged: 'UNCHANGED',
};

// PlusCal statements: the P-syntax closes blocks with "end" and a keyword, the
// C-syntax uses braces. Each construct of both syntaxes is two rules that
// carry one node name.
module.exports = grammar({
  name: 'tlaplus',

  word: $ => $.identifier,

  extras: $ => [/\s/, $.comment, $.block_comment],

  externals: $ => [
    $.extramodular_text,
    $._extramodular_text_after_module,
    $._indent,
    $._bullet,
    $._dedent,
    $._begin_proof,
    $._begin_proof_step,
    'PROOF',
    'BY',
    'OBVIOUS',
    'OMITTED',
    'QED',
    'WF_',
    'SF_',
    $._notify_pcal_algorithm_start,
    $._notify_pcal_algorithm_end,
    $._double_excl,
    $._error_sentinel,
  ],

  supertypes: $ => [$._unit, $._op, $._expr, $._number, $._number_set, $._primitive_value_set, $._proof],

  conflicts: $ => [
    [$._expr, $.pcal_lhs],
    [$._id_or_op_declaration, $._expr, $.label],
    [$.function_definition, $._expr],
    [$.operator_definition, $._expr],
    [$._expr, $.label],
    [$.bound_op, $.prefixed_op],
    [$._expr, $.tuple_of_identifiers],
    [$.subexpr_prefix],
    [$.case],
    [$.bound_op, $._subscript_expr],
    [$._expr, $.single_quantifier_bound],
    [$._expr, $.quantifier_bound],
    [$.negative, $.minus],
    [$.source_file, $._unit],],

  rules: {
    source_file: $ => choice(
      $.pcal_algorithm,
      seq(
        optional($.extramodular_text),
        repeat1(seq($.module, optional(alias($._extramodular_text_after_module, $.extramodular_text)))),
      ),
      seq(optional($.extends), repeat1($._unit)),
    ),

    comment: _ => token(seq('\\*', /[^\n]*/)),

    block_comment: $ => seq(
      token(prec(2, '(*')),
      repeat(choice($.block_comment_text, $.pcal_algorithm)),
      token(prec(2, '*)')),
    ),

    block_comment_text: _ => prec.right(repeat1(choice(
      token(prec(2, /[^*()]|[^*]\)|\([^(*]|\*\)[ \t]*(\r?\n[ \t]*)?\(\*/)),
      token(prec(2, /\*/)),
      token(prec(2, /\(/)),
      token(prec(2, /\)/)),
    ))),

    module: $ => seq(
      alias($.single_line, $.header_line),
      'MODULE',
      field('name', $.identifier),
      alias($.single_line, $.header_line),
      optional($.extends),
      repeat($._unit),
      $.double_line,
    ),

    single_line: _ => seq('----', token.immediate(/-*/)),

    double_line: _ => seq('====', token.immediate(/=*/)),

    def_eq: _ => choice('==', '≜'),
    set_in: _ => choice('\\in', '∈'),
    gets: _ => choice('<-', '⟵', '←'),
    forall: _ => choice('\\A', '\\forall', '∀'),
    exists: _ => choice('\\E', '\\exists', '∃'),
    temporal_forall: _ => '\\AA',
    temporal_exists: _ => '\\EE',
    all_map_to: _ => choice('|->', '⟼', '↦'),
    maps_to: _ => choice('->', '⟶', '→'),
    langle_bracket: _ => choice('<<', '〈', '⟨'),
    rangle_bracket: _ => choice('>>', '〉', '⟩'),
    rangle_bracket_sub: _ => choice('>>_', '〉_', '⟩_'),
    case_box: _ => choice('[]', '□'),
    case_arrow: _ => choice('->', '⟶', '→'),
    colon: _ => ':',
    address: _ => '@',
    label_as: _ => choice('::', '∷'),
    bullet_conj: _ => choice('/\\', '∧'),
    bullet_disj: _ => choice('\\/', '∨'),

    extends: $ => seq('EXTENDS', commaSep1(alias($.identifier, $.identifier_ref))),

    _unit: $ => choice(
      $.variable_declaration,
      $.constant_declaration,
      $.recursive_declaration,
      $._definition,
      $.local_definition,
      $.assumption,
      $.theorem,
      $.module,
      $.use_or_hide,
      $.single_line,
    ),

    local_definition: $ => seq('LOCAL', $._definition),

    _definition: $ => choice(
      $.operator_definition,
      $.function_definition,
      $.instance,
      $.module_definition,
    ),

    variable_declaration: $ => seq(choice('VARIABLE', 'VARIABLES'), commaSep1($.identifier)),

    constant_declaration: $ => seq(choice('CONSTANT', 'CONSTANTS'), commaSep1($._id_or_op_declaration)),

    recursive_declaration: $ => seq('RECURSIVE', commaSep1($._id_or_op_declaration)),

    _id_or_op_declaration: $ => choice($.identifier, $.operator_declaration),

    placeholder: _ => '_',

    operator_declaration: $ => choice(
      seq(
        field('name', $.identifier),
        field('parameter', seq('(', commaSep1($.placeholder), ')')),
      ),
      seq(field('name', $.prefix_op_symbol), $.placeholder),
      seq($.placeholder, field('name', $.infix_op_symbol), $.placeholder),
      seq($.placeholder, field('name', $.postfix_op_symbol)),
    ),

    operator_definition: $ => choice(
      seq(
        field('name', choice($.identifier, $._number_set)),
        optional(field('parameter', seq('(', commaSep1($._id_or_op_declaration), ')'))),
        $.def_eq,
        field('definition', $._expr),
      ),
      seq(
        field('name', $.prefix_op_symbol),
        field('parameter', $.identifier),
        $.def_eq,
        field('definition', $._expr),
      ),
      seq(
        field('parameter', $.identifier),
        field('name', $.infix_op_symbol),
        field('parameter', $.identifier),
        $.def_eq,
        field('definition', $._expr),
      ),
      seq(
        field('parameter', $.identifier),
        field('name', $.postfix_op_symbol),
        $.def_eq,
        field('definition', $._expr),
      ),
    ),

    function_definition: $ => seq(
      field('name', $.identifier),
      '[',
      commaSep1($.quantifier_bound),
      ']',
      $.def_eq,
      field('definition', $._expr),
    ),

    instance: $ => seq(
      'INSTANCE',
      alias($.identifier, $.identifier_ref),
      optional(seq('WITH', commaSep1($.substitution))),
    ),

    substitution: $ => seq(
      choice(
        alias($.identifier, $.identifier_ref),
        $.prefix_op_symbol,
        $.infix_op_symbol,
        $.postfix_op_symbol,
      ),
      $.gets,
      $._op_or_expr,
    ),

    _op_or_expr: $ => choice($._op, $._expr),

    _op: $ => choice($.prefix_op_symbol, $.infix_op_symbol, $.postfix_op_symbol, $.lambda),

    subexpr_prefix: $ => seq(
      choice($.subexpr_component, $.proof_step_ref),
      '!',
      repeat(seq(choice($.subexpr_component, $.subexpr_tree_nav), '!')),
    ),

    subexpr_component: $ => choice(
      alias($.identifier, $.identifier_ref),
      $.bound_op,
      $.bound_nonfix_op,
      $.prefix_op_symbol,
      $.infix_op_symbol,
      $.postfix_op_symbol,
    ),

    bound_op: $ => seq(
      field('name', alias($.identifier, $.identifier_ref)),
      field('parameter', seq('(', commaSep1($._op_or_expr), ')')),
    ),

    bound_nonfix_op: $ => choice(
      seq(field('symbol', choice($.prefix_op_symbol, $.postfix_op_symbol)), '(', $._expr, ')'),
      seq(field('symbol', $.infix_op_symbol), '(', $._expr, ',', $._expr, ')'),
    ),

    subexpr_tree_nav: $ => choice(
      $.langle_bracket,
      $.rangle_bracket,
      $.colon,
      $.address,
      $.child_id,
      $.operator_args,
    ),

    child_id: _ => /[0-9]+/,

    operator_args: $ => seq('(', commaSep1($._op_or_expr), ')'),

    lambda: $ => seq('LAMBDA', commaSep1($.identifier), ':', $._expr),

    module_definition: $ => seq(
      field('name', $.identifier),
      optional(field('parameter', seq('(', commaSep1($._id_or_op_declaration), ')'))),
      $.def_eq,
      field('definition', $.instance),
    ),

    prefixed_op: $ => seq(
      field('prefix', $.subexpr_prefix),
      field('op', choice(
        alias($.identifier, $.identifier_ref),
        $.bound_op,
        $.bound_nonfix_op,
        $._number_set,
      )),
    ),

    _expr: $ => choice(
      alias($.identifier, $.identifier_ref),
      $._number,
      $.string,
      $.boolean,
      $._primitive_value_set,
      $.prefixed_op,
      $.bound_op,
      $.bound_nonfix_op,
      $.bound_prefix_op,
      $.bound_infix_op,
      $.bound_postfix_op,
      $.label,
      $.subexpression,
      $.proof_step_ref,
      $.parentheses,
      $.bounded_quantification,
      $.unbounded_quantification,
      $.choose,
      $.finite_set_literal,
      $.set_filter,
      $.set_map,
      $.function_evaluation,
      $.function_literal,
      $.set_of_functions,
      $.record_literal,
      $.set_of_records,
      $.record_value,
      $.except,
      $.prev_func_val,
      $.tuple_literal,
      $.step_expr_or_stutter,
      $.step_expr_no_stutter,
      $.fairness,
      $.if_then_else,
      $.case,
      $.let_in,
      $.conj_list,
      $.disj_list,
    ),

    _subscript_expr: $ => choice(
      alias($.identifier, $.identifier_ref),
      $.prefixed_op,
      $.bound_op,
      $.bound_nonfix_op,
      $.parentheses,
      $.finite_set_literal,
      $.set_filter,
      $.set_map,
      $.function_literal,
      $.set_of_functions,
      $.record_literal,
      $.set_of_records,
      $.except,
      $.tuple_literal,
      $.step_expr_or_stutter,
      $.step_expr_no_stutter,
    ),

    _number: $ => choice($.nat_number, $.real_number, $.binary_number, $.octal_number, $.hex_number),

    nat_number: _ => /[0-9]+/,

    real_number: _ => /[0-9]*\.[0-9]+/,

    binary_number: $ => seq(
      choice(alias('\\b', $.format), alias('\\B', $.format)),
      alias(token.immediate(/[01]+/), $.value),
    ),

    octal_number: $ => seq(
      choice(alias('\\o', $.format), alias('\\O', $.format)),
      alias(token.immediate(/[0-7]+/), $.value),
    ),

    hex_number: $ => seq(
      choice(alias('\\h', $.format), alias('\\H', $.format)),
      alias(token.immediate(/[0-9a-fA-F]+/), $.value),
    ),

    string: $ => seq(
      '"',
      repeat(choice(token.immediate(/[^\x22\n]/), $.escape_char)),
      token.immediate('"'),
    ),

    escape_char: _ => token.immediate(/\\[^\n]/),

    boolean: _ => choice('TRUE', 'FALSE'),

    _primitive_value_set: $ => choice(
      alias('STRING', $.string_set),
      alias('BOOLEAN', $.boolean_set),
      $._number_set,
    ),



    _number_set: $ => choice($.nat_number_set, $.int_number_set, $.real_number_set),

    nat_number_set: _ => choice('Nat', 'ℕ'),
    int_number_set: _ => choice('Int', 'ℤ'),
    real_number_set: _ => choice('Real', 'ℝ'),

    label: $ => seq(
      field('name', $.identifier),
      optional(field('parameter', seq('(', commaSep1(alias($.identifier, $.identifier_ref)), ')'))),
      $.label_as,
      field('expression', $._expr),
    ),

    subexpression: $ => seq($.subexpr_prefix, $.subexpr_tree_nav),

    parentheses: $ => seq('(', $._expr, ')'),

    bounded_quantification: $ => seq(
      field('quantifier', choice($.forall, $.exists)),
      field('bound', commaSep1($.quantifier_bound)),
      ':',
      field('expression', $._expr),
    ),

    unbounded_quantification: $ => seq(
      field('quantifier', choice($.forall, $.exists, $.temporal_forall, $.temporal_exists)),
      field('intro', commaSep1($.identifier)),
      ':',
      field('expression', $._expr),
    ),

    choose: $ => seq(
      'CHOOSE',
      field('intro', choice($.identifier, $.tuple_of_identifiers)),
      optional(seq($.set_in, field('set', $._expr))),
      ':',
      field('expression', $._expr),
    ),

    finite_set_literal: $ => seq('{', commaSep($._expr), '}'),

    set_filter: $ => prec.dynamic(1, seq(
      '{',
      field('generator', alias($.single_quantifier_bound, $.quantifier_bound)),
      ':',
      field('filter', $._expr),
      '}',
    )),

    set_map: $ => seq(
      '{',
      field('map', $._expr),
      ':',
      field('generator', commaSep1($.quantifier_bound)),
      '}',
    ),

    quantifier_bound: $ => seq(
      field('intro', choice(commaSep1($.identifier), $.tuple_of_identifiers)),
      $.set_in,
      field('set', $._expr),
    ),

    single_quantifier_bound: $ => seq(
      field('intro', choice($.identifier, $.tuple_of_identifiers)),
      $.set_in,
      field('set', $._expr),
    ),

    tuple_of_identifiers: $ => seq($.langle_bracket, commaSep1($.identifier), $.rangle_bracket),

    function_evaluation: $ => prec(PREC.application, seq(
      $._expr, '[', commaSep1($._expr), ']',
    )),

    function_literal: $ => seq(
      '[', commaSep1($.quantifier_bound), $.all_map_to, $._expr, ']',
    ),

    set_of_functions: $ => seq('[', $._expr, $.maps_to, $._expr, ']'),

    record_literal: $ => seq(
      '[', commaSep1(seq($.identifier, $.all_map_to, $._expr)), ']',
    ),

    set_of_records: $ => seq('[', commaSep1(seq($.identifier, ':', $._expr)), ']'),

    record_value: $ => prec(PREC.application, seq(
      $._expr, '.', alias($.identifier, $.identifier_ref),
    )),

    except: $ => seq(
      '[',
      field('expr_to_update', $._expr),
      'EXCEPT',
      commaSep1($.except_update),
      ']',
    ),

    except_update: $ => seq(
      field('update_specifier', seq('!', $.except_update_specifier)),
      '=',
      field('new_val', $._expr),
    ),

    except_update_specifier: $ => repeat1(choice(
      $.except_update_record_field,
      $.except_update_fn_appl,
    )),

    except_update_record_field: $ => seq('.', alias($.identifier, $.identifier_ref)),

    except_update_fn_appl: $ => seq('[', commaSep1($._expr), ']'),

    prev_func_val: _ => '@',

    tuple_literal: $ => seq($.langle_bracket, commaSep($._expr), $.rangle_bracket),

    step_expr_or_stutter: $ => seq('[', $._expr, ']_', $._subscript_expr),

    step_expr_no_stutter: $ => seq($.langle_bracket, $._expr, $.rangle_bracket_sub, $._subscript_expr),

    fairness: $ => seq(choice('WF_', 'SF_'), $._subscript_expr, '(', $._expr, ')'),

    if_then_else: $ => seq(
      'IF', field('if', $._expr),
      'THEN', field('then', $._expr),
      'ELSE', field('else', $._expr),
    ),

    case: $ => seq(
      'CASE',
      $.case_arm,
      repeat(seq($.case_box, $.case_arm)),
      optional(seq($.case_box, $.other_arm)),
    ),

    case_arm: $ => seq($._expr, $.case_arrow, $._expr),

    other_arm: $ => seq('OTHER', $.case_arrow, $._expr),

    let_in: $ => seq(
      'LET',
      field('definitions', repeat1(choice(
        $.operator_definition,
        $.function_definition,
        $.module_definition,
        $.recursive_declaration,
      ))),
      'IN',
      field('expression', $._expr),
    ),

    conj_list: $ => seq($._indent, repeat1($.conj_item), $._dedent),

    conj_item: $ => seq($._bullet, $.bullet_conj, $._expr),

    disj_list: $ => seq($._indent, repeat1($.disj_item), $._dedent),

    disj_item: $ => seq($._bullet, $.bullet_disj, $._expr),

    lnot: _ => choice('\\lnot', '\\neg', '~', '¬'),


    negative: _ => '-',


    always: _ => choice('[]', '□'),
    eventually: _ => choice('<>', '⋄', '◇'),

    prefix_op_symbol: $ => choice(
      $.lnot,
      alias('UNION', $.union),
      alias('SUBSET', $.powerset),
      alias('DOMAIN', $.domain),
      alias('-.', $.negative),
      alias('ENABLED', $.enabled),
      alias('UNCHANGED', $.unchanged),
      $.always,
      $.eventually,
    ),

    bound_prefix_op: $ => choice(...PREFIX_SYMBOLS.map(([name, p]) => prec(p, seq(
      field('symbol', WORD_PREFIX[name] ? alias(WORD_PREFIX[name], $[name]) : $[name]),
      field('rhs', $._expr),
    )))),

    implies: _ => choice('=>', '⟹', '⇒'),
    plus_arrow: _ => choice('-+->', '⇸', '⥅'),
    equiv: _ => choice('\\equiv', '≡'),
    iff: _ => choice('<=>', '⟺', '⇔'),
    leads_to: _ => choice('~>', '⇝', '↝'),
    land: _ => choice('/\\', '∧', '\\land'),
    lor: _ => choice('\\/', '∨', '\\lor'),
    assign: _ => choice(':=', '≔'),
    bnf_rule: _ => choice('::=', '⩴'),
    eq: _ => '=',
    neq: _ => choice('/=', '#', '≠'),
    lt: _ => '<',
    leq: _ => choice('<=', '=<', '\\leq', '≤'),
    geq: _ => choice('>=', '\\geq', '≥'),
    approx: _ => choice('\\approx', '≈'),
    rs_ttile: _ => choice('|-', '⊢'),
    rd_ttile: _ => choice('|=', '⊨'),
    ls_ttile: _ => choice('-|', '⊣'),
    ld_ttile: _ => choice('=|', '⫤'),
    asymp: _ => choice('\\asymp', '≍'),
    cong: _ => choice('\\cong', '≅'),
    doteq: _ => choice('\\doteq', '≐'),
    gg: _ => choice('\\gg', '≫'),
    ll: _ => choice('\\ll', '≪'),
    in: _ => choice('\\in', '∈'),
    notin: _ => choice('\\notin', '∉'),
    prec: _ => choice('\\prec', '≺'),
    succ: _ => choice('\\succ', '≻'),
    preceq: _ => choice('\\preceq', '⪯'),
    succeq: _ => choice('\\succeq', '⪰'),
    propto: _ => choice('\\propto', '∝'),
    sim: _ => choice('\\sim', '∼'),
    simeq: _ => choice('\\simeq', '≃'),
    sqsubset: _ => choice('\\sqsubset', '⊏'),
    sqsupset: _ => choice('\\sqsupset', '⊐'),
    sqsubseteq: _ => choice('\\sqsubseteq', '⊑'),
    sqsupseteq: _ => choice('\\sqsupseteq', '⊒'),
    subset: _ => choice('\\subset', '⊂'),
    supset: _ => choice('\\supset', '⊃'),
    subseteq: _ => choice('\\subseteq', '⊆'),
    supseteq: _ => choice('\\supseteq', '⊇'),
    cap: _ => choice('\\cap', '\\intersect', '∩'),
    cup: _ => choice('\\cup', '\\union', '∪'),
    dots_2: _ => choice('..', '‥'),
    dots_3: _ => choice('...', '…'),
    plus: _ => '+',
    oplus: _ => choice('\\oplus', '(+)', '⊕'),
    ominus: _ => choice('\\ominus', '(-)', '⊖'),
    vertvert: _ => choice('||', '‖'),
    minus: _ => '-',
    odot: _ => choice('\\odot', '(.)', '⊙'),
    oslash: _ => choice('\\oslash', '(/)', '⊘'),
    otimes: _ => choice('\\otimes', '(\\X)', '⊗'),
    bigcirc: _ => choice('\\bigcirc', '◯'),
    bullet: _ => choice('\\bullet', '●'),
    div: _ => choice('\\div', '÷'),
    circ: _ => choice('\\circ', '\\o', '∘'),
    star: _ => choice('\\star', '⋆'),
    excl: $ => choice(alias($._double_excl, '!!'), '‼'),
    qq: _ => choice('??', '⁇'),
    sqcap: _ => choice('\\sqcap', '⊓'),
    sqcup: _ => choice('\\sqcup', '⊔'),
    uplus: _ => choice('\\uplus', '⊎'),
    times: _ => choice('\\X', '\\times', '×'),
    wr: _ => choice('\\wr', '≀'),
    cdot: _ => choice('\\cdot', '⋅'),

    gt: _ => '>',
    compose: _ => '@@',
    map_to: _ => ':>',
    map_from: _ => '<:',
    setminus: _ => '\\',
    plusplus: _ => '++',
    mod: _ => '%',
    modmod: _ => '%%',
    vert: _ => '|',
    minusminus: _ => '--',
    amp: _ => '&',
    ampamp: _ => '&&',
    mul: _ => '*',
    mulmul: _ => '**',
    slash: _ => '/',
    slashslash: _ => '//',
    hashhash: _ => '##',
    dol: _ => '$',
    doldol: _ => '$$',
    pow: _ => '^',
    powpow: _ => '^^',

    infix_op_symbol: $ => choice(...INFIX_OPERATORS.map(op => $[op])),

    bound_infix_op: $ => choice(...INFIX_OPERATORS.map(op => prec.left(levelOf(op), seq(
      field('lhs', $._expr),
      field('symbol', $[op]),
      field('rhs', $._expr),
    )))),

    asterisk: _ => '^*',
    sup_hash: _ => '^#',
    prime: _ => '\'',

    sup_plus: _ => choice('^+', '⁺'),

    postfix_op_symbol: $ => choice($.asterisk, $.sup_hash, $.prime, $.sup_plus),

    bound_postfix_op: $ => prec(PREC.postfix, seq(
      field('lhs', $._expr),
      field('symbol', choice($.asterisk, $.sup_hash, $.prime, $.sup_plus)),
    )),

    assumption: $ => seq(
      choice('ASSUME', 'ASSUMPTION', 'AXIOM'),
      optional(seq(field('name', $.identifier), $.def_eq)),
      $._expr,
    ),

    theorem: $ => seq(
      choice('THEOREM', 'PROPOSITION', 'LEMMA', 'COROLLARY'),
      optional(seq(field('name', $.identifier), $.def_eq)),
      field('statement', choice($._expr, $.assume_prove)),
      optional(field('proof', $._proof)),
    ),

    assume_prove: $ => seq(
      'ASSUME',
      field('assumption', commaSep1(choice($._expr, $.inner_assume_prove, $.new))),
      'PROVE',
      field('conclusion', $._expr),
    ),

    inner_assume_prove: $ => seq(optional(seq($.identifier, $.label_as)), $.assume_prove),

    new: $ => seq(
      choice(seq('NEW', optional($.statement_level)), $.statement_level),
      choice(seq($.identifier, optional(seq($.set_in, $._expr))), $.operator_declaration),
    ),

    statement_level: _ => choice('CONSTANT', 'VARIABLE', 'STATE', 'ACTION', 'TEMPORAL'),

    _proof: $ => choice($.terminal_proof, $.non_terminal_proof),

    terminal_proof: $ => seq(
      optional('PROOF'),
      choice(seq('BY', optional('ONLY'), $.use_body), 'OBVIOUS', 'OMITTED'),
    ),

    non_terminal_proof: $ => seq(
      optional('PROOF'),
      $._begin_proof,
      repeat($.proof_step),
      $.qed_step,
    ),

    proof_step: $ => seq(
      $._begin_proof_step,
      $.proof_step_id,
      choice(
        $.definition_proof_step,
        $.have_proof_step,
        $.witness_proof_step,
        $.take_proof_step,
        $.suffices_proof_step,
        $.case_proof_step,
        $.pick_proof_step,
        $.use_or_hide,
        $.instance,
      ),
    ),

    definition_proof_step: $ => seq(
      optional('DEFINE'),
      repeat1(choice($.operator_definition, $.function_definition, $.module_definition)),
    ),

    have_proof_step: $ => seq('HAVE', $._expr),

    witness_proof_step: $ => seq('WITNESS', commaSep1($._expr)),

    take_proof_step: $ => seq('TAKE', $._bound_or_identifier_list),

    suffices_proof_step: $ => seq(
      optional('SUFFICES'),
      choice($._expr, $.assume_prove),
      optional($._proof),
    ),

    case_proof_step: $ => seq('CASE', $._expr, optional($._proof)),

    pick_proof_step: $ => seq('PICK', $._bound_or_identifier_list, ':', $._expr, optional($._proof)),

    qed_step: $ => seq($._begin_proof_step, $.proof_step_id, 'QED', optional($._proof)),

    _bound_or_identifier_list: $ => choice(commaSep1($.identifier), commaSep1($.quantifier_bound)),

    use_or_hide: $ => seq(choice('USE', 'HIDE'), $.use_body),

    use_body: $ => choice(seq($.use_body_expr, optional($.use_body_def)), $.use_body_def),

    use_body_expr: $ => commaSep1(choice($._expr, $.module_ref)),

    use_body_def: $ => seq(choice('DEF', 'DEFS'), commaSep1(choice($._op_or_expr, $.module_ref))),

    module_ref: $ => seq('MODULE', alias($.identifier, $.identifier_ref)),

    proof_step_id: $ => seq(
      '<',
      alias(token.immediate(/[0-9]+|\*|\+/), $.level),
      token.immediate('>'),
      alias(token.immediate(/[0-9A-Za-z_|]*/), $.name),
      token.immediate(/\.*/),
    ),

    proof_step_ref: $ => seq(
      '<',
      alias(token.immediate(/[0-9]+|\*/), $.level),
      token.immediate('>'),
      alias(token.immediate(/[0-9A-Za-z_|]+/), $.name),
    ),

    pcal_algorithm: $ => choice($._pcal_p_algorithm, $._pcal_c_algorithm),

    _pcal_p_algorithm: $ => seq(
      $.pcal_algorithm_start,
      field('name', $.identifier),
      optional($.pcal_var_decls),
      optional($.pcal_definitions),
      repeat($.pcal_macro),
      repeat($.pcal_procedure),
      choice($.pcal_algorithm_body, repeat1($.pcal_process)),
      'end',
      'algorithm',
      $._notify_pcal_algorithm_end,
      optional(';'),
    ),

    _pcal_c_algorithm: $ => seq(
      $.pcal_algorithm_start,
      field('name', $.identifier),
      '{',
      optional($.pcal_var_decls),
      optional(alias($.pcal_c_definitions, $.pcal_definitions)),
      repeat(alias($.pcal_c_macro, $.pcal_macro)),
      repeat(alias($.pcal_c_procedure, $.pcal_procedure)),
      choice(
        alias($.pcal_c_algorithm_body, $.pcal_algorithm_body),
        repeat1(alias($.pcal_c_process, $.pcal_process)),
      ),
      '}',
      $._notify_pcal_algorithm_end,
    ),

    pcal_algorithm_start: $ => seq(
      choice(token(prec(2, '--algorithm')), $.fair),
      $._notify_pcal_algorithm_start,
    ),

    fair: _ => seq(token(prec(2, '--fair')), 'algorithm'),

    pcal_definitions: $ => seq('define', repeat1($._definition), 'end', 'define', optional(';')),

    pcal_macro: $ => seq($.pcal_macro_decl, $.pcal_algorithm_body, 'end', 'macro', optional(';')),

    pcal_macro_decl: $ => seq(
      'macro',
      field('name', $.identifier),
      '(',
      optional(seq(field('parameter', $.identifier), repeat(seq(',', field('parameter', $.identifier))))),
      ')',
    ),

    pcal_procedure: $ => seq($.pcal_proc_decl, $.pcal_algorithm_body, 'end', 'procedure', optional(';')),

    pcal_proc_decl: $ => seq(
      'procedure',
      field('name', $.identifier),
      '(',
      commaSep($.pcal_proc_var_decl),
      ')',
      optional($.pcal_proc_var_decls),
    ),

    pcal_process: $ => seq(
      optional(seq('fair', optional('+'))),
      'process',
      field('name', $.identifier),
      choice('=', $.set_in),
      $._expr,
      optional($.pcal_var_decls),
      $.pcal_algorithm_body,
      'end',
      'process',
      optional(';'),
    ),

    pcal_var_decls: $ => seq(
      choice('variable', 'variables'),
      $.pcal_var_decl,
      repeat(seq(choice(',', ';'), $.pcal_var_decl)),
      optional(';'),
    ),

    pcal_var_decl: $ => seq($.identifier, optional(seq(choice('=', $.set_in), $._expr))),

    pcal_proc_var_decls: $ => seq(
      choice('variable', 'variables'),
      repeat1(seq($.pcal_proc_var_decl, choice(',', ';'))),
    ),

    pcal_proc_var_decl: $ => seq($.identifier, optional(seq('=', $._expr))),

    pcal_algorithm_body: $ => seq('begin', $._pcal_p_stmts),

    _pcal_p_stmts: $ => seq(
      repeat(seq($._pcal_p_stmt, ';')),
      $._pcal_p_stmt,
      optional(';'),
    ),

    _pcal_p_stmt: $ => seq(optional($._pcal_label), $._pcal_p_unlabeled_stmt),

    _pcal_c_stmt: $ => seq(
      optional($._pcal_label),
      choice($._pcal_c_unlabeled_stmt, alias($.pcal_c_algorithm_body, $.pcal_algorithm_body)),
    ),

    _pcal_label: $ => seq(
      field('label', $.identifier),
      field('label', ':'),
      optional(choice('+', '-')),
    ),

    _pcal_p_unlabeled_stmt: $ => choice(
      $.pcal_skip,
      $.pcal_return,
      $.pcal_assign,
      $.pcal_if,
      $.pcal_while,
      $.pcal_either,
      $.pcal_with,
      $.pcal_await,
      $.pcal_print,
      $.pcal_assert,
      $.pcal_goto,
      $.pcal_proc_call,
      $.pcal_macro_call,
    ),

    _pcal_c_unlabeled_stmt: $ => choice(
      $.pcal_skip,
      $.pcal_return,
      $.pcal_assign,
      alias($.pcal_c_if, $.pcal_if),
      alias($.pcal_c_while, $.pcal_while),
      alias($.pcal_c_either, $.pcal_either),
      alias($.pcal_c_with, $.pcal_with),
      $.pcal_await,
      $.pcal_print,
      $.pcal_assert,
      $.pcal_goto,
      $.pcal_proc_call,
      $.pcal_macro_call,
    ),

    pcal_skip: _ => 'skip',

    pcal_return: _ => 'return',

    pcal_assign: $ => seq(
      $.pcal_lhs, $.assign, $._expr,
      repeat(seq($.vertvert, $.pcal_lhs, $.assign, $._expr)),
    ),

    pcal_lhs: $ => seq(
      alias($.identifier, $.identifier_ref),
      repeat(choice(seq('.', $.identifier), seq('[', commaSep1($._expr), ']'))),
    ),

    pcal_if: $ => seq(
      'if', $._expr, 'then', $._pcal_p_stmts,
      repeat(seq('elsif', $._expr, 'then', $._pcal_p_stmts)),
      optional(seq('else', $._pcal_p_stmts)),
      alias('end', $.pcal_end_if),
      'if',
    ),

    pcal_while: $ => seq(
      'while', $._expr, 'do', $._pcal_p_stmts,
      alias('end', $.pcal_end_while),
      'while',
    ),

    pcal_either: $ => seq(
      'either', $._pcal_p_stmts,
      repeat1(seq('or', $._pcal_p_stmts)),
      alias('end', $.pcal_end_either),
      'either',
    ),

    pcal_with: $ => seq(
      'with', $._pcal_with_vars, 'do', $._pcal_p_stmts,
      alias('end', $.pcal_end_with),
      'with',
    ),

    _pcal_with_vars: $ => seq(
      $.identifier, choice('=', $.set_in), $._expr,
      repeat(seq(choice(',', ';'), $.identifier, choice('=', $.set_in), $._expr)),
      optional(choice(',', ';')),
    ),

    pcal_await: $ => seq(choice('await', 'when'), $._expr),

    pcal_print: $ => seq('print', $._expr),

    pcal_assert: $ => seq('assert', $._expr),

    pcal_goto: $ => seq('goto', field('statement', $.identifier)),

    pcal_proc_call: $ => seq(
      'call', field('name', $.identifier), '(', commaSep($._expr), ')',
    ),

    pcal_macro_call: $ => seq(field('name', $.identifier), '(', commaSep($._expr), ')'),

    // C-syntax forms.
    pcal_c_definitions: $ => seq('define', '{', repeat1($._definition), '}', optional(';')),

    pcal_c_macro: $ => seq($.pcal_macro_decl, alias($.pcal_c_algorithm_body, $.pcal_algorithm_body), optional(';')),

    pcal_c_procedure: $ => seq($.pcal_proc_decl, alias($.pcal_c_algorithm_body, $.pcal_algorithm_body), optional(';')),

    pcal_c_process: $ => seq(
      optional(seq('fair', optional('+'))),
      'process',
      '(',
      field('name', $.identifier),
      choice('=', $.set_in),
      $._expr,
      ')',
      optional($.pcal_var_decls),
      alias($.pcal_c_algorithm_body, $.pcal_algorithm_body),
      optional(';'),
    ),

    pcal_c_algorithm_body: $ => seq(
      '{',
      $._pcal_c_stmt,
      repeat(seq(';', $._pcal_c_stmt)),
      optional(';'),
      '}',
    ),

    pcal_c_if: $ => prec.right(seq(
      'if', '(', $._expr, ')', $._pcal_c_stmt,
      optional(seq('else', $._pcal_c_stmt)),
    )),

    pcal_c_while: $ => seq('while', '(', $._expr, ')', $._pcal_c_stmt),

    pcal_c_either: $ => prec.right(seq(
      'either', $._pcal_c_stmt,
      repeat1(seq('or', $._pcal_c_stmt)),
    )),

    pcal_c_with: $ => seq('with', '(', $._pcal_with_vars, ')', $._pcal_c_stmt),

    identifier: _ => /[0-9A-Za-z_]*[A-Za-z][0-9A-Za-z_]*/,

  },
});
