// RTF documents of one dialect: a fixed header (font, file and colour
// tables), then text units with their formatting, paragraph and page
// settings, and hyperlink fields. Every known control word is a token of its
// own; there is no generic group or control word.

// A control word with an unsigned numeric parameter. The backslash is
// written as a hexadecimal escape: the pattern dialect reads a backslash
// pair followed by "s", "w" or "d" as a character class.
const word = name => new RegExp('\\x5c' + name + '[0-9]+');

const SPECIAL_WORDS = [
  '\\chdate', '\\chdpl', '\\chdpa', '\\chtime', '\\chpgn', '\\sectnum', '\\chftn', '\\chatn',
  '\\chftnsep', '\\chftnsepc', '\\cell', '\\nestcell', '\\row', '\\nestrow', '\\par', '\\page',
  '\\column', '\\line',
];

const SPECIAL_WORDS_2 = ['\\softpage', '\\softcol', '\\softline'];

const SPECIAL_WORDS_3 = [
  '\\tab', '\\emdash', '\\endash', '\\emspace', '\\enspace', '\\qmspace', '\\bullet', '\\lquote',
  '\\rquote', '\\ldblquote', '\\rdblquote', '\\|', '\\~', '\\-', '\\_', '\\:', '\\*', '\\\'hh',
  '\\ltrmark', '\\rtlmark', '\\zwbo', '\\zwnbo', '\\zwj', '\\zwnj',
];

const THEME_COLORS = [
  '\\cmaindarkone', '\\cmainlightone', '\\cmaindarktwo', '\\cmainlighttwo', '\\caccentone',
  '\\caccenttwo', '\\caccentthree', '\\caccentfour', '\\caccentfive', '\\caccentsix',
  '\\chyperlink', '\\cfollowedhyperlink', '\\cbackgroundone', '\\ctextone', '\\cbackgroundtwo',
  '\\ctexttwo',
];

// The unreserved and reserved characters of a URI.
const URL_CHAR = "[a-zA-Z0-9\\-._~:/?#\\[\\]@!$&'()*+,;=]";

