// pip requirements files: one item per line (a requirement with its
// extras, version or URL, marker and options; a global option; a path; a
// URL), with comments and backslash continuations. Spaces and line ends
// are tokens the rules place; a continuation may stand between any two
// tokens.

const MARKER_VARIABLES = [
  'python_version', 'python_full_version', 'os_name', 'sys_platform', 'platform_release',
  'platform_system', 'platform_version', 'platform_machine', 'platform_python_implementation',
  'implementation_name', 'implementation_version', 'extra',
];

const LINE_END = /\r?\n/;

// Option words, each a token of its own, all shown as `option`.
function option($, ...names) {
  return alias(names.length === 1 ? names[0] : choice(...names), $.option);
}

module.exports = grammar({
  name: 'requirements',

  extras: $ => [$.linebreak],

  inline: $ => [$._package_list],

  // After a complete part of a requirement a space may continue it or end
  // it before a comment or the line end.
  conflicts: $ => [[$.requirement]],

  word: $ => $.package,

  rules: {
    file: $ => repeat(choice(
      seq(optional($._space), LINE_END),
      seq(optional($._space), $.comment, LINE_END),
      seq(
        optional($._space),
        choice($.requirement, $.global_opt, $.path, $.url),
        optional(seq($._space, optional($.comment))),
        LINE_END,
      ),
    )),

    requirement: $ => seq(
      $.package,
      optional($.extras),
      optional(choice($.version_spec, $.url_spec)),
      optional($.marker_spec),
      repeat($.requirement_opt),
    ),

    package: _ => /[a-zA-Z0-9]([-._]*[a-zA-Z0-9])*/,

    path: _ => /[./][^\t-\r ]*/,

    extras: $ => seq(
      optional($._space),
      '[',
      optional($._space),
      $._package_list,
      optional($._space),
      ']',
    ),

    _package_list: $ => seq(
      $.package,
      repeat(seq(optional($._space), ',', optional($._space), $.package)),
    ),

    url_spec: $ => seq(
      optional($._space),
      '@',
      optional($._space),
      $.url,
    ),

    url: $ => seq(
      field('scheme', choice(
        /[a-zA-Z+]+:\/\//,
        /[bB][zZ][rR]\+[lL][pP]:/,
      )),
      repeat1(choice(/[^\t-\r \\]/, $.env_var)),
    ),

    version_spec: $ => choice(
      $._version_list,
      seq(optional($._space), '(', $._version_list, optional($._space), ')'),
    ),

    _version_list: $ => prec.left(seq(
      optional($._space),
      $.version_cmp,
      optional($._space),
      $.version,
      repeat(seq(
        optional($._space),
        ',',
        optional($._space),
        $.version_cmp,
        optional($._space),
        $.version,
      )),
    )),

    version: _ => /[a-zA-Z0-9!*+\-._]+/,

    version_cmp: _ => token(choice('<', '>', '<=', '>=', '==', '===', '!=', '~=')),

    marker_spec: $ => seq(
      optional($._space),
      ';',
      optional($._space),
      $._marker,
    ),

    marker_op: $ => choice(
      'in',
      seq('not', $._space, 'in'),
    ),

    marker_var: _ => choice(...MARKER_VARIABLES),

    _marker: $ => choice(
      $._marker_expr,
      $._marker_paren,
      $._marker_and,
      $._marker_or,
    ),

    _marker_expr: $ => seq(
      $.marker_var,
      optional($._space),
      choice($.marker_op, $.version_cmp),
      optional($._space),
      $.quoted_string,
    ),

    _marker_paren: $ => seq(
      '(',
      optional($._space),
      $._marker,
      optional($._space),
      ')',
    ),

    // "and" and "or" share one level and group to the left.
    _marker_and: $ => prec.left(1, seq(
      $._marker,
      optional($._space),
      alias('and', $.marker_op),
      optional($._space),
      $._marker,
    )),

    _marker_or: $ => prec.left(1, seq(
      $._marker,
      optional($._space),
      alias('or', $.marker_op),
      optional($._space),
      $._marker,
    )),

    // A separated value follows after "=" or a space, an attached one
    // after an optional space.
    global_opt: $ => {
      const separated = choice('=', $._space);
      const attached = optional($._space);
      const path = alias($.argument, $.path);
      return choice(
        seq(
          option($, '--no-binary', '--only-binary', '--trusted-host', '--use-feature'),
          separated,
          choice($.argument, $.quoted_string),
        ),
        option($, '--no-index', '--prefer-binary', '--require-hashes', '--pre'),
        seq(option($, '-i'), attached, choice($.url, $.quoted_string)),
        seq(option($, '--index-url', '--extra-index-url'), separated, choice($.url, $.quoted_string)),
        seq(option($, '-c', '-r'), attached, choice(path, $.quoted_string)),
        seq(option($, '--constraint', '--requirement'), separated, choice(path, $.quoted_string)),
        seq(option($, '-e', '-f'), attached, choice($.url, path, $.quoted_string)),
        seq(
          option($, '--editable', '--find-links'),
          separated,
          choice($.url, path, $.quoted_string),
        ),
      );
    },

    requirement_opt: $ => seq(
      optional($._space),
      option($, '--global-option', '--config-settings', '--hash'),
      choice('=', $._space),
      choice($.argument, $.quoted_string),
    ),

    argument: _ => repeat1(/[^\t-\r \\]|\\ /),

    // A quote right after a backslash belongs to the content.
    quoted_string: _ => choice(
      seq('"', field('content', /([^"\\]|\\+"?)+/), '"'),
      seq('\'', field('content', /([^'\\]|\\+'?)+/), '\''),
    ),

    env_var: _ => seq('${', field('name', /[A-Z0-9_]+/), '}'),

    linebreak: $ => seq(
      '\\',
      optional(seq($._space, optional($.comment))),
      LINE_END,
    ),

    comment: _ => token(seq('#', /.*/)),

    _space: _ => prec.right(repeat1(/[ \t]/)),
  },
});
