module.exports = grammar(require('./rules.js')());
