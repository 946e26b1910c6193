// HLSL: the C++ grammar family with semantics, register bindings,
// bracketed attributes, constant buffers and HLSL's qualifier words.
//
// The rules live in rules.js, which the Slang grammar shares.

const hlsl = require('./rules');

module.exports = grammar({
  name: 'hlsl',
  ...hlsl.options,
  rules: hlsl.rules,
});
