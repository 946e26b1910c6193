/**
 * Option files of the privacy guard: one option per line, a keyword and its
 * argument or list of arguments, or a comment. There are no extras: blanks
 * and line ends are tokens that the rules place.
 */

// Option keywords that take no argument.
const BARE_KEYWORDS = [
  'default-recipient', 'default-recipient-self', 'no-default-recipient', 'verbose',
  'no-tty', 'enable-large-rsa', 'disable-large-rsa', 'enable-dsa2',
  'disable-dsa2', 'no-compress', 'bzip2-decompress-lowmem', 'mangle-dos-filenames',
  'no-mangle-dos-filenames', 'ask-cert-level', 'no-ask-cert-level', 'always-trust',
  'no-auto-key-locate', 'auto-key-import', 'no-auto-key-import', 'auto-key-retrieve',
  'no-auto-key-retrieve', 'no-sig-cache', 'auto-check-trustdb', 'no-auto-check-trustdb',
  'disable-dirmngr', 'no-autostart', 'lock-once', 'lock-multiple',
  'lock-never', 'exit-on-status-write-error', 'no-random-seed-file', 'no-greeting',
  'no-secmem-warning', 'no-permission-warning', 'require-secmem', 'no-require-secmem',
  'require-cross-verification', 'no-require-cross-verification', 'expert', 'no-expert',
  'no-encrypt-to', 'no-groups', 'try-all-secrets', 'skip-hidden-recipients',
  'no-skip-hidden-recipients', 'armor', 'no-armor', 'with-colons',
  'legacy-list-mode', 'with-fingerprint', 'with-subkey-fingerprint', 'with-icao-spelling',
  'with-keygrip', 'with-key-origin', 'with-wkd-hash', 'with-secret',
  'textmode', 'no-textmode', 'force-ocb', 'force-aead',
  'disable-signer-uid', 'include-key-block', 'no-include-key-block', 'gnupg',
  'openpgp', 'rfc4880', 'rfc4880bis', 'rfc2440',
  'pgp7', 'pgp8', 'list-only', 'interactive',
  'debug-all', 'debug-iolbf', 'debug-allow-large-chunks', 'debug-ignore-expiration',
  'full-timestrings', 'enable-progress-filter', 'log-time', 'no-comments',
  'emit-version', 'no-emit-version', 'for-your-eyes-only', 'no-for-your-eyes-only',
  'use-embedded-filename', 'no-use-embedded-filename', 'throw-keyids', 'no-throw-keyids',
  'not-dash-escaped', 'escape-from-lines', 'no-escape-from-lines', 'no-symkey-cache',
  'allow-non-selfsigned-uid', 'no-allow-non-selfsigned-uid', 'allow-freeform-uid', 'ignore-time-conflict',
  'ignore-valid-from', 'ignore-crc-error', 'ignore-mdc-error', 'allow-old-cipher-algos',
  'allow-weak-digest-algos', 'allow-weak-key-signatures', 'override-compliance-check', 'no-default-keyring',
  'no-keyring', 'skip-verify', 'with-key-data', 'list-signatures',
  'list-sigs', 'fast-list-mode', 'show-session-key', 'ask-sig-expire',
  'no-ask-sig-expire', 'ask-cert-expire', 'no-ask-cert-expire', 'no-auto-trust-new-key',
  'force-sign-key', 'forbid-gen-key', 'enable-special-filenames', 'preserve-permissions',];

// A word whose ASCII letters match in either case (and nothing else).
const anyCase = word => word.replace(/[A-Za-z]/g, c => `[${c.toUpperCase()}${c.toLowerCase()}]`)
  .replace(/[+.\/]/g, c => `\\${c}`);
const words = list => new RegExp(list.map(anyCase).join('|'));

// Keyword, blank, one argument.
const single = ($, keyword, argument) => seq(keyword, $._space, argument);

// Keyword, blank, entries separated throughout either by commas or by blanks.
// Right associativity makes a blank after an entry continue the list.
const list = ($, keyword, entry) => prec.right(seq(
  keyword,
  $._space,
  entry,
  optional(choice(repeat1(seq(',', entry)), repeat1(seq($._space, entry)))),
));

