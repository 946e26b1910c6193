// Magik source files: packages, top-level fragments, methods and the
// expression language. Reserved words begin with an underscore and match in
// either letter case; statements end at line ends or semicolons, so line
// ends are tokens wherever a statement may end.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  prefix: 1,
  assignment: 2,
  logical: 3,
  relational: 4,
  postfix: 5,
  arithmetic: 6,
};

// A reserved word, its letters in either case; it shows as its lower-case
// spelling.
const kw = word => alias(new RegExp(word, 'i'), word);

const LETTER = '\\p{L}';
const NAME_CHAR = '[\\p{L}\\p{N}!?_]';
const IDENTIFIER = `([${LETTER}]${NAME_CHAR}*|\\|${NAME_CHAR}*\\|)`;

// The parameters of a method or a procedure; never empty.
const parameterList = $ => {
  const tail = choice(
    seq(kw('_optional'), $._arguments, optional(seq(optional(','), kw('_gather'), $.argument))),
    seq(kw('_gather'), $.argument),
  );
  return choice(
    seq(commaSep1($.argument), optional(seq(optional(','), tail))),
    seq(optional(','), tail),
  );
};

// Every form that may stand where an expression is expected.
const ANY_EXPRESSION = $ => choice(
  $._expression,
  $._literal,
  $._variable,
  $.indexed_access,
  $.slot_accessor,
  $.assignment,
  $.logical_operator,
  $.relational_operator,
  $.arithmetic_operator,
  $.unary_operator,
  $.parenthesized_expression,
  $.vector,
  $.gather,
  $.scatter,
  $.allresults,
  $.return,
  $.procedure,
  $.block,
  $.if,
  $.loop,
  $.while,
  $.iterator,
  $.loopbody,
  $.leave,
  $.continue,
  $.try,
  $.handling,
  $.catch,
  $.throw,
  $.protect,
  $.lock,
  $.primitive,
  $.super,
  $.self,
  $.clone,
  $.thisthread,
  $.class,
);

// The values after "_with" in "_leave" and "_continue".
const withValues = $ => optional(seq(kw('_with'), choice(
  commaSep1($._any_expression),
  seq('(', $._any_expression, repeat1(seq(',', $._any_expression)), ')'),
)));

