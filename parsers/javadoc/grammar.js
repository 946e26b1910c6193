// Javadoc documentation comments: the block form opened by "/**" and the
// single-line form whose lines begin with "///". A comment is a main
// description followed by block tags; descriptions hold inline tags in
// braces. The free text of an inline tag, up to its balancing brace, comes
// from the external scanner.
//
// White space is a separator; after a line feed so is the "*" decoration
// at the start of each continuation line.

// The first character of a text, and the rest of a text on one line.
const TEXT_FIRST = '[^\\t-\\r *@{}]';
const TEXT_REST = '\\/*([^\\n*\\/{}][^\\n*{}]*(\\*+([^\\n*\\/{}][^\\n*{}]*\\*+)*)?)?';
const LINE_PREFIX = '\\n[\\t ]*\\/\\/\\/';

module.exports = grammar({
  name: 'javadoc',

  extras: $ => [
    /\s/,
    /\n[\t\n *]*/,
  ],

  externals: $ => [
    $._inline_text,
  ],

  supertypes: $ => [
    $.block_tag,
    $.inline_tag,
  ],

  rules: {
    document: $ => choice(
      seq(
        $._multiline_begin,
        optional($.description),
        repeat($.block_tag),
        optional($._multiline_end),
      ),
      seq(
        repeat(seq(
          $._singleline_begin,
          optional(choice(
            $.markdown_fenced_code_block,
            alias($.description, $.markdown_description),
          )),
        )),
        // A last "///" with nothing behind it belongs to the lines above
        // when no block tag follows them.
        optional(seq(
          repeat1(seq($._singleline_begin, $.block_tag)),
          optional($._singleline_begin),
        )),
      ),
    ),

    _multiline_begin: _ => '/**',

    _multiline_end: _ => '*/',

    description: $ => repeat1(choice(
      $._text,
      $._inline_tag_actual,
      $._inline_tag_false_positive,
    )),

    // Braces and stars that belong to the text.
    _inline_tag_false_positive: _ => choice(
      /\{[^@]/,
      token(prec(1, /\}/)),
      token.immediate(/[\t ]*\*[^\/]/),
    ),

    _inline_tag_actual: $ => seq('{', $.inline_tag, '}'),

    inline_tag: $ => choice(
      $.code_tag,
      $.doc_root_tag,
      $.index_tag,
      $.inherit_doc_tag,
      $.link_tag,
      $.literal_tag,
      alias($._return_inline_tag, $.return_tag),
      $.snippet_tag,
      $.summary_tag,
      $.system_property_tag,
      $.value_tag,
      $.custom_inline_tag,
    ),

    block_tag: $ => choice(
      $.author_tag,
      $.deprecated_tag,
      $.hidden_tag,
      $.param_tag,
      $.provides_tag,
      $.return_tag,
      $.see_tag,
      $.serial_tag,
      $.serial_data_tag,
      $.serial_field_tag,
      $.since_tag,
      $.spec_tag,
      $.throws_tag,
      $.uses_tag,
      $.version_tag,
      $.custom_tag,
    ),

    author_tag: $ => seq(
      field('name', alias('@author', $.tag_name)),
      optional(field('name_text', $.description)),
    ),

    deprecated_tag: $ => seq(
      field('name', alias('@deprecated', $.tag_name)),
      optional(field('deprecated_text', $.description)),
    ),

    hidden_tag: $ => field('name', alias('@hidden', $.tag_name)),

    param_tag: $ => seq(
      field('name', alias('@param', $.tag_name)),
      choice(
        seq('<', field('type_parameter_name', $.type_parameter), '>'),
        field('parameter_name', $.identifier),
      ),
      optional(field('description', $.description)),
    ),

    provides_tag: $ => seq(
      field('name', alias('@provides', $.tag_name)),
      field('service_type', $.type),
      optional(field('description', $.description)),
    ),

    return_tag: $ => seq(
      field('name', alias('@return', $.tag_name)),
      optional(field('description', $.description)),
    ),

    see_tag: $ => seq(
      field('name', alias('@see', $.tag_name)),
      choice(
        seq(field('reference', $.reference), optional(field('label', $.description))),
        field('string', $.string_literal),
        field('url_title', $.url_title),
      ),
    ),

    serial_tag: $ => seq(
      field('name', alias('@serial', $.tag_name)),
      optional(choice(
        field('include', 'include'),
        field('exclude', 'exclude'),
        field('field_description', $.description),
      )),
    ),

    serial_data_tag: $ => seq(
      field('name', alias('@serialData', $.tag_name)),
      optional(field('data_description', $.description)),
    ),

    serial_field_tag: $ => seq(
      field('name', alias('@serialField', $.tag_name)),
      field('field_name', $.identifier),
      field('field_type', $.type),
      optional(field('field_description', $.description)),
    ),

    since_tag: $ => seq(
      field('name', alias('@since', $.tag_name)),
      optional(field('since_text', $.description)),
    ),

    spec_tag: $ => seq(
      field('name', alias('@spec', $.tag_name)),
      field('url', $.url),
      optional(field('title', $.description)),
    ),

    throws_tag: $ => seq(
      field('name', alias(choice('@throws', '@exception'), $.tag_name)),
      field('exception_type', $.type),
      optional(field('description', $.description)),
    ),

    uses_tag: $ => seq(
      field('name', alias('@uses', $.tag_name)),
      field('service_type', $.type),
      optional(field('description', $.description)),
    ),

    version_tag: $ => seq(
      field('name', alias('@version', $.tag_name)),
      optional(field('version_text', $.description)),
    ),

    custom_tag: $ => seq(
      field('name', $.tag_name),
      optional(field('description', $.description)),
    ),

    // Inline tags stand between the braces of _inline_tag_actual; their free
    // text runs to the balancing brace.

    code_tag: $ => seq(
      field('name', alias('@code', $.tag_name)),
      optional(field('text', alias($._inline_text, $.code))),
    ),

    doc_root_tag: $ => field('name', alias('@docRoot', $.tag_name)),

    index_tag: $ => seq(
      field('name', alias('@index', $.tag_name)),
      choice(
        field('indexword', $.indexword),
        field('phrase', $.string_literal),
      ),
      optional(field('description', alias($._inline_text, $.description))),
    ),

    inherit_doc_tag: $ => seq(
      field('name', alias('@inheritDoc', $.tag_name)),
      optional(field('supertype', $.type)),
    ),

    link_tag: $ => seq(
      field('name', alias(choice('@link', '@linkplain'), $.tag_name)),
      field('reference', $.reference),
      optional(seq(
        $._space,
        optional(field('label', alias($._inline_text, $.description))),
      )),
    ),

    literal_tag: $ => seq(
      field('name', alias('@literal', $.tag_name)),
      optional(field('text', alias($._inline_text, $.literal))),
    ),

    _return_inline_tag: $ => seq(
      field('name', alias('@return', $.tag_name)),
      optional(field('description', alias($._inline_text, $.description))),
    ),

    snippet_tag: $ => seq(
      field('name', alias('@snippet', $.tag_name)),
      optional(field('attributes', $.attributes)),
      optional(seq(
        ':',
        token.immediate('\n'),
        field('body', alias($._inline_text, $.description)),
      )),
    ),

    summary_tag: $ => seq(
      field('name', alias('@summary', $.tag_name)),
      optional(field('text', alias($._inline_text, $.description))),
    ),

    system_property_tag: $ => seq(
      field('name', alias('@systemProperty', $.tag_name)),
      optional(field('property_name', $.system_property)),
    ),

    value_tag: $ => seq(
      field('name', alias('@value', $.tag_name)),
      optional(field('format', choice($.bare_format_string, $.literal_format_string))),
      optional(field('field_reference', $.reference)),
    ),

    custom_inline_tag: $ => seq(
      field('name', $.tag_name),
      optional(field('description', alias($._inline_text, $.description))),
    ),

    attributes: $ => repeat1($.attribute),

    attribute: $ => seq(
      field('name', $.identifier),
      optional(seq('=', field('value', $.attribute_value))),
    ),

    attribute_value: $ => choice(
      $.unsigned_integer,
      $.identifier,
      $.string_literal,
    ),

    // A dotted name alone is a type, a bare name a member; "#" and "##"
    // lead to a member or a fragment, "/" follows a module name.
    reference: $ => choice(
      seq($.type, $._fragment_or_member),
      $._fragment_or_member,
      $.member,
      alias($._qualified_identifier, $.type),
      seq(
        $.module,
        token.immediate('/'),
        optional(seq($.type, optional($._fragment_or_member))),
      ),
    ),

    _fragment_or_member: $ => choice(
      seq('##', $.fragment),
      seq('#', $.member),
    ),

    member: $ => choice(
      $.identifier,
      $.method,
    ),

    method: $ => seq(
      $.identifier,
      '(',
      optional($.parameters),
      ')',
    ),

    parameters: $ => seq(
      $.parameter,
      repeat(seq(',', $.parameter)),
    ),

    parameter: $ => seq(
      $.parameter_type,
      optional(choice('...', $._parameter_mods)),
      optional(seq(
        field('name', $.identifier),
        optional(choice('...', $._parameter_mods)),
      )),
    ),

    parameter_type: $ => choice(
      $.boolean_type,
      $.type,
      $.integral_type,
      $.floating_point_type,
    ),

    _parameter_mods: _ => seq(repeat1(seq('[', ']'))),

    integral_type: _ => choice('byte', 'short', 'int', 'long', 'char'),

    floating_point_type: _ => choice('float', 'double'),

    _qualified_identifier: $ => seq($._type, '.', $.identifier),

    _type: $ => choice(
      $.identifier,
      $._qualified_identifier,
    ),

    type: $ => $._type,

    module: $ => $._type,

    type_parameter: $ => $.identifier,

    literal_format_string: _ => seq('"', /[^"%]*%[^"%]*/, '"'),

    string_literal: $ => seq('"', $.quoted_value, '"'),

    system_property: $ => seq(
      repeat(seq($.identifier, '.')),
      $.identifier,
    ),

    url_title: $ => seq('<', $.description),

    tag_name: _ => /@[.0-9A-Z_a-z]+/,

    boolean_type: _ => 'boolean',

    fragment: _ => /[!$%&'()+\-.0-9:=?A-Z_a-z~]+/,

    bare_format_string: _ => /%[^\t-\r %]+/,

    quoted_value: _ => /[^"]+/,

    url: _ => /[^\t-\r ]+/,

    indexword: _ => /[A-Za-z]+/,

    unsigned_integer: _ => /[0-9]+/,

    identifier: _ => /[\p{XID_Start}_$][\p{XID_Continue}$\u00A2]*/,

    // White space after a link reference, before its label.
    _space: _ => /[\t-\r ]+/,

    // The "///" prefix of a line, with the prefixes of any empty lines
    // that follow it.
    _singleline_begin: _ => new RegExp(`\\/\\/\\/(\\n[\\t ]*\\/\\/\\/)*`),

    markdown_fenced_code_block: _ => token(prec(-1, new RegExp(
      '```[^\\n]*(' + LINE_PREFIX + '[^\\n]*)*' + LINE_PREFIX + '[\\t ]*```',
    ))),

    _text: _ => token(prec(-1, new RegExp(
      TEXT_FIRST + TEXT_REST + '(' + LINE_PREFIX + '[\\t ]*' + TEXT_FIRST + TEXT_REST + ')*',
    ))),
  },
});
