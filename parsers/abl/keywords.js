// Keyword tokens of the ABL grammar.
//
// ABL keywords match their ASCII letters in either case (each letter on its
// own), digits and hyphens only as written, and a few of them also accept
// every prefix of their full form down to a shortest form. None of them is
// reserved: a keyword token exists only where a rule uses it.
//
//   k(NAME[, 2])          anonymous keyword token shown as NAME; 2 selects the
//                         second token of a name that two tokens bear
//   kn($, FORM, NAME[, 2]) named keyword token with form FORM shown as $.NAME
//   kid($, FORM)          keyword token shown as an identifier
//   xc($)                 the scanner's ":" (shown as ":")
//   kl($, NAME[, 2])      the keyword token NAME for a rule that shows it as a
//                         named leaf: alias(kl($, 'LARGE'), $.large)
//   ew(WORD)              a word of the keyword lexer (booleans in constants,
//                         system handles, UI event names)
//   rules                 the named keyword tokens that carry a name of their own
//   leafRules             the inlined one-token rules behind kl() and
//                         thread_safe (the grammar lists them as inline)

// Anonymous keyword tokens, by name.
const ANONYMOUS = `
ABORT ACCELERATOR ACCUMULATE ACTIVE-WINDOW AGGREGATE ALERT-BOX ALIAS ALTERNATE-KEY AMBIGUOUS AND
APPLICATION APPLY AS ASC ASCENDING ASSEMBLY ASSIGN ASYNCHRONOUS AT AUTO-COMPLETION AUTO-RETURN
AUTOMATIC AVAIL AVAILABLE AVERAGE BACK-TAB BACKSPACE BASE-KEY BEFORE-TABLE BEGINS BELL BGCOLOR
BLANK BLINK- BLOCK-LEVEL BOTH BOTTOM BREAK BRIGHT- BROWSE BUFFER BUFFER-CHARS BUFFER-COMPARE
BUFFER-COPY BUFFER-LINES BUFFER-NAME BUTTON BUTTONS BY CACHE CACHE-SIZE CALL CAN-FIND
CANCEL-BUTTON CASE CATCH CHOOSE CLASS CLEAR CLIENT-PRINCIPAL CLIPBOARD CLOSE CODEPAGE COL COLLATE
COLON COLON-ALIGNED COLOR COLOR-TABLE COLUMN COLUMN-BGCOLOR COLUMN-CODEPAGE COLUMN-DCOLOR
COLUMN-FGCOLOR COLUMN-FONT COLUMN-LABEL COLUMN-OF COLUMN-PFCOLOR COLUMNS COMBO-BOX COMMAND COMPILE
COMPILER COMPLETE CONNECT CONSTRUCTOR CONTAINS CONTEXT CONTEXT-HELP-FILE CONTEXT-HELP-ID
CONTEXT-POPUP CONTROL CONTROL-FRAME CONVERT COPY-LOB COUNT CREATE CURRENT CURRENT-CHANGED
CURRENT-WINDOW CURSOR CURSOR-DOWN CURSOR-LEFT CURSOR-RIGHT CURSOR-UP DATA-RELATION DATA-SOURCE
DATABASE DATASET DATASET-HANDLE DCOLOR DDE DEBLANK DEBUG DEBUG-LIST DEBUGGER DECIMALS DECLARE
DEFAULT DEFAULT-BUTTON DEFAULT-EXTENSION DEFAULT-UNTRANSLATABLE DEFAULT-WINDOW DEFINE DELEGATE
DELETE DELETE-CHARACTER DELIMITER DESC DESCENDING DESTRUCTOR DIALOG-BOX DICTIONARY DIR DISABLE
DISABLE-AUTO-ZAP DISCONNECT DISPLAY DO DOS DOWN DUMP DYNAMIC-FUNCTION DYNAMIC-NEW EACH EDGE-CHARS
EDGE-PIXELS EDITING EDITOR ELSE EMPTY ENABLE END END-ERROR END-KEY ENDKEY ENTER-MENUBAR ENTERED
ENUM EQ ERROR ERROR-STATUS EVENT EVENT-HANDLER EVENT-HANDLER-CONTEXT EVENT-PROCEDURE EVENTS EXCEPT
EXCLUSIVE-LOCK EXPAND EXTENDED EXTENT EXTERNAL FALSE FETCH FGCOLOR FIELD FILE FILE-INFO FILENAME
FILL-IN FILTERS FINALLY FIND FIRST FIX-CODEPAGE FOCUS FONT FONT-TABLE FOR FORM FORMAT FORWARD
FRAME FREQUENCY FROM FUNCTION GE GET GET-DIR GET-FILE GET-KEY-VALUE GO GO-ON GROUP GT HAVING
HEIGHT HELP HELP-TOPIC HIDE HOME HORIZONTAL IF IMAGE IMAGE-DOWN IMAGE-INSENSITIVE IMAGE-SIZE
IMAGE-SIZE-CHARS IMAGE-SIZE-PIXELS IMAGE-UP IMPLEMENTS IMPORT IN INDEX INFO INFORMATION INHERITS
INITIAL INITIAL-DIR INITIAL-FILTER INNER-CHARS INNER-LINES INPUT INPUT-OUTPUT INSERT INSERT-MODE
INTERFACE INTO IS ITEM KEY KEYS LABEL LABEL-BGCOLOR LABEL-DCOLOR LABEL-FGCOLOR LABEL-FONT
LABEL-PFCOLOR LANGUAGES LARGE LARGE-TO-SMALL LAST LAST-EVENT LE LEAVE LEFT LEFT-ALIGNED LEFT-END
LIKE LIKE-SEQUENTIAL LIST-ITEM-PAIRS LIST-ITEMS LISTING LOAD LOAD-PICTURE LOAD-RESULT-INTO LOB-DIR
LOCKED LT MAP MATCHES MAX-CHARS MAX-DATA-GUESS MAX-ROWS MAX-SIZE MAX-VALUE MAXIMUM MENU MENU-ITEM
MESSAGE MESSAGES METHOD MIN-SIZE MIN-VALUE MINIMUM MOD MODULO MOUSE-POINTER MULTIPLE-KEY
NAMESPACE-PREFIX NAMESPACE-URI NATIVE NE NEW NEXT NEXT-FRAME NEXT-PROMPT NO NO-APPLY NO-CONSOLE
NO-CURRENT-VALUE NO-DRAG NO-LOCK NO-TAB-STOP NO-UNDO NO-WORD-WRAP NONE NORMAL NOT NUM-COPIES
OBJECT OF OFF OK OK-CANCEL OLD ON ONLY OPEN OPTIONS OPTIONS-FILE OR ORDER ORDINAL OS-APPEND
OS-COMMAND OS-COPY OS-CREATE-DIR OS-DELETE OS-DIR OS-RENAME OTHERWISE OUTPUT OVERLAY PAGE
PAGE-SIZE PAGE-WIDTH PARAM PARAMETER PARENT-FIELDS-AFTER PARENT-FIELDS-BEFORE PARENT-ID-FIELD
PARENT-ID-RELATION PARTIAL-KEY PAUSE PERSISTENT PFCOLOR POSITION PREPROCESS PRESELECT PREV
PREV-FRAME PRINTER PRINTER-SETUP PROC-HANDLE PROC-STATUS PROCEDURE PROCESS PROMPT PROMPT-FOR
PROMSGS PROPATH PROPERTY PUBLISH PUT PUT-KEY-VALUE QUERY QUERY-TUNING QUESTION QUIT RADIO-BUTTONS
RADIO-SET RAW-TRANSFER RCODE-INFO READ READKEY RECALL RECID RECTANGLE RELATION-FIELDS RELEASE
REPEAT RESULT RETAIN RETRY RETRY-CANCEL RETURN RETURNS RIGHT RIGHT-ALIGNED RIGHT-END ROUTINE-LEVEL
ROW ROW-HEIGHT ROW-HEIGHT-PIXELS ROW-OF ROWID RUN RUN-PROCEDURE RVV- SAFE SAVE SAX-ATTRIBUTES
SAX-READER SAX-WRITER SCREEN SCROLL SCROLL-MODE SCROLLBAR-HORIZONTAL SCROLLBAR-VERTICAL SECTION
SEEK SELECT SELECTION-LIST SELF SERIALIZE-NAME SERVER SERVER-SOCKET SESSION SET SET-BYTE-ORDER
SET-CONTENTS SET-POINTER-VALUE SET-SIZE SHARE-LOCK SHOW-STATS SIGNATURE SILENT SINGLE-RUN
SINGLETON SIZE SIZE-CHARS SIZE-PIXELS SKIP SLIDER SOAP-HEADER SOAP-HEADER-ENTRYREF SOCKET SOURCE
SOURCE-PROCEDURE SPACE START STARTING STATUS STOP STOP-AFTER STORED-PROC STORED-PROCEDURE STREAM
STREAM-HANDLE STREAM-IO STRING-XREF SUB-AVERAGE SUB-COUNT SUB-MAXIMUM SUB-MENU SUB-MINIMUM
SUB-TOTAL SUBSCRIBE SUPER SYSTEM-DIALOG SYSTEM-HELP TAB TABLE TABLE-HANDLE TARGET TARGET-PROCEDURE
TEMP-TABLE TENANT TENANT-WHERE TEXT TEXT-SEG-GROW THEN THIS-PROCEDURE THROUGH THROW TIC-MARKS TIME
TITLE TO TOGGLE-BOX TOOLTIP TOP TOPIC TOTAL TRANSACTION-MODE TRIGGER TRIGGERS TRUE TTCODEPAGE
UNDERLINE UNDERLINE- UNDO UNFORMATTED UNIX UNLOAD UNSUBSCRIBE UNTIL UP UPDATE USE USE-INDEX USING
V6FRAME VALIDATE VALUE VAR VARIABLE VERTICAL VIEW VIEW-AS VOID WAIT-FOR WARNING WHEN WHERE WHILE
WIDGET WIDGET-ID WIDGET-POOL WIDTH WINDOW WINDOW-NAME WITH WORK-TABLE WORKFILE WRITE X X-DOCUMENT
X-NODEREF X-OF XCODE XML-DATA-TYPE XML-NODE-NAME XML-NODE-TYPE XREF XREF-XML Y Y-OF YES YES-NO
YES-NO-CANCEL
`.trim().split(/\s+/);

