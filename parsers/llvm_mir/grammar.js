// LLVM Machine IR: the body of a machine function, a sequence of basic blocks
// made of a header line, successor and live-in lines, and instruction lines,
// with bundles of instructions in braces.
//
// Line breaks are tokens: only blanks and tabs are skipped. There is no word
// token, so every keyword is a literal of the main lexer and wins over
// `identifier` only on its exact text. The rules stand in a fixed order, which
// fixes the numbering of the symbols.

// Letters, digits and the punctuation that names are made of.
const NAME_CHARS = '[A-Za-z0-9$._\\-]';
// A number, an IR name or a quoted name after a sigil.
const IR_NAME = '([0-9]+|[A-Za-z$._\\-]' + NAME_CHARS + '*|"[^"]*")';

// `item` followed by any number of ("," `item`).
const commaSep1 = (item) => seq(item, repeat(seq(',', item)));

// One item between the backquotes of an escaped IR value or inside one of
// its bracketed groups.
const escapedItem = ($) => choice(
  $.identifier, $.number, $.immediate_type, $.global_var, $.ir_local_var,
  ',', '*', $._escaped_ir_content,
);

module.exports = grammar({
  name: 'llvm_mir',

  extras: $ => [/[ \t]/, $.comment, $.multiline_comment],

  conflicts: $ => [
    // A line break or an identifier after a complete block may end it or
    // continue it; a blank line after the header may belong to either section.
    [$.basic_block],
    // A "," after a byte of "escape" continues the bytes or ends the operand.
    [$.cfi_operand],
  ],

  rules: {
    body: $ => seq(
      optional(/\|>/),
      repeat(choice($._newline, $.basic_block)),
    ),

    _newline: $ => /\r?\n/,
    comment: $ => /;[^\r\n]*/,
    multiline_comment: $ => /\/\*[^*]*\*+([^\/*][^*]*\*+)*\//,

    basic_block: $ => seq(
      $.label,
      optional(seq('(', optional(commaSep1($.attribute)), ')')),
      ':',
      repeat(choice(
        $._newline,
        seq($.successors, $._newline),
        seq($.liveins, $._newline),
      )),
      repeat(choice(
        $._newline,
        seq($.instruction, optional($.bundle), $._newline),
      )),
    ),

    label: $ => $.identifier,

    identifier: $ => /[A-Za-z._\-][A-Za-z0-9$._\-]*/,
    // Declared for operand positions, but every text it matches is also an
    // `identifier`, which comes first and so always wins.
    mnemonic: $ => /[A-Z][A-Z0-9_]*/,
    bb_ref: $ => /%bb\.[A-Za-z0-9$._\-]+/,
    stack_object: $ => /%(stack|fixed-stack)\.[A-Za-z0-9$._\-]+/,
    constant_pool_index: $ => /%const\.[A-Za-z0-9$._\-]*/,
    jump_table_index: $ => /%jump-table\.[A-Za-z0-9$._\-]*/,
    string: $ => /"[^"]*"/,
    number: $ => /-?[0-9]+|0x[0-9A-Fa-f]+/,

    float: $ => choice(
      $.number,
      /[+\-]?[0-9]+\.[0-9]*([eE][+\-]?[0-9]+)?/,
      /[su]?0x[HKLMR]?[0-9A-Fa-f]+/,
    ),

    var: $ => /%[A-Za-z0-9$._\-]+/,
    physical_register: $ => /\$[A-Za-z0-9$_\-]+/,
    // Outranks every other token: the digits end it even where a name could
    // go on.
    immediate_type: $ => token(prec(1, /[ips][0-9]+/)),
    ir_block: $ => new RegExp('%ir-block\\.' + IR_NAME),
    external_symbol: $ => new RegExp('&' + IR_NAME),
    global_var: $ => new RegExp('@' + IR_NAME),
    ir_local_var: $ => new RegExp('%(ir\\.)?' + IR_NAME),
    metadata_ref: $ => /!([A-Za-z$._\\\-][A-Za-z0-9$._\\\-]*|[0-9]+|"[^"]*")/,

    register: $ => choice($.var, $.physical_register),

    // The "{" stands after the opening instruction; the "}" ends its line.
    bundle: $ => seq(
      '{',
      repeat(choice($._newline, seq($.instruction, $._newline))),
      '}',
    ),

    successors: $ => seq(
      'successors',
      ':',
      optional(commaSep1(seq($.bb_ref, optional(seq('(', $.number, ')'))))),
    ),

    liveins: $ => seq(
      'liveins',
      ':',
      optional(commaSep1(seq($.register, optional(seq(':', $.number))))),
    ),

    instruction: $ => seq(
      optional(seq(commaSep1($.register_operand), '=')),
      repeat($.instruction_flag),
      field('name', $.identifier),
      optional(commaSep1(choice($.argument, seq('dbg-instr-ref', $.md_value)))),
      repeat(seq(
        optional(','),
        choice(
          seq('pre-instr-symbol', $.mc_symbol),
          seq('post-instr-symbol', $.mc_symbol),
          seq('heap-alloc-marker', $.metadata),
          seq('pcsections', $.metadata),
          seq('mmra', $.metadata),
          seq('cfi-type', $.number),
          seq('debug-instr-number', $.number),
          seq('debug-location', $.metadata),
        ),
      )),
      optional(','),
      optional(seq('::', optional(commaSep1($.memory_operand)))),
    ),

    mc_symbol: $ => seq('<', 'mcsymbol', choice($.identifier, $.string), '>'),

    // The argument list must follow the reference directly.
    metadata: $ => seq(
      $.metadata_ref,
      optional(seq(token.immediate('('), repeat($.md_value), ')')),
    ),

    md_value: $ => choice(
      $.metadata,
      seq('!', $.string),
      'null',
      /[A-Za-z0-9$._\\\-]+/,
      '|',
      '*',
      ',',
      ':',
      seq('(', repeat($.md_value), ')'),
      seq('{', repeat($.md_value), '}'),
      seq('<', repeat($.md_value), '>'),
      seq('[', repeat($.md_value), ']'),
    ),

    primitive_type: $ => /[ps][0-9]*/,

    register_operand: $ => seq(
      repeat($.register_flag),
      choice(
        seq($.var, optional(seq(':', $.registerclass))),
        seq($.physical_register, optional(seq('.', $.subregister))),
        '_',
      ),
      optional(seq('(', choice($.low_level_type, seq('tied-def', $.number)), ')')),
    ),

    argument: $ => seq(
      optional(seq('target-flags', '(', commaSep1($.identifier), ')')),
      $.machine_operand,
    ),

    machine_operand: $ => seq(
      choice(
        $.identifier,
        $.mnemonic,
        $.bb_ref,
        $.stack_object,
        $.constant_pool_index,
        $.jump_table_index,
        $.number,
        $.external_symbol,
        $.global_var,
        $.mc_symbol,
        $.metadata,
        $.register_operand,
        $.custom_regmask,
        $.cfi_operand,
        $.immediate,
        $.predicate,
        $.shuffle_mask,
        $.liveout,
        $.target_index,
        $.block_address,
        $.intrinsic,
        seq($.float_keyword, $.float),
      ),
      optional($.offset),
    ),

    subregister: $ => $.identifier,
    registerclass: $ => choice($.identifier, '_'),

    low_level_type: $ => choice(
      $.primitive_type,
      seq('<', $.number, 'x', $.primitive_type, '>'),
      seq('<', 'vscale', 'x', $.number, 'x', $.primitive_type, '>'),
    ),

    custom_regmask: $ => seq('CustomRegMask', '(', optional(commaSep1($.register)), ')'),

    cfi_operand: $ => choice(
      seq(choice('same_value', 'def_cfa_register', 'restore', 'undefined'), $.register),
      seq(choice('offset', 'rel_offset', 'def_cfa'), $.register, ',', $.number),
      seq(choice('def_cfa_offset', 'adjust_cfa_offset'), $.number),
      seq('llvm_def_aspace_cfa', $.register, ',', $.number, ',', $.number),
      seq('register', $.register, ',', $.register),
      seq('escape', commaSep1($.number)),
      'remember_state',
      'restore_state',
      'window_save',
      'negate_ra_sign_state',
    ),

    immediate: $ => seq($.immediate_type, choice($.number, 'true', 'false')),

    predicate: $ => choice(
      seq('intpred', '(', $.intpred, ')'),
      seq('floatpred', '(', $.floatpred, ')'),
    ),

    intpred: $ => choice('eq', 'ne', 'sgt', 'sge', 'slt', 'sle', 'ugt', 'uge', 'ult', 'ule'),

    floatpred: $ => choice(
      'false', 'oeq', 'ogt', 'oge', 'olt', 'ole', 'one', 'ord', 'uno', 'ueq',
      'ugt', 'uge', 'ult', 'ule', 'une', 'true',
    ),

    shuffle_mask: $ => seq('shufflemask', '(', commaSep1(choice($.number, 'undef')), ')'),
    liveout: $ => seq('liveout', '(', optional(commaSep1($.register)), ')'),
    target_index: $ => seq('target-index', '(', $.identifier, ')'),
    block_address: $ => seq('blockaddress', '(', $.global_var, ',', $.ir_block, ')'),
    intrinsic: $ => seq('intrinsic', '(', $.global_var, ')'),

    memory_operand: $ => seq(
      '(',
      repeat($.memory_operand_flag),
      choice('load', 'store'),
      optional('store'),
      optional($.sync_scope),
      optional(seq($.atomic_ordering, optional($.atomic_ordering))),
      choice($.number, 'unknown-size', seq('(', $.low_level_type, ')')),
      optional(seq(choice('on', 'from', 'into'), $.machine_pointer_info, optional($.offset))),
      repeat(seq(',', $.mem_attribute)),
      ')',
    ),

    mem_attribute: $ => choice(
      seq('align', $.number),
      seq('basealign', $.number),
      seq('addrspace', $.number),
      seq($.metadata_ref, $.metadata),
    ),

    machine_pointer_info: $ => choice($.ir_value, $.memory_pseudo_source_value),

    ir_value: $ => choice($.global_var, $.ir_local_var, 'unknown-address', $.escaped_ir_value),

    // The tree of an escaped IR value is flat: the bracketed groups are hidden.
    escaped_ir_value: $ => seq('`', repeat(escapedItem($)), '`'),

    _escaped_ir_content: $ => choice(
      seq('(', repeat(escapedItem($)), ')'),
      seq('[', repeat(escapedItem($)), ']'),
      seq('{', repeat(escapedItem($)), '}'),
      seq('<', repeat(escapedItem($)), '>'),
    ),

    offset: $ => seq(choice('+', '-'), $.number),

    memory_pseudo_source_value: $ => choice(
      $.stack_object,
      $.memory_pseudo_source_value_keyword,
      seq('call-entry', choice($.global_var, $.external_symbol)),
      seq('custom', $.string),
    ),

    memory_pseudo_source_value_keyword: $ => choice('constant-pool', 'stack', 'got', 'jump-table'),

    memory_operand_flag: $ => choice('volatile', 'non-temporal', 'dereferenceable', 'invariant', $.string),

    sync_scope: $ => seq('syncscope', '(', $.string, ')'),

    atomic_ordering: $ => choice('unordered', 'monotonic', 'acquire', 'release', 'acq_rel', 'seq_cst'),

    register_flag: $ => choice(
      'undef', 'implicit', 'implicit-def', 'def', 'dead', 'killed', 'internal',
      'early-clobber', 'debug-use', 'renamable',
    ),

    instruction_flag: $ => choice(
      'frame-setup', 'frame-destroy', 'nnan', 'ninf', 'nsz', 'arcp', 'contract',
      'afn', 'reassoc', 'nuw', 'nsw', 'exact', 'nofpexcept', 'nomerge',
      'unpredictable', 'noconvergent', 'nneg', 'disjoint', 'nusw',
    ),

    attribute: $ => choice(
      $.ir_block,
      'machine-block-address-taken',
      'landing-pad',
      'inlineasm-br-indirect-target',
      'ehfunclet-entry',
      seq('align', $.number),
      seq('ir-block-address-taken', $.ir_block),
      seq('call-frame-size', $.number),
      seq('bb_id', $.number, optional($.number)),
      seq('bbsections', choice('Exception', 'Cold', $.number)),
    ),

    float_keyword: $ => choice('half', 'bfloat', 'float', 'double', 'x86_fp80', 'fp128', 'ppc_fp128'),
  },
});
