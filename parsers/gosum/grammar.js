// go.sum checksum files: entries of a module path, a version (optionally
// with "/go.mod") and a hash. Versions are split into their parts; line
// structure is not significant.

const preReleaseWord = choice('alpha', 'beta', 'dev', 'pre', 'rc');

module.exports = grammar({
  name: 'gosum',

  extras: _ => [/\s/],

  rules: {
    checksum_database: $ => repeat1($.checksum),

    checksum: $ => seq(
      $.module_path,
      $.version,
      optional(seq('/', 'go.mod')),
      $.checksum_value,
    ),

    module_path: _ => /[-./0-9A-Z_a-z]+/,
    module_version: _ => 'v',

    // The major, minor and patch numbers and the points between them show
    // as module_version nodes; only the pre-release numbers are numbers.
    version: $ => seq(
      $.module_version,
      field('major', alias($.number, $.module_version)),
      alias('.', $.module_version),
      field('minor', alias($.number, $.module_version)),
      alias('.', $.module_version),
      field('patch', alias($.number, $.module_version)),
      optional(seq(
        '-',
        choice(
          field('pre_release', $.number_with_decimal),
          seq(
            field('pre_release', preReleaseWord),
            optional(field('pre_release', '.')),
            field('pre_release', $.number),
            optional(seq(
              field('pre_release', '.'),
              field('pre_release', $.number_with_decimal),
            )),
          ),
        ),
        optional(seq('-', field('build', $.hex_number))),
      )),
      optional('+incompatible'),
    ),

    checksum_value: $ => seq($.hash_version, ':', $.hash),

    hash_version: _ => 'h1',
    hash: _ => /[+/0-9A-Za-z]+=?=?/,
    number: _ => /[0-9]+/,
    number_with_decimal: _ => /[0-9.]+/,
    hex_number: _ => /[0-9A-Fa-f]+/,
  },
});
