// PGN chess notation: a series of games, each a header of tag pairs and a
// movetext of moves, move numbers, annotations, comments and variations,
// ended by a result; comments may also stand between games.
//
// Moves are made of single-character tokens, most of them immediate, so a
// move is one run of characters. Many signs may also be written as HTML-style
// character references: "&#" and the decimal code point, "&#x" and the
// hexadecimal code point, or a named reference, each followed by ";".

// ---------------------------------------------------------------------------
// Pattern text helpers (the generator's pattern dialect).

const hex = cp => cp.toString(16).toUpperCase();

const lit = cp => `\\x{${hex(cp)}}`;

const anyOf = alternatives => `(?:${alternatives.join('|')})`;

// The reference forms of one code point: decimal, hexadecimal (each letter
// in either case, "x" or "X") and the given names, none with leading zeros.
const references = (cp, names = []) => [
  `&#${cp};`,
  `&#[xX]${hex(cp).split('').map(c => /[A-F]/.test(c) ? `[${c}${c.toLowerCase()}]` : c).join('')};`,
  ...names.map(name => `&${name};`),
];

// One character of a set, written literally or by reference.
const sign = set => anyOf([
  `[${set.map(([cp]) => lit(cp)).join('')}]`,
  ...set.flatMap(([cp, names]) => references(cp, names)),
]);

const pattern = text => new RustRegex(text);

// ---------------------------------------------------------------------------
// Character sets.

const WHITE_SPACE = '\\t-\\r\\x{20}\\x{85}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}';

const MINUS = [
  [0x2D], [0x2212, ['minus']], [0x2010, ['dash', 'hyphen']], [0x2011], [0x2012],
  [0x2013, ['ndash']], [0x2014, ['mdash']], [0x2796],
];
const PLUS = [[0x2B, ['plus']], [0x16ED], [0x2795]];
const EQUALS = [[0x3D, ['equals']], [0x2E40], [0xFF1D]];
const SLASH = [
  [0x2F, ['sol']], [0x2215], [0x2044], [0x27CB], [0x29F8],
];
const HALF = [[0xBD, ['frac12', 'half']]];
const STARS = [
  [0x2A, ['ast', 'midast']], [0x2217, ['lowast']], [0x2731], [0x204E], [0x66D],
];
const INFINITY = [[0x221E, ['infin']]];

const QUOTES = [
  [0x22, ['quot']], [0xFF02], [0x201C, ['ldquo']], [0x201D, ['rdquo']], [0x201F],
  [0x2033], [0x2036], [0x3003], [0x5F4], [0x2DD], [0x2BA], [0x2F6], [0x2EE],
  [0x5F2], [0xAB, ['laquo']], [0xBB, ['raquo']],
];

const ANNOTATION_GLYPHS = [
  [0xB1, ['PlusMinus', 'plusmn', 'pm']], [0xD8, ['Oslash']], [0xF8, ['oslash']],
  [0x203C], [0x203D], [0x2047], [0x2048], [0x2049],
  [0x2191, ['UpArrow', 'uarr', 'uparrow', 'ShortUpArrow']],
  [0x2192, ['RightArrow', 'ShortRightArrow', 'rarr', 'rightarrow', 'srarr']],
  [0x21C6, ['lrarr']], [0x21C8], [0x21D4], [0x21D7], [0x2206],
  [0x2207, ['Del', 'nabla']], [0x2213, ['MinusPlus', 'mnplus', 'mp']],
  [0x2264, ['le', 'leq']], [0x2295, ['oplus']], [0x2299, ['odot']],
  [0x229E, ['boxplus', 'plusb']], [0x22A5, ['UpTee', 'bot', 'bottom', 'perp']],
  [0x2313, ['profsurf']], [0x2514, ['boxur']], [0x2518, ['boxul']],
  [0x25A1, ['Square', 'squ', 'square']], [0x25CB, ['cir']], [0x25FA, ['lltri']],
  [0x25FF], [0x2612], [0x2642, ['male']], [0x2715], [0x27EA, ['Lang']],
  [0x27EB, ['Rang']], [0x27F3], [0x2A00, ['bigodot', 'xodot']],
  [0x2A01, ['bigoplus', 'xoplus']], [0x2A71, ['eplus']], [0x2A72, ['pluse']],
  [0x2B12], [0x2B13],
];

