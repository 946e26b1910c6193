// SysML textual notation: packages holding definitions and usages of parts,
// items, ports, actions, states, constraints, requirements, cases and views,
// the statements that connect, bind, sequence and control them, and an
// expression language. The grammar is ambiguous in many places; the declared
// conflicts keep both readings and the runtime picks one (dynamic precedence,
// then the earlier symbol).

const PREC = {
  conditional: 0,
  meta: 1,
  binary: 2,
  unary: 3,
  cast: 4,
  range: 5,
  postfix: 6,
};

const BINARY_OPERATORS = [
  '<', '>', '*', '=', '**', '/', '^', '+', '-', '%', '==', '!=', '<=', '>=',
  'and', 'or', 'xor', 'implies', '&&', '||', '??', '&', '|', 'istype', 'hastype',
];

const opt = optional;

// repeat(prefix_metadata) [visibility] modifiers keyword ["def"] [identification]
// [definition_specialization] body
const definition = ($, modifiers, keyword, defOptional, body) => seq(
  repeat($.prefix_metadata),
  opt($.visibility),
  ...modifiers.map(m => opt(m)),
  ...keyword,
  defOptional ? opt('def') : 'def',
  opt($.identification),
  opt($.definition_specialization),
  body,
);

// repeat(prefix_metadata) [visibility] modifiers keyword [usage_declaration]
// [tail] body
const usage = ($, modifiers, keyword, tail, body) => seq(
  repeat($.prefix_metadata),
  opt($.visibility),
  ...modifiers.map(m => opt(m)),
  ...keyword,
  opt($.usage_declaration),
  ...(tail ? [opt(tail)] : []),
  body,
);

const behaviourBlock = $ => seq('{', repeat(choice($._structural_member, $._behavioral_member)), '}');
const usageBlock = $ => seq('{', repeat($._usage_member), '}');
const viaOrTo = $ => seq(choice('via', 'to'), $.feature_chain);

