// Cython: Python with C declarations ("cdef", "cpdef", "ctypedef", extern
// blocks, structs, unions, enums, C++ classes, fused types), C types in
// parameters, casts, "sizeof" and "new", numbers with C suffixes, for-from
// loops, the compile-time DEF and IF statements and a run directive on the
// first line.
//
// The Python rules come from the Python grammar; the rules added here are
// numbered after them, in the order written.

const python = require('../python/grammar');
const older = require('../python/older_forms');
const {PREC, sep1, commaSep1, withRuleSlots} = require('../python/common');

// The cast takes as its operand everything that binds tighter than "and".
const CAST = PREC.not;

module.exports = grammar(withRuleSlots(python, {type_parameters: ['type_parameter']}), {
  name: 'cython',

  conflicts: $ => [
    [$.primary_expression, $.exception_value],
    [$.cvar_decl, $.c_name],
    [$.type_modifier],
    [$.maybe_typed_name],
    [$.primary_expression, $.pattern],
    [$.primary_expression, $.list_splat_pattern],
    [$.tuple, $.tuple_pattern],
    [$.list, $.list_pattern],
    [$.with_item, $._collection_elements],
    [$.named_expression, $.as_pattern],
    [$.print_statement, $.primary_expression],
  ],

  supertypes: $ => [
    $.expression,
    $.primary_expression,
    $.pattern,
    $.parameter,
  ],

  rules: {
    module: $ => seq(
      optional($.run_directive),
      repeat($._statement),
    ),

    _simple_statement: $ => choice(
      $.future_import_statement,
      $.import_statement,
      $.import_from_statement,
      $.print_statement,
      $.assert_statement,
      $.expression_statement,
      $.return_statement,
      $.delete_statement,
      $.raise_statement,
      $.pass_statement,
      $.break_statement,
      $.continue_statement,
      $.global_statement,
      $.nonlocal_statement,
      $.exec_statement,
      $.type_alias_statement,
      $.include_statement,
    ),

    import_statement: $ => seq(
      choice('import', 'cimport'),
      $._import_list,
    ),

    import_from_statement: $ => seq(
      'from',
      field('module_name', choice(
        $.relative_import,
        $.dotted_name,
      )),
      choice('import', 'cimport'),
      choice(
        $.wildcard_import,
        $._import_list,
        seq('(', $._import_list, ')'),
      ),
    ),

    expression_statement: older.expression_statement,

    _compound_statement: $ => choice(
      $.if_statement,
      $.for_statement,
      $.while_statement,
      $.try_statement,
      $.with_statement,
      $.match_statement,
      $.function_definition,
      $.class_definition,
      $.decorated_definition,
      $.property_definition,
      $.DEF_statement,
      $.IF_statement,
      $.cdef_statement,
      $.ctypedef_statement,
    ),

    for_statement: $ => seq(
      optional('async'),
      'for',
      choice($.for_in_loop, $.for_from_loop),
      ':',
      field('body', $._suite),
      field('alternative', optional($.else_clause)),
    ),

    except_clause: older.except_clause,

    except_group_clause: $ => seq(
      'except*',
      $.expression,
      ':',
      $._suite,
    ),

    function_definition: older.function_definition,
    list_splat: older.list_splat,
    dictionary_splat: older.dictionary_splat,

    type_alias_statement: $ => prec.dynamic(1, seq(
      'type',
      $.type,
      '=',
      $.type,
    )),

    // A single C type in parentheses is the base type of an extension
    // type; anything else there is a list of Python superclasses.
    class_definition: $ => seq(
      repeat($.storageclass),
      'class',
      field('name', $.identifier),
      repeat(seq('.', $.identifier)),
      choice(
        field('name_specification', $.external_definition),
        $._newline,
        seq(
          '(', $.c_type, ')',
          choice(field('name_specification', $.external_definition), $._newline),
        ),
        seq(
          optional(seq('(', $.c_type, ')')),
          optional(field('superclasses', $.argument_list)),
          optional(field('name_specification', $.external_definition)),
          ':',
          field('body', $._suite),
        ),
      ),
    ),

    type_parameter: older.type_parameter,
    argument_list: older.argument_list,

    decorated_definition: $ => seq(
      repeat1($.decorator),
      field('definition', choice(
        $.class_definition,
        $.function_definition,
        $.cdef_statement,
      )),
    ),

    _as_pattern: older._as_pattern,
    keyword_pattern: older.keyword_pattern,
    list_splat_pattern: older.list_splat_pattern,
    dictionary_splat_pattern: older.dictionary_splat_pattern,

    // Parameters take C declarations too: `int n`, `double[:] buf`,
    // `object o not None`.
    typed_parameter: $ => prec(PREC.typed_parameter, choice(
      seq(
        choice($.identifier, $.list_splat_pattern, $.dictionary_splat_pattern),
        ':',
        field('type', $.type),
      ),
      seq(
        choice(
          seq(field('type', $.c_type), $.identifier, optional($.type_index)),
          seq(field('type', $.c_type), choice($.list_splat_pattern, $.dictionary_splat_pattern)),
        ),
        optional(seq(choice('not', 'or'), 'None')),
      ),
    )),

    typed_default_parameter: $ => prec(PREC.typed_parameter, choice(
      seq(
        field('name', $.identifier),
        ':',
        field('type', $.type),
        '=',
        field('value', $.expression),
      ),
      seq(
        field('type', $.c_type),
        field('name', $.identifier),
        optional($.type_index),
        '=',
        field('value', $.expression),
      ),
    )),

    expression: $ => choice(
      $.comparison_operator,
      $.not_operator,
      $.boolean_operator,
      $.lambda,
      $.primary_expression,
      $.conditional_expression,
      $.named_expression,
      $.as_pattern,
      $.new_expression,
    ),

    primary_expression: $ => choice(
      $.await,
      $.binary_operator,
      $.identifier,
      $.keyword_identifier,
      $.string,
      $.concatenated_string,
      $.integer,
      $.float,
      $.true,
      $.false,
      $.none,
      $.ellipsis,
      $.unary_operator,
      $.attribute,
      $.subscript,
      $.call,
      $.list,
      $.list_comprehension,
      $.dictionary,
      $.dictionary_comprehension,
      $.set,
      $.set_comprehension,
      $.tuple,
      $.parenthesized_expression,
      $.generator_expression,
      alias($.list_splat_pattern, $.list_splat),
      $.sizeof_expression,
      $.cast_expression,
    ),

    unary_operator: $ => prec(PREC.unary, seq(
      field('operator', choice('+', '-', '~', '&')),
      field('argument', $.primary_expression),
    )),

    generic_type: older.generic_type,
    list_comprehension: older.list_comprehension,
    dictionary_comprehension: older.dictionary_comprehension,
    set_comprehension: older.set_comprehension,
    generator_expression: older.generator_expression,

    _comprehension_clauses: $ => seq(
      choice($.for_in_clause, $._comprehension_for_clause),
      repeat(choice(
        $.for_in_clause,
        $._comprehension_for_clause,
        $.if_clause,
      )),
    ),

    format_specifier: older.format_specifier,

    // The pieces of a number are tokens of their own; a suffix may stand
    // apart from the digits.
    integer: $ => choice(
      seq(choice('0x', '0X'), repeat1(/_?[A-Fa-f0-9]+/), optional($.c_integer_type)),
      seq(choice('0o', '0O'), repeat1(/_?[0-7]+/), optional($.c_integer_type)),
      seq(choice('0b', '0B'), repeat1(/_?[0-1]+/), optional($.c_integer_type)),
      seq(
        repeat1(/[0-9]+_?/),
        optional(choice(/[jJ]/, $.c_integer_type)),
      ),
    ),

    keyword_identifier: $ => prec(-3, alias(
      choice('print', 'exec', 'async', 'await', 'match', 'api'),
      $.identifier,
    )),

    // Cython statements

    run_directive: $ => seq(
      'PYTHON',
      /[^\r\n]+/,
      $._newline,
    ),

    c_integer_type: $ => choice(
      $.c_integer_signedness,
      seq(optional($.c_integer_signedness), /[lL]/, optional(/[lL]/)),
    ),

    c_integer_signedness: _ => /[uU]/,

    external_definition: $ => seq(
      '[',
      sep1(seq(choice('object', 'type'), $.c_type), ','),
      ']',
    ),

    property_definition: $ => seq(
      'property',
      $.identifier,
      ':',
      field('body', $._suite),
    ),

    include_statement: $ => seq(
      'include',
      choice($.string, seq('<', $.string, '>')),
    ),

    DEF_statement: $ => seq(
      'DEF',
      field('name', $.identifier),
      '=',
      $.expression,
      $._newline,
    ),

    IF_statement: $ => seq(
      'IF',
      field('condition', $.expression),
      ':',
      field('consequence', $._suite),
      repeat(field('alternative', $.ELIF_clause)),
      optional(field('alternative', $.ELSE_clause)),
    ),

    ELIF_clause: $ => seq(
      'ELIF',
      field('condition', $.expression),
      ':',
      field('consequence', $._suite),
    ),

    ELSE_clause: $ => seq(
      'ELSE',
      ':',
      field('body', $._suite),
    ),

    // C declarations

    cdef_statement: $ => seq(
      choice('cdef', 'cpdef'),
      choice(
        $.cdef_definition_block,
        $.cdef_type_declaration,
        $.cvar_def,
        $.extern_block,
      ),
    ),

    cdef_definition_block: $ => seq(
      repeat($.storageclass),
      optional(choice($.identifier, $.keyword_identifier)),
      ':',
      $._indent,
      repeat1(choice(
        $.cvar_def,
        $.cdef_type_declaration,
        $.ctypedef_statement,
        $.extern_block,
      )),
      $._dedent,
    ),

    cvar_def: $ => seq(
      repeat($.storageclass),
      $.maybe_typed_name,
      choice(
        $.c_function_definition,
        seq(
          optional(seq('=', $.expression)),
          repeat(seq(
            ',',
            optional($.type_modifier),
            $.identifier,
            optional(seq('=', $.expression)),
          )),
          optional(','),
          $._newline,
        ),
      ),
    ),

    cdef_type_declaration: $ => choice(
      $.class_definition,
      $.ctype_declaration,
      $.fused,
    ),

    extern_block: $ => seq(
      'extern',
      choice(
        $.class_definition,
        $.cvar_def,
        seq(':', $.extern_suite),
        seq(
          'from',
          choice('*', $.string),
          optional(seq('namespace', $.string)),
          optional('nogil'),
          choice(
            seq(':', $.extern_suite),
            $.class_definition,
            $.cvar_def,
          ),
        ),
      ),
    ),

    extern_suite: $ => choice(
      alias($._newline, $.block),
      $.pass_statement,
      seq(
        $._indent,
        choice(
          $.pass_statement,
          repeat1(choice(
            $.string,
            $.cdef_type_declaration,
            $.ctypedef_statement,
            $.cvar_decl,
            seq(choice('cdef', 'cpdef'), choice($.cdef_type_declaration, $.cvar_decl)),
          )),
        ),
        $._dedent,
      ),
    ),

    ctype_declaration: $ => choice(
      $.struct,
      $.enum,
      $.cppclass,
    ),

    cvar_decl: $ => seq(
      repeat($.storageclass),
      $.c_type,
      choice(
        $.c_function_definition,
        seq($.c_name, optional(field('alias', $.string)), $.c_function_definition),
        seq(
          $.identifier,
          optional(field('alias', $.string)),
          repeat($.type_index),
          optional(seq('=', $.expression)),
          repeat(seq(',', $.c_identifier, optional(seq('=', $.expression)))),
          $._newline,
        ),
      ),
    ),

    int_type: $ => choice(
      'int',
      'double',
      'complex',
      seq(
        choice(
          $._signedness,
          $._longness,
          seq($._signedness, $._longness),
        ),
        optional(choice('int', 'double')),
      ),
    ),

    operator_name: $ => seq(
      'operator',
      choice(
        'co_await',
        '+', '-', '*', '/', '%',
        '^', '&', '|', '~',
        '!', '=', '<', '>',
        '+=', '-=', '*=', '/=', '%=', '^=', '&=', '|=',
        '<<', '>>', '>>=', '<<=',
        '==', '!=', '<=', '>=',
        '<=>',
        '&&', '||',
        '++', '--',
        ',',
        '->*',
        '->',
        '()', '[]',
        'xor', 'bitand', 'bitor', 'compl',
        'xor_eq', 'and_eq', 'or_eq', 'not_eq',
        'and', 'or', 'not',
        seq(choice('new', 'delete'), optional('[]')),
        seq('""', $.identifier),
      ),
    ),

    _signedness: _ => choice('signed', 'unsigned'),

    _longness: _ => choice(
      'char',
      'short',
      'long',
      alias(seq('long', 'long'), 'long long'),
    ),

    type_qualifier: _ => repeat1(choice('const', 'volatile')),

    c_type: $ => prec.right(1, seq(
      optional($.type_qualifier),
      choice(
        seq(field('type', $.identifier), repeat(seq('.', $.identifier))),
        $.int_type,
        seq('(', $.c_type, ')'),
      ),
      optional('complex'),
      repeat($.type_modifier),
    )),

    c_name: $ => seq(
      optional($.type_modifier),
      $.identifier,
    ),

    // A lone name may be the declared name or its type; both readings are
    // kept.
    maybe_typed_name: $ => seq(
      optional($.type_qualifier),
      choice(
        seq(
          field('name', choice($.identifier, $.keyword_identifier, $.operator_name)),
          repeat($.type_modifier),
        ),
        seq(
          choice(
            seq(field('type', $.identifier), repeat(seq('.', $.identifier))),
            field('type', $.int_type),
          ),
          optional('complex'),
          repeat($.type_modifier),
          optional(seq(
            field('name', choice($.identifier, $.operator_name, $.c_function_pointer_name)),
            repeat($.type_modifier),
          )),
        ),
      ),
    ),

    c_function_pointer_type: $ => seq(
      $.c_type,
      '(', '*', ')',
      $.c_parameters,
    ),

    c_function_pointer_name: $ => seq(
      '(', '*', $.c_identifier, ')',
    ),

    c_function_pointer: $ => seq(
      $.c_type,
      $.c_function_pointer_name,
      $.c_parameters,
    ),

    type_modifier: $ => choice(
      seq('*', optional('const')),
      '**',
      '&',
      '__stdcall',
      seq($.type_index, repeat(seq('.', $.identifier)), optional($.type_index)),
    ),

    type_index: $ => seq(
      '[',
      optional(choice(
        $.integer,
        commaSep1($.memory_view_index),
        commaSep1(seq($.c_type, optional(seq('=', $.expression)))),
      )),
      ']',
    ),

    memory_view_index: $ => seq(
      ':',
      optional($.expression),
      optional(seq(':', optional($.expression))),
    ),

    ctypedef_statement: $ => seq(
      repeat($.storageclass),
      'ctypedef',
      choice(
        $.cvar_decl,
        $.struct,
        $.enum,
        $.fused,
        $.c_function_pointer,
        $.extern_block,
        $.class_definition,
      ),
      optional(';'),
    ),

    // Follows the declared name: a declaration ends with the line, a
    // definition has a body.
    c_function_definition: $ => seq(
      optional($.template_params),
      $.c_parameters,
      optional($.gil_spec),
      optional($.exception_value),
      optional($.gil_spec),
      optional('const'),
      choice(
        $._newline,
        seq(':', $._suite),
      ),
    ),

    template_default: _ => seq('=', '*'),

    template_param: $ => seq(
      $.identifier,
      optional($.template_default),
    ),

    template_params: $ => seq(
      '[',
      commaSep1($.template_param),
      ']',
    ),

    c_parameters: $ => seq(
      '(',
      optional($._typedargslist),
      ')',
    ),

    _typedargslist: $ => choice(
      '...',
      seq(
        commaSep1($._typedargument),
        optional(seq(',', '...')),
        optional(','),
      ),
    ),

    _typedargument: $ => choice(
      seq(
        $.maybe_typed_name,
        optional(seq(':', $.c_type)),
        optional(seq('=', choice('*', $.expression))),
      ),
      $.c_function_argument_type,
    ),

    c_function_argument_type: $ => seq(
      $.c_type,
      '(', '*', optional($.identifier), ')',
      $.c_parameters,
    ),

    gil_spec: _ => choice(
      'nogil',
      seq('with', choice('gil', 'nogil')),
    ),

    exception_value: $ => choice(
      seq(
        'except',
        choice(
          seq(optional('?'), $.expression),
          '*',
          seq('+', optional($.identifier)),
        ),
      ),
      'noexcept',
    ),

    struct: $ => seq(
      repeat($.storageclass),
      choice('struct', 'union'),
      $.c_identifier,
      choice(
        $._newline,
        seq(':', $.struct_suite),
      ),
    ),

    struct_suite: $ => choice(
      alias($._newline, $.block),
      $.pass_statement,
      seq(
        $._indent,
        choice(
          $.pass_statement,
          repeat(choice($.cvar_decl, $.c_function_pointer)),
        ),
        $._dedent,
      ),
    ),

    enum: $ => seq(
      repeat($.storageclass),
      'enum',
      optional(choice(
        choice('class', 'struct'),
        seq(
          optional(choice('class', 'struct')),
          $.identifier,
          optional(seq('(', $.c_type, ')')),
        ),
      )),
      ':',
      $._enum_suite,
      $._newline,
    ),

    _enum_suite: $ => choice(
      $._enum_statements,
      seq($._indent, $.enum_block, $._dedent),
    ),

    enum_block: $ => repeat1($._enum_statements),

    _enum_statements: $ => sep1($._enum_statement, ','),

    _enum_statement: $ => seq(
      $.c_identifier,
      optional(seq('=', $.expression)),
    ),

    c_identifier: $ => seq(
      field('name', $.identifier),
      optional(field('alias', $.string)),
    ),

    cppclass: $ => seq(
      'cppclass',
      $.c_identifier,
      choice(
        $._newline,
        seq(
          optional($.template_params),
          optional('nogil'),
          ':',
          $._cppclass_suite,
        ),
      ),
    ),

    _cppclass_suite: $ => choice(
      $.pass_statement,
      seq(
        $._indent,
        repeat(choice($.cvar_def, $.ctypedef_statement, $.cppclass)),
        $._dedent,
      ),
    ),

    fused: $ => seq(
      'fused',
      $.identifier,
      ':',
      $._indent,
      repeat(seq($.c_type, $._newline)),
      $._dedent,
    ),

    storageclass: _ => choice('public', 'packed', 'inline', 'readonly', 'api'),

    // Cython expressions

    new_expression: $ => seq(
      'new',
      $.c_type,
      $.argument_list,
    ),

    sizeof_expression: $ => seq(
      'sizeof',
      '(',
      choice($.c_type, $.c_function_argument_type, $.expression),
      ')',
    ),

    cast_expression: $ => prec(CAST, seq(
      '<',
      choice($.c_type, $.c_function_pointer_type),
      optional('?'),
      '>',
      $.expression,
    )),

    // Loop headers

    _comprehension_for_clause: $ => seq(
      optional('async'),
      'for',
      $.for_from_loop,
    ),

    for_in_loop: $ => seq(
      field('left', $._left_hand_side),
      'in',
      field('right', commaSep1($.primary_expression)),
    ),

    for_from_relation: _ => choice('<', '<=', '>', '>='),

    for_from_loop: $ => seq(
      optional(seq(field('left', $.identifier), 'from')),
      field('lower', $.primary_expression),
      $.for_from_relation,
      field('var', $.identifier),
      $.for_from_relation,
      field('upper', $.primary_expression),
      optional(seq('by', $._expressions)),
    ),
  },
});
