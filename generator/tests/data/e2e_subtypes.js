module.exports = grammar({
  name: 'subtypes',
  externals: $ => [$.vext, $._hext],
  supertypes: $ => [$._dflt, $._inner, $._outer],
  rules: {
    program: $ => repeat(choice($._dflt, $._outer, seq('!', $.thing2))),
    _dflt: $ => choice(alias($.p1, $.shared), alias($.p2, $.shared)),
    _inner: $ => choice($.id, $.word2),
    _outer: $ => choice($._inner, $._hid, 'lit', /q+/, alias($.thing, $.fresh),
                        alias($.thing2, $.id), $.vext, $._tok, $._hext),
    _hid: $ => choice($.num, $.word),
    p1: $ => 'p1',
    p2: $ => 'p2',
    thing: $ => 'thing',
    thing2: $ => 'thing2',
    id: $ => /[a-z]+/,
    word2: $ => /[A-Z]+/,
    num: $ => /\d+/,
    word: $ => /_[a-z]+/,
    _tok: $ => /%+/,
  }
});
