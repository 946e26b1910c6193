/**
 * Gnuplot grammar.
 *
 * Gnuplot has no statement separator that the parser could see: line feeds,
 * semicolons and backslashes are white space. The external scanner ties a
 * command's values to its line with the zero-width tokens _gval_sep,
 * _gval_bind and _gval_tail, recognises command, style, generic option and
 * axis words by the abbreviation rule, and remembers the end marker of an
 * in-line data block.
 *
 * Fixed words are written as their minimum, a tilde and the rest
 * ("arr~ow" stands for arr, arro and arrow).
 */

const PREC = {
  ternary: 1,
  sum: 2,
  or: 3,
  and: 4,
  bitor: 5,
  xor: 6,
  bitand: 7,
  equal: 8,
  compare: 9,
  shift: 10,
  add: 11,
  multiply: 12,
  unary: 13,
  power: 14,
  factorial: 15,
};

const axisWords = (suffix) => AXES.map(a => a + suffix);

const AXES = ['cb', 'r', 't', 'u', 'v', 'vx', 'vy', 'vz', 'x2', 'x', 'xy', 'y2', 'y', 'z'];

function escapeRegex(text) {
  return text.replace(/[.*+?^${}()|[\]\\\-]/g, '\\$&');
}

// The regex source of one abbreviated word.
function abbrSource(word) {
  const i = word.indexOf('~');
  if (i < 0) return escapeRegex(word);
  const rest = word.slice(i + 1);
  let tail = '';
  for (let k = rest.length - 1; k >= 0; k--) tail = '(' + escapeRegex(rest[k]) + tail + ')?';
  return escapeRegex(word.slice(0, i)) + tail;
}

const patternCache = new Map();

// The token of a list of words: a plain string for one whole word, a pattern otherwise.
function wordsToken(words) {
  if (words.length === 1 && !words[0].includes('~')) return words[0];
  const source = words.map(abbrSource).join('|');
  if (!patternCache.has(source)) patternCache.set(source, new RegExp(source));
  return patternCache.get(source);
}

// A keyword-lexer word shown under a node name.
const kw = (node, ...words) => alias(wordsToken(words), node);

// A word that the main lexer reads itself because it shares forms with another
// token (a pattern even for a single whole word, so that it stays a token of
// its own beside the keyword of the same text).
function lw(node, ...words) {
  return alias(new RegExp(words.map(abbrSource).join('|')), node);
}

function plotElements($) {
  return seq($.plot_element, repeat(seq(',', $.plot_element)));
}

function styleListItem($) {
  return choice(
      prec.left(seq($.style_opts, optional(seq(',', $.style_opts)))),
      kw('mod', 'eps'),
      lw('mod', 'reset'),
      'input',
      kw('flag', 'noanimate'),
      kw('flag', 'raise', 'noraise'),
      prec.left(seq('animate', repeat(seq(choice(kw('arg', 'delay'), kw('arg', 'loop'), kw('arg', 'quality')), $._expression)))),
      seq('name', $._expression),
      seq('position', $.position),
      $.mono_color,
      $.line_drawing_method,
      $.background,
    );
}

function elementOption($) {
  return choice(
      kw('attr', 'not~itle'),
      kw('flag', 'nogrid'),
      prec.left(seq(kw('whiskerbars', 'whisker~bars'), optional(field('fraction', $._expression)))),
      $._plot_filter,
      $.style_opts,
      seq(kw('attr', 'axes'), choice(kw('axes_opts', 'x1y1'), kw('axes_opts', 'x2y2'), kw('axes_opts', 'x1y2'), kw('axes_opts', 'x2y1'))),
      prec.left(seq(
        kw('attr', 't~itle'),
        choice(
          field('title', $._expression),
          prec.left(seq(field('title', kw($.columnheader, 'col~umnheader')), optional(seq('(', field('column', $._expression), ')')))),
        ),
        repeat(choice(
          kw('flag', 'enh~anced', 'noenh~anced'),
          seq(kw('kw_fn', 'at'), 'beginning'),
          seq(kw('kw_fn', 'at'), 'end'),
          seq(kw('kw_fn', 'at'), 'position'),
        )),
      )),
      seq(kw('attr', 'watch'), alias('mouse', 'mod')),
      prec.left(seq(
        kw('attr', 'watch'),
        field('target', choice($.identifier, $.function)), '=', field('value', $._expression),
        optional(seq(kw('attr', 'label'), field('label', $._expression))),
      )),
      field('with', seq(kw('attr', 'w~ith'), $.plot_style)),
    );
}

function histogramOption($) {
  return choice(
      $.fontspec,
      $._textcolor,
      field('title', $.string_literal),
      seq(kw('kw_fn', 'at'), field('at', $._expression)),
      seq($._lt_word, field('lt', $._expression)),
      seq(alias($.fillstyle_word, 'fs'), $.fill_style),
    );
}

function styleItem($) {
  return choice(
      kw('flag', 'enh~anced', 'noenh~anced'),
      lw('palette', 'pal~ette'),
      lw('flag', 'nohidden~3d'),
      kw('flag', 'nocontours'),
      kw('flag', 'nosurf~ace'),
      lw('cen', 'c~enter'),
      lw('lef', 'l~eft'),
      kw('rig', 'ri~ght'),
      prec.left(seq(lw('flag', 'norot~ate', 'rot~ate'), optional(choice('variable', seq(kw('kw_fn', 'by'), $._expression))))),
      seq(kw('offset', 'off~set'), $.position),
      $.fontspec,
      $._linecolor,
      $._textcolor,
      $._fillcolor,
      seq(alias($.style_attr_word, 'sa'), $._expression),
      seq($._lt_word, field('lt', choice(kw('mod', 'nodraw'), $.colorspec, $._expression))),
      seq(alias($.dashtype_word, 'dt'), field('dt', $.dash_opts)),
      seq(alias($.pointtype_word, 'pt'), field('pt', choice('variable', $._expression))),
      seq(alias($.pointsize_word, 'ps'), field('ps', choice('variable', $._expression))),
      seq(alias($.fillstyle_word, 'fs'), field('fs', $.fill_style)),
    );
}

function lineStyleItem($) {
  return choice(
      lw('palette', 'pal~ette'),
      lw('default', 'def~ault'),
      $._linecolor,
      seq(alias($.style_attr_word, 'sa'), $._expression),
      seq($._lt_word, choice(kw('mod', 'nodraw'), $.colorspec, $._expression)),
      seq(alias($.dashtype_word, 'dt'), $.dash_opts),
      seq(alias($.pointtype_word, 'pt'), $._expression),
      seq(alias($.pointsize_word, 'ps'), $._expression),
    );
}

function columnSpec($) {
  return choice(
      $._expression,
      seq('(', $.assignment, ')'),
      seq('(', choice($.assignment, $._expression), repeat1(seq(',', choice($.assignment, $._expression))), ')'),
    );
}

function rangeFlag($) {
  return choice(
      kw('flag', 'norev~erse', 'rev~erse'),
      kw('flag', 'nowri~teback', 'wri~teback'),
      kw('flag', 'ext~end', 'noext~end'),
      'restore',
    );
}

function dimensionNumber($) {
  return alias(token(prec(1, /[0-9]+(x[0-9]+)+/)), $.number);
}

