module.exports = grammar(require('../elm/rules.js')({ gren: true }));
