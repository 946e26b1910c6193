// Erlang source files (forms: attributes, preprocessor directives, type
// specifications, records and function clauses), expression sequences and
// structural search-and-replace definitions. Triple-quoted strings come from
// the external scanner.

// Tightest binding last.
const PREC = {
  ann_type: 1,
  pipe: 2,
  catch: 3,
  cond_match: 4,
  match: 5,
  range: 6,
  send: 7,
  orelse: 8,
  andalso: 9,
  comp: 10,
  list_op: 11,
  add: 12,
  mult: 13,
  unary: 14,
  remote: 15,
  call: 16,
};

// Characters that end every token with free text: NUL and the two
// characters whose case folds reach into ASCII letters.
const NOT_BODY = '\\x00\\u017F\\u212A';
const BODY = `[^${NOT_BODY}]`;
const LINE_CHAR = `[^\\n${NOT_BODY}]`;
const HEX = '[0-9a-fA-F]';
const ESCAPE = `\\\\(x${HEX}{2}|x\\{${HEX}+\\}|\\^${LINE_CHAR}|[^x^${NOT_BODY}])`;

const ATOM_CHAR = '[0-9@-Z_a-z\\xC0-\\xD6\\xD8-\\xF6\\xF8-\\xFF]';
const DIGITS = '[0-9]+(_[0-9]+)*';
const ALNUM = '[0-9a-zA-Z]+(_[0-9a-zA-Z]+)*';

const SIGIL_DELIMITERS = [
  ['"', '"'], ['#', '#'], ['\'', '\''], ['(', ')'], ['/', '/'],
  ['<', '>'], ['[', ']'], ['`', '`'], ['{', '}'], ['|', '|'],
];
const quoteChar = c => c.replace(/[\\^\]\[(){}|/.*+?$-]/g, m => `\\${m}`);
const sigilBodies = item => SIGIL_DELIMITERS
  .map(([open, close]) => `${quoteChar(open)}(${item(quoteChar(close))})*${quoteChar(close)}`)
  .join('|');

// Attribute and directive keywords, also accepted as quoted atoms.
const keyword = word => choice(word, alias(`'${word}'`, word));

const commaSep1 = (name, rule) => seq(field(name, rule), repeat(seq(',', field(name, rule))));
const commaSep = (name, rule) => optional(commaSep1(name, rule));
const semiSep1 = (name, rule) => seq(field(name, rule), repeat(seq(';', field(name, rule))));
// Items with or without commas between them.
const looseList = (name, rule) =>
  optional(seq(field(name, rule), repeat(seq(optional(','), field(name, rule)))));

const attribute = (word, ...body) => seq('-', keyword(word), ...body, '.');

