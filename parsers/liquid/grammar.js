// Liquid templates: text with output tags "{{ ... }}" and statement tags
// "{% ... %}" (either delimiter may carry a "-" trim mark), the `liquid`
// tag whose body holds one statement per line, paired blocks, blocks whose
// body is another language, raw, comment and doc blocks, and front matter.
// Front matter, comment and raw bodies and the text of doc blocks come from
// the external scanner.

const PREC = {
  filter: 1,
  contains: 2,
  logical: 3,
  comparison: 4,
  additive: 5,
  multiplicative: 6,
  exponent: 7,
};

const open = () => choice('{%', '{%-');
const close = () => choice('%}', '-%}');

// A whole tag: the opener, its contents and the closer.
const tag = (...contents) => seq(open(), ...contents, close());

module.exports = grammar({
  name: 'liquid',

  word: $ => $.identifier,

  extras: _ => [/\s/],

  externals: $ => [
    $._inline_comment_content,
    $._paired_comment_content,
    $._paired_comment_content_liq,
    $.raw_content,
    $.front_matter,
    $.doc_content,
    $.doc_param_name,
    $.doc_example_content,
    $.error_sentinel,
  ],

  conflicts: $ => [
    [$.else_clause],
    [$.elsif_clause],
    [$.when_clause],
    [$.custom_unpaired_statement, $._expression],
  ],

  rules: {
    program: $ => seq(optional($.front_matter), repeat($._node)),

    _node: $ => choice($.template_content, $._statement, $.comment, $.doc),

    template_content: _ => prec.right(repeat1(choice(/[^{]+|\{[^{%]/, '{%%', '{{{'))),

    liquid_tag: $ => seq(
      'liquid',
      repeat(choice($._liquid_node, alias($._comment_liq, $.comment))),
    ),

    _statement: $ => choice(
      $._tagged_unpaired_statement,
      $._output_statement,
      $._tagged_paired_statment,
    ),

    _tagged_unpaired_statement: $ => tag(choice($.liquid_tag, $._untagged_unpaired_statement)),

    _output_statement: $ => seq(choice('{{', '{{-'), $._expression, choice('}}', '-}}')),

    _untagged_unpaired_statement: $ => choice(
      $.echo_statement,
      $.section_statement,
      $.sections_statement,
      $.increment_statement,
      $.decrement_statement,
      $.layout_statement,
      $.custom_unpaired_statement,
      $.assignment_statement,
      $.cycle_statement,
      $.include_statement,
      $.render_statement,
      $.break_statement,
      $.continue_statement,
    ),

    _tagged_paired_statment: $ => choice(
      $.if_statement,
      $.unless_statement,
      $.for_loop_statement,
      $.case_statement,
      $.capture_statement,
      $.form_statement,
      $.tablerow_statement,
      $.paginate_statement,
      $.schema_statement,
      $.style_statement,
      $.stylesheet_statement,
      $.javascript_statement,
      $.raw_statement,
    ),

    _untagged_paired_statement: $ => choice(
      alias($._if_liq, $.if_statement),
      alias($._unless_liq, $.unless_statement),
      alias($._for_liq, $.for_loop_statement),
      alias($._case_liq, $.case_statement),
      alias($._capture_liq, $.capture_statement),
      alias($._form_liq, $.form_statement),
      alias($._tablerow_liq, $.tablerow_statement),
      alias($._paginate_liq, $.paginate_statement),
    ),

    // One line of a `liquid` tag, ended by its line break.
    _liquid_node: $ => seq(
      choice($._untagged_unpaired_statement, $._untagged_paired_statement, $._expression),
      /[\r\n]+/,
    ),

    _expression: $ => choice(
      $._literal,
      $.identifier,
      $.access,
      $.predicate,
      $.filter,
      $._output_statement,
    ),

    _literal: $ => choice($.string, $.number, $.boolean),

    string: _ => choice(
      seq('\'', /[^']*/, '\''),
      seq('"', /[^"]*/, '"'),
    ),

    number: _ => /-?(\d+|\d*\.\d+)/,

    boolean: _ => choice('true', 'false'),

    identifier: _ => /[a-zA-Z][a-zA-Z0-9_?-]*/,

    predicate: $ => choice(...[
      [PREC.additive, choice('+', '-')],
      [PREC.multiplicative, choice('*', '/', '%')],
      [PREC.exponent, '^'],
      [PREC.comparison, choice('==', '<', '<=', '!=', '>=', '>')],
      [PREC.logical, choice('and', 'or')],
      [PREC.contains, 'contains'],
    ].map(([precedence, operator]) => prec.left(precedence, seq(
      field('left', $._expression),
      field('operator', operator),
      field('right', $._expression),
    )))),

    echo_statement: $ => seq('echo', $._expression),

    section_statement: $ => seq('section', $.string),

    sections_statement: $ => seq('sections', $.string),

    increment_statement: $ => seq('increment', $.identifier),

    decrement_statement: $ => seq('decrement', $.identifier),

    layout_statement: $ => seq('layout', choice('none', $.string)),

    custom_unpaired_statement: $ => seq(
      alias($.identifier, 'custom_keyword'),
      repeat($._expression),
    ),

    assignment_statement: $ => seq(
      'assign',
      field('variable_name', $.identifier),
      '=',
      field('value', $._expression),
    ),

    cycle_statement: $ => seq(
      'cycle',
      optional(seq(field('group_name', $.string), field('group_name', ':'))),
      field('group_item', choice($.string, $.number, $.identifier, $.access)),
      field('group_item', repeat(seq(',', choice($.string, $.number, $.identifier, $.access)))),
    ),

    include_statement: $ => seq(
      choice('include', 'include_relative'),
      choice($.string, alias($._bare_string, $.string), $._output_statement),
      repeat($._include_param),
    ),

    _bare_string: _ => /([^\s{]|\{[^\s{%])+/,

    _include_param: $ => seq($.identifier, token.immediate('='), $._expression),

    render_statement: $ => seq(
      'render',
      field('file', $.string),
      optional(choice(
        seq(field('arguments', ','), field('arguments', $.argument_list)),
        seq(field('iteration', 'for'), field('iteration', $._render_param)),
        seq(field('with', 'with'), field('with', $._render_param)),
      )),
    ),

    _render_param: $ => seq($.identifier, optional(seq('as', field('item', $.identifier)))),

    break_statement: _ => 'break',

    continue_statement: _ => 'continue',

    filter: $ => prec.left(PREC.filter, seq(
      field('body', $._expression),
      '|',
      field('name', $.identifier),
      optional(seq(':', $.argument_list)),
    )),

    access: $ => seq(
      field('receiver', choice($.identifier, $.access)),
      choice(
        seq('.', field('property', $.identifier)),
        seq('[', field('property', choice($.number, $.string)), ']'),
      ),
    ),

    argument_list: $ => seq(
      choice($.argument, $._literal, $.identifier, $.access),
      repeat(seq(',', choice($.argument, $._literal, $.identifier, $.access))),
    ),

    argument: $ => seq(
      field('key', $.identifier),
      ':',
      field('value', choice($._literal, $.identifier, $.access)),
    ),

    range: $ => seq(
      '(',
      field('start', choice($.number, $.identifier, $.access)),
      '..',
      field('end', choice($.number, $.identifier, $.access)),
      ')',
    ),

    // Paired statements in tag form.

    if_statement: $ => seq(
      tag('if', field('condition', $._expression)),
      optional(field('consequence', alias(repeat1($._node), $.block))),
      repeat(field('alternative', $.elsif_clause)),
      optional(field('alternative', $.else_clause)),
      tag('endif'),
    ),

    elsif_clause: $ => prec.dynamic(1, seq(
      tag('elsif', field('condition', $._expression)),
      optional(alias(repeat1($._node), $.block)),
    )),

    else_clause: $ => prec.dynamic(2, seq(
      tag('else'),
      optional(alias(repeat1($._node), $.block)),
    )),

    for_loop_statement: $ => seq(
      tag('for', field('item', $.identifier), 'in', $._iterator),
      optional(field('body', alias(repeat1($._node), $.block))),
      optional(field('alternative', $.else_clause)),
      tag('endfor'),
    ),

    // Inside a `liquid` tag a word after the iterable begins the body.
    _iterator: $ => prec.left(1, seq(
      field('iterator', choice($.identifier, $.access, $.range)),
      optional(field('modifier', choice($.identifier, $.argument_list))),
    )),

    case_statement: $ => seq(
      tag('case', field('receiver', choice($.identifier, $.access))),
      optional(field('conditions', alias(repeat1($.when_clause), $.block))),
      optional(field('alternative', $.else_clause)),
      tag('endcase'),
    ),

    when_clause: $ => prec.dynamic(1, seq(
      tag('when', field('condition', choice($.predicate, $.argument_list))),
      optional(field('consequence', alias(repeat1($._node), $.block))),
    )),

    unless_statement: $ => seq(
      tag('unless', field('condition', $._expression)),
      optional(field('consequence', alias(repeat1($._node), $.block))),
      repeat(field('alternative', $.elsif_clause)),
      optional(field('alternative', $.else_clause)),
      tag('endunless'),
    ),

    capture_statement: $ => seq(
      tag('capture', field('variable', $.identifier)),
      optional(field('value', alias(repeat1($._node), $.block))),
      tag('endcapture'),
    ),

    form_statement: $ => seq(
      tag(
        'form',
        field('type', choice($.string, $.identifier, $.access)),
        optional(seq(field('parameters', ','), field('parameters', $.argument_list))),
      ),
      repeat($._node),
      tag('endform'),
    ),

    tablerow_statement: $ => seq(
      tag('tablerow', field('item', $.identifier), 'in', $._iterator),
      optional(field('body', alias(repeat1($._node), $.block))),
      tag('endtablerow'),
    ),

    paginate_statement: $ => seq(
      tag('paginate', field('item', choice($.identifier, $.access)), 'by', $._page_iterator),
      optional(field('body', alias(repeat1($._node), $.block))),
      tag('endpaginate'),
    ),

    _page_iterator: $ => prec.left(1, seq(
      field('iterator', choice($.identifier, $.access, $.number)),
      optional(seq(
        field('modifier', ','),
        field('modifier', choice($.identifier, $.argument_list)),
      )),
    )),

    schema_statement: $ => seq(
      tag('schema'),
      repeat(choice(alias($.template_content, $.json_content), $._statement, $.comment)),
      tag('endschema'),
    ),

    style_statement: $ => seq(
      tag('style'),
      repeat(choice(alias($.template_content, $.style_content), $._statement, $.comment)),
      tag('endstyle'),
    ),

    stylesheet_statement: $ => seq(
      tag('stylesheet'),
      repeat(choice(alias($.template_content, $.stylesheet_content), $._statement, $.comment)),
      tag('endstylesheet'),
    ),

    javascript_statement: $ => seq(
      tag('javascript'),
      repeat(choice(alias($.template_content, $.js_content), $._statement, $.comment)),
      tag('endjavascript'),
    ),

    raw_statement: $ => seq(
      tag('raw'),
      $.raw_content,
      optional($.raw_statement),
      tag('endraw'),
    ),

    // Comments and documentation.

    comment: $ => choice($._inline_comment, $._paired_comment),

    _inline_comment: $ => seq(open(), repeat1($._inline_comment_content), close()),

    doc: $ => seq(
      tag('doc'),
      repeat(choice(
        $.doc_param_annotation,
        $.doc_example_annotation,
        $.doc_description_annotation,
        $.doc_type,
        $.doc_content,
      )),
      tag('enddoc'),
    ),

    doc_param_annotation: $ => prec.right(seq('@param', optional($.doc_type), optional($.doc_param_name))),

    doc_example_annotation: $ => seq('@example', optional($.doc_example_content)),

    doc_description_annotation: _ => '@description',

    doc_type: _ => seq('{', /[^}]+/, '}'),

    _paired_comment: $ => seq(
      alias(open(), ''),
      'comment',
      alias(close(), ''),
      $._paired_comment_content,
      optional($._paired_comment),
      alias(open(), ''),
      'endcomment',
      alias(close(), ''),
    ),

    _comment_liq: $ => choice($._inline_comment_content, $._paired_comment_liq),

    _paired_comment_liq: $ => seq(
      'comment',
      $._paired_comment_content_liq,
      optional($._paired_comment_liq),
      'endcomment',
    ),

    // Paired statements in line form, inside a `liquid` tag.

    _if_liq: $ => seq(
      'if',
      field('condition', $._expression),
      optional(field('consequence', alias(repeat1($._liquid_node), $.block))),
      repeat(field('alternative', $._elsif_aliased)),
      optional(field('alternative', $._else_aliased)),
      'endif',
    ),

    _unless_liq: $ => seq(
      'unless',
      field('condition', $._expression),
      optional(field('consequence', alias(repeat1($._liquid_node), $.block))),
      repeat(field('alternative', $._elsif_aliased)),
      optional(field('alternative', $._else_aliased)),
      'endunless',
    ),

    _elsif_aliased: $ => alias($._elsif_liq, $.elsif_clause),

    _elsif_liq: $ => prec.dynamic(1, seq(
      'elsif',
      field('condition', $._expression),
      optional(alias(repeat1($._liquid_node), $.block)),
    )),

    _else_aliased: $ => alias($._else_liq, $.else_clause),

    _else_liq: $ => prec.dynamic(2, seq('else', optional(alias(repeat1($._liquid_node), $.block)))),

    _for_liq: $ => seq(
      'for',
      field('item', $.identifier),
      'in',
      $._iterator,
      optional(field('body', alias(repeat1($._liquid_node), $.block))),
      optional(field('alternative', $._else_aliased)),
      'endfor',
    ),

    _case_liq: $ => seq(
      'case',
      field('receiver', choice($.identifier, $.access)),
      optional(field('conditions', alias(repeat1($._when_aliased), $.block))),
      optional(field('alternative', $._else_aliased)),
      'endcase',
    ),

    _when_aliased: $ => alias($._when_liq, $.when_clause),

    _when_liq: $ => prec.dynamic(1, seq(
      'when',
      field('condition', choice($.predicate, $.argument_list)),
      optional(field('consequence', alias(repeat1($._liquid_node), $.block))),
    )),

    _capture_liq: $ => seq(
      'capture',
      field('variable', $.identifier),
      optional(field('value', alias(repeat1($._liquid_node), $.block))),
      'endcapture',
    ),

    _form_liq: $ => seq(
      'form',
      field('type', choice($.string, $.identifier, $.access)),
      optional(seq(field('parameters', ','), field('parameters', $.argument_list))),
      repeat($._liquid_node),
      'endform',
    ),

    _tablerow_liq: $ => seq(
      'tablerow',
      field('item', $.identifier),
      'in',
      $._iterator,
      optional(field('body', alias(repeat1($._liquid_node), $.block))),
      'endtablerow',
    ),

    _paginate_liq: $ => seq(
      'paginate',
      field('item', choice($.identifier, $.access)),
      'by',
      $._page_iterator,
      optional(field('body', alias(repeat1($._liquid_node), $.block))),
      'endpaginate',
    ),
  },
});
