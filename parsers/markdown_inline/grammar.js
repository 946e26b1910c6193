// Markdown inline structure: the content of one paragraph or heading, which
// the block grammar (markdown) leaves in an `inline` node.
//
// Every punctuation character is text unless a rule builds a construct from
// it; the choice is left to GLR parsing, which keeps both readings and takes
// the one with the higher sum of dynamic precedences (HTML 100, links and
// images 10 to 30, emphasis 1 and 2). The external scanner (src/scanner.c)
// classifies code-span, LaTeX-span, emphasis and strikethrough delimiters;
// the grammar tells it through two marker tokens whether white space or
// punctuation came last.

const {PRECEDENCE_LEVEL_LINK, punctuation, commonRules} = require('../markdown/common.js');

const PRECEDENCE_LEVEL_EMPHASIS = 1;
const PRECEDENCE_LEVEL_HTML = 100;

// White space or a line break.
function wsb($) {
  return choice($._whitespace, $._soft_line_break);
}

function linkBody($) {
  return seq(
    '(',
    repeat(wsb($)),
    optional(seq(
      choice(
        seq($.link_destination, optional(seq(repeat1(wsb($)), $.link_title))),
        $.link_title,
      ),
      repeat(wsb($)),
    )),
    ')',
  );
}

// The rules of one delimiter level: `without` names the opener that is not
// plain text at this level, `links` whether links and bracket text are
// elements.
function inlineElement($, without, links) {
  const suffix = links ? '' : '_no_link';
  const elements = [
    $._inline_base,
    alias($['_emphasis_star' + suffix], $.emphasis),
    alias($['_strong_emphasis_star' + suffix], $.strong_emphasis),
    alias($['_emphasis_underscore' + suffix], $.emphasis),
    alias($['_strong_emphasis_underscore' + suffix], $.strong_emphasis),
    alias($['_strikethrough' + suffix], $.strikethrough),
  ];
  for (const opener of ['_emphasis_open_star', '_emphasis_open_underscore', '_strikethrough_open']) {
    if (opener !== without) elements.push($[opener]);
  }
  if (links) {
    elements.push(
      $.shortcut_link,
      $.full_reference_link,
      $.collapsed_reference_link,
      $.inline_link,
      seq(choice('[', ']'), optional($._last_token_punctuation)),
    );
  }
  return choice(...elements);
}

function emphasis($, open, content, close) {
  return prec.dynamic(PRECEDENCE_LEVEL_EMPHASIS, seq(
    alias(open, $.emphasis_delimiter),
    optional($._last_token_punctuation),
    content,
    alias(close, $.emphasis_delimiter),
  ));
}

function strongEmphasis($, open, inner, close) {
  return prec.dynamic(2 * PRECEDENCE_LEVEL_EMPHASIS, seq(
    alias(open, $.emphasis_delimiter),
    inner,
    alias(close, $.emphasis_delimiter),
  ));
}

// Text inside HTML comments, processing instructions, CDATA sections and
// quoted attribute values.
function htmlText($, excluded) {
  return choice($._word, $._whitespace, $._soft_line_break, punctuation($, excluded));
}

// The emphasis conflicts of one inline sequence rule. `without` is the
// delimiter character whose opener is not an element there.
function emphasisConflicts($, element, without, suffix) {
  const conflicts = [];
  for (const [kind, name] of [['star', 'star'], ['underscore', 'underscore']]) {
    if (kind === without) {
      if (!suffix) conflicts.push([$[element], $['_strong_emphasis_' + name]]);
      continue;
    }
    conflicts.push([$[element], $['_emphasis_' + name + suffix]]);
    conflicts.push([$[element], $['_emphasis_' + name + suffix], $['_strong_emphasis_' + name + suffix]]);
  }
  if (without !== 'tilde') conflicts.push([$[element], $['_strikethrough' + suffix]]);
  return conflicts;
}

