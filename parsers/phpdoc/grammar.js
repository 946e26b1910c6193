// PHPDoc documentation comments: a description, then block tags whose
// arguments follow the tag's family, with inline tags in braces, the
// annotations of PHPUnit, Psalm and PHPStan, and PHP type expressions. Free
// text comes from the external scanner.
//
// White space is a separator, and so are the stars that decorate the start
// of a continuation line.

const PREC = {
  // A "{" after the type "array" opens an array shape.
  shape: 1,
};

// Characters of a name, and of its first character.
const NAME_START = 'A-Z_a-z\\u0080-\\u009F\\u00A1-\\u200A\\u200C-\\u205F\\u2061-\\uFEFE\\uFF00-\\uFFFF';
// Every tag name is its own literal, shown as a tag_name node.
const tagName = text => alias(text, sym('tag_name'));
const tagNames = (...texts) => choice(...texts.map(tagName));

const NON_BLANK_EXCEPT = extra => `[^\\t-\\r ${extra}]`;

module.exports = grammar({
  name: 'phpdoc',

  word: $ => $.name,

  extras: _ => [
    /\s/,
    /\n[\t *]*/,
  ],

  externals: $ => [
    $.text,
    $._text_after_type,
    $._text_in_inline_tag,
    $._text_not_version,
  ],

  conflicts: $ => [
    [$._type, $.disjunctive_normal_form_type],
    [$.union_type, $.disjunctive_normal_form_type],
    [$.named_type, $.generic_type],
    [$.namespace_name],
  ],

  rules: {
    document: $ => seq(
      $._begin,
      optional($.description),
      repeat($.tag),
      $._end,
    ),

    description: $ => repeat1(choice($.text, $.inline_tag)),

    _description_after_type: $ => alias(
      repeat1(choice(alias($._text_after_type, $.text), $.inline_tag)),
      $.description,
    ),

    _description_not_version: $ => alias(
      repeat1(choice(alias($._text_not_version, $.text), $.inline_tag)),
      $.description,
    ),

    _description_in_inline_tag: $ => alias(
      repeat1(alias($._text_in_inline_tag, $.text)),
      $.description,
    ),

    _description_in_inline_tag_with_nesting: $ => alias(
      repeat1(choice(alias($._text_in_inline_tag, $.text), $.inline_tag)),
      $.description,
    ),

    inline_tag: $ => seq(
      '{',
      choice(
        tagName('@inheritdoc'),
        tagName('@inheritDoc'),
        $._inline_internal_tag,
        $._inline_link_tag,
        $._inline_see_tag,
      ),
      '}',
    ),

    tag: $ => choice(
      $._tag_without_description,
      $._tag_with_optional_description,
      $._tag_with_required_description,
      $._tag_with_incomplete_implementation,
      $._author_tag,
      $._global_tag,
      $._link_tag,
      $._method_tag,
      $._param_tag,
      $._property_tag,
      $._return_tag,
      $._see_tag,
      $._throws_tag,
      $._var_tag,
      $._deprecated_tag,
      $._since_tag,
      $._version_tag,
      $._generic_template_tag,
      $._generic_implements_tag,
      $._generic_extends_tag,
      $._generic_use_tag,
      $._phpunit_tag,
      $._psalm_tag,
      $._mixin_tag,
    ),

    _tag_without_description: _ => tagNames('@api', '@filesource', '@inheritdoc', '@inheritDoc'),

    _tag_with_optional_description: $ => seq(
      tagNames('@ignore', '@internal'),
      optional($.description),
    ),

    _tag_with_required_description: $ => seq(
      tagNames('@category', '@copyright', '@todo'),
      $.description,
    ),

    _tag_with_incomplete_implementation: $ => seq(
      tagNames('@example', '@license', '@package', '@source', '@subpackage', '@uses'),
      optional($.description),
    ),

    _author_tag: $ => seq(
      tagName('@author'),
      $.author_name,
      optional(seq('<', $.email_address, '>')),
    ),

    _global_tag: $ => seq(tagName('@global'), $._type, $.variable_name),

    _inline_internal_tag: $ => seq(
      tagName('@internal'),
      optional($._description_in_inline_tag_with_nesting),
    ),

    _link_tag: $ => seq(tagName('@link'), $.uri, optional($.description)),

    _inline_link_tag: $ => seq(
      tagName('@link'),
      $.uri,
      optional($._description_in_inline_tag),
    ),

    _method_tag: $ => seq(
      tagName('@method'),
      optional($.static),
      optional($._type),
      $.name,
      $.parameters,
      optional($.description),
    ),

    _param_tag: $ => seq(
      tagName('@param'),
      optional($._type),
      $.variable_name,
      optional($.description),
    ),

    _property_tag: $ => seq(
      tagNames('@property', '@property-read', '@property-write'),
      $._type,
      $.variable_name,
      optional($.description),
    ),

    _return_tag: $ => seq(
      tagName('@return'),
      $._type,
      optional($._description_after_type),
    ),

    _see_tag: $ => seq(
      tagName('@see'),
      choice($.uri, $.fqsen),
      optional($.description),
    ),

    _inline_see_tag: $ => seq(
      tagName('@see'),
      choice($.uri, $.fqsen),
      optional($._description_in_inline_tag),
    ),

    _throws_tag: $ => seq(
      tagName('@throws'),
      $._type,
      optional($._description_after_type),
    ),

    _var_tag: $ => seq(
      tagName('@var'),
      $._type,
      optional(choice(
        seq($.variable_name, optional($.description)),
        $._description_after_type,
      )),
    ),

    _deprecated_tag: $ => seq(
      tagName('@deprecated'),
      optional(choice(
        seq($.version, optional($.description)),
        $._description_not_version,
      )),
    ),

    _since_tag: $ => seq(
      tagName('@since'),
      choice(
        seq($.version, optional($.description)),
        $._description_not_version,
      ),
    ),

    _version_tag: $ => seq(
      tagName('@version'),
      choice(
        seq($.version, optional($.description)),
        $._description_not_version,
      ),
    ),

    _generic_template_tag: $ => seq(
      tagNames('@template', '@psalm-template', '@phpstan-template'),
      $._type,
      optional(seq('of', $._type)),
    ),

    _generic_implements_tag: $ => seq(
      tagNames('@implements', '@template-implements'),
      $._type,
    ),

    _generic_extends_tag: $ => seq(
      tagNames('@extends', '@template-extends'),
      $._type,
    ),

    _generic_use_tag: $ => seq(
      tagNames('@use', '@template-use'),
      $._type,
    ),

    _phpunit_tag: $ => seq(
      tagNames(
        '@after', '@afterClass', '@annotation', '@backupGlobals',
        '@backupStaticAttributes', '@before', '@beforeClass', '@codeCoverageIgnore',
        '@codeCoverageIgnoreEnd', '@codeCoverageIgnoreStart', '@covers',
        '@coversDefaultClass', '@coversNothing', '@dataProvider', '@depends',
        '@doesNotPerformAssertions', '@group', '@large', '@medium',
        '@preserveGlobalState', '@requires', '@runInSeparateProcess',
        '@runTestsInSeparateProcesses', '@small', '@test', '@testWith', '@testdox',
        '@ticket',
      ),
      optional($.description),
    ),

    _psalm_tag: $ => choice(
      tagNames(
        '@psalm-consistent-constructor', '@psalm-consistent-templates', '@psalm-var',
        '@psalm-param', '@psalm-return', '@psalm-property', '@psalm-property-read',
        '@psalm-property-write', '@psalm-method', '@psalm-ignore-var',
        '@psalm-if-this-is', '@psalm-this-out', '@psalm-ignore-nullable-return',
        '@psalm-ignore-falsable-return', '@psalm-seal-properties', '@psalm-readonly',
        '@readonly', '@psalm-mutation-free', '@psalm-external-mutation-free',
        '@psalm-immutable', '@psalm-pure', '@psalm-allow-private-mutation',
        '@psalm-readonly-allow-private-mutation',
      ),
      seq(tagName('@psalm-trace'), optional($.variable_name)),
      tagName('@no-named-arguments'),
      seq(
        tagNames(
          '@param-out', '@psalm-param-out', '@psalm-assert', '@psalm-assert-if-true',
          '@psalm-assert-if-false',
        ),
        $._type,
        $.variable_name,
      ),
      seq(
        tagName('@psalm-import-type'),
        $.named_type,
        'from',
        $.named_type,
        optional(seq('as', $.named_type)),
      ),
      seq(
        tagNames(
          '@psalm-suppress', '@psalm-internal', '@psalm-require-extends',
          '@psalm-require-implements',
        ),
        $.named_type,
      ),
    ),

    _mixin_tag: $ => seq(tagName('@mixin'), $._type),

    name: _ => new RegExp(`[${NAME_START}][0-9${NAME_START}]*`),

    // Type expressions.

    _type: $ => choice(
      $._types,
      $.union_type,
      $.intersection_type,
      $.disjunctive_normal_form_type,
    ),

    _types: $ => choice(
      $._regular_types,
      alias($._phpdoc_array_types, $.array_type),
      alias($._psalm_keyed_array_types, $.array_type),
      alias($._psalm_value_array_types, $.array_type),
      alias($._psalm_shaped_array_types, $.array_type),
      alias($._psalm_scalar_subtypes, $.primitive_type),
    ),

    _regular_types: $ => choice(
      $.named_type,
      $.optional_type,
      $.primitive_type,
    ),

    _phpdoc_array_types: $ => seq($._regular_types, repeat1('[]')),

    _psalm_keyed_array_types: $ => seq(
      field('array', $._regular_types),
      '<',
      field('key', $._types),
      ',',
      field('value', $._types),
      '>',
    ),

    _psalm_value_array_types: $ => seq(
      field('array', choice(alias('list', $.primitive_type), $._regular_types)),
      '<',
      field('value', $._types),
      '>',
    ),

    _psalm_shaped_array_types: $ => prec(PREC.shape, seq(
      choice('list', 'array'),
      '{',
      alias($._psalm_shaped_array_element, $.array_element),
      repeat(seq(',', alias($._psalm_shaped_array_element, $.array_element))),
      '}',
    )),

    _psalm_shaped_array_element: $ => seq(
      optional(seq(
        field('key', choice(
          $.name,
          alias(/[0-9]+/, $.name),
          seq('\'', $.name, '\''),
          seq('"', $.name, '"'),
        )),
        optional(field('key', '?')),
        field('key', ':'),
      )),
      field('value', $._regular_types),
    ),

    _psalm_scalar_subtypes: $ => choice(
      seq('class-string', optional($._type_argument_named_type)),
      'interface-string',
      'positive-int',
      'trait-string',
      'enum-string',
      'callable-string',
      'numeric-string',
      'literal-string',
      'lowercase-string',
      'non-empty-string',
      'non-empty-lowercase-string',
    ),

    generic_type: $ => seq(
      choice($.name, $.relative_name, $.qualified_name),
      $._type_argument_list,
    ),

    // Either a run of commas, or one comma and types each followed by one.
    _type_argument_list: $ => choice(
      seq('<', repeat(','), '>'),
      seq('<', ',', repeat1(seq($._type, ',')), '>'),
    ),

    _type_argument_named_type: $ => seq('<', $.named_type, '>'),

    named_type: $ => choice(
      $.name,
      $.generic_type,
      $.relative_name,
      $.qualified_name,
    ),

    namespace_name: $ => seq($.name, repeat(seq('\\', $.name))),

    relative_name: $ => seq(
      field('prefix', alias(/namespace/i, 'namespace')),
      field('prefix', '\\'),
      optional(seq(field('prefix', $.namespace_name), field('prefix', '\\'))),
      $.name,
    ),

    optional_type: $ => seq('?', choice($.named_type, $.primitive_type)),

    primitive_type: _ => choice(
      'array',
      alias(/callable/i, 'callable'),
      'iterable',
      'bool',
      'float',
      'int',
      'string',
      'void',
      'mixed',
      'false',
      'null',
      'true',
    ),

    qualified_name: $ => seq(
      choice(
        field('prefix', '\\'),
        seq(
          optional(field('prefix', '\\')),
          field('prefix', $.namespace_name),
          field('prefix', '\\'),
        ),
      ),
      $.name,
    ),

    // A single member is a type of its own, not a union or an intersection.
    union_type: $ => seq($._types, repeat1(seq('|', $._types))),

    intersection_type: $ => seq($._types, repeat1(seq('&', $._types))),

    disjunctive_normal_form_type: $ => prec.dynamic(-1, seq(
      choice(seq('(', $.intersection_type, ')'), $._types),
      repeat(seq('|', choice(seq('(', $.intersection_type, ')'), $._types))),
    )),

    // Tag arguments.

    variable_name: $ => seq('$', $.name),

    version: $ => choice(
      /[0-9]+\.[^\t-\r ]+/,
      seq(/[-A-Z_a-z]+: */, $._version_vector),
      '@package_version@',
      $._version_vector,
    ),

    // A word between two dollar signs, as version control writes it.
    _version_vector: _ => /\$[A-Z_a-z][-0-9A-Z_a-z]*\$/,

    fqsen: $ => choice(
      seq($.name, '()'),
      $.variable_name,
      seq(
        $.named_type,
        optional(seq('::', choice(seq($.name, optional('()')), $.variable_name))),
      ),
    ),

    parameters: $ => seq(
      '(',
      optional(seq($.parameter, repeat(seq(',', $.parameter)))),
      ')',
    ),

    parameter: $ => seq(
      optional($._type),
      $.variable_name,
      optional(seq('=', $.default_value)),
    ),

    // The value up to the "," or ")" that ends the parameter.
    default_value: _ => /[^ ,][^,)]*/,

    uri: _ => /https?:\/\/[^\t-\r }]+/,

    // Words joined by single spaces, up to " <" or any other blank.
    author_name: _ => /[^\t-\r ]+( [^\t-\r <]+)*/,

    email_address: _ => /[^\t-\r ][^\t-\r @]*@[^\t-\r ]+\.[^\t-\r >]+/,

    static: _ => 'static',

    _begin: _ => /\/\*\*+/,

    _end: _ => /\*\//,
  },
});
