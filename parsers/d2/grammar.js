// Diagram scripts: keys and chains of keys, connections between them,
// values after ":" (labels, numbers, booleans, quoted strings, arrays, code
// blocks), nested blocks, method declarations, imports, variables and
// comments.
//
// White space is the only extra.  Many tokens may begin with blanks, and the
// lexical precedences below decide which of them takes a run of blanks in
// front of it: connections, ":", line ends, braces and comments swallow the
// blanks before them, while a run of blanks between two words stays a
// separator token of its own.  The NUL line end also matches the end of
// input, so the last line of a file or of an open block needs no line feed.

const WORD = /[a-zA-Z0-9_]+/;
const BLANKS = /[\t ]+/;
// Fence characters: anything but white space and word characters.
const FENCE = '[^\\t-\\r 0-9A-Za-z_]';

// The operands of a connection and the elements of a chain.
function operand($) {
  return choice(
    $._single_top_level_identifier,
    $.connection_reference,
    $.global_glob,
    $.recursive_glob,
  );
}

// A code block between an opener and a closer; the content may be empty.
function codeblock($, open, content, close) {
  return seq(
    open,
    optional($.codeblock_language),
    /\s+/,
    optional(content),
    close,
  );
}

module.exports = grammar({
  name: 'd2',

  extras: _ => [/\s/],

  // A lone glob at the start of an operand either ends the operand or
  // begins an identifier made of globs and key characters.  `_ident_base` is
  // a bare repetition, so the generator reports its side of the conflict
  // under the rule that uses it, `identifier`.
  conflicts: $ => [
    [$._single_top_level_identifier, $.identifier],
  ],

  rules: {
    source_file: $ => seq(
      repeat(choice($._eol, seq($._declaration, $._eol))),
      optional($._declaration),
    ),

    _declaration: $ => seq(
      choice(
        $.declaration,
        $.method_declaration,
        $.import,
        $._variable,
        $.comment,
        $.block_comment,
      ),
      optional(choice($.comment, $.block_comment)),
    ),

    comment: _ => token(prec(1, /#[^\n]+/)),

    block_comment: _ => seq(
      token(prec(2, '"""')),
      repeat(choice(
        /[^"]/,
        token(prec(1, /"[^"]/)),
        token(prec(1, /""[^"]/)),
      )),
      token(prec(2, '"""')),
    ),

    declaration: $ => seq($._expr, optional($._colon_block)),

    _expr: $ => seq(
      choice($._identifier, $.identifier_chain),
      repeat(seq($.connection, choice($._identifier, $.identifier_chain))),
    ),

    _colon_block: $ => seq(
      token(prec(1, ':')),
      choice(
        seq($.label, optional($.block)),
        $.block,
        $.import,
      ),
    ),

    // The result list's colon must touch the closing parenthesis.
    method_declaration: $ => seq(
      $.identifier,
      '(',
      optional($.arguments),
      ')',
      optional(seq(token.immediate(':'), '(', optional($.returns), ')')),
    ),

    // Names share the type that follows them.
    arguments: $ => seq(
      $.argument_name,
      repeat(seq(',', $.argument_name)),
      $.argument_type,
      repeat(seq(
        ',',
        $.argument_name,
        repeat(seq(',', $.argument_name)),
        $.argument_type,
      )),
    ),

    returns: $ => alias($.arguments, 'returns'),

    argument_name: _ => WORD,

    argument_type: _ => /[a-zA-Z0-9_\[\]]+/,

    connection: _ => choice(
      token(prec(1, /<-+>/)),
      token(prec(1, /<-+/)),
      token(prec(1, /-+>/)),
      token(prec(1, /--+/)),
    ),

    import: $ => seq(
      choice(token(prec(1, '@')), token(prec(1, '...@'))),
      repeat1(choice(/[^\n;\\}]+/, $._single_quoted, $._double_quoted, $.escape)),
    ),

    block: $ => seq(
      token(prec(1, '{')),
      repeat(seq($._declaration, $._eol)),
      optional($._declaration),
      token(prec(1, '}')),
    ),

    label: $ => choice(
      $._label_array,
      $._label_double_quoted,
      $._label_literal,
      $._single_quoted,
      $.boolean,
      $.float,
      $.integer,
      $.label_codeblock,
    ),

    label_codeblock: $ => choice(
      $._label_codeblock_single,
      $._label_codeblock_double,
      $._label_codeblock_triple,
      $._label_codeblock_ticks,
      $._label_codeblock_fallback,
    ),

    _label_codeblock_single: $ => codeblock(
      $,
      token(prec(1, '|')),
      alias(/[^|]*/, $.codeblock_content),
      token(prec(1, '|')),
    ),

    _label_codeblock_double: $ => codeblock(
      $,
      token(prec(1, '||')),
      $.codeblock_content,
      token(prec(1, '||')),
    ),

    _label_codeblock_triple: $ => codeblock(
      $,
      token(prec(1, '|||')),
      $.codeblock_content,
      token(prec(1, '|||')),
    ),

    _label_codeblock_ticks: $ => codeblock(
      $,
      token(prec(1, '|`')),
      alias(/[^`]*/, $.codeblock_content),
      token(prec(1, '`|')),
    ),

    // Any other fence: a bar and fence characters, closed by fence
    // characters and a bar.
    _label_codeblock_fallback: $ => codeblock(
      $,
      token(prec(1, new RegExp('\\|' + FENCE + '+'))),
      $.codeblock_content,
      token(prec(1, new RegExp(FENCE + '+\\|'))),
    ),

    codeblock_language: _ => WORD,

    codeblock_content: _ => repeat1(choice(/\s+/, /[^\t-\r ]/)),

    _label_array: $ => seq(
      token(prec(1, '[')),
      $.label_array,
      repeat(seq(';', $.label_array)),
      token(prec(1, ']')),
    ),

    label_array: $ => repeat1(choice(
      seq(repeat(seq(/[^\t-\r ;\]]+/, BLANKS)), /[^\t-\r ;\]]+/),
      $._variable,
    )),

    _label_literal: $ => seq(
      repeat(seq($._label_token, BLANKS)),
      $._label_token,
    ),

    integer: _ => /[+-]?[0-9]+/,

    float: _ => /[+-]?[0-9]+\.[0-9]+/,

    boolean: _ => choice('true', 'false'),

    _label_token: $ => repeat1(choice(/[^\t-\r ;\\{|}]+/, $.escape, $._variable)),

    _label_double_quoted: $ => seq(
      token(prec(1, '"')),
      repeat(choice(
        token.immediate(prec(1, /[^\n"$\\]+/)),
        $.escape,
        $._variable,
      )),
      token(prec(1, '"')),
    ),

    _identifier: $ => operand($),

    identifier_chain: $ => seq(operand($), repeat1(seq('.', operand($)))),

    _single_top_level_identifier: $ => choice($.identifier, $.glob),

    connection_reference: $ => seq('(', $._expr, ')', $.connection_identifier),

    connection_identifier: $ => seq('[', choice(/[0-9]+/, $.glob), ']'),

    identifier: $ => seq(
      optional(choice($._filters, $.visibility_mark)),
      choice(
        seq(repeat(seq($._ident_base, BLANKS)), $._ident_base),
        $._single_quoted,
        $._double_quoted,
      ),
    ),

    _ident_base: $ => repeat1(choice(/[^\t-\r !&*.:;\\{}]/, $.escape, $.glob)),

    glob: _ => '*',

    recursive_glob: _ => '**',

    global_glob: _ => '***',

    glob_filter: _ => '&',

    inverse_glob_filter: _ => '!&',

    _filters: $ => choice($.glob_filter, $.inverse_glob_filter),

    visibility_mark: _ => choice('-', '+', '\\#'),

    _variable: $ => choice($.variable, $.spread_variable),

    variable: $ => seq(
      token(prec(2, '$')),
      '{',
      choice($._identifier, $.identifier_chain),
      '}',
    ),

    spread_variable: $ => seq(
      token(prec(1, '...$')),
      '{',
      choice($._identifier, $.identifier_chain),
      '}',
    ),

    _single_quoted: $ => seq(
      token(prec(1, '\'')),
      repeat(choice(token.immediate(/[^\n'\\]+/), $.escape)),
      token(prec(1, '\'')),
    ),

    _double_quoted: $ => seq(
      token(prec(2, '"')),
      repeat(choice(token.immediate(/[^\n"\\]+/), $.escape)),
      token(prec(2, '"')),
    ),

    escape: _ => seq('\\', choice(
      /[^xuU]/,
      /[0-9]{2,3}/,
      /x[0-9a-fA-F]{2}/,
      /u[0-9a-fA-F]{4}/,
      /U[0-9a-fA-F]{8}/,
    )),

    // A line feed run, a semicolon, or the NUL token, which also stands for
    // the end of input.
    _eol: _ => choice(
      token(prec(2, /\n+/)),
      token(prec(1, ';')),
      token(prec(1, '\0')),
    ),
  },
});
