// The operands that expressions and the WHEN operand of BUFFER-COMPARE both
// end with: accesses, calls and the built-in expression forms.
function trailingOperands($) {
  return [
    $.object_access,
    $.scoped_name,
    $.array_access,
    $.function_call,
    $.widget_qualified_name,
    $.new_expression,
    $.seek_expression,
    $.available_expression,
    $.can_find_expression,
    $.locked_expression,
    $.entered_expression,
    $.dataset_reference,
    $.current_changed_expression,
    $.ambiguous_expression,
    $.accum_expression,
    $.input_expression,
  ];
}

module.exports = { trailingOperands };
