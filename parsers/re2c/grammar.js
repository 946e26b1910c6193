// Source files of a lexer generator: host-language text with blocks embedded
// as special comments between "/*!" and "*/". Inside a block: rules with
// their regular expressions and actions, named definitions, configurations,
// conditions, tag directives, use and include directives and line
// directives. Host text and re2c text are told apart only by the tokens each
// parse state allows.

const { unreachable } = require('../helpers.js');

const IDENT = /[a-zA-Z_][a-zA-Z0-9_]*/;

// Steps of a quoted string: any character but the quote, a backslash and a
// line feed, or a backslash and one character that is not a line feed.
const dquoted = (closing) => new RegExp('"([^"\\\\\\n]|\\\\[^\\n])*"' + closing);
const squoted = (closing) => new RegExp('\'([^\'\\\\\\n]|\\\\[^\\n])*\'' + closing);

// The classic block comment, "/*" up to the first "*/".
const BLOCK_COMMENT = token(prec(-1, seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/')));

module.exports = grammar({
  name: 're2c',

  word: $ => $.identifier,

  extras: $ => [/\s/, $.comment],

  supertypes: $ => [$._atom, $._escape],

  inline: $ => [$._block_name, $._clist, $._esc_hex, $._esc_oct, $._block_comment],

  conflicts: $ => [
    [$.character_class, $.range],
    [$._code_in_braces],
  ],

  rules: {
    re2c: $ => repeat(choice(
      $._block,
      $.host_lang,
      // A block comment that begins a top-level token; inside a block it
      // fits nowhere.
      $._block_comment,
    )),

    _block: $ => seq(
      '/*!',
      choice(
        $.global_block,
        $.local_block,
        $.rules_block,
        $.use_block,
        $.max_block,
        $.maxnmatch_block,
        $.getstate_block,
        $.stags_block,
        $.mtags_block,
        $.header_on_block,
        $.header_off_block,
        $.ignore_block,
      ),
      '*/',
    ),

    // Host text: anything that forms no "/*!".
    host_lang: _ => token(prec(-1, /([^/]|\/[^*]|\/\*[^!])+/)),

    global_block: $ => seq(opener(), optional($._block_name), optional($.body)),

    local_block: $ => seq(
      'local', token.immediate(':'), opener(),
      optional($._block_name),
      optional($.body),
    ),

    rules_block: $ => seq(
      'rules', token.immediate(':'), opener(),
      optional($._block_name),
      optional($.body),
    ),

    use_block: $ => seq('use', token.immediate(':'), opener(), optional($._block_name)),

    max_block: $ => seq('max', token.immediate(':'), opener(), optional($.block_list)),

    maxnmatch_block: $ => seq(
      'maxnmatch', token.immediate(':'), opener(),
      optional($.block_list),
    ),

    // "types" after "/*!" opens no block.
    getstate_block: $ => seq(
      choice(unreachable('types'), 'getstate'), token.immediate(':'), opener(),
      optional($.block_list),
    ),

    stags_block: $ => seq(
      'stags', token.immediate(':'), opener(),
      optional($.block_list),
      repeat($._tag_directive),
    ),

    mtags_block: $ => seq(
      'mtags', token.immediate(':'), opener(),
      optional($.block_list),
      repeat($._tag_directive),
    ),

    // Nor does "include" (a file is included by "!include" in a body).
    header_on_block: $ => seq(
      choice(unreachable('include'), 'header'), token.immediate(':'), opener(),
      token.immediate(':'), 'on',
    ),

    header_off_block: $ => seq(
      'header', token.immediate(':'), opener(), token.immediate(':'), 'off',
    ),

    // From "ignore:re2c" up to the run of "*" before the closing "/".
    ignore_block: _ => /ignore:re2c([^*]|\*+[^*/])*/,

    block_list: $ => repeat1($._block_name),

    _block_name: $ => seq(
      token.immediate(':'),
      alias(token.immediate(IDENT), $.block_name),
    ),

    _tag_directive: $ => choice($.format_directive, $.separator_directive),

    format_directive: $ => seq(
      'format', '=', field('format', choice($.dstring, $.sstring)), ';',
    ),

    separator_directive: $ => seq(
      'separator', '=', field('separator', choice($.dstring, $.sstring)), ';',
    ),

    body: $ => repeat1(choice(
      $.named_definition,
      $.configuration,
      $.ordinary_rule,
      $.conditional_rule,
      $.use,
      $.include,
      $.linedir,
    )),

    named_definition: $ => seq(
      field('name', alias($.identifier, $.name)),
      '=',
      field('value', $.regex),
      ';',
    ),

    // The prefix "re2c" is lexed directly, never as a keyword, so that a
    // body item beginning with it is always a configuration.
    configuration: $ => seq(
      're2c',
      token.immediate(':'),
      choice(
        $.set_flags,
        $.define,
        $.set_cond,
        $.set_label,
        $.set_variable,
        $.set_yych,
        $.set_state,
        $.set_yybm,
        $.set_cgoto,
        $.set_api,
        $.set_tags,
        $.set_indent,
        $.set_yyfill,
        $.set_eof,
        $.set_sentinel,
        $.set_condprefix,
        $.set_condenumprefix,
        $.set_startlabel,
        $.set_posixcaptures,
        $.set_header,
      ),
      ';',
    ),

    _option_name: $ => seq(
      token.immediate(':'),
      field('option', $.option_name),
      optional(seq(
        choice(token.immediate(':'), token.immediate('@')),
        field('field', $.option_name),
      )),
    ),

    option_name: _ => token.immediate(/[a-zA-Z0-9_:-]+/),

    set_flags: $ => optionSetting($, 'flags'),
    define: $ => optionSetting($, 'define'),
    set_cond: $ => optionSetting($, 'cond'),
    set_label: $ => optionSetting($, 'label'),
    set_variable: $ => optionSetting($, 'variable'),
    set_yych: $ => optionSetting($, 'yych'),
    set_state: $ => optionSetting($, 'state'),
    set_yybm: $ => optionSetting($, 'yybm'),
    set_cgoto: $ => optionSetting($, 'cgoto'),
    set_api: $ => optionSetting($, 'api'),
    set_tags: $ => seq('tags', optional($._option_name), '=', $._conf_value),
    set_indent: $ => optionSetting($, 'indent'),
    set_yyfill: $ => optionSetting($, 'yyfill'),
    set_eof: $ => plainSetting($, 'eof'),
    set_sentinel: $ => plainSetting($, 'sentinel'),
    set_condprefix: $ => plainSetting($, 'condprefix'),
    set_condenumprefix: $ => plainSetting($, 'condenumprefix'),
    // "labelprefix" begins no setting.
    set_startlabel: $ => plainSetting($, choice(unreachable('labelprefix'), 'startlabel')),
    set_posixcaptures: $ => plainSetting($, 'posix-captures'),
    set_header: $ => plainSetting($, 'header'),

    _conf_value: $ => field('value', choice(
      alias($.identifier, $.name),
      $.number,
      $.dstring,
      $.sstring,
      $.field_expression,
      $.encoding_policy,
      $.input_conf,
      $.empty_class_conf,
      $.api_style,
    )),

    field_expression: $ => seq(
      field('argument', $.identifier),
      field('operator', choice('.', '->')),
      field('field', alias($.identifier, $.field_identifier)),
    ),

    encoding_policy: _ => choice('ignore', 'substitute', 'fail'),

    input_conf: _ => choice('default', 'custom'),

    empty_class_conf: _ => choice('match-empty', 'match-none', 'error'),

    api_style: _ => choice('functions', 'free-form'),

    // Rules, conditions and actions.

    ordinary_rule: $ => seq($.pattern, $.action),

    conditional_rule: $ => seq(
      $.condition,
      optional($.pattern),
      choice(seq($.shortcut, optional($.action)), $.action),
    ),

    shortcut: $ => seq(
      choice('=>', ':=>'),
      field('condition', alias($.identifier, $.label)),
    ),

    condition: $ => seq('<', optional($._clist), '>'),

    // "!" alone, or optionally "!" and then "*" or condition names.
    _clist: $ => choice(
      '!',
      seq(
        optional('!'),
        choice(
          $.any,
          seq(
            repeat(seq(alias($.identifier, $.label), ',')),
            alias($.identifier, $.label),
          ),
        ),
      ),
    ),

    any: _ => '*',

    pattern: $ => choice($.regex, $.end_of_input, alias($.any, $.default)),

    end_of_input: _ => '$',

    // The code may leave a nested "{" open; when both readings complete,
    // the one that completes the action wins.
    action: $ => prec.dynamic(1, seq(
      '{',
      optional(alias($.code_block, $.host_lang)),
      '}',
    )),

    code_block: $ => repeat1($._code_in_braces),

    _code_in_braces: $ => choice(
      dquoted(''),
      squoted(''),
      /[^"'{}/]+/,
      // Whatever this takes, a line comment takes as well and wins.
      token(prec(-1, /\/\//)),
      /'[a-zA-Z0-9_]+/,
      seq('{', repeat($._code_in_braces), optional('}')),
    ),

    use: $ => seq('!use', $._block_name, ';'),

    include: $ => seq('!include', field('filename', choice($.dstring, $.sstring)), ';'),

    // Regular expressions.

    regex: $ => choice($._pattern_expr, $.lookahead),

    lookahead: $ => seq(
      field('expr', $._pattern_expr),
      field('operator', '/'),
      field('lookahead', $._pattern_expr),
    ),

    _pattern_expr: $ => choice($.alternation, $._alt_expr),

    alternation: $ => seq(
      repeat1(seq($._branch, field('operator', '|'))),
      $._branch,
    ),

    _branch: $ => field('branch', $._alt_expr),

    _alt_expr: $ => choice($._dif_expr, $.difference),

    difference: $ => prec.left(seq(
      field('left', $._alt_expr),
      field('operator', '\\'),
      field('right', $._alt_expr),
    )),

    _dif_expr: $ => choice($._cat_expr, $.concat),

    concat: $ => seq($._cat_expr, repeat1($._cat_expr)),

    _cat_expr: $ => choice($._atom, $.repetition),

    repetition: $ => seq($._atom, choice($.close, $.limits)),

    close: _ => choice(
      token.immediate('*'),
      token.immediate('+'),
      token.immediate('?'),
    ),

    limits: $ => seq(
      token.immediate('{'),
      choice(
        $._exactly,
        seq($._mininum, token.immediate(','), optional($._maximum)),
      ),
      token.immediate('}'),
    ),

    _mininum: $ => field('minimum', count($)),

    _maximum: $ => field('maximum', count($)),

    _exactly: $ => field('exactly', count($)),

    _atom: $ => choice(
      alias($.identifier, $.name),
      $.parenthesized,
      $.character_class,
      $.wildcard,
      $.dstring,
      $.sstring,
      $.stag,
      $.mtag,
    ),

    parenthesized: $ => seq('(', $._pattern_expr, ')'),

    character_class: $ => seq(
      '[',
      optional(token.immediate('^')),
      optional(alias(token.immediate(']'), $.literal)),
      repeat(choice($.literal, $._escape, $.range)),
      token.immediate(']'),
    ),

    range: $ => seq(
      field('from', choice($.literal, $._escape)),
      alias(token.immediate(/-/), '-'),
      field('to', choice($.literal, $._escape)),
    ),

    wildcard: _ => alias('.', '.'),

    literal: _ => choice(
      token.immediate(prec(-1, /[^\n]/)),
      token.immediate(/-/),
    ),

    dstring: _ => prec(0, dquoted('?')),

    sstring: _ => prec(0, squoted('?')),

    _escape: $ => choice($.code_unit, $.ctrl_code, $.quote),

    quote: _ => /\\["\-\\\]]/,

    ctrl_code: _ => /\\[abfnrtv]/,

    code_unit: $ => choice($._esc_hex, $._esc_oct),

    // Exactly the digits an escape needs, or fewer and then one more digit
    // token, which the lexer only gives where one follows.
    _esc_hex: $ => choice(
      /\\x[0-9a-fA-F]{2}/,
      /\\u[0-9a-fA-F]{4}/,
      /\\X[0-9a-fA-F]{4}/,
      /\\U[0-9a-fA-F]{8}/,
      seq(
        choice(
          /\\x[0-9a-fA-F]?/,
          /\\u[0-9a-fA-F]{0,3}/,
          /\\X[0-9a-fA-F]{0,3}/,
          /\\U[0-9a-fA-F]{0,7}/,
        ),
        $.hex_digit,
      ),
    ),

    hex_digit: _ => token.immediate(/[0-9a-fA-F]/),

    _esc_oct: $ => choice(
      /\\[0-2][0-7]{2}/,
      seq(/\\[0-2][0-7]?/, $.oct_digit),
    ),

    oct_digit: _ => token.immediate(/[0-7]/),

    stag: _ => seq('@', token.immediate(IDENT)),

    mtag: _ => seq('#', token.immediate(IDENT)),

    number: _ => choice(
      '0',
      seq('-', token.immediate(/[1-9][0-9]*/)),
      /[1-9][0-9]*/,
    ),

    // Only the line comment is a comment node. The block comment token takes
    // its name and number here, but stands only at the top level, outside
    // any node.
    comment: _ => choice(
      prec(0, token(/\/\/([^\\\n]|\\[^\n]|\\\r?\n)*/)),
      unreachable(BLOCK_COMMENT),
    ),

    _block_comment: _ => BLOCK_COMMENT,

    linedir: $ => seq(
      '#',
      'line',
      field('filename', choice($.dstring, $.sstring)),
      optional(field('linenum', $.number)),
      /\r?\n/,
    ),

    identifier: _ => IDENT,
  },
});

// The keyword "re2c" of block openers.
function opener() {
  return token(prec(1, 're2c'));
}

// The digits of a repetition count, shown as a number.
function count($) {
  return alias(token.immediate(/[0-9]+/), $.number);
}

function optionSetting($, keyword) {
  return seq(keyword, $._option_name, '=', $._conf_value);
}

function plainSetting($, keyword) {
  return seq(keyword, '=', $._conf_value);
}
