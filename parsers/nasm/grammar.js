// NASM assembly. The grammar is line oriented: line ends are tokens where a
// line may end and white space where the next element is required. Every
// keyword (directives, registers, prefixes, sizes) matches in any case; the
// grammar keeps no list of instruction mnemonics, which are plain words.

const PREC = {
  wrt: 1,
  conditional: 2,
  logical_or: 3,
  logical_xor: 4,
  logical_and: 5,
  unary: 6,
  comparison: 7,
  bitwise_or: 8,
  bitwise_xor: 9,
  bitwise_and: 10,
  shift: 11,
  additive: 12,
  multiplicative: 13,
  signed: 14,
};

// A fixed word matched in any mix of upper and lower case.
const kw = (word) => new RegExp(word.replace(/[{}]/g, (c) => `\\${c}`)
  .replace(/[a-z]/g, (c) => `[${c}${c.toUpperCase()}]`));

const kws = (words) => choice(...words.map(kw));

const REGISTERS = [
  'al', 'ah', 'cl', 'ch', 'dl', 'dh', 'bl', 'bh', 'spl', 'bpl', 'sil', 'dil', 'r8b', 'r9b', 'r10b',
  'r11b', 'r12b', 'r13b', 'r14b', 'r15b', 'ax', 'cx', 'dx', 'bx', 'sp', 'bp', 'si', 'di', 'r8w',
  'r9w', 'r10w', 'r11w', 'r12w', 'r13w', 'r14w', 'r15w', 'eax', 'ecx', 'edx', 'ebx', 'esp', 'ebp',
  'esi', 'edi', 'r8d', 'r9d', 'r10d', 'r11d', 'r12d', 'r13d', 'r14d', 'r15d', 'rax', 'rcx', 'rdx',
  'rbx', 'rsp', 'rbp', 'rsi', 'rdi', 'r8', 'r9', 'r10', 'r11', 'r12', 'r13', 'r14', 'r15', 'st0',
  'st1', 'st2', 'st3', 'st4', 'st5', 'st6', 'st7', 'mm0', 'mm1', 'mm2', 'mm3', 'mm4', 'mm5', 'mm6',
  'mm7', 'cr0', 'cr1', 'cr2', 'cr3', 'cr4', 'cr5', 'cr6', 'cr7', 'dr0', 'dr1', 'dr2', 'dr3', 'dr4',
  'dr5', 'dr6', 'dr7', 'tr0', 'tr1', 'tr2', 'tr3', 'tr4', 'tr5', 'tr6', 'tr7', 'r0', 'r1', 'r2',
  'r3', 'r4', 'r5', 'r6', 'r7', 'r8l', 'r9l', 'r10l', 'r11l', 'r12l', 'r13l', 'r14l', 'r15l',
  'r0h', 'r1h', 'r2h', 'r3h', 'r0l', 'r1l', 'r2l', 'r3l', 'xmm0', 'xmm1', 'xmm2', 'xmm3', 'xmm4',
  'xmm5', 'xmm6', 'xmm7', 'xmm8', 'xmm9', 'xmm10', 'xmm11', 'xmm12', 'xmm13', 'xmm14', 'xmm15',
  'xmm16', 'xmm17', 'xmm18', 'xmm19', 'xmm20', 'xmm21', 'xmm22', 'xmm23', 'xmm24', 'xmm25',
  'xmm26', 'xmm27', 'xmm28', 'xmm29', 'xmm30', 'xmm31', 'ymm0', 'ymm1', 'ymm2', 'ymm3', 'ymm4',
  'ymm5', 'ymm6', 'ymm7', 'ymm8', 'ymm9', 'ymm10', 'ymm11', 'ymm12', 'ymm13', 'ymm14', 'ymm15',
  'ymm16', 'ymm17', 'ymm18', 'ymm19', 'ymm20', 'ymm21', 'ymm22', 'ymm23', 'ymm24', 'ymm25',
  'ymm26', 'ymm27', 'ymm28', 'ymm29', 'ymm30', 'ymm31', 'zmm0', 'zmm1', 'zmm2', 'zmm3', 'zmm4',
  'zmm5', 'zmm6', 'zmm7', 'zmm8', 'zmm9', 'zmm10', 'zmm11', 'zmm12', 'zmm13', 'zmm14', 'zmm15',
  'zmm16', 'zmm17', 'zmm18', 'zmm19', 'zmm20', 'zmm21', 'zmm22', 'zmm23', 'zmm24', 'zmm25',
  'zmm26', 'zmm27', 'zmm28', 'zmm29', 'zmm30', 'zmm31',
];

