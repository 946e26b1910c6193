// Vim script grammar. Command names are recognised by the external scanner
// (Vim lets every command be abbreviated down to a fixed prefix), and so are
// line ends, continuations, strings, comments, scopes and here-documents.

const PREC = {
  ternary: 1,
  or: 2,
  and: 3,
  compare: 4,
  plus: 5,
  concat: 6,
  mult: 7,
  unary: 8,
  postfix: 9,
  declaration: 10,
};

// Command words, in the scanner's order.
const COMMAND_WORDS = [
  'function', 'endfunction', 'for', 'endfor', 'while', 'endwhile', 'if',
  'elseif', 'else', 'endif', 'try', 'catch', 'cnext', 'cprevious', 'cNext',
  'finally', 'endtry', 'const', 'normal', 'return', 'perl', 'lua', 'ruby',
  'python', 'throw', 'execute', 'autocmd', 'silent', 'echo', 'echon',
  'echohl', 'echomsg', 'echoerr', 'map', 'nmap', 'vmap', 'xmap', 'smap',
  'omap', 'imap', 'lmap', 'cmap', 'tmap', 'noremap', 'nnoremap', 'vnoremap',
  'xnoremap', 'snoremap', 'onoremap', 'inoremap', 'lnoremap', 'cnoremap',
  'tnoremap', 'augroup', 'highlight', 'default', 'syntax', 'set', 'setlocal',
  'setfiletype', 'browse', 'options', 'startinsert', 'stopinsert',
  'scriptencoding', 'source', 'global', 'colorscheme', 'command', 'comclear',
  'delcommand', 'runtime', 'wincmd', 'sign', 'filetype', 'let', 'unlet',
  'call', 'break', 'continue', 'tab', 'vertical', 'leftabove', 'aboveleft',
  'rightbelow', 'belowright', 'topleft', 'botright', 'edit', 'enew', 'find',
  'ex', 'visual', 'view', 'eval', 'substitute',
];

const MAP_COMMANDS = [
  'map', 'nmap', 'vmap', 'xmap', 'smap', 'omap', 'imap', 'lmap', 'cmap',
  'tmap', 'noremap', 'nnoremap', 'vnoremap', 'xnoremap', 'snoremap',
  'onoremap', 'inoremap', 'lnoremap', 'cnoremap', 'tnoremap',
];

const ENCODINGS = [
  'latin1', 'iso', 'koi8', 'macroman', 'cp437', 'cp737', 'cp775', 'cp850',
  'cp852', 'cp855', 'cp857', 'cp860', 'cp861', 'cp862', 'cp863', 'cp865',
  'cp866', 'cp869', 'cp874', 'cp1250', 'cp1251', 'cp1253', 'cp1254',
  'cp1255', 'cp1256', 'cp1257', 'cp1258', 'cp932', 'euc-jp', 'sjis', 'cp949',
  'euc-kr', 'cp936', 'euc-cn', 'cp950', 'big5', 'euc-tw', 'utf-8', 'ucs-2',
  'ucs-2le', 'utf-16', 'utf-16le', 'ucs-4', 'ucs-4le', 'ansi', 'japan',
  'korea', 'prc', 'chinese', 'taiwan', 'utf8', 'unicode', 'ucs2be', 'ucs-2be',
  'ucs-4be', 'utf-32', 'utf-32le', 'default',
];

// Matches a word in any ASCII letter case, and nothing else: no Unicode
// case folding (the long s and the Kelvin sign are not letters of a name).
function anyCase(word) {
  return word.replace(/[A-Za-z]/g, c => `[${c.toUpperCase()}${c.toLowerCase()}]`);
}

// Key names between "<" and ">", each matched in any letter case.
const KEY_NAMES = [
  'nul', 'bs', 'tab', 'nl', 'cr', 'return', '(k)?enter', 'esc', 'space', 'lt',
  'bslash', 'bar', '(k)?del', '(x)?csi', 'eol', 'ignore', 'nop',
  '(c-|s-|k)?up', '(c-|s-|k)?down', '(c-|s-|k)?left', '(c-|s-|k)?right',
  '(c-|s-)?leftmouse', '(c-|s-)?rightmouse', '(s\\-)?f[0-9][0-9]?', 'help',
  'undo', 'insert', '(k)?home', '(k)?end', '(k)?pageup', '(k)?pagedown',
  'kplus', 'kminus', 'kmultiply', 'kdivide', 'kpoint', 'kcomma', 'kequal',
  'k[0-9]', '(local)?leader', 'sid', 'plug',
].map(k => new RegExp(anyCase(k))).concat(
  /([Ss]\-)?[Cc][Hh][Aa][Rr]\-([0-9]|0[Xx][0-9A-Fa-f]+)+/,
);

const AU_EVENTS = [
  'bufadd', 'bufcreate', 'bufdelete', 'bufenter', 'buffilepost', 'buffilepre',
  'bufhidden', 'bufleave', 'bufmodifiedset', 'bufnew', 'bufnewfile',
  'bufread', 'bufreadcmd', 'bufreadpost', 'bufreadpre', 'bufunload',
  'bufwinenter', 'bufwinleave', 'bufwipeout', 'bufwrite', 'bufwritecmd',
  'bufwritepost', 'bufwritepre', 'chaninfo', 'chanopen', 'cmdlinechanged',
  'cmdlineenter', 'cmdlineleave', 'cmdundefined', 'cmdwinenter',
  'cmdwinleave', 'colorscheme', 'colorschemepre', 'completechanged',
  'completedone', 'completedonepre', 'cursorhold', 'cursorholdi',
  'cursormoved', 'cursormovedi', 'diagnosticchanged', 'diffupdated',
  'dirchanged', 'dirchangedpre', 'encodingchanged', 'exitpre',
  'fileappendcmd', 'fileappendpost', 'fileappendpre', 'filechangedro',
  'filechangedshell', 'filechangedshellpost', 'fileencoding', 'filereadcmd',
  'filereadpost', 'filereadpre', 'filetype', 'filewritecmd', 'filewritepost',
  'filewritepre', 'filterreadpost', 'filterreadpre', 'filterwritepost',
  'filterwritepre', 'focusgained', 'focuslost', 'funcundefined', 'guienter',
  'guifailed', 'insertchange', 'insertcharpre', 'insertenter', 'insertleave',
  'insertleavepre', 'lspattach', 'lspdetach', 'lsptokenupdate', 'menupopup',
  'modechanged', 'optionset', 'quickfixcmdpost', 'quickfixcmdpre', 'quitpre',
  'recordingenter', 'recordingleave', 'remotereply', 'safestate',
  'safestateagain', 'searchwrapped', 'sessionloadpost', 'shellcmdpost',
  'shellfilterpost', 'signal', 'sourcecmd', 'sourcepost', 'sourcepre',
  'spellfilemissing', 'stdinreadpost', 'stdinreadpre', 'swapexists', 'syntax',
  'tabclosed', 'tabenter', 'tableave', 'tabnew', 'tabnewentered',
  'termchanged', 'termclose', 'termenter', 'termleave', 'termopen',
  'termresponse', 'textchanged', 'textchangedi', 'textchangedp',
  'textchangedt', 'textyankpost', 'uienter', 'uileave', 'user', 'vimenter',
  'vimleave', 'vimleavepre', 'vimresized', 'vimresume', 'vimsuspend',
  'winclosed', 'winenter', 'winleave', 'winnew', 'winresized', 'winscrolled',
];

