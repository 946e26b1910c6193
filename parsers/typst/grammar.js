// Typst: markup with embedded math formulas and code.
//
// The external scanner (src/scanner.c) follows the nesting of the document:
// it keeps the indentation columns of list bodies and the stack of open
// containers (content blocks, strong and emphasised spans, the line after a
// heading or item marker, brackets inside text, sections) and produces the
// tokens that open and close them. It also produces the lexical tokens that
// depend on what came just before (spaces, comments, labels, raw text, URL
// bodies, string characters, units, the end of embedded code, math
// identifiers).

const PREC = {
  show: 0,
  tagged: 1,
  keyword: 2,
  assign: 2,
  lambda: 3,
  or: 4,
  and: 5,
  not: 6,
  cmp: 7,
  in: 8,
  add: 9,
  mul: 10,
  sign: 11,
  postfix: 12,

  fraction: 1,
  attach: 2,
  root: 3,
  fac: 4,
  math_postfix: 5,
};

const LINE_BREAK = '\\n\\v\\f\\r\\u0085\\u2028\\u2029';
const HSPACE = '\\t \\u00a0\\u1680\\u2000-\\u200a\\u202f\\u205f\\u3000';
const SPACE = HSPACE + LINE_BREAK;

function body($) {
  return repeat(choice($._content_lb, $._line_content));
}

function inline($) {
  return choice(
    $._brackets,
    $._markup,
    $.code,
    $.emph,
    $.label,
    $.math,
    $.raw_blck,
    $.raw_span,
    $.ref,
    $.strong,
    $.text,
    $.url,
  );
}

function mathElement($) {
  return choice(
    $._math_expr,
    $.align,
    $.code,
    $.fac,
    $.fraction,
    $.linebreak,
    alias($._math_number, $.number),
    $.prime,
    alias($._math_root, $.root),
    alias($._math_symbol, $.symbol),
  );
}

