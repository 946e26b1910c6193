// COBOL in fixed reference format. The external scanner owns white space
// and the column areas (sequence area, indicator column, identification
// area); the main lexer is entered at a token's first character.

// Letters in either case; digits and hyphens as written.
function ci(text) {
  let out = '';
  for (const ch of text) {
    if (/[A-Za-z]/.test(ch)) out += '[' + ch.toUpperCase() + ch.toLowerCase() + ']';
    else if (ch === '-') out += '-';
    else out += ch;
  }
  return out;
}

// The spelling of a hidden keyword token from its symbol name.
function spelling(name) {
  return name.replace(/^_/, '').replace(/_/g, '-');
}

function kw(name) {
  return new RegExp(ci(spelling(name)));
}

// Separators inside the multi-word tokens.
const BLANKS = '[ \\t]+';
const BLANKS_OR_LF = '[ \\t\\n]+';

module.exports = grammar({
  name: 'cobol',

  word: $ => $._WORD,

  externals: $ => [
    $._WHITE_SPACES,
    $._LINE_PREFIX_COMMENT,
    $._LINE_SUFFIX_COMMENT,
    $._LINE_COMMENT,
    $.comment_entry,
    $._multiline_string,
  ],

  extras: $ => [
    $.comment,
    $._WHITE_SPACES,
    $._LINE_PREFIX_COMMENT,
    $._LINE_SUFFIX_COMMENT,
    $._LINE_COMMENT_ALIAS,
    $.copy_statement,
  ],

  rules: {
    start: $ => repeat($.program_definition),

    _WORD: $ => /([0-9][0-9-]*)?[A-Za-z][A-Za-z0-9-]*/,

    comment: $ => /\*>[^\n\x00]*/,

    _LINE_COMMENT_ALIAS: $ => alias($._LINE_COMMENT, $.comment),

    program_definition: $ => seq(
      $.identification_division,
      optional($.environment_division),
      optional($.data_division),
      optional($.procedure_division),
      repeat($.end_program),
    ),

    identification_division: $ => seq(
      $._IDENTIFICATION, $._DIVISION, '.',
      optional(seq(
        $._PROGRAM_ID, '.', $.program_name,
        optional(choice($.as_literal, $.is_initial, $.is_common)),
        '.',
      )),
      repeat(choice(
        $.author_section,
        $.installation_section,
        $.date_written_section,
        $.date_compiled_section,
        $.security_section,
      )),
    ),

    program_name: $ => choice($._WORD, $._LITERAL),
    as_literal: $ => seq($._AS, $._LITERAL),
    is_initial: $ => seq($._IS, $._INITIAL),
    is_common: $ => seq($._IS, $._COMMON),

    author_section: $ => seq($._AUTHOR, '.', field('comment', repeat1($.comment_entry))),
    installation_section: $ => seq($._INSTALLATION, '.', field('comment', repeat1($.comment_entry))),
    date_written_section: $ => seq($._DATE_WRITTEN, '.', field('comment', repeat1($.comment_entry))),
    date_compiled_section: $ => seq($._DATE_COMPILED, '.', field('comment', repeat1($.comment_entry))),
    security_section: $ => seq($._SECURITY, '.', field('comment', repeat1($.comment_entry))),

    environment_division: $ => seq(
      $._ENVIRONMENT, $._DIVISION, '.',
      optional($.configuration_section),
      optional($.input_output_section),
    ),

    configuration_section: $ => seq(
      $._CONFIGURATION, $._SECTION, '.',
      repeat($._configuration_paragraph),
    ),

    _configuration_paragraph: $ => choice(
      $.source_computer_paragraph,
      $.object_computer_paragraph,
      $.special_names_paragraph,
      $.repository_paragraph,
    ),

    source_computer_paragraph: $ => seq(
      $._SOURCE_COMPUTER, '.', optional($._source_computer_entry),
    ),

    _source_computer_entry: $ => seq(
      choice(seq($.WORD, optional($.with_debugging_mode)), $.with_debugging_mode),
      '.',
    ),

    with_debugging_mode: $ => seq(optional($._WITH), $._DEBUGGING, $._MODE),

    object_computer_paragraph: $ => seq(
      $._OBJECT_COMPUTER, '.', optional($._object_computer_entry),
    ),

    _object_computer_entry: $ => seq(
      choice(seq($.WORD, repeat($._object_clause)), repeat1($._object_clause)),
      '.',
    ),

    _object_clause: $ => choice(
      $.object_computer_memory,
      $.object_computer_sequence,
      $.object_computer_segment,
    ),

    object_computer_memory: $ => seq(
      $._MEMORY, $._SIZE, optional($._IS), $.integer, choice($.WORDS, $.CHARACTERS),
    ),

    object_computer_sequence: $ => seq(
      optional($._PROGRAM), $._coll_sequence, optional($._IS), $.qualified_word,
    ),

    _coll_sequence: $ => seq(optional($._COLLATING), $._SEQUENCE),

    object_computer_segment: $ => seq($._SEGMENT_LIMIT, optional($._IS), $.integer),

    special_names_paragraph: $ => seq(
      $._SPECIAL_NAMES, '.', repeat(seq($.special_name, optional('.'))),
    ),

    special_name: $ => choice(
      $.mnemonic_name_clause,
      $.alphabet_name_clause,
      $.symbolic_characters_clause,
      $.locale_clause,
      $.class_name_clause,
      $.currency_sign_clause,
      $.decimal_point_clause,
      $.cursor_clause,
      $.crt_status_clause,
      $.screen_control,
      $.event_status,
    ),

    mnemonic_name_clause: $ => choice(
      seq($._ARGUMENT_NUMBER, optional($._IS), field('argument_number', $.WORD)),
      seq($._ARGUMENT_VALUE, optional($._IS), field('argument_value', $.WORD)),
      seq($._ENVIRONMENT_NAME, optional($._IS), field('environment_name', $.WORD)),
      seq($._ENVIRONMENT_VALUE, optional($._IS), field('environment_value', $.WORD)),
      seq(field('crt', $.WORD), optional($._IS), $._CRT),
      seq(field('word', $.WORD), optional($._IS), choice(
        seq(field('value', $.WORD), repeat($.special_name_mnemonic_on_off)),
        repeat1($.special_name_mnemonic_on_off),
      )),
    ),

    special_name_mnemonic_on_off: $ => seq(
      choice($.ON, $.OFF), optional($._STATUS), optional($._IS), $.WORD,
    ),

    alphabet_name_clause: $ => seq(
      $._ALPHABET, field('word', $.WORD), optional($._IS),
      field('value', $._alphabet_definition),
    ),

    _alphabet_definition: $ => choice(
      $.STANDARD_1, $.STANDARD_2, $.NATIVE, $.EBCDIC, repeat1($.alphabet_literal),
    ),

    alphabet_literal: $ => seq(
      $._alphabet_lits,
      optional(choice(
        seq($.THRU, $._alphabet_lits),
        repeat1(seq($.ALSO, $._alphabet_lits)),
      )),
    ),

    _alphabet_lits: $ => choice(
      $.LITERAL, $.SPACE, $.ZERO, $.QUOTE, $.HIGH_VALUE, $.LOW_VALUE,
    ),

    symbolic_characters_clause: $ => seq(
      $._SYMBOLIC, optional($._CHARACTERS),
      field('char_list', repeat1($.WORD)),
      optional(choice($._IS, $._ARE)),
      field('integer_list', repeat1($.integer)),
    ),

    locale_clause: $ => seq($._LOCALE, $.WORD, optional($._IS), $.qualified_word),

    class_name_clause: $ => seq(
      $._CLASS, field('x', $.WORD), optional($._IS), field('list', repeat1($.class_item)),
    ),

    class_item: $ => seq($._basic_value, optional(seq($._THRU, $._basic_value))),

    currency_sign_clause: $ => seq(
      $._CURRENCY, optional($._SIGN), optional($._IS), $._LITERAL,
    ),

    decimal_point_clause: $ => seq($._DECIMAL_POINT, optional($._IS), $._COMMA),
    cursor_clause: $ => seq($._CURSOR, optional($._IS), $.qualified_word),
    crt_status_clause: $ => seq($._CRT, $._STATUS, optional($._IS), $.qualified_word),
    screen_control: $ => seq($._SCREEN, $._CONTROL, optional($._IS), $.qualified_word),
    event_status: $ => seq($._EVENT_STATUS, optional($._IS), $.qualified_word),

    repository_paragraph: $ => seq($._REPOSITORY, '.', optional($._repository)),
    _repository: $ => seq(repeat1($.repository_name), '.'),
    repository_name: $ => seq(
      $._FUNCTION, choice($.ALL, repeat1($.LITERAL)), $._INTRINSIC,
    ),

    input_output_section: $ => choice(
      seq(
        $._INPUT_OUTPUT, $._SECTION, '.',
        optional($._file_control_paragraph),
        optional($._i_o_control_paragraph),
      ),
      $._file_control_paragraph,
      $._i_o_control_paragraph,
    ),

    _file_control_paragraph: $ => seq($._FILE_CONTROL, '.', repeat($.select_statement)),

    select_statement: $ => seq(
      $._SELECT,
      optional(field('optional', $.OPTIONAL)),
      field('file_name', $.WORD),
      repeat($._select_clause),
      '.',
    ),

    _i_o_control_paragraph: $ => seq($._I_O_CONTROL, '.', optional($.i_o_control)),

    _select_clause: $ => choice(
      $.assign_clause,
      $.access_mode_clause,
      $.alternative_record_key,
      $.collating_sequence_clause,
      $.file_status_clause,
      $.lock_mode_clause,
      $.organization_clause,
      $.padding_character_clause,
      $.record_delimiter_clause,
      $.record_key_clause,
      $.relative_key_clause,
      $.reserve_clause,
      $.sharing_clause,
      $.nominal_key_clause,
      $.error,
    ),

    i_o_control: $ => seq(
      choice(repeat1($.i_o_control_clause), repeat1($.apply_clause)),
      optional('.'),
    ),

    i_o_control_clause: $ => choice(
      $.i_o_control_header,
      $.same_clause,
      $.multiple_file_tape_clause,
    ),

    i_o_control_header: $ => seq($.WORD, '.'),

    // A further word after the file names is one more file name.
    same_clause: $ => prec.right(seq(
      $._SAME,
      field('option', choice($.RECORD, $.SORT, $.SORT_MERGE)),
      optional($._AREA),
      optional($._FOR),
      field('file_name_list', repeat1($.WORD)),
    )),

    multiple_file_tape_clause: $ => prec.right(seq(
      $._MULTIPLE, optional($._FILE), optional($._TAPE), optional($._CONTAINS),
      repeat1($.multiple_file),
    )),

    multiple_file: $ => seq(
      field('file_name', $.WORD), optional(seq($.POSITION, $.integer)),
    ),

    apply_clause: $ => seq($._APPLY, choice(
      seq($._COMMITMENT_CONTROL, optional($._ON),
        field('commitment_control', repeat1($.qualified_word))),
      seq($._CLOSE_NOFEED, $._ON, field('close_nofeed_on', repeat1($.qualified_word))),
      seq($._CORE_INDEX, $._TO, field('core_index_to', $.qualified_word),
        $._ON, field('core_index_on', repeat1($.qualified_word))),
      seq($._FORMS_OVERLAY, $._TO, field('forms_overlay_to', $.qualified_word),
        $._ON, field('forms_overlay_on', repeat1($.qualified_word))),
      seq($._CYL_OVERFLOW, optional($._OF), field('cyl_overflow', $._LITERAL),
        $._TRACKS, $._ON, field('tracks_on', repeat1($.qualified_word))),
    )),

    assign_clause: $ => seq(
      $._ASSIGN, optional($._TO),
      optional(field('external_or_dynamic', $._ext_clause)),
      field('to', choice($.DISK, $.PRINTER, seq(optional($._device), $._assignment_name))),
    ),

    _ext_clause: $ => choice($.EXTERNAL, $.DYNAMIC),
    _device: $ => choice($.DISK, $.PRINTER),
    _assignment_name: $ => choice(
      $.DISPLAY,
      seq($._LITERAL, repeat($.qualified_word)),
      repeat1($.qualified_word),
    ),

    access_mode_clause: $ => seq(
      $._ACCESS, optional($._MODE), optional($._IS),
      choice($.SEQUENTIAL, $.RANDOM, $.DYNAMIC),
    ),

    alternative_record_key: $ => seq(
      $._ALTERNATE, $._RECORD, optional($._KEY), optional($._IS),
      field('reference', $.qualified_word),
      optional(field('with_dups', $.with_dups)),
    ),

    with_dups: $ => seq(optional($._WITH), $._DUPLICATES),

    collating_sequence_clause: $ => seq($._coll_sequence, optional($._IS), $.WORD),

    file_status_clause: $ => seq(
      optional(field('file_or_sort', $._file_or_sort)),
      $._STATUS, optional($._IS),
      field('reference', $.qualified_word),
      optional(field('reference2', $.qualified_word)),
    ),

    _file_or_sort: $ => choice($.FILE, $.SORT),

    lock_mode_clause: $ => seq($._LOCK, optional($._MODE), optional($._IS), $.lock_mode),

    lock_mode: $ => choice(
      seq(choice($.MANUAL, $.AUTOMATIC), optional(field('lock_with', $._lock_with))),
      $.EXCLUSIVE,
    ),

    _lock_with: $ => seq($._WITH, $.RECORD),

    organization_clause: $ => seq(
      optional(seq($._ORGANIZATION, optional($._IS))),
      choice(
        $.INDEXED, $.RELATIVE, $.SEQUENTIAL,
        seq($.RECORD, optional($._BINARY), $.SEQUENTIAL),
      ),
    ),

    padding_character_clause: $ => seq(
      $._PADDING, optional($._CHARACTER), optional($._IS),
      choice($.qualified_word, $._LITERAL),
    ),

    record_delimiter_clause: $ => seq(
      $._RECORD, $._DELIMITER, optional($._IS), $._STANDARD_1,
    ),

    record_key_clause: $ => seq(
      $._RECORD, optional($._KEY), optional($._IS),
      field('reference', $.qualified_word),
      optional(seq(
        optional(field('key_is_eq', choice('=', seq($.SOURCE, $._IS)))),
        field('split_key_list', repeat1($.qualified_word)),
      )),
    ),

    relative_key_clause: $ => seq(
      $._RELATIVE, optional($._KEY), optional($._IS), $.qualified_word,
    ),

    reserve_clause: $ => seq(
      $._RESERVE,
      choice(seq($.integer, optional(choice($._AREA, $._AREAS))), $.NO),
    ),

    sharing_clause: $ => seq(
      $._SHARING, optional($._WITH),
      choice(seq(choice($.ALL, $.NO), optional($._OTHER)), seq($.READ, $.ONLY)),
    ),

    nominal_key_clause: $ => seq(
      $._NOMINAL, optional($._KEY), optional($._IS), $.qualified_word,
    ),

    error: $ => 'todo_error',

    level_number: $ => /[0-9][0-9]?/,

    data_division: $ => seq(
      $._DATA, $._DIVISION, '.',
      optional($.file_section),
      optional($.working_storage_section),
      optional($.local_storage_section),
      optional($.linkage_section),
      optional($.report_section),
      optional($.screen_section),
    ),

    file_section: $ => choice(
      seq($._FILE, $._SECTION, '.', repeat($.file_description)),
      seq(
        $.file_type, $.file_description_entry,
        optional($.record_description_list),
        repeat1($.file_description),
      ),
    ),

    file_description: $ => seq(
      $.file_type, $.file_description_entry, $.record_description_list,
    ),

    file_type: $ => choice($.FD, $.SD),

    file_description_entry: $ => seq($.WORD, repeat($.file_description_clause), '.'),

    file_description_clause: $ => choice(
      $.block_contains_clause,
      $.record_clause,
      $.label_records_clause,
      $.value_of_clause,
      $.data_records_clause,
      $.linage_clause,
      $.recording_mode_clause,
      $.code_set_clause,
      $.report_clase,
      seq(optional($._IS), choice($.EXTERNAL, $.GLOBAL)),
      $.error,
    ),

    block_contains_clause: $ => seq(
      $._BLOCK, optional($._CONTAINS), field('num', $.integer),
      optional(field('to', seq($._TO, $.integer))),
      optional(choice($._CHARACTERS, $._RECORDS)),
    ),

    record_clause: $ => seq($._RECORD, choice(
      seq(
        optional($._CONTAINS), field('num', $.integer),
        optional(field('to', seq($._TO, $.integer))),
        optional($._CHARACTERS),
      ),
      seq(
        optional($._IS), $.VARYING, optional($._IN), optional($._SIZE),
        optional(field('from', seq(optional($._FROM), $.integer))),
        optional(field('to', seq($._TO, $.integer))),
        optional($._CHARACTERS),
        optional(field('depend', seq($._DEPENDING, optional($._ON), $.qualified_word))),
      ),
    )),

    label_records_clause: $ => seq($._LABEL, $._records, choice($.STANDARD, $.OMITTED)),

    _records: $ => choice(
      seq($._RECORD, optional($._IS)),
      seq($._RECORDS, optional($._ARE)),
    ),

    value_of_clause: $ => seq(
      $._VALUE, $._OF,
      field('name', choice($.FILE_ID, $.WORD)),
      optional($._IS),
      field('value', choice($.qualified_word, $._LITERAL)),
    ),

    data_records_clause: $ => seq($._DATA, $._records, repeat1($.qualified_word)),

    linage_clause: $ => seq(
      $._LINAGE, optional($._IS),
      field('reference', choice($.qualified_word, $._LITERAL)),
      optional($._LINES),
      field('lines', repeat($.linage_lines)),
    ),

    linage_lines: $ => choice($.linage_footing, $.linage_top, $.linage_bottom),

    linage_footing: $ => seq(
      optional($._WITH), $._FOOTING, optional($._AT),
      field('reference', choice($.qualified_word, $._LITERAL)),
      optional($._LINES),
    ),

    linage_top: $ => seq(
      optional($._AT), $._TOP,
      field('reference', choice($.qualified_word, $._LITERAL)),
      optional($._LINES),
    ),

    linage_bottom: $ => seq(
      optional($._AT), $._BOTTOM,
      field('reference', choice($.qualified_word, $._LITERAL)),
    ),

    recording_mode_clause: $ => seq(
      $._RECORDING, optional($._MODE), optional($._IS), field('mode', $.WORD),
    ),

    code_set_clause: $ => seq($._CODE_SET, optional($._IS), field('code_set', $.WORD)),

    report_clase: $ => seq(
      choice(seq($._REPORT, optional($._IS)), seq($._REPORTS, optional($._ARE))),
      field('name', $.WORD),
    ),

    record_description_list: $ => repeat1(seq($.data_description, repeat1('.'))),

    working_storage_section: $ => seq(
      $._WORKING_STORAGE, $._SECTION, '.',
      repeat(seq($.data_description, repeat1('.'))),
    ),

    data_description: $ => choice(
      seq(
        $.level_number,
        choice(
          seq($.entry_name, repeat($._data_description_clause)),
          repeat1($._data_description_clause),
        ),
        optional($._LITERAL),
      ),
      $.constant_entry,
    ),

    entry_name: $ => choice($._FILLER, $._WORD),

    constant_entry: $ => seq(
      $.level_number, field('name', $.WORD), $._CONSTANT,
      field('is_global', seq(optional($._IS), $.GLOBAL)),
      optional($._AS), $._lit_or_length,
    ),

    _lit_or_length: $ => choice(
      $._literal,
      field('byte_length_of', seq($._BYTE_LENGTH, optional($._OF), $._identifier)),
      field('length_of', seq($._LEADING, optional($._OF), $._identifier)),
    ),

    _data_description_clause: $ => choice(
      $.redefines_clause,
      $.external_clause,
      $.global_clause,
      $.picture_clause,
      $.usage_clause,
      $.sign_clause,
      $.occurs_clause,
      $.justified_clause,
      $.synchronized_clause,
      $.blank_clause,
      $.based_clause,
      $.value_clause,
      $.renames_clause,
      $.any_length_clause,
      $.error,
    ),

    redefines_clause: $ => seq($._REDEFINES, $._identifier),

    // --- references and arithmetic expressions (_identifier ... _arith_x)
    // still to be written here, then external_clause onwards.
