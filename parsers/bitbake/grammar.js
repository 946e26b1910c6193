// BitBake metadata: recipes, include files, classes and configuration files.
// One-line metadata statements and function definitions; shell function
// bodies stay opaque (one token per line), while Python function bodies,
// top-level "def" functions and inline "${@ ... }" expressions are parsed as
// a Python dialect that keeps the "print" and "exec" statements and "<>".

const {commaSep1, sep1, IDENTIFIER_UNICODE_14_0} = require('../python/common');
const python = require('../python/grammar');
const older = require('../python/older_forms');

// A rule of the Python grammar, taken as it stands: the Python blocks of a
// recipe use those rules to the letter.
const fromPython = (name) => () => python.grammar.rules[name];

// Binding levels, loosest first.
const PREC = {
  lambda: -2,
  typed_parameter: -1,
  conditional: -1,

  parenthesized_expression: 1,
  parenthesized_list_splat: 1,
  or: 10,
  and: 11,
  not: 12,
  compare: 13,
  bitwise_or: 14,
  bitwise_and: 15,
  xor: 16,
  shift: 17,
  plus: 18,
  times: 19,
  unary: 20,
  power: 21,
  call: 22,
};

const ASSIGNMENT_OPERATORS = ['=', '?=', '??=', ':=', '+=', '=+', '.=', '=.'];

// A Python name: the name token, the words "match" and "type", and the
// statement words that old code also uses as names.
function name($) {
  return choice(
    $.python_identifier,
    alias(choice('match', 'type'), $.python_identifier),
    prec(-3, alias(choice('print', 'exec', 'async', 'await'), $.python_identifier)),
  );
}

