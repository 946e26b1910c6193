// Neorg. Nearly every token comes from the external scanner (src/scanner.c),
// which decides from the text and its own state alone; delimiters that turn
// up where no construct can use them are read back as words.

const LEVELS = [1, 2, 3, 4, 5, 6];

const MODIFIERS = [
  'bold', 'italic', 'strikethrough', 'underline', 'spoiler', 'superscript', 'subscript',
  'verbatim', 'inline_comment', 'inline_math', 'inline_macro',
];

const MARKUP_MODIFIERS = [
  'bold', 'italic', 'strikethrough', 'underline', 'spoiler', 'superscript', 'subscript',
  'inline_comment',
];

const VERBATIM_MODIFIERS = ['verbatim', 'inline_math', 'inline_macro'];

const TARGETS = [
  'link_target_url', 'link_target_line_number', 'link_target_wiki', 'link_target_generic',
  'link_target_external_file', 'link_target_timestamp', 'link_target_definition',
  'link_target_footnote',
  ...LEVELS.map(n => 'link_target_heading' + n),
];

const A = (rule, name) => alias(rule, name);

const space = $ => A($._space, '_space');
const lineBreak = $ => A($._line_break, '_line_break');
const paragraphBreak = $ => A($._paragraph_break, '_paragraph_break');
const trailing = $ => A($._trailing_modifier, '_trailing_modifier');

const deeper = (n, names) => {
  const rules = [];
  for (let m = n + 1; m <= 6; m++) for (const name of names) rules.push(name + m);
  return rules;
};

// The tags and blocks that stand inside block content.
const tagBlocks = $ => [$.infirm_tag, $.macro_tag, $.ranged_tag, $.ranged_verbatim_tag];

const itemBody = ($, n) => choice(
  field('content', A($._paragraph_list, $.paragraph)),
  $['indent_segment' + n],
  $.slide,
);

function headingRules() {
  const rules = {};
  for (const n of LEVELS) {
    rules['heading' + n] = $ => prec.right(seq(
      optional($.strong_carryover_set),
      optional($.weak_carryover_set),
      $['heading' + n + '_prefix'],
      optional(field('state', $.detached_modifier_extension)),
      choice(
        seq(field('title', $.paragraph_segment), repeat(lineBreak($))),
        $['indent_segment' + n],
        $.slide,
      ),
      optional(repeat1(field('content', choice(
        paragraphBreak($),
        ...deeper(n, ['heading']).map(name => $[name]),
        $.generic_list,
        $.quote,
        $.definition_list,
        $.footnote_list,
        $.table,
        $.horizontal_line,
        ...tagBlocks($),
        $.paragraph,
      )))),
      optional($.weak_paragraph_delimiter),
    ));
  }
  return rules;
}

function listRules() {
  const rules = {};
  for (const n of LEVELS) {
    for (const kind of ['unordered_list', 'ordered_list']) {
      rules[kind + n] = $ => prec.right(seq(
        optional($.weak_carryover_set),
        $[kind + n + '_prefix'],
        optional(field('state', $.detached_modifier_extension)),
        itemBody($, n),
        repeat(choice(...deeper(n, ['unordered_list', 'ordered_list']).map(name => $[name]))),
      ));
    }
  }
  return rules;
}

function quoteRules() {
  const rules = {};
  for (const n of LEVELS) {
    rules['quote' + n] = $ => prec.right(seq(
      optional($.weak_carryover_set),
      $['quote' + n + '_prefix'],
      optional(field('state', $.detached_modifier_extension)),
      itemBody($, n),
      repeat(choice(...deeper(n, ['quote']).map(name => $[name]))),
    ));
  }
  return rules;
}

