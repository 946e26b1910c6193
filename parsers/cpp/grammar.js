// C++ with the C preprocessor, GNU and Microsoft extensions, modules,
// concepts, coroutines, reflection and splicing.
//
// The rules live in rules.js, which the dialects built on C++ share.

const cpp = require('./rules');

module.exports = grammar({
  name: 'cpp',
  ...cpp.options,
  rules: cpp.rules,
});