module.exports = grammar({
  name: 'rtf',

  extras: $ => ['\n'],

  rules: {
    document: $ => seq('{', $._document_header, optional($._document_area), '}'),

    _document_header: $ => seq(
      '\\rtf1',
      optional('\\fbidis'),
      $._header_character_set,
      optional($._from),
      optional(word('cocoatextscaling')),
      optional(word('cocoaplatform')),
      optional($.fonttbl),
      optional($._filetbl),
      optional($.colortbl),
      optional($._expcolortbl),
    ),

    _header_character_set: $ => seq(
      choice('\\ansi', '\\mac', '\\pc', '\\pca', '\\ansicpg', '\\cpg', '\\cpgid'),
      word('ansicpg'),
      optional(word('cocoartf')),
    ),

    _from: $ => choice('\\fromtext', '\\fromhtml'),

    // Font table

    fonttbl: $ => seq('{\\fonttbl', repeat(choice($.fontinfo, $._fontinfo_alt)), '}'),

    fontinfo: $ => seq(
      optional($._themefont),
      word('f'),
      $._fontFamilyBloq,
      optional(seq('\\fcharset', field('charset', $.charset))),
      optional(word('fprq')),
      optional($._panose),
      optional($._nontaggedname),
      optional($._fontemb),
      optional(word('cpg')),
      ' ',
      $.fontname,
      optional($._fontaltname),
      ';',
    ),

    _fontinfo_alt: $ => seq('{', $.fontinfo, '}'),

    _themefont: $ => choice(
      '\\flomajor', '\\fhimajor', '\\fdbmajor', '\\fbimajor',
      '\\flominor', '\\fhiminor', '\\fbdminor', '\\fbiminor',
    ),

    _fontFamilyBloq: $ => seq('\\f', field('fontFamily', $.fontFamily)),

    fontFamily: $ => choice('nil', 'roman', 'swiss', 'modern', 'script', 'decor', 'tech', 'bidi'),

    _panose: $ => seq('{\\*', '\\panose', $._data, '}'),

    _nontaggedname: $ => seq('{\\*', '\\fname', $._static_PCDATA, ';}'),

    fontname: $ => /[A-Za-z0-9\-_ \t-\r]+/,

    _fontaltname: $ => seq('{\\*', '\\falt', $._static_PCDATA, '}'),

    _fontemb: $ => seq('{\\*', '\\fontemb', $._fonttype, optional($._fontfname), optional($._data), '}'),

    _fonttype: $ => choice('\\ftnil', '\\fttruetype'),

    _fontfname: $ => seq('{\\*', '\\fontfile', word('cpg'), $._static_PCDATA, '}'),

    // File table

    _filetbl: $ => seq('{\\*', '\\filetbl', repeat1(seq('{', $._fileinfo, '}')), '}'),

    _fileinfo: $ => seq(
      '\\file',
      word('fid'),
      optional(word('frelative')),
      optional(word('fosnum')),
      repeat1($._filesource),
      optional($._filename),
    ),

    _filesource: $ => choice(
      '\\fvalidmac', '\\fvaliddos', '\\fvalidntfs', '\\fvalidhpfs', '\\fnetwork', '\\fnonfilesys',
    ),

    _filename: $ => $._static_PCDATA,

    // Colour tables

    colortbl: $ => seq('{\\colortbl', repeat1(choice(';', $._colordef)), '}'),

    _colordef: $ => choice(
      seq($.colorvalue, ';'),
      seq($._themecolor, word('ctint'), word('cshade'), optional($.colorvalue), ';'),
    ),

    colorvalue: $ => seq(
      '\\red', field('red', $.staticNumberLiteral),
      '\\green', field('green', $.staticNumberLiteral),
      '\\blue', field('blue', $.staticNumberLiteral),
    ),

    _themecolor: $ => choice(...THEME_COLORS),

    _expcolortbl: $ => seq(
      '{\\*',
      '\\expandedcolortbl',
      ';;',
      repeat(choice(
        seq(choice('\\cssrgb', '\\cspthree', '\\csgenericrgb'), word('c'), word('c'), word('c'), ';'),
        seq('\\csgray', word('c'), word('c'), ';'),
      )),
      '}',
    ),

    // Destination data

    _data: $ => choice($._spec, $._bookmark, $._static_PCDATA),

    _spec: $ => choice(
      ...SPECIAL_WORDS,
      word('lbr'),
      ...SPECIAL_WORDS_2,
      word('softlheight'),
      ...SPECIAL_WORDS_3,
    ),

    _bookmark: $ => choice($._bookstart, $._bookend),

    _bookstart: $ => seq(
      '{\\*',
      '\\bkmkstart',
      optional(seq(word('bkmkcolf'), word('bkmkcoll'))),
      $._static_PCDATA,
      '}',
    ),

    _bookend: $ => seq('{\\*', '\\bkmkend', $._static_PCDATA, '}'),

    // Body

    _document_area: $ => repeat1(choice($._repeatDocument_area, $._fieldArea, $.textUnit)),

    _repeatDocument_area: $ => choice(
      seq(
        $._paperTbl,
        optional($._formatingProperties),
        optional($.parTbl),
        choice($._fieldArea, $.textUnit),
      ),
      seq($._formatingProperties, optional($.parTbl), choice($._fieldArea, $.textUnit)),
      seq($.parTbl, choice($._fieldArea, $.textUnit)),
    ),

    _fieldArea: $ => seq('{\\field', $._fieldinst, $._fieldslt, '}'),

    _fieldinst: $ => seq('{\\*', '\\fldinst', $._hyperlinkUnit, '}'),

    _fieldslt: $ => seq('{\\fldrslt', ' ', repeat1($.textUnit), $.endHyperlink),

    endHyperlink: $ => '}',

    _hyperlinkUnit: $ => seq('{HYPERLINK "', $.hyperlink, '"}'),

    _textUnitParameters: $ => prec.right(repeat1(seq(
      repeat1(choice(
        $._textUnit_config,
        $.boldEnabled,
        $.boldDisabled,
        $.italicEnabled,
        $.italicDisabled,
        $.underlineEnabled,
        $.underlineDisabled,
        $._underlineColorIndex,
        $.strikeEnabled,
        $.strikeDisabled,
        $._strikeColorIndex,
      )),
      ' ',
    ))),

    // A text unit holds one content element: the next one starts a new unit.
    _textUnitVisibleInformation: $ => prec.left(repeat1(choice(
      $.textUnitContent,
      $._textUnitEmoji,
      $._textSpecialChar,
    ))),

    _textUnitInformation: $ => seq($._textUnitVisibleInformation, optional('\n')),

    hyperlink: $ => $._static_URL_literal,

    textUnit: $ => seq(optional($._textUnitParameters), $._textUnitInformation),

    parTbl: $ => repeat1(choice($._par_config, $.alignmentConfig)),

    _formatingProperties: $ => prec.right(repeat1(word('deftab'))),

    _paperTbl: $ => prec.right(repeat1($._paper_config)),

    _paper_config: $ => choice(
      word('paperw'), word('paperh'), word('margl'), word('margr'),
      word('vieww'), word('viewh'), word('viewkind'),
    ),

    _par_config: $ => choice(
      '\\pard',
      word('tx'),
      '\\pardirnatural',
      word('pardeftab'),
      word('ri'),
      word('partightenfactor'),
      seq('\\sl', field('lineSpacing', $.lineSpacing)),
      seq('\\slleading', field('lineGap', $.lineGap)),
    ),

    lineSpacing: $ => $._static_int_number_literal,

    lineGap: $ => $._static_int_number_literal,

    alignmentConfig: $ => choice(/\\ql/, /\\qc/, /\\qr/, /\\qj/),

    _textUnit_config: $ => choice(
      seq('\\f', field('fontIndex', $.fontIndex)),
      seq('\\fs', field('fontSize', $.fontSize)),
      seq('\\fsmilli', field('fontSizeMillimeters', $.fontSizeMillimeters)),
      seq('\\cf', field('colorFontIndex', $.colorFontIndex)),
      seq('\\dn', field('positionDown', $.positionDown)),
      seq('\\up', field('positionUp', $.positionUp)),
      word('cb'),
      word('expnd'),
      word('expndtw'),
      word('kerning'),
      word('outl'),
      word('strokewidth'),
      word('strokec'),
    ),

    textUnitContent: $ => $._commonTextUnitContent,

    _commonTextUnitContent: $ => choice(
      /[\t\x20-\x5b\x5d-\x7a\x7c\x7e]+/,
      '\\\n',
      /\\[!-$&-*,;-<>-?E\[-^`-bfnrtv{-~]/,
      '\\',
    ),

    _textUnitEmoji: $ => prec.left(repeat1($._unicodeBlock)),

    _unicodeBlock: $ => seq(optional(word('uc')), '\\u', field('unicode', $.unicode), ' '),

    _textSpecialChar: $ => prec.left(repeat1($._specialCharBlock)),

    _specialCharBlock: $ => seq('\\\'', field('specialChar', $.specialChar)),

    // Numbers

    charset: $ => /[0-9]+/,

    specialChar: $ => /[0-9A-Fa-f]{1,2}/,

    boldEnabled: $ => '\\b',
    boldDisabled: $ => '\\b0',
    italicEnabled: $ => '\\i',
    italicDisabled: $ => '\\i0',
    underlineEnabled: $ => '\\ul',
    underlineDisabled: $ => token(choice('\\ul0', '\\ulnone')),
    _underlineColorIndex: $ => word('ulc'),
    strikeEnabled: $ => '\\strike',
    strikeDisabled: $ => '\\striked0',
    _strikeColorIndex: $ => word('strikec'),

    _static_int_number_literal: $ => /-?[0-9]+/,

    _static_PCDATA: $ => /[^\x00;\\{}]+/,

    _static_URL_literal: $ => new RegExp(
      '([a-zA-Z]+://)?[a-zA-Z0-9\\-._][a-zA-Z0-9\\-_]*\\.[a-zA-Z0-9\\-._]' + URL_CHAR + '+',
    ),

    unicode: $ => /[0-9]+/,

    staticNumberLiteral: $ => /[0-9]+/,

    fontIndex: $ => $._static_int_number_literal,
    fontSize: $ => $._static_int_number_literal,
    fontSizeMillimeters: $ => $._static_int_number_literal,
    colorFontIndex: $ => $._static_int_number_literal,
    positionDown: $ => $._static_int_number_literal,
    positionUp: $ => $._static_int_number_literal,
  },
});
