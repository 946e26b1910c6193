// Julia.
//
// Strings, commands, block comments and the markers that say whether a
// bracket or quote directly follows the previous token come from the
// external scanner.

const PREC = {
  assign: 1,
  pair: 2,
  conditional: 3,
  arrow: 4,
  lazy_or: 5,
  lazy_and: 6,
  where: 7,
  comparison: 8,
  pipe_left: 9,
  pipe_right: 10,
  splat: 11,
  range: 12,
  plus: 13,
  times: 14,
  rational: 15,
  bitshift: 16,
  prefix: 17,
  power: 18,
  decl: 19,
  postfix: 20,
};

// Operator characters, as inclusive code-point ranges.
const ARROW_CHARS = [
  [0x2190], [0x2192], [0x2194], [0x219A, 0x219E], [0x21A0], [0x21A2, 0x21A4], [0x21A6],
  [0x21A9, 0x21AC], [0x21AE], [0x21B6], [0x21B7], [0x21BA, 0x21BD], [0x21C0], [0x21C1],
  [0x21C4], [0x21C6], [0x21C7], [0x21C9], [0x21CB, 0x21D0], [0x21D2], [0x21D4],
  [0x21DA, 0x21DD], [0x21E0], [0x21E2], [0x21F4], [0x21F6, 0x21FF], [0x27F5, 0x27F7],
  [0x27F9, 0x27FF], [0x2900, 0x2907], [0x290C, 0x2911], [0x2914, 0x2918], [0x291D, 0x2920],
  [0x2944, 0x2948], [0x294A], [0x294B], [0x294E], [0x2950], [0x2952], [0x2953], [0x2956],
  [0x2957], [0x295A], [0x295B], [0x295E], [0x295F], [0x2962], [0x2964], [0x2966, 0x296D],
  [0x2970], [0x2977], [0x297A], [0x29F4], [0x2B30, 0x2B44], [0x2B47, 0x2B4C], [0xFFE9],
  [0xFFEB],
];

const COMPARISON_CHARS = [
  [0x2208, 0x220D], [0x221D], [0x2225], [0x2226], [0x2237], [0x223A], [0x223B], [0x223D],
  [0x223E], [0x2241, 0x224E], [0x2250, 0x2253], [0x2256, 0x228B], [0x228F, 0x2292],
  [0x229C], [0x22A2], [0x22A3], [0x22A9], [0x22AC], [0x22AE], [0x22B0, 0x22B7], [0x22CD],
  [0x22D0], [0x22D1], [0x22D5, 0x22ED], [0x22F2, 0x22FF], [0x27C2], [0x27C8], [0x27C9],
  [0x27D2], [0x29B7], [0x29C0], [0x29C1], [0x29E1], [0x29E3, 0x29E5], [0x2A66], [0x2A67],
  [0x2A6A, 0x2A73], [0x2A75, 0x2AD9], [0x2AEA], [0x2AEB], [0x2AF7, 0x2AFA],
];

const PLUS_CHARS = [
  [0x00A6], [0x2212], [0x2214], [0x2228], [0x222A], [0x2238], [0x224F], [0x228E],
  [0x2294, 0x2296], [0x229E], [0x229F], [0x22BB], [0x22BD], [0x22CE], [0x22D3], [0x27C7],
  [0x29FA], [0x29FB], [0x2A08], [0x2A22, 0x2A2E], [0x2A39], [0x2A3A], [0x2A41], [0x2A42],
  [0x2A45], [0x2A4A], [0x2A4C], [0x2A4F], [0x2A50], [0x2A52], [0x2A54], [0x2A56], [0x2A57],
  [0x2A5B], [0x2A5D], [0x2A61, 0x2A63],
];

const TIMES_CHARS = [
  [0x00B7], [0x00D7], [0x00F7], [0x214B], [0x2217, 0x2219], [0x2224], [0x2227], [0x2229],
  [0x2240], [0x228D], [0x2293], [0x2297, 0x229B], [0x22A0], [0x22A1], [0x22BC],
  [0x22C4, 0x22C7], [0x22C9, 0x22CC], [0x22CF], [0x22D2], [0x233F], [0x25B7], [0x27D1],
  [0x27D5, 0x27D7], [0x29B8], [0x29BC], [0x29BE], [0x29BF], [0x29F6], [0x29F7], [0x2A07],
  [0x2A1D], [0x2A1F], [0x2A30, 0x2A38], [0x2A3B, 0x2A3D], [0x2A40], [0x2A43], [0x2A44],
  [0x2A4B], [0x2A4D], [0x2A4E], [0x2A51], [0x2A53], [0x2A55], [0x2A58], [0x2A5A], [0x2A5C],
  [0x2A5E, 0x2A60], [0x2ADB],
];

