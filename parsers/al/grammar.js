/**
 * AL grammar (Business Central extensions): objects, properties, routines,
 * statements and expressions, with #if groups accepted wherever a construct
 * may stand, including groups that split one construct between their arms.
 *
 * The rules stand in the order that numbers the tokens as the language
 * record has them (a token is numbered where it is first met); the group and
 * split nodes keep among themselves the order that settles equal readings.
 */

// Case-insensitive spelling of a word (ASCII only).
function ci(word) {
  return new RegExp(word.split('').map((c) => {
    const lo = c.toLowerCase();
    const up = c.toUpperCase();
    return lo === up ? c : `[${lo}${up}]`;
  }).join(''));
}

// Object-kind words accepted only in fixed spellings; every spelling is its
// own terminal, all shown under the lower-case word.
function spellings(word, forms) {
  return alias(choice(...forms), word);
}

// Operator levels; a higher value binds tighter.
const PREC = {
  assignment: 1,
  ternary: 2,
  comparison: 3,
  or: 4,
  and: 5,
  membership: 6,
  additive: 7,
  multiplicative: 8,
  unary: 9,
  postfix: 10,
};

// Two-operand expression: left, operator, optional operand prefix groups, right.
function binary($, level, operator) {
  return prec.left(level, seq(
    field('left', $._expression),
    field('operator', operator),
    repeat($.preproc_operand_prefix),
    field('right', $._expression),
  ));
}

// A directive line: "#", blanks, the word, then the rest of the line unless a
// word character follows the word directly.
function directiveLine(word) {
  return token(seq('#', /[ \t]*/, ci(word), optional(seq(/[^A-Za-z0-9_\n\r]/, /[^\n\r]*/))));
}

// Operator words, accepted in any mix of letter case.
function word(w) {
  return alias(ci(w), w);
}

// name "=" and the value part of one property-name kind.
function propertyWith($, name, kind) {
  return seq(field('name', name), '=', $[`_${kind}_property_value`]);
}

// The value part of a property of one kind and its #if groups. Empty value
// groups (groups whose arms hold nothing but other empty groups) may stand
// before and after the value; the value may come from groups whose arms end
// with their own ";" (_group_t: at least one arm holds a value, the others
// may be gaps), from groups whose every arm holds a value and leaves the ";"
// to the property (_group_nt), or from several such groups in a row.
function valueGroups(kind, value) {
  const r = (n) => $ => $[`_${kind}_${n}`];
  const groupT = $ => alias($[`_${kind}_group_t`], $.preproc_conditional_property_value);
  const groupNt = $ => alias($[`_${kind}_group_nt`], $.preproc_conditional_property_value);
  const seqT = $ => alias($[`_${kind}_sequence_t`], $.preproc_conditional_property_value_sequence);
  const seqNt = $ => alias($[`_${kind}_sequence_nt`], $.preproc_conditional_property_value_sequence);
  return {
    [`_${kind}_property_value`]: $ => choice(
      ';',
      prec.dynamic(1, seq(r('gap')($), ';')),
      seq(optional(r('gap')($)), r('after_gap')($)),
    ),
    // The value after any leading empty groups, and what follows a plain
    // value (_after_rest).
    [`_${kind}_after_gap`]: $ => choice(
      seq(r('in_core')($), r('after_rest')($)),
      seq(field('value', choice(groupT($), seqT($))), optional(';')),
    ),
    [`_${kind}_after_rest`]: $ => seq(optional(r('gap')($)), ';'),
    [`_${kind}_gap`]: $ => repeat1(alias($._empty_value_group, $.preproc_conditional_property_value)),
    // A value, or groups that supply it and leave the ";" to the property.
    [`_${kind}_in_core`]: $ => field('value', choice(value($), groupNt($), seqNt($))),
    [`_${kind}_arm_t`]: $ => choice(
      seq(optional(r('gap')($)), field('value', value($)), optional(r('gap')($)), ';'),
      seq(r('gap')($), ';'),
      seq(optional(r('gap')($)), field('value', groupT($)), optional(r('gap')($))),
    ),
    [`_${kind}_arm_nt`]: $ => seq(optional(r('gap')($)), r('in_core')($), optional(r('gap')($))),
    // The arms after the first: any kind (_tail_any), or at least one that
    // holds a value (_tail_t).
    [`_${kind}_tail_any`]: $ => seq(
      repeat(seq($.preproc_elif, optional(choice(r('arm_t')($), r('gap')($))))),
      optional(seq($.preproc_else, optional(choice(r('arm_t')($), r('gap')($))))),
      $.preproc_endif,
    ),
    [`_${kind}_tail_t`]: $ => choice(
      seq($.preproc_elif, optional(r('gap')($)), r('tail_t')($)),
      seq($.preproc_elif, r('arm_t')($), r('tail_any')($)),
      seq($.preproc_else, r('arm_t')($), $.preproc_endif),
    ),
    [`_${kind}_group_t`]: $ => seq(
      $.preproc_if,
      choice(
        seq(r('arm_t')($), r('tail_any')($)),
        seq(optional(r('gap')($)), r('tail_t')($)),
      ),
    ),
    [`_${kind}_group_nt`]: $ => seq(
      $.preproc_if, r('arm_nt')($),
      repeat(seq($.preproc_elif, r('arm_nt')($))),
      optional(seq($.preproc_else, r('arm_nt')($))),
      $.preproc_endif,
    ),
    [`_${kind}_seq_step_last`]: $ => prec.dynamic(1, seq(optional(r('gap')($)), field('value', groupT($)))),
    [`_${kind}_seq_step_nt`]: $ => prec.dynamic(1, seq(optional(r('gap')($)), field('value', groupNt($)))),
    [`_${kind}_sequence_t`]: $ => seq(field('value', groupT($)), repeat1(r('seq_step_last')($))),
    [`_${kind}_sequence_nt`]: $ => seq(field('value', groupNt($)), repeat1(r('seq_step_nt')($))),
  };
}

const VALUE_KINDS = [
  ['generic', $ => $._generic_value],
  ['calc_formula', $ => choice($.lookup_formula, $.aggregate_formula)],
  ['ml', $ => $.ml_value_list],
  ['namespaces', $ => $.namespace_value_list],
  ['table_relation', $ => $.table_relation_value],
  ['link', $ => $.link_value_list],
  ['option_values', $ => $.option_member_list],
];

// A conditional group NAME: #if arm, #elif arms, an optional #else arm,
// #endif; every arm holds zero or more items of the group's context. The
// arms after the first and the #endif are a hidden rule of their own
// (_<short>_arms); dynamic is the group's dynamic precedence.
function grouped(name, item, dynamic) {
  const short = name === 'preproc_conditional' ? 'conditional'
    : name.replace(/^_/, '').replace(/^preproc_(conditional_)?/, '');
  const arms = `_${short}_arms`;
  const head = $ => seq($.preproc_if, repeat(item($)), $[arms]);
  return {
    [name]: dynamic === undefined ? head : $ => prec.dynamic(dynamic, head($)),
    [arms]: $ => seq(
      repeat(seq($.preproc_elif, repeat(item($)))),
      optional(seq($.preproc_else, repeat(item($)))),
      $.preproc_endif,
    ),
  };
}

// A group inside a comma-separated list: an arm is empty, or an optional
// leading ",", elements separated by ",", and an optional trailing ",".
// Lists with their own arm rules (see listArms) name them; the others write
// the arm out.
function listGroup($, element, separator = ',') {
  if (typeof element === 'string') {
    const arm = $[`_${element}_t`];
    return seq($.preproc_if, optional(arm), $[`_${element}_b`]);
  }
  const arm = optional(seq(
    optional(separator), element, repeat(seq(separator, element)), optional(separator),
  ));
  return seq(
    $.preproc_if, arm,
    repeat(seq($.preproc_elif, arm)),
    optional(seq($.preproc_else, arm)),
    $.preproc_endif,
  );
}

// The arm rules of one conditional list: an arm (_t) is an optional leading
// separator and an element with what follows it (_e); after an element a
// separator may end the arm or lead to the next element (_r); the arms after
// the first and the #endif are _b.
function listArms(name, element, separator = () => ',') {
  return {
    [`_${name}_e`]: $ => seq(element($), optional($[`_${name}_r`])),
    [`_${name}_b`]: $ => seq(
      repeat(seq($.preproc_elif, optional($[`_${name}_t`]))),
      optional(seq($.preproc_else, optional($[`_${name}_t`]))),
      $.preproc_endif,
    ),
    [`_${name}_r`]: $ => seq(separator($), optional($[`_${name}_e`])),
    [`_${name}_t`]: $ => seq(optional(separator($)), $[`_${name}_e`]),
  };
}

const OPERATOR_WORDS = ['and', 'or', 'xor', 'div', 'mod', 'in', 'not'];

// A comma-separated list whose items may come from #if groups: an item is
// an element optionally followed directly by groups, or groups optionally
// followed by an element.
function condList(element, group, separator = ',') {
  const item = choice(seq(element, repeat(group)), seq(repeat1(group), optional(element)));
  return seq(item, repeat(seq(separator, item)));
}

function commaSep1(rule) {
  return seq(rule, repeat(seq(',', rule)));
}

// The members of each kind of body. Bodies that take several kinds list
// the members themselves rather than through the hidden member rules, so
// that where a group fits several kinds the node order alone decides.
function declarationMembers($) {
  return [
    $.property,
    $.attribute_item,
    $.trigger_declaration,
    $.procedure,
    $.var_section,
    $.event_declaration,
    $.enum_value_declaration,
    $.modify_modification,
    $.empty_statement,
    $.fields_section,
    $.keys_section,
    $.fieldgroups_section,
    $.layout_section,
    $.actions_section,
    $.views_section,
    $.analysisviews_section,
    $.dataset_section,
    $.requestpage_section,
    $.rendering_section,
    $.labels_section,
    $.elements_section,
    $.schema_section,
    $.assembly_declaration,
    $.preproc_conditional,
    $.preproc_split_procedure,
    $.preproc_split_procedure_preamble,
    $.preproc_split_trigger_preamble,
    $.preproc_split_var_section_tail,
    $.preproc_split_permissions_property,
  ];
}

function layoutElements($) {
  return [
    $.area_section,
    $.group_section,
    $.repeater_section,
    $.cuegroup_section,
    $.fixed_section,
    $.grid_section,
    $.page_field,
    $.part_section,
    $.systempart_section,
    $.chartpart_section,
    $.usercontrol_section,
    $.label_section,
    $.addfirst_modification,
    $.addlast_modification,
    $.addafter_modification,
    $.addbefore_modification,
    $.modify_modification,
    $.movefirst_modification,
    $.movelast_modification,
    $.moveafter_modification,
    $.movebefore_modification,
    $.preproc_conditional_layout,
    $.preproc_split_field,
    $.preproc_split_part,
    $.preproc_split_modify,
  ];
}

function actionMembers($) {
  return [
    $.action_area_section,
    $.action_group_section,
    $.action_declaration,
    $.separator_action,
    $.actionref_declaration,
    $.systemaction_declaration,
    $.fileuploadaction_declaration,
    $.customaction_declaration,
    $.addfirst_action_modification,
    $.addlast_action_modification,
    $.addafter_action_modification,
    $.addbefore_action_modification,
    $.modify_action_modification,
    $.movefirst_modification,
    $.movelast_modification,
    $.moveafter_modification,
    $.movebefore_modification,
    $.preproc_split_modify,
    $.preproc_conditional_actions,
    $.property,
    $.attribute_item,
    $.trigger_declaration,
  ];
}

// Distinct members of several kinds.
function members(...lists) {
  const seen = new Set();
  return lists.flat().filter((r) => { const k = r.name; if (seen.has(k)) return false; seen.add(k); return true; });
}