// Names that two anonymous tokens bear; key NAME#2 is the second one.
const SECOND = new Set(['FIELD', 'DISPLAY', 'VALIDATE', 'COLUMN', 'RECTANGLE', 'INITIAL', 'BUTTON']);

// Tokens that accept abbreviations: key -> [full form, shortest form].
const ABBREVIATED = {
  'ROW-HEIGHT': ['ROW-HEIGHT-CHARS', 'ROW-HEIGHT'],
  'DISCONNECT': ['DISCONNECT', 'DISCON'],
  'DISPLAY': ['DISPLAY', 'DISP'],
  'DESCENDING': ['DESCENDING', 'DESC'],
  'VALIDATE': ['VALIDATE', 'VALI'],
  'FRAME': ['FRAME', 'FRAM'],
  'RETURNS': ['RETURNS', 'RETUR'],
  'COLUMN': ['COLUMN', 'COL'],
  'PUT-KEY-VALUE': ['PUT-KEY-VALUE', 'PUT-KEY-VAL'],
  'FIELD#2': ['FIELDS', 'FIELD'],
  'RECTANGLE': ['RECTANGLE', 'RECT'],
  'PERSISTENT': ['PERSISTENT', 'PERSIST'],
  'ASCENDING': ['ASCENDING', 'ASC'],
  'VARIABLE': ['VARIABLE', 'VAR'],
  'DEFINE': ['DEFINE', 'DEF'],
  'FORWARD': ['FORWARDS', 'FORWARD'],
  'INPUT-OUTPUT': ['INPUT-OUTPUT', 'INPUT-O'],
  'PARAMETER': ['PARAMETER', 'PARAM'],
  'FORMAT': ['FORMAT', 'FORM'],
  'PROCEDURE': ['PROCEDURE', 'PROC'],
  'INITIAL#2': ['INITIAL', 'INIT'],
  'BUTTON#2': ['BUTTONS', 'BUTTON'],
  // named tokens (key: "@" and the form)
  '@no_labels': ['NO-LABELS', 'NO-LABEL'], // the rule; kn(..., 'NO-LABELS', ...) is NO-LABELS alone
  '@NO-UNDERLINE': ['NO-UNDERLINE', 'NO-UNDERLI'],
  '@CENTERED': ['CENTERED', 'CENTER'],
  '@TRANSACTION': ['TRANSACTION', 'TRANS'],
  '@BACKWARDS': ['BACKWARDS', 'BACKWARD'],
  '@SIDE-LABELS': ['SIDE-LABELS', 'SIDE-LABEL'],
  '@RCODE-INFORMATION#2': ['RCODE-INFORMATION', 'RCODE-INFO'],
};