const POWER_CHARS = [
  [0x2191], [0x2193], [0x21F5], [0x27F0], [0x27F1], [0x2908, 0x290B], [0x2912], [0x2913],
  [0x2949], [0x294C], [0x294D], [0x294F], [0x2951], [0x2954], [0x2955], [0x2958], [0x2959],
  [0x295C], [0x295D], [0x2960], [0x2961], [0x2963], [0x2965], [0x296E], [0x296F], [0xFFEA],
  [0xFFEC],
];

const ELLIPSIS_CHARS = [[0x2026], [0x205D], [0x22EE, 0x22F1]];

const UNARY_CHARS = [[0x00AC], [0x221A, 0x221C]];

const UNARY_PLUS_CHARS = [[0x00B1], [0x2213]];

const ASSIGNMENT_CHARS = [[0x2254], [0x2255], [0x2A74]];

const hex = c => String.fromCodePoint(c);

const ranges = list => list.map(([lo, hi]) => (hi === undefined ? hex(lo) : `${hex(lo)}-${hex(hi)}`)).join('');

// An operator class: its members, each also written after one full stop.
const dotted = members => new RegExp(`\\.?(${members})`);

// Characters that end a name: white space, ASCII punctuation other than
// `!`, `?` and `_`, and every character that is an operator by itself.
const NAME_BREAKS = [
  '\\t-\\r ', '"-\\/', ':->@', '\\[-\\^', '`', '{-~',
  ranges(ASSIGNMENT_CHARS), ranges(ARROW_CHARS), ranges(COMPARISON_CHARS), ranges(ELLIPSIS_CHARS),
  ranges(PLUS_CHARS), ranges(TIMES_CHARS), ranges(POWER_CHARS), ranges(UNARY_CHARS),
  ranges(UNARY_PLUS_CHARS),
].join('');

const NAME_START = `\\p{XID_Start}_${ranges([[0xB0], [0x2200, 0x2207], [0x220E, 0x2211], [0x222B, 0x2233]])}`;

const QUOTED_KEYWORDS = [
  'abstract', 'baremodule', 'break', 'catch', 'const', 'continue', 'else', 'elseif', 'end',
  'finally', 'for', 'global', 'if', 'import', 'let', 'local', 'module', 'mutable', 'primitive',
  'quote', 'struct', 'try', 'using', 'while',
];

const comma_list = (item, sep = ',') => seq(item, repeat(seq(sep, item)));

const statement = $ => choice($.open_tuple, $.assignment, $._expression);

// A body after a block head: a terminator may stand between them.
const body = $ => seq(optional($._terminator), optional($.block));

