// Tags (TODO:, FIXME(user):), web addresses and plain text inside one
// source-code comment. Nothing is skipped: every white-space character is a
// token of its own, so that a web address can be told from the white space
// or punctuation that ends it. Tag names come from the external scanner,
// which accepts one only when the rest of a tag follows on the same line.

// The characters that may end a web address.
const URI_STOP = '!"\'),.:;>?\\\\\\]`}';
const URI_CHAR = `[^\\t-\\r ${URI_STOP}]`;

module.exports = grammar({
  name: 'comment',

  extras: $ => [/\s/],

  externals: $ => [
    $.name,
    $.invalid_token,
  ],

  rules: {
    source: $ => repeat(choice(
      $.tag,
      $._full_uri,
      alias($._text, 'text'),
    )),

    tag: $ => seq(
      $.name,
      optional($._user),
      ':',
    ),

    _user: $ => seq('(', alias(/[^()]+/, $.user), ')'),

    // A web address is followed by white space, by a character that ends
    // it, or by the end of the comment. A stop character after it always
    // belongs to the address item.
    _full_uri: $ => prec.right(seq(
      $.uri,
      optional(choice(/\s/, alias($._uri_stop_char, 'text'))),
    )),

    uri: $ => new RegExp(`https?:\\/\\/(${URI_CHAR}|[${URI_STOP}]${URI_CHAR})+`),

    _text: $ => choice(
      /[^\t-\r :()\/'"`<\[{.,;!?\\}\]>\-]+/,
      '/', '\'', '"', '`', '<', '[', '{', '.', ',', ';', '!', '?', '\\',
      '}', ']', '>', '-',
      $._stop_char,
    ),

    _stop_char: $ => choice(':', '(', ')'),

    _uri_stop_char: $ => choice(
      '!', '"', '\'', ')', ',', '.', ':', ';', '>', '?', '\\', ']', '`', '}',
    ),
  },
});