module.exports = grammar({
  name: 'magik',

  extras: $ => [$.comment, /\s/],

  inline: $ => [$._any_expression],

  rules: {
    source_file: $ => repeat(choice($.fragment, $.package, $._dollar)),

    _line_terminator: _ => seq(
      alias(token(/[\r\n]*\r/), '\r'),
      alias(token(/[\r\n]*\n/), '\n'),
    ),

    // Each item with its line end closes the fragment.
    fragment: $ => prec.left(repeat1(seq(
      choice(
        $._definition,
        $._global_assignment,
        $._method_declaration,
        $._top_level_statement,
        $.method,
      ),
      choice(alias(token(/[\r\n]*\n/), '\n'), $._line_terminator),
    ))),

    // The fragments after a package's name follow it in the file.
    package: $ => prec.left(seq(kw('_package'), $._identifier, repeat($.fragment))),

    _dollar: _ => /\$\r?\n/,

    _method_declaration: $ => seq($.pragma, optional($.documentation), $.method),

    method: $ => seq(
      optional(kw('_abstract')),
      optional(kw('_private')),
      optional(kw('_iter')),
      kw('_method'),
      field('exemplarname', $.identifier),
      choice(
        seq(
          '.',
          field('name', $.identifier),
          optional(seq('(', optional(parameterList($)), ')')),
          optional(seq(choice('<<', '^<<'), $._arguments)),
        ),
        seq(
          optional(seq('.', field('name', $.identifier))),
          '[',
          optional($._arguments),
          ']',
          optional(seq(choice('<<', '^<<'), $._arguments)),
        ),
      ),
      choice(alias(token(/[\r\n]*\n/), '\n'), $._line_terminator),
      optional($.documentation),
      optional($._codeblock),
      kw('_endmethod'),
    ),

    procedure: $ => seq(
      optional(kw('_iter')),
      kw('_proc'),
      optional($.label),
      '(',
      optional(parameterList($)),
      ')',
      optional(seq(choice('<<', '^<<'), $._arguments)),
      optional($.documentation),
      optional($._codeblock),
      kw('_endproc'),
    ),

    argument: $ => $._identifier,

    _arguments: $ => prec.right(seq(commaSep1($.argument), optional(','))),

    block: $ => seq(kw('_block'), optional($.label), optional($._codeblock), kw('_endblock')),

    assignment: $ => prec.left(PREC.assignment, seq(
      $._any_expression,
      choice(
        '<<', '^<<', '_and<<', '_andif<<', '_or<<', '_orif<<', '_xor<<',
        '**<<', '**^<<', '*<<', '*^<<', '/<<', '/^<<', '_mod<<', '_div<<',
        '-<<', '-^<<', '+<<', '+^<<',
      ),
      $._any_expression,
    )),

    if: $ => seq(
      kw('_if'),
      field('condition', $._any_expression),
      kw('_then'),
      optional($._codeblock),
      repeat($.elif),
      optional($.else),
      kw('_endif'),
    ),

    elif: $ => seq(
      kw('_elif'),
      field('condition', $._any_expression),
      kw('_then'),
      optional($._codeblock),
    ),

    else: $ => seq(kw('_else'), optional($._codeblock)),

    loop: $ => seq(kw('_loop'), optional($.label), optional($._codeblock), kw('_endloop')),

    finally: $ => seq(
      kw('_finally'),
      optional(seq(kw('_with'), $._identifier_list)),
      optional($._codeblock),
    ),

    handling: $ => seq(kw('_handling'), choice(
      kw('_default'),
      seq(
        field('condition', $._any_expression),
        repeat(seq(',', field('condition', $._any_expression))),
        kw('_with'),
        choice($._any_expression, kw('_default')),
      ),
    )),

    catch: $ => seq(
      kw('_catch'),
      $._any_expression,
      $._terminator,
      optional($._codeblock),
      kw('_endcatch'),
    ),

    throw: $ => prec.right(PREC.prefix, seq(
      kw('_throw'),
      $._any_expression,
      optional(seq(kw('_with'), $._expression_list)),
    )),

    primitive: $ => seq(kw('_primitive'), $.number),

    iterator: $ => seq(
      optional(seq(kw('_for'), $._identifier_list)),
      kw('_over'),
      $._any_expression,
      kw('_loop'),
      optional($.label),
      optional($._codeblock),
      optional($.finally),
      kw('_endloop'),
    ),

    while: $ => seq(
      kw('_while'),
      field('condition', $._any_expression),
      kw('_loop'),
      optional($.label),
      optional($._codeblock),
      kw('_endloop'),
    ),

    try: $ => seq(
      kw('_try'),
      optional(seq(kw('_with'), field('condition', $.identifier))),
      optional($._codeblock),
      repeat(seq(
        kw('_when'),
        field('raised_condition', $.identifier),
        repeat(seq(',', field('raised_condition', $.identifier))),
        optional($._codeblock),
      )),
      kw('_endtry'),
    ),

    loopbody: $ => seq(kw('_loopbody'), '(', commaSep1($._any_expression), ')'),

    leave: $ => prec.right(PREC.prefix, seq(kw('_leave'), optional($.label), withValues($))),

    continue: $ => prec.right(PREC.prefix, seq(kw('_continue'), optional($.label), withValues($))),

    protect: $ => seq(
      kw('_protect'),
      optional(seq(kw('_locking'), $._any_expression, $._terminator)),
      optional($._codeblock),
      kw('_protection'),
      optional($._codeblock),
      kw('_endprotect'),
    ),

    lock: $ => seq(
      kw('_lock'),
      $._any_expression,
      $._terminator,
      optional($._codeblock),
      kw('_endlock'),
    ),

    // The rest of the line, "#" included.
    pragma: _ => seq(kw('_pragma'), token.immediate(prec(1, /[^\n\x00]*/))),

    _literal: $ => choice(
      $.number,
      $.string_literal,
      $.character_literal,
      $.symbol,
      $.regex_literal,
      $.true,
      $.false,
      $.maybe,
      $.unset,
    ),

    character_literal: _ => seq('%', choice(
      token.immediate(prec(1, new RegExp(`[${LETTER}][\\p{L}\\p{N}]*`))),
      token.immediate(prec(1, /[^\n \x00]/)),
      ' ',
    )),

    // No escapes: every character stands for itself, and a string may
    // span lines.
    string_literal: _ => choice(
      seq(
        '"',
        repeat(choice(token(prec(1, /[^"\s\x00]/)), token(prec(1, /[^'"\t\x0B\f\r \x00]/)))),
        '"',
      ),
      seq(
        '\'',
        repeat(choice(token(prec(1, /[^'"\t\x0B\f\r \x00]/)), token(prec(1, /[^'\s\x00]/)))),
        '\'',
      ),
    ),

    regex_literal: _ => /\/[^\n\x00]*\/[cdilmqsux]*/,

    call: $ => prec.right(PREC.postfix, seq(
      field('receiver', $._any_expression),
      field('operator', '.'),
      field('message', $.identifier),
      optional(choice(
        seq('(', optional($._expression_list), ')'),
        seq('<<', optional($._expression_list)),
      )),
    )),

    invoke: $ => prec(PREC.postfix, seq(
      field('receiver', $._any_expression),
      '(',
      optional($._expression_list),
      ')',
    )),

    indexed_access: $ => prec(PREC.postfix, seq(
      field('receiver', $._any_expression),
      field('index', '['),
      optional(field('index', $._expression_list)),
      field('index', ']'),
    )),

    slot_accessor: _ => seq('.', new RegExp(`[${LETTER}]${NAME_CHAR}*|\\|[${LETTER}]${NAME_CHAR}*\\|`)),

    _expression_list: $ => prec.right(commaSep1($._any_expression)),

    true: _ => kw('_true'),
    false: _ => kw('_false'),
    maybe: _ => kw('_maybe'),
    unset: _ => kw('_unset'),
    super: _ => kw('_super'),
    self: _ => kw('_self'),
    clone: _ => kw('_clone'),
    thisthread: _ => kw('_thisthread'),

    class: _ => seq(kw('_class'), field('java_classname', /\|[\p{L}\p{N}._]*\|/)),

    _terminator: $ => choice(';', alias(token(/[\r\n]*\n/), '\n'), $._line_terminator),

    _top_level_statement: $ => $._any_expression,

    _expression: $ => choice($.call, $.invoke),

    _codeblock: $ => seq(
      choice($._any_expression, $._defvar),
      repeat(seq($._terminator, choice($._any_expression, $._defvar))),
      optional($._terminator),
    ),

    _defvar: $ => choice($.global, $.local, $.constant, $.dynamic, $.import, $.dynamic_import),

    global: $ => seq(
      kw('_global'),
      commaSep1(choice($.dynamic_variable, $.global_variable, $.identifier)),
    ),

    local: $ => seq(kw('_local'), choice(
      seq(
        commaSep1(seq($.identifier, optional(seq('<<', $._any_expression)))),
        optional(seq('<<', $._any_expression)),
      ),
      seq(
        '(',
        choice(
          seq(
            commaSep1(seq($.identifier, optional(seq('<<', $._any_expression)))),
            optional(seq(',', kw('_gather'), $.identifier, optional(seq('<<', $._any_expression)))),
          ),
          seq(kw('_gather'), $.identifier, optional(seq('<<', $._any_expression))),
        ),
        ')',
        optional(seq('<<', $._any_expression)),
      ),
    )),

    _global_assignment: $ => seq(
      optional(seq($.pragma, optional($.documentation))),
      kw('_global'),
      optional(kw('_constant')),
      choice($.dynamic_variable, $.identifier),
      '<<',
      $._any_expression,
    ),

    constant: $ => seq(
      choice(seq(kw('_constant'), optional(kw('_local'))), seq(kw('_local'), kw('_constant'))),
      choice($._identifier_list, seq('(', $._identifier_list, ')')),
      '<<',
      $._any_expression,
    ),

    dynamic: $ => seq(
      kw('_dynamic'),
      commaSep1($.dynamic_variable),
      optional(seq('<<', $._any_expression)),
    ),

    import: $ => seq(kw('_import'), $._identifier_list),

    dynamic_import: $ => seq(kw('_dynamic'), kw('_import'), commaSep1($.dynamic_variable)),

    return: $ => prec.right(PREC.prefix, choice(
      seq(kw('_return'), optional($._expression_list)),
      seq('>>', $._expression_list),
    )),

    _definition: $ => seq($.pragma, optional($.documentation), $._expression),

    gather: $ => prec.right(PREC.prefix, seq(kw('_gather'), $._any_expression)),

    scatter: $ => prec.right(PREC.prefix, seq(kw('_scatter'), $._any_expression)),

    allresults: $ => prec.right(PREC.prefix, seq(kw('_allresults'), $._any_expression)),

    parenthesized_expression: $ => seq('(', $._expression_list, ')'),

    _variable: $ => choice($.variable, $.dynamic_variable, $.global_variable, $.global_reference),

    // Where a label and a global reference both fit, it is a label.
    label: _ => token(prec(1, new RegExp(`@\\s?(${NAME_CHAR}|\\|[\\p{L}\\p{N}!?_.]*\\|)+`))),

    number: _ => /([2-9]|[12][0-9]|3[0-6])[rR][0-9A-Za-z]+|\p{N}+(\.\p{N}+)?([&Ee][+-]?\p{N}+)?/,

    // Where a text is also an identifier, it is a dynamic variable.
    dynamic_variable: _ => token(prec(1, new RegExp([
      `(${IDENTIFIER}:)?!${NAME_CHAR}+!`,
      `!\\|${NAME_CHAR}*\\|!`,
      `\\|!${NAME_CHAR}+!\\|`,
      `\\|!${NAME_CHAR}+\\|!`,
    ].join('|')))),

    global_variable: _ => new RegExp(`${IDENTIFIER}:${IDENTIFIER}`),

    global_reference: _ => new RegExp(`@${IDENTIFIER}(:${IDENTIFIER})?`),

    _identifier: _ => new RegExp(IDENTIFIER),

    variable: $ => $._identifier,

    identifier: $ => $._identifier,

    _identifier_list: $ => commaSep1($.identifier),

    vector: $ => seq('{', optional($._expression_list), '}'),

    relational_operator: $ => prec.right(PREC.relational, seq(
      field('left', $._any_expression),
      field('operator', choice(
        kw('_is'), kw('_isnt'), kw('_cf'), '=', '~=', '<>', '>=', '<=', '<', '>',
      )),
      field('right', $._any_expression),
    )),

    logical_operator: $ => prec.left(PREC.logical, seq(
      field('left', $._any_expression),
      field('operator', choice(kw('_and'), kw('_or'), kw('_xor'), kw('_andif'), kw('_orif'))),
      field('right', $._any_expression),
    )),

    arithmetic_operator: $ => prec.left(PREC.arithmetic, seq(
      field('left', $._any_expression),
      field('operator', choice('**', '*', '/', kw('_mod'), kw('_div'), '-', '+')),
      field('right', $._any_expression),
    )),

    unary_operator: $ => prec.right(PREC.prefix, seq(
      field('operator', choice('+', '-', kw('_not'), '~')),
      $._any_expression,
    )),

    symbol: _ => new RegExp(`:(${NAME_CHAR}|\\\\[^\\n\\x00]|\\|[^|\\x00]*\\|)+`),

    documentation: _ => repeat1(token(prec(1, /##[^\n\x00]*/))),

    comment: _ => /#[^\n\x00]*/,

    _any_expression: $ => ANY_EXPRESSION($),
  },
});
