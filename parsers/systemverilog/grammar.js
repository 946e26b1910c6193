// SystemVerilog grammar.
//
// Rule order matters: the generator numbers tokens and nodes by first
// appearance, and the numbering is part of the library's interface.

// The rules that read exactly as Verilog's are taken from the Verilog grammar.
const verilog = require('../verilog/grammar');
const fromVerilog = (name) => () => verilog.grammar.rules[name];

// Grouping levels, tightest last.
const PREC = {
  PROP_IMPLICATION: 1,
  PROP_UNTIL: 2,
  PROP_IFF: 3,
  PROP_OR: 4,
  PROP_AND: 5,
  PROP_NOT: 6,
  SEQ_DELAY: 1,
  SEQ_OR: 2,
  SEQ_AND: 3,
  SEQ_INTERSECT: 4,
  SEQ_WITHIN: 5,
};

Object.assign(PREC, {
  IMPLICATION: 1,  // "->", "<->"
  CONDITIONAL: 2,
  // An operand before "?" that may itself follow a ":" or "->".
  CONDITION: 3,
  LOGICAL_OR: 4,
  LOGICAL_AND: 5,
  OR: 6,
  XOR: 7,
  AND: 8,
  EQUALITY: 9,
  RELATIONAL: 10,
  SHIFT: 11,
  ADDITIVE: 12,
  MULTIPLICATIVE: 13,
  POWER: 14,
  UNARY: 15,
});

// The binary operators of expressions, each with its level.
const BINARY_OPS = [
  ['+', 'ADDITIVE'], ['-', 'ADDITIVE'],
  ['*', 'MULTIPLICATIVE'], ['/', 'MULTIPLICATIVE'], ['%', 'MULTIPLICATIVE'],
  ['==', 'EQUALITY'], ['!=', 'EQUALITY'], ['===', 'EQUALITY'], ['!==', 'EQUALITY'],
  ['==?', 'EQUALITY'], ['!=?', 'EQUALITY'],
  ['&&', 'LOGICAL_AND'], ['||', 'LOGICAL_OR'],
  ['**', 'POWER'],
  ['>', 'RELATIONAL'], ['<', 'RELATIONAL'], ['>=', 'RELATIONAL'], ['<=', 'RELATIONAL'],
  ['&', 'AND'], ['|', 'OR'], ['^', 'XOR'], ['^~', 'XOR'], ['~^', 'XOR'],
  ['>>', 'SHIFT'], ['<<', 'SHIFT'], ['>>>', 'SHIFT'], ['<<<', 'SHIFT'],
  ['->', 'IMPLICATION'], ['<->', 'IMPLICATION'],
];

const binaryOps = ($, operand) => BINARY_OPS.map(([op, level]) =>
  prec.left(PREC[level], seq(
    field('left', operand),
    field('operator', op),
    attrs($),
    field('right', operand),
  )));

const sep1 = (separator, rule) => seq(rule, repeat(seq(separator, rule)));
const commaSep1 = rule => sep1(',', rule);

// Zero or more attribute instances in front of an item.
const attrs = $ => repeat($.attribute_instance);

// Optional ":" and name after a closing keyword.
const endLabel = $ => optional(seq(':', $._identifier));

// A timing check: its keyword, the required arguments and the optional
// trailing ones, each after its own "," and each possibly empty.
const timingCheck = (name, required, trailing) => {
  let tail = null;
  for (const rule of trailing.slice().reverse()) {
    tail = optional(seq(',', optional(rule), ...(tail ? [tail] : [])));
  }
  return seq(
    name,
    '(',
    ...required.flatMap((r, i) => (i ? [',', r] : [r])),
    ...(tail ? [tail] : []),
    ')',
    ';',
  );
};

const terminalDescriptor = $ => seq(
  $._identifier,
  optional(seq('.', $._identifier)),
  optional(seq('[', $._constant_range_expression, ']')),
);

// Entries separated by ",", each possibly empty; never the empty text
// (a leading "," stands for an empty first entry).
const orderedList = item => choice(
  seq(item, repeat(seq(',', optional(item)))),
  repeat1(seq(',', optional(item))),
);

// Ordered entries (each possibly empty), named entries, or both in that order.
const actualArguments = ($, arg) => {
  const ordered = orderedList(arg);
  const named = commaSep1(seq('.', $._identifier, '(', optional(arg), ')'));
  return choice(ordered, named, seq(ordered, ',', named));
};

// The reserved keywords, in the order of their symbols.
const RESERVED_KEYWORDS = [
  'library', 'incdir', 'include', 'endmodule', 'extern', 'module',
  'macromodule', 'endinterface', 'interface', 'endprogram', 'program',
  'checker', 'endchecker', 'virtual', 'class', 'extends', 'default',
  'implements', 'endclass', 'package', 'endpackage', 'timeunit',
  'timeprecision', 'input', 'output', 'inout', 'ref', 'clocking', 'disable',
  'iff', 'defparam', 'bind', 'config', 'endconfig', 'design', 'instance',
  'cell', 'liblist', 'use', 'forkjoin', 'rand', 'const', 'pure', 'function',
  'new', 'super', 'endfunction', 'static', 'protected', 'local', 'randc',
  'constraint', 'solve', 'before', 'soft', 'if', 'else', 'foreach', 'unique',
  'dist', 'localparam', 'parameter', 'type', 'specparam', 'var', 'import',
  'export', 'genvar', 'vectored', 'scalared', 'interconnect', 'typedef',
  'enum', 'struct', 'union', 'nettype', 'with', 'automatic', 'string',
  'packed', 'chandle', 'event', 'byte', 'shortint', 'int', 'longint',
  'integer', 'time', 'bit', 'logic', 'reg', 'shortreal', 'real', 'realtime',
  'supply0', 'supply1', 'tri', 'triand', 'trior', 'trireg', 'tri0', 'tri1',
  'uwire', 'wire', 'wand', 'wor', 'signed', 'unsigned', 'tagged', 'void',
  'highz1', 'highz0', 'strong0', 'pull0', 'weak0', 'strong1', 'pull1',
  'weak1', 'small', 'medium', 'large', 'task', 'context', 'endtask',
  'initial', 'final', 'modport', 'assert', 'property', 'assume', 'cover',
  'expect', 'sequence', 'restrict', 'endproperty', 'strong', 'weak', 'not',
  'or', 'and', 'case', 'endcase', 'nexttime', 's_nexttime', 'always',
  's_eventually', 's_always', 'eventually', 'until', 's_until', 'until_with',
  's_until_with', 'implies', 'accept_on', 'reject_on', 'sync_accept_on',
  'sync_reject_on', 'endsequence', 'untyped', 'intersect', 'first_match',
  'throughout', 'within', 'covergroup', 'endgroup', 'begin', 'end',
  'coverpoint', 'wildcard', 'bins', 'illegal_bins', 'ignore_bins', 'cross',
  'matches', 'binsof', 'let', 'pulldown', 'pullup', 'cmos', 'rcmos',
  'bufif0', 'bufif1', 'notif0', 'notif1', 'nmos', 'pmos', 'rnmos', 'rpmos',
  'nand', 'nor', 'xor', 'xnor', 'buf', 'tranif0', 'tranif1', 'rtranif1',
  'rtranif0', 'tran', 'rtran', 'generate', 'endgenerate', 'for', 'primitive',
  'endprimitive', 'table', 'endtable', 'assign', 'alias', 'always_comb',
  'always_latch', 'always_ff', 'deassign', 'force', 'release', 'fork',
  'join', 'join_any', 'join_none', 'repeat', 'return', 'break', 'continue',
  'wait', 'wait_order', 'unique0', 'priority', 'inside', 'casez', 'casex',
  'randcase', 'forever', 'while', 'do', 'endclocking', 'global',
  'randsequence', 'specify', 'endspecify', 'pulsestyle_onevent',
  'pulsestyle_ondetect', 'showcancelled', 'noshowcancelled', 'ifnone',
  'posedge', 'negedge', 'edge', 'null', 'this',
];

// Keywords that can begin a parameter expression.
const PARAM_EXPRESSION_KEYWORDS = [
  'bit', 'byte', 'chandle', 'event', 'int', 'integer', 'logic', 'longint',
  'real', 'realtime', 'reg', 'shortint', 'shortreal', 'string', 'time',
  'null', 'super', 'this',
];

