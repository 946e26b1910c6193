// LaTeX: sectioning hierarchy, environments, groups, formulas, commands with
// a known argument shape and running text. Anything without a known shape is
// a generic command, so no document is rejected for being semantically odd.

const commands = require('./commands.js');

// Section levels from the outermost: each one takes, after its own content,
// a run of one kind of the levels listed for it.
const SECTIONS = [
  ['part', ['\\part', '\\part*', '\\addpart', '\\addpart*'],
    ['chapter', 'section', 'subsection', 'subsubsection']],
  ['chapter', ['\\chapter', '\\chapter*', '\\addchap', '\\addchap*'],
    ['section', 'subsection', 'subsubsection']],
  ['section', ['\\section', '\\section*', '\\addsec', '\\addsec*'],
    ['subsection', 'subsubsection']],
  ['subsection', ['\\subsection', '\\subsection*'], ['subsubsection']],
  ['subsubsection', ['\\subsubsection', '\\subsubsection*'], []],
];

const PARAGRAPHS = [
  ['paragraph', ['\\paragraph', '\\paragraph*'], ['subparagraph', 'enum_item']],
  ['subparagraph', ['\\subparagraph', '\\subparagraph*'], ['enum_item']],
];

// Raw-body environments: node, hidden rule prefix, name words, body field,
// body token, and what the body is shown as.
const RAW_ENVIRONMENTS = [
  ['comment_environment', 'comment', ['comment'], 'comment', '_raw_comment_body', 'comment'],
  ['verbatim_environment', 'verbatim', ['verbatim'], 'verbatim', '_raw_verbatim_body', 'comment'],
  ['listing_environment', 'listing', ['lstlisting'], 'code', '_raw_lstlisting_body', 'source_code'],
  ['minted_environment', 'minted', ['minted'], 'code', '_raw_minted_body', 'source_code'],
  ['asy_environment', 'asy', ['asy'], 'code', '_raw_asy_body', 'source_code'],
  ['asydef_environment', 'asydef', ['asydef'], 'code', '_raw_asydef_body', 'source_code'],
  ['pycode_environment', 'pycode', ['pycode'], 'code', '_raw_pycode_body', 'source_code'],
  ['_luacode_environment', 'luacode', ['luacode'], 'code', '_raw_luacode_body', 'source_code'],
  ['_luacode_environment_star', 'luacode_star', ['luacode*'], 'code', '_raw_luacode_star_body', 'source_code'],
  ['sagesilent_environment', 'sagesilent', ['sagesilent'], 'code', '_raw_sagesilent_body', 'source_code'],
  ['sageblock_environment', 'sageblock', ['sageblock'], 'code', '_raw_sageblock_body', 'source_code'],
];

const MATH_ENVIRONMENT_NAMES = [
  'math', 'displaymath', 'displaymath*', 'equation', 'equation*', 'multline',
  'multline*', 'eqnarray', 'eqnarray*', 'align', 'align*', 'aligned', 'aligned*',
  'array', 'array*', 'split', 'split*', 'alignat', 'alignat*', 'alignedat',
  'alignedat*', 'gather', 'gather*', 'gathered', 'gathered*', 'flalign', 'flalign*',
];

const PREC = {
  command: 1,
};

function sectionRules() {
  const rules = {};
  const declaration = (name, words) => $ => prec.right(seq(
    field('command', choice(...words)),
    optional($._section_part),
  ));
  const node = (name, lower, paragraphs) => $ => {
    const runs = lower.map(level => repeat1($[level]));
    const tail = [];
    if (paragraphs) tail.push(optional($._paragraph));
    if (runs.length > 0) tail.push(optional(runs.length === 1 ? runs[0] : choice(...runs)));
    return prec.right(seq($[`_${name}_declaration`], repeat($._flat_content), ...tail));
  };
  for (const [name, words, lower] of SECTIONS) {
    rules[`_${name}_declaration`] = declaration(name, words);
    rules[name] = node(name, lower, true);
  }
  for (const [name, words, lower] of PARAGRAPHS) {
    rules[`_${name}_declaration`] = declaration(name, words);
    rules[name] = node(name, lower, false);
  }
  rules._enum_itemdeclaration = $ => prec.right(seq(
    field('command', choice('\\item', '\\item*')),
    optional(field('label', $.brack_group_text)),
  ));
  rules.enum_item = $ => prec.right(seq($._enum_itemdeclaration, repeat($._flat_content)));
  return rules;
}

