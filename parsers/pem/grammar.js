// PEM armor: BEGIN/END blocks of base64 lines, with free text lines between
// them. Labels are not interpreted and the data is not decoded.

module.exports = grammar({
  name: 'pem',

  // Only line ends are white space: a line feed, or CR LF.
  extras: _ => [
    /\r?\n/,
  ],

  rules: {
    pem: $ => repeat(choice($.content, $.comment)),

    content: $ => seq($.header, $.data, $.footer),

    header: $ => seq($.dashes, 'BEGIN', ' ', $.label, $.dashes),

    footer: $ => seq($.dashes, 'END', ' ', $.label, $.dashes),

    data: _ => repeat1(/[+\/0-9A-Za-z]+={0,2}/),

    label: _ => /[^-]+/,

    dashes: _ => /-----/,

    // Any other line. It yields to the dashes of a header or footer and to a
    // CR LF line end.
    comment: _ => token(prec(-1, /[^\n]+/)),
  },
});
