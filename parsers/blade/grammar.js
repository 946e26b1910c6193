// Blade: HTML templates with Blade directives, echoes and PHP code.

// Lexical priority of the tokens that yield to every other token.
const LOW = -1;

const WORD = /[0-9A-Za-z]+/;

// Conditional pairs in the order their tokens are numbered: opening word,
// closing word, and whether the parameter list is required, optional or
// absent.
const CONDITIONALS = [
  ['@if', '@endif', 'required'],
  ['@unless', '@endunless', 'required'],
  ['@isset', '@endisset', 'required'],
  ['@empty', '@endempty', 'required'],
  ['@auth', '@endauth', 'optional'],
  ['@guest', '@endguest', 'optional'],
  ['@production', '@endproduction', 'none'],
  ['@env', '@endenv', 'required'],
  ['@error', '@enderror', 'required'],
  ['@can', '@endcan', 'required'],
  ['@cannot', '@endcannot', 'required'],
  ['@canany', '@endcanany', 'required'],
  ['@feature', '@endfeature', 'required'],
  ['@hasSection', '@endif', 'required'],
  ['@sectionMissing', '@endif', 'required'],
];

const KEYWORDS = [
  '@csrf', '@viteReactRefresh', '@livewireStyles', '@livewireScripts', '@livewireScriptConfig',
  '@parent', '@inertia', '@inertiaHead', '@routes', '@permalink', '@title', '@content',
  '@excerpt', '@wireUiScripts',
];

const INLINE_DIRECTIVES = [
  '@wireUiScripts', '@include', '@includeIf', '@includeWhen', '@includeUnless', '@includeFirst',
  '@extends', '@yield', '@method', '@inject', '@each', '@vite', '@livewire', '@aware',
  '@servers', '@import', '@js', '@svg', '@props', '@use', '@stack', '@asset', '@json',
  '@script', '@thumbnail', '@extract', '@set', '@field', '@options',
];

const ATTRIBUTE_DIRECTIVES = [
  '@class', '@style', '@checked', '@selected', '@disabled', '@readonly', '@required',
];

const directive = ($, word) => alias(word, $.directive);
const start = ($, word) => alias(word, $.directive_start);
const end = ($, word) => alias(word, $.directive_end);

// A conditional of one of the pairs above around the given body.
const conditionalPairs = ($, body) => choice(...CONDITIONALS.map(([open, close, parameter]) => {
  const parts = [start($, open)];
  if (parameter === 'required') parts.push($._directive_parameter);
  if (parameter === 'optional') parts.push(optional($._directive_parameter));
  parts.push(optional(body), end($, close));
  return seq(...parts);
}));

// A block: opening word, optional parameter list, body items, closing word.
const block = (open, parameter, items, close) => seq(open, ...parameter, items, close);

