// FunC: include and pragma directives, global and constant declarations and
// function definitions. The expression layers are hidden rules, so the
// operands and operators of one expression are siblings in the tree.

const { commaSep1 } = require('../helpers.js');

const NAME_CHARS = '[a-zA-Z0-9_\'?:]';

// Nested block comments, recognised up to six levels deep. Inside the first
// five levels the character after a "-" or "{" that completes no marker is
// taken with it; at the innermost level "{-" is plain text.
function blockComment(level) {
  if (level === 6) {
    return '\\{-([^\\x00-]|-+[^\\x00}-])*-+\\}';
  }
  return '\\{-([^\\x00{-]|-[^\\x00}]|\\{[^\\x00-]|' + blockComment(level + 1) + ')*-\\}';
}

module.exports = grammar({
  name: 'func',

  word: $ => $.identifier,

  extras: $ => [
    /\s/,
    $.comment,
  ],

  inline: $ => [
    $._multiline_string_fragment,
  ],

  rules: {
    translation_unit: $ => repeat($._top_level_item),

    _top_level_item: $ => choice(
      $.function_definition,
      $.global_var_declarations,
      $.const_var_declarations,
      $.include_directive,
      $.pragma_directive,
    ),

    include_directive: $ => seq(
      '#include',
      alias($._string_literal, $.include_path),
      ';',
    ),

    // The quotes around the version need not match.
    pragma_directive: $ => seq(
      '#pragma',
      choice('version', 'not-version', 'test-version-set'),
      optional(alias(/=|\^|<|>|<=|>=/, $.version_operator)),
      optional('"'),
      alias(/[0-9]/, $.major_version),
      optional(seq(
        '.',
        alias(/[0-9]/, $.minor_version),
        optional(seq('.', alias(/[0-9]/, $.patch_version))),
      )),
      optional('"'),
      ';',
    ),

    global_var_declarations: $ => seq(
      'global',
      commaSep1($._global_var_declaration),
      ';',
    ),

    const_var_declarations: $ => seq(
      'const',
      optional(field('type', $._type)),
      commaSep1($._const_var_declaration),
      ';',
    ),

    _global_var_declaration: $ => seq(
      optional(field('type', $._type)),
      field('name', $.identifier),
    ),

    _const_var_declaration: $ => seq(
      field('name', $.identifier),
      '=',
      field('value', $._expression),
    ),

    _type: $ => choice($._atomic_type, $.function_type),

    function_type: $ => prec.right(seq($._atomic_type, '->', $._type)),

    _atomic_type: $ => choice(
      $.var,
      $.primitive_type,
      $.hole_type,
      $.unit_type,
      $.tensor_type,
      $.tuple_type,
      $.type_identifier,
      $._parenthesized_type,
    ),

    _parenthesized_type: $ => seq('(', $._type, ')'),

    primitive_type: $ => choice('int', 'cell', 'slice', 'builder', 'cont', 'tuple'),

    tensor_type: $ => seq('(', $._type, repeat1(seq(',', $._type)), ')'),

    tuple_type: $ => seq('[', optional(commaSep1($._type)), ']'),

    var: $ => 'var',

    hole_type: $ => alias($.underscore, $.hole_type),

    unit_type: $ => '()',

    type_identifier: $ => alias($.identifier, $.type_identifier),

    _expression: $ => $._expr10,

    _expr10: $ => seq(
      $._expr13,
      optional(seq(
        choice(
          '=', '+=', '-=', '*=', '/=', '~/=', '^/=', '%=', '~%=', '^%=',
          '<<=', '>>=', '~>>=', '^>>=', '&=', '|=', '^=',
        ),
        $._expr10,
      )),
    ),

    _expr13: $ => seq(
      $._expr15,
      optional(seq('?', $._expression, ':', $._expr13)),
    ),

    // At most one comparison: a chain of them is an error.
    _expr15: $ => seq(
      $._expr17,
      optional(seq(
        choice('==', '<', '>', '<=', '>=', '!=', '<=>'),
        $._expr17,
      )),
    ),

    _expr17: $ => seq(
      $._expr20,
      repeat(seq(choice('<<', '>>', '~>>', '^>>'), $._expr20)),
    ),

    // After a do-until condition "-" may also begin the next statement; it
    // continues the condition.
    _expr20: $ => prec.right(seq(
      optional('-'),
      $._expr30,
      repeat(seq(choice('+', '-', '|', '^'), $._expr30)),
    )),

    _expr30: $ => seq(
      choice($._expr75, $._expr80),
      repeat(seq(
        choice('*', '/', '%', '~/', '^/', '~%', '^%', '/%', '&'),
        choice($._expr75, $._expr80),
      )),
    ),

    _expr75: $ => seq('~', $._expr80),

    _expr80: $ => prec.right(seq($._expr90, repeat($.method_call))),

    method_call: $ => seq(
      choice('.', '~'),
      field('method_name', $.identifier),
      field('arguments', $._expr100),
    ),

    _expr90: $ => choice(
      $.function_application,
      $.variable_declaration,
      $._expr100,
    ),

    // An operand followed by an argument is a call, also after a do-until
    // condition, where the argument could begin the next statement.
    function_application: $ => prec.right(1, seq(
      field('function', $._nontype_expr100),
      field('arguments', repeat1(choice(
        $.identifier,
        $.unit_literal,
        $.parenthesized_expression,
        $.tensor_expression,
      ))),
    )),

    variable_declaration: $ => prec(1, seq(
      field('type', $.type_expression),
      field('variable', choice(
        $.identifier,
        $.parenthesized_expression,
        $.tensor_expression,
        $.tuple_expression,
      )),
    )),

    type_expression: $ => choice(
      $.var,
      'type',
      $.primitive_type,
      $.parenthesized_type_expression,
      $.tensor_type_expression,
      $.tuple_type_expression,
    ),

    parenthesized_type_expression: $ => prec(1, seq('(', $.type_expression, ')')),

    // A list of types in parentheses is a type, so that a declaration may
    // follow it.
    tensor_type_expression: $ => prec(1, seq(
      '(', $.type_expression, repeat1(seq(',', $.type_expression)), ')',
    )),

    tuple_type_expression: $ => prec(1, seq('[', commaSep1($.type_expression), ']')),

    _nontype_expr100: $ => choice(
      $.identifier,
      $.number,
      $.string,
      $.underscore,
      $.unit_literal,
      $.parenthesized_expression,
      $.tensor_expression,
      $.tuple_expression,
      // Only a callee: elsewhere a type name begins a type expression.
      prec(-1, $.primitive_type),
    ),

    _expr100: $ => choice($._nontype_expr100, $.type_expression),

    unit_literal: $ => '()',

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    tensor_expression: $ => seq(
      '(', $._expression, repeat1(seq(',', $._expression)), ')',
    ),

    tuple_expression: $ => seq('[', optional(commaSep1($._expression)), ']'),

    function_definition: $ => seq(
      optional(field('type_variables', $.type_variables_list)),
      field('return_type', $._type),
      field('name', $.function_name),
      field('arguments', $.parameter_list),
      optional(field('specifiers', 'impure')),
      optional(field('specifiers', $.inline)),
      optional(field('specifiers', $.method_id)),
      choice(
        ';',
        field('body', $.block_statement),
        field('asm_body', $.asm_function_body),
      ),
    ),

    // The name of a definition may begin with "." or "~".
    function_name: $ => token(choice(
      new RegExp('[.~]?([a-zA-Z]|_' + NAME_CHARS + ')' + NAME_CHARS + '*'),
      /`[^\n]*`/,
    )),

    inline: $ => choice('inline', 'inline_ref'),

    method_id: $ => seq(
      'method_id',
      optional(seq('(', choice($.number, $.string), ')')),
    ),

    type_variables_list: $ => seq(
      'forall',
      optional(commaSep1(seq(optional('type'), $.type_identifier))),
      '->',
    ),

    parameter_list: $ => seq('(', optional(commaSep1($.parameter_declaration)), ')'),

    parameter_declaration: $ => choice(
      field('type', $._type),
      // A lone name is the parameter's name, not its type.
      prec(1, seq(
        optional(field('type', $._type)),
        choice(
          field('name', alias($.identifier, $.parameter)),
          alias($.underscore, $.parameter),
        ),
      )),
    ),

    asm_function_body: $ => seq($.asm_specifier, repeat1($.asm_instruction), ';'),

    asm_specifier: $ => seq(
      'asm',
      optional(seq(
        '(',
        repeat(alias($.identifier, $.parameter)),
        optional(seq('->', repeat($.number))),
        ')',
      )),
    ),

    asm_instruction: $ => choice(
      $.multiline_asm_instruction,
      alias(/"[^"]*"/, $.asm_instruction),
    ),

    multiline_asm_instruction: $ => seq(
      '"""',
      repeat($.multiline_string_fragment),
      '"""',
    ),

    multiline_string_fragment: $ => $._multiline_string_fragment,

    // Text between triple quotes keeps its white space.
    _multiline_string_fragment: $ => prec.right(choice(
      /[^"]+/,
      seq(/"[^"]*"/, repeat(/[^"]+/)),
    )),

    _statement: $ => choice(
      $.return_statement,
      $.block_statement,
      $.expression_statement,
      $.empty_statement,
      $.repeat_statement,
      $.if_statement,
      $.do_statement,
      $.while_statement,
      $.try_statement,
    ),

    return_statement: $ => seq('return', $._expression, ';'),

    block_statement: $ => seq('{', repeat($._statement), '}'),

    expression_statement: $ => seq($._expression, ';'),

    empty_statement: $ => ';',

    repeat_statement: $ => seq(
      'repeat',
      field('count', $._expression),
      field('body', $.block_statement),
    ),

    if_statement: $ => seq(choice('if', 'ifnot'), $._if_statement_contents),

    // The keywords of an alternative carry the field themselves.
    _if_statement_contents: $ => seq(
      field('condition', $._expression),
      field('consequent', $.block_statement),
      optional(choice(
        seq(field('alternative', 'else'), field('alternative', $.block_statement)),
        seq(
          field('alternative', choice('elseif', 'elseifnot')),
          field('alternative', $._if_statement_contents),
        ),
      )),
    ),

    do_statement: $ => seq(
      'do',
      field('body', $.block_statement),
      'until',
      field('postcondition', $._expression),
    ),

    while_statement: $ => seq(
      'while',
      field('precondition', $._expression),
      field('body', $.block_statement),
    ),

    try_statement: $ => seq(
      'try',
      '{', repeat($._statement), '}',
      'catch',
      '(', optional(commaSep1($.identifier)), ')',
      '{', repeat($._statement), '}',
    ),

    number: $ => /-?(0x[0-9a-fA-F]+|[0-9]+)/,

    string: $ => choice(
      $._string_literal,
      $._raw_slice_const,
      $._slice_const_address,
      $._int_const_hex,
      $._string_sha_first_32,
      $._string_sha_256,
      $._string_crc_32,
    ),

    // Spans lines; ends at the first closing quote.
    _string_literal: $ => /"[^"]*"/,

    _raw_slice_const: $ => seq($._string_literal, alias('s', $.string_type)),

    _slice_const_address: $ => seq($._string_literal, alias('a', $.string_type)),

    _int_const_hex: $ => seq($._string_literal, alias('u', $.string_type)),

    _string_sha_first_32: $ => seq($._string_literal, alias('h', $.string_type)),

    _string_sha_256: $ => seq($._string_literal, alias('H', $.string_type)),

    _string_crc_32: $ => seq($._string_literal, alias('c', $.string_type)),

    underscore: $ => '_',

    // A lone "_" is `underscore`; a backquoted name may hold any text of
    // its line.
    identifier: $ => token(choice(
      new RegExp('[a-zA-Z]' + NAME_CHARS + '*|_' + NAME_CHARS + '+'),
      /`[^\n]*`/,
    )),

    comment: $ => token(choice(
      /;;[^\n\x00]*/,
      new RegExp(blockComment(1)),
    )),
  },
});
