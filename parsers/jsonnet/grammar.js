// Jsonnet: JSON with local bindings, functions, conditionals, comprehensions,
// object composition, field visibility and text blocks. The external scanner
// reads strings and text blocks as opening delimiter, content and closing
// delimiter.

const PREC = {
  member: 1,
  greedy: 1,
  implicit_plus: 2,
  or: 3,
  and: 4,
  bitor: 5,
  bitxor: 6,
  bitand: 7,
  equality: 8,
  comparison: 9,
  bitshift: 10,
  additive: 11,
  multiplicative: 12,
  unary: 13,
  postfix: 14,
};

module.exports = grammar({
  name: 'jsonnet',

  extras: $ => [
    $.comment,
    /[\t-\r ]/,
  ],

  externals: $ => [
    $.string_start,
    $.string_content,
    $.string_end,
  ],

  word: $ => $._ident,

  inline: $ => [
    $.objinside,
  ],

  rules: {
    document: $ => $._expr,

    comment: _ => token(choice(
      seq(choice('#', '//'), /.*/),
      seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
    )),

    _expr: $ => choice(
      $.null,
      $.true,
      $.false,
      $.self,
      $.dollar,
      $.number,
      $.string,
      $.object,
      $.array,
      $.forloop,
      $.fieldaccess,
      $.indexing,
      $.fieldaccess_super,
      $.indexing_super,
      $.functioncall,
      $.id,
      $.local_bind,
      $.conditional,
      $.binary,
      $.unary,
      $.implicit_plus,
      $.anonymous_function,
      $._assert_expr,
      $.import,
      $.importstr,
      $.error,
      $.in_super,
      $.parenthesis,
    ),

    null: _ => 'null',
    true: _ => 'true',
    false: _ => 'false',
    self: _ => 'self',
    dollar: _ => '$',
    super: _ => 'super',
    local: _ => 'local',
    tailstrict: _ => 'tailstrict',
    bitand: _ => '&',
    bitxor: _ => '^',
    bitor: _ => '|',
    and: _ => '&&',
    or: _ => '||',

    number: $ => $._number,

    string: $ => $._string,

    object: $ => seq('{', optional($.objinside), '}'),

    array: $ => seq(
      '[',
      optional(seq(
        $._expr,
        repeat(seq(',', $._expr)),
        optional(','),
      )),
      ']',
    ),

    forloop: $ => seq(
      '[',
      $._expr,
      optional(','),
      $.forspec,
      optional($.compspec),
      ']',
    ),

    fieldaccess: $ => prec.left(PREC.postfix, seq(
      $._expr,
      '.',
      field('last', $.id),
    )),

    indexing: $ => prec.left(PREC.postfix, seq(
      $._expr,
      '[',
      optional($._expr),
      optional(seq(
        ':',
        optional($._expr),
        optional(seq(':', optional($._expr))),
      )),
      ']',
    )),

    fieldaccess_super: $ => seq($.super, '.', $.id),

    indexing_super: $ => seq($.super, '[', $._expr, ']'),

    functioncall: $ => prec.left(PREC.postfix, seq(
      $._expr,
      '(',
      optional($.args),
      ')',
      optional($.tailstrict),
    )),

    id: $ => $._ident,

    local_bind: $ => prec.right(PREC.greedy, seq(
      $.local,
      $.bind,
      repeat(seq(',', $.bind)),
      ';',
      $._expr,
    )),

    conditional: $ => prec.right(PREC.greedy, seq(
      'if',
      field('condition', $._expr),
      'then',
      field('consequence', $._expr),
      optional(seq(
        'else',
        field('alternative', $._expr),
      )),
    )),

    multiplicative: _ => choice('*', '/', '%'),

    additive: _ => choice('+', '-'),

    bitshift: _ => choice('<<', '>>'),

    comparison: _ => choice('<', '<=', '>', '>=', 'in'),

    equality: _ => choice('==', '!='),

    binary: $ => choice(
      ...[
        [PREC.multiplicative, $.multiplicative],
        [PREC.additive, $.additive],
        [PREC.bitshift, $.bitshift],
        [PREC.comparison, $.comparison],
        [PREC.equality, $.equality],
        [PREC.bitand, $.bitand],
        [PREC.bitxor, $.bitxor],
        [PREC.bitor, $.bitor],
        [PREC.and, $.and],
        [PREC.or, $.or],
      ].map(([precedence, operator]) => prec.left(precedence, seq(
        field('left', $._expr),
        field('operator', operator),
        field('right', $._expr),
      ))),
    ),

    unary: $ => prec(PREC.unary, seq(
      field('operator', $.unaryop),
      field('argument', $._expr),
    )),

    unaryop: _ => choice('-', '+', '!', '~'),

    implicit_plus: $ => prec.left(PREC.implicit_plus, seq($._expr, $.object)),

    anonymous_function: $ => prec.right(PREC.greedy, seq(
      'function',
      '(',
      optional(field('params', $.params)),
      ')',
      field('body', $._expr),
    )),

    _assert_expr: $ => prec.right(PREC.greedy, seq($.assert, ';', $._expr)),

    import: $ => seq('import', $.string),

    importstr: $ => seq('importstr', $.string),

    error: $ => prec.right(PREC.greedy, seq('error', $._expr)),

    in_super: $ => prec.left(PREC.comparison, seq($._expr, 'in', $.super)),

    parenthesis: $ => seq('(', $._expr, ')'),

    objinside: $ => choice(
      seq(
        $.member,
        repeat(seq(',', $.member)),
        optional(','),
      ),
      $.objforloop,
    ),

    objforloop: $ => seq(
      repeat(seq($.objlocal, ',')),
      $.field,
      repeat(seq(',', $.objlocal)),
      optional(','),
      $.forspec,
      optional($.compspec),
    ),

    // A field or a local followed by a comma continues a member list.
    member: $ => prec(PREC.member, choice(
      $.objlocal,
      $.assert,
      $.field,
    )),

    field: $ => choice(
      seq(
        $.fieldname,
        optional('+'),
        choice(':', '::', ':::'),
        $._expr,
      ),
      seq(
        field('function', $.fieldname),
        '(',
        optional($.params),
        ')',
        choice(':', '::', ':::'),
        $._expr,
      ),
    ),

    objlocal: $ => seq($.local, $.bind),

    compspec: $ => repeat1(choice($.forspec, $.ifspec)),

    forspec: $ => seq('for', $.id, 'in', $._expr),

    ifspec: $ => seq('if', $._expr),

    fieldname: $ => choice(
      $.id,
      $.string,
      seq('[', $._expr, ']'),
    ),

    assert: $ => seq('assert', $._expr, optional(seq(':', $._expr))),

    bind: $ => choice(
      seq($.id, '=', $._expr),
      seq(
        field('function', $.id),
        '(',
        optional(field('params', $.params)),
        ')',
        '=',
        field('body', $._expr),
      ),
    ),

    args: $ => seq(
      choice(
        seq(
          $._expr,
          repeat(seq(',', $._expr)),
          repeat(seq(',', $.named_argument)),
        ),
        seq(
          $.named_argument,
          repeat(seq(',', $.named_argument)),
        ),
      ),
      optional(','),
    ),

    named_argument: $ => seq($.id, '=', $._expr),

    params: $ => seq(
      $.param,
      repeat(seq(',', $.param)),
      optional(','),
    ),

    param: $ => seq(
      field('identifier', $.id),
      optional(seq('=', field('value', $._expr))),
    ),

    _string: $ => seq(
      optional('@'),
      choice(
        seq($.string_start, $.string_content, $.string_end),
        seq(
          alias('"', $.string_start),
          optional(alias($._str_double, $.string_content)),
          alias('"', $.string_end),
        ),
        seq(
          alias('\'', $.string_start),
          optional(alias($._str_single, $.string_content)),
          alias('\'', $.string_end),
        ),
      ),
    ),

    _str_double: $ => repeat1(choice(
      token.immediate(prec(1, /[^\\"\n]+/)),
      $.escape_sequence,
    )),

    _str_single: $ => repeat1(choice(
      token.immediate(prec(1, /[^\\'\n]+/)),
      $.escape_sequence,
    )),

    escape_sequence: _ => token.immediate(seq('\\', /["\\/bfnrtu]/)),

    _ident: _ => /[a-zA-Z_][a-zA-Z0-9_]*/,

    _number: _ => token(choice(
      /[+-]?(0|[1-9][0-9]*)(\.[0-9]*)?([eE][+-]?[0-9]+)?/,
      /\.[0-9]+([eE][+-]?[0-9]+)?/,
      /0[bB][01]+/,
      /0[oO][0-7]+/,
      /0[xX][0-9A-Fa-f]+/,
    )),
  },
});