module.exports = grammar({
  name: 'blade',

  extras: $ => [$.comment, /\s/],

  externals: $ => [
    $._start_tag_name,
    $._script_start_tag_name,
    $._style_start_tag_name,
    $._end_tag_name,
    $.erroneous_end_tag_name,
    '/>',
    $._implicit_end_tag,
    $.raw_text,
    $.comment,
  ],

  rules: {
    document: $ => repeat($._node),

    doctype: $ => seq('<!', alias($._doctype, 'doctype'), /[^>]+/, '>'),

    _doctype: _ => /[Dd][Oo][Cc][Tt][Yy][Pp][Ee]/,

    _node: $ => choice(
      $.entity,
      $.comment,
      $.doctype,
      $.element,
      $.script_element,
      $.style_element,
      $.erroneous_end_tag,
      $.text,
      $.keyword,
      $.php_statement,
      $._inline_directive,
      $.fragment,
      $.section,
      $.once,
      $.verbatim,
      $.stack,
      $.conditional,
      $.switch,
      $.loop,
      $.envoy,
      $.livewire,
    ),

    element: $ => choice(
      seq($.start_tag, repeat($._node), choice($.end_tag, $._implicit_end_tag)),
      $.self_closing_tag,
    ),

    script_element: $ => seq(alias($.script_start_tag, $.start_tag), optional($.raw_text), $.end_tag),

    style_element: $ => seq(alias($.style_start_tag, $.start_tag), optional($.raw_text), $.end_tag),

    start_tag: $ => seq('<', alias($._start_tag_name, $.tag_name), repeat($.attribute), '>'),

    script_start_tag: $ => seq(
      '<', alias($._script_start_tag_name, $.tag_name), repeat($.attribute), '>',
    ),

    style_start_tag: $ => seq(
      '<', alias($._style_start_tag_name, $.tag_name), repeat($.attribute), '>',
    ),

    self_closing_tag: $ => seq('<', alias($._start_tag_name, $.tag_name), repeat($.attribute), '/>'),

    end_tag: $ => seq('</', alias($._end_tag_name, $.tag_name), '>'),

    erroneous_end_tag: $ => seq('</', $.erroneous_end_tag_name, '>'),

    attribute: $ => choice(
      $._html_attribute,
      $._blade_attribute,
      $._conditional_attribute,
      $.php_statement,
    ),

    attribute_name: _ => token(prec(LOW, /[^\t\n\v\f\r "'\/<=>]+/)),

    attribute_value: _ => token(prec(LOW, /[^\t\n\v\f\r "'\/<=>]+/)),

    entity: _ => /&([A-Za-z]{1,30}|#[0-9]{1,5}|#[xX][0-9A-Fa-f]{1,6});?/,

    quoted_attribute_value: $ => choice(
      seq('\'', repeat(choice(
        $.comment,
        $.php_statement,
        $._inline_directive,
        $.conditional,
        alias($._singly_quoted_attribute_text, $.attribute_value),
      )), '\''),
      seq('"', repeat(choice(
        $.comment,
        $.php_statement,
        $._inline_directive,
        $.conditional,
        alias($._doubly_quoted_attribute_text, $.attribute_value),
      )), '"'),
    ),

    // A Blade comment: "{{--" up to the first "}}" that follows a "-".
    comment: _ => /\{\{--([^-]|-+[^-}])*-+\}\}/,

    text: $ => prec.right(repeat1($._text)),

    keyword: $ => choice(...KEYWORDS.map(word => directive($, word))),

    php_statement: $ => choice($._php, $._escaped, $._unescaped, $._raw, $._setup),

    php_tag: _ => /<\?([Pp][Hh][Pp]|=)?/,

    php_end_tag: _ => '?>',

    _php: $ => choice(
      seq($.php_tag, $.php_end_tag),
      seq($.php_tag, alias($.text, $.php_only), $.php_end_tag),
    ),

    _escaped: $ => choice(
      seq('{{', '}}'),
      seq('{{', alias($.text, $.php_only), '}}'),
    ),

    _unescaped: $ => choice(
      seq('{!!', '!!}'),
      seq('{!!', alias($.text, $.php_only), '!!}'),
    ),

    _raw: $ => choice($._inline_raw, $._multi_line_raw),

    _inline_raw: $ => seq(directive($, '@php'), $._directive_parameter),

    _multi_line_raw: $ => choice(
      seq(start($, '@php'), end($, '@endphp')),
      seq(start($, '@php'), alias($.text, $.php_only), end($, '@endphp')),
    ),

    _html_attribute: $ => seq(
      $.attribute_name,
      optional(seq('=', choice($.attribute_value, $.quoted_attribute_value))),
    ),

    _blade_attribute: $ => seq(
      choice(...ATTRIBUTE_DIRECTIVES.map(word => directive($, word))),
      $._directive_parameter,
    ),

    _conditional_attribute: $ => conditionalPairs($, $._conditional_attribute_body),

    _inline_directive: $ => seq(
      choice(...INLINE_DIRECTIVES.map(word => directive($, word))),
      $._directive_parameter,
    ),

    fragment: $ => block(
      start($, '@fragment'), [$._directive_parameter],
      repeat(choice(
        $.entity, $.comment, $.element, $.script_element, $.style_element,
        $.erroneous_end_tag, $.text, $.keyword, $.php_statement, $._inline_directive,
        $.verbatim, $.conditional, $.switch, $.loop,
      )),
      end($, '@endfragment'),
    ),

    // With a name and a value the section is complete; with a name alone it
    // is a block up to "@show" or "@endsection".
    section: $ => choice(
      seq(
        directive($, '@section'), '(', alias(/[^(),]+/, $.parameter), ',',
        alias(/[^(),]+/, $.parameter), ')',
      ),
      seq(
        start($, '@section'), '(', alias(/[^(),]+/, $.parameter), ')',
        repeat(choice(
          $.entity, $.comment, $.element, $.script_element, $.style_element,
          $.erroneous_end_tag, $.text, $.keyword, $.php_statement, $._inline_directive,
          $.verbatim, $.stack, $.conditional, $.switch, $.loop, $.livewire,
        )),
        end($, token(choice('@show', '@endsection'))),
      ),
    ),

    once: $ => block(
      start($, '@once'), [],
      repeat(choice(
        $.entity, $.comment, $.element, $.script_element, $.style_element,
        $.erroneous_end_tag, $.text, $.keyword, $.php_statement, $._inline_directive,
        $.fragment, $.once, $.verbatim, $.stack, $.conditional, $.switch, $.loop, $.livewire,
      )),
      end($, '@endonce'),
    ),

    verbatim: $ => block(
      start($, '@verbatim'), [],
      repeat(choice(
        $.entity, $.comment, $.element, $.script_element, $.style_element,
        $.erroneous_end_tag, $.text, $.keyword, $.php_statement, $._inline_directive,
        $.fragment, $.section, $.once, $.verbatim, $.stack, $.conditional, $.switch, $.loop,
      )),
      end($, '@endverbatim'),
    ),

    stack: $ => choice($._push, $._pushOnce, $._pushIf, $._prepend, $._prependOnce),

    _push: $ => pushBlock($, '@push', '@endpush'),
    _pushOnce: $ => pushBlock($, '@pushOnce', '@endPushOnce'),
    _pushIf: $ => pushBlock($, '@pushIf', '@endPushIf'),
    _prepend: $ => pushBlock($, '@prepend', '@endprepend'),
    _prependOnce: $ => pushBlock($, '@prependOnce', '@endPrependOnce'),

    conditional: $ => choice(conditionalPairs($, $._conditional_body), $._custom),

    conditional_keyword: $ => choice(
      directive($, '@else'),
      seq(directive($, /@else[A-Za-z]+/), $._directive_parameter),
    ),

    _custom: $ => seq(
      choice(
        start($, /@unless[0-9A-Za-z]+/),
        start($, token(prec(LOW, /@[0-9A-Za-z]+/))),
      ),
      $._conditional_directive_body,
      end($, /@end[0-9A-Za-z]+/),
    ),

    switch: $ => seq(
      start($, '@switch'),
      $._directive_parameter,
      repeat($._case),
      optional(seq(directive($, '@default'), repeat1(caseBody($)))),
      end($, '@endswitch'),
    ),

    _case: $ => seq(
      directive($, '@case'),
      $._directive_parameter,
      repeat(caseBody($)),
      optional(directive($, '@break')),
    ),

    loop: $ => choice($._for, $._foreach, $._forelse, $._while),

    _loop_operator: $ => choice(
      seq(directive($, token(choice('@break', '@continue'))), optional($._directive_parameter)),
      directive($, '@empty'),
    ),

    _for: $ => seq(start($, '@for'), $._loop_directive_body, end($, '@endfor')),
    _foreach: $ => seq(start($, '@foreach'), $._loop_directive_body, end($, '@endforeach')),
    _forelse: $ => seq(start($, '@forelse'), $._loop_directive_body, end($, '@endforelse')),
    _while: $ => seq(start($, '@while'), $._loop_directive_body, end($, '@endwhile')),

    envoy: $ => choice($._task, $._story, $._hooks),

    _setup: $ => choice(
      seq(start($, '@setup'), end($, '@endsetup')),
      seq(start($, '@setup'), alias($.text, $.php_only), end($, '@endsetup')),
    ),

    _task: $ => seq(start($, '@task'), $._envoy_directive_body, end($, '@endtask')),
    _story: $ => seq(start($, '@story'), $._envoy_directive_body, end($, '@endstory')),

    _hooks: $ => choice($._before, $._after, $._envoy_error, $._success, $._finished),

    _before: $ => hookBlock($, '@before', '@endbefore'),
    _after: $ => hookBlock($, '@after', '@endafter'),
    _envoy_error: $ => hookBlock($, '@error', '@enderror'),
    _success: $ => hookBlock($, '@success', '@endsuccess'),
    _finished: $ => hookBlock($, '@finished', '@endfinished'),

    _notification: $ => seq(
      directive($, token(choice('@slack', '@discord', '@telegram', '@microsoftTeams'))),
      $._directive_parameter,
    ),

    livewire: $ => choice($._persist, $._teleport, $._volt, $._script, $._assets),

    _persist: $ => seq(
      start($, '@persist'),
      $._directive_parameter,
      repeat1(choice($.entity, $.element, $.text, $.php_statement, $.conditional)),
      end($, '@endpersist'),
    ),

    _teleport: $ => seq(
      start($, '@teleport'), $._directive_parameter, repeat1(componentBody($)),
      end($, '@endteleport'),
    ),

    _volt: $ => seq(
      start($, '@volt'), $._directive_parameter, repeat1(componentBody($)), end($, '@endvolt'),
    ),

    _script: $ => seq(start($, '@script'), repeat(componentBody($)), end($, '@endscript')),

    _assets: $ => seq(start($, '@assets'), repeat(componentBody($)), end($, '@endassets')),

    _conditional_body: $ => repeat1(choice(
      $.entity,
      $.comment,
      $.doctype,
      $.element,
      $.script_element,
      $.style_element,
      $.erroneous_end_tag,
      $.text,
      $.keyword,
      $.php_statement,
      $._inline_directive,
      $.fragment,
      $.section,
      $.once,
      $.verbatim,
      $.stack,
      $.conditional,
      $.switch,
      $.loop,
      $.envoy,
      $.livewire,
      $.conditional_keyword,
    )),

    _conditional_attribute_body: $ => repeat1(choice($.attribute, $.conditional_keyword)),

    _conditional_directive_body: $ => seq($._directive_parameter, optional($._conditional_body)),

    _envoy_if: $ => seq(
      start($, '@if'),
      $._directive_parameter,
      choice($._envoy_body, $.conditional_keyword),
      end($, '@endif'),
    ),

    _envoy_body: $ => repeat1(choice($.text, $._escaped, $._envoy_if)),

    _envoy_directive_body: $ => seq($._directive_parameter, optional($._envoy_body)),

    _loop_body: $ => repeat1(choice(
      $.entity, $.comment, $.element, $.script_element, $.style_element,
      $.erroneous_end_tag, $.text, $.keyword, $.php_statement, $._inline_directive,
      $.conditional, $.switch, $.loop, $._loop_operator,
    )),

    _loop_directive_body: $ => seq($._directive_parameter, optional($._loop_body)),

    _directive_parameter: $ => seq('(', repeat($.parameter), ')'),

    parameter: $ => choice(/[^()]+/, $._nested_parenthases),

    _nested_parenthases: $ => seq('(', repeat($.parameter), ')'),

    _escaped_directive: _ => /@@[0-9A-Za-z]*/,

    _text: $ => choice(
      $._escaped_directive,
      token(prec(LOW, /@[0-9A-Za-z]+[^0-9A-Za-z(\-]?|@[^0-9A-Za-z(\-@]/)),
      token(prec(LOW, /[!()\-@{}]/)),
      token(prec(LOW, /[^\t\n\v\f\r !()\-@{}]([^!(),\-<>?@{}]|-+[^!(),\-<>?@{}])*/)),
    ),

    _singly_quoted_attribute_text: $ => prec.right(repeat1(choice(
      $._escaped_directive,
      token(prec(LOW, /[{}]/)),
      token(prec(LOW, /[^'{}]/)),
    ))),

    _doubly_quoted_attribute_text: $ => prec.right(repeat1(choice(
      $._escaped_directive,
      token(prec(LOW, /[{}]/)),
      token(prec(LOW, /[^"{}]/)),
    ))),
  },
});

function pushBlock($, open, close) {
  return seq(
    start($, open),
    $._directive_parameter,
    repeat(choice(
      $.entity, $.comment, $.element, $.script_element, $.style_element,
      $.erroneous_end_tag, $.text, $.keyword, $.php_statement, $._inline_directive, $.switch,
    )),
    end($, close),
  );
}

function hookBlock($, open, close) {
  return seq(start($, open), repeat($._notification), end($, close));
}

function caseBody($) {
  return choice(
    $.entity, $.comment, $.element, $.script_element, $.style_element,
    $.erroneous_end_tag, $.text, $.keyword, $.php_statement, $._inline_directive,
    $.conditional, $.loop, $.livewire,
  );
}

function componentBody($) {
  return choice(
    $.entity, $.comment, $.element, $.script_element, $.style_element,
    $.erroneous_end_tag, $.text, $.keyword, $.php_statement, $._inline_directive,
    $.conditional, $.switch, $.loop, $.livewire,
  );
}
