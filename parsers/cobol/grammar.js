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

// Binding levels, loosest first.
const PREC = {
  exp_sign: 1,
  exp_add: 2,
  exp_mul: 3,
  exp_pow: 4,
  and_or: 1,
  not: 2,
  calc_add: 2,
  calc_mul: 3,
  calc_pow: 4,
  calc_sign: 5,
  class_test: 1,
  declaratives_end: 1,
  declaratives_content_end: 2,
  plain_literal: 1,
  condition_end: 1,
  calc_paren: 2,
};

// A user-defined word: digits and hyphens may lead, a letter must follow.
const WORD_PATTERN = /([0-9][0-9-]*)?[A-Za-z][A-Za-z0-9-]*/;

// Keyword tokens in symbol order, in runs between the figurative-constant
// spelling rules. Where a keyword and a user word match the same text, the
// token defined first wins, so the word token stands among them: the
// keywords before it win over a word of their text, those after it
// (WORDS to YYYYMMDD and the last run) lose to it.
const KEYWORDS_1 = [
  '_WRITE', '_ACCEPT', '_ACCESS', '_ADD', '_ADDRESS', '_ADVANCING', '_AFTER', '_ALL',
  '_ALLOCATE', '_ALPHABET', '_ALPHABETIC', '_ALPHABETIC_LOWER', '_ALPHABETIC_UPPER',
  '_ALPHANUMERIC', '_ALPHANUMERIC_EDITED', '_ALSO', '_ALTER', '_ALTERNATE', '_AND', '_ANY',
  '_APPLY', '_ARE', '_AREA', '_AREAS', '_ARGUMENT_NUMBER', '_ARGUMENT_VALUE', '_AS',
  '_ASCENDING', '_ASSIGN', '_AT', '_AUTO', '_AUTOMATIC', '_BACKGROUND_COLOR', '_BASED',
  '_BEFORE', '_BELL', '_BINARY', '_BINARY_C_LONG', '_BINARY_CHAR', '_BINARY_DOUBLE',
  '_BINARY_LONG', '_BINARY_SHORT', '_BLANK', '_BLANK_LINE', '_BLANK_SCREEN', '_BLINK',
  '_BLOCK', '_BOTTOM', '_BY', '_BYTE_LENGTH', '_CALL', '_CANCEL', '_CHAINING', '_CHARACTER',
  '_CHARACTERS', '_CLASS', '_CLASS_NAME', '_COPY', '_CLOSE', '_CLOSE_NOFEED', '_CODE_SET',
  '_COLLATING', '_COLUMN', '_COLUMNS', '_COMMA', '_COMMAND_LINE', '_COMMITMENT_CONTROL',
  '_COMMON', '_COMP', '_COMPUTE', '_COMP_1', '_COMP_2', '_COMP_3', '_COMP_4', '_COMP_5',
  '_COMP_X', '_CONCATENATE_FUNC', '_CONFIGURATION', '_CONSTANT', '_CONTAINS', '_CONTENT',
  '_CONTINUE', '_CONTROL', '_CONVERTING', '_CORE_INDEX', '_CORRESPONDING', '_COUNT', '_CRT',
  '_CURRENCY', '_CURRENT_DATE_FUNC', '_CURSOR', '_CYCLE', '_CYL_OVERFLOW', '_DATA', '_DATE',
  '_DAY', '_DAY_OF_WEEK', '_DEBUGGING', '_DECIMAL_POINT', '_DECLARATIVES', '_DEFAULT',
  '_DELETE', '_DELIMITED', '_DELIMITER', '_DEPENDING', '_DESCENDING', '_DISK', '_DISPLAY',
  '_DIVIDE', '_DIVISION', '_DOWN', '_DUPLICATES', '_DYNAMIC', '_EBCDIC', '_ELSE', '_END',
  '_END_ACCEPT', '_END_ADD', '_END_CALL', '_END_COMPUTE', '_END_DELETE', '_END_DISPLAY',
  '_END_DIVIDE', '_END_EVALUATE', '_END_IF', '_END_MULTIPLY', '_END_OF_PAGE', '_END_PERFORM',
  '_END_PROGRAM', '_END_READ', '_END_RETURN', '_END_REWRITE', '_END_SEARCH', '_END_START',
  '_END_STRING', '_END_SUBTRACT', '_END_UNSTRING', '_END_WRITE', '_ENTRY', '_ENVIRONMENT',
  '_ENVIRONMENT_NAME', '_ENVIRONMENT_VALUE', '_EOL', '_EOP', '_EOS', '_EQUAL', '_ERASE',
  '_ERROR', '_ESCAPE', '_EVALUATE', '_EVENT_STATUS', '_EXCEPTION', '_EXCLUSIVE', '_EXIT',
  '_EXTEND', '_EXTERNAL', '_FD', '_FILE_CONTROL', '_FILE_ID', '_FILLER', '_FIRST', '_FOOTING',
  '_FOR', '_FOREGROUND_COLOR', '_FOREVER', '_FORMS_OVERLAY', '_FROM', '_FULL', '_FUNCTION',
  '_GIVING', '_GLOBAL', '_GO', '_GOBACK', '_GREATER', '_HIGHLIGHT',
];

const KEYWORDS_2 = [
  '_IDENTIFICATION', '_IF', '_IGNORE', '_IGNORING', '_IN', '_INDEX', '_INDEXED', '_INITIALIZE',
  '_INITIALIZED', '_INPUT', '_INPUT_OUTPUT', '_INSPECT', '_INTO', '_INTRINSIC', '_INVALID',
  '_IS', '_I_O', '_I_O_CONTROL', '_JUST', '_JUSTIFIED', '_KEY', '_LABEL', '_LEADING', '_LEFT',
  '_LENGTH', '_LESS', '_LINAGE', '_LINAGE_COUNTER', '_LINE', '_LINES', '_LINKAGE', '_LOCALE',
  '_LOCALE_DT_FUNC', '_LOCAL_STORAGE', '_LOCK', '_LOWER_CASE_FUNC', '_LOWLIGHT',
];

const KEYWORDS_3 = [
  '_MANUAL', '_MEMORY', '_MERGE', '_MNEMONIC_NAME', '_MODE', '_MOVE', '_MULTIPLE', '_MULTIPLY',
  '_NATIONAL', '_NATIONAL_EDITED', '_NATIVE', '_NEGATIVE', '_NEXT', '_NO', '_NOMINAL', '_NOT',
  '_NUMERIC', '_NUMERIC_EDITED', '_NUMVALC_FUNC', '_OBJECT_COMPUTER', '_OCCURS', '_OF', '_OFF',
  '_OMITTED', '_ON', '_ONLY', '_OPEN', '_OPTIONAL', '_OR', '_ORDER', '_ORGANIZATION', '_OTHER',
  '_OUTPUT', '_OVERFLOW', '_OVERLINE', '_PACKED_DECIMAL', '_PADDING', '_PAGE', '_PARAGRAPH',
  '_PERFORM', '_PIC', '_PICTURE', '_POINTER', '_POSITION', '_POSITIVE', '_PREVIOUS',
  '_PRINTER', '_PROCEDURE', '_PROCEED', '_PROGRAM', '_PROGRAM_ID', '_PROGRAM_POINTER',
  '_PROMPT',
];

const KEYWORDS_4 = [
  '_RANDOM', '_READ', '_RECORD', '_RECORDING', '_RECORDS', '_REDEFINES', '_REEL', '_REFERENCE',
  '_RELATIVE', '_RELEASE', '_REMAINDER', '_REMOVAL', '_RENAMES', '_REPLACING', '_REPORT',
  '_REPORTING', '_REPORTS', '_REPOSITORY', '_REQUIRED', '_RESERVE', '_RETURN', '_RETURNING',
  '_REVERSE_FUNC', '_REVERSE_VIDEO', '_REWIND', '_REWRITE', '_RIGHT', '_ROUNDED', '_RUN',
  '_SAME', '_SCREEN', '_SCROLL', '_SD', '_SEARCH', '_SECTION', '_SEGMENT_LIMIT', '_SELECT',
  '_SENTENCE', '_SEPARATE', '_SEQUENCE', '_SEQUENTIAL', '_SET', '_SHARING', '_SIGN', '_SIGNED',
  '_SIGNED_INT', '_SIGNED_LONG', '_SIGNED_SHORT', '_SIZE', '_SORT', '_SORT_MERGE', '_SOURCE',
  '_SOURCE_COMPUTER',
];