function indentSegmentRules() {
  const rules = {};
  for (const n of LEVELS) {
    rules['indent_segment' + n] = $ => {
      const body = repeat(choice(
        lineBreak($),
        paragraphBreak($),
        $.definition_list,
        $.footnote_list,
        $.table,
        ...tagBlocks($),
        $.paragraph,
        ...deeper(n, ['quote', 'unordered_list', 'ordered_list']).map(name => $[name]),
      ));
      return choice(
        seq($.indent_segment_begin, body),
        prec.dynamic(2, seq($.indent_segment_begin, body, $.weak_paragraph_delimiter)),
      );
    };
  }
  return rules;
}

function itemFamily(single, multi, list, prefixes) {
  const [singlePrefix, multiPrefix, multiSuffix] = prefixes;
  const rules = {};
  rules[list] = $ => prec.right(seq(
    optional($.strong_carryover_set),
    repeat1(choice($[single], $[multi])),
  ));
  const title = $ => choice(field('title', $.paragraph_segment), $.indent_segment1, $.slide);
  const separator = $ => choice(
    lineBreak($),
    paragraphBreak($),
    A($.intersecting_modifier, '_intersecting_modifier'),
  );
  rules[single] = $ => seq(
    optional($.weak_carryover_set),
    $[singlePrefix],
    optional(field('state', $.detached_modifier_extension)),
    title($),
    repeat(separator($)),
    field('content', $.paragraph),
  );
  rules[multi] = $ => seq(
    optional($.weak_carryover_set),
    $[multiPrefix],
    optional(field('state', $.detached_modifier_extension)),
    title($),
    separator($),
    optional(repeat1(field('content', choice(
      lineBreak($),
      paragraphBreak($),
      $.definition_list,
      $.footnote_list,
      $.table,
      ...tagBlocks($),
      $.paragraph,
    )))),
    field('end', $[multiSuffix]),
  );
  return rules;
}

function modifierRules() {
  const rules = {};
  MODIFIERS.forEach((name, k) => {
    const verbatim = VERBATIM_MODIFIERS.includes(name);
    const content = verbatim ? '_verbatim_modifier_content' : '_attached_modifier_content';
    const freeForm = verbatim ? '_free_form_verbatim_modifier_content' : '_attached_modifier_content';
    rules[name] = $ => prec.dynamic(verbatim ? 5 : 3, seq(
      A($['_' + name + '_open'], '_open'),
      choice(
        $[content],
        seq($.free_form_open, $[freeForm], $.free_form_close),
      ),
      A($['_' + name + '_close'], '_close'),
      optional($.attribute),
    ));
  });
  return rules;
}

// The inline elements of markup text.
const markupElements = $ => [
  lineBreak($),
  space($),
  trailing($),
  $._paragraph_element,
  A($._open_word, '_word'),
  $.anchor_declaration,
  $.anchor_definition,
  $.escape_sequence,
  $.inline_link_target,
  $.link,
];

const segmentElements = $ => [
  space($),
  trailing($),
  $._paragraph_element,
  A($._open_word, '_word'),
  $.anchor_declaration,
  $.anchor_definition,
  $.escape_sequence,
  $.inline_link_target,
  $.link,
];

