// Makefiles. No external scanner: line ends, recipe prefixes, shell text,
// raw define bodies and continuations are all tokens of the generated
// lexers, told apart by where they are valid and by the precedences below.

const FUNCTIONS = [
  'subst', 'patsubst', 'strip', 'findstring', 'filter', 'filter-out', 'sort',
  'word', 'words', 'wordlist', 'firstword', 'lastword', 'dir', 'notdir',
  'suffix', 'basename', 'addsuffix', 'addprefix', 'join', 'wildcard',
  'realpath', 'abspath', 'error', 'warning', 'info', 'origin', 'flavor',
  'foreach', 'if', 'or', 'and', 'call', 'eval', 'file', 'value',
];

// Statement end, blank run and continuation: all must follow the previous
// token directly.
const NL = token.immediate(/[\r\n]+/);
const WS = token.immediate(/[\t ]+/);
const SPLIT = token.immediate(/\\(\r\n|\r|\n)/);

// Automatic-variable names and recipe prefixes are taken alone, before any
// longer word or text.
const single = (c) => token(prec(1, c));
const singleImmediate = (c) => token.immediate(prec(1, c));

const AUTOMATIC = ['@', '%', '<', '?', '^', '+', '/', '*'];

const ASSIGN = () => choice('=', ':=', '::=', '?=', '+=');