const KEYWORDS_5 = [
  '_SPECIAL_NAMES', '_STANDARD', '_STANDARD_1', '_STANDARD_2', '_START', '_STATUS', '_STOP',
  '_STRING', '_SUBSTITUTE_FUNC', '_SUBSTITUTE_CASE_FUNC', '_SUBTRACT', '_SUPPRESS',
  '_SYMBOLIC', '_SYNC', '_SYNCHRONIZED', '_TALLYING', '_TAPE', '_TEST', '_THAN', '_THEN',
  '_THRU', '_TIME', '_TIMES', '_TO', '_FALSE', '_FILE', '_INITIAL',
];

const KEYWORDS_6 = [
  '_TRUE', '_TOP', '_TRACKS', '_TRAILING', '_TRIM_FUNCTION', '_UNDERLINE', '_UNIT',
  '_UNSIGNED', '_UNSIGNED_INT', '_UNSIGNED_LONG', '_UNSIGNED_SHORT', '_UNSTRING', '_UNTIL',
  '_UP', '_UPDATE', '_UPON', '_UPON_ARGUMENT_NUMBER', '_UPON_COMMAND_LINE',
  '_UPON_ENVIRONMENT_NAME', '_UPON_ENVIRONMENT_VALUE', '_UPPER_CASE_FUNC', '_USAGE', '_USE',
  '_USING', '_VALUE', '_VALUES', '_VARYING', '_WAIT', '_WHEN', '_WHEN_COMPILED_FUNC',
  '_WHEN_OTHER', '_WITH', '_WORD', '_WORDS', '_WORKING_STORAGE', '_YYYYDDD', '_YYYYMMDD',
];

const KEYWORDS_7 = [
  '_DATE_WRITTEN', '_DATE_COMPILED', '_SECURITY', '_INSTALLATION', '_AUTHOR', '_COMPUTATIONAL',
  '_NOT_EQUAL', '_NOT_LESS', '_NOT_GREATER',
];

const CONDITION_TOKENS = [
  'NOT_OMITTED', 'NOT_NUMERIC', 'NOT_ALPHABETIC', 'NOT_ALPHABETIC_LOWER',
  'NOT_ALPHABETIC_UPPER', 'NOT_CLASS_NAME', 'NOT_POSITIVE', 'NOT_NEGATIVE', 'NOT_ZERO',
  'AND_LT', 'AND_LE', 'AND_GT', 'AND_GE', 'AND_EQ', 'AND_NE', 'OR_LT', 'OR_LE', 'OR_GT',
  'OR_GE', 'OR_EQ', 'OR_NE',
];

const KEYWORD_NODES = [
  'ADVANCING', 'AFTER', 'ALL', 'ALPHABETIC', 'ALPHABETIC_LOWER', 'ALPHABETIC_UPPER',
  'ALPHANUMERIC', 'ALPHANUMERIC_EDITED', 'ALSO', 'AND', 'ANY', 'ARGUMENT_NUMBER',
  'ARGUMENT_VALUE', 'ASCENDING', 'AUTO', 'AUTOMATIC', 'BACKGROUND_COLOR', 'BEFORE', 'BELL',
  'BINARY', 'BINARY_C_LONG', 'BINARY_CHAR', 'BINARY_DOUBLE', 'BINARY_LONG', 'BINARY_SHORT',
  'BLANK_LINE', 'BLANK_SCREEN', 'BLINK', 'BY', 'CHAINING', 'CHARACTERS', 'CLASS_NAME',
  'COLUMNS', 'COMMAND_LINE', 'COMP', 'COMP_1', 'COMP_2', 'COMP_3', 'COMP_4', 'COMP_5',
  'COMP_X', 'CONCATENATE_FUNC', 'CORRESPONDING', 'CRT', 'CURRENT_DATE_FUNC', 'CYCLE', 'DATE',
  'DAY', 'DAY_OF_WEEK', 'DEFAULT', 'DELIMITED', 'DESCENDING', 'DISK', 'DISPLAY', 'DOWN',
  'DUPLICATES', 'DYNAMIC', 'EBCDIC', 'END_ACCEPT', 'END_ADD', 'END_CALL', 'END_COMPUTE',
  'END_DELETE', 'END_DISPLAY', 'END_DIVIDE', 'END_EVALUATE', 'END_IF', 'END_MULTIPLY',
  'END_PERFORM', 'END_READ', 'END_RETURN', 'END_REWRITE', 'END_SEARCH', 'END_START',
  'END_STRING', 'END_SUBTRACT', 'END_UNSTRING', 'END_WRITE', 'ENVIRONMENT',
  'ENVIRONMENT_VALUE', 'EOL', 'EOS', 'ERASE', 'ESCAPE', 'EXCLUSIVE', 'EXTEND', 'EXTERNAL',
  'FD', 'FILE_ID', 'FILLER', 'FIRST', 'FOREGROUND_COLOR', 'FOREVER', 'FULL', 'GLOBAL',
  'HIGHLIGHT', 'HIGH_VALUE', 'IGNORE', 'INDEX', 'INDEXED', 'INITIALIZED', 'INPUT', 'I_O',
  'KEY', 'LEADING', 'LEFT', 'LENGTH', 'LINE', 'LINES', 'LITERAL', 'LOCALE_DT_FUNC', 'LOCK',
  'LOWER_CASE_FUNC', 'LOWLIGHT', 'LOW_VALUE', 'MANUAL', 'MNEMONIC_NAME', 'NATIONAL',
  'NATIONAL_EDITED', 'NATIVE', 'NEGATIVE', 'NEXT', 'NO', 'NOT', 'NUMERIC', 'NUMERIC_EDITED',
  'NUMVALC_FUNC', 'OFF', 'OMITTED', 'ON', 'ONLY', 'OPTIONAL', 'OR', 'OUTPUT', 'OVERLINE',
  'PACKED_DECIMAL', 'PAGE', 'PARAGRAPH', 'PERFORM', 'POINTER', 'POSITION', 'POSITIVE',
  'PREVIOUS', 'PRINTER', 'PROCEDURE', 'PROCEED', 'PROGRAM', 'PROGRAM_POINTER', 'PROMPT',
  'QUOTE', 'RANDOM', 'READ', 'RECORD', 'REEL', 'REFERENCE', 'RELATIVE', 'REMOVAL', 'REQUIRED',
  'REVERSE_FUNC', 'REVERSE_VIDEO', 'REWIND', 'RIGHT', 'ROUNDED', 'SCROLL', 'SD', 'SECTION',
  'SEPARATE', 'SEQUENTIAL', 'SIGNED', 'SIGNED_INT', 'SIGNED_LONG', 'SIGNED_SHORT', 'SIZE',
  'SORT', 'SORT_MERGE', 'SOURCE', 'SPACE', 'STANDARD', 'STANDARD_1', 'STANDARD_2',
  'SUBSTITUTE_FUNC', 'SUBSTITUTE_CASE_FUNC', 'SUPPRESS', 'THRU', 'TIME', 'TO', 'FALSE', 'FILE',
  'TOK_NULL', 'TRUE', 'TRAILING', 'TRIM_FUNCTION', 'UNDERLINE', 'UNIT', 'UNSIGNED',
  'UNSIGNED_INT', 'UNSIGNED_LONG', 'UNSIGNED_SHORT', 'UP', 'UPDATE', 'UPON', 'UPPER_CASE_FUNC',
  'USING', 'VALUE', 'VARYING', 'WAIT', 'WHEN_COMPILED_FUNC', 'WORD', 'WORDS', 'YYYYDDD',
  'YYYYMMDD', 'ZERO', 'ZEROS', 'COMPUTATIONAL',
];

