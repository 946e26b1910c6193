// Promela: process types, the init process, never claims, trace blocks,
// LTL formulas and typedefs at the top level; statements, guarded
// selections and loops, channel operations and expressions inside bodies.

const PREC = {
  qualified: -1,
  implies: 1,   // -> <->
  or: 2,        // ||
  and: 3,       // &&
  always: 4,    // prefix [] <>
  until: 5,     // U V W, prefix X
  bit_or: 6,
  bit_xor: 7,
  bit_and: 8,
  equal: 9,
  relation: 10,
  shift: 11,
  add: 12,
  multiply: 13,
  unary: 14,
};

const sep = $ => choice($._semi, $._arrow);

module.exports = grammar({
  name: 'promela',

  extras: $ => [/[\t\n\v\f\r ]/, $.comment],

  inline: $ => [$._qualifier],

  conflicts: $ => [[$.sequence]],

  rules: {
    program: $ => repeat($._unit),

    _unit: $ => choice(
      $.proc, $.init, $.claim, $.ltl, $.events,
      $.one_decl, $.utype, $.ns, $._semi, $._arrow,
    ),

    priority: $ => seq('priority', $.const),

    init: $ => seq('init', optional($.priority), $.body),

    ltl: $ => seq('ltl', optional($.uname), $.ltl_body),

    claim: $ => seq('never', optional($.uname), $.body),

    events: $ => seq(choice('trace', 'notrace'), $.body),

    utype: $ => seq(
      'typedef', $.uname, '{',
      $.one_decl, repeat(seq(sep($), $.one_decl)),
      '}',
    ),

    ns: $ => seq('inline', '(', optional($.arg), ')'),

    ltl_body: $ => seq('{', $.full_expr, optional(sep($)), '}'),

    _semi: $ => ';',

    _arrow: $ => '->',

    proc: $ => seq(
      optional($.inst), 'proctype', $.uname,
      '(', optional($.decl), ')',
      optional($.priority), optional($.enabler), $.body,
    ),

    inst: $ => seq('active', optional(seq('[', choice($.uname, $.const_expr), ']'))),

    body: $ => seq('{', $.sequence, optional($._ms), '}'),

    sequence: $ => seq($.step, repeat(seq($._ms, $.step))),

    arg: $ => seq($.expr, optional(seq(',', $.arg))),

    margs: $ => choice($.arg, seq($.expr, '(', $.arg, ')')),

    _ms: $ => repeat1(sep($)),

    decl: $ => seq($.one_decl, repeat(seq(sep($), $.one_decl))),

    xu: $ => choice('xr', 'xs'),

    vref_lst: $ => seq($.varref, repeat(seq(',', $.varref))),

    // The ":" name part of a qualified assignment target.
    _qualifier: $ => seq(':', $.uname),

    step: $ => choice(
      $._stmnt,
      $.one_decl,
      seq($.xu, $.vref_lst),
      seq($._stmnt, 'unless', $._stmnt),
    ),

    _stmnt: $ => choice($.Stmnt, $.Special),

    Stmnt: $ => choice(
      seq($.varref, choice('++', '--')),
      seq('set_priority', '(', $.two_args, ')'),
      seq('assert', $.full_expr),
      seq($.varref, '??', $.rargs),
      seq($.varref, choice('?', '??'), '<', $.rargs, '>'),
      'else',
      seq(optional(choice('atomic', 'd_step')), '{', $.sequence, optional(sep($)), '}'),
      seq('return', $.full_expr),
      $.assignment,
      $.printf,
      $.full_expr,
      seq(optional(seq($.varref, $._asgn)), $.iname, '(', optional($.arg), ')', $.Stmnt),
    ),

    iname: $ => $.uname,

    assignment: $ => seq($.varref, $._asgn, $.full_expr),

    printf: $ => seq('printf', '(', $.string, optional(seq(',', $.arg)), ')'),

    string: $ => seq('"', /([^"\\]|\\[^\n])*/, '"'),

    Special: $ => choice(
      $.break,
      $.rcv,
      $.snd,
      $.goto,
      $.if,
      $.do,
      seq($.for_pre, ':', $.expr, '..', $.expr, ')', $.for_post),
      seq($.for_pre, 'in', $.varref, ')', $.for_post),
      seq('select', '(', $.varref, ':', $.expr, '..', $.expr, ')'),
    ),

    rcv: $ => seq($.varref, '?', $.rargs),

    snd: $ => seq($.varref, '!', $.margs),

    break: $ => 'break',

    goto: $ => seq('goto', $.uname),

    rarg: $ => choice(
      $.varref,
      $.const,
      seq('eval', '(', $.expr, ')'),
      seq('-', $.const),
    ),

    rargs: $ => choice(
      $.rarg,
      seq('(', $.rargs, ')'),
      seq($.rarg, ',', $.rargs),
      seq($.rarg, '(', $.rargs, ')'),
    ),

    if: $ => seq('if', $.options, 'fi'),

    do: $ => seq('do', $.options, 'od'),

    for_pre: $ => seq('for', '(', $.varref),

    for_post: $ => seq(optional(sep($)), '{', $.sequence, optional(sep($)), '}'),

    options: $ => repeat1($.option),

    option: $ => seq('::', $.sequence, optional(sep($))),

    vis: $ => choice('hidden', 'show', 'islocal'),

    osubt: $ => seq(':', $.uname),

    one_decl: $ => choice(
      seq(optional($.vis), $.type, optional($.osubt), $.var_list),
      seq(optional($.vis), $.type, optional($._asgn), '{', $.nlst, '}'),
      seq(optional($.vis), alias($.uname, 'type'), $.var_list),
    ),

    nlst: $ => seq($.uname, repeat(seq(optional(','), $.uname))),

    uname: $ => /[A-Za-z_][A-Za-z0-9_]*/,

    _asgn: $ => choice('=', seq($._qualifier, '=')),

    full_expr: $ => choice($.expr, $.Expr),

    ltl_expr: $ => choice(
      prec.left(PREC.implies, seq($.expr, '->', $.expr)),
      prec.left(PREC.until, seq($.expr, choice('U', 'V', 'W'), $.expr)),
      prec.left(PREC.implies, seq($.expr, '<->', $.expr)),
      prec.left(PREC.until, seq('X', $.expr)),
      prec.left(PREC.always, seq(choice('[]', '<>'), $.expr)),
    ),

    varref: $ => $.cmpnd,

    cmpnd: $ => seq($.pfld, repeat(seq('.', $.pfld))),

    pfld: $ => seq($.uname, optional(seq('[', $.expr, ']'))),

    type: $ => choice('bit', 'bool', 'byte', 'chan', 'int', 'mtype', 'pid', 'short'),

    var_list: $ => seq($.ivar, repeat(seq(',', $.ivar))),

    const: $ => choice('false', 'true', $.skip, $.number),

    skip: $ => 'skip',

    vardcl: $ => seq($.uname, optional(choice(
      seq(':', $.const),
      seq('[', choice($.uname, $.const_expr), ']'),
    ))),

    c_list: $ => seq($.const, repeat(seq(',', $.const))),

    ivar: $ => seq($.vardcl, optional(seq('=', choice(
      $.ch_init,
      $.expr,
      seq('{', $.c_list, '}'),
    )))),

    ch_init: $ => seq('[', $.const_expr, ']', 'of', '{', $.typ_list, '}'),

    enabler: $ => seq('provided', '(', $.full_expr, ')'),

    oname: $ => seq(':', $.uname),

    basetype: $ => choice($.uname, seq($.type, optional($.oname))),

    typ_list: $ => seq($.basetype, repeat(seq(',', $.basetype))),

    two_args: $ => seq($.expr, ',', $.expr),

    aname: $ => $.uname,

    const_expr: $ => choice(
      $.const,
      prec(PREC.unary, seq('-', $.const_expr)),
      seq('(', $.const_expr, ')'),
      prec.left(PREC.add, seq($.const_expr, choice('-', '+'), $.const_expr)),
      prec.left(PREC.multiply, seq($.const_expr, choice('*', '/', '%'), $.const_expr)),
    ),

    expr: $ => {
      const infix = [
        ['*', PREC.multiply], ['/', PREC.multiply], ['%', PREC.multiply],
        ['+', PREC.add], ['-', PREC.add],
        ['&', PREC.bit_and], ['^', PREC.bit_xor], ['|', PREC.bit_or],
        ['>=', PREC.relation], ['<=', PREC.relation],
        ['==', PREC.equal], ['!=', PREC.equal],
        ['&&', PREC.and], ['||', PREC.or],
        ['<<', PREC.shift], ['>>', PREC.shift],
        ['<', PREC.relation], ['>', PREC.relation],
      ];
      return choice(
        ...infix.map(([op, p]) => prec.left(p, seq($.expr, op, $.expr))),
        prec(PREC.unary, seq(choice('!', '-', '~'), $.expr)),
        seq('(', $.expr, ')'),
        seq('run', $.aname, '(', optional($.arg), ')', optional($.priority)),
        seq('len', '(', $.varref, ')'),
        seq(choice('enabled', 'get_priority'), '(', $.expr, ')'),
        'timeout',
        'np_',
        seq('pc_value', '(', $.expr, ')'),
        $.ltl_expr,
        $.varref,
        $.const,
        prec(PREC.qualified, seq($.uname, ':', $.pfld)),
        seq($.uname, '@', $.uname),
        seq($.varref, choice('?', '??'), '[', $.rargs, ']'),
        seq($.uname, '[', $.expr, ']', '@', $.pfld),
        seq('(', $.expr, '->', $.expr, ':', $.expr, ')'),
      );
    },

    Expr: $ => choice(
      $.Probe,
      seq('(', $.Expr, ')'),
      prec.left(PREC.and, seq(choice($.expr, $.Expr), '&&', $.Expr)),
      prec.left(PREC.or, seq(choice($.expr, $.Expr), '||', $.Expr)),
      prec.left(PREC.and, seq($.Expr, '&&', $.expr)),
      prec.left(PREC.or, seq($.Expr, '||', $.expr)),
    ),

    Probe: $ => seq(choice('full', 'nfull', 'empty', 'nempty'), '(', $.varref, ')'),

    number: $ => /[0-9]+/,

    comment: $ => token(choice(
      seq('//', /[^\n]*/),
      seq('/*', /([^*]|\*[^/])*/, '*/'),
    )),
  },
});
