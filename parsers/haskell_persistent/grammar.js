/**
 * Model files of the Haskell persistent library: entity definitions with an
 * indented block of keys, fields, constraints and deriving clauses; field
 * types use a subset of Haskell's type syntax.
 */

// Letters that may start an identifier.
const { unreachable } = require('../helpers.js');

const LOWER = '[[\\p{Ll}&&\\x{0}-\\x{10C7F}]--[\\x{1C8A}\\x{A7CD}\\x{A7DB}]]';
const UPPER =
  '[[[\\p{Lu}&&\\x{0}-\\x{10C7F}]--[\\x{1C89}\\x{A7CB}\\x{A7CC}\\x{A7DA}\\x{A7DC}]]\\p{Lt}]';
const WORD = "[A-Za-z0-9_']";
const ATTRIBUTE = '[A-Za-z0-9_!\\-@]';
const OPERATOR = '[!#$%&+\\-./:<=>?@^~|\\x{22C6}]';
const OPERATOR_START = '[!$%&+\\-./:<=>?@^~|\\x{22C6}]';
const DIGITS = '[0-9][0-9_]*';
const EXPONENT = '[eE][+-]?[0-9_]+';
const FLOAT = `${DIGITS}(\\.[0-9_]+(${EXPONENT})?|${EXPONENT})`;

const attribute = $ => choice($.attribute_exclamation_mark, $._attribute, $.attribute_key_value);

