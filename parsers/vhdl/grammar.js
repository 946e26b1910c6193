// VHDL (2008) with embedded PSL and tool directives.
//
// The grammar is permissive: a file may hold design units, declarations and
// statements in any order, one declarative part serves every declarative
// region, and the class of an interface object written without a class
// keyword is chosen by dynamic precedence.

const { commaSep1 } = require('../helpers.js');

// A reserved word: each ASCII letter matches in either case, nothing else
// folds (a case-insensitive pattern would also take the Kelvin sign for "k").
function kw(word) {
  let source = '';
  for (const ch of word) {
    source += /[a-z]/.test(ch) ? `[${ch}${ch.toUpperCase()}]` : ch;
  }
  return alias(new RegExp(source), word);
}

// Terminals that share their text with another terminal. Where two of them
// are admitted together (in error recovery) the one of higher precedence
// wins; a copy of higher precedence is made only of a text that no longer
// token begins with, since it would stop the longer token.
const VHDL_COLON = () => alias(token(prec(-1, ':')), ':');
const VHDL_BAR = () => alias(token(prec(-1, '|')), '|');
const PSL_SEMI = () => alias(token(prec(1, ';')), ';');
const PROPERTY_AT = () => alias(token(prec(1, '@')), '@');
const UNIT_EQ = () => alias(token(prec(-1, '=')), '=');
const ASSIGNMENT_LE = () => alias(token(prec(-1, '<=')), '<=');
// Tokens formed only right after the previous one.
const NAME_DOT = () => token.immediate('.');
const COUNT_PLUS = () => token.immediate('+');
const COUNT_STAR = () => token.immediate('*');
const COUNT_EQ = () => token.immediate('=');
const COUNT_ARROW = () => token.immediate('->');
const PSL_SLASH = () => token.immediate('/');
const OPERATOR_BANG = () => token.immediate('!');
const PSL_UNDERSCORE = () => token.immediate('_');

const PREC = {
  package_unit: -1,
  declaration_item: 2,
  component_declaration: 1,
  architecture_name: 1,
  psl_builtin_call: 1,
  generate_index_name: 1,
  psl_until_count: 2,
  vhdl_assertion: 1,
  physical_unit: 1,
  concurrent_item: 1,
  // VHDL expressions, loosest first.
  unary_logical: 1,
  logical: 2,
  relation: 3,
  shift: 4,
  adding: 5,
  multiplying: 6,
  factor: 7,
  exponent: 8,
  // PSL, all looser than the VHDL operators inside its Boolean operands.
  psl_boolean: -19,
  psl_union: -19,
  psl_sere: -29,
  psl_compound: -28,
  psl_invariant: -21,
  psl_implication: -20,
  psl_suffix: -20,
  psl_until: -18,
  psl_occurrence: -18,
  psl_logical: -17,
  psl_abort: -16,
  psl_clock: -15,
  psl_sequential: -14,
  psl_not: -11,
};

// A run of one operator forms one node: the whole chain reduces only when
// the run ends, so it reduces below anything that continues it.
const CHAIN = (level) => level - 100;

