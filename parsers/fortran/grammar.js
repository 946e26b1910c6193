/**
 * Fortran: free-form source with C preprocessor lines.
 *
 * Keywords match in any mix of ASCII letter case; the external scanner
 * supplies line continuations, statement ends, numeric, Hollerith and
 * character literals, the kind prefix of a character literal and the labels
 * that close labelled DO loops.
 */

const { commaSep, commaSep1 } = require('../helpers.js');

// A word in any mix of ASCII upper and lower case.
function ci(word) {
  return word.split('')
    .map((c) => (/[a-z]/.test(c) ? `[${c}${c.toUpperCase()}]` : c === '.' ? '\\.' : c))
    .join('');
}

function kw(word) {
  return alias(new RegExp(ci(word)), word);
}

function directive(word) {
  return alias(new RegExp('#[ \\t]*' + word), '#' + word);
}

const IDENTIFIER_KEYWORDS = [
  'end', 'module', 'block', 'data', 'read', 'write', 'device', 'intrinsic', 'type', 'external',
  'save', 'private', 'public', 'sequence', 'pointer', 'constant', 'shared', 'texture', 'byte',
  'real', 'double', 'allocatable', 'asynchronous', 'automatic', 'dimension', 'contiguous',
  'optional', 'parameter', 'rank', 'static', 'target', 'value', 'kind', 'len', 'error', 'stop',
  'call', 'cycle', 'exit', 'go', 'include', 'do', 'if', 'endif', 'else', 'elseif', 'where',
  'select', 'format', 'print', 'open', 'inquire', 'unit', 'fmt', 'flush', 'wait', 'entry',
  'null', 'sync', 'form', 'fail', 'event', 'lock', 'unlock', 'change', 'critical',
];

const PREC = {
  COARRAY: 1,
  CONDITIONAL: 2,
  DEFINED: 3,
  EQUIVALENCE: 4,
  OR: 5,
  AND: 6,
  NOT: 7,
  RELATIONAL: 8,
  CONCAT: 9,
  ADDITIVE: 10,
  MULTIPLICATIVE: 11,
  POWER: 12,
  CALL: 13,
  MEMBER: 14,
};

const PREPROC_PREC = {
  OR: 1,
  AND: 2,
  BIT_OR: 3,
  XOR: 4,
  BIT_AND: 5,
  EQUAL: 6,
  RELATIONAL: 7,
  SHIFT: 8,
  ADD: 9,
  MULTIPLY: 10,
  UNARY: 11,
};

// The five conditional rules of one place where a conditional may stand.
// `body` is the content of a branch; `required` makes it exactly one item.
function conditionals(suffix, body, required) {
  const name = (rule) => rule + suffix;
  const ref = ($, rule) => (suffix ? alias($[name(rule)], $[rule]) : $[rule]);
  const branch = ($) => (required ? body($) : optional(body($)));
  const comment = ($) => optional(choice($.inline_preproc_comment, $.multiline_preproc_comment));
  const alternative = ($) => optional(field('alternative', choice(
    ref($, 'preproc_else'), ref($, 'preproc_elif'), ref($, 'preproc_elifdef'))));
  const prc = (rule) => (suffix === '_in_module' ? prec(-1, rule) : rule);
  return {
    [name('preproc_if')]: ($) => prc(seq(
      directive('if'), field('condition', $._preproc_expression), comment($), '\n',
      branch($), alternative($), directive('endif'), comment($))),
    [name('preproc_ifdef')]: ($) => prc(seq(
      choice(directive('ifdef'), directive('ifndef')), field('name', $.identifier), comment($),
      branch($), alternative($), directive('endif'), comment($))),
    [name('preproc_else')]: ($) => prc(seq(directive('else'), comment($), branch($))),
    [name('preproc_elif')]: ($) => prc(seq(
      directive('elif'), comment($), field('condition', $._preproc_expression), '\n',
      branch($), alternative($))),
    [name('preproc_elifdef')]: ($) => prc(seq(
      choice(directive('elifdef'), directive('elifndef')), field('name', $.identifier), comment($),
      branch($), alternative($))),
  };
}

// Conditionals of the given place, as body items.
function condRefs($, suffix) {
  return [
    alias($['preproc_if' + suffix], $.preproc_if),
    alias($['preproc_ifdef' + suffix], $.preproc_ifdef),
  ];
}

function preprocLines($) {
  return [$.preproc_include, $.preproc_def, $.preproc_function_def, $.preproc_call];
}

function specificationChoice($, suffix) {
  return choice(';', $._specification_part, $.derived_type_definition, $.interface,
    ...preprocLines($), ...condRefs($, suffix));
}

function statementChoice($, suffix) {
  return choice(';', ...preprocLines($), ...condRefs($, suffix),
    seq(optional($.statement_label), $._statements, $._end_of_statement));
}

// The joined keyword, or "end" with the construct keyword, each with an
// optional construct name.
function endStatement($, joined, word) {
  return choice(
    seq(kw(joined), optional($._block_label)),
    seq(kw('end'), optional(seq(kw(word), optional($._block_label)))),
  );
}

function endUnit($, joined, word, name) {
  return choice(
    seq(kw('end'), optional(seq(kw(word), optional(name)))),
    seq(kw(joined), optional(name)),
  );
}

// Items of the bodies; inlined rules, so that their tokens are numbered
// after those of the program units.
const ITEM_RULES = {
  _specification_item: ($) => specificationChoice($, '_in_specification_part'),
  _program_item: ($) => choice(';', $._specification_part, $.interface, $.derived_type_definition,
    ...preprocLines($), ...condRefs($, '_in_specification_part')),
  _module_item: ($) => choice(';', $._specification_part, $.derived_type_definition, $.interface,
    ...preprocLines($), ...condRefs($, '_in_module'), ...condRefs($, '_in_specification_part')),
  _statement_item: ($) => statementChoice($, '_in_statements'),
  _procedure_statement_item: ($) => statementChoice($, '_in_procedure_statements'),
  _interface_body_item: ($) => choice(';', $._interface_items),
};

function specificationItems($, suffix) {
  return $._specification_item;
}

function statementItems($, suffix) {
  return suffix === '_in_statements' ? $._statement_item : $._procedure_statement_item;
}

function programSpecs($) {
  return repeat1($._program_item);
}

function moduleSpecs($) {
  return repeat1($._module_item);
}

function procedureStatements($) {
  return repeat1(statementItems($, '_in_procedure_statements'));
}

function bodyItems($) {
  return repeat1(statementItems($, '_in_statements'));
}

function internalBody($) {
  return repeat1(choice($._internal_procedures, $.include_statement, ...preprocLines($),
    ...condRefs($, '_in_internal_procedures')));
}

