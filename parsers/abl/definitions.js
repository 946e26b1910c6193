// Data definitions, temp-tables, datasets, data-sources, record phrases and
// queries, SQL statements, VIEW-AS and trigger phrases of definitions, record
// and buffer statements.

const { k, kn, kl, xc } = require('./keywords');
const { trailingOperands } = require('./operands');

// SERIALIZABLE or NON-SERIALIZABLE, two tokens shown as serialization_modifier.
const anySerialization = $ => choice(
  $.serialization_modifier,
  kn($, 'NON-SERIALIZABLE', 'serialization_modifier'),
);

// Any of the five access words, each its own token shown as access_modifier.
const anyAccess = $ => choice(
  kn($, 'PRIVATE', 'access_modifier'),
  kn($, 'PACKAGE-PRIVATE', 'access_modifier'),
  kn($, 'PROTECTED', 'access_modifier'),
  kn($, 'PACKAGE-PROTECTED', 'access_modifier'),
  kn($, 'PUBLIC', 'access_modifier'),
);

module.exports = {
  // Shared definition rules.
  _kw_define: $ => k('DEFINE'),

  no_undo: $ => k('NO-UNDO'),

  _new_global_shared_modifier: $ => seq(
    alias($._kw_new, $.new_modifier),
    optional(kn($, 'GLOBAL', 'scope_modifier')),
    kn($, 'SHARED', 'scope_modifier'),
  ),

  _definition_scope_modifier: $ => choice(
    kn($, 'PRIVATE', 'access_modifier'),
    seq(optional(alias($._kw_new, $.new_modifier)), kn($, 'SHARED', 'scope_modifier')),
  ),

  _define_scope_prefix: $ => seq($._kw_define, optional($._definition_scope_modifier)),

  _buffer_query_modifier: $ => choice(
    $._definition_scope_modifier,
    kn($, 'PROTECTED', 'access_modifier'),
    $.static_modifier,
    seq(choice(kn($, 'PRIVATE', 'access_modifier'), kn($, 'PROTECTED', 'access_modifier')), $.static_modifier),
    seq($.static_modifier, choice(kn($, 'PRIVATE', 'access_modifier'), kn($, 'PROTECTED', 'access_modifier'))),
  ),

  _define_buffer_query_prefix: $ => seq($._kw_define, optional($._buffer_query_modifier)),

  _serialization_modifier: $ => anySerialization($),

  _member_access_modifier: $ => anyAccess($),

  _identifier_or_string_literal_value: $ => choice($.identifier, $.string_literal),

  _aliased_value_expression: $ => alias($._value_expression, $.value_expression),

  _extent_size: $ => choice($.number_literal, $.identifier, $.preprocessor_name),

  extent_phrase: $ => seq(k('EXTENT'), optional(field('size', $._extent_size))),

  _array_initializer_prefix: $ => seq('[', optional($._expressions)),

  _initial_phrase: $ => seq(
    k('INITIAL', 2),
    choice(
      field('initial', $._expression),
      seq(field('initial', $._array_initializer_prefix), field('initial', ']')),
    ),
  ),

  _format_string: $ => seq(
    k('FORMAT'),
    field('format', choice($.string_literal, $.number_literal, $.format_picture)),
  ),

  _color_font_option: $ => choice(
    seq(k('BGCOLOR'), field('bgcolor', $._expression)),
    seq(k('DCOLOR'), field('dcolor', $._expression)),
    seq(k('FGCOLOR'), field('fgcolor', $._expression)),
    seq(k('PFCOLOR'), field('pfcolor', $._expression)),
    seq(k('FONT'), field('font', $._expression)),
  ),

  _field_names: $ => seq(
    $._qualified_identifier,
    optional($.__field_names_tail),
  ),

  __field_names_tail: $ => seq(
    optional(','), $._qualified_identifier,
    optional($.__field_names_tail),
  ),

  _query_name_phrase: $ => seq(k('QUERY'), field('query', $.identifier)),

  // DEFINE VARIABLE.
  variable_definition: $ => seq($.__variable_prefix, $._terminator),

  __variable_prefix: $ => seq(
    $._kw_define,
    optional($.__variable_modifier),
    $.__variable_body,
  ),

  __variable_modifier: $ => choice(
    seq(optional($.preprocessor_name), kn($, 'SHARED', 'scope_modifier')),
    $._new_global_shared_modifier,
    seq($.static_modifier, optional($._member_access_modifier), optional($._serialization_modifier)),
    seq($._member_access_modifier, optional($.static_modifier), optional($._serialization_modifier)),
    $._serialization_modifier,
  ),

  __variable_body: $ => seq(
    k('VARIABLE'),
    field('name', $.identifier),
    optional($.__variable_extents),
    optional($.no_undo),
    choice(
      seq(k('AS'), $._class_type),
      seq(k('LIKE'), field('like', choice($._qualified_identifier, $.array_access))),
    ),
    optional($.__variable_options),
  ),

  __variable_extents: $ => seq($.extent_phrase, optional($.__variable_extents)),

  __variable_options: $ => seq($.__variable_option, optional($.__variable_options)),

  __variable_option: $ => choice(
    $.no_undo,
    $.extent_phrase,
    $._initial_phrase,
    alias($._format_string, $.format_phrase),
    seq(k('LABEL'), field('label', $._format_labels)),
    seq(k('COLUMN-LABEL'), field('column_label', $._format_labels)),
    seq(k('DECIMALS'), field('decimals', $.number_literal)),
    seq(optional(k('NOT')), alias($.case_sensitive, 'CASE-SENSITIVE')),
    seq(k('SERIALIZE-NAME'), field('serialize_name', $._identifier_or_string_literal_value)),
    seq(k('MOUSE-POINTER'), field('mouse_pointer', $._expression)),
    seq(k('CONTEXT-HELP-ID'), field('context_help_id', $._expression)),
    $._color_font_option,
    $.drop_target,
    $.view_as_phrase,
    $.trigger_phrase,
  ),

  // VAR.
  var_statement: $ => seq($.__var_prefix, $._terminator),

  __var_prefix: $ => seq(
    k('VAR'),
    optional($.__var_modifier),
    $._var_type,
    $.__var_variable_suffix,
  ),

  __var_modifier: $ => choice(
    $.static_modifier,
    anySerialization($),
    seq($._member_access_modifier, optional(choice($.static_modifier, anySerialization($)))),
  ),

  _var_type: $ => seq(
    $._class_type,
    optional(seq(field('extent', $.__var_extent_prefix), field('extent', ']'))),
  ),

  __var_extent_prefix: $ => seq('[', optional($._extent_size)),

  __var_variable_suffix: $ => seq($.variable, optional($.__var_variable_suffix_tail)),

  __var_variable_suffix_tail: $ => seq(',', $.variable, optional($.__var_variable_suffix_tail)),

  variable: $ => seq(
    field('name', $.identifier),
    optional(seq(field('extent', $.__var_extent_prefix), field('extent', ']'))),
    optional(field('initializer', $.__var_initializer)),
  ),

  __var_initializer: $ => seq('=', $._assignment_value),

  // DEFINE PARAMETER.
  parameter_definition: $ => seq($.__parameter_prefix, $._terminator),

  __parameter_prefix: $ => seq(
    $._kw_define,
    choice(
      seq(field('direction', k('RETURN')), k('PARAMETER'), $.__parameter_standard_body),
      seq(field('direction', $._parameter_direction), k('PARAMETER'), $.__parameter_standard_body),
      seq(field('direction', $._parameter_direction), k('PARAMETER'), k('TABLE'), k('FOR'),
        field('table', $._qualified_identifier), optional($.__parameter_table_options)),
      seq(field('direction', $._parameter_direction), k('PARAMETER'), k('DATASET'), k('FOR'),
        field('dataset', $._qualified_identifier), optional($.__parameter_table_options)),
      seq(field('direction', $._parameter_direction), k('PARAMETER'), $._table_handle_value,
        optional($.__parameter_handle_options)),
      seq(field('direction', $._parameter_direction), k('PARAMETER'), k('DATASET-HANDLE'),
        field('dataset_handle', $.identifier), optional($.__parameter_handle_options)),
      seq(k('PARAMETER'), k('BUFFER'), field('name', $.identifier), k('FOR'),
        optional(field('for', k('TEMP-TABLE'))), field('table', $._qualified_identifier),
        optional(alias(k('PRESELECT'), $.preselect))),
    ),
  ),

  __parameter_standard_body: $ => seq(
    field('name', $.identifier),
    $.__parameter_variable_type_phrase,
    optional($.__parameter_options),
  ),

  __parameter_variable_type_phrase: $ => seq(
    $._as_like,
    optional(seq(k('TO'), field('target', $.identifier))),
  ),

  __parameter_options: $ => seq($.__parameter_option, optional($.__parameter_options)),

  __parameter_option: $ => choice(
    $.no_undo,
    alias($._extent_phrase, $.extent_phrase),
    $._initial_phrase,
    $._format_string,
    seq($._aggregate_label_phrase, optional($.__parameter_label_tail)),
    seq(k('COLUMN-LABEL'), field('column_label', $.string_literal)),
    seq(k('DECIMALS'), field('decimals', $.number_literal)),
    seq(optional(k('NOT')), alias($.case_sensitive, 'CASE-SENSITIVE')),
  ),

  __parameter_label_tail: $ => seq(
    ',', field('label', $.string_literal),
    optional($.__parameter_label_tail),
  ),

  __parameter_table_options: $ => seq(
    choice($.append, $.bind, $.by_value, $.no_undo),
    optional($.__parameter_table_options),
  ),

  __parameter_handle_options: $ => seq(
    choice($.bind, $.by_value, $.by_reference, $.no_undo),
    optional($.__parameter_handle_options),
  ),

  // DEFINE BUFFER.
  buffer_definition: $ => seq($.__buffer_prefix, $._terminator),

  __buffer_prefix: $ => seq($._define_buffer_query_prefix, $.__buffer_body),

  __buffer_body: $ => seq(
    k('BUFFER'),
    field('name', $.identifier),
    k('FOR'),
    optional(field('for', k('TEMP-TABLE'))),
    field('table', $._qualified_identifier),
    repeat(choice(
      alias(k('PRESELECT'), $.preselect),
      seq(k('LABEL'), field('label', $._identifier_or_string_literal_value)),
      seq(k('NAMESPACE-URI'), field('namespace_uri', $.string_literal)),
      seq(k('NAMESPACE-PREFIX'), field('namespace_prefix', $.string_literal)),
      seq(k('XML-NODE-NAME'), field('node', $.string_literal)),
      seq(k('SERIALIZE-NAME'), field('serialize_name', $.string_literal)),
    )),
  ),

  // DEFINE QUERY.
  query_definition: $ => seq($.__query_prefix, $._terminator),

  __query_prefix: $ => seq($._define_buffer_query_prefix, k('QUERY'), $.__query_body),

  __query_body: $ => seq(
    field('name', $.identifier),
    k('FOR'),
    $.query_table_list,
    optional($.cache_phrase),
    optional($.scrolling),
    optional($.rcode_information),
  ),

  cache_phrase: $ => seq(k('CACHE'), field('cache', $.number_literal)),

  query_table_list: $ => seq($.__query_table_entry, optional($.__query_table_list_tail)),

  __query_table_list_tail: $ => seq(
    ',', $.__query_table_entry,
    optional($.__query_table_list_tail),
  ),

  __query_table_entry: $ => seq(field('table', $._qualified_identifier), optional($.field_list)),

  field_list: $ => choice(
    seq($.__query_fields_list, optional($.__query_except_list)),
    $.__query_except_list,
  ),

  __query_fields_list: $ => seq(alias(k('FIELD', 2), 'FIELDS'), $.__query_field_names_prefix, ')'),

  __query_except_list: $ => seq(k('EXCEPT'), $.__query_field_names_prefix, ')'),

  __query_field_names_prefix: $ => seq('(', optional($._field_names)),

  // DEFINE STREAM.
  stream_definition: $ => seq($.__stream_prefix, $._terminator),

  __stream_prefix: $ => seq(
    $._kw_define,
    optional($.__stream_modifier),
    k('STREAM'),
    field('name', $.identifier),
  ),

  __stream_modifier: $ => choice(
    $._definition_scope_modifier,
    seq(alias($._kw_new, $.new_modifier), kn($, 'GLOBAL', 'scope_modifier'), kn($, 'SHARED', 'scope_modifier')),
  ),

  // DEFINE WORK-TABLE and DEFINE WORKFILE.
  work_table_definition: $ => seq($.__work_table_prefix, $._terminator),

  __work_table_prefix: $ => seq($._define_scope_prefix, k('WORK-TABLE'), $._work_table_body),

  workfile_definition: $ => seq($.__workfile_prefix, $._terminator),

  __workfile_prefix: $ => seq($._define_scope_prefix, k('WORKFILE'), $._work_table_body),

  _work_table_body: $ => seq(
    field('name', $.identifier),
    optional($.__work_table_like_no_undo_tail),
    optional($.__work_table_items),
  ),

  __work_table_like_no_undo_tail: $ => choice(
    seq($.like_phrase, optional($.no_undo)),
    $.no_undo,
  ),

  __work_table_items: $ => seq(
    choice(alias($._table_field, $.field), $.index),
    optional($.__work_table_items),
  ),

  // DEFINE TEMP-TABLE.
  temp_table_definition: $ => seq($.__temp_table_definition_body, $._terminator),

  __temp_table_definition_body: $ => seq($.__temp_table_prefix, optional($._temp_table_items)),

  __temp_table_prefix: $ => seq(
    $._kw_define,
    optional($.__temp_table_modifier),
    k('TEMP-TABLE'),
    $._table_body,
  ),

  _interface_temp_table_definition: $ => seq(
    $._kw_define,
    k('TEMP-TABLE'),
    $._table_body,
    optional($._temp_table_items),
    $._terminator,
  ),

  __temp_table_modifier: $ => choice(
    kn($, 'SHARED', 'scope_modifier'),
    $._new_global_shared_modifier,
    $._serialization_modifier,
    seq(
      choice(kn($, 'PRIVATE', 'access_modifier'), kn($, 'PROTECTED', 'access_modifier')),
      optional($.static_modifier),
      optional($._serialization_modifier),
    ),
    seq(
      $.static_modifier,
      optional(choice(kn($, 'PRIVATE', 'access_modifier'), kn($, 'PROTECTED', 'access_modifier'))),
      optional($._serialization_modifier),
    ),
  ),

  _table_body: $ => seq(
    field('name', $.identifier),
    optional($.no_undo),
    optional($._table_body_tail),
  ),

  _table_body_tail: $ => choice(
    seq(repeat1(choice(
      seq(k('SERIALIZE-NAME'), field('serialize_name', $.string_literal)),
      seq(k('NAMESPACE-URI'), field('namespace_uri', $.string_literal)),
      seq(k('NAMESPACE-PREFIX'), field('namespace_prefix', $.string_literal)),
      seq(k('XML-NODE-NAME'), field('node', $.string_literal)),
      seq(k('XML-NODE-TYPE'), field('xml_node_type', $.string_literal)),
    )), optional($.reference_only), optional($._table_options)),
    seq($.reference_only, optional($._table_options)),
    $._table_options,
  ),

  _table_options: $ => seq(
    choice(
      $.like_phrase,
      $.like_sequential_phrase,
      $.before_table_phrase,
      kn($, 'RCODE-INFORMATION', 'rcode_information', 2),
      $.argument_reference,
    ),
    optional($._table_options),
  ),

  _temp_table_items: $ => seq(
    choice(
      alias($._table_field, $.temp_table_field),
      alias($.index, $.temp_table_index),
    ),
    optional($._temp_table_items),
  ),

  // Fields of temp-tables, work tables and workfiles.
  _table_field: $ => seq(
    k('FIELD', 2),
    field('name', $.identifier),
    $._table_field_type,
    optional($._table_field_options),
  ),

  _table_field_type: $ => choice(
    seq(k('AS'), field('type', $._type_name)),
    seq(optional($.__temp_table_extent_option), $.__temp_table_like_type_clause),
  ),

  __temp_table_like_type_clause: $ => seq(
    k('LIKE'),
    field('type', choice($._qualified_identifier, $.array_access)),
    optional(alias(kl($, 'VALIDATE', 2), $.validate)),
  ),

  __temp_table_extent_option: $ => seq(
    k('EXTENT'),
    field('extent', choice($.number_literal, $.preprocessor_name)),
  ),

  _table_field_options: $ => seq($.__temp_table_field_option, optional($._table_field_options)),

  __temp_table_field_option: $ => choice(
    $._initial_phrase,
    $._format_string,
    seq(k('LABEL'), field('label', $.__temp_table_label_list)),
    seq(k('COLUMN-LABEL'), field('column_label', $.__temp_table_label_list)),
    seq($._kw_help, field('help', $.string_literal)),
    seq(k('EXTENT'), field('extent', choice($.number_literal, $.preprocessor_name))),
    seq(k('DECIMALS'), field('decimals', $.number_literal)),
    seq(optional(alias(k('NOT'), $.not)), $.case_sensitive),
    $.serialize_hidden,
    seq(k('SERIALIZE-NAME'), field('serialize_name', $.string_literal)),
    seq(k('XML-NODE-TYPE'), field('xml_node_type', $.string_literal)),
    seq(k('XML-NODE-NAME'), field('xml_node_name', $.string_literal)),
    seq(k('XML-DATA-TYPE'), field('xml_data_type', $.string_literal)),
    seq(k('TTCODEPAGE'), field('ttcodepage', $.string_literal)),
    seq(k('COLUMN-CODEPAGE'), field('column_codepage', $.string_literal)),
    seq(k('MOUSE-POINTER'), field('mouse_pointer', $._expression)),
    $._color_font_option,
    $.view_as_phrase,
  ),

  __temp_table_label_list: $ => seq($.string_literal, optional($.__temp_table_label_list_tail)),

  // Indexes.
  __temp_table_label_list_tail: $ => seq(
    ',', $.string_literal,
    optional($.__temp_table_label_list_tail),
  ),

  index: $ => seq(
    k('INDEX'),
    field('name', choice(
      $.identifier,
      alias($._special_initial_name, $.identifier),
      alias($._digit_initial_name, $.identifier),
      alias($._operator_character_name, $.identifier),
      $.qualified_name,
    )),
    optional(seq(choice(k('IS'), k('AS')), optional($.__temp_table_index_modifiers))),
    $.__temp_table_index_fields,
  ),

  __temp_table_index_modifiers: $ => seq(
    $.__temp_table_index_modifier,
    optional($.__temp_table_index_modifiers),
  ),

  __temp_table_index_modifier: $ => choice($.unique, $.primary, $.word_index),

  __temp_table_index_fields: $ => seq(
    seq(
      field('field', $._qualified_identifier),
      optional(field('sort_order', choice(k('ASCENDING'), k('DESCENDING')))),
    ),
    optional($.__temp_table_index_fields),
  ),

  // LIKE, LIKE-SEQUENTIAL and BEFORE-TABLE.
  like_phrase: $ => seq(k('LIKE'), $.__temp_table_like_body),

  like_sequential_phrase: $ => seq(k('LIKE-SEQUENTIAL'), $.__temp_table_like_body),

  __temp_table_like_body: $ => seq(
    field('like', choice($._qualified_identifier, $.array_access)),
    optional(alias(kl($, 'VALIDATE', 2), $.validate)),
    optional($.__temp_table_use_index_phrases),
  ),

  __temp_table_use_index_phrases: $ => seq(
    $.__temp_table_use_index_phrase,
    optional($.__temp_table_use_index_phrases),
  ),

  __temp_table_use_index_phrase: $ => seq(
    k('USE-INDEX'),
    field('index', choice(
      $.identifier,
      alias($._special_initial_name, $.identifier),
      alias($._digit_initial_name, $.identifier),
    )),
    optional($.as_primary_phrase),
  ),

  as_primary_phrase: $ => seq(k('AS'), $.primary),

  before_table_phrase: $ => seq(k('BEFORE-TABLE'), field('before', $.identifier)),

  // DEFINE DATASET.
  dataset_definition: $ => seq($.__dataset_prefix, $._terminator),

  __dataset_prefix: $ => seq(
    $._kw_define,
    optional($.__dataset_modifier),
    $._kw_dataset,
    $._dataset_body,
  ),

  _interface_dataset_definition: $ => seq(
    $._kw_define,
    $._kw_dataset,
    $._dataset_body,
    $._terminator,
  ),

  __dataset_modifier: $ => choice(
    $._definition_scope_modifier,
    kn($, 'PROTECTED', 'access_modifier'),
    $._serialization_modifier,
    seq(
      choice(kn($, 'PRIVATE', 'access_modifier'), kn($, 'PROTECTED', 'access_modifier')),
      choice(seq($.static_modifier, optional($._serialization_modifier)), $._serialization_modifier),
    ),
  ),

  _dataset_body: $ => seq(
    field('name', $.identifier),
    repeat(choice(
      seq(k('SERIALIZE-NAME'), field('serialize_name', $._expression)),
      seq(k('NAMESPACE-URI'), field('namespace_uri', $._expression)),
      seq(k('NAMESPACE-PREFIX'), field('namespace_prefix', $._expression)),
      seq(k('XML-NODE-NAME'), field('xml_node_name', $._expression)),
      seq(k('XML-NODE-TYPE'), field('xml_node_type', $._expression)),
    )),
    optional($.__dataset_body_tail),
  ),

  __dataset_body_tail: $ => choice(
    seq($.serialize_hidden, optional($.__dataset_body_after_serialize_hidden)),
    $.__dataset_body_after_serialize_hidden,
  ),

  __dataset_body_after_serialize_hidden: $ => choice(
    seq($.reference_only, optional($.__dataset_body_after_reference_only)),
    $.__dataset_body_after_reference_only,
  ),

  __dataset_body_after_reference_only: $ => choice(
    seq($.__dataset_for_phrase, optional($.__dataset_body_after_for)),
    $.__dataset_body_after_for,
  ),

  __dataset_body_after_for: $ => choice(
    seq($.__dataset_data_relations, optional($.__dataset_parent_id_relations)),
    $.__dataset_parent_id_relations,
  ),

  __dataset_for_phrase: $ => seq(k('FOR'), $.__dataset_for_table_head),

  __dataset_for_table_head: $ => seq(
    field('table', $.identifier),
    optional($.__dataset_for_table_head_tail),
  ),

  __dataset_for_table_head_tail: $ => seq(
    ',', field('table', $.identifier),
    optional($.__dataset_for_table_head_tail),
  ),

  __dataset_data_relations: $ => seq($.data_relation, optional($.__dataset_data_relations)),

  __dataset_parent_id_relations: $ => seq(
    $.parent_id_relation,
    optional($.__dataset_parent_id_relations),
  ),

  // Data relations.
  data_relation: $ => seq(
    k('DATA-RELATION'),
    $.__dataset_relation_head,
    choice(
      seq(optional($.__dataset_relation_fields), optional($.__dataset_relation_qualifiers)),
      seq($.__dataset_relation_qualifiers, $.__dataset_relation_fields),
    ),
  ),

  __dataset_relation_head: $ => seq(
    optional(field('relation_name', $.identifier)),
    k('FOR'),
    field('parent_buffer', $.identifier),
    ',',
    field('child_buffer', $.identifier),
  ),

  __dataset_relation_fields: $ => seq(
    k('RELATION-FIELDS'), '(', $.__dataset_relation_field_pair_head, ')',
  ),

  __dataset_relation_field_pair_head: $ => seq(
    field('parent_field', $.identifier), ',', field('child_field', $.identifier),
    optional($.__dataset_relation_field_pair_head_tail),
  ),

  __dataset_relation_field_pair_head_tail: $ => seq(
    ',', field('parent_field', $.identifier), ',', field('child_field', $.identifier),
    optional($.__dataset_relation_field_pair_head_tail),
  ),

  __dataset_relation_qualifiers: $ => choice(
    seq($.reposition, optional($.__dataset_data_relation_after_reposition)),
    $.__dataset_data_relation_after_reposition,
  ),

  __dataset_data_relation_after_reposition: $ => choice(
    seq($.nested, optional($.foreign_key_hidden), optional($.__dataset_not_active_recursive_tail)),
    $.__dataset_not_active_recursive_tail,
  ),

  __dataset_not_active_recursive_tail: $ => choice(
    seq($.not_active, optional($.recursive)),
    $.recursive,
  ),

  parent_id_relation: $ => seq(
    k('PARENT-ID-RELATION'),
    $.__dataset_relation_head,
    k('PARENT-ID-FIELD'),
    field('parent_id_field', $.identifier),
    optional(seq(k('PARENT-FIELDS-BEFORE'), '(', $.__dataset_parent_fields_before, ')')),
    optional($.__dataset_parent_fields_after_phrase),
  ),

  __dataset_parent_fields_before: $ => seq(
    field('before_field', $.identifier),
    optional($.__dataset_parent_fields_before_tail),
  ),

  __dataset_parent_fields_before_tail: $ => seq(
    ',', field('before_field', $.identifier),
    optional($.__dataset_parent_fields_before_tail),
  ),

  __dataset_parent_fields_after_phrase: $ => seq(
    k('PARENT-FIELDS-AFTER'), '(', $.__dataset_parent_fields_after, ')',
  ),

  __dataset_parent_fields_after: $ => seq(
    field('after_field', $.identifier),
    optional($.__dataset_parent_fields_after_tail),
  ),

  // DEFINE DATA-SOURCE.
  __dataset_parent_fields_after_tail: $ => seq(
    ',', field('after_field', $.identifier),
    optional($.__dataset_parent_fields_after_tail),
  ),

  data_source_definition: $ => seq($.__data_source_prefix, $._terminator),

  __data_source_prefix: $ => seq($._kw_define, k('DATA-SOURCE'), $.__data_source_body),

  _class_data_source_definition: $ => seq(
    $._kw_define,
    optional($.__data_source_modifier),
    k('DATA-SOURCE'),
    $.__data_source_body,
    $._terminator,
  ),

  __data_source_modifier: $ => choice(
    seq($.__data_source_access_modifier, optional($.__data_source_static)),
    seq($.__data_source_static, optional($.__data_source_access_modifier)),
  ),

  __data_source_access_modifier: $ => choice(
    kn($, 'PRIVATE', 'access_modifier'),
    kn($, 'PROTECTED', 'access_modifier'),
  ),

  __data_source_static: $ => $.static_modifier,

  __data_source_body: $ => seq(
    field('name', $.identifier),
    optional($._query_name_phrase),
    optional(seq(k('FOR'), $.__data_source_buffer_phrase, optional($.__data_source_buffer_tail))),
  ),

  __data_source_buffer_tail: $ => seq(
    ',', $.__data_source_buffer_phrase,
    optional($.__data_source_buffer_tail),
  ),

  __data_source_buffer_phrase: $ => seq(
    field('buffer', $._qualified_identifier),
    optional(seq(k('KEYS'), '(', choice(k('ROWID'), $.__data_source_key_fields), ')')),
  ),

  __data_source_key_fields: $ => seq(
    field('field', $._qualified_identifier),
    optional($.__data_source_key_fields_tail),
  ),

  // Record phrase, full form.
  __data_source_key_fields_tail: $ => seq(
    ',', field('field', $._qualified_identifier),
    optional($.__data_source_key_fields_tail),
  ),

  record_phrase: $ => seq(
    field('record', $._qualified_identifier),
    optional($.__record_field_list_preprocessor_tail),
    optional($.__record_options),
  ),

  __record_field_list_preprocessor_tail: $ => choice(
    seq(alias($._record_field_list, $.field_list), optional($.preprocessor_name)),
    $.preprocessor_name,
  ),

  __record_options: $ => seq($.__record_option, optional($.__record_options)),

  __record_option: $ => choice(
    $._lock_option,
    $.share,
    $.exclusive,
    $.no_prefetch,
    $.table_scan,
    seq(k('WHERE'), optional(field('where', $._expression))),
    seq(k('TENANT-WHERE'), field('tenant_where', $._expression), optional($.skip_group_duplicates)),
    seq(k('USING'), $.__record_using_fields),
    seq(k('USE-INDEX'), field('index', $._qualified_identifier)),
    seq(k('OF'), field('of', $._qualified_identifier)),
  ),

  __record_using_fields: $ => seq(
    field('field', $.__record_using_field),
    optional($.__record_using_fields_list),
  ),

  __record_using_fields_list: $ => seq(
    k('AND'), field('field', $.__record_using_field),
    optional($.__record_using_fields_list),
  ),

  __record_using_field: $ => seq(optional($._frame_identifier_phrase), $._qualified_identifier),

  _record_field_list: $ => choice(
    seq($.__record_fields_list, optional($.__record_except_list)),
    $.__record_except_list,
  ),

  __record_fields_list: $ => seq(k('FIELD', 2), optional(seq($.__record_field_names_prefix, ')'))),

  __record_except_list: $ => seq(k('EXCEPT'), $.__record_field_names_prefix, ')'),

  __record_field_names_prefix: $ => seq('(', optional($.__record_field_names)),

  __record_field_names: $ => seq(
    $._qualified_identifier,
    optional(seq($._index_prefix, ']')),
    optional($.__record_field_name_tail),
  ),

  __record_field_name_tail: $ => seq(optional(','), $.__record_field_names),

  // Lock options.
  _lock_option: $ => choice(
    alias(k('NO-LOCK'), $.no_lock),
    alias(k('SHARE-LOCK'), $.share_lock),
    alias(k('EXCLUSIVE-LOCK'), $.exclusive_lock),
  ),

  // Record phrase, OPEN QUERY form.
  __open_query_record_phrase: $ => seq(
    field('record', $._qualified_identifier),
    repeat(choice(
      seq(k('WHERE'), optional(field('where', $._expression))),
      field('lock', $._lock_option),
      seq(k('USE-INDEX'), field('index', $.identifier)),
      seq(k('OF'), field('of', $._qualified_identifier)),
      seq(optional(alias(k('LEFT'), $.left)), $.outer_join),
    )),
  ),

  // FOR.
  for_statement: $ => seq($.__for_prefix, $._terminator),

  __for_prefix: $ => seq(
    optional(seq($._label_start, field('label', alias($._label_identifier, $.identifier)), xc($))),
    $.__for_body,
    k('END'),
  ),

  __for_body: $ => seq(
    k('FOR'),
    $.__for_record_or_variables,
    optional($.__for_while_transaction_tail),
    optional($._block_options),
    optional($.__for_with_stream_io_phrase),
    $.body,
  ),

  __for_record_or_variables: $ => choice(
    $._loop_phrase,
    seq($.__for_record_phrases, optional($.__for_sort_clauses), optional($._loop_phrase)),
  ),

  __for_record_phrases: $ => seq($.__for_record, optional($.__for_record_phrases_tail)),

  __for_record_phrases_tail: $ => seq(',', $.__for_record, optional($.__for_record_phrases_tail)),

  __for_record: $ => seq(
    optional(choice(k('EACH'), k('FIRST'), k('LAST'))),
    $.record_phrase,
  ),

  __for_sort_clauses: $ => seq($.__for_sort_clause, optional($.__for_sort_clauses)),

  __for_sort_clause: $ => choice(
    alias($.__for_by_items_tail, $.by_phrase),
    $.break_by,
    $.group_by_phrase,
    $.collate_phrase,
  ),

  __for_by_items_tail: $ => seq(k('BY'), $.__for_by_item, optional($.__for_by_items_tail)),

  __for_by_item: $ => seq(
    field('by', $._expression),
    optional(field('sort_order', k('DESCENDING'))),
  ),

  break_by: $ => seq(k('BREAK'), $.__for_by_items_tail),

  group_by_phrase: $ => seq(k('GROUP'), $.__for_by_items_tail),

  collate_phrase: $ => seq(
    $.__collate_prefix,
    ')',
    optional(field('sort_order', k('DESCENDING'))),
  ),

  __collate_prefix: $ => seq(
    k('COLLATE'),
    '(',
    field('string', $._expression),
    ',',
    field('strength', $._expression),
    optional(seq(',', field('collation', $._expression))),
  ),

  __for_while_transaction_tail: $ => choice(
    seq($.transaction, optional($.__for_sort_clauses)),
    seq(alias($.__do_while_phrase, $.while_phrase), optional($.transaction)),
  ),

  __for_with_stream_io_phrase: $ => seq(k('WITH'), alias(k('STREAM-IO'), $.stream_io)),

  _block_options: $ => seq(
    choice(
      $.frame_phrase,
      $.on_error_phrase,
      $.on_endkey_phrase,
      $.on_quit_phrase,
      $.on_stop_phrase,
      $.stop_after_phrase,
    ),
    optional($._block_options),
  ),

  // PRESELECT.
  preselect_statement: $ => seq($.__preselect_prefix, $._terminator),

  __preselect_prefix: $ => seq(k('PRESELECT'), $.preselect_record_list),

  preselect_record_list: $ => seq($.preselect_record, optional($.__preselect_record_list_tail)),

  __preselect_record_list_tail: $ => seq(
    ',', $.preselect_record,
    optional($.__preselect_record_list_tail),
  ),

  preselect_record: $ => seq(
    optional(choice(k('EACH'), k('FIRST'), k('LAST'))),
    $.record_phrase,
  ),

  // QUERY-TUNING.
  query_tuning_phrase: $ => seq($.__query_tuning_prefix, ')'),

  __query_tuning_prefix: $ => seq(k('QUERY-TUNING'), '(', $.__query_tuning_options),

  __query_tuning_options: $ => seq($.__query_tuning_option, optional($.__query_tuning_options)),

  __query_tuning_option: $ => choice(
    $.array_message,
    $.no_array_message,
    $.bind_where,
    $.no_bind_where,
    $.index_hint,
    $.no_index_hint,
    $.join_by_sqldb,
    $.no_join_by_sqldb,
    $.lookahead,
    $.no_lookahead,
    $.ordered_join,
    $.reverse_from,
    $.separate_connection,
    $.no_separate_connection,
    $.no_debug,
    seq(k('DEBUG'), choice(
      $.sql,
      seq(k('EXTENDED'), optional(choice($.data_bind, $.performance, $.verbose, alias(k('CURSOR'), $.cursor)))),
    )),
    seq(k('CACHE-SIZE'), field('cache_size', $.number_literal), optional(choice($.byte, alias($._kw_row, $.row)))),
  ),

  // OPEN QUERY.
  open_query_statement: $ => seq($.__open_query_prefix, $._terminator),

  __open_query_prefix: $ => seq(
    k('OPEN'),
    k('QUERY'),
    field('query', $.identifier),
    choice(k('FOR'), k('PRESELECT')),
    k('EACH'),
    $.__open_query_record_tail,
    optional($.query_tuning_phrase),
    optional($.__open_query_tail_after_tuning),
  ),

  __open_query_record_tail: $ => seq(
    alias($.__open_query_record_phrase, $.record_phrase),
    optional($.__open_query_join_records),
  ),

  __open_query_join_records: $ => seq(
    ',',
    choice(k('EACH'), k('FIRST'), k('LAST')),
    $.__open_query_record_tail,
  ),

  __open_query_tail_after_tuning: $ => choice(
    seq(alias(k('BREAK'), $.break), optional($.__open_query_tail_after_break)),
    $.__open_query_tail_after_break,
  ),

  __open_query_tail_after_break: $ => choice(
    seq($.__open_query_by_phrases, optional($.__open_query_tail_after_by)),
    $.__open_query_tail_after_by,
  ),

  __open_query_by_phrases: $ => seq($.by_phrase, optional($.__open_query_by_phrases)),

  by_phrase: $ => seq(
    k('BY'),
    field('by', $._expression),
    optional(field('sort_order', k('DESCENDING'))),
  ),

  __open_query_tail_after_by: $ => choice(
    seq(field('lock', $._lock_option), optional(choice($.__open_query_indexed_reposition, $.__open_query_max_rows_option))),
    $.__open_query_indexed_reposition,
    $.__open_query_max_rows_option,
  ),

  __open_query_indexed_reposition: $ => seq($.indexed_reposition, optional($.__open_query_max_rows_option)),

  __open_query_max_rows_option: $ => seq(k('MAX-ROWS'), field('max_rows', $._expression)),

  // GET.
  get_statement: $ => seq($.__get_prefix, $._terminator),

  __get_prefix: $ => seq(
    k('GET'),
    field('direction', choice(k('FIRST'), k('LAST'), k('NEXT'), k('PREV'), k('CURRENT'))),
    field('query', $.identifier),
    optional(field('lock', choice(k('SHARE-LOCK'), k('EXCLUSIVE-LOCK'), k('NO-LOCK')))),
    optional($.no_wait),
  ),

  // REPOSITION.
  reposition_statement: $ => seq($.__reposition_prefix, $._terminator),

  __reposition_prefix: $ => seq(alias($.reposition, 'REPOSITION'), $.__reposition_body),

  __reposition_body: $ => seq(
    field('query', $.identifier),
    choice(
      seq(k('TO'), k('ROWID'), field('rowid', $._expression),
        optional($.__reposition_rowid_tail), optional($.__reposition_tenant_no_error_tail)),
      seq(k('TO'), k('RECID'), field('recid', $._expression), optional($.__no_error)),
      seq(k('TO'), $._kw_row, field('row', $._expression)),
      seq($.backwards, field('count', $._expression)),
      seq(alias(kl($, 'FORWARD'), $.forwards), field('count', $._expression)),
    ),
  ),

  __reposition_rowid_tail: $ => seq(
    ',', field('rowid', $._expression),
    optional($.__reposition_rowid_tail),
  ),

  __reposition_tenant_no_error_tail: $ => choice(
    $.__no_error,
    seq(k('FOR'), k('TENANT'), field('tenant', $._expression), optional($.__no_error)),
  ),

  // CLOSE QUERY.
  close_query_statement: $ => seq($._kw_close, $._query_name_phrase, $._terminator),

  _kw_close: $ => k('CLOSE'),

  // SELECT.
  select_statement: $ => seq($.__sql_select_body, $._terminator),

  __sql_select_body: $ => seq(k('SELECT'), $.__sql_select_projection, $.__sql_select_from_body),

  __sql_select_projection: $ => seq(
    optional(choice($.all, $.distinct)),
    $.__sql_select_columns,
    optional($.__sql_into_clause),
  ),

  __sql_select_columns: $ => seq(
    field('column', $.__sql_select_item),
    optional($.__sql_select_columns_tail),
  ),

  __sql_select_columns_tail: $ => seq(
    ',', field('column', $.__sql_select_item),
    optional($.__sql_select_columns_tail),
  ),

  __sql_select_item: $ => choice(
    seq($._expression, optional(seq(optional(k('AS')), field('title', choice($.identifier, $.string_literal))))),
    alias($._sql_count_star, $.function_call),
    alias('*', $.star),
    alias($.star, $.star),
  ),

  star: $ => seq(field('table', $.identifier), '.', '*'),

  _sql_count_star: $ => seq(field('function', k('COUNT')), '(', alias('*', $.star), ')'),

  __sql_into_clause: $ => seq(
    k('INTO'),
    field('into', choice($._qualified_identifier, $.array_access)),
    optional($.__sql_into_target_tail),
  ),

  __sql_into_target_tail: $ => seq(
    ',',
    field('into', choice($._qualified_identifier, $.array_access)),
    optional($.__sql_into_target_tail),
  ),

  __sql_select_from_body: $ => seq(
    k('FROM'),
    $.__sql_table_references,
    optional($.__aggregate_where_phrase),
    optional($.__sql_group_by_clause),
    optional($.__sql_having_clause),
    optional($.__sql_order_by_clause),
  ),

  __sql_table_references: $ => seq(
    field('table', $.__sql_table_reference),
    optional($.__sql_table_references_tail),
  ),

  __sql_table_references_tail: $ => seq(
    ',', field('table', $.__sql_table_reference),
    optional($.__sql_table_references_tail),
  ),

  __sql_table_reference: $ => seq(
    field('name', $._qualified_identifier),
    optional(field('alias', $.identifier)),
  ),

  __aggregate_where_phrase: $ => seq(k('WHERE'), field('condition', $._expression)),

  __sql_group_by_clause: $ => seq(
    k('GROUP'), k('BY'),
    field('group', $._qualified_identifier),
    optional($.__sql_group_by_tail),
  ),

  __sql_group_by_tail: $ => seq(
    ',', field('group', $._qualified_identifier),
    optional($.__sql_group_by_tail),
  ),

  __sql_having_clause: $ => seq(k('HAVING'), field('condition', $._expression)),

  __sql_order_by_clause: $ => seq(k('ORDER'), k('BY'), $.order_term, optional($.__sql_order_by_tail)),

  __sql_order_by_tail: $ => seq(',', $.order_term, optional($.__sql_order_by_tail)),

  order_term: $ => seq(
    field('key', $._expression),
    optional(field('sort_order', choice(k('ASC'), k('DESC')))),
  ),

  // Cursors.
  declare_cursor_statement: $ => seq($.__sql_declare_cursor_body, $._terminator),

  __sql_declare_cursor_body: $ => seq(
    k('DECLARE'),
    field('cursor', $.identifier),
    k('CURSOR'),
    k('FOR'),
    field('query', alias($.__sql_select_body, $.select)),
    optional(choice(alias($._sql_read_only, $.read_only), $.for_update)),
  ),

  _sql_read_only: $ => seq(k('FOR'), k('READ'), k('ONLY')),

  for_update: $ => seq(
    k('FOR'),
    k('UPDATE'),
    optional(seq(k('OF'), field('column', $._qualified_identifier), optional($.__sql_for_update_column_tail))),
  ),

  __sql_for_update_column_tail: $ => seq(
    ',', field('column', $._qualified_identifier),
    optional($.__sql_for_update_column_tail),
  ),

  open_cursor_statement: $ => seq(k('OPEN'), field('cursor', $.identifier), $._terminator),

  fetch_statement: $ => seq(k('FETCH'), $.__sql_fetch_body, $._terminator),

  __sql_fetch_body: $ => seq(
    field('cursor', $.identifier),
    k('INTO'),
    field('target', choice($._qualified_identifier, $.array_access)),
    optional($.__sql_fetch_target_tail),
  ),

  __sql_fetch_target_tail: $ => seq(
    ',',
    field('target', choice($._qualified_identifier, $.array_access)),
    optional($.__sql_fetch_target_tail),
  ),

  close_cursor_statement: $ => seq($._kw_close, field('cursor', $.identifier), $._terminator),

  // UPDATE ... SET.
  sql_update_statement: $ => seq($.__sql_update_body, $._terminator),

  __sql_update_body: $ => seq(
    k('UPDATE'),
    field('table', $._qualified_identifier),
    k('SET'),
    $.assignment,
    optional($.__sql_update_assignment_tail),
    optional($.__aggregate_where_phrase),
  ),

  __sql_update_assignment_tail: $ => seq(
    ',', $.assignment,
    optional($.__sql_update_assignment_tail),
  ),

  assignment: $ => seq(field('column', $._qualified_identifier), $._equals_value),

  // AGGREGATE.
  aggregate_statement: $ => seq($.__aggregate_prefix, $._terminator),

  __aggregate_prefix: $ => seq(
    k('AGGREGATE'),
    $.__aggregate_items,
    k('FOR'),
    field('table', $._qualified_identifier),
    optional(alias($.__aggregate_where_phrase, $.where_phrase)),
  ),

  __aggregate_items: $ => seq(
    seq(
      field('target', $._expression),
      '=',
      choice(k('COUNT'), k('TOTAL'), k('AVERAGE'), k('MINIMUM'), k('MAXIMUM')),
      '(',
      field('field', $._expression),
      ')',
    ),
    optional($.__aggregate_items),
  ),

  // Stored procedures.
  run_stored_procedure_statement: $ => seq(k('RUN'), $.__run_stored_procedure_body, $._terminator),

  __run_stored_procedure_body: $ => seq(
    k('STORED-PROCEDURE'),
    field('procedure', choice($.identifier, $.string_literal)),
    optional($.__run_stored_procedure_result_no_error),
    optional($.parameter_list),
  ),

  __run_stored_procedure_result_no_error: $ => choice(
    seq($.__run_stored_procedure_result, optional($.no_error)),
    $.no_error,
  ),

  __run_stored_procedure_result: $ => choice(
    seq(field('handle_var', $._qualified_identifier), '=', k('PROC-HANDLE')),
    seq(k('LOAD-RESULT-INTO'), field('result_handle', $._qualified_identifier), optional($._status)),
  ),

  parameter_list: $ => seq($.__run_stored_procedure_params_prefix, ')'),

  __run_stored_procedure_params_prefix: $ => seq(
    '(',
    optional(seq($.__run_stored_procedure_param, optional($.__run_stored_procedure_param_tail))),
  ),

  __run_stored_procedure_param_tail: $ => seq(
    ',', $.__run_stored_procedure_param,
    optional($.__run_stored_procedure_param_tail),
  ),

  // "INPUT a" is the direction INPUT with the value a, or the value
  // "INPUT a" (an input_expression). Both readings reach the end of the
  // list, and between equal readings the runtime's choice depends on where
  // their stack versions meet, which differs from one parse to another and
  // in a reparse. The direction wins, as it does in an argument list.
  __run_stored_procedure_param: $ => choice(
    prec.dynamic(1, seq(field('direction', k('INPUT')), field('value', $._expression))),
    seq(field('direction', k('INPUT')), $.__run_stored_procedure_param_name, field('value', $._expression)),
    seq(
      optional(field('direction', choice(k('OUTPUT'), k('INPUT-OUTPUT')))),
      optional($.__run_stored_procedure_param_name),
      field('value', $._expression),
    ),
  ),

  __run_stored_procedure_param_name: $ => seq(k('PARAM'), field('name', $.identifier), '='),

  _status: $ => seq(field('status_var', $._qualified_identifier), '=', k('PROC-STATUS')),

  close_stored_procedure_statement: $ => seq($._kw_close, $.__close_stored_procedure_body, $._terminator),

  __close_stored_procedure_body: $ => seq(
    choice(k('STORED-PROCEDURE'), k('STORED-PROC')),
    field('procedure', $._qualified_identifier),
    optional($._status),
    optional(seq(k('WHERE'), k('PROC-HANDLE'), '=', field('handle', $._qualified_identifier))),
  ),

  // VIEW-AS of definitions.
  view_as_phrase: $ => seq(
    k('VIEW-AS'),
    choice(
      seq(field('widget', k('FILL-IN')), optional(k('NATIVE')), optional($._size_tooltip_tail)),
      seq(field('widget', k('TEXT')), optional($._size_tooltip_tail)),
      seq(field('widget', k('TOGGLE-BOX')), optional($._size_tooltip_tail)),
      $.combo_box_phrase,
      $.editor_phrase,
      $.radio_set_phrase,
      $.selection_list_phrase,
      $.slider_phrase,
    ),
  ),

  combo_box_phrase: $ => seq(
    field('widget', k('COMBO-BOX')),
    repeat(choice(
      seq(k('LIST-ITEMS'), field('items', $._list_item_values)),
      seq(k('LIST-ITEM-PAIRS'), field('pairs', $._list_item_pairs)),
      seq(k('INNER-LINES'), field('inner_lines', $.number_literal)),
      seq(k('MAX-CHARS'), field('max_chars', $.number_literal)),
      seq(k('AUTO-COMPLETION'), optional($.unique_match)),
      $.sort,
      $.simple,
      $.drop_down,
      $.drop_down_list,
      $.size_phrase,
      $._tooltip_phrase,
    )),
  ),

  _list_item_values: $ => seq($._expression, optional($.__list_item_values_tail)),

  __list_item_values_tail: $ => seq(',', $._expression, optional($.__list_item_values_tail)),

  _list_item_pairs: $ => seq(
    field('label', $._expression), ',', field('value', $._expression),
    optional($.__list_item_pairs_tail),
  ),

  __list_item_pairs_tail: $ => seq(
    ',', field('label', $._expression), ',', field('value', $._expression),
    optional($.__list_item_pairs_tail),
  ),

  editor_phrase: $ => seq(
    k('EDITOR'),
    optional($.__editor_options),
    $.__editor_size,
    optional($.__editor_options),
  ),

  __editor_options: $ => seq($.__editor_option, optional($.__editor_options)),

  __editor_option: $ => choice(
    seq(k('BUFFER-CHARS'), field('buffer_chars', $.number_literal)),
    seq(k('BUFFER-LINES'), field('buffer_lines', $.number_literal)),
    seq(k('MAX-CHARS'), field('max_chars', $.number_literal)),
    alias(kl($, 'LARGE'), $.large),
    alias(kl($, 'NO-WORD-WRAP'), $.no_word_wrap),
    $.no_box,
    $._scrollbar_option,
    $._tooltip_phrase,
  ),

  __editor_size: $ => choice(
    $.size_phrase,
    seq(k('INNER-CHARS'), field('inner_chars', $.number_literal), k('INNER-LINES'), field('inner_lines', $.number_literal)),
    seq(k('INNER-LINES'), field('inner_lines', $.number_literal), $._inner_chars_value),
  ),

  _scrollbar_option: $ => choice(
    alias(k('SCROLLBAR-HORIZONTAL'), $.scrollbar_horizontal),
    alias(k('SCROLLBAR-VERTICAL'), $.scrollbar_vertical),
  ),

  radio_set_phrase: $ => seq(
    $.__radio_set_orientation_size_prefix,
    k('RADIO-BUTTONS'),
    field('buttons', $._list_item_pairs),
    optional($._size_tooltip_tail),
  ),

  __radio_set_orientation_size_prefix: $ => seq(
    k('RADIO-SET'),
    optional($.__radio_set_orientation),
    optional($.size_phrase),
  ),

  selection_list_phrase: $ => seq(k('SELECTION-LIST'), optional($.__selection_list_options)),

  __selection_list_options: $ => seq(
    $.__selection_list_option,
    optional($.__selection_list_options),
  ),

  __selection_list_option: $ => choice(
    alias($.single, 'SINGLE'),
    alias($.multiple, 'MULTIPLE'),
    alias($.sort, 'SORT'),
    k('NO-DRAG'),
    k('SCROLLBAR-HORIZONTAL'),
    k('SCROLLBAR-VERTICAL'),
    seq(k('LIST-ITEMS'), field('items', $._list_item_values)),
    seq(k('LIST-ITEM-PAIRS'), field('pairs', $._list_item_pairs)),
    seq($._inner_chars_value, k('INNER-LINES'), field('inner_lines', $.number_literal)),
    $.size_phrase,
    $._tooltip_phrase,
  ),

  slider_phrase: $ => seq(
    k('SLIDER'),
    optional($.__slider_range),
    optional(choice(k('HORIZONTAL'), k('VERTICAL'))),
    optional($.__slider_after_orientation),
  ),

  __slider_range: $ => choice(
    seq(k('MAX-VALUE'), field('max', $.number_literal), k('MIN-VALUE'), field('min', $.number_literal)),
    seq(k('MIN-VALUE'), field('min', $.number_literal), k('MAX-VALUE'), field('max', $.number_literal)),
  ),

  __slider_after_orientation: $ => choice(
    seq(k('NO-CURRENT-VALUE'), optional($.__slider_after_current_value)),
    $.__slider_after_current_value,
  ),

  __slider_after_current_value: $ => choice(
    seq(k('LARGE-TO-SMALL'), optional($.__slider_after_direction)),
    $.__slider_after_direction,
  ),

  __slider_after_direction: $ => choice(
    seq($.__slider_tic_marks, optional($.__slider_after_tic_marks)),
    $.__slider_after_tic_marks,
  ),

  __slider_after_tic_marks: $ => choice(
    seq($._tooltip_phrase, optional($.size_phrase)),
    $.size_phrase,
  ),

  __slider_tic_marks: $ => seq(
    k('TIC-MARKS'),
    field('marks', choice(k('NONE'), k('TOP'), k('BOTTOM'), k('LEFT'), k('RIGHT'), k('BOTH'))),
    optional(seq(k('FREQUENCY'), field('frequency', $.number_literal))),
  ),

  // Trigger phrase.
  trigger_phrase: $ => choice(
    seq(k('ON'), $.__trigger_event_list),
    seq(k('TRIGGERS'), $.__triggers_body),
  ),

  __triggers_body: $ => seq(':', $.__triggers_entries, optional(k('TRIGGERS'))),

  __triggers_entries: $ => choice(
    k('END'),
    seq($.__triggers_entry, $.__triggers_entries),
  ),

  __triggers_entry: $ => seq(
    k('ON'),
    field('event', $.__trigger_event_list),
    optional($.anywhere),
    $.__trigger_action,
  ),

  __trigger_event_list: $ => seq(
    choice($.identifier, $.string_literal, $.number_literal, alias($._signed_number, $.number_literal)),
    optional($.__trigger_event_list_tail),
  ),

  __trigger_event_list_tail: $ => seq(
    ',', choice($.identifier, $.string_literal, $.number_literal, alias($._signed_number, $.number_literal)),
    optional($.__trigger_event_list_tail),
  ),

  __trigger_action: $ => choice(
    seq(k('DO'), $.trigger_body),
    $.__persistent_trigger,
  ),

  trigger_body: $ => choice(
    $.__trigger_body_after_loop,
    seq(
      field('variable', $.identifier), '=', field('start', $._expression),
      k('TO'), field('end', $._expression),
      optional($.__trigger_body_after_loop),
    ),
  ),

  __trigger_body_after_loop: $ => seq(optional($.__trigger_down_phrase), $.__trigger_body_block),

  __trigger_down_phrase: $ => seq(k('DOWN'), optional(k('TO')), optional(field('down', $._expression))),

  __trigger_body_block: $ => seq(':', $._compound_body, '.'),

  __persistent_trigger: $ => seq(
    alias($.persistent, 'PERSISTENT'),
    k('RUN'),
    field('procedure', $.__persistent_trigger_procedure),
    optional($.__persistent_trigger_tail),
    optional($._terminator_dot),
  ),

  __persistent_trigger_procedure: $ => choice(
    $._qualified_identifier,
    $.string_literal,
    $._aliased_value_expression,
  ),

  __persistent_trigger_tail: $ => choice(
    $.__persistent_trigger_parameters,
    seq(k('IN'), field('handle', $._expression), optional($.__persistent_trigger_parameters)),
  ),

  __persistent_trigger_parameters: $ => seq('(', field('parameters', $._expressions), ')'),

  // FIND.
  find_statement: $ => seq($.__find_prefix, $._terminator),

  __find_prefix: $ => seq(
    k('FIND'),
    optional(choice(
      alias(k('FIRST'), $.first),
      alias(k('LAST'), $.last),
      alias(k('NEXT'), $.next),
      alias(k('PREV'), $.prev),
      alias(k('CURRENT'), $.current),
    )),
    $.__find_target,
    optional($.__find_options),
  ),

  __find_target: $ => seq(
    field('table', $._qualified_identifier),
    optional(field('constant', $._expression)),
  ),

  __find_options: $ => seq(
    choice(
      $.where_phrase,
      $.of_phrase,
      seq(k('USE-INDEX'), field('index', $._qualified_identifier)),
      seq(k('USING'), field('values', $._expressions)),
      $._lock_option,
      $.share,
      $.exclusive,
      $.no_prefetch,
      $.no_wait,
      $.no_error,
    ),
    optional($.__find_options),
  ),

  where_phrase: $ => seq(k('WHERE'), field('where', $._expression)),

  // CREATE.
  create_statement: $ => seq(k('CREATE'), $.__create_body, $._terminator),

  __create_body: $ => choice(
    seq($.__create_record, optional($.__no_error)),
    seq($.__create_buffer, optional($.__no_error)),
    seq($.__create_handle_with_pool_no_error_body, optional($.__no_error)),
    $.__create_handle_with_pool_body,
    $.__create_server,
    seq(
      k('WIDGET-POOL'),
      optional(seq(field('pool', $._identifier_or_string_literal_value), optional($.persistent))),
      optional($.__no_error),
    ),
    seq(
      k('ALIAS'), field('alias', $._alias_name), k('FOR'), k('DATABASE'),
      field('database', $._alias_name), optional($.__no_error),
    ),
    seq($.__create_database, optional($.__no_error)),
    seq($.__create_automation_object, optional($.__no_error)),
  ),

  __create_record: $ => seq(
    field('table', choice($._qualified_identifier, $.preprocessor_name)),
    optional(seq(k('FOR'), k('TENANT'), field('tenant', $._expression))),
    optional(seq(k('USING'), choice(
      seq(k('ROWID'), $.__create_record_locator_rowid),
      seq(k('RECID'), $.__create_record_locator_recid),
    ))),
  ),

  __create_record_locator_rowid: $ => seq('(', field('rowid', $._expression), ')'),

  __create_record_locator_recid: $ => seq('(', field('recid', $._expression), ')'),

  __create_buffer: $ => seq(
    k('BUFFER'),
    field('handle', choice($._qualified_identifier, $.array_access, $.object_access)),
    k('FOR'),
    k('TABLE'),
    field('table', $.__create_buffer_target),
    optional(seq(k('BUFFER-NAME'), field('name', $.__create_buffer_target))),
    optional($._in_widget_pool),
  ),

  __create_buffer_target: $ => choice(
    $.__create_buffer_name,
    alias($._create_buffer_concatenation, $.binary_expression),
  ),

  _create_buffer_concatenation: $ => seq($.__create_buffer_name, $.__create_buffer_concatenation_tail),

  __create_buffer_concatenation_tail: $ => seq(
    '+', $.__create_buffer_name,
    optional($.__create_buffer_concatenation_tail),
  ),

  __create_buffer_name: $ => choice(
    $.string_literal,
    $._qualified_identifier,
    $.array_access,
    $.object_access,
    $.function_call,
    $.parenthesized_expression,
    $.conditional_expression,
  ),

  __create_handle_with_pool_no_error_body: $ => seq(
    choice(k('QUERY'), k('CALL'), k('SAX-READER'), k('SAX-WRITER'), k('SAX-ATTRIBUTES')),
    field('handle', choice($._qualified_identifier, $.array_access)),
    optional($._in_widget_pool),
  ),

  __create_handle_with_pool_body: $ => seq(
    choice(
      $._kw_dataset, k('DATA-SOURCE'), k('CLIENT-PRINCIPAL'), k('X-DOCUMENT'),
      k('X-NODEREF'), k('SOAP-HEADER'), k('SOAP-HEADER-ENTRYREF'),
    ),
    field('handle', choice($._qualified_identifier, $.array_access)),
    optional($._in_widget_pool),
  ),

  __create_server: $ => seq(k('SERVER'), field('handle', $.identifier), optional($.assign_phrase)),

  __create_database: $ => seq(
    k('DATABASE'),
    field('new_database', $._expression),
    optional(seq(k('FROM'), field('old_database', $._expression), optional($.new_instance))),
    optional($.replace),
  ),

  __create_automation_object: $ => seq(
    field('progid', $._expression),
    field('handle', $.identifier),
    optional(seq(k('CONNECT'), optional(seq(k('TO'), field('target', $._expression))))),
  ),

  _in_widget_pool: $ => seq(
    k('IN'),
    k('WIDGET-POOL'),
    field('pool', choice($.identifier, $.string_literal)),
  ),

  _alias_name: $ => choice($.identifier, $.string_literal, $._value_expression),

  assign_phrase: $ => seq(k('ASSIGN'), $.__assign_body),

  __assign_body: $ => seq($._assign_pair_list, optional($.no_error)),

  _assign_pair_list: $ => seq(
    alias($._assign_statement_pair, $.assign_pair),
    optional($._assign_pair_list),
  ),

  // CREATE TEMP-TABLE.
  create_temp_table_statement: $ => seq(k('CREATE'), $.__create_temp_table_body, $._terminator),

  __create_temp_table_body: $ => seq(
    k('TEMP-TABLE'),
    field('handle', choice($._qualified_identifier, $.array_access, $.object_access)),
    optional(alias($._in_widget_pool, $.in_widget_pool_phrase)),
  ),

  // DELETE, RELEASE and VALIDATE.
  delete_statement: $ => seq($.__delete_body, $._no_error_terminator),

  __delete_body: $ => seq(
    $._kw_delete,
    field('record', $._qualified_identifier),
    optional(seq($.__format_validate_prefix, ')')),
  ),

  release_statement: $ => seq(k('RELEASE'), field('record', $._qualified_identifier), $._no_error_terminator),

  validate_statement: $ => seq($.__validate_prefix, $._no_error_terminator),

  __validate_prefix: $ => seq(k('VALIDATE', 2), field('record', $._qualified_identifier)),

  // RAW-TRANSFER.
  raw_transfer_statement: $ => seq($.__raw_transfer_prefix, $._no_error_terminator),

  __raw_transfer_prefix: $ => seq(
    k('RAW-TRANSFER'),
    choice(
      seq(field('source_field', $._qualified_identifier), k('TO'), field('target', $._qualified_identifier)),
      seq(
        k('BUFFER'), field('source_field', $._qualified_identifier), k('TO'),
        choice(
          field('target', $._qualified_identifier),
          seq(choice(k('BUFFER'), k('FIELD')), field('target_field', $._qualified_identifier)),
        ),
      ),
      seq(k('FIELD'), field('source_field', $._expression), k('TO'), optional(k('BUFFER')), field('target_field', $._expression)),
    ),
  ),

  // BUFFER-COPY.
  buffer_copy_statement: $ => seq($.__buffer_copy_prefix, $._no_error_terminator),

  __buffer_copy_prefix: $ => seq(
    k('BUFFER-COPY'),
    field('source', $._qualified_identifier),
    optional(choice($.except_phrase, $.using_phrase)),
    k('TO'),
    field('target', $._qualified_identifier),
    optional(alias($._buffer_copy_assign_phrase, $.assign_phrase)),
    optional($.no_lobs),
  ),

  except_phrase: $ => seq(k('EXCEPT'), $._field_names),

  using_phrase: $ => seq(k('USING'), $._field_names),

  _buffer_copy_assign_phrase: $ => seq(k('ASSIGN'), $.__buffer_copy_assign_pairs),

  __buffer_copy_assign_pairs: $ => seq($.assign_pair, optional($.__buffer_copy_assign_pairs)),

  assign_pair: $ => seq(
    field('left', $._assignable),
    choice('=', '+=', '-=', '*=', '/='),
    field('right', $._expression),
    optional(seq(k('WHEN'), field('when', $._expression))),
  ),

  // BUFFER-COMPARE.
  buffer_compare_statement: $ => seq($.__buffer_compare_prefix, $._no_error_terminator),

  __buffer_compare_prefix: $ => seq(
    k('BUFFER-COMPARE'),
    field('source', $._expression),
    optional(seq(choice(k('USING'), k('EXCEPT')), $._field_references)),
    k('TO'),
    field('target', $._expression),
    optional($.__buffer_compare_tail),
  ),

  _field_references: $ => seq(
    field('field', $._qualified_identifier),
    optional($._field_references),
  ),

  __buffer_compare_tail: $ => choice(
    seq(choice($.case_sensitive, $.binary), optional($.__buffer_compare_after_mode)),
    $.__buffer_compare_after_mode,
  ),

  __buffer_compare_after_mode: $ => choice(
    seq($.save_phrase, optional($.__buffer_compare_after_save)),
    $.__buffer_compare_after_save,
  ),

  __buffer_compare_after_save: $ => choice(
    seq($.compares_block, optional($.no_lobs)),
    $.no_lobs,
  ),

  save_phrase: $ => seq(
    k('SAVE'),
    optional(seq(k('RESULT'), k('IN'))),
    field('result', $._expression),
  ),

  compares_block: $ => seq(
    $.__buffer_compare_compares_block_opener,
    xc($),
    $.__buffer_compare_when_phrases,
    optional($.compares),
    k('END'),
  ),

  __buffer_compare_compares_block_opener: $ => seq(optional($.explicit), $.compares),

  __buffer_compare_when_phrases: $ => seq(
    $.__buffer_compare_when_phrase,
    optional($.__buffer_compare_when_phrases),
  ),

  __buffer_compare_when_phrase: $ => seq(
    k('WHEN'),
    field('field', $.__buffer_compare_when_operand),
    field('operator', $._comparison_operator),
    field('value', $.__buffer_compare_when_operand),
    k('THEN'),
    field('action', $._statement),
  ),

  __buffer_compare_when_operand: $ => choice(
    $.argument_reference,
    $.number_literal,
    $.date_literal,
    $.null_literal,
    $.string_literal,
    $.boolean_literal,
    alias($._system_handle_word, $.identifier),
    $.include_file_reference,
    $.if_preprocessor_directive,
    $.preprocessor_name,
    $._qualified_identifier,
    $.parenthesized_expression,
    ...trailingOperands($),
  ),

  // EMPTY TEMP-TABLE and DISABLE TRIGGERS.
  empty_temp_table_statement: $ => seq($.__empty_temp_table_prefix, $._terminator),

  __empty_temp_table_prefix: $ => seq(
    k('EMPTY'), k('TEMP-TABLE'), field('name', $.identifier), optional($.no_error),
  ),

  disable_triggers_statement: $ => seq(k('DISABLE'), $.__disable_triggers_body, $._terminator),

  __disable_triggers_body: $ => seq(
    k('TRIGGERS'), k('FOR'),
    field('mode', choice(k('DUMP'), k('LOAD'))),
    k('OF'),
    field('table', $._qualified_identifier),
    optional($.allow_replication),
  ),
};