module.exports = grammar({
  name: 'make',

  word: $ => $.word,

  extras: $ => [/[\t\n\r ]/, /\\(\r\n|\r|\n)/, $.comment],

  inline: $ => [$._primary],

  rules: {
    makefile: $ => repeat($._thing),

    _thing: $ => choice(
      $.rule,
      $._variable_definition,
      $._directive,
      seq($._function, NL),
    ),

    _variable_definition: $ => choice(
      $.VPATH_assignment,
      $.RECIPEPREFIX_assignment,
      $.variable_assignment,
      $.shell_assignment,
      $.define_directive,
    ),

    _directive: $ => choice(
      $.include_directive,
      $.vpath_directive,
      $.export_directive,
      $.unexport_directive,
      $.override_directive,
      $.undefine_directive,
      $.private_directive,
      $.conditional,
    ),

    rule: $ => choice($._ordinary_rule, $._static_pattern_rule),

    _ordinary_rule: $ => seq(
      alias($.list, $.targets),
      choice(':', '&:', '::'),
      optional(WS),
      optional($._normal_prerequisites),
      optional(seq('|', field('order_only', alias($.list, $.prerequisites)))),
      choice(NL, $.recipe),
    ),

    _normal_prerequisites: $ => field('normal', alias($.list, $.prerequisites)),

    _static_pattern_rule: $ => seq(
      alias($.list, $.targets),
      ':',
      optional(WS),
      field('target', alias($.list, $.pattern_list)),
      ':',
      optional(WS),
      optional(field('prerequisite', alias($.list, $.pattern_list))),
      choice(NL, $.recipe),
    ),

    // A conditional right after a rule head belongs to the rule's recipe.
    recipe: $ => prec.right(1, choice(
      seq($._attached_recipe_line, NL, repeat(choice($._prefixed_recipe_line, $.conditional))),
      seq(NL, repeat1(choice($._prefixed_recipe_line, $.conditional))),
    )),

    _attached_recipe_line: $ => seq(';', optional($.recipe_line)),

    _prefixed_recipe_line: $ => seq($._recipeprefix, optional($.recipe_line), NL),

    recipe_line: $ => seq(
      optional(choice(single('@'), single('-'), single('+'))),
      optional(seq(
        $.shell_text,
        repeat(seq(optional($._recipeprefix), $.shell_text)),
        optional($._recipeprefix),
      )),
      alias($._shell_text_without_split, $.shell_text),
    ),

    shell_text: $ => seq($._shell_text_without_split, alias(SPLIT, '\\')),

    _shell_text_without_split: $ => {
      const piece = /([^\n\r$\\]|\\[^\n\r])+/;
      const item = choice(alias('$$', $.escape), $.escape, $._variable, $._function);
      return choice(
        seq(piece, repeat(seq(item, optional(piece)))),
        seq(item, repeat(seq(optional(piece), item)), optional(piece)),
      );
    },

    text: $ => {
      const piece = /([^\n\r$()\\]|\\\r\n|\\(.|\n|\r))+/;
      const item = choice(alias('$$', $.escape), $.escape, $._variable, $._function);
      return choice(
        seq(piece, repeat(seq(item, optional(piece)))),
        seq(item, repeat(seq(optional(piece), item)), optional(piece)),
      );
    },

    _shell_command: $ => alias($.text, $.shell_command),

    variable_assignment: $ => seq(
      optional(seq(field('target_or_pattern', $.list), ':', optional(WS))),
      field('name', $.word),
      optional(WS),
      field('operator', ASSIGN()),
      optional(WS),
      optional(field('value', $.text)),
      NL,
    ),

    shell_assignment: $ => seq(
      field('name', $.word),
      optional(WS),
      field('operator', '!='),
      optional(WS),
      field('value', $._shell_command),
      NL,
    ),

    VPATH_assignment: $ => seq(
      field('name', 'VPATH'),
      optional(WS),
      field('operator', ASSIGN()),
      field('value', $.paths),
      NL,
    ),

    RECIPEPREFIX_assignment: $ => seq(
      field('name', '.RECIPEPREFIX'),
      optional(WS),
      field('operator', ASSIGN()),
      field('value', $.text),
      NL,
    ),

    define_directive: $ => seq(
      'define',
      field('name', $.word),
      optional(WS),
      optional(field('operator', ASSIGN())),
      optional(WS),
      NL,
      optional(field('value', alias(repeat1($._rawline), $.raw_text))),
      token(prec(1, 'endef')),
      NL,
    ),

    include_directive: $ => seq(
      choice('include', 'sinclude', '-include'),
      field('filenames', $.list),
      NL,
    ),

    vpath_directive: $ => seq(
      'vpath',
      optional(seq(field('pattern', $.word), optional(field('directories', $.paths)))),
      NL,
    ),

    export_directive: $ => seq('export', choice(
      NL,
      seq(field('variables', $.list), NL),
      $.variable_assignment,
    )),

    unexport_directive: $ => seq('unexport', optional(field('variables', $.list)), NL),

    override_directive: $ => seq('override', choice(
      $.variable_assignment,
      $.define_directive,
      $.undefine_directive,
    )),

    undefine_directive: $ => seq('undefine', field('variable', $.word), NL),

    private_directive: $ => seq('private', $.variable_assignment),

    conditional: $ => seq(
      field('condition', $._conditional_directives),
      optional(field('consequence', $._conditional_consequence)),
      repeat($.elsif_directive),
      optional($.else_directive),
      'endif',
      NL,
    ),

    _conditional_directives: $ => choice(
      $.ifeq_directive,
      $.ifneq_directive,
      $.ifdef_directive,
      $.ifndef_directive,
    ),

    _conditional_consequence: $ => repeat1(choice($._thing, $._prefixed_recipe_line)),

    elsif_directive: $ => seq(
      'else',
      field('condition', $._conditional_directives),
      optional(field('consequence', $._conditional_consequence)),
    ),

    else_directive: $ => seq(
      'else',
      NL,
      optional(field('consequence', $._conditional_consequence)),
    ),

    ifeq_directive: $ => seq('ifeq', $._conditional_args_cmp, NL),

    ifneq_directive: $ => seq('ifneq', $._conditional_args_cmp, NL),

    _conditional_args_cmp: $ => choice(
      seq(
        '(',
        optional(field('arg0', $._primary)),
        ',',
        optional(field('arg1', $._primary)),
        ')',
      ),
      seq(field('arg0', $._primary), field('arg1', $._primary)),
    ),

    ifdef_directive: $ => seq('ifdef', field('variable', $._primary), NL),

    ifndef_directive: $ => seq('ifndef', field('variable', $._primary), NL),

    _variable: $ => choice($.variable_reference, $.substitution_reference, $.automatic_variable),

    _function: $ => choice($.function_call, $.shell_function),

    variable_reference: $ => seq(
      choice('$', '$$'),
      choice(
        alias(token.immediate(/[^\n]/), $.word),
        seq(token.immediate('('), $._primary, ')'),
        seq(token.immediate('{'), $._primary, '}'),
      ),
    ),

    substitution_reference: $ => {
      const body = [
        field('text', $._primary),
        ':',
        field('pattern', $._primary),
        '=',
        field('replacement', $._primary),
      ];
      return seq(
        choice('$', '$$'),
        choice(
          seq(token.immediate('('), ...body, ')'),
          seq(token.immediate('{'), ...body, '}'),
        ),
      );
    },

    automatic_variable: $ => {
      const name = choice(...AUTOMATIC.map(single));
      const suffix = optional(choice(token.immediate('D'), token.immediate('F')));
      return seq(
        choice('$', '$$'),
        choice(
          choice(...AUTOMATIC.map(singleImmediate)),
          seq(token.immediate('('), name, suffix, ')'),
          seq(token.immediate('{'), name, suffix, '}'),
        ),
      );
    },

    function_call: $ => seq(
      choice('$', '$$'),
      token.immediate('('),
      field('function', choice(...FUNCTIONS.map((f) => token.immediate(f)))),
      optional(WS),
      $.arguments,
      ')',
    ),

    arguments: $ => seq(
      field('argument', $.text),
      repeat(seq(',', field('argument', $.text))),
    ),

    shell_function: $ => seq(
      choice('$', '$$'),
      token.immediate('('),
      field('function', 'shell'),
      optional(WS),
      $._shell_command,
      ')',
    ),

    list: $ => prec.right(seq(
      $._primary,
      repeat(seq(choice(WS, alias(SPLIT, '\\')), $._primary)),
      optional(WS),
    )),

    paths: $ => seq(
      $._primary,
      repeat(seq(choice(token.immediate(':'), token.immediate(';')), $._primary)),
    ),

    concatenation: $ => prec.right(seq($._primary, repeat1(prec.left($._primary)))),

    string: $ => field('string', choice(
      seq('"', optional($._string), '"'),
      seq('\'', optional($._string), '\''),
    )),

    _string: $ => repeat1(choice(
      token(prec(-1, /([^\n\r"'$\\]|\\[^\n\r])+/)),
      $._variable,
      $._function,
    )),

    archive: $ => seq(
      field('archive', $.word),
      token.immediate('('),
      field('members', $.list),
      token.immediate(')'),
    ),

    _primary: $ => choice(
      $.word,
      $.archive,
      $._variable,
      $._function,
      $.concatenation,
      $.string,
    ),

    _recipeprefix: () => /\t/,

    _rawline: () => /[^\n]*[\r\n]+/,

    escape: () => '//',

    word: () => token(repeat1(choice(
      /[%*+\-./0-9?@A-Z_a-z]/,
      /\\[!"#$&'()*,;<>?E\[\\\]^`abfnrtv{|}~]/,
      /\\[0-9][0-9][0-9]/,
    ))),

    comment: () => token(prec(-1, /#[^\n]*/)),
  },
});
