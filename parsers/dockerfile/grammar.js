// Dockerfiles. Instruction words match in any case; the external scanner
// reads here-document markers and bodies and ends the last instruction at
// the end of the input.

const keyword = (word) => alias(
  new RegExp(word.split('').map((c) => (/[A-Za-z]/.test(c) ? `[${c.toLowerCase()}${c.toUpperCase()}]` : c)).join('')),
  word,
);

const NEWLINE = alias(/\n+/, '\n');

module.exports = grammar({
  name: 'dockerfile',

  extras: $ => [
    /\s+/,
    $.line_continuation,
    $.comment,
  ],

  externals: $ => [
    $.heredoc_marker,
    $.heredoc_line,
    $.heredoc_end,
    $._heredoc_nl,
    $.error_sentinel,
    $._eof_instruction_end,
  ],

  rules: {
    source_file: $ => repeat(seq($._instruction, choice(NEWLINE, $._eof_instruction_end))),

    _instruction: $ => choice(
      $.from_instruction,
      $.run_instruction,
      $.cmd_instruction,
      $.label_instruction,
      $.expose_instruction,
      $.env_instruction,
      $.add_instruction,
      $.copy_instruction,
      $.entrypoint_instruction,
      $.volume_instruction,
      $.user_instruction,
      $.workdir_instruction,
      $.arg_instruction,
      $.onbuild_instruction,
      $.stopsignal_instruction,
      $.healthcheck_instruction,
      $.shell_instruction,
      $.maintainer_instruction,
      $.cross_build_instruction,
    ),

    from_instruction: $ => seq(
      keyword('FROM'),
      optional($.param),
      $.image_spec,
      optional(seq(keyword('AS'), field('as', $.image_alias))),
    ),

    run_instruction: $ => seq(
      keyword('RUN'),
      repeat(choice($.param, $.mount_param)),
      choice($.shell_command, $.json_string_array),
      repeat($.heredoc_block),
    ),

    cmd_instruction: $ => seq(
      keyword('CMD'),
      choice($.shell_command, $.json_string_array),
    ),

    label_instruction: $ => seq(keyword('LABEL'), repeat1($.label_pair)),

    expose_instruction: $ => seq(
      keyword('EXPOSE'),
      repeat1(choice($.expose_port, $.expansion)),
    ),

    env_instruction: $ => seq(
      keyword('ENV'),
      choice(repeat1($.env_pair), alias($._spaced_env_pair, $.env_pair)),
    ),

    add_instruction: $ => seq(
      keyword('ADD'),
      repeat($.param),
      repeat1(seq(alias($.path_with_heredoc, $.path), $._non_newline_whitespace)),
      alias($.path_with_heredoc, $.path),
      repeat($.heredoc_block),
    ),

    copy_instruction: $ => seq(
      keyword('COPY'),
      repeat($.param),
      repeat1(seq(alias($.path_with_heredoc, $.path), $._non_newline_whitespace)),
      alias($.path_with_heredoc, $.path),
      repeat($.heredoc_block),
    ),

    entrypoint_instruction: $ => seq(
      keyword('ENTRYPOINT'),
      choice($.shell_command, $.json_string_array),
    ),

    volume_instruction: $ => seq(
      keyword('VOLUME'),
      choice(
        $.json_string_array,
        seq($.path, repeat(seq($._non_newline_whitespace, $.path))),
      ),
    ),

    user_instruction: $ => seq(
      keyword('USER'),
      field('user', alias($._user_name_or_group, $.unquoted_string)),
      optional(seq(
        token.immediate(':'),
        field('group', alias($._immediate_user_name_or_group, $.unquoted_string)),
      )),
    ),

    _user_name_or_group: $ => seq(
      choice(/([a-zA-Z][-a-zA-Z0-9_]*|[0-9]+)/, $.expansion),
      repeat($._immediate_user_name_or_group_fragment),
    ),

    _immediate_user_name_or_group: $ => repeat1($._immediate_user_name_or_group_fragment),

    _immediate_user_name_or_group_fragment: $ => choice(
      token.immediate(/([a-zA-Z][-a-zA-Z0-9_]*|[0-9]+)/),
      alias($._immediate_expansion, $.expansion),
    ),

    workdir_instruction: $ => seq(keyword('WORKDIR'), $.path),

    arg_instruction: $ => seq(
      keyword('ARG'),
      field('name', alias(/[a-zA-Z0-9_]+/, $.unquoted_string)),
      optional(seq(
        token.immediate('='),
        field('default', choice(
          $.double_quoted_string,
          $.single_quoted_string,
          $.unquoted_string,
        )),
      )),
    ),

    onbuild_instruction: $ => seq(keyword('ONBUILD'), $._instruction),

    stopsignal_instruction: $ => seq(keyword('STOPSIGNAL'), $._stopsignal_value),

    _stopsignal_value: $ => seq(
      choice(/[A-Z0-9]+/, $.expansion),
      repeat(choice(token.immediate(/[A-Z0-9]+/), alias($._immediate_expansion, $.expansion))),
    ),

    healthcheck_instruction: $ => seq(
      keyword('HEALTHCHECK'),
      choice('NONE', seq(repeat($.param), $.cmd_instruction)),
    ),

    shell_instruction: $ => seq(keyword('SHELL'), $.json_string_array),

    maintainer_instruction: $ => seq(keyword('MAINTAINER'), /.*/),

    cross_build_instruction: $ => seq(
      alias(/[cC][rR][oO][sS][sS]_[bB][uU][iI][lL][dD][a-zA-Z_]*/, 'CROSS_BUILD'),
      /.*/,
    ),

    heredoc_block: $ => seq(
      $._heredoc_nl,
      repeat(seq($.heredoc_line, NEWLINE)),
      $.heredoc_end,
    ),

    path: $ => seq(
      choice(/[^-\s\$<]/, /<[^<]/, $.expansion),
      repeat(choice(token.immediate(/[^\s\$]+/), alias($._immediate_expansion, $.expansion))),
    ),

    path_with_heredoc: $ => choice(
      $.heredoc_marker,
      seq(
        choice(/[^-\s\$<]/, /<[^-\s\$<]/, $.expansion),
        repeat(choice(alias($._immediate_expansion, $.expansion), token.immediate(/[^\s\$]+/))),
      ),
    ),

    expansion: $ => seq('$', $._expansion_body),

    _immediate_expansion: $ => seq(token.immediate('$'), $._expansion_body),

    _expansion_body: $ => choice(
      $.variable,
      seq(token.immediate('{'), alias(token.immediate(/[^\}]+/), $.variable), token.immediate('}')),
    ),

    variable: $ => token.immediate(/[a-zA-Z_][a-zA-Z0-9_]*/),

    env_pair: $ => seq(
      field('name', $._env_key),
      token.immediate('='),
      optional(field('value', choice(
        $.double_quoted_string,
        $.single_quoted_string,
        $.unquoted_string,
      ))),
    ),

    _spaced_env_pair: $ => seq(
      field('name', $._env_key),
      token.immediate(/\s+/),
      field('value', choice(
        $.double_quoted_string,
        $.single_quoted_string,
        $.unquoted_string,
        alias($._spaced_env_value, $.unquoted_string),
      )),
    ),

    _spaced_env_value: $ => seq(
      $.unquoted_string,
      repeat1(seq($._non_newline_whitespace, $.unquoted_string)),
    ),

    _env_key: $ => alias(/[a-zA-Z_][a-zA-Z0-9_]*/, $.unquoted_string),

    expose_port: $ => seq(/\d+(-\d+)?/, optional(choice('/tcp', '/udp'))),

    label_pair: $ => seq(
      field('key', choice(
        alias(/[-a-zA-Z0-9._]+/, $.unquoted_string),
        $.double_quoted_string,
        $.single_quoted_string,
      )),
      token.immediate('='),
      field('value', choice(
        $.double_quoted_string,
        $.single_quoted_string,
        $.unquoted_string,
      )),
    ),

    image_spec: $ => seq(
      field('name', $.image_name),
      optional(field('tag', $.image_tag)),
      optional(field('digest', $.image_digest)),
    ),

    image_name: $ => seq(
      choice(/[^@:\s\$-]/, $.expansion),
      repeat(choice(token.immediate(/[^@:\s\$]+/), alias($._immediate_expansion, $.expansion))),
    ),

    image_tag: $ => seq(
      token.immediate(':'),
      repeat1(choice(token.immediate(/[^@\s\$]+/), alias($._immediate_expansion, $.expansion))),
    ),

    image_digest: $ => seq(
      token.immediate('@'),
      repeat1(choice(token.immediate(/[a-zA-Z0-9:]+/), alias($._immediate_expansion, $.expansion))),
    ),

    param: $ => seq(
      '--',
      field('name', token.immediate(/[a-z][-a-z]*/)),
      token.immediate('='),
      field('value', token.immediate(/[^\s]+/)),
    ),

    mount_param: $ => seq(
      '--',
      field('name', token.immediate('mount')),
      token.immediate('='),
      field('value', seq(
        $.mount_param_param,
        repeat(seq(token.immediate(','), $.mount_param_param)),
      )),
    ),

    mount_param_param: $ => seq(
      token.immediate(/[^\s=,]+/),
      token.immediate('='),
      token.immediate(/[^\s=,]+/),
    ),

    image_alias: $ => seq(
      choice(/[-a-zA-Z0-9_]+/, $.expansion),
      repeat(choice(token.immediate(/[-a-zA-Z0-9_]+/), alias($._immediate_expansion, $.expansion))),
    ),

    shell_command: $ => seq(
      $.shell_fragment,
      repeat(seq(alias($.required_line_continuation, $.line_continuation), $.shell_fragment)),
    ),

    shell_fragment: $ => repeat1(choice(
      seq($.heredoc_marker, /[ \t]*/),
      /<[^<]/,
      /[,=-]/,
      /[^\\\[\s#,=-][^\\\n<]*/,
      /\\[^\n,=-]/,
    )),

    line_continuation: $ => /\\[ \t]*\r*\n/,

    // Between shell fragments a bare continuation separates them; with blanks
    // before the line feed it is the extra form inside one fragment.
    required_line_continuation: $ => token(prec(1, /\\\r?\n/)),

    json_string_array: $ => seq(
      '[',
      optional(seq($.json_string, repeat(seq(',', $.json_string)))),
      ']',
    ),

    json_string: $ => seq(
      '"',
      repeat(choice(
        token.immediate(/[^"\\]+/),
        alias($.json_escape_sequence, $.escape_sequence),
      )),
      '"',
    ),

    json_escape_sequence: $ => token.immediate(/\\(["\\\/bfnrt]|u[0-9a-fA-F]{4})/),

    double_quoted_string: $ => seq(
      '"',
      repeat(choice(
        token.immediate(/[^"\n\\\$]+/),
        alias($.double_quoted_escape_sequence, $.escape_sequence),
        '\\',
        alias($._immediate_expansion, $.expansion),
      )),
      '"',
    ),

    single_quoted_string: $ => seq(
      '\'',
      repeat(choice(
        token.immediate(/[^'\n\\]+/),
        alias($.single_quoted_escape_sequence, $.escape_sequence),
        '\\',
      )),
      '\'',
    ),

    unquoted_string: $ => repeat1(choice(
      token.immediate(/[^\s\n\"'\\\$]+/),
      token.immediate('\\ '),
      alias($._immediate_expansion, $.expansion),
    )),

    double_quoted_escape_sequence: $ => token.immediate(/\\["\\]/),

    single_quoted_escape_sequence: $ => token.immediate(/\\['\\]/),

    _non_newline_whitespace: $ => token.immediate(/[\t ]+/),

    comment: $ => /#.*/,
  },
});
