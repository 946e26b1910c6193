// Faust. A program is a list of definitions, imports, metadata declarations
// and documentation blocks. Expressions combine primitives with five
// composition operators and infix arithmetic; argument positions take the
// same expressions without the parallel comma, "+>", "with" and "letrec".

const PREC = {
  environment: 1,
  split: 2,
  sequential: 3,
  parallel: 4,
  recursive: 5,
  substitution: 6,
  comparison: 7,
  additive: 8,
  multiplicative: 9,
  power: 10,
  delay: 11,
  postfix: 12,
  primitive_call: 13,
};

module.exports = grammar({
  name: 'faust',

  extras: $ => [
    /[\t-\r ]/,
    /\\\r?\n/,
    $.comment,
  ],

  conflicts: $ => [
  ],

  rules: {
    program: $ => repeat(choice($._statement, $.comment)),

    _statement: $ => choice(
      $._definition,
      $._metadata_definition,
      $.file_import,
      $.documentation,
    ),

    _definition: $ => seq(choice($.definition, $.function_definition), ';'),

    definition: $ => seq(
      optional($.variants),
      field('variable', $.identifier),
      '=',
      field('value', $._expression),
    ),

    function_definition: $ => seq(
      optional($.variants),
      field('name', $.identifier),
      '(', $.arguments, ')',
      '=',
      field('value', $._expression),
    ),

    _metadata_definition: $ => seq(choice($.global_metadata, $.function_metadata), ';'),

    global_metadata: $ => seq(
      'declare',
      field('key', $.identifier),
      field('value', $.string),
    ),

    function_metadata: $ => seq(
      'declare',
      field('function_name', $.identifier),
      field('key', $.identifier),
      field('value', $.string),
    ),

    file_import: $ => seq(
      optional($.variants),
      'import', '(', field('filename', $.string), ')', ';',
    ),

    _expression: $ => choice(
      $._infix_expression,
      $._binary_composition,
      $.with_environment,
      $.letrec_environment,
    ),

    _infix_expression: $ => choice(
      $.infix,
      $.unary_number,
      $.negate_id,
      $.partial,
      $.prefix,
      $.prim1,
      $.prim2,
      $.prim3,
      $.prim4,
      $.prim5,
      $.function_call,
      $.modifier,
      $.access,
      $.substitution,
      $._primitive,
      $.lambda,
      $.modulation,
      $.pattern,
      $.iteration,
      $.ffunction,
      $.fconst,
      $.fvariable,
      $.component,
      $.library,
      $.waveform,
      $.route,
      $.button,
      $.checkbox,
      $.numeric_widget,
      $.bargraph,
      $.group,
      $.soundfile,
      $.inputs,
      $.outputs,
      $.identifier,
      $._number,
      $.wire,
      $.cut,
      $.mem,
    ),

    infix: $ => {
      const levels = [
        [PREC.delay, $.delay],
        [PREC.power, $.pow],
        [PREC.multiplicative, choice($.mult, $.div, $.mod, $.and, $.xor, $.lshift, $.rshift)],
        [PREC.additive, choice($.add, $.sub, $.or)],
        [PREC.comparison, choice($.lt, $.le, $.gt, $.ge, $.eq, $.neq)],
      ];
      return choice(...levels.map(([p, op]) => prec.left(p, seq(
        field('left', $._infix_expression),
        field('operator', op),
        field('right', $._infix_expression),
      ))));
    },

    unary_number: $ => seq(field('operator', choice('-', '+')), field('operand', $._number)),

    partial: $ => prec(PREC.primitive_call, seq(
      field('operator', $._infix),
      '(', field('operand', $._argument), ')',
    )),

    prefix: $ => prec(PREC.primitive_call, seq(
      field('operator', $._infix),
      '(', field('left', $._argument), ',', field('right', $._argument), ')',
    )),

    prim1: $ => prec(PREC.primitive_call, seq(
      field('primitive', $._prim1), '(', field('argument', $._argument), ')',
    )),

    prim2: $ => prec(PREC.primitive_call, seq(field('primitive', $._prim2), '(', $.arguments, ')')),
    prim3: $ => prec(PREC.primitive_call, seq(field('primitive', $._prim3), '(', $.arguments, ')')),
    prim4: $ => prec(PREC.primitive_call, seq(field('primitive', $._prim4), '(', $.arguments, ')')),
    prim5: $ => prec(PREC.primitive_call, seq(field('primitive', $._prim5), '(', $.arguments, ')')),

    function_call: $ => prec.left(PREC.postfix, seq(
      field('callee', $._infix_expression), '(', $.arguments, ')',
    )),

    modifier: $ => prec.left(PREC.postfix, seq(
      field('operand', $._infix_expression), field('operator', $._modifier),
    )),

    access: $ => prec.left(PREC.postfix, seq(
      field('environment', $._infix_expression), '.', field('definition', $.identifier),
    )),

    _primitive: $ => choice(
      $._infix,
      $._prim1,
      $._prim2,
      $._prim3,
      $._prim4,
      $._prim5,
      seq('environment', $.environment),
      seq('(', $._expression, ')'),
    ),

    lambda: $ => seq(
      '\\', '(', $.parameters, ')', '.', '(', field('value', $._expression), ')',
    ),

    modulation: $ => seq('[', $.modulators, '->', field('expression', $._expression), ']'),

    modulators: $ => seq($.modulator, repeat(seq(',', $.modulator))),

    modulator: $ => seq(field('name', $.string), optional(seq(':', field('value', $._argument)))),

    parameters: $ => seq($.identifier, repeat(seq(',', $.identifier))),

    arguments: $ => seq($._argument, repeat(seq(',', $._argument))),

    _argument: $ => choice(
      $._infix_expression,
      alias($._argument_recursive, $.recursive),
      alias($._argument_sequential, $.sequential),
      alias($._argument_split, $.split),
      alias($._argument_merge, $.merge),
    ),

    pattern: $ => seq('case', '{', $.rules, '}'),

    rules: $ => repeat1($.rule),

    rule: $ => seq(
      '(', $.arguments, ')', '=>', field('expression', $._expression), ';',
    ),

    _argument_recursive: $ => prec.left(PREC.recursive, seq(
      field('left', $._argument), '~', field('right', $._argument),
    )),

    _argument_sequential: $ => prec.right(PREC.sequential, seq(
      field('left', $._argument), ':', field('right', $._argument),
    )),

    _argument_split: $ => prec.right(PREC.split, seq(
      field('left', $._argument), '<:', field('right', $._argument),
    )),

    _argument_merge: $ => prec.right(PREC.split, seq(
      field('left', $._argument), ':>', field('right', $._argument),
    )),

    par: $ => 'par',
    seq: $ => 'seq',
    sum: $ => 'sum',
    prod: $ => 'prod',

    iteration: $ => seq(
      field('type', choice($.par, $.seq, $.sum, $.prod)),
      '(',
      field('current_iter', $.identifier), ',',
      field('num_iters', $._argument), ',',
      field('expression', $._expression),
      ')',
    ),

    with_environment: $ => prec.left(PREC.environment, seq(
      field('expression', $._expression), 'with', field('local_environment', $.environment),
    )),

    environment: $ => seq('{', repeat($._statement), '}'),

    letrec_environment: $ => prec.left(PREC.environment, seq(
      field('expression', $._expression), 'letrec', field('local_environment', $.rec_environment),
    )),

    rec_environment: $ => seq(
      '{',
      repeat($.recinition),
      optional(seq('where', repeat($._definition))),
      '}',
    ),

    recinition: $ => seq(
      "'", field('name', $.identifier), '=', field('expression', $._expression), ';',
    ),

    substitution: $ => prec.left(PREC.substitution, seq(
      field('expression', $._infix_expression), $.substitutions,
    )),

    substitutions: $ => seq('[', repeat($._definition), ']'),

    ffunction: $ => seq(
      'ffunction', '(', $.signature, ',', $._include_file, ',',
      field('library_file', $.string), ')',
    ),

    fconst: $ => seq(
      'fconstant', '(', $._type, field('name', $.identifier), ',', $._include_file, ')',
    ),

    fvariable: $ => seq(
      'fvariable', '(', $._type, field('name', $.identifier), ',', $._include_file, ')',
    ),

    signature: $ => seq($._type, $.function_names, '(', optional($.parameter_types), ')'),

    parameter_types: $ => seq(
      choice($.int_type, $.float_type, $.any_type),
      repeat(seq(',', choice($.int_type, $.float_type, $.any_type))),
    ),

    _include_file: $ => field('include_file', choice($.string, $.fstring)),

    function_names: $ => seq(
      $._function_name,
      optional(seq('|', $._function_name,
        optional(seq('|', $._function_name,
          optional(seq('|', $._function_name)))))),
    ),

    _function_name: $ => alias($.identifier, $.function_name),

    _type: $ => field('type', choice($.int_type, $.float_type)),

    waveform: $ => seq('waveform', '{', $.values, '}'),

    values: $ => seq($._number, repeat(seq(',', $._number))),

    route: $ => seq(
      'route', '(',
      field('num_inputs', $._argument), ',',
      field('num_outputs', $._argument),
      optional(seq(',', field('expression', $._expression))),
      ')',
    ),

    button: $ => seq('button', '(', field('label', $.string), ')'),

    checkbox: $ => seq('checkbox', '(', field('label', $.string), ')'),

    numeric_widget: $ => seq(
      field('type', choice($.hslider_type, $.vslider_type, $.nentry_type)),
      '(',
      field('label', $.string), ',',
      field('init', $._argument), ',',
      field('min', $._argument), ',',
      field('max', $._argument), ',',
      field('step', $._argument),
      ')',
    ),

    bargraph: $ => seq(
      field('type', choice($.hbargraph_type, $.vbargraph_type)),
      '(',
      field('label', $.string), ',',
      field('min', $._argument), ',',
      field('max', $._argument),
      ')',
    ),

    group: $ => seq(
      field('type', choice($.hgroup_type, $.vgroup_type, $.tgroup_type)),
      '(', field('label', $.string), ',', field('expression', $._expression), ')',
    ),

    soundfile: $ => seq(
      'soundfile', '(', field('filename', $.string), ',', field('num_channels', $._argument), ')',
    ),

    inputs: $ => seq('inputs', '(', field('expression', $._expression), ')'),

    outputs: $ => seq('outputs', '(', field('expression', $._expression), ')'),

    _infix: $ => choice(
      $.mult, $.div, $.mod, $.pow, $.and, $.xor, $.lshift, $.rshift,
      $.lt, $.le, $.gt, $.ge, $.eq, $.neq, $.delay, $.add, $.sub, $.or,
    ),

    _prim1: $ => choice(
      'exp', 'log', 'log10', 'sqrt', 'abs', 'floor', 'ceil', 'rint', 'round',
      'cos', 'sin', 'tan', 'acos', 'asin', 'atan', 'int', 'float', 'lowest', 'highest',
    ),

    _prim2: $ => choice(
      'pow', 'min', 'max', 'fmod', 'remainder', 'atan2', 'prefix', 'attach', 'enable', 'control',
    ),

    _prim3: $ => choice('rdtable', 'select2', 'assertbounds'),

    _prim4: $ => 'select3',

    _prim5: $ => 'rwtable',

    mult: $ => '*',
    div: $ => '/',
    mod: $ => '%',
    pow: $ => '^',
    and: $ => '&',
    xor: $ => 'xor',
    lshift: $ => '<<',
    rshift: $ => '>>',
    lt: $ => '<',
    le: $ => '<=',
    gt: $ => '>',
    ge: $ => '>=',
    eq: $ => '==',
    neq: $ => '!=',
    delay: $ => '@',
    wire: $ => '_',
    cut: $ => '!',
    mem: $ => 'mem',

    _modifier: $ => $.one_sample_delay,

    one_sample_delay: $ => "'",

    add: $ => '+',
    sub: $ => '-',
    or: $ => '|',

    component: $ => seq('component', '(', field('filename', $.string), ')'),

    library: $ => seq('library', '(', field('filename', $.string), ')'),

    _number: $ => choice($.int, $.real),

    int: $ => /[+-]?[0-9]+/,

    real: $ => /[+-]?([0-9]+\.[0-9]*(e[+-]?[0-9]+)?f?|\.[0-9]+(e[+-]?[0-9]+)?f?|[0-9]+e[+-]?[0-9]+f?)/,

    documentation: $ => seq('<mdoc>', repeat($._doc_content), '</mdoc>'),

    _doc_content: $ => choice(
      $._doc_char,
      $.doc_metadata,
      $.doc_equation,
      $.doc_diagram,
      $.doc_listing,
      $.doc_notice,
    ),

    doc_metadata: $ => seq('<metadata>', repeat($._doc_char), '</metadata>'),

    doc_equation: $ => seq('<equation>', repeat($._doc_char), '</equation>'),

    doc_diagram: $ => seq('<diagram>', repeat($._doc_char), '</diagram>'),

    doc_listing: $ => seq('<listing', repeat($.doc_attribute), '/>'),

    doc_notice: $ => seq('<notice', '/>'),

    doc_attribute: $ => seq($.key, '=', $.value),

    _binary_composition: $ => choice(
      $.recursive,
      $.sequential,
      $.split,
      $.merge,
      $.parallel,
    ),

    recursive: $ => prec.left(PREC.recursive, seq(
      field('left', $._expression), '~', field('right', $._expression),
    )),

    sequential: $ => prec.right(PREC.sequential, seq(
      field('left', $._expression), ':', field('right', $._expression),
    )),

    split: $ => prec.right(PREC.split, seq(
      field('left', $._expression), '<:', field('right', $._expression),
    )),

    merge: $ => prec.right(PREC.split, seq(
      field('left', $._expression), choice(':>', '+>'), field('right', $._expression),
    )),

    parallel: $ => prec.right(PREC.parallel, seq(
      field('left', $._expression), ',', field('right', $._expression),
    )),

    variants: $ => repeat1($._variant),

    _variant: $ => choice(
      $.single_precision,
      $.double_precision,
      $.quad_precision,
      $.fixed_point_precision,
    ),

    single_precision: $ => 'singleprecision',
    double_precision: $ => 'doubleprecision',
    quad_precision: $ => 'quadprecision',
    fixed_point_precision: $ => 'fixedpointprecision',

    int_type: $ => 'int',
    float_type: $ => 'float',
    any_type: $ => 'any',

    vslider_type: $ => 'vslider',
    hslider_type: $ => 'hslider',
    nentry_type: $ => 'nentry',
    vbargraph_type: $ => 'vbargraph',
    hbargraph_type: $ => 'hbargraph',
    vgroup_type: $ => 'vgroup',
    hgroup_type: $ => 'hgroup',
    tgroup_type: $ => 'tgroup',

    string: $ => /"([^"\\\x00]|\\[^\n\x00])*"/,

    fstring: $ => /<[a-zA-Z]*(\.[a-zA-Z]*)?>/,

    identifier: $ => choice($._identifier, 'process', 'effect'),

    _identifier: $ => prec.right(seq(optional('::'), $._id, repeat(seq('::', $._id)))),

    _id: $ => /_*[a-zA-Z][a-zA-Z0-9_]*/,

    negate_id: $ => seq('-', $.identifier),

    _doc_char: $ => /[^<\x00]+/,

    key: $ => /[^\t-\r =\x00]+/,

    value: $ => /"[^"\x00]*"/,

    comment: $ => token(choice(
      /\/\/([^\\\n\x00]|\\\r\n|\\[^\x00])*/,
      /\/\*[^*]*\*+([^/*][^*]*\*+)*\//,
    )),
  },
});
