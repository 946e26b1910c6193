// Snakemake: Python with workflow statements (rules, checkpoints, rule
// imports and inheritance, modules, global directives and handlers) whose
// parameters are Python expressions, and with wildcards in the strings of
// rule directives.
//
// The Python rules come from the Python grammar; the workflow rules are
// numbered after them, in the order written.

const python = require('../python/grammar');
const older = require('../python/older_forms');
const {commaSep1, withRuleSlots} = require('../python/common');

// The directive keywords of each row of the directive table.
const GLOBAL_DIRECTIVES = [
  'configfile', 'container', 'envvars', 'include', 'pepfile', 'pepschema', 'scattergather',
  'version', 'wildcard_constraints', 'workdir',
];
const GLOBAL_HANDLERS = ['onerror', 'onstart', 'onsuccess'];
const RULE_DIRECTIVES_WILDCARD_DEFINITIONS = ['benchmark', 'conda', 'input', 'log', 'output'];
const RULE_DIRECTIVES_WILDCARD_INTERPOLATIONS = ['message', 'notebook', 'script', 'shell'];
const RULE_DIRECTIVES = [
  'cache', 'container', 'cwl', 'default_target', 'envmodules', 'group', 'handover',
  'localrule', 'name', 'params', 'priority', 'resources', 'retries', 'shadow', 'singularity',
  'template_engine', 'threads', 'wildcard_constraints', 'wrapper',
];
const MODULE_DIRECTIVES = ['config', 'meta_wrapper', 'prefix', 'skip_validation', 'snakefile'];

// Binding of ":=" and "as": both below "or", "as" above ":=".
const PREC_NAMED = 0;
const PREC_AS = 1;

// A keyword, a colon and what follows it.
function directive(keywords, rest) {
  const keyword = keywords.length === 1 ? keywords[0] : choice(...keywords);
  return seq(field('name', keyword), ':', rest);
}

