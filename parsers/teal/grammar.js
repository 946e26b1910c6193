// Teal, a typed dialect of Lua: Lua's statements and expressions, type
// annotations, generics, records, interfaces, enums, type aliases, casts
// with "as", type tests with "is" and local macro expressions.
//
// Every expression operator is an `op` node. Comments and the delimiters
// and plain characters of strings come from the external scanner; the main
// lexer supplies the escapes and format specifiers inside strings.

const PREC = {
  OR: 1,
  AND: 2,
  COMPARE: 3,
  BIT_OR: 4,
  BIT_NOT: 5,
  BIT_AND: 6,
  BIT_SHIFT: 7,
  CONCAT: 8,
  PLUS: 9,
  MULTI: 10,
  UNARY: 11,
  POWER: 12,
  CAST: 13,
  TYPE_UNION: 14,
};

const list = (rule, separator = ',') => seq(rule, repeat(seq(separator, rule)));

const scope = () => choice('local', 'global');

module.exports = grammar({
  name: 'teal',

  externals: $ => [
    $.comment,
    $._long_string_start,
    $._long_string_char,
    $._long_string_end,
    $._short_string_start,
    $._short_string_char,
    $._short_string_end,
  ],

  extras: $ => [$.comment, /[\t-\r ]/],

  word: $ => $.identifier,

  conflicts: $ => [
    [$.table_entry, $._var],
    [$.return_type],
  ],

  rules: {
    program: $ => seq(optional($.shebang_comment), repeat($._statement)),

    shebang_comment: _ => token(seq('#!', /[^\n\r\x00]*/)),

    _statement: $ => seq(
      choice(
        $.return_statement,
        $.if_statement,
        $._for_statement,
        $.while_statement,
        $.repeat_statement,
        $.do_statement,
        $.var_declaration,
        $.type_declaration,
        $.var_assignment,
        $.function_statement,
        $.macroexp_statement,
        $.record_declaration,
        $.interface_declaration,
        $.enum_declaration,
        $.goto,
        $.break,
        $.function_call,
        seq('::', alias($.identifier, $.label), '::'),
      ),
      optional(';'),
    ),

    break: _ => 'break',

    // "return (a)" followed by "(" returns the parenthesised list; the call
    // reading would need the next statement to begin there.
    return_statement: $ => prec.right(seq(
      'return',
      optional(choice(
        list($._expression),
        prec(1, seq('(', list($._expression), ')')),
      )),
    )),

    if_statement: $ => seq(
      'if',
      field('condition', $._expression),
      'then',
      repeat($._statement),
      repeat($.elseif_block),
      optional($.else_block),
      'end',
    ),

    elseif_block: $ => seq(
      'elseif',
      field('condition', $._expression),
      'then',
      repeat($._statement),
    ),

    else_block: $ => seq('else', repeat($._statement)),

    numeric_for_statement: $ => seq(
      'for',
      field('variable', $.identifier),
      '=',
      field('initializer', $._expression),
      ',',
      field('target', $._expression),
      optional(seq(',', field('step', $._expression))),
      field('body', alias($.do_statement, $.for_body)),
    ),

    generic_for_statement: $ => seq(
      'for',
      field('variable', list($.identifier)),
      'in',
      field('iterator', list($._expression)),
      field('body', alias($.do_statement, $.for_body)),
    ),

    _for_statement: $ => choice($.numeric_for_statement, $.generic_for_statement),

    while_statement: $ => seq(
      'while',
      field('condition', $._expression),
      alias($.do_statement, $.while_body),
    ),

    repeat_statement: $ => seq(
      'repeat',
      repeat($._statement),
      'until',
      field('condition', $._expression),
    ),

    do_statement: $ => seq('do', repeat($._statement), 'end'),

    _expression: $ => choice(
      $.nil,
      $.boolean,
      $.number,
      $.string,
      $.varargs,
      $.anon_function,
      $.table_constructor,
      $._prefix_expression,
      $.unary_op,
      $.bin_op,
      $.type_cast,
    ),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    unary_op: $ => prec.left(PREC.UNARY, seq(
      field('op', alias(choice('not', '#', '-', '~'), $.op)),
      field('right', $._expression),
    )),

    bin_op: $ => choice(
      ...[
        ['or', PREC.OR],
        ['and', PREC.AND],
        ['<=', PREC.COMPARE],
        ['==', PREC.COMPARE],
        ['~=', PREC.COMPARE],
        ['>=', PREC.COMPARE],
        ['~', PREC.BIT_NOT],
        ['&', PREC.BIT_AND],
        ['<<', PREC.BIT_SHIFT],
        ['>>', PREC.BIT_SHIFT],
        ['+', PREC.PLUS],
        ['-', PREC.PLUS],
        ['*', PREC.MULTI],
        ['/', PREC.MULTI],
        ['//', PREC.MULTI],
        ['%', PREC.MULTI],
      ].map(([operator, precedence]) => prec.left(precedence, seq(
        field('left', $._expression),
        field('op', alias(operator, $.op)),
        field('right', $._expression),
      ))),
      ...[
        ['..', PREC.CONCAT],
        ['^', PREC.POWER],
      ].map(([operator, precedence]) => prec.right(precedence, seq(
        field('left', $._expression),
        field('op', alias(operator, $.op)),
        field('right', $._expression),
      ))),
      ...[
        ['<', PREC.COMPARE],
        ['>', PREC.COMPARE],
        ['|', PREC.BIT_OR],
      ].map(([operator, precedence]) => prec.left(precedence, seq(
        field('left', $._expression),
        field('op', alias(operator, $.op)),
        field('right', $._expression),
      ))),
      prec.left(PREC.COMPARE, seq(
        field('left', $._expression),
        field('op', alias('is', $.op)),
        field('right', $._type),
      )),
    ),

    // After "as" a parenthesised type is a tuple of one type.
    type_cast: $ => prec.left(PREC.CAST, seq(
      $._expression,
      'as',
      choice($._type, $.type_tuple),
    )),

    type_tuple: $ => prec(1, seq('(', list($._type), ')')),

    // After "is" and "as" a "|" goes on with the type.
    type_union: $ => prec.left(PREC.TYPE_UNION, seq($._type, '|', $._type)),

    var: $ => seq(
      field('name', $.identifier),
      optional(seq('<', field('attribute', alias($.identifier, $.attribute)), '>')),
    ),

    var_declarators: $ => list($.var),

    expressions: $ => list($._expression),

    var_declaration: $ => seq(
      field('scope', scope()),
      field('declarators', $.var_declarators),
      optional(field('type_annotation', $.type_annotation)),
      optional(seq('=', field('initializers', $.expressions))),
    ),

    _type_def: $ => seq(
      'type',
      field('name', $.identifier),
      optional(field('typeargs', $.typeargs)),
      '=',
      field('value', choice($._type, $._newtype)),
    ),

    _global_existential_type: $ => seq(
      field('scope', 'global'),
      'type',
      field('name', $.identifier),
      optional(field('typeargs', $.typeargs)),
      optional(seq('=', field('value', choice($._type, $._newtype)))),
    ),

    type_declaration: $ => choice(
      $._global_existential_type,
      seq(field('scope', 'local'), $._type_def),
    ),

    assignment_variables: $ => list(alias($._var, $.var)),

    var_assignment: $ => seq(
      field('variables', $.assignment_variables),
      '=',
      field('expressions', $.expressions),
    ),

    // A prefix expression followed by "(" is always called.
    _prefix_expression: $ => prec(1, choice(
      $._var,
      $.function_call,
      $.parenthesized_expression,
    )),

    method_index: $ => seq($._prefix_expression, ':', field('key', $.identifier)),

    arguments: $ => choice(
      seq('(', optional(list($._expression)), ')'),
      $.string,
      $.table_constructor,
    ),

    function_call: $ => prec(1, seq(
      field('called_object', choice($._prefix_expression, $.method_index)),
      field('arguments', $.arguments),
    )),

    table_entry: $ => choice(
      field('value', $._expression),
      seq(field('key', $.identifier), '=', field('value', $._expression)),
      seq(field('expr_key', seq('[', $._expression, ']')), '=', field('value', $._expression)),
      seq(
        field('key', $.identifier),
        field('type', seq(':', $._type)),
        '=',
        field('value', $._expression),
      ),
    ),

    table_constructor: $ => seq(
      '{',
      optional(list($.table_entry, choice(',', ';'))),
      optional(choice(',', ';')),
      '}',
    ),

    table_function_name: $ => choice(
      seq(
        field('base', $.identifier),
        repeat1(seq('.', field('entry', $.identifier))),
        optional(seq(':', field('method', $.identifier))),
      ),
      seq(field('base', $.identifier), ':', field('method', $.identifier)),
    ),

    function_statement: $ => choice(
      seq(
        'function',
        field('name', choice($.identifier, $.table_function_name)),
        field('signature', $.function_signature),
        field('body', $.function_body),
      ),
      seq(
        field('scope', scope()),
        'function',
        field('name', $.identifier),
        field('signature', $.function_signature),
        field('body', $.function_body),
      ),
    ),

    macroexp_statement: $ => seq('local', $._macroexp_def),

    _macroexp_def: $ => seq(
      'macroexp',
      field('name', $.identifier),
      field('signature', alias($.function_signature, $.macroexp_signature)),
      field('body', $.macroexp_body),
    ),

    macroexp_body: $ => seq($.return_statement, 'end'),

    variadic_type: $ => prec(1, seq($._type, '...')),

    return_type: $ => choice(
      prec.dynamic(1, seq(list($._type), optional(seq(',', $.variadic_type)))),
      $.variadic_type,
      prec.dynamic(10, seq('(', $._type, repeat1(seq(',', $._type)), ')')),
      prec.dynamic(10, seq('(', $._type, repeat(seq(',', $._type)), ',', $.variadic_type, ')')),
    ),

    // A parameter of a function type: the name is optional, the type not.
    arg: $ => choice(
      seq(
        optional(seq(
          field('name', $.identifier),
          optional(field('optional_marker', $.optional_marker)),
          ':',
        )),
        field('type', $._type),
      ),
      seq(field('optional_marker', $.optional_marker), field('type', $._type)),
    ),

    optional_marker: _ => '?',

    // A parameter of a function signature: the type is optional.
    _signature_arg: $ => seq(
      field('name', $.identifier),
      optional(field('optional_marker', $.optional_marker)),
      optional(seq(':', field('type', $._type))),
    ),

    typearg: $ => seq(
      field('name', $.identifier),
      optional(seq('is', field('constraint', $._type))),
    ),

    typeargs: $ => seq('<', list($.typearg), '>'),

    anon_function: $ => seq(
      'function',
      field('signature', $.function_signature),
      field('body', $.function_body),
    ),

    // The last parameter "...", with its type.
    _varargs_parameter: $ => seq('...', ':', field('type', $._type)),

    _parnamelist: $ => seq(
      '(',
      optional(choice(
        seq(
          list(alias($._signature_arg, $.arg)),
          optional(seq(',', alias($._varargs_parameter, $.varargs))),
        ),
        alias($._varargs_parameter, $.varargs),
      )),
      ')',
    ),

    function_signature: $ => seq(
      optional(field('typeargs', $.typeargs)),
      field('arguments', alias($._parnamelist, $.arguments)),
      optional(seq(':', field('return_type', $.return_type))),
    ),

    function_body: $ => seq(repeat($._statement), 'end'),

    field: $ => choice(
      seq(
        field('key', choice(
          $.identifier,
          alias('type', $.identifier),
          alias('record', $.identifier),
          alias('interface', $.identifier),
          alias('enum', $.identifier),
          alias('metamethod', $.identifier),
          alias('userdata', $.identifier),
        )),
        ':',
        field('type', $._type),
      ),
      seq('[', field('key', $.string), ']', ':', field('type', $._type)),
    ),

    _record_entry: $ => choice(
      alias($._type_def, $.typedef),
      alias($._macroexp_def, $.macroexp_declaration),
      alias($._record_def, $.record_declaration),
      alias($._interface_def, $.interface_declaration),
      alias($._enum_def, $.enum_declaration),
    ),

    metamethod: $ => seq(
      'metamethod',
      field('name', $.identifier),
      ':',
      field('type', $._type),
    ),

    record_body: $ => seq(
      optional(seq(
        field('is_types', seq('is', list($._type))),
        optional(field('where', seq('where', $._expression))),
      )),
      optional(seq('{', alias($._type, $.record_array_type), '}')),
      repeat(choice(
        $.field,
        $._record_entry,
        field('metamethod', $.metamethod),
        alias('userdata', $.userdata),
      )),
      'end',
    ),

    _record_def: $ => seq(
      'record',
      field('name', $.identifier),
      optional(field('typeargs', $.typeargs)),
      field('record_body', $.record_body),
    ),

    _interface_def: $ => seq(
      'interface',
      field('name', $.identifier),
      optional(field('typeargs', $.typeargs)),
      field('interface_body', alias($.record_body, $.interface_body)),
    ),

    interface_declaration: $ => seq(field('scope', scope()), $._interface_def),

    record_declaration: $ => seq(field('scope', scope()), $._record_def),

    enum_body: $ => seq(repeat($.string), 'end'),

    _enum_def: $ => seq('enum', field('name', $.identifier), field('enum_body', $.enum_body)),

    enum_declaration: $ => seq(field('scope', scope()), $._enum_def),

    anon_interface: $ => seq(
      'interface',
      optional($.typeargs),
      field('interface_body', alias($.record_body, $.interface_body)),
    ),

    anon_record: $ => seq('record', optional($.typeargs), field('record_body', $.record_body)),

    _anon_enum: $ => seq('enum', $.enum_body),

    _newtype: $ => choice($.anon_record, $.anon_interface, $._anon_enum),

    type_annotation: $ => seq(':', list($._type)),

    _type: $ => choice(
      $.simple_type,
      $.type_index,
      $.table_type,
      $.function_type,
      $.type_union,
      seq('(', $._type, ')'),
    ),

    // Type arguments, after a type name.
    _type_arguments: $ => seq('<', list($._type), '>'),

    type_index: $ => prec.right(seq(
      choice($.identifier, $.type_index),
      '.',
      $.identifier,
      optional(alias($._type_arguments, $.typeargs)),
    )),

    simple_type: $ => prec.right(seq(
      field('name', $.identifier),
      optional(alias($._type_arguments, $.typeargs)),
    )),

    table_type: $ => seq(
      '{',
      choice(
        field('value_type', $._type),
        seq(field('key_type', $._type), ':', field('value_type', $._type)),
        seq(
          field('tuple_type', $._type),
          repeat1(seq(',', field('tuple_type', $._type))),
        ),
      ),
      '}',
    ),

    _partypelist: $ => seq(
      '(',
      optional(choice(
        seq(list($.arg), optional(seq(',', alias($._varargs_parameter, $.varargs)))),
        alias($._varargs_parameter, $.varargs),
      )),
      ')',
    ),

    function_type: $ => prec.right(seq(
      'function',
      optional(field('typeargs', $.typeargs)),
      optional(seq(
        field('arguments', alias($._partypelist, $.arguments)),
        optional(seq(':', field('return_type', $.return_type))),
      )),
    )),

    goto: $ => seq('goto', $.identifier),

    index: $ => prec(1, seq(
      field('indexed_object', $._prefix_expression),
      choice(
        field('expr_key', seq('[', $._expression, ']')),
        field('key', seq('.', $.identifier)),
      ),
    )),

    _var: $ => choice($.identifier, $.index),

    // The expression "...".
    varargs: _ => '...',

    number: _ => choice(
      /[0-9]+(\.[0-9]+)?([eE][0-9]+)?/,
      /\.[0-9]+([eE][0-9]+)?/,
      /0x[0-9a-fA-F]+(\.[0-9a-fA-F]+)?(p[0-9]+)?/,
    ),

    boolean: _ => choice('true', 'false'),

    format_specifier: _ => token.immediate(choice(
      '%%',
      /%[-+]? ?#?[0-9]*(\.[0-9]*)?[AEGXacdefgiopqsux]/,
    )),

    escape_sequence: _ => token.immediate(seq('\\', choice(
      /["'\\abfnrtvz]/,
      /d[0-7]{3}/,
      /x[0-9a-fA-F]{2}/,
      /u\{[0-9a-fA-F]{1,8}\}/,
    ))),

    _short_string_content: $ => alias(repeat1(choice(
      $._short_string_char,
      $.escape_sequence,
      $.format_specifier,
      token.immediate('%'),
    )), $.string_content),

    _long_string_content: $ => alias(repeat1(choice(
      $._long_string_char,
      $.format_specifier,
      token.immediate('%'),
    )), $.string_content),

    string: $ => choice(
      seq(
        field('start', alias($._short_string_start, 'short_string_start')),
        optional(field('content', $._short_string_content)),
        field('end', alias($._short_string_end, 'short_string_end')),
      ),
      seq(
        field('start', alias($._long_string_start, 'long_string_start')),
        optional(field('content', $._long_string_content)),
        field('end', alias($._long_string_end, 'long_string_end')),
      ),
    ),

    nil: _ => 'nil',

    identifier: _ => /[a-zA-Z_][a-zA-Z0-9_]*/,
  },
});
