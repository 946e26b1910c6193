// XML document type definitions written as external subsets. Nothing is
// skipped: white space is the token `_S` wherever the XML productions allow
// it. Processing-instruction targets and content and comments come from the
// external scanner.

module.exports = grammar({
  name: 'dtd',

  extras: _ => [],

  externals: $ => [
    $.PITarget,
    $._pi_content,
    $.Comment,
  ],

  word: $ => $.Name,

  supertypes: $ => [
    $._markupdecl,
    $._AttType,
    $._EnumeratedType,
    $._EntityDecl,
    $._Reference,
  ],

  rules: {
    extSubset: $ => seq(optional($.TextDecl), repeat1($._extSubsetDecl)),

    TextDecl: $ => seq(
      '<?',
      'xml',
      $._VersionInfo,
      optional($._EncodingDecl),
      optional($._S),
      '?>',
    ),

    _extSubsetDecl: $ => choice($._markupdecl, $.conditionalSect, $._DeclSep),

    conditionalSect: $ => seq(
      '<![',
      optional($._S),
      choice('IGNORE', 'INCLUDE', $.PEReference),
      optional($._S),
      '[',
      repeat($._extSubsetDecl),
      ']]>',
    ),

    _markupdecl: $ => choice(
      $.elementdecl,
      $.AttlistDecl,
      $._EntityDecl,
      $.NotationDecl,
      $.PI,
      $.Comment,
    ),

    _DeclSep: $ => choice($.PEReference, $._S),

    elementdecl: $ => seq(
      '<!',
      'ELEMENT',
      $._S,
      choice($.Name, $.PEReference),
      $._S,
      $.contentspec,
      optional($._S),
      '>',
    ),

    contentspec: $ => choice('EMPTY', 'ANY', $.Mixed, $.children, $.PEReference),

    Mixed: $ => seq(
      '(',
      optional($._S),
      choice(
        // Once alternatives follow the first item, the star is required.
        seq(
          choice('#PCDATA', $.PEReference),
          repeat1(seq(
            optional($._S),
            '|',
            optional($._S),
            choice($.Name, $.PEReference),
          )),
          optional($._S),
          repeat(seq($.PEReference, optional($._S))),
          ')',
          '*',
        ),
        seq(
          '#PCDATA',
          optional($._S),
          repeat(seq($.PEReference, optional($._S))),
          ')',
          optional('*'),
        ),
        seq(
          $.PEReference,
          repeat1(seq($.PEReference, optional($._S))),
          ')',
          optional('*'),
        ),
      ),
    ),

    children: $ => seq($._choice, optional(choice('*', '?', '+'))),

    // A group that begins with a parameter-entity reference and a bar is a
    // choice of children: its closing star is optional.
    _cp: $ => prec(1, seq(
      choice($.Name, $.PEReference, $._choice),
      optional(choice('*', '?', '+')),
    )),

    // Commas and bars may be mixed within one group.
    _choice: $ => seq(
      '(',
      optional($._S),
      $._cp,
      repeat(seq(optional($._S), choice(',', '|'), optional($._S), $._cp)),
      repeat(seq(optional($._S), $.PEReference)),
      optional($._S),
      ')',
    ),

    AttlistDecl: $ => seq(
      '<!',
      'ATTLIST',
      $._S,
      choice($.Name, $.PEReference),
      // A parameter-entity reference after white space stands for attribute
      // definitions of its own, not for the name of one.
      repeat(choice($.AttDef, prec(1, seq($._S, $.PEReference)))),
      optional($._S),
      '>',
    ),

    // White space after the type leads to the default declaration.
    AttDef: $ => prec.right(seq(
      $._S,
      choice($.Name, $.PEReference),
      $._S,
      $._AttType,
      optional(seq($._S, $.DefaultDecl)),
    )),

    _AttType: $ => choice(
      $.PEReference,
      $.StringType,
      $.TokenizedType,
      $._EnumeratedType,
    ),

    StringType: _ => 'CDATA',

    TokenizedType: _ => /ID|IDREF|IDREFS|ENTITY|ENTITIES|NMTOKEN|NMTOKENS/,

    // Placed after `TokenizedType`, so that an attribute type that is also a
    // name (ID, ENTITY) is the tokenized type.
    Name: _ => /[A-Z_a-z][\-.0-9:A-Z_a-z\x{B7}]*/,

    _EnumeratedType: $ => choice($.Enumeration, $.NotationType),

    NotationType: $ => seq(
      'NOTATION',
      $._S,
      '(',
      optional($._S),
      choice($.Name, $.PEReference),
      repeat(seq(
        optional($._S),
        '|',
        optional($._S),
        choice($.PEReference, $.Name),
      )),
      optional($._S),
      ')',
    ),

    Enumeration: $ => seq(
      '(',
      optional($._S),
      $.Nmtoken,
      repeat(seq(optional($._S), '|', optional($._S), $.Nmtoken)),
      optional($._S),
      ')',
    ),

    DefaultDecl: $ => choice(
      '#REQUIRED',
      '#IMPLIED',
      seq(optional(seq('#FIXED', $._S)), $.AttValue),
      $.PEReference,
    ),

    _EntityDecl: $ => choice($.GEDecl, $.PEDecl),

    GEDecl: $ => seq(
      '<!',
      'ENTITY',
      $._S,
      choice($.Name, $.PEReference),
      $._S,
      choice($.EntityValue, seq($.ExternalID, optional($.NDataDecl))),
      optional($._S),
      '>',
    ),

    PEDecl: $ => seq(
      '<!',
      'ENTITY',
      $._S,
      '%',
      $._S,
      $.Name,
      $._S,
      choice($.EntityValue, $.ExternalID),
      optional($._S),
      '>',
    ),

    EntityValue: $ => choice(
      seq(
        '"',
        field('content', repeat(choice(/[^\x{0}"%&<]/, $.PEReference, $._Reference))),
        '"',
      ),
      seq(
        '\'',
        field('content', repeat(choice(/[^\x{0}%&'<]/, $.PEReference, $._Reference))),
        '\'',
      ),
    ),

    NDataDecl: $ => seq($._S, 'NDATA', $._S, choice($.Name, $.PEReference)),

    NotationDecl: $ => seq(
      '<!',
      'NOTATION',
      $._S,
      choice($.Name, $.PEReference),
      $._S,
      choice($.ExternalID, $.PublicID),
      optional($._S),
      '>',
    ),

    PEReference: $ => seq('%', $.Name, ';'),

    _S: _ => /[\t\n\r ]+/,

    Nmtoken: _ => /[\-.0-9:A-Z_a-z\x{B7}]+/,

    _Reference: $ => choice($.EntityRef, $.CharRef),

    EntityRef: $ => seq('&', $.Name, ';'),

    CharRef: _ => choice(
      seq('&#', /[0-9]+/, ';'),
      seq('&#x', /[0-9A-Fa-f]+/, ';'),
    ),

    AttValue: $ => choice(
      seq('"', field('content', repeat(choice(/[^\x{0}"&<]/, $._Reference))), '"'),
      seq('\'', field('content', repeat(choice(/[^\x{0}&'<]/, $._Reference))), '\''),
    ),

    ExternalID: $ => choice(
      seq('SYSTEM', $._S, $.SystemLiteral),
      seq('PUBLIC', $._S, $.PubidLiteral, $._S, $.SystemLiteral),
    ),

    // In a notation declaration, white space after a public identifier
    // leads to the end of the declaration.
    PublicID: $ => prec(1, seq(choice('PUBLIC', $.PEReference), $._S, $.PubidLiteral)),

    SystemLiteral: $ => choice(
      seq('"', alias(/[^\x{0}"]*/, $.URI), '"'),
      seq('\'', alias(/[^\x{0}']*/, $.URI), '\''),
    ),

    PubidLiteral: _ => choice(
      seq('"', /[\n\r !#-%'-;=?-Z_a-z]*/, '"'),
      seq('\'', /[\n\r !#-%(-;=?-Z_a-z]*/, '\''),
    ),

    _VersionInfo: $ => seq(
      $._S,
      'version',
      $._Eq,
      choice(seq('"', $.VersionNum, '"'), seq('\'', $.VersionNum, '\'')),
    ),

    VersionNum: _ => /1\.[0-9]+/,

    _EncodingDecl: $ => seq(
      $._S,
      'encoding',
      $._Eq,
      choice(seq('"', $.EncName, '"'), seq('\'', $.EncName, '\'')),
    ),

    EncName: _ => /[A-Za-z][\-.0-9A-Z_a-z]*/,

    PI: $ => seq(
      '<?',
      $.PITarget,
      choice('?>', seq($._S, $._pi_content, '?>')),
    ),

    _Eq: $ => seq(optional($._S), '=', optional($._S)),
  },
});