function rawEnvironmentRules() {
  const rules = {};
  for (const [node, prefix, words, bodyField, body, shownAs] of RAW_ENVIRONMENTS) {
    const p = `_${prefix}_env`;
    rules[node] = $ => seq(
      field('begin', alias($[`${p}_begin`], $.begin)),
      field(bodyField, alias($[body], $[shownAs])),
      field('end', alias($[`${p}_end`], $.end)),
    );
    if (prefix === 'minted') {
      rules[`${p}_begin`] = $ => seq(
        field('command', '\\begin'),
        field('name', alias($[`${p}_name_group`], $.curly_group_text)),
        optional(field('options', $.brack_group_key_value)),
        field('language', $.curly_group_text),
      );
    } else {
      rules[`${p}_begin`] = $ => seq(
        field('command', '\\begin'),
        field('name', alias($[`${p}_name_group`], $.curly_group_text)),
      );
    }
    rules[`${p}_end`] = $ => seq(
      field('command', '\\end'),
      field('name', alias($[`${p}_name_group`], $.curly_group_text)),
    );
    rules[`${p}_name_group`] = $ => seq('{', field('text', alias($[`${p}_name`], $.text)), '}');
    rules[`${p}_name`] = $ => field('word', alias(words.length === 1 ? words[0] : choice(...words), $.word));
    if (node === 'pycode_environment') {
      rules.luacode_environment = $ => choice($._luacode_environment, $._luacode_environment_star);
    }
  }
  return rules;
}

// A comma-separated list that may be empty but has no leading, trailing or
// doubled comma.
function commaList(name, rule) {
  return optional(seq(field(name, rule), repeat(seq(',', field(name, rule)))));
}