module.exports = grammar({
  name: 'vhdl',

  word: $ => $.simple_name,

  extras: $ => [/[\t\n\r ]/, $.comment, $.tool_directive],

  inline: $ => [
    $._generic_interface_list,
    $._port_interface_list,
    $._procedure_parameter_list,
    $._function_parameter_list,
    $._interface_declaration,
    $._identifier,
    $._name,
    $._external_name,
    $._range,
    $._PSL_Identifier,
    $._PSL_Boolean_Expression,
    $._PSL_Any_Type_Expression,
    $._PSL_FL_Operand,
    $._PSL_FL_Property,
    $._PSL_Property,
    $._PSL_sere_bar,
    $._tick,
  ],

  conflicts: $ => [
    [$._range_attribute_name, $.type_mark, $.attribute_name],
    [$._procedure_specification, $.procedure_instantiation_declaration],
    [$._function_specification, $.function_instantiation_declaration],
    [$.type_mark, $.attribute_name],
    [$._simple_name, $.PSL_Ambiguous_Instance],
    [$.attribute_name, $._primary],
    [$._PSL_Ambiguous_Instance, $._PSL_Sequence_Instance, $._PSL_Property_Instance],
    [$._PSL_Sequence_Instance, $._PSL_Property_Instance],
    [$.type_mark, $.ambiguous_name, $.slice_name, $.function_call],
    [$.type_mark, $.function_call],
    [$._PSL_Compound_SERE, $._PSL_Sequence],
    [$.if_generate],
    [$.type_mark, $._primary],
    [$.positional_association_element, $._primary],
    [$.positional_association_element, $.expression_list],
    [$.predefined_designator, $._parameterized_predefined_designator],
    [$.else_generate],
    [$.elsif_generate],
    [$.case_generate_alternative],
    [$.generate_statement_body],
    [$.resolution_function, $._primary],
    [$.generic_clause],
    [$.port_clause],
    [$.generic_map_aspect],
    [$.port_map_aspect],
    [$.record_element_constraint, $.type_mark, $.ambiguous_name, $.slice_name, $.function_call],
    [$.procedure_parameter_clause],
    [$.function_parameter_clause],
    [$.PSL_Property_Declaration],
    [$.PSL_Property_Replicator],
    [$.resolution_function, $.type_mark],
    [$._PSL_SERE, $._PSL_Value_Range],
    [$.named_association_element, $._primary],
    [$.record_element_resolution, $.type_mark, $.ambiguous_name, $.slice_name, $.function_call],
    [$.resolution_function, $.type_mark, $._primary],
    [$.resolution_function, $.record_element_resolution],
    [$.constant_interface_declaration, $.signal_interface_declaration, $.variable_interface_declaration],
    [$.mode, $._variable_mode, $._signal_mode],
    [$.type_mark, $.group_constituent_list, $._primary],
    [$.positional_association_element, $.group_constituent_list, $._primary],
    [$.index_constraint, $.positional_association_element],
    [$.index_constraint, $.slice_name],
  ],

  rules: {
    design_file: $ => repeat(choice(
      $.design_unit,
      $._declaration,
      $._concurrent_statement,
      $._sequential_statement,
    )),

    entity_declaration: $ => seq(
      kw('entity'), field('name', $._identifier), kw('is'),
      optional(alias($._header, $.entity_header)),
      optional($.declarative_part),
      optional(seq(kw('begin'), optional($.concurrent_statement_part))),
      kw('end'), optional(kw('entity')), optional($._end_simple_name), ';',
    ),

    architecture_body: $ => seq(
      kw('architecture'), field('name', $._identifier),
      kw('of'), field('entity', choice($._simple_name, $.selected_name)),
      kw('is'),
      optional($.declarative_part),
      kw('begin'), optional($.concurrent_statement_part),
      kw('end'), optional(kw('architecture')), optional($._end_simple_name), ';',
    ),

    configuration_declaration: $ => seq(
      kw('configuration'), field('name', $._identifier),
      kw('of'), field('entity', choice($._simple_name, $.selected_name)),
      kw('is'),
      optional($.declarative_part),
      repeat($.verification_unit_binding_indication),
      optional($.block_configuration),
      kw('end'), optional(kw('configuration')), optional($._end_simple_name), ';',
    ),

    block_configuration: $ => seq(
      kw('for'), alias($.pathname_element, $.block_specification),
      repeat($.use_clause),
      repeat(choice($.block_configuration, $.component_configuration)),
      kw('end'), kw('for'), ';',
    ),

    generate_statement_element: $ => prec(PREC.generate_index_name, seq(
      field('label', $._simple_name),
      '(',
      field('specification', choice(alias($._expr, $.expression), $._range, $._simple_name)),
      ')',
    )),

    component_configuration: $ => seq(
      kw('for'), $._component_specification,
      optional($.binding_indication),
      repeat($.verification_unit_binding_indication),
      optional($.block_configuration),
      kw('end'), kw('for'), ';',
    ),

    procedure_declaration: $ => seq($._procedure_specification, ';'),

    function_declaration: $ => seq($._function_specification, ';'),

    _procedure_specification: $ => seq(
      optional(choice(kw('pure'), kw('impure'))),
      kw('procedure'),
      field('designator', choice($._identifier, $._operator_symbol)),
      optional(alias($._header, $.subprogram_header)),
      optional($.procedure_parameter_clause),
      optional($.return),
    ),

    _function_specification: $ => seq(
      optional(choice(kw('pure'), kw('impure'))),
      kw('function'),
      field('designator', choice($._identifier, $._operator_symbol)),
      optional(alias($._header, $.subprogram_header)),
      optional($.function_parameter_clause),
      optional($.return),
    ),

    return: $ => seq(optional(','), kw('return'), $.type_mark),

    _end_designator: $ => choice($._end_simple_name, field('at_end', $._operator_symbol)),

    procedure_parameter_clause: $ => seq(
      optional(kw('parameter')), '(', optional($._procedure_parameter_list), ')',
    ),

    function_parameter_clause: $ => seq(
      optional(kw('parameter')), '(', optional($._function_parameter_list), ')',
    ),

    procedure_body: $ => seq(
      $._procedure_specification, kw('is'),
      optional($.declarative_part),
      kw('begin'), optional($.sequence_of_statements),
      kw('end'),
      optional(seq(
        optional(field('at_end', choice(kw('pure'), kw('impure')))),
        field('at_end', choice(kw('function'), kw('procedure'))),
      )),
      optional($._end_designator), ';',
    ),

    function_body: $ => seq(
      $._function_specification, kw('is'),
      optional($.declarative_part),
      kw('begin'), optional($.sequence_of_statements),
      kw('end'),
      optional(seq(
        optional(field('at_end', choice(kw('pure'), kw('impure')))),
        field('at_end', choice(kw('function'), kw('procedure'))),
      )),
      optional($._end_designator), ';',
    ),

    procedure_instantiation_declaration: $ => seq(
      optional(choice(kw('pure'), kw('impure'))),
      kw('procedure'),
      field('designator', choice($._identifier, $._operator_symbol)),
      kw('is'), kw('new'),
      field('uninstantiated', choice($._simple_name, $.selected_name)),
      optional($.signature),
      optional(alias($._header, $.subprogram_map_aspect)),
      ';',
    ),

    function_instantiation_declaration: $ => seq(
      optional(choice(kw('pure'), kw('impure'))),
      kw('function'),
      field('designator', choice($._identifier, $._operator_symbol)),
      kw('is'), kw('new'),
      field('uninstantiated', choice($._simple_name, $.selected_name)),
      optional($.signature),
      optional(alias($._header, $.subprogram_map_aspect)),
      ';',
    ),

    signature: $ => seq(
      '[', optional(commaSep1($.type_mark)), optional($.return), ']',
    ),

    package_declaration: $ => seq(
      kw('package'), field('name', $._identifier), kw('is'),
      optional(alias($._header, $.package_header)),
      optional($.declarative_part),
      kw('end'), optional(kw('package')), optional($._end_simple_name), ';',
    ),

    package_body: $ => seq(
      kw('package'), kw('body'), field('package', $._simple_name), kw('is'),
      optional($.declarative_part),
      kw('end'), optional(seq(kw('package'), kw('body'))), optional($._end_simple_name), ';',
    ),

    package_instantiation_declaration: $ => seq(
      kw('package'), field('name', $._identifier), kw('is'), kw('new'),
      field('uninstantiated', choice($._simple_name, $.selected_name)),
      optional(alias($._header, $.package_map_aspect)),
      ';',
    ),

    range_constraint: $ => seq(kw('range'), $._range),

    _range_attribute_name: $ => seq(
      field('prefix', choice(
        $._simple_name, $.selected_name, $.ambiguous_name, $.attribute_name, $._external_name,
      )),
      $._tick,
      field('designator', alias($._range_predefined_designator, $.predefined_designator)),
      optional(seq('(', alias($._expr, $.expression), ')')),
    ),

    ascending_range: $ => seq(
      field('low', alias($._expr, $.simple_expression)),
      kw('to'),
      field('high', alias($._expr, $.simple_expression)),
    ),

    descending_range: $ => seq(
      field('high', alias($._expr, $.simple_expression)),
      kw('downto'),
      field('low', alias($._expr, $.simple_expression)),
    ),

    enumeration_type_definition: $ => seq('(', commaSep1($._enumeration_literal), ')'),

    _enumeration_literal: $ => field('literal', choice($._identifier, $.character_literal)),

    physical_type_definition: $ => seq(
      $.range_constraint,
      kw('units'),
      optional(seq($.primary_unit_declaration, repeat($.secondary_unit_declaration))),
      kw('end'), kw('units'), optional($._end_simple_name),
    ),

    primary_unit_declaration: $ => seq(field('name', $._identifier), ';'),

    secondary_unit_declaration: $ => seq(
      field('name', $._identifier), UNIT_EQ(),
      choice($.physical_literal, alias($._unit_physical_literal, $.physical_literal)),
      ';',
    ),

    _unit_physical_literal: $ => field('unit', choice($._simple_name, $.selected_name)),

    // A number followed by a name is a physical literal.
    physical_literal: $ => prec(PREC.physical_unit, seq(
      choice($.integer_decimal, $.real_decimal, $.based_integer, $.based_real),
      field('unit', choice($._simple_name, $.selected_name)),
    )),

    _composite_type_definition: $ => choice($._array_type_definition, $.record_type_definition),

    _array_type_definition: $ => choice($.unbounded_array_definition, $.constrained_array_definition),

    unbounded_array_definition: $ => seq(
      kw('array'), '(', commaSep1($.index_subtype_definition), ')',
      kw('of'), field('element', $.subtype_indication),
    ),

    constrained_array_definition: $ => seq(
      kw('array'), $.index_constraint, kw('of'), field('element', $.subtype_indication),
    ),

    index_subtype_definition: $ => seq($.type_mark, kw('range'), $._any),

    array_constraint: $ => seq($.index_constraint, optional($._array_element_constraint)),

    _array_element_constraint: $ => choice(
      alias($.array_constraint, $.array_element_constraint),
      alias($.record_constraint, $.array_element_constraint),
    ),

    index_constraint: $ => choice(
      seq('(', commaSep1(choice($._range, $.subtype_indication)), ')'),
      prec.dynamic(99, seq('(', $.open, ')')),
    ),

    open: $ => kw('open'),

    record_type_definition: $ => seq(
      kw('record'), repeat($.element_declaration),
      kw('end'), kw('record'), optional($._end_simple_name),
    ),

    element_declaration: $ => seq($.identifier_list, VHDL_COLON(), $.subtype_indication, ';'),

    record_constraint: $ => seq('(', commaSep1($.record_element_constraint), ')'),

    record_element_constraint: $ => seq(
      field('element', $._simple_name),
      choice($.array_constraint, $.record_constraint),
    ),

    identifier_list: $ => commaSep1($._identifier),

    access_type_definition: $ => seq(kw('access'), $.subtype_indication),

    incomplete_type_declaration: $ => seq(kw('type'), field('name', $._identifier), ';'),

    file_type_definition: $ => seq(kw('file'), kw('of'), $.type_mark),

    protected_type_declaration: $ => seq(
      kw('protected'), optional($.declarative_part),
      kw('end'), kw('protected'), optional($._end_simple_name),
    ),

    protected_type_body: $ => seq(
      kw('protected'), kw('body'), optional($.declarative_part),
      kw('end'), kw('protected'), kw('body'), optional($._end_simple_name),
    ),

    declarative_part: $ => prec.left(repeat1($._declaration)),

    // An item that fits several categories at file level or in a region
    // with both parts is taken as a declaration first, then as a concurrent
    // statement.
    _declaration: $ => prec(PREC.declaration_item, choice(
      $._type_declaration,
      $.subtype_declaration,
      $.constant_declaration,
      $.signal_declaration,
      $.variable_declaration,
      $.shared_variable_declaration,
      $.file_declaration,
      $.alias_declaration,
      $.attribute_declaration,
      $.attribute_specification,
      $.component_declaration,
      $.group_template_declaration,
      $.group_declaration,
      $.configuration_specification,
      $.disconnection_specification,
      $.use_clause,
      $.procedure_declaration,
      $.function_declaration,
      $.procedure_body,
      $.function_body,
      $.procedure_instantiation_declaration,
      $.function_instantiation_declaration,
      $.package_declaration,
      $.package_body,
      $.package_instantiation_declaration,
      $._PSL_Declaration,
      $._PSL_Directive,
    )),

    _type_declaration: $ => choice($.full_type_declaration, $.incomplete_type_declaration),

    full_type_declaration: $ => seq(
      kw('type'), field('name', $._identifier), kw('is'), $._type_definition, ';',
    ),

    _type_definition: $ => choice(
      alias($.range_constraint, $.numeric_type_definition),
      $.enumeration_type_definition,
      $.physical_type_definition,
      $._composite_type_definition,
      $.access_type_definition,
      $.file_type_definition,
      $.protected_type_declaration,
      $.protected_type_body,
    ),

    subtype_declaration: $ => seq(
      kw('subtype'), field('name', $._identifier), kw('is'), $.subtype_indication, ';',
    ),

    subtype_indication: $ => seq(
      optional(choice($.resolution_function, $.parenthesized_resolution, $.record_resolution)),
      $.type_mark,
      optional(choice($.range_constraint, $.array_constraint, $.record_constraint)),
    ),

    resolution_function: $ => choice($._simple_name, $.selected_name),

    parenthesized_resolution: $ => seq(
      '(',
      choice($.resolution_function, $.parenthesized_resolution, $.record_resolution),
      ')',
    ),

    record_resolution: $ => seq('(', commaSep1($.record_element_resolution), ')'),

    record_element_resolution: $ => seq(
      field('element', $._simple_name),
      choice($.resolution_function, $.parenthesized_resolution, $.record_resolution),
    ),

    type_mark: $ => choice($._simple_name, $.selected_name, $.attribute_name),

    constant_declaration: $ => seq(
      kw('constant'), $.identifier_list, VHDL_COLON(), $.subtype_indication,
      optional($.default_expression), ';',
    ),

    signal_declaration: $ => seq(
      kw('signal'), $.identifier_list, VHDL_COLON(), $.subtype_indication,
      optional($.signal_kind), optional($.default_expression), ';',
    ),

    signal_kind: $ => choice(kw('register'), kw('bus')),

    variable_declaration: $ => seq(
      kw('variable'), $.identifier_list, VHDL_COLON(), $.subtype_indication,
      optional($.default_expression), ';',
    ),

    shared_variable_declaration: $ => seq(
      kw('shared'), kw('variable'), $.identifier_list, VHDL_COLON(), $.subtype_indication,
      optional($.default_expression), ';',
    ),

    file_declaration: $ => seq(
      kw('file'), $.identifier_list, VHDL_COLON(), $.subtype_indication,
      optional($.file_open_information), ';',
    ),

    file_open_information: $ => seq(
      optional(seq(kw('open'), alias($._primary, $.file_open_kind))),
      kw('is'), $._file_logical_name,
    ),

    _file_logical_name: $ => alias($._expr, $.string_expression),

    constant_interface_declaration: $ => prec.dynamic(3, seq(
      optional(kw('constant')), $.identifier_list, VHDL_COLON(),
      optional($.mode), $.subtype_indication, optional($.default_expression),
    )),

    signal_interface_declaration: $ => prec.dynamic(1, seq(
      optional(kw('signal')), $.identifier_list, VHDL_COLON(),
      optional(alias($._signal_mode, $.mode)), $.subtype_indication,
      optional($.signal_kind), optional($.default_expression),
    )),

    variable_interface_declaration: $ => prec.dynamic(2, seq(
      optional(kw('variable')), $.identifier_list, VHDL_COLON(),
      optional(alias($._variable_mode, $.mode)), $.subtype_indication,
      optional($.default_expression),
    )),

    file_interface_declaration: $ => seq(
      kw('file'), $.identifier_list, VHDL_COLON(),
      optional(alias($._signal_mode, $.mode)), $.subtype_indication,
      optional($.default_expression),
    ),

    _in: $ => kw('in'),
    _out: $ => kw('out'),
    _inout: $ => kw('inout'),
    _buffer: $ => kw('buffer'),
    _linkage: $ => kw('linkage'),

    mode: $ => choice(
      prec.dynamic(1, $._in),
      prec.dynamic(-3, choice($._out, $._inout, $._buffer, $._linkage)),
    ),

    _variable_mode: $ => choice(
      prec.dynamic(1, choice($._in, $._out, $._inout)),
      prec.dynamic(-2, choice($._buffer, $._linkage)),
    ),

    _signal_mode: $ => prec.dynamic(1, choice($._in, $._out, $._inout, $._buffer, $._linkage)),

    type_interface_declaration: $ => seq(kw('type'), field('name', $._identifier)),

    procedure_interface_declaration: $ => seq(
      $._procedure_specification,
      optional(seq(kw('is'), $.interface_subprogram_default)),
    ),

    function_interface_declaration: $ => seq(
      $._function_specification,
      optional(seq(kw('is'), $.interface_subprogram_default)),
    ),

    interface_subprogram_default: $ => choice(
      $._simple_name, $.selected_name, $._operator_symbol, $.same,
    ),

    same: $ => '<>',

    package_interface_declaration: $ => seq(
      kw('package'), field('name', $._identifier), kw('is'), kw('new'),
      field('uninstantiated', choice($._simple_name, $.selected_name)),
      optional(alias($._header, $.package_map_aspect)),
    ),

    _interface_declaration: $ => choice(
      $.constant_interface_declaration,
      $.signal_interface_declaration,
      $.variable_interface_declaration,
      $.file_interface_declaration,
      $.type_interface_declaration,
      $.procedure_interface_declaration,
      $.function_interface_declaration,
      $.package_interface_declaration,
    ),

    _generic_interface_list: $ => {
      const item = choice(
        $.constant_interface_declaration,
        $.type_interface_declaration,
        $.procedure_interface_declaration,
        $.function_interface_declaration,
        $.package_interface_declaration,
        prec.dynamic(-3, $._interface_declaration),
      );
      return seq(item, repeat(seq(';', item)));
    },

    _port_interface_list: $ => {
      const item = choice(
        $.signal_interface_declaration,
        prec.dynamic(-3, $._interface_declaration),
      );
      return seq(item, repeat(seq(';', item)));
    },

    _procedure_parameter_list: $ => {
      const item = choice(
        $.constant_interface_declaration,
        $.signal_interface_declaration,
        $.variable_interface_declaration,
        $.file_interface_declaration,
        prec.dynamic(-3, $._interface_declaration),
      );
      return seq(item, repeat(seq(';', item)));
    },

    _function_parameter_list: $ => {
      const item = choice(
        $.constant_interface_declaration,
        $.signal_interface_declaration,
        $.file_interface_declaration,
        prec.dynamic(-3, $._interface_declaration),
      );
      return seq(item, repeat(seq(';', item)));
    },

    generic_clause: $ => seq(
      kw('generic'), '(', optional($._generic_interface_list), ')', optional($._semicolon),
    ),

    _semicolon: $ => alias(';', $.semicolon),

    port_clause: $ => seq(
      kw('port'), '(', optional($._port_interface_list), ')', optional($._semicolon),
    ),

    association_list: $ => commaSep1($._association_element),

    _association_element: $ => choice(
      $.positional_association_element,
      $.named_association_element,
    ),

    positional_association_element: $ => choice(
      field('actual_part', choice(alias($._expr, $.expression), $.inertial_expression)),
      prec.dynamic(2, field('actual_part', choice($.character_literal, $.string_literal))),
      prec.dynamic(-1, field('actual_part', $.subtype_indication)),
      prec.dynamic(99, field('actual_part', $.open)),
    ),

    named_association_element: $ => seq(
      field('formal_part', choice($._name, $.others)),
      '=>',
      choice(
        field('actual_part', choice(alias($._expr, $.expression), $.inertial_expression)),
        prec.dynamic(2, field('actual_part', choice($.character_literal, $.string_literal))),
        prec.dynamic(-1, field('actual_part', $.subtype_indication)),
        prec.dynamic(99, field('actual_part', $.open)),
      ),
    ),

    generic_map_aspect: $ => seq(
      kw('generic'), kw('map'),
      '(', optional(choice($.association_list, $._any, $.default)), ')',
      optional($._semicolon),
    ),

    default: $ => kw('default'),

    _any: $ => alias($.same, $.any),

    port_map_aspect: $ => seq(
      kw('port'), kw('map'), '(', optional($.association_list), ')',
      optional($._semicolon),
    ),

    _header: $ => {
      const h = choice($.generic_clause, $.port_clause, $.generic_map_aspect, $.port_map_aspect);
      return seq(h, optional(seq(h, optional(seq(h, optional(h))))));
    },

    alias_declaration: $ => seq(
      kw('alias'), $._alias_designator,
      optional(seq(VHDL_COLON(), $.subtype_indication)),
      kw('is'), field('denotator', $._name), optional($.signature), ';',
    ),

    _alias_designator: $ => field('designator', choice(
      $._identifier, $.character_literal, $._operator_symbol,
    )),

    _operator_symbol: $ => alias($.string_literal, $.operator_symbol),

    attribute_declaration: $ => seq(
      kw('attribute'), field('name', $._identifier), VHDL_COLON(), $.type_mark, ';',
    ),

    // Where a statement may stand too, "component" and a name begin a
    // declaration.
    component_declaration: $ => prec(PREC.component_declaration, seq(
      kw('component'), field('name', $._identifier), optional(kw('is')),
      optional(alias($._header, $.component_header)),
      kw('end'), kw('component'), optional($._end_simple_name), ';',
    )),

    group_template_declaration: $ => seq(
      kw('group'), field('name', $._identifier), kw('is'),
      '(', $.entity_class_entry_list, ')', ';',
    ),

    entity_class_entry_list: $ => commaSep1($.entity_class_entry),

    entity_class_entry: $ => seq($.entity_class, optional($._any)),

    group_declaration: $ => seq(
      kw('group'), field('name', $._identifier), VHDL_COLON(),
      field('template', choice($._simple_name, $.selected_name)),
      '(', $.group_constituent_list, ')', ';',
    ),

    group_constituent_list: $ => commaSep1(choice($._simple_name, $.selected_name, $.character_literal)),

    attribute_specification: $ => seq(
      kw('attribute'), field('name', $._simple_name), kw('of'),
      $.entity_specification, kw('is'), alias($._expr, $.expression), ';',
    ),

    entity_name_list: $ => choice(commaSep1($.entity_designator), $.all, $.others),

    entity_specification: $ => seq($.entity_name_list, VHDL_COLON(), $.entity_class),

    entity_class: $ => choice(
      kw('entity'), kw('architecture'), kw('configuration'), kw('procedure'),
      kw('function'), kw('package'), kw('type'), kw('subtype'), kw('constant'),
      kw('signal'), kw('variable'), kw('component'), kw('label'), kw('literal'),
      kw('units'), kw('group'), kw('file'), kw('property'), kw('sequence'),
    ),

    entity_designator: $ => seq($._entity_tag, optional($.signature)),

    _entity_tag: $ => choice($._simple_name, $.character_literal, $._operator_symbol),

    configuration_specification: $ => prec.right(seq(
      kw('for'),
      optional(seq(
        $._component_specification, $.binding_indication,
        optional(seq(repeat($.verification_unit_binding_indication), kw('end'), kw('for'), ';')),
      )),
    )),

    _component_specification: $ => seq(
      $.instantiation_list, VHDL_COLON(), field('component', $._simple_name),
    ),

    instantiation_list: $ => choice(commaSep1($._simple_name), $.all, $.others),

    all: $ => kw('all'),

    binding_indication: $ => seq(
      optional(choice(seq(kw('use'), $._entity_aspect, optional($._header)), $._header)),
      ';',
    ),

    _entity_aspect: $ => choice(
      $.entity_instantiation, $.configuration_instantiation, $.component_instantiation, $.open,
    ),

    verification_unit_binding_indication: $ => seq(
      kw('use'), kw('vunit'), $.verification_unit_list, ';',
    ),

    verification_unit_list: $ => commaSep1(choice($._simple_name, $.selected_name)),

    disconnection_specification: $ => seq(
      kw('disconnect'), $.guarded_signal_specification, $._after, ';',
    ),

    guarded_signal_specification: $ => seq($.signal_list, VHDL_COLON(), $.type_mark),

    signal_list: $ => choice(commaSep1($._name), $.all, $.others),

    _identifier: $ => choice($.extended_identifier, alias($.simple_name, $.identifier)),

    _simple_name: $ => choice(alias($.extended_identifier, $.extended_simple_name), $.simple_name),

    _end_simple_name: $ => field('at_end', $._simple_name),

    _name: $ => choice(
      $._simple_name,
      $.selected_name,
      $.ambiguous_name,
      $.slice_name,
      $.attribute_name,
      $._external_name,
      $.character_literal,
    ),

    selected_name: $ => seq(
      field('prefix', choice(
        $._simple_name, $.selected_name, $.ambiguous_name, $.slice_name, $._external_name,
      )),
      NAME_DOT(),
      field('suffix', choice($._simple_name, $.character_literal, $._operator_symbol, $.all)),
    ),

    _tick: $ => "'",

    ambiguous_name: $ => seq(
      field('prefix', choice($._simple_name, $.selected_name, $.ambiguous_name, $.function_call)),
      '(', $.expression_list, ')',
    ),

    expression_list: $ => commaSep1(alias($._expr, $.expression)),

    slice_name: $ => seq(
      field('prefix', choice(
        $._simple_name, $.selected_name, $.ambiguous_name, $.slice_name, $.function_call,
      )),
      '(', $._range, ')',
    ),

    attribute_name: $ => seq(
      field('prefix', choice(
        $._simple_name, $.selected_name, $.ambiguous_name, $.attribute_name,
        $.function_call, $._external_name,
      )),
      optional($.signature),
      choice(
        $._attribute_designator,
        $._predefined_attribute_designator,
        $._predefined_attribute_designator_with_expression,
      ),
    ),

    _attribute_designator: $ => seq("'", field('designator', $._simple_name)),

    _predefined_attribute_designator: $ => prec.dynamic(1, seq(
      "'", field('designator', $.predefined_designator),
    )),

    _predefined_attribute_designator_with_expression: $ => prec.dynamic(2, seq(
      "'", field('designator', alias($._parameterized_predefined_designator, $.predefined_designator)),
      '(', alias($._expr, $.expression), ')',
    )),

    predefined_designator: $ => choice(
      kw('base'), kw('left'), kw('right'), kw('high'), kw('low'), kw('image'),
      kw('pos'), kw('val'), kw('succ'), kw('pred'), kw('leftof'), kw('rightof'),
      kw('length'), kw('ascending'), kw('descending'), kw('element'), kw('subtype'),
      kw('delayed'), kw('stable'), kw('quiet'), kw('transaction'), kw('event'),
      kw('active'), kw('last_event'), kw('last_active'), kw('last_value'),
      kw('driving'), kw('driving_value'), kw('simple_name'), kw('instance_name'),
      kw('path_name'),
    ),

    _parameterized_predefined_designator: $ => choice(
      kw('left'), kw('right'), kw('high'), kw('low'), kw('image'), kw('value'),
      kw('pos'), kw('val'), kw('succ'), kw('pred'), kw('leftof'), kw('rightof'),
      kw('length'), kw('ascending'), kw('delayed'), kw('stable'), kw('quiet'),
    ),

    _range_predefined_designator: $ => choice(kw('range'), kw('reverse_range')),

    _range: $ => choice($.ascending_range, $.descending_range, alias($._range_attribute_name, $.attribute_name)),

    _external_name: $ => choice(
      $.external_constant_name, $.external_signal_name, $.external_variable_name,
    ),

    external_constant_name: $ => seq(
      '<<', kw('constant'),
      choice($.absolute_pathname, $.package_pathname, $.relative_pathname),
      VHDL_COLON(), $.subtype_indication, '>>',
    ),

    external_signal_name: $ => seq(
      '<<', kw('signal'),
      choice($.absolute_pathname, $.package_pathname, $.relative_pathname),
      VHDL_COLON(), $.subtype_indication, '>>',
    ),

    external_variable_name: $ => seq(
      '<<', kw('variable'),
      choice($.absolute_pathname, $.package_pathname, $.relative_pathname),
      VHDL_COLON(), $.subtype_indication, '>>',
    ),

    package_pathname: $ => seq(
      '@', field('library', $._simple_name),
      '.', field('package', $._simple_name),
      repeat(seq('.', field('package', $._simple_name))),
      '.', field('object', $._simple_name),
    ),

    absolute_pathname: $ => seq('.', $._partial_pathname),

    relative_pathname: $ => seq(repeat('^.'), $._partial_pathname),

    _partial_pathname: $ => seq(
      repeat(seq($.pathname_element, '.')),
      field('object', $._simple_name),
    ),

    pathname_element: $ => choice(
      field('name_or_label', $._simple_name),
      $.generate_statement_element,
    ),

    _expr: $ => choice($._unary_expression, $._binary_expression, $._primary),

    _unary_expression: $ => choice($.condition, $.reduction, $.factor, $.sign),

    _binary_expression: $ => choice(
      $.logical_expression, $.relation, $.shift_expression, $.simple_expression,
      $.concatenation, $.term, $.exponentiation,
    ),

    _primary: $ => choice(
      $._name,
      $.integer_decimal,
      $.real_decimal,
      $.based_integer,
      $.based_real,
      $.physical_literal,
      $.string_literal,
      $.bit_string_literal,
      $.null,
      $.aggregate,
      $.function_call,
      $.qualified_expression,
      $.allocator,
      $.parenthesized_expression,
    ),

    default_expression: $ => seq(':=', $._expr),

    inertial_expression: $ => seq(kw('inertial'), $._expr),

    parenthesized_expression: $ => seq('(', $._expr, ')'),

    condition: $ => prec.right(PREC.unary_logical, seq(field('operator', '??'), $._expr)),

    reduction: $ => prec.right(PREC.unary_logical, seq(
      field('operator', choice(kw('and'), kw('or'), kw('xor'), kw('nand'), kw('nor'), kw('xnor'))),
      $._expr,
    )),

    factor: $ => prec.right(PREC.factor, seq(field('operator', choice(kw('not'), kw('abs'))), $._expr)),

    sign: $ => prec.left(PREC.adding, seq(field('operator', choice('+', '-')), $._expr)),

    logical_expression: $ => prec.left(PREC.logical, seq(
      $._expr,
      choice(
        seq(field('operator', choice(kw('nand'), kw('nor'))), $._expr),
        prec.left(CHAIN(PREC.logical), repeat1(prec.left(PREC.logical, seq(field('operator', kw('and')), $._expr)))),
        prec.left(CHAIN(PREC.logical), repeat1(prec.left(PREC.logical, seq(field('operator', kw('or')), $._expr)))),
        prec.left(CHAIN(PREC.logical), repeat1(prec.left(PREC.logical, seq(field('operator', kw('xor')), $._expr)))),
        prec.left(CHAIN(PREC.logical), repeat1(prec.left(PREC.logical, seq(field('operator', kw('xnor')), $._expr)))),
      ),
    )),

    relation: $ => prec.right(PREC.relation, seq(
      $._expr,
      field('operator', choice(
        '<', '>', '=', '<=', '>=', '/=',
        '?<', '?>', '?=', '?<=', '?>=', '?/=',
      )),
      $._expr,
    )),

    shift_expression: $ => prec.right(PREC.shift, seq(
      $._expr,
      field('operator', choice(kw('sll'), kw('srl'), kw('sla'), kw('sra'), kw('rol'), kw('ror'))),
      $._expr,
    )),

    simple_expression: $ => prec.left(PREC.adding, seq(
      $._expr,
      prec.left(CHAIN(PREC.adding), repeat1(prec.left(PREC.adding, seq(field('operator', choice('+', '-')), $._expr)))),
    )),

    concatenation: $ => prec.left(PREC.adding, seq(
      $._expr,
      prec.left(CHAIN(PREC.adding), repeat1(prec.left(PREC.adding, seq(field('operator', '&'), $._expr)))),
    )),

    term: $ => prec.left(PREC.multiplying, seq(
      $._expr,
      prec.left(CHAIN(PREC.multiplying), repeat1(prec.left(PREC.multiplying, seq(
        field('operator', choice('*', '/', kw('rem'), kw('mod'))),
        $._expr,
      )))),
    )),

    exponentiation: $ => prec.left(PREC.exponent, seq($._expr, field('operator', '**'), $._expr)),

    null: $ => kw('null'),

    aggregate: $ => seq('(', $._element_association_list, ')'),

    _element_association_list: $ => choice(
      $.named_element_association,
      seq(
        choice($.named_element_association, $.positional_element_association),
        repeat1(seq(',', choice($.named_element_association, $.positional_element_association))),
      ),
    ),

    positional_element_association: $ => alias($._expr, $.expression),

    named_element_association: $ => seq($.choices, '=>', alias($._expr, $.expression)),

    choices: $ => {
      const choice_ = choice(alias($._expr, $.simple_expression), $._range, $.others);
      return seq(choice_, repeat(seq(VHDL_BAR(), choice_)));
    },

    others: $ => kw('others'),

    function_call: $ => seq(
      field('function', choice($._simple_name, $.selected_name, $.attribute_name, $._operator_symbol)),
      '(', $.association_list, ')',
    ),

    qualified_expression: $ => seq(
      $.type_mark, "'",
      choice($.aggregate, alias($.parenthesized_expression, $.expression)),
    ),

    allocator: $ => seq(kw('new'), choice($.subtype_indication, $.qualified_expression)),

    sequence_of_statements: $ => repeat1($._sequential_statement),

    _sequential_statement: $ => choice(
      $.wait_statement,
      $.assertion_statement,
      $.report_statement,
      $.simple_waveform_assignment,
      $.conditional_waveform_assignment,
      $.selected_waveform_assignment,
      $.simple_force_assignment,
      $.conditional_force_assignment,
      $.selected_force_assignment,
      $.simple_release_assignment,
      $.simple_variable_assignment,
      $.conditional_variable_assignment,
      $.selected_variable_assignment,
      $.procedure_call_statement,
      $.if_statement,
      $.case_statement,
      $.loop_statement,
      $.next_statement,
      $.exit_statement,
      $.return_statement,
      $.null_statement,
      $.process_statement,
      $._PSL_Declaration,
      $._PSL_Directive,
    ),

    wait_statement: $ => seq(
      optional($.label), kw('wait'),
      optional(seq(kw('on'), $.sensitivity_list)),
      optional(seq(kw('until'), alias($._expr, $.conditional_expression))),
      optional(seq(kw('for'), alias($._expr, $.time_expression))),
      ';',
    ),

    sensitivity_list: $ => choice(commaSep1($._name), $.all),

    // A plain expression after "assert" is a VHDL assertion, not a PSL
    // directive.
    assertion_statement: $ => prec(PREC.vhdl_assertion, seq(
      optional($.label), optional(kw('postponed')), kw('assert'),
      alias($._expr, $.conditional_expression),
      optional($._report), optional($._severity), ';',
    )),

    report_statement: $ => seq(optional($.label), $._report, optional($._severity), ';'),

    _report: $ => seq(kw('report'), alias($._expr, $.string_expression)),

    _severity: $ => seq(kw('severity'), alias($._primary, $.severity_expression)),

    simple_waveform_assignment: $ => seq(
      optional($.label), $._target, ASSIGNMENT_LE(),
      optional(kw('guarded')), optional($.delay_mechanism), $.waveforms, ';',
    ),

    simple_force_assignment: $ => seq(
      optional($.label), $._target, ASSIGNMENT_LE(),
      optional(kw('guarded')), kw('force'), optional($.force_mode),
      optional(alias($._expr, $.expression)), ';',
    ),

    simple_release_assignment: $ => seq(
      optional($.label), $._target, ASSIGNMENT_LE(),
      optional(kw('guarded')), kw('release'), optional($.force_mode), ';',
    ),

    force_mode: $ => choice($._in, $._out),

    delay_mechanism: $ => choice($.transport, $.inertial),

    transport: $ => kw('transport'),

    inertial: $ => seq(optional($._reject), kw('inertial')),

    _reject: $ => seq(kw('reject'), field('reject', alias($._expr, $.time_expression))),

    _target: $ => field('target', choice($._name, $.aggregate)),

    waveforms: $ => choice($.unaffected, commaSep1($.waveform_element)),

    unaffected: $ => kw('unaffected'),

    waveform_element: $ => seq(alias($._expr, $.expression), optional($._after)),

    _after: $ => seq(kw('after'), alias($._expr, $.time_expression)),

    conditional_waveform_assignment: $ => seq(
      optional($.label), $._target, ASSIGNMENT_LE(),
      optional(kw('guarded')), optional($.delay_mechanism), $.conditional_waveforms, ';',
    ),

    _when_clause: $ => seq(kw('when'), alias($._expr, $.conditional_expression)),

    conditional_waveforms: $ => seq(
      $.waveforms, $._when_clause, repeat($.alternative_conditional_waveforms),
    ),

    alternative_conditional_waveforms: $ => seq(
      kw('else'), $.waveforms, optional($._when_clause),
    ),

    conditional_force_assignment: $ => seq(
      $._target, ASSIGNMENT_LE(), kw('force'), optional($.force_mode),
      $.conditional_expressions, ';',
    ),

    conditional_expressions: $ => seq(
      alias($._expr, $.expression), $._when_clause,
      repeat($.alternative_conditional_expressions),
    ),

    alternative_conditional_expressions: $ => seq(
      kw('else'), alias($._expr, $.expression), optional($._when_clause),
    ),

    selected_waveform_assignment: $ => seq(
      optional($.label), kw('with'), alias($._expr, $.expression), kw('select'), optional('?'),
      $._target, ASSIGNMENT_LE(),
      optional(kw('guarded')), optional($.delay_mechanism), $.selected_waveforms, ';',
    ),

    selected_force_assignment: $ => seq(
      optional($.label), kw('with'), alias($._expr, $.expression), kw('select'), optional('?'),
      $._target, ASSIGNMENT_LE(), kw('force'), optional($.force_mode),
      $.selected_expressions, ';',
    ),

    selected_waveforms: $ => seq(
      $.waveforms, kw('when'), $.choices, repeat($.alternative_selected_waveforms),
    ),

    alternative_selected_waveforms: $ => seq(',', $.waveforms, kw('when'), $.choices),

    selected_expressions: $ => seq(
      alias($._expr, $.expression), kw('when'), $.choices,
      repeat($.alternative_selected_expressions),
    ),

    alternative_selected_expressions: $ => seq(
      ',', alias($._expr, $.expression), kw('when'), $.choices,
    ),

    simple_variable_assignment: $ => seq(
      optional($.label), $._target, ':=', alias($._expr, $.expression), ';',
    ),

    conditional_variable_assignment: $ => seq(
      optional($.label), $._target, ':=', $.conditional_expressions, ';',
    ),

    selected_variable_assignment: $ => seq(
      optional($.label), kw('with'), alias($._expr, $.expression), kw('select'), optional('?'),
      $._target, ':=', $.selected_expressions, ';',
    ),

    procedure_call_statement: $ => seq(
      optional($.label), optional(kw('postponed')),
      field('procedure', choice($._simple_name, $.selected_name)),
      optional(seq('(', $.association_list, ')')), ';',
    ),

    if_statement: $ => seq(
      optional($.label), $.if, repeat($.elsif), optional($.else),
      kw('end'), kw('if'), optional($._end_simple_name), ';',
    ),

    if: $ => seq(
      kw('if'), alias($._expr, $.conditional_expression), kw('then'),
      optional($.sequence_of_statements),
    ),

    elsif: $ => seq(
      kw('elsif'), alias($._expr, $.conditional_expression), kw('then'),
      optional($.sequence_of_statements),
    ),

    else: $ => seq(kw('else'), optional($.sequence_of_statements)),

    case_statement: $ => seq(
      optional($.label), kw('case'), optional('?'), alias($._expr, $.expression), kw('is'),
      repeat($.case_statement_alternative),
      kw('end'), kw('case'), optional('?'), optional($._end_simple_name), ';',
    ),

    case_statement_alternative: $ => seq(
      kw('when'), $.choices, '=>', optional($.sequence_of_statements),
    ),

    loop_statement: $ => seq(
      optional($.label), optional(choice($.for_loop, $.while_loop)),
      kw('loop'), optional($.sequence_of_statements),
      kw('end'), kw('loop'), optional($._end_simple_name), ';',
    ),

    while_loop: $ => seq(kw('while'), alias($._expr, $.conditional_expression)),

    for_loop: $ => seq(kw('for'), $.parameter_specification),

    parameter_specification: $ => seq(
      field('name', $._identifier), kw('in'), choice($._range, $.subtype_indication),
    ),

    next_statement: $ => seq(
      optional($.label), kw('next'), optional($._loop_label), optional($._when_clause), ';',
    ),

    _loop_label: $ => field('loop_label', $._simple_name),

    exit_statement: $ => seq(
      optional($.label), kw('exit'), optional($._loop_label), optional($._when_clause), ';',
    ),

    return_statement: $ => seq(
      optional($.label), kw('return'), optional(alias($._expr, $.expression)), ';',
    ),

    null_statement: $ => seq(optional($.label), kw('null'), ';'),

    concurrent_statement_part: $ => repeat1($._concurrent_statement),

    _concurrent_statement: $ => prec(PREC.concurrent_item, choice(
      $.block_statement,
      $.process_statement,
      $.procedure_call_statement,
      $.assertion_statement,
      $.component_instantiation_statement,
      $.for_generate_statement,
      $.if_generate_statement,
      $.case_generate_statement,
      alias($.simple_waveform_assignment, $.simple_concurrent_signal_assignment),
      alias($.conditional_waveform_assignment, $.conditional_concurrent_signal_assignment),
      alias($.selected_waveform_assignment, $.selected_concurrent_signal_assignment),
      $._PSL_Declaration,
      $._PSL_Directive,
    )),

    block_statement: $ => seq(
      optional($.label), kw('block'),
      optional(seq('(', $._guard, ')')),
      optional(kw('is')),
      optional(alias($._header, $.block_header)),
      optional($.declarative_part),
      kw('begin'), optional($.concurrent_statement_part),
      kw('end'), kw('block'), optional($._end_simple_name), ';',
    ),

    _guard: $ => field('guard', alias($._expr, $.conditional_expression)),

    process_statement: $ => seq(
      optional($.label), optional(kw('postponed')), kw('process'),
      optional(seq('(', $.sensitivity_list, ')')),
      optional(kw('is')),
      optional($.declarative_part),
      kw('begin'), optional($.sequence_of_statements),
      kw('end'), optional(kw('postponed')), kw('process'), optional($._end_simple_name), ';',
    ),

    component_instantiation_statement: $ => seq(
      optional($.label), $._entity_aspect,
      optional(alias($._header, $.component_map_aspect)), ';',
    ),

    entity_instantiation: $ => prec(PREC.architecture_name, seq(
      kw('entity'), field('entity', choice($._simple_name, $.selected_name)),
      optional(seq('(', field('architecture', $._simple_name), ')')),
    )),

    configuration_instantiation: $ => seq(
      kw('configuration'), field('configuration', choice($._simple_name, $.selected_name)),
    ),

    // A bare name followed by ";" is a procedure call.
    component_instantiation: $ => prec.right(seq(
      optional(kw('component')), field('component', choice($._simple_name, $.selected_name)),
    )),

    for_generate_statement: $ => seq(
      optional($.label), kw('for'), $.parameter_specification, kw('generate'),
      optional($.generate_statement_body),
      kw('end'), kw('generate'), optional($._end_simple_name), ';',
    ),

    if_generate_statement: $ => seq(
      optional($.label), $.if_generate, repeat($.elsif_generate), optional($.else_generate),
      kw('end'), kw('generate'), optional($._end_simple_name), ';',
    ),

    if_generate: $ => seq(
      kw('if'), optional($.label), alias($._expr, $.conditional_expression), kw('generate'),
      optional($.generate_statement_body),
    ),

    elsif_generate: $ => seq(
      kw('elsif'), optional($.label), alias($._expr, $.conditional_expression), kw('generate'),
      optional($.generate_statement_body),
    ),

    else_generate: $ => seq(
      kw('else'), optional($.label), kw('generate'), optional($.generate_statement_body),
    ),

    case_generate_statement: $ => seq(
      optional($.label), kw('case'), alias($._expr, $.expression), kw('generate'),
      repeat($.case_generate_alternative),
      kw('end'), kw('generate'), optional($._end_simple_name), ';',
    ),

    case_generate_alternative: $ => seq(
      kw('when'), optional($.label), $.choices, '=>', optional($.generate_statement_body),
    ),

    generate_statement_body: $ => choice(
      seq(
        choice(
          seq(optional($.declarative_part), kw('begin'), repeat($._concurrent_statement)),
          repeat1($._concurrent_statement),
        ),
        optional(seq(kw('end'), optional($._end_simple_name), ';')),
      ),
      seq(kw('end'), optional($._end_simple_name), ';'),
    ),

    label: $ => seq($._identifier, VHDL_COLON()),

    use_clause: $ => seq(kw('use'), commaSep1($.selected_name), ';'),

    design_unit: $ => choice(
      prec.right(seq(
        $.context_clause,
        optional(choice($._primary_unit, $._secondary_unit, $._PSL_Verification_Unit)),
      )),
      $._primary_unit,
      $._secondary_unit,
      $._PSL_Verification_Unit,
    ),

    // Packages at file level are declarations; only a context clause in
    // front makes them a design unit.
    _primary_unit: $ => choice(
      $.entity_declaration,
      $.configuration_declaration,
      prec(PREC.package_unit, $.package_declaration),
      prec(PREC.package_unit, $.package_instantiation_declaration),
      $.context_declaration,
    ),

    _secondary_unit: $ => choice($.architecture_body, prec(PREC.package_unit, $.package_body)),

    library_clause: $ => seq(kw('library'), $.logical_name_list, ';'),

    logical_name_list: $ => commaSep1(field('library', $._simple_name)),

    context_declaration: $ => seq(
      kw('context'), field('name', $._identifier), kw('is'),
      optional($.context_clause),
      kw('end'), optional(kw('context')), optional($._end_simple_name), ';',
    ),

    context_clause: $ => prec.right(repeat1($._context_item)),

    _context_item: $ => choice($.library_clause, $.use_clause, $.context_reference),

    context_reference: $ => seq(kw('context'), $.context_list, ';'),

    context_list: $ => commaSep1($.selected_name),

    extended_identifier: $ => /\\([^\\\r\n]|\\\\)*\\/,

    integer_decimal: $ => /[0-9_]+([eE][+-]?[0-9_]*)?/,

    real_decimal: $ => /[0-9_]+\.([0-9_]+([eE][+-]?[0-9_]*)?)?/,

    based_integer: $ => /(0+|0*(1[0-6]?|[2-9]))#[0-9A-Fa-f_]*#([eE][+-]?[0-9_]*)?/,

    based_real: $ => /(0+|0*(1[0-6]?|[2-9]))#[0-9A-Fa-f_]*\.[0-9A-Fa-f_]*#([eE][+-]?[0-9_]*)?/,

    character_literal: $ => choice(
      /'[^\n]'/,
      seq(/'[^\r\n),;]/, "'"),
    ),

    string_literal: $ => choice(
      /"([^"\r\n]|"")*"/,
      seq(/"([^"\r\n),;]|"")*/, '"'),
    ),

    bit_string_literal: $ => choice(
      /[0-9]*[sSuU]?[bBoOxX]"[^"\r\n ]*"/,
      seq(/[0-9]*[sSuU]?[bBoOxX]"[^"\r\n ),;]*/, '"'),
      /[0-9]*[dD]"[^"\r\n ]*"/,
      seq(/[0-9]*[dD]"[^"\r\n ),;]*/, '"'),
    ),

    comment: $ => token(choice(
      /--[^\n]*/,
      /\/\*([^*]|\*+[^*/])*\*+\//,
    )),

    tool_directive: $ => /`[^\n]*/,

    _PSL_Number: $ => alias($._expr, $.PSL_Number),

    _PSL_Boolean_Expression: $ => choice(
      $.PSL_Built_In_Function_Call,
      $.PSL_Expression,
      alias($._expr, $.PSL_Boolean),
    ),

    _PSL_Any_Type_Expression: $ => choice(
      $.PSL_Built_In_Function_Call,
      $.PSL_Expression,
      $.PSL_Union_Expression,
      alias($._expr, $.PSL_Any_Type),
    ),

    PSL_Expression: $ => prec.left(PREC.psl_boolean, seq(
      $._PSL_Boolean_Expression,
      field('operator', choice('->', '<->')),
      $._PSL_Boolean_Expression,
    )),

    PSL_Built_In_Function_Call: $ => {
      const arg = choice($._PSL_Any_Type_Expression, $.PSL_Value_Set);
      return prec(PREC.psl_builtin_call, choice(
        seq(
          choice(
            kw('prev'), kw('rose'), kw('fell'), kw('isunknown'), kw('countones'),
            kw('onehot'), kw('onehot0'), kw('stable'), kw('next'), kw('nondet'),
            kw('nondet_vector'),
          ),
          '(', arg, repeat(seq(',', arg)), ')',
        ),
        seq(kw('ended'), '(', choice($._PSL_Sequence, $._PSL_Sequence_Instance), ')'),
      ));
    },

    PSL_Union_Expression: $ => prec.left(PREC.psl_union, seq(
      $._PSL_Any_Type_Expression,
      field('operator', kw('union')),
      $._PSL_Any_Type_Expression,
    )),

    _PSL_Declaration: $ => choice(
      $.PSL_Property_Declaration,
      $.PSL_Sequence_Declaration,
      $.PSL_Clock_Declaration,
    ),

    PSL_Clock_Declaration: $ => seq(
      kw('default'), kw('clock'), kw('is'),
      choice($.PSL_Built_In_Function_Call, alias($._expr, $.conditional_expression)),
      ';',
    ),

    _PSL_SERE: $ => choice(
      $._PSL_Boolean_Expression,
      $._PSL_Sequence,
      $._PSL_Sequence_Instance,
      $._PSL_Compound_SERE,
      $.PSL_Simple_SERE,
    ),

    PSL_Simple_SERE: $ => choice($._PSL_Concat_SERE, $._PSL_Fusion_SERE),

    _PSL_Fusion_SERE: $ => prec.left(PREC.psl_sere, seq(
      $._PSL_SERE,
      prec.left(CHAIN(PREC.psl_sere), repeat1(prec.left(PREC.psl_sere, seq(field('operator', ':'), $._PSL_SERE)))),
    )),

    _PSL_Concat_SERE: $ => prec.left(PREC.psl_sere, seq(
      $._PSL_SERE,
      prec.left(CHAIN(PREC.psl_sere), repeat1(prec.left(PREC.psl_sere, seq(field('operator', PSL_SEMI()), $._PSL_SERE)))),
    )),

    _PSL_sere_bar: $ => '|',

    _PSL_Compound_SERE: $ => prec.dynamic(1, choice(
      $.PSL_Braced_SERE,
      $.PSL_Clocked_SERE,
      $.PSL_Repeated_SERE,
      alias($.PSL_Compound_SERE_And, $.PSL_Compound_SERE),
      alias($.PSL_Compound_SERE_Within, $.PSL_Compound_SERE),
      $.PSL_Parameterized_SERE,
    )),

    PSL_Compound_SERE_And: $ => prec.left(PREC.psl_compound, seq(
      $._PSL_Compound_SERE,
      prec.left(CHAIN(PREC.psl_compound), repeat1(prec.left(PREC.psl_compound, seq(
        field('operator', choice('&', '&&')), $._PSL_Compound_SERE,
      )))),
    )),

    PSL_Compound_SERE_Within: $ => prec.left(PREC.psl_compound, seq(
      $._PSL_Compound_SERE,
      prec.left(CHAIN(PREC.psl_compound), repeat1(prec.left(PREC.psl_compound, seq(
        field('operator', kw('within')), $._PSL_Compound_SERE,
      )))),
    )),

    PSL_Parameterized_SERE: $ => seq(
      kw('for'), $.PSL_Parameters_Definition, VHDL_COLON(),
      field('operator', choice('&', '&&', $._PSL_sere_bar)),
      '{', field('SERE', $._PSL_SERE), '}',
    ),

    PSL_Parameters_Definition: $ => commaSep1($.PSL_Parameter_Specification),

    PSL_Parameter_Specification: $ => seq(
      $._PSL_Identifier, optional($.PSL_Index_Range), kw('in'), $.PSL_Value_Set,
    ),

    _PSL_Sequence: $ => choice($.PSL_Braced_SERE, $.PSL_Clocked_SERE, $.PSL_Repeated_SERE),

    PSL_Repeated_SERE: $ => seq(
      optional(choice($._PSL_Boolean_Expression, $._PSL_Sequence, $._PSL_Sequence_Instance)),
      $.PSL_Count,
    ),

    PSL_Count: $ => seq(
      '[',
      optional(field('operator', choice(COUNT_PLUS(), COUNT_STAR(), COUNT_EQ(), COUNT_ARROW()))),
      optional(choice($._PSL_Number, $.PSL_Built_In_Function_Call, $._PSL_Range)),
      ']',
    ),

    _PSL_Range: $ => choice(
      $.ascending_range, $.descending_range,
      alias($._range_attribute_name, $.attribute_name),
    ),

    PSL_Braced_SERE: $ => seq('{', $._PSL_SERE, '}'),

    PSL_Clocked_SERE: $ => seq(
      '{', $._PSL_SERE, '}', '@',
      choice($.PSL_Built_In_Function_Call, alias($._expr, $.conditional_expression)),
    ),

    _PSL_FL_Operand: $ => choice(
      $.PSL_Parenthesized_FL_Property,
      $.PSL_Sequential_FL_Property,
      $.PSL_Clocked_FL_Property,
      $.PSL_Termination_FL_Property,
      $.PSL_Factor_FL_Property,
      $.PSL_Logical_FL_Property,
      $.PSL_Implication_FL_Property,
      $.PSL_Invariant_FL_Property,
      $.PSL_Ocurrence_FL_Property,
      $.PSL_Extended_Ocurrence_FL_Property,
      $.PSL_Bounding_FL_Property,
      $.PSL_Suffix_Implication_FL_Property,
      $.PSL_Parameterized_Property,
      $._PSL_Property_Instance,
      $.PSL_Expression,
      $.PSL_Built_In_Function_Call,
    ),

    _PSL_FL_Property: $ => choice($._PSL_FL_Operand, alias($._expr, $.PSL_Boolean)),

    _PSL_Property: $ => choice($._PSL_FL_Property, $.PSL_Property_Replicator, $._PSL_Ambiguous_Instance),

    PSL_Parenthesized_FL_Property: $ => seq('(', $._PSL_FL_Operand, ')'),

    PSL_Sequential_FL_Property: $ => prec.left(PREC.psl_sequential, seq(
      choice($._PSL_Sequence, $._PSL_Sequence_Instance), optional('!'),
    )),

    PSL_Clocked_FL_Property: $ => prec.left(PREC.psl_clock, seq(
      $._PSL_FL_Property,
      prec.left(CHAIN(PREC.psl_clock), repeat1(prec.left(PREC.psl_clock, seq(
        field('operator', PROPERTY_AT()),
        choice($.PSL_Built_In_Function_Call, alias($._expr, $.conditional_expression)),
      )))),
    )),

    PSL_Invariant_FL_Property: $ => prec.right(PREC.psl_invariant, seq(
      field('operator', choice(kw('always'), kw('never'))), $._PSL_FL_Property,
    )),

    PSL_Ocurrence_FL_Property: $ => prec.right(PREC.psl_occurrence, seq(
      field('operator', choice(kw('eventually'), kw('next'))),
      optional(field('operator', OPERATOR_BANG())),
      $._PSL_FL_Property,
    )),

    PSL_Implication_FL_Property: $ => prec.left(PREC.psl_implication, seq(
      $._PSL_FL_Property,
      prec.left(CHAIN(PREC.psl_implication), repeat1(prec.left(PREC.psl_implication, seq(
        field('operator', choice('->', '<->')), $._PSL_FL_Property,
      )))),
    )),

    PSL_Logical_FL_Property: $ => prec.left(PREC.psl_logical, seq(
      $._PSL_FL_Property,
      prec.left(CHAIN(PREC.psl_logical), repeat1(prec.left(PREC.psl_logical, seq(
        field('operator', choice(kw('and'), kw('or'))), $._PSL_FL_Property,
      )))),
    )),

    PSL_Factor_FL_Property: $ => prec.left(PREC.psl_not, seq(
      field('operator', kw('not')), $._PSL_FL_Operand,
    )),

    PSL_Extended_Ocurrence_FL_Property: $ => seq(
      field('operator', choice(
        kw('eventually'), kw('next'), kw('next_a'), kw('next_e'), kw('next_event'),
        kw('next_event_a'), kw('next_event_e'),
      )),
      optional(field('operator', OPERATOR_BANG())),
      $._PSL_Extended_Ocurrence_argument,
    ),

    _PSL_Extended_Ocurrence_argument: $ => seq(
      choice(
        $._PSL_Extended_Ocurrence_FL_Property_Count_Specification,
        $._PSL_Extended_Ocurrence_FL_Property_Until_Specification,
      ),
      '(', field('Property', $._PSL_FL_Property), ')',
    ),

    _PSL_Extended_Ocurrence_FL_Property_Count_Specification: $ => $.PSL_Count,

    _PSL_Extended_Ocurrence_FL_Property_Until_Specification: $ => prec(PREC.psl_until_count, seq(
      '(', field('Boolean', $._PSL_Boolean_Expression), ')', optional($.PSL_Count),
    )),

    PSL_Termination_FL_Property: $ => prec.left(PREC.psl_abort, seq(
      $._PSL_FL_Property,
      field('operator', choice(kw('async_abort'), kw('sync_abort'), kw('abort'))),
      $._PSL_Boolean_Expression,
    )),

    PSL_Bounding_FL_Property: $ => prec.right(PREC.psl_until, seq(
      $._PSL_FL_Property,
      field('operator', choice(kw('until'), kw('before'))),
      optional(field('operator', OPERATOR_BANG())),
      optional(field('operator', PSL_UNDERSCORE())),
      $._PSL_FL_Property,
    )),

    PSL_Suffix_Implication_FL_Property: $ => choice(
      prec.right(PREC.psl_suffix, seq(
        field('Sequence', choice($._PSL_Sequence, $._PSL_Sequence_Instance)),
        field('operator', choice('|=>', '|->')),
        field('Property', $._PSL_FL_Property),
      )),
      seq('{', field('SERE', $._PSL_SERE), '}', '(', field('Property', $._PSL_FL_Property), ')'),
    ),

    PSL_Parameterized_Property: $ => seq(
      kw('for'), $.PSL_Parameters_Definition, VHDL_COLON(),
      field('operator', choice(kw('and'), kw('or'))),
      '(', $._PSL_FL_Property, ')',
    ),

    PSL_Property_Replicator: $ => seq(
      kw('forall'), $.PSL_Parameter_Specification, VHDL_COLON(),
      field('Property', choice($._PSL_Property, prec.dynamic(3, $._PSL_Property_Instance))),
    ),

    PSL_Index_Range: $ => seq('(', $._PSL_Range, ')'),

    PSL_Value_Set: $ => choice(
      seq('{', commaSep1(choice($._PSL_Range, $._PSL_Value_Range)), '}'),
      $.boolean,
    ),

    boolean: $ => kw('boolean'),

    _PSL_Value_Range: $ => $._PSL_Any_Type_Expression,

    PSL_Property_Declaration: $ => seq(
      kw('property'), $._PSL_Identifier,
      optional(seq('(', $.PSL_Formal_Parameter_List, ')')),
      kw('is'),
      choice($._PSL_Property, prec.dynamic(3, $._PSL_Property_Instance)),
      ';',
    ),

    PSL_Sequence_Declaration: $ => seq(
      kw('sequence'), $._PSL_Identifier,
      optional(seq('(', $.PSL_Formal_Parameter_List, ')')),
      kw('is'),
      choice($._PSL_Sequence, $._PSL_Sequence_Instance),
      ';',
    ),

    PSL_Formal_Parameter_List: $ => seq(
      $.PSL_Formal_Parameter, repeat(seq(';', $.PSL_Formal_Parameter)),
    ),

    PSL_Formal_Parameter: $ => seq(
      $._PSL_Parameter_Specification, $._PSL_Identifier, repeat(seq(',', $._PSL_Identifier)),
    ),

    _PSL_Parameter_Specification: $ => choice(
      $.PSL_Constant_Parameter_Specification,
      $.PSL_Temporal_Parameter_Specification,
    ),

    PSL_Constant_Parameter_Specification: $ => choice(
      seq(kw('const'), optional(choice($.PSL_HDL_Type, $.PSL_Type_Class))),
      $.PSL_HDL_Type,
      $.PSL_Type_Class,
    ),

    PSL_Temporal_Parameter_Specification: $ => choice(kw('property'), kw('sequence')),

    PSL_HDL_Type: $ => seq(kw('hdltype'), $.subtype_indication),

    PSL_Type_Class: $ => choice(
      kw('boolean'), kw('bit'), kw('bit_vector'), kw('numeric'), kw('string'),
    ),

    PSL_Ambiguous_Instance: $ => seq(
      $._PSL_Identifier,
      optional(seq('(', $.PSL_Actual_Parameter_List, ')')),
    ),

    _PSL_Ambiguous_Instance: $ => prec.dynamic(-1, $.PSL_Ambiguous_Instance),

    _PSL_Sequence_Instance: $ => prec.dynamic(-2, alias($.PSL_Ambiguous_Instance, $.PSL_Sequence_Instance)),

    _PSL_Property_Instance: $ => prec.dynamic(-2, alias($.PSL_Ambiguous_Instance, $.PSL_Property_Instance)),

    PSL_Actual_Parameter_List: $ => commaSep1($.PSL_Actual_Parameter),

    PSL_Actual_Parameter: $ => choice(
      $._PSL_Any_Type_Expression,
      $._PSL_FL_Operand,
      $.PSL_Property_Replicator,
      $._PSL_Ambiguous_Instance,
      $._PSL_Sequence,
      $._PSL_Sequence_Instance,
    ),

    _PSL_Directive: $ => choice(
      $.PSL_Assert_Directive,
      $.PSL_Assume_Directive,
      $.PSL_Assume_Guarantee_Directive,
      $.PSL_Restrict_Directive,
      $.PSL_Restrict_Guarantee_Directive,
      $.PSL_Cover_Directive,
      $.PSL_Fairness_Directive,
      $.PSL_Strong_Fairness_Directive,
    ),

    PSL_Assert_Directive: $ => seq(
      optional($.label), kw('assert'), $._PSL_Property, optional($._report), ';',
    ),

    PSL_Assume_Directive: $ => seq(
      optional($.label), kw('assume'), $._PSL_Property, ';',
    ),

    PSL_Assume_Guarantee_Directive: $ => seq(
      optional($.label), kw('assume_guarantee'), $._PSL_Property, optional($._report), ';',
    ),

    PSL_Restrict_Directive: $ => seq(
      optional($.label), kw('restrict'),
      choice($._PSL_Sequence, $._PSL_Sequence_Instance), ';',
    ),

    PSL_Restrict_Guarantee_Directive: $ => seq(
      optional($.label), kw('restrict_guarantee'),
      choice($._PSL_Sequence, $._PSL_Sequence_Instance), optional($._report), ';',
    ),

    PSL_Cover_Directive: $ => seq(
      optional($.label), kw('cover'),
      choice($._PSL_Sequence, $._PSL_Sequence_Instance), optional($._report), ';',
    ),

    PSL_Fairness_Directive: $ => seq(
      optional($.label), kw('fairness'), $._PSL_Boolean_Expression, ';',
    ),

    PSL_Strong_Fairness_Directive: $ => seq(
      optional($.label), kw('strong'), kw('fairness'),
      $._PSL_Boolean_Expression, ',', $._PSL_Boolean_Expression, ';',
    ),

    _PSL_Verification_Unit: $ => choice($.PSL_VUnit, $.PSL_VProp, $.PSL_VMode),

    PSL_VUnit: $ => seq(kw('vunit'), $._PSL_Identifier, $.PSL_Verification_Unit_Body),

    PSL_VProp: $ => seq(kw('vprop'), $._PSL_Identifier, $.PSL_Verification_Unit_Body),

    PSL_VMode: $ => seq(kw('vmode'), $._PSL_Identifier, $.PSL_Verification_Unit_Body),

    _PSL_Identifier: $ => choice(
      alias($.extended_identifier, $.PSL_Identifier),
      alias($.simple_name, $.PSL_Identifier),
    ),

    PSL_Verification_Unit_Body: $ => seq(
      optional(seq('(', $.PSL_Hierarchical_HDL_Name, ')')),
      '{', repeat($.PSL_Inherit_Spec), repeat($._PSL_VUnit_Item), '}',
    ),

    PSL_Hierarchical_HDL_Name: $ => seq(
      field('entity', $._simple_name),
      optional(seq('(', field('architecture', $._simple_name), ')')),
      repeat(seq(choice(NAME_DOT(), PSL_SLASH()), field('instance', $._simple_name))),
    ),

    // The list has a repetition of its own, not shared with the name lists
    // of VHDL.
    PSL_Inherit_Spec: $ => seq(
      kw('inherit'), $._name, repeat(prec(0, seq(',', $._name))), ';',
    ),

    _PSL_VUnit_Item: $ => choice($._declaration, $._concurrent_statement),

    // The word token comes after every reserved word, so that a reserved
    // word wins over it on equal text.
    simple_name: $ => /[A-Za-z](_?[A-Za-z0-9])*/,
  },
});