module.exports = grammar({
  name: 'al',

  word: $ => $.identifier,

  // Words that cannot stand for a name in the positions that name the set.
  reserved: {
    none: $ => [],
    statement: $ => [...OPERATOR_WORDS.map(ci), $.end_keyword, ci('else'), ci('until')],
    group_statement: $ => [...OPERATOR_WORDS.filter((w) => w !== 'not').map(ci), $.end_keyword, ci('until')],
    property_value: $ => [ci('else')],
    case_pattern: $ => [...OPERATOR_WORDS.map(ci), ci('else')],
    statement_end_until: $ => [...OPERATOR_WORDS.map(ci), $.end_keyword, ci('until')],
    statement_until: $ => [...OPERATOR_WORDS.map(ci), ci('until')],
    statement_else_until: $ => [...OPERATOR_WORDS.map(ci), ci('else'), ci('until')],
    split_if_until: $ => [...OPERATOR_WORDS.filter((w) => w !== 'not').map(ci), ci('until')],
    split_if: $ => OPERATOR_WORDS.map(ci),
    statement_end_else: $ => [...OPERATOR_WORDS.map(ci), $.end_keyword, ci('else')],
    option_members: $ => [$._true_token, $._false_token],
    case_branch: $ => OPERATOR_WORDS.filter((w) => w !== 'not').map(ci),
    case_patterns: $ => [...OPERATOR_WORDS.filter((w) => w !== 'not').map(ci), ci('else')],
    until: $ => [ci('until')],
    not: $ => [ci('not')],
    expression_statement: $ => [ci('not'), $.end_keyword, ci('else'), ci('until')],
    table_relation: $ => [ci('if'), ci('else'), $._where_token],
    table_relation_arm: $ => [ci('else'), $._where_token],
  },


  // Places where a group or a split construct can belong to several
  // contexts; the readings are settled by dynamic precedence.
  conflicts: $ => [
    [$.order_keyword, $._name_word],
    [$.where_keyword, $._name_word],
    [$.table_keyword, $._name_word],
    [$.assignment_statement],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values, $.preproc_conditional_option_members, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$.preproc_conditional_permissions, $.preproc_conditional_option_members, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values, $.preproc_conditional_option_members, $.preproc_operand_prefix],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values, $.preproc_operand_prefix],
    [$.preproc_conditional_permissions, $.preproc_conditional_option_members, $.preproc_operand_prefix],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $.preproc_operand_prefix],
    [$.preproc_conditional, $.preproc_conditional_query, $.preproc_conditional_var_names, $.preproc_conditional_modifier],
    [$.preproc_conditional, $.preproc_conditional_query, $.preproc_conditional_var_names],
    [$.preproc_conditional, $.preproc_conditional_xmlport, $.preproc_conditional_var_names, $.preproc_conditional_modifier],
    [$.preproc_conditional, $.preproc_conditional_xmlport, $.preproc_conditional_var_names],
    [$.preproc_conditional, $.preproc_conditional_layout, $.preproc_conditional_layout_mixed, $.preproc_conditional_var_names, $.preproc_conditional_modifier],
    [$.preproc_conditional, $.preproc_conditional_layout, $.preproc_conditional_layout_mixed, $.preproc_conditional_var_names],
    [$.preproc_conditional, $.preproc_conditional_actions, $.preproc_conditional_var_names, $.preproc_conditional_modifier],
    [$.preproc_conditional, $.preproc_conditional_actions, $.preproc_conditional_var_names],
    [$.preproc_conditional_actions, $.preproc_conditional_var_names],
    [$.preproc_conditional, $.preproc_conditional_report, $.preproc_conditional_var_names, $.preproc_conditional_modifier],
    [$.preproc_conditional, $.preproc_conditional_report, $.preproc_conditional_var_names],
    [$._statement],
    [$.link_value_list],
    [$.namespace_value_list],
    [$.tabledata_permission_list],
    [$.implementation_value_list],
    [$.statement_block, $._statement],
    [$.table_relation_value],
    [$.property_expression],
    [$.option_member_list, $.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values],
    [$.option_member_list, $.preproc_conditional_permissions],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_option_members, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$.link_value_list, $.preproc_conditional_link_values],
    [$.table_relation_value, $.preproc_conditional_table_relation],
    [$.namespace_value_list, $.preproc_conditional_namespace_pairs],
    [$.property_expression, $.preproc_conditional_operand],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_option_members, $.preproc_operand_prefix],
    [$.preproc_conditional_ml_pairs, $.preproc_operand_prefix],
    [$.tabledata_permission_list, $.preproc_conditional_permissions],
    [$.implementation_value_list, $.preproc_conditional_impl_values],
    [$.ml_value_list, $.preproc_conditional_ml_pairs],
    [$.option_member_list, $.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values, $.preproc_conditional_option_members],
    [$.option_member_list, $.preproc_conditional_permissions, $.preproc_conditional_option_members],
    [$.option_member_list, $.preproc_conditional_option_members],
    [$.preproc_conditional, $.preproc_conditional_controladdin, $.preproc_conditional_var_names, $.preproc_conditional_modifier],
    [$.preproc_conditional, $.preproc_conditional_controladdin, $.preproc_conditional_var_names],
    [$.preproc_conditional, $.preproc_conditional_var_names],
    [$.property],
    [$.variable_declaration, $._member_name],
    [$.option_member, $.tabledata_permission],
    [$.preproc_conditional, $.preproc_conditional_query, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_query, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble],
    [$.preproc_conditional, $.preproc_conditional_query, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble],
    [$.preproc_split_if_then_begin_else_shared],
    [$.preproc_conditional, $.preproc_conditional_query, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_query, $.preproc_conditional_var_names, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble, $.preproc_conditional_trigger_preamble],
    [$.modify_modification, $.modify_action_modification],
    [$.case_branch, $.preproc_conditional_case_patterns],
    [$.preproc_conditional, $.preproc_conditional_xmlport, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_xmlport, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble],
    [$.preproc_conditional, $.preproc_conditional_xmlport, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble],
    [$.preproc_conditional, $.preproc_conditional_query, $.preproc_conditional_modifier],
    [$.preproc_conditional, $.preproc_conditional_query],
    [$.report_body, $.preproc_conditional_report],
    [$.report_body, $.preproc_conditional, $.preproc_conditional_report],
    [$.preproc_conditional, $.preproc_conditional_layout, $.preproc_conditional_layout_mixed, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_layout, $.preproc_conditional_layout_mixed, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble],
    [$.preproc_conditional, $.preproc_conditional_layout, $.preproc_conditional_layout_mixed, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble],
    [$.preproc_conditional, $.preproc_conditional_actions, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_actions, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble],
    [$.field_declaration, $._table_field_header],
    [$.preproc_conditional_case, $.preproc_operand_prefix],
    [$.case_branch],
    [$.case_branch, $.preproc_conditional_case_patterns, $._split_patterns],
    [$.preproc_conditional_case, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$.preproc_conditional_case_patterns, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$.preproc_conditional, $.preproc_conditional_xmlport, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_xmlport, $.preproc_conditional_var_names, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble, $.preproc_conditional_trigger_preamble],
    [$.report_body],
    [$.preproc_conditional, $.preproc_conditional_layout, $.preproc_conditional_layout_mixed, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_layout, $.preproc_conditional_layout_mixed, $.preproc_conditional_var_names, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_actions, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_actions, $.preproc_conditional_var_names, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble, $.preproc_conditional_trigger_preamble],
    [$.field_declaration],
    [$.preproc_conditional_case, $.preproc_conditional_operand],
    [$.preproc_conditional, $.preproc_conditional_xmlport, $.preproc_conditional_modifier],
    [$.preproc_conditional, $.preproc_conditional_xmlport],
    [$.report_dataitem, $._report_dataitem_header],
    [$.preproc_conditional, $.preproc_conditional_report, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_report, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble],
    [$.preproc_conditional, $.preproc_conditional_report, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble],
    [$.preproc_conditional, $.preproc_conditional_layout, $.preproc_conditional_layout_mixed],
    [$.preproc_conditional, $.preproc_conditional_layout, $.preproc_conditional_layout_mixed, $.preproc_conditional_modifier],
    [$.preproc_conditional_layout, $.preproc_conditional_layout_mixed],
    [$.preproc_conditional, $.preproc_conditional_layout_mixed],
    [$.page_field, $._page_field_header],
    [$.preproc_conditional, $.preproc_conditional_actions],
    [$.preproc_conditional, $.preproc_conditional_actions, $.preproc_conditional_modifier],
    [$._declaration_member, $._action_member, $._procedure_header],
    [$.key_declaration, $._key_header],
    [$.preproc_split_procedure_body],
    [$.case_else_branch],
    [$.preproc_conditional_case, $.preproc_operand_prefix, $.preproc_split_case_branch],
    [$.preproc_conditional_case, $.preproc_conditional_operand, $.preproc_operand_prefix, $.preproc_split_case_branch],
    [$.preproc_conditional_case_patterns, $.preproc_conditional_operand],
    [$.preproc_conditional_case, $.preproc_conditional_case_patterns, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$._case_pattern, $.preproc_conditional_operand],
    [$.preproc_conditional_case_patterns, $._split_patterns],
    [$.preproc_conditional_case, $._case_item],
    [$.argument_list, $._call_prefix],
    [$._layout_brace_close, $.addbefore_views_modification],
    [$._layout_brace_close, $.addafter_views_modification],
    [$.preproc_conditional, $.preproc_conditional_report, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_report, $.preproc_conditional_var_names, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble, $.preproc_conditional_trigger_preamble],
    [$.layout_container_body],
    [$._layout_element, $.layout_container_body],
    [$._declaration_member, $._layout_element],
    [$.layout_body],
    [$._declaration_member, $._action_member],
    [$.case_branch, $._split_patterns],
    [$.case_body, $._case_item],
    [$.if_statement, $._if_header],
    [$._statement, $.preproc_split_open_statement],
    [$.preproc_split_if_statement, $.preproc_guarded_statement],
    [$._open_head, $._if_else_head],
    [$._postfix_operand],
    [$.procedure, $._return_part, $._procedure_return],
    [$._return_part, $._procedure_return],
    [$.preproc_conditional, $.preproc_conditional_report, $.preproc_conditional_modifier],
    [$.preproc_conditional, $.preproc_conditional_report],
    [$.declaration_body],
    [$.option_member_list],
    [$.preproc_guarded_statement, $._open_head],
    [$.preproc_conditional_statement, $.preproc_guarded_statement, $._open_head],
    [$.filter_value, $._postfix_operand],
    [$._where_value, $.filter_value],
    [$._argument],
    [$._table_field_open],
    [$.preproc_pragma_only, $.preproc_conditional_var_block, $.preproc_conditional_return],
    [$.option_type],
    [$.procedure, $._return_part],
    [$._procedure_header],
    [$.procedure, $._procedure_return],
    [$.preproc_split_if_statement, $.preproc_guarded_statement, $._open_head],
    [$.preproc_split_if_statement, $._open_head],
    [$.preproc_conditional_statement, $.preproc_conditional_operand],
    [$.call_statement, $._postfix_operand],
    [$._statement, $._postfix_operand],
    [$.statement_block, $.preproc_conditional_statement],
    [$.statement_block, $.preproc_conditional_statement, $.preproc_guarded_statement, $._open_head],
    [$.code_block, $._block_open],
    [$.qualified_name, $.tabledata_permission],
    [$.text_type],
    [$.code_type],
    [$.preproc_conditional_arguments, $.preproc_conditional_operand],
    [$._argument, $.preproc_conditional_operand],
    [$.preproc_conditional_list_elements],
    [$.procedure, $.interface_procedure, $._procedure_header],
    [$.interface_procedure, $._procedure_header],
    [$._move_arguments],
    [$.preproc_conditional_fields, $.preproc_conditional_table_field_open],
    [$.interface_procedure_suffix],
    [$._procedure_body, $.interface_procedure_suffix],
    [$.trigger_declaration, $._trigger_header],
    [$.procedure, $._procedure_header],
    [$.statement_block],
    [$.preproc_conditional_modifier, $.preproc_conditional_procedure_preamble],
    [$.preproc_conditional_modifier, $.preproc_conditional_procedure_header],
    [$.variable_declaration, $.preproc_conditional_var_names],
    [$.preproc_conditional_attribute_args, $.preproc_conditional_operand],
    [$._postfix_operand, $.preproc_conditional_attribute_args],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values],
    [$.preproc_conditional_permissions],
    [$.preproc_conditional_list_elements, $.preproc_conditional_operand],
    [$.preproc_conditional, $.preproc_conditional_controladdin, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_controladdin, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble],
    [$.preproc_conditional, $.preproc_conditional_controladdin, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble],
    [$.preproc_conditional_fields, $._table_field_member],
    [$.event_declaration],
    [$.procedure, $.interface_procedure],
    [$.preproc_conditional, $.preproc_conditional_var_names, $.preproc_conditional_modifier],
    [$.preproc_pragma_only, $.preproc_conditional_var_block],
    [$.preproc_split_trigger_preamble],
    [$.preproc_split_procedure_preamble],
    [$._procedure_body],
    [$._procedure_preamble],
    [$.preproc_conditional, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble],
    [$.preproc_conditional, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble],
    [$.preproc_conditional_option_members, $.preproc_operand_prefix],
    [$.preproc_conditional_option_members, $.preproc_conditional_operand],
    [$.preproc_conditional_option_members, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$.preproc_conditional_operand, $.preproc_operand_prefix],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $.preproc_conditional_option_members],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $.preproc_conditional_option_members, $.preproc_conditional_operand],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $.preproc_conditional_option_members, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$.option_member, $.preproc_operand_prefix],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values, $.preproc_conditional_option_members],
    [$.preproc_conditional_permissions, $.preproc_conditional_option_members],
    [$.preproc_conditional, $.preproc_conditional_controladdin, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_controladdin, $.preproc_conditional_var_names, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional_var, $.preproc_conditional_var_names],
    [$._trigger_preamble],
    [$.preproc_conditional_procedure_header, $._procedure_preamble],
    [$.preproc_conditional_trigger_preamble, $.preproc_split_trigger_preamble],
    [$.preproc_conditional_procedure_preamble, $.preproc_split_procedure_preamble],
    [$.preproc_conditional_procedure_header, $.preproc_split_procedure],
    [$.preproc_conditional, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble, $.preproc_conditional_trigger_preamble],
    [$.preproc_conditional, $.preproc_conditional_var_names, $.preproc_conditional_modifier, $.preproc_conditional_procedure_header, $.preproc_conditional_procedure_preamble, $.preproc_conditional_trigger_preamble],
    [$.object_reference_value, $.tabledata_permission, $.keyword_identifier],
    [$.tabledata_permission, $.keyword_identifier],
    [$.keyword_identifier, $.database_reference],
    [$.ml_value_pair, $.implementation_value, $._postfix_operand],
    [$.signed_integer_list, $.option_member],
    [$._generic_value, $.option_member, $._postfix_operand],
    [$.caption_value, $._postfix_operand],
    [$._generic_value, $.caption_value, $._postfix_operand],
    [$.caption_value, $.option_member, $._postfix_operand],
    [$.option_member, $._postfix_operand],
    [$.caption_value, $.option_member],
    [$._generic_value, $.caption_value, $.option_member, $._postfix_operand],
    [$._identifier_or_quoted, $.where_keyword],
    [$._generic_value, $._postfix_operand],
    [$.option_member, $._identifier_or_quoted],
    [$._generic_value, $.option_member, $._identifier_or_quoted],
    [$._identifier_or_quoted, $.order_keyword],
    [$._identifier_or_quoted, $.table_keyword],
    [$.option_member, $.tabledata_keyword],
    [$.preproc_conditional, $.preproc_conditional_controladdin, $.preproc_conditional_modifier],
    [$.preproc_conditional, $.preproc_conditional_controladdin],
    [$.var_body],
    [$.preproc_conditional, $.preproc_conditional_modifier],
    [$._declaration_member, $._procedure_header],
    [$.var_section],
    [$.preproc_conditional_object, $.preproc_pragma_only],
    // Arms of list groups that a plain list, a value or another list
    // group could equally begin.
    [$.option_member_list, $._ml_pairs_t, $.preproc_conditional_impl_values, $.preproc_conditional_option_members],
    [$.ml_value_list, $._ml_pairs_e],
    [$.namespace_value_list, $._namespace_pairs_e],
    [$._ml_pairs_t, $.preproc_conditional_impl_values, $.preproc_conditional_option_members],
    [$.option_member_list, $._ml_pairs_t, $.preproc_conditional_impl_values],
    [$._attribute_args_e, $._postfix_operand],
    [$.variable_declaration, $._var_names_b],
    [$.ml_value_list, $._ml_pairs_b],
    [$._ml_pairs_t, $.preproc_conditional_impl_values],
    [$.namespace_value_list, $._namespace_pairs_b],
    [$.option_member_list, $._ml_pairs_t, $._impl_values_t, $.preproc_conditional_option_members],
    [$.implementation_value_list, $._impl_values_e],
    [$.link_value_list, $._link_values_e],
    [$.preproc_conditional_operand, $._list_elements_e],
    [$.implementation_value_list, $._impl_values_r],
    [$._ml_pairs_t, $._impl_values_t, $.preproc_conditional_option_members],
    [$.option_member_list, $._ml_pairs_t, $._impl_values_t],
    [$.link_value_list, $._link_values_r],
    [$.implementation_value_list, $._impl_values_b],
    [$.link_value_list, $._link_values_b],
    [$._arguments_b, $._paren_arm],
    [$._case_patterns_e, $._split_patterns],
    [$._case_patterns_r, $._split_patterns],
    [$._case_patterns_b, $.case_branch, $._split_patterns],
    [$._case_patterns_b, $._split_patterns],
    [$._case_patterns_b, $.case_branch],
    [$._ml_pairs_t, $._impl_values_t],
    [$._generic_property_value],
    [$._generic_property_value, $._generic_sequence_t],
    [$._generic_in_core, $._generic_sequence_nt],
    [$.ml_value_list],
    [$._calc_formula_property_value],
    [$._calc_formula_property_value, $._calc_formula_sequence_t],
    [$._calc_formula_in_core, $._calc_formula_sequence_nt],
    [$._ml_property_value],
    [$._ml_property_value, $._ml_sequence_t],
    [$._ml_in_core, $._ml_sequence_nt],
    [$._namespaces_property_value],
    [$._namespaces_property_value, $._namespaces_sequence_t],
    [$._namespaces_in_core, $._namespaces_sequence_nt],
    [$._table_relation_property_value],
    [$._table_relation_property_value, $._table_relation_sequence_t],
    [$._table_relation_in_core, $._table_relation_sequence_nt],
    [$._link_property_value],
    [$._link_property_value, $._link_sequence_t],
    [$._link_in_core, $._link_sequence_nt],
    [$._option_values_property_value],
    [$._option_values_property_value, $._option_values_sequence_t],
    [$._option_values_in_core, $._option_values_sequence_nt],
    [$.caption_value],
    [$._generic_sequence_t],
    [$._generic_sequence_nt],
    [$._empty_value_group, $._generic_arm_t, $._generic_arm_nt, $._generic_group_t],
    [$._generic_in_core, $._generic_arm_t],
    [$._empty_value_group, $._generic_tail_t, $.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $.preproc_conditional_option_members, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$._empty_value_group, $.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $.preproc_conditional_option_members, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$._empty_value_group, $.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $.preproc_conditional_option_members, $.preproc_conditional_operand],
    [$._empty_value_group, $.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $.preproc_conditional_option_members],
    [$._empty_value_group, $.preproc_conditional_option_members, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$._empty_value_group, $.preproc_conditional_option_members, $.preproc_operand_prefix],
    [$._empty_value_group, $.preproc_conditional_option_members, $.preproc_conditional_operand],
    [$._empty_value_group, $.preproc_operand_prefix],
    [$._empty_value_group, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$._empty_value_group, $.preproc_conditional_permissions, $.preproc_conditional_option_members],
    [$._empty_value_group, $.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $.preproc_operand_prefix],
    [$._empty_value_group, $.preproc_conditional_permissions, $.preproc_conditional_option_members, $.preproc_operand_prefix],
    [$._empty_value_group, $.preproc_conditional_option_members],
    [$._empty_value_group, $.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values, $.preproc_operand_prefix],
    [$._empty_value_group, $.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values, $.preproc_conditional_option_members, $.preproc_operand_prefix],
    [$._calc_formula_sequence_t],
    [$._calc_formula_sequence_nt],
    [$._empty_value_group, $._calc_formula_arm_t, $._calc_formula_arm_nt, $._calc_formula_group_t],
    [$._calc_formula_in_core, $._calc_formula_arm_t],
    [$._empty_value_group, $._calc_formula_tail_t],
    [$._ml_sequence_t],
    [$._ml_sequence_nt],
    [$._empty_value_group, $._ml_arm_t, $._ml_arm_nt, $._ml_group_t],
    [$._ml_in_core, $._ml_arm_t],
    [$._empty_value_group, $._ml_tail_t, $.preproc_conditional_ml_pairs],
    [$._empty_value_group, $.preproc_conditional_ml_pairs],
    [$._namespaces_sequence_t],
    [$._namespaces_sequence_nt],
    [$._empty_value_group, $._namespaces_arm_t, $._namespaces_arm_nt, $._namespaces_group_t],
    [$._namespaces_in_core, $._namespaces_arm_t],
    [$._empty_value_group, $._namespaces_tail_t, $.preproc_conditional_namespace_pairs],
    [$._empty_value_group, $.preproc_conditional_namespace_pairs],
    [$._table_relation_sequence_t],
    [$._table_relation_sequence_nt],
    [$._empty_value_group, $._table_relation_arm_t, $._table_relation_arm_nt, $._table_relation_group_t],
    [$._table_relation_in_core, $._table_relation_arm_t],
    [$._empty_value_group, $._table_relation_tail_t, $.preproc_conditional_table_relation],
    [$._empty_value_group, $.preproc_conditional_table_relation],
    [$._link_sequence_t],
    [$._link_sequence_nt],
    [$._empty_value_group, $._link_arm_t, $._link_arm_nt, $._link_group_t],
    [$._link_in_core, $._link_arm_t],
    [$._empty_value_group, $._link_tail_t, $.preproc_conditional_link_values],
    [$._empty_value_group, $.preproc_conditional_link_values],
    [$._option_values_sequence_t],
    [$._option_values_sequence_nt],
    [$._empty_value_group, $._option_values_arm_t, $._option_values_arm_nt, $._option_values_group_t],
    [$._option_values_in_core, $._option_values_arm_t],
    [$._empty_value_group, $._option_values_tail_t, $.preproc_conditional_option_members],
    [$._empty_value_group, $._generic_tail_t],
    [$._empty_value_group, $._generic_arm_nt],
    [$._empty_value_group, $._generic_arm_t],
    [$._empty_value_group, $.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$._empty_value_group, $.preproc_conditional_permissions, $.preproc_conditional_option_members, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$._empty_value_group, $.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$._empty_value_group, $.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values, $.preproc_conditional_option_members, $.preproc_conditional_operand, $.preproc_operand_prefix],
    [$._empty_value_group, $._calc_formula_arm_nt],
    [$._empty_value_group, $._calc_formula_arm_t],
    [$._empty_value_group, $._ml_tail_t],
    [$._empty_value_group, $._ml_arm_nt],
    [$._empty_value_group, $._ml_arm_t],
    [$._empty_value_group, $._namespaces_tail_t],
    [$._empty_value_group, $._namespaces_arm_nt],
    [$._empty_value_group, $._namespaces_arm_t],
    [$._empty_value_group, $._table_relation_tail_t],
    [$._empty_value_group, $._table_relation_arm_nt],
    [$._empty_value_group, $._table_relation_arm_t],
    [$._empty_value_group, $._link_tail_t],
    [$._empty_value_group, $._link_arm_nt],
    [$._empty_value_group, $._link_arm_t],
    [$._empty_value_group, $._option_values_tail_t],
    [$._empty_value_group, $._option_values_arm_nt],
    [$._empty_value_group, $._option_values_arm_t],
    [$.option_member],
    [$._object_arms, $._pragma_only_arms],
    [$._modifier_arms, $._conditional_arms],
    [$._controladdin_arms, $._modifier_arms, $._conditional_arms],
    [$._controladdin_arms, $._conditional_arms],
    [$._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $.preproc_conditional_var_names, $._conditional_arms],
    [$._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $._conditional_arms],
    [$.preproc_conditional_var_names, $._conditional_arms],
    [$._modifier_arms, $.preproc_conditional_var_names, $._conditional_arms],
    [$._var_arms, $.preproc_conditional_var_names],
    [$._controladdin_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $.preproc_conditional_var_names, $._conditional_arms],
    [$._controladdin_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $._conditional_arms],
    [$._controladdin_arms, $.preproc_conditional_var_names, $._conditional_arms],
    [$._controladdin_arms, $._modifier_arms, $.preproc_conditional_var_names, $._conditional_arms],
    [$._empty_value_group_arms, $._generic_tail_t, $.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $._option_members_arms, $._operand_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $._option_members_arms, $._operand_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $._option_members_arms, $._operand_arms],
    [$._empty_value_group_arms, $.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $._option_members_arms],
    [$._empty_value_group_arms, $._option_members_arms, $._operand_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $._option_members_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $._option_members_arms, $._operand_arms],
    [$._empty_value_group_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $._operand_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $.preproc_conditional_permissions, $._option_members_arms],
    [$._empty_value_group_arms, $.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $._operand_prefix_arms],
    [$._empty_value_group_arms, $.preproc_conditional_permissions, $._option_members_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $._option_members_arms],
    [$._empty_value_group_arms, $.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values, $._operand_prefix_arms],
    [$._empty_value_group_arms, $.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values, $._option_members_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $._calc_formula_tail_t],
    [$._empty_value_group_arms, $._ml_tail_t, $.preproc_conditional_ml_pairs],
    [$._empty_value_group_arms, $.preproc_conditional_ml_pairs],
    [$._empty_value_group_arms, $._namespaces_tail_t, $.preproc_conditional_namespace_pairs],
    [$._empty_value_group_arms, $.preproc_conditional_namespace_pairs],
    [$._empty_value_group_arms, $._table_relation_tail_t, $._table_relation_arms],
    [$._empty_value_group_arms, $._table_relation_arms],
    [$._empty_value_group_arms, $._link_tail_t, $.preproc_conditional_link_values],
    [$._empty_value_group_arms, $.preproc_conditional_link_values],
    [$._empty_value_group_arms, $._option_values_tail_t, $._option_members_arms],
    [$._procedure_header_arms, $._procedure_preamble],
    [$._procedure_header_arms, $._procedure_preamble_arms, $._conditional_arms],
    [$._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._conditional_arms],
    [$._trigger_preamble_arms, $._conditional_arms],
    [$._var_block_arms, $._pragma_only_arms],
    [$._controladdin_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._conditional_arms],
    [$._controladdin_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._conditional_arms],
    [$._controladdin_arms, $._trigger_preamble_arms, $._conditional_arms],
    [$._operand_arms, $._operand_prefix_arms],
    [$._operand_arms, $.preproc_conditional_list_elements],
    [$._empty_value_group_arms, $._generic_tail_t],
    [$.option_member_list, $._option_members_arms],
    [$.option_member_list, $.preproc_conditional_permissions, $._option_members_arms],
    [$.option_member_list, $._ml_pairs_t, $._impl_values_t, $._option_members_arms],
    [$.option_member, $._operand_prefix_arms],
    [$._empty_value_group_arms, $._generic_arm_t],
    [$.property_expression, $._operand_arms],
    [$._empty_value_group_arms, $.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $._operand_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $.preproc_conditional_permissions, $._option_members_arms, $._operand_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values, $._operand_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $.preproc_conditional_ml_pairs, $.preproc_conditional_impl_values, $._option_members_arms, $._operand_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $._calc_formula_arm_t],
    [$._empty_value_group_arms, $._ml_tail_t],
    [$._empty_value_group_arms, $._ml_arm_t],
    [$._empty_value_group_arms, $._namespaces_tail_t],
    [$._empty_value_group_arms, $._namespaces_arm_t],
    [$._empty_value_group_arms, $._table_relation_tail_t],
    [$._empty_value_group_arms, $._table_relation_arm_t],
    [$.table_relation_value, $._table_relation_arms],
    [$._empty_value_group_arms, $._link_tail_t],
    [$._empty_value_group_arms, $._link_arm_t],
    [$._empty_value_group_arms, $._option_values_tail_t],
    [$._empty_value_group_arms, $._option_values_arm_t],
    [$.preproc_conditional_attribute_args, $._operand_arms],
    [$._procedure_header_arms, $._modifier_arms],
    [$._procedure_preamble_arms, $._modifier_arms],
    [$._fields_arms, $._table_field_open_arms],
    [$._operand_arms, $._list_elements_e],
    [$.preproc_conditional_ml_pairs, $.preproc_conditional_permissions, $.preproc_conditional_impl_values, $._option_members_arms, $._operand_arms],
    [$._operand_arms, $.preproc_conditional_arguments],
    [$._statement_arms, $._operand_arms],
    [$._return_arms, $._var_block_arms, $._pragma_only_arms],
    [$._fields_arms, $._table_field_member],
    [$.preproc_conditional_permissions, $._option_members_arms],
    [$._ml_pairs_t, $._impl_values_t, $._option_members_arms],
    [$._operand_arms, $._argument],
    [$._statement_arms, $.statement_block],
    [$._report_arms, $._modifier_arms, $._conditional_arms],
    [$._report_arms, $._conditional_arms],
    [$._option_members_arms, $._operand_arms],
    [$._report_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $.preproc_conditional_var_names, $._conditional_arms],
    [$._report_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $._conditional_arms],
    [$._report_arms, $.preproc_conditional_var_names, $._conditional_arms],
    [$._report_arms, $._modifier_arms, $.preproc_conditional_var_names, $._conditional_arms],
    [$._operand_arms, $._operand_prefix_arms, $._case_arms, $.preproc_conditional_case_patterns],
    [$._operand_arms, $.preproc_conditional_case_patterns],
    [$._operand_arms, $._operand_prefix_arms, $._case_arms, $.preproc_split_case_branch],
    [$._operand_prefix_arms, $._case_arms, $.preproc_split_case_branch],
    [$._modifier_arms, $._conditional_arms, $._actions_arms],
    [$._conditional_arms, $._actions_arms],
    [$._modifier_arms, $._conditional_arms, $._layout_arms, $._layout_mixed_arms],
    [$._conditional_arms, $._layout_arms, $._layout_mixed_arms],
    [$._report_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._conditional_arms],
    [$._report_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._conditional_arms],
    [$._report_arms, $._trigger_preamble_arms, $._conditional_arms],
    [$._xmlport_arms, $._modifier_arms, $._conditional_arms],
    [$._xmlport_arms, $._conditional_arms],
    [$._operand_arms, $._case_pattern],
    [$._operand_arms, $._case_arms],
    [$._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $.preproc_conditional_var_names, $._conditional_arms, $._actions_arms],
    [$.preproc_conditional_var_names, $._actions_arms],
    [$._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $._conditional_arms, $._actions_arms],
    [$.preproc_conditional_var_names, $._conditional_arms, $._actions_arms],
    [$._modifier_arms, $.preproc_conditional_var_names, $._conditional_arms, $._actions_arms],
    [$._conditional_arms, $._layout_mixed_arms],
    [$._layout_arms, $._layout_mixed_arms],
    [$._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $.preproc_conditional_var_names, $._conditional_arms, $._layout_arms, $._layout_mixed_arms],
    [$._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $._conditional_arms, $._layout_arms, $._layout_mixed_arms],
    [$.preproc_conditional_var_names, $._conditional_arms, $._layout_arms, $._layout_mixed_arms],
    [$._modifier_arms, $.preproc_conditional_var_names, $._conditional_arms, $._layout_arms, $._layout_mixed_arms],
    [$._xmlport_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $.preproc_conditional_var_names, $._conditional_arms],
    [$._xmlport_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $._conditional_arms],
    [$._xmlport_arms, $.preproc_conditional_var_names, $._conditional_arms],
    [$._xmlport_arms, $._modifier_arms, $.preproc_conditional_var_names, $._conditional_arms],
    [$._operand_arms, $._operand_prefix_arms, $._case_arms],
    [$._operand_prefix_arms, $._case_arms],
    [$._operand_arms, $._operand_prefix_arms, $.preproc_conditional_case_patterns],
    [$._procedure_header_arms, $._procedure_preamble_arms, $._conditional_arms, $._actions_arms],
    [$._trigger_preamble_arms, $._conditional_arms, $._actions_arms],
    [$._procedure_header_arms, $._procedure_preamble_arms, $._conditional_arms, $._layout_arms, $._layout_mixed_arms],
    [$._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._conditional_arms, $._layout_arms, $._layout_mixed_arms],
    [$._trigger_preamble_arms, $._conditional_arms, $._layout_arms, $._layout_mixed_arms],
    [$._query_arms, $._modifier_arms, $._conditional_arms],
    [$._query_arms, $._conditional_arms],
    [$._xmlport_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._conditional_arms],
    [$._xmlport_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._conditional_arms],
    [$._xmlport_arms, $._trigger_preamble_arms, $._conditional_arms],
    [$._query_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $.preproc_conditional_var_names, $._conditional_arms],
    [$._query_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $._conditional_arms],
    [$._query_arms, $.preproc_conditional_var_names, $._conditional_arms],
    [$._query_arms, $._modifier_arms, $.preproc_conditional_var_names, $._conditional_arms],
    [$._query_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._conditional_arms],
    [$._query_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._conditional_arms],
    [$._query_arms, $._trigger_preamble_arms, $._conditional_arms],
    [$._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $._var_names_b, $._conditional_arms],
    [$._var_names_b, $._conditional_arms],
    [$._modifier_arms, $._var_names_b, $._conditional_arms],
    [$._var_arms, $._var_names_b],
    [$._controladdin_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $._var_names_b, $._conditional_arms],
    [$._controladdin_arms, $._var_names_b, $._conditional_arms],
    [$._controladdin_arms, $._modifier_arms, $._var_names_b, $._conditional_arms],
    [$._empty_value_group_arms, $._generic_tail_t, $._ml_pairs_b, $.preproc_conditional_permissions, $._impl_values_b, $._option_members_arms, $._operand_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $._ml_pairs_b, $.preproc_conditional_permissions, $._impl_values_b, $._option_members_arms, $._operand_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $._ml_pairs_b, $.preproc_conditional_permissions, $._impl_values_b, $._option_members_arms, $._operand_arms],
    [$._empty_value_group_arms, $._ml_pairs_b, $.preproc_conditional_permissions, $._impl_values_b, $._option_members_arms],
    [$._empty_value_group_arms, $._ml_pairs_b, $.preproc_conditional_permissions, $._impl_values_b, $._operand_prefix_arms],
    [$._empty_value_group_arms, $._ml_pairs_b, $._impl_values_b, $._operand_prefix_arms],
    [$._empty_value_group_arms, $._ml_pairs_b, $._impl_values_b, $._option_members_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $._ml_tail_t, $._ml_pairs_b],
    [$._empty_value_group_arms, $._ml_pairs_b],
    [$._empty_value_group_arms, $._namespaces_tail_t, $._namespace_pairs_b],
    [$._empty_value_group_arms, $._namespace_pairs_b],
    [$._empty_value_group_arms, $._link_tail_t, $._link_values_b],
    [$._empty_value_group_arms, $._link_values_b],
    [$._operand_arms, $._list_elements_b],
    [$._empty_value_group_arms, $._ml_pairs_b, $.preproc_conditional_permissions, $._impl_values_b, $._operand_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $._ml_pairs_b, $._impl_values_b, $._operand_arms, $._operand_prefix_arms],
    [$._empty_value_group_arms, $._ml_pairs_b, $._impl_values_b, $._option_members_arms, $._operand_arms, $._operand_prefix_arms],
    [$._attribute_args_b, $._operand_arms],
    [$.variable_declaration, $._var_names_e],
    [$._ml_pairs_b, $.preproc_conditional_permissions, $._impl_values_b, $._option_members_arms, $._operand_arms],
    [$._operand_arms, $._arguments_b],
    [$._arguments_e, $._paren_arm],
    [$._report_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $._var_names_b, $._conditional_arms],
    [$._report_arms, $._var_names_b, $._conditional_arms],
    [$._report_arms, $._modifier_arms, $._var_names_b, $._conditional_arms],
    [$._operand_arms, $._operand_prefix_arms, $._case_arms, $._case_patterns_b],
    [$._operand_arms, $._case_patterns_b],
    [$._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $._var_names_b, $._conditional_arms, $._actions_arms],
    [$._var_names_b, $._actions_arms],
    [$._var_names_b, $._conditional_arms, $._actions_arms],
    [$._modifier_arms, $._var_names_b, $._conditional_arms, $._actions_arms],
    [$._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $._var_names_b, $._conditional_arms, $._layout_arms, $._layout_mixed_arms],
    [$._var_names_b, $._conditional_arms, $._layout_arms, $._layout_mixed_arms],
    [$._modifier_arms, $._var_names_b, $._conditional_arms, $._layout_arms, $._layout_mixed_arms],
    [$._xmlport_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $._var_names_b, $._conditional_arms],
    [$._xmlport_arms, $._var_names_b, $._conditional_arms],
    [$._xmlport_arms, $._modifier_arms, $._var_names_b, $._conditional_arms],
    [$._case_patterns_e, $.case_branch, $._split_patterns],
    [$._operand_arms, $._operand_prefix_arms, $._case_patterns_b],
    [$._case_patterns_e, $.case_branch],
    [$._query_arms, $._procedure_header_arms, $._procedure_preamble_arms, $._modifier_arms, $._trigger_preamble_arms, $._var_names_b, $._conditional_arms],
    [$._query_arms, $._var_names_b, $._conditional_arms],
    [$._query_arms, $._modifier_arms, $._var_names_b, $._conditional_arms],
    [$._open_head, $._split_if_header],
    [$.preproc_guarded_statement, $._open_head, $._split_if_header],
    [$.preproc_guarded_statement, $._split_if_header],
    [$.preproc_conditional_procedure_header, $._split_procedure_header],
    [$.preproc_conditional_procedure_preamble, $._split_procedure_preamble],
    [$.preproc_conditional_trigger_preamble, $._split_trigger_preamble],
    [$._generic_after_gap],
    [$._generic_after_gap, $._generic_sequence_t],
    [$._calc_formula_after_gap],
    [$._calc_formula_after_gap, $._calc_formula_sequence_t],
    [$._ml_after_gap],
    [$._ml_after_gap, $._ml_sequence_t],
    [$._namespaces_after_gap],
    [$._namespaces_after_gap, $._namespaces_sequence_t],
    [$._table_relation_after_gap],
    [$._table_relation_after_gap, $._table_relation_sequence_t],
    [$._link_after_gap],
    [$._link_after_gap, $._link_sequence_t],
    [$._option_values_after_gap],
    [$._option_values_after_gap, $._option_values_sequence_t],
  ],

  externals: $ => [
    $.property_name,
    $._continue_identifier,
    $.preproc_open,
    $._endif_mark,
    $.begin_keyword,
    $.preproc_split_begin,
    $.preproc_split_end,
    $.var_attribute_open,
    $._calc_formula_property_name,
    $._directive_eol,
    $._negative_integer,
    $._negative_decimal,
    $._malformed_directive,
    $._scanner_hook,
    $._ml_property_name,
    $._namespaces_property_name,
    $._table_relation_property_name,
    $._link_property_name,
    $._preproc_open_empty_else,
    $._option_members_property_name,
    $._directive_cr_comment,
  ],

  extras: $ => [
    /[\t\n\v\f\r \uFEFF]/,
    $.comment,
    $.multiline_comment,
    $.pragma,
    $.preproc_region,
    $.preproc_endregion,
    $.preproc_define,
    $.preproc_undef,
    $._scanner_hook,
  ],

  rules: {
    source_file: $ => seq(
      repeat($.preproc_pragma_only),
      optional($.namespace_declaration),
      repeat(choice(
        $.using_statement,
        $._object,
        $.preproc_conditional_object,
        $.preproc_split_declaration,
      )),
    ),

    namespace_declaration: $ => seq($.namespace_keyword, field('name', $.namespace_name), ';'),

    namespace_name: $ => seq($.identifier, repeat(seq('.', $.identifier))),

    using_statement: $ => seq($.using_keyword, field('namespace', $.namespace_name), ';'),

    _object: $ => choice(
      $.table_declaration,
      $.tableextension_declaration,
      $.page_declaration,
      $.pageextension_declaration,
      $.pagecustomization_declaration,
      $.report_declaration,
      $.reportextension_declaration,
      $.query_declaration,
      $.xmlport_declaration,
      $.codeunit_declaration,
      $.enum_declaration,
      $.enumextension_declaration,
      $.interface_declaration,
      $.controladdin_declaration,
      $.profile_declaration,
      $.profileextension_declaration,
      $.entitlement_declaration,
      $.permissionset_declaration,
      $.permissionsetextension_declaration,
      $.dotnet_declaration,
    ),

    // ---- object declarations ----
    table_declaration: $ => seq(
      $.table_keyword, field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
      $._declaration_body_block,
    ),

    tableextension_declaration: $ => seq(
      $.tableextension_keyword, field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
      $.extends_keyword, field('base_object', choice($._identifier_or_quoted, $.qualified_name, $.integer)),
      $._declaration_body_block,
    ),

    page_declaration: $ => seq(
      $.page_keyword, field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
      $._declaration_body_block,
    ),

    pageextension_declaration: $ => seq(
      $.pageextension_keyword, field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
      $.extends_keyword, field('base_object', choice($._identifier_or_quoted, $.qualified_name, $.integer)),
      $._declaration_body_block,
    ),

    pagecustomization_declaration: $ => seq(
      $.pagecustomization_keyword, field('object_name', $._identifier_or_quoted),
      $.customizes_keyword, field('target_page', $._identifier_or_quoted),
      $._declaration_body_block,
    ),

    report_declaration: $ => seq(
      $.report_keyword, field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
      $._declaration_body_block,
    ),

    reportextension_declaration: $ => seq(
      $.reportextension_keyword, field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
      $.extends_keyword, field('base_object', choice($._identifier_or_quoted, $.qualified_name, $.integer)),
      $._declaration_body_block,
    ),

    query_declaration: $ => seq(
      $.query_keyword, field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
      $._declaration_body_block,
    ),

    xmlport_declaration: $ => seq(
      $.xmlport_keyword, field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
      $._declaration_body_block,
    ),

    codeunit_declaration: $ => seq(
      $.codeunit_keyword, field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
      optional($.implements_clause),
      $._declaration_body_block,
    ),

    enum_declaration: $ => seq(
      $.enum_keyword, field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
      optional($.implements_clause),
      $._declaration_body_block,
    ),

    enumextension_declaration: $ => seq(
      $.enumextension_keyword, field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
      $.extends_keyword, field('base_object', choice($._identifier_or_quoted, $.qualified_name, $.integer)),
      $._declaration_body_block,
    ),

    interface_declaration: $ => seq(
      $.interface_keyword, field('object_name', $._identifier_or_quoted),
      optional(seq($.extends_keyword, optional($._extends_list))),
      '{', optional(field('body', $.interface_body)), '}',
    ),

    // extends_interface entries separated by ","; #if groups may supply entries
    // (conditional-list shape; the arm rules _extends_e/_b/_r/_t are still to
    // be written with the other conditional lists).
    _extends_list: $ => condList(
      field('extends_interface', choice($._identifier_or_quoted, $.qualified_name)),
      $.preproc_conditional_extends,
    ),

    controladdin_declaration: $ => seq(
      $.controladdin_keyword, field('object_name', $._identifier_or_quoted),
      '{', optional(field('body', $.controladdin_body)), '}',
    ),

    profile_declaration: $ => seq(
      $.profile_keyword, field('object_name', $._identifier_or_quoted),
      $._declaration_body_block,
    ),

    profileextension_declaration: $ => seq(
      $.profileextension_keyword, field('object_name', $._identifier_or_quoted),
      $.extends_keyword, field('base_object', choice($._identifier_or_quoted, $.qualified_name)),
      $._declaration_body_block,
    ),

    entitlement_declaration: $ => seq(
      $.entitlement_keyword, field('object_name', $._identifier_or_quoted),
      $._declaration_body_block,
    ),

    permissionset_declaration: $ => seq(
      $.permissionset_keyword, field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
      $._declaration_body_block,
    ),

    permissionsetextension_declaration: $ => seq(
      $.permissionsetextension_keyword, field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
      $.extends_keyword, field('base_object', choice($._identifier_or_quoted, $.qualified_name)),
      $._declaration_body_block,
    ),

    dotnet_declaration: $ => seq(
      $.dotnet_keyword,
      '{', optional(field('body', $.dotnet_body)), '}',
    ),

    _declaration_body_block: $ => seq('{', optional(field('body', $.declaration_body)), '}'),

    implements_clause: $ => seq(
      $.implements_keyword,
      condList(
        field('interface', choice($._identifier_or_quoted, $.qualified_name)),
        $.preproc_conditional_implements,
      ),
    ),

    qualified_name: $ => seq(
      $._identifier_or_quoted,
      repeat1(seq('.', $._identifier_or_quoted)),
    ),

    // ---- object bodies and members ----
    declaration_body: $ => repeat1($._declaration_member),

    _declaration_member: $ => choice(...declarationMembers($)),

    interface_body: $ => repeat1(choice($._declaration_member, $.interface_procedure)),

    controladdin_body: $ => repeat1(choice(
      $._declaration_member,
      $.interface_procedure,
      $.preproc_conditional_controladdin,
    )),

    // ---- properties ----
    // The property name's kind (from the scanner) selects the value grammar.
    // Still to add: the conditional value groups and sequences.
    property: $ => choice(
      propertyWith($, $.property_name, 'generic'),
      propertyWith($, alias($._calc_formula_property_name, $.property_name), 'calc_formula'),
      propertyWith($, alias($._ml_property_name, $.property_name), 'ml'),
      propertyWith($, alias($._namespaces_property_name, $.property_name), 'namespaces'),
      propertyWith($, alias($._table_relation_property_name, $.property_name), 'table_relation'),
      propertyWith($, alias($._link_property_name, $.property_name), 'link'),
      propertyWith($, alias($._option_members_property_name, $.property_name), 'option_values'),
    ),

    // A group whose arms hold nothing but other empty groups.
    ...grouped('_empty_value_group', $ => alias($._empty_value_group, $.preproc_conditional_property_value)),

    ...Object.assign({}, ...VALUE_KINDS.map(([kind, value]) => valueGroups(kind, value))),

    _generic_value: $ => choice(
      $.integer,
      alias($._negative_integer, $.integer),
      $.decimal,
      alias($._negative_decimal, $.decimal),
      $.string_literal,
      $.verbatim_string,
      $.date_literal,
      $.time_literal,
      $.datetime_literal,
      $.boolean,
      $.identifier,
      $.quoted_identifier,
      $.keyword_identifier,
      $.caption_value,
      $.property_expression,
      $.object_reference_value,
      $.decimal_range_value,
      $.signed_integer_list,
      $.option_member_list,
      $.implementation_value_list,
      $.tabledata_permission_list,
      $.where_clause,
      $.sorting_value,
      $.order_by_list,
      $.ml_value_list,
    ),

    property_expression: $ => seq(
      repeat($.preproc_operand_prefix),
      $._expression,
      optional($.preproc_conditional_expression_tail),
    ),

    signed_integer_list: $ => prec.dynamic(1, seq(
      optional('-'), $.integer,
      repeat1(seq(',', optional('-'), $.integer)),
    )),

    decimal_range_value: $ => seq(
      field('min', $.integer), ':', optional(field('max', $.integer)),
    ),

    boolean: $ => choice($._true_token, $._false_token),

    _true_token: $ => ci('true'),

    _false_token: $ => ci('false'),

    caption_value: $ => prec.dynamic(1, seq(
      choice($.string_literal, $.verbatim_string),
      repeat(choice(
        seq(',', $.property_name, '=', choice($.boolean, $.integer, $.string_literal)),
        $.preproc_conditional_caption_subfields,
      )),
      optional(','),
    )),

    ml_value_list: $ => condList($.ml_value_pair, $.preproc_conditional_ml_pairs),

    ml_value_pair: $ => seq(
      field('language', $._identifier_or_quoted), '=', field('value', $.string_literal),
    ),

    namespace_value_list: $ => condList($.namespace_pair, $.preproc_conditional_namespace_pairs),

    namespace_pair: $ => seq(
      field('prefix', $._identifier_or_quoted), '=', field('uri', $.string_literal),
    ),

    option_member_list: $ => prec.dynamic(-1, seq(
      reserved('option_members', choice($.option_member, ',', $.preproc_conditional_option_members)),
      repeat(reserved('option_members', choice($.option_member, ',', $.preproc_conditional_option_members))),
    )),

    option_member: $ => prec.dynamic(-2, choice(
      $.identifier,
      $.quoted_identifier,
      $.integer,
      seq('-', $.integer),
      $.string_literal,
      $.boolean,
      $.keyword_identifier,
      $.internal_keyword,
      $.local_keyword,
      $.protected_keyword,
      $.public_keyword,
      alias(choice(
        ci('and'), ci('or'), ci('xor'), ci('div'), ci('mod'), ci('in'), ci('not'),
      ), $.identifier),
      alias($.tabledata_keyword, $.identifier),
    )),

    decimal: $ => /[0-9]+\.[0-9]+/,

    implementation_value_list: $ => seq(
      condList($.implementation_value, $.preproc_conditional_impl_values),
      optional(','),
    ),

    implementation_value: $ => prec.dynamic(1, seq(
      field('interface', $._identifier_or_quoted), '=',
      field('implementation', $._identifier_or_quoted),
    )),

    object_reference_value: $ => seq(
      choice(
        $.table_keyword,
        $.page_keyword,
        $.report_keyword,
        $.codeunit_keyword,
        $.query_keyword,
        $.xmlport_keyword,
      ),
      choice($.integer, $._identifier_or_quoted, $.qualified_name),
    ),

    where_clause: $ => seq($.where_keyword, '(', $.where_conditions, ')'),

    where_conditions: $ => seq(
      condList($.where_condition, $.preproc_conditional_where),
      optional(','),
    ),

    where_condition: $ => seq(field('field', $._identifier_or_quoted), '=', $._where_condition_value),

    // const(), const/field/filter/upperlimit(value), and the nested forms.
    _where_condition_value: $ => choice(
      seq($.const_keyword, '(', ')'),
      seq(
        choice($.const_keyword, $.field_keyword, $.filter_keyword, $.upperlimit_keyword),
        '(', field('value', $._where_value), ')',
      ),
      seq(
        choice($.field_keyword, $.upperlimit_keyword), '(',
        choice($.filter_keyword, $.upperlimit_keyword), '(', field('value', $._identifier_or_quoted), ')',
        ')',
      ),
      seq(
        choice($.field_keyword, $.upperlimit_keyword), '(',
        $.upperlimit_keyword, '(', $.filter_keyword, '(', field('value', $._identifier_or_quoted), ')', ')',
        ')',
      ),
    ),

    _where_value: $ => choice(
      $._identifier_or_quoted,
      $.keyword_identifier,
      $.qualified_enum_value,
      $.database_reference,
      $.boolean,
      $.string_literal,
      $.date_literal,
      $.time_literal,
      $.datetime_literal,
      $.integer,
      $.decimal,
      $.biginteger_literal,
      alias(seq('-', choice($.integer, $.decimal, $.biginteger_literal)), $.unary_expression),
      $.filter_value,
    ),

    filter_value: $ => prec.left(repeat1(choice(
      $.filter_operator,
      '..',
      '-',
      $.filter_group,
      $.integer,
      $.decimal,
      $.biginteger_literal,
      $.string_literal,
      $.date_literal,
      $.time_literal,
      $.datetime_literal,
      $.boolean,
      $._identifier_or_quoted,
      $.keyword_identifier,
      $.qualified_enum_value,
      $.database_reference,
    ))),

    filter_group: $ => seq('(', $.filter_value, ')'),

    filter_operator: $ => /[%&*<=>@|]+/,

    tabledata_keyword: $ => alias(ci('tabledata'), 'tabledata'),

    tabledata_permission_list: $ => seq(
      condList($.tabledata_permission, $.preproc_conditional_permissions),
      optional(','),
    ),

    tabledata_permission: $ => seq(
      choice(
        $.tabledata_keyword,
        $.table_keyword,
        $.page_keyword,
        $.report_keyword,
        $.codeunit_keyword,
        $.query_keyword,
        $.xmlport_keyword,
        $.system_keyword,
      ),
      choice(
        field('table_name', alias($.tabledata_keyword, $.identifier)),
        field('table_name', '*'),
        field('table_name', $.integer),
        seq(
          field('table_name', $._identifier_or_quoted),
          repeat(seq('.', field('table_name', $._identifier_or_quoted))),
        ),
      ),
      '=',
      field('permission', $.permission_type),
    ),

    permission_type: $ => /[RIMDXrimdx]+/,

    sorting_value: $ => prec.dynamic(1, choice(
      seq(
        $.sorting_keyword, '(',
        optional(condList($._identifier_or_quoted, $.preproc_conditional_sorting_fields)),
        ')',
        optional($._order_clause),
        optional($.where_clause),
      ),
      seq($._order_clause, optional($.where_clause)),
    )),

    _order_clause: $ => seq(
      $.order_keyword, '(', choice($.ascending_keyword, $.descending_keyword), ')',
    ),

    order_by_list: $ => commaSep1($.order_by_item),

    order_by_item: $ => seq(
      choice($.ascending_keyword, $.descending_keyword), '(',
      optional(condList($._identifier_or_quoted, $.preproc_conditional_order_by_fields)),
      ')',
    ),

    link_value_list: $ => seq(
      condList($.link_value, $.preproc_conditional_link_values),
      optional(','),
    ),

    link_value: $ => seq(
      field('field', $._identifier_or_quoted), '=',
      choice(
        $._where_condition_value,
        field('value', $._identifier_or_quoted),
        seq(field('value', $._identifier_or_quoted), '.', field('value', $._identifier_or_quoted)),
      ),
    ),

    lookup_formula: $ => seq(
      $.lookup_keyword, '(',
      field('target', $.calc_field_reference),
      optional($.where_clause),
      ')',
    ),

    aggregate_formula: $ => seq(
      optional('-'),
      field('function', alias($.identifier, $.aggregate_function)),
      '(',
      field('target', $.calc_field_reference),
      optional($.where_clause),
      ')',
    ),

    calc_field_reference: $ => seq(
      choice($._identifier_or_quoted, $.keyword_identifier),
      repeat(seq('.', $._identifier_or_quoted)),
    ),

    // Still to add: the split relation and the conditional relation groups.
    table_relation_value: $ => reserved('table_relation', seq(
      $.table_relation_expression,
      optional($.where_clause),
    )),

    table_relation_expression: $ => choice(
      $.simple_table_relation,
      $.if_table_relation,
      $.preproc_conditional_table_relation,
    ),

    simple_table_relation: $ => prec.right(seq(
      field('target', choice($.qualified_name, $._identifier_or_quoted)),
      optional($.where_clause),
    )),

    if_table_relation: $ => prec.right(seq(
      $.if_keyword, '(', $.where_conditions, ')',
      field('then_relation', choice($.simple_table_relation, $.preproc_conditional_table_relation)),
      optional(seq($.else_keyword, field('else_relation', $.table_relation_expression))),
    )),

    else_table_relation_fragment: $ => seq(
      $.else_keyword, field('else_relation', $.table_relation_expression),
    ),

    // ---- types ----
    type_specification: $ => choice(
      $.basic_type,
      $.text_type,
      $.code_type,
      $.option_type,
      $.record_type,
      $.dotnet_type,
      $.object_reference_type,
      $.array_type,
      $.list_type,
      $.dictionary_type,
      $._identifier_or_quoted,
    ),

    text_type: $ => seq($.text_keyword, optional(seq('[', field('length', $.integer), ']'))),

    code_type: $ => seq($.code_keyword, optional(seq('[', field('length', $.integer), ']'))),

    basic_type: $ => choice(
      ci('integer'), ci('biginteger'), ci('decimal'), ci('byte'), ci('char'), ci('label'),
      ci('textbuilder'), ci('textconst'), ci('date'), ci('time'), ci('datetime'), ci('duration'),
      ci('dateformula'), ci('boolean'), ci('guid'), ci('blob'), ci('recordid'), ci('recordref'),
      ci('fieldref'), ci('variant'), ci('dialog'), ci('action'), ci('secrettext'), ci('jsontoken'),
      ci('jsonvalue'), ci('jsonarray'), ci('jsonobject'), ci('media'), ci('mediaset'), ci('instream'),
      ci('outstream'), ci('httpclient'), ci('httpcontent'), ci('httpheaders'), ci('httprequestmessage'),
      ci('httpresponsemessage'), ci('notification'), ci('filterpagebuilder'), ci('tablefilter'),
      ci('tableconnectiontype'), ci('xmldocument'), ci('xmlelement'), ci('xmlnode'), ci('xmlnodelist'),
      ci('xmlattribute'), ci('errorinfo'), ci('sessionsettings'), ci('file'), ci('fileupload'),
      ci('moduleinfo'), ci('verbosity'), ci('datatransfer'), ci('version'), ci('webserviceactioncontext'),
    ),

    option_type: $ => seq($.option_keyword, optional($.option_member_list)),

    // A name, a dotted name whose every part is the reference, or an integer.
    _type_reference: $ => choice(
      field('reference', $.integer),
      seq(
        field('reference', $._identifier_or_quoted),
        repeat(seq('.', field('reference', $._identifier_or_quoted))),
      ),
    ),

    record_type: $ => seq($.record_keyword, $._type_reference, optional($.temporary_keyword)),

    dotnet_type: $ => seq($.dotnet_keyword, choice(field('reference', $.string_literal), $._type_reference)),

    object_reference_type: $ => seq(
      field('object_type', choice(
        $.codeunit_keyword,
        $.page_keyword,
        $.report_keyword,
        $.query_keyword,
        $.xmlport_keyword,
        $.enum_keyword,
        $.interface_keyword,
        $.controladdin_keyword,
        $.testpage_keyword,
        $.testrequestpage_keyword,
      )),
      $._type_reference,
    ),

    array_type: $ => seq(
      $.array_keyword, '[',
      condList(field('sizes', $.integer), $.preproc_conditional_array_dimensions),
      ']', $.of_keyword,
      field('element_type', $.type_specification),
    ),

    list_type: $ => seq(
      $.list_keyword, $.of_keyword, '[', field('element_type', $.type_specification), ']',
    ),

    dictionary_type: $ => seq(
      $.dictionary_keyword, $.of_keyword, '[',
      field('key_type', $.type_specification), ',',
      field('value_type', $.type_specification), ']',
    ),

    dotnet_body: $ => repeat1($.assembly_declaration),

    assembly_declaration: $ => seq(
      $.assembly_keyword, '(',
      field('name', choice($.dotnet_assembly_name, $.quoted_identifier, $.string_literal)),
      ')', '{', optional(field('body', $.assembly_body)), '}',
    ),

    assembly_body: $ => repeat1(choice($.property, $.type_declaration, $.empty_statement)),

    type_declaration: $ => seq(
      $.type_keyword, '(',
      field('dotnet_type', choice($.dotnet_assembly_name, $.quoted_identifier, $.string_literal)),
      ';',
      field('al_name', choice($.identifier, $.quoted_identifier, $.string_literal)),
      ')',
      $._declaration_body_block,
    ),

    dotnet_assembly_name: $ => /[A-Za-z_\p{Lu}\p{Ll}\p{Lt}\p{Lm}\p{Lo}][A-Za-z_0-9\p{Lu}\p{Ll}\p{Lt}\p{Lm}\p{Lo}\p{Nl}\p{Nd}\p{No}]*(\.[A-Za-z_\p{Lu}\p{Ll}\p{Lt}\p{Lm}\p{Lo}][A-Za-z_0-9\p{Lu}\p{Ll}\p{Lt}\p{Lm}\p{Lo}\p{Nl}\p{Nd}\p{No}]*)*/,

    enum_value_declaration: $ => seq(
      $.value_keyword, '(',
      field('value_id', $.integer), ';',
      field('value_name', choice($._identifier_or_quoted, $.string_literal)),
      ')',
      $._declaration_body_block,
    ),

    // ---- table sections ----
    fields_section: $ => seq($.fields_keyword, '{', optional(field('body', $.fields_body)), '}'),

    fields_body: $ => repeat1(choice(
      $.field_declaration,
      $.attribute_item,
      $.modify_modification,
      $.preproc_conditional_fields,
      $.preproc_split_table_field,
      $.preproc_split_table_field_open,
    )),

    field_declaration: $ => seq(
      $.field_keyword, '(',
      field('id', $.integer), ';',
      field('name', $._identifier_or_quoted), ';',
      field('type', $.type_specification),
      ')',
      optional(seq(repeat($.preproc_pragma_only), $._declaration_body_block)),
    ),

    keys_section: $ => seq($.keys_keyword, '{', optional(field('body', $.keys_body)), '}'),

    keys_body: $ => repeat1(choice(
      $.key_declaration,
      $.attribute_item,
      $.preproc_conditional_keys,
      $.preproc_split_key,
    )),

    key_declaration: $ => seq(
      $.key_keyword, '(',
      field('name', $._identifier_or_quoted), ';',
      field('fields', $.field_list),
      ')',
      optional($._declaration_body_block),
    ),

    field_list: $ => condList($._identifier_or_quoted, $.preproc_conditional_field_list_items),

    fieldgroups_section: $ => seq($.fieldgroups_keyword, '{', optional(field('body', $.fieldgroups_body)), '}'),

    fieldgroups_body: $ => repeat1(choice(
      $.fieldgroup_declaration,
      $.addfirst_fieldgroup_modification,
      $.addlast_fieldgroup_modification,
      $.preproc_conditional_fieldgroups,
    )),

    fieldgroup_declaration: $ => seq(
      $.fieldgroup_keyword, '(',
      field('name', $._identifier_or_quoted), ';',
      field('fields', $.field_list),
      ')',
      optional($._declaration_body_block),
    ),

    addfirst_fieldgroup_modification: $ => seq(
      $.addfirst_keyword, '(',
      field('target', $._identifier_or_quoted), ';',
      field('fields', $.field_list),
      ')',
      optional(seq('{', '}')),
    ),

    addlast_fieldgroup_modification: $ => seq(
      $.addlast_keyword, '(',
      field('target', $._identifier_or_quoted), ';',
      optional(field('fields', $.field_list)),
      ')',
      optional(seq('{', '}')),
    ),

    // ---- page layout ----
    layout_section: $ => seq($.layout_keyword, '{', optional(field('body', $.layout_body)), '}'),

    layout_body: $ => repeat1($._layout_element),

    _layout_element: $ => choice(...layoutElements($)),

    // The closing brace may stand inside an #if group instead.
    _layout_brace_close: $ => choice('}', $.preproc_split_brace_close, $.preproc_split_brace_close_if_only),

    area_section: $ => seq(
      $.area_keyword, '(',
      field('type', choice(
        $.content_keyword,
        $.factboxes_keyword,
        $.rolecenter_keyword,
        $.prompt_keyword,
        $.prompting_keyword,
        $.promptoptions_keyword,
        $.systemactions_keyword,
        $.processing_keyword,
        $.identifier,
      )),
      ')', '{', optional(field('body', $.layout_body)), $._layout_brace_close,
    ),

    group_section: $ => seq($.group_keyword, $._layout_container),

    repeater_section: $ => seq($.repeater_keyword, $._layout_container),

    cuegroup_section: $ => seq($.cuegroup_keyword, $._layout_container),

    fixed_section: $ => seq($.fixed_keyword, $._layout_container),

    grid_section: $ => seq($.grid_keyword, $._layout_container),

    _layout_container: $ => seq(
      '(', field('name', $._identifier_or_quoted), ')',
      '{', optional(field('body', $.layout_container_body)),
      choice('}', $.preproc_split_container_reopen),
    ),

    layout_container_body: $ => repeat1(choice(
      ...members(layoutElements($), declarationMembers($)),
      $.preproc_conditional_layout_mixed,
    )),

    page_field: $ => seq(
      $.field_keyword, '(',
      field('name', $._identifier_or_quoted), ';',
      field('source', $._expression),
      ')',
      optional($._declaration_body_block),
    ),

    part_section: $ => seq($.part_keyword, $._part_header, $._declaration_body_block),

    systempart_section: $ => seq($.systempart_keyword, $._part_header, $._declaration_body_block),

    chartpart_section: $ => seq($.chartpart_keyword, $._part_header, $._declaration_body_block),

    usercontrol_section: $ => seq($.usercontrol_keyword, $._part_header, $._declaration_body_block),

    _part_header: $ => seq(
      '(', field('name', $._identifier_or_quoted), ';',
      field('source', $._identifier_or_quoted), ')',
    ),

    label_section: $ => seq(
      $.label_keyword, '(', field('name', $._identifier_or_quoted), ')',
      $._declaration_body_block,
    ),

    addfirst_modification: $ => seq($.addfirst_keyword, $._layout_modification),

    addlast_modification: $ => seq($.addlast_keyword, $._layout_modification),

    addafter_modification: $ => seq($.addafter_keyword, $._layout_modification),

    addbefore_modification: $ => seq($.addbefore_keyword, $._layout_modification),

    _layout_modification: $ => seq(
      '(', field('target', $._identifier_or_quoted), ')',
      '{', optional(field('body', $.layout_body)), $._layout_brace_close,
    ),

    modify_modification: $ => seq(
      $.modify_keyword, '(', field('target', $._identifier_or_quoted), ')',
      $._declaration_body_block,
    ),

    movefirst_modification: $ => seq($.movefirst_keyword, $._move_arguments),

    movelast_modification: $ => seq($.movelast_keyword, $._move_arguments),

    moveafter_modification: $ => seq($.moveafter_keyword, $._move_arguments),

    movebefore_modification: $ => seq($.movebefore_keyword, $._move_arguments),

    // Either target ";" element names, or an optional target followed by
    // #if groups whose arms hold the separators and names.
    _move_arguments: $ => seq(
      '(',
      choice(
        seq(
          field('target', $._identifier_or_quoted), ';',
          commaSep1(choice(
            field('element', $._identifier_or_quoted),
            $.preproc_conditional_move_elements,
          )),
        ),
        seq(
          optional(field('target', $._identifier_or_quoted)),
          repeat1(choice(
            $.preproc_conditional_move_args,
            field('element', $._identifier_or_quoted),
            ',',
            ';',
          )),
        ),
      ),
      ')',
    ),

    // ---- page actions ----
    actions_section: $ => seq($.actions_keyword, '{', optional(field('body', $.action_body)), '}'),

    action_body: $ => repeat1($._action_member),

    _action_member: $ => choice(...actionMembers($)),

    action_area_section: $ => seq(
      $.area_keyword, '(',
      field('type', choice(
        $.creation_keyword,
        $.embedding_keyword,
        $.navigation_keyword,
        $.processing_keyword,
        $.promoted_keyword,
        $.promptguide_keyword,
        $.prompting_keyword,
        $.reporting_keyword,
        $.sections_keyword,
        $.systemactions_keyword,
        $.identifier,
      )),
      ')', '{', optional(field('body', $.action_body)), '}',
    ),

    action_group_section: $ => seq(
      $.group_keyword, '(', field('name', $._identifier_or_quoted), ')',
      '{', optional(field('body', $.action_group_body)), '}',
    ),

    action_group_body: $ => repeat1(choice(...members(actionMembers($), declarationMembers($)))),

    action_declaration: $ => seq($.action_keyword, $._named_block),

    systemaction_declaration: $ => seq($.systemaction_keyword, $._named_block),

    fileuploadaction_declaration: $ => seq($.fileuploadaction_keyword, $._named_block),

    customaction_declaration: $ => seq($.customaction_keyword, $._named_block),

    _named_block: $ => seq(
      '(', field('name', $._identifier_or_quoted), ')',
      $._declaration_body_block,
    ),

    separator_action: $ => seq(
      $.separator_keyword,
      optional(seq('(', field('name', $._identifier_or_quoted), ')')),
      $._declaration_body_block,
    ),

    actionref_declaration: $ => seq(
      $.actionref_keyword, '(',
      field('promoted_name', $._identifier_or_quoted), ';',
      field('action_name', $._identifier_or_quoted), ')',
      $._declaration_body_block,
    ),

    addfirst_action_modification: $ => seq($.addfirst_keyword, $._action_modification),

    addlast_action_modification: $ => seq($.addlast_keyword, $._action_modification),

    addafter_action_modification: $ => seq($.addafter_keyword, $._action_modification),

    addbefore_action_modification: $ => seq($.addbefore_keyword, $._action_modification),

    _action_modification: $ => seq(
      '(', field('target', $._identifier_or_quoted), ')',
      '{', optional(field('body', $.action_body)), '}',
    ),

    modify_action_modification: $ => seq(
      $.modify_keyword, '(', field('target', $._identifier_or_quoted), ')',
      $._declaration_body_block,
    ),

    // ---- views ----
    views_section: $ => seq($.views_keyword, '{', optional(field('body', $.views_body)), '}'),

    views_body: $ => repeat1(choice(
      $.view_definition,
      $.addfirst_views_modification,
      $.addlast_views_modification,
      $.addafter_views_modification,
      $.addbefore_views_modification,
      $.addfirst_modification,
      $.addlast_modification,
      $.addafter_modification,
      $.addbefore_modification,
      $.modify_modification,
    )),

    view_definition: $ => seq($.view_keyword, $._named_block),

    addfirst_views_modification: $ => seq(
      $.addfirst_keyword, '{', optional(field('body', $.views_mod_body)), '}',
    ),

    addlast_views_modification: $ => seq(
      $.addlast_keyword, '{', optional(field('body', $.views_mod_body)), '}',
    ),

    addafter_views_modification: $ => seq(
      $.addafter_keyword, '(', field('target', $._identifier_or_quoted), ')',
      '{', optional(field('body', $.views_mod_body)), '}',
    ),

    addbefore_views_modification: $ => seq(
      $.addbefore_keyword, '(', field('target', $._identifier_or_quoted), ')',
      '{', optional(field('body', $.views_mod_body)), '}',
    ),

    views_mod_body: $ => repeat1($.view_definition),

    analysisviews_section: $ => seq(
      $.analysisviews_keyword, '{', optional(field('body', $.analysisviews_body)), '}',
    ),

    analysisviews_body: $ => repeat1($.analysisview_declaration),

    analysisview_declaration: $ => seq($.analysisview_keyword, $._named_block),

    // ---- reports ----
    dataset_section: $ => seq($.dataset_keyword, '{', optional(field('body', $.dataset_body)), '}'),

    dataset_body: $ => repeat1(choice(
      $.report_dataitem,
      $.add_dataset_modification,
      $.addfirst_dataset_modification,
      $.addlast_dataset_modification,
      $.addafter_dataset_modification,
      $.addbefore_dataset_modification,
      $.attribute_item,
      $.modify_modification,
      $.preproc_conditional_dataset,
      $.preproc_split_report_dataitem_header,
      $.preproc_split_report_dataitem_open_over_endif,
    )),

    report_dataitem: $ => seq(
      $.dataitem_keyword, '(',
      field('name', $._identifier_or_quoted), ';',
      $._dataitem_table_name,
      ')',
      '{', optional(field('body', $.report_body)),
      choice('}', $.preproc_split_report_brace_close),
    ),

    // An integer, or a dotted name whose every part is the table name.
    _dataitem_table_name: $ => choice(
      field('table_name', $.integer),
      seq(
        field('table_name', $._identifier_or_quoted),
        repeat(seq('.', field('table_name', $._identifier_or_quoted))),
      ),
    ),

    report_body: $ => repeat1(choice(
      $.report_dataitem,
      $.report_column,
      $._declaration_member,
      $.preproc_conditional_report,
      $.preproc_split_report_dataitem_header,
      $.preproc_split_report_dataitem_open_over_endif,
    )),

    report_column: $ => seq(
      $.column_keyword, '(',
      field('name', $._identifier_or_quoted), ';',
      field('source', $._expression), ')',
      $._declaration_body_block,
    ),

    add_dataset_modification: $ => seq(
      $.add_keyword, '(', field('target', $._identifier_or_quoted), ')',
      $._dataset_mod_block,
    ),

    addfirst_dataset_modification: $ => seq(
      $.addfirst_keyword,
      optional(seq('(', field('target', $._identifier_or_quoted), ')')),
      $._dataset_mod_block,
    ),

    addlast_dataset_modification: $ => seq(
      $.addlast_keyword, '(', field('target', $._identifier_or_quoted), ')',
      $._dataset_mod_block,
    ),

    addafter_dataset_modification: $ => seq(
      $.addafter_keyword, '(', field('target', $._identifier_or_quoted), ')',
      $._dataset_mod_block,
    ),

    addbefore_dataset_modification: $ => seq(
      $.addbefore_keyword, '(', field('target', $._identifier_or_quoted), ')',
      $._dataset_mod_block,
    ),

    _dataset_mod_block: $ => seq('{', optional(field('body', $.dataset_mod_body)), '}'),

    dataset_mod_body: $ => repeat1(choice(
      $.report_dataitem,
      $.report_column,
      $._declaration_member,
      $.preproc_split_report_dataitem_header,
      $.preproc_split_report_dataitem_open_over_endif,
    )),

    requestpage_section: $ => seq($.requestpage_keyword, $._declaration_body_block),

    rendering_section: $ => seq(
      $.rendering_keyword, '{', optional(field('body', $.rendering_body)), '}',
    ),

    rendering_body: $ => repeat1(choice($.rendering_layout, $.preproc_conditional_rendering)),

    rendering_layout: $ => seq($.layout_keyword, $._named_block),

    labels_section: $ => seq($.labels_keyword, '{', optional(field('body', $.labels_body)), '}'),

    labels_body: $ => repeat1(choice($.label_declaration, $.preproc_conditional_labels)),

    // #if groups may supply the value, the attributes with their commas, or both.
    label_declaration: $ => seq(
      field('name', $.identifier), '=',
      choice(
        seq(
          field('value', choice($.string_literal, $.verbatim_string)),
          repeat(choice(seq(',', $._label_declaration_attribute), $.preproc_conditional_report_label_attributes)),
        ),
        seq(
          $.preproc_conditional_report_label_attributes,
          repeat(choice(seq(',', $._label_declaration_attribute), $.preproc_conditional_report_label_attributes)),
        ),
      ),
      optional(','),
      ';',
    ),

    _label_declaration_attribute: $ => choice(
      seq($.comment_keyword, '=', field('comment', $.string_literal)),
      seq($.locked_keyword, '=', field('locked', $.boolean)),
      seq($.maxlength_keyword, '=', field('maxlength', $.integer)),
    ),

    // ---- queries ----
    elements_section: $ => seq($.elements_keyword, '{', optional(field('body', $.elements_body)), '}'),

    elements_body: $ => repeat1($.query_dataitem),

    query_dataitem: $ => seq(
      $.dataitem_keyword, '(',
      field('name', $._identifier_or_quoted), ';',
      $._dataitem_table_name,
      ')',
      '{', optional(field('body', $.query_body)), '}',
    ),

    query_body: $ => repeat1(choice(
      $.query_dataitem,
      $.query_column,
      $.query_filter,
      $._declaration_member,
      $.preproc_conditional_query,
    )),

    query_column: $ => seq(
      $.column_keyword, '(',
      field('name', $._identifier_or_quoted),
      optional(seq(';', field('field_name', $._identifier_or_quoted))),
      ')',
      $._declaration_body_block,
    ),

    query_filter: $ => seq(
      $.filter_keyword, '(',
      field('name', $._identifier_or_quoted), ';',
      field('field_name', $._identifier_or_quoted), ')',
      $._declaration_body_block,
    ),

    // ---- xml ports ----
    schema_section: $ => seq($.schema_keyword, '{', optional(field('body', $.schema_body)), '}'),

    schema_body: $ => repeat1($.xmlport_element),

    xmlport_element: $ => seq(
      field('element_type', choice($.tableelement_keyword, $.fieldelement_keyword, $.textelement_keyword)),
      '(',
      field('name', $._identifier_or_quoted),
      optional(seq(';', field('source', $._expression))),
      ')',
      '{', optional(field('body', $.xmlport_body)), '}',
    ),

    xmlport_body: $ => repeat1(choice(
      $.xmlport_element,
      $.xmlport_attribute,
      $._declaration_member,
      $.preproc_conditional_xmlport,
    )),

    xmlport_attribute: $ => seq(
      field('attribute_type', choice($.fieldattribute_keyword, $.textattribute_keyword)),
      '(',
      field('name', $._identifier_or_quoted),
      optional(seq(';', field('source', $._expression))),
      ')',
      $._declaration_body_block,
    ),

    // ---- variables ----
    var_section: $ => seq(
      optional(choice($.local_keyword, $.protected_keyword)),
      $.var_keyword,
      optional(field('body', $.var_body)),
    ),

    var_body: $ => repeat1(choice($.variable_declaration, $.var_attribute_item, $.preproc_conditional_var)),

    var_attribute_item: $ => seq($.var_attribute_open, field('attribute', $.attribute_content), ']'),

    variable_declaration: $ => choice(
      seq(
        condList(field('name', $._declaration_name), $.preproc_conditional_var_names),
        ':', field('type', $.type_specification), ';',
      ),
      seq(
        field('name', $._identifier_or_quoted), ':',
        field('type', alias(ci('textconst'), $.basic_type)),
        $.ml_value_list, ';',
      ),
      seq(
        field('name', $._identifier_or_quoted), ':',
        field('type', alias(ci('label'), $.basic_type)),
        choice(
          seq(
            field('value', choice($.string_literal, $.verbatim_string)),
            repeat(choice(seq(',', $.label_attribute), $.preproc_conditional_label_attributes)),
          ),
          seq(
            $.preproc_conditional_label_attributes,
            repeat(choice(seq(',', $.label_attribute), $.preproc_conditional_label_attributes)),
          ),
        ),
        ';',
      ),
    ),

    label_attribute: $ => seq(
      field('name', $.identifier), '=',
      field('value', choice($.boolean, $.integer, $.string_literal)),
    ),

    // ---- attributes ----
    attribute_item: $ => seq('[', field('attribute', $.attribute_content), ']'),

    attribute_content: $ => seq(
      field('name', $.identifier),
      optional(field('arguments', $.attribute_arguments)),
    ),

    attribute_arguments: $ => seq('(', optional($.attribute_argument_list), ')'),

    attribute_argument_list: $ => condList(choice(
      $.integer,
      $.string_literal,
      $.boolean,
      $._identifier_or_quoted,
      $.member_expression,
      $.qualified_enum_value,
      $.database_reference,
    ), $.preproc_conditional_attribute_args),

    // ---- routines ----
    procedure: $ => seq(
      optional(choice(field('modifier', $.procedure_modifier), $.preproc_conditional_modifier)),
      $.procedure_keyword,
      field('name', $._identifier_or_quoted),
      '(', optional(field('parameters', $.parameter_list)), ')',
      optional(choice(
        seq(':', field('return_type', $.type_specification)),
        seq(field('return_value', $._identifier_or_quoted), ':', field('return_type', $.type_specification)),
        $.preproc_conditional_return,
        seq(field('return_value', $._identifier_or_quoted), ':', $.preproc_conditional_return_type),
      )),
      choice($._procedure_body, $.preproc_split_procedure_body, $.preproc_split_complete_body),
    ),

    _procedure_body: $ => seq(
      optional(';'),
      repeat($.preproc_pragma_only),
      optional(seq(
        choice($.var_section, $.preproc_conditional_var_block),
        repeat(seq(repeat($.preproc_pragma_only), choice($.var_section, $.preproc_conditional_var_block))),
      )),
      field('body', $.code_block),
      optional(';'),
    ),

    procedure_modifier: $ => choice($.local_keyword, $.internal_keyword, $.protected_keyword),

    // Parameters are separated by ";" as written in real code; "," is
    // accepted as well.
    parameter_list: $ => condList($.parameter, $.preproc_conditional_parameters, choice(';', ',')),

    parameter: $ => seq(
      optional(field('modifier', $.var_keyword)),
      field('name', $._declaration_name), ':',
      field('type', $.type_specification),
    ),

    trigger_declaration: $ => seq(
      $.trigger_keyword,
      field('name', choice($._identifier_or_quoted, $.member_trigger_name)),
      '(', optional(field('parameters', $.parameter_list)), ')',
      optional($._return_part),
      $._procedure_body,
    ),

    _return_part: $ => choice(
      seq(':', field('return_type', $.type_specification)),
      seq(field('return_value', $._identifier_or_quoted), ':', field('return_type', $.type_specification)),
    ),

    member_trigger_name: $ => seq(
      field('object', $._identifier_or_quoted), '::', field('member', $._identifier_or_quoted),
    ),

    event_declaration: $ => seq(
      $.event_keyword, field('name', $._identifier_or_quoted),
      '(', optional(field('parameters', $.parameter_list)), ')',
      optional(';'),
    ),

    interface_procedure: $ => prec.dynamic(-1, seq(
      $.procedure_keyword, field('name', $._identifier_or_quoted),
      '(', optional(field('parameters', $.parameter_list)), ')',
      optional($.interface_procedure_suffix),
    )),

    interface_procedure_suffix: $ => choice(';', seq($._return_part, optional(';'))),

    // ---- conditional groups of whole constructs ----
    ...grouped('preproc_conditional_object', $ => choice(
      $.namespace_declaration,
      $.using_statement,
      $._object,
      $.preproc_conditional_object,
      $.preproc_split_declaration,
    )),

    // ---- constructs split between the arms of a group ----
    preproc_split_declaration: $ => seq(
      $.preproc_if, $._object_header,
      repeat(seq($.preproc_elif, $._object_header)),
      optional(seq($.preproc_else, choice(
        $._object_header,
        seq($.preproc_if, $._object_header,
          repeat(seq(choice($.preproc_elif, $.preproc_else), $._object_header)),
          $.preproc_endif),
      ))),
      $.preproc_endif,
      $._declaration_body_block,
    ),

    ...grouped('preproc_conditional_controladdin', $ => choice(
      $._declaration_member,
      $.interface_procedure,
      $.preproc_conditional_controladdin,
    )),

    preproc_conditional_extends: $ => listGroup($, 'extends'),

    ...listArms('extends', $ => field('extends_interface', choice($._identifier_or_quoted, $.qualified_name))),

    // ---- conditional groups inside comma-separated lists ----
    preproc_conditional_implements: $ => listGroup($, 'implements'),

    ...listArms('implements', $ => field('interface', choice($._identifier_or_quoted, $.qualified_name))),

    // Relation expressions, where clauses, else parts and ";" per arm.
    ...grouped('preproc_conditional_table_relation', $ => choice(
      $.table_relation_expression,
      $.where_clause,
      $.else_table_relation_fragment,
      ';',
    )),

    // The permissions property begins differently per arm; its list goes on
    // after the group.
    preproc_split_permissions_property: $ => seq(
      $._split_permissions_head,
      field('value', $.tabledata_permission_list), ';',
    ),

    preproc_conditional_caption_subfields: $ => prec.dynamic(-1, listGroup($, 'caption_subfields')),

    ...listArms('caption_subfields', $ => seq($.property_name, '=', choice($.boolean, $.integer, $.string_literal))),

    preproc_conditional_ml_pairs: $ => prec.dynamic(-1, listGroup($, 'ml_pairs')),

    ...listArms('ml_pairs', $ => $.ml_value_pair),

    preproc_conditional_namespace_pairs: $ => prec.dynamic(-1, listGroup($, 'namespace_pairs')),

    ...listArms('namespace_pairs', $ => $.namespace_pair),

    preproc_conditional_where: $ => listGroup($, 'where'),

    ...listArms('where', $ => $.where_condition),

    preproc_conditional_sorting_fields: $ => listGroup($, 'sorting_fields'),

    ...listArms('sorting_fields', $ => $._identifier_or_quoted),

    preproc_conditional_link_values: $ => listGroup($, 'link_values'),

    ...listArms('link_values', $ => $.link_value),

    preproc_conditional_permissions: $ => listGroup($, $.tabledata_permission),

    preproc_conditional_order_by_fields: $ => listGroup($, 'order_by_fields'),

    ...listArms('order_by_fields', $ => $._identifier_or_quoted),

    preproc_conditional_impl_values: $ => listGroup($, 'impl_values'),

    ...listArms('impl_values', $ => $.implementation_value),

    ...grouped('preproc_conditional_option_members', $ => choice(
      $.option_member, ',', $.preproc_conditional_option_members,
    ), -1),

    ...grouped('preproc_conditional_fields', $ => choice(
      $.field_declaration,
      $.attribute_item,
      $.modify_modification,
      $.preproc_conditional_fields,
    )),

    // The field's braces open inside the arms and close after the group.
    preproc_split_table_field_open: $ => seq(
      $._split_table_field_open,
      optional(field('body', $.declaration_body)), '}',
    ),

    ...grouped('preproc_conditional_table_field_open', $ => $._table_field_open),

    preproc_split_key: $ => seq(
      $._split_key_header,
      $._declaration_body_block,
    ),

    ...grouped('preproc_conditional_keys', $ => choice(
      $.key_declaration,
      $.attribute_item,
      $.preproc_conditional_keys,
    )),

    preproc_conditional_field_list_items: $ => listGroup($, 'field_list'),

    ...listArms('field_list', $ => $._identifier_or_quoted),

    ...grouped('preproc_conditional_fieldgroups', $ => choice(
      $.fieldgroup_declaration,
      $.addfirst_fieldgroup_modification,
      $.addlast_fieldgroup_modification,
      $.preproc_conditional_fieldgroups,
    )),

    preproc_conditional_array_dimensions: $ => listGroup($, 'array_dimensions'),

    ...listArms('array_dimensions', $ => field('sizes', $.integer)),

    ...grouped('preproc_conditional_labels', $ => choice($.label_declaration, $.preproc_conditional_labels)),

    // The label's value, its attributes with their commas, or both.
    ...grouped('preproc_conditional_report_label_attributes', $ => choice(
      field('value', choice($.string_literal, $.verbatim_string)),
      ',',
      $._label_declaration_attribute,
      $.preproc_conditional_report_label_attributes,
    )),

    // The closing brace of an area or layout modification inside the arms.
    preproc_split_brace_close: $ => seq(
      $.preproc_if, repeat($._layout_element), '}',
      $.preproc_else, repeat($._layout_element), '}',
      $.preproc_endif,
    ),

    preproc_split_brace_close_if_only: $ => seq(
      $.preproc_if, repeat($._layout_element), '}', $.preproc_endif,
    ),

    preproc_split_part: $ => seq(
      $._split_part_section_header,
      $._declaration_body_block,
    ),

    preproc_split_field: $ => seq(
      $._split_page_field_header,
      optional(seq('{', optional(field('body', $.declaration_body)), '}')),
    ),

    preproc_split_table_field: $ => seq(
      $._split_table_field_header,
      optional($._declaration_body_block),
    ),

    preproc_split_modify: $ => seq(
      $._split_modify_header,
      $._declaration_body_block,
    ),

    preproc_conditional_move_elements: $ => listGroup($, 'move_elements'),

    ...listArms('move_elements', $ => field('element', $._identifier_or_quoted)),

    ...grouped('preproc_conditional_move_args', $ => choice(
      field('element', $._identifier_or_quoted), ',', ';',
    )),

    ...grouped('preproc_conditional_dataset', $ => choice(
      $.report_dataitem,
      $.add_dataset_modification,
      $.addfirst_dataset_modification,
      $.addlast_dataset_modification,
      $.addafter_dataset_modification,
      $.addbefore_dataset_modification,
      $.preproc_conditional_dataset,
    )),

    preproc_split_report_dataitem_header: $ => seq(
      $._split_report_dataitem_header,
      '{', optional(field('body', $.report_body)), '}',
    ),

    preproc_split_report_dataitem_open_over_endif: $ => seq(
      $.preproc_if, $._report_dataitem_header,
      '{', optional(field('conditional_body', $.report_body)),
      $.preproc_endif,
      optional(field('shared_body', $.report_body)), '}',
    ),

    preproc_split_report_brace_close: $ => seq(
      $.preproc_if, optional($.report_body), '}',
      optional(seq($.preproc_else, optional($.report_body), '}')),
      $.preproc_endif,
    ),

    ...grouped('preproc_conditional_report', $ => choice(
      $.report_dataitem,
      $.report_column,
      $._declaration_member,
      $.preproc_conditional_report,
    )),

    ...grouped('preproc_conditional_rendering', $ => choice($.rendering_layout, $.preproc_conditional_rendering)),

    ...grouped('preproc_conditional_query', $ => choice(
      $.query_dataitem,
      $.query_column,
      $.query_filter,
      $._declaration_member,
      $.preproc_conditional_query,
    )),

    ...grouped('preproc_conditional_xmlport', $ => choice(
      $.xmlport_element,
      $.xmlport_attribute,
      $._declaration_member,
      $.preproc_conditional_xmlport,
    )),

    ...grouped('preproc_conditional_return', $ => $._return_part),

    ...grouped('preproc_conditional_return_type', $ => field('return_type', $.type_specification)),

    // Each arm opens the block differently; the rest of it is shared.
    preproc_split_procedure_body: $ => seq(
      $.preproc_if,
      optional($.var_section), $.begin_keyword, optional(field('body', $.statement_block)),
      $.preproc_else,
      optional($.var_section), $.begin_keyword, optional(field('body', $.statement_block)),
      $.preproc_endif,
      optional(field('body', $.statement_block)),
      choice($.end_keyword, $.preproc_split_code_block_end),
      optional(';'),
    ),

    preproc_split_complete_body: $ => seq(
      $.preproc_if, $._complete_body,
      repeat(seq($.preproc_elif, $._complete_body)),
      optional(seq($.preproc_else, $._complete_body)),
      $.preproc_endif,
    ),

    preproc_split_procedure: $ => seq(
      $._split_procedure_header,
      choice($._procedure_body, $.preproc_split_procedure_body, $.preproc_split_complete_body),
    ),

    // ---- groups of routine headers and bodies ----
    ...grouped('preproc_conditional_procedure_header', $ => choice($._procedure_header, $.preproc_conditional_procedure_header)),

    preproc_split_procedure_preamble: $ => seq(
      $._split_procedure_preamble,
      field('body', $.code_block), optional(';'),
    ),

    ...grouped('preproc_conditional_procedure_preamble', $ => choice(
      $._procedure_preamble,
      $.preproc_conditional_procedure_preamble,
    )),

    // ---- conditional groups of routine headers and expressions ----
    ...grouped('preproc_conditional_modifier', $ => choice(
      field('modifier', $.procedure_modifier),
      $.preproc_conditional_modifier,
    )),

    preproc_conditional_parameters: $ => listGroup($, 'parameters'),

    ...listArms('parameters', $ => $.parameter, () => choice(';', ',')),

    preproc_split_block_end_in_else: $ => seq(
      $.preproc_if, optional($.statement_block),
      $.preproc_else, optional($.statement_block),
      $.end_keyword, optional(';'),
      $.preproc_endif,
    ),

    preproc_split_block_close_after_endif: $ => seq(
      $.preproc_endif, $._block_close,
    ),

    preproc_split_else_begin_over_endif: $ => seq(
      $.preproc_if, optional($.statement_block),
      choice($.end_keyword, $.preproc_split_end),
      $.else_keyword,
      choice($.begin_keyword, $.preproc_split_begin),
      optional($.statement_block),
      $.preproc_endif,
      $._block_close,
    ),

    preproc_split_trigger_preamble: $ => seq(
      $._split_trigger_preamble,
      field('body', $.code_block), optional(';'),
    ),

    ...grouped('preproc_conditional_trigger_preamble', $ => choice(
      $._trigger_preamble,
      $.preproc_conditional_trigger_preamble,
    )),

    ...grouped('preproc_conditional_var_block', $ => choice(
      $.var_section,
      $.preproc_pragma_only,
      $.preproc_conditional_var_block,
    )),

    // The last declarations of a var section inside an arm, followed in that
    // arm by other members.
    preproc_split_var_section_tail: $ => seq(
      $.preproc_if,
      field('variables', alias($._var_tail, $.var_body)),
      repeat1($._declaration_member),
      repeat(seq(
        choice($.preproc_elif, $.preproc_else),
        optional(field('variables', alias($._var_tail, $.var_body))),
        repeat($._declaration_member),
      )),
      $.preproc_endif,
    ),

    ...grouped('preproc_conditional_var', $ => choice(
      $.variable_declaration,
      $.var_attribute_item,
      $.preproc_conditional_var,
    )),

    preproc_conditional_var_names: $ => prec.dynamic(-1, listGroup($, 'var_names')),

    ...listArms('var_names', $ => field('name', $._declaration_name)),

    ...grouped('preproc_conditional_label_attributes', $ => choice(
      field('value', choice($.string_literal, $.verbatim_string)),
      ',',
      $.label_attribute,
      $.preproc_conditional_label_attributes,
    )),

    preproc_conditional_attribute_args: $ => listGroup($, 'attribute_args'),

    ...listArms('attribute_args', $ => choice(
      $.integer,
      $.string_literal,
      $.boolean,
      $._identifier_or_quoted,
      $.member_expression,
      $.qualified_enum_value,
      $.database_reference,
    )),

    ...grouped('preproc_conditional', $ => $._declaration_member),

    // ---- directives ----
    preproc_if: $ => seq(
      $.preproc_open,
      field('condition', $._preproc_expression),
      $._directive_line_end,
    ),

    ...grouped('preproc_pragma_only', $ => $.preproc_pragma_only),

    _preproc_expression: $ => choice(
      $.identifier,
      $.preproc_not_expression,
      $.preproc_and_expression,
      $.preproc_or_expression,
      $.preproc_parenthesized_expression,
    ),

    preproc_parenthesized_expression: $ => seq('(', $._preproc_expression, ')'),

    preproc_or_expression: $ => prec.left(1, seq($._preproc_expression, word('or'), $._preproc_expression)),

    preproc_and_expression: $ => prec.left(2, seq($._preproc_expression, word('and'), $._preproc_expression)),

    preproc_not_expression: $ => prec(3, seq(word('not'), $._preproc_expression)),

    preproc_elif: $ => seq(
      /#[ \t]*[eE][lL][iI][fF]/,
      field('condition', $._preproc_expression),
      $._directive_line_end,
    ),

    preproc_endif: $ => seq($.preproc_close, $._endif_mark),

    _directive_line_end: $ => choice($._directive_eol, alias($._directive_cr_comment, $.comment)),

    preproc_else: $ => token(seq('#', /[ \t]*/, ci('else'))),

    preproc_close: $ => token(seq('#', /[ \t]*/, ci('endif'))),

    // Whole directive lines without their line end; a word character right
    // after the directive word ends the token there.
    pragma: $ => directiveLine('pragma'),

    preproc_region: $ => directiveLine('region'),

    preproc_endregion: $ => directiveLine('endregion'),

    preproc_define: $ => directiveLine('define'),

    preproc_undef: $ => directiveLine('undef'),

    end_keyword: $ => ci('end'),

    preproc_split_if_statement: $ => prec.right(seq(
      $._split_if_header,
      field('then_branch', $._branch),
      optional(seq($.else_keyword, field('else_branch', $._branch))),
    )),

    preproc_guarded_statement: $ => seq(
      $.preproc_if, optional($._statements_before), $._if_header,
      $.preproc_endif,
      field('then_branch', $._branch),
    ),

    // Read as open only when no other reading exists.
    preproc_split_open_statement: $ => prec.dynamic(-10, seq(
      $._split_open_head_any,
      repeat($.preproc_conditional_statement),
      field('continuation', $._branch),
    )),

    preproc_split_if_else_statement: $ => seq(
      $._split_if_else_heads,
      choice(
        seq($.preproc_endif, field('else_branch', $._branch)),
        $.preproc_fragmented_else_tail,
      ),
    ),

    preproc_split_if_then_begin: $ => seq(
      $.preproc_if, $._if_header, $._block_open, $._block_end_arm,
      $.preproc_endif,
    ),

    preproc_split_if_begin_asymmetric: $ => seq(
      $.preproc_if, $._if_header, $._block_open, optional($.statement_block),
      $.preproc_endif,
      $._block_close,
    ),

    preproc_split_if_then_begin_else_shared: $ => seq(
      $.preproc_if, $._if_header, $._block_open,
      $.preproc_else, $._if_header,
      $.preproc_endif,
      $._block_close,
      optional(seq($.else_keyword, $.code_block)),
    ),

    preproc_split_if_begin_else: $ => seq(
      $.preproc_if, $._if_header, $._block_open,
      $.preproc_else, $._if_header,
      $.preproc_endif,
      optional($.statement_block),
      $._guarded_end,
    ),

    // The first arguments of a call differ per arm.
    preproc_split_call_statement: $ => seq(
      $._split_call_prefix_any,
      commaSep1($._argument), ')',
    ),

    preproc_split_code_block_end: $ => seq(
      $.preproc_if, $._block_end_arm,
      repeat(seq($.preproc_elif, $._block_end_arm)),
      optional(seq($.preproc_else, $._block_end_arm)),
      $.preproc_endif,
    ),

    preproc_split_code_block_over_endif: $ => seq(
      $.preproc_if, $._block_open, optional($.statement_block),
      $.preproc_endif,
      optional($.statement_block),
      $._guarded_end,
    ),

    preproc_fragmented_else_tail: $ => seq(
      $.preproc_split_begin, $.preproc_endif,
      optional($.statement_block), $.end_keyword,
    ),

    // Still to add: the statement separators inside arms and the directive-only
    // group between a then branch and its else.
    ...grouped('preproc_conditional_statement', $ => choice(
      seq($._statement, optional(';')),
      $.empty_statement,
    )),

    ...grouped('preproc_conditional_actions', $ => $._action_member),

    ...grouped('preproc_conditional_layout', $ => $._layout_element),

    ...grouped('preproc_conditional_layout_mixed', $ => choice(
      $._layout_element,
      $._declaration_member,
      $.preproc_conditional_layout_mixed,
    ), -1),

    // One operand per arm, optionally followed by operator-operand pairs.
    ...grouped('preproc_conditional_operand', $ => seq(
      field('operand', $._expression),
    )),

    // Operator-operand pairs that continue the expression before the group.
    ...grouped('preproc_conditional_expression_tail', $ => choice(
      seq(field('operator', $._binary_operator), field('operand', $._expression)),
      seq(field('operator', choice($.is_keyword, $.as_keyword)), field('operand', alias($._cast_type, $.type_specification))),
    ), 1),

    // Unary operators, or an operand and an operator whose right side follows
    // the group.
    ...grouped('preproc_operand_prefix', $ => choice(
      field('operator', choice(word('not'), '-', '+')),
      seq(field('operand', $._expression), field('operator', $._binary_operator)),
    )),

    _binary_operator: $ => choice(
      '*', '/', word('div'), word('mod'), '+', '-', word('and'), word('or'), word('xor'),
      $.comparison_operator, $.in_keyword,
    ),

    // The last branch's body and the case statement's end lie in each arm.
    preproc_split_case_statement_end: $ => seq(
      $.case_keyword, field('expression', $._expression), $.of_keyword,
      optional(field('body', alias($._case_items, $.case_body))),
      $._split_patterns, ':',
      $.preproc_if, $.preproc_split_case_end_branch,
      repeat(seq($.preproc_elif, $.preproc_split_case_end_branch)),
      $.preproc_else, $.preproc_split_case_end_branch,
      $.preproc_endif,
    ),

    preproc_split_case_end_branch: $ => seq(
      field('body', $._branch), optional(';'),
      repeat($.preproc_conditional_case),
      $.end_keyword, ';',
      optional(field('following', $.statement_block)),
    ),

    // The current container closes in the arm and a new one opens whose body
    // continues after the group.
    preproc_split_container_reopen: $ => seq(
      $.preproc_if, '}',
      choice($.group_keyword, $.repeater_keyword, $.cuegroup_keyword, $.fixed_keyword, $.grid_keyword),
      '(', field('name', $._identifier_or_quoted), ')',
      '{', optional(field('body', $.layout_container_body)),
      $.preproc_endif,
      optional(field('body', $.layout_container_body)), '}',
    ),

    ...grouped('preproc_conditional_case', $ => choice(
      $.case_branch,
      $.case_else_branch,
      $.empty_statement,
      $.preproc_conditional_case,
    ), -2),

    // The leading patterns of a case branch differ per arm.
    preproc_split_case_branch: $ => seq(
      $.preproc_if, optional($._split_patterns),
      optional(seq($.preproc_else, optional($._split_patterns))),
      $.preproc_endif,
      $._split_patterns, ':',
      field('body', $._branch), optional(';'),
    ),

    preproc_split_case_extended: $ => seq(
      $._split_case_patterns,
      field('body', $._branch), optional(';'),
    ),

    preproc_conditional_case_patterns: $ => prec.dynamic(-1, listGroup($, 'case_patterns')),

    ...listArms('case_patterns', $ => seq(repeat($.preproc_operand_prefix), field('pattern', $._case_pattern))),

    // The closing parenthesis of an argument list inside both arms.
    preproc_split_paren_close: $ => seq(
      $.preproc_if, $._paren_arm,
      repeat(seq($.preproc_elif, $._paren_arm)),
      $.preproc_else, $._paren_arm,
      $.preproc_endif,
    ),

    preproc_conditional_arguments: $ => listGroup($, 'arguments'),

    ...listArms('arguments', $ => $._argument),

    preproc_conditional_list_elements: $ => listGroup($, 'list_elements'),

    ...listArms('list_elements', $ => choice($._expression, $.range_expression)),

    unary_expression: $ => prec.dynamic(-2, prec(PREC.unary, seq(
      field('operator', choice(word('not'), '-', '+')),
      repeat($.preproc_operand_prefix),
      field('operand', $._expression),
    ))),

    multiplicative_expression: $ => binary($, PREC.multiplicative, choice('*', '/', word('div'), word('mod'))),

    additive_expression: $ => binary($, PREC.additive, choice('+', '-')),

    logical_expression: $ => choice(
      binary($, PREC.and, word('and')),
      binary($, PREC.or, choice(word('or'), word('xor'))),
    ),

    assignment_operator: $ => token(choice(':=', '+=', '-=', '*=', '/=')),

    // ---- blocks and statements ----
    code_block: $ => seq(
      $.begin_keyword,
      optional(field('body', $.statement_block)),
      choice(
        $.end_keyword,
        $.preproc_split_code_block_end,
        $.preproc_split_block_end_in_else,
        $.preproc_split_block_close_after_endif,
        $.preproc_split_else_begin_over_endif,
      ),
    ),

    // Statements separated by ";"; the last one may stand without it, and a
    // lone ";" is an empty statement.
    statement_block: $ => choice(
      seq(
        repeat1(choice(
          seq(reserved('statement', $._statement), ';'),
          $.empty_statement,
          $.preproc_conditional_statement,
        )),
        optional(reserved('statement', $._statement)),
      ),
      reserved('statement', $._statement),
    ),

    empty_statement: $ => ';',

    _statement: $ => choice(
      $.assignment_statement,
      $.call_statement,
      $.call_expression,
      $.member_expression,
      $.if_statement,
      $.case_statement,
      $.for_statement,
      $.foreach_statement,
      $.while_statement,
      $.repeat_statement,
      $.with_statement,
      $.exit_statement,
      $.continue_statement,
      $.break_statement,
      $.asserterror_statement,
      $.code_block,
      $.preproc_conditional_statement,
      $.preproc_split_if_statement,
      $.preproc_guarded_statement,
      $.preproc_split_open_statement,
      $.preproc_split_if_else_statement,
      $.preproc_split_if_then_begin,
      $.preproc_split_if_begin_asymmetric,
      $.preproc_split_if_then_begin_else_shared,
      $.preproc_split_if_begin_else,
      $.preproc_split_call_statement,
      $.preproc_split_code_block_over_endif,
      $.preproc_split_case_statement_end,
    ),

    // A statement that may stand where a body or branch is expected; the
    // empty statement included (an if-then followed by ";").
    _branch: $ => choice($._statement, $.empty_statement),

    assignment_statement: $ => choice(
      prec.dynamic(10, seq(
        field('left', $._assignment_target),
        field('operator', $.assignment_operator),
        repeat($.preproc_operand_prefix),
        field('right', $._expression),
      )),
      // The expression goes on in an #if group after it.
      prec.dynamic(11, seq(
        field('left', $._assignment_target),
        field('operator', $.assignment_operator),
        repeat($.preproc_operand_prefix),
        field('right', $._expression),
        $.preproc_conditional_expression_tail,
      )),
    ),

    _assignment_target: $ => choice(
      $._identifier_or_quoted,
      $.keyword_identifier,
      $.member_expression,
      $.subscript_expression,
      $.call_expression,
      $.qualified_enum_value,
      $.database_reference,
      $.parenthesized_expression,
      $.preproc_conditional_operand,
    ),

    call_statement: $ => field('function', $._identifier_or_quoted),

    if_statement: $ => prec.right(choice(
      prec.dynamic(20, seq(
        $.if_keyword, field('condition', $._expression), $.then_keyword,
        field('then_branch', $._branch),
      )),
      prec.dynamic(30, seq(
        $.if_keyword, field('condition', $._expression), $.then_keyword,
        field('then_branch', $._branch),
        $.else_keyword, field('else_branch', $._branch),
      )),
      prec.dynamic(31, seq(
        $.if_keyword, field('condition', $._expression), $.then_keyword,
        field('then_branch', $._branch),
        alias($._empty_else_group, $.preproc_conditional_statement),
        $.else_keyword, field('else_branch', $._branch),
      )),
    )),

    case_statement: $ => seq(
      $.case_keyword, field('expression', $._expression), $.of_keyword,
      optional(field('body', $.case_body)),
      $.end_keyword,
    ),

    case_body: $ => choice(
      seq(
        repeat1(choice(
          $.case_branch,
          $.preproc_conditional_case,
          $.preproc_split_case_branch,
          $.preproc_split_case_extended,
        )),
        optional($.case_else_branch),
      ),
      $.case_else_branch,
    ),

    case_branch: $ => seq(
      commaSep1(choice(
        seq(repeat($.preproc_operand_prefix), field('pattern', reserved('case_pattern', $._case_pattern))),
        $.preproc_conditional_case_patterns,
      )),
      optional(','),
      ':',
      field('body', $._branch),
      optional(';'),
    ),

    _case_pattern: $ => choice($.range_expression, $._expression),

    case_else_branch: $ => seq($.else_keyword, optional(field('body', $.statement_block))),

    for_statement: $ => seq(
      $.for_keyword,
      field('variable', choice($._identifier_or_quoted, $.member_expression)),
      ':=',
      field('start', $._expression),
      field('direction', choice($.to_keyword, $.downto_keyword)),
      field('end', $._expression),
      $.do_keyword,
      field('body', $._branch),
    ),

    foreach_statement: $ => seq(
      $.foreach_keyword,
      field('variable', $._identifier_or_quoted),
      $.in_keyword,
      field('iterable', $._expression),
      $.do_keyword,
      field('body', $._branch),
    ),

    while_statement: $ => seq(
      $.while_keyword, field('condition', $._expression), $.do_keyword,
      field('body', $._branch),
    ),

    repeat_statement: $ => seq(
      $.repeat_keyword, optional(field('body', $.statement_block)),
      $.until_keyword, field('condition', $._expression),
    ),

    with_statement: $ => seq(
      $.with_keyword, field('record', $._expression), $.do_keyword,
      field('body', $._branch),
    ),

    exit_statement: $ => prec.right(seq(
      $.exit_keyword,
      optional(seq('(', optional(field('return_value', $._expression)), ')')),
    )),

    continue_statement: $ => $.continue_keyword,

    break_statement: $ => $.break_keyword,

    asserterror_statement: $ => prec.right(seq(
      $.asserterror_keyword,
      optional(field('body', $._branch)),
    )),

    // ---- expressions ----
    _expression: $ => choice(
      $.ternary_expression,
      $.logical_expression,
      $.comparison_expression,
      $.additive_expression,
      $.multiplicative_expression,
      $.unary_expression,
      $.in_expression,
      $.is_expression,
      $.as_expression,
      $._postfix_operand,
    ),

    _postfix_operand: $ => choice(
      $.integer,
      $.decimal,
      $.biginteger_literal,
      $.string_literal,
      $.verbatim_string,
      $.date_literal,
      $.time_literal,
      $.datetime_literal,
      $.boolean,
      $._identifier_or_quoted,
      $.keyword_identifier,
      $.parenthesized_expression,
      $.list_literal,
      $.member_expression,
      $.subscript_expression,
      $.call_expression,
      $.qualified_enum_value,
      $.database_reference,
      $.preproc_conditional_operand,
    ),

    keyword_identifier: $ => choice(
      $.action_keyword,
      $.codeunit_keyword,
      $.database_keyword,
      $.dialog_keyword,
      $.enum_keyword,
      $.file_keyword,
      $.page_keyword,
      $.query_keyword,
      $.record_keyword,
      $.report_keyword,
      $.session_keyword,
      $.system_keyword,
      $.xmlport_keyword,
    ),

    member_expression: $ => prec.left(PREC.postfix, seq(
      field('object', $._postfix_operand), '.', field('member', $._member_name),
    )),

    subscript_expression: $ => prec.left(PREC.postfix, seq(
      field('object', $._postfix_operand),
      '[', field('index', $._expression), repeat(seq(',', $._expression)), ']',
    )),

    call_expression: $ => prec.left(PREC.postfix, seq(
      field('function', choice(
        $._identifier_or_quoted,
        $.keyword_identifier,
        $.member_expression,
        $.qualified_enum_value,
        $.subscript_expression,
        $.preproc_conditional_operand,
      )),
      field('arguments', $.argument_list),
    )),

    // The closing parenthesis may stand in each arm of a group, after the
    // arguments the arms share.
    argument_list: $ => seq(
      '(',
      choice(
        seq(optional(commaSep1(choice($._argument, $.preproc_conditional_arguments))), ')'),
        seq(
          optional(seq(commaSep1(choice($._argument, $.preproc_conditional_arguments)), optional(','))),
          $.preproc_split_paren_close,
        ),
      ),
    ),

    _argument: $ => choice($._expression, $.assignment_expression),

    parenthesized_expression: $ => seq('(', choice($._expression, $.assignment_expression), ')'),

    list_literal: $ => seq(
      '[',
      optional(commaSep1(choice($._expression, $.range_expression, $.preproc_conditional_list_elements))),
      ']',
    ),

    range_expression: $ => prec.left(seq(field('left', $._expression), '..', field('right', $._expression))),

    qualified_enum_value: $ => prec.left(PREC.postfix, seq(
      field('enum_type', choice(
        $._identifier_or_quoted,
        $.keyword_identifier,
        $.member_expression,
        $.call_expression,
        $.subscript_expression,
        $.qualified_enum_value,
      )),
      '::',
      field('value', $._identifier_or_quoted),
    )),

    database_reference: $ => seq(
      field('keyword', alias(choice(
        $.database_keyword,
        $.page_keyword,
        $.codeunit_keyword,
        $.report_keyword,
        $.query_keyword,
        $.xmlport_keyword,
      ), $.object_type_keyword)),
      '::',
      field('table_name', choice($._identifier_or_quoted, $.integer)),
    ),

    comparison_expression: $ => binary($, PREC.comparison, $.comparison_operator),

    comparison_operator: $ => choice('=', '>=', '<=', '>', '<', '<>'),

    in_expression: $ => prec.left(PREC.membership, seq(
      field('left', $._expression),
      field('operator', $.in_keyword),
      repeat($.preproc_operand_prefix),
      field('right', choice($.list_literal, $._postfix_operand)),
    )),

    is_expression: $ => prec.left(PREC.membership, seq(
      field('left', $._expression),
      field('operator', $.is_keyword),
      repeat($.preproc_operand_prefix),
      field('right', choice(alias($._cast_type, $.type_specification), $.preproc_conditional_operand)),
    )),

    as_expression: $ => prec.left(PREC.membership, seq(
      field('left', $._expression),
      field('operator', $.as_keyword),
      repeat($.preproc_operand_prefix),
      field('right', choice(alias($._cast_type, $.type_specification), $.preproc_conditional_operand)),
    )),

    // The types accepted after is and as.
    _cast_type: $ => choice(
      $.basic_type,
      $.text_type,
      $.code_type,
      $.record_type,
      $.dotnet_type,
      $.object_reference_type,
      $._identifier_or_quoted,
    ),

    ternary_expression: $ => prec.right(PREC.ternary, seq(
      field('condition', $._expression), '?',
      field('then_value', $._expression), ':',
      field('else_value', choice($._expression, $.assignment_expression)),
    )),

    assignment_expression: $ => prec.dynamic(1, prec.right(PREC.assignment, seq(
      field('left', $._expression),
      field('operator', $.assignment_operator),
      field('right', choice($._expression, $.assignment_expression)),
    ))),

    datetime_literal: $ => token(choice(/[0-9]+DT/, /[0-9]{8}T[0-9]{6}[A-Z]?/)),

    date_literal: $ => /[0-9]+D/,

    time_literal: $ => token(choice(/[0-9]+T/, /[0-9]+\.[0-9]+T/)),

    biginteger_literal: $ => /[0-9]+L/,

    _object_header: $ => choice(
      seq(
        choice(
          $.table_keyword, $.page_keyword, $.report_keyword, $.query_keyword, $.xmlport_keyword,
          $.permissionset_keyword, $.codeunit_keyword, $.enum_keyword,
        ),
        field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
        optional($.implements_clause),
      ),
      seq(
        choice(
          $.tableextension_keyword, $.pageextension_keyword, $.reportextension_keyword,
          $.enumextension_keyword, $.permissionsetextension_keyword,
        ),
        field('object_id', $.integer), field('object_name', $._identifier_or_quoted),
        $.extends_keyword, field('base_object', choice($._identifier_or_quoted, $.qualified_name, $.integer)),
      ),
      seq(
        choice($.profile_keyword, $.entitlement_keyword),
        field('object_name', $._identifier_or_quoted),
      ),
      seq(
        $.profileextension_keyword, field('object_name', $._identifier_or_quoted),
        $.extends_keyword, field('base_object', choice($._identifier_or_quoted, $.qualified_name)),
      ),
      seq(
        $.pagecustomization_keyword, field('object_name', $._identifier_or_quoted),
        $.customizes_keyword, field('target_page', $._identifier_or_quoted),
      ),
    ),

    _permissions_head: $ => seq(
      field('name', $.property_name), '=', field('value', $.tabledata_permission_list),
    ),

    _table_field_header: $ => seq(
      $.field_keyword, '(',
      field('id', $.integer), ';',
      field('name', $._identifier_or_quoted), ';',
      field('type', $.type_specification),
      ')',
    ),

    _table_field_member: $ => choice($.field_declaration, $.attribute_item, $.modify_modification),

    _table_field_open: $ => seq(
      repeat($._table_field_member),
      $._table_field_header, '{', optional(field('body', $.declaration_body)),
    ),

    _key_header: $ => seq(
      $.key_keyword, '(',
      field('name', $._identifier_or_quoted), ';',
      field('fields', $.field_list), ')',
    ),

    _page_field_header: $ => seq(
      $.field_keyword, '(',
      field('name', $._identifier_or_quoted), ';',
      field('source', $._expression), ')',
    ),

    _part_section_header: $ => seq(
      choice($.part_keyword, $.systempart_keyword, $.chartpart_keyword, $.usercontrol_keyword),
      $._part_header,
    ),

    _modify_header: $ => seq($.modify_keyword, '(', field('target', $._identifier_or_quoted), ')'),

    _report_dataitem_header: $ => seq(
      $.dataitem_keyword, '(',
      field('name', $._identifier_or_quoted), ';',
      $._dataitem_table_name, ')',
    ),

    // ---- routine headers split between arms ----
    _procedure_return: $ => choice(
      seq(':', field('return_type', $.type_specification)),
      seq(field('return_value', $._identifier_or_quoted), ':', field('return_type', $.type_specification)),
      $.preproc_conditional_return,
      seq(field('return_value', $._identifier_or_quoted), ':', $.preproc_conditional_return_type),
    ),

    _procedure_header: $ => seq(
      repeat($.attribute_item),
      optional(choice(field('modifier', $.procedure_modifier), $.preproc_conditional_modifier)),
      $.procedure_keyword,
      field('name', $._identifier_or_quoted),
      '(', optional(field('parameters', $.parameter_list)), ')',
      optional($._procedure_return),
    ),

    _var_part: $ => repeat1(choice($.var_section, $.preproc_conditional_var_block, $.preproc_pragma_only)),

    _procedure_preamble: $ => seq($._procedure_header, $._var_part),

    _trigger_header: $ => seq(
      $.trigger_keyword,
      field('name', choice($._identifier_or_quoted, $.member_trigger_name)),
      '(', optional(field('parameters', $.parameter_list)), ')',
      optional($._return_part),
    ),

    _trigger_preamble: $ => seq($._trigger_header, optional($._var_part)),

    _var_tail: $ => repeat1(choice($.variable_declaration, $.var_attribute_item)),

    _complete_body: $ => seq(
      optional($.var_section),
      $.begin_keyword, optional(field('body', $.statement_block)), $.end_keyword,
      optional(';'),
    ),

    // ---- block ends inside groups ----
    _block_end_arm: $ => seq(
      optional($.statement_block),
      choice($.end_keyword, $.preproc_split_end),
      optional(';'),
    ),

    // ---- statements split between arms ----
    _if_header: $ => seq($.if_keyword, field('condition', $._expression), $.then_keyword),

    _block_open: $ => choice($.begin_keyword, $.preproc_split_begin),

    // The statements after the #endif of a block that opened in the arms,
    // and its end.
    _block_close: $ => seq(optional($.statement_block), $.end_keyword),

    // The end of a block that opened before the group, inside a group of its
    // own: end (or a split end) and an optional ";", optionally an #else arm
    // with statements.
    _guarded_end: $ => seq(
      $.preproc_if, choice($.end_keyword, $.preproc_split_end), optional(';'),
      optional(seq($.preproc_else, optional($.statement_block))),
      $.preproc_endif,
    ),

    _statements_before: $ => repeat1(choice(seq($._statement, ';'), $.empty_statement)),

    _open_head: $ => seq(
      optional($._statements_before),
      choice(
        $._if_header,
        seq($._if_header, field('then_branch', $._branch), $.else_keyword),
        $.else_keyword,
      ),
    ),

    _if_else_head: $ => seq($._if_header, field('then_branch', $._branch), $.else_keyword),

    _split_if_else_heads: $ => seq(
      $.preproc_if, $._if_else_head,
      repeat(seq(choice($.preproc_elif, $.preproc_else), $._if_else_head)),
    ),

    _call_prefix: $ => seq(
      field('function', choice($._identifier_or_quoted, $.member_expression)),
      '(', repeat1(seq($._argument, ',')),
    ),

    // A group that holds nothing but directive lines, between a then branch
    // and its else.
    _empty_else_group: $ => seq(
      alias($._empty_else_if, $.preproc_if),
      repeat(seq(choice($.preproc_elif, $.preproc_else))),
      $.preproc_endif,
    ),

    _empty_else_if: $ => seq(
      alias($._preproc_open_empty_else, $.preproc_open),
      field('condition', $._preproc_expression),
      $._directive_line_end,
    ),

    // ---- case statements split between arms ----
    _split_patterns: $ => seq(
      field('pattern', $._case_pattern),
      repeat(seq(',', field('pattern', $._case_pattern))),
      optional(','),
    ),

    _case_item: $ => choice(
      $.case_branch,
      $.preproc_conditional_case,
      $.preproc_split_case_branch,
      $.preproc_split_case_extended,
    ),

    _case_items: $ => repeat1($._case_item),

    _paren_arm: $ => seq(
      optional(seq(optional(','), commaSep1($._argument))),
      ')', optional(';'),
    ),

    // ---- keyword nodes (one per keyword; the object-kind words accept only
    // their listed spellings, every other word any mix of letter case) ----
    if_keyword: $ => alias(ci('if'), 'if'),

    then_keyword: $ => alias(ci('then'), 'then'),

    else_keyword: $ => alias(ci('else'), 'else'),

    case_keyword: $ => alias(ci('case'), 'case'),

    of_keyword: $ => alias(ci('of'), 'of'),

    for_keyword: $ => alias(ci('for'), 'for'),

    foreach_keyword: $ => alias(ci('foreach'), 'foreach'),

    while_keyword: $ => alias(ci('while'), 'while'),

    do_keyword: $ => alias(ci('do'), 'do'),

    repeat_keyword: $ => alias(ci('repeat'), 'repeat'),

    until_keyword: $ => alias(ci('until'), 'until'),

    exit_keyword: $ => alias(ci('exit'), 'exit'),

    continue_keyword: $ => alias(ci('continue'), 'continue'),

    break_keyword: $ => alias(ci('break'), 'break'),

    with_keyword: $ => alias(ci('with'), 'with'),

    asserterror_keyword: $ => alias(ci('asserterror'), 'asserterror'),

    in_keyword: $ => alias(ci('in'), 'in'),

    to_keyword: $ => alias(ci('to'), 'to'),

    downto_keyword: $ => alias(ci('downto'), 'downto'),

    table_keyword: $ => alias(ci('table'), 'table'),

    tableextension_keyword: $ => spellings('tableextension', ['tableextension', 'TABLEEXTENSION', 'Tableextension', 'TableExtension', 'tableExtension']),

    database_keyword: $ => alias(ci('database'), 'database'),

    session_keyword: $ => alias(ci('session'), 'session'),

    dialog_keyword: $ => alias(ci('dialog'), 'dialog'),

    file_keyword: $ => alias(ci('file'), 'file'),

    page_keyword: $ => alias(ci('page'), 'page'),

    pageextension_keyword: $ => spellings('pageextension', ['pageextension', 'PAGEEXTENSION', 'Pageextension', 'PageExtension', 'pageExtension']),

    codeunit_keyword: $ => spellings('codeunit', ['codeunit', 'CODEUNIT', 'Codeunit', 'CodeUnit', 'COdeunit', 'codeUnit']),

    report_keyword: $ => alias(ci('report'), 'report'),

    reportextension_keyword: $ => spellings('reportextension', ['reportextension', 'REPORTEXTENSION', 'Reportextension', 'ReportExtension', 'reportExtension']),

    query_keyword: $ => alias(ci('query'), 'query'),

    xmlport_keyword: $ => spellings('xmlport', ['xmlport', 'XMLPORT', 'Xmlport', 'XMLport', 'XMLPort', 'XmlPort']),

    enum_keyword: $ => spellings('enum', ['enum', 'ENUM', 'Enum', 'eNUM', 'eNum', 'ENum']),

    enumextension_keyword: $ => spellings('enumextension', ['enumextension', 'ENUMEXTENSION', 'Enumextension', 'EnumExtension', 'enumExtension']),

    interface_keyword: $ => alias(ci('interface'), 'interface'),

    controladdin_keyword: $ => spellings('controladdin', ['controladdin', 'CONTROLADDIN', 'Controladdin', 'ControlAddIn', 'ControlAddin', 'controlAddIn', 'controlAddin']),

    dotnet_keyword: $ => spellings('dotnet', ['dotnet', 'DOTNET', 'Dotnet', 'DotNet', 'dotNet']),

    profile_keyword: $ => alias(ci('profile'), 'profile'),

    profileextension_keyword: $ => spellings('profileextension', ['profileextension', 'PROFILEEXTENSION', 'Profileextension', 'ProfileExtension', 'profileExtension']),

    permissionset_keyword: $ => spellings('permissionset', ['permissionset', 'PERMISSIONSET', 'Permissionset', 'PermissionSet', 'permissionSet']),

    permissionsetextension_keyword: $ => spellings('permissionsetextension', ['permissionsetextension', 'PERMISSIONSETEXTENSION', 'Permissionsetextension', 'PermissionSetExtension', 'permissionSetExtension']),

    entitlement_keyword: $ => alias(ci('entitlement'), 'entitlement'),

    pagecustomization_keyword: $ => spellings('pagecustomization', ['pagecustomization', 'PAGECUSTOMIZATION', 'Pagecustomization', 'PageCustomization', 'pageCustomization']),

    namespace_keyword: $ => alias(ci('namespace'), 'namespace'),

    using_keyword: $ => alias(ci('using'), 'using'),

    implements_keyword: $ => alias(ci('implements'), 'implements'),

    extends_keyword: $ => alias(ci('extends'), 'extends'),

    customizes_keyword: $ => alias(ci('customizes'), 'customizes'),

    procedure_keyword: $ => alias(ci('procedure'), 'procedure'),

    trigger_keyword: $ => alias(ci('trigger'), 'trigger'),

    var_keyword: $ => alias(ci('var'), 'var'),

    local_keyword: $ => alias(ci('local'), 'local'),

    internal_keyword: $ => alias(ci('internal'), 'internal'),

    protected_keyword: $ => alias(ci('protected'), 'protected'),

    event_keyword: $ => alias(ci('event'), 'event'),

    temporary_keyword: $ => alias(ci('temporary'), 'temporary'),

    fields_keyword: $ => alias(ci('fields'), 'fields'),

    keys_keyword: $ => alias(ci('keys'), 'keys'),

    key_keyword: $ => alias(ci('key'), 'key'),

    fieldgroups_keyword: $ => alias(ci('fieldgroups'), 'fieldgroups'),

    fieldgroup_keyword: $ => alias(ci('fieldgroup'), 'fieldgroup'),

    actions_keyword: $ => alias(ci('actions'), 'actions'),

    layout_keyword: $ => alias(ci('layout'), 'layout'),

    area_keyword: $ => alias(ci('area'), 'area'),

    group_keyword: $ => alias(ci('group'), 'group'),

    repeater_keyword: $ => alias(ci('repeater'), 'repeater'),

    cuegroup_keyword: $ => alias(ci('cuegroup'), 'cuegroup'),

    fixed_keyword: $ => alias(ci('fixed'), 'fixed'),

    grid_keyword: $ => alias(ci('grid'), 'grid'),

    part_keyword: $ => alias(ci('part'), 'part'),

    systempart_keyword: $ => alias(ci('systempart'), 'systempart'),

    chartpart_keyword: $ => alias(ci('chartpart'), 'chartpart'),

    usercontrol_keyword: $ => alias(ci('usercontrol'), 'usercontrol'),

    dataset_keyword: $ => alias(ci('dataset'), 'dataset'),

    elements_keyword: $ => alias(ci('elements'), 'elements'),

    dataitem_keyword: $ => alias(ci('dataitem'), 'dataitem'),

    column_keyword: $ => alias(ci('column'), 'column'),

    where_keyword: $ => alias($._where_token, 'where'),

    _where_token: $ => ci('where'),

    field_keyword: $ => alias(ci('field'), 'field'),

    const_keyword: $ => alias(ci('const'), 'const'),

    upperlimit_keyword: $ => alias(ci('upperlimit'), 'upperlimit'),

    filter_keyword: $ => alias(ci('filter'), 'filter'),

    labels_keyword: $ => alias(ci('labels'), 'labels'),

    rendering_keyword: $ => alias(ci('rendering'), 'rendering'),

    requestpage_keyword: $ => alias(ci('requestpage'), 'requestpage'),

    schema_keyword: $ => alias(ci('schema'), 'schema'),

    views_keyword: $ => alias(ci('views'), 'views'),

    analysisviews_keyword: $ => alias(ci('analysisviews'), 'analysisviews'),

    analysisview_keyword: $ => alias(ci('analysisview'), 'analysisview'),

    view_keyword: $ => alias(ci('view'), 'view'),

    testpage_keyword: $ => alias(ci('testpage'), 'testpage'),

    testrequestpage_keyword: $ => alias(ci('testrequestpage'), 'testrequestpage'),

    content_keyword: $ => alias(ci('content'), 'content'),

    factboxes_keyword: $ => alias(ci('factboxes'), 'factboxes'),

    processing_keyword: $ => alias(ci('processing'), 'processing'),

    rolecenter_keyword: $ => alias(ci('rolecenter'), 'rolecenter'),

    prompting_keyword: $ => alias(ci('prompting'), 'prompting'),

    prompt_keyword: $ => alias(ci('prompt'), 'prompt'),

    promptoptions_keyword: $ => alias(ci('promptoptions'), 'promptoptions'),

    systemactions_keyword: $ => alias(ci('systemactions'), 'systemactions'),

    reporting_keyword: $ => alias(ci('reporting'), 'reporting'),

    navigation_keyword: $ => alias(ci('navigation'), 'navigation'),

    creation_keyword: $ => alias(ci('creation'), 'creation'),

    promoted_keyword: $ => alias(ci('promoted'), 'promoted'),

    sections_keyword: $ => alias(ci('sections'), 'sections'),

    embedding_keyword: $ => alias(ci('embedding'), 'embedding'),

    promptguide_keyword: $ => alias(ci('promptguide'), 'promptguide'),

    tableelement_keyword: $ => alias(ci('tableelement'), 'tableelement'),

    fieldelement_keyword: $ => alias(ci('fieldelement'), 'fieldelement'),

    textelement_keyword: $ => alias(ci('textelement'), 'textelement'),

    fieldattribute_keyword: $ => alias(ci('fieldattribute'), 'fieldattribute'),

    textattribute_keyword: $ => alias(ci('textattribute'), 'textattribute'),

    public_keyword: $ => alias(ci('public'), 'public'),

    record_keyword: $ => alias(ci('record'), 'record'),

    code_keyword: $ => alias(ci('code'), 'code'),

    text_keyword: $ => alias(ci('text'), 'text'),

    option_keyword: $ => alias(ci('option'), 'option'),

    array_keyword: $ => alias(ci('array'), 'array'),

    list_keyword: $ => alias(ci('list'), 'list'),

    dictionary_keyword: $ => alias(ci('dictionary'), 'dictionary'),

    action_keyword: $ => alias(ci('action'), 'action'),

    actionref_keyword: $ => alias(ci('actionref'), 'actionref'),

    systemaction_keyword: $ => alias(ci('systemaction'), 'systemaction'),

    fileuploadaction_keyword: $ => alias(ci('fileuploadaction'), 'fileuploadaction'),

    customaction_keyword: $ => alias(ci('customaction'), 'customaction'),

    separator_keyword: $ => alias(ci('separator'), 'separator'),

    add_keyword: $ => alias(ci('add'), 'add'),

    addfirst_keyword: $ => alias(ci('addfirst'), 'addfirst'),

    addlast_keyword: $ => alias(ci('addlast'), 'addlast'),

    addafter_keyword: $ => alias(ci('addafter'), 'addafter'),

    addbefore_keyword: $ => alias(ci('addbefore'), 'addbefore'),

    modify_keyword: $ => alias(ci('modify'), 'modify'),

    movefirst_keyword: $ => alias(ci('movefirst'), 'movefirst'),

    movelast_keyword: $ => alias(ci('movelast'), 'movelast'),

    moveafter_keyword: $ => alias(ci('moveafter'), 'moveafter'),

    movebefore_keyword: $ => alias(ci('movebefore'), 'movebefore'),

    sorting_keyword: $ => alias(ci('sorting'), 'sorting'),

    order_keyword: $ => alias(ci('order'), 'order'),

    ascending_keyword: $ => alias(ci('ascending'), 'ascending'),

    descending_keyword: $ => alias(ci('descending'), 'descending'),

    lookup_keyword: $ => alias(ci('lookup'), 'lookup'),

    system_keyword: $ => alias(ci('system'), 'system'),

    value_keyword: $ => alias(ci('value'), 'value'),

    label_keyword: $ => alias(ci('label'), 'label'),

    assembly_keyword: $ => alias(ci('assembly'), 'assembly'),

    type_keyword: $ => alias(ci('type'), 'type'),

    comment_keyword: $ => alias(ci('comment'), 'comment'),

    locked_keyword: $ => alias(ci('locked'), 'locked'),

    maxlength_keyword: $ => alias(ci('maxlength'), 'maxlength'),

    is_keyword: $ => alias(ci('is'), 'is'),

    as_keyword: $ => alias(ci('as'), 'as'),


    // ---- tokens ----
    // ---- names ----
    // A name; the words table, order and where also stand for one.
    _identifier_or_quoted: $ => choice(
      $.identifier,
      alias($._continue_identifier, $.identifier),
      $.quoted_identifier,
      alias($._name_word, $.identifier),
    ),

    // Section words that are names wherever a name is.
    _name_word: $ => choice(ci('table'), ci('order'), $._where_token),

    // After ".": the other section words and the type words action and
    // version are names as well.
    _declaration_name: $ => $._member_name,

    _member_name: $ => choice(
      $._identifier_or_quoted,
      alias($._member_word, $.identifier),
    ),

    // Section and type words that are names in declarations and after ".".
    _member_word: $ => choice(
      ci('fields'), ci('keys'), ci('key'), ci('layout'), ci('dataset'), ci('elements'),
      ci('dataitem'), ci('column'), ci('field'), ci('filter'), ci('labels'), ci('rendering'),
      ci('requestpage'), ci('schema'), ci('views'), ci('analysisviews'), ci('separator'),
      ci('modify'), ci('value'), ci('assembly'), ci('type'), ci('action'), ci('version'),
    ),

    identifier: $ => /[A-Za-z_\p{Lu}\p{Ll}\p{Lt}\p{Lm}\p{Lo}\p{Nl}][A-Za-z_0-9\p{Lu}\p{Ll}\p{Lt}\p{Lm}\p{Lo}\p{Nl}\p{Mn}\p{Mc}\p{Nd}\p{No}\p{Pc}\p{Cf}]*/,

    quoted_identifier: $ => /"([^"\n\r]|"")*"/,

    comment: $ => token(seq('//', /[^\n\r]*/, optional('\r'))),

    multiline_comment: $ => token(seq('/*', /[^*]*\*+([^/*][^*]*\*+)*/, '/')),

    string_literal: $ => /'([^'\n\r]|'')*'/,

    verbatim_string: $ => /@'([^']|'')*'/,

    integer: $ => /[0-9]+/,


    // The arms of a split construct: the alternative heads, up to the #endif.
    _split_permissions_head: $ => seq(
      $.preproc_if, $._permissions_head,
      repeat(seq($.preproc_elif, $._permissions_head)),
      optional(seq($.preproc_else, $._permissions_head)),
      $.preproc_endif,
    ),

    _split_part_section_header: $ => seq(
      $.preproc_if, $._part_section_header,
      repeat(seq($.preproc_elif, $._part_section_header)),
      optional(seq($.preproc_else, $._part_section_header)),
      $.preproc_endif,
    ),

    _split_page_field_header: $ => seq(
      $.preproc_if, $._page_field_header,
      repeat(seq($.preproc_elif, $._page_field_header)),
      optional(seq($.preproc_else, $._page_field_header)),
      $.preproc_endif,
    ),

    _split_table_field_header: $ => seq(
      $.preproc_if, $._table_field_header,
      repeat(seq($.preproc_elif, $._table_field_header)),
      optional(seq($.preproc_else, $._table_field_header)),
      $.preproc_endif,
    ),

    _split_modify_header: $ => seq(
      $.preproc_if, $._modify_header,
      repeat(seq($.preproc_elif, $._modify_header)),
      optional(seq($.preproc_else, $._modify_header)),
      $.preproc_endif,
    ),

    _split_report_dataitem_header: $ => seq(
      $.preproc_if, $._report_dataitem_header,
      repeat(seq($.preproc_elif, $._report_dataitem_header)),
      optional(seq($.preproc_else, $._report_dataitem_header)),
      $.preproc_endif,
    ),

    _split_if_header: $ => seq(
      $.preproc_if, $._if_header,
      repeat(seq($.preproc_elif, $._if_header)),
      optional(seq($.preproc_else, $._if_header)),
      $.preproc_endif,
    ),

    _split_open_head_any: $ => seq(
      $.preproc_if, $._open_head,
      repeat(seq(choice($.preproc_elif, $.preproc_else), $._open_head)),
      $.preproc_endif,
    ),

    _split_call_prefix_any: $ => seq(
      $.preproc_if, $._call_prefix,
      repeat(seq(choice($.preproc_elif, $.preproc_else), $._call_prefix)),
      $.preproc_endif,
    ),

    _split_procedure_header: $ => seq(
      $.preproc_if, choice($._procedure_header, $.preproc_conditional_procedure_header),
      repeat(seq(choice($.preproc_elif, $.preproc_else),
        choice($._procedure_header, $.preproc_conditional_procedure_header))),
      $.preproc_endif,
    ),

    _split_procedure_preamble: $ => seq(
      $.preproc_if, choice($._procedure_preamble, $.preproc_conditional_procedure_preamble),
      repeat(seq(choice($.preproc_elif, $.preproc_else),
        choice($._procedure_preamble, $.preproc_conditional_procedure_preamble))),
      $.preproc_endif,
    ),

    _split_trigger_preamble: $ => seq(
      $.preproc_if, choice($._trigger_preamble, $.preproc_conditional_trigger_preamble),
      repeat(seq(choice($.preproc_elif, $.preproc_else),
        choice($._trigger_preamble, $.preproc_conditional_trigger_preamble))),
      $.preproc_endif,
    ),

    _split_case_patterns: $ => seq(
      $.preproc_if, repeat($._case_item), $._split_patterns, ':',
      repeat(seq(choice($.preproc_elif, $.preproc_else), $._split_patterns, ':')),
      $.preproc_endif,
    ),

    _split_key_header: $ => seq(
      $.preproc_if,
      repeat(choice($.key_declaration, $.attribute_item, $.preproc_conditional_keys)),
      $._key_header,
      repeat(seq($.preproc_elif, $._key_header)),
      optional(seq($.preproc_else, $._key_header)),
      $.preproc_endif,
    ),

    _split_table_field_open: $ => seq(
      $.preproc_if, choice($._table_field_open, $.preproc_conditional_table_field_open),
      repeat(seq(choice($.preproc_elif, $.preproc_else),
        choice($._table_field_open, $.preproc_conditional_table_field_open))),
      $.preproc_endif,
    ),
  },
});
