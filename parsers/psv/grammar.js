module.exports = require('../csv/common/define-grammar.js')('psv', '|', '\\|');
