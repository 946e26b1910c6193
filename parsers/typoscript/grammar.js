// TypoScript. Statement lines end in their own line feed; a line feed where
// an item may begin is an empty item. Condition lines open blocks that run
// to the next bracketed line, and the brackets hold a small expression
// language whose node names carry the prefix "symfony_".

const PREC = {
  ternary: 1,
  or: 2,
  xor: 3,
  and: 4,
  bit_or: 5,
  bit_xor: 6,
  bit_and: 7,
  comparison: 8,
  range: 9,
  additive: 10,
  tilde: 11,
  multiplicative: 12,
  power: 13,
  prefix: 14,
  member: 15,
  method: 16,
};

// An equals sign, optional white space and a less-than sign.
const REFERENCE_OPERATOR = /=[\t-\r ]*</;

// Characters of an object path segment.
const PATH_SEGMENT = /[-0-9A-Z_a-z]+/;

// A modifier name other than a predefined one.
const MODIFIER_NAME = /[-0-9A-Z_a-z\\]+/;

// What a member access or a method call may follow, taken directly.
const receiver = $ => choice(
  $._symfony_variable,
  $.symfony_built_in_variable,
  $.symfony_parenthesized_expression,
  $.symfony_function_call,
  $.symfony_property_access,
  $.symfony_method_call,
  $.symfony_array_access,
);

const commaList = (item) => optional(seq(item, repeat(seq(',', item))));

