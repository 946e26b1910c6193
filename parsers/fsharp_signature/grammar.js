/**
 * F# signature files: the F# grammar with module bodies made of `val`
 * specifications, type and exception definitions, member signatures in
 * place of member bodies, and a small closed set of expressions.
 *
 * The external scanner is the F# one (fsharp/src/fsharp_scanner.h).
 */

const fsharp = require('../fsharp/grammar.js');

module.exports = grammar(fsharp, {
  name: 'fsharp_signature',

  supertypes: $ => [$._module_signature_elements],

  reserved: {},

  conflicts: $ => [
    [$._argument_type, $._type],
    [$._curried_return_type, $._type],
    [$._curried_tuple_element, $.argument_spec],
    [$.union_type_cases],
    [$._srtp_type_argument, $._static_type_identifier],
    [$._type, $.measure_atom],
    [$._type, $._measure_operand],
  ],

  rules: {
    file: $ => optional(choice(
      $.named_module,
      repeat1($.namespace),
      repeat1($._module_signature_elements),
    )),

    namespace: $ => prec.right(seq(
      'namespace',
      choice(
        'global',
        field('name', seq(optional('rec'), $.long_identifier)),
      ),
      optional(repeat1($._module_signature_elements)),
    )),

    named_module: $ => prec.right(seq(
      optional($.attributes),
      'module',
      optional($.attributes),
      optional($.access_modifier),
      optional('rec'),
      field('name', $.long_identifier),
      optional(repeat1($._module_signature_elements)),
    )),

    _module_elem: $ => $._module_signature_elements,

    module_defn: $ => seq(
      optional($.attributes),
      'module',
      optional($.attributes),
      optional($.access_modifier),
      optional('rec'),
      $.identifier,
      '=',
      choice(
        field('block', seq($._indent, repeat1($._module_signature_elements), $._dedent)),
        seq(
          'begin',
          field('block', seq($._indent, repeat($._module_signature_elements), $._dedent)),
          'end',
        ),
      ),
    ),

    identifier_pattern: $ => prec.right(5, seq(
      $.long_identifier_or_op,
      optional(seq($._pattern, optional($._pattern))),
    )),

    // The ":" after the left side belongs to the value declaration, not to a
    // typed pattern.
    value_declaration_left: $ => prec(4, choice(
      seq(
        optional('mutable'),
        optional($.access_modifier),
        $._pattern,
        optional($.type_arguments),
      ),
      seq(
        'inline',
        optional($.access_modifier),
        alias($._inline_identifier_pattern, $.identifier_pattern),
        optional($.type_arguments),
      ),
    )),

    _expression_block: $ => choice(
      $._expression,
      seq($._indent, $._expression, $._dedent),
    ),

    _expression: $ => choice(
      'null',
      $.long_identifier_or_op,
      $.typed_expression,
      $.paren_expression,
      $.infix_expression,
      $.const,
    ),

    tuple_expression: $ => seq(
      $._expression,
      ',',
      $._expression,
      repeat(seq(',', $._expression)),
    ),

    paren_expression: $ => seq('(', choice($._expression, $.tuple_expression), ')'),

    infix_expression: $ => choice(
      prec.left(10, seq($._expression, $.infix_op, $._expression)),
      prec.right(6, seq($._expression, alias('&&', $.infix_op), $._expression)),
      prec.left(3, seq($._expression, alias(choice('or', '||'), $.infix_op), $._expression)),
    ),

    member_signature: $ => prec.right(seq(
      $._identifier_or_op,
      optional($.type_arguments),
      ':',
      $.curried_spec,
      optional($.type_argument_constraints),
      optional(seq('=', $._expression_block)),
      optional(seq('with', choice(
        'get', 'set', seq('get', ',', 'set'), seq('set', ',', 'get'),
      ))),
    )),

    _type_extension_inner: $ => repeat1($._type_defn_elements),

    member_defn: $ => prec.right(seq(
      optional($.attributes),
      choice(
        seq(
          optional($.access_modifier),
          choice(
            'default', 'member', 'override', 'abstract', seq('abstract', 'member'),
            seq('static', 'member'), seq('static', 'abstract'),
            seq('static', 'abstract', 'member'),
          ),
          optional('inline'),
          optional($.access_modifier),
          $.member_signature,
        ),
        seq(optional($.access_modifier), 'new', ':', $.curried_spec),
        seq(
          optional('static'), 'val', optional('mutable'),
          optional($.access_modifier), $.identifier, ':', $._type,
        ),
      ),
    )),

    value_definition: $ => seq(
      optional($.attributes),
      'val',
      $.value_declaration_left,
      ':',
      $.curried_spec,
      optional($.type_argument_constraints),
      optional(seq('=', field('body', $._expression_block))),
    ),

    _module_signature_elements: $ => choice(
      $.module_abbrev,
      $.module_defn,
      $.import_decl,
      $.exception_definition,
      $.type_definition,
      $.preproc_if,
      $.value_definition,
    ),
  },
});