// Keyword tokens that lose a tie against `identifier`.
// (named tokens lose no tie)
const LOSES_TO_IDENTIFIER = new Set([
  'SECTION', 'TENANT', 'COLON-ALIGNED', 'LEFT-ALIGNED', 'RIGHT-ALIGNED', 'INITIAL#2',
  'ACCELERATOR', 'LOB-DIR', 'EVENT', 'QUESTION', 'INFORMATION', 'INFO', 'WARNING',
  'BUTTON#2', 'OK', 'RETRY',
]);

// Named keyword tokens whose form is not their name in upper case.
const NAMED_FORMS = {
  abstract_modifier: 'ABSTRACT',
  static_modifier: 'STATIC',
  final_modifier: 'FINAL',
  override_modifier: 'OVERRIDE',
  submenu_help: 'SUB-MENU-HELP',
};

// Named keyword tokens that carry a name of their own (a rule each).
const NAMED = `
abstract_modifier accum all allow_replication ansi_only anywhere append array_message
ask_overwrite attr_space auto_endkey auto_go background backwards before_hide binary bind
bind_where by_reference by_value byte case_sensitive cdecl centered chained compares contents
context_help convert_3d_colors create_test_file data_bind disabled distinct drop_down
drop_down_list drop_target echo exclusive expandable explicit export final_modifier finder
fit_last_column fixed_only flags flat_button force_file foreign_key_hidden from_current
generate_md5 graphic_edge group_box header index_hint indexed_reposition join_by_sqldb
keep_messages keep_tab_order landscape lookahead maximize menubar moveable multiple must_exist
nested new_instance no_array_message no_assign no_attr_list no_attr_space no_auto_validate
no_bind_where no_box no_column_scrolling no_convert no_convert_3d_colors no_debug no_echo
no_empty_space no_error no_fill no_focus no_help no_hide no_index_hint no_join_by_sqldb no_label
no_labels no_lobs no_lookahead no_map no_message no_pause no_prefetch no_row_markers
no_scrollbar_vertical no_separate_connection no_separators no_underline no_validate no_wait
not_active ordered_join outer_join override_modifier page_bottom page_top paged pascal
performance persistent portrait primary rcode_information read_only recursive reference_only
replace reposition resizable retain_shape return_to_start_dir reverse_from revert rounded rule
save_as scope_modifier screen_io scrollable scrolling separate_connection separators
serialization_modifier serialize_hidden share side_labels simple single skip_group_duplicates
sort sql static_modifier stdcall stretch_to_fit submenu_help table_scan terminal thread_safe
three_d top_only transaction transparent trim unbuffered unique unique_match unless_hidden
use_dict_exps use_filename use_revvideo use_text use_underline use_widget_pool verbose word_index
`.trim().split(/\s+/);

