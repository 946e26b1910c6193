// Clarity contracts: a file is a sequence of parenthesised definitions and
// calls. Every word is lexed as `identifier` and the keyword lexer turns it
// into a keyword only where the parse state can take that keyword, so the
// same word is an ordinary name elsewhere.

const NATIVE_FUNCTIONS = [
  '+', '-', '*', '/', 'mod', 'pow', '<', '>', '<=', '>=', 'and', 'or', 'xor',
  'append', 'as-contract', 'as-max-len?', 'asserts!', 'at-block', 'begin',
  'bit-and', 'bit-not', 'bit-or', 'bit-shift-left', 'bit-shift-right',
  'bit-xor', 'buff-to-int-be', 'buff-to-int-le', 'buff-to-uint-be',
  'buff-to-uint-le', 'concat', 'contract-call?', 'contract-hash?',
  'contract-of', 'default-to', 'ed25519-verify', 'element-at', 'element-at?',
  'filter', 'fold', 'from-consensus-buff?', 'ft-burn?', 'ft-mint?',
  'ft-transfer?', 'ft-get-supply', 'ft-get-balance', 'get',
  'get-bitcoin-tx-output?', 'get-block-info?', 'get-burn-block-info?',
  'get-stacks-block-info?', 'get-tenure-info?', 'hash160', 'if', 'index-of',
  'index-of?', 'int-to-ascii', 'int-to-utf8', 'is-eq', 'is-err', 'is-none',
  'is-ok', 'is-some', 'is-standard', 'keccak256', 'len', 'log2', 'map',
  'map-delete', 'map-get?', 'map-insert', 'map-set', 'match', 'merge',
  'nft-burn?', 'nft-mint?', 'nft-get-owner?', 'nft-transfer?', 'not',
  'principal-construct?', 'principal-destruct?', 'principal-of?', 'print',
  'replace-at?', 'secp256k1-decompress?', 'secp256k1-recover?',
  'secp256k1-verify', 'secp256r1-verify', 'sha256', 'sha512', 'sha512/256',
  'slice?', 'sqrti', 'string-to-int?', 'string-to-uint?', 'stx-account',
  'stx-burn?', 'stx-get-balance', 'stx-transfer-memo?', 'stx-transfer?',
  'to-ascii?', 'to-consensus-buff?', 'to-int', 'to-uint', 'try!', 'unwrap!',
  'unwrap-err!', 'unwrap-err-panic', 'unwrap-panic', 'var-get', 'var-set',
  'verify-merkle-proof',
];

const GLOBALS = [
  'block-height', 'burn-block-height', 'chain-id', 'contract-caller',
  'is-in-mainnet', 'is-in-regtest', 'stacks-block-height', 'stacks-block-time',
  'stx-liquid-supply', 'current-contract', 'tenure-height', 'tx-sender',
  'tx-sponsor?', 'block-reward', 'burnchain-header-hash', 'id-header-hash',
  'header-hash', 'miner-address', 'miner-spend-total', 'miner-spend-winner',
  'time', 'vrf-seed', 'pox-addrs',
];

