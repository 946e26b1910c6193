// A synthetic grammar of adjustable size for timing the generator.
//
//   module.exports = require('./synth.js')(modules)
//   module.exports = require('./synth.js')(modules, { sharedTypes: true })
//   module.exports = require('./synth.js')(modules, { sharedTypes: true, contexts: k })
//
// The core is a small C-like language: statements, blocks, eighteen
// precedence levels, calls, members, subscripts, arrow functions, strings,
// comments as extras, supertypes, an inlined rule, an identifier word token
// whose keywords are extracted, and two declared conflicts (an arrow
// function's parameters against a parenthesized expression, an array
// against an array pattern). Every "module" adds its own keyword set, a
// declaration with typed parameters, a type sub-language (generics, arrays,
// tuples, function types), a record declaration with fields, two statements
// and a special expression form, some of them aliased to shared node names.
// With sharedTypes every module uses module 0's type sub-language, which
// gives fewer symbols per parse state. The parse-state count grows about
// linearly with the number of modules (about 320 states per module).
//
// With `contexts: k`, k bracketed expression lists are added, each closed
// by a token of its own; the closing tokens all match `)` (with different
// precedences), so no state of one context merges with one of another. Each
// context adds about 430 states and three symbols: many states for few
// symbols.

'use strict';

const PREC = {
  assign: 1,
  arrow: 2,
  conditional: 3,
  or: 4,
  and: 5,
  bit_or: 6,
  bit_xor: 7,
  bit_and: 8,
  equality: 9,
  relational: 10,
  shift: 11,
  additive: 12,
  multiplicative: 13,
  exponent: 14,
  unary: 15,
  postfix: 16,
  call: 17,
  member: 18,
};

const BINARY = [
  ['||', PREC.or, 'left'],
  ['&&', PREC.and, 'left'],
  ['|', PREC.bit_or, 'left'],
  ['^', PREC.bit_xor, 'left'],
  ['&', PREC.bit_and, 'left'],
  ['==', PREC.equality, 'left'],
  ['!=', PREC.equality, 'left'],
  ['<', PREC.relational, 'left'],
  ['<=', PREC.relational, 'left'],
  ['>', PREC.relational, 'left'],
  ['>=', PREC.relational, 'left'],
  ['<<', PREC.shift, 'left'],
  ['>>', PREC.shift, 'left'],
  ['+', PREC.additive, 'left'],
  ['-', PREC.additive, 'left'],
  ['*', PREC.multiplicative, 'left'],
  ['/', PREC.multiplicative, 'left'],
  ['%', PREC.multiplicative, 'left'],
  ['**', PREC.exponent, 'right'],
];

const WORDS = ['alpha', 'bravo', 'charlie', 'delta', 'echo', 'foxtrot', 'golf',
  'hotel', 'india', 'juliet', 'kilo', 'lima', 'mike', 'november', 'oscar',
  'papa', 'quebec', 'romeo', 'sierra', 'tango', 'uniform', 'victor',
  'whiskey', 'xray', 'yankee', 'zulu'];

function commaSep(rule) {
  return optional(commaSep1(rule));
}

function commaSep1(rule) {
  return seq(rule, repeat(seq(',', rule)), optional(','));
}

