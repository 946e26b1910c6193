module.exports = require('../hcl/common/define-grammar.js')('terraform');