module.exports = grammar({
  name: 'erlang',

  word: $ => $.atom,

  extras: $ => [/[\x01-\x20\x80-\xA0]/, $.comment],

  externals: $ => [
    $._tq_string,
    $._tq_sigil_string,
    $.error_sentinel,
  ],

  supertypes: $ => [
    $._form,
    $._preprocessor_directive,
    $._include_detail,
    $._deprecated_details,
    $._desc,
    $._string_like,
    $._deprecated_fun_arity,
    $._function_or_macro_clause,
    $._expr,
    $._expr_max,
    $._bit_expr,
    $._bit_type,
    $._lc_expr,
    $._map_expr_base,
    $._record_expr_base,
    $._cr_clause_or_macro,
    $._macro_name,
    $._name,
    $._arity_value,
    $._catch_pat,
    $._macro_def_replacement,
    $._concatable,
  ],

  conflicts: $ => [
    // An atom or variable before "(": a clause name or an expression.
    [$._expr_max, $._name],
    // A string, variable or macro use: alone, or the first of several
    // concatenated ones.
    [$._expr_max, $._concatable],
    // Before "#": the base of a map or record expression, or a complete
    // expression followed by the next one of a sequence.
    [$._expr, $._map_expr_base, $._record_expr_base],
    [$._expr, $._record_expr_base],
    [$._expr, $._map_expr_base],
    [$._map_expr_base, $._record_expr_base],
    // A macro use at the start of a form: a clause or an expression.
    [$._function_or_macro_clause, $._macro_body_expr],
    [$._macro_body_expr, $._name],
    // "?" and a name before "(": a use without arguments (full or
    // argument-less) or the start of its arguments.
    [$.macro_call_expr, $.macro_call_expr_without_args],
    // "fun" "(" ")" before "->" or "when": an empty clause argument list or
    // a complete fun type.
    [$.fun_type, $.expr_args],
    // Map fields and commas inside "#{": a map or a comprehension.
    [$.map_expr, $.map_comprehension],
    // Macro replacements that read several ways; dynamic precedence picks.
    [$._macro_def_replacement, $.replacement_guard_and],
    [$._macro_def_replacement, $.replacement_guard_or],
    [$._function_or_macro_clause, $._cr_clause_or_macro, $._macro_body_expr],
  ],

  rules: {
    source_file: $ => optional(choice(
      field('forms_only', repeat1($._form)),
      field('exprs', repeat1(seq($._expr, optional('.')))),
    )),

    _form: $ => choice(
      $._preprocessor_directive,
      $.module_attribute,
      $.behaviour_attribute,
      $.export_attribute,
      $.import_attribute,
      $.import_record_attribute,
      $.optional_callbacks_attribute,
      $.export_type_attribute,
      $.export_record_attribute,
      $.compile_options_attribute,
      $.file_attribute,
      $.deprecated_attribute,
      $.feature_attribute,
      $.type_alias,
      $.nominal,
      $.opaque,
      $.record_decl,
      $.spec,
      $.callback,
      $.wild_attribute,
      $.fun_decl,
      $.shebang,
      $.ssr_definition,
    ),

    ssr_definition: $ => seq(
      'ssr',
      ':',
      field('lhs', $._expr),
      optional(field('rhs', $.ssr_replacement)),
      optional(field('where', $.ssr_where)),
      '.',
    ),

    ssr_replacement: $ => seq('==>>', field('expr', $._expr)),

    ssr_where: $ => seq('where', field('guard', $.guard)),

    // Preprocessor directives.

    _preprocessor_directive: $ => choice(
      $.pp_include,
      $.pp_include_lib,
      $.pp_undef,
      $.pp_ifdef,
      $.pp_ifndef,
      $.pp_else,
      $.pp_endif,
      $.pp_if,
      $.pp_elif,
      $.pp_define,
    ),

    pp_include: $ => attribute('include', '(', field('file', repeat1($._include_detail)), ')'),

    pp_include_lib: $ => attribute('include_lib', '(', field('file', repeat1($._include_detail)), ')'),

    _include_detail: $ => choice($.string, $.macro_call_expr),

    pp_undef: $ => attribute('undef', '(', field('name', $._macro_name), ')'),

    pp_ifdef: $ => attribute('ifdef', '(', field('name', $._macro_name), ')'),

    pp_ifndef: $ => attribute('ifndef', '(', field('name', $._macro_name), ')'),

    pp_else: _ => attribute('else'),

    pp_endif: _ => attribute('endif'),

    pp_if: $ => attribute('if', field('cond', $._expr)),

    pp_elif: $ => attribute('elif', field('cond', $._expr)),

    pp_define: $ => attribute(
      'define',
      '(',
      field('lhs', $.macro_lhs),
      ',',
      optional(field('replacement', $._macro_def_replacement)),
      ')',
    ),

    // Module attributes.

    module_attribute: $ => attribute('module', '(', field('name', $._name), ')'),

    behaviour_attribute: $ => seq(
      '-',
      choice(keyword('behaviour'), keyword('behavior')),
      '(',
      field('name', $._name),
      ')',
      '.',
    ),

    export_attribute: $ => attribute('export', '(', '[', looseList('funs', $.fa), ']', ')'),

    import_attribute: $ => attribute(
      'import',
      '(',
      field('module', $._name),
      ',',
      '[',
      looseList('funs', $.fa),
      ']',
      ')',
    ),

    import_record_attribute: $ => attribute(
      'import_record',
      '(',
      field('module', $._name),
      ',',
      field('records', $.import_record_names),
      ')',
    ),

    import_record_names: $ => seq('[', looseList('names', $._name), ']'),

    optional_callbacks_attribute: $ => attribute(
      'optional_callbacks', '(', '[', looseList('callbacks', $.fa), ']', ')',
    ),

    fa: $ => seq(field('fun', $._name), field('arity', $.arity)),

    export_type_attribute: $ => attribute('export_type', '(', '[', looseList('types', $.fa), ']', ')'),

    export_record_attribute: $ => attribute(
      'export_record', '(', '[', looseList('records', $.atom), ']', ')',
    ),

    compile_options_attribute: $ => attribute('compile', '(', field('options', $._expr), ')'),

    file_attribute: $ => attribute(
      'file',
      '(',
      field('original_file', $.string),
      ',',
      field('original_line', $.integer),
      ')',
    ),

    deprecated_attribute: $ => attribute('deprecated', '(', field('attr', $._deprecated_details), ')'),

    feature_attribute: $ => attribute(
      'feature',
      '(',
      field('feature', $._expr),
      ',',
      field('flag', $._expr),
      ')',
    ),

    _deprecated_details: $ => choice($.deprecated_module, $.deprecated_fas, $.deprecated_fa),

    deprecated_module: $ => field('module', $.atom),

    deprecated_fas: $ => seq('[', commaSep1('fa', $.deprecated_fa), ']'),

    deprecated_fa: $ => choice(
      seq(
        '{',
        field('fun', $.atom),
        ',',
        field('arity', $._deprecated_fun_arity),
        optional(field('desc', $.deprecation_desc)),
        '}',
      ),
      seq(field('fun', $.atom), '/', field('arity', $.integer)),
    ),

    _deprecated_fun_arity: $ => choice($.deprecated_wildcard, $.integer),

    deprecated_wildcard: _ => '\'_\'',

    deprecation_desc: $ => seq(',', field('desc', $._desc)),

    _desc: $ => choice(field('atom', $.atom), field('comment', $.multi_string)),

    multi_string: $ => field('elems', repeat1($._string_like)),

    _string_like: $ => choice($.string, $._macro_body_expr, $.macro_string),

    // Types, records and specifications.

    type_alias: $ => attribute('type', $._type_def),

    nominal: $ => attribute('nominal', $._type_def),

    opaque: $ => attribute('opaque', $._type_def),

    _type_def: $ => choice(
      seq(field('name', $.type_name), '::', field('ty', $._expr)),
      seq('(', field('name', $.type_name), '::', field('ty', $._expr), ')'),
    ),

    type_name: $ => seq(field('name', $._name), field('args', $.var_args)),

    record_decl: $ => attribute(
      'record',
      choice(
        seq('#', field('name', $._name), $._record_tuple),
        seq(
          '(',
          choice(
            seq('#', field('name', $._name), $._record_tuple),
            seq(field('name', $._name), optional(','), $._record_tuple),
          ),
          ')',
        ),
      ),
    ),

    spec: $ => attribute('spec', $._spec_def),

    callback: $ => attribute('callback', $._spec_def),

    _spec_def: $ => choice(
      seq($._spec_fun, semiSep1('sigs', $.type_sig)),
      seq('(', $._spec_fun, semiSep1('sigs', $.type_sig), ')'),
    ),

    _spec_fun: $ => seq(optional(field('module', $.module)), field('fun', $._name)),

    module: $ => seq(field('name', $._name), ':'),

    type_sig: $ => seq(
      field('args', $.expr_args),
      '->',
      field('ty', $._expr),
      optional(field('guard', $.type_guards)),
    ),

    type_guards: $ => seq('when', commaSep1('guards', $.ann_type)),

    wild_attribute: $ => seq(field('name', $.attr_name), field('value', $._expr), '.'),

    attr_name: $ => seq('-', field('name', $._name)),

    // Function clauses.

    fun_decl: $ => seq(
      field('clause', $._function_or_macro_clause),
      optional($._fun_clause_separator),
    ),

    _fun_clause_separator: _ => choice(';', '.'),

    _function_or_macro_clause: $ => choice($.function_clause, $.macro_call_expr),

    function_clause: $ => seq(
      field('name', $._name),
      field('args', $.expr_args),
      optional($._clause_guard),
      field('body', $.clause_body),
    ),

    _clause_guard: $ => seq('when', field('guard', $.guard)),

    clause_body: $ => seq('->', commaSep1('exprs', $._expr)),

    // Expressions.

    _expr: $ => choice(
      $.catch_expr,
      $.match_expr,
      $.cond_match_expr,
      $.binary_op_expr,
      $.unary_op_expr,
      $.map_expr_update,
      $.map_expr,
      $.call,
      $.record_expr,
      $.record_update_expr,
      $.record_index_expr,
      $.record_field_expr,
      $.qualified_record_expr,
      $.qualified_record_update_expr,
      $.qualified_record_field_expr,
      $.anon_record_expr,
      $.anon_record_update_expr,
      $.anon_record_field_expr,
      $.remote,
      $.pipe,
      $.range_type,
      $.ann_type,
      $.dotdotdot,
      $._expr_max,
    ),

    ann_type: $ => prec.right(PREC.ann_type, seq(field('var', $.ann_var), field('ty', $._expr))),

    // In a record field, "::" after a default value starts the field type.
    ann_var: $ => prec(-1, seq(field('var', $.var), choice('::', ':>'))),

    pipe: $ => prec.right(PREC.pipe, seq(field('lhs', $._expr), '|', field('rhs', $._expr))),

    fun_type: $ => seq('fun', '(', optional(field('sig', $.fun_type_sig)), ')'),

    fun_type_sig: $ => seq(field('args', $.expr_args), '->', field('ty', $._expr)),

    range_type: $ => prec.left(PREC.range, seq(field('lhs', $._expr), '..', field('rhs', $._expr))),

    dotdotdot: _ => '...',

    catch_expr: $ => prec.right(PREC.catch, seq('catch', field('expr', $._expr))),

    match_expr: $ => prec.right(PREC.match, seq(field('lhs', $._expr), '=', field('rhs', $._expr))),

    cond_match_expr: $ => prec.right(PREC.cond_match, seq(
      field('lhs', $._expr),
      '?=',
      field('rhs', $._expr),
    )),

    binary_op_expr: $ => choice(
      prec.right(PREC.send, seq(field('lhs', $._expr), '!', field('rhs', $._expr))),
      prec.right(PREC.orelse, seq(field('lhs', $._expr), 'orelse', field('rhs', $._expr))),
      prec.right(PREC.andalso, seq(field('lhs', $._expr), 'andalso', field('rhs', $._expr))),
      prec.left(PREC.comp, seq(field('lhs', $._expr), $._comp_op, field('rhs', $._expr))),
      prec.right(PREC.list_op, seq(field('lhs', $._expr), $._list_op, field('rhs', $._expr))),
      prec.left(PREC.add, seq(field('lhs', $._expr), $._add_op, field('rhs', $._expr))),
      prec.left(PREC.mult, seq(field('lhs', $._expr), $._mult_op, field('rhs', $._expr))),
    ),

    unary_op_expr: $ => prec(PREC.unary, seq($._prefix_op, field('operand', $._expr))),

    remote: $ => prec.right(PREC.remote, seq(field('module', $.remote_module), field('fun', $._expr))),

    remote_module: $ => prec(PREC.remote, seq(field('module', $._expr), ':')),

    _expr_max: $ => choice(
      $.var,
      $.atom,
      $.integer,
      $.float,
      $.char,
      $.string,
      $.concatables,
      $._macro_body_expr,
      $.macro_string,
      $.dyn_pattern_marker,
      $.paren_expr,
      $.block_expr,
      $.list,
      $.binary,
      $.list_comprehension,
      $.binary_comprehension,
      $.map_comprehension,
      $.tuple,
      $.if_expr,
      $.case_expr,
      $.receive_expr,
      $.fun_type,
      $.internal_fun,
      $.external_fun,
      $.anonymous_fun,
      $.try_expr,
      $.maybe_expr,
    ),

    paren_expr: $ => seq('(', field('expr', $._expr), ')'),

    block_expr: $ => seq('begin', commaSep1('exprs', $._expr), 'end'),

    list: $ => seq('[', commaSep('exprs', $._expr), ']'),

    binary: $ => seq('<<', commaSep('elements', $.bin_element), '>>'),

    bin_element: $ => seq(
      field('element', $._bit_expr),
      optional(field('size', $.bit_size_expr)),
      optional(field('types', $.bit_type_list)),
    ),

    _bit_expr: $ => choice(
      $._expr_max,
      alias($.bit_binary_op_expr, $.binary_op_expr),
      alias($.bit_unary_op_expr, $.unary_op_expr),
    ),

    bit_binary_op_expr: $ => seq(field('lhs', $._expr_max), '*', field('rhs', $._expr_max)),

    bit_unary_op_expr: $ => seq($._prefix_op, field('operand', $._expr_max)),

    bit_size_expr: $ => seq(':', field('size', $._bit_expr)),

    bit_type_list: $ => seq(
      '/',
      field('types', $._bit_type),
      repeat(seq('-', field('types', $._bit_type))),
    ),

    _bit_type: $ => choice($._name, $.bit_type_unit),

    bit_type_unit: $ => seq('unit', ':', field('size', $._arity_value)),

    list_comprehension: $ => seq(
      '[',
      commaSep1('exprs', $._expr),
      field('lc_exprs', $.lc_exprs),
      ']',
    ),

    binary_comprehension: $ => seq(
      '<<',
      field('expr', $._expr_max),
      field('lc_exprs', $.lc_exprs),
      '>>',
    ),

    lc_exprs: $ => seq('||', commaSep1('exprs', $.lc_or_zc_expr)),

    lc_or_zc_expr: $ => seq(
      field('exprs', $._lc_expr),
      repeat(seq('&&', field('exprs', $._lc_expr))),
    ),

    _lc_expr: $ => choice($._expr, $.generator, $.b_generator, $.map_generator),

    generator: $ => seq(field('lhs', $._expr), $._generator_op, field('rhs', $._expr)),

    _generator_op: _ => choice('<-', '<:-'),

    b_generator: $ => seq(field('lhs', $._expr), $._b_generator_op, field('rhs', $._expr)),

    _b_generator_op: _ => choice('<=', '<:='),

    map_generator: $ => seq(field('lhs', $.map_field), $._generator_op, field('rhs', $._expr)),

    tuple: $ => seq('{', commaSep('expr', $._expr), '}'),

    map_expr_update: $ => seq(
      field('expr', $._map_expr_base),
      '#',
      '{',
      commaSep('fields', $.map_field),
      '}',
    ),

    map_expr: $ => seq('#', '{', commaSep('fields', $.map_field), '}'),

    map_comprehension: $ => seq(
      '#',
      '{',
      commaSep1('exprs', $.map_field),
      field('lc_exprs', $.lc_exprs),
      '}',
    ),

    map_field: $ => seq(field('key', $._expr), $._map_field_op, field('value', $._expr)),

    _map_field_op: _ => choice('=>', ':='),

    _map_expr_base: $ => choice($._expr_max, $.map_expr, $.map_expr_update),

    // Records.

    _record_expr_base: $ => choice(
      $._expr_max,
      $.record_expr,
      $.record_update_expr,
      $.record_index_expr,
      $.record_field_expr,
      $.qualified_record_expr,
      $.qualified_record_update_expr,
      $.qualified_record_field_expr,
      $.anon_record_expr,
      $.anon_record_update_expr,
      $.anon_record_field_expr,
    ),

    record_index_expr: $ => seq(field('name', $.record_name), field('field', $.record_field_name)),

    record_field_expr: $ => seq(
      field('expr', $._record_expr_base),
      field('name', $.record_name),
      field('field', $.record_field_name),
    ),

    record_update_expr: $ => seq(
      field('expr', $._record_expr_base),
      field('name', $.record_name),
      $._record_tuple,
    ),

    record_expr: $ => seq(field('name', $.record_name), $._record_tuple),

    record_name: $ => seq('#', field('name', $._name)),

    record_field_name: $ => seq('.', field('name', $._name)),

    qualified_record_name: $ => seq('#', field('module', $.module), field('name', $._name)),

    qualified_record_expr: $ => seq(field('name', $.qualified_record_name), $._record_tuple),

    qualified_record_update_expr: $ => seq(
      field('expr', $._record_expr_base),
      field('name', $.qualified_record_name),
      $._record_tuple,
    ),

    qualified_record_field_expr: $ => seq(
      field('expr', $._record_expr_base),
      field('name', $.qualified_record_name),
      field('field', $.record_field_name),
    ),

    anon_record_expr: $ => seq('#_', $._record_tuple),

    anon_record_update_expr: $ => seq(
      field('expr', $._record_expr_base),
      '#_',
      $._record_tuple,
    ),

    anon_record_field_expr: $ => seq(
      field('expr', $._record_expr_base),
      '#_',
      field('field', $.record_field_name),
    ),

    _record_tuple: $ => seq('{', commaSep('fields', $.record_field), '}'),

    record_field: $ => seq(
      field('name', $._name),
      optional(field('expr', $.field_expr)),
      optional(field('ty', $.field_type)),
    ),

    field_expr: $ => seq('=', field('expr', $._expr)),

    field_type: $ => seq('::', field('expr', $._expr)),

    call: $ => prec.left(PREC.call, seq(field('expr', $._expr), field('args', $.expr_args))),

    expr_args: $ => seq('(', commaSep('args', $._expr), ')'),

    if_expr: $ => seq('if', optional(semiSep1('clauses', $.if_clause)), 'end'),

    if_clause: $ => seq(field('guard', $.guard), field('body', $.clause_body)),

    guard: $ => semiSep1('clauses', $.guard_clause),

    guard_clause: $ => commaSep1('exprs', $._expr),

    case_expr: $ => seq('case', field('expr', $._expr), 'of', optional($._cr_clauses), 'end'),

    _cr_clauses: $ => semiSep1('clauses', $._cr_clause_or_macro),

    _cr_clause_or_macro: $ => choice($.cr_clause, $.macro_call_expr),

    cr_clause: $ => seq(
      field('pat', $._expr),
      optional($._clause_guard),
      field('body', $.clause_body),
    ),

    receive_expr: $ => seq(
      'receive',
      optional($._cr_clauses),
      optional(field('after', $.receive_after)),
      'end',
    ),

    receive_after: $ => seq('after', field('expr', $._expr), field('body', $.clause_body)),

    internal_fun: $ => seq('fun', field('fun', $._name), field('arity', $.arity)),

    external_fun: $ => seq(
      'fun',
      field('module', $.module),
      field('fun', $._name),
      field('arity', $.arity),
    ),

    anonymous_fun: $ => seq('fun', semiSep1('clauses', $.fun_clause), 'end'),

    arity: $ => seq('/', field('value', $._arity_value)),

    _arity_value: $ => choice($.integer, $.var, $.macro_call_expr),

    fun_clause: $ => seq(
      optional(field('name', $.var)),
      field('args', $.expr_args),
      optional($._clause_guard),
      field('body', $.clause_body),
    ),

    try_expr: $ => seq(
      'try',
      commaSep1('exprs', $._expr),
      optional(seq('of', $._cr_clauses)),
      $._try_catch,
    ),

    _try_catch: $ => seq(
      choice(
        seq(
          'catch',
          optional(semiSep1('catch', $.catch_clause)),
          optional(field('after', $.try_after)),
        ),
        field('after', $.try_after),
      ),
      'end',
    ),

    try_after: $ => seq('after', commaSep1('exprs', $._expr)),

    catch_clause: $ => seq(
      choice(
        seq(
          field('class', $.try_class),
          field('pat', $._catch_pat),
          optional(field('stack', $.try_stack)),
        ),
        field('pat', $._catch_pat),
      ),
      optional($._clause_guard),
      field('body', $.clause_body),
    ),

    try_class: $ => seq(field('class', $._name), ':'),

    try_stack: $ => seq(':', field('class', $.var)),

    _catch_pat: $ => choice(
      $._expr_max,
      alias($.catch_binary_op_expr, $.binary_op_expr),
      alias($.catch_match_expr, $.match_expr),
      $.unary_op_expr,
      $.map_expr,
      $.record_expr,
      $.record_index_expr,
      $.qualified_record_expr,
      $.anon_record_expr,
    ),

    catch_binary_op_expr: $ => choice(
      prec.left(PREC.comp, seq(field('lhs', $._catch_pat), $._comp_op, field('rhs', $._catch_pat))),
      prec.right(PREC.list_op, seq(field('lhs', $._catch_pat), $._list_op, field('rhs', $._catch_pat))),
      prec.left(PREC.add, seq(field('lhs', $._catch_pat), $._add_op, field('rhs', $._catch_pat))),
      prec.left(PREC.mult, seq(field('lhs', $._catch_pat), $._mult_op, field('rhs', $._catch_pat))),
    ),

    catch_match_expr: $ => prec.right(PREC.match, seq(
      field('lhs', $._catch_pat),
      '=',
      field('rhs', $._catch_pat),
    )),

    maybe_expr: $ => seq(
      'maybe',
      commaSep1('exprs', $._expr),
      choice('end', $._maybe_else_clause),
    ),

    _maybe_else_clause: $ => seq('else', optional($._cr_clauses), 'end'),

    // Macro definitions and uses.

    macro_lhs: $ => seq(field('name', $._macro_name), optional(field('args', $.var_args))),

    var_args: $ => seq('(', looseList('args', $.var), ')'),

    _macro_def_replacement: $ => choice(
      prec.dynamic(6, $._expr),
      prec.dynamic(5, $.replacement_expr_guard),
      prec.dynamic(4, $.replacement_guard_and),
      prec.dynamic(3, $.replacement_guard_or),
      prec.dynamic(2, $.replacement_function_clauses),
      prec.dynamic(1, $.replacement_cr_clauses),
      $.replacement_parens,
    ),

    replacement_function_clauses: $ => semiSep1('clauses', $._function_or_macro_clause),

    replacement_cr_clauses: $ => semiSep1('clauses', $._cr_clause_or_macro),

    replacement_guard_or: $ => semiSep1('guard', $.replacement_guard_and),

    replacement_guard_and: $ => commaSep1('guard', $._expr),

    replacement_expr_guard: $ => seq(field('expr', $._expr), $._clause_guard),

    replacement_parens: _ => seq('(', ')'),

    _macro_body_expr: $ => $.macro_call_expr,

    macro_call_expr: $ => prec.right(seq(
      '?',
      field('name', $._macro_name),
      optional(field('args', $.macro_call_args)),
    )),

    macro_call_expr_without_args: $ => seq('?', field('name', $._macro_name)),

    macro_call_args: $ => seq('(', commaSep('args', $.macro_expr), ')'),

    macro_expr: $ => seq(
      field('expr', $._expr),
      optional(seq('when', field('guard', $._expr))),
    ),

    macro_string: $ => seq('?', '?', field('name', $._macro_name)),

    dyn_pattern_marker: _ => seq(':', '?'),

    _macro_name: $ => choice($.atom, $.var),

    _name: $ => choice(
      $.atom,
      $.var,
      $.macro_call_expr,
      alias($.macro_call_expr_without_args, $.macro_call_expr),
    ),

    concatables: $ => prec.right(seq(
      field('elems', $._concatable),
      field('elems', repeat1($._concatable)),
    )),

    _concatable: $ => choice($.string, $.var, $._macro_body_expr, $.macro_string),

    string: $ => choice(
      $._sq_string,
      $._sigil_string,
      $._sigil_verbatim_string,
      $._tq_string,
      $._tq_sigil_string,
    ),

    // Operators.

    _prefix_op: _ => choice('+', prec(-1, '-'), 'bnot', 'not'),

    _mult_op: _ => choice('*', '/', 'div', 'rem', 'band', 'and'),

    _add_op: _ => choice('+', '-', 'bor', 'bxor', 'bsl', 'bsr', 'or', 'xor'),

    _list_op: _ => choice('++', '--'),

    _comp_op: _ => choice('==', '/=', '=<', '<', '>=', '>', '=:=', '=/='),

    // Named tokens.

    shebang: _ => new RegExp(`#!${LINE_CHAR}*`),

    var: _ => new RegExp(`[A-Z_\\xC0-\\xD6\\xD8-\\xDE]${ATOM_CHAR}*`),

    integer: _ => new RegExp(`${DIGITS}(#${ALNUM})?`),

    float: _ => new RegExp(
      `${DIGITS}\\.${DIGITS}([eE][+-]?${DIGITS})?|${DIGITS}#${ALNUM}\\._?${ALNUM}(#?[eE][+-]?${DIGITS})?`,
    ),

    _sq_string: _ => new RegExp(`"([^"\\\\${NOT_BODY}]|${ESCAPE})*"`),

    _sigil_verbatim_string: _ => new RegExp(
      `~[BS](${sigilBodies(close => `\\\\${close}|[^${close}${NOT_BODY}]`)})`,
    ),

    _sigil_string: _ => new RegExp(
      `~[bs]?(${sigilBodies(close =>
        `[^${close}${NOT_BODY}]|\\\\(x\\{${HEX}+\\}|\\^${LINE_CHAR}|${BODY})`)})`,
    ),

    char: _ => new RegExp(
      `\\$([^\\\\${NOT_BODY}]|\\\\([0-7]{1,3}|\\\\[\\\\n]?|\\^${LINE_CHAR}?|x${HEX}*|[^0-7\\\\^x\\n${NOT_BODY}]))`,
    ),

    comment: _ => new RegExp(`%${LINE_CHAR}*`),

    atom: _ => token(choice(
      /[a-z\xDF-\xF6\xF8-\xFF][0-9@-Z_a-z\xC0-\xD6\xD8-\xF6\xF8-\xFF]*/,
      new RegExp(`'([^'\\\\${NOT_BODY}]|${ESCAPE})*'`),
    )),
  },
});