const ARROW_NAMES = [
  'LeftArrow', 'ShortLeftArrow', 'leftarrow', 'slarr', 'LeftRightArrow', 'harr',
  'leftrightarrow', 'UpperRightArrow', 'nearr', 'nearrow',
];

const MOVE_NUMBER_DOTS = [0x2E, 0x660, 0x6F0, 0x701, 0x702, 0x200E, 0x2024, 0xA4F8, 0xA60E, 0x1D16D];

const PIECES = 'BKNQR\\x{2654}-\\x{2658}\\x{265A}-\\x{265E}';

const QUOTE_CHARS = QUOTES.map(([cp]) => lit(cp)).join('');

// ---------------------------------------------------------------------------
// Composite patterns.

const DASH_SIGN = sign(MINUS);
const PLUS_SIGN = sign(PLUS);
const EQUALS_SIGN = sign(EQUALS);
const SLASH_SIGN = sign(SLASH);
const HALF_SIGN = sign(HALF);
const INFINITY_SIGN = sign(INFINITY);
const GAP = `[${WHITE_SPACE}]?`;
const ZERO = '[0Oo]';

// "!" and "?" marks: all literal, or all references.
const EXCLAMATION = anyOf(references(0x21, ['excl']));
const QUESTION = anyOf(references(0x3F, ['quest']));
const EQUALS_REFERENCE = anyOf(references(0x3D, ['equals']));
const LESS_REFERENCE = anyOf(references(0x3C, ['lt']));

const ANNOTATION = anyOf([
  '\\$[0-9]+',
  '[!?][!?]?',
  `${anyOf([EXCLAMATION, QUESTION])}${anyOf([EXCLAMATION, QUESTION])}?`,
  sign(ANNOTATION_GLYPHS),
  anyOf(ARROW_NAMES.map(name => `&${name};`)),
  `${PLUS_SIGN}${anyOf([DASH_SIGN, EQUALS_SIGN, `${SLASH_SIGN}${DASH_SIGN}`])}`,
  `${DASH_SIGN}${anyOf([PLUS_SIGN, `${SLASH_SIGN}${PLUS_SIGN}`])}?`,
  `${EQUALS_SIGN}${anyOf([PLUS_SIGN, `${SLASH_SIGN}${INFINITY_SIGN}`])}?`,
  `==|${EQUALS_REFERENCE}${EQUALS_REFERENCE}`,
  `${SLASH_SIGN}${EQUALS_SIGN}`,
  `${INFINITY_SIGN}(?:[${WHITE_SPACE}]*${SLASH_SIGN}[${WHITE_SPACE}]*${EQUALS_SIGN})?`,
  `<=|${LESS_REFERENCE}${EQUALS_REFERENCE}`,
  'TN|RR|ep|e\\.p\\.',
  `N[${WHITE_SPACE}]`,
]);

// A literal token and a reference token for each character of a set.
const literalAndReferences = set => set.flatMap(([cp, names]) => [
  String.fromCodePoint(cp),
  pattern(anyOf(references(cp, names))),
]);

