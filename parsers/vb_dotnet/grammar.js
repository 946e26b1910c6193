// Visual Basic .NET: option and import lines, namespaces, type blocks and
// their members, statements and expressions. The grammar is line oriented:
// line breaks are tokens that end statements, and every keyword matches
// without regard to case.

const PREC = {
  lambda: -4,
  logical_short: -3,
  logical: -2,
  type_of: -1,
  compare: 0,
  shift: 1,
  concat: 2,
  additive: 3,
  multiplicative: 4,
  power: 5,
  unary: 6,
  postfix: 7,
};

// A keyword in any mixture of ASCII upper and lower case. Its characters
// carry the identifier's precedence, so a keyword that begins with REM is
// not cut short by a comment.
const spell = (word) => Array.from(word)
  .map((c) => (c.toLowerCase() === c.toUpperCase() ? c : `[${c.toUpperCase()}${c.toLowerCase()}]`))
  .join('');
const kw = (word) => token(prec(1, new RegExp(spell(word))));
const words = (...list) => new RegExp(list.map(spell).join('|'));

// The separator of every comma-separated list: a comma, with the line break
// that directly follows it.
const SEP = /,(\r?\n)?/;
const sep1 = (rule) => seq(rule, repeat(seq(SEP, rule)));

const body = ($) => repeat($.statement);