module.exports = grammar({
  name: 'latex',

  word: $ => $.command_name,

  extras: $ => [$._whitespace, $.line_comment],

  externals: $ => [
    $._raw_fi_body,
    $._raw_comment_body,
    $._raw_verbatim_body,
    $._raw_lstlisting_body,
    $._raw_minted_body,
    $._raw_asy_body,
    $._raw_asydef_body,
    $._raw_pycode_body,
    $._raw_luacode_body,
    $._raw_luacode_star_body,
    $._raw_sagesilent_body,
    $._raw_sageblock_body,
  ],

  rules: {
    source_file: $ => repeat($._root_content),

    _whitespace: $ => /[\t-\r ]+/,

    line_comment: $ => /%[^\r\n\x00]*/,

    block_comment: $ => seq(
      field('begin', '\\iffalse'),
      optional(field('comment', alias($._raw_fi_body, $.comment))),
      optional(field('end', '\\fi')),
    ),

    _root_content: $ => choice($._section, $._paragraph, $._flat_content),

    _flat_content: $ => choice($._text_with_env_content, '[', ']'),

    _text_with_env_content: $ => choice(
      $.generic_environment,
      $.comment_environment,
      $.verbatim_environment,
      $.listing_environment,
      $.minted_environment,
      $.asy_environment,
      $.asydef_environment,
      $.pycode_environment,
      $.luacode_environment,
      $.sagesilent_environment,
      $.sageblock_environment,
      $.math_environment,
      $._text_content,
      ',',
      '=',
    ),

    _text_content: $ => choice(
      $.curly_group,
      $.text,
      $._math_content,
      prec(PREC.command, $._command),
      '(',
      ')',
    ),

    _section: $ => prec.right(choice(
      repeat1($.part),
      repeat1($.chapter),
      repeat1($.section),
      repeat1($.subsection),
      repeat1($.subsubsection),
    )),

    _paragraph: $ => prec.right(choice(
      repeat1($.paragraph),
      repeat1($.subparagraph),
      repeat1($.enum_item),
    )),

    _section_part: $ => seq(
      optional(field('toc', $.brack_group)),
      field('text', $.curly_group),
    ),

    ...sectionRules(),

    curly_group: $ => seq('{', repeat($._root_content), '}'),

    curly_group_text: $ => seq('{', field('text', $.text), '}'),

    curly_group_word: $ => seq('{', field('word', $.word), '}'),

    curly_group_value: $ => seq('{', field('value', $.value_literal), '}'),

    curly_group_spec: $ => seq('{', repeat(choice($._text_content, '=')), '}'),

    curly_group_text_list: $ => seq('{', commaList('text', $.text), '}'),

    curly_group_label: $ => seq('{', field('label', $.label), '}'),

    curly_group_label_list: $ => seq('{', commaList('label', $.label), '}'),

    curly_group_path: $ => seq('{', field('path', $.path), '}'),

    curly_group_path_list: $ => seq('{', commaList('path', $.path), '}'),

    curly_group_uri: $ => seq('{', field('uri', $.uri), '}'),

    curly_group_command_name: $ => seq('{', field('command', $.command_name), '}'),

    curly_group_key_value: $ => seq('{', commaList('pair', $.key_value_pair), '}'),

    curly_group_glob_pattern: $ => seq('{', field('pattern', $.glob_pattern), '}'),

    curly_group_impl: $ => seq(
      '{',
      repeat(choice($._text_content, '[', ']', ',', '=')),
      '}',
    ),

    curly_group_author_list: $ => seq(
      '{',
      optional(seq(
        alias(repeat1($._text_content), $.author),
        repeat(seq(
          alias('\\and', $.command_name),
          alias(repeat1($._text_content), $.author),
        )),
      )),
      '}',
    ),

    brack_group: $ => seq('[', repeat(choice($._text_with_env_content, $.brack_group)), ']'),

    brack_group_text: $ => seq('[', field('text', $.text), ']'),

    brack_group_word: $ => seq('[', field('word', $.word), ']'),

    brack_group_argc: $ => seq('[', field('value', $.argc), ']'),

    brack_group_key_value: $ => seq('[', commaList('pair', $.key_value_pair), ']'),

    word: $ => /[^\t-\r #$%&()*+,\-/=\[\\\]^_{}]+/,

    placeholder: $ => /#+[0-9]/,

    value_literal: $ => /[0-9]+(\.[0-9]+)?/,

    delimiter: $ => /&/,

    path: $ => /[^"*,:;<>\[\]{|}]+/,

    uri: $ => /[^\[\]{}\x00]+/,

    label: $ => /[^\t-\r #$%&(),=\[\\\]^{}~]+/,

    argc: $ => /[0-9]/,

    text: $ => prec.right(repeat1(field('word', choice(
      $.word,
      $.placeholder,
      $.delimiter,
      $.operator,
      $.subscript,
      $.superscript,
      $._command,
    )))),

    glob_pattern: $ => repeat1($._glob_pattern_fragment),

    _glob_pattern_fragment: $ => choice(
      seq('{', repeat($._glob_pattern_fragment), '}'),
      /[^":;<>\[\]{|}\x00]+/,
    ),

    operator: $ => choice('+', '-', '*', '/', '<', '>', '!', '|', ':', '\''),

    letter: $ => /[^\t-\r #$%\\^_{}]/,

    subscript: $ => seq('_', field('subscript', choice($.command_name, $.letter, $.curly_group))),

    superscript: $ => seq('^', field('superscript', choice($.command_name, $.letter, $.curly_group))),

    key_value_pair: $ => seq(
      field('key', $.text),
      optional(seq('=', field('value', $.value))),
    ),

    value: $ => repeat1(choice($._text_content, $.brack_group)),

    _math_content: $ => choice(
      $.displayed_equation,
      $.inline_formula,
      $.math_delimiter,
      $.text_mode,
    ),

    displayed_equation: $ => prec.left(seq(
      choice('$$', '\\['),
      repeat($._root_content),
      choice('$$', '\\]'),
    )),

    inline_formula: $ => prec.left(seq(
      choice('$', '\\('),
      repeat($._root_content),
      choice('$', '\\)'),
    )),

    _math_delimiter_part: $ => choice($.command_name, $.word, '[', ']', '(', ')', '|'),

    math_delimiter: $ => seq(
      field('left_command', choice('\\left', '\\bigl', '\\Bigl', '\\biggl', '\\Biggl')),
      field('left_delimiter', $._math_delimiter_part),
      repeat($._root_content),
      field('right_command', choice('\\right', '\\bigr', '\\Bigr', '\\biggr', '\\Biggr')),
      field('right_delimiter', $._math_delimiter_part),
    ),

    text_mode: $ => seq(
      field('command', choice('\\text', '\\intertext', '\\shortintertext')),
      field('content', $.curly_group),
    ),

    begin: $ => prec.right(seq(
      field('command', '\\begin'),
      field('name', $.curly_group_text),
      optional(field('options', $.brack_group)),
    )),

    end: $ => seq(
      field('command', '\\end'),
      field('name', $.curly_group_text),
    ),

    generic_environment: $ => seq(
      field('begin', $.begin),
      repeat($._root_content),
      field('end', $.end),
    ),

    ...rawEnvironmentRules(),

    math_environment: $ => seq(
      field('begin', alias($._math_env_begin, $.begin)),
      repeat($._flat_content),
      field('end', alias($._math_env_end, $.end)),
    ),

    _math_env_begin: $ => seq(
      field('command', '\\begin'),
      field('name', alias($._math_env_name_group, $.curly_group_text)),
    ),

    _math_env_end: $ => seq(
      field('command', '\\end'),
      field('name', alias($._math_env_name_group, $.curly_group_text)),
    ),

    _math_env_name_group: $ => seq('{', field('text', alias($._math_env_name, $.text)), '}'),

    _math_env_name: $ => field('word', alias(choice(...MATH_ENVIRONMENT_NAMES), $.word)),

    ...commands.rules,

    // The generic command name comes last among the tokens, so that a todo
    // command name of the same length wins over it.
    command_name: $ => /\\([^\r\n\x00]|[@A-Za-z]+\*?)?/,
  },
});