const filter = ($, keyword, name) => seq(
  keyword, $._space, alias(name, $.filter_name), '=', field('expression', $._filter_expression),
);

const notation = ($, keyword) => seq(
  keyword, $._space, optional('!'), alias($._notation, $.name), '=', field('value', $.string),
);

const notationUrl = ($, keyword) => seq(
  keyword, $._space, optional('!'), alias($._notation, $.url),
);

module.exports = grammar({
  name: 'gpg',

  extras: $ => [],

  rules: {
    config: $ => repeat(seq(
      optional($._space),
      optional(choice($.option, $.comment)),
      optional($._space),
      /\r?\n/,
    )),

    option: $ => choice(
      ...BARE_KEYWORDS,
      $._default_key,
      $._list_filter,
      $._list_options,
      $._verify_options,
      $._photo_viewer,
      $._exec_path,
      $._keyring,
      $._primary_keyring,
      $._trustdb_name,
      $._display_charset,
      $._utf8_strings,
      $._no_utf8_strings,
      $._compress_level,
      $._bzip2_compress_level,
      $._default_cert_level,
      $._min_cert_level,
      $._trusted_key,
      $._add_desig_revoker,
      $._trust_model,
      $._assert_signer,
      $._auto_key_locate,
      $._keyid_format,
      $._keyserver,
      $._keyserver_options,
      $._completes_needed,
      $._marginals_needed,
      $._tofu_default_policy,
      $._max_cert_depth,
      $._agent_program,
      $._dirmngr_program,
      $._limit_card_insert_tries,
      $._recipient,
      $._hidden_recipient,
      $._recipient_file,
      $._hidden_recipient_file,
      $._encrypt_to,
      $._hidden_encrypt_to,
      $._group,
      $._ungroup,
      $._local_user,
      $._sender,
      $._try_secret_name,
      $._output,
      $._max_output,
      $._chunk_size,
      $._input_size_hint,
      $._key_origin,
      $._import_options,
      $._import_filter,
      $._export_filter,
      $._export_options,
      $._personal_cipher_preferences,
      $._personal_digest_preferences,
      $._personal_compress_preferences,
      $._s2k_cipher_algo,
      $._s2k_digest_algo,
      $._s2k_mode,
      $._s2k_count,
      $._compliance,
      $._min_rsa_length,
      $._require_compliance,
      $._debug_level,
      $._debug,
      $._debug_set_iobuf_size,
      $._faked_system_time,
      $._status_fd,
      $._status_file,
      $._logger_fd,
      $._logger_file,
      $._comment,
      $._sig_notation,
      $._cert_notation,
      $._set_notation,
      $._known_notation,
      $._sig_policy_url,
      $._cert_policy_url,
      $._set_policy_url,
      $._sig_keyserver_url,
      $._set_filename,
      $._cipher_algo,
      $._digest_algo,
      $._compress_algo,
      $._cert_digest_algo,
      $._disable_cipher_algo,
      $._disable_pubkey_algo,
      $._passphrase_repeat,
      $._passphrase_fd,
      $._passphrase_file,
      $._passphrase,
      $._pinentry_mode,
      $._request_origin,
      $._command_fd,
      $._command_file,
      $._weak_digest,
      $._override_session_key,
      $._override_session_key_fd,
      $._default_sig_expire,
      $._default_cert_expire,
      $._default_new_key_algo,
      $._default_preference_list,
      $._default_keyserver_url,
      $._chuid,
    ),

    _default_key: $ => single($, 'default-key', $.key),
    _list_filter: $ => filter($, 'list-filter', $._list_filter_name),
    _list_filter_name: $ => words(['select']),

    _filter_expression: $ => choice(
      seq('"', $._filter_expression_inner, '"'),
      seq('\'', $._filter_expression_inner, '\''),
    ),

    _filter_expression_inner: $ => seq(
      optional(seq(optional($._space), $.filter_lc)),
      repeat1(seq(
        optional($._space),
        optional(repeat1(seq($.filter_flag, $._space))),
        optional($.filter_scope),
        $.filter_property,
        optional($._space),
        choice($.filter_op0, seq($.filter_op1, optional($._space), $.filter_value)),
        optional(seq(optional($._space), $.filter_lc)),
        optional($._space),
      )),
    ),

    _list_options: $ => list($, 'list-options', alias($._list_options_value, $.value)),
    _list_options_value: $ => words([
      'show-keyring', 'show-keyserver-urls', 'show-notations', 'show-only-fpr-mbox',
      'show-photos', 'show-policy-urls', 'show-sig-expire', 'show-sig-subpackets',
      'show-std-notations', 'show-uid-validity', 'show-unusable-sigs', 'show-unusable-subkeys',
      'show-unusable-uids', 'show-usage', 'show-user-notations', 'sort-sigs',
    ]),
    _verify_options: $ => list($, 'verify-options', alias($._verify_options_value, $.value)),
    _verify_options_value: $ => words([
      'show-keyserver-urls', 'show-notations', 'show-photos', 'show-policy-urls',
      'show-primary-uid-only', 'show-std-notations', 'show-uid-validity', 'show-unusable-uids',
      'show-usage', 'show-user-notations',
    ]),

    _photo_viewer: $ => single($, 'photo-viewer', alias($._command, $.string)),

    // A command line with format escapes, unquoted or quoted.
    _command: $ => choice(
      alias(repeat1(choice(/[^\t\n\v\f\r ]/, $._command_format)), $.content),
      seq('"', alias(repeat1(choice(/[^"]/, '\\${q}', $._command_format)), $.content), '"'),
      seq('\'', alias(repeat1(choice(/[^']/, '\\${q}', $._command_format)), $.content), '\''),
    ),
    _command_format: $ => alias(/%[%IKTUVfiktv]/, $.format),

    _exec_path: $ => single($, 'exec-path', $.string),
    _keyring: $ => single($, 'keyring', $.string),
    _primary_keyring: $ => single($, 'primary-keyring', $.string),
    _trustdb_name: $ => single($, 'trustdb-name', $.string),
    _display_charset: $ => single(
      $, 'display-charset', alias($._display_charset_value, $.value),
    ),
    _display_charset_value: $ => words([
      'iso-8859-1', 'iso-8859-2', 'iso-8859-15', 'koi8-r', 'utf-8',
    ]),
    _utf8_strings: $ => seq('utf8-strings'),
    _no_utf8_strings: $ => seq('no-utf8-strings'),
    _compress_level: $ => single(
      $, 'compress-level', alias($._compress_level_number, $.number),
    ),
    _compress_level_number: $ => /-1|[0-9]/,
    _bzip2_compress_level: $ => single(
      $, 'bzip2-compress-level', alias($._compress_level_number, $.number),
    ),
    _default_cert_level: $ => single(
      $, 'default-cert-level', alias($._cert_level_number, $.number),
    ),
    _cert_level_number: $ => /[0-3]/,
    _min_cert_level: $ => single($, 'min-cert-level', alias($._cert_level_number, $.number)),
    _trusted_key: $ => single($, 'trusted-key', $.key),
    _add_desig_revoker: $ => single(
      $, 'add-desig-revoker', choice(seq(optional('sensitive:'), $.key), 'clear'),
    ),
    _trust_model: $ => single($, 'trust-model', alias($._trust_model_value, $.value)),
    _trust_model_value: $ => words([
      'always', 'auto', 'classic', 'direct', 'pgp', 'tofu', 'tofu+pgp',
    ]),
    _assert_signer: $ => single($, 'assert-signer', $.string),
    _auto_key_locate: $ => list(
      $, 'auto-key-locate', choice(alias($._auto_key_locate_value, $.value), $.url),
    ),
    _auto_key_locate_value: $ => words([
      'cert', 'clear', 'dane', 'keyserver', 'ldap', 'local', 'nodefault', 'ntds', 'wkd',
    ]),
    _keyid_format: $ => single($, 'keyid-format', alias($._keyid_format_value, $.value)),
    _keyid_format_value: $ => words(['0xlong', '0xshort', 'long', 'none', 'short']),
    _keyserver: $ => single($, 'keyserver', $.url),
    _keyserver_options: $ => list($, 'keyserver-options', $._keyserver_set_option),
    _keyserver_set_option: $ => seq(
      optional('no-'),
      alias(
        choice($._keyserver_option_name, $._import_options_value, $._export_options_value),
        $.name,
      ),
      optional(seq('=', field('value', $.string))),
    ),
    _keyserver_option_name: $ => words([
      'ca-cert-file', 'check-cert', 'debug', 'honor-keyserver-url', 'http-proxy',
      'include-disabled', 'include-revoked', 'include-subkeys', 'timeout', 'verbose',
    ]),
    _completes_needed: $ => single($, 'completes-needed', $.number),
    _marginals_needed: $ => single($, 'marginals-needed', $.number),
    _tofu_default_policy: $ => single(
      $, 'tofu-default-policy', alias($._tofu_default_policy_value, $.value),
    ),
    _tofu_default_policy_value: $ => words(['ask', 'auto', 'bad', 'good', 'unknown']),
    _max_cert_depth: $ => single($, 'max-cert-depth', $.number),
    _agent_program: $ => single($, 'agent-program', $.string),
    _dirmngr_program: $ => single($, 'dirmngr-program', $.string),
    _limit_card_insert_tries: $ => single($, 'limit-card-insert-tries', $.number),
    _recipient: $ => single($, 'recipient', $.string),
    _hidden_recipient: $ => single($, 'hidden-recipient', $.string),
    _recipient_file: $ => single($, 'recipient-file', $.string),
    _hidden_recipient_file: $ => single($, 'hidden-recipient-file', $.string),
    _encrypt_to: $ => single($, 'encrypt-to', $.string),
    _hidden_encrypt_to: $ => single($, 'hidden-encrypt-to', $.string),
    _group: $ => seq(
      'group', $._space, alias($._group_name, $.name), '=', field('value', $.string),
    ),
    _group_name: $ => /[^\t =]+/,
    _ungroup: $ => single($, 'ungroup', $.string),
    _local_user: $ => single($, 'local-user', $.string),
    _sender: $ => single($, 'sender', $.string),
    _try_secret_name: $ => single($, 'try-secret-name', $.string),
    _output: $ => single($, 'output', $.string),
    _max_output: $ => single($, 'max-output', $.number),
    _chunk_size: $ => single($, 'chunk-size', $.number),
    _input_size_hint: $ => single($, 'input-size-hint', $.number),
    _key_origin: $ => seq(
      'key-origin', $._space, alias($._key_origin_value, $.value), optional(seq(',', $.url)),
    ),
    _key_origin_value: $ => words([
      'dane', 'file', 'ks', 'ks-pref', 'self', 'unknown', 'url', 'wkd',
    ]),
    _import_options: $ => list($, 'import-options', alias($._import_options_value, $.value)),
    _import_options_value: $ => words([
      'bulk-import', 'import-clean', 'import-export', 'import-local-sigs', 'import-minimal',
      'import-restore', 'import-show', 'keep-ownertrust', 'merge-only', 'repair-keys',
      'repair-pks-subkey-bug', 'restore', 'self-sigs-only', 'show-only',
    ]),
    _import_filter: $ => filter($, 'import-filter', $._import_filter_name),
    _import_filter_name: $ => words(['drop-sig', 'keep-uid']),
    _export_filter: $ => filter($, 'export-filter', $._export_filter_name),
    _export_filter_name: $ => words(['drop-subkey', 'keep-uid']),
    _export_options: $ => list($, 'export-options', alias($._export_options_value, $.value)),
    _export_options_value: $ => words([
      'backup', 'export-attributes', 'export-backup', 'export-clean', 'export-dane',
      'export-local-sigs', 'export-minimal', 'export-revocs', 'export-sensitive-revkeys',
      'mode1003',
    ]),
    _personal_cipher_preferences: $ => list(
      $, 'personal-cipher-preferences', alias($._cipher_algo_value, $.value),
    ),
    _personal_digest_preferences: $ => list(
      $, 'personal-digest-preferences', alias($._hash_algo_value, $.value),
    ),
    _personal_compress_preferences: $ => list(
      $, 'personal-compress-preferences', alias($._compression_algo_value, $.value),
    ),
    _s2k_cipher_algo: $ => single($, 's2k-cipher-algo', alias($._cipher_algo_value, $.value)),
    _s2k_digest_algo: $ => single($, 's2k-digest-algo', alias($._hash_algo_value, $.value)),
    _s2k_mode: $ => single($, 's2k-mode', alias($._s2k_mode_number, $.number)),
    _s2k_mode_number: $ => /[013]/,
    _s2k_count: $ => single($, 's2k-count', $.number),
    _compliance: $ => single($, 'compliance', alias($._compliance_value, $.value)),
    _compliance_value: $ => words([
      'de-vs', 'gnupg', 'openpgp', 'pgp6', 'pgp7', 'pgp8', 'rfc2440', 'rfc4880', 'rfc4880bis',
    ]),
    _min_rsa_length: $ => single($, 'min-rsa-length', $.number),
    _require_compliance: $ => seq('require-compliance'),
    _debug_level: $ => single($, 'debug-level', alias($._debug_level_value, $.value)),
    _debug_level_value: $ => words(['advanced', 'basic', 'expert', 'guru', 'none']),
    _debug: $ => prec.right(seq(
      'debug',
      $._space,
      choice(
        alias($._debug_number, $.number),
        seq(
          alias($._debug_value, $.value),
          optional(choice(
            repeat1(seq(',', alias($._debug_value, $.value))),
            repeat1(seq($._space, alias($._debug_value, $.value))),
          )),
        ),
      ),
    )),
    _debug_number: $ => /(0[xX])?[0-9A-Fa-f]{1,8}/,
    _debug_value: $ => words([
      'cache', 'clock', 'crypto', 'extprog', 'filter', 'hashing', 'iobuf', 'ipc', 'lookup',
      'memory', 'memstat', 'mpi', 'packet', 'trust',
    ]),
    _debug_set_iobuf_size: $ => single($, 'debug-set-iobuf-size', $.number),
    _faked_system_time: $ => seq(
      'faked-system-time', $._space, choice($.number, $.iso_time), optional('!'),
    ),
    _status_fd: $ => single($, 'status-fd', $.number),
    _status_file: $ => single($, 'status-file', $.string),
    _logger_fd: $ => single($, 'logger-fd', $.number),
    _logger_file: $ => single($, choice('logger-file', 'log-file'), $.string),
    _comment: $ => single($, 'comment', $.string),
    _sig_notation: $ => notation($, 'sig-notation'),
    _cert_notation: $ => notation($, 'cert-notation'),
    _set_notation: $ => notation($, 'set-notation'),
    _notation: $ => repeat1(choice(/[^\t =]/, $._notation_format)),
    _notation_format: $ => alias(/%[%KScfgkps]/, $.format),
    _known_notation: $ => single($, 'known-notation', $.string),
    _sig_policy_url: $ => notationUrl($, 'sig-policy-url'),
    _cert_policy_url: $ => notationUrl($, 'cert-policy-url'),
    _set_policy_url: $ => notationUrl($, 'set-policy-url'),
    _sig_keyserver_url: $ => notationUrl($, 'sig-keyserver-url'),
    _set_filename: $ => single($, 'set-filename', $.string),
    _cipher_algo: $ => single($, 'cipher-algo', alias($._cipher_algo_value, $.value)),
    _digest_algo: $ => single($, 'digest-algo', alias($._hash_algo_value, $.value)),
    _compress_algo: $ => single($, 'compress-algo', alias($._compression_algo_value, $.value)),
    _cert_digest_algo: $ => single($, 'cert-digest-algo', alias($._hash_algo_value, $.value)),
    _disable_cipher_algo: $ => single(
      $, 'disable-cipher-algo', alias($._cipher_algo_value, $.value),
    ),
    _disable_pubkey_algo: $ => single(
      $, 'disable-pubkey-algo', alias($._pubkey_algo_value, $.value),
    ),
    _passphrase_repeat: $ => single($, 'passphrase-repeat', $.number),
    _passphrase_fd: $ => single($, 'passphrase-fd', $.number),
    _passphrase_file: $ => single($, 'passphrase-file', $.string),
    _passphrase: $ => single($, 'passphrase', $.string),
    _pinentry_mode: $ => single($, 'pinentry-mode', alias($._pinentry_mode_value, $.value)),
    _pinentry_mode_value: $ => words(['ask', 'cancel', 'default', 'error', 'loopback']),
    _request_origin: $ => single($, 'request-origin', alias($._request_origin_value, $.value)),
    _request_origin_value: $ => words(['browser', 'local', 'remote']),
    _command_fd: $ => single($, 'command-fd', $.number),
    _command_file: $ => single($, 'command-file', $.string),
    _weak_digest: $ => single($, 'weak-digest', alias($._hash_algo_value, $.value)),
    _override_session_key: $ => single($, 'override-session-key', $.string),
    _override_session_key_fd: $ => single($, 'override-session-key-fd', $.number),
    _default_sig_expire: $ => single($, 'default-sig-expire', $.expire_time),
    _default_cert_expire: $ => single($, 'default-cert-expire', $.expire_time),
    _default_new_key_algo: $ => list(
      $, 'default-new-key-algo', alias($._default_new_key_algo_value, $.value),
    ),
    _default_new_key_algo_value: $ => /[+\/0-9A-Za-z]+/,
    _default_preference_list: $ => list(
      $, 'default-preference-list', alias($._preference_value, $.value),
    ),
    _preference_value: $ => choice(
      $._pubkey_algo_value, $._cipher_algo_value, $._hash_algo_value, $._compression_algo_value,
    ),
    _default_keyserver_url: $ => single($, 'default-keyserver-url', $.url),
    _chuid: $ => single($, 'chuid', choice($.number, $.string)),

    string: $ => choice(
      $.content,
      seq('"', alias(repeat1(choice(/[^"]/, '\\${q}')), $.content), '"'),
      seq('\'', alias(repeat1(choice(/[^']/, '\\${q}')), $.content), '\''),
    ),

    key: $ => /(0[xX])?[0-9A-Fa-f]{8,40}/,
    url: $ => /([Hh][Kk][Pp][Ss]?|[Ll][Dd][Aa][Pp][Ss]?):\/\/([0-9A-Za-z]+(-[0-9A-Za-z]+)*\.)+[A-Za-z]+(:[0-9]+)?/,
    number: $ => /0|[1-9][0-9]*/,
    iso_time: $ => /[0-9]{8}T[0-9]{6}/,
    expire_time: $ => /0|[1-9][0-9]*[dmwy]|[0-9]{4}-[0-9]{2}-[0-9]{2}/,
    content: $ => /[^\t\n\v\f\r ]+/,
    filter_scope: $ => words(['pub/', 'sig/', 'sub/', 'uid/']),
    filter_property: $ => words([
      'algostr', 'disabled', 'expired', 'fpr', 'key_algo', 'key_created', 'key_created_d',
      'key_expires', 'key_expires_d', 'key_size', 'lastupd', 'mbox', 'origin', 'revoked',
      'secret', 'sig_algo', 'sig_created', 'sig_created_d', 'sig_digest_algo', 'uid', 'url',
      'usage',
    ]),
    filter_lc: $ => /&&|\|\|/,
    filter_op1: $ => /<|<=|<>|=|==|=~|!=|!~|>=|-gt|-ge|-lt|-le/,
    filter_op0: $ => /-[fntz]/,
    filter_flag: $ => /-[-ct]/,

    filter_value: $ => repeat1(/[^\n]/),

    comment: $ => /#[^\n]*/,
    _pubkey_algo_value: $ => words(['dsa', 'ecdh', 'ecdsa', 'eddsa', 'elg', 'none', 'rsa']),
    _cipher_algo_value: $ => words([
      '3des', 'aes', 'aes192', 'aes256', 'blowfish', 'camellia128', 'camellia192',
      'camellia256', 'cast5', 'idea', 'none', 'twofish',
    ]),
    _hash_algo_value: $ => words([
      'none', 'ripemd160', 'sha1', 'sha224', 'sha256', 'sha384', 'sha512',
    ]),
    _compression_algo_value: $ => words(['bzip2', 'none', 'uncompressed', 'zip', 'zlib']),
    _space: $ => /[ \t]+/,
  },
});