module.exports = grammar({
  name: 'typst',

  externals: $ => [
    $._indent,
    $._dedent,
    $._redent,
    $._line_start_check,
    $._content_open,
    $._strong_open,
    $._emph_open,
    $._barrier,
    $._brackets_open,
    $._token_section,
    $._termination,
    $._expr_end,
    $._stmt_end,
    $._sep,
    $.letter,
    $._math_ident,
    $._math_slash,
    $._math_close,
    $._else,
    $._token_unit,
    $._token_url,
    $._item_marker,
    $._term_marker,
    $._heading1,
    $._heading2,
    $._heading3,
    $._heading4,
    $._heading5,
    $._heading6,
    $._token_string_blob,
    $._raw_span_blob,
    $._fence_open,
    $._fence_close,
    $._raw_blck_blob,
    $._raw_lang,
    $._token_identifier,
    $._token_label,
    $._token_anti_markup,
    $.comment,
    $._sp,
    $._immediate,
    $._immediate_paren,
    $._immediate_brack,
    $._immediate_ident,
    $._immediate_math_call,
    $._immediate_math_apply,
    $._immediate_math_field,
    $._immediate_math_prime,
    $._recovery,
  ],

  extras: $ => [$.comment, $._sp, $._lb],

  word: $ => $._identifier,

  inline: $ => [],

  conflicts: $ => [
    [$._math_attach],
  ],

  rules: {
    source_file: $ => seq($._line_start_check, body($)),

    _content_lb: $ => seq(
      optional($._redent),
      choice($._lb, $.parbreak),
      $._line_start_check,
    ),

    _line_content: $ => prec.right(choice(
      seq(choice($.item, $.term, $.section), repeat(inline($))),
      repeat1(inline($)),
    )),

    _markup: $ => choice(
      $.linebreak,
      $.quote,
      $.shorthand,
    ),

    _indented: $ => seq($._indent, body($), $._dedent),

    item: $ => seq(
      alias($._item_marker, '-'),
      $._barrier,
      repeat(inline($)),
      $._termination,
      optional($._indented),
    ),

    term: $ => seq(
      alias($._term_marker, '/'),
      optional(field('term', repeat1(inline($)))),
      token(prec(2, ':')),
      $._barrier,
      repeat(inline($)),
      $._termination,
      optional($._indented),
    ),

    heading: $ => seq(
      choice(
        alias($._heading1, '='),
        alias($._heading2, '=='),
        alias($._heading3, '==='),
        alias($._heading4, '===='),
        alias($._heading5, '====='),
        alias($._heading6, '======'),
      ),
      $._barrier,
      repeat(inline($)),
      $._termination,
    ),

    section: $ => seq($.heading, alias($._section_body, $.content)),

    _section_body: $ => seq($._token_section, body($), $._termination),

    content: $ => seq(
      alias($._content_open, '['),
      $._line_start_check,
      body($),
      alias($._termination, ']'),
      $._immediate,
    ),

    strong: $ => seq(
      alias($._strong_open, '*'),
      body($),
      alias($._termination, '*'),
    ),

    emph: $ => seq(
      alias($._emph_open, '_'),
      body($),
      alias($._termination, '_'),
    ),

    _brackets: $ => seq(
      alias($._brackets_open, $.text),
      $._line_start_check,
      body($),
      alias($._termination, $.text),
    ),

    text: $ => prec.right(repeat1(choice(
      new RegExp('[^' + LINE_BREAK + '\\\\"\'#$<@`~]'),
      $._token_anti_markup,
      $.escape,
    ))),

    // Two or more line breaks with only horizontal space between them. A
    // carriage return and line feed pair is one line break here too, so that
    // a document with such line ends has the paragraphs of one with line
    // feeds.
    parbreak: $ => {
      const lf = '[\\n\\v\\f\\u0085\\u2028\\u2029]';
      const any = '[\\r\\n\\v\\f\\u0085\\u2028\\u2029]';
      const h = '[' + HSPACE + ']';
      const more = '(' + h + '*' + any + ')';
      return token(new RegExp([
        lf + more + '+',
        '\\r' + h + '+' + any + more + '*',
        '\\r' + any.replace('\\n', '') + more + '*',
        '\\r\\n' + more + '+',
      ].join('|')));
    },

    _lb: $ => /\r\n?|[\n\v\f\u0085\u2028\u2029]/,

    escape: $ => seq(
      token(choice(
        new RegExp('\\\\[^' + SPACE + ']'),
        /\\u\{[0-9a-fA-F]*\}/,
      )),
      $._immediate,
    ),

    linebreak: $ => '\\',

    url: $ => seq(/https?:\/\//, $._token_url),

    quote: $ => /["']/,

    shorthand: $ => token(choice('~', '-?', '--', '---', '...')),

    raw_span: $ => seq(
      '`',
      alias($._raw_span_blob, $.blob),
      '`',
      $._immediate,
    ),

    raw_blck: $ => seq(
      alias($._fence_open, '```'),
      optional(field('lang', alias($._raw_lang, $.ident))),
      alias($._raw_blck_blob, $.blob),
      alias($._fence_close, '```'),
      $._immediate,
    ),

    math: $ => seq('$', optional($.formula), '$', $._immediate),

    formula: $ => repeat1(mathElement($)),

    _math_expr: $ => choice(
      $._math_item,
      $.escape,
      $.letter,
      alias($._math_shorthand, $.shorthand),
      $.string,
      alias($._math_group, $.group),
      alias($._math_attach, $.attach),
      $.apply,
      alias($._math_call, $.call),
    ),

    _math_item: $ => choice(
      alias($._math_ident, $.ident),
      alias($._math_field, $.field),
    ),

    _math_group: $ => seq(
      alias(token(choice('(', '{', '[', '[|')), '('),
      optional($.formula),
      alias($._math_close, ')'),
    ),

    align: $ => prec(0, '&'),

    fac: $ => prec(PREC.fac, seq(mathElement($), '!')),

    fraction: $ => prec.left(PREC.fraction, seq(
      mathElement($),
      alias($._math_slash, '/'),
      mathElement($),
    )),

    _math_root: $ => prec.right(PREC.root, seq(/[\u221a-\u221c]/, mathElement($))),

    prime: $ => prec(PREC.math_postfix, seq(mathElement($), $._immediate_math_prime)),

    _math_attach: $ => prec.left(PREC.attach, choice(
      seq(
        mathElement($),
        '^',
        field('sup', mathElement($)),
        optional(seq('_', field('sub', mathElement($)))),
      ),
      seq(
        mathElement($),
        '_',
        field('sub', mathElement($)),
        optional(seq('^', field('sup', mathElement($)))),
      ),
    )),

    _math_field: $ => seq(
      $._math_item,
      $._immediate_math_field,
      field('field', alias($._math_ident, $.ident)),
    ),

    _math_call: $ => seq(
      field('item', $._math_item),
      $._immediate_math_call,
      alias($._math_rparen_open, '('),
      repeat(seq(
        optional(choice($.formula, alias($._math_tagged, $.tagged))),
        choice(',', ';'),
      )),
      optional(choice($.formula, alias($._math_tagged, $.tagged))),
      alias($._math_rparen_close, ')'),
    ),

    _math_rparen_close: $ => ')',

    _math_rparen_open: $ => '(',

    apply: $ => seq(
      field('item', choice(
        $._math_item,
        $.escape,
        $.letter,
        alias($._math_shorthand, $.shorthand),
        $.string,
      )),
      $._immediate_math_apply,
      $._math_group,
    ),

    _math_tagged: $ => seq(
      field('field', $._math_tag),
      choice(':', $._math_token_colon),
      $.formula,
    ),

    _math_tag: $ => prec(1, choice(
      alias($._math_ident, $.ident),
      alias($.letter, $.ident),
    )),

    _math_symbol: $ => choice(
      ':',
      /[^\n\v\f\r\u0085\u2028\u2029\\0-9"#$&()\[\]{}|:\u221a-\u221c]/,
      $._math_token_colon,
      $._math_token_orph,
    ),

    _math_shorthand: $ => seq(
      token(choice(
        '!=', '->', ':=', '<-', '<<', '<=', '>=', '>>', '~>',
        '-->', '->>', '...', '::=', '<--', '<->', '<<-', '<<<', '<==', '<=>', '==>', '>>>', '|->',
        '~~>', '<-->', '<==>',
        /=[>-\x7f]/,
      )),
      $._immediate,
    ),

    _math_token_colon: $ => prec(0, token(prec(1, ':'))),

    _math_token_orph: $ => token(choice(')', ']', '}', '|', '|]', '||')),

    _math_number: $ => /[0-9]+(\.[0-9]+)?/,

    code: $ => choice(
      seq('#', $._item, alias($._expr_end, 'end')),
      seq('#', $._stmt, alias($._stmt_end, 'end')),
    ),

    _expr: $ => choice(
      $.auto,
      $.block,
      $.bool,
      $.branch,
      $.call,
      $.content,
      $.context,
      $.field,
      $.flow,
      $.for,
      $.group,
      $.ident,
      $.import,
      $.include,
      $.label,
      $.let,
      $.math,
      $.none,
      $.number,
      $.raw_blck,
      $.raw_span,
      $.return,
      $.set,
      $.show,
      $.string,
      $.while,
      $.add,
      $.sub,
      $.mul,
      $.div,
      $.sign,
      $.not,
      $.and,
      $.or,
      $.cmp,
      $.in,
      $.assign,
      $.lambda,
      $.tagged,
      $.elude,
    ),

    _item: $ => choice(
      $.auto,
      $.block,
      $.bool,
      $.branch,
      $.call,
      $.content,
      $.context,
      $.field,
      $.flow,
      $.group,
      $.ident,
      $.label,
      $.math,
      $.none,
      $.number,
      $.raw_blck,
      $.raw_span,
      $.string,
    ),

    _stmt: $ => choice(
      $.for,
      $.import,
      $.include,
      $.let,
      $.return,
      $.set,
      $.show,
      $.while,
    ),

    ident: $ => seq($._identifier, $._immediate),

    _identifier: $ => /[\p{XID_Start}_][\p{XID_Continue}\-]*/,

    auto: $ => 'auto',

    none: $ => 'none',

    number: $ => seq(
      /[0-9]+(e[0-9]+)?|[0-9]+\.[0-9]+(e[0-9]+)?|[0-9]+\.|\.[0-9]+(e[0-9]+)?|0b[01]+|0o[0-7]+|0x[0-9a-fA-F]+/,
      $._immediate,
      optional(seq($.unit, $._immediate)),
    ),

    unit: $ => $._token_unit,

    bool: $ => choice('true', 'false'),

    string: $ => seq(
      '"',
      repeat(choice($._token_string_blob, $.escape)),
      '"',
      $._immediate,
    ),

    group: $ => seq(
      '(',
      optional(':'),
      repeat(seq($._expr, ',')),
      optional($._expr),
      ')',
      $._immediate,
    ),

    call: $ => prec(PREC.postfix, choice(
      seq(field('item', $._expr), $._immediate_paren, $.group),
      seq(field('item', $._expr), $._immediate_brack, $.content),
    )),

    context: $ => prec.right(PREC.keyword, seq('context', $._expr)),

    elude: $ => prec.right(PREC.keyword, seq('..', optional($._expr))),

    assign: $ => prec.right(PREC.assign, seq(
      field('pattern', $._expr),
      alias(token(choice('=', '+=', '-=', '*=', '/=')), 'assign'),
      field('value', $._expr),
    )),

    lambda: $ => prec.right(PREC.lambda, seq(
      field('pattern', $._expr),
      '=>',
      field('value', $._expr),
    )),

    or: $ => prec.left(PREC.or, seq($._expr, 'or', $._expr)),

    not: $ => prec.right(PREC.not, seq('not', $._expr)),

    and: $ => prec.left(PREC.and, seq($._expr, 'and', $._expr)),

    cmp: $ => prec.left(PREC.cmp, seq(
      $._expr,
      choice('<', '>', '<=', '>=', '==', '!='),
      $._expr,
    )),

    in: $ => prec.left(PREC.in, seq($._expr, optional('not'), 'in', $._expr)),

    add: $ => prec.left(PREC.add, seq($._expr, '+', $._expr)),

    sub: $ => prec.left(PREC.add, seq($._expr, '-', $._expr)),

    mul: $ => prec.left(PREC.mul, seq($._expr, '*', $._expr)),

    div: $ => prec.left(PREC.mul, seq($._expr, '/', $._expr)),

    sign: $ => prec(PREC.sign, seq(choice('+', '-'), $._expr)),

    field: $ => prec(PREC.postfix, seq($._expr, '.', field('field', $.ident))),

    tagged: $ => prec.left(PREC.tagged, seq(
      field('field', $._expr),
      token(prec(-1, ':')),
      $._expr,
    )),

    label: $ => seq('<', $._token_label, '>'),

    ref: $ => seq(
      '@',
      $._token_label,
      optional(seq($._immediate_brack, $.content)),
    ),

    block: $ => seq(
      '{',
      repeat(seq($._expr, alias($._sep, 'sep'))),
      '}',
      $._immediate,
    ),

    branch: $ => prec.right(seq(
      'if',
      field('condition', $._expr),
      choice($.block, $.content),
      repeat(choice($._sp, $.comment)),
      optional(seq(
        alias($._else, 'else'),
        choice($.block, $.content, $.branch),
      )),
    )),

    let: $ => prec.right(PREC.keyword, seq(
      'let',
      field('pattern', $._expr),
      optional(seq('=', field('value', $._expr))),
    )),

    set: $ => prec.right(PREC.tagged, seq(
      'set',
      $.call,
      optional(seq('if', field('condition', $._expr))),
    )),

    as: $ => seq('as', $.ident),

    import: $ => prec.right(PREC.show, seq(
      'import',
      field('import', $._expr),
      optional($.as),
      optional(seq(
        ':',
        optional(choice(
          alias('*', $.wildcard),
          $._bindings,
          seq(token(prec(1, '(')), optional($._bindings), ')'),
        )),
      )),
    )),

    _bindings: $ => prec.right(seq($.binding, repeat(seq(',', $.binding)), optional(','))),

    binding: $ => prec.right(seq($.ident, repeat(seq(token(prec(1, '.')), $.ident)), optional($.as))),

    include: $ => prec.right(PREC.show, seq('include', $._expr)),

    for: $ => seq(
      'for',
      field('pattern', choice($.group, $.ident)),
      'in',
      field('value', $._expr),
      choice($.block, $.content),
    ),

    while: $ => seq(
      'while',
      field('condition', $._expr),
      choice($.block, $.content),
    ),

    show: $ => prec.right(PREC.show, seq(
      'show',
      optional(field('pattern', $._expr)),
      ':',
      field('value', $._expr),
    )),

    return: $ => prec.right(PREC.show, seq('return', optional($._expr))),

    flow: $ => choice('break', 'continue'),
  },
});
