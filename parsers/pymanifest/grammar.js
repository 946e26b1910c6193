// MANIFEST.in files: one command per line (include, exclude, their
// recursive and global forms, graft, prune) with glob patterns, comments,
// blank lines and backslash continuations. Nothing is skipped: spaces and
// line ends are tokens of the rules.

// A separator before a pattern: spaces, or a continuation.
function separator($) {
  return choice($._space, $.linebreak);
}

// Patterns after the command word; a continuation and an empty line end
// the list as well.
function filePatterns($) {
  return repeat1(choice(seq(separator($), $.pattern), $.linebreak));
}

// The directory pattern of a recursive command, graft or prune.
function directoryPart($) {
  return choice(
    seq(field('dir_pattern', separator($)), field('dir_pattern', $.pattern)),
    field('dir_pattern', $.linebreak),
  );
}

module.exports = grammar({
  name: 'pymanifest',

  extras: _ => [],

  rules: {
    manifest: $ => repeat(choice($.command, $._end_of_line)),

    command: $ => seq(
      optional($._space),
      choice(
        $._include,
        $._exclude,
        $._recursive_include,
        $._recursive_exclude,
        $._global_include,
        $._global_exclude,
        $._graft,
        $._prune,
      ),
    ),

    _include: $ => seq(alias('include', $.keyword), filePatterns($), $._end_of_line),
    _exclude: $ => seq(alias('exclude', $.keyword), filePatterns($), $._end_of_line),

    _recursive_include: $ => seq(
      alias('recursive-include', $.keyword),
      directoryPart($),
      filePatterns($),
      $._end_of_line,
    ),

    _recursive_exclude: $ => seq(
      alias('recursive-exclude', $.keyword),
      directoryPart($),
      filePatterns($),
      $._end_of_line,
    ),

    _global_include: $ => seq(alias('global-include', $.keyword), filePatterns($), $._end_of_line),
    _global_exclude: $ => seq(alias('global-exclude', $.keyword), filePatterns($), $._end_of_line),

    _graft: $ => seq(alias('graft', $.keyword), directoryPart($), $._end_of_line),
    _prune: $ => seq(alias('prune', $.keyword), directoryPart($), $._end_of_line),

    _end_of_line: $ => seq(
      optional($._space),
      optional($.comment),
      /\r?\n/,
    ),

    linebreak: $ => seq(
      optional($._space),
      '\\',
      $._end_of_line,
    ),

    // Runs of pieces with single slashes between them.
    pattern: $ => seq(
      $._pattern,
      repeat(seq($.dir_sep, $._pattern)),
    ),

    // A backslash is a pattern character where no continuation may begin
    // (after a slash, in the directory pattern of graft and prune);
    // elsewhere the backslash of a continuation is preferred.
    _pattern: $ => repeat1(choice(
      /[^\t-\r #*?/\[]/,
      $.glob,
      $.escaped_char,
      $.char_sequence,
    )),

    glob: _ => /\*\*|[*?]/,

    dir_sep: _ => '/',

    escaped_char: _ => prec.left(/\\[#\[]/),

    char_sequence: $ => seq(
      '[',
      optional('!'),
      repeat1(choice($._seq_char, '-', $.char_range)),
      ']',
    ),

    _seq_char: _ => choice(
      /[^\t-\r #\-\\\]]/,
      /\\[!#\-\[\\\]]/,
    ),

    // A "-" right after a sequence character always begins a range.
    char_range: $ => prec.right(1, seq($._seq_char, '-', $._seq_char)),

    comment: _ => token(seq('#', /.*/)),

    _space: _ => /[ \t]+/,
  },
});
