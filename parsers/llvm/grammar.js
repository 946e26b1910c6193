// LLVM IR, the textual form of a module: type definitions, globals, aliases,
// declarations and function definitions with their instructions, metadata,
// attribute groups, summary entries and use-list orders.
//
// There is no word token: every keyword is a literal token of the main lexer,
// so a keyword needs no boundary after it and the longest admitted token wins.
// The rules stand in a fixed order, which fixes the numbering of the symbols.

// The three forms that names and literals are built from.
const QUOTED = '"[^"\\x00]*"';
const NUMBERED = '[0-9]+';
const BARE = '[-$._A-Za-z][-$._0-9A-Za-z]*';
const NAME = '(' + QUOTED + '|' + NUMBERED + '|' + BARE + ')';

// A comma-separated list of `item`, possibly empty.
const commaList = (item) => optional(seq(item, repeat(seq(',', item))));

module.exports = grammar({
  name: 'llvm',

  extras: $ => [/[\t-\r ]/, $.comment],

  conflicts: $ => [
    // A token after a type may begin the type's value or follow the operand.
    [$.type_and_value],
    // "uwtable" "(" opens its own argument or the enclosing attribute's.
    [$.uwtable],
    // A "," may continue these instructions or begin their metadata.
    [$.instruction_br],
    [$.instruction_phi],
    [$.instruction_alloca],
    [$._load_store_suffix],
    [$.instruction_cmpxchg],
    [$.instruction_atomicrmw],
    [$.instruction_getelementptr],
    [$.instruction_extractvalue],
    [$.instruction_insertvalue],
  ],

  rules: {
    module: $ => repeat(choice(
      $.source_file_name,
      $.target_definition,
      $.module_asm,
      $.global_type,
      $.global_global,
      $.alias,
      $.ifunc,
      $.declare,
      $.fn_define,
      $.comdat,
      $.global_metadata,
      $.summary_entry,
      $.unnamed_attr_grp,
      $.use_list_order,
      $.use_list_order_bb,
    )),

    comment: $ => /;[^\n\x00]*/,
    attr_ref: $ => /#[0-9]+/,
    comdat_ref: $ => new RegExp('\\$' + NAME),
    global_var: $ => new RegExp('@' + NAME),
    local_var: $ => new RegExp('%' + NAME),
    label: $ => new RegExp(NAME + ':'),

    metadata_ref: $ => /!("[^"\x00]*"|[0-9]+|[-$._A-Za-z\\][-$._0-9A-Za-z\\]*)/,
    metadata_name: $ => /!("[^"\x00]*"|[0-9]+|[-$._A-Za-z\\][-$._0-9A-Za-z\\]*)/,

    summary_ref: $ => new RegExp('\\^' + NAME),
    string: $ => new RegExp(QUOTED),

    number: $ => choice(
      /[-+]?[0-9]+/,
      /[su]?0x[HKLMR]?[0-9A-Fa-f]+/,
    ),

    float: $ => /[-+]?[0-9]+\.[0-9]*([eE][-+]?[0-9]+)?/,
    cstring: $ => new RegExp('c' + QUOTED),

    var: $ => choice($.global_var, $.local_var),

    target_definition: $ => seq('target', choice($.target_triple, $.data_layout)),
    target_triple: $ => seq('triple', '=', $.string),
    data_layout: $ => seq('datalayout', '=', $.string),
    source_file_name: $ => seq('source_filename', '=', $.string),

    declare: $ => seq('declare', repeat($.metadata_attachment), $.function_header),

    fn_define: $ => seq(
      'define',
      $.function_header,
      repeat($.metadata_attachment),
      field('body', $.function_body),
    ),

    metadata_attachment: $ => seq($.metadata_name, $.metadata),

    function_header: $ => seq(
      repeat($.linkage),
      optional($.calling_conv),
      repeat($.param_or_return_attrs),
      optional($.unnamed_addr),
      $.type,
      field('name', $.global_var),
      field('arguments', $.argument_list),
      optional($.unnamed_addr),
      optional($.addrspace),
      repeat($.attribute),
    ),

    linkage: $ => choice($.linkage_aux, $.dso_local, $.visibility, $.dll_storage_class, 'no_cfi'),

    linkage_aux: $ => choice(
      'private', 'internal', 'weak', 'weak_odr', 'linkonce', 'linkonce_odr',
      'available_externally', 'appending', 'common', 'extern_weak', 'external',
    ),

    dso_local: $ => choice('dso_local', 'dso_local_equivalent', 'dso_preemptable'),
    visibility: $ => choice('default', 'hidden', 'protected'),
    dll_storage_class: $ => choice('dllimport', 'dllexport'),

    calling_conv: $ => choice(
      'ccc', 'fastcc', 'coldcc', 'webkit_jscc', 'anyregcc', 'preserve_mostcc',
      'preserve_allcc', 'cxx_fast_tlscc', 'tailcc', 'swiftcc', 'swifttailcc',
      'cfguard_checkcc',
      /x86_[0-9_a-z]+/,
      /arm_[0-9_a-z]+/,
      /aarch64_[0-9_a-z]+/,
      /msp430_[0-9_a-z]+/,
      /avr_[0-9_a-z]+/,
      /ptx_[0-9_a-z]+/,
      /spir_[0-9_a-z]+/,
      /intel_[0-9_a-z]+/,
      /win[0-9_a-z]+/,
      /webkit_[0-9_a-z]+/,
      'ghccc',
      /swift[0-9_a-z]+/,
      /hhvm[0-9_a-z]+/,
      /cxx_[0-9_a-z]+/,
      /amdgpu_[0-9_a-z]+/,
      seq('cc', $.number),
      $.string,
    ),

    unnamed_addr: $ => choice('unnamed_addr', 'local_unnamed_addr'),

    // A base type, then function-type suffixes (each a parameter list,
    // possibly after pointer marks), then pointer marks, then an address space.
    type: $ => seq(
      choice(
        $.type_keyword,
        $.local_var,
        $.struct_type,
        $.packed_struct_type,
        $.array_type,
        $.vector_type,
      ),
      repeat(seq(repeat(choice('*', seq($.addrspace, '*'))), $.argument_list)),
      repeat(choice('*', seq($.addrspace, '*'))),
      optional($.addrspace),
    ),

    type_keyword: $ => choice(
      'void', 'half', 'bfloat', 'float', 'double', 'x86_fp80', 'fp128',
      'ppc_fp128', 'label', 'metadata', 'x86_mmx', 'x86_amx', 'token', 'opaque',
      'ptr',
      /i[0-9]+/,
    ),

    struct_type: $ => seq('{', optional($.struct_body), '}'),
    packed_struct_type: $ => seq('<{', optional($.struct_body), '}>'),
    array_type: $ => seq('[', $.array_vector_body, ']'),
    vector_type: $ => seq('<', $.array_vector_body, '>'),
    struct_body: $ => seq($.type, repeat(seq(',', $.type))),
    array_vector_body: $ => seq(optional(seq('vscale', 'x')), $.number, 'x', $.type),
    addrspace: $ => seq('addrspace', '(', $.number, ')'),

    argument_list: $ => seq('(', commaList($.argument), ')'),

    argument: $ => choice(
      seq($.type, repeat($.param_or_return_attrs), optional($.value)),
      // The keyword "metadata" heads this form, not a type, wherever the
      // next token can continue it.
      prec(1, seq('metadata', repeat($.param_or_return_attrs), optional($.metadata))),
      '...',
    ),

    param_or_return_attrs: $ => choice(
      // "align" and a number is an alignment, never "align" and a value.
      prec(1, seq('align', $.number)),
      seq($.attribute_name, optional(seq('(', choice($.number, $.type), ')'))),
    ),

    attribute: $ => choice(
      seq(
        choice($.attribute_name, $.attr_ref, $.string),
        optional(choice(
          seq('(', commaList(choice($.number, $.type)), ')'),
          seq('=', choice($.number, $.string)),
        )),
      ),
      $.alignment,
      seq('section', $.string),
      seq('partition', $.string),
      seq('comdat', optional(seq('(', $.comdat_ref, ')'))),
      seq('gc', $.string),
      seq('prefix', $.type_and_value),
      seq('prologue', $.type_and_value),
      seq('personality', $.type_and_value),
    ),

    attribute_name: $ => choice(
      'alignstack', 'allocsize', 'alwaysinline', 'builtin', 'cold', 'convergent',
      'disable_sanitizer_instrumentation', 'hot', 'inaccessiblememonly',
      'inaccessiblemem_or_argmemonly', 'inlinehint', 'jumptable', 'minsize',
      'naked', 'no-jump-tables', 'nobuiltin', 'noduplicate', 'nofree',
      'noimplicitfloat', 'noinline', 'nomerge', 'nonlazybind', 'noprofile',
      'noredzone', 'indirect-tls-seg-refs', 'noreturn', 'norecurse',
      'willreturn', 'nosync', 'nounwind', 'nocallback', 'nosanitize_coverage',
      'null_pointer_is_valid', 'optforfuzzing', 'optnone', 'optsize',
      'readnone', 'readonly', 'writeonly', 'argmemonly', 'returns_twice',
      'safestack', 'sanitize_address', 'sanitize_memory', 'sanitize_thread',
      'sanitize_hwaddress', 'sanitize_memtag', 'speculative_load_hardening',
      'speculatable', 'ssp', 'sspstrong', 'sspreq', 'strictfp', 'nocf_check',
      'shadowcallstack', 'mustprogress', 'vscale_range', 'preallocated',
      'zeroext', 'signext', 'inreg', 'byval', 'byref', 'inalloca', 'sret',
      'elementtype', 'noalias', 'nocapture', 'nest', 'returned', 'nonnull',
      'dereferenceable', 'dereferenceable_or_null', 'swiftself', 'swiftasync',
      'swifterror', 'immarg', 'noundef', 'align',
      $.uwtable,
      $.memory_attribute,
    ),

    uwtable: $ => seq('uwtable', optional(seq('(', choice('sync', 'async'), ')'))),

    memory_attribute: $ => seq(
      'memory',
      '(',
      optional(seq(choice('argmem', 'inaccessiblemem'), ':')),
      $.memory_attribute_val,
      repeat(seq(',', optional(seq(choice('argmem', 'inaccessiblemem'), ':')), $.memory_attribute_val)),
      ')',
    ),

    memory_attribute_val: $ => choice('none', 'read', 'write', 'readwrite'),

    // A basic block is its label and the instructions after it.
    function_body: $ => seq(
      '{',
      repeat(choice($.instruction, $.label)),
      repeat($.use_list_order),
      '}',
    ),

    instruction: $ => seq(
      optional(seq($.local_var, '=')),
      $._instruction_body,
      repeat($.metadata_refs),
    ),

    _instruction_body: $ => choice(
      $.instruction_unreachable,
      $.instruction_ret,
      $.instruction_br,
      $.instruction_resume,
      $.instruction_freeze,
      $.instruction_indirectbr,
      $.instruction_extractelement,
      $.instruction_insertelement,
      $.instruction_select,
      $.instruction_shufflevector,
      $.instruction_fneg,
      $.instruction_bin_op,
      $.instruction_switch,
      $.instruction_invoke,
      $.instruction_cleanupret,
      $.instruction_catchret,
      $.instruction_catchswitch,
      $.instruction_catchpad,
      $.instruction_cleanuppad,
      $.instruction_callbr,
      $.instruction_icmp,
      $.instruction_fcmp,
      $.instruction_cast,
      $.instruction_va_arg,
      $.instruction_phi,
      $.instruction_landingpad,
      $.instruction_call,
      $.instruction_alloca,
      $.instruction_load,
      $.instruction_store,
      $.instruction_cmpxchg,
      $.instruction_atomicrmw,
      $.instruction_fence,
      $.instruction_getelementptr,
      $.instruction_extractvalue,
      $.instruction_insertvalue,
    ),

    instruction_unreachable: $ => field('inst_name', 'unreachable'),
    instruction_ret: $ => seq(field('inst_name', 'ret'), $.type_and_value),

    instruction_br: $ => seq(
      field('inst_name', 'br'),
      $.type_and_value,
      optional(seq(',', $.type_and_value, ',', $.type_and_value)),
    ),

    instruction_resume: $ => seq(field('inst_name', 'resume'), $.type_and_value),
    instruction_freeze: $ => seq(field('inst_name', 'freeze'), $.type_and_value),

    instruction_indirectbr: $ => seq(
      field('inst_name', 'indirectbr'),
      $.type_and_value,
      ',',
      $._value_array,
    ),

    instruction_extractelement: $ => seq(
      field('inst_name', 'extractelement'),
      $.type_and_value, ',', $.type_and_value,
    ),

    instruction_insertelement: $ => seq(
      field('inst_name', 'insertelement'),
      $.type_and_value, ',', $.type_and_value, ',', $.type_and_value,
    ),

    instruction_select: $ => seq(
      field('inst_name', 'select'),
      repeat($.fast_math),
      $.type_and_value, ',', $.type_and_value, ',', $.type_and_value,
    ),

    instruction_shufflevector: $ => seq(
      field('inst_name', 'shufflevector'),
      $.type_and_value, ',', $.type_and_value, ',', $.type_and_value,
    ),

    instruction_fneg: $ => seq(
      field('inst_name', 'fneg'),
      repeat($.fast_math),
      $.type_and_value,
    ),

    instruction_bin_op: $ => seq(
      field('inst_name', $.bin_op_keyword),
      repeat(choice('nsw', 'nuw', 'exact', 'disjoint', $.fast_math)),
      $.type_and_value,
      ',',
      $.value,
    ),

    instruction_switch: $ => seq(
      field('inst_name', 'switch'),
      $.type_and_value,
      ',',
      $.type_and_value,
      '[',
      repeat(seq($.type_and_value, ',', $.type_and_value)),
      ']',
    ),

    instruction_invoke: $ => seq(
      field('inst_name', 'invoke'),
      $._call_part,
      'to',
      $.type_and_value,
      'unwind',
      $.type_and_value,
    ),

    instruction_cleanupret: $ => seq(
      field('inst_name', 'cleanupret'),
      'from',
      $.local_var,
      $._unwind_label,
    ),

    instruction_catchret: $ => seq(
      field('inst_name', 'catchret'),
      'from',
      $.local_var,
      'to',
      $.type_and_value,
    ),

    instruction_catchswitch: $ => seq(
      field('inst_name', 'catchswitch'),
      $._within,
      $._value_array,
      $._unwind_label,
    ),

    instruction_catchpad: $ => seq(field('inst_name', 'catchpad'), $._within, $._value_array),
    instruction_cleanuppad: $ => seq(field('inst_name', 'cleanuppad'), $._within, $._value_array),

    instruction_callbr: $ => seq(
      field('inst_name', 'callbr'),
      $._call_part,
      'to',
      $.type_and_value,
      optional(seq('[', $.type_and_value, repeat(seq(',', $.type_and_value)), ']')),
    ),

    instruction_icmp: $ => seq(
      field('inst_name', 'icmp'),
      $.icmp_cond,
      $.type_and_value,
      ',',
      $.value,
    ),

    instruction_fcmp: $ => seq(
      field('inst_name', 'fcmp'),
      repeat($.fast_math),
      $.fcmp_cond,
      $.type_and_value,
      ',',
      $.value,
    ),

    instruction_cast: $ => seq(
      field('inst_name', $.cast_inst),
      optional('nneg'),
      $.type_and_value,
      'to',
      $.type,
    ),

    instruction_va_arg: $ => seq(field('inst_name', 'va_arg'), $.type_and_value, ',', $.type),

    instruction_phi: $ => seq(
      field('inst_name', 'phi'),
      repeat($.fast_math),
      $.type,
      '[', $.value, ',', $.local_var, ']',
      repeat(seq(',', '[', $.value, ',', $.local_var, ']')),
    ),

    instruction_landingpad: $ => seq(
      field('inst_name', 'landingpad'),
      $.type,
      choice('cleanup', $.landingpad_clause),
      repeat($.landingpad_clause),
    ),

    instruction_call: $ => seq(
      optional(choice('tail', 'musttail', 'notail')),
      field('inst_name', 'call'),
      repeat($.fast_math),
      $._call_part,
    ),

    instruction_alloca: $ => seq(
      field('inst_name', 'alloca'),
      optional('inalloca'),
      optional('swifterror'),
      $.type,
      repeat(choice(
        seq(',', $.type_and_value),
        seq(',', $.alignment),
        seq(',', $.addrspace),
      )),
    ),

    instruction_load: $ => seq(
      field('inst_name', 'load'),
      optional('atomic'),
      optional('volatile'),
      $.type,
      ',',
      $._load_store_suffix,
    ),

    instruction_store: $ => seq(
      field('inst_name', 'store'),
      optional('atomic'),
      optional('volatile'),
      $.type_and_value,
      ',',
      $._load_store_suffix,
    ),

    instruction_cmpxchg: $ => seq(
      field('inst_name', 'cmpxchg'),
      optional('weak'),
      optional('volatile'),
      $.type_and_value, ',', $.type_and_value, ',', $.type_and_value,
      optional($.syncscope),
      $.atomic_ordering,
      $.atomic_ordering,
      optional(seq(',', $.alignment)),
    ),

    instruction_atomicrmw: $ => seq(
      field('inst_name', 'atomicrmw'),
      optional('volatile'),
      $.atomic_bin_op_keyword,
      $.type_and_value, ',', $.type_and_value,
      optional($.syncscope),
      $.atomic_ordering,
      optional(seq(',', $.alignment)),
    ),

    instruction_fence: $ => seq(
      field('inst_name', 'fence'),
      optional($.syncscope),
      $.atomic_ordering,
    ),

    instruction_getelementptr: $ => seq(
      field('inst_name', 'getelementptr'),
      optional('inbounds'),
      optional('inrange'),
      $.type_and_value,
      repeat(seq(',', optional('inrange'), $.type_and_value)),
    ),

    instruction_extractvalue: $ => seq(
      field('inst_name', 'extractvalue'),
      $.type_and_value,
      ',',
      $.number,
      repeat(seq(',', $.number)),
    ),

    instruction_insertvalue: $ => seq(
      field('inst_name', 'insertvalue'),
      $.type_and_value,
      ',',
      $.type_and_value,
      ',',
      $.number,
      repeat(seq(',', $.number)),
    ),

    // Callee, arguments and attributes of "call", "invoke" and "callbr".
    _call_part: $ => seq(
      optional($.calling_conv),
      repeat($.param_or_return_attrs),
      optional($.addrspace),
      $.type,
      field('callee', choice($.value, $.inline_asm)),
      field('arguments', $.argument_list),
      repeat($.attribute),
      optional($.operand_bundles),
    ),

    type_and_value: $ => choice(
      seq($.type, optional($.value)),
      // The keyword "metadata" heads this form, not a type, wherever the
      // next token can begin a metadata operand.
      prec(1, seq('metadata', $.metadata)),
    ),

    value: $ => choice(
      $._primitive_value,
      $.struct_value,
      $.packed_struct_value,
      $.array_value,
      $.vector_value,
      $.blockaddress,
      $.constant_expr,
      seq(repeat1($.linkage), $.var),
    ),

    _primitive_value: $ => choice(
      $.number,
      $.float,
      $.string,
      $.cstring,
      $.var,
      'true',
      'false',
      'null',
      'undef',
      'poison',
      'zeroinitializer',
      'none',
    ),

    struct_value: $ => seq('{', commaList($.type_and_value), '}'),
    packed_struct_value: $ => seq('<{', commaList($.type_and_value), '}>'),
    array_value: $ => seq('[', commaList($.type_and_value), ']'),
    vector_value: $ => seq('<', commaList($.type_and_value), '>'),

    metadata_refs: $ => seq(',', $.metadata_name, $.metadata),

    operand_bundles: $ => seq(
      '[',
      $.string, '(', commaList($.type_and_value), ')',
      repeat(seq(',', $.string, '(', commaList($.type_and_value), ')')),
      ']',
    ),

    landingpad_clause: $ => seq(choice('catch', 'filter'), $.type_and_value),

    blockaddress: $ => seq('blockaddress', '(', $.global_var, ',', $.local_var, ')'),

    constant_expr: $ => choice(
      $.constant_cast,
      $.constant_getelementptr,
      $.constant_select,
      $.constant_icmp,
      $.constant_fcmp,
      $.constant_extractelement,
      $.constant_insertelement,
      $.constant_shufflevector,
      $.constant_extractvalue,
      $.constant_insertvalue,
      $.constant_fneg,
      $.constant_bin_op,
    ),

    constant_cast: $ => seq(
      field('inst_name', $.cast_inst),
      '(', $.type_and_value, 'to', $.type, ')',
    ),

    constant_getelementptr: $ => seq(
      field('inst_name', 'getelementptr'),
      optional('inbounds'),
      optional(seq('inrange', '(', $.number, ',', $.number, ')')),
      '(',
      optional('inrange'),
      $.type_and_value,
      repeat(seq(',', optional('inrange'), $.type_and_value)),
      ')',
    ),

    constant_select: $ => seq(
      field('inst_name', 'select'),
      '(', $.type_and_value, ',', $.type_and_value, ',', $.type_and_value, ')',
    ),

    constant_icmp: $ => seq(
      field('inst_name', 'icmp'),
      $.icmp_cond,
      '(', $.type_and_value, ',', $.type_and_value, ')',
    ),

    constant_fcmp: $ => seq(
      field('inst_name', 'fcmp'),
      repeat($.fast_math),
      $.fcmp_cond,
      '(', $.type_and_value, ',', $.type_and_value, ')',
    ),

    constant_extractelement: $ => seq(
      field('inst_name', 'extractelement'),
      '(', $.type_and_value, ',', $.type_and_value, ')',
    ),

    constant_insertelement: $ => seq(
      field('inst_name', 'insertelement'),
      '(', $.type_and_value, ',', $.type_and_value, ',', $.type_and_value, ')',
    ),

    constant_shufflevector: $ => seq(
      field('inst_name', 'shufflevector'),
      '(', $.type_and_value, ',', $.type_and_value, ',', $.type_and_value, ')',
    ),

    constant_extractvalue: $ => seq(
      field('inst_name', 'extractvalue'),
      '(', $.type_and_value, ',', $.number, repeat(seq(',', $.number)), ')',
    ),

    constant_insertvalue: $ => seq(
      field('inst_name', 'insertvalue'),
      '(', $.type_and_value, ',', $.type_and_value, ',', $.number, repeat(seq(',', $.number)), ')',
    ),

    constant_fneg: $ => seq(
      field('inst_name', 'fneg'),
      repeat($.fast_math),
      '(', $.type_and_value, ')',
    ),

    constant_bin_op: $ => seq(
      field('inst_name', $.bin_op_keyword),
      repeat(choice('nsw', 'nuw', 'exact', $.fast_math)),
      '(', $.type_and_value, ',', $.type_and_value, ')',
    ),

    bin_op_keyword: $ => choice(
      'mul', 'urem', 'srem', 'shl', 'udiv', 'sdiv', 'lshr', 'ashr', 'fmul',
      'fdiv', 'frem',
      $.atomic_bin_op_keyword,
    ),

    atomic_bin_op_keyword: $ => choice(
      'xchg', 'add', 'sub', 'and', 'nand', 'or', 'xor', 'max', 'min', 'umax',
      'umin', 'fadd', 'fsub',
    ),

    icmp_cond: $ => choice('eq', 'ne', 'ugt', 'uge', 'ult', 'ule', 'sgt', 'sge', 'slt', 'sle'),

    fcmp_cond: $ => choice(
      'false', 'oeq', 'ogt', 'oge', 'olt', 'ole', 'one', 'ord', 'ueq', 'ugt',
      'uge', 'ult', 'ule', 'une', 'uno', 'true',
    ),

    cast_inst: $ => choice(
      'bitcast', 'trunc', 'zext', 'sext', 'fptrunc', 'fpext', 'addrspacecast',
      'uitofp', 'sitofp', 'fptoui', 'fptosi', 'inttoptr', 'ptrtoint',
    ),

    atomic_ordering: $ => choice('unordered', 'monotonic', 'acquire', 'release', 'acq_rel', 'seq_cst'),

    alignment: $ => seq('align', $.number),

    // Pointer operand and ordering tail of "load" and "store"; their
    // alignment is the two tokens, not an `alignment` node.
    _load_store_suffix: $ => seq(
      $.type_and_value,
      optional($.syncscope),
      optional($.atomic_ordering),
      optional(seq(',', 'align', $.number)),
    ),

    syncscope: $ => seq('syncscope', '(', $.string, ')'),

    fast_math: $ => choice('nnan', 'ninf', 'nsz', 'arcp', 'contract', 'afn', 'reassoc', 'fast'),

    _value_array: $ => seq('[', commaList($.type_and_value), ']'),
    _within: $ => seq('within', choice('none', $.local_var)),
    _unwind_label: $ => seq('unwind', choice(seq('to', 'caller'), $.type_and_value)),

    use_list_order: $ => seq('uselistorder', $.type_and_value, ',', '{', commaList($.number), '}'),

    use_list_order_bb: $ => seq(
      'uselistorder_bb',
      $.global_var, ',', $.local_var, ',',
      '{', commaList($.number), '}',
    ),

    module_asm: $ => seq('module', 'asm', $.asm),

    inline_asm: $ => seq(
      'asm',
      optional('sideeffect'),
      optional('alignstack'),
      optional('inteldialect'),
      optional('unwind'),
      $.asm,
      ',',
      $.string,
    ),

    asm: $ => $.string,

    global_type: $ => seq($.local_var, '=', 'type', $.type),

    _global_prefix: $ => seq(
      $.global_var,
      '=',
      repeat($.linkage),
      optional($.thread_local),
      optional($.unnamed_addr),
      optional($.addrspace),
      optional('externally_initialized'),
    ),

    global_global: $ => seq(
      $._global_prefix,
      choice('global', 'constant'),
      $.type_and_value,
      repeat(choice($.attribute, seq(',', $.attribute))),
      repeat($.metadata_refs),
    ),

    alias: $ => seq(
      $._global_prefix,
      'alias',
      $.type,
      ',',
      optional($.type),
      choice($.global_var, $.constant_expr),
      repeat(choice($.attribute, seq(',', $.attribute))),
      repeat($.metadata_refs),
    ),

    ifunc: $ => seq(
      $._global_prefix,
      'ifunc',
      $.type,
      ',',
      optional($.type),
      choice($.global_var, $.constant_expr),
      repeat(choice($.attribute, seq(',', $.attribute))),
      repeat($.metadata_refs),
    ),

    thread_local: $ => seq(
      'thread_local',
      optional(seq('(', choice('localdynamic', 'initialexec', 'localexec'), ')')),
    ),

    comdat: $ => seq(
      $.comdat_ref,
      '=',
      'comdat',
      choice('any', 'exactmatch', 'largest', 'nodeduplicate', 'samesize'),
    ),

    global_metadata: $ => seq($.metadata_ref, '=', optional('distinct'), $.metadata),

    metadata: $ => choice(
      seq('!', $.string),
      'null',
      $.metadata_tuple,
      $.specialized_md,
      $.type_and_value,
    ),

    metadata_tuple: $ => seq('!', token.immediate('{'), commaList($.metadata), '}'),

    specialized_md: $ => seq(
      $.metadata_ref,
      optional(seq(token.immediate('('), repeat($.specialized_md_value), ')')),
    ),

    // The body of a specialized node is a flat run of values: field names,
    // separators, scalars, keywords, references and bracketed groups.
    specialized_md_value: $ => choice(
      $._primitive_value,
      seq('(', repeat($.specialized_md_value), ')'),
      seq('[', repeat($.specialized_md_value), ']'),
      seq('{', repeat($.specialized_md_value), '}'),
      seq('<', repeat($.specialized_md_value), '>'),
      /[A-Za-z0-9$\-._\\]+/,
      '*',
      ',',
      ':',
      '|',
      $.addrspace,
      $.type_keyword,
      $.metadata_tuple,
      $.specialized_md,
    ),

    summary_entry: $ => seq(
      $.summary_ref,
      '=',
      field('name', /[A-Za-z0-9$\-._\\]+/),
      ':',
      choice(
        seq('(', repeat($.summary_value), ')'),
        $.number,
        $.string,
        $.summary_ref,
      ),
    ),

    summary_value: $ => choice(
      seq('(', repeat($.summary_value), ')'),
      seq('[', repeat($.summary_value), ']'),
      ',',
      ':',
      /[A-Za-z0-9$\-._\\]+/,
      $.attribute_name,
      $.linkage_aux,
      $.number,
      $.string,
      $.summary_ref,
    ),

    unnamed_attr_grp: $ => seq('attributes', $.attr_ref, '=', '{', repeat($.attribute), '}'),
  },
});
