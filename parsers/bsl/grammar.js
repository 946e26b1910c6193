// 1C:Enterprise BSL: module variables, procedures and functions, statements,
// expressions, preprocessor instructions and annotations. Every keyword has
// a Latin and a Cyrillic spelling; letters match without regard to case.

const PREC = {
  or: 1,
  and: 2,
  compare: 3,
  additive: 4,
  multiplicative: 5,
  await: 6,
};

// Extra forms of Cyrillic letters that match the letter itself.
const CYRILLIC_EXTRA = {
  'в': '\u1C80',
  'д': '\u1C81',
  'о': '\u1C82',
  'с': '\u1C83',
  'т': '\u1C84\u1C85',
};

const letter = (c) => {
  const lower = c.toLowerCase();
  const upper = c.toUpperCase();
  const forms = lower === upper ? c : upper + lower + (CYRILLIC_EXTRA[lower] || '');
  return forms.length === 1 ? forms : `[${forms}]`;
};

const spelling = (word) => Array.from(word).map(letter).join('');

// A word in its spellings, each matched without regard to case.
const words = (...spellings) => new RegExp(spellings.map(spelling).join('|'));

const IDENTIFIER_CHARS = '0-9A-Za-z_А-яЁё\u1C80-\u1C86';

// Statement lists: items, then one statement that may go without ";".
const moduleItems = ($) => seq(
  repeat(choice(
    $.procedure_definition,
    $.function_definition,
    $.var_definition,
    $.label_statement,
    $.preprocessor,
    $.empty_statement,
    seq($._terminated_statement, ';'),
  )),
  optional(choice(
    $._statement,
    $.procedure_definition,
    $.function_definition,
    $.var_definition,
    $.label_statement,
    $.preprocessor,
  )),
);

const statements = ($) => seq(
  repeat(choice(
    $.empty_statement,
    $.label_statement,
    $.preprocessor,
    seq($._terminated_statement, ';'),
  )),
  optional(choice($._statement, $.label_statement, $.preprocessor)),
);

const exceptStatements = ($) => seq(
  repeat(choice(
    $.empty_statement,
    $.label_statement,
    $.preprocessor,
    seq($._exception_statement, ';'),
  )),
  optional(choice($._exception_statement, $.label_statement, $.preprocessor)),
);

const annotation = ($) => alias(choice(
  words('&Перед'), words('&Before'),
  words('&После'), words('&After'),
  words('&Вместо'), words('&Around'),
  words('&ИзменениеИКонтроль'), words('&ChangeAndValidate'),
  words('&НаКлиенте'), words('&AtClient'),
  words('&НаСервере'), words('&AtServer'),
  words('&НаСервереБезКонтекста'), words('&AtServerNoContext'),
  words('&НаКлиентеНаСервереБезКонтекста'), words('&AtClientAtServerNoContext'),
  words('&НаКлиентеНаСервере'), words('&AtClientAtServer'),
), $.annotation);

const DATE_SEP = '[^0-9\'\\n\\r]*';
const D2 = `${DATE_SEP}[0-9][0-9]`;

