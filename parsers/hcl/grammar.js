module.exports = require('./common/define-grammar.js')('hcl');
