// RsHtml: HTML templates with embedded Rust code introduced by "@",
// and upper-case component tags.

const NAME = /[a-zA-Z_][a-zA-Z0-9_]*/;
const LBRACE = token(prec(1, '{'));
const LPAREN = token(prec(1, '('));
const LBRACKET = token(prec(1, '['));
const LANGLE = token(prec(1, '<'));
const STRING = /"([^"\\]|\\[^\n])*"|'([^'\\]|\\[^\n])*'/;

// The run of text and nested groups inside a parenthesised expression.
const parenContent = $ => repeat1(choice(/[^()\[{]/, $._nested_expression));

module.exports = grammar({
  name: 'rshtml',

  extras: _ => [/[\t\n\v\f\r ]/],

  conflicts: $ => [
    [$.template_params, $.rust_expr_paren],
  ],

  rules: {
    source_file: $ => seq(optional($.template_params), repeat($._template)),

    rust_identifier: _ => NAME,

    string_line: _ => STRING,
    _string_line: _ => STRING,

    start_symbol: _ => '@',
    hash_symbol: _ => '#',
    open_brace: _ => LBRACE,
    close_brace: _ => '}',
    open_paren: _ => LPAREN,
    close_paren: _ => ')',
    comma: _ => ',',
    colon: _ => ':',
    semicolon: _ => ';',
    equals: _ => '=',

    html_text: _ => prec(0, '@@'),

    // Text up to "@" (and, inside braces, "}"); "<" followed by a capital
    // letter starts a component tag and ends the text.
    _html_text_top: _ => token(prec(-1,
      /([^<@\t\n\v\f\r ]|<[^/A-Z]|<\/[^A-Z])(([^<@]|<[^/A-Z]|<\/[^A-Z])*[^<@\t\n\v\f\r ])?/)),
    _html_text_body: _ => token(prec(-1,
      /([^<@}\t\n\v\f\r ]|<[^/A-Z]|<\/[^A-Z])(([^<@}]|<[^/A-Z]|<\/[^A-Z])*[^<@}\t\n\v\f\r ])?/)),

    _if_head: _ => /if[\t\n\v\f\r ]+[^\t\n\v\f\r @{}][^@{}]*/,
    rust_text: _ => 'else',
    _while_head: _ => /while[\t\n\v\f\r ]+[^\t\n\v\f\r @{}][^@{}]*/,
    _for_head: _ => /for[\t\n\v\f\r ]+[^\t\n\v\f\r @{}][^@{}]*/,

    continue_: _ => token(prec(1, 'continue')),
    break_: _ => token(prec(1, 'break')),
    child_content_: _ => 'child_content',
    use_: _ => 'use',
    as_: _ => 'as',

    tag_open: _ => token(prec(-1, '<')),
    tag_self_close: _ => '/>',
    tag_close: _ => '>',
    tag_end_open: _ => token(prec(-1, '</')),
    component_tag_identifier: _ => /[A-Z][a-zA-Z0-9]*/,

    _if_without_condition: _ => /if[\t\n\v\f\r ]*\{/,
    _for_without_condition: _ => /for[\t\n\v\f\r ]*\{/,
    _while_without_condition: _ => /while[\t\n\v\f\r ]*\{/,

    param_name: _ => /(self[\t\n\v\f\r ]+)?[a-zA-Z_][a-zA-Z0-9_]*/,

    _template: $ => choice(
      alias($._html_text_top, $.html_text),
      $.html_text,
      $._block,
      $.component_tag,
    ),

    _inner_template: $ => choice(
      seq($.open_brace, $.close_brace),
      seq($.open_brace, field('body', repeat1(choice(
        alias($._html_text_body, $.html_text),
        $.html_text,
        $._block,
        $.component_tag,
      ))), $.close_brace),
    ),

    template_params: $ => seq(
      $.start_symbol,
      $.open_paren,
      optional($._params),
      $.close_paren,
      optional($.semicolon),
    ),

    _params: $ => seq(
      $.param,
      repeat(seq($.comma, $.param)),
      optional($.comma),
    ),

    param: $ => seq(
      $.param_name,
      optional(seq($.colon, alias($.param_type, $.rust_text))),
    ),

    param_type: $ => repeat1(choice(
      token(prec(1, /[^(),<\[{}]/)),
      $._param_type_nested,
    )),

    _param_type_nested: $ => choice(
      seq(LPAREN, repeat(choice(/[^()\[{]/, $._param_type_nested)), ')'),
      seq(LBRACKET, repeat(choice(/[^(\[\]{]/, $._param_type_nested)), ']'),
      seq(LBRACE, repeat(choice(/[^(\[{}]/, $._param_type_nested)), '}'),
      seq(LANGLE, repeat(choice('->', '=>', /[^(<>\[{]/, $._param_type_nested)), '>'),
    ),

    _block: $ => seq($.start_symbol, $._rust_stmt),

    rust_expr_simple: $ => choice(
      field('expr', alias($.rust_expr_simple_content, $.rust_text)),
      seq('#', field('expr', alias($.rust_expr_simple_content, $.rust_text))),
    ),

    rust_expr_simple_content: $ => seq(
      /&*[a-zA-Z_][a-zA-Z0-9_]*/,
      repeat($._rust_expr_simple_tail),
    ),

    _rust_expr_simple_tail: $ => choice(
      token.immediate(/(\.|&|::)[a-zA-Z_][a-zA-Z0-9_]*/),
      $._chain_segment,
    ),

    _chain_segment: $ => choice(
      seq(token.immediate(prec(1, '(')), repeat($._nested_content), ')'),
      seq(token.immediate(prec(1, '[')), repeat($._nested_content), ']'),
    ),

    // One item of call, index and nested-bracket content: a string, a run
    // of plain characters, a "<" that cannot open a tag, or a bracketed
    // group of the same items.
    _nested_content: $ => choice(
      $._string_line,
      token(prec(1, /[^\n\r"'()<@\[\]{]+/)),
      /<[^/a-zA-Z]/,
      seq(LPAREN, repeat($._nested_content), ')'),
      seq(LBRACKET, repeat($._nested_content), ']'),
    ),

    rust_expr_paren: $ => choice(
      seq(optional($.hash_symbol), $.open_paren, $.close_paren),
      seq($.open_paren, field('expr', alias(parenContent($), $.rust_text)), $.close_paren),
      seq($.hash_symbol, $.open_paren, field('expr', alias(parenContent($), $.rust_text)), $.close_paren),
    ),

    _nested_expression: $ => choice(
      seq(LBRACE, repeat(choice(/[^(\[{}]/, $._nested_expression)), '}'),
      seq(LPAREN, optional(parenContent($)), ')'),
      seq(LBRACKET, repeat(choice(/[^(\[\]{]/, $._nested_expression)), ']'),
    ),


    _rust_stmt: $ => choice(
      $.continue_,
      $.break_,
      alias($._if_without_condition, $.ERROR),
      alias($._for_without_condition, $.ERROR),
      alias($._while_without_condition, $.ERROR),
      $.rust_expr_simple,
      $.rust_expr_paren,
      $.if_stmt,
      $.for_stmt,
      $.while_stmt,
      $.rust_block,
      $.child_content_directive,
      $.use_directive,
    ),

    if_stmt: $ => seq(
      field('head', alias($._if_head, $.rust_text)),
      $._inner_template,
      optional($.else_clause),
    ),

    else_clause: $ => choice(
      seq(field('head', $.rust_text), $._inner_template),
      seq(field('head', $.rust_text), $.if_stmt),
    ),

    for_stmt: $ => seq(field('head', alias($._for_head, $.rust_text)), $._inner_template),

    while_stmt: $ => seq(field('head', alias($._while_head, $.rust_text)), $._inner_template),

    rust_block: $ => choice(
      seq($.open_brace, $.close_brace),
      seq($.open_brace, field('content', alias(repeat1($._rust_block_content), $.rust_text)), $.close_brace),
    ),

    _rust_block_content: $ => choice(
      $._inner_rust,
      $._rust_code_string,
      $._nested_block,
      $._rust_code,
    ),

    _nested_block: $ => seq(LBRACE, optional(repeat1($._rust_block_content)), '}'),


    _rust_code: $ => choice(
      seq($._line_comment_start, $._line_comment, token.immediate(/[\n\r]/)),
      seq($._block_comment_start, $._block_comment, token.immediate('*/')),
    ),

    _inner_rust: _ => token(prec(-2,
      /([^"'/@r{}]|\/[^*/]|'[^\n][^']|r[^"#]|r#[^"])+/)),

    _line_comment_start: _ => '//',
    _line_comment: _ => token(prec(-1, /[^\n\r]+/)),
    _block_comment_start: _ => '/*',
    _block_comment: _ => /([^*]|\*[^/])+/,

    _rust_code_string: _ => token(prec(-1, choice(
      /"([^"\\]|\\[^\n])*"/,
      /r"[^"]*"/,
      /r#"([^"]|"[^#])*"#/,
      /'([^'\\]|\\[^\n])'/,
    ))),

    child_content_directive: $ => seq(
      $.child_content_,
      optional(seq($.open_paren, $.close_paren)),
    ),

    use_directive: $ => seq(
      $.use_,
      /[ \t]*/,
      field('path', $.string_line),
      optional($.as_clause),
      optional($.semicolon),
    ),

    as_clause: $ => seq($.as_, field('alias', $.component_tag_identifier)),

    component_tag: $ => {
      const open = () => [$.tag_open, field('name', $.component_tag_identifier)];
      const close = () => [$.tag_end_open, field('name_close', $.component_tag_identifier), $.tag_close];
      const body = () => field('body', repeat1(alias($._template, $.component_tag_body)));
      const params = () => repeat1($.component_tag_parameter);
      return choice(
        seq(...open(), repeat($.component_tag_parameter), $.tag_self_close),
        seq(...open(), $.tag_close, ...close()),
        seq(...open(), $.tag_close, body(), ...close()),
        seq(...open(), params(), $.tag_close, ...close()),
        seq(...open(), params(), $.tag_close, body(), ...close()),
      );
    },

    component_tag_parameter: $ => choice(
      field('name', $.rust_identifier),
      seq(field('name', $.rust_identifier), $.equals, choice(
        seq($.start_symbol, $.rust_expr_simple),
        seq($.start_symbol, $.rust_expr_paren),
        $.bool,
        $.number,
        $.string_line,
      )),
      seq(field('name', $.rust_identifier), $.equals, $._inner_template),
    ),

    bool: _ => /true|false/,
    number: _ => /-?[0-9]+(\.[0-9]+)?/,
  },
});
