module.exports = require('../csv/common/define-grammar.js')('tsv', '\t', '\\t');
