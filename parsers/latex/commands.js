// Commands whose argument shape is known, and the generic command that takes
// every directly following brace group.

const CITATIONS = [
  '\\cite', '\\cite*', '\\Cite', '\\nocite', '\\citet', '\\citep', '\\citet*',
  '\\citep*', '\\citeA', '\\citeR', '\\citeS', '\\citeyearR', '\\citeauthor',
  '\\citeauthor*', '\\Citeauthor', '\\Citeauthor*', '\\citetitle', '\\citetitle*',
  '\\citeyear', '\\citeyear*', '\\citedate', '\\citedate*', '\\citeurl',
  '\\fullcite', '\\citeyearpar', '\\citealt', '\\citealp', '\\citetext',
  '\\parencite', '\\parencite*', '\\Parencite', '\\footcite', '\\footfullcite',
  '\\footcitetext', '\\textcite', '\\Textcite', '\\smartcite', '\\Smartcite',
  '\\supercite', '\\autocite', '\\Autocite', '\\autocite*', '\\Autocite*',
  '\\volcite', '\\Volcite', '\\pvolcite', '\\Pvolcite', '\\fvolcite',
  '\\ftvolcite', '\\svolcite', '\\Svolcite', '\\tvolcite', '\\Tvolcite',
  '\\avolcite', '\\Avolcite', '\\notecite', '\\Notecite', '\\pnotecite',
  '\\Pnotecite', '\\fnotecite',
];

const REFERENCES = [
  '\\ref', '\\eqref', '\\vref', '\\Vref', '\\autoref', '\\autoref*', '\\pageref',
  '\\pageref*', '\\autopageref', '\\autopageref*', '\\cref', '\\cref*', '\\Cref',
  '\\Cref*', '\\cpageref', '\\Cpageref', '\\namecref', '\\nameCref',
  '\\lcnamecref', '\\namecrefs', '\\nameCrefs', '\\lcnamecrefs', '\\labelcref',
  '\\labelcref*', '\\labelcpageref', '\\labelcpageref*',
];

const GLOSSARY_REFERENCES = [
  '\\gls', '\\Gls', '\\GLS', '\\glspl', '\\Glspl', '\\GLSpl', '\\glsdisp',
  '\\glslink', '\\glstext', '\\Glstext', '\\GLStext', '\\glsfirst', '\\Glsfirst',
  '\\GLSfirst', '\\glsplural', '\\Glsplural', '\\GLSplural', '\\glsfirstplural',
  '\\Glsfirstplural', '\\GLSfirstplural', '\\glsname', '\\Glsname', '\\GLSname',
  '\\glssymbol', '\\Glssymbol', '\\glsdesc', '\\Glsdesc', '\\GLSdesc',
  '\\glsuseri', '\\Glsuseri', '\\GLSuseri', '\\glsuserii', '\\Glsuserii',
  '\\GLSuserii', '\\glsuseriii', '\\Glsuseriii', '\\GLSuseriii', '\\glsuseriv',
  '\\Glsuseriv', '\\GLSuseriv', '\\glsuserv', '\\Glsuserv', '\\GLSuserv',
  '\\glsuservi', '\\Glsuservi', '\\GLSuservi',
];

const ACRONYM_REFERENCES = [
  '\\acrshort', '\\Acrshort', '\\ACRshort', '\\acrshortpl', '\\Acrshortpl',
  '\\ACRshortpl', '\\acrlong', '\\Acrlong', '\\ACRlong', '\\acrlongpl',
  '\\Acrlongpl', '\\ACRlongpl', '\\acrfull', '\\Acrfull', '\\ACRfull',
  '\\acrfullpl', '\\Acrfullpl', '\\ACRfullpl', '\\acs', '\\Acs', '\\acsp',
  '\\Acsp', '\\acl', '\\Acl', '\\aclp', '\\Aclp', '\\acf', '\\Acf', '\\acfp',
  '\\Acfp', '\\ac', '\\Ac', '\\acp', '\\glsentrylong', '\\Glsentrylong',
  '\\glsentrylongpl', '\\Glsentrylongpl', '\\glsentryshort', '\\Glsentryshort',
  '\\glsentryshortpl', '\\Glsentryshortpl', '\\glsentryfullpl',
  '\\Glsentryfullpl',
];