module.exports = grammar({
  name: 'markdown_inline',

  extras: _ => [],

  externals: $ => [
    $._error,
    $._trigger_error,
    $._code_span_open,
    $._code_span_close,
    $._emphasis_open_star,
    $._emphasis_open_underscore,
    $._emphasis_close_star,
    $._emphasis_close_underscore,
    $._last_token_whitespace,
    $._last_token_punctuation,
    $._strikethrough_open,
    $._strikethrough_close,
    $._latex_span_open,
    $._latex_span_close,
    $._unclosed_span,
  ],

  precedences: $ => [
    [$.hard_line_break, $._whitespace],
    [$.hard_line_break, $._text_base],
    [$._strong_emphasis_star_no_link, $._inline_element_no_star_no_link],
    [$._strong_emphasis_underscore_no_link, $._inline_element_no_underscore_no_link],
  ],

  conflicts: $ => [
    // An opener is text or begins an emphasis, strong emphasis or
    // strikethrough; a complete inner emphasis right after an opener of its
    // character is an element or the body of a strong emphasis.
    ...emphasisConflicts($, '_inline_element', null, ''),
    ...emphasisConflicts($, '_inline_element_no_star', 'star', ''),
    ...emphasisConflicts($, '_inline_element_no_underscore', 'underscore', ''),
    ...emphasisConflicts($, '_inline_element_no_tilde', 'tilde', ''),
    ...emphasisConflicts($, '_inline_element_no_link', null, '_no_link'),
    ...emphasisConflicts($, '_inline_element_no_star_no_link', 'star', '_no_link'),
    ...emphasisConflicts($, '_inline_element_no_underscore_no_link', 'underscore', '_no_link'),
    ...emphasisConflicts($, '_inline_element_no_tilde_no_link', 'tilde', '_no_link'),
    // "[" is text or begins a link text.
    ...['_inline_element', '_inline_element_no_star', '_inline_element_no_underscore',
      '_inline_element_no_tilde'].flatMap((element) => [
      [$._link_text_non_empty, $[element]],
      [$._link_text, $[element]],
    ]),
    // HTML openers are text or begin a tag, comment, processing
    // instruction, declaration or CDATA section.
    [$._open_tag, $._text_base],
    [$._closing_tag, $._text_base],
    [$._html_comment, $._text_base],
    [$._processing_instruction, $._text_base],
    [$._declaration, $._text_base],
    [$._cdata_section, $._text_base],
    // "!" is text or begins an image description.
    [$._image_description, $._image_description_non_empty, $._text_base],
    [$._image_description, $._inline_element],
    [$._image_description_non_empty, $._inline_element],
    // A link text or image description alone, or followed by the rest of
    // another link form.
    [$._link_text, $.shortcut_link],
    [$._image_shortcut_link, $._image_description],
    // Inside an inline link: a destination or a title.
    [$.link_destination, $.link_title],
    [$._link_destination_parenthesis, $.link_title],
  ],

  rules: {
    // The marker is never produced; being valid at the start, it makes the
    // start of the content count as white space for the flanking rule.
    inline: $ => seq(optional($._last_token_whitespace), $._inline),

    ...commonRules,

    _newline_token: _ => /\n|\r\n?/,

    uri_autolink: _ => /<[a-zA-Z][a-zA-Z0-9+\.\-][a-zA-Z0-9+\.\-]*:[^ \t\r\n<>]*>/,

    email_autolink: _ =>
      /<[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9]([a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?(\.[a-zA-Z0-9]([a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)*>/,

    code_span: $ => seq(
      alias($._code_span_open, $.code_span_delimiter),
      repeat(choice($._text_base, '[', ']', $._soft_line_break, $._html_tag)),
      alias($._code_span_close, $.code_span_delimiter),
    ),

    latex_block: $ => seq(
      alias($._latex_span_open, $.latex_span_delimiter),
      repeat(choice($._text_base, '[', ']', $._soft_line_break, $._html_tag, $.backslash_escape)),
      alias($._latex_span_close, $.latex_span_delimiter),
    ),

    _link_text: $ => prec.dynamic(PRECEDENCE_LEVEL_LINK, choice(
      $._link_text_non_empty,
      seq('[', ']'),
    )),
    _link_text_non_empty: $ => seq('[', alias($._inline_no_link, $.link_text), ']'),
    shortcut_link: $ => prec.dynamic(PRECEDENCE_LEVEL_LINK, $._link_text_non_empty),
    full_reference_link: $ => prec.dynamic(2 * PRECEDENCE_LEVEL_LINK, seq(
      $._link_text,
      $.link_label,
    )),
    collapsed_reference_link: $ => prec.dynamic(PRECEDENCE_LEVEL_LINK, seq(
      $._link_text,
      '[',
      ']',
    )),
    inline_link: $ => prec.dynamic(PRECEDENCE_LEVEL_LINK, seq($._link_text, linkBody($))),

    image: $ => choice(
      $._image_inline_link,
      $._image_shortcut_link,
      $._image_full_reference_link,
      $._image_collapsed_reference_link,
    ),
    _image_inline_link: $ => prec.dynamic(PRECEDENCE_LEVEL_LINK, seq(
      $._image_description,
      linkBody($),
    )),
    _image_shortcut_link: $ => prec.dynamic(3 * PRECEDENCE_LEVEL_LINK, $._image_description_non_empty),
    _image_full_reference_link: $ => prec.dynamic(PRECEDENCE_LEVEL_LINK, seq(
      $._image_description,
      $.link_label,
    )),
    _image_collapsed_reference_link: $ => prec.dynamic(PRECEDENCE_LEVEL_LINK, seq(
      $._image_description,
      '[',
      ']',
    )),
    _image_description: $ => prec.dynamic(3 * PRECEDENCE_LEVEL_LINK, choice(
      $._image_description_non_empty,
      seq('!', '[', ']'),
    )),
    _image_description_non_empty: $ => seq('!', '[', alias($._inline, $.image_description), ']'),

    _html_tag: $ => choice(
      $._open_tag,
      $._closing_tag,
      $._html_comment,
      $._processing_instruction,
      $._declaration,
      $._cdata_section,
    ),
    _open_tag: $ => prec.dynamic(PRECEDENCE_LEVEL_HTML, seq(
      '<',
      $._tag_name,
      repeat($._attribute),
      repeat(wsb($)),
      optional('/'),
      '>',
    )),
    _closing_tag: $ => prec.dynamic(PRECEDENCE_LEVEL_HTML, seq(
      '<',
      '/',
      $._tag_name,
      repeat(wsb($)),
      '>',
    )),
    _tag_name: $ => seq($._word_no_digit, repeat(choice($._word_no_digit, $._digits, '-'))),
    _attribute: $ => seq(
      repeat1(wsb($)),
      $._attribute_name,
      repeat(wsb($)),
      '=',
      repeat(wsb($)),
      $._attribute_value,
    ),
    _attribute_name: _ => /[a-zA-Z_:][a-zA-Z0-9_\.:\-]*/,
    _attribute_value: $ => choice(
      /[^ \t\r\n"'=<>`]+/,
      seq('\'', repeat(htmlText($, ['\''])), '\''),
      seq('"', repeat(htmlText($, ['"'])), '"'),
    ),
    // The content begins neither with ">" nor with "->", and holds no "--".
    _html_comment: $ => prec.dynamic(PRECEDENCE_LEVEL_HTML, seq(
      '<!--',
      optional(seq(
        choice(
          $._word,
          $._whitespace,
          $._soft_line_break,
          punctuation($, ['-', '>']),
          seq('-', punctuation($, ['>'])),
        ),
        repeat(choice(
          $._word,
          $._whitespace,
          $._soft_line_break,
          punctuation($, ['-']),
          seq('-', htmlText($, ['-'])),
        )),
      )),
      '-->',
    )),
    _processing_instruction: $ => prec.dynamic(PRECEDENCE_LEVEL_HTML, seq(
      '<?',
      repeat(htmlText($, [])),
      '?>',
    )),
    _declaration: $ => prec.dynamic(PRECEDENCE_LEVEL_HTML, seq(
      /<![A-Z]+/,
      choice($._whitespace, $._soft_line_break),
      repeat(htmlText($, ['>'])),
      '>',
    )),
    _cdata_section: $ => prec.dynamic(PRECEDENCE_LEVEL_HTML, seq(
      '<![CDATA[',
      repeat(htmlText($, [])),
      ']]>',
    )),

    hard_line_break: $ => seq(choice('\\', $._whitespace_ge_2), $._soft_line_break),
    _whitespace_ge_2: _ => /\t|[ ][ \t]+/,
    _whitespace: $ => seq(choice($._whitespace_ge_2, /[ ]/), optional($._last_token_whitespace)),
    _word: $ => choice($._word_no_digit, $._digits),
    _word_no_digit: _ => new RegExp(
      '[^\\x00\\t\\n\\r 0-9\\x21-\\x2F\\x3A-\\x40\\x5B-\\x60\\x7B-\\x7E]+' +
      '(_+[^\\x00\\t\\n\\r 0-9\\x21-\\x2F\\x3A-\\x40\\x5B-\\x60\\x7B-\\x7E]+)*',
    ),
    _digits: _ => /[0-9][0-9_]*/,
    _soft_line_break: $ => seq($._newline_token, optional($._last_token_whitespace)),

    _inline_base: $ => prec.right(repeat1(choice(
      $.image,
      $._soft_line_break,
      $.backslash_escape,
      $.hard_line_break,
      $.uri_autolink,
      $.email_autolink,
      $.entity_reference,
      $.numeric_character_reference,
      $.code_span,
      $.latex_block,
      alias($._html_tag, $.html_tag),
      $._text_base,
      $._unclosed_span,
    ))),
    _text_base: $ => choice(
      $._word,
      punctuation($, ['[', ']']),
      $._whitespace,
      '<!--',
      /<![A-Z]+/,
      '<?',
      '<![CDATA[',
    ),
    _text_inline_no_link: $ => choice(
      $._text_base,
      $._emphasis_open_star,
      $._emphasis_open_underscore,
      $._unclosed_span,
    ),

    _inline_element: $ => inlineElement($, null, true),
    _inline: $ => repeat1($._inline_element),
    _inline_element_no_star: $ => inlineElement($, '_emphasis_open_star', true),
    _inline_no_star: $ => repeat1($._inline_element_no_star),
    _inline_element_no_underscore: $ => inlineElement($, '_emphasis_open_underscore', true),
    _inline_no_underscore: $ => repeat1($._inline_element_no_underscore),
    _inline_element_no_tilde: $ => inlineElement($, '_strikethrough_open', true),
    _inline_no_tilde: $ => repeat1($._inline_element_no_tilde),

    _strikethrough: $ => emphasis($, $._strikethrough_open, $._inline_no_tilde, $._strikethrough_close),
    _emphasis_star: $ => emphasis($, $._emphasis_open_star, $._inline_no_star, $._emphasis_close_star),
    _strong_emphasis_star: $ => strongEmphasis($, $._emphasis_open_star, $._emphasis_star, $._emphasis_close_star),
    _emphasis_underscore: $ => emphasis(
      $, $._emphasis_open_underscore, $._inline_no_underscore, $._emphasis_close_underscore),
    _strong_emphasis_underscore: $ => strongEmphasis(
      $, $._emphasis_open_underscore, $._emphasis_underscore, $._emphasis_close_underscore),

    _inline_element_no_link: $ => inlineElement($, null, false),
    _inline_no_link: $ => repeat1($._inline_element_no_link),
    _inline_element_no_star_no_link: $ => inlineElement($, '_emphasis_open_star', false),
    _inline_no_star_no_link: $ => repeat1($._inline_element_no_star_no_link),
    _inline_element_no_underscore_no_link: $ => inlineElement($, '_emphasis_open_underscore', false),
    _inline_no_underscore_no_link: $ => repeat1($._inline_element_no_underscore_no_link),
    _inline_element_no_tilde_no_link: $ => inlineElement($, '_strikethrough_open', false),
    _inline_no_tilde_no_link: $ => repeat1($._inline_element_no_tilde_no_link),

    _strikethrough_no_link: $ => emphasis(
      $, $._strikethrough_open, $._inline_no_tilde_no_link, $._strikethrough_close),
    _emphasis_star_no_link: $ => emphasis(
      $, $._emphasis_open_star, $._inline_no_star_no_link, $._emphasis_close_star),
    _strong_emphasis_star_no_link: $ => strongEmphasis(
      $, $._emphasis_open_star, $._emphasis_star_no_link, $._emphasis_close_star),
    _emphasis_underscore_no_link: $ => emphasis(
      $, $._emphasis_open_underscore, $._inline_no_underscore_no_link, $._emphasis_close_underscore),
    _strong_emphasis_underscore_no_link: $ => strongEmphasis(
      $, $._emphasis_open_underscore, $._emphasis_underscore_no_link, $._emphasis_close_underscore),
  },
});
