// Motorola 68000 assembly in the dialect of the classic macro assemblers.
// The grammar has no extras: blanks, line ends and comma separators are
// tokens that the rules place, which gives the language its column sense (a
// name in the first column is a label, a name after the leading blanks a
// mnemonic or a macro call, and the first blank after the operands begins
// the line's comment). Mnemonics, directives and control words are
// case-insensitive keywords, one token each.

const PREC = {
  logical_or: 1,
  logical_and: 2,
  equality: 3,
  relational: 4,
  additive: 5,
  multiplicative: 6,
  bitwise_or: 7,
  bitwise_xor: 8,
  bitwise_and: 9,
  shift: 10,
  unary: 11,
};

// A word matched in either case.
const keyword = (word) => new RegExp(word.replace(/[a-z]/g, (c) => `[${c.toUpperCase()}${c}]`));

// A base register of the address forms. A bare name right after "(" and
// before ")", ")+" or "," is the base register, not an expression.
const base = ($) => choice($.address_register, $.named_register, $._identifier);

const mnemonics = (words, name) => choice(...words.map((w) => alias(keyword(w), name)));

const INSTRUCTIONS_OP = [
  'bchg', 'bclr', 'bset', 'btst', 'lsr', 'move', 'tst', 'moves', 'wddata', 'neg', 'negx', 'not',
  'or', 'ori', 'addq', 'addi', 'addx', 'and', 'andi', 'asl', 'asr', 'cas', 'chk2', 'clr', 'cmp',
  'cmpi', 'cmpm', 'cmp2', 'eor', 'eori', 'rol', 'ror', 'roxl', 'roxr', 'sub', 'subi', 'subq',
  'subx', 'tbls', 'tblsn', 'tblu', 'tblun', 'add', 'lsl', 'fsincos', 'ftst', 'maaac', 'mac',
  'traplo', 'masac', 'trapne', 'trapeq', 'movea', 'movem', 'traple', 'movep', 'movm', 'msaac',
  'msac', 'mssac', 'muls', 'mulu', 'pbbs', 'pbbc', 'adda', 'pblc', 'pbss', 'pbls', 'pbsc', 'pbas',
  'pbac', 'pbws', 'pbwc', 'pbis', 'pbic', 'pbgs', 'pbgc', 'pbcs', 'pbcc', 'cas2', 'chk', 'cmpa',
  'ptrapbs', 'ptrapbc', 'ptrapls', 'ptraplc', 'ptrapss', 'ptrapsc', 'ptrapas', 'ptrapac',
  'ptrapws', 'ptrapwc', 'ptrapis', 'divs', 'ptrapic', 'ptrapgs', 'divu', 'ptrapgc', 'ptrapcs',
  'ptrapcc', 'ext', 'fbf', 'fbeq', 'fbogt', 'fboge', 'fbolt', 'fbole', 'fbogl', 'fbor', 'fbun',
  'fbueq', 'fbugt', 'fbuge', 'fbult', 'fbule', 'fbne', 'fbt', 'fbsf', 'fbseq', 'fbgt', 'fbge',
  'fblt', 'fble', 'fbgl', 'fbgle', 'suba', 'fbngle', 'fbngl', 'fbnle', 'fbnlt', 'fbnge', 'fbngt',
  'fbsne', 'fbst', 'tpf', 'trapt', 'trapf', 'traphi', 'trapls', 'trapcc', 'traphs', 'trapcs',
  'trapge', 'trapmi', 'trappl', 'trapvs', 'trapvc', 'traplt', 'link', 'trapgt', 'ftrapf',
  'ftrapeq', 'ftrapogt', 'ftrapoge', 'ftrapolt', 'ftrapole', 'ftrapogl', 'ftrapor', 'ftrapun',
  'ftrapueq', 'ftrapugt', 'ftrapuge', 'ftrapult', 'ftrapule', 'ftrapne', 'ftrapt', 'ftrapsf',
  'ftrapseq', 'ftrapgt', 'ftrapge', 'ftraplt', 'ftraple', 'ftrapgl', 'ftrapgle', 'ftrapngle',
  'ftrapngl', 'ftrapnle', 'ftrapnlt', 'ftrapnge', 'ftrapngt', 'ftrapsne', 'ftrapst', 'move16',
  'unlk', 'unpk', 'pack', 'stop', 'bfchg', 'pflush', 'bfclr', 'pflusha', 'bfexts', 'pflushan',
  'bfextu', 'pflushn', 'bfffo', 'pflushr', 'bfins', 'pflushs', 'bfset', 'ploadr', 'bftst',
  'ploadw', 'bgnd', 'plpar', 'plpaw', 'bkpt', 'callm', 'prestore', 'psave', 'cinvl', 'cinvp',
  'cinva', 'cpushl', 'cpushp', 'cpusha', 'ptestr', 'ptestw', 'pulse', 'rtd', 'rtm', 'trap', 'fnop',
  'frestore', 'fsave', 'halt', 'intouch', 'jmp', 'jsr', 'linea', 'line_a', 'linef', 'line_f',
  'bhs', 'blo', 'bhi', 'bls', 'bcc', 'bcs', 'bne', 'beq', 'bvc', 'bvs', 'bpl', 'bmi', 'bge', 'blt',
  'bgt', 'ble', 'bra', 'bsr', 'jbhs', 'jblo', 'jbhi', 'jbls', 'jbcc', 'jbcs', 'jbne', 'jbeq',
  'jbvc', 'jbvs', 'jbpl', 'jbmi', 'jbge', 'jblt', 'jbgt', 'jble', 'jbra', 'jbsr', 'pmovefd',
  'mov3q', 'movclr', 'movec', 'moveq', 'wdebug', 'pea', 'bitrev', 'byterev', 'divsl', 'divul',
  'exg', 'pvalid', 'rems', 'extb', 'remu', 'sats', 'ff1', 'lea', 'lpstop', 'pdbbs', 'pdbbc',
  'pdbls', 'pdblc', 'pdbss', 'pdbsc', 'pdbas', 'pdbac', 'pdbws', 'pdbwc', 'pdbis', 'pdbic',
  'pdbgs', 'pdbgc', 'pdbcs', 'pdbcc', 'dbt', 'dbf', 'dbra', 'dbhi', 'dbls', 'dbcc', 'dbhs', 'dbcs',
  'dblo', 'dbne', 'dbvs', 'dbeq', 'dbpl', 'dbvc', 'dbmi', 'dbge', 'dblt', 'dbgt', 'dble',
  'strldsr', 'swap', 'fdbf', 'fdbeq', 'fdbogt', 'fdboge', 'fdbolt', 'fdbole', 'fdbogl', 'fdbor',
  'fdbun', 'fdbueq', 'fdbugt', 'fdbuge', 'fdbult', 'fdbule', 'fdbne', 'fdbt', 'fdbsf', 'fdbseq',
  'fdbgt', 'fdbge', 'fdblt', 'fdble', 'fdbgl', 'fdbgle', 'fdbngle', 'fdbngl', 'fdbnle', 'fdbnlt',
  'fdbnge', 'fdbngt', 'fdbsne', 'fdbst', 'nbcd', 'abcd', 'psbs', 'psbc', 'psls', 'pslc', 'psss',
  'pssc', 'psas', 'psac', 'psws', 'pswc', 'psis', 'psic', 'psgs', 'psgc', 'pscs', 'pscc', 'sbcd',
  'st', 'sf', 'shi', 'sls', 'scc', 'shs', 'scs', 'slo', 'sne', 'seq', 'svc', 'svs', 'spl', 'smi',
  'sge', 'slt', 'sgt', 'sle', 'tas', 'fsf', 'fseq', 'fsogt', 'fsoge', 'fsolt', 'fsole', 'fsogl',
  'fsor', 'fsun', 'fsueq', 'fsugt', 'fsuge', 'fsult', 'fsule', 'fsne', 'fst', 'fssf', 'fsseq',
  'fsgt', 'fsge', 'fslt', 'fsle', 'fsgl', 'fsgle', 'fsngle', 'fsngl', 'fsnle', 'fsnlt', 'fsnge',
  'fsngt', 'fssne', 'fsst', 'mvs', 'mvz', 'pmove', 'fmovem', 'fmovecr', 'fabs', 'fsabs', 'fdabs',
  'facos', 'fadd', 'fsadd', 'fdadd', 'fasin', 'fatan', 'fatanh', 'fcmp', 'fcos', 'fcosh', 'fdiv',
  'fsdiv', 'fddiv', 'fetox', 'fetoxm1', 'fgetexp', 'fgetman', 'fint', 'fintrz', 'flog10', 'flog2',
  'flogn', 'flognp1', 'fmod', 'fmove', 'fsmove', 'fdmove', 'fmul', 'fsmul', 'fdmul', 'fneg',
  'fsneg', 'fdneg', 'frem', 'fscale', 'fsgldiv', 'fsglmul', 'fsin', 'fsinh', 'fsqrt', 'fssqrt',
  'fdsqrt', 'fsub', 'fssub', 'fdsub', 'ftan', 'ftanh', 'ftentox', 'ftwotox',
];