module.exports = grammar({
  name: 'systemverilog',

  word: $ => $.simple_identifier,

  // Reserved keywords and directive words are never identifiers, except
  // where a macro definition names its formal arguments and their defaults
  // (a macro use's argument list takes every keyword as an argument).
  reserved: {
    global: $ => [
      ...RESERVED_KEYWORDS,
      $.resetall_compiler_directive, '`include', '`define', '`undef',
      $.undefineall_compiler_directive, '`elsif', '`else', '`endif', '`ifdef',
      '`ifndef', '`timescale', '`default_nettype', '`unconnected_drive',
      $.celldefine_compiler_directive, $.endcelldefine_compiler_directive,
      '`pragma', '`line', '`__FILE__', '`__LINE__', '`begin_keywords',
      $.endkeywords_directive,
    ],
    none: $ => [],
  },

  extras: $ => [
    $.one_line_comment,
    $.block_comment,
    /[\t-\r ]/,
  ],

  conflicts: $ => [
    [$._library_description, $._package_or_generate_item_declaration],
    [$.case_generate_construct, $.case_statement, $.case_keyword],
    [$.primary, $.implicit_class_handle],
    [$.primary, $.hierarchical_identifier],
    [$._non_port_module_item, $._package_item],
    [$._module_common_item, $.subroutine_call_statement],
    [$._module_or_generate_item_declaration, $._package_item],
    [$._description, $.data_declaration],
    [$.blocking_assignment, $.class_qualifier],
    [$.data_type, $._simple_type, $.blocking_assignment, $._assignment_pattern_expression_type, $.class_qualifier],
    [$.class_scope, $._method_call_root],
    [$._assignment_pattern_expression_type, $.variable_lvalue],
    [$.casting_type, $._simple_type],
    [$.concurrent_assertion_item, $._procedural_assertion_statement],
    [$._module_or_generate_item, $.interface_instantiation, $.program_instantiation],
    [$.deferred_immediate_assertion_item, $._immediate_assertion_statement],
    [$.blocking_assignment, $._method_call_root, $.primary, $.class_qualifier, $.variable_lvalue, $.nonrange_variable_lvalue],
    [$._method_call_root, $.primary],
    [$.tf_call, $.hierarchical_identifier],
    [$.tf_call, $.udp_instantiation, $.hierarchical_identifier],
    [$.interface_port_declaration, $.tf_call, $.class_type, $.hierarchical_identifier],
    [$.data_type, $.hierarchical_identifier],
    [$.tf_call, $.class_type, $.hierarchical_identifier, $.package_scope],
    [$._simple_type, $.hierarchical_identifier],
    [$.interface_port_declaration, $.net_declaration, $.data_type, $.class_type, $.module_instantiation, $.checker_instantiation, $.udp_instantiation],
    [$.casting_type, $.tf_call, $.blocking_assignment, $.clockvar, $.primary, $.variable_lvalue, $.nonrange_variable_lvalue],
    [$.blocking_assignment, $.variable_lvalue, $.nonrange_variable_lvalue],
    [$.casting_type, $.blocking_assignment, $.clockvar, $.primary, $.variable_lvalue, $.nonrange_variable_lvalue],
    [$.tf_call, $.primary],
    [$.clockvar, $.variable_lvalue],
    [$.tf_call, $.variable_lvalue],
    [$.hierarchical_identifier, $._directives],
    [$._method_call_root, $.hierarchical_identifier],
    [$.variable_lvalue, $.hierarchical_identifier],
    [$.variable_lvalue, $.hierarchical_identifier, $._directives],
    [$._simple_type, $._assignment_pattern_expression_type, $.class_qualifier],
    [$._method_call_root, $.primary, $.class_qualifier, $.variable_lvalue],
    [$.tf_call, $.class_type, $.hierarchical_identifier],
    [$.hierarchical_identifier],
    [$.casting_type, $.tf_call, $.primary, $.variable_lvalue],
    [$.expression, $.hierarchical_identifier],
    [$.interface_declaration, $._interface_header],
    [$.program_declaration, $._program_header],
    [$.variable_port_type],
    [$.data_type_or_implicit, $.variable_port_type],
    [$.net_port_type],
    [$.list_of_port_identifiers, $.list_of_variable_identifiers],
    [$.class_type, $.package_scope],
    [$.data_type, $.class_type, $.net_port_type],
    [$.list_of_port_identifiers, $.list_of_variable_port_identifiers],
    [$.data_type, $.class_type],
    [$.bind_target_scope, $.hierarchical_identifier],
    [$.primary, $.constant_primary],
    [$._simple_type, $._assignment_pattern_expression_type, $.constant_primary, $.class_qualifier],
    [$.primary, $.variable_lvalue],
    [$.constant_function_call, $.primary],
    [$.tf_call, $.constant_primary, $.hierarchical_identifier],
    [$.tf_call, $.class_type, $.constant_primary, $.hierarchical_identifier],
    [$.constant_primary, $.hierarchical_identifier],
    [$.tf_call, $.primary, $.variable_lvalue],
    [$.expression, $.variable_lvalue, $.hierarchical_identifier],
    [$.constant_expression, $.expression, $.constant_primary, $.hierarchical_identifier],
    [$._method_call_root, $.constant_primary, $.hierarchical_identifier],
    [$.constant_expression, $.constant_primary, $.hierarchical_identifier],
    [$._method_call_root, $.primary, $.class_qualifier],
    [$.casting_type, $.tf_call, $.primary],
    [$._forward_type, $.data_type],
    [$.class_type, $._incomplete_class_scoped_type, $.package_scope],
    [$.nettype_declaration, $.data_type, $.class_type],
    [$.case_statement, $.case_keyword],
    [$._simple_type, $.blocking_assignment, $._assignment_pattern_expression_type, $.class_qualifier],
    [$.decimal_number, $._size],
    [$.data_type, $.class_type, $.checker_instantiation],
    [$._module_or_generate_item, $._interface_or_generate_item],
    [$.net_declaration, $.data_type, $.class_type, $.module_instantiation, $.udp_instantiation],
    [$.implicit_class_handle],
    [$._assignment_pattern_expression_type, $.class_qualifier],
    [$._assignment_pattern_expression_type, $.net_lvalue, $.variable_lvalue],
    [$.net_lvalue, $.hierarchical_identifier],
    [$.net_lvalue, $.variable_lvalue],
    [$._assignment_pattern_expression_type, $.net_lvalue],
    [$.clocking_event, $.hierarchical_identifier],
    [$._simple_type, $.assignment_pattern_key],
    [$.tf_call, $._simple_type, $._structure_pattern_key, $.constant_primary, $.hierarchical_identifier],
    [$.text_macro_usage],
    [$.pragma],
    [$.module_declaration, $._non_port_module_item],
    [$.interface_port_declaration, $.net_declaration, $.data_type, $.class_type, $.module_instantiation, $.udp_instantiation],
    [$._module_header, $.module_declaration],
    [$.interface_declaration, $._non_port_interface_item],
    [$.interface_instantiation, $.program_instantiation],
    [$.interface_port_declaration, $.net_declaration, $.data_type, $.class_type, $.module_instantiation],
    [$.net_declaration, $.data_type, $.class_type, $.module_instantiation],
    [$.program_declaration, $._non_port_program_item],
    [$.interface_port_declaration, $.net_declaration, $.data_type, $.class_type],
    [$.net_declaration, $.data_type, $.class_type],
    [$.blocking_assignment, $.class_qualifier, $.variable_lvalue, $.nonrange_variable_lvalue],
    [$.blocking_assignment, $.class_qualifier, $.select, $.variable_lvalue, $.nonrange_variable_lvalue],
    [$.select],
    [$.interface_port_declaration, $.hierarchical_identifier],
    [$.class_type],
    [$.class_type, $.module_instantiation],
    [$.list_of_interface_identifiers, $.net_decl_assignment],
    [$.blocking_assignment, $.variable_lvalue],
    [$.select, $.nonrange_select],
    [$.blocking_assignment, $.primary, $.variable_lvalue, $.nonrange_variable_lvalue],
    [$.class_qualifier, $.variable_lvalue],
    [$.class_qualifier, $.select, $.variable_lvalue],
    [$.timeunits_declaration],
    [$.list_of_port_identifiers, $._variable_dimension],
    [$.packed_dimension, $._variable_dimension],
    [$.constant_expression, $.expression, $.constant_primary, $.variable_lvalue, $.hierarchical_identifier],
    [$._simple_type, $.slice_size],
    [$.tf_call, $._simple_type, $.constant_primary, $.hierarchical_identifier],
    [$.constant_select, $.hierarchical_identifier],
    [$.constant_bit_select],
    [$.tf_call, $.constant_primary],
    [$.primary],
    [$.class_qualifier, $.select],
    [$.data_type, $._simple_type, $._assignment_pattern_expression_type, $.class_qualifier],
    [$.data_type, $.primary],
    [$.tf_call, $.data_type, $.class_type, $.hierarchical_identifier],
    [$.tf_call, $.class_type, $._incomplete_class_scoped_type, $.hierarchical_identifier, $.package_scope],
    [$.variable_decl_assignment, $._variable_dimension],
    [$.variable_decl_assignment, $.packed_dimension, $._variable_dimension],
    [$.dpi_function_import_property, $.dpi_task_import_property],
    [$.nettype_declaration, $.data_type],
    [$.tf_call, $.property_instance, $.sequence_instance, $.hierarchical_identifier],
    [$.tf_call, $.sequence_instance, $.hierarchical_identifier],
    [$.data_type, $._assignment_pattern_expression_type, $.class_qualifier],
    [$.genvar_initialization, $.hierarchical_identifier],
    [$.delay3, $.delay_control],
    [$._simple_type, $.constant_primary],
    [$.tf_call, $._simple_type, $.constant_primary],
    [$.parallel_path_description, $.parallel_edge_sensitive_path_description, $.list_of_path_inputs],
    [$.variable_identifier_list, $.hierarchical_identifier],
    [$._identifier, $.pragma_keyword],
    [$.system_tf_call, $.list_of_arguments],
    [$.list_of_ports, $.list_of_port_declarations],
    [$.net_port_header, $.variable_port_header],
    [$.port, $.ansi_port_declaration],
    [$.interface_port_header, $.data_type, $.class_type, $.net_port_type],
    [$.data_type],
    [$.combinational_entry, $._seq_input_list],
    [$.select, $.hierarchical_identifier],
    [$.tf_call, $.net_lvalue, $.hierarchical_identifier],
    [$.tf_call, $.class_type, $.net_lvalue, $.hierarchical_identifier],
    [$.tf_call, $.primary, $.net_lvalue],
    [$.casting_type, $.tf_call, $.primary, $.net_lvalue, $.variable_lvalue],
    [$.delay2, $.delay_control],
    [$.cond_predicate],
    [$.class_method, $.constraint_prototype_qualifier],
    [$.class_item_qualifier, $.lifetime],
    [$._property_qualifier, $.method_qualifier],
    [$.package_declaration, $._package_item],
    [$.queue_dimension, $.constant_primary],
    [$.class_constructor_declaration, $.implicit_class_handle],
    [$.port_direction, $.tf_port_direction],
    [$.implicit_data_type],
    [$.data_type, $.class_type, $.tf_port_item],
    [$.randomize_call],
    [$.concatenation, $.stream_expression],
    [$.constant_param_expression, $.constant_primary],
    [$.data_type, $._simple_type, $._assignment_pattern_expression_type, $.constant_primary, $.class_qualifier],
    [$.data_type, $.constant_primary],
    [$.tf_call, $.data_type, $.class_type, $.constant_primary, $.hierarchical_identifier],
    [$.data_type, $.constant_primary, $.hierarchical_identifier],
    [$.class_type, $._type_identifier_or_class_type, $.package_scope],
    [$.class_type, $._type_identifier_or_class_type],
    [$.property_expr, $.sequence_expr],
    [$.expression_or_dist, $.mintypmax_expression],
    [$.system_tf_call],
    [$._assignment_pattern_expression_type, $.constant_primary],
    [$.tf_call, $._assignment_pattern_expression_type, $.constant_primary, $.hierarchical_identifier],
    [$.tf_call, $._casting_tf_call],
    [$.property_spec, $.property_expr],
    [$.select, $.constant_select],
    [$._constant_part_select_range, $._part_select_range],
    [$.event_expression, $.mintypmax_expression],
    [$.parallel_edge_sensitive_path_description, $.list_of_path_inputs],
    [$.tf_call, $.module_path_primary, $.hierarchical_identifier],
    [$.parallel_path_description, $.list_of_path_inputs],
    [$.specify_input_terminal_descriptor, $.specify_output_terminal_descriptor],
    [$.expression, $.hierarchical_identifier, $._directives],
    [$.primary_literal, $._directives],
    [$.param_expression, $.primary],
    [$.ansi_port_declaration],
    [$.tf_call, $.class_type, $.constant_primary, $.net_lvalue, $.hierarchical_identifier],
    [$.constant_primary, $.net_lvalue, $.hierarchical_identifier],
    [$.tf_call, $.primary, $.net_lvalue, $.variable_lvalue],
    [$.delay2, $.param_expression],
    [$.delay2, $.delay_control, $.param_expression],
    [$._method_call_root, $.hierarchical_identifier, $._directives],
    [$.named_port_connection, $.named_checker_port_connection],
    [$.hierarchical_instance, $.checker_instantiation],
    [$._sequence_actual_arg, $.primary],
    [$.property_expr, $._sequence_actual_arg],
    [$.sequence_expr, $.event_expression],
    [$._sequence_actual_arg, $.event_expression],
    [$.expression_or_dist, $.ordered_port_connection, $.event_expression],
    [$.expression_or_dist, $.event_expression],
    [$.tf_call, $.property_instance, $.sequence_instance, $.net_lvalue, $.hierarchical_identifier],
    [$.pattern, $.constant_mintypmax_expression],
    [$.tf_call, $._simple_type, $.pattern, $._structure_pattern_key, $.constant_primary, $.hierarchical_identifier],
    [$.list_of_param_assignments],
    [$.class_property, $.data_type_or_implicit],
    [$.class_method, $.method_qualifier],
    [$.unpacked_dimension, $.packed_dimension],
    [$.conditional_statement],
    [$.tf_call, $.data_type, $.class_type, $.constant_primary],
    [$.tf_call],
    [$.tf_call, $._assignment_pattern_expression_type, $.constant_primary],
    [$.sequence_expr],
    [$.property_list_of_arguments, $.sequence_list_of_arguments, $.list_of_arguments],
    [$.tf_call, $.property_instance, $.sequence_instance],
    [$.tf_call, $.sequence_instance],
    [$._property_actual_arg, $.sequence_list_of_arguments],
    [$.expression_or_dist, $.event_expression, $.list_of_arguments],
    [$.sequence_list_of_arguments, $.list_of_arguments],
    [$.unary_operator, $.unary_module_path_operator],
    [$.primary, $.module_path_primary],
    [$.module_path_primary, $.primary_literal],
    [$.constant_function_call, $.primary, $.module_path_primary],
    [$.tf_call, $.constant_primary, $.module_path_primary, $.hierarchical_identifier],
    [$.path_delay_expression, $.constant_primary],
    [$.constraint_block, $.empty_unpacked_array_concatenation],
    [$.constant_expression, $.expression, $.constant_primary, $.hierarchical_identifier, $._directives],
    [$.constant_expression, $.constant_primary, $.hierarchical_identifier, $._directives],
    [$.expression, $.variable_lvalue, $.hierarchical_identifier, $._directives],
    [$.unpacked_dimension, $.packed_dimension, $._constant_part_select_range],
    [$.delay_control, $.param_expression],
    [$.method_call_body, $.method_call_body_with_arguments],
    [$.tf_call, $.constant_primary, $.net_lvalue, $.hierarchical_identifier],
    [$.expression_or_dist, $.event_expression, $.mintypmax_expression],
    [$.list_of_arguments, $.mintypmax_expression],
    [$.pattern, $.tagged_union_expression],
    [$.value_range, $.primary],
    [$.list_of_type_assignments],
    [$.array_manipulation_call],
    [$.packed_dimension, $._constant_part_select_range],
    [$.new_method_call],
    [$.enum_method_call],
    [$.associative_array_method_call],
    [$.string_method_call],
    [$.queue_method_call],
    [$.array_or_queue_method_call],
    [$.enum_or_associative_array_method_call],
    [$.block_event_expression, $.hierarchical_identifier],
    [$.for_variable_declaration],
    [$._simple_type, $._structure_pattern_key],
    [$.full_path_description, $.full_edge_sensitive_path_description],
    [$.parallel_path_description, $.parallel_edge_sensitive_path_description],
    [$.scalar_timing_check_condition, $.unary_operator],
    [$._identifier, $.formal_argument],
    [$.hierarchical_identifier, $.formal_argument],
    [$.unpacked_dimension, $.constant_bit_select],
    [$.modport_simple_ports_declaration],
    [$.modport_tf_ports_declaration],
    [$.constant_primary, $.net_lvalue],
    [$.cycle_delay_const_range_expression, $.constant_primary],
    [$.list_of_udp_port_identifiers],
    [$.scalar_timing_check_condition, $.mintypmax_expression],
    [$.constraint_set, $.empty_unpacked_array_concatenation],
    [$.expression_or_dist, $.named_port_connection, $.event_expression],
    [$.action_block, $.statement_or_null],
    [$.tf_call, $.select_expression, $.hierarchical_identifier],
    [$.covergroup_value_range, $.mintypmax_expression],
    [$.covergroup_value_range, $.concatenation],
    [$.select_expression, $.mintypmax_expression],
    [$.covergroup_value_range, $.primary],
    [$.select_expression, $.primary],
    [$.select_expression, $.primary, $.constant_primary],
    [$.constraint_expression],
    [$.statement_item, $._directives],
    [$._constant_assignment_pattern_expression, $.primary],
    [$.ansi_port_declaration, $.packed_dimension],
  ],

  rules: {
    // Source text and library text

    source_file: $ => repeat(choice($._library_text, $._description)),

    // A run of library map entries; it takes every entry that follows.
    _library_text: $ => prec.right(repeat1($._library_description)),

    _library_description: $ => choice(
      $.library_declaration,
      $.include_statement,
      $.config_declaration,
      ';',
    ),

    library_declaration: $ => seq(
      'library',
      $._identifier,
      commaSep1($.file_path_spec),
      optional(seq('-', 'incdir', commaSep1($.file_path_spec))),
      ';',
    ),

    include_statement: $ => seq('include', $.file_path_spec, ';'),

    file_path_spec: $ => /[^ \n;\x00]+/,

    // Module, interface and program declarations, bind directives and
    // directives stand at the top level as module items: listed here as
    // well, each had two parses with the same nodes, which the runtime
    // kept apart up to the next item of the file and then told apart by
    // comparing the whole file so far.
    _description: $ => choice(
      $.udp_declaration,
      $.package_declaration,
      $.package_import_declaration,
      $._package_item,
      seq(repeat1($.attribute_instance), $._package_item),
      $._module_item,
      $.statement,
    ),

    // Design-unit headers and declarations

    _module_header: $ => seq(
      attrs($),
      $.module_keyword,
      optional($.lifetime),
      field('name', $._identifier),
      repeat($.conditional_compilation_directive),
      repeat($.package_import_declaration),
      optional($.parameter_port_list),
    ),

    module_nonansi_header: $ => seq($._module_header, $.list_of_ports, ';'),

    module_ansi_header: $ => seq(
      $._module_header,
      optional($.list_of_port_declarations),
      ';',
    ),

    module_declaration: $ => choice(
      seq(
        $.module_nonansi_header,
        optional($.timeunits_declaration),
        repeat(alias($._module_item, $.module_item)),
        'endmodule',
        endLabel($),
      ),
      seq('extern', choice($.module_nonansi_header, $.module_ansi_header)),
      seq(
        attrs($),
        $.module_keyword,
        optional($.lifetime),
        field('name', $._identifier),
        '(', '.*', ')', ';',
        optional($.timeunits_declaration),
        repeat(alias($._module_item, $.module_item)),
        'endmodule',
        endLabel($),
      ),
      seq(
        $.module_ansi_header,
        optional($.timeunits_declaration),
        repeat($._non_port_module_item),
        'endmodule',
        endLabel($),
      ),
    ),

    module_keyword: fromVerilog('module_keyword'),

    interface_declaration: $ => choice(
      seq(
        $.interface_nonansi_header,
        optional($.timeunits_declaration),
        repeat($.interface_item),
        'endinterface',
        endLabel($),
      ),
      seq('extern', choice($.interface_nonansi_header, $.interface_ansi_header)),
      seq(
        attrs($),
        'interface',
        field('name', $._identifier),
        '(', '.*', ')', ';',
        optional($.timeunits_declaration),
        repeat($.interface_item),
        'endinterface',
        endLabel($),
      ),
      seq(
        $.interface_ansi_header,
        optional($.timeunits_declaration),
        repeat($._non_port_interface_item),
        'endinterface',
        endLabel($),
      ),
    ),

    _interface_header: $ => seq(
      attrs($),
      'interface',
      optional($.lifetime),
      field('name', $._identifier),
      repeat($.package_import_declaration),
      optional($.parameter_port_list),
    ),

    interface_nonansi_header: $ => seq($._interface_header, $.list_of_ports, ';'),

    interface_ansi_header: $ => seq(
      $._interface_header,
      optional($.list_of_port_declarations),
      ';',
    ),

    program_declaration: $ => choice(
      seq(
        $.program_nonansi_header,
        optional($.timeunits_declaration),
        repeat($.program_item),
        'endprogram',
        endLabel($),
      ),
      seq('extern', choice($.program_nonansi_header, $.program_ansi_header)),
      seq(
        attrs($),
        'program',
        field('name', $._identifier),
        '(', '.*', ')', ';',
        optional($.timeunits_declaration),
        repeat($.program_item),
        'endprogram',
        endLabel($),
      ),
      seq(
        $.program_ansi_header,
        optional($.timeunits_declaration),
        repeat($._non_port_program_item),
        'endprogram',
        endLabel($),
      ),
    ),

    _program_header: $ => seq(
      attrs($),
      'program',
      optional($.lifetime),
      field('name', $._identifier),
      repeat($.package_import_declaration),
      optional($.parameter_port_list),
    ),

    program_nonansi_header: $ => seq($._program_header, $.list_of_ports, ';'),

    program_ansi_header: $ => seq(
      $._program_header,
      optional($.list_of_port_declarations),
      ';',
    ),

    checker_declaration: $ => seq(
      'checker',
      field('name', $._identifier),
      optional(seq('(', optional($.checker_port_list), ')')),
      ';',
      repeat($.checker_item),
      'endchecker',
      endLabel($),
    ),

    class_declaration: $ => seq(
      optional('virtual'),
      'class',
      optional($.final_specifier),
      field('name', $._identifier),
      optional($.parameter_port_list),
      optional(seq(
        'extends',
        $.class_type,
        optional(seq('(', optional(choice($.list_of_arguments, 'default')), ')')),
      )),
      optional(seq('implements', commaSep1($.interface_class_type))),
      ';',
      optional($.timeunits_declaration),
      repeat($.class_item),
      'endclass',
      endLabel($),
    ),

    interface_class_declaration: $ => seq(
      'interface',
      'class',
      field('name', $._identifier),
      optional($.parameter_port_list),
      optional(seq('extends', optional(commaSep1($.interface_class_type)), ';')),
      repeat($.interface_class_item),
      'endclass',
      endLabel($),
    ),

    package_declaration: $ => seq(
      attrs($),
      'package',
      optional($.lifetime),
      field('name', $._identifier),
      ';',
      optional($.timeunits_declaration),
      repeat(seq(attrs($), alias($._package_item, $.package_item))),
      'endpackage',
      endLabel($),
    ),

    timeunits_declaration: $ => choice(
      seq('timeunit', $.time_literal, ';'),
      seq('timeprecision', $.time_literal, ';'),
      seq('timeunit', $.time_literal, '/', $.time_literal, ';'),
      seq('timeunit', $.time_literal, ';', 'timeprecision', $.time_literal, ';'),
      seq('timeprecision', $.time_literal, ';', 'timeunit', $.time_literal, ';'),
    ),

    // Parameters and ports

    parameter_port_list: fromVerilog('parameter_port_list'),

    parameter_port_declaration: $ => choice(
      alias($._parameter_declaration_no_semicolon, $.parameter_declaration),
      alias($._local_parameter_declaration_no_semicolon, $.local_parameter_declaration),
      seq($.data_type, $.list_of_param_assignments),
      $.type_parameter_declaration,
    ),

    list_of_ports: $ => seq('(', optional(commaSep1($.port)), ')'),

    list_of_port_declarations: $ => {
      const entry = seq(
        optional($.conditional_compilation_directive),
        attrs($),
        $.ansi_port_declaration,
      );
      return seq('(', optional(seq(entry, repeat(seq(',', entry)))), ')');
    },

    port_declaration: $ => seq(
      attrs($),
      choice(
        $.inout_declaration,
        $.input_declaration,
        $.output_declaration,
        $.ref_declaration,
        prec.dynamic(-1, $.interface_port_declaration),
      ),
    ),

    port: $ => seq($._identifier, optional($.constant_select)),

    port_direction: fromVerilog('port_direction'),

    net_port_header: $ => choice(
      $.net_port_type,
      seq($.port_direction, optional($.net_port_type)),
    ),

    variable_port_header: $ => seq(optional($.port_direction), $.variable_port_type),

    interface_port_header: $ => seq(
      choice('interface', field('interface_name', $._identifier)),
      optional(seq('.', field('modport_name', $._identifier))),
    ),

    ansi_port_declaration: $ => choice(
      seq(
        optional(choice($.net_port_header, $.interface_port_header)),
        field('port_name', $._identifier),
        repeat($.unpacked_dimension),
        optional(seq('=', $.constant_expression)),
      ),
      prec.dynamic(1, seq(
        optional($.variable_port_header),
        field('port_name', $._identifier),
        repeat(choice(
          $.unsized_dimension,
          $.unpacked_dimension,
          $.associative_dimension,
          $.queue_dimension,
        )),
        optional(seq('=', $.constant_expression)),
      )),
      seq(
        optional($.port_direction),
        '.',
        field('port_name', $._identifier),
        '(',
        optional($.expression),
        ')',
      ),
    ),

    severity_system_task: $ => seq(
      choice(
        seq('$fatal', optional(seq(
          '(',
          optional(seq($.finish_number, ',')),
          optional($.list_of_arguments),
          ')',
        ))),
        seq(
          choice('$error', '$warning', '$info'),
          optional(seq('(', optional($.list_of_arguments), ')')),
        ),
      ),
      ';',
    ),

    finish_number: fromVerilog('finish_number'),

    // Items of design units

    _module_common_item: $ => choice(
      $._module_or_generate_item_declaration,
      $.interface_instantiation,
      $.program_instantiation,
      $._assertion_item,
      $.bind_directive,
      $.continuous_assign,
      $.net_alias,
      $.initial_construct,
      $.final_construct,
      $.always_construct,
      $.loop_generate_construct,
      $.conditional_generate_construct,
      $.severity_system_task,
    ),

    _module_item: fromVerilog('_module_item'),

    _module_or_generate_item: $ => seq(
      attrs($),
      choice(
        $.parameter_override,
        $.gate_instantiation,
        $.udp_instantiation,
        $.module_instantiation,
        $._module_common_item,
      ),
    ),

    _module_or_generate_item_declaration: $ => choice(
      $._package_or_generate_item_declaration,
      $.genvar_declaration,
      $.clocking_declaration,
      seq('default', 'clocking', $._identifier, ';'),
      seq('default', 'disable', 'iff', $.expression_or_dist, ';'),
    ),

    _non_port_module_item: $ => choice(
      $._module_or_generate_item,
      $.generate_region,
      $.specify_block,
      seq(attrs($), $.specparam_declaration),
      $.program_declaration,
      $.module_declaration,
      $.interface_declaration,
      $.timeunits_declaration,
    ),

    parameter_override: fromVerilog('parameter_override'),

    bind_directive: $ => seq(
      'bind',
      choice(
        $.bind_target_instance,
        seq($.bind_target_scope, optional(seq(':', $.bind_target_instance_list))),
      ),
      $._bind_instantiation,
    ),

    bind_target_scope: fromVerilog('bind_target_scope'),

    bind_target_instance: $ => seq($.hierarchical_identifier, optional($.constant_bit_select)),

    bind_target_instance_list: fromVerilog('bind_target_instance_list'),

    _bind_instantiation: $ => $.module_instantiation,

    // Configurations

    config_declaration: $ => seq(
      'config',
      field('name', $._identifier),
      ';',
      repeat($.local_parameter_declaration),
      $.design_statement,
      repeat($.config_rule_statement),
      'endconfig',
      endLabel($),
    ),

    design_statement: $ => seq(
      'design',
      repeat(seq($._identifier, optional(seq('.', $._identifier)))),
      ';',
    ),

    config_rule_statement: $ => seq(
      choice(
        seq($.default_clause, $.liblist_clause),
        seq($.inst_clause, choice($.liblist_clause, $.use_clause)),
        seq($.cell_clause, choice($.liblist_clause, $.use_clause)),
      ),
      ';',
    ),

    default_clause: $ => 'default',

    inst_clause: $ => seq('instance', $.inst_name),

    inst_name: $ => sep1('.', $._identifier),

    cell_clause: $ => seq('cell', $._identifier, optional(seq('.', $._identifier))),

    liblist_clause: $ => seq('liblist', repeat($._identifier)),

    use_clause: $ => seq(
      'use',
      optional(seq($._identifier, optional(seq('.', $._identifier)))),
      optional(seq('#', '(', commaSep1($.named_parameter_assignment), ')')),
      optional(seq(':', 'config')),
    ),

    // Interface, program and checker items

    _interface_or_generate_item: $ => seq(
      attrs($),
      choice($._module_common_item, $.extern_tf_declaration),
    ),

    extern_tf_declaration: $ => seq(
      'extern',
      choice($._method_prototype, seq('forkjoin', $.task_prototype)),
      ';',
    ),

    interface_item: fromVerilog('interface_item'),

    _non_port_interface_item: $ => choice(
      $._interface_or_generate_item,
      $.generate_region,
      $.program_declaration,
      $.modport_declaration,
      $.interface_declaration,
      $.timeunits_declaration,
    ),

    program_item: $ => choice(
      seq($.port_declaration, ';'),
      $._non_port_program_item,
    ),

    _non_port_program_item: $ => choice(
      seq(attrs($), choice(
        $.continuous_assign,
        $._module_or_generate_item_declaration,
        $.initial_construct,
        $.final_construct,
        $.concurrent_assertion_item,
      )),
      $.timeunits_declaration,
      $._program_generate_item,
    ),

    _program_generate_item: $ => choice(
      $.loop_generate_construct,
      $.conditional_generate_construct,
      $.generate_region,
      $.severity_system_task,
    ),

    checker_port_list: fromVerilog('checker_port_list'),

    checker_port_item: $ => seq(
      attrs($),
      optional($.checker_port_direction),
      optional($.property_formal_type),
      $._identifier,
      repeat($._variable_dimension),
      optional(seq('=', $._property_actual_arg)),
    ),

    checker_port_direction: fromVerilog('checker_port_direction'),

    checker_item: $ => choice(
      $._checker_or_generate_item_declaration,
      $.initial_construct,
      $.always_construct,
      $.final_construct,
      $.continuous_assign,
      $.concurrent_assertion_item,
      $.deferred_immediate_assertion_item,
      $.checker_instantiation,
      $._checker_generate_item,
    ),

    _checker_or_generate_item_declaration: $ => choice(
      $.data_declaration,
      $.function_declaration,
      $.checker_declaration,
      $.property_declaration,
      $.sequence_declaration,
      $.let_declaration,
      $.covergroup_declaration,
      $.genvar_declaration,
      $.clocking_declaration,
      seq('default', 'clocking', $._identifier, ';'),
      seq('default', 'disable', 'iff', $.expression_or_dist, ';'),
      seq('rand', $.data_declaration),
      ';',
    ),

    _checker_generate_item: $ => choice(
      $.loop_generate_construct,
      $.conditional_generate_construct,
      $.generate_region,
      $.severity_system_task,
    ),

    // Classes

    class_item: $ => choice(
      seq(attrs($), choice(
        $.class_property,
        $.class_method,
        $._class_constraint,
        $.class_declaration,
        $.interface_class_declaration,
        $.covergroup_declaration,
      )),
      $.local_parameter_declaration,
      $.parameter_declaration,
      ';',
      $._directives,
    ),

    _class_constraint: fromVerilog('_class_constraint'),

    class_property: $ => choice(
      seq(repeat($._property_qualifier), $.data_declaration),
      seq(
        'const',
        repeat($.class_item_qualifier),
        $.data_type,
        $._identifier,
        optional(seq('=', choice($.constant_expression, $.class_new))),
        ';',
      ),
    ),

    _property_qualifier: fromVerilog('_property_qualifier'),

    class_method: $ => choice(
      seq(
        repeat($.method_qualifier),
        choice($.task_declaration, $.function_declaration, $.class_constructor_declaration),
      ),
      seq('pure', 'virtual', repeat($.class_item_qualifier), $._method_prototype, ';'),
      seq('extern', repeat($.method_qualifier), $._method_prototype, ';'),
      seq('extern', repeat($.method_qualifier), $.class_constructor_prototype),
    ),

    _method_prototype: fromVerilog('_method_prototype'),

    class_constructor_declaration: $ => seq(
      'function',
      optional($.class_scope),
      'new',
      optional(seq('(', optional($.class_constructor_arg_list), ')')),
      ';',
      repeat($.block_item_declaration),
      optional(seq(
        'super', '.', 'new',
        optional(seq('(', optional($.list_of_arguments), ')')),
        ';',
      )),
      repeat($.function_statement_or_null),
      'endfunction',
      optional(seq(':', 'new')),
    ),

    class_constructor_prototype: $ => seq(
      'function',
      'new',
      optional(seq('(', optional($.class_constructor_arg_list), ')')),
      ';',
    ),

    class_constructor_arg_list: $ => commaSep1($.class_constructor_arg),

    class_constructor_arg: $ => choice($.tf_port_item, 'default'),

    interface_class_item: $ => choice(
      $.type_declaration,
      seq(attrs($), $.interface_class_method),
      $.local_parameter_declaration,
      $.parameter_declaration,
      ';',
    ),

    interface_class_method: fromVerilog('interface_class_method'),

    class_item_qualifier: fromVerilog('class_item_qualifier'),

    random_qualifier: fromVerilog('random_qualifier'),

    method_qualifier: $ => choice(seq('pure', 'virtual'), 'virtual', $.class_item_qualifier),

    // Constraints

    constraint_declaration: $ => seq(
      choice(
        seq('static', 'constraint'),
        seq('constraint', optional($.dynamic_override_specifiers)),
      ),
      $._identifier,
      $.constraint_block,
    ),

    constraint_block: fromVerilog('constraint_block'),

    constraint_block_item: $ => choice(
      seq('solve', $.solve_before_list, 'before', $.solve_before_list, ';'),
      $.constraint_expression,
      prec.dynamic(-1, $._directives),
    ),

    solve_before_list: fromVerilog('solve_before_list'),

    constraint_primary: $ => seq(
      optional(choice(seq($.implicit_class_handle, '.'), $.class_scope)),
      $.hierarchical_identifier,
      optional($.select),
      optional(seq('(', ')')),
    ),

    constraint_expression: $ => choice(
      seq(optional('soft'), $.expression_or_dist, ';'),
      seq($.uniqueness_constraint, ';'),
      seq($.expression, '->', $.constraint_set),
      seq('if', '(', $.expression, ')', $.constraint_set, optional(seq('else', $.constraint_set))),
      seq(
        'foreach',
        '(',
        optional(choice($.class_scope, $.package_scope, seq($.implicit_class_handle, '.'))),
        $.hierarchical_identifier,
        '[',
        optional($.loop_variables),
        ']',
        ')',
        $.constraint_set,
      ),
      seq('disable', 'soft', $.constraint_primary, ';'),
    ),

    uniqueness_constraint: $ => seq('unique', '{', $.range_list, '}'),

    constraint_set: $ => choice(
      $.constraint_expression,
      seq('{', repeat(choice($.constraint_expression, $._directives)), '}'),
    ),

    expression_or_dist: fromVerilog('expression_or_dist'),

    dist_list: fromVerilog('dist_list'),

    dist_item: $ => choice(
      seq($.value_range, optional($.dist_weight)),
      seq('default', ':/', $.expression),
    ),

    dist_weight: fromVerilog('dist_weight'),

    constraint_prototype: $ => seq(
      optional($.constraint_prototype_qualifier),
      optional('static'),
      'constraint',
      $._identifier,
      optional($.dynamic_override_specifiers),
      ';',
    ),

    constraint_prototype_qualifier: fromVerilog('constraint_prototype_qualifier'),

    extern_constraint_declaration: $ => seq(
      choice(
        seq('static', 'constraint'),
        seq('constraint', optional($.dynamic_override_specifiers)),
      ),
      $.class_scope,
      $._identifier,
      $.constraint_block,
    ),

    // Packages

    _package_item: $ => choice(
      $._package_or_generate_item_declaration,
      $.anonymous_program,
      $.package_export_declaration,
      $.timeunits_declaration,
    ),

    _package_or_generate_item_declaration: $ => choice(
      $.net_declaration,
      $.data_declaration,
      $.task_declaration,
      $.function_declaration,
      $.checker_declaration,
      $.dpi_import_export,
      $.extern_constraint_declaration,
      $.class_declaration,
      $.interface_class_declaration,
      $.class_constructor_declaration,
      $.local_parameter_declaration,
      $.parameter_declaration,
      $.covergroup_declaration,
      $._assertion_item_declaration,
      ';',
      $._directives,
    ),

    anonymous_program: fromVerilog('anonymous_program'),

    anonymous_program_item: fromVerilog('anonymous_program_item'),

    // Parameter and port declarations

    _local_parameter_declaration_no_semicolon: $ => seq(
      'localparam',
      choice(
        $.list_of_param_assignments,
        seq($.data_type_or_implicit, $.list_of_param_assignments),
        $.type_parameter_declaration,
      ),
    ),

    _parameter_declaration_no_semicolon: $ => seq(
      'parameter',
      choice(
        $.list_of_param_assignments,
        seq($.data_type_or_implicit, $.list_of_param_assignments),
        $.type_parameter_declaration,
      ),
    ),

    local_parameter_declaration: $ => seq($._local_parameter_declaration_no_semicolon, ';'),

    parameter_declaration: $ => seq($._parameter_declaration_no_semicolon, ';'),

    type_parameter_declaration: $ => seq(
      'type',
      optional($._forward_type),
      $.list_of_type_assignments,
    ),

    specparam_declaration: fromVerilog('specparam_declaration'),

    inout_declaration: $ => seq('inout', optional($.net_port_type), $.list_of_port_identifiers),

    input_declaration: $ => seq('input', choice(
      seq(optional($.net_port_type), $.list_of_port_identifiers),
      prec.dynamic(1, seq(optional($.variable_port_type), $.list_of_variable_identifiers)),
    )),

    output_declaration: $ => seq('output', choice(
      seq(optional($.net_port_type), $.list_of_port_identifiers),
      prec.dynamic(1, seq(optional($.variable_port_type), $.list_of_variable_port_identifiers)),
    )),

    interface_port_declaration: $ => seq(
      $._identifier,
      optional(seq('.', $._identifier)),
      $.list_of_interface_identifiers,
    ),

    ref_declaration: $ => seq('ref', $.variable_port_type, $.list_of_variable_identifiers),

    // Data, net, type and package declarations

    data_declaration: $ => choice(
      seq(
        optional('const'),
        optional('var'),
        optional($.lifetime),
        $.data_type_or_implicit,
        $.list_of_variable_decl_assignments,
        ';',
      ),
      seq(
        optional('const'),
        'var',
        optional($.lifetime),
        $.list_of_variable_decl_assignments,
        ';',
      ),
      $.type_declaration,
      $.package_import_declaration,
      $.nettype_declaration,
    ),

    package_import_declaration: $ => seq('import', commaSep1($.package_import_item), ';'),

    package_export_declaration: fromVerilog('package_export_declaration'),

    package_import_item: $ => seq($._identifier, '::', choice($._identifier, '*')),

    genvar_declaration: fromVerilog('genvar_declaration'),

    net_declaration: $ => choice(
      seq(
        $.net_type,
        optional(choice($.drive_strength, $.charge_strength)),
        optional(choice('vectored', 'scalared')),
        optional($.data_type_or_implicit),
        optional($.delay3),
        $.list_of_net_decl_assignments,
        ';',
      ),
      seq($._identifier, optional($.delay_control), $.list_of_net_decl_assignments, ';'),
      seq(
        'interconnect',
        optional($.implicit_data_type),
        optional(seq('#', $.delay_value)),
        $._identifier,
        repeat($.unpacked_dimension),
        optional(seq(',', $._identifier, repeat($.unpacked_dimension))),
        ';',
      ),
    ),

    type_declaration: $ => seq(
      'typedef',
      choice(
        seq(
          $._data_type_or_incomplete_class_scoped_type,
          field('type_name', $._identifier),
          repeat($._variable_dimension),
        ),
        seq(
          $._identifier,
          optional($.constant_bit_select),
          '.',
          $._identifier,
          field('type_name', $._identifier),
        ),
        seq(optional($._forward_type), field('type_name', $._identifier)),
      ),
      ';',
    ),

    _forward_type: $ => choice('enum', 'struct', 'union', 'class', seq('interface', 'class')),

    nettype_declaration: $ => seq(
      'nettype',
      choice(
        seq(
          $.data_type,
          $._identifier,
          optional(seq(
            'with',
            optional(choice($.package_scope, $.class_scope)),
            $._identifier,
          )),
        ),
        seq(optional(choice($.package_scope, $.class_scope)), $._identifier, $._identifier),
      ),
      ';',
    ),

    lifetime: fromVerilog('lifetime'),

    // Data types

    casting_type: $ => choice(
      $._simple_type,
      $.integer_vector_type,
      $.non_integer_type,
      $._signing,
      'string',
      'const',
      $.integral_number,
      $.type_reference,
      $.system_tf_call,
      alias($._casting_tf_call, $.tf_call),
      seq($.hierarchical_identifier, optional($.select)),
      seq('(', alias($.mintypmax_expression, $.constant_mintypmax_expression), ')'),
    ),

    tf_call: $ => choice(
      seq($._identifier, optional(seq(
        attrs($),
        optional(seq('(', optional($.list_of_arguments), ')')),
      ))),
      seq(
        choice($.hierarchical_identifier, seq($.package_scope, $._identifier)),
        attrs($),
        optional(seq('(', optional($.list_of_arguments), ')')),
      ),
    ),

    _casting_tf_call: $ => seq(
      $.hierarchical_identifier, '(', optional($.list_of_arguments), ')',
    ),

    data_type: $ => choice(
      seq($.integer_vector_type, optional($._signing), repeat($.packed_dimension)),
      seq($.integer_atom_type, optional($._signing)),
      $.non_integer_type,
      seq(
        $.struct_union,
        optional(seq('packed', optional($._signing))),
        '{',
        repeat1(choice($.struct_union_member, $._directives)),
        '}',
        repeat($.packed_dimension),
      ),
      seq(
        'enum',
        optional($.enum_base_type),
        '{',
        repeat1(choice(seq($.enum_name_declaration, optional(',')), $._directives)),
        '}',
        repeat($.packed_dimension),
      ),
      choice('string', 'chandle', 'event'),
      seq(
        'virtual',
        optional('interface'),
        $._identifier,
        optional($.parameter_value_assignment),
        optional(seq('.', $._identifier)),
      ),
      seq(
        optional(choice($.class_scope, $.package_scope)),
        $._identifier,
        repeat($.packed_dimension),
      ),
      $.class_type,
      $.type_reference,
    ),

    // Index type of an associative dimension, shown as data_type.
    _associative_index_type: $ => choice(
      seq($.integer_vector_type, optional($._signing), repeat($.packed_dimension)),
      seq($.integer_atom_type, optional($._signing)),
      'string',
    ),

    data_type_or_implicit: $ => choice($.data_type, $.implicit_data_type),

    implicit_data_type: $ => choice(
      seq($._signing, repeat($.packed_dimension)),
      repeat1($.packed_dimension),
    ),

    enum_base_type: fromVerilog('enum_base_type'),

    enum_name_declaration: $ => seq(
      $._identifier,
      optional(seq('[', $.integral_number, optional(seq(':', $.integral_number)), ']')),
      optional(seq('=', $.constant_expression)),
    ),

    class_scope: fromVerilog('class_scope'),

    class_type: $ => seq(
      optional($.package_scope),
      $._identifier,
      optional($.parameter_value_assignment),
      repeat(seq('::', $._identifier, optional($.parameter_value_assignment))),
    ),

    interface_class_type: $ => seq(
      optional($.package_scope),
      $._identifier,
      optional($.parameter_value_assignment),
    ),

    _integer_type: fromVerilog('_integer_type'),

    _integer_type: fromVerilog('_integer_type'),

    integer_atom_type: fromVerilog('integer_atom_type'),

    integer_vector_type: fromVerilog('integer_vector_type'),

    non_integer_type: fromVerilog('non_integer_type'),

    net_type: fromVerilog('net_type'),

    net_port_type: $ => choice(
      seq($.net_type, optional($.data_type_or_implicit)),
      $.data_type_or_implicit,
      $._identifier,
      seq('interconnect', optional($.implicit_data_type)),
    ),

    variable_port_type: $ => choice(
      $.data_type,
      seq('var', optional($.data_type_or_implicit)),
    ),

    _signing: fromVerilog('_signing'),

    _simple_type: $ => choice(
      $.non_integer_type,
      $._identifier,
      seq(choice($.class_scope, $.package_scope, seq('local', '::')), $._identifier),
    ),

    struct_union: $ => choice('struct', seq('union', optional(choice('soft', 'tagged')))),

    struct_union_member: fromVerilog('struct_union_member'),

    data_type_or_void: fromVerilog('data_type_or_void'),

    type_reference: $ => seq(
      'type',
      '(',
      choice($.expression, $._data_type_or_incomplete_class_scoped_type),
      ')',
    ),

    _data_type_or_incomplete_class_scoped_type: $ => choice(
      $.data_type,
      $._incomplete_class_scoped_type,
    ),

    _incomplete_class_scoped_type: $ => seq(
      choice($._identifier, $._incomplete_class_scoped_type),
      '::',
      $._type_identifier_or_class_type,
    ),

    _type_identifier_or_class_type: $ => choice($._identifier, $.class_type),

    // Strengths and delays

    drive_strength: fromVerilog('drive_strength'),

    strength0: fromVerilog('strength0'),

    strength1: fromVerilog('strength1'),

    charge_strength: fromVerilog('charge_strength'),

    delay2: $ => seq('#', choice(
      $.delay_value,
      seq('(', $.mintypmax_expression, optional(seq(',', $.mintypmax_expression)), ')'),
    )),

    delay3: $ => seq('#', choice(
      $.delay_value,
      seq(
        '(',
        $.mintypmax_expression,
        optional(seq(',', $.mintypmax_expression, optional(seq(',', $.mintypmax_expression)))),
        ')',
      ),
    )),

    delay_value: $ => choice(
      $.unsigned_number,
      $.real_number,
      $._identifier,
      seq($.package_scope, $._identifier),
      $.time_literal,
      '1step',
    ),

    // Declaration lists

    list_of_defparam_assignments: fromVerilog('list_of_defparam_assignments'),

    list_of_genvar_identifiers: $ => commaSep1($._identifier),

    list_of_interface_identifiers: $ => commaSep1(seq($._identifier, repeat($.unpacked_dimension))),

    list_of_net_decl_assignments: fromVerilog('list_of_net_decl_assignments'),

    list_of_param_assignments: fromVerilog('list_of_param_assignments'),

    list_of_port_identifiers: $ => commaSep1(seq($._identifier, repeat($.unpacked_dimension))),

    list_of_udp_port_identifiers: $ => commaSep1($._identifier),

    list_of_specparam_assignments: fromVerilog('list_of_specparam_assignments'),

    list_of_tf_variable_identifiers: $ => commaSep1(seq(
      $._identifier,
      repeat($._variable_dimension),
      optional(seq('=', $.expression)),
    )),

    list_of_type_assignments: fromVerilog('list_of_type_assignments'),

    list_of_variable_decl_assignments: fromVerilog('list_of_variable_decl_assignments'),

    list_of_variable_identifiers: $ => commaSep1(seq($._identifier, repeat($._variable_dimension))),

    list_of_variable_port_identifiers: $ => commaSep1(seq(
      $._identifier,
      repeat($._variable_dimension),
      optional(seq('=', $.constant_expression)),
    )),

    // Declaration assignments

    defparam_assignment: $ => seq(
      $.hierarchical_identifier, '=', $.constant_mintypmax_expression,
    ),

    net_decl_assignment: fromVerilog('net_decl_assignment'),

    param_assignment: $ => seq(
      choice($._identifier, $.text_macro_usage),
      repeat($._variable_dimension),
      optional(seq('=', $.constant_param_expression)),
    ),

    specparam_assignment: $ => choice(
      seq($._identifier, '=', $.constant_mintypmax_expression),
      $.pulse_control_specparam,
    ),

    pulse_control_specparam: $ => seq(
      choice('PATHPULSE$', token(prec(1, /PATHPULSE\$[a-zA-Z_][a-zA-Z0-9_]*\$[a-zA-Z_][a-zA-Z0-9_]*/))),
      '=',
      '(',
      $.reject_limit_value,
      optional(seq(',', $.error_limit_value)),
      ')',
    ),

    error_limit_value: $ => $._limit_value,

    reject_limit_value: $ => $._limit_value,

    _limit_value: $ => $.constant_mintypmax_expression,

    type_assignment: $ => seq(
      field('name', $._identifier),
      optional(seq('=', field('value', choice(
        $._data_type_or_incomplete_class_scoped_type,
        $.text_macro_usage,
      )))),
    ),

    variable_decl_assignment: $ => seq(
      field('name', $._identifier),
      choice(
        seq(repeat($._variable_dimension), optional(seq('=', $.expression))),
        seq('=', $.class_new),
        seq($.unsized_dimension, repeat($._variable_dimension), '=', $.dynamic_array_new),
      ),
    ),

    class_new: $ => choice(
      seq(
        optional($.class_scope),
        'new',
        optional(seq('(', optional($.list_of_arguments), ')')),
      ),
      seq('new', $.expression),
    ),

    dynamic_array_new: fromVerilog('dynamic_array_new'),

    // Dimensions

    unpacked_dimension: fromVerilog('unpacked_dimension'),

    packed_dimension: fromVerilog('packed_dimension'),

    associative_dimension: $ => seq(
      '[',
      choice(alias($._associative_index_type, $.data_type), '*'),
      ']',
    ),

    queue_dimension: fromVerilog('queue_dimension'),

    unsized_dimension: fromVerilog('unsized_dimension'),

    _variable_dimension: fromVerilog('_variable_dimension'),

    // Functions and tasks

    function_declaration: $ => seq(
      'function',
      optional($.dynamic_override_specifiers),
      optional($.lifetime),
      $.function_body_declaration,
    ),

    function_body_declaration: $ => seq(
      optional($._function_data_type_or_implicit),
      optional(choice($.class_scope, seq($._identifier, '.'))),
      field('name', $._identifier),
      choice(
        seq(';', repeat($.tf_item_declaration)),
        seq('(', optional($.tf_port_list), ')', ';', repeat($.block_item_declaration)),
      ),
      repeat($.function_statement_or_null),
      'endfunction',
      endLabel($),
    ),

    _function_data_type_or_implicit: $ => choice($.data_type_or_void, $.implicit_data_type),

    function_prototype: $ => seq(
      'function',
      optional($.dynamic_override_specifiers),
      $.data_type_or_void,
      field('name', $._identifier),
      optional(seq('(', optional($.tf_port_list), ')')),
    ),

    dpi_import_export: $ => choice(
      seq(
        'import',
        $.dpi_spec_string,
        optional($.dpi_function_import_property),
        optional(seq(field('c_name', $.c_identifier), '=')),
        $.dpi_function_proto,
        ';',
      ),
      seq(
        'import',
        $.dpi_spec_string,
        optional($.dpi_task_import_property),
        optional(seq(field('c_name', $.c_identifier), '=')),
        $.dpi_task_proto,
        ';',
      ),
      seq(
        'export',
        $.dpi_spec_string,
        optional(seq(field('c_name', $.c_identifier), '=')),
        choice('function', 'task'),
        field('name', $._identifier),
        ';',
      ),
    ),

    dpi_spec_string: fromVerilog('dpi_spec_string'),

    dpi_function_import_property: fromVerilog('dpi_function_import_property'),

    dpi_task_import_property: fromVerilog('dpi_task_import_property'),

    dpi_function_proto: fromVerilog('dpi_function_proto'),

    dpi_task_proto: fromVerilog('dpi_task_proto'),

    task_declaration: $ => seq(
      'task',
      optional($.dynamic_override_specifiers),
      optional($.lifetime),
      $.task_body_declaration,
    ),

    task_body_declaration: $ => seq(
      optional(choice($.class_scope, seq($._identifier, '.'))),
      field('name', $._identifier),
      choice(
        seq(';', repeat($.tf_item_declaration)),
        seq('(', optional($.tf_port_list), ')', ';', repeat($.block_item_declaration)),
      ),
      repeat($.statement_or_null),
      'endtask',
      endLabel($),
    ),

    tf_item_declaration: fromVerilog('tf_item_declaration'),

    tf_port_list: $ => commaSep1($.tf_port_item),

    tf_port_item: $ => seq(
      attrs($),
      optional($.tf_port_direction),
      optional('var'),
      choice(
        seq(
          $.data_type_or_implicit,
          optional(field('name', $._identifier)),
          repeat($._variable_dimension),
          optional(seq('=', $.expression)),
        ),
        seq(
          field('name', $._identifier),
          repeat($._variable_dimension),
          optional(seq('=', $.expression)),
        ),
      ),
    ),

    tf_port_direction: $ => choice(
      $.port_direction,
      seq(optional('const'), 'ref', optional('static')),
    ),

    tf_port_declaration: $ => seq(
      attrs($),
      $.tf_port_direction,
      optional('var'),
      optional($.data_type_or_implicit),
      $.list_of_tf_variable_identifiers,
      ';',
    ),

    task_prototype: $ => seq(
      'task',
      optional($.dynamic_override_specifiers),
      field('name', $._identifier),
      optional(seq('(', optional($.tf_port_list), ')')),
    ),

    dynamic_override_specifiers: $ => choice(
      seq($.initial_or_extends_specifier, optional($.final_specifier)),
      $.final_specifier,
    ),

    initial_or_extends_specifier: $ => seq(':', choice('initial', 'extends')),

    final_specifier: $ => seq(':', 'final'),

    block_item_declaration: $ => seq(attrs($), choice(
      $.data_declaration,
      $.local_parameter_declaration,
      $.parameter_declaration,
      $.let_declaration,
    )),

    // Modports

    modport_declaration: $ => seq('modport', commaSep1($.modport_item), ';'),

    modport_item: $ => seq(
      $._identifier, '(', commaSep1($.modport_ports_declaration), ')',
    ),

    modport_ports_declaration: fromVerilog('modport_ports_declaration'),

    modport_clocking_declaration: $ => seq('clocking', $._identifier),

    modport_simple_ports_declaration: $ => seq(
      $.port_direction, commaSep1($.modport_simple_port),
    ),

    modport_simple_port: $ => choice(
      $._identifier,
      seq('.', $._identifier, '(', optional($.expression), ')'),
    ),

    modport_tf_ports_declaration: $ => seq($.import_export, commaSep1($._modport_tf_port)),

    _modport_tf_port: $ => choice($._method_prototype, $._identifier),

    import_export: fromVerilog('import_export'),

    // Concurrent assertions

    concurrent_assertion_item: $ => seq(
      optional(seq($._identifier, ':')),
      $._concurrent_assertion_statement,
    ),

    _concurrent_assertion_statement: fromVerilog('_concurrent_assertion_statement'),

    assert_property_statement: fromVerilog('assert_property_statement'),

    assume_property_statement: fromVerilog('assume_property_statement'),

    cover_property_statement: fromVerilog('cover_property_statement'),

    expect_property_statement: fromVerilog('expect_property_statement'),

    cover_sequence_statement: $ => seq(
      'cover', 'sequence', '(',
      optional($.clocking_event),
      optional(seq('disable', 'iff', '(', $.expression_or_dist, ')')),
      $.sequence_expr,
      ')',
      $.statement_or_null,
    ),

    restrict_property_statement: fromVerilog('restrict_property_statement'),

    property_instance: $ => choice(
      $._identifier,
      seq($.hierarchical_identifier, '(', optional($.property_list_of_arguments), ')'),
      seq(
        $.package_scope,
        $._identifier,
        optional(seq('(', optional($.property_list_of_arguments), ')')),
      ),
    ),

    property_list_of_arguments: $ => actualArguments($, $._property_actual_arg),

    _property_actual_arg: fromVerilog('_property_actual_arg'),

    _assertion_item_declaration: fromVerilog('_assertion_item_declaration'),

    // Properties

    property_declaration: $ => seq(
      'property',
      field('name', $._identifier),
      optional(seq('(', optional($.property_port_list), ')')),
      ';',
      repeat($.assertion_variable_declaration),
      $.property_spec,
      optional(';'),
      'endproperty',
      endLabel($),
    ),

    property_port_list: fromVerilog('property_port_list'),

    property_port_item: $ => seq(
      attrs($),
      optional(seq('local', optional($.property_lvar_port_direction))),
      optional($.property_formal_type),
      $._identifier,
      repeat($._variable_dimension),
      optional(seq('=', $._property_actual_arg)),
    ),

    property_lvar_port_direction: fromVerilog('property_lvar_port_direction'),

    property_formal_type: $ => choice($.sequence_formal_type, 'property'),

    property_spec: fromVerilog('property_spec'),

    property_expr: $ => choice(
      $.sequence_expr,
      seq(choice('strong', 'weak'), '(', $.sequence_expr, ')'),
      seq('(', $.property_expr, ')'),
      prec(PREC.PROP_NOT, seq('not', $.property_expr)),
      prec.left(PREC.PROP_OR, seq($.property_expr, 'or', $.property_expr)),
      prec.left(PREC.PROP_AND, seq($.property_expr, 'and', $.property_expr)),
      prec.right(PREC.PROP_IMPLICATION, seq(
        $.sequence_expr, choice('|->', '|=>', '#-#', '#=#'), $.property_expr,
      )),
      prec.right(PREC.PROP_IMPLICATION, seq(
        'if', '(', $.expression_or_dist, ')', $.property_expr,
        optional(seq('else', $.property_expr)),
      )),
      seq('case', '(', $.expression_or_dist, ')', repeat1($.property_case_item), 'endcase'),
      prec(PREC.PROP_NOT, seq(
        choice('nexttime', 's_nexttime'),
        optional(seq('[', $.constant_expression, ']')),
        $.property_expr,
      )),
      prec.right(PREC.PROP_IMPLICATION, seq(
        choice('always', 's_eventually'),
        optional(seq('[', $.cycle_delay_const_range_expression, ']')),
        $.property_expr,
      )),
      prec.right(PREC.PROP_IMPLICATION, seq(
        choice('s_always', 'eventually'),
        '[', $.constant_range, ']',
        $.property_expr,
      )),
      ...['until', 's_until', 'until_with', 's_until_with', 'implies'].map(op =>
        prec.right(PREC.PROP_UNTIL, seq($.property_expr, op, $.property_expr))),
      prec.right(PREC.PROP_IFF, seq($.property_expr, 'iff', $.property_expr)),
      prec.right(PREC.PROP_IMPLICATION, seq(
        choice('accept_on', 'reject_on', 'sync_accept_on', 'sync_reject_on'),
        '(', $.expression_or_dist, ')',
        $.property_expr,
      )),
      $.property_instance,
      prec.right(seq($.clocking_event, $.property_expr)),
    ),

    property_case_item: $ => seq(
      choice(
        seq(commaSep1($.expression_or_dist), ':'),
        seq('default', optional(':')),
      ),
      $.property_expr,
      ';',
    ),

    // Sequences

    sequence_declaration: $ => seq(
      'sequence',
      field('name', $._identifier),
      optional(seq('(', optional($.sequence_port_list), ')')),
      ';',
      repeat($.assertion_variable_declaration),
      $.sequence_expr,
      optional(';'),
      'endsequence',
      endLabel($),
    ),

    sequence_port_list: fromVerilog('sequence_port_list'),

    sequence_port_item: $ => seq(
      attrs($),
      optional(seq('local', optional($.sequence_lvar_port_direction))),
      optional($.sequence_formal_type),
      $._identifier,
      repeat($._variable_dimension),
      optional(seq('=', $._sequence_actual_arg)),
    ),

    sequence_lvar_port_direction: fromVerilog('sequence_lvar_port_direction'),

    sequence_formal_type: $ => choice($.data_type_or_implicit, 'sequence', 'untyped'),

    sequence_expr: $ => choice(
      prec.right(PREC.SEQ_DELAY, seq(
        $.cycle_delay_range, $.sequence_expr,
        repeat(seq($.cycle_delay_range, $.sequence_expr)),
      )),
      prec.right(PREC.SEQ_DELAY, seq(
        $.sequence_expr,
        repeat1(seq($.cycle_delay_range, $.sequence_expr)),
      )),
      seq($.expression_or_dist, optional($._boolean_abbrev)),
      seq($.sequence_instance, optional($.sequence_abbrev)),
      seq(
        '(', $.sequence_expr, repeat(seq(',', $._sequence_match_item)), ')',
        optional($.sequence_abbrev),
      ),
      prec.left(PREC.SEQ_AND, seq($.sequence_expr, 'and', $.sequence_expr)),
      prec.left(PREC.SEQ_INTERSECT, seq($.sequence_expr, 'intersect', $.sequence_expr)),
      prec.left(PREC.SEQ_OR, seq($.sequence_expr, 'or', $.sequence_expr)),
      seq('first_match', '(', $.sequence_expr, repeat(seq(',', $._sequence_match_item)), ')'),
      prec.right(PREC.SEQ_WITHIN, seq($.expression_or_dist, 'throughout', $.sequence_expr)),
      prec.left(PREC.SEQ_WITHIN, seq($.sequence_expr, 'within', $.sequence_expr)),
      prec.right(PREC.SEQ_DELAY, seq($.clocking_event, $.sequence_expr)),
    ),

    cycle_delay_range: fromVerilog('cycle_delay_range'),

    _sequence_match_item: fromVerilog('_sequence_match_item'),

    sequence_instance: $ => choice(
      $._identifier,
      seq($.hierarchical_identifier, '(', optional($.sequence_list_of_arguments), ')'),
      seq(
        $.package_scope,
        $._identifier,
        optional(seq('(', optional($.sequence_list_of_arguments), ')')),
      ),
    ),

    sequence_list_of_arguments: $ => actualArguments($, $._sequence_actual_arg),

    _sequence_actual_arg: $ => choice($.event_expression, $.sequence_expr, '$'),

    sequence_abbrev: fromVerilog('sequence_abbrev'),

    consecutive_repetition: fromVerilog('consecutive_repetition'),

    non_consecutive_repetition: fromVerilog('non_consecutive_repetition'),

    goto_repetition: fromVerilog('goto_repetition'),

    _boolean_abbrev: fromVerilog('_boolean_abbrev'),

    _const_or_range_expression: fromVerilog('_const_or_range_expression'),

    cycle_delay_const_range_expression: fromVerilog('cycle_delay_const_range_expression'),

    assertion_variable_declaration: $ => seq(
      choice($.data_type, seq('var', optional($.data_type_or_implicit))),
      $.list_of_variable_decl_assignments,
      ';',
    ),

    // Covergroups

    covergroup_declaration: $ => seq(
      'covergroup',
      choice(
        seq(
          field('name', $._identifier),
          optional(seq('(', optional($.tf_port_list), ')')),
          optional($.coverage_event),
        ),
        seq('extends', field('parent', $._identifier)),
      ),
      ';',
      repeat($.coverage_spec_or_option),
      'endgroup',
      endLabel($),
    ),

    coverage_spec_or_option: fromVerilog('coverage_spec_or_option'),

    coverage_option: $ => choice(
      seq('option', '.', $._identifier, '=', $.expression),
      seq('type_option', '.', $._identifier, '=', $.constant_expression),
    ),

    _coverage_spec: $ => choice(
      $.cover_point,
      $.cover_cross,
      $.conditional_compilation_directive,
      $.include_compiler_directive,
      $.text_macro_usage,
    ),

    coverage_event: fromVerilog('coverage_event'),

    block_event_expression: $ => choice(
      prec.left(seq($.block_event_expression, 'or', $.block_event_expression)),
      seq(choice('begin', 'end'), choice(
        $._identifier,
        $.hierarchical_identifier,
        seq($.hierarchical_identifier, '.', $._identifier),
        seq($.class_scope, $._identifier),
      )),
    ),

    cover_point: $ => seq(
      optional(seq(optional($.data_type_or_implicit), field('name', $._identifier), ':')),
      'coverpoint',
      $.expression,
      optional(seq('iff', '(', $.expression, ')')),
      $.bins_or_empty,
    ),

    bins_or_empty: $ => choice(
      ';',
      seq('{', attrs($), repeat(seq($.bins_or_options, ';')), '}'),
    ),

    bins_or_options: $ => {
      const head = seq(optional('wildcard'), $.bins_keyword, field('name', $._identifier));
      const plainHead = seq($.bins_keyword, field('name', $._identifier));
      const brackets = optional(seq('[', optional($.expression), ']'));
      const iff = optional(seq('iff', '(', $.expression, ')'));
      return choice(
        $.coverage_option,
        seq(head, brackets, '=', choice(
          seq('{', $.covergroup_range_list, '}', optional(seq('with', '(', $.expression, ')'))),
          seq($._identifier, 'with', '(', $.expression, ')'),
          $.expression,
        ), iff),
        seq(head, optional(seq('[', ']')), '=', $.trans_list, iff),
        seq(plainHead, brackets, '=', 'default', iff),
        seq(plainHead, '=', 'default', 'sequence', iff),
      );
    },

    bins_keyword: fromVerilog('bins_keyword'),

    trans_list: $ => commaSep1(seq('(', $.trans_set, ')')),

    trans_set: fromVerilog('trans_set'),

    trans_range_list: $ => seq(
      $.trans_item,
      optional(seq(choice('[*', '[->', '[='), $.repeat_range, ']')),
    ),

    trans_item: fromVerilog('trans_item'),

    repeat_range: $ => seq($.expression, optional(seq(':', $.expression))),

    cover_cross: $ => seq(
      optional(seq(field('name', $._identifier), ':')),
      'cross',
      $.list_of_cross_items,
      optional(seq('iff', '(', $.expression, ')')),
      $.cross_body,
    ),

    list_of_cross_items: $ => seq($._cross_item, ',', commaSep1($._cross_item)),

    _cross_item: $ => $._identifier,

    cross_body: $ => choice(';', seq('{', repeat($.cross_body_item), '}')),

    cross_body_item: fromVerilog('cross_body_item'),

    bins_selection_or_option: fromVerilog('bins_selection_or_option'),

    bins_selection: $ => seq(
      $.bins_keyword,
      $._identifier,
      '=',
      $.select_expression,
      optional(seq('iff', '(', $.expression, ')')),
    ),

    // "&&" before "||"; "with" applies to the whole selection before it.
    select_expression: $ => choice(
      $.select_condition,
      seq('!', $.select_condition),
      prec.left(2, seq($.select_expression, '&&', $.select_expression)),
      prec.left(1, seq($.select_expression, '||', $.select_expression)),
      seq('(', $.select_expression, ')'),
      prec.left(0, seq(
        $.select_expression, 'with', '(', $.expression, ')',
        optional(seq('matches', choice($.expression, '$'))),
      )),
      seq($.expression, optional(seq('matches', choice($.expression, '$')))),
      $._identifier,
    ),

    select_condition: fromVerilog('select_condition'),

    bins_expression: $ => seq($._identifier, optional(seq('.', $._identifier))),

    covergroup_range_list: fromVerilog('covergroup_range_list'),

    covergroup_value_range: $ => choice(
      $.expression,
      seq('[', choice(
        seq($.expression, ':', $.expression),
        seq($.expression, ':', '$'),
        seq('$', ':', $.expression),
        seq($.expression, '+/-', $.expression),
        seq($.expression, '+%-', $.expression),
      ), ']'),
    ),

    // Let declarations

    let_declaration: $ => seq(
      'let',
      field('name', $._identifier),
      optional(seq('(', optional($.let_port_list), ')')),
      '=',
      $.expression,
      ';',
    ),

    let_port_list: fromVerilog('let_port_list'),

    let_port_item: $ => seq(
      attrs($),
      optional($.let_formal_type),
      field('formal_port', $._identifier),
      repeat($._variable_dimension),
      optional(seq('=', $.expression)),
    ),

    let_formal_type: $ => choice($.data_type_or_implicit, 'untyped'),

    // Gate and switch instantiation

    gate_instantiation: $ => seq(choice(
      seq($.cmos_switchtype, optional($.delay3), commaSep1($.cmos_switch_instance)),
      seq($.enable_gatetype, optional($.drive_strength), optional($.delay3),
        commaSep1($.enable_gate_instance)),
      seq($.mos_switchtype, optional($.delay3), commaSep1($.mos_switch_instance)),
      seq($.n_input_gatetype, optional($.drive_strength), optional($.delay2),
        commaSep1($.n_input_gate_instance)),
      seq($.n_output_gatetype, optional($.drive_strength), optional($.delay2),
        commaSep1($.n_output_gate_instance)),
      seq($.pass_en_switchtype, optional($.delay2), commaSep1($.pass_enable_switch_instance)),
      seq($.pass_switchtype, commaSep1($.pass_switch_instance)),
      seq('pulldown', optional($.pulldown_strength), commaSep1($.pull_gate_instance)),
      seq('pullup', optional($.pullup_strength), commaSep1($.pull_gate_instance)),
    ), ';'),

    cmos_switch_instance: fromVerilog('cmos_switch_instance'),

    enable_gate_instance: fromVerilog('enable_gate_instance'),

    mos_switch_instance: fromVerilog('mos_switch_instance'),

    n_input_gate_instance: $ => seq(optional($.name_of_instance), '(', $.output_terminal, ',', commaSep1($.input_terminal), ')'),

    n_output_gate_instance: $ => seq(optional($.name_of_instance), '(', commaSep1($.output_terminal), ',', $.input_terminal, ')'),

    pass_switch_instance: fromVerilog('pass_switch_instance'),

    pass_enable_switch_instance: fromVerilog('pass_enable_switch_instance'),

    pull_gate_instance: fromVerilog('pull_gate_instance'),

    pulldown_strength: $ => seq('(', choice(
      seq($.strength0, ',', $.strength1),
      seq($.strength1, ',', $.strength0),
      $.strength0,
    ), ')'),

    pullup_strength: $ => seq('(', choice(
      seq($.strength0, ',', $.strength1),
      seq($.strength1, ',', $.strength0),
      $.strength1,
    ), ')'),

    enable_terminal: fromVerilog('enable_terminal'),

    inout_terminal: fromVerilog('inout_terminal'),

    input_terminal: fromVerilog('input_terminal'),

    ncontrol_terminal: fromVerilog('ncontrol_terminal'),

    output_terminal: fromVerilog('output_terminal'),

    pcontrol_terminal: fromVerilog('pcontrol_terminal'),

    cmos_switchtype: fromVerilog('cmos_switchtype'),

    enable_gatetype: fromVerilog('enable_gatetype'),

    mos_switchtype: fromVerilog('mos_switchtype'),

    n_input_gatetype: fromVerilog('n_input_gatetype'),

    n_output_gatetype: fromVerilog('n_output_gatetype'),

    pass_en_switchtype: fromVerilog('pass_en_switchtype'),

    pass_switchtype: fromVerilog('pass_switchtype'),

    // Instantiation

    module_instantiation: $ => seq(
      field('instance_type', $._identifier),
      optional($.parameter_value_assignment),
      commaSep1($.hierarchical_instance),
      ';',
    ),

    parameter_value_assignment: $ => seq(
      '#', '(', optional($.list_of_parameter_value_assignments), ')',
    ),

    list_of_parameter_value_assignments: $ => choice(
      commaSep1($.named_parameter_assignment),
      orderedList($.ordered_parameter_assignment),
    ),

    ordered_parameter_assignment: $ => $.param_expression,

    named_parameter_assignment: $ => seq(
      optional($._directives),
      '.',
      $._identifier,
      '(',
      optional($.param_expression),
      ')',
    ),

    hierarchical_instance: fromVerilog('hierarchical_instance'),

    name_of_instance: $ => seq(
      field('instance_name', $._identifier),
      repeat($.unpacked_dimension),
    ),

    list_of_port_connections: $ => choice(
      commaSep1($.named_port_connection),
      orderedList($.ordered_port_connection),
    ),

    ordered_port_connection: fromVerilog('ordered_port_connection'),

    named_port_connection: $ => choice(
      seq(attrs($), '.*'),
      seq(
        attrs($),
        optional($._directives),
        '.',
        field('port_name', $._identifier),
        optional(seq('(', optional(field('connection', $.expression)), ')')),
      ),
    ),

    interface_instantiation: $ => alias($.module_instantiation, $.interface_instantiation),

    program_instantiation: $ => alias($.module_instantiation, $.program_instantiation),

    checker_instantiation: $ => seq(
      optional(field('instance_type', $.package_scope)),
      field('instance_type', $._identifier),
      $.name_of_instance,
      '(',
      optional($.list_of_checker_port_connections),
      ')',
      ';',
    ),

    list_of_checker_port_connections: $ => choice(
      commaSep1($.named_checker_port_connection),
      commaSep1($.ordered_checker_port_connection),
    ),

    ordered_checker_port_connection: $ => seq(attrs($), $._property_actual_arg),

    named_checker_port_connection: $ => choice(
      seq(attrs($), '.*'),
      seq(
        attrs($),
        optional($._directives),
        '.',
        field('port_name', $._identifier),
        optional(seq('(', optional(field('connection', $._property_actual_arg)), ')')),
      ),
    ),

    // Generate constructs

    generate_region: fromVerilog('generate_region'),

    loop_generate_construct: fromVerilog('loop_generate_construct'),

    genvar_initialization: $ => seq(
      optional('genvar'),
      $._identifier,
      '=',
      $.constant_expression,
    ),

    genvar_iteration: $ => choice(
      seq($._identifier, $.assignment_operator, $._genvar_expression),
      seq($.inc_or_dec_operator, $._identifier),
      seq($._identifier, $.inc_or_dec_operator),
    ),

    conditional_generate_construct: $ => choice(
      $.if_generate_construct,
      $.case_generate_construct,
    ),

    // The dangling "else" binds to the nearest "if".
    if_generate_construct: $ => prec.right(seq(
      'if', '(', $.constant_expression, ')',
      $.generate_block,
      optional(seq('else', $.generate_block)),
    )),

    case_generate_construct: $ => seq(
      'case', '(', $.constant_expression, ')',
      repeat1($.case_generate_item),
      'endcase',
    ),

    case_generate_item: $ => choice(
      seq(commaSep1($.constant_expression), ':', $.generate_block),
      seq('default', optional(':'), $.generate_block),
    ),

    generate_block: $ => choice(
      $._generate_item,
      seq(
        optional(seq(field('name', $._identifier), ':')),
        'begin',
        optional(seq(':', field('name', $._identifier))),
        repeat($._generate_item),
        'end',
        optional(seq(':', field('name', $._identifier))),
      ),
    ),

    _generate_item: $ => choice(
      $._module_or_generate_item,
      $._interface_or_generate_item,
    ),

    // User-defined primitives

    udp_nonansi_declaration: fromVerilog('udp_nonansi_declaration'),

    udp_ansi_declaration: fromVerilog('udp_ansi_declaration'),

    udp_declaration: $ => choice(
      seq(
        $.udp_nonansi_declaration,
        repeat1($.udp_port_declaration),
        $._udp_body,
        'endprimitive',
        endLabel($),
      ),
      seq($.udp_ansi_declaration, $._udp_body, 'endprimitive', endLabel($)),
      seq('extern', choice($.udp_nonansi_declaration, $.udp_ansi_declaration)),
      seq(
        attrs($), 'primitive', $._identifier, '(', '.*', ')', ';',
        repeat($.udp_port_declaration),
        $._udp_body,
        'endprimitive',
        endLabel($),
      ),
    ),

    _udp_body: fromVerilog('_udp_body'),

    udp_port_list: $ => seq($._identifier, ',', commaSep1($._identifier)),

    udp_declaration_port_list: $ => seq(
      $.udp_output_declaration, ',', commaSep1($.udp_input_declaration),
    ),

    udp_port_declaration: fromVerilog('udp_port_declaration'),

    udp_output_declaration: $ => seq(
      attrs($),
      'output',
      choice(
        $._identifier,
        seq('reg', $._identifier, optional(seq('=', $.constant_expression))),
      ),
    ),

    udp_input_declaration: fromVerilog('udp_input_declaration'),

    udp_reg_declaration: fromVerilog('udp_reg_declaration'),

    combinational_body: fromVerilog('combinational_body'),

    combinational_entry: fromVerilog('combinational_entry'),

    output_symbol: fromVerilog('output_symbol'),

    level_symbol: fromVerilog('level_symbol'),

    edge_symbol: fromVerilog('edge_symbol'),

    sequential_body: fromVerilog('sequential_body'),

    udp_initial_statement: $ => seq('initial', $._identifier, '=', $.init_val, ';'),

    init_val: fromVerilog('init_val'),

    sequential_entry: fromVerilog('sequential_entry'),

    _seq_input_list: fromVerilog('_seq_input_list'),

    level_input_list: fromVerilog('level_input_list'),

    edge_input_list: fromVerilog('edge_input_list'),

    edge_indicator: fromVerilog('edge_indicator'),

    _current_state: fromVerilog('_current_state'),

    next_state: fromVerilog('next_state'),

    udp_instantiation: $ => prec.dynamic(-2, seq(
      field('instance_type', $._identifier),
      optional($.drive_strength),
      optional($.delay2),
      commaSep1($.udp_instance),
      ';',
    )),

    udp_instance: $ => seq(
      optional($.name_of_instance),
      '(',
      $.output_terminal,
      ',',
      commaSep1($.input_terminal),
      ')',
    ),

    // Continuous assignments and procedural blocks

    continuous_assign: fromVerilog('continuous_assign'),

    list_of_net_assignments: fromVerilog('list_of_net_assignments'),

    list_of_variable_assignments: fromVerilog('list_of_variable_assignments'),

    net_alias: $ => seq('alias', $.net_lvalue, '=', sep1('=', $.net_lvalue), ';'),

    net_assignment: fromVerilog('net_assignment'),

    initial_construct: fromVerilog('initial_construct'),

    always_construct: fromVerilog('always_construct'),

    always_keyword: fromVerilog('always_keyword'),

    final_construct: fromVerilog('final_construct'),

    // Assignments

    blocking_assignment: $ => choice(
      seq($.variable_lvalue, '=', $.delay_or_event_control, $.expression),
      seq($.nonrange_variable_lvalue, '=', $.dynamic_array_new),
      seq(
        optional(choice($.package_scope, $.class_scope, seq($.implicit_class_handle, '.'))),
        $.hierarchical_identifier,
        optional($.select),
        '=',
        $.class_new,
      ),
      $.operator_assignment,
      $.inc_or_dec_expression,
    ),

    operator_assignment: fromVerilog('operator_assignment'),

    assignment_operator: fromVerilog('assignment_operator'),

    nonblocking_assignment: fromVerilog('nonblocking_assignment'),

    procedural_continuous_assignment: $ => choice(
      seq('deassign', $.variable_lvalue),
      prec.dynamic(1, seq('force', choice($.variable_assignment, $.net_assignment))),
      prec.dynamic(1, seq('release', choice($.variable_lvalue, $.net_lvalue))),
    ),

    variable_assignment: fromVerilog('variable_assignment'),

    // Blocks and statements

    action_block: fromVerilog('action_block'),

    seq_block: fromVerilog('seq_block'),

    par_block: fromVerilog('par_block'),

    join_keyword: fromVerilog('join_keyword'),

    statement_or_null: fromVerilog('statement_or_null'),

    statement: $ => seq(
      optional(seq(field('block_name', $._identifier), ':')),
      attrs($),
      $.statement_item,
    ),

    statement_item: $ => choice(
      seq($.blocking_assignment, ';'),
      seq($.nonblocking_assignment, ';'),
      seq($.procedural_continuous_assignment, ';'),
      prec.dynamic(-1, seq($.clocking_drive, ';')),
      $.case_statement,
      $.conditional_statement,
      $.subroutine_call_statement,
      $.disable_statement,
      $.event_trigger,
      $.loop_statement,
      $.jump_statement,
      $.par_block,
      $.procedural_timing_control_statement,
      $.seq_block,
      $.wait_statement,
      $._procedural_assertion_statement,
      $.randsequence_statement,
      $.randcase_statement,
      $.resetall_compiler_directive,
      $.include_compiler_directive,
      $.text_macro_definition,
      $.undefine_compiler_directive,
      $.undefineall_compiler_directive,
      $.conditional_compilation_directive,
      $.timescale_compiler_directive,
      $.default_nettype_compiler_directive,
      $.unconnected_drive_compiler_directive,
      $.nounconnected_drive_compiler_directive,
      $.celldefine_compiler_directive,
      $.endcelldefine_compiler_directive,
      $.pragma,
      $.line_compiler_directive,
      $.keywords_directive,
      $.endkeywords_directive,
    ),

    function_statement: fromVerilog('function_statement'),

    function_statement_or_null: fromVerilog('function_statement_or_null'),

    // Timing controls

    procedural_timing_control_statement: fromVerilog('procedural_timing_control_statement'),

    _procedural_timing_control: fromVerilog('_procedural_timing_control'),

    delay_or_event_control: fromVerilog('delay_or_event_control'),

    delay_control: $ => seq('#', choice(
      $.delay_value,
      seq('(', $.mintypmax_expression, ')'),
      $.text_macro_usage,
    )),

    event_control: $ => choice(
      $.clocking_event,
      seq('@', '*'),
      seq('@', '(', '*', ')'),
    ),

    clocking_event: $ => seq('@', choice(
      $._identifier,
      $.hierarchical_identifier,
      seq($.package_scope, $._identifier),
      seq('(', $.event_expression, ')'),
    )),

    // "or" and "," are one level; "iff" belongs to the event before it.
    event_expression: $ => choice(
      prec.dynamic(1, seq(
        optional($.edge_identifier),
        $.expression,
        optional(seq('iff', $.expression)),
      )),
      seq($.sequence_instance, optional(seq('iff', $.expression))),
      prec.left(seq($.event_expression, choice('or', ','), $.event_expression)),
      seq('(', $.event_expression, ')'),
    ),

    // Other statements

    jump_statement: $ => seq(
      choice(seq('return', optional($.expression)), 'break', 'continue'),
      ';',
    ),

    wait_statement: $ => choice(
      seq('wait', '(', $.expression, ')', $.statement_or_null),
      seq('wait', 'fork', ';'),
      seq('wait_order', '(', commaSep1($.hierarchical_identifier), ')', $.action_block),
    ),

    event_trigger: $ => seq(
      choice('->', seq('->>', optional($.delay_or_event_control))),
      $.hierarchical_identifier,
      optional($.nonrange_select),
      ';',
    ),

    disable_statement: $ => seq('disable', choice($.hierarchical_identifier, 'fork'), ';'),

    // Conditional and case statements

    conditional_statement: $ => prec.dynamic(-1, seq(
      optional($.unique_priority),
      'if', '(', $.cond_predicate, ')',
      $.statement_or_null,
      optional($.conditional_compilation_directive),
      repeat(seq(
        'else', 'if', '(', $.cond_predicate, ')',
        $.statement_or_null,
        optional($.conditional_compilation_directive),
      )),
      optional(seq('else', $.statement_or_null)),
    )),

    unique_priority: fromVerilog('unique_priority'),

    cond_predicate: fromVerilog('cond_predicate'),

    _expression_or_cond_pattern: $ => choice(prec(PREC.CONDITION, $.expression), $.cond_pattern),

    cond_pattern: fromVerilog('cond_pattern'),

    case_statement: $ => seq(
      optional($.unique_priority),
      choice(
        seq($.case_keyword, '(', $.case_expression, ')', repeat1($.case_item)),
        seq($.case_keyword, '(', $.case_expression, ')', 'matches', repeat1($.case_pattern_item)),
        seq('case', '(', $.case_expression, ')', 'inside', repeat1($.case_inside_item)),
      ),
      'endcase',
    ),

    case_keyword: fromVerilog('case_keyword'),

    case_expression: fromVerilog('case_expression'),

    case_item: $ => choice(
      seq(commaSep1($.case_item_expression), ':', $.statement_or_null),
      seq('default', optional(':'), $.statement_or_null),
      $.conditional_compilation_directive,
    ),

    case_pattern_item: $ => seq(
      choice(
        seq($.pattern, optional(seq('&&&', $.expression)), ':'),
        seq('default', optional(':')),
      ),
      $.statement_or_null,
    ),

    case_inside_item: $ => seq(
      choice(seq($.range_list, ':'), seq('default', optional(':'))),
      $.statement_or_null,
    ),

    case_item_expression: fromVerilog('case_item_expression'),

    randcase_statement: $ => seq('randcase', repeat1($.randcase_item), 'endcase'),

    randcase_item: fromVerilog('randcase_item'),

    range_list: $ => commaSep1($.value_range),

    value_range: $ => choice(
      $.expression,
      seq('[', choice(
        seq($.expression, ':', $.expression),
        seq($.expression, ':', '$'),
        seq('$', ':', $.expression),
        seq($.expression, '+/-', $.expression),
        seq($.expression, '+%-', $.expression),
      ), ']'),
    ),

    // Patterns

    pattern: $ => choice(
      seq('(', $.pattern, ')'),
      seq('.', $._identifier),
      '.*',
      $.constant_expression,
      seq('tagged', $._identifier, optional($.pattern)),
      seq("'{", commaSep1($.pattern), '}'),
      seq("'{", commaSep1(seq($._identifier, ':', $.pattern)), '}'),
    ),

    assignment_pattern: $ => seq("'{", choice(
      commaSep1($.expression),
      commaSep1(seq($._structure_pattern_key, ':', $.expression)),
      seq(
        $._array_pattern_key, ':', $.expression,
        repeat(seq(',', choice($._array_pattern_key, $.assignment_pattern_key), ':', $.expression)),
      ),
      seq($.constant_expression, '{', commaSep1($.expression), '}'),
    ), '}'),

    _structure_pattern_key: $ => choice($._identifier, $.assignment_pattern_key),

    _array_pattern_key: $ => $.constant_expression,

    assignment_pattern_key: $ => choice(
      $._simple_type,
      $._integer_type,
      $.non_integer_type,
      'default',
    ),

    assignment_pattern_expression: fromVerilog('assignment_pattern_expression'),

    _assignment_pattern_expression_type: $ => choice(
      $._identifier,
      seq(choice($.class_scope, $.package_scope, seq('local', '::')), $._identifier),
      $.integer_atom_type,
      $.type_reference,
    ),

    _constant_assignment_pattern_expression: $ => $.assignment_pattern_expression,

    assignment_pattern_net_lvalue: $ => seq("'{", commaSep1($.net_lvalue), '}'),

    assignment_pattern_variable_lvalue: $ => seq("'{", commaSep1($.variable_lvalue), '}'),

    // Loops

    loop_statement: $ => choice(
      seq('forever', $.statement_or_null),
      seq('repeat', '(', $.expression, ')', $.statement_or_null),
      seq('while', '(', $.expression, ')', $.statement_or_null),
      seq(
        'for', '(',
        optional($.for_initialization), ';',
        optional($.expression), ';',
        optional($.for_step),
        ')',
        $.statement_or_null,
      ),
      seq('do', $.statement_or_null, 'while', '(', $.expression, ')', ';'),
      seq(
        'foreach', '(',
        optional(choice($.class_scope, $.package_scope, seq($.implicit_class_handle, '.'))),
        $.hierarchical_identifier,
        '[', optional($.loop_variables), ']',
        ')',
        $.statement,
      ),
    ),

    for_initialization: fromVerilog('for_initialization'),

    for_variable_declaration: fromVerilog('for_variable_declaration'),

    for_step: fromVerilog('for_step'),

    _for_step_assignment: fromVerilog('_for_step_assignment'),

    loop_variables: $ => seq($._identifier, repeat(seq(',', optional($._identifier)))),

    subroutine_call_statement: $ => choice(
      seq($.subroutine_call, ';'),
      seq("void'", '(', $.function_subroutine_call, ')', ';'),
      $.severity_system_task,
      $.simulation_control_task,
    ),

    // Immediate assertions

    _assertion_item: fromVerilog('_assertion_item'),

    deferred_immediate_assertion_item: fromVerilog('deferred_immediate_assertion_item'),

    _procedural_assertion_statement: $ => choice(
      $._concurrent_assertion_statement,
      $.expect_property_statement,
      $._immediate_assertion_statement,
      $.checker_instantiation,
    ),

    _immediate_assertion_statement: fromVerilog('_immediate_assertion_statement'),

    _simple_immediate_assertion_statement: fromVerilog('_simple_immediate_assertion_statement'),

    simple_immediate_assert_statement: fromVerilog('simple_immediate_assert_statement'),

    simple_immediate_assume_statement: fromVerilog('simple_immediate_assume_statement'),

    simple_immediate_cover_statement: fromVerilog('simple_immediate_cover_statement'),

    deferred_immediate_assert_statement: fromVerilog('deferred_immediate_assert_statement'),

    deferred_immediate_assume_statement: fromVerilog('deferred_immediate_assume_statement'),

    deferred_immediate_cover_statement: fromVerilog('deferred_immediate_cover_statement'),

    _deferred_immediate_assertion_statement: fromVerilog('_deferred_immediate_assertion_statement'),

    // Clocking blocks

    clocking_declaration: $ => choice(
      seq(
        optional('default'),
        'clocking',
        optional(field('name', $._identifier)),
        $.clocking_event,
        ';',
        repeat($.clocking_item),
        'endclocking',
        endLabel($),
      ),
      seq(
        'global',
        'clocking',
        optional(field('name', $._identifier)),
        $.clocking_event,
        ';',
        'endclocking',
        endLabel($),
      ),
    ),

    clocking_item: $ => choice(
      seq('default', $.default_skew, ';'),
      seq($.clocking_direction, $.list_of_clocking_decl_assign, ';'),
      seq(attrs($), choice(
        $.property_declaration,
        $.sequence_declaration,
        $.let_declaration,
      )),
    ),

    default_skew: $ => choice(
      seq('input', $.clocking_skew),
      seq('output', $.clocking_skew),
      seq('input', $.clocking_skew, 'output', $.clocking_skew),
    ),

    clocking_direction: $ => choice(
      seq('input', optional($.clocking_skew)),
      seq('output', optional($.clocking_skew)),
      seq('input', optional($.clocking_skew), 'output', optional($.clocking_skew)),
      'inout',
    ),

    list_of_clocking_decl_assign: fromVerilog('list_of_clocking_decl_assign'),

    clocking_decl_assign: $ => seq($._identifier, optional(seq('=', $.expression))),

    clocking_skew: fromVerilog('clocking_skew'),

    clocking_drive: fromVerilog('clocking_drive'),

    cycle_delay: fromVerilog('cycle_delay'),

    clockvar: $ => $.hierarchical_identifier,

    clockvar_expression: $ => seq($.clockvar, optional($.select)),

    // Random sequences

    randsequence_statement: $ => seq(
      'randsequence', '(', optional($._identifier), ')',
      repeat1($.rs_production),
      'endsequence',
    ),

    rs_production: $ => seq(
      optional($.data_type_or_void),
      $._identifier,
      optional(seq('(', $.tf_port_list, ')')),
      ':',
      sep1('|', $.rs_rule),
      ';',
    ),

    rs_rule: $ => seq(
      $.rs_production_list,
      optional(seq(':=', $.rs_weight_specification, optional($.rs_code_block))),
    ),

    rs_production_list: $ => choice(
      repeat1($.rs_prod),
      seq(
        'rand', 'join',
        optional(seq('(', $.expression, ')')),
        $.rs_production_item,
        repeat1($.rs_production_item),
      ),
    ),

    rs_weight_specification: $ => choice(
      $.integral_number,
      $._identifier,
      seq($.package_scope, $._identifier),
      seq('(', $.expression, ')'),
    ),

    rs_code_block: $ => seq(
      '{', repeat($.data_declaration), repeat($.statement_or_null), '}',
    ),

    rs_prod: $ => choice(
      $.rs_production_item,
      $.rs_code_block,
      $.rs_if_else,
      $.rs_repeat,
      $.rs_case,
    ),

    rs_production_item: $ => seq(
      $._identifier,
      optional(seq('(', optional($.list_of_arguments), ')')),
    ),

    rs_if_else: $ => prec.right(seq(
      'if', '(', $.expression, ')', $.rs_production_item,
      optional(seq('else', $.rs_production_item)),
    )),

    rs_repeat: $ => seq('repeat', '(', $.expression, ')', $.rs_production_item),

    rs_case: $ => seq(
      'case', '(', $.case_expression, ')', repeat1($.rs_case_item), 'endcase',
    ),

    rs_case_item: $ => seq(
      choice(
        seq(commaSep1($.case_item_expression), ':'),
        seq('default', optional(':')),
      ),
      $.rs_production_item,
      ';',
    ),

    // Specify blocks

    specify_block: $ => seq('specify', repeat($.specify_item), 'endspecify'),

    specify_item: $ => choice(
      $.specparam_declaration,
      $.pulsestyle_declaration,
      $.showcancelled_declaration,
      $.path_declaration,
      $.system_timing_check,
    ),

    pulsestyle_declaration: fromVerilog('pulsestyle_declaration'),

    showcancelled_declaration: fromVerilog('showcancelled_declaration'),

    path_declaration: fromVerilog('path_declaration'),

    simple_path_declaration: fromVerilog('simple_path_declaration'),

    parallel_path_description: fromVerilog('parallel_path_description'),

    full_path_description: fromVerilog('full_path_description'),

    edge_sensitive_path_declaration: fromVerilog('edge_sensitive_path_declaration'),

    parallel_edge_sensitive_path_description: $ => seq(
      '(',
      optional($.edge_identifier),
      $.specify_input_terminal_descriptor,
      optional($.polarity_operator),
      '=>',
      choice(
        $.specify_output_terminal_descriptor,
        seq(
          '(',
          $.specify_output_terminal_descriptor,
          optional($.polarity_operator),
          ':',
          $.data_source_expression,
          ')',
        ),
      ),
      ')',
    ),

    full_edge_sensitive_path_description: $ => seq(
      '(',
      optional($.edge_identifier),
      $.list_of_path_inputs,
      optional($.polarity_operator),
      '*>',
      choice(
        $.list_of_path_outputs,
        seq(
          '(',
          $.list_of_path_outputs,
          optional($.polarity_operator),
          ':',
          $.data_source_expression,
          ')',
        ),
      ),
      ')',
    ),

    state_dependent_path_declaration: fromVerilog('state_dependent_path_declaration'),

    data_source_expression: fromVerilog('data_source_expression'),

    edge_identifier: fromVerilog('edge_identifier'),

    polarity_operator: fromVerilog('polarity_operator'),

    list_of_path_inputs: fromVerilog('list_of_path_inputs'),

    list_of_path_outputs: fromVerilog('list_of_path_outputs'),

    specify_input_terminal_descriptor: $ => terminalDescriptor($),

    specify_output_terminal_descriptor: $ => terminalDescriptor($),

    _specify_terminal_descriptor: fromVerilog('_specify_terminal_descriptor'),

    path_delay_value: fromVerilog('path_delay_value'),

    // One, two, three, six or twelve delays.
    list_of_path_delay_expressions: $ => {
      const n = k => seq(...Array.from(
        {length: 2 * k - 1},
        (_, i) => (i % 2 ? ',' : $.path_delay_expression),
      ));
      return choice(n(1), n(2), n(3), n(6), n(12));
    },

    path_delay_expression: fromVerilog('path_delay_expression'),

    system_timing_check: $ => choice(
      $.$setup_timing_check,
      $.$hold_timing_check,
      $.$setuphold_timing_check,
      $.$recovery_timing_check,
      $.$removal_timing_check,
      $.$recrem_timing_check,
      $.$skew_timing_check,
      $.$timeskew_timing_check,
      $.$fullskew_timing_check,
      $.$period_timing_check,
      $.$width_timing_check,
      $.$nochange_timing_check,
    ),

    $setup_timing_check: $ => timingCheck('$setup', [$.data_event, $.reference_event, $.timing_check_limit], [$.notifier]),

    $hold_timing_check: $ => timingCheck('$hold', [$.reference_event, $.data_event, $.timing_check_limit], [$.notifier]),

    $setuphold_timing_check: $ => timingCheck('$setuphold', [$.reference_event, $.data_event, $.timing_check_limit, $.timing_check_limit], [$.notifier, $.timestamp_condition, $.timecheck_condition, $.delayed_reference, $.delayed_data]),

    $recovery_timing_check: $ => timingCheck('$recovery', [$.reference_event, $.data_event, $.timing_check_limit], [$.notifier]),

    $removal_timing_check: $ => timingCheck('$removal', [$.reference_event, $.data_event, $.timing_check_limit], [$.notifier]),

    $recrem_timing_check: $ => timingCheck('$recrem', [$.reference_event, $.data_event, $.timing_check_limit, $.timing_check_limit], [$.notifier, $.timestamp_condition, $.timecheck_condition, $.delayed_reference, $.delayed_data]),

    $skew_timing_check: $ => timingCheck('$skew', [$.reference_event, $.data_event, $.timing_check_limit], [$.notifier]),

    $timeskew_timing_check: $ => timingCheck('$timeskew', [$.reference_event, $.data_event, $.timing_check_limit], [$.notifier, $.event_based_flag, $.remain_active_flag]),

    $fullskew_timing_check: $ => timingCheck('$fullskew', [$.reference_event, $.data_event, $.timing_check_limit, $.timing_check_limit], [$.notifier, $.event_based_flag, $.remain_active_flag]),

    $period_timing_check: $ => timingCheck('$period', [$.controlled_reference_event, $.timing_check_limit], [$.notifier]),

    $width_timing_check: $ => timingCheck('$width', [$.controlled_reference_event, $.timing_check_limit, $.threshold], [$.notifier]),

    $nochange_timing_check: $ => timingCheck('$nochange', [$.reference_event, $.data_event, $.start_edge_offset, $.end_edge_offset], [$.notifier]),

    controlled_reference_event: $ => $.controlled_timing_check_event,

    data_event: fromVerilog('data_event'),

    delayed_data: $ => seq(
      $._identifier,
      optional(seq('[', $.constant_mintypmax_expression, ']')),
    ),

    delayed_reference: $ => seq(
      $._identifier,
      optional(seq('[', $.constant_mintypmax_expression, ']')),
    ),

    end_edge_offset: fromVerilog('end_edge_offset'),

    event_based_flag: fromVerilog('event_based_flag'),

    notifier: fromVerilog('notifier'),

    reference_event: fromVerilog('reference_event'),

    remain_active_flag: fromVerilog('remain_active_flag'),

    timecheck_condition: fromVerilog('timecheck_condition'),

    timestamp_condition: fromVerilog('timestamp_condition'),

    start_edge_offset: fromVerilog('start_edge_offset'),

    threshold: fromVerilog('threshold'),

    timing_check_limit: fromVerilog('timing_check_limit'),

    timing_check_event: fromVerilog('timing_check_event'),

    controlled_timing_check_event: fromVerilog('controlled_timing_check_event'),

    timing_check_event_control: fromVerilog('timing_check_event_control'),

    edge_control_specifier: $ => seq('edge', '[', commaSep1($.edge_descriptor), ']'),

    // The forms that begin with x or z are words to the keyword lexer.
    edge_descriptor: $ => choice('01', '10', token(prec(1, /[xXzZ][01]/)), /[01][xXzZ]/),

    timing_check_condition: fromVerilog('timing_check_condition'),

    scalar_timing_check_condition: $ => choice(
      seq('~', $.expression),
      seq($.expression, optional(seq(choice('==', '===', '!=', '!=='), $.scalar_constant))),
    ),

    scalar_constant: fromVerilog('scalar_constant'),

    // Concatenations

    concatenation: $ => seq('{', commaSep1($.expression), '}'),

    constant_concatenation: $ => seq('{', commaSep1($.constant_expression), '}'),

    constant_multiple_concatenation: fromVerilog('constant_multiple_concatenation'),

    module_path_concatenation: $ => seq('{', commaSep1($.module_path_expression), '}'),

    module_path_multiple_concatenation: fromVerilog('module_path_multiple_concatenation'),

    multiple_concatenation: $ => seq('{', $.constant_expression, $.concatenation, '}'),

    streaming_concatenation: fromVerilog('streaming_concatenation'),

    stream_operator: fromVerilog('stream_operator'),

    slice_size: $ => choice(
      $._simple_type,
      $.integer_vector_type,
      $.non_integer_type,
      $.constant_expression,
    ),

    stream_concatenation: $ => seq('{', commaSep1($.stream_expression), '}'),

    stream_expression: fromVerilog('stream_expression'),

    array_range_expression: fromVerilog('array_range_expression'),

    empty_unpacked_array_concatenation: fromVerilog('empty_unpacked_array_concatenation'),

    // Subroutine calls

    constant_function_call: $ => $.function_subroutine_call,

    system_tf_call: $ => choice(
      prec.dynamic(1, seq(
        $.system_tf_identifier,
        optional(seq('(', optional($.list_of_arguments), ')')),
      )),
      seq($.system_tf_identifier, '(', choice(
        $.data_type,
        seq($.data_type, ',', $.expression),
        seq(commaSep1($.expression), optional(seq(',', $.clocking_event))),
      ), ')'),
    ),

    subroutine_call: $ => choice(
      $.tf_call,
      $.system_tf_call,
      $.method_call,
      $.randomize_call,
      seq('std', '::', $.randomize_call),
    ),

    function_subroutine_call: fromVerilog('function_subroutine_call'),

    list_of_arguments: $ => actualArguments($, $.expression),

    method_call: $ => seq(
      $._method_call_root,
      choice('.', '::'),
      choice($.method_call_body, alias($.method_call_body_with_arguments, $.method_call_body)),
    ),

    method_call_body: $ => choice(
      prec.dynamic(1, $._built_in_method_call),
      seq(
        field('name', $._identifier),
        attrs($),
        optional(seq(
          field('arguments', '('),
          optional(field('arguments', $.list_of_arguments)),
          field('arguments', ')'),
        )),
      ),
    ),

    // The user-method form with its parentheses required.
    method_call_body_with_arguments: $ => seq(
      field('name', $._identifier),
      attrs($),
      field('arguments', '('),
      optional(field('arguments', $.list_of_arguments)),
      field('arguments', ')'),
    ),

    _built_in_method_call: $ => choice(
      $.array_manipulation_call,
      $.array_or_queue_method_call,
      $.associative_array_method_call,
      $.enum_method_call,
      $.enum_or_associative_array_method_call,
      $.new_method_call,
      $.queue_method_call,
      $.randomize_call,
      $.string_method_call,
    ),

    new_method_call: $ => seq('new', optional(seq('(', optional($.list_of_arguments), ')'))),

    array_manipulation_call: $ => seq(
      $.array_method_name,
      attrs($),
      optional(seq('(', optional($.list_of_arguments), ')')),
      optional(seq('with', '(', $.expression, ')')),
    ),

    randomize_call: fromVerilog('randomize_call'),

    variable_identifier_list: $ => commaSep1(choice($._identifier, $.hierarchical_identifier)),

    identifier_list: fromVerilog('identifier_list'),

    _method_call_root: $ => choice(
      $.primary,
      prec.dynamic(1, $.implicit_class_handle),
      $.class_type,
      $.text_macro_usage,
    ),

    array_method_name: $ => choice(
      'find', 'find_index', 'find_first', 'find_first_index', 'find_last',
      'find_last_index', 'min', 'max', 'unique', 'unique_index', 'reverse',
      'sort', 'rsort', 'shuffle', 'sum', 'product', 'and', 'or', 'xor', 'map',
    ),

    string_method_call: $ => seq($.string_method_name, optional(seq('(', optional($.list_of_arguments), ')'))),

    string_method_name: $ => choice(
      'len', 'putc', 'getc', 'toupper', 'tolower', 'compare', 'icompare',
      'substr', 'atoi', 'atohex', 'atooct', 'atobin', 'atoreal', 'itoa',
      'hextoa', 'octtoa', 'bintoa', 'realtoa',
    ),

    enum_method_call: $ => seq($.enum_method_name, optional(seq('(', optional($.list_of_arguments), ')'))),

    enum_method_name: $ => 'name',

    associative_array_method_call: $ => seq($.associative_array_method_name, optional(seq('(', optional($.list_of_arguments), ')'))),

    associative_array_method_name: $ => 'exists',

    queue_method_call: $ => seq($.queue_method_name, optional(seq('(', optional($.list_of_arguments), ')'))),

    queue_method_name: $ => choice('insert', 'pop_front', 'pop_back', 'push_front', 'push_back'),

    array_or_queue_method_call: $ => seq($.array_or_queue_method_name, optional(seq('(', optional($.list_of_arguments), ')'))),

    array_or_queue_method_name: $ => choice('size', 'delete'),

    enum_or_associative_array_method_call: $ => seq($.enum_or_associative_array_method_name, optional(seq('(', optional($.list_of_arguments), ')'))),

    enum_or_associative_array_method_name: $ => choice('num', 'first', 'last', 'next', 'prev'),

    // Expressions

    inc_or_dec_expression: fromVerilog('inc_or_dec_expression'),

    conditional_expression: $ => prec.right(PREC.CONDITIONAL, seq(
      $.cond_predicate, '?', attrs($), $.expression, ':', $.expression,
    )),

    constant_expression: $ => choice(
      $.constant_primary,
      $._constant_unary_expression,
      ...binaryOps($, $.constant_expression),
      prec.right(PREC.CONDITIONAL, seq(
        $.constant_expression, '?', attrs($), $.constant_expression, ':', $.constant_expression,
      )),
      alias($._constant_inside_expression, $.inside_expression),
      $.text_macro_usage,
    ),

    constant_mintypmax_expression: fromVerilog('constant_mintypmax_expression'),

    constant_param_expression: $ => choice(
      prec.dynamic(1, $.constant_mintypmax_expression),
      $.data_type,
      '$',
    ),

    param_expression: fromVerilog('param_expression'),

    constant_range: fromVerilog('constant_range'),

    constant_indexed_range: fromVerilog('constant_indexed_range'),

    expression: $ => choice(
      $.primary,
      $._unary_expression,
      $.inc_or_dec_expression,
      $._parenthesized_expression,
      ...binaryOps($, $.expression),
      $.conditional_expression,
      $.inside_expression,
      $.tagged_union_expression,
      $.text_macro_usage,
    ),

    tagged_union_expression: $ => prec.right(seq('tagged', $._identifier, optional($.primary))),

    inside_expression: $ => prec.left(PREC.RELATIONAL, seq(
      $.expression, 'inside', '{', $.range_list, '}',
    )),

    _constant_inside_expression: $ => prec.left(PREC.RELATIONAL, seq(
      $.constant_expression, 'inside', '{', $.range_list, '}',
    )),

    mintypmax_expression: fromVerilog('mintypmax_expression'),

    module_path_conditional_expression: $ => prec.right(PREC.CONDITIONAL, seq(
      $.module_path_expression, '?', attrs($),
      $.module_path_expression, ':', $.module_path_expression,
    )),

    module_path_expression: $ => choice(
      $.module_path_primary,
      $._module_path_unary_expression,
      $._module_path_binary_expression,
      $.module_path_conditional_expression,
    ),

    module_path_mintypmax_expression: fromVerilog('module_path_mintypmax_expression'),

    indexed_range: fromVerilog('indexed_range'),

    _constant_range_expression: fromVerilog('_constant_range_expression'),

    _constant_part_select_range: fromVerilog('_constant_part_select_range'),

    _part_select_range: fromVerilog('_part_select_range'),

    _genvar_expression: fromVerilog('_genvar_expression'),

    _unary_expression: $ => prec.left(PREC.UNARY, seq(
      field('operator', $.unary_operator),
      attrs($),
      field('argument', choice(alias($._unary_operand, $.primary), $.primary)),
    )),

    _parenthesized_expression: $ => seq('(', $.operator_assignment, ')'),

    _constant_unary_expression: $ => prec.left(PREC.UNARY, seq(
      field('operator', $.unary_operator),
      attrs($),
      field('argument', $.constant_primary),
    )),

    _module_path_unary_expression: $ => prec.left(PREC.UNARY, seq(
      field('operator', $.unary_module_path_operator),
      attrs($),
      field('argument', $.module_path_primary),
    )),

    _module_path_binary_expression: $ => choice(...[
      [PREC.EQUALITY, ['==', '!=']],
      [PREC.AND, ['&']],
      [PREC.XOR, ['^', '^~', '~^']],
      [PREC.OR, ['|']],
      [PREC.LOGICAL_AND, ['&&']],
      [PREC.LOGICAL_OR, ['||']],
    ].flatMap(([level, ops]) => ops.map(op => prec.left(level, seq(
      field('left', $.module_path_expression),
      field('operator', op),
      attrs($),
      field('right', $.module_path_expression),
    ))))),

    // Primaries

    primary: $ => choice(
      $.primary_literal,
      seq(
        optional(choice($.class_qualifier, $.package_scope)),
        $.hierarchical_identifier,
        optional($.select),
      ),
      seq($.implicit_class_handle, optional($.select)),
      $.empty_unpacked_array_concatenation,
      seq(
        choice($.concatenation, $.multiple_concatenation),
        optional(seq('[', $.range_expression, ']')),
      ),
      $.function_subroutine_call,
      seq('(', $.mintypmax_expression, ')'),
      $.cast,
      $.assignment_pattern_expression,
      $.streaming_concatenation,
      $.type_reference,
      'this',
      '$',
      'null',
      '$root',
      "'{}",
    ),

    // The operand of a unary operator besides a plain primary.
    _unary_operand: $ => choice(
      alias($._postfix_inc_or_dec_expression, $.inc_or_dec_expression),
      $._parenthesized_expression,
    ),

    _postfix_inc_or_dec_expression: $ => seq(
      $.variable_lvalue, attrs($), $.inc_or_dec_operator,
    ),

    constant_primary: $ => choice(
      $.primary_literal,
      seq(
        optional(choice($.class_scope, $.package_scope)),
        $._identifier,
        optional($.constant_select),
      ),
      prec.dynamic(-1, seq($.text_macro_usage, optional($.constant_select))),
      seq(
        choice($.constant_concatenation, $.constant_multiple_concatenation),
        optional(seq('[', $._constant_range_expression, ']')),
      ),
      $.constant_function_call,
      seq('(', $.constant_mintypmax_expression, ')'),
      $.constant_cast,
      $._constant_assignment_pattern_expression,
      $.empty_unpacked_array_concatenation,
      $.type_reference,
      '$',
      'null',
    ),

    module_path_primary: fromVerilog('module_path_primary'),

    class_qualifier: $ => choice(
      seq('local', '::', optional(choice($.class_scope, seq($.implicit_class_handle, '.')))),
      $.class_scope,
      seq($.implicit_class_handle, '.'),
    ),

    range_expression: $ => choice($.expression, $.constant_range, $.indexed_range),

    primary_literal: $ => choice(
      $._number,
      $.time_literal,
      $.unbased_unsized_literal,
      $.string_literal,
      $.file_or_line_compiler_directive,
    ),

    time_literal: fromVerilog('time_literal'),

    time_unit: fromVerilog('time_unit'),

    implicit_class_handle: fromVerilog('implicit_class_handle'),

    // Selects and left-hand values

    bit_select: $ => seq('[', $.expression, ']'),

    // Never empty: member names (-2), bit selects only (-1), or a lone part
    // select.
    select: $ => choice(
      prec.dynamic(-2, seq(
        repeat1(seq('.', $._identifier, repeat($.bit_select))),
        optional(seq('[', $._part_select_range, ']')),
      )),
      prec.dynamic(-1, seq(
        repeat1($.bit_select),
        optional(seq('[', $._part_select_range, ']')),
      )),
      seq('[', $._part_select_range, ']'),
    ),

    nonrange_select: $ => choice(
      seq(repeat1(seq('.', $._identifier, repeat($.bit_select)))),
      repeat1($.bit_select),
    ),

    constant_bit_select: $ => repeat1(seq('[', $.constant_expression, ']')),

    constant_select: $ => choice(
      seq(
        repeat1(seq('.', $._identifier, optional($.constant_bit_select))),
        optional(seq('[', $._constant_part_select_range, ']')),
      ),
      seq(
        $.constant_bit_select,
        optional(seq('[', $._constant_part_select_range, ']')),
      ),
      seq('[', $._constant_part_select_range, ']'),
    ),

    cast: fromVerilog('cast'),

    constant_cast: $ => seq($.casting_type, "'", '(', $.constant_expression, ')'),

    net_lvalue: $ => choice(
      seq(
        choice($.hierarchical_identifier, $._identifier, seq($.package_scope, $._identifier)),
        optional($.constant_select),
      ),
      seq('{', commaSep1($.net_lvalue), '}'),
      seq(
        optional(choice(
          $._assignment_pattern_expression_type,
          $.integer_atom_type,
          $.type_reference,
        )),
        $.assignment_pattern_net_lvalue,
      ),
    ),

    variable_lvalue: $ => choice(
      seq(
        optional(choice(
          seq($.implicit_class_handle, '.'),
          $.package_scope,
          $.class_qualifier,
        )),
        $.hierarchical_identifier,
        optional($.select),
      ),
      seq('{', commaSep1($.variable_lvalue), '}'),
      seq(
        optional(choice(
          $._assignment_pattern_expression_type,
          $.integer_atom_type,
          $.type_reference,
        )),
        $.assignment_pattern_variable_lvalue,
      ),
      $.streaming_concatenation,
      $.text_macro_usage,
    ),

    nonrange_variable_lvalue: $ => seq(
      optional(choice(seq($.implicit_class_handle, '.'), $.package_scope)),
      $.hierarchical_identifier,
      optional($.nonrange_select),
    ),

    // Operators

    unary_operator: fromVerilog('unary_operator'),

    inc_or_dec_operator: fromVerilog('inc_or_dec_operator'),

    unary_module_path_operator: $ => choice('!', '~', '&', '~&', '|', '~|', '^', '~^', '^~'),

    // Numbers and strings

    _number: fromVerilog('_number'),

    integral_number: fromVerilog('integral_number'),

    decimal_number: $ => choice(
      $.unsigned_number,
      seq(
        optional(field('size', $._size)),
        field('base', $.decimal_base),
        choice(
          field('value', $.unsigned_number),
          seq(
            field('value', choice($.x_digit, $.z_digit)),
            field('value', /_*/),
          ),
        ),
      ),
    ),

    binary_number: $ => seq(
      optional(field('size', $._size)),
      field('base', $.binary_base),
      field('value', $.binary_value),
    ),

    octal_number: $ => seq(
      optional(field('size', $._size)),
      field('base', $.octal_base),
      field('value', $.octal_value),
    ),

    hex_number: $ => seq(
      optional(field('size', $._size)),
      field('base', $.hex_base),
      field('value', $.hex_value),
    ),

    _size: $ => $.unsigned_number,

    fixed_point_number: fromVerilog('fixed_point_number'),

    unsigned_number: fromVerilog('unsigned_number'),

    decimal_base: $ => /'[sS]?[dD]/,

    binary_base: $ => /'[sS]?[bB]/,

    octal_base: $ => /'[sS]?[oO]/,

    hex_base: $ => /'[sS]?[hH]/,

    binary_value: $ => /[01xXzZ?][01xXzZ?_]*/,

    octal_value: $ => /[0-7xXzZ?][0-7xXzZ?_]*/,

    hex_value: $ => /[0-9a-fA-FxXzZ?][0-9a-fA-FxXzZ?_]*/,

    x_digit: $ => /[xX]/,

    z_digit: $ => /[zZ?]/,

    real_number: fromVerilog('real_number'),

    unbased_unsized_literal: fromVerilog('unbased_unsized_literal'),

    string_literal: $ => choice($.quoted_string, $.triple_quoted_string),

    quoted_string: $ => seq(
      '"',
      repeat(choice($.quoted_string_item, $.string_escape_seq)),
      '"',
    ),

    triple_quoted_string: $ => seq(
      '"""',
      repeat(choice(
        $.triple_quoted_string_item,
        $.string_escape_seq,
        token.immediate(/"[^"]/),
        token.immediate(/""[^"]/),
      )),
      '"""',
    ),

    quoted_string_item: $ => token.immediate(/[^"\\\n\x00]+/),

    triple_quoted_string_item: $ => token.immediate(/[^"\\\x00]+/),

    // A backslash before a carriage return and line feed continues the
    // string like one before a bare line feed.
    string_escape_seq: $ => /\\([0-7]{1,3}|x[0-9a-fA-F]{1,2}|\r\n|[^\x00x0-7])/,

    one_line_comment: $ => token(seq('//', /[^\n]*/)),

    block_comment: $ => token(seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/')),

    c_identifier: $ => token(prec(-1, /[a-zA-Z_][a-zA-Z0-9_]*/)),

    // Attributes, identifiers and simulation control

    attribute_instance: $ => seq('(*', commaSep1($.attr_spec), '*)'),

    attr_spec: $ => seq($._identifier, optional(seq('=', $.constant_expression))),

    escaped_identifier: $ => seq('\\', token.immediate(/[^ \t\n\v\f\r\x00]*/)),

    _identifier: fromVerilog('_identifier'),

    system_tf_identifier: fromVerilog('system_tf_identifier'),

    hierarchical_identifier: $ => {
      const name = choice($._identifier, $.text_macro_usage);
      return seq(
        optional(seq('$root', '.')),
        repeat(seq(name, optional($.constant_bit_select), '.')),
        choice($._identifier, prec.dynamic(-1, $.text_macro_usage)),
      );
    },

    package_scope: $ => seq(choice($._identifier, '$unit'), '::'),

    simulation_control_task: $ => seq(
      choice('$stop', '$finish', '$exit'),
      optional(seq('(', optional($.list_of_arguments), ')')),
      ';',
    ),

    // Compiler directives

    _directives: $ => choice(
      $.resetall_compiler_directive,
      $.include_compiler_directive,
      $.text_macro_definition,
      $.text_macro_usage,
      $.undefine_compiler_directive,
      $.undefineall_compiler_directive,
      $.conditional_compilation_directive,
      $.timescale_compiler_directive,
      $.default_nettype_compiler_directive,
      $.unconnected_drive_compiler_directive,
      $.nounconnected_drive_compiler_directive,
      $.celldefine_compiler_directive,
      $.endcelldefine_compiler_directive,
      $.pragma,
      $.line_compiler_directive,
      $.file_or_line_compiler_directive,
      $.keywords_directive,
      $.endkeywords_directive,
    ),

    resetall_compiler_directive: $ => '`resetall',

    include_compiler_directive: $ => seq(
      '`include',
      choice($.quoted_string, $.system_lib_string, $.text_macro_usage),
    ),

    system_lib_string: $ => /<([^>\n\x00\\]|\\[^\n])*>/,

    text_macro_definition: $ => seq(
      '`define',
      $.text_macro_name,
      optional($.macro_text),
      /[ \t]*\r?\n/,
    ),

    default_text: $ => token(prec(-1, /[^,)\\\n\x00]+/)),

    // The body of a definition runs to the first line feed that is not
    // escaped or inside a string or block comment.
    macro_text: $ => token(prec(-1, repeat1(choice(
      /[^\n"\\\/]/,
      /\\(\r\n|[^\r]|\r)/,
      /"([^"\\\n]|\\(\r\n|[^\r]|\r))*"?/,
      /"""([^"]|"[^"]|""[^"])*"""/,
      /\/\/([^\n\\]|\\(\r\n|[^\r]|\r))*/,
      /\/\*[^*]*\*+([^/*][^*]*\*+)*\//,
      /\/[^\/*\n"\\]/,
    )))),

    text_macro_name: $ => seq(
      $._text_macro_identifier,
      optional(seq(
        token.immediate('('),
        $.list_of_formal_arguments,
        ')',
      )),
    ),

    // A macro name is never a keyword.
    _text_macro_identifier: $ => alias(
      token(prec(-1, /[a-zA-Z_][a-zA-Z0-9_$]*/)),
      $.simple_identifier,
    ),

    list_of_formal_arguments: fromVerilog('list_of_formal_arguments'),

    formal_argument: $ => seq(
      reserved('none', $.simple_identifier),
      optional(reserved('none', seq('=', optional(choice(
        $.default_text,
        $.simple_identifier,
        $.string_literal,
        $.tf_call,
        $.text_macro_usage,
      ))))),
    ),

    text_macro_usage: $ => seq(
      '`',
      alias(token.immediate(/[a-zA-Z_][a-zA-Z0-9_$]*/), $.simple_identifier),
      optional(seq('(', optional($.list_of_actual_arguments), ')')),
    ),

    list_of_actual_arguments: $ => actualArguments($, $.actual_argument),

    // A macro argument may also be a single keyword.
    actual_argument: $ => choice(
      $.param_expression,
      $.constraint_block,
      repeat1(seq($.constraint_block_item, optional(';'))),
      ';',
      ...RESERVED_KEYWORDS.filter(word => !PARAM_EXPRESSION_KEYWORDS.includes(word)),
    ),

    undefine_compiler_directive: $ => seq('`undef', $._text_macro_identifier),

    undefineall_compiler_directive: $ => '`undefineall',

    conditional_compilation_directive: $ => choice(
      seq($._ifdef_or_ifndef, $.ifdef_condition),
      seq('`elsif', $.ifdef_condition),
      '`else',
      '`endif',
    ),

    _ifdef_or_ifndef: $ => choice('`ifdef', '`ifndef'),

    ifdef_condition: $ => choice(
      $._text_macro_identifier,
      seq('(', $.ifdef_macro_expression, ')'),
    ),

    ifdef_macro_expression: $ => choice(
      $._text_macro_identifier,
      seq('(', $.ifdef_macro_expression, ')'),
      prec(4, seq(field('operator', '!'), attrs($), field('argument', $.ifdef_macro_expression))),
      ...[[3, '&&'], [2, '||'], [1, '->'], [1, '<->']].map(([level, op]) =>
        prec.left(level, seq(
          field('left', $.ifdef_macro_expression),
          field('operator', op),
          attrs($),
          field('right', $.ifdef_macro_expression),
        ))),
    ),

    timescale_compiler_directive: $ => seq(
      '`timescale', $.time_literal, '/', $.time_literal, token.immediate(/\r?\n/),
    ),

    default_nettype_compiler_directive: $ => seq(
      '`default_nettype', $.default_nettype_value, token.immediate(/\r?\n/),
    ),

    default_nettype_value: fromVerilog('default_nettype_value'),

    unconnected_drive_compiler_directive: $ => seq(
      '`unconnected_drive', choice('pull0', 'pull1'), token.immediate(/\r?\n/),
    ),

    nounconnected_drive_compiler_directive: $ => '`nounconnected_drive',

    celldefine_compiler_directive: $ => '`celldefine',

    endcelldefine_compiler_directive: $ => '`endcelldefine',

    pragma: $ => seq(
      '`pragma',
      $.pragma_name,
      optional(commaSep1($.pragma_expression)),
    ),

    pragma_name: $ => $.simple_identifier,

    pragma_expression: $ => choice(
      seq($.pragma_keyword, optional(seq('=', $.pragma_value))),
      $.pragma_value,
    ),

    pragma_value: $ => choice(
      seq('(', commaSep1($.pragma_expression), ')'),
      $.integral_number,
      $.real_number,
      $.string_literal,
      $._identifier,
    ),

    pragma_keyword: $ => choice($.simple_identifier, 'end'),

    line_compiler_directive: $ => seq(
      '`line', $.unsigned_number, $.quoted_string, $.level, token.immediate(/\r?\n/),
    ),

    level: $ => /[012]/,

    file_or_line_compiler_directive: $ => choice('`__FILE__', '`__LINE__'),

    keywords_directive: $ => seq('`begin_keywords', '"', $.version_specifier, '"'),

    version_specifier: $ => choice(
      '1800-2023', '1800-2017', '1800-2012', '1800-2009', '1800-2005',
      '1364-2005', '1364-2001', '1364-2001-noconfig', '1364-1995',
    ),

    endkeywords_directive: $ => '`end_keywords',

    simple_identifier: fromVerilog('simple_identifier'),
  },
});