function moduleRules(i, sharedTypes) {
  const w = WORDS[i % WORDS.length] + (i >= WORDS.length ? String(Math.floor(i / WORDS.length)) : '');
  const m = `m${i}`;
  // The type sub-language: the module's own, or module 0's for all.
  const t = sharedTypes ? 'm0' : m;
  const ownTypes = !sharedTypes || i === 0;
  const r = {};

  r[`${m}_declaration`] = $ => seq(
    optional(`${w}_pub`),
    `${w}_def`,
    field('name', $.identifier),
    optional(field('type_parameters', $[`${m}_type_parameters`])),
    field('parameters', $[`${m}_parameters`]),
    optional(seq('->', field('return_type', $[`${t}_type`]))),
    field('body', $.block),
  );

  r[`${m}_type_parameters`] = $ => seq(
    '<',
    commaSep1(seq(
      field('name', alias($.identifier, $.type_identifier)),
      optional(seq(':', field('bound', $[`${t}_type`]))),
    )),
    '>',
  );

  r[`${m}_parameters`] = $ => seq(
    '(',
    commaSep(seq(
      optional(`${w}_mut`),
      field('pattern', $.pattern),
      optional(seq(':', field('type', $[`${t}_type`]))),
      optional(seq('=', field('default', $.expression))),
    )),
    ')',
  );

  if (ownTypes) r[`${m}_type`] = $ => choice(
    alias($.identifier, $.type_identifier),
    $[`${t}_generic_type`],
    $[`${t}_array_type`],
    $[`${t}_tuple_type`],
    $[`${t}_function_type`],
    prec.right(seq(`${w}_ref`, $[`${t}_type`])),
  );

  if (ownTypes) r[`${m}_generic_type`] = $ => seq(
    field('name', alias($.identifier, $.type_identifier)),
    '<',
    commaSep1(field('argument', $[`${t}_type`])),
    '>',
  );

  if (ownTypes) r[`${m}_array_type`] = $ => prec(1, seq(
    field('element', $[`${t}_type`]),
    '[',
    optional(field('size', $.expression)),
    ']',
  ));

  if (ownTypes) r[`${m}_tuple_type`] = $ => seq('(', commaSep($[`${t}_type`]), ')');

  if (ownTypes) r[`${m}_function_type`] = $ => prec.right(seq(
    `${w}_fn`,
    '(',
    commaSep($[`${t}_type`]),
    ')',
    optional(seq('->', field('return_type', $[`${t}_type`]))),
  ));

  r[`${m}_record`] = $ => seq(
    `${w}_record`,
    field('name', alias($.identifier, $.type_identifier)),
    optional(field('type_parameters', $[`${m}_type_parameters`])),
    '{',
    repeat(field('member', choice(
      $[`${m}_field`],
      $[`${m}_declaration`],
    ))),
    '}',
  );

  r[`${m}_field`] = $ => seq(
    field('name', alias($.identifier, $.field_identifier)),
    ':',
    field('type', $[`${t}_type`]),
    optional(seq('=', field('value', $.expression))),
    ';',
  );

  r[`${m}_let`] = $ => seq(
    `${w}_let`,
    field('pattern', $.pattern),
    optional(seq(':', field('type', $[`${t}_type`]))),
    optional(seq('=', field('value', $.expression))),
    ';',
  );

  r[`${m}_loop`] = $ => seq(
    `${w}_loop`,
    optional(seq('@', field('label', $.identifier))),
    choice(
      seq(field('pattern', $.pattern), `${w}_in`, field('iterable', $.expression)),
      field('condition', $.expression),
    ),
    field('body', $.block),
    optional(seq(`${w}_then`, field('alternative', $.block))),
  );

  r[`${m}_special`] = $ => prec(PREC.call, seq(
    `${w}_op`,
    optional(seq('<', commaSep1($[`${t}_type`]), '>')),
    '(',
    commaSep($.expression),
    ')',
  ));

  return r;
}

