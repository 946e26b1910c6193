// Earthfile grammar: targets are blocks of commands indented under their
// header line; the external scanner gives the body's indent and dedent.

// Same-text punctuation: the immediate form follows the previous token with
// nothing skipped and beats the ordinary one.
const imm = (text) => token.immediate(prec(1, text));

// The four "=" tokens and the parenthesis variants.
const EQ_ARG = '=';
const EQ_ENV = () => token(prec(1, '='));
const EQ_ASSIGN = () => token.immediate(prec(2, '='));
const EQ_SECRET = () => token.immediate(prec(3, '='));
const LPAREN_ARGS = () => token(prec(2, '('));
const RPAREN_ARGS = () => token(prec(2, ')'));
// The "+" of a target reference may directly follow its earthfile reference,
// where an unquoted string could also go on: the reference wins.
const PLUS = () => token(prec(2, '+'));
const RPAREN_EXPANSION = () => token(prec(3, ')'));

// A comment wins over any piece that begins at its "#"; the content runs of
// quoted text win over a comment and hold "#" as text.
const COMMENT_PREC = 5;

const ESCAPE_TOKEN = /\\[^\n\x00]/;
// Every code point but white space, letters, digits, "_" and the punctuation
// that strings, names and references are made of. A piece never begins with
// NUL: at the end of the input the lexer sees NUL, and a piece begun there
// would be empty and could repeat without end.
const OTHER = /[^\x00\t\n\v\f\r a-zA-Z0-9_"$'()+,\-./:=@\[\\\]{}][^\t\n\v\f\r a-zA-Z0-9_"$'()+,\-./:=@\[\\\]{}]*/;

// A flag that takes a value after "=" or one space.
const withValue = (flag, ...rest) => seq(flag, choice(EQ_ASSIGN(), ' '), ...rest);

const identifierPiece = ($) => choice(
      $._immediate_string_base_alpha, $._immediate_string_base_num, imm('.'), imm('-'),
    );

const variablePiece = ($) => choice($._immediate_string_base_alpha, $._immediate_string_base_num);

const double_quotedPiece = ($) => choice(
      token(prec(COMMENT_PREC + 1, /[^\x00"$\\]+/)),
      alias($._immediate_expansion, $.expansion),
      $.escape_sequence,
    );

const single_quotedPiece = ($) => choice(
  // Single-quoted text ends at its line; a "#" in it is text, not a comment.
  token(prec(COMMENT_PREC + 1, /[^\x00\n'\\]+/)),
  $.escape_sequence,
);

const unquoted_firstPiece = ($) => choice(
      $._string_base, ':', '(', ')', '[', ']', '{', '}', '/', ',', '@', '.', '-',
      EQ_ARG, PLUS(), $.expansion, $.escape_sequence,
    );

const unquotedPiece = ($) => choice(
      $._immediate_string_base, imm(':'), imm('.'), imm('-'), imm('('), imm(')'),
      imm('['), imm(']'), imm('{'), imm('}'), imm(','), imm('@'), EQ_ARG, imm('+'),
      alias($._immediate_expansion, $.expansion), $.escape_sequence,
    );

const stringPiece = ($) => choice(
      alias($._immediate_double_quoted_string, $.double_quoted_string),
      $.single_quoted_string,
      alias($._immediate_unquoted_string, $.unquoted_string),
    );

const expansionBody = ($) => choice(
      alias($._immediate_variable, $.variable),
      seq(imm('('), $.shell_fragment, RPAREN_EXPANSION()),
      seq(imm('{'), alias($._immediate_variable, $.variable), imm('}')),
    );

module.exports = grammar({
  name: 'earthfile',

  externals: $ => [$._indent, $._dedent],

  extras: $ => [
    /[ \t]/,
    $.line_continuation,
    $.comment,
    $.line_continuation_comment,
    '\n',
    '\r\n',
    '\f',
  ],

  conflicts: $ => [
    [$.variable, $._immediate_string_base],
    [$.build_arg],
    [$.variable, $._string_base],
    [$.identifier, $._immediate_string_base],
    [$._immediate_identifier, $._immediate_string_base],
    [$.unquoted_string_with_spaces],
    [$.target_artifact],
    [$._immediate_variable],
    [$.string_array, $.unquoted_string],
    [$.identifier, $._string_base],
    [$.image_name, $.unquoted_string],
    [$.earthfile_ref, $.image_name, $.unquoted_string],
    [$.string],
    [$.shell_fragment, $.string_array],
    [$._string_base],
    [$.target_ref, $.unquoted_string],
    [$.unquoted_string],
    [$.earthfile_ref, $.unquoted_string],],

  rules: {
    source_file: $ => seq(
      optional($.version_command),
      optional(field('base_target', $.block)),
      repeat($.target),
    ),

    project_command: $ => seq(
      'PROJECT',
      field('org_name', $.identifier),
      imm('/'),
      field('project_name', alias($._immediate_identifier, $.identifier)),
      $._eol,
    ),

    target: $ => seq(
      field('name', $.identifier),
      ':',
      $._eol,
      optional(seq($._indent, optional($.block), $._dedent)),
    ),

    version_command: $ => seq(
      'VERSION',
      optional(field('options', $.options)),
      field('version', $.version_major_minor),
      $._eol,
    ),

    number: $ => token(prec(1, /[0-9]+/)),

    version_major_minor: $ => /[0-9]+\.[0-9]+/,

    options: $ => repeat1($.feature_flag),

    feature_flag: $ => /--[a-zA-Z0-9-]+/,

    allow_privileged: $ => '--allow-privileged',
    auto_skip: $ => '--auto-skip',
    aws: $ => '--aws',
    cache_hint: $ => '--cache-hint',
    dir: $ => '--dir',
    entrypoint: $ => '--entrypoint',
    force: $ => '--force',
    global: $ => '--global',
    if_exists: $ => '--if-exists',
    keep_own: $ => '--keep-own',
    keep_ts: $ => '--keep-ts',
    network_none: $ => '--network=none',
    no_cache: $ => '--no-cache',
    pass_args: $ => '--pass-args',
    persist: $ => '--persist',
    privileged: $ => '--privileged',
    push: $ => '--push',
    raw_output: $ => '--raw-output',
    required: $ => '--required',
    ssh: $ => '--ssh',
    symlink_no_follow: $ => '--symlink-no-follow',
    without_earthly_labels: $ => '--without-earthly-labels',

    arg_command: $ => seq(
      'ARG',
      optional(field('options', alias($.arg_options, $.options))),
      field('name', $.variable),
      optional(seq(EQ_ARG, optional(field('default_value', alias($._spaced_string, $.string))))),
      $._eol,
    ),

    arg_options: $ => repeat1(choice($.global, $.required, $.unknown_option)),

    build_command: $ => seq(
      'BUILD',
      optional(field('options', alias($.build_options, $.options))),
      choice($.target_ref, $.string),
      optional($.build_args),
      $._eol,
    ),

    build_options: $ => repeat1(choice(
      $.allow_privileged, $.auto_skip, $.pass_args, $.build_arg_deprecated,
      $.platform, $.unknown_option,
    )),

    cache_command: $ => seq(
      'CACHE',
      optional(field('options', alias($.cache_options, $.options))),
      field('mount_point', $.string),
      $._eol,
    ),

    cache_options: $ => repeat1(choice($.persist, $.chmod, $.id, $.sharing, $.unknown_option)),

    cmd_command: $ => seq('CMD', choice($.shell_fragment, $.string_array), $._eol),

    copy_command: $ => seq(
      'COPY',
      optional(field('options', alias($.copy_options, $.options))),
      $._copy_sources,
      field('dest', $.string),
      $._eol,
    ),

    copy_options: $ => repeat1(choice(
      $.allow_privileged, $.dir, $.if_exists, $.keep_own, $.keep_ts, $.pass_args,
      $.symlink_no_follow, $.build_arg_deprecated, $.chmod, $.chown, $.from,
      $.platform, $.unknown_option,
    )),

    _copy_sources: $ => repeat1(field('src', choice(
      $.target_artifact, $.target_artifact_build_args, $.string,
    ))),

    do_command: $ => seq(
      'DO',
      optional(field('options', alias($.do_options, $.options))),
      choice(alias($.target_ref, $.function_ref), $.string),
      optional($.build_args),
      $._eol,
    ),

    do_options: $ => repeat1(choice($.allow_privileged, $.pass_args, $.unknown_option)),

    entrypoint_command: $ => seq('ENTRYPOINT', choice($.shell_fragment, $.string_array), $._eol),

    env_command: $ => seq(
      'ENV',
      field('key', $.variable),
      optional(EQ_ENV()),
      field('value', alias($._spaced_string, $.string)),
      $._eol,
    ),

    expose_command: $ => seq('EXPOSE', repeat($.string), $._eol),

    for_command: $ => seq(
      'FOR',
      optional(field('options', alias($.for_options, $.options))),
      field('name', $.variable),
      'IN',
      field('values', $.strings),
      $._eol,
      optional($.block),
      'END',
      $._eol,
    ),

    for_options: $ => repeat1(choice(
      $.no_cache, $.privileged, $.ssh, $.mount, $.secret, $.sep, $.unknown_option,
    )),

    from_command: $ => seq(
      'FROM',
      optional(field('options', alias($.from_options, $.options))),
      choice($.image_spec, $.target_ref, $.string),
      optional($.build_args),
      $._eol,
    ),

    from_options: $ => repeat1(choice($.allow_privileged, $.pass_args, $.platform, $.unknown_option)),

    from_dockerfile_command: $ => seq(
      'FROM DOCKERFILE',
      optional(field('options', alias($.from_dockerfile_options, $.options))),
      field('context', choice($.target_artifact, $.target_artifact_build_args, $.string)),
      $._eol,
    ),

    from_dockerfile_options: $ => repeat1(choice(
      $.allow_privileged, $.docker_build_arg, $.docker_file, $.docker_target,
      $.platform, $.unknown_option,
    )),

    function_command: $ => seq(choice('FUNCTION', 'COMMAND'), $._eol),

    git_clone_command: $ => seq(
      'GIT CLONE',
      optional(field('options', alias($.git_clone_options, $.options))),
      field('url', $.string),
      field('dest', $.string),
      $._eol,
    ),

    git_clone_options: $ => repeat1(choice($.keep_ts, $.branch, $.unknown_option)),

    host_command: $ => seq('HOST', field('name', $.identifier), field('ip', $.string), $._eol),

    if_command: $ => seq(
      'IF',
      $._conditional_block,
      repeat(field('alternative', $.elif_block)),
      optional(field('alternative', $.else_block)),
      'END',
      $._eol,
    ),

    _conditional_block: $ => seq(
      optional(field('options', alias($._conditional_block_options, $.options))),
      field('condition', $.shell_fragment),
      $._eol,
      optional(field('body', $.block)),
    ),

    _conditional_block_options: $ => repeat1(choice(
      $.no_cache, $.privileged, $.ssh, $.mount, $.secret, $.unknown_option,
    )),

    import_command: $ => seq(
      'IMPORT',
      optional(field('options', alias($.import_options, $.options))),
      choice($.earthfile_ref, $.string),
      optional(seq('AS', field('alias', $.identifier))),
      $._eol,
    ),

    import_options: $ => repeat1(choice($.allow_privileged, $.unknown_option)),

    let_command: $ => seq(
      'LET',
      field('name', $.variable),
      EQ_ASSIGN(),
      field('value', alias($._spaced_string, $.string)),
      $._eol,
    ),

    label_command: $ => seq('LABEL', repeat($.label), $._eol),

    locally_command: $ => seq('LOCALLY', $._eol),

    run_command: $ => seq(
      'RUN',
      optional(field('options', alias($.run_options, $.options))),
      optional('-- '),
      field('command', choice($.shell_fragment, $.string_array)),
      $._eol,
    ),

    run_options: $ => repeat1(choice(
      $.aws, $.entrypoint, $.network_none, $.no_cache, $.privileged, $.push,
      $.raw_output, $.ssh, $.interactive, $.mount, $.oidc, $.secret, $.unknown_option,
    )),

    save_artifact_command: $ => seq(
      'SAVE ARTIFACT',
      optional(field('options', alias($.save_artifact_options, $.options))),
      field('src', $.string),
      optional(field('dest', $.string)),
      optional(seq('AS LOCAL', field('local_dest', $.string))),
      $._eol,
    ),

    save_artifact_options: $ => repeat1(choice(
      $.force, $.if_exists, $.keep_own, $.keep_ts, $.symlink_no_follow, $.unknown_option,
    )),

    save_image_command: $ => seq(
      'SAVE IMAGE',
      optional(field('options', alias($.save_image_options, $.options))),
      optional(field('images', $.images)),
      $._eol,
    ),

    save_image_options: $ => repeat1(choice(
      $.cache_hint, $.push, $.without_earthly_labels, $.cache_from, $.unknown_option,
    )),

    set_command: $ => seq(
      'SET',
      field('name', $.variable),
      EQ_ASSIGN(),
      field('value', alias($._spaced_string, $.string)),
      $._eol,
    ),

    try_command: $ => seq(
      'TRY',
      $._eol,
      optional(field('body', $.block)),
      'FINALLY',
      $._eol,
      optional(field('finally', alias($._finally_block, $.block))),
      'END',
      $._eol,
    ),

    block: $ => repeat1(choice(/[ \t\n\v\f\r]+/, $._command)),

    _finally_block: $ => repeat1($.save_artifact_command),

    _command: $ => choice(
      $.project_command, $.arg_command, $.build_command, $.cache_command,
      $.cmd_command, $.copy_command, $.do_command, $.entrypoint_command,
      $.env_command, $.expose_command, $.for_command, $.from_command,
      $.from_dockerfile_command, $.function_command, $.git_clone_command,
      $.host_command, $.if_command, $.import_command, $.let_command,
      $.label_command, $.locally_command, $.run_command,
      $.save_artifact_command, $.save_image_command, $.set_command,
      $.try_command, $.user_command, $.volume_command, $.wait_command,
      $.with_docker_command, $.workdir_command,
    ),

    user_command: $ => seq(
      'USER',
      choice(
        $.string,
        seq(
          field('user', choice($.number, $.identifier)),
          optional(seq(imm(':'), field('group', choice($.number, $.identifier)))),
        ),
      ),
      $._eol,
    ),

    volume_command: $ => seq('VOLUME', choice(repeat1($.string), $.string_array), $._eol),

    wait_command: $ => seq('WAIT', $._eol, optional($.block), 'END', $._eol),

    with_docker_command: $ => seq(
      'WITH DOCKER',
      optional(field('options', alias($.with_docker_options, $.options))),
      $._eol,
      $.run_command,
      'END',
      $._eol,
    ),

    with_docker_options: $ => repeat1(choice(
      $.allow_privileged, $.cache_id, $.compose, $.load, $.platform, $.pull,
      $.service, $.unknown_option,
    )),

    workdir_command: $ => seq('WORKDIR', $.string, $._eol),

    elif_block: $ => seq('ELSE IF', $._conditional_block),

    else_block: $ => seq('ELSE', field('body', $.block)),

    identifier: $ => seq($._string_base_alpha, repeat(identifierPiece($))),

    _immediate_identifier: $ => seq($._immediate_string_base_alpha, repeat(identifierPiece($))),


    earthfile_ref: $ => seq(
      choice(
        $._string_base, ':', '(', ')', '[', ']', '{', '}', '/', ',', '@', '.', '-',
      ),
      prec.right(repeat(choice(
        $._immediate_string_base, imm(':'), imm('.'), imm('-'), imm('('), imm(')'),
        imm('['), imm(']'), imm('{'), imm('}'), imm(','), imm('@'), $.escape_sequence,
      ))),
    ),

    image_spec: $ => seq(
      field('name', $.image_name),
      optional(seq(imm(':'), field('tag', $.image_tag))),
      optional(seq(imm('@'), field('digest', $.image_digest))),
    ),

    image_name: $ => seq(
      $._string_base,
      prec.right(repeat(choice($._immediate_string_base, imm('.'), imm('-')))),
    ),

    image_tag: $ => seq(
      choice($._immediate_string_base_alpha, $._immediate_string_base_num),
      repeat(choice(
        $._immediate_string_base_alpha, $._immediate_string_base_num, imm('.'), imm('-'),
      )),
    ),

    image_digest: $ => seq(
      choice($._immediate_string_base_alpha, $._immediate_string_base_num),
      repeat(choice(
        $._immediate_string_base_alpha, $._immediate_string_base_num, imm(':'),
      )),
    ),

    images: $ => repeat1(choice($.image_spec, $.string)),

    label: $ => seq(
      field('label', $.identifier),
      choice(EQ_ASSIGN(), ' '),
      field('value', $.string),
    ),

    shell_fragment: $ => repeat1(choice(
      $._string_base, ':', EQ_ARG, '(', ')', '[', ']', '{', '}', '/', ',', '@', '.', '-',
      '$', PLUS(),
      alias($.escape_sequence, $._immediate_escape_sequence),
      seq('"', repeat(choice(
        token(prec(COMMENT_PREC + 1, /[^\x00"\\]+/)), alias($.escape_sequence, $._immediate_escape_sequence),
      )), '"'),
      seq("'", repeat(choice(
        token(prec(COMMENT_PREC + 1, /[^\x00'\\]+/)), alias($.escape_sequence, $._immediate_escape_sequence),
      )), "'"),
    )),

    string_array: $ => prec.dynamic(10, seq(
      '[',
      optional(seq(repeat(seq($.double_quoted_string, ',')), $.double_quoted_string)),
      ']',
    )),

    target_ref: $ => seq(
      optional(field('earthfile', $.earthfile_ref)),
      PLUS(),
      field('name', alias($._immediate_identifier, $.identifier)),
    ),

    target_ref_with_build_args: $ => seq(LPAREN_ARGS(), $.target_ref, $.build_args, RPAREN_ARGS()),

    target_artifact: $ => seq(
      $.target_ref,
      imm('/'),
      optional(alias($._immediate_unquoted_string, $.unquoted_string)),
    ),

    target_artifact_build_args: $ => seq(
      LPAREN_ARGS(),
      choice(
        seq($.target_ref, imm('/'), alias($._immediate_unquoted_string, $.unquoted_string)),
        $.string,
      ),
      optional($.build_args),
      RPAREN_ARGS(),
    ),

    variable: $ => seq($._string_base_alpha, repeat(variablePiece($))),

    _immediate_variable: $ => seq($._immediate_string_base_alpha, repeat(variablePiece($))),


    branch: $ => withValue('--branch', field('value', $.string)),

    build_arg: $ => seq(
      choice('-', '--'),
      field('name', alias($._immediate_variable, $.variable)),
      choice(
        seq(EQ_ASSIGN(), optional(field('value', $.string))),
        field('value', $.string),
      ),
    ),

    build_args: $ => repeat1($.build_arg),

    build_arg_deprecated: $ => withValue('--build-arg', field('value', $.string)),

    cache_id: $ => withValue('--cache-id', field('value', $.string)),

    cache_from: $ => withValue('--cache-from', field('value', $.string)),

    chmod: $ => withValue('--chmod', field('value', $.string)),

    chown: $ => withValue('--chown', field('value', $.string)),

    compose: $ => withValue('--compose', field('value', $.string)),

    docker_build_arg: $ => withValue(
      '--build-arg',
      field('key', $.identifier),
      choice(EQ_ASSIGN(), ' '),
      field('value', $.string),
    ),

    docker_file: $ => withValue('-f', field('value', choice(
      $.target_artifact, $.target_artifact_build_args, $.string,
    ))),

    docker_target: $ => withValue('--target', field('value', $.identifier)),

    from: $ => withValue('--from', field('value', $.string)),

    id: $ => withValue('--id', $.identifier),

    interactive: $ => choice('--interactive', '--interactive-keep'),

    load: $ => withValue('--load', choice(
      field('target', choice($.target_ref, $.target_ref_with_build_args, $.string)),
      seq(
        field('image', choice($.image_spec, $.string)),
        EQ_ASSIGN(),
        field('target', choice($.target_ref, $.target_ref_with_build_args, $.string)),
      ),
    )),

    mount: $ => withValue('--mount', field('value', $.string)),

    oidc: $ => withValue('--oidc', field('spec', $.string)),

    platform: $ => withValue('--platform', field('value', $.string)),

    pull: $ => withValue('--pull', field('value', choice($.image_spec, $.string))),

    secret: $ => withValue('--secret', choice(
      field('id', $.string),
      seq(field('var', choice($.variable, $.string)), EQ_SECRET(), field('id', $.string)),
    )),

    sep: $ => withValue('--sep', field('value', $.string)),

    service: $ => withValue('--service', field('value', $.string)),

    sharing: $ => withValue('--sharing', $.identifier),

    unknown_option: $ => seq(
      // A completed flag is not given up for a longer unknown option.
      token(prec(-1, /--[a-z0-9-]*/)),
      optional(seq(EQ_ASSIGN(), field('value', $.string))),
    ),

    double_quoted_string: $ => prec.dynamic(-1, seq('"', repeat(double_quotedPiece($)), '"')),

    _immediate_double_quoted_string: $ => seq(imm('"'), repeat(double_quotedPiece($)), imm('"')),


    single_quoted_string: $ => prec.dynamic(-1, seq("'", repeat(single_quotedPiece($)), "'")),

    _immediate_single_quoted_string: $ => seq(imm("'"), repeat(single_quotedPiece($)), imm("'")),


    unquoted_string: $ => prec.dynamic(-1, seq(
      unquoted_firstPiece($),
      prec.right(repeat(unquotedPiece($))),
    )),

    _immediate_unquoted_string: $ => prec.right(repeat1(unquotedPiece($))),

    unquoted_string_with_spaces: $ => prec.dynamic(-1, seq(
      unquoted_firstPiece($),
      prec.right(repeat(choice(unquotedPiece($), /[ \t]+/))),
    )),



    string: $ => prec.dynamic(-1, seq(
      choice(
        $.double_quoted_string,
        alias($._immediate_single_quoted_string, $.single_quoted_string),
        $.unquoted_string,
      ),
      repeat(stringPiece($)),
    )),

    _immediate_string: $ => repeat1(stringPiece($)),


    _spaced_string: $ => prec.dynamic(-1, repeat1(choice(
      $.double_quoted_string,
      alias($._immediate_single_quoted_string, $.single_quoted_string),
      alias($.unquoted_string_with_spaces, $.unquoted_string),
    ))),

    strings: $ => repeat1($.string),

    expansion: $ => seq('$', expansionBody($)),

    _immediate_expansion: $ => seq(imm('$'), expansionBody($)),


    _immediate_escape_sequence: $ => prec(1, ESCAPE_TOKEN),

    escape_sequence: $ => $._immediate_escape_sequence,

    _string_base: $ => seq(
      choice($._string_base_alpha, $._string_base_num, $._string_base_other),
      optional($._immediate_string_base),
    ),

    _immediate_string_base: $ => prec.right(repeat1(choice(
      $._immediate_string_base_alpha, $._immediate_string_base_num,
      $._immediate_string_base_other, imm('/'),
    ))),

    _string_base_alpha: $ => /[a-zA-Z_]+/,
    _string_base_num: $ => /[0-9]+/,
    _string_base_other: $ => OTHER,
    _immediate_string_base_alpha: $ => token.immediate(prec(2, /[a-zA-Z_]+/)),
    _immediate_string_base_num: $ => token.immediate(prec(3, /[0-9]+/)),
    _immediate_string_base_other: $ => token.immediate(prec(2, OTHER)),

    _eol: $ => choice('\n', '\r\n', '\f', '\x00', $.comment),

    line_continuation: $ => /\\\n/,

    comment: $ => token(prec(COMMENT_PREC, /#[^\n\x00]*[\n\f]/)),

    line_continuation_comment: $ => /\\([ \t\n\v\f\r]*#[^\n\x00]*\n)+/,
  },
});