// The pieces of an include path, shown as one node.
function includePath($) {
  return alias(
    repeat1(choice(token(prec(-1, /[^\x00\t\n\v\f\r "${}]+/)), $.variable_expansion)),
    $.include_path,
  );
}

module.exports = grammar({
  name: 'bitbake',

  extras: $ => [
    $.comment,
    $.line_continuation,
    /[\t\n\v\f\r ]/,
  ],

  conflicts: $ => [
    [$.primary_expression, $.pattern],
    [$.primary_expression, $.list_splat_pattern],
    [$.tuple, $.tuple_pattern],
    [$.list, $.list_pattern],
    [$.with_item, $._collection_elements],
    [$.named_expression, $.as_pattern],
    [$.print_statement, $.primary_expression],
  ],

  supertypes: $ => [
    $.expression,
    $.primary_expression,
    $.pattern,
    $.parameter,
  ],

  externals: $ => [
    $._concat,
    $._newline,
    $._indent,
    $._dedent,
    $.string_start,
    $._string_content,
    $.escape_interpolation,
    $.string_end,

    // Read by the scanner, never produced by it: an open bracket suppresses
    // line ends.
    $.comment,
    ']',
    ')',
    '}',

    $.shell_content,
  ],

  rules: {
    recipe: $ => repeat(seq(
      choice(
        $.variable_assignment,
        $.unset_statement,
        $.inherit_directive,
        $.include_directive,
        $.require_directive,
        $.export_statement,
        $.overrides_statement,
        $.export_functions_statement,
        $.addtask_statement,
        $.deltask_statement,
        $.addhandler_statement,
        $.anonymous_python_function,
        $.function_definition,
        $.python_function_definition,
      ),
      choice(/(\r*\n)+/, '\0'),
    )),

    variable_assignment: $ => seq(
      choice($.identifier, $.concatenation),
      optional(choice($.variable_flag, $.override, $.variable_expansion)),
      field('operator', choice(...ASSIGNMENT_OPERATORS)),
      $.literal,
    ),

    literal: $ => choice($.identifier, $.string),

    variable_flag: $ => seq('[', choice('noexec', $.flag), ']'),

    override: $ => repeat1(seq(
      ':',
      choice(
        seq($.identifier, optional($.variable_flag)),
        $.variable_expansion,
        $.concatenation,
        'append',
        'prepend',
        'remove',
      ),
    )),

    unset_statement: $ => seq('unset', $.identifier, optional($.variable_flag)),

    inherit_directive: $ => seq(
      'inherit',
      repeat1(choice($.inherit_path, $.inline_python, $.variable_expansion, 'INHERIT')),
    ),

    include_directive: $ => seq('include', includePath($)),

    require_directive: $ => seq('require', includePath($)),

    export_statement: $ => seq('export', choice($.identifier, $.variable_assignment)),

    overrides_statement: $ => seq(
      'OVERRIDES',
      '=',
      '"',
      sep1($.identifier, ':'),
      '"',
    ),

    export_functions_statement: $ => seq('EXPORT_FUNCTIONS', repeat1($.identifier)),

    addtask_statement: $ => seq(
      'addtask',
      $.identifier,
      optional(choice(
        seq('after', repeat1($.identifier), optional(seq('before', repeat1($.identifier)))),
        seq('before', repeat1($.identifier), optional(seq('after', repeat1($.identifier)))),
      )),
    ),

    deltask_statement: $ => seq('deltask', $.identifier),

    addhandler_statement: $ => seq('addhandler', $.identifier),

    anonymous_python_function: $ => seq(
      optional('fakeroot'),
      'python',
      optional(seq($.identifier, optional($.override))),
      '(',
      ')',
      '{',
      $._python_body,
      '}',
    ),

    function_definition: $ => seq(
      optional('fakeroot'),
      $.identifier,
      optional($.override),
      '(',
      ')',
      '{',
      repeat(choice($.shell_content, $.inline_python, $.function_definition)),
      '}',
    ),

    python_function_definition: $ => seq(
      'def',
      field('name', $.python_identifier),
      field('parameters', $.parameters),
      optional(seq('->', field('return_type', $.type))),
      ':',
      field('body', $._python_body),
    ),

    // Metadata strings: "#" is text in them, and a quote or "$" right after
    // a backslash is text in a double-quoted one.
    string: $ => choice(
      seq(
        '"',
        repeat(choice(
          alias(token(prec(1, /([^\x00"$\\]|\\+[^\x00\\])+\\*|\\+/)), $.string_content),
          alias('$', $.string_content),
          /"[^\x00\t\n\v\f\r "$\\]+"/,
          '$BB_ENV_PASSTHROUGH',
          '$BB_ENV_PASSTHROUGH_ADDITIONS',
          $.inline_python,
          $.variable_expansion,
        )),
        '"',
      ),
      seq(
        '\'',
        repeat(choice(
          alias(token(prec(1, /([^\x00'$\\]|\\\r?\n)+/)), $.string_content),
          /[^\x00'$\\]+/,
          '$BB_ENV_PASSTHROUGH',
          '$BB_ENV_PASSTHROUGH_ADDITIONS',
          $.inline_python,
          $.variable_expansion,
        )),
        '\'',
      ),
    ),

    inline_python: $ => seq('${@', $.expression, '}'),

    variable_expansion: $ => seq('${', optional($.identifier), '}'),

    flag: _ => /[^\x00\n\r \]]+/,

    inherit_path: _ => /[^\x00\n\r $][^\x00\n\r ]+/,

    // Python

    _python_body: $ => choice(
      seq($._indent, $.block),
      alias($._simple_statements, $.block),
      alias($._newline, $.block),
    ),

    block: fromPython('block'),

    _statement: $ => choice(
      $._simple_statements,
      $.python_function_definition,
      $.if_statement,
      $.for_statement,
      $.while_statement,
      $.try_statement,
      $.with_statement,
    ),

    _simple_statements: $ => seq(
      sep1(choice(
        $.import_statement,
        $.future_import_statement,
        $.import_from_statement,
        $.print_statement,
        $.assert_statement,
        $.expression_statement,
        $.return_statement,
        $.delete_statement,
        $.raise_statement,
        $.pass_statement,
        $.break_statement,
        $.continue_statement,
        $.global_statement,
        $.nonlocal_statement,
        $.exec_statement,
      ), ';'),
      optional(';'),
      $._newline,
    ),

    import_statement: older.import_statement,

    _import_list: fromPython('_import_list'),

    import_prefix: fromPython('import_prefix'),

    relative_import: fromPython('relative_import'),

    future_import_statement: fromPython('future_import_statement'),

    import_from_statement: older.import_from_statement,

    aliased_import: $ => seq(
      field('name', $.dotted_name),
      'as',
      field('alias', $.python_identifier),
    ),

    wildcard_import: fromPython('wildcard_import'),

    print_statement: fromPython('print_statement'),

    chevron: fromPython('chevron'),

    assert_statement: fromPython('assert_statement'),

    expression_statement: $ => choice(
      seq(commaSep1($.expression), optional(',')),
      $.assignment,
      $.augmented_assignment,
      $.yield,
    ),

    named_expression: fromPython('named_expression'),

    _named_expression_lhs: $ => name($),

    return_statement: $ => seq('return', optional(choice($.expression, $.expression_list))),

    delete_statement: $ => seq('del', choice($.expression, $.expression_list)),

    raise_statement: $ => seq(
      'raise',
      optional(choice($.expression, $.expression_list)),
      optional(seq('from', field('cause', $.expression))),
    ),

    pass_statement: fromPython('pass_statement'),
    break_statement: fromPython('break_statement'),
    continue_statement: fromPython('continue_statement'),

    global_statement: $ => seq('global', commaSep1($.python_identifier)),

    nonlocal_statement: $ => seq('nonlocal', commaSep1($.python_identifier)),

    exec_statement: $ => seq(
      'exec',
      field('code', choice($.python_string, $.python_identifier)),
      optional(seq('in', commaSep1($.expression))),
    ),

    if_statement: $ => seq(
      'if',
      field('condition', $.expression),
      ':',
      field('consequence', $._python_body),
      repeat(field('alternative', $.elif_clause)),
      optional(field('alternative', $.else_clause)),
    ),

    elif_clause: $ => seq(
      'elif',
      field('condition', $.expression),
      ':',
      field('consequence', $._python_body),
    ),

    else_clause: $ => seq('else', ':', field('body', $._python_body)),

    for_statement: $ => seq(
      optional('async'),
      'for',
      field('left', choice($.pattern, $.pattern_list)),
      'in',
      field('right', choice($.expression, $.expression_list)),
      ':',
      field('body', $._python_body),
      optional(field('alternative', $.else_clause)),
    ),

    while_statement: $ => seq(
      'while',
      field('condition', $.expression),
      ':',
      field('body', $._python_body),
      optional(field('alternative', $.else_clause)),
    ),

    try_statement: $ => seq(
      'try',
      ':',
      field('body', $._python_body),
      choice(
        seq(repeat1($.except_clause), optional($.else_clause), optional($.finally_clause)),
        seq(repeat1($.except_group_clause), optional($.else_clause), optional($.finally_clause)),
        $.finally_clause,
      ),
    ),

    except_clause: $ => seq(
      'except',
      optional(seq($.expression, optional(seq(',', $.expression)))),
      ':',
      $._python_body,
    ),

    except_group_clause: $ => seq(
      'except*',
      $.expression,
      optional(seq(',', $.expression)),
      ':',
      $._python_body,
    ),

    finally_clause: $ => seq('finally', ':', $._python_body),

    with_statement: $ => seq(
      optional('async'),
      'with',
      $.with_clause,
      ':',
      field('body', $._python_body),
    ),

    with_clause: fromPython('with_clause'),

    with_item: fromPython('with_item'),

    parameters: fromPython('parameters'),

    lambda_parameters: fromPython('lambda_parameters'),

    list_splat: older.list_splat,

    dictionary_splat: older.dictionary_splat,

    type_parameter: $ => seq('[', commaSep1($.type), ']'),

    parenthesized_list_splat: fromPython('parenthesized_list_splat'),

    argument_list: older.argument_list,

    expression_list: fromPython('expression_list'),

    dotted_name: $ => prec(1, sep1($.python_identifier, '.')),

    _parameters: fromPython('_parameters'),

    _patterns: fromPython('_patterns'),

    parameter: $ => choice(
      $.python_identifier,
      $.typed_parameter,
      $.default_parameter,
      $.typed_default_parameter,
      $.list_splat_pattern,
      $.tuple_pattern,
      $.keyword_separator,
      $.positional_separator,
      $.dictionary_splat_pattern,
    ),

    pattern: $ => choice(
      name($),
      $.subscript,
      $.attribute,
      $.list_splat_pattern,
      $.tuple_pattern,
      $.list_pattern,
    ),

    tuple_pattern: fromPython('tuple_pattern'),

    list_pattern: fromPython('list_pattern'),

    default_parameter: $ => seq(
      field('name', choice($.python_identifier, $.tuple_pattern)),
      '=',
      field('value', $.expression),
    ),

    typed_default_parameter: $ => prec(PREC.typed_parameter, seq(
      field('name', $.python_identifier),
      ':',
      field('type', $.type),
      '=',
      field('value', $.expression),
    )),

    list_splat_pattern: $ => seq('*', choice(name($), $.attribute, $.subscript)),

    dictionary_splat_pattern: $ => seq('**', choice(name($), $.attribute, $.subscript)),

    as_pattern: fromPython('as_pattern'),

    _expression_within_for_in_clause: fromPython('_expression_within_for_in_clause'),

    expression: fromPython('expression'),

    primary_expression: $ => choice(
      $.binary_operator,
      name($),
      alias($.identifier, $.python_identifier),
      $.python_string,
      $.concatenated_string,
      $.integer,
      $.float,
      $.true,
      $.false,
      $.none,
      $.ellipsis,
      $.unary_operator,
      $.attribute,
      $.subscript,
      $.call,
      $.list,
      $.list_comprehension,
      $.dictionary,
      $.dictionary_comprehension,
      $.set,
      $.set_comprehension,
      $.tuple,
      $.parenthesized_expression,
      $.generator_expression,
      $.await,
      alias($.list_splat_pattern, $.list_splat),
    ),

    not_operator: fromPython('not_operator'),

    boolean_operator: fromPython('boolean_operator'),

    binary_operator: $ => {
      const table = [
        [prec.left, '+', PREC.plus],
        [prec.left, '-', PREC.plus],
        [prec.left, '*', PREC.times],
        [prec.left, '@', PREC.times],
        [prec.left, '/', PREC.times],
        [prec.left, '%', PREC.times],
        [prec.left, '//', PREC.times],
        [prec.right, '**', PREC.power],
        [prec.left, '|', PREC.bitwise_or],
        [prec.left, '&', PREC.bitwise_and],
        [prec.left, '^', PREC.xor],
        [prec.left, '<<', PREC.shift],
        [prec.left, '>>', PREC.shift],
      ];
      return choice(...table.map(([fn, operator, level]) => fn(level, seq(
        field('left', $.primary_expression),
        field('operator', operator),
        field('right', $.primary_expression),
      ))));
    },

    unary_operator: fromPython('unary_operator'),

    comparison_operator: older.comparison_operator,

    lambda: $ => prec(PREC.lambda, seq(
      'lambda',
      optional(field('parameters', $.lambda_parameters)),
      ':',
      field('body', $.expression),
    )),

    lambda_within_for_in_clause: $ => seq(
      'lambda',
      optional(field('parameters', $.lambda_parameters)),
      ':',
      field('body', $._expression_within_for_in_clause),
    ),

    assignment: $ => seq(
      field('left', choice($.pattern, $.pattern_list)),
      choice(
        seq('=', field('right', $._right_hand_side)),
        seq(':', field('type', $.type)),
        seq(':', field('type', $.type), '=', field('right', $._right_hand_side)),
      ),
    ),

    augmented_assignment: $ => seq(
      field('left', choice($.pattern, $.pattern_list)),
      field('operator', choice(
        '+=', '-=', '*=', '/=', '@=', '//=', '%=', '**=', '>>=', '<<=', '&=', '^=', '|=',
      )),
      field('right', $._right_hand_side),
    ),

    pattern_list: fromPython('pattern_list'),

    _right_hand_side: fromPython('_right_hand_side'),

    yield: $ => prec.right(seq(
      'yield',
      choice(seq('from', $.expression), optional(choice($.expression, $.expression_list))),
    )),

    attribute: $ => prec(PREC.call, seq(
      field('object', $.primary_expression),
      '.',
      field('attribute', $.python_identifier),
    )),

    subscript: fromPython('subscript'),

    slice: fromPython('slice'),

    ellipsis: fromPython('ellipsis'),

    call: fromPython('call'),

    typed_parameter: $ => prec(PREC.typed_parameter, seq(
      choice($.python_identifier, $.list_splat_pattern, $.dictionary_splat_pattern),
      ':',
      field('type', $.type),
    )),

    type: fromPython('type'),

    splat_type: $ => prec(1, seq(choice('*', '**'), $.python_identifier)),

    generic_type: $ => prec(1, seq($.python_identifier, $.type_parameter)),

    union_type: fromPython('union_type'),

    constrained_type: fromPython('constrained_type'),

    member_type: $ => seq($.type, '.', $.python_identifier),

    keyword_argument: $ => seq(
      field('name', name($)),
      '=',
      field('value', $.expression),
    ),

    list: fromPython('list'),

    set: fromPython('set'),

    tuple: fromPython('tuple'),

    dictionary: fromPython('dictionary'),

    pair: fromPython('pair'),

    list_comprehension: older.list_comprehension,

    dictionary_comprehension: older.dictionary_comprehension,

    set_comprehension: older.set_comprehension,

    generator_expression: older.generator_expression,

    _comprehension_clauses: fromPython('_comprehension_clauses'),

    parenthesized_expression: fromPython('parenthesized_expression'),

    _collection_elements: fromPython('_collection_elements'),

    for_in_clause: $ => prec.left(seq(
      optional('async'),
      'for',
      field('left', choice($.pattern, $.pattern_list)),
      'in',
      field('right', commaSep1($._expression_within_for_in_clause)),
      optional(','),
    )),

    if_clause: fromPython('if_clause'),

    conditional_expression: fromPython('conditional_expression'),

    concatenated_string: $ => seq($.python_string, repeat1($.python_string)),

    python_string: $ => seq(
      $.string_start,
      repeat(choice($.interpolation, $.string_content)),
      $.string_end,
    ),

    string_content: $ => prec.right(repeat1(choice(
      $._string_content,
      $.escape_sequence,
      $._not_escape_sequence,
      $.escape_interpolation,
    ))),

    interpolation: fromPython('interpolation'),

    _f_expression: fromPython('_f_expression'),

    escape_sequence: _ => token.immediate(prec(1, seq(
      '\\',
      choice(
        /u[a-fA-F\d]{4}/,
        /U[a-fA-F\d]{8}/,
        /x[a-fA-F\d]{2}/,
        /\d{3}/,
        /\r?\n/,
        /['"abfrntv\\]/,
        /N\{[^\x00}]+\}/,
      ),
    ))),

    format_specifier: $ => seq(
      ':',
      repeat(choice(
        token(prec(1, /[^\x00{}\n]+/)),
        alias($.interpolation, $.format_expression),
      )),
    ),

    type_conversion: fromPython('type_conversion'),

    integer: _ => token(choice(
      seq(choice('0x', '0X'), repeat1(/_?[A-Fa-f0-9]+/), optional(/[Ll]/)),
      seq(choice('0o', '0O'), repeat1(/_?[0-7]+/), optional(/[Ll]/)),
      seq(choice('0b', '0B'), repeat1(/_?[0-1]+/), optional(/[Ll]/)),
      seq(repeat1(/[0-9]+_?/), optional(/[LlJj]/)),
    )),

    float: _ => {
      const digits = repeat1(/[0-9]+_?/);
      const exponent = seq(/[eE][\+-]?/, digits);
      return token(seq(
        choice(
          seq(digits, '.', optional(digits), optional(exponent)),
          seq(optional(digits), '.', digits, optional(exponent)),
          seq(digits, exponent),
        ),
        optional(/[LlJj]/),
      ));
    },

    python_identifier: _ => IDENTIFIER_UNICODE_14_0,

    true: fromPython('true'),
    false: fromPython('false'),
    none: fromPython('none'),

    await: fromPython('await'),

    comment: _ => token(seq('#', /[^\x00\n]*/)),

    line_continuation: fromPython('line_continuation'),

    // Names and unquoted values; a word with a dot in it is only a part of a
    // concatenation. The words come after the Python tokens, so that a
    // Python number or name of the same length wins over a word.
    identifier: _ => /[a-zA-Z0-9_-]+/,

    // Parts written against each other; the scanner's joint stands between
    // them, and a last one before an operator such as "?=".
    concatenation: $ => {
      const part = choice(
        $.identifier,
        alias(/[a-zA-Z0-9_.-]+/, $.identifier),
        $.variable_expansion,
      );
      return prec.right(seq(part, repeat1(seq($._concat, part)), optional($._concat)));
    },

    _not_escape_sequence: older._not_escape_sequence,

    positional_separator: fromPython('positional_separator'),
    keyword_separator: fromPython('keyword_separator'),
  },
});
