// Tcl scripts: commands made of words, with dedicated nodes for the
// built-in commands whose arguments are parsed further (set, proc, if,
// while, foreach, expr, try, catch, global, namespace, regexp, regsub).
//
// The external scanner supplies two zero-width markers: `_concat`, between
// the parts of one word that touch, and `_immediate`, after "{*}" when the
// word it expands follows directly.

// Expression operators, from the loosest to the tightest.
const PREC = {
  ternary: 1,
  or: 2,
  and: 3,
  bitor: 4,
  bitxor: 5,
  bitand: 6,
  in: 7,
  streq: 8,
  eq: 9,
  cmp: 10,
  shift: 11,
  add: 12,
  mul: 13,
  exp: 14,
  unary: 15,
  // An expansion prefix takes the word that touches it.
  unpack: 1,
};

const terminator = choice('\n', ';');

module.exports = grammar({
  name: 'tcl',

  extras: $ => [
    /\s/,
    /\\\r?\n/,
  ],

  externals: $ => [
    $._concat,
    $._immediate,
  ],

  word: $ => $.simple_word,

  rules: {
    source_file: $ => seq(
      repeat(choice(terminator, seq($._command, terminator))),
      optional($._command),
    ),

    comment: $ => token(seq('#', repeat(choice(/[^\\\n]/, /\\\r\n/, /\\[^\x00]/)))),

    regexp: $ => seq('regexp', $._word_simple, repeat1($._concat_word)),

    regsub: $ => seq(
      'regsub',
      repeat(seq(optional($.unpack), choice($._concat_word, $.braced_word_simple))),
    ),

    while: $ => seq('while', $.expr, $._word),

    expr_cmd: $ => seq('expr', $.expr),

    foreach: $ => seq('foreach', $.arguments, $._word_simple, $._word),

    global: $ => seq('global', repeat($._concat_word)),

    namespace: $ => seq('namespace', $.word_list),

    try: $ => seq(
      'try',
      $._word,
      optional(seq('on', 'error', $.arguments, $._word)),
      optional($.finally),
    ),

    finally: $ => seq('finally', $._word),

    _command: $ => choice(
      $.comment,
      $.regexp,
      $.regsub,
      $.while,
      $.expr_cmd,
      $.foreach,
      $.global,
      $.namespace,
      $.try,
      $.command,
      $.set,
      $.procedure,
      $.catch,
      $._conditional,
    ),

    command: $ => seq(
      field('name', $._word),
      optional(field('arguments', $.word_list)),
    ),

    word_list: $ => repeat1($._word),

    unpack: $ => prec(PREC.unpack, seq('{*}', $._immediate)),

    _word: $ => seq(optional($.unpack), choice($.braced_word, $._concat_word)),

    _word_simple: $ => seq(
      optional($.unpack),
      choice($.braced_word_simple, $._word_simple_content),
    ),

    _word_simple_content: $ => seq(
      choice($.simple_word, $.escaped_character, $._word_simple_part),
      repeat(seq($._concat, choice(
        $.simple_word,
        $.escaped_character,
        $._word_simple_part,
        $._unquoted_braces,
      ))),
    ),

    _word_simple_part: $ => choice(
      $.variable_substitution,
      $.quoted_word,
      $.command_substitution,
    ),

    _word_with_substitutions: $ => seq(
      choice($.simple_word, $.escaped_character, $._word_simple_part, $._unquoted_braces),
      repeat(seq($._concat, choice(
        $.simple_word,
        $.escaped_character,
        $._word_simple_part,
        $._unquoted_braces,
      ))),
    ),

    _unquoted_braces: $ => seq('{', repeat($._word_with_substitutions), '}'),

    _concat_word: $ => seq(
      concatPart($),
      repeat(seq($._concat, concatPart($))),
    ),

    _ns_delim: $ => token.immediate('::'),

    _id_immediate: $ => seq(
      optional($._ns_delim),
      $._ident_imm,
      repeat(seq($._ns_delim, $._ident_imm)),
    ),

    _ident_imm: $ => token.immediate(/[a-zA-Z_][a-zA-Z0-9_]*/),

    _ident: $ => /[a-zA-Z_][a-zA-Z0-9_]*/,

    id: $ => seq(
      choice($._ident, seq('::', $._ident_imm)),
      repeat(seq($._ns_delim, $._ident_imm)),
    ),

    array_index: $ => seq(token.immediate('('), $._word_with_substitutions, ')'),

    variable_substitution: $ => seq(
      '$',
      choice(
        alias($._id_immediate, $.id),
        seq('{', /[^}\x00]+/, '}'),
      ),
      optional($.array_index),
    ),

    _braced_word_content: $ => /([^{}\\\x00]|\\[^\x00])+/,

    braced_word: $ => choice(
      seq(
        '{',
        optional(seq(
          $._command,
          repeat(seq(repeat1(terminator), $._command)),
          repeat(terminator),
        )),
        '}',
      ),
      '{*}',
      seq('{*}', $._immediate),
    ),

    braced_word_simple: $ => choice(
      seq('{', repeat(choice($._braced_word_content, $.braced_word_simple)), '}'),
      '{*}',
      seq('{*}', $._immediate),
    ),

    set: $ => seq(
      'set',
      choice(
        seq($.id, optional($.array_index)),
        seq('$', '{', /[^}\x00]+/, '}'),
        field('name', $.braced_word_simple),
      ),
      optional($._word_simple),
    ),

    procedure: $ => seq(
      'proc',
      field('name', $._word),
      field('arguments', $.arguments),
      field('body', $._word),
    ),

    _argument_word: $ => choice($.simple_word, $.quoted_word, $.braced_word),

    argument: $ => choice(
      field('name', $.simple_word),
      seq(
        '{',
        field('name', $.simple_word),
        optional(field('default', $._argument_word)),
        '}',
      ),
    ),

    arguments: $ => choice(
      $.simple_word,
      seq('{', repeat($.argument), '}'),
    ),

    number: $ => /[+-]?[0-9]+(\.[0-9]+)?([eE][+-]?[0-9]+)?/,

    _boolean: $ => /[tT][rR][uU][eE]|[fF][aA][lL][sS][eE]/,

    _expr_atom_no_brace: $ => choice(
      $.number,
      $._boolean,
      $.variable_substitution,
      $.quoted_word,
      $.command_substitution,
      seq($.simple_word, '(', $._expr, ')'),
    ),

    _expr: $ => choice(
      $._expr_atom_no_brace,
      $.escaped_character,
      $.braced_word_simple,
      $.unary_expr,
      $.binop_expr,
      $.ternary_expr,
      seq('(', $._expr, ')'),
    ),

    expr: $ => choice(
      seq('{', $._expr, '}'),
      $._expr_atom_no_brace,
    ),

    unary_expr: $ => prec(PREC.unary, seq(choice('-', '+', '~', '!'), $._expr)),

    binop_expr: $ => choice(
      prec.left(PREC.exp, seq($._expr, '**', $._expr)),
      prec.left(PREC.mul, seq($._expr, choice('/', '*', '%'), $._expr)),
      prec.left(PREC.add, seq($._expr, choice('-', '+'), $._expr)),
      prec.left(PREC.shift, seq($._expr, choice('<<', '>>'), $._expr)),
      prec.left(PREC.cmp, seq($._expr, choice('>', '<', '>=', '<='), $._expr)),
      prec.left(PREC.eq, seq($._expr, choice('==', '!='), $._expr)),
      prec.left(PREC.streq, seq($._expr, choice('eq', 'ne'), $._expr)),
      prec.left(PREC.in, seq($._expr, choice('in', 'ni'), $._expr)),
      prec.left(PREC.bitand, seq($._expr, '&', $._expr)),
      prec.left(PREC.bitxor, seq($._expr, '^', $._expr)),
      prec.left(PREC.bitor, seq($._expr, '|', $._expr)),
      prec.left(PREC.and, seq($._expr, '&&', $._expr)),
      prec.left(PREC.or, seq($._expr, '||', $._expr)),
    ),

    ternary_expr: $ => prec.left(PREC.ternary, seq($._expr, '?', $._expr, ':', $._expr)),

    elseif: $ => seq(
      'elseif',
      field('condition', $.expr),
      field('consequence', $._word),
    ),

    else: $ => seq('else', field('consequence', $._word)),

    if: $ => seq(
      'if',
      field('condition', $.expr),
      field('consequence', $._word),
      repeat(field('alternative', $.elseif)),
      optional(field('alternative', $.else)),
    ),

    _conditional: $ => choice($.if, $.elseif, $.else),

    catch: $ => seq('catch', $._word, optional($._concat_word)),

    quoted_word: $ => seq(
      '"',
      repeat(choice(
        $._quoted_word_content,
        $.escaped_character,
        $.variable_substitution,
        $.command_substitution,
        '$',
      )),
      '"',
    ),

    escaped_character: $ => token(prec(-1, /\\[^\n\x00]/)),

    // A content span begins after any blanks, which are skipped like
    // everywhere else; blanks after its first character are content. Were
    // they content at its start too, they would become the leading part of a
    // "$", "[" or quote that follows them, and that token would be reused
    // with them where they are skipped.
    _quoted_word_content: $ => token(prec(-1, /[^\t-\r "$\[\]\\\x00][^"$\[\]\\\x00]*/)),

    command_substitution: $ => seq('[', $._command, ']'),

    simple_word: $ => /[^\t-\r !"$();\[\\\]{}]+/,
  },
});

// One part of a word that is continued by `_concat`: a plain word, possibly
// with an array index, or a substitution, quote or escape.
function concatPart($) {
  return choice(
    seq($.simple_word, optional($.array_index)),
    $.escaped_character,
    $.variable_substitution,
    $.quoted_word,
    $.command_substitution,
  );
}