// Names that several named tokens bear: name -> forms (the first has the rule).
const SHARED_NAMED = {
  access_modifier: ['PRIVATE', 'PACKAGE-PRIVATE', 'PROTECTED', 'PACKAGE-PROTECTED', 'PUBLIC'],
  serialization_modifier: ['SERIALIZABLE', 'NON-SERIALIZABLE'],
  scope_modifier: ['GLOBAL', 'SHARED'],
  auto_endkey: ['AUTO-ENDKEY', 'AUTO-END-KEY'],
};

// The words that show as `identifier` although they are keywords.
const IDENTIFIER_KEYWORDS = new Set([
  'ADVISE', 'SEND', 'EXECUTE', 'TERMINATE', 'REQUEST', 'INITIATE',
  'PUT-BYTE', 'PUT-BYTES', 'PUT-BITS', 'PUT-SHORT', 'PUT-LONG', 'PUT-UNSIGNED-SHORT',
  'PUT-UNSIGNED-LONG', 'PUT-INT64', 'PUT-FLOAT', 'PUT-DOUBLE', 'PUT-STRING',
  'CURRENT-LANGUAGE', 'CURRENT-VALUE', 'DYNAMIC-CURRENT-VALUE', 'DYNAMIC-PROPERTY',
  'FRAME-VALUE', 'SUBSTRING', 'ENTRY', 'RAW', 'LENGTH',
]);

const ANONYMOUS_SET = new Set(ANONYMOUS);

function letters(text) {
  let out = '';
  for (const c of text) {
    if (/[A-Za-z]/.test(c)) out += `[${c.toLowerCase()}${c.toUpperCase()}]`;
    else if (/[0-9-]/.test(c)) out += c;
    else throw new Error(`keyword form with character ${c}: ${text}`);
  }
  return out;
}