module.exports = grammar(withRuleSlots(python, {type_parameters: ['type_parameter']}), {
  name: 'snakemake',

  externals: ($, previous) => [
    ...previous,
    $._ALLOW_WC_DEF,
    $._ALLOW_WC_INTERP,
    $._DISALLOW_WC,
    $._WILDCARD_DEF_OPEN,
    $._WILDCARD_INTERP_OPEN,
    // Never produced: its validity tells the scanner that a directive
    // parameter may begin here, which keeps line ends out of the list.
    $._IN_DIRECTIVE_PARAMETERS,
  ],

  conflicts: $ => [
    [$.primary_expression, $.pattern],
    [$.primary_expression, $.list_splat_pattern],
    [$.tuple, $.tuple_pattern],
    [$.list, $.list_pattern],
    [$.with_item, $._collection_elements],
    [$.print_statement, $.primary_expression],
    [$.type_alias_statement, $.primary_expression],
  ],

  supertypes: $ => [
    $.expression,
    $.primary_expression,
    $.pattern,
    $.parameter,
  ],

  rules: {
    import_statement: older.import_statement,

    import_from_statement: older.import_from_statement,

    expression_statement: older.expression_statement,

    _compound_statement: $ => choice(
      $.if_statement,
      $.for_statement,
      $.while_statement,
      $.try_statement,
      $.with_statement,
      $.function_definition,
      $.class_definition,
      $.decorated_definition,
      $.match_statement,
      $._compound_directive,
      $.rule_definition,
      $.checkpoint_definition,
      $.rule_import,
      $.rule_inheritance,
      $.module_definition,
    ),

    try_statement: $ => seq(
      'try',
      ':',
      field('body', $._suite),
      repeat($.except_clause),
      optional($.else_clause),
      optional($.finally_clause),
    ),

    // The star of an exception group is a token of its own, preferred to
    // the star of an expression right after "except".
    except_clause: $ => seq(
      'except',
      optional(token(prec(1, '*'))),
      optional(seq(
        field('value', $.expression),
        repeat(seq(',', field('value', $.expression))),
      )),
      ':',
      $._suite,
    ),

    function_definition: older.function_definition,
    list_splat: older.list_splat,
    dictionary_splat: older.dictionary_splat,

    type_alias_statement: $ => prec.dynamic(1, seq(
      'type',
      field('left', $.type),
      '=',
      field('right', $.type),
    )),

    class_definition: older.class_definition,
    type_parameter: older.type_parameter,
    argument_list: older.argument_list,
    _as_pattern: older._as_pattern,
    keyword_pattern: older.keyword_pattern,
    list_splat_pattern: older.list_splat_pattern,
    dictionary_splat_pattern: older.dictionary_splat_pattern,
    typed_parameter: older.typed_parameter,

    // The value of ":=" takes a following "as" (x := y as z names the
    // as_pattern), while "if" ends it.
    named_expression: $ => prec(PREC_NAMED, seq(
      field('name', $._named_expression_lhs),
      ':=',
      field('value', $.expression),
    )),

    as_pattern: $ => prec.left(PREC_AS, seq(
      $.expression,
      'as',
      field('alias', alias($.expression, $.as_pattern_target)),
    )),

    generic_type: $ => prec(1, seq(
      choice($.identifier, alias('type', $.identifier)),
      $.type_parameter,
    )),

    list_comprehension: older.list_comprehension,
    dictionary_comprehension: older.dictionary_comprehension,
    set_comprehension: older.set_comprehension,
    generator_expression: older.generator_expression,

    string: $ => seq(
      $.string_start,
      repeat(choice($.interpolation, $.string_content, $.wildcard)),
      $.string_end,
    ),

    format_specifier: older.format_specifier,

    keyword_identifier: $ => choice(
      prec(-3, alias(choice('print', 'exec', 'async', 'await', 'match'), $.identifier)),
      alias('type', $.identifier),
    ),

    // Workflow statements

    _compound_directive: $ => choice(
      alias($._global_directive, $.directive),
      alias($._global_handler, $.directive),
      alias($._localrules_directive, $.directive),
      alias($._ruleorder_directive, $.directive),
    ),

    _global_directive: $ => directive(GLOBAL_DIRECTIVES,
      field('arguments', $._directive_parameters_wc_none)),

    _global_handler: $ => directive(GLOBAL_HANDLERS, field('body', $._suite)),

    _localrules_directive: $ => directive(['localrules'],
      field('arguments', $._directive_parameters_identifiers)),

    _ruleorder_directive: $ => directive(['ruleorder'],
      field('arguments', $._directive_parameters_ruleorder)),

    rule_definition: $ => seq(
      'rule',
      optional(field('name', $.identifier)),
      ':',
      field('body', $._rule_suite),
    ),

    checkpoint_definition: $ => seq(
      'checkpoint',
      optional(field('name', $.identifier)),
      ':',
      field('body', $._rule_suite),
    ),

    _rule_suite: $ => choice(
      seq($._indent, $.rule_body),
      $._newline,
    ),

    // Without a "with" part the statement takes no line end of its own.
    rule_import: $ => prec.right(seq(
      'use',
      'rule',
      choice($.rule_import_list, $.wildcard_import),
      'from',
      field('module_name', $.identifier),
      optional(seq('exclude', $.rule_exclude_list)),
      optional(seq(
        'as',
        field('alias', alias($._rule_import_as_pattern_target, $.as_pattern_target)),
      )),
      optional(seq('with', ':', field('body', $._rule_suite))),
    )),

    rule_import_list: $ => choice(
      seq(commaSep1($.identifier), optional(',')),
      seq('(', commaSep1($.identifier), optional(','), ')'),
    ),

    rule_exclude_list: $ => prec.right(seq(
      commaSep1($.identifier),
      optional(','),
    )),

    rule_inheritance: $ => seq(
      'use',
      'rule',
      field('name', $.identifier),
      'as',
      field('alias', alias($.identifier, $.as_pattern_target)),
      'with',
      ':',
      field('body', $._rule_suite),
    ),

    rule_body: $ => seq(
      repeat(choice(
        $._docstring,
        alias($._rule_directive_wc_def, $.directive),
        alias($._rule_directive_wc_interp, $.directive),
        alias($._rule_directive, $.directive),
        alias($._run_directive, $.directive),
      )),
      $._dedent,
    ),

    _rule_directive_wc_def: $ => directive(RULE_DIRECTIVES_WILDCARD_DEFINITIONS,
      field('arguments', $._directive_parameters_wc_def)),

    _rule_directive_wc_interp: $ => directive(RULE_DIRECTIVES_WILDCARD_INTERPOLATIONS,
      field('arguments', $._directive_parameters_wc_interp)),

    _rule_directive: $ => directive(RULE_DIRECTIVES,
      field('arguments', $._directive_parameters_wc_none)),

    _run_directive: $ => directive(['run'], field('body', $._suite)),

    _docstring: $ => seq(
      choice($.string, $.concatenated_string),
      $._newline,
    ),

    module_definition: $ => seq(
      'module',
      field('name', $.identifier),
      ':',
      field('body', $.module_body),
    ),

    module_body: $ => choice(
      $._newline,
      seq(
        $._indent,
        repeat(choice($._docstring, alias($._module_directive, $.directive))),
        $._dedent,
      ),
    ),

    _module_directive: $ => directive(MODULE_DIRECTIVES,
      field('arguments', $._directive_parameters_wc_none)),

    // Parameter lists: on the header line (ending with its line end, or
    // continued in a block after a comma), or in a block of their own,
    // whose indent stays outside the list.

    _directive_parameters_wc_none: $ => choice(
      alias($._directive_parameter_line, $.directive_parameters),
      seq($._indent, alias($._directive_parameter_block, $.directive_parameters)),
    ),

    _directive_parameters_wc_def: $ => seq(
      $._ALLOW_WC_DEF,
      $._directive_parameters_wc_none,
      $._DISALLOW_WC,
    ),

    _directive_parameters_wc_interp: $ => seq(
      $._ALLOW_WC_INTERP,
      $._directive_parameters_wc_none,
      $._DISALLOW_WC,
    ),

    _directive_parameters_identifiers: $ => choice(
      alias($._directive_identifier_line, $.directive_parameters),
      seq($._indent, alias($._directive_identifier_block, $.directive_parameters)),
    ),

    _directive_parameters_ruleorder: $ => alias($._ruleorder_chain, $.directive_parameters),

    _directive_parameter: $ => choice(
      $.expression,
      $.keyword_argument,
      $.list_splat,
      $.dictionary_splat,
      $._IN_DIRECTIVE_PARAMETERS,
    ),

    _directive_parameter_line: $ => choice(
      seq(commaSep1($._directive_parameter), optional(','), $._newline),
      $._newline,
      seq(
        commaSep1($._directive_parameter),
        ',',
        $._indent,
        commaSep1($._directive_parameter),
        optional(','),
        $._dedent,
      ),
    ),

    _directive_parameter_block: $ => seq(
      commaSep1($._directive_parameter),
      optional(','),
      $._dedent,
    ),

    _directive_identifier_line: $ => choice(
      seq(commaSep1(choice($.identifier, $._IN_DIRECTIVE_PARAMETERS)), optional(','), $._newline),
      $._newline,
      seq(
        commaSep1(choice($.identifier, $._IN_DIRECTIVE_PARAMETERS)),
        ',',
        $._indent,
        commaSep1(choice($.identifier, $._IN_DIRECTIVE_PARAMETERS)),
        optional(','),
        $._dedent,
      ),
    ),

    _directive_identifier_block: $ => seq(
      commaSep1(choice($.identifier, $._IN_DIRECTIVE_PARAMETERS)),
      optional(','),
      $._dedent,
    ),

    _ruleorder_chain: $ => seq(
      $.identifier,
      repeat(seq('>', $.identifier)),
    ),

    // The alias of a rule import: a name pattern in which "*" stands for
    // the imported rule's name.
    _rule_import_as_pattern_target: _ => /[*_\p{XID_Start}][*\p{XID_Continue}]*/,

    // Wildcards: "{name}" or "{name,constraint}" where files are defined,
    // "{name}" or "{name:q}" where commands are run.

    flag: _ => prec.left('q'),

    wildcard: $ => choice(
      $._wildcard_definition,
      $._wildcard_interpolation,
    ),

    _wildcard_definition: $ => seq(
      $._WILDCARD_DEF_OPEN,
      '{',
      $.identifier,
      optional(seq(',', $.constraint)),
      '}',
    ),

    _wildcard_interpolation: $ => seq(
      $._WILDCARD_INTERP_OPEN,
      '{',
      choice($.identifier, $.attribute, $.subscript),
      optional(seq(':', $.flag)),
      '}',
    ),

    constraint: _ => /([^{}]|\{[0-9]+\})+/,
  },
});