module.exports = function synth(modules, options = {}) {
  const sharedTypes = Boolean(options.sharedTypes);
  const mods = [];
  for (let i = 0; i < modules; i++) mods.push(moduleRules(i, sharedTypes));
  const moduleRuleSet = Object.assign({}, ...mods);
  const n = (suffix) => mods.map((_, i) => `m${i}_${suffix}`);

  const contexts = options.contexts || 0;
  const contextRules = {};
  for (let i = 0; i < contexts; i++) {
    contextRules[`context${i}`] = $ => seq(`c${i}(`, commaSep($.expression), $[`context${i}_end`]);
    contextRules[`context${i}_end`] = _ => token(prec(i + 1, /\)[a-z]*/));
  }
  const contextNames = Object.keys(contextRules).filter(k => !k.endsWith('_end'));

  return grammar({
    name: `synth_${sharedTypes ? 'shared_' : ''}${modules}${contexts ? `_contexts_${contexts}` : ''}`,

    word: $ => $.identifier,

    extras: $ => [/\s/, $.comment],

    supertypes: $ => [$.statement, $.expression, $.primary_expression, $.pattern],

    inline: $ => [$._semicolon],

    conflicts: $ => [
      [$.primary_expression, $.pattern],
      [$.array, $.array_pattern],
    ],

    rules: {
      source_file: $ => repeat($._top_level),

      _top_level: $ => choice(
        $.statement,
        $.function_declaration,
        ...n('declaration').map(k => $[k]),
        ...n('record').map(k => $[k]),
      ),

      statement: $ => choice(
        $.expression_statement,
        $.block,
        $.if_statement,
        $.while_statement,
        $.for_statement,
        $.return_statement,
        $.break_statement,
        $.variable_declaration,
        ...n('let').map(k => alias($[k], $.let_statement)),
        ...n('loop').map(k => $[k]),
      ),

      _semicolon: _ => ';',

      expression_statement: $ => seq($.expression, $._semicolon),

      block: $ => seq('{', repeat($.statement), '}'),

      if_statement: $ => prec.right(seq(
        'if',
        field('condition', $.parenthesized_expression),
        field('consequence', $.statement),
        optional(seq('else', field('alternative', $.statement))),
      )),

      while_statement: $ => seq(
        'while',
        field('condition', $.parenthesized_expression),
        field('body', $.statement),
      ),

      for_statement: $ => seq(
        'for',
        '(',
        choice(field('initializer', choice($.variable_declaration, $.expression_statement)), ';'),
        field('condition', optional($.expression)),
        ';',
        field('update', optional($.expression)),
        ')',
        field('body', $.statement),
      ),

      return_statement: $ => seq('return', optional($.expression), $._semicolon),

      break_statement: $ => seq('break', optional($.identifier), $._semicolon),

      variable_declaration: $ => seq(
        choice('var', 'const'),
        commaSep1($.variable_declarator),
        $._semicolon,
      ),

      variable_declarator: $ => seq(
        field('name', $.pattern),
        optional(seq('=', field('value', $.expression))),
      ),

      function_declaration: $ => seq(
        'function',
        field('name', $.identifier),
        field('parameters', $.formal_parameters),
        field('body', $.block),
      ),

      formal_parameters: $ => seq('(', commaSep($.pattern), ')'),

      pattern: $ => choice(
        $.identifier,
        $.array_pattern,
      ),

      array_pattern: $ => seq('[', commaSep($.pattern), ']'),

      expression: $ => choice(
        $.primary_expression,
        $.unary_expression,
        $.binary_expression,
        $.assignment_expression,
        $.conditional_expression,
        $.arrow_function,
        $.update_expression,
      ),

      primary_expression: $ => choice(
        $.identifier,
        $.number,
        $.string,
        $.true,
        $.false,
        $.parenthesized_expression,
        $.array,
        $.call_expression,
        $.member_expression,
        $.subscript_expression,
        ...n('special').map(k => alias($[k], $.special_expression)),
        ...contextNames.map(k => $[k]),
      ),

      parenthesized_expression: $ => seq('(', $.expression, ')'),

      array: $ => seq('[', commaSep($.expression), ']'),

      call_expression: $ => prec(PREC.call, seq(
        field('function', $.primary_expression),
        field('arguments', $.arguments),
      )),

      arguments: $ => seq('(', commaSep($.expression), ')'),

      member_expression: $ => prec(PREC.member, seq(
        field('object', $.primary_expression),
        '.',
        field('property', alias($.identifier, $.property_identifier)),
      )),

      subscript_expression: $ => prec(PREC.member, seq(
        field('object', $.primary_expression),
        '[',
        field('index', $.expression),
        ']',
      )),

      unary_expression: $ => prec(PREC.unary, seq(
        field('operator', choice('!', '~', '-', '+', 'typeof')),
        field('argument', $.expression),
      )),

      update_expression: $ => prec.left(PREC.postfix, choice(
        seq(field('argument', $.primary_expression), field('operator', choice('++', '--'))),
        seq(field('operator', choice('++', '--')), field('argument', $.primary_expression)),
      )),

      binary_expression: $ => choice(...BINARY.map(([op, p, assoc]) =>
        (assoc === 'left' ? prec.left : prec.right)(p, seq(
          field('left', $.expression),
          field('operator', op),
          field('right', $.expression),
        )))),

      assignment_expression: $ => prec.right(PREC.assign, seq(
        field('left', choice($.identifier, $.member_expression, $.subscript_expression, $.array_pattern)),
        field('operator', choice('=', '+=', '-=', '*=', '/=')),
        field('right', $.expression),
      )),

      conditional_expression: $ => prec.right(PREC.conditional, seq(
        field('condition', $.expression),
        '?',
        field('consequence', $.expression),
        ':',
        field('alternative', $.expression),
      )),

      arrow_function: $ => prec.right(PREC.arrow, seq(
        field('parameters', choice(
          $.identifier,
          seq('(', commaSep($.pattern), ')'),
        )),
        '=>',
        field('body', choice($.expression, $.block)),
      )),

      identifier: _ => /[A-Za-z_$][A-Za-z0-9_$]*/,

      number: _ => token(choice(
        /\d+(\.\d+)?([eE][+-]?\d+)?/,
        /0[xX][0-9a-fA-F]+/,
      )),

      string: $ => seq('"', repeat(choice($.string_content, $.escape_sequence)), '"'),

      string_content: _ => token.immediate(prec(1, /[^"\\\n]+/)),

      escape_sequence: _ => token.immediate(/\\(["\\nrt0]|u[0-9a-fA-F]{4})/),

      true: _ => 'true',
      false: _ => 'false',

      comment: _ => token(choice(
        seq('//', /[^\n]*/),
        seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/'),
      )),

      ...moduleRuleSet,
      ...contextRules,
    },
  });
};