module.exports = grammar({
  name: 'haskell_persistent',

  externals: $ => [$._newline, $._indent, $._dedent],

  extras: $ => [$.comment, /[\r\n\p{Zs}]/],

  word: $ => $._varid,

  inline: $ => [$._forall],

  conflicts: $ => [
    [$._atype, $.constraint],
    [$._type_infix, $.constraint],
    [$._btype, $.type_apply],
    [$.type_apply],
    [$._type_or_implicit, $._context_constraints],
    [$.type_name, $.annotated_type_variable],
  ],

  rules: {
    persistent_definitions: $ => repeat($.entity_definition),

    entity_definition: $ => seq($._entity_header, optional(seq($._indent, $.entity_body, $._dedent))),

    entity_body: $ => repeat1($._entity_line_definition),

    _entity_name: $ => $.type_name,

    _field_name: $ => $.variable,

    _haskell_constraint_name: $ => $.constructor,

    _persistent_type: $ => $._atype,

    is_sum_marker: _ => '+',

    comment: _ => token(/(--|#).*/),

    _entity_header: $ => seq(
      optional($.is_sum_marker),
      field('name', $._entity_name),
      optional(alias(repeat1($._entity_attribute), $.attributes)),
      $._newline,
    ),

    _entity_line_definition: $ => seq(
      choice($._entity_key, $.field_definition, $.unique_constraint, $.foreign_constraint, $.entity_deriving),
      $._newline,
    ),

    _entity_key: $ => choice($.surrogate_key, $.natural_key),

    surrogate_key: $ => seq(
      'Id',
      field('type', $._persistent_type),
      optional(alias(repeat1(attribute($)), $.attributes)),
    ),

    natural_key: $ => seq('Primary', $._list_of_fields, optional($._list_of_attributes_unambiguous_start)),

    _list_of_fields: $ => alias(repeat1($._field_name), $.fields),

    _entity_attribute: $ => attribute($),

    _field_attribute: $ => attribute($),

    _attribute: $ => $.attribute_name,

    attributes: $ => choice($.attribute_exclamation_mark, alias($._sql_attribute_key_value, $.attribute_key_value)),

    // "sql" is a keyword of the word token; here it names the key.
    _sql_attribute_key_value: $ => seq(alias('sql', $.attribute_name), '=', $._attribute_key_value_value),

    attribute_exclamation_mark: _ => token(seq('!', new RustRegex(`${ATTRIBUTE}+`))),

    _list_of_attributes_unambiguous_start: $ => seq(
      $.attributes,
      optional(alias(repeat1(attribute($)), $.attributes)),
    ),

    attribute_key_value: $ => seq($.attribute_name, '=', $._attribute_key_value_value),

    _attribute_key_value_value: $ => choice(
      alias(new RustRegex(DIGITS), $.integer),
      alias(new RustRegex(FLOAT), $.float),
      alias(/[^ \t\r\n]+/, $.string),
      $.char,
      $.string,
    ),

    attribute_name: _ => new RustRegex(`${ATTRIBUTE}+`),

    _field_strictness_prefix: _ => /[!~]/,

    field_definition: $ => seq(
      optional($._field_strictness_prefix),
      field('name', $._field_name),
      field('type', $._persistent_type),
      optional(alias(repeat1($._field_attribute), $.attributes)),
    ),

    unique_constraint: $ => seq(
      $._haskell_constraint_name,
      $._list_of_fields,
      optional($._list_of_attributes_unambiguous_start),
    ),

    cascade_action: _ => token(choice(
      'OnDeleteCascade', 'OnDeleteRestrict', 'OnDeleteSetNull', 'OnDeleteSetDefault',
      'OnUpdateCascade', 'OnUpdateRestrict', 'OnUpdateSetNull', 'OnUpdateSetDefault',
    )),

    sql_constraint_name: _ => /[A-Za-z][A-Za-z0-9_]+/,

    foreign_constraint: $ => seq(
      'Foreign',
      $._entity_name,
      repeat($.cascade_action),
      $.sql_constraint_name,
      $._list_of_fields,
      optional(seq('References', alias($._list_of_fields, $.references))),
      optional($._list_of_attributes_unambiguous_start),
    ),

    entity_deriving: $ => seq(
      'deriving',
      repeat1(field('class', choice(alias($.constructor, $.type), $.qualified_type))),
    ),

    comma: _ => ',',

    _dot: _ => '.',

    _consym: _ => new RustRegex(`:${OPERATOR}+`),

    type_operator: _ => new RustRegex(`${OPERATOR_START}${OPERATOR}*`),

    float: _ => new RustRegex(`${FLOAT}#{0,2}`),

    char: _ => /'([^'\\\x00]|\\[^ ]*)'#{0,2}/,

    string: _ => /"([^"\\\n\x00]|\\\^?[^\n]|\\\n[\t\n\r ]*\\)*"#{0,2}/,

    _integer_literal: _ => new RustRegex(`${DIGITS}#{0,2}`),

    _binary_literal: _ => /0[bB][01_]+#{0,2}/,

    _octal_literal: _ => /0[oO][0-7]+#{0,2}/,

    _hex_literal: _ => /0[xX][0-9a-fA-F_]+(\.[0-9a-fA-F_]+)?([pP][+-]?[0-9a-fA-F_]+)?#{0,2}/,

    integer: $ => choice($._integer_literal, $._binary_literal, $._octal_literal, $._hex_literal),

    _literal: $ => choice($.integer, $.float, $.char, $.string),

    _carrow: _ => choice('⇒', '=>'),

    // Several tokens of the vocabulary are used by no rule: the left arrow,
    // the immediate dot, labels, the lone minus, the vertical bar and the
    // keywords of Haskell declarations. Each stands in an unreachable branch,
    // at the place where its number falls; only error recovery accepts them.
    _arrow: $ => choice('→', '->', unreachable('←', '<-', $._immediate_dot, $.label, $.operator)),

    _colon2: _ => choice('∷', '::'),

    _immediate_dot: _ => token.immediate(/\./),

    label: _ => /#[_\p{Ll}][A-Za-z0-9_']*/,

    operator: _ => '-',

    variable: $ => $._varid,

    constructor: $ => $._conid,

    constructor_operator: $ => $._consym,

    qualified_constructor_operator: $ => seq($._qualifying_module, $.constructor_operator),

    con_unit: _ => choice(seq('(', ')'), unreachable('`')),

    implicit_parid: _ => new RustRegex(`\\?[_${LOWER}]${WORD}*`),

    _conid: _ => new RustRegex(`${UPPER}${WORD}*#?`),

    con_list: _ => seq('[', ']'),

    con_tuple: $ => seq('(', repeat1($.comma), ')'),

    qualified_type: $ => seq($._qualifying_module, alias($.constructor, $.type)),

    _type_operator: $ => choice($.type_operator, $.constructor_operator),

    qualified_type_operator: $ => seq($._qualifying_module, $.type_operator),

    _qualified_type_operator: $ => choice($.qualified_type_operator, $.qualified_constructor_operator),

    ticked: $ => seq('`', choice(alias($.constructor, $.type), $.qualified_type), '`'),

    _qtyconops: $ => choice($._type_operator, $._qualified_type_operator, $.ticked),

    promoted: $ => seq("'", $._qtyconops),

    _qtyconop: $ => choice(
      $._qtyconops,
      $.promoted,
      unreachable('pattern', 'type', 'hiding', 'import', 'qualified', 'as', 'module'),
    ),

    tycon_arrow: $ => seq('(', $._arrow, ')'),

    type_literal: $ => choice($._literal, $.con_unit, $.con_list, $.con_tuple),

    _promoted_type_name: $ => seq("'", choice(
      alias($.constructor, $.type),
      $.qualified_type,
      seq('(', choice($._type_operator, $._qualified_type_operator), ')'),
    )),

    _modid: $ => alias($.constructor, $.module),

    _qualifying_module: $ => repeat1(seq($._modid, $._dot)),

    type_variable: $ => $._varid,

    annotated_type_variable: $ => seq($.type_variable, $._type_annotation),

    inferred_type_variable: $ => seq('{', choice($.type_variable, $.annotated_type_variable), '}'),

    _quantifier: $ => choice($.type_variable, $.inferred_type_variable, seq('(', $.annotated_type_variable, ')')),

    _forall_kw: _ => choice('forall', '∀', unreachable('|')),

    _forall_dot: $ => choice('.', $._arrow),

    _forall: $ => seq($._forall_kw, repeat1($._quantifier)),

    quantifiers: $ => $._forall,

    type_parens: $ => seq('(', $._type_with_kind, ')'),

    type_list: $ => seq('[', $._type_with_kind, repeat(seq($.comma, $._type_with_kind)), ']'),

    _type_tuple: $ => seq($._type_with_kind, repeat1(seq($.comma, $._type_with_kind))),

    type_tuple: $ => seq('(', $._type_tuple, ')'),

    _type_promotable_literal: $ => choice($.type_literal, $.type_tuple, $.type_list),

    _promoted_literal: $ => seq("'", $._type_promotable_literal),

    _type_literal: $ => choice($._type_promotable_literal, alias($._promoted_literal, $.promoted)),

    type_name: $ => choice(
      $.type_variable,
      alias($.constructor, $.type),
      $.qualified_type,
      $.tycon_arrow,
      alias($._promoted_type_name, $.promoted),
      seq('(', choice($._type_operator, $._qualified_type_operator, $.annotated_type_variable), ')'),
    ),

    type_star: _ => choice('*', '★'),

    _atype: $ => choice($.type_name, $.type_star, $._type_literal, $.type_parens),

    type_invisible: $ => seq('@', $._atype),

    type_apply: $ => seq($._atype, repeat1(choice($._atype, $.type_invisible))),

    _btype: $ => choice($._atype, $.type_apply),

    implicit_param: $ => seq($.implicit_parid, $._type_annotation),

    type_infix: $ => seq(field('left', $._btype), field('op', $._qtyconop), field('right', $._type_infix)),

    _type_infix: $ => choice($._btype, $.type_infix),

    constraint: $ => choice(
      seq(field('class', alias($.type_name, $.class_name)), repeat($._atype)),
      $.type_infix,
    ),

    forall: $ => seq($.quantifiers, $._forall_dot, $._constraint),

    context: $ => seq($._context, $._constraint),

    _constraint: $ => choice($.constraint, $.forall, $.context, seq('(', $._constraint, ')')),

    _context_constraints: $ => choice(
      $.constraint,
      seq('(', optional(seq(
        choice($.implicit_param, $._constraint),
        repeat(seq($.comma, choice($.implicit_param, $._constraint))),
      )), ')'),
    ),

    _context: $ => seq($._context_constraints, $._carrow),

    _forall_type: $ => seq($.quantifiers, $._forall_dot, $._type),

    _context_type: $ => seq($._context, $._type),

    modifier: $ => seq('%', $._atype),

    _fun_arrow: $ => seq(optional($.modifier), $._arrow),

    fun: $ => seq($._type_infix, $._fun_arrow, $._type),

    _type: $ => choice(
      $._type_infix,
      $.fun,
      alias($._forall_type, $.forall),
      alias($._context_type, $.context),
      unreachable('instance', 'representational', 'nominal', 'phantom', '_', 'role'),
    ),

    _type_or_implicit: $ => choice($._type, $.implicit_param),

    _type_annotation: $ => seq($._colon2, field('type', $._type_or_implicit)),

    kind: $ => $._type_annotation,

    _type_with_kind: $ => seq($._type_or_implicit, optional($.kind)),

    _varid: _ => new RustRegex(`[_${LOWER}]${WORD}*#?`),
  },
});
