// Eiffel: one class per source file, with its clauses, features,
// contracts, instructions and expressions. Table-driven: the keyword lexer
// decides keywords from the word token, and every keyword below is reserved
// wherever a word may be read.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  equality: 1,
  implies: 2,
  or: 3,
  and: 4,
  comparison: 5,
  plus_minus: 6,
  mul_div: 7,
  caret: 8,
  free: 9,
  unary: 10,
  postfix: 11,
  typed_constant: 12,
};

// The actual arguments of an agent, open ones included.
const agentActuals = $ => seq(
  '(',
  optional(commaSep1(choice($._agent_actual, $.placeholder))),
  ')',
);

// Instructions with optional semicolons between and around them.
const compound = $ => repeat(choice($._instruction, ';'));

module.exports = grammar({
  name: 'eiffel',

  extras: $ => [$.comment, /\s/],

  word: $ => $._id,

  conflicts: $ => [
    // A word followed by "," in tuple brackets: a type list or named
    // parameters, until ":" or "]" decides.
    [$.class_name, $.identifier],
  ],

  reserved: {
    global: $ => [
      'class', 'end', 'convert', 'create', 'inherit', 'select', 'export',
      'all', 'rename', 'as', 'alias', 'not', 'redefine', 'undefine',
      'separate', 'frozen', 'invariant', 'feature', 'assign', 'obsolete',
      'rescue', 'local', 'require', 'else', 'ensure', 'then', 'only',
      'deferred', 'attribute', 'external', 'do', 'once', 'retry', 'check',
      'debug', 'across', 'from', 'until', 'loop', 'variant', 'inspect', 'when',
      'if', 'elseif', 'Result', 'and', 'or', 'xor', 'implies', 'old',
      'Precursor', 'Current', 'agent', 'Void', 'TUPLE', 'like', 'expanded',
      'note', 'True', 'False',
    ],
  },

  rules: {
    source_file: $ => optional($.class_declaration),

    // The line end that ends a comment belongs to it; a lone carriage
    // return does not.
    comment: _ => /--[^\r\n\x00]*(\r?\n)?/,

    // Comments after a feature header, opened by the header's line end or
    // by a comment on the header's line.
    _header_comment: $ => seq(
      choice(alias($.comment, $.header_comment), choice('\r\n', '\n')),
      repeat(alias($.comment, $.header_comment)),
      optional(choice(token(prec(1, '\r\n')), token(prec(1, '\n')))),
    ),

    class_declaration: $ => seq(
      optional($.notes),
      optional(field('mark', $.header_mark)),
      'class',
      $.class_name,
      optional($.formal_generics),
      optional($.obsolete),
      repeat($.inheritance),
      repeat($.creation_clause),
      optional($.converters),
      repeat($.feature_clause),
      optional($.invariant),
      optional($.notes),
      'end',
    ),

    converters: $ => seq('convert', commaSep1($.converter)),

    converter: $ => choice($.conversion_procedure, $.conversion_query),

    conversion_procedure: $ => seq($.identifier, '(', '{', $._type_list, '}', ')'),

    conversion_query: $ => seq($.identifier, ':', '{', $._type_list, '}'),

    creation_clause: $ => seq(
      'create',
      optional($.clients),
      optional($._header_comment),
      commaSep1($.identifier),
    ),

    inheritance: $ => seq('inherit', optional($.non_conformance), repeat($.parent)),

    non_conformance: _ => seq('{', 'NONE', '}'),

    parent: $ => seq($.class_type, optional($.feature_adaptation)),

    feature_adaptation: $ => seq(
      repeat1(choice($.undefine, $.redefine, $.rename, $.new_exports, $.select)),
      'end',
    ),

    select: $ => seq('select', commaSep1($.identifier)),

    new_exports: $ => seq('export', repeat($.new_export_item)),

    new_export_item: $ => seq(
      $.clients,
      optional($._header_comment),
      choice('all', commaSep1($.identifier)),
    ),

    rename: $ => seq('rename', commaSep1($.rename_pair)),

    rename_pair: $ => seq($.identifier, 'as', $.extended_feature_name),

    extended_feature_name: $ => seq(
      $.identifier,
      optional(seq('alias', $._manifest_string, optional('convert'))),
    ),

    unary: $ => choice($.unary_not, $.unary_plus_minus, $.free_operator),

    unary_not: _ => 'not',

    unary_plus_minus: _ => choice('+', '-'),

    redefine: $ => seq('redefine', commaSep1($.identifier)),

    undefine: $ => seq('undefine', commaSep1($.identifier)),

    class_type: $ => seq(
      optional($.separate_mark),
      optional($.attachment_mark),
      $.class_name,
      optional($.actual_generics),
    ),

    separate_mark: _ => 'separate',

    attachment_mark: _ => choice('attached', 'detachable'),

    actual_generics: $ => seq('[', $._type_list, ']'),

    formal_generics: $ => seq('[', commaSep1($.formal_generic), ']'),

    formal_generic: $ => seq(optional('frozen'), $.class_name, optional($.constraint)),

    constraint: $ => seq('->', $.constraining_types, optional($.constraint_creators)),

    constraining_types: $ => choice($.single_constraint, $.multiple_constraint),

    single_constraint: $ => seq($._type, optional(seq($.rename, 'end'))),

    multiple_constraint: $ => seq('{', commaSep1($.single_constraint), '}'),

    constraint_creators: $ => seq('create', commaSep1($.identifier), 'end'),

    invariant: $ => seq('invariant', repeat($.assertion_clause)),

    assertion_clause: $ => seq(
      optional($.tag_mark),
      choice($.expression, $.object_free_assertion, $.comment),
      optional(';'),
    ),

    tag_mark: $ => seq($.tag, ':'),

    object_free_assertion: _ => 'class',

    feature_clause: $ => seq(
      'feature',
      optional($.clients),
      optional($._header_comment),
      field('declarations', repeat($.feature_declaration)),
    ),

    clients: $ => seq('{', optional(commaSep1($.class_name)), '}'),

    // A "note" after an attribute's type begins the class's closing notes.
    feature_declaration: $ => prec.left(choice(
      seq(
        commaSep1($.new_feature),
        optional($.formal_arguments),
        optional($._query_mark),
        optional($._header_comment),
        optional($.obsolete),
        $.attribute_or_routine,
        repeat(';'),
      ),
      seq(commaSep1($.new_feature), $._query_mark, optional($._header_comment)),
      seq(
        commaSep1($.new_feature),
        $._query_mark,
        $.explicit_value,
        optional($._header_comment),
      ),
    )),

    assigner_mark: $ => seq('assign', $.identifier),

    explicit_value: $ => seq('=', choice(
      $._manifest_constant,
      $._manifest_value,
      $._manifest_string,
      $.boolean_constant,
      $.character_constant,
      $.integer_constant,
      $.real_constant,
      $.manifest_array,
    )),

    new_feature: $ => seq(optional('frozen'), $.extended_feature_name, optional('\0')),

    obsolete: $ => seq('obsolete', $._manifest_string),

    attribute_or_routine: $ => seq(
      optional($.notes),
      optional($.precondition),
      optional($.local_declarations),
      $.feature_body,
      optional($.postcondition),
      optional($.rescue),
      'end',
    ),

    rescue: $ => seq('rescue', compound($)),

    retry: _ => 'retry',

    local_declarations: $ => seq('local', optional($._entity_declaration_list)),

    // "once" after the assertions begins a once routine, not a once string.
    precondition: $ => prec.left(seq('require', optional('else'), repeat($.assertion_clause))),

    postcondition: $ => seq(
      'ensure',
      optional('then'),
      repeat($.assertion_clause),
      optional($.only),
    ),

    only: $ => seq('only', commaSep1($.identifier)),

    feature_body: $ => choice($.effective_routine, $.attribute, 'deferred'),

    attribute: $ => seq('attribute', compound($)),

    effective_routine: $ => choice($.internal, $.external),

    external: $ => seq(
      'external',
      $._manifest_string,
      optional(seq('alias', $._manifest_string)),
    ),

    internal: $ => seq($.routine_mark, compound($)),

    routine_mark: $ => choice('do', $.once),

    // Parenthesized strings after "once" and "debug" are their keys, not an
    // instruction.
    once: $ => prec.right(1, seq(
      'once',
      optional(seq('(', optional(commaSep1($._manifest_string)), ')')),
    )),

    _instruction: $ => choice(
      $.call,
      $.assignment,
      $.creation,
      $.conditional,
      $.multi_branch,
      $.loop,
      $.debug,
      $.check,
      $.precursor,
      $.retry,
      $.separate,
    ),

    separate: $ => seq(
      'separate',
      $.expression, 'as', $.identifier,
      repeat(seq(',', $.expression, 'as', $.identifier)),
      'then',
      compound($),
      'end',
    ),

    check: $ => seq(
      'check',
      repeat($.assertion_clause),
      optional($.notes),
      optional(seq('then', compound($))),
      'end',
    ),

    debug: $ => prec(1, seq(
      'debug',
      optional(seq('(', optional(commaSep1($._manifest_string)), ')')),
      compound($),
      'end',
    )),

    loop: $ => choice(
      seq(
        optional($.iteration),
        optional($.initialization),
        optional($.invariant),
        optional($.exit_condition),
        $.loop_body,
        optional($.variant),
        'end',
      ),
      seq('⟳', $.identifier, ':', $.expression, '¦', compound($), '⟲'),
    ),

    quantifier_loop: $ => choice(
      seq($.iteration, $.quantifier_loop_body, 'end'),
      seq(choice('∀', '∃'), $.identifier, ':', $.expression, '¦', $.expression),
    ),

    quantifier_loop_body: $ => seq(choice('all', 'some'), $.expression),

    iteration: $ => seq('across', $.expression, 'as', $.identifier),

    // A loop may begin with any of its clauses: the clause keywords after a
    // compound continue the enclosing loop.
    initialization: $ => prec.left(seq('from', compound($))),

    exit_condition: $ => seq('until', $.expression),

    loop_body: $ => seq('loop', compound($)),

    variant: $ => seq('variant', optional($.tag_mark), $.expression),

    multi_branch: $ => seq(
      'inspect',
      $.expression,
      repeat($.when_part),
      optional($.else_part),
      'end',
    ),

    multi_branch_expression: $ => seq(
      'inspect',
      $.expression,
      repeat($.when_part_expression),
      optional($.else_part_expression),
      'end',
    ),

    when_part_expression: $ => seq('when', commaSep1($.choice), 'then', $.expression),

    when_part: $ => seq('when', commaSep1($.choice), 'then', compound($)),

    choice: $ => choice($._constant, $.class_constant, $.constant_interval, $.identifier),

    class_constant: $ => seq($.manifest_type, '.', $.identifier),

    constant_interval: $ => seq(
      choice($._constant, $.class_constant, $.identifier),
      '..',
      choice($._constant, $.class_constant, $.identifier),
    ),

    conditional: $ => seq(
      'if',
      $.then_part,
      repeat(seq('elseif', $.then_part)),
      optional($.else_part),
      'end',
    ),

    then_part: $ => seq($.expression, 'then', compound($)),

    else_part: $ => seq('else', compound($)),

    else_part_expression: $ => seq('else', $.expression),

    conditional_expression: $ => seq(
      'if',
      $.then_part_expression,
      repeat(seq('elseif', $.then_part_expression)),
      $.else_part_expression,
      'end',
    ),

    then_part_expression: $ => seq($.expression, 'then', $.expression),

    assignment: $ => seq(
      choice($.call, $.bracket_expression, $.result),
      choice(':=', '?='),
      $.expression,
    ),

    result: _ => 'Result',

    call: $ => prec(PREC.postfix, choice(
      $.unqualified_call,
      seq(
        choice($.call, $.bracket_expression, $.current, $.result, $.manifest_type, $.at_cursor),
        '.',
        $.unqualified_call,
      ),
      seq('(', $.expression, ')', '.', $.unqualified_call),
    )),

    creation: $ => prec.right(seq(
      'create',
      optional($.manifest_type),
      choice($.identifier, $.result),
      optional(seq('.', $.unqualified_call)),
    )),

    unqualified_call: $ => prec.right(seq($.identifier, optional($.actuals))),

    actuals: $ => seq('(', commaSep1($.expression), ')'),

    expression: $ => choice(
      $.operator_expression,
      $.equality,
      $.old,
      $.object_test,
      $.call,
      $.bracket_expression,
      $.precursor,
      $.creation_expression,
      $.conditional_expression,
      $.multi_branch_expression,
      $.quantifier_loop,
      $.agent,
      $.address,
      $.parenthesized,
      $.manifest_tuple,
      $.manifest_array,
      $.once_string,
      $.current,
      $.result,
      $.void,
      $._manifest_constant,
      $._manifest_value,
      $._manifest_string,
      $.boolean_constant,
      $.character_constant,
      $.integer_constant,
      $.real_constant,
    ),

    creation_expression: $ => prec.right(seq(
      'create',
      $.manifest_type,
      optional(seq('.', $.unqualified_call)),
    )),

    bracket_expression: $ => prec(PREC.postfix, seq(
      choice(
        $.call,
        $.bracket_expression,
        $.current,
        $.result,
        $.at_cursor,
        $.manifest_type,
        $.manifest_tuple,
        $.manifest_array,
        $.once_string,
        $._manifest_constant,
        $._manifest_value,
        $._manifest_string,
        $.boolean_constant,
        $.character_constant,
        $.integer_constant,
        $.real_constant,
        seq('(', $.expression, ')'),
      ),
      '[',
      commaSep1($.expression),
      ']',
    )),

    manifest_tuple: $ => seq('[', commaSep1($.expression), ']'),

    once_string: $ => seq('once', $._manifest_string),

    operator_expression: $ => choice(
      prec(PREC.unary, seq($.unary, $.expression)),
      prec.left(PREC.implies, seq($.expression, $.binary_implies, $.expression)),
      prec.left(PREC.or, seq($.expression, $.binary_or, $.expression)),
      prec.left(PREC.and, seq($.expression, $.binary_and, $.expression)),
      prec.left(PREC.comparison, seq($.expression, $.binary_comparison, $.expression)),
      prec.left(PREC.plus_minus, seq($.expression, $.binary_plus_minus, $.expression)),
      prec.left(PREC.mul_div, seq($.expression, $.binary_mul_div, $.expression)),
      prec.right(PREC.caret, seq($.expression, $.binary_caret, $.expression)),
      prec.left(PREC.free, seq($.expression, $.free_operator, $.expression)),
    ),

    // The operator's tail follows its first character directly.
    free_operator: _ => seq(
      choice('#', '|', '&'),
      token.immediate(/[#&*+\-./0-9<=>A-Z\\a-z|]*/),
    ),

    binary_plus_minus: _ => choice('+', '-'),

    binary_mul_div: _ => choice('*', '/', '//', '\\\\'),

    binary_caret: _ => '^',

    binary_comparison: _ => choice('<', '<=', '>=', '>'),

    binary_and: _ => choice('and', 'and then'),

    binary_or: _ => choice('or', 'or else', 'xor'),

    binary_implies: _ => choice('implies', '⇒'),

    old: $ => prec.left(PREC.equality, seq('old', $.expression)),

    parenthesized: $ => seq('(', $.expression, ')'),

    equality: $ => prec.left(PREC.equality, seq($.expression, $.comparison, $.expression)),

    comparison: _ => choice('=', '/=', '~', '/~'),

    current: _ => 'Current',

    void: _ => 'Void',

    precursor: $ => prec.right(seq(
      'Precursor',
      optional(seq('{', $.class_name, '}')),
      optional($.actuals),
    )),

    // The tested expression extends over every operator but the equality
    // ones; an "as" after it names the test's local.
    object_test: $ => choice(
      prec.left(PREC.equality, seq('attached', optional($.manifest_type), $.expression)),
      prec(PREC.postfix, seq(
        'attached',
        optional($.manifest_type),
        $.expression,
        'as',
        $.identifier,
      )),
    ),

    address: $ => seq('$', $.identifier),

    at_cursor: $ => seq('@', $.identifier),

    agent: $ => choice($.call_agent, $.inline_agent),

    inline_agent: $ => prec.right(seq(
      'agent',
      optional($.formal_arguments),
      optional(seq(':', $._type)),
      $.attribute_or_routine,
      optional(agentActuals($)),
    )),

    call_agent: $ => seq(
      'agent',
      optional(seq($.agent_target, '.')),
      $.agent_unqualified,
    ),

    agent_target: $ => prec(1, choice($.identifier, $.manifest_type, $.parenthesized)),

    agent_unqualified: $ => prec.right(seq($.identifier, optional(agentActuals($)))),

    _agent_actual: $ => $.expression,

    placeholder: $ => seq(optional($.manifest_type), '?'),

    manifest_array: $ => seq('<<', optional(commaSep1($.expression)), '>>'),

    formal_arguments: $ => seq('(', optional($._entity_declaration_list), ')'),

    _entity_declaration_list: $ => seq(
      $.entity_declaration_group,
      repeat(seq(optional(';'), $.entity_declaration_group)),
    ),

    entity_declaration_group: $ => seq(commaSep1($.identifier), ':', $._type),

    _type: $ => choice($.class_type, $.tuple_type, $.anchored),

    _type_list: $ => commaSep1($._type),

    _query_mark: $ => seq(':', $._type, optional($.assigner_mark)),

    tuple_type: $ => seq(
      optional($.separate_mark),
      optional($.attachment_mark),
      alias('TUPLE', $.class_name),
      optional(seq('[', $.tuple_parameter_list, ']')),
    ),

    tuple_parameter_list: $ => choice($._type_list, $._entity_declaration_list),

    anchored: $ => seq(
      optional($.separate_mark),
      optional($.attachment_mark),
      'like',
      choice($.call, $.current),
    ),

    header_mark: _ => choice('deferred', 'expanded', 'frozen', 'once'),

    notes: $ => seq('note', repeat($.note_entry)),

    note_entry: $ => seq($.tag, ':', commaSep1(choice(
      $.identifier,
      $._manifest_constant,
      $._manifest_value,
      $._manifest_string,
      $.boolean_constant,
      $.character_constant,
      $.integer_constant,
      $.real_constant,
      $.manifest_array,
    ))),

    _constant: $ => choice(
      $._manifest_constant,
      $._manifest_value,
      $._manifest_string,
      $.boolean_constant,
      $.character_constant,
      $.integer_constant,
      $.real_constant,
      $.manifest_array,
    ),

    // A typed constant such as {INTEGER_8} 5.
    _manifest_constant: $ => prec.left(PREC.typed_constant, seq($.manifest_type, choice(
      $._manifest_value,
      $._manifest_string,
      $.boolean_constant,
      $.character_constant,
      $.integer_constant,
      $.real_constant,
      $.manifest_array,
      $.manifest_type,
    ))),

    // Where a string or a type may stand directly, it does.
    _manifest_value: $ => prec(-1, choice($._manifest_string, $.manifest_type)),

    manifest_type: $ => seq('{', $._type, '}'),

    _manifest_string: $ => choice($.basic_manifest_string, $.verbatim_string),

    // Each line: its leading blanks, then its text, an empty line, or a
    // "]" that does not close the string and the rest of the line.
    verbatim_string: $ => seq(
      $.verbatim_string_opener,
      optional(alias(repeat1(seq(
        token.immediate(prec(1, /[ \t]*/)),
        choice(
          seq(token.immediate(']'), choice(
            token.immediate(prec(1, /[^"\r\n][^\n]*\n/)),
            '\n',
            '\r',
          )),
          token.immediate(prec(1, /[^\]\r\n][^\n]*\n/)),
          token.immediate(prec(1, /\r?\n/)),
        ),
      )), $.verbatim_string_content)),
      $.verbatim_string_closer,
    ),

    verbatim_string_closer: _ => seq(
      token.immediate(prec(1, /[ \t]*/)),
      token.immediate(prec(1, ']"')),
    ),

    verbatim_string_opener: _ => token(seq('"[', /[ \t]*/, /\r?\n/)),

    basic_manifest_string: $ => seq('"', optional($.string_content), '"'),

    string_content: $ => repeat1(choice(
      alias(token.immediate(seq('%', /[^\n\x00]/)), $.special_text),
      token.immediate(prec(1, /[^"%\x00]+/)),
    )),

    real_constant: $ => seq(optional($.sign), $.real),

    real: $ => prec.right(choice(
      seq(
        $.integer,
        token.immediate('.'),
        optional(choice($.integer, $.real_exponent, seq($.integer, $.real_exponent))),
      ),
      seq('.', $.integer, optional($.real_exponent)),
    )),

    real_exponent: $ => seq('e', optional($.sign), $.integer),

    integer: _ => /[0-9][0-9_]*/,

    integer_constant: $ => seq(optional($.sign), $.integer),

    // A sign directly before a number makes a signed constant.
    sign: _ => prec(1, choice('+', '-')),

    character_constant: $ => seq('\'', $.character, '\''),

    // One character, or "%" and the character it stands for ('%N', '%'');
    // a blank is a character of its own (' ').
    character: _ => token.immediate(choice(/[^\n\x00]/, /%[^\n\x00]/)),

    boolean_constant: _ => choice('True', 'False'),

    class_name: $ => $._id,

    identifier: $ => $._id,

    tag: $ => $._id,

    _id: _ => /[a-zA-Z_][a-zA-Z0-9_]*/,
  },
});
