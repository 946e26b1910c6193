// Patch files: unified and normal diff output, "!" change lines, and the
// patches Git writes, with "diff" command lines, extended header lines and
// binary patch sections. A line that fits no known form is `unrecognized`,
// so any text parses.
//
// Line breaks are tokens; blanks are skipped only between the words of a
// header line. The markers that open a line match only in the first column
// (immediate tokens), and the rest of a change line is taken as it stands.

const NEWLINE = /\r?\n/;
const REST_OF_LINE = token.immediate(/[^\r\n]+/);

// A fixed text that opens a line: nothing may stand before it.
const first = text => token.immediate(text);

module.exports = grammar({
  name: 'diff',

  extras: _ => [/[\t\v\f ]/],

  rules: {
    source: $ => seq(
      repeat(choice($.block, seq(optional($._line), NEWLINE))),
      optional($._line),
    ),

    _line: $ => choice(
      $.file_change,
      $.binary_change,
      $.index,
      $.similarity,
      $.dissimilarity,
      $.old_file,
      $.new_file,
      $.location,
      $.addition,
      $.deletion,
      $.change,
      $.context,
      $.comment,
      $.special,
      $.unrecognized,
    ),

    // A "diff" command line, its header lines, then a binary patch or the
    // two file lines and the hunks. Each part of a block takes every line
    // that can continue it (right associativity), and the block ends at the
    // first line that cannot.
    block: $ => prec.right(seq(
      $.command,
      NEWLINE,
      repeat(seq(
        choice(
          $.file_change,
          $.binary_change,
          $.index,
          $.similarity,
          $.dissimilarity,
        ),
        NEWLINE,
      )),
      optional(choice(
        $.binary_patch,
        seq($.old_file, NEWLINE, $.new_file, NEWLINE, $.hunks),
      )),
    )),

    binary_patch: $ => seq(
      first('GIT'),
      'binary',
      'patch',
      NEWLINE,
      field('forward', $.binary_hunk),
      optional(field('reverse', $.binary_hunk)),
    ),

    // Takes every blank line after its payload.
    binary_hunk: $ => prec.right(seq(
      choice(first('literal'), first('delta')),
      alias(/[0-9]+/, $.size),
      NEWLINE,
      $.payload,
      NEWLINE,
      repeat(NEWLINE),
    )),

    payload: _ => token.immediate(seq(
      /[A-Za-z][0-9A-Za-z!#$%&()*+\-;<=>?@^_`{|}~]+/,
      repeat(/\r?\n[A-Za-z][0-9A-Za-z!#$%&()*+\-;<=>?@^_`{|}~]+/),
    )),

    hunks: $ => prec.right(repeat1($.hunk)),

    hunk: $ => prec.right(seq(
      field('location', $.location),
      NEWLINE,
      optional(field('changes', $.changes)),
    )),

    // Blank lines directly after a change line belong to it. Inside a hunk a
    // "+++" or "---" line with text after it is a change, not a file line.
    changes: $ => prec.right(repeat1(prec.right(seq(
      choice(
        $.addition,
        $.deletion,
        alias($.changed_file_addition, $.addition),
        alias($.changed_file_deletion, $.deletion),
        $.change,
        $.context,
        $.special,
        $.unrecognized,
      ),
      repeat1(NEWLINE),
    )))),

    command: $ => seq(first('diff'), $.argument, $.filename),

    argument: _ => /[A-Za-z0-9_-]+/,

    file_change: $ => choice(
      seq(choice('new', 'deleted'), 'file', 'mode', $.mode),
      seq(choice('new', 'old'), 'mode', $.mode),
      seq(choice('rename', 'copy'), choice('from', 'to'), $.filename),
    ),

    // The exact words "and" and "differ" end the file names.
    binary_change: $ => seq(
      first('Binary'),
      'files',
      $.filename,
      'and',
      $.filename,
      'differ',
    ),

    index: $ => seq(first('index'), $.commit, '..', $.commit, optional($.mode)),

    similarity: $ => seq(
      first('similarity'),
      'index',
      alias(/[0-9]+/, $.score),
      '%',
    ),

    dissimilarity: $ => seq(
      first('dissimilarity'),
      'index',
      alias(/[0-9]+/, $.score),
      '%',
    ),

    old_file: $ => seq(first('---'), $.filename),

    new_file: $ => seq(first('+++'), $.filename),

    // The closing "@@" may follow blanks; the heading after it keeps the
    // blank that separates it.
    location: $ => seq(
      first('@@'),
      $.linerange,
      $.linerange,
      '@@',
      optional(REST_OF_LINE),
    ),

    changed_file_addition: _ => seq(first('+++'), REST_OF_LINE),

    changed_file_deletion: _ => seq(first('---'), REST_OF_LINE),

    addition: _ => choice(
      first('+++'),
      seq(
        choice(first('+'), first('++'), first('++++'), first('>')),
        optional(REST_OF_LINE),
      ),
    ),

    deletion: _ => choice(
      first('---'),
      seq(
        choice(first('-'), first('--'), first('----'), first('<')),
        optional(REST_OF_LINE),
      ),
    ),

    change: _ => seq(first('!'), optional(REST_OF_LINE)),

    context: _ => seq(first(' '), optional(REST_OF_LINE)),

    comment: _ => seq(first('#'), optional(REST_OF_LINE)),

    special: _ => seq(first('\\'), optional(REST_OF_LINE)),

    // Below every marker and keyword: a line is unrecognized only when no
    // fixed text begins it.
    unrecognized: _ => token.immediate(prec(-1, /[^\r\n]+/)),

    linerange: _ => /[+-][0-9]+(,[0-9]+)?/,

    filename: _ => repeat1(/[^\t\n\v\f\r ]+/),

    mode: _ => /[0-9]+/,

    commit: _ => /[0-9a-f]{4,64}/,
  },
});