// Keywords whose text is not derived from the name.
const SPECIAL_SPELLINGS = {
  _CORRESPONDING: ci('CORR') + '(' + ci('ESPONDING') + ')?',
  _END_PROGRAM: ci('END') + BLANKS + ci('PROGRAM'),
  _WHEN_OTHER: ci('WHEN') + BLANKS_OR_LF + ci('OTHER'),
  _EOP: ci('EOP') + '|' + ci('AT') + BLANKS_OR_LF + '(' + ci('EOP') + '|' + ci('END-OF-PAGE') + ')',
  _THRU: ci('THRU') + '|' + ci('THROUGH'),
  _MNEMONIC_NAME: ci('SW-') + '[0-9]',
  _NOT_EQUAL: '!=|' + ci('NOT') + BLANKS + '(=|' + ci('EQUAL') + ')',
  _NOT_LESS: ci('NOT') + BLANKS + '(<|' + ci('LESS') + ')',
  _NOT_GREATER: ci('NOT') + BLANKS + '(>|' + ci('GREATER') + ')',
};

function conditionSpelling(name) {
  const [head, ...rest] = name.split('_');
  const tail = rest.join('_');
  if (head === 'NOT') return ci('NOT') + BLANKS + ci(spelling('_' + tail));
  const conj = ci(head) + BLANKS;
  const to = '(' + BLANKS + ci('TO') + ')?';
  switch (tail) {
    case 'EQ': return conj + '(=|' + ci('EQUAL') + to + ')';
    case 'NE': return conj + '(!=|' + ci('NOT') + BLANKS + ci('EQUAL') + to + ')';
    case 'LT': return conj + '(<|' + ci('LESS') + BLANKS + ci('THAN') + ')';
    case 'GT': return conj + '(>|' + ci('GREATER') + BLANKS + ci('THAN') + ')';
    case 'LE': return conj + '(<=|' + ci('NOT') + BLANKS + '(>|' + ci('GREATER') + BLANKS + ci('THAN') + '))';
    case 'GE': return conj + '(>=|' + ci('NOT') + BLANKS + '(<|' + ci('LESS') + BLANKS + ci('THAN') + '))';
  }
  throw new Error('unknown condition token ' + name);
}

function keywordRules(names) {
  const rules = {};
  for (const name of names) {
    const text = SPECIAL_SPELLINGS[name] || ci(spelling(name));
    const pattern = new RegExp(text);
    rules[name] = name === '_WORD' ? $ => WORD_PATTERN : $ => pattern;
  }
  return rules;
}

function conditionRules(names) {
  const rules = {};
  for (const name of names) {
    const pattern = new RegExp(conditionSpelling(name));
    rules[name] = $ => pattern;
  }
  return rules;
}

function keywordNodeRules(names) {
  const rules = {};
  for (const name of names) rules[name] = $ => $['_' + name];
  return rules;
}

// Spellings of a figurative constant: lower, capitalised or upper case.
function forms(word) {
  return [word.toLowerCase(), word[0].toUpperCase() + word.slice(1).toLowerCase(), word.toUpperCase()];
}

function pairForms(first) {
  const out = [];
  for (const plural of ['', 's']) {
    for (const a of forms(first)) {
      for (const b of forms('value')) {
        const s = plural && (b === 'VALUE' ? 'S' : 's');
        out.push(a + '-' + b + s);
      }
    }
  }
  return out;
}

