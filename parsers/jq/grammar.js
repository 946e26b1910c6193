// jq programs: an optional module header, imports and includes, function
// definitions and one query.

// Query operators, from the loosest to the tightest binding.
const PREC = {
  and: 1, // "and", comparisons and updates
  funcdef: 2,
  pipe: 3,
  comma: 4,
  alternative: 5,
  or: 6,
  math_low: 7,
  math_high: 8,
  binding: 9,
  optional: 10,
  // Inside terms: a sign takes the following term with its suffixes but
  // without its "?".
  term_optional: 11,
  term: 12,
  unary: 13,
  suffix: 14,
};

module.exports = grammar({
  name: 'jq',

  extras: $ => [
    /[\t-\r ]/,
    $.comment,
  ],

  word: $ => $.keyword,

  conflicts: $ => [
    [$.programbody, $.query],
  ],

  rules: {
    program: $ => seq(optional($.moduleheader), $.programbody),

    // The word token: a keyword word where no keyword is expected.
    keyword: _ => token(choice(
      '__loc__', 'and', 'as', 'break', 'catch', 'def', 'elif', 'else', 'end',
      'foreach', 'if', 'import', 'include', 'label', 'module', 'or', 'reduce',
      'then', 'try',
    )),

    moduleheader: $ => seq('module', $.constobject, ';'),

    programbody: $ => seq(
      repeat($.import_),
      choice(repeat1($.funcdef), $.query),
    ),

    import_: $ => choice(
      seq('import', $.string, 'as', $._tokIdentVariable, optional($.constobject), ';'),
      seq('include', $.string, optional($.constobject), ';'),
    ),

    funcdef: $ => seq(
      'def',
      $.identifier,
      optional($.funcdefargs),
      ':',
      $.query,
      ';',
    ),

    funcdefargs: $ => seq(
      '(',
      $._tokIdentVariable,
      repeat(seq(';', $._tokIdentVariable)),
      ')',
    ),

    _tokIdentVariable: $ => choice($.identifier, $.variable),

    query: $ => choice(
      prec(PREC.term, field('term', $._term)),
      seq($.funcdef, prec.right(PREC.funcdef, $.query)),
      prec.right(PREC.pipe, field('chained_query', seq($.query, '|', $.query))),
      prec(PREC.binding, field('chained_binding', seq($.binding, '|', $.query))),
      field('reduce', seq(
        'reduce', $._term, 'as', choice($._pattern, $.variable),
        '(', $.query, ';', $.query, ')',
      )),
      field('foreach_1', seq(
        'foreach', $._term, 'as', choice($._pattern, $.variable),
        '(', $.query, ';', $.query, ')',
      )),
      field('foreach_2', seq(
        'foreach', $._term, 'as', choice($._pattern, $.variable),
        '(', $.query, ';', $.query, ';', $.query, ')',
      )),
      field('if_statement', seq(
        'if', $.query, 'then', $.query, repeat($.elif), optional($.else), 'end',
      )),
      prec.right(field('try_catch', seq('try', $.query, optional($.catch)))),
      prec.right(field('label', seq('label', $.variable, '|', $.query))),
      prec(PREC.optional, field('optional', seq($.query, '?'))),
      prec.left(PREC.comma, field('comma_sep_query', seq($.query, ',', $.query))),
      prec.right(PREC.alternative, field('alternative', seq($.query, '//', $.query))),
      prec.left(PREC.or, field('boolean_or', seq($.query, 'or', $.query))),
      prec.right(PREC.and, field('boolean_and', seq($.query, 'and', $.query))),
      field('math', choice(
        prec.left(PREC.math_low, seq($.query, $._tokMathLow, $.query)),
        prec.left(PREC.math_high, seq($.query, $._tokMathHigh, $.query)),
      )),
      prec.right(PREC.and, field('update', seq($.query, $._tokUpdateOp, $.query))),
      prec.right(PREC.and, field('compare', seq($.query, $._tokCompareOp, $.query))),
    ),

    binding: $ => seq($._term, 'as', $._bindpatterns),

    _bindpatterns: $ => seq(
      choice($._pattern, $.variable),
      repeat(seq('?//', choice($._pattern, $.variable))),
    ),

    _pattern: $ => choice(
      seq('[', $.arraypatterns, ']'),
      seq('{', $.objectpatterns, '}'),
    ),

    arraypatterns: $ => seq(
      choice($._pattern, $.variable),
      repeat(seq(',', choice($._pattern, $.variable))),
    ),

    objectpatterns: $ => seq(
      $.objectpattern,
      repeat(seq(',', $.objectpattern)),
    ),

    objectpattern: $ => choice(
      $.variable,
      seq(choice($.objectkey, $.string), ':', choice($._pattern, $.variable)),
      seq('(', $.query, ')', ':', choice($._pattern, $.variable)),
    ),

    _term: $ => choice(
      '.',
      alias('..', $.recurse),
      'null',
      'true',
      'false',
      $.number,
      $.string,
      $.format,
      $.variable,
      $.index,
      field('function', $.funcname),
      field('function', seq($.funcname, '(', $.args, ')')),
      field('empty_array', seq('[', ']')),
      field('empty_object', seq('{', '}')),
      field('array', seq('[', $.query, ']')),
      field('object', seq('{', $.objectkeyvals, '}')),
      field('object_2', seq('{', $.objectkeyvals, ',', '}')),
      field('query_within_parens', seq('(', $.query, ')')),
      prec(PREC.suffix, field('array_access', seq('.', $.suffix))),
      prec(PREC.suffix, field('object_param', seq('.', $.string))),
      prec(PREC.suffix, field('term_with_object_access', seq($._term, $.index))),
      prec(PREC.suffix, seq($._term, $.suffix)),
      prec(PREC.suffix, seq($._term, '.', $.suffix)),
      prec(PREC.suffix, seq($._term, '.', $.string)),
      prec(PREC.term_optional, seq($._term, '?')),
      prec(PREC.unary, field('unary_plus', seq('+', $._term))),
      prec(PREC.unary, field('unary_minus', seq('-', $._term))),
      field('break_statement', seq('break', $.variable)),
    ),

    funcname: $ => $._IDENT,

    suffix: $ => choice(
      seq('[', optional($.query), ']'),
      seq('[', $.query, ':', optional($.query), ']'),
      seq('[', ':', $.query, ']'),
    ),

    args: $ => seq(optional(seq($.args, ';')), $.query),

    elif: $ => seq('elif', $.query, 'then', $.query),

    else: $ => seq('else', $.query),

    // The query of a catch is one term with its "?".
    catch: $ => prec(PREC.binding, seq('catch', $.query)),

    objectkeyvals: $ => seq(optional(seq($.objectkeyvals, ',')), $.objectkeyval),

    objectkeyval: $ => choice(
      $.objectkey,
      $.string,
      seq(choice($.objectkey, $.string), ':', $.objectval),
      seq('(', $.query, ')', ':', $.objectval),
    ),

    objectkey: $ => choice($.identifier, $.keyword, $.variable),

    objectval: $ => seq($._term, repeat(seq('|', $._term))),

    constterm: $ => choice(
      $.constobject,
      $.constarray,
      $.number,
      $.string,
      'null',
      'true',
      'false',
    ),

    constobject: $ => seq(
      '{',
      optional(seq($.constobjectkeyval, repeat(seq(',', $.constobjectkeyval)))),
      '}',
    ),

    constobjectkeyval: $ => seq(
      choice($.identifier, $.keyword, $.string),
      ':',
      $.constterm,
    ),

    constarray: $ => seq(
      '[',
      optional(seq($.constterm, repeat(seq(',', $.constterm)))),
      ']',
    ),

    string: $ => seq(optional($.format), $._QQSTRING),

    identifier: _ => /([A-Za-z_][0-9A-Za-z_]*::)*[A-Za-z_][0-9A-Za-z_]*/,

    variable: _ => /\$[A-Za-z_][0-9A-Za-z_]*/,

    _tokMathLow: _ => choice('+', '-'),

    _tokMathHigh: _ => choice('*', '/', '%'),

    _tokUpdateOp: _ => choice('|=', '+=', '-=', '*=', '/=', '//=', '%=', '='),

    _tokCompareOp: _ => choice('==', '!=', '>=', '<=', '>', '<'),

    index: $ => seq('.', $.identifier),

    format: _ => /@[0-9A-Za-z_]+/,

    number: _ => /[+-]?[0-9]+/,

    _QQSTRING: $ => seq('"', optional($._inner_string), '"'),

    _inner_string: $ => repeat1(choice(prec.left($._string_content), $.string_interp)),

    string_interp: $ => seq('\\(', $.query, ')'),

    _string_content: $ => repeat1(choice(token.immediate(prec(1, /[^"\\\n]+/)), $._escape_sequence)),

    _escape_sequence: _ => token.immediate(/\\["\/\\bfnrtu]/),

    _IDENT: $ => /([A-Za-z_][0-9A-Za-z_]*::)*[A-Za-z_][0-9A-Za-z_]*/,

    comment: _ => /#[^\n]*/,
  },
});