module.exports = grammar({
  name: 'sysml',

  word: $ => $.identifier,

  extras: $ => [/\s/, $.comment],

  conflicts: $ => [
    [$.new_expression, $._argument],
    [$.then_if_block],
    [$.flow_part, $.flow_statement],
    [$.if_else_block],
    [$.typing_part, $.trigger_kind],
    [$.usage_body, $.require_statement],
    [$.nonunique_modifier, $.perform_statement],
    [$.reference_part, $.perform_statement],
    [$.nonunique_modifier, $.end_usage],
    [$.parenthesized_expression, $.collection_expression],
    [$.usage_body, $.redefines_statement],
    [$.action_body, $.usage_body, $.variant_usage],
    [$.action_usage, $.then_succession],
    [$._usage_member, $._requirement_member],
    [$.identification, $.feature_chain],
    [$.usage_body, $.subject_statement],
    [$.usage_declaration, $.perform_statement],
    [$.usage_declaration, $.end_usage],
    [$.metadata_usage, $.metadata_access_expression],
    [$.accept_then_statement, $.trigger_kind],
    [$.identification, $.trigger_kind],
    [$.usage_body, $.variant_usage],
    [$.usage_declaration, $.flow_statement],
    [$.usage_declaration, $.message_statement],
    [$.identification, $.message_statement],
    [$.feature_usage, $.usage_declaration],
    [$.parameter_usage, $.reference_usage],
    [$.parameter_usage, $.attribute_usage],
    [$.parameter_usage, $.item_usage],
    [$.definition_specialization, $.specialization_part],
    [$._usage_member, $._structural_member, $._behavioral_member],
    [$._usage_member, $._behavioral_member],
    [$.action_body, $._usage_member],
    [$._usage_member, $._structural_member],
    [$.use_case_definition, $.usage_declaration],
    [$.usage_body, $.requirement_body],
    [$.attribute_usage, $.redefinition_part],
    [$.identification, $.qualified_name],
    [$._structural_member, $._behavioral_member],
    [$.shorthand_attribute, $.redefines_statement, $.qualified_name],
    [$.redefinition_part],
    [$.redefines_statement, $.qualified_name],
    [$.shorthand_attribute, $.identification],
    [$.feature_chain, $.qualified_name],
    [$.identification, $.feature_chain, $.qualified_name],
    [$.rendering_definition, $.rendering_usage],
    [$.rendering_definition, $.usage_declaration],
    [$.viewpoint_definition, $.viewpoint_usage],
    [$.viewpoint_definition, $.usage_declaration],
    [$.concern_definition, $.concern_usage],
    [$.concern_definition, $.usage_declaration],
    [$.analysis_definition, $.usage_declaration],
    [$.verification_definition, $.usage_declaration],
    [$.action_body, $.usage_body],
    [$.interface_endpoint, $.usage_declaration],
    [$.identification, $.interface_endpoint],
    [$.identification],
    [$.identification, $.name],
    [$.usage_declaration],
    [$.send_part],
    [$.port_usage, $.usage_declaration],
    [$.documentation],],

  rules: {
    source_file: $ => repeat($._root_element),

    _root_element: $ => choice(
      $.package_definition,
      $.library_package,
      $._definition,
      $._usage,
      $.connect_statement,
      $.import_statement,
      $.alias_statement,
      $.dependency,
      $.comment_statement,
      $.documentation,
    ),

    package_definition: $ => seq(
      repeat($.prefix_metadata),
      'package',
      opt($.identification),
      $.package_body,
    ),

    library_package: $ => seq(
      opt('standard'),
      'library',
      repeat($.prefix_metadata),
      'package',
      opt($.identification),
      $.package_body,
    ),

    package_body: $ => choice(';', seq('{', repeat($._package_member), '}')),

    _package_member: $ => choice(
      $.package_definition,
      $.library_package,
      $.shorthand_attribute,
      $._definition,
      $._usage,
      $.connect_statement,
      $.assert_statement,
      $.satisfy_statement,
      $.actor_usage,
      $.allocate_statement,
      $.filter_statement,
      $.message_statement,
      $.import_statement,
      $.alias_statement,
      $.dependency,
      $.comment_statement,
      $.documentation,
    ),

    shorthand_attribute: $ => seq(
      $.name,
      choice(seq(':>', $.qualified_name), $.value_part),
      ';',
    ),

    identification: $ => choice(
      seq($.short_name, opt($.name)),
      $.name,
      seq('id', choice($.string_literal, $.name), opt($.name)),
    ),

    short_name: $ => seq('<', $.name, '>'),

    name: $ => choice($.identifier, $.quoted_name, alias('id', $.identifier)),

    quoted_name: $ => seq('\'', /[^'\x00]*/, '\''),

    _definition: $ => choice(
      $.generic_definition,
      $.part_definition,
      $.item_definition,
      $.port_definition,
      $.action_definition,
      $.state_definition,
      $.constraint_definition,
      $.requirement_definition,
      $.attribute_definition,
      $.enumeration_definition,
      $.connection_definition,
      $.interface_definition,
      $.allocation_definition,
      $.metadata_definition,
      $.flow_definition,
      $.use_case_definition,
      $.calc_definition,
      $.case_definition,
      $.occurrence_definition,
      $.verification_definition,
      $.analysis_definition,
      $.individual_definition,
      $.concern_definition,
      $.viewpoint_definition,
      $.view_definition,
      $.rendering_definition,
    ),

    generic_definition: $ => seq(
      repeat1($.prefix_metadata),
      opt($.visibility),
      'def',
      opt($.identification),
      opt($.definition_specialization),
      $.structural_body,
    ),

    part_definition: $ => definition($, ['abstract', choice('individual', 'variation')], ['part'], false, $.structural_body),
    item_definition: $ => definition($, ['abstract', 'individual'], ['item'], false, $.structural_body),
    port_definition: $ => definition($, ['abstract'], ['port'], false, $.structural_body),
    action_definition: $ => definition($, ['abstract', choice('individual', 'variation')], ['action'], false, $.action_body),
    state_definition: $ => definition($, ['abstract'], ['state'], false, $.state_body),
    constraint_definition: $ => definition($, ['abstract'], ['constraint'], false, $.constraint_body),
    requirement_definition: $ => definition($, ['abstract', 'variation'], ['requirement'], false, $.requirement_body),
    attribute_definition: $ => definition($, ['abstract', 'variation'], ['attribute'], false, $.structural_body),
    enumeration_definition: $ => definition($, [], ['enum'], false, $.enumeration_body),
    connection_definition: $ => definition($, ['abstract'], ['connection'], false, $.structural_body),
    interface_definition: $ => definition($, ['abstract'], ['interface'], false, $.structural_body),
    allocation_definition: $ => definition($, ['abstract'], ['allocation'], false, $.structural_body),
    metadata_definition: $ => definition($, ['abstract'], ['metadata'], false, $.structural_body),
    flow_definition: $ => definition($, ['abstract'], ['flow'], false, $.structural_body),
    use_case_definition: $ => definition($, ['abstract', 'variation'], ['use', 'case'], true, $.requirement_body),
    calc_definition: $ => definition($, ['abstract'], ['calc'], false, $.action_body),
    case_definition: $ => definition($, ['abstract'], ['case'], false, $.requirement_body),
    case_usage: $ => usage($, ['abstract', 'ref'], ['case'], null, $.usage_body),
    occurrence_definition: $ => definition($, ['abstract', 'individual'], ['occurrence'], false, $.structural_body),
    verification_definition: $ => definition($, ['abstract', 'variation'], ['verification'], true, $.action_body),
    analysis_definition: $ => definition($, ['abstract', choice('individual', 'variation')], ['analysis'], true, $.action_body),
    individual_definition: $ => definition($, [], ['individual'], false, $.structural_body),
    concern_definition: $ => definition($, [], ['concern'], true, $.requirement_body),
    viewpoint_definition: $ => definition($, ['abstract'], ['viewpoint'], true, $.requirement_body),
    view_definition: $ => definition($, ['abstract'], ['view'], false, $.structural_body),
    rendering_definition: $ => definition($, ['abstract'], ['rendering'], true, $.structural_body),

    _usage: $ => choice(
      $.case_usage,
      $.feature_usage,
      $.generic_usage,
      $.parameter_usage,
      $.part_usage,
      $.item_usage,
      $.port_usage,
      $.action_usage,
      $.state_usage,
      $.constraint_usage,
      $.requirement_usage,
      $.attribute_usage,
      $.connection_usage,
      $.interface_usage,
      $.allocation_usage,
      $.reference_usage,
      $.flow_usage,
      $.metadata_usage,
      $.exhibit_usage,
      $.calc_usage,
      $.analysis_usage,
      $.use_case_usage,
      $.occurrence_usage,
      $.verification_usage,
      $.individual_usage,
      $.timeslice_usage,
      $.snapshot_usage,
      $.event_occurrence_usage,
      $.event_usage,
      $.view_usage,
      $.rendering_usage,
      $.enumeration_usage,
      $.concern_usage,
      $.viewpoint_usage,
    ),

    // After prefix metadata, a part that may end a usage declaration ends it
    // (a generic usage) rather than continuing a feature usage.
    feature_usage: $ => prec(-1, seq(
      repeat($.prefix_metadata),
      opt($.visibility),
      $.identification,
      choice($.typing_part, $.specialization_part),
      repeat(choice($.relationship_part, $.multiplicity)),
      opt($.value_part),
      $.usage_body,
    )),

    generic_usage: $ => prec.dynamic(-1, seq(
      opt('abstract'),
      repeat1($.prefix_metadata),
      opt($.visibility),
      opt($.usage_declaration),
      $.usage_body,
    )),

    parameter_usage: $ => seq(
      repeat($.prefix_metadata),
      opt($.visibility),
      $.port_direction,
      opt(choice('individual', 'part', 'item', 'action', 'constraint', 'attribute', 'calc', 'ref', 'occurrence')),
      opt($.usage_declaration),
      $.usage_body,
    ),

    part_usage: $ => usage($, [
      'abstract', choice('then', 'first'), choice('individual', 'variation', 'snapshot', 'timeslice'), 'ref',
    ], ['part'], null, $.usage_body),

    item_usage: $ => seq(
      repeat($.prefix_metadata),
      opt($.visibility),
      opt('abstract'),
      opt('derived'),
      opt($.port_direction),
      opt('ref'),
      opt('individual'),
      'item',
      opt($.usage_declaration),
      $.usage_body,
    ),

    port_usage: $ => seq(
      repeat($.prefix_metadata),
      opt($.visibility),
      opt('abstract'),
      opt(choice('variation', 'variant')),
      opt($.port_direction),
      opt('ref'),
      'port',
      choice(seq($.identification, ';'), seq(opt($.usage_declaration), $.usage_body)),
    ),

    port_direction: _ => choice('in', 'out', 'inout'),

    action_usage: $ => seq(
      repeat($.prefix_metadata),
      opt($.visibility),
      opt('abstract'),
      opt(choice('variation', 'variant')),
      opt(choice('then', 'first', 'loop')),
      opt('individual'),
      opt('ref'),
      'action',
      opt($.usage_declaration),
      opt(choice('terminate', $.accept_part, $.send_part)),
      $.action_body,
    ),

    accept_part: $ => seq(
      'accept',
      opt(choice($.usage_declaration, $.qualified_name)),
      opt(seq('via', $.feature_chain)),
    ),

    send_part: $ => seq(
      'send',
      opt(choice(
        seq($._expression, choice('via', 'to'), $.feature_chain),
        seq('via', $.feature_chain, 'to', $.feature_chain),
      )),
    ),

    action_body: $ => choice(
      ';',
      seq(
        opt(seq('while', $._expression)),
        '{',
        repeat(choice($._structural_member, $._behavioral_member, $.opaque_body, $.textual_representation)),
        opt($._expression),
        '}',
        opt(seq('until', $._expression, ';')),
      ),
    ),

    state_usage: $ => usage($, ['abstract', 'ref'], ['state'], 'parallel', $.state_body),
    constraint_usage: $ => usage($, ['abstract', 'ref'], ['constraint'], null, $.constraint_body),
    requirement_usage: $ => usage($, ['abstract', 'variation', 'ref'], ['requirement'], null, $.requirement_body),

    attribute_usage: $ => seq(
      repeat($.prefix_metadata),
      opt($.visibility),
      opt('abstract'),
      opt('derived'),
      opt('constant'),
      opt('variation'),
      opt($.port_direction),
      opt('ref'),
      'attribute',
      choice(
        seq(opt($.usage_declaration), opt('ordered'), $.usage_body),
        seq(':>>', $.feature_chain, opt($.value_part), ';'),
      ),
    ),

    connection_usage: $ => usage($, ['abstract', 'ref'], ['connection'], $.connection_part, $.usage_body),

    connection_part: $ => seq(
      'connect',
      choice(
        seq($.connect_endpoint, 'to', $.connect_endpoint),
        seq('(', $.nary_connect_endpoint, repeat(seq(',', $.nary_connect_endpoint)), ')'),
      ),
    ),

    nary_connect_endpoint: $ => seq(opt(seq($.name, '::>')), $.feature_chain),

    interface_usage: $ => usage($, ['abstract', 'ref'], ['interface'], $.interface_part, $.usage_body),

    interface_part: $ => choice(
      seq(opt('connect'), $.interface_endpoint, 'to', $.interface_endpoint),
      seq('connect', '(', $.interface_endpoint, repeat(seq(',', $.interface_endpoint)), ')'),
    ),

    interface_endpoint: $ => seq(opt($.multiplicity), opt(seq($.name, '::>')), $.feature_chain),

    allocation_usage: $ => usage($, ['abstract', 'ref'], ['allocation'], $.allocation_part, $.usage_body),

    allocation_part: $ => seq(
      'allocate',
      choice(
        seq($._allocate_endpoint, 'to', $._allocate_endpoint),
        seq('(', $.nary_allocation_endpoint, repeat(seq(',', $.nary_allocation_endpoint)), ')'),
      ),
    ),

    nary_allocation_endpoint: $ => seq(opt(seq($.name, '::>')), $.feature_chain),

    reference_usage: $ => seq(
      repeat($.prefix_metadata),
      opt($.visibility),
      opt('abstract'),
      opt('constant'),
      opt($.port_direction),
      'ref',
      opt('individual'),
      repeat($.prefix_metadata),
      opt($.usage_declaration),
      $.usage_body,
    ),

    flow_usage: $ => usage($, ['abstract'], ['flow'], $.flow_part, $.usage_body),

    flow_part: $ => seq(
      opt(seq('of', choice(seq($.name, $.typing_part), $.qualified_name), opt($.multiplicity))),
      'from',
      $.feature_chain,
      'to',
      $.feature_chain,
    ),

    metadata_usage: $ => seq(
      repeat($.prefix_metadata),
      opt($.visibility),
      choice('metadata', '@'),
      choice(seq($.identification, $.typing_part), $.qualified_name),
      opt(seq('about', $.qualified_name, repeat(seq(',', $.qualified_name)))),
      $.usage_body,
    ),

    exhibit_usage: $ => seq(
      repeat($.prefix_metadata),
      opt($.visibility),
      'exhibit',
      opt('state'),
      choice(
        seq(opt($.usage_declaration), opt('parallel')),
        seq(choice($.feature_chain, $.qualified_name), opt(seq('redefines', $.name))),
      ),
      $.usage_body,
    ),

    calc_usage: $ => usage($, ['abstract', 'ref'], ['calc'], null, $.usage_body),
    analysis_usage: $ => usage($, ['abstract', 'individual', 'ref'], ['analysis'], null, $.usage_body),
    use_case_usage: $ => usage($, ['abstract', 'then', 'ref'], ['use', 'case'], null, $.usage_body),
    occurrence_usage: $ => usage($, ['abstract', 'constant', 'individual', 'ref'], ['occurrence'], null, $.usage_body),
    verification_usage: $ => usage($, ['abstract', 'ref'], ['verification'], null, $.usage_body),
    individual_usage: $ => usage($, [], ['individual'], null, $.usage_body),
    timeslice_usage: $ => usage($, ['then', 'individual'], ['timeslice', opt('item')], 'ordered', $.usage_body),
    snapshot_usage: $ => usage($, ['then', 'individual'], ['snapshot'], null, $.usage_body),
    event_occurrence_usage: $ => usage($, [$.port_direction, 'then'], ['event', 'occurrence'], null, $.usage_body),

    event_usage: $ => seq(
      repeat($.prefix_metadata),
      opt($.visibility),
      opt('then'),
      'event',
      choice(
        seq($.identification, opt($.typing_part), opt($.value_part)),
        seq(choice($.feature_chain, $.qualified_name), opt($.multiplicity), opt($.relationship_part)),
      ),
      ';',
    ),

    view_usage: $ => usage($, ['abstract', 'ref'], ['view'], null, $.usage_body),
    rendering_usage: $ => usage($, ['abstract', 'ref'], ['rendering'], null, $.structural_body),
    enumeration_usage: $ => usage($, [], ['enum'], null, $.usage_body),
    concern_usage: $ => usage($, ['abstract'], ['concern'], null, $.requirement_body),
    viewpoint_usage: $ => usage($, ['abstract'], ['viewpoint'], null, $.requirement_body),

    usage_declaration: $ => {
      const r = repeat(choice($.relationship_part, $.multiplicity, $.nonunique_modifier));
      return choice(
        seq($.identification, opt($.multiplicity), r, opt($.typing_part), r, opt($.value_part)),
        seq($.relationship_part, r, opt($.typing_part), r, opt($.value_part)),
        seq($.multiplicity, r, opt($.value_part)),
        seq($.typing_part, r, opt($.value_part)),
        $.value_part,
      );
    },

    typing_part: $ => seq(':', opt('~'), $.qualified_name, repeat(seq(',', $.qualified_name))),

    definition_specialization: $ => seq(
      choice(':>', 'specializes'),
      $.qualified_name,
      repeat(seq(',', $.qualified_name)),
    ),

    specialization_part: $ => seq(
      choice(':>', 'specializes'),
      choice($.feature_chain, $.qualified_name),
      repeat(seq(',', choice($.feature_chain, $.qualified_name))),
    ),

    relationship_part: $ => choice(
      $.specialization_part,
      $.defined_by_part,
      $.subsetting_part,
      $.redefinition_part,
      $.reference_part,
      $.crosses_part,
    ),

    defined_by_part: $ => seq('defined', 'by', $.qualified_name),

    subsetting_part: $ => seq(
      'subsets',
      choice($.feature_chain, $.qualified_name),
      repeat(seq(',', choice($.qualified_name, $.feature_chain))),
    ),

    redefinition_part: $ => {
      const e = choice($.feature_chain, seq($.qualified_name, repeat(seq('.', $.name))));
      return seq(
        choice(':>>', 'redefines'),
        e,
        repeat(seq(',', e)),
        opt($.typing_part),
        opt($.value_part),
      );
    },

    reference_part: $ => seq(
      choice('::>', 'references'),
      choice($.feature_chain, $.qualified_name),
      repeat(seq(',', choice($.feature_chain, $.qualified_name))),
    ),

    crosses_part: $ => seq('crosses', $.feature_chain),

    multiplicity: $ => seq(
      '[',
      choice(
        opt('*'),
        seq($.multiplicity_bound, opt(seq('..', choice('*', $.multiplicity_bound)))),
      ),
      ']',
    ),

    multiplicity_bound: $ => choice($.identifier, $.integer_literal),

    nonunique_modifier: _ => choice('ordered', 'nonunique'),

    value_part: $ => choice(
      seq(choice('=', ':='), $._expression),
      seq('default', opt(choice('=', ':=')), $._expression),
    ),

    opaque_body: $ => seq('language', $.string_literal, $.block_comment_body),

    textual_representation: $ => seq(
      'rep',
      opt($.identification),
      'language',
      $.string_literal,
      $.block_comment_body,
    ),

    _definition_member: $ => choice(
      $._definition, $._usage, $.end_usage, $.connect_statement, $.bind_statement,
      $.flow_statement, $.stream_statement, $.succession_statement, $.if_then_statement,
      $.then_if_block, $.done_statement, $.control_node, $.first_statement, $.then_succession,
      $.perform_statement, $.terminate_statement, $.for_loop, $.assign_statement,
      $.send_statement, $.transition_statement, $.entry_statement, $.do_statement,
      $.exit_statement, $.accept_then_statement, $.expression_statement, $.subject_statement,
      $.satisfy_statement, $.actor_usage, $.objective_usage, $.allocate_statement,
      $.filter_statement, $.specialization_statement, $.stakeholder_usage, $.frame_statement,
      $.expose_statement, $.render_statement, $.variant_usage, $.message_statement,
      $.import_statement, $.alias_statement, $.comment_statement, $.documentation,
    ),

    usage_body: $ => choice(';', seq('{', repeat($._usage_member), '}')),

    _usage_member: $ => choice(
      $._definition, $._usage, $.textual_representation, $.end_usage, $.connect_statement,
      $.bind_statement, $.flow_statement, $.stream_statement, $.succession_statement,
      $.if_then_statement, $.then_if_block, $.done_statement, $.control_node,
      $.first_statement, $.then_succession, $.perform_statement, $.terminate_statement,
      $.for_loop, $.assign_statement, $.send_statement, $.transition_statement,
      $.entry_statement, $.do_statement, $.exit_statement, $.accept_then_statement,
      $.expression_statement, $.redefines_statement, $.assert_statement, $.assume_statement,
      $.require_statement, $.subject_statement, $.satisfy_statement, $.return_statement,
      $.actor_usage, $.objective_usage, $.verify_statement, $.allocate_statement,
      $.filter_statement, $.specialization_statement, $.expose_statement, $.render_statement,
      $.variant_usage, $.message_statement, $.include_statement, $.import_statement,
      $.alias_statement, $.comment_statement, $.documentation,
    ),

    _structural_member: $ => choice(
      $.package_definition, $.shorthand_attribute, $._definition, $._usage, $.end_usage,
      $.connect_statement, $.bind_statement, $.flow_statement, $.stream_statement,
      $.succession_statement, $.first_statement, $.then_succession, $.perform_statement,
      $.expression_statement, $.redefines_statement, $.assert_statement, $.assume_statement,
      $.satisfy_statement, $.allocate_statement, $.filter_statement,
      $.specialization_statement, $.stakeholder_usage, $.frame_statement,
      $.expose_statement, $.render_statement, $.variant_usage, $.variation_usage,
      $.message_statement, $.import_statement, $.alias_statement, $.dependency,
      $.comment_statement, $.documentation,
    ),

    _behavioral_member: $ => choice(
      $.if_then_statement, $.then_if_block, $.if_else_block, $.done_statement,
      $.else_statement, $.control_node, $.first_statement, $.perform_statement,
      $.terminate_statement, $.for_loop, $.while_loop, $.loop_until, $.assign_statement,
      $.send_statement, $.accept_then_statement, $.subject_statement, $.return_statement,
      $.objective_usage,
    ),

    _state_member: $ => choice(
      $.transition_statement, $.entry_statement, $.do_statement, $.exit_statement,
    ),

    _requirement_member: $ => choice(
      $.require_statement, $.subject_statement, $.return_statement, $.actor_usage,
      $.objective_usage, $.verify_statement, $.include_statement,
    ),

    structural_body: $ => choice(';', seq('{', repeat($._structural_member), '}')),

    constraint_body: $ => choice(';', seq(
      '{',
      repeat(choice($._structural_member, $.opaque_body, $.textual_representation, $.return_statement)),
      opt($._expression),
      '}',
    )),

    state_body: $ => choice(';', seq(
      '{',
      repeat(choice($._structural_member, $._behavioral_member, $._state_member)),
      '}',
    )),

    requirement_body: $ => choice(';', seq(
      '{',
      repeat(choice($._structural_member, $._requirement_member)),
      '}',
    )),

    enumeration_body: $ => choice(';', seq(
      '{',
      repeat(choice($.enumeration_member, $.comment_statement, $.documentation)),
      '}',
    )),

    enumeration_member: $ => seq(
      repeat($.prefix_metadata),
      opt($.visibility),
      choice(
        seq(opt('enum'), $.name, opt($.typing_part), opt($.value_part)),
        seq('enum', $.value_part),
      ),
      choice(';', seq('{', repeat($._enum_member_content), '}')),
    ),

    _enum_member_content: $ => choice(
      $._usage, $.redefinition_statement, $.redefines_statement, $.comment_statement, $.documentation,
    ),

    redefinition_statement: $ => seq(':>>', $.qualified_name, opt($.value_part), ';'),

    end_usage: $ => seq(
      'end',
      repeat($.prefix_metadata),
      opt($.identification),
      opt($.multiplicity),
      opt(choice('ordered', 'nonunique')),
      opt(choice('part', 'item', 'port', 'ref', 'occurrence')),
      opt($.usage_declaration),
      $.usage_body,
    ),

    connect_statement: $ => prec.dynamic(10, seq(
      repeat($.prefix_metadata),
      'connect',
      choice(
        seq($.connect_endpoint, 'to', $.connect_endpoint),
        seq('(', $.nary_connect_endpoint, repeat(seq(',', $.nary_connect_endpoint)), ')'),
      ),
      $.usage_body,
    )),

    connect_endpoint: $ => seq(
      opt($.multiplicity),
      $.feature_chain,
      opt(seq('references', $.feature_chain)),
    ),

    bind_statement: $ => seq(
      choice(
        seq('binding', opt($.multiplicity), opt($.identification), opt($.typing_part), 'bind'),
        'bind',
      ),
      opt($.multiplicity),
      $.feature_chain,
      '=',
      opt($.multiplicity),
      choice($.feature_chain, $.qualified_name),
      choice(';', seq('{', repeat(choice($.comment_statement, $.documentation)), '}')),
    ),

    flow_statement: $ => seq(
      opt('succession'),
      'flow',
      opt($.identification),
      opt('from'),
      $.feature_chain,
      'to',
      $.feature_chain,
      $.usage_body,
    ),

    stream_statement: $ => seq(
      'stream',
      opt(seq($.name, 'from')),
      $.feature_chain,
      'to',
      $.feature_chain,
      ';',
    ),

    succession_statement: $ => seq(
      opt($.visibility),
      'succession',
      opt($.identification),
      opt($.typing_part),
      opt($.multiplicity),
      'first',
      opt($.multiplicity),
      $.feature_chain,
      opt(seq('if', $._expression)),
      'then',
      opt($.multiplicity),
      $.feature_chain,
      $.usage_body,
    ),

    if_then_statement: $ => seq('if', $._expression, 'then', $.name, ';'),

    then_if_block: $ => seq(
      'then', 'if', $._expression, usageBlock($),
      opt(seq('else', usageBlock($))),
    ),

    if_else_block: $ => seq(
      'if', $._expression, behaviourBlock($),
      repeat(seq('else', 'if', $._expression, behaviourBlock($))),
      opt(seq('else', behaviourBlock($))),
    ),

    done_statement: _ => seq(opt(choice('then', 'else')), 'done', ';'),

    else_statement: $ => seq('else', $.name, ';'),

    control_node: $ => seq(
      opt('then'),
      choice('decide', 'merge', 'fork', 'join'),
      opt($.name),
      choice(';', behaviourBlock($)),
    ),

    first_statement: $ => seq(
      'first',
      choice(
        seq($.name, ';'),
        seq($.feature_chain, 'then', $.feature_chain, $.usage_body),
      ),
    ),

    then_succession: $ => seq(
      'then',
      choice(
        seq('action', opt($.usage_declaration), $.action_body),
        seq('state', opt($.usage_declaration), $.state_body),
        seq('accept', $.trigger_kind, ';'),
        seq('while', $._expression, behaviourBlock($)),
        seq('for', $.name, opt($.typing_part), 'in', choice($.feature_chain, $.collection_expression), behaviourBlock($)),
        seq($.name, ';'),
      ),
    ),

    perform_statement: $ => seq(
      opt(choice('variation', 'variant')),
      'perform',
      opt('action'),
      opt(choice(
        $.usage_declaration,
        seq(
          choice($.feature_chain, $.qualified_name),
          opt(choice(seq(':>>', $.qualified_name), seq('redefines', $.name))),
        ),
      )),
      opt($.multiplicity),
      opt('ordered'),
      opt(seq('references', $.feature_chain)),
      choice(';', behaviourBlock($)),
    ),

    terminate_statement: $ => seq('terminate', $.feature_chain, ';'),

    for_loop: $ => seq('for', $.name, opt($.typing_part), 'in', $._expression, behaviourBlock($)),

    while_loop: $ => seq(
      'while', $._expression, behaviourBlock($),
      opt(seq('until', $._expression, ';')),
    ),

    loop_until: $ => seq('loop', behaviourBlock($), opt(seq('until', $._expression, ';'))),

    assign_statement: $ => seq(opt('then'), 'assign', $.feature_chain, ':=', $._expression, ';'),

    send_statement: $ => seq(opt('then'), 'send', $._expression, viaOrTo($), ';'),

    transition_statement: $ => seq(
      'transition',
      opt($.name),
      choice(
        $.feature_chain,
        seq(
          'first',
          $.feature_chain,
          opt(seq('accept', $.trigger_kind, opt(seq('via', $.feature_chain)))),
          opt(seq('if', $._expression)),
          opt(seq('do', $._transition_action)),
        ),
      ),
      'then',
      $.feature_chain,
      $.usage_body,
    ),

    entry_statement: $ => seq(
      'entry',
      choice(
        seq(opt('action'), opt($.usage_declaration), usageBlock($)),
        seq('action', $.usage_declaration, ';'),
        seq(opt($.feature_chain), ';'),
        seq('send', $._expression, viaOrTo($), ';'),
        seq('assign', $.feature_chain, ':=', $._expression, ';'),
      ),
    ),

    do_statement: $ => seq(
      'do',
      choice(
        seq(opt('action'), opt($.usage_declaration), usageBlock($)),
        seq('action', choice($.usage_declaration, $.feature_chain), ';'),
        seq($.feature_chain, ';'),
        seq($._expression, ';'),
        seq('send', $._expression, viaOrTo($), ';'),
        seq('assign', $.feature_chain, ':=', $._expression, ';'),
      ),
    ),

    exit_statement: $ => seq(
      'exit',
      choice(
        seq(opt('action'), opt($.usage_declaration), usageBlock($)),
        seq('action', $.usage_declaration, ';'),
        seq($.feature_chain, ';'),
        seq('send', $._expression, viaOrTo($), ';'),
      ),
    ),

    accept_then_statement: $ => seq(
      'accept',
      choice(
        seq($.qualified_name, opt(seq('via', $.feature_chain)), ';'),
        seq($.identification, $.typing_part, ';'),
        seq(
          $.trigger_kind,
          opt(seq('via', $.feature_chain)),
          opt(seq('if', $._expression)),
          opt(seq('do', $._transition_action)),
          'then',
          $.name,
          ';',
        ),
      ),
    ),

    trigger_kind: $ => choice(
      seq(choice('at', 'when', 'after'), $._expression),
      seq($.name, ':', $.qualified_name),
      seq($.name, 'after', $._expression),
      seq($.name, $.typing_part),
      $.qualified_name,
    ),

    _transition_action: $ => choice(
      seq('action', opt($.usage_declaration), opt(usageBlock($))),
      seq('send', opt('new'), $._expression, viaOrTo($)),
      $.feature_chain,
    ),

    expression_statement: $ => seq($._expression, ';'),

    redefines_statement: $ => choice(
      seq(
        ':>>', $.feature_chain, repeat(seq(',', $.feature_chain)),
        choice(
          seq(opt($.typing_part), opt($.multiplicity), opt($.value_part), ';'),
          seq(opt($.typing_part), opt($.value_part), $.usage_body),
        ),
      ),
      seq(
        'redefines', $.qualified_name, repeat(seq(',', $.qualified_name)),
        opt($.typing_part), opt($.value_part), ';',
      ),
      seq(
        $.name, ':>>', $.feature_chain, repeat(seq(',', $.feature_chain)),
        opt($.typing_part), opt($.multiplicity), opt($.value_part), ';',
      ),
      seq($.name, opt($.value_part), usageBlock($)),
    ),

    assert_statement: $ => choice(
      seq(
        opt($.visibility),
        'assert',
        opt('constraint'),
        choice(
          $.constraint_body,
          seq($.qualified_name, $.usage_body),
          seq(
            $.identification,
            opt($.typing_part),
            choice($.usage_body, seq('{', repeat($._usage_member), $._expression, '}')),
          ),
        ),
      ),
      seq('assert', 'not', $.identification, $.usage_body),
      seq('assert', opt('not'), 'satisfy', $.qualified_name, opt(seq('by', $.feature_chain)), ';'),
    ),

    assume_statement: $ => seq(
      'assume',
      repeat($.prefix_metadata),
      opt('constraint'),
      choice(
        $.constraint_body,
        seq($.qualified_name, $.usage_body),
        seq($.identification, opt($.typing_part), $.usage_body),
      ),
    ),

    require_statement: $ => seq(
      'require',
      repeat($.prefix_metadata),
      opt('constraint'),
      choice($.constraint_body, seq($.feature_chain, choice(';', $.usage_body))),
    ),

    subject_statement: $ => seq('subject', opt($.usage_declaration), choice(';', $.usage_body)),

    satisfy_statement: $ => choice(
      seq('not', 'satisfy', $.qualified_name, opt(seq('by', $.feature_chain)), ';'),
      seq(
        'satisfy', $.qualified_name, opt(seq('by', $.feature_chain)),
        choice(';', seq('{', repeat(choice($._structural_member, $._requirement_member)), '}')),
      ),
      seq(
        'satisfy', 'requirement', $.usage_declaration, opt(seq('by', $.feature_chain)),
        choice(';', usageBlock($)),
      ),
    ),

    return_statement: $ => seq(
      'return',
      choice(
        seq(opt(choice('part', 'ref')), opt($.usage_declaration), $.usage_body),
        seq('attribute', $.usage_declaration, $.usage_body),
        seq($.qualified_name, ';'),
      ),
    ),

    actor_usage: $ => seq('actor', opt($.usage_declaration), $.usage_body),

    objective_usage: $ => seq('objective', opt($.usage_declaration), $.usage_body),

    verify_statement: $ => seq(
      'verify',
      choice(
        seq('requirement', opt($.usage_declaration), ';'),
        seq($.feature_chain, choice(';', usageBlock($))),
      ),
    ),

    allocate_statement: $ => seq(
      'allocate',
      $._allocate_endpoint,
      'to',
      $._allocate_endpoint,
      choice(';', usageBlock($)),
    ),

    _allocate_endpoint: $ => choice(seq($.name, '::>', $.feature_chain), $.feature_chain),

    filter_statement: $ => seq('filter', $._expression, ';'),

    specialization_statement: $ => seq(':>', $.qualified_name, opt($.typing_part), opt($.value_part), ';'),

    stakeholder_usage: $ => seq('stakeholder', opt($.usage_declaration), $.usage_body),

    frame_statement: $ => seq(
      choice(
        seq('frame', opt('concern'), choice(seq($.name, $.typing_part), $.qualified_name)),
        seq('concern', $.qualified_name),
      ),
      ';',
    ),

    expose_statement: $ => seq('expose', $.import_reference, ';'),

    render_statement: $ => seq('render', $.qualified_name, $.usage_body),

    variant_usage: $ => seq(
      'variant',
      opt(choice('part', 'action', 'requirement', 'attribute', seq('use', 'case'))),
      opt($.usage_declaration),
      choice(';', $.usage_body),
    ),

    variation_usage: $ => seq('variation', opt($.usage_declaration), $.usage_body),

    message_statement: $ => seq(
      opt('abstract'),
      opt('then'),
      'message',
      choice(
        seq(
          $.name,
          opt(seq('of', opt($.name), opt($.typing_part), opt($.multiplicity), opt($.value_part))),
          opt(seq('from', $.feature_chain, 'to', $.feature_chain)),
          ';',
        ),
        seq('of', opt($.name), opt($.typing_part), 'from', $.feature_chain, 'to', $.feature_chain, ';'),
        seq($.typing_part, 'from', $.feature_chain, 'to', $.feature_chain, ';'),
        seq($.usage_declaration, $.usage_body),
        seq($.relationship_part, opt($.typing_part), opt($.value_part), $.usage_body),
      ),
    ),

    include_statement: $ => seq(
      opt('then'),
      'include',
      opt(seq('use', 'case')),
      choice(seq(opt($.usage_declaration), $.usage_body), seq($.feature_chain, ';')),
    ),

    feature_chain: $ => seq($.name, repeat(seq(choice('.', '::'), $.name))),

    import_statement: $ => seq(
      opt($.visibility),
      'import',
      opt('all'),
      $.import_reference,
      choice(';', seq('{', repeat(choice($.comment_statement, $.documentation)), '}')),
    ),

    import_reference: $ => choice($.wildcard_import, $.qualified_name),

    wildcard_import: $ => seq(
      $.name,
      repeat(seq('::', $.name)),
      '::',
      choice('*', '**'),
      opt(seq('::', '**')),
      opt(seq('[', $._expression, ']')),
    ),

    alias_statement: $ => seq(
      opt($.visibility),
      'alias',
      choice(
        seq(opt($.identification), 'for', $.qualified_name),
        seq($.qualified_name, 'as', $.name),
      ),
      choice(';', seq('{', repeat($._definition_member), '}')),
    ),

    dependency: $ => seq(
      repeat($.prefix_metadata),
      'dependency',
      opt($.identification),
      opt(seq('from', $.qualified_name, repeat(seq(',', $.qualified_name)))),
      'to',
      $.qualified_name,
      repeat(seq(',', $.qualified_name)),
      choice(';', seq('{', repeat($.annotation), '}')),
    ),

    comment_statement: $ => seq(
      choice(
        seq(
          'comment',
          opt($.identification),
          opt(seq('about', $.qualified_name, repeat(seq(',', $.qualified_name)))),
          opt(seq('locale', $.string_literal)),
        ),
        seq('locale', $.string_literal),
      ),
      $.block_comment_body,
    ),

    documentation: $ => seq(
      opt($.visibility),
      'doc',
      opt($.identification),
      opt(seq('locale', $.string_literal)),
      opt($.block_comment_body),
    ),

    block_comment_body: _ => token(seq('/*', /[^*\x00]*\*+([^/*\x00][^*\x00]*\*+)*/, '/')),

    prefix_metadata: $ => seq('#', $.qualified_name),

    annotation: $ => $.qualified_name,

    visibility: _ => choice('public', 'private', 'protected'),

    _expression: $ => choice(
      $.conditional_expression,
      $.select_expression,
      $.index_expression,
      $.range_expression,
      $.measurement_expression,
      $.new_expression,
      $.invocation_expression,
      $.function_call_expression,
      $.metadata_access_expression,
      $.meta_expression,
      $.parenthesized_expression,
      $.collection_expression,
      $.binary_expression,
      $.unary_expression,
      $.feature_chain_expression,
      $.cast_expression,
      $.self_cast_expression,
      $.literal,
      $.qualified_name,
    ),

    conditional_expression: $ => prec.right(PREC.conditional, seq(
      'if', $._expression, '?', $._expression, 'else', $._expression,
    )),

    select_expression: $ => prec(PREC.postfix, seq(
      $._expression,
      '.?',
      '{',
      repeat(choice($.parameter_usage, $.attribute_usage, $._select_body_member, $.select_parameter)),
      '}',
    )),

    _select_body_member: $ => $._expression,

    select_parameter: $ => seq($.name, $.typing_part, ';'),

    index_expression: $ => prec(PREC.postfix, seq($._expression, '#', '(', $._expression, ')')),

    range_expression: $ => prec.left(PREC.range, seq($._expression, '..', $._expression)),

    measurement_expression: $ => prec(PREC.postfix, seq(
      $._expression, opt('@'), '[', $._unit_expression, ']',
    )),

    _unit_expression: $ => choice(
      $.integer_literal,
      $.unit_index,
      $.unit_binary,
      $.unit_exponent,
      $.qualified_name,
    ),

    unit_index: $ => seq($.feature_chain, '#', '(', $._expression, ')'),

    unit_binary: $ => prec.left(seq($._unit_expression, choice('*', '/'), $._unit_expression)),

    unit_exponent: $ => seq($.qualified_name, choice('**', '^'), $.integer_literal),

    new_expression: $ => seq(
      'new', $.qualified_name, '(',
      opt(seq($._expression, repeat(seq(',', $._expression)))),
      ')',
    ),

    invocation_expression: $ => prec(PREC.postfix, seq(
      $._expression,
      '->',
      $.name,
      choice(
        seq('{', repeat(choice($.parameter_usage, $.attribute_usage, $._select_body_member, $.select_parameter)), '}'),
        seq('(', opt($._argument_list), ')'),
      ),
    )),

    function_call_expression: $ => prec(PREC.postfix, seq(
      choice($.feature_chain_expression, $.qualified_name),
      '(',
      opt($._argument_list),
      ')',
    )),

    _argument_list: $ => seq($._argument, repeat(seq(',', $._argument))),

    _argument: $ => choice(seq(opt($.port_direction), $._expression), $.named_argument),

    // A name followed by "=" in an argument list starts an expression.
    named_argument: $ => prec(-1, seq($.name, '=', $._expression)),

    metadata_access_expression: $ => seq('@', $.qualified_name),

    meta_expression: $ => prec.left(PREC.meta, seq($._expression, 'meta', $.qualified_name)),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    collection_expression: $ => choice(
      seq('{', $._expression, repeat(seq(',', $._expression)), '}'),
      seq('(', opt(seq($._expression, repeat(seq(',', $._expression)))), ')'),
    ),

    binary_expression: $ => prec.left(PREC.binary, seq(
      $._expression,
      choice(...BINARY_OPERATORS),
      $._expression,
    )),

    unary_expression: $ => prec(PREC.unary, seq(choice('~', 'not', '-'), $._expression)),

    feature_chain_expression: $ => prec(PREC.postfix, seq($._expression, '.', $.name)),

    cast_expression: $ => prec(PREC.cast, seq($._expression, 'as', $.qualified_name)),

    self_cast_expression: $ => seq('(', 'as', $.qualified_name, ')'),

    literal: $ => choice(
      $.integer_literal,
      $.real_literal,
      $.string_literal,
      $.boolean_literal,
      $.null_literal,
    ),

    integer_literal: _ => /[0-9]+/,

    real_literal: _ => choice(
      /[0-9]+\.[0-9]+([eE][+-]?[0-9]+)?/,
      /\.[0-9]+([eE][+-]?[0-9]+)?/,
      /[0-9]+[eE][+-]?[0-9]+/,
    ),

    string_literal: _ => /"([^"\\\x00]|\\[^\n\x00])*"/,

    boolean_literal: _ => choice('true', 'false'),

    null_literal: _ => 'null',

    comment: _ => token(choice(
      seq('//', /([^*\n\x00][^\n\x00]*)?/),
      seq('//*', /[^*\x00]*\*+([^/*\x00][^*\x00]*\*+)*/, '/'),
      seq('/*', /[^*\x00]*\*+([^/*\x00][^*\x00]*\*+)*/, '/'),
    )),

    qualified_name: $ => seq($.name, repeat(seq('::', $.name))),

    identifier: _ => /[A-Za-z_][A-Za-z0-9_]*/,
  },
});
