/**
 * ssh client configuration files: top-level parameter lines, `Host` and
 * `Match` blocks, comments and blank lines. Blanks and line ends are tokens
 * of the rules (there are no extras), and every option has a rule of its own
 * with a typed value.
 */

// Naming domains that end the names of protocol extensions (`name@domain`).
// They are set here once for every name list and channel name that uses them.
const VENDOR_DOMAIN = 'vendor.example';
const LIBRARY_DOMAIN = 'library.example';

const NON_BLANK = /[^\t\n\v\f\r ]/;
const NOT_LINE_END = /[^\n\r]/;
const QUOTE = '"';

const escape = text => text.replace(/[.*+?^${}()|[\]\\\-]/g, '\\$&');

// An option keyword or criterion, matched in any letter case and shown by its
// canonical text.
const kw = text => alias(new RegExp(escape(text), 'i'), text);

const names = list => new RegExp(list.map(escape).join('|'));
const at = (list, domain) => list.map(n => `${n}@${domain}`);

const single = ($, keyword, value) => seq(
  field('keyword', keyword), $._sep, field('argument', value),
);

const eachFielded = ($, keyword, value) => seq(
  field('keyword', keyword),
  $._sep,
  field('argument', value),
  repeat(seq($._space, field('argument', value))),
);

const signedList = ($, keyword, signs, value) => seq(
  field('keyword', keyword),
  $._sep,
  field('argument', seq(optional(choice(...signs)), value, repeat(seq(',', value)))),
);

const listInOneField = ($, keyword, separator, value) => seq(
  field('keyword', keyword),
  $._sep,
  field('argument', seq(value, repeat(seq(separator, value)))),
);

// Unquoted and quoted patterns of `Match` criteria and `Host` lines.
const unquotedPattern = $ => alias(repeat1(choice(NON_BLANK, '*', '?')), $.pattern);
const quotedPattern = $ => alias(repeat1(choice('*', '?', $._char)), $.pattern);
// The characters of a quoted string.
const quotedString = $ => alias(repeat1($._char), $.string);
const plainStringToken = $ => alias(/[^\t\n\v\f\r ]+/, $.string);

const timePair = ($, unit) => seq($._number, unit);