const INSTRUCTIONS_NOOP = [
  'nop', 'reset', 'rte', 'rtr', 'rts', 'trapv', 'illegal',
];

const DIRECTIVES_NOOP = [
  'clrfo', 'clrso', 'comment', 'einline', 'even', 'inline', 'list', 'mexit', 'nolist', 'nopage',
  'odd', 'page', 'popsection', 'pushsection', 'rsreset',
];

const DIRECTIVES_OP = [
  'align', 'cnop', 'cargs', 'comm', 'echo', 'end', 'fail', 'fpu', 'idnt', 'jumpptr', 'llen',
  'load', 'machine', 'mmu', 'offset', 'opword', 'org', 'output', 'plen', 'printt', 'printv',
  'record', 'rorg', 'rsset', 'setfo', 'setso', 'spc', 'ttl',
];

const SECTION_TYPES = [
  'bss', 'bss_c', 'bss_f', 'bss_p', 'text', 'text_c', 'text_f', 'text_p', 'code', 'code_c',
  'code_f', 'code_p', 'cseg', 'data', 'data_c', 'data_f', 'data_p', 'dseg',
];

const OPTION_WORDS = [
  'autopc', 'case', 'chkpc', 'debug', 'symtab', 'type', 'warn', 'xdebug', 'noautopc', 'nocase',
  'nochkpc', 'nodebug', 'nosymtab', 'notype', 'nowarn', 'noxdebug',
];