const imm = token.immediate;

// A command word: an external token shown as its full name.
function kw($, name) {
  return alias($['_w_' + name], name);
}

function commaSep1(rule) {
  return seq(rule, repeat(seq(',', rule)));
}

function body($) {
  return optional(alias($._separated_statements, $.body));
}

// Characters of shell words and mapping sides (shared by several rules).
const BANG_TOK1 = /[^\t-\r \\]/;
const BANG_TOK2 = imm(/[^\t\n ]|[\t ]+[^\t\n ]?/);
const BANG_TOK3 = imm(/[^\t-\r ]/);
const BANG_TOK4 = imm(/\\[^\n]/);
const MAP_LHS_TOK1 = imm(/[^\n]/);
const ARG_NUMBER = imm(/[0-9]+/);
const EQ = imm('=');

module.exports = grammar({
  name: 'vim',

  word: $ => $.keyword,

  extras: $ => [$._line_continuation, $.line_continuation_comment, /[\t ]/],

  externals: $ => [
    $._no,
    $._inv,
    $._newline_or_pipe,
    $._line_continuation,
    $.marker_definition,
    $._let_marker_definition,
    $.endmarker,
    $._separator_first,
    $._separator,
    $._scope_dict,
    $.scope,
    $.string_literal,
    $.comment,
    $.line_continuation_comment,
    $._bang_filter,
    ...COMMAND_WORDS.map(w => $['_w_' + w]),
    $.unknown_command_name,
  ],

  // Pieces written once and expanded where they are used.
  inline: $ => [$._let_heredoc, $._set_all, $._syn_pattern_offset],

  conflicts: $ => [
    [$._range_marker, $._complete_range_marker],
    [$.binary_operation, $.field_expression],
    [$.unary_operation, $.binary_operation, $.field_expression],
    [$._ident, $.lambda_expression],
    [$._ident, $._immediate_lambda_expression],
  ],

  rules: {
    script_file: $ => optional($._separated_statements),

    // The word token is defined before every other pattern, so it wins a
    // tie of equal length with any of them: no option name can stand in for
    // it, and "t_" stays a token of the main lexer, which reads the terminal
    // code after it as a token of its own.
    keyword: $ => /[A-Za-z_][A-Za-z0-9_#]*/,

    _cmd_separator: $ => choice($._newline_or_pipe, $.comment),

    _separated_statements: $ => repeat1(choice(
      seq($._statement, $._cmd_separator),
      $._cmd_separator,
    )),

    _statement: $ => seq(
      repeat(':'),
      choice(
        $.function_definition,
        $.for_loop,
        $.while_loop,
        $.if_statement,
        $.try_statement,
        $.throw_statement,
        $.return_statement,
        $.break_statement,
        $.continue_statement,
        $.normal_statement,
        $.setfiletype_statement,
        $.options_statement,
        $.startinsert_statement,
        $.stopinsert_statement,
        $.scriptencoding_statement,
        $.cnext_statement,
        $.cprevious_statement,
        $.runtime_statement,
        $.wincmd_statement,
        $.source_statement,
        $.global_statement,
        $.filetype_statement,
        $.colorscheme_statement,
        $.lua_statement,
        $.ruby_statement,
        $.python_statement,
        $.perl_statement,
        $.let_statement,
        $.const_statement,
        $.set_statement,
        $.setlocal_statement,
        $.unlet_statement,
        $.call_statement,
        $.echo_statement,
        $.echon_statement,
        $.echohl_statement,
        $.echomsg_statement,
        $.echoerr_statement,
        $.execute_statement,
        $.silent_statement,
        $.tab_statement,
        $.vertical_statement,
        $.topleft_statement,
        $.botright_statement,
        $.aboveleft_statement,
        $.belowright_statement,
        $.user_command,
        $.unknown_builtin_statement,
        $.shebang,
        $.range_statement,
        $.register_statement,
        $.map_statement,
        $.autocmd_statement,
        $.augroup_statement,
        $.command_statement,
        $.comclear_statement,
        $.delcommand_statement,
        $.highlight_statement,
        $.syntax_statement,
        $.sign_statement,
        $.bang_filter_statement,
        $.edit_statement,
        $.enew_statement,
        $.find_statement,
        $.ex_statement,
        $.visual_statement,
        $.view_statement,
        $.eval_statement,
        $.substitute_statement,
      ),
    ),

    unknown_builtin_statement: $ => seq(
      optional(field('range', alias($._complete_range, $.range))),
      $.unknown_command_name,
      optional($.bang),
      optional(alias(repeat1($.command_argument), $.arguments)),
    ),

    return_statement: $ => seq(kw($, 'return'), optional($._expression)),

    break_statement: $ => kw($, 'break'),

    continue_statement: $ => kw($, 'continue'),

    scope_dict: $ => choice($._scope_dict, 'a:'),

    normal_statement: $ => seq(
      optional(seq(field('range', alias($._complete_range, $.range)), optional(':'))),
      kw($, 'normal'),
      optional($.bang),
      $.commands,
    ),

    commands: $ => / [\t ]*([^\t\n ][^\n]*)?/,

    filetype: $ => /[A-Za-z][\-A-Z_a-z]*/,

    _filetype_immediate: $ => alias(imm(/[A-Za-z][\-A-Z_a-z]*/), $.filetype),

    filetypes: $ => seq(
      $.filetype,
      repeat(seq(imm('.'), $._filetype_immediate)),
    ),

    fallback: $ => 'FALLBACK',

    setfiletype_statement: $ => seq(
      kw($, 'setfiletype'),
      optional($.fallback),
      $.filetypes,
    ),

    options_statement: $ => choice(
      kw($, 'options'),
      seq(kw($, 'browse'), kw($, 'set')),
    ),

    startinsert_statement: $ => seq(kw($, 'startinsert'), optional($.bang)),

    stopinsert_statement: $ => kw($, 'stopinsert'),

    _immediate_file_format: $ => choice(
      ...['dos', 'unix', 'mac'].map(f => alias(imm(f), $.file_format)),
    ),

    encoding: $ => choice(...ENCODINGS),

    _immediate_encoding: $ => choice(
      ...ENCODINGS.map(e => alias(imm(e), $.encoding)),
    ),

    scriptencoding_statement: $ => seq(
      kw($, 'scriptencoding'),
      optional($.encoding),
    ),

    cnext_statement: $ => seq(kw($, 'cnext'), optional($.bang)),

    cprevious_statement: $ => seq(
      choice(kw($, 'cprevious'), kw($, 'cNext')),
      optional($.bang),
    ),

    where: $ => choice('START', 'OPT', 'PACK', 'ALL'),

    runtime_statement: $ => seq(
      kw($, 'runtime'),
      optional($.bang),
      optional($.where),
      alias(repeat1($.filename), $.filenames),
    ),

    wincmd_statement: $ => seq(
      optional($.integer_literal),
      kw($, 'wincmd'),
      field('action', /[<->A-Za-z]/),
    ),

    source_statement: $ => seq(
      optional(seq(field('range', alias($._complete_range, $.range)), optional(':'))),
      kw($, 'source'),
      optional($.bang),
      optional(field('file', $.filename)),
    ),

    global_statement: $ => seq(
      optional(seq(field('range', alias($._complete_range, $.range)), optional(':'))),
      kw($, 'global'),
      optional($.bang),
      $._separator_first,
      $.pattern,
      $._separator,
      $._statement,
    ),

    _filetype_state: $ => choice('on', 'off'),

    _filetype_enable: $ => field('sub', $._filetype_state),

    _filetype_detect: $ => field('sub', 'detect'),

    _filetype_plugin: $ => seq(
      field('sub', 'plugin'),
      optional('indent'),
      $._filetype_state,
    ),

    _filetype_indent: $ => seq(
      field('sub', 'indent'),
      optional('plugin'),
      $._filetype_state,
    ),

    filetype_statement: $ => seq(
      kw($, 'filetype'),
      optional(choice(
        $._filetype_detect,
        $._filetype_enable,
        $._filetype_plugin,
        $._filetype_indent,
      )),
    ),

    colorscheme_statement: $ => seq(
      kw($, 'colorscheme'),
      optional(alias($.filename, $.name)),
    ),

    lua_statement: $ => seq(
      choice(kw($, 'lua'), '='),
      choice($.chunk, $.script),
    ),

    chunk: $ => /<|([^\t-\r <]|<[^\n<])[^\n]*/,

    _heredoc_line: $ => imm(/[\t ]*(\n|[^\t\n ][^\n]*\n)/),

    ruby_statement: $ => seq(kw($, 'ruby'), choice($.chunk, $.script)),

    python_statement: $ => seq(kw($, 'python'), choice($.chunk, $.script)),

    perl_statement: $ => seq(kw($, 'perl'), choice($.chunk, $.script)),

    script: $ => seq(
      '<<',
      optional(alias('trim', $.parameter)),
      choice($.marker_definition, '\n'),
      optional(alias(repeat1($._heredoc_line), $.body)),
      $.endmarker,
    ),

    for_loop: $ => seq(
      kw($, 'for'),
      field('variable', choice(
        $._ident,
        $.list_assignment,
        $.scoped_identifier,
        $.argument,
      )),
      'in',
      field('iter', $._expression),
      $._cmd_separator,
      body($),
      kw($, 'endfor'),
    ),

    while_loop: $ => seq(
      kw($, 'while'),
      field('condition', $._expression),
      $._cmd_separator,
      body($),
      kw($, 'endwhile'),
    ),

    if_statement: $ => seq(
      kw($, 'if'),
      field('condition', $._expression),
      $._cmd_separator,
      body($),
      repeat($.elseif_statement),
      optional($.else_statement),
      kw($, 'endif'),
    ),

    elseif_statement: $ => seq(
      kw($, 'elseif'),
      field('condition', $._expression),
      $._cmd_separator,
      body($),
    ),

    else_statement: $ => seq(kw($, 'else'), body($)),

    try_statement: $ => seq(
      kw($, 'try'),
      $._cmd_separator,
      body($),
      repeat($.catch_statement),
      optional($.finally_statement),
      kw($, 'endtry'),
    ),

    _au_pattern: $ => choice(/\/([^\n\/]*\/)+/, /\?([^\n?]*\?)+/),

    catch_statement: $ => seq(
      kw($, 'catch'),
      optional(alias($._au_pattern, $.pattern)),
      $._cmd_separator,
      body($),
    ),

    finally_statement: $ => seq(kw($, 'finally'), body($)),

    throw_statement: $ => seq(kw($, 'throw'), $._expression),

    bangs: $ => seq($.bang, optional($.bang)),

    _bang_filter_command_argument: $ => choice(
      seq(
        choice(BANG_TOK1, seq('\\', BANG_TOK2)),
        repeat(choice(BANG_TOK3, BANG_TOK4)),
      ),
      $.string_literal,
    ),

    _bang_filter_command: $ => seq(
      field('filter', alias($.filename, $.filter_command)),
      optional($.bang),
      repeat(alias($._bang_filter_command_argument, $.command_argument)),
    ),

    bang_filter_statement: $ => seq(
      field('range', alias($._range, $.range)),
      $.bangs,
      field('filter', alias($._bang_filter_command, $.command)),
    ),

    scoped_identifier: $ => seq($.scope, $.identifier),

    argument: $ => seq(
      'a:',
      choice(
        alias(imm(/[A-Za-z_][A-Za-z0-9_#]*/), $.identifier),
        alias(ARG_NUMBER, $.integer_literal),
      ),
    ),

    curly_braces_name: $ => seq('{', $._expression, '}'),

    _immediate_curly_braces_name: $ => seq(imm('{'), $._expression, '}'),

    identifier: $ => seq(
      choice(/[A-Za-z_]+/, $.curly_braces_name),
      repeat(choice(
        imm(/[#0-9A-Za-z_]+/),
        alias($._immediate_curly_braces_name, $.curly_braces_name),
      )),
    ),

    _immediate_identifier: $ => seq(
      choice(
        imm(/[A-Za-z_]+/),
        alias($._immediate_curly_braces_name, $.curly_braces_name),
      ),
      repeat(choice(
        imm(/[#0-9A-Za-z_]+/),
        alias($._immediate_curly_braces_name, $.curly_braces_name),
      )),
    ),

    _ident: $ => prec.dynamic(1, $.identifier),

    _let_operator: $ => choice('=', '+=', '-=', '*=', '/=', '%=', '.=', '..='),

    _assignment_variable: $ => choice($.identifier, $.scope_dict),

    _let_assignment: $ => seq(
      choice(
        $._ident,
        $.scoped_identifier,
        $.argument,
        $.env_variable,
        $.option,
        $.register,
        $.list_assignment,
        $.index_expression,
        $.slice_expression,
        $.field_expression,
      ),
      choice($.heredoc, seq($._let_operator, $._expression)),
    ),

    let_statement: $ => seq(
      kw($, 'let'),
      optional(choice($._let_assignment, repeat1($._assignment_variable))),
    ),

    _const_assignment: $ => seq(
      choice($._ident, $.scoped_identifier, $.argument, $.list_assignment),
      choice($.heredoc, seq('=', $._expression)),
    ),

    const_statement: $ => seq(
      kw($, 'const'),
      optional(choice($._const_assignment, repeat1($._assignment_variable))),
    ),

    _let_heredoc: $ => seq(
      '=<<',
      repeat($.parameter),
      alias($._let_marker_definition, $.marker_definition),
      optional($.comment),
      '\n',
      optional(alias(repeat1($._heredoc_line), $.body)),
      $.endmarker,
    ),

    heredoc: $ => $._let_heredoc,

    parameter: $ => choice('trim', 'eval'),

    option_name: $ => choice(/[a-z]+/, seq('t_', /[0-9A-Za-z]+/)),

    no_option: $ => seq($._no, $.option_name),

    inv_option: $ => choice(
      seq($._inv, $.option_name),
      seq($.option_name, imm('!')),
    ),

    default_option: $ => seq(
      $.option_name,
      '&',
      optional(choice('vi', 'vim')),
    ),

    _set_all: $ => choice('all', 'all&'),

    _set_option: $ => seq($.option_name, optional('?')),

    _set_operator: $ => choice(EQ, imm(':'), imm('+='), imm('^='), imm('-=')),

    _set_rhs: $ => seq($._set_operator, optional(field('value', $.set_value))),

    set_value: $ => imm(/([^\t\n \\]|\\[^\n\\]|\\)+/),

    set_item: $ => seq(
      field('option', choice(
        $._set_option,
        $.no_option,
        $.inv_option,
        $.default_option,
        $._set_all,
      )),
      optional($._set_rhs),
    ),

    set_statement: $ => seq(
      kw($, 'set'),
      $.set_item,
      repeat(seq(' ', $.set_item)),
    ),

    setlocal_statement: $ => seq(
      kw($, 'setlocal'),
      $.set_item,
      repeat(seq(' ', $.set_item)),
    ),

    unlet_statement: $ => seq(
      kw($, 'unlet'),
      optional($.bang),
      repeat1($._expression),
    ),

    call_statement: $ => seq(
      optional(seq(field('range', alias($._complete_range, $.range)), optional(':'))),
      kw($, 'call'),
      choice($.call_expression, $.method_expression),
    ),

    echo_statement: $ => seq(kw($, 'echo'), repeat($._expression)),

    echon_statement: $ => seq(kw($, 'echon'), repeat($._expression)),

    echohl_statement: $ => seq(kw($, 'echohl'), $.hl_group),

    echomsg_statement: $ => seq(kw($, 'echomsg'), repeat($._expression)),

    echoerr_statement: $ => seq(kw($, 'echoerr'), repeat($._expression)),

    execute_statement: $ => seq(kw($, 'execute'), repeat1($._expression)),

    silent_statement: $ => seq(
      kw($, 'silent'),
      optional($.bang),
      $._statement,
    ),

    tab_statement: $ => seq(kw($, 'tab'), $._statement),

    vertical_statement: $ => seq(kw($, 'vertical'), $._statement),

    topleft_statement: $ => seq(kw($, 'topleft'), $._statement),

    botright_statement: $ => seq(kw($, 'botright'), $._statement),

    aboveleft_statement: $ => seq(
      choice(kw($, 'aboveleft'), kw($, 'leftabove')),
      $._statement,
    ),

    belowright_statement: $ => seq(
      choice(kw($, 'belowright'), kw($, 'rightbelow')),
      $._statement,
    ),

    user_command: $ => seq(
      optional(field('range', alias($._complete_range, $.range))),
      $.command_name,
      optional($.bang),
      optional(alias(repeat1($.command_argument), $.arguments)),
    ),

    shebang: $ => seq('#!', optional(imm(/[^\n]+/))),

    command_argument: $ => choice(/[^\t-\r ]+/, $.string_literal),

    function_definition: $ => seq(
      kw($, 'function'),
      optional($.bang),
      $.function_declaration,
      repeat(choice('dict', 'range', 'abort', 'closure')),
      $._cmd_separator,
      body($),
      kw($, 'endfunction'),
    ),

    // The parameter list binds the name before it is read as an expression.
    function_declaration: $ => prec(PREC.declaration, seq(
      field('name', choice(
        $._ident,
        $.scoped_identifier,
        $.argument,
        $.field_expression,
      )),
      field('parameters', $.parameters),
    )),

    parameters: $ => seq(
      '(',
      choice(
        $.spread,
        seq(
          $.default_parameter,
          repeat(seq(',', $.default_parameter)),
          optional(seq(',', $.spread)),
        ),
        seq(
          optional(seq($.identifier, repeat(seq(',', $.identifier)))),
          optional(seq(',', optional(seq(
            $.default_parameter,
            repeat(seq(',', $.default_parameter)),
          )))),
          optional(seq(',', $.spread)),
        ),
      ),
      ')',
    ),

    spread: $ => '...',

    _printable: $ => /[^\t-\r ]| +[^\t-\r ]?/,

    mark: $ => /'[^\n]/,

    default_parameter: $ => seq(
      field('name', $.identifier),
      '=',
      field('value', $._expression),
    ),

    bang: $ => imm('!'),

    range_statement: $ => $._range,

    _range: $ => choice(alias('%', $.file), $._range_explicit),

    _range_explicit: $ => seq(
      field('start', $._range_marker),
      optional(seq(choice(',', ';'), field('end', $._range_marker))),
    ),

    _range_marker: $ => choice(
      $.integer_literal,
      $.current_line,
      $.next_line,
      $.last_line,
      $.mark,
      $.previous_pattern,
      seq('/', $.pattern, optional(imm('/'))),
      seq('?', $.pattern, optional(imm('?'))),
    ),

    _complete_range: $ => choice(alias('%', $.file), $._complete_range_explicit),

    _complete_range_explicit: $ => seq(
      field('start', $._complete_range_marker),
      optional(seq(choice(',', ';'), field('end', $._complete_range_marker))),
    ),

    _complete_range_marker: $ => choice(
      $.integer_literal,
      $.current_line,
      $.next_line,
      $.last_line,
      $.mark,
      $.previous_pattern,
      seq('/', $.pattern, imm('/')),
      seq('?', $.pattern, imm('?')),
    ),

    current_line: $ => '.',

    next_line: $ => '+',

    last_line: $ => '$',

    previous_pattern: $ => choice('\\/', '\\?', '\\&'),

    register_statement: $ => $.register,

    map_statement: $ => seq(
      field('cmd', choice(...MAP_COMMANDS.map(c => kw($, c)))),
      repeat(choice('<buffer>', '<nowait>', '<silent>', '<unique>', '<script>')),
      $._map_definition,
    ),

    _map_definition: $ => choice(
      seq(
        field('lhs', alias($._map_lhs, $.map_side)),
        field('rhs', alias($._map_rhs, $.map_side)),
      ),
      seq(
        '<expr>',
        repeat(choice('<buffer>', '<nowait>', '<silent>', '<unique>', '<script>')),
        field('lhs', alias($._map_lhs, $.map_side)),
        field('rhs', $._expression),
      ),
    ),

    _keycode_modifier: $ => imm(/([Aa]([Ll][Tt])?|[CcDdMmSs])\-/),

    _keycode_in: $ => seq(
      $._keycode_modifier,
      choice($._keycode_in, ...KEY_NAMES.map(k => imm(k)), BANG_TOK3),
    ),

    _immediate_keycode: $ => seq(
      imm('<'),
      choice($._keycode_in, ...KEY_NAMES.map(k => imm(k))),
      imm('>'),
    ),

    keycode: $ => seq(
      '<',
      choice($._keycode_in, ...KEY_NAMES.map(k => imm(k))),
      imm('>'),
    ),

    _map_lhs: $ => seq(
      choice($.keycode, '<', BANG_TOK1, seq('\\', BANG_TOK2)),
      repeat(choice(
        BANG_TOK3,
        imm('<'),
        alias($._immediate_keycode, $.keycode),
        seq(imm('\\'), MAP_LHS_TOK1),
      )),
    ),

    _map_rhs_statement: $ => seq(
      alias(/<[Cc][Mm][Dd]>/, $.keycode),
      $._statement,
      repeat(seq(choice('\\|', alias(/<[Bb][Aa][Rr]>/, $.keycode)), $._statement)),
      alias(/<[Cc][Rr]>/, $.keycode),
    ),

    _map_rhs: $ => choice(
      $._map_rhs_statement,
      seq(
        choice($.keycode, '<', /[^\t-\r <\\|]/, seq('\\', BANG_TOK2)),
        repeat(choice(
          imm(/[^\n<\\|]/),
          imm('<'),
          alias($._immediate_keycode, $.keycode),
          seq(imm('\\'), MAP_LHS_TOK1),
        )),
      ),
    ),

    // After name= a number is the place argument's own integer value.
    _sign_name: $ => choice($.identifier, prec(-1, $.integer_literal)),

    text: $ => seq($._printable, optional($._printable)),

    _sign_define_argument: $ => choice(
      seq(
        field('name', choice('icon', 'linehl', 'numhl', 'text', 'texthl', 'culhl')),
        EQ,
      ),
      seq(
        field('name', choice('linehl', 'numhl', 'texthl', 'culhl')),
        EQ,
        field('val', $.hl_group),
      ),
      seq(field('name', 'icon'), EQ, field('val', $.filename)),
      seq(field('name', 'text'), EQ, field('val', $.text)),
    ),

    _sign_define: $ => seq(
      field('sub', 'define'),
      field('name', $._sign_name),
      repeat(alias($._sign_define_argument, $.sign_argument)),
    ),

    _sign_undefine: $ => seq(
      field('sub', 'undefine'),
      field('name', $._sign_name),
    ),

    _sign_list: $ => seq(field('sub', 'list'), optional(field('name', $._sign_name))),

    _sign_place_argument: $ => choice(
      seq(
        field('name', choice('line', 'name', 'buffer')),
        EQ,
        field('val', $.integer_literal),
      ),
      seq(field('name', 'group'), EQ, field('val', $.hl_group)),
      seq(field('name', 'priority'), EQ, field('val', $.integer_literal)),
      seq(field('name', 'name'), EQ, field('val', $._sign_name)),
      seq(field('name', 'file'), EQ, field('val', $.filename)),
    ),

    _sign_place_place: $ => seq(
      field('id', $.integer_literal),
      repeat1(alias($._sign_place_argument, $.sign_argument)),
    ),

    _sign_place_list_argument: $ => choice(
      seq(field('name', 'buffer'), EQ, field('val', $.integer_literal)),
      seq(field('name', 'file'), EQ, field('val', $.filename)),
      seq(
        field('name', 'group'),
        EQ,
        field('val', choice($.hl_group, alias(imm('*'), $.wildcard))),
      ),
    ),

    _sign_place_list: $ => repeat1(alias($._sign_place_list_argument, $.sign_argument)),

    _sign_place: $ => seq(
      field('sub', 'place'),
      choice($._sign_place_place, $._sign_place_list),
    ),

    _sign_unplace_cursor_argument: $ => seq(
      field('name', 'group'),
      EQ,
      field('val', choice($.hl_group, alias(imm('*'), $.wildcard))),
    ),

    _sign_unplace_cursor: $ => alias($._sign_unplace_cursor_argument, $.sign_argument),

    _sign_unplace_id_argument: $ => choice(
      seq(field('name', 'buffer'), EQ, field('val', $.integer_literal)),
      seq(field('name', 'file'), EQ, field('val', $.filename)),
      seq(
        field('name', 'group'),
        EQ,
        field('val', choice($.hl_group, alias(imm('*'), $.wildcard))),
      ),
    ),

    _sign_unplace_id: $ => seq(
      field('id', choice(alias('*', $.wildcard), $.integer_literal)),
      repeat(alias($._sign_unplace_id_argument, $.sign_argument)),
    ),

    _sign_unplace: $ => seq(
      field('sub', 'unplace'),
      optional(choice($._sign_unplace_cursor, $._sign_unplace_id)),
    ),

    _sign_jump_argument: $ => choice(
      seq(field('name', 'buffer'), EQ, field('val', $.integer_literal)),
      seq(field('name', 'file'), EQ, field('val', $.filename)),
      seq(field('name', 'group'), EQ, field('val', $.hl_group)),
    ),

    _sign_jump: $ => seq(
      field('sub', 'jump'),
      field('id', choice(alias('*', $.wildcard), $.integer_literal)),
      repeat(alias($._sign_jump_argument, $.sign_argument)),
    ),

    sign_statement: $ => seq(
      kw($, 'sign'),
      choice(
        $._sign_define,
        $._sign_undefine,
        $._sign_list,
        $._sign_place,
        $._sign_unplace,
        $._sign_jump,
      ),
    ),

    _variable: $ => choice(
      $._ident,
      $.scope_dict,
      $.scoped_identifier,
      $.argument,
      $.env_variable,
      $.option,
      $.register,
    ),

    _expression: $ => choice(
      $._variable,
      $.integer_literal,
      $.float_literal,
      $.string_literal,
      $.list,
      $.dictionnary,
      $.literal_dictionary,
      $.lambda_expression,
      $.ternary_expression,
      $.binary_operation,
      $.unary_operation,
      $.index_expression,
      $.slice_expression,
      $.field_expression,
      $.call_expression,
      $.method_expression,
      seq('(', $._expression, ')'),
    ),

    ternary_expression: $ => prec.left(PREC.ternary, seq(
      field('condition', $._expression),
      '?',
      field('left', $._expression),
      ':',
      field('right', $._expression),
    )),

    match_case: $ => choice('#', '?'),

    binary_operation: $ => {
      const ops = [
        ['||', prec.left, PREC.or],
        ['&&', prec.left, PREC.and],
        ['+', prec.left, PREC.plus],
        ['-', prec.left, PREC.plus],
        ['*', prec.left, PREC.mult],
        ['/', prec.left, PREC.mult],
        ['%', prec.left, PREC.mult],
        ['.', prec.right, PREC.concat],
        ['..', prec.left, PREC.plus],
      ];
      const cmp = ['==', '!=', '>', '>=', '<', '<=', '=~', '!~', 'is', 'isnot'];
      return choice(
        ...ops.map(([op, p, level]) => p(level, seq(
          field('left', $._expression),
          op,
          field('right', $._expression),
        ))),
        ...cmp.map(op => prec.left(PREC.compare, seq(
          field('left', $._expression),
          op,
          optional($.match_case),
          field('right', $._expression),
        ))),
      );
    },

    unary_operation: $ => prec.left(PREC.unary, seq(
      choice('!', '-', '+'),
      $._expression,
    )),

    float_literal: $ => /[+\-]?[0-9]+\.[0-9]+([Ee][+\-]?[0-9]+)?/,

    integer_literal: $ => /[+\-]?([0-9]+|0[Bb][01]+|0[Xx][0-9A-Fa-f]+)/,

    list: $ => seq(
      '[',
      optional(seq($._expression, repeat(seq(',', $._expression)))),
      optional(','),
      ']',
    ),

    list_assignment: $ => seq(
      '[',
      optional(seq($._expression, repeat(seq(',', $._expression)))),
      optional(seq(';', $._expression)),
      ']',
    ),

    index_expression: $ => prec.left(PREC.postfix, seq(
      field('value', $._expression),
      '[',
      field('index', $._expression),
      ']',
    )),

    slice_expression: $ => prec.left(PREC.postfix, seq(
      field('value', $._expression),
      '[',
      optional(field('start', $._expression)),
      ':',
      optional(field('stop', $._expression)),
      ']',
    )),

    field_expression: $ => prec.left(PREC.postfix, seq(
      field('value', $._expression),
      '.',
      field('field', $.identifier),
    )),

    call_expression: $ => prec.left(PREC.postfix, seq(
      field('function', $._expression),
      '(',
      optional(seq($._expression, repeat(seq(',', $._expression)))),
      ')',
    )),

    eval_statement: $ => seq(kw($, 'eval'), $._expression),

    substitute_statement: $ => seq(
      optional(seq(field('range', alias($._complete_range, $.range)), optional(':'))),
      kw($, 'substitute'),
      $.pattern,
    ),

    _method_call: $ => seq(
      field('function', choice(
        alias($._immediate_identifier, $.identifier),
        alias($._immediate_lambda_expression, $.lambda_expression),
      )),
      imm('('),
      optional(seq($._expression, repeat(seq(',', $._expression)))),
      ')',
    ),

    method_expression: $ => prec.left(PREC.postfix, seq(
      field('value', $._expression),
      '->',
      alias($._method_call, $.call_expression),
    )),

    filename: $ => seq(
      choice(
        /[0-9A-Za-z]/,
        /[#-%+-\/=_~]/,
        /[!:@\[\]{}]/,
        /\*/,
        seq('\\', BANG_TOK2),
      ),
      repeat(choice(
        imm(/[0-9A-Za-z]/),
        imm(/[#-%+-\/=_~]/),
        imm(/[!:@\[-\]{}]/),
        imm(/\*/),
        BANG_TOK4,
      )),
    ),

    pattern_multi: $ => choice(
      '*',
      imm(/\\[+=?]/),
      imm(/\\@(!|=|>|<!|<=)/),
      imm(/\\\{([\-0-9][0-9]*)?(,[0-9]*)?\}/),
    ),

    _pattern_ordinary_atom: $ => repeat1(choice(
      seq(
        '[',
        repeat(choice(imm(/[\t ]*[^\n\\\]]/), seq('\\', BANG_TOK2))),
        ']',
      ),
      imm(/[\t ]*[^\n\[\\]/),
      seq('\\', BANG_TOK2),
    )),

    _pattern_atom: $ => prec.left(choice(
      $._pattern_ordinary_atom,
      seq(imm('\\('), $.pattern, '\\)'),
      seq(imm('\\%('), $.pattern, '\\)'),
      seq(imm('\\z('), $.pattern, '\\)'),
    )),

    _pattern_piece: $ => seq($._pattern_atom, optional($.pattern_multi)),

    // A lone piece is a branch of its own; a concatenation has two or more.
    _pattern_concat: $ => repeat1(prec(-1, $._pattern_piece)),

    _pattern_branch: $ => seq(
      choice($._pattern_concat, $._pattern_piece),
      repeat(seq('\\&', choice($._pattern_concat, $._pattern_piece))),
    ),

    pattern: $ => prec.right(seq($._pattern_branch, repeat(seq('\\|', $._pattern_branch)))),

    register: $ => /@["#%*+.-Z_a-z]/,

    literal_key: $ => /[\-0-9A-Z_a-z]+/,

    env_variable: $ => seq('$', $.identifier),

    option: $ => seq('&', optional($.scope), $.option_name),

    dictionnary_entry: $ => seq(
      field('key', $._expression),
      ':',
      field('value', $._expression),
    ),

    dictionnary: $ => seq(
      '{',
      optional(seq($.dictionnary_entry, repeat(seq(',', $.dictionnary_entry)))),
      optional(','),
      '}',
    ),

    _literal_dictionary_entry: $ => seq(
      field('key', $.literal_key),
      ':',
      field('value', $._expression),
    ),

    literal_dictionary: $ => seq(
      '#{',
      optional(seq(
        $._literal_dictionary_entry,
        repeat(seq(',', $._literal_dictionary_entry)),
      )),
      optional(','),
      '}',
    ),

    lambda_expression: $ => seq(
      '{',
      optional(seq($.identifier, repeat(seq(',', $.identifier)))),
      '->',
      $._expression,
      '}',
    ),

    _immediate_lambda_expression: $ => seq(
      imm('{'),
      optional(seq($.identifier, repeat(seq(',', $.identifier)))),
      '->',
      $._expression,
      '}',
    ),

    _plus_plus_opt_bad: $ => choice(imm('keep'), imm('drop'), MAP_LHS_TOK1),

    plus_plus_opt: $ => choice(
      seq('++', field('name', choice(imm('ff'), imm('fileformat'))), EQ,
        field('val', $._immediate_file_format)),
      seq('++', field('name', choice(imm('enc'), imm('encoding'))), EQ,
        field('val', $._immediate_encoding)),
      seq('++', field('name', choice(
        imm('bin'), imm('binary'), imm('nobin'), imm('nobinary'),
      ))),
      seq('++', field('name', imm('bad')), EQ, field('val', $._plus_plus_opt_bad)),
      seq('++', field('name', imm('edit'))),
    ),

    _plus_cmd_arg: $ => repeat1(choice(
      imm(/[^\n \\]/),
      seq(imm('\\'), MAP_LHS_TOK1),
    )),

    _plus_cmd_number: $ => alias(ARG_NUMBER, $.integer_literal),

    _plus_cmd_command: $ => alias($._plus_cmd_arg, $.command),

    _plus_cmd_pattern: $ => seq('/', alias($._plus_cmd_arg, $.pattern)),

    plus_cmd: $ => seq(
      '+',
      optional(choice($._plus_cmd_number, $._plus_cmd_command, $._plus_cmd_pattern)),
    ),

    // Event names outrank the identifier and pattern tokens at equal length.
    au_event: $ => token(prec(1, new RegExp(AU_EVENTS.map(anyCase).join('|')))),

    au_event_list: $ => seq($.au_event, repeat(seq(',', $.au_event))),

    _augroup_name: $ => alias($.identifier, $.augroup_name),

    _autocmd_pattern: $ => seq(
      alias(/[^\t\n ,]+/, $.pattern),
      repeat(seq(',', alias(/[^\t\n ,]+/, $.pattern))),
    ),

    au_once: $ => '++once',

    au_nested: $ => '++nested',

    _autocmd_command: $ => seq(
      $.au_event_list,
      $._autocmd_pattern,
      optional($.au_once),
      optional($.au_nested),
      field('command', $._statement),
    ),

    _autocmd_define: $ => seq(
      kw($, 'autocmd'),
      optional($._augroup_name),
      $._autocmd_command,
    ),

    _autocmd_remove: $ => seq(
      kw($, 'autocmd'),
      $.bang,
      choice(
        seq(
          optional($._augroup_name),
          optional($.au_event_list),
          optional($._autocmd_pattern),
        ),
        seq(optional($._augroup_name), $._autocmd_command),
      ),
    ),

    _autocmd_list: $ => seq(
      kw($, 'autocmd'),
      optional($._augroup_name),
      optional($.au_event_list),
      optional($._autocmd_pattern),
    ),

    autocmd_statement: $ => choice(
      $._autocmd_list,
      $._autocmd_define,
      $._autocmd_remove,
    ),

    augroup_statement: $ => seq(
      kw($, 'augroup'),
      optional($.bang),
      alias($.identifier, $.augroup_name),
    ),

    command_name: $ => /[A-Z][0-9A-Za-z]*/,

    _behavior: $ => choice(
      field('name', choice(
        ...['arglist', 'augroup', 'buffer', 'behave', 'color', 'command',
          'compiler', 'dir', 'environment', 'even', 'expression', 'file',
          'file_in_path', 'filetype', 'function', 'help', 'highlight',
          'history', 'local', 'lua', 'mapclear', 'mapping', 'menu', 'messages',
          'option', 'packadd', 'shellcmd', 'sign', 'syntax', 'syntime', 'tag',
          'tag_listfiles', 'user', 'var'].map(w => imm(w)),
      )),
      seq(
        field('name', imm('custom')),
        imm(','),
        field('val', choice($._ident, $.scoped_identifier, $.argument)),
      ),
      seq(
        field('name', imm('customlist')),
        imm(','),
        field('val', choice($._ident, $.scoped_identifier, $.argument)),
      ),
    ),

    _addr_behavior: $ => field('name', choice(
      ...['lines', 'arguments', 'buffers', 'loaded_buffers', 'windows', 'tabs',
        'quickfix', 'other'].map(w => imm(w)),
    )),

    _command_attribute_nargs_value: $ => choice(
      alias(imm(/[01]/), $.integer_literal),
      alias(imm(/[*?+]/), $.pattern_multi),
    ),

    _command_attribute_range_value: $ => choice(
      alias(ARG_NUMBER, $.integer_literal),
      alias(imm('%'), $.pattern_multi),
    ),

    command_attribute: $ => choice(
      seq(field('name', '-nargs'), EQ, field('val', $._command_attribute_nargs_value)),
      seq(field('name', '-complete'), EQ, field('val', alias($._behavior, $.behavior))),
      seq(field('name', '-range'), EQ, field('val', $._command_attribute_range_value)),
      seq(field('name', '-count'), EQ, field('val', alias(ARG_NUMBER, $.integer_literal))),
      seq(field('name', '-addr'), EQ, field('val', alias($._addr_behavior, $.behavior))),
      field('name', choice(
        '-bang', '-bar', '-register', '-buffer', '-keepscript', '-range', '-count',
      )),
    ),

    command: $ => imm(/[\t ]*([^\t\n ][^\n]*)?/),

    command_statement: $ => seq(
      kw($, 'command'),
      optional($.bang),
      optional(choice(
        field('name', $.command_name),
        seq(
          repeat($.command_attribute),
          field('name', $.command_name),
          field('repl', $.command),
        ),
      )),
    ),

    comclear_statement: $ => kw($, 'comclear'),

    delcommand_statement: $ => seq(kw($, 'delcommand'), $.command_name),

    hl_group: $ => /[.0-9@-Z_a-z]+/,

    _hl_body_link: $ => seq(
      optional(kw($, 'default')),
      'link',
      field('from', $.hl_group),
      field('to', $.hl_group),
    ),

    _hl_body_clear: $ => seq('clear', optional($.hl_group)),

    _hl_body_none: $ => seq($.hl_group, alias('NONE', $.hl_group)),

    _hl_none: $ => imm('NONE'),

    _hl_attr_list: $ => {
      const attr = choice(
        $._hl_none,
        ...['bold', 'underline', 'undercurl', 'underdouble', 'underdotted',
          'underdashed', 'strikethrough', 'reverse', 'inverse', 'italic',
          'standout', 'nocombine'].map(w => imm(w)),
      );
      return seq(attr, repeat(seq(',', attr)));
    },

    _hl_key_cterm: $ => seq(
      field('key', choice('term', 'cterm')),
      EQ,
      field('val', $._hl_attr_list),
    ),

    _hl_term_list: $ => repeat1(choice(
      imm(/([^\t-\r <]|<[^\t-\r ])[^\t-\r ]*/),
      $._immediate_keycode,
    )),

    _hl_key_start_stop: $ => seq(
      field('key', choice('start', 'stop')),
      EQ,
      field('val', $._hl_term_list),
    ),

    _hl_color_nr: $ => imm(/[0-9]+\*?/),

    _hl_key_ctermfg_ctermbg: $ => seq(
      field('key', choice('ctermfg', 'ctermbg')),
      EQ,
      field('val', choice($.color, $._hl_color_nr)),
    ),

    _hl_key_gui: $ => seq(field('key', 'gui'), EQ, field('val', $._hl_attr_list)),

    _hl_quoted_name: $ => seq(imm("'"), imm(/[^\n']+/), "'"),

    color: $ => choice(
      imm('bg'),
      imm('background'),
      imm('fg'),
      imm('foreground'),
      imm(/#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]/),
      imm(/[A-Za-z]+/),
      $._hl_none,
      $._hl_quoted_name,
    ),

    _hl_key_gui_color: $ => seq(
      field('key', choice('guifg', 'guibg', 'guisp')),
      EQ,
      field('val', $.color),
    ),

    font: $ => choice(imm(/[\-0-9A-Za-z]+/), $._hl_none, $._hl_quoted_name),

    _hl_key_font: $ => seq(field('key', 'font'), EQ, field('val', $.font)),

    _hl_key_blend: $ => seq(field('key', 'blend'), EQ, field('val', $.integer_literal)),

    hl_attribute: $ => choice(
      $._hl_key_cterm,
      $._hl_key_gui,
      $._hl_key_start_stop,
      $._hl_key_ctermfg_ctermbg,
      $._hl_key_gui_color,
      $._hl_key_font,
      $._hl_key_blend,
    ),

    _hl_body_keys: $ => seq(
      optional(kw($, 'default')),
      $.hl_group,
      repeat1($.hl_attribute),
    ),

    _hl_body: $ => choice($.hl_group, $._hl_body_link),

    highlight_statement: $ => seq(
      kw($, 'highlight'),
      optional($.bang),
      optional(choice(
        $._hl_body,
        $._hl_body_clear,
        $._hl_body_keys,
        $._hl_body_none,
      )),
    ),

    _syn_enable: $ => field('sub', choice('enable', 'on', 'off', 'reset')),

    _syn_case: $ => seq(field('sub', 'case'), optional(choice('match', 'ignore'))),

    _syn_spell: $ => seq(
      field('sub', 'spell'),
      optional(choice('toplevel', 'notoplevel', 'default')),
    ),

    _syn_foldlevel: $ => seq(
      field('sub', 'foldlevel'),
      optional(choice('start', 'minimum')),
    ),

    _syn_iskeyword: $ => seq(
      field('sub', 'iskeyword'),
      optional(choice('clear', $.value)),
    ),

    value: $ => /[^\n ]+/,

    _syn_conceal: $ => seq(field('sub', 'conceal'), optional(choice('on', 'off'))),

    _syn_hl_pattern: $ => seq($._separator_first, $.pattern, $._separator),

    hl_groups: $ => seq($.hl_group, repeat(seq(',', $.hl_group))),

    _syn_arguments_keyword: $ => choice(
      field('name', 'conceal'),
      seq(field('name', 'cchar'), EQ, field('val', $._printable)),
      field('name', 'contained'),
      seq(
        field('name', choice('containedin', 'nextgroup')),
        EQ,
        optional(field('val', $.hl_groups)),
      ),
      field('name', choice('transparent', 'skipwhite', 'skipnl', 'skipempty')),
    ),

    _syn_arguments_match: $ => choice(
      seq(field('name', 'contains'), EQ, optional(field('val', $.hl_groups))),
      field('name', choice('fold', 'display', 'extend', 'keepend', 'excludenl')),
      $._syn_arguments_keyword,
    ),

    syntax_argument: $ => choice(
      seq(field('name', 'matchgroup'), EQ, optional(field('val', $.hl_groups))),
      field('name', choice('oneline', 'concealends')),
      $._syn_arguments_match,
    ),

    _syn_cluster_argument: $ => seq(
      field('name', choice('contains', 'add', 'remove')),
      EQ,
      optional(field('val', $.hl_groups)),
    ),

    pattern_offset: $ => seq(
      field('what', choice(...['ms', 'me', 'hs', 'he', 'rs', 're', 'lc'].map(w => imm(w)))),
      EQ,
      field('offset', $._syn_pattern_offset),
    ),

    _syn_pattern_offset: $ => choice(imm(/[es]([+\-][0-9]+)?/), imm(/[0-9]/)),

    _syn_keyword: $ => seq(
      field('sub', 'keyword'),
      $.hl_group,
      repeat(alias($._syn_arguments_keyword, $.syntax_argument)),
      alias(/[0-9A-Z\[\]_a-z]+/, $.keyword),
      repeat(choice(
        alias(/[0-9A-Z\[\]_a-z]+/, $.keyword),
        alias($._syn_arguments_keyword, $.syntax_argument),
      )),
    ),

    _syn_match: $ => seq(
      field('sub', 'match'),
      $.hl_group,
      repeat(alias($._syn_arguments_match, $.syntax_argument)),
      $._syn_hl_pattern,
      optional(seq($.pattern_offset, repeat(seq(',', $.pattern_offset)))),
      repeat(alias($._syn_arguments_match, $.syntax_argument)),
    ),

    _syn_region_start: $ => seq(
      field('name', 'start'),
      EQ,
      field('val', $._syn_hl_pattern),
      optional(seq($.pattern_offset, repeat(seq(',', $.pattern_offset)))),
    ),

    _syn_region_skip: $ => seq(
      field('name', 'skip'),
      EQ,
      field('val', $._syn_hl_pattern),
      optional(seq($.pattern_offset, repeat(seq(',', $.pattern_offset)))),
    ),

    _syn_region_end: $ => seq(
      field('name', 'end'),
      EQ,
      field('val', $._syn_hl_pattern),
      optional(seq($.pattern_offset, repeat(seq(',', $.pattern_offset)))),
    ),

    _syn_region: $ => seq(
      field('sub', 'region'),
      $.hl_group,
      repeat($.syntax_argument),
      alias($._syn_region_start, $.syntax_argument),
      repeat($.syntax_argument),
      optional(seq(alias($._syn_region_skip, $.syntax_argument), repeat($.syntax_argument))),
      repeat1(seq(alias($._syn_region_end, $.syntax_argument), repeat($.syntax_argument))),
    ),

    _syn_cluster: $ => seq(
      field('sub', 'cluster'),
      $.hl_group,
      repeat(alias($._syn_cluster_argument, $.syntax_argument)),
    ),

    _syn_include: $ => seq(
      field('sub', 'include'),
      optional(seq(field('grouplist', '@'), field('grouplist', $.hl_group))),
      $.filename,
    ),

    _syn_sync_lines: $ => seq(
      field('name', choice('minlines', 'maxlines')),
      EQ,
      field('val', /[0-9]+/),
    ),

    _syn_sync: $ => seq(
      field('sub', 'sync'),
      choice(
        seq(field('method', 'linebreaks'), EQ, field('val', ARG_NUMBER)),
        field('method', 'fromstart'),
        seq(field('method', 'clear'), optional($.hl_group)),
        seq(
          field('method', 'ccomment'),
          optional($.hl_group),
          repeat(field('name', $._syn_sync_lines)),
        ),
        seq(
          field('method', choice('lines', 'minlines', 'maxlines')),
          EQ,
          field('val', ARG_NUMBER),
        ),
        seq(
          field('method', choice('match', 'region')),
          $.hl_group,
          optional(seq(choice('grouphere', 'groupthere'), $.hl_group)),
          $.pattern,
        ),
        seq(
          field('method', 'linecont'),
          repeat(field('name', $._syn_sync_lines)),
          $.pattern,
          repeat(field('name', $._syn_sync_lines)),
        ),
      ),
    ),

    _syn_list: $ => seq(field('sub', 'list'), optional($.hl_group)),

    _syn_clear: $ => seq(field('sub', 'clear'), optional($.hl_group)),

    syntax_statement: $ => seq(
      kw($, 'syntax'),
      optional(choice(
        $._syn_enable,
        $._syn_case,
        $._syn_spell,
        $._syn_foldlevel,
        $._syn_iskeyword,
        $._syn_conceal,
        $._syn_keyword,
        $._syn_match,
        $._syn_region,
        $._syn_cluster,
        $._syn_list,
        $._syn_clear,
        $._syn_include,
        $._syn_sync,
      )),
    ),

    edit_statement: $ => seq(
      kw($, 'edit'),
      optional($.bang),
      repeat($.plus_plus_opt),
      repeat($.plus_cmd),
      optional(choice(
        $.filename,
        seq('#', alias(ARG_NUMBER, $.integer_literal)),
      )),
    ),

    enew_statement: $ => seq(kw($, 'enew'), optional($.bang)),

    find_statement: $ => seq(
      kw($, 'find'),
      optional($.bang),
      repeat($.plus_plus_opt),
      repeat($.plus_cmd),
      $.filename,
    ),

    ex_statement: $ => seq(
      kw($, 'ex'),
      repeat($.plus_plus_opt),
      repeat($.plus_cmd),
      optional($.filename),
    ),

    visual_statement: $ => seq(
      kw($, 'visual'),
      optional($.bang),
      repeat($.plus_plus_opt),
      repeat($.plus_cmd),
      optional($.filename),
    ),

    view_statement: $ => seq(
      kw($, 'view'),
      optional($.bang),
      repeat($.plus_plus_opt),
      repeat($.plus_cmd),
      $.filename,
    ),
  },
});