module.exports = grammar({
  name: 'clarity',

  word: $ => $.identifier,

  extras: $ => [
    /[\s\u00A0\u200B\u2060\uFEFF]/,
    $.comment,
  ],

  rules: {
    source: $ => repeat($._expression),

    _expression: $ => choice(
      $.trait_definition,
      $.trait_implementation,
      $.trait_usage,
      $.token_definition,
      $.constant_definition,
      $.variable_definition,
      $.mapping_definition,
      $.function_definition,
      $._function_call,
    ),

    _function_call: $ => choice(
      $._native_function_call,
      $.contract_function_call,
      $.let_expression,
    ),

    trait_definition: $ => seq(
      '(', 'define-trait', $.identifier,
      '(', repeat($.function_signature_for_trait), ')',
      ')',
    ),

    trait_implementation: $ => seq(
      '(', 'impl-trait', $.contract_principal_lit,
      '.', field('trait_name', $.identifier), ')',
    ),

    trait_usage: $ => seq(
      '(', 'use-trait', field('trait_alias', $.identifier),
      $.contract_principal_lit, '.', field('trait_name', $.identifier), ')',
    ),

    token_definition: $ => choice(
      $.fungible_token_definition,
      $.non_fungible_token_definition,
    ),

    fungible_token_definition: $ => seq(
      '(', 'define-fungible-token', $.identifier, ')',
    ),

    non_fungible_token_definition: $ => seq(
      '(', 'define-non-fungible-token', $.identifier, $.native_type, ')',
    ),

    constant_definition: $ => seq(
      '(', 'define-constant', $.identifier, $._parameter, ')',
    ),

    variable_definition: $ => seq(
      '(', 'define-data-var', $.identifier, $.native_type, $._parameter, ')',
    ),

    // A brace tuple type stands here directly, not inside a native_type.
    mapping_definition: $ => prec(1, seq(
      '(', 'define-map', $.identifier,
      field('key_type', choice($.tuple_type, $.native_type)),
      field('value_type', choice($.tuple_type, $.native_type)),
      ')',
    )),

    function_definition: $ => choice(
      $.private_function,
      $.read_only_function,
      $.public_function,
    ),

    private_function: $ => seq(
      '(', 'define-private', $.function_signature, $._parameter, ')',
    ),

    read_only_function: $ => seq(
      '(', 'define-read-only', $.function_signature, $._parameter, ')',
    ),

    public_function: $ => seq(
      '(', 'define-public', $.function_signature,
      choice($._function_call, $.response_lit), ')',
    ),

    _native_function_call: $ => choice(
      $.basic_native_form,
      $.restrict_assets_expression,
      $.as_contract_expression,
    ),

    basic_native_form: $ => seq(
      '(', field('operator', $.native_identifier), repeat($._parameter), ')',
    ),

    contract_function_call: $ => seq(
      '(', field('operator', $.identifier), repeat($._parameter), ')',
    ),

    // Calls before the last item are the let's leading body; the item that
    // ")" follows is its value.
    let_expression: $ => seq(
      '(', field('operator', 'let'),
      '(', repeat($.local_binding), ')',
      repeat($._function_call),
      $._parameter,
      ')',
    ),

    local_binding: $ => seq('(', $.identifier, $._parameter, ')'),

    function_signature: $ => seq(
      '(', $.identifier, repeat($.function_parameter), ')',
    ),

    function_parameter: $ => seq('(', $.identifier, $.parameter_type, ')'),

    function_signature_for_trait: $ => seq(
      '(', $.identifier, '(', repeat($.parameter_type), ')', $.native_type, ')',
    ),

    parameter_type: $ => choice($.native_type, $.trait_type),

    trait_type: $ => seq('<', $.identifier, '>'),

    native_type: $ => choice(
      'int',
      'uint',
      'bool',
      'principal',
      $.buffer_type,
      $.ascii_string_type,
      $.utf8_string_type,
      $.list_type,
      $.optional_type,
      $.tuple_type_for_trait,
      $.tuple_type,
      $.response_type,
    ),

    buffer_type: $ => seq('(', 'buff', /[0-9]+/, ')'),

    ascii_string_type: $ => seq('(', 'string-ascii', /[0-9]+/, ')'),

    utf8_string_type: $ => seq('(', 'string-utf8', /[0-9]+/, ')'),

    list_type: $ => seq('(', 'list', /[0-9]+/, $.parameter_type, ')'),

    optional_type: $ => seq('(', 'optional', $.native_type, ')'),

    tuple_type_for_trait: $ => seq(
      '(', 'tuple',
      repeat(seq(
        '(',
        field('key', $.identifier),
        field('value_type', choice($.native_type, $.trait_type)),
        ')',
      )),
      ')',
    ),

    tuple_type: $ => seq(
      '{',
      repeat(seq($._tuple_type_pair, ',')),
      $._tuple_type_pair,
      optional(','),
      '}',
    ),

    _tuple_type_pair: $ => seq(
      field('key', $.identifier),
      ':',
      field('value_type', $.parameter_type),
    ),

    response_type: $ => seq('(', 'response', $.native_type, $.native_type, ')'),

    _parameter: $ => choice(
      $._literal,
      $.identifier,
      $.global,
      $._function_call,
    ),

    restrict_assets_expression: $ => seq(
      '(', field('operator', 'restrict-assets?'),
      field('asset_owner', $._parameter),
      $.allowance_list,
      repeat1($._parameter),
      ')',
    ),

    as_contract_expression: $ => seq(
      '(', field('operator', 'as-contract?'),
      choice($.allowance_list, $.unsafe_allowance_list),
      repeat1($._parameter),
      ')',
    ),

    allowance_list: $ => seq('(', repeat($.allowance), ')'),

    allowance: $ => seq(
      '(', field('operator', $.allowance_identifier), repeat($._parameter), ')',
    ),

    allowance_identifier: $ => choice(
      'with-ft',
      'with-nft',
      'with-pox',
      'with-stacking',
      'with-staking',
      'with-stx',
    ),

    unsafe_allowance_list: $ => seq('(', $.unsafe_allowance, ')'),

    unsafe_allowance: $ => seq('(', 'with-all-assets-unsafe', ')'),

    _literal: $ => choice(
      $.int_lit,
      $.uint_lit,
      $.bool_lit,
      $.standard_principal_lit,
      $.contract_principal_lit,
      $.buffer_lit,
      $.ascii_string_lit,
      $.utf8_string_lit,
      $.list_lit,
      $.none_lit,
      $.some_lit,
      $.tuple_lit,
      $.response_lit,
    ),

    // The sign and the digits are separate tokens.
    int_lit: $ => seq(optional('-'), /[0-9]+/),

    uint_lit: $ => /u[0-9]+/,

    bool_lit: $ => choice('true', 'false'),

    standard_principal_lit: $ => seq(
      '\'',
      choice(/[0-9A-Z]{41}/, /[0-9A-Z]{40}/),
    ),

    // A standard principal followed by "." heads a contract principal.
    contract_principal_lit: $ => prec(1, seq(
      optional($.standard_principal_lit),
      '.',
      $.identifier,
    )),

    buffer_lit: $ => seq('0x', /[0-9a-fA-F]+/),

    // The content is a run without line feed, quote or backslash, or a
    // lone line continuation; there are no escapes.
    ascii_string_lit: $ => seq(
      '"',
      optional(/[^\x00\n"\\]+|\\\r?\n/),
      '"',
    ),

    // A backslash is an ordinary character here and does not protect a
    // following quote.
    utf8_string_lit: $ => /u"([^\x00\n"]*|\\\r?\n)"/,

    list_lit: $ => seq('(', $.list_lit_token, repeat($._parameter), ')'),

    list_lit_token: $ => 'list',

    some_lit: $ => seq('(', 'some', $._parameter, ')'),

    none_lit: $ => 'none',

    tuple_lit: $ => seq(
      '{',
      repeat(seq($._tuple_lit_pair, ',')),
      $._tuple_lit_pair,
      optional(','),
      '}',
    ),

    _tuple_lit_pair: $ => seq(
      field('key', $.identifier),
      ':',
      field('value', $._parameter),
    ),

    response_lit: $ => seq('(', choice('ok', 'err'), $._parameter, ')'),

    native_identifier: $ => choice(...NATIVE_FUNCTIONS),

    global: $ => choice(...GLOBALS),

    identifier: $ => /[a-zA-Z_][a-zA-Z0-9_\-!?]*/,

    // A backslash escapes the next character, a line end included, so a
    // comment ending in a backslash goes on to the next line.
    comment: $ => /;;([^\n\\]|\\(\r\n|[^\x00]))*/,
  },
});