module.exports = grammar({
  name: 'vb_dotnet',

  extras: ($) => [$.comment, $._line_continuation, /[\t\f \u00A0]/],

  conflicts: ($) => [
    [$.new_expression],
    [$.if_statement, $.binary_expression],
    [$.if_statement],
    [$.empty_statement, $.if_statement],
    [$.call_statement, $.if_statement],
    [$.event_declaration],
    [$.label_statement, $.expression],
    [$.left_hand_side, $.expression],
    [$.method_declaration],
    [$.constructor_declaration],
    [$.generic_type],
    [$.property_declaration],
    [$.type_argument_list],
    [$.namespace_name],
    [$.type, $.array_type],
    [$.namespace_name, $.attribute],
  ],

  rules: {
    source_file: ($) => seq(
      optional($.option_statements),
      repeat($.imports_statement),
      repeat(choice(
        $.namespace_block,
        $.type_declaration,
        $.attribute_block,
        alias($._terminator, $.blank_line),
      )),
    ),

    option_statements: ($) => repeat1(seq(
      kw('Option'),
      choice(
        seq(kw('Explicit'), choice(kw('On'), kw('Off'))),
        seq(kw('Strict'), choice(kw('On'), kw('Off'))),
        seq(kw('Infer'), choice(kw('On'), kw('Off'))),
        seq(kw('Compare'), choice(kw('Binary'), kw('Text'))),
      ),
      $._terminator,
    )),

    imports_statement: ($) => seq(
      kw('Imports'),
      sep1(field('namespace', $.namespace_name)),
      $._terminator,
    ),

    namespace_name: ($) => seq($.identifier, repeat(seq('.', $.identifier))),

    type_declaration: ($) => choice(
      $.module_block,
      $.class_block,
      $.structure_block,
      $.interface_block,
      $.enum_block,
      $.delegate_declaration,
    ),

    namespace_block: ($) => seq(
      kw('Namespace'),
      field('name', $.namespace_name),
      $._terminator,
      repeat(choice(
        $.type_declaration,
        $.namespace_block,
        $.imports_statement,
        $.attribute_block,
        alias($._terminator, $.blank_line),
      )),
      kw('End'), kw('Namespace'),
      $._terminator,
    ),

    class_block: ($) => seq(
      optional(field('modifiers', $.modifiers)),
      kw('Class'),
      field('name', $.identifier),
      optional($.type_parameters),
      optional(field('inherits', $.inherits_clause)),
      optional(field('implements', $.implements_clause)),
      $._terminator,
      repeat($._member_declaration),
      kw('End'), kw('Class'),
      $._terminator,
    ),

    module_block: ($) => seq(
      optional(field('modifiers', $.modifiers)),
      kw('Module'),
      field('name', $.identifier),
      $._terminator,
      repeat($._member_declaration),
      kw('End'), kw('Module'),
      $._terminator,
    ),

    structure_block: ($) => seq(
      optional(field('modifiers', $.modifiers)),
      kw('Structure'),
      field('name', $.identifier),
      optional($.type_parameters),
      optional(field('implements', $.implements_clause)),
      $._terminator,
      repeat($._member_declaration),
      kw('End'), kw('Structure'),
      $._terminator,
    ),

    interface_block: ($) => seq(
      optional(field('modifiers', $.modifiers)),
      kw('Interface'),
      field('name', $.identifier),
      optional($.type_parameters),
      optional(field('inherits', $.inherits_clause)),
      $._terminator,
      repeat($._member_declaration),
      kw('End'), kw('Interface'),
      $._terminator,
    ),

    enum_block: ($) => seq(
      optional(field('modifiers', $.modifiers)),
      kw('Enum'),
      field('name', $.identifier),
      $._terminator,
      repeat($.enum_member),
      kw('End'), kw('Enum'),
      $._terminator,
    ),

    enum_member: ($) => seq(
      field('name', $.identifier),
      optional(seq('=', field('value', $.expression))),
      $._terminator,
    ),

    delegate_declaration: ($) => seq(
      optional(field('modifiers', $.modifiers)),
      kw('Delegate'),
      choice(kw('Sub'), kw('Function')),
      field('name', $.identifier),
      optional($.type_parameters),
      field('parameters', $.parameter_list),
      optional(seq(kw('As'), field('return_type', $.type))),
      $._terminator,
    ),

    inherits_clause: ($) => seq(kw('Inherits'), sep1($.type)),

    implements_clause: ($) => seq(kw('Implements'), sep1($.type)),

    type_parameters: ($) => seq(kw('Of'), sep1($.type_parameter)),

    type_parameter: ($) => seq(
      field('name', $.identifier),
      optional(seq(kw('As'), field('constraint', $.type_constraint))),
    ),

    type_constraint: ($) => choice(kw('Structure'), kw('Class'), kw('New'), $.type),

    attribute_block: ($) => seq('<', sep1($.attribute), '>', $._terminator),

    attribute: ($) => seq(
      optional(seq(field('target', $.identifier), ':')),
      field('name', choice($.identifier, $.namespace_name)),
      optional($.argument_list),
    ),

    modifiers: ($) => repeat1($.modifier),

    modifier: (_) => token(words(
      'Async', 'Default', 'Friend', 'Iterator', 'MustInherit', 'MustOverride',
      'Narrowing', 'NotInheritable', 'NotOverridable', 'Overloads', 'Overridable',
      'Overrides', 'Partial', 'Private', 'Protected', 'Public', 'ReadOnly',
      'Shadows', 'Shared', 'Static', 'Widening', 'WithEvents', 'WriteOnly',
    )),

    _member_declaration: ($) => choice(
      $.const_declaration,
      $.field_declaration,
      $.method_declaration,
      $.constructor_declaration,
      $.property_declaration,
      $.event_declaration,
      $.delegate_declaration,
      alias($._terminator, $.blank_line),
    ),

    const_declaration: ($) => seq(
      optional(field('attributes', $.attribute_block)),
      optional(field('modifiers', $.modifiers)),
      kw('Const'),
      sep1(seq(
        field('name', $.identifier),
        optional($.as_clause),
        '=',
        field('value', $.expression),
      )),
      $._terminator,
    ),

    field_declaration: ($) => seq(
      optional(field('attributes', $.attribute_block)),
      optional(field('modifiers', $.modifiers)),
      optional(kw('Dim')),
      sep1($.variable_declarator),
      $._terminator,
    ),

    variable_declarator: ($) => seq(
      field('name', $.identifier),
      optional($.array_rank_specifier),
      optional($.as_clause),
      optional(seq('=', field('initializer', $.expression))),
    ),

    array_rank_specifier: (_) => seq('(', repeat(','), ')'),

    as_clause: ($) => seq(kw('As'), field('type', $.type)),

    type: ($) => choice(
      $.primitive_type,
      $.namespace_name,
      $.array_type,
      $.generic_type,
      seq($.namespace_name, $.array_rank_specifier),
    ),

    primitive_type: (_) => token(words(
      'Boolean', 'Byte', 'Char', 'Date', 'Decimal', 'Double', 'Integer', 'Long',
      'Object', 'Short', 'Single', 'String',
    )),

    generic_type: ($) => seq(
      $.namespace_name,
      $.type_argument_list,
      optional($.array_rank_specifier),
    ),

    array_type: ($) => choice(
      seq($.primitive_type, $.array_rank_specifier),
      seq($.namespace_name, $.array_rank_specifier),
      seq($.primitive_type, $.type_argument_list, $.array_rank_specifier),
    ),

    type_argument_list: ($) => seq(kw('Of'), sep1($.type)),

    method_declaration: ($) => seq(
      optional(field('attributes', $.attribute_block)),
      optional(field('modifiers', $.modifiers)),
      choice(kw('Sub'), kw('Function')),
      field('name', $.identifier),
      optional($.type_parameters),
      field('parameters', $.parameter_list),
      optional(seq(kw('As'), field('return_type', $.type))),
      $._terminator,
      optional(seq(
        body($),
        choice(seq(kw('End'), kw('Sub')), seq(kw('End'), kw('Function'))),
        $._terminator,
      )),
    ),

    constructor_declaration: ($) => seq(
      optional(field('attributes', $.attribute_block)),
      optional(field('modifiers', $.modifiers)),
      kw('Sub'), kw('New'),
      field('parameters', $.parameter_list),
      $._terminator,
      optional(seq(body($), kw('End'), kw('Sub'), $._terminator)),
    ),

    property_declaration: ($) => seq(
      optional(field('attributes', $.attribute_block)),
      optional(field('modifiers', $.modifiers)),
      kw('Property'),
      field('name', $.identifier),
      optional(field('parameters', $.parameter_list)),
      optional($.as_clause),
      choice(
        seq(optional(seq('=', field('initializer', $.expression))), $._terminator),
        seq(
          $._terminator,
          optional($.get_accessor),
          optional($.set_accessor),
          kw('End'), kw('Property'),
          $._terminator,
        ),
      ),
    ),

    get_accessor: ($) => seq(
      optional(field('modifiers', $.modifiers)),
      kw('Get'),
      $._terminator,
      body($),
      kw('End'), kw('Get'),
      $._terminator,
    ),

    set_accessor: ($) => seq(
      optional(field('modifiers', $.modifiers)),
      kw('Set'),
      optional(field('parameters', $.parameter_list)),
      $._terminator,
      body($),
      kw('End'), kw('Set'),
      $._terminator,
    ),

    event_declaration: ($) => seq(
      optional(field('attributes', $.attribute_block)),
      optional(field('modifiers', $.modifiers)),
      kw('Event'),
      field('name', $.identifier),
      choice(
        seq(optional($.parameter_list), optional($.as_clause), $._terminator),
        seq(
          $.parameter_list,
          $.as_clause,
          $._terminator,
          repeat(choice($.add_handler_block, $.remove_handler_block, $.raise_event_block)),
          kw('End'), kw('Event'),
          $._terminator,
        ),
      ),
    ),

    add_handler_block: ($) => seq(
      optional(field('modifiers', $.modifiers)),
      kw('AddHandler'),
      $._terminator,
      body($),
      kw('End'), kw('AddHandler'),
      $._terminator,
    ),

    remove_handler_block: ($) => seq(
      optional(field('modifiers', $.modifiers)),
      kw('RemoveHandler'),
      $._terminator,
      body($),
      kw('End'), kw('RemoveHandler'),
      $._terminator,
    ),

    raise_event_block: ($) => seq(
      optional(field('modifiers', $.modifiers)),
      kw('RaiseEvent'),
      $._terminator,
      body($),
      kw('End'), kw('RaiseEvent'),
      $._terminator,
    ),

    parameter_list: ($) => seq('(', optional(sep1($.parameter)), ')'),

    parameter: ($) => seq(
      optional($.attribute_block),
      optional(choice(kw('Optional'), kw('ByVal'), kw('ByRef'), kw('ParamArray'))),
      field('name', $.identifier),
      optional($.array_rank_specifier),
      optional($.as_clause),
      optional(seq('=', field('default_value', $.expression))),
    ),

    statement: ($) => choice(
      $.dim_statement,
      $.const_declaration,
      $.assignment_statement,
      $.compound_assignment_statement,
      $.call_statement,
      $.if_statement,
      $.select_case_statement,
      $.while_statement,
      $.do_statement,
      $.for_statement,
      $.for_each_statement,
      $.try_statement,
      $.with_statement,
      $.using_statement,
      $.sync_lock_statement,
      $.return_statement,
      $.exit_statement,
      $.continue_statement,
      $.throw_statement,
      $.goto_statement,
      $.redim_statement,
      $.label_statement,
      $.empty_statement,
      $.preprocessor_directive,
    ),

    empty_statement: ($) => $._terminator,

    label_statement: ($) => seq(field('label', $.identifier), ':'),

    dim_statement: ($) => seq(
      kw('Dim'),
      field('name', $.identifier),
      optional($.as_clause),
      optional(seq('=', field('initializer', $.expression))),
      repeat(seq(
        SEP,
        field('name', $.identifier),
        optional($.as_clause),
        optional(seq('=', field('initializer', $.expression))),
      )),
      $._terminator,
    ),

    compound_assignment_statement: ($) => seq(
      field('left', $.left_hand_side),
      field('operator', choice('+=', '-=', '*=', '/=', '\\=', '^=', '&=', '<<=', '>>=')),
      field('right', $.expression),
      $._terminator,
    ),

    assignment_statement: ($) => seq(
      field('left', $.left_hand_side),
      '=',
      field('right', $.expression),
      $._terminator,
    ),

    left_hand_side: ($) => choice($.identifier, $.member_access, $.element_access),

    call_statement: ($) => seq(optional(kw('Call')), $.expression, $._terminator),

    if_statement: ($) => choice(
      seq(
        kw('If'),
        field('condition', $.expression),
        kw('Then'),
        field('then_branch', choice($.statement, $.expression)),
        optional(seq(kw('Else'), field('else_branch', choice($.statement, $.expression)))),
      ),
      seq(
        kw('If'),
        field('condition', $.expression),
        kw('Then'),
        $._terminator,
        body($),
        repeat($.elseif_clause),
        optional($.else_clause),
        kw('End'), kw('If'),
        $._terminator,
      ),
    ),

    elseif_clause: ($) => seq(
      kw('ElseIf'),
      field('condition', $.expression),
      kw('Then'),
      $._terminator,
      body($),
    ),

    else_clause: ($) => seq(kw('Else'), $._terminator, body($)),

    select_case_statement: ($) => seq(
      kw('Select'), kw('Case'),
      field('selector', $.expression),
      $._terminator,
      repeat($.case_block),
      optional($.case_else_block),
      kw('End'), kw('Select'),
      $._terminator,
    ),

    case_block: ($) => seq(kw('Case'), sep1($.case_clause), $._terminator, body($)),

    case_else_block: ($) => seq(kw('Case'), kw('Else'), $._terminator, body($)),

    case_clause: ($) => choice(
      $.expression,
      seq($.expression, kw('To'), $.expression),
      seq(kw('Is'), $.relational_operator, $.expression),
    ),

    relational_operator: (_) => token(choice('=', '<>', '<', '>', '<=', '>=')),

    while_statement: ($) => seq(
      kw('While'),
      field('condition', $.expression),
      $._terminator,
      body($),
      kw('End'), kw('While'),
      $._terminator,
    ),

    do_statement: ($) => {
      const condition = seq(choice(kw('While'), kw('Until')), $.expression);
      return choice(
        seq(kw('Do'), $._terminator, body($), kw('Loop'), optional(condition), $._terminator),
        seq(kw('Do'), condition, $._terminator, body($), kw('Loop'), $._terminator),
      );
    },

    for_statement: ($) => seq(
      kw('For'),
      field('variable', $.identifier),
      optional($.as_clause),
      '=',
      field('start', $.expression),
      kw('To'),
      field('end', $.expression),
      optional(seq(kw('Step'), field('step', $.expression))),
      $._terminator,
      body($),
      kw('Next'),
      optional(field('variable', $.identifier)),
      $._terminator,
    ),

    for_each_statement: ($) => seq(
      kw('For'), kw('Each'),
      field('variable', $.identifier),
      kw('In'),
      field('collection', $.expression),
      $._terminator,
      body($),
      kw('Next'),
      optional(field('variable', $.identifier)),
      $._terminator,
    ),

    try_statement: ($) => seq(
      kw('Try'),
      $._terminator,
      body($),
      repeat($.catch_block),
      optional($.finally_block),
      kw('End'), kw('Try'),
      $._terminator,
    ),

    catch_block: ($) => seq(
      kw('Catch'),
      optional(seq(
        field('exception', $.identifier),
        optional(seq(kw('As'), field('type', $.type))),
      )),
      optional(seq(kw('When'), field('filter', $.expression))),
      $._terminator,
      body($),
    ),

    finally_block: ($) => seq(kw('Finally'), $._terminator, body($)),

    with_statement: ($) => seq(
      kw('With'),
      field('target', $.expression),
      $._terminator,
      body($),
      kw('End'), kw('With'),
      $._terminator,
    ),

    using_statement: ($) => seq(
      kw('Using'),
      choice(
        field('value', $.expression),
        seq(field('resource', $.identifier), $.as_clause, '=', field('value', $.expression)),
      ),
      $._terminator,
      body($),
      kw('End'), kw('Using'),
      $._terminator,
    ),

    sync_lock_statement: ($) => seq(
      kw('SyncLock'),
      field('lock', $.expression),
      $._terminator,
      body($),
      kw('End'), kw('SyncLock'),
      $._terminator,
    ),

    return_statement: ($) => seq(kw('Return'), optional($.expression), $._terminator),

    exit_statement: ($) => seq(
      kw('Exit'),
      choice(
        kw('While'), kw('Sub'), kw('Function'), kw('Property'),
        kw('Select'), kw('Do'), kw('Try'), kw('For'),
      ),
      $._terminator,
    ),

    continue_statement: ($) => seq(
      kw('Continue'),
      choice(kw('While'), kw('Do'), kw('For')),
      $._terminator,
    ),

    throw_statement: ($) => seq(kw('Throw'), optional($.expression), $._terminator),

    goto_statement: ($) => seq(kw('GoTo'), field('label', $.identifier), $._terminator),

    redim_statement: ($) => seq(
      kw('ReDim'),
      optional(kw('Preserve')),
      sep1(seq(field('array', $.identifier), $.re_dim_clause)),
      $._terminator,
    ),

    re_dim_clause: ($) => seq(
      '(',
      field('upper_bound', $.expression),
      optional(seq(kw('To'), $.expression)),
      ')',
    ),

    preprocessor_directive: (_) => /#[^\n\r]*/,

    expression: ($) => choice(
      $.identifier,
      $.literal,
      $.member_access,
      $.element_access,
      $.invocation,
      $.parenthesized_expression,
      $.unary_expression,
      $.binary_expression,
      $.ternary_expression,
      $.lambda_expression,
      $.array_literal,
      $.new_expression,
    ),

    array_literal: ($) => seq('{', optional(sep1($.expression)), '}'),

    parenthesized_expression: ($) => seq('(', $.expression, ')'),

    lambda_expression: ($) => prec.right(PREC.lambda, seq(
      choice(kw('Sub'), kw('Function')),
      '(',
      optional(sep1($.lambda_parameter)),
      ')',
      choice(
        $.expression,
        seq($._terminator, body($), kw('End'), choice(kw('Sub'), kw('Function'))),
      ),
    )),

    lambda_parameter: ($) => seq(field('name', $.identifier), optional($.as_clause)),

    invocation: ($) => prec(PREC.postfix, seq(
      field('target', choice($.identifier, $.member_access)),
      field('arguments', $.argument_list),
    )),

    argument_list: ($) => seq('(', optional(sep1($.argument)), ')'),

    argument: ($) => seq(
      optional(seq(field('name', $.identifier), ':', '=')),
      $.expression,
    ),

    member_access: ($) => prec(PREC.postfix, seq(
      field('object', $.expression),
      '.',
      field('member', $.identifier),
    )),

    element_access: ($) => prec(PREC.postfix, seq(
      field('object', $.expression),
      '(',
      optional(sep1(field('index', $.expression))),
      ')',
    )),

    new_expression: ($) => (seq(
      kw('New'),
      field('type', $.type),
      optional($.argument_list),
      optional(choice($.object_initializers, $.with_initializer)),
    )),

    with_initializer: ($) => seq(kw('With'), '{', optional(sep1($.member_initializer)), '}'),

    member_initializer: ($) => seq(
      '.',
      field('member', $.identifier),
      '=',
      field('value', $.expression),
    ),

    object_initializers: ($) => seq('{', optional(sep1($.object_initializer)), '}'),

    object_initializer: ($) => choice(
      $.expression,
      seq('.', $.identifier, '=', $.expression),
    ),

    unary_expression: ($) => prec(PREC.unary, seq(
      field('operator', choice(kw('Not'), kw('AddressOf'), '-', '+')),
      field('operand', $.expression),
    )),

    binary_expression: ($) => {
      const levels = [
        [PREC.power, ['^']],
        [PREC.multiplicative, ['*', '/', '\\', kw('Mod')]],
        [PREC.additive, ['+', '-']],
        [PREC.concat, [/&/]],
        [PREC.shift, ['<<', '>>']],
        [PREC.compare, ['=', '<>', '<', '>', '<=', '>=', kw('Is'), kw('IsNot'), kw('Like')]],
        [PREC.type_of, [kw('TypeOf')]],
        [PREC.logical, [kw('And'), kw('Or'), kw('Xor')]],
        [PREC.logical_short, [kw('AndAlso'), kw('OrElse')]],
      ];
      return choice(...levels.map(([level, operators]) => prec.left(level, seq(
        field('left', $.expression),
        field('operator', operators.length === 1
          ? operators[0]
          : choice(...operators)),
        field('right', $.expression),
      ))));
    },

    ternary_expression: ($) => seq(
      kw('If'),
      '(',
      field('condition', $.expression),
      ',',
      field('true_branch', $.expression),
      ',',
      field('false_branch', $.expression),
      ')',
    ),

    literal: ($) => choice(
      kw('Nothing'),
      $.string_literal,
      $.integer_literal,
      $.floating_point_literal,
      $.boolean_literal,
      $.character_literal,
      $.date_literal,
    ),

    boolean_literal: (_) => token(words('True', 'False')),

    integer_literal: (_) => /([0-9]+|&[Hh][0-9A-Fa-f]+|&[Oo][0-7]+)([%&SsIiLl]|[Uu][SsIiLl])?/,

    floating_point_literal: (_) => /(([0-9]+\.[0-9]*|\.[0-9]+)([Ee][+-]?[0-9]+)?[!#@DdFfRr]?|[0-9]+([Ee][+-]?[0-9]+[!#@DdFfRr]?|[!#@DdFfRr]))/,

    string_literal: ($) => choice(
      /"([^"\n\r]|"")*"/,
      $.interpolated_string_literal,
    ),

    interpolated_string_literal: ($) => seq(
      '$"',
      repeat(choice(
        token(prec(1, /[^"{}\n\r]+/)),
        /""/,
        $.interpolation,
      )),
      '"',
    ),

    interpolation: ($) => seq(
      '{',
      $.expression,
      optional(seq(':', token(prec(1, /[^}]+/)))),
      '}',
    ),

    _terminator: ($) => choice($._newline, ':'),

    character_literal: (_) => /"([^"\n\r]|"")"[cC]/,

    date_literal: (_) => /#[\t-\r \-\/0-9:AaMmPp]+#/,

    identifier: (_) => token(choice(
      prec(1, /[A-Za-z_][A-Za-z0-9_]*[!#$%&@]?/),
      /\[[^\]\n\r]+\]/,
    )),

    // A whole-word REM is a comment rather than an identifier; a longer
    // word keeps going as an identifier, whose characters carry the same
    // precedence.
    comment: (_) => token(prec(1, choice(
      /'[^\n\r]*/,
      /[Rr][Ee][Mm]([^A-Za-z0-9_!#$%&@\n\r][^\n\r]*)?/,
    ))),    _newline: (_) => /\r?\n/,

    _line_continuation: (_) => /_[ \t]*\r?\n/,
  },
});
