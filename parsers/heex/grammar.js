// HTML-aware embedded templates: elements, components named by module or
// function, slots, brace expressions, embedded-code directives and three
// kinds of comments.

// Everything but white space, the double quotation mark and ' / < = > { }.
const ATTRIBUTE_CHAR = '[^\\t-\\r "\'/<=>{}]';
const TAG_CHAR = '[^\\t-\\r "\'/<=>{}!]';
const IDENTIFIER_CHAR = '[^\\t-\\r "\'/<=>{}!\\-.]';

// Where a full stop or number sign is valid, it is that token, even where a
// longer attribute name could start there.
const DOT = token(prec(1, '.'));
const HASH = token(prec(1, '#'));

const attributes = $ => repeat(choice($.attribute, $.special_attribute, $.expression));

module.exports = grammar({
  name: 'heex',

  extras: _ => [/[\t-\r ]/],

  rules: {
    fragment: $ => repeat($._node),

    _node: $ => choice(
      $.doctype,
      $.tag,
      $.component,
      $.text,
      $.entity,
      $.expression,
      $.directive,
      $.comment,
    ),

    doctype: _ => seq('<!', 'DOCTYPE', 'html', '>'),

    tag: $ => choice(
      $.self_closing_tag,
      seq($.start_tag, repeat($._node), $.end_tag),
    ),

    component: $ => choice(
      $.self_closing_component,
      seq($.start_component, repeat(choice($._node, $.slot)), $.end_component),
    ),

    slot: $ => choice(
      $.self_closing_slot,
      seq($.start_slot, repeat($._node), $.end_slot),
    ),

    start_tag: $ => seq('<', $.tag_name, attributes($), '>'),

    end_tag: $ => seq('</', $.tag_name, '>'),

    self_closing_tag: $ => seq('<', $.tag_name, attributes($), '/>'),

    start_component: $ => seq('<', $.component_name, attributes($), '>'),

    end_component: $ => seq('</', $.component_name, '>'),

    self_closing_component: $ => seq('<', $.component_name, attributes($), '/>'),

    start_slot: $ => seq('<:', alias($.tag_name, $.slot_name), attributes($), '>'),

    end_slot: $ => seq('</:', alias($.tag_name, $.slot_name), '>'),

    self_closing_slot: $ => seq('<:', alias($.tag_name, $.slot_name), attributes($), '/>'),

    expression: $ => seq(
      '{',
      optional(alias(repeat1($._expression_value), $.expression_value)),
      '}',
    ),

    // A nested brace pair, or a run of text between braces.
    _expression_value: $ => choice(
      seq(alias('{', 'left'), repeat($._expression_value), alias('}', 'right')),
      /[^{}]+/,
    ),

    special_attribute: $ => seq($.special_attribute_name, '=', $.expression),

    special_attribute_name: _ => choice(':let', ':for', ':key', ':stream', ':if'),

    attribute: $ => seq(
      $.attribute_name,
      optional(seq(
        '=',
        choice(
          alias(/[^\t-\r "'<=>{}]+/, $.attribute_value),
          $.quoted_attribute_value,
          $.expression,
        ),
      )),
    ),

    quoted_attribute_value: $ => choice(
      seq('\'', optional(alias(/[^']+/, $.attribute_value)), '\''),
      seq('"', optional(alias(/[^"]+/, $.attribute_value)), '"'),
    ),

    directive: $ => seq(
      choice('<%', '<%=', '<%%', '<%%='),
      choice($.expression_value, $.partial_expression_value, $.ending_expression_value),
      '%>',
    ),

    comment: $ => choice($._html_comment, $._bang_comment, $._hash_comment),

    _html_comment: _ => seq('<!--', repeat(/[^-]+|-/), '-->'),

    _bang_comment: _ => seq('<%!--', repeat(/[^-]+|-/), '--%>'),

    _hash_comment: $ => seq('<%#', repeat($._code), '%>'),

    expression_value: $ => repeat1($._code),

    partial_expression_value: $ => seq(
      repeat($._code),
      choice('do', 'catch', 'rescue', 'after', 'else', '->'),
      optional(seq(HASH, repeat($._code))),
    ),

    ending_expression_value: $ => seq(/end[)\]}]*/, repeat($._code)),

    component_name: $ => choice(
      seq($.module, optional(seq(DOT, $.function))),
      seq(DOT, $.function),
    ),

    module: _ => new RegExp(`[A-Z]${IDENTIFIER_CHAR}*(\\.[A-Z]${IDENTIFIER_CHAR}*)*`),

    function: _ => new RegExp(`[a-z]${IDENTIFIER_CHAR}*`),

    // A run of code up to white space or a percent sign, or that sign alone.
    // White space between code is skipped like anywhere else: a token that
    // took in the blanks before it would start at them only in the states
    // where code may follow (not after a block keyword, nor in error
    // recovery), and a reparse reusing it in the other kind of state would
    // place it differently from a fresh parse.
    _code: _ => /%|[^%\t-\r ]+/,

    tag_name: _ => new RegExp(`[a-z]${TAG_CHAR}*`),

    attribute_name: _ => new RegExp(`[^\\t-\\r "'/<=>{}:]${ATTRIBUTE_CHAR}*`),

    text: _ => /[^<>{}&\t-\r ]([^<>{}&]*[^<>{}&\t-\r ])?/,

    entity: _ => /&([A-Za-z]{1,30}|#[0-9]{1,5}|#[xX][0-9a-fA-F]{1,6});?/,
  },
});
