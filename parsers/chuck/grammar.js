// ChucK. Every operator of the expression forms binds on one level, to the
// left; ChucK operations (x => y) stand only where a list of expressions may
// stand, never as an operand of another operator.

const PREC = {
  operation: 1,
};

// Parameter list of a function or an operator overload.
const parameters = $ => seq(
  '(',
  optional(seq(
    field('parameter', choice($._declaration, $.reference_declaration)),
    optional(field('parameter', repeat1(seq(',', choice($._declaration, $.reference_declaration))))),
  )),
  ')',
);

const OVERLOADABLE = $ => choice('!', '++', '--', $.chuck_operator, $.operator);

module.exports = grammar({
  name: 'chuck',

  word: $ => $.variable_identifier,

  extras: $ => [
    /[\t-\r ]/,
    $.block_comment,
    $.line_comment,
  ],

  conflicts: $ => [
    [$._identifier, $._type],
    [$._function_name_and_body, $._identifier, $._type],
    [$._function_name_and_body, $._identifier],
  ],

  inline: $ => [
    $._operand,
    $._condition,
  ],

  rules: {
    source_file: $ => repeat(choice(
      $.block,
      $.class_definition,
      $.import_expression,
      $.statement,
      $._control_structure,
      $.function_definition,
      $.overload_definition,
    )),

    array: $ => seq('[', $._expression_list, ']'),

    array_identifier: $ => prec.left(seq(
      choice($._identifier, $.member_identifier, $.function_call, $._function_call_chain),
      repeat1(seq('[', optional($._operand), ']')),
    )),

    binary_expression: $ => prec.left(PREC.operation, seq($._operand, $.operator, $._operand)),

    block: $ => seq(
      '{',
      repeat(choice(
        $.class_definition,
        $.method_definition,
        $.statement,
        $._control_structure,
        $.function_definition,
        $.overload_definition,
      )),
      '}',
    ),

    block_comment: $ => token(seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/')),

    boolean_literal_value: $ => choice('false', 'true'),

    cast: $ => prec.left(PREC.operation, seq($._operand, '$', choice($.primitive_type, $.reference_type))),

    character: $ => seq("'", choice(/[^\x00]/, $.escape_character), "'"),

    _chuck_keyword: $ => choice('const', 'function', 'global', 'spork'),

    chuck_operation: $ => prec.left(seq(
      choice($._operand, $.chuck_operation),
      $.chuck_operator,
      choice(
        $._declaration,
        $.reference_declaration,
        $._identifier,
        $.array_identifier,
        $.member_identifier,
        $.function_call,
        $.keyword,
      ),
    )),

    // The parenthesised operand that an if or a repeat tests.
    _condition: $ => seq('(', $._operand, ')'),

    chuck_operator: $ => choice(
      '%=>', '&=>', '*=>', '+=>', '-->', '-=>', '/=>', '=<', '=>', '=^', '@=>', '^=>', '|=>',
    ),

    class_definition: $ => seq(
      optional($.doc_comment),
      optional('public'),
      'class',
      choice($.class_identifier, $.variable_identifier),
      optional(seq('extends', $.class_identifier)),
      $.block,
    ),

    class_identifier: $ => /_?[A-Z][A-Za-z0-9_]*/,

    class_instantiation: $ => prec.left(seq(
      'new',
      choice($._identifier, $.array_identifier, $.function_call, $._function_call_chain),
    )),

    _class_keyword: $ => choice(
      'implements', 'interface', 'private', 'protected', 'pure', 'static', 'super', 'this',
    ),

    complex: $ => seq('#(', $._operand, ',', $._operand, ')'),

    conditional: $ => prec.right(1, seq(
      'if', $._condition,
      $._control_structure_body,
      optional(seq('else', choice($._control_structure_body, $.conditional))),
    )),

    _control_structure: $ => choice(
      $.conditional,
      $.loop,
      $.for_loop,
      $.for_each_loop,
      $.do_loop,
    ),

    control_structure_keyword: $ => choice('break', 'continue', 'switch'),

    _control_structure_body: $ => choice($.block, $.statement),

    debug_print: $ => seq('<<<', $._expression_list, '>>>'),

    _declaration: $ => $.variable_declaration,

    doc_comment: $ => seq('@doc', $.string),

    documented_expression: $ => prec.right(seq($.doc_comment, choice($._operand, $.chuck_operation))),

    do_loop: $ => seq('do', $._control_structure_body, $._until_while_expression),

    duration_identifier: $ => choice('day', 'hour', 'minute', 'ms', 'samp', 'second', 'week'),

    dur: $ => prec.left(PREC.operation, seq(
      $._operand, '::',
      choice($.duration_identifier, $.class_identifier, $.variable_identifier),
    )),

    escape_character: $ => /\\(["ant]|0|0[0-7][0-7]|1[0-7][0-7])/,

    _expression: $ => choice(
      prec(-1, $._control_structure),
      $.binary_expression,
      $.expression_group,
      $.function_call,
      $._function_call_chain,
      $.member_identifier,
      $.array_identifier,
      $._identifier,
      $.string,
    ),

    expression_group: $ => seq('(', optional($._expression_list), ')'),

    _expression_list: $ => seq(
      choice($._operand, $.chuck_operation),
      repeat(seq(',', choice($._operand, $.chuck_operation))),
    ),

    float: $ => /[0-9]+\.([0-9]([0-9]+|_)?)?|\.[0-9]+/,

    for_loop: $ => seq(
      'for', '(',
      optional(choice($.variable_declaration, $.chuck_operation, $._identifier, $.array_identifier)),
      ';',
      choice($.binary_expression, $.boolean_literal_value),
      ';',
      choice($._operand, $.chuck_operation),
      ')',
      $._control_structure_body,
    ),

    for_each_loop: $ => seq(
      'for', '(', $.variable_declaration, ':', $._operand, ')',
      $._control_structure_body,
    ),

    function_call: $ => seq(
      choice($._identifier, $.array_identifier, $.member_identifier),
      '(',
      field('argument', optional($._expression_list)),
      ')',
    ),

    _function_call_chain: $ => prec.left(seq($.function_call, repeat1(prec.left(seq('.', $.function_call))))),

    function_definition: $ => seq(
      optional($.doc_comment),
      $._function_keyword,
      $._function_name_and_body,
    ),

    _function_keyword: $ => choice('fun', 'function'),

    _function_name_and_body: $ => seq(
      optional($._type),
      field('name', choice($.variable_identifier, $.class_identifier)),
      $._function_parameters,
      $.block,
    ),

    _function_parameters: $ => parameters($),

    global_unit_generator: $ => choice('adc', 'blackhole', 'dac'),

    hexidecimal: $ => /0[xX][0-9A-Fa-f]+(_[0-9A-Fa-f]+)*/,

    post_increment_expression: $ => prec.left(PREC.operation, seq($._operand, choice('++', '--'))),

    pre_increment_expression: $ => prec.left(PREC.operation, seq(choice('++', '--'), $._operand)),

    _increment_expression: $ => choice($.pre_increment_expression, $.post_increment_expression),

    _identifier: $ => choice($.variable_identifier, $.class_identifier, $.reference_type),

    import_expression: $ => seq(
      '@import',
      choice($.string, seq('{', $.string, repeat(seq(',', $.string)), '}')),
    ),

    int: $ => /[0-9]+/,

    keyword: $ => choice(
      $._chuck_keyword,
      $._class_keyword,
      $._literal_value,
      $.control_structure_keyword,
      $.duration_identifier,
      $.global_unit_generator,
      $.primitive_type,
      $.special_literal_value,
      prec(1, 'const'),
      'extends',
      prec(1, 'implements'),
      prec(1, 'interface'),
      prec(1, 'protected'),
      prec(1, 'pure'),
      prec(1, 'super'),
    ),

    line_comment: $ => /\/\/[^\n\r\x00]*/,

    _literal_value: $ => $.boolean_literal_value,

    loop: $ => choice(
      seq($._until_while_expression, $._control_structure_body),
      seq('repeat', $._condition, $._control_structure_body),
    ),

    member_identifier: $ => prec.left(seq(
      choice(
        $._identifier,
        $.array_identifier,
        $.complex,
        $.polar,
        $.expression_group,
        $.global_unit_generator,
        $.string,
        'me',
        'this',
      ),
      repeat1(seq('.', choice($.variable_identifier, $.class_identifier))),
    )),

    method_definition: $ => seq(
      optional($.doc_comment),
      optional('public'),
      choice(
        $._function_name_and_body,
        seq($._function_keyword, choice('@construct', '@destruct'), $._function_parameters, $.block),
      ),
    ),

    negation_expression: $ => prec.left(PREC.operation, seq('!', $._operand)),

    negative_expression: $ => prec.left(PREC.operation, seq('-', $._operand)),

    _number: $ => choice($.complex, $.polar),

    _operand: $ => choice(
      $._expression,
      $._declaration,
      $._increment_expression,
      $._number,
      $.array,
      $.cast,
      $.character,
      $.class_instantiation,
      $.debug_print,
      $.dur,
      $.float,
      $.hexidecimal,
      $.int,
      $.keyword,
      $.negation_expression,
      $.negative_expression,
      $.reference_declaration,
      $.reference_values,
      $.spork_expression,
      $.ternary_expression,
    ),

    operator: $ => choice(
      '-', '!=', '%', '&', '&&', '*', '+', '/', '<', '<<', '<=', '==', '>', '>=', '>>', '^', '|', '||',
    ),

    overload_definition: $ => seq(
      choice($._function_keyword, 'public', 'private'),
      $._type,
      '@operator',
      choice(
        seq(parameters($), OVERLOADABLE($)),
        seq(OVERLOADABLE($), parameters($)),
      ),
      $.block,
    ),

    polar: $ => seq('%(', $._operand, ',', $._operand, ')'),

    primitive_type: $ => choice(
      'auto', 'complex', 'dur', 'float', 'int', 'polar', 'same', 'time', 'vec2', 'vec3', 'vec4', 'void',
    ),

    reference_declaration: $ => seq($._type, '@', choice($._identifier, $.array_identifier)),

    reference_type: $ => choice('Event', 'Object', 'UGen', 'array', 'string'),

    reference_values: $ => seq('@(', $._expression_list, ')'),

    special_literal_value: $ => choice('NULL', 'maybe', 'me', 'now', 'null', 'pi'),

    spork_expression: $ => prec.left(seq('spork', '~', choice($.function_call, $._function_call_chain))),

    statement: $ => seq(
      choice(
        $._expression_list,
        $.documented_expression,
        $.function_definition,
        $.overload_definition,
        seq('return', optional(choice(
          $._expression_list,
          $.documented_expression,
          $.function_definition,
          $.overload_definition,
        ))),
      ),
      ';',
    ),

    string: $ => seq('"', /([^"\x00]|\\")*/, '"'),

    ternary_expression: $ => prec.left(PREC.operation, seq($._operand, '?', $._operand, ':', $._operand)),

    _type: $ => seq(
      optional('static'),
      choice(
        seq(choice($.primitive_type, $.reference_type, $.class_identifier), optional('[]')),
        $.variable_identifier,
      ),
    ),

    _until_while_expression: $ => seq(
      choice('until', 'while'),
      '(', choice($._operand, $.chuck_operation), ')',
    ),

    variable_declaration: $ => prec.right(seq(
      optional('global'),
      $._type,
      choice($._identifier, $.array_identifier, $.function_call, $._function_call_chain),
      repeat(seq(
        ',',
        optional($._type),
        choice($._identifier, $.array_identifier, $.function_call, $._function_call_chain),
      )),
    )),

    variable_identifier: $ => /_?[a-z][A-Za-z0-9_]*/,
  },
});
