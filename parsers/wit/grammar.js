// WIT, the interface-type language of WebAssembly components: packages,
// worlds, interfaces, use and include declarations, function signatures,
// type definitions and feature gates. The external scanner reads nested
// block comments, the marker of block doc comments and line doc comments.

// A comma-separated list of one or more items with an optional trailing comma.
const commaSep1 = item => seq(item, repeat(seq(',', item)), optional(','));

module.exports = grammar({
  name: 'wit',

  externals: $ => [
    $._block_comment_content,
    $._block_doc_comment_marker,
    $._error_sentinel,
    $.doc_comment,
  ],

  extras: $ => [
    /\s/,
    $.line_comment,
    $.block_comment,
  ],

  word: $ => $.id,

  supertypes: $ => [
    $.statement,
    $.package_items,
    $.world_definition,
    $.typedef_item,
    $.gate_item,
  ],

  conflicts: $ => [
    // `import a:b` names an import (`a`) of `b`, while `import a:b/c` imports
    // the qualified path: both readings stay open until "/" or ";".
    [$._uri_head, $.import_item],
    [$._uri_head, $.export_item],
  ],

  rules: {
    source_file: $ => repeat($.statement),

    statement: $ => choice(
      $.package_items,
      $.nested_package_definition,
      $.package_decl,
    ),

    package_items: $ => choice(
      $.toplevel_use_item,
      $.world_item,
      $.interface_item,
    ),

    nested_package_definition: $ => seq(
      $.decl_head,
      '{',
      repeat($.package_items),
      '}',
    ),

    _uri_head: $ => seq($.id, ':'),

    _uri_tail: $ => seq('/', $.id),

    _version: $ => seq('@', $.version),

    decl_head: $ => seq(
      'package',
      repeat1($._uri_head),
      $.id,
      repeat($._uri_tail),
      optional($._version),
    ),

    package_decl: $ => seq($.decl_head, ';'),

    toplevel_use_item: $ => seq(
      'use',
      $.use_path,
      optional(seq('as', field('alias', $.id))),
      ';',
    ),

    use_path: $ => choice(
      $.id,
      seq(
        repeat1($._uri_head),
        $.id,
        repeat1($._uri_tail),
        optional($._version),
      ),
    ),

    string_literal: $ => /\x22([^\x22\\\x00-\x1F\x7F]|\\([\x22'\\nrt]|[0-9A-Fa-f]{2}|u\{[0-9A-Fa-f]+\}))*\x22/,

    version: $ => /[0-9]+\.[0-9]+\.[0-9]+(-[0-9A-Za-z-]+(\.[0-9A-Za-z-]+)*)?(\+[0-9A-Za-z-]+(\.[0-9A-Za-z-]+)*)?/,

    // Worlds

    world_item: $ => seq(
      optional($._gate),
      'world',
      field('name', $.id),
      alias($._world_body, $.body),
    ),

    _world_body: $ => seq(
      '{',
      repeat(seq(optional($._gate), $.world_definition)),
      '}',
    ),

    world_definition: $ => choice(
      $.export_item,
      $.import_item,
      $.include_item,
      $.typedef_item,
      $.use_item,
    ),

    export_item: $ => choice(
      seq('export', $.use_path, ';'),
      seq(
        optional($.external_id),
        'export',
        field('name', $.id),
        ':',
        $.extern_type,
      ),
    ),

    import_item: $ => choice(
      seq('import', $.use_path, ';'),
      seq(
        optional($.external_id),
        'import',
        field('name', $.id),
        ':',
        $.extern_type,
      ),
    ),

    extern_type: $ => choice(
      seq('interface', alias($._interface_body, $.body)),
      seq($.use_path, ';'),
      seq($.func_type, ';'),
    ),

    include_item: $ => seq(
      'include',
      $.use_path,
      choice(
        ';',
        seq('with', alias($._include_names_body, $.definitions)),
      ),
    ),

    _include_names_body: $ => seq('{', $._include_names_list, '}'),

    _include_names_list: $ => commaSep1($.include_names_item),

    include_names_item: $ => seq(
      field('path', $.id),
      'as',
      field('alias', $.id),
    ),

    alias_item: $ => seq(
      field('path', $.id),
      'as',
      field('alias', $.id),
    ),

    // Interfaces and functions

    interface_item: $ => seq(
      optional($._gate),
      'interface',
      field('name', $.id),
      alias($._interface_body, $.body),
    ),

    _interface_body: $ => seq(
      '{',
      repeat(seq(optional($._gate), $._interface_definition)),
      '}',
    ),

    _interface_definition: $ => choice(
      seq(
        optional($.external_id),
        choice($.typedef_item, $.func_item),
      ),
      $.use_item,
    ),

    typedef_item: $ => choice(
      $.type_item,
      $.record_item,
      $.flags_items,
      $.variant_items,
      $.enum_items,
      $.resource_item,
    ),

    func_item: $ => seq(
      field('name', $.id),
      ':',
      $.func_type,
      ';',
    ),

    func_type: $ => seq(
      optional('async'),
      'func',
      $.param_list,
      optional($.result_list),
    ),

    param_list: $ => seq('(', optional($._named_type_list), ')'),

    result_list: $ => seq(
      '->',
      choice(
        $.ty,
        seq('(', optional($._named_type_list), ')'),
      ),
    ),

    _named_type_list: $ => commaSep1($.named_type),

    named_type: $ => seq(
      field('name', $.id),
      ':',
      field('type', $.ty),
    ),

    use_item: $ => seq(
      'use',
      $.use_path,
      '.',
      alias($._use_names_body, $.definitions),
      ';',
    ),

    _use_names_body: $ => seq('{', $._use_names_list, '}'),

    _use_names_list: $ => commaSep1($.use_names_item),

    use_names_item: $ => choice($.id, $.alias_item),

    // Type definitions

    type_item: $ => seq(
      'type',
      field('alias', $.id),
      '=',
      field('type', $.ty),
      ';',
    ),

    record_item: $ => seq(
      'record',
      field('name', $.id),
      alias($._record_body, $.body),
    ),

    _record_body: $ => seq('{', $._record_fields, '}'),

    _record_fields: $ => commaSep1(seq(optional($._gate), $.record_field)),

    record_field: $ => seq(
      field('name', $.id),
      ':',
      field('type', $.ty),
    ),

    flags_items: $ => seq(
      'flags',
      field('name', $.id),
      alias($._flags_body, $.body),
    ),

    _flags_body: $ => seq('{', $._flags_fields, '}'),

    _flags_fields: $ => commaSep1(seq(optional($._gate), alias($.id, $.flags_field))),

    variant_items: $ => seq(
      'variant',
      field('name', $.id),
      alias($._variant_body, $.body),
    ),

    _variant_body: $ => seq('{', $._variant_cases, '}'),

    _variant_cases: $ => commaSep1(seq(optional($._gate), $.variant_case)),

    variant_case: $ => seq(
      field('name', $.id),
      optional(seq('(', field('type', $.ty), ')')),
    ),

    enum_items: $ => seq(
      'enum',
      field('name', $.id),
      alias($._enum_body, $.body),
    ),

    _enum_body: $ => seq('{', $._enum_cases, '}'),

    _enum_cases: $ => commaSep1(seq(optional($._gate), alias($.id, $.enum_case))),

    resource_item: $ => seq(
      'resource',
      field('name', $.id),
      optional(choice(';', alias($._resource_body, $.body))),
    ),

    _resource_body: $ => seq(
      '{',
      repeat(seq(optional($._gate), optional($.external_id), $.resource_method)),
      '}',
    ),

    resource_method: $ => choice(
      seq(field('name', $.id), ':', 'static', $.func_type, ';'),
      $.func_item,
      seq('constructor', $.param_list, optional($.result_list), ';'),
    ),

    // Types

    _primitive_ty: $ => choice(
      'u8', 'u16', 'u32', 'u64',
      's8', 's16', 's32', 's64',
      'char', 'bool', 'string',
    ),

    ty: $ => choice(
      $._primitive_ty,
      'f32',
      'f64',
      $.tuple,
      $.list,
      $.option,
      $.map,
      $.result,
      $.handle,
      $.future,
      $.stream,
      $.id,
    ),

    kt: $ => $._primitive_ty,

    tuple: $ => seq('tuple', '<', $.tuple_list, '>'),

    tuple_list: $ => commaSep1($.ty),

    uint: $ => /[1-9][0-9]*/,

    list: $ => seq(
      'list',
      '<',
      $.ty,
      optional(field('size', seq(',', $.uint))),
      '>',
    ),

    option: $ => seq('option', '<', $.ty, '>'),

    map: $ => seq(
      'map',
      '<',
      field('key', $.kt),
      ',',
      field('value', $.ty),
      '>',
    ),

    result: $ => seq(
      'result',
      optional(seq(
        '<',
        choice(
          $.ty,
          seq(choice($.ty, '_'), ',', $.ty),
        ),
        '>',
      )),
    ),

    handle: $ => seq('borrow', '<', $.id, '>'),

    future: $ => seq('future', optional(seq('<', $.ty, '>'))),

    stream: $ => seq('stream', optional(seq('<', $.ty, '>'))),

    // Comments

    // The slashes right after the opening "//" rank above an empty rest of
    // the line: otherwise the lexer, which could also skip white space before
    // a nested comment there, would stop at the empty match.
    line_comment: $ => seq(
      '//',
      choice(
        seq(token.immediate(prec(1, '//')), token.immediate(/[^\n]*/)),
        seq(token.immediate(prec(1, '/')), field('doc', $.doc_comment)),
        token.immediate(/([^\/\n][^\n]*)?/),
      ),
    ),

    block_comment: $ => seq(
      '/*',
      optional(choice(
        $._block_comment_content,
        seq(
          $._block_doc_comment_marker,
          optional(field('doc', alias($._block_comment_content, $.doc_comment))),
        ),
      )),
      '*/',
    ),

    // Gates and external ids

    _gate: $ => repeat1($.gate_item),

    gate_item: $ => choice(
      $.unstable_gate,
      $.since_gate,
      $.deprecated_gate,
    ),

    external_id: $ => seq(
      '@',
      'external-id',
      '(',
      field('id', $.string_literal),
      ')',
    ),

    unstable_gate: $ => seq('@', 'unstable', '(', $._feature_field, ')'),

    _feature_field: $ => seq('feature', '=', field('feature', $.id)),

    since_gate: $ => seq('@', 'since', '(', $._version_field, ')'),

    deprecated_gate: $ => seq('@', 'deprecated', '(', $._version_field, ')'),

    _version_field: $ => seq('version', '=', $.version),

    id: $ => /%?([a-z][a-z0-9]*|[A-Z][A-Z0-9]*)(-([a-z][a-z0-9]*|[A-Z][A-Z0-9]*))*/,
  },
});