module.exports = grammar({
  name: 'bsl',

  extras: $ => [/\s/, $.line_comment],

  word: $ => $.identifier,

  conflicts: $ => [
    [$.for_statement],
    [$.for_each_statement],
    [$.elseif_clause],
    [$._statement],
    [$.else_clause],
    [$._statement, $.else_clause],
    [$.function_definition],
    [$.function_definition, $._statement],
    [$.procedure_definition],
    [$.procedure_definition, $._statement],
    [$.while_statement],
    [$._statement, $.while_statement],
    [$.if_statement],
    [$._statement, $.if_statement],
    [$._statement, $.preprocessor],
    [$.preprocessor],
    [$.try_statement],
    [$._statement, $.try_statement],
    [$._variable_name, $._variable_name_export],
    [$.source_file, $._statement],
    [$.source_file],
  ],

  rules: {
    source_file: $ => moduleItems($),

    procedure_definition: $ => seq(
      optional($.ASYNC_KEYWORD),
      $.PROCEDURE_KEYWORD,
      field('name', $.identifier),
      field('parameters', $.parameters),
      optional(field('export', $.EXPORT_KEYWORD)),
      statements($),
      $.ENDPROCEDURE_KEYWORD,
    ),

    function_definition: $ => seq(
      optional($.ASYNC_KEYWORD),
      $.FUNCTION_KEYWORD,
      field('name', $.identifier),
      field('parameters', $.parameters),
      optional(field('export', $.EXPORT_KEYWORD)),
      statements($),
      $.ENDFUNCTION_KEYWORD,
    ),

    var_definition: $ => seq(
      $.VAR_KEYWORD,
      $._var_definition_variables,
      optional(field('export', $.EXPORT_KEYWORD)),
    ),

    _var_definition_variables: $ => seq(
      repeat(seq(
        field('variable', choice(
          alias($._variable_name, $.variable_spec),
          alias($._variable_name_export, $.variable_spec),
        )),
        ',',
      )),
      field('variable', alias($._variable_name, $.variable_spec)),
    ),

    _variable_name: $ => field('name', $.identifier),

    _variable_name_export: $ => seq(field('name', $.identifier), field('export', $.EXPORT_KEYWORD)),

    parameters: $ => seq(
      '(',
      optional(seq(
        field('parameter', $.parameter),
        repeat(seq(',', field('parameter', $.parameter))),
      )),
      ')',
    ),

    parameter: $ => seq(
      optional(field('val', $.VAL_KEYWORD)),
      field('name', $.identifier),
      optional(seq(
        '=',
        field('def', choice($._const_value, alias(/[+-][ \t]*[0-9]+(\.[0-9]+)?/, $.number))),
      )),
    ),

    _statement: $ => choice($.empty_statement, $._terminated_statement),

    _terminated_statement: $ => choice(
      $.return_statement,
      $.execute_statement,
      $.rise_error_statement,
      $.for_statement,
      $.break_statement,
      $.assignment_statement,
      $.if_statement,
      $.await_statement,
      $.while_statement,
      $.goto_statement,
      $.call_statement,
      $.continue_statement,
      $.remove_handler_statement,
      $.try_statement,
      $.var_statement,
      $.for_each_statement,
      $.add_handler_statement,
    ),

    empty_statement: _ => ';',

    call_statement: $ => choice($.method_call, $.call_expression),

    assignment_statement: $ => seq(
      field('left', $._assignment_member),
      '=',
      field('right', $.expression),
    ),

    return_statement: $ => prec.right(seq($.RETURN_KEYWORD, optional(field('result', $.expression)))),

    try_statement: $ => seq(
      $.TRY_KEYWORD,
      statements($),
      $.EXCEPT_KEYWORD,
      exceptStatements($),
      $.ENDTRY_KEYWORD,
    ),

    _exception_statement: $ => $._statement,

    rise_error_statement: $ => prec.right(seq(
      $.RAISE_KEYWORD,
      optional(choice($.expression, $.arguments)),
    )),

    var_statement: $ => prec(-1, seq(
      $.VAR_KEYWORD,
      field('var_name', $.identifier),
      repeat(seq(',', field('var_name', $.identifier))),
    )),

    if_statement: $ => seq(
      $.IF_KEYWORD,
      $.expression,
      $.THEN_KEYWORD,
      statements($),
      repeat($.elseif_clause),
      optional($.else_clause),
      $.ENDIF_KEYWORD,
    ),

    elseif_clause: $ => seq($.ELSIF_KEYWORD, $.expression, $.THEN_KEYWORD, statements($)),

    else_clause: $ => seq($.ELSE_KEYWORD, statements($)),

    while_statement: $ => seq(
      $.WHILE_KEYWORD, $.expression, $.DO_KEYWORD, statements($), $.ENDDO_KEYWORD,
    ),

    for_statement: $ => seq(
      $.FOR_KEYWORD, $.identifier, '=', $.expression, $.TO_KEYWORD, $.expression,
      $.DO_KEYWORD, statements($), $.ENDDO_KEYWORD,
    ),

    for_each_statement: $ => seq(
      $.FOR_KEYWORD, $.EACH_KEYWORD, $.identifier, $.IN_KEYWORD, $.expression,
      $.DO_KEYWORD, statements($), $.ENDDO_KEYWORD,
    ),

    continue_statement: $ => $.CONTINUE_KEYWORD,

    break_statement: $ => $.BREAK_KEYWORD,

    execute_statement: $ => seq(
      words('Execute', 'Выполнить'),
      choice(seq('(', $.expression, ')'), $.expression),
    ),

    goto_statement: $ => seq($.GOTO_KEYWORD, '~', $.identifier),

    label_statement: $ => seq('~', $.identifier, ':'),

    add_handler_statement: $ => seq($.ADDHANDLER_KEYWORD, $.expression, ',', $.expression),

    remove_handler_statement: $ => seq($.REMOVEHANDLER_KEYWORD, $.expression, ',', $.expression),

    await_statement: $ => $.await_expression,

    expression: $ => choice($.binary_expression, $.unary_expression, $._non_unary_expression),

    unary_expression: $ => seq(
      field('operator', alias(choice('-', '+', $.NOT_KEYWORD), $.operator)),
      field('argument', alias($._non_unary_expression, $.expression)),
    ),

    _non_unary_expression: $ => choice(
      $.identifier,
      $.ternary_expression,
      $.method_call,
      $.parenthesized_expression,
      $.await_expression,
      $.new_expression,
      $.call_expression,
      $.property_access,
      $.new_expression_method,
      alias($._const_value, $.const_expression),
    ),

    parenthesized_expression: $ => prec(-1, seq('(', $.expression, ')')),

    binary_expression: $ => choice(
      ...[
        [PREC.compare, choice('<>', '>', '<', '>=', '<=', '=')],
        [PREC.additive, choice('-', '+')],
        [PREC.multiplicative, choice('*', '/', '%')],
        [PREC.and, $.AND_KEYWORD],
        [PREC.or, $.OR_KEYWORD],
      ].map(([p, operator]) => prec.left(p, seq(
        field('left', $.expression),
        field('operator', alias(operator, $.operator)),
        field('right', $.expression),
      ))),
    ),

    ternary_expression: $ => seq(
      '?', '(',
      field('condition', $.expression), ',',
      field('consequence', $.expression), ',',
      field('alternative', $.expression),
      ')',
    ),

    new_expression: $ => prec.right(seq(
      $.NEW_KEYWORD,
      field('type', $.identifier),
      optional(field('arguments', $.arguments)),
    )),

    new_expression_method: $ => seq(
      $.NEW_KEYWORD,
      '(',
      field('type', $.expression),
      optional(seq(',', field('arguments', $.expression))),
      ')',
    ),

    call_expression: $ => $._access_call,

    await_expression: $ => prec(PREC.await, seq($.AWAIT_KEYWORD, $.expression)),

    _assignment_member: $ => choice($.identifier, $.property_access),

    property_access: $ => choice($._access_index, $._access_property),

    access: $ => choice(
      $.identifier,
      $._access_index,
      $._access_call,
      $.ternary_expression,
      $.method_call,
      $._access_property,
    ),

    _access_call: $ => choice(
      seq($.access, '.', alias($._method_call_after_dot, $.method_call)),
      seq($._access_call, $.arguments),
      seq($._access_index, $.arguments),
    ),

    _access_index: $ => seq($.access, '[', alias($.expression, $.index), ']'),

    _access_property: $ => seq($.access, '.', $.property),

    method_call: $ => seq(field('name', $.identifier), field('arguments', $.arguments)),

    _method_call_after_dot: $ => seq(
      field('name', alias($.property, $.identifier)),
      field('arguments', $.arguments),
    ),

    arguments: $ => choice(seq('(', ')'), seq('(', $._argument_list, ')')),

    _argument_list: $ => choice(
      $.expression,
      alias(',', $.omitted_argument),
      seq($.expression, alias(',', $.omitted_argument)),
      seq($.expression, ',', $._argument_list),
      seq(alias(',', $.omitted_argument), $._argument_list),
    ),

    property: _ => new RegExp(`[${IDENTIFIER_CHARS.replace('0-9A-Za-z', 'A-Za-z0-9')}]+`),

    IF_KEYWORD: _ => words('If', 'Если'),
    THEN_KEYWORD: _ => words('Then', 'Тогда'),
    ELSIF_KEYWORD: _ => words('ElsIf', 'ИначеЕсли'),
    ELSE_KEYWORD: _ => words('Else', 'Иначе'),
    ENDIF_KEYWORD: _ => words('EndIf', 'КонецЕсли'),
    FOR_KEYWORD: _ => words('For', 'Для'),
    EACH_KEYWORD: _ => words('Each', 'Каждого'),
    IN_KEYWORD: _ => words('In', 'Из'),
    TO_KEYWORD: _ => words('To', 'По'),
    WHILE_KEYWORD: _ => words('While', 'Пока'),
    DO_KEYWORD: _ => words('Do', 'Цикл'),
    ENDDO_KEYWORD: _ => words('EndDo', 'КонецЦикла'),
    GOTO_KEYWORD: _ => words('Goto', 'Перейти'),
    RETURN_KEYWORD: _ => words('Return', 'Возврат'),
    BREAK_KEYWORD: _ => words('Break', 'Прервать'),
    CONTINUE_KEYWORD: _ => words('Continue', 'Продолжить'),
    PROCEDURE_KEYWORD: _ => words('Procedure', 'Процедура'),
    FUNCTION_KEYWORD: _ => words('Function', 'Функция'),
    ENDPROCEDURE_KEYWORD: _ => words('EndProcedure', 'КонецПроцедуры'),
    ENDFUNCTION_KEYWORD: _ => words('EndFunction', 'КонецФункции'),
    VAR_KEYWORD: _ => words('Var', 'Перем'),
    EXPORT_KEYWORD: _ => words('Export', 'Экспорт'),
    VAL_KEYWORD: _ => words('Val', 'Знач'),
    TRUE_KEYWORD: _ => words('True', 'Истина'),
    FALSE_KEYWORD: _ => words('False', 'Ложь'),
    UNDEFINED_KEYWORD: _ => words('Undefined', 'Неопределено'),
    TRY_KEYWORD: _ => words('Try', 'Попытка'),
    EXCEPT_KEYWORD: _ => words('Except', 'Исключение'),
    RAISE_KEYWORD: _ => words('Raise', 'ВызватьИсключение'),
    ENDTRY_KEYWORD: _ => words('EndTry', 'КонецПопытки'),
    ASYNC_KEYWORD: _ => words('Async', 'Асинх'),
    AWAIT_KEYWORD: _ => words('Await', 'Ждать'),
    NEW_KEYWORD: _ => words('New', 'Новый'),
    ADDHANDLER_KEYWORD: _ => words('AddHandler', 'ДобавитьОбработчик'),
    REMOVEHANDLER_KEYWORD: _ => words('RemoveHandler', 'УдалитьОбработчик'),
    AND_KEYWORD: _ => words('And', 'И'),
    OR_KEYWORD: _ => words('Or', 'Или'),
    NOT_KEYWORD: _ => words('Not', 'Не'),
    PREPROC_IF_KEYWORD: _ => words('#If', '#Если'),
    PREPROC_ELSIF_KEYWORD: _ => words('#ElsIf', '#ИначеЕсли'),
    PREPROC_ELSE_KEYWORD: _ => words('#Else', '#Иначе'),
    PREPROC_ENDIF_KEYWORD: _ => words('#EndIf', '#КонецЕсли'),
    PREPROC_REGION_KEYWORD: _ => words('#Region', '#Область'),
    PREPROC_ENDREGION_KEYWORD: _ => words('#EndRegion', '#КонецОбласти'),
    NULL_KEYWORD: _ => words('Null'),

    preprocessor: $ => choice(
      seq(
        $.PREPROC_IF_KEYWORD, $.expression, $.THEN_KEYWORD, moduleItems($),
        repeat(seq($.PREPROC_ELSIF_KEYWORD, $.expression, $.THEN_KEYWORD, moduleItems($))),
        optional(seq($.PREPROC_ELSE_KEYWORD, moduleItems($))),
        $.PREPROC_ENDIF_KEYWORD,
      ),
      seq(
        $.PREPROC_REGION_KEYWORD, field('name', $.identifier), moduleItems($),
        $.PREPROC_ENDREGION_KEYWORD,
      ),
      alias(choice(
        words('#Вставка'), words('#Insert'),
        words('#КонецВставки'), words('#EndInsert'),
        words('#Удаление'), words('#Delete'),
        words('#КонецУдаления'), words('#EndDelete'),
      ), $.preproc),
      annotation($),
      seq(annotation($), '(', $.string, ')'),
    ),

    number: _ => /[0-9]+(\.[0-9]+)?/,

    date: _ => new RegExp(`'[0-9][0-9][0-9][0-9]${D2}${D2}('|${D2}${D2}('|${D2}'))`),

    _const_value: $ => choice(
      $.UNDEFINED_KEYWORD,
      $.boolean,
      $.date,
      $.number,
      $.string,
      alias($.multiline_string, $.string),
      $.NULL_KEYWORD,
    ),

    boolean: $ => choice($.TRUE_KEYWORD, $.FALSE_KEYWORD),

    string: $ => seq('"', $.string_content, '"'),

    string_content: _ => /([^"\n\r]|"")*/,

    multiline_string: $ => seq('"', $.string_content, repeat1(seq('|', $.string_content)), '"'),

    line_comment: _ => seq('//', /[^\n\r]*/),

    identifier: _ => new RegExp(`[${IDENTIFIER_CHARS}]+`),
  },
});