module.exports = grammar({
  name: 'norg',

  extras: _ => [],

  externals: $ => [
    $._,
    $._space,
    $._lowercase,
    $._uppercase,
    $._line_break,
    $._paragraph_break,
    $.escape_sequence_prefix,
    $._trailing_modifier,
    $._extension_begin,
    $._extension_delimiter,
    $._extension_end,
    $._priority,
    $._timestamp,
    $.todo_item_undone,
    $.todo_item_pending,
    $.todo_item_done,
    $.todo_item_on_hold,
    $.todo_item_cancelled,
    $.todo_item_urgent,
    $.todo_item_uncertain,
    $._todo_item_recurring,
    ...LEVELS.map(n => $['heading' + n + '_prefix']),
    ...LEVELS.map(n => $['quote' + n + '_prefix']),
    ...LEVELS.map(n => $['unordered_list' + n + '_prefix']),
    ...LEVELS.map(n => $['ordered_list' + n + '_prefix']),
    $.single_definition_prefix,
    $.multi_definition_prefix,
    $.multi_definition_suffix,
    $.single_footnote_prefix,
    $.multi_footnote_prefix,
    $.multi_footnote_suffix,
    $.single_table_cell_prefix,
    $.multi_table_cell_prefix,
    $.multi_table_cell_suffix,
    $.strong_paragraph_delimiter,
    $.weak_paragraph_delimiter,
    $.horizontal_line,
    $._link_description_begin,
    $._link_description_end,
    $._link_location_begin,
    $._link_location_end,
    $._link_file_begin,
    $._link_file_end,
    $.link_file_text,
    ...TARGETS.map(name => $[name]),
    $.timestamp_data,
    $.priority_data,
    $._tag_delimiter,
    $._macro_tag_prefix,
    $._macro_tag_end_prefix,
    $._ranged_tag_prefix,
    $._ranged_tag_end_prefix,
    $._ranged_verbatim_tag_prefix,
    $._ranged_verbatim_tag_end_prefix,
    $._infirm_tag_prefix,
    $._weak_carryover_prefix,
    $._strong_carryover_prefix,
    $.link_modifier,
    $.intersecting_modifier,
    $._attribute_begin,
    $._attribute_end,
    ...MODIFIERS.flatMap(name => [$['_' + name + '_open'], $['_' + name + '_close']]),
    $.free_form_open,
    $.free_form_close,
    $._inline_link_target_open,
    $._inline_link_target_close,
    $._slide,
    $.indent_segment_begin,
  ],

  conflicts: $ => [
    [$.paragraph_markup],
    [$.paragraph_verbatim],
    [$._verbatim_modifier_content],
    [$._free_form_verbatim_modifier_content],
    [$._verbatim_text_element, $._close_word],
    [$._close_word, $.inline_comment],
    [$._close_word, $.subscript],
    [$._close_word, $.superscript],
    [$._close_word, $.spoiler],
    [$._close_word, $.underline],
    [$._close_word, $.strikethrough],
    [$._close_word, $.italic],
    [$._close_word, $.bold],
    [$.single_footnote, $.paragraph],
    [$.multi_table_cell, $.paragraph],
    [$.multi_footnote, $.paragraph],
    [$.multi_definition, $.paragraph],
    [$.single_definition, $.paragraph],
    [$.indent_segment6, $.paragraph],
    [$.indent_segment5, $.paragraph],
    [$.indent_segment4, $.paragraph],
    [$.indent_segment3, $.paragraph],
    [$.indent_segment2, $.paragraph],
    [$.heading1, $.paragraph],
    [$.indent_segment1, $.paragraph],
    [$._verbatim_paragraph_element, $._close_word],
    [$.indent_segment6],
    [$.indent_segment5],
    [$.indent_segment4],
    [$.indent_segment3],
    [$.indent_segment2],
    [$.indent_segment1],
    [$._open_word, $.inline_macro],
    [$._open_word, $.inline_math],
    [$._open_word, $.inline_comment],
    [$._open_word, $.verbatim],
    [$._open_word, $.subscript],
    [$._open_word, $.superscript],
    [$._open_word, $.spoiler],
    [$._open_word, $.underline],
    [$._open_word, $.strikethrough],
    [$._open_word, $.italic],
    [$._open_word, $.bold],
    [$._paragraph_element],
    [$.document, $.paragraph],
  ],

  rules: {
    document: $ => repeat1(choice(
      lineBreak($),
      paragraphBreak($),
      ...LEVELS.map(n => $['heading' + n]),
      $.generic_list,
      $.quote,
      $.definition_list,
      $.footnote_list,
      $.table,
      $.horizontal_line,
      $.strong_paragraph_delimiter,
      ...tagBlocks($),
      $.paragraph,
    )),

    ...headingRules(),

    generic_list: $ => prec.right(seq(
      optional($.strong_carryover_set),
      repeat1(choice(
        ...LEVELS.map(n => $['unordered_list' + n]),
        ...LEVELS.map(n => $['ordered_list' + n]),
      )),
    )),

    ...listRules(),

    quote: $ => prec.right(seq(
      optional($.strong_carryover_set),
      repeat1(choice(...LEVELS.map(n => $['quote' + n]))),
    )),

    ...quoteRules(),

    ...indentSegmentRules(),

    slide: $ => seq(
      A($._slide, '_slide'),
      choice($.definition_list, $.footnote_list, ...tagBlocks($)),
    ),

    ...itemFamily('single_definition', 'multi_definition', 'definition_list',
      ['single_definition_prefix', 'multi_definition_prefix', 'multi_definition_suffix']),
    ...itemFamily('single_footnote', 'multi_footnote', 'footnote_list',
      ['single_footnote_prefix', 'multi_footnote_prefix', 'multi_footnote_suffix']),
    ...itemFamily('single_table_cell', 'multi_table_cell', 'table',
      ['single_table_cell_prefix', 'multi_table_cell_prefix', 'multi_table_cell_suffix']),

    detached_modifier_extension: $ => {
      const state = choice(
        $.priority,
        $.timestamp,
        $.todo_item_undone,
        $.todo_item_pending,
        $.todo_item_done,
        $.todo_item_on_hold,
        $.todo_item_cancelled,
        $.todo_item_urgent,
        $.todo_item_uncertain,
        $.todo_item_recurring,
      );
      return seq(
        A($._extension_begin, '_begin'),
        state,
        repeat(seq(A($._extension_delimiter, '_delimiter'), state)),
        A($._extension_end, '_end'),
      );
    },

    priority: $ => seq($._priority, field('level', $.priority_data)),

    timestamp: $ => seq($._timestamp, field('timestamp', $.timestamp_data)),

    todo_item_recurring: $ => seq($._todo_item_recurring, optional(field('recurrence', $.timestamp_data))),

    // Tags

    ranged_tag: $ => seq(
      optional($.strong_carryover_set),
      optional($.weak_carryover_set),
      A($._ranged_tag_prefix, '_prefix'),
      field('name', $.tag_name),
      optional(space($)),
      optional($.tag_parameters),
      lineBreak($),
      optional(field('content', $.ranged_tag_content)),
      $.ranged_tag_end,
    ),

    ranged_tag_content: $ => repeat1(choice(
      paragraphBreak($),
      $.paragraph,
      field('nested_tag', $.ranged_tag),
    )),

    ranged_tag_end: $ => seq(A($._ranged_tag_end_prefix, '_prefix'), A('end', '_name')),

    macro_tag: $ => seq(
      optional($.strong_carryover_set),
      optional($.weak_carryover_set),
      A($._macro_tag_prefix, '_prefix'),
      field('name', $.tag_name),
      optional(space($)),
      optional($.tag_parameters),
      lineBreak($),
      optional(field('content', $.macro_tag_content)),
      $.macro_tag_end,
    ),

    macro_tag_content: $ => repeat1(choice(
      paragraphBreak($),
      $.paragraph,
      field('nested_tag', $.ranged_tag),
    )),

    macro_tag_end: $ => seq(A($._macro_tag_end_prefix, '_prefix'), A('end', '_name')),

    ranged_verbatim_tag: $ => seq(
      optional($.strong_carryover_set),
      optional($.weak_carryover_set),
      A($._ranged_verbatim_tag_prefix, '_prefix'),
      field('name', $.tag_name),
      optional(space($)),
      optional($.tag_parameters),
      lineBreak($),
      optional(field('content', $.ranged_verbatim_tag_content)),
      $.ranged_verbatim_tag_end,
    ),

    ranged_verbatim_tag_content: $ => repeat1(choice(
      paragraphBreak($),
      A($.paragraph, '_segment'),
    )),

    ranged_verbatim_tag_end: $ => seq(A($._ranged_verbatim_tag_end_prefix, '_prefix'), A('end', '_name')),

    infirm_tag: $ => seq(
      A($._infirm_tag_prefix, '_prefix'),
      field('name', $.tag_name),
      optional(space($)),
      optional($.tag_parameters),
      lineBreak($),
    ),

    weak_carryover: $ => seq(
      A($._weak_carryover_prefix, '_prefix'),
      field('name', $.tag_name),
      optional(space($)),
      optional($.tag_parameters),
      lineBreak($),
    ),

    strong_carryover: $ => seq(
      A($._strong_carryover_prefix, '_prefix'),
      field('name', $.tag_name),
      optional(space($)),
      optional($.tag_parameters),
      lineBreak($),
    ),

    weak_carryover_set: $ => prec.right(repeat1($.weak_carryover)),

    strong_carryover_set: $ => prec.right(repeat1($.strong_carryover)),

    tag_name: $ => prec.right(seq($.word, repeat(seq(A($._tag_delimiter, '_delimiter'), $.word)))),

    tag_parameters: $ => prec.right(seq($.tag_param, repeat(seq(space($), optional($.tag_param))))),

    tag_param: $ => A($.word, '_lowercase'),

    // Paragraphs and words

    paragraph: $ => prec.right(seq(
      optional($.strong_carryover_set),
      // A line break next to a paragraph belongs to it rather than to the
      // block content around it, so that a paragraph reads the same whether
      // it is parsed afresh or reused after an edit.
      repeat1(choice(prec.dynamic(1, lineBreak($)), $.intersecting_modifier, $.paragraph_segment)),
    )),

    _paragraph_list: $ => prec.right(repeat1(choice(
      lineBreak($),
      A($._paragraph_segment_plain, $.paragraph_segment),
    ))),

    // The markup-text and verbatim-text paragraphs, like the verbatim
    // modifier contents, hold their run as a list of its own; whether a run
    // ends or goes on is left to the parser.
    paragraph_markup: $ => seq(repeat1(choice(...markupElements($)))),

    paragraph_verbatim: $ => seq(repeat1(choice(
      lineBreak($),
      space($),
      $._verbatim_text_element,
      $.escape_sequence,
    ))),

    paragraph_segment: $ => prec.right(seq(
      optional($.weak_carryover_set),
      repeat1(choice(...segmentElements($))),
    )),

    _paragraph_segment_plain: $ => prec.right(repeat1(choice(...segmentElements($)))),

    word: $ => choice(A($._lowercase, '_lowercase'), A($._uppercase, '_uppercase')),

    escape_sequence: $ => seq($.escape_sequence_prefix, field('token', $.any_char)),

    any_char: _ => /[^\x00]/,

    _paragraph_element: $ => choice(
      A($.word, '_word'),
      A($.link_modifier, '_word'),
      A($._close_word, '_word'),
      seq(
        optional($.link_modifier),
        choice(...MODIFIERS.map(name => $[name])),
        optional($.link_modifier),
      ),
    ),

    _verbatim_paragraph_element: $ => choice(
      A($.word, '_word'),
      A($.link_modifier, '_word'),
      A($.link_file_text, '_word'),
      ...TARGETS.map(name => A($[name], '_word')),
      A($._trailing_modifier, '_word'),
      A($._link_description_begin, '_word'),
      A($._link_description_end, '_word'),
      A($._link_location_begin, '_word'),
      A($._link_location_end, '_word'),
      A($._link_file_begin, '_word'),
      A($._link_file_end, '_word'),
      A($._attribute_begin, '_word'),
      A($._attribute_end, '_word'),
      A($._inline_link_target_open, '_word'),
      A($._inline_link_target_close, '_word'),
      prec.dynamic(5, A($._open_word, '_word')),
      prec.dynamic(5, A($._close_word, '_word')),
    ),

    // The words of a target's verbatim text: as in verbatim content, but
    // without the preference for stray delimiters, so that the target ends
    // at its closing brace.
    _verbatim_text_element: $ => choice(
      A($.word, '_word'),
      A($.link_modifier, '_word'),
      A($.link_file_text, '_word'),
      ...TARGETS.map(name => A($[name], '_word')),
      A($._trailing_modifier, '_word'),
      A($._link_description_begin, '_word'),
      A($._link_description_end, '_word'),
      A($._link_location_begin, '_word'),
      A($._link_location_end, '_word'),
      A($._link_file_begin, '_word'),
      A($._link_file_end, '_word'),
      A($._attribute_begin, '_word'),
      A($._attribute_end, '_word'),
      A($._inline_link_target_open, '_word'),
      A($._inline_link_target_close, '_word'),
      A($._open_word, '_word'),
      A($._close_word, '_word'),
    ),

    _open_word: $ => choice(
      ...MODIFIERS.map(name => A($['_' + name + '_open'], '_word')),
      A($.free_form_open, '_word'),
    ),

    _close_word: $ => choice(
      ...MODIFIERS.map(name => A($['_' + name + '_close'], '_word')),
      A($.free_form_close, '_word'),
      A($._extension_delimiter, '_word'),
      A($._extension_end, '_word'),
      A($._link_description_end, '_word'),
      A($._link_location_end, '_word'),
      A($._attribute_end, '_word'),
      A($._inline_link_target_close, '_word'),
    ),

    // Attached modifiers

    ...modifierRules(),

    _attached_modifier_content: $ => repeat1(choice(...markupElements($))),

    _verbatim_modifier_content: $ => seq(repeat1(choice(
      lineBreak($),
      space($),
      $._verbatim_paragraph_element,
      $.escape_sequence,
    ))),

    _free_form_verbatim_modifier_content: $ => seq(repeat1(choice(
      lineBreak($),
      space($),
      $._verbatim_paragraph_element,
      $.escape_sequence_prefix,
    ))),

    attribute: $ => seq(
      A($._attribute_begin, '_begin'),
      field('value', $.word),
      A($._attribute_end, '_end'),
    ),

    // Links and anchors

    link: $ => prec.right(seq($.link_location, optional($.link_description), optional($.attribute))),

    // A location closes at its first closing brace, a description at its
    // first closing bracket: read as stray words, they would let a target's
    // or description's text run on over the later links of the paragraph.
    link_location: $ => prec.dynamic(1, seq(
      A($._link_location_begin, '_begin'),
      choice($._link_file, $._link_target, seq($._link_file, $._link_target)),
      A($._link_location_end, '_end'),
    )),

    _link_file: $ => seq(
      A($._link_file_begin, '_begin'),
      field('file', $.link_file_text),
      A($._link_file_end, '_end'),
    ),

    _link_target: $ => choice(
      $._link_target_verbatim,
      seq(
        $._link_target_markup,
        repeat(seq(A($.intersecting_modifier, $.link_target_scope), $._link_target_markup)),
      ),
    ),

    _link_target_markup: $ => seq(
      field('type', choice(
        $.link_target_generic,
        $.link_target_definition,
        $.link_target_footnote,
        $.link_target_wiki,
        $.link_target_line_number,
        ...LEVELS.map(n => $['link_target_heading' + n]),
      )),
      field('text', A($.paragraph_markup, $.paragraph)),
    ),

    _link_target_verbatim: $ => seq(
      field('type', choice($.link_target_url, $.link_target_external_file, $.link_target_timestamp)),
      field('text', A($.paragraph_verbatim, $.paragraph)),
    ),

    link_description: $ => prec.dynamic(1, seq(
      A($._link_description_begin, '_begin'),
      field('text', A($.paragraph_markup, $.paragraph)),
      A($._link_description_end, '_end'),
    )),

    anchor_declaration: $ => prec.right(seq(
      $.link_description,
      optional($.link_description),
      optional($.attribute),
    )),

    anchor_definition: $ => prec.right(seq($.link_description, $.link_location, optional($.attribute))),

    inline_link_target: $ => seq(
      A($._inline_link_target_open, '_open'),
      field('text', A($.paragraph_markup, $.paragraph)),
      A($._inline_link_target_close, '_close'),
    ),
  },
});