module.exports = grammar({
  name: 'ssh_config',

  extras: $ => [],

  inline: $ => [$._tunnel_device_value],

  conflicts: $ => [
    [$._file_string, $._plain_string],
    [$._file_string, $._string],
  ],

  rules: {
    config: $ => repeat(choice(
      seq(optional($._space), $.host_declaration),
      seq(optional($._space), $.match_declaration),
      seq(
        optional($._space),
        optional(seq($.parameter, optional($._space))),
        optional($.comment),
        $._eol,
      ),
    )),

    host_declaration: $ => seq(
      field('keyword', kw('Host')),
      $._sep,
      field('argument', seq(optional('!'), $._pattern)),
      repeat(seq($._space, field('argument', seq(optional('!'), $._pattern)))),
      optional($._space),
      optional($.comment),
      $._eol,
      $._declarations,
    ),

    match_declaration: $ => prec.right(0, seq(
      field('keyword', kw('Match')),
      $._sep,
      choice($._all, seq($.condition, repeat(seq($._space, $.condition)))),
      optional($._space),
      optional($.comment),
      $._eol,
      optional($._declarations),
    )),

    condition: $ => seq(
      optional('!'),
      choice(
        $._match_canonical,
        $._match_final,
        $._match_exec,
        $._match_localnetwork,
        $._match_host,
        $._match_originalhost,
        $._match_tagged,
        $._match_user,
        $._match_localuser,
      ),
    ),

    _all: $ => kw('all'),

    _match_canonical: $ => prec.right(0, seq(
      field('criteria', kw('canonical')), optional(seq($._sep, $._all)),
    )),

    _match_final: $ => prec.right(0, seq(
      field('criteria', kw('final')), optional(seq($._sep, $._all)),
    )),

    _match_exec: $ => seq(
      field('criteria', kw('exec')),
      $._sep,
      field('argument', choice(
        alias(repeat1(choice(NON_BLANK, $._file_token)), $.string),
        seq(QUOTE, alias(repeat1(choice($._char, $._file_token)), $.string), QUOTE),
      )),
    ),

    _match_localnetwork: $ => seq(
      field('criteria', kw('localnetwork')),
      $._sep,
      field('argument', choice(
        seq(plainStringToken($), repeat(seq(',', plainStringToken($)))),
        seq(QUOTE, quotedString($), repeat(seq(',', quotedString($))), QUOTE),
      )),
    ),

    _match_host: $ => seq(field('criteria', kw('host')), $._sep, field('argument', $._match_value)),
    _match_originalhost: $ => seq(
      field('criteria', kw('originalhost')), $._sep, field('argument', $._match_value),
    ),
    _match_tagged: $ => seq(
      field('criteria', kw('tagged')), $._sep, field('argument', $._match_value),
    ),
    _match_user: $ => seq(field('criteria', kw('user')), $._sep, field('argument', $._match_value)),
    _match_localuser: $ => seq(
      field('criteria', kw('localuser')), $._sep, field('argument', $._match_value),
    ),

    _match_value: $ => choice(
      seq(unquotedPattern($), repeat(seq(',', unquotedPattern($)))),
      seq(QUOTE, quotedPattern($), repeat(seq(',', quotedPattern($))), QUOTE),
    ),

    _declarations: $ => prec.right(0, repeat1(seq(
      optional($._space),
      choice($.parameter, $.comment),
      optional($._space),
      $._eol,
    ))),

    parameter: $ => choice(
      $._add_keys_to_agent,
      $._address_family,
      $._batch_mode,
      $._bind_address,
      $._bind_interface,
      $._canonical_domains,
      $._canonicalize_fallback_local,
      $._canonicalize_hostname,
      $._canonicalize_max_dots,
      $._canonicalize_permitted_cnames,
      $._ca_signature_algorithms,
      $._certificate_file,
      $._channel_timeout,
      $._check_host_ip,
      $._ciphers,
      $._clear_all_forwardings,
      $._compression,
      $._connection_attempts,
      $._connect_timeout,
      $._control_master,
      $._control_path,
      $._control_persist,
      $._dynamic_forward,
      $._enable_escape_command_line,
      $._enable_ssh_keysign,
      $._escape_char,
      $._exit_on_forward_failure,
      $._fingerprint_hash,
      $._fork_after_authentication,
      $._forward_agent,
      $._forward_x11,
      $._forward_x11_timeout,
      $._forward_x11_trusted,
      $._gateway_ports,
      $._global_known_hosts_file,
      $._gssapi_authentication,
      $._gssapi_delegate_credentials,
      $._hash_known_hosts,
      $._hostbased_accepted_algorithms,
      $._hostbased_authentication,
      $._host_key_algorithms,
      $._host_key_alias,
      $._hostname,
      $._identities_only,
      $._identity_agent,
      $._identity_file,
      $._ignore_unknown,
      $._include,
      $._ipqos,
      $._kbd_interactive_authentication,
      $._kbd_interactive_devices,
      $._kex_algorithms,
      $._known_hosts_command,
      $._local_command,
      $._local_forward,
      $._log_level,
      $._log_verbose,
      $._macs,
      $._no_host_authentication_for_localhost,
      $._number_of_password_prompts,
      $._obscure_keystroke_timing,
      $._password_authentication,
      $._permit_local_command,
      $._permit_remote_open,
      $._pkcs11_provider,
      $._port,
      $._preferred_authentications,
      $._proxy_command,
      $._proxy_jump,
      $._proxy_use_fdpass,
      $._pubkey_accepted_algorithms,
      $._pubkey_authentication,
      $._rekey_limit,
      $._refuse_connection,
      $._remote_command,
      $._remote_forward,
      $._request_tty,
      $._required_rsa_size,
      $._revoked_host_keys,
      $._security_key_provider,
      $._send_env,
      $._server_alive_count_max,
      $._server_alive_interval,
      $._session_type,
      $._set_env,
      $._stdin_null,
      $._stream_local_bind_mask,
      $._stream_local_bind_unlink,
      $._strict_host_key_checking,
      $._syslog_facility,
      $._tcp_keep_alive,
      $._tag,
      $._tunnel,
      $._tunnel_device,
      $._update_host_keys,
      $._use_keychain,
      $._user,
      $._user_known_hosts_file,
      $._verify_host_key_dns,
      $._version_addendum,
      $._visual_host_key,
      $._warn_weak_crypto,
      $._xauth_location,
    ),

    _add_keys_to_agent: $ => prec.right(0, single($, kw('AddKeysToAgent'), choice(
      'ask', 'confirm', $._boolean, $.time, seq('confirm', $._space, $.time),
    ))),
    _address_family: $ => single($, kw('AddressFamily'), choice('any', 'inet', 'inet6')),
    _batch_mode: $ => single($, kw('BatchMode'), $._boolean),
    _bind_address: $ => single($, kw('BindAddress'), $._pattern),
    _bind_interface: $ => single($, kw('BindInterface'), $._pattern),
    _canonical_domains: $ => prec.right(0, eachFielded($, kw('CanonicalDomains'), $._pattern)),
    _canonicalize_fallback_local: $ => single($, kw('CanonicalizeFallbackLocal'), $._boolean),
    _canonicalize_hostname: $ => single(
      $, kw('CanonicalizeHostname'), choice('always', $._boolean),
    ),
    _canonicalize_max_dots: $ => single($, kw('CanonicalizeMaxDots'), $.number),
    _canonicalize_permitted_cnames: $ => prec.right(0, seq(
      field('keyword', kw('CanonicalizePermittedCNAMEs')),
      $._sep,
      choice(
        'none',
        seq(
          field('argument', $._cnames_map),
          repeat(seq($._space, field('argument', $._cnames_map))),
        ),
      ),
    )),
    _cnames_map: $ => seq(
      field('source_domain_list', seq($._pattern, repeat(seq(',', $._pattern)))),
      ':',
      field('target_domain_list', seq($._pattern, repeat(seq(',', $._pattern)))),
    ),
    _ca_signature_algorithms: $ => signedList(
      $, kw('CASignatureAlgorithms'), ['+', '-'], $.sig,
    ),
    _certificate_file: $ => single($, kw('CertificateFile'), $._file_pattern_vars),
    _channel_timeout: $ => prec.right(0, eachFielded(
      $, kw('ChannelTimeout'), $._channel_timeout_value,
    )),
    _channel_timeout_value: $ => seq(
      choice(
        '*',
        'global',
        'agent-connection',
        'direct-tcpip',
        `direct-streamlocal@${VENDOR_DOMAIN}`,
        'forwarded-tcpip',
        `forwarded-streamlocal@${VENDOR_DOMAIN}`,
        'session',
        'tun-connection',
        'x11-connection',
      ),
      '=',
      $.time,
    ),
    _check_host_ip: $ => single($, kw('CheckHostIP'), $._boolean),
    _ciphers: $ => signedList($, kw('Ciphers'), ['+', '-', '^'], $.cipher),
    _clear_all_forwardings: $ => single($, kw('ClearAllForwardings'), $._boolean),
    _compression: $ => single($, kw('Compression'), $._boolean),
    _connection_attempts: $ => single($, kw('ConnectionAttempts'), $.number),
    _connect_timeout: $ => single($, kw('ConnectTimeout'), $.number),
    _control_master: $ => single(
      $, kw('ControlMaster'), choice('ask', 'auto', 'autoask', $._boolean),
    ),
    _control_path: $ => single($, kw('ControlPath'), $._file_pattern_vars),
    _control_persist: $ => single($, kw('ControlPersist'), choice($._boolean, $.time)),
    _dynamic_forward: $ => prec.right(0, eachFielded(
      $, kw('DynamicForward'), $._dynamic_forward_value,
    )),
    _forward_value_inner: $ => seq(
      field('bind_address', choice('*', $._string, $._plain_string)),
      ':',
      field('port', $.number),
    ),
    _dynamic_forward_value: $ => choice(
      $._forward_value_inner,
      field('port', $.number),
      seq(QUOTE, $._forward_value_inner, QUOTE),
    ),
    _enable_escape_command_line: $ => single($, kw('EnableEscapeCommandline'), $._boolean),
    _enable_ssh_keysign: $ => single($, kw('EnableSSHKeysign'), $._boolean),
    _escape_char: $ => single($, kw('EscapeChar'), choice('none', /\^[A-Za-z]|[^\t\n\v\f\r ]/)),
    _exit_on_forward_failure: $ => single($, kw('ExitOnForwardFailure'), $._boolean),
    _fingerprint_hash: $ => single($, kw('FingerprintHash'), choice('md5', 'sha256')),
    _fork_after_authentication: $ => single($, kw('ForkAfterAuthentication'), $._boolean),
    _forward_agent: $ => single($, kw('ForwardAgent'), choice(
      $._boolean, $._string, $._plain_string, $._var_value,
    )),
    _forward_x11: $ => single($, kw('ForwardX11'), $._boolean),
    _forward_x11_timeout: $ => single($, kw('ForwardX11Timeout'), $.time),
    _forward_x11_trusted: $ => single($, kw('ForwardX11Trusted'), $._boolean),
    _gateway_ports: $ => single($, kw('GatewayPorts'), $._boolean),
    _global_known_hosts_file: $ => prec.right(0, eachFielded(
      $, kw('GlobalKnownHostsFile'), choice($._string, $._plain_string),
    )),
    _gssapi_authentication: $ => single($, kw('GSSAPIAuthentication'), $._boolean),
    _gssapi_delegate_credentials: $ => single($, kw('GSSAPIDelegateCredentials'), $._boolean),
    _hash_known_hosts: $ => single($, kw('HashKnownHosts'), $._boolean),
    _hostbased_accepted_algorithms: $ => signedList(
      $,
      choice(kw('HostbasedAcceptedAlgorithms'), kw('HostbasedKeyTypes')),
      ['+', '-', '^'],
      $.key_sig,
    ),
    _hostbased_authentication: $ => single($, kw('HostbasedAuthentication'), $._boolean),
    _host_key_algorithms: $ => signedList(
      $, kw('HostKeyAlgorithms'), ['+', '-', '^'], $.key_sig,
    ),
    _host_key_alias: $ => single($, kw('HostKeyAlias'), choice($._string, $._plain_string)),
    _hostname: $ => single($, kw('Hostname'), $._hostname_string),
    _identities_only: $ => single($, kw('IdentitiesOnly'), $._boolean),
    _identity_agent: $ => single($, kw('IdentityAgent'), choice(
      'none', 'SSH_AUTH_SOCK', $._file_string, $._var_value,
    )),
    _identity_file: $ => single($, kw('IdentityFile'), $._file_string),
    _ignore_unknown: $ => prec.right(0, listInOneField(
      $, kw('IgnoreUnknown'), $._space, $._pattern,
    )),
    _include: $ => single($, kw('Include'), $._pattern),
    _ipqos: $ => prec.right(0, seq(
      field('keyword', kw('IPQoS')),
      $._sep,
      field('argument', choice('none', $.ipqos, $.number)),
      optional(seq($._space, field('argument', choice('none', $.ipqos, $.number)))),
    )),
    _kbd_interactive_authentication: $ => single(
      $,
      choice(kw('KbdInteractiveAuthentication'), kw('ChallengeResponseAuthentication')),
      $._boolean,
    ),
    _kbd_interactive_devices: $ => listInOneField(
      $, kw('KbdInteractiveDevices'), ',', $._plain_string,
    ),
    _kex_algorithms: $ => signedList($, kw('KexAlgorithms'), ['+', '-', '^'], $.kex),
    _known_hosts_command: $ => single($, kw('KnownHostsCommand'), $._hosts_string),
    _local_command: $ => single($, kw('LocalCommand'), $._token_string),
    _local_forward: $ => seq(
      field('keyword', kw('LocalForward')),
      $._sep,
      field('argument', $._forward_value1),
      $._space,
      field('argument', $._forward_value2),
    ),
    _forward_value1: $ => choice(
      $._forward_value_inner,
      field('port', $.number),
      field('socket', $._file_string),
      seq(QUOTE, $._forward_value_inner, QUOTE),
    ),
    _forward_value2: $ => choice(
      $._forward_value_inner,
      field('socket', $._file_string),
      seq(QUOTE, $._forward_value_inner, QUOTE),
    ),
    _log_level: $ => single($, kw('LogLevel'), $.verbosity),
    _log_verbose: $ => seq(
      field('keyword', kw('LogVerbose')),
      $._sep,
      field('argument', choice(
        seq($._log_verbose_value, repeat(seq(',', $._log_verbose_value))),
        seq(QUOTE, $._log_verbose_quoted, repeat(seq(',', $._log_verbose_quoted)), QUOTE),
      )),
    ),
    _log_verbose_value: $ => seq(
      field('file', repeat1(choice('*', '?', /[^\t\n\v\f\r "*?:,]/))),
      ':',
      field('function', repeat1(choice('*', '?', /[^\t\n\v\f\r "*?:,]/))),
      ':',
      field('line', choice('*', $.number)),
    ),
    _log_verbose_quoted: $ => seq(
      field('file', repeat1(choice('*', '?', $._char))),
      ':',
      field('function', repeat1(choice('*', '?', $._char))),
      ':',
      field('line', choice('*', $.number)),
    ),
    _macs: $ => signedList($, kw('MACs'), ['+', '-', '^'], $.mac),
    _no_host_authentication_for_localhost: $ => single(
      $, kw('NoHostAuthenticationForLocalhost'), $._boolean,
    ),
    _number_of_password_prompts: $ => single($, kw('NumberOfPasswordPrompts'), $.number),
    _obscure_keystroke_timing: $ => single($, kw('ObscureKeystrokeTiming'), choice(
      $._boolean, seq('interval', ':', $.number),
    )),
    _password_authentication: $ => single($, kw('PasswordAuthentication'), $._boolean),
    _permit_local_command: $ => single($, kw('PermitLocalCommand'), $._boolean),
    _permit_remote_open: $ => prec.right(0, listInOneField(
      $, kw('PermitRemoteOpen'), $._space, $._permit_remote_open_value,
    )),
    _permit_remote_open_value: $ => choice(
      'any',
      'none',
      seq(
        field('host', choice(plainStringToken($), '*')),
        ':',
        field('port', choice('*', $.number)),
      ),
      seq(
        QUOTE,
        field('host', choice('*', quotedString($))),
        ':',
        field('port', choice('*', $.number)),
        QUOTE,
      ),
    ),
    _pkcs11_provider: $ => single($, kw('PKCS11Provider'), choice($._string, $._plain_string)),
    _port: $ => single($, kw('Port'), $.number),
    _preferred_authentications: $ => listInOneField(
      $, kw('PreferredAuthentications'), ',', $.authentication,
    ),
    _proxy_command: $ => single($, kw('ProxyCommand'), choice('none', $._proxy_string)),
    _proxy_jump: $ => seq(
      field('keyword', kw('ProxyJump')),
      $._sep,
      $._proxy_jump_value,
      repeat(seq(',', $._proxy_jump_value)),
    ),
    _proxy_jump_value: $ => choice(
      field('argument', 'none'),
      seq(
        optional(seq(field('user', $._plain_string), '@')),
        field('host', $._plain_string),
        optional(seq(':', field('port', $.number))),
      ),
      field('uri', $.uri),
    ),
    uri: $ => /ssh:\/\/[^\t\n\v\f\r ]+/,
    _proxy_use_fdpass: $ => single($, kw('ProxyUseFdpass'), $._boolean),
    _pubkey_accepted_algorithms: $ => signedList(
      $,
      choice(kw('PubkeyAcceptedAlgorithms'), kw('PubkeyAcceptedKeyTypes')),
      ['+', '-', '^'],
      $.key_sig,
    ),
    _pubkey_authentication: $ => single(
      $, kw('PubkeyAuthentication'), $._pubkey_authentication_arg,
    ),
    _pubkey_authentication_arg: $ => choice('unbound', 'host-bound', $._boolean),
    _rekey_limit: $ => prec.right(0, seq(
      field('keyword', kw('RekeyLimit')),
      $._sep,
      choice(
        field('argument', 'none'),
        seq(field('argument', $.bytes), optional(seq($._space, field('argument', $.time)))),
      ),
    )),
    _refuse_connection: $ => single(
      $, kw('RefuseConnection'), alias(repeat1(NOT_LINE_END), $.string),
    ),
    _remote_command: $ => single(
      $,
      kw('RemoteCommand'),
      alias(repeat1(choice(NOT_LINE_END, $._file_token, $.variable)), $.string),
    ),
    _remote_forward: $ => prec.right(0, seq(
      field('keyword', kw('RemoteForward')),
      $._sep,
      field('argument', $._forward_value1),
      optional(seq($._space, field('argument', $._forward_value2))),
    )),
    _request_tty: $ => single($, kw('RequestTTY'), choice('auto', 'force', $._boolean)),
    _required_rsa_size: $ => single($, kw('RequiredRSASize'), $.number),
    _revoked_host_keys: $ => single($, kw('RevokedHostKeys'), $._file_string),
    _security_key_provider: $ => single($, kw('SecurityKeyProvider'), choice(
      $._string, $._plain_string, $._var_value,
    )),
    _send_env: $ => prec.right(0, eachFielded($, kw('SendEnv'), $._send_env_value)),
    _send_env_value: $ => seq(
      optional('-'),
      alias(repeat1(choice('*', '?', /[0-9A-Za-z_]/)), $.variable),
    ),
    _server_alive_count_max: $ => single($, kw('ServerAliveCountMax'), $.number),
    _server_alive_interval: $ => single($, kw('ServerAliveInterval'), $.number),
    _session_type: $ => single($, kw('SessionType'), choice('none', 'subsystem', 'default')),
    _set_env: $ => prec.right(0, eachFielded($, kw('SetEnv'), $._set_env_value)),
    _set_env_value: $ => seq(
      alias($._var_name, $.variable), '=', choice($._string, $._plain_string),
    ),
    _stdin_null: $ => single($, kw('StdinNull'), $._boolean),
    _stream_local_bind_mask: $ => single(
      $, kw('StreamLocalBindMask'), alias(/0?[0-7]{3}/, $.number),
    ),
    _stream_local_bind_unlink: $ => single($, kw('StreamLocalBindUnlink'), $._boolean),
    _strict_host_key_checking: $ => single($, kw('StrictHostKeyChecking'), choice(
      'ask', 'accept-new', 'off', $._boolean,
    )),
    _syslog_facility: $ => single($, kw('SyslogFacility'), $.facility),
    _tcp_keep_alive: $ => single($, kw('TCPKeepAlive'), $._boolean),
    _tag: $ => single($, kw('Tag'), choice($._string, $._plain_string)),
    _tunnel: $ => single($, kw('Tunnel'), choice('point-to-point', 'ethernet', $._boolean)),
    _tunnel_device: $ => single($, kw('TunnelDevice'), $._tunnel_device_value),
    _tunnel_device_value: $ => seq(
      field('local_tun', choice('any', $.number)),
      optional(seq(':', field('remote_tun', choice('any', $.number)))),
    ),
    _update_host_keys: $ => single($, kw('UpdateHostKeys'), choice('ask', $._boolean)),
    _use_keychain: $ => seq(field('keyword', kw('UseKeychain')), $._sep, $._boolean),
    _user: $ => single($, kw('User'), choice($._string, $._plain_string)),
    _user_known_hosts_file: $ => prec.right(0, eachFielded(
      $, kw('UserKnownHostsFile'), choice('none', $._file_string),
    )),
    _verify_host_key_dns: $ => single($, kw('VerifyHostKeyDNS'), choice('ask', $._boolean)),
    _version_addendum: $ => single($, kw('VersionAddendum'), choice(
      'none', $._string, $._plain_string,
    )),
    _visual_host_key: $ => single($, kw('VisualHostKey'), $._boolean),
    _warn_weak_crypto: $ => single($, kw('WarnWeakCrypto'), choice('no-pq-kex', $._boolean)),
    _xauth_location: $ => single($, kw('XAuthLocation'), choice($._string, $._plain_string)),

    ipqos: $ => /af[1-4][1-3]|cs[0-7]|ef|le|lowdelay|throughput|reliability/,
    verbosity: $ => /QUIET|FATAL|ERROR|INFO|VERBOSE|DEBUG|DEBUG1|DEBUG2|DEBUG3/,
    facility: $ => /DAEMON|USER|AUTH|LOCAL[0-7]/,
    authentication: $ => /gssapi-with-mic|hostbased|publickey|keyboard-interactive|password/,
    cipher: $ => names([
      '3des-cbc', 'aes128-cbc', 'aes192-cbc', 'aes256-cbc', 'aes128-ctr', 'aes192-ctr',
      'aes256-ctr',
      ...at(['aes128-gcm', 'aes256-gcm', 'chacha20-poly1305'], VENDOR_DOMAIN),
    ]),
    kex: $ => names([
      'curve25519-sha256', 'diffie-hellman-group1-sha1', 'diffie-hellman-group14-sha1',
      'diffie-hellman-group14-sha256', 'diffie-hellman-group16-sha512',
      'diffie-hellman-group18-sha512', 'diffie-hellman-group-exchange-sha1',
      'diffie-hellman-group-exchange-sha256', 'ecdh-sha2-nistp256', 'ecdh-sha2-nistp384',
      'ecdh-sha2-nistp521', 'mlkem768x25519-sha256', 'sntrup761x25519-sha512',
      ...at(['curve25519-sha256'], LIBRARY_DOMAIN),
      ...at(['sntrup761x25519-sha512'], VENDOR_DOMAIN),
    ]),
    key_sig: $ => names([
      'ssh-dss', 'ssh-rsa', 'ssh-ed25519', 'rsa-sha2-256', 'rsa-sha2-512',
      'ecdsa-sha2-nistp256', 'ecdsa-sha2-nistp384', 'ecdsa-sha2-nistp521',
      ...at([
        'ssh-dss-cert-v01', 'ssh-rsa-cert-v01', 'ssh-ed25519-cert-v01',
        'rsa-sha2-256-cert-v01', 'rsa-sha2-512-cert-v01', 'ecdsa-sha2-nistp256-cert-v01',
        'ecdsa-sha2-nistp384-cert-v01', 'ecdsa-sha2-nistp521-cert-v01', 'sk-ssh-ed25519',
        'sk-ssh-ed25519-cert-v01', 'sk-ecdsa-sha2-nistp256', 'sk-ecdsa-sha2-nistp256-cert-v01',
        'webauthn-sk-ecdsa-sha2-nistp256', 'webauthn-sk-ecdsa-sha2-nistp256-cert-v01',
      ], VENDOR_DOMAIN),
    ]),
    mac: $ => names([
      'hmac-md5', 'hmac-md5-96', 'hmac-sha1', 'hmac-sha1-96', 'hmac-sha2-256', 'hmac-sha2-512',
      ...at([
        'hmac-md5-etm', 'hmac-md5-96-etm', 'hmac-sha1-etm', 'hmac-sha1-96-etm',
        'hmac-sha2-256-etm', 'hmac-sha2-512-etm', 'umac-64', 'umac-64-etm', 'umac-128',
        'umac-128-etm',
      ], VENDOR_DOMAIN),
    ]),
    sig: $ => names([
      'ssh-dss', 'ssh-rsa', 'ssh-ed25519', 'rsa-sha2-256', 'rsa-sha2-512',
      'ecdsa-sha2-nistp256', 'ecdsa-sha2-nistp384', 'ecdsa-sha2-nistp521',
      ...at(['sk-ssh-ed25519', 'sk-ecdsa-sha2-nistp256', 'webauthn-sk-ecdsa-sha2-nistp256'],
        VENDOR_DOMAIN),
    ]),

    // Percent escapes; each kind of value allows its own set.
    _file_token: $ => alias(/%[%CLdhiklnpru]/, $.token),
    _hosts_token: $ => alias(/%[%CHIKLdfhiklnprtu]/, $.token),
    _hostname_token: $ => alias(/%[%h]/, $.token),
    _proxy_token: $ => alias(/%[%hnpr]/, $.token),
    token: $ => /%[%CHIKLTdfhiklnprtu]/,

    _var_value: $ => seq(alias('$', $.variable), field('name', alias($._var_name, $.variable))),
    _var_name: $ => /[A-Za-z_][A-Za-z0-9_]*/,
    variable: $ => seq('${', field('name', $._var_name), '}'),

    _file_string: $ => choice(
      alias(repeat1(choice(NON_BLANK, $._file_token, $.variable)), $.string),
      seq(QUOTE, alias(repeat1(choice($._char, $._file_token, $.variable)), $.string), QUOTE),
    ),
    _hosts_string: $ => alias(
      repeat1(choice(NOT_LINE_END, $._hosts_token, $.variable)), $.string,
    ),
    _hostname_string: $ => choice(
      alias(repeat1(choice(NON_BLANK, $._hostname_token)), $.string),
      seq(QUOTE, alias(repeat1(choice($._char, $._hostname_token)), $.string), QUOTE),
    ),
    _proxy_string: $ => alias(repeat1(choice(NOT_LINE_END, $._proxy_token)), $.string),
    _token_string: $ => alias(repeat1(choice(NOT_LINE_END, $.token)), $.string),
    _string: $ => seq(QUOTE, quotedString($), QUOTE),
    _plain_string: $ => alias(repeat1(NON_BLANK), $.string),
    _file_pattern_vars: $ => choice(
      alias(repeat1(choice(NON_BLANK, '*', '?', $._file_token, $.variable)), $.pattern),
      seq(
        QUOTE,
        alias(repeat1(choice('*', '?', $._char, $._file_token, $.variable)), $.pattern),
        QUOTE,
      ),
    ),
    _pattern: $ => choice(unquotedPattern($), seq(QUOTE, quotedPattern($), QUOTE)),
    _boolean: $ => choice('yes', 'no'),
    _number: $ => /0|[1-9][0-9]*/,
    number: $ => $._number,
    bytes: $ => seq($._number, optional(/[KMGkmg]/)),
    time: $ => {
      const [w, d, h, m, s] = [/[Ww]/, /[Dd]/, /[Hh]/, /[Mm]/, /[Ss]/].map(u => timePair($, u));
      return choice(
        $._number,
        seq(w, optional(d), optional(h), optional(m), optional(s)),
        seq(d, optional(h), optional(m), optional(s)),
        seq(h, optional(m), optional(s)),
        seq(m, optional(s)),
        s,
      );
    },
    comment: $ => /#[^\n\r]*/,
    _sep: $ => choice($._space, alias(/[\t ]*=[\t ]*/, '=')),
    _char: $ => /\\"|[^"]/,
    _space: $ => /[\t ]+/,
    _eol: $ => /\r?\n/,
  },
});