const NODES = [
  'todo', 'generic_command', 'counter_declaration', 'counter_within_declaration',
  'counter_without_declaration', 'counter_value', 'counter_definition',
  'counter_addition', 'counter_increment', 'counter_typesetting',
  'title_declaration', 'author_declaration', 'package_include', 'class_include',
  'latex_include', 'biblatex_include', 'bibstyle_include', 'bibtex_include',
  'graphics_include', 'svg_include', 'inkscape_include', 'verbatim_include',
  'import_include', 'caption', 'citation', 'label_definition', 'label_reference',
  'label_reference_range', 'label_number', 'new_command_definition',
  'old_command_definition', 'let_command_definition',
  'paired_delimiter_definition', 'environment_definition',
  'glossary_entry_definition', 'glossary_entry_reference', 'acronym_definition',
  'acronym_reference', 'theorem_definition', 'color_definition',
  'color_set_definition', 'color_reference', 'tikz_library_import', 'hyperlink',
  'changes_replaced',
];

const command = (...words) => field('command', words.length === 1 ? words[0] : choice(...words));

const options = $ => optional(field('options', $.brack_group_key_value));

// The declared command of a definition: a bare name or a braced one.
const declaration = $ => field('declaration', choice($.command_name, $.curly_group_command_name));

const rules = {
  _command: $ => choice($.block_comment, ...NODES.map(name => $[name])),

  todo_command_name: $ => /\\([a-zA-Z]{0,2})todo/,

  todo: $ => seq(
    field('command', $.todo_command_name),
    optional(field('options', $.brack_group)),
    field('arg', $.curly_group),
  ),

  generic_command: $ => prec.right(seq(
    field('command', $.command_name),
    repeat(field('arg', $.curly_group)),
  )),

  counter_declaration: $ => prec.right(seq(
    command('\\newcounter'),
    field('counter', $.curly_group_word),
    optional(field('supercounter', $.brack_group_word)),
  )),

  counter_within_declaration: $ => seq(
    command('\\counterwithin', '\\counterwithin*'),
    field('counter', $.curly_group_word),
    field('supercounter', $.curly_group_word),
  ),

  counter_without_declaration: $ => seq(
    command('\\counterwithout', '\\counterwithout*'),
    field('counter', $.curly_group_word),
    field('supercounter', $.curly_group_word),
  ),

  counter_value: $ => seq(
    command('\\value'),
    field('counter', $.curly_group_word),
  ),

  counter_definition: $ => seq(
    command('\\setcounter'),
    field('counter', $.curly_group_word),
    choice(
      field('value', $.curly_group_value),
      field('value', seq('{', $.counter_value, '}')),
    ),
  ),

  counter_addition: $ => seq(
    command('\\addtocounter'),
    field('counter', $.curly_group_word),
    choice(
      field('value', $.curly_group_value),
      field('value', seq('{', $.counter_value, '}')),
    ),
  ),

  counter_increment: $ => seq(
    command('\\stepcounter', '\\refstepcounter'),
    field('counter', $.curly_group_word),
  ),

  counter_typesetting: $ => seq(
    command('\\arabic', '\\alph', '\\Alph', '\\roman', '\\Roman', '\\fnsymbol'),
    field('counter', $.curly_group_word),
  ),

  title_declaration: $ => seq(
    command('\\title'),
    optional(field('options', $.brack_group)),
    field('text', $.curly_group),
  ),

  author_declaration: $ => seq(
    command('\\author'),
    optional(field('options', $.brack_group)),
    field('authors', $.curly_group_author_list),
  ),

  package_include: $ => seq(
    command('\\usepackage', '\\RequirePackage'),
    options($),
    field('paths', $.curly_group_path_list),
  ),

  class_include: $ => seq(
    command('\\documentclass'),
    options($),
    field('path', $.curly_group_path),
  ),

  latex_include: $ => seq(
    command('\\include', '\\subfileinclude', '\\input', '\\subfile'),
    field('path', $.curly_group_path),
  ),

  biblatex_include: $ => seq(
    '\\addbibresource',
    options($),
    field('glob', $.curly_group_glob_pattern),
  ),

  bibstyle_include: $ => seq(
    command('\\bibliographystyle'),
    field('path', $.curly_group_path),
  ),

  bibtex_include: $ => seq(
    command('\\bibliography'),
    field('paths', $.curly_group_path_list),
  ),

  graphics_include: $ => seq(
    command('\\includegraphics'),
    options($),
    field('path', $.curly_group_path),
  ),

  svg_include: $ => seq(
    command('\\includesvg'),
    options($),
    field('path', $.curly_group_path),
  ),

  inkscape_include: $ => seq(
    command('\\includeinkscape'),
    options($),
    field('path', $.curly_group_path),
  ),

  verbatim_include: $ => seq(
    command('\\verbatiminput', '\\VerbatimInput'),
    field('path', $.curly_group_path),
  ),

  import_include: $ => seq(
    command('\\import', '\\subimport', '\\inputfrom', '\\subimportfrom',
      '\\includefrom', '\\subincludefrom'),
    field('directory', $.curly_group_path),
    field('file', $.curly_group_path),
  ),

  caption: $ => seq(
    command('\\caption'),
    optional(field('short', $.brack_group)),
    field('long', $.curly_group),
  ),

  citation: $ => seq(
    command(...CITATIONS),
    optional(seq(
      field('prenote', $.brack_group),
      optional(field('postnote', $.brack_group)),
    )),
    field('keys', $.curly_group_text_list),
  ),

  label_definition: $ => seq(
    command('\\label'),
    field('name', $.curly_group_label),
  ),

  label_reference: $ => seq(
    command(...REFERENCES),
    field('names', $.curly_group_label_list),
  ),

  label_reference_range: $ => seq(
    command('\\crefrange', '\\crefrange*', '\\Crefrange', '\\Crefrange*',
      '\\cpagerefrange', '\\Cpagerefrange'),
    field('from', $.curly_group_label),
    field('to', $.curly_group_label),
  ),

  label_number: $ => seq(
    command('\\newlabel'),
    field('name', $.curly_group_label),
    field('number', $.curly_group),
  ),

  new_command_definition: $ => choice(
    $._new_command_definition,
    $._newer_command_definition,
    $._new_command_copy,
  ),

  _new_command_definition: $ => seq(
    command('\\newcommand', '\\newcommand*', '\\renewcommand', '\\renewcommand*',
      '\\providecommand', '\\providecommand*', '\\DeclareRobustCommand',
      '\\DeclareRobustCommand*', '\\DeclareMathOperator', '\\DeclareMathOperator*'),
    declaration($),
    optional(seq(
      field('argc', $.brack_group_argc),
      optional(field('default', $.brack_group)),
    )),
    field('implementation', $.curly_group),
  ),

  _newer_command_definition: $ => seq(
    command('\\NewDocumentCommand', '\\RenewDocumentCommand',
      '\\ProvideDocumentCommand', '\\DeclareDocumentCommand',
      '\\NewExpandableDocumentCommand', '\\RenewExpandableDocumentCommand',
      '\\ProvideExpandableDocumentCommand', '\\DeclareExpandableDocumentCommand'),
    declaration($),
    field('spec', $.curly_group_spec),
    field('implementation', $.curly_group),
  ),

  _new_command_copy: $ => seq(
    command('\\NewCommandCopy', '\\RenewCommandCopy', '\\DeclareCommandCopy'),
    declaration($),
    field('implementation', $.curly_group_command_name),
  ),

  old_command_definition: $ => seq(
    command('\\def', '\\gdef', '\\edef', '\\xdef'),
    field('declaration', $.command_name),
  ),

  let_command_definition: $ => seq(
    command('\\let', '\\glet'),
    field('declaration', $.command_name),
    optional('='),
    field('implementation', $.command_name),
  ),

  paired_delimiter_definition: $ => prec.right(seq(
    command('\\DeclarePairedDelimiter', '\\DeclarePairedDelimiterX'),
    field('declaration', $.curly_group_command_name),
    optional(field('argc', $.brack_group_argc)),
    field('left', choice($.command_name, $.curly_group_impl)),
    field('right', choice($.command_name, $.curly_group_impl)),
    optional(field('body', $.curly_group)),
  )),

  environment_definition: $ => choice(
    $._environment_definition,
    $._newer_environment_definition,
    $._new_environment_copy,
  ),

  _environment_definition: $ => seq(
    command('\\newenvironment', '\\renewenvironment'),
    field('name', $.curly_group_text),
    optional(field('argc', $.brack_group_argc)),
    field('begin', $.curly_group_impl),
    field('end', $.curly_group_impl),
  ),

  _newer_environment_definition: $ => seq(
    command('\\NewDocumentEnvironment', '\\RenewDocumentEnvironment',
      '\\ProvideDocumentEnvironment', '\\DeclareDocumentEnvironment'),
    field('name', $.curly_group_text),
    field('spec', $.curly_group_spec),
    field('begin', $.curly_group_impl),
    field('end', $.curly_group_impl),
  ),

  _new_environment_copy: $ => seq(
    command('\\NewEnvironmentCopy', '\\RenewEnvironmentCopy', '\\DeclareEnvironmentCopy'),
    field('name', $.curly_group_text),
    field('name', $.curly_group_text),
  ),

  glossary_entry_definition: $ => seq(
    command('\\newglossaryentry'),
    field('name', $.curly_group_text),
    field('options', $.curly_group_key_value),
  ),

  glossary_entry_reference: $ => seq(
    command(...GLOSSARY_REFERENCES),
    options($),
    field('name', $.curly_group_text),
  ),

  acronym_definition: $ => seq(
    command('\\newacronym'),
    options($),
    field('name', $.curly_group_text),
    field('short', $.curly_group),
    field('long', $.curly_group),
  ),

  acronym_reference: $ => seq(
    command(...ACRONYM_REFERENCES),
    options($),
    field('name', $.curly_group_text),
  ),

  theorem_definition: $ => prec.right(seq(
    command('\\newtheorem', '\\newtheorem*', '\\declaretheorem', '\\declaretheorem*'),
    options($),
    field('name', $.curly_group_text_list),
    optional(choice(
      seq(
        field('title', $.curly_group),
        optional(field('counter', $.brack_group_text)),
      ),
      seq(
        field('counter', $.brack_group_text),
        field('title', $.curly_group),
      ),
    )),
  )),

  color_definition: $ => seq(
    command('\\definecolor'),
    optional($.brack_group_text),
    field('name', $.curly_group_text),
    field('model', $.curly_group_text),
    field('spec', $.curly_group),
  ),

  color_set_definition: $ => seq(
    command('\\definecolorset'),
    optional(field('ty', $.brack_group_text)),
    field('model', $.curly_group_text_list),
    field('head', $.curly_group),
    field('tail', $.curly_group),
    field('spec', $.curly_group),
  ),

  color_reference: $ => prec.right(seq(
    command('\\color', '\\pagecolor', '\\textcolor', '\\mathcolor', '\\colorbox'),
    choice(
      seq(
        field('name', $.curly_group_text),
        optional(field('text', $.curly_group)),
      ),
      seq(
        field('model', $.brack_group_text),
        field('spec', $.curly_group),
        optional(field('text', $.curly_group)),
      ),
    ),
  )),

  tikz_library_import: $ => seq(
    command('\\usepgflibrary', '\\usetikzlibrary'),
    field('paths', $.curly_group_path_list),
  ),

  hyperlink: $ => prec.right(seq(
    command('\\url', '\\href'),
    field('uri', $.curly_group_uri),
    optional(field('label', $.curly_group)),
  )),

  changes_replaced: $ => seq(
    command('\\replaced'),
    field('text_added', $.curly_group),
    field('text_deleted', $.curly_group),
  ),
};

module.exports = { rules };