const SEGMENTS = ['cs', 'ds', 'ss', 'es', 'fs', 'gs'];

const PREFIXES = [
  'lock', 'rep', 'repe', 'repz', 'repne', 'repnz', 'xacquire', 'xrelease', 'osp', 'wait',
  'a16', 'a32', 'a64', 'o16', 'o32', 'o64', ...SEGMENTS,
  '{rex}', '{evex}', '{vex}', '{vex2}', '{vex3}',
];

const SIZES = ['byte', 'word', 'dword', 'qword', 'tword', 'oword', 'yword', 'zword'];

const CONDITION_ENDINGS = ['', 'ctx', 'def', 'empty', 'env', 'id', 'idn', 'idni', 'macro', 'num', 'str', 'token'];
const conditions = (stem) => CONDITION_ENDINGS.map((e) => stem + e);

const LINE_END = /\r?\n/;

// The value text of a single-line macro: up to a comment or the line end,
// line continuations included.
const MACRO_VALUE = /(\\\r?\n|[^;\n])*/;

// Free text to the end of the line, line continuations included.
const REST_OF_LINE = /(\\\r?\n|[^\n])*/;

const DECIMAL = /[0-9]+/;

module.exports = grammar({
  name: 'nasm',

  extras: $ => [
    /[\t\n\r ]/,
    /\\\r?\n/,
    $.comment,
  ],

  conflicts: $ => [
    [$.label, $.actual_instruction],
    [$.operand, $._expression],
    [$.__pseudo_instruction_dx_atom, $.parenthesized_expression],
    [$.__pseudo_instruction_dx_list],
  ],

  rules: {
    source_file: $ => seq(
      optional(line_item($)),
      repeat(seq(LINE_END, optional(line_item($)))),
    ),

    body: $ => seq(
      optional(line_item($)),
      repeat(seq(LINE_END, optional(line_item($)))),
      LINE_END,
    ),

    struc_declaration_body: $ => {
      const line = choice(
        seq($.label, optional(choice($.pseudo_instruction_resx, $.pseudo_instruction_alignx_macro))),
        choice($.pseudo_instruction_resx, $.pseudo_instruction_alignx_macro),
      );
      return seq(optional(line), repeat(seq(LINE_END, optional(line))), LINE_END);
    },

    struc_declaration: $ => seq(
      kw('struc'),
      field('name', $.word),
      LINE_END,
      field('body', $.struc_declaration_body),
      kw('endstruc'),
    ),

    struc_instance_body: $ => {
      const field_line = seq(kw('at'), $.word, optional(seq(',', $.pseudo_instruction_dx)));
      const line = choice(seq($.label, optional(field_line)), field_line);
      return seq(optional(line), repeat(seq(LINE_END, optional(line))), LINE_END);
    },

    struc_instance: $ => seq(
      kw('istruc'),
      field('name', $.word),
      LINE_END,
      field('body', $.struc_instance_body),
      kw('iend'),
    ),

    source_line: $ => choice(
      $.label,
      $.instruction,
      seq($.label, $.instruction),
    ),

    _preproc_directive: $ => choice(
      $.preproc_def,
      $.preproc_function_def,
      $.preproc_undef,
      $.preproc_alias,
      $.preproc_multiline_macro,
      $.preproc_multiline_unmacro,
      $.preproc_if,
      $.preproc_rotate,
      $.preproc_rep_loop,
      $.preproc_include,
      $.preproc_pathsearch,
      $.preproc_depend,
      $.preproc_use,
      $.preproc_push,
      $.preproc_pop,
      $.preproc_repl,
      $.preproc_arg,
      $.preproc_stacksize,
      $.preproc_local,
      $.preproc_reporting,
      $.preproc_pragma,
      $.preproc_line,
      $.preproc_clear,
    ),

    // A single-line macro: after its name, one separating character and the
    // value text, or the line feed of a definition without value.
    preproc_def: $ => seq(
      kws([
        '%define', '%idefine', '%xdefine', '%defstr', '%idefstr', '%deftok', '%ideftok',
        '%defalias', '%idefalias', '%strcat', '%strlen', '%substr',
      ]),
      field('name', $.word),
      choice(
        seq(/[^\n(]/, field('value', alias(MACRO_VALUE, $.preproc_arg))),
        // Immediate, so that a carriage return before it is the separator of
        // an empty value, and one line feed only: the line feeds after it are
        // the line end that the file or body needs after the definition.
        alias(token.immediate(/\n/), '\n'),
      ),
    ),

    preproc_function_def_parameters: $ => {
      const parameter = seq(optional(/[!&+=]/), $.word);
      return seq(
        token.immediate('('),
        optional(seq(parameter, repeat(seq(',', parameter)))),
        optional(','),
        ')',
      );
    },

    preproc_function_def: $ => seq(
      kws(['%define', '%idefine', '%xdefine']),
      field('name', $.word),
      field('parameters', $.preproc_function_def_parameters),
      field('value', alias(MACRO_VALUE, $.preproc_arg)),
    ),

    preproc_undef: $ => seq(kws(['%undef', '%undefalias']), field('name', $.word)),

    preproc_alias: $ => seq(
      kws(['%aliases', '%ifdefalias']),
      field('name', $.word),
      field('value', $.word),
    ),

    preproc_multiline_macro_arg_spec: $ => /[0-9]+(-[0-9*])?\+?([^\n]nolist)?/,

    preproc_multiline_macro: $ => seq(
      kws(['%macro', '%imacro']),
      field('name', $.word),
      field('spec', $.preproc_multiline_macro_arg_spec),
      optional(seq(
        field('default', $._expression),
        field('default', repeat(seq(',', $._expression))),
      )),
      LINE_END,
      field('body', $.body),
      kw('%endmacro'),
    ),

    preproc_multiline_unmacro: $ => seq(
      kw('%unmacro'),
      field('name', $.word),
      field('spec', $.preproc_multiline_macro_arg_spec),
    ),

    preproc_if: $ => seq(
      kws([...conditions('%if'), ...conditions('%ifn')]),
      field('condition', $._expression),
      LINE_END,
      field('consequence', $.body),
      repeat(field('alternative', seq(
        kws([...conditions('%elif'), ...conditions('%elifn')]),
        field('condition', $._expression),
        LINE_END,
        field('consequence', $.body),
      ))),
      optional(field('alternative', seq(
        kw('%else'),
        LINE_END,
        field('consequence', $.body),
      ))),
      kw('%endif'),
    ),

    preproc_rotate: $ => seq(kw('%rotate'), $._expression),

    preproc_rep_loop: $ => seq(
      kw('%rep'),
      field('count', $._expression),
      LINE_END,
      field('body', $.body),
      kw('%endrep'),
    ),

    preproc_include: $ => seq(kw('%include'), field('path', $.string_literal)),

    preproc_pathsearch: $ => seq(kw('%pathsearch'), $.word, field('path', $.string_literal)),

    preproc_depend: $ => seq(kw('%depend'), field('path', $.string_literal)),

    preproc_use: $ => seq(kw('%use'), field('path', $.string_literal)),

    preproc_push: $ => seq(kw('%push'), optional(field('name', $.word))),

    preproc_pop: $ => seq(kw('%pop'), optional(field('name', $.word))),

    preproc_repl: $ => seq(kw('%repl'), optional(field('name', $.word))),

    preproc_arg: $ => seq(
      kw('%arg'),
      field('name', $.word),
      ':',
      field('size', $.size_hint),
      repeat(seq(',', field('name', $.word), ':', field('size', $.size_hint))),
    ),

    preproc_stacksize: $ => seq(kw('%stacksize'), kws(['flat', 'flat64', 'large', 'small'])),

    preproc_local: $ => seq(
      kw('%local'),
      field('name', $.word),
      ':',
      field('size', $.size_hint),
      repeat(seq(',', field('name', $.word), ':', field('size', $.size_hint))),
    ),

    preproc_reporting: $ => seq(
      kws(['%error', '%warning', '%fatal']),
      field('message', alias(REST_OF_LINE, $.string_literal)),
    ),

    preproc_pragma: $ => seq(
      kw('%pragma'),
      field('namespace', $.word),
      field('directive', $.word),
      optional(field('argument', alias(REST_OF_LINE, $.string_literal))),
    ),

    preproc_line: $ => seq(
      kw('%line'),
      /[0-9]+(\+[0-9]+)?/,
      optional(field('path', alias(REST_OF_LINE, $.string_literal))),
    ),

    preproc_clear: $ => seq(
      kw('%clear'),
      optional(kws(['global', 'context'])),
      repeat(kws(['define', 'defalias', 'alldefine', 'macro', 'all'])),
    ),

    _assembl_directive: $ => {
      const plain = [
        'target', 'defaults', 'sections', 'absolute', 'symbols', 'common', 'symbolfixes', 'cpu',
        'floathandling', 'org', 'sectalign',
      ];
      const bracketed = (name) => {
        const primitive = $[`assembl_directive_primitive_${name}`];
        return seq(
          alias('[', primitive),
          alias($[`assembl_directive_${name}`], primitive),
          alias(']', primitive),
        );
      };
      const map_file = field('filename', alias($.word, $.assembl_directive_map));
      return choice(
        ...plain.map((name) => $[`assembl_directive_${name}`]),
        ...plain.map(bracketed),
        seq(
          alias('[', $.assembl_directive_primitive_warning),
          alias(kw('warning'), $.assembl_directive_warning),
          alias(choice(/[*+-][0-9A-Z_a-z][-0-9A-Z_a-z]+/, kw('push'), kw('pop')), $.assembl_directive_warning),
          alias(']', $.assembl_directive_primitive_warning),
        ),
        seq(
          alias('[', $.assembl_directive_primitive_map),
          alias(kw('map'), $.assembl_directive_map),
          map_file,
          alias(']', $.assembl_directive_primitive_map),
        ),
        seq(
          alias('[', $.assembl_directive_primitive_map),
          alias(kw('map'), $.assembl_directive_map),
          alias(kws(['all', 'brief', 'sections', 'segments', 'symbols']), $.assembl_directive_map),
          map_file,
          alias(']', $.assembl_directive_primitive_map),
        ),
      );
    },

    assembl_directive_target: $ => choice(
      seq(kw('bits'), field('target', DECIMAL)),
      kw('use16'),
      kw('use32'),
    ),

    assembl_directive_defaults: $ => seq(kw('default'), kws(['rel', 'abs', 'bnd', 'nobnd'])),

    assembl_directive_sections_properties: $ => repeat1(seq(
      /[A-Za-z]+/,
      optional(seq('=', $._expression)),
    )),

    assembl_directive_sections: $ => seq(
      kws(['section', 'segment']),
      field('name', $.word),
      optional(field('properties', $.assembl_directive_sections_properties)),
    ),

    assembl_directive_absolute: $ => seq(kw('absolute'), $._expression),

    assembl_directive_symbols: $ => {
      const symbol = seq(
        field('name', $.word),
        optional(field('extension', seq(alias(':', $.symbol_extension), $.symbol_extension))),
      );
      return seq(
        choice(kw('global'), kw('extern'), kw('required'), kw('static')),
        symbol,
        repeat(seq(',', symbol)),
      );
    },

    // The text after the colon of a symbol, to the next comma, bracket or
    // line end.
    symbol_extension: $ => /[^,\]\n\r]+/,

    assembl_directive_common: $ => seq(
      kw('common'),
      field('name', $.word),
      field('value', $._expression),
      optional(field('extension', seq(alias(':', $.symbol_extension), $.symbol_extension))),
    ),

    assembl_directive_symbolfixes: $ => seq(
      kws(['prefix', 'gprefix', 'lprefix', 'postfix', 'gpostfix', 'lpostfix']),
      field('name', $.word),
    ),

    assembl_directive_cpu: $ => seq(kw('cpu'), field('dependency', $.cpu_instruction_set)),

    cpu_instruction_set: $ => /[-0-9A-Z_a-z]+/,

    assembl_directive_floathandling: $ => seq(
      kw('float'),
      kws(['daz', 'nodaz', 'near', 'up', 'down', 'zero', 'default']),
    ),

    assembl_directive_org: $ => seq(kw('org'), $._expression),

    assembl_directive_sectalign: $ => seq(kw('sectalign'), choice(DECIMAL, kw('on'), kw('off'))),

    label: $ => choice(
      seq(field('name', $.word), optional(':')),
      seq(
        field('name', seq('%%', token.immediate(/[.?A-Z_a-z][#$.0-9?@A-Z_a-z~]*/))),
        optional(':'),
      ),
    ),

    instruction: $ => seq(
      repeat($.instruction_prefix),
      choice($.actual_instruction, $._pseudo_instruction),
    ),

    instruction_prefix: $ => choice(kws(PREFIXES), kw('bnd'), kw('nobnd')),

    actual_instruction: $ => seq(
      field('instruction', $.word),
      optional(field('operands', $.operands)),
    ),

    _pseudo_instruction: $ => choice(
      $.pseudo_instruction_dx,
      $.pseudo_instruction_resx,
      $.pseudo_instruction_incbin_command,
      $.pseudo_instruction_equ_command,
      $.pseudo_instruction_times_prefix,
      $.pseudo_instruction_alignx_macro,
    ),

    pseudo_instruction_dx: $ => seq(
      kws(['db', 'dw', 'dd', 'dq', 'dt', 'do', 'dy', 'dz']),
      data_element($),
      repeat(seq(',', data_element($))),
    ),

    pseudo_instruction_resx: $ => seq(
      kws(['resb', 'resw', 'resd', 'resq', 'rest', 'reso', 'resy', 'resz']),
      $._expression,
    ),

    pseudo_instruction_incbin_command: $ => seq(
      kw('incbin'),
      field('path', $._expression),
      optional(seq(
        ',',
        field('offset', $._expression),
        optional(seq(',', field('length', $._expression))),
      )),
    ),

    pseudo_instruction_equ_command: $ => seq(kw('equ'), $._expression),

    pseudo_instruction_times_prefix: $ => seq(
      kw('times'),
      field('count', $._expression),
      $.instruction,
    ),

    pseudo_instruction_alignx_macro: $ => seq(
      kws(['align', 'alignb']),
      $._expression,
      optional(seq(',', $.instruction)),
    ),

    __pseudo_instruction_dx_type: $ => $.size_hint,

    __pseudo_instruction_dx_atom: $ => choice('?', $._expression),

    __pseudo_instruction_dx_parlist: $ => seq(
      '(',
      data_element($),
      repeat(seq(',', data_element($))),
      ')',
    ),

    __pseudo_instruction_dx_duplist: $ => seq(
      $._expression,
      kw('dup'),
      optional($.__pseudo_instruction_dx_type),
      optional('%'),
      $.__pseudo_instruction_dx_parlist,
    ),

    __pseudo_instruction_dx_list: $ => choice(
      seq($.__pseudo_instruction_dx_type, $.__pseudo_instruction_dx_parlist),
      seq($.__pseudo_instruction_dx_type, '%', $.__pseudo_instruction_dx_parlist),
      seq('%', $.__pseudo_instruction_dx_parlist),
    ),

    __pseudo_instruction_dx_value: $ => seq($.__pseudo_instruction_dx_type, data_element($)),

    operands: $ => choice(
      seq($.operand, repeat(seq(',', $.operand))),
      seq(kw('to'), $.operand),
    ),

    operand: $ => seq(
      optional($.operand_prefix),
      choice($.register, $.effective_address, $.segment_offset, $._expression),
    ),

    operand_prefix: $ => seq(optional(kw('strict')), choice(kw('short'), $.size_hint)),

    size_hint: $ => kws(SIZES),

    register: $ => choice(kws(REGISTERS), kws(SEGMENTS)),

    effective_address: $ => seq(
      '[',
      optional(field('hint', repeat1(kws(['rel', 'abs', 'byte', 'word', 'dword', 'nosplit'])))),
      optional(field('segment', seq(kws(SEGMENTS), ':'))),
      $._expression,
      optional(seq(',', $._expression)),
      ']',
    ),

    segment_offset: $ => seq(
      field('segment', choice(
        $.number_literal,
        $.binary_expression,
        $.parenthesized_expression,
        $.preproc_expression,
        $.word,
      )),
      field('segment', ':'),
      $._expression,
    ),

    _constant: $ => choice(
      $.number_literal,
      $.string_literal,
      $.float_literal,
      $.packed_bcd_literal,
    ),

    number_literal: $ => choice(
      DECIMAL,
      /\$[0-9][0-9a-fA-F]*/,
      /0[xXhH][0-9a-fA-F_]*/,
      /[0-9a-fA-F][0-9a-fA-F_]*[hHxX]/,
      /0[dDtT][0-9_]*/,
      /[0-9][0-9_]*[dDtT]/,
      /0[oOqQ][0-7_]*/,
      /[0-7][0-7_]*[oOqQ]/,
      /0[bByY][01_]*/,
      /[01][01_]*[bByY]/,
    ),

    string_literal: $ => choice(
      /'([^'\n]|\\\r?\n)*'/,
      /"([^"\n]|\\\r?\n)*"/,
      /`([^`\\\n]|\\[^\n]|\\\n|\\\r\n)*`/,
    ),

    float_literal: $ => choice(
      /[0-9][0-9_]*\.[0-9_]*([eE][+-]?[0-9_]+)?/,
      /[0-9][0-9_]*[eE][+-]?[0-9_]+/,
      /\$[0-9][0-9a-fA-F_]*\.[0-9a-fA-F_]*([eE][+-][0-9a-fA-F_]+|[pP][+-]?[0-9_]+)?/,
      /\$[0-9][0-9a-fA-F_]*([eE][+-]?[0-9a-fA-F_]+|[pP][+-]?[0-9_]+)/,
      /0[xXhH][0-9a-fA-F_]*\.[0-9a-fA-F_]*([eE][+-][0-9a-fA-F]+)?/,
      /0[xXhH][0-9a-fA-F_]*[eE][+-][0-9a-fA-F]+/,
      /0[xXhH][0-9a-fA-F_]*\.[0-9a-fA-F_]*[pP][+-]?[0-9]+/,
      /0[xXhH][0-9a-fA-F_]*[pP][+-]?[0-9]+/,
      /0[dDtT][0-9_]*\.[0-9_]*([eE][+-]?[0-9]+)?/,
      /0[dDtT][0-9_]*[eE][+-]?[0-9]+/,
      /0[oOqQ][0-7_]*\.[0-7_]*([pP][+-]?[0-9]+)?/,
      /0[oOqQ][0-7_]*[pP][+-]?[0-9]+/,
      /0[bByY][01_]*\.[01_]*([pP][+-]?[0-9]+)?/,
      /0[bByY][01_]*[pP][+-]?[0-9]+/,
    ),

    packed_bcd_literal: $ => choice(/0[pP][0-9_]*/, /[0-9][0-9_]*[pP]/),

    line_here_token: $ => '$',

    section_here_token: $ => '$$',

    _expression: $ => choice(
      $._constant,
      $.line_here_token,
      $.section_here_token,
      $.register,
      $.word,
      $.conditional_expression,
      $.binary_expression,
      $.unary_expression,
      $.call_syntax_expression,
      $.parenthesized_expression,
      $.grouped_expression,
      $.preproc_expression,
    ),

    conditional_expression: $ => prec.right(PREC.conditional, seq(
      field('condition', $._expression),
      '?',
      field('consequence', $._expression),
      ':',
      field('alternative', $._expression),
    )),

    binary_expression: $ => {
      const table = [
        [PREC.wrt, kw('wrt')],
        [PREC.logical_or, '||'],
        [PREC.logical_xor, '^^'],
        [PREC.logical_and, '&&'],
        [PREC.comparison, choice('=', '==', '!=', '<>', '<', '<=', '>', '>=', '<=>')],
        [PREC.bitwise_or, '|'],
        [PREC.bitwise_xor, '^'],
        [PREC.bitwise_and, '&'],
        [PREC.shift, choice('<<', '>>', '<<<', '>>>')],
        [PREC.additive, choice('+', '-')],
        [PREC.multiplicative, choice('*', '/', '//', '%', '%%')],
        [PREC.signed, choice('%+', '%,')],
      ];
      return choice(...table.map(([level, operator]) => prec.left(level, seq(
        field('left', $._expression),
        field('operator', operator),
        field('right', $._expression),
      ))));
    },

    unary_expression: $ => prec(PREC.unary, seq(
      field('operator', choice('-', '+', '~', '!', kw('seg'))),
      field('argument', $._expression),
    )),

    call_syntax_arguments: $ => seq(
      '(',
      optional(seq($._expression, repeat(seq(',', $._expression)))),
      ')',
    ),

    call_syntax_expression: $ => seq(
      field('base', $.word),
      field('arguments', $.call_syntax_arguments),
    ),

    parenthesized_expression: $ => seq('(', $._expression, ')'),

    grouped_expression: $ => seq('{', $._expression, repeat(seq(',', $._expression)), '}'),

    preproc_expression: $ => choice(
      /%!("[^"]*"|'[^']*'|[A-Za-z_][0-9A-Za-z_]+)/,
      seq('%[', $._expression, ']'),
      /%(\$\$?|%)[.?A-Z_a-z][#$.0-9?@A-Z_a-z~]*/,
      '%?',
      '%??',
      '%*?',
      '%*??',
      '%0',
      '%00',
      /%[+-]?[0-9]+/,
      seq('%{', $._expression, '}'),
      seq('%{', $._expression, ':', $._expression, '}'),
    ),

    comment: $ => /;(\\\r?\n|[^\n])*/,

    // Kept a node of its own over its one token.
    word: $ => prec(0, /\$?[.?A-Z_a-z][#$.0-9?@A-Z_a-z~]*/),
  },
});

// A line item of a file or a body, written inline where it stands.
function line_item($) {
  return choice(
    $.struc_declaration,
    $.struc_instance,
    $.source_line,
    $._preproc_directive,
    $._assembl_directive,
  );
}

// A data element of a data definition, written inline where it stands.
function data_element($) {
  return choice(
    $.__pseudo_instruction_dx_atom,
    $.__pseudo_instruction_dx_duplist,
    $.__pseudo_instruction_dx_list,
    $.__pseudo_instruction_dx_value,
  );
}