module.exports = grammar({
  name: 'm68k',

  extras: $ => [],

  word: $ => $._symbol_chars,

  conflicts: $ => [
    [$._start_line, $._label_colon, $.external_label],
    [$.element_list],
    // "(" and a name before ",": the base register of an indexed address,
    // or the offset of an address whose base register follows.
    [$._expression, $.offset_address_idx],
  ],

  rules: {
    source_file: $ => seq(
      optional($._nl),
      repeat(seq($._element, $._nl)),
      $._element,
      optional($._nl),
    ),

    element_list: $ => seq(
      repeat(seq($._element, $._nl)),
      $._element,
      optional($._nl),
    ),

    _element: $ => choice(
      $._standalone_label,
      $._standalone_comment,
      $._definition,
      $._statement,
      $._block,
    ),

    _standalone_label: $ => seq(
      choice($._label, $.external_label, alias($._name, $.label)),
      optional($.comment),
    ),

    _standalone_comment: $ => seq(optional($._ws), $.comment),

    _definition: $ => choice(
      $.macro_definition,
      $.symbol_definition,
      $.symbol_assignment,
      $.offset_definition,
      $.register_definition,
      $.register_list_definition,
    ),

    _statement: $ => seq(
      $._start_line,
      choice(
        $.instruction,
        $.directive,
        $.opt,
        $.section,
        $.include,
        $.include_dir,
        $.include_bin,
        $._data,
        $.macro_call,
        $.conditional_instruction,
        $.external_definition,
        $.external_reference,
      ),
      optional($._end_line),
    ),

    _block: $ => choice($.repeat, $.conditional, $.rem, $.end),

    _start_line: $ => choice($._ws, $._label, $.external_label),

    _label: $ => alias($._label_definition, $.label),

    _name: $ => field('name', $._identifier),

    _label_definition: $ => choice(
      seq($._label_colon, optional($._ws)),
      seq($._name, $._ws),
    ),

    _label_colon: $ => seq(optional($._ws), $._name, ':'),

    external_label: $ => seq(optional($._ws), $._name, '::', optional($._ws)),

    _comment_semi: $ => /;[^\n\r]*/,

    _comment_star: $ => /[*][^\n\r]*/,

    comment: $ => choice($._comment_semi, $._comment_star),

    _end_line: $ => choice(
      alias(choice($._comment_semi, /[\t\n\r ]+[*][^\n]+/), $.comment),
      seq($._ws, alias(choice($._comment_semi, /[^\n\r;][^\n\r]*/), $.comment)),
    ),

    _instruction_mnemonic_op: $ => mnemonics(INSTRUCTIONS_OP, $.instruction_mnemonic),
    _instruction_mnemonic_noop: $ => mnemonics(INSTRUCTIONS_NOOP, $.instruction_mnemonic),
    _data_constant_mnemonic: $ => mnemonics(['dc', 'dr'], $.directive_mnemonic),
    _data_constant_short_mnemonic: $ => mnemonics(['db', 'dw', 'dl'], $.directive_mnemonic),
    _data_space_mnemonic: $ => mnemonics(['dcb', 'blk'], $.directive_mnemonic),
    _data_space_short_mnemonic: $ => mnemonics(['ds'], $.directive_mnemonic),
    _directive_mnemonic_noop: $ => mnemonics(DIRECTIVES_NOOP, $.directive_mnemonic),
    _directive_mnemonic_op: $ => mnemonics(DIRECTIVES_OP, $.directive_mnemonic),
    _external_definition_mnemonic: $ => mnemonics(['xdef', 'public', 'weak'], $.directive_mnemonic),
    _external_reference_mnemonic: $ => mnemonics(['xref', 'nref'], $.directive_mnemonic),
    _incbin_mnemonic: $ => mnemonics(['incbin'], $.directive_mnemonic),
    _incdir_mnemonic: $ => mnemonics(['incdir'], $.directive_mnemonic),
    _include_mnemonic: $ => mnemonics(['include'], $.directive_mnemonic),
    _register_definition_mnemonic: $ => mnemonics(['equr', 'fequr'], $.directive_mnemonic),
    _register_list_definition_mnemonic: $ => mnemonics(
      ['equrl', 'fequrl', 'reg', 'freg'],
      $.directive_mnemonic,
    ),
    _rs_mnemonic: $ => mnemonics(['rs'], $.directive_mnemonic),
    _section_mnemonic: $ => mnemonics(['section'], $.directive_mnemonic),
    _symbol_assignment_mnemonic: $ => mnemonics(['set'], $.directive_mnemonic),
    _symbol_definition_mnemonic: $ => mnemonics(['equ', 'fequ'], $.directive_mnemonic),
    _conditional_mnemonic_exp: $ => mnemonics(
      ['if', 'ifeq', 'ifne', 'ifgt', 'ifge', 'iflt', 'ifle', 'ifb', 'ifnb'],
      $.control_mnemonic,
    ),
    _conditional_mnemonic_noop: $ => mnemonics(['if1', 'if2', 'ifp1'], $.control_mnemonic),
    _conditional_mnemonic_comp: $ => mnemonics(['ifc', 'ifnc'], $.control_mnemonic),
    _conditional_mnemonic_symbol: $ => mnemonics(
      ['ifd', 'ifnd', 'ifmacrod', 'ifmacrond'],
      $.control_mnemonic,
    ),
    _conditional_mnemonic_inline: $ => mnemonics(['iif'], $.control_mnemonic),
    _else_mnemonic: $ => mnemonics(['else', 'elseif'], $.control_mnemonic),
    _endif_mnemonic: $ => mnemonics(['endif', 'endc'], $.control_mnemonic),
    _macro_mnemonic: $ => mnemonics(['macro'], $.control_mnemonic),
    _endm_mnemonic: $ => mnemonics(['endm'], $.control_mnemonic),
    // The keyword "erem" keeps its place among the control words; written
    // right after "rem", which a word would have to end first, it is never
    // read there.
    _rem_mnemonic: $ => choice(
      alias(keyword('rem'), $.control_mnemonic),
      seq(alias(keyword('rem'), $.control_mnemonic), alias(keyword('erem'), $.control_mnemonic)),
    ),
    _rept_mnemonic: $ => mnemonics(['rept'], $.control_mnemonic),
    _endr_mnemonic: $ => mnemonics(['endr'], $.control_mnemonic),
    // The same keyword as the "end" directive, shown as a control word.
    _end_mnemonic: $ => alias(keyword('end'), $.control_mnemonic),

    section_type: $ => choice(...SECTION_TYPES.map(keyword)),

    memory_type: $ => choice(keyword('chip'), keyword('fast')),

    opt: $ => seq(
      field('mnemonic', alias(keyword('opt'), $.directive_mnemonic)),
      $._ws,
      field('options', $.option_list),
    ),

    option_list: $ => seq($.option, repeat(seq($._sep, $.option)), optional($._sep)),

    option: $ => choice(
      /[ACDLOPSTWXacdlopstwx][+-]/,
      /[Oo][0-9A-Za-z]+[+-]/,
      /[Ll][0-9]+/,
      ...OPTION_WORDS.map(keyword),
    ),

    instruction: $ => choice(
      seq(
        field('mnemonic', $._instruction_mnemonic_noop),
        optional(seq('.', field('size', $._size))),
      ),
      seq(
        field('mnemonic', $._instruction_mnemonic_op),
        optional(seq('.', field('size', $._size))),
        $._ws,
        field('operands', $.operand_list),
      ),
    ),

    operand_list: $ => seq($._operand, repeat(seq($._sep, $._operand)), optional($._sep)),

    _operand: $ => choice($._effective_address, $._expression),

    argument_list: $ => seq(
      choice($._operand, $.quoted_arg),
      repeat(seq($._sep, choice($._operand, $.quoted_arg))),
      optional($._sep),
    ),

    // Inside "<" and ">" a ">" closes the argument rather than comparing.
    _argument: $ => prec.left(PREC.relational, choice($._effective_address, $._expression)),

    quoted_arg: $ => seq(
      '<',
      $._argument,
      repeat(seq($._sep, $._argument)),
      optional($._sep),
      '>',
    ),

    size: $ => /[BDLQSWXbdlqswx]/,

    _size: $ => choice($.size, $.macro_arg),

    directive: $ => choice(
      seq(
        field('mnemonic', $._directive_mnemonic_noop),
        optional(seq('.', field('size', $._size))),
      ),
      seq(
        field('mnemonic', $._directive_mnemonic_op),
        optional(seq('.', field('size', $._size))),
        $._ws,
        field('operands', $.operand_list),
      ),
    ),

    section: $ => choice(
      field('type', $.section_type),
      seq(
        $._section_mnemonic,
        $._ws,
        field('name', choice($._identifier, $.string_literal)),
        optional(seq(
          $._sep,
          field('type', $.section_type),
          optional(seq(
            $._sep,
            optional(seq(
              field('memory_type', choice($.memory_type, $._numeric_literal)),
              optional($._sep),
            )),
          )),
        )),
      ),
    ),

    include: $ => seq($._include_mnemonic, $._ws, field('path', $.path)),

    include_dir: $ => seq($._incdir_mnemonic, $._ws, field('path', $.path)),

    include_bin: $ => seq(
      $._incbin_mnemonic,
      $._ws,
      field('path', $.path),
      optional(seq(
        $._sep,
        field('offset', $._expression),
        optional(seq(',', field('length', $._expression))),
        optional($._sep),
      )),
    ),

    path: $ => choice(/[^\t\n\r "',]+/, $.string_literal),

    _data: $ => choice($.data_constant, $.data_space),

    data_constant: $ => choice(
      seq(
        field('mnemonic', $._data_constant_mnemonic),
        optional(seq('.', field('size', $._size))),
        $._ws,
        field('values', $.expression_list),
      ),
      seq(
        field('mnemonic', $._data_constant_short_mnemonic),
        $._ws,
        field('values', $.expression_list),
      ),
    ),

    data_space: $ => choice(
      seq(
        field('mnemonic', $._data_space_mnemonic),
        optional(seq('.', field('size', $._size))),
        $._ws,
        field('length', $._expression),
        optional(seq($._sep, optional(seq(field('fill', $._expression), optional($._sep))))),
      ),
      seq(
        field('mnemonic', $._data_space_short_mnemonic),
        optional(seq('.', field('size', $._size))),
        $._ws,
        field('length', $._expression),
      ),
    ),

    // The blanks after the name, the qualifier or the arguments belong to
    // the call.
    macro_call: $ => prec.right(seq(
      field('name', $._identifier_nodot),
      optional(seq('.', field('qualifier', $._expression))),
      optional(seq($._ws, optional(seq(field('arguments', $.argument_list), optional($._ws))))),
    )),

    repeat: $ => seq(
      $._start_line,
      $._rept_mnemonic,
      $._ws,
      field('count', $._expression),
      optional($._end_line),
      $._nl,
      optional(seq(field('body', $.element_list), $._nl)),
      $._start_line,
      $._endr_mnemonic,
      optional($._end_line),
    ),

    conditional: $ => seq(
      $._start_line,
      $._conditional_block_start,
      optional(seq(
        field('consequent', $.element_list),
        $._nl,
        optional(seq($._conditional_block_else, field('alternate', $.element_list), $._nl)),
      )),
      $._conditional_block_end,
      optional($._end_line),
    ),

    // Preferred over reading the line as a macro call named "else" inside
    // the consequent.
    _conditional_block_else: $ => prec.dynamic(1, seq(
      $._start_line,
      $._else_mnemonic,
      optional($._end_line),
      $._nl,
    )),

    _conditional_block_start: $ => seq(
      choice(
        $._conditional_expression,
        $._conditional_noop,
        $._conditional_comparison,
        $._conditional_symbol,
      ),
      optional($._end_line),
      $._nl,
    ),

    _conditional_block_end: $ => seq($._start_line, $._endif_mnemonic),

    _conditional_expression: $ => seq(
      field('mnemonic', $._conditional_mnemonic_exp),
      $._ws,
      field('test', $._expression),
    ),

    _conditional_noop: $ => field('mnemonic', $._conditional_mnemonic_noop),

    _conditional_comparison: $ => seq(
      field('mnemonic', $._conditional_mnemonic_comp),
      $._ws,
      field('left', $._expression),
      $._sep,
      field('right', $._expression),
      optional($._sep),
    ),

    _conditional_symbol: $ => seq(
      field('mnemonic', $._conditional_mnemonic_symbol),
      $._ws,
      field('test', $._identifier),
    ),

    conditional_instruction: $ => seq(
      $._conditional_mnemonic_inline,
      $._ws,
      field('test', $._expression),
      $._ws,
      field('consequent', $.instruction),
    ),

    // The body is one comment made of its lines; the block ends at a line
    // that begins with blanks and the lower-case word "erem".
    rem: $ => seq(
      $._start_line,
      $._rem_mnemonic,
      optional($._end_line),
      $._nl,
      optional(alias(repeat1(seq(repeat(/[^\n]/), $._nl)), $.comment)),
      alias(/[\t\n\r ]+erem/, $.control_mnemonic),
      optional($._end_line),
    ),

    // Everything after the mnemonic "end" is text, to the end of the file.
    end: $ => prec.right(seq(
      $._start_line,
      $._end_mnemonic,
      repeat(seq(/[^\n]*/, $._nl)),
      /[^\n]*/,
      optional($._nl),
    )),

    macro_definition: $ => choice(
      seq(
        $._label_definition,
        $._macro_mnemonic,
        optional($._end_line),
        $._nl,
        optional(seq(field('body', $.element_list), $._nl)),
        $._start_line,
        $._endm_mnemonic,
        optional($._end_line),
      ),
      seq(
        $._ws,
        $._macro_mnemonic,
        $._ws,
        field('name', $.symbol),
        optional($._end_line),
        $._nl,
        optional(seq(field('body', $.element_list), $._nl)),
        $._start_line,
        $._endm_mnemonic,
        optional($._end_line),
      ),
    ),

    symbol_definition: $ => seq(
      choice($._label_definition, $._name),
      choice(
        seq(
          '=',
          optional(seq('.', field('size', alias(/[DPSXdpsx]/, $.size)))),
          optional($._ws),
        ),
        seq(
          field('mnemonic', $._symbol_definition_mnemonic),
          optional(seq('.', field('size', alias(/[DPSXdpsx]/, $.size)))),
          $._ws,
        ),
      ),
      field('value', $._expression),
      optional($._end_line),
    ),

    symbol_assignment: $ => seq(
      $._label_definition,
      $._symbol_assignment_mnemonic,
      optional($._ws),
      field('value', $._expression),
      optional($._end_line),
    ),

    offset_definition: $ => seq(
      $._label_definition,
      $._rs_mnemonic,
      optional(seq('.', field('size', $._size))),
      $._ws,
      field('length', $._expression),
      optional($._end_line),
    ),

    register_definition: $ => seq(
      $._label_definition,
      field('mnemonic', $._register_definition_mnemonic),
      optional($._ws),
      field('value', $._register),
      optional($._end_line),
    ),

    register_list_definition: $ => seq(
      $._label_definition,
      field('mnemonic', $._register_list_definition_mnemonic),
      optional($._ws),
      field('value', $.register_list),
      optional($._end_line),
    ),

    external_definition: $ => seq(
      field('mnemonic', $._external_definition_mnemonic),
      $._ws,
      field('symbols', $.symbol_list),
    ),

    external_reference: $ => seq(
      field('mnemonic', $._external_reference_mnemonic),
      $._ws,
      field('symbols', $.symbol_list),
    ),

    _effective_address: $ => choice(
      $.immediate_value,
      $.absolute_value,
      // A lone register is the register itself, no list of one.
      prec(1, $._register),
      $.indirect_address,
      $.indirect_address_postinc,
      $.indirect_address_predec,
      $.offset_address,
      $.offset_address_idx,
      $.register_list,
    ),

    immediate_value: $ => seq('#', field('value', $._expression)),

    absolute_value: $ => choice(
      seq(field('value', $._expression), '.', field('size', $._size)),
      seq('(', field('value', $._expression), ').', field('size', $._size)),
    ),

    _register: $ => choice($.data_register, $.address_register, $.float_register, $.named_register),

    named_register: $ => choice(
      keyword('sp'),
      keyword('pc'),
      keyword('sr'),
      keyword('ccr'),
      keyword('usp'),
      keyword('vbr'),
    ),

    data_register: $ => /[Dd][0-7]/,

    address_register: $ => /[Aa][0-7]/,

    float_register: $ => /[Ff][Pp][0-7]/,

    indirect_address: $ => prec(1, seq('(', field('register', base($)), ')')),

    indirect_address_postinc: $ => prec(1, seq('(', field('register', base($)), ')+')),

    indirect_address_predec: $ => prec(1, seq('-', '(', field('register', base($)), ')')),

    offset_address: $ => choice(
      seq(field('offset', $._expression), '(', field('register', base($)), ')'),
      seq('(', field('offset', $._expression), ',', field('register', base($)), ')'),
    ),

    offset_address_idx: $ => choice(
      // Where a name could also be the offset, it is the base register.
      prec.dynamic(1, seq('(', field('register', base($)), ',', field('idx', $.idx), ')')),
      seq(
        field('offset', $._expression),
        '(',
        field('register', base($)),
        ',',
        field('idx', $.idx),
        ')',
      ),
      seq(
        '(',
        field('offset', $._expression),
        ',',
        field('register', base($)),
        ',',
        field('idx', $.idx),
        ')',
      ),
    ),

    idx: $ => seq(
      field('register', choice($.data_register, $.address_register, $.named_register, $._identifier)),
      optional(seq('.', field('size', $._size))),
      optional(seq('*', field('scale', $._expression))),
    ),

    register_list: $ => seq($._register_list_item, repeat(seq('/', $._register_list_item))),

    _register_list_item: $ => choice($._register, $.register_range),

    register_range: $ => seq(
      field('from', $._register),
      '-',
      field('to', choice($._register, $.register_number)),
    ),

    register_number: $ => /[0-7]/,

    _expression: $ => choice(
      $._identifier,
      $._numeric_literal,
      $.string_literal,
      $.parenthesized_expression,
      $.unary_expression,
      $.binary_expression,
    ),

    expression_list: $ => seq($._expression, repeat(seq($._sep, $._expression)), optional($._sep)),

    parenthesized_expression: $ => choice(
      seq('(', $._expression, ')'),
      seq('[', $._expression, ']'),
    ),

    unary_expression: $ => prec(PREC.unary, seq(
      field('operator', alias(choice('-', '+', '!', '~'), $.operator)),
      field('operand', $._expression),
    )),

    binary_expression: $ => {
      const table = [
        [PREC.logical_or, '||'],
        [PREC.logical_and, '&&'],
        [PREC.equality, choice('=', '==', '!=', '<>')],
        [PREC.relational, choice('<', '>', '>=', '<=')],
        [PREC.additive, choice('+', '-')],
        [PREC.multiplicative, choice('*', '/', '%', '//')],
        [PREC.bitwise_or, choice('|', '!')],
        [PREC.bitwise_xor, choice('^', '~')],
        [PREC.bitwise_and, '&'],
        [PREC.shift, choice('<<', '>>')],
      ];
      return choice(...table.map(([level, op]) => prec.left(level, seq(
        field('left', $._expression),
        field('operator', alias(op, $.operator)),
        field('right', $._expression),
      ))));
    },

    _numeric_literal: $ => choice(
      $.decimal_literal,
      $.hexadecimal_literal,
      $.octal_literal,
      $.binary_literal,
    ),

    hexadecimal_literal: $ => /[$][0-9A-Fa-f]+/,

    binary_literal: $ => /%[01]+/,

    octal_literal: $ => /@[0-7]+/,

    // Where an absolute address may stand, a digit run before "." is its
    // value and the "." introduces its size.
    decimal_literal: $ => choice(
      prec.left(seq(/[0-9]+/, optional(seq('.', /[0-9]+/)))),
      seq('.', /[0-9]+/),
    ),

    string_literal: $ => choice(
      seq("'", repeat(choice(/[^\n'\\]+/, "''", $._string_escape_codes, $.macro_arg)), "'"),
      seq('"', repeat(choice(/[^\n"\\]+/, '""', $._string_escape_codes, $.macro_arg)), '"'),
    ),

    _string_escape_codes: $ => choice(/\\[\\"'befnrt]/, /\\[0-7]+/, /\\[Xx][0-9a-f]+/),

    // A lone macro argument is no joined name.
    _identifier: $ => choice($.symbol, $.interpolated, prec(1, $.macro_arg), $._builtin),

    _identifier_nodot: $ => choice(
      alias($._symbol_nodot, $.symbol),
      $.interpolated,
      prec(1, $.macro_arg),
      $._builtin,
    ),

    macro_arg: $ => choice(
      /\\[0-9]/,
      '\\@',
      '\\@!',
      '\\@?',
      '\\@@',
      '\\#',
      /\\[?][0-9]/,
      '\\.',
      '\\+',
      '\\-',
      /\\[.]?[A-Za-z][0-9A-Z_a-z]*/,
      /\\[$][.]?[A-Za-z][0-9A-Z_a-z]*/,
      /\\<[^>]+>/,
    ),

    // A name joined from words and macro arguments.
    interpolated: $ => seq(
      optional('.'),
      optional($._symbol_chars),
      repeat1(seq($.macro_arg, optional($._symbol_chars))),
      optional('$'),
    ),

    reptn: $ => keyword('reptn'),

    carg: $ => keyword('carg'),

    narg: $ => keyword('narg'),

    _builtin: $ => choice($.pc, $.reptn, $.carg, $.narg),

    pc: $ => '*',

    symbol_list: $ => seq($.symbol, repeat(seq($._sep, $.symbol)), optional($._sep)),

    // A name without inner dots, so that a macro call's name stops at the
    // dot of its qualifier.
    _symbol_nodot: $ => seq(optional('.'), $._symbol_chars, optional('$')),

    // A "." behind a word continues the name.
    symbol: $ => prec.right(seq(repeat1(seq(optional('.'), $._symbol_chars)), optional('$'))),

    _sep: $ => /[\t\n\r ]*,[\t\n\r ]*/,

    _ws: $ => /[\t ]+/,

    _nl: $ => /[\t\n\r ]*[\n\r]/,

    _symbol_chars: $ => /([%0-9A-Z_a-z]|\\[.]|\\\\[.])+/,
  },
});
