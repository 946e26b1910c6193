// TableGen: classes, records and multiclasses with their fields, `let`
// overrides, loops, conditionals, assertions and dumps. Comments, nested
// block comments (external scanner) and preprocessor lines are extras.
//
// Rule order fixes the numbering of the symbol table: the one-token rules
// follow the start rule, the operator-name rule comes last.

const { commaSep1 } = require('../helpers.js');

const PREC = {
  concat: 1,
  if: 2,
  suffix: 3,
};

const OPERATOR_NAMES = [
  'add', 'and', 'cast', 'con', 'cond', 'dag', 'div', 'empty', 'eq', 'exists',
  'filter', 'find', 'foldl', 'foreach', 'ge', 'getdagarg', 'getdagname',
  'getdagop', 'getop', 'gt', 'head', 'if', 'interleave', 'isa', 'le',
  'listconcat', 'listflatten', 'listremove', 'listsplat', 'logtwo', 'lt',
  'mul', 'ne', 'not', 'or', 'range', 'repr', 'setdagarg', 'setdagname',
  'setdagop', 'setop', 'shl', 'size', 'sra', 'srl', 'strconcat', 'sub',
  'subst', 'substr', 'tail', 'tolower', 'toupper', 'xor',
];

const commaSep = (rule) => optional(commaSep1(rule));

module.exports = grammar({
  name: 'tablegen',

  word: $ => $.identifier,

  extras: $ => [$.comment, $.preprocessor, $.multiline_comment, /[\t\n\v\f\r ]/],

  externals: $ => [$.multiline_comment],

  conflicts: $ => [
    [$.value],
    [$._value_concat],
    [$._simple_value, $._repeated_string],
    [$._simple_value],
  ],

  rules: {
    file: $ => repeat($.statement),

    comment: _ => token(/\/\/[^\n\r]*/),
    number: _ => /[+-]?[0-9]+|0x[0-9a-fA-F]+|0b[01]+/,
    string_string: _ => /"([^"\\]|\\["'\\nt])*"/,
    code_string: _ => /\[\{([^}]|\}+[^\]}])*\}\]/,
    var: _ => /\$[a-zA-Z_][0-9a-zA-Z_]*/,

    identifier: _ => /[0-9]*[a-zA-Z_][0-9a-zA-Z_]*/,

    include: $ => seq('include', $.string_string),

    preprocessor: _ => /#(define|ifdef|ifndef)[\t\n\v\f\r ]+[a-zA-Z_][0-9a-zA-Z_]*|#(else|endif)/,

    statement: $ => choice(
      $.include, $.class, $.def, $.let, $.multiclass, $.defm, $.defset,
      $.defvar, $.deftype, $.foreach, $.if, $.assert, $.dump,
    ),

    statement_or_block: $ => choice($.statement, seq('{', repeat($.statement), '}')),

    class: $ => seq(
      'class',
      field('name', $.identifier),
      optional($.template_args),
      optional($.parent_class_list),
      field('body', $.record_body),
    ),

    parent_class_list: $ => seq(
      ':',
      commaSep1(seq($.identifier, optional($.argument_list))),
    ),

    argument_list: $ => seq(
      '<',
      commaSep(field('argument', choice($.value, seq($.identifier, '=', $.value)))),
      '>',
    ),

    template_args: $ => seq('<', commaSep(field('argument', $.template_arg)), '>'),

    template_arg: $ => seq($.type, $.identifier, optional(seq('=', $.value))),

    record_body: $ => choice(';', seq('{', repeat($.body_item), '}')),

    body_item: $ => choice($.instruction, $.let_inst, $.def_var, $.assert, $.dump),

    instruction: $ => seq(
      optional('field'),
      choice('code', $.type),
      $.identifier,
      optional(seq('=', $.value)),
      ';',
    ),

    let_inst: $ => seq(
      'let',
      $.identifier,
      optional(seq('{', commaSep($.value), '}')),
      '=',
      $.value,
      ';',
    ),

    def_var: $ => seq('defvar', $.identifier, '=', $.value, ';'),

    def: $ => seq(
      'def',
      optional($.value),
      optional($.parent_class_list),
      field('body', $.record_body),
    ),

    let: $ => seq(
      'let',
      commaSep1($.let_item),
      'in',
      choice($.statement, seq('{', repeat($.statement), '}')),
    ),

    let_item: $ => seq(
      $.identifier,
      optional(seq('<', commaSep($.value), '>')),
      '=',
      $.value,
    ),

    multiclass: $ => seq(
      'multiclass',
      $.identifier,
      optional($.template_args),
      optional($.parent_class_list),
      field('body', $.multiclass_body),
    ),

    multiclass_body: $ => choice(';', seq('{', repeat($.multiclass_statement), '}')),

    multiclass_statement: $ => choice(
      $.def, $.let, $.defm, $.defvar, $.foreach, $.if, $.assert, $.dump,
    ),

    defm: $ => seq('defm', optional($.value), $.parent_class_list, ';'),

    defset: $ => seq('defset', $.type, $.identifier, '=', '{', repeat($.statement), '}'),

    defvar: $ => seq('defvar', $.identifier, '=', $.value, ';'),

    deftype: $ => seq('deftype', $.identifier, '=', $.type, ';'),

    foreach: $ => seq('foreach', $.identifier, '=', $.value, 'in', $.statement_or_block),

    if: $ => prec.left(PREC.if, seq(
      'if', $.value, 'then', $.statement_or_block,
      optional(seq('else', $.statement_or_block)),
    )),

    assert: $ => seq('assert', $.value, ',', $.value, ';'),

    type: $ => choice(
      $.identifier, 'bit', 'int', 'string', 'dag',
      seq('bits', '<', $.number, '>'),
      seq('list', '<', $.type, '>'),
    ),

    value: $ => choice(
      seq(
        choice($.number, $.code_string, $._simple_value, $.operator),
        repeat($.value_suffix),
      ),
      $._value_concat,
    ),

    _value_concat: $ => prec.left(PREC.concat, seq(
      $.value,
      repeat1(seq('#', optional($.value))),
    )),

    _simple_value: $ => choice(
      'true', 'false', '?',
      $.identifier,
      $.string_string,
      $._repeated_string,
      seq($.identifier, '<', commaSep(field('argument', $.value)), '>'),
      seq('[', commaSep($.value), optional(','), ']', optional(seq('<', $.type, '>'))),
      seq('{', commaSep($.value), optional(','), '}'),
      seq('(', $.dag_arg, optional(seq($.dag_arg, repeat(seq(',', $.dag_arg)))), ')'),
    ),

    _repeated_string: $ => repeat1($.string_string),

    operator: $ => choice(
      seq(
        $.operator_keyword,
        optional(seq('<', $.type, '>')),
        '(', commaSep(field('argument', $.value)), optional(','), ')',
      ),
      seq(
        '!cond',
        '(', commaSep(field('argument', seq($.value, ':', $.value))), optional(','), ')',
      ),
    ),

    dag_arg: $ => choice($.var, $.value, seq($.value, ':', $.var)),

    value_suffix: $ => prec(PREC.suffix, choice(
      $.argument_list,
      seq('.', $.identifier),
      seq(choice('...', '-'), $.value),
      seq('{', commaSep($.value), '}'),
      seq('[', commaSep($.value), optional(','), ']'),
    )),

    dump: $ => seq('dump', $.value, ';'),

    operator_keyword: _ => seq('!', token.immediate(new RegExp('(' + OPERATOR_NAMES.join('|') + ')'))),
  },
});
