// Slang: the HLSL grammar with modules, type inference and type hints,
// interfaces, extensions, associated types, properties, subscripts,
// initializers and generic constraints.

const hlsl = require('../hlsl/rules');
const { PREC, commaSep, commaSep1 } = hlsl;
const cpp = require('../cpp/rules').rules;
const h = hlsl.rules;

// A constraint of a generic argument or a where clause: a type, its
// required interfaces and a default.
function constraint($, value) {
  return prec.right(seq(
    $.type_descriptor,
    optional($.interface_requirements),
    optional(seq('=', value)),
  ));
}

const rules = {
  ...h,

  _top_level_item: $ => choice(
    ...h._top_level_item($).members,
    $.import_statement,
  ),

  // A type specifier alone is a complete item at the top level; it is
  // kept only where no reading that takes it into a larger item fits.
  _top_level_statement: $ => choice(
    ...h._top_level_statement($).members,
    prec.dynamic(-1, $.type_specifier),
  ),

  declaration_list: $ => prec(1, seq(
    '{',
    repeat(choice($._block_item, prec.dynamic(-1, $.type_specifier))),
    '}',
  )),

  declaration: $ => seq(
    $._declaration_specifiers,
    commaSep1(field('declarator', choice(
      seq(
        choice($._declarator, $.type_hinted_declarator),
        optional(seq(
          alias(':', $.semantics),
          alias($.expression, $.semantics),
        )),
      ),
      $.init_declarator,
    ))),
    ';',
  ),

  init_declarator: $ => seq(
    field('declarator', choice($._declarator, $.type_hinted_declarator)),
    '=',
    field('value', choice($.expression, $.initializer_list)),
  ),

  type_specifier: $ => choice(
    ...h.type_specifier($).members,
    $.interface_specifier,
    $.extension_specifier,
    $.associatedtype_specifier,
  ),

  placeholder_type_specifier: $ => seq(
    field('constraint', optional($.type_specifier)),
    choice('var', 'let', 'This'),
  ),

  template_instantiation: cpp.template_instantiation,

  parameter_list: $ => seq(
    '(',
    commaSep(choice(
      $.parameter_declaration,
      $.explicit_object_parameter_declaration,
      $.optional_parameter_declaration,
      $.variadic_parameter_declaration,
      '...',
    )),
    ')',
  ),

  explicit_object_parameter_declaration: cpp.explicit_object_parameter_declaration,

  _field_declaration_list_item: $ => choice(
    ...h._field_declaration_list_item($).members,
    $.init_declaration,
    $.subscript_declaration,
    $.property_declaration,
    $.associatedtype_declaration,
  ),

  _function_declarator_seq: $ => seq(
    ...cpp._function_declarator_seq($).members,
    optional($.where_clause),
  ),

  template_argument_list: $ => seq(
    '<',
    commaSep(choice(
      prec.dynamic(4, seq(
        'let',
        $.identifier,
        optional($.interface_requirements),
        optional(seq('=', $.expression)),
      )),
      prec.dynamic(3, constraint($, $.type_descriptor)),
      prec.dynamic(2, alias($.type_pack_expansion, $.parameter_pack_expansion)),
      prec.dynamic(1, $.expression),
    )),
    alias(token(prec(1, '>')), '>'),
  ),

  lambda_specifier: cpp.lambda_specifier,
  lambda_declarator: cpp.lambda_declarator,

  binary_expression: $ => choice(
    ...h.binary_expression($).members,
    ...['is', 'as'].map(operator => prec.left(PREC.THREE_WAY, seq(
      field('left', $.expression),
      field('operator', operator),
      field('right', $.expression),
    ))),
  ),

  // Modules

  // A plain dotted path after "import" is always an import statement.
  import_statement: $ => prec(1, seq(
    optional('__exported'),
    'import',
    $.identifier,
    repeat(seq('.', $.identifier)),
    ';',
  )),

  type_hinted_declarator: $ => seq($.identifier, $.type_hint),

  type_hint: $ => seq(':', $._type_declarator),

  // Interfaces, extensions and associated types

  interface_specifier: $ => seq(
    choice('interface', seq(choice('dyn', 'some'), optional('interface'))),
    $._class_declaration,
  ),

  extension_specifier: $ => seq('extension', $._class_declaration),

  associatedtype_specifier: $ => prec.right(seq(
    $.type_specifier,
    '.',
    $.type_specifier,
  )),

  // Members

  init_declaration: $ => seq('__init', $.parameter_list, $.compound_statement),

  subscript_declaration: $ => seq(
    '__subscript',
    $.parameter_list,
    optional($.trailing_return_type),
    accessors($),
  ),

  property_declaration: $ => seq(
    'property',
    choice(
      seq($.type_descriptor, $.identifier),
      seq($.identifier, ':', $.type_descriptor),
    ),
    accessors($),
  ),

  property_get: $ => seq('get', choice(';', $.compound_statement)),

  property_set: $ => seq('set', choice(';', $.compound_statement)),

  associatedtype_declaration: $ => seq(
    'associatedtype',
    alias($.identifier, $.type_identifier),
    optional($.base_class_clause),
    ';',
  ),

  // Generic constraints

  interface_requirements: $ => seq(
    ':',
    $.identifier,
    repeat(seq('&', $.identifier)),
  ),

  // A colon after a constraint's type begins its requirements.
  where_clause: $ => prec.right(seq(
    'where',
    commaSep1(constraint($, $.type_descriptor)),
  )),
};

// The accessor block of a property or subscript: each of its parts is
// presented as a compound statement.
function accessors($) {
  return seq(
    alias('{', $.compound_statement),
    optional(alias(repeat1(choice($.property_get, $.property_set)), $.compound_statement)),
    alias('}', $.compound_statement),
  );
}

// Slang has no `auto` token and a single form of `decltype`.
delete rules.auto;
delete rules.decltype_auto_specifier;

module.exports = grammar({
  name: 'slang',
  ...hlsl.options,
  conflicts: $ => hlsl.options.conflicts($).filter(set => !(
    // Without the argument-list form of an init declarator, empty
    // parentheses after a declarator are always a parameter list.
    set.length === 2 && set[0].name === 'parameter_list' && set[1].name === 'argument_list'
  ) && !(
    set.length === 2 && set[0].name === 'type_specifier' && set[1].name === 'placeholder_type_specifier'
  )).concat([
    // "extern" before "template": a storage class or an instantiation.
    [$.storage_class_specifier, $.template_instantiation],
    // A bare type specifier at the top level against one that begins a
    // declaration, a compound literal or an associated type.
    [$.type_specifier, $.compound_literal_expression],
    [$.type_specifier, $._class_name],
    [$._declaration_specifiers, $._top_level_statement],
    [$._empty_declaration, $._top_level_statement],
    [$._top_level_statement, $.placeholder_type_specifier],
    [$._declarator, $.type_hinted_declarator],
    [$.declaration_list, $.compound_statement],
    [$._declaration_specifiers, $.declaration_list],
    [$.declaration_list, $._empty_declaration],
    [$.declaration_list, $.placeholder_type_specifier],
  ]),
  rules,
});
