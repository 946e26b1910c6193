/**
 * Ada grammar: compilation units, declarations, names, expressions and
 * statements, with the lines of the Ada preprocessor. Everything is lexed by
 * the generated lexers; keywords are matched without regard to ASCII case on
 * the word token `identifier`.
 */

// A keyword in any mix of ASCII upper and lower case, shown as its
// lower-case text. The precedence lets it win over `identifier` on the same
// text, which makes it a keyword of the keyword lexer.
function kw(word) {
  const pattern = word
    .split('')
    .map((c) => (/[a-z]/i.test(c) ? `[${c.toLowerCase()}${c.toUpperCase()}]` : c))
    .join('');
  return alias(token(prec(1, new RegExp(pattern))), word);
}

function list1(separator, rule) {
  return seq(rule, repeat(seq(separator, rule)));
}

// The positions where a name or a function call is admitted.
const name_or_call = ($) => choice($._name, $.function_call);

module.exports = grammar({
  name: 'ada',

  extras: ($) => [$.comment, /[\t-\r ]/, /\\\r?\n/],

  word: ($) => $.identifier,

  conflicts: ($) => [
    [$._name_list],
    [$.formal_derived_type_definition],
    [$.derived_type_definition],
    [$.discriminant_association, $._parenthesized_expression],
    [$.record_component_association_list, $.positional_array_aggregate],
    [$.component_choice_list, $.positional_array_aggregate],
    [$._conditional_expression, $._conditional_quantified_declare_expression],
    [$._parenthesized_expression, $._conditional_quantified_declare_expression],
    [$.discriminant_association, $.parameter_association, $._parenthesized_expression],
    [$.discriminant_association, $.parameter_association],
    [$.slice, $._discrete_range],
    [$.discriminant_association, $.component_choice_list],
    [$.private_extension_declaration, $.derived_type_definition],
    [$._name, $._aspect_mark],
    [$._defining_identifier_list, $.object_renaming_declaration],
    [$._name, $._defining_identifier_list],
    [$._attribute_reference, $.attribute_definition_clause],
    [$.iterator_specification, $._subtype_indication],
    [$._name, $._subtype_mark],
    [$.value_sequence, $.array_component_association],
    [$._primary, $._subtype_indication],
    [$.component_choice_list, $.discrete_choice],
    [$._name, $.component_choice_list],
    [$.full_type_declaration, $._discriminant_part],
    [$._name, $.package_body_stub],
    [$.generic_instantiation, $.procedure_specification],
    [$._defining_identifier_list, $.object_renaming_declaration, $.exception_renaming_declaration],
    [$._name, $.at_clause],
    [$._subprogram_specification, $.null_procedure_declaration],
    [$._subprogram_specification, $.expression_function_declaration],
    [$.generic_formal_part, $.generic_renaming_declaration],
    [$._defining_identifier_list, $.loop_label, $.object_renaming_declaration, $.exception_renaming_declaration],
  ],

  rules: {
    compilation: ($) => repeat($.compilation_unit),

    identifier: (_) => /[a-zA-Z\u{80}-\u{10FFFF}][a-zA-Z0-9_\u{80}-\u{10FFFF}]*/u,
    gnatprep_identifier: (_) => /\$[a-zA-Z\u{80}-\u{10FFFF}][a-zA-Z0-9_\u{80}-\u{10FFFF}]*/u,
    comment: (_) => token(seq('--', /.*/)),
    string_literal: (_) => /"([^"]|"")*"/,
    character_literal: (_) => /'.'/,
    numeric_literal: (_) =>
      token(
        choice(
          /[0-9][0-9_]*(\.[0-9_]+)?([eE][+\-]?[0-9_]+)?/,
          /[0-9]+#[0-9a-fA-F_.\-]+#([eE][+\-]?[0-9_]+)?/,
        ),
      ),
    tick: (_) => token(prec(1, "'")),
    target_name: (_) => '@',

    relational_operator: (_) => choice('=', '/=', '<', '<=', '>', '>='),
    binary_adding_operator: (_) => choice('+', '-', '&'),
    unary_adding_operator: (_) => choice('+', '-'),
    multiplying_operator: ($) => choice('*', '/', kw('mod'), kw('rem')),

    selected_component: ($) =>
      seq(
        field('prefix', name_or_call($)),
        '.',
        field('selector_name', choice($.identifier, $.character_literal, $.string_literal)),
      ),

    _name_list: ($) => list1(',', name_or_call($)),

    _name: ($) =>
      choice(
        $.identifier,
        $.selected_component,
        $.slice,
        $._attribute_reference,
        $._reduction_attribute_reference,
        $.qualified_expression,
        $.gnatprep_identifier,
        $.target_name,
        $.string_literal,
        $.character_literal,
      ),

    _subtype_mark: ($) =>
      choice(
        $.identifier,
        $.selected_component,
        $._attribute_reference,
        $._reduction_attribute_reference,
      ),

    slice: ($) => seq(field('prefix', name_or_call($)), '(', $.range_g, ')'),

    _attribute_reference: ($) => seq(name_or_call($), $.tick, $.attribute_designator),

    _reduction_attribute_reference: ($) =>
      seq($.value_sequence, $.tick, $.reduction_attribute_designator),

    reduction_attribute_designator: ($) =>
      seq($.identifier, '(', $.reduction_specification, ')'),

    reduction_specification: ($) => seq(name_or_call($), ',', $.expression),

    value_sequence: ($) =>
      seq(
        '[',
        optional(
          seq(
            field('is_parallel', kw('parallel')),
            optional(seq('(', $.chunk_specification, ')')),
          ),
        ),
        $.iterated_element_association,
        ']',
      ),

    chunk_specification: ($) =>
      choice(
        $._simple_expression,
        seq($.identifier, kw('in'), choice($._discrete_subtype_definition, $.range_g)),
      ),

    iterated_element_association: ($) =>
      seq(
        kw('for'),
        choice($.loop_parameter_specification, $.iterator_specification),
        optional(seq(kw('use'), $.expression)),
        '=>',
        $.expression,
      ),

    loop_parameter_specification: ($) =>
      seq(
        $.identifier,
        kw('in'),
        optional(kw('reverse')),
        choice($._discrete_subtype_definition, $.range_g),
        optional($.iterator_filter),
      ),

    iterator_filter: ($) => seq(kw('when'), field('condition', $.expression)),

    iterator_specification: ($) =>
      seq(
        $.identifier,
        optional(seq(':', choice($._loop_parameter_subtype_indication, $.access_definition))),
        choice(kw('in'), kw('of')),
        optional(kw('reverse')),
        field('iterator_name', name_or_call($)),
        optional($.iterator_filter),
      ),

    _loop_parameter_subtype_indication: ($) => $._subtype_indication,

    attribute_designator: ($) =>
      choice($.identifier, kw('access'), kw('delta'), kw('digits'), kw('mod')),

    qualified_expression: ($) =>
      seq(
        field('subtype_name', name_or_call($)),
        $.tick,
        choice($._parenthesized_expression, $._aggregate),
      ),

    // Compilation units and context clauses.

    compilation_unit: ($) =>
      choice(
        seq(optional(kw('private')), $._declarative_item),
        $.with_clause,
        $.subunit,
        $.entry_declaration,
        $._statement,
      ),

    package_declaration: ($) => seq($._package_specification, ';'),

    _package_specification: ($) =>
      seq(
        kw('package'),
        field('name', name_or_call($)),
        optional($.aspect_specification),
        kw('is'),
        repeat($._basic_declarative_item_pragma),
        optional(seq(kw('private'), repeat($._basic_declarative_item_pragma))),
        kw('end'),
        optional(field('endname', name_or_call($))),
      ),

    with_clause: ($) =>
      seq(
        optional(field('is_limited', kw('limited'))),
        optional(field('is_private', kw('private'))),
        kw('with'),
        $._name_list,
        ';',
      ),

    use_clause: ($) =>
      seq(
        kw('use'),
        optional(seq(optional(field('is_all', kw('all'))), field('is_type', kw('type')))),
        $._name_list,
        ';',
      ),

    subunit: ($) =>
      seq(
        kw('separate'),
        '(',
        field('parent_unit_name', name_or_call($)),
        ')',
        $._proper_body,
      ),

    subprogram_body: ($) =>
      seq(
        optional($.overriding_indicator),
        $._subprogram_specification,
        optional($.aspect_specification),
        kw('is'),
        optional($.non_empty_declarative_part),
        kw('begin'),
        $.handled_sequence_of_statements,
        kw('end'),
        optional(field('endname', name_or_call($))),
        ';',
      ),

    package_body: ($) =>
      seq(
        kw('package'),
        kw('body'),
        field('name', name_or_call($)),
        optional($.aspect_specification),
        kw('is'),
        optional($.non_empty_declarative_part),
        optional(seq(kw('begin'), $.handled_sequence_of_statements)),
        kw('end'),
        optional(field('endname', name_or_call($))),
        ';',
      ),

    // Constraints and ranges.

    discriminant_constraint: ($) =>
      choice(
        seq('(', list1(',', $.discriminant_association), ')'),
        $._parenthesized_expression,
      ),

    discriminant_association: ($) =>
      seq(
        optional(
          seq(
            list1('|', choice($.identifier, $.string_literal)),
            '=>',
          ),
        ),
        $.expression,
      ),

    range_g: ($) =>
      choice(
        seq($._simple_expression, '..', $._simple_expression),
        seq(
          field('prefix', name_or_call($)),
          field('range_attribute_reference', $.tick),
          field('range_attribute_reference', $.range_attribute_designator),
        ),
      ),

    range_attribute_designator: ($) =>
      seq(kw('range'), optional(seq('(', $.expression, ')'))),

    range_constraint: ($) => seq(kw('range'), $.range_g),

    // Expressions.

    expression: ($) => {
      const relation = choice($._relation, $.relation_membership, $.raise_expression);
      return seq(
        relation,
        optional(
          choice(
            repeat1(seq(kw('and'), optional(kw('then')), relation)),
            repeat1(seq(kw('or'), optional(kw('else')), relation)),
            repeat1(seq(kw('xor'), relation)),
          ),
        ),
      );
    },

    _relation: ($) =>
      seq($._simple_expression, optional(seq($.relational_operator, $._simple_expression))),

    relation_membership: ($) =>
      seq($._simple_expression, optional(kw('not')), kw('in'), $.membership_choice_list),

    // A "with" after the exception name belongs to the raise expression.
    raise_expression: ($) =>
      prec.right(
        seq(
          kw('raise'),
          field('exception_name', name_or_call($)),
          optional(seq(kw('with'), $._simple_expression)),
        ),
      ),

    // A "|" after a membership choice continues the membership test.
    membership_choice_list: ($) =>
      prec.right(list1('|', choice($._membership_choice, $.range_g))),

    _membership_choice: ($) => $._simple_expression,

    _simple_expression: ($) =>
      seq(
        optional($.unary_adding_operator),
        $.term,
        repeat(seq($.binary_adding_operator, $.term)),
      ),

    term: ($) => {
      const factor = choice($._factor, $.factor_power, $.factor_abs, $.factor_not);
      return seq(factor, repeat(seq($.multiplying_operator, factor)));
    },

    factor_power: ($) => seq(field('left', $._factor), '**', field('right', $._factor)),

    factor_abs: ($) => seq(kw('abs'), $._factor),

    factor_not: ($) => seq(kw('not'), $._factor),

    _factor: ($) =>
      choice(
        $._primary,
        $.numeric_literal,
        $.primary_null,
        $.allocator,
        $._aggregate,
        $._parenthesized_expression,
      ),

    _primary: ($) => field('name', name_or_call($)),

    primary_null: (_) => kw('null'),

    allocator: ($) =>
      seq(
        kw('new'),
        optional($.subpool_specification),
        choice($._subtype_indication_paren_constraint, $.qualified_expression),
      ),

    _subtype_indication_paren_constraint: ($) =>
      seq(
        optional($.null_exclusion),
        field('subtype_mark', $._subtype_mark),
        optional(choice($.index_constraint, prec.dynamic(1, $.discriminant_constraint))),
      ),

    subpool_specification: ($) =>
      seq('(', field('subpool_handle_name', name_or_call($)), ')'),

    access_to_subprogram_definition: ($) =>
      seq(
        kw('access'),
        optional(kw('protected')),
        choice(
          seq(kw('procedure'), optional($.formal_part)),
          seq(kw('function'), choice($._parameter_and_result_profile, $.result_profile)),
        ),
      ),

    access_to_object_definition: ($) =>
      seq(kw('access'), optional($.general_access_modifier), $._subtype_indication),

    general_access_modifier: (_) => choice(kw('all'), kw('constant')),

    access_definition: ($) =>
      seq(
        optional($.null_exclusion),
        kw('access'),
        choice(
          seq(optional(kw('constant')), field('subtype_mark', name_or_call($))),
          seq(optional(kw('protected')), kw('procedure'), optional($.formal_part)),
          seq(
            optional(kw('protected')),
            kw('function'),
            choice($._parameter_and_result_profile, $.result_profile),
          ),
        ),
      ),

    actual_parameter_part: ($) =>
      seq(
        '(',
        choice(
          list1(',', $.parameter_association),
          $._conditional_quantified_declare_expression,
        ),
        ')',
      ),

    parameter_association: ($) =>
      seq(
        optional(seq($.component_choice_list, '=>')),
        choice($.expression, '<>'),
      ),

    _parenthesized_expression: ($) =>
      seq(
        '(',
        choice(
          $.expression,
          $._conditional_expression,
          $.quantified_expression,
          $.declare_expression,
        ),
        ')',
      ),

    _conditional_expression: ($) => choice($.if_expression, $.case_expression),

    _conditional_quantified_declare_expression: ($) =>
      choice($.if_expression, $.case_expression, $.quantified_expression, $.declare_expression),

    quantified_expression: ($) =>
      seq(
        kw('for'),
        $.quantifier,
        choice($.loop_parameter_specification, $.iterator_specification),
        '=>',
        field('predicate', $.expression),
      ),

    declare_expression: ($) =>
      seq(kw('declare'), repeat($._declare_item), kw('begin'), $.expression),

    _declare_item: ($) =>
      choice($.object_declaration, $.object_renaming_declaration, $.pragma_g),

    quantifier: (_) => choice(kw('all'), kw('some')),

    case_expression: ($) =>
      seq(
        kw('case'),
        $.expression,
        kw('is'),
        list1(',', $.case_expression_alternative),
      ),

    case_expression_alternative: ($) =>
      seq(kw('when'), $.discrete_choice_list, '=>', $.expression),

    // A choice list of names wins over reading the names as expressions.
    component_choice_list: ($) =>
      choice(
        prec.dynamic(
          1,
          seq(
            choice($.identifier, $.string_literal),
            repeat(prec.dynamic(1, seq('|', choice($.identifier, $.string_literal)))),
          ),
        ),
        kw('others'),
      ),

    // Aggregates.

    _aggregate: ($) =>
      choice(
        $.record_aggregate,
        $.extension_aggregate,
        $._delta_aggregate,
        $._array_aggregate,
      ),

    extension_aggregate: ($) =>
      seq(
        '(',
        $.expression,
        kw('with'),
        choice($.record_component_association_list, $.expression),
        ')',
      ),

    _delta_aggregate: ($) => choice($.record_delta_aggregate, $.array_delta_aggregate),

    record_delta_aggregate: ($) =>
      seq(
        '(',
        $.expression,
        kw('with'),
        kw('delta'),
        choice($.record_component_association_list, $.expression),
        ')',
      ),

    array_delta_aggregate: ($) =>
      choice(
        seq('(', $.expression, kw('with'), kw('delta'), $._array_component_association_list, ')'),
        seq('[', $.expression, kw('with'), kw('delta'), $._array_component_association_list, ']'),
      ),

    record_aggregate: ($) => seq('(', $.record_component_association_list, ')'),

    record_component_association_list: ($) =>
      choice(
        list1(',', $._named_record_component_association),
        seq(
          $.expression,
          ',',
          list1(',', choice($._named_record_component_association, $.expression)),
        ),
        seq(kw('null'), kw('record')),
      ),

    _named_record_component_association: ($) =>
      seq($.component_choice_list, '=>', choice($.expression, '<>')),

    null_exclusion: (_) => seq(kw('not'), kw('null')),

    index_constraint: ($) => seq('(', list1(',', $._discrete_range), ')'),

    _discrete_range: ($) => choice($._subtype_indication, $.range_g),

    digits_constraint: ($) =>
      seq(kw('digits'), $._simple_expression, optional($.range_constraint)),

    delta_constraint: ($) =>
      seq(kw('delta'), $._simple_expression, optional($.range_constraint)),

    _subtype_indication: ($) =>
      seq(
        optional($.null_exclusion),
        field('subtype_mark', $._name),
        optional($._constraint),
      ),

    _constraint: ($) =>
      choice($._scalar_constraint, $.index_constraint, $.discriminant_constraint),

    _scalar_constraint: ($) =>
      choice($.range_constraint, $.digits_constraint, $.delta_constraint),

    // Type declarations.

    full_type_declaration: ($) =>
      choice(
        seq(
          kw('type'),
          $.identifier,
          optional($.known_discriminant_part),
          kw('is'),
          $._type_definition,
          optional($.aspect_specification),
          ';',
        ),
        $.task_type_declaration,
        $.protected_type_declaration,
      ),

    _type_definition: ($) =>
      choice(
        $.enumeration_type_definition,
        $.signed_integer_type_definition,
        $.modular_type_definition,
        $.floating_point_definition,
        $.ordinary_fixed_point_definition,
        $.decimal_fixed_point_definition,
        $.array_type_definition,
        $.record_type_definition,
        $._access_type_definition,
        $.derived_type_definition,
        $.interface_type_definition,
      ),

    private_type_declaration: ($) =>
      seq(
        kw('type'),
        $.identifier,
        optional($._discriminant_part),
        kw('is'),
        optional(seq(optional(kw('abstract')), kw('tagged'))),
        optional(kw('limited')),
        kw('private'),
        optional($.aspect_specification),
        ';',
      ),

    private_extension_declaration: ($) =>
      seq(
        kw('type'),
        $.identifier,
        optional($._discriminant_part),
        kw('is'),
        optional(kw('abstract')),
        optional(choice(kw('limited'), kw('synchronized'))),
        kw('new'),
        $._subtype_indication,
        optional(seq(kw('and'), $._interface_list)),
        kw('with'),
        kw('private'),
        optional($.aspect_specification),
        ';',
      ),

    _discriminant_part: ($) =>
      choice($.unknown_discriminant_part, $.known_discriminant_part),

    unknown_discriminant_part: (_) => seq('(', '<>', ')'),

    known_discriminant_part: ($) => seq('(', $.discriminant_specification_list, ')'),

    incomplete_type_declaration: ($) =>
      seq(
        kw('type'),
        $.identifier,
        optional($._discriminant_part),
        optional(seq(kw('is'), kw('tagged'))),
        ';',
      ),

    discriminant_specification_list: ($) => list1(';', $.discriminant_specification),

    discriminant_specification: ($) =>
      seq(
        $._defining_identifier_list,
        ':',
        choice(
          seq(optional($.null_exclusion), field('subtype_mark', name_or_call($))),
          $.access_definition,
        ),
        optional($._assign_value),
        optional($.aspect_specification),
      ),

    _defining_identifier_list: ($) => list1(',', $.identifier),

    array_type_definition: ($) =>
      seq(
        kw('array'),
        '(',
        choice($._index_subtype_definition_list, $._discrete_subtype_definition_list),
        ')',
        kw('of'),
        $.component_definition,
      ),

    _index_subtype_definition_list: ($) => list1(',', $.index_subtype_definition),

    index_subtype_definition: ($) =>
      seq(field('subtype_mark', name_or_call($)), kw('range'), '<>'),

    _discrete_subtype_definition_list: ($) =>
      list1(',', choice($._discrete_subtype_definition, $.range_g)),

    _discrete_subtype_definition: ($) => $._subtype_indication,

    enumeration_type_definition: ($) => seq('(', $._enumeration_literal_list, ')'),

    _enumeration_literal_list: ($) =>
      list1(',', choice($.identifier, $.character_literal)),

    modular_type_definition: ($) => seq(kw('mod'), $.expression),

    floating_point_definition: ($) =>
      seq(kw('digits'), $.expression, optional($.real_range_specification)),

    real_range_specification: ($) =>
      seq(kw('range'), $._simple_expression, '..', $._simple_expression),

    decimal_fixed_point_definition: ($) =>
      seq(
        kw('delta'),
        $.expression,
        kw('digits'),
        $.expression,
        optional($.real_range_specification),
      ),

    ordinary_fixed_point_definition: ($) =>
      seq(kw('delta'), $.expression, $.real_range_specification),

    signed_integer_type_definition: ($) =>
      seq(kw('range'), $._simple_expression, '..', $._simple_expression),

    derived_type_definition: ($) =>
      seq(
        optional(kw('abstract')),
        optional(kw('limited')),
        kw('new'),
        $._subtype_indication,
        optional(
          seq(optional(seq(kw('and'), $._interface_list)), $.record_extension_part),
        ),
      ),

    interface_type_definition: ($) =>
      seq(
        optional(choice(kw('limited'), kw('task'), kw('protected'), kw('synchronized'))),
        kw('interface'),
        optional(seq(kw('and'), $._interface_list)),
      ),

    _interface_list: ($) => list1(kw('and'), name_or_call($)),

    _access_type_definition: ($) =>
      seq(
        optional($.null_exclusion),
        choice($.access_to_object_definition, $.access_to_subprogram_definition),
      ),

    record_extension_part: ($) => seq(kw('with'), $.record_definition),

    record_type_definition: ($) =>
      seq(
        optional(seq(optional(kw('abstract')), kw('tagged'))),
        optional(kw('limited')),
        $.record_definition,
      ),

    record_definition: ($) =>
      choice(
        seq(kw('record'), $.component_list, kw('end'), kw('record'), optional($.identifier)),
        seq(kw('null'), kw('record')),
      ),

    component_list: ($) =>
      choice(
        seq(repeat1($._component_item), optional($.variant_part)),
        $.variant_part,
        seq(kw('null'), token(prec(1, ';'))),
      ),

    _component_item: ($) => choice($.component_declaration, $._aspect_clause, $.pragma_g),

    component_declaration: ($) =>
      seq(
        $._defining_identifier_list,
        ':',
        $.component_definition,
        optional($._assign_value),
        optional($.aspect_specification),
        ';',
      ),

    component_definition: ($) =>
      seq(optional(kw('aliased')), choice($._subtype_indication, $.access_definition)),

    // Array aggregates.

    _array_aggregate: ($) =>
      choice($.positional_array_aggregate, $.null_array_aggregate, $.named_array_aggregate),

    // A list of expressions alone, or ending in "others", reads as a
    // positional array aggregate rather than as a record aggregate.
    positional_array_aggregate: ($) =>
      prec.dynamic(
        1,
        choice(
          seq('(', $.expression, repeat1(seq(',', $.expression)), ')'),
          seq(
            '(',
            $.expression,
            repeat(seq(',', $.expression)),
            ',',
            kw('others'),
            '=>',
            choice($.expression, '<>'),
            ')',
          ),
          seq(
            '[',
            $.expression,
            repeat(seq(',', $.expression)),
            optional(seq(',', kw('others'), '=>', choice($.expression, '<>'))),
            ']',
          ),
        ),
      ),

    null_array_aggregate: (_) => seq('[', ']'),

    named_array_aggregate: ($) =>
      choice(
        seq('(', $._array_component_association_list, ')'),
        seq('[', $._array_component_association_list, ']'),
      ),

    _array_component_association_list: ($) => list1(',', $.array_component_association),

    array_component_association: ($) =>
      choice(
        seq($.discrete_choice_list, '=>', choice($.expression, '<>')),
        $.iterated_element_association,
      ),

    discrete_choice_list: ($) => list1('|', $.discrete_choice),

    discrete_choice: ($) =>
      choice(prec.dynamic(1, $.expression), $._subtype_indication, $.range_g, kw('others')),

    // Aspects and representation clauses.

    aspect_association: ($) =>
      seq(
        $._aspect_mark,
        optional(seq('=>', choice($.expression, $.global_aspect_definition))),
      ),

    _aspect_mark: ($) =>
      seq($.identifier, optional(seq($.tick, alias(token(prec(1, /C[lL][aA][sS][sS]/)), 'Class')))),

    aspect_mark_list: ($) => list1(',', $.aspect_association),

    aspect_specification: ($) => seq(kw('with'), $.aspect_mark_list),

    _assign_value: ($) => seq(':=', $.expression),

    at_clause: ($) =>
      seq(kw('for'), $.identifier, kw('use'), kw('at'), $.expression, ';'),

    attribute_definition_clause: ($) =>
      seq(
        kw('for'),
        field('local_name', name_or_call($)),
        $.tick,
        $.attribute_designator,
        kw('use'),
        $.expression,
        ';',
      ),

    body_stub: ($) =>
      choice(
        $.subprogram_body_stub,
        $.package_body_stub,
        $.task_body_stub,
        $.protected_body_stub,
      ),

    subprogram_body_stub: ($) =>
      seq(
        optional($.overriding_indicator),
        $._subprogram_specification,
        kw('is'),
        kw('separate'),
        optional($.aspect_specification),
        ';',
      ),

    package_body_stub: ($) =>
      seq(
        kw('package'),
        kw('body'),
        $.identifier,
        kw('is'),
        kw('separate'),
        optional($.aspect_specification),
        ';',
      ),

    // Tasks and protected units.

    task_body: ($) =>
      seq(
        kw('task'),
        kw('body'),
        $.identifier,
        optional($.aspect_specification),
        kw('is'),
        optional($.non_empty_declarative_part),
        kw('begin'),
        $.handled_sequence_of_statements,
        kw('end'),
        optional($.identifier),
        ';',
      ),

    task_body_stub: ($) =>
      seq(
        kw('task'),
        kw('body'),
        $.identifier,
        kw('is'),
        kw('separate'),
        optional($.aspect_specification),
        ';',
      ),

    protected_definition: ($) =>
      seq(
        repeat($._protected_operation_declaration),
        optional(seq(kw('private'), repeat($._protected_element_declaration))),
        kw('end'),
        optional($.identifier),
      ),

    _protected_operation_declaration: ($) =>
      choice($.subprogram_declaration, $.entry_declaration, $._aspect_clause, $.pragma_g),

    _protected_element_declaration: ($) =>
      choice($._protected_operation_declaration, $.component_declaration),

    protected_type_declaration: ($) =>
      seq(
        kw('protected'),
        kw('type'),
        $.identifier,
        optional($.known_discriminant_part),
        optional($.aspect_specification),
        kw('is'),
        optional(seq(kw('new'), $._interface_list, kw('with'))),
        $.protected_definition,
        ';',
      ),

    single_protected_declaration: ($) =>
      seq(
        kw('protected'),
        $.identifier,
        optional($.aspect_specification),
        kw('is'),
        optional(seq(kw('new'), $._interface_list, kw('with'))),
        $.protected_definition,
        ';',
      ),

    protected_body: ($) =>
      seq(
        kw('protected'),
        kw('body'),
        $.identifier,
        optional($.aspect_specification),
        kw('is'),
        repeat($._protected_operation_item),
        kw('end'),
        optional($.identifier),
        ';',
      ),

    _protected_operation_item: ($) =>
      choice(
        $.subprogram_declaration,
        $.subprogram_body,
        $.null_procedure_declaration,
        $.expression_function_declaration,
        $.entry_body,
        $._aspect_clause,
      ),

    protected_body_stub: ($) =>
      seq(
        kw('protected'),
        kw('body'),
        $.identifier,
        kw('is'),
        kw('separate'),
        optional($.aspect_specification),
        ';',
      ),

    choice_parameter_specification: ($) => $.identifier,

    component_clause: ($) =>
      seq(
        field('local_name', name_or_call($)),
        kw('at'),
        field('position', $.expression),
        kw('range'),
        field('first_bit', $._simple_expression),
        '..',
        field('last_bit', $._simple_expression),
        ';',
      ),

    // Declarative parts.

    _declarative_item: ($) => choice($._basic_declarative_item, $._proper_body, $.body_stub),

    _basic_declarative_item: ($) =>
      choice($._basic_declaration, $._aspect_clause, $.use_clause),

    _basic_declaration: ($) =>
      choice(
        $._type_declaration,
        $.subtype_declaration,
        $.object_declaration,
        $.number_declaration,
        $.subprogram_declaration,
        $.expression_function_declaration,
        $.null_procedure_declaration,
        $.package_declaration,
        $._renaming_declaration,
        $.exception_declaration,
        $._generic_declaration,
        $.generic_instantiation,
      ),

    _type_declaration: ($) =>
      choice(
        $.full_type_declaration,
        $.incomplete_type_declaration,
        $.private_type_declaration,
        $.private_extension_declaration,
      ),

    _renaming_declaration: ($) =>
      choice(
        $.object_renaming_declaration,
        $.exception_renaming_declaration,
        $.package_renaming_declaration,
        $.subprogram_renaming_declaration,
        $.generic_renaming_declaration,
      ),

    _generic_declaration: ($) =>
      choice($.generic_subprogram_declaration, $.generic_package_declaration),

    _proper_body: ($) =>
      choice($.subprogram_body, $.package_body, $.task_body, $.protected_body),

    _aspect_clause: ($) =>
      choice(
        $.attribute_definition_clause,
        $.enumeration_representation_clause,
        $.record_representation_clause,
        $.at_clause,
      ),

    _declarative_item_pragma: ($) =>
      choice($._declarative_item, $.pragma_g, $.gnatprep_declarative_if_statement),

    _basic_declarative_item_pragma: ($) => choice($._basic_declarative_item, $.pragma_g),

    non_empty_declarative_part: ($) => repeat1($._declarative_item_pragma),

    // Entries.

    entry_declaration: ($) =>
      seq(
        optional($.overriding_indicator),
        kw('entry'),
        field('entry_name', $.identifier),
        optional(seq('(', choice($._discrete_subtype_definition, $.range_g), ')')),
        optional(field('parameter_profile', $.formal_part)),
        optional($.aspect_specification),
        ';',
      ),

    entry_body: ($) =>
      seq(
        kw('entry'),
        $.identifier,
        optional(seq('(', $.entry_index_specification, ')')),
        optional(field('parameter_profile', $.formal_part)),
        optional($.aspect_specification),
        $.entry_barrier,
        kw('is'),
        optional($.non_empty_declarative_part),
        kw('begin'),
        $.handled_sequence_of_statements,
        kw('end'),
        optional($.identifier),
        ';',
      ),

    entry_barrier: ($) => seq(kw('when'), field('condition', $.expression)),

    entry_index_specification: ($) =>
      seq(
        kw('for'),
        $.identifier,
        kw('in'),
        choice($._discrete_subtype_definition, $.range_g),
        optional($.aspect_specification),
      ),

    enumeration_aggregate: ($) => $._array_aggregate,

    enumeration_representation_clause: ($) =>
      seq(
        kw('for'),
        field('local_name', name_or_call($)),
        kw('use'),
        $.enumeration_aggregate,
        ';',
      ),

    // Exceptions.

    exception_choice_list: ($) => list1('|', $.exception_choice),

    exception_choice: ($) =>
      choice(field('exception_name', name_or_call($)), kw('others')),

    exception_declaration: ($) =>
      seq(
        $._defining_identifier_list,
        ':',
        kw('exception'),
        optional($.aspect_specification),
        ';',
      ),

    exception_handler: ($) =>
      seq(
        kw('when'),
        optional(seq($.choice_parameter_specification, ':')),
        $.exception_choice_list,
        '=>',
        $.sequence_of_statements,
      ),

    // Subprograms.

    formal_part: ($) => seq('(', $._parameter_specification_list, ')'),

    _parameter_specification_list: ($) => list1(';', $.parameter_specification),

    function_specification: ($) =>
      seq(
        kw('function'),
        field('name', name_or_call($)),
        choice($._parameter_and_result_profile, $.result_profile),
      ),

    _parameter_and_result_profile: ($) => seq($.formal_part, $.result_profile),

    _subprogram_specification: ($) =>
      choice($.procedure_specification, $.function_specification),

    // Generics.

    generic_formal_part: ($) =>
      seq(kw('generic'), repeat($._generic_formal_parameter_declaration)),

    _generic_formal_parameter_declaration: ($) =>
      choice(
        $.formal_object_declaration,
        $._formal_type_declaration,
        $.formal_subprogram_declaration,
        $.formal_package_declaration,
        $.use_clause,
        $.pragma_g,
      ),

    generic_subprogram_declaration: ($) =>
      seq(
        $.generic_formal_part,
        $._subprogram_specification,
        optional($.aspect_specification),
        ';',
      ),

    generic_package_declaration: ($) => seq($.generic_formal_part, $.package_declaration),

    generic_instantiation: ($) =>
      seq(
        choice(
          kw('package'),
          seq(optional($.overriding_indicator), choice(kw('procedure'), kw('function'))),
        ),
        field('name', name_or_call($)),
        kw('is'),
        kw('new'),
        field('generic_name', name_or_call($)),
        optional($.aspect_specification),
        ';',
      ),

    formal_object_declaration: ($) =>
      choice(
        seq(
          field('name', $._defining_identifier_list),
          ':',
          optional($.non_empty_mode),
          optional($.null_exclusion),
          field('subtype_mark', name_or_call($)),
          optional($._assign_value),
          optional($.aspect_specification),
          ';',
        ),
        seq(
          $._defining_identifier_list,
          ':',
          optional($.non_empty_mode),
          $.access_definition,
          optional($._assign_value),
          optional($.aspect_specification),
          ';',
        ),
      ),

    _formal_type_declaration: ($) =>
      choice($.formal_complete_type_declaration, $.formal_incomplete_type_declaration),

    formal_complete_type_declaration: ($) =>
      seq(
        kw('type'),
        $.identifier,
        optional($._discriminant_part),
        kw('is'),
        $._formal_type_definition,
        optional(seq(kw('or'), kw('use'), field('default_subtype_mark', name_or_call($)))),
        optional($.aspect_specification),
        ';',
      ),

    formal_incomplete_type_declaration: ($) =>
      seq(
        kw('type'),
        $.identifier,
        optional($._discriminant_part),
        optional(seq(kw('is'), kw('tagged'))),
        optional(seq(kw('or'), kw('use'), field('default_subtype_mark', name_or_call($)))),
        ';',
      ),

    _formal_type_definition: ($) =>
      choice(
        $.formal_private_type_definition,
        $.formal_derived_type_definition,
        $.formal_discrete_type_definition,
        $.formal_signed_integer_type_definition,
        $.formal_modular_type_definition,
        $.formal_floating_point_definition,
        $.formal_ordinary_fixed_point_definition,
        $.formal_decimal_fixed_point_definition,
        $.formal_array_type_definition,
        $.formal_access_type_definition,
        $.formal_interface_type_definition,
      ),

    formal_private_type_definition: (_) =>
      seq(
        optional(seq(optional(kw('abstract')), kw('tagged'))),
        optional(kw('limited')),
        kw('private'),
      ),

    formal_derived_type_definition: ($) =>
      seq(
        optional(kw('abstract')),
        optional(choice(kw('limited'), kw('synchronized'))),
        kw('new'),
        field('subtype_mark', name_or_call($)),
        optional(seq(optional(seq(kw('and'), $._interface_list)), kw('with'), kw('private'))),
      ),

    formal_discrete_type_definition: (_) => seq('(', '<>', ')'),

    formal_signed_integer_type_definition: (_) => seq(kw('range'), '<>'),

    formal_modular_type_definition: (_) => seq(kw('mod'), '<>'),

    formal_floating_point_definition: (_) => seq(kw('digits'), '<>'),

    formal_ordinary_fixed_point_definition: (_) => seq(kw('delta'), '<>'),

    formal_decimal_fixed_point_definition: (_) =>
      seq(kw('delta'), '<>', kw('digits'), '<>'),

    formal_array_type_definition: ($) => $.array_type_definition,

    formal_access_type_definition: ($) => $._access_type_definition,

    formal_interface_type_definition: ($) => $.interface_type_definition,

    formal_subprogram_declaration: ($) =>
      choice(
        $.formal_concrete_subprogram_declaration,
        $.formal_abstract_subprogram_declaration,
      ),

    formal_concrete_subprogram_declaration: ($) =>
      seq(
        kw('with'),
        $._subprogram_specification,
        optional(seq(kw('is'), $.subprogram_default)),
        optional($.aspect_specification),
        ';',
      ),

    formal_abstract_subprogram_declaration: ($) =>
      seq(
        kw('with'),
        $._subprogram_specification,
        kw('is'),
        kw('abstract'),
        optional($.subprogram_default),
        optional($.aspect_specification),
        ';',
      ),

    subprogram_default: ($) =>
      choice(field('default_name', name_or_call($)), '<>', kw('null')),

    formal_package_declaration: ($) =>
      seq(
        kw('with'),
        kw('package'),
        $.identifier,
        kw('is'),
        kw('new'),
        field('generic_package_name', name_or_call($)),
        optional($.aspect_specification),
        ';',
      ),

    finally_part: ($) => seq(kw('finally'), $.sequence_of_statements),

    global_aspect_definition: ($) =>
      choice(
        $.global_mode,
        seq('(', list1(',', $.global_aspect_element), ')'),
      ),

    global_aspect_element: ($) =>
      seq($.global_mode, field('global_set', $._name_list)),

    global_mode: ($) => choice($.non_empty_mode, kw('overriding')),

    handled_sequence_of_statements: ($) =>
      seq(
        $.sequence_of_statements,
        optional(seq(kw('exception'), repeat1($.exception_handler))),
        optional(field('finally_part', $.finally_part)),
      ),

    loop_label: ($) => seq(field('statement_identifier', $.identifier), ':'),

    label: ($) => seq('<<', field('statement_identifier', $.identifier), '>>'),

    mod_clause: ($) => seq(kw('at'), kw('mod'), $.expression, ';'),

    non_empty_mode: (_) => choice(kw('in'), kw('out'), seq(kw('in'), kw('out'))),

    null_procedure_declaration: ($) =>
      seq(
        optional($.overriding_indicator),
        $.procedure_specification,
        kw('is'),
        kw('null'),
        optional($.aspect_specification),
        ';',
      ),

    null_statement: (_) => seq(kw('null'), ';'),

    number_declaration: ($) =>
      seq($._defining_identifier_list, ':', kw('constant'), $._assign_value, ';'),

    object_declaration: ($) =>
      choice(
        seq(
          field('name', $._defining_identifier_list),
          ':',
          optional(kw('aliased')),
          optional(kw('constant')),
          choice($._subtype_indication, $.access_definition, $.array_type_definition),
          optional($._assign_value),
          optional($.aspect_specification),
          ';',
        ),
        $.single_task_declaration,
        $.single_protected_declaration,
      ),

    single_task_declaration: ($) =>
      seq(
        kw('task'),
        $.identifier,
        optional($.aspect_specification),
        optional(
          seq(
            kw('is'),
            optional(seq(kw('new'), $._interface_list, kw('with'))),
            $.task_definition,
          ),
        ),
        ';',
      ),

    task_type_declaration: ($) =>
      seq(
        kw('task'),
        kw('type'),
        $.identifier,
        optional($.known_discriminant_part),
        optional($.aspect_specification),
        optional(
          seq(
            kw('is'),
            optional(seq(kw('new'), $._interface_list, kw('with'))),
            $.task_definition,
          ),
        ),
        ';',
      ),

    task_definition: ($) =>
      seq(
        repeat($._task_item),
        optional(seq(kw('private'), repeat($._task_item))),
        kw('end'),
        optional(field('endname', $.identifier)),
      ),

    _task_item: ($) => choice($.entry_declaration, $._aspect_clause, $.pragma_g),

    overriding_indicator: (_) => seq(optional(kw('not')), kw('overriding')),

    parameter_specification: ($) =>
      seq(
        $._defining_identifier_list,
        ':',
        choice(
          seq(
            optional(kw('aliased')),
            optional($.non_empty_mode),
            optional($.null_exclusion),
            field('subtype_mark', name_or_call($)),
          ),
          $.access_definition,
        ),
        optional($._assign_value),
        optional($.aspect_specification),
      ),

    pragma_g: ($) =>
      seq(
        kw('pragma'),
        $.identifier,
        optional(
          seq(
            '(',
            choice(
              list1(',', $.pragma_argument_association),
              $._conditional_quantified_declare_expression,
            ),
            ')',
          ),
        ),
        ';',
      ),

    pragma_argument_association: ($) =>
      seq(optional(seq($._aspect_mark, '=>')), $.expression),

    if_expression: ($) =>
      seq(
        kw('if'),
        field('condition', $.expression),
        kw('then'),
        $.expression,
        repeat($.elsif_expression_item),
        optional(seq(kw('else'), $.expression)),
      ),

    elsif_expression_item: ($) =>
      seq(kw('elsif'), field('condition', $.expression), kw('then'), $.expression),

    procedure_specification: ($) =>
      seq(kw('procedure'), field('name', name_or_call($)), optional($.formal_part)),

    record_representation_clause: ($) =>
      seq(
        kw('for'),
        field('local_name', name_or_call($)),
        kw('use'),
        kw('record'),
        optional($.mod_clause),
        repeat($.component_clause),
        kw('end'),
        kw('record'),
        optional(field('end_local_name', name_or_call($))),
        ';',
      ),

    // Renamings.

    object_renaming_declaration: ($) =>
      seq(
        $.identifier,
        optional(
          seq(
            ':',
            choice(
              seq(optional($.null_exclusion), field('subtype_mark', name_or_call($))),
              $.access_definition,
            ),
          ),
        ),
        kw('renames'),
        field('object_name', name_or_call($)),
        optional($.aspect_specification),
        ';',
      ),

    exception_renaming_declaration: ($) =>
      seq(
        $.identifier,
        ':',
        kw('exception'),
        kw('renames'),
        field('exception_name', name_or_call($)),
        optional($.aspect_specification),
        ';',
      ),

    package_renaming_declaration: ($) =>
      seq(
        kw('package'),
        field('name', name_or_call($)),
        kw('renames'),
        field('package_name', name_or_call($)),
        optional($.aspect_specification),
        ';',
      ),

    subprogram_renaming_declaration: ($) =>
      seq(
        optional($.overriding_indicator),
        $._subprogram_specification,
        kw('renames'),
        field('callable_entity_name', name_or_call($)),
        optional($.aspect_specification),
        ';',
      ),

    generic_renaming_declaration: ($) =>
      seq(
        kw('generic'),
        choice(
          seq(
            kw('package'),
            field('defining_program_unit_name', name_or_call($)),
            kw('renames'),
            field('generic_package_name', name_or_call($)),
          ),
          seq(
            kw('procedure'),
            field('defining_program_unit_name', name_or_call($)),
            kw('renames'),
            field('generic_procedure_name', name_or_call($)),
          ),
          seq(
            kw('function'),
            field('defining_program_unit_name', name_or_call($)),
            kw('renames'),
            field('generic_function_name', name_or_call($)),
          ),
        ),
        optional($.aspect_specification),
        ';',
      ),

    result_profile: ($) =>
      seq(
        kw('return'),
        choice(
          seq(optional($.null_exclusion), field('subtype_mark', name_or_call($))),
          $.access_definition,
        ),
      ),

    // Statements.

    sequence_of_statements: ($) => seq(repeat1($._statement), repeat($.label)),

    _statement: ($) =>
      seq(repeat($.label), choice($._simple_statement, $._compound_statement)),

    _simple_statement: ($) =>
      choice(
        $.null_statement,
        $.assignment_statement,
        $.exit_statement,
        $.goto_statement,
        $.procedure_call_statement,
        $.simple_return_statement,
        $.requeue_statement,
        $._delay_statement,
        $.abort_statement,
        $.raise_statement,
        $.pragma_g,
      ),

    _compound_statement: ($) =>
      choice(
        $.if_statement,
        $.gnatprep_if_statement,
        $.case_statement,
        $.loop_statement,
        $.block_statement,
        $.extended_return_statement,
        $.parallel_block_statement,
        $.accept_statement,
        $._select_statement,
      ),

    _select_statement: ($) =>
      choice(
        $.selective_accept,
        $.timed_entry_call,
        $.conditional_entry_call,
        $.asynchronous_select,
      ),

    entry_call_alternative: ($) =>
      seq($.procedure_call_statement, optional($.sequence_of_statements)),

    asynchronous_select: ($) =>
      seq(
        kw('select'),
        $.triggering_alternative,
        kw('then'),
        kw('abort'),
        field('abortable_part', $.sequence_of_statements),
        kw('end'),
        kw('select'),
        ';',
      ),

    triggering_alternative: ($) =>
      seq(
        choice($.procedure_call_statement, $._delay_statement),
        optional($.sequence_of_statements),
      ),

    conditional_entry_call: ($) =>
      seq(
        kw('select'),
        $.entry_call_alternative,
        kw('else'),
        $.sequence_of_statements,
        kw('end'),
        kw('select'),
        ';',
      ),

    delay_alternative: ($) =>
      seq($._delay_statement, optional($.sequence_of_statements)),

    timed_entry_call: ($) =>
      seq(
        kw('select'),
        $.entry_call_alternative,
        kw('or'),
        $.delay_alternative,
        kw('end'),
        kw('select'),
        ';',
      ),

    guard: ($) => seq(kw('when'), field('condition', $.expression), '=>'),

    select_alternative: ($) =>
      choice($.accept_alternative, $.delay_alternative, $.terminate_alternative),

    accept_alternative: ($) =>
      seq($.accept_statement, optional($.sequence_of_statements)),

    terminate_alternative: (_) => seq(kw('terminate'), ';'),

    selective_accept: ($) =>
      seq(
        kw('select'),
        optional($.guard),
        $.select_alternative,
        repeat(seq(kw('or'), optional($.guard), $.select_alternative)),
        optional(seq(kw('else'), $.sequence_of_statements)),
        kw('end'),
        kw('select'),
        ';',
      ),

    abort_statement: ($) =>
      seq(kw('abort'), list1(',', name_or_call($)), ';'),

    requeue_statement: ($) =>
      seq(
        kw('requeue'),
        field('name', name_or_call($)),
        optional(seq(kw('with'), kw('abort'))),
        ';',
      ),

    accept_statement: ($) =>
      seq(
        kw('accept'),
        field('entry_direct_name', $.identifier),
        optional(seq('(', field('entry_index', $.expression), ')')),
        optional(field('parameter_profile', $.formal_part)),
        optional(
          seq(
            kw('do'),
            $.handled_sequence_of_statements,
            kw('end'),
            optional(field('entry_identifier', $.identifier)),
          ),
        ),
        ';',
      ),

    case_statement_alternative: ($) =>
      seq(kw('when'), $.discrete_choice_list, '=>', $.sequence_of_statements),

    case_statement: ($) =>
      seq(
        kw('case'),
        $.expression,
        kw('is'),
        repeat1($.case_statement_alternative),
        kw('end'),
        kw('case'),
        ';',
      ),

    block_statement: ($) =>
      seq(
        optional($.loop_label),
        optional(seq(kw('declare'), optional($.non_empty_declarative_part))),
        kw('begin'),
        $.handled_sequence_of_statements,
        kw('end'),
        optional($.identifier),
        ';',
      ),

    parallel_block_statement: ($) =>
      seq(
        kw('parallel'),
        optional(seq('(', $.chunk_specification, ')')),
        optional($.aspect_specification),
        kw('do'),
        field('statements', $.sequence_of_statements),
        repeat1(seq(kw('and'), field('statements', $.sequence_of_statements))),
        kw('end'),
        kw('do'),
        ';',
      ),

    if_statement: ($) =>
      seq(
        kw('if'),
        field('condition', $.expression),
        kw('then'),
        field('statements', $.sequence_of_statements),
        repeat($.elsif_statement_item),
        optional(seq(kw('else'), field('else_statements', $.sequence_of_statements))),
        kw('end'),
        kw('if'),
        ';',
      ),

    elsif_statement_item: ($) =>
      seq(
        kw('elsif'),
        field('condition', $.expression),
        kw('then'),
        field('statements', $.sequence_of_statements),
      ),

    gnatprep_declarative_if_statement: ($) =>
      seq(
        alias(/#[iI][fF]/, '#if'),
        field('condition', $.expression),
        kw('then'),
        repeat($._declarative_item_pragma),
        repeat(
          seq(
            alias(/#[eE][lL][sS][iI][fF]/, '#elsif'),
            field('condition', $.expression),
            kw('then'),
            repeat($._declarative_item_pragma),
          ),
        ),
        optional(seq(alias(/#[eE][lL][sS][eE]/, '#else'), repeat($._declarative_item_pragma))),
        alias(/#[eE][nN][dD]/, '#end'),
        kw('if'),
        ';',
      ),

    gnatprep_if_statement: ($) =>
      seq(
        alias(/#[iI][fF]/, '#if'),
        field('condition', $.expression),
        kw('then'),
        repeat($._statement),
        repeat(
          seq(
            alias(/#[eE][lL][sS][iI][fF]/, '#elsif'),
            field('condition', $.expression),
            kw('then'),
            repeat($._statement),
          ),
        ),
        optional(seq(alias(/#[eE][lL][sS][eE]/, '#else'), repeat($._statement))),
        alias(/#[eE][nN][dD]/, '#end'),
        kw('if'),
        ';',
      ),

    exit_statement: ($) =>
      seq(
        kw('exit'),
        optional(field('loop_name', name_or_call($))),
        optional(seq(kw('when'), field('condition', $.expression))),
        ';',
      ),

    goto_statement: ($) => seq(kw('goto'), field('label_name', name_or_call($)), ';'),

    _delay_statement: ($) => choice($.delay_until_statement, $.delay_relative_statement),

    delay_until_statement: ($) => seq(kw('delay'), kw('until'), $.expression, ';'),

    delay_relative_statement: ($) => seq(kw('delay'), $.expression, ';'),

    simple_return_statement: ($) => seq(kw('return'), optional($.expression), ';'),

    extended_return_statement: ($) =>
      seq(
        kw('return'),
        $.extended_return_object_declaration,
        optional(seq(kw('do'), $.handled_sequence_of_statements, kw('end'), kw('return'))),
        ';',
      ),

    extended_return_object_declaration: ($) =>
      seq(
        $.identifier,
        ':',
        optional(kw('aliased')),
        optional(kw('constant')),
        choice($._return_subtype_indication, $.access_definition),
        optional($._assign_value),
        optional($.aspect_specification),
      ),

    _return_subtype_indication: ($) => $._subtype_indication,

    procedure_call_statement: ($) =>
      choice(
        seq(field('name', $._name), ';'),
        seq(field('name', name_or_call($)), $.actual_parameter_part, ';'),
      ),

    function_call: ($) => seq(field('name', name_or_call($)), $.actual_parameter_part),

    raise_statement: ($) =>
      seq(
        kw('raise'),
        optional(
          seq(field('name', name_or_call($)), optional(seq(kw('with'), $.expression))),
        ),
        ';',
      ),

    loop_statement: ($) =>
      seq(
        optional($.loop_label),
        optional($.iteration_scheme),
        kw('loop'),
        field('statements', $.sequence_of_statements),
        kw('end'),
        kw('loop'),
        optional($.identifier),
        ';',
      ),

    procedural_iterator: ($) =>
      seq(
        $.iterator_parameter_specification,
        kw('of'),
        $.iterator_procedure_call,
        optional($.iterator_filter),
      ),

    iterator_parameter_specification: ($) =>
      choice($.formal_part, seq('(', list1(',', $.identifier), ')')),

    iterator_procedure_call: ($) =>
      seq(field('name', $._name), optional($.actual_parameter_part)),

    iteration_scheme: ($) =>
      choice(
        seq(kw('while'), field('condition', $.expression)),
        seq(
          optional(seq(field('is_parallel', kw('parallel')), optional($.aspect_specification))),
          kw('for'),
          choice(
            $.loop_parameter_specification,
            $.iterator_specification,
            $.procedural_iterator,
          ),
        ),
        seq(
          field('is_parallel', kw('parallel')),
          '(',
          $.chunk_specification,
          ')',
          optional($.aspect_specification),
          kw('for'),
          choice($.loop_parameter_specification, $.iterator_specification),
        ),
      ),

    assignment_statement: ($) =>
      seq(field('variable_name', name_or_call($)), $._assign_value, ';'),

    subprogram_declaration: ($) =>
      seq(
        optional($.overriding_indicator),
        $._subprogram_specification,
        optional(seq(field('is_abstract', kw('is')), field('is_abstract', kw('abstract')))),
        optional($.aspect_specification),
        ';',
      ),

    expression_function_declaration: ($) =>
      seq(
        optional($.overriding_indicator),
        $.function_specification,
        kw('is'),
        choice($._parenthesized_expression, $._aggregate),
        optional($.aspect_specification),
        ';',
      ),

    subtype_declaration: ($) =>
      seq(
        kw('subtype'),
        $.identifier,
        kw('is'),
        $._subtype_indication,
        optional($.aspect_specification),
        ';',
      ),

    variant_part: ($) =>
      seq(kw('case'), $.identifier, kw('is'), $.variant_list, kw('end'), kw('case'), ';'),

    variant_list: ($) => repeat1($.variant),

    variant: ($) => seq(kw('when'), $.discrete_choice_list, '=>', $.component_list),
  },
});
