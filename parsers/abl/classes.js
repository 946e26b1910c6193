// Classes, interfaces and enums, procedures, functions and trigger
// procedures, stream and file statements, operating-system and session
// statements, RUN and dynamic calls, byte, pointer and codepage statements.

const { k, kn, kid, kl, xc } = require('./keywords');

// Any of the five access words, each its own token shown as access_modifier.
const anyAccess = $ => choice(
  kn($, 'PRIVATE', 'access_modifier'),
  kn($, 'PACKAGE-PRIVATE', 'access_modifier'),
  kn($, 'PROTECTED', 'access_modifier'),
  kn($, 'PACKAGE-PROTECTED', 'access_modifier'),
  kn($, 'PUBLIC', 'access_modifier'),
);

// PRIVATE, PROTECTED or PUBLIC, as procedures and functions accept them.
const routineAccess = $ => choice(
  kn($, 'PRIVATE', 'access_modifier'),
  kn($, 'PROTECTED', 'access_modifier'),
  kn($, 'PUBLIC', 'access_modifier'),
);

module.exports = {
  // Shared parameter rules.
  _parameter_direction: $ => choice(k('INPUT'), k('INPUT-OUTPUT'), k('OUTPUT')),

  _extent_phrase: $ => seq(
    k('EXTENT'),
    optional(field('size', choice($.identifier, $.number_literal, $.null_literal, $.preprocessor_name))),
  ),

  _table_handle_value: $ => seq(k('TABLE-HANDLE'), field('table_handle', $.identifier)),

  _as_like: $ => choice(
    seq(k('LIKE'), field('like', $._qualified_identifier)),
    seq(k('AS'), $._class_type),
  ),

  // CLASS.
  class_definition: $ => seq($.__class_prefix, $._terminator),

  __class_prefix: $ => seq(optional($.__class_options), k('CLASS'), $.__class_body),

  __class_body: $ => seq(
    field('name', $._type_name),
    optional($.__class_options),
    $.__class_definition_compound_body,
  ),

  __class_options: $ => seq($.__class_option, optional($.__class_options)),

  __class_option: $ => choice(
    $.use_widget_pool,
    alias($.abstract_modifier, $.abstract),
    alias($.final_modifier, $.final),
    alias(kn($, 'SERIALIZABLE', 'serialization_modifier'), $.serializable),
    seq(k('INHERITS'), field('super', $._type_name)),
    seq(k('IMPLEMENTS'), field('interface', $._type_name), optional($.__class_option_tail)),
  ),

  __class_option_tail: $ => seq(
    ',', field('interface', $._type_name),
    optional($.__class_option_tail),
  ),

  __class_definition_compound_body: $ => seq(
    $.__class_body_opener,
    $.__class_definition_items,
    optional(k('CLASS')),
  ),

  __class_body_opener: $ => choice(xc($), $._terminator_dot),

  __class_definition_items: $ => choice(
    k('END'),
    seq(choice(
      $.include_file_reference,
      $.global_define_preprocessor_directive,
      $.scoped_define_preprocessor_directive,
      $.message_preprocessor_directive,
      $.undefine_preprocessor_directive,
      $._if_preprocessor_statement,
      $.annotation,
      $.error_scope_statement,
      $.using_statement,
      $.method_definition,
      $.constructor_definition,
      $.destructor_definition,
      $.property_definition,
      $.event_definition,
      $.function_definition,
      $.function_forward_definition,
      $.procedure_definition,
      $.on_statement,
      $.variable_definition,
      $.var_statement,
      $.buffer_definition,
      $.query_definition,
      $.stream_definition,
      $.temp_table_definition,
      $.workfile_definition,
      $.work_table_definition,
      $.dataset_definition,
      alias($._class_data_source_definition, $.data_source_definition),
      $.frame_definition,
      $.browse_definition,
      $.button_definition,
      $.image_definition,
      $.menu_definition,
      $.submenu_definition,
      $.rectangle_definition,
    ), $.__class_definition_items),
  ),

  // METHOD, CONSTRUCTOR and DESTRUCTOR.
  method_definition: $ => seq(
    $.__class_method_definition_prefix,
    choice(
      seq(alias($.abstract_modifier, 'ABSTRACT'), $._method_header, $._terminator_dot),
      seq(
        $._method_return_type,
        field('name', $.identifier),
        $.parameters,
        $.__class_body_opener,
        alias($._method_body, $.body),
      ),
    ),
  ),

  __class_method_definition_prefix: $ => seq(k('METHOD'), optional($.__class_method_definition_modifiers)),

  __class_method_definition_modifiers: $ => seq(
    choice(
      anyAccess($),
      $.static_modifier,
      $.final_modifier,
      $.override_modifier,
      $.preprocessor_name,
    ),
    optional($.__class_method_definition_modifiers),
  ),

  _method_header: $ => seq(
    repeat(choice(anyAccess($), $.static_modifier, $.final_modifier, $.override_modifier)),
    $._method_return_type,
    field('name', $.identifier),
    $.parameters,
  ),

  _method_return_type: $ => choice(
    field('type', alias(k('VOID'), $.identifier)),
    seq($._class_type, optional(seq(k('EXTENT'), optional(field('size', $._extent_size))))),
  ),

  interface_method_definition: $ => seq(k('METHOD'), $._method_header, $._terminator_dot),

  constructor_definition: $ => seq(
    k('CONSTRUCTOR'),
    optional($.__constructor_definition_list),
    field('name', $.identifier),
    $.parameters,
    xc($),
    alias($._constructor_body, $.body),
  ),

  __constructor_definition_list: $ => seq(
    choice(anyAccess($), $.static_modifier, $.preprocessor_name),
    optional($.__constructor_definition_list),
  ),

  destructor_definition: $ => seq(
    k('DESTRUCTOR'),
    optional(kn($, 'PUBLIC', 'access_modifier')),
    field('name', $.identifier),
    alias($._destructor_parameters, $.parameters),
    xc($),
    alias($._destructor_body, $.body),
  ),

  _destructor_parameters: $ => seq('(', ')'),

  parameters: $ => seq(
    '(',
    optional(seq(
      alias($._class_method_parameter, $.parameter),
      optional($.__parameters_tail),
    )),
    ')',
  ),

  __parameters_tail: $ => seq(
    ',', alias($._class_method_parameter, $.parameter),
    optional($.__parameters_tail),
  ),

  _class_method_parameter: $ => seq(
    optional(field('direction', $._parameter_direction)),
    choice($.__class_named_parameter_body, $.__class_method_table_parameter),
  ),

  __class_named_parameter_body: $ => seq(
    field('name', $.identifier),
    $.__class_method_variable_type_phrase,
    optional($.no_undo),
  ),

  __class_method_variable_type_phrase: $ => seq(
    choice(
      seq(k('LIKE'), field('like', $._qualified_identifier)),
      seq(k('AS'), $._class_type),
    ),
    optional(seq(k('EXTENT'), optional(field('size', $._extent_size)))),
  ),

  __class_method_table_parameter: $ => choice(
    seq($._table_handle_value, optional($.__class_handle_options)),
    seq(k('DATASET-HANDLE'), field('dataset_handle', $.identifier), optional($.__class_handle_options)),
    seq(k('TABLE'), optional(field('for', k('FOR'))), field('table', $._qualified_identifier), optional($.__class_table_options)),
    seq(k('DATASET'), optional(field('for', k('FOR'))), field('dataset', $._qualified_identifier), optional($.__class_table_options)),
    seq(k('BUFFER'), field('buffer', $.identifier), k('FOR'), field('table', $._qualified_identifier)),
  ),

  __class_table_options: $ => seq(
    choice($.append, $.bind, $.by_value, $.by_reference),
    optional($.__class_table_options),
  ),

  __class_handle_options: $ => seq(
    choice($.bind, $.by_value, $.by_reference),
    optional($.__class_handle_options),
  ),

  // DEFINE PROPERTY.
  property_definition: $ => seq(
    $.__class_property_definition_prefix,
    $.__property_definition_list,
  ),

  __property_definition_list: $ => seq(
    seq(
      $.__class_property_accessor_head,
      optional($.__class_property_accessor_parameters),
      $.__class_property_accessor_tail,
    ),
    optional($.__property_definition_list),
  ),

  __class_property_definition_prefix: $ => seq(
    k('DEFINE'),
    optional(choice($.preprocessor_name, $.__class_property_definition_modifier)),
    k('PROPERTY'),
    field('name', $.identifier),
    $.__class_property_type_phrase,
    optional($.__class_property_options),
  ),

  __class_property_definition_modifier: $ => choice(
    seq(
      choice(
        seq($.__class_property_class_modifier, optional($._member_access_modifier)),
        seq($._member_access_modifier, optional($.__class_property_class_modifier)),
      ),
      optional(choice($._serialization_modifier, $.__class_property_modifier_tail)),
    ),
    $._serialization_modifier,
    $.__class_property_modifier_tail,
  ),

  __class_property_class_modifier: $ => choice($.abstract_modifier, $.static_modifier, $.final_modifier),

  __class_property_modifier_tail: $ => seq(
    $.override_modifier,
    optional($._member_access_modifier),
    optional($._serialization_modifier),
  ),

  __class_property_type_phrase: $ => seq(optional(k('AS')), $._class_type),

  __class_property_options: $ => seq(
    $.__class_property_option,
    optional($.__class_property_options),
  ),

  __class_property_option: $ => choice(
    $.no_undo,
    alias($._extent_phrase, $.extent_phrase),
    $._initial_phrase,
    seq(k('SERIALIZE-NAME'), field('serialize_name', $.string_literal)),
  ),

  __class_property_accessor_head: $ => seq(
    optional(choice(anyAccess($), $.preprocessor_name)),
    choice(k('GET'), k('SET')),
  ),

  __class_property_accessor_parameters: $ => choice(
    $.property_set_parameter_list,
    seq('(', ')'),
  ),

  property_set_parameter_list: $ => seq(
    '(',
    $.property_set_parameter,
    optional($.__property_set_parameter_list_tail),
    ')',
  ),

  __property_set_parameter_list_tail: $ => seq(
    ',', $.property_set_parameter,
    optional($.__property_set_parameter_list_tail),
  ),

  property_set_parameter: $ => seq(
    optional(field('direction', $._parameter_direction)),
    $.__class_named_parameter_body,
  ),

  __class_property_accessor_tail: $ => choice(
    $._terminator_dot,
    seq(xc($), $._compound_body, optional(choice(k('GET'), k('SET'))), $._terminator),
  ),

  // DEFINE EVENT.
  event_definition: $ => seq(k('DEFINE'), optional($.__event_modifier), $._event_tail),

  __event_modifier: $ => choice(
    $.preprocessor_name,
    seq(
      choice(
        seq($.__event_type_modifiers, optional($._member_access_modifier)),
        seq($._member_access_modifier, optional($.__event_type_modifiers)),
      ),
      optional($.override_modifier),
    ),
    $.override_modifier,
  ),

  __event_type_modifiers: $ => seq($.__event_type_modifier, optional($.__event_type_modifiers)),

  __event_type_modifier: $ => choice($.abstract_modifier, $.static_modifier),

  _event_tail: $ => seq(k('EVENT'), $._event_body, $._terminator),

  _event_body: $ => seq(
    field('name', $.identifier),
    optional(alias($._event_signature, $.signature)),
  ),

  _event_signature: $ => choice(
    seq(optional(k('SIGNATURE')), k('VOID'), $.__event_signature_parameters),
    seq(k('DELEGATE'), optional(k('CLASS')), field('delegate_type', $._type_or_string)),
  ),

  __event_signature_parameters: $ => seq(
    '(',
    optional(seq($.__event_parameter, optional($.__event_signature_parameters_tail))),
    ')',
  ),

  __event_signature_parameters_tail: $ => seq(
    ',', $.__event_parameter,
    optional($.__event_signature_parameters_tail),
  ),

  __event_parameter: $ => seq(
    optional(field('direction', $._parameter_direction)),
    field('name', $.identifier),
    k('AS'),
    $._class_type,
  ),

  _interface_event_definition: $ => seq(
    k('DEFINE'),
    optional(kn($, 'PUBLIC', 'access_modifier')),
    $._event_tail,
  ),

  // INTERFACE.
  interface_definition: $ => seq($.__interface_prefix, $._terminator),

  __interface_prefix: $ => seq(
    k('INTERFACE'),
    field('name', $._type_name),
    optional(seq(k('INHERITS'), field('super', $._type_name), optional($.__interface_prefix_tail))),
    $.__interface_compound_body,
  ),

  __interface_prefix_tail: $ => seq(
    ',', field('super', $._type_name),
    optional($.__interface_prefix_tail),
  ),

  __interface_compound_body: $ => seq(
    choice(xc($), $._terminator_dot),
    optional($.__interface_compound_body_list),
    k('END'),
    optional(k('INTERFACE')),
  ),

  __interface_compound_body_list: $ => seq(
    $.interface_body_item,
    optional($.__interface_compound_body_list),
  ),

  interface_body_item: $ => choice(
    $.include_file_reference,
    $.global_define_preprocessor_directive,
    $.scoped_define_preprocessor_directive,
    $.message_preprocessor_directive,
    $.undefine_preprocessor_directive,
    $._if_preprocessor_statement,
    $.property_definition,
    alias($.interface_method_definition, $.method_definition),
    alias($._interface_event_definition, $.event_definition),
    alias($._interface_temp_table_definition, $.temp_table_definition),
    alias($._interface_dataset_definition, $.dataset_definition),
  ),

  // ENUM.
  enum_statement: $ => seq($.__enum_prefix, $._terminator),

  __enum_prefix: $ => seq(
    k('ENUM'),
    field('name', $._type_name),
    optional($.flags),
    xc($),
    optional($.__enum_definitions),
    k('END'),
    k('ENUM'),
  ),

  __enum_definitions: $ => seq(
    k('DEFINE'), k('ENUM'), $.__enum_members, $._terminator,
    optional($.__enum_definitions),
  ),

  __enum_members: $ => seq(alias($._enum_member, $.member), optional($.__enum_members)),

  _enum_member: $ => seq(
    field('name', $.identifier),
    optional(seq('=', choice($.number_literal, $.null_literal, $.__enum_member_value_head))),
  ),

  __enum_member_value_head: $ => seq($.identifier, optional($.__enum_member_value_head_tail)),

  // USING.
  __enum_member_value_head_tail: $ => seq(
    ',', $.identifier,
    optional($.__enum_member_value_head_tail),
  ),

  using_statement: $ => seq($.__using_prefix, $._terminator),

  __using_prefix: $ => seq(k('USING'), $.__using_type_refs, optional($.from_clause)),

  __using_type_refs: $ => seq($.__using_type_ref, optional($.__using_type_refs_tail)),

  __using_type_refs_tail: $ => seq(',', $.__using_type_ref, optional($.__using_type_refs_tail)),

  __using_type_ref: $ => choice(
    seq($.__using_base_name, optional($.__using_type_arguments)),
    $.string_literal,
  ),

  __using_type_arguments: $ => seq('<', $.__using_type_ref, optional($.__using_type_arguments_tail), '>'),

  __using_type_arguments_tail: $ => seq(
    ',', $.__using_type_ref,
    optional($.__using_type_arguments_tail),
  ),

  from_clause: $ => seq(k('FROM'), choice(k('ASSEMBLY'), k('PROPATH'))),

  // PROCEDURE.
  procedure_definition: $ => seq($.__procedure_header, alias($._procedure_body, $.body)),

  __procedure_header: $ => seq(
    k('PROCEDURE'),
    optional(routineAccess($)),
    field('name', choice(
      alias($._special_initial_name, $.identifier),
      alias($._digit_initial_name, $.identifier),
      alias($._operator_character_name, $.identifier),
      alias($._dash_initial_name, $.identifier),
      $._qualified_identifier,
    )),
    optional(routineAccess($)),
    optional($.__procedure_options),
    optional($.in_super_phrase),
  ),

  __procedure_options: $ => seq($.__procedure_option, optional($.__procedure_options)),

  __procedure_option: $ => choice(
    $.persistent,
    $.cdecl,
    seq(alias($._thread_safe_leaf, 'THREAD-SAFE'), optional(k('SAFE'))),
    alias($._procedure_external_phrase, $.external_phrase),
    seq(k('MAP'), field('name', $.identifier)),
    seq(k('ORDINAL'), field('ordinal', $.number_literal)),
  ),

  _procedure_external_phrase: $ => seq(
    k('EXTERNAL'),
    field('library', alias($.string_literal, '_escaped_string')),
    optional(choice($.pascal, $.stdcall)),
  ),

  in_super_phrase: $ => seq(k('IN'), k('SUPER')),

  // FUNCTION with a body.
  function_definition: $ => seq($.__function_prefix, $._terminator),

  __function_prefix: $ => seq(
    k('FUNCTION'),
    $.__function_signature,
    optional($.__function_extent_phrase),
    $.__function_prefix_tail,
  ),

  __function_signature: $ => seq(
    field('name', $._routine_name),
    optional(k('RETURNS')),
    $.__function_type,
  ),

  _routine_name: $ => choice(
    $.identifier,
    alias($._special_initial_name, $.identifier),
    alias($._operator_character_name, $.identifier),
    $.qualified_name,
  ),

  __function_type: $ => seq(optional(k('CLASS')), field('type', $._type_name)),

  __function_extent_phrase: $ => alias($._extent_phrase, $.extent_phrase),

  __function_prefix_tail: $ => seq(
    optional(routineAccess($)),
    optional(alias($._function_parameters, $.parameters)),
    $.__function_compound_body,
  ),

  __function_compound_body: $ => seq(
    choice(xc($), $._terminator),
    $._compound_body,
    optional(k('FUNCTION')),
  ),

  _function_parameters: $ => seq(
    '(',
    optional(seq(
      alias($._function_parameter, $.parameter),
      optional($.__function_parameters_tail),
    )),
    ')',
  ),

  __function_parameters_tail: $ => seq(
    ',', alias($._function_parameter, $.parameter),
    optional($.__function_parameters_tail),
  ),

  _function_parameter: $ => seq(
    optional(field('direction', $._parameter_direction)),
    $.__function_named_parameter_body,
  ),

  __function_named_parameter_body: $ => choice(
    seq(field('name', $.identifier), $.__function_variable_type_phrase, optional($.no_undo)),
    seq($._table_handle_value, optional($.__function_table_options)),
    seq(k('DATASET-HANDLE'), field('dataset_handle', $.identifier), optional($.__function_table_options)),
    seq(k('TABLE'), optional(k('FOR')), field('table', $._qualified_identifier), optional($.__function_table_options)),
    seq(k('DATASET'), k('FOR'), field('dataset', $._qualified_identifier), optional($.__function_table_options)),
    seq(k('BUFFER'), field('buffer', $.identifier), k('FOR'), field('table', $._qualified_identifier)),
  ),

  __function_variable_type_phrase: $ => seq($._as_like, optional($._extent_phrase)),

  __function_table_options: $ => seq(optional($.append), $.__function_table_passing),

  __function_table_passing: $ => choice(
    $.bind,
    $.by_value,
    seq($.bind, $.by_value),
  ),

  // Function prototypes.
  function_forward_definition: $ => seq($.__function_forward_definition_prefix, $._terminator),

  __function_forward_definition_prefix: $ => choice(
    seq(k('FUNCTION'), $.__function_forward_head, $.__function_forward_target),
    seq(k('DEFINE'), k('FUNCTION'), $.__function_forward_head, optional($.__function_forward_target)),
  ),

  __function_forward_head: $ => seq(
    $.__function_signature,
    optional($.__function_extent_phrase),
    optional($.__function_forward_tail),
  ),

  __function_forward_tail: $ => choice(
    seq(routineAccess($), optional(alias($._function_forward_parameters, $.parameters))),
    alias($._function_forward_parameters, $.parameters),
  ),

  __function_forward_target: $ => choice(
    alias(kl($, 'FORWARD'), $.forward),
    alias($._function_in_phrase, $.in_phrase),
    seq(alias($._function_map_phrase, $.map_phrase), alias($._function_in_phrase, $.in_phrase)),
  ),

  _function_map_phrase: $ => seq(k('MAP'), k('TO'), field('actual', $.identifier)),

  _function_in_phrase: $ => seq(k('IN'), field('context', $._expression)),

  _function_forward_parameters: $ => seq(
    '(',
    optional(seq(
      alias($._function_forward_parameter, $.parameter),
      optional($.__function_forward_parameters_tail),
    )),
    ')',
  ),

  __function_forward_parameters_tail: $ => seq(
    ',', alias($._function_forward_parameter, $.parameter),
    optional($.__function_forward_parameters_tail),
  ),

  _function_forward_parameter: $ => seq(
    optional(field('direction', $._parameter_direction)),
    choice(
      $.__function_named_parameter_body,
      seq($.__function_type, optional($._extent_phrase)),
    ),
  ),

  // TRIGGER PROCEDURE.
  trigger_procedure_statement: $ => seq($.__trigger_procedure_prefix, $._terminator),

  __trigger_procedure_prefix: $ => seq(
    k('TRIGGER'),
    k('PROCEDURE'),
    k('FOR'),
    choice(
      seq(k('ASSIGN'), choice(
        seq(k('OF'), field('object', $.qualified_name)),
        seq(k('NEW'), $.__trigger_procedure_value_body,
          optional(seq(k('OLD'), $.__trigger_procedure_value_body))),
      )),
      seq(
        k('WRITE'), k('OF'), field('object', $.identifier),
        optional(seq(k('NEW'), optional(k('BUFFER')), field('new_buffer', $.identifier))),
        optional($.__trigger_procedure_old_buffer),
      ),
      seq(field('event', $.identifier), k('OF'), field('object', $.identifier)),
    ),
  ),

  __trigger_procedure_old_buffer: $ => seq(k('OLD'), optional(k('BUFFER')), field('old_buffer', $.identifier)),

  __trigger_procedure_value_body: $ => seq(
    optional(k('VALUE')),
    field('value', $.identifier),
    $.__trigger_procedure_value_declaration,
  ),

  __trigger_procedure_value_declaration: $ => seq(
    choice(
      seq(k('LIKE'), field('like_field', $.qualified_name)),
      seq(k('AS'), field('data_type', $.identifier)),
    ),
    optional($.__trigger_procedure_options),
  ),

  __trigger_procedure_options: $ => seq(
    $.__trigger_procedure_option,
    optional($.__trigger_procedure_options),
  ),

  __trigger_procedure_option: $ => choice(
    $.no_undo,
    $._aggregate_label_phrase,
    $._format_string,
    seq(k('COLUMN-LABEL'), field('label', $.string_literal)),
    seq(k('INITIAL'), field('initial', $._expression)),
  ),

  // Shared operands and phrases of stream statements.
  _text_operand: $ => choice(
    $.string_literal,
    $._qualified_identifier,
    $.object_access,
    $.array_access,
    $.function_call,
  ),

  _expression_list: $ => seq($._expression, optional($._expression_list)),

  _import_export_except_names: $ => seq(
    $._qualified_identifier,
    optional($._import_export_except_names),
  ),

  delimiter_phrase: $ => seq(k('DELIMITER'), field('delimiter', $.string_literal)),

  _program_target: $ => choice(
    $._value_expression,
    field('program', $.identifier),
    field('program', $.string_literal),
  ),

  _map_phrase: $ => choice(
    $.no_map,
    seq(k('MAP'), field('map', choice($.identifier, $.string_literal))),
  ),

  _stream_convert_phrase: $ => choice(
    $.no_convert,
    seq(k('CONVERT'), optional($._convert_options)),
  ),

  _convert_options: $ => seq($._convert_option, optional($._convert_options)),

  _convert_option: $ => choice(
    seq(k('SOURCE'), field('source', $._text_operand)),
    seq(k('TARGET'), field('target', $._text_operand)),
  ),

  _lob_dir_phrase: $ => seq(
    k('LOB-DIR'),
    field('directory', choice($.preprocessor_name, $._value_expression)),
  ),

  _input_stream_prefix: $ => seq(k('INPUT'), optional($._stream_phrase)),

  _unbuffered_convert_tail: $ => choice(
    seq($.unbuffered, optional(alias($._stream_convert_phrase, $.convert_phrase))),
    alias($._stream_convert_phrase, $.convert_phrase),
  ),

  _map_unbuffered_convert_tail: $ => choice(
    $._unbuffered_convert_tail,
    seq($._map_phrase, optional($._unbuffered_convert_tail)),
  ),

  _echo_map_unbuffered_convert_tail: $ => choice(
    seq(choice($.echo, $.no_echo), optional($._map_unbuffered_convert_tail)),
    $._map_unbuffered_convert_tail,
  ),

  // INPUT.
  input_statement: $ => seq($._input_stream_prefix, $.__input_body, $._terminator),

  __input_body: $ => choice(
    alias($._kw_close, $.close),
    seq(
      k('FROM'),
      $.__input_from_target,
      optional(alias($._lob_dir_phrase, $.lob_dir_phrase)),
      optional(choice($.__input_binary_tail, $._echo_map_unbuffered_convert_tail)),
    ),
  ),

  __input_binary_tail: $ => seq($.binary, optional($._echo_map_unbuffered_convert_tail)),

  __input_from_target: $ => choice(
    $.terminal,
    $._value_expression,
    field('file', choice($.opsys_file, $.preprocessor_name, $._text_operand)),
    seq(k('OS-DIR'), '(', field('directory', $._expression), ')', optional($.no_attr_list)),
  ),

  input_clear_statement: $ => seq($.__input_clear_prefix, $._terminator),

  __input_clear_prefix: $ => seq(k('INPUT'), k('CLEAR')),

  input_through_statement: $ => seq($.__input_through_prefix, $.__input_through_body, $._terminator),

  __input_through_prefix: $ => seq($._input_stream_prefix, k('THROUGH')),

  __input_through_body: $ => seq(
    $._program_target,
    optional($.__input_through_args),
    optional($._echo_map_unbuffered_convert_tail),
  ),

  __input_through_args: $ => seq(
    choice($.__input_through_arg_value, $._value_expression),
    optional($.__input_through_args),
  ),

  __input_through_arg_value: $ => choice(
    $.shell_variable,
    $.number_literal,
    $.string_literal,
    $.preprocessor_name,
    $._qualified_identifier,
    $.object_access,
    $.function_call,
  ),

  input_output_statement: $ => seq($.__input_output_prefix, $.__input_output_body, $._terminator),

  __input_output_prefix: $ => seq(k('INPUT-OUTPUT'), optional($._stream_phrase)),

  __input_output_body: $ => choice(
    alias($._kw_close, $.close),
    seq(k('THROUGH'), $._program_target, optional($.__input_output_through_tail)),
  ),

  __input_output_through_tail: $ => choice(
    seq(
      $.__input_output_through_tail_list,
      optional($.__input_output_options),
    ),
    $.__input_output_options,
  ),

  __input_output_through_tail_list: $ => seq(
    choice($.identifier, $.number_literal, $.string_literal, $.preprocessor_name, $._value_expression),
    optional($.__input_output_through_tail_list),
  ),

  __input_output_options: $ => seq($.__input_output_option, optional($.__input_output_options)),

  __input_output_option: $ => choice(
    $.echo,
    $.no_echo,
    $.unbuffered,
    alias($._stream_convert_phrase, $.convert_phrase),
    $._map_phrase,
  ),

  // OUTPUT.
  output_statement: $ => seq($.__output_prefix, $._terminator),

  __output_prefix: $ => seq(k('OUTPUT'), optional($._stream_phrase), $.__output_body),

  __output_body: $ => choice(
    alias($._kw_close, $.close),
    seq(k('THROUGH'), $._program_target, optional($.__output_through_tail)),
    seq(
      k('TO'),
      $.__output_to_target,
      repeat(choice(
        $.binary,
        $.append,
        $.landscape,
        $.portrait,
        $.keep_messages,
        $.preprocessor_name,
        $.__output_shared_option,
        alias(k('COLLATE'), $.collate),
        alias($._lob_dir_phrase, $.lob_dir_phrase),
        seq(k('NUM-COPIES'), field('copies', $.__output_numeric_value)),
      )),
    ),
  ),

  __output_to_target: $ => choice(
    $.terminal,
    seq(k('PRINTER'), optional(field('printer', choice($.identifier, $.string_literal, $.preprocessor_name)))),
    $._value_expression,
    field('file', choice($.identifier, $.opsys_file, $.string_literal, $.preprocessor_name, $.qualified_name)),
    alias(kl($, 'CLIPBOARD'), $.clipboard),
  ),

  __output_numeric_value: $ => choice($.number_literal, $.preprocessor_name, $._value_expression),

  __output_through_tail: $ => choice(
    seq(
      $.__output_through_tail_list,
      optional($.__output_shared_options),
    ),
    $.__output_shared_options,
  ),

  __output_through_tail_list: $ => seq(
    choice($.identifier, $.program_flag, $.number_literal, $.string_literal, $.preprocessor_name, $._value_expression),
    optional($.__output_through_tail_list),
  ),

  __output_shared_options: $ => seq($.__output_shared_option, optional($.__output_shared_options)),

  __output_shared_option: $ => choice(
    $.echo,
    $.no_echo,
    $.unbuffered,
    $.no_map,
    $.paged,
    alias($._stream_convert_phrase, $.convert_phrase),
    alias($._output_page_size_phrase, $.page_size_phrase),
    seq(k('MAP'), field('map', choice(
      seq($.identifier, optional(field('map', repeat1(seq('/', $.identifier))))),
      $.string_literal,
    ))),
  ),

  _output_page_size_phrase: $ => seq(k('PAGE-SIZE'), field('page_size', $.__output_numeric_value)),

  // IMPORT and EXPORT.
  import_statement: $ => seq($.__import_prefix, $.__import_body, $._no_error_terminator),

  __import_prefix: $ => seq(k('IMPORT'), optional($._stream_phrase)),

  __import_body: $ => seq(
    choice($.__import_fields_phrase, alias($._import_unformatted_phrase, $.unformatted_phrase)),
    optional($.no_lobs),
  ),

  __import_fields_phrase: $ => seq(
    optional($.delimiter_phrase),
    $.__import_fields,
    optional(seq(k('EXCEPT'), $._import_export_except_names)),
  ),

  __import_fields: $ => seq(
    choice($._qualified_identifier, alias('^', $.skip_field)),
    optional($.__import_fields),
  ),

  _import_unformatted_phrase: $ => seq(k('UNFORMATTED'), field('field', $._qualified_identifier)),

  export_statement: $ => seq($.__export_statement_body, $._terminator),

  __export_statement_body: $ => seq(
    $.__export_statement_head,
    optional(seq(optional($.delimiter_phrase), $._expression_list, optional($.__export_tail))),
  ),

  __export_statement_head: $ => seq(alias($.export, 'EXPORT'), optional($._stream_phrase)),

  __export_tail: $ => choice(
    $.no_lobs,
    seq(k('EXCEPT'), $._import_export_except_names, optional($.no_lobs)),
  ),

  // PUT, PAGE and SEEK.
  put_statement: $ => seq(k('PUT'), $.__put_body, $._terminator),

  __put_body: $ => seq(optional($._stream_phrase), $.__put_output),

  __put_output: $ => choice(
    $.__put_output_items,
    seq(k('CONTROL'), alias($._expression_list, $.control_phrase)),
    seq(alias(k('UNFORMATTED'), $.unformatted), $.__put_output_items),
  ),

  __put_output_items: $ => seq($.__put_output_item, optional($.__put_output_items)),

  __put_output_item: $ => choice(
    alias($._put_skip, $.skip),
    alias($._put_space, $.space),
    seq(
      field('value', $._expression),
      optional($.format_phrase),
      optional(seq(choice(k('TO'), k('AT')), field('position', $._expression))),
    ),
  ),

  _put_skip: $ => prec.right(seq(k('SKIP'), optional(seq('(', field('count', $._expression), ')')))),

  _put_space: $ => prec.right(seq(k('SPACE'), optional(seq('(', field('count', $._expression), ')')))),

  page_statement: $ => seq($.__page_prefix, $._terminator),

  __page_prefix: $ => seq(k('PAGE'), optional($._stream_phrase)),

  seek_statement: $ => seq(
    k('SEEK'),
    choice(k('INPUT'), k('OUTPUT'), $._stream_phrase),
    k('TO'),
    choice(k('END'), $._expression),
    $._terminator,
  ),

  // COPY-LOB.
  copy_lob_statement: $ => seq($.__copy_lob_prefix, $._no_error_terminator),

  __copy_lob_prefix: $ => seq(
    $.__copy_lob_keyword_prefix,
    $.__copy_lob_source,
    optional(seq(k('STARTING'), k('AT'), field('starting_at', $._expression))),
    optional(seq(k('FOR'), field('for_length', $._expression))),
    k('TO'),
    $.__copy_lob_target,
    optional($.__copy_lob_conversion),
  ),

  __copy_lob_keyword_prefix: $ => seq(k('COPY-LOB'), optional(k('FROM'))),

  __copy_lob_source: $ => choice(
    field('source', $._expression),
    seq(k('OBJECT'), field('source', $._expression)),
    seq(k('FILE'), field('source_file', $._expression)),
  ),

  __copy_lob_target: $ => choice(
    seq(field('target', $._expression), optional($.__copy_lob_overlay)),
    seq(k('OBJECT'), field('target', $._expression), optional($.__copy_lob_overlay)),
    seq(k('FILE'), field('target_file', $._expression), optional($.append)),
  ),

  __copy_lob_overlay: $ => seq(k('OVERLAY'), k('AT'), field('overlay_at', $._expression), optional($.trim)),

  __copy_lob_conversion: $ => choice($.no_convert, alias($._copy_lob_convert_phrase, $.convert_phrase)),

  _copy_lob_convert_phrase: $ => seq(
    k('CONVERT'),
    optional(seq(k('SOURCE'), k('CODEPAGE'), field('source_codepage', $._expression))),
    optional(seq(k('TARGET'), k('CODEPAGE'), field('target_codepage', $._expression))),
  ),

  // Files and directories.
  os_append_statement: $ => seq($.__os_append_prefix, $._terminator),

  __os_append_prefix: $ => seq(k('OS-APPEND'), field('source', $._text_operand), field('target', $._text_operand)),

  os_copy_statement: $ => seq($.__os_copy_prefix, $._terminator),

  __os_copy_prefix: $ => seq(k('OS-COPY'), field('source', $._text_operand), field('target', $._text_operand)),

  os_rename_statement: $ => seq($.__os_rename_prefix, $._terminator),

  __os_rename_prefix: $ => seq(k('OS-RENAME'), field('source', $._text_operand), field('target', $._text_operand)),

  os_create_dir_statement: $ => seq($.__os_create_dir_prefix, $._terminator),

  __os_create_dir_prefix: $ => seq(k('OS-CREATE-DIR'), $.__os_create_dir_statement_list),

  __os_create_dir_statement_list: $ => seq(
    field('directory', $._text_operand),
    optional($.__os_create_dir_statement_list),
  ),

  os_delete_statement: $ => seq($.__os_delete_prefix, $._terminator),

  __os_delete_prefix: $ => seq(k('OS-DELETE'), $.__os_delete_statement_list, optional($.recursive)),

  __os_delete_statement_list: $ => seq(
    $.__os_delete_target,
    optional($.__os_delete_statement_list),
  ),

  __os_delete_target: $ => choice($._text_operand, seq($._value_expression_opener, ')')),

  // Commands.
  os_command_statement: $ => seq($.__os_command_prefix, $._terminator),

  __os_command_prefix: $ => seq(
    k('OS-COMMAND'),
    optional(choice(alias($.no_wait, 'NO-WAIT'), k('NO-CONSOLE'), k('SILENT'))),
    $.__os_command_items,
  ),

  __os_command_items: $ => seq(
    choice(
      $.identifier,
      $.__os_command_switch,
      $.number_literal,
      $.string_literal,
      $.preprocessor_name,
      $._value_expression,
    ),
    optional($.__os_command_items),
  ),

  dos_statement: $ => seq($.__dos_prefix, $._terminator),

  __dos_prefix: $ => seq(k('DOS'), optional($._dos_unix_tail)),

  unix_statement: $ => seq($.__unix_prefix, $._terminator),

  __unix_prefix: $ => seq(k('UNIX'), optional($._dos_unix_tail)),

  _dos_unix_tail: $ => choice(
    seq(alias(kl($, 'SILENT'), $.silent), optional($._dos_unix_commands)),
    $._dos_unix_commands,
  ),

  _dos_unix_commands: $ => seq(
    choice(
      field('command_token', choice($.number_literal, $.opsys_file, $.shell_token, $.string_literal, $._qualified_identifier)),
      seq(k('VALUE'), '(', field('command', $._expression), ')'),
    ),
    optional($._dos_unix_commands),
  ),

  // COMPILE.
  compile_statement: $ => seq($.__compile_prefix, $._no_error_terminator),

  __compile_prefix: $ => seq(
    k('COMPILE'),
    field('file', $.__compile_file),
    optional($.__compile_options),
  ),

  __compile_file: $ => choice($.identifier, $.string_literal, $.qualified_name, $._value_expression),

  __compile_options: $ => seq($.__compile_option, optional($.__compile_options)),

  __compile_option: $ => choice(
    $.attr_space,
    $.no_attr_space,
    $.use_revvideo,
    $.use_underline,
    $.generate_md5,
    seq(k('DEFAULT-UNTRANSLATABLE'), optional(alias($._equals_value, $.default_untranslatable))),
    seq(k('V6FRAME'), optional(alias($._equals_value, $.v6frame))),
    seq(k('STREAM-IO'), optional(alias($._equals_value, $.stream_io))),
    seq(k('MIN-SIZE'), optional(alias($._equals_value, $.min_size))),
    seq(k('SAVE'), optional(seq('=', field('save', $._expression))), optional(seq(k('INTO'), field('into', $._expression)))),
    seq(k('LISTING'), field('listing', $._expression), optional(choice(
      $.__compile_append_option,
      seq(k('PAGE-WIDTH'), field('page_width', $._expression), optional(seq(k('PAGE-SIZE'), field('page_size', $._expression)))),
      seq(k('PAGE-SIZE'), field('page_size', $._expression), optional(seq(k('PAGE-WIDTH'), field('page_width', $._expression)))),
    ))),
    seq(k('XREF'), field('xref', $._expression), optional($.__compile_append_option)),
    seq(k('STRING-XREF'), field('string_xref', $._expression), optional($.__compile_append_option)),
    seq(k('XCODE'), field('xcode', $._expression)),
    seq(k('XREF-XML'), field('xref_xml', $._expression)),
    seq(k('DEBUG-LIST'), field('debug_list', $._expression)),
    seq(k('PREPROCESS'), field('preprocess', $._expression)),
    seq(k('OPTIONS'), field('options', $._expression)),
    seq(k('OPTIONS-FILE'), field('options_file', $._expression)),
    seq(k('TEXT-SEG-GROW'), field('text_seg_grow', $._expression)),
    seq(k('LANGUAGES'), '(', field('languages', $._expression), ')'),
  ),

  __compile_append_option: $ => seq(
    alias($.append, 'APPEND'),
    optional(seq('=', field('append', $._expression))),
  ),

  // Databases and aliases.
  connect_statement: $ => seq($.__connect_prefix, $._no_error_terminator),

  __connect_prefix: $ => seq(
    k('CONNECT'),
    optional(field('database', choice($.function_call, $._identifier_or_string_literal_value))),
    repeat(seq(
      '-',
      field('parameter', alias($._connect_parameter_name, $.identifier)),
      optional(field('value', choice($.number_literal, $._identifier_or_string_literal_value))),
    )),
  ),

  disconnect_statement: $ => seq($.__disconnect_prefix, $._no_error_terminator),

  __disconnect_prefix: $ => seq(
    k('DISCONNECT'),
    choice(
      field('database', $._identifier_or_string_literal_value),
      seq(k('VALUE'), '(', field('database', $._expression), ')'),
    ),
  ),

  delete_alias_statement: $ => seq($.__delete_alias_prefix, $._no_error_terminator),

  __delete_alias_prefix: $ => seq($._kw_delete, k('ALIAS'), field('alias', $._alias_name)),

  // Libraries, environments and settings.
  load_statement: $ => seq($.__load_prefix, $._no_error_terminator),

  __load_prefix: $ => seq(
    k('LOAD'),
    field('file', $._expression),
    optional(seq(k('DIR'), field('dir', $._expression))),
    optional(seq(k('APPLICATION'), field('app', $._expression))),
    optional($.__load_after_application),
  ),

  __load_after_application: $ => choice(
    seq(alias($._kw_new, $.new), optional(seq(k('BASE-KEY'), field('base_key', $._expression)))),
    seq(k('BASE-KEY'), field('base_key', $._expression)),
  ),

  unload_statement: $ => seq($.__unload_prefix, $._no_error_terminator),

  __unload_prefix: $ => seq(k('UNLOAD'), field('file', $._expression)),

  use_statement: $ => seq($.__use_prefix, $._no_error_terminator),

  __use_prefix: $ => seq(k('USE'), field('environment', $._expression)),

  get_key_value_statement: $ => seq($.__get_key_value_prefix, $._terminator),

  __get_key_value_prefix: $ => seq(
    k('GET-KEY-VALUE'),
    $._key_section,
    choice(k('DEFAULT'), seq(k('KEY'), field('key', $._expression), $._key_value)),
  ),

  put_key_value_statement: $ => seq($.__put_key_value_prefix, $._no_error_terminator),

  __put_key_value_prefix: $ => seq(
    k('PUT-KEY-VALUE'),
    choice(
      seq(choice(k('COLOR'), k('FONT')), choice(alias($.all, 'ALL'), field('number', $._expression))),
      seq($._key_section, k('KEY'), choice(field('key', $._expression), k('DEFAULT')), $._key_value),
    ),
  ),

  _key_section: $ => seq(k('SECTION'), field('section', $._expression)),

  _key_value: $ => seq(k('VALUE'), field('value', $._expression)),

  propath_statement: $ => seq($.__propath_prefix, $._terminator),

  __propath_prefix: $ => seq(k('PROPATH'), choice('=', '+='), field('value', $._expression)),

  promsgs_statement: $ => seq($.__promsgs_prefix, $._terminator),

  __promsgs_prefix: $ => seq(k('PROMSGS'), $._equals_value),

  dictionary_statement: $ => seq(k('DICTIONARY'), $._terminator),

  save_cache_statement: $ => seq($.__save_cache_prefix, $._no_error_terminator),

  __save_cache_prefix: $ => seq(
    k('SAVE'),
    k('CACHE'),
    choice(k('COMPLETE'), k('CURRENT')),
    field('database', choice($.identifier, $.__save_cache_value_expression)),
    k('TO'),
    field('path', choice($.string_literal, $.__save_cache_value_expression)),
  ),

  __save_cache_value_expression: $ => seq(k('VALUE'), $._parenthesized_expression_prefix, ')'),

  show_stats_statement: $ => seq($.__show_stats_prefix, $._terminator),

  __show_stats_prefix: $ => seq(k('SHOW-STATS'), optional(alias(k('CLEAR'), $.clear))),

  // DDE.
  dde_statement: $ => seq($.__dde_prefix, $._no_error_terminator),

  __dde_prefix: $ => seq(
    k('DDE'),
    choice(
      seq(
        field('action', choice(alias(kid($, 'EXECUTE'), $.identifier), alias(kid($, 'TERMINATE'), $.identifier))),
        field('ddeid', $._expression),
        optional(seq(k('COMMAND'), field('command', $._expression), optional($.__dde_time_phrase))),
      ),
      seq(
        field('action', choice(alias(kid($, 'ADVISE'), $.identifier), alias(kid($, 'SEND'), $.identifier))),
        field('ddeid', $._expression),
        choice(
          field('mode', alias($._dde_mode, $.identifier)),
          seq(k('SOURCE'), field('source', $._expression)),
        ),
        $.__dde_item_time_body,
      ),
      seq(
        field('action', choice(alias(kid($, 'REQUEST'), $.identifier), alias(k('GET'), $.identifier))),
        field('ddeid', $._expression),
        k('TARGET'),
        field('target', $._assignable),
        $.__dde_item_time_body,
      ),
      seq(
        field('action', alias(kid($, 'INITIATE'), $.identifier)),
        field('ddeid', $._expression),
        $._frame_identifier_phrase,
        k('APPLICATION'),
        field('application', $._expression),
        k('TOPIC'),
        field('topic', $._expression),
      ),
    ),
  ),

  _dde_mode: $ => choice(k('START'), k('STOP')),

  __dde_item_time_body: $ => seq(k('ITEM'), field('item', $._expression), optional($.__dde_time_phrase)),

  __dde_time_phrase: $ => seq(k('TIME'), field('time', $._expression)),

  // CALL, sockets and releases.
  call_statement: $ => seq($.__call_prefix, $._terminator),

  __call_prefix: $ => seq(
    k('CALL'),
    field('routine', $.identifier),
    optional($.__call_arguments),
  ),

  __call_arguments: $ => seq(alias($._expression, $.argument), optional($.__call_arguments)),

  create_socket_statement: $ => seq($.__create_socket_prefix, $._no_error_terminator),

  __create_socket_prefix: $ => seq(
    k('CREATE'),
    choice(k('SOCKET'), k('SERVER-SOCKET')),
    field('name', $.identifier),
  ),

  release_external_statement: $ => seq($.__release_external_prefix, $._terminator),

  __release_external_prefix: $ => seq(k('RELEASE'), k('EXTERNAL'), optional(k('PROCEDURE')), field('library', $.string_literal)),

  release_object_statement: $ => seq($.__release_object_prefix, $._no_error_terminator),

  __release_object_prefix: $ => seq(k('RELEASE'), k('OBJECT'), field('handle', $._expression)),

  // RUN.
  run_statement: $ => seq(k('RUN'), $.__run_body, $._no_error_terminator),

  __run_body: $ => seq(
    field('procedure', $._run_target),
    optional($.__run_persistence),
    optional($.__run_body_after_persistence),
  ),

  _run_target: $ => choice(
    $.identifier,
    alias($._special_initial_name, $.identifier),
    alias($._digit_initial_name, $.identifier),
    alias($._operator_character_name, $.identifier),
    alias($._dash_initial_name, $.identifier),
    $.procedure_name,
    alias($._program_file_name, $.procedure_name),
    $.macro_concatenated_name,
    $.string_literal,
    $.qualified_name,
    $._aliased_value_expression,
    alias($._run_object_access, $.object_access),
    alias($._run_library_member, $.library_member),
  ),

  _run_object_access: $ => seq(
    field('left', alias($._system_handle_word, $.identifier)),
    $._namecolon,
    field('right', alias($._member_name, $.identifier)),
  ),

  _run_library_member: $ => seq(
    field('library', alias($._program_file_name, $.procedure_name)),
    '<<',
    field('member', $.__run_member_name),
    '>>',
  ),

  __run_persistence: $ => choice(
    seq(k('PERSISTENT'), optional(alias($.__run_persistence_set_tail, $.persistent))),
    seq(k('SINGLE-RUN'), optional(alias($.__run_persistence_set_tail, $.single_run))),
    seq(k('SINGLETON'), optional(alias($.__run_persistence_set_tail, $.singleton))),
  ),

  __run_persistence_set_tail: $ => seq(k('SET'), field('handle', $.__display_base_field)),

  __display_base_field: $ => choice(
    $._qualified_identifier,
    alias($._base_field_array_access, $.array_access),
  ),

  _base_field_array_access: $ => seq(field('array', $._qualified_identifier), $._index_prefix, ']'),

  __run_body_after_persistence: $ => choice(
    $.__run_body_after_in,
    seq(alias($.__run_in_phrase, $.in_phrase), optional($.__run_body_after_in)),
  ),

  __run_in_phrase: $ => seq(k('IN'), field('context', $.__run_context_value)),

  __run_context_value: $ => choice(
    alias($._system_handle_word, $.identifier),
    $.dynamic_function_call,
    $._qualified_identifier,
    $.parenthesized_expression,
    $.object_access,
    $.array_access,
  ),

  __run_body_after_in: $ => choice(
    $.__run_arguments_tail,
    seq(alias($._run_on_server_phrase, $.on_server_phrase), optional($.__run_arguments_tail)),
  ),

  _run_on_server_phrase: $ => seq(k('ON'), k('SERVER'), field('server', $._expression)),

  __run_arguments_tail: $ => choice(
    seq($.arguments, optional($.__run_surplus_tail)),
    seq(
      alias($._run_asynchronous_phrase, $.asynchronous_phrase),
      optional(seq($.arguments, optional($.__run_surplus_tail))),
    ),
  ),

  __run_surplus_tail: $ => seq(choice(')', $.arguments), optional($.__run_surplus_tail)),

  _run_asynchronous_phrase: $ => seq(
    k('ASYNCHRONOUS'),
    optional($.__run_persistence_set_tail),
    optional($.__run_event_choice),
  ),

  __run_event_choice: $ => choice(
    seq(k('EVENT-PROCEDURE'), field('event_procedure', $._expression), optional($.__run_in_phrase)),
    seq(
      k('EVENT-HANDLER'), field('event_handler', $._expression),
      optional(seq(k('EVENT-HANDLER-CONTEXT'), field('context', $.__run_context_value))),
    ),
  ),

  // DYNAMIC-FUNCTION as a RUN handle.
  dynamic_function_call: $ => seq(
    k('DYNAMIC-FUNCTION'),
    '(',
    field('function', choice(
      alias($._dynamic_function_concatenation, $.binary_expression),
      $.__dynamic_function_atom,
    )),
    optional(seq(k('IN'), field('context', choice(
      alias($._system_handle_word, $.identifier),
      $._qualified_identifier,
      $.parenthesized_expression,
      $.object_access,
      $.array_access,
    )))),
    optional($.__dynamic_function_call_tail),
    ')',
  ),

  __dynamic_function_call_tail: $ => seq(
    ',', field('argument', $.argument),
    optional($.__dynamic_function_call_tail),
  ),

  __dynamic_function_atom: $ => choice($.parenthesized_expression, $._text_operand),

  _dynamic_function_concatenation: $ => seq(
    $.__dynamic_function_atom,
    $.__dynamic_function_concatenation_list,
  ),

  // DYNAMIC-NEW.
  __dynamic_function_concatenation_list: $ => seq(
    '+', $.__dynamic_function_atom,
    optional($.__dynamic_function_concatenation_list),
  ),

  dynamic_new_statement: $ => seq(
    field('target', $._assignable),
    '=',
    k('DYNAMIC-NEW'),
    field('class', $._expression),
    $.arguments,
    $._no_error_terminator,
  ),

  // PUBLISH, SUBSCRIBE and UNSUBSCRIBE.
  publish_statement: $ => seq(
    k('PUBLISH'),
    field('event', $._expression),
    optional(alias($._publish_from_phrase, $.from_phrase)),
    optional($.arguments),
    $._terminator,
  ),

  _publish_from_phrase: $ => seq(k('FROM'), field('publisher', $._expression)),

  subscribe_statement: $ => seq(
    k('SUBSCRIBE'),
    optional(seq(k('PROCEDURE'), field('subscriber', $._text_operand))),
    optional(k('TO')),
    field('event', $._text_operand),
    $.__subscribe_publisher,
    optional(alias($._subscribe_run_procedure_phrase, $.run_procedure_phrase)),
    $._no_error_terminator,
  ),

  __subscribe_publisher: $ => choice($.anywhere, alias($._subscribe_in_phrase, $.in_phrase)),

  _subscribe_in_phrase: $ => seq(k('IN'), field('publisher', $._text_operand)),

  _subscribe_run_procedure_phrase: $ => seq(k('RUN-PROCEDURE'), field('procedure', $._text_operand)),

  unsubscribe_statement: $ => seq(
    k('UNSUBSCRIBE'),
    optional(seq(k('PROCEDURE'), field('subscriber', $._expression))),
    optional(k('TO')),
    choice($.all, field('event', $._expression)),
    optional(alias($._unsubscribe_in_phrase, $.in_phrase)),
    $._terminator,
  ),

  _unsubscribe_in_phrase: $ => seq(k('IN'), field('publisher', $._expression)),

  // DELETE OBJECT and DELETE PROCEDURE.
  delete_object_statement: $ => seq(
    $._kw_delete,
    k('OBJECT'),
    field('name', choice(
      alias($._system_handle_word, $.identifier),
      $._qualified_identifier,
      $.parenthesized_expression,
      $.object_access,
      $.scoped_name,
      $.array_access,
      $.function_call,
    )),
    $._no_error_terminator,
  ),

  delete_procedure_statement: $ => seq(
    $._kw_delete, k('PROCEDURE'), field('handle', $._expression), $._no_error_terminator,
  ),

  // Byte, pointer and codepage statements.
  _equals_value: $ => seq('=', field('value', $._expression)),

  _close_equals_value: $ => seq(')', $._equals_value),

  _comma_length: $ => seq(',', field('length', $._expression)),

  set_size_statement: $ => seq($.__set_size_prefix, $._terminator),

  __set_size_prefix: $ => seq(
    k('SET-SIZE'), '(', field('buffer', $._qualified_identifier), ')', '=', field('size', $._expression),
  ),

  set_byte_order_statement: $ => seq($.__set_byte_order_prefix, $._terminator),

  __set_byte_order_prefix: $ => seq(
    k('SET-BYTE-ORDER'), '(', field('buffer', $._expression), ')', '=',
    field('order', choice($.identifier, $.number_literal)),
  ),

  set_pointer_value_statement: $ => seq($.__set_pointer_value_prefix, $._terminator),

  __set_pointer_value_prefix: $ => seq(
    k('SET-POINTER-VALUE'), '(', field('target', choice($._qualified_identifier, $.object_access)),
    $._close_equals_value,
  ),

  put_assign_statement: $ => seq($.__put_assign_prefix, $._terminator),

  __put_assign_prefix: $ => seq(
    field('type', choice(
      kid($, 'PUT-BYTE'),
      kid($, 'PUT-BYTES'),
      kid($, 'PUT-BITS'),
      kid($, 'PUT-SHORT'),
      kid($, 'PUT-LONG'),
      kid($, 'PUT-UNSIGNED-SHORT'),
      kid($, 'PUT-UNSIGNED-LONG'),
      kid($, 'PUT-INT64'),
      kid($, 'PUT-FLOAT'),
      kid($, 'PUT-DOUBLE'),
      kid($, 'PUT-STRING'),
    )),
    '(',
    field('buffer', $._expression),
    $._comma_position_length,
    $._close_equals_value,
  ),

  overlay_statement: $ => seq($.__overlay_prefix, $._terminator),

  __overlay_prefix: $ => seq(
    k('OVERLAY'), '(',
    field('target', $._expression), ',', field('position', $._expression),
    optional(seq($._comma_length, optional(seq(',', field('type', $._expression))))),
    $._close_equals_value,
  ),

  fix_codepage_statement: $ => seq($.__fix_codepage_prefix, $._terminator),

  __fix_codepage_prefix: $ => seq(
    k('FIX-CODEPAGE'), '(', field('target', $._qualified_identifier), ')', '=',
    field('codepage', $._expression),
  ),

  convert_statement: $ => seq($.__convert_prefix, $._terminator),

  __convert_prefix: $ => seq(
    k('CONVERT'), k('SOURCE'), k('CODEPAGE'), field('source', $.string_literal),
    k('TARGET'), k('CODEPAGE'), field('target', $.string_literal),
  ),
};