module.exports = grammar({
  name: 'julia',

  word: $ => $._word_identifier,

  externals: $ => [
    $._block_comment_rest,
    $._immediate_paren,
    $._immediate_bracket,
    $._immediate_brace,
    $._immediate_string_start,
    $._immediate_command_start,
    $._cmd_1_content,
    $._raw_cmd_1_content,
    $._cmd_3_content,
    $._raw_cmd_3_content,
    $._str_1_content,
    $._raw_str_1_content,
    $._str_3_content,
    $._raw_str_3_content,
    $._end_cmd,
    $._end_str,
  ],

  extras: $ => [/[\t\n\v\f\r ]/, $.block_comment, $.line_comment],

  supertypes: $ => [$._expression],

  inline: $ => [$._terminator],

  conflicts: $ => [
    [$.parenthesized_expression, $.tuple_expression],
    [$._expression, $.juxtaposition_expression],
    [$._primary_expression, $.juxtaposition_expression],
    [$.comprehension_expression, $.matrix_row],
  ],

  rules: {
    source_file: $ => optional(seq(
      statement($),
      repeat(seq($._terminator, statement($))),
      optional($._terminator),
    )),

    block: $ => seq(
      statement($),
      repeat(seq($._terminator, statement($))),
      optional($._terminator),
    ),

    _bracket_form: $ => choice(alias($._bracket_assignment, $.assignment), $._expression),

    open_tuple: $ => prec(1, seq($._expression, repeat1(seq(',', $._expression)))),

    assignment: $ => prec.right(PREC.assign, seq(
      choice(
        $.open_tuple,
        $._primary_expression,
        $.binary_expression,
        $.unary_expression,
        $.range_expression,
        $.splat_expression,
        $.typed_expression,
        $.unary_typed_expression,
        $.where_expression,
        $.operator,
      ),
      alias('=', $.operator),
      statement($),
    )),

    _bracket_assignment: $ => prec.right(PREC.assign, seq(
      choice(
        $._primary_expression,
        $.binary_expression,
        $.unary_expression,
        $.range_expression,
        $.splat_expression,
        $.typed_expression,
        $.unary_typed_expression,
        $.where_expression,
        $.operator,
      ),
      alias('=', $.operator),
      $._bracket_form,
    )),

    _expression: $ => choice(
      $.break_statement,
      $.continue_statement,
      $.module_definition,
      $.abstract_definition,
      $.primitive_definition,
      $.struct_definition,
      $.function_definition,
      $.macro_definition,
      $.compound_statement,
      $.quote_statement,
      $.let_statement,
      $.if_statement,
      $.try_statement,
      $.for_statement,
      $.while_statement,
      $.return_statement,
      $.const_statement,
      $.global_statement,
      $.local_statement,
      $.export_statement,
      $.public_statement,
      $.import_statement,
      $.using_statement,
      $._primary_expression,
      $.macrocall_expression,
      $.binary_expression,
      $.unary_expression,
      $.range_expression,
      $.splat_expression,
      $.ternary_expression,
      $.typed_expression,
      $.unary_typed_expression,
      $.arrow_function_expression,
      $.juxtaposition_expression,
      $.compound_assignment_expression,
      $.where_expression,
      $.integer_literal,
      $.float_literal,
      $.operator,
      prec(-1, alias('begin', $.identifier)),
    ),

    module_definition: $ => seq(
      choice('module', 'baremodule'),
      field('name', choice($.identifier, $.interpolation_expression)),
      body($),
      'end',
    ),

    // A head that could go on as an expression does so: `struct A <: B`.
    type_head: $ => prec(-1, choice($._primary_expression, $.binary_expression)),

    abstract_definition: $ => seq('abstract', 'type', $.type_head, 'end'),

    primitive_definition: $ => seq('primitive', 'type', $.type_head, $.integer_literal, 'end'),

    struct_definition: $ => seq(optional('mutable'), 'struct', $.type_head, body($), 'end'),

    signature: $ => prec(-1, choice(
      $.identifier,
      $.call_expression,
      $.typed_expression,
      $.where_expression,
      alias($.tuple_expression, $.argument_list),
    )),

    function_definition: $ => seq('function', $.signature, body($), 'end'),

    macro_definition: $ => seq('macro', $.signature, body($), 'end'),

    compound_statement: $ => seq('begin', body($), 'end'),

    quote_statement: $ => seq('quote', body($), 'end'),

    let_statement: $ => seq(
      'let',
      optional(comma_list($._bracket_form)),
      $._terminator,
      optional($.block),
      'end',
    ),

    if_statement: $ => seq(
      'if',
      field('condition', $._expression),
      body($),
      repeat(field('alternative', $.elseif_clause)),
      optional(field('alternative', $.else_clause)),
      'end',
    ),

    elseif_clause: $ => seq('elseif', field('condition', $._expression), body($)),

    else_clause: $ => seq('else', body($)),

    try_statement: $ => seq(
      'try',
      body($),
      choice(
        seq($.catch_clause, optional($.else_clause), optional($.finally_clause)),
        seq($.finally_clause, optional($.catch_clause)),
      ),
      'end',
    ),

    // A name on the line of `catch` is the caught exception.
    catch_clause: $ => prec(1, seq('catch', optional($.identifier), body($))),

    finally_clause: $ => seq('finally', body($)),

    for_statement: $ => seq('for', comma_list($.for_binding), body($), 'end'),

    while_statement: $ => seq('while', field('condition', $._expression), body($), 'end'),

    break_statement: $ => 'break',

    continue_statement: $ => 'continue',

    return_statement: $ => prec.right(seq('return', optional(statement($)))),

    const_statement: $ => prec.right(seq('const', statement($))),

    global_statement: $ => prec.right(seq('global', statement($))),

    local_statement: $ => prec.right(seq('local', statement($))),

    import_alias: $ => seq($._importable, 'as', $._exportable),

    import_path: $ => seq(/\.+/, choice($.identifier, $._scoped_identifier)),

    _exportable: $ => choice(
      $.identifier,
      $.macro_identifier,
      $.operator,
      $.interpolation_expression,
      seq('(', $._exportable, ')'),
    ),

    _importable: $ => choice($._exportable, $.import_path, alias($._scoped_identifier, $.import_path)),

    _import_list: $ => prec.right(comma_list(choice($._importable, $.import_alias))),

    selected_import: $ => seq($._importable, token.immediate(':'), $._import_list),

    export_statement: $ => prec.right(seq('export', comma_list($._exportable))),

    public_statement: $ => prec.right(seq('public', comma_list($._exportable))),

    import_statement: $ => seq('import', choice($._import_list, $.selected_import)),

    using_statement: $ => seq('using', choice($._import_list, $.selected_import)),

    _primary_expression: $ => choice(
      $._array,
      $.parenthesized_expression,
      $.tuple_expression,
      $.curly_expression,
      $.adjoint_expression,
      $.field_expression,
      $.index_expression,
      $.parametrized_type_expression,
      $.call_expression,
      $.broadcast_call_expression,
      alias($._primary_macrocall, $.macrocall_expression),
      $.interpolation_expression,
      $.quote_expression,
      $.identifier,
      $.boolean_literal,
      $._string,
    ),

    _array: $ => choice($.comprehension_expression, $.matrix_expression, $.vector_expression),

    comprehension_expression: $ => seq(
      '[',
      $._bracket_form,
      optional($._terminator),
      $.for_clause,
      repeat(choice($.for_clause, $.if_clause)),
      ']',
    ),

    generator: $ => seq($._bracket_form, $.for_clause, repeat(choice($.for_clause, $.if_clause))),

    if_clause: $ => seq('if', $._expression),

    for_clause: $ => prec.right(seq('for', comma_list($.for_binding))),

    for_binding: $ => prec(1, seq(
      optional('outer'),
      choice($.identifier, $.tuple_expression, $.typed_expression, $.interpolation_expression),
      alias(choice('=', 'in', '∈'), $.operator),
      $._expression,
    )),

    matrix_expression: $ => seq(
      '[',
      $.matrix_row,
      repeat(seq($._terminator, $.matrix_row)),
      optional($._terminator),
      ']',
    ),

    matrix_row: $ => repeat1($._bracket_form),

    // `[x]` is a vector, not a matrix of one row.
    vector_expression: $ => prec(1, seq('[', optional(comma_list($._bracket_form)), optional(','), ']')),

    parenthesized_expression: $ => prec.dynamic(1, seq(
      '(',
      choice($._bracket_form, $.generator),
      repeat(seq($._semicolon, choice($._bracket_form, $.generator))),
      optional($._semicolon),
      ')',
    )),

    tuple_expression: $ => seq(
      '(',
      optional($._semicolon),
      optional(seq(
        choice($._bracket_form, $.generator),
        repeat(seq(choice(',', $._semicolon), choice($._bracket_form, $.generator))),
      )),
      optional(','),
      ')',
    ),

    curly_expression: $ => seq('{', optional(comma_list($._bracket_form)), optional(','), '}'),

    adjoint_expression: $ => prec(PREC.postfix, seq($._primary_expression, token.immediate('\''))),

    field_expression: $ => prec(PREC.postfix, seq(
      field('value', $._primary_expression),
      token.immediate('.'),
      choice($.identifier, $.interpolation_expression, $.quote_expression, $._string),
    )),

    index_expression: $ => prec(PREC.postfix, seq(
      $._primary_expression,
      $._immediate_bracket,
      $._array,
    )),

    parametrized_type_expression: $ => prec(PREC.postfix, seq(
      $._primary_expression,
      $._immediate_brace,
      $.curly_expression,
    )),

    call_expression: $ => prec(PREC.postfix, seq(
      choice($._primary_expression, $.operator),
      $._immediate_paren,
      alias($.tuple_expression, $.argument_list),
      optional($.do_clause),
    )),

    broadcast_call_expression: $ => prec(PREC.postfix, seq(
      $._primary_expression,
      token.immediate('.'),
      $._immediate_paren,
      alias($.tuple_expression, $.argument_list),
      optional($.do_clause),
    )),

    _macro_field_expression: $ => prec(PREC.postfix, seq(
      $._primary_expression,
      token.immediate('.'),
      $.macro_identifier,
    )),

    _macro_head: $ => choice($.macro_identifier, alias($._macro_field_expression, $.field_expression)),

    _primary_macrocall: $ => prec(PREC.postfix, seq(
      $._macro_head,
      choice(
        seq($._immediate_paren, alias($.tuple_expression, $.argument_list), optional($.do_clause)),
        seq($._immediate_bracket, $._array),
        seq($._immediate_brace, $.curly_expression),
      ),
    )),

    macrocall_expression: $ => prec.right(seq($._macro_head, optional($.macro_argument_list))),

    macro_argument_list: $ => prec.right(repeat1(statement($))),

    do_clause: $ => seq(
      'do',
      optional(comma_list($._bracket_form)),
      $._terminator,
      optional($.block),
      'end',
    ),

    interpolation_expression: $ => prec.right(PREC.postfix, seq('$', choice(
      $.identifier,
      $.integer_literal,
      $.float_literal,
      $._string,
      $._array,
      $.parenthesized_expression,
      $.tuple_expression,
      $.curly_expression,
    ))),

    quote_expression: $ => prec.right(PREC.postfix, seq(':', choice(
      $.identifier,
      alias($._quoted_keyword, $.identifier),
      $.integer_literal,
      $.float_literal,
      $._string,
      $.operator,
      alias($._assignment_operator, $.operator),
      alias($._syntax_operator, $.operator),
      alias($._lazy_or_operator, $.operator),
      alias($._lazy_and_operator, $.operator),
      seq($._immediate_paren, choice($.parenthesized_expression, $.tuple_expression)),
      seq($._immediate_bracket, $._array),
      seq($._immediate_brace, $.curly_expression),
      seq($._immediate_paren, '(', alias(choice(
        '=',
        '::',
        ':=',
        '.=',
        $._lazy_or_operator,
        $._lazy_and_operator,
        $._assignment_operator,
        $._syntax_operator,
      ), $.operator), ')'),
    ))),

    // A keyword directly after the colon of a quote.
    _quoted_keyword: $ => token.immediate(choice(...QUOTED_KEYWORDS)),

    binary_expression: $ => choice(...[
      [prec.left, PREC.comparison, choice('in', 'isa')],
      [prec.left, PREC.lazy_or, $._lazy_or_operator],
      [prec.left, PREC.lazy_and, $._lazy_and_operator],
      [prec.right, PREC.pair, $._pair_operator],
      [prec.right, PREC.arrow, $._arrow_operator],
      [prec.left, PREC.comparison, $._comparison_operator],
      [prec.left, PREC.pipe_right, $._pipe_right_operator],
      [prec.right, PREC.pipe_left, $._pipe_left_operator],
      [prec.left, PREC.range, $._ellipsis_operator],
      [prec.left, PREC.plus, choice($._plus_operator, $._unary_plus_operator)],
      [prec.left, PREC.times, $._times_operator],
      [prec.left, PREC.rational, $._rational_operator],
      [prec.left, PREC.bitshift, $._bitshift_operator],
      [prec.left, PREC.power, $._power_operator],
      [prec.left, PREC.comparison, $._type_order_operator],
    ].map(([assoc, level, operator]) => assoc(level, seq(
      $._expression,
      alias(operator, $.operator),
      $._expression,
    )))),

    unary_expression: $ => prec(PREC.prefix, seq(
      alias(choice(
        $._unary_operator,
        $._unary_plus_operator,
        $._tilde_operator,
        $._type_order_operator,
      ), $.operator),
      $._expression,
    )),

    range_expression: $ => prec.left(PREC.range, seq($._expression, token.immediate(':'), $._expression)),

    splat_expression: $ => prec(PREC.splat, seq($._expression, '...')),

    ternary_expression: $ => prec.right(PREC.conditional, seq(
      $._expression,
      '?',
      $._bracket_form,
      ':',
      $._bracket_form,
    )),

    typed_expression: $ => prec.left(PREC.decl, seq($._expression, '::', $._primary_expression)),

    unary_typed_expression: $ => prec.left(PREC.prefix, seq('::', $._primary_expression)),

    arrow_function_expression: $ => prec.right(PREC.arrow, seq(
      choice($.identifier, $.typed_expression, alias($.tuple_expression, $.argument_list)),
      '->',
      $._bracket_form,
    )),

    juxtaposition_expression: $ => seq(
      choice($.integer_literal, $.float_literal, $.adjoint_expression),
      $._primary_expression,
    ),

    compound_assignment_expression: $ => prec.right(PREC.assign, seq(
      $._primary_expression,
      alias(choice($._assignment_operator, $._tilde_operator), $.operator),
      $._expression,
    )),

    where_expression: $ => prec.left(PREC.where, seq($._expression, 'where', $._expression)),

    macro_identifier: $ => seq('@', choice(
      $.identifier,
      $.operator,
      alias($._syntax_operator, $.operator),
      alias($._scoped_identifier, $.field_expression),
    )),

    _scoped_identifier: $ => seq(
      choice($.identifier, $.interpolation_expression),
      repeat1(seq(token.immediate('.'), choice($.identifier, $.interpolation_expression))),
    ),

    identifier: $ => $._word_identifier,

    _word_identifier: $ => new RegExp(`[${NAME_START}][^${NAME_BREAKS}]*`),

    boolean_literal: $ => choice('true', 'false'),

    integer_literal: $ => choice(
      /0b[01]+(_[01]+)*/,
      /0o[0-7]+(_[0-7]+)*/,
      /0x[0-9A-Fa-f]+(_[0-9A-Fa-f]+)*/,
      /[0-9]+(_[0-9]+)*/,
    ),

    float_literal: $ => choice(
      /\.[0-9]+(_[0-9]+)*([eEf][+-]?[0-9]+)?/,
      seq(/[0-9]+(_[0-9]+)*/, token.immediate(/\.([0-9]+(_[0-9]+)*)?([eEf][+-]?[0-9]+)?/)),
      /[0-9]+(_[0-9]+)*[eEf][+-]?[0-9]+/,
      /0x([0-9A-Fa-f]+(_[0-9A-Fa-f]+)*(\.([0-9A-Fa-f]+(_[0-9A-Fa-f]+)*)?)?|\.[0-9A-Fa-f]+(_[0-9A-Fa-f]+)*)p[+-]?[0-9]+/,
    ),

    escape_sequence: $ => token(/\\([^xuU0-7\x00]|x[0-9A-Fa-f]{2}|[uU][0-9A-Fa-f]{1,6}|[0-7]{1,3})/),

    character_literal: $ => token(/'([^'\\\x00]|\\([^xuU0-7\x00]|x[0-9A-Fa-f]{2}|[uU][0-9A-Fa-f]{1,6}|[0-7]{1,3}))'/),

    _string: $ => choice(
      $.character_literal,
      $.string_literal,
      $.command_literal,
      $.prefixed_string_literal,
      $.prefixed_command_literal,
    ),

    _delimiter_str_1: $ => '"',

    _delimiter_str_3: $ => '"""',

    _delimiter_cmd_1: $ => '`',

    _delimiter_cmd_3: $ => '```',

    string_literal: $ => choice(
      seq(
        $._delimiter_str_1,
        repeat(choice(alias($._str_1_content, $.content), $.escape_sequence, $.string_interpolation)),
        $._end_str,
      ),
      seq(
        $._delimiter_str_3,
        repeat(choice(alias($._str_3_content, $.content), $.escape_sequence, $.string_interpolation)),
        $._end_str,
      ),
    ),

    command_literal: $ => choice(
      seq(
        $._delimiter_cmd_1,
        repeat(choice(alias($._cmd_1_content, $.content), $.escape_sequence, $.string_interpolation)),
        $._end_cmd,
      ),
      seq(
        $._delimiter_cmd_3,
        repeat(choice(alias($._cmd_3_content, $.content), $.escape_sequence, $.string_interpolation)),
        $._end_cmd,
      ),
    ),

    prefixed_string_literal: $ => prec.right(seq(
      field('prefix', $.identifier),
      $._immediate_string_start,
      choice(
        seq($._delimiter_str_1, repeat(choice(alias($._raw_str_1_content, $.content), $.escape_sequence)), $._end_str),
        seq($._delimiter_str_3, repeat(choice(alias($._raw_str_3_content, $.content), $.escape_sequence)), $._end_str),
      ),
      optional(field('suffix', $.identifier)),
    )),

    prefixed_command_literal: $ => prec.right(seq(
      field('prefix', $.identifier),
      $._immediate_command_start,
      choice(
        seq($._delimiter_cmd_1, repeat(choice(alias($._raw_cmd_1_content, $.content), $.escape_sequence)), $._end_cmd),
        seq($._delimiter_cmd_3, repeat(choice(alias($._raw_cmd_3_content, $.content), $.escape_sequence)), $._end_cmd),
      ),
      optional(field('suffix', $.identifier)),
    )),

    string_interpolation: $ => choice(
      seq('$', $.identifier),
      seq('$', $._immediate_paren, '(', $._bracket_form, ')'),
    ),

    operator: $ => choice(
      ':',
      $._pair_operator,
      $._arrow_operator,
      $._comparison_operator,
      $._pipe_right_operator,
      $._pipe_left_operator,
      $._ellipsis_operator,
      $._plus_operator,
      $._times_operator,
      $._rational_operator,
      $._bitshift_operator,
      $._power_operator,
      $._tilde_operator,
      $._type_order_operator,
      $._unary_operator,
      $._unary_plus_operator,
    ),

    _assignment_operator: $ => choice(
      ':=',
      '.=',
      '$=',
      dotted(`\\+=|-=|\\*=|\\/=|\\/\\/=|\\\\=|\\^=|%=|&=|\\|=|<<=|>>=|>>>=|\u00F7=|\u2212=|\u22BB=|[${ranges(ASSIGNMENT_CHARS)}]`),
    ),

    _pair_operator: $ => dotted('=>'),

    _arrow_operator: $ => dotted(`-->|<--|<-->|[${ranges(ARROW_CHARS)}]`),

    _lazy_or_operator: $ => /\.?\|\|/,

    _lazy_and_operator: $ => /\.?&&/,

    _comparison_operator: $ => dotted(`<|>|!=|<=|==|>=|!==|===|[${ranges(COMPARISON_CHARS)}]`),

    _pipe_right_operator: $ => dotted('\\|>'),

    _pipe_left_operator: $ => dotted('<\\|'),

    _ellipsis_operator: $ => new RegExp(`\\.\\.|\\.?[${ranges(ELLIPSIS_CHARS)}]`),

    _plus_operator: $ => dotted(`\\||\\+\\+|[${ranges(PLUS_CHARS)}]`),

    _times_operator: $ => dotted(`[%&*\\/\\\\${ranges(TIMES_CHARS)}]`),

    _rational_operator: $ => dotted('\\/\\/'),

    _bitshift_operator: $ => dotted('<<|>>|>>>'),

    _power_operator: $ => dotted(`\\^|[${ranges(POWER_CHARS)}]`),

    _tilde_operator: $ => dotted('~'),

    _type_order_operator: $ => dotted('<:|>:'),

    _unary_operator: $ => dotted(`[!${ranges(UNARY_CHARS)}]`),

    _unary_plus_operator: $ => dotted(`[+\\-${ranges(UNARY_PLUS_CHARS)}]`),

    _syntax_operator: $ => choice('$', '...', '?', '->', '.'),

    _semicolon: $ => seq(';', repeat(token.immediate(';'))),

    _terminator: $ => choice(/(\r*\n)+/, $._semicolon),

    block_comment: $ => seq(/#=/, $._block_comment_rest),

    // The rest of the line is always the comment's text, even where it
    // begins with `#=`.
    line_comment: $ => seq(/#/, token(prec(1, /[^\n]*/))),
  },
});
