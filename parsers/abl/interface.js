// Frame and format phrases, widget-view phrases, data entry and display,
// screen, message and keyboard statements, FORM, DEFINE FRAME, VIEW and
// HIDE, widget definitions, triggers, events and system dialogs, widget
// references.

const { k, kn, kl, xc, ew } = require('./keywords');

// The unsigned number of a position after AT or TO (no node of its own).
const POSITION_NUMBER = /[0-9]+(\.[0-9]+)?/;

// The name inside TEXT ( ... ) of ENABLE and DISABLE (no node of its own).
const TEXT_ITEM_NAME = /[A-Za-z_][A-Za-z0-9_-]*/;

// The one size of an editor of a format phrase.
function editorSize($) {
  return choice(
    seq($._size_keyword, $._width_by, field('height', $.number_literal)),
    seq($._inner_chars_value, k('INNER-LINES'), field('inner_lines', $.number_literal)),
  );
}

module.exports = {
  // Frame phrase. (WITH NO-VALIDATE after PROMPT-FOR reads both as a
  // with_phrase and as a frame phrase; the rule defined first wins.)
  with_phrase: $ => seq(k('WITH'), $.no_validate),

  frame_phrase: $ => prec.right(seq(k('WITH'), repeat($.__frame_option))),

  _frame_phrases: $ => seq($.frame_phrase, optional($.frame_phrase)),

  __frame_option: $ => choice(
    $.accum,
    $.attr_space,
    $.background,
    $.centered,
    $.context_help,
    $.drop_target,
    $.export,
    $.keep_tab_order,
    $.no_attr_space,
    $.no_box,
    $.no_help,
    $.no_hide,
    $.no_label,
    kn($, 'NO-LABELS', 'no_labels'),
    $.no_underline,
    $.no_validate,
    $.page_bottom,
    $.page_top,
    $.screen_io,
    $.scrollable,
    $.side_labels,
    $.three_d,
    $.top_only,
    $.use_dict_exps,
    $.use_text,
    k('SKIP'),
    $.at_phrase,
    $.down,
    $.size_phrase,
    prec.right(seq(
      choice(
        seq(k('FRAME'), field('frame', choice($.identifier, alias($._numeric_initial_name, $.identifier), $.preprocessor_name))),
        seq(k('BROWSE'), field('browse', choice($.identifier, $.preprocessor_name))),
      ),
      optional(k('WITH')),
    )),
    alias(k('OVERLAY'), $.overlay),
    seq(k('TITLE'), optional($.__frame_option_list), field('title', $._expression)),
    seq(
      k('COLOR'),
      optional(k('DISPLAY', 2)),
      field('color', choice(k('INPUT'), k('NORMAL'), k('MESSAGES'), $.color_phrase)),
      optional(seq(k('PROMPT'), field('prompt_color', choice(k('INPUT'), k('NORMAL'), k('MESSAGES'), $.color_phrase)))),
    ),
    seq(k('FONT'), field('font', $.number_literal)),
    seq(k('WIDTH'), field('width', $._expression)),
    seq(k('CANCEL-BUTTON'), field('cancel_button', choice($.identifier, $.preprocessor_name))),
    seq(k('DEFAULT-BUTTON'), field('default_button', choice($.identifier, $.preprocessor_name))),
    seq(k('CONTEXT-HELP-FILE'), field('context_help_file', $._expression)),
    seq(choice(k('COL'), k('COLUMNS'), $._full_column_keyword), field('column', $._expression)),
    seq(field('column', $.number_literal), choice(k('COL'), k('COLUMNS'), $._full_column_keyword)),
    seq(k('VIEW-AS'), field('widget', k('DIALOG-BOX'))),
    seq(k('BGCOLOR'), field('bgcolor', $._expression)),
    seq(k('DCOLOR'), field('dcolor', $._expression)),
    seq(k('FGCOLOR'), field('fgcolor', $._expression)),
    seq(k('PFCOLOR'), field('pfcolor', $._expression)),
    seq(k('SCROLL'), field('scroll', $._expression)),
    seq(k('WIDGET-ID'), field('widget_id', $._expression)),
    seq(k('RETAIN'), field('retain', $._expression)),
    seq(k('ROW'), field('row', $._expression)),
    seq(k('IN'), k('WINDOW'), field('window', choice($.identifier, $.preprocessor_name))),
  ),

  __frame_option_list: $ => seq($._frame_title_option, optional($.__frame_option_list)),

  _frame_title_option: $ => choice(
    seq(k('BGCOLOR'), field('title_bgcolor', $._expression)),
    seq(k('DCOLOR'), field('title_dcolor', $._expression)),
    seq(k('FGCOLOR'), field('title_fgcolor', $._expression)),
    seq(k('FONT'), field('title_font', $._expression)),
  ),

  down: $ => choice(
    prec.right(seq(k('DOWN'), optional(field('count', choice($.number_literal, $.parenthesized_expression))))),
    seq(field('value', $._expression), k('DOWN')),
  ),

  // Format phrase.
  format_phrase: $ => prec.right(repeat1($.__format_option)),

  _format_phrases: $ => seq($.format_phrase, optional($._format_phrases)),

  __format_option: $ => choice(
    k('AUTO-RETURN'),
    k('DISABLE-AUTO-ZAP'),
    k('BLANK'),
    k('DEBLANK'),
    k('NO-TAB-STOP'),
    $._format_field_option,
    $.__format_at_phrase,
  ),

  // The position number of PROMPT-FOR constants; first here, so that the
  // hidden number token takes its name from this rule.
  __prompt_for_at_phrase: $ => seq(k('AT'), field('position', POSITION_NUMBER)),

  __format_at_phrase: $ => seq(
    k('AT'),
    choice(
      field('at', POSITION_NUMBER),
      seq(k('ROW'), field('row', $.number_literal)),
      seq(alias($._column_keyword, 'COL'), field('column', $.number_literal)),
      seq(
        choice(
          seq(k('COLUMN-OF'), field('column_of', $._expression)),
          $.__format_at_column,
        ),
        choice(
          seq(k('ROW'), field('row', $._expression)),
          seq(k('ROW-OF'), field('row_of', $._expression)),
        ),
        optional($._alignment),
      ),
      seq(
        choice(
          seq(k('X-OF'), field('x_of', $._expression)),
          seq(k('X'), field('x', $._expression)),
        ),
        choice(
          seq(k('Y-OF'), field('y_of', $._expression)),
          seq(k('Y'), field('y', $._expression)),
        ),
        optional($._alignment),
      ),
    ),
  ),

  __format_at_column: $ => seq(alias($._column_keyword, 'COL'), field('column', $._expression)),

  _format_field_option: $ => choice(
    alias(kn($, 'NO-LABELS', 'no_labels'), 'NO-LABELS'),
    $._format_view_as,
    seq(k('FONT'), field('font', $._expression)),
    seq(k('BGCOLOR'), field('bgcolor', $._expression)),
    seq(k('DCOLOR'), field('dcolor', $._expression)),
    seq(k('FGCOLOR'), field('fgcolor', $._expression)),
    seq(k('PFCOLOR'), field('pfcolor', $._expression)),
    seq(k('WIDGET-ID'), field('widget_id', $._expression)),
    seq(k('COLUMN-LABEL'), field('column_label', $._expression)),
    seq(k('COLON'), field('colon', $._expression)),
    seq(k('LABEL'), $._format_labels),
    seq(k('FORMAT'), field('format', choice(
      $.identifier, $.argument_reference, $.string_literal, $.preprocessor_name, $.object_access, $.qualified_name,
    ))),
    seq(k('FORMAT'), '(', field('format', $.string_literal), ')'),
    seq($.__format_validate_prefix, ')'),
    seq(k('TO'), field('to', $._expression)),
    seq(k('LIKE'), field('like', $._qualified_identifier)),
    seq(k('AS'), $._class_type),
    seq(k('HELP'), field('help', $._expression)),
  ),

  _format_labels: $ => seq(
    field('label', $._expression),
    optional($.__format_labels_tail),
  ),

  __format_labels_tail: $ => seq(
    ',', field('label', $._expression),
    optional($.__format_labels_tail),
  ),

  __format_validate_prefix: $ => seq(
    k('VALIDATE', 2), '(', field('condition', $._expression), ',', field('message', $._expression),
  ),

  _class_type: $ => seq(optional(k('CLASS')), field('type', $._type_or_string)),

  _type_or_string: $ => choice($.string_literal, $._type_name),

  // Position phrase. Inside a frame phrase a ROW after the first item is
  // the frame's own ROW option, so the phrase ends there rather than take it.
  at_phrase: $ => seq(
    k('AT'),
    choice(
      prec(1, seq($.__at_column_row, optional($._alignment))),
      seq($.__at_x_y, optional($._alignment)),
      field('position', $._expression),
    ),
  ),

  __at_column_row: $ => repeat1(choice(
    seq($._column_keyword, $.column_of),
    seq($._column_keyword, field('column', $._expression)),
    seq(k('ROW'), field('row', $._expression)),
    seq(k('COLUMN-OF'), field('column_of', $._expression)),
    seq(k('ROW-OF'), field('row_of', $._expression)),
    seq(k('ROW'), alias($.column_of, $.row_of)),
  )),

  __at_x_y: $ => repeat1(choice(
    seq(k('X-OF'), field('x_of', $._expression)),
    seq(k('Y-OF'), field('y_of', $._expression)),
    seq(k('X'), field('x', $._expression)),
    seq(k('Y'), field('y', $._expression)),
  )),

  column_of: $ => seq(k('OF'), $._expression),

  _alignment: $ => choice(k('COLON-ALIGNED'), k('LEFT-ALIGNED'), k('RIGHT-ALIGNED')),

  // Colour phrase.
  color_phrase: $ => choice(
    $.identifier,
    $.number_literal,
    $.string_literal,
    $._value_expression,
    field('foreground', alias($._color_phrase_name, $.identifier)),
    seq($.__color_slash_prefix, field('background', $.identifier)),
    seq(
      repeat1(choice(k('BLINK-'), k('BRIGHT-'), k('RVV-'), k('UNDERLINE-'))),
      field('foreground', $.identifier),
    ),
  ),

  __color_slash_prefix: $ => seq(
    field('foreground', choice($.identifier, alias($._color_phrase_name, $.identifier))),
    '/',
  ),

  _value_expression: $ => seq($._value_expression_opener, ')'),

  _value_expression_opener: $ => seq(k('VALUE'), '(', field('value', $._expression)),

  // Size and tooltip.
  size_phrase: $ => seq($.__size_prefix, field('height', $._expression)),

  __size_prefix: $ => seq($._size_keyword, field('width', $._expression), k('BY')),

  _size_keyword: $ => choice(k('SIZE'), k('SIZE-CHARS'), k('SIZE-PIXELS')),

  _tooltip_phrase: $ => seq(k('TOOLTIP'), field('tooltip', $._expression)),

  _size_tooltip_tail: $ => prec.right(choice(
    seq($.size_phrase, optional($._tooltip_phrase)),
    $._tooltip_phrase,
  )),

  _width_by: $ => seq(field('width', $.number_literal), k('BY')),

  // Shared small rules.
  in_window_phrase: $ => seq(
    k('IN'),
    k('WINDOW'),
    field('window', choice(
      alias($._system_handle_word, $.identifier),
      $.preprocessor_name,
      $._qualified_identifier,
      $.object_access,
      $.scoped_name,
      $.function_call,
    )),
  ),

  _stream_phrase: $ => seq(choice(k('STREAM'), k('STREAM-HANDLE')), field('stream', $.identifier)),

  _when_phrase: $ => seq(k('WHEN'), field('when', $._expression)),

  _except_field_names: $ => seq(field('except', $.identifier), optional($._except_field_names)),

  _except_name_list: $ => seq(
    field('except', choice(
      $._qualified_identifier,
      alias($._except_array_access, $.array_access),
    )),
    optional($._except_name_list),
  ),

  _except_array_access: $ => seq(
    field('array', $._qualified_identifier), '[', field('index', $._array_subscript), ']',
  ),

  _kw_at: $ => k('AT'),

  _kw_help: $ => k('HELP'),

  _kw_like: $ => k('LIKE'),

  _kw_row: $ => k('ROW'),

  _kw_to: $ => k('TO'),

  // VIEW-AS of format phrases.
  _format_view_as: $ => prec.right(seq(
    k('VIEW-AS'),
    choice(
      seq(choice(k('TOGGLE-BOX'), k('TEXT'), seq(k('FILL-IN'), optional(k('NATIVE')))), optional($._size_tooltip_tail)),
      alias($._format_editor_phrase, $.editor_phrase),
      alias($._format_radio_set_phrase, $.radio_set_phrase),
      alias($.__format_combo_box_phrase, $.combo_box_phrase),
      alias($._alert_box_view_as, $.view_as_phrase),
    ),
  )),

  // The editor ends at its size where a TOOLTIP may follow as an option of
  // the phrase around it (the field format phrase of DEFINE FRAME); elsewhere
  // the TOOLTIP after the size is one of the editor's options.
  _format_editor_phrase: $ => choice(
    prec(1, seq(k('EDITOR'), optional($.__format_editor_options), editorSize($))),
    prec.right(seq(
      k('EDITOR'),
      optional($.__format_editor_options),
      editorSize($),
      $.__format_editor_options,
    )),
  ),

  __format_editor_options: $ => prec.right(seq(
    $.__format_editor_option,
    optional($.__format_editor_options),
  )),

  __format_editor_option: $ => choice(
    k('SCROLLBAR-HORIZONTAL'),
    k('SCROLLBAR-VERTICAL'),
    k('LARGE'),
    k('NO-WORD-WRAP'),
    alias($.no_box, 'NO-BOX'),
    seq(k('TOOLTIP'), field('tooltip', $._expression)),
    seq(k('BUFFER-CHARS'), field('buffer_chars', $.number_literal)),
    seq(k('BUFFER-LINES'), field('buffer_lines', $.number_literal)),
    seq(k('MAX-CHARS'), field('max_chars', $.number_literal)),
  ),

  _inner_chars_value: $ => seq(k('INNER-CHARS'), field('inner_chars', $.number_literal)),

  _format_radio_set_phrase: $ => seq(
    k('RADIO-SET'),
    optional($.__radio_set_orientation),
    k('RADIO-BUTTONS'),
    field('buttons', $.__format_radio_set_buttons),
    optional($.size_phrase),
  ),

  __radio_set_orientation: $ => choice(
    seq(k('HORIZONTAL'), optional(k('EXPAND'))),
    k('VERTICAL'),
  ),

  __format_radio_set_buttons: $ => seq(
    field('label', $.__format_radio_set_value), ',', field('value', $.__format_radio_set_value),
    optional($.__format_radio_set_buttons_tail),
  ),

  __format_radio_set_buttons_tail: $ => seq(
    ',', field('label', $.__format_radio_set_value), ',', field('value', $.__format_radio_set_value),
    optional($.__format_radio_set_buttons_tail),
  ),

  __format_radio_set_value: $ => choice($.number_literal, alias($._signed_number, $.number_literal), $.null_literal, $.string_literal, $.boolean_literal),

  __format_combo_box_phrase: $ => seq(
    field('widget', k('COMBO-BOX')),
    repeat(choice(
      $.sort,
      $.simple,
      $.drop_down,
      $.drop_down_list,
      seq(k('AUTO-COMPLETION'), optional($.unique_match)),
      $.size_phrase,
      seq(k('INNER-LINES'), field('inner_lines', $.number_literal)),
      seq(k('LIST-ITEMS'), field('items', seq(
        $.__format_radio_set_value,
        optional($.__format_combo_box_phrase_tail),
      ))),
      seq(k('LIST-ITEM-PAIRS'), field('pairs', $.__format_radio_set_buttons)),
    )),
  ),

  __format_combo_box_phrase_tail: $ => seq(
    ',', $.__format_radio_set_value,
    optional($.__format_combo_box_phrase_tail),
  ),

  // Alert box.
  _alert_box_view_as: $ => seq(field('widget', k('ALERT-BOX')), optional($._alert_box_options)),

  _message_view_as: $ => seq(k('VIEW-AS'), k('ALERT-BOX'), optional($._alert_box_options)),

  _alert_box_options: $ => choice(
    seq($.alert_type, optional($._alert_box_after_type)),
    $._alert_box_after_type,
  ),

  _alert_box_after_type: $ => choice(
    seq(
      optional(seq(
        k('BUTTON', 2),
        field('buttons', choice(k('YES-NO'), k('YES-NO-CANCEL'), k('OK-CANCEL'), k('RETRY-CANCEL'), k('OK'))),
      )),
      $._alert_box_title,
    ),
    seq(
      k('BUTTON', 2),
      field('buttons', choice(k('YES-NO'), k('YES-NO-CANCEL'), k('OK-CANCEL'), k('RETRY-CANCEL'), k('OK'))),
    ),
  ),

  _alert_box_title: $ => seq(
    k('TITLE'),
    field('title', choice($._text_operand, alias($._alert_box_title_concatenation, $.binary_expression))),
  ),

  _alert_box_title_concatenation: $ => seq(
    $._text_operand,
    '+',
    choice($._text_operand, $._alert_box_title_concatenation),
  ),

  alert_type: $ => choice(k('MESSAGE'), k('ERROR'), k('QUESTION'), k('INFORMATION'), k('INFO'), k('WARNING')),

  // Statement forms of VIEW-AS.
  _form_view_as: $ => seq(
    k('VIEW-AS'),
    choice(
      field('widget', $.identifier),
      seq(
        k('RADIO-SET'), k('RADIO-BUTTONS'),
        field('label', $.string_literal), ',', field('value', $._expression),
        optional($.__form_view_as_tail),
      ),
    ),
  ),

  __form_view_as_tail: $ => seq(
    ',', field('label', $.string_literal), ',', field('value', $._expression),
    optional($.__form_view_as_tail),
  ),

  _prompt_for_view_as: $ => seq(k('VIEW-AS'), field('widget', $.identifier)),

  // DISPLAY.
  display_statement: $ => seq(
    k('DISPLAY'),
    choice($._terminator, $.__display_fields_body, $.__display_browse_body),
  ),

  __display_fields_body: $ => seq(
    choice(
      $._frame_phrases,
      seq($._stream_phrase, optional($.unless_hidden), optional($.in_window_phrase), $._frame_phrases),
      seq(
        optional($._stream_phrase),
        optional($.unless_hidden),
        $.__display_items,
        optional($.in_window_phrase),
        optional($._frame_phrases),
      ),
    ),
    $._no_error_terminator,
  ),

  __display_browse_body: $ => seq(
    $.__display_items,
    k('WITH'),
    k('BROWSE'),
    field('browse', $.identifier),
    $._no_error_terminator,
  ),

  __display_items: $ => choice(
    seq(field('record', $._qualified_identifier), optional(seq(k('EXCEPT'), $._except_name_list))),
    $.__display_items_list,
  ),

  __display_items_list: $ => seq($.__display_item, optional($.__display_items_list)),

  __display_item: $ => choice(
    k('SKIP'),
    k('SPACE'),
    alias($.__display_aggregate_expression, $.aggregate_expression),
    seq(
      $.__display_formatted_field,
      optional($._when_phrase),
      optional(seq('@', field('base', $.__display_base_field))),
    ),
    seq(
      $.__display_formatted_field,
      '@',
      field('base', $.__display_base_field),
      $.format_phrase,
      optional($._when_phrase),
    ),
  ),

  __display_formatted_field: $ => seq(alias($._display_field, $.field), optional($.format_phrase)),

  _display_field: $ => choice(
    field('field', $.__display_aggregate_primary_expression),
    prec.dynamic(1, seq(
      field('field', $.__display_aggregate_primary_expression),
      $.__display_aggregate_expression,
    )),
  ),

  __display_aggregate_primary_expression: $ => choice(
    $._expression,
    alias(k('MENU'), $.identifier),
  ),

  __display_aggregate_expression: $ => seq('(', $.__display_aggregate_expression_list, ')'),

  // UPDATE and SET.
  __display_aggregate_expression_list: $ => seq(
    $.aggregate_phrase,
    optional($.__display_aggregate_expression_list),
  ),

  update_statement: $ => seq(
    k('UPDATE'),
    choice($.__update_fields_body, $._set_update_record_body),
    $._no_error_terminator,
  ),

  __update_fields_body: $ => seq(
    optional($.unless_hidden),
    $.__update_statement_list,
    optional($.go_on_phrase),
    optional($._frame_phrases),
    optional($.editing_phrase),
  ),

  __update_statement_list: $ => seq(
    alias($._update_field, $.field),
    optional($.__update_statement_list),
  ),

  _update_field: $ => choice(
    '^',
    seq(
      $.__update_field_target_item,
      optional(choice($._when_phrase, seq('=', field('value', $._expression)))),
    ),
    seq(
      field('constant', $.string_literal),
      optional(seq(choice(k('TO'), k('AT')), field('position', POSITION_NUMBER))),
    ),
    $.skip_phrase,
    $.space_phrase,
    seq(k('TEXT'), '(', $._text_fields, ')'),
  ),

  __update_field_target_item: $ => seq(
    field('field', choice($._qualified_identifier, $.array_access)),
    optional($.format_phrase),
  ),

  set_statement: $ => seq(
    k('SET'),
    optional($._stream_phrase),
    optional($.unless_hidden),
    choice($.__set_fields_body, $._set_update_record_body),
    $._no_error_terminator,
  ),

  __set_fields_body: $ => seq(
    $.__set_statement_list,
    optional($.go_on_phrase),
    optional(seq($.__format_validate_prefix, ')')),
    optional(seq(k('HELP'), field('help', $.string_literal))),
    optional($.frame_phrase),
    optional($.editing_phrase),
  ),

  __set_statement_list: $ => seq(alias($._set_field, $.field), optional($.__set_statement_list)),

  _set_field: $ => choice(
    '^',
    seq(field('field', $._qualified_identifier), optional($.format_phrase), optional($._when_phrase)),
    seq(field('field', choice($._qualified_identifier, $.array_access)), '=', field('value', $._expression)),
    seq(field('constant', $.string_literal), k('AT'), field('position', POSITION_NUMBER)),
    $.skip_phrase,
    $.space_phrase,
    seq(k('TEXT'), '(', $._text_fields, ')'),
  ),

  _set_update_record_body: $ => seq(
    field('record', $._qualified_identifier),
    k('EXCEPT'),
    $._except_field_names,
    optional($.frame_phrase),
  ),

  _text_fields: $ => seq(
    field('field', $._qualified_identifier), optional($.format_phrase),
    optional($._text_fields),
  ),

  skip_phrase: $ => seq(k('SKIP'), optional(seq('(', field('skip', $._expression), ')'))),

  space_phrase: $ => seq(k('SPACE'), optional(seq('(', field('space', $._expression), ')'))),

  // PROMPT-FOR.
  prompt_for_statement: $ => seq(
    k('PROMPT-FOR'),
    optional($._stream_phrase),
    optional($.unless_hidden),
    choice($.__prompt_for_fields_body, $.__prompt_for_record_body),
    $._terminator,
  ),

  __prompt_for_fields_body: $ => seq(
    $.__prompt_for_statement_list,
    optional($.go_on_phrase),
    optional($.in_window_phrase),
    optional($.frame_phrase),
    optional($.with_phrase),
    optional($.editing_phrase),
  ),

  __prompt_for_record_body: $ => seq(
    field('record', $.identifier),
    k('EXCEPT'),
    $.__prompt_for_except_fields,
    optional($.in_window_phrase),
    optional($.frame_phrase),
  ),

  __prompt_for_statement_list: $ => seq(
    alias($._prompt_for_field, $.field),
    optional($.__prompt_for_statement_list),
  ),

  __prompt_for_except_fields: $ => seq(
    alias($._qualified_identifier, $.field),
    optional($.__prompt_for_except_fields),
  ),

  _prompt_for_field: $ => choice(
    '^',
    seq(k('SKIP'), optional(field('skip', seq('(', $._expression, ')')))),
    seq(k('SPACE'), optional(field('space', seq('(', $._expression, ')')))),
    seq(field('field', $._qualified_identifier), optional($.format_phrase), optional($._when_phrase)),
    seq(
      field('constant', $.string_literal),
      optional(choice(alias($.__prompt_for_at_phrase, $.at_phrase), $.to_phrase)),
      optional(alias($._prompt_for_view_as, $.view_as_phrase)),
      optional(seq(k('FGCOLOR'), field('fgcolor', $._expression))),
      optional(seq(k('BGCOLOR'), field('bgcolor', $._expression))),
      optional(seq(k('FONT'), field('font', $._expression))),
    ),
    seq(k('TEXT'), '(', $._text_fields, ')'),
  ),

  to_phrase: $ => seq(k('TO'), field('position', POSITION_NUMBER)),

  // INSERT, ENABLE and DISABLE.
  insert_statement: $ => seq(
    k('INSERT'),
    field('record', $._qualified_identifier),
    optional(seq(k('EXCEPT'), $._except_field_names)),
    optional(seq(k('USING'), field('using', $._expression))),
    optional($.frame_phrase),
    $._no_error_terminator,
  ),

  disable_statement: $ => seq(
    k('DISABLE'),
    optional(seq(
      optional($.unless_hidden),
      choice(
        seq($.all, optional(seq(k('EXCEPT'), $._except_field_names)), optional($.frame_phrase)),
        seq($.__disable_statement_list, optional($.frame_phrase)),
      ),
    )),
    $._terminator,
  ),

  __disable_statement_list: $ => seq(alias($.__disable_item, $.disable_item), optional($.__disable_statement_list)),

  __disable_item: $ => choice(
    seq(field('field', choice($._qualified_identifier, $.array_access)), optional($._format_phrases), optional($._when_phrase)),
    seq(field('constant', $.string_literal), optional($._format_phrases)),
    alias(k('SKIP'), $.skip),
    seq(k('TEXT'), '(', TEXT_ITEM_NAME, optional($._format_phrases), ')'),
  ),

  enable_statement: $ => seq(
    k('ENABLE'),
    optional($.unless_hidden),
    optional(choice(
      seq(
        choice(
          seq($.all, optional(seq(k('EXCEPT'), optional($._except_name_list)))),
          $.__enable_statement_list,
        ),
        optional($.in_window_phrase),
        optional($.frame_phrase),
      ),
      seq(optional($.in_window_phrase), $.frame_phrase),
    )),
    $._terminator,
  ),

  __enable_statement_list: $ => seq($.enable_item, optional($.__enable_statement_list)),

  enable_item: $ => choice(
    seq(field('field', choice($._qualified_identifier, $.array_access)), optional($._format_phrases), optional($._when_phrase)),
    seq(field('constant', $.string_literal), optional($._format_phrases)),
    alias(k('SKIP'), $.skip),
    seq(k('TEXT'), '(', TEXT_ITEM_NAME, $.format_phrase, ')'),
  ),

  // Phrases shared with CHOOSE.
  go_on_phrase: $ => seq(
    k('GO-ON'),
    '(',
    choice($.identifier, $.string_literal),
    optional($.__go_on_phrase_tail),
    ')',
  ),

  __go_on_phrase_tail: $ => seq(
    optional(','), choice($.identifier, $.string_literal),
    optional($.__go_on_phrase_tail),
  ),

  editing_phrase: $ => seq(
    optional(seq($._label_start, field('label', alias($._editing_label_identifier, $.identifier)), xc($))),
    k('EDITING'),
    xc($),
    $.__editing_phrase_list,
    k('END'),
  ),

  // MESSAGE.
  __editing_phrase_list: $ => seq($._statement, optional($.__editing_phrase_list)),

  message_statement: $ => seq(k('MESSAGE'), optional($.__message_body), $._terminator),

  __message_body: $ => seq(
    optional(seq(k('COLOR'), field('color', choice(k('INPUT'), k('NORMAL'), k('MESSAGES'), $.color_phrase)))),
    $.__message_statement_list,
    optional(alias($._message_view_as, $.view_as_phrase)),
    optional($.set_update_phrase),
    optional($.in_window_phrase),
  ),

  __message_statement_list: $ => seq($.__message_expression, optional($.__message_statement_list)),

  __message_expression: $ => choice(
    $._expression,
    alias(k('MENU'), $.identifier),
    alias($._message_skip, $.skip),
  ),

  _message_skip: $ => prec.right(seq(k('SKIP'), optional(seq('(', field('count', $._expression), ')')))),

  set_update_phrase: $ => seq(
    field('mode', choice(k('UPDATE'), k('SET'))),
    field('field', $._qualified_identifier),
    optional(choice(
      seq(k('LIKE'), field('like', $._qualified_identifier)),
      seq(k('AS'), field('type', $._type_name)),
    )),
    optional($._format_string),
    optional($.__message_set_update_after_format),
  ),

  __message_set_update_after_format: $ => choice(
    seq(alias($._format_view_as, $.view_as_phrase), optional(alias(kl($, 'AUTO-RETURN'), $.auto_return))),
    alias(kl($, 'AUTO-RETURN'), $.auto_return),
  ),

  // CHOOSE.
  choose_statement: $ => seq(
    k('CHOOSE'),
    choice(
      seq(k('FIELD'), $.__choose_statement_list),
      seq(k('ROW'), $.__choose_field_help),
    ),
    optional($.__choose_statement_list2),
    optional($.frame_phrase),
    $._terminator,
  ),

  __choose_statement_list2: $ => seq($.__choose_option, optional($.__choose_statement_list2)),

  __choose_statement_list: $ => seq($.__choose_field_help, optional($.__choose_statement_list)),

  __choose_option: $ => choice(
    $.no_error,
    alias(kl($, 'AUTO-RETURN'), $.auto_return),
    alias($.go_on_phrase, $.go_on),
    seq(k('PAUSE'), field('pause', $._expression)),
    seq(k('COLOR'), field('color', $.color_phrase)),
    seq(k('KEYS'), field('keys', $.identifier)),
  ),

  __choose_field_help: $ => seq(
    field('field', $._qualified_identifier),
    optional(seq(k('HELP'), field('help', $.string_literal))),
  ),

  // CLEAR and COLOR.
  clear_statement: $ => seq(
    k('CLEAR'),
    optional($._frame_identifier_phrase),
    optional($.all),
    optional($.no_pause),
    $._terminator,
  ),

  color_statement: $ => seq(
    k('COLOR'),
    optional(seq(
      optional($.__color_prefix),
      field('color', $.color_phrase),
      optional(seq(k('PROMPT'), field('prompt_color', $.color_phrase))),
      $.__color_statement_list,
      optional($.frame_phrase),
    )),
    $._terminator,
  ),

  __color_statement_list: $ => seq(
    choice($.input_expression, $._qualified_identifier, $.scoped_name),
    optional($.__color_statement_list),
  ),

  __color_prefix: $ => choice(k('PROMPT'), alias(k('DISPLAY', 2), $.display)),

  // UNDERLINE, UP, DOWN and SCROLL.
  underline_statement: $ => seq(
    k('UNDERLINE'),
    optional($._stream_phrase),
    $.__underline_statement_list,
    optional($.frame_phrase),
    $._terminator,
  ),

  __underline_statement_list: $ => seq(
    field('field', $._expression),
    optional($.__underline_statement_list),
  ),

  down_statement: $ => seq(k('DOWN'), optional($._up_down_tail), $._terminator),

  up_statement: $ => seq(k('UP'), optional($._up_down_tail), $._terminator),

  _up_down_tail: $ => choice(
    seq($._stream_phrase, optional(field('count', $._expression)), optional($.frame_phrase)),
    seq(field('count', $._expression), optional($.frame_phrase)),
    $.frame_phrase,
  ),

  scroll_statement: $ => seq(
    k('SCROLL'),
    optional($.from_current),
    optional($.__scroll_direction),
    optional($.frame_phrase),
    $._terminator,
  ),

  __scroll_direction: $ => choice(alias(k('DOWN'), $.down), alias(k('UP'), $.up)),

  // PAUSE, PUT SCREEN, PUT CURSOR and READKEY.
  pause_statement: $ => seq(
    k('PAUSE'),
    optional(field('duration', $._expression)),
    optional($.before_hide),
    optional(choice($.no_message, seq(k('MESSAGE'), field('message', $.string_literal)))),
    optional($.in_window_phrase),
    $._terminator,
  ),

  put_screen_statement: $ => seq(
    k('PUT'),
    k('SCREEN'),
    optional(alias($._put_screen_color_phrase, $.color_phrase)),
    choice(
      seq(
        optional(seq(k('ROW'), field('row', $._expression))),
        optional(seq(choice(k('COL'), $._full_column_keyword), field('column', $._expression))),
        field('value', $._expression),
      ),
      seq(
        field('value', $._expression),
        k('ROW'),
        field('row', $._expression),
        optional(seq(choice(k('COL'), $._full_column_keyword), field('column', $._expression))),
      ),
    ),
    $._terminator,
  ),

  _put_screen_color_phrase: $ => seq(k('COLOR'), field('color', $._expression)),

  put_cursor_statement: $ => seq(
    k('PUT'),
    k('CURSOR'),
    optional(choice(
      k('OFF'),
      seq(k('ROW'), field('row', $._expression), optional(seq($._column_keyword, field('column', $._expression)))),
      seq($._column_keyword, field('column', $._expression)),
    )),
    $._terminator,
  ),

  readkey_statement: $ => seq(
    k('READKEY'),
    optional($._stream_phrase),
    optional(alias($._readkey_pause_phrase, $.pause_phrase)),
    $._terminator,
  ),

  _readkey_pause_phrase: $ => seq(k('PAUSE'), field('pause', $._expression)),

  // BELL, STATUS, NEXT-PROMPT and TERMINAL.
  bell_statement: $ => seq(k('BELL'), $._terminator),

  status_statement: $ => seq(
    k('STATUS'),
    choice(
      seq(k('INPUT'), optional(choice(k('OFF'), field('message', $._expression)))),
      seq(k('DEFAULT'), optional(field('message', $._expression))),
    ),
    optional($.in_window_phrase),
    $._terminator,
  ),

  next_prompt_statement: $ => seq(
    k('NEXT-PROMPT'),
    field('field', $._qualified_identifier),
    optional($.frame_phrase),
    $._terminator,
  ),

  terminal_statement: $ => seq(
    $.__terminal_prefix,
    '=',
    field('terminal', $._expression),
    $._terminator,
  ),

  __terminal_prefix: $ => alias($.terminal, 'TERMINAL'),

  // FORM.
  form_statement: $ => seq(
    k('FORM'),
    choice(
      seq($.__form_statement_list, optional($.__frame_phrase_list)),
      $.__frame_phrase_list,
    ),
    $._terminator,
  ),

  __frame_phrase_list: $ => seq($.frame_phrase, optional($.__frame_phrase_list)),

  __form_statement_list: $ => seq($.form_item, optional($.__form_statement_list)),

  form_item: $ => choice(
    prec.right(seq(k('SKIP'), optional(field('skip', seq('(', $._expression, ')'))))),
    prec.right(seq(k('SPACE'), optional(field('space', seq('(', $._expression, ')'))))),
    seq(
      alias(k('MENU'), $.identifier),
      optional($.no_label),
      optional(kn($, 'NO-LABELS', 'no_labels')),
      optional($._format_string),
    ),
    seq(
      field('field', $._expression),
      optional(seq(k('COLON'), field('colon', $._expression))),
      optional(seq(k('LABEL'), optional(field('label', choice(
        $.string_literal, $.include_file_reference, $.preprocessor_name, $._qualified_identifier,
      ))))),
      optional($.validate_phrase),
      optional($._format_string),
      optional(alias($._form_view_as, $.view_as_phrase)),
    ),
  ),

  validate_phrase: $ => seq(
    k('VALIDATE'),
    '(',
    field('expression', $._expression),
    optional($.__validate_phrase_tail),
    ')',
  ),

  // DEFINE FRAME.
  __validate_phrase_tail: $ => seq(
    ',', field('expression', $._expression),
    optional($.__validate_phrase_tail),
  ),

  frame_definition: $ => seq($._define_scope_prefix, k('FRAME'), $.__frame_body, $._terminator),

  __frame_body: $ => seq(
    field('name', choice($.identifier, alias($._numeric_initial_name, $.identifier), $.preprocessor_name)),
    optional(choice(
      repeat1($.__frame_form_item),
      seq(field('record', $._qualified_identifier), k('EXCEPT'), $._field_references),
    )),
    optional(choice($.__frame_phrase_list, $.__frame_header_section)),
  ),

  __frame_form_item: $ => choice(
    seq(
      choice($.preprocessor_name, field('value', choice($.number_literal, $.string_literal))),
      repeat(choice($.at_phrase, $.__frame_display_option, seq(k('TO'), field('to', $._expression)))),
    ),
    seq(
      field('field', choice($._qualified_identifier, $.array_access, alias($._widgets, $.identifier))),
      optional(alias($.at_phrase, $.format_phrase)),
      optional(alias($.__frame_field_format_phrase, $.format_phrase)),
    ),
    alias(k('SKIP'), $.skip),
    alias(k('SPACE'), $.space),
    seq(k('SKIP'), '(', optional(field('skip', $._expression)), ')'),
    seq(k('SPACE'), '(', optional(field('space', $._expression)), ')'),
  ),

  __frame_field_format_phrase: $ => seq(repeat1(choice(
    $._format_field_option,
    $._tooltip_phrase,
    alias(kl($, 'AUTO-RETURN'), $.auto_return),
    alias(kl($, 'DISABLE-AUTO-ZAP'), $.disable_auto_zap),
    alias(k('BLANK'), $.blank),
    alias(k('DEBLANK'), $.deblank),
    alias(k('NO-TAB-STOP'), $.no_tab_stop),
  ))),

  __frame_display_option: $ => choice(
    $.size_phrase,
    $._color_font_option,
    seq(k('WIDGET-ID'), field('widget_id', $._expression)),
    seq(k('VIEW-AS'), alias(k('TEXT'), $.text)),
  ),

  __frame_header_section: $ => seq(
    choice($.header, $.background),
    $.__frame_header_section_list,
    optional($.__frame_phrase_list),
  ),

  __frame_header_section_list: $ => seq(
    $.__frame_head_item,
    optional($.__frame_header_section_list),
  ),

  __frame_head_item: $ => choice(
    k('SKIP'),
    k('SPACE'),
    seq(field('value', $._expression), optional($.at_phrase), optional($.__frame_head_item_list)),
  ),

  // VIEW and HIDE.
  __frame_head_item_list: $ => seq($.__frame_display_option, optional($.__frame_head_item_list)),

  view_statement: $ => seq(
    k('VIEW'),
    optional($._stream_phrase),
    optional($._widget_phrases),
    optional($.in_window_phrase),
    $._terminator,
  ),

  hide_statement: $ => seq(
    k('HIDE'),
    optional($._stream_phrase),
    optional($.__hide_target),
    optional($.no_pause),
    optional($.in_window_phrase),
    $._terminator,
  ),

  __hide_target: $ => choice($.all, $._widget_phrases, alias(k('MESSAGE'), $.message)),

  _widget_phrases: $ => seq(
    alias($._view_hide_widget_phrase, $.widget_phrase),
    optional($._widget_phrases),
  ),

  _view_hide_widget_phrase: $ => choice(
    $.__view_hide_widget_ref,
    $._frame_browse_selector,
    seq(choice(k('MENU'), k('SUB-MENU')), field('menu', choice($.identifier, $.preprocessor_name))),
  ),

  __view_hide_widget_ref: $ => choice(
    field('field', $.array_access),
    field('handle', choice($.preprocessor_name, $._qualified_identifier)),
    field('system_handle', $.system_handle),
    seq(
      k('FIELD'),
      field('field', choice($._qualified_identifier, $.array_access)),
      optional(seq(k('IN'), k('FRAME'), field('frame', choice($.identifier, alias($._numeric_initial_name, $.identifier), $.preprocessor_name)))),
    ),
    seq(
      field('field', choice($._qualified_identifier, $.array_access)),
      k('IN'), k('FRAME'),
      field('frame', choice($.identifier, alias($._numeric_initial_name, $.identifier), $.preprocessor_name)),
    ),
    seq(
      field('column', choice($._qualified_identifier, $.array_access)),
      k('IN'), k('BROWSE'),
      field('browse', choice($.identifier, $.preprocessor_name)),
    ),
    seq(
      k('MENU-ITEM'),
      field('item', $._qualified_identifier),
      optional(seq(k('IN'), k('MENU'), field('menu', choice($.identifier, $.preprocessor_name)))),
    ),
  ),

  // Shared widget definition rules.
  _kw_delete: $ => k('DELETE'),

  _define_private_prefix: $ => seq($._kw_define, optional(kn($, 'PRIVATE', 'access_modifier'))),

  // DEFINE BROWSE.
  browse_definition: $ => seq($.__browse_prefix, $._terminator),

  __browse_prefix: $ => seq($._define_scope_prefix, k('BROWSE'), $.__browse_body),

  __browse_body: $ => seq(
    field('name', $.identifier),
    k('QUERY'),
    field('query', $.identifier),
    optional($.__browse_lock_wait),
    k('DISPLAY', 2),
    choice($.record, $.__browse_columns),
    optional($.__browse_body_tail),
  ),

  __browse_lock_wait: $ => choice(
    $.no_wait,
    seq(choice(k('SHARE-LOCK'), k('EXCLUSIVE-LOCK'), k('NO-LOCK')), optional($.no_wait)),
  ),

  record: $ => seq(field('record', $.identifier), k('EXCEPT'), $.__browse_record_fields),

  __browse_record_fields: $ => seq(
    field('field', $.identifier),
    optional($.__browse_record_fields),
  ),

  __browse_columns: $ => seq(alias($.__browse_column, $.column), optional($.__browse_columns)),

  __browse_column: $ => seq(
    field('column', $._expression),
    repeat(choice(
      $.no_labels,
      $.moveable,
      $.resizable,
      alias($.__browse_column_view_as, $.view_as_phrase),
      $._aggregate_label_phrase,
      $._format_string,
      alias(kl($, 'AUTO-RETURN'), $.auto_return),
      alias(kl($, 'DISABLE-AUTO-ZAP'), $.disable_auto_zap),
      seq(k('WIDTH'), field('width', $._expression)),
      seq(k('COLUMN-LABEL'), field('column_label', $.string_literal)),
      seq($._kw_help, field('help', $.string_literal)),
      seq(k('COLUMN-FONT'), field('column_font', $._expression)),
      seq(k('COLUMN-DCOLOR'), field('column_dcolor', $._expression)),
      seq(k('COLUMN-BGCOLOR'), field('column_bgcolor', $._expression)),
      seq(k('COLUMN-FGCOLOR'), field('column_fgcolor', $._expression)),
      seq(k('COLUMN-PFCOLOR'), field('column_pfcolor', $._expression)),
      seq(k('LABEL-FONT'), field('label_font', $._expression)),
      seq(k('LABEL-DCOLOR'), field('label_dcolor', $._expression)),
      seq(k('LABEL-BGCOLOR'), field('label_bgcolor', $._expression)),
      seq(k('LABEL-FGCOLOR'), field('label_fgcolor', $._expression)),
      seq(k('LABEL-PFCOLOR'), field('label_pfcolor', $._expression)),
      seq(k('VALIDATE', 2), '(', field('validate', $._expression), ',', field('message', $._expression), ')'),
    )),
    optional(seq(
      alias('@', $.base_field),
      field('base', alias($._qualified_identifier, $.base_field)),
    )),
  ),

  __browse_column_view_as: $ => seq(k('VIEW-AS'), field('widget', k('TOGGLE-BOX'))),

  __browse_body_tail: $ => choice(
    seq($.__browse_enable_phrase, optional(seq(k('WITH'), optional($.__browse_options)))),
    seq(k('WITH'), optional($.__browse_options)),
  ),

  __browse_enable_phrase: $ => seq(k('ENABLE'), choice($.all, $.__browse_enable_fields)),

  __browse_enable_fields: $ => seq(
    field('field', $._input_field),
    optional(field('field', $._format_phrases)),
    optional($.__browse_enable_fields),
  ),

  __browse_options: $ => seq($.__browse_option, optional($.__browse_options)),

  __browse_option: $ => choice(
    $.drop_target,
    $.no_labels,
    $.no_underline,
    $.no_help,
    $.no_hide,
    $.scrollable,
    $.top_only,
    $.keep_tab_order,
    $.centered,
    $.three_d,
    $.attr_space,
    $.no_attr_space,
    $.context_help,
    $.export,
    $.use_dict_exps,
    $.accum,
    $.no_empty_space,
    $.fit_last_column,
    $.multiple,
    $.single,
    $.separators,
    $.no_separators,
    $.expandable,
    $.no_scrollbar_vertical,
    $.no_auto_validate,
    $.no_assign,
    $.no_validate,
    $.no_box,
    $.no_row_markers,
    $.no_column_scrolling,
    k('WITH'),
    $._scrollbar_option,
    alias(k('OVERLAY'), $.overlay),
    seq(k('TITLE'), optional($._frame_title_option), field('title', $._expression)),
    seq(k('FONT'), field('font', $._expression)),
    seq(k('WIDTH'), field('width', $._expression)),
    seq(k('SIZE'), field('width', $._expression), $._kw_by, field('height', $._expression)),
    seq(k('SIZE-CHARS'), field('width_chars', $._expression), $._kw_by, field('height_chars', $._expression)),
    seq(k('SIZE-PIXELS'), field('width_pixels', $._expression), $._kw_by, field('height_pixels', $._expression)),
    seq(k('CANCEL-BUTTON'), field('cancel_button', $._expression)),
    seq(k('DEFAULT-BUTTON'), field('default_button', $._expression)),
    seq(k('CONTEXT-HELP-FILE'), field('context_help_file', $._expression)),
    seq(k('CONTEXT-HELP-ID'), field('context_help_id', $._expression)),
    seq(choice(k('COL'), $._full_column_keyword), field('column', $._expression)),
    seq($._kw_row, field('row', $._expression)),
    seq(k('BGCOLOR'), field('bgcolor', $._expression)),
    seq(k('DCOLOR'), field('dcolor', $._expression)),
    seq(k('FGCOLOR'), field('fgcolor', $._expression)),
    seq(k('PFCOLOR'), field('pfcolor', $._expression)),
    seq(k('WIDGET-ID'), field('widget_id', $._expression)),
    seq(k('RETAIN'), field('retain', $._expression)),
    seq(k('TOOLTIP'), field('tooltip', $._expression)),
    seq(k('DOWN'), field('down', $._expression)),
    seq(field('down', $.number_literal), k('DOWN')),
    seq(k('ROW-HEIGHT'), field('row_height_chars', $._expression)),
    seq(k('ROW-HEIGHT-PIXELS'), field('row_height_pixels', $._expression)),
    seq(k('MAX-DATA-GUESS'), field('max_data_guess', $._expression)),
    seq($._kw_in, k('WINDOW'), field('window', $._expression)),
  ),

  // DEFINE BUTTON.
  button_definition: $ => seq($.__button_prefix, $._terminator),

  __button_prefix: $ => seq(
    $._define_private_prefix,
    choice(k('BUTTON'), k('BUTTONS')),
    field('name', $.identifier),
    repeat(choice(
      $.drop_target,
      $.auto_go,
      $.auto_endkey,
      kn($, 'AUTO-END-KEY', 'auto_endkey'),
      seq($.no_focus, optional($.flat_button)),
      $.no_convert_3d_colors,
      alias(k('DEFAULT'), $.default),
      $._color_font_option,
      seq(k('LABEL'), field('label', choice($.identifier, $.string_literal))),
      seq(k('IMAGE'), field('image', $.image_phrase)),
      seq(k('IMAGE-DOWN'), field('image_down', $.image_phrase)),
      seq(k('IMAGE-UP'), field('image_up', $.image_phrase)),
      seq(k('IMAGE-INSENSITIVE'), field('image_insensitive', $.image_phrase)),
      seq($.__size_prefix, field('height', $._expression)),
      seq($._kw_like, field('like', $.identifier)),
      seq(k('MOUSE-POINTER'), field('mouse_pointer', $._expression)),
      seq(k('TOOLTIP'), field('tooltip', choice($.string_literal, $.identifier, $.null_literal))),
      seq(k('CONTEXT-HELP-ID'), field('context_help_id', $._expression)),
    )),
  ),

  image_phrase: $ => seq(
    choice(k('FILE'), k('FILENAME')),
    field('file', $._expression),
    optional(seq(
      choice(k('IMAGE-SIZE'), k('IMAGE-SIZE-CHARS'), k('IMAGE-SIZE-PIXELS')),
      $._width_by,
      field('height', $.number_literal),
    )),
    optional($.__image_from_phrase),
  ),

  __image_from_phrase: $ => seq(
    k('FROM'),
    choice(
      seq($._kw_row, field('row', $.number_literal), $._full_column_keyword, field('column', $.number_literal)),
      seq(k('X'), field('x', $.number_literal), k('Y'), field('y', $.number_literal)),
    ),
  ),

  // DEFINE IMAGE.
  image_definition: $ => seq($.__image_prefix, $._terminator),

  __image_prefix: $ => seq(
    $._define_private_prefix,
    k('IMAGE'),
    field('name', $.identifier),
    $.__image_options,
  ),

  __image_options: $ => seq($.__image_option, optional($.__image_options)),

  __image_option: $ => choice(
    $.image_phrase,
    $.size_phrase,
    seq(k('BGCOLOR'), field('bgcolor', $._expression)),
    seq(k('FGCOLOR'), field('fgcolor', $._expression)),
    seq($._kw_like, field('like', $.identifier)),
    seq(k('TOOLTIP'), field('tooltip', $._identifier_or_string_literal_value)),
    seq($.stretch_to_fit, optional($.retain_shape)),
    $.convert_3d_colors,
    $.transparent,
  ),

  // DEFINE MENU and DEFINE SUB-MENU.
  menu_definition: $ => seq($.__menu_prefix, $._terminator),

  __menu_prefix: $ => seq($._define_scope_prefix, k('MENU'), $.__menu_body),

  __menu_body: $ => seq(field('name', $.identifier), optional($.__menu_options)),

  __menu_options: $ => seq($.__menu_option, optional($.__menu_options)),

  __menu_option: $ => choice(
    $.menubar,
    $.rule,
    alias(k('SKIP'), $.skip),
    $._aliased_menu_item,
    $.submenu_item,
    $._color_font_option,
    seq(k('TITLE'), field('title', $._expression)),
    seq($._kw_like, field('like', $.identifier)),
  ),

  submenu_definition: $ => seq($.__submenu_prefix, $._terminator),

  __submenu_prefix: $ => seq(
    $._define_private_prefix,
    k('SUB-MENU'),
    field('name', $.identifier),
    optional($.__submenu_options),
  ),

  __submenu_options: $ => seq($.__submenu_option, optional($.__submenu_options)),

  __submenu_option: $ => choice(
    $.submenu_help,
    $.menu_element,
    $._color_font_option,
    seq($._kw_like, field('like', $.identifier)),
  ),

  menu_element: $ => choice(
    $.rule,
    alias(k('SKIP'), $.skip),
    $._aliased_menu_item,
    $.submenu_item,
  ),

  _aliased_menu_item: $ => alias($._menu_item, $.menu_item),

  _menu_item: $ => seq(
    k('MENU-ITEM'),
    field('name', $.identifier),
    repeat(choice(
      $.disabled,
      $.read_only,
      $._aggregate_label_phrase,
      alias(k('TOGGLE-BOX'), $.toggle_box),
      seq(k('ACCELERATOR'), field('accelerator', $.string_literal)),
    )),
  ),

  submenu_item: $ => seq(
    k('SUB-MENU'),
    field('name', $.identifier),
    optional($.disabled),
    optional($._aggregate_label_phrase),
  ),

  // DEFINE RECTANGLE.
  rectangle_definition: $ => seq($.__rectangle_prefix, $._terminator),

  __rectangle_prefix: $ => seq(
    $._define_private_prefix,
    k('RECTANGLE'),
    field('name', $.identifier),
    optional($.__rectangle_options),
  ),

  __rectangle_options: $ => seq($.__rectangle_option, optional($.__rectangle_options)),

  __rectangle_option: $ => choice(
    $.no_fill,
    $.graphic_edge,
    $.rounded,
    $.group_box,
    $.size_phrase,
    seq(k('EDGE-CHARS'), field('edge_chars', $._expression)),
    seq(k('EDGE-PIXELS'), field('edge_pixels', $._expression)),
    seq(k('BGCOLOR'), field('bgcolor', $._expression)),
    seq(k('DCOLOR'), field('dcolor', $._expression)),
    seq(k('FGCOLOR'), field('fgcolor', $._expression)),
    seq(k('PFCOLOR'), field('pfcolor', $._expression)),
    seq($._kw_like, field('like', $.identifier)),
    seq(k('TOOLTIP'), field('tooltip', choice($.string_literal, $.identifier, $.null_literal))),
  ),

  // CREATE widget.
  create_widget_statement: $ => seq(k('CREATE'), $.__create_widget_body, $._terminator),

  __create_widget_body: $ => seq(
    $.__create_widget_head,
    optional($.__no_error),
    optional(seq(
      choice(
        seq(alias($.__create_widget_assign_phrase, $.assign_phrase), optional($.trigger_phrase)),
        $.trigger_phrase,
      ),
      optional($.__no_error),
    )),
  ),

  __create_widget_assign_phrase: $ => seq(k('ASSIGN'), $._assign_pair_list),

  __create_widget_head: $ => seq(
    choice(
      k('BROWSE'), k('BUTTON'), k('COMBO-BOX'), k('CONTROL-FRAME'), k('DIALOG-BOX'), k('EDITOR'),
      k('FILL-IN'), k('FRAME'), k('IMAGE'), k('MENU'), k('MENU-ITEM'), k('RADIO-SET'),
      k('RECTANGLE', 2), k('SELECTION-LIST'), k('SLIDER'), k('SUB-MENU'), k('TEXT'), k('TOGGLE-BOX'),
      k('WINDOW'),
      seq(k('VALUE'), '(', field('widget_type', $._expression), ')'),
    ),
    optional(seq(
      field('handle', choice($._qualified_identifier, $.array_access)),
      optional($._in_widget_pool),
    )),
  ),

  // DELETE WIDGET, DELETE WIDGET-POOL and LOAD-PICTURE.
  delete_widget_statement: $ => seq($.__delete_widget_prefix, $._no_error_terminator),

  __delete_widget_prefix: $ => seq($._kw_delete, k('WIDGET'), $.__delete_widget_head),

  __delete_widget_head: $ => seq(field('widget', $._expression), optional($.__delete_widget_tail)),

  __delete_widget_tail: $ => seq(',', $.__delete_widget_head),

  delete_widget_pool_statement: $ => seq($.__delete_widget_pool_prefix, $._no_error_terminator),

  __delete_widget_pool_prefix: $ => seq(
    $._kw_delete, k('WIDGET-POOL'), optional(field('pool', $._identifier_or_string_literal_value)),
  ),

  load_picture_statement: $ => seq($.__load_picture_prefix, $._terminator),

  __load_picture_prefix: $ => seq(k('LOAD-PICTURE'), optional(field('image', $._expression))),

  // ON.
  on_statement: $ => seq(
    k('ON'),
    choice(
      seq($.__on_ui_events, $.__on_ui_event_target, $.__on_trigger_action),
      seq(
        field('event', $._kw_delete),
        $._kw_of,
        field('widget', alias($._frame_browse_menu_widget, $.widget_phrase)),
        optional($.anywhere),
        $.__on_trigger_action,
      ),
      seq(
        $.__on_database_event_head,
        field('object', $._qualified_identifier),
        optional($.__on_database_event_tail),
        choice($.__on_revert_action, $._statement),
      ),
      seq(field('event', $.__on_key_label), field('function', $.key_function), $._terminator),
      $.__on_web_notify_branch,
    ),
  ),

  __on_ui_events: $ => seq(
    field('event', $.__on_ui_event),
    optional(seq(',', $.__on_ui_events)),
  ),

  __on_ui_event: $ => choice(alias($._event_sign, $.identifier), $.__on_key_label),

  __on_key_label: $ => choice(
    $.identifier,
    $.number_literal,
    alias($._signed_number, $.number_literal),
    $.string_literal,
    alias($.__on_ui_event_name, $.identifier),
  ),

  __on_ui_event_name: $ => choice(
    ew('AFTER-FILL'),
    ew('AFTER-ROW-FILL'),
    ew('ANY-KEY'),
    ew('ANY-PRINTABLE'),
    ew('BACK-TAB'),
    ew('BACKSPACE'),
    ew('BEFORE-FILL'),
    ew('BEFORE-ROW-FILL'),
    ew('BELL'),
    ew('CHOOSE'),
    ew('CLEAR'),
    ew('CLOSE'),
    ew('CONNECT'),
    ew('CURSOR-DOWN'),
    ew('CURSOR-LEFT'),
    ew('CURSOR-RIGHT'),
    ew('CURSOR-UP'),
    ew('DEFAULT-ACTION'),
    ew('DELETE-CHARACTER'),
    ew('DOWN'),
    ew('END-ERROR'),
    ew('ENDKEY'),
    ew('ENTRY'),
    ew('ERROR'),
    ew('FIND-FAILED'),
    ew('GO'),
    ew('HELP'),
    ew('LEAVE'),
    ew('LEFT'),
    ew('LEFT-MOUSE-CLICK'),
    ew('LEFT-MOUSE-DBLCLICK'),
    ew('LEFT-MOUSE-DOWN'),
    ew('LEFT-MOUSE-UP'),
    ew('MIDDLE-MOUSE-CLICK'),
    ew('MIDDLE-MOUSE-DBLCLICK'),
    ew('MIDDLE-MOUSE-DOWN'),
    ew('MIDDLE-MOUSE-UP'),
    ew('MOUSE-EXTEND-CLICK'),
    ew('MOUSE-EXTEND-DBLCLICK'),
    ew('MOUSE-EXTEND-DOWN'),
    ew('MOUSE-EXTEND-UP'),
    ew('MOUSE-MENU-CLICK'),
    ew('MOUSE-MENU-DBLCLICK'),
    ew('MOUSE-MENU-DOWN'),
    ew('MOUSE-MENU-UP'),
    ew('MOUSE-MOVE-CLICK'),
    ew('MOUSE-MOVE-DBLCLICK'),
    ew('MOUSE-MOVE-DOWN'),
    ew('MOUSE-MOVE-UP'),
    ew('MOUSE-SELECT-CLICK'),
    ew('MOUSE-SELECT-DBLCLICK'),
    ew('MOUSE-SELECT-DOWN'),
    ew('MOUSE-SELECT-UP'),
    ew('NEXT-FRAME'),
    ew('OFF-END'),
    ew('PREV-FRAME'),
    ew('PROCEDURE-COMPLETE'),
    ew('READ-RESPONSE'),
    ew('RECALL'),
    ew('RETURN'),
    ew('RIGHT'),
    ew('RIGHT-MOUSE-CLICK'),
    ew('RIGHT-MOUSE-DBLCLICK'),
    ew('RIGHT-MOUSE-DOWN'),
    ew('RIGHT-MOUSE-UP'),
    ew('ROW-CREATE'),
    ew('ROW-DELETE'),
    ew('ROW-UPDATE'),
    ew('SELECT'),
    ew('SYNCHRONIZE'),
    ew('TAB'),
    ew('U1'),
    ew('U2'),
    ew('U3'),
    ew('U4'),
    ew('U5'),
    ew('U6'),
    ew('U7'),
    ew('U8'),
    ew('U9'),
    ew('U10'),
    ew('UP'),
    ew('VALUE-CHANGED'),
    ew('WINDOW-CLOSE'),
  ),

  __on_ui_event_target: $ => choice(
    $.anywhere,
    seq(alias($._on_of_phrase, $.of_phrase), optional($.__on_ui_event_widgets_tail)),
  ),

  __on_ui_event_widgets_tail: $ => choice(
    $.anywhere,
    seq(
      k('OR'),
      $.__on_ui_events,
      alias($._on_of_phrase, $.of_phrase),
      optional($.__on_ui_event_widgets_tail),
    ),
  ),

  _on_of_phrase: $ => seq(
    $._kw_of,
    field('widget', $.widget_phrase),
    optional($.__on_of_widget_tail),
  ),

  __on_of_widget_tail: $ => seq(
    ',', field('widget', $.widget_phrase),
    optional($.__on_of_widget_tail),
  ),

  __on_trigger_action: $ => choice(
    $.__on_revert_action,
    $._statement,
    seq(field('function', alias($._short_key_function, $.key_function)), $._terminator),
    seq(
      alias($.persistent, 'PERSISTENT'),
      k('RUN'),
      field('procedure', $.identifier),
      optional($.__on_persistent_run_suffix),
      $._terminator,
    ),
  ),

  __on_persistent_run_suffix: $ => choice(
    seq($.arguments, optional($.arguments)),
    seq(optional($.arguments), $.__on_persistent_run_context),
  ),

  __on_persistent_run_context: $ => seq($.in_phrase, optional($.arguments)),

  in_phrase: $ => seq($._kw_in, field('context', $.__on_context_value)),

  __on_context_value: $ => choice(
    $._qualified_identifier,
    $.object_access,
    alias($._system_handle_word, $.identifier),
  ),

  __on_revert_action: $ => seq($.revert, $._terminator),

  __on_database_event_head: $ => seq(
    field('event', choice(k('ASSIGN'), k('CREATE'), $._kw_delete, k('FIND'), k('WRITE'))),
    $._kw_of,
  ),

  __on_database_event_tail: $ => choice(
    seq($.referencing_phrase, optional(alias($.override_modifier, $.override))),
    alias($.override_modifier, $.override),
  ),

  referencing_phrase: $ => choice(
    seq(k('OLD'), optional(k('VALUE')), field('old_field', $.identifier)),
    seq($.__on_referencing_new_record, k('OLD'), optional(k('BUFFER')), field('old_record', $.identifier)),
  ),

  __on_referencing_new_record: $ => seq($._kw_new, optional(k('BUFFER')), field('new_record', $.identifier)),

  __on_web_notify_branch: $ => seq(
    field('event', alias($._web_notify_string, $.string_literal)),
    $.anywhere,
    $._statement,
  ),

  key_function: $ => choice(
    k('ABORT'),
    k('BACK-TAB'),
    k('BACKSPACE'),
    k('BELL'),
    k('CLEAR'),
    k('CURSOR-DOWN'),
    k('CURSOR-LEFT'),
    k('CURSOR-RIGHT'),
    k('CURSOR-UP'),
    k('DELETE-CHARACTER'),
    $._kw_end,
    k('END-ERROR'),
    k('ENDKEY'),
    k('ENTER-MENUBAR'),
    k('ERROR'),
    k('GO'),
    $._kw_help,
    k('HOME'),
    k('INSERT-MODE'),
    k('LEFT-END'),
    k('NEXT-FRAME'),
    k('PREV-FRAME'),
    k('RECALL'),
    k('RETURN'),
    k('RIGHT-END'),
    k('SCROLL-MODE'),
    k('STOP'),
    k('TAB'),
  ),

  _short_key_function: $ => choice(
    k('BACK-TAB'),
    k('END-ERROR'),
    k('ENDKEY'),
    k('GO'),
    $._kw_help,
    k('NEXT-FRAME'),
    k('PREV-FRAME'),
    k('TAB'),
  ),

  // APPLY.
  apply_statement: $ => seq($.__apply_prefix, $._terminator),

  __apply_prefix: $ => seq(
    k('APPLY'),
    field('event', choice($.identifier, $.number_literal, alias($._signed_number, $.number_literal), $.string_literal, $.qualified_name, $.object_access, $.array_access)),
    optional(seq(
      $._kw_to,
      choice(
        field('to', alias($.widget_phrase, $.widget)),
        seq(
          field('to', alias($._widgets, $.widget)),
          optional(field('handle', alias($.identifier, $.widget))),
        ),
      ),
      optional($.__apply_in_widget),
    )),
  ),

  __apply_in_widget: $ => seq(
    $._kw_in,
    choice(
      $._frame_identifier_phrase,
      seq(k('BROWSE'), field('browse', $.identifier)),
      seq(k('MENU'), field('menu', $.identifier)),
    ),
  ),

  // WAIT-FOR and PROCESS EVENTS.
  wait_for_statement: $ => seq($.__wait_for_prefix, $._terminator),

  __wait_for_prefix: $ => seq(
    k('WAIT-FOR'),
    choice(
      seq(
        alias($._wait_for_of_phrase, $.of_phrase),
        optional($.__wait_for_of_tail),
        optional($.__wait_for_focus_pause_tail),
      ),
      seq(
        field('method', $.function_call),
        optional(seq(k('SET'), field('return_value', choice($._qualified_identifier, $.object_access, $.array_access)))),
      ),
    ),
  ),

  __wait_for_of_tail: $ => seq(
    k('OR'), alias($._wait_for_of_phrase, $.of_phrase),
    optional($.__wait_for_of_tail),
  ),

  __wait_for_focus_pause_tail: $ => choice(
    seq($.focus_phrase, optional($.pause_phrase)),
    $.pause_phrase,
  ),

  _wait_for_of_phrase: $ => seq(
    field('events', $.__wait_for_event_list),
    $._kw_of,
    field('widgets', $.__wait_for_widgets),
  ),

  __wait_for_event_list: $ => seq(
    choice($.identifier, $.number_literal, alias($._signed_number, $.number_literal), $.string_literal),
    optional(seq(optional(','), $.__wait_for_event_list)),
  ),

  __wait_for_widgets: $ => seq($.widget_phrase, optional(seq(',', $.__wait_for_widgets))),

  focus_phrase: $ => seq(k('FOCUS'), field('focus', $.widget_phrase)),

  pause_phrase: $ => seq(k('PAUSE'), field('duration', $._expression)),

  process_events_statement: $ => seq($.__process_events_prefix, $._terminator),

  __process_events_prefix: $ => seq(k('PROCESS'), k('EVENTS')),

  // SYSTEM-HELP.
  system_help_statement: $ => seq($.__system_help_prefix, $._no_error_terminator),

  __system_help_prefix: $ => seq(
    k('SYSTEM-HELP'),
    field('topic', $._expression),
    optional(seq(k('WINDOW-NAME'), field('window_name', $._expression))),
    optional($.__system_help_action),
  ),

  __system_help_action: $ => choice(
    $.contents,
    $.finder,
    $.force_file,
    alias(k('QUIT'), $.quit),
    alias($._kw_help, $.help),
    seq(k('POSITION'), $.maximize),
    seq(
      k('POSITION'),
      k('X'), field('x', $._expression),
      k('Y'), field('y', $._expression),
      k('WIDTH'), field('width', $._expression),
      k('HEIGHT'), field('height', $._expression),
    ),
    seq(k('CONTEXT'), field('context', $._expression)),
    seq(k('CONTEXT-POPUP'), field('context_popup', $._expression)),
    seq(k('HELP-TOPIC'), field('help_topic', $._expression)),
    seq(k('KEY'), field('key', $._expression)),
    seq(k('ALTERNATE-KEY'), field('alternate_key', $._expression)),
    seq(k('PARTIAL-KEY'), field('partial_key', $._expression)),
    seq(k('MULTIPLE-KEY'), field('multiple_key', $._expression), k('TEXT'), field('text', $._expression)),
    seq(k('COMMAND'), field('command', $._expression)),
    seq(k('SET-CONTENTS'), field('set_contents', $._expression)),
  ),

  // SYSTEM-DIALOG.
  __system_dialog_prefix: $ => k('SYSTEM-DIALOG'),

  system_dialog_color_statement: $ => seq($.__system_dialog_prefix, $.__system_dialog_color_body, $._terminator),

  __system_dialog_color_body: $ => seq(
    k('COLOR'),
    field('color', $._expression),
    optional($.update_phrase),
    optional($.in_window_phrase),
  ),

  system_dialog_font_statement: $ => seq($.__system_dialog_prefix, $.__system_dialog_font_body, $._terminator),

  __system_dialog_font_body: $ => seq(
    k('FONT'),
    field('font', $._expression),
    optional($.__system_dialog_font_body_list),
  ),

  __system_dialog_font_body_list: $ => seq(
    choice(
      $.ansi_only,
      $.fixed_only,
      seq(k('MAX-SIZE'), field('max_size', $._expression)),
      seq(k('MIN-SIZE'), field('min_size', $._expression)),
      $.__system_dialog_window_option,
    ),
    optional($.__system_dialog_font_body_list),
  ),

  system_dialog_get_dir_statement: $ => seq($.__system_dialog_prefix, $.__system_dialog_get_dir_body, $._terminator),

  __system_dialog_get_dir_body: $ => seq(
    k('GET-DIR'),
    field('variable', $.identifier),
    optional($.__system_dialog_get_dir_options),
  ),

  __system_dialog_get_dir_options: $ => seq(
    choice(
      seq(k('TITLE'), field('title', $._expression)),
      seq(k('INITIAL-DIR'), field('initial_dir', $._expression)),
      $.__system_dialog_window_option,
    ),
    optional($.__system_dialog_get_dir_options),
  ),

  system_dialog_get_file_statement: $ => seq($.__system_dialog_prefix, $.__system_dialog_get_file_body, $._terminator),

  __system_dialog_get_file_body: $ => seq(
    k('GET-FILE'),
    field('variable', $.identifier),
    optional($.__system_dialog_get_file_body_list),
  ),

  __system_dialog_get_file_body_list: $ => seq(
    choice(
      $.filters_phrase,
      $.ask_overwrite,
      $.create_test_file,
      seq(k('DEFAULT-EXTENSION'), field('extension', $._expression)),
      seq(k('INITIAL-DIR'), field('initial_dir', $._expression)),
      $.must_exist,
      $.return_to_start_dir,
      $.save_as,
      seq(k('TITLE'), field('title', $._expression)),
      $.use_filename,
      $.__system_dialog_window_option,
    ),
    optional($.__system_dialog_get_file_body_list),
  ),

  system_dialog_printer_setup_statement: $ => seq(
    $.__system_dialog_prefix, $.__system_dialog_printer_setup_body, $._terminator,
  ),

  __system_dialog_printer_setup_body: $ => seq(
    k('PRINTER-SETUP'),
    optional($.__system_dialog_printer_setup_options),
  ),

  __system_dialog_printer_setup_options: $ => seq(
    choice(
      seq(k('NUM-COPIES'), field('copies', $._expression)),
      $.landscape,
      $.portrait,
      $.__system_dialog_window_option,
    ),
    optional($.__system_dialog_printer_setup_options),
  ),

  __system_dialog_window_option: $ => choice($.update_phrase, $.in_window_phrase),

  update_phrase: $ => seq(k('UPDATE'), field('update', $.identifier)),

  filters_phrase: $ => seq(
    k('FILTERS'),
    $.__system_dialog_filters_pairs,
    optional($.initial_filter_phrase),
  ),

  __system_dialog_filters_pairs: $ => seq(
    $.__system_dialog_filter_pair,
    optional(seq(optional(','), $.__system_dialog_filters_pairs)),
  ),

  __system_dialog_filter_pair: $ => seq(field('name', $._expression), field('spec', $._expression)),

  initial_filter_phrase: $ => seq(k('INITIAL-FILTER'), field('initial', $._expression)),

  // Widget references.
  widget_phrase: $ => choice(
    field('handle', $._qualified_identifier),
    field('handle', $.preprocessor_name),
    $.__widget_entry,
    $._frame_browse_menu_widget,
  ),

  __widget_entry: $ => choice(
    seq(
      optional(k('FIELD')),
      field('field', choice($._qualified_identifier, $.array_access)),
      $._kw_in,
      k('FRAME'),
      field('frame', choice($.identifier, alias($._numeric_initial_name, $.identifier), $.preprocessor_name)),
    ),
    seq(
      field('column', choice($._qualified_identifier, $.array_access)),
      $._kw_in,
      k('BROWSE'),
      field('browse', choice($.identifier, $.preprocessor_name)),
    ),
    seq(k('FIELD'), field('field', $._qualified_identifier)),
    seq(optional(k('FIELD')), field('field', $.array_access)),
    seq(
      k('MENU-ITEM'),
      field('item', $._qualified_identifier),
      optional(seq($._kw_in, k('MENU'), field('menu', choice($.identifier, $.preprocessor_name)))),
    ),
    field('system_handle', $.system_handle),
  ),

  _frame_browse_menu_widget: $ => choice(
    $._frame_browse_selector,
    seq(choice(k('MENU'), k('SUB-MENU')), field('menu', choice($.identifier, $.preprocessor_name))),
  ),

  _frame_browse_selector: $ => choice(
    seq(k('FRAME'), field('frame', choice($.identifier, alias($._numeric_initial_name, $.identifier), $.preprocessor_name))),
    seq(k('BROWSE'), field('browse', choice($.identifier, $.preprocessor_name))),
  ),

  system_handle: $ => choice(
    k('ACTIVE-WINDOW'),
    k('CLIPBOARD'),
    k('COLOR-TABLE'),
    k('COMPILER'),
    k('CURRENT-WINDOW'),
    k('DEBUGGER'),
    k('DEFAULT-WINDOW'),
    k('ERROR-STATUS'),
    k('FILE-INFO'),
    k('FOCUS'),
    k('FONT-TABLE'),
    k('LAST-EVENT'),
    k('RCODE-INFO'),
    k('SELF'),
    k('SESSION'),
    k('SOURCE-PROCEDURE'),
    k('TARGET-PROCEDURE'),
    k('THIS-PROCEDURE'),
  ),

  // The two COLUMN keywords are both valid after a column or row item of a
  // frame's AT phrase, and "COL" is valid there as well: a tie between
  // tokens goes to the lower symbol number, so "COL" must come first and the
  // abbreviating COLUMN (which continues the phrase) before the full-word
  // one (the frame's own option). These inlined rules fix that order.
  _column_keyword: $ => k('COLUMN'),

  _full_column_keyword: $ => k('COLUMN', 2),
};
