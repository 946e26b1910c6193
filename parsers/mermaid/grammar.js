// Diagram sources: leading directives and blank lines, then one diagram of
// one of eight kinds (sequence, class, state, gantt, pie, flowchart,
// entity-relationship, mindmap). The header decides the kind; every later
// parse state allows only that kind's tokens, so each kind lexes names with
// its own word token.
//
// Most keywords match in any letter case and outrank every word and text
// token, so a keyword is taken as soon as it is complete.

const KEYWORD = 1;

// The pattern of a text whose lower-case letters match either case, while
// upper-case letters, digits, blanks and punctuation match only themselves.
function caseFree(text) {
  const pattern = text.split('').map(c => {
    if (c >= 'a' && c <= 'z') return `[${c}${c.toUpperCase()}]`;
    return c.replace(/[.*+?^${}()|[\]\\\/-]/g, '\\$&');
  }).join('');
  return token(prec(KEYWORD, new RegExp(pattern)));
}

// A case-free keyword, shown under its text as written here.
function kw(text) {
  return alias(caseFree(text), text);
}

module.exports = grammar({
  name: 'mermaid',

  extras: $ => [$._whitespace, $.comment],

  supertypes: $ => [
    $._direction,
    $._sequence_stmt,
    $._class_stmt,
    $._class_reltype,
    $._class_linetype,
    $._state_stmt,
    $._state_annotation,
    $._gantt_stmt,
    $._pie_stmt,
    $._flowchart_direction,
    $._flow_stmt,
    $._flow_link,
    $._flow_vertex_kind,
    $._er_stmt,
    $._er_cardinarity,
    $._er_reltype,
    $._er_attribute_key_type,
  ],

  rules: {
    source_file: $ => seq(
      repeat(choice($.directive, $._newline)),
      choice(
        $.diagram_sequence,
        $.diagram_class,
        $.diagram_state,
        $.diagram_gantt,
        $.diagram_pie,
        $.diagram_flow,
        $.diagram_er,
        $.diagram_mindmap,
      ),
    ),

    directive: $ => seq('%%{', $.type_directive, $.arg_directive),

    arg_directive: _ => /[^%]*\}%%/,

    // Sequence diagrams.

    diagram_sequence: $ => seq(kw('sequenceDiagram'), repeat(choice($._newline, $._sequence_stmt))),

    _sequence_stmt: $ => choice(
      $.sequence_stmt_participant,
      $.sequence_stmt_actor,
      $.sequence_stmt_signal,
      $.sequence_stmt_autonumber,
      $.sequence_stmt_activate,
      $.sequence_stmt_deactivate,
      $.sequence_stmt_note,
      $.sequence_stmt_links,
      $.sequence_stmt_link,
      $.sequence_stmt_properties,
      $.sequence_stmt_details,
      $.sequence_stmt_title,
      $.sequence_stmt_loop,
      $.sequence_stmt_rect,
      $.sequence_stmt_opt,
      $.sequence_stmt_alt,
      $.sequence_stmt_par,
    ),

    _sequence_participant_type: _ => choice(kw('participant'), kw('actor')),

    sequence_stmt_participant: $ => seq(
      $._sequence_participant_type,
      $.sequence_actor,
      optional(seq(kw('as'), alias($._sequence_rest_text, $.sequence_alias))),
      $._newline,
    ),

    sequence_stmt_actor: $ => seq(
      kw('sequence_actor'),
      $.sequence_actor,
      optional(seq(kw('as'), alias($._sequence_rest_text, $.sequence_alias))),
      $._newline,
    ),

    sequence_actor: $ => repeat1($._sequence_actor_word),

    sequence_stmt_signal: $ => seq(
      $.sequence_actor,
      $.sequence_signal_type,
      optional(choice($.sequence_signal_plus_sign, $.sequence_signal_minus_sign)),
      $.sequence_actor,
      ':',
      $.sequence_text,
      $._newline,
    ),

    sequence_signal_type: $ => choice(
      $.solid_arrow,
      $.dotted_arrow,
      $.solid_open_arrow,
      $.dotted_open_arrow,
      $.solid_cross,
      $.dotted_cross,
      $.solid_point,
      $.dotted_point,
    ),

    sequence_text: $ => $._sequence_rest_text,

    sequence_stmt_autonumber: _ => kw('autonumber'),

    sequence_stmt_activate: $ => seq(kw('activate'), $.sequence_actor, $._newline),

    sequence_stmt_deactivate: $ => seq(kw('deactivate'), $.sequence_actor, $._newline),

    sequence_stmt_note: $ => seq(
      kw('note '),
      choice(
        seq($.sequence_note_placement, $.sequence_actor),
        seq(kw('over'), $.sequence_actor, optional(seq(',', $.sequence_actor))),
      ),
      ':',
      $.sequence_text,
      $._newline,
    ),

    sequence_stmt_links: $ => seq(kw('links'), $.sequence_actor, ':', $.sequence_text),

    sequence_stmt_link: $ => seq(kw('link'), $.sequence_actor, ':', $.sequence_text),

    sequence_stmt_properties: $ => seq(kw('properties'), $.sequence_actor, ':', $.sequence_text),

    sequence_stmt_details: $ => seq(kw('details'), $.sequence_actor, ':', $.sequence_text),

    sequence_note_placement: $ => choice($.note_placement_left, $.note_placement_right),

    sequence_stmt_title: $ => seq(
      kw('title'), ':', alias($._sequence_rest_text, $.title), $._newline,
    ),

    sequence_stmt_loop: $ => seq(
      kw('loop'), $.sequence_text, $._newline,
      optional(alias($._sequence_subdocument, $.sequence_stmt_loop_inner)),
      kw('end'),
    ),

    sequence_stmt_rect: $ => seq(
      kw('rect'), $.sequence_text, $._newline,
      optional(alias($._sequence_subdocument, $.sequence_stmt_rect_inner)),
      kw('end'),
    ),

    sequence_stmt_opt: $ => seq(
      kw('opt'), $.sequence_text, $._newline,
      optional(alias($._sequence_subdocument, $.sequence_stmt_opt_inner)),
      kw('end'),
    ),

    _sequence_subdocument: $ => repeat1(choice($._newline, $._sequence_stmt)),

    sequence_stmt_alt: $ => seq(
      kw('alt'), $.sequence_text, $._newline,
      alias($._sequence_subdocument, $.sequence_stmt_alt_branch),
      repeat(seq(kw('else'), alias($._sequence_subdocument, $.sequence_stmt_alt_branch))),
      kw('end'),
    ),

    sequence_stmt_par: $ => seq(
      kw('par'), optional($.sequence_text), $._newline,
      alias($._sequence_subdocument, $.sequence_stmt_alt_branch),
      repeat(seq(
        kw('and'), optional($.sequence_text), $._newline,
        alias($._sequence_subdocument, $.sequence_stmt_alt_branch),
      )),
      kw('end'),
    ),

    // Class diagrams.

    diagram_class: $ => seq(
      choice(kw('classDiagram-v2'), kw('classDiagram')),
      $._newline,
      $._class_stmt,
      repeat(seq($._newline, $._class_stmt)),
      optional($._newline),
    ),

    _class_stmt: $ => choice(
      $.class_stmt_relation,
      $.class_stmt_class,
      $.class_stmt_method,
      $.class_stmt_annotation,
    ),

    class_stmt_relation: $ => seq(
      $.class_name,
      optional($.cardinality),
      $.class_relation,
      optional($.cardinality),
      $.class_name,
      optional(seq(':', optional($.class_label))),
    ),

    class_name: $ => seq($.class_name_body, optional($.class_generics)),

    class_name_body: $ => seq(repeat($._class_name), choice($._class_name, $._bquote_string)),

    class_generics: $ => seq('~', alias(/[^~]+/, $.class_name), '~'),

    class_relation: $ => seq(
      optional($._class_reltype),
      $._class_linetype,
      optional($._class_reltype),
    ),

    _class_reltype: $ => choice(
      $.class_reltype_extension,
      $.class_reltype_composition,
      $.class_reltype_dependency,
      $.class_reltype_aggregation,
    ),

    _class_linetype: $ => choice($.class_linetype_solid, $.class_linetype_dotted),

    class_stmt_class: $ => seq(
      'class',
      $.class_name,
      optional(seq(':::', alias($._alpha_num_token, $.class_style_name))),
      optional(seq(
        '{',
        optional($._newline),
        choice($.class_method_line, $.class_annotation_line),
        repeat(seq($._newline, choice($.class_method_line, $.class_annotation_line))),
        optional($._newline),
        '}',
      )),
    ),

    class_method_line: $ => seq(
      optional(choice(
        alias('~', $.class_visibility_internal),
        alias('+', $.class_visibility_public),
        alias('-', $.class_visibility_private),
        alias('#', $.class_visibility_protected),
      )),
      repeat1(choice($._alpha_num_token, '(', ')')),
      optional(choice(
        alias('*', $.class_classifier_abstract),
        alias('$', $.class_classifier_static),
      )),
    ),

    class_annotation_line: $ => seq('<<', alias($._alpha_num_token, $.annotation), '>>'),

    class_stmt_method: $ => seq($.class_name, ':', $.class_method_line),

    class_stmt_annotation: $ => seq(
      '<<', alias($._alpha_num_token, $.annotation), '>>', $.class_name,
    ),

    // State diagrams.

    diagram_state: $ => seq(
      choice(kw('stateDiagram'), kw('stateDiagram-v2')),
      optional($._newline),
      $._state_stmt,
      repeat(seq($._newline, $._state_stmt)),
      optional($._newline),
    ),

    _state_stmt: $ => choice(
      $.state_stmt_simple,
      $.state_stmt_arrow,
      $.state_stmt_composite,
      $.state_stmt_annotation,
      $.state_stmt_hide_empty_description,
      $.state_note,
      $.state_division,
      $._direction,
    ),

    state_stmt_simple: $ => choice(
      seq($.state_name, optional(seq(':', $.state_description))),
      seq(kw('state '), $.state_alias),
    ),

    state_stmt_arrow: $ => seq(
      $.state_name, $.state_arrow, $.state_name,
      optional(seq(':', $.state_description)),
    ),

    state_stmt_composite: $ => seq(
      kw('state '),
      choice($.state_alias, $.state_name),
      optional(seq(kw('as'), $.state_id)),
      $.state_composite_body,
    ),

    state_composite_body: $ => seq(
      '{',
      optional($._newline),
      $._state_stmt,
      repeat(seq(optional($._newline), $._state_stmt)),
      optional($._newline),
      '}',
    ),

    state_stmt_annotation: $ => seq(kw('state '), $.state_name, $._state_annotation),

    state_alias: $ => seq(alias($.cardinality, $.state_description), kw('as'), $.state_id),

    state_stmt_hide_empty_description: $ => $.state_hide_empty_description,

    _state_annotation: $ => choice(
      $.state_annotation_fork,
      $.state_annotation_join,
      $.state_annotation_choice,
    ),

    state_note: $ => seq(
      kw('note '),
      $.state_note_placement,
      $.state_name,
      ':',
      optional(alias($.state_description, $.note_content)),
    ),

    state_note_placement: $ => choice($.note_placement_left, $.note_placement_right),

    _direction: $ => choice($.direction_tb, $.direction_bt, $.direction_rl, $.direction_lr),

    // Gantt charts.

    diagram_gantt: $ => seq(kw('gantt'), $._newline, repeat(choice($._gantt_stmt, $._newline))),

    _gantt_stmt: $ => choice(
      $.gantt_stmt_dateformat,
      $.gantt_stmt_inclusiveenddates,
      $.gantt_stmt_topaxis,
      $.gantt_stmt_axisformat,
      $.gantt_stmt_includes,
      $.gantt_stmt_excludes,
      $.gantt_stmt_todaymarker,
      $.gantt_stmt_title,
      $.gantt_stmt_section,
      $.gantt_stmt_task,
    ),

    gantt_stmt_dateformat: $ => seq(kw('dateformat'), $.gantt_date_format),
    gantt_stmt_inclusiveenddates: $ => seq(
      kw('inclusiveenddates'), alias($.gantt_date_format, $.gantt_end_dates),
    ),
    gantt_stmt_topaxis: $ => seq(kw('topaxis'), alias($.gantt_date_format, $.gantt_top_axis)),
    gantt_stmt_axisformat: $ => seq(
      kw('axisformat'), alias($.gantt_date_format, $.gantt_axis_format),
    ),
    gantt_stmt_includes: $ => seq(kw('includes'), alias($.gantt_date_format, $.gantt_includes)),
    gantt_stmt_excludes: $ => seq(kw('excludes'), alias($.gantt_date_format, $.gantt_excludes)),
    gantt_stmt_todaymarker: $ => seq(
      kw('todaymarker'), alias($.gantt_date_format, $.gantt_today_marker),
    ),
    gantt_stmt_title: $ => seq(kw('title'), alias($.gantt_date_format, $.gantt_title)),
    gantt_stmt_section: $ => seq(kw('section'), alias($.gantt_date_format, $.gantt_section)),

    gantt_stmt_task: $ => seq($.gantt_task_text, ':', $.gantt_task_data),

    // Pie charts.

    diagram_pie: $ => seq(kw('pie'), optional($.pie_showdata), repeat(choice($._newline, $._pie_stmt))),

    _pie_stmt: $ => choice($.pie_stmt_title, $.pie_stmt_element),

    pie_stmt_title: $ => seq(kw('title'), optional($.pie_title)),

    pie_stmt_element: $ => seq($.pie_label, ':', $.pie_value),

    // Flowcharts.

    diagram_flow: $ => seq(
      kw('flowchart'),
      choice($._flowchart_direction, $._newline),
      optional($._newline),
      $._flow_stmt,
      repeat(seq(choice(';', $._newline), $._flow_stmt)),
      optional(choice(';', $._newline)),
    ),

    _flowchart_direction: $ => choice(
      $.flowchart_direction_lr,
      $.flowchart_direction_rl,
      $.flowchart_direction_tb,
      $.flowchart_direction_bt,
    ),

    _flow_stmt: $ => choice($.flow_stmt_direction, $.flow_stmt_subgraph, $.flow_stmt_vertice),

    flow_stmt_direction: $ => seq(kw('direction'), $._flowchart_direction),

    flow_stmt_vertice: $ => seq($.flow_node, repeat(seq($._flow_link, $.flow_node))),

    flow_node: $ => seq($.flow_vertex, repeat(seq('&', $.flow_vertex))),

    _flow_link: $ => choice(
      $.flow_link_simplelink,
      $.flow_link_arrowtext,
      $.flow_link_middletext,
    ),

    flow_link_simplelink: $ => $.flow_link_arrow,

    flow_link_arrowtext: $ => seq($.flow_link_arrow, '|', $.flow_arrow_text, '|'),

    flow_link_middletext: $ => seq($.flow_link_arrow_start, $.flow_arrow_text, $.flow_link_arrow),

    flow_arrow_text: $ => repeat1($._alpha_num_token),

    flow_vertex_id: $ => $._alpha_num_token,

    flow_vertex: $ => seq($.flow_vertex_id, optional($._flow_vertex_kind)),

    _flow_vertex_kind: $ => choice(
      $.flow_vertex_square,
      $.flow_vertex_circle,
      $.flow_vertex_ellipse,
      $.flow_vertex_stadium,
      $.flow_vertex_subroutine,
      $.flow_vertex_rect,
      $.flow_vertex_cylinder,
      $.flow_vertex_round,
      $.flow_vertex_diamond,
      $.flow_vertex_hexagon,
      $.flow_vertex_odd,
      $.flow_vertex_trapezoid,
      $.flow_vertex_inv_trapezoid,
      $.flow_vertex_leanright,
      $.flow_vertex_leanleft,
    ),

    flow_vertex_square: $ => seq('[', $._flow_text, ']'),
    flow_vertex_circle: $ => seq('((', $._flow_text, '))'),
    flow_vertex_ellipse: $ => seq('(-', $._flow_text, '-)'),
    flow_vertex_stadium: $ => seq('([', $._flow_text, '])'),
    flow_vertex_subroutine: $ => seq('[[', $._flow_text, ']]'),
    flow_vertex_rect: $ => seq('[|', $._flow_text, '|]'),
    flow_vertex_cylinder: $ => seq('[(', $._flow_text, ')]'),
    flow_vertex_round: $ => seq('(', $._flow_text, ')'),
    flow_vertex_diamond: $ => seq('{', $._flow_text, '}'),
    flow_vertex_hexagon: $ => seq('{{', $._flow_text, '}}'),
    flow_vertex_odd: $ => seq('>', $._flow_text, ']'),
    flow_vertex_trapezoid: $ => seq('[/', $._flow_text, '\\]'),
    flow_vertex_inv_trapezoid: $ => seq('[\\', $._flow_text, '/]'),
    flow_vertex_leanright: $ => seq('[/', $._flow_text, '/]'),
    flow_vertex_leanleft: $ => seq('[\\', $._flow_text, '\\]'),

    _flow_text: $ => choice($.flow_text_literal, $.flow_text_quoted),

    flow_stmt_subgraph: $ => seq(
      'subgraph',
      optional(choice(
        $.flow_vertex_text,
        seq($.flow_vertex_id, '[', $.flow_vertex_text, ']'),
      )),
      choice(';', $._newline),
      optional($.flow_stmt_subgraph_inner),
      'end',
    ),

    flow_stmt_subgraph_inner: $ => repeat1(seq($._flow_stmt, choice(';', $._newline))),

    flow_vertex_text: $ => repeat1($._alpha_num_token),

    // Entity-relationship diagrams.

    diagram_er: $ => seq(
      kw('erdiagram'),
      optional($._newline),
      $._er_stmt,
      repeat(seq($._newline, $._er_stmt)),
      optional($._newline),
    ),

    _er_stmt: $ => choice($.er_stmt_entity, $.er_stmt_entity_block, $.er_stmt_entity_relation),

    er_stmt_entity: $ => $.er_entity_name,

    er_stmt_entity_relation: $ => seq(
      $.er_entity_name, $.er_relation, $.er_entity_name, ':', $.er_role,
    ),

    er_entity_name: $ => $._er_alphanum,

    er_relation: $ => seq($._er_cardinarity, $._er_reltype, $._er_cardinarity),

    _er_cardinarity: $ => choice(
      $.er_cardinarity_zero_or_one,
      $.er_cardinarity_only_one,
      $.er_cardinarity_zero_or_more,
      $.er_cardinarity_one_or_more,
    ),

    _er_reltype: $ => choice($.er_reltype_identifying, $.er_reltype_non_identifying),

    er_role: $ => choice($._er_alphanum, $._er_word),

    er_stmt_entity_block: $ => seq(
      $.er_entity_name, '{', $._newline, optional($.er_stmt_entity_block_inner), '}',
    ),

    er_stmt_entity_block_inner: $ => repeat1($.er_attribute),

    er_attribute: $ => seq(
      $.er_attribute_type,
      $.er_attribute_name,
      optional($._er_attribute_key_type),
      optional($.er_attribute_comment),
      $._newline,
    ),

    er_attribute_type: $ => $._er_alphanum,

    er_attribute_name: $ => $._er_alphanum,

    _er_attribute_key_type: $ => choice(
      $.er_attribute_key_type_pk,
      $.er_attribute_key_type_fk,
    ),

    er_attribute_comment: $ => $._er_word,

    // Mindmaps.

    diagram_mindmap: $ => seq(
      /mindmap/,
      $._newline,
      $.mmap_node,
      repeat(seq($._newline, $.mmap_node)),
      optional($._newline),
    ),

    mmap_node: $ => seq(
      $._whitespace,
      $.mmap_node_id,
      optional(choice(
        $.mmap_node_square,
        $.mmap_node_rounded,
        $.mmap_node_circle,
        $.mmap_node_cloud,
        $.mmap_node_bang,
        $.mmap_node_hexagon,
      )),
      optional($.mmap_icon),
      optional($.mmap_class),
    ),

    mmap_node_id: $ => $._mindmap_text,

    mmap_markdown: $ => seq($._md_start, alias(/[^"`]+/, $.md_text), $._md_end),

    // The first two characters keep a markdown opener from reading as
    // plain text.
    mmap_text: $ => seq(/[^"][^`]/, $._mindmap_text),

    mmap_node_content: $ => choice($.mmap_markdown, $.mmap_text),

    mmap_node_square: $ => seq('[', $.mmap_node_content, ']'),
    mmap_node_rounded: $ => seq('(', $.mmap_node_content, ')'),
    mmap_node_circle: $ => seq('((', $.mmap_node_content, '))'),
    mmap_node_cloud: $ => seq(')', $.mmap_node_content, '('),
    mmap_node_bang: $ => seq('))', $.mmap_node_content, '(('),
    mmap_node_hexagon: $ => seq('{{', $.mmap_node_content, '}}'),

    mmap_class: _ => seq(/\s*:::/, /[A-Za-z0-9_\- ]+/),

    mmap_icon: _ => seq(/\s*::icon\(/, /[^\n\r)]+/, ')'),

    // Shared tokens.

    _whitespace: _ => /[ \t]+/,

    _newline: _ => /\n+/,

    // "%%" and the rest of its line, line feed included; "%%{" opens a
    // directive instead.
    comment: _ => /%%([^{][^\n]*)?\n/,

    _md_start: _ => /"`/,

    _md_end: _ => /`"/,

    type_directive: _ => /[^%:}]*/,

    direction_tb: _ => kw('direction tb'),
    direction_bt: _ => kw('direction bt'),
    direction_rl: _ => kw('direction rl'),
    direction_lr: _ => kw('direction lr'),

    _sequence_rest_text: _ => /[^\n#;]+/,

    _sequence_actor_word: _ => /[^\n +,\-:;>]+/,

    solid_arrow: _ => '->>',
    dotted_arrow: _ => '-->>',
    solid_open_arrow: _ => '->',
    dotted_open_arrow: _ => '-->',
    solid_cross: _ => '-x',
    dotted_cross: _ => '--x',
    dotted_point: _ => '--)',
    solid_point: _ => '-)',
    sequence_signal_plus_sign: _ => '+',
    sequence_signal_minus_sign: _ => '-',
    note_placement_left: _ => kw('left of'),
    note_placement_right: _ => kw('right of'),

    _class_name: _ => /[A-Za-z0-9_]+/,
    _alpha_num_token: _ => /[A-Za-z0-9_!?~]+/,
    _bquote_string: _ => /`[^`]+`/,
    cardinality: _ => /"[^"]+"/,
    class_reltype_aggregation: _ => 'o',
    class_reltype_extension: _ => choice('<|', '|>'),
    class_reltype_composition: _ => '*',
    class_reltype_dependency: _ => choice('<', '>'),
    class_linetype_solid: _ => '--',
    class_linetype_dotted: _ => '..',
    class_label: _ => /[^\n:;]+/,

    state_name: _ => choice('[*]', /[a-zA-Z0-9_]+/),
    state_arrow: _ => '-->',
    state_description: _ => /[^\n:;]+/,
    state_hide_empty_description: _ => kw('hide empty description'),
    state_id: _ => /[^\t\n\v\f\r \-:{]+/,
    state_division: _ => '--',
    state_annotation_fork: _ => choice(caseFree('<<fork>>'), caseFree('[[fork]]')),
    state_annotation_join: _ => choice(caseFree('<<join>>'), caseFree('[[join]]')),
    state_annotation_choice: _ => choice(caseFree('<<choice>>'), caseFree('[[choice]]')),

    gantt_date_format: _ => /[^\n#;]+/,
    gantt_task_text: _ => repeat1(/[^\t\n\v\f\r #:;]+/),
    gantt_task_data: _ => /[^\n#:;]+/,

    pie_showdata: _ => kw('showdata'),
    pie_title: _ => /[^#;\n]+/,
    pie_label: _ => /"[^"]*"/,
    pie_value: _ => /\s*[0-9]+(\.[0-9]+)?/,

    flowchart_direction_lr: _ => choice(kw('lr'), kw('br'), '>'),
    flowchart_direction_rl: _ => choice(kw('rl'), '<'),
    flowchart_direction_tb: _ => choice(kw('tb'), kw('td'), 'v'),
    flowchart_direction_bt: _ => choice(kw('bt'), '^'),

    flow_text_literal: _ => repeat1(/[^\t-\r )\-\/;\\\]}|]+/),
    flow_text_quoted: _ => /"[^"\n]*"/,
    flow_link_arrow: _ => choice(
      // A bare `{n,}` is read by the generator as exactly n: the runs are
      // written out as n characters and a repetition.
      /[<ox]?(--+[>ox]|---+)/,
      /[<ox]?(==+[>ox]|===+)/,
      /[<ox]?-?\.+-[>ox]/,
    ),
    flow_link_arrow_start: _ => choice(/[<ox]?--/, /[<ox]?==/, /[<ox]?-\.+/),

    _er_alphanum: _ => /[A-Za-z][A-Za-z0-9_\-]*/,
    er_cardinarity_zero_or_one: _ => choice('|o', 'o|'),
    er_cardinarity_zero_or_more: _ => choice('}o', 'o{'),
    er_cardinarity_one_or_more: _ => choice('}|', '|{'),
    er_cardinarity_only_one: _ => '||',
    er_reltype_non_identifying: _ => choice('.-', '-.', '..'),
    er_reltype_identifying: _ => '--',
    er_attribute_key_type_pk: _ => kw('pk'),
    er_attribute_key_type_fk: _ => kw('fk'),

    _mindmap_text: _ => /[^\n\r()\[\]{}]+/,

    _er_word: _ => /"[^"]*"/,
  },
});
