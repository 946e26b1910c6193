// SuperHTML templates: the HTML grammar unchanged. The scanner's tag table
// adds the template elements EXTEND and SUPER (void) and CTX.

module.exports = grammar(require('../html/grammar'), {
  name: 'superhtml',
  rules: {},
});