module.exports = grammar({
  name: 'typoscript',

  extras: $ => [
    /[\t ]/,
  ],

  rules: {
    typoscript: $ => repeat(choice(
      $._block_item,
      $.condition_block,
      $._condition_end_line,
    )),

    _block_item: $ => choice(
      /\n/,
      $.comment,
      $.single_line_comment,
      $.assignment_line,
      $.multiline_line,
      $.deletion_line,
      $.copy_line,
      $.reference_line,
      alias($.angle_assignment_line, $.assignment_line),
      $.modification_line,
      $.configuration_block,
      $._imports,
    ),

    string: $ => choice(
      seq('"', repeat(choice(/[^"{]/, $.constant)), '"'),
      seq("'", repeat(choice(/[^'{]/, $.constant)), "'"),
    ),

    identifier: $ => seq(
      PATH_SEGMENT,
      repeat(choice(PATH_SEGMENT, '\\.', '.', '\\')),
    ),

    copy_identifier: $ => seq(optional('.'), alias($.identifier, 'identifier')),

    _constant_identifier: $ => seq('$', alias($.identifier, 'identifier')),

    constant_null_coalescing: $ => '??',

    _constant_simple: $ => seq('{', $._constant_identifier, '}'),

    _constant_null: $ => seq(
      '{',
      $._constant_identifier,
      repeat1(seq($.constant_null_coalescing, $._constant_identifier)),
      '}',
    ),

    constant: $ => choice($._constant_simple, $._constant_null),

    assignment_line: $ => seq(
      $.identifier,
      '=',
      optional(choice($.cobject, $.value)),
      '\n',
    ),

    multiline_line: $ => seq($.identifier, $.multiline_value, optional($._comments), '\n'),

    deletion_line: $ => seq($.identifier, '>', optional($._comments), '\n'),

    copy_line: $ => seq($.identifier, '<', $.copy_identifier, optional($._comments), '\n'),

    reference_line: $ => seq(
      $.identifier,
      alias(REFERENCE_OPERATOR, '=<'),
      alias($.identifier, $.reference_identifier),
      '\n',
    ),

    // "=<" followed by a value on the same line: an assignment whose value
    // begins with "<". The operator stays hidden.
    angle_assignment_line: $ => seq(
      $.identifier,
      REFERENCE_OPERATOR,
      optional(alias($.symfony_ternary_operator, $.value)),
      alias($.identifier, $.value),
      alias($.value, $.value),
      '\n',
    ),

    symfony_ternary_operator: $ => '?',

    modification_line: $ => seq(
      $.identifier,
      ':=',
      choice($.modifier_predefined, $.modifier_function),
      $.modifier_parameters,
      optional($._comments),
      '\n',
    ),

    configuration_block: $ => seq($.identifier, $.block),

    block: $ => seq(
      alias('{', $.block_punctuation),
      optional(alias(repeat1($._block_item), $.block_inner_content)),
      alias('}', $.block_punctuation),
    ),

    value: $ => repeat1(choice(
      /[^\n]/,
      '{',
      '}',
      $.constant,
      alias($.comment, 'fake_comment'),
    )),

    multiline_value: $ => seq(
      '(',
      optional(alias(
        repeat1(seq(
          repeat(choice(/[^\n{]/, '{', $.constant, alias($.comment, 'fake_comment'))),
          '\n',
        )),
        $.multiline_value_content,
      )),
      ')',
    ),

    cobject: $ => token(choice(
      'ADJUST', 'BOX', 'CASE', 'COA', 'COA_INT', 'CONTENT', 'CROP', 'EDITPANEL',
      'EFFECT', 'ELLIPSE', 'EMBOSS', 'EXTBASEPLUGIN', 'FILES', 'FLUIDTEMPLATE',
      'GIFBUILDER', 'GMENU', 'HMENU', 'IMAGE', 'IMGMENU', 'IMG_RESOURCE', 'JSMENU',
      'LOAD_REGISTER', 'OUTLINE', 'PAGE', 'PAGEVIEW', 'RECORDS', 'RESTORE_REGISTER',
      'SCALE', 'SHADOW', 'SVG', 'TEMPLATE', 'TEXT', 'TMENU', 'USER', 'USER_INT',
      'WORKAREA',
    )),

    modifier_predefined: $ => token(choice(
      'addToList', 'appendString', 'getEnv', 'prependString', 'removeFromList',
      'removeString', 'replaceString', 'reverseList', 'sortList', 'uniqueList',
    )),

    modifier_function: $ => MODIFIER_NAME,

    modifier_parameters: $ => seq('(', commaList($.modifier_parameter), ')'),

    modifier_parameter: $ => repeat1(choice(
      /[^,)]/,
      $.constant,
      alias($.modifier_parameters, 'function'),
    )),

    comment: $ => /\/\*([^*]|\*+[^*\/])*\*+\//,

    single_line_comment: $ => /(#|\/\/)[^\n]*/,

    _comments: $ => choice($.comment, $.single_line_comment),

    _imports: $ => choice($.import_legacy, $.import),

    import_legacy: $ => seq(
      '<',
      'INCLUDE_TYPOSCRIPT',
      ':',
      /[\t-\r ]*/,
      alias('source', $.condition_attribute),
      '=',
      $.string,
      optional(seq(
        /[\t-\r ]+/,
        alias(MODIFIER_NAME, $.condition_attribute),
        '=',
        $.string,
      )),
      '>',
    ),

    import: $ => seq('@import', $.string),

    _condition_segment: $ => seq($.condition, optional($.condition_bool_legacy)),

    condition_bool_legacy: $ => choice('&&', '||', 'AND', 'OR'),

    condition: $ => seq('[', $._condition_inner, ']'),

    condition_block: $ => prec.right(seq($._condition_line, repeat($._block_item))),

    _condition_line: $ => seq(
      choice(repeat1($._condition_segment), alias($.else_condition, $.condition)),
      optional($._comments),
      '\n',
    ),

    _condition_inner: $ => repeat1(choice(
      seq($.symfony_expression, optional($.symfony_comment)),
      $.symfony_comment,
    )),

    else_condition: $ => seq('[', $.condition_else, ']'),

    end_condition: $ => seq('[', $.condition_end, ']'),

    _condition_end_line: $ => seq(alias($.end_condition, $.condition), optional($._comments), '\n'),

    condition_else: $ => /[eE][lL][sS][eE]/,

    condition_end: $ => /[eE][nN][dD]|[gG][lL][oO][bB][aA][lL]/,

    symfony_expression: $ => choice(
      $.symfony_literal,
      $._symfony_variable,
      $.symfony_built_in_variable,
      $.symfony_parenthesized_expression,
      $.symfony_function_call,
      $.symfony_property_access,
      $.symfony_null_coalescing,
      $.symfony_method_call,
      $.symfony_array_access,
      $.symfony_binary_expression,
      $.symfony_unary_expression,
      $.symfony_math_unary_expression,
      $.symfony_ternary_expression,
    ),

    symfony_literal: $ => choice(
      $.symfony_number,
      $.symfony_null,
      alias($._constant_simple, $.constant),
      $.symfony_string,
      $.symfony_boolean,
      $.symfony_array,
      $.symfony_object,
    ),

    symfony_comment: $ => /\/\*([^*\n]|\*+[^*\/\n])*\*+\//,

    symfony_number: $ => /(([0-9](_?[0-9])*)?\.)?[0-9](_?[0-9])*([eE][+-]?[0-9](_?[0-9])*)?/,

    symfony_string: $ => choice(
      seq('"', repeat(choice(/\\["\\bfnrtv]/, /[^"\\{}]/, $.constant, '\\', '{', '}')), '"'),
      seq("'", repeat(choice(/\\['\\bfnrtv]/, /[^'\\{}]/, $.constant, '\\', '{', '}')), "'"),
    ),

    symfony_boolean: $ => choice('true', 'false'),

    symfony_null: $ => 'null',

    symfony_array: $ => seq('[', commaList($.symfony_expression), ']'),

    symfony_object: $ => seq('{', commaList($.symfony_pair), '}'),

    symfony_pair: $ => seq(
      choice($._symfony_variable, $.symfony_string, $.symfony_built_in_variable),
      ':',
      $.symfony_expression,
    ),

    _symfony_variable: $ => $.symfony_variable,

    symfony_built_in_variable: $ => choice(
      'applicationContext', 'page', 'tree', 'backend', 'frontend', 'workspace', 'typo3', 'request',
    ),

    symfony_variable: $ => /[A-Za-z_][A-Za-z0-9_]*/,

    symfony_parenthesized_expression: $ => seq('(', $.symfony_expression, ')'),

    symfony_function_call: $ => prec(PREC.member, seq(
      choice(alias($.symfony_variable, $.symfony_function), $.symfony_predefined_function),
      '(',
      commaList(alias($.symfony_expression, $.symfony_function_parameter)),
      ')',
    )),

    symfony_predefined_function: $ => choice(
      'constant', 'enum', 'min', 'max', 'date', 'like', 'traverse', 'compatVersion',
      'getenv', 'feature', 'ip', 'session', 'site', 'siteLanguage', 'locale',
      'loginUser', 'usergroup', 'getTSFE',
    ),

    symfony_property_access: $ => prec.left(PREC.member, seq(
      receiver($),
      optional($.symfony_comment),
      choice('.', '?.'),
      optional($.symfony_comment),
      alias($.symfony_variable, $.symfony_property),
    )),

    symfony_null_coalescing: $ => prec.left(PREC.and, seq(
      $.symfony_expression, '??', $.symfony_expression,
    )),

    symfony_method_call: $ => prec.left(PREC.method, seq(
      receiver($),
      optional($.symfony_comment),
      choice('.', '?.'),
      optional($.symfony_comment),
      alias($.symfony_variable, $.symfony_method),
      '(',
      commaList(alias($.symfony_expression, $.symfony_method_parameter)),
      ')',
    )),

    symfony_array_access: $ => prec.left(PREC.bit_or, seq(
      $.symfony_expression, '[', $.symfony_expression, ']',
    )),

    symfony_condition_operator: $ => choice(
      '==', '===', '!=', '!==', '>=', '<=', '>', '<',
      'not in', 'in', 'contains', 'starts with', 'ends with', 'matches',
    ),

    symfony_binary_expression: $ => {
      const op = (text) => alias(text, $.symfony_condition_operator);
      const levels = [
        [PREC.or, choice(op('or'), op('||'))],
        [PREC.xor, op('xor')],
        [PREC.and, choice(op('and'), op('&&'))],
        [PREC.bit_or, op('|')],
        [PREC.bit_xor, op('^')],
        [PREC.bit_and, op('&')],
        [PREC.comparison, $.symfony_condition_operator],
        [PREC.range, choice(op('..'), op('<<'), op('>>'))],
        [PREC.additive, choice(op('+'), op('-'))],
        [PREC.tilde, op('~')],
        [PREC.multiplicative, choice(op('*'), op('/'), op('%'))],
      ];
      return choice(
        ...levels.map(([p, o]) => prec.left(p, seq($.symfony_expression, o, $.symfony_expression))),
        prec.right(PREC.power, seq(
          $.symfony_expression,
          alias('**', $.symfony_condition_operator),
          $.symfony_expression,
        )),
      );
    },

    symfony_unary_expression: $ => prec(PREC.prefix, seq(
      choice(alias('not', $.symfony_condition_operator), alias('!', $.symfony_condition_operator)),
      $.symfony_expression,
    )),

    symfony_math_unary_expression: $ => prec(PREC.prefix, seq(
      choice(
        alias('+', $.symfony_condition_operator),
        alias('-', $.symfony_condition_operator),
        alias('~', $.symfony_condition_operator),
      ),
      $.symfony_expression,
    )),

    symfony_ternary_expression: $ => choice(
      prec.right(PREC.ternary, seq($.symfony_expression, $.symfony_ternary_operator, $.symfony_expression)),
      prec.right(PREC.ternary, seq(
        $.symfony_expression, $.symfony_ternary_operator, $.symfony_expression,
        alias(':', $.symfony_ternary_operator), $.symfony_expression,
      )),
      prec.right(PREC.ternary, seq(
        $.symfony_expression, alias('?:', $.symfony_ternary_operator), $.symfony_expression,
      )),
    ),
  },
});
