// Doxygen documentation comments, in the single-line form ("//!", "///")
// and the block form ("/**", "/*!"): an optional brief, an optional
// description, then tags, code blocks and text lines. The brief text and the
// pieces of fenced code blocks come from the external scanner.
//
// White space is a separator, and so are the stars that decorate the start
// of a line.

// A word, as Doxygen names identifiers.
const WORD = '[A-Za-z_][0-9A-Za-z_]*';

// One line of free text; see the comment on the rule.
const TEXT_FIRST = '[^\\t-\\r *@\\[\\\\{}]';
const TEXT_A = '[^\\n!*\\/\\\\{}]';
const TEXT_B = '[^\\n!*\\\\{}]';
const TEXT_X = '[^\\n*\\\\{}]';
const TEXT_Y = '[^\\n*\\/\\\\{}]';
const TEXT_STARS = `\\*+(${TEXT_Y}${TEXT_X}*\\*+)*`;

module.exports = grammar({
  name: 'doxygen',

  extras: _ => [
    /\s/,
    /\n[\t *]*/,
  ],

  externals: $ => [
    $.brief_text,
    $.code_block_start,
    $.code_block_language,
    $.code_block_content,
    $.code_block_end,
  ],

  rules: {
    document: $ => choice(
      seq(
        $._singleline_begin,
        optional($.brief_header),
        optional($.description),
        repeat($.tag),
      ),
      seq(
        $._multiline_begin,
        optional($.brief_header),
        optional($.description),
        repeat(choice($._text_line, $.tag, $.code_block)),
        $._multiline_end,
      ),
    ),

    brief_header: $ => choice(
      alias($._brief_sentence, $.brief_description),
      seq(
        choice(alias('@brief', $.tag_name), alias('\\brief', $.tag_name)),
        $.brief_description,
      ),
    ),

    // A first sentence, up to and including its period.
    _brief_sentence: _ => /[^\t-\r *<@\[\\][^.<]+\./,

    // A command inside the brief belongs to it.
    brief_description: $ => prec.right(repeat1(choice($.tag_name, $.brief_text))),

    description: $ => repeat1(choice(
      $.function_link,
      $._text,
      $.emphasis,
      $.code_word,
      $.link,
    )),

    tag: $ => {
      const argument = choice($._expression, $.qualified_identifier, $.function);
      const reference = choice($.function_link, $.identifier);
      const word = /[A-Za-z_][0-9A-Za-z_]*[\t-\r ]+/;
      return choice(
        seq(
          alias($._exception_tag_name, $.tag_name),
          optional(argument),
          optional($.description),
        ),
        seq(
          alias($._param_tag_name, $.tag_name),
          optional($.storageclass),
          argument,
          repeat(seq(',', argument)),
          optional($.description),
        ),
        seq(
          alias($._see_tag_name, $.tag_name),
          field('function', reference),
          optional(word),
          repeat(seq(',', field('function', reference), optional(word))),
          optional(field('function', reference)),
        ),
        seq(
          alias($._function_tag_name, $.tag_name),
          $.type,
        ),
        seq(
          alias($._class_tag_name, $.tag_name),
          optional(alias($.identifier, $.type)),
          optional($.description),
        ),
        seq($.tag_name, optional($.description)),
        seq($.storageclass, optional($.description)),
      );
    },

    // The rest of the line after a function-family tag.
    type: _ => /[^\n]*/,

    _exception_tag_name: _ => token(choice(
      '@exception', '@namespace', '\\exception', '\\namespace',
    )),

    _param_tag_name: _ => token(choice('@param', '\\param')),

    _see_tag_name: _ => token(choice('@sa', '\\sa')),

    _function_tag_name: _ => token(choice(
      '@fn', '@var', '@typedef', '@overload', '@property',
      '\\fn', '\\var', '\\typedef', '\\overload', '\\property',
    )),

    _class_tag_name: _ => token(choice(
      '@class', '@defgroup', '@addtogroup',
      '\\class', '\\defgroup', '\\addtogroup',
    )),

    tag_name: _ => /[@\\]~?[A-Za-z_]+|[@\\]~?[{}]/,

    _expression: $ => $.identifier,

    identifier: _ => new RegExp(WORD),

    qualified_identifier: $ => seq(
      $.identifier,
      repeat1(seq(token.immediate('::'), $.identifier)),
    ),

    function: $ => seq(
      optional('~'),
      $.identifier,
      '(',
      ')',
    ),

    storageclass: _ => seq('[', choice('in', 'out', 'inout'), ']'),

    emphasis: $ => seq('\\a', alias(new RegExp(WORD), $.text)),

    code_word: $ => seq('\\c', alias(new RegExp(WORD), $.code)),

    link: $ => seq(
      '<a',
      /[^>]*/,
      '>',
      alias(/[^<]*/, $.text),
      '</a>',
    ),

    // A name with its parameter list, or a name in the global scope.
    function_link: _ => new RegExp(
      `(~?${WORD}::)*~?${WORD}\\([^\\n)]*\\)|::~?${WORD}`,
    ),

    code_block: $ => choice(
      seq(
        '@code',
        optional(seq(
          token.immediate('{'),
          token.immediate('.'),
          $.code_block_language,
          token.immediate('}'),
        )),
        $.code_block_content,
        '@endcode',
      ),
      seq(
        $.code_block_start,
        $.code_block_language,
        $.code_block_content,
        $.code_block_end,
      ),
    ),

    // One line of free text: no line feed, backslash or brace after its
    // first character, no star directly before a slash, and once it holds a
    // "!" or a star it ends only right after a star.
    _text: _ => token(prec(-1, new RegExp(
      `${TEXT_FIRST}\\/*(${TEXT_A}${TEXT_B}*((!${TEXT_X}*)?${TEXT_STARS})?|!${TEXT_X}*${TEXT_STARS})?`,
    ))),

    // "//", "///", "//!" and "///<"; "///" opens a single-line comment as
    // well, a longer run of slashes a block.
    _singleline_begin: _ => /\/\/\/?!?<?/,

    _multiline_begin: _ => /\/[*\/]*!?<?/,

    _multiline_end: _ => choice('/', '*/'),

    // The rest of a text line in the body of a block comment, up to the
    // closer if it stands on the line.
    _text_line: _ => token(prec(-2, /[^\t-\r *<@\[\\]([^\n*]|\*+[^\n*\/])*\**/)),
  },
});