module.exports = grammar({
  name: 'pgn',

  extras: _ => [pattern(`[${WHITE_SPACE}]`)],

  externals: $ => [
    $._full_line_comment_delimiter_bol_assertion,
    $._novelty_glyph_before_punctuation,
  ],

  conflicts: $ => [
    [$._san_move_pawn, $._lan_move_by_coordinates],
    [$._movetext_element, $.freestanding_comment],
    [$.freestanding_comment],
    [$.tagpair_value_contents],
  ],

  rules: {
    series_of_games: $ => seq(
      repeat(seq(
        optional(field('freestanding_comment', $.freestanding_comment)),
        field('game', $.game),
      )),
      optional(field('freestanding_comment', $.freestanding_comment)),
    ),

    // A game with a header needs moves, a result or both; one without a
    // header needs moves and a result.
    game: $ => choice(
      seq(
        field('header', $.header),
        optional($._empty_line),
        field('movetext', $.movetext),
        optional(seq(optional($.trailing_garbage), field('result_code', $.result_code))),
      ),
      seq(
        field('header', $.header),
        optional($._empty_line),
        field('result_code', $.result_code),
      ),
      seq(
        field('movetext', $.movetext),
        optional($.trailing_garbage),
        field('result_code', $.result_code),
      ),
    ),

    _empty_line: _ => /\r?\n\r?\n/,

    freestanding_comment: $ => repeat1(choice(
      $.old_style_twic_section_comment,
      $.rest_of_line_comment,
      $.inline_comment,
    )),

    // A "%" opens a comment line only in the first column.
    rest_of_line_comment_delimiter_open: $ => choice(
      ';',
      seq($._full_line_comment_delimiter_bol_assertion, '%'),
    ),

    rest_of_line_comment: $ => seq(
      field('comment_delimiter', $.rest_of_line_comment_delimiter_open),
      field('comment_content', $.rest_of_line_comment_text),
      optional(/\r?\n/),
    ),

    rest_of_line_comment_text: _ => token.immediate(/[^\n\r]*/),

    // A heading line underlined by a line of four to 120 hyphens.
    old_style_twic_section_comment: _ => /[^\n\r]+\r?\n-{4,120}\r?\n/,

    // The header takes every following tag pair, comment line and empty
    // line (right associativity), the empty line before the movetext too.
    header: $ => prec.right(seq(
      field('tagpair', $.tagpair),
      repeat(choice(
        field('tagpair', $.tagpair),
        field('comment', $.rest_of_line_comment),
        $._empty_line,
      )),
    )),

    tagpair_delimiter_open: _ => repeat1('['),

    tagpair_delimiter_close: _ => repeat1(']'),

    // Opening and closing marks are chosen independently.
    double_quote: _ => choice(...literalAndReferences(QUOTES)),

    tagpair_key: _ => pattern(`[^${WHITE_SPACE}%\\[\\x{0}][^${WHITE_SPACE}]*`),

    tagpair: $ => seq(
      field('tagpair_delimiter', $.tagpair_delimiter_open),
      field('tagpair_key', $.tagpair_key),
      $._tagpair_value,
      field('tagpair_delimiter', $.tagpair_delimiter_close),
    ),

    _tagpair_value: $ => seq(
      field('tagpair_value_delimiter', $.double_quote),
      optional(field('tagpair_value_contents', $.tagpair_value_contents)),
      field('tagpair_value_delimiter', $.double_quote),
    ),

    // Quotation marks inside a value are plain tokens.
    tagpair_value_contents: _ => repeat1(choice(
      token.immediate(pattern(`[^\\n\\r${QUOTE_CHARS}]+`)),
      ...literalAndReferences(QUOTES),
    )),

    // Comments after the last move of a game with a header and no result
    // stay in its movetext (right associativity).
    movetext: $ => prec.right(repeat1(choice($._movetext_element, $.variation))),

    variation_movetext: $ => repeat1(choice($._variation_movetext_element, $.recursive_variation)),

    variation_delimiter_open: _ => '(',

    variation_delimiter_close: _ => ')',

    inline_comment_delimiter_open: _ => '{',

    inline_comment_delimiter_close: _ => '}',

    _recursive_inline_comment_delimiter_open: _ => '{',

    _recursive_inline_comment_delimiter_close: _ => '}',

    command_delimiter_open: _ => '[%',

    command_delimiter_close: _ => ']',

    // Unbalanced closers before a result.
    trailing_garbage: _ => repeat1(choice(')', '}')),

    _movetext_element: $ => choice(
      field('move_number', $.move_number),
      field('comment', $.rest_of_line_comment),
      field('comment', $.inline_comment),
      field('san_move', $.san_move),
      field('lan_move', $.lan_move),
      field('annotation', $.annotation),
    ),

    _variation_movetext_element: $ => choice(
      field('variation_move_number', $.move_number),
      field('variation_comment', $.rest_of_line_comment),
      field('variation_comment', $.inline_comment),
      field('variation_san_move', $.san_move),
      field('variation_lan_move', $.lan_move),
      field('variation_annotation', $.annotation),
    ),

    variation: $ => seq(
      field('variation_delimiter', $.variation_delimiter_open),
      optional(field('variation_content', $.variation_movetext)),
      field('variation_delimiter', $.variation_delimiter_close),
    ),

    recursive_variation: $ => seq(
      field('recursive_variation_delimiter', $.variation_delimiter_open),
      optional(field('recursive_variation_content', $.variation_movetext)),
      field('recursive_variation_delimiter', $.variation_delimiter_close),
    ),

    inline_comment: $ => seq(
      field('comment_delimiter', $.inline_comment_delimiter_open),
      optional(field('comment_content', $.inline_comment_text)),
      field('comment_delimiter', $.inline_comment_delimiter_close),
    ),

    command: $ => seq(
      field('command_delimiter', $.command_delimiter_open),
      $._command_text,
      field('command_delimiter', $.command_delimiter_close),
    ),

    _recursive_inline_comment: $ => seq(
      $._recursive_inline_comment_delimiter_open,
      optional($._recursive_inline_comment_text),
      $._recursive_inline_comment_delimiter_close,
    ),

    // Comment text comes one character at a time (with the white space
    // before it).
    inline_comment_text: $ => repeat1(choice(/[^{}]/, $.command, $._recursive_inline_comment)),

    _recursive_inline_comment_text: $ => repeat1(choice(
      /[^{}]/,
      $.command,
      $._recursive_inline_comment,
    )),

    _command_text: $ => seq(
      field('command_name', $.command_name),
      field('command_parameters', $.command_parameters),
    ),

    command_name: _ => /[0-9A-Za-z]+/,

    command_parameters: _ => /[^\]{}]*/,

    // Digits, an optional suffix letter, then dots and white space.
    move_number: _ => pattern(`[0-9]+[ABab]?[${WHITE_SPACE}${MOVE_NUMBER_DOTS.map(lit).join('')}]+`),

    _san_file: _ => /[a-h]/,

    _san_file_immediate: _ => token.immediate(/[a-h]/),

    _san_rank_promoting: _ => token.immediate(/[18]/),

    _san_rank_nonpromoting: _ => token.immediate(/[2-7]/),

    _san_promotable_piece: _ => token.immediate(pattern(`[${PIECES}]`)),

    _san_major_or_minor_piece: _ => pattern(`[${PIECES}]`),

    _san_capture_symbol: _ => token.immediate(/[:Xx]/),

    _san_promotion_symbol: _ => token.immediate(pattern(EQUALS_SIGN)),

    san_move: $ => seq(
      choice($._san_move_castle, $._san_null_move, $._san_move_piece),
      optional($.check_or_mate_condition),
    ),

    _san_move_piece: $ => choice(
      $._san_move_pawn,
      $._san_drop_pawn,
      $._san_move_major_or_minor_piece,
      $._san_drop_major_or_minor_piece,
    ),

    // A coordinate move that is also a pawn capture is read as the capture.
    lan_move: $ => prec.dynamic(-1, seq(
      $._lan_move_by_coordinates,
      optional($.check_or_mate_condition),
    )),

    _san_rank_any: $ => choice($._san_rank_promoting, $._san_rank_nonpromoting),

    _san_square_any: $ => seq($._san_file, $._san_rank_any),

    _san_square_promoting: $ => seq($._san_file, $._san_rank_promoting),

    _san_square_nonpromoting: $ => seq($._san_file, $._san_rank_nonpromoting),

    _san_square_any_immediate: $ => seq($._san_file_immediate, $._san_rank_any),

    _san_square_promoting_immediate: $ => seq($._san_file_immediate, $._san_rank_promoting),

    _san_square_nonpromoting_immediate: $ => seq($._san_file_immediate, $._san_rank_nonpromoting),

    _san_promotion: $ => seq($._san_promotion_symbol, $._san_promotable_piece),

    // An advance to rank 1 or 8 must name its promotion.
    _san_move_pawn: $ => choice(
      $._san_square_nonpromoting,
      seq($._san_square_promoting, choice($._san_promotable_piece, $._san_promotion)),
      seq(
        choice($._san_file, $._san_square_any),
        optional($._san_capture_symbol),
        $._san_square_nonpromoting_immediate,
      ),
      seq(
        choice($._san_file, $._san_square_any),
        optional($._san_capture_symbol),
        $._san_square_promoting_immediate,
        choice($._san_promotable_piece, $._san_promotion),
      ),
    ),

    // The "@" after a designator follows it directly.
    _san_drop_pawn: $ => choice(
      seq(choice('P', '\u2659', '\u265F\uFE0E'), token.immediate('@'), $._san_square_any_immediate),
      seq('@', $._san_square_any_immediate),
    ),

    _san_move_major_or_minor_piece: $ => seq(
      $._san_major_or_minor_piece,
      optional(choice(
        $._san_file_immediate,
        $._san_rank_any,
        seq($._san_file_immediate, $._san_rank_any),
      )),
      optional($._san_capture_symbol),
      $._san_square_any_immediate,
    ),

    _san_drop_major_or_minor_piece: $ => seq(
      $._san_major_or_minor_piece,
      token.immediate('@'),
      $._san_square_any_immediate,
    ),

    _lan_move_by_coordinates: $ => seq(
      $._san_square_any,
      choice($._san_capture_symbol, token.immediate(pattern(DASH_SIGN))),
      choice(
        $._san_square_nonpromoting_immediate,
        seq(
          $._san_square_promoting_immediate,
          optional(choice($._san_promotable_piece, $._san_promotion)),
        ),
      ),
    ),

    _san_move_castle: _ => pattern(`${ZERO}${DASH_SIGN}${ZERO}(?:${DASH_SIGN}${ZERO})?`),

    _san_null_move: _ => pattern(anyOf([`${DASH_SIGN}${DASH_SIGN}`, '[pP][aA][sS][sS]', `[Zz]${ZERO}`])),

    check_or_mate_condition: _ => token.immediate(pattern(anyOf(['#', `${PLUS_SIGN}${PLUS_SIGN}?`]))),

    annotation: $ => choice(pattern(ANNOTATION), $._novelty_glyph_before_punctuation),

    // White space may stand between the parts of a result; whole results
    // with at most one white-space character in each gap are single tokens.
    result_code: $ => {
      const dash = choice(...literalAndReferences(MINUS));
      const zero = choice('O', '0', 'o');
      const slash = choice(...literalAndReferences(SLASH));
      const half = choice(...literalAndReferences(HALF));
      return choice(
        seq('1', dash, zero),
        seq(zero, dash, '1'),
        seq('1', slash, '2', dash, '1', slash, '2'),
        seq(half, dash, half),
        ...literalAndReferences(STARS),
        pattern(`1${GAP}${DASH_SIGN}${GAP}${ZERO}`),
        pattern(`${ZERO}${GAP}${DASH_SIGN}${GAP}1`),
        pattern(`1${GAP}${SLASH_SIGN}${GAP}2${GAP}${DASH_SIGN}${GAP}1${GAP}${SLASH_SIGN}${GAP}2`),
        pattern(`${HALF_SIGN}${GAP}${DASH_SIGN}${GAP}${HALF_SIGN}`),
      );
    },
  },
});
