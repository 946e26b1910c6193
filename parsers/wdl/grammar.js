// WDL workflow descriptions. No external scanner: string and command text
// runs come from the generated lexer, and every keyword through the keyword
// lexer over `identifier`.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  or: 1,
  and: 2,
  compare: 3,
  add: 4,
  multiply: 5,
  unary: 6,
  postfix: 7,
};

const EXPONENT = '([eE][+-]?[0-9]+)';

const commaSepTrailing = (rule) => seq(commaSep1(rule), optional(','));

module.exports = grammar({
  name: 'wdl',

  word: $ => $.identifier,

  extras: $ => [
    $.comment,
    /\s/,
  ],

  rules: {
    document: $ => seq(
      optional($.version),
      repeat(choice($.import, $.struct, $.enum, $.task, $.workflow)),
    ),

    version: $ => seq('version', $.version_identifier),

    version_identifier: $ => /[0-9]+\.[0-9]+/,

    comment: $ => /#[^\n]*/,

    import: $ => seq(
      'import',
      $.string_literal,
      optional(seq('as', $.identifier)),
      repeat($.import_alias),
    ),

    import_alias: $ => seq('alias', $.identifier, 'as', $.identifier),

    struct: $ => seq('struct', $.identifier, '{', repeat($.declaration), '}'),

    enum: $ => seq('enum', $.identifier, '{', repeat($.identifier), '}'),

    task: $ => seq(
      'task',
      $.identifier,
      '{',
      repeat(choice(
        $.input_block,
        $.output_block,
        $.command_block,
        $.runtime_block,
        $.requirements_block,
        $.hints_block,
        $.meta_block,
        $.parameter_meta_block,
        $.declaration,
      )),
      '}',
    ),

    workflow: $ => seq(
      'workflow',
      $.identifier,
      '{',
      repeat(choice(
        $.input_block,
        $.output_block,
        $.hints_block,
        $.meta_block,
        $.parameter_meta_block,
        $.declaration,
        $.call,
        $.scatter,
        $.conditional,
      )),
      '}',
    ),

    input_block: $ => seq('input', '{', repeat($.declaration), '}'),

    output_block: $ => seq('output', '{', repeat($.bound_declaration), '}'),

    command_block: $ => choice($.command_block_curly, $.command_block_heredoc),

    command_block_curly: $ => seq(
      'command',
      '{',
      repeat(choice($.command_text_curly, $.placeholder)),
      '}',
    ),

    command_block_heredoc: $ => seq(
      'command',
      '<<<',
      repeat(choice($.command_text_heredoc, $.placeholder)),
      '>>>',
    ),

    // A run of text, a sigil with the character after it, or a sigil that
    // ends the input. White space may lead, but "#" may not stand first after
    // it: there a comment begins. Leading blanks always stay with the text,
    // so no delimiter token in a text context spans white space (the runtime
    // could reuse such a token after an edit where blanks are skipped).
    command_text_curly: $ => token(choice(
      /\s+/,
      /\s*[^$~}#\s][^$~}]*/,
      /\s*[$~][^{]?/,
    )),

    command_text_heredoc: $ => token(choice(
      /\s+/,
      /\s*[^$~<>#\s][^$~<>]*/,
      /\s*[$~][^{]?/,
      /\s*<[^<]/,
      /\s*>[^>]/,
      /\s*<<[^<]/,
      /\s*>>[^>]/,
    )),

    placeholder: $ => seq(choice('~{', '${'), $.expression, '}'),

    runtime_block: $ => seq('runtime', '{', repeat($.runtime_attribute), '}'),

    requirements_block: $ => seq('requirements', '{', repeat($.runtime_attribute), '}'),

    runtime_attribute: $ => seq($.identifier, ':', $.expression),

    hints_block: $ => seq('hints', '{', repeat($.hints_attribute), '}'),

    hints_attribute: $ => choice(
      $.meta_attribute,
      seq($.identifier, '{', repeat($.meta_attribute), '}'),
    ),

    meta_block: $ => seq('meta', '{', repeat($.meta_attribute), '}'),

    parameter_meta_block: $ => seq('parameter_meta', '{', repeat($.meta_attribute), '}'),

    meta_attribute: $ => seq($.identifier, ':', $.meta_value),

    meta_value: $ => choice(
      $.meta_number,
      $.null_literal,
      $.meta_string,
      $.meta_object,
      $.meta_array,
      $.boolean_literal,
    ),

    meta_number: $ => new RegExp(
      `-?(0[xX][0-9a-fA-F]+|([0-9]+(\\.[0-9]*)?|\\.[0-9]+)${EXPONENT}?)`,
    ),

    meta_string: $ => choice($.multi_line_string, $.single_quoted_string, $.double_quoted_string),

    meta_object: $ => seq(
      '{',
      optional(seq(
        $.meta_attribute,
        repeat(seq(optional(','), $.meta_attribute)),
        optional(','),
      )),
      '}',
    ),

    meta_array: $ => seq('[', optional(commaSepTrailing($.meta_value)), ']'),

    multi_line_string: $ => seq(
      '<<<',
      repeat(choice($.multi_line_string_text, $.escape_sequence, $.string_placeholder)),
      '>>>',
    ),

    multi_line_string_text: $ => token(choice(
      /\s+/,
      /\s*[^$~<>\\#\s][^$~<>\\]*/,
      /\s*[$~][^{]?/,
      /\s*<[^<]/,
      /\s*>[^>]/,
      /\s*<<[^<]/,
      /\s*>>[^>]/,
    )),

    declaration: $ => seq(
      optional('env'),
      $.type,
      $.identifier,
      optional(seq('=', $.expression)),
    ),

    bound_declaration: $ => seq(
      optional('env'),
      $.type,
      $.identifier,
      '=',
      $.expression,
    ),

    type: $ => seq(
      choice(
        $.object_type,
        $.primitive_type,
        $.array_type,
        $.map_type,
        $.pair_type,
        $.user_type,
      ),
      optional('?'),
    ),

    primitive_type: $ => choice('Boolean', 'Int', 'Float', 'String', 'File', 'Directory'),

    array_type: $ => seq('Array', '[', $.type, ']', optional('+')),

    map_type: $ => seq('Map', '[', $.type, ',', $.type, ']'),

    pair_type: $ => seq('Pair', '[', $.type, ',', $.type, ']'),

    user_type: $ => $.identifier,

    object_type: $ => 'Object',

    call: $ => seq(
      'call',
      $.qualified_identifier,
      optional(seq('as', $.identifier)),
      repeat(seq('after', $.identifier)),
      optional($.call_body),
    ),

    qualified_identifier: $ => seq($.identifier, repeat(seq('.', $.identifier))),

    call_body: $ => seq(
      '{',
      optional(choice($.call_inputs, commaSepTrailing($.call_input))),
      '}',
    ),

    call_inputs: $ => seq('input', ':', commaSepTrailing($.call_input)),

    call_input: $ => seq($.identifier, optional(seq('=', $.expression))),

    scatter: $ => seq(
      'scatter',
      '(',
      $.identifier,
      'in',
      $.expression,
      ')',
      '{',
      repeat(choice($.declaration, $.call, $.scatter, $.conditional)),
      '}',
    ),

    conditional: $ => seq(
      'if',
      '(',
      $.expression,
      ')',
      '{',
      repeat(choice($.declaration, $.call, $.scatter, $.conditional)),
      '}',
      repeat($.conditional_else_if),
      optional($.conditional_else),
    ),

    conditional_else_if: $ => seq(
      'else',
      'if',
      '(',
      $.expression,
      ')',
      '{',
      repeat(choice($.declaration, $.call, $.scatter, $.conditional)),
      '}',
    ),

    conditional_else: $ => seq('else', '{', repeat(choice($.declaration, $.call, $.scatter, $.conditional)), '}'),

    expression: $ => choice(
      $.or_expression,
      $.and_expression,
      $.equality_expression,
      $.comparison_expression,
      $.addition_expression,
      $.multiplication_expression,
      $.unary_expression,
      $.apply_expression,
      $.member_expression,
      $.index_expression,
      $.ternary_expression,
      $.primary_expression,
    ),

    or_expression: $ => prec.left(PREC.or, seq($.expression, '||', $.expression)),

    and_expression: $ => prec.left(PREC.and, seq($.expression, '&&', $.expression)),

    equality_expression: $ => prec.left(PREC.compare, seq(
      $.expression, choice('==', '!='), $.expression,
    )),

    comparison_expression: $ => prec.left(PREC.compare, seq(
      $.expression, choice('<', '<=', '>', '>='), $.expression,
    )),

    addition_expression: $ => prec.left(PREC.add, seq(
      $.expression, choice('+', '-'), $.expression,
    )),

    multiplication_expression: $ => prec.left(PREC.multiply, seq(
      $.expression, choice('*', '/', '%'), $.expression,
    )),

    unary_expression: $ => prec(PREC.unary, seq(choice('-', '!'), $.expression)),

    apply_expression: $ => seq(
      $.identifier,
      '(',
      optional(commaSep1($.expression)),
      ')',
    ),

    member_expression: $ => prec.left(PREC.postfix, seq($.expression, '.', $.identifier)),

    index_expression: $ => prec.left(PREC.postfix, seq($.expression, '[', $.expression, ']')),

    ternary_expression: $ => prec.right(seq(
      'if', $.expression, 'then', $.expression, 'else', $.expression,
    )),

    primary_expression: $ => choice(
      $.identifier,
      $.none_literal,
      $.left_literal,
      $.right_literal,
      $.integer_literal,
      $.float_literal,
      $.parenthesized_expression,
      $.boolean_literal,
      $.string_literal,
      $.array_literal,
      $.map_literal,
      $.pair_literal,
      $.struct_literal,
      $.object_literal,
    ),

    parenthesized_expression: $ => seq('(', $.expression, ')'),

    boolean_literal: $ => choice('true', 'false'),

    null_literal: $ => 'null',

    none_literal: $ => 'None',

    left_literal: $ => 'left',

    right_literal: $ => 'right',

    integer_literal: $ => /0[xX][0-9a-fA-F]+|0[0-7]*|[1-9][0-9]*/,

    float_literal: $ => new RegExp(
      `[0-9]+\\.[0-9]*${EXPONENT}?|\\.[0-9]+${EXPONENT}?|[0-9]+${EXPONENT}`,
    ),

    string_literal: $ => choice($.single_quoted_string, $.double_quoted_string),

    single_quoted_string: $ => seq(
      '\'',
      repeat(choice($.string_text_single, $.escape_sequence, $.string_placeholder)),
      '\'',
    ),

    double_quoted_string: $ => seq(
      '"',
      repeat(choice($.string_text_double, $.escape_sequence, $.string_placeholder)),
      '"',
    ),

    string_text_single: $ => token(choice(
      /\s+/,
      /\s*[^'$~\\#\s][^'$~\\]*/,
      /\s*[$~][^{]?/,
    )),

    string_text_double: $ => token(choice(
      /\s+/,
      /\s*[^"$~\\#\s][^"$~\\]*/,
      /\s*[$~][^{]?/,
    )),

    escape_sequence: $ => /\\(["$'\\nrt~]|[0-7]{3}|x[0-9a-fA-F]{2}|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8})/,

    string_placeholder: $ => seq(choice('~{', '${'), $.expression, '}'),

    array_literal: $ => seq(
      '[',
      optional(choice(',', commaSepTrailing($.expression))),
      ']',
    ),

    map_literal: $ => seq('{', optional(commaSepTrailing($.map_entry)), '}'),

    map_entry: $ => seq($.expression, ':', $.expression),

    pair_literal: $ => seq('(', $.expression, ',', $.expression, ')'),

    struct_literal: $ => seq(
      $.identifier,
      '{',
      optional(commaSepTrailing($.object_field)),
      '}',
    ),

    object_literal: $ => seq(
      'object',
      '{',
      optional(commaSepTrailing($.object_field)),
      '}',
    ),

    object_field: $ => seq($.identifier, ':', $.expression),

    identifier: $ => /[a-zA-Z][a-zA-Z0-9_]*/,
  },
});