module.exports = grammar({
  name: 'gnuplot',

  word: $ => $.identifier,

  extras: $ => [/[\t\n\v\f\r ;\\]/, $.comment],

  externals: $ => [
    $.datablock_start,
    $.datablock_end,
    $.fit_cmd,
    $.plot_cmd,
    $.splot_cmd,
    $.pause_cmd,
    $.print_cmd,
    $.help_cmd,
    $.load_cmd,
    $.plot_style_word,
    $.bare_cmd,
    $.opt_expr_cmd,
    $.exit_cmd,
    $.expr_cmd,
    $.style_attr_word,
    $.linetype_word,
    $.linecolor_word,
    $.dashtype_word,
    $.pointtype_word,
    $.pointsize_word,
    $.fillstyle_word,
    $.fillcolor_word,
    $.textcolor_word,
    $.gopt_arg,
    $.gopt_arg_valued,
    $.gopt_flag,
    $.gopt_mod,
    $.gopt_coord,
    $.axis_tics_flag,
    $.autoscale_axis_arg,
    $._gval_sep,
    $._gval_bind,
    $.pi_unit,
    $._gval_tail,
    $.plot_filter_if,
    $._string_eol,
    $.factorial_operator,
    $.for_bracket_end,
    $.shell_command,
  ],

  // The line-type word is an opt word of its own and shows as lt in the clauses.
  inline: $ => [$._lt_word],

  conflicts: $ => [
    [$._var_rhs, $.assignment],
    [$._tag_atom, $._expression],
    [$.multiplot_block, $._command],
    [$.multiplot_block],
    [$.cmd_call],
    [$.binary_options],
    [$.plot_style],
    [$._gexprs, $._view_slot],
    [$.binary_expression, $.concatenation],
    [$.plot_element, $.style_opts],
  ],

  rules: {
    // ------------------------------------------------------------------
    // Script structure

    source_file: $ => repeat($._statement),

    // ------------------------------------------------------------------
    // Shared option forms

    _gexprs: $ => prec.left(seq(
      $._expression,
      repeat(seq(',', optional(alias($.gopt_coord, 'coord')), choice($.range_block, $._expression))),
    )),

    tuple: $ => prec.dynamic(-1, seq('(', $._gexprs, repeat($._gexprs), ')')),

    _gopts: $ => prec.left(repeat1($._gopt_item)),

    _gopt_item: $ => choice(
      prec.left(seq(alias($.gopt_arg, 'arg'), optional(seq($._gval_bind, choice($._gexprs, $.tuple))))),
      seq(alias($.gopt_arg_valued, 'arg'), $._gval_bind, choice($._gexprs, $.tuple)),
      alias($.gopt_flag, 'flag'),
      prec.left(seq(alias($.gopt_mod, 'mod'), optional(seq(',', $._gexprs)))),
      prec.left(seq(alias($.gopt_coord, 'coord'), optional(seq($._gval_bind, $._gexprs)))),
      $._gexprs,
      $.tuple,
      $.range_block,
    ),

    _gopts_style: $ => prec.left(repeat1(choice(
      $._gopt_item,
      alias($.axis_tics_flag, 'flag'),
      styleListItem($),
    ))),

    _gopts_key: $ => prec.left(repeat1(choice(
      $._gopt_item,
      styleListItem($),
    ))),

    // ------------------------------------------------------------------
    // Statements, definitions and simple commands

    _statement: $ => choice($.macro, $._command, $.assignment),

    _command: $ => choice(
      $.cmd_bind,
      $.cmd_bare,
      $.cmd_opt_expr,
      $.cmd_expr,
      $.cmd_call,
      $.cmd_do,
      $.cmd_exit,
      $.cmd_fit,
      $.cmd_help,
      $.cmd_history,
      $.cmd_import,
      $.cmd_if,
      $.cmd_load,
      $.cmd_pause,
      $.cmd_plot,
      $.cmd_print,
      $.cmd_reset,
      $.cmd_save,
      $.cmd_set,
      $.multiplot_block,
      alias($.cmd_unset_multiplot, $.cmd_unset),
      $.cmd_show,
      $.cmd_splot,
      $.cmd_stats,
      $.cmd_system,
      $.cmd_test,
      $.cmd_undefine,
      $.cmd_unset,
      $.cmd_vfill,
      $.cmd_while,
    ),

    assignment: $ => choice($.def_var, $.def_array, $.def_func, $.def_datablock),

    def_var: $ => seq($.identifier, '=', $._gval_sep, $._var_rhs),

    _var_rhs: $ => choice($.def_var, $._expression),

    def_array: $ => choice(
      seq(kw('array', 'array'), $.array, optional(seq('=', $._array_literal))),
      seq(kw('array', 'array'), $.identifier, '=', choice($._array_literal, $._expression)),
      seq($.array, '=', $._expression),
    ),

    _array_literal: $ => seq('[', optional($._expression), repeat(seq(',', optional($._expression))), ']'),

    def_func: $ => seq($.function, '=', $._expression),

    def_datablock: $ => prec(PREC.factorial + 1, seq(
      field('name', $.datablock),
      '<<',
      field('start', $.datablock_start),
      repeat($._expression),
      field('end', $.datablock_end),
    )),

    cmd_bind: $ => prec.right(seq(kw('cmd', 'bind'), optional(seq(
      $._gval_sep,
      optional(lw('mod', 'all~windows')),
      optional(seq(field('key', $._expression), optional(field('commands', $._expression)))),
    )))),

    cmd_bare: $ => seq(alias($.bare_cmd, 'cmd'), optional(seq($._gval_tail, plotElements($)))),

    cmd_opt_expr: $ => prec.right(seq(alias($.opt_expr_cmd, 'cmd'), optional(seq($._gval_sep, choice(kw('mod', 'all'), $._expression))))),

    cmd_expr: $ => prec.right(seq(alias($.expr_cmd, 'cmd'), optional(seq($._gval_sep, $._expression)))),

    // The arguments are expressions in a row, and a statement may follow on the
    // next line: both readings are kept until one of them fails.
    cmd_call: $ => seq(kw('cmd', 'call'), optional(seq($._gval_sep, repeat1($._expression)))),

    cmd_do: $ => seq('do', optional(seq($._gval_sep, $.for_block, '{', repeat($._statement), '}'))),

    cmd_exit: $ => prec.right(seq(alias($.exit_cmd, 'cmd'), optional(seq($._gval_sep, choice(
      kw('mod', 'gnuplot'),
      seq('message', optional($._expression)),
      seq('status', optional($._expression)),
    ))))),

    cmd_fit: $ => seq(alias($.fit_cmd, 'cmd'), optional(seq(
      $._gval_tail,
      optional($.range_block),
      field('func', $.function),
      field('data', $._expression),
      optional($.datafile_modifiers),
      repeat(choice(
        'unitweights',
        kw('errors', 'xyerr~ors', 'yerr~ors', 'zerr~ors'),
        seq('errors', $._expression, repeat(seq(',', $._expression))),
      )),
      kw('kw_fn', 'via'),
      choice(
        field('parameter_file', $._expression),
        field('var', seq($._expression, repeat1(seq(',', $._expression)))),
      ),
    ))),

    cmd_help: $ => prec.right(seq(alias($.help_cmd, 'cmd'), optional(seq($._gval_sep, $._expression)))),

    cmd_history: $ => prec.right(seq(kw('cmd', 'hist~ory'), optional(seq($._gval_sep, repeat1(choice(
      lw('append', 'app~end'),
      kw('quiet', 'qu~iet'),
      kw('numbers', 'num~bers'),
      kw('trim', 'tr~im'),
      'full',
      $._expression,
    )))))),

    cmd_import: $ => prec.right(seq(kw('cmd', 'import'), optional(seq($._gval_sep, $.function, kw('kw_fn', 'from'), $.string_literal)))),

    cmd_if: $ => seq(kw('kw_cond', 'if'), optional(seq(
      $._gval_sep,
      field('conditions', seq(
        '(',
        choice($.assignment, $._expression),
        repeat(seq(',', choice($.assignment, $._expression))),
        ')',
      )),
      choice(
        prec.left(seq(repeat1($._statement), optional(seq(kw('kw_cond', 'else'), $._statement)))),
        prec.right(seq(
          '{', repeat($._statement), '}',
          repeat(seq(
            kw('kw_cond', 'else'), kw('kw_cond', 'if'),
            repeat1(field('conditions', seq('(', $._expression, ')'))),
            '{', repeat($._statement), '}',
          )),
          optional(seq(kw('kw_cond', 'else'), '{', repeat($._statement), '}')),
        )),
      ),
    ))),

    endcondition: $ => choice(
      kw('mod', 'keypress'), kw('mod', 'button1'), kw('mod', 'button2'),
      kw('mod', 'button3'), kw('mod', 'close'), kw('mod', 'any'),
    ),

    cmd_load: $ => prec.right(seq(alias($.load_cmd, 'cmd'), optional(seq($._gval_sep, $._expression)))),

    cmd_pause: $ => prec.right(seq(alias($.pause_cmd, 'cmd'), optional(seq(
      $._gval_sep,
      choice(
        field('time', $._expression),
        seq('mouse', $.endcondition, repeat(seq(',', $.endcondition))),
      ),
      optional(field('str', $._expression)),
    )))),

    cmd_plot: $ => seq(alias($.plot_cmd, 'cmd'), optional(seq($._gval_tail, optional('sample'), plotElements($)))),

    cmd_print: $ => prec.right(seq(alias($.print_cmd, 'cmd'), optional(seq(
      $._gval_sep,
      optional($.for_block),
      $._expression,
      repeat(seq(',', $._expression)),
    )))),

    cmd_reset: $ => prec.right(seq(kw('cmd', 'reset'), optional(seq($._gval_sep, choice(
      kw('mod', 'bind'), kw('mod', 'errors'), kw('mod', 'session'),
    ))))),

    cmd_save: $ => prec.right(seq(kw('cmd', 'sa~ve'), optional(seq(
      $._gval_sep,
      optional(choice(
        kw('functions', 'fun~ctions'),
        lw('variables', 'var~iables'),
        kw('changes', 'change~s'),
        lw('mod', 'ter~minal'),
        kw('mod', 'set'),
        kw('mod', 'fit'),
        kw('datablocks', 'data~blocks'),
      )),
      field('filename', $._expression),
      optional('append'),
    )))),

    cmd_set: $ => seq(lw('cmd', 'se~t'), optional(seq($._gval_sep, optional($.for_block), $._argument_set_show))),

    cmd_set_multiplot: $ => seq(lw('cmd', 'se~t'), $._gval_sep, $.multiplot),

    cmd_show: $ => seq(kw('cmd', 'sh~ow'), optional(seq($._gval_sep, choice(
      $._argument_set_show,
      $.multiplot,
      alias(kw('functions', 'fun~ctions'), 'opt'),
      kw('opt', 'colorn~ames'),
      kw('opt', 'p~lot'),
      seq(lw('opt', 'v~ariables'), optional(seq($._gval_sep, choice($.identifier, kw('mod', 'all'))))),
      seq(kw('opt', 've~rsion'), optional(lw('long', 'l~ong'))),
    )))),

    cmd_splot: $ => seq(alias($.splot_cmd, 'cmd'), optional(seq($._gval_tail, optional('sample'), plotElements($)))),

    // ------------------------------------------------------------------
    // Plot elements and plot styles

    plot_element: $ => seq(
      optional($.for_block),
      repeat(field('sample', $.range_block)),
      choice(
        seq($.assignment, repeat(seq(',', $.assignment)), optional(','), $._expression, optional($.datafile_modifiers)),
        seq('newhistogram', repeat(histogramOption($))),
        seq(field('data', 'keyentry'), optional($.datafile_modifiers)),
        'newspiderplot',
        seq(field('data', $._plot_data_expr), optional($.datafile_modifiers)),
        seq(field('function', $._plot_func_expr), optional($.datafile_modifiers)),
      ),
      repeat(elementOption($)),
    ),

    _plot_filter: $ => prec.left(seq(alias($.plot_filter_if, 'attr'), field('filter', $._expression))),

    _plot_data_expr: $ => choice(
      $.identifier,
      $.macro,
      $.command_substitution,
      $.datablock,
      $.string_literal,
      $.array,
      $.subscript,
      alias($.concatenation, $.binary_expression),
    ),

    concatenation: $ => prec.dynamic(1, prec.left(PREC.add, seq($._expression, alias('.', $.operator), $._expression))),

    _plot_func_expr: $ => choice(
      $.number,
      $.complex,
      $.sum_block,
      $.parenthesized_expression,
      $.unary_expression,
      $.binary_expression,
      $.ternary_expression,
      $.function,
    ),

    plot_style: $ => choice(
      prec.left(seq(alias($.plot_style_word, 'plt_st'), optional(seq(kw('kw_fn', 'at'), lw('base', 'b~ase'))))),
      seq(kw('plt_st', 'hs~teps'), optional($._hsteps_opts)),
      prec.left(seq(lw('plt_st', 'lab~els'), optional($.label_opts))),
      prec.left(seq(kw('plt_st', 'vec~tors'), optional($.arrow_opts))),
      prec.left(seq(kw('plt_st', 'isosurface'), optional(seq('level', $._expression)))),
      kw('plt_st', 'candlesticks'),
      prec.left(seq(kw('plt_st', 'ellipses'), optional($.ellipse))),
      prec.left(seq(kw('plt_st', 'filledc~urves'), optional(choice(
        'closed', 'between', 'above', 'below',
        prec.left(seq(
          optional(choice('above', 'below')),
          choice(kw('axis', 'x1'), kw('axis', 'x2'), kw('axis', 'y1'), kw('axis', 'y2'), kw('axis', 'y'), kw('axis', 'r')),
          optional(seq('=', $._expression)),
        )),
      )))),
      prec.left(seq(kw('plt_st', 'fillsteps'), optional(choice(
        'above', 'below',
        seq(optional(choice('above', 'below')), kw('axis', 'y'), '=', $._expression),
      )))),
      prec.left(seq(kw('plt_st', 'ima~ge'), optional('pixels'))),
      prec.left(seq(lw('plt_st', 'pm3d'), optional(alias($._pm3d, $.pm3d)))),
    ),

    _hsteps_opts: $ => repeat1(choice(
      lw('mod', 'base~line'),
      lw('mod', 'fo~rward'),
      lw('mod', 'ba~ckward'),
      lw('mod', 'link', 'nolink'),
      prec.dynamic(1, seq(kw('mod', 'off~set'), field('offset', choice($.identifier, $.number, $.parenthesized_expression)))),
      prec.dynamic(1, seq(
        kw('mod', 'off~set'),
        field('offset', alias(/[+\-]/, $.operator)),
        field('offset', alias(choice($.identifier, $.number, $.parenthesized_expression), $.unary_expression)),
      )),
    )),

    // ------------------------------------------------------------------
    // set, unset and show

    _argument_set_show: $ => choice(
      prec.dynamic(-1, seq(field('opt', $.identifier), optional(seq($._gval_sep, $._gopts)))),
      ...[
        ['fit', 'encoding', 'fit'],
        ['enc~oding', 'encoding', null],
        [['b~ars', 'errorbars'], 'errorbars', null, true],
        [['form~at'], 'errorbars', 'format', true],
        ['hid~den3d', 'encoding', 'hidden3d'],
        [['his~tory'], 'encoding', 'history', true],
        ['iso~samples', 'encoding', 'isosamples'],
        [['isosurf~ace'], 'encoding', 'isosurface', true],
        ['isotropic', null],
        ['jitter', 'encoding', 'jitter'],
        ['link', 'link', null],
        ['locale', 'encoding', 'locale'],
        ['micro', 'micro', null],
        ['minus~sign', null],
        [['mo~use'], 'encoding', 'mouse', true],
        [['off~sets'], 'encoding', 'offsets', true],
        [['or~igin'], 'encoding', 'origin', true],
        ['o~utput', 'encoding', 'output'],
        ['overflow', 'overflow', null],
        ['pa~rametric', null],
        [['pol~ar'], 'polar', null, true],
        ['pr~int', 'encoding', 'print'],
        ['psdir', 'encoding', 'psdir'],
        ['ra~xis', null],
        ['rgbmax', 'encoding', 'rgbmax'],
        [['sam~ples'], 'encoding', 'samples', true],
        [['si~ze'], 'encoding', 'size', true],
        ['spider~plot', null],
        ['su~rface', 'encoding', 'surface'],
        ['termoption', 'errorbars', 'termoption'],
        ['theta', 'encoding', 'theta'],
        ['tic~s', 'tics', null],
        ['times~tamp', 'errorbars', 'timestamp'],
        ['timef~mt', 'encoding', 'timefmt'],
        ['vgrid', 'vgrid', null],
        ['vi~ew', 'view', null],
        ['wall~s', 'errorbars', 'walls'],
        [['z~ero'], 'encoding', 'zero', true],
      ].map(([word, node, name, main]) => {
        const words = Array.isArray(word) ? word : [word];
        let tok;
        if (main) tok = lw('opt', ...words);
        else if (word === 'fit') tok = alias(kw('mod', 'fit'), 'opt');
        else if (word === 'spider~plot') tok = alias(kw('st_opt', 'spider~plot'), 'opt');
        else if (word === 'tic~s') tok = alias(kw('tics', 'tic~s'), 'opt');
        else tok = kw('opt', ...words);
        if (!node) return tok;
        const arg = name ? alias($[node], $[name]) : $[node];
        return prec.right(seq(tok, optional(field('arg_opts', arg))));
      }),
      $.angles, $.arrow, $.autoscale, $.border, $.boxwidth, $.boxdepth, $.color, $.colormap,
      $.colorsequence, $.clip, $.cntrlabel, $.cntrparam, $.colorbox, $.contour, $.cornerpoles,
      $.contourfill, $.dashtype, $.datafile, $.decimalsign, $.dgrid3d, $.dummy, $.grid, $.key,
      $.label, $.linetype, $.loadpath, $.logscale, $.mapping, $.margin,
      $.monochrome, $.mxtics, $.nonlinear, $.object, $.palette, $.paxis, $.pixmap, $.pm3d,
      $.pointintervalbox, $.pointsize, $.style, $.table, $.terminal, $.title, $.xdata, $.xdtics,
      $.xlabel, $.xmtics, $.xrange, $.xtics, $.xyplane, $.zeroaxis,
    ),

    encoding: $ => seq($._gval_sep, $._gopts),

    errorbars: $ => seq($._gval_sep, $._gopts_style),

    cmd_unset: $ => seq(kw('cmd', 'uns~et'), optional(seq($._gval_sep, optional($.for_block), $._argument_set_show))),

    cmd_unset_multiplot: $ => seq(kw('cmd', 'uns~et'), $._gval_sep, $.multiplot),

    // ------------------------------------------------------------------
    // Option nodes

    angles: $ => seq(lw('opt', 'an~gles'), optional(seq($._gval_sep, $._gopts))),

    arrow: $ => prec.left(seq(kw('opt', 'arr~ow'), optional(seq(optional(field('tag', $._expression)), prec.left(repeat1(choice(
      $.arrow_opts,
      seq(kw('kw_fn', 'rto', 'to'), $.position),
      seq(kw('kw_fn', 'from'), $.position, kw('kw_fn', 'rto', 'to'), $.position),
      seq(kw('kw_fn', 'from'), $.position, kw('length', 'len~gth'), field('length', $._expression), lw('angle', 'an~gle'), field('angle', $._expression)),
    ))))))),

    autoscale: $ => seq(kw('opt', 'auto~scale'), optional(seq($._gval_sep, prec.left(repeat1(choice(
      alias($.autoscale_axis_arg, 'arg'),
      $._gopt_item,
    )))))),

    border: $ => seq(kw('opt', 'bor~der'), optional(seq($._gval_sep, $._gopts_style))),

    boxwidth: $ => seq(kw('opt', 'box~width'), optional(seq($._gval_sep, $._gopts))),

    boxdepth: $ => seq(kw('opt', 'boxdepth'), optional(seq($._gval_sep, $._gopts))),

    color: $ => kw('opt', 'color'),

    colormap: $ => seq(kw('opt', 'colormap'), optional(seq($._gval_sep, $._gopts))),

    colorsequence: $ => seq(kw('opt', 'colorsequence'), optional(seq($._gval_sep, $._gopts))),

    clip: $ => seq(alias('clip', 'opt'), optional(seq($._gval_sep, $._gopts))),

    cntrlabel: $ => seq(kw('opt', 'cntrl~abel'), optional(seq($._gval_sep, $._gopts_style))),

    cntrparam: $ => seq(kw('opt', 'cntrp~aram'), optional(seq($._gval_sep, $._gopts))),

    colorbox: $ => seq(kw('opt', 'colorb~ox'), optional(seq($._gval_sep, $._gopts_style))),

    contour: $ => seq(kw('opt', 'conto~urs'), optional(seq($._gval_sep, $._gopts))),

    cornerpoles: $ => kw('opt', 'cornerp~oles'),

    contourfill: $ => seq(kw('opt', 'contourfill'), optional(seq($._gval_sep, $._gopts))),

    dashtype: $ => prec.left(seq(alias($.dashtype_word, 'opt'), field('tag', $._expression), optional($.dash_opts))),

    datafile: $ => prec.left(seq(kw('opt', 'dataf~ile'), repeat(choice(
      lw('flag', 'columnhead~ers', 'nocolumnhead~ers'),
      kw('mod', 'fort~ran'),
      kw('flag', 'nofpe_trap'),
      prec.left(seq(kw('commentschars', 'com~mentschars'), optional(field('srt', $._expression)))),
      seq(kw('missing', 'miss~ing'), field('missing', $._expression)),
      seq(kw('separator', 'sep~arator'), choice(kw('whitespace', 'white~space'), 'tab', 'comma', field('separator', $._expression))),
      $.binary_options,
    )))),

    decimalsign: $ => seq(kw('opt', 'dec~imalsign'), optional(seq($._gval_sep, $._gopts))),

    dgrid3d: $ => seq(kw('opt', 'dg~rid3d'), optional(seq($._gval_sep, $._gopts))),

    dummy: $ => seq(kw('opt', 'du~mmy'), optional(seq($._gval_sep, $._dummy_vars))),

    _dummy_vars: $ => choice(
      seq($.identifier, repeat($._dummy_slot)),
      repeat1($._dummy_slot),
    ),

    _dummy_slot: $ => prec.right(seq(',', optional($.identifier))),

    grid: $ => seq(lw('opt', 'g~rid'), optional(seq($._gval_sep, $._gopts_style))),

    key: $ => seq(kw('opt', 'k~ey'), optional(seq($._gval_sep, $._gopts_key))),

    label: $ => prec.right(choice(
      seq(lw('opt', 'lab~el'), optional($.label_opts)),
      prec.dynamic(2, seq(lw('opt', 'lab~el'), field('tag', $._tag_atom), optional($.label_opts))),
    )),

    linetype: $ => seq(alias($.linetype_word, 'opt'), optional(seq($._gval_sep, $._gopts_style))),

    link: $ => prec.left(repeat1(choice(
      kw('axis', 'x2'),
      kw('axis', 'y2'),
      seq(kw('kw_fn', 'via'), $._expression, 'inverse', $._expression),
    ))),

    loadpath: $ => seq(kw('opt', 'load~path'), optional(seq($._gval_sep, $._gopts))),

    logscale: $ => prec.left(seq(kw('opt', 'log~scale'), optional(prec.left(seq(
      alias(/(x|x2|y|y2|z|cb|r)+/, 'axis'),
      optional(field('base', $._expression)),
    ))))),

    mapping: $ => seq(lw('opt', 'map~ping'), optional(seq($._gval_sep, $._gopts))),

    margin: $ => seq(lw('opt', 'bmar~gins', 'lmar~gins', 'mar~gins', 'rmar~gins', 'tmar~gins'), optional(seq($._gval_sep, $._gopts))),

    margin_values: $ => choice(
      $._expression,
      seq(optional(kw('kw_fn', 'at')), kw('coord', 'screen'), $._expression),
      seq(field('lm', $._expression), ',', field('rm', $._expression), ',', field('bm', $._expression), ',', field('tm', $._expression)),
    ),

    micro: $ => seq(kw('opt', 'micro'), optional(seq($._gval_sep, $._gopts))),

    monochrome: $ => prec.left(seq(kw('opt', 'mono~chrome'), optional($.line_style))),

    multiplot: $ => prec.left(seq(kw('opt', 'multi~plot'), repeat(choice(
      kw('mod', 'rowsfirst'), kw('mod', 'columnsfirst'), kw('mod', 'downwards'),
      kw('mod', 'upwards'), kw('mod', 'previous'), kw('mod', 'next'),
      prec.left(seq(
        alias(kw('attr', 't~itle'), 'title'),
        field('title', $._expression),
        optional($.fontspec),
        optional(lw('flag', 'enhanced', 'noenhanced')),
      )),
      seq(kw('offset', 'off~set'), $.position),
      prec.left(seq('scale', field('xscale', $._expression), optional(seq(',', field('yscale', $._expression))))),
      seq('margins', alias($.margin_values, $.margin)),
      prec.left(seq('spacing', field('xspacing', $._expression), optional(seq(',', field('yspacing', $._expression))))),
      seq('layout', field('rows', $._expression), ',', field('cols', $._expression)),
    )))),

    multiplot_block: $ => choice(
      seq(alias($.cmd_set_multiplot, $.cmd_set), repeat($._statement)),
      prec.dynamic(1, seq(alias($.cmd_set_multiplot, $.cmd_set), repeat($._statement), alias($.cmd_unset_multiplot, $.cmd_unset))),
    ),

    mxtics: $ => seq(kw('opt', ...AXES.map(a => 'm' + a + 'tic~s')), optional(seq($._gval_sep, $._gopts))),

    nonlinear: $ => seq(
      kw('opt', 'nonli~near'),
      lw('axis', ...AXES),
      kw('kw_fn', 'via'), $._expression, 'inverse', $._expression,
    ),

    object: $ => seq(kw('opt', 'obj~ect'), optional(seq($._gval_sep, $._gopts_style))),

    overflow: $ => choice(kw('mod', 'float'), kw('mod', 'undefined'), 'NaN'),

    palette: $ => seq(alias(lw('palette', 'pal~ette'), 'opt'), optional(seq($._gval_sep, prec.left(repeat1(choice(
      'viridis',
      $._gopt_item,
      prec.left(seq(kw('arg', 'file'), field('filename', $._expression), optional($.datafile_modifiers))),
      seq(lw('model', 'mo~del'), choice('RGB', 'CMY', 'HSV')),
    )))))),

    paxis: $ => prec.left(seq(
      kw('opt', 'paxis'),
      field('axisno', $._expression),
      optional(prec.left(seq(kw('range', 'ran~ge'), $.range_block, repeat(rangeFlag($))))),
      optional(prec.left(seq(kw('tics', 'tic~s'), optional(seq($._gval_sep, $.tics_opts))))),
      optional($._paxis_label),
      optional(seq(kw('offset', 'off~set'), $.position)),
    )),

    _paxis_label: $ => prec.left(seq(alias(lw('opt', 'lab~el'), 'label'), optional($.label_opts))),

    pixmap: $ => seq(kw('opt', 'pixm~ap'), optional(seq($._gval_sep, $._gopts))),

    pm3d: $ => prec.left(seq(kw('opt', 'pm3d'), optional($._pm3d))),

    _pm3d: $ => repeat1(choice(
      prec.left(seq('clip', optional(kw('axis', 'z')))),
      kw('scanorder', 'scansauto~matic', 'scansbackward', 'scansforward'),
      prec.left(seq(kw('depthorder', 'dep~thorder'), optional('base'))),
      lw('flag', 'hi~dden3d', 'nohi~dden3d'),
      kw('flag', 'ftriangles', 'noftriangles'),
      kw('flag', 'clipcb', 'noclipcb'),
      'clip1in', 'clip4in',
      prec.left(seq(kw('flag', 'light~ing', 'nolight~ing'), optional(repeat1(seq(
        choice('primary', kw('specular', 'spec~ular'), 'spec2'), field('fraction', $._expression),
      ))))),
      prec.left(seq(kw('arg', 'spot~light'), optional(repeat1(choice(
        'default',
        seq(kw('rgbcolor', 'rgb~color'), field('color', $._expression)),
        seq(choice('rot_x', 'rot_z'), field('angle', $._expression)),
        seq('Phong', field('exponent', $._expression)),
      ))))),
      prec.left(seq(lw('flag', 'border', 'noborder'), optional('retrace'), optional($.style_opts))),
      kw('mod', 'implicit'), kw('mod', 'explicit'),
      'map',
      seq(kw('kw_fn', 'at'), alias(/[bst]{1,6}/, 'mod')),
      seq(kw('arg', 'flush'), choice('begin', 'center', 'end')),
      seq('zclip', $.range_block),
      seq('corners2color', kw('c2c', 'c1', 'c2', 'c3', 'c4', 'geomean', 'harmean', 'max', 'mean', 'median', 'min', 'rms')),
      seq(kw('interpolate', 'interp~olate'), field('steps', $._expression), ',', field('between', $._expression)),
    )),

    pointintervalbox: $ => seq(kw('opt', 'pointint~ervalbox'), optional(seq($._gval_sep, $._gopts))),

    pointsize: $ => seq(lw('opt', 'poi~ntsize'), optional(seq($._gval_sep, $._gopts))),

    polar: $ => prec.left(seq(kw('mod', 'grid'), optional(seq($._gval_sep, $._gopts)))),

    style: $ => seq(lw('opt', 'st~yle'), optional(seq($._gval_sep, choice(
      ...[
        alias(kw('st_opt', 'spider~plot'), 'st_opt'),
        alias(kw('opt', 'arr~ow'), 'st_opt'),
        kw('st_opt', 'boxplot'),
        lw('st_opt', 'hist~ogram'),
        kw('st_opt', 'circ~le'),
        kw('st_opt', 'rect~angle'),
        kw('st_opt', 'parallel~axis'),
        kw('st_opt', 'textbox'),
        lw('st_opt', 'watch~point'),
      ].map(word => seq(word, optional(seq($._gval_sep, $._gopts_style)))),
      seq(kw('st_opt', 'ell~ipse'), optional($.ellipse)),
      seq(lw('st_opt', 'd~ata'), $.plot_style),
      seq(lw('st_opt', 'f~unction'), $.plot_style),
      seq(kw('st_opt', 'l~ine'), $.line_style),
      seq(alias($.fillstyle_word, 'fs'), $.fill_style),
    )))),

    ellipse: $ => prec.left(repeat1(choice(
      lw('flag', 'clip', 'noclip'),
      seq('units', choice(kw('units_opt', 'xx'), kw('units_opt', 'xy'), kw('units_opt', 'yy'))),
      prec.left(seq('size', $.position, optional(seq(',', $.position)))),
      seq(field('angle', 'angle'), field('angle', $._expression)),
    ))),

    table: $ => prec.right(seq(lw('opt', 'ta~ble'), optional(prec.right(repeat1(choice(
      'append',
      $.datablock,
      $.string_literal,
      seq(kw('separator', 'sep~arator'), choice(kw('whitespace', 'white~space'), 'tab', 'comma', field('separator', $._expression))),
    )))))),

    terminal: $ => prec.left(seq(lw('opt', 't~erminal'), optional(choice(
      prec.left(seq(
        lw('name', 'cai~rolatex', 'can~vas', 'cg~m', 'co~ntext', 'do~mterm', 'du~mb', 'dx~f', 'e~mf', 'e~pscairo',
          'e~pslatex', 'f~ig', 'g~if', 'h~pgl', 'j~peg', 'kc-tek40xx', 'kit~tycairo', 'kit~tygd', 'km-tek40xx',
          'l~ua', 'pc~l5', 'pd~fcairo', 'pi~ct2e', 'png~cairo', 'po~stscript', 'psl~atex', 'pste~x', 'pstr~icks',
          'q~t', 's~ixelgd', 's~vg', 'tek40~xx', 'tek41~0x', 'tex~draw', 'ti~kz', 'tk~canvas', 'u~nknown',
          'v~ttek', 'w~ebp', 'w~xt', 'x~11', 'x~term'),
        optional(seq($._gval_sep, $.t_opts)),
      )),
      'push',
      'pop',
    )))),

    t_opts: $ => $._gopts_style,

    mono_color: $ => choice(
      alias(kw('opt', 'mono~chrome'), 'monochrome'),
      lw('color', 'col~or'),
      lw('color', 'colou~r'),
    ),

    line_drawing_method: $ => choice(kw('mod', 'round~ed'), kw('mod', 'butt'), kw('mod', 'square')),

    background: $ => choice(
      kw('nobackground', 'nobackg~round'),
      kw('flag', 'trans~parent', 'notrans~parent'),
      seq(lw('background', 'backg~round'), field('color', choice($.colorspec, $._expression))),
    ),

    tics: $ => seq($._gval_sep, $.tics_opts),

    title: $ => seq(lw('opt', 'tit~le'), optional(seq($._gval_sep, $._gopts_style))),

    vgrid: $ => prec.left(seq($.datablock, optional(seq('size', $._expression)))),

    view: $ => seq($._gval_sep, choice($._gopts, $._view_angles)),

    _view_angles: $ => prec.dynamic(1, seq(optional($._expression), repeat1($._view_slot))),

    _view_slot: $ => prec.right(seq(',', optional($._expression))),

    xdata: $ => prec.left(seq(kw('opt', ...axisWords('da~ta')), optional(lw('time', 't~ime')))),

    xdtics: $ => kw('opt', ...axisWords('dtic~s')),

    xlabel: $ => seq(kw('opt', ...axisWords('lab~el')), optional(seq($._gval_sep, $._gopts_style))),

    xmtics: $ => kw('opt', ...axisWords('mtic~s')),

    xrange: $ => seq(kw('opt', ...axisWords('ran~ge')), prec.left(repeat(choice($.range_block, rangeFlag($))))),

    xtics: $ => seq(kw('opt', ...axisWords('ti~cs')), optional(seq($._gval_sep, $.tics_opts))),

    xyplane: $ => seq(kw('opt', 'xyp~lane'), optional(seq($._gval_sep, $._gopts))),

    zeroaxis: $ => prec.left(seq(
      kw('opt', 'zeroa~xis', 'xzeroa~xis', 'x2zeroa~xis', 'yzeroa~xis', 'y2zeroa~xis', 'zzeroa~xis'),
      optional($.style_opts),
    )),

    // ------------------------------------------------------------------
    // Further commands

    cmd_stats: $ => seq(kw('cmd', 'stats'), optional(seq(
      $._gval_tail,
      optional(field('ranges', repeat1($.range_block))),
      field('filename', $._expression),
      optional($.datafile_modifiers),
      repeat(choice(
        lw('flag', 'noout~put', 'out~put'),
        seq('name', field('name', $._expression)),
        seq('prefix', field('name', $._expression)),
      )),
    ))),

    cmd_system: $ => choice(
      seq(kw('cmd', 'system'), optional(seq($._gval_sep, $._expression))),
      seq(alias('!', 'cmd'), optional($.shell_command)),
    ),

    cmd_test: $ => prec.right(seq(kw('cmd', 'test'), optional(seq($._gval_sep, choice('palette', kw('mod', 'terminal')))))),

    cmd_undefine: $ => prec.left(seq(kw('cmd', 'und~efine'), repeat(/[ \t]+[A-Za-z_\u00A1-\uFFFF][A-Za-z0-9_\u00A1-\uFFFF]*\*?/))),

    cmd_vfill: $ => seq(kw('cmd', 'vfill', 'vgfill'), optional(seq($._gval_tail, optional('sample'), plotElements($)))),

    cmd_while: $ => seq('while', optional(seq($._gval_sep, $.parenthesized_expression, '{', repeat($._statement), '}'))),

    comment: $ => seq('#', $.comment_content),

    comment_content: $ => token.immediate(/([^\n\\\x00]|\\[\s\\]*)*/),

    // ------------------------------------------------------------------
    // Range and for clauses

    range_block: $ => $._range_block,

    _range_block: $ => seq(
      '[',
      optional(choice('*', $.assignment, $._expression)),
      optional(seq(':', optional(choice('*', $._expression)), optional(seq(':', optional($._expression))))),
      ']',
    ),

    for_block: $ => repeat1(seq(
      kw('for', 'for'),
      '[',
      choice(
        seq(field('start', $.identifier), kw('in', 'in'), $._expression),
        seq(
          field('start', $.assignment), ':',
          field('end', choice('*', $._expression)),
          optional(seq(':', field('increment', $._expression))),
        ),
      ),
      alias($.for_bracket_end, ']'),
    )),

    // ------------------------------------------------------------------
    // Data-file modifiers

    datafile_modifiers: $ => prec.left(repeat1(choice(
      alias('convexhull', $.hull),
      alias('concavehull', $.hull),
      lw('columnheaders', 'columnhead~ers'),
      kw('rowheaders', 'rowhead~ers'),
      'mask', 'sharpen', 'volatile', 'zsort', 'noautoscale',
      seq('skip', field('skip_lines', $._expression)),
      seq('expand', field('increment', $._expression)),
      $.binary_options,
      $.matrix_options,
      field('smooth_data', $.smooth_options),
      field('bins', $._bins),
      $._i_e_u_directives,
    ))),

    _i_e_u_directives: $ => choice($.index, $.every, $.using),

    index: $ => seq(
      lw('attr', 'i~ndex'),
      field('start_name', $._expression),
      optional(seq(':', field('end', $._expression), optional(seq(':', field('step', $._expression))))),
    ),

    every: $ => prec.left(seq(
      kw('attr', 'ev~ery'),
      optional(field('point_incr', $._expression)),
      optional(seq(':', optional(field('block_incr', $._expression)),
        optional(seq(':', optional(field('start_point', $._expression)),
          optional(seq(':', optional(field('start_block', $._expression)),
            optional(seq(':', optional(field('end_point', $._expression)),
              optional(seq(':', optional(field('end_block', $._expression)))))))))))),
    )),

    binary_options: $ => prec.dynamic(0, seq('binary', choice(
      $.matrix_options,
      repeat1(choice(
        'flipx', 'flipy', 'flipz', 'transpose',
        seq(alias('skip', 'attr'), '=', field('opt', $._expression), repeat(field('opt', seq(':', $._expression)))),
        seq(alias('dx', 'attr'), '=', field('opt', $._expression), repeat(field('opt', seq(':', $._expression)))),
        seq(alias('dy', 'attr'), '=', field('opt', $._expression), repeat(field('opt', seq(':', $._expression)))),
        seq(kw('attr', 'dz'), '=', field('opt', $._expression), repeat(field('opt', seq(':', $._expression)))),
        seq(kw('array', 'array'), '=', field('opt', choice($.number, dimensionNumber($), $.parameter_list)),
          repeat(field('opt', seq(':', choice($.number, dimensionNumber($), $.parameter_list))))),
        seq('center', '=', field('opt', $.parameter_list), repeat(field('opt', seq(':', $.parameter_list)))),
        seq('origin', '=', field('opt', $.parameter_list), repeat(field('opt', seq(':', $.parameter_list)))),
        seq(kw('attr', 'perpendicular'), '=', field('opt', $.parameter_list)),
        seq('record', '=', field('opt', $._expression)),
        seq('format', '=', field('opt', $._expression)),
        prec.dynamic(-1, seq('rotate', '=', field('opt', $._expression))),
        seq('rotate', '=', field('opt', choice($.number, $.parenthesized_expression)), field('unit', choice(lw('degrees', 'd~egrees'), alias($.pi_unit, 'pi')))),
        seq(
          'rotate', '=',
          field('opt', alias(/[+\-]/, $.operator)),
          field('opt', alias(choice($.number, $.parenthesized_expression), $.unary_expression)),
          field('unit', choice(lw('degrees', 'd~egrees'), alias($.pi_unit, 'pi'))),
        ),
        seq('filetype', '=', field('filetype', $.identifier)),
        seq(kw('attr', 'scan'), '=', field('scan', $.identifier)),
        seq(lw('endian', 'end~ian'), '=', field('endian', choice('default', 'little', 'big', 'swap', 'swab', 'middle', 'pdp'))),
      )),
    ))),

    matrix_options: $ => choice(
      'matrix',
      seq('nonuniform', 'matrix'),
      seq(
        'sparse', 'matrix', '=', '(', field('cols', $._expression), ',', field('rows', $._expression), ')',
        optional(field('origin', seq('origin', '=', '(', $._expression, ',', $._expression, ')'))),
        optional(seq('dx', '=', field('dx', $._expression))),
        optional(seq('dy', '=', field('dy', $._expression))),
      ),
    ),

    smooth_options: $ => prec.left(seq(kw('attr', 'smooth'), repeat(choice(
      kw('mod', 'unique'), kw('mod', 'frequency'), kw('mod', 'fnormal'), kw('mod', 'cumulative'),
      kw('mod', 'cnormal'), kw('mod', 'cs~plines'), kw('mod', 'acs~plines'), kw('mod', 'mcs~plines'),
      kw('mod', 'path'), kw('mod', 'bezier'), kw('mod', 'sbezier'), kw('mod', 'unwrap'),
      prec.left(seq(kw('mod', 'kdensity'), optional(seq(
        choice(kw('attr', 'bandwidth'), kw('attr', 'period')),
        field('bandwidth_period', $._expression),
      )))),
    )))),

    _bins: $ => prec.left(repeat1(choice(
      prec.left(seq(kw('attr', 'bins'), optional(seq('=', $._expression)))),
      seq(kw('attr', 'binwidth'), '=', $._expression),
      prec.left(seq(kw('attr', 'binvalue'), optional(seq('=', choice(alias(kw('kw_fn', 'sum'), 'mod'), kw('mod', 'avg')))))),
      seq(kw('attr', 'binrange'), $.range_block),
    ))),

    // ------------------------------------------------------------------
    // Style, colour, font and position options

    style_opts: $ => prec.left(repeat1(styleItem($))),

    arrow_opts: $ => prec.left(repeat1(choice(
      kw('head', 'backhead~s', 'head~s', 'nohead~s'),
      kw('mod', 'fixed'),
      'filled', 'empty', 'nofilled',
      kw('flag', 'noborder'),
      'front', 'back',
      $.style_opts,
      seq('size', $.position),
    ))),

    dash_opts: $ => choice(
      'solid',
      $._expression,
      seq(
        '(', field('solid', $._expression), ',', field('empty', $._expression),
        repeat(seq(',', field('solid', $._expression), ',', field('empty', $._expression))),
        ')',
      ),
    ),

    label_opts: $ => prec.left(repeat1(choice(
      lw('flag', 'enhanced', 'noenhanced'),
      lw('cen', 'c~enter'),
      lw('lef', 'l~eft'),
      lw('rig', 'r~ight'),
      prec.left(seq(lw('flag', 'norot~ate', 'rot~ate'), optional(choice(lw('variable', 'var~iable'), seq(kw('kw_fn', 'by'), field('angle', $._expression)))))),
      'front', 'back',
      kw('flag', 'nopoint'),
      kw('flag', 'hypertext'),
      prec.left(seq(lw('flag', 'box~ed', 'nobox~ed'), optional(seq(field('boxstyle', kw('arg', 'bs')), field('boxstyle', $._expression))))),
      $.fontspec,
      $._textcolor,
      prec.dynamic(1, field('label', $._expression)),
      seq(field('at', kw('kw_fn', 'at')), field('at', $.position)),
      seq(field('offset', kw('offset', 'off~set')), field('offset', $.position)),
      seq('point', field('point', $.line_style)),
    ))),

    tics_opts: $ => $._gopts_style,

    _lt_word: $ => alias($.linetype_word, 'lt'),

    line_style: $ => prec.left(choice(
      seq(field('tag', $._expression), repeat(lineStyleItem($))),
      repeat1(lineStyleItem($)),
    )),

    fill_style: $ => prec.left(repeat1(choice(
      'empty',
      prec.left(seq(optional(lw('transparent', 'trans~parent')), lw('solid', 's~olid'), optional(field('density', $._expression)))),
      prec.left(seq(optional(lw('transparent', 'trans~parent')), kw('pattern', 'pat~tern'), optional(field('n', $._expression)))),
      prec.left(seq(
        lw('flag', 'bo~rder', 'nobo~rder'),
        optional(seq(optional($._lt_word), $._expression)),
        optional($._linecolor),
      )),
    ))),

    fontspec: $ => seq(kw('arg', 'font'), field('font', $._expression)),

    colorspec: $ => choice(
      prec.left(seq(lw('palette', 'pal~ette'), optional(choice(
        kw('axis', 'z'),
        seq(choice('frac', kw('axis', 'cb')), field('val', $._expression)),
      )))),
      'black',
      'bgnd',
      'background',
      lw('variable', 'var~iable'),
      seq(kw('rgbcolor', 'rgb~color'), choice('variable', $._expression)),
    ),

    // A comma after the first coordinate always continues the position; after
    // the second it yields to whatever may follow the position.
    position: $ => {
      const x = seq(optional($.system), field('x', $._expression));
      const y = seq(',', optional($.system), field('y', $._expression));
      const z = seq(',', optional($.system), field('z', $._expression));
      return choice(x, prec.left(1, seq(x, y)), prec.left(1, seq(x, y, z)));
    },

    system: $ => choice(
      kw('coord', 'fir~st'),
      kw('coord', 'sec~ond'),
      lw('coord', 'gr~aph'),
      lw('coord', 'sc~reen'),
      kw('coord', 'char~acter'),
      kw('coord', 'polar'),
    ),

    _linecolor: $ => seq(alias($.linecolor_word, 'lc'), field('lc', choice($.colorspec, $._expression))),

    _textcolor: $ => seq(alias($.textcolor_word, 'tc'), field('tc', choice(
      'default',
      'variable',
      $.colorspec,
      $._expression,
      seq(alias($.style_attr_word, 'sa'), $._expression),
      seq($._lt_word, $._expression),
    ))),

    _fillcolor: $ => seq(alias($.fillcolor_word, 'fc'), field('fc', choice(
      $.colorspec,
      $._expression,
      seq(alias($.style_attr_word, 'sa'), $._expression),
      seq($._lt_word, $._expression),
    ))),

    using: $ => prec.left(seq(
      field('using', lw('attr', 'u~sing')),
      field('using', columnSpec($)),
      repeat(field('using', seq(':', columnSpec($)))),
      optional(field('format', $.string_literal)),
    )),

    // ------------------------------------------------------------------
    // Expressions

    _expression: $ => choice(
      $.identifier,
      $.macro,
      $.number,
      $.command_substitution,
      $.datablock,
      $.complex,
      $.string_literal,
      $.sum_block,
      $.parenthesized_expression,
      $.unary_expression,
      $.binary_expression,
      $.ternary_expression,
      $.array,
      $.subscript,
      $.function,
    ),

    // Every fixed word of the same length wins over an identifier, while the
    // identifier still follows a word that goes on with word characters.
    identifier: $ => token(prec(-1, seq(
      prec(0, /[A-Za-z_\u00A1-\uFFFF]/),
      prec(0, /[A-Za-z0-9_\u00A1-\uFFFF]*/),
    ))),

    macro: $ => /@[A-Za-z_\u00A1-\uFFFF][A-Za-z0-9_\u00A1-\uFFFF]*/,

    number: $ => token(seq(
      choice(
        /0[xX][0-9A-Fa-f](_?[0-9A-Fa-f])*/,
        /0[oO][0-7](_?[0-7])*/,
        /(0|[1-9](_?[0-9])*|0[1-9](_?[0-9])*)(\.([0-9](_?[0-9])*)?)?([eE][+\-]?[0-9](_?[0-9])*)?/,
        /00(_?[0-9])*|0_[0-9](_?[0-9])*/,
        /\.[0-9](_?[0-9])*([eE][+\-]?[0-9](_?[0-9])*)?/,
      ),
      optional(/cm|mm|in|inch|pt|pc|pi|bp|dd|cc/),
    )),

    command_substitution: $ => token(/`([^`\\\n\r\x00]|\\\r?\n|\\[^\r\n`\x00]|\\)*`?/),

    datablock: $ => /\$[A-Za-z_\u00A1-\uFFFF][A-Za-z0-9_\u00A1-\uFFFF]*/,

    complex: $ => seq('{', field('Re', $._expression), ',', field('Im', $._expression), '}'),

    string_literal: $ => choice(
      seq(
        '"',
        repeat(choice(
          token.immediate(prec(1, /[^"%\\`\n\x00]+/)),
          token.immediate(/%/),
          $.escape_sequence,
          $.format_specifier,
          $.command_substitution,
        )),
        choice(token.immediate('"'), $._string_eol),
      ),
      seq(
        '\'',
        repeat(seq(
          choice(token.immediate(/%/), token.immediate(prec(1, /[^'%\n\x00]+/)), $.format_specifier),
          optional(alias(token.immediate('\'\''), $.escape_sequence)),
        )),
        choice(token.immediate('\''), $._string_eol),
      ),
    ),

    escape_sequence: $ => token.immediate(choice(
      /\\[0-9]/,
      /\\[0-9]{3}/,
      /\\x/,
      /\\x[0-9A-Fa-f]{2}/,
      /\\[uU][0-9A-Fa-f]{4,8}/,
      /\\[ \t]*\n/,
      /\\[^\x00]/,
    )),

    format_specifier: $ => token.immediate(seq('%', choice(
      '%',
      seq(
        /[ #*+\-0]*/,
        optional(/[1-9][0-9]*/),
        optional(/\.[0-9]+/),
        choice(
          /[A-Za-z]/,
          'float', 'int', 'uchar',
          /hh?[A-Za-z]?/,
          /ll?[A-Za-z]?/,
          /[Ljqtz][A-Za-z]?/,
          /\[[^\]\x00]*\]/,
        ),
      ),
    ))),

    sum_block: $ => prec.right(PREC.sum, seq(
      kw('kw_fn', 'sum'), '[', $.identifier, '=', $._expression, ':', $._expression, ']', $._expression,
    )),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    unary_expression: $ => choice(
      prec(PREC.unary, seq(
        choice(
          alias(/[+\-]/, $.operator),
          alias('!', $.operator),
          alias('~', $.operator),
        ),
        $._expression,
      )),
      seq(alias('$', $.operator), choice($.number, token.immediate('#'))),
      prec(PREC.factorial, seq($._expression, alias($.factorial_operator, $.operator))),
      prec(PREC.unary, seq(alias('|', $.operator), $._expression, alias('|', $.operator))),
    ),

    binary_expression: $ => {
      const table = [
        [PREC.power, alias('**', $.operator), prec.right],
        [PREC.multiply, alias(choice('*', /[%\/]/), $.operator), prec.left],
        [PREC.add, alias(choice(/[+\-]/, '.'), $.operator), prec.left],
        [PREC.shift, alias(choice('<<', '>>'), $.operator), prec.left],
        [PREC.compare, alias(/<|<=|>|>=/, $.operator), prec.left],
        [PREC.equal, choice(alias(/!=|==/, $.operator), alias(/eq|ne/, $.keyword_op)), prec.left],
        [PREC.bitand, alias('&', $.operator), prec.left],
        [PREC.xor, alias('^', $.operator), prec.left],
        [PREC.bitor, alias('|', $.operator), prec.left],
        [PREC.and, alias('&&', $.operator), prec.left],
        [PREC.or, alias('||', $.operator), prec.left],
      ];
      return choice(...table.map(([p, op, assoc]) => assoc(p, seq($._expression, op, $._expression))));
    },

    ternary_expression: $ => prec.right(PREC.ternary, seq(
      field('condition', choice($.assignment, $._expression)),
      alias('?', $.ternary_op),
      field('true', choice($.assignment, $._expression)),
      alias(':', $.ternary_op),
      field('false', choice($.assignment, $._expression)),
    )),

    array: $ => prec(PREC.factorial + 1, seq(field('name', $.identifier), '[', $._expression, ']')),

    subscript: $ => prec(PREC.factorial + 1, choice(
      seq(
        choice($.identifier, $.string_literal),
        '[', optional(choice($._expression, '*')), ':', optional(choice($._expression, '*')), ']',
      ),
      seq($.string_literal, '[', $._expression, ']'),
    )),

    function: $ => prec(PREC.factorial + 1, seq(field('name', $.identifier), field('parameters', $.parameter_list))),

    parameter_list: $ => seq('(', $._expression, repeat(seq(',', $._expression)), ')'),

    _tag_atom: $ => choice($.identifier, $.number, $.unary_expression),

  },
});