module.exports = grammar({
  name: 'fortran',

  externals: ($) => [
    '&',
    $._integer_literal,
    $._float_literal,
    $._boz_literal,
    $._external_end_of_statement,
    $._preproc_unary_operator,
    $.hollerith_constant,
    $._statement_label_reference_token,
    $.do_label_virtual,
    $._statement_label_token,
    $._kind_prefix_identifier,
    $._string_start,
    $.string_content,
    $._string_escape,
    $._string_end,
  ],

  extras: ($) => [
    /\s/,
    /\\\r?\n/,
    $.comment,
    $.custom_directive,
    '&',
    $.multiline_preproc_comment,
  ],

  supertypes: ($) => [
    $._specification_parts,
    $._statements,
    $._expression,
    $._argument_item,
    $._procedure_binding,
  ],

  inline: ($) => [$._top_level_item, $._specification_item, $._program_item, $._module_item, $._statement_item,
    $._procedure_statement_item, $._interface_body_item],

  conflicts: ($) => [
    [$.rank_statement],
    [$.type_statement],
    [$.case_statement],
    [$.preproc_else_in_specification_part],
    [$.preproc_ifdef_in_specification_part],
    [$.preproc_else, $.program],
    [$.preproc_else, $.preproc_else_in_specification_part],
    [$.preproc_else_in_specification_part, $.program],
    [$.preproc_ifdef, $.program],
    [$.preproc_ifdef_in_specification_part, $.program],
    [$.elseif_clause],
    [$.preproc_elif_in_specification_part, $.preproc_elif_in_procedure_statements],
    [$._non_decl_type_spec, $.type_statement],
    [$.else_clause],
    [$.preproc_elif_in_specification_part, $.preproc_elif_in_statements],
    [$.parenthesized_expression, $._argument_list],
    [$.preproc_elifdef_in_specification_part, $.preproc_elifdef_in_procedure_statements],
    [$.preproc_if_in_specification_part, $.preproc_if_in_procedure_statements],
    [$.end_coarray_team_statement, $.identifier],
    [$.elsewhere_clause],
    [$.elseif_clause, $.identifier],
    [$.format_identifier, $.identifier],
    [$._signed_number, $._expression],
    [$.preproc_elifdef_in_specification_part, $.preproc_elifdef_in_statements],
    [$.preproc_elif, $.preproc_elif_in_specification_part, $.preproc_elif_in_statements],
    [$.preproc_if_in_specification_part, $.preproc_if_in_statements],
    [$.module_procedure],
    [$.preproc_else_in_specification_part, $.preproc_else_in_procedure_statements],
    [$.preproc_ifdef_in_specification_part, $.preproc_ifdef_in_procedure_statements],
    [$.sized_allocation, $.call_expression],
    [$.procedure_attributes, $.variable_attributes],
    [$.data_value, $._expression],
    [$.preproc_ifdef_in_specification_part, $.preproc_ifdef_in_statements],
    [$.preproc_elifdef, $.preproc_elifdef_in_specification_part, $.preproc_elifdef_in_statements],
    [$.preproc_else, $._specification_parts, $._statements],
    [$.preproc_else_in_specification_part, $.preproc_else_in_statements],
    [$.preproc_else, $.preproc_else_in_specification_part, $.program],
    [$.preproc_else, $.preproc_else_in_specification_part, $.preproc_else_in_statements, $.program],
    [$.preproc_else_in_specification_part, $.preproc_else_in_statements, $.program],
    [$.preproc_if, $.preproc_if_in_specification_part],
    [$.preproc_if, $.preproc_if_in_specification_part, $.preproc_if_in_statements],
    [$._non_decl_type_spec, $.allocate_statement],
    [$._io_expressions, $._expression, $.complex_literal],
    [$.unit_identifier, $._expression],
    [$.unit_identifier, $._expression, $.complex_literal],
    [$._io_expressions, $._expression],
    [$.unit_identifier, $.identifier],
    [$.block_construct],
    [$.preproc_ifdef, $._specification_parts, $._statements],
    [$.preproc_ifdef, $.preproc_ifdef_in_specification_part, $.program],
    [$.preproc_ifdef, $.preproc_ifdef_in_specification_part, $.preproc_ifdef_in_statements, $.program],
    [$.preproc_ifdef_in_specification_part, $.preproc_ifdef_in_statements, $.program],
    [$.preproc_else, $.preproc_else_in_specification_part, $.preproc_else_in_statements],
    [$.preproc_ifdef, $.preproc_ifdef_in_specification_part],
    [$.preproc_ifdef, $.preproc_ifdef_in_specification_part, $.preproc_ifdef_in_statements],
    [$._specification_part, $._statements],
    [$.function],
    [$.subroutine],
    [$._type_name, $._expression],
    [$._non_decl_type_spec, $._ac_value_list],
    [$.data_set, $._expression],
    [$._expression, $.complex_literal],
    [$.translation_unit, $._specification_parts, $._statements],
    [$._specification_parts, $._statements],
    [$.subroutine_statement, $.function_statement, $.variable_declaration],
    [$.translation_unit, $.program],
    [$.coarray_critical_statement, $.identifier],
    [$.format_statement, $.identifier],
    [$._inline_if_statement, $.arithmetic_if_statement, $._block_if_statement, $.identifier],
    [$.stop_statement, $.identifier],
    [$._standalone_type_qualifier, $.identifier],
    [$._intrinsic_type, $.identifier],
    [$.cray_pointer_declaration, $.identifier],
    [$.public_statement, $._standalone_type_qualifier],
    [$.private_statement, $._standalone_type_qualifier],
    [$.save_statement, $._standalone_type_qualifier],
    [$.save_statement, $.identifier],
    [$.derived_type, $.identifier],
    [$.data_statement, $.identifier],
    [$.module_statement, $.procedure_qualifier],
    [$.program],
    [$.statement_label, $.number_literal],],

  rules: {
    translation_unit: ($) => repeat($._top_level_item),

    _top_level_item: ($) => choice(
      $.preproc_include, $.preproc_def, $.preproc_function_def, $.preproc_call,
      $.preproc_if, $.preproc_ifdef,
      $.program, $.module, $.submodule, $.interface, $.block_data, $.subroutine, $.function,
      seq($.include_statement, $._end_of_statement),
    ),

    preproc_include: ($) => seq(
      directive('include'),
      field('path', choice($.string_literal, $.system_lib_string, $.identifier,
        alias($.preproc_call_expression, $.call_expression))),
      /\r*\n(\r*\n)*/,
    ),

    preproc_def: ($) => seq(
      directive('define'), field('name', $.identifier), optional(field('value', $.preproc_arg)),
      /(\r*\n)+/,
    ),

    preproc_function_def: ($) => seq(
      directive('define'), field('name', $.identifier), field('parameters', $.preproc_params),
      optional(field('value', $.preproc_arg)), token.immediate(/\r?\n/),
    ),

    preproc_params: ($) => seq(
      token.immediate('('), commaSep(choice('...', $.identifier)), ')',
    ),

    preproc_call: ($) => seq(
      field('directive', $.preproc_directive), optional(field('argument', $.preproc_arg)),
      token.immediate(/\r?\n/),
    ),

    ...conditionals('', ($) => repeat1($._top_level_item)),
    ...conditionals('_in_module', ($) => seq(
      optional(repeat1(specificationItems($, '_in_specification_part'))),
      optional($.internal_procedures))),
    ...conditionals('_in_specification_part', ($) => seq(
      optional(repeat1(specificationItems($, '_in_specification_part'))),
      optional(repeat1(statementItems($, '_in_statements'))),
      optional($.internal_procedures))),
    ...conditionals('_in_statements', ($) => seq(
      optional(repeat1(statementItems($, '_in_statements'))),
      optional($.internal_procedures))),
    ...conditionals('_in_procedure_statements', ($) => seq(
      optional(repeat1(statementItems($, '_in_statements'))),
      optional($.internal_procedures))),
    ...conditionals('_in_internal_procedures', ($) => internalBody($)),
    ...conditionals('_in_interface', ($) => repeat1($._interface_body_item)),
    ...conditionals('_in_derived_type', ($) => repeat1($.variable_declaration)),
    ...conditionals('_in_bound_procedures', ($) => repeat1($._procedure_binding)),
    ...conditionals('_in_select_case', ($) => $.case_statement, true),
    ...conditionals('_in_select_type', ($) => $.type_statement, true),
    ...conditionals('_in_select_rank', ($) => $.rank_statement, true),

    preproc_arg: (_) => token(prec(-1, /\S([^/\n]|\/[^*]|\\\r?\n)*/)),
    preproc_directive: (_) => /#[ \t]*[a-zA-Z0-9]\w*/,

    _preproc_expression: ($) => choice(
      $.identifier,
      $.number_literal,
      $.string_literal,
      alias($.preproc_call_expression, $.call_expression),
      alias($.preproc_parenthesized_expression, $.parenthesized_expression),
      $.preproc_defined,
      alias($.preproc_unary_expression, $.unary_expression),
      $.binary_expression,
    ),

    preproc_parenthesized_expression: ($) => seq('(', $._preproc_expression, ')'),

    preproc_defined: ($) => choice(
      prec(PREPROC_PREC.UNARY + 1, seq('defined', '(', $.identifier, ')')),
      seq('defined', $.identifier),
    ),

    inline_preproc_comment: (_) => token(seq('//', /[^\n]*/)),
    multiline_preproc_comment: (_) => token(seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/')),

    preproc_unary_expression: ($) => prec.left(PREPROC_PREC.UNARY, seq(
      field('operator', $._preproc_unary_operator),
      field('argument', $._preproc_expression),
    )),

    preproc_call_expression: ($) => prec(PREPROC_PREC.UNARY + 1, seq(
      field('function', $.identifier),
      field('arguments', alias($.preproc_argument_list, $.argument_list)),
    )),

    preproc_argument_list: ($) => seq('(', commaSep($._preproc_expression), ')'),

    binary_expression: ($) => {
      const table = [
        ['+', PREPROC_PREC.ADD], ['-', PREPROC_PREC.ADD],
        ['*', PREPROC_PREC.MULTIPLY], ['/', PREPROC_PREC.MULTIPLY], ['%', PREPROC_PREC.MULTIPLY],
        ['||', PREPROC_PREC.OR], ['&&', PREPROC_PREC.AND], ['|', PREPROC_PREC.BIT_OR],
        ['^', PREPROC_PREC.XOR], ['&', PREPROC_PREC.BIT_AND],
        ['==', PREPROC_PREC.EQUAL], ['!=', PREPROC_PREC.EQUAL],
        ['>', PREPROC_PREC.RELATIONAL], ['>=', PREPROC_PREC.RELATIONAL],
        ['<=', PREPROC_PREC.RELATIONAL], ['<', PREPROC_PREC.RELATIONAL],
        ['<<', PREPROC_PREC.SHIFT], ['>>', PREPROC_PREC.SHIFT],
      ];
      return choice(...table.map(([op, p]) => prec.left(p, seq(
        field('left', $._preproc_expression),
        field('operator', op),
        field('right', $._preproc_expression),
      ))));
    },

    system_lib_string: (_) => token(seq('<', repeat(choice(/[^>\n]/, '\\>')), '>')),

    // Program units.

    program: ($) => seq(
      optional($.program_statement),
      optional(programSpecs($)),
      optional(repeat1(statementItems($, '_in_statements'))),
      optional($.internal_procedures),
      optional($.statement_label),
      $.end_program_statement,
      $._end_of_statement,
    ),

    program_statement: ($) => seq(kw('program'), $._name, $._end_of_statement),
    end_program_statement: ($) => endUnit($, 'endprogram', 'program', $._name),

    module: ($) => seq(
      $.module_statement,
      optional(moduleSpecs($)),
      optional($.internal_procedures),
      $.end_module_statement,
      $._end_of_statement,
    ),

    module_statement: ($) => seq(kw('module'), $._name, $._end_of_statement),
    end_module_statement: ($) => endUnit($, 'endmodule', 'module', $._name),

    submodule: ($) => seq(
      $.submodule_statement,
      optional(moduleSpecs($)),
      optional($.internal_procedures),
      $.end_submodule_statement,
      $._end_of_statement,
    ),

    submodule_statement: ($) => seq(
      kw('submodule'), '(',
      field('ancestor', $.module_name),
      optional(seq(':', field('parent', $.module_name))),
      ')', $._name, $._end_of_statement,
    ),
    end_submodule_statement: ($) => endUnit($, 'endsubmodule', 'submodule', $._name),

    module_name: ($) => $._name,

    interface: ($) => seq(
      $.interface_statement,
      optional(repeat1(choice(';', $._interface_items, $.include_statement,
        ...preprocLines($), ...condRefs($, '_in_interface')))),
      $.end_interface_statement,
      $._end_of_statement,
    ),

    _interface_items: ($) => choice($.function, $.subroutine, $.procedure_statement,
      $.import_statement),

    interface_statement: ($) => seq(
      optional($.abstract_specifier), kw('interface'),
      optional(choice($._name, $._generic_procedure)),
      $._end_of_statement,
    ),

    end_interface_statement: ($) => endUnit($, 'endinterface', 'interface', $._end_interface_spec),

    _end_interface_spec: ($) => choice($._name, $._generic_procedure),

    block_data: ($) => seq(
      $.block_data_statement,
      optional(moduleSpecs($)),
      $.end_block_data_statement,
      $._end_of_statement,
    ),

    block_data_statement: ($) => seq(
      choice(seq(kw('block'), kw('data')), kw('blockdata')),
      optional($._name),
      $._end_of_statement,
    ),

    end_block_data_statement: ($) => choice(
      seq(kw('end'), optional(choice(
        seq(kw('block'), optional(seq(kw('data'), optional($._name)))),
        seq(kw('blockdata'), optional($._name)),
      ))),
      seq(kw('endblock'), optional(seq(kw('data'), optional($._name)))),
      seq(kw('endblockdata'), optional($._name)),
    ),

    assignment: (_) => seq(kw('assignment'), '(', '=', ')'),
    operator: ($) => seq(kw('operator'), '(', $.operator_name, ')'),
    operator_name: (_) => /[^()\x00]+/,
    defined_io_procedure: (_) => seq(
      choice(kw('read'), kw('write')), '(', choice(kw('formatted'), kw('unformatted')), ')'),

    _generic_procedure: ($) => choice($.assignment, $.operator, $.defined_io_procedure),

    subroutine: ($) => seq(
      $.subroutine_statement,
      optional(programSpecs($)),
      optional(procedureStatements($)),
      optional($.internal_procedures),
      optional($.statement_label),
      $.end_subroutine_statement,
      $._end_of_statement,
    ),

    subroutine_statement: ($) => seq(
      optional($._callable_interface_qualifers),
      kw('subroutine'),
      field('name', $._name),
      optional(field('parameters', $.parameters)),
      optional($.language_binding),
      $._end_of_statement,
    ),

    end_subroutine_statement: ($) => endUnit($, 'endsubroutine', 'subroutine', $._name),

    module_procedure: ($) => seq(
      $.module_procedure_statement,
      optional(programSpecs($)),
      optional(procedureStatements($)),
      optional($.internal_procedures),
      optional($.statement_label),
      $.end_module_procedure_statement,
      $._end_of_statement,
    ),

    module_procedure_statement: ($) => seq(
      optional($._callable_interface_qualifers),
      kw('module'), kw('procedure'),
      field('name', $._name),
      $._end_of_statement,
    ),

    end_module_procedure_statement: ($) => endUnit($, 'endprocedure', 'procedure', $._name),

    function: ($) => seq(
      $.function_statement,
      optional(programSpecs($)),
      optional(procedureStatements($)),
      optional($.internal_procedures),
      optional($.statement_label),
      $.end_function_statement,
      $._end_of_statement,
    ),

    function_statement: ($) => seq(
      optional($._callable_interface_qualifers),
      kw('function'),
      field('name', $._name),
      optional(field('parameters', $.parameters)),
      optional(repeat1(choice($.language_binding, $.function_result))),
      $._end_of_statement,
    ),

    language_binding: ($) => seq(
      kw('bind'), '(', $.identifier, optional(seq(',', $.keyword_argument)), ')'),

    _callable_interface_qualifers: ($) => repeat1(choice(
      $.procedure_qualifier,
      $.procedure_attributes,
      field('type', $._decl_type_spec),
    )),

    procedure_attributes: (_) => seq(
      kw('attributes'), '(',
      commaSep1(choice(kw('global'), kw('device'), kw('host'), kw('grid_global'))),
      ')',
    ),

    end_function_statement: ($) => endUnit($, 'endfunction', 'function', $._name),

    function_result: ($) => seq(kw('result'), '(', $.identifier, ')'),

    _name: ($) => alias($.identifier, $.name),

    parameters: ($) => seq('(', commaSep($.identifier), ')'),

    internal_procedures: ($) => seq(
      $.contains_statement,
      $._end_of_statement,
      optional(internalBody($)),
    ),

    contains_statement: (_) => kw('contains'),

    _internal_procedures: ($) => choice($.function, $.subroutine, $.module_procedure),

    // Specification statements.

    _specification_part: ($) => choice(
      seq($._specification_parts, $._end_of_statement),
      seq($.statement_label, $.format_statement, $._end_of_statement),
    ),

    _specification_parts: ($) => choice(
      $.include_statement,
      $.use_statement,
      $.implicit_statement,
      $.save_statement,
      $.bind_statement,
      $.private_statement,
      $.public_statement,
      $.namelist_statement,
      $.common_statement,
      $.import_statement,
      $.variable_declaration,
      $.variable_modification,
      $.parameter_statement,
      $.equivalence_statement,
      $.cray_pointer_declaration,
      $.data_statement,
      $.assignment_statement,
      $.entry_statement,
      $.enum,
      $.enumeration_type,
    ),

    use_statement: ($) => seq(
      kw('use'),
      optional(seq(optional(seq(',', choice(kw('intrinsic'), kw('non_intrinsic')))), '::')),
      alias($.identifier, $.module_name),
      optional(choice($.included_items, seq(',', commaSep1($.use_alias)))),
    ),

    included_items: ($) => seq(
      ',', kw('only'), ':',
      commaSep(choice($.identifier, $.use_alias, $._generic_procedure)),
    ),

    use_alias: ($) => seq(alias($.identifier, $.local_name), '=>', $.identifier),

    implicit_statement: ($) => seq(
      kw('implicit'),
      choice(
        seq(alias(kw('none'), $.none),
          optional(seq('(', commaSep1(choice(kw('type'), kw('external'))), ')'))),
        commaSep1(seq($._decl_type_spec, '(', commaSep1($.implicit_range), ')')),
      ),
    ),

    save_statement: ($) => prec.right(seq(kw('save'), optional($._identifier_or_common_block))),

    bind_statement: ($) => seq($.language_binding, $._identifier_or_common_block),

    _identifier_or_common_block: ($) => seq(
      optional('::'),
      commaSep1(choice($.identifier, seq('/', alias($.identifier, $.common_block), '/'))),
    ),

    private_statement: ($) => prec.right(seq(
      kw('private'),
      optional(seq(optional('::'), commaSep1(choice($.identifier, $._generic_procedure)))),
    )),

    public_statement: ($) => prec.right(seq(
      kw('public'),
      optional(seq(optional('::'), commaSep1(choice($.identifier, $._generic_procedure)))),
    )),

    namelist_statement: ($) => seq(kw('namelist'), repeat1($.variable_group)),

    common_statement: ($) => seq(
      kw('common'),
      repeat1(choice(
        $.variable_group,
        commaSep1(choice($._variable_declarator, $.coarray_declarator)),
      )),
    ),

    variable_group: ($) => seq(
      '/', $._name, '/',
      commaSep1(choice($._variable_declarator, $.coarray_declarator)),
    ),

    implicit_range: ($) => seq(/[a-zA-Z]/, optional(seq('-', /[a-zA-Z]/))),

    import_statement: ($) => prec.right(seq(kw('import'), optional($._import_names))),

    _import_names: ($) => choice(
      seq(optional('::'), commaSep1($.identifier)),
      seq(',', kw('all')),
      seq(',', alias(kw('none'), 'none')),
      seq(',', kw('only'), ':', commaSep1($.identifier)),
    ),

    derived_type_definition: ($) => seq(
      $.derived_type_statement,
      optional(repeat1(choice(
        seq(choice($.variable_declaration, $.private_statement, $.public_statement,
          $.include_statement), $._end_of_statement),
        seq(alias(kw('sequence'), $.sequence_statement), $._end_of_statement),
        ...preprocLines($),
        ...condRefs($, '_in_derived_type'),
      ))),
      optional($.derived_type_procedures),
      $.end_type_statement,
      $._end_of_statement,
    ),

    abstract_specifier: (_) => kw('abstract'),

    access_specifier: (_) => choice(kw('private'), kw('public')),

    base_type_specifier: ($) => seq(kw('extends'), '(', $.identifier, ')'),

    _derived_type_qualifier: ($) => choice(
      field('access', $.access_specifier),
      field('base', $.base_type_specifier),
    ),

    derived_type_statement: ($) => seq(
      optional($.statement_label),
      kw('type'),
      optional(seq(
        repeat(seq(',', choice($._derived_type_qualifier, $.abstract_specifier, $.language_binding))),
        '::',
      )),
      $._type_name,
      optional(alias($.argument_list, $.derived_type_parameter_list)),
      $._end_of_statement,
    ),

    end_type_statement: ($) => endUnit($, 'endtype', 'type', $._name),

    derived_type_procedures: ($) => seq(
      $.contains_statement,
      optional(repeat1(choice(
        $._procedure_binding,
        $.include_statement,
        alias('private', $.private_statement),
        ...condRefs($, '_in_bound_procedures'),
      ))),
    ),

    _procedure_binding: ($) => choice($.procedure_statement, $.generic_statement, $.final_statement),

    procedure_statement: ($) => seq(
      $.procedure_kind,
      optional(seq('(', alias($.identifier, $.procedure_interface), ')')),
      optional(seq(',', commaSep1($.procedure_attribute))),
      optional('::'),
      commaSep1(field('declarator', choice($._method_name, $.binding))),
    ),

    generic_statement: ($) => seq(
      kw('generic'), optional(seq(',', $.access_specifier)), '::',
      field('declarator', $.binding_list),
    ),

    final_statement: ($) => seq(kw('final'), '::', commaSep1(field('declarator', $._method_name))),

    binding: ($) => seq($.binding_name, '=>', $._method_name),

    binding_name: ($) => choice($.identifier, $._generic_procedure),

    binding_list: ($) => seq($.binding_name, '=>', commaSep1($._method_name)),

    _method_name: ($) => alias($.identifier, $.method_name),

    procedure_kind: (_) => choice(kw('procedure'), kw('initial'), kw('property'),
      seq(kw('module'), kw('procedure'))),

    procedure_attribute: ($) => choice(
      kw('deferred'), kw('pass'), kw('nopass'), kw('non_overridable'), kw('family'),
      kw('pointer'), kw('private'), kw('public'),
      seq(kw('pass'), '(', $.identifier, ')'),
    ),

    // Declarations.

    variable_declaration: ($) => seq(
      field('type', choice($._decl_type_spec, $.declared_type, $.procedure)),
      optional(seq(',', commaSep1(field('attribute', choice($.type_qualifier, $.language_binding))))),
      optional('::'),
      $._declaration_targets,
    ),

    procedure: ($) => prec.right(seq(
      kw('procedure'),
      optional(seq('(', optional(choice($._decl_type_spec,
        alias($.identifier, $.procedure_interface))), ')')),
      optional(seq(',', commaSep1($.procedure_attribute))),
    )),

    variable_modification: ($) => seq(
      choice(alias($._standalone_type_qualifier, $.type_qualifier), $.variable_attributes),
      optional('::'),
      commaSep1(field('declarator', choice($._variable_declarator, $.coarray_declarator))),
    ),

    variable_attributes: (_) => seq(
      kw('attributes'), '(',
      choice(kw('device'), kw('managed'), kw('constant'), kw('shared'), kw('pinned'), kw('texture')),
      ')',
    ),

    _variable_declarator: ($) => choice($.identifier, $.sized_declarator),

    sized_declarator: ($) => prec.right(seq(
      $.identifier,
      choice(
        seq(alias($.argument_list, $.size), optional($.character_length)),
        $.character_length,
      ),
    )),

    init_declarator: ($) => seq(
      field('left', choice($._variable_declarator, $.coarray_declarator)),
      '=',
      field('right', $._expression),
    ),

    pointer_init_declarator: ($) => seq(
      field('left', choice($._variable_declarator, $.coarray_declarator)),
      '=>',
      field('right', $._expression),
    ),

    data_declarator: ($) => seq(
      field('left', choice($._variable_declarator, $.coarray_declarator)),
      field('right', $.data_value),
    ),

    _declaration_targets: ($) => commaSep1(field('declarator', choice(
      $._variable_declarator, $.coarray_declarator, $.data_declarator,
      $.init_declarator, $.pointer_init_declarator))),

    _intrinsic_type: (_) => choice(
      kw('byte'), kw('integer'), kw('real'),
      seq(kw('double'), kw('precision')), kw('doubleprecision'),
      kw('complex'), seq(kw('double'), kw('complex')), kw('doublecomplex'),
      kw('logical'), kw('character'),
    ),

    intrinsic_type: ($) => prec.right(seq($._intrinsic_type, optional(field('kind', $.kind)))),

    _type_name: ($) => alias($.identifier, $.type_name),

    _non_decl_derived_type: ($) => prec.right(seq(
      field('name', $._type_name), optional(field('kind', $.kind)))),

    _non_decl_type_spec: ($) => choice($.intrinsic_type,
      alias($._non_decl_derived_type, $.derived_type)),

    derived_type: ($) => seq(
      choice(kw('type'), kw('class')),
      '(',
      choice(
        prec.dynamic(1, seq(field('name', alias($._intrinsic_type, $.intrinsic_type)),
          optional(field('kind', $.kind)))),
        seq(field('name', $._type_name), optional(field('kind', $.kind))),
        $.unlimited_polymorphic,
      ),
      ')',
    ),

    _decl_type_spec: ($) => choice($.intrinsic_type, $.derived_type),

    declared_type: ($) => seq(
      choice(kw('typeof'), kw('classof')), '(',
      field('name', choice($.identifier, $.derived_type_member_expression)), ')',
    ),

    unlimited_polymorphic: (_) => '*',

    kind: ($) => choice(
      $._argument_list,
      seq('*', alias(/\d+/, $.number_literal)),
      seq('*', $.parenthesized_expression),
      seq(alias('*', $.assumed_size), $._argument_list),
    ),

    character_length: ($) => prec.right(seq(
      '*', optional(/\d+/), optional(seq('(', '*', ')')))),

    _standalone_type_qualifier: ($) => choice(
      kw('abstract'), kw('allocatable'), kw('asynchronous'), kw('automatic'),
      seq(kw('codimension'), alias($.coarray_index, $.coarray_size)),
      kw('constant'), kw('dimension'), seq(kw('dimension'), $.argument_list),
      kw('contiguous'), kw('device'), kw('external'),
      seq(kw('intent'), '(', choice(kw('in'), kw('out'), kw('inout'), seq(kw('in'), kw('out'))), ')'),
      kw('intrinsic'), kw('managed'), kw('optional'), kw('parameter'), kw('pinned'), kw('pointer'),
      kw('private'), kw('protected'), kw('public'), seq(kw('rank'), $.argument_list),
      kw('save'), kw('sequence'), kw('shared'), kw('static'), kw('target'), kw('texture'),
      kw('value'), kw('volatile'),
    ),

    type_qualifier: ($) => choice(
      $._standalone_type_qualifier,
      field('type_param', choice(kw('kind'), kw('len'))),
    ),

    procedure_qualifier: (_) => choice(
      kw('elemental'), kw('impure'), kw('module'), kw('non_recursive'), kw('pure'),
      kw('recursive'), kw('simple'),
    ),

    parameter_statement: ($) => prec(1, seq(kw('parameter'), '(', commaSep1($.parameter_assignment), ')')),

    parameter_assignment: ($) => seq($.identifier, '=', $._expression),

    equivalence_statement: ($) => seq(kw('equivalence'), commaSep1($.equivalence_set)),

    equivalence_set: ($) => seq(
      '(', choice($.identifier, $.call_expression), ',',
      commaSep1(choice($.identifier, $.call_expression)), ')',
    ),

    cray_pointer_declaration: ($) => seq(kw('pointer'), commaSep1($.cray_pointer_pair)),

    cray_pointer_pair: ($) => seq(
      '(', field('pointer', $.identifier), ',',
      field('target', choice($._variable_declarator, $.coarray_declarator)), ')',
    ),

    // Executable statements.

    _statements: ($) => choice(
      $.assignment_statement,
      $.pointer_association_statement,
      $.call_expression,
      $.subroutine_call,
      $.keyword_statement,
      $.include_statement,
      $.do_loop,
      $.if_statement,
      $.arithmetic_if_statement,
      $.where_statement,
      $.forall_statement,
      $.select_case_statement,
      $.select_type_statement,
      $.select_rank_statement,
      $.block_construct,
      $.associate_statement,
      $.format_statement,
      $.read_statement,
      $.print_statement,
      $.open_statement,
      $.close_statement,
      $.write_statement,
      $.inquire_statement,
      $.file_position_statement,
      $.allocate_statement,
      $.deallocate_statement,
      $.nullify_statement,
      $.entry_statement,
      $.assign_statement,
      $.coarray_statement,
      $.coarray_team_statement,
      $.coarray_critical_statement,
      $.stop_statement,
    ),

    statement_label: ($) => alias($._integer_literal, 'statement_label'),

    statement_label_reference: ($) => alias($.statement_label, 'statement_label_reference'),

    stop_statement: ($) => prec.right(seq(
      optional(kw('error')), kw('stop'), optional($._expression),
      optional(seq(',', kw('quiet'), '=', $._expression)),
    )),

    assignment_statement: ($) => seq(field('left', $._expression), '=', field('right', $._expression)),

    pointer_association_statement: ($) => seq($._expression, '=>', $._expression),

    subroutine_call: ($) => prec.right(1, seq(
      kw('call'),
      field('subroutine', $._expression),
      optional($.cuda_kernel_argument_list),
      optional($.argument_list),
    )),

    cuda_kernel_argument_list: ($) => seq('<<<', commaSep1($._expression), '>>>'),

    keyword_statement: ($) => {
      const go = choice(seq(kw('go'), kw('to')), kw('goto'));
      const labels = seq('(', commaSep1($.statement_label_reference), ')');
      return choice(
        kw('continue'),
        prec.right(seq(choice(kw('cycle'), kw('exit')), optional($.identifier))),
        seq(go, $.statement_label_reference),
        seq(go, labels, optional(','), $._expression),
        seq(go, $._expression, optional(','), labels),
        prec.right(seq(kw('return'), optional($._expression))),
      );
    },

    include_statement: ($) => seq(kw('include'), field('path', alias($.string_literal, $.filename))),

    data_statement: ($) => seq(kw('data'), $.data_set, repeat(seq(optional(','), $.data_set))),

    data_set: ($) => seq(
      commaSep1(choice($.identifier, $.call_expression, $.derived_type_member_expression,
        $.implied_do_loop_expression)),
      $.data_value,
    ),

    data_value: ($) => {
      const item = seq(
        optional(seq(field('repeat', choice($.number_literal, $.identifier)), '*')),
        choice($.number_literal, $.complex_literal, $.string_literal, $.boolean_literal,
          $.null_literal, $.identifier, $.call_expression,
          alias($._signed_number, $.unary_expression)),
      );
      return seq('/', commaSep1(item), '/');
    },

    _signed_number: ($) => seq(choice('+', '-'), $.number_literal),

    do_loop: ($) => seq(
      $._do_stmt,
      $._end_of_statement,
      optional(bodyItems($)),
      $._end_do_loop,
    ),

    _do_stmt: ($) => seq(
      optional($.block_label_start_expression),
      choice(alias($._labelled_do_statement, $.do_statement), $.do_statement),
    ),

    _labelled_do_statement: ($) => seq(
      kw('do'),
      field('do_label', alias($._statement_label_reference_token, $.statement_label_reference)),
      optional(choice($._do_stmt_control, $.loop_control_expression, $.while_statement,
        $.concurrent_statement)),
    ),

    do_statement: ($) => seq(
      kw('do'),
      optional(choice($._do_stmt_control, $.loop_control_expression, $.while_statement,
        $.concurrent_statement)),
    ),

    _do_stmt_control: ($) => seq(',',
      choice($.loop_control_expression, $.while_statement, $.concurrent_statement)),

    _end_do_loop: ($) => choice(
      seq(optional($.statement_label), $.end_do_loop_statement),
      $.end_do_label_loop_statement,
    ),

    end_do_label_loop_statement: ($) => choice(
      field('do_label', $.do_label_virtual),
      seq(
        field('do_label', alias($._statement_label_token, $.statement_label)),
        choice(
          seq(kw('enddo'), optional($._block_label)),
          seq(kw('end'), optional(seq(kw('do'), optional($._block_label)))),
          $._statements,
        ),
      ),
    ),

    end_do_loop_statement: ($) => endStatement($, 'enddo', 'do'),

    while_statement: ($) => seq(kw('while'), $.parenthesized_expression),

    concurrent_statement: ($) => seq($.concurrent_header, repeat($.concurrent_locality)),

    concurrent_header: ($) => seq(
      kw('concurrent'), '(',
      optional(seq(field('type', $.intrinsic_type), '::')),
      commaSep1($.concurrent_control),
      optional(seq(',', alias($._expression, $.concurrent_mask))),
      ')',
    ),

    concurrent_control: ($) => seq(
      $.identifier, '=',
      field('initial', $._expression), ':',
      field('final', $._expression),
      optional(seq(':', field('step', $._expression))),
    ),

    concurrent_locality: ($) => choice(
      seq(choice(kw('local'), kw('local_init'), kw('shared')), '(', commaSep1($.identifier), ')'),
      seq(alias(kw('default'), 'default'), '(', alias(kw('none'), 'none'), ')'),
      seq(kw('reduce'), '(', $.binary_op, ':', commaSep1($.identifier), ')'),
    ),

    binary_op: (_) => choice('+', '*', /\.?\w+\.?/),

    if_statement: ($) => choice($._inline_if_statement, $._block_if_statement),

    _inline_if_statement: ($) => prec.right(seq(kw('if'), $.parenthesized_expression, $._statements)),

    arithmetic_if_statement: ($) => seq(
      kw('if'), $.parenthesized_expression,
      $.statement_label_reference, ',', $.statement_label_reference, ',',
      $.statement_label_reference,
    ),

    _block_if_statement: ($) => seq(
      optional($.block_label_start_expression),
      kw('if'), $.parenthesized_expression, kw('then'), optional($._block_label),
      $._end_of_statement,
      optional(bodyItems($)),
      repeat($.elseif_clause),
      optional($.else_clause),
      optional($.statement_label),
      $.end_if_statement,
    ),

    end_if_statement: ($) => endStatement($, 'endif', 'if'),

    elseif_clause: ($) => seq(
      choice(seq(kw('else'), kw('if')), kw('elseif')),
      $.parenthesized_expression, kw('then'), optional($._block_label),
      $._end_of_statement,
      optional(bodyItems($)),
    ),

    else_clause: ($) => seq(
      kw('else'), optional($._block_label), $._end_of_statement, optional(bodyItems($))),

    where_statement: ($) => choice($._inline_where_statement, $._block_where_statement),

    _inline_where_statement: ($) => prec.right(1, seq(kw('where'), $.parenthesized_expression,
      $._statements)),

    _block_where_statement: ($) => seq(
      optional($.block_label_start_expression),
      kw('where'), $.parenthesized_expression, $._end_of_statement,
      optional(bodyItems($)),
      repeat($.elsewhere_clause),
      $.end_where_statement,
    ),

    end_where_statement: ($) => endStatement($, 'endwhere', 'where'),

    elsewhere_clause: ($) => seq(
      choice(seq(kw('else'), kw('where')), kw('elsewhere')),
      optional($.parenthesized_expression), optional($._block_label),
      $._end_of_statement,
      optional(bodyItems($)),
    ),

    forall_statement: ($) => choice($._inline_forall_statement, $._block_forall_statement),

    triplet_spec: ($) => seq($.identifier, '=', $._expression, ':', $._expression,
      optional(seq(':', $._expression))),

    _forall_control_expression: ($) => seq(
      kw('forall'), '(',
      commaSep1($.triplet_spec),
      optional(seq(',', choice($.logical_expression, $.relational_expression))),
      ')',
    ),

    _inline_forall_statement: ($) => seq($._forall_control_expression, $._statements),

    _block_forall_statement: ($) => seq(
      optional($.block_label_start_expression),
      $._forall_control_expression,
      $._end_of_statement,
      optional(bodyItems($)),
      optional($.statement_label),
      $.end_forall_statement,
    ),

    end_forall_statement: ($) => endStatement($, 'endforall', 'forall'),

    select_case_statement: ($) => seq(
      optional($.block_label_start_expression),
      choice(seq(kw('select'), kw('case')), kw('selectcase')),
      $.selector,
      $._end_of_statement,
      repeat(choice($.case_statement, ...preprocLines($), ...condRefs($, '_in_select_case'))),
      optional($.statement_label),
      $.end_select_statement,
    ),

    select_type_statement: ($) => seq(
      optional($.block_label_start_expression),
      choice(seq(kw('select'), kw('type')), kw('selecttype')),
      $.selector,
      $._end_of_statement,
      repeat(choice($.type_statement, ...preprocLines($), ...condRefs($, '_in_select_type'))),
      optional($.statement_label),
      $.end_select_statement,
    ),

    select_rank_statement: ($) => seq(
      optional($.block_label_start_expression),
      choice(seq(kw('select'), kw('rank')), kw('selectrank')),
      $.selector,
      $._end_of_statement,
      repeat(choice($.rank_statement, ...preprocLines($), ...condRefs($, '_in_select_rank'))),
      optional($.statement_label),
      $.end_select_statement,
    ),

    end_select_statement: ($) => endStatement($, 'endselect', 'select'),

    selector: ($) => seq('(', choice($._expression, $.pointer_association_statement), ')'),

    case_statement: ($) => seq(
      kw('case'),
      choice(seq('(', $.case_value_range_list, ')'), alias(kw('default'), $.default)),
      optional($._block_label),
      $._end_of_statement,
      optional(bodyItems($)),
    ),

    type_statement: ($) => choice(
      seq(
        choice(seq(kw('type'), kw('is')), seq(kw('class'), kw('is')), kw('typeis'), kw('classis')),
        '(', field('type', choice($.intrinsic_type, $._non_decl_type_spec)), ')',
        optional($._block_label),
        $._end_of_statement,
        optional(bodyItems($)),
      ),
      seq(
        kw('class'), alias(kw('default'), $.default), optional($._block_label),
        $._end_of_statement,
        optional(bodyItems($)),
      ),
    ),

    case_value_range_list: ($) => commaSep1(choice($._expression, $.extent_specifier)),

    rank_statement: ($) => seq(
      kw('rank'),
      choice(seq('(', choice($.case_value_range_list, $.assumed_size), ')'), alias(kw('default'), $.default)),
      optional($._block_label),
      $._end_of_statement,
      optional(bodyItems($)),
    ),

    block_construct: ($) => seq(
      optional($.block_label_start_expression),
      kw('block'),
      $._end_of_statement,
      optional(repeat1(specificationItems($, '_in_specification_part'))),
      optional(bodyItems($)),
      $.end_block_construct_statement,
    ),

    end_block_construct_statement: ($) => endStatement($, 'endblock', 'block'),

    associate_statement: ($) => seq(
      optional($.block_label_start_expression),
      kw('associate'),
      $.association_list,
      $._end_of_statement,
      optional(bodyItems($)),
      $.end_associate_statement,
    ),

    association_list: ($) => seq('(', commaSep1($.association), ')'),

    association: ($) => seq(field('name', $.identifier), '=>', field('selector', $._expression)),

    end_associate_statement: ($) => endStatement($, 'endassociate', 'associate'),

    format_statement: ($) => prec.dynamic(80, seq(
      kw('format'), '(', alias($._transfer_items, $.transfer_items), ')',
    )),

    _transfer_item: ($) => seq('(', $._transfer_items, ')'),

    _transfer_items: ($) => {
      const item = choice($._transfer_item, $.edit_descriptor, $.string_literal, $.hollerith_constant);
      return seq(item, repeat(seq(optional(','), item)));
    },

    edit_descriptor: (_) => choice('/', /[$*\-.\d:a-gi-zA-GI-Z]+/),

    _io_arguments: ($) => seq(
      '(',
      choice(
        seq($.unit_identifier, optional(seq(',', $.format_identifier)),
          optional(seq(',', commaSep1($.keyword_argument)))),
        commaSep1($.keyword_argument),
      ),
      ')',
    ),

    read_statement: ($) => choice($._simple_read_statement, $._parameterized_read_statement),

    _simple_read_statement: ($) => prec.right(1, seq(
      kw('read'), $.format_identifier, optional(seq(',', $.input_item_list)))),

    _parameterized_read_statement: ($) => prec.right(1, seq(
      kw('read'), $._io_arguments, optional($.input_item_list))),

    print_statement: ($) => prec.right(1, seq(
      kw('print'), $.format_identifier, optional(seq(',', $.output_item_list)))),

    open_statement: ($) => prec.right(1, seq(kw('open'), $._io_arguments, optional($.output_item_list))),

    close_statement: ($) => seq(
      kw('close'), '(',
      choice(
        seq(optional(seq($.unit_identifier, ',')), commaSep1($.keyword_argument)),
        $.unit_identifier,
      ),
      ')',
    ),

    write_statement: ($) => prec.right(1, seq(
      kw('write'), $._io_arguments, optional(','), optional($.output_item_list))),

    inquire_statement: ($) => prec.right(1, seq(
      kw('inquire'), $._io_arguments, optional($.output_item_list))),

    enum: ($) => seq($.enum_statement, repeat($.enumerator_statement), $.end_enum_statement),

    enum_statement: ($) => seq(kw('enum'), ',', $.language_binding, $._end_of_statement),

    enumeration_type: ($) => seq(
      $.enumeration_type_statement, repeat($.enumerator_statement),
      $.end_enumeration_type_statement),

    enumeration_type_statement: ($) => seq(
      kw('enumeration'), kw('type'),
      optional(seq(',', $.access_specifier)),
      optional('::'),
      $._type_name,
    ),

    enumerator_statement: ($) => seq(
      kw('enumerator'), optional('::'),
      commaSep1(field('declarator', choice($.identifier, $.init_declarator))),
    ),

    end_enum_statement: (_) => choice(seq(kw('end'), optional(kw('enum'))), kw('endenum')),

    end_enumeration_type_statement: ($) => choice(
      seq(kw('end'), optional(seq(kw('enumeration'), optional(seq(kw('type'), optional($._name)))))),
      kw('endenumeration'),
    ),

    unit_identifier: ($) => seq(
      optional(seq(kw('unit'), '=')),
      choice($.number_literal, '*', $._io_expressions),
    ),

    format_identifier: ($) => seq(
      optional(seq(kw('fmt'), '=')),
      choice('*', $.statement_label_reference, $._io_expressions),
    ),

    _file_position_spec: ($) => seq(
      '(', optional(seq($.unit_identifier, ',')), commaSep1($.keyword_argument), ')'),

    file_position_statement: ($) => prec(1, choice(
      seq(choice(kw('backspace'), kw('endfile'), kw('flush'), kw('rewind'), kw('wait')),
        choice($.unit_identifier, $._file_position_spec)),
      prec.right(seq(kw('pause'), optional($.string_literal))),
    )),

    _io_expressions: ($) => choice(
      $.parenthesized_expression, $.derived_type_member_expression,
      $.concatenation_expression, $.math_expression, $.call_expression,
      $.string_literal, $.identifier,
    ),

    input_item_list: ($) => prec.right(commaSep1($._expression)),

    output_item_list: ($) => prec.right(commaSep1($._expression)),

    allocate_statement: ($) => {
      const object = field('allocation', choice($.sized_allocation, $.coarray_allocation,
        $.identifier, $.derived_type_member_expression));
      return seq(
        kw('allocate'), '(',
        optional(seq(field('type', choice($.intrinsic_type, $._non_decl_type_spec)),
          field('type', '::'))),
        commaSep1(object),
        optional(seq(',', commaSep1($.keyword_argument))),
        ')',
      );
    },

    sized_allocation: ($) => seq($._expression, alias($.argument_list, $.size)),

    coarray_allocation: ($) => seq(choice($.sized_allocation, $._expression),
      alias($.coarray_index, $.coarray_size)),

    deallocate_statement: ($) => seq(
      kw('deallocate'), '(',
      commaSep1(choice($.identifier, $.derived_type_member_expression)),
      optional(seq(',', commaSep1($.keyword_argument))),
      ')',
    ),

    nullify_statement: ($) => seq(
      kw('nullify'), '(', commaSep1(choice($.identifier, $.derived_type_member_expression)), ')'),

    entry_statement: ($) => seq(
      kw('entry'), field('name', $._name), optional(field('parameters', $.parameters)),
      optional(repeat1(choice($.language_binding, $.function_result))),
    ),

    assign_statement: ($) => seq(kw('assign'), $.number_literal, kw('to'), $.identifier),

    // Expressions.

    _expression: ($) => choice(
      $.parenthesized_expression,
      $.derived_type_member_expression,
      $.logical_expression,
      $.relational_expression,
      $.concatenation_expression,
      $.math_expression,
      $.unary_expression,
      $.call_expression,
      $.implied_do_loop_expression,
      $.array_literal,
      $.complex_literal,
      $.number_literal,
      $.boolean_literal,
      $.null_literal,
      $.string_literal,
      $.coarray_expression,
      $.conditional_expression,
      $.identifier,
    ),

    parenthesized_expression: ($) => seq('(', $._expression, ')'),

    derived_type_member_expression: ($) => prec.left(PREC.MEMBER, seq(
      $._expression, '%', alias($.identifier, $.type_member))),

    logical_expression: ($) => {
      const table = [
        ['.or.', PREC.OR], ['.and.', PREC.AND],
        ['.eqv.', PREC.EQUIVALENCE], ['.neqv.', PREC.EQUIVALENCE],
      ];
      return choice(
        ...table.map(([op, p]) => prec.left(p, seq(
          field('left', $._expression), field('operator', kw(op)), field('right', $._expression)))),
        prec.left(PREC.NOT, seq(field('operator', kw('.not.')), field('argument', $._expression))),
      );
    },

    relational_expression: ($) => {
      const ops = ['<', '.lt.', '>', '.gt.', '<=', '.le.', '>=', '.ge.', '==', '.eq.', '/=', '.ne.'];
      return choice(...ops.map((op) => prec.left(PREC.RELATIONAL, seq(
        field('left', $._expression),
        field('operator', op.startsWith('.') ? kw(op) : op),
        field('right', $._expression)))));
    },

    concatenation_expression: ($) => prec.right(PREC.CONCAT, seq(
      field('left', $._expression), field('operator', '//'), field('right', $._expression))),

    math_expression: ($) => {
      const table = [
        ['+', PREC.ADDITIVE], ['-', PREC.ADDITIVE],
        ['*', PREC.MULTIPLICATIVE], ['/', PREC.MULTIPLICATIVE],
        ['**', PREC.POWER],
      ];
      return choice(
        ...table.map(([op, p]) => prec.left(p, seq(
          field('left', $._expression), field('operator', op), field('right', $._expression)))),
        prec.left(PREC.DEFINED, seq(
          field('left', $._expression), field('operator', $.user_defined_operator),
          field('right', $._expression))),
      );
    },

    unary_expression: ($) => prec.left(PREC.ADDITIVE, seq(
      field('operator', choice('+', '-', $.user_defined_operator)),
      field('argument', $._expression),
    )),

    user_defined_operator: (_) => seq('.', /[a-zA-Z]+/, '.'),

    call_expression: ($) => prec(PREC.CALL, seq($._expression, repeat1($.argument_list))),

    implied_do_loop_expression: ($) => seq(
      '(',
      commaSep1($._expression),
      ',',
      optional(seq(field('type', $.intrinsic_type), '::')),
      $.loop_control_expression,
      ')',
    ),

    _argument_list: ($) => prec.dynamic(1, seq(
      '(',
      commaSep(choice($._expression, $._argument_item)),
      ')',
    )),

    _argument_item: ($) => choice(
      $.keyword_argument,
      $.extent_specifier,
      $.multiple_subscript,
      $.multiple_subscript_triplet,
      $.assumed_size,
      $.assumed_rank,
    ),

    argument_list: ($) => $._argument_list,

    keyword_argument: ($) => seq(
      field('name', $.identifier), '=',
      field('value', choice($._expression, $.assumed_size, $.assumed_shape)),
    ),

    _extent_specifier: ($) => seq(
      optional($._expression),
      ':',
      optional(choice($._expression, $.assumed_size)),
      optional(seq(':', $._expression)),
    ),

    extent_specifier: ($) => $._extent_specifier,

    multiple_subscript: ($) => seq('@', $._expression),

    multiple_subscript_triplet: ($) => seq('@', $._extent_specifier),

    assumed_size: (_) => '*',

    assumed_shape: (_) => ':',

    assumed_rank: (_) => '..',

    block_label_start_expression: ($) => seq($._block_label, ':'),

    _block_label: ($) => alias($.identifier, $.block_label),

    loop_control_expression: ($) => seq(
      $.identifier, '=', $._expression, ',', $._expression, optional(seq(',', $._expression))),

    array_literal: ($) => choice($._array_constructor_legacy, $._array_constructor_f2003),

    _array_constructor_legacy: ($) => seq('(/', $._ac_value_list, '/)'),

    _array_constructor_f2003: ($) => seq('[', $._ac_value_list, ']'),

    _ac_value_list: ($) => choice(
      seq(field('type', choice($.intrinsic_type, $._non_decl_type_spec)), '::',
        commaSep($._expression)),
      commaSep1($._expression),
    ),

    complex_literal: ($) => seq(
      '(',
      choice($.number_literal, $.unary_expression, $.identifier),
      ',',
      choice($.number_literal, $.unary_expression, $.identifier),
      ')',
    ),

    number_literal: ($) => prec.right(seq(
      choice($._integer_literal, $._float_literal, $._boz_literal),
      optional($._kind),
    )),

    boolean_literal: ($) => prec.right(seq(choice(kw('.true.'), kw('.false.')), optional($._kind))),

    _kind: ($) => seq(
      token.immediate('_'),
      field('kind', choice(
        alias(token.immediate(/[a-zA-Z]\w*/), $.identifier),
        alias(token.immediate(/\d+/), $.number_literal),
      )),
    ),

    null_literal: ($) => prec(1, seq(kw('null'), '(',
      optional(field('mold', choice($.identifier, $.derived_type_member_expression))), ')')),

    string_literal: ($) => seq(
      optional(seq(
        field('kind', choice(alias($._integer_literal, $.number_literal),
          alias($._kind_prefix_identifier, $.identifier))),
        token.immediate('_'),
      )),
      alias($._string_start, '"'),
      repeat($._string_literal_content),
      alias($._string_end, '"'),
    ),

    _string_literal_content: ($) => prec.right(seq(
      optional(alias($._string_escape, '\\')), repeat1($.string_content))),

    coarray_index: ($) => {
      const item = choice($._expression, '*', alias($._coarray_extent, $.extent_specifier));
      return seq(
        '[',
        commaSep1(item),
        optional(seq(',', $.keyword_argument, repeat(seq(',', ',', $.keyword_argument)))),
        ']',
      );
    },

    _coarray_extent: ($) => seq(
      optional($._expression), ':', optional(choice($._expression, '*')),
      optional(seq(':', $._expression))),

    coarray_declarator: ($) => seq(
      choice($.identifier, $.sized_declarator), alias($.coarray_index, $.coarray_size)),

    coarray_expression: ($) => prec.left(PREC.COARRAY, seq($._expression, $.coarray_index)),

    coarray_statement: ($) => prec(1, choice(
      seq(choice(kw('sync'), kw('form')),
        choice(kw('all'), kw('images'), kw('memory'), kw('team')),
        optional($.argument_list)),
      seq(kw('fail'), kw('image')),
      seq(kw('event'), choice(kw('post'), kw('wait')), $.argument_list),
      seq(choice(kw('lock'), kw('unlock')), $.argument_list),
      seq(kw('notify'), kw('wait'), $.argument_list),
    )),

    coarray_team_statement: ($) => seq(
      optional($.block_label_start_expression),
      kw('change'), kw('team'), $.argument_list,
      $._end_of_statement,
      optional(bodyItems($)),
      $.end_coarray_team_statement,
    ),

    end_coarray_team_statement: ($) => prec.right(seq(
      choice(kw('endteam'), seq(kw('end'), optional(kw('team')))),
      optional($.argument_list),
      optional($._block_label),
    )),

    coarray_critical_statement: ($) => seq(
      optional($.block_label_start_expression),
      kw('critical'), optional($.argument_list),
      $._end_of_statement,
      optional(bodyItems($)),
      $.end_coarray_critical_statement,
    ),

    end_coarray_critical_statement: ($) => endStatement($, 'endcritical', 'critical'),

    conditional_expression: ($) => prec.left(PREC.CONDITIONAL, seq(
      field('condition', $._expression),
      '?',
      field('consequence', choice($._expression, $.nil_literal)),
      ':',
      field('alternative', choice($._expression, $.nil_literal)),
    )),

    nil_literal: (_) => kw('.nil.'),

    identifier: ($) => choice(
      /[a-zA-Z_$][\w$]*/,
      ...IDENTIFIER_KEYWORDS.map(kw),
    ),

    comment: (_) => token(seq('!', /[^\n\x00]*/)),

    custom_directive: (_) => token(seq('@', /[^\n\x00]*/)),

    _end_of_statement: ($) => choice(';', $._external_end_of_statement),

    ...ITEM_RULES,
  },
});