// The pattern of a form, with optional tails down to the shortest form.
function formPattern(full, shortest) {
  let tail = '';
  for (let i = full.length - 1; i >= shortest.length; i--) {
    tail = `(${letters(full[i])}${tail})?`;
  }
  return letters(shortest) + tail;
}

// The token of a keyword key (a name or form, optionally with #2).
function keywordToken(key) {
  const form = key.replace(/^@/, '').replace(/#2$/, '');
  const [full, shortest] = ABBREVIATED[key] || [form, form];
  const text = formPattern(full, shortest);
  if (!LOSES_TO_IDENTIFIER.has(key)) return token(new RegExp(text));
  // The word loses to an identifier of the same length only: its characters
  // keep precedence 0, so a longer keyword that shares its start ("IN",
  // "INITIAL") is still read to its end.
  const first = text.match(/^\[[^\]]*\]|^./)[0];
  return token(prec(-1, seq(prec(0, new RegExp(first)), prec(0, new RegExp(text.slice(first.length))))));
}

function k(name, which) {
  if (!ANONYMOUS_SET.has(name)) throw new Error(`unknown keyword ${name}`);
  let key = name;
  if (which === 2) {
    if (!SECOND.has(name)) throw new Error(`keyword ${name} has no second token`);
    key = `${name}#2`;
  }
  return alias(keywordToken(key), name);
}

function namedForm(name) {
  return NAMED_FORMS[name] || name.toUpperCase().replace(/_/g, '-');
}

function kn($, form, name, which) {
  const key = which === 2 ? `@${form}#2` : `@${form}`;
  if (which !== 2) {
    const shared = SHARED_NAMED[name];
    if (shared && shared[0] === form && name !== 'access_modifier') return $[name];
    if (!shared && name !== 'no_labels' && NAMED.includes(name) && namedForm(name) === form) return $[name];
  }
  return alias(keywordToken(key), $[name]);
}

function kid($, form) {
  if (!IDENTIFIER_KEYWORDS.has(form)) throw new Error(`${form} is no identifier keyword`);
  return alias(keywordToken(`@${form}`), $.identifier);
}

// A token that every rule uses under some alias is named after the alias
// used most often. Where a rule shows an anonymous keyword as a named leaf
// ("LARGE" as `large`) in as many places as the keyword stands plain, the
// keyword would lose its own name that way. Such rules take the token
// through an inlined one-token rule instead: the alias counts skip inlined
// rules, and the inlined copies carry the outer alias, so the tree is the
// same. `thread_safe` is the reverse case: always shown as "THREAD-SAFE",
// it keeps its own name through the plain use inside its inlined rule.
const LEAVES = [
  'AUTO-RETURN', 'CLIPBOARD', 'DISABLE-AUTO-ZAP', 'FORWARD', 'LARGE', 'NO-APPLY',
  'NO-WORD-WRAP', 'SILENT', 'VALIDATE#2',
];

function leafRuleName(key) {
  return `_${key.replace(/#2$/, '_2').replace(/-/g, '_').toLowerCase()}_leaf`;
}

function kl($, name, which) {
  const key = which === 2 ? `${name}#2` : name;
  if (!LEAVES.includes(key)) throw new Error(`keyword ${key} has no leaf rule`);
  return $[leafRuleName(key)];
}

function xc($) {
  return alias($._external_colon, ':');
}

// Words of the keyword lexer: the booleans of a reference value, the system
// handles and the UI event names. Their precedence puts them above the
// immediate member name, which matches every word too, so that these words
// (and only these) are decided by the keyword lexer.
function ew(word) {
  let out = '';
  for (const c of word) {
    out += /[A-Za-z]/.test(c) ? `[${c.toUpperCase()}${c.toLowerCase()}]` : c;
  }
  return token(prec(1, new RegExp(out)));
}

const rules = {};
for (const name of NAMED) {
  if (name === 'access_modifier') continue;
  const shared = SHARED_NAMED[name];
  const form = name === 'no_labels' ? name : shared ? shared[0] : namedForm(name);
  rules[name] = () => keywordToken(`@${form}`);
}

const leafRules = {};
for (const key of LEAVES) {
  const [word, which] = key.split('#');
  leafRules[leafRuleName(key)] = () => k(word, which ? Number(which) : undefined);
}
leafRules._thread_safe_leaf = $ => $.thread_safe;

module.exports = { k, kn, kid, kl, xc, ew, rules, leafRules, ANONYMOUS, IDENTIFIER_KEYWORDS };