function pluralForms(word) {
  const out = [];
  const [lower, cap, upper] = forms(word);
  out.push(lower, upper, cap, lower + 's', upper + 'S', cap + 's');
  return out;
}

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

  conflicts: $ => [
    [$.qualified_word, $.allocate_statement],
  ],

  extras: $ => [
    $.comment,
    $._WHITE_SPACES,
    $._LINE_PREFIX_COMMENT,
    $._LINE_SUFFIX_COMMENT,
    $._LINE_COMMENT_ALIAS,
    // Listed as well so that the token keeps its own name: the comment line
    // shows as `comment` through the alias rule above, and every state
    // already shifts it into that rule, so this adds no action.
    $._LINE_COMMENT,
    $.copy_statement,
  ],

  rules: {
    start: $ => repeat($.program_definition),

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

    // A "(" after the name begins its subscripts or reference modifier.
    _identifier: $ => prec.right(seq($.qualified_word, optional($.subref), optional($.refmod))),

    qualified_word: $ => seq($.WORD, repeat(seq($._in_of, $.WORD))),

    _in_of: $ => choice($._IN, $._OF),

    subref: $ => seq('(', $._exp_list, ')'),

    refmod: $ => seq('(', $._exp, ':', optional($._exp), ')'),

    _exp_list: $ => repeat1($._exp),

    _exp: $ => choice($._arith_x, $._binary_exp, $._unary_exp, seq('(', $._exp, ')')),

    _binary_exp: $ => choice($.add_exp, $.sub_exp, $.mul_exp, $.div_exp, $.pow_exp),

    _unary_exp: $ => choice($.positive_exp, $.negative_exp),

    // A prefix sign takes every binary operation after it.
    positive_exp: $ => prec.right(PREC.exp_sign, seq('+', field('value', $._exp))),
    negative_exp: $ => prec.right(PREC.exp_sign, seq('-', field('value', $._exp))),

    add_exp: $ => prec.left(PREC.exp_add, seq(field('left', $._exp), '+', field('right', $._exp))),
    sub_exp: $ => prec.left(PREC.exp_add, seq(field('left', $._exp), '-', field('right', $._exp))),
    mul_exp: $ => prec.left(PREC.exp_mul, seq(field('left', $._exp), '*', field('right', $._exp))),
    div_exp: $ => prec.left(PREC.exp_mul, seq(field('left', $._exp), '/', field('right', $._exp))),
    pow_exp: $ => prec.left(PREC.exp_pow, seq(field('left', $._exp), '^', field('right', $._exp))),

    _arith_x: $ => choice(
      seq(
        optional(seq($.LENGTH, optional($._OF))),
        choice($._basic_literal, $._identifier, $.function_),
      ),
      $.linage_counter,
    ),

    external_clause: $ => seq(optional($._IS), $.EXTERNAL, optional(seq($._AS, $._LITERAL))),

    global_clause: $ => seq(optional($._IS), $.GLOBAL),

    picture_clause: $ => seq(
      choice($._PIC, $._PICTURE), optional($._IS), $._picture_string,
    ),

    _picture_string: $ => choice(
      $.picture_x, $.picture_n, $.picture_9, $.picture_a, $.picture_edit,
    ),

    picture_x: $ => /[Xx]+(\([0-9]+\))?/,
    picture_n: $ => /[Nn]+(\([0-9]+\))?/,

    picture_9: $ => choice($._picture_9_z, $._picture_9_v_1, $._picture_9_v_2),

    _picture_9_z: $ => /[Ss]?9+(\([0-9]+\))?[Zz]+(\([0-9]+\))?/,
    _picture_9_v_1: $ => /[Ss]?([9Pp](\([0-9]+\))?)+([Vv]([9Pp](\([0-9]+\))?)*)?/,
    _picture_9_v_2: $ => /[Ss]?[Vv]([9Pp](\([0-9]+\))?)*/,

    picture_a: $ => /[Aa]+(\([0-9]+\))?/,

    // Units of edit characters, each unit optionally after periods; "CR"
    // and "DB" are units of their own. Never ends with a period.
    picture_edit: $ => /(\.*([$()*+,\-\/0-9<>ABPVWXZabpvwxz]|[Cc][Rr]|[Dd][Bb]))+/,

    usage_clause: $ => seq(optional(seq($._USAGE, optional($._IS))), $._usage),

    _usage: $ => choice(
      $.BINARY, $.COMP, $.COMP_1, $.COMP_2, $.COMP_3, $.COMP_4, $.COMP_5, $.COMP_X,
      $.COMPUTATIONAL, $.DISPLAY, $.INDEX, $.NATIONAL, $.PACKED_DECIMAL, $.POINTER,
      $.PROGRAM_POINTER, $.SIGNED_SHORT, $.SIGNED_INT, $.SIGNED_LONG,
      $.UNSIGNED_SHORT, $.UNSIGNED_INT, $.UNSIGNED_LONG,
      seq(
        choice($.BINARY_CHAR, $.BINARY_SHORT, $.BINARY_LONG, $.BINARY_DOUBLE, $.BINARY_C_LONG),
        optional(choice($.SIGNED, $.UNSIGNED)),
      ),
    ),

    sign_clause: $ => seq(
      optional($._SIGN), optional($._IS), choice($.LEADING, $.TRAILING),
      optional(seq($.SEPARATE, optional($._CHARACTER))),
    ),

    occurs_clause: $ => seq(
      $._OCCURS, field('num', $.integer),
      optional(field('to', seq($._TO, $.integer))),
      optional($._TIMES),
      optional(field('depending', seq($._DEPENDING, optional($._ON), $.qualified_word))),
      optional(field('key_spec', $.occurs_key_spec)),
    ),

    occurs_key_spec: $ => choice(
      seq(repeat1($.occurs_key), optional($.occurs_indexed)),
      seq($.occurs_indexed, repeat($.occurs_key)),
    ),

    occurs_key: $ => seq(
      choice($.ASCENDING, $.DESCENDING), optional($._KEY), optional($._IS),
      field('keys', repeat1($.qualified_word)),
    ),

    occurs_indexed: $ => seq($._INDEXED, optional($._BY), repeat1($.WORD)),

    justified_clause: $ => seq(choice($._JUST, $._JUSTIFIED), optional($.RIGHT)),

    synchronized_clause: $ => seq(
      choice($._SYNC, $._SYNCHRONIZED), optional(choice($.LEFT, $.RIGHT)),
    ),

    blank_clause: $ => seq($._BLANK, optional($._WHEN), $._ZERO),

    based_clause: $ => $._BASED,

    // Further literals after the values are more values, not the entry's
    // trailing literal.
    value_clause: $ => prec.right(seq(
      choice($._VALUE, $._VALUES), optional(choice($._IS, $._ARE)),
      repeat1($.value_item),
      optional($._WHEN), optional($._SET), optional($._TO),
      optional(seq($._FALSE, optional($._IS), field('when_set_to_false', $._literal))),
    )),

    value_item: $ => seq($._literal, optional(seq($.THRU, $._literal))),

    renames_clause: $ => seq(
      $._RENAMES, $.qualified_word, optional(seq($._THRU, $.qualified_word)),
    ),

    any_length_clause: $ => seq($._ANY, $._LENGTH),

    report_section: $ => 'report_section',
    screen_section: $ => 'screen_section',

    local_storage_section: $ => seq($._LOCAL_STORAGE, $._SECTION, '.', $.record_description_list),
    linkage_section: $ => seq($._LINKAGE, $._SECTION, '.', $.record_description_list),

    procedure_division: $ => seq(
      $._PROCEDURE, $._DIVISION,
      optional($.procedure_using_chaining),
      optional($.procedure_returning),
      '.',
      optional($.procedure_declaratives),
      optional($._procedure_division_contenet),
    ),

    procedure_using_chaining: $ => seq(choice($.CHAINING, $.USING), repeat($.procedure_param)),

    procedure_param: $ => seq(
      optional($.procedure_type), optional($.size), optional($.OPTIONAL), $._WORD,
    ),

    procedure_type: $ => seq(optional($._BY), choice($.REFERENCE, $.VALUE)),

    size: $ => choice(
      seq($.SIZE, optional($._IS), choice($.AUTO, $.DEFAULT, $.integer)),
      seq($.UNSIGNED, $.SIZE, optional($._IS), $.integer),
    ),

    procedure_returning: $ => seq($._RETURNING, $._WORD),

    procedure_declaratives: $ => seq(
      $._DECLARATIVES, '.',
      optional($._procedure_division_declaratives_content),
      $._END, $._DECLARATIVES, '.',
    ),

    _procedure_division_headers: $ => repeat1(choice($.section_header, $.paragraph_header)),

    // Inside the declaratives, END after an end marker closes them.
    _procedure_division_statements_before_header: $ => prec(PREC.declaratives_end, seq(
      repeat($._procedure_division_statement), $._end_statement,
    )),

    _procedure_division_contenet: $ => seq(
      optional($._procedure_division_headers),
      choice(
        seq(
          repeat1(seq($._procedure_division_statements_before_header, $._procedure_division_headers)),
          repeat($._procedure_division_statement),
        ),
        repeat1($._procedure_division_statement),
      ),
    ),

    _procedure_division_declaratives_content: $ => prec(PREC.declaratives_content_end, seq(
      optional($._procedure_division_headers),
      choice(
        seq(
          repeat1(seq($._procedure_division_statements_before_header, $._procedure_division_headers)),
          optional($._procedure_division_statements_before_header),
        ),
        $._procedure_division_statements_before_header,
      ),
    )),

    _procedure_division_statement: $ => choice($._statement, $._end_statement, $._start_handler),

    section_header: $ => seq(
      field('name', choice($._WORD, $.integer)), $._SECTION, optional($._LITERAL), '.',
    ),

    paragraph_header: $ => seq(field('name', choice($._WORD, $.integer)), '.'),

    end_program: $ => seq($._END_PROGRAM, $.program_name, '.'),

    _statement: $ => choice(
      $.start_statement,
      $.stop_statement,
      $.accept_statement,
      $.add_statement,
      $.allocate_statement,
      $.alter_statement,
      $.call_statement,
      $.cancel_statement,
      $.close_statement,
      $.compute_statement,
      $.continue_statement,
      $.delete_statement,
      $.display_statement,
      $.divide_statement,
      $.exit_statement,
      $.goback_statement,
      $.goto_statement,
      $.initialize_statement,
      $.inspect_statement,
      $.merge_statement,
      $.move_statement,
      $.multiply_statement,
      $.open_statement,
      $.perform_statement_call_proc,
      $.read_statement,
      $.release_statement,
      $.return_statement,
      $.rewrite_statement,
      $.search_statement,
      $.set_statement,
      $.sort_statement,
      $.string_statement,
      $.subtract_statement,
      $.unstring_statement,
      $.use_statement,
      $.write_statement,
      $.next_sentence_statement,
    ),

    _end_statement: $ => choice(
      $.period,
      $.END_ACCEPT, $.END_ADD, $.END_CALL, $.END_COMPUTE, $.END_DELETE,
      $.END_DISPLAY, $.END_DIVIDE, $.END_EVALUATE, $.END_IF, $.END_MULTIPLY,
      $.END_PERFORM, $.END_READ, $.END_RETURN, $.END_REWRITE, $.END_SEARCH,
      $.END_START, $.END_STRING, $.END_SUBTRACT, $.END_UNSTRING, $.END_WRITE,
    ),

    period: $ => '.',

    _start_handler: $ => choice(
      $.on_size_error,
      $.not_on_size_error,
      $.on_exception,
      $.on_overflow,
      $.not_on_exception,
      $.not_on_overflow,
      $.evaluate_header,
      $.when,
      $.when_other,
      $.if_header,
      $.else_if_header,
      $.else_header,
      $.perform_statement_loop,
      $.at_end,
      $.not_at_end,
      $.eop,
      $.not_eop,
      $.invalid_key,
      $.not_invalid_key,
    ),

    copy_statement: $ => seq(
      $._COPY,
      optional(field('book', choice($.string, $.WORD))),
      optional(field('lib_name', seq($._in_of, choice($.string, $.WORD)))),
      optional(field('supress', $.SUPPRESS)),
      optional($.replacing_clause),
      '.',
    ),

    replacing_clause: $ => seq(
      optional(field('leading_or_trailing', choice($.LEADING, $.TRAILING))),
      field('x', choice($.string, $.WORD)),
      optional($._BY),
      field('by', choice($.string, $.WORD)),
    ),

    start_statement: $ => prec.right(seq($._START, field('file_name', $.WORD), optional($.start_key))),

    start_key: $ => seq(
      $._KEY,
      field('op', choice($.eq, $.ge, $.ne, $.gt, $.lt)),
      field('keys', repeat1($._identifier)),
    ),

    stop_statement: $ => prec.right(seq($._STOP, choice(
      seq($._RUN, optional(choice(
        field('giving', seq($._GIVING, $._x)),
        field('returning', seq($._RETURNING, $._x)),
      ))),
      field('x', $._simple_value),
    ))),

    accept_statement: $ => seq($._ACCEPT, $._accept_body),

    _accept_body: $ => choice(
      // AT right after the identifier begins the position phrase.
      prec.right(seq($._identifier, optional($.at_line_column), optional($.with_accp_attr))),
      seq($._identifier, $._FROM, field('from', choice(
        seq($.DATE, optional($.YYYYMMDD)),
        seq($.DAY, optional($.YYYYDDD)),
        seq($.ESCAPE, $.KEY),
        $.ARGUMENT_NUMBER,
        $.ARGUMENT_VALUE,
        $.COLUMNS,
        $.COMMAND_LINE,
        $.DAY_OF_WEEK,
        $.ENVIRONMENT,
        $.ENVIRONMENT_VALUE,
        $.LINES,
        $.MNEMONIC_NAME,
        $.TIME,
        $.WORD,
      ))),
    ),

    at_line_column: $ => choice(
      seq(optional($._AT), choice(
        seq($.line_number, optional($.column_number)),
        seq($.column_number, optional($.line_number)),
      )),
      seq($._AT, field('at', $._simple_value)),
    ),

    line_number: $ => seq($._LINE, optional($.number), $._id_or_lit),

    column_number: $ => choice(
      seq($._COLUMN, optional(field('column_x', $.number)), field('column_y', $._id_or_lit)),
      seq($._POSITION, optional(field('position_x', $.number)), field('position_y', $._id_or_lit)),
    ),

    with_accp_attr: $ => seq($._WITH, repeat1(choice(
      $.AUTO, $.BELL, $.BLINK, $.FULL, $.HIGHLIGHT, $.LOWLIGHT, $.OVERLINE, $.PROMPT,
      $.REQUIRED, $.REVERSE_VIDEO, $.UNDERLINE, $.UPDATE,
      seq(choice($.BACKGROUND_COLOR, $.FOREGROUND_COLOR), optional($._IS), $._num_or_id_or_lit),
      seq($.SCROLL, choice($.DOWN, $.UP),
        optional(seq(optional($.BY), $._num_or_id_or_lit, choice($.LINE, $.LINES)))),
    ))),

    add_statement: $ => seq($._ADD, $._add_body),

    _add_body: $ => choice(
      seq(
        field('from', repeat1($._x)),
        choice(
          seq($._TO, field('to', repeat1($.arithmetic_x))),
          seq($._GIVING, field('giving', repeat1($.arithmetic_x))),
          seq(field('to', seq($._TO, $._x)), $._GIVING, field('giving', repeat1($.arithmetic_x))),
        ),
      ),
      seq(
        $.CORRESPONDING, field('from', $._identifier), $._TO,
        field('to', seq($._identifier, optional($.ROUNDED))),
      ),
    ),

    on_size_error: $ => seq($._ON, $._SIZE, $._ERROR),
    not_on_size_error: $ => seq($._NOT, $._ON, $._SIZE, $._ERROR),

    allocate_statement: $ => seq(
      $._ALLOCATE,
      choice(field('x', $.WORD), seq(field('x', $.expr), $.CHARACTERS)),
      optional(field('initialized', $.INITIALIZED)),
      optional(field('returning', seq($._RETURNING, $._target_x))),
    ),

    alter_statement: $ => seq($._ALTER, repeat1($.alter_option)),

    alter_option: $ => seq(
      field('proc_name', $._id_or_lit), $.TO, optional(seq($.PROCEED, $.TO)),
      field('to', $._id_or_lit),
    ),

    call_statement: $ => $._call_header,

    _call_header: $ => prec.right(seq(
      $._CALL, field('x', $._id_or_lit_or_func),
      optional(field('using', seq($._USING, repeat1($._call_param)))),
      optional(field('returning', seq($._RETURNING, $._identifier))),
    )),

    _call_param: $ => choice($.call_param_omitted, $.call_param_arg),
    call_param_omitted: $ => seq(optional($._call_type), $._OMITTED),
    call_param_arg: $ => seq(optional($._call_type), optional($._size_option), $._x),
    _call_type: $ => choice($.by_reference, $.by_content, $.by_value),
    by_reference: $ => seq(optional($._BY), $._REFERENCE),
    by_content: $ => seq(optional($._BY), $._CONTENT),
    by_value: $ => seq(optional($._BY), $._VALUE),
    _size_option: $ => choice($.size_is_auto, $.size_is_default, $.unsigned_size_is, $.size_is),
    size_is_auto: $ => seq($._SIZE, optional($._IS), $._AUTO),
    size_is_default: $ => seq($._SIZE, optional($._IS), $._DEFAULT),
    unsigned_size_is: $ => seq($._UNSIGNED, $._SIZE, optional($._IS), $.integer),
    size_is: $ => seq($._SIZE, optional($._IS), $.integer),

    on_exception: $ => seq(optional($._ON), $._EXCEPTION),
    on_overflow: $ => seq(optional($._ON), $._OVERFLOW),
    not_on_exception: $ => seq($._NOT, optional($._ON), $._EXCEPTION),
    not_on_overflow: $ => seq($._NOT, optional($._ON), $._OVERFLOW),

    // ALL directly after CANCEL is the statement's own ALL.
    cancel_statement: $ => prec.right(seq(
      $._CANCEL, optional(field('all', $.ALL)), repeat($._id_or_lit),
    )),

    close_statement: $ => seq($._CLOSE, repeat1($.close_arg)),

    compute_statement: $ => seq(
      $._COMPUTE, field('left', repeat1($.arithmetic_x)),
      choice('=', $._EQUAL), field('right', $.expr),
    ),

    close_arg: $ => prec.right(seq(field('file_handler', $.WORD), optional($.close_option))),

    close_option: $ => choice(
      seq(choice($.REEL, $.UNIT), optional($._close_removal)),
      seq(optional($._WITH), choice($.LOCK, seq($.NO, $.REWIND))),
    ),

    _close_removal: $ => seq(optional($._FOR), $.REMOVAL),

    continue_statement: $ => $._CONTINUE,

    delete_statement: $ => prec.right(seq(
      $._DELETE, field('file_name', $.WORD), optional(choice($._RECORD, $._RECORDS)),
    )),

    display_statement: $ => seq($._DISPLAY, $._display_body),

    _display_body: $ => choice(
      // AT right after the operands begins the position phrase.
      prec.right(seq(
        repeat1($._x),
        optional($.at_line_column),
        optional(seq($.UPON, choice($._WORD, $.CRT, $.MNEMONIC_NAME, $.PRINTER))),
        optional($.with_clause),
      )),
      seq($._id_or_lit, choice(
        $._UPON_ARGUMENT_NUMBER,
        $._UPON_COMMAND_LINE,
        $._UPON_ENVIRONMENT_NAME,
        $._UPON_ENVIRONMENT_VALUE,
      )),
    ),

    _id_or_lit: $ => choice($._identifier, $._literal),

    with_clause: $ => choice(
      seq($._WITH, repeat1($.disp_attr)),
      seq(optional($._WITH), $.NO, $.ADVANCING),
    ),

    disp_attr: $ => choice(
      $.BELL, $.BLANK_LINE, $.BLANK_SCREEN, $.BLINK, $.HIGHLIGHT, $.LOWLIGHT,
      $.OVERLINE, $.REVERSE_VIDEO, $.UNDERLINE,
      seq(choice($.BACKGROUND_COLOR, $.FOREGROUND_COLOR), optional($._IS), $._num_or_id_or_lit),
      seq($.ERASE, choice($.EOL, $.EOS)),
      seq($.SCROLL, choice($.DOWN, $.UP), optional($._IS), optional($.scroll_lines)),
    ),

    _num_or_id_or_lit: $ => choice($._identifier, $.number, $.ZERO),

    scroll_lines: $ => seq(optional($._BY), $._num_or_id_or_lit, optional($.line_or_lines)),

    line_or_lines: $ => choice($.LINE, $.LINES),

    divide_statement: $ => seq($._DIVIDE, $._divide_body),

    _divide_body: $ => seq(field('x', $._x), choice(
      seq($._INTO, field('into', repeat1($.arithmetic_x))),
      seq(
        choice(seq($._BY, field('by', $._x)), seq($._INTO, field('into', $._x))),
        $._GIVING,
        choice(
          field('giving', repeat1($.arithmetic_x)),
          seq(field('giving', $.arithmetic_x), $._REMAINDER, field('remainder', $.arithmetic_x)),
        ),
      ),
    )),

    // NOT after a subject or object stays in the header or clause.
    evaluate_header: $ => prec.right(seq(
      $._EVALUATE, $.evaluate_subject, repeat(seq(optional($._ALSO), $.evaluate_subject)),
    )),

    evaluate_subject: $ => choice($.FALSE, $.TRUE, $.expr),

    // Consecutive WHEN clauses form one node.
    when: $ => prec.right(repeat1(seq($._WHEN, $._evaluate_object_list))),

    _evaluate_object_list: $ => prec.right(seq(
      $._evaluate_object, repeat(seq(optional($._ALSO), $._evaluate_object)),
    )),

    _evaluate_object: $ => choice($.ANY, $.FALSE, $.TRUE, $.expr),

    when_other: $ => $._WHEN_OTHER,

    // A PERFORM after EXIT begins the next statement.
    exit_statement: $ => prec.left(seq(
      $._EXIT,
      optional(choice($.PARAGRAPH, $.PROGRAM, $.SECTION, seq($.PERFORM, optional($.CYCLE)))),
    )),

    goback_statement: $ => $._GOBACK,

    goto_statement: $ => prec.right(seq(
      $._GO, optional($._TO),
      optional(field('to', repeat1($.label))),
      optional(field('depending', seq($._DEPENDING, optional($._ON), $._identifier))),
    )),

    label: $ => choice(
      $.qualified_word,
      seq($._LITERAL, optional(seq($._in_of, $._LITERAL))),
    ),

    if_header: $ => seq($._IF, field('condition', $.expr), optional($._THEN)),

    // ELSE IF is one header.
    else_if_header: $ => seq($._ELSE, $._IF, field('condition', $.expr), optional($._THEN)),

    else_header: $ => prec(-1, $._ELSE),

    expr: $ => choice(
      $._expr_bool,
      prec(PREC.not, seq($.NOT, $.expr)),
      seq('(', $.expr, ')'),
      prec.left(PREC.and_or, seq($.expr, $.AND, $.expr)),
      prec.left(PREC.and_or, seq($.expr, $.OR, $.expr)),
    ),

    _expr_data: $ => $._x,

    _expr_calc: $ => choice(
      $._expr_data,
      $._expr_calc_binary,
      $._expr_calc_unary,
      // A parenthesised arithmetic expression stays one, so that an
      // operator or a relation may follow it: (A) * B, (A + 1) < B.
      prec(PREC.calc_paren, seq('(', $._expr_calc, ')')),
    ),

    _expr_calc_binary: $ => choice(
      prec.left(PREC.calc_add, seq($._expr_calc, choice('+', '-'), $._expr_calc)),
      prec.left(PREC.calc_mul, seq($._expr_calc, choice('*', '/', '**'), $._expr_calc)),
      prec.left(PREC.calc_pow, seq($._expr_calc, '^', $._expr_calc)),
    ),

    _expr_calc_unary: $ => prec(PREC.calc_sign, seq(choice('+', '-', '^'), $._expr_calc)),

    _expr_compare: $ => seq(
      $._expr_calc, $._comparator, $._expr_calc,
      repeat(seq(
        choice(
          $.AND_EQ, $.AND_NE, $.AND_LT, $.AND_LE, $.AND_GT, $.AND_GE,
          $.OR_EQ, $.OR_NE, $.OR_LT, $.OR_LE, $.OR_GT, $.OR_GE,
        ),
        $._expr_calc,
      )),
    ),

    _comparator: $ => choice($.eq, $.ne, $.lt, $.le, $.gt, $.ge),

    _expr_is: $ => seq($._expr_calc, optional($._IS), choice(
      $.POSITIVE, $.NEGATIVE, $.ZERO, $.NUMERIC, $.ALPHABETIC, $.ALPHABETIC_LOWER,
      $.ALPHABETIC_UPPER, $.OMITTED, $.CLASS_NAME,
      $.NOT_POSITIVE, $.NOT_NEGATIVE, $.NOT_ZERO, $.NOT_NUMERIC, $.NOT_ALPHABETIC,
      $.NOT_ALPHABETIC_LOWER, $.NOT_ALPHABETIC_UPPER, $.NOT_OMITTED, $.NOT_CLASS_NAME,
    )),

    // Where a NOT may follow the whole condition, it ends the condition
    // rather than negating a relation.
    _expr_bool: $ => choice(
      prec(PREC.condition_end, $._expr_calc), $._expr_compare, $._expr_is, $.is_class, $.is_not_class,
    ),

    // After a single operand a word or NOT continues a class test.
    is_class: $ => prec(PREC.class_test, seq(field('x', $._x), field('class', $.WORD))),
    is_not_class: $ => prec(PREC.class_test, seq(field('x', $._x), $._NOT, field('class', $.WORD))),

    eq: $ => seq(optional($._IS), choice('=', $._EQUAL), optional($._TO)),
    ge: $ => seq(optional($._IS), choice(
      '>=',
      seq($._NOT_LESS, optional($._THAN)),
      seq($._NOT, '<'),
      seq($._GREATER, optional($._THAN), optional($._OR), $._EQUAL, optional($._TO)),
    )),
    le: $ => seq(optional($._IS), choice(
      '<=',
      seq($._NOT_GREATER, optional($._THAN)),
      seq($._NOT, '>'),
      seq($._LESS, optional($._THAN), optional($._OR), $._EQUAL, optional($._TO)),
    )),
    ne: $ => seq(optional($._IS), $._NOT_EQUAL, optional($._TO)),
    gt: $ => seq(optional($._IS), choice(
      '>',
      seq($._GREATER, optional($._THAN)),
      seq($._NOT, '<='),
    )),
    lt: $ => seq(optional($._IS), choice(
      '<',
      seq($._LESS, optional($._THAN)),
      seq($._NOT, '>='),
    )),

    initialize_statement: $ => prec.right(seq(
      $._INITIALIZE,
      field('x', repeat1($._target_x)),
      optional(field('filler', seq(optional($._WITH), $.FILLER))),
      optional(field('value', choice($.all_to_value, $.initialize_category_to_value))),
      optional(field('replacing', seq($._REPLACING, repeat1($.initialize_replacing_item)))),
      optional(field('default', $.DEFAULT)),
    )),

    all_to_value: $ => seq($._ALL, optional($._TO), $._VALUE),

    initialize_category_to_value: $ => seq($._initialize_category, optional($._TO), $._VALUE),

    _initialize_category: $ => choice(
      $.ALPHABETIC, $.ALPHANUMERIC, $.ALPHANUMERIC_EDITED, $.NATIONAL,
      $.NATIONAL_EDITED, $.NUMERIC, $.NUMERIC_EDITED,
    ),

    initialize_replacing_item: $ => seq(
      field('category', $._initialize_category), optional($._DATA), $._BY, field('by', $._x),
    ),

    inspect_statement: $ => seq(
      $._INSPECT,
      field('send', choice($._identifier, $._literal, $.function_)),
      repeat1(choice($.inspect_tallying, $.inspect_replacing, $.inspect_converting)),
    ),

    inspect_tallying: $ => seq($._TALLYING, repeat1(choice(
      field('character', seq($._CHARACTERS, optional($.inspect_region))),
      field('two', seq($._simple_value, optional($.inspect_region))),
      field('for', seq($._simple_value, $._FOR)),
      field('all', $.ALL),
      field('leading', $.LEADING),
      field('trailing', $.TRAILING),
    ))),

    inspect_replacing: $ => seq($._REPLACING, repeat1($.replacing_item)),

    replacing_item: $ => choice(
      field('region', seq(optional(choice($.ALL, $.FIRST, $.LEADING, $.TRAILING)), $.replacing_region)),
      field('characters_by', seq($._CHARACTERS, $._BY, $._simple_value, optional($.inspect_region))),
    ),

    replacing_region: $ => seq(
      field('x', $._simple_value), $._BY, field('by', $._simple_all_value),
      optional(field('region', $.inspect_region)),
    ),

    inspect_converting: $ => seq(
      $._CONVERTING, field('x', $._simple_value), $._TO, field('to', $._simple_all_value),
      optional(field('region', $.inspect_region)),
    ),

    // The phrases attach to the item before them.
    inspect_region: $ => prec.right(repeat1(seq(
      choice($.AFTER, $.BEFORE), optional($._INITIAL), field('x', $._x),
    ))),

    _simple_all_value: $ => choice($._identifier, $._literal),

    merge_statement: $ => seq($._MERGE, $._sort_body),

    move_statement: $ => seq($._MOVE, $._move_body),

    _move_body: $ => seq(
      optional($._CORRESPONDING), field('src', $._x), $._TO, field('dst', $._target_x_list),
    ),

    _x: $ => choice(
      $._identifier,
      $._literal,
      $.function_,
      $.linage_counter,
      seq($._ADDRESS, optional($._OF), choice(
        seq(choice($._ENTRY, $._PROGRAM), choice($._identifier, $._LITERAL)),
        $._identifier,
      )),
      seq($._LENGTH, optional($._OF), choice($._basic_literal, $._identifier, $.function_)),
    ),

    arithmetic_x: $ => seq($._x, optional($.ROUNDED)),

    _target_x_list: $ => repeat1($._target_x),

    _target_x: $ => seq(optional(seq($._ADDRESS, optional($._OF))), $._identifier),

    multiply_statement: $ => seq($._MULTIPLY, $._multiply_body),

    _multiply_body: $ => seq(field('val1', $._x), $._BY, choice(
      field('val2', repeat1($.arithmetic_x)),
      seq(field('val2', $._x), $._GIVING, field('giving', repeat1($.arithmetic_x))),
    )),

    open_statement: $ => seq($._OPEN, repeat1($.open_arg)),

    open_arg: $ => prec.right(seq(
      field('mode', choice($.EXTEND, $.INPUT, $.I_O, $.OUTPUT)),
      optional(field('sharing', seq(
        $._SHARING, optional($._WITH),
        choice(seq(choice($.ALL, $.NO), optional($._OTHER)), seq($.READ, $.ONLY)),
      ))),
      field('file_name_list', repeat1($.WORD)),
      optional(field('option', seq(optional($._WITH), choice($.LOCK, seq($.NO, $.REWIND))))),
    )),

    perform_statement_call_proc: $ => prec.right(seq(
      $._PERFORM,
      field('procedure', $.perform_procedure),
      optional(field('option', $.perform_option)),
    )),

    perform_statement_loop: $ => prec.right(seq($._PERFORM, optional(field('option', $.perform_option)))),

    perform_procedure: $ => seq($.label, optional(seq($.THRU, $.label))),

    perform_option: $ => choice(
      $.FOREVER,
      seq(field('times', $._id_or_lit_or_func), $._TIMES),
      seq(
        optional(field('test', $.perform_test)),
        choice(
          seq($._UNTIL, field('until', $.expr)),
          seq($._VARYING, field('varying', seq(
            $.perform_varying, repeat(seq($._AFTER, $.perform_varying)),
          ))),
        ),
      ),
    ),

    _id_or_lit_or_func: $ => choice($._identifier, $._LITERAL, $.function_),

    perform_test: $ => seq(optional($._WITH), $._TEST, choice($.BEFORE, $.AFTER)),

    perform_varying: $ => seq(
      $._identifier, $._FROM, field('from', $._x), $._BY, field('by', $._x),
      $._UNTIL, field('until', $.expr),
    ),

    _read_statement_header: $ => prec.right(seq(
      $._READ, field('file_name', $.WORD),
      optional(field('flag_next', choice($.NEXT, $.PREVIOUS))),
      optional($._RECORD),
      optional(field('into', seq($._INTO, $._identifier))),
      optional($.with_lock),
      optional(field('key', seq($._KEY, optional($._IS), repeat1($._identifier)))),
    )),

    read_statement: $ => $._read_statement_header,

    with_lock: $ => choice(
      seq(optional($._WITH), choice(
        $.LOCK, $.WAIT, seq(choice($.IGNORE, $.NO), $.LOCK),
      )),
      seq($._IGNORING, $._LOCK),
    ),

    at_end: $ => seq(optional($._AT), $._END),
    not_at_end: $ => seq($._NOT, optional($._AT), $._END),

    release_statement: $ => prec.right(seq(
      $._RELEASE, field('record', $.qualified_word),
      optional(field('from', seq($._FROM, $._id_or_lit))),
    )),

    return_statement: $ => prec.right(seq(
      $._RETURN, field('file_name', $.WORD), optional($._RECORD),
      optional(field('into', seq($._INTO, $._identifier))),
    )),

    rewrite_statement: $ => prec.right(seq(
      $._REWRITE, field('record', $.qualified_word),
      optional(field('from', seq($._FROM, $._id_or_lit))),
      optional(field('lock', choice($.write_lock, $.write_no_lock))),
    )),

    search_statement: $ => prec.right(seq(
      $._SEARCH, optional(field('all', $.ALL)),
      field('table_name', $.qualified_word),
      optional(field('varying', seq($.VARYING, $._identifier))),
    )),

    set_statement: $ => seq($._SET, choice(
      $.set_environment,
      $.set_to,
      $.set_up_down,
      repeat1($.set_to_on_off),
      repeat1($.set_to_true_false),
    )),

    set_environment: $ => seq(
      $._ENVIRONMENT, field('environment', $._simple_value), optional($._TO),
      field('to', $._simple_value),
    ),

    set_to: $ => seq(
      field('from', $._target_x_list), $._TO,
      choice(field('to', $._x), seq($._ENTRY, field('to_entry', $._alnum_or_id))),
    ),

    _alnum_or_id: $ => choice($._identifier, $._LITERAL),

    set_up_down: $ => seq(
      field('x', $._target_x_list), choice($.UP, $.DOWN), $._BY, field('by', $._x),
    ),

    set_to_on_off: $ => seq(
      field('mnemonic_names', repeat1($.MNEMONIC_NAME)), $._TO, choice($.ON, $.OFF),
    ),

    set_to_true_false: $ => seq(
      field('x', $._target_x_list), $._TO, choice($._TRUE, $._FALSE),
    ),

    sort_statement: $ => seq($._SORT, $._sort_body),

    _sort_body: $ => prec.right(seq(
      field('x', $.qualified_word),
      optional(field('key_list', repeat1($.sort_key))),
      optional(field('duplicates', seq(optional($._WITH), $.DUPLICATES, optional($._IN), $._ORDER))),
      optional(field('collating', seq($._coll_sequence, optional($._IS), $.qualified_word))),
      optional(field('input', choice($.sort_input_using, $.sort_input_procedure))),
      optional(field('output', choice($.sort_output_giving, $.sort_output_procedure))),
    )),

    sort_key: $ => seq(
      optional($._ON), field('order', choice($.ASCENDING, $.DESCENDING)),
      optional($._KEY), optional($._IS),
      optional(field('key_list', repeat1($.qualified_word))),
    ),

    sort_input_using: $ => seq($._USING, repeat1($.WORD)),
    sort_input_procedure: $ => seq($._INPUT, $._PROCEDURE, optional($._IS), $.perform_procedure),
    sort_output_giving: $ => seq($._GIVING, repeat1($.WORD)),
    sort_output_procedure: $ => seq($._OUTPUT, $._PROCEDURE, optional($._IS), $.perform_procedure),

    string_statement: $ => prec.right(seq(
      $._STRING, field('from', repeat1($.string_item)),
      $._INTO, field('into', $._identifier), optional($.with_pointer),
    )),

    string_item: $ => choice(
      $._x,
      seq($.DELIMITED, optional($._BY), choice($.SIZE, $._x)),
    ),

    with_pointer: $ => seq(optional($._WITH), $._POINTER, $._identifier),

    subtract_statement: $ => seq($._SUBTRACT, $._subtract_body),

    _subtract_body: $ => choice(
      seq(field('x', repeat1($._x)), $._FROM, choice(
        field('from', repeat1($.arithmetic_x)),
        seq(field('from', $._x), $._GIVING, field('giving', repeat1($.arithmetic_x))),
      )),
      seq(
        $.CORRESPONDING, field('x', $._identifier), $._FROM,
        field('from', $._identifier), optional($.ROUNDED),
      ),
    ),

    unstring_statement: $ => prec.right(seq(
      $._UNSTRING, field('x', $._identifier),
      optional($.unstring_delimited),
      $._INTO, repeat1($.unstring_into_item),
      optional($.with_pointer),
      optional($.unstring_tallying),
    )),

    unstring_delimited: $ => seq(
      $._DELIMITED, optional($._BY), repeat1($.unstring_delimited_item),
    ),

    unstring_delimited_item: $ => seq(optional($.ALL), field('x', $._simple_value)),

    unstring_into_item: $ => seq(
      field('x', $._identifier),
      optional(seq($._DELIMITER, optional($._IN), field('delimiter', $._identifier))),
      optional(seq($._COUNT, optional($._IN), field('count', $._identifier))),
    ),

    unstring_tallying: $ => seq($._TALLYING, optional($._IN), field('tallying', $._identifier)),

    use_statement: $ => choice($._use_exception, $._use_debugging, $._use_reporing),

    _use_exception: $ => prec.right(seq(
      $._USE, optional($.GLOBAL), optional($._AFTER), optional($._STANDARD),
      choice($._ERROR, $._EXCEPTION), optional($._PROCEDURE), optional($._ON),
      choice(
        field('file_name_list', repeat1($.WORD)),
        $.EXTEND, $.INPUT, $.I_O, $.OUTPUT,
      ),
    )),

    _use_debugging: $ => seq(
      $._USE, optional($._FOR), $._DEBUGGING, optional($._ON),
      choice(seq($.ALL, $.PROCEDURE), field('procedure_name', $.label)),
    ),

    _use_reporing: $ => seq(
      $._USE, optional($.GLOBAL), $._BEFORE, $._REPORTING, $._identifier,
    ),

    write_statement: $ => $._write_statement_header,

    _write_statement_header: $ => prec.right(seq(
      $._WRITE, field('record_name', $.qualified_word),
      optional(field('from', seq($._FROM, $._id_or_lit))),
      optional(field('lock', choice($.write_lock, $.write_no_lock))),
      optional(field('option', $.write_option)),
    )),

    write_lock: $ => seq(optional($._WITH), $._LOCK),
    write_no_lock: $ => seq(optional($._WITH), $._NO, $._LOCK),

    write_option: $ => seq(
      choice($.BEFORE, $.AFTER), optional($._ADVANCING),
      choice(
        $.MNEMONIC_NAME,
        $.PAGE,
        seq($._num_or_id_or_lit, optional(choice($._LINE, $._LINES))),
      ),
    ),

    eop: $ => seq(optional($._AT), choice($._END_OF_PAGE, $._EOP)),
    not_eop: $ => seq($._NOT, $._AT, choice($._END_OF_PAGE, $._EOP)),
    invalid_key: $ => seq($._INVALID, optional($._KEY)),
    not_invalid_key: $ => seq($._NOT, $._INVALID, optional($._KEY)),

    next_sentence_statement: $ => seq($._NEXT, $._SENTENCE),

    _simple_value: $ => choice($._identifier, $._basic_literal),

    // After CANCEL ALL a value is an operand of its own, not an ALL literal.
    _basic_literal: $ => prec(PREC.plain_literal, seq($._basic_value, repeat(seq('&', $._basic_value)))),

    _basic_value: $ => choice(
      $._LITERAL, $.HIGH_VALUE, $.LOW_VALUE, $.QUOTE, $.SPACE, $.TOK_NULL, $.ZERO, $.ZEROS,
    ),

    _literal: $ => choice($._basic_literal, seq($.ALL, $._basic_value)),

    function_: $ => prec.right(seq($._FUNCTION, choice(
      seq(choice($.CURRENT_DATE_FUNC, $.WHEN_COMPILED_FUNC), optional($.func_refmod)),
      seq($.WORD, optional($.func_args)),
      seq(
        choice($.CONCATENATE_FUNC, $.SUBSTITUTE_FUNC, $.SUBSTITUTE_CASE_FUNC),
        '(', $._exp_list, ')', optional($.func_refmod),
      ),
      seq(
        choice($.LOWER_CASE_FUNC, $.UPPER_CASE_FUNC, $.REVERSE_FUNC),
        '(', $._exp, ')', optional($.func_refmod),
      ),
      seq($.TRIM_FUNCTION, '(', $._trim_args, ')', optional($.func_refmod)),
      seq($.NUMVALC_FUNC, '(', $._numvalc_args, ')'),
      seq($.LOCALE_DT_FUNC, '(', $._locale_dt_args, ')', optional($.func_refmod)),
    ))),

    func_refmod: $ => seq('(', $._exp, ':', optional($._exp), ')'),

    _trim_args: $ => seq($._exp, optional(choice($._LEADING, $._TRAILING))),

    _numvalc_args: $ => repeat1($._exp),

    _locale_dt_args: $ => seq($._exp, optional($.qualified_word)),

    linage_counter: $ => seq($._LINAGE_COUNTER, optional(seq($._in_of, $._WORD))),

    func_args: $ => seq('(', $._exp_list, ')'),

    _LITERAL: $ => choice($.number, $._string),

    number: $ => choice($.integer, $.decimal),

    integer: $ => /[+-]?[0-9,]+/,
    decimal: $ => /[+-]?[0-9]*\.[0-9]+/,

    _string: $ => choice($.string, $.x_string, $.h_string, $.n_string),

    string: $ => choice(
      /'([^'\n\x00]|'')*'/,
      /"([^"\n\x00]|"")*"/,
      $._multiline_string,
    ),

    x_string: $ => choice(/X'[^'\n\x00]*'/, /X"[^"\n\x00]*"/),
    h_string: $ => choice(/H'[^'\n\x00]*'/, /H"[^"\n\x00]*"/),
    n_string: $ => choice(
      /N'[^'\n\x00]*'/, /N"[^"\n\x00]*"/,
      /NC'[^'\n\x00]*'/, /NC"[^"\n\x00]*"/,
      /ND'[^'\n\x00]*'/, /ND"[^"\n\x00]*"/,
      /NX'[^'\n\x00]*'/, /NX"[^"\n\x00]*"/,
    ),

    ...keywordRules(KEYWORDS_1),
    _HIGH_VALUE: $ => choice(...pairForms('high')),
    ...keywordRules(KEYWORDS_2),
    _LOW_VALUE: $ => choice(...pairForms('low')),
    ...keywordRules(KEYWORDS_3),
    _QUOTE: $ => choice(...pluralForms('quote')),
    ...keywordRules(KEYWORDS_4),
    _SPACE: $ => choice(...pluralForms('space')),
    ...keywordRules(KEYWORDS_5),
    _TOK_NULL: $ => choice(...forms('null')),
    ...keywordRules(KEYWORDS_6),
    _ZERO: $ => choice('zero', 'ZERO', 'Zero'),
    _ZEROS: $ => choice('zeros', 'ZEROS', 'Zeros', 'zeroes', 'ZEROES', 'Zeroes'),
    ...keywordRules(KEYWORDS_7),
    ...conditionRules(CONDITION_TOKENS),

    ...keywordNodeRules(KEYWORD_NODES),
  },
});
